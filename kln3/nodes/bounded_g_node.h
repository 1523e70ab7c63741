#ifndef KLN3_NODES_BOUNDED_G_NODE_H
#define KLN3_NODES_BOUNDED_G_NODE_H

// The companion through which a geometry constrained by bounded dimensions
// is solved: it decides which bounded dimensions must be held at a limit
// and which may stay free, and keeps one chosen root (solution branch) for
// every subset of bounded dimensions that may be held.
//
// Also here: the scope objects that let the members of rigid sets move on
// their own for a while and put them back under their sets when they end.

#include "common/stl/stack.h"
#include "kln3/base/root.h"
#include "kln3/include/kln3_export.h"
#include "kln3/nodes/g_node.h"

#include <vector>

class KLN3_bounded_d_node;
class KLN3_geometry;
class KLN3_i_partition;
class KLN3_propagate_transforms;
class KLN3_set_g_node;

using KLN3_bounded_d_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_bounded_d_node*, 128>;
using KLN3_geometry_list = std::vector<KLN3_geometry*>;

// One entry of the root table: the root chosen for one subset of held
// bounded dimensions and the far-end geometries it was computed from.
struct KLN3_API KLN3_bounded_root {
    KLN3_root root;
    KLN3_geometry_list geometries;
    // The same geometries, whatever their order.
    bool matches(const KLN3_geometry_list& other) const;
};

// The next k-element subset of n positions in lexicographic order: with
// first set, positions becomes 0 .. k - 1; otherwise the last position
// that can move moves up by one and those after it follow. 0 for a subset,
// -1 after the last one (also when k > n).
KLN3_API int KLN3_next_subset(int n, int k, int* positions, bool first);

// Counts through the limit combinations of n bounded dimensions like a
// binary counter, dimension 0 the lowest digit (0 at its first limit, 1 at
// its second); a dimension that lacks a limit or whose limits coincide is
// never moved to its second. False when no combination is left.
KLN3_API bool KLN3_next_bound_combination(KLN3_bounded_d_node* const* list, int n, int* choice);

class KLN3_API KLN3_bounded_g_node : public KLN3_basic_g_node {
public:
    // In the list, for the wrapped node, which refers back to it.
    KLN3_bounded_g_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_g_node* wrapped);
    KLN3_bounded_g_node(const KLN3_bounded_g_node&) = delete;
    KLN3_bounded_g_node& operator=(const KLN3_bounded_g_node&) = delete;

    // The basic node's operations that this class answers (in their order).
    ~KLN3_bounded_g_node() override;
    bool anything_resolvable(bool flag) override;
    int n_resolves() const override { return 0; }
    const KLN3_resolve_case* resolve_case(int i) const override;
    int graph_num() const override { return wrapped_->graph_num(); }
    void set_status(KLN3_node_status s) override;
    void update_not_consistent(bool flag) override;
    void set_solved_status() override {}
    bool rigid_to_fixed() override { return wrapped_->rigid_to_fixed(); }
    void use_dynamic_undo() override { wrapped_->use_dynamic_undo(); }
    int compute(KLN3_compute_args* args) override;
    void set_failed_ancestor(bool flag) override { wrapped_->set_failed_ancestor(flag); }
    void not_changed(bool flag) override;
    void not_consistent(bool during_drag) override;
    void apply_output_status(KLN3_undo_mode mode) override { (void)mode; }
    void apply_transform(KLN3_transform_signature* signature) override { (void)signature; }

    KLN3_g_node* wrapped() const { return wrapped_; }
    int n_roots() const { return n_roots_; }
    const KLN3_bounded_root& root_entry(int i) const { return roots_[i]; }

    // Splits the given bonds (the wrapped node's active bonds when null)
    // into those of bounded dimensions and the others.
    void split_bounded_bonds(const KLN3_h_node_stack* bonds, KLN3_h_node_stack* bounded,
                             KLN3_h_node_stack* ordinary);
    // Builds the root table (2^b entries for b bounded bonds) and returns
    // the last root number computed.
    int build_roots();
    // Copies into the wrapped node the root of the first entry whose
    // geometries match; false when none does.
    bool select_root(const KLN3_geometry_list& geometries);
    // The bounded solve over the split bonds.
    int solve_bounded(KLN3_compute_args* args, KLN3_h_node_stack* bounded, KLN3_h_node_stack* ordinary,
                      KLN3_r_node_stack* r_nodes, bool first_free, bool second_free,
                      KLN3_propagate_transforms* propagation, bool final_check);
    // The bounded solve over the given bonds, without the final bond check.
    int solve_with_bonds(KLN3_compute_args* args, KLN3_h_node_stack* bonds, KLN3_r_node_stack* r_nodes,
                         bool first_free, bool second_free, KLN3_propagate_transforms* propagation);
    // Computes the node with every either-limit dimension at the limit that
    // moves the geometry least.
    int choose_bounds(KLN3_compute_args* args, KLN3_h_node_stack* bonds, KLN3_r_node_stack* r_nodes,
                      bool first_free, bool second_free, KLN3_propagate_transforms* propagation,
                      KLN3_bounded_d_node_stack* either);
    // Lets the variables of the bounded dimensions on the wrapped node's
    // active bonds resolve, the last collected first.
    void resolve_bound_variables(KLN3_g_node_list* list, KLN3_g_node_list* list2, int* counter);

    // The far-end geometries of the bonds.
    static KLN3_geometry_list far_geometries(const KLN3_h_node_stack& bonds);

private:
    int compute_once(KLN3_compute_args* args, KLN3_h_node_stack* bonds, KLN3_r_node_stack* r_nodes, bool first_free,
                     bool second_free, KLN3_propagate_transforms* propagation);
    void destroy_roots();

    KLN3_g_node* wrapped_;
    KLN3_bounded_root* roots_ = nullptr;
    int n_roots_ = 0;
};

// Lets the members of one rigid set (or one member only) keep transforms of
// their own while the object lives.
class KLN3_API KLN3_temp_break_set_rigidity {
public:
    explicit KLN3_temp_break_set_rigidity(KLN3_set_g_node* set);
    KLN3_temp_break_set_rigidity(KLN3_set_g_node* set, KLN3_g_node* member);
    KLN3_temp_break_set_rigidity(const KLN3_temp_break_set_rigidity& other) = default;
    KLN3_temp_break_set_rigidity& operator=(const KLN3_temp_break_set_rigidity& other) = default;
    ~KLN3_temp_break_set_rigidity();

    bool active() const { return active_; }

private:
    void initialise();

    KLN3_set_g_node* set_;
    KLN3_g_node* member_;
    bool active_ = true;
    bool single_member_ = false;
    bool saved_switch_ = false;
};

// Lets the members of every rigid set of a partition (or of the given
// sets) keep transforms of their own while the object lives.
class KLN3_API KLN3_temp_break_sets {
public:
    using set_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_set_g_node*, 128>;

    KLN3_temp_break_sets(KLN3_kln3_globals& g, const KLN3_i_partition* partition, const set_stack* sets);
    KLN3_temp_break_sets(const KLN3_temp_break_sets&) = delete;
    KLN3_temp_break_sets& operator=(const KLN3_temp_break_sets& other);
    ~KLN3_temp_break_sets();

    const set_stack& sets() const { return sets_; }

private:
    void init_set_rigidity_breaking(const KLN3_i_partition* partition, const set_stack* given);

    KLN3_kln3_globals* globals_;
    set_stack sets_;
};

// Lets the given nodes keep transforms of their own while the object
// lives, whatever the system's switch says.
class KLN3_API KLN3_temp_break_node_rigidity {
public:
    using node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>;

    explicit KLN3_temp_break_node_rigidity(const KLN3_g_node_stack& nodes);
    KLN3_temp_break_node_rigidity(KLN3_basic_g_node* first, KLN3_g_node* second, KLN3_g_node* third);
    KLN3_temp_break_node_rigidity(const KLN3_temp_break_node_rigidity&) = delete;
    KLN3_temp_break_node_rigidity& operator=(const KLN3_temp_break_node_rigidity&) = delete;
    ~KLN3_temp_break_node_rigidity();

    void initialise();

private:
    node_stack nodes_;
};

#endif
