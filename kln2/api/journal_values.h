#ifndef KLN2_API_JOURNAL_VALUES_H
#define KLN2_API_JOURNAL_VALUES_H

// Writers of the 2D solver's own value types into a journal entry: arrays
// of node handles, dragging transformations and transforms; enumerations by
// name; bit masks; the version records; the host callback records; the
// vectors and matrices of the host's linear-algebra routines; the spline and
// conic records. No writer fails: a value without a name is written as
// "ERROR->" and its number, a null array with a non-zero count as
// "ERROR-> NULL", a null record as "NULL". Without a journal file every
// writer does nothing.

#include "common/matrix/matrix.h"
#include "kln2/util/journal.h"
#include "kln2_frustum.h"
#include "kln2_types.h"

// Node handles or application pointers, given as data pointer and count.
struct jarray_node_ptr {
    jarray_node_ptr(const void* const* p, int n) : data(p), count(n) {}
    const void* const* data;
    int count;
};

struct jarray_dragging_transformation {
    jarray_dragging_transformation(const KLN_dragging_transformation* p, int n) : data(p), count(n) {}
    const KLN_dragging_transformation* data;
    int count;
};

// Pointers to 3x3 transforms, each nine doubles row after row.
struct jarray_transform_ptr {
    jarray_transform_ptr(const double* const* p, int n) : data(p), count(n) {}
    const double* const* data;
    int count;
};

QTW_journal& operator<<(QTW_journal& j, const jarray_node_ptr& a);
QTW_journal& operator<<(QTW_journal& j, const jarray_dragging_transformation& a);
QTW_journal& operator<<(QTW_journal& j, const jarray_transform_ptr& a);

// Enumerations by name.
QTW_journal& operator<<(QTW_journal& j, d_node_status value);
QTW_journal& operator<<(QTW_journal& j, g_node_status value);
QTW_journal& operator<<(QTW_journal& j, KLN2_abort_test_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_alignment value);
QTW_journal& operator<<(QTW_journal& j, KLN_allow_circle_inversion value);
QTW_journal& operator<<(QTW_journal& j, KLN_allow_zero_radius value);
QTW_journal& operator<<(QTW_journal& j, KLN_autocon_check_movement value);
QTW_journal& operator<<(QTW_journal& j, KLN_autocon_result value);
QTW_journal& operator<<(QTW_journal& j, KLN_autocon_version value);
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_block_singular value);
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_d_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_g_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_mask_option value);
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_status value);
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_version value);
QTW_journal& operator<<(QTW_journal& j, KLN_bs_status value);
QTW_journal& operator<<(QTW_journal& j, KLN_changed_longevity value);
QTW_journal& operator<<(QTW_journal& j, KLN_check_result value);
QTW_journal& operator<<(QTW_journal& j, KLN_chirality_status value);
QTW_journal& operator<<(QTW_journal& j, KLN_conic_status value);
QTW_journal& operator<<(QTW_journal& j, KLN_constraint_balance_result value);
QTW_journal& operator<<(QTW_journal& j, KLN_constraint_end value);
QTW_journal& operator<<(QTW_journal& j, KLN_d_rigidity value);
QTW_journal& operator<<(QTW_journal& j, KLN_d_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_debug_message_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_directed_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_discontinuity_side value);
QTW_journal& operator<<(QTW_journal& j, KLN_dof_info_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_dof_result_status value);
QTW_journal& operator<<(QTW_journal& j, KLN_dos_status value);
QTW_journal& operator<<(QTW_journal& j, KLN_dragging_option value);
QTW_journal& operator<<(QTW_journal& j, KLN_dragging_result value);
QTW_journal& operator<<(QTW_journal& j, KLN_dragging_transformation value);
QTW_journal& operator<<(QTW_journal& j, KLN_e_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_ed_alignment value);
QTW_journal& operator<<(QTW_journal& j, KLN_ed_parameter value);
QTW_journal& operator<<(QTW_journal& j, KLN_ellipse_parameter value);
QTW_journal& operator<<(QTW_journal& j, KLN_equation_status value);
QTW_journal& operator<<(QTW_journal& j, KLN_evaluated_outcome value);
QTW_journal& operator<<(QTW_journal& j, KLN_evaluation_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_f_outcome value);
QTW_journal& operator<<(QTW_journal& j, KLN_g_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_half_space value);
QTW_journal& operator<<(QTW_journal& j, KLN_m_and_e_outcome value);
QTW_journal& operator<<(QTW_journal& j, KLN_measured_status value);
QTW_journal& operator<<(QTW_journal& j, KLN_node_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_offset_side value);
QTW_journal& operator<<(QTW_journal& j, KLN_option value);
QTW_journal& operator<<(QTW_journal& j, KLN_para_ext value);
QTW_journal& operator<<(QTW_journal& j, KLN_para_ext_end value);
QTW_journal& operator<<(QTW_journal& j, KLN_para_ext_end_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_para_ext_start_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_para_ext_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_pn_side value);
QTW_journal& operator<<(QTW_journal& j, KLN_relative_transform_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_satisfied_status value);
QTW_journal& operator<<(QTW_journal& j, KLN_scaling_centre_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_scaling_direction_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_set_option_return value);
QTW_journal& operator<<(QTW_journal& j, KLN_solving_mode value);
QTW_journal& operator<<(QTW_journal& j, KLN_tan_alignment value);
QTW_journal& operator<<(QTW_journal& j, KLN_task_outcome value);
QTW_journal& operator<<(QTW_journal& j, KLN_transform_bias value);
QTW_journal& operator<<(QTW_journal& j, KLN_undo_mode value);
QTW_journal& operator<<(QTW_journal& j, KLN_variable_angle_type value);
QTW_journal& operator<<(QTW_journal& j, KLN_vdist_sign value);
QTW_journal& operator<<(QTW_journal& j, KLN_zd_type value);
// "&" glued to the name of the value pointed at: "&KLN_BS_STATUS_OK",
// "&ERROR-> 9", or "NULL".
QTW_journal& contents(QTW_journal& j, const KLN_bs_status* p);
QTW_journal& contents(QTW_journal& j, const KLN_conic_status* p);
QTW_journal& contents(QTW_journal& j, const KLN_dragging_result* p);
QTW_journal& contents(QTW_journal& j, const KLN_half_space* p);
QTW_journal& contents(QTW_journal& j, const KLN_para_ext_end_type* p);
QTW_journal& contents(QTW_journal& j, const KLN_para_ext_start_type* p);
QTW_journal& contents(QTW_journal& j, const KLN_para_ext_type* p);

// Flag sets: "[", the names of the set bits from the lowest, "|" between
// them, "]"; "[ ]" for no bit. Bits above the type's width are not written.
QTW_journal& spline_mask(QTW_journal& j, unsigned int mask);
QTW_journal& conic_mask(QTW_journal& j, unsigned int mask);
QTW_journal& extension_update_mask(QTW_journal& j, unsigned int mask);
QTW_journal& underdefined_mask(QTW_journal& j, unsigned int mask);
// Starts with "KLN_JOU_OPT_OFF" when KLN_JOU_OPT_ON is clear.
QTW_journal& jnl_mask(QTW_journal& j, unsigned int mask);

// Version records: "{ 1 2 3 }" by value, "&{ 1 2 3 }" by pointer.
QTW_journal& operator<<(QTW_journal& j, const KLN_version_info& v);
QTW_journal& contents(QTW_journal& j, const KLN_version_info* v);
// "&{", the three numbers, the four texts quoted, "}".
QTW_journal& contents(QTW_journal& j, const KLN_maths_version_info* v);

// The callback record: "{", then per callback in the journal order a group
// "{", the quoted member name, the function as a pointer, "}", then "}".
QTW_journal& operator<<(QTW_journal& j, const KLN_frustum_functions& table);
QTW_journal& contents(QTW_journal& j, const KLN_frustum_functions* table);
// The maths record, its groups in the order dgesv, dgesdd, dgels,
// maths_get_version.
QTW_journal& contents(QTW_journal& j, const KLN_maths_frustum_functions* table);

// The count, then "[", the elements, "]".
QTW_journal& operator<<(QTW_journal& j, const Orvane::kln2::matrix::v1::dvector& v);
// Rows, columns, then "[", the elements column by column, "]".
QTW_journal& operator<<(QTW_journal& j, const Orvane::kln2::matrix::v1::matrix& m);

// What the spline's node tells of its curve, for sizing the arrays of a
// spline record that do not give their own counts. The caller asks the node
// (after flushing the journal) when the node has a spline curve.
struct KLN2_spline_node_counts {
    int order = 0;           // degree plus one
    bool periodic = false;
    int control_points = 0;  // the number the record describes for this curve
    int conditions = 0;      // interpolation conditions in use
};

// The spline record: "&(", the given mask, then without `with_contents` the
// pointers of the given arrays, with it (and the fault mask when asked) the
// given members in bit order; then ")". `tolerance` groups interpolation
// parameters when the control-point count must be derived from them.
QTW_journal& spline_data(QTW_journal& j, const KLN_bs_data* record, bool with_contents, bool with_bad_mask,
                         const KLN2_spline_node_counts* node, double tolerance);
// The conic record in the same form.
QTW_journal& conic_data(QTW_journal& j, const KLN_conic_data* record, bool with_contents, bool with_bad_mask);

// The number of control points that interpolation conditions at the given
// parameters call for: conditions whose parameters lie within
// (|first| + 1) x tolerance of a group's first parameter form one group,
// which needs ceil(s / 2) points for the sum s of its conditions' orders;
// a periodic spline needs `degree` more.
int KLN2_derived_control_points(int conditions, const double* parameters, const int* types, bool periodic,
                                int degree, double tolerance);

#endif
