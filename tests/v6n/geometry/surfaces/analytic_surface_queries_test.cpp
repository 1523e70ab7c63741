// The geometric queries of the analytic surfaces: normals and normal
// curvatures against closed forms, signed distances against brute-force
// sampling, gradients and tensors against finite differences, ray
// crossings substituted back into both the line and the surface, straight
// lines lying on the surface, and the kinds' answers on revolution, sweep
// and offset geometry.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/support/surface_fixtures.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/typed_stacks.h"

namespace {

using v6n_test::near_vec;
using v6n_test::placed_face;
using v6n_test::random_source;

constexpr double pi = std::numbers::pi;
constexpr std::uint32_t seed = 7700129;

class AnalyticQueries : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    const VZ_vec3 x{1, 0, 0};
    const VZ_vec3 y{0, 1, 0};
    const VZ_vec3 z{0, 0, 1};
};

// The outward unit normal of each kind by its closed form.
VZ_vec3 closed_form_normal(VZ_surface* s, const VZ_vec3& p)
{
    switch (s->identify()) {
    case VZ_GEOMETRY_PLANE:
        return static_cast<VZ_plane*>(s)->pla().normal();
    case VZ_GEOMETRY_CYLINDER: {
        const VZ_cyl3 c = static_cast<VZ_cylinder*>(s)->cyl();
        const VZ_vec3 d = p - c.axis().point();
        return VZ_unit_vector(d - c.axis().direction() * d.dot(c.axis().direction()));
    }
    case VZ_GEOMETRY_SPHERE:
        return VZ_unit_vector(p - static_cast<VZ_sphere*>(s)->sph().centre());
    case VZ_GEOMETRY_CONE: {
        const VZ_con3 k = static_cast<VZ_cone*>(s)->con();
        const VZ_vec3 d = p - k.point();
        const VZ_vec3 e = VZ_unit_vector(d - k.axis() * d.dot(k.axis()));
        return e * k.cosine() - k.axis() * k.sine();
    }
    default: {
        const VZ_tor3 t = static_cast<VZ_torus*>(s)->tor();
        const VZ_vec3 d = p - t.centre();
        const VZ_vec3 e = VZ_unit_vector(d - t.axis() * d.dot(t.axis()));
        const double R = t.type() == VZ_tor3::VZ_TORUS_LEMON ? -t.major_radius() : t.major_radius();
        return VZ_unit_vector(p - (t.centre() + e * R));
    }
    }
}

TEST_F(AnalyticQueries, NormalsAgreeWithClosedFormsAndWithTheParameterisation)
{
    random_source random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (int round = 0; round < 3; ++round) {
        auto surfaces = v6n_test::random_analytic_surfaces(&world, random);
        for (auto& s : surfaces) {
            for (int k = 0; k < 20; ++k) {
                double u, v;
                v6n_test::random_parameters(s.get(), random, &u, &v);
                VZ_svec point(s.get(), u, v);
                bool ok = false;
                const VZ_vec3 n = point.normal(&ok);
                ASSERT_TRUE(ok) << "kind " << s->identify();
                EXPECT_TRUE(near_vec(n, closed_form_normal(s.get(), point.p()), 1e-12)) << "kind " << s->identify();
                // The normal is that of the parameterisation, up to sense.
                EXPECT_LT((n * VZ_unit_vector(point.pu() * point.pv())).length(), 1e-12);
            }
        }
    }
}

TEST_F(AnalyticQueries, TorusNormalsAtSingularPointsAndUnderReflection)
{
    VZ_torus lemon(nullptr, &world, VZ_vec3(), z, 1.0, 2.0, x, false);
    VZ_svec tip(&lemon, VZ_vec3(0, 0, std::sqrt(3.0)));
    bool ok = true;
    EXPECT_TRUE(near_vec(tip.normal(&ok), VZ_vec3(), 0.0));
    EXPECT_FALSE(ok);

    VZ_torus doughnut(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    VZ_svec outer(&doughnut, 0.0, 0.0);
    EXPECT_TRUE(near_vec(outer.normal(&ok), x, 1e-15));
    EXPECT_TRUE(ok);
    placed_face face(&world, &doughnut);
    face.place(v6n_test::reflection(VZ_vec3()));
    VZ_svec reflected(&doughnut, 0.0, 0.0);
    EXPECT_TRUE(near_vec(reflected.normal(&ok), -x, 1e-15));
    doughnut.set_face(nullptr);
}

TEST_F(AnalyticQueries, NormalCurvaturesAgreeWithClosedForms)
{
    bool ok = false;
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 2.0, x);
    VZ_svec on_cylinder(&cylinder, 0.7, 1.0);
    const VZ_vec3 around = VZ_unit_vector(on_cylinder.pu());
    EXPECT_NEAR(on_cylinder.normal_curvature(around, &ok), -0.5, 1e-14);
    EXPECT_NEAR(on_cylinder.normal_curvature(z, &ok), 0.0, 1e-14);
    // Euler's formula between the principal directions.
    const VZ_vec3 slanted = VZ_unit_vector(around + z);
    EXPECT_NEAR(on_cylinder.normal_curvature(slanted, &ok), -0.25, 1e-14);
    // Along the normal there is no normal curvature.
    EXPECT_EQ(on_cylinder.normal_curvature(on_cylinder.normal(&ok), &ok), 0.0);
    EXPECT_FALSE(ok);

    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 4.0, x, z);
    VZ_svec on_sphere(&sphere, 1.0, 0.3);
    EXPECT_EQ(on_sphere.normal_curvature(VZ_unit_vector(on_sphere.pv()), &ok), -0.25);
    EXPECT_TRUE(ok);

    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    VZ_svec on_plane(&plane, 1.0, 0.3);
    EXPECT_EQ(on_plane.normal_curvature(x, &ok), 0.0);

    // A cone: none along a generator, -cos / radius around the axis.
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.8, x);
    VZ_svec on_cone(&cone, 0.4, 2.0);
    const double w = 1.0 + 0.6 * 2.0;
    EXPECT_NEAR(on_cone.normal_curvature(VZ_unit_vector(on_cone.pv()), &ok), 0.0, 1e-14);
    EXPECT_NEAR(on_cone.normal_curvature(VZ_unit_vector(on_cone.pu()), &ok), -0.8 / w, 1e-14);

    // A doughnut: convex at its outer equator, saddle-shaped at its inner.
    VZ_torus torus(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    VZ_svec outer(&torus, 0.5, 0.0);
    EXPECT_NEAR(outer.normal_curvature(VZ_unit_vector(outer.pu()), &ok), -0.25, 1e-14);
    EXPECT_NEAR(outer.normal_curvature(VZ_unit_vector(outer.pv()), &ok), -1.0, 1e-14);
    VZ_svec inner(&torus, 0.5, pi);
    EXPECT_NEAR(inner.normal_curvature(VZ_unit_vector(inner.pu()), &ok), 0.5, 1e-14);
    EXPECT_NEAR(inner.normal_curvature(VZ_unit_vector(inner.pv()), &ok), -1.0, 1e-14);
}

// The nearest sample of a surface to p over a grid of its parameters.
double sampled_distance(VZ_surface* s, const VZ_vec3& p, double u_low, double u_high, double v_low, double v_high,
                        int n)
{
    double best = 1e300;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            VZ_vec3 q;
            VZ_vec3 d[2];
            int got = 0;
            s->evaluate(u_low + (u_high - u_low) * i / n, v_low + (v_high - v_low) * j / n, 0, &got, &q, d);
            best = std::fmin(best, (q - p).length());
        }
    }
    return best;
}

TEST_F(AnalyticQueries, SignedDistancesAgreeWithSampling)
{
    random_source random(seed + 1);
    SCOPED_TRACE(testing::Message() << "seed " << seed + 1);
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(1, 0, 0), VZ_vec3(0, 0.6, 0.8), 1.5, x);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0, 1, 0), 2.0, x, z);
    VZ_cone cone(nullptr, &world, VZ_vec3(0, 0, 1), 1.0, z, 0.5, std::sqrt(0.75), x);
    VZ_torus torus(nullptr, &world, VZ_vec3(), y, 3.0, 1.0, x, false);
    struct sampled {
        VZ_surface* s;
        double ul, uh, vl, vh;
    };
    const sampled cases[] = {{&cylinder, 0, 2 * pi, -12, 12},
                             {&sphere, 0, 2 * pi, -pi / 2, pi / 2},
                             {&cone, 0, 2 * pi, -2, 12},
                             {&torus, 0, 2 * pi, 0, 2 * pi}};
    const int n = 240;
    for (const sampled& c : cases) {
        // The grid's spacing bounds how far the sampled nearest point can be
        // from the true one.
        for (int k = 0; k < 4; ++k) {
            const VZ_vec3 p = random.point(4.0);
            const double d = c.s->distance_to_quadric(p, nullptr);
            const double sampled_d = sampled_distance(c.s, p, c.ul, c.uh, c.vl, c.vh, n);
            EXPECT_LE(std::fabs(d), sampled_d + 1e-12) << "kind " << c.s->identify();
            EXPECT_GE(std::fabs(d), sampled_d - 0.01) << "kind " << c.s->identify();
        }
    }
}

TEST_F(AnalyticQueries, OffsetsAlongTheNormalGiveTheSignedDistanceAndTheFoot)
{
    random_source random(seed + 2);
    SCOPED_TRACE(testing::Message() << "seed " << seed + 2);
    auto surfaces = v6n_test::random_analytic_surfaces(&world, random);
    for (auto& s : surfaces) {
        for (int k = 0; k < 20; ++k) {
            double u, v;
            v6n_test::random_parameters(s.get(), random, &u, &v);
            VZ_svec point(s.get(), u, v);
            bool ok = false;
            const VZ_vec3 n = point.normal(&ok);
            const double offset = random.uniform(-0.05, 0.05);
            const VZ_vec3 p = point.p() + n * offset;
            VZ_vec3 gradient;
            EXPECT_NEAR(s->distance_to_quadric(p, &gradient), offset, 1e-12) << "kind " << s->identify();
            EXPECT_TRUE(near_vec(gradient, n, 1e-9)) << "kind " << s->identify();
            // The base projection goes back along the gradient.
            VZ_svec projected;
            ASSERT_TRUE(s->projected_vec(p, &projected, nullptr, nullptr, false, false, 0.0, nullptr));
            EXPECT_TRUE(near_vec(projected.p(), point.p(), 1e-9)) << "kind " << s->identify();
            // The nearest point of the distance field is the foot too.
            VZ_vec3 nearest;
            if (std::fabs(offset) > 2e-6) {
                ASSERT_TRUE(s->distance_gradient_tensor(&nearest, nullptr, nullptr, p));
                EXPECT_TRUE(near_vec(nearest, point.p(), 1e-9)) << "kind " << s->identify();
            }
        }
    }
}

TEST_F(AnalyticQueries, GradientsAndTensorsAgreeWithFiniteDifferences)
{
    random_source random(seed + 3);
    SCOPED_TRACE(testing::Message() << "seed " << seed + 3);
    const double h = 1e-6;
    const VZ_vec3 axes[3] = {x, y, z};
    auto surfaces = v6n_test::random_analytic_surfaces(&world, random);
    for (auto& s : surfaces) {
        for (int k = 0; k < 10; ++k) {
            double u, v;
            v6n_test::random_parameters(s.get(), random, &u, &v);
            VZ_svec point(s.get(), u, v);
            bool ok = false;
            const VZ_vec3 p = point.p() + point.normal(&ok) * random.uniform(0.05, 0.2);
            VZ_vec3 nearest, gradient;
            VZ_vec3x3 tensor;
            ASSERT_TRUE(s->distance_gradient_tensor(&nearest, &gradient, &tensor, p)) << "kind " << s->identify();
            const int type = s->identify() == VZ_GEOMETRY_TORUS ? static_cast<VZ_torus*>(s.get())->tor().type() : -1;
            SCOPED_TRACE(testing::Message() << "kind " << s->identify() << " torus type " << type);
            // The gradient of the signed distance.
            for (int a = 0; a < 3; ++a) {
                const double fd = (s->distance_to_quadric(p + axes[a] * h, nullptr) -
                                   s->distance_to_quadric(p - axes[a] * h, nullptr)) /
                                  (2.0 * h);
                EXPECT_NEAR(gradient.dot(axes[a]), fd, 1e-8) << "kind " << s->identify();
            }
            // The tensor is the derivative of the gradient.
            for (int a = 0; a < 3; ++a) {
                VZ_vec3 ahead, behind, scratch;
                s->distance_gradient_tensor(&scratch, &ahead, nullptr, p + axes[a] * h);
                s->distance_gradient_tensor(&scratch, &behind, nullptr, p - axes[a] * h);
                const VZ_vec3 fd = (ahead - behind) / (2.0 * h);
                EXPECT_TRUE(near_vec(VZ_vec3x3_times_vec3(tensor, axes[a]), fd, 1e-6)) << "kind " << s->identify();
            }
        }
    }
}

TEST_F(AnalyticQueries, RayCrossingsLieOnTheLineAndTheSurface)
{
    random_source random(seed + 4);
    SCOPED_TRACE(testing::Message() << "seed " << seed + 4);
    for (int round = 0; round < 4; ++round) {
        auto surfaces = v6n_test::random_analytic_surfaces(&world, random);
        // The four quadrics (the torus's line crossings are its own).
        for (int i = 0; i < 4; ++i) {
            VZ_surface* s = surfaces[i].get();
            for (int k = 0; k < 10; ++k) {
                double u, v;
                v6n_test::random_parameters(s, random, &u, &v);
                VZ_svec point(s, u, v);
                const VZ_ray3 line(point.p() - random.unit() * 0.0, random.unit());
                const VZ_ray3 through(point.p() - line.direction() * random.uniform(-3, 3), line.direction());
                VZ_svec_stack hits;
                ASSERT_TRUE(s->rayfire(through, &hits, false));
                bool found_start = false;
                VZ_svec* hit = nullptr;
                while (hits.pop(&hit)) {
                    EXPECT_NEAR(s->distance_to_quadric(hit->p(), nullptr), 0.0, 1e-9) << "kind " << s->identify();
                    const VZ_vec3 off = hit->p() - through.point();
                    EXPECT_LT((off * through.direction()).length(), 1e-9);
                    found_start = found_start || (hit->p() - point.p()).length() < 1e-8;
                    // Pushed points carry only their position.
                    EXPECT_FALSE(hit->uv_are_set());
                    V6N_core_delete(hit);
                }
                EXPECT_TRUE(found_start) << "kind " << s->identify();
            }
        }
    }
}

TEST_F(AnalyticQueries, RayFiringAtTouchingAndSingleCrossings)
{
    VZ_svec_stack hits;
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, x, z);
    ASSERT_TRUE(sphere.rayfire(VZ_ray3(VZ_vec3(0, 1, 0), x), &hits, false));
    EXPECT_EQ(hits.size(), 0);

    // A line parallel to a generator, inside the cone, crosses it once.
    const double r = std::sqrt(0.5);
    VZ_cone cone(nullptr, &world, VZ_vec3(0, 0, 1), 1.0, z, r, r, x);
    ASSERT_TRUE(cone.rayfire(VZ_ray3(VZ_vec3(0, 0, 1), VZ_vec3(r, 0, r)), &hits, false));
    ASSERT_EQ(hits.size(), 1);
    VZ_svec* hit = nullptr;
    hits.pop(&hit);
    EXPECT_TRUE(near_vec(hit->p(), VZ_vec3(-0.5, 0, 0.5), 1e-12));
    V6N_core_delete(hit);

    // A plane is crossed once; a line in it gives nothing.
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    ASSERT_TRUE(plane.rayfire(VZ_ray3(VZ_vec3(1, 1, 1), z), &hits, false));
    ASSERT_EQ(hits.size(), 1);
    hits.pop(&hit);
    EXPECT_TRUE(near_vec(hit->p(), VZ_vec3(1, 1, 0), 1e-15));
    V6N_core_delete(hit);
    ASSERT_TRUE(plane.rayfire(VZ_ray3(VZ_vec3(1, 1, 0), x), &hits, false));
    EXPECT_EQ(hits.size(), 0);

    VZ_vec3 points[2];
    VZ_ray3 line(VZ_vec3(0, 0, 5), -z);
    EXPECT_EQ(sphere.intersect_ray(points, &line), VZ_INTERSECTION_DIM_SURFACE);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(0, 0, 1), 1e-15));
    EXPECT_TRUE(near_vec(points[1], VZ_vec3(0, 0, -1), 1e-15));
}

TEST_F(AnalyticQueries, StraightLinesOnTheSurface)
{
    VZ_ray3 line(VZ_vec3(9, 9, 9), x);
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, y);
    VZ_svec on_plane(&plane, 1.0, 2.0);
    ASSERT_TRUE(plane.ray_on_surface(&line, &on_plane));
    EXPECT_TRUE(near_vec(line.direction(), y, 0.0));

    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), VZ_vec3(0, 0.6, 0.8), 1.0, x);
    VZ_svec on_cylinder(&cylinder, 2.0, 1.0);
    ASSERT_TRUE(cylinder.ray_on_surface(&line, &on_cylinder));
    for (double t : {-3.0, 5.0})
        EXPECT_NEAR(cylinder.distance_to_quadric(line.point() + line.direction() * t, nullptr), 0.0, 1e-14);

    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.8, x);
    VZ_svec on_cone(&cone, 2.0, 1.0);
    ASSERT_TRUE(cone.ray_on_surface(&line, &on_cone));
    // The generator through the point, on the point's nappe.
    for (double t : {-1.0, 4.0})
        EXPECT_NEAR(cone.distance_to_quadric(line.point() + line.direction() * t, nullptr), 0.0, 1e-14);

    // Spheres and tori hold no line and leave the output alone.
    const VZ_ray3 before = line;
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, x, z);
    VZ_svec on_sphere(&sphere, 1.0, 0.2);
    EXPECT_FALSE(sphere.ray_on_surface(&line, &on_sphere));
    VZ_torus torus(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    VZ_svec on_torus(&torus, 1.0, 0.2);
    EXPECT_FALSE(torus.ray_on_surface(&line, &on_torus));
    EXPECT_TRUE(near_vec(line.point(), before.point(), 0.0));
}

TEST_F(AnalyticQueries, RevolutionSweepAndOffsetGeometry)
{
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(1, 0, 0), y, 2.0, x);
    VZ_cone cone(nullptr, &world, VZ_vec3(0, 0, 1), 1.0, z, 0.6, 0.8, x);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0, 1, 0), 3.0, x, y);
    VZ_torus torus(nullptr, &world, VZ_vec3(0, 0, 2), x, 3.0, 0.5, y, false);

    double size = -1.0;
    EXPECT_EQ(plane.extremal_type(&size), VZ_GEOMETRY_PLANE);
    EXPECT_EQ(size, 0.0);
    EXPECT_EQ(cylinder.extremal_type(&size), VZ_GEOMETRY_LINE);
    EXPECT_EQ(size, 2.0);
    EXPECT_EQ(cone.extremal_type(&size), VZ_GEOMETRY_CONE);
    EXPECT_EQ(size, 0.0);
    EXPECT_EQ(sphere.extremal_type(&size), VZ_GEOMETRY_POINT);
    EXPECT_EQ(size, 3.0);
    EXPECT_EQ(torus.extremal_type(&size), VZ_GEOMETRY_CIRCLE);
    EXPECT_EQ(size, 0.5);

    VZ_ray3 axis;
    EXPECT_FALSE(plane.is_spun(&axis));
    ASSERT_TRUE(cylinder.is_spun(&axis));
    EXPECT_TRUE(near_vec(axis.point(), VZ_vec3(1, 0, 0), 0.0));
    EXPECT_TRUE(near_vec(axis.direction(), y, 0.0));
    ASSERT_TRUE(sphere.is_spun(&axis));
    EXPECT_TRUE(near_vec(axis.direction(), y, 0.0));  // the polar axis
    ASSERT_TRUE(torus.is_spun(&axis));
    EXPECT_TRUE(near_vec(axis.point(), VZ_vec3(0, 0, 2), 0.0));
    ASSERT_TRUE(cone.is_spun(&axis));

    VZ_vec3 direction;
    bool planar = false;
    ASSERT_TRUE(plane.is_swept(&direction, &planar));
    EXPECT_TRUE(planar);
    EXPECT_TRUE(near_vec(direction, z, 0.0));
    ASSERT_TRUE(cylinder.is_swept(&direction, &planar));
    EXPECT_FALSE(planar);
    EXPECT_TRUE(near_vec(direction, y, 0.0));
    EXPECT_FALSE(cone.is_swept(&direction, &planar));
    EXPECT_FALSE(sphere.is_swept(&direction, &planar));
    EXPECT_FALSE(torus.is_swept(&direction, &planar));

    // A plane's distance needs no gradient output.
    EXPECT_EQ(plane.distance_to_quadric(VZ_vec3(5, 5, -2), nullptr), -2.0);
}

}  // namespace
