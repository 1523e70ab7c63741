// Surface points in a view: the raw and normalised silhouette functions
// with their derivatives against finite differences, relaxation onto the
// silhouette (in parallel and perspective views, over every analytic kind
// that has a curved silhouette), onto the silhouette within a plane and onto
// singular silhouette points, and the silhouette's tangent.

#include "v6n/geometry/points/vsvec_relaxer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/view.h"

namespace {

using v6n_test::near_vec;
using v6n_test::random_source;

constexpr double pi = std::numbers::pi;
constexpr std::uint32_t seed = 2718281;

class ViewRelaxer : public ::testing::Test {
protected:
    VZ_view view_of(const VZ_vec3& v, bool perspective)
    {
        VZ_view view(&res);
        view.set_viewpoint(v, perspective);
        return view;
    }
    // The cosine between normal and line of sight at a point.
    static double grazing(VZ_view& view, VZ_svec& point)
    {
        bool ok = false;
        const VZ_vec3 n = point.normal(&ok);
        const VZ_vec3 sight = view.perspective() ? VZ_unit_vector(view.eye() - point.p()) : view.view_vector();
        return n.dot(sight);
    }

    VZ_resolution res;
    VZ_world world{nullptr, &res};
    const VZ_vec3 x{1, 0, 0};
    const VZ_vec3 y{0, 1, 0};
    const VZ_vec3 z{0, 0, 1};
};

TEST_F(ViewRelaxer, SilhouetteFunctionDerivativesAgreeWithFiniteDifferences)
{
    const VZ_vec3 axis = VZ_unit_vector(VZ_vec3(0.1, 0.3, 1));
    VZ_torus torus(nullptr, &world, VZ_vec3(0.2, 0.1, 0), axis, 3.0, 1.0, !axis, false);
    const double h = 1e-5;
    for (bool perspective : {false, true}) {
        VZ_view view = view_of(perspective ? VZ_vec3(4, 5, 9) : VZ_unit_vector(VZ_vec3(1, -2, 1.5)), perspective);
        const double u = 0.7, v = 2.1;
        auto function = [&](double uu, double vv, bool raw) {
            VZ_svec p(&torus, uu, vv);
            VZ_svec_normal record(&view, &p);
            if (raw) {
                record.prepare_raw(0);
                return record.raw[0];
            }
            record.prepare(0);
            return record.unit[0];
        };
        VZ_svec point(&torus, u, v);
        VZ_svec_normal record(&view, &point);
        ASSERT_TRUE(record.prepare_raw(2));
        ASSERT_TRUE(record.prepare(2));
        EXPECT_EQ(record.raw_order, 2);
        EXPECT_EQ(record.unit_order, 2);
        // g and its gradient and Hessian are exact in both kinds of view.
        const double gu = (function(u + h, v, true) - function(u - h, v, true)) / (2 * h);
        const double gv = (function(u, v + h, true) - function(u, v - h, true)) / (2 * h);
        EXPECT_NEAR(record.raw[1], gu, 1e-7);
        EXPECT_NEAR(record.raw[2], gv, 1e-7);
        auto raw_gradient = [&](double uu, double vv) {
            VZ_svec p(&torus, uu, vv);
            VZ_svec_normal r(&view, &p);
            r.prepare_raw(1);
            return std::pair<double, double>(r.raw[1], r.raw[2]);
        };
        const auto gu_ahead = raw_gradient(u + h, v), gu_behind = raw_gradient(u - h, v);
        const auto gv_ahead = raw_gradient(u, v + h), gv_behind = raw_gradient(u, v - h);
        EXPECT_NEAR(record.raw[3], (gu_ahead.first - gu_behind.first) / (2 * h), 1e-6);
        EXPECT_NEAR(record.raw[4], (gv_ahead.first - gv_behind.first) / (2 * h), 1e-6);
        EXPECT_EQ(record.raw[4], record.raw[5]);
        EXPECT_NEAR(record.raw[6], (gv_ahead.second - gv_behind.second) / (2 * h), 1e-6);
        // h is n . W; its derivatives are exact in a parallel view.
        EXPECT_NEAR(record.unit[0], grazing(view, point), 1e-14);
        if (!perspective) {
            EXPECT_NEAR(record.unit[1], (function(u + h, v, false) - function(u - h, v, false)) / (2 * h), 1e-7);
            EXPECT_NEAR(record.unit[2], (function(u, v + h, false) - function(u, v - h, false)) / (2 * h), 1e-7);
        }
        // Asking again for order 1 keeps what order 2 computed.
        const double kept[3] = {record.unit[0], record.unit[1], record.unit[2]};
        VZ_svec again(&torus, u, v);
        VZ_svec_normal first(&view, &again);
        first.prepare(1);
        first.prepare(2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(first.unit[i], kept[i]);
        }
    }
}

TEST_F(ViewRelaxer, RelaxesOntoTheSilhouetteOfCurvedKinds)
{
    random_source random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(1, 0, 0), 2.0, x, z);
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 1.0, x);
    VZ_torus torus(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.5, std::sqrt(0.75), x);
    VZ_surface* surfaces[] = {&sphere, &cylinder, &torus, &cone};
    for (bool perspective : {false, true}) {
        VZ_view view = view_of(perspective ? VZ_vec3(20, 3, 6) : VZ_unit_vector(VZ_vec3(1, 0.2, 0.4)), perspective);
        for (VZ_surface* s : surfaces) {
            for (int k = 0; k < 6; ++k) {
                // Start near the silhouette: where the normal is nearly across
                // the view, found from a coarse scan.
                double best_u = 0.0, best_v = 0.0, best = 2.0;
                const double v0 = s->identify() == VZ_GEOMETRY_SPHERE ? -1.2 : (s == &torus ? 0.0 : 0.5);
                const double v1 = s->identify() == VZ_GEOMETRY_SPHERE ? 1.2 : (s == &torus ? 2 * pi : 2.0);
                const double v_pick = random.uniform(v0, v1);
                for (double u = 0.0; u < 2 * pi; u += 0.05) {
                    VZ_svec p(s, u, v_pick);
                    const double g = std::fabs(grazing(view, p));
                    if (g < best) {
                        best = g;
                        best_u = u;
                        best_v = v_pick;
                    }
                }
                VZ_svec point(s, best_u + 0.03, best_v);
                VZ_svec_normal record(&view, &point);
                ASSERT_TRUE(record.relax_to_silhouette()) << "kind " << s->identify() << " view " << perspective;
                EXPECT_LT(std::fabs(grazing(view, point)), res.resabs()) << "kind " << s->identify();
                EXPECT_EQ(record.point, &point);
            }
        }
    }
}

TEST_F(ViewRelaxer, APointOnTheSilhouetteStays)
{
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, x, z);
    VZ_view view = view_of(z, false);
    VZ_svec point(&sphere, 0.4, 0.0);  // on the equator, seen from above
    VZ_svec_normal record(&view, &point);
    ASSERT_TRUE(record.relax_to_silhouette());
    EXPECT_NEAR(point.u(), 0.4, res.resabs_confactor());
    EXPECT_NEAR(point.v(), 0.0, res.resabs_confactor());
}

TEST_F(ViewRelaxer, SilhouettePointsWithinAPlane)
{
    VZ_torus torus(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    for (bool perspective : {false, true}) {
        VZ_view view = view_of(perspective ? VZ_vec3(15, 2, 8) : VZ_unit_vector(VZ_vec3(1, 0.1, 0.5)), perspective);
        // A plane across the torus, through its axis.
        const VZ_pla3 plane(VZ_vec3(), VZ_unit_vector(VZ_vec3(0.2, 1, 0)));
        VZ_svec point(&torus, 0.25, 1.4);
        VZ_svec_normal record(&view, &point);
        ASSERT_TRUE(record.relax_to_silhouette_in_plane(plane)) << "view " << perspective;
        EXPECT_LT(std::fabs((point.p() - plane.point()).dot(plane.normal())), res.resabs());
        EXPECT_LT(std::fabs(grazing(view, point)), res.resabs());
    }
}

TEST_F(ViewRelaxer, SingularSilhouettePoints)
{
    // A cylinder seen along its axis is all silhouette: g vanishes with its
    // gradient everywhere, and any point is singular.
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 1.0, x);
    VZ_view view = view_of(z, false);
    VZ_svec point(&cylinder, 0.3, 2.0);
    VZ_svec_normal record(&view, &point);
    EXPECT_TRUE(record.relax_to_singular_point());
    // Where g's gradient vanishes the tangent falls back to (1, 0, 0).
    bool ok = false;
    EXPECT_TRUE(near_vec(record.silhouette_tangent(&ok), x, 0.0));
    EXPECT_TRUE(ok);

    // A sphere's silhouette has no singular point: its raw function's
    // gradient vanishes only at the poles, which are off the silhouette.
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, x, z);
    VZ_view side = view_of(x, false);
    VZ_svec on_sphere(&sphere, pi / 2, 0.3);
    VZ_svec_normal sphere_record(&side, &on_sphere);
    EXPECT_FALSE(sphere_record.relax_to_singular_point());
}

TEST_F(ViewRelaxer, SilhouetteTangent)
{
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, x, z);
    VZ_view view = view_of(VZ_unit_vector(VZ_vec3(0, 1, 1)), false);
    VZ_svec point(&sphere, 0.2, 0.2);
    VZ_svec_normal record(&view, &point);
    ASSERT_TRUE(record.relax_to_silhouette());
    bool ok = false;
    const VZ_vec3 t = record.silhouette_tangent(&ok);
    ASSERT_TRUE(ok);
    // The silhouette of a sphere is the great circle across the view.
    EXPECT_NEAR(t.length(), 1.0, 1e-15);
    EXPECT_NEAR(t.dot(view.view_vector()), 0.0, 1e-9);
    EXPECT_NEAR(t.dot(point.p()), 0.0, 1e-9);
}

}  // namespace
