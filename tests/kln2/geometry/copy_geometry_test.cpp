#include "kln2/geometry/copy_geometry.h"

#include "curve_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/curve_extension.h"
#include "kln2/geometry/ellipse.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/offset_curve.h"
#include "kln2/geometry/parametric.h"
#include "kln2/geometry/spline.h"

namespace {

using namespace kln2_curve_test;

class CopyGeometry : public CurveTest {
protected:
    KLN2_line line{QTW_vec2(1.0, 1.0), QTW_vec2(0.0, 2.0), &g2, &mg};
    const KLN2_transform_2d move = rotation(0.8, 2.0, -1.0);
};

TEST_F(CopyGeometry, ACopyOfACopyCopiesTheFirstSource) {
    KLN2_copy_geometry first(&line);
    KLN2_copy_geometry second(&first);
    EXPECT_EQ(first.source, &line);
    EXPECT_EQ(second.source, &line);
    EXPECT_EQ(second.source_geometry(), &line);
    EXPECT_EQ(second.type_code(), 1);
    EXPECT_EQ(second.geometry_class(), 1);
    KLN2_copy_geometry blank;
    EXPECT_EQ(blank.type, 19);
    EXPECT_EQ(blank.state_flags, 0u);
    EXPECT_EQ(blank.g2_globals, nullptr);
    KLN2_copy_geometry_set_source(&blank, &first);
    EXPECT_EQ(blank.source, &line);
    EXPECT_EQ(blank.type, 1);
    KLN2_copy_geometry_set_exact_source(&blank, &first);
    EXPECT_EQ(blank.source, &first);
    EXPECT_EQ(blank.source_flags, 0u);
}

TEST_F(CopyGeometry, ACopyOfAHostGeometryHoldsNothingOfItsOwn) {
    void* app = host.add_line(0.0, 0.0, 1.0, 1.0);
    KLN2_line host_line(app, &g2, &mg);
    host_line.update_from_host();
    KLN2_copy_geometry copy(&host_line);
    EXPECT_EQ(copy.source_flags, 0u);
    EXPECT_FALSE(copy.is_internal());
    EXPECT_EQ(copy.is_internal(), host_line.is_internal());
    EXPECT_TRUE(copy.is_host_defined() == false);
}

TEST_F(CopyGeometry, ThePlainCopyNormalisesDirectionsAndTheExactCopyDoesNot) {
    KLN2_copy_geometry plain(&line);
    KLN2_exact_copy_geometry exact(&line);
    EXPECT_NEAR(plain.line_direction(false, false).length(), 1.0, 1e-15);
    EXPECT_NEAR(exact.line_direction(false, false).length(), 2.0, 1e-15);
    EXPECT_NEAR(exact.line_direction(false, true).length(), 1.0, 1e-15);
    EXPECT_NEAR(exact.direction(false, false).length(), 2.0, 1e-15);
    EXPECT_NEAR(plain.direction(false, false).length(), 1.0, 1e-15);
}

TEST_F(CopyGeometry, TransformedAnswersApplyTheCopysOwnTransformAndStatusZeroNone) {
    KLN2_copy_geometry copy(&line);
    copy.set_transform_copy(0, move);
    copy.set_transform_copy(2, translation(5.0, 5.0));
    set_status(0);
    EXPECT_VEC_NEAR(copy.line_point(true), line.line_point(false), 0.0);
    EXPECT_VEC_NEAR(copy.position(), line.position_at(false), 0.0);
    set_status(1);
    EXPECT_VEC_NEAR(copy.line_point(true), mapped(move, QTW_vec2(1.0, 1.0)), 1e-15);
    QTW_vec2 d(0.0, 1.0);
    move.rotate_vector(d);
    EXPECT_VEC_NEAR(copy.line_direction(true, false), d, 1e-15);
    EXPECT_VEC_NEAR(copy.line_point(false), QTW_vec2(1.0, 1.0), 0.0);
    // Taking over the source's copies leaves copy 3 alone.
    KLN2_transform_2d three = translation(7.0, 0.0);
    copy.set_transform_copy(3, three);
    line.set_transform_copy(0, translation(1.0, 0.0));
    line.set_transform_copy(3, translation(0.0, 9.0));
    ASSERT_TRUE(copy.copy_transforms_from_source());
    EXPECT_VEC_NEAR(copy.get_transform_copy(0).translation, QTW_vec2(1.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(copy.get_transform_copy(2).translation, QTW_vec2(0.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(copy.get_transform_copy(3).translation, QTW_vec2(7.0, 0.0), 0.0);
    KLN2_copy_geometry blank;
    EXPECT_FALSE(blank.copy_transforms_from_source());
}

TEST_F(CopyGeometry, SizesTakeTheCopysOffsets) {
    KLN2_circle circle(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    KLN2_copy_geometry copy(&circle);
    set_status(1);
    KLN2_transform_2d t = translation(1.0, 0.0);
    t.offset_1 = 0.5;
    copy.set_transform_copy(0, t);
    EXPECT_DOUBLE_EQ(copy.circle_radius(true), 2.5);
    EXPECT_DOUBLE_EQ(copy.circle_radius(false), 2.0);
    EXPECT_VEC_NEAR(copy.circle_centre(true), QTW_vec2(1.0, 0.0), 0.0);
    KLN2_ellipse e(nullptr, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 3.0, 1.0, &g2, &mg);
    KLN2_copy_geometry ec(&e);
    t.offset_2 = -0.25;
    ec.set_transform_copy(0, t);
    EXPECT_DOUBLE_EQ(ec.ellipse_major_radius(true), 3.5);
    EXPECT_DOUBLE_EQ(ec.ellipse_minor_radius(true), 0.75);
}

TEST_F(CopyGeometry, CopiesOfCurvesEvaluateTheSourceAndMeasureScaledLengths) {
    KLN2_ellipse circle(nullptr, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 2.0, 2.0, &g2, &mg);
    KLN2_copy_geometry copy(&circle);
    set_status(1);
    copy.set_transform_copy(0, move);
    EXPECT_EQ(copy.geometry_class(), 3);
    QTW_vec2 p, d1, pc, dc;
    circle.evaluate_parametric(0.7, &p, &d1, nullptr, nullptr, false);
    copy.evaluate_parametric(0.7, &pc, &dc, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(pc, mapped(move, p), 1e-15);
    move.rotate_vector(d1);
    EXPECT_VEC_NEAR(dc, d1, 1e-15);
    double upper = 0.0;
    double lower = 0.0;
    EXPECT_FALSE(copy.parametric_limits(&upper, &lower));
    EXPECT_EQ(copy.parametric_period(), circle.parametric_period());
    double length = 0.0;
    ASSERT_TRUE(copy.curve_length_between(0.0, 1.0, &length, true, true));
    EXPECT_NEAR(length, 2.0, 1e-13);
    KLN2_transform_2d doubled = move;
    doubled.scale_by(2.0);
    copy.set_transform_copy(0, doubled);
    ASSERT_TRUE(copy.curve_length_between(0.0, 1.0, &length, true, true));
    EXPECT_NEAR(length, 4.0, 1e-13);
    ASSERT_TRUE(copy.curve_length_between(0.0, 1.0, &length, true, false));
    EXPECT_NEAR(length, 2.0, 1e-13);
}

TEST_F(CopyGeometry, CopiesOfOffsetsSplinesAndExtendedCurves) {
    KLN2_ellipse e(nullptr, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 3.0, 2.0, &g2, &mg);
    host_offset o;
    o.distance = 0.5;
    KLN2_offset_ellipse offset(&o, &g2, &mg);
    offset.set_offset_curves(&e, &e);
    offset.update_from_host();
    KLN2_copy_geometry oc(&offset);
    EXPECT_EQ(oc.base_curve(), &e);
    EXPECT_EQ(oc.offset_source(), &e);
    EXPECT_EQ(oc.offset_distance(true), 0.5);
    set_status(1);
    KLN2_transform_2d t;
    t.offset_1 = 0.25;
    oc.set_transform_copy(0, t);
    EXPECT_EQ(oc.offset_distance(true), 0.75);
    KLN2_copy_geometry lc(&line);
    EXPECT_EQ(lc.base_curve(), &lc);

    KLN2_spline s(nullptr, &g2, &mg);
    const QTW_vec2 pts[3] = {{0.0, 0.0}, {1.0, 1.0}, {2.0, 0.0}};
    const double knots[6] = {0.0, 0.0, 0.0, 1.0, 1.0, 1.0};
    s.rebuild(false, false, 3, 3, pts, nullptr, knots, false);
    KLN2_copy_geometry sc(&s);
    sc.set_transform_copy(0, move);
    EXPECT_EQ(sc.spline_order(), 3);
    EXPECT_EQ(sc.spline_n_control_points(), 3);
    EXPECT_VEC_NEAR(sc.spline_control_point(1, true), mapped(move, QTW_vec2(1.0, 1.0)), 1e-15);
    EXPECT_EQ(sc.spline_matches(&s, true), 1);

    host_curve h;
    h.form = line_form(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0));
    h.ends[1] = {true, KLN_PARA_EXT_TYPE_LINEAR, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 1.0, 2.0, {}};
    KLN2_parametric p(&h, &g2, &mg, 4);
    p.update_from_host();
    p.update_limit_handlers(false);
    KLN2_copy_geometry pc(&p);
    ASSERT_NE(pc.end_limit_handler(), nullptr);
    EXPECT_NE(pc.end_limit_handler(), p.end_limit_handler());
    EXPECT_EQ(pc.end_limit_handler()->curve, &pc);
    EXPECT_EQ(pc.end_limit_handler()->far, 2.0);
}

} // namespace
