#include "v6n/core/jou_data_impl.h"

#include <cstdio>
#include <cstring>

#include "v6n/core/core_memory.h"
#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_enums.h"
#include "v6n/core/journal_records.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"

V6N_JOU_DATA_impl::V6N_JOU_DATA_impl(V6N_WORLD* world)
    : mode_(mode_none),
      file_(nullptr, V6N_safe_file::standard_write, V6N_safe_file::standard_flush),
      journal_file_(nullptr),
      options_(0),
      world_(world),
      info_journal_(false)
{
}

V6N_JOU_DATA_impl::~V6N_JOU_DATA_impl()
{
    stop();
}

void V6N_JOU_DATA_impl::open_file_object(int* counter)
{
    journal_file_ = V6N_core_new<V6N_journal_file>(file_, counter);
}

void V6N_JOU_DATA_impl::stop()
{
    if (journal_file_) {
        V6N_core_delete(journal_file_);  // flushes its line buffer first
        journal_file_ = nullptr;
    }
    if (mode_ == mode_own_file && file_.handle)
        std::fclose(static_cast<std::FILE*>(file_.handle));
    file_.handle = nullptr;
    options_ = 0;
    mode_ = mode_none;
}

bool V6N_JOU_DATA_impl::start_journalling(const char* name, int options)
{
    stop();
    std::FILE* handle = name ? std::fopen(name, "w") : nullptr;
    if (!handle)
        return false;
    file_ = V6N_safe_file(handle, V6N_safe_file::standard_write, V6N_safe_file::standard_flush);
    options_ = static_cast<unsigned>(options);
    open_file_object(nullptr);
    mode_ = mode_own_file;
    journal_header();

    // The entry of this call is written whatever the option bits are.
    VZ_JOURNAL journal(journal_file_, "V6N_MISC__start_journalling", world_ ? world_->v6n_owner() : nullptr, false);
    quote(journal, name) << options << jendl;
    quote(journal, name) << options << returning << V6N_OUTCOME_OK << jendl;
    return true;
}

bool V6N_JOU_DATA_impl::journal_by_ptr(const V6N_FILE* file, unsigned flags, int value)
{
    VZ_world* vz = world_ ? world_->vzworld() : nullptr;
    if (vz)
        vz->set_journal_default_calls((flags & V6N_JOU_OPT_SHOW_UNREGISTERED_FUNCTIONS) != 0);

    unsigned effective = 0;
    if (file && file->handle)
        effective = flags | ((flags & V6N_JOU_OPT_XMIT_INC) ? unsigned{V6N_JOU_OPT_XMIT} : 0u);
    if (effective & V6N_JOU_OPT_ON) {
        stop();
        file_ = V6N_safe_file(file->handle, file->write, file->flush);
        options_ = effective;
        open_file_object(nullptr);
        mode_ = mode_shared_file;
        journal_header();
    }

    {
        VZ_JOURNAL journal(journal_file_, "V6N_MISC__journal_by_ptr", world_ ? world_->v6n_owner() : nullptr, false);
        journal.write_pointed_value(file);
        journal_options(journal, flags) << value << jendl;
        journal.write_pointed_value(file);
        journal_options(journal, flags) << value << returning << V6N_OUTCOME_OK << jendl;
    }

    if (!(effective & V6N_JOU_OPT_ON)) {
        journal_footer();
        stop();
    }
    return true;
}

bool V6N_JOU_DATA_impl::stop_journalling()
{
    {
        VZ_JOURNAL journal(journal_file_, "V6N_MISC__stop_journalling", world_ ? world_->misc() : nullptr, false);
        journal << jendl;
        journal << returning << V6N_OUTCOME_OK << jendl;
    }
    journal_footer();
    stop();
    return true;
}

bool V6N_JOU_DATA_impl::start_journalling_for_rnv(const V6N_safe_file& file, int* counter)
{
    stop();
    file_ = file;
    options_ = V6N_JOU_OPT_ON | V6N_JOU_OPT_XMIT;
    open_file_object(counter);
    mode_ = mode_shared_file;
    return true;
}

bool V6N_JOU_DATA_impl::start_journalling_for_ylt(const V6N_safe_file& file, int* counter)
{
    return start_journalling_for_rnv(file, counter);
}

bool V6N_JOU_DATA_impl::already_journalling_for_rnv(const V6N_safe_file& file) const
{
    return mode_ != mode_none && file.handle == file_.handle;
}

bool V6N_JOU_DATA_impl::already_journalling_for_ylt(const V6N_safe_file& file) const
{
    return already_journalling_for_rnv(file);
}

void V6N_JOU_DATA_impl::stop_journalling_for_rnv()
{
    journal_footer();
    info_journal_ = false;
    stop();
}

void V6N_JOU_DATA_impl::stop_journalling_for_ylt()
{
    stop_journalling_for_rnv();
}

V6N_journal_file* V6N_JOU_DATA_impl::jfile(const int& mask, bool force) const
{
    if (journal_file_ && ((options_ & static_cast<unsigned>(mask)) != 0 || force))
        return journal_file_;
    return nullptr;
}

void V6N_JOU_DATA_impl::flush()
{
    if (file_.handle && file_.flush)
        file_.flush(file_.handle);
}

void V6N_JOU_DATA_impl::raw_write(const char* text)
{
    if (text)
        raw_write(text, std::strlen(text));
}

void V6N_JOU_DATA_impl::raw_write(const char* data, std::size_t length)
{
    if (file_.handle && file_.write && length)
        file_.write(data, 1, length, file_.handle);
}

void V6N_JOU_DATA_impl::journal_footer()
{
    if (!file_.handle)
        return;
    raw_write("# V6N: end of journal file.\n\n");
    flush();
}
