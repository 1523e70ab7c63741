// The operations of the graph API that start evaluations: each asks the
// strategy factory for the strategy that fits the call, lets the graph run
// it over the partitions and reads its result. Also undo, the kind of the
// next re-evaluation, move-and-evaluate and the satisfaction check of the
// model against the caller's resolutions.

#include "kln3/api/base_frustum.h"
#include "kln3/api/graph_api.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/temp_resolutions.h"
#include "kln3/base/user_settings.h"
#include "kln3/graph/evaluate_strategy.h"
#include "kln3/graph/evaluate_strategy_factory.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/r_node.h"

namespace {

KLN3_g_node** as_g_nodes(KLN3_basic_g_node** nodes)
{
    // The strategies take the host's array of geometry handles as it is.
    return reinterpret_cast<KLN3_g_node**>(nodes);
}

} // namespace

void KLN3_graph_api::evaluate(KLN3_evaluate_mode mode, int count, KLN3_basic_g_node** nodes)
{
    KLN3_evaluate_strategy_ptr strategy = strategy_factory_->make_evaluate_strategy(mode, count, nodes);
    graph_->evaluate(strategy);
}

KLN3_solve_type KLN3_graph_api::re_evaluate(bool flag, KLN3_evaluate_mode mode, int count, KLN3_basic_g_node** nodes)
{
    KLN3_evaluate_strategy_ptr strategy = strategy_factory_->make_re_evaluate_strategy(flag, mode, count, nodes);
    graph_->evaluate(strategy);
    return strategy->solve_type();
}

KLN3_solve_type KLN3_graph_api::next_re_evaluate_type(int count, KLN3_basic_g_node** nodes, KLN3_evaluate_mode mode)
{
    return graph_->next_re_evaluate_type(count, nodes, mode);
}

void KLN3_graph_api::undo(KLN3_undo_mode mode)
{
    graph_->undo_evaluation(mode);
}

KLN3_solve_type KLN3_graph_api::dynamic_evaluate(KLN3_g_node* node, double* ray_a, double* ray_b,
                                                 KLN3_drag_result* result, KLN3_drag_mode mode,
                                                 KLN3_drag_option option)
{
    KLN3_evaluate_strategy_ptr strategy =
        strategy_factory_->make_drag_by_ray_strategy(node, ray_a, ray_b, result, mode, option);
    graph_->evaluate(strategy);
    return strategy->solve_type();
}

KLN3_solve_type KLN3_graph_api::dynamic_evaluate(int count, KLN3_basic_g_node** nodes, double* ray_a, double* ray_b,
                                                 KLN3_drag_result* result, KLN3_drag_mode mode,
                                                 KLN3_drag_option option)
{
    KLN3_evaluate_strategy_ptr strategy = strategy_factory_->make_drag_by_ray_multiple_strategy(
        count, as_g_nodes(nodes), ray_a, ray_b, result, mode, option);
    graph_->evaluate(strategy);
    return strategy->solve_type();
}

KLN3_solve_type KLN3_graph_api::dynamic_evaluate(int count, KLN3_basic_g_node** nodes, double (*transform)[4],
                                                 KLN3_drag_result* result, KLN3_drag_transformation kind,
                                                 KLN3_drag_mode mode, KLN3_drag_option option)
{
    KLN3_evaluate_strategy_ptr strategy = strategy_factory_->make_drag_by_transform_strategy(
        count, as_g_nodes(nodes), transform, result, kind, mode, option);
    graph_->evaluate(strategy);
    return strategy->solve_type();
}

KLN3_solve_type KLN3_graph_api::dynamic_evaluate(int count, KLN3_basic_g_node** nodes, int count2,
                                                 KLN3_basic_g_node** nodes2, double (**transforms)[4],
                                                 KLN3_drag_result* result, KLN3_drag_transformation kind,
                                                 KLN3_drag_mode mode, KLN3_drag_option option)
{
    KLN3_evaluate_strategy_ptr strategy = strategy_factory_->make_drag_by_transform_multiple_strategy(
        count, as_g_nodes(nodes), count2, as_g_nodes(nodes2), transforms, result, kind, mode, option);
    graph_->evaluate(strategy);
    return strategy->solve_type();
}

KLN3_solve_type KLN3_graph_api::dynamic_evaluate(int count, KLN3_basic_g_node** nodes, int count2,
                                                 KLN3_basic_g_node** nodes2, double (**transforms)[4], double* radii,
                                                 KLN3_drag_result* result, KLN3_drag_transformation* kinds,
                                                 KLN3_drag_mode mode, KLN3_drag_option option)
{
    KLN3_evaluate_strategy_ptr strategy = strategy_factory_->make_drag_by_transform_multiple_with_radius_strategy(
        count, as_g_nodes(nodes), count2, as_g_nodes(nodes2), transforms, radii, result, kinds, mode, option);
    graph_->evaluate(strategy);
    return strategy->solve_type();
}

KLN3_solve_type KLN3_graph_api::dynamic_evaluate(int count, KLN3_basic_g_node** nodes, KLN3_basic_g_node** nodes2,
                                                 double* values, KLN3_p_node** pnodes, double* pvalues,
                                                 KLN3_drag_transformation* kinds, KLN3_drag_option* options,
                                                 KLN3_drag_result* result, KLN3_drag_mode mode)
{
    KLN3_evaluate_strategy_ptr strategy = strategy_factory_->make_drag_relative_strategy(
        count, as_g_nodes(nodes), as_g_nodes(nodes2), values, pnodes, pvalues, kinds, options, result, mode);
    graph_->evaluate(strategy);
    return strategy->solve_type();
}

KLN3_m_and_e_outcome KLN3_graph_api::move_and_evaluate(int count, KLN3_basic_g_node** nodes,
                                                       double (**transforms)[4], double* values,
                                                       KLN3_move_eval_change* changes, KLN3_move_eval_mode mode,
                                                       KLN3_m_and_e_outcome* outcomes)
{
    // The graph stays in one partition.
    collapse_partitions();
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    const KLN3_m_and_e_outcome outcome =
        KLN3_evaluates::move_and_evaluate(get_solver_factory(), globals(), unique_partition(), count,
                                          as_g_nodes(nodes), transforms, values, changes, mode, outcomes);
    graph_->calculate_rigid_constraint_balance();
    return outcome;
}

KLN3_m_and_e_outcome KLN3_graph_api::move_and_evaluate(int count, KLN3_basic_g_node** nodes,
                                                       double (**transforms)[4], double* values,
                                                       KLN3_move_eval_mode mode)
{
    collapse_partitions();
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    const KLN3_m_and_e_outcome outcome = KLN3_evaluates::move_and_evaluate(
        get_solver_factory(), globals(), unique_partition(), count, as_g_nodes(nodes), transforms, values, mode);
    graph_->calculate_rigid_constraint_balance();
    return outcome;
}

namespace {

// Tells the host the satisfied status of a dimension, equation or radius
// node.
void apply_satisfied_status(KLN3_kln3_globals& g, KLN3_v_node* node, KLN3_satisfied_status status)
{
    KLN3_base_frustum* f = KLN3_frustum_or_system(node->frustum(), g);
    void* application = node->application_pointer();
    if (!f || !application)
        return;
    if (dynamic_cast<KLN3_e_node*>(node))
        f->e_satisfied_status(status, static_cast<KLN3_application_equation*>(application));
    else if (dynamic_cast<KLN3_r_node*>(node))
        f->r_satisfied_status(status, static_cast<KLN3_application_dimension*>(application));
    else
        f->d_satisfied_status(status, static_cast<KLN3_application_dimension*>(application));
}

} // namespace

KLN3_satisfied_status KLN3_graph_api::model_satisfied(bool check_all, double linear_resolution, double model_size)
{
    if (!KLN3_resolutions::valid(linear_resolution, model_size))
        return KLN3_SS_INVALID_RESOLUTION;
    // The caller's resolutions, and the help points of version 46 off, for
    // the length of the call.
    KLN3_temp_resolutions resolutions(globals(), linear_resolution, linear_resolution / model_size);
    int help_points_v46 = 0;
    globals().option_state(30090, &help_points_v46);
    globals().set_option2(30090, 0);
    KLN3_v_node_stack not_satisfied, unsupported, not_checked;
    graph_->model_satisfied(&not_satisfied, check_all ? nullptr : &not_checked, &unsupported);
    globals().set_option2(30090, help_points_v46);
    for (KLN3_v_node* n : unsupported)
        apply_satisfied_status(globals(), n, KLN3_SS_UNSUPPORTED_TYPE);
    for (KLN3_v_node* n : not_satisfied)
        apply_satisfied_status(globals(), n, KLN3_SS_NOT_SATISFIED);
    for (KLN3_v_node* n : not_checked)
        apply_satisfied_status(globals(), n, KLN3_SS_NOT_CHECKED);
    if (!not_satisfied.empty())
        return KLN3_SS_NOT_SATISFIED;
    if (!unsupported.empty())
        return KLN3_SS_UNSUPPORTED_TYPE;
    return KLN3_SS_SATISFIED;
}
