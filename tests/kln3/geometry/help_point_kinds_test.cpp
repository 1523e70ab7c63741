// The kinds of help point a geometry takes: parameters on curves, positions
// and angles on circles, sweep positions and surface parameters.

#include "kln3/geometry/help_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kln3/base/cir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/system_fixture.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double eps = 2.220446049250313e-15;
constexpr KLN3_which_params both = static_cast<KLN3_which_params>(0);

KLN3_which_params which(int w) { return static_cast<KLN3_which_params>(w); }

// A curve of the test's own: a circle of radius r about the z axis through
// parameter t (periodic over 2 pi), or the line (t, 0, 0) on [0, 1] when
// bounded.
class test_curve : public KLN3_geometry {
public:
    test_curve(KLN3_g3_globals& g, bool bounded, double r = 2.0, KLN3_application_geometry* host = nullptr)
        : KLN3_geometry(g, KLN3_GT_PARAMETRIC_CURVE, 0x80u), m_bounded(bounded), m_r(r)
    {
        set_external_pointer(host);
    }
    KLN3_parametric_type parametric_limits(double* low, double* high) override
    {
        *low = 0.0;
        *high = m_bounded ? 1.0 : 2.0 * pi;
        return m_bounded ? KLN3_PARAMETRIC_BOUNDED : KLN3_PARAMETRIC_PERIODIC;
    }
    double parameter_map_into_range(double t) override
    {
        if (m_bounded)
            return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        return t - 2.0 * pi * std::floor(t / (2.0 * pi));
    }
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side, bool, bool) override
    {
        if (m_bounded) {
            if (p)
                *p = KLN3_vec_3d(t, 0.0, 0.0);
            if (d1)
                *d1 = KLN3_vec_3d(1.0, 0.0, 0.0);
            if (d2)
                *d2 = KLN3_vec_3d(0.0, 0.0, 0.0);
            return;
        }
        if (p)
            *p = KLN3_vec_3d(m_r * std::cos(t), m_r * std::sin(t), 0.0);
        if (d1)
            *d1 = KLN3_vec_3d(-m_r * std::sin(t), m_r * std::cos(t), 0.0);
        if (d2)
            *d2 = KLN3_vec_3d(-m_r * std::cos(t), -m_r * std::sin(t), 0.0);
    }

private:
    bool m_bounded;
    double m_r;
};

// A sweep of the profile (t, 0, 0), t in [0, 4], along z.
class test_sweep : public KLN3_geometry {
public:
    explicit test_sweep(KLN3_g3_globals& g) : KLN3_geometry(g, KLN3_GT_SWEEP_SURFACE, 0x40u) {}
    KLN3_parametric_type parametric_limits(double* low, double* high) override
    {
        *low = 0.0;
        *high = 4.0;
        return KLN3_PARAMETRIC_BOUNDED;
    }
    double parameter_map_into_range(double t) override { return t < 0.0 ? 0.0 : (t > 4.0 ? 4.0 : t); }
    void sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_discontinuity_side,
                         bool) override
    {
        if (p)
            *p = KLN3_vec_3d(t, 0.0, 0.0);
        if (d1)
            *d1 = KLN3_vec_3d(1.0, 0.0, 0.0);
        if (d2)
            *d2 = KLN3_vec_3d(0.0, 0.0, 0.0);
    }
    KLN3_dir_3d sweep_direction() override { return KLN3_dir_3d::z_dir(); }
};

// The plane z = 0 as a surface: (u, v) -> (u, v, 0), or the paraboloid
// (u, v, k (u^2 + v^2)) with curvature k.
class test_surface : public KLN3_geometry {
public:
    test_surface(KLN3_g3_globals& g, double k) : KLN3_geometry(g, KLN3_GT_PARAMETRIC_SURFACE, 0x1000u), m_k(k) {}
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                      KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side, KLN3_discontinuity_side, bool,
                      bool) override
    {
        if (p)
            *p = KLN3_vec_3d(u, v, m_k * (u * u + v * v));
        if (pu)
            *pu = KLN3_vec_3d(1.0, 0.0, 2.0 * m_k * u);
        if (pv)
            *pv = KLN3_vec_3d(0.0, 1.0, 2.0 * m_k * v);
        if (puu)
            *puu = KLN3_vec_3d(0.0, 0.0, 2.0 * m_k);
        if (puv)
            *puv = KLN3_vec_3d(0.0, 0.0, 0.0);
        if (pvv)
            *pvv = KLN3_vec_3d(0.0, 0.0, 2.0 * m_k);
    }

private:
    double m_k;
};

struct HelpPointKinds : ::testing::Test {
    HelpPointKinds() { g.set_linear_accuracy_from_resolutions(); }
    ~HelpPointKinds() override
    {
        for (KLN3_geometry* s : solver_made) {
            s->erase_internal();
            delete s;
        }
    }
    // A geometry of the solver's own around an internal geometry, erased by
    // the fixture.
    KLN3_geometry* solver(KLN3_internal_geometry* internal)
    {
        solver_made.push_back(new KLN3_geometry(g, nullptr, internal, KLN3_GT_UNKNOWN, nullptr));
        return solver_made.back();
    }
    KLN3_geometry* circle(double r)
    {
        return solver(new KLN3_internal_circle(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), r));
    }
    KLN3_geometry* torus(double major, double minor)
    {
        const KLN3_cir_3d spine(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), major);
        return solver(new KLN3_internal_torus(g, spine, minor));
    }

    test_system sys;
    KLN3_g3_globals& g = sys.globals;
    std::vector<KLN3_geometry*> solver_made;
};

TEST_F(HelpPointKinds, EachGeometryTypeTakesItsKind)
{
    const struct {
        KLN3_geometry_type type;
        unsigned bit;
        int kind;  // -1: none
    } cases[] = {
        {KLN3_GT_POINT, 0u, KLN3_help_point::HELP_VECTOR},
        {KLN3_GT_PLANE, 0u, KLN3_help_point::HELP_VECTOR},
        {KLN3_GT_CIRCULAR_PATTERN, 0u, KLN3_help_point::HELP_VECTOR},
        {KLN3_GT_CIRCLE, 0u, KLN3_help_point::CIRCLE_HELP_POINT},
        {KLN3_GT_ELLIPSE, 0u, KLN3_help_point::PARAMETER_VECTOR_HELP},
        {KLN3_GT_PARAMETRIC_CURVE, 0u, KLN3_help_point::HELP_PARAMETER},
        {KLN3_GT_PARAMETRIC_CURVE, 0x10000u, KLN3_help_point::PARAMETER_VECTOR_HELP},
        {KLN3_GT_SPLINE_CURVE, 0u, KLN3_help_point::HELP_PARAMETER},
        {KLN3_GT_TORUS, 0u, KLN3_help_point::UV_VECTOR_HELP},
        {KLN3_GT_CONE, 0u, KLN3_help_point::UV_VECTOR_HELP},
        {KLN3_GT_SPIN_SURFACE, 0u, KLN3_help_point::UV_VECTOR_HELP},
        {KLN3_GT_SWEEP_SURFACE, 0u, KLN3_help_point::SWEEP_HELP_POINT},
        {KLN3_GT_PARAMETRIC_SURFACE, 0u, KLN3_help_point::UV_HELP},
        {KLN3_GT_ISO_PARAMETRIC_CURVE, 0u, -1},
        {KLN3_GT_SET, 0u, -1},
        {KLN3_GT_LINEAR_PATTERN, 0u, -1},
    };
    for (const auto& c : cases) {
        struct bare : KLN3_geometry {
            bare(KLN3_g3_globals& g, KLN3_geometry_type t, unsigned b) : KLN3_geometry(g, t, b) {}
        } geometry(g, c.type, c.bit ? c.bit : KLN3_geometry_type_bit(c.type));
        std::unique_ptr<KLN3_help_point> kind(KLN3_new_help_point(&geometry, KLN3_ALIAS_NONE));
        const KLN3_help_point envelope(g, &geometry, KLN3_ALIAS_NONE);
        if (c.kind < 0) {
            EXPECT_EQ(kind, nullptr) << c.type;
            EXPECT_EQ(const_cast<KLN3_help_point&>(envelope).help_vector(), nullptr);
            EXPECT_FALSE(envelope.has_vector());
            continue;
        }
        ASSERT_NE(kind, nullptr) << c.type;
        EXPECT_EQ(kind->identify(), c.kind) << c.type << " " << c.bit;
        EXPECT_EQ(envelope.identify(), c.kind) << c.type;
        EXPECT_EQ(kind->parameter(), 0.0);
    }
    EXPECT_EQ(KLN3_new_help_point(static_cast<KLN3_geometry*>(nullptr), KLN3_ALIAS_NONE), nullptr);
}

TEST_F(HelpPointKinds, TheAccessorsAnswerThePartsOfAKind)
{
    test_curve curve(g, false);
    KLN3_circle_help_point c(g, circle(1.0), 0.0);
    EXPECT_EQ(c.help_vector(), static_cast<KLN3_help_vector*>(&c));
    EXPECT_EQ(c.help_parameter(), static_cast<KLN3_help_parameter*>(&c));
    EXPECT_EQ(c.circle_help(), &c);
    EXPECT_EQ(c.sweep_help(), nullptr);
    EXPECT_EQ(c.uv_help(), nullptr);
    KLN3_parameter_vector_help pv(g, &curve, 0.0);
    EXPECT_EQ(pv.parameter_vector(), &pv);
    EXPECT_NE(pv.help_vector(), nullptr);
    EXPECT_EQ(pv.circle_help(), nullptr);
    KLN3_uv_vector_help uvv(g, torus(3.0, 1.0), 0.0, 0.0);
    EXPECT_EQ(uvv.uv_help(), static_cast<KLN3_uv_help*>(&uvv));
    EXPECT_EQ(uvv.uv_vector_help(), &uvv);
    EXPECT_EQ(uvv.help_parameter(), nullptr);
}

TEST_F(HelpPointKinds, ATorusHelpPointIsAPositionFromSurfaceParameters)
{
    KLN3_geometry* t = torus(3.0, 1.0);
    KLN3_help_point h(g, t, KLN3_ALIAS_NONE);
    EXPECT_EQ(h.identify(), KLN3_help_point::UV_VECTOR_HELP);
    EXPECT_TRUE(h.has_vector());
    EXPECT_TRUE(h.has_uv_parameters());
    EXPECT_FALSE(h.has_parameter());
    EXPECT_EQ(h.parameter(), 0.0);
    EXPECT_EQ(h.parameter_tol(false), eps);
    EXPECT_EQ(h.parametric(), t);

    // u around the tube, v about the axis from the torus's own x axis:
    // (pi / 2, pi / 2) is on top of the tube above the y axis.
    const KLN3_vec_3d x = t->x_axis().vec_3d(), y = t->y_axis().vec_3d();
    h.set_uv_values(pi / 2.0, pi / 2.0);
    EXPECT_NEAR((h.vector() - (3.0 * y + KLN3_vec_3d(0.0, 0.0, 1.0))).length(), 0.0, 1e-12);

    // A position gives the parameters back.
    const KLN3_vec_3d outside = -4.0 * x;
    h.set_value(outside);
    double u = 0.0, v = 0.0;
    h.uv_parameters(&u, &v);
    EXPECT_NEAR(u, 0.0, 1e-12);
    EXPECT_NEAR(v, pi, 1e-12);
    EXPECT_NEAR((h.vector() - outside).length(), 0.0, 1e-12);
    // Below the axis plane on the inside of the tube.
    const KLN3_vec_3d inside = 2.5 * y - KLN3_vec_3d(0.0, 0.0, std::sqrt(3.0) / 2.0);
    h.set_value(inside);
    h.uv_parameters(&u, &v);
    EXPECT_NEAR(u, 4.0 * pi / 3.0, 1e-12);
    EXPECT_NEAR(v, pi / 2.0, 1e-12);
    EXPECT_NEAR((h.vector() - inside).length(), 0.0, 1e-12);
}

TEST_F(HelpPointKinds, SurfaceParametersTurnIntoTheFrameOfAnotherSurface)
{
    // Two tori of the solver's own in the same frame.
    const KLN3_cir_3d spine(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), 3.0);
    KLN3_geometry* a = solver(new KLN3_internal_torus(g, spine, 1.0));
    KLN3_geometry* b = torus(3.0, 1.0);
    KLN3_uv_vector_help on_a(g, a, 0.5, 1.0);
    KLN3_uv_vector_help on_b(g, b, 0.0, 0.0);
    on_b.set_value(&on_a);
    double u = 0.0, v = 0.0;
    on_b.uv_parameters(&u, &v);
    EXPECT_EQ(u, 0.5);
    // Same frame: the angle is kept (mapped into a full turn).
    EXPECT_NEAR(v, 1.0, 1e-12);
    EXPECT_TRUE(on_b.equal(&on_a, false, both));
    KLN3_uv_vector_help elsewhere(g, b, 0.5, 1.5);
    EXPECT_FALSE(elsewhere.equal(&on_a, false, both));
    // Only u compared: the v of the other is replaced by this one's.
    EXPECT_TRUE(elsewhere.equal(&on_a, false, which(1)));
    EXPECT_FALSE(elsewhere.equal(&on_a, false, which(2)));
    // Only a uv-vector kind can be equal to one.
    KLN3_help_vector position(g, on_a.vector());
    EXPECT_FALSE(on_a.equal(&position, false, both));
}

TEST_F(HelpPointKinds, ACircleHelpPointKeepsPositionAndAngleTogether)
{
    KLN3_geometry* c = circle(2.0);
    KLN3_help_point h(g, c, KLN3_ALIAS_NONE);
    ASSERT_EQ(h.identify(), KLN3_help_point::CIRCLE_HELP_POINT);
    h.set_value(pi / 2.0 + 2.0 * pi);
    EXPECT_NEAR(h.parameter(), pi / 2.0, 1e-12);
    const KLN3_vec_3d x = c->x_axis().vec_3d(), y = c->y_axis().vec_3d();
    const KLN3_vec_3d expected = 2.0 * y;
    EXPECT_NEAR((h.vector() - expected).length(), 0.0, 1e-12);
    double u = 1.0, v = 0.0;
    h.uv_parameters(&u, &v);
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(v, h.parameter());

    // A position takes its angle on the circle.
    h.set_value(KLN3_vec_3d(-2.0 * x.x(), -2.0 * x.y(), -2.0 * x.z()));
    EXPECT_NEAR(h.parameter(), pi, 1e-12);

    // The parameter tolerance is the linear resolution over the speed.
    EXPECT_NEAR(h.parameter_tol(false), g.resabs() / 2.0, 1e-20);

    // Equality is by position; equality of parameters by angle.
    KLN3_circle_help_point other(g, c, 0.0);
    other.set_value(pi + 2.0 * pi);
    EXPECT_TRUE(h.equal(&other, false, both));
    EXPECT_TRUE(h.equal_parameter(&other, false, both));
    other.set_value(pi + 1e-3);
    EXPECT_FALSE(h.equal(&other, false, both));
    EXPECT_FALSE(h.equal_parameter(&other, false, both));
}

TEST_F(HelpPointKinds, ACircleFromAPrimitiveOwnsItsGeometry)
{
    const KLN3_cir_3d circle_primitive(g, KLN3_vec_3d(1.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), 1.0);
    auto h = std::make_unique<KLN3_circle_help_point>(g, circle_primitive, 0.25);
    EXPECT_TRUE(h->owns_geometry());
    EXPECT_EQ(h->parameter(), 0.25);
    ASSERT_NE(h->parametric(), nullptr);
    EXPECT_EQ(h->parametric()->type(), KLN3_GT_CIRCLE);
    std::unique_ptr<KLN3_help_point> copy(h->clone());
    ASSERT_NE(copy->parametric(), nullptr);
    EXPECT_NE(copy->parametric(), h->parametric());
    h.reset();
    // The copy's own circle outlives the source.
    copy->set_value(0.0);
    EXPECT_NEAR(copy->parametric()->radius(), 1.0, 1e-15);
    EXPECT_NEAR((copy->vector() - KLN3_vec_3d(1.0, 0.0, 0.0)).length(), 1.0, 1e-12);
}

TEST_F(HelpPointKinds, ParametersAreMappedUnlessUnmappedOnAPeriodicCurve)
{
    test_curve periodic(g, false);
    KLN3_help_point h(g, &periodic, KLN3_ALIAS_NONE);
    ASSERT_EQ(h.identify(), KLN3_help_point::HELP_PARAMETER);
    h.set_value(0.5 + 2.0 * pi);
    EXPECT_NEAR(h.parameter(), 0.5, 1e-12);
    h.add_curve_length_ref();
    h.set_value(0.5 + 2.0 * pi);
    EXPECT_EQ(h.parameter(), 0.5 + 2.0 * pi);

    test_curve bounded(g, true);
    KLN3_help_point b(g, &bounded, KLN3_ALIAS_NONE);
    b.add_curve_length_ref();
    b.set_value(3.0);
    EXPECT_EQ(b.parameter(), 1.0);
    // The position is the curve point at the parameter.
    EXPECT_EQ(b.vector().x(), 1.0);
}

TEST_F(HelpPointKinds, ParametersOneTurnApartAreEqualOnlyWhenMapped)
{
    test_curve periodic(g, false);
    KLN3_help_parameter first(g, &periodic, 0.0);
    KLN3_help_parameter second(g, &periodic, 0.0);
    first.set_value(0.1);
    first.add_curve_length_ref();
    second.add_curve_length_ref();
    second.set_value(0.1 + 2.0 * pi);
    EXPECT_FALSE(first.equal(&second, false, both));
    first.remove_curve_length_ref();
    EXPECT_TRUE(first.equal(&second, false, both));
    EXPECT_TRUE(first.equal_parameter(&second, false, both));

    // Within the smaller of the two tolerances: linear resolution over the
    // speed 2 of the curve.
    const double tol = g.resabs() / 2.0;
    EXPECT_NEAR(first.parameter_tol(false), tol, 1e-20);
    KLN3_help_parameter near(g, &periodic, 0.1 + 0.5 * tol);
    KLN3_help_parameter far(g, &periodic, 0.1 + 2.0 * tol);
    EXPECT_TRUE(first.equal(&near, false, both));
    EXPECT_FALSE(first.equal(&far, false, both));

    // Another host curve is never equal, nor is a help point without a
    // parameter.
    KLN3_application_geometry* host = reinterpret_cast<KLN3_application_geometry*>(0x10);
    test_curve other_host(g, false, 2.0, host);
    KLN3_help_parameter on_other(g, &other_host, 0.1);
    EXPECT_FALSE(first.equal(&on_other, false, both));
    KLN3_help_vector position(g, first.vector());
    EXPECT_FALSE(first.equal(&position, false, both));
}

TEST_F(HelpPointKinds, AParameterVectorHelpPointIsEvaluatedUntilAPositionIsSet)
{
    test_curve curve(g, false);
    KLN3_parameter_vector_help h(g, &curve, 0.0);
    EXPECT_TRUE(h.has_parameter());
    EXPECT_TRUE(h.has_vector());
    h.set_value(pi / 2.0);
    EXPECT_NEAR((h.vector() - KLN3_vec_3d(0.0, 2.0, 0.0)).length(), 0.0, 1e-12);
    h.set_value(KLN3_vec_3d(5.0, 6.0, 7.0));
    EXPECT_TRUE(h.vector_set());
    EXPECT_EQ(h.vector().x(), 5.0);
    EXPECT_NEAR(h.parameter(), pi / 2.0, 1e-15);

    // Equal only when both the parameter and the set position agree.
    KLN3_parameter_vector_help other(g, &curve, pi / 2.0);
    EXPECT_TRUE(other.equal(&h, false, both));
    EXPECT_FALSE(h.equal(&other, false, both));
    other.set_value(KLN3_vec_3d(5.0, 6.0, 7.0));
    EXPECT_TRUE(h.equal(&other, false, both));
}

TEST_F(HelpPointKinds, APositionGivesTheAngleOfAnAngleParameterisedCurve)
{
    test_curve curve(g, false, 3.0);
    KLN3_help_parameter h(g, &curve, 0.0);
    const struct {
        double angle;
    } cases[] = {{0.3}, {1.7}, {-2.5}, {3.0}};
    for (const auto& c : cases) {
        h.find_parameters_of_vector(KLN3_vec_3d(5.0 * std::cos(c.angle), 5.0 * std::sin(c.angle), 0.7));
        EXPECT_NEAR(h.parameter(), c.angle, 1e-12) << c.angle;
    }
}

TEST_F(HelpPointKinds, ASweepHelpPointFollowsTheSweepLineOfItsProfilePoint)
{
    test_sweep sweep(g);
    KLN3_help_point h(g, &sweep, KLN3_ALIAS_NONE);
    ASSERT_EQ(h.identify(), KLN3_help_point::SWEEP_HELP_POINT);
    h.set_value(KLN3_vec_3d(1.0, 5.0, 2.0));
    h.set_value(3.0);
    EXPECT_EQ(h.parameter(), 3.0);
    const KLN3_vec_3d p = h.vector();
    EXPECT_EQ(p.x(), 3.0);
    EXPECT_EQ(p.y(), 0.0);
    EXPECT_EQ(p.z(), 2.0);
    // Out of range parameters are mapped.
    h.set_value(9.0);
    EXPECT_EQ(h.parameter(), 4.0);

    KLN3_sweep_help_point a(g, &sweep, 1.0);
    KLN3_sweep_help_point b(g, &sweep, 1.0);
    a.set_value(KLN3_vec_3d(1.0, 0.0, 0.0));
    b.set_value(KLN3_vec_3d(1.0, 0.0, 5.0));
    // The profile parameters agree; the positions do not.
    EXPECT_TRUE(a.equal(&b, false, which(1)));
    EXPECT_FALSE(a.equal(&b, false, which(2)));
    EXPECT_FALSE(a.equal(&b, false, which(3)));
    EXPECT_TRUE(a.equal(&b, false, both));
    b.set_value(1.0 + 1e-3);
    EXPECT_FALSE(a.equal(&b, false, both));
}

TEST_F(HelpPointKinds, SurfaceHelpPointsCompareParametersAndNormals)
{
    test_surface plane(g, 0.0);
    KLN3_help_point a(g, &plane, KLN3_ALIAS_NONE);
    ASSERT_EQ(a.identify(), KLN3_help_point::UV_HELP);
    EXPECT_FALSE(a.has_vector());
    a.set_uv_values(1.0, 2.0);
    EXPECT_EQ(a.vector().y(), 2.0);
    a.set_value(7.0);
    double u = 0.0, v = 0.0;
    a.uv_parameters(&u, &v);
    EXPECT_EQ(u, 1.0);

    const double L = g.resabs();
    const struct {
        double k, du, dv;
        int which;
        bool equal;
    } cases[] = {
        {0.0, 0.0, 0.0, 0, true},       {0.0, 0.5 * L, 0.5 * L, 0, true}, {0.0, 2.0 * L, 0.0, 0, false},
        {0.0, 2.0 * L, 0.0, 2, true},   {0.0, 0.0, 2.0 * L, 1, true},     {0.0, 0.0, 2.0 * L, 2, false},
        {0.0, 2.0 * L, 2.0 * L, 4, true}, {1.0, 0.0, 0.0, 0, true},       {1.0, 0.1 * L, 0.0, 0, true},
    };
    for (const auto& c : cases) {
        test_surface s(g, c.k);
        KLN3_uv_help p(g, &s, 0.3, 0.4);
        KLN3_uv_help q(g, &s, 0.3 + c.du, 0.4 + c.dv);
        EXPECT_EQ(p.equal(&q, false, which(c.which)), c.equal) << c.k << " " << c.du << " " << c.which;
        EXPECT_EQ(p.equal_parameter(&q, false, which(c.which)), c.equal);
    }
    KLN3_help_vector position(g);
    EXPECT_FALSE(a.equal(&position, false, both));
}

TEST_F(HelpPointKinds, TheEqualityHelpersScaleTheToleranceBySpeed)
{
    const double L = g.resabs();
    const KLN3_vec_3d zero(0.0, 0.0, 0.0);
    const KLN3_vec_3d d(2.0, 0.0, 0.0);
    EXPECT_TRUE(KLN3_help_point::equal_parameters_helper(g, 0.0, 100.0, zero, zero, false));
    EXPECT_TRUE(KLN3_help_point::equal_parameters_helper(g, 0.0, 0.4 * L, d, d, false));
    EXPECT_FALSE(KLN3_help_point::equal_parameters_helper(g, 0.0, 0.6 * L, d, d, false));
    // Turned first derivatives: equal only within what the second
    // derivatives turn them over one tolerance step.
    const KLN3_vec_3d turned(2.0, 2.0 * 1e-3, 0.0);
    const KLN3_vec_3d s(0.0, 1.0, 0.0);
    EXPECT_TRUE(KLN3_help_point::equal_first_derivatives_helper(g, zero, zero, s, s, false));
    EXPECT_TRUE(KLN3_help_point::equal_first_derivatives_helper(g, d, d, zero, zero, false));
    EXPECT_FALSE(KLN3_help_point::equal_first_derivatives_helper(g, d, turned, s, s, false));
    const KLN3_vec_3d big(0.0, 1e7, 0.0);
    EXPECT_TRUE(KLN3_help_point::equal_first_derivatives_helper(g, d, turned, big, big, false));
}

TEST_F(HelpPointKinds, NewKindObjectsCopyTheKindWithItsState)
{
    EXPECT_EQ(KLN3_new_help_point(static_cast<KLN3_help_point*>(nullptr)), nullptr);
    test_curve curve(g, false);
    KLN3_help_point h(g, &curve, KLN3_ALIAS_NONE);
    h.set_value(1.25);
    h.add_curve_length_ref();
    h.add_curve_length_ref();
    h.help_parameter()->lock_u();
    std::unique_ptr<KLN3_help_point> copy(KLN3_new_help_point(&h));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->identify(), KLN3_help_point::HELP_PARAMETER);
    EXPECT_EQ(copy->parameter(), 1.25);
    EXPECT_TRUE(copy->unmapped());
    EXPECT_TRUE(copy->locked());
    copy->remove_curve_length_ref();
    EXPECT_TRUE(copy->unmapped());
    copy->remove_curve_length_ref();
    EXPECT_FALSE(copy->unmapped());

    KLN3_help_point t(g, torus(2.0, 0.5), KLN3_ALIAS_NONE);
    t.set_uv_values(0.1, 0.2);
    std::unique_ptr<KLN3_help_point> tc(KLN3_new_help_point(&t));
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->identify(), KLN3_help_point::UV_VECTOR_HELP);
    double u = 0.0, v = 0.0;
    tc->uv_parameters(&u, &v);
    EXPECT_EQ(u, 0.1);
    EXPECT_EQ(v, 0.2);
}

}  // namespace
