#ifndef TESTS_KLN3_NODES_RELATION_FIXTURE_H
#define TESTS_KLN3_NODES_RELATION_FIXTURE_H

// Small synthetic graphs for the relation code of the geometry nodes: real
// geometry nodes over simple geometries in a partition that keeps the class
// tables, dimensions whose kind the test sets (type, attribute word, the
// alias at each end), joined by real half-bonds whose components the
// library works out itself.

#include "kln3/analysis/type_class_fixture.h"
#include "kln3/analysis/type_node.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/geometry/uniform_shape_geometry.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"

#include <pthread.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rel {

inline KLN3_geometry_type_bp bit_of(KLN3_geometry_type t)
{
    return KLN3_geometry_type_bit(t);
}

// Class numbers of one type-class context, sizes included.
class holder : public tc_number_holder {
public:
    int radius_class() const override { return sizes[0]; }
    void set_radius_class(int n) override { sizes[0] = n; }
    int minor_radius_class() const override { return sizes[1]; }
    void set_minor_radius_class(int n) override { sizes[1] = n; }
    int half_angle_class() const override { return sizes[2]; }
    void set_half_angle_class(int n) override { sizes[2] = n; }
    int sizes[3] = {};
};

// A geometry at a point with a direction and a size. Two geometries
// coincide when their positions (and, for directed kinds, their
// directions) agree; directions are parallel within the resolution.
class geometry : public uniform_shape_geometry {
public:
    geometry(KLN3_g3_globals& g, KLN3_geometry_type type, const KLN3_vec_3d& p, const KLN3_vec_3d& d, double size)
        : uniform_shape_geometry(g, type, bit_of(type)), position(p), size(size)
    {
        normal(d, &dir);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            set_type_classes(f, new holder);
    }
    KLN3_vec_3d shape_position() override { return position; }
    KLN3_dir_3d shape_direction() override { return dir; }
    KLN3_vec_3d pcurve_plane_point() override { return shape_position(); }
    double measured_internal_freedom(int) override { return size; }
    bool coincident(KLN3_alias_type, KLN3_geometry* other, KLN3_alias_type) override
    {
        auto* o = dynamic_cast<geometry*>(other);
        if (!o || (position - o->position).length() > 1e-9)
            return false;
        return !directed() || dir.parallel(g3_globals(), o->dir);
    }
    // Adds type bits (0x10000 marks a curve known to be planar).
    void add_bits(KLN3_geometry_type_bp b) { set_type_bp(type_bp() | b); }
    // Sets a size class number in the context in force.
    void set_size_class(int which, int n)
    {
        static_cast<holder*>(type_classes(KLN3_current_tt_type(g3_globals())))->sizes[which] = n;
    }

    KLN3_vec_3d position;
    KLN3_dir_3d dir;
    double size;
};

// A geometry node whose solver state the test sets.
class node : public KLN3_g_node {
public:
    node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry_type type, KLN3_geometry* geometry)
        : KLN3_g_node(g, list, type, bit_of(type), geometry)
    {
    }
    int fixed_type(bool) override { return fixed; }
    bool resolved() const override { return is_resolved; }
    KLN3_set_g_node* set() const override { return in_set; }
    bool still_in_set() const override { return in_set != nullptr && still; }
    bool has_a_plane(bool) const override { return (type_bp() & 0x3210cu) != 0; }
    KLN3_g_node* parent() override { return parent_node; }
    KLN3_g_node* child(int i) const override { return i < static_cast<int>(children.size()) ? children[i] : nullptr; }
    bool positioned() override { return is_positioned; }
    bool pure_direction_node() const override { return pure_direction; }
    // The fixture's nodes stand in no partition: a graph number given to
    // one is kept by the stand-in.
    int graph_num() const override { return number != 0 ? number : KLN3_g_node::graph_num(); }
    void set_graph_num(int n) override { number = n; }
    // The members of a group of geometries.
    int get_assoc_g_nodes(int n, KLN3_g_node** out, void** data, bool flag) override
    {
        if (type() != static_cast<KLN3_geometry_type>(29))
            return KLN3_g_node::get_assoc_g_nodes(n, out, data, flag);
        for (int i = 0; out && i < n && i < static_cast<int>(members.size()); ++i)
            out[i] = members[static_cast<std::size_t>(i)];
        return static_cast<int>(members.size());
    }
    std::vector<KLN3_g_node*> members;

    rel::geometry* geom() { return static_cast<rel::geometry*>(KLN3_g_node::geometry()); }

    int number = 0;
    int fixed = 0;
    bool is_resolved = false;
    KLN3_set_g_node* in_set = nullptr;
    bool still = true;
    KLN3_g_node* parent_node = nullptr;
    std::vector<KLN3_g_node*> children;
    bool is_positioned = false;
    bool pure_direction = false;
};

// A dimension whose kind the test sets: type, attribute word (1 identity,
// 2 same centre, 4 implied parallel, 0x80 incidence), minimum, the alias at
// each end node (4, the geometry itself, unless told).
class dimension : public KLN3_d_node {
public:
    dimension(KLN3_kln_globals& g, KLN3_node_list* list, int type) : KLN3_d_node(g, list, type) {}
    bool minimum() override { return is_minimum; }
    bool rnv_minimum() override { return is_rnv_minimum; }
    int to_alias_type(KLN3_g_node* g) override
    {
        auto it = aliases.find(g);
        return it == aliases.end() ? 4 : it->second;
    }
    // The test's aliases decide which component an end is measured to.
    bool to_centre(KLN3_g_node* g) override { return to_alias_type(g) == 1; }
    bool between_rigid() override { return rigid_body; }
    bool an_ert_d_node() override { return ert; }

    bool is_minimum = false;
    bool is_rnv_minimum = false;
    std::map<KLN3_g_node*, int> aliases;
    bool rigid_body = false;
    bool ert = false;
};

// A rigid set node.
class set_node : public KLN3_set_g_node {
public:
    set_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry* geometry)
        : KLN3_set_g_node(g, list, 0x100000, geometry)
    {
    }
    int fixed_type(bool) override { return fixed; }
    int fixed = 0;
};

// The stand-in partition, whose perpendicular table the test can take away
// and whose resolved state it sets.
class partition : public tc_partition {
public:
    using tc_partition::tc_partition;
    KLN3_perpendicular_table* perpendicular_table() override
    {
        return without_table ? nullptr : tc_partition::perpendicular_table();
    }
    bool without_table = false;
};

// The nodes of one small graph in one partition, released in an order that
// leaves nothing dangling.
struct graph {
    tc_system sys;
    rel::partition* partition = new rel::partition(sys.globals);
    bool partition_active = (sys.idimsys.set_active_g3_graph(partition), true);
    KLN3_g_node_list g_list{sys.globals, partition, "g_list"};
    KLN3_node_list d_list;
    std::vector<KLN3_g_node*> gnodes;
    std::vector<KLN3_d_node*> dnodes;
    std::vector<KLN3_node*> small;
    std::vector<std::unique_ptr<KLN3_geometry>> geometries;

    KLN3_kln3_globals& g() { return sys.globals; }

    ~graph()
    {
        sys.idimsys.set_active_g3_graph(nullptr);
        delete partition;
        for (KLN3_node* n : small)
            delete n;
        for (KLN3_d_node* d : dnodes)
            delete d;
        for (KLN3_g_node* n : gnodes)
            delete n;
    }

    node* add(KLN3_geometry_type type, KLN3_vec_3d p = KLN3_vec_3d(0, 0, 0), KLN3_vec_3d d = KLN3_vec_3d(0, 0, 1),
              double size = 1.0)
    {
        geometries.push_back(std::make_unique<geometry>(sys.globals, type, p, d, size));
        auto* n = new node(sys.globals, &g_list, type, geometries.back().get());
        n->move_to_tail();
        geometries.back()->set_my_gnode(n);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            n->set_type_nodes(f, KLN3_new_type_nodes(type));
        gnodes.push_back(n);
        return n;
    }
    node* point(KLN3_vec_3d p = KLN3_vec_3d(0, 0, 0)) { return add(KLN3_GT_POINT, p); }
    node* line(KLN3_vec_3d p = KLN3_vec_3d(0, 0, 0), KLN3_vec_3d d = KLN3_vec_3d(0, 0, 1))
    {
        return add(KLN3_GT_LINE, p, d);
    }
    node* plane(KLN3_vec_3d p = KLN3_vec_3d(0, 0, 0), KLN3_vec_3d d = KLN3_vec_3d(0, 0, 1))
    {
        return add(KLN3_GT_PLANE, p, d);
    }
    node* circle(KLN3_vec_3d p = KLN3_vec_3d(0, 0, 0), KLN3_vec_3d d = KLN3_vec_3d(0, 0, 1), double r = 1.0)
    {
        return add(KLN3_GT_CIRCLE, p, d, r);
    }

    set_node* rigid_set(std::vector<node*> members)
    {
        geometries.push_back(std::make_unique<geometry>(sys.globals, KLN3_GT_SET, KLN3_vec_3d(0, 0, 0),
                                                        KLN3_vec_3d(0, 0, 1), 0.0));
        auto* s = new set_node(sys.globals, &g_list, geometries.back().get());
        s->move_to_tail();
        gnodes.push_back(s);
        for (node* m : members) {
            // The membership belongs to the member and the set: whichever
            // goes first ends it.
            auto* si = new KLN3_si_node(sys.globals, s->sinodes(), m, false);
            si->move_to_tail();
            m->set_si_node(si);
            m->in_set = s;
        }
        return s;
    }

    // A dimension of a type from a to b: its first half-bond at a; both
    // half-bonds join the tails of their lists, active.
    dimension* dim(int type, KLN3_g_node* a, KLN3_g_node* b, unsigned attributes = 0)
    {
        auto* d = new dimension(sys.globals, &d_list, type);
        d->set_attributes(attributes);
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
        return d;
    }
    // Puts an active half-bond after the active ones of its list, before
    // any redundant or passive one.
    static void after_active(KLN3_h_node* h)
    {
        KLN3_node_list* list = h->owner();
        h->move_to_tail();
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            if (it.cur() != h && static_cast<KLN3_h_node*>(it.cur())->status() != 0) {
                h->move_to_list(list, it.cur());
                return;
            }
        }
    }
    // Attribute words.
    static constexpr unsigned identity = 0x1, same_centre = 0x2, implied_parallel = 0x4, incidence = 0x80;

    // The half-bond of d at n.
    static KLN3_h_node* end_at(KLN3_d_node* d, KLN3_g_node* n)
    {
        KLN3_h_node* h = d->active();
        return h->geometry_node() == n ? h : h->other();
    }
    static void make_redundant(KLN3_d_node* d)
    {
        d->active()->make_redundant();
        d->active()->other()->make_redundant();
    }
    static void passify(KLN3_d_node* d)
    {
        d->active()->passify();
        d->active()->other()->passify();
    }

    // Partition states: the evaluate-state bits, as the stand-in partition
    // and the partition itself read them.
    void state(unsigned bits)
    {
        partition->m_state = static_cast<int>(bits);
        partition->KLN3_partition::clear_evaluate_state(~0u);
        partition->KLN3_partition::set_evaluate_state(bits);
    }
    void preprocessing(bool on) { state(on ? partition->m_state | 1u : partition->m_state & ~1u); }
};

// Runs f on a thread with a 256 KB stack, the way a host may call in.
inline void on_small_stack(std::function<void()> f)
{
    struct call {
        static void* run(void* p)
        {
            (*static_cast<std::function<void()>*>(p))();
            return nullptr;
        }
    };
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    if (pthread_create(&thread, &attr, &call::run, &f) == 0)
        pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

} // namespace rel

#endif
