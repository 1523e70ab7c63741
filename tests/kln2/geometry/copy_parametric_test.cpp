#include "kln2/geometry/copy_parametric.h"

#include "curve_fixture.h"
#include "kln2/geometry/spline.h"

namespace {

using namespace kln2_curve_test;

void set_matrix(host_curve& h, const KLN2_transform_2d& t) {
    double m[3][3];
    t.to_matrix(m, 1e-11, 1e-8, nullptr, nullptr, nullptr);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            h.copy_matrix[i][j] = m[i][j];
}

bool same_transform(const KLN2_transform_2d& a, const KLN2_transform_2d& b, double tol) {
    return std::fabs(a.cosang - b.cosang) <= tol && std::fabs(a.sinang - b.sinang) <= tol &&
           (a.translation - b.translation).length() <= tol;
}

class CopyParametric : public CurveTest {
protected:
    host_curve source_data;
    host_curve copy_data;
    KLN2_parametric source{&source_data, &g2, &mg, 4};
    KLN2_copy_parametric copy{&copy_data, &g2, &mg};
    const KLN2_transform_2d c = rotation(0.6, 4.0, -1.0);

    CopyParametric() {
        source_data.form = cubic_form(0.5, -0.25);
        source_data.lower = -1.0;
        source_data.upper = 2.0;
        source_data.direction = QTW_vec2(2.0, 1.0);
        source.update_from_host();
        set_matrix(copy_data, c);
        copy.set_copied_curve(&source);
        copy.update_from_host();
    }
};

TEST_F(CopyParametric, AfterTheFirstReadTheCopyIsItsSourceUnderTheCopyTransform) {
    EXPECT_EQ(copy.fixed, 0);
    KLN2_transform_2d t;
    EXPECT_EQ(copy.copy_parametric_transform(&t, false), 2);
    EXPECT_TRUE(same_transform(t, c, 1e-14));
    for (double x : {-1.0, 0.0, 0.7, 2.0}) {
        QTW_vec2 p, d1, d2;
        copy.evaluate_parametric(x, &p, &d1, &d2, nullptr, true);
        const curve_values v = source_data.form(x);
        EXPECT_VEC_NEAR(p, mapped(c, v.p), 1e-14);
        QTW_vec2 turned = v.d1;
        c.rotate_vector(turned);
        EXPECT_VEC_NEAR(d1, turned, 1e-14);
        QTW_vec2 f1, f2;
        central_difference(&copy, x, 1e-5, f1, f2);
        EXPECT_VEC_NEAR(f1, d1, 1e-8);
        EXPECT_VEC_NEAR(f2, d2, 1e-8);
    }
    double upper = 0.0;
    double lower = 0.0;
    EXPECT_TRUE(copy.parametric_limits(&upper, &lower));
    EXPECT_EQ(upper, 2.0);
    EXPECT_TRUE(copy.is_copy_parametric());
    EXPECT_EQ(copy.copied_origin(), &source);
    EXPECT_EQ(copy.copied_origin_curve(), &source);
    QTW_vec2 dir = source_data.direction.normalised();
    c.rotate_vector(dir);
    EXPECT_VEC_NEAR(copy.parametric_direction(true, true), dir, 1e-14);
    copy.update_copy_parametric(0);
    EXPECT_TRUE(copy_data.reported_copy_transforms.empty());
}

TEST_F(CopyParametric, MovingTheSourceLeavesTheCopyInPlaceAndIsReported) {
    const QTW_vec2 before = copy.position();
    set_status(1);
    source.set_transform_copy(0, translation(2.0, 3.0));
    EXPECT_VEC_NEAR(copy.position(), before, 1e-14);
    QTW_vec2 p;
    copy.evaluate_parametric(0.5, &p, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(p, mapped(c, source_data.form(0.5).p), 1e-14);
    KLN2_transform_2d t;
    copy.copy_parametric_transform(&t, true);
    QTW_vec2 shift = QTW_vec2(-2.0, -3.0);
    c.rotate_vector(shift);
    EXPECT_VEC_NEAR(t.translation, c.translation + shift, 1e-14);
    copy.update_copy_parametric(0);
    ASSERT_EQ(copy_data.reported_copy_transforms.size(), 1u);
    EXPECT_NEAR(copy_data.reported_copy_transforms[0][2], t.translation.x, 1e-14);
    // The copy's own transform moves it on top of that.
    const KLN2_transform_2d own = translation(0.0, 1.0);
    copy.set_transform_copy(0, own);
    EXPECT_VEC_NEAR(copy.position(), before + QTW_vec2(0.0, 1.0), 1e-14);
}

TEST_F(CopyParametric, ANonRigidHostMatrixIsKeptFixed) {
    // A reflection across the x axis.
    copy_data.copy_matrix[0][0] = 1.0;
    copy_data.copy_matrix[0][1] = 0.0;
    copy_data.copy_matrix[1][0] = 0.0;
    copy_data.copy_matrix[1][1] = -1.0;
    copy.update_from_host();
    EXPECT_EQ(copy.fixed, 1);
    set_status(1);
    source.set_transform_copy(0, rotation(1.0, 5.0, 5.0));
    KLN2_transform_2d t;
    EXPECT_EQ(copy.copy_parametric_transform(&t, true), 1);
    EXPECT_TRUE(same_transform(t, copy.copy_transform, 0.0));
}

TEST_F(CopyParametric, ChainsOfCopiesLeadToTheCurveAtTheirEnd) {
    source_data.discontinuities = {{0.5, 0.5}};
    source.update_from_host();
    KLN2_copy_parametric second(&copy, translation(1.0, 0.0), &g2, &mg);
    second.update_from_host();
    EXPECT_TRUE(second.is_internal());
    EXPECT_EQ(second.copied_origin(), &source);
    EXPECT_EQ(second.copied_origin_curve(), &copy);
    EXPECT_EQ(second.parametric_n_discons(), 1);
    EXPECT_EQ(second.parameter_resolution(), source.parameter_resolution());
    QTW_vec2 p;
    second.evaluate_parametric(0.25, &p, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(p, mapped(c, source_data.form(0.25).p) + QTW_vec2(1.0, 0.0), 1e-14);
    // A copy of a spline is a spline by its type code.
    KLN2_spline spline(nullptr, &g2, &mg);
    const QTW_vec2 pts[3] = {{0.0, 0.0}, {1.0, 1.0}, {2.0, 0.0}};
    const double knots[6] = {0.0, 0.0, 0.0, 1.0, 1.0, 1.0};
    spline.rebuild(false, false, 3, 3, pts, nullptr, knots, false);
    KLN2_copy_parametric spline_copy(&spline, KLN2_transform_2d(), &g2, &mg);
    EXPECT_EQ(spline_copy.type_code(), 5);
    EXPECT_EQ(spline_copy.type, 4);
}

} // namespace
