#include "kln3/geometry/geometry_alignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "kln3/base/transform_3d.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/place/alignment.h"

#include "shape_fakes.h"

namespace {

using geo_ptr = std::unique_ptr<shape_geometry>;

KLN3_vec_3d moved(const KLN3_transform_3d& t, KLN3_vec_3d p)
{
    t.apply(&p);
    return p;
}

KLN3_dir_3d turned(const KLN3_transform_3d& t, const KLN3_dir_3d& d)
{
    KLN3_dir_3d e = d;
    t.apply_rotation(&e);
    return small_normal(e.vec_3d());
}

// A rigid motion used to make the partners: a turn of 0.9 about (1, 2, 2)
// through (1, 2, 3), then a shift.
KLN3_transform_3d motion()
{
    KLN3_transform_3d m;
    m.set_rotation(shape_globals().resolutions(), KLN3_vec_3d(1, 2, 3), unit(1, 2, 2), std::sin(0.9),
                   std::cos(0.9));
    m.then_translate(KLN3_vec_3d(-4, 0.5, 7));
    return m;
}

struct shape {
    KLN3_geometry_type type;
    KLN3_vec_3d p;
    KLN3_vec_3d d;
    KLN3_alias_type alias = KLN3_ALIAS_NONE;
};

struct pairs {
    std::vector<geo_ptr> g, h;
    std::vector<KLN3_alias_type> a;
};

pairs make_pairs(const std::vector<shape>& shapes, const KLN3_transform_3d& m)
{
    pairs out;
    for (const shape& s : shapes) {
        const KLN3_dir_3d d = small_normal(s.d);
        out.g.push_back(std::make_unique<shape_geometry>(s.type, s.p, d, 2.0));
        out.h.push_back(std::make_unique<shape_geometry>(s.type, moved(m, s.p), turned(m, d), 2.0));
        out.a.push_back(s.alias);
    }
    return out;
}

bool align(pairs& ps, KLN3_transform_3d* t)
{
    auto g = [&](size_t i) { return i < ps.g.size() ? ps.g[i].get() : nullptr; };
    auto h = [&](size_t i) { return i < ps.h.size() ? ps.h[i].get() : nullptr; };
    auto a = [&](size_t i) { return i < ps.a.size() ? ps.a[i] : KLN3_ALIAS_NONE; };
    return KLN3_align_geometries(t, g(0), h(0), a(0), g(1), h(1), a(1), g(2), h(2), a(2));
}

const KLN3_geometry_type P = KLN3_GT_POINT, L = KLN3_GT_LINE, C = KLN3_GT_CIRCLE, PL = KLN3_GT_PLANE;

TEST(GeometryAlignmentFront, CongruentCombinationsAreCarried)
{
    KLN3_temp_apply_transforms normal_copy(shape_globals(), KLN3_AT_NORMAL);
    const KLN3_vec_3d z(0, 0, 1);
    const std::vector<std::vector<shape>> cases = {
        {{P, {1, 0, 0}, z}},
        {{L, {1, 1, 0}, {1, 2, 0}}},
        {{C, {0, 1, 2}, {0, 1, 1}}},
        {{PL, {3, 0, 1}, {1, 1, 1}}},
        {{P, {0, 0, 0}, z}, {P, {3, 0, 0}, z}},
        {{P, {0, 0, 0}, z}, {P, {3, 0, 0}, z}, {P, {1, 2, 0.5}, z}},
        {{P, {0, 0, 0}, z}, {L, {1, 2, 0}, {0, 0, 1}}},
        {{L, {0, 0, 0}, {1, 0, 0}}, {L, {0, 1, 3}, {0, 1, 1}}},                      // skew
        {{L, {0, 0, 0}, {1, 0, 0}}, {L, {0, 2, 0}, {1, 0, 0}}},                      // parallel
        {{L, {0, 0, 0}, {1, 0, 0}}, {PL, {0, 0, 2}, {1, 0, 1}}},
        {{PL, {0, 0, 0}, {0, 0, 1}}, {PL, {1, 0, 0}, {1, 0, 0}}, {PL, {0, 2, 0}, {1, 1, 0.2}}},
        {{PL, {0, 0, 0}, {0, 0, 1}}, {L, {0, 0, 1}, {1, 0, 0}}, {L, {0, 0, 2}, {0, 1, 0}}},
        {{L, {0, 0, 0}, {1, 0, 0}}, {L, {0, 2, 1}, {0, 1, 0}}, {P, {5, 5, 5}, z}},
        {{C, {0, 0, 0}, {0, 0, 1}}, {C, {4, 0, 1}, {1, 0, 0}}},
        {{C, {0, 0, 0}, {0, 0, 1}}, {PL, {4, 0, 1}, {1, 0, 1}}},
        {{P, {0, 0, 0}, z}, {C, {4, 0, 1}, {1, 0, 0}}},
        {{P, {0, 1, 0}, z}, {L, {0, 0, 4}, {1, 0, 0}, KLN3_ALIAS_DIRECTION}},
        {{PL, {0, 1, 0}, {0, 0, 1}}, {L, {0, 0, 4}, {1, 0, 0}, KLN3_ALIAS_DIRECTION},
         {L, {0, 0, 4}, {0, 1, 0}, KLN3_ALIAS_DIRECTION}},
        {{PL, {0, 0, 0}, {0, 0, 1}}, {PL, {1, 0, 0}, {1, 0, 0}}, {L, {0, 0, 0}, {0, 1, 0}, KLN3_ALIAS_DIRECTION}},
    };
    const KLN3_transform_3d m = motion();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        pairs ps = make_pairs(cases[i], m);
        KLN3_transform_3d t;
        ASSERT_TRUE(align(ps, &t));
        for (size_t j = 0; j < ps.g.size(); ++j)
            EXPECT_TRUE(KLN3_transform_carries_geometry(shape_globals(), &t, ps.g[j].get(), ps.h[j].get(),
                                                        ps.a[j]));
        // A fully fixed alignment is the motion itself.
        if (i == 5 || i == 7 || i == 10) {
            for (const KLN3_vec_3d& q : {KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(10, -3, 2)})
                EXPECT_NEAR((moved(t, q) - moved(m, q)).length(), 0.0, 1e-9);
        }
    }
}

TEST(GeometryAlignmentFront, HandComputedQuarterTurn)
{
    // The origin goes to (1, 0, 0) and the x axis onto the line x = 1 along
    // y: a quarter turn about z, then a shift by (1, 0, 0); (2, 0, 0) goes to
    // (1, 2, 0) and (0, 1, 0) to (0, 0, 0).
    KLN3_temp_apply_transforms normal_copy(shape_globals(), KLN3_AT_NORMAL);
    shape_geometry p(P, {0, 0, 0});
    shape_geometry q(P, {1, 0, 0});
    shape_geometry l(L, {5, 0, 0}, unit(1, 0, 0));
    shape_geometry k(L, {1, 7, 0}, unit(0, 1, 0));
    KLN3_transform_3d t;
    ASSERT_TRUE(KLN3_align_geometries(&t, &p, &q, KLN3_ALIAS_NONE, &l, &k, KLN3_ALIAS_NONE, nullptr, nullptr,
                                      KLN3_ALIAS_NONE));
    EXPECT_NEAR((moved(t, {2, 0, 0}) - KLN3_vec_3d(1, 2, 0)).length(), 0.0, 1e-14);
    EXPECT_NEAR((moved(t, {0, 1, 0}) - KLN3_vec_3d(0, 0, 0)).length(), 0.0, 1e-14);
}

TEST(GeometryAlignmentFront, IncongruentOrUnsupportedPairsFail)
{
    KLN3_temp_apply_transforms normal_copy(shape_globals(), KLN3_AT_NORMAL);
    const KLN3_transform_3d m = motion();
    const KLN3_vec_3d z(0, 0, 1);
    struct bad_case {
        std::vector<shape> shapes;
        int spoil;           // which partner is moved off
        KLN3_vec_3d offset;  // by how much
    };
    const std::vector<bad_case> cases = {
        {{{P, {0, 0, 0}, z}, {P, {3, 0, 0}, z}, {P, {1, 2, 0}, z}}, 2, {0, 0, 3e-8}},  // one distance off
        {{{L, {0, 0, 0}, {1, 0, 0}}, {L, {0, 1, 3}, {0, 1, 1}}}, 1, {0, 0, 1e-3}},
        {{{PL, {0, 0, 0}, {0, 0, 1}}, {PL, {0, 0, 1}, {1, 0, 0}}, {P, {1, 1, 1}, z}}, 2, {0, 1e-6, 0}},
        {{{C, {0, 0, 0}, {0, 0, 1}}, {C, {4, 0, 1}, {1, 0, 0}}}, 1, {1e-6, 0, 0}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        pairs ps = make_pairs(cases[i].shapes, m);
        KLN3_transform_3d t;
        ASSERT_TRUE(align(ps, &t));  // congruent first
        const shape s = cases[i].shapes[cases[i].spoil];
        ps.h[cases[i].spoil] = std::make_unique<shape_geometry>(
            s.type, moved(m, s.p) + cases[i].offset, turned(m, small_normal(s.d)), 2.0);
        EXPECT_FALSE(align(ps, &t));
    }

    // A line pair and a direction pair at a different angle.
    shape_geometry l1(L, {0, 0, 0}, unit(1, 0, 0)), l2(L, {0, 0, 0}, unit(0, 1, 0));
    shape_geometry d1(L, {0, 0, 0}, unit(0, 1, 0)), d2(L, {0, 0, 0}, unit(1, 1, 0));
    KLN3_transform_3d t;
    EXPECT_FALSE(KLN3_align_geometries(&t, &l1, &l2, KLN3_ALIAS_NONE, &d1, &d2, KLN3_ALIAS_DIRECTION, nullptr,
                                       nullptr, KLN3_ALIAS_NONE));
    // A circle takes at most one partner; an ellipse has no alignment here.
    shape_geometry c(C, {0, 0, 0}), p(P, {1, 0, 0});
    EXPECT_FALSE(KLN3_align_geometries(&t, &c, &c, KLN3_ALIAS_NONE, &c, &c, KLN3_ALIAS_NONE, &p, &p,
                                       KLN3_ALIAS_NONE));
    shape_geometry e(KLN3_GT_ELLIPSE, {0, 0, 0}, unit(0, 0, 1), 2.0, 1.0);
    EXPECT_FALSE(KLN3_align_geometries(&t, &e, &e, KLN3_ALIAS_NONE, nullptr, nullptr, KLN3_ALIAS_NONE, nullptr,
                                       nullptr, KLN3_ALIAS_NONE));
    EXPECT_FALSE(KLN3_align_geometries(&t, nullptr, &e, KLN3_ALIAS_NONE, nullptr, nullptr, KLN3_ALIAS_NONE,
                                       nullptr, nullptr, KLN3_ALIAS_NONE));
}

TEST(GeometryAlignmentFront, DirectionOnlyFirstPairIsNotVerified)
{
    KLN3_temp_apply_transforms normal_copy(shape_globals(), KLN3_AT_NORMAL);
    shape_geometry a(L, {0, 0, 0}, unit(1, 0, 0)), b(L, {9, 9, 9}, unit(0, 1, 0));
    shape_geometry p(P, {0, 0, 0}), q(P, {100, 0, 0});  // never reachable by a rotation
    KLN3_transform_3d t;
    ASSERT_TRUE(KLN3_align_geometries(&t, &a, &b, KLN3_ALIAS_DIRECTION, nullptr, nullptr, KLN3_ALIAS_NONE, &p, &q,
                                      KLN3_ALIAS_NONE));
    EXPECT_NEAR((turned(t, a.dir).vec_3d() - b.dir.vec_3d()).length(), 0.0, 1e-14);
    EXPECT_NEAR(t.translation().length(), 0.0, 1e-14);
}

TEST(GeometryAlignmentFront, PreferredRecordAndWrappers)
{
    KLN3_g3_globals& gl = shape_globals();
    KLN3_temp_apply_transforms normal_copy(gl, KLN3_AT_NORMAL);
    const KLN3_transform_3d m = motion();
    pairs planes = make_pairs({{PL, {0, 0, 0}, {0, 0, 1}}, {PL, {1, 0, 0}, {1, 0, 0}}}, m);
    shape_geometry* g = planes.g[0].get();
    shape_geometry* h = planes.h[0].get();
    KLN3_transform_3d t;

    // The plane alone leaves a choice; the preferred motion is kept when
    // asked for, otherwise another transform carrying the plane is found.
    ASSERT_TRUE(KLN3_align_one_geometry_pair(gl, &t, g, h, KLN3_ALIAS_NONE, false, nullptr, &m, true, false));
    EXPECT_TRUE(t.equal(gl, &m, 1e-12, 1e-12));
    ASSERT_TRUE(KLN3_align_rigid_pair(gl, &t, g, h));
    EXPECT_TRUE(KLN3_transform_carries_geometry(gl, &t, g, h, KLN3_ALIAS_NONE));
    EXPECT_FALSE(t.equal(gl, &m, 1e-6, 1e-6));

    // A recorded freedom: rotation about the line; two crossing planes
    // leave none, which fails when a record is asked for.
    pairs lines = make_pairs({{L, {1, 1, 0}, {1, 2, 0}}}, m);
    KLN3_rotation freedom;
    ASSERT_TRUE(KLN3_align_geometries_preferring(gl, &t, lines.g[0].get(), lines.h[0].get(), KLN3_ALIAS_NONE,
                                                 nullptr, nullptr, KLN3_ALIAS_NONE, nullptr, nullptr,
                                                 KLN3_ALIAS_NONE, true, &freedom, nullptr, false, false, false,
                                                 false));
    ASSERT_TRUE(freedom.recorded);
    EXPECT_EQ(freedom.kind, 1);
    EXPECT_NEAR((freedom.axis.vec_3d() - lines.h[0]->dir.vec_3d()).length(), 0.0, 1e-12);
    EXPECT_FALSE(KLN3_align_two_geometry_pairs(gl, &t, g, h, KLN3_ALIAS_NONE, planes.g[1].get(),
                                               planes.h[1].get(), KLN3_ALIAS_NONE, true, &freedom, nullptr,
                                               false, false, false, false));
    ASSERT_TRUE(KLN3_align_two_geometry_pairs(gl, &t, g, h, KLN3_ALIAS_NONE, planes.g[1].get(), planes.h[1].get(),
                                              KLN3_ALIAS_NONE, false, nullptr, nullptr, false, false, false,
                                              false));
    // Two planes fix the rotation: every direction turns as in the motion.
    EXPECT_NEAR((turned(t, unit(1, 2, 3)).vec_3d() - turned(m, unit(1, 2, 3)).vec_3d()).length(), 0.0, 1e-12);

    // Positional pair 2 among direction pairs goes first.
    pairs mixed = make_pairs({{L, {0, 0, 0}, {1, 0, 0}, KLN3_ALIAS_DIRECTION},
                              {P, {1, 2, 3}, {0, 0, 1}},
                              {L, {0, 0, 0}, {0, 1, 0}, KLN3_ALIAS_DIRECTION}},
                             m);
    ASSERT_TRUE(KLN3_align_geometries_rotation(gl, &t, mixed.g[0].get(), mixed.h[0].get(), mixed.a[0],
                                               mixed.g[1].get(), mixed.h[1].get(), mixed.a[1], mixed.g[2].get(),
                                               mixed.h[2].get(), mixed.a[2], false, nullptr, nullptr, false, false,
                                               false));
    for (const KLN3_vec_3d& q : {KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(10, -3, 2)})
        EXPECT_NEAR((moved(t, q) - moved(m, q)).length(), 0.0, 1e-9);

    // Three point pairs whose distances differ: only with partial.
    pairs pts = make_pairs({{P, {0, 0, 0}, {0, 0, 1}}, {P, {3, 0, 0}, {0, 0, 1}}}, m);
    pts.h[1] = std::make_unique<shape_geometry>(P, moved(m, {6, 0, 0}));
    EXPECT_FALSE(KLN3_align_two_geometry_pairs(gl, &t, pts.g[0].get(), pts.h[0].get(), KLN3_ALIAS_NONE,
                                               pts.g[1].get(), pts.h[1].get(), KLN3_ALIAS_NONE, false, nullptr,
                                               nullptr, false, false, false, false));
    KLN3_align_options partial;
    partial.partial = true;
    ASSERT_TRUE(KLN3_align_po_po(gl, &t, pts.g[0]->position, pts.h[0]->value(), pts.g[1]->position,
                                 pts.h[1]->value(), partial));
    EXPECT_NEAR((moved(t, {0, 0, 0}) - pts.h[0]->value()).length(), 0.0, 1e-12);
}

TEST(GeometryAlignmentFront, LinePlaneMeasure)
{
    KLN3_g3_globals& gl = shape_globals();
    EXPECT_EQ(KLN3_line_plane_measure(gl, unit(1, 0, 0), unit(0, 0, 1)), -3.0);
    EXPECT_EQ(KLN3_line_plane_measure(gl, unit(0, 0, 1), unit(0, 0, 1)), -3.0);
    EXPECT_NEAR(KLN3_line_plane_measure(gl, unit(1, 0, 1), unit(0, 0, 1)), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(KLN3_line_plane_measure(gl, unit(std::sqrt(3.0), 0, 1), unit(0, 0, 1)), 1.0, 1e-15);
}

}  // namespace
