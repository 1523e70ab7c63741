#include "v6n/debug/xmit.h"

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <locale.h>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/model/instance_set.h"
#include "v6n/model/primitive.h"
#include "v6n/model/set.h"
#include "v6n/model/vec3.h"

namespace {

// Numbers are written in the C locale whatever the host's locale is.
class c_locale_scope {
public:
    c_locale_scope()
    {
        static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        previous_ = c_locale ? uselocale(c_locale) : static_cast<locale_t>(nullptr);
    }
    ~c_locale_scope()
    {
        if (previous_)
            uselocale(previous_);
    }
    c_locale_scope(const c_locale_scope&) = delete;
    c_locale_scope& operator=(const c_locale_scope&) = delete;

private:
    locale_t previous_;
};

// Room for one formatted number, and for the blanks, signs and line break
// of one line.
constexpr long long number_room = 32;
constexpr long long line_room = 32;

}  // namespace

// ------------------------------------------------------------------ tags

VZ_xmit::~VZ_xmit() = default;

int VZ_xmit::next_tag()
{
    return tag_counter_++;
}

int VZ_xmit::transmit_tag()
{
    return tag_counter_;
}

void VZ_xmit::reset_tag()
{
    tag_counter_ = 1;
}

// ------------------------------------------------------------ the writer

VZ_xmit_write::VZ_xmit_write() : VZ_xmit_write(false, false, 0, false) {}

VZ_xmit_write::VZ_xmit_write(bool rnv_debug, bool ylt_debug, int n_para_segments, bool model_only)
    : out_(stdout),
      n_para_segments_(n_para_segments >= 1 ? n_para_segments : 9),
      write_instance_data_(!model_only),
      write_VZ_data_(!model_only),
      write_JX_data_(!model_only),
      rnv_debug_(rnv_debug),
      ylt_debug_(ylt_debug)
{
}

VZ_xmit_write::~VZ_xmit_write()
{
    V6N_free_pod_array(buffer_);
}

bool VZ_xmit_write::write_rnv_data(V6N_primitive*, VZ_cvec*)
{
    return false;
}

bool VZ_xmit_write::write_ylt_data(V6N_primitive*, VZ_cvec*)
{
    return false;
}

bool VZ_xmit_write::open(const char* file_name, bool no_header)
{
    file_name_ = file_name;
    // Opening the named file is the writer's job: the name is the caller's.
    out_ = file_name ? std::fopen(file_name, "w") : nullptr;
    if (!out_)
        return false;
    line_count_ = 0;
    if (!no_header) {
        write_to_output(estimate_of(file_name) + 2 * line_room,
                        "# %s: interface transmit file of the model engine. Copyright of its maker; all rights "
                        "reserved.\n",
                        file_name);
        count_line();
        write_to_output(line_room, "%s\n", "# For version and resolution see below. ");
        count_line();
    }
    return true;
}

bool VZ_xmit_write::rnv_mode()
{
    return rnv_debug_;
}

bool VZ_xmit_write::ylt_mode()
{
    return ylt_debug_;
}

void VZ_xmit_write::write_set_geom(V6N_set*) {}

void VZ_xmit_write::close()
{
    if (out_ && out_ != stdout)
        std::fclose(out_);
    out_ = nullptr;
}

void VZ_xmit_write::error()
{
    std::printf("%s %d\n", "Xmit file write failed or ended on line ", line_count_);
    std::fflush(stdout);
    close();
}

void VZ_xmit_write::reset_buffer_pos()
{
    buffer_length_ = 0;
    if (buffer_ && buffer_capacity_ > 0)
        buffer_[0] = '\0';
}

void VZ_xmit_write::write_rnv_and_ylt_data(V6N_primitive* primitive, VZ_cvec* point)
{
    if (rnv_mode())
        (void)write_rnv_data(primitive, point);
    else if (ylt_mode())
        (void)write_ylt_data(primitive, point);
}

// ------------------------------------------------------------ key lines

void VZ_xmit_write::write_entry(const char* name)
{
    write_to_output(estimate_of(name) + line_room, "%s \n", name);
    count_line();
}

void VZ_xmit_write::write_entry(const char* name, const char* text)
{
    write_to_output(estimate_of(name) + estimate_of(text) + line_room, "%s %s \n", name, text);
    count_line();
}

void VZ_xmit_write::write_entry(const char* name, int value)
{
    write_to_output(estimate_of(name) + number_room + line_room, "%s %d\n", name, value);
    count_line();
}

void VZ_xmit_write::write_entry(const char* name, double value)
{
    write_to_output(estimate_of(name) + number_room + line_room, "%s %.20g \n", name, value);
    count_line();
}

void VZ_xmit_write::write_entry(const char* name, double a, double b)
{
    write_to_output(estimate_of(name) + 2 * number_room + line_room, "%s %.20g %.20g\n", name, a, b);
    count_line();
}

void VZ_xmit_write::write_entry(const char* name, double a, double b, double c)
{
    write_to_output(estimate_of(name) + 3 * number_room + line_room, "%s %.20g %.20g %.20g \n", name, a, b, c);
    count_line();
}

void VZ_xmit_write::write_entry(const char* name, const VZ_vec3& v)
{
    write_to_output(estimate_of(name) + 3 * number_room + line_room, "%s %.20g %.20g %.20g\n", name, v.x, v.y,
                    v.z);
    count_line();
}

void VZ_xmit_write::write_entry(const char* name, const VZ_vec3& v, double value)
{
    write_to_output(estimate_of(name) + 4 * number_room + line_room, "%s %.20g %.20g %.20g %.20g\n", name, v.x,
                    v.y, v.z, value);
    count_line();
}

void VZ_xmit_write::write_entry(const char* name, const double* values)
{
    write_to_output(estimate_of(name) + 4 * number_room + line_room, "%s %.20g %.20g %.20g %.20g \n", name,
                    values[0], values[1], values[2], values[3]);
    count_line();
}

void VZ_xmit_write::write_entry(const char* name, const VZ_transform3* transform)
{
    double m[4][4];
    transform->output(m);
    write_to_output(estimate_of(name) + line_room, "%s ", name);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            write_to_output(number_room, " %.20g", m[row][column]);
    write_to_output(line_room, "\n");
    count_line();
}

void VZ_xmit_write::write_entry(const char* name, const void* pointer)
{
    write_to_output(estimate_of(name) + number_room + line_room, "%s %%%016llX \n", name,
                    static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    count_line();
}

void VZ_xmit_write::write_entry(int value)
{
    write_to_output(number_room + line_room, " %d\n", value);
}

void VZ_xmit_write::write_entry(double value)
{
    write_to_output(number_room + line_room, " %.20g\n", value);
}

void VZ_xmit_write::write_entry(const VZ_vec3& v)
{
    write_to_output(3 * number_room + line_room, " %.20g %.20g %.20g\n", v.x, v.y, v.z);
}

void VZ_xmit_write::write_separator()
{
    write_to_output(line_room, "%s \n", "#");
    count_line();
}

void VZ_xmit_write::write_footer()
{
    write_to_output(2 * line_room, "%s \n", "# end of data");
    count_line();
}

// ----------------------------------------------------------------- lists

void VZ_xmit_write::write_list_head(const char* name)
{
    write_to_output(estimate_of(name) + line_room, "%s", name);
    list_column_ = 0;
}

void VZ_xmit_write::write_list_entry(double value)
{
    write_to_output(number_room, " %.20g", value);
    if (++list_column_ == 10) {
        write_to_output(line_room, "\n");
        count_line();
        list_column_ = 0;
    }
}

void VZ_xmit_write::write_list_end()
{
    write_to_output(line_room, " \n");
    count_line();
}

void VZ_xmit_write::write_list_set_inst_tags(V6N_instance_set* instance_set)
{
    const int own = instance_set->transmit_tag();
    const V6N_set* defining = instance_set->defining_set();
    const int other = defining ? defining->transmit_tag() : -1;
    write_list_entry(own);
    write_list_entry(other == own ? -1 : other);
}

void VZ_xmit_write::write_list_prim_inst_tags(V6N_primitive* primitive, V6N_instance_set* instance_set)
{
    write_list_entry(primitive->transmit_tag());
    if (!instance_set) {
        write_list_entry(-1);
        return;
    }
    const bool its_own = instance_set->defining_set() == instance_set;
    write_list_entry(its_own ? -1 : instance_set->transmit_tag());
}

// ---------------------------------------------------------------- output

long long VZ_xmit_write::estimate_of(const char* text) const
{
    if (out_ || !text)
        return 0;
    const std::size_t n = std::strlen(text);
    return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<long long>(n);
}

void VZ_xmit_write::write_to_output(long long size_estimate, const char* format, ...)
{
    c_locale_scope c_numbers;
    std::va_list args;
    va_start(args, format);
    if (out_) {
        std::vfprintf(out_, format, args);
        std::fflush(out_);
        va_end(args);
        return;
    }
    // Buffer mode. A broken buffer (capacity -1) stays broken.
    const long long length = buffer_length_;
    const long long capacity = buffer_capacity_;
    if (length > capacity || capacity < 0 || size_estimate < 0 || length + size_estimate > INT_MAX) {
        buffer_capacity_ = -1;
        va_end(args);
        return;
    }
    const long long needed = length + size_estimate;
    if (needed >= capacity) {
        const long long grown = 2 * needed;
        char* fresh = grown > INT_MAX ? nullptr
                                      : static_cast<char*>(V6N_core_allocate_counted_array(
                                            static_cast<std::uint64_t>(grown), sizeof(char)));
        if (!fresh) {
            buffer_capacity_ = -1;
            va_end(args);
            return;
        }
        if (buffer_ && length > 0)
            std::memcpy(fresh, buffer_, static_cast<std::size_t>(length));
        V6N_free_pod_array(buffer_);
        buffer_ = fresh;
        buffer_capacity_ = static_cast<int>(grown);
    }
    // The room left, the terminating null byte included.
    const std::size_t room = static_cast<std::size_t>(buffer_capacity_ - buffer_length_);
    const int written = std::vsnprintf(buffer_ + buffer_length_, room, format, args);
    va_end(args);
    if (written < 0)
        return;
    // The estimate bounds the text; should it not, keep what fitted.
    buffer_length_ += static_cast<std::size_t>(written) < room ? written : static_cast<int>(room) - 1;
}
