#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/place/geo_3d.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/base/cir_3d.h"

#include "shape_fakes.h"

namespace {

const KLN3_vec_3d origin(0, 0, 0);

// Owns a solver-made geometry together with its internal geometry.
struct made {
    KLN3_geometry* g;
    explicit made(KLN3_geometry* x) : g(x) {}
    ~made()
    {
        if (g) {
            g->erase_internal();
            delete g;
        }
    }
    KLN3_geometry* operator->() const { return g; }
};

TEST(GeometryCopies, SnapshotsMovedByATransform)
{
    shape_geometry p(KLN3_GT_POINT, KLN3_vec_3d(1, 2, 3));
    KLN3_transform_3d shift;
    shift.set_translation(KLN3_vec_3d(1, 0, 0));
    made copy(p.make_new_copy(&shift, KLN3_ALIAS_NONE));
    ASSERT_NE(copy.g, nullptr);
    EXPECT_EQ(copy->type(), KLN3_GT_POINT);
    EXPECT_EQ(copy->external(), nullptr);
    EXPECT_DOUBLE_EQ(copy->value().x(), 2.0);
    EXPECT_DOUBLE_EQ(p.value().x(), 1.0);  // the source stays

    // A cylinder seen as its centre becomes a solver line.
    shape_geometry c(KLN3_GT_CYLINDER, KLN3_vec_3d(0, 1, 0), unit(0, 0, 1), 2.0);
    made axis(c.make_new_copy(nullptr, KLN3_ALIAS_CENTRE));
    ASSERT_NE(axis.g, nullptr);
    EXPECT_EQ(axis->type(), KLN3_GT_LINE);
    EXPECT_DOUBLE_EQ(axis->value().y(), 1.0);
    made whole(c.make_new_copy(nullptr, KLN3_ALIAS_NONE));
    EXPECT_DOUBLE_EQ(whole->radius(), 2.0);

    shape_geometry curve(KLN3_GT_PARAMETRIC_CURVE, origin);
    EXPECT_EQ(curve.make_new_copy(nullptr, KLN3_ALIAS_NONE), nullptr);
}

TEST(GeometryCopies, DeepCopiesOfSolverMadeGeometries)
{
    shape_geometry s(KLN3_GT_SPHERE, KLN3_vec_3d(1, 1, 1), unit(0, 0, 1), 3.0);
    made sphere(s.make_new_copy(nullptr, KLN3_ALIAS_NONE));
    made again(sphere->deep_copy());
    ASSERT_NE(again.g, nullptr);
    EXPECT_EQ(again->type(), KLN3_GT_SPHERE);
    EXPECT_DOUBLE_EQ(again->radius(), 3.0);
    EXPECT_NE(again->internal(), sphere->internal());

    shape_geometry t(KLN3_GT_TORUS, origin, unit(0, 0, 1), 5.0, 1.0);
    made torus(t.make_new_copy(nullptr, KLN3_ALIAS_NONE));
    EXPECT_EQ(torus->deep_copy(), nullptr);
}

TEST(GeometryCopies, MirrorImagesInAPlane)
{
    shape_geometry wall(KLN3_GT_PLANE, KLN3_vec_3d(1, 0, 0), unit(1, 0, 0));
    shape_geometry s(KLN3_GT_SPHERE, KLN3_vec_3d(3, 2, 0), unit(0, 0, 1), -2.0);
    made image(s.mirror(&wall, KLN3_ALIAS_NONE));
    EXPECT_EQ(image->type(), KLN3_GT_SPHERE);
    EXPECT_DOUBLE_EQ(image->radius(), 2.0);
    EXPECT_DOUBLE_EQ(image->value().x(), -1.0);
    EXPECT_DOUBLE_EQ(image->value().y(), 2.0);

    shape_geometry set(KLN3_GT_SET, origin);
    std::unique_ptr<KLN3_geometry> empty(set.mirror(&wall, KLN3_ALIAS_NONE));
    EXPECT_EQ(empty->type(), KLN3_GT_UNKNOWN);
    EXPECT_EQ(empty->internal(), nullptr);

    shape_geometry l(KLN3_GT_LINE, KLN3_vec_3d(3, 0, 0), unit(1, 1, 0));
    KLN3_geo_3d* ray = l.geo_mirror(&wall, KLN3_ALIAS_NONE);
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->type(), KLN3_GT_LINE);
    EXPECT_NEAR(ray->dir()->x(), -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(ray->vec()->x(), -1.0, 1e-15);
    ray->erase();
    EXPECT_EQ(set.geo_mirror(&wall, KLN3_ALIAS_NONE), nullptr);
}

TEST(GeometryCopies, SymmetryInAPlane)
{
    shape_geometry wall(KLN3_GT_PLANE, origin, unit(1, 0, 0));
    shape_geometry a(KLN3_GT_CIRCLE, KLN3_vec_3d(2, 1, 0), unit(1, 0, 0), 1.0);
    shape_geometry b(KLN3_GT_CIRCLE, KLN3_vec_3d(-2, 1, 0), unit(-1, 0, 0), 1.0);
    shape_geometry bigger(KLN3_GT_CIRCLE, KLN3_vec_3d(-2, 1, 0), unit(1, 0, 0), 3.0);
    EXPECT_TRUE(a.symmetric(&b, &wall, KLN3_ALIAS_NONE, true));
    EXPECT_FALSE(a.symmetric(&bigger, &wall, KLN3_ALIAS_NONE, true));
    EXPECT_TRUE(a.symmetric(&bigger, &wall, KLN3_ALIAS_NONE, false));
    shape_geometry off(KLN3_GT_CIRCLE, KLN3_vec_3d(-2, 1.5, 0), unit(1, 0, 0), 1.0);
    EXPECT_FALSE(a.symmetric(&off, &wall, KLN3_ALIAS_NONE, false));

    shape_geometry p(KLN3_GT_POINT, KLN3_vec_3d(0, 4, 4));
    EXPECT_TRUE(p.self_symmetric(&wall));
    shape_geometry q(KLN3_GT_POINT, KLN3_vec_3d(1, 4, 4));
    EXPECT_FALSE(q.self_symmetric(&wall));
    EXPECT_FALSE(p.symmetric(&a, &wall, KLN3_ALIAS_NONE, true));  // kinds differ
}

}  // namespace

namespace {

TEST(GeometryCopies, MadeIdenticalToAPrimitive)
{
    KLN3_g3_globals& g = shape_globals();
    KLN3_temp_apply_transforms normal_copy(g, KLN3_AT_NORMAL);
    shape_geometry c(KLN3_GT_CIRCLE, origin, unit(0, 0, 1), 1.0);
    made circle(c.make_new_copy(nullptr, KLN3_ALIAS_NONE));
    circle->reset_all_transforms();
    KLN3_cir_3d target(g, KLN3_pla_3d(KLN3_vec_3d(1, 2, 3), unit(1, 0, 0)), 2.5);
    circle->make_identical_to(&target);
    EXPECT_NEAR((circle->value() - KLN3_vec_3d(1, 2, 3)).length(), 0.0, 1e-14);
    EXPECT_NEAR(circle->direction().x(), 1.0, 1e-14);
    EXPECT_NEAR(circle->radius(), 2.5, 1e-15);
    EXPECT_NEAR((circle->x_axis().vec_3d() - target.x_axis().vec_3d()).length(), 0.0, 1e-14);

    // A target equal to the geometry moves and resizes nothing.
    made same(c.make_new_copy(nullptr, KLN3_ALIAS_NONE));
    same->reset_all_transforms();
    KLN3_cir_3d here(g, KLN3_pla_3d(origin, unit(0, 0, 1)), 1.0);
    same->make_identical_to(&here);
    const KLN3_transform_3d* t = same->transform();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->am_i_identity(g, true, KLN3_current_accuracy()));
    EXPECT_EQ(*same->intf_offset(0), 0.0);

    made point(shape_geometry(KLN3_GT_POINT, KLN3_vec_3d(1, 1, 1)).make_new_copy(nullptr, KLN3_ALIAS_NONE));
    point->reset_all_transforms();
    KLN3_vec_3d goal(4, 5, 6);
    point->make_identical_to(&goal);
    EXPECT_NEAR((point->value() - goal).length(), 0.0, 1e-14);
}

}  // namespace
