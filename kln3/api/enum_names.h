#ifndef KLN3_API_ENUM_NAMES_H
#define KLN3_API_ENUM_NAMES_H

// The name of every value of the public enumerations: the enumerator's own
// identifier, as journals, transmit files and the host print it. A value
// without a name gives a null pointer, except for the generated-surface and
// constrained-spline enumerations, whose unnamed values give "?". The masks
// name single bits only (and KLN3_jou_opt names its 0). The texts are
// static; the functions keep no state and may be called from any thread.

#include "kln3/include/kln3_dimension_system.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

KLN3_API const char* KLN3_enum_to_string(KLN3_abort_code value);
KLN3_API const char* KLN3_enum_to_string(KLN3_abort_response value);
KLN3_API const char* KLN3_enum_to_string(KLN3_alignment value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bias value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bias_component value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_cp_freedom value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_mask value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_dependence value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_iduration value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_interp_magnitude value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_istatus value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_itype value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_knot_generation value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_parameterisation value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_periodicity value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_planarity value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_rationality value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_rigidity value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_solving_mode value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_bs_surface_mask value);
KLN3_API const char* KLN3_enum_to_string(KLN3_check_result value);
KLN3_API const char* KLN3_enum_to_string(KLN3_chirality_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_consbal_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_d_rigidity value);
KLN3_API const char* KLN3_enum_to_string(KLN3_data_checking_mode value);
KLN3_API const char* KLN3_enum_to_string(KLN3_dimension_to value);
KLN3_API const char* KLN3_enum_to_string(KLN3_directed_type value);
KLN3_API const char* KLN3_enum_to_string(KLN3_discontinuity_side value);
KLN3_API const char* KLN3_enum_to_string(KLN3_dof value);
KLN3_API const char* KLN3_enum_to_string(KLN3_dof_result_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_dof_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_drag_result value);
KLN3_API const char* KLN3_enum_to_string(KLN3_drag_transformation value);
KLN3_API const char* KLN3_enum_to_string(::equation_type value);
KLN3_API const char* KLN3_enum_to_string(KLN3_ellipse_parameter value);
KLN3_API const char* KLN3_enum_to_string(KLN3_equation_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_evaluate_mode value);
KLN3_API const char* KLN3_enum_to_string(KLN3_f_outcome value);
KLN3_API const char* KLN3_enum_to_string(KLN3_g_node_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_gs_mask value);
KLN3_API const char* KLN3_enum_to_string(KLN3_gs_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_half_space value);
KLN3_API const char* KLN3_enum_to_string(KLN3_help_points value);
KLN3_API const char* KLN3_enum_to_string(KLN3_jou_opt value);
KLN3_API const char* KLN3_enum_to_string(KLN3_measured_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_move_eval_change value);
KLN3_API const char* KLN3_enum_to_string(KLN3_move_eval_mode value);
KLN3_API const char* KLN3_enum_to_string(KLN3_node_type value);
KLN3_API const char* KLN3_enum_to_string(KLN3_option value);
KLN3_API const char* KLN3_enum_to_string(KLN3_outcome value);
KLN3_API const char* KLN3_enum_to_string(KLN3_overdefined_region_type value);
KLN3_API const char* KLN3_enum_to_string(KLN3_overdefined_regions_return value);
KLN3_API const char* KLN3_enum_to_string(KLN3_parametric_type value);
KLN3_API const char* KLN3_enum_to_string(KLN3_pcurve_type value);
KLN3_API const char* KLN3_enum_to_string(KLN3_piece_type value);
KLN3_API const char* KLN3_enum_to_string(KLN3_rigidity_info value);
KLN3_API const char* KLN3_enum_to_string(KLN3_satisfied_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_set_option_return value);
KLN3_API const char* KLN3_enum_to_string(KLN3_solve_type value);
KLN3_API const char* KLN3_enum_to_string(KLN3_surface_orientation value);
KLN3_API const char* KLN3_enum_to_string(KLN3_tan_alignment value);
KLN3_API const char* KLN3_enum_to_string(KLN3_task_outcome value);
KLN3_API const char* KLN3_enum_to_string(KLN3_undo_mode value);
KLN3_API const char* KLN3_enum_to_string(KLN3_variable_angle_return value);
KLN3_API const char* KLN3_enum_to_string(KLN_csc_bs_ext_type value);
KLN3_API const char* KLN3_enum_to_string(KLN_csc_bs_slack_freedom value);
KLN3_API const char* KLN3_enum_to_string(KLN_csc_bs_slack_type value);
KLN3_API const char* KLN3_enum_to_string(KLN_csc_bs_type value);

#endif
