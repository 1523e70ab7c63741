#ifndef KLN3_SOLVE_SOLVER_H
#define KLN3_SOLVE_SOLVER_H

// The solver of one partition: made for one evaluation call by the solver
// factory of the internal dimension system, it runs the stages of the call
// (initialise, resolve, soft references, compute, statuses, tidy-up) and is
// deleted when the call ends.
//
// Declared here are the operations that the partitions, the
// move-and-evaluate entry and the backdoor call; the solve driver
// implements them.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_basic_g_node;
class KLN3_compute_args;
class KLN3_g_node;
class KLN3_p_node;

class KLN3_API KLN3_solver {
public:
    KLN3_solver() = default;
    KLN3_solver(const KLN3_solver&) = delete;
    KLN3_solver& operator=(const KLN3_solver&) = delete;
    virtual ~KLN3_solver() = default;

    virtual void evaluate(KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes) = 0;
    virtual KLN3_solve_type re_evaluate(bool first, KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes) = 0;
    virtual KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** nodes, double (*const transform)[4],
                                             KLN3_drag_result* result, KLN3_drag_transformation transformation,
                                             KLN3_drag_mode mode, KLN3_drag_option option) = 0;
    virtual KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** nodes, int m, KLN3_g_node** partners,
                                             double (**transforms)[4], double* radii, KLN3_drag_result* result,
                                             KLN3_drag_transformation* transformations, KLN3_drag_mode mode,
                                             KLN3_drag_option option) = 0;
    virtual KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** sets, KLN3_g_node** references, double* values,
                                             KLN3_p_node** parameter_nodes, double* parameter_values,
                                             KLN3_drag_transformation* transformations, KLN3_drag_option* options,
                                             KLN3_drag_result* result, KLN3_drag_mode mode) = 0;
    virtual KLN3_solve_type dynamic_evaluate(KLN3_g_node* node, double* const point, double* const direction,
                                             KLN3_drag_result* result, KLN3_drag_mode mode,
                                             KLN3_drag_option option) = 0;
    virtual KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** nodes, double* const points,
                                             double* const directions, KLN3_drag_result* result, KLN3_drag_mode mode,
                                             KLN3_drag_option option) = 0;
    virtual KLN3_solve_type next_re_evaluate_type(int n, KLN3_basic_g_node** nodes, KLN3_evaluate_mode mode) = 0;
    virtual void undo_evaluation(KLN3_undo_mode mode) = 0;
    // Moves the nodes by their transforms or values and evaluates.
    virtual KLN3_m_and_e_outcome move_and_evaluate(int n, KLN3_g_node** nodes, double (**transforms)[4],
                                                   double* values, KLN3_move_eval_change* changes,
                                                   KLN3_move_eval_mode mode, KLN3_m_and_e_outcome* outcomes) = 0;
    virtual KLN3_m_and_e_outcome move_and_evaluate(int n, KLN3_g_node** nodes, double (**transforms)[4],
                                                   double* values, KLN3_move_eval_mode mode) = 0;
    // Runs the model wobble for the partition the solver was made for; the
    // text names the run in the journal.
    virtual void wobble_model(const char* text) = 0;

    // Computes one node and reads its answer: 1 leaves the node computed
    // and under-defined (status 19), -1 marks it not changed and not
    // consistent, -2 not changed. The answer is returned.
    static int compute_node(KLN3_basic_g_node* node, KLN3_compute_args* args);
};

#endif
