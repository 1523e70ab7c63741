#ifndef KLN2_PROFILE_TXB_ITF_H
#define KLN2_PROFILE_TXB_ITF_H

// The interface through which the 2D solver calls an attached profile
// library: whole evaluations handed over, the geometry and dimension data of
// the nodes that the profile library owns, erased-node reports, and the
// sharing of the journal and of the debug transmit file. kln2lib declares
// it; the profile library implements it and registers its object through
// the solver's profile interface. The slot order binds the two libraries:
// new operations are only ever appended.
//
// Results named "code" are 0 for success. The object has no virtual
// destructor: kln2lib never deletes it.

#include "kln2_frustum.h"
#include "kln2_types.h"

#include <cstdint>
#include <cstdio>

class KLN2_d_node;
class KLN2_g_node;
using g_node = KLN2_g_node;
class QTW_deb_xmit_file;

// The record counters of a debug transmit that the two libraries hand each
// other so that record numbering runs on across both: the writer's record
// count and its three running tag numbers.
struct KLN2_xmit_counters {
    std::int64_t reserved;
    std::int32_t records;
    std::int32_t tags[3];
};

class KLN2_txb_itf {
public:
    // 0
    virtual int interface_version() = 0;
    // 1: the profile library's version text, at most `capacity` characters.
    virtual int txb_version_string(char* buffer, int capacity) = 0;
    // 2: the 2D system is being destroyed.
    virtual int unregister_dimsys() = 0;
    virtual int n_loops() = 0;
    // 4: whether the profile library takes the evaluations.
    virtual bool txb_evaluate_enabled() = 0;
    // 5: purpose 0 automatic constraining, 1 constraint balance.
    virtual bool add_internal_txb_constraints(int purpose) = 0;
    // 6 to 13: the evaluations handed over, with the arguments of the
    // dimension_system operations.
    virtual KLN_evaluation_type evaluate(int count, g_node** nodes, int solving_mode) = 0;
    virtual int old_re_evaluate(int count, g_node** nodes, int flag, int solving_mode) = 0;
    virtual KLN_evaluation_type re_evaluate(int count, g_node** nodes, int flag, int solving_mode) = 0;
    virtual int old_transform_and_evaluate(int count, g_node** nodes, double (**transforms)[3], double* values,
                                           KLN_dragging_transformation* transformations,
                                           KLN_dragging_option option, KLN_dragging_result* result,
                                           int solving_mode) = 0;
    virtual int old_transform_and_evaluate(int count, g_node** nodes, double (**transforms)[3], double* values,
                                           KLN_dragging_option option, KLN_dragging_result* result,
                                           int solving_mode) = 0;
    virtual int old_transform_and_evaluate(int count, g_node** nodes, double (*const transform)[3],
                                           double* values, KLN_dragging_option option,
                                           KLN_dragging_result* result, int solving_mode) = 0;
    virtual KLN_evaluation_type dynamic_evaluate(int count, g_node** nodes, double (**transforms)[3],
                                                 double* values, KLN_dragging_transformation* transformations,
                                                 KLN_dragging_result* result, KLN_dragging_option option,
                                                 int solving_mode) = 0;
    virtual KLN_m_and_e_outcome move_and_evaluate(int count, g_node** nodes, double (**transforms)[3],
                                                  double* values, double* second_values, int solving_mode) = 0;
    // 14 to 23: passes of a profile-driven evaluation.
    virtual bool position_fixed_offset_geometries_in_kln() = 0;
    virtual bool restore_fixed_offset_geometries_in_kln() = 0;
    virtual bool set_txb_redundant_nodes_in_kln() = 0;
    virtual bool set_zero_offset_bond_chiralities_in_kln() = 0;
    virtual int get_current_evaluation_type() = 0;
    virtual int get_current_evaluation_iteration() = 0;
    virtual bool set_edge_sense(void* edge, unsigned int sense) = 0;
    virtual void undo_evaluation(int undo_mode) = 0;
    virtual void undo_loop_parametrics_ancillary_data(int flag) = 0;
    virtual void restore_loop_parametrics_ancillary_data() = 0;
    // 24 to 29: notifications about profile-owned nodes.
    virtual void erased_node(int kind, void* node, void* app) = 0;
    virtual void set_radius(double radius, void* g) = 0;
    virtual void set_major_radius(double radius, void* g) = 0;
    virtual void set_minor_radius(double radius, void* g) = 0;
    virtual void scale_transform(double scale, void* g) = 0;
    virtual void transform(KLN_const_matrix3 matrix, void* g) = 0;
    // 30 to 44: parametric curves owned by the profile library.
    virtual bool parametric_limits(double* maximum, double* minimum, void* g) = 0;
    virtual bool loop_gnode_exterior_parametric_limits(double* low, double* high, void* g) = 0;
    virtual double parametric_period(void* g) = 0;
    virtual void parametric_evaluator(double* point, double* first, double* second, void* g, double t) = 0;
    virtual void parametric_direction(double* direction, void* g) = 0;
    virtual void parametric_regenerate(void* g, bool flag) = 0;
    virtual int parametric_n_discons(void* g) = 0;
    virtual int parametric_discon_data(void** data, double* point, double* first, double* second, void* g,
                                       int index, int side) = 0;
    virtual bool circular_loop_parametric(void* g) = 0;
    virtual bool loop_parametric_edge_reversed_from_initial(void* g, double t) = 0;
    virtual bool underlies_loop_gnode(void* loop_g, void* curve_g, double t) = 0;
    virtual bool parametric_extension_managed_by_txb(void* g, bool end) = 0;
    virtual bool parametric_extension_data(int* type, int* start_type, int* end_type, void* g, bool end) = 0;
    virtual void parametric_extension_parameters(double* low, double* high, void* g, bool end) = 0;
    virtual void parametric_extension_evaluator(double* point, double* first, double* second, void* g, double t,
                                                bool end) = 0;
    // 45 to 48: status reports.
    virtual void new_underdefined_status(int old_bits, int new_bits, void* g, bool flag) = 0;
    virtual void g_status(int old_status, int new_status, void* g) = 0;
    virtual void v_status(int old_status, int new_status, void* app, void* context, int flag) = 0;
    virtual void d_status(int previous, int current, void* d, int flag, void* context) = 0;
    // 49 to 62: geometry of profile-owned nodes.
    virtual int g_identify(void* g) = 0;
    virtual void point_point(double* position, void* g) = 0;
    virtual void line_point(double* position, void* g) = 0;
    virtual void line_direction(double* direction, void* g) = 0;
    virtual void circle_centre(double* centre, void* g) = 0;
    virtual double circle_radius(void* g) = 0;
    virtual bool is_in_offset_edge(void* g) = 0;
    virtual int scale_direction(double* direction, void* g) = 0;
    virtual int request_zero_radius_circle_state(void* g) = 0;
    virtual int request_resolve_zero_diamond_state(void* g1, void* g2, void* g3, void* g4, int proposed) = 0;
    virtual int request_g_transform_bias(void* g) = 0;
    virtual int request_invert_circle_state(void* g) = 0;
    virtual void circle_inverted(void* g) = 0;
    virtual void circle_just_inverted(void* g) = 0;
    // 63 to 78: dimensions owned by the profile library.
    virtual int dimension_type(void* d) = 0;
    virtual int dimension_value(void* d, double* value) = 0;
    virtual int is_rigid(void* d, bool* rigid, KLN2_g_node** node) = 0;
    virtual bool dimension_point(double* point, void* d, void* g) = 0;
    virtual void dimension_point_update(double* point, void* d, void* g) = 0;
    virtual bool equal_distance_dimension_point(double* point, void* d, void* g1, void* g2) = 0;
    virtual void equal_distance_dimension_point_update(double* point, void* d, void* g1, void* g2) = 0;
    virtual double dimension_parameter(void* d, void* g, bool flag) = 0;
    virtual void dimension_parameters(void* d, double* parameters) = 0;
    virtual void dimension_parameter_update(double parameter, void* d, void* g, bool flag) = 0;
    virtual void dimension_parameters_update(void* d, const double* parameters) = 0;
    virtual int equal_distance_dimension_parameter(void* d, void* g1, void* g2, bool flag, double* parameter) = 0;
    virtual void equal_distance_dimension_parameter_update(double parameter, void* d, void* g1, void* g2,
                                                           bool flag) = 0;
    virtual int ellipse_dimension_parameter(void* d, void* g, double* parameter) = 0;
    virtual int tangent_alignment(void* d) = 0;
    virtual int dimension_alignment(void* d) = 0;
    // 79 to 90: parameters, offsets, loops and application pointers.
    virtual double internal_to_external_parameter_conversion(void* g, double t) = 0;
    virtual double external_to_internal_parameter_conversion(void* g, double t) = 0;
    virtual int offset_orientation(void* offset_g, void* base_g) = 0;
    virtual double offset_distance(void* offset_g, void* base_g) = 0;
    virtual void update_offset_data(void* offset_g, void* base_g, int side, double distance, int flag) = 0;
    virtual bool is_txb_offset_of(void* offset_g, void* base_g) = 0;
    virtual double loop_constraint_value(void* loop_d) = 0;
    virtual double loop_constraint_edge_value(void* loop_d, void* edge) = 0;
    virtual void* get_application_pointer_d(void* d) = 0;
    virtual void* get_application_pointer_g(void* g) = 0;
    virtual void set_application_pointer_d(void* d, void* host, KLN2_d_node* node) = 0;
    virtual void set_application_pointer_g(void* g, void* host) = 0;
    // 91 to 97: the shared journal.
    virtual void open_journal_file(std::FILE* stream, bool flush) = 0;
    virtual void open_journal_file(const char* name, bool flush) = 0;
    virtual void post_open_journal_file() = 0;
    virtual void close_journal_file() = 0;
    virtual bool on_kln_journal_by_ptr() = 0;
    virtual bool on_kln_journal_by_name() = 0;
    virtual void set_journal_options(unsigned int options, int sample_count) = 0;
    // 98 to 102: the shared debug transmit file.
    virtual int start_debug_xmit(QTW_deb_xmit_file* output) = 0;
    virtual int end_debug_xmit() = 0;
    virtual int debug_xmit(int kinds, const KLN2_xmit_counters* in, KLN2_xmit_counters* out) = 0;
    virtual bool xmit_map_loop_parameter(void* g, double t, int* index, void* data, bool* flag, void** out) = 0;
    virtual int debug_xmit_loop_para_as_compound(void* g, const KLN2_xmit_counters* in, KLN2_xmit_counters* out,
                                                 bool flag) = 0;

protected:
    KLN2_txb_itf() = default;
    ~KLN2_txb_itf() = default;
    KLN2_txb_itf(const KLN2_txb_itf&) = default;
    KLN2_txb_itf& operator=(const KLN2_txb_itf&) = default;
};

#endif
