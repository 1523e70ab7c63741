// The geometry family: kind codes and the kind tests up the class tree, the
// analytic classification, the base answers of the three bases, and the
// placement of stored data into world space.

#include "v6n/geometry/curves/geometry.h"

#include <gtest/gtest.h>

#include "v6n/geometry/curves/gencurve.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"

namespace {

using v6n_test::near_vec;

// A geometry of a chosen kind code, to exercise the kind tests of every
// class of the tree without building the class itself.
class kind_geometry : public VZ_geometry {
public:
    kind_geometry(VZ_world* w, VZ_geometry_type k) : VZ_geometry(w), kind_(k) {}
    VZ_geometry_type identify() const override { return kind_; }
    bool am_i_a(VZ_geometry_type type) const override { return VZ_geometry_kind_is_a(kind_, type); }

    // World-space placement as the analytic kinds do it.
    VZ_vec3 placed(const VZ_vec3& p, const VZ_transform3* t) const { return place_point(p, t); }
    VZ_vec3 turned(const VZ_vec3& d, const VZ_transform3* t) const { return place_direction(d, t); }

private:
    VZ_geometry_type kind_;
};

class GeometryFamilyTest : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(GeometryFamilyTest, KindTestsFollowTheClassTree)
{
    struct row {
        VZ_geometry_type kind;
        std::initializer_list<int> is_a;
    };
    const row rows[] = {
        {VZ_GEOMETRY_POINT, {0, 1}},
        {VZ_GEOMETRY_CIRCLE, {0, 2, 4}},
        {VZ_GEOMETRY_ELLIPSE, {0, 2, 5, 6}},
        {VZ_GEOMETRY_RBSIL, {0, 2, 5, 8, 9}},
        {VZ_GEOMETRY_UVISOPAR, {0, 2, 5, 12, 14}},
        {VZ_GEOMETRY_GENCURVE, {0, 2, 5, 15}},
        {VZ_GEOMETRY_TORUS, {0, 18, 23}},
        {VZ_GEOMETRY_BSPLINE_SURFACE, {0, 18, 25, 26}},
        {VZ_GEOMETRY_ROLLING_BALL_SURFACE, {0, 18, 26, 27, 28}},
    };
    for (const row& r : rows) {
        for (int asked = 0; asked <= 28; ++asked) {
            bool expected = false;
            for (int k : r.is_a)
                expected = expected || k == asked;
            EXPECT_EQ(VZ_geometry_kind_is_a(r.kind, static_cast<VZ_geometry_type>(asked)), expected)
                << "kind " << r.kind << " asked " << asked;
        }
    }
}

TEST_F(GeometryFamilyTest, BaseClassesAnswerTheirOwnCodes)
{
    VZ_geometry bare(&world);
    VZ_point point(&world);
    VZ_curve curve(&world);
    VZ_surface surface(nullptr, &world);
    VZ_track track(&world);
    VZ_gencurve host(&world, 0.0, 1.0);

    EXPECT_EQ(bare.identify(), VZ_GEOMETRY_ANY);
    EXPECT_TRUE(bare.am_i_a(VZ_GEOMETRY_ANY));
    EXPECT_FALSE(bare.am_i_a(VZ_GEOMETRY_CURVE));
    EXPECT_FALSE(bare.DBG_check());  // a geometry of no known kind

    EXPECT_EQ(point.identify(), VZ_GEOMETRY_POINT);
    EXPECT_FALSE(point.am_i_a(VZ_GEOMETRY_CURVE));
    EXPECT_TRUE(point.DBG_check());
    EXPECT_TRUE(curve.am_i_a(VZ_GEOMETRY_CURVE));
    EXPECT_TRUE(curve.DBG_check());
    EXPECT_TRUE(surface.am_i_a(VZ_GEOMETRY_SURFACE));
    EXPECT_EQ(track.identify(), VZ_GEOMETRY_TRACK);
    EXPECT_TRUE(track.am_i_a(VZ_GEOMETRY_CURVE));
    EXPECT_FALSE(track.am_i_a(VZ_GEOMETRY_GENCURVE));
    EXPECT_EQ(host.identify(), VZ_GEOMETRY_GENCURVE);
    EXPECT_TRUE(host.am_i_a(VZ_GEOMETRY_TRACK));
    EXPECT_TRUE(host.DBG_check());

    EXPECT_EQ(bare.transmit_tag(), 0);
    EXPECT_EQ(bare.get_world(), &world);
    EXPECT_EQ(bare.get_res(), &res);
}

TEST_F(GeometryFamilyTest, AnalyticMeansPointsLinesCirclesAndTheFiveSurfaces)
{
    for (int k = 0; k <= 28; ++k) {
        const kind_geometry g(&world, static_cast<VZ_geometry_type>(k));
        const bool expected = k == 1 || k == 3 || k == 4 || (k >= 19 && k <= 23);
        EXPECT_EQ(g.analytic(), expected) << k;
    }
}

TEST_F(GeometryFamilyTest, BaseAnswersRefuse)
{
    VZ_geometry bare(&world);
    VZ_vec3 nearest(9, 9, 9);
    VZ_vec3 gradient(9, 9, 9);
    VZ_vec3x3 tensor;
    tensor.xy = 5.0;
    const VZ_vec3 query(1, 2, 3);
    EXPECT_FALSE(bare.distance_gradient_tensor(&nearest, &gradient, &tensor, query));
    EXPECT_TRUE(near_vec(nearest, query, 0.0));
    EXPECT_TRUE(near_vec(gradient, VZ_vec3(), 0.0));
    EXPECT_EQ(tensor.xy, 0.0);
    EXPECT_FALSE(bare.distance_gradient_tensor(nullptr, nullptr, nullptr, query));
    EXPECT_EQ(bare.coincident(&bare), VZ_ANSWER_UNKNOWN);
    double size = 7.0;
    EXPECT_EQ(bare.extremal_type(&size), VZ_GEOMETRY_ANY);
    EXPECT_EQ(size, 0.0);
    VZ_vec3 a[4];
    VZ_vec3 b[4];
    EXPECT_EQ(bare.vec_extrema(a, b, query), 0);

    VZ_curve curve(&world);
    VZ_cvec p;
    EXPECT_FALSE(curve.evaluate(0.0, 1, nullptr, nullptr, nullptr, false));
    EXPECT_FALSE(curve.bounds(&p, &p));
    EXPECT_EQ(curve.coincident_in_view(query, nullptr, nullptr), VZ_curve::VZ_COI_VIEW_UNDECIDED);
    EXPECT_EQ(curve.surface(), nullptr);
    EXPECT_EQ(curve.my_transform(), nullptr);
    EXPECT_EQ(curve.get_ap(), nullptr);
    EXPECT_EQ(curve.tolerance(&p), res.resabs());
    bool linear = true;
    EXPECT_TRUE(curve.is_linear(&linear, nullptr));
    EXPECT_FALSE(linear);

    VZ_surface surface(nullptr, &world);
    EXPECT_EQ(surface.complexity(), 10);
    EXPECT_EQ(surface.is_singular(), VZ_ANSWER_YES);
    EXPECT_EQ(surface.silhouette_plane(nullptr, nullptr), VZ_surface::VZ_SIL_PLANE_NOT_PLANAR);
    double period = 3.0;
    EXPECT_FALSE(surface.periodic_in_u(&period));
    EXPECT_EQ(period, 3.0);
    VZ_vec3 apices[2];
    EXPECT_EQ(surface.apices(apices), 0);
    VZ_svec mid;
    EXPECT_FALSE(surface.mid_svec(&mid, false));
    EXPECT_FALSE(surface.projected_vec(query, &mid, nullptr, nullptr, false, false, 0.0, nullptr));
}

TEST_F(GeometryFamilyTest, StoredDataIsPlacedOnlyWhenTheWorldAndTheTransformAskForIt)
{
    const kind_geometry g(&world, VZ_GEOMETRY_LINE);
    VZ_transform3 move;
    move.set_rotation(VZ_vec3(), VZ_vec3(0, 0, 1), 1.0, 0.0);
    move.then_translate(VZ_vec3(10, 0, 0));
    const VZ_vec3 p(1, 0, 0);
    const VZ_vec3 d(1, 0, 0);

    // A new world keeps geometry untransformed.
    EXPECT_TRUE(world.untransformed());
    EXPECT_TRUE(near_vec(g.placed(p, &move), p, 0.0));
    world.set_untransformed(false);
    EXPECT_TRUE(near_vec(g.placed(p, &move), VZ_vec3(10, -1, 0), 1e-15));
    EXPECT_TRUE(near_vec(g.turned(d, &move), VZ_vec3(0, -1, 0), 1e-15));
    // No transform, or a logical identity, leaves the data as stored.
    EXPECT_TRUE(near_vec(g.placed(p, nullptr), p, 0.0));
    const VZ_transform3 identity;
    EXPECT_TRUE(near_vec(g.placed(p, &identity), p, 0.0));
}

TEST_F(GeometryFamilyTest, PointTransformMovesItsStoredPosition)
{
    VZ_point point(&world);
    EXPECT_TRUE(near_vec(point.local_pvec(), VZ_vec3(), 0.0));
    point.set_pvec(VZ_vec3(1, 2, 3));
    VZ_transform3 t;
    t.set_translation(VZ_vec3(1, 1, 1));
    point.transform(&t);
    EXPECT_TRUE(near_vec(point.local_pvec(), VZ_vec3(2, 3, 4), 0.0));
    EXPECT_TRUE(near_vec(point.pvec(), VZ_vec3(2, 3, 4), 0.0));
    EXPECT_EQ(point.vertex(), nullptr);
}

}  // namespace
