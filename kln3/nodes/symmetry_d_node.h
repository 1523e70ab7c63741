#ifndef KLN3_NODES_SYMMETRY_D_NODE_H
#define KLN3_NODES_SYMMETRY_D_NODE_H

// Symmetry. A symmetric dimension says that two geometries are mirror images
// of each other in a third, the symmetry plane or axis. Once initialised it
// hands the relation to a rigid symmetry star with two end bonds (type 103)
// and an axis bond (type 104), and prunes itself.

#include "kln3/nodes/star_node.h"

class KLN3_set_g_node;
class KLN3_symmetry_star;

class KLN3_API KLN3_symmetric_d_node : public KLN3_d_node {
public:
    static constexpr int symmetric_type = 50;

    // A host symmetric dimension between e1 and e2 about third.
    KLN3_symmetric_d_node(KLN3_kln3_globals& g, void* application, KLN3_g_node* e1, KLN3_g_node* e2,
                          KLN3_g_node* third, KLN3_node_list* list, KLN3_base_frustum* frustum);
    // A copy of a model dimension between e1 and e2 about third: it checks
    // the first end's components.
    KLN3_symmetric_d_node(KLN3_kln3_globals& g, KLN3_d_node* model, KLN3_g_node* e1, KLN3_g_node* e2,
                          KLN3_g_node* third, KLN3_node_list* list);

    // Makes the star and its bonds in the lists of the first end's
    // partition, then prunes the dimension as solved.
    void initialise();
    // Unlinks the star and forgets it.
    void clean_up();
    void erase() override;

    KLN3_g_node* symmetry_axis() const { return third_node_; }
    KLN3_g_node* third_node() const { return third_node_; }
    void set_third_node(KLN3_g_node* g) { third_node_ = g; }
    int n_stars() const { return n_stars_; }
    KLN3_symmetry_star* star(int i) const { return i >= 0 && i < n_stars_ ? stars_[i] : nullptr; }
    KLN3_symmetry_star* symmetry_star() const { return symmetry_star_; }
    void forget_star() { symmetry_star_ = nullptr; }
    KLN3_star_node* star_node() override;
    int component() const { return component_; }

    // Directions: the first end has one; the sense the two ends keep (1
    // aligned, 2 anti-aligned, 0 free); the dot product of the second end's
    // direction with the first's mirrored in the third's.
    bool alignable() override;
    int alignment() override;
    bool aligned() { return alignment() == 1; }
    double measured_alignment();

    bool satisfied(bool flag) override;
    int check_computation(void* a, void* b, int mode, int flag) override;
    bool between_fixed() override;
    bool was_between_fixed() { return between_fixed(); }
    bool was_between_rigid(bool flag)
    {
        (void)flag;
        return between_rigid();
    }
    KLN3_set_g_node* inside_set(bool flag) override;

private:
    KLN3_g_node* end(bool first) const;

    KLN3_g_node* third_node_;
    KLN3_symmetry_star** stars_ = nullptr;
    int n_stars_ = 0;
    int component_ = 0;
    KLN3_symmetry_star* symmetry_star_ = nullptr;
};

class KLN3_API KLN3_symmetry_star : public KLN3_rigid_star_node {
public:
    KLN3_symmetry_star(KLN3_kln3_globals& g, KLN3_symmetric_d_node* d, KLN3_node_list* owner)
        : KLN3_rigid_star_node(g, owner), symmetric_d_node_(d)
    {
    }

    // Makes the symmetric dimension forget the star, then erases it.
    void erase() override;
    KLN3_symmetry_star* symmetry_star() { return this; }
    bool a_symmetry_star() const { return true; }
    KLN3_symmetric_d_node* originating_bond() const override { return symmetric_d_node_; }
    KLN3_symmetric_d_node* originating_bond() override { return symmetric_d_node_; }
    // Resolved once nothing at it is active: status 16, its active bonds
    // passified with status 16, the star into the resolved list and its
    // supports into the unresolved one.
    bool resolve(const KLN3_resolve_case* c, KLN3_g_node_list* resolved, KLN3_g_node_list* unresolved,
                 KLN3_d_node_list* dimensions, int* n, bool flag) override;
    // The one multiplier 1, and the current third node.
    KLN3_int_vector effective_multiplier() override;
    std::vector<KLN3_g_node*> effective_third_nodes(KLN3_g_node* g) override;
    void clear() { symmetric_d_node_ = nullptr; }
    // +1 aligned, -1 anti-aligned, 0 free, by the symmetric dimension.
    int alignment_sign();
    // The relation on the original geometries for the components c (0: the
    // star's own).
    bool satisfied(int c) override;

private:
    KLN3_symmetric_d_node* symmetric_d_node_;
};

// A bond of a symmetry star: the first half-bond at the geometry, the second
// at the star.
class KLN3_API KLN3_symmetry_d_node : public KLN3_star_d_node {
public:
    static constexpr int end_type = 103;
    static constexpr int axis_type = 104;

    KLN3_symmetry_d_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int type, KLN3_g_node* end,
                         KLN3_symmetry_star* star);

    bool system() override { return true; }
    // Erases the bond's half-bonds with it.
    void erase() override;
    KLN3_symmetry_d_node* symmetry_d_node() { return this; }
    KLN3_symmetry_star* symmetry_star() const;
    bool ladder_bond() const { return type() == end_type; }
    bool alignable() override;
    int alignment() override;
    bool aligned() { return alignment() == 1; }
    bool satisfied(bool flag) override;
    // The relation between the star's current geometries: 0 holds, 2 not.
    int check_computation(void* a, void* b, int mode, int flag) override;
    // The star bond's loading; then the star's components code, and the
    // value +1 when ends A and O both keep or both change their direction
    // alignment sign from the original ends, else -1.
    bool load_into_bond(KLN3_bond_data* data, KLN3_g_node* g, bool flag) override;
};

#endif
