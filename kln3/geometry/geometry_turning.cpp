#include <cmath>

#include "kln3/base/globals.h"
#include "kln3/base/temp_resolutions.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/new_geo_3d.h"
#include "kln3/place/geo_3d.h"

// Turning points between two geometries (where their distance is
// stationary) and the tangency tests that rest on them and on the nearest
// points of the two.

namespace {

constexpr unsigned int curved_kinds_bits = 0x4000u | 0x2000u | 0x8000u | 0x1000u | 0x40000u | 0x40u | 0x4u |
                                           0x100u | 0x80u | 0x200u;

struct primitive_holder {
    KLN3_geo_3d* p;
    ~primitive_holder()
    {
        if (p)
            p->erase();
    }
};

bool surface_kind(int k) { return (k >= 4 && k <= 8) || (k >= 12 && k <= 16); }

// The start of a search on a primitive: its own point, or the foot of
// another point on the element it stands for.
KLN3_vec_3d start_on(KLN3_g3_globals& g, KLN3_geo_3d* p, KLN3_geometry* owner, const KLN3_vec_3d* towards)
{
    if (towards) {
        if (KLN3_geo_3d* e = p->alias_geo())
            return e->projected_vec(g, *towards);
        return p->projected_vec(g, *towards);
    }
    if (const KLN3_vec_3d* v = p->vec())
        return *v;
    return owner->value();
}

}  // namespace

bool KLN3_geometry::turning_point(KLN3_help_point* h1, KLN3_geometry* g, KLN3_help_point* h2, KLN3_help_point* out1,
                                  KLN3_help_point* out2, KLN3_alias_type a, KLN3_alias_type b, int* nr_info)
{
    (void)nr_info;  // the primitives keep no Newton information between calls here
    if (!g || !out1 || !out2)
        return false;
    KLN3_g3_globals& glob = g3_globals();
    primitive_holder p{KLN3_new_geo_3d(this, a)};
    primitive_holder q{KLN3_new_geo_3d(g, b)};
    if (!p.p || !q.p)
        return false;
    KLN3_help_point l1(glob, this, a);
    KLN3_help_point l2(glob, g, b);

    KLN3_help_point* start1 = h1;
    KLN3_vec_3d s1;
    if (h1) {
        if (h1->unmapped() && !out1->unmapped())
            out1->add_curve_length_ref();
        s1 = h1->vector();
    } else {
        KLN3_vec_3d towards;
        const bool from_h2 = h2 && type() != KLN3_GT_CIRCLE;
        if (from_h2)
            towards = h2->vector();
        s1 = start_on(glob, p.p, this, from_h2 ? &towards : nullptr);
        l1.set_value(s1);
        start1 = &l1;
    }
    KLN3_help_point* start2 = h2;
    if (h2) {
        if (h2->unmapped() && !out2->unmapped())
            out2->add_curve_length_ref();
    } else {
        const bool from_s1 = g->type() != KLN3_GT_CIRCLE;
        l2.set_value(start_on(glob, q.p, g, from_s1 ? &s1 : nullptr));
        start2 = &l2;
    }

    const bool result = p.p->turning_point(glob, start1, q.p, start2, out1, out2, nullptr,
                                           same_coplanar_class(a, g, b), nullptr);

    // A side searched without a start of its own under the direction alias
    // may have found the far side: keep the nearer of each point and its
    // mirror image through the element.
    const bool m1 = !h1 && a == KLN3_ALIAS_DIRECTION;
    const bool m2 = !h2 && b == KLN3_ALIAS_DIRECTION;
    if (result && !(h1 && h2) && (m1 || m2)) {
        auto mirrored = [&](KLN3_geo_3d* prim, const KLN3_vec_3d& x) {
            KLN3_geo_3d* e = prim->alias_geo();
            const KLN3_vec_3d c = (e ? e : prim)->projected_vec(glob, x);
            return 2.0 * c - x;
        };
        const KLN3_vec_3d p1 = out1->vector();
        const KLN3_vec_3d p2 = out2->vector();
        if (m1 && m2) {
            const KLN3_vec_3d p1m = mirrored(p.p, p1);
            const KLN3_vec_3d p2m = mirrored(q.p, p2);
            const KLN3_vec_3d firsts[4] = {p1, p1, p1m, p1m};
            const KLN3_vec_3d seconds[4] = {p2, p2m, p2, p2m};
            int best = 0;
            for (int i = 1; i < 4; ++i)
                if ((firsts[i] - seconds[i]).length() < (firsts[best] - seconds[best]).length())
                    best = i;
            out1->set_value(firsts[best]);
            out2->set_value(seconds[best]);
        } else if (m1) {
            const KLN3_vec_3d p1m = mirrored(p.p, p1);
            if ((p1m - p2).length() < (p1 - p2).length())
                out1->set_value(p1m);
        } else {
            const KLN3_vec_3d p2m = mirrored(q.p, p2);
            if ((p2m - p1).length() < (p2 - p1).length())
                out2->set_value(p2m);
        }
    }
    return result;
}

bool KLN3_geometry::tangent(KLN3_geometry* g)
{
    if (!g || !can_be_tangent(g, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE))
        return false;
    if ((type_bp() & curved_kinds_bits) != 0 || (g->type_bp() & curved_kinds_bits) != 0)
        return false;
    KLN3_g3_globals& glob = g3_globals();
    KLN3_vec_3d P, Q;
    near_point(&P, &Q, g);
    if ((P - Q).length() > KLN3_tolerance::linear(glob))
        return false;
    if (surface_kind(type()) || surface_kind(g->type()))
        return true;
    KLN3_help_point hp(glob, this, KLN3_ALIAS_NONE);
    KLN3_help_point hq(glob, g, KLN3_ALIAS_NONE);
    hp.set_value(P);
    hq.set_value(Q);
    KLN3_dir_3d d1, d2;
    if (!curve_tangent_dir(&d1, &hp, KLN3_ALIAS_NONE) || !g->curve_tangent_dir(&d2, &hq, KLN3_ALIAS_NONE))
        return false;
    return d1.parallel(glob, d2);
}

bool KLN3_geometry::tangent(KLN3_geometry* g, bool flag)
{
    (void)flag;
    if (!g)
        return false;
    auto excluded = [](int k) { return k == KLN3_GT_LINEAR_PATTERN || k == KLN3_GT_RELATIVE_TRANSFORM; };
    if (excluded(type()) || excluded(g->type()))
        return false;
    KLN3_g3_globals& glob = g3_globals();
    KLN3_vec_3d P, Q;
    near_point(&P, &Q, g);
    KLN3_help_point hp(glob, this, KLN3_ALIAS_NONE);
    KLN3_help_point hq(glob, g, KLN3_ALIAS_NONE);
    hp.set_value(P);
    hq.set_value(Q);
    return tangent(g, &hp, &hq, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
}

bool KLN3_geometry::tangent(KLN3_geometry* g, double lin, double ang)
{
    KLN3_temp_resolutions scope(g3_globals(), lin, ang);
    return tangent(g, false);
}

bool KLN3_geometry::tangent(KLN3_geometry* g, KLN3_help_point* h1, KLN3_help_point* h2, KLN3_alias_type a,
                            KLN3_alias_type b)
{
    if (!g || !can_be_tangent(g, a, b))
        return false;
    KLN3_g3_globals& glob = g3_globals();
    KLN3_help_point l1(glob, this, a);
    KLN3_help_point l2(glob, g, b);
    if (!turning_point(h1, g, h2, &l1, &l2, a, b, nullptr))
        return false;
    if ((l1.vector() - l2.vector()).length() > KLN3_tolerance::linear(glob))
        return false;
    if (surface_kind(alias_type(a)) || surface_kind(g->alias_type(b)))
        return true;
    KLN3_dir_3d d1, d2;
    if (!curve_tangent_dir(&d1, &l1, a) || !g->curve_tangent_dir(&d2, &l2, b))
        return false;
    return d1.parallel(glob, d2);
}

bool KLN3_geometry::tangent(KLN3_geometry* g, KLN3_alias_type a, KLN3_alias_type b)
{
    if (!g || !can_be_tangent(g, a, b))
        return false;
    KLN3_g3_globals& glob = g3_globals();
    primitive_holder p{KLN3_new_geo_3d(this, a)};
    primitive_holder q{KLN3_new_geo_3d(g, b)};
    if (!p.p || !q.p)
        return false;
    KLN3_vec_3d P, Q;
    p.p->near_point(glob, &P, &Q, q.p, false);
    if (!((P - Q).length() <= KLN3_tolerance::linear(glob)))
        return false;
    KLN3_help_point hp(glob, this, a);
    KLN3_help_point hq(glob, g, b);
    hp.set_value(P);
    hq.set_value(Q);
    const bool s1 = surface_kind(alias_type(a));
    const bool s2 = surface_kind(g->alias_type(b));
    KLN3_dir_3d d1, d2;
    const bool ok1 = s1 ? p.p->surface_normal(glob, &hp, &d1) : p.p->curve_tangent_dir(glob, &d1, &hp);
    const bool ok2 = s2 ? q.p->surface_normal(glob, &hq, &d2) : q.p->curve_tangent_dir(glob, &d2, &hq);
    if (!ok1 || !ok2)
        return false;
    if (s1 != s2)
        return d1.perpendicular(glob, d2, KLN3_current_accuracy(), -1.0);
    return d1.parallel(glob, d2);
}
