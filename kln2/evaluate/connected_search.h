#ifndef KLN2_EVALUATE_CONNECTED_SEARCH_H
#define KLN2_EVALUATE_CONNECTED_SEARCH_H

// All-connected searches over the geometry nodes of the 2D graph. A search
// policy (KLN2_all_connected_data and its kinds) decides, node by node,
// which nodes are expanded and which bonds and further relations a search
// follows, and owns the marking bit by which the search knows the nodes it
// has entered. A node takes part through its accept_visitor operation,
// which offers its bonds and relations to the search engine; the engine
// either recurses into each accepted neighbour at once (the depth-first
// engine, bounded by the system's recursion budget) or collects them for an
// iterative walk one depth at a time (the next-depth engine).

#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node.h"
#include "kln2/util/vec2.h"

#include <cstdint>

class KLN2_idimension_system;

class KLN2_all_connected_data {
public:
    // Borrows the policy's marking bit from the pool.
    explicit KLN2_all_connected_data(KLN2_flag_pool* pool);
    KLN2_all_connected_data(const KLN2_all_connected_data&) = delete;
    KLN2_all_connected_data& operator=(const KLN2_all_connected_data&) = delete;
    // Clears the policy's mark from every node it still marks and gives the
    // bit back.
    virtual ~KLN2_all_connected_data();

    // --- The policy's tests, in slot order --------------------------------------
    // Whether the node is not looked at at all.
    virtual bool skip(KLN2_g_node*) { return false; }
    // Whether a node that was just entered is expanded (its bonds and
    // relations offered).
    virtual bool enter_node(KLN2_g_node*) { return true; }
    // Whether the bond of an expanded node is followed.
    virtual bool cross_bond(KLN2_h_node*) { return true; }
    // Called after the walk through a followed bond came back.
    virtual void leave_bond(KLN2_h_node*) {}
    // The handler of a node entered but not expanded.
    virtual void unexpanded(KLN2_g_node*) {}
    // The handler at the end of every entered node.
    virtual void end_of_node(KLN2_g_node*, KLN2_h_node*) {}
    // Whether the owner of a value source is expanded into the search.
    virtual bool accepts_value_source(KLN2_g_node*) { return false; }
    // The relations beside the bonds that the search follows.
    virtual bool follows_sub_items() { return false; }
    virtual bool follows_parent() { return false; }
    virtual bool follows_linked_node() { return false; }
    virtual bool follows_chain_node() { return false; }
    virtual bool follows_owning_set() { return true; }
    virtual bool accepts_reference(KLN2_hr_node*) { return false; }
    virtual bool follows_member_links() { return false; }
    virtual bool accepts_cf_node(KLN2_ap_node*) { return false; }
    // The handler of a computed-from entry's target.
    virtual void computed_from(KLN2_g_node*, KLN2_node*) {}
    // The node a search derives from a bond of a value-carrying kind; null
    // when it derives none.
    virtual KLN2_g_node* derived_from_entry(KLN2_h_node*) { return nullptr; }
    // Whether the depth-first engine may continue from the node iteratively
    // once its budget ran out.
    virtual bool may_continue_iteratively(KLN2_g_node*, KLN2_h_node*) { return true; }

    // --- The mark ------------------------------------------------------------------
    bool is_marked(const KLN2_node* node) const { return flag.is_marked(node); }
    void mark(KLN2_node* node) { flag.set_mark(node); }
    void clear_mark(KLN2_node* node) { flag.clear_mark(node); }
    // Clears every mark the policy set and gives the bit back (once).
    void release_flag();
    bool has_bit() const { return flag.bit() != 0; }

    // The policy's marking flag (records every node it marks).
    KLN2_auto_reset_flag flag;
};

// The deleting destructor of a policy, as a clean-up action.
void KLN2_destroy_all_connected_data(KLN2_all_connected_data* data);

// A search engine: the policy and where the neighbours of an offered node go.
class KLN2_node_search {
public:
    KLN2_node_search(KLN2_all_connected_data* data, KLN2_idimension_system* system);
    KLN2_node_search(const KLN2_node_search&) = delete;
    KLN2_node_search& operator=(const KLN2_node_search&) = delete;
    virtual ~KLN2_node_search() = default;

    // A node reached from the offered node, through the far entry `entry`
    // of the followed bond `via` (both null for other relations).
    virtual void reach(KLN2_g_node* node, KLN2_h_node* entry, KLN2_h_node* via) = 0;

    KLN2_all_connected_data* data;
    KLN2_idimension_system* system;
};

// A charge on a recursion budget for the length of a scope: taken on entry,
// given back on exit; a charge or refund that leaves the budget below zero
// raises the exhausted flag.
class KLN2_recursion_charge {
public:
    KLN2_recursion_charge(std::int32_t* budget, bool* exhausted, std::int32_t amount)
        : budget_(budget), exhausted_(exhausted), amount_(amount) {
        *budget_ -= amount_;
        if (*budget_ < 0)
            *exhausted_ = true;
    }
    ~KLN2_recursion_charge() {
        *budget_ += amount_;
        if (*budget_ < 0)
            *exhausted_ = true;
    }
    KLN2_recursion_charge(const KLN2_recursion_charge&) = delete;
    KLN2_recursion_charge& operator=(const KLN2_recursion_charge&) = delete;
    // Whether the budget is still at or above zero.
    bool within() const { return *budget_ >= 0; }

private:
    std::int32_t* budget_;
    bool* exhausted_;
    std::int32_t amount_;
};

// The budget of a system, or a budget of the caller's when there is none.
struct KLN2_budget_ref {
    KLN2_budget_ref(KLN2_idimension_system* system, std::int32_t* own_budget, bool* own_flag);
    std::int32_t* budget;
    bool* exhausted;
};

// The recursive depth-first engine: a step charges 112 units of the
// budget; while the budget lasts, the node is recorded (when it lacks the
// policy's mark) and offers its bonds, and the engine recurses into every
// accepted neighbour; once the budget ran out, the walk from the node goes
// on iteratively (KLN2_g_node::expand_search) when the policy allows it.
class KLN2_depth_first_recursive_search : public KLN2_node_search {
public:
    static constexpr std::int32_t step_charge = 112;

    KLN2_depth_first_recursive_search(KLN2_all_connected_data* data, KLN2_idimension_system* system);
    void run(KLN2_g_node* start, KLN2_h_node* entry);
    void reach(KLN2_g_node* node, KLN2_h_node* entry, KLN2_h_node* via) override;

    // The nodes entered, the most recent on top.
    KLN2_g_node_stack record;

private:
    void step(KLN2_g_node* node, KLN2_h_node* entry);

    std::int32_t own_budget_ = 400000;
    bool own_exhausted_ = false;
    KLN2_budget_ref budget_;
};

// The iterative engine: collects the neighbours of the node offered, with
// the entries they were reached through.
class KLN2_next_depth_search : public KLN2_node_search {
public:
    KLN2_next_depth_search(KLN2_all_connected_data* data, KLN2_idimension_system* system)
        : KLN2_node_search(data, system) {}
    void reach(KLN2_g_node* node, KLN2_h_node* entry, KLN2_h_node* via) override;

    KLN2_g_node_stack found_nodes;
    KLN2_h_node_stack found_entries;
};

// --- Policy kinds of the geometry-node algorithms -------------------------------------

// Spreads a failure status: every node entered that carries a solved
// status (10 to 12) or is unknown takes the status.
class KLN2_not_consistent_data : public KLN2_all_connected_data {
public:
    KLN2_not_consistent_data(KLN2_flag_pool* pool, int status) : KLN2_all_connected_data(pool), status(status) {}
    bool enter_node(KLN2_g_node* node) override;
    int status;
};

// Collects the group that a computed set stands for: every node entered
// other than fixed ones (which are not expanded) joins the group.
class KLN2_set_computing_data : public KLN2_all_connected_data {
public:
    KLN2_set_computing_data(KLN2_flag_pool* pool, KLN2_g_node* computing)
        : KLN2_all_connected_data(pool), computing(computing) {}
    bool enter_node(KLN2_g_node* node) override;
    KLN2_g_node* computing;
    KLN2_g_node_stack group;
};
using KLN2_scalable_set_computing_object = KLN2_set_computing_data;

// The affine kind of the computing search, with its mode and value.
class KLN2_affine_set_computing_object : public KLN2_set_computing_data {
public:
    KLN2_affine_set_computing_object(KLN2_flag_pool* pool, KLN2_g_node* computing, int mode, int value)
        : KLN2_set_computing_data(pool, computing), mode(mode), value(value) {}
    int mode;
    int value;
};

// Moves every free node of a group by a transform-like operation; fixed
// nodes are not expanded.
class KLN2_group_move_data : public KLN2_all_connected_data {
public:
    explicit KLN2_group_move_data(KLN2_flag_pool* pool) : KLN2_all_connected_data(pool) {}
    bool enter_node(KLN2_g_node* node) override;
    bool cross_bond(KLN2_h_node* entry) override;
    // The move of one node's geometry.
    virtual void move(KLN2_g_node*) {}
    // A bond that the move does not cross (the scaling dimension's own).
    KLN2_d_node* excluded = nullptr;
};

// Scales the group about a centre by a factor.
class KLN2_scale_search_data : public KLN2_group_move_data {
public:
    KLN2_scale_search_data(KLN2_flag_pool* pool, double factor, const QTW_vec2& centre);
    void move(KLN2_g_node* node) override;
    double factor;
    QTW_vec2 centre;
};

// Resets the transform copy of every node of the group.
class KLN2_reset_transforms_data : public KLN2_group_move_data {
public:
    explicit KLN2_reset_transforms_data(KLN2_flag_pool* pool) : KLN2_group_move_data(pool) {}
    void move(KLN2_g_node* node) override;
};

// Marks every node of a group not changed (status 9) when the group kept its
// place, or failed (status given) when its computation failed.
class KLN2_group_status_data : public KLN2_group_move_data {
public:
    KLN2_group_status_data(KLN2_flag_pool* pool, int status) : KLN2_group_move_data(pool), status(status) {}
    void move(KLN2_g_node* node) override;
    int status;
};

// The find-path policy: a depth-first search towards a target; the bonds
// followed on the way to it are kept on a path stack. A fixed node (one
// that carries a fix status) is not expanded when skip_fixed is set.
class KLN2_find_path : public KLN2_all_connected_data {
public:
    KLN2_find_path(KLN2_g_node* target, KLN2_flag_pool* pool, int exact_target, KLN2_h_node_stack* path,
                   bool skip_fixed);
    ~KLN2_find_path() override = default;
    bool enter_node(KLN2_g_node* node) override;
    bool cross_bond(KLN2_h_node* entry) override;
    void leave_bond(KLN2_h_node* entry) override;
    bool follows_owning_set() override { return false; }
    // Which bonds the kind follows (none in the base).
    virtual bool accepts_bond(KLN2_h_node*) { return false; }
    // The target test when the target is not matched by identity.
    virtual bool is_target(KLN2_g_node* node) { return node == target; }

    KLN2_g_node* target;
    std::int32_t exact_target;
    bool skip_fixed;
    KLN2_h_node_stack* path;
    bool found = false;
    bool valued = false;
};

#endif
