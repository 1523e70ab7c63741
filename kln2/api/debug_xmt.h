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
class KLN2_g_node;
class KLN2_d_node;
class KLN2_geometry;
class KLN2_curve_extension;
class KLN2_dimension_data;
class QTW_vec2;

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

// The scaling centre of a scalable set, spline or conic: its kind (2 is
// KLN_SCALING_CENTRE_SPECIFIED) and the centre node it names, as the
// enquiry gives them in model mode, else as stored.
struct KLN2_xmit_scaling_centre {
    int kind = 1;
    const KLN2_g_node* centre = nullptr;
};

// What the conic records need of a conic node beyond its geometry (the
// conic type, shape, rho and control points come from the geometry).
struct KLN2_xmit_conic {
    unsigned int mask = 0;  // the conic's data mask (KLN_conic_data_mask bits)
    int rigidity = 0;       // KLN_conic_rigidity
    bool has_rho = false;   // the conic has a Bezier rho
    // The control-point nodes, one per control point (null entries allowed).
    KLN2_g_node* const* control_nodes = nullptr;
    int control_node_count = 0;
    KLN2_xmit_scaling_centre centre;
};

// What the records of a dimension node need beyond the node's kind, ends,
// data and resolve state.
struct KLN2_xmit_d_node {
    int status = 0;                 // d_node_status value
    bool valued = false;            // a valued kind
    bool profile_mark = false;      // the data carries the profile library's mark
    bool positive = false;          // the data's positive flag
    bool equal_derivative = false;  // an equal-derivative node
    // The answer for the alignment line: the tangent alignment 0 to 3 for
    // KLN_TANGENT, the host's equal-derivative answer 0 to 2, or the
    // dimension's alignment when `alignment_meaningful`; -1 when none.
    int alignment = -1;
    bool alignment_meaningful = false;
    // The further nodes by kind: 9 the axis, 14 the middle node (first
    // entry); 13 and 17 the third and fourth ends; 17 also the two parameter
    // nodes (entries 2, 3); 16 the pattern node, 26 the 2D pattern node, 30
    // the relative-transform node, 31 the arc (first entry).
    KLN2_node* further[4] = {nullptr, nullptr, nullptr, nullptr};
    int half_spaces[4] = {0, 0, 0, 0};
    int multipliers[2] = {0, 0};
    double winding_angle = 0.0;
    const char* text_label = nullptr;
    bool has_linked_variable = false;
    bool data_rigid = false;          // the data answers rigid
    bool profile_rigid_mark = false;  // the node carries the profile library's rigid mark
};

// One term bond of an equation: its variable node and coefficient, and
// whether the coefficient comes from a reference.
struct KLN2_xmit_equation_term {
    KLN2_g_node* variable = nullptr;
    double coefficient = 0.0;
    bool has_reference = false;
    bool interpolation_condition = false;  // the variable carries a spline condition's value
};

// What the text of a linear equation needs of an equation node.
struct KLN2_xmit_linear_equation {
    const KLN2_xmit_equation_term* terms = nullptr;
    int term_count = 0;
    double constant = 0.0;
    bool constant_given = false;
    bool angle = false;  // some term variable is an angle
};

// The bonds of a non-linear equation: the term bonds (a geometry node and
// the coordinate it names, 0, 1, 2 ... in the order of the geometry kind's
// coordinates) and the parameter bonds (the owner of a help parameter and
// the 1-based place of the parameter node among its owner's, 0 when absent).
struct KLN2_xmit_nl_term {
    KLN2_g_node* node = nullptr;
    int selector = 0;
};
struct KLN2_xmit_nl_parameter {
    KLN2_g_node* owner = nullptr;
    int place = 0;
};
struct KLN2_xmit_nl_equation {
    const KLN2_xmit_nl_term* terms = nullptr;
    int term_count = 0;
    const KLN2_xmit_nl_parameter* parameters = nullptr;
    int parameter_count = 0;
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
    // The tag of the node's identity (the node it stands for); 0 for none.
    int tag_of_node(KLN2_g_node* node) const;
    // The debug numbers given to nodes during this dump (a class record's
    // tag becomes its node's debug number); 0 for a node without one.
    void set_debug_number(const void* node, int number);
    int debug_number(const void* node) const;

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

    // --- Geometry records ------------------------------------------------------
    // The keys common to every bounded record, in their order, from
    // "TXB_INTERNAL" to "TEXT_LABEL"; the picking counter grows. The
    // transform bias is asked with the host-enquiry switch on.
    void write_g_node_keys(KLN2_g_node* node, int position);
    // The two records of a set: the set geometry, then the set record with
    // its member tags, left open for the pass to finish.
    void write_set(KLN2_g_node* node, int position);
    void write_scalable_set(KLN2_g_node* node, int position, const KLN2_xmit_scaling_centre& centre);
    void write_uni_scalable_set(KLN2_g_node* node, int position, const KLN2_xmit_scaling_centre& centre);

    // --- Curves -----------------------------------------------------------------
    // "NO OF EXTENSIONS", then "CURVE EXTENSION DATA" and one line per
    // extension present; nothing without extensions.
    void write_curve_extensions(const KLN2_xmit_extension* first, const KLN2_xmit_extension* second);
    // The same for the extension records of a curve geometry.
    void write_curve_extensions(const KLN2_geometry* geometry);
    // One extension line: its type, end, start type and end type names, its
    // two parameters and 1 for a custom extension (else 0).
    void write_curve_extension(const KLN2_xmit_extension& extension);
    // "NO OF DISCONS" and, when there are any, the list "DISCON DATA" with a
    // sample block for each discontinuity, side 0 then side 1.
    void write_discontinuities(KLN2_g_node* node);
    // The conic's geometry record and its bounded record "CLASS CONIC",
    // then the scaling-centre line; hands back both tags.
    void write_conic(KLN2_g_node* node, const KLN2_xmit_conic& conic, int* geometry_tag, int* bounded_tag);
    // The copies among `copies` whose parent is `node`, each by
    // write_copy_parametric.
    void write_copies_of(KLN2_g_node* node, KLN2_g_node* const* copies, int count, int parent_geometry_tag,
                         int parent_bounded_tag);
    // "CLASS COPY_PARAMETRIC_GEOMETRY" with the parent and the copy
    // transform, then "CLASS COPY_PARAMETRIC".
    void write_copy_parametric(KLN2_g_node* copy, int parent_geometry_tag, int parent_bounded_tag);

    // --- Dimension and equation records --------------------------------------------
    // The three records of a dimension node ("CLASS KLN_IDIMENSION",
    // "CLASS DIMENSION_INFO" and its class record with the class record's
    // keys up to its labels and rigidity), the last left open.
    void write_d_node_records(KLN2_d_node* node, const KLN2_xmit_d_node& info, int position);
    // "FDD_ALIGNMENT_TYPE" from the kind of the dimension data: 1 align, 2
    // anti-align, any other not specified.
    void write_dd_alignment_type(int data_kind);
    // The text and coefficient flags of a linear equation; writes the
    // coefficient and the variable's record tag of each term into the list
    // that the caller opened.
    void linear_equation_text(const KLN2_xmit_linear_equation& equation, std::string* text, double* constant,
                              std::string* flags, KLN2_g_node* const* variables, int variable_count);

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
    void write_set_records(KLN2_g_node* node, int position, int kind, const KLN2_xmit_scaling_centre* centre);
    void write_scaling_centre(const KLN2_xmit_scaling_centre& centre);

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
    KLN2_node_list debug_numbers_;
    std::uint64_t list_column_ = 0;
    int counts_[5] = {-1, -1, -1, -1, -1};
    KLN2_node** arrays_[5] = {};
    bool model_mode_ = false;
    bool profile_ = false;
    bool profile_opened_ = false;
};

// The average of the positions of the set's members whose geometry is not
// internal; the zero vector when there are none.
QTW_vec2 KLN2_debug_xmt_set_centre(KLN2_g_node* node);

// One sample block of a curve at a parameter: the curve evaluated with two
// derivatives where the geometry's parameter mapping puts the parameter.
void KLN2_debug_xmt_write_sample_point(KLN2_debug_xmt* writer, const KLN2_geometry* geometry, double parameter);

// The extension record of a curve end as the transmit file shows it.
KLN2_xmit_extension KLN2_xmit_extension_of(const KLN2_curve_extension& extension);

// The node that computes a variable: the value node of the first entry of
// its computed-from list; null when it has none.
KLN2_node* KLN2_xmit_computing_node(const KLN2_g_node* variable);

// base + 1 + the number of nodes of the node's geometry kind before it in
// the array; 0 when the node is not in the array.
int KLN2_same_kind_index(const KLN2_g_node* node, KLN2_g_node* const* array, int count, int base);

// The text of a non-linear equation: "f(", the names of its term bonds whose
// geometry is not internal and of its parameter bonds, separated by ",",
// then ")=0".
std::string KLN2_debug_xmt_nl_equation_text(KLN2_debug_xmt* writer, const KLN2_xmit_nl_equation& equation,
                                            KLN2_g_node* const* variables, int variable_count,
                                            KLN2_g_node* const* geometries, int geometry_count);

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
