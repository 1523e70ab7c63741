#ifndef KLN3_JOURNAL_DEBUG_XMT_H
#define KLN3_JOURNAL_DEBUG_XMT_H

// The debug transmit writer: it writes one 3D dimension system (or one
// partition of it) to a text stream as "CLASS" records from which a
// diagnostic tool rebuilds the model. A record opens with the keyed entry
// "CLASS <kind> <tag>", goes on with keyed entries and lists and is closed
// by a separator line "# "; nearly every line ends with a blank and a
// newline, and every line is flushed as soon as it is complete.
//
// The assembly-motion library derives its own writer from this class, so the
// order of the virtual operations below is part of the interface between the
// two libraries.
//
// While a transmit runs, the node integers of the system are reserved: they
// hold list positions, then the tags of the records written for the nodes,
// and are returned to 0 at the end.

#include "common/stl/stack.h"
#include "common/utility/vector.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Orvane::kln3::matrix::v1 {
class matrix;
}

class KLN3_application_dimension;
class KLN3_application_equation;
class KLN3_application_variable;
class KLN3_array_pattern_g_node;
class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_discontinuity_data;
class KLN3_dir_3d;
class KLN3_e_node;
class KLN3_equal_dimension_value;
class KLN3_flag;
class KLN3_g_node;
class KLN3_generated_surface_g_node;
class KLN3_i_entire_graph;
class KLN3_idimension_system;
class KLN3_kln3_globals;
class KLN3_p_node;
class KLN3_r_node;
class KLN3_set_g_node;
class KLN3_geometry;
class KLN3_array_pattern_d_node;
class KLN3_spline_g_node_data;
class KLN3_spline_surface_g_node_data;
class KLN3_transform_3d;
class KLN3_v_node;
class KLN3_variable_g_node;
class KLN3_vec_3d;

class KLN3_API KLN3_debug_xmt {
public:
    // The version of the transmit format, written as "DEBUG_XMIT".
    static constexpr int format_version = 201;
    // A list line is broken before it reaches this column.
    static constexpr std::int64_t list_width = 80;

    KLN3_debug_xmt(KLN3_kln3_globals& globals, KLN3_i_entire_graph* graph, KLN3_idimension_system* system,
                   std::ostream& stream, int partition, int journal_command_number);
    KLN3_debug_xmt(const KLN3_debug_xmt&) = delete;
    KLN3_debug_xmt& operator=(const KLN3_debug_xmt&) = delete;

    // The virtual operations, in the order derived writers rely on.
    virtual int next_tag();
    virtual void write_list_end();
    virtual void write_dis_lis();
    virtual void write_constraint(KLN3_d_node* node, int position, bool use_original);
    virtual void flush_vz_buffer() {}
    virtual bool xmit_for_rnv() const { return false; }
    virtual void finish_rnv_xmit() {}
    virtual bool xmit_for_ylt() const { return false; }
    virtual void finish_ylt_xmit() {}
    virtual bool xmit_for_hwk() const { return false; }
    virtual void finish_hwk_xmit() {}
    virtual void write_constraint_ends(KLN3_d_node* node, bool use_original);
    virtual void write_third_end(KLN3_g_node* node);
    virtual void write_angle_axis(KLN3_g_node* node);
    virtual void write_hwk_details(KLN3_v_node*) {}
    virtual void write_hwk_details(KLN3_p_node*) {}
    virtual void write_hwk_details(KLN3_spline_g_node_data*) {}
    virtual void write_hwk_details(KLN3_basic_g_node*) {}
    virtual void write_spline_type(KLN3_spline_g_node_data* data, int tag);
    virtual void write_spline_geom_tag(KLN3_spline_g_node_data* data, int tag);
    virtual void write_spline_geom_type(KLN3_spline_g_node_data* data, int tag);
    virtual ~KLN3_debug_xmt();
    virtual void write_header();

    // write_header(), collect(), then the driver at level max(level, 2).
    bool xmit(int level, bool host_call);
    // Fills the four node arrays from the system and its graph, sorted by
    // creation number, and numbers the nodes by their list positions.
    void collect();
    // The geometry array from a stack (up to its first null entry), the
    // others from the graph; nothing is sorted or numbered.
    void new_node_arrays(const Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>& nodes);
    void delete_node_arrays();
    void set_node_ints_as_list_order(bool on);
    int basic_g_node_list_pos(const KLN3_basic_g_node* node) const;
    int var_g_node_list_pos(const KLN3_variable_g_node* node) const;
    // The driver: every pass over the model in its order.
    void write(int level, bool host_call);

    // The line forms.
    void write_entry(const char* key);
    void write_entry(const char* key, int value);
    void write_entry(const char* key, unsigned int value);
    void write_entry(const char* key, KLN3_option value) { write_entry(key, static_cast<int>(value)); }
    void write_entry(const char* key, double value);
    void write_entry(const char* key, bool value);
    void write_entry(const char* key, char* const& text);
    void write_entry(const char* key, const char* text);
    void write_entry(const char* key, const std::string& text);
    void write_entry(const char* key, void* const& pointer);
    void write_entry(const char* key, KLN3_application_dimension* pointer);
    void write_entry(const char* key, KLN3_application_equation* pointer);
    void write_entry(const char* key, KLN3_application_variable* pointer);
    void write_entry(const char* key, const KLN3_vec_3d& v);
    void write_entry(const char* key, const KLN3_dir_3d& d);
    void write_entry(const char* key, const KLN3_transform_3d& t);
    void write_entry(const char* key, const Orvane::kln3::matrix::v1::matrix& m);
    void write_list_head(const char* key);
    void write_list_entry(int value);
    void write_list_entry(double value);
    void write_list_entry(const char* text);
    void write_list_entry(const void* pointer);
    void write_list_entry(const KLN3_vec_3d& v);
    void write_discon_entry(double value);
    void write_label(const char* text);
    void write_separator();
    void write_error(const char* name, const char* text);
    // Writes n bytes as they are and flushes.
    void write(const char* text, int n);
    void flush_stream();

    void write_footer();
    void write_prim(int position);
    void write_kln_internal_system();
    void write_check_error(const char* text);
    void write_check_warning(const char* text);
    void write_deriv_error(const char* text) { write_check_error(text); }
    // True while check_derivative runs: the derivative checks of host
    // evaluations then report into this file.
    bool check_derivs() const { return derivative_checking_ != 0; }
    void check_derivs_on() { derivative_checking_ = 1; }
    void check_derivs_off() { derivative_checking_ = 0; }
    // At least two samples per segment.
    static void check_minimum_psegs(int& count)
    {
        if (count < 2)
            count = 2;
    }
    // The ends of the sampled segments of [lower, upper]: the limits and the
    // discontinuities between them, a limit left out where it is itself a
    // discontinuity.
    static void determine_curve_segment_bounds(const double& lower, const double& upper,
                                               KLN3_discontinuity_data* data,
                                               Orvane::kln3::utility::v1::vector<double, 16>& bounds);
    // One curve sample: the parameter, then position and first and second
    // derivatives as list lines.
    void write_sample(double t, const KLN3_vec_3d& p, const KLN3_vec_3d& d1, const KLN3_vec_3d& d2);
    // The records of a parametric curve, sweep or spin surface: the
    // parameter range, the samples and the node's work record (left open);
    // the tag that the node's integer takes.
    int write_parametric(int n, KLN3_g_node* node, int position);
    // The sample block of a curve (upper limit before lower limit).
    void generate_sample_points(KLN3_g_node* node, int n, double upper, double lower);
    // The two samples (upper side first) at discontinuity index, with the
    // continuity checks, and the sample at t.
    void write_sample(KLN3_geometry* geometry, int index);
    void write_sample(KLN3_geometry* geometry, double t);
    // Curvature checks of one segment: false when zero and non-zero
    // curvature meet in it.
    bool check_segment(KLN3_geometry* geometry, double start, double middle, double end, bool& swapped);
    // The records of a parametric surface: its ranges, the grid of samples
    // and the node's work record (left open); the tag that the node's
    // integer takes.
    int write_parasurf(int n, KLN3_g_node* node, int position);
    // Surface samples at a grid point: one, or two or four on the sides of
    // the discontinuities that cross there.
    void write_parasurf_sample(KLN3_g_node* node, double u, double v);
    void write_parasurf_sample(KLN3_g_node* node, int iu, double v);
    void write_parasurf_sample(KLN3_g_node* node, double u, int iv);
    void write_parasurf_sample(KLN3_g_node* node, int iu, int iv);
    void write_parasurf_sample(KLN3_g_node* node, int iu, int iv, double u, double v, KLN3_discontinuity_side su,
                               KLN3_discontinuity_side sv);
    // Evaluates a parametric curve, sweep or spin geometry at t through the
    // checked evaluators, so that suspicious host derivatives are written
    // here as errors.
    void check_derivative(KLN3_geometry* geometry, double t);
    // Reports a failed write, with the line count, on standard output.
    void error() const;

    KLN3_idimension_system* idim_sys() const { return system_; }
    KLN3_kln3_globals& globals() const { return *globals_; }
    KLN3_i_entire_graph* graph() const { return graph_; }
    int line_count() const { return line_count_; }
    int current_tag() const { return next_tag_; }
    int transmit_level() const { return transmit_level_; }
    int partition() const { return partition_; }
    int n_g_nodes() const { return g_count_; }
    KLN3_basic_g_node* g_node_at(int i) const { return g_nodes_[i]; }
    int n_d_nodes() const { return d_count_; }
    KLN3_d_node* d_node_at(int i) const { return d_nodes_[i]; }
    int n_e_nodes() const { return e_count_; }
    KLN3_e_node* e_node_at(int i) const { return e_nodes_[i]; }
    int n_r_nodes() const { return r_count_; }
    KLN3_r_node* r_node_at(int i) const { return r_nodes_[i]; }

    // The records of the model. The driver calls them pass by pass; each
    // leaves its last record open for the driver's separator.
    void write_g_node(KLN3_g_node* node, int& position);
    void write_bgeom(KLN3_g_node* node, int position, bool write_fixed);
    void write_pattern(KLN3_g_node* node, int position);
    void write_array_pattern_g_node(KLN3_array_pattern_g_node* node, int position);
    // The pattern entries of a pattern constraint's record.
    void write_pattern_node(KLN3_g_node* pattern_node, int multiplier);
    // The array pattern and the multipliers of each of its patterns, inside
    // an array pattern constraint's record.
    void write_array_pattern_d_node(KLN3_array_pattern_d_node* node);
    int write_spline(KLN3_spline_g_node_data* data, int& position);
    int write_spline_surface(KLN3_spline_surface_g_node_data* data, int& position);
    int write_sweep_spline(KLN3_generated_surface_g_node* node, int& position);
    void write_dimension(KLN3_d_node* node, int position, bool use_original);
    void write_radius(KLN3_r_node* node, int position);
    // The help-point records of one end of a dimension: the tag of its
    // "CLASS HELP_POINT_DATA" record, or -1 when none is written.
    int write_help_point(KLN3_d_node* node, KLN3_g_node* end);
    void write_half_space(KLN3_d_node* node);
    void write_relative_transform_node(KLN3_g_node* node);
    void write_eqd_node(KLN3_equal_dimension_value* value);
    void write_variable(KLN3_variable_g_node* node, int position, int variable_number);
    void write_eqd_value(KLN3_equal_dimension_value* value, int position, int variable_number);
    void write_relative_transform(KLN3_g_node* node, int position);
    void write_linear_equation(KLN3_e_node* node, int position, int variable_number);
    void write_linear_inequality(KLN3_e_node* node, int position, int variable_number);
    void write_non_linear_equation(KLN3_e_node* node, int position, int variable_number);
    // The term lists of a linear equation or inequality (the "GIVEN_TERMS"
    // line is left open), its text and its constant.
    void get_equation(KLN3_e_node* node, std::string& text, double& constant);
    void get_inequality(KLN3_e_node* node, std::string& text, double& constant);
    // The text of a non-linear equation, f(v1,v4)=0.
    void get_nl_equation(KLN3_e_node* node, std::ostream& out);
    void write_resolve_bias(KLN3_basic_g_node* node);
    void write_resolve_bias(KLN3_g_node* node);
    void write_set_members(KLN3_set_g_node* set, bool flag, const KLN3_flag* mark);
    // Whether the node lies outside the partition being written.
    bool wrong_partition(const KLN3_d_node* node) const;
    bool wrong_partition(const KLN3_e_node* node) const;
    bool wrong_partition(const KLN3_r_node* node) const;

protected:
    std::ostream& stream() const { return *stream_; }

private:
    // One complete line (counted) or a piece of one, each flushed.
    void put_line(const std::string& text);
    void put(const std::string& text);
    // A blank and the value on the current list line, which is broken
    // first when the value would reach the list width.
    void put_list_value(const std::string& value);
    void write_pointer_entry(const char* key, const void* pointer);
    void write_check_line(const char* kind, const char* journal_kind, const char* text);
    bool set_full_dof(KLN3_set_g_node* set) const;
    void write_term_lists(KLN3_e_node* node, std::string& text, double& constant, const char* ending);
    void write_equation_record(KLN3_e_node* node, int position, int variable_number, bool inequality);
    void write_equation_labels(KLN3_e_node* node);
    void write_expression(KLN3_variable_g_node* variable, bool labels);
    void write_expression_entries(KLN3_variable_g_node* variable, int expression_tag);
    // The list forms of the spline records: a key line and its values
    // (numbers or names, wrapped before column 80) closed by an end line;
    // a key line and one line per vector.
    void write_number_list(const char* key, const std::vector<std::string>& values);
    void write_vector_list(const char* key, const std::vector<KLN3_vec_3d>& vectors);
    // The part of a spline curve's records after its opener (and, for a
    // sweep spline, its extra entries): the spline data, the condition
    // records and the open node record, whose opener and geometry reference
    // the caller writes through the two callbacks.
    void write_spline_body(KLN3_spline_g_node_data* data, KLN3_geometry* geometry);
    int write_spline_tail(KLN3_spline_g_node_data* data, int& position, const std::vector<int>& condition_tags,
                          int tag);
    std::vector<int> write_spline_conditions(KLN3_spline_g_node_data* data, int& position);
    void fill_graph_arrays();

    KLN3_kln3_globals* globals_;
    KLN3_i_entire_graph* graph_;
    KLN3_idimension_system* system_;
    std::ostream* stream_;
    bool selection_flag_ = true;
    int line_count_ = 0;
    std::int64_t list_column_ = 0;
    int next_tag_ = 1;
    int journal_command_number_;
    KLN3_node_list spare_nodes_;
    KLN3_basic_g_node** g_nodes_ = nullptr;
    KLN3_d_node** d_nodes_ = nullptr;
    KLN3_e_node** e_nodes_ = nullptr;
    KLN3_r_node** r_nodes_ = nullptr;
    int g_count_ = 0;
    int d_count_ = 0;
    int e_count_ = 0;
    int r_count_ = 0;
    int derivative_checking_ = 0;
    int transmit_level_ = 10;
    int partition_;
};

// Whether a geometry node is written as fixed: fixed by the node itself
// (status 7) or by its effective fixed type (8 or 1), never when it is fixed
// only by preference.
KLN3_API bool really_fixed(KLN3_g_node* node);

// The curvature |C' x C''| / |C'|^3 of a parametric curve, or of the
// generating curve of a sweep or spin surface, at t (one-sided at a
// discontinuity); 0 for any other geometry.
KLN3_API double segment_curvature(KLN3_geometry* geometry, double t, KLN3_discontinuity_side side);

// Keeps, in order, only the values of the stack that lie farther than ten
// double epsilons of the range (high - low) from every value kept before
// them.
KLN3_API void remove_near_duplicate_parameters(Orvane::kln3::zq_stl::v1::X1::stack<double, 128>& values,
                                               double low, double high);

// The mean position of the geometries of a rigid set's members; the origin
// for a set without members.
KLN3_API KLN3_vec_3d KLN3_centre_of_set(KLN3_set_g_node* set);

#endif
