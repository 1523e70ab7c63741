#include "kln2/geometry/exchanges.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/geometry/geometry.h"
#include "kln2/profile/txb_itf.h"

#include <cmath>

namespace {

KLN2_txb_itf* profile_of(const KLN2_manager_globals* context) {
    return context != nullptr ? context->profile_library() : nullptr;
}

// Statuses 6, 7 and 8 are reported as 5 to partners of the oldest behaviour.
int as_old_status(int status) { return (status == 6 || status == 7 || status == 8) ? 5 : status; }

} // namespace

void KLN2_exchange_d_status(int old_flags, int new_flags, const KLN2_geometry* g, KLN2_manager_globals* context,
                            bool to_profile) {
    if (to_profile) {
        if (KLN2_txb_itf* itf = profile_of(context))
            itf->new_underdefined_status(old_flags, new_flags, g->profile_handle(), false);
        return;
    }
    KLN2_fru_new_underdefined_status(old_flags, new_flags, g->application_pointer(), context);
}

void KLN2_exchange_g_status(int old_status, int new_status, const KLN2_geometry* g, bool to_profile) {
    KLN2_manager_globals* context = g->manager_globals;
    if (context->options().status_behaviour_index() == 0) {
        old_status = as_old_status(old_status);
        new_status = as_old_status(new_status);
    }
    if (to_profile) {
        if (KLN2_txb_itf* itf = profile_of(context))
            itf->g_status(old_status, new_status, g->profile_handle());
        return;
    }
    KLN2_fru_g_status(static_cast<g_node_status>(old_status), static_cast<g_node_status>(new_status),
                      g->application_pointer(), context);
}

int KLN2_exchange_identify(void* pointer, KLN2_manager_globals* context, bool to_profile) {
    if (to_profile) {
        KLN2_txb_itf* itf = profile_of(context);
        return itf != nullptr ? itf->g_identify(pointer) : 19;
    }
    return KLN2_fru_g_identify(pointer, context);
}

void KLN2_exchange_radius(const KLN2_geometry* g, KLN2_manager_globals* context, bool to_profile) {
    const double r = g->circle_radius(true);
    if (to_profile) {
        if (KLN2_txb_itf* itf = profile_of(context))
            itf->set_radius(r, g->profile_handle());
        return;
    }
    KLN2_fru_set_radius(r, g->application_pointer(), context);
}

void KLN2_exchange_major_radius(const KLN2_geometry* g, KLN2_manager_globals* context, bool to_profile) {
    const double r = g->ellipse_major_radius(true);
    if (to_profile) {
        if (KLN2_txb_itf* itf = profile_of(context))
            itf->set_major_radius(r, g->profile_handle());
        return;
    }
    KLN2_fru_set_major_radius(r, g->application_pointer(), context);
}

void KLN2_exchange_minor_radius(const KLN2_geometry* g, KLN2_manager_globals* context, bool to_profile) {
    const double r = g->ellipse_minor_radius(true);
    if (to_profile) {
        if (KLN2_txb_itf* itf = profile_of(context))
            itf->set_minor_radius(r, g->profile_handle());
        return;
    }
    KLN2_fru_set_minor_radius(r, g->application_pointer(), context);
}

void KLN2_exchange_p_status(int old_status, int new_status, void* pointer, int keep_codes,
                            KLN2_manager_globals* context) {
    if (keep_codes == 0) {
        old_status = as_old_status(old_status);
        new_status = as_old_status(new_status);
    }
    KLN2_fru_p_status(static_cast<g_node_status>(old_status), static_cast<g_node_status>(new_status), pointer,
                      context);
}

void KLN2_exchange_regenerate(const KLN2_geometry* g) {
    KLN2_manager_globals* context = g->manager_globals;
    if (g->is_profile_defined() && g->parametric_mode()) {
        if (KLN2_txb_itf* itf = profile_of(context))
            itf->parametric_regenerate(g->profile_handle(), !context->internal_update());
        return;
    }
    KLN2_fru_parametric_regenerate(g->application_pointer(), context);
}

bool KLN2_exchange_undo_regenerate(const KLN2_geometry* g) {
    if (g->is_profile_defined() && g->parametric_mode())
        return false;
    return KLN2_fru_parametric_undo_regenerate(g->application_pointer(), g->manager_globals);
}

void KLN2_exchange_scale(const KLN2_geometry* g, KLN2_manager_globals* context, bool to_profile) {
    double factor = 1.0;
    g->current_scale_factors(&factor, nullptr);
    if (to_profile) {
        if (KLN2_txb_itf* itf = profile_of(context))
            itf->scale_transform(factor, g->profile_handle());
        return;
    }
    KLN2_fru_scale_transform(factor, g->application_pointer(), context);
}

void KLN2_exchange_transform(const KLN2_transform_2d& t, const KLN2_geometry* g, bool to_profile) {
    KLN2_manager_globals* context = g->manager_globals;
    if (to_profile) {
        if (KLN2_txb_itf* itf = profile_of(context)) {
            double m[3][3];
            t.to_matrix(m, context->res_angular, context->res_linear, nullptr, nullptr, nullptr);
            itf->transform(m, g->profile_handle());
        }
        return;
    }
    KLN2_fru_transform(t, context->res_angular, context->res_linear, g->application_pointer(), context);
}

// --- The geometry's exchanges -------------------------------------------------------------

bool KLN2_geometry::regenerate_shape(bool undo) {
    if (type == 5) {
        if (!undo)
            KLN2_fru_spline_changed(application_pointer(), manager_globals);
        return true;
    }
    if (type == 6) {
        if (!undo)
            KLN2_fru_conic_changed(application_pointer(), manager_globals);
        return true;
    }
    if (!undo) {
        KLN2_exchange_regenerate(this);
        return true;
    }
    return KLN2_exchange_undo_regenerate(this);
}

bool KLN2_geometry::output_changes(int, bool to_profile) {
    if (type == 16 || type == 17)
        return true;
    const double eps = precision();
    const double zd = zero_distance();
    KLN2_transform_2d current;
    current_transform(current);
    if (type == 22) {
        if (current.is_identity(eps, zd) && relative_transform_kind() != 1)
            return false;
        KLN2_transform_2d full;
        get_transform(full, true);
        KLN2_exchange_transform(full, this, to_profile);
        return true;
    }
    if ((type == 7 || type == 8) && current.scale->kind != 0 && !current.scale->is_identity(eps))
        KLN2_exchange_scale(this, manager_globals, to_profile);
    if (!current.is_identity(eps, zd))
        KLN2_exchange_transform(current, this, to_profile);
    if (std::fabs(current.offset_1) >= 0.2 * zd) {
        if (type == 2 || type == 10)
            KLN2_exchange_radius(this, manager_globals, to_profile);
        else if (type == 3)
            KLN2_exchange_major_radius(this, manager_globals, to_profile);
    }
    if (type == 3 && std::fabs(current.offset_2) >= 0.2 * zd)
        KLN2_exchange_minor_radius(this, manager_globals, to_profile);
    return true;
}

void KLN2_notify_g_status(int old_status, int new_status, const KLN2_geometry* g) {
    if (old_status == new_status || g == nullptr || g->application_pointer() == nullptr)
        return;
    KLN2_exchange_g_status(old_status, new_status, g, false);
}

void KLN2_notify_d_status(int old_flags, int new_flags, const KLN2_geometry* g) {
    if (old_flags == new_flags || g == nullptr || g->application_pointer() == nullptr)
        return;
    const auto known = [](int flags) { return flags <= 0 ? 0 : (flags & 0xFFFFF); };
    KLN2_exchange_d_status(known(old_flags), known(new_flags), g, g->manager_globals, false);
}

void KLN2_notify_p_status(int old_status, int new_status, void* pointer, int keep_codes,
                          KLN2_manager_globals* context) {
    if (old_status == new_status)
        return;
    KLN2_exchange_p_status(old_status, new_status, pointer, keep_codes, context);
}

int KLN2_identify_geometry(void* pointer, KLN2_manager_globals* context, bool to_profile) {
    if (pointer == nullptr)
        return 19;
    return KLN2_exchange_identify(pointer, context, to_profile);
}

double KLN2_one_dimension_point::help_parameter_value(const KLN2_one_dimension_point*, const KLN2_geometry* g,
                                                      double value) {
    if (g == nullptr || g->profile_handle() == nullptr)
        return value;
    KLN2_txb_itf* itf = profile_of(g->manager_globals);
    return itf != nullptr ? itf->internal_to_external_parameter_conversion(g->profile_handle(), value) : value;
}

double KLN2_one_dimension_point::help_parameter_internal_value(const KLN2_one_dimension_point*,
                                                               const KLN2_geometry* g, double value) {
    if (g == nullptr || g->profile_handle() == nullptr)
        return value;
    KLN2_txb_itf* itf = profile_of(g->manager_globals);
    return itf != nullptr ? itf->external_to_internal_parameter_conversion(g->profile_handle(), value) : value;
}

void KLN2_geometry_base_scale_factors(KLN2_geometry* g, double* first, double* second) {
    KLN2_int_restorer status(1, &g->g2_globals->transform_status, true);
    g->current_scale_factors(first, second);
}
