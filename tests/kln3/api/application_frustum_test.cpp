#include "api_fixture.h"

#include "kln3/api/frustum_routing.h"
#include "kln3/api/task_manager.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/task.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/null_frustum.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace {

using kln3_test::host_geometry;

// A task that makes callbacks, so that they happen inside a public call.
class callback_task : public KLN3_task {
public:
    explicit callback_task(std::function<void()> work) : work_(std::move(work)) {}
    void run() override
    {
        started();
        work_();
        finished();
    }

private:
    std::function<void()> work_;
};

bool is_null_table(const KLN3_frustum_functions& t)
{
    const KLN3_frustum_functions zero{};
    return std::memcmp(&t, &zero, sizeof t) == 0;
}

void expect_vec(const KLN3_vec_3d& v, double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(v.x(), x);
    EXPECT_DOUBLE_EQ(v.y(), y);
    EXPECT_DOUBLE_EQ(v.z(), z);
}

void expect_dir(const KLN3_dir_3d& d, double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(d.x(), x);
    EXPECT_DOUBLE_EQ(d.y(), y);
    EXPECT_DOUBLE_EQ(d.z(), z);
}

} // namespace

struct frustum_test : api_fixture {
    // Runs work inside the public call KLN3_run_single_task.
    void inside_a_call(std::function<void()> work)
    {
        KLN3_int_task_manager manager(&globals(), &frustum());
        manager.add_task(new callback_task(std::move(work)));
        ASSERT_EQ(KLN3_run_single_task(system, &manager, 0), KLN3_TASK_OUTCOME_OK);
    }
    void reregister() { host.register_table(); }
};

// Registration and enquiry.

TEST_F(frustum_test, RegisteringNullEntriesEnquiresAsNullButAnswersWithDefaults)
{
    KLN3_frustum_functions none{};
    KLN3_register_frustum_functions(system, &none);
    KLN3_frustum_functions back;
    std::memset(&back, 0xff, sizeof back);
    KLN3_enquire_frustum_functions(system, &back);
    EXPECT_TRUE(is_null_table(back));

    start_journal();
    host_geometry* set = host.add_geometry(KLN3_SET);
    EXPECT_EQ(frustum().dof_of_set(set->handle()), KLN3_DOF_ALL);
    const std::vector<std::string> expected = {
        "6 KLN3_dof_of_set ( %PTR )",
        "# No function registered - using default.",
        "6 KLN3_dof_of_set ( %PTR ) : KLN3_DOF_ALL ( T )",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(frustum_test, ARegistrationReplacesEveryEntry)
{
    host_geometry* set = host.add_geometry(KLN3_SET);
    set->dof = KLN3_DOF_GEOMETRIES_ONLY;
    EXPECT_EQ(frustum().dof_of_set(set->handle()), KLN3_DOF_GEOMETRIES_ONLY);
    KLN3_frustum_functions back{};
    KLN3_enquire_frustum_functions(system, &back);
    EXPECT_EQ(std::memcmp(&back, &host.functions, sizeof back), 0);  // what was registered

    host.functions.dof_of_set = nullptr;
    reregister();
    EXPECT_EQ(frustum().dof_of_set(set->handle()), KLN3_DOF_ALL);
    KLN3_enquire_frustum_functions(system, &back);
    EXPECT_EQ(back.dof_of_set, nullptr);
}

TEST_F(frustum_test, ExtensionTableEnquiryShowsItsDefaultsExceptTheLast)
{
    KLN3_zft_frustum_functions zft;
    std::memset(&zft, 0xff, sizeof zft);
    frustum().enquire_zft_functions(&zft);
    EXPECT_EQ(zft.relative_transform_transform, nullptr);
    EXPECT_EQ(zft.pattern_multiplier, nullptr);
    EXPECT_EQ(zft.relative_transform_defining, nullptr);
    EXPECT_NE(zft.pattern_start_value, nullptr);
    EXPECT_NE(zft.pattern_new_value, nullptr);
    EXPECT_EQ(zft.equal_distance_start_value, nullptr);
    EXPECT_NE(zft.equal_distance_new_value, nullptr);
    EXPECT_EQ(zft.dimension_planar_half_space, nullptr);
    double v = 7.0;
    EXPECT_EQ(frustum().pattern_start_value(&v, nullptr), 0);
    EXPECT_EQ(frustum().dimension_planar_half_space(nullptr, nullptr, nullptr, nullptr),
              KLN3_HALF_SPACE_NOT_SPECIFIED);
}

TEST_F(frustum_test, DefaultSurfaceDiscontinuityCountsAreZero)
{
    host.functions.psurf_n_discons = nullptr;
    reregister();
    int u = 5, v = 5;
    frustum().para_surface_n_discons(nullptr, &u, &v);
    EXPECT_EQ(u, 0);
    EXPECT_EQ(v, 0);
}

TEST(BaseFrustum, RelativeTransformIsTheIdentity)
{
    null_frustum f;
    KLN3_transform_3d t;
    t.set_translation_only(KLN3_vec_3d(1.0, 2.0, 3.0));
    f.KLN3_base_frustum::relative_transform_transform(t, nullptr);
    double m[4][4];
    t.get_transform(m);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(m[i][j], i == j ? 1.0 : 0.0) << i << j;
    EXPECT_EQ(f.KLN3_base_frustum::run_multiple_tasks(0, nullptr), KLN3_F_OUTCOME_NOT_REGISTERED);
    EXPECT_EQ(f.an_ylt_frustum(), 0);
}

// The journal of callbacks.

TEST_F(frustum_test, CallbacksNestInsideThePublicCallAndShareItsNumbering)
{
    host_geometry* circle = host.add_circle({1, 2, 3}, {0, 0, 2}, 4);
    start_journal();
    KLN3_cir_3d c;
    inside_a_call([&] {
        frustum().circle_data(&c, circle->handle());
        EXPECT_EQ(KLN3_application_pointer, nullptr);
    });
    int v = 0;
    KLN3_option_state(system, 30000, &v);
    const std::vector<std::string> expected = {
        "4 %PTR -> KLN3_run_single_task ( %PTR 0 )",
        "    5 KLN3_circle_center ( %PTR %PTR )",
        "    5 KLN3_circle_center ( &( 1 2 3 ) %PTR ) ( T )",
        "    6 KLN3_circle_axis ( %PTR %PTR )",
        "    6 KLN3_circle_axis ( &( 0 0 2 ) %PTR ) ( T )",
        "    7 KLN3_circle_radius ( %PTR )",
        "    7 KLN3_circle_radius ( %PTR ) : 4 ( T )",
        "4 %PTR -> KLN3_run_single_task ( %PTR 0 ) : KLN3_TASK_OUTCOME_OK ( T )",
        "8 %PTR -> KLN3_option_state ( 30000 %PTR )",
        "8 %PTR -> KLN3_option_state ( 30000 &260 ) : KLN3_SET_OPT_OK_NO_CHANGE ( T )",
    };
    EXPECT_EQ(lines(), expected);
    expect_vec(c.centre(), 1, 2, 3);
    expect_dir(c.direction(), 0, 0, 1);
    EXPECT_EQ(c.radius(), 4.0);
}

TEST_F(frustum_test, WithCallbackJournallingOffCallbacksLeaveNoTrace)
{
    host_geometry* sphere = host.add_sphere({0, 0, 0}, 2);
    start_journal(KLN3_JOU_OPT_FRU_OFF);
    KLN3_sph_3d s;
    inside_a_call([&] { frustum().sphere_data(&s, sphere->handle()); });
    int v = 0;
    KLN3_option_state(system, 30000, &v);
    const std::vector<std::string> expected = {
        "4 %PTR -> KLN3_run_single_task ( %PTR 0 )",
        "4 %PTR -> KLN3_run_single_task ( %PTR 0 ) : KLN3_TASK_OUTCOME_OK ( T )",
        "7 %PTR -> KLN3_option_state ( 30000 %PTR )",
        "7 %PTR -> KLN3_option_state ( 30000 &260 ) : KLN3_SET_OPT_OK_NO_CHANGE ( T )",
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(s.radius(), 2.0);
}

TEST_F(frustum_test, AMissingCallbackIsReportedOnEveryCall)
{
    host.functions.circle_radius = nullptr;
    reregister();
    host_geometry* circle = host.add_circle({0, 0, 0}, {0, 0, 1}, 4);
    start_journal();
    KLN3_cir_3d c;
    frustum().circle_data(&c, circle->handle());
    EXPECT_EQ(c.radius(), 0.0);
    frustum().circle_data(&c, circle->handle());
    ASSERT_EQ(host.integration_messages.size(), 2u);
    for (const kln3_test::message& m : host.integration_messages) {
        EXPECT_EQ(m.type, 0);
        EXPECT_EQ(m.text, "Unregistered Frustum function");
        EXPECT_EQ(m.text2, "KLN3_circle_radius");
    }
    const std::vector<std::string> l = lines();
    ASSERT_GE(l.size(), 10u);
    EXPECT_EQ(l[4], "7 KLN3_circle_radius ( %PTR )");
    EXPECT_EQ(l[5], "    8 KLN3_integration_debug_message ( %PTR 0 \"Unregistered Frustum function\" "
                    "\"KLN3_circle_radius\" )");
    EXPECT_EQ(l[7], "7 KLN3_circle_radius ( %PTR ) : 0 ( T )");
}

TEST_F(frustum_test, WithOnlyDebugMessageTheReportsGoThere)
{
    host.functions.integration_debug_message = nullptr;
    host.functions.dimension_value = nullptr;
    reregister();
    EXPECT_EQ(frustum().dimension_value(nullptr), 0.0);
    EXPECT_TRUE(host.integration_messages.empty());
    ASSERT_EQ(host.debug_messages.size(), 1u);
    EXPECT_EQ(host.debug_messages[0].type, 0);
    EXPECT_EQ(host.debug_messages[0].text, "Unregistered Frustum function");
    EXPECT_EQ(host.debug_messages[0].text2, "KLN3_dimension_value");
}

// Geometry data.

TEST_F(frustum_test, DirectionsAreNormalisedAndZeroBecomesZ)
{
    host_geometry* line = host.add_line({1, 2, 3}, {0, 0, 2});
    host_geometry* flat = host.add_line({0, 0, 0}, {0, 0, 0});
    host_geometry* plane = host.add_plane({0, 0, 5}, {3, 0, 4});
    KLN3_ray_3d r;
    frustum().line_data(&r, line->handle());
    expect_vec(r.base_point(), 1, 2, 3);
    expect_dir(r.direction(), 0, 0, 1);
    frustum().line_data(&r, flat->handle());
    expect_dir(r.direction(), 0, 0, 1);
    KLN3_pla_3d p;
    frustum().plane_data(&p, plane->handle());
    expect_vec(p.base_point(), 0, 0, 5);
    expect_dir(p.direction(), 0.6, 0, 0.8);
}

TEST_F(frustum_test, RadiiAndAnglesComeStraightFromTheHost)
{
    host_geometry* cylinder = host.add_cylinder({1, 0, 0}, {2, 0, 0}, 1.5);
    host_geometry* sphere = host.add_sphere({0, 1, 0}, 2.5);
    host_geometry* cone = host.add_cone({0, 0, 1}, {0, 0, 3}, 2.0, 1.0, 1.0);
    host_geometry* torus = host.add_torus({0, 0, 0}, {0, 1, 0}, 5.0, 1.0);
    torus->torus_type = KLN3_APPLE_TORUS;
    host_geometry* ellipse = host.add_ellipse({1, 1, 1}, {2, 0, 0}, {0, 3, 0}, 4.0, 2.0);
    KLN3_cyl_3d cy;
    frustum().cylinder_data(&cy, cylinder->handle());
    expect_vec(cy.axis().base_point(), 1, 0, 0);
    expect_dir(cy.axis().direction(), 1, 0, 0);
    EXPECT_EQ(cy.radius(), 1.5);
    KLN3_sph_3d sp;
    frustum().sphere_data(&sp, sphere->handle());
    expect_vec(sp.centre(), 0, 1, 0);
    EXPECT_EQ(sp.radius(), 2.5);
    // Sine and cosine 1 and 1: the half angle is atan2(1, 1), and the two are
    // kept as given.
    KLN3_con_3d co;
    frustum().cone_data(&co, cone->handle());
    expect_vec(co.centre(), 0, 0, 1);
    expect_dir(co.direction(), 0, 0, 1);
    EXPECT_EQ(co.radius(), 2.0);
    EXPECT_EQ(co.sin_half_angle(), 1.0);
    EXPECT_EQ(co.cos_half_angle(), 1.0);
    EXPECT_DOUBLE_EQ(co.half_angle(), std::atan2(1.0, 1.0));
    KLN3_tor_3d to;
    frustum().torus_data(&to, torus->handle());
    expect_vec(to.centre(), 0, 0, 0);
    expect_dir(to.direction(), 0, 1, 0);
    EXPECT_EQ(to.major_radius(), 5.0);
    EXPECT_EQ(to.minor_radius(), 1.0);
    KLN3_ell_3d el;
    frustum().ellipse_data(&el, ellipse->handle());
    expect_vec(el.centre(), 1, 1, 1);
    expect_dir(el.major_axis_dir(), 1, 0, 0);
    expect_dir(el.direction(), 0, 0, 1);  // the normal of the two axes
    EXPECT_EQ(el.major_radius(), 4.0);
    EXPECT_EQ(el.minor_radius(), 2.0);
}

TEST_F(frustum_test, AMissingCircleCentreBecomesNaN)
{
    host.functions.circle_center = nullptr;
    reregister();
    host_geometry* circle = host.add_circle({1, 2, 3}, {0, 0, 1}, 4);
    KLN3_cir_3d c;
    frustum().circle_data(&c, circle->handle());
    EXPECT_TRUE(std::isnan(c.centre().x()));
    expect_dir(c.direction(), 0, 0, 1);
    EXPECT_EQ(c.radius(), 4.0);
}

TEST_F(frustum_test, CurveLimitsAreAskedOnlyWithBothPointers)
{
    host_geometry* curve = host.add_parametric_curve([](double, double*, double*, double*) {}, 0.0, 2.0);
    start_journal();
    KLN3_parametric_type type = KLN3_PARAMETRIC_PERIODIC;
    KLN3_pcurve_type planar = KLN3_PCURVE_PLANAR;
    KLN3_pla_3d plane(KLN3_vec_3d(1, 2, 3), KLN3_dir_3d::x_dir());
    double low = -1.0;
    frustum().parametric_curve_data(&type, &low, nullptr, &planar, &plane, curve->handle());
    EXPECT_EQ(type, KLN3_PARAMETRIC_PERIODIC);
    EXPECT_EQ(low, -1.0);
    EXPECT_EQ(planar, KLN3_PCURVE_NON_PLANAR);
    expect_vec(plane.base_point(), 1, 2, 3);  // a non-planar answer leaves it
    expect_dir(plane.direction(), 1, 0, 0);
    const std::vector<std::string> expected = {
        "4 KLN3_parametric_curve_planar ( %PTR %PTR %PTR )",
        "4 KLN3_parametric_curve_planar ( %PTR %PTR %PTR ) : KLN3_PCURVE_NON_PLANAR ( T )",
    };
    EXPECT_EQ(lines(), expected);

    curve->planar = KLN3_PCURVE_PLANAR;
    curve->point = {0, 0, 7};
    curve->direction = {0, 2, 0};
    double high = 0.0;
    frustum().parametric_curve_data(&type, &low, &high, &planar, &plane, curve->handle());
    EXPECT_EQ(type, KLN3_PARAMETRIC_BOUNDED);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 2.0);
    EXPECT_EQ(planar, KLN3_PCURVE_PLANAR);
    expect_vec(plane.base_point(), 0, 0, 7);
    expect_dir(plane.direction(), 0, 1, 0);
    const std::vector<std::string> l = lines();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[3], "5 KLN3_parametric_curve_limits ( &0 &2 %PTR ) : KLN3_PARAMETRIC_BOUNDED ( T )");
    EXPECT_EQ(l[5], "6 KLN3_parametric_curve_planar ( &( 0 0 7 ) &( 0 2 0 ) %PTR ) : KLN3_PCURVE_PLANAR ( T )");
}

TEST_F(frustum_test, EvaluatorsPassNullForOutputsNotAskedFor)
{
    bool asked[6] = {};
    host_geometry* surface = host.add_parametric_surface(
        [&](double u, double v, double* out[6]) {
            for (int i = 0; i < 6; ++i) {
                asked[i] = out[i] != nullptr;
                if (out[i]) {
                    out[i][0] = u;
                    out[i][1] = v;
                    out[i][2] = i;
                }
            }
        },
        0, 1, 0, 1);
    KLN3_vec_3d p, qu, qv;
    frustum().para_surface_evaluator(&p, &qu, &qv, nullptr, nullptr, nullptr, surface->handle(), 0.25, 0.5);
    EXPECT_TRUE(asked[0] && asked[1] && asked[2]);
    EXPECT_FALSE(asked[3] || asked[4] || asked[5]);
    expect_vec(p, 0.25, 0.5, 0);
    expect_vec(qv, 0.25, 0.5, 2);

    host_geometry* curve = host.add_parametric_curve(
        [](double t, double* point, double* first, double* second) {
            kln3_test::put(point, {t, t * t, 0});
            kln3_test::put(first, {1, 2 * t, 0});
            EXPECT_EQ(second, nullptr);
        },
        0, 1);
    KLN3_vec_3d cp, cd;
    frustum().parametric_curve_evaluator(&cp, &cd, nullptr, curve->handle(), 0.5);
    expect_vec(cp, 0.5, 0.25, 0);
    expect_vec(cd, 1, 1, 0);
}

TEST_F(frustum_test, GeometryOutputReachesTheHost)
{
    host_geometry* g = host.add_point({0, 0, 0});
    KLN3_transform_3d t;
    t.set_translation_only(KLN3_vec_3d(1, 2, 3));
    start_journal();
    frustum().transform(t, g->handle());
    frustum().set_radius(2.5, g->handle());
    frustum().spline_update(g->handle(), KLN3_BS_RIGIDITY | KLN3_BS_DEGREE);
    ASSERT_EQ(host.transforms.size(), 1u);
    EXPECT_EQ(host.transforms[0].matrix[0][3], 1.0);
    EXPECT_EQ(host.transforms[0].matrix[2][3], 3.0);
    EXPECT_EQ(host.transforms[0].matrix[3][3], 1.0);
    ASSERT_EQ(host.radii.size(), 1u);
    EXPECT_EQ(host.radii[0].second, 2.5);
    const std::vector<std::string> l = lines();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0], "4 KLN3_transform ( [ [ 1 0 0 1 ] [ 0 1 0 2 ] [ 0 0 1 3 ] [ 0 0 0 1 ] ] %PTR )");
    EXPECT_EQ(l[3], "5 KLN3_set_radius ( 2.5 %PTR ) ( T )");
    EXPECT_EQ(l[4], "6 KLN3_spline_update ( %PTR [ KLN3_BS_RIGIDITY | KLN3_BS_DEGREE ] )");
}

// Dimensions, equations and variables.

namespace {

struct bounds_seen {
    bool min_flag, min_value, max_flag, max_value;
};
bounds_seen seen_bounds;

} // namespace

TEST_F(frustum_test, BoundsAskedWithFlagsOnlyPassNoValues)
{
    host.functions.dimension_bounds = [](KLN3_application_dimension*, int* hmin, double* vmin, int* hmax,
                                         double* vmax) {
        seen_bounds = {hmin != nullptr, vmin != nullptr, hmax != nullptr, vmax != nullptr};
        if (hmin)
            *hmin = 1;
        if (hmax)
            *hmax = 0;
    };
    reregister();
    bool has_min = false, has_max = true;
    frustum().dimension_bounds(nullptr, &has_min, nullptr, &has_max, nullptr, false);
    EXPECT_TRUE(seen_bounds.min_flag && seen_bounds.max_flag);
    EXPECT_FALSE(seen_bounds.min_value || seen_bounds.max_value);
    EXPECT_TRUE(has_min);
    EXPECT_FALSE(has_max);
}

TEST_F(frustum_test, DirectedDistanceWritesOnlyWhatTheAnswerGives)
{
    host.functions.directed_distance = [](KLN3_application_dimension* d, double* direction, KLN3_g_node** node) {
        if (reinterpret_cast<kln3_test::host_dimension*>(d)->value > 0) {
            kln3_test::put(direction, {0, 0, 3});
            return KLN3_FIXED_DIRECTION;
        }
        *node = reinterpret_cast<KLN3_g_node*>(0x40);
        return KLN3_PARALLEL_TO_GEOM;
    };
    reregister();
    kln3_test::host_dimension* fixed = host.add_dimension(KLN3_DISTANCE, 1.0);
    kln3_test::host_dimension* parallel = host.add_dimension(KLN3_DISTANCE, -1.0);
    KLN3_dir_3d d = KLN3_dir_3d::x_dir();
    KLN3_g_node* node = reinterpret_cast<KLN3_g_node*>(0x80);
    EXPECT_EQ(frustum().directed_distance(parallel->handle(), &d, &node), KLN3_PARALLEL_TO_GEOM);
    expect_dir(d, 1, 0, 0);
    EXPECT_EQ(node, reinterpret_cast<KLN3_g_node*>(0x40));
    EXPECT_EQ(frustum().directed_distance(fixed->handle(), &d, &node), KLN3_FIXED_DIRECTION);
    expect_dir(d, 0, 0, 1);
    EXPECT_EQ(node, nullptr);
}

TEST_F(frustum_test, AHelpPointIsCopiedOnlyWhenTheHostGivesOne)
{
    kln3_test::host_dimension* d = host.add_dimension(KLN3_DISTANCE, 1.0);
    d->help_point = {4, 5, 6};
    start_journal();
    KLN3_vec_3d p(0, 0, 0);
    d->help = KLN3_DIM_TO_CENTRE;
    EXPECT_EQ(frustum().dimension_point(&p, d->handle(), nullptr), KLN3_DIM_TO_CENTRE);
    expect_vec(p, 0, 0, 0);
    d->help = KLN3_DIM_TO_HELP_POINT;
    EXPECT_EQ(frustum().dimension_point(&p, d->handle(), nullptr), KLN3_DIM_TO_HELP_POINT);
    expect_vec(p, 4, 5, 6);
    const std::vector<std::string> l = lines();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[1], "4 KLN3_dimension_point ( %PTR %PTR NULL ) : KLN3_DIM_TO_CENTRE ( T )");
    EXPECT_EQ(l[3], "5 KLN3_dimension_point ( &( 4 5 6 ) %PTR NULL ) : KLN3_DIM_TO_HELP_POINT ( T )");
}

TEST_F(frustum_test, VariableAngleDefaultKeepsTheValueAndIsNoted)
{
    kln3_test::host_variable* v = host.add_variable(0.5);
    start_journal();
    double value = 1.25;
    EXPECT_EQ(frustum().variable_angle_value(v->handle(), &value), KLN3_VARIABLE_ANGLE_KEEP);
    EXPECT_EQ(value, 1.25);
    const std::vector<std::string> expected = {
        "4 KLN3_variable_angle_value ( %PTR &1.25 )",
        "# No function registered - using default.",
        "4 KLN3_variable_angle_value ( %PTR &1.25 ) : KLN3_VARIABLE_ANGLE_KEEP ( T )",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(frustum_test, EquationAnswersAreJournalledByValueOnlyWhenGiven)
{
    kln3_test::host_equation* e = host.add_equation(KLN3_LINEAR_EQUATION, 2.0);
    e->coefficient = 3.0;
    host.functions.equation_derivative_value = nullptr;  // the default fails
    reregister();
    start_journal();
    double value = 0.0;
    EXPECT_EQ(frustum().equation_residual(e->handle(), &value), KLN3_EQUATION_OK);
    EXPECT_EQ(frustum().equation_derivative_value(e->handle(), nullptr, nullptr, &value), KLN3_EQUATION_FAIL);
    EXPECT_EQ(frustum().equation_type(e->handle()), KLN3_LINEAR_EQUATION);
    const std::vector<std::string> l = lines();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[1], "5 KLN3_equation_residual ( %PTR &0 ) : KLN3_EQUATION_OK ( T )");
    EXPECT_EQ(l[3], "# No function registered - using default.");
    EXPECT_EQ(l[4], "6 KLN3_equation_derivative_value ( %PTR NULL NULL %PTR ) : KLN3_EQUATION_FAIL ( T )");
    EXPECT_EQ(l[6], "7 KLN3_equation_type ( %PTR ) : KLN3_LINEAR_EQUATION ( T )");
}

namespace {

// A table object whose half-space answer names it.
class named_frustum : public null_frustum {
public:
    explicit named_frustum(KLN3_half_space answer) : answer_(answer) {}
    KLN3_half_space dimension_half_space(KLN3_application_dimension*, KLN3_application_geometry*) override
    {
        return answer_;
    }

private:
    KLN3_half_space answer_;
};

} // namespace

TEST_F(frustum_test, RoutingPrefersTheNodeWithAFrustumOfItsOwn)
{
    kln3_test::host_dimension* d = host.add_dimension(KLN3_DISTANCE, 1.0);
    d->half_space = KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_base_frustum* own = &frustum();
    named_frustum geometry_side(KLN3_HALF_SPACE_POSITIVE), dimension_side(KLN3_HALF_SPACE_NEGATIVE);
    KLN3_g3_globals& g = globals();
    // All one frustum: it answers.
    EXPECT_EQ(KLN3_route_dimension_half_space(g, d->handle(), nullptr, own, own), KLN3_HALF_SPACE_NOT_SPECIFIED);
    // A geometry with a frustum of its own answers for itself.
    EXPECT_EQ(KLN3_route_dimension_half_space(g, d->handle(), nullptr, &geometry_side, &dimension_side),
              KLN3_HALF_SPACE_POSITIVE);
    EXPECT_EQ(KLN3_route_dimension_half_space(g, d->handle(), nullptr, &geometry_side, own),
              KLN3_HALF_SPACE_POSITIVE);
    // A geometry on the system's frustum lets the dimension's own answer.
    EXPECT_EQ(KLN3_route_dimension_half_space(g, d->handle(), nullptr, own, &dimension_side),
              KLN3_HALF_SPACE_NEGATIVE);
    // The planar half space always asks the frustum given.
    EXPECT_EQ(KLN3_route_dimension_planar_half_space(g, d->handle(), nullptr, nullptr, nullptr, &geometry_side),
              KLN3_HALF_SPACE_NOT_SPECIFIED);
}

// Statuses, control and debugging.

TEST_F(frustum_test, GeometryStatusesAreSilentWhileSolvingForTheAssemblyLibrary)
{
    host_geometry* g = host.add_point({0, 0, 0});
    kln3_test::host_equation* e = host.add_equation(KLN3_LINEAR_EQUATION, 0.0);
    system->implementation()->idimension_system()->set_solving_mode(KLN3_SOLVING_MODE_FOR_RNV);
    start_journal();
    frustum().g_status(KLN3_G_UNKNOWN, KLN3_G_WELL_DEFINED, g->handle());
    frustum().d_status(KLN3_D_UNKNOWN, KLN3_D_SOLVED, nullptr);
    frustum().new_underdefined_status(0, 1, g->handle());
    frustum().e_status(KLN3_D_UNKNOWN, KLN3_D_SOLVED, e->handle());
    EXPECT_TRUE(host.g_statuses.empty());
    EXPECT_TRUE(host.underdefined.empty());
    ASSERT_EQ(host.e_statuses.size(), 1u);
    const std::vector<std::string> expected = {
        "4 KLN3_e_status ( KLN3_D_UNKNOWN KLN3_D_SOLVED %PTR )",
        "4 KLN3_e_status ( KLN3_D_UNKNOWN KLN3_D_SOLVED %PTR ) ( T )",
    };
    EXPECT_EQ(lines(), expected);
    system->implementation()->idimension_system()->set_solving_mode(KLN3_SOLVING_MODE_STANDARD);
    frustum().g_status(KLN3_G_UNKNOWN, KLN3_G_WELL_DEFINED, g->handle());
    EXPECT_EQ(host.g_statuses.size(), 1u);
}

TEST_F(frustum_test, AnOlderAbortCallbackAnswersForTheNewerOnes)
{
    host.functions.abort_continue = nullptr;
    host.functions.abort_stop = nullptr;
    reregister();
    host.abort_answer = KLN3_ABORT_NOW;
    KLN3_application* app = reinterpret_cast<KLN3_application*>(&host);
    start_journal();
    EXPECT_EQ(frustum().abort_continue(app, KLN3_ABORT), KLN3_ABORT_LATER);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(frustum().abort_continue(app, KLN3_ABORT_SOLVE_SIZE), KLN3_ABORT_NOW);
    EXPECT_EQ(frustum().abort_stop(app, KLN3_ABORT_NUMERICAL_SIZE), KLN3_ABORT_NOW);
    const std::vector<int> codes = {KLN3_ABORT_SOLVE_SIZE, KLN3_ABORT_NUMERICAL_SIZE};
    EXPECT_EQ(host.abort_codes, codes);
    const std::vector<std::string> expected = {
        "5 KLN3_abort_kln ( KLN3_ABORT_SOLVE_SIZE )",
        "5 KLN3_abort_kln ( KLN3_ABORT_SOLVE_SIZE ) : KLN3_ABORT_NOW ( T )",
        "6 KLN3_abort_kln ( KLN3_ABORT_NUMERICAL_SIZE )",
        "6 KLN3_abort_kln ( KLN3_ABORT_NUMERICAL_SIZE ) : KLN3_ABORT_NOW ( T )",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(frustum_test, DefaultAbortAnswersAndTheirNotes)
{
    KLN3_frustum_functions none{};
    KLN3_register_frustum_functions(system, &none);
    KLN3_application* app = reinterpret_cast<KLN3_application*>(&host);
    start_journal();
    EXPECT_EQ(frustum().abort_continue(app, KLN3_ABORT), KLN3_ABORT_LATER);
    EXPECT_EQ(frustum().abort_continue(app, KLN3_ABORT), KLN3_ABORT_LATER);
    EXPECT_EQ(frustum().abort_stop(app, KLN3_ABORT), KLN3_ABORT_NOW);
    EXPECT_EQ(frustum().abort_stop(app, KLN3_ABORT), KLN3_ABORT_NOW);
    const std::vector<std::string> expected = {
        "5 KLN3_abort_continue ( %PTR KLN3_ABORT )",
        "# No function registered - using default.",
        "5 KLN3_abort_continue ( %PTR KLN3_ABORT ) : KLN3_ABORT_LATER ( T )",
        "6 KLN3_abort_continue ( %PTR KLN3_ABORT )",
        "6 KLN3_abort_continue ( %PTR KLN3_ABORT ) : KLN3_ABORT_LATER ( T )",
        "7 KLN3_abort_stop ( %PTR KLN3_ABORT )",
        "# No function registered - using default.",
        "7 KLN3_abort_stop ( %PTR KLN3_ABORT ) : KLN3_ABORT_NOW ( T )",
        "8 KLN3_abort_stop ( %PTR KLN3_ABORT )",
        "# No function registered - using default.",
        "8 KLN3_abort_stop ( %PTR KLN3_ABORT ) : KLN3_ABORT_NOW ( T )",
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(frustum().run_multiple_tasks(0, nullptr), KLN3_F_OUTCOME_NOT_REGISTERED);
}

namespace {
int dormant_calls = 0;
}

TEST_F(frustum_test, DiagnosticCallbacks)
{
    start_journal();
    // Missing dormancy questions answer 0 without a record.
    EXPECT_EQ(frustum().make_dormant_during_add(KLN3_D_NODE, nullptr), 0);
    EXPECT_EQ(frustum().make_dormant_in_set(nullptr), 0);
    // The file name is asked without a record; the default has none.
    EXPECT_EQ(frustum().dynamic_debug_file_name(), nullptr);
    // The default diagnostic abort answers 1 for code 1 only, unnoted.
    EXPECT_EQ(frustum().debug_abort(static_cast<KLN3_abort_code_backdoor>(1), nullptr), 1);
    EXPECT_EQ(frustum().debug_abort(static_cast<KLN3_abort_code_backdoor>(2), nullptr), 0);
    KLN3_backdoor_frustum_functions backdoor{};
    backdoor.make_dormant_in_set = [](void*) {
        ++dormant_calls;
        return 1;
    };
    frustum().set_backdoor_functions(&backdoor);
    EXPECT_EQ(frustum().make_dormant_in_set(nullptr), 1);
    EXPECT_EQ(dormant_calls, 1);
    const std::vector<std::string> expected = {
        "4 KLN3_debug_abort ( 1 NULL )",
        "4 KLN3_debug_abort ( 1 NULL ) : 1 ( T )",
        "5 KLN3_debug_abort ( 2 NULL )",
        "5 KLN3_debug_abort ( 2 NULL ) : 0 ( T )",
        "6 KLN3_make_dormant_in_set ( NULL )",
        "6 KLN3_make_dormant_in_set ( NULL ) : 1 ( T )",
    };
    EXPECT_EQ(lines(), expected);
}
