#ifndef KLN3_GRAPH_SPLIT_MARKER_G_NODE_H
#define KLN3_GRAPH_SPLIT_MARKER_G_NODE_H

// Split markers: the geometry nodes that the graph splitting and the
// rigid-set splitting make for every cut they keep or try. A marker stands
// in the graph for the part that was cut off; it knows the split children
// (its pieces) that replaced the cut geometries on that part, and through
// each piece the parent it replaced. Computing a kept marker finds the
// rigid transform that carries the pieces back onto their parents and
// applies it to every node of the cut-off part. A marker also decides
// whether its cut is worth keeping, undoes a cut that is not, estimates a
// rigid set's transform from its pieces, and passes statuses between
// pieces and parents.
//
// The one-point marker's part hangs on one geometry (an articulation
// point), the two-point marker's on a separation pair whose renormalised
// bonds stand for the cut-off part, the three-point marker's (made by the
// rigid-set splitting) on three geometries.

#include "common/stl/stack.h"
#include "kln3/base/transform_3d.h"
#include "kln3/nodes/g_node.h"

#include <vector>

class KLN3_d_node;
class KLN3_renormalise_d_node;
class KLN3_set_g_node;

// A geometry node without geometry of its own (kind 26), made by the solver.
class KLN3_API KLN3_marker_g_node : public KLN3_g_node {
public:
    KLN3_marker_g_node(KLN3_kln3_globals& g, KLN3_node_list* list)
        : KLN3_g_node(g, list, KLN3_GT_UNKNOWN, KLN3_geometry_type_bit(KLN3_GT_UNKNOWN), nullptr)
    {
    }

    bool a_marker() override { return true; }
    bool system() override { return true; }
};

class KLN3_API KLN3_split_marker_g_node : public KLN3_marker_g_node {
public:
    using g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;
    using d_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;

    // Counts itself in the partition's solve signature, then takes the
    // nodes of stack A (side 0) and of stack B (side 1) as its pieces, each
    // read in pop order up to a null entry; a given set records the marker.
    KLN3_split_marker_g_node(KLN3_kln3_globals& g, KLN3_node_list* list, int split_kind, KLN3_g_node* reference,
                             bool kept, int freedom_count, const g_node_stack& a, const g_node_stack& b,
                             KLN3_set_g_node* set);
    // The set forgets the marker.
    ~KLN3_split_marker_g_node() override;

    // Operations of the geometry node.
    void re_initialise() override;
    bool a_split_marker() override { return true; }
    bool system() override { return true; }
    int compute(KLN3_compute_args* args) override;
    void set_failed_ancestor(bool flag) override;
    void not_changed(bool flag) override;
    void restore_graph() override;
    bool positioned() override { return false; }

    // The marker's own operations, in their fixed order.
    virtual bool position_split_part(bool first, bool allow_set_move, int* accuracy);
    virtual void return_pieces_to_list(KLN3_g_node_list* list) { (void)list; }
    virtual bool worth_keeping() { return true; }
    virtual int two_point_rigidity() { return 0; }
    virtual void unsplit() {}
    virtual KLN3_g_node* split_piece_and_bond(KLN3_d_node** bond)
    {
        if (bond)
            *bond = nullptr;
        return nullptr;
    }
    virtual bool is_first_bond(KLN3_d_node* d)
    {
        (void)d;
        return false;
    }
    virtual bool is_second_bond(KLN3_d_node* d)
    {
        (void)d;
        return false;
    }
    virtual bool is_renormalised_bond(KLN3_d_node* d)
    {
        (void)d;
        return false;
    }
    virtual bool estimate_transform(KLN3_transform_3d* t, KLN3_g_node* node, int level, bool allow);
    virtual void check_transform(const KLN3_transform_3d& t, int* accuracy) { (void)t, (void)accuracy; }
    // 1 in the jiggled status mode, 2 with jiggled dimensions, else 0.
    virtual int accuracy_index();
    virtual KLN3_g_node* split_piece(int i)
    {
        (void)i;
        return nullptr;
    }
    virtual bool end_is_split(int i)
    {
        (void)i;
        return true;
    }

    // Kinds 1 and 2 (without angles, line set) move the part by a
    // translation only.
    bool translation_only_split() const { return split_kind_ == 1 || split_kind_ == 2; }
    // Takes every bond of the stack (emptying it).
    void add_split_bonds(d_node_stack& bonds);
    // Takes the pieces to fold back on unsplit and their targets.
    void add_unsplit_pairs(g_node_stack& targets, g_node_stack& pieces);
    // Erases the bonds the split made, after they hand over their
    // relationship nodes.
    void erase_split_bonds();
    // Walks the cut-off part from the pieces, collecting its nodes; false
    // when the part may not move by t.
    bool collect_part(const KLN3_transform_3d& t, bool move_set, g_node_stack* out);
    // Moves the collected nodes by t; false when one of them ran wild.
    bool apply_transform_to_part(const KLN3_transform_3d& t, g_node_stack* part, int* accuracy);

    int split_kind() const { return split_kind_; }
    KLN3_g_node* reference_node() const { return reference_node_; }
    bool kept() const { return kept_; }
    void set_kept(bool k) { kept_ = k; }
    int freedom_count() const { return freedom_count_; }
    KLN3_set_g_node* owning_set() const { return owning_set_; }
    int n_pieces() const { return static_cast<int>(pieces_.size()); }
    KLN3_g_node* piece(int i) const { return pieces_[static_cast<std::size_t>(i)]; }
    int side(int i) const { return sides_[static_cast<std::size_t>(i)]; }
    const std::vector<KLN3_d_node*>& split_bonds() const { return split_bonds_; }
    const std::vector<KLN3_g_node*>& unsplit_pieces() const { return unsplit_pieces_; }
    const std::vector<KLN3_g_node*>& unsplit_targets() const { return unsplit_targets_; }

protected:
    // The pieces whose positioning the marker's kind checks, and the start
    // nodes of its walk over the cut-off part.
    virtual std::vector<KLN3_g_node*> active_pieces();
    // Folds the recorded pieces back into their targets.
    void fold_back_pairs();
    // Drops a piece that an unsplit is about to erase.
    void forget_piece(KLN3_g_node* piece);
    // The pieces and their parents must agree after positioning.
    bool pieces_agree();

    int split_kind_;
    KLN3_g_node* reference_node_;
    bool kept_;
    int freedom_count_;
    std::vector<KLN3_g_node*> pieces_;
    std::vector<unsigned char> sides_;
    KLN3_set_g_node* owning_set_;
    std::vector<KLN3_d_node*> split_bonds_;
    std::vector<KLN3_g_node*> unsplit_pieces_;
    std::vector<KLN3_g_node*> unsplit_targets_;
};

class KLN3_API KLN3_one_point_marker : public KLN3_split_marker_g_node {
public:
    KLN3_one_point_marker(KLN3_kln3_globals& g, KLN3_g_node* piece, KLN3_node_list* list, int split_kind,
                          KLN3_g_node* reference, int freedom_count, const g_node_stack& a, const g_node_stack& b,
                          KLN3_set_g_node* set);

    void re_initialise() override;
    void not_consistent(bool flag) override;
    KLN3_set_g_node* split_set() override;
    bool is_a_member(KLN3_g_node* node) override { return node == piece_; }
    void restore_graph() override;
    bool position_split_part(bool first, bool allow_set_move, int* accuracy) override;
    void return_pieces_to_list(KLN3_g_node_list* list) override;
    bool worth_keeping() override;
    void unsplit() override;
    KLN3_g_node* split_piece_and_bond(KLN3_d_node** bond) override;
    bool estimate_transform(KLN3_transform_3d* t, KLN3_g_node* node, int level, bool allow) override;
    void check_transform(const KLN3_transform_3d& t, int* accuracy) override;
    KLN3_g_node* split_piece(int i) override { return i == 0 ? piece_ : nullptr; }

    KLN3_g_node* the_piece() const { return piece_; }

protected:
    std::vector<KLN3_g_node*> active_pieces() override { return {piece_}; }

private:
    KLN3_g_node* piece_;
};

class KLN3_API KLN3_two_point_marker : public KLN3_split_marker_g_node {
public:
    KLN3_two_point_marker(KLN3_kln3_globals& g, KLN3_d_node* first_bond, KLN3_d_node* second_bond,
                          KLN3_renormalise_d_node* renormalised_bond, KLN3_d_node* rearranged_bond,
                          KLN3_g_node* first_piece, bool first_split, KLN3_g_node* second_piece, bool second_split,
                          KLN3_node_list* list, int split_kind, KLN3_g_node* reference, bool kept, int freedom_count,
                          const g_node_stack& a, const g_node_stack& b, KLN3_set_g_node* set, bool use_partner,
                          KLN3_d_node* check_bond);

    void re_initialise() override;
    void not_consistent(bool flag) override;
    KLN3_set_g_node* split_set() override;
    bool is_a_member(KLN3_g_node* node) override { return node == first_piece_ || node == second_piece_; }
    bool positioned() override;
    void restore_graph() override;
    bool position_split_part(bool first, bool allow_set_move, int* accuracy) override;
    void return_pieces_to_list(KLN3_g_node_list* list) override;
    bool worth_keeping() override;
    int two_point_rigidity() override;
    void unsplit() override;
    KLN3_g_node* split_piece_and_bond(KLN3_d_node** bond) override;
    bool is_first_bond(KLN3_d_node* d) override { return d && d == first_bond_; }
    bool is_second_bond(KLN3_d_node* d) override { return d && d == second_bond_; }
    bool is_renormalised_bond(KLN3_d_node* d) override;
    bool estimate_transform(KLN3_transform_3d* t, KLN3_g_node* node, int level, bool allow) override;
    KLN3_g_node* split_piece(int i) override;
    bool end_is_split(int i) override { return i == 0 ? first_split_ : second_split_; }

    KLN3_d_node* first_bond() const { return first_bond_; }
    KLN3_d_node* second_bond() const { return second_bond_; }

protected:
    std::vector<KLN3_g_node*> active_pieces() override;

private:
    // The node at an end: its piece when the end was split, else the
    // reference node; and the parent that the end's piece stands for.
    KLN3_g_node* end_piece(int i);
    KLN3_g_node* end_parent(int i);

    KLN3_d_node* first_bond_;
    KLN3_d_node* second_bond_;
    KLN3_renormalise_d_node* renormalised_bond_;
    KLN3_d_node* rearranged_bond_;
    KLN3_g_node* first_piece_;
    KLN3_g_node* second_piece_;
    bool first_split_;
    bool second_split_;
    bool use_partner_;
    KLN3_d_node* check_bond_;
};

class KLN3_API KLN3_three_point_marker : public KLN3_split_marker_g_node {
public:
    KLN3_three_point_marker(KLN3_kln3_globals& g, KLN3_g_node* pieces[3], KLN3_d_node* first_bonds[3],
                            KLN3_d_node* second_bonds[3], KLN3_node_list* list, int split_kind, int freedom_count,
                            const g_node_stack& a, const g_node_stack& b, KLN3_set_g_node* set);

    void re_initialise() override;
    void not_consistent(bool flag) override;
    KLN3_set_g_node* split_set() override;
    bool is_a_member(KLN3_g_node* node) override;
    bool positioned() override;
    void restore_graph() override;
    bool position_split_part(bool first, bool allow_set_move, int* accuracy) override;
    bool is_first_bond(KLN3_d_node* d) override;
    bool is_second_bond(KLN3_d_node* d) override;
    bool estimate_transform(KLN3_transform_3d* t, KLN3_g_node* node, int level, bool allow) override;
    KLN3_g_node* split_piece(int i) override { return i >= 0 && i < 3 ? point_pieces_[i] : nullptr; }

protected:
    std::vector<KLN3_g_node*> active_pieces() override
    {
        return {point_pieces_[0], point_pieces_[1], point_pieces_[2]};
    }

private:
    KLN3_g_node* point_pieces_[3];
    KLN3_d_node* first_bonds_[3];
    KLN3_d_node* second_bonds_[3];
};

// The rigid transform that carries a piece onto its parent (one pair), or
// two pieces onto their parents (two pairs); false when none is found at
// the current accuracy.
KLN3_API bool KLN3_piece_to_parent_transform(KLN3_kln3_globals& g, KLN3_transform_3d* t, KLN3_g_node* piece,
                                             KLN3_g_node* parent, bool allow);
KLN3_API bool KLN3_pieces_to_parents_transform(KLN3_kln3_globals& g, KLN3_transform_3d* t, KLN3_g_node* piece_a,
                                               KLN3_g_node* parent_a, KLN3_g_node* piece_b, KLN3_g_node* parent_b,
                                               bool allow, int alias_a, int alias_b);
// Whether the rearrangement test of the pre-processor applies to the pair
// for the constraint kind.
KLN3_API bool KLN3_rearrangement_applies(KLN3_i_partition* partition, KLN3_g_node* p, KLN3_g_node* q, int kind);
// Makes a split bond redundant in favour of a rearranged one.
KLN3_API bool KLN3_make_split_bond_redundant(KLN3_i_partition* partition, KLN3_d_node* bond, KLN3_d_node* check,
                                             KLN3_g_node* p, KLN3_g_node* q);

#endif
