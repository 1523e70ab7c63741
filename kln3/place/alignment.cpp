#include "kln3/place/alignment.h"

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry_alignment.h"

namespace {

using feature = KLN3_align_feature;

// A frame read off one side of an alignment: an origin fixed as far as the
// elements fix it, and up to two independent directions.
struct side_frame {
    KLN3_vec_3d origin{0.0, 0.0, 0.0};
    int n_dirs = 0;
    KLN3_vec_3d u1{0.0, 0.0, 0.0};
    KLN3_vec_3d u2{0.0, 0.0, 0.0};
};

bool carries_direction(const feature& f)
{
    return f.kind != feature::point;
}

bool point_like(const feature& f)
{
    return f.kind == feature::point || f.kind == feature::circle;
}

// The origin: the first point or centre; else where the first two crossing
// lines come closest, where a line meets a plane, where three planes meet,
// a point on the line of two planes; else the first line's or plane's
// point. Along a freedom the elements leave, any point does.
KLN3_vec_3d frame_origin(double A, const feature* f, int n)
{
    for (int i = 0; i < n; ++i)
        if (point_like(f[i]))
            return f[i].p;
    for (int i = 0; i < n; ++i) {
        if (f[i].kind != feature::line)
            continue;
        for (int j = i + 1; j < n; ++j) {
            if (f[j].kind != feature::line)
                continue;
            const double b = f[i].d % f[j].d;
            const double denom = 1.0 - b * b;
            if ((f[i].d * f[j].d).length() <= A)
                continue;
            const KLN3_vec_3d w = f[i].p - f[j].p;
            const double s = (b * (f[j].d % w) - (f[i].d % w)) / denom;
            return f[i].p + s * f[i].d;
        }
        for (int j = 0; j < n; ++j) {
            if (f[j].kind != feature::plane)
                continue;
            const double dn = f[i].d % f[j].d;
            if (std::fabs(dn) <= A)
                continue;
            return f[i].p + (((f[j].p - f[i].p) % f[j].d) / dn) * f[i].d;
        }
        return f[i].p;
    }
    int planes[3];
    int np = 0;
    for (int i = 0; i < n && np < 3; ++i)
        if (f[i].kind == feature::plane)
            planes[np++] = i;
    if (np == 3) {
        const KLN3_vec_3d& n1 = f[planes[0]].d;
        const KLN3_vec_3d& n2 = f[planes[1]].d;
        const KLN3_vec_3d& n3 = f[planes[2]].d;
        const double det = n1 % (n2 * n3);
        if (std::fabs(det) > A)
            return ((f[planes[0]].p % n1) * (n2 * n3) + (f[planes[1]].p % n2) * (n3 * n1) +
                    (f[planes[2]].p % n3) * (n1 * n2)) / det;
    }
    for (int i = 0; i + 1 < np; ++i) {
        for (int j = i + 1; j < np; ++j) {
            const feature& p1 = f[planes[i]];
            const feature& p2 = f[planes[j]];
            const KLN3_vec_3d line = p1.d * p2.d;
            if (line.length() <= A)
                continue;
            // From the first plane's point, across it towards the second.
            const KLN3_vec_3d u = p1.d * line;
            return p1.p + (((p2.p - p1.p) % p2.d) / (u % p2.d)) * u;
        }
    }
    if (np > 0)
        return f[planes[0]].p;
    return KLN3_vec_3d(0.0, 0.0, 0.0);
}

side_frame make_frame(KLN3_g3_globals& globals, const feature* f, int n)
{
    const double L = KLN3_tolerance::linear(globals);
    const double A = KLN3_tolerance::angular(globals);
    side_frame fr;
    fr.origin = frame_origin(A, f, n);
    // Candidate directions: the elements' own directions first, then the
    // offsets of the other points, centres and lines from the origin.
    KLN3_vec_3d cand[6];
    bool offset[6];
    int nc = 0;
    for (int i = 0; i < n; ++i)
        if (carries_direction(f[i])) {
            cand[nc] = f[i].d;
            offset[nc++] = false;
        }
    for (int i = 0; i < n; ++i) {
        KLN3_vec_3d v = f[i].p - fr.origin;
        if (f[i].kind == feature::line)
            v = v - (v % f[i].d) * f[i].d;
        else if (!point_like(f[i]))
            continue;
        cand[nc] = v;
        offset[nc++] = true;
    }
    for (int i = 0; i < nc && fr.n_dirs < 2; ++i) {
        const double len = cand[i].length();
        if (len <= (offset[i] ? L : A))
            continue;
        const KLN3_vec_3d u = cand[i] / len;
        if (fr.n_dirs == 0) {
            fr.u1 = u;
            fr.n_dirs = 1;
            continue;
        }
        const KLN3_vec_3d perp = cand[i] - (cand[i] % fr.u1) * fr.u1;
        if ((fr.u1 * u).length() <= A || (offset[i] && perp.length() <= L))
            continue;
        fr.u2 = u;
        fr.n_dirs = 2;
    }
    return fr;
}

KLN3_dir_3d as_dir(const KLN3_vec_3d& v)
{
    return small_normal(v);
}

feature make(feature::kind_type k, const KLN3_vec_3d& p, const KLN3_vec_3d& d)
{
    feature f;
    f.kind = k;
    f.p = p;
    f.d = d;
    return f;
}

feature po(const KLN3_vec_3d& p) { return make(feature::point, p, KLN3_vec_3d(0.0, 0.0, 1.0)); }
feature ln(const KLN3_ray_3d& r) { return make(feature::line, r.base_point(), r.direction().vec_3d()); }
feature ci(const KLN3_cir_3d& c) { return make(feature::circle, c.centre(), c.direction().vec_3d()); }
feature pl(const KLN3_pla_3d& p) { return make(feature::plane, p.base_point(), p.direction().vec_3d()); }
feature dr(const KLN3_dir_3d& d) { return make(feature::direction, KLN3_vec_3d(0.0, 0.0, 0.0), d.vec_3d()); }

bool two(KLN3_g3_globals& g, KLN3_transform_3d* T, const feature& a1, const feature& b1, const feature& a2,
         const feature& b2, const KLN3_align_options& o)
{
    const feature a[2] = {a1, a2};
    const feature b[2] = {b1, b2};
    return KLN3_align_features(g, T, a, b, 2, o);
}

}  // namespace

bool KLN3_feature_carried(KLN3_g3_globals& globals, const KLN3_transform_3d& T, const KLN3_align_feature& a,
                          const KLN3_align_feature& b)
{
    const double L = KLN3_tolerance::linear(globals);
    const double A = KLN3_tolerance::angular(globals);
    KLN3_vec_3d p = a.p;
    T.apply(&p);
    KLN3_dir_3d d = as_dir(a.d);
    T.apply_rotation(&d);
    const KLN3_vec_3d& e = b.d;
    const bool aligned = (d.vec_3d() * e).length() <= A && d.vec_3d() % e > 0.0;
    switch (a.kind) {
    case feature::point:
        return (p - b.p).length() <= L;
    case feature::direction:
        return aligned;
    case feature::circle:
        return aligned && (p - b.p).length() <= L;
    case feature::line: {
        const KLN3_vec_3d w = p - b.p;
        return aligned && (w - (w % e) * e).length() <= L;
    }
    case feature::plane:
        return aligned && std::fabs((p - b.p) % e) <= L;
    }
    return false;
}

bool KLN3_align_features(KLN3_g3_globals& globals, KLN3_transform_3d* T, const KLN3_align_feature* a,
                         const KLN3_align_feature* b, int n, const KLN3_align_options& options)
{
    if (!T || n < 1 || n > 3)
        return false;
    const double L = KLN3_tolerance::linear(globals);
    T->set_identity();
    const side_frame fa = make_frame(globals, a, n);
    const side_frame fb = make_frame(globals, b, n);
    if (fa.n_dirs != fb.n_dirs)
        return false;
    if (fa.n_dirs == 2) {
        if (!KLN3_rotation_from_two_direction_pairs(globals, T, fa.origin, as_dir(fa.u1), as_dir(fb.u1),
                                                    as_dir(fa.u2), as_dir(fb.u2)))
            return false;
    } else if (fa.n_dirs == 1) {
        T->set_rotation(globals, fa.origin, as_dir(fa.u1), as_dir(fb.u1), nullptr);
    }
    T->then_translate(fb.origin - fa.origin);

    if (options.freedom) {
        KLN3_rotation& r = *options.freedom;
        r.recorded = false;
        r.kind = 0;
        if (options.record && fa.n_dirs < 2) {
            r.point = fb.origin;
            r.kind = fa.n_dirs == 1 ? 1 : 3;
            if (fa.n_dirs == 1)
                r.axis = as_dir(fb.u1);
            r.recorded = true;
        }
    }

    auto carries_all = [&](const KLN3_transform_3d& X) {
        bool first_point = true;
        for (int i = 0; i < n; ++i) {
            if (options.partial && a[i].kind == feature::point) {
                if (first_point) {
                    first_point = false;
                } else {
                    // Only the direction from the first point is matched.
                    KLN3_vec_3d p = a[i].p;
                    X.apply(&p);
                    const KLN3_vec_3d u = p - fb.origin;
                    const KLN3_vec_3d v = b[i].p - fb.origin;
                    if (u.length() > L || v.length() > L) {
                        if (u.length() <= L || v.length() <= L)
                            return false;
                        if ((u * v).length() > KLN3_tolerance::angular(globals) * u.length() * v.length() ||
                            u % v <= 0.0)
                            return false;
                    }
                    continue;
                }
            }
            if (!KLN3_feature_carried(globals, X, a[i], b[i]))
                return false;
        }
        return true;
    };
    if (options.use_preferred && options.preferred && carries_all(*options.preferred)) {
        *T = *options.preferred;
        return true;
    }
    return carries_all(*T);
}

bool KLN3_rotation_between_directions(KLN3_g3_globals& globals, KLN3_transform_3d* T, const KLN3_dir_3d& a,
                                      const KLN3_dir_3d& b)
{
    T->set_rotation(globals, KLN3_vec_3d(0.0, 0.0, 0.0), a, b, nullptr);
    KLN3_dir_3d d = a;
    T->apply_rotation(&d);
    return (d.vec_3d() - b.vec_3d()).length() <= KLN3_tolerance::angular(globals);
}

bool KLN3_rotation_from_direction_pairs(KLN3_g3_globals& globals, KLN3_transform_3d* T, const KLN3_dir_3d& a1,
                                        const KLN3_dir_3d& b1, const KLN3_dir_3d& a2, const KLN3_dir_3d& b2)
{
    return KLN3_rotation_from_two_direction_pairs(globals, T, KLN3_vec_3d(0.0, 0.0, 0.0), a1, b1, a2, b2);
}

bool KLN3_align_po(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a, const KLN3_vec_3d& b,
                   const KLN3_align_options& o)
{
    const feature fa = po(a), fb = po(b);
    return KLN3_align_features(g, T, &fa, &fb, 1, o);
}
bool KLN3_align_l(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a, const KLN3_ray_3d& b,
                  const KLN3_align_options& o)
{
    const feature fa = ln(a), fb = ln(b);
    return KLN3_align_features(g, T, &fa, &fb, 1, o);
}
bool KLN3_align_ci(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_cir_3d& a, const KLN3_cir_3d& b,
                   const KLN3_align_options& o)
{
    const feature fa = ci(a), fb = ci(b);
    return KLN3_align_features(g, T, &fa, &fb, 1, o);
}
bool KLN3_align_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_pla_3d& a, const KLN3_pla_3d& b,
                   const KLN3_align_options& o)
{
    const feature fa = pl(a), fb = pl(b);
    return KLN3_align_features(g, T, &fa, &fb, 1, o);
}
bool KLN3_align_po_po(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1,
                      const KLN3_vec_3d& a2, const KLN3_vec_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, po(a1), po(b1), po(a2), po(b2), o);
}
bool KLN3_align_po_l(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1,
                     const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, po(a1), po(b1), ln(a2), ln(b2), o);
}
bool KLN3_align_po_ci(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1,
                      const KLN3_cir_3d& a2, const KLN3_cir_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, po(a1), po(b1), ci(a2), ci(b2), o);
}
bool KLN3_align_po_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1,
                      const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, po(a1), po(b1), pl(a2), pl(b2), o);
}
bool KLN3_align_po_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1,
                      const KLN3_dir_3d& a2, const KLN3_dir_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, po(a1), po(b1), dr(a2), dr(b2), o);
}
bool KLN3_align_l_l(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1,
                    const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, ln(a1), ln(b1), ln(a2), ln(b2), o);
}
bool KLN3_align_l_ci(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1,
                     const KLN3_cir_3d& a2, const KLN3_cir_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, ln(a1), ln(b1), ci(a2), ci(b2), o);
}
bool KLN3_align_l_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1,
                     const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, ln(a1), ln(b1), pl(a2), pl(b2), o);
}
bool KLN3_ray_angle_placement(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1,
                              const KLN3_ray_3d& b1, const KLN3_dir_3d& a2, const KLN3_dir_3d& b2,
                              const KLN3_align_options& o)
{
    return two(g, T, ln(a1), ln(b1), dr(a2), dr(b2), o);
}
bool KLN3_align_ci_ci(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_cir_3d& a1, const KLN3_cir_3d& b1,
                      const KLN3_cir_3d& a2, const KLN3_cir_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, ci(a1), ci(b1), ci(a2), ci(b2), o);
}
bool KLN3_align_ci_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_cir_3d& a1, const KLN3_cir_3d& b1,
                      const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, ci(a1), ci(b1), pl(a2), pl(b2), o);
}
bool KLN3_align_ci_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_cir_3d& a1, const KLN3_cir_3d& b1,
                      const KLN3_dir_3d& a2, const KLN3_dir_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, ci(a1), ci(b1), dr(a2), dr(b2), o);
}
bool KLN3_align_pl_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_pla_3d& a1, const KLN3_pla_3d& b1,
                      const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, pl(a1), pl(b1), pl(a2), pl(b2), o);
}
bool KLN3_align_pl_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_pla_3d& a1, const KLN3_pla_3d& b1,
                      const KLN3_dir_3d& a2, const KLN3_dir_3d& b2, const KLN3_align_options& o)
{
    return two(g, T, pl(a1), pl(b1), dr(a2), dr(b2), o);
}

bool KLN3_align_po_dr_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_dir_3d& a2, const KLN3_dir_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {po(a1), dr(a2), dr(a3)};
    const feature b[3] = {po(b1), dr(b2), dr(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_po_po_po(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_vec_3d& a2, const KLN3_vec_3d& b2, const KLN3_vec_3d& a3, const KLN3_vec_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {po(a1), po(a2), po(a3)};
    const feature b[3] = {po(b1), po(b2), po(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_po_po_l(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_vec_3d& a2, const KLN3_vec_3d& b2, const KLN3_ray_3d& a3, const KLN3_ray_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {po(a1), po(a2), ln(a3)};
    const feature b[3] = {po(b1), po(b2), ln(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_po_po_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_vec_3d& a2, const KLN3_vec_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {po(a1), po(a2), pl(a3)};
    const feature b[3] = {po(b1), po(b2), pl(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_po_po_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_vec_3d& a2, const KLN3_vec_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {po(a1), po(a2), dr(a3)};
    const feature b[3] = {po(b1), po(b2), dr(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_po_l_l(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_ray_3d& a3, const KLN3_ray_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {po(a1), ln(a2), ln(a3)};
    const feature b[3] = {po(b1), ln(b2), ln(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_po_l_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {po(a1), ln(a2), pl(a3)};
    const feature b[3] = {po(b1), ln(b2), pl(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_po_l_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {po(a1), ln(a2), dr(a3)};
    const feature b[3] = {po(b1), ln(b2), dr(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_po_pl_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {po(a1), pl(a2), pl(a3)};
    const feature b[3] = {po(b1), pl(b2), pl(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_l_dr_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_dir_3d& a2, const KLN3_dir_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {ln(a1), dr(a2), dr(a3)};
    const feature b[3] = {ln(b1), dr(b2), dr(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_l_l_l(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_ray_3d& a3, const KLN3_ray_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {ln(a1), ln(a2), ln(a3)};
    const feature b[3] = {ln(b1), ln(b2), ln(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_l_l_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {ln(a1), ln(a2), pl(a3)};
    const feature b[3] = {ln(b1), ln(b2), pl(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_l_l_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {ln(a1), ln(a2), dr(a3)};
    const feature b[3] = {ln(b1), ln(b2), dr(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_l_pl_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {ln(a1), pl(a2), pl(a3)};
    const feature b[3] = {ln(b1), pl(b2), pl(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_l_pl_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {ln(a1), pl(a2), dr(a3)};
    const feature b[3] = {ln(b1), pl(b2), dr(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_pl_dr_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_pla_3d& a1, const KLN3_pla_3d& b1, const KLN3_dir_3d& a2, const KLN3_dir_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {pl(a1), dr(a2), dr(a3)};
    const feature b[3] = {pl(b1), dr(b2), dr(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

bool KLN3_align_pl_pl_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_pla_3d& a1, const KLN3_pla_3d& b1, const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options)
{
    const feature a[3] = {pl(a1), pl(a2), pl(a3)};
    const feature b[3] = {pl(b1), pl(b2), pl(b3)};
    return KLN3_align_features(g, T, a, b, 3, options);
}

double KLN3_line_plane_measure(KLN3_g3_globals& globals, const KLN3_dir_3d& line, const KLN3_dir_3d& normal)
{
    const double A = KLN3_tolerance::angular(globals);
    const double c = std::fabs(line.vec_3d() % normal.vec_3d());
    const double h = (line.vec_3d() * normal.vec_3d()).length();
    if (c <= A || h <= A)
        return -3.0;
    return 2.0 * std::fmin(c, h);
}
