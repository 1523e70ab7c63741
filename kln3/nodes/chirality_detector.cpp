#include "kln3/nodes/chirality_detector.h"

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int cylinder_type = 5;
constexpr int torus_type = 7;
constexpr int tangent_type = 7;

int type_of(KLN3_g_node* g)
{
    return g ? static_cast<int>(g->type()) : -1;
}

// The smallest radius of a cylinder or torus node, or nothing.
bool smallest_radius(KLN3_g_node* g, double* out)
{
    KLN3_geometry* geo = g ? g->geometry() : nullptr;
    if (!geo)
        return false;
    if (type_of(g) == cylinder_type) {
        *out = geo->cylinder_radius();
        return true;
    }
    if (type_of(g) == torus_type) {
        *out = std::min(geo->torus_minor_radius(), geo->torus_major_radius());
        return true;
    }
    return false;
}

// Whether a contact point lies on the inner side of the torus.
bool inner_contact(KLN3_g3_globals& g, const KLN3_vec_3d& centre, double minor, double major,
                   const KLN3_vec_3d& contact)
{
    return (contact - centre).length() - minor - major < -g.resabs();
}

} // namespace

void KLN3_detect_potential_chirality_change::transform(KLN3_transform_3d* out) const
{
    if (!proposed)
        return;
    *out = result ? proposed->inverse() : *proposed;
}

bool KLN3_detect_potential_chirality_change::far_enough(KLN3_g_node* other) const
{
    if (!node || !proposed || !node->geometry())
        return false;
    KLN3_geometry* g = node->geometry();
    KLN3_vec_3d reference(0, 0, 0);
    if (type_of(node) == cylinder_type)
        reference = g->cylinder_centre();
    else if (type_of(node) == torus_type)
        reference = g->torus_centre();
    double m = std::numeric_limits<double>::infinity();
    bool any = false;
    double r = 0.0;
    if (smallest_radius(node, &r))
        m = r, any = true;
    if (smallest_radius(other, &r))
        m = any ? std::min(m, r) : r, any = true;
    if (!any)
        return false;
    KLN3_vec_3d moved = reference;
    proposed->apply(&moved);
    return (moved - reference).length() >= 0.1 * m;
}

bool KLN3_detect_potential_chirality_change::torus_flips(const KLN3_vec_3d& centre, double minor, double major,
                                                         const KLN3_vec_3d& torus_contact,
                                                         const KLN3_vec_3d& cylinder_normal) const
{
    if (!proposed || inner_contact(globals, centre, minor, major, torus_contact))
        return false;
    KLN3_vec_3d moved = centre;
    proposed->apply(&moved);
    return (moved - centre) % cylinder_normal < 0.0;
}

bool KLN3_detect_potential_chirality_change::cylinder_flips(const KLN3_vec_3d& axis_point,
                                                            const KLN3_vec_3d& torus_centre, double minor,
                                                            double major, const KLN3_vec_3d& torus_contact,
                                                            const KLN3_vec_3d& torus_normal) const
{
    if (!proposed || inner_contact(globals, torus_centre, minor, major, torus_contact))
        return false;
    KLN3_vec_3d moved = axis_point;
    proposed->apply(&moved);
    return (moved - axis_point) % torus_normal < 0.0;
}

void KLN3_detect_potential_chirality_change::detect()
{
    if (!node || !proposed)
        return;
    const int n = node->h_list()->count();
    int seen = 0;
    for (KLN3_node_iter it(node->h_list()); it.cur() && seen < n; it.next(), ++seen) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_h_node* far = h->other();
        KLN3_d_node* d = h->dimension_node();
        if (!far || !far->geometry_node() || !d || d->type() != tangent_type)
            continue;
        KLN3_g_node* a = d->active() ? d->active()->geometry_node() : nullptr;
        KLN3_g_node* b = d->second() ? d->second()->geometry_node() : nullptr;
        if (!a || !b || !a->parallel(b))
            continue;
        const int ta = type_of(a), tb = type_of(b);
        if (!((ta == cylinder_type && tb == torus_type) || (ta == torus_type && tb == cylinder_type)))
            continue;
        KLN3_dimension_data* dd = d->dimension_data();
        if (!dd || dd->cached_surface_orientation() != 2)
            continue;
        if (a->fixed_not_dragged() && b->fixed_not_dragged())
            continue;
        auto free_end = [&](KLN3_h_node* end, bool first) {
            const int c = end->applies_to();
            return (c == 5 || c == 7) && !dd->help_point_available(first);
        };
        if (!free_end(d->active(), true) && !free_end(d->second(), false))
            continue;
        KLN3_g_node* p = far->geometry_node();
        if (!far_enough(p))
            continue;
        if (node->internal_dof() > 0 || p->internal_dof() > 0)
            continue;
        // The torus and cylinder tests need the contact points that the
        // dimension data places for its current root; that placement is
        // not available yet, so no change is reported.
    }
}

bool avoid_chirality_changes(KLN3_detect_potential_chirality_change* detector, KLN3_g_node* node,
                             const KLN3_transform_3d* transform)
{
    if (!detector)
        return false;
    detector->result = false;
    detector->node = node;
    detector->proposed = transform;
    detector->detect();
    return detector->result;
}
