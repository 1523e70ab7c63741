#include "v6n/debug/journal.h"

#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_enums.h"
#include "v6n/core/journal_file.h"
#include "v6n/core/journal_records.h"
#include "v6n_frustum.h"

VZ_JOURNAL::VZ_JOURNAL(V6N_journal_file* file, const char* name, const void* object, bool comment)
    : file_(file),
      name_(name),
      object_(object),
      number_(0),
      state_(0),
      comment_(comment),
      time_(0.0),
      measured_(false),
      armed_(false)
{
    if (!file_)
        return;
    file_->lock_nesting();
    ++file_->nesting;
    file_->release_nesting();
}

VZ_JOURNAL::~VZ_JOURNAL()
{
    if (!file_)
        return;
    file_->lock_nesting();
    --file_->nesting;
    file_->release_nesting();
}

VZ_JOURNAL& VZ_JOURNAL::operator=(const VZ_JOURNAL& other)
{
    file_ = other.file_;
    name_ = other.name_;
    object_ = other.object_;
    number_ = other.number_;
    state_ = other.state_;
    comment_ = other.comment_;
    time_ = other.time_;
    measured_ = other.measured_;
    armed_ = other.armed_;
    return *this;
}

void VZ_JOURNAL::set_current_task(const void* task)
{
    if (file_)
        file_->task_slot.set(task);
}

void VZ_JOURNAL::write_address_mark()
{
    write("&", 1);
    take_time();
    suppress_separator();
}

namespace {

// "NULL" for a null pointer, else "&" joined to what `body` writes.
template <class T, class Body>
VZ_JOURNAL& pointed(VZ_JOURNAL& journal, const T* p, Body body, void (VZ_JOURNAL::*mark)())
{
    if (!journal.file())
        return journal;
    if (!p)
        return journal << static_cast<const void*>(nullptr);
    (journal.*mark)();
    body(*p);
    return journal;
}

} // namespace

// The address mark is private; the members below pass it to the helper.
#define V6N_POINTED(p, body) pointed(*this, p, body, &VZ_JOURNAL::write_address_mark)

VZ_JOURNAL& VZ_JOURNAL::write_pointed_value(const int* p)
{
    return V6N_POINTED(p, [this](int v) { *this << v; });
}

VZ_JOURNAL& VZ_JOURNAL::write_pointed_value(const double* p)
{
    return V6N_POINTED(p, [this](double v) { *this << v; });
}

VZ_JOURNAL& VZ_JOURNAL::write_pointed_value(V6N_NODE* const* p)
{
    return V6N_POINTED(p, [this](V6N_NODE* v) { *this << static_cast<const void*>(v); });
}

VZ_JOURNAL& VZ_JOURNAL::write_pointed_value(const V6N_DEB_CLAP_DATA* p)
{
    return V6N_POINTED(p, [this](const V6N_DEB_CLAP_DATA& v) { *this << v; });
}

VZ_JOURNAL& VZ_JOURNAL::write_pointed_value(const enum V6N_DEB_CONTAINMENT_STATUS* p)
{
    return V6N_POINTED(p, [this](V6N_DEB_CONTAINMENT_STATUS v) { *this << v; });
}

VZ_JOURNAL& VZ_JOURNAL::write_pointed_value(const enum V6N_DEB_DEBUG_VECTOR_OPT* p)
{
    return V6N_POINTED(p, [this](V6N_DEB_DEBUG_VECTOR_OPT v) { *this << v; });
}

VZ_JOURNAL& VZ_JOURNAL::write_pointed_value(const V6N_DEB_STATISTICS_REQUEST* p)
{
    return V6N_POINTED(p, [this](const V6N_DEB_STATISTICS_REQUEST& v) {
        *this << "{";
        V6N_boolean(*this, v.binned);
        V6N_boolean(*this, v.logarithmic);
        *this << v.lower_bound << v.upper_bound << v.bin_count << "}";
    });
}

#undef V6N_POINTED
