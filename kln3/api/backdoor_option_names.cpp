#include "kln3/api/backdoor_option_names.h"

#include "kln3/journal/journalling.h"

const char* KLN3_enum_to_string(KLN3_BD_OPTION value)
{
    switch (value) {
    case KLN3_BD_OPTION_allow_splitting: return "KLN3_BD_OPTION_allow_splitting";
    case KLN3_BD_OPTION_solving_for_rnv: return "KLN3_BD_OPTION_solving_for_rnv";
    case KLN3_BD_OPTION_allow_super_sets: return "KLN3_BD_OPTION_allow_super_sets";
    case KLN3_BD_OPTION_allow_effectively_fixed: return "KLN3_BD_OPTION_allow_effectively_fixed";
    case KLN3_BD_OPTION_allow_numerics: return "KLN3_BD_OPTION_allow_numerics";
    case KLN3_BD_OPTION_resolve_singular_subsystems: return "KLN3_BD_OPTION_resolve_singular_subsystems";
    case KLN3_BD_OPTION_order_d_nodes: return "KLN3_BD_OPTION_order_d_nodes";
    case KLN3_BD_OPTION_order_g_nodes: return "KLN3_BD_OPTION_order_g_nodes";
    case KLN3_BD_OPTION_order_h_nodes: return "KLN3_BD_OPTION_order_h_nodes";
    case KLN3_BD_OPTION_order_p_nodes: return "KLN3_BD_OPTION_order_p_nodes";
    case KLN3_BD_OPTION_order_si_nodes: return "KLN3_BD_OPTION_order_si_nodes";
    case KLN3_BD_OPTION_correct_sorting: return "KLN3_BD_OPTION_correct_sorting";
    case KLN3_BD_OPTION_allow_drag_nodes: return "KLN3_BD_OPTION_allow_drag_nodes";
    case KLN3_BD_OPTION_splines_29: return "KLN3_BD_OPTION_splines_29";
    case KLN3_BD_OPTION_infinite_cones: return "KLN3_BD_OPTION_infinite_cones";
    case KLN3_BD_OPTION_imply_planar_angle_perpendiculars: return "KLN3_BD_OPTION_imply_planar_angle_perpendiculars";
    case KLN3_BD_OPTION_within_analyse: return "KLN3_BD_OPTION_within_analyse";
    case KLN3_BD_OPTION_check_level_n_heap_order: return "KLN3_BD_OPTION_check_level_n_heap_order";
    case KLN3_BD_OPTION_correct_level_n_heap_order: return "KLN3_BD_OPTION_correct_level_n_heap_order";
    case KLN3_BD_OPTION_correct_implied_set_geometries: return "KLN3_BD_OPTION_correct_implied_set_geometries";
    case KLN3_BD_OPTION_correct_parameter_scaling: return "KLN3_BD_OPTION_correct_parameter_scaling";
    case KLN3_BD_OPTION_fix_spline_ends: return "KLN3_BD_OPTION_fix_spline_ends";
    case KLN3_BD_OPTION_use_rigid_length: return "KLN3_BD_OPTION_use_rigid_length";
    default: return nullptr;
    }
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_BD_OPTION value)
{
    if (const char* name = KLN3_enum_to_string(value))
        return r << name;
    return enum_error(r, static_cast<int>(value));
}
