#ifndef KLN2_NODES_P_NODE_H
#define KLN2_NODES_P_NODE_H

// A parameter node: the point at which a dimension meets a curve, kept in
// the parameter-node list of the curve's geometry node with a status of its
// own, saved and swapped with the node's status around evaluations.

#include "kln2/evaluate/s_node.h"

class KLN2_g_node;

class KLN2_p_node : public KLN2_s_node {
public:
    // A parameter node of `owner` at the head of its parameter-node list
    // (made when the owner has none).
    KLN2_p_node(KLN2_g_node* owner, void* application);

    KLN2_p_node* as_p_node() override { return this; }
    // Back to the state before solving: status UNRESOLVED.
    virtual void refresh() { set_status(UNRESOLVED, 0); }
    // The pre-evaluation copy takes the status.
    virtual void save_state() { pre_eval_status = status; }
    // Exchanges the status with the pre-evaluation or the checkpoint copy.
    virtual void restore_previous_status();
    virtual void restore_saved_status();
    // Tells the host of a changed status; nothing here.
    virtual void report_changes(bool) {}
    // The step a parameter node takes when its geometry node is released.
    virtual void release_step() { refresh(); }

    // The parameter state and its saved copy (kept by snapshots).
    virtual void set_parameter_state(int value) { parameter_state = value; }

    KLN2_g_node* owner;
    void* application;
    std::int32_t parameter_state = 0;
    std::int32_t saved_parameter_state = 0;
};

#endif
