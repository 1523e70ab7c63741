#include "kln3/graph/cached_data.h"

#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/v_node.h"

namespace {

// The dimension types that have a container, and the slot of each.
int make_dimension_slot(int t)
{
    switch (t) {
    case 0: case 1: case 2: case 4: case 5: case 6: case 7: case 12: case 14: case 15: case 16: case 17: case 19:
    case 20: case 21: case 22: case 25: case 50: case 52: case 53: case 57: case 59: case 61: case 62: case 127:
    case 129: case 131: case 132:
        return t;
    case 130:
        return 129;  // one container for both
    default:
        if ((t >= 100 && t <= 115) || (t >= 118 && t <= 125))
            return t;
        return -1;
    }
}

} // namespace

KLN3_cached_data::KLN3_cached_data(KLN3_kln3_globals& g, KLN3_i_graph* owner)
    : KLN3_GLOBALS_ACCESSOR(g), owner_(owner)
{
}

KLN3_cached_data::~KLN3_cached_data()
{
    // The references leave their lists through erase, which keeps the
    // counters; the lists and containers go after them.
    auto drop = [](KLN3_ref_bg_node_list*& list) {
        if (list) {
            list->erase_list_members();
            delete list;
            list = nullptr;
        }
    };
    for (KLN3_ref_bg_node_list*& list : g_lists_)
        drop(list);
    drop(variable_list_);
    for (KLN3_ref_v_node_container*& c : d_containers_) {
        delete c;
        c = nullptr;
    }
    for (KLN3_ref_v_node_container** c : {&equations_, &inequalities_, &r_nodes_}) {
        delete *c;
        *c = nullptr;
    }
}

int KLN3_cached_data::geometry_slot(int t)
{
    if (t < 0 || t >= n_geometry_slots || t == 18 || t == 22 || t == 25 || t == 28)
        return -1;
    return t;
}

int KLN3_cached_data::dimension_slot(int t)
{
    return t < 0 || t >= n_dimension_slots ? -1 : make_dimension_slot(t);
}

void KLN3_cached_data::add(KLN3_basic_g_node* node)
{
    if (node->pf())
        ++pf_;
}

void KLN3_cached_data::remove(KLN3_basic_g_node* node)
{
    if (node->pf())
        --pf_;
}

namespace {

// The counter a value node changes: rigid or non-rigid bounded dimensions,
// or none.
int* bounded_counter(KLN3_v_node* node, int* rigid, int* non_rigid)
{
    KLN3_d_node* d = node->dnode();
    if (!d || !(d->a_bounded_dimension() || d->inequality_d_node()))
        return nullptr;
    return d->rigid() ? rigid : non_rigid;
}

} // namespace

void KLN3_cached_data::add(KLN3_v_node* node)
{
    if (int* counter = bounded_counter(node, &rigid_bounded_, &non_rigid_bounded_))
        ++*counter;
}

void KLN3_cached_data::remove(KLN3_v_node* node)
{
    if (int* counter = bounded_counter(node, &rigid_bounded_, &non_rigid_bounded_))
        --*counter;
}

KLN3_ref_bg_node_list* KLN3_cached_data::g_node_ref_list(int geometry_type)
{
    const int slot = geometry_slot(geometry_type);
    if (slot < 0)
        return nullptr;
    if (!g_lists_[slot])
        g_lists_[slot] = new KLN3_ref_bg_node_list(this);
    return g_lists_[slot];
}

KLN3_ref_bg_node_list* KLN3_cached_data::variable_g_node_ref_list()
{
    if (!variable_list_)
        variable_list_ = new KLN3_ref_bg_node_list(this);
    return variable_list_;
}

KLN3_ref_v_node_list* KLN3_cached_data::list_of(KLN3_ref_v_node_container** container)
{
    if (!*container)
        *container = new KLN3_ref_v_node_container(this);
    (*container)->verify_list();
    return (*container)->ref_list();
}

KLN3_ref_v_node_list* KLN3_cached_data::d_node_ref_list(int dimension_type)
{
    const int slot = dimension_slot(dimension_type);
    return slot < 0 ? nullptr : list_of(&d_containers_[slot]);
}

KLN3_ref_v_node_list* KLN3_cached_data::equation_ref_list()
{
    return list_of(&equations_);
}

KLN3_ref_v_node_list* KLN3_cached_data::inequality_ref_list()
{
    return list_of(&inequalities_);
}

KLN3_ref_v_node_list* KLN3_cached_data::r_node_ref_list()
{
    return list_of(&r_nodes_);
}

int KLN3_cached_data::count_of(const KLN3_ref_bg_node_list* list)
{
    return list ? list->count() : 0;
}

int KLN3_cached_data::count_of(const KLN3_ref_v_node_container* container)
{
    return container && container->list() ? container->list()->count() : 0;
}

int KLN3_cached_data::number_of_g_nodes(int geometry_type) const
{
    const int slot = geometry_slot(geometry_type);
    return slot < 0 ? 0 : count_of(g_lists_[slot]);
}

int KLN3_cached_data::number_of_d_nodes(int dimension_type) const
{
    const int slot = dimension_slot(dimension_type);
    return slot < 0 ? 0 : count_of(d_containers_[slot]);
}

int KLN3_cached_data::number_of_equations() const
{
    return count_of(equations_);
}

int KLN3_cached_data::number_of_inequalities() const
{
    return count_of(inequalities_);
}

int KLN3_cached_data::number_of_r_nodes() const
{
    return count_of(r_nodes_);
}

int KLN3_cached_data::number_of_variable_g_nodes() const
{
    return count_of(variable_list_);
}

bool KLN3_cached_data::any_surfaces() const
{
    // Plane, cylinder, sphere, cone, torus, sweep, spin, parametric and
    // spline surfaces, in that order.
    for (int t : {4, 5, 6, 8, 7, 12, 13, 14, 15})
        if (number_of_g_nodes(t) > 0)
            return true;
    return false;
}

bool KLN3_cached_data::any_non_rigid_dimensions() const
{
    for (int t : {0, 1, 129}) {
        const KLN3_ref_v_node_container* c = d_containers_[dimension_slot(t)];
        if (!c || !c->list())
            continue;
        for (KLN3_node_iter it(c->list()); it.cur(); it.next()) {
            auto* ref = static_cast<KLN3_ref_v_node*>(it.cur());
            if (ref->passive())
                break;
            if (!ref->active())
                continue;
            KLN3_d_node* d = ref->d_node();
            if (d && !d->fixed_value(nullptr))
                return true;
        }
    }
    return false;
}
