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

#endif
