// Splines, spline surfaces and generated surfaces through the graph API,
// the validity rules of spline-surface data, the transform groups of rigid
// sets and moving a geometry into or out of a rigid set.
//
// The solver's own spline curves and surfaces hold their data in spline
// node data that the spline subsystem provides; until it does, no such node
// is made: the data is checked as far as the rules here go, and an addition
// that passes the check is refused with "not solved". Enquiries and updates
// of such nodes therefore only ever meet nodes of other kinds.

#include "kln3/api/base_frustum.h"
#include "kln3/api/graph_api.h"
#include "kln3/api/spline_checks.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/timer.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>

bool KLN3_knot_vector_valid(int degree, int count, const double* knots)
{
    if (!knots || degree < 0 || count < 1)
        return false;
    const int n = count + degree + 1;
    double largest = 0.0;
    for (int i = 0; i < n; ++i)
        largest = std::fmax(largest, std::fabs(knots[i]));
    const double eps = largest * 2.220446049250313e-15;
    for (int i = 1; i < n; ++i)
        if (knots[i] < knots[i - 1])
            return false;
    for (int j = 1; j <= count - 1; ++j)
        if (knots[j + degree] - knots[j] < eps)
            return false;
    return std::fabs(knots[count] - knots[degree]) >= eps;
}

bool KLN3_bs_surface_arrays_present(const KLN3_bs_surface_data* data)
{
    if (!data)
        return false;
    const unsigned int m = data->mask;
    return !((m & KLN3_BS_SURFACE_CP_VECTORS) && !data->cp_vectors) &&
           !((m & KLN3_BS_SURFACE_CP_WEIGHTS) && !data->cp_weights) &&
           !((m & KLN3_BS_SURFACE_U_KNOT_VECTOR) && !data->u_knots) &&
           !((m & KLN3_BS_SURFACE_V_KNOT_VECTOR) && !data->v_knots);
}

KLN3_bs_status KLN3_bs_surface_data_valid(const KLN3_bs_surface_data* data)
{
    if (!data || !KLN3_bs_surface_arrays_present(data))
        return KLN3_BS_STATUS_BAD_DATA;
    const unsigned int required = KLN3_BS_SURFACE_RATIONALITY | KLN3_BS_SURFACE_U_PERIODICITY |
                                  KLN3_BS_SURFACE_V_PERIODICITY | KLN3_BS_SURFACE_U_DEGREE |
                                  KLN3_BS_SURFACE_V_DEGREE | KLN3_BS_SURFACE_U_CP_N | KLN3_BS_SURFACE_V_CP_N |
                                  KLN3_BS_SURFACE_CP_VECTORS | KLN3_BS_SURFACE_U_KNOT_VECTOR |
                                  KLN3_BS_SURFACE_V_KNOT_VECTOR;
    if ((data->mask & required) != required)
        return KLN3_BS_STATUS_BAD_DATA;
    if (data->rationality == KLN3_BS_RATIONALITY_RAT && !(data->mask & KLN3_BS_SURFACE_CP_WEIGHTS))
        return KLN3_BS_STATUS_BAD_DATA;
    const auto enough = [](int degree, int count, KLN3_bs_periodicity periodicity) {
        const int least = (periodicity == KLN3_BS_PERIODICITY_PER ? 2 * degree : degree) + 1;
        return degree >= 1 && count >= least;
    };
    if (!enough(data->u_degree, data->n_u, data->u_periodicity) ||
        !enough(data->v_degree, data->n_v, data->v_periodicity))
        return KLN3_BS_STATUS_BAD_DATA;
    if (!KLN3_knot_vector_valid(data->u_degree, data->n_u, data->u_knots) ||
        !KLN3_knot_vector_valid(data->v_degree, data->n_v, data->v_knots))
        return KLN3_BS_STATUS_BAD_DATA;
    return KLN3_BS_STATUS_OK;
}

namespace {

// The answer of a spline operation on a node: bad data for none, not a
// spline for a node of another kind. No node holds spline data yet, so a
// spline node answers bad data too.
KLN3_bs_status spline_node_status(KLN3_g_node* node, bool surface_too, bool curve = true)
{
    if (!node)
        return KLN3_BS_STATUS_BAD_DATA;
    const KLN3_geometry_type t = node->type();
    const bool spline = (curve && t == KLN3_GT_SPLINE_CURVE) || (surface_too && t == KLN3_GT_SPLINE_SURFACE);
    return spline ? KLN3_BS_STATUS_BAD_DATA : KLN3_BS_STATUS_NOT_A_SPLINE;
}

KLN3_bs_status surface_node_status(KLN3_g_node* node)
{
    return spline_node_status(node, true, false);
}

} // namespace

KLN3_g_node* KLN3_graph_api::add_spline_g(void* geometry, KLN3_bs_data* data, KLN3_bs_status* status,
                                          KLN_csc_bs_data* csc, KLN3_interp_conditions_strategy* strategy)
{
    (void)geometry;
    KLN3_bs_status answer = KLN3_BS_STATUS_NOT_SOLVED;
    if (!data) {
        answer = KLN3_BS_STATUS_BAD_DATA;
    } else {
        data->invalid_mask = 0;
        if ((csc != nullptr) != (strategy != nullptr))
            answer = KLN3_BS_STATUS_BAD_DATA;
    }
    if (status)
        *status = answer;
    return nullptr;
}

KLN3_g_node* KLN3_graph_api::add_spline_surface_g(void* geometry, KLN3_bs_surface_data* data,
                                                  KLN3_bs_status* status)
{
    (void)geometry;
    KLN3_bs_status answer = KLN3_bs_surface_data_valid(data);
    if (answer == KLN3_BS_STATUS_OK)
        answer = KLN3_BS_STATUS_NOT_SOLVED;
    if (status)
        *status = answer;
    return nullptr;
}

KLN3_g_node* KLN3_graph_api::add_generated_surface_g(void* geometry, KLN3_generated_surface_data* data,
                                                     unsigned int* status)
{
    (void)geometry, (void)data;
    if (status)
        *status = KLN3_GS_STATUS_UNDEFINED_ERROR;
    return nullptr;
}

KLN3_bs_status KLN3_graph_api::update_spline(KLN3_g_node* node, KLN3_bs_data* data, KLN_csc_bs_data* csc)
{
    (void)csc;
    if (data)
        data->invalid_mask = 0;
    if (!data)
        return KLN3_BS_STATUS_BAD_DATA;
    return spline_node_status(node, false);
}

KLN3_bs_status KLN3_graph_api::update_spline_surface(KLN3_g_node* node, KLN3_bs_surface_data* data)
{
    if (!data)
        return KLN3_BS_STATUS_BAD_DATA;
    return surface_node_status(node);
}

unsigned int KLN3_graph_api::update_generated_surface(KLN3_g_node* node, KLN3_generated_surface_data* data)
{
    (void)node, (void)data;
    return KLN3_GS_STATUS_UNDEFINED_ERROR;
}

KLN3_bs_status KLN3_graph_api::enquire_spline(KLN3_g_node* node, KLN3_bs_data* data, KLN_csc_bs_data* csc)
{
    (void)csc;
    if (data)
        data->invalid_mask = 0;
    if (!data)
        return KLN3_BS_STATUS_BAD_DATA;
    return spline_node_status(node, false);
}

KLN3_bs_status KLN3_graph_api::enquire_spline_surface(KLN3_g_node* node, KLN3_bs_surface_data* data)
{
    if (!data)
        return KLN3_BS_STATUS_BAD_DATA;
    return surface_node_status(node);
}

unsigned int KLN3_graph_api::enquire_generated_surface(KLN3_g_node* node, KLN3_generated_surface_data* data)
{
    (void)node, (void)data;
    return KLN3_GS_STATUS_UNDEFINED_ERROR;
}

KLN3_bs_status KLN3_graph_api::transform_spline(KLN3_g_node* node, double (*transform)[4])
{
    if (!node || !transform)
        return KLN3_BS_STATUS_BAD_DATA;
    return spline_node_status(node, true);
}

KLN3_bs_status KLN3_graph_api::spline_evaluator(KLN3_g_node* node, double t, int derivatives,
                                                KLN3_discontinuity_side side, double* out)
{
    (void)t, (void)derivatives, (void)side, (void)out;
    return spline_node_status(node, false);
}

KLN3_bs_status KLN3_graph_api::spline_parameter_limits(KLN3_g_node* node, double* low, double* high)
{
    (void)low, (void)high;
    return spline_node_status(node, false);
}

KLN3_bs_status KLN3_graph_api::spline_discontinuities(KLN3_g_node* node, int max, int* count, double* parameters)
{
    (void)max, (void)parameters;
    if (count)
        *count = 0;
    return spline_node_status(node, false);
}

KLN3_bs_status KLN3_graph_api::spline_surface_evaluator(KLN3_g_node* node, double u, double v, int derivatives,
                                                        KLN3_discontinuity_side side_u,
                                                        KLN3_discontinuity_side side_v, double* out)
{
    (void)u, (void)v, (void)derivatives, (void)side_u, (void)side_v, (void)out;
    return surface_node_status(node);
}

KLN3_bs_status KLN3_graph_api::spline_surface_parameter_limits(KLN3_g_node* node, double* u_low, double* u_high,
                                                               double* v_low, double* v_high)
{
    (void)u_low, (void)u_high, (void)v_low, (void)v_high;
    return surface_node_status(node);
}

KLN3_bs_status KLN3_graph_api::spline_surface_discontinuities(KLN3_g_node* node, int max_u, int max_v,
                                                              int* count_u, int* count_v, double* parameters_u,
                                                              double* parameters_v)
{
    (void)max_u, (void)max_v, (void)parameters_u, (void)parameters_v;
    if (count_u)
        *count_u = 0;
    if (count_v)
        *count_v = 0;
    return surface_node_status(node);
}

unsigned int KLN3_graph_api::generated_surface_evaluator(KLN3_g_node* node, double u, double v, int derivatives,
                                                         KLN3_discontinuity_side side, double* out)
{
    (void)node, (void)u, (void)v, (void)derivatives, (void)side, (void)out;
    return KLN3_GS_STATUS_UNDEFINED_ERROR;
}

unsigned int KLN3_graph_api::generated_surface_parameter_limits(KLN3_g_node* node, double* low, double* high)
{
    (void)node, (void)low, (void)high;
    return KLN3_GS_STATUS_UNDEFINED_ERROR;
}

unsigned int KLN3_graph_api::generated_surface_discontinuities(KLN3_g_node* node, int max, int* count,
                                                               double* parameters)
{
    (void)node, (void)max, (void)parameters;
    if (count)
        *count = 0;
    return KLN3_GS_STATUS_UNDEFINED_ERROR;
}

// Transform groups and rigid sets.

KLN3_outcome KLN3_graph_api::transform_group(KLN3_g_node* node, int* group)
{
    if (!graph_->computed()) {
        if (group)
            *group = -1;
        return KLN3_OUTCOME_FAILED;
    }
    KLN3_set_g_node* set = node ? node->set_gnode() : nullptr;
    if (!set || !group)
        return KLN3_OUTCOME_INVALID_PARAMETERS;
    KLN3_temp_apply_transforms solution(globals(), KLN3_AT_NORMAL);
    graph_->calculate_transform_classes();
    if (!graph_->transform_classes_calculated()) {
        *group = -1;
        return KLN3_OUTCOME_FAILED;
    }
    *group = set->transform_class_number();
    return *group < 0 ? KLN3_OUTCOME_FAILED : KLN3_OUTCOME_SUCCEEDED;
}

bool KLN3_graph_api::move_to_set(KLN3_g_node* node, KLN3_g_node* set_node)
{
    KLN3_experiment experiment("KLN3_graph_api::move_to_set");
    if (!node)
        return false;
    KLN3_set_g_node* target = set_node ? set_node->set_gnode() : nullptr;
    if (set_node && !target)
        return false;
    if (!target && globals().settings().p3_mode_active())
        target = graph_->world_set();
    const KLN3_geometry_type t = node->type();
    KLN3_idimension_system* s = idim_sys();
    bool answer = false;
    if (node->set_gnode() || node->pg() || t == KLN3_GT_RELATIVE_TRANSFORM || t == KLN3_GT_LINEAR_PATTERN ||
        t == KLN3_GT_CIRCULAR_PATTERN || node->pattern_ref_node()) {
        answer = false;
    } else if (node->set() == target) {
        answer = true;
    } else {
        const bool constrained = node->h_list()->head() != nullptr;
        // Leaving the current set.
        if (KLN3_set_g_node* current = node->set()) {
            const bool keep_state = graph_->resolved_or_better() && node->fixed_type(true) <= 2 &&
                                    current->fixed_type(true) <= 2 && !constrained;
            if (!keep_state && s)
                s->initialise();
            auto holder = collapse_partitions();
            if (KLN3_si_node* membership = node->si_node(true))
                membership->erase();
            if (s)
                s->remove_from_set(node, current);
        }
        // Joining the target set.
        answer = true;
        if (target) {
            auto holder = collapse_partitions();
            KLN3_i_partition* p = target->partition();
            const bool evaluated = p && !p->raw() && !p->initialised();
            const bool keep_state = evaluated && node->fixed_type(true) <= 2 && target->fixed_type(true) <= 2 &&
                                    !constrained;
            if (!keep_state && s)
                s->initialise();
            auto* membership = new KLN3_si_node(globals(), target->sinodes(), node, false);
            node->set_si_node(membership);
            if (s)
                s->add_to_set(node, target);
            if (node->application_pointer() && target->application_pointer() &&
                s && s->make_dormant_in_set(node->application_pointer())) {
                // A dormant membership is kept in the set's dormant list.
                membership->erase();
                node->set_pointer_to_set(new KLN3_si_node(globals(), target->dormant_sinodes(), node, true));
            }
        }
        node->output_instant_status();
    }
    return answer;
}
