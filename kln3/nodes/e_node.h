#ifndef KLN3_NODES_E_NODE_H
#define KLN3_NODES_E_NODE_H

// The equation node: a linear equation or inequality, or a non-linear
// equation, over the variables of its terms.
//
// Only the part that the transmit writer uses is declared so far; the class
// grows with the equation nodes.

#include "common/stl/stack.h"
#include "kln3/nodes/v_node.h"

class KLN3_API KLN3_e_node : public KLN3_v_node {
public:
    using term_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_cf_node*, 128>;

    KLN3_e_node(KLN3_kln_globals& g, KLN3_node_list* owner, bool linear, bool inequality)
        : KLN3_v_node(g, owner), linear_(linear), inequality_(inequality)
    {
    }
    // A host equation in the list; the constant form keeps the constant
    // given with it.
    KLN3_e_node(KLN3_kln_globals& g, void* application, KLN3_node_list* owner, bool linear, bool inequality)
        : KLN3_v_node(g, owner), linear_(linear), inequality_(inequality), application_(application)
    {
    }
    KLN3_e_node(KLN3_kln_globals& g, void* application, KLN3_node_list* owner, bool inequality, double constant)
        : KLN3_v_node(g, owner), linear_(true), inequality_(inequality), application_(application),
          constant_(constant), has_constant_(true)
    {
    }

    // Erases its terms, tells the host (for a host equation), then goes.
    void erase() override;
    void* application_pointer() override { return application_; }
    void set_application_pointer(void* pointer) override { application_ = pointer; }
    bool has_constant() const { return has_constant_; }
    double constant() const { return constant_; }
    // Drops a term from the equation (the term itself is not erased).
    void remove_reference(KLN3_cf_node* term) { terms_.remove(term); }

    // Merges the variable classes of an equivalence.
    void update_type_classes() override;

    // The equation as a piece of an over-defined region.
    bool populate(KLN3_od_piece_data& data) override;
    // The inequality that belongs to a bounded dimension.
    virtual bool bounded_dimension_inequality() const { return false; }
    KLN3_e_node* enode() override { return this; }
    // Equation rule of the growable subdiagram.
    bool grow_from(KLN3_growable_subdiagram* sd, KLN3_flagged<KLN3_basic_g_node*>* visited) override;

    bool linear_equation() const { return linear_; }
    bool inequality() const { return inequality_; }
    const term_stack& terms() const { return terms_; }
    void add_term(KLN3_cf_node* t) { terms_.push(t); }

private:
    bool linear_;
    bool inequality_;
    term_stack terms_;
    void* application_ = nullptr;
    double constant_ = 0.0;
    bool has_constant_ = false;
};

#endif
