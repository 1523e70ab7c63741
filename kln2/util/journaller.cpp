#include "kln2/util/journaller.h"

#include "kln2/util/string.h"

#include <cstring>

namespace {

char* copy_text(const char* text) {
    const std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

std::size_t write_with_runtime(const void* p, std::size_t size, std::size_t count,
                               std::FILE* stream) {
    return std::fwrite(p, size, count, stream);
}

int flush_with_runtime(std::FILE* stream) { return std::fflush(stream); }

} // namespace

QTW_journaller::QTW_journaller() = default;

QTW_journaller::~QTW_journaller() {
    close_journal_file();
    char* name = nullptr;
    while (file_names_.pop(&name))
        delete[] name;
}

bool QTW_journaller::already_journalling(void* caller) const { return callers_.contains(caller); }

void QTW_journaller::record_caller(void* caller) {
    if (!already_journalling(caller))
        callers_.push(caller);
}

void QTW_journaller::remove_caller(void* caller) {
    Orvane::kln2::zq_stl::v1::X1::stack<void*, 128> popped;
    void* top = nullptr;
    bool found = false;
    while (callers_.pop(&top)) {
        if (top == caller) {
            found = true;
            break;
        }
        popped.push(top);
    }
    (void)found;
    while (popped.pop(&top))
        callers_.push(top);
}

void QTW_journaller::set_file_name(const char* name) {
    delete[] file_name_;
    file_name_ = name != nullptr ? copy_text(name) : nullptr;
}

void QTW_journaller::record_file_name(const char* path) {
    file_names_.push(copy_text(path));
    set_file_name(path);
}

bool QTW_journaller::already_opened(const char* path) const {
    if (path == nullptr)
        return false;
    for (char* name : file_names_)
        if (std::strcmp(name, path) == 0)
            return true;
    return false;
}

bool QTW_journaller::already_opened(void* caller, const char* path) const {
    return already_journalling(caller) && already_opened(path);
}

bool QTW_journaller::already_opened(void* caller, const std::FILE* stream) const {
    if (stream == nullptr)
        return false;
    return already_journalling(caller) && journal_file_ != nullptr && *journal_file_ == stream;
}

QTW_journal_file* QTW_journaller::my_jfile(void* caller) const {
    return already_journalling(caller) ? journal_file_ : nullptr;
}

bool QTW_journaller::start_journalling(const char* path, void* caller, bool flush) {
    flush_ = flush ? 1 : 0;
    record_caller(caller);
    if (journal_file_ != nullptr) {
        if (path != nullptr && file_name_ != nullptr && std::strcmp(path, file_name_) == 0)
            return true;  // the journal simply continues
        close_journal_file();
    }
    return open_journal_file(path, flush);
}

bool QTW_journaller::start_journalling(const QTW_safe_file& file, void* caller, bool flush) {
    flush_ = flush ? 1 : 0;
    record_caller(caller);
    if (journal_file_ != nullptr) {
        if (*journal_file_ == file.stream())
            return true;
        close_journal_file();
    }
    stream_ = file;
    external_ = 1;
    journal_file_ = new QTW_journal_file(&stream_, flush);
    set_file_name(external_file_name);
    return true;
}

bool QTW_journaller::open_journal_file(const char* path, bool flush) {
    if (path == nullptr)
        return false;
    if (path[0] == '\0') {
        // Journalling is on, but nothing is written.
        external_ = 0;
        record_file_name(path);
        journal_file_ = new QTW_null_journal_file();
        return true;
    }
    const bool reopened = already_opened(path);
    std::FILE* f = std::fopen(path, reopened ? "a" : "w");
    external_ = 0;
    if (f == nullptr)
        return false;
    stream_.set(f, write_with_runtime, flush_with_runtime);
    if (reopened)
        set_file_name(path);
    else
        record_file_name(path);
    journal_file_ = new QTW_journal_file(&stream_, flush);
    return true;
}

bool QTW_journaller::close_journal_file() {
    // Deleting the journal file writes out its buffered line first.
    delete journal_file_;
    journal_file_ = nullptr;
    if (!external_ && stream_.stream() != nullptr)
        stream_.close(std::fclose);
    stream_.nullify();
    external_ = 0;
    set_file_name(nullptr);
    return true;
}

bool QTW_journaller::join_journaller(void* caller) {
    if (journal_file_ == nullptr || already_journalling(caller))
        return false;
    record_caller(caller);
    return true;
}

bool QTW_journaller::end_journalling(void* caller) {
    if (!already_journalling(caller))
        return false;
    if (journal_file_ != nullptr) {
        remove_caller(caller);
        if (callers_.empty())
            close_journal_file();
    }
    return true;
}

int QTW_journaller::next_line() { return last_line_.fetch_add(1) + 1; }

void QTW_journaller::write_string(const char* text) {
    if (stream_.stream() == nullptr || text == nullptr)
        return;
    stream_.write(text, 1, std::strlen(text));
    if (flush_)
        stream_.flush();
}

void QTW_journaller::write_string(const QTW_string& text) {
    if (stream_.stream() == nullptr)
        return;
    stream_.write(text.cstring(), 1, text.length());
    if (flush_)
        stream_.flush();
}

bool QTW_journaller::wipe_memory() {
    if (callers_.empty() && file_names_.empty())
        return false;
    close_journal_file();
    callers_.clear();
    char* name = nullptr;
    while (file_names_.pop(&name))
        delete[] name;
    return true;
}

bool QTW_journaller::consistent() const {
    const bool stream_open = stream_.stream() != nullptr;
    const bool real_file =
        journal_file_ != nullptr && dynamic_cast<QTW_null_journal_file*>(journal_file_) == nullptr;
    if (stream_open != real_file)
        return false;
    for (int i = 0; i < callers_.size(); ++i)
        for (int j = i + 1; j < callers_.size(); ++j)
            if (callers_[i] == callers_[j])
                return false;
    for (int i = 0; i < file_names_.size(); ++i)
        for (int j = i + 1; j < file_names_.size(); ++j)
            if (file_names_[i][0] != '\0' && std::strcmp(file_names_[i], file_names_[j]) == 0)
                return false;
    return true;
}
