#ifndef KLN3_API_JOURNAL_ENCODINGS_H
#define KLN3_API_JOURNAL_ENCODINGS_H

// How values that are more than a number are written into a journal
// record: enumeration values by name (an unnamed value as "ERROR->" and
// the number), arrays of them in brackets, masks as the names of their set
// bits joined by "|" in brackets, the host's callback table, file, version
// and spline records. Every item is one token of the record; a record
// without a journal file drops them all, so the writers may be called
// unconditionally. The token forms are part of the journal format.

#include "kln3/geometry/dimension_type.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_frustum.h"
#include "kln3/include/kln3_types.h"
#include "kln3/journal/journalling.h"

class KLN3_basic_g_node;

// Enumeration values by name.
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_abort_code value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_abort_response value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_alignment value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bias value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bias_component value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_cp_freedom value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_dependence value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_iduration value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_interp_magnitude value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_istatus value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_itype value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_knot_generation value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_parameterisation value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_periodicity value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_planarity value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_rationality value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_rigidity value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_solving_mode value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_status value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_check_result value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_chirality_status value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_consbal_status value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_d_node_status value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_d_rigidity value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_d_type value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_dimension_to value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_directed_type value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_discontinuity_side value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_dof value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_dof_result_status value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_dof_status value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_drag_mode value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_drag_option value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_drag_result value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_drag_transformation value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, ::equation_type value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_ellipse_parameter value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_equation_status value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_evaluate_mode value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_f_outcome value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_g_node_status value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_g_type value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_half_space value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_help_points value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_m_and_e_outcome value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_measured_status value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_move_eval_mode value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_node_type value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_outcome value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_overdefined_region_type value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_overdefined_regions_return value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_parametric_type value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_pcurve_type value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_rigidity_info value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_satisfied_status value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_set_option_return value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_solve_type value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_surface_orientation value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_tan_alignment value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_task_outcome value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_torus_type value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_undo_mode value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_variable_angle_return value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, dimension_type value);

// Arrays of enumeration values: "NULL" for a null array, else "[", the
// names, "]".
struct jarray_bias {
    const KLN3_bias* data;
    int count;
};
struct jarray_bias_component {
    const KLN3_bias_component* data;
    int count;
};
struct jarray_cp_freedom {
    const KLN3_bs_cp_freedom* data;
    int count;
};
struct jarray_d_node_status {
    const KLN3_d_node_status* data;
    int count;
};
struct jarray_drag_option {
    const KLN3_drag_option* data;
    int count;
};
struct jarray_drag_transformation {
    const KLN3_drag_transformation* data;
    int count;
};
struct jarray_g_type {
    const KLN3_g_type* data;
    int count;
};
struct jarray_iduration {
    const KLN3_bs_iduration* data;
    int count;
};
struct jarray_istatus {
    const KLN3_bs_istatus* data;
    int count;
};
struct jarray_itype {
    const KLN3_bs_itype* data;
    int count;
};
struct jarray_m_and_e_outcome {
    const KLN3_m_and_e_outcome* data;
    int count;
};
struct jarray_move_eval_change {
    const KLN3_move_eval_change* data;
    int count;
};
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_bias& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_bias_component& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_cp_freedom& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_d_node_status& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_drag_option& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_drag_transformation& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_g_type& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_iduration& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_istatus& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_itype& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_m_and_e_outcome& value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_move_eval_change& value);

// Pieces of over-defined regions: "NULL", or "[", then per piece "(", its
// node, each geometry with its component's name, its kind, its handle,
// ")", then "]".
struct jarray_piece_data {
    const KLN3_piece_data* data;
    int count;
};
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_piece_data& value);

// Transforms (4 by 4 each): "NULL", or "[", each transform, "]".
struct jarray_jtransform_ptr {
    double (*const* data)[4];
    int count;
};
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_jtransform_ptr& value);

// Masks: "[", the names of the set bits joined by "|", "]".
KLN3_API void jnl_mask(KLN3_journalling& r, unsigned int mask);
KLN3_API KLN3_journalling& spline_mask(KLN3_journalling& r, unsigned int mask);
KLN3_API KLN3_journalling& write_bs_surface_mask(KLN3_journalling& r, unsigned int mask);
KLN3_API KLN3_journalling& write_gs_mask(KLN3_journalling& r, unsigned int mask);
// "[" and "]" around the set status bits; a null status writes "[" "]".
KLN3_API KLN3_journalling& write_gs_status(KLN3_journalling& r, const unsigned int* status);
// 0 by the name of 0, else each set bit (all 32 taken as unsigned).
KLN3_API KLN3_journalling& write_data_checking(KLN3_journalling& r, int mode);
// The name of bit 0's state, then each further set bit.
KLN3_API KLN3_journalling& write_jou_opts(KLN3_journalling& r, unsigned int options);

// Records by contents: "NULL", or "&" joined to "{", the fields, "}". The
// callback table lists every entry as "{", its quoted name, its pointer,
// "}".
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_frustum_functions* functions);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_file* file);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_version_info* info);
// "{", major, minor, patch, "}".
KLN3_API KLN3_journalling& write_version_info(KLN3_journalling& r, const KLN3_version_info* info);

// The spline records: "&(", the item mask, then either the pointers of the
// array items present (contents false: a record about to be filled) or
// the items' values (contents true), the invalid-items mask first when
// invalid is set; ")". Arrays are sized from the record, else from the
// spline of the given node (null when adding), else written empty.
KLN3_API KLN3_journalling& write_bs_data(KLN3_journalling& r, const KLN3_bs_data* data, bool contents, bool invalid,
                                         KLN3_basic_g_node* node);
KLN3_API KLN3_journalling& write_bs_surface_data(KLN3_journalling& r, const KLN3_bs_surface_data* data, bool contents,
                                                 KLN3_basic_g_node* node);
// A null record is the single token "&(NULL)".
KLN3_API KLN3_journalling& write_generated_surface_data(KLN3_journalling& r, const KLN3_generated_surface_data* data,
                                                        bool contents, bool invalid, KLN3_basic_g_node* node);

// Output enumerations by contents: "NULL", or "&" joined to the name.
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_dof_result_status* value);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_dof_status* value);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_drag_result* value);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_drag_transformation* value);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_g_type* value);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_overdefined_region_type* value);

#endif
