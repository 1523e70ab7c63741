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
#include "kln3/geometry/dimension_roots.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/geometry/effective_type.h"
#include "kln3/place/bond_data.h"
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
          geom(type, type_bit(type), position, direction, parallel_class)
    {
    }
    ~fake_g_node() override
    {
        // Erase the half-bonds first: they reach their container on the way.
        bonds.reset();
    }

    static KLN3_geometry_type_bp type_bit(KLN3_geometry_type t)
    {
        switch (t) {
        case KLN3_GT_POINT: return 0x1u;
        case KLN3_GT_LINE: return 0x2u;
        case KLN3_GT_CIRCLE: return 0x4u;
        case KLN3_GT_PLANE: return 0x8u;
        default: return 0u;
        }
    }

    fake_bond_list* h_list() const { return bonds.get(); }
    KLN3_geometry* geometry() { return &geom; }
    KLN3_geometry_type type() const { return geom.type(); }
    bool directed() const { return geom.type() != KLN3_GT_POINT; }
    bool a_alias_line() const { return geom.type() == KLN3_GT_LINE || geom.type() == KLN3_GT_CIRCLE; }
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
    void* drag_node() const { return drag; }
    KLN3_set_g_node* set() const { return static_cast<KLN3_set_g_node*>(rigid_set); }
    bool still_in_set() const { return in_set; }

    fake_geometry geom;
    std::unique_ptr<fake_bond_list> bonds = std::make_unique<fake_bond_list>();
    int sense = 1;
    bool is_computed = true;
    bool is_resolved = true;
    int resolve_order = 0;
    int creation = 0;
    void* drag = nullptr;
    void* rigid_set = nullptr;
    bool in_set = false;
};

struct fake_motor {
    fake_g_node* axis = nullptr;
    fake_d_node* dimension = nullptr;
    fake_g_node* members[2] = {nullptr, nullptr};
    int motor_kind = 0;

    fake_g_node* axis_node() const { return axis; }
    fake_d_node* d_node() const { return dimension; }
    fake_g_node* member(int i) const { return members[i]; }
    int kind() const { return motor_kind; }
};

struct fake_rigid_star {
    int code = 0;
    int components_code() const { return code; }
};

// The star dimension of a star support: it fills the bond itself, and
// records that it was asked to.
struct fake_star_d_node {
    int into_bond_calls = 0;
    int droot_calls = 0;
    fake_g_node* placed = nullptr;
    void load_into_bond(KLN3_bond_data* b, fake_g_node* node, bool)
    {
        ++into_bond_calls;
        placed = node;
        b->load_value(77.0);
    }
    void load_droot(KLN3_bond_data*, fake_h_node*, fake_g_node*, fake_g_node*) { ++droot_calls; }
};

// A dimension node whose answers the test sets.
struct fake_d_node {
    int type_code = 0;
    fake_h_node* first = nullptr;
    bool planar_angle_valid = true;
    fake_g_node* axis = nullptr;
    bool angle = false;
    KLN3_dimension_data* data = nullptr;
    bool has_value = true;
    double values[2] = {0.0, 0.0};
    bool has_effective = true;
    double effective[2] = {0.0, 0.0};
    bool has_second_effective = false;
    bool has_offset = false;
    KLN3_vec_3d offset{0.0, 0.0, 0.0};
    bool has_fixed_value = false;
    fake_motor* driver = nullptr;
    KLN3_croot croot;
    KLN3_droot droot;
    bool between_fixed = false;
    bool rigid = false;
    bool is_minimum = false;
    bool is_rnv_minimum = false;
    int constraints = 1;
    bool is_renormalised = false;
    fake_d_node* partner = nullptr;
    fake_d_node* directed = nullptr;
    KLN3_alias_type support_alias = KLN3_ALIAS_NONE;
    bool variable = false;
    bool angular = false;
    KLN3_transform_3d positioning;
    fake_rigid_star* star = nullptr;
    fake_star_d_node* star_dimension = nullptr;
    bool directions_changed = false;

    dimension_type type() const { return static_cast<dimension_type>(type_code); }
    dimension_type effective_type() const { return KLN3_effective_type(type()); }
    fake_h_node* active() const { return first; }
    bool valid_planar_angle() const { return planar_angle_valid; }
    fake_g_node* angle_axis() const { return axis; }
    bool an_angle() const { return angle; }
    KLN3_dimension_data* dimension_data() const { return data; }
    bool value(double* out) const
    {
        out[0] = values[0];
        out[1] = values[1];
        return has_value;
    }
    bool effective_value(double* out, bool second) const
    {
        if (second ? !has_second_effective : !has_effective)
            return false;
        *out = effective[second ? 1 : 0];
        return true;
    }
    bool effective_offset(KLN3_vec_3d* out) const
    {
        if (has_offset)
            *out = offset;
        return has_offset;
    }
    bool fixed_value(double* out) const
    {
        *out = values[0];
        return has_fixed_value;
    }
    fake_motor* motor() const { return driver; }
    KLN3_croot circle_root() const { return croot; }
    bool from_between_fixed() const { return between_fixed; }
    bool between_rigid() const { return rigid; }
    bool minimum() const { return is_minimum; }
    bool rnv_minimum() const { return is_rnv_minimum; }
    int n_constraints() const { return constraints; }
    bool renormalised() const { return is_renormalised; }
    fake_d_node* renormalise_partner() const { return partner; }
    fake_d_node* dir_distance() const { return directed; }
    KLN3_droot dimension_root(fake_g_node*) const { return droot; }
    KLN3_alias_type to_alias_type(fake_g_node*) const { return support_alias; }
    bool a_variable() const { return variable; }
    bool includes_angular() const { return angular; }
    void apply_positioning_transform(fake_h_node*, KLN3_transform_3d* t) const { *t = positioning; }
    fake_rigid_star* rigid_star_node() const { return star; }
    fake_star_d_node* star_d_node() const { return star_dimension; }
    bool relative_directions_changed(fake_g_node*) const { return directions_changed; }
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
    fake_g_node* node(KLN3_geometry_type type, const KLN3_vec_3d& p, const KLN3_dir_3d& d, int parallel_class)
    {
        auto* n = new fake_g_node(sys.globals, &nodes, type, p, d, parallel_class);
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
