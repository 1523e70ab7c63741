#include "kln3/geometry/copy_geometry.h"

#include <gtest/gtest.h>

#include "kln3/base/cir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/geometry/point.h"

namespace {

struct CopyGeometry : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};

    CopyGeometry()
    {
        g.set_linear_accuracy_from_resolutions();
        KLN3_set_transform_switch(g, KLN3_AT_NORMAL);
    }
    static KLN3_transform_3d shift(double z)
    {
        KLN3_transform_3d t;
        t.set_translation_only(KLN3_vec_3d(0.0, 0.0, z));
        return t;
    }
};

TEST_F(CopyGeometry, SourceIsNeverACopy)
{
    KLN3_point p(g, KLN3_vec_3d(1.0, 2.0, 3.0));
    KLN3_copy_geometry first(&p);
    KLN3_copy_geometry second(&first);
    EXPECT_EQ(first.original_geometry(), &p);
    EXPECT_EQ(second.original_geometry(), &p);
    EXPECT_TRUE(second.a_copy());
    EXPECT_FALSE(p.a_copy());
    EXPECT_EQ(second.type(), KLN3_GT_POINT);
}

TEST_F(CopyGeometry, QueriesTakeTheSourceUntransformedAndTheCopysOwnTransform)
{
    KLN3_point p(g, KLN3_vec_3d(1.0, 2.0, 3.0));
    KLN3_copy_geometry copy(&p);
    const KLN3_transform_3d up = shift(5.0);
    p.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    // The copy was made before the source moved and stays at the source's
    // untransformed position.
    EXPECT_EQ(copy.value().z(), 3.0);
    EXPECT_EQ(p.value().z(), 8.0);

    // A copy made now stands where the source stands, and moves on its own.
    KLN3_copy_geometry moved(&p);
    EXPECT_EQ(moved.value().z(), 8.0);
    const KLN3_transform_3d more = shift(1.0);
    moved.concatenate_transform(&more, KLN3_TRANSFORM_REASON_NONE);
    EXPECT_EQ(moved.value().z(), 9.0);
    EXPECT_EQ(p.value().z(), 8.0);

    // Re-targeting: set_original takes the transform, just_set_original not.
    copy.just_set_original(&moved);
    EXPECT_EQ(copy.value().z(), 3.0);
    copy.set_original(&moved);
    EXPECT_EQ(copy.value().z(), 9.0);
    EXPECT_EQ(copy.original_geometry(), &p);
}

TEST_F(CopyGeometry, SizesStartFromTheSourcesCachedSizes)
{
    auto* internal = new KLN3_internal_circle(g, KLN3_cir_3d(g, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 2.0));
    KLN3_geometry circle(g, nullptr, internal, KLN3_GT_CIRCLE, nullptr);
    KLN3_copy_geometry copy(&circle);
    circle.concatenate_offset(1.0, 0);
    EXPECT_EQ(circle.radius(), 3.0);
    copy.concatenate_offset(0.5, 0);
    EXPECT_EQ(copy.radius(), 2.5);
    // The torus radii take offsets 0 and 1, the cone radius none.
    copy.concatenate_offset(0.25, 1);
    EXPECT_EQ(copy.torus_minor_radius(), 0.25);
    EXPECT_EQ(copy.ellipse_minor_radius(), 0.25);
    EXPECT_EQ(copy.ellipse_major_radius(), 0.5);
    EXPECT_EQ(copy.cone_radius(), 0.0);
    // Axes of a copy carry no class numbers.
    EXPECT_EQ(copy.x_axis().par_class(), -1);
    EXPECT_EQ(copy.x_axis().dir_class(), -1);
    circle.erase_internal();
}

TEST_F(CopyGeometry, CurveEvaluationAndLengthComeFromTheSource)
{
    auto* internal = new KLN3_internal_circle(g, KLN3_cir_3d(g, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 1.0));
    KLN3_geometry circle(g, nullptr, internal, KLN3_GT_CIRCLE, nullptr);
    KLN3_copy_geometry copy(&circle);
    const KLN3_transform_3d up = shift(4.0);
    copy.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    KLN3_vec_3d p;
    copy.parametric_curve_evaluator(0.0, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_NEAR(p.z(), 4.0, 1e-15);
    EXPECT_NEAR(p.distance_to_vec(KLN3_vec_3d(0.0, 0.0, 4.0)), 1.0, 1e-15);
    copy.parametric_curve_evaluator(0.0, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false, false);
    EXPECT_NEAR(p.z(), 0.0, 1e-15);
    double length = 0.0;
    EXPECT_TRUE(copy.curve_length(0.0, M_PI, &length, nullptr));
    EXPECT_NEAR(length, M_PI, 1e-9);
    circle.erase_internal();
}

TEST_F(CopyGeometry, PatternPeriodIsTheSources)
{
    struct periodic_source : KLN3_geometry {
        explicit periodic_source(KLN3_g3_globals& g) : KLN3_geometry(g, nullptr, nullptr, KLN3_GT_LINEAR_PATTERN, nullptr) {}
        int pattern_period() const override { return period; }
        void set_pattern_period(int n) override { period = n; }
        int period = -1;
    } source(g);
    KLN3_copy_geometry a(&source);
    KLN3_copy_geometry b(&source);
    a.set_pattern_period(6);
    EXPECT_EQ(source.pattern_period(), 6);
    EXPECT_EQ(b.pattern_period(), 6);
}

} // namespace
