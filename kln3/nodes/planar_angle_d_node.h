#ifndef KLN3_NODES_PLANAR_ANGLE_D_NODE_H
#define KLN3_NODES_PLANAR_ANGLE_D_NODE_H

// The star form of a planar angle: an angle between two geometries measured
// about a third (the axis), given to the resolving machinery as one rigid
// star over the three directions. The star belongs to the angle dimension it
// was made for (its originating dimension); its three bonds carry no value
// of their own but read the originating dimension's, in the senses of the
// star's own ends.

#include "kln3/nodes/star_node.h"

class KLN3_API KLN3_planar_angle_star : public KLN3_rigid_star_node {
public:
    KLN3_planar_angle_star(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_d_node* originating)
        : KLN3_rigid_star_node(g, owner), originating_(originating)
    {
    }

    // Clears the originating dimension's hold on the star, then erases it.
    void erase() override;
    // Stores the three bonds and the nodes at their first ends; the star
    // ties the direction component of the pair and of the third node.
    void set_star(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third);
    KLN3_planar_angle_star* planar_angle_star() { return this; }
    KLN3_d_node* originating_bond() const { return originating_; }
    // Only stores the dimension (or null) as the originating one.
    void set_originating_bond(KLN3_d_node* d) { originating_ = d; }
    // The star holds when its originating dimension does.
    bool satisfied(int g_comp);
    // With the axis bond passive, a rigid originating dimension and fixed
    // members in the direction classes of both ends: moves the ends onto
    // those members and turns the axis along their common normal (either
    // sense); when the originating dimension then holds, it is pruned
    // solved (an end not fixed) or made redundant. The geometries are put
    // back. True when the originating dimension was settled.
    bool move_dependent();
    // Tests the star between the fixed members of the direction classes of
    // its ends and axis: a star that cannot hold is not resolvable with its
    // ends (not in mode 3); one that holds prunes its direction (when an
    // end or the axis is itself free) or goes redundant. The geometries are
    // put back.
    void sack_between_rigid(int mode);
    // The components that the star ties at the pair and at the third node.
    int pair_component() const { return pair_component_; }
    int third_component() const { return third_component_; }

private:
    KLN3_d_node* originating_;
    int pair_component_ = 0;
    int third_component_ = 0;
};

// A bond of a planar angle star: type 129 to an end of the angle, 130 to the
// axis. The first half-bond is at the geometry, the second at the star.
class KLN3_API KLN3_planar_angle_d_node : public KLN3_star_d_node {
public:
    static constexpr int pair_type = 129;
    static constexpr int axis_type = 130;

    KLN3_planar_angle_d_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int type, KLN3_g_node* end,
                             KLN3_planar_angle_star* star, bool rigid);

    // Made by the solver, never by the host.
    bool system() override { return true; }
    // Erases the bond's half-bonds with it.
    void erase() override;
    bool satisfied(bool flag) override
    {
        (void)flag;
        return true;
    }
    // The originating dimension's fixed value.
    bool fixed_value(double* out) override;
    // The originating dimension's value, turned by π for each end of the
    // star that is anti-aligned to the originating dimension's end, and
    // negated when the axes are anti-aligned.
    bool value(double* v) override;
    int check_computation(void* a, void* b, int mode, int flag) override
    {
        (void)a, (void)b, (void)mode, (void)flag;
        return 0;
    }
    // A planar angle bond never becomes a three-ended node.
    int make_three_ended_node() { return 0; }

private:
    KLN3_planar_angle_star* planar_star() const;
};

// A planar angle added by the host: an angle (type 1) between two
// geometries measured about an axis geometry, its third node. Initialising
// it makes each end perpendicular to the axis.
class KLN3_API KLN3_angle_with_axis_d_node : public KLN3_d_node {
public:
    KLN3_angle_with_axis_d_node(KLN3_kln3_globals& g, void* application, KLN3_g_node* end1, KLN3_g_node* end2,
                                KLN3_g_node* axis, KLN3_node_list* list, KLN3_base_frustum* frustum);

    // Makes the two perpendiculars; when an end and the axis are rigidly
    // related but not perpendicular, the node and both perpendiculars are
    // not resolvable.
    void initialise();
    bool component_of_planar_angle() override { return true; }
    bool an_angle() override { return true; }
    bool valid_planar_angle() override { return true; }
    bool planar_angle_with_axis() override { return true; }
    // The angle from the first end's direction to the second's, measured
    // about the axis, within the angular resolution of the desired value
    // (the difference taken modulo a full turn).
    bool satisfied(bool flag) override;
    // The node takes the worst of s and its perpendiculars' statuses; the
    // axis and the perpendiculars take s.
    void set_worse_output_status(KLN3_d_node_status s, KLN3_d_node* bond);
    KLN3_g_node* angle_axis() override { return axis_; }
    KLN3_g_node* planar_angle_axis(bool flag)
    {
        (void)flag;
        return axis_;
    }
    KLN3_g_node* third_node() { return angle_axis(); }
    void set_third_node(KLN3_g_node* g);
    KLN3_d_node* first_perpendicular() const { return first_perpendicular_; }
    KLN3_v_node* second_perpendicular() const { return second_perpendicular_; }

private:
    KLN3_g_node* end(bool first) const;

    KLN3_g_node* axis_ = nullptr;
    KLN3_d_node* first_perpendicular_ = nullptr;
    KLN3_v_node* second_perpendicular_ = nullptr;
};

#endif
