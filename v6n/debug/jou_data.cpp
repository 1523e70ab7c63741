#include "v6n/debug/jou_data.h"

#include "v6n/core/core_memory.h"
#include "v6n/core/jou_data_impl.h"

V6N_JOU_DATA::V6N_JOU_DATA(V6N_WORLD* world) : impl_(V6N_core_new<V6N_JOU_DATA_impl>(world)) {}

V6N_JOU_DATA::~V6N_JOU_DATA()
{
    V6N_core_delete(impl_);
}

int V6N_JOU_DATA::is_journalling_on() const
{
    return impl_ && impl_->mode() != V6N_JOU_DATA_impl::mode_none ? 1 : 0;
}

V6N_journal_file* V6N_JOU_DATA::jfile(const int& mask, int force) const
{
    return impl_ ? impl_->jfile(mask, force != 0) : nullptr;
}

int V6N_JOU_DATA::journal_by_ptr(const V6N_FILE* file, unsigned mask, int value)
{
    return impl_ && impl_->journal_by_ptr(file, mask, value) ? 1 : 0;
}

int V6N_JOU_DATA::start_journalling(const char* file_name, int mask)
{
    return impl_ && impl_->start_journalling(file_name, mask) ? 1 : 0;
}

int V6N_JOU_DATA::stop_journalling()
{
    return impl_ && impl_->stop_journalling() ? 1 : 0;
}
