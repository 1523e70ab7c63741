#include "kln2/util/journal.h"

#include "kln2/util/journal_file.h"
#include "kln2/util/journaller.h"
#include "kln2/util/string.h"
#include "kln2/util/timer.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void write_int(QTW_journal& j, int v) {
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%d", v);
    j.write(buf, static_cast<std::size_t>(n));
}

void write_double(QTW_journal& j, double v) {
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%.17g", v);
    j.write(buf, static_cast<std::size_t>(n));
}

// A pointer is a percent sign and sixteen upper-case hexadecimal digits, or
// NULL: the same text on every platform.
void write_pointer(QTW_journal& j, const void* p) {
    if (p == nullptr) {
        j.write("NULL", 4);
        return;
    }
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%%%016llX",
                                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    j.write(buf, static_cast<std::size_t>(n));
}

void write_text(QTW_journal& j, const char* text) { j.write(text, std::strlen(text)); }

// Characters that a quoted character or text writes after a backslash.
bool escaped(char c) {
    return (c >= 7 && c <= 13) || c == '"' || c == '\'' || c == '?' || c == '\\';
}

QTW_journal& write_values(QTW_journal& j, const double* v, int count) {
    if (v == nullptr) {
        write_text(j, "NULL");
        return j;
    }
    write_text(j, "&(");
    for (int i = 0; i < count; ++i)
        write_double(j, v[i]);
    write_text(j, ")");
    return j;
}

QTW_journal& write_rows(QTW_journal& j, const double* m, int order) {
    if (m == nullptr) {
        write_text(j, "NULL");
        return j;
    }
    write_text(j, "[");
    for (int r = 0; r < order; ++r) {
        write_text(j, "[");
        for (int c = 0; c < order; ++c)
            write_double(j, m[r * order + c]);
        write_text(j, "]");
    }
    write_text(j, "]");
    return j;
}

} // namespace

QTW_journal::QTW_journal(QTW_journaller* journaller, void* caller, const char* name,
                         const void* object)
    : QTW_journal(journaller, caller, true, name, object) {}

QTW_journal::QTW_journal(QTW_journaller* journaller, void* caller, bool on, const char* name,
                         const void* object)
    : name_(name), object_(object) {
    if (journaller == nullptr)
        return;
    file_ = on ? journaller->my_jfile(caller) : nullptr;
    line_ = journaller->next_line();
    if (file_ != nullptr)
        file_->increment_nesting();
}

QTW_journal::~QTW_journal() {
    if (file_ != nullptr) {
        if (line_locked_) {
            // Left with a line open (an early exit or an exception): end the
            // line so that the next entry starts on a line of its own, and
            // give the line lock back.
            file_->write_line("\n", 1);
            file_->flush();
            file_->set_current_entry(nullptr);
            if (file_->line_wrapper() != nullptr)
                file_->line_wrapper()->set_comment(false);
            release_line_lock();
        }
        file_->decrement_nesting();
    }
    file_ = nullptr;
    name_ = nullptr;
    object_ = nullptr;
}

QTW_journal::operator void*() const { return file_; }

bool QTW_journal::is_comment() const {
    return file_ != nullptr && file_->line_wrapper() != nullptr && file_->line_wrapper()->is_comment();
}

void QTW_journal::flush() {
    if (file_ != nullptr)
        file_->flush();
}

void QTW_journal::take_line_lock() {
    if (!line_locked_) {
        file_->lock_file_for_line_write();
        line_locked_ = true;
    }
}

void QTW_journal::release_line_lock() {
    if (line_locked_) {
        line_locked_ = false;
        file_->unlock_file_for_line_write();
    }
}

void QTW_journal::write(const char* text, std::size_t n) {
    if (file_ == nullptr)
        return;
    if (state_ == STATE_NEW || state_ == STATE_BETWEEN_LINES)
        begin_entry();
    if (file_->separator_flag())
        file_->write_line(" ", 1);
    file_->set_separator_flag(true);
    file_->write_line(text, n);
}

void QTW_journal::write_text(const char* text) { write(text, std::strlen(text)); }

void QTW_journal::begin_entry() {
    take_line_lock();
    const bool separator = file_->separator_flag();
    file_->set_current_entry(this);
    if (is_comment()) {
        // A comment line has no header.
        state_ = STATE_LINE_OPEN;
        file_->set_separator_flag(separator);
        return;
    }
    state_ = STATE_HEADER;
    file_->set_separator_flag(false);
    const char* indent = QTW_journal_file::indentation(file_->nesting());
    if (indent[0] != '\0')
        write_text(indent);
    file_->set_separator_flag(false);
    write_int(*this, line_);
    if (object_ != nullptr) {
        write_pointer(*this, object_);
        write_text("->");
    }
    if (name_ != nullptr)
        write_text(name_);
    write_text("(");
    state_ = STATE_LINE_OPEN;
    file_->set_separator_flag(separator);
}

void QTW_journal::begin_commented_entry() {
    if (file_ == nullptr)
        return;
    take_line_lock();
    file_->set_current_entry(this);
    state_ = STATE_HEADER;
    file_->set_separator_flag(false);
    const char* indent = QTW_journal_file::indentation(file_->nesting());
    if (indent[0] != '\0')
        write_text(indent);
    file_->set_separator_flag(false);
    write_text("#de ");
    file_->set_separator_flag(false);
    write_int(*this, line_);
    file_->set_separator_flag(false);
    write_text(":");
    if (object_ != nullptr) {
        write_pointer(*this, object_);
        write_text("->");
    }
    if (name_ != nullptr)
        write_text(name_);
    write_text("(");
    state_ = STATE_COMMENTED_OPEN;
}

QTW_string QTW_journal::format_double(double value) {
    QTW_string s;
    s.set_format("%.17g", value);
    return s;
}

QTW_journal& QTW_journal::clear_file_flag(QTW_journal& j) {
    if (j.file_ != nullptr)
        j.file_->set_separator_flag(false);
    return j;
}

// ---------------------------------------------------------------- value tokens

QTW_journal& operator<<(QTW_journal& j, const QTW_string& s) {
    j.write(s.cstring(), s.length());
    return j;
}

QTW_journal& operator<<(QTW_journal& j, const char* s) {
    write_text(j, s != nullptr ? s : "NULL");
    return j;
}

QTW_journal& operator<<(QTW_journal& j, char c) {
    j.write(&c, 1);
    return j;
}

QTW_journal& operator<<(QTW_journal& j, int v) {
    write_int(j, v);
    return j;
}

QTW_journal& operator<<(QTW_journal& j, unsigned int v) {
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%u", v);
    j.write(buf, static_cast<std::size_t>(n));
    return j;
}

QTW_journal& operator<<(QTW_journal& j, double v) {
    write_double(j, v);
    return j;
}

QTW_journal& operator<<(QTW_journal& j, const void* p) {
    write_pointer(j, p);
    return j;
}

QTW_journal& operator<<(QTW_journal& j, QTW_journal::manipulator m) { return m(j); }

QTW_journal& operator<<(QTW_journal& j, const jarray_double& a) {
    if (a.data == nullptr)
        return a.count > 0 ? pointer_error(j, nullptr) : (write_text(j, "NULL"), j);
    write_text(j, "[");
    for (int i = 0; i < a.count; ++i)
        write_double(j, a.data[i]);
    write_text(j, "]");
    return j;
}

QTW_journal& operator<<(QTW_journal& j, const jarray_int& a) {
    if (a.data == nullptr)
        return a.count > 0 ? pointer_error(j, nullptr) : (write_text(j, "NULL"), j);
    write_text(j, "[");
    for (int i = 0; i < a.count; ++i)
        write_int(j, a.data[i]);
    write_text(j, "]");
    return j;
}

QTW_journal& operator<<(QTW_journal& j, const jarray_void_cptr& a) {
    if (a.data == nullptr)
        return a.count > 0 ? pointer_error(j, nullptr) : (write_text(j, "NULL"), j);
    write_text(j, "[");
    for (int i = 0; i < a.count; ++i)
        write_pointer(j, a.data[i]);
    write_text(j, "]");
    return j;
}

QTW_journal& boolean(QTW_journal& j, int v) {
    if (v == 0)
        write_text(j, "FALSE");
    else if (v == 1)
        write_text(j, "TRUE");
    else
        write_int(j, v);
    return j;
}

QTW_journal& quote(QTW_journal& j, char c) {
    char buf[5];
    int n;
    if (c == '\0')
        n = std::snprintf(buf, sizeof buf, "'\\0'");
    else if (escaped(c))
        n = std::snprintf(buf, sizeof buf, "'\\%c'", c);
    else
        n = std::snprintf(buf, sizeof buf, "'%c'", c);
    j.write(buf, static_cast<std::size_t>(n));
    return j;
}

QTW_journal& quote(QTW_journal& j, const char* s) {
    if (s == nullptr) {
        write_text(j, "NULL");
        return j;
    }
    std::string token = "\"";
    for (const char* p = s; *p != '\0'; ++p) {
        if (escaped(*p))
            token += '\\';
        token += *p;
    }
    token += '"';
    j.write(token.data(), token.size());
    return j;
}

QTW_journal& contents(QTW_journal& j, const int* p) {
    if (p == nullptr) {
        write_text(j, "NULL");
        return j;
    }
    write_text(j, "&");
    QTW_journal::clear_file_flag(j);
    write_int(j, *p);
    return j;
}

QTW_journal& contents(QTW_journal& j, const double* p) {
    if (p == nullptr) {
        write_text(j, "NULL");
        return j;
    }
    write_text(j, "&");
    QTW_journal::clear_file_flag(j);
    write_double(j, *p);
    return j;
}

QTW_journal& contents(QTW_journal& j, void* const* p) {
    if (p == nullptr) {
        write_text(j, "NULL");
        return j;
    }
    write_text(j, "&");
    QTW_journal::clear_file_flag(j);
    write_pointer(j, *p);
    return j;
}

QTW_journal& vector2(QTW_journal& j, const double* v) { return write_values(j, v, 2); }
QTW_journal& vector3(QTW_journal& j, const double* v) { return write_values(j, v, 3); }
QTW_journal& vector6(QTW_journal& j, const double* v) { return write_values(j, v, 6); }
QTW_journal& transform2(QTW_journal& j, const double* m) { return write_rows(j, m, 3); }
QTW_journal& transform3(QTW_journal& j, const double* m) { return write_rows(j, m, 4); }

QTW_journal& pointer_error(QTW_journal& j, const void* p) {
    write_text(j, "ERROR->");
    write_pointer(j, p);
    return j;
}

QTW_journal& enum_error(QTW_journal& j, int v) {
    write_text(j, "ERROR->");
    write_int(j, v);
    return j;
}

QTW_journal& comment(QTW_journal& j) {
    if (j.file() != nullptr && j.file()->line_wrapper() != nullptr)
        j.file()->line_wrapper()->set_comment(true);
    return j;
}

QTW_journal& returning(QTW_journal& j) {
    j.write(") :", 3);
    j.state_ = QTW_journal::STATE_RESULT_OPEN;
    return j;
}

QTW_journal& endl(QTW_journal& j) {
    if (j.state_ != QTW_journal::STATE_RESULT_OPEN && !j.is_comment())
        j.write(")", 1);
    if (j.state_ != QTW_journal::STATE_COMMENTED_OPEN && !j.is_comment()) {
        if (j.timing_) {
            j.timing_ = 0;
            char buf[48];
            const int n = std::snprintf(buf, sizeof buf, "(%f)", QTW_perf_time() - j.start_time_);
            j.write(buf, static_cast<std::size_t>(n));
        } else {
            j.start_time_ = QTW_perf_time();
            j.timing_ = 1;
        }
    }
    QTW_journal::clear_file_flag(j);
    j.write("\n", 1);
    if (j.file_ != nullptr) {
        j.state_ = QTW_journal::STATE_BETWEEN_LINES;
        j.file_->flush();
        j.file_->set_current_entry(nullptr);
        // Comment mode belongs to this line: it ends before another thread
        // may take the line lock.
        if (j.file_->line_wrapper() != nullptr)
            j.file_->line_wrapper()->set_comment(false);
        j.release_line_lock();
    }
    return j;
}
