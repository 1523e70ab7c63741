#ifndef KLN3_SOLVE_COMPUTE_ARGS_H
#define KLN3_SOLVE_COMPUTE_ARGS_H

// What the solve driver hands a node that it asks to compute its solution:
// the keep-root flag (set for the status computation, it forbids adopting a
// re-measured root), the mode of transform propagation, whether the
// remaining active bonds are checked after an analytic solution, whether
// the node is computed for a last-chance subdiagram or for a sub-graph, the
// array (with its count) that collects unsatisfied dimensions, and the
// solver stage.

class KLN3_d_node;
class KLN3_i_current_solver_stage;

struct KLN3_compute_args {
    bool keep_root = false;
    int propagate_transform_mode = 0;
    bool check_bonds = false;
    bool last_chance = false;
    bool sub_graph = false;
    KLN3_d_node** unsatisfied = nullptr;
    int n_unsatisfied = 0;
    KLN3_i_current_solver_stage* stage = nullptr;
};

#endif
