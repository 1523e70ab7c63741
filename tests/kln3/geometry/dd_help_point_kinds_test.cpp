// The undoable help points of the curve and surface kinds: base values, moves
// in the selected copy, locks, jiggles, commits and the moved test.

#include "kln3/geometry/dd_help_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "kln3/base/cir_3d.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/internal_geometry.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr KLN3_which_params both = static_cast<KLN3_which_params>(0);

// The line (t, 0, 0) on [0, 1] (bounded) or the circle of radius 2 about z
// through angle t (periodic).
class test_curve : public KLN3_geometry {
public:
    test_curve(KLN3_g3_globals& g, bool bounded) : KLN3_geometry(g, KLN3_GT_PARAMETRIC_CURVE, 0x80u), m_bounded(bounded)
    {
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
        const KLN3_vec_3d zero(0.0, 0.0, 0.0);
        if (p)
            *p = m_bounded ? KLN3_vec_3d(t, 0.0, 0.0) : KLN3_vec_3d(2.0 * std::cos(t), 2.0 * std::sin(t), 0.0);
        if (d1)
            *d1 = m_bounded ? KLN3_vec_3d(1.0, 0.0, 0.0) : KLN3_vec_3d(-2.0 * std::sin(t), 2.0 * std::cos(t), 0.0);
        if (d2)
            *d2 = m_bounded ? zero : KLN3_vec_3d(-2.0 * std::cos(t), -2.0 * std::sin(t), 0.0);
    }

private:
    bool m_bounded;
};

// The surface (u, v, 0) with u in [0, 2] and v in [0, 10], both bounded.
class test_surface : public KLN3_geometry {
public:
    explicit test_surface(KLN3_g3_globals& g) : KLN3_geometry(g, KLN3_GT_PARAMETRIC_SURFACE, 0x1000u) {}
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                      KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side, KLN3_discontinuity_side, bool,
                      bool) override
    {
        const KLN3_vec_3d zero(0.0, 0.0, 0.0);
        if (p)
            *p = KLN3_vec_3d(u, v, 0.0);
        if (pu)
            *pu = KLN3_vec_3d(1.0, 0.0, 0.0);
        if (pv)
            *pv = KLN3_vec_3d(0.0, 1.0, 0.0);
        if (puu)
            *puu = zero;
        if (puv)
            *puv = zero;
        if (pvv)
            *pvv = zero;
    }
    void uv_limits(KLN3_parametric_type* ut, double* ul, double* uh, KLN3_parametric_type* vt, double* vl,
                   double* vh) override
    {
        *ut = KLN3_PARAMETRIC_BOUNDED;
        *ul = 0.0;
        *uh = 2.0;
        *vt = KLN3_PARAMETRIC_BOUNDED;
        *vl = 0.0;
        *vh = 10.0;
    }
};

struct DdHelpKinds : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3_unshared, &idimsys, &system};
    std::vector<KLN3_geometry*> made;

    DdHelpKinds() { g.set_linear_accuracy_from_resolutions(); }
    ~DdHelpKinds() override
    {
        KLN3_set_transform_switch(g, KLN3_AT_NONE);
        for (KLN3_geometry* s : made) {
            s->erase_internal();
            delete s;
        }
    }
    void at(KLN3_at_status s) { KLN3_set_transform_switch(g, s); }
    KLN3_geometry* solver(KLN3_internal_geometry* internal)
    {
        made.push_back(new KLN3_geometry(g, nullptr, internal, KLN3_GT_UNKNOWN, nullptr));
        return made.back();
    }
    KLN3_geometry* circle(const KLN3_vec_3d& centre, double r)
    {
        return solver(new KLN3_internal_circle(g, centre, KLN3_dir_3d::z_dir(), r));
    }
    KLN3_geometry* torus()
    {
        return solver(
            new KLN3_internal_torus(g, KLN3_cir_3d(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), 3.0), 1.0));
    }
};

TEST_F(DdHelpKinds, EachGeometryTypeTakesItsKind)
{
    test_curve curve(g, true);
    const struct {
        KLN3_geometry_type t;
        bool vector, parameter, uv, circle, parameter_vector, sweep;
    } cases[] = {
        {KLN3_GT_POINT, true, false, false, false, false, false},
        {KLN3_GT_PARAMETRIC_CURVE, false, true, false, false, false, false},
        {KLN3_GT_CIRCLE, false, false, false, true, false, false},
        {KLN3_GT_ELLIPSE, true, true, false, false, true, false},
        {KLN3_GT_SWEEP_SURFACE, true, true, false, false, false, true},
        {KLN3_GT_SPIN_SURFACE, true, false, true, false, false, false},
        {KLN3_GT_PARAMETRIC_SURFACE, false, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<KLN3_dd_help_point> h(KLN3_new_dd_help_point(&curve, c.t));
        ASSERT_NE(h, nullptr) << c.t;
        EXPECT_EQ(h->is_help_vector(), c.vector) << c.t;
        EXPECT_EQ(h->has_vector(), c.vector) << c.t;
        EXPECT_EQ(h->is_help_parameter(), c.parameter) << c.t;
        EXPECT_EQ(h->is_uv_help(), c.uv) << c.t;
        EXPECT_EQ(h->has_uv_parameters(), c.uv) << c.t;
        EXPECT_EQ(h->is_circle_help(), c.circle) << c.t;
        EXPECT_EQ(h->has_parameter(), c.parameter || c.circle) << c.t;
        EXPECT_EQ(h->is_parameter_vector(), c.parameter_vector) << c.t;
        EXPECT_EQ(h->is_sweep_help(), c.sweep) << c.t;
        EXPECT_FALSE(h->reserved_query());
    }
    EXPECT_EQ(KLN3_new_dd_help_point(&curve, KLN3_GT_ISO_PARAMETRIC_CURVE), nullptr);
    EXPECT_EQ(KLN3_new_dd_help_point(&curve, KLN3_GT_SET), nullptr);
    std::unique_ptr<KLN3_dd_help_point> t(KLN3_new_dd_help_point(torus(), KLN3_GT_TORUS));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->is_uv_help() && !t->has_vector());
}

TEST_F(DdHelpKinds, AParameterMovesInTheSelectedCopyAndStopsWhenLocked)
{
    test_curve curve(g, false);
    KLN3_dd_help_parameter h(g, &curve);
    h.set_original_parameter(0.5 + 2.0 * pi);
    EXPECT_NEAR(h.parameter(), 0.5, 1e-12);
    at(KLN3_AT_NORMAL);
    h.set_help_parameter(1.0);
    EXPECT_NEAR(h.parameter(), 1.0, 1e-12);
    EXPECT_NEAR(h.vector().x(), 2.0 * std::cos(1.0), 1e-12);
    at(KLN3_AT_NONE);
    EXPECT_NEAR(h.parameter(), 0.5, 1e-12);
    at(KLN3_AT_NORMAL);

    const struct {
        int lock, compute_lock;
    } locks[] = {{1, 0}, {0, 1}};
    for (const auto& l : locks) {
        h.set_lock_first(l.lock);
        h.set_compute_lock_first(l.compute_lock);
        EXPECT_TRUE(h.locked());
        h.set_help_parameter(2.0);
        EXPECT_NEAR(h.parameter(), 1.0, 1e-12);
        EXPECT_FALSE(h.jiggle(1.0));
        // A reset for the computation keeps a locked parameter's move.
        h.reset_for_compute();
        EXPECT_NEAR(h.parameter(), 1.0, 1e-12);
    }
    h.set_lock_first(0);
    h.set_compute_lock_first(0);
    h.set_help_parameter(2.0);
    EXPECT_NEAR(h.parameter(), 2.0, 1e-12);
    h.reset_for_compute();
    EXPECT_NEAR(h.parameter(), 0.5, 1e-12);
}

TEST_F(DdHelpKinds, JigglingStaysWithinBoundedLimits)
{
    test_curve line(g, true);
    const double h = std::sqrt(g.resnor()) * 1.0 * 1.23456789;
    const struct {
        double start, amount, expected;
    } cases[] = {
        {0.25, 1.0, 0.25 + h},
        {1.0, 1.0, 1.0 - h},
        // A step of the whole width leaves the range on both sides: half
        // the width.
        {0.5, 1.0 / h, 0.5},
    };
    at(KLN3_AT_NORMAL);
    for (const auto& c : cases) {
        KLN3_dd_help_parameter p(g, &line);
        p.set_original_parameter(c.start);
        ASSERT_TRUE(p.jiggle(c.amount));
        EXPECT_NEAR(p.parameter(), c.expected, 1e-15) << c.start;
    }
    // So does a wide step from near the lower end.
    KLN3_dd_help_parameter p(g, &line);
    p.set_original_parameter(0.2);
    ASSERT_TRUE(p.jiggle(2.0 / h));
    EXPECT_NEAR(p.parameter(), 0.5, 1e-15);
}

TEST_F(DdHelpKinds, ACircleHelpPointKeepsItsAngleOnTheCircle)
{
    KLN3_geometry* c = circle(KLN3_vec_3d(1.0, 0.0, 0.0), 2.0);
    KLN3_dd_circle_help h(g, c);
    const KLN3_vec_3d x = c->x_axis().vec_3d(), y = c->y_axis().vec_3d();
    const KLN3_vec_3d centre(1.0, 0.0, 0.0);
    EXPECT_NEAR((h.vector() - (centre + 2.0 * x)).length(), 0.0, 1e-12);
    EXPECT_NEAR(h.committed_circle().radius(), 1.0, 0.0);
    EXPECT_NEAR(h.committed_circle().centre().length(), 0.0, 0.0);

    h.set_original_vector(centre + 2.0 * y);
    EXPECT_NEAR(h.original_parameter(), pi / 2.0, 1e-12);
    at(KLN3_AT_NORMAL);
    h.set_help_vector(centre - 5.0 * x, nullptr);
    EXPECT_NEAR(h.parameter(), pi, 1e-12);
    EXPECT_NEAR((h.vector() - (centre - 2.0 * x)).length(), 0.0, 1e-12);
    EXPECT_TRUE(h.help_point_moved(c, false, both));
    h.commit_current();
    EXPECT_NEAR(h.committed_circle().radius(), 2.0, 1e-15);
    EXPECT_NEAR((h.committed_circle().centre() - centre).length(), 0.0, 1e-15);
    EXPECT_NEAR((h.committed_vector() - (centre - 2.0 * x)).length(), 0.0, 1e-12);

    // The circle has not moved: re-snapping takes the committed position.
    h.resnap_original();
    EXPECT_NEAR(h.original_parameter(), pi, 1e-12);
}

TEST_F(DdHelpKinds, ParameterVectorAndSweepKindsCommitBothParts)
{
    test_curve curve(g, false);
    KLN3_dd_help_parameter_vector pv(g, &curve);
    at(KLN3_AT_NORMAL);
    pv.set_help_parameter(1.0);
    EXPECT_TRUE(pv.help_point_moved(&curve, false, both));
    // Committing makes the current value the base; the owner then clears
    // the copies.
    pv.commit_current();
    pv.reset_all_transforms();
    EXPECT_FALSE(pv.help_point_moved(&curve, false, both));
    EXPECT_NEAR(pv.original_parameter(), 1.0, 1e-15);

    KLN3_dd_sweep_help sweep(g, &curve);
    sweep.set_original_vector(KLN3_vec_3d(1.0, 2.0, 3.0));
    sweep.set_help_parameter(0.25);
    // The position is kept while the profile parameter moves.
    EXPECT_EQ(sweep.vector().z(), 3.0);
    EXPECT_NEAR(sweep.parameter(), 0.25, 1e-15);
    sweep.commit_current();
    EXPECT_NEAR(sweep.original_parameter(), 0.25, 1e-15);
    EXPECT_EQ(sweep.original_vector().y(), 2.0);
}

TEST_F(DdHelpKinds, ALockedSurfaceParameterKeepsItsValue)
{
    test_surface surface(g);
    KLN3_dd_uv_help h(g, &surface);
    h.set_original_uv(0.5, 1.0, nullptr);
    at(KLN3_AT_NORMAL);
    h.set_lock_first(1);
    EXPECT_FALSE(h.locked());
    KLN3_help_point target(g, &surface, KLN3_ALIAS_NONE);
    target.set_uv_values(1.5, 4.0);
    h.set_help_point(&target, nullptr);
    double u = 0.0, v = 0.0;
    h.uv_parameters(&u, &v, nullptr);
    EXPECT_EQ(u, 0.5);
    EXPECT_EQ(v, 4.0);
    EXPECT_EQ(h.vector().y(), 4.0);

    // Writing the current and base values into help points.
    KLN3_help_point out(g, &surface, KLN3_ALIAS_NONE);
    h.write_current(&out);
    out.uv_parameters(&u, &v);
    EXPECT_EQ(v, 4.0);
    h.write_original(&out);
    out.uv_parameters(&u, &v);
    EXPECT_EQ(v, 1.0);

    // Both locked: no jiggle.
    h.set_lock_second(1);
    EXPECT_TRUE(h.locked());
    EXPECT_FALSE(h.jiggle(1.0));
    h.set_lock_first(0);
    h.set_lock_second(0);
    ASSERT_TRUE(h.jiggle(1.0));
    h.uv_parameters(&u, &v, nullptr);
    const double root = std::sqrt(g.resnor()) * 1.23456789;
    EXPECT_NEAR(u, 0.5 + root * 2.0 * 1.472738431739, 1e-15);
    EXPECT_NEAR(v, 4.0 + root * 10.0 * 0.936513454254, 1e-14);
    EXPECT_TRUE(h.help_point_moved(&surface, false, both));
    h.commit_current();
    h.reset_all_transforms();
    EXPECT_FALSE(h.help_point_moved(&surface, false, both));
}

TEST_F(DdHelpKinds, ATorusHelpPointFindsItsParametersFromPositions)
{
    KLN3_geometry* t = torus();
    KLN3_dd_help_uv_vector h(g, t);
    const KLN3_vec_3d x = t->x_axis().vec_3d(), y = t->y_axis().vec_3d();
    EXPECT_NEAR((h.vector() - 4.0 * x).length(), 0.0, 1e-12);
    EXPECT_FALSE(h.has_committed_surface());
    at(KLN3_AT_NORMAL);
    h.set_help_vector(KLN3_vec_3d(0.0, 0.0, 1.0) + 3.0 * y, nullptr);
    double u = 0.0, v = 0.0;
    h.uv_parameters(&u, &v, nullptr);
    EXPECT_NEAR(u, pi / 2.0, 1e-12);
    EXPECT_NEAR(v, pi / 2.0, 1e-12);
    h.commit_current();
    EXPECT_TRUE(h.has_committed_surface());
    h.original_uv(&u, &v);
    EXPECT_NEAR(v, pi / 2.0, 1e-12);
    // The torus has not moved: re-snapping keeps the committed position.
    h.set_original_vector(-4.0 * x);
    h.resnap_original();
    h.original_uv(&u, &v);
    EXPECT_NEAR(u, pi / 2.0, 1e-12);
    EXPECT_NEAR(v, pi / 2.0, 1e-12);
    const KLN3_dd_help_uv_vector copy(h);
    EXPECT_TRUE(copy.has_committed_surface());
}

}  // namespace
