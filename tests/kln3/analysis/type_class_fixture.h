#ifndef TESTS_KLN3_ANALYSIS_TYPE_CLASS_FIXTURE_H
#define TESTS_KLN3_ANALYSIS_TYPE_CLASS_FIXTURE_H

// Tiny graphs for the type classes: a system with its per-system geometry
// globals, a partition that keeps the class tables, geometry nodes of each
// kind over simple geometries, and dimensions joining them by two ends.

#include "kln3/geometry/uniform_shape_geometry.h"
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "kln3/analysis/dir_type_class.h"
#include "kln3/analysis/direction_alignment_table.h"
#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/pos_type_class.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/place/perpendicular_table.h"
#include "kln3/solve/set_g_node.h"

// Solver globals with the per-system geometry globals installed.
struct tc_globals : KLN3_kln3_globals {
    tc_globals(KLN3_kln_unshared_globals* u, KLN3_g3_unshared_globals* g, KLN3_kln3_unshared_globals* s,
               KLN3_idimension_system** slot, KLN3_idimsys_g3_unshared_globals* i)
        : KLN3_kln3_globals(u, g, s, slot)
    {
        reset_idimsys_data(i);
    }
};

struct tc_system {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_kln3_unshared_globals shared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    tc_globals globals{&unshared, &g3_unshared, &shared, &system, &idimsys};

    double L() const { return globals.resabs(); }
    double A() const { return globals.resnor(); }
};

// Class numbers of one family for the components the tests look at.
class tc_number_holder : public KLN3_gtype_classes {
public:
    int direction_class() const override { return m_numbers[0]; }
    void set_direction_class(int n) override { m_numbers[0] = n; }
    int point_class() const override { return m_numbers[1]; }
    void set_point_class(int n) override { m_numbers[1] = n; }
    int line_class() const override { return m_numbers[2]; }
    void set_line_class(int n) override { m_numbers[2] = n; }
    int plane_class() const override { return m_numbers[3]; }
    void set_plane_class(int n) override { m_numbers[3] = n; }
    int circle_class() const override { return m_numbers[4]; }
    void set_circle_class(int n) override { m_numbers[4] = n; }
    int direction_alignment_class() const override { return m_numbers[5]; }
    void set_direction_alignment_class(int n) override { m_numbers[5] = n; }
    int m_numbers[6] = {};
};

// A geometry that stands still: a kind, a position, a direction and a size.
// Two of them coincide when their positions and (for directed kinds) their
// directions agree.
class tc_geometry : public uniform_shape_geometry {
public:
    tc_geometry(KLN3_g3_globals& g, KLN3_geometry_type type, KLN3_geometry_type_bp bit, const KLN3_vec_3d& p,
                const KLN3_vec_3d& d, double radius)
        : uniform_shape_geometry(g, type, bit), m_position(p), m_radius(radius)
    {
        normal(d, &m_direction);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            set_type_classes(f, new tc_number_holder);
    }
    KLN3_vec_3d shape_position() override { return m_position; }
    KLN3_dir_3d shape_direction() override { return m_direction; }
    bool coincident(KLN3_alias_type, KLN3_geometry* other, KLN3_alias_type) override
    {
        auto* o = dynamic_cast<tc_geometry*>(other);
        if (!o || (m_position - o->m_position).length() > 1e-9)
            return false;
        return !directed() || m_direction.parallel(g3_globals(), o->m_direction);
    }
    bool measured_distance(KLN3_geometry* other, double* value, KLN3_alias_type, KLN3_alias_type,
                           KLN3_vec_3d* separation) override
    {
        auto* o = dynamic_cast<tc_geometry*>(other);
        if (!o)
            return false;
        const KLN3_vec_3d s = o->m_position - m_position;
        if (value)
            *value = s.length();
        if (separation)
            *separation = s;
        return true;
    }
    bool can_measure_distance(KLN3_geometry* other, KLN3_alias_type, KLN3_alias_type) override
    {
        return dynamic_cast<tc_geometry*>(other) != nullptr;
    }
    double measured_internal_freedom(int) override { return m_radius; }
    bool can_make_copy() const override { return true; }
    KLN3_geometry* make_copy(KLN3_alias_type) override
    {
        return new tc_geometry(g3_globals(), type(), type_bp(), m_position, m_direction.vec_3d(), m_radius);
    }

    KLN3_vec_3d m_position;
    KLN3_dir_3d m_direction;
    double m_radius;
};

class tc_partition;

// A geometry node whose state the test sets directly.
class tc_g_node : public KLN3_g_node {
public:
    tc_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_geometry_type type, KLN3_geometry_type_bp bit,
              KLN3_geometry* geometry, int g_comp)
        : KLN3_g_node(g, owner, type, bit, geometry), m_g_comp(g_comp)
    {
    }
    int fixed_type(bool) override { return m_fixed_type; }
    bool resolved() const override { return m_resolved; }
    // A graph number given to a stand-in is kept whether or not its
    // partition keeps graph numbers.
    int graph_num() const override { return m_number != 0 ? m_number : KLN3_g_node::graph_num(); }
    void set_graph_num(int n) override { m_number = n; }
    bool has_a_plane(bool) const override { return m_has_a_plane; }
    int g_comp() override { return m_g_comp; }
    int g_comp_centre() override { return m_centre; }
    int sub_class_g_comp(int code) override { return code; }
    KLN3_set_g_node* set() const override { return m_set; }
    bool still_in_set() const override { return m_set != nullptr; }
    bool geometrically_equivalent(int, KLN3_g_node* other) override
    {
        return other == this || (geometry() && other->geometry() &&
                                 geometry()->coincident(KLN3_ALIAS_NONE, other->geometry(), KLN3_ALIAS_NONE));
    }
    bool equal_internal_freedom(KLN3_g_node* other) override { return radius() == radius_of(other); }
    bool equal_internal_freedom(int, const KLN3_g_node* other, int) override
    {
        return radius() == radius_of(const_cast<KLN3_g_node*>(other));
    }
    // The stand-in geometries keep no size class numbers: equal sizes count
    // as one size class.
    bool same_radius_class(KLN3_g_node* other) override { return radius() == radius_of(other); }
    bool same_minor_radius_class(KLN3_g_node* other) override { return radius() == radius_of(other); }
    KLN3_g_node* child(int i) const override { return i == 0 ? m_child : nullptr; }
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool flag, int alignment,
                                int alias, int other_alias) override;

    KLN3_d_node* impose_equivalence(KLN3_g_node* other, int code, bool, bool) override
    {
        m_imposed.push_back(code);
        (void)other;
        return nullptr;
    }

    double radius() const { return static_cast<tc_geometry*>(geometry())->m_radius; }
    std::function<KLN3_d_node*(KLN3_g_node*, int)> m_add_constraint;
    std::vector<int> m_imposed;
    int m_number = 0;
    static double radius_of(KLN3_g_node* g) { return static_cast<tc_geometry*>(g->geometry())->m_radius; }

    int m_fixed_type = 0;
    bool m_resolved = false;
    bool m_has_a_plane = false;
    int m_g_comp;
    int m_centre = 0;
    KLN3_set_g_node* m_set = nullptr;
    KLN3_g_node* m_child = nullptr;
    tc_partition* m_partition = nullptr;
};

class tc_h_node : public KLN3_h_node {
public:
    tc_h_node(KLN3_kln_globals& g, KLN3_g_node* end, KLN3_d_node* d, int applies_to)
        : KLN3_h_node(g, end->h_list(), d, end), m_applies_to(applies_to)
    {
        set_gnode(end);
        move_to_tail();
    }
    int calculate_applies_to() override { return m_applies_to; }
    int original_applies_to() override { return m_applies_to; }
    int m_applies_to;
};

class tc_d_node : public KLN3_d_node {
public:
    tc_d_node(KLN3_kln_globals& g, KLN3_node_list* owner, int type) : KLN3_d_node(g, owner, type) {}
    int implication_flags() override { return m_flags; }
    bool between_fixed() override { return m_between_fixed; }
    bool alignable() override { return m_alignment != 0; }
    int alignment() override { return m_alignment; }
    bool info() override { return m_info; }
    bool exciting() override { return m_exciting; }
    // The dimension makes its ends equivalent in the given component, the
    // way a real coincidence, concentricity or identity does.
    void set_equivalence_constraining(int code) { m_equivalence = code; }
    int equivalence_constraining() override { return m_equivalence; }
    bool correct_includes_equivalence(int code) override
    {
        return m_equivalence != 0 && (code & ~m_equivalence) == 0;
    }
    int m_equivalence = 0;
    int m_flags = 0;
    int m_alignment = 0;
    bool m_between_fixed = false;
    bool m_info = false;
    bool m_exciting = false;
};

// A partition whose class tables, evaluate-state bits and over-defined
// marks the tests reach directly: it keeps tables of every family, all of
// them active, and a perpendicular table from the start.
class tc_partition : public KLN3_partition {
public:
    explicit tc_partition(KLN3_kln3_globals& g)
        : KLN3_partition(g), m_globals(g), m_directions(nullptr), m_same_centres(nullptr), m_identities(nullptr),
          m_perpendicular(0), m_alignment{KLN3_direction_alignment_table(0, nullptr),
                                          KLN3_direction_alignment_table(1, nullptr),
                                          KLN3_direction_alignment_table(2, nullptr)}
    {
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f) {
            m_tables[f] = std::make_unique<KLN3_types_tables>(this);
            m_tables[f]->create_tables(f);
            m_tables[f]->set_update_mode(KLN3_TT_STATUS_ACTIVE);
        }
    }
    ~tc_partition() override
    {
        for (auto& t : m_tables)
            t.reset();
        m_directions.clean_up();
        m_same_centres.clean_up();
        m_identities.clean_up();
        for (auto& t : m_alignment)
            t.clean_up();
    }

    KLN3_tt_type tt_type() const override { return m_tt_type; }
    void set_tt_type(KLN3_tt_type t) override { m_tt_type = t; }
    KLN3_checksum_data* checksum() override { return nullptr; }

    // The evaluate-state bits are those of m_state.
    bool preprocessing() override { return (m_state & 0x1) != 0; }
    bool evaluate_state_bit_3() override { return (m_state & 0x8) != 0; }
    bool evaluate_state_bit_5() override { return (m_state & 0x20) != 0; }
    bool resolving_geometries() override { return (m_state & 0x1000) != 0; }
    bool preparing_new_graph() override { return (m_state & 0x2000) != 0; }
    bool creating_first_order_representation() override { return (m_state & 0x10000) != 0; }
    bool evaluate_state_bit_17() override { return (m_state & 0x20000) != 0; }
    void set_evaluate_state(unsigned int bits) override { m_state |= static_cast<int>(bits); }
    void clear_evaluate_state(unsigned int bits) override { m_state &= ~static_cast<int>(bits); }
    bool resolved() override { return m_resolved; }
    KLN3_types_tables* types_tables(KLN3_tt_type family) override { return m_tables[family].get(); }
    // The tests name families and tables by number.
    using KLN3_partition::types_table;
    using KLN3_partition::types_tables;
    KLN3_types_tables* types_tables(int family) { return types_tables(static_cast<KLN3_tt_type>(family)); }
    KLN3_types_table* types_table(int code, int family) { return KLN3_types_table_of(this, code, family); }
    KLN3_directions_table* directions_table() override { return &m_directions; }
    KLN3_same_centres_table* same_centres_table() override { return &m_same_centres; }
    KLN3_perpendicular_table* perpendicular_table() override { return &m_perpendicular; }
    KLN3_identities_table* identities_table() override { return &m_identities; }
    KLN3_direction_alignment_table* direction_alignment_table(KLN3_tt_type family) override
    {
        return family >= 0 && family < 3 ? &m_alignment[family] : nullptr;
    }
    void set_overdefined() override { ++m_overdefined; }
    bool overdefined() override { return m_overdefined > 0; }

    KLN3_kln3_globals& m_globals;
    KLN3_tt_type m_tt_type = KLN3_TT_PARTITION;
    int m_state = 0;
    bool m_resolved = false;
    int m_overdefined = 0;
    std::unique_ptr<KLN3_types_tables> m_tables[KLN3_N_TT_TYPES];
    KLN3_directions_table m_directions;
    KLN3_same_centres_table m_same_centres;
    KLN3_identities_table m_identities;
    KLN3_perpendicular_table m_perpendicular;
    KLN3_direction_alignment_table m_alignment[3];
};

// Geometry type bits of the node kinds used here.
namespace tc_bits {
constexpr unsigned point = 0x1, line = 0x2, circle = 0x4, plane = 0x8, cylinder = 0x10, sphere = 0x20,
                   torus = 0x2000, cone = 0x4000, pcurve = 0x80, spline = 0x200, sweep = 0x40, spin = 0x8000,
                   psurface = 0x1000, rt = 0x4000000, lpattern = 0x8000000, cpattern = 0x10000000;
}

// A system, a partition and the nodes of one small graph; everything is
// released in an order that leaves nothing dangling.
struct tc_graph {
    tc_system sys;
    tc_partition* partition = new tc_partition(sys.globals);
    // The partition is the graph being computed: it keeps the type-class
    // family in force.
    bool partition_active = (sys.idimsys.set_active_g3_graph(partition), true);
    // The geometry nodes' list, which leads them to the partition.
    KLN3_g_node_list g_list{sys.globals, partition, "g_list"};
    KLN3_node_list d_list;
    std::vector<tc_g_node*> gnodes;
    std::vector<KLN3_d_node*> dnodes;
    std::vector<KLN3_h_node*> hnodes;
    std::vector<KLN3_geometry*> geometries;
    std::vector<KLN3_set_g_node*> sets;

    KLN3_kln3_globals& g() { return sys.globals; }

    ~tc_graph()
    {
        sys.idimsys.set_active_g3_graph(nullptr);
        delete partition;
        for (tc_g_node* n : gnodes)
            if (KLN3_hr_node_list* l = n->hr_list())
                l->erase_list_members();
        for (KLN3_h_node* h : hnodes)
            delete h;
        for (KLN3_d_node* d : dnodes)
            delete d;
        for (tc_g_node* n : gnodes)
            delete n;
        for (KLN3_set_g_node* s : sets) {
            s->sinodes()->erase_list_members();
            delete s;
        }
        for (KLN3_geometry* x : geometries)
            delete x;
    }

    // A node of a kind (internal geometry type, type bit, own component code).
    tc_g_node* node(KLN3_geometry_type type, unsigned bit, int g_comp, KLN3_vec_3d p = KLN3_vec_3d(0, 0, 0),
                    KLN3_vec_3d d = KLN3_vec_3d(0, 0, 1), double radius = 1.0)
    {
        auto* geom = new tc_geometry(sys.globals, type, bit, p, d, radius);
        geometries.push_back(geom);
        auto* n = new tc_g_node(sys.globals, &g_list, type, bit, geom, g_comp);
        n->m_partition = partition;
        geom->set_my_gnode(n);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            n->set_type_nodes(f, KLN3_new_type_nodes(type));
        gnodes.push_back(n);
        // Constraints the type-class code makes between two nodes become
        // dimensions of this graph, each end applying to its node's component.
        n->m_add_constraint = [this, n](KLN3_g_node* other, int t) -> KLN3_d_node* {
            auto* o = static_cast<tc_g_node*>(other);
            return dim(t, n, n->m_g_comp == 195 && t == 5 ? 1 : (t == 5 ? 1 : n->m_g_comp), o,
                       t == 5 ? 1 : o->m_g_comp);
        };
        return n;
    }
    tc_g_node* point(KLN3_vec_3d p = KLN3_vec_3d(0, 0, 0))
    {
        return node(KLN3_GT_POINT, tc_bits::point, 32, p);
    }
    tc_g_node* line(KLN3_vec_3d p = KLN3_vec_3d(0, 0, 0), KLN3_vec_3d d = KLN3_vec_3d(0, 0, 1))
    {
        return node(KLN3_GT_LINE, tc_bits::line, 65, p, d);
    }
    tc_g_node* plane(KLN3_vec_3d p = KLN3_vec_3d(0, 0, 0), KLN3_vec_3d d = KLN3_vec_3d(0, 0, 1))
    {
        return node(KLN3_GT_PLANE, tc_bits::plane, 129, p, d);
    }
    tc_g_node* circle(KLN3_vec_3d p = KLN3_vec_3d(0, 0, 0), KLN3_vec_3d d = KLN3_vec_3d(0, 0, 1), double r = 1.0)
    {
        tc_g_node* c = node(KLN3_GT_CIRCLE, tc_bits::circle, 195, p, d, r);
        c->m_has_a_plane = true;
        return c;
    }

    // Classes for the node in the three partition families (the make-up of
    // a node's initialisation).
    void classes(tc_g_node* n) { n->create_new_type_classes(); }

    // A dimension of a type whose first end is at a (applying to code ca)
    // and whose second end at b (code cb); fills in the upkeep unless told.
    tc_d_node* dim(int type, tc_g_node* a, int ca, tc_g_node* b, int cb, bool update = true)
    {
        auto* d = new tc_d_node(sys.globals, &d_list, type);
        dnodes.push_back(d);
        auto* h1 = new tc_h_node(sys.globals, a, d, ca);
        auto* h2 = new tc_h_node(sys.globals, b, d, cb);
        hnodes.push_back(h1);
        hnodes.push_back(h2);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        if (update)
            d->update_type_classes();
        return d;
    }
    // A coincidence that makes two geometries identical in a component.
    tc_d_node* coincidence(tc_g_node* a, tc_g_node* b, int code)
    {
        auto* d = new tc_d_node(sys.globals, &d_list, 6);
        d->set_equivalence_constraining(code);
        dnodes.push_back(d);
        auto* h1 = new tc_h_node(sys.globals, a, d, code);
        auto* h2 = new tc_h_node(sys.globals, b, d, code);
        hnodes.push_back(h1);
        hnodes.push_back(h2);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        d->update_type_classes();
        return d;
    }

    // Pre-processing: the upkeep changes classes in family 0.
    void pre_processing(bool on) { partition->m_state = on ? (partition->m_state | 1) : (partition->m_state & ~1); }
};

inline KLN3_d_node* tc_g_node::add_constraint(KLN3_g_node* other, int type, KLN3_node_list*, bool, int, int, int)
{
    return m_add_constraint ? m_add_constraint(other, type) : nullptr;
}

#endif
