#include "kln3/journal/journalling.h"

#include "kln3/base/help_point.h"
#include "kln3/base/timer.h"
#include "kln3/base/vec_3d.h"
#include "kln3/journal/journal_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Characters written in quotes as a backslash followed by the character
// itself: the control characters 7 to 13 and the four that C escapes.
bool escaped(char c)
{
    return (c >= 7 && c <= 13) || c == '"' || c == '\'' || c == '?' || c == '\\';
}

KLN3_journalling& write_double(KLN3_journalling& r, double v)
{
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%.17g", v);
    return r.write_token(text, static_cast<std::size_t>(n));
}

KLN3_journalling& write_int(KLN3_journalling& r, int v)
{
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", v);
    return r.write_token(text, static_cast<std::size_t>(n));
}

KLN3_journalling& write_pointer(KLN3_journalling& r, const void* p, bool glued)
{
    if (!p)
        return glued ? r.write_glued("NULL") : r.write_token("NULL");
    char text[18];
    KLN3_format_pointer(p, text);
    return glued ? r.write_glued(text, 17) : r.write_token(text, 17);
}

// The opening quote as a token, then every piece glued to it.
KLN3_journalling& write_quoted(KLN3_journalling& r, const char* s, std::size_t n)
{
    r.write_token("\"", 1);
    std::size_t run = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[i];
        if (c != '\0' && !escaped(c)) {
            ++run;
            continue;
        }
        if (run > 0)
            r.write_glued(s + i - run, run);
        run = 0;
        if (c == '\0') {
            r.write_glued("\\0", 2);
        } else {
            const char pair[2] = {'\\', c};
            r.write_glued(pair, 2);
        }
    }
    if (run > 0)
        r.write_glued(s + n - run, run);
    return r.write_glued("\"", 1);
}

KLN3_journalling& write_vector(KLN3_journalling& r, const double* v, int n)
{
    if (!v)
        return r.write_token("NULL");
    r.write_token("&(");
    for (int i = 0; i < n; ++i)
        write_double(r, v[i]);
    return r.write_token(")");
}

KLN3_journalling& write_matrix(KLN3_journalling& r, const double* m, int n)
{
    if (!m)
        return r.write_token("NULL");
    r.write_token("[");
    for (int i = 0; i < n; ++i) {
        r.write_token("[");
        for (int j = 0; j < n; ++j)
            write_double(r, m[i * n + j]);
        r.write_token("]");
    }
    return r.write_token("]");
}

} // namespace

void KLN3_format_pointer(const void* p, char out[18])
{
    static const char digits[] = "0123456789ABCDEF";
    std::uint64_t v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    out[0] = '%';
    for (int i = 16; i >= 1; --i) {
        out[i] = digits[v & 0xfu];
        v >>= 4;
    }
    out[17] = '\0';
}

KLN3_journalling::KLN3_journalling(const char* function, const void* object, int line, KLN3_journal_file* file,
                                   bool commented)
    : function_(function), object_(object), line_(line), commented_(commented), file_(file)
{
}

KLN3_journalling::~KLN3_journalling()
{
    // A line left open (an exception left the call between its tokens) is
    // ended as it stands, so that the journal stays line by line and the
    // line lock is not kept by a thread that has left the call.
    if (!line_open())
        return;
    file_->set_separator_pending(false);
    file_->line_buffer().write("\n", 1);
    file_->set_separator_pending(true);
    state_ = STATE_BETWEEN_LINES;
    file_->line_buffer().flush();
    file_->set_current_record(nullptr);
    file_->unlock_file_for_line_write();
}

void KLN3_journalling::measure_elapsed_time()
{
    if (time_ != 0.0 && !time_measured_) {
        time_ = KLN3_perf_time() - time_;
        time_measured_ = true;
    }
}

KLN3_journalling& KLN3_journalling::begin_line()
{
    measure_elapsed_time();
    if (!file_)
        return *this;
    file_->lock_file_for_line_write();
    const bool separator = file_->separator_pending();
    file_->set_current_record(this);
    if (state_ == STATE_FRESH)
        state_ = STATE_BETWEEN_LINES;
    state_ = STATE_STARTING_LINE;
    if (!function_) {
        state_ = STATE_RESULTS;
        return *this;
    }
    if (commented_)
        write_token("#", 1);
    write_glued(KLN3_journal_file::indentation(file_->nesting()));
    char number[16];
    const int n = std::snprintf(number, sizeof number, "%d", line_);
    write_glued(number, static_cast<std::size_t>(n));
    if (object_) {
        write_pointer(*this, object_, false);
        write_token("->", 2);
    }
    write_token(function_);
    write_token("(", 1);
    state_ = STATE_ARGUMENTS;
    file_->set_separator_pending(separator);
    return *this;
}

KLN3_journalling& KLN3_journalling::write_token(const char* text, std::size_t length)
{
    if (!file_)
        return *this;
    if (state_ == STATE_FRESH || state_ == STATE_BETWEEN_LINES)
        begin_line();
    KLN3_line_buffer& buffer = file_->line_buffer();
    if (file_->separator_pending())
        buffer.write(" ", 1);
    file_->set_separator_pending(true);
    buffer.write(text, length);
    return *this;
}

KLN3_journalling& KLN3_journalling::write_token(const char* text)
{
    return write_token(text, std::strlen(text));
}

KLN3_journalling& KLN3_journalling::write_glued(const char* text, std::size_t length)
{
    measure_elapsed_time();
    if (!file_)
        return *this;
    if (state_ == STATE_FRESH || state_ == STATE_BETWEEN_LINES)
        begin_line();
    file_->set_separator_pending(false);
    return write_token(text, length);
}

KLN3_journalling& KLN3_journalling::write_glued(const char* text)
{
    return write_glued(text, std::strlen(text));
}

void KLN3_journalling::end_line()
{
    if (state_ != STATE_RESULTS)
        write_token(")", 1);
    if (time_measured_) {
        char seconds[48];
        const int n = std::snprintf(seconds, sizeof seconds, "%.7f", time_);
        time_measured_ = false;
        write_token("(", 1);
        write_token(seconds, static_cast<std::size_t>(n));
        write_token(")", 1);
    }
    measure_elapsed_time();
    if (file_) {
        file_->set_separator_pending(false);
        write_token("\n", 1);
        state_ = STATE_BETWEEN_LINES;
        file_->line_buffer().flush();
        file_->set_current_record(nullptr);
        // A zero time means "not timed": the clock's very first reading
        // (0 by definition) is nudged off it.
        const double now = KLN3_perf_time();
        time_ = now != 0.0 ? now : std::numeric_limits<double>::denorm_min();
        file_->unlock_file_for_line_write();
    }
}

KLN3_journalling& operator<<(KLN3_journalling& r, int value)
{
    return write_int(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, unsigned int value)
{
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%u", value);
    return r.write_token(text, static_cast<std::size_t>(n));
}

KLN3_journalling& operator<<(KLN3_journalling& r, double value)
{
    return write_double(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, char value)
{
    return r.write_token(&value, 1);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const char* value)
{
    return r.write_token(value ? value : "NULL");
}

KLN3_journalling& operator<<(KLN3_journalling& r, const void* value)
{
    return write_pointer(r, value, false);
}

KLN3_journalling& operator<<(KLN3_journalling& r, jarray_int a)
{
    if (!a.data)
        return r.write_token("NULL");
    r.write_token("[");
    for (int i = 0; i < a.count; ++i)
        write_int(r, a.data[i]);
    return r.write_token("]");
}

KLN3_journalling& operator<<(KLN3_journalling& r, jarray_double a)
{
    if (!a.data)
        return r.write_token("NULL");
    r.write_token("[");
    for (int i = 0; i < a.count; ++i)
        write_double(r, a.data[i]);
    return r.write_token("]");
}

KLN3_journalling& operator<<(KLN3_journalling& r, jarray_void_cptr a)
{
    if (!a.data)
        return r.write_token("NULL");
    r.write_token("[");
    for (int i = 0; i < a.count; ++i)
        write_pointer(r, a.data[i], false);
    return r.write_token("]");
}

KLN3_journalling& operator<<(KLN3_journalling& r, jarray_char_cptr a)
{
    if (!a.data)
        return a.count == 0 ? r.write_token("NULL") : pointer_error(r, nullptr);
    return write_quoted(r, a.data, a.count > 0 ? static_cast<std::size_t>(a.count) : 0);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_journal_manipulator m)
{
    r.measure_elapsed_time();
    return m(r);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_help_point& hp)
{
    r.write_token("{");
    const bool has_vector = hp.has_vector();
    write_int(r, has_vector ? 1 : 0);
    if (has_vector) {
        const KLN3_vec_3d v = hp.vector();
        const double xyz[3] = {v.x(), v.y(), v.z()};
        write_vector(r, xyz, 3);
    }
    const bool has_parameter = hp.has_parameter();
    write_int(r, has_parameter ? 1 : 0);
    if (has_parameter)
        write_double(r, hp.parameter());
    const bool has_uv = hp.has_uv_parameters();
    write_int(r, has_uv ? 1 : 0);
    if (has_uv) {
        double u = 0.0, v = 0.0;
        hp.uv_parameters(&u, &v);
        write_double(r, u);
        write_double(r, v);
    }
    return r.write_token("}");
}

KLN3_journalling& jendl(KLN3_journalling& r)
{
    r.end_line();
    return r;
}

KLN3_journalling& returning(KLN3_journalling& r)
{
    r.write_token(") :", 3);
    if (r.file())
        r.set_state(KLN3_journalling::STATE_RESULTS);
    return r;
}

KLN3_journalling& no_space(KLN3_journalling& r)
{
    if (r.file())
        r.file()->set_separator_pending(false);
    return r;
}

KLN3_journalling& boolean(KLN3_journalling& r, int value)
{
    if (value == 0)
        return r.write_token("FALSE");
    if (value == 1)
        return r.write_token("TRUE");
    return write_int(r, value);
}

KLN3_journalling& boolean_contents(KLN3_journalling& r, const int* value)
{
    if (!value)
        return r.write_token("NULL");
    r.write_token("&");
    const int v = *value;
    if (v == 0)
        return r.write_glued("FALSE");
    if (v == 1)
        return r.write_glued("TRUE");
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", v);
    return r.write_glued(text, static_cast<std::size_t>(n));
}

KLN3_journalling& contents(KLN3_journalling& r, const int* value)
{
    if (!value)
        return r.write_token("NULL");
    r.write_token("&");
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", *value);
    return r.write_glued(text, static_cast<std::size_t>(n));
}

KLN3_journalling& contents(KLN3_journalling& r, const double* value)
{
    if (!value)
        return r.write_token("NULL");
    r.write_token("&");
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%.17g", *value);
    return r.write_glued(text, static_cast<std::size_t>(n));
}

KLN3_journalling& contents(KLN3_journalling& r, void** value)
{
    if (!value)
        return r.write_token("NULL");
    r.write_token("&");
    return write_pointer(r, *value, true);
}

KLN3_journalling& quote(KLN3_journalling& r, char value)
{
    if (value == '\0')
        return r.write_token("'\\0'", 4);
    if (escaped(value)) {
        const char text[4] = {'\'', '\\', value, '\''};
        return r.write_token(text, 4);
    }
    const char text[3] = {'\'', value, '\''};
    return r.write_token(text, 3);
}

KLN3_journalling& quote(KLN3_journalling& r, const char* value)
{
    if (!value)
        return r.write_token("NULL");
    return write_quoted(r, value, std::strlen(value));
}

KLN3_journalling& enum_error(KLN3_journalling& r, int value)
{
    r.write_token("ERROR->");
    return write_int(r, value);
}

KLN3_journalling& pointer_error(KLN3_journalling& r, const void* value)
{
    r.write_token("ERROR->");
    return write_pointer(r, value, false);
}

KLN3_journalling& vector2(KLN3_journalling& r, const double* v)
{
    return write_vector(r, v, 2);
}

KLN3_journalling& vector3(KLN3_journalling& r, const double* v)
{
    return write_vector(r, v, 3);
}

KLN3_journalling& vector6(KLN3_journalling& r, const double* v)
{
    return write_vector(r, v, 6);
}

KLN3_journalling& transform2(KLN3_journalling& r, const double* m)
{
    return write_matrix(r, m, 3);
}

KLN3_journalling& transform3(KLN3_journalling& r, const double* m)
{
    return write_matrix(r, m, 4);
}
