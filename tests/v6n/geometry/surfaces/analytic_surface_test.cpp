// The analytic surfaces' records: placement in the world and the local
// frame, the host cache, moving the stored data, replicas, the consistency
// check, coincidence with other geometry, identity between surfaces and
// invariance under a rigid motion.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_registry.h"
#include "v6n/debug/geometric_transform.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/support/surface_fixtures.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"

namespace {

using v6n_test::near_vec;
using v6n_test::placed_face;

constexpr double pi = std::numbers::pi;

class AnalyticSurface : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    const VZ_vec3 x{1, 0, 0};
    const VZ_vec3 y{0, 1, 0};
    const VZ_vec3 z{0, 0, 1};
};

// A curve that claims a kind, for the kind tables of coincidence.
class kind_curve : public VZ_curve {
public:
    kind_curve(VZ_world* w, VZ_geometry_type kind) : VZ_curve(w), kind_(kind) {}
    VZ_geometry_type identify() const override { return kind_; }
    bool am_i_a(VZ_geometry_type type) const override { return VZ_geometry_kind_is_a(kind_, type); }
    VZ_answer coincident(VZ_geometry*) override
    {
        ++asked;
        return VZ_ANSWER_YES;
    }
    int asked = 0;

private:
    VZ_geometry_type kind_;
};

TEST_F(AnalyticSurface, RecordsArePlacedByTheFaceTransformUnlessTheWorldIsUntransformed)
{
    VZ_cone cone(nullptr, &world, VZ_vec3(1, 0, 0), 0.5, z, 0.6, 0.8, x);
    placed_face face(&world, &cone);
    face.place(v6n_test::rigid_motion(VZ_vec3(), z, pi / 2, VZ_vec3(0, 0, 3)));

    // A new world is untransformed: the stored record comes out unchanged.
    EXPECT_TRUE(near_vec(cone.con().point(), VZ_vec3(1, 0, 0), 0.0));
    world.set_untransformed(false);
    VZ_vec3 moved(1, 0, 0);
    face.placement().apply(&moved);
    EXPECT_TRUE(near_vec(cone.con().point(), moved, 1e-15));
    EXPECT_TRUE(near_vec(cone.con().axis(), z, 1e-15));
    VZ_vec3 turned = x;
    face.placement().apply_rotation(&turned, false);
    EXPECT_TRUE(near_vec(cone.ref_dir(), turned, 1e-15));
    EXPECT_DOUBLE_EQ(cone.con().radius(), 0.5);
    EXPECT_DOUBLE_EQ(cone.con().sine(), 0.6);
    // The stored record itself never changes.
    EXPECT_TRUE(near_vec(cone.record()->point(), VZ_vec3(1, 0, 0), 0.0));

    // A transform flagged as a logical identity is not applied.
    face.place(VZ_transform3());
    EXPECT_TRUE(face.placement().am_i_logical_identity());
    EXPECT_TRUE(near_vec(cone.con().point(), VZ_vec3(1, 0, 0), 0.0));
    cone.set_face(nullptr);
}

// The local copies are the stored records, whatever the face's placement.
TEST_F(AnalyticSurface, LocalCopiesIgnoreThePlacement)
{
    world.set_untransformed(false);
    VZ_cone cone(nullptr, &world, VZ_vec3(1, 0, 0), 0.5, z, 0.6, 0.8, x);
    VZ_torus torus(nullptr, &world, VZ_vec3(0, 2, 0), z, 3.0, 1.0, x, false);
    placed_face cone_face(&world, &cone);
    placed_face torus_face(&world, &torus);
    const VZ_transform3 motion = v6n_test::rigid_motion(VZ_vec3(), z, pi / 2, VZ_vec3(0, 0, 3));
    cone_face.place(motion);
    torus_face.place(motion);

    // Placed and local differ ...
    EXPECT_FALSE(near_vec(cone.con().point(), cone.local_con().point(), 1e-3));
    EXPECT_FALSE(near_vec(torus.tor().centre(), torus.local_tor().centre(), 1e-3));
    EXPECT_FALSE(near_vec(torus.ref_dir(), torus.local_ref_dir(), 1e-3));
    // ... and the local copies are what was stored.
    EXPECT_TRUE(near_vec(cone.local_con().point(), VZ_vec3(1, 0, 0), 0.0));
    EXPECT_TRUE(near_vec(cone.local_con().axis(), z, 0.0));
    EXPECT_EQ(cone.local_con().radius(), 0.5);
    EXPECT_TRUE(near_vec(torus.local_tor().centre(), VZ_vec3(0, 2, 0), 0.0));
    EXPECT_EQ(torus.local_tor().major_radius(), 3.0);
    EXPECT_EQ(torus.local_tor().minor_radius(), 1.0);
    EXPECT_TRUE(near_vec(torus.local_ref_dir(), x, 0.0));
    cone.set_face(nullptr);
    torus.set_face(nullptr);
}

TEST_F(AnalyticSurface, TheLocalFrameIsRightHandedUnlessTheFaceReflects)
{
    VZ_torus torus(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    VZ_vec3 X, Y, Z;
    torus.frame(&X, &Y, &Z);
    EXPECT_TRUE(near_vec(X * Y, Z, 0.0));
    EXPECT_TRUE(near_vec(Y, y, 0.0));

    placed_face face(&world, &torus);
    face.place(v6n_test::reflection(VZ_vec3(0, 0, 1)));
    ASSERT_TRUE(torus.reflected());
    // The reflection negates Y even while the world is untransformed.
    torus.frame(&X, &Y, &Z);
    EXPECT_TRUE(near_vec(Y, -y, 0.0));
    EXPECT_TRUE(near_vec(Z, z, 0.0));

    // Placed, the negation keeps every parameter pair on the image of its
    // model-space point.
    world.set_untransformed(false);
    torus.frame(&X, &Y, &Z);
    EXPECT_TRUE(near_vec(Z, -z, 1e-15));
    EXPECT_TRUE(near_vec(Y, y, 1e-15));
    VZ_vec3 p;
    VZ_vec3 d[2];
    int got = 0;
    torus.evaluate(pi / 2, 0.5, 0, &got, &p, d);
    VZ_vec3 image(0, 3 + std::cos(0.5), std::sin(0.5));
    face.placement().apply(&image);
    EXPECT_TRUE(near_vec(p, image, 1e-14));
    torus.set_face(nullptr);
}

TEST_F(AnalyticSurface, FramesOfEachKind)
{
    VZ_vec3 X, Y, Z;
    VZ_plane plane(nullptr, &world, VZ_vec3(), y, z);
    plane.frame(&X, &Y, &Z);
    EXPECT_TRUE(near_vec(X, z, 0.0));
    EXPECT_TRUE(near_vec(Z, y, 0.0));
    EXPECT_TRUE(near_vec(Y, x, 0.0));
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, y, x);
    sphere.frame(&X, &Y, &Z);
    EXPECT_TRUE(near_vec(X, y, 0.0));
    EXPECT_TRUE(near_vec(Z, x, 0.0));
    EXPECT_TRUE(near_vec(Y, z, 0.0));
}

// A host that answers the model-data callbacks of every analytic kind.
struct host_data {
    int calls = 0;
    bool fail = false;
};
host_data host;

V6N_F_OUTCOME cone_data(V6N_AP*, V6N_AG*, double* point, double* axis, double* radius, double* s, double* c)
{
    ++host.calls;
    if (host.fail)
        return V6N_F_OUTCOME_ERROR;
    point[0] = 1, point[1] = 2, point[2] = 3;
    axis[0] = 0, axis[1] = 0, axis[2] = 2;  // normalised by the checked call
    *radius = 1.0;
    *s = 0.6;
    *c = 0.8;
    return V6N_F_OUTCOME_OK;
}

V6N_F_OUTCOME torus_data(V6N_AP*, V6N_AG*, double* centre, double* axis, double* major, double* minor, int* apple)
{
    ++host.calls;
    centre[0] = centre[1] = centre[2] = 0.0;
    axis[0] = 0, axis[1] = 1, axis[2] = 0;
    *major = 1.0;
    *minor = 2.0;
    *apple = 1;
    return V6N_F_OUTCOME_OK;
}

V6N_AG* host_object(int i)
{
    return reinterpret_cast<V6N_AG*>(static_cast<std::intptr_t>(0x1000 + i));
}

TEST_F(AnalyticSurface, HostBackedSurfacesFillAndEmptyTheirCache)
{
    host = host_data();
    world.md_registry()->registered_functions.cone_data = cone_data;
    world.md_registry()->registered_functions.torus_data = torus_data;

    VZ_cone cone(nullptr, &world, nullptr, z);
    placed_face cone_face(&world, &cone, host_object(1));
    ASSERT_EQ(cone.record(), nullptr);
    cone.fill_cache();
    ASSERT_NE(cone.record(), nullptr);
    EXPECT_EQ(host.calls, 1);
    EXPECT_TRUE(near_vec(cone.con().point(), VZ_vec3(1, 2, 3), 0.0));
    EXPECT_TRUE(near_vec(cone.con().axis(), z, 0.0));
    EXPECT_DOUBLE_EQ(cone.con().sine(), 0.6);
    // The cone keeps the reference direction it was built with.
    EXPECT_TRUE(near_vec(cone.ref_dir(), z, 0.0));
    // A failing host leaves the cache as it was.
    host.fail = true;
    cone.fill_cache();
    EXPECT_TRUE(near_vec(cone.con().point(), VZ_vec3(1, 2, 3), 0.0));
    cone.empty_cache();
    EXPECT_EQ(cone.record(), nullptr);

    // The torus classifies the host's record and takes a perpendicular of
    // its axis as reference direction.
    VZ_torus torus(nullptr, &world, nullptr, x);
    placed_face torus_face(&world, &torus, host_object(2));
    torus.fill_cache();
    ASSERT_NE(torus.record(), nullptr);
    EXPECT_EQ(torus.tor().type(), VZ_tor3::VZ_TORUS_APPLE);
    EXPECT_TRUE(near_vec(torus.ref_dir(), !VZ_vec3(0, 1, 0), 0.0));
    EXPECT_NEAR(torus.ref_dir().dot(VZ_vec3(0, 1, 0)), 0.0, 1e-15);
    cone.set_face(nullptr);
    torus.set_face(nullptr);

    // Without a host object the cache calls change nothing.
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 2.0, x, z);
    const VZ_sph3* record = sphere.record();
    sphere.fill_cache();
    sphere.empty_cache();
    EXPECT_EQ(sphere.record(), record);
    EXPECT_DOUBLE_EQ(sphere.sph().radius(), 2.0);
}

TEST_F(AnalyticSurface, TransformMovesTheStoredData)
{
    VZ_transform3 t = v6n_test::rigid_motion(VZ_vec3(), z, pi / 2, VZ_vec3(1, 0, 0));
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(1, 0, 0), x, 2.0, y);
    cylinder.transform(&t);
    EXPECT_TRUE(near_vec(cylinder.record()->axis().point(), VZ_vec3(1, 1, 0), 1e-15));
    EXPECT_TRUE(near_vec(cylinder.record()->axis().direction(), y, 1e-15));
    EXPECT_TRUE(near_vec(cylinder.ref_dir(), -x, 1e-15));
    EXPECT_DOUBLE_EQ(cylinder.record()->radius(), 2.0);

    // A sphere without a record still turns both reference directions.
    VZ_sphere sphere(nullptr, &world, nullptr, x, z);
    sphere.transform(&t);
    EXPECT_TRUE(near_vec(sphere.ref_dir1(), y, 1e-15));
    EXPECT_TRUE(near_vec(sphere.ref_dir2(), z, 1e-15));
}

TEST_F(AnalyticSurface, ReplicasShareTheRecord)
{
    VZ_sphere sphere(nullptr, &world, VZ_vec3(1, 2, 3), 2.0, x, z);
    VZ_sphere* replica = sphere.replicate_sphere();
    ASSERT_NE(replica, nullptr);
    EXPECT_EQ(replica->record(), sphere.record());
    EXPECT_TRUE(near_vec(replica->ref_dir2(), z, 0.0));
    sphere.set_data(VZ_vec3(0, 0, 1), 5.0, y, x);
    EXPECT_DOUBLE_EQ(replica->sph().radius(), 5.0);
    // Only the reference directions are the replica's own.
    EXPECT_TRUE(near_vec(replica->ref_dir1(), x, 0.0));
    // The replica is detached before it goes, so the record is freed once.
    replica->detach_geom3();
    V6N_core_delete(replica);
    EXPECT_DOUBLE_EQ(sphere.sph().radius(), 5.0);

    VZ_torus torus(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    VZ_torus* torus_replica = torus.replicate_torus();
    // The torus type is stored as given, not classified again.
    torus.set_data(VZ_vec3(), z, 3.0, 1.0, x, VZ_tor3::VZ_TORUS_LEMON);
    EXPECT_EQ(torus_replica->tor().type(), VZ_tor3::VZ_TORUS_LEMON);
    torus_replica->detach_geom3();
    V6N_core_delete(torus_replica);
}

TEST_F(AnalyticSurface, ConsistencyChecks)
{
    EXPECT_TRUE(VZ_plane(nullptr, &world, VZ_vec3(), z, x).DBG_check());
    EXPECT_FALSE(VZ_plane(nullptr, &world, VZ_vec3(), z, VZ_vec3(1, 0, 0.1)).DBG_check());
    EXPECT_TRUE(VZ_cylinder(nullptr, &world, VZ_vec3(), z, 1.0, x).DBG_check());
    EXPECT_FALSE(VZ_cylinder(nullptr, &world, VZ_vec3(), z * 1.1, 1.0, x).DBG_check());
    EXPECT_TRUE(VZ_cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.8, x).DBG_check());
    // Well defined, yet refused: a cone whose radius at its point is zero.
    EXPECT_FALSE(VZ_cone(nullptr, &world, VZ_vec3(), 0.0, z, 0.6, 0.8, x).DBG_check());
    EXPECT_FALSE(VZ_cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.81, x).DBG_check());
    EXPECT_TRUE(VZ_sphere(nullptr, &world, VZ_vec3(), 1.0, x, z).DBG_check());
    EXPECT_FALSE(VZ_sphere(nullptr, &world, VZ_vec3(), 1.0, x, VZ_vec3(0.1, 0, 1) / std::sqrt(1.01)).DBG_check());
    for (const auto& c : v6n_test::torus_cases()) {
        EXPECT_TRUE(VZ_torus(nullptr, &world, VZ_vec3(), z, c.major, c.minor, x, c.apple).DBG_check()) << c.name;
    }
}

TEST_F(AnalyticSurface, CoincidenceTableAcrossKinds)
{
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    VZ_plane plane2(nullptr, &world, VZ_vec3(0, 0, 0.5e-6), z, x);
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 1.0, x);
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.8, x);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, x, z);
    VZ_torus torus(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);

    EXPECT_EQ(plane.coincident(&plane), VZ_ANSWER_YES);
    EXPECT_EQ(plane.coincident(&plane2), VZ_ANSWER_YES);
    EXPECT_EQ(plane.coincident(&cylinder), VZ_ANSWER_NO);
    EXPECT_EQ(cylinder.coincident(&cylinder), VZ_ANSWER_YES);
    // The table is not symmetric.
    EXPECT_EQ(cone.coincident(&cylinder), VZ_ANSWER_NO);
    EXPECT_EQ(cylinder.coincident(&cone), VZ_ANSWER_UNKNOWN);
    EXPECT_EQ(sphere.coincident(&cone), VZ_ANSWER_UNKNOWN);
    EXPECT_EQ(cone.coincident(&sphere), VZ_ANSWER_NO);
    EXPECT_EQ(sphere.coincident(&torus), VZ_ANSWER_UNKNOWN);
    EXPECT_EQ(torus.coincident(&sphere), VZ_ANSWER_UNKNOWN);
    EXPECT_EQ(torus.coincident(&cone), VZ_ANSWER_NO);

    // Points are decided by the calculator.
    VZ_point on(&world);
    on.set_pvec(VZ_vec3(0, 1, 0.3));
    VZ_point off(&world);
    off.set_pvec(VZ_vec3(0, 1.1, 0.3));
    EXPECT_EQ(cylinder.coincident(&on), VZ_ANSWER_YES);
    EXPECT_EQ(cylinder.coincident(&off), VZ_ANSWER_NO);
    VZ_point on_torus(&world);
    on_torus.set_pvec(VZ_vec3(0, 4, 0));
    EXPECT_EQ(torus.coincident(&on_torus), VZ_ANSWER_YES);

    // A sphere or torus and a line: no without any computation.
    kind_curve line(&world, VZ_GEOMETRY_LINE);
    EXPECT_EQ(sphere.coincident(&line), VZ_ANSWER_NO);
    EXPECT_EQ(torus.coincident(&line), VZ_ANSWER_NO);
    EXPECT_EQ(line.asked, 0);
    // A track answers for itself.
    kind_curve track(&world, VZ_GEOMETRY_TRACK);
    EXPECT_EQ(sphere.coincident(&track), VZ_ANSWER_YES);
    EXPECT_EQ(track.asked, 1);
    // Free-form surfaces are undecided.
    VZ_freeform_surface freeform(nullptr, &world);
    EXPECT_EQ(plane.coincident(&freeform), VZ_ANSWER_UNKNOWN);
    EXPECT_EQ(torus.coincident(&freeform), VZ_ANSWER_UNKNOWN);
}

TEST_F(AnalyticSurface, IdentityOfSurfaces)
{
    const double a = 0.5;
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, std::sin(a), std::cos(a), x);
    // The same cone described from another point of its axis.
    const double h = 2.0;
    VZ_cone same(nullptr, &world, z * h, 1.0 + h * std::tan(a), z, std::sin(a), std::cos(a), y);
    EXPECT_TRUE(cone.identical_surface(&same));
    // Same apex and axis, half angle differing by more than resnor.
    const double b = a + 1e-6;
    const VZ_vec3 apex = cone.con().apex();
    VZ_cone wider(nullptr, &world, apex + z, std::tan(b), z, std::sin(b), std::cos(b), x);
    EXPECT_TRUE(near_vec(wider.con().apex(), apex, 1e-12));
    EXPECT_FALSE(cone.identical_surface(&wider));
    // Same apex, opposite axis.
    VZ_cone reversed(nullptr, &world, apex - z, std::tan(a), -z, std::sin(a), std::cos(a), x);
    EXPECT_FALSE(cone.identical_surface(&reversed));

    VZ_cylinder c1(nullptr, &world, VZ_vec3(), z, 1.0, x);
    VZ_cylinder c2(nullptr, &world, VZ_vec3(0, 0, 5), -z, 1.0 + 0.5e-6, y);
    VZ_cylinder c3(nullptr, &world, VZ_vec3(), z, 1.0 + 2e-6, y);
    EXPECT_TRUE(c1.identical_surface(&c2));
    EXPECT_FALSE(c1.identical_surface(&c3));
    EXPECT_FALSE(c1.identical_surface(&cone));

    VZ_torus apple(nullptr, &world, VZ_vec3(), z, 1.0, 2.0, x, true);
    VZ_torus lemon(nullptr, &world, VZ_vec3(), z, 1.0, 2.0, x, false);
    VZ_torus apple2(nullptr, &world, VZ_vec3(), -z, 1.0, 2.0, y, true);
    EXPECT_FALSE(apple.identical_surface(&lemon));
    EXPECT_TRUE(apple.identical_surface(&apple2));

    VZ_sphere s1(nullptr, &world, VZ_vec3(), 1.0, x, z);
    VZ_sphere s2(nullptr, &world, VZ_vec3(0.5e-6, 0, 0), 1.0, y, x);
    EXPECT_TRUE(s1.identical_surface(&s2));
    VZ_plane p1(nullptr, &world, VZ_vec3(), z, x);
    VZ_plane p2(nullptr, &world, VZ_vec3(3, 4, 0), -z, y);
    EXPECT_TRUE(p1.identical_surface(&p2));
}

TEST_F(AnalyticSurface, InvarianceUnderRigidMotions)
{
    V6N_geometric_transform none;
    V6N_geometric_transform slide;
    slide.kind = V6N_geometric_transform::TRANSLATION;
    slide.translation = VZ_vec3(0, 0, 2);
    V6N_geometric_transform spin;
    spin.kind = V6N_geometric_transform::ROTATION;
    spin.axis_point = VZ_vec3(0, 0, 7);
    spin.axis = z;
    V6N_geometric_transform off_axis = spin;
    off_axis.axis_point = VZ_vec3(1, 0, 0);
    V6N_geometric_transform screw = spin;
    screw.kind = V6N_geometric_transform::SCREW;

    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 1.0, x);
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.8, x);
    VZ_torus torus(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    VZ_plane plane(nullptr, &world, VZ_vec3(), x, y);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(1, 0, 3), 1.0, x, z);
    for (VZ_surface* s : std::initializer_list<VZ_surface*>{&cylinder, &cone, &torus, &plane, &sphere}) {
        EXPECT_TRUE(s->invariant_under_transform(&none));
    }
    EXPECT_TRUE(cylinder.invariant_under_transform(&slide));
    EXPECT_TRUE(cylinder.invariant_under_transform(&spin));
    EXPECT_TRUE(cylinder.invariant_under_transform(&screw));
    EXPECT_FALSE(cylinder.invariant_under_transform(&off_axis));
    EXPECT_FALSE(cone.invariant_under_transform(&slide));
    EXPECT_TRUE(cone.invariant_under_transform(&spin));
    EXPECT_FALSE(cone.invariant_under_transform(&screw));
    EXPECT_TRUE(torus.invariant_under_transform(&spin));
    EXPECT_FALSE(torus.invariant_under_transform(&off_axis));
    // A plane slides within itself and turns about its normal.
    EXPECT_TRUE(plane.invariant_under_transform(&slide));
    EXPECT_FALSE(plane.invariant_under_transform(&spin));
    // A sphere turns about a line through its centre.
    EXPECT_TRUE(sphere.invariant_under_transform(&off_axis));
    EXPECT_FALSE(sphere.invariant_under_transform(&spin));
    EXPECT_FALSE(sphere.invariant_under_transform(&slide));
}

TEST_F(AnalyticSurface, ConstantAnswersOfTheKinds)
{
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 2.0, x);
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.8, x);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.5, x, z);
    VZ_torus torus(nullptr, &world, VZ_vec3(), z, 3.0, 0.5, x, false);
    struct row {
        VZ_surface* s;
        int kind;
        int rank;
        bool quadric;
        bool ruled;
        bool pipe;
        double pipe_radius;
    };
    const row rows[] = {{&plane, 19, 1, true, true, false, 0.0},   {&cylinder, 20, 2, true, true, true, 2.0},
                        {&sphere, 21, 3, true, false, false, 0.0}, {&cone, 22, 4, true, true, false, 0.0},
                        {&torus, 23, 5, false, false, true, 0.5}};
    for (const row& r : rows) {
        EXPECT_EQ(r.s->identify(), r.kind);
        EXPECT_TRUE(r.s->am_i_a(VZ_GEOMETRY_SURFACE));
        EXPECT_EQ(r.s->complexity(), r.rank);
        EXPECT_TRUE(r.s->is_analytic());
        EXPECT_TRUE(r.s->is_G2());
        EXPECT_EQ(r.s->is_quadric(), r.quadric);
        EXPECT_EQ(r.s->is_ruled(), r.ruled);
        double radius = -1.0;
        EXPECT_EQ(r.s->is_pipe(&radius), r.pipe);
        if (r.pipe) {
            EXPECT_EQ(radius, r.pipe_radius);
        }
        EXPECT_EQ(r.s->uparam_scale(), 1.0);
    }
    EXPECT_TRUE(cylinder.is_pipelike());
    EXPECT_FALSE(torus.is_pipelike());
    double period = -1.0;
    EXPECT_FALSE(plane.periodic_in_u(&period));
    EXPECT_EQ(period, -1.0);
    EXPECT_TRUE(torus.periodic_in_v(&period));
    EXPECT_DOUBLE_EQ(period, 2 * pi);
}

}  // namespace
