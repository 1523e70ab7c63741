#ifndef KLN3_NODES_MIDPOINT_D_NODE_H
#define KLN3_NODES_MIDPOINT_D_NODE_H

// Midpoints. A midpoint dimension says that a point lies midway between two
// geometries, end A and end O. Once initialised it hands the relation to a
// star whose three bonds join end A, end O (type 113) and the midpoint (type
// 114) to it; the dimension and the star point at each other until either is
// erased.

#include "kln3/nodes/star_node.h"

class KLN3_midpt_star;
class KLN3_set_g_node;
class KLN3_internal_dimension;
class KLN3_bond_data;

class KLN3_API KLN3_midpoint_d_node : public KLN3_d_node {
public:
    static constexpr int midpoint_type = 14;

    // A host midpoint dimension between a and o with the midpoint mid.
    KLN3_midpoint_d_node(KLN3_kln3_globals& g, void* application, KLN3_g_node* a, KLN3_g_node* o, KLN3_g_node* mid,
                         KLN3_node_list* list, KLN3_base_frustum* frustum);

    // Clears the star's hold on the dimension, then erases it.
    void erase() override;
    // Makes the star and its three bonds in the lists of end A's partition.
    void initialise();
    // With a star, the star's test; without, the midpoint test on the three
    // geometries.
    bool satisfied(bool flag) override;
    // End A, end O and the midpoint all fixed and not dragged.
    bool between_fixed() override;
    bool was_between_fixed() { return between_fixed(); }
    bool was_between_rigid() { return between_rigid(); }
    // The set that end A, end O and the midpoint all lie in, or null.
    KLN3_set_g_node* inside_set(bool flag) override;
    KLN3_g_node* centre() const { return mid_; }
    KLN3_g_node* third_node() const { return centre(); }
    void set_third_node(KLN3_g_node* g) { mid_ = g; }
    KLN3_star_node* star_node() override;
    KLN3_midpt_star* mid_star() const { return mid_star_; }
    void set_mid_star(KLN3_midpt_star* s) { mid_star_ = s; }
    // 0 without a star; otherwise the star's end-A bond's check.
    int check_computation(void* a, void* b, int mode, int flag) override;
    void initialise_help_points() {}

private:
    KLN3_g_node* end_a() const;
    KLN3_g_node* end_o() const;

    KLN3_g_node* mid_;
    KLN3_midpt_star* mid_star_ = nullptr;
};

class KLN3_API KLN3_midpt_star : public KLN3_star_node {
public:
    KLN3_midpt_star(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_midpoint_d_node* d)
        : KLN3_star_node(g, owner), midpoint_d_node_(d)
    {
    }

    // Clears the dimension's hold on the star, then erases it.
    void erase() override;
    bool mid_point() override { return true; }
    bool a_midpt_star() const { return true; }
    KLN3_midpt_star* midpt_star() { return this; }
    // Stores the three bonds and the nodes at their first ends.
    void set_star(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third);
    KLN3_midpoint_d_node* originating_bond() const { return midpoint_d_node_; }
    KLN3_midpoint_d_node* midpoint_d_node() const { return midpoint_d_node_; }
    void set_midpoint_d_node(KLN3_midpoint_d_node* d) { midpoint_d_node_ = d; }
    KLN3_g_node* common_line() const { return common_line_; }
    // Looks for a line that passes through end A, end O and the midpoint:
    // the first member, not an internal geometry, of a line class that
    // touches the point classes of all three. True when one was found.
    bool find_common_line();
    // The midpoint test on the original geometries of end A, end O and the
    // third bond's end.
    bool satisfied();

private:
    KLN3_midpoint_d_node* midpoint_d_node_;
    KLN3_g_node* common_line_ = nullptr;
};

// A bond of a midpoint star: type 113 to an end, 114 to the midpoint; the
// first half-bond at the geometry, the second at the star.
class KLN3_API KLN3_midstar_d_node : public KLN3_star_d_node {
public:
    static constexpr int end_type = 113;
    static constexpr int midpoint_type = 114;

    KLN3_midstar_d_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int type, KLN3_g_node* end,
                        KLN3_midpt_star* star);

    bool system() override { return true; }
    // Erases the bond's half-bonds with it.
    void erase() override;
    KLN3_midstar_d_node* midstar_d_node() { return this; }
    // The bond places the point position.
    int active_applies_to() override { return 32; }
    // The midpoint test on the star's current geometries: 0 holds, 2 not.
    int check_computation(void* a, void* b, int mode, int flag) override;
    // The same test on the star's original geometries.
    bool satisfied(bool flag) override;
    // Loads the bond data with which g, an end or the midpoint of the
    // star, is placed. An end bond is placed on the star's common line
    // (unless no_line is set or there is none) or else at its current
    // distance from the midpoint; the midpoint is placed on the plane that
    // bisects the two ends. False when g is not on this bond.
    bool load_into_bond(KLN3_bond_data* bond, KLN3_g_node* g, bool no_line) override;
    // A new midpoint dimension between g1 and g2 with the midpoint g3, in
    // this bond's list, reporting through the star's midpoint dimension.
    KLN3_midpoint_d_node* make_three_ended_node(KLN3_g_node* g1, KLN3_g_node* g2, KLN3_g_node* g3,
                                                KLN3_internal_dimension* dim);

private:
    KLN3_midpt_star* mid_star() const;
};

// The dimension kind of minimum-distance internal dimensions. The two
// flags are kept for the subdiagrams (a minimum node they hold and replace)
// and the drag data (a minimum node it made).
class KLN3_API KLN3_minimum_d_node : public KLN3_d_node {
public:
    KLN3_minimum_d_node(KLN3_kln3_globals& g, KLN3_internal_dimension* dimension, KLN3_g_node* g1, KLN3_g_node* g2,
                        KLN3_node_list* list);

    bool minimum() override { return true; }
    bool system() override { return true; }
    KLN3_internal_dimension* internal_dimension() const { return dimension_; }
    unsigned char held_by_subdiagram = 0;
    unsigned char made_by_drag = 0;

private:
    KLN3_internal_dimension* dimension_;
};

#endif
