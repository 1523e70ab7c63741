#include "common/common/mutex.h"

#include "platform/platform.h"

namespace Orvane::ORVANE_LIB::common::v1 {

mutex::mutex() : section_(new platform::critical_section) {}

mutex::~mutex()
{
    delete section_;
}

void mutex::lock()
{
    section_->enter();
}

void mutex::unlock()
{
    section_->leave();
}

} // namespace Orvane::ORVANE_LIB::common::v1
