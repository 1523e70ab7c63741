#ifndef KLN3_NODES_P_NODE_H
#define KLN3_NODES_P_NODE_H

// The parameter node: the parameter at which a dimension meets a curve or
// surface, solved for as an unknown of its own.
//
// Only the part that the drag checks use is declared so far; the class grows
// with the node kinds.

#include "kln3/nodes/basic_g_node.h"

class KLN3_d_node;
class KLN3_h_node;

class KLN3_API KLN3_p_node : public KLN3_basic_g_node {
public:
    KLN3_p_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_g_node* on, KLN3_h_node* h)
        : KLN3_basic_g_node(g, owner), geometry_node_(on), h_node_(h)
    {
        set_geometry_type(KLN3_GT_UNKNOWN);
    }

    // The solving operations of this kind: nothing to resolve or compute
    // here yet (its resolving and computation come with the node kinds of
    // the solver), statuses and output as a plain unknown.
    bool anything_resolvable(bool flag) override
    {
        (void)flag;
        return false;
    }
    int n_resolves() const override { return 0; }
    const KLN3_resolve_case* resolve_case(int i) const override
    {
        (void)i;
        return nullptr;
    }
    void set_solved_status() override {}
    bool rigid_to_fixed() override { return false; }
    void use_dynamic_undo() override {}
    int compute(KLN3_compute_args* args) override
    {
        (void)args;
        return KLN3_COMPUTATION_NOT_SOLVED;
    }
    void set_failed_ancestor(bool flag) override { (void)flag; }
    void not_changed(bool flag) override { (void)flag; }
    void not_consistent(bool during_drag) override { (void)during_drag; }
    void apply_output_status(KLN3_undo_mode mode) override { (void)mode; }
    void apply_transform(KLN3_transform_signature* signature) override { (void)signature; }

    KLN3_p_node* pnode() override { return this; }
    void* application_pointer() override { return application_; }
    void set_application_pointer(void* pointer) override { application_ = pointer; }
    // Tells the host (for a host parameter), then goes.
    void erase() override;
    bool toggle_fix() override
    {
        fixed_ = !fixed_;
        return true;
    }
    int fixed_type(bool own_only) override
    {
        (void)own_only;
        return fixed_ ? 7 : 0;
    }
    // Tells the host a change between fixed and unknown.
    void output_instant_status() override;

    // The node's parameter values (parameter 0, and 1 for a second
    // freedom) and its number of freedoms.
    virtual double value(int parameter) const { return parameter == 1 ? values_[1] : values_[0]; }
    void set_value(int parameter, double v) { values_[parameter == 1 ? 1 : 0] = v; }
    virtual int n_freedoms() const { return n_freedoms_; }
    void set_n_freedoms(int n) { n_freedoms_ = n; }
    // The parameter is read out (not solved for), and the dimension of its
    // bond.
    virtual bool read_out() { return read_out_; }
    void set_read_out(bool r) { read_out_ = r; }
    KLN3_d_node* d_node() const;
    // Parameter value, and the second one when there is a second freedom.
    void add_to_checksum(KLN3_checksum_data* data) const override;

    // The geometry node that the parameter lies on, and the half-bond of the
    // dimension that uses it.
    KLN3_g_node* geometry_node() const { return geometry_node_; }
    KLN3_h_node* h_node() const { return h_node_; }

private:
    KLN3_g_node* geometry_node_;
    KLN3_h_node* h_node_;
    void* application_ = nullptr;
    bool fixed_ = false;
    double values_[2] = {0.0, 0.0};
    int n_freedoms_ = 1;
    bool read_out_ = false;
};

#endif
