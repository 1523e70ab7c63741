#include "kln3/place/geo_3d.h"

#include <gtest/gtest.h>

#include "kln3/base/pla_3d.h"
#include "kln3/base/vec_3d.h"

#include "kln3/base/geometry_fakes.h"

namespace {

// A primitive that supplies only what every primitive must.
class bare_primitive : public KLN3_geo_3d {
public:
    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_PARAMETRIC_SURFACE; }
    using KLN3_geo_3d::near_point;
    bool near_point(KLN3_g3_globals&, KLN3_vec_3d* mine, KLN3_vec_3d* theirs, KLN3_geo_3d*,
                    bool) override
    {
        *mine = KLN3_vec_3d(1.0, 2.0, 3.0);
        *theirs = KLN3_vec_3d(4.0, 5.0, 6.0);
        return true;
    }
};

TEST(Geo3d, BaseAnswers)
{
    geometry_system sys;
    bare_primitive p;
    const bare_primitive& cp = p;
    EXPECT_EQ(p.parametric_step_factor(0.5, 0.1, KLN3_DS_UPPER, nullptr), 2.0);
    EXPECT_EQ(p.centre_geo(), &p);
    EXPECT_EQ(cp.rigid_geo(), &p);
    EXPECT_EQ(p.alias_geo(), &p);
    EXPECT_EQ(p.vec(), nullptr);
    EXPECT_EQ(cp.pla(), nullptr);
    EXPECT_EQ(p.tor(), nullptr);
    EXPECT_EQ(p.pts(), nullptr);
    EXPECT_EQ(p.geometry(), nullptr);
    EXPECT_EQ(p.dir(), nullptr);
    EXPECT_FALSE(p.coincident(sys.globals, KLN3_pla_3d(), KLN3_current_accuracy()));
    double d = 0.0;
    EXPECT_FALSE(p.measured_distance(sys.globals, &p, &d));
    double lo = 7.0, hi = 8.0;
    EXPECT_EQ(p.parametric_limits(&lo, &hi), KLN3_PARAMETRIC_PERIODIC);
    EXPECT_EQ(lo, 7.0);  // the limits are left alone
    EXPECT_EQ(p.parametric_accuracy(), 2.220446049250313e-15);
    EXPECT_EQ(p.sweep_orthogonal_direction(sys.globals).z(), 1.0);
    KLN3_dir_3d out;
    EXPECT_FALSE(p.curve_tangent_dir(sys.globals, &out, nullptr));
    EXPECT_FALSE(p.surface_normal_uv(sys.globals, 0.0, 0.0, &out));
}

TEST(Geo3d, NearPointsOnHelpPointsGoThroughThePointForm)
{
    geometry_system sys;
    bare_primitive p;
    KLN3_vec_3d other(0.0, 0.0, 0.0);
    fake_help_point mine(sys.globals), theirs(sys.globals);
    EXPECT_TRUE(p.near_point(sys.globals, &mine, &theirs, &other, false));
    EXPECT_EQ(mine.position.x(), 1.0);
    EXPECT_EQ(theirs.position.z(), 6.0);

    // Tori and cones answer on help points themselves, with roles exchanged:
    // their own answer (through the point form here) goes to the help points
    // in their order.
    recording_primitive torus(KLN3_GT_TORUS);
    fake_help_point a(sys.globals), b(sys.globals);
    EXPECT_FALSE(p.near_point(sys.globals, &a, &b, &torus, true));
    EXPECT_EQ(torus.near_other, &p);
    EXPECT_EQ(b.position.x(), 7.0);  // the torus wrote its own point first
}

TEST(Geo3d, SurfaceNormalReadsTheHelpPointParameters)
{
    geometry_system sys;
    recording_primitive surface(KLN3_GT_PARAMETRIC_SURFACE);
    fake_help_point h(sys.globals);
    h.set_uv_values(0.25, 0.75);
    KLN3_dir_3d n;
    EXPECT_TRUE(surface.surface_normal(sys.globals, &h, &n));
    EXPECT_EQ(surface.normal_u, 0.25);
    EXPECT_EQ(surface.normal_v, 0.75);
    EXPECT_EQ(n.y(), 1.0);
}

} // namespace
