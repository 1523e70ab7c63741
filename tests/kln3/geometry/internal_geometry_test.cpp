#include "kln3/geometry/internal_geometry.h"
#include "kln3/base/geometry_fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kln3/geometry/discontinuity_data.h"

#include "kln3/base/system_fixture.h"

namespace {

constexpr double pi = 3.141592653589793;

struct InternalGeometry : ::testing::Test {
    test_system sys;
    KLN3_g3_globals& g = sys.globals;
};

// A host curve that counts its evaluations and reports two discontinuities.
struct host_curve {
    int evaluations = 0;
    int discon_requests = 0;

    static host_curve& of(void* app) { return *static_cast<host_curve*>(app); }
    static KLN3_parametric_type limits(void*, double* low, double* high)
    {
        *low = 0.0;
        *high = 1.0;
        return KLN3_PARAMETRIC_BOUNDED;
    }
    static void evaluate(void* app, double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d*, KLN3_discontinuity_side)
    {
        ++of(app).evaluations;
        if (p)
            *p = KLN3_vec_3d(t, 2.0 * t, 0.0);
        if (d1)
            *d1 = KLN3_vec_3d(1.0, 2.0, 0.0);
    }
    static int n_discons(void* app)
    {
        ++of(app).discon_requests;
        return 2;
    }
    static void discon_values(void*, double* values, int n)
    {
        for (int i = 0; i < n; ++i)
            values[i] = 0.25 * (i + 1);
    }
    static bool swept_in_u(void*) { return true; }

    KLN3_parametric_curve_function_ptrs curve_table()
    {
        KLN3_parametric_curve_function_ptrs t;
        t.application = this;
        t.limits = &limits;
        t.evaluator = &evaluate;
        t.n_discons = &n_discons;
        t.discon_values = &discon_values;
        return t;
    }
    KLN3_sweep_function_ptrs sweep_table(bool with_swept_in_u)
    {
        KLN3_sweep_function_ptrs t;
        t.application = this;
        t.limits = &limits;
        t.evaluator = &evaluate;
        t.n_discons = &n_discons;
        t.discon_values = &discon_values;
        if (with_swept_in_u)
            t.swept_in_u = &swept_in_u;
        return t;
    }
};

// Exposes the defining geometries of the base record.
class defined_point : public KLN3_internal_point {
public:
    using KLN3_internal_point::KLN3_internal_point;
    using KLN3_internal_point::operator=;
    void define(KLN3_geometry* g, KLN3_alias_type a, int mode)
    {
        m_defining[1] = g;
        m_alias[2] = a;
        m_location_mode = mode;
    }
    KLN3_geometry* second() const { return m_defining[1]; }
    KLN3_alias_type third_alias() const { return m_alias[2]; }
    int mode() const { return m_location_mode; }
};

TEST_F(InternalGeometry, EachKindIdentifiesItsGeometryType)
{
    EXPECT_EQ(KLN3_internal_geometry(g).identify(), KLN3_GT_POINT);
    EXPECT_EQ(KLN3_internal_point(g).identify(), KLN3_GT_POINT);
    EXPECT_EQ(KLN3_internal_line(g).identify(), KLN3_GT_LINE);
    EXPECT_EQ(KLN3_internal_plane(g).identify(), KLN3_GT_PLANE);
    EXPECT_EQ(KLN3_internal_circle(g).identify(), KLN3_GT_CIRCLE);
    EXPECT_EQ(KLN3_internal_cylinder(g).identify(), KLN3_GT_CYLINDER);
    EXPECT_EQ(KLN3_internal_spin(g).identify(), KLN3_GT_SPIN_SURFACE);
    EXPECT_EQ(KLN3_internal_set(g).identify(), KLN3_GT_SET);
    EXPECT_EQ(KLN3_internal_parametric_curve(g).identify(), KLN3_GT_PARAMETRIC_CURVE);
    EXPECT_EQ(KLN3_internal_sweep(g).identify(), KLN3_GT_SWEEP_SURFACE);
    EXPECT_EQ(KLN3_internal_parametric_surface(g).identify(), KLN3_GT_PARAMETRIC_SURFACE);
}

TEST_F(InternalGeometry, ANewGeometryIsUndefinedAndUnflagged)
{
    KLN3_internal_line line(g);
    EXPECT_TRUE(std::isnan(line.line_point().x()));
    EXPECT_TRUE(std::isnan(line.line_direction().z()));
    EXPECT_EQ(line.line_direction().par_class(), -1);
    EXPECT_EQ(line.line_direction().dir_class(), -1);
    EXPECT_FALSE(line.persistent());
    EXPECT_FALSE(line.never_passive());
    EXPECT_EQ(line.watermark(), 0);
    double q = 7.0;
    EXPECT_EQ(line.set_location(&q, nullptr), KLN3_IG_NO_CONSTRUCTION);
    EXPECT_EQ(q, 7.0);
    EXPECT_EQ(line.discons(nullptr), nullptr);
    EXPECT_TRUE(std::isnan(KLN3_internal_cylinder(g).cylinder_radius()));
}

TEST_F(InternalGeometry, PersistentAndNeverPassiveAreIndependentBits)
{
    KLN3_internal_point p(g);
    p.set_never_passive();
    EXPECT_TRUE(p.never_passive());
    EXPECT_FALSE(p.persistent());
    p.set_persistent();
    p.reset_never_passive();
    EXPECT_TRUE(p.persistent());
    EXPECT_FALSE(p.never_passive());
    const KLN3_internal_point copy(p);
    EXPECT_TRUE(copy.persistent());
    p.reset_persistent();
    EXPECT_FALSE(p.persistent());
}

TEST_F(InternalGeometry, RadiiAreMagnitudesWhenBuiltAndAsGivenWhenSet)
{
    const KLN3_vec_3d o(0.0, 0.0, 0.0);
    KLN3_internal_cylinder cylinder(g, o, KLN3_dir_3d::z_dir(), -2.0);
    KLN3_internal_sphere sphere(g, o, -3.0);
    const KLN3_cir_3d spine(g, KLN3_pla_3d(o, KLN3_dir_3d::z_dir()), 5.0);
    KLN3_internal_torus torus(g, spine, -1.5);
    EXPECT_EQ(cylinder.cylinder_radius(), 2.0);
    EXPECT_EQ(sphere.sphere_radius(), 3.0);
    EXPECT_EQ(torus.torus_minor_radius(), 1.5);
    EXPECT_EQ(torus.torus_major_radius(), 5.0);
    cylinder.set_radius(-4.0);
    sphere.set_radius(-6.0);
    EXPECT_EQ(cylinder.cylinder_radius(), -4.0);
    EXPECT_EQ(sphere.sphere_radius(), -6.0);

    cylinder.set_base_point(KLN3_vec_3d(1.0, 2.0, 3.0));
    EXPECT_EQ(cylinder.cylinder_center().y(), 2.0);
    EXPECT_EQ(cylinder.cylinder_axis().z(), 1.0);
    sphere.set_centre(KLN3_vec_3d(4.0, 0.0, 0.0));
    EXPECT_EQ(sphere.sphere_center().x(), 4.0);
}

TEST_F(InternalGeometry, TheConeHalfAngleIsTheArcTangentOfSineAndCosine)
{
    const KLN3_cir_3d base(g, KLN3_pla_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir()), 1.0);
    const KLN3_internal_cone up(g, base, 1.0, 0.0);
    const KLN3_internal_cone down(g, base, -1.0, 0.0);
    EXPECT_EQ(up.cone_half_angle(), pi / 2);
    EXPECT_EQ(down.cone_half_angle(), -pi / 2);
    // Sine and cosine are kept as given.
    const KLN3_internal_cone wide(g, base, 3.0, 4.0);
    EXPECT_EQ(wide.cone_sin_half_angle(), 3.0);
    EXPECT_EQ(wide.cone_cos_half_angle(), 4.0);
    EXPECT_EQ(wide.cone_half_angle(), std::atan2(3.0, 4.0));
    EXPECT_EQ(wide.cone_radius(), 1.0);
}

TEST_F(InternalGeometry, AnAssignedDirectionWithoutAParallelClassKeepsTheTargets)
{
    KLN3_internal_line source(g, KLN3_vec_3d(1.0, 0.0, 0.0), KLN3_dir_3d(KLN3_dir_3d::y_dir(), -1, -1));
    KLN3_internal_line target(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d(KLN3_dir_3d::x_dir(), 5, 2));
    target = source;
    EXPECT_EQ(target.line_direction().par_class(), 5);
    EXPECT_EQ(target.line_direction().dir_class(), -1);
    EXPECT_EQ(target.line_direction().y(), 1.0);
    EXPECT_EQ(target.line_point().x(), 1.0);
    // A copy keeps both classes as they are.
    const KLN3_internal_line copy(source);
    EXPECT_EQ(copy.line_direction().par_class(), -1);

    target.set_direction(KLN3_dir_3d(KLN3_dir_3d::z_dir(), -1, 3));
    EXPECT_EQ(target.line_direction().par_class(), 5);
    target.set_point(KLN3_vec_3d(0.0, 9.0, 0.0));
    EXPECT_EQ(target.line_point().y(), 9.0);
    EXPECT_EQ(target.line_direction().z(), 1.0);
}

TEST_F(InternalGeometry, AssignmentCopiesTheBaseFields)
{
    int dummy = 0;
    KLN3_geometry* g1 = reinterpret_cast<KLN3_geometry*>(&dummy);
    defined_point source(g, KLN3_vec_3d(1.0, 2.0, 3.0));
    source.define(g1, KLN3_ALIAS_PLANE, 4);
    source.set_never_passive();
    defined_point target(g);
    target = source;
    EXPECT_EQ(target.second(), g1);
    EXPECT_EQ(target.third_alias(), KLN3_ALIAS_PLANE);
    EXPECT_EQ(target.mode(), 4);
    EXPECT_TRUE(target.never_passive());
    EXPECT_EQ(target.point().z(), 3.0);
    target = target;
    EXPECT_EQ(target.point().x(), 1.0);
    const defined_point copy(source);
    EXPECT_EQ(copy.mode(), 4);
    EXPECT_EQ(copy.third_alias(), KLN3_ALIAS_PLANE);
}

TEST_F(InternalGeometry, AssignmentGivesTheTargetContextTheSourceValues)
{
    test_system other;
    other.globals.set_resolutions(1e-6, 100.0);
    KLN3_internal_point from_other(other.globals, KLN3_vec_3d(0.0, 0.0, 0.0));
    KLN3_internal_point mine(g);
    mine = from_other;
    EXPECT_EQ(&mine.g3_globals(), &g);
    EXPECT_EQ(g.resabs(), other.globals.resabs());
}

TEST_F(InternalGeometry, ThePlaneRootCellIsNeverShared)
{
    int a = 0, b = 0;
    KLN3_geometry* g1 = reinterpret_cast<KLN3_geometry*>(&a);
    KLN3_geometry* g2 = reinterpret_cast<KLN3_geometry*>(&b);
    auto source = std::make_unique<KLN3_internal_plane>(g, KLN3_vec_3d(0.0, 0.0, 1.0), KLN3_dir_3d::z_dir());
    KLN3_droot root;
    root.set_root(2, 1, KLN3_DROOT_DISTANCE);
    source->set_droot(root, g1, g2);
    root.set_root(1, 1, KLN3_DROOT_DISTANCE);
    source->set_droot(root, g1, g2);  // replaces the cell
    ASSERT_NE(source->root(), nullptr);

    KLN3_internal_plane copy(*source);
    KLN3_internal_plane assigned(g);
    assigned.set_droot(KLN3_droot(), g1, g2);
    assigned = *source;
    KLN3_internal_plane rootless(g);
    assigned = assigned;
    EXPECT_NE(copy.root(), source->root());
    EXPECT_NE(assigned.root(), source->root());
    source.reset();
    EXPECT_EQ(copy.root()->value(), root.value());
    EXPECT_EQ(assigned.root()->value(), root.value());
    EXPECT_EQ(copy.plane_point().z(), 1.0);
    assigned = rootless;
    EXPECT_EQ(assigned.root(), nullptr);
}

TEST_F(InternalGeometry, CopiesOfACurveMakeTheirOwnDiscontinuityData)
{
    host_curve host;
    auto curve = std::make_unique<KLN3_internal_parametric_curve>(g);
    EXPECT_EQ(curve->discons(nullptr), nullptr);  // no host functions yet
    curve->set_function_ptrs(host.curve_table());
    KLN3_discontinuity_data* data = curve->discons(nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(curve->discons(nullptr), data);  // made once
    EXPECT_EQ(data->num_discons(), 2);
    EXPECT_EQ(data->discon_parameter(1), 0.5);

    KLN3_internal_parametric_curve copy(*curve);
    KLN3_internal_parametric_curve assigned(g);
    assigned.set_function_ptrs(host.curve_table());
    assigned.discons(nullptr);
    assigned = *curve;
    curve.reset();
    EXPECT_EQ(host.discon_requests, 2);
    KLN3_discontinuity_data* own = copy.discons(nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->discon_parameter(0), 0.25);
    EXPECT_NE(assigned.discons(nullptr), nullptr);
    EXPECT_EQ(host.discon_requests, 4);
}

TEST_F(InternalGeometry, PositionRequestsAreAnsweredFromTheCaches)
{
    host_curve host;
    KLN3_internal_parametric_curve curve(g);
    curve.set_function_ptrs(host.curve_table());
    curve.set_cache(0.5, KLN3_vec_3d(9.0, 9.0, 9.0));
    KLN3_vec_3d p;
    curve.parametric_curve_evaluator(0.5, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    EXPECT_EQ(host.evaluations, 0);
    EXPECT_EQ(p.x(), 9.0);

    curve.parametric_curve_evaluator(0.25, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    curve.parametric_curve_evaluator(0.25, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    EXPECT_EQ(host.evaluations, 1);
    EXPECT_EQ(p.y(), 0.5);

    // Derivatives, or a side of a discontinuity, always go to the host.
    KLN3_vec_3d d1;
    curve.parametric_curve_evaluator(0.25, &p, &d1, nullptr, KLN3_DS_NO_DISCONTINUITY);
    curve.parametric_curve_evaluator(0.25, &p, nullptr, nullptr, KLN3_DS_LOWER);
    EXPECT_EQ(host.evaluations, 3);
    EXPECT_EQ(d1.y(), 2.0);

    // Setting the cache forgets the evaluation cache.
    curve.set_cache(0.75, KLN3_vec_3d(0.0, 0.0, 0.0));
    curve.parametric_curve_evaluator(0.25, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    EXPECT_EQ(host.evaluations, 4);
}

TEST_F(InternalGeometry, SweepsCacheAndAskTheHostAlike)
{
    host_curve host;
    KLN3_internal_sweep sweep(g);
    sweep.set_function_ptrs(host.sweep_table(false));
    EXPECT_FALSE(sweep.swept_in_u());
    sweep.set_function_ptrs(host.sweep_table(true));
    EXPECT_TRUE(sweep.swept_in_u());
    EXPECT_TRUE(std::isnan(sweep.sweep_direction().x()));
    sweep.set_cache(0.1, KLN3_vec_3d(1.0, 1.0, 1.0), KLN3_dir_3d::y_dir());
    EXPECT_EQ(sweep.sweep_direction().y(), 1.0);
    KLN3_vec_3d p;
    sweep.sweep_evaluator(0.1, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    EXPECT_EQ(host.evaluations, 0);
    sweep.sweep_evaluator(0.3, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    EXPECT_EQ(host.evaluations, 1);
    double low = -1.0, high = -1.0;
    EXPECT_EQ(sweep.sweep_limits(&low, &high), KLN3_PARAMETRIC_BOUNDED);
    EXPECT_EQ(high, 1.0);

    KLN3_internal_sweep copy(sweep);
    ASSERT_NE(sweep.discons(nullptr), nullptr);
    ASSERT_NE(copy.discons(nullptr), nullptr);
    EXPECT_NE(copy.discons(nullptr), sweep.discons(nullptr));
}

TEST_F(InternalGeometry, SettingASurfaceDirectionAlwaysMarksIt)
{
    KLN3_internal_parametric_surface surface(g);
    EXPECT_FALSE(surface.has_direction());
    surface.set_direction(surface.parametric_surface_direction());
    EXPECT_TRUE(surface.has_direction());
    surface.set_direction(KLN3_dir_3d::x_dir());
    KLN3_internal_parametric_surface assigned(g);
    assigned = surface;
    EXPECT_TRUE(assigned.has_direction());
    EXPECT_EQ(assigned.parametric_surface_direction().x(), 1.0);
}

TEST_F(InternalGeometry, AnalyticKindsKeepTheirShapes)
{
    const KLN3_vec_3d c(1.0, 2.0, 3.0);
    KLN3_internal_circle circle(g, c, KLN3_dir_3d::z_dir(), 2.0);
    EXPECT_EQ(circle.circle_center().y(), 2.0);
    EXPECT_EQ(circle.circle_axis().z(), 1.0);
    EXPECT_EQ(circle.circle_radius(), 2.0);
    EXPECT_NEAR(circle.x_axis().vec_3d() % circle.circle_axis().vec_3d(), 0.0, 1e-15);
    circle.set_radius(3.5);
    circle.set_centre(KLN3_vec_3d(0.0, 0.0, 0.0));
    circle.set_axis(KLN3_dir_3d::x_dir());
    EXPECT_EQ(circle.circle_radius(), 3.5);
    EXPECT_EQ(circle.circle_axis().x(), 1.0);
    EXPECT_NEAR(circle.y_axis().vec_3d() % circle.circle_axis().vec_3d(), 0.0, 1e-15);

    const KLN3_internal_ellipse ellipse(g, KLN3_ray_3d(c, KLN3_dir_3d::z_dir()), KLN3_dir_3d::x_dir(), 4.0, 1.0);
    EXPECT_EQ(ellipse.major_radius(), 4.0);
    EXPECT_EQ(ellipse.plane().base_point().z(), 3.0);
    EXPECT_EQ(ellipse.plane().direction().z(), 1.0);
    EXPECT_NEAR(std::fabs(ellipse.minor_axis().y()), 1.0, 1e-15);

    KLN3_internal_plane plane(g, c, KLN3_dir_3d::y_dir());
    plane.set_base_point(KLN3_vec_3d(0.0, 0.0, 0.0));
    plane.set_normal(KLN3_dir_3d::x_dir());
    EXPECT_EQ(plane.plane_point().y(), 0.0);
    EXPECT_EQ(plane.plane_normal().x(), 1.0);
}

} // namespace

namespace {

// A host surface on [0, 2] x [-1, 1] with a crease at u = 1 and two at
// v = -0.5 and v = 0.5.
struct host_surface {
    int discon_value_calls = 0;
    static host_surface& of(void* app) { return *static_cast<host_surface*>(app); }
    static void limits(void*, KLN3_parametric_type* ut, double* ul, double* uh, KLN3_parametric_type* vt, double* vl,
                       double* vh)
    {
        *ut = KLN3_PARAMETRIC_BOUNDED;
        *ul = 0.0;
        *uh = 2.0;
        *vt = KLN3_PARAMETRIC_PERIODIC;
        *vl = -1.0;
        *vh = 1.0;
    }
    static void n_discons(void*, int* nu, int* nv)
    {
        *nu = 1;
        *nv = 2;
    }
    static void discon_values(void* app, double* u, double* v, int, int)
    {
        ++of(app).discon_value_calls;
        u[0] = 1.0;
        v[0] = -0.5;
        v[1] = 0.5;
    }
    KLN3_parametric_surface_function_ptrs table()
    {
        KLN3_parametric_surface_function_ptrs t;
        t.application = this;
        t.limits = &limits;
        t.n_discons = &n_discons;
        t.discon_values = &discon_values;
        return t;
    }
};

TEST_F(InternalGeometry, SurfaceBuildsBothDirectionsOfDiscontinuitiesOnFirstUse)
{
    host_surface host;
    KLN3_internal_parametric_surface surface(g);
    EXPECT_EQ(surface.u_discons(nullptr), nullptr);  // no host functions yet
    surface.set_function_ptrs(host.table());
    KLN3_discontinuity_data* v = surface.v_discons(nullptr);
    KLN3_discontinuity_data* u = surface.u_discons(nullptr);
    ASSERT_NE(u, nullptr);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(host.discon_value_calls, 1);  // both made by the first request
    EXPECT_EQ(u->num_discons(), 1);
    EXPECT_EQ(u->discon_parameter(0), 1.0);
    EXPECT_EQ(u->parametric_type(), KLN3_PARAMETRIC_BOUNDED);
    EXPECT_EQ(u->low(), 0.0);
    EXPECT_EQ(u->high(), 2.0);
    ASSERT_EQ(v->num_discons(), 2);
    EXPECT_EQ(v->discon_parameter(1), 0.5);
    EXPECT_EQ(v->parametric_type(), KLN3_PARAMETRIC_PERIODIC);
    EXPECT_EQ(surface.u_discons(nullptr), u);
}

TEST_F(InternalGeometry, DefiningGeometriesAliasesAndModeAreReadable)
{
    KLN3_internal_line line(g);
    EXPECT_EQ(line.first_geometry(), nullptr);
    EXPECT_EQ(line.first_alias(), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(line.third_alias(), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(line.construction_mode(), 0);
    fake_geometry a(KLN3_GT_POINT, 0x1, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    fake_geometry b(KLN3_GT_POINT, 0x1, KLN3_vec_3d(1, 0, 0), KLN3_dir_3d::z_dir());
    line.construct(&a, KLN3_ALIAS_NONE, &b, KLN3_ALIAS_PLANE);
    EXPECT_EQ(line.first_geometry(), &a);
    EXPECT_EQ(line.second_geometry(), &b);
    EXPECT_EQ(line.third_geometry(), nullptr);
    EXPECT_EQ(line.first_alias(), KLN3_ALIAS_NONE);
    EXPECT_EQ(line.second_alias(), KLN3_ALIAS_PLANE);
    EXPECT_EQ(line.construction_mode(), 0);
    KLN3_internal_plane plane(g);
    plane.construct(&a, &b, nullptr, 8);
    EXPECT_EQ(plane.construction_mode(), 8);
}

} // namespace
