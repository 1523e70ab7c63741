#ifndef KLN2_API_DEBUG_XMT_H
#define KLN2_API_DEBUG_XMT_H

// The debug transmit file of the 2D solver: a plain-text dump of one model,
// written by a KLN2_debug_xmt made for one dump.
//
// Layout: a header of four or five lines; an options record; the records of
// the model; the line "# end of data". A record begins with "CLASS ", its
// class name and its tag (" %d"), follows with key lines and ends with a
// line "#". Every line ends with a blank and a newline. Tags are the record
// counter from 1, in the order of the record heads; a key ending in " TAG"
// refers to another record by its tag, 0 for none. Lists wrap before an item
// that would reach column 80. Free text has its blanks replaced by '@'.

#include "kln2/evaluate/heap_object.h"
#include "kln2/nodes/heap.h"
#include "kln2/nodes/node.h"
#include "kln2_types.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class QTW_deb_xmit_file;
class KLN2_manager_globals;
class KLN2_option_block;

// One entry of the writer's tag list: the record tag of a solver object.
class KLN2_tag_node : public KLN2_node {
public:
    KLN2_tag_node(KLN2_node_list* list, const void* key, int tag) : KLN2_node(list, nullptr), key(key), tag(tag) {}
    const void* key;
    int tag;
};

// A help parameter of a curve, ordered in a KLN2_help_pt_heap.
class KLN2_help_pt_heap_object : public KLN2_heap_object {
public:
    explicit KLN2_help_pt_heap_object(double value) : value(value) {}
    void* pointer = nullptr;
    double value;
};

// The heap in which the writer orders help parameters: the smallest value is
// taken from the top first.
class KLN2_help_pt_heap : public KLN2_heap {
public:
    KLN2_help_pt_heap() : KLN2_heap(nullptr) {}
    // True when the first entry's value is greater than the second's.
    bool compare(KLN2_heap_object* a, KLN2_heap_object* b) override;
};

// An end extension of a curve as the transmit file shows it.
struct KLN2_xmit_extension {
    int type;        // KLN_para_ext_type
    int end;         // KLN_para_ext_end
    int start_type;  // KLN_para_ext_start_type
    int end_type;    // KLN_para_ext_end_type
    double parameter_1;
    double parameter_2;
    bool profile_mark;
};

class KLN2_debug_xmt {
public:
    // The rights notice of the title line.
    static constexpr const char* rights_notice = "Copyright Orvane. All rights reserved.";

    // An empty writer that has not started: it writes no end line.
    KLN2_debug_xmt();
    // Ends the file with "# end of data" unless it never started.
    ~KLN2_debug_xmt();
    KLN2_debug_xmt(const KLN2_debug_xmt&) = delete;
    KLN2_debug_xmt& operator=(const KLN2_debug_xmt&) = delete;

    // Takes the stream, resets the counters and writes the header; the last
    // journal line is written only when above 0. True once started.
    bool start(std::ostream* stream, int sample_count, int journal_line, int partition_count, bool profile,
               KLN2_manager_globals* context, bool flush_each);

    // The options record "CLASS DISPLAY_LIST 0" (it takes no tag).
    void write_options(const KLN2_option_block& options, bool profile_attached, int split_flag, bool splines_450,
                       const KLN_version_info& behaviour, const char* txb_version);

    // The node arrays lent for the passes, each sorted in place by the sort
    // key: geometries, dimensions, single-ended dimensions and locks,
    // equations, variables.
    using sort_key_function = int (*)(const KLN2_node*);
    void set_node_arrays(const int counts[5], KLN2_node** arrays[5], bool model_mode, sort_key_function key);
    void clear_node_arrays();
    int node_count(int array) const { return counts_[array]; }
    KLN2_node* const* node_array(int array) const { return arrays_[array]; }

    // The model passes: false at once when the writer failed. The records of
    // the node kinds are written by their own subsystems; a pass over nodes
    // whose records it cannot write reports false.
    bool write_profile_section(unsigned int kind_mask);
    bool write_geometries();
    bool write_dimensions();
    bool write_single_dimensions();
    bool write_equations();

    // --- Tags --------------------------------------------------------------
    // Appends an entry unless the key has one (the first tag stays).
    void add_tag(const void* key, int tag);
    int tag_of(const void* key) const;
    // Changes the tag of an existing entry; false when the key has none.
    bool set_tag(const void* key, int tag);

    // --- Records and lines ------------------------------------------------
    // "CLASS <name> <tag>"; answers the tag, the tag counter moves on.
    int begin_record(const char* class_name);
    // "#".
    void end_record();
    void write_int(const char* key, int value);
    void write_real(const char* key, double value);
    void write_vector(const char* key, double x, double y);
    void write_text(const char* key, const char* text);
    // Free text with every blank replaced by '@'.
    void write_label(const char* key, const char* text);
    // The pointer as the journal writes it: a percent sign and 16
    // upper-case hex digits (after a blank).
    void write_pointer(const char* key, const void* pointer);
    // State 0 KLN_TRANSFORM_BIAS_CHANGE, 2 KLN_TRANSFORM_BIAS_DONT_CHANGE,
    // any other KLN_TRANSFORM_BIAS_NONE.
    void write_transform_bias(const char* key, int state);
    void write_alignment(const char* key, int alignment);
    void write_half_space(const char* key, int half_space);
    // A line whose value is a name: the key, " ", the name.
    void write_name(const char* key, const char* name);

    // --- Lists ---------------------------------------------------------------
    void begin_list(const char* key);
    void write_int_item(int value);
    void write_real_item(double value);
    void write_name_item(const char* name);
    // Two coordinates and a bare newline; the list column is not touched.
    void write_vector_item(double x, double y);
    void end_list();
    // One sample block: parameter, position, first and second derivative.
    void write_sample_block(double parameter, const double* position, const double* first, const double* second);

    // --- Status lines ----------------------------------------------------------
    // Under status behaviour 400 the detailed not-consistent statuses 6 to 8
    // are shown as the plain one. A geometry status 11 is followed by a line
    // of its under-defined causes (none when the word is -1).
    void write_g_status(const char* key, int status, const char* resolve_state, int underdefined);
    void write_help_point_status(const char* key, int status, const char* resolve_state);
    void write_d_status(const char* key, int status, const char* resolve_state);

    // --- Curves -----------------------------------------------------------------
    // "NO OF EXTENSIONS", then "CURVE EXTENSION DATA" and one line per
    // extension present; nothing without extensions.
    void write_curve_extensions(const KLN2_xmit_extension* first, const KLN2_xmit_extension* second);

    // --- Counters ---------------------------------------------------------------
    int line_count() const { return lines_; }
    int position_counter() const { return position_; }
    int next_position() { return position_++; }
    int tag_counter() const { return tag_; }
    int picking_counter() const { return picking_; }
    int next_picking() { return picking_++; }
    int sample_count() const { return sample_count_; }
    int next_equation_index() { return equation_++; }
    bool failed() const { return failed_; }
    bool model_mode() const { return model_mode_; }
    KLN2_manager_globals* context() const { return context_; }

private:
    void put(const char* a);
    void put(const char* a, const char* b);
    void put(const char* a, const char* b, const char* c);
    // Ends a line: flushes when asked and counts it.
    void line_done();
    void write_header(int journal_line, int partition_count);
    // Writes an item of a list, breaking the line first when it would reach
    // column 80.
    void list_item(const char* text, std::size_t length);
    void write_extension(const KLN2_xmit_extension& e);

    KLN2_manager_globals* context_ = nullptr;
    QTW_deb_xmit_file* out_ = nullptr;
    int lines_ = 0;
    int position_ = 1;
    int tag_ = 1;
    int picking_ = 1;
    int sample_count_ = 0;
    bool failed_ = true;
    char version_[20] = {};
    int equation_ = 0;
    KLN2_node_list tags_;
    std::uint64_t list_column_ = 0;
    int counts_[5] = {-1, -1, -1, -1, -1};
    KLN2_node** arrays_[5] = {};
    bool model_mode_ = false;
    bool profile_ = false;
    bool profile_opened_ = false;
};

// Sorts node pointers in place, ascending by the key, with the solver's
// pointer sort (insertion sort up to 35, else the quicksort whose pivot is
// picked by the generator seeded with 1234).
void KLN2_sort_nodes(KLN2_node** nodes, int count, KLN2_debug_xmt::sort_key_function key);

// The n + 1 sample parameters of a curve between its limits: i (max - min)
// / n + min for i below n, the last exactly the maximum.
void KLN2_xmit_sample_parameters(int n, double maximum, double minimum, double* out);

// The names of the set bits of a mask joined by "|", a line break "\n "
// before a name that would bring the running count (which starts at `start`)
// to 80 or more, the count then restarting at 1.
std::string KLN2_xmit_mask_text(unsigned int mask, int bits, const char* (*name)(unsigned int bit), int start);

// The display position of an equation, inequality or variable: (100,
// 128 - 6 index).
void KLN2_xmit_display_position(int index, double* x, double* y);

// The display distance of a valued dimension: 0 when an end is an offset;
// else 0.025 x the model size, or 0.125 x the largest side of the model box
// when the box is set and that exceeds the linear resolution.
double KLN2_xmit_dimension_distance(double res_linear, double res_angular, bool box_set, double box_max_side,
                                    bool offset_end);

// One term of a linear equation for its text.
struct KLN2_xmit_term {
    double coefficient;
    int variable_index;  // 1-based place in the variable array, 0 when absent
    bool has_reference;  // the coefficient comes from a reference
};

// The text of a linear equation ("v1-v2+2.5*v3+3=0") and its coefficient
// flags text ("1 0 1 "): a coefficient within the angular resolution of 1 or
// -1 gives a bare variable name; the constant (in degrees for an angle
// equation) is added when it is not given or exceeds the angular resolution.
std::string KLN2_xmit_linear_equation_text(const KLN2_xmit_term* terms, int count, double constant,
                                           bool constant_given, bool angle, double res_angular,
                                           std::string* flags, double* written_constant);

// The text of an inequality: "<lower><=v<i><=<upper>" with the limits that
// are set (in degrees for an angle variable); the variable's name is left
// out when its index is -1 (no term with a variable of the model).
std::string KLN2_xmit_inequality_text(bool lower_set, double lower, int variable_index, bool upper_set,
                                      double upper, bool angle);

#endif
