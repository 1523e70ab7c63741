#ifndef TESTS_KLN3_GRAPH_SPLIT_FIXTURE_H
#define TESTS_KLN3_GRAPH_SPLIT_FIXTURE_H

// Small synthetic graphs for the graph splitting: geometry nodes at given
// positions (their geometries can be copied for split children) joined by
// dimensions whose kind tests the tests set, in the unresolved list of the
// graph's unique partition.

#include "graph_fixture.h"

#include "kln3/geometry/geometry.h"
#include "kln3/geometry/uniform_shape_geometry.h"
#include "kln3/graph/split.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/renormalise_d_node.h"

#include <cmath>
#include <memory>
#include <vector>

// A geometry at a position with a direction, that moves by the transforms
// concatenated onto it.
class split_geometry : public uniform_shape_geometry {
public:
    split_geometry(KLN3_g3_globals& g, KLN3_geometry_type type, const KLN3_vec_3d& at, const KLN3_dir_3d& dir)
        : uniform_shape_geometry(g, type, KLN3_geometry_type_bit(type)), at_(at), dir_(dir)
    {
    }
    KLN3_vec_3d shape_position() override
    {
        KLN3_vec_3d p = at_;
        if (const KLN3_transform_3d* t = transform())
            t->apply(&p);
        return p;
    }
    KLN3_dir_3d shape_direction() override { return dir_; }
    KLN3_vec_3d pcurve_plane_point() override { return shape_position(); }
    bool coincident(KLN3_alias_type, KLN3_geometry* other, KLN3_alias_type) override
    {
        const KLN3_vec_3d p = value();
        const KLN3_vec_3d q = other->value();
        return std::fabs(p.x() - q.x()) + std::fabs(p.y() - q.y()) + std::fabs(p.z() - q.z()) < 1e-9;
    }
    KLN3_geometry* make_copy(KLN3_alias_type) override
    {
        auto* copy = new split_geometry(g3_globals(), type(), value(), dir_);
        return copy;
    }
    bool can_make_copy() const override { return true; }

private:
    KLN3_vec_3d at_;
    KLN3_dir_3d dir_;
};

class split_node : public KLN3_g_node {
public:
    split_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry_type type, KLN3_geometry* geometry)
        : KLN3_g_node(g, list, type, KLN3_geometry_type_bit(type), geometry)
    {
        set_degrees_of_freedom(3);
    }
    int fixed_type(bool) override { return fixed ? 7 : 0; }
    bool resolvable_if_split(KLN3_g_node*) override { return resolvable; }
    KLN3_set_g_node* set() const override { return in_set; }
    bool still_in_set() const override { return in_set != nullptr; }
    bool resolved() const override { return is_resolved; }
    void* application_pointer() override { return host; }
    KLN3_set_g_node* original_application_set() override
    {
        return application_set ? application_set : KLN3_g_node::original_application_set();
    }
    // Constraints the node makes are plain dimensions of the type.
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool, int, int, int) override;

    bool fixed = false;
    bool resolvable = false;
    bool is_resolved = false;
    void* host = nullptr;
    KLN3_set_g_node* in_set = nullptr;
    KLN3_set_g_node* application_set = nullptr;
};

// A dimension between two nodes with its two half-bonds, which it erases
// when it goes.
class split_dimension : public KLN3_d_node {
public:
    split_dimension(KLN3_kln3_globals& g, KLN3_node_list* list, int type, KLN3_g_node* a, KLN3_g_node* b)
        : KLN3_d_node(g, list, type)
    {
        KLN3_make_bond_ends(this, a, b);
    }
    ~split_dimension() override { KLN3_erase_bond_ends(this); }
    bool same_centre() override { return centre_link; }
    bool purely_angular() override { return angular; }
    bool includes_angular() override { return angular || carries_angles; }
    bool offset_centre() override { return offset; }
    bool all_ends_external() override { return ends_external; }
    void* application_pointer() override { return host; }
    // The component the double makes equivalent, as the test sets it.
    int equivalence_constraining() override { return equivalence; }
    bool correct_includes_equivalence(int code) override
    {
        return equivalence != 0 ? (code & ~equivalence) == 0 : KLN3_d_node::correct_includes_equivalence(code);
    }
    void set_equivalence_constraining(int e) { equivalence = e; }

    int equivalence = 0;
    bool centre_link = false;
    bool angular = false;
    bool carries_angles = false;
    bool offset = false;
    bool ends_external = false;
    void* host = nullptr;
};

inline KLN3_d_node* split_node::add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool, int, int,
                                               int)
{
    return new split_dimension(kln3_globals(), list, type, this, other);
}

// Each node owns its geometry.
struct split_fixture : graph_fixture {
    // The partition keeps graph numbers, as it does while it evaluates.
    split_fixture() { p()->set_evaluate_state(0x2); }
    KLN3_i_partition* p() { return partition(0); }

    split_node* point(double x, double y = 0.0, double z = 0.0)
    {
        return node(KLN3_GT_POINT, KLN3_vec_3d(x, y, z));
    }
    split_node* node(KLN3_geometry_type type, const KLN3_vec_3d& at, KLN3_dir_3d dir = KLN3_dir_3d::z_dir())
    {
        return new split_node(globals(), p()->unresolved_list(), type, new split_geometry(globals(), type, at, dir));
    }
    split_dimension* bond(KLN3_g_node* a, KLN3_g_node* b, int type = 0)
    {
        return new split_dimension(globals(), p()->dimension_list(), type, a, b);
    }

    // A splitter of the base rules over the partition's lists.
    std::unique_ptr<KLN3_split> splitter()
    {
        return std::make_unique<KLN3_split>(globals(), p(), p()->dimension_list(), p()->radius_list(),
                                            p()->unresolved_list(), p()->unknown_list(), p()->resolved_list(),
                                            &new_markers, &kept_markers, &visited);
    }

    KLN3_split::marker_stack new_markers;
    KLN3_split::marker_stack kept_markers;
    KLN3_split::marks visited{globals()};
};

#endif
