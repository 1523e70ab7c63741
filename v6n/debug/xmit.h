#ifndef V6N_DEBUG_XMIT_H
#define V6N_DEBUG_XMIT_H

// The writer of the engine's transmit file: a plain-text picture of the
// model, its settings and its last results. It owns the output (a file,
// standard output or a growing in-memory buffer), formats every line, hands
// out the tags by which records refer to one another, and carries the
// transmission pass and the mode flags that every transmitted object reads.
//
// The assembly-motion library derives its own debug writer from
// VZ_xmit_write, so the virtual operations below keep their order.

#include <cstdio>

#include "v6n_export.h"

class V6N_instance_set;
class V6N_primitive;
class V6N_set;
class VZ_cvec;
class VZ_transform3;
class VZ_vec3;

// A tagging writer: the tag counter and the transmission pass.
class V6N_API VZ_xmit {
public:
    VZ_xmit() = default;
    VZ_xmit(const VZ_xmit&) = delete;
    VZ_xmit& operator=(const VZ_xmit&) = delete;

    virtual ~VZ_xmit();
    // The tag counter, which then advances by one.
    virtual int next_tag();
    // The tag counter, unchanged.
    virtual int transmit_tag();
    // The next tag becomes 1.
    virtual void reset_tag();

    // The transmission pass: 0 idle, 1 reset pass, 2 write pass.
    int pass() const { return pass_; }
    void set_pass(int pass) { pass_ = pass; }
    // Lines written since the file was opened.
    int line_count() const { return line_count_; }

protected:
    const char* file_name_ = nullptr;
    int line_count_ = 0;
    int tag_counter_ = 1;
    int pass_ = 0;
};

class V6N_API VZ_xmit_write : public VZ_xmit {
public:
    VZ_xmit_write();
    // n_para_segments below 1 becomes 9; model_only switches the instance,
    // hidden-line and collision records off.
    VZ_xmit_write(bool rnv_debug, bool ylt_debug, int n_para_segments, bool model_only);

    // Releases the buffer; the file is not closed.
    ~VZ_xmit_write() override;
    // Slots that a derived writer fills in: the base writes nothing.
    virtual bool write_rnv_data(V6N_primitive* primitive, VZ_cvec* point);
    virtual bool write_ylt_data(V6N_primitive* primitive, VZ_cvec* point);
    // Opens the file for writing, truncated; writes the two header lines
    // unless no_header. False (and no output stream) when it cannot be
    // opened.
    virtual bool open(const char* file_name, bool no_header);
    virtual bool rnv_mode();
    virtual bool ylt_mode();
    virtual void write_set_geom(V6N_set* set);

    // Closes the output stream unless it is standard output or none.
    void close();
    // Reports the line on which writing failed on standard output and
    // closes the stream.
    void error();
    // All further text goes to the in-memory buffer.
    void set_use_buffer() { out_ = nullptr; }
    // The buffer (null before the first write) and the length of its text,
    // which a null byte follows.
    const char* buffer() const { return buffer_; }
    int buffer_pos() const { return buffer_length_; }
    // The next text overwrites the buffer from its start.
    void reset_buffer_pos();

    int n_para_segments() const { return n_para_segments_; }
    bool write_instance_data() const { return write_instance_data_; }
    bool write_VZ_data() const { return write_VZ_data_; }
    bool write_JX_data() const { return write_JX_data_; }
    bool rnv_debug_mode() const { return rnv_debug_; }
    bool ylt_debug_mode() const { return ylt_debug_; }
    // Asked through the virtual operations, so that a derived writer's
    // answers count.
    bool rnv_or_ylt_mode() { return rnv_mode() || ylt_mode(); }
    // The motion-side data of the primitive at the point, else the
    // constraint-side data, when that mode is on.
    void write_rnv_and_ylt_data(V6N_primitive* primitive, VZ_cvec* point);

    // Key lines: each counts one line.
    void write_entry(const char* name);
    void write_entry(const char* name, const char* text);
    void write_entry(const char* name, int value);
    void write_entry(const char* name, double value);
    void write_entry(const char* name, double a, double b);
    void write_entry(const char* name, double a, double b, double c);
    void write_entry(const char* name, const VZ_vec3& v);
    void write_entry(const char* name, const VZ_vec3& v, double value);
    // Four values of the array.
    void write_entry(const char* name, const double* values);
    // The first three rows of the transform's matrix.
    void write_entry(const char* name, const VZ_transform3* transform);
    // A percent sign and the address in sixteen upper-case hex digits.
    void write_entry(const char* name, const void* pointer);
    // Continuation lines, not counted.
    void write_entry(int value);
    void write_entry(double value);
    void write_entry(const VZ_vec3& v);
    // "# " and "# end of data".
    void write_separator();
    void write_footer();
    // Lists: a name, values ten to a line, and an end.
    void write_list_head(const char* name);
    void write_list_entry(double value);
    void write_list_end();
    // The instance set's tag, then its defining set's (-1 when the set is
    // its own defining set).
    void write_list_set_inst_tags(V6N_instance_set* instance_set);
    // The primitive's tag, then the instance set's (-1 when there is none
    // or it is its own defining set).
    void write_list_prim_inst_tags(V6N_primitive* primitive, V6N_instance_set* instance_set);

private:
    // Formats to the output stream (flushed at once) or into the buffer;
    // size_estimate bounds the formatted length.
    void write_to_output(long long size_estimate, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    void count_line() { ++line_count_; }
    // The length of a string in buffer mode (capped at the largest int), 0
    // with an output stream, where the estimate is not used.
    long long estimate_of(const char* text) const;

    char* buffer_ = nullptr;
    int buffer_capacity_ = 0;
    int buffer_length_ = 0;
    std::FILE* out_;
    int list_column_ = 0;
    int n_para_segments_;
    bool write_instance_data_;
    bool write_VZ_data_;
    bool write_JX_data_;
    bool rnv_debug_;
    bool ylt_debug_;
};

#endif
