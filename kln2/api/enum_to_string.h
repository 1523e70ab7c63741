#ifndef KLN2_API_ENUM_TO_STRING_H
#define KLN2_API_ENUM_TO_STRING_H

// The names of the enumerators that cross the boundary of the 2D solver, as
// the journal, the debug transmit file and the diagnostics write them. Each
// function answers the static name of a value, or null when the value has no
// name in its type: a negative value, one past the table, a gap, and for a
// bit mask anything but a single named bit (KLN_journal_option also names 0).
// The one exception is KLN_bs_data_mask, which answers "(unknown)" instead of
// null. No state; callable from any thread.

#include "kln2_export.h"
#include "kln2_types.h"

KLN2_API const char* KLN2_enum_to_string(KLN_autocon_result value);
KLN2_API const char* KLN2_enum_to_string(KLN_autodim_status value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_status value);
KLN2_API const char* KLN2_enum_to_string(KLN_check_result value);
KLN2_API const char* KLN2_enum_to_string(KLN_chirality_status value);
KLN2_API const char* KLN2_enum_to_string(KLN_conic_status value);
KLN2_API const char* KLN2_enum_to_string(KLN_constraint_balance_result value);
KLN2_API const char* KLN2_enum_to_string(KLN_dof_result_status value);
KLN2_API const char* KLN2_enum_to_string(KLN_dos_status value);
KLN2_API const char* KLN2_enum_to_string(KLN_dragging_result value);
KLN2_API const char* KLN2_enum_to_string(KLN_evaluated_outcome value);
KLN2_API const char* KLN2_enum_to_string(KLN_evaluation_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_m_and_e_outcome value);
KLN2_API const char* KLN2_enum_to_string(KLN_measured_status value);
KLN2_API const char* KLN2_enum_to_string(KLN_satisfied_status value);
KLN2_API const char* KLN2_enum_to_string(KLN_set_option_return value);
KLN2_API const char* KLN2_enum_to_string(KLN_task_outcome value);
KLN2_API const char* KLN2_enum_to_string(KLN2_abort_test_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_autodim_d_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_autodim_g_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_autodim_mask_option value);
KLN2_API const char* KLN2_enum_to_string(KLN_changed_longevity value);
KLN2_API const char* KLN2_enum_to_string(KLN_constraint_end value);
KLN2_API const char* KLN2_enum_to_string(KLN_discontinuity_side value);
KLN2_API const char* KLN2_enum_to_string(KLN_dof_info_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_dragging_option value);
KLN2_API const char* KLN2_enum_to_string(KLN_dragging_transformation value);
KLN2_API const char* KLN2_enum_to_string(KLN_node_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_offset_side value);
KLN2_API const char* KLN2_enum_to_string(KLN_solving_mode value);
KLN2_API const char* KLN2_enum_to_string(KLN_undo_mode value);
KLN2_API const char* KLN2_enum_to_string(KLN_journal_option value);
KLN2_API const char* KLN2_enum_to_string(KLN_g_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_d_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_e_type value);
KLN2_API const char* KLN2_enum_to_string(d_node_status value);
// The short form names 1 "G_FIXD" and 2 "G_FRZN"; the journal writes the long form.
KLN2_API const char* KLN2_enum_to_string(g_node_status value, bool short_form);
KLN2_API const char* KLN2_enum_to_string(KLN_underdefined_bits value);
KLN2_API const char* KLN2_enum_to_string(KLN_autocon_check_movement value);
KLN2_API const char* KLN2_enum_to_string(KLN_autocon_version value);
KLN2_API const char* KLN2_enum_to_string(KLN_autodim_block_singular value);
KLN2_API const char* KLN2_enum_to_string(KLN_autodim_version value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_data_mask value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_cp_freedom value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_dependence value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_iduration value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_istatus value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_itype value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_parameterisation value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_periodicity value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_rationality value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_rigidity value);
KLN2_API const char* KLN2_enum_to_string(KLN_bs_solving_mode value);
KLN2_API const char* KLN2_enum_to_string(KLN_conic_data_mask value);
KLN2_API const char* KLN2_enum_to_string(KLN_conic_rigidity value);
KLN2_API const char* KLN2_enum_to_string(KLN_conic_shape value);
KLN2_API const char* KLN2_enum_to_string(KLN_conic_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_para_ext value);
KLN2_API const char* KLN2_enum_to_string(KLN_para_ext_end value);
KLN2_API const char* KLN2_enum_to_string(KLN_para_ext_end_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_para_ext_start_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_para_ext_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_para_ext_update_status value);
KLN2_API const char* KLN2_enum_to_string(KLN_pn_side value);
KLN2_API const char* KLN2_enum_to_string(KLN_alignment value);
KLN2_API const char* KLN2_enum_to_string(KLN_allow_circle_inversion value);
KLN2_API const char* KLN2_enum_to_string(KLN_allow_zero_radius value);
KLN2_API const char* KLN2_enum_to_string(KLN_d_rigidity value);
KLN2_API const char* KLN2_enum_to_string(KLN_debug_message_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_directed_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_ed_alignment value);
KLN2_API const char* KLN2_enum_to_string(KLN_ed_parameter value);
KLN2_API const char* KLN2_enum_to_string(KLN_ellipse_parameter value);
KLN2_API const char* KLN2_enum_to_string(KLN_equation_status value);
KLN2_API const char* KLN2_enum_to_string(KLN_f_outcome value);
KLN2_API const char* KLN2_enum_to_string(KLN_half_space value);
KLN2_API const char* KLN2_enum_to_string(KLN_relative_transform_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_scaling_centre_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_scaling_direction_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_tan_alignment value);
KLN2_API const char* KLN2_enum_to_string(KLN_transform_bias value);
KLN2_API const char* KLN2_enum_to_string(KLN_variable_angle_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_vdist_sign value);
KLN2_API const char* KLN2_enum_to_string(KLN_zd_type value);
KLN2_API const char* KLN2_enum_to_string(KLN_option value);
// Number of named bits of the bit-mask types, from bit value 1 upwards.
inline constexpr int KLN2_BS_DATA_MASK_BITS = 25;
inline constexpr int KLN2_CONIC_DATA_MASK_BITS = 11;
inline constexpr int KLN2_PARA_EXT_UPDATE_BITS = 7;
inline constexpr int KLN2_UNDERDEFINED_BITS = 20;
inline constexpr int KLN2_JOURNAL_OPTION_BITS = 7;

#endif
