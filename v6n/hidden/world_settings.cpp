// The world's tolerances and the options of its clearance, collision and
// stitching computations, with what each change does to held results.

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"

V6N_OUTCOME VZ_world::set_precision(double linear, double angular)
{
    mark_settings_changed(true, true, true);
    if (linear != 0.0)
        resolution_->global_resabs(linear);
    if (angular != 0.0) {
        resolution_->resnor(angular);
        resolution_->global_surface_normal_res(angular);
    }
    if (linear == 0.0 && angular == 0.0)
        return V6N_OUTCOME_OK;
    const int curves = settings_.curve_simplification;
    if ((curves == V6N_CURVE_SIMPLIFICATION_LINEARLY_SCALED || curves == V6N_CURVE_SIMPLIFICATION_ALL) &&
        edge_simplification_state_ != 0 && !edges_.empty())
        resimplify_curves_ = true;
    if (settings_.surface_simplification == V6N_SURFACE_SIMPLIFICATION_ON && face_simplification_state_ != 0 &&
        !faces_.empty())
        resimplify_surfaces_ = true;
    collision_reset_pending_ = true;
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::get_precision(double* linear, double* angular) const
{
    if (linear)
        *linear = resolution_->resabs();
    if (angular)
        *angular = resolution_->resnor();
    return V6N_OUTCOME_OK;
}

void VZ_world::set_sil_tol(double tolerance)
{
    if (std::fabs(tolerance - resolution_->surface_normal_res()) > 1e-16) {
        mark_settings_changed(true, true, false);
        resolution_->surface_normal_res(tolerance);
    }
}

void VZ_world::set_clap_option(int option)
{
    bool* flag = nullptr;
    bool value = false;
    switch (option) {
    case V6N_CLAP_OPTION_FACET_DIMENSIONALITY_OFF:
    case V6N_CLAP_OPTION_FACET_DIMENSIONALITY_ON:
        flag = &settings_.clap_facet_dimensionality;
        value = option == V6N_CLAP_OPTION_FACET_DIMENSIONALITY_ON;
        break;
    case V6N_CLAP_OPTION_CONTAINMENT_OFF:
    case V6N_CLAP_OPTION_CONTAINMENT_ON:
        flag = &settings_.clap_containment;
        value = option == V6N_CLAP_OPTION_CONTAINMENT_ON;
        break;
    case V6N_CLAP_OPTION_CONTACT_OFF:
    case V6N_CLAP_OPTION_CONTACT_ON:
        flag = &settings_.clap_contact;
        value = option == V6N_CLAP_OPTION_CONTACT_ON;
        break;
    case V6N_CLAP_OPTION_SOLUTION_ORDERING_CREATION:
        if (!order_by_creation_) {
            order_by_creation_ = true;
            order_by_creation_position_ = false;
            mark_settings_changed(false, false, true);
        }
        return;
    case V6N_CLAP_OPTION_SOLUTION_ORDERING_CREATION_POSITION:
        if (!order_by_creation_position_) {
            order_by_creation_position_ = true;
            order_by_creation_ = false;
            mark_settings_changed(false, false, true);
        }
        return;
    default:
        return;
    }
    if (*flag != value) {
        *flag = value;
        mark_settings_changed(false, false, true);
    }
}

void VZ_world::set_cop_option(int option)
{
    bool* flag = nullptr;
    bool value = false;
    switch (option) {
    case V6N_COP_OPTION_COMPUTE_EXACT_RATIO_OFF:
    case V6N_COP_OPTION_COMPUTE_EXACT_RATIO_ON:
        flag = &settings_.cop_exact_ratio;
        value = option == V6N_COP_OPTION_COMPUTE_EXACT_RATIO_ON;
        break;
    case V6N_COP_OPTION_PATH_MODE_FINITE_VECTOR:
    case V6N_COP_OPTION_PATH_MODE_SEMI_INFINITE:
        flag = &settings_.cop_finite_path;
        value = option == V6N_COP_OPTION_PATH_MODE_FINITE_VECTOR;
        break;
    default:
        return;
    }
    if (*flag != value) {
        *flag = value;
        mark_settings_changed(false, false, true);
    }
}

void VZ_world::set_facet_clap_min_overlap(double value)
{
    if (std::fabs(value - settings_.facet_clap_min_overlap) < 1e-16)
        return;
    mark_settings_changed(false, false, true);
    settings_.facet_clap_min_overlap = value;
}

void VZ_world::set_facet_tolerance(double value)
{
    if (std::fabs(value - settings_.facet_tolerance) < 1e-16)
        return;
    mark_settings_changed(true, true, true);
    settings_.facet_tolerance = value;
}

void VZ_world::set_sheet_edge_stitching(bool on, double tolerance)
{
    const bool tolerance_changed = std::fabs(tolerance - settings_.stitching_tolerance) >= 1e-16;
    if (on != settings_.sheet_edge_stitching || tolerance_changed)
        mark_settings_changed(true, true, false);
    settings_.sheet_edge_stitching = on;
    if (tolerance_changed)
        settings_.stitching_tolerance = tolerance;
}

void VZ_world::small_edge_removal(int mode)
{
    if (mode == V6N_SMALL_EDGE_REMOVAL_OFF) {
        small_edge_removal_ = 0;
    } else if (mode == V6N_SMALL_EDGE_REMOVAL_BOXED) {
        const bool was_off = small_edge_removal_ == 0;
        small_edge_removal_ = 1;
        if (was_off) {
            collision_reset_pending_ = true;
            collision_state_ = result_out_of_date;
        }
    }
}

void VZ_world::set_debug_vector_mode(int mode)
{
    debug_vector_off_ = mode == V6N_DEB_DEBUG_VECTOR_1_ON ? 0 : 1;
}

void VZ_world::set_debug_vector(double x, double y, double z)
{
    debug_vector_[0] = x;
    debug_vector_[1] = y;
    debug_vector_[2] = z;
}
