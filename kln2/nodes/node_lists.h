#ifndef KLN2_NODES_NODE_LISTS_H
#define KLN2_NODES_NODE_LISTS_H

// The typed lists of the 2D graph and the walks that the solve stages run
// over them. Each holds one family of nodes: geometry nodes (the API lists
// of a system and the member lists of set nodes, whose walks descend into
// members), value nodes (dimension, relation and equation nodes, with the
// list that deletes its dimension nodes when it ends), parameter nodes, and
// the further working lists of a system.
//
// Walk shapes: a flat walk calls one operation on every node; a recursive
// walk calls it on every node and, when the node has a member list, runs
// itself on that list before moving on; a flagged walk borrows a marking
// bit for its duration so that nodes reached twice are handled once. Every
// walk goes once round the ring from the head (taking the successor first,
// so the operation may move the node) and does nothing on an empty list.

#include "kln2/nodes/d_node.h"
#include "kln2/nodes/node.h"

#include "common/stl/stack.h"

#include <cstdint>

class KLN2_idimension_system;
class KLN2_g_node;
class KLN2_flag;
class KLN2_geometry;
class KLN2_manager_globals;
class QTW_box2;

// The abstract level between node lists and the lists of status nodes.
class KLN2_s_node_list : public KLN2_node_list {
public:
    using KLN2_node_list::KLN2_node_list;
};

class KLN2_g_node_list : public KLN2_s_node_list {
public:
    explicit KLN2_g_node_list(KLN2_node* owner = nullptr, const char* label = nullptr)
        : KLN2_s_node_list(label), owner(owner) {}

    // --- Virtual operations, in slot order -----------------------------------
    bool is_g_node_list() const override { return true; }
    // Also clears the bit on the members of every member that has a member
    // list, at every depth.
    void clear_marks(const KLN2_flag& flag) override;
    // Coincidence class 0 on every node, members included.
    virtual void clear_coincidence_classes();
    virtual bool is_api_list() const { return false; }
    virtual bool is_set_list() const { return false; }
    // A third kind test; no list kind answers true.
    virtual bool is_third_kind_list() const { return false; }
    // Sorts by geometry-node priority through a g heap: descending key from
    // the head.
    virtual void sort_by_priority();
    using KLN2_node_list::sort_by_priority;

    // --- Walks over geometry nodes ------------------------------------------------
    // Through KLN2_g_node_list_iter: every node and, right after it, its
    // members.
    template <class F>
    void for_each_g_node(F&& function);
    // Through KLN2_g_node_list_iter: the member function of the object
    // called with every node and, right after it, its members.
    template <class T>
    void for_each_g_node_member_call(T* object, void (T::*function)(KLN2_g_node*)) {
        for_each_g_node([object, function](KLN2_g_node* node) { (object->*function)(node); });
    }
    // A recursive walk: every node, then the walk on its member list.
    template <class F>
    void for_each_recursive(F&& function);
    // The geometry of every visited node that is not of an internal kind.
    template <class F>
    void for_each_geometry_call(F&& function);

    // Moves every node into list k - 1 of `partitions`, k its work value;
    // work values and the flag's bit are cleared on the node, its members
    // and their parameter nodes first. Each partition keeps the order.
    void distribute_to_partitions(KLN2_g_node_list** partitions, std::uint32_t flag_bit);
    // One class number of every node becomes 0, chosen by dimension type:
    // 2 concentric, 4 and 5 direction, 8 coincidence, 12 equal radius.
    void clear_class_ids(int type);
    // Folds the level value of every node (members included) into state.
    int fold_levels(int state);
    // Sets bit 8 of every node's flags, members and parameter nodes too.
    void mark_sets();
    // Node walks of the solve stages (recursive unless said otherwise).
    void add_to_model_counts();
    void release_geometry();
    void save_state();
    void restore_saved_status();
    void restore_previous_status();
    // Flat and flagged: each node once.
    void mark_resolved();
    void mark_resolved_partly();
    // Each node's geometry state with (value, no bonds, members).
    void reset_geometry_state(bool value);
    void set_kind_value(int value);
    void extend_box(QTW_box2& box, bool skip_frozen);
    // Marks every node with the flag.
    void flag_members_recursive(KLN2_flag* flag);
    void reset_member_work_values();
    // Raises the global data's first evaluation counter once for every node
    // (members included) whose transform-bias state is not "no bias" (1);
    // a node without a bias record has none.
    void count_unfixed_members();
    // The direction, concentric, equal-radius and line classes of every
    // node become 0.
    void clear_members_recursive();
    // Every node settles its active bonds (the companion of
    // restore_members).
    void refresh_members();
    // Every conic (type 6) that is not a set and whose effective node is
    // ready (dependency_ready) refreshes its conic information; nodes with
    // members are not updated themselves, the walk goes into their member
    // lists.
    void update_conics();
    // The update of every active bond of every node.
    void restore_members();
    // Every node's status-change report with the mode.
    void pass_mode_to_members(int mode);
    // Every node's output-code preparation with the value.
    void set_members_flag(int value);

    // --- Implied constraints among held geometries (implied_constraints.cpp) ---
    // Pair tests on a working list; each leaves every node in the list when
    // it returns (order not kept). The relations found become disabled
    // dimension nodes in d_list.
    void imply_parallel_perpendicular(KLN2_d_node_list* d_list, bool include_isolated);
    void imply_concentric(KLN2_d_node_list* d_list, bool include_isolated);
    // Compares the nodes of this list (taken from the head) with those of
    // `others`; nodes that are done go to `done`.
    void imply_concentric_between(KLN2_g_node_list* others, KLN2_g_node_list* done, KLN2_g_node* set,
                                  KLN2_d_node_list* d_list, KLN2_manager_globals* globals);
    void imply_equal_radius(KLN2_d_node_list* d_list, bool include_isolated);
    void imply_coincident(KLN2_d_node_list* d_list);
    void imply_points_on_curves(KLN2_d_node_list* d_list, bool gate, KLN2_manager_globals* globals);
    void imply_tangencies(KLN2_d_node_list* d_list, KLN2_manager_globals* globals);
    void imply_member_incidences(KLN2_d_node_list* d_list);
    void imply_member_tangencies(KLN2_d_node_list* d_list);

    // --- The zero-diamond rule (zero_diamond_rule.cpp) ---------------------------
    // Resolves the zero diamonds among the list's lines (two lines through
    // the same two points, or tangent to the same two circles); true when a
    // constraint was added.
    bool strip_zero_diamonds(KLN2_d_node_list* d_list);

    // The owner: the system for an API list, the set node for a member list.
    KLN2_node* owner;
};

// The geometry nodes created through the public interface for one system.
class KLN2_ds_g_node_list : public KLN2_g_node_list {
public:
    explicit KLN2_ds_g_node_list(const char* name, KLN2_idimension_system* system = nullptr);
    bool is_api_list() const override { return true; }
    KLN2_idimension_system* system() const;
    // The list's name: "unknown_list", "level_1_list", "resolved_list",
    // "unresolved_list", "unresolvable_list" or "chain_list".
    const char* name() const { return name_; }

    // --- Implied constraints among held geometries (implied_constraints.cpp) ---
    // The four passes of the fixing analysis over the system's geometry
    // nodes. The coincidence and incidence passes first delete every node
    // d_list holds; the other two add to it.
    void imply_fixed_coincidences(KLN2_d_node_list* d_list, bool with_members);
    void imply_fixed_incidences(KLN2_d_node_list* d_list, bool gate, bool with_members);
    void imply_fixed_orientations(KLN2_d_node_list* d_list, bool include_isolated, bool with_members);
    void imply_fixed_equal_radii(KLN2_d_node_list* d_list);

private:
    const char* name_;
};

// The members of one set node.
class KLN2_set_g_node_list : public KLN2_g_node_list {
public:
    explicit KLN2_set_g_node_list(KLN2_g_node* set_node);
    bool is_set_list() const override { return true; }
    KLN2_g_node* set_node() const;
};

// Iteration over a geometry-node list that also visits the members of the
// nodes that have members, right after each of them.
class KLN2_g_node_list_iter {
public:
    explicit KLN2_g_node_list_iter(KLN2_node_list* list) : list_(list) { first(); }
    void first();
    KLN2_g_node* current() const { return current_; }
    void advance();

private:
    KLN2_node_list* list_;
    KLN2_g_node* current_ = nullptr;
    // The parents whose member lists are being walked, innermost on top;
    // members with members of their own are followed at any depth.
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_g_node*, 8> parents_;
};

class KLN2_v_node_list : public KLN2_s_node_list {
public:
    using KLN2_s_node_list::KLN2_s_node_list;

    // Moves every node into list k - 1 of `partitions`, k its work value,
    // clearing the work value and the flag's bit; order kept.
    void distribute_to_partitions(KLN2_node_list** partitions, std::uint32_t flag_bit);
    // The operation at once for each node that does not defer; deferred
    // nodes afterwards, lock-whole dimension nodes before the others.
    template <class F>
    void apply_deferring_locks(F&& function);
    // Folds the level value of every node into state.
    int fold_levels(int state);
    // Sum of an integer operation over the nodes.
    template <class F>
    int sum_counts(F&& function) {
        int sum = 0;
        for_each([&](KLN2_node* node) {
            sum += function(static_cast<KLN2_v_node*>(node));
            return 0;
        });
        return sum;
    }
    // Whether any node's kind code is 3.
    bool has_kind_3();
    // Sets bits in the flag word of every node.
    void set_flag_bits(std::uint32_t bits);
};

class KLN2_d_node_list : public KLN2_v_node_list {
public:
    using KLN2_v_node_list::KLN2_v_node_list;
};
class KLN2_r_node_list : public KLN2_v_node_list {
public:
    using KLN2_v_node_list::KLN2_v_node_list;
};
class KLN2_e_node_list : public KLN2_v_node_list {
public:
    using KLN2_v_node_list::KLN2_v_node_list;
};

// Dimension nodes owned for the length of one reduction pass: the list
// removes and deletes every node it still holds when it ends.
class KLN2_temp_d_node_list : public KLN2_d_node_list {
public:
    using KLN2_d_node_list::KLN2_d_node_list;
    ~KLN2_temp_d_node_list() override { delete_all(); }
};

// The parameter nodes of one geometry node.
class KLN2_p_node_list : public KLN2_s_node_list {
public:
    using KLN2_s_node_list::KLN2_s_node_list;
};

class KLN2_f_node_list : public KLN2_node_list {};
class KLN2_soft_ref_list : public KLN2_node_list {};
class KLN2_high_level_txb_d_node_list : public KLN2_node_list {};

// --- Walk templates -------------------------------------------------------------

// A member list of a node, asked through a forward declaration.
KLN2_g_node_list* KLN2_member_list_of(KLN2_g_node* node);
KLN2_geometry* KLN2_own_geometry_of(KLN2_g_node* node);
KLN2_g_node* KLN2_as_g_node(KLN2_node* node);
bool KLN2_defers(KLN2_node* node);
bool KLN2_is_lock_whole(KLN2_node* node);

template <class F>
void KLN2_g_node_list::for_each_g_node(F&& function) {
    for (KLN2_g_node_list_iter it(this); it.current() != nullptr; it.advance())
        function(it.current());
}

template <class F>
void KLN2_g_node_list::for_each_recursive(F&& function) {
    // Depth of set nesting is small; recursion follows it only.
    for_each([&](KLN2_node* node) {
        KLN2_g_node* g = KLN2_as_g_node(node);
        if (g == nullptr)
            return 0;
        function(g);
        if (KLN2_g_node_list* members = KLN2_member_list_of(g))
            members->for_each_recursive(function);
        return 0;
    });
}

template <class F>
void KLN2_g_node_list::for_each_geometry_call(F&& function) {
    for_each_g_node([&](KLN2_g_node* g) {
        if (KLN2_geometry* geometry = KLN2_own_geometry_of(g))
            function(geometry);
    });
}

template <class F>
void KLN2_v_node_list::apply_deferring_locks(F&& function) {
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_node*, 128> locks;
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_node*, 128> others;
    for_each([&](KLN2_node* node) {
        if (!KLN2_defers(node))
            function(static_cast<KLN2_v_node*>(node));
        else if (KLN2_is_lock_whole(node))
            locks.push(node);
        else
            others.push(node);
        return 0;
    });
    KLN2_node* node = nullptr;
    while (locks.pop(&node))
        function(static_cast<KLN2_v_node*>(node));
    while (others.pop(&node))
        function(static_cast<KLN2_v_node*>(node));
}

#endif
