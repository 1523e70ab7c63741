#ifndef KLN3_GRAPH_EVALUATE_STRATEGY_FACTORY_H
#define KLN3_GRAPH_EVALUATE_STRATEGY_FACTORY_H

// Turns each evaluation request of the graph API into an evaluation
// strategy: it decides from the call and its arguments which strategy runs,
// names it, and makes a null drag (labelled with the journal entry of the
// call) for a drag request that cannot be carried out. For the drags by a
// transform per node it also takes the nodes that must not move out of the
// drag and pins them. Every product is new, in an owner of its own.
//
// Transforms are pointers to the caller's 4 x 4 arrays; they are copied as
// pointers, so the caller's arrays must outlive the strategy.
//
// KLN3_evaluates::move_and_evaluate runs a move-and-evaluate on one
// partition through a solver made for the call.

#include "kln3/graph/evaluate_strategy.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

#include <vector>

class KLN3_i_solver_factory;
class KLN3_kln3_globals;

class KLN3_API KLN3_evaluate_strategy_factory {
public:
    KLN3_evaluate_strategy_factory(KLN3_i_entire_graph* graph, KLN3_kln3_globals& globals)
        : graph_(graph), globals_(&globals)
    {
    }

    KLN3_evaluate_strategy_ptr make_evaluate_strategy(KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes);
    KLN3_evaluate_strategy_ptr make_re_evaluate_strategy(bool first, KLN3_evaluate_mode mode, int n,
                                                         KLN3_basic_g_node** nodes);
    KLN3_evaluate_strategy_ptr make_drag_by_ray_strategy(KLN3_g_node* node, double* point, double* direction,
                                                         KLN3_drag_result* result, KLN3_drag_mode mode,
                                                         KLN3_drag_option option);
    KLN3_evaluate_strategy_ptr make_drag_by_ray_multiple_strategy(int n, KLN3_g_node** nodes, double* points,
                                                                  double* directions, KLN3_drag_result* result,
                                                                  KLN3_drag_mode mode, KLN3_drag_option option);
    KLN3_evaluate_strategy_ptr make_drag_by_transform_strategy(int n, KLN3_g_node** nodes, double (*transform)[4],
                                                               KLN3_drag_result* result,
                                                               KLN3_drag_transformation transformation,
                                                               KLN3_drag_mode mode, KLN3_drag_option option);
    KLN3_evaluate_strategy_ptr make_drag_by_transform_multiple_strategy(
        int n, KLN3_g_node** nodes, int partner_count, KLN3_g_node** partners, double (**transforms)[4],
        KLN3_drag_result* result, KLN3_drag_transformation transformation, KLN3_drag_mode mode,
        KLN3_drag_option option);
    KLN3_evaluate_strategy_ptr make_drag_by_transform_multiple_with_radius_strategy(
        int n, KLN3_g_node** nodes, int partner_count, KLN3_g_node** partners, double (**transforms)[4],
        double* radii, KLN3_drag_result* result, KLN3_drag_transformation* transformations, KLN3_drag_mode mode,
        KLN3_drag_option option);
    KLN3_evaluate_strategy_ptr make_drag_relative_strategy(int n, KLN3_g_node** sets, KLN3_g_node** references,
                                                           double* values, KLN3_p_node** parameter_nodes,
                                                           double* parameter_values,
                                                           KLN3_drag_transformation* transformations,
                                                           KLN3_drag_option* options, KLN3_drag_result* result,
                                                           KLN3_drag_mode mode);

private:
    KLN3_evaluate_strategy_ptr make_null_drag(const char* name, const char* label, KLN3_drag_result* result);
    // The drag by a transform per node: the nodes that stay are pinned, and
    // a drag of one moving node by one rigid motion becomes a drag by one
    // transform.
    KLN3_evaluate_strategy_ptr make_multiple_transform_drag(const char* name, const char* label,
                                                            const std::vector<KLN3_g_node*>& nodes,
                                                            const std::vector<KLN3_g_node*>& partners,
                                                            const std::vector<double (*)[4]>& transforms,
                                                            const std::vector<double>& radii,
                                                            const std::vector<KLN3_drag_transformation>& transformations,
                                                            KLN3_drag_result* result, KLN3_drag_mode mode,
                                                            KLN3_drag_option option);
    KLN3_idimension_system* system() const;

    KLN3_i_entire_graph* graph_;
    KLN3_kln3_globals* globals_;
};

class KLN3_API KLN3_evaluates {
public:
    static KLN3_m_and_e_outcome move_and_evaluate(KLN3_i_solver_factory* factory, KLN3_kln3_globals& globals,
                                                  KLN3_i_partition* partition, int n, KLN3_g_node** nodes,
                                                  double (**transforms)[4], double* values,
                                                  KLN3_move_eval_change* changes, KLN3_move_eval_mode mode,
                                                  KLN3_m_and_e_outcome* outcomes);
    static KLN3_m_and_e_outcome move_and_evaluate(KLN3_i_solver_factory* factory, KLN3_kln3_globals& globals,
                                                  KLN3_i_partition* partition, int n, KLN3_g_node** nodes,
                                                  double (**transforms)[4], double* values,
                                                  KLN3_move_eval_mode mode);
};

#endif
