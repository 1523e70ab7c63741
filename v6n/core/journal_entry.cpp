#include "v6n/core/journal_entry.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "v6n/collision/perf_time.h"
#include "v6n/core/journal_file.h"
#include "v6n/core/mutex.h"

// --- the entry's line ---------------------------------------------------------

VZ_JOURNAL& VZ_JOURNAL::write(const char* text)
{
    return write(text, text ? std::strlen(text) : 0);
}

VZ_JOURNAL& VZ_JOURNAL::write(const char* text, std::size_t length)
{
    if (!file_)
        return *this;
    if (state_ == 0 || state_ == 1) {
        if (file_->line_lock)
            file_->line_lock->lock();
        const int remembered = file_->separator;
        begin_entry();
        file_->separator = remembered;
    }
    if (file_->separator && file_->line_buffer)
        file_->line_buffer->write(" ", 1);
    file_->separator = 1;
    if (file_->line_buffer)
        file_->line_buffer->write(text, length);
    return *this;
}

namespace {

// The indentation of a line by the file's nesting count: four blanks per
// level beyond the first, sixteen at most.
const char* indentation(int nesting)
{
    static const char blanks[] = "                ";
    if (nesting <= 1)
        return "";
    const int levels = nesting >= 5 ? 4 : nesting - 1;
    return blanks + (16 - 4 * levels);
}

} // namespace

void VZ_JOURNAL::begin_entry()
{
    take_time();
    file_->line_owner = this;
    if (state_ == 0) {
        ++*file_->counter;
        number_ = *file_->counter;
        state_ = 1;
    }
    state_ = 2;
    if (!name_) {
        state_ = 4;
        return;
    }
    if (comment_)
        write("#", 1);
    file_->separator = 0;
    const char* indent = indentation(file_->nesting);
    if (*indent)
        write(indent);
    file_->separator = 0;
    *this << number_;
    if (object_)
        *this << object_ << "->";
    const void* task = file_->task_slot.get();
    if (task)
        *this << task << "->";
    *this << name_ << "(";
    state_ = 3;
}

void VZ_JOURNAL::take_time()
{
    if (armed_ && !measured_) {
        time_ = V6N_perf_time() - time_;
        measured_ = true;
        armed_ = false;
    }
}

void VZ_JOURNAL::end_line()
{
    if (!file_)
        return;
    // A line ended directly (not through operator<<) takes its time here,
    // as one ended through the manipulator does.
    take_time();
    if (state_ != 4)
        write(")", 1);
    if (measured_) {
        measured_ = false;
        *this << "(" << time_ << ")";
    }
    file_->separator = 0;
    write("\n", 1);
    state_ = 1;
    if (file_->line_buffer)
        file_->line_buffer->flush();
    file_->line_owner = nullptr;
    file_->separator = 1;
    if (file_->line_lock)
        file_->line_lock->unlock();
    time_ = V6N_perf_time();
    armed_ = true;
}

void VZ_JOURNAL::mark_returning()
{
    if (!file_)
        return;
    write(") :", 3);
    state_ = 4;
}

void VZ_JOURNAL::suppress_separator()
{
    if (file_)
        file_->separator = 0;
}

bool VZ_JOURNAL::comment(const char* text, const char* more)
{
    if (!file_ || !file_->line_buffer)
        return true;
    journal_line_buffer* buffer = file_->line_buffer;
    buffer->write("# ", 2);
    if (text)
        buffer->write(text, std::strlen(text));
    if (more) {
        buffer->write(" ", 1);
        buffer->write(more, std::strlen(more));
    }
    buffer->write("\n", 1);
    buffer->flush();
    return true;
}

void VZ_JOURNAL::write_message(V6N_journal_file* file, const char* kind, const char* message, int count)
{
    if (!file || !file->line_buffer || !(state_ == 0 || state_ == 1))
        return;
    journal_line_buffer* buffer = file->line_buffer;
    const int last = *file->counter;
    char head[160];
    int n = 0;
    if (count == 1)
        n = std::snprintf(head, sizeof head, "### %s (call %d): \n### ", kind, last);
    else if (count > 1)
        n = std::snprintf(head, sizeof head, "### %s (calls %d to %d): \n### ", kind, last - count + 1, last);
    else
        n = std::snprintf(head, sizeof head, "\n### %s: ", kind);
    if (n > 0)
        buffer->write(head, static_cast<std::size_t>(n));
    if (message)
        buffer->write(message, std::strlen(message));
    buffer->write("\n", 1);
}

VZ_JOURNAL& VZ_JOURNAL::application_error_message(V6N_journal_file* file, const char* message, int count)
{
    write_message(file, "WARNING", message, count);
    if (file && file->line_buffer && (state_ == 0 || state_ == 1))
        file->line_buffer->flush();
    return *this;
}

VZ_JOURNAL& VZ_JOURNAL::application_info_message(V6N_journal_file* file, const char* message, int count)
{
    write_message(file, "INFO", message, count);
    return *this;
}

// --- scalar tokens ------------------------------------------------------------

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, char value)
{
    return journal.write(&value, 1);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, int value)
{
    if (!journal.file())
        return journal;
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", value);
    return journal.write(text, static_cast<std::size_t>(n));
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, unsigned int value)
{
    if (!journal.file())
        return journal;
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%u", value);
    return journal.write(text, static_cast<std::size_t>(n));
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, double value)
{
    if (!journal.file())
        return journal;
    char text[48];
    const int n = std::snprintf(text, sizeof text, "%.20g", value);
    return journal.write(text, static_cast<std::size_t>(n));
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const char* text)
{
    return journal.write(text ? text : "NULL");
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const void* pointer)
{
    if (!journal.file())
        return journal;
    if (!pointer)
        return journal.write("NULL", 4);
    // Our own form on every platform: "%" and sixteen upper-case hex digits.
    char text[24];
    const int n = std::snprintf(text, sizeof text, "%%%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(pointer));
    journal.write(text, static_cast<std::size_t>(n));
    journal.take_time();
    return journal;
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, VZ_JOURNAL_manipulator manipulator)
{
    if (!journal.file())
        return journal;
    journal.take_time();
    return manipulator(journal);
}

// --- manipulators -------------------------------------------------------------

VZ_JOURNAL& jendl(VZ_JOURNAL& journal)
{
    journal.end_line();
    return journal;
}

VZ_JOURNAL& returning(VZ_JOURNAL& journal)
{
    journal.mark_returning();
    return journal;
}

VZ_JOURNAL& address(VZ_JOURNAL& journal)
{
    if (!journal.file())
        return journal;
    journal.write("&", 1);
    journal.take_time();
    journal.suppress_separator();
    return journal;
}

VZ_JOURNAL& no_space(VZ_JOURNAL& journal)
{
    journal.suppress_separator();
    return journal;
}

VZ_JOURNAL& no_separator(VZ_JOURNAL& journal)
{
    journal.suppress_separator();
    return journal;
}

// --- value writers ------------------------------------------------------------

VZ_JOURNAL& V6N_boolean(VZ_JOURNAL& journal, int value)
{
    if (value == 1)
        return journal << "TRUE";
    if (value == 0)
        return journal << "FALSE";
    return journal << value;
}

VZ_JOURNAL& boolean_contents(VZ_JOURNAL& journal, const int* value)
{
    if (!journal.file())
        return journal;
    if (!value)
        return journal << static_cast<const void*>(nullptr);
    address(journal);
    return V6N_boolean(journal, *value);
}

namespace {

// The escape code of a character, or 0 when it is written as it is.
char escape_code(unsigned char c)
{
    switch (c) {
    case 0: return '0';
    case 7: return 'a';
    case 8: return 'b';
    case 9: return 't';
    case 10: return 'n';
    case 11: return 'v';
    case 12: return 'f';
    case 13: return 'r';
    case '"': return '"';
    case '\'': return '\'';
    case '?': return '?';
    case '\\': return '\\';
    default: return 0;
    }
}

} // namespace

VZ_JOURNAL& quote(VZ_JOURNAL& journal, char value)
{
    if (!journal.file())
        return journal;
    char text[5];
    std::size_t n = 0;
    text[n++] = '\'';
    const char code = escape_code(static_cast<unsigned char>(value));
    if (code) {
        text[n++] = '\\';
        text[n++] = code;
    } else {
        text[n++] = value;
    }
    text[n++] = '\'';
    return journal.write(text, n);
}

VZ_JOURNAL& quote(VZ_JOURNAL& journal, const char* text)
{
    if (!journal.file())
        return journal;
    if (!text)
        return journal << static_cast<const void*>(nullptr);
    V6N_string quoted;
    quoted.reserve(std::strlen(text) + 2);
    quoted.push_back('"');
    for (const char* c = text; *c; ++c) {
        const char code = escape_code(static_cast<unsigned char>(*c));
        if (code) {
            quoted.push_back('\\');
            quoted.push_back(code);
        } else {
            quoted.push_back(*c);
        }
    }
    quoted.push_back('"');
    return journal.write(quoted.data(), quoted.size());
}

VZ_JOURNAL& vector3(VZ_JOURNAL& journal, const double* v)
{
    if (!journal.file())
        return journal;
    if (!v)
        return journal << static_cast<const void*>(nullptr);
    return journal << "[" << v[0] << v[1] << v[2] << "]";
}

VZ_JOURNAL& transform44(VZ_JOURNAL& journal, const double* m)
{
    if (!journal.file())
        return journal;
    if (!m)
        return journal << static_cast<const void*>(nullptr);
    journal << "[";
    for (int row = 0; row < 4; ++row)
        journal << "[" << m[row * 4] << m[row * 4 + 1] << m[row * 4 + 2] << m[row * 4 + 3] << "]";
    return journal << "]";
}

VZ_JOURNAL& write_double_array(VZ_JOURNAL& journal, const double* values, int count)
{
    if (!journal.file())
        return journal;
    if (!values)
        return journal << static_cast<const void*>(nullptr);
    journal << "[";
    for (int i = 0; i < count; ++i)
        journal << values[i];
    return journal << "]";
}

VZ_JOURNAL& write_int_array(VZ_JOURNAL& journal, const int* values, int count)
{
    if (!journal.file())
        return journal;
    if (!values)
        return journal << static_cast<const void*>(nullptr);
    journal << "[";
    for (int i = 0; i < count; ++i)
        journal << values[i];
    return journal << "]";
}

VZ_JOURNAL& enum_error(VZ_JOURNAL& journal, int value)
{
    return journal << "ERROR->" << value;
}

VZ_JOURNAL& pointer_error(VZ_JOURNAL& journal, const void* pointer)
{
    return journal << "ERROR->" << pointer;
}

// --- names ----------------------------------------------------------------------

namespace {

struct flag_name {
    unsigned bit;
    const char* name;
};

const flag_name collision_option_names[] = {
    {1, "V6N_COLL_OPT_CONTACT_IS_COLLISION"},
    {2, "V6N_COLL_OPT_IDENTITY_AS_MOVEMENT"},
    {4, "V6N_COLL_OPT_FIND_CONTACTS"},
    {8, "V6N_COLL_OPT_CONSIDER_WIRE_WIRE"},
    {16, "V6N_COLL_OPT_CONTACT_IS_COLLISION_COP"},
};
const flag_name journal_option_names[] = {
    {1, "V6N_JOU_OPT_ON"},
    {2, "V6N_JOU_OPT_XMIT"},
    {4, "V6N_JOU_OPT_XMIT_INC"},
    {8, "V6N_JOU_OPT_XMIT_START"},
    {16, "V6N_JOU_OPT_SHOW_UNREGISTERED_FUNCTIONS"},
};
const flag_name discontinuity_names[] = {
    {1, "V6N_BSPLINE_DISCONTINUITY_ENQUIRY_SURFACES"},
};

template <std::size_t N>
const char* find_flag(const flag_name (&names)[N], unsigned bit)
{
    for (const flag_name& f : names)
        if (f.bit == bit)
            return f.name;
    return nullptr;
}

template <std::size_t N>
VZ_JOURNAL& write_flags(VZ_JOURNAL& journal, unsigned value, const flag_name (&names)[N], const char* zero)
{
    if (!journal.file())
        return journal;
    journal << "[";
    if (value == 0 && zero)
        journal << zero;
    bool named = false;
    for (int b = 0; b < 32 && (value >> b) != 0; ++b) {
        const unsigned bit = 1u << b;
        if (!(value & bit))
            continue;
        if (named)
            journal << "|";
        const char* name = find_flag(names, bit);
        if (name)
            journal << name;
        else
            enum_error(journal, static_cast<int>(bit));
        named = true;
    }
    return journal << "]";
}

} // namespace

VZ_JOURNAL& jx_options(VZ_JOURNAL& journal, unsigned value)
{
    return write_flags(journal, value, collision_option_names, nullptr);
}

VZ_JOURNAL& journal_options(VZ_JOURNAL& journal, unsigned value)
{
    return write_flags(journal, value, journal_option_names, "V6N_JOU_OPT_OFF");
}

VZ_JOURNAL& md_bspline_discontinuity_enquiry(VZ_JOURNAL& journal, unsigned value)
{
    return write_flags(journal, value, discontinuity_names, nullptr);
}

const char* VZ_enum_to_string(V6N_DEBUG_MESSAGE_TYPE value)
{
    return value == V6N_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION ? "V6N_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION" : nullptr;
}

const char* VZ_enum_to_string(V6N_COINCIDENT_OCCLUSION_MODE value)
{
    switch (value) {
    case V6N_COINCIDENT_OCCLUSION_MODE_OFF: return "V6N_COINCIDENT_OCCLUSION_MODE_OFF";
    case V6N_COINCIDENT_OCCLUSION_MODE_NEWER: return "V6N_COINCIDENT_OCCLUSION_MODE_NEWER";
    }
    return nullptr;
}

const char* VZ_enum_to_string(V6N_COLLISION_OPTIONS value)
{
    if (value == V6N_COLL_OPT_OFF)
        return "V6N_COLL_OPT_OFF";
    return find_flag(collision_option_names, static_cast<unsigned>(value));
}

const char* VZ_enum_to_string(V6N_CURVE_SIMPLIFICATION value)
{
    switch (value) {
    case V6N_CURVE_SIMPLIFICATION_OFF: return "V6N_CURVE_SIMPLIFICATION_OFF";
    case V6N_CURVE_SIMPLIFICATION_LINEARLY_SCALED: return "V6N_CURVE_SIMPLIFICATION_LINEARLY_SCALED";
    case V6N_CURVE_SIMPLIFICATION_ALL: return "V6N_CURVE_SIMPLIFICATION_ALL";
    }
    return nullptr;
}

const char* VZ_enum_to_string(V6N_GLOBAL_OUTLINE_MODE value)
{
    switch (value) {
    case V6N_GLOBAL_OUTLINE_MODE_OFF: return "V6N_GLOBAL_OUTLINE_MODE_OFF";
    case V6N_GLOBAL_OUTLINE_MODE_SET: return "V6N_GLOBAL_OUTLINE_MODE_SET";
    case V6N_GLOBAL_OUTLINE_MODE_SET_IGNORE_HIDDEN: return "V6N_GLOBAL_OUTLINE_MODE_SET_IGNORE_HIDDEN";
    case V6N_GLOBAL_OUTLINE_MODE_MODEL: return "V6N_GLOBAL_OUTLINE_MODE_MODEL";
    case V6N_GLOBAL_OUTLINE_MODE_MODEL_IGNORE_HIDDEN: return "V6N_GLOBAL_OUTLINE_MODE_MODEL_IGNORE_HIDDEN";
    }
    return nullptr;
}

const char* VZ_enum_to_string(V6N_JOURNAL_OPTIONS value)
{
    if (value == V6N_JOU_OPT_OFF)
        return "V6N_JOU_OPT_OFF";
    return find_flag(journal_option_names, static_cast<unsigned>(value));
}

const char* VZ_enum_to_string(V6N_SURFACE_SIMPLIFICATION value)
{
    switch (value) {
    case V6N_SURFACE_SIMPLIFICATION_OFF: return "V6N_SURFACE_SIMPLIFICATION_OFF";
    case V6N_SURFACE_SIMPLIFICATION_ON: return "V6N_SURFACE_SIMPLIFICATION_ON";
    }
    return nullptr;
}

V6N_string stream_int_text(V6N_ostringstream& stream, int value)
{
    stream << value;
    return stream.str();
}
