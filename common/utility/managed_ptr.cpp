#include "common/utility/managed_ptr.h"

namespace Orvane::ORVANE_LIB::utility::v1 {

std::size_t* new_size_t_ptr()
{
    return new std::size_t(1);
}

void delete_size_t_ptr(std::size_t* p)
{
    delete p;
}

} // namespace Orvane::ORVANE_LIB::utility::v1
