#include "kln3/nodes/surface_normal_d_node.h"

#include "kln3/analysis/alignment_node.h"
#include "kln3/base/angle.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/p_node.h"
#include "kln3/base/tolerances.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

#include <cmath>
#include <numbers>

KLN3_surface_normal_d_node::KLN3_surface_normal_d_node(KLN3_kln3_globals& g, void* application,
                                                       KLN3_basic_g_node* g1, KLN3_basic_g_node* g2, int c1, int c2,
                                                       KLN3_node_list* list, KLN3_base_frustum* frustum,
                                                       int alignment)
    : KLN3_d_node(g, application, g1, g2, c1, c2, list, surface_normal_type, frustum), alignment_(alignment)
{
    if (alignment == alignment_align)
        normal_alignment_ = 1;
    else if (alignment == alignment_anti_align)
        normal_alignment_ = -1;
}

KLN3_surface_normal_d_node::KLN3_surface_normal_d_node(KLN3_kln_globals& g, KLN3_node_list* list, int alignment)
    : KLN3_d_node(g, list, surface_normal_type), alignment_(alignment)
{
}

int KLN3_surface_normal_d_node::initial_alignment(int alignment, const KLN3_vec_3d& d, const KLN3_vec_3d& n)
{
    if (alignment == alignment_align)
        return 1;
    if (alignment == alignment_anti_align)
        return -1;
    return d % n > 0.0 ? 1 : -1;
}

void KLN3_surface_normal_d_node::initialise_alignment(const KLN3_vec_3d& d, const KLN3_vec_3d* n)
{
    const KLN3_vec_3d z(0.0, 0.0, 1.0);
    normal_alignment_ = initial_alignment(alignment_, d, n ? *n : z);
}

int KLN3_surface_normal_d_node::end_type(bool first) const
{
    KLN3_h_node* h = active();
    if (h && !first)
        h = h->other();
    KLN3_g_node* g = h ? h->original_geometry_node() : nullptr;
    return g ? static_cast<int>(g->type()) : -1;
}

void KLN3_surface_normal_d_node::set_n_constraints()
{
    const auto sweep_or_spin = [](int t) { return t == 12 || t == 13; };
    set_n_constraints(sweep_or_spin(end_type(true)) || sweep_or_spin(end_type(false)) ? 1 : 2);
}

bool KLN3_surface_normal_d_node::implied_intersect()
{
    return end_type(true) == 13 || end_type(false) == 13;
}

int KLN3_surface_normal_d_node::accuracy(const KLN3_vec_3d& d, const KLN3_vec_3d& n, double distance) const
{
    constexpr double pi = std::numbers::pi;
    const double cross = (d * n).length();
    double angle = std::fabs(KLN3_map_into_range(std::atan2(cross, d % n), -pi, pi));
    double target = 0.0;
    if (alignment_ == alignment_anti_align) {
        target = pi;
    } else if (alignment_ != alignment_align) {
        angle = KLN3_map_into_range(angle, -pi / 2.0, pi / 2.0);
    }
    const double e = std::fabs(target - angle);
    auto* g3 = dynamic_cast<KLN3_g3_globals*>(&globals());
    const double angular = globals().resnor();
    if (e > angular)
        return 2;
    if (distance > globals().resabs())
        return 2;
    const double accuracy = g3 ? KLN3_tolerance::linear_accuracy(*g3) : globals().resabs();
    if (e > angular / 100.0 || distance > accuracy)
        return 1;
    return 0;
}

void KLN3_surface_normal_d_node::erase()
{
    delete_hal_node(hal_node_);
    KLN3_d_node::erase();
}

void KLN3_surface_normal_d_node::delete_hal_node(KLN3_hal_node* h)
{
    (void)h;
    if (hal_node_)
        hal_node_->erase();
    hal_node_ = nullptr;
}

KLN3_p_node* KLN3_surface_normal_d_node::parameter_node_of(KLN3_g_node* g)
{
    KLN3_h_node* h = active();
    if (h && h->geometry_node() != g)
        h = h->other();
    KLN3_i_partition* p = g ? g->partition() : nullptr;
    if (!h || h->geometry_node() != g || !p)
        return nullptr;
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(p->unknown_list()), static_cast<KLN3_node_list*>(p->dormant_list())})
        for (KLN3_node_iter it(list); it.cur(); it.next())
            if (KLN3_p_node* pn = static_cast<KLN3_basic_g_node*>(it.cur())->pnode())
                if (pn->geometry_node() == g && pn->h_node() == h)
                    return pn;
    return nullptr;
}

namespace {

// The alignment node of g that holds the parameter node p, or null.
KLN3_alignment_node* alignment_node_holding(KLN3_g_node* g, KLN3_p_node* p)
{
    for (KLN3_node_iter it(g ? g->alignment_list() : nullptr); p && it.cur(); it.next()) {
        auto* a = dynamic_cast<KLN3_alignment_node*>(static_cast<KLN3_g_node*>(it.cur()));
        if (a && a->holds_parameter_node(p))
            return a;
    }
    return nullptr;
}

} // namespace

KLN3_g_node* KLN3_surface_normal_d_node::alignment_end(KLN3_g_node* g)
{
    if (!g)
        return g;
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_SWEEP_SURFACE: case KLN3_GT_SWEEP_SPLINE_SURFACE: case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE: case KLN3_GT_SPLINE_SURFACE: case KLN3_GT_TORUS: case KLN3_GT_CONE:
        break;
    default:
        return g;
    }
    KLN3_alignment_node* a = alignment_node_holding(g, parameter_node_of(g));
    return a ? a : g;
}

bool KLN3_surface_normal_d_node::allocate_alignment_node()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h1 || !h2)
        return false;
    KLN3_g_node* first = h1->geometry_node();
    KLN3_g_node* n = first && dimensioned_to(first) == KLN3_GT_LINE ? h2->geometry_node() : first;
    KLN3_geometry* geo = n ? n->geometry() : nullptr;
    KLN3_i_partition* part = n ? n->partition() : nullptr;
    if (!geo || !part)
        return false;
    KLN3_kln3_globals& g = n->kln3_globals();
    KLN3_p_node* p = parameter_node_of(n);
    if (!p) {
        p = new KLN3_p_node(g, part->unknown_list(), n, n == h1->geometry_node() ? h1 : h2);
        p->initialise(static_cast<KLN3_g_initialisation>(3));
    }
    const bool sweep = n->type() == KLN3_GT_SWEEP_SURFACE || n->type() == KLN3_GT_SWEEP_SPLINE_SURFACE;
    KLN3_vec_3d point;
    KLN3_dir_3d normal;
    if (!sweep) {
        const double u = p->value(0);
        const double v = p->value(1);
        geo->uv_evaluator(u, v, &point, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                          KLN3_DS_NO_DISCONTINUITY, false, true);
        if (!geo->surface_normal_uv(u, v, &normal))
            return false;
    } else {
        KLN3_vec_3d tangent;
        geo->sweep_evaluator(p->value(0), &point, &tangent, nullptr, KLN3_DS_NO_DISCONTINUITY, false);
        if (::normal(tangent * geo->sweep_direction().vec_3d(), &normal) <= 0.0)
            return false;
    }
    auto* line = new KLN3_geometry(g, nullptr, new KLN3_internal_line(g, point, normal), KLN3_GT_UNKNOWN, nullptr);
    // Made aside, then moved to the tail of the surface's alignment list.
    KLN3_node_list aside("alignment_node");
    auto* a = new KLN3_alignment_node(g, &aside, n, KLN3_GT_LINE, line);
    n->add_alignment_node(a);
    a->initialise(static_cast<KLN3_g_initialisation>(3));
    if (p->fixed_type(false) > 2) {
        if (sweep)
            a->set_value(p->value(0));
        else
            a->set_values(p->value(0), p->value(1));
    }
    a->add_parameter_node(p);
    delete_hal_node(hal_node_);
    hal_node_ = new KLN3_hal_node(this, a);
    return true;
}
