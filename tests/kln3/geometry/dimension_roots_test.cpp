#include "kln3/geometry/dimension_roots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "dimension_fakes.h"
#include "kln3/geometry/dimension_data.h"

namespace {

constexpr KLN3_half_space NS = KLN3_HALF_SPACE_NOT_SPECIFIED;
constexpr KLN3_half_space POS = KLN3_HALF_SPACE_POSITIVE;
constexpr KLN3_half_space NEG = KLN3_HALF_SPACE_NEGATIVE;
constexpr KLN3_surface_orientation ONS = KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
constexpr KLN3_surface_orientation AL = KLN3_SURFACE_ORIENTATION_ALIGN;
constexpr KLN3_surface_orientation AN = KLN3_SURFACE_ORIENTATION_ANTI_ALIGN;

struct states {
    int a, o, s;
};

states of(const KLN3_sroot& r) { return {r.active_state(), r.other_state(), r.orientation_state()}; }

// A root in any combination of states, some of which the loading rules
// never produce by themselves (a root loaded elsewhere and copied in).
KLN3_sroot make_root(int a, int o, int s, bool gives_way = false)
{
    static_assert(std::is_standard_layout_v<KLN3_sroot>);
    KLN3_sroot r;
    r.set_specified_values(NS, NS, ONS, false, gives_way);
    const int fields[3] = {a, o, s};
    std::memcpy(static_cast<void*>(&r), fields, sizeof fields);
    return r;
}

TEST(SurfaceRoot, SpecifiedValuesAreDerivedOrRejected)
{
    struct case_t {
        KLN3_half_space h1, h2;
        KLN3_surface_orientation o;
        bool tangent, ok;
        states expect;
    } cases[] = {
        {POS, POS, AL, false, false, {-1, -1, -1}},
        {POS, NEG, AN, false, false, {-1, -1, -1}},
        {POS, NS, AL, false, true, {0, 1, 0}},
        {NS, NEG, AN, false, true, {1, 1, 1}},
        {POS, POS, ONS, false, true, {0, 0, 1}},
        {POS, NEG, ONS, false, true, {0, 1, 0}},
        {POS, NS, ONS, false, true, {0, 4, 4}},
        {NS, NS, ONS, false, true, {4, 4, 4}},
        {POS, NEG, AL, false, true, {0, 1, 0}},
        {POS, POS, AL, true, true, {1, 1, 0}},
        {NS, NS, AN, true, true, {0, 0, 1}},
        {POS, NEG, ONS, true, true, {4, 4, 4}},
    };
    for (const case_t& c : cases) {
        KLN3_sroot r;
        EXPECT_EQ(r.set_specified_values(c.h1, c.h2, c.o, c.tangent, false), c.ok);
        const states s = of(r);
        EXPECT_EQ(s.a, c.expect.a) << c.h1 << c.h2 << c.o << c.tangent;
        EXPECT_EQ(s.o, c.expect.o) << c.h1 << c.h2 << c.o << c.tangent;
        EXPECT_EQ(s.s, c.expect.s) << c.h1 << c.h2 << c.o << c.tangent;
        EXPECT_EQ(r.tangent(), c.tangent);
        EXPECT_EQ(r.specified_consistent(), c.ok);
    }
}

TEST(SurfaceRoot, FailedAndUninitialisedRoots)
{
    KLN3_sroot fresh;
    EXPECT_FALSE(fresh.is_init());
    KLN3_half_space h1 = NEG;
    KLN3_half_space h2 = NEG;
    KLN3_surface_orientation o = AN;
    EXPECT_FALSE(fresh.construct_consistent_values(&h1, &h2, &o));
    EXPECT_EQ(h1, NEG);
    EXPECT_EQ(o, AN);
    EXPECT_FALSE(fresh.set_active_hs(POS));
    EXPECT_EQ(fresh.active_state(), -9);

    KLN3_sroot failed;
    failed.set_specified_values(POS, POS, AL, false, false);
    EXPECT_FALSE(failed.so_specified());
    EXPECT_TRUE(failed.surf_orient_specified());
    EXPECT_TRUE(failed.active_hs_specified());
    EXPECT_FALSE(failed.consistent());
    EXPECT_FALSE(failed.set_consistent_values());
    EXPECT_FALSE(failed.set_other_hs(NEG));
    EXPECT_EQ(failed.active_hs_sign(), -1);
    EXPECT_EQ(failed.active_hs(), NS);

    KLN3_sroot quiet;
    quiet.init_to_quiet();
    EXPECT_TRUE(quiet.is_init());
    EXPECT_TRUE(quiet.active_hs_unknown() && quiet.other_hs_unknown() && quiet.so_unknown());
    EXPECT_EQ(quiet.so_sign(), -1);
    // Chosen values fill unknown states, and never overwrite specified ones.
    EXPECT_TRUE(quiet.set_active_hs(NEG));
    EXPECT_TRUE(quiet.set_surf_orient(AL));
    EXPECT_TRUE(quiet.set_other_hs(NS));
    EXPECT_EQ(of(quiet).a, 3);
    EXPECT_EQ(of(quiet).o, 4);
    EXPECT_EQ(of(quiet).s, 2);
    KLN3_sroot specified;
    specified.set_specified_values(POS, NS, ONS, false, false);
    EXPECT_FALSE(specified.set_active_hs(NEG));
    EXPECT_TRUE(specified.active_hs_specified_positive());
}

TEST(SurfaceRoot, ConsistentValuesFavourSpecifiedOverOrientationOverChosen)
{
    struct case_t {
        int a, o, s;
        bool gives_way;
        KLN3_half_space h1, h2;
        KLN3_surface_orientation so;
        states after;  // after set_consistent_values
    } cases[] = {
        // Both specified and contradicting the chosen orientation: it turns.
        {0, 0, 2, false, POS, POS, AN, {0, 0, 3}},
        {0, 0, 3, false, POS, POS, AN, {0, 0, 3}},
        {0, 1, 3, false, POS, NEG, AL, {0, 1, 2}},
        // Both chosen: the other one gives way, or the active one.
        {2, 2, 0, false, POS, NEG, AL, {2, 3, 0}},
        {2, 2, 0, true, NEG, POS, AL, {3, 2, 0}},
        // One specified: the chosen one gives way.
        {0, 2, 0, false, POS, NEG, AL, {0, 3, 0}},
        {3, 1, 1, false, NEG, NEG, AN, {3, 1, 1}},
        // An unknown half space is chosen from the other one in place.
        {0, 4, 0, false, POS, NEG, AL, {0, 3, 0}},
        {4, 1, 1, false, NEG, NEG, AN, {3, 1, 1}},
        // An unknown orientation leaves the half spaces as they are.
        {0, 4, 4, false, POS, NS, ONS, {0, 4, 4}},
    };
    for (const case_t& c : cases) {
        KLN3_sroot r = make_root(c.a, c.o, c.s, c.gives_way);
        ASSERT_EQ(of(r).a, c.a) << c.a << c.o << c.s;
        ASSERT_EQ(of(r).o, c.o) << c.a << c.o << c.s;
        ASSERT_EQ(of(r).s, c.s) << c.a << c.o << c.s;
        KLN3_sroot copy = r;
        KLN3_half_space h1 = NS;
        KLN3_half_space h2 = NS;
        KLN3_surface_orientation so = ONS;
        EXPECT_TRUE(r.construct_consistent_values(&h1, &h2, &so));
        EXPECT_EQ(h1, c.h1) << c.a << c.o << c.s;
        EXPECT_EQ(h2, c.h2) << c.a << c.o << c.s;
        EXPECT_EQ(so, c.so) << c.a << c.o << c.s;
        EXPECT_TRUE(copy.set_consistent_values());
        EXPECT_EQ(of(copy).a, c.after.a) << c.a << c.o << c.s;
        EXPECT_EQ(of(copy).o, c.after.o) << c.a << c.o << c.s;
        EXPECT_EQ(of(copy).s, c.after.s) << c.a << c.o << c.s;
        // Whatever was chosen, the result agrees with itself.
        if (c.s != 4) {
            EXPECT_TRUE(copy.consistent()) << c.a << c.o << c.s;
        }
    }
}

TEST(SurfaceRoot, TangentRootsPutBothHalfSpacesOnOneSide)
{
    KLN3_sroot r;
    r.set_specified_values(POS, POS, AL, true, false);
    EXPECT_TRUE(r.consistent());
    KLN3_half_space h1 = NS;
    KLN3_half_space h2 = NS;
    KLN3_surface_orientation o = ONS;
    r.construct_consistent_values(&h1, &h2, &o);
    EXPECT_EQ(h1, NEG);
    EXPECT_EQ(h2, NEG);
    EXPECT_EQ(o, AL);
    KLN3_sroot anti;
    anti.set_specified_values(NS, NS, AN, true, false);
    EXPECT_TRUE(anti.consistent());
    anti.construct_consistent_values(&h1, &h2, &o);
    EXPECT_EQ(h1, POS);
    EXPECT_EQ(h2, POS);
    EXPECT_EQ(o, AN);
}

TEST(DistanceRoot, WordsAndSigns)
{
    EXPECT_EQ(KLN3_droot::positive_distance().value(), 4161);
    EXPECT_EQ(KLN3_droot::negative_distance().value(), 4226);
    EXPECT_EQ(KLN3_droot::symmetry_default().value(), 8257);
    EXPECT_EQ(KLN3_droot(1, 2, KLN3_DROOT_DISTANCE).partner(), KLN3_droot(2, 1, KLN3_DROOT_DISTANCE));
    EXPECT_EQ(KLN3_droot(1, 0, KLN3_DROOT_UNBALANCED_DISTANCE).flip_distance_sign(),
              KLN3_droot(2, 0, KLN3_DROOT_UNBALANCED_DISTANCE));
    int a = 0;
    int b = 0;
    KLN3_droot_type t = KLN3_DROOT_NONE;
    KLN3_droot(5, 1, KLN3_DROOT_SYMMETRY).get_root(&a, &b, &t);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(t, KLN3_DROOT_SYMMETRY);
    const KLN3_droot n = KLN3_droot::negative_distance();
    EXPECT_EQ(n.distance1_sign(), -1);
    EXPECT_EQ(n.distance2_sign(), -1);
    EXPECT_EQ(KLN3_droot(0, 1, KLN3_DROOT_DISTANCE).distance1_sign(), 1);
    // Surface alignment: opposite signs at the ends mean aligned normals.
    EXPECT_EQ(KLN3_droot(1, 2, KLN3_DROOT_DISTANCE).surface_align(), 1);
    EXPECT_EQ(KLN3_droot(1, 1, KLN3_DROOT_DISTANCE).surface_align(), -1);
    EXPECT_EQ(KLN3_droot(0, 1, KLN3_DROOT_DISTANCE).surface_align(), 0);
    EXPECT_EQ(KLN3_droot(1, 1, KLN3_DROOT_SYMMETRY).surface_align(), -1);

    // The three symmetry signs are the bits of code - 1, negative when set.
    for (int code = 1; code <= 8; ++code) {
        KLN3_droot s;
        s.set_symmetry_signs(code);
        const int bits = code - 1;
        EXPECT_EQ(s.symmetry1_sign(), (bits & 1) ? -1 : 1) << code;
        EXPECT_EQ(s.symmetry2_sign(), (bits & 2) ? -1 : 1) << code;
        EXPECT_EQ(s.symmetry3_sign(), (bits & 4) ? -1 : 1) << code;
        EXPECT_EQ(s.symmetry_equation_sign(), (code == 2 || code == 6) ? 1 : -1) << code;
    }
}

TEST(CircleRoot, CasesAndSigns)
{
    struct case_t {
        int code, kase, s1, s2, s3;
    } cases[] = {
        {0, 0, 0, 0, 1},    {1, 0, -1, 1, 1},   {2, 0, 1, -1, -1}, {4, 0, 1, 1, 1},    {8, 0, 1, -1, 1},
        {9, 0, 0, 0, 1},    {10, 1, 0, 0, -1},  {21, 1, -1, 0, 1}, {27, 1, -1, -1, 1}, {28, 1, 0, 0, 1},
        {100, 2, 1, 0, 1},  {101, 2, 0, 1, 1},  {102, 2, -1, 0, 1}, {107, 2, 0, -1, 1}, {108, 2, 0, 0, 1},
        {199, 1, 0, 0, 1},  {200, 3, 0, 0, 1},
    };
    for (const case_t& c : cases) {
        KLN3_croot r(c.code);
        EXPECT_EQ(r.cr_case(), c.kase) << c.code;
        int s1 = 9;
        int s2 = 9;
        int s3 = 9;
        r.signs(&s1, &s2, &s3);
        EXPECT_EQ(s1, c.s1) << c.code;
        EXPECT_EQ(s2, c.s2) << c.code;
        EXPECT_EQ(s3, c.s3) << c.code;
        r.set_singular(true);
        r.signs_with_singular(&s1, &s2, &s3);
        EXPECT_EQ(s1 | s2 | s3, 0);
    }
    // Encoding every general sign triple and decoding it gives it back.
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b)
            for (int e : {-1, 1}) {
                KLN3_croot r(10);
                r.set_signs(a, b, e);
                int s1 = 0;
                int s2 = 0;
                int s3 = 0;
                r.signs(&s1, &s2, &s3);
                EXPECT_EQ(s1, a);
                EXPECT_EQ(s2, b);
                EXPECT_EQ(s3, e);
            }
    KLN3_croot general(10);
    general.set_signs(-1, 0, 1);
    EXPECT_EQ(general.croot(), 21);
    KLN3_croot fixed(5);
    fixed.set_signs(-1, 0, 1);
    EXPECT_EQ(fixed.croot(), 5);

    KLN3_croot plane(0);
    plane.set_pla_and_cyl_or_sph_root(true, false, true, true);
    EXPECT_EQ(plane.croot(), 113);
    bool b0 = false;
    bool b1 = true;
    bool b2 = false;
    bool b3 = false;
    KLN3_croot(108).get_pla_and_cyl_or_sph_root(&b0, &b1, &b2, &b3);
    EXPECT_FALSE(b0);
    EXPECT_FALSE(b1);
    EXPECT_FALSE(b2);
    EXPECT_TRUE(b3);
    EXPECT_TRUE(KLN3_croot(115).is_pla_and_cyl_or_sph_root());
    EXPECT_FALSE(KLN3_croot(116).is_pla_and_cyl_or_sph_root());
}

TEST(CircleRoot, EffectiveValues)
{
    const KLN3_geometry_type P = KLN3_GT_POINT;
    const KLN3_geometry_type C = KLN3_GT_CIRCLE;
    const KLN3_geometry_type Y = KLN3_GT_CYLINDER;
    EXPECT_EQ(KLN3_croot(0).effective_value(-5.0, 2.0, 3.0, P, P, false, false), 5.0);
    EXPECT_EQ(KLN3_croot(200).effective_value(-5.0, 2.0, 3.0, Y, Y, false, false), -5.0);
    EXPECT_EQ(KLN3_croot(100).effective_value(5.0, 2.0, 4.0, Y, Y, false, false), 3.0);
    EXPECT_EQ(KLN3_croot(102).effective_value(5.0, 2.0, 4.0, Y, Y, false, false), 7.0);
    EXPECT_EQ(KLN3_croot(101).effective_value(5.0, 2.0, 4.0, Y, Y, false, false), 1.0);
    // Minimum-distance codes: |x - C r1 + D r2| with the triple of the code.
    EXPECT_EQ(KLN3_croot(1).effective_value(5.0, 2.0, 4.0, Y, Y, false, false), 11.0);
    EXPECT_EQ(KLN3_croot(2).effective_value(1.0, 2.0, 4.0, Y, Y, false, false), 5.0);
    // General signs: signed, (x - C r1 + D r2) E.
    KLN3_croot general(10);
    general.set_signs(1, -1, -1);
    EXPECT_EQ(general.effective_value(5.0, 2.0, 4.0, Y, Y, false, false), 1.0);
    // Circle ends measure to the circle itself: its radius does not count,
    // and the value keeps its sign against a non-round end.
    KLN3_croot circle(10);
    circle.set_signs(1, 0, -1);
    EXPECT_EQ(circle.effective_value(5.0, 2.0, 4.0, C, P, true, false), 5.0);
    EXPECT_EQ(circle.effective_value(5.0, 2.0, 4.0, C, P, false, false), -3.0);
}

TEST(CircleRoot, HalfSpaceSignsAdaptTheCode)
{
    bool changed = true;
    KLN3_croot r(1);
    r.update_half_space_signs(1, -1, 0, false, false, false, &changed);
    EXPECT_EQ(r.croot(), 3);
    EXPECT_FALSE(changed);
    KLN3_croot same(2);
    same.update_half_space_signs(1, 1, 0, false, false, false, &changed);
    EXPECT_EQ(same.croot(), 2);

    auto signs_of = [](const KLN3_croot& c) {
        int s1 = 0;
        int s2 = 0;
        int s3 = 0;
        c.signs(&s1, &s2, &s3);
        return std::vector<int>{s1, s2, s3};
    };
    // Agreeing orientation: s1 = -h1, s2 = h2 (or +1 for a tangency).
    KLN3_croot g(10);
    g.set_signs(1, 1, 1);
    g.update_half_space_signs(1, -1, 1, false, false, false, &changed);
    EXPECT_EQ(signs_of(g), (std::vector<int>{-1, -1, 1}));
    EXPECT_FALSE(changed);
    g.update_half_space_signs(1, -1, 0, false, false, true, &changed);
    EXPECT_EQ(signs_of(g), (std::vector<int>{-1, 1, 1}));
    // Contradicting orientation: the end with the help point keeps its sign.
    KLN3_croot h(10);
    h.set_signs(1, 1, -1);
    h.update_half_space_signs(1, 1, -1, true, false, false, &changed);
    EXPECT_EQ(signs_of(h), (std::vector<int>{1, -1, -1}));
    h.set_signs(1, 1, -1);
    h.update_half_space_signs(1, 1, -1, false, true, false, &changed);
    EXPECT_EQ(signs_of(h), (std::vector<int>{-1, 1, -1}));
    EXPECT_FALSE(changed);
    h.set_signs(1, 1, -1);
    h.update_half_space_signs(1, 1, -1, true, true, false, &changed);
    EXPECT_EQ(signs_of(h), (std::vector<int>{-1, 1, -1}));
    EXPECT_TRUE(changed);

    // Plane against cylinder: b1 follows h2, b2 follows h1, b3 is cleared.
    KLN3_croot p(0);
    p.set_pla_and_cyl_or_sph_root(true, false, false, true);
    p.update_half_space_signs(1, 1, 0, false, false, false, &changed);
    EXPECT_EQ(p.croot(), 107);
    p.update_half_space_signs(0, -1, 0, false, false, false, &changed);
    EXPECT_EQ(p.croot(), 105);
    KLN3_croot unchanged(200);
    unchanged.update_half_space_signs(1, 1, 1, false, false, false, &changed);
    EXPECT_EQ(unchanged.croot(), 200);
}

struct DistanceRootGeometry : ::testing::Test {
    dimension_type dt(int t) { return static_cast<dimension_type>(t); }
    KLN3_g3_globals& g = bare_geometry_globals();
    // A dimension of type t whose ends are the geometries themselves.
    KLN3_dimension_data* data(int t)
    {
        return new KLN3_dimension_data(g, new KLN3_int_dim_tv(g, dt(t), 1.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    }
};

TEST_F(DistanceRootGeometry, MadeFromTheDirectionRootForLines)
{
    test_geometry l1(KLN3_GT_LINE, 0x2);
    test_geometry l2(KLN3_GT_LINE, 0x2);
    std::unique_ptr<KLN3_dimension_data> d(data(0));
    struct case_t {
        int ddroot;
        KLN3_droot expect;
    } cases[] = {
        {0, KLN3_droot(0, 0, KLN3_DROOT_DISTANCE)},
        {1 + 32 * 2, KLN3_droot::negative_distance()},
        {2 + 32 * 4, KLN3_droot::negative_distance()},
        {2 + 32 * 3, KLN3_droot::positive_distance()},
    };
    for (const case_t& c : cases) {
        KLN3_ddroot r;
        r.set_ddroot(c.ddroot);
        d->set_ddroot(r);
        EXPECT_EQ(KLN3_droot::make_droot(d.get(), &l1, &l2, false, false), c.expect) << c.ddroot;
    }
    // Angles have no distance root; nor have two points.
    std::unique_ptr<KLN3_dimension_data> angle(data(1));
    EXPECT_EQ(KLN3_droot::make_droot(angle.get(), &l1, &l2, false, false), KLN3_droot());
    test_geometry p1;
    test_geometry p2;
    EXPECT_EQ(KLN3_droot::make_droot(d.get(), &p1, &p2, false, false), KLN3_droot());
}

TEST_F(DistanceRootGeometry, MadeFromTheHalfSpacesWhenASurfaceIsInvolved)
{
    test_geometry point;
    test_geometry plane(KLN3_GT_PLANE, 0x8);
    test_geometry sphere(KLN3_GT_SPHERE, 0x20);
    std::unique_ptr<KLN3_dimension_data> d(data(0));
    d->sroot().set_specified_values(KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NEGATIVE,
                                    KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED, false, false);
    // Point to plane: only the plane's end carries a sign.
    EXPECT_EQ(KLN3_droot::make_droot(d.get(), &point, &plane, false, false), KLN3_droot(0, 2, KLN3_DROOT_DISTANCE));
    // Sphere to plane: the orientation is unknown (strength 1), the weaker
    // unknown end (-1) is overruled by the specified one (-3).
    EXPECT_EQ(KLN3_droot::make_droot(d.get(), &sphere, &plane, false, false),
              KLN3_droot(1, 2, KLN3_DROOT_DISTANCE));
    EXPECT_EQ(KLN3_droot::make_droot(d.get(), &sphere, &plane, false, true),
              KLN3_droot(2, 2, KLN3_DROOT_UNBALANCED_DISTANCE));
    // The data's own root is not changed by making a droot from it.
    EXPECT_EQ(d->sroot().active_state(), 4);
}

TEST_F(DistanceRootGeometry, ChecksAgainstTheDirectionRoots)
{
    test_geometry point;
    test_geometry plane(KLN3_GT_PLANE, 0x8);
    std::unique_ptr<KLN3_dimension_data> d(data(0));
    const KLN3_droot pos(0, 1, KLN3_DROOT_DISTANCE);
    const KLN3_droot neg(0, 2, KLN3_DROOT_DISTANCE);
    EXPECT_TRUE(KLN3_droot::check_droot(d.get(), neg, 0, 0, &point, &plane, nullptr, false));
    // A strong positive code at the plane's end: seen from end 1 the
    // negative root disagrees, the positive one agrees.
    const int strong_positive_2 = 32 * 1;
    EXPECT_TRUE(KLN3_droot::check_droot(d.get(), pos, 0, strong_positive_2, &point, &plane, nullptr, false));
    EXPECT_FALSE(KLN3_droot::check_droot(d.get(), neg, 0, strong_positive_2, &point, &plane, nullptr, false));
    // Weak codes do not decide.
    const int weak_positive_2 = 32 * 3;
    EXPECT_TRUE(KLN3_droot::check_droot(d.get(), neg, 0, weak_positive_2, &point, &plane, nullptr, false));
}

TEST_F(DistanceRootGeometry, MovesFollowReversedDirections)
{
    // Two planes in one direction class; h1 is g1's equivalent with the
    // opposite alignment sign.
    test_geometry g1(KLN3_GT_PLANE, 0x8);
    test_geometry h1(KLN3_GT_PLANE, 0x8);
    test_geometry g2(KLN3_GT_PLANE, 0x8);
    ASSERT_TRUE(g1.directed());
    g1.set_direction_alignment_class(static_cast<KLN3_tt_type>(0), 5);
    h1.set_direction_alignment_class(static_cast<KLN3_tt_type>(0), -5);
    std::unique_ptr<KLN3_dimension_data> d(data(0));
    const KLN3_droot r(1, 2, KLN3_DROOT_DISTANCE);
    EXPECT_EQ(r.move(&g1, &g2, &h1, &g2, d.get(), nullptr, nullptr), KLN3_droot(2, 2, KLN3_DROOT_DISTANCE));
    EXPECT_EQ(r.move(&g1, &g2, &g1, &g2, d.get(), nullptr, nullptr), r);
    // A coincidence keeps the plane's sense.
    std::unique_ptr<KLN3_dimension_data> coi(data(6));
    EXPECT_EQ(r.move(&g1, &g2, &h1, &g2, coi.get(), nullptr, nullptr), r);
    // Unbalanced roots keep both codes equal.
    const KLN3_droot u(1, 1, KLN3_DROOT_UNBALANCED_DISTANCE);
    EXPECT_EQ(u.move(&g1, &g2, &h1, &g2, d.get(), nullptr, nullptr),
              KLN3_droot(2, 2, KLN3_DROOT_UNBALANCED_DISTANCE));

    // Lines: one reversed end swaps the sign, two reversed ends keep it.
    test_geometry l1(KLN3_GT_LINE, 0x2);
    test_geometry m1(KLN3_GT_LINE, 0x2);
    test_geometry l2(KLN3_GT_LINE, 0x2);
    test_geometry m2(KLN3_GT_LINE, 0x2);
    l1.set_direction_alignment_class(static_cast<KLN3_tt_type>(0), 1);
    m1.set_direction_alignment_class(static_cast<KLN3_tt_type>(0), -1);
    l2.set_direction_alignment_class(static_cast<KLN3_tt_type>(0), 2);
    m2.set_direction_alignment_class(static_cast<KLN3_tt_type>(0), -2);
    const KLN3_droot p = KLN3_droot::positive_distance();
    EXPECT_EQ(p.move(&l1, &l2, &m1, &l2, d.get(), nullptr, nullptr), KLN3_droot::negative_distance());
    EXPECT_EQ(p.move(&l1, &l2, &m1, &m2, d.get(), nullptr, nullptr), p);

    // Symmetry: each reversed end reverses the first sign; a reversed
    // symmetry plane of a directed kind reverses the second.
    KLN3_droot s;
    s.set_symmetry_signs(1);
    EXPECT_EQ(s.move(&l1, &l2, &m1, &l2, d.get(), &l1, &l1).first_code(), 2);
    EXPECT_EQ(s.move(&l1, &l2, &m1, &m2, d.get(), &l1, &l1).first_code(), 1);
    EXPECT_EQ(s.move(&l1, &l2, &l1, &l2, d.get(), &l1, &m1).first_code(), 3);
    EXPECT_EQ(s.move_plane(KLN3_GT_LINE, KLN3_GT_LINE, &l1, &l2, &m1, &l2).first_code(), 2);
    // Other kinds of root are carried unchanged.
    const KLN3_droot none;
    EXPECT_EQ(none.move(&l1, &l2, &m1, &l2, d.get(), nullptr, nullptr), none);
}

}  // namespace
