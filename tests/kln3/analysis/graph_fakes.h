#ifndef TESTS_KLN3_ANALYSIS_GRAPH_FAKES_H
#define TESTS_KLN3_ANALYSIS_GRAPH_FAKES_H

// A small stand-in for the 3D solver graph: geometry nodes with their
// half-bond lists and dimension nodes between them, answering the queries
// that the analyses walking the graph ask. Half-bonds are real apr nodes in
// real bond containers, so their statuses, counts and orders are the
// library's own.

#include <memory>
#include <vector>

#include "kln3/analysis/apr_node.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/base/node.h"
#include "kln3/base/system_fixture.h"
#include "kln3/base/geometry_fakes.h"

struct fake_g_node;
struct fake_d_node;

struct fake_h_node : KLN3_apr_node {
    fake_h_node(KLN3_kln3_globals& g, KLN3_apr_simple_list* list, fake_g_node* node, fake_d_node* d)
        : KLN3_apr_node(g, list), geometry(node), dimension(d)
    {
    }
    fake_h_node* other() const { return partner; }
    fake_d_node* dimension_node() const { return dimension; }
    fake_g_node* geometry_node() const { return geometry; }
    fake_g_node* original_geometry_node() const { return original ? original : geometry; }
    int n_pnode_constraints() const { return pnode_constraints; }

    fake_g_node* geometry;
    fake_d_node* dimension;
    fake_h_node* partner = nullptr;
    fake_g_node* original = nullptr;
    int pnode_constraints = 0;
};

struct fake_bond_list : KLN3_apr_node_list {
    fake_bond_list() { verify_list(); }
    void verify_list() override
    {
        if (!list())
            set_list(new KLN3_apr_simple_list(this, "bonds"));
    }
    void verify_pruned_list() override
    {
        if (!pruned_list())
            set_pruned_list(new KLN3_apr_simple_list(this, "pruned bonds"));
    }
    void verify_dormant_list() override
    {
        if (!dormant_list())
            set_dormant_list(new KLN3_apr_simple_list(this, "dormant bonds"));
    }
};

struct fake_g_node : KLN3_node {
    fake_g_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry_type type,
                const KLN3_vec_3d& position, const KLN3_dir_3d& direction, int parallel_class)
        : KLN3_node(g, list, nullptr),
          geom(type, type == KLN3_GT_POINT ? 0x1u : 0x2u, position, direction, parallel_class)
    {
    }
    ~fake_g_node() override
    {
        // Erase the half-bonds first: they reach their container on the way.
        bonds.reset();
    }

    fake_bond_list* h_list() const { return bonds.get(); }
    KLN3_geometry* geometry() { return &geom; }
    KLN3_geometry_type type() const { return geom.type(); }
    bool directed() const { return geom.type() != KLN3_GT_POINT; }
    bool a_alias_line() const { return geom.type() == KLN3_GT_LINE; }
    // The same node, or one non-zero parallel class.
    bool parallel(fake_g_node* o)
    {
        return o == this || (geom.parallel_class() != 0 && geom.parallel_class() == o->geom.parallel_class());
    }
    // 1 when not parallel; else 2 or 3 by the alignment signs, 0 when either
    // sign is open.
    int parallel_aligned(fake_g_node* o)
    {
        if (!parallel(o))
            return 1;
        if (o == this)
            return 2;
        if (sense == 0 || o->sense == 0)
            return 0;
        return sense == o->sense ? 2 : 3;
    }
    bool computed() const { return is_computed; }
    bool resolved() const { return is_resolved; }
    int resolve_number() const { return resolve_order; }
    int creation_number() const override { return creation; }

    fake_geometry geom;
    std::unique_ptr<fake_bond_list> bonds = std::make_unique<fake_bond_list>();
    int sense = 1;
    bool is_computed = true;
    bool is_resolved = true;
    int resolve_order = 0;
    int creation = 0;
};

struct fake_d_node {
    int type_code = 0;
    fake_h_node* first = nullptr;
    bool planar_angle_valid = true;
    fake_g_node* axis = nullptr;
    bool angle = false;

    dimension_type type() const { return static_cast<dimension_type>(type_code); }
    fake_h_node* active() const { return first; }
    bool valid_planar_angle() const { return planar_angle_valid; }
    fake_g_node* angle_axis() const { return axis; }
    bool an_angle() const { return angle; }
};

// The graph: owns its nodes; nodes are added and joined by dimensions.
struct fake_graph {
    test_system sys;
    KLN3_node_list nodes;
    std::vector<std::unique_ptr<fake_d_node>> dimensions;

    ~fake_graph()
    {
        while (nodes.head())
            nodes.head()->erase();
    }

    fake_g_node* line(const KLN3_dir_3d& d, int parallel_class, int sense = 1)
    {
        auto* n = new fake_g_node(sys.globals, &nodes, KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), d,
                                  parallel_class);
        n->sense = sense;
        n->creation = nodes.count();
        return n;
    }
    fake_g_node* point(const KLN3_vec_3d& p)
    {
        auto* n = new fake_g_node(sys.globals, &nodes, KLN3_GT_POINT, p, KLN3_dir_3d::z_dir(), 0);
        n->creation = nodes.count();
        return n;
    }

    // A dimension from a to b; its half-bond at a is its first end. New
    // half-bonds join their lists at the head, so a node's most recent bond
    // comes first.
    fake_d_node* join(int type, fake_g_node* a, fake_g_node* b)
    {
        dimensions.push_back(std::make_unique<fake_d_node>());
        fake_d_node* d = dimensions.back().get();
        d->type_code = type;
        d->angle = type == 1 || type == 4 || type == 5;
        auto* ha = new fake_h_node(sys.globals, a->bonds->list(), a, d);
        auto* hb = new fake_h_node(sys.globals, b->bonds->list(), b, d);
        ha->partner = hb;
        hb->partner = ha;
        d->first = ha;
        return d;
    }
};

#endif
