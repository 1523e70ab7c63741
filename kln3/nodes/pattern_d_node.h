#ifndef KLN3_NODES_PATTERN_D_NODE_H
#define KLN3_NODES_PATTERN_D_NODE_H

// Patterned dimensions. A patterned dimension says that geometry B is the
// image of geometry A under a pattern P raised to integer multipliers. Once
// initialised it hands the relation to a pattern star whose three bonds join
// A and B (pattern end, type 122) and P (pattern centre, type 123) to it;
// the dimension and the star point at each other until either is erased.

#include "kln3/base/transform_3d.h"
#include "kln3/nodes/star_node.h"

class KLN3_pattern_star;
class KLN3_set_g_node;
class KLN3_tree_path;
class KLN3_internal_dimension;

using KLN3_pattern_multipliers = Orvane::kln3::utility::v1::vector<int, 16>;

class KLN3_API KLN3_patterned_d_node : public KLN3_d_node {
public:
    static constexpr int patterned_type = 16;

    // A patterned dimension between a and b through the pattern p, carrying
    // one multiplier per pattern node.
    KLN3_patterned_d_node(KLN3_kln3_globals& g, void* application, KLN3_g_node* a, KLN3_g_node* b, KLN3_g_node* p,
                          KLN3_node_list* list, KLN3_base_frustum* frustum, const KLN3_pattern_multipliers& m);

    // Detaches the star, then erases the dimension.
    void erase() override;
    // Detaches the star from this node (the star keeps standing).
    void clean_up();
    // Makes the star and its three bonds in the lists of A's partition, and
    // leaves the active graph to them.
    void initialise();
    // A, B and P all fixed and not dragged.
    bool between_fixed() override;
    KLN3_g_node* pattern_node() override { return pattern_node_; }
    KLN3_g_node* third_node() const { return pattern_node_; }
    const KLN3_pattern_multipliers& pattern_multipliers() const { return multipliers_; }
    int pattern_multiplier() override { return multipliers_.size() > 0 ? multipliers_[0] : 0; }
    KLN3_star_node* star_node() override;
    KLN3_pattern_star* pattern_star() const { return pattern_star_; }
    void null_star_node() { pattern_star_ = nullptr; }
    int n_stars() const { return 0; }
    KLN3_patterned_d_node* patterned_d_node() { return this; }
    bool undirectional() const { return false; }
    // The constraint count is the total freedom of the geometry at A.
    void set_n_constraints();
    int n_angular_constraints() override;
    int n_radial_constraints();
    int n_positional_constraints() override;
    // Whether B is A carried by the pattern's transform for the
    // multipliers, on the original geometries.
    bool satisfied(bool flag) override;
    bool check_satisfied(bool flag)
    {
        (void)flag;
        return satisfied(false);
    }
    // The same test on the given geometry nodes (null: the current ends A
    // and B): 0 when it holds, 2 when not.
    int check_computation(void* a, void* b, int mode, int flag) override;
    // Ties the sizes of A and B when both have sizes; marks A, B and P not
    // resolvable when they cannot share them.
    void initialise_equal_internal_freedom();

private:
    KLN3_g_node* end_a() const;
    KLN3_g_node* end_b() const;
    bool ladder_holds(KLN3_g_node* a, KLN3_g_node* b, bool copy_freedoms);

    KLN3_g_node* pattern_node_;
    KLN3_pattern_multipliers multipliers_;
    KLN3_pattern_star* pattern_star_ = nullptr;
};

class KLN3_API KLN3_pattern_star : public KLN3_rigid_star_node {
public:
    KLN3_pattern_star(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_d_node* originating)
        : KLN3_rigid_star_node(g, owner), originating_bond_(originating)
    {
    }

    // Clears the originating dimension's hold on the star, then erases it.
    void erase() override;
    bool a_pattern_star() const { return true; }
    KLN3_pattern_star* pattern_star() { return this; }
    KLN3_d_node* originating_bond() const { return originating_bond_; }
    void set_originating_bond(KLN3_d_node* d) { originating_bond_ = d; }
    // Stores the three bonds and the nodes at their first ends; the
    // original ends are the ones given first.
    void set_star(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third);
    KLN3_g_node* orig_a() const { return orig_a_; }
    KLN3_g_node* orig_o() const { return orig_o_; }
    // The multipliers as seen from g: reversed and negated from end O,
    // unchanged otherwise.
    KLN3_pattern_multipliers effective_multiplier(KLN3_g_node* g) const;
    // The pattern nodes the multipliers belong to, as seen from g.
    Orvane::kln3::utility::v1::vector<KLN3_g_node*, 16> effective_third_nodes(KLN3_g_node* g) const;
    // The third node's transform for the multipliers seen from end A.
    KLN3_transform_3d positioning_transform() const;
    // The steps (pattern node, multiplier) that carry g's instance onto the
    // other: one for a plain pattern; one per member of an array pattern,
    // in member order seen from end A (or g null), reversed otherwise.
    void tree_path(KLN3_g_node* g, KLN3_tree_path* path) const;
    // The star ties only the pattern value of its third node (third
    // component exactly 16).
    bool pattern_value_only() const { return g_comp_third() == 16; }
    void set_pattern_value_only();
    // Equation counts: a pattern-value-only star counts the value on a
    // linear pattern as positional and on a circular one as angular.
    int n_angular_constraints();
    int n_positional_constraints();
    int n_third_angular_constraints() override;
    int n_third_positional_constraints() override;
    // The pattern value.
    int n_third_intf_constraints() override { return 1; }
    // Whether orig O is orig A carried by the star's transform in the
    // alias of component c of orig A.
    bool satisfied(int c);
    // A linear pattern star that ties directions: its direction is pruned
    // and, unless orig A and orig O already share an aligned direction
    // class, they are made equivalent in direction (aligned), reporting
    // through the act bond. True when an equivalence was made.
    bool incremental_impose_implied_equivalences();

private:
    bool is_end_o(KLN3_g_node* g) const { return g && (g == goth_node() || g == orig_o_); }
    bool is_end_a(KLN3_g_node* g) const { return g && (g == gact_node() || g == orig_a_); }

    KLN3_d_node* originating_bond_;
    KLN3_g_node* orig_a_ = nullptr;
    KLN3_g_node* orig_o_ = nullptr;
};

// A bond of a pattern star: types 122 and 132 to an end, 123 and 131 to the
// pattern; the first half-bond at the geometry, the second at the star.
class KLN3_API KLN3_pattern_d_node : public KLN3_star_d_node {
public:
    static constexpr int end_type = 122;
    static constexpr int centre_type = 123;
    static constexpr int array_centre_type = 131;
    static constexpr int array_end_type = 132;

    KLN3_pattern_d_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int type, KLN3_g_node* end,
                        KLN3_pattern_star* star, const KLN3_pattern_multipliers& m);

    bool system() override { return true; }
    void erase() override;
    bool a_pattern_d_node() override { return true; }
    bool undirectional() const { return false; }
    const KLN3_pattern_multipliers& multipliers() const { return multipliers_; }
    // The end bonds ladder one instance onto the next.
    bool ladder_bond() const { return type() == end_type || type() == array_end_type; }
    // The value of a pattern bond is fixed at 0.
    bool fixed_value(double* v) override
    {
        if (v)
            *v = 0.0;
        return true;
    }
    // The star's third bond is never purely angular.
    bool purely_angular() override;
    // T becomes the star's transform times T; inverted first from the
    // star's other end.
    void apply_positioning_transform(KLN3_h_node* h, KLN3_transform_3d* t);
    // The ladder test of the star's component between the given ends
    // (null: the star's current ends): 0 holds, 2 not; 0 without a
    // component to test.
    int check_computation(void* a, void* b, int mode, int flag) override;
    // A new patterned dimension between g1 and g2 through the pattern g3,
    // with the multipliers of the internal dimension, in this bond's list;
    // it reports through the star's originating dimension and is
    // initialised.
    KLN3_patterned_d_node* make_three_ended_node(KLN3_g_node* g1, KLN3_g_node* g2, KLN3_g_node* g3,
                                                 KLN3_internal_dimension* dim);
    // A bond of a linear pattern whose orig A has a direction merges the
    // direction classes of orig A and orig O (aligned); false otherwise.
    bool update_type_classes_of_pre_resolved();
    // The same test on the current ends, and on the original ends.
    bool check_satisfied(bool flag);
    bool satisfied(bool flag) override;

private:
    KLN3_pattern_star* pattern_star() const;
    bool ladder_holds(KLN3_g_node* a, KLN3_g_node* b, bool copy_freedoms);

    KLN3_pattern_multipliers multipliers_;
};

#endif
