// The alignment front ends: the matched pairs of geometries are reduced to
// points, lines, circles, planes and directions, the combination picks the
// alignment, and the transform found is checked on every pair.

#include <algorithm>

#include "kln3/base/globals.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_alignment.h"
#include "kln3/geometry/new_geo_3d.h"
#include "kln3/place/alignment.h"
#include "kln3/place/geo_3d.h"

namespace {

// Classes of aliased kinds, in the order the combined routines take them.
enum pair_class { c_point, c_line, c_circle, c_plane, c_direction, c_curve, c_sweep, c_pattern_dir, c_pattern_axis,
                  c_other, c_none };

pair_class class_of_kind(int k)
{
    switch (k) {
    case 0: case 6: return c_point;
    case 1: case 5: return c_line;
    case 2: case 7: case 8: case 13: return c_circle;
    case 4: return c_plane;
    case 9: case 10: return c_curve;
    case 12: case 16: return c_sweep;
    case 20: return c_pattern_dir;
    case 21: return c_pattern_axis;
    default: return c_other;
    }
}

pair_class class_of(KLN3_geometry* g, KLN3_alias_type a)
{
    if (!g)
        return c_none;
    if (a == KLN3_ALIAS_DIRECTION)
        return c_direction;
    return class_of_kind(g->alias_type(a));
}

bool positional(pair_class c)
{
    return c == c_point || c == c_line || c == c_plane;
}

// The element of g that the pair matches, read from g's analytic primitive
// under the alias.
KLN3_align_feature feature_of(KLN3_geometry* g, KLN3_alias_type a, pair_class c)
{
    KLN3_align_feature f;
    switch (c) {
    case c_point: f.kind = KLN3_align_feature::point; break;
    case c_line: case c_pattern_axis: f.kind = KLN3_align_feature::line; break;
    case c_circle: f.kind = KLN3_align_feature::circle; break;
    case c_plane: f.kind = KLN3_align_feature::plane; break;
    default: f.kind = KLN3_align_feature::direction; break;
    }
    if (f.kind == KLN3_align_feature::direction) {
        f.d = g->direction().vec_3d();
        return f;
    }
    KLN3_geo_3d* geo = KLN3_new_geo_3d(g, a);
    const KLN3_vec_3d* p = geo ? geo->vec() : nullptr;
    const KLN3_dir_3d* d = geo ? geo->dir() : nullptr;
    f.p = p ? *p : g->value();
    if (f.kind != KLN3_align_feature::point)
        f.d = d ? d->vec_3d() : g->direction().vec_3d();
    if (geo)
        geo->erase();
    return f;
}

struct pair_ref {
    KLN3_geometry* g;
    KLN3_geometry* h;
    KLN3_alias_type a;
    pair_class c;
};

// Aligns the pairs as points, lines, circles, planes and directions, the
// classes in that order (pairs of one class in call order).
bool align_pairs(KLN3_g3_globals& globals, KLN3_transform_3d* T, pair_ref* pairs, int n,
                 const KLN3_align_options& options)
{
    pair_ref sorted[3];
    std::copy(pairs, pairs + n, sorted);
    std::stable_sort(sorted, sorted + n, [](const pair_ref& x, const pair_ref& y) { return x.c < y.c; });
    KLN3_align_feature a[3];
    KLN3_align_feature b[3];
    for (int i = 0; i < n; ++i) {
        a[i] = feature_of(sorted[i].g, sorted[i].a, sorted[i].c);
        b[i] = feature_of(sorted[i].h, sorted[i].a, sorted[i].c);
    }
    return KLN3_align_features(globals, T, a, b, n, options);
}

bool verify(KLN3_g3_globals& globals, const KLN3_transform_3d* T, const pair_ref& p)
{
    return KLN3_transform_carries_geometry(globals, T, p.g, p.h, p.c == c_direction ? KLN3_ALIAS_DIRECTION : p.a);
}

// Whether the combination of classes has an alignment: pair 1 a point,
// line or plane with positional or direction partners, or a circle with at
// most one partner.
bool supported(pair_class c1, pair_class c2, pair_class c3)
{
    if (positional(c1)) {
        if (c2 == c_none || c2 == c_direction)
            return true;
        if (positional(c2))
            return c3 == c_none || positional(c3) || c3 == c_direction;
        if (c2 == c_circle)
            return c3 == c_none;
        return false;
    }
    if (c1 == c_circle)
        return c3 == c_none && (c2 == c_none || c2 == c_direction || positional(c2) || c2 == c_circle);
    if (c1 == c_pattern_axis)
        return c2 == c_none;
    return false;
}

}  // namespace

bool KLN3_align_geometries(KLN3_transform_3d* T, KLN3_geometry* g1, KLN3_geometry* h1, KLN3_alias_type a1,
                           KLN3_geometry* g2, KLN3_geometry* h2, KLN3_alias_type a2, KLN3_geometry* g3,
                           KLN3_geometry* h3, KLN3_alias_type a3)
{
    if (!T || !g1 || !h1 || (g2 && !h2) || (g3 && !h3))
        return false;
    KLN3_g3_globals& globals = g1->g3_globals();
    if (a1 == KLN3_ALIAS_DIRECTION) {
        if (!g2)
            return KLN3_rotation_between_directions(globals, T, g1->direction(), h1->direction());
        return KLN3_rotation_from_direction_pairs(globals, T, g1->direction(), h1->direction(), g2->direction(),
                                                  h2->direction());
    }
    pair_ref pairs[3] = {{g1, h1, a1, class_of(g1, a1)}, {g2, h2, a2, class_of(g2, a2)},
                         {g3, h3, a3, class_of(g3, a3)}};
    if (pairs[1].c == c_direction && g3)
        pairs[2].c = c_direction;
    const int n = g3 ? 3 : g2 ? 2 : 1;
    if (pairs[0].c == c_pattern_dir && n == 1) {
        if (!KLN3_rotation_between_directions(globals, T, g1->direction(), h1->direction()))
            return false;
        return KLN3_transform_carries_geometry(globals, T, g1, h1, KLN3_ALIAS_DIRECTION);
    }
    if (!supported(pairs[0].c, pairs[1].c, pairs[2].c))
        return false;
    // Two planes take no direction pair: the planes fix it already.
    const int used = (pairs[0].c == c_plane && pairs[1].c == c_plane && pairs[2].c == c_direction) ? 2 : n;
    if (!align_pairs(globals, T, pairs, used, KLN3_align_options()))
        return false;
    for (int i = 0; i < n; ++i)
        if (!verify(globals, T, pairs[i]))
            return false;
    return true;
}

bool KLN3_align_three_geometry_pairs(KLN3_transform_3d* T, KLN3_geometry* g1, KLN3_geometry* h1,
                                     KLN3_alias_type a1, KLN3_geometry* g2, KLN3_geometry* h2, KLN3_alias_type a2,
                                     KLN3_geometry* g3, KLN3_geometry* h3, KLN3_alias_type a3, bool partial,
                                     const KLN3_transform_3d* preferred)
{
    if (!T || !g1 || !h1 || !g2 || !h2 || !g3 || !h3)
        return false;
    KLN3_g3_globals& globals = g1->g3_globals();
    pair_ref pairs[3] = {{g1, h1, a1, class_of_kind(g1->alias_type(a1))},
                         {g2, h2, a2, class_of_kind(g2->alias_type(a2))},
                         {g3, h3, a3, class_of_kind(g3->alias_type(a3))}};
    for (const pair_ref& p : pairs)
        if (!positional(p.c))
            return false;
    KLN3_align_options options;
    options.partial = partial && pairs[0].c == c_point;
    if (pairs[0].c == c_point && pairs[1].c == c_point && pairs[2].c == c_line && preferred) {
        options.preferred = preferred;
        options.use_preferred = true;
    }
    if (!align_pairs(globals, T, pairs, 3, options))
        return false;
    for (int i = partial ? 1 : 0; i < 3; ++i)
        if (!verify(globals, T, pairs[i]))
            return false;
    return true;
}

bool KLN3_align_geometries_preferring(KLN3_g3_globals& globals, KLN3_transform_3d* T, KLN3_geometry* g1,
                                      KLN3_geometry* h1, KLN3_alias_type a1, KLN3_geometry* g2, KLN3_geometry* h2,
                                      KLN3_alias_type a2, KLN3_geometry* g3, KLN3_geometry* h3, KLN3_alias_type a3,
                                      bool record, KLN3_rotation* freedom, const KLN3_transform_3d* preferred,
                                      bool use_preferred, bool line_flag_1, bool partial, bool line_flag_2)
{
    if (!T || !g1 || !h1 || (g2 && !h2))
        return false;
    auto rigid = [](KLN3_alias_type a) { return a == KLN3_ALIAS_NONE ? KLN3_ALIAS_RIGID : a; };
    a1 = rigid(a1);
    a2 = rigid(a2);
    if (g3)
        return KLN3_align_three_geometry_pairs(T, g1, h1, a1, g2, h2, a2, g3, h3, rigid(a3), partial, preferred);

    pair_ref first{g1, h1, a1, c_none};
    pair_ref second{g2, h2, a2, c_none};
    const int k1 = g1->alias_type(a1);
    const int k2 = g2 ? static_cast<int>(g2->alias_type(a2)) : -1;
    pair_ref primary = first;
    pair_ref secondary = second;
    int kp = k1;
    int ks = k2;
    if (g2 && k2 < k1) {
        std::swap(primary, secondary);
        std::swap(kp, ks);
    }
    const bool circle_like_p = kp == 2 || kp == 7 || kp == 8;
    const bool circle_like_s = ks == 2 || ks == 7 || ks == 8;
    bool ok = false;
    if (kp == 0)
        ok = ks == -1 || ks == 0 || ks == 1 || circle_like_s || ks == 4;
    else if (kp == 1)
        ok = ks == -1 || ks == 1 || circle_like_s || ks == 4;
    else if (kp == 4)
        ok = ks == -1 || ks == 4;
    else if (kp == 13)
        ok = ks == -1;
    else if (circle_like_p)
        ok = ks == -1 || circle_like_s || ks == 4;
    if (!ok)
        return false;
    primary.c = kp == 13 ? c_circle : class_of_kind(kp);
    if (g2)
        secondary.c = class_of_kind(ks);

    KLN3_align_options options;
    options.preferred = preferred;
    options.record = record;
    options.freedom = freedom;
    options.use_preferred = use_preferred;
    options.partial = partial && kp == 0 && g2;
    options.line_flag_1 = line_flag_1;
    options.line_flag_2 = line_flag_2;
    pair_ref pairs[2] = {primary, secondary};
    if (!align_pairs(globals, T, pairs, g2 ? 2 : 1, options))
        return false;
    if (record && freedom && !freedom->recorded)
        return false;
    if (!partial && !verify(globals, T, primary))
        return false;
    return !g2 || verify(globals, T, secondary);
}

bool KLN3_align_one_geometry_pair(KLN3_g3_globals& globals, KLN3_transform_3d* T, KLN3_geometry* g,
                                  KLN3_geometry* h, KLN3_alias_type a, bool record, KLN3_rotation* freedom,
                                  const KLN3_transform_3d* preferred, bool use_preferred, bool line_flag_1)
{
    if (!T || !g || !h)
        return false;
    if (a != KLN3_ALIAS_DIRECTION)
        return KLN3_align_geometries_preferring(globals, T, g, h, a, nullptr, nullptr, KLN3_ALIAS_NONE, nullptr,
                                                nullptr, KLN3_ALIAS_NONE, record, freedom, preferred,
                                                use_preferred, line_flag_1, false, false);
    T->set_rotation(globals, g->value(), g->direction(), h->direction(), nullptr);
    return true;
}

bool KLN3_align_two_geometry_pairs(KLN3_g3_globals& globals, KLN3_transform_3d* T, KLN3_geometry* g1,
                                   KLN3_geometry* h1, KLN3_alias_type a1, KLN3_geometry* g2, KLN3_geometry* h2,
                                   KLN3_alias_type a2, bool record, KLN3_rotation* freedom,
                                   const KLN3_transform_3d* preferred, bool use_preferred, bool line_flag_1,
                                   bool partial, bool line_flag_2)
{
    if (!T || !g1 || !h1 || !g2 || !h2)
        return false;
    const KLN3_alias_type d = KLN3_ALIAS_DIRECTION;
    if (a1 != d && a2 != d)
        return KLN3_align_geometries_preferring(globals, T, g1, h1, a1, g2, h2, a2, nullptr, nullptr,
                                                KLN3_ALIAS_NONE, record, freedom, preferred, use_preferred,
                                                line_flag_1, partial, line_flag_2);
    if (a1 != d)
        return KLN3_align_geometries(T, g1, h1, a1, g2, h2, d, nullptr, nullptr, KLN3_ALIAS_NONE);
    if (a2 != d)
        return KLN3_align_geometries(T, g2, h2, a2, g1, h1, d, nullptr, nullptr, KLN3_ALIAS_NONE);
    return KLN3_rotation_about_midpoint(globals, T, g1, h1, g2, h2);
}

bool KLN3_align_geometries_rotation(KLN3_g3_globals& globals, KLN3_transform_3d* T, KLN3_geometry* g1,
                                    KLN3_geometry* h1, KLN3_alias_type a1, KLN3_geometry* g2, KLN3_geometry* h2,
                                    KLN3_alias_type a2, KLN3_geometry* g3, KLN3_geometry* h3, KLN3_alias_type a3,
                                    bool record, KLN3_rotation* freedom, const KLN3_transform_3d* preferred,
                                    bool use_preferred, bool partial, bool line_flag_2)
{
    if (!T || !g1 || !h1 || !g2 || !h2 || !g3 || !h3)
        return false;
    const bool s1 = a1 != KLN3_ALIAS_DIRECTION;
    const bool s2 = a2 != KLN3_ALIAS_DIRECTION;
    const bool s3 = a3 != KLN3_ALIAS_DIRECTION;
    if (s1 && s2 && s3)
        return KLN3_align_geometries_preferring(globals, T, g1, h1, a1, g2, h2, a2, g3, h3, a3, record, freedom,
                                                preferred, use_preferred, false, partial, line_flag_2);
    if (s1 && !s2 && s3)
        return KLN3_align_geometries(T, g1, h1, a1, g3, h3, a3, g2, h2, a2);
    if (s1)
        return KLN3_align_geometries(T, g1, h1, a1, g2, h2, a2, g3, h3, a3);
    if (s2 && s3)
        return KLN3_align_geometries(T, g3, h3, a3, g2, h2, a2, g1, h1, a1);
    if (s2)
        return KLN3_align_geometries(T, g2, h2, a2, g1, h1, a1, g3, h3, a3);
    if (s3)
        return KLN3_align_geometries(T, g3, h3, a3, g1, h1, a1, g2, h2, a2);
    return KLN3_rotation_from_best_direction_pairs(globals, T, g1, h1, g2, h2, g3, h3);
}

bool KLN3_align_rigid_pair(KLN3_g3_globals& globals, KLN3_transform_3d* T, KLN3_geometry* g, KLN3_geometry* h)
{
    return KLN3_align_geometries_preferring(globals, T, g, h, KLN3_ALIAS_NONE, nullptr, nullptr, KLN3_ALIAS_NONE,
                                            nullptr, nullptr, KLN3_ALIAS_NONE, false, nullptr, nullptr, false,
                                            false, false, false);
}
