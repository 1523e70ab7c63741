// What geometry nodes, dimension nodes and half-bonds know of the parameter
// nodes at their ends: finding and making them, counting the freedoms they
// take, locking the help points they stand for.

#include "kln3/base/globals.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/v_node.h"

// Geometry nodes.

int KLN3_g_node::n_p_node_freedoms() const
{
    switch (static_cast<int>(type())) {
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        return 1;
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
        return 2;
    default:
        return 0;
    }
}

namespace {

// The half-bond of d at g: the current ends first, then the original ones.
KLN3_h_node* half_bond_at(KLN3_g_node* g, KLN3_d_node* d)
{
    KLN3_h_node* a = d ? d->active() : nullptr;
    if (!a)
        return nullptr;
    KLN3_h_node* o = a->other();
    if (a->geometry_node() == g)
        return a;
    if (o && o->geometry_node() == g)
        return o;
    if (a->original_geometry_node() == g)
        return a;
    if (o && o->original_geometry_node() == g)
        return o;
    return nullptr;
}

} // namespace

KLN3_p_node* KLN3_g_node::parameter_node(KLN3_d_node* d)
{
    if ((type_bp() & 0x180ff3ffu) == 0)
        return nullptr;
    KLN3_h_node* h = half_bond_at(this, d);
    return h ? h->p_node() : nullptr;
}

bool KLN3_g_node::make_parameter_node(void* application, KLN3_d_node* d, KLN3_p_node** out, bool system)
{
    if (KLN3_p_node* p = parameter_node(d)) {
        if (!p->application_pointer())
            p->set_application_pointer(application);
        if (!system)
            p->set_application_node();
        if (out)
            *out = p;
        return true;
    }
    KLN3_h_node* h = half_bond_at(this, d);
    if (!h)
        return false;
    KLN3_g_node* g = h->geometry_node();
    if (!g || g->a_torus() || g->a_cone() || g->n_parameters(false) <= 0)
        return false;
    if (!d->a_distance() && !d->equal_derivative() && d->dimension_type() != 61)
        return false;
    KLN3_dimension_data* data = d->dimension_data();
    const bool first = d->active() && d->active()->original_geometry_node() == g;
    if (!data || !data->help_point_available(first))
        return false;
    KLN3_i_partition* part = partition();
    KLN3_node_list* list = part ? static_cast<KLN3_node_list*>(part->unknown_list()) : owner();
    auto* p = new KLN3_p_node(kln3_globals(), application, h, list, system);
    if (out)
        *out = p;
    return true;
}

// Dimension nodes.

int KLN3_d_node::find_pnodes(KLN3_p_node** p1, KLN3_p_node** p2)
{
    KLN3_h_node* a = active();
    KLN3_h_node* o = a ? a->other() : nullptr;
    KLN3_p_node* first = a ? a->p_node() : nullptr;
    KLN3_p_node* second = o ? o->p_node() : nullptr;
    if (p1)
        *p1 = first;
    if (p2)
        *p2 = second;
    return (first ? 1 : 0) + (second ? 1 : 0);
}

int KLN3_d_node::n_pnode_constraints(KLN3_p_node** p1, KLN3_p_node** p2)
{
    KLN3_h_node* a = active();
    KLN3_h_node* o = a ? a->other() : nullptr;
    KLN3_h_node* ends[2] = {a, o};
    KLN3_p_node* out[2] = {nullptr, nullptr};
    const bool resolved_dimension = resolved();
    bool numerical = false;
    for (KLN3_h_node* h : ends)
        if (h && h->basic_gnode() && h->basic_gnode()->resolved_numerically())
            numerical = true;
    int k = -1;
    if (resolved_dimension && !numerical) {
        KLN3_h_node* h = (a && a->status() != 2) ? a : ((o && o->status() != 2) ? o : nullptr);
        if (!h) {
            if (p1)
                *p1 = nullptr;
            if (p2)
                *p2 = nullptr;
            return 0;
        }
        k = h->basic_gnode() ? h->basic_gnode()->resolve_number() : -1;
    }
    const bool numerical_case = resolved_dimension && numerical;
    int n = 0;
    for (int i = 0; i < 2; ++i) {
        KLN3_p_node* p = ends[i] ? ends[i]->p_node() : nullptr;
        if (!p)
            continue;
        const bool counts = !p->resolved() || (resolved_dimension && k < p->resolve_number()) ||
                            (numerical_case && p->resolved_numerically());
        if (counts) {
            out[i] = p;
            n += p->n_freedoms();
        }
    }
    if (p1)
        *p1 = out[0];
    if (p2)
        *p2 = out[1];
    return n;
}

namespace {

int pnode_freedoms(KLN3_d_node* d, bool fixed)
{
    KLN3_p_node* p[2] = {nullptr, nullptr};
    d->find_pnodes(&p[0], &p[1]);
    int n = 0;
    for (KLN3_p_node* x : p)
        if (x && !x->resolved() && (x->fixed_type(false) > 2) == fixed)
            n += x->n_freedoms();
    return n;
}

} // namespace

int KLN3_d_node::n_fixed_pnode_constraints()
{
    return pnode_freedoms(this, true);
}

int KLN3_d_node::n_unfixed_pnode_constraints()
{
    return pnode_freedoms(this, false);
}

bool KLN3_d_node::lock_help_points(KLN3_g_node* g, int n)
{
    KLN3_dimension_data* data = dimension_data();
    const bool first = active() && active()->geometry_node() == g;
    if (!data || !data->help_point_available(first))
        return false;
    data->lock_parameters(first, n);
    return true;
}

bool KLN3_d_node::unlock_help_points(KLN3_g_node* g, int n)
{
    KLN3_dimension_data* data = dimension_data();
    const bool first = active() && active()->geometry_node() == g;
    if (data && data->help_point_available(first))
        data->unlock_parameters(first, n);
    return false;
}

// Half-bonds.

bool KLN3_h_node::fixed_pnode() const
{
    return p_node_ && p_node_->fixed_type(false) > 2;
}

int KLN3_h_node::n_pnode_constraints()
{
    if (!p_node_)
        return 0;
    const int n = p_node_->n_freedoms();
    if (p_node_->fixed_type(false) > 2)
        return n;
    if (n == 1) {
        KLN3_g_node* far = other_ ? other_->geometry_node() : nullptr;
        if (far && far->any_curve_lengths())
            return 1;
        return p_node_->n_con(KLN3_PARAMETER_U) > 0 ? 1 : 0;
    }
    if (n == 2)
        return (p_node_->n_con(KLN3_PARAMETER_U) > 0 ? 1 : 0) + (p_node_->n_con(KLN3_PARAMETER_V) > 0 ? 1 : 0);
    return 0;
}

namespace {

// An end is settled when its parameter node (or that node's fixed
// equivalent) has no freedom, or, without a parameter node, when its
// dimension is still inside a rigid set; its position is written.
bool settled_position(KLN3_h_node* h, KLN3_vec_3d* at)
{
    if (KLN3_p_node* p = h->p_node()) {
        const KLN3_p_node* e = p->fixed_equivalent() ? p->fixed_equivalent() : p;
        if (const_cast<KLN3_p_node*>(e)->internal_dof() > 0)
            return false;
        *at = e->vector();
        return true;
    }
    KLN3_d_node* d = h->dimension_node();
    if (!d || !d->still_inside_set())
        return false;
    KLN3_dimension_data* data = d->dimension_data();
    if (!data)
        return false;
    *at = data->help_vector(d->active() == h);
    return true;
}

} // namespace

bool KLN3_h_node::cannot_be_equal_p_node(KLN3_h_node* other)
{
    if (!other)
        return false;
    if (p_node_ && other->p_node_)
        return p_node_->cannot_be_equal(other->p_node_);
    KLN3_vec_3d a(0, 0, 0), b(0, 0, 0);
    if (!settled_position(this, &a) || !settled_position(other, &b))
        return false;
    return (a - b).length() >= globals().resabs();
}
