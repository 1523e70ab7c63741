#ifndef KLN3_NODES_COMPUTE_ARGS_H
#define KLN3_NODES_COMPUTE_ARGS_H

// The arguments of a node's computation of its solution: the solver stage
// and a flag passed on to every compute, and a scratch record that a
// computation may leave behind, freed after each node's computation. The
// solver sets besides: whether a re-measured root may not be adopted (the
// status computation), the mode of transform propagation, whether the
// remaining active bonds are checked after an analytic solution, the
// last-chance and sub-graph flags, and the array that the bond check fills
// with the unsatisfied dimensions.

#include "common/stl/stack.h"
#include "kln3/include/kln3_export.h"
#include "kln3/nodes/node_status.h"

class KLN3_d_node;
class KLN3_i_solver_stage;

class KLN3_API KLN3_compute_scratch {
public:
    virtual ~KLN3_compute_scratch() {}
};

class KLN3_API KLN3_compute_args {
public:
    KLN3_compute_args() : KLN3_compute_args(0, false) {}
    KLN3_compute_args(int stage, bool flag) : stage_(stage), flag_(flag) {}
    KLN3_compute_args(const KLN3_compute_args&) = delete;
    KLN3_compute_args& operator=(const KLN3_compute_args&) = delete;
    ~KLN3_compute_args() { free_scratch(); }

    int stage() const { return stage_; }
    bool flag() const { return flag_; }
    KLN3_compute_scratch* scratch() const { return scratch_; }
    // Takes the record (freeing the one before).
    void set_scratch(KLN3_compute_scratch* s)
    {
        free_scratch();
        scratch_ = s;
    }
    void free_scratch()
    {
        delete scratch_;
        scratch_ = nullptr;
    }

    bool keep_root = false;
    KLN3_propagate_transform_mode propagate_mode = KLN3_PROPAGATE_ALL_BONDS;
    bool check_bonds = false;
    bool last_chance = false;
    bool sub_graph = false;
    // The dimensions the bond check found unsatisfied.
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128> unsatisfied;
    const KLN3_i_solver_stage* solver_stage = nullptr;

private:
    int stage_;
    bool flag_;
    KLN3_compute_scratch* scratch_ = nullptr;
};

#endif
