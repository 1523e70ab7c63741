#ifndef TESTS_KLN3_GRAPH_WALK_FIXTURE_H
#define TESTS_KLN3_GRAPH_WALK_FIXTURE_H

// Small synthetic graphs for the graph walks: geometry nodes whose answers
// the test sets, dimensions joining them by two half-bonds, variables with
// their terms, parameter, radius and equation nodes, equal-size classes and
// rigid sets; and a walk data that records every question it is asked.

#include "kln3/analysis/equal_size.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/uniform_shape_geometry.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/graph/all_connected_data.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace walk_test {

// The kind bit of an internal geometry type.
inline KLN3_geometry_type_bp type_bit(KLN3_geometry_type t)
{
    switch (static_cast<int>(t)) {
    case 0: return 0x1;
    case 1: return 0x2;
    case 2: return 0x4;
    case 3: return 0x100;
    case 4: return 0x8;
    case 5: return 0x10;
    case 6: return 0x20;
    case 7: return 0x2000;
    case 8: return 0x4000;
    case 9: return 0x80;
    case 10: return 0x200;
    case 12: case 16: return 0x40;
    case 13: return 0x8000;
    case 14: return 0x1000;
    case 15: return 0x40000;
    case 17: return 0x100000;
    case 19: return 0x4000000;
    case 20: return 0x8000000;
    case 21: return 0x10000000;
    case 27: return 0x2000000;
    default: return 0x1000000;
    }
}

// A geometry at a point with a direction; solving moves it by its
// undoable transform.
class geometry : public uniform_shape_geometry {
public:
    geometry(KLN3_g3_globals& g, KLN3_geometry_type type, const KLN3_vec_3d& at, const KLN3_vec_3d& dir)
        : uniform_shape_geometry(g, type, type_bit(type)), at_(at)
    {
        normal(dir, &dir_);
    }
    // Where the geometry stands under its current transform.
    KLN3_vec_3d shape_position() override
    {
        KLN3_vec_3d p = at_;
        if (const KLN3_transform_3d* t = transform())
            t->apply(&p);
        return p;
    }
    KLN3_dir_3d shape_direction() override
    {
        KLN3_dir_3d d = dir_;
        if (const KLN3_transform_3d* t = transform())
            t->apply_rotation(&d);
        return d;
    }
    KLN3_vec_3d pcurve_plane_point() override { return shape_position(); }
    double measured_internal_freedom(int type) override
    {
        auto it = freedoms.find(type);
        return it == freedoms.end() ? 0.0 : it->second;
    }
    // Sizes are the freedoms of their dimension types: radius 3, major and
    // minor radius 10 and 11, half angle 51, pattern value 63.
    double circle_radius() override { return measured_internal_freedom(3); }
    double cylinder_radius() override { return measured_internal_freedom(3); }
    double sphere_radius() override { return measured_internal_freedom(3); }
    double cone_radius() override { return measured_internal_freedom(3); }
    double torus_major_radius() override { return measured_internal_freedom(10); }
    double torus_minor_radius() override { return measured_internal_freedom(11); }
    double ellipse_major_radius() override { return measured_internal_freedom(10); }
    double ellipse_minor_radius() override { return measured_internal_freedom(11); }
    double cone_half_angle() override { return measured_internal_freedom(51); }
    double pattern_value() override { return measured_internal_freedom(63); }
    KLN3_vec_3d cone_apex() override { return shape_position(); }
    bool can_make_copy() const override { return true; }
    KLN3_geometry* make_copy(KLN3_alias_type) override
    {
        return new geometry(g3_globals(), type(), value(), direction().vec_3d());
    }
    // The same point (and, for a directed kind compared whole, the same
    // direction) within the resolutions.
    bool coincident(KLN3_alias_type a, KLN3_geometry* other, KLN3_alias_type b) override
    {
        if ((value() - other->value()).length() > g3_globals().resabs())
            return false;
        if (a != KLN3_ALIAS_NONE || b != KLN3_ALIAS_NONE || type() == KLN3_GT_POINT)
            return true;
        return direction().parallel(g3_globals(), other->direction());
    }

    KLN3_vec_3d at_;
    KLN3_dir_3d dir_;
    std::map<int, double> freedoms;
};

// A geometry node whose answers the test sets.
class node : public KLN3_g_node {
public:
    node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry_type type, KLN3_geometry* geometry,
         const std::string& name)
        : KLN3_g_node(g, list, type, type_bit(type), geometry), name(name)
    {
    }
    int fixed_type(bool) override { return fixed; }
    bool resolved() const override { return is_resolved; }
    void* application_pointer() override { return host; }
    bool system() override { return made_by_system; }
    bool created_in_partitioning() override { return partition_copy; }
    bool dormant() const override { return is_dormant; }
    // The fixture's nodes stand in no partition: a graph number given to
    // one is kept by the stand-in (numbering inside a partition that keeps
    // numbers goes to the node itself).
    int graph_num() const override { return number != 0 ? number : KLN3_g_node::graph_num(); }
    void set_graph_num(int n) override { number = n; }
    KLN3_set_g_node* set() const override { return in_set; }
    bool still_in_set() const override { return in_set != nullptr && still; }
    bool passive_in_set() const override { return passive_member; }
    KLN3_g_node* parent() override { return parent_node; }
    KLN3_g_node* child(int i) const override { return i < static_cast<int>(children.size()) ? children[i] : nullptr; }
    bool positioned() override { return is_positioned; }
    KLN3_g_node* angular_node() override { return angular; }
    KLN3_g_node* radial_node() override { return radial; }
    KLN3_g_node* angular_base() override { return angular_of; }
    KLN3_g_node* radial_base() override { return radial_of; }
    bool same_centre(KLN3_g_node* other) override { return other == this || (centre != 0 && centre == other_centre(other)); }
    bool parallel(KLN3_g_node* other) override { return other == this || (direction != 0 && direction == other_direction(other)); }
    bool perpendicular(KLN3_g_node* other) override { return perpendicular_to == other; }
    bool being_dragged() override { return dragged; }
    KLN3_basic_g_node* drag_node() const override { return drag; }
    KLN3_g_node* original() const override { return original_node ? original_node : const_cast<node*>(this); }
    bool any_bias(const KLN3_resolvable_component&) const override { return biased; }
    bool any_strong_resolve_bias(const KLN3_resolvable_component&) override { return strongly_biased; }
    bool numerically_solvable() override { return solvable; }
    bool contains_fixed(bool) override { return holds_fixed || fixed > 2; }
    bool rigid() override { return is_rigid; }
    KLN3_g_node* generating_curve() override { return generator; }

    static int other_centre(KLN3_g_node* g)
    {
        auto* n = dynamic_cast<node*>(g);
        return n ? n->centre : 0;
    }
    static int other_direction(KLN3_g_node* g)
    {
        auto* n = dynamic_cast<node*>(g);
        return n ? n->direction : 0;
    }

    int number = 0;
    std::string name;
    int fixed = 0;
    bool is_resolved = false;
    void* host = this;
    bool made_by_system = false;
    bool partition_copy = false;
    bool is_dormant = false;
    KLN3_set_g_node* in_set = nullptr;
    bool still = true;
    bool passive_member = false;
    KLN3_g_node* parent_node = nullptr;
    std::vector<KLN3_g_node*> children;
    bool is_positioned = false;
    KLN3_g_node* angular = nullptr;
    KLN3_g_node* radial = nullptr;
    KLN3_g_node* angular_of = nullptr;
    KLN3_g_node* radial_of = nullptr;
    int centre = 0;
    int direction = 0;
    KLN3_g_node* perpendicular_to = nullptr;
    bool dragged = false;
    KLN3_basic_g_node* drag = nullptr;
    KLN3_g_node* original_node = nullptr;
    bool biased = false;
    bool strongly_biased = false;
    bool solvable = true;
    bool holds_fixed = false;
    bool is_rigid = false;
    KLN3_g_node* generator = nullptr;
    bool has_dynamic_undo = false;
};

// A rigid set whose answers the test sets.
class set_node : public KLN3_set_g_node {
public:
    set_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry* geometry, const std::string& name)
        : KLN3_set_g_node(g, list, 0x100000, geometry), name(name)
    {
    }
    int fixed_type(bool) override { return fixed; }
    bool resolved() const override { return is_resolved; }
    KLN3_set_g_node* inside_super_set() override { return super_set; }
    int n_rigid_mates() override { return static_cast<int>(mates.size()); }
    KLN3_set_g_node* mate_transform_set(int i) override { return mates[i]; }
    bool symmetry_break() override { return breaks_symmetry; }
    KLN3_set_g_node* set() const override { return in_set; }
    bool still_in_set() const override { return in_set != nullptr; }

    std::string name;
    int fixed = 0;
    bool is_resolved = false;
    KLN3_set_g_node* super_set = nullptr;
    std::vector<KLN3_set_g_node*> mates;
    bool breaks_symmetry = false;
    KLN3_set_g_node* in_set = nullptr;
};

// A variable whose status and value the test sets.
class variable : public KLN3_variable_g_node {
public:
    variable(KLN3_kln3_globals& g, KLN3_node_list* list, const std::string& name)
        : KLN3_variable_g_node(g, list, 2), name(name)
    {
    }
    int fixed_type(bool) override { return fixed; }
    bool resolved() const override { return is_resolved; }
    double enquire_value() override { return value; }

    std::string name;
    int fixed = 0;
    bool is_resolved = false;
    double value = 0.0;
};

// A parameter node with a settable fixity.
class param_node : public KLN3_p_node {
public:
    param_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_g_node* on, KLN3_h_node* h, const std::string& name)
        : KLN3_p_node(g, list, on, h), name(name)
    {
    }
    int fixed_type(bool) override { return fixed; }

    std::string name;
    int fixed = 0;
};

// A dimension whose kind answers the test sets.
class dimension : public KLN3_d_node {
public:
    dimension(KLN3_kln_globals& g, KLN3_node_list* list, int type, const std::string& name)
        : KLN3_d_node(g, list, type), name(name)
    {
    }
    KLN3_set_g_node* inside_set(bool) override { return inside; }
    bool positioned() override { return is_positioned; }
    bool translation_invariant(const KLN3_vec_3d&) override { return invariant; }
    bool identity() override { return is_identity; }
    bool coplanar() override { return is_coplanar; }
    bool minimum() override { return is_minimum; }
    KLN3_basic_g_node* curve_length_star() override { return star; }
    KLN3_g_node* dependent() override { return dependent_node; }
    bool unresolvable_renormalised_bond() override { return unresolvable; }
    bool to_circumference(KLN3_g_node* g) override { return circumference == g; }
    bool propagate_transform_along_drag_data(KLN3_h_node*) override { return propagates; }
    KLN3_p_node* curve_length_p_node() override { return cl_p_node; }
    bool dormant() override { return is_dormant; }

    std::string name;
    KLN3_set_g_node* inside = nullptr;
    bool is_positioned = false;
    bool invariant = false;
    bool is_identity = false;
    bool is_coplanar = false;
    bool is_minimum = false;
    KLN3_basic_g_node* star = nullptr;
    KLN3_g_node* dependent_node = nullptr;
    bool unresolvable = false;
    KLN3_g_node* circumference = nullptr;
    bool propagates = true;
    KLN3_p_node* cl_p_node = nullptr;
    bool is_dormant = false;
};

// Solver globals with the per-system geometry globals installed, so that
// geometries keep transforms under the normal switch.
struct walk_globals : KLN3_kln3_globals {
    walk_globals(KLN3_kln_unshared_globals* u, KLN3_g3_unshared_globals* g, KLN3_kln3_unshared_globals* s,
                 KLN3_idimension_system** slot, KLN3_idimsys_g3_unshared_globals* i)
        : KLN3_kln3_globals(u, g, s, slot)
    {
        reset_idimsys_data(i);
        set_linear_accuracy_from_resolutions();
        KLN3_set_transform_switch(*this, KLN3_AT_NORMAL);
    }
};

struct walk_system {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_kln3_unshared_globals shared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    walk_globals globals{&unshared, &g3_unshared, &shared, &system, &idimsys};
};

// A half-bond applying to the whole of its end's geometry (point 32, line
// 65, plane 129, anything else 195) unless told otherwise.
class bond_end : public KLN3_h_node {
public:
    bond_end(KLN3_kln_globals& g, KLN3_basic_g_node* end, KLN3_d_node* d)
        : KLN3_h_node(g, end->h_list(), d, end)
    {
        switch (static_cast<int>(end->type())) {
        case 0: code = 32; break;
        case 1: code = 65; break;
        case 4: code = 129; break;
        default: code = 195; break;
        }
    }
    int calculate_applies_to() override { return code; }
    int code;
};

// The nodes of one small graph, released in an order that leaves nothing
// dangling.
struct graph {
    walk_system sys;
    KLN3_node_list nodes;
    KLN3_node_list dimensions;
    KLN3_node_list values;
    std::vector<KLN3_node*> small_nodes;  // half-bonds, terms, links, memberships
    std::map<const KLN3_node*, std::string> names;

    KLN3_kln3_globals& g() { return sys.globals; }

    ~graph()
    {
        for (auto it = small_nodes.rbegin(); it != small_nodes.rend(); ++it)
            (*it)->erase();
        // The nodes are unlinked and deleted one by one: their own erase
        // would also erase what the fixture holds in its other lists.
        for (KLN3_node_list* list : {&dimensions, &values, &nodes}) {
            while (KLN3_node* n = list->head()) {
                n->remove_node();
                // A node owns its geometry, which its erase would delete.
                auto* gn = dynamic_cast<KLN3_g_node*>(n);
                KLN3_geometry* geometry = gn ? gn->geometry() : nullptr;
                delete n;
                delete geometry;
            }
        }
    }

    node* geometry_node(const std::string& name, KLN3_geometry_type type = KLN3_GT_POINT,
                        KLN3_vec_3d at = KLN3_vec_3d(0, 0, 0), KLN3_vec_3d dir = KLN3_vec_3d(0, 0, 1))
    {
        auto* geo = new geometry(g(), type, at, dir);
        auto* n = new node(g(), &nodes, type, geo, name);
        n->move_to_tail();
        geo->set_my_gnode(n);
        names[n] = name;
        return n;
    }
    node* point(const std::string& name) { return geometry_node(name, KLN3_GT_POINT); }

    set_node* rigid_set(const std::string& name, std::vector<node*> members)
    {
        auto* s = new set_node(g(), &nodes, new geometry(g(), KLN3_GT_SET, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1)),
                               name);
        s->move_to_tail();
        names[s] = name;
        for (node* m : members)
            add_member(s, m);
        return s;
    }
    KLN3_si_node* add_member(set_node* s, node* m)
    {
        auto* si = new KLN3_si_node(g(), s->sinodes(), m, false);
        si->move_to_tail();
        small_nodes.push_back(si);
        m->in_set = s;
        return si;
    }

    variable* var(const std::string& name)
    {
        auto* v = new variable(g(), &nodes, name);
        v->move_to_tail();
        names[v] = name;
        return v;
    }

    // A half-bond of d at the end node, at the tail of its list.
    KLN3_h_node* half_bond(KLN3_basic_g_node* end, KLN3_d_node* d)
    {
        auto* h = new bond_end(g(), end, d);
        h->move_to_tail();
        if (KLN3_g_node* gn = end->gnode())
            h->set_gnode(gn);
        small_nodes.push_back(h);
        return h;
    }

    // A dimension of a type from a to b (either end may be a variable).
    dimension* dim(const std::string& name, KLN3_basic_g_node* a, KLN3_basic_g_node* b, int type = 0)
    {
        auto* d = new dimension(g(), &dimensions, type, name);
        d->move_to_tail();
        names[d] = name;
        KLN3_h_node* h1 = half_bond(a, d);
        KLN3_h_node* h2 = half_bond(b, d);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        return d;
    }

    // A term of the variable used by the value node v (as its variable
    // value when v is a dimension or radius node).
    KLN3_cf_node* term(variable* x, KLN3_v_node* v, bool value_of_v = true)
    {
        auto* cf = new KLN3_cf_node(g(), x->cf_list(), x);
        cf->move_to_tail();
        cf->set_vnode(v);
        small_nodes.push_back(cf);
        if (value_of_v && !v->enode())
            v->set_cf_of_variable_g(cf);
        if (KLN3_e_node* e = v->enode())
            e->add_term(cf);
        return cf;
    }

    KLN3_e_node* equation(const std::string& name)
    {
        auto* e = new KLN3_e_node(g(), &values, true, false);
        e->move_to_tail();
        names[e] = name;
        return e;
    }

    param_node* parameter(const std::string& name, KLN3_h_node* h)
    {
        auto* p = new param_node(g(), &nodes, h->geometry_node(), h, name);
        p->move_to_tail();
        h->set_p_node(p);
        names[p] = name;
        return p;
    }

    // A radius node of the geometry, linked from its radius list.
    KLN3_r_node* radius(const std::string& name, KLN3_basic_g_node* holder, KLN3_hr_node_list* list,
                        bool passive = false)
    {
        auto* r = new KLN3_r_node(g(), &values, holder);
        r->move_to_tail();
        names[r] = name;
        auto* hr = new KLN3_hr_node(g(), list, r, passive);
        small_nodes.push_back(hr);
        return r;
    }

    template <typename T>
    T* equal_size(const std::string& name)
    {
        auto* e = new T(g(), &nodes);
        e->move_to_tail();
        names[e] = name;
        return e;
    }
    KLN3_hes_node* link(KLN3_equal_size* e, KLN3_d_node* d, KLN3_r_node* r = nullptr)
    {
        auto* hes = new KLN3_hes_node(g(), e, d, r);
        if (d)
            d->set_hes_node(hes);
        if (r) {
            r->set_hes_node(hes);
            r->set_equal_size(e);
        }
        return hes;
    }

    std::string name_of(const KLN3_node* n) const
    {
        auto it = names.find(n);
        return it == names.end() ? "?" : it->second;
    }
};

// A walk data that records what it is asked (one line per question, with
// the node's name) and answers like the base unless a rule is set.
class recorder : public KLN3_all_connected_data {
public:
    recorder(graph& gr) : KLN3_all_connected_data(gr.g()), gr(gr) {}

    bool visit_g_node(KLN3_g_node* n) override { return note("visit " + gr.name_of(n), on_visit, n); }
    bool visit_p_node(KLN3_p_node* p) override { return note("visit " + gr.name_of(p), on_visit, p); }
    bool visit_variable(KLN3_variable_g_node* v) override { return note("visit " + gr.name_of(v), on_visit, v); }
    bool visit_e_node(KLN3_e_node* e) override { return note("visit " + gr.name_of(e), on_visit, e); }
    bool visit_equal_size(KLN3_equal_size* e) override
    {
        return note("visit " + gr.name_of(e), on_visit, e, classes);
    }
    bool cross_bond(KLN3_h_node* h) override
    {
        events.push_back("cross " + gr.name_of(h->dimension_node()));
        return on_cross ? on_cross(h->dimension_node()) : true;
    }
    bool follow_to_variable(KLN3_cf_node*) override { return log("to variable", to_variable); }
    bool follow_variable_use(KLN3_cf_node*) override { return log("variable use", variable_use); }
    void meet_r_node(KLN3_r_node* r) override { events.push_back("meet " + gr.name_of(r)); }
    bool enter_set(KLN3_set_g_node* s) override { return log("enter set " + gr.name_of(s), sets); }
    bool follow_mate(KLN3_set_g_node* s) override { return log("mate " + gr.name_of(s), mates); }
    bool walk_inside_sets() override { return inside_sets; }
    bool follow_parent(KLN3_g_node*) override { return log("parent", parents); }
    bool follow_child(KLN3_g_node*) override { return log("child", children); }
    KLN3_g_node* renormalised_target(KLN3_h_node* h) override { return renormalised ? renormalised(h) : nullptr; }
    bool follow_angular_base(KLN3_g_node*) override { return angular; }
    bool follow_angular(KLN3_g_node*) override { return angular; }
    bool follow_radial(KLN3_g_node*) override { return radial; }
    bool enter_equal_size_class(KLN3_hes_node* hes) override
    {
        return log("enter class " + gr.name_of(hes->equal_size()), classes);
    }
    bool follow_equal_size_member(KLN3_hes_node*) override { return classes; }
    bool cross_bond_to_variable(KLN3_h_node*) override { return to_variable; }
    bool cross_bond_from_variable(KLN3_h_node*) override { return from_variable; }
    bool follow_third_node(KLN3_d_node*) override { return third; }
    bool follow_third_node_bond(KLN3_hx_node*) override { return third; }
    bool finished() override { return stop_after >= 0 && visits >= stop_after; }
    bool cross_removed_bonds() override { return removed; }

    // The names of the nodes visited (accepted or not), in order.
    std::vector<std::string> visited_names() const
    {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind("visit ", 0) == 0)
                out.push_back(e.substr(6));
        return out;
    }

    graph& gr;
    std::vector<std::string> events;
    std::function<bool(KLN3_node*)> on_visit;
    std::function<bool(KLN3_node*)> on_cross;
    std::function<KLN3_g_node*(KLN3_h_node*)> renormalised;
    bool to_variable = false;
    bool variable_use = false;
    bool from_variable = false;
    bool sets = false;
    bool mates = false;
    bool inside_sets = false;
    bool parents = true;
    bool children = true;
    bool angular = false;
    bool radial = false;
    bool classes = false;
    bool third = false;
    bool removed = false;
    int stop_after = -1;
    int visits = 0;

private:
    bool note(const std::string& what, const std::function<bool(KLN3_node*)>& rule, KLN3_node* n,
              bool base = true)
    {
        events.push_back(what);
        ++visits;
        return rule ? rule(n) : base;
    }
    bool log(const std::string& what, bool answer)
    {
        events.push_back(what);
        return answer;
    }
};

} // namespace walk_test

#endif
