#ifndef TESTS_KLN3_NODES_D_NODE_FIXTURE_H
#define TESTS_KLN3_NODES_D_NODE_FIXTURE_H

// Real dimension nodes between the relation fixture's geometry nodes: the
// node makes its own dimension data from an internal dimension of a type
// and a value, so values, measures, help points, checks and counts all go
// through the library's own code.

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/internal_dimension.h"

#include "relation_fixture.h"

#include <cmath>
#include <vector>

namespace dnt {

constexpr double pi = 3.14159265358979323846;

// A fixture geometry whose radii (of every round kind) are its size.
class round_geometry : public rel::geometry {
public:
    using rel::geometry::geometry;
    double circle_radius() override { return size; }
    double cylinder_radius() override { return size; }
    double sphere_radius() override { return size; }
    double torus_major_radius() override { return size; }
    double torus_minor_radius() override { return size / 2.0; }
    double cone_radius() override { return size; }
    double cone_half_angle() override { return half_angle; }
    double half_angle = 0.0;
};

struct graph;

// A geometry node that adds constraints as real dimension nodes of the
// graph, remembering them.
class maker_node : public rel::node {
public:
    maker_node(graph* owner, KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry_type type,
               KLN3_geometry* geometry)
        : rel::node(g, list, type, geometry), owner_(owner)
    {
    }
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool flag, int alignment,
                                int alias, int other_alias) override;
    std::vector<KLN3_d_node*> made;

private:
    graph* owner_;
};

struct graph : rel::graph {
    graph() { sys.globals.set_linear_accuracy_from_resolutions(); }

    KLN3_vec_3d dir(double x, double y, double z) { return KLN3_vec_3d(x, y, z); }

    rel::node* add_round(KLN3_geometry_type type, KLN3_vec_3d p, KLN3_vec_3d d, double size)
    {
        geometries.push_back(std::make_unique<round_geometry>(sys.globals, type, p, d, size));
        auto* n = new rel::node(sys.globals, &g_list, type, geometries.back().get());
        n->move_to_tail();
        geometries.back()->set_my_gnode(n);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            n->set_type_nodes(f, KLN3_new_type_nodes(type));
        gnodes.push_back(n);
        return n;
    }

    maker_node* add_maker(KLN3_geometry_type type, KLN3_vec_3d p, KLN3_vec_3d d, double size)
    {
        geometries.push_back(std::make_unique<round_geometry>(sys.globals, type, p, d, size));
        auto* n = new maker_node(this, sys.globals, &g_list, type, geometries.back().get());
        n->move_to_tail();
        geometries.back()->set_my_gnode(n);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            n->set_type_nodes(f, KLN3_new_type_nodes(type));
        gnodes.push_back(n);
        return n;
    }

    // A dimension node of the type from a to b with data made from an
    // internal dimension of the type and value.
    KLN3_d_node* dimension(int type, KLN3_g_node* a, KLN3_g_node* b, double value = 0.0)
    {
        return dimension(type, a, b, new KLN3_int_dim_tv(sys.globals, static_cast<dimension_type>(type), value));
    }
    // The same with the internal dimension given (the node's data owns it).
    KLN3_d_node* dimension(int type, KLN3_g_node* a, KLN3_g_node* b, KLN3_internal_dimension* internal)
    {
        auto* d = new KLN3_d_node(sys.globals, &d_list, type);
        dnodes.push_back(d);
        auto* h1 = new KLN3_h_node(sys.globals, a->h_list(), d, a);
        auto* h2 = new KLN3_h_node(sys.globals, b->h_list(), d, b);
        after_active(h1);
        after_active(h2);
        h1->set_gnode(a);
        h2->set_gnode(b);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        small.push_back(h1);
        small.push_back(h2);
        d->make_dimension_data(internal, a, b);
        return d;
    }
};

inline KLN3_d_node* maker_node::add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool flag,
                                              int alignment, int alias, int other_alias)
{
    (void)list, (void)flag, (void)alignment, (void)alias, (void)other_alias;
    KLN3_d_node* d = owner_->dimension(type, this, other, 0.0);
    made.push_back(d);
    return d;
}

} // namespace dnt

#endif
