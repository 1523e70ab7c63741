#include "kln2/geometry/bounds.h"

#include "curve_fixture.h"
#include "kln2/geometry/ellipse.h"
#include "kln2/geometry/parametric.h"
#include "kln2/numeric/bound_action.h"

#include <string>

namespace {

using namespace kln2_curve_test;

constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.283185307179586;

// Records which operation a bound called.
class recording_action : public KLN2_bound_action {
public:
    std::string last;
    bool plain_bound(KLN2_function_bound&, double, double) override { return note("plain"); }
    bool curve_limit(KLN2_curve_limit&, double, double) override { return note("curve"); }
    bool parametric_limit(KLN2_parametric_limit&, double, double) override { return note("parametric"); }
    bool periodic_limit(KLN2_periodic_limit&, double, double) override { return note("periodic"); }
    bool smooth_discontinuity(KLN2_discontinuity&, double, double) override { return note("smooth"); }
    bool corner(KLN2_discontinuity&, double, double) override { return note("corner"); }
    bool ellipse_limit(KLN2_ellipse_limit&, double, double) override { return note("ellipse"); }

private:
    bool note(const char* name) {
        last = name;
        return true;
    }
};

class Bounds : public CurveTest {
protected:
    host_curve h;

    // Makes a host curve with its handler read.
    std::unique_ptr<KLN2_parametric> make() {
        auto p = std::make_unique<KLN2_parametric>(&h, &g2, &mg, 4);
        p->update_from_host();
        return p;
    }
};

TEST_F(Bounds, AClosedCurveWithOneDiscontinuityHasTwoSegmentsCoveringOnePeriod) {
    // A circle run through once every 4 parameter units, seamless at t = 1.
    h.form = [](double t) { return circle_form(1.0)(t * pi / 2.0); };
    h.bounded = false;
    h.lower = 0.0;
    h.upper = 4.0;
    h.period = 4.0;
    h.discontinuities = {{1.0, 1.0}};
    auto p = make();
    KLN2_gen_bound_handler* gen = p->limits_object(nullptr)->as_gen_bound_handler();
    ASSERT_NE(gen, nullptr);
    ASSERT_EQ(gen->valid, 1);
    ASSERT_EQ(gen->count, 3);
    auto* lower = dynamic_cast<KLN2_periodic_limit*>(gen->bound_at(0));
    auto* upper = dynamic_cast<KLN2_periodic_limit*>(gen->bound_at(2));
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(lower->start_value(), -1.0);
    EXPECT_EQ(upper->end_value(), 3.0);
    EXPECT_EQ(lower->base_value, 1.0);
    EXPECT_EQ(upper->base_value, 1.0);
    EXPECT_EQ(lower->shifted_base(), -3.0);
    EXPECT_EQ(upper->shifted_base(), 5.0);
    EXPECT_EQ(upper->wrapped_value(), -1.0);
    EXPECT_EQ(lower->wrapped_value(), 3.0);
    double hi = 0.0;
    double lo = 0.0;
    EXPECT_TRUE(gen->range(hi, lo));
    EXPECT_EQ(lo, -1.0);
    EXPECT_EQ(hi, 3.0);

    struct located {
        double t;
        double reduced;
        int segment;
    };
    // A parameter at the gapless discontinuity belongs to the segment above.
    const located cases[] = {{0.0, 0.0, 0}, {2.0, 2.0, 1}, {1.0, 1.0, 1}, {3.5, -0.5, 0}, {-2.0, 2.0, 1}};
    for (const located& c : cases) {
        KLN2_bound* u = nullptr;
        KLN2_bound* l = nullptr;
        double t = c.t;
        ASSERT_TRUE(gen->segment_at(u, l, t, &mg, true)) << c.t;
        EXPECT_DOUBLE_EQ(t, c.reduced) << c.t;
        EXPECT_EQ(l, gen->bound_at(c.segment)) << c.t;
        EXPECT_EQ(u, gen->bound_at(c.segment + 1)) << c.t;
        EXPECT_EQ(gen->lower_index, c.segment);
    }
    // Round the seam both ways.
    KLN2_bound* u = nullptr;
    KLN2_bound* l = nullptr;
    ASSERT_TRUE(gen->next_segment(u, l, gen->bound_at(2), true));
    EXPECT_EQ(l, gen->bound_at(0));
    EXPECT_EQ(u, gen->bound_at(1));
    ASSERT_TRUE(gen->previous_segment(u, l, gen->bound_at(0), true));
    EXPECT_EQ(l, gen->bound_at(1));
    EXPECT_EQ(u, gen->bound_at(2));
    EXPECT_EQ(gen->lower_index, 1);
}

TEST_F(Bounds, ABoundedCurveLocatesSegmentsAroundAGapAndStopsAtItsEnds) {
    make_l_shape(h);
    h.lower = 0.0;
    h.upper = 3.0;
    h.discontinuities = {{1.0, 1.5}};
    auto p = make();
    KLN2_gen_bound_handler* gen = p->limits_object(nullptr)->as_gen_bound_handler();
    ASSERT_NE(gen, nullptr);
    EXPECT_TRUE(gen->bound_at(0)->is_parametric_limit());
    EXPECT_TRUE(gen->bound_at(1)->has_gap());
    EXPECT_FALSE(gen->bound_at(0)->has_gap());
    EXPECT_TRUE(gen->bound_at(1)->belongs_to(p.get()));
    KLN2_bound* u = nullptr;
    KLN2_bound* l = nullptr;
    // Inside the gap: the segment below it.
    double t = 1.2;
    ASSERT_TRUE(gen->segment_at(u, l, t, &mg, false));
    EXPECT_EQ(l, gen->bound_at(0));
    t = 1.5;
    ASSERT_TRUE(gen->segment_at(u, l, t, &mg, false));
    EXPECT_EQ(l, gen->bound_at(1));
    t = 5.0;
    EXPECT_FALSE(gen->segment_at(u, l, t, &mg, false));
    EXPECT_EQ(gen->step_crossing(5.0, 0.1, &mg), 2);
    EXPECT_EQ(gen->step_crossing(0.5, 0.6, &mg), 1);
    EXPECT_EQ(gen->step_crossing(0.5, 0.2, &mg), 0);
    EXPECT_EQ(gen->step_crossing(0.5, -0.6, &mg), 1);
    EXPECT_FALSE(gen->next_segment(u, l, gen->bound_at(2), false));
    EXPECT_FALSE(gen->previous_segment(u, l, gen->bound_at(0), false));
    ASSERT_TRUE(gen->next_segment(u, l, gen->bound_at(1), false));
    EXPECT_EQ(l, gen->bound_at(1));
    EXPECT_TRUE(gen->bound_at(1)->covers(1.2, 1e-9));
    EXPECT_FALSE(gen->bound_at(1)->covers(1.6, 1e-9));
    // A changed number of discontinuities makes the handler unfit.
    h.discontinuities.push_back({2.0, 2.0});
    EXPECT_FALSE(gen->matches_curve());
    EXPECT_EQ(gen->valid, 0);
}

TEST_F(Bounds, DiscontinuitiesAreClassifiedAndVisitedByKind) {
    h.lower = 0.0;
    h.upper = 3.0;
    recording_action action;
    const double ang = mg.res_angular;
    const double acc = mg.precision;
    {
        // A corner.
        make_l_shape(h);
        h.discontinuities = {{1.0, 1.0}};
        auto p = make();
        KLN2_discontinuity d(p.get(), 1);
        EXPECT_EQ(d.classify(ang, acc), KLN2_discontinuity::corner);
        EXPECT_TRUE(d.accept(action, ang, acc));
        EXPECT_EQ(action.last, "corner");
    }
    {
        // Equal tangents: smooth.
        h.form = line_form(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 2.0));
        h.sided = nullptr;
        auto p = make();
        KLN2_discontinuity d(p.get(), 1);
        d.accept(action, ang, acc);
        EXPECT_EQ(d.kind, KLN2_discontinuity::smooth);
        EXPECT_FALSE(d.is_kinked());
        EXPECT_EQ(action.last, "smooth");
    }
    {
        // Tangents parallel only within the angular tolerance: smooth but kinked.
        h.sided = [](double t, int side) {
            const QTW_vec2 d = side == 0 ? QTW_vec2(1.0, 0.0) : QTW_vec2(1.0, 1e-13);
            return curve_values{QTW_vec2(t, 0.0), d, {}, {}};
        };
        auto p = make();
        KLN2_discontinuity d(p.get(), 1);
        EXPECT_EQ(d.classify(1e-12, acc), KLN2_discontinuity::smooth);
        EXPECT_TRUE(d.is_kinked());
    }
    {
        // At the lower limit, whatever the tangents.
        make_l_shape(h);
        h.discontinuities = {{0.0, 0.0}};
        auto p = make();
        KLN2_discontinuity d(p.get(), 1);
        d.accept(action, ang, acc);
        EXPECT_EQ(d.kind, KLN2_discontinuity::at_lower_limit);
        EXPECT_EQ(action.last, "smooth");
    }
    KLN2_function_bound f(2.0);
    f.accept(action, ang, acc);
    EXPECT_EQ(action.last, "plain");
    EXPECT_FALSE(f.has_gap());
    EXPECT_TRUE(f.covers(2.0 + 0.5e-9, 1e-9));
}

TEST_F(Bounds, LimitHandlersClampWrapOrFollowThemselves) {
    h.form = cubic_form(1.0, 0.0);
    h.lower = 0.0;
    h.upper = 2.0;
    auto p = make();
    KLN2_SI_bound_handler* para = p->limits_object(nullptr);
    ASSERT_EQ(para->as_gen_bound_handler(), nullptr);
    EXPECT_TRUE(para->matches_curve());
    KLN2_bound* u = nullptr;
    KLN2_bound* l = nullptr;
    double t = 2.5;
    EXPECT_FALSE(para->segment_at(u, l, t, &mg, true));
    EXPECT_EQ(t, 2.0);
    t = 2.0 + 0.5 * p->parameter_resolution();
    EXPECT_TRUE(para->segment_at(u, l, t, &mg, true));
    EXPECT_EQ(para->step_crossing(1.9, 0.2, &mg), 1);
    EXPECT_EQ(para->step_crossing(1.5, 0.2, &mg), 0);
    EXPECT_EQ(para->step_crossing(-1.0, 0.2, &mg), 2);
    u->state = 3;
    para->reset_bound_states();
    EXPECT_EQ(u->state, 0);
    // A closed curve without discontinuities: its one segment follows itself.
    h.form = circle_form(1.0);
    h.bounded = false;
    h.upper = two_pi;
    h.period = two_pi;
    auto c = make();
    KLN2_SI_bound_handler* period = c->limits_object(nullptr);
    double hi = 0.0;
    double lo = 0.0;
    EXPECT_TRUE(period->range(hi, lo));
    t = 7.0;
    EXPECT_TRUE(period->segment_at(u, l, t, &mg, true));
    EXPECT_DOUBLE_EQ(t, 7.0 - two_pi);
    t = -0.5;
    period->segment_at(u, l, t, &mg, true);
    EXPECT_DOUBLE_EQ(t, -0.5 + two_pi);
    KLN2_bound* u2 = nullptr;
    KLN2_bound* l2 = nullptr;
    EXPECT_TRUE(period->next_segment(u2, l2, u, true));
    EXPECT_EQ(u2, u);
    EXPECT_EQ(period->step_crossing(6.0, 1.0, &mg), 0);
    // A limit of a closed curve covers the parameter one period on.
    EXPECT_TRUE(u->covers(0.0, 1e-9));
}

TEST_F(Bounds, EllipseAndFunctionLimits) {
    KLN2_ellipse e(nullptr, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 2.0, 1.0, &g2, &mg);
    KLN2_ellipse_limits wrap(&e, false);
    KLN2_ellipse_limits keep(&e, true);
    KLN2_bound* u = nullptr;
    KLN2_bound* l = nullptr;
    double t = 7.0;
    EXPECT_TRUE(wrap.segment_at(u, l, t, &mg, true));
    EXPECT_DOUBLE_EQ(t, 7.0 - two_pi);
    t = -0.5;
    wrap.segment_at(u, l, t, &mg, true);
    EXPECT_DOUBLE_EQ(t, -0.5 + two_pi);
    EXPECT_EQ(u->end_value(), 31.41592653589793);
    EXPECT_EQ(l->start_value(), -31.41592653589793);
    t = 7.0;
    keep.segment_at(u, l, t, &mg, true);
    EXPECT_EQ(t, 7.0);
    // An ellipse limit evaluates the ellipse afresh at its value.
    KLN2_curve_sample s;
    wrap.lower_limit.sample(s, false);
    EXPECT_VEC_NEAR(s.position, QTW_vec2(2.0, 0.0), 1e-13);
    recording_action action;
    u->accept(action, 0.0, 0.0);
    EXPECT_EQ(action.last, "ellipse");

    KLN2_function_limits f(1e10, -1e10);
    t = 2e10;
    EXPECT_FALSE(f.segment_at(u, l, t, &mg, true));
    EXPECT_EQ(t, 1e10);
    double hi = 0.0;
    double lo = 0.0;
    EXPECT_FALSE(f.range(hi, lo));
    EXPECT_EQ(lo, -1e10);
}

TEST_F(Bounds, TheLimitQueryAdmitsPointsAndDirectionsAtACorner) {
    make_l_shape(h);
    h.lower = 0.0;
    h.upper = 3.0;
    h.discontinuities = {{1.0, 1.0}};
    auto p = make();
    KLN2_discontinuity d(p.get(), 1);
    KLN2_limit_query q(&d, p.get());
    QTW_vec2 corner;
    QTW_vec2 sum;
    q.corner_point_and_tangent(&corner, &sum);
    EXPECT_VEC_NEAR(corner, QTW_vec2(1.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(sum, QTW_vec2(1.0, 1.0), 0.0);
    EXPECT_EQ(d.active_side, 1);

    int side = -1;
    // After the corner, before it, and in neither half plane.
    EXPECT_TRUE(q.evaluate(QTW_vec2(1.5, -0.5), -1, &side));
    EXPECT_FALSE(q.evaluate(QTW_vec2(0.5, 0.5), -1, &side));
    EXPECT_EQ(side, 0);
    EXPECT_TRUE(q.evaluate(QTW_vec2(0.5, 0.5), 0, &side));
    EXPECT_FALSE(q.evaluate(QTW_vec2(1.5, 0.5), 0, &side));
    EXPECT_EQ(side, 1);
    // At the corner itself every mode admits.
    EXPECT_TRUE(q.evaluate(QTW_vec2(1.0, 0.0), -1, nullptr));

    int nearer = -1;
    EXPECT_TRUE(q.direction_admitted(QTW_vec2(1.0, 1.0), 1e-12, &nearer));
    EXPECT_FALSE(q.direction_admitted(QTW_vec2(1.0, -1.0), 1e-12, &nearer));
    EXPECT_EQ(nearer, 1);
    EXPECT_FALSE(q.direction_admitted(QTW_vec2(1.0, -0.2), 1e-12, &nearer));
    EXPECT_EQ(nearer, 0);
    EXPECT_TRUE(q.evaluate_with_direction(QTW_vec2(1.5, -0.5), QTW_vec2(1.0, 1.0), -1, 1e-12, &nearer));
    EXPECT_EQ(q.two_stage, 0);

    // The samples follow the curve's current transform.
    set_status(1);
    const KLN2_transform_2d r = rotation(0.5, 3.0, 1.0);
    p->set_transform_copy(0, r);
    q.corner_point_and_tangent(&corner, nullptr);
    EXPECT_VEC_NEAR(corner, mapped(r, QTW_vec2(1.0, 0.0)), 1e-15);
}

} // namespace
