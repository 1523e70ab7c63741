#include "kln3/graph/evaluate_strategy_factory.h"

#include "kln3/base/drag_checks.h"
#include "kln3/base/globals.h"
#include "kln3/base/idimension_system.h"
#include "kln3/solve/solver_factory.h"

namespace {

template <typename T>
std::vector<T> copy_of(int n, T* array)
{
    if (n <= 0 || !array)
        return {};
    return std::vector<T>(array, array + n);
}

bool rigid_motion(KLN3_drag_transformation t)
{
    return t == KLN3_DT_TRANSLATION || t == KLN3_DT_AXIAL_ROTATION || t == KLN3_DT_GENERAL;
}

bool size_change(KLN3_drag_transformation t)
{
    return t == KLN3_DT_RADIUS || t == KLN3_DT_MINOR_RADIUS || t == KLN3_DT_HALF_ANGLE;
}

// The entries of an aligned vector whose transformation moves (an
// unaligned vector gives none).
template <typename T>
std::vector<T> moving(const std::vector<T>& v, const std::vector<KLN3_drag_transformation>& t)
{
    std::vector<T> out;
    if (v.size() != t.size())
        return out;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (t[i] != KLN3_DT_DO_NOT_MOVE)
            out.push_back(v[i]);
    return out;
}

} // namespace

KLN3_idimension_system* KLN3_evaluate_strategy_factory::system() const
{
    return globals_->idimension_system();
}

KLN3_evaluate_strategy_ptr KLN3_evaluate_strategy_factory::make_null_drag(const char* name, const char* label,
                                                                          KLN3_drag_result* result)
{
    return KLN3_evaluate_strategy_ptr(new KLN3_null_drag_strategy(graph_, system(), name, label, result));
}

KLN3_evaluate_strategy_ptr KLN3_evaluate_strategy_factory::make_evaluate_strategy(KLN3_evaluate_mode mode, int n,
                                                                                  KLN3_basic_g_node** nodes)
{
    return KLN3_evaluate_strategy_ptr(new KLN3_evaluate_strategy(graph_, system(), mode, n, nodes));
}

KLN3_evaluate_strategy_ptr KLN3_evaluate_strategy_factory::make_re_evaluate_strategy(bool first,
                                                                                     KLN3_evaluate_mode mode, int n,
                                                                                     KLN3_basic_g_node** nodes)
{
    return KLN3_evaluate_strategy_ptr(new KLN3_re_evaluate_strategy(graph_, system(), first, mode, n, nodes));
}

KLN3_evaluate_strategy_ptr KLN3_evaluate_strategy_factory::make_drag_by_ray_strategy(
    KLN3_g_node* node, double* point, double* direction, KLN3_drag_result* result, KLN3_drag_mode mode,
    KLN3_drag_option option)
{
    if (!KLN3_ray_drag_nodes_valid(1, &node))
        return make_null_drag("KLN3_evaluate_strategy::drag_by_ray", "KLN3 DYNAMIC_EVALUATE1", result);
    return KLN3_evaluate_strategy_ptr(
        new KLN3_drag_by_ray_strategy(graph_, system(), node, point, direction, mode, option, result));
}

KLN3_evaluate_strategy_ptr KLN3_evaluate_strategy_factory::make_drag_by_ray_multiple_strategy(
    int n, KLN3_g_node** nodes, double* points, double* directions, KLN3_drag_result* result, KLN3_drag_mode mode,
    KLN3_drag_option option)
{
    if (n == 1)
        return make_drag_by_ray_strategy(nodes ? nodes[0] : nullptr, points, directions, result, mode, option);
    if (!KLN3_ray_drag_nodes_valid(n, nodes))
        return make_null_drag("KLN3_evaluate_strategy::drag_by_ray_multiple", "KLN3 DYNAMIC_EVALUATE2", result);
    return KLN3_evaluate_strategy_ptr(
        new KLN3_drag_by_ray_multiple_strategy(graph_, system(), n, nodes, points, directions, mode, option, result));
}

KLN3_evaluate_strategy_ptr KLN3_evaluate_strategy_factory::make_drag_by_transform_strategy(
    int n, KLN3_g_node** nodes, double (*transform)[4], KLN3_drag_result* result,
    KLN3_drag_transformation transformation, KLN3_drag_mode mode, KLN3_drag_option option)
{
    std::vector<KLN3_g_node*> all = copy_of(n, nodes);
    if (!KLN3_drag_nodes_valid_for_type(all, transformation))
        return make_null_drag("KLN3_evaluate_strategy::drag_by_transform", "KLN3 DYNAMIC_EVALUATE4", result);
    return KLN3_evaluate_strategy_ptr(new KLN3_drag_by_transform_strategy(graph_, system(), std::move(all), transform,
                                                                          transformation, mode, option, result));
}

KLN3_evaluate_strategy_ptr KLN3_evaluate_strategy_factory::make_drag_by_transform_multiple_strategy(
    int n, KLN3_g_node** nodes, int partner_count, KLN3_g_node** partners, double (**transforms)[4],
    KLN3_drag_result* result, KLN3_drag_transformation transformation, KLN3_drag_mode mode, KLN3_drag_option option)
{
    const std::vector<KLN3_drag_transformation> transformations(n > 0 ? static_cast<std::size_t>(n) : 0,
                                                                transformation);
    return make_multiple_transform_drag("KLN3_evaluate_strategy::drag_by_transform_multiple", "KLN3 DYNAMIC_EVALUATE5",
                                        copy_of(n, nodes), copy_of(partner_count, partners), copy_of(n, transforms),
                                        {}, transformations, result, mode, option);
}

KLN3_evaluate_strategy_ptr KLN3_evaluate_strategy_factory::make_drag_by_transform_multiple_with_radius_strategy(
    int n, KLN3_g_node** nodes, int partner_count, KLN3_g_node** partners, double (**transforms)[4], double* radii,
    KLN3_drag_result* result, KLN3_drag_transformation* transformations, KLN3_drag_mode mode,
    KLN3_drag_option option)
{
    return make_multiple_transform_drag("KLN3_evaluate_strategy::drag_by_transform_multiple_with_radius",
                                        "KLN3 DYNAMIC_EVALUATE6", copy_of(n, nodes), copy_of(partner_count, partners),
                                        copy_of(n, transforms), copy_of(n, radii), copy_of(n, transformations),
                                        result, mode, option);
}

KLN3_evaluate_strategy_ptr KLN3_evaluate_strategy_factory::make_multiple_transform_drag(
    const char* name, const char* label, const std::vector<KLN3_g_node*>& nodes,
    const std::vector<KLN3_g_node*>& partners, const std::vector<double (*)[4]>& transforms,
    const std::vector<double>& radii, const std::vector<KLN3_drag_transformation>& transformations,
    KLN3_drag_result* result, KLN3_drag_mode mode, KLN3_drag_option option)
{
    if (!KLN3_multiple_drag_valid(nodes, static_cast<int>(partners.size()), radii, transformations, mode))
        return make_null_drag(name, label, result);
    const std::vector<KLN3_g_node*> moving_nodes = moving(nodes, transformations);
    const std::vector<KLN3_g_node*> moving_partners = moving(partners, transformations);
    const std::vector<double (*)[4]> moving_transforms = moving(transforms, transformations);
    const std::vector<double> moving_radii = moving(radii, transformations);
    std::vector<KLN3_drag_transformation> moving_transformations;
    for (KLN3_drag_transformation t : transformations)
        if (t != KLN3_DT_DO_NOT_MOVE)
            moving_transformations.push_back(t);

    bool any_size_change = false;
    int rigid = 0;
    KLN3_drag_transformation the_rigid = KLN3_DT_GENERAL;
    for (KLN3_drag_transformation t : transformations) {
        any_size_change = any_size_change || size_change(t);
        if (rigid_motion(t)) {
            ++rigid;
            the_rigid = t;
        }
    }

    KLN3_i_evaluate_strategy* strategy = nullptr;
    if (!any_size_change && rigid == 1) {
        // One rigid motion drags as one transform; without the transform or
        // the node (or, for a rotation, its axis) it asks for, the request
        // cannot be carried out.
        const bool axial = the_rigid == KLN3_DT_AXIAL_ROTATION;
        if (moving_nodes.empty() || moving_transforms.empty() || !moving_transforms.front() ||
            (axial && moving_partners.empty()))
            return make_null_drag(name, label, result);
        // A translation or general motion drags every moving node; an
        // axial rotation drags the first moving node about its partner.
        std::vector<KLN3_g_node*> dragged = moving_nodes;
        if (axial)
            dragged = {moving_nodes.front(), moving_partners.front()};
        strategy = new KLN3_drag_by_transform_strategy(graph_, system(), std::move(dragged), moving_transforms.front(),
                                                       moving_transformations.front(), mode, option, result);
    } else {
        strategy = new KLN3_drag_by_transform_multiple_with_radius_strategy(
            graph_, system(), name, label, moving_nodes, moving_partners, moving_transforms, moving_radii,
            moving_transformations, mode, option, result);
    }

    std::vector<KLN3_g_node*> pinned;
    if (nodes.size() == transformations.size())
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (transformations[i] == KLN3_DT_DO_NOT_MOVE)
                pinned.push_back(nodes[i]);
    if (!pinned.empty())
        strategy = new KLN3_pinned_drag_strategy_decorator(strategy, graph_, system(), pinned);
    return KLN3_evaluate_strategy_ptr(strategy);
}

KLN3_evaluate_strategy_ptr KLN3_evaluate_strategy_factory::make_drag_relative_strategy(
    int n, KLN3_g_node** sets, KLN3_g_node** references, double* values, KLN3_p_node** parameter_nodes,
    double* parameter_values, KLN3_drag_transformation* transformations, KLN3_drag_option* options,
    KLN3_drag_result* result, KLN3_drag_mode mode)
{
    if (!KLN3_relative_drag_valid(n, sets, references, parameter_nodes, parameter_values, transformations))
        return make_null_drag("KLN3_evaluate_strategy::drag_relative", "KLN3 DYNAMIC_EVALUATE3", result);
    return KLN3_evaluate_strategy_ptr(new KLN3_drag_relative_strategy(graph_, system(), n, sets, references, values,
                                                                      parameter_nodes, parameter_values,
                                                                      transformations, options, result, mode));
}

// Move and evaluate.

namespace {

KLN3_solver_ptr solver_for(KLN3_i_solver_factory* factory, KLN3_kln3_globals& globals, KLN3_i_partition* partition)
{
    KLN3_solver_ptr solver = factory ? factory->make_solver(globals, partition) : KLN3_solver_ptr();
    if (!solver)
        globals.journal_warning("no solver is available: move_and_evaluate was not carried out");
    return solver;
}

} // namespace

KLN3_m_and_e_outcome KLN3_evaluates::move_and_evaluate(KLN3_i_solver_factory* factory, KLN3_kln3_globals& globals,
                                                       KLN3_i_partition* partition, int n, KLN3_g_node** nodes,
                                                       double (**transforms)[4], double* values,
                                                       KLN3_move_eval_change* changes, KLN3_move_eval_mode mode,
                                                       KLN3_m_and_e_outcome* outcomes)
{
    KLN3_solver_ptr solver = solver_for(factory, globals, partition);
    if (!solver) {
        for (int i = 0; outcomes && i < n; ++i)
            outcomes[i] = KLN3_M_AND_E_FAILED;
        return KLN3_M_AND_E_FAILED;
    }
    return solver->move_and_evaluate(n, nodes, transforms, values, changes, mode, outcomes);
}

KLN3_m_and_e_outcome KLN3_evaluates::move_and_evaluate(KLN3_i_solver_factory* factory, KLN3_kln3_globals& globals,
                                                       KLN3_i_partition* partition, int n, KLN3_g_node** nodes,
                                                       double (**transforms)[4], double* values,
                                                       KLN3_move_eval_mode mode)
{
    KLN3_solver_ptr solver = solver_for(factory, globals, partition);
    if (!solver)
        return KLN3_M_AND_E_FAILED;
    return solver->move_and_evaluate(n, nodes, transforms, values, mode);
}
