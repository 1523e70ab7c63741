#ifndef KLN3_NODES_G_NODE_H
#define KLN3_NODES_G_NODE_H

// The graph node of one geometry: the solver's geometry with its rigid-set
// membership and the references back to the nodes the host created.
//
// Only the part that the journal, the transmit writer and the drag checks
// use is declared so far; the class grows with the graph nodes.

#include "kln3/base/parametric_types.h"
#include "kln3/nodes/basic_g_node.h"

class KLN3_application_geometry;
class KLN3_base_frustum;
class KLN3_basic_g_node_list;
class KLN3_geometry;
class KLN3_rnv_data;
class KLN3_internal_geometry;
class KLN3_ladder_class;
class KLN3_si_node;

class KLN3_API KLN3_g_node : public KLN3_basic_g_node {
public:
    KLN3_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_geometry_type type, KLN3_geometry_type_bp type_bp,
                KLN3_geometry* geometry)
        : KLN3_basic_g_node(g, owner, type, type_bp), geometry_(geometry)
    {
    }

    // Erases the node's assembly data with it.
    ~KLN3_g_node() override;
    // A node of the given kind in the list, for a host geometry (or for an
    // internal geometry when the host geometry is null), reaching the host
    // through the frustum. The two switches ask for the cached data to be
    // refreshed and for a reference node to be made.
    KLN3_g_node(KLN3_kln3_globals& g, KLN3_application_geometry* application, KLN3_basic_g_node_list* list,
                KLN3_geometry_type type, KLN3_internal_geometry* internal, bool refresh_cache, bool make_reference,
                KLN3_base_frustum* frustum);

    KLN3_g_node* gnode() override { return this; }
    void* application_pointer() override { return application_; }
    void set_application_pointer(void* pointer) override
    {
        application_ = static_cast<KLN3_application_geometry*>(pointer);
    }
    void set_frustum(KLN3_base_frustum* frustum) override { frustum_ = frustum; }

    // Erases the dimensions, radius and parameter nodes attached to the
    // node and its set membership, tells the host (for a node of a host
    // geometry), then erases the node.
    void erase() override;
    // Fixed by the host: fixed type 7 (at least the fixed type of its set
    // unless own_only), 0 when free.
    bool fixed() const override { return fixed_; }
    bool toggle_fix() override;
    int fixed_type(bool own_only) override;
    // When whether the node is fixed differs from whether the host was told
    // so, tells the host the change (to fixed, or back to unknown).
    void output_instant_status() override;

    // The node's pattern reference node (patterns only), or null.
    virtual KLN3_g_node* pattern_ref_node() { return nullptr; }
    // The node that the host created and this one stands for.
    virtual KLN3_g_node* original_application_gnode() { return this; }
    // The rigid set that the host put the node in, or null.
    virtual KLN3_set_g_node* original_application_set() { return original_application_set_; }
    // The geometry nodes of a set: with out null, their number; otherwise
    // also up to n of them written to out.
    virtual int get_assoc_g_nodes(int n, KLN3_g_node** out, void** data, bool flag)
    {
        (void)n, (void)out, (void)data, (void)flag;
        return 0;
    }

    // A curve's parameter range: bounded, or periodic (no limits).
    virtual KLN3_parametric_type parametric_limits(double* min, double* max)
    {
        (void)min, (void)max;
        return KLN3_PARAMETRIC_PERIODIC;
    }

    // Refreshes the cached host data; true when it changed.
    virtual bool update_cache(bool refresh, bool force)
    {
        (void)refresh, (void)force;
        return false;
    }
    // Makes the node dormant while it is being added, when the host asks so.
    virtual void make_dormant_during_add() { dormant_during_add_ = true; }
    bool made_dormant_during_add() const { return dormant_during_add_; }

    KLN3_application_geometry* application_geometry() const { return application_; }
    KLN3_base_frustum* frustum() const { return frustum_; }
    KLN3_internal_geometry* internal_geometry() const { return internal_; }

    // The ladder class the node belongs to, or null.
    virtual KLN3_ladder_class* ladder_class() { return nullptr; }
    // A member of a rigid set that takes no part in solving.
    virtual bool passive_in_set() { return false; }

    // The mark of a node pinned by a drag.
    bool being_pinned() const { return being_pinned_; }
    void set_being_pinned(bool on) { being_pinned_ = on; }
    // Adds a user resolve bias of the type with the weight on the component
    // (0: the whole geometry) to the biases in use; true when added.
    bool add_user_bias(KLN3_res_bias_type type, double weight, int component);

    KLN3_geometry* geometry() const { return geometry_; }
    // The node's membership of its rigid set; with search, also a dormant
    // membership.
    KLN3_si_node* si_node(bool search = false) const { return search ? set_membership_ : cached_si_node_; }
    void set_si_node(KLN3_si_node* s)
    {
        set_membership_ = s;
        cached_si_node_ = s;
    }
    // The membership alone (a dormant one is not cached).
    void set_pointer_to_set(KLN3_si_node* s) { set_membership_ = s; }
    void set_original_application_set(KLN3_set_g_node* s) { original_application_set_ = s; }
    // The rigid set that holds the node as an active member, or null
    // (defined with the rigid set node).
    KLN3_set_g_node* set() const;

    // The node's assembly-motion data, made on first use: the record of a
    // rigid set for a set node, of one geometry otherwise.
    KLN3_rnv_data* rnv_data();
    // Gives the node's assembly data a tie list owned by the node when it
    // has none.
    void verify_hrnv_list();

    // The node's fixed status: 7 a fixed node, 5 a fixed node also fixed
    // for dragging.
    int fixed_status() const { return fixed_status_; }
    void set_fixed_status(int s) { fixed_status_ = s; }

private:
    KLN3_geometry* geometry_ = nullptr;
    KLN3_application_geometry* application_ = nullptr;
    KLN3_base_frustum* frustum_ = nullptr;
    KLN3_internal_geometry* internal_ = nullptr;
    bool being_pinned_ = false;
    bool dormant_during_add_ = false;
    KLN3_si_node* set_membership_ = nullptr;
    KLN3_si_node* cached_si_node_ = nullptr;
    KLN3_set_g_node* original_application_set_ = nullptr;
    KLN3_rnv_data* rnv_data_ = nullptr;
    int fixed_status_ = 0;
    bool fixed_ = false;
};

// Walks the geometry nodes of a list from its head once round.
class KLN3_API KLN3_g_node_iter {
public:
    explicit KLN3_g_node_iter(const KLN3_node_list* list) : iter_(list) { skip_other_nodes(); }

    // Advances to the next geometry node of the list and returns the iterator.
    KLN3_g_node_iter& next()
    {
        iter_.next();
        skip_other_nodes();
        return *this;
    }
    KLN3_g_node_iter& operator++() { return next(); }
    KLN3_g_node* cur() const { return iter_.cur() ? static_cast<KLN3_basic_g_node*>(iter_.cur())->gnode() : nullptr; }
    operator KLN3_g_node*() const { return cur(); }
    KLN3_g_node* operator->() const { return cur(); }

private:
    void skip_other_nodes()
    {
        while (iter_.cur() && !static_cast<KLN3_basic_g_node*>(iter_.cur())->gnode())
            iter_.next();
    }

    KLN3_node_iter iter_;
};

#endif
