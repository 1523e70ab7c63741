#include "kln3/journal/journaller.h"

#include "kln3/base/globals.h"

#include <cstring>

namespace {

char* copy_text(const char* text)
{
    const std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

} // namespace

KLN3_journaller::KLN3_journaller() = default;

KLN3_journaller::~KLN3_journaller()
{
    close_journal_file();
    forget_names();
}

bool KLN3_journaller::already_journalling(void* caller) const
{
    return callers_.contains(caller);
}

bool KLN3_journaller::already_journalling(const KLN3_safe_file& f, void* caller) const
{
    return already_journalling(caller) && safe_file_.file == f.file;
}

bool KLN3_journaller::already_opened(const char* name) const
{
    if (!name)
        return false;
    for (const char* n : opened_names_)
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}

void KLN3_journaller::record_caller(void* caller)
{
    callers_.push(caller);
}

void KLN3_journaller::remove_caller(void* caller)
{
    callers_.remove(caller);
}

void KLN3_journaller::set_file_name(const char* name)
{
    delete[] file_name_;
    file_name_ = name ? copy_text(name) : nullptr;
}

void KLN3_journaller::record_file_name(const char* name)
{
    opened_names_.push(copy_text(name));
    set_file_name(name);
}

void KLN3_journaller::forget_names()
{
    char* name = nullptr;
    while (opened_names_.pop(&name))
        delete[] name;
}

bool KLN3_journaller::close_journal_file()
{
    delete journal_file_;
    journal_file_ = nullptr;
    if (open_mode_ == 1 && safe_file_.file)
        std::fclose(safe_file_.file);
    safe_file_ = KLN3_safe_file();
    open_mode_ = 0;
    set_file_name(nullptr);
    return true;
}

bool KLN3_journaller::open_journal_file(const char* path)
{
    const bool reopened = already_opened(path);
    safe_file_ = KLN3_safe_file(path, reopened ? "a" : "w");
    open_mode_ = 1;
    if (!safe_file_.file) {
        safe_file_ = KLN3_safe_file();
        open_mode_ = 0;
        return false;
    }
    if (reopened)
        set_file_name(path);
    else
        record_file_name(path);
    journal_file_ = new KLN3_journal_file(safe_file_, this, nullptr);
    return true;
}

bool KLN3_journaller::start_journalling(const char* path, void* caller)
{
    if (!already_journalling(caller))
        record_caller(caller);
    if (!path)
        return journal_file_ != nullptr;
    if (journal_file_ && file_name_ && std::strcmp(file_name_, path) == 0)
        return true;
    if (journal_file_)
        close_journal_file();
    return open_journal_file(path);
}

bool KLN3_journaller::start_journalling(const KLN3_safe_file& f, void* caller)
{
    if (!already_journalling(caller))
        record_caller(caller);
    if (journal_file_ && safe_file_.file == f.file)
        return true;
    if (journal_file_)
        close_journal_file();
    if (!f.file)
        return false;
    safe_file_ = f;
    open_mode_ = 2;
    set_file_name(external_file_name);
    journal_file_ = new KLN3_journal_file(safe_file_, this, nullptr);
    return true;
}

bool KLN3_journaller::end_journalling(void* caller)
{
    if (!already_journalling(caller))
        return false;
    if (journal_file_) {
        remove_caller(caller);
        if (callers_.empty())
            close_journal_file();
    }
    return true;
}

bool KLN3_journaller::join_journaller(void* caller)
{
    if (!journal_file_ || already_journalling(caller))
        return false;
    record_caller(caller);
    return true;
}

KLN3_journal_file* KLN3_journaller::my_jfile(void* caller) const
{
    return already_journalling(caller) ? journal_file_ : nullptr;
}

bool KLN3_journaller::wipe_memory()
{
    if (opened_names_.empty() && callers_.empty())
        return true;
    close_journal_file();
    callers_.clear();
    forget_names();
    return true;
}

void KLN3_journaller::write_string(const char* text)
{
    if (!text || !safe_file_.file)
        return;
    safe_file_.write(text, 1, std::strlen(text), safe_file_.file);
    safe_file_.flush(safe_file_.file);
}

bool KLN3_journaller::consistent() const
{
    if ((safe_file_.file != nullptr) != (journal_file_ != nullptr && open_mode_ != 0))
        return false;
    for (int i = 0; i < callers_.size(); ++i)
        for (int j = i + 1; j < callers_.size(); ++j)
            if (callers_[i] == callers_[j])
                return false;
    for (int i = 0; i < opened_names_.size(); ++i)
        for (int j = i + 1; j < opened_names_.size(); ++j)
            if (std::strcmp(opened_names_[i], opened_names_[j]) == 0)
                return false;
    return true;
}

// The journal access of a system's globals.

KLN3_journal_file* KLN3_kln_unshared_globals::jfile(KLN3_idimension_system* system) const
{
    return journaller_->my_jfile(system);
}

KLN3_journal_file* KLN3_kln_unshared_globals::jfrustfile(KLN3_idimension_system* system) const
{
    return journaller_->frust_journal() ? journaller_->my_jfile(system) : nullptr;
}

bool KLN3_kln_globals::journalling_and_application_data_checking_is_checking(KLN3_data_checking_mode mode) const
{
    return settings_.application_data_checking_is_checking(mode) && unshared_->jfile(idimension_system()) != nullptr;
}

void KLN3_kln_globals::journal_warning(const char* text)
{
    if (KLN3_journal_file* f = unshared_->jfile(idimension_system()))
        f->write_warning("KLN3", text);
}
