#include "kln2/numeric/param_point.h"

#include "kln2/geometry/bounds.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/parametric.h"
#include "kln2/geometry/point.h"
#include "../geometry/curve_fixture.h"

namespace {

using namespace kln2_curve_test;

class ParamPoint : public CurveTest {
protected:
    host_curve h;
    std::unique_ptr<KLN2_parametric> curve_geometry;
    double r = 0.0;

    ParamPoint() {
        make_l_shape(h);
        h.lower = 0.0;
        h.upper = 3.0;
        h.discontinuities = {{1.0, 1.0}};
        curve_geometry = std::make_unique<KLN2_parametric>(&h, &g2, &mg, 4);
        curve_geometry->update_from_host();
        r = curve_geometry->parameter_resolution();
    }

    KLN2_discontinuity* corner() {
        return static_cast<KLN2_discontinuity*>(curve_geometry->limits_object(nullptr)->as_gen_bound_handler()->bound_at(1));
    }

    void place(KLN2_param_point& p, double t) {
        p.curve = curve_geometry.get();
        p.parameter = t;
    }
};

TEST_F(ParamPoint, APointWithinTheParameterWindowOfACornerIsHeldThere) {
    KLN2_param_point inside;
    place(inside, 1.0 - 0.5 * r);
    inside.attach_to_corner(curve_geometry.get());
    EXPECT_EQ(inside.at_corner, 1);
    EXPECT_EQ(inside.corner, corner());
    EXPECT_TRUE(corner()->attached.contains(&inside));
    // The point's parameter and the handler's segment are left as they were.
    EXPECT_EQ(inside.parameter, 1.0 - 0.5 * r);

    KLN2_param_point edge;
    place(edge, 1.0 - r);
    edge.attach_to_corner(curve_geometry.get());
    EXPECT_EQ(edge.at_corner, 0);

    inside.detach_from_bound();
    EXPECT_EQ(inside.corner, nullptr);
    EXPECT_FALSE(corner()->attached.contains(&inside));
}

TEST_F(ParamPoint, RefusalsStepThePointOffAfterTheThreshold) {
    KLN2_point before(QTW_vec2(0.5, 0.5), &g2, &mg);
    KLN2_point after(QTW_vec2(1.5, -0.5), &g2, &mg);
    KLN2_param_point p;
    place(p, 1.0);
    p.attach_to_corner(curve_geometry.get());
    ASSERT_EQ(p.at_corner, 1);
    const KLN2_param_point other;
    // A coincidence rather than a distance: points are taken after the corner.
    KLN2_dimension_data data;
    data.init(2, 0.0, nullptr);
    // A point after the corner is admitted and nothing changes.
    EXPECT_EQ(p.step_off_corner(curve_geometry.get(), &other, &after, &data, false), 1);
    EXPECT_EQ(p.refusal_count, 0);
    // Two refusals are counted; the third steps off to the end side.
    EXPECT_EQ(p.step_off_corner(curve_geometry.get(), &other, &before, &data, false), 1);
    EXPECT_EQ(p.step_off_corner(curve_geometry.get(), &other, &before, &data, false), 2);
    EXPECT_EQ(p.at_corner, 1);
    EXPECT_EQ(p.step_off_corner(curve_geometry.get(), &other, &before, &data, false), 3);
    EXPECT_EQ(p.at_corner, 0);
    EXPECT_EQ(p.corner, nullptr);
    EXPECT_EQ(p.stepped_off, 1);
    EXPECT_EQ(p.parameter, 1.0 - 5.0 * r);
    EXPECT_EQ(corner()->active_side, 0);
}

TEST_F(ParamPoint, AThresholdOfZeroAndASidePreferenceActAtTheFirstRefusal) {
    KLN2_point before(QTW_vec2(0.5, 0.5), &g2, &mg);
    KLN2_param_point p;
    place(p, 1.0);
    p.refusal_threshold = 0;
    p.side_preference = 1;
    p.attach_to_corner(curve_geometry.get());
    KLN2_param_point other;
    KLN2_dimension_data data;
    data.init(2, 0.0, nullptr);
    p.step_off_corner(curve_geometry.get(), &other, &before, &data, false);
    EXPECT_EQ(p.at_corner, 0);
    EXPECT_EQ(p.parameter, 1.0 + 5.0 * r);
    EXPECT_EQ(p.side_preference, 0);
    EXPECT_EQ(corner()->active_side, 1);
}

TEST_F(ParamPoint, DeletingTheCornerReleasesTheHeldPoints) {
    KLN2_param_point p;
    place(p, 1.0);
    p.attach_to_corner(curve_geometry.get());
    ASSERT_EQ(p.at_corner, 1);
    // A new handler replaces the old one and its bounds.
    curve_geometry->update_limits();
    EXPECT_EQ(p.at_corner, 0);
    EXPECT_EQ(p.corner, nullptr);
}

} // namespace
