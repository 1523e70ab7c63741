// The geometry object seen from its callers: construction and kinds, the
// typed queries under the transform switch, the size offsets and setters,
// handing results back to the host, aliases and coplanar classes, and the
// parametric evaluation and curve length of solver-made curves.

#include "kln3/geometry/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "kln3/base/cir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/circle.h"
#include "kln3/geometry/cone.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/line.h"
#include "kln3/geometry/new_geo_3d.h"
#include "kln3/place/geo_3d.h"
#include "kln3/geometry/point.h"
#include "kln3/geometry/set_geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/spline/curve_length_info.h"
#include "kln3/null_frustum.h"

namespace {

// A host that answers fixed data and records every call the geometry makes.
struct recording_frustum : null_frustum {
    KLN3_geometry_type identified = KLN3_GT_CONE;
    KLN3_vec_3d point{4.0, 5.0, 6.0};
    std::vector<std::string> calls;
    std::vector<double> values;

    KLN3_geometry_type g_identify(KLN3_application_geometry*) override
    {
        calls.push_back("identify");
        return identified;
    }
    void point_data(KLN3_vec_3d* p, KLN3_application_geometry*) override
    {
        calls.push_back("point_data");
        *p = point;
    }
    void line_data(KLN3_ray_3d* r, KLN3_application_geometry*) override
    {
        calls.push_back("line_data");
        *r = KLN3_ray_3d(point, KLN3_dir_3d::y_dir());
    }
    void transform(const KLN3_transform_3d& t, KLN3_application_geometry*) override
    {
        calls.push_back("transform");
        values.push_back(t.translation().z());
    }
    void set_radius(double r, KLN3_application_geometry*) override
    {
        calls.push_back("set_radius");
        values.push_back(r);
    }
    void set_minor_radius(double r, KLN3_application_geometry*) override
    {
        calls.push_back("set_minor_radius");
        values.push_back(r);
    }
    void set_half_angle(double a, KLN3_application_geometry*) override
    {
        calls.push_back("set_half_angle");
        values.push_back(a);
    }
    void pattern_new_value(double x, KLN3_application_geometry*) override
    {
        calls.push_back("pattern_new_value");
        values.push_back(x);
    }
    void zft_pattern_new_value(double x, KLN3_application_geometry*) override
    {
        calls.push_back("zft_pattern_new_value");
        values.push_back(x);
    }
    void g_status(KLN3_g_node_status, KLN3_g_node_status, KLN3_application_geometry*) override
    {
        calls.push_back("g_status");
    }
    KLN3_dof dof = KLN3_DOF_ALL;
    KLN3_dof dof_of_set(KLN3_application_geometry*) override
    {
        calls.push_back("dof_of_set");
        return dof;
    }
    int pattern_start_value(double* value, KLN3_application_geometry*) override
    {
        calls.push_back("pattern_start_value");
        *value = 3.5;
        return 1;
    }
    void pattern_data(double* value, KLN3_ray_3d* ray, KLN3_application_geometry*) override
    {
        calls.push_back("pattern_data");
        *value = 2.5;
        *ray = KLN3_ray_3d(point, KLN3_dir_3d::x_dir());
    }
};

KLN3_application_geometry* host_geometry() { return reinterpret_cast<KLN3_application_geometry*>(0x4000); }

// One dimension system with per-system geometry globals, so that the
// transform switch can be set.
struct GeometryModel : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};
    recording_frustum host;

    GeometryModel() { g.set_linear_accuracy_from_resolutions(); }
    void at(KLN3_at_status s) { KLN3_set_transform_switch(g, s); }

    KLN3_transform_3d translation(double x, double y, double z)
    {
        KLN3_transform_3d t;
        t.set_translation_only(KLN3_vec_3d(x, y, z));
        return t;
    }
    // A quarter turn about the z axis through the origin.
    KLN3_transform_3d quarter_turn()
    {
        KLN3_transform_3d t;
        t.set_rotation(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir(), KLN3_dir_3d::y_dir(), nullptr);
        return t;
    }
};

void expect_near(const KLN3_vec_3d& a, const KLN3_vec_3d& b, double tol = 1e-12)
{
    EXPECT_NEAR(a.x(), b.x(), tol);
    EXPECT_NEAR(a.y(), b.y(), tol);
    EXPECT_NEAR(a.z(), b.z(), tol);
}

TEST_F(GeometryModel, UnknownTypeIsAskedOnceAndItsBitFollows)
{
    KLN3_geometry geom(g, host_geometry(), nullptr, KLN3_GT_UNKNOWN, &host);
    EXPECT_EQ(geom.type(), KLN3_GT_CONE);
    EXPECT_EQ(geom.type_bp(), 0x4000u);
    EXPECT_EQ(host.calls, std::vector<std::string>{"identify"});

    KLN3_geometry known(g, host_geometry(), nullptr, KLN3_GT_PLANE, &host);
    EXPECT_EQ(known.type_bp(), 0x8u);
    EXPECT_EQ(host.calls.size(), 1u);

    KLN3_geometry blank(g);
    EXPECT_EQ(blank.type(), KLN3_GT_UNKNOWN);
    EXPECT_EQ(blank.type_bp(), 0x1000000u);
    EXPECT_EQ(blank.debug_value().x(), 0.0);
}

TEST_F(GeometryModel, InternalCurveInAPlaneTakesThePlanarCurveBit)
{
    auto* internal = new KLN3_internal_circle(g, KLN3_cir_3d(g, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 1.0));
    KLN3_geometry geom(g, nullptr, internal, KLN3_GT_UNKNOWN, nullptr);
    EXPECT_EQ(geom.type(), KLN3_GT_CIRCLE);
    EXPECT_EQ(geom.type_bp(), 0x4u);
    geom.erase_internal();
    EXPECT_EQ(geom.internal(), nullptr);
}

TEST_F(GeometryModel, CopyableTypes)
{
    for (int t = -1; t <= 31; ++t) {
        const bool expected = (t >= 0 && t <= 8) || t == 17 || t == 19 || t == 20 || t == 21;
        EXPECT_EQ(KLN3_geometry::can_make_new_copy(static_cast<KLN3_geometry_type>(t)), expected) << t;
    }
}

TEST_F(GeometryModel, QueriesFollowTheSelectedCopy)
{
    KLN3_point p(g, KLN3_vec_3d(1.0, 2.0, 3.0));
    at(KLN3_AT_NONE);
    EXPECT_EQ(p.transform(), nullptr);
    EXPECT_EQ(p.intf_offset(0), nullptr);

    at(KLN3_AT_NORMAL);
    const KLN3_transform_3d up = translation(0.0, 0.0, 5.0);
    p.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    expect_near(p.value(), KLN3_vec_3d(1.0, 2.0, 8.0));
    // Another copy is untouched, and switch 0 reads the cache as it is.
    at(KLN3_AT_JIGGLED);
    expect_near(p.value(), KLN3_vec_3d(1.0, 2.0, 3.0));
    at(KLN3_AT_NONE);
    expect_near(p.value(), KLN3_vec_3d(1.0, 2.0, 3.0));
}

TEST_F(GeometryModel, DirectionsAreRotatedAndTaggedWithTheGeometrysClasses)
{
    KLN3_line line(g, KLN3_ray_3d(KLN3_vec_3d(1.0, 0.0, 0.0), KLN3_dir_3d::x_dir()));
    line.set_parallel_class(7);
    line.set_direction_class(KLN3_TT_PARTITION, 4);
    at(KLN3_AT_NORMAL);
    const KLN3_transform_3d turn = quarter_turn();
    line.concatenate_transform(&turn, KLN3_TRANSFORM_REASON_NONE);

    const KLN3_dir_3d d = line.direction();
    EXPECT_NEAR(d.x(), 0.0, 1e-15);
    EXPECT_NEAR(d.y(), 1.0, 1e-15);
    EXPECT_EQ(d.par_class(), 7);
    EXPECT_EQ(d.dir_class(), 4);
    expect_near(line.value(), KLN3_vec_3d(0.0, 1.0, 0.0));
    // Untagged queries carry no direction class once rotated.
    EXPECT_EQ(line.x_axis().dir_class(), -1);
}

TEST_F(GeometryModel, BaseQueriesReadTheHostEveryTimeAndTheKindOnlyOnRefresh)
{
    KLN3_geometry plain(g, host_geometry(), nullptr, KLN3_GT_POINT, &host);
    expect_near(plain.value(), host.point);
    expect_near(plain.point_value(), host.point);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "point_data"), 2);
    expect_near(plain.line_base_point(), host.point);
    EXPECT_NEAR(plain.line_direction().y(), 1.0, 0.0);

    host.calls.clear();
    KLN3_point point(g, host_geometry(), nullptr, &host);
    point.update_cache(false);
    EXPECT_EQ(host.calls, std::vector<std::string>{"point_data"});
    expect_near(point.value(), host.point);
    expect_near(point.value(), host.point);
    EXPECT_EQ(host.calls.size(), 1u);
    // The host owns a host point's value.
    point.set_value(KLN3_vec_3d(0.0, 0.0, 0.0));
    expect_near(point.value(), host.point);
}

TEST_F(GeometryModel, NeutralAnswersOfAGeometryWithoutTheProperty)
{
    KLN3_geometry bare(g, nullptr, nullptr, KLN3_GT_SET, nullptr);
    expect_near(bare.value(), KLN3_vec_3d(0.0, 0.0, 0.0));
    expect_near(bare.point_value(), KLN3_vec_3d(0.0, 0.0, 0.0));
    EXPECT_TRUE(std::isnan(bare.circle_centre().x()));
    bare.set_parallel_class(5);
    // An undefined direction is still tagged with the geometry's classes.
    EXPECT_TRUE(std::isnan(bare.line_direction().x()));
    EXPECT_EQ(bare.line_direction().par_class(), 5);
    EXPECT_EQ(bare.cone_axis_dir().x(), 1.0);
    EXPECT_EQ(bare.minor_axis_dir().y(), 1.0);
    EXPECT_EQ(bare.circle_radius(), 0.0);
    EXPECT_EQ(bare.radius(), 0.0);

    KLN3_geometry surface(g, nullptr, nullptr, KLN3_GT_PARAMETRIC_SURFACE, nullptr);
    EXPECT_EQ(surface.direction().z(), 1.0);
    KLN3_geometry spin(g, nullptr, nullptr, KLN3_GT_SPIN_SURFACE, nullptr);
    EXPECT_EQ(spin.radius(), 1.0);
}

TEST_F(GeometryModel, SizeOffsetsGoToTheirOwnIndex)
{
    at(KLN3_AT_NORMAL);
    // Without internal geometry the torus radii are the offsets alone, the
    // circle radius 0 whatever its offset.
    KLN3_geometry torus(g, nullptr, nullptr, KLN3_GT_TORUS, nullptr);
    torus.concatenate_offset(0.25, 0);
    torus.concatenate_offset(0.5, 1);
    EXPECT_EQ(torus.torus_major_radius(), 0.25);
    EXPECT_EQ(torus.torus_minor_radius(), 0.5);
    EXPECT_EQ(torus.major_radius(), 0.25);
    EXPECT_EQ(torus.minor_radius(), 0.5);
    EXPECT_EQ(torus.circle_radius(), 0.0);

    auto* internal = new KLN3_internal_circle(g, KLN3_cir_3d(g, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 2.0));
    KLN3_geometry circle(g, nullptr, internal, KLN3_GT_CIRCLE, nullptr);
    circle.set_radius(3.0);
    EXPECT_DOUBLE_EQ(circle.radius(), 3.0);
    EXPECT_DOUBLE_EQ(*circle.intf_offset(0), 1.0);
    // The same radius again concatenates a zero offset.
    circle.set_radius(3.0);
    EXPECT_DOUBLE_EQ(*circle.intf_offset(0), 1.0);
    EXPECT_DOUBLE_EQ(circle.circle_root_radius(KLN3_ALIAS_NONE), 3.0);
    EXPECT_EQ(circle.circle_root_radius(KLN3_ALIAS_PLANE), 0.0);
    circle.erase_internal();

    // The pattern value replaces its offset.
    KLN3_geometry pattern(g, nullptr, nullptr, KLN3_GT_LINEAR_PATTERN, nullptr);
    pattern.set_pattern_value(4.0);
    pattern.set_pattern_value(4.0);
    EXPECT_EQ(pattern.pattern_value(), 4.0);
}

TEST_F(GeometryModel, HandingBackMakesNoCallForAnIdentity)
{
    KLN3_circle circle(g, host_geometry(), nullptr, &host);
    at(KLN3_AT_NORMAL);
    bool handed = false;
    int sizes = -7;
    circle.apply_transform(&handed, &sizes);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(handed);
    EXPECT_EQ(sizes, -7);

    const KLN3_transform_3d up = translation(0.0, 0.0, 2.0);
    circle.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    circle.concatenate_offset(0.5, 0);
    circle.apply_transform(&handed, &sizes);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"transform", "set_radius"}));
    EXPECT_EQ(host.values[0], 2.0);
    EXPECT_TRUE(handed);
    EXPECT_EQ(sizes, 1);
}

TEST_F(GeometryModel, ConeHalfAngleOffsetThreshold)
{
    struct {
        double offset;
        bool called;
    } cases[] = {{1e-16, false}, {1e-14, true}, {-1e-14, true}};
    for (const auto& c : cases) {
        recording_frustum h;
        KLN3_cone cone(g, host_geometry(), nullptr, &h);
        at(KLN3_AT_NORMAL);
        cone.concatenate_offset(c.offset, 0);
        int sizes = 0;
        cone.apply_transform(nullptr, &sizes);
        EXPECT_EQ(!h.calls.empty() && h.calls[0] == "set_half_angle", c.called) << c.offset;
        EXPECT_EQ(sizes, c.called ? 1 : 0);
    }
}

TEST_F(GeometryModel, EllipseAndTorusSizesCountEach)
{
    KLN3_geometry torus(g, host_geometry(), nullptr, KLN3_GT_TORUS, &host);
    at(KLN3_AT_NORMAL);
    torus.concatenate_offset(1.0, 0);
    torus.concatenate_offset(2.0, 1);
    int sizes = 0;
    torus.apply_transform(nullptr, &sizes);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set_radius", "set_minor_radius"}));
    EXPECT_EQ(host.values, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(sizes, 2);
}

TEST_F(GeometryModel, PatternValueGoesToThePlainCallWithoutGref)
{
    KLN3_geometry pattern(g, host_geometry(), nullptr, KLN3_GT_CIRCULAR_PATTERN, &host);
    at(KLN3_AT_NORMAL);
    pattern.set_pattern_value(0.75);
    int sizes = 0;
    pattern.apply_transform(nullptr, &sizes);
    EXPECT_EQ(host.calls, std::vector<std::string>{"pattern_new_value"});
    EXPECT_EQ(host.values[0], 0.75);
}

TEST_F(GeometryModel, TempApplyTransformsOnlyIf)
{
    at(KLN3_AT_JIGGLED_DIMENSIONS);
    {
        KLN3_temp_apply_transforms scope(g, KLN3_AT_JIGGLED, KLN3_AT_NORMAL);
        EXPECT_EQ(KLN3_transform_switch(g), KLN3_AT_JIGGLED_DIMENSIONS);
    }
    {
        KLN3_temp_apply_transforms scope(g, true);
        EXPECT_EQ(KLN3_transform_switch(g), KLN3_AT_NONE);
    }
    EXPECT_EQ(KLN3_transform_switch(g), KLN3_AT_JIGGLED_DIMENSIONS);
}

TEST_F(GeometryModel, AGeometryOutsideASetOwnsItsTransform)
{
    KLN3_point p(g, KLN3_vec_3d(0.0, 0.0, 0.0));
    p.reset_for_resolve();
    EXPECT_TRUE(p.independent_transform());
    EXPECT_EQ(p.transform_owner(), &p);
    EXPECT_FALSE(p.transform_from_set());
}

TEST_F(GeometryModel, StatusChangesReachTheHostOnlyWhenTheyDiffer)
{
    KLN3_geometry geom(g, host_geometry(), nullptr, KLN3_GT_POINT, &host);
    geom.apply_changed_status(static_cast<KLN3_g_node_status>(1), static_cast<KLN3_g_node_status>(1));
    EXPECT_TRUE(host.calls.empty());
    geom.apply_changed_status(static_cast<KLN3_g_node_status>(1), static_cast<KLN3_g_node_status>(2));
    EXPECT_EQ(host.calls, std::vector<std::string>{"g_status"});
}


TEST_F(GeometryModel, SetFreedomsAreReadOnceWhileLocked)
{
    KLN3_set set(g, host_geometry(), nullptr, &host);
    EXPECT_TRUE(set.update_cache(true));
    EXPECT_TRUE(set.set_full_dof());
    host.dof = KLN3_DOF_GEOMETRIES_ONLY;
    EXPECT_FALSE(set.update_cache(true));
    EXPECT_TRUE(set.set_full_dof());
    EXPECT_EQ(host.calls, std::vector<std::string>{"dof_of_set"});
}

TEST_F(GeometryModel, PatternReadsItsStartValueAndRay)
{
    KLN3_pattern_geometry plain(g, host_geometry(), nullptr, KLN3_GT_LINEAR_PATTERN, &host, false);
    EXPECT_TRUE(std::isnan(plain.pattern_base_point().x()));
    EXPECT_FALSE(plain.initial_frustum_value());
    EXPECT_TRUE(plain.update_cache(false));
    EXPECT_TRUE(plain.initial_frustum_value());
    EXPECT_EQ(plain.initial_pattern_value(), 2.5);
    expect_near(plain.value(), host.point);
    EXPECT_EQ(plain.direction().x(), 1.0);
    EXPECT_FALSE(plain.pattern_periodic());
    plain.set_pattern_period(4);
    EXPECT_TRUE(plain.pattern_periodic());

    host.calls.clear();
    KLN3_pattern_geometry kept(g, host_geometry(), nullptr, KLN3_GT_CIRCULAR_PATTERN, &host, true);
    kept.update_cache(false);
    EXPECT_EQ(kept.initial_pattern_value(), 3.5);
    EXPECT_EQ(host.calls, std::vector<std::string>{"pattern_start_value"});
    // A pattern whose reference the host keeps gets its value through the
    // other call and never its rigid transform.
    host.calls.clear();
    at(KLN3_AT_NORMAL);
    const KLN3_transform_3d up = translation(0.0, 0.0, 1.0);
    kept.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    kept.set_pattern_value(4.0);
    bool handed = false;
    kept.apply_transform(&handed, nullptr);
    EXPECT_FALSE(handed);
    EXPECT_EQ(host.calls, std::vector<std::string>{"zft_pattern_new_value"});
    EXPECT_EQ(host.values.back(), 4.0);
}

TEST_F(GeometryModel, FactoryMakesTheKindOfAHostGeometry)
{
    struct {
        KLN3_geometry_type type;
        bool kind;
    } cases[] = {{KLN3_GT_POINT, true}, {KLN3_GT_CONE, true}, {KLN3_GT_SET, true},
                 {KLN3_GT_LINEAR_PATTERN, true}, {static_cast<KLN3_geometry_type>(25), false}};
    for (const auto& c : cases) {
        std::unique_ptr<KLN3_geometry> geom(KLN3_new_geometry(g, host_geometry(), nullptr, c.type, &host));
        ASSERT_NE(geom, nullptr);
        EXPECT_EQ(geom->type(), c.type);
        EXPECT_EQ(typeid(*geom) != typeid(KLN3_geometry), c.kind) << c.type;
    }
    // Without a host geometry: a plain geometry.
    std::unique_ptr<KLN3_geometry> bare(KLN3_new_geometry(g, nullptr, nullptr, KLN3_GT_POINT, nullptr));
    EXPECT_TRUE(typeid(*bare) == typeid(KLN3_geometry));
}


TEST_F(GeometryModel, TranslationOnlyComparisons)
{
    KLN3_line a(g, KLN3_ray_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir()));
    KLN3_line b(g, KLN3_ray_3d(KLN3_vec_3d(5.0, 1.0, 0.0), KLN3_dir_3d::x_dir()));
    KLN3_line c(g, KLN3_ray_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::y_dir()));
    EXPECT_TRUE(a.is_translation_only(&b));
    EXPECT_FALSE(a.is_translation_only(&c));
    KLN3_point p(g, KLN3_vec_3d(0.0, 0.0, 0.0));
    KLN3_point q(g, KLN3_vec_3d(1.0, 0.0, 0.0));
    EXPECT_TRUE(p.is_translation_only(&q));

    // Three rotational freedoms: the rotations of the two transforms decide.
    KLN3_geometry s1(g, nullptr, nullptr, KLN3_GT_SET, nullptr);
    KLN3_geometry s2(g, nullptr, nullptr, KLN3_GT_SET, nullptr);
    at(KLN3_AT_NORMAL);
    const KLN3_transform_3d up = translation(0.0, 0.0, 4.0);
    s1.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    EXPECT_TRUE(s1.is_translation_only(&s2));
    const KLN3_transform_3d turn = quarter_turn();
    s2.concatenate_transform(&turn, KLN3_TRANSFORM_REASON_NONE);
    EXPECT_FALSE(s1.is_translation_only(&s2));
}

TEST_F(GeometryModel, RefreshReportsAHostMoveBeyondTheAccuracy)
{
    KLN3_point point(g, host_geometry(), nullptr, &host);
    point.update_cache(false);
    EXPECT_FALSE(point.update_cache(true));
    host.point = KLN3_vec_3d(4.0, 5.0, 6.0 + 1e-6);
    EXPECT_TRUE(point.update_cache(true));
    // The host took the solution (copy 1 moved the point by 1): read
    // outside the solve, the point has not changed.
    at(KLN3_AT_NORMAL);
    const KLN3_transform_3d up = translation(0.0, 0.0, 1.0);
    point.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    at(KLN3_AT_NONE);
    host.point = KLN3_vec_3d(4.0, 5.0, 7.0 + 1e-6);
    EXPECT_FALSE(point.update_cache(true));
    host.point = KLN3_vec_3d(4.0, 5.0, 7.0);
    EXPECT_TRUE(point.update_cache(true));
}

TEST_F(GeometryModel, RefreshReportsAReversedLine)
{
    struct reversing : recording_frustum {
        bool reversed = false;
        void line_data(KLN3_ray_3d* r, KLN3_application_geometry*) override
        {
            *r = KLN3_ray_3d(point, reversed ? -KLN3_dir_3d::y_dir() : KLN3_dir_3d::y_dir());
        }
    } h;
    KLN3_line line(g, host_geometry(), nullptr, &h);
    line.update_cache(false);
    EXPECT_FALSE(line.update_cache(true));
    h.reversed = true;
    EXPECT_TRUE(line.update_cache(true));
}


TEST_F(GeometryModel, RotationTestsOnTheJiggledSolution)
{
    KLN3_line along_z(g, KLN3_ray_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir()));
    KLN3_line along_x(g, KLN3_ray_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir()));
    // No change between the copies: class 1.
    EXPECT_EQ(KLN3_rotation_class(&along_z), 1);
    // Copy 2 turned about z: parallel to a z line, not to an x line.
    at(KLN3_AT_JIGGLED);
    const KLN3_transform_3d turn = quarter_turn();
    along_z.concatenate_transform(&turn, KLN3_TRANSFORM_REASON_NONE);
    along_x.concatenate_transform(&turn, KLN3_TRANSFORM_REASON_NONE);
    at(KLN3_AT_NONE);
    EXPECT_EQ(KLN3_rotation_class(&along_z), 1);
    EXPECT_EQ(KLN3_rotation_class(&along_x), 0);
    // A pure translation between the copies: class 2.
    KLN3_line shifted(g, KLN3_ray_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir()));
    at(KLN3_AT_JIGGLED);
    const KLN3_transform_3d up = translation(0.0, 0.0, 1.0);
    shifted.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    at(KLN3_AT_NONE);
    EXPECT_EQ(KLN3_rotation_class(&shifted), 2);

    // Folding: one direction leaves one rotation, a second direction none;
    // points change nothing.
    KLN3_line a(g, KLN3_ray_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir()));
    KLN3_line b(g, KLN3_ray_3d(KLN3_vec_3d(1.0, 0.0, 0.0), KLN3_dir_3d::z_dir()));
    KLN3_line c(g, KLN3_ray_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::y_dir()));
    KLN3_point p(g, KLN3_vec_3d(0.0, 0.0, 0.0));
    KLN3_dir_3d recorded;
    KLN3_geometry* none[] = {&p};
    EXPECT_EQ(KLN3_fold_rotational_freedom(none, 1, &recorded), 3);
    KLN3_geometry* parallel[] = {&p, &a, &b};
    EXPECT_EQ(KLN3_fold_rotational_freedom(parallel, 3, &recorded), 1);
    EXPECT_EQ(recorded.z(), 1.0);
    KLN3_geometry* crossing[] = {&a, &b, &c};
    EXPECT_EQ(KLN3_fold_rotational_freedom(crossing, 3, &recorded), 0);
}


TEST_F(GeometryModel, ConeSizesTakeTheirOwnOffsets)
{
    struct cone_host : recording_frustum {
        KLN3_g3_globals* globals = nullptr;
        void cone_data(KLN3_con_3d* cone, KLN3_application_geometry*) override
        {
            // Base circle of radius 2 at the origin about z, half angle 30
            // degrees.
            *cone = KLN3_con_3d(KLN3_cir_3d(*globals, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 2.0), 0.5,
                                std::sqrt(0.75));
        }
    } h;
    h.globals = &g;
    KLN3_cone cone(g, host_geometry(), nullptr, &h);
    cone.update_cache(false);
    EXPECT_DOUBLE_EQ(cone.cone_radius(), 2.0);
    EXPECT_DOUBLE_EQ(cone.cone_half_angle(), std::atan2(0.5, std::sqrt(0.75)));
    at(KLN3_AT_NORMAL);
    cone.set_cone_radius(2.5);
    cone.set_half_angle(0.6);
    EXPECT_DOUBLE_EQ(cone.cone_radius(), 2.5);
    EXPECT_DOUBLE_EQ(cone.cone_half_angle(), 0.6);
    EXPECT_DOUBLE_EQ(*cone.intf_offset(1), 0.5);
    // The apex lies on the axis, radius / tan(half angle) from the base.
    at(KLN3_AT_NONE);
    EXPECT_NEAR(cone.cone_apex().z(), 2.0 * std::sqrt(0.75) / 0.5, 1e-12);
    // Past the apex along the ruling.
    EXPECT_TRUE(cone.too_close_to_apex(4.5, 0.0));
    EXPECT_FALSE(cone.too_close_to_apex(3.5, 0.0));
}

TEST_F(GeometryModel, CopiesKeepClassesAndCoplanarLists)
{
    KLN3_geometry line(g, nullptr, nullptr, KLN3_GT_LINE, nullptr);
    line.set_parallel_class(3);
    line.set_identity_class(4);
    line.set_line_class(KLN3_TT_LOCAL, 8);
    line.set_coplanar_class_number(KLN3_ALIAS_NONE, 5);
    line.set_coplanar_class_number(KLN3_ALIAS_NONE, 6);
    at(KLN3_AT_NORMAL);
    const KLN3_transform_3d up = translation(0.0, 0.0, 1.0);
    line.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    KLN3_geometry copy(&line);
    EXPECT_EQ(copy.type(), KLN3_GT_LINE);
    EXPECT_EQ(copy.parallel_class(), 3);
    EXPECT_EQ(copy.identity_class(), 4);
    EXPECT_EQ(copy.line_class(KLN3_TT_LOCAL), 8);
    EXPECT_TRUE(copy.in_coplanar_class(KLN3_ALIAS_NONE, 6));
    EXPECT_EQ(copy.coplanar_class(), 2);
    EXPECT_EQ(copy.transform()->translation().z(), 1.0);
    // The copy's list is its own.
    line.reset_class_numbers();
    EXPECT_TRUE(copy.in_coplanar_class(KLN3_ALIAS_NONE, 5));

    // A bare point copy of a moved point stands where the point stands.
    KLN3_point p(g, KLN3_vec_3d(1.0, 1.0, 1.0));
    p.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    KLN3_point q(&p);
    EXPECT_EQ(q.value().z(), 2.0);
    EXPECT_EQ(q.vec().z(), 1.0);
}


TEST_F(GeometryModel, EllipseRadiiAxesAndCurvature)
{
    struct ellipse_host : recording_frustum {
        void ellipse_data(KLN3_ell_3d* e, KLN3_application_geometry*) override
        {
            *e = KLN3_ell_3d(KLN3_pla_3d(KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir()), KLN3_dir_3d::x_dir(), 3.0, 2.0);
        }
    } h;
    std::unique_ptr<KLN3_geometry> ellipse(KLN3_new_geometry(g, host_geometry(), nullptr, KLN3_GT_ELLIPSE, &h));
    ellipse->update_cache(false);
    EXPECT_EQ(ellipse->radius(), 3.0);
    EXPECT_EQ(ellipse->minor_radius(), 2.0);
    EXPECT_NEAR(ellipse->minor_axis_dir().y(), 1.0, 1e-15);
    EXPECT_EQ(ellipse->minor_axis_dir().dir_class(), -1);
    // Curvature a / b^2 at the end of the major axis, b / a^2 at the minor.
    EXPECT_NEAR(ellipse->curvature(0.0, KLN3_DS_NO_DISCONTINUITY), 3.0 / 4.0, 1e-14);
    EXPECT_NEAR(ellipse->curvature(M_PI / 2.0, KLN3_DS_NO_DISCONTINUITY), 2.0 / 9.0, 1e-14);
    at(KLN3_AT_NORMAL);
    ellipse->set_minor_radius(2.5);
    ellipse->set_major_radius(3.5);
    EXPECT_DOUBLE_EQ(ellipse->minor_radius(), 2.5);
    EXPECT_DOUBLE_EQ(*ellipse->intf_offset(1), 0.5);
    EXPECT_DOUBLE_EQ(*ellipse->intf_offset(0), 0.5);
    int sizes = 0;
    ellipse->apply_transform(nullptr, &sizes);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"set_radius", "set_minor_radius"}));
    EXPECT_EQ(h.values, (std::vector<double>{3.5, 2.5}));
}

// Aliases and coplanar classes.

TEST_F(GeometryModel, KindsUnderAnAlias)
{
    struct {
        KLN3_geometry_type own;
        KLN3_geometry_type direction, centre, plane, rigid, none, alias, true_alias;
    } cases[] = {
        {KLN3_GT_CIRCLE, KLN3_GT_PLANE, KLN3_GT_LINE, KLN3_GT_PLANE, KLN3_GT_CIRCLE, KLN3_GT_CIRCLE, KLN3_GT_LINE,
         KLN3_GT_CIRCLE},
        {KLN3_GT_SPHERE, KLN3_GT_PLANE, KLN3_GT_POINT, KLN3_GT_PLANE, KLN3_GT_POINT, KLN3_GT_SPHERE, KLN3_GT_POINT,
         KLN3_GT_POINT},
        {KLN3_GT_CYLINDER, KLN3_GT_PLANE, KLN3_GT_LINE, KLN3_GT_PLANE, KLN3_GT_LINE, KLN3_GT_CYLINDER,
         KLN3_GT_LINE, KLN3_GT_LINE},
        {KLN3_GT_LINEAR_PATTERN, KLN3_GT_PLANE, KLN3_GT_LINEAR_PATTERN, KLN3_GT_PLANE, KLN3_GT_LINE,
         KLN3_GT_LINEAR_PATTERN, KLN3_GT_LINEAR_PATTERN, KLN3_GT_LINEAR_PATTERN},
        {KLN3_GT_TORUS, KLN3_GT_PLANE, KLN3_GT_LINE, KLN3_GT_PLANE, KLN3_GT_CIRCLE, KLN3_GT_TORUS, KLN3_GT_TORUS,
         KLN3_GT_TORUS},
        {static_cast<KLN3_geometry_type>(18), KLN3_GT_PLANE, static_cast<KLN3_geometry_type>(18), KLN3_GT_PLANE,
         KLN3_GT_PARAMETRIC_SURFACE, static_cast<KLN3_geometry_type>(18), static_cast<KLN3_geometry_type>(18),
         static_cast<KLN3_geometry_type>(18)},
    };
    for (const auto& c : cases) {
        KLN3_geometry geom(g, nullptr, nullptr, c.own, nullptr);
        EXPECT_EQ(geom.alias_type(KLN3_ALIAS_DIRECTION), c.direction) << c.own;
        EXPECT_EQ(geom.alias_type(KLN3_ALIAS_CENTRE), c.centre) << c.own;
        EXPECT_EQ(geom.alias_type(KLN3_ALIAS_PLANE), c.plane) << c.own;
        EXPECT_EQ(geom.alias_type(KLN3_ALIAS_RIGID), c.rigid) << c.own;
        EXPECT_EQ(geom.alias_type(KLN3_ALIAS_NONE), c.none) << c.own;
        EXPECT_EQ(geom.alias_type(static_cast<KLN3_alias_type>(9)), c.none) << c.own;
        EXPECT_EQ(geom.alias(), c.alias) << c.own;
        EXPECT_EQ(geom.true_alias(), c.true_alias) << c.own;
    }
}

TEST_F(GeometryModel, CoplanarListsOfPointsAndSingleNumbersOfPlanes)
{
    KLN3_geometry point(g, nullptr, nullptr, KLN3_GT_POINT, nullptr);
    point.set_coplanar_class_number(KLN3_ALIAS_NONE, 7);
    point.set_coplanar_class_number(KLN3_ALIAS_NONE, 7);
    EXPECT_EQ(point.coplanar_class(), 1);
    point.set_coplanar_class_number(KLN3_ALIAS_NONE, 9);
    EXPECT_EQ(point.coplanar_class(), 2);
    EXPECT_TRUE(point.in_coplanar_class(KLN3_ALIAS_NONE, 7));
    EXPECT_TRUE(point.in_coplanar_class(KLN3_ALIAS_NONE, 9));
    EXPECT_TRUE(point.multiple_coplanar_classes());

    KLN3_geometry plane(g, nullptr, nullptr, KLN3_GT_PLANE, nullptr);
    plane.set_coplanar_class_number(KLN3_ALIAS_NONE, 9);
    EXPECT_EQ(plane.plane_coplanar_class(), 9);
    int n = 0;
    EXPECT_TRUE(point.common_coplanar_class(KLN3_ALIAS_NONE, &plane, KLN3_ALIAS_NONE, &n));
    EXPECT_EQ(n, 9);

    KLN3_geometry line(g, nullptr, nullptr, KLN3_GT_LINE, nullptr);
    line.set_coplanar_class_number(KLN3_ALIAS_NONE, 9);
    EXPECT_TRUE(line.same_coplanar_class(KLN3_ALIAS_NONE, &plane, KLN3_ALIAS_NONE));
    KLN3_geometry sweep(g, nullptr, nullptr, KLN3_GT_SWEEP_SURFACE, nullptr);
    EXPECT_FALSE(sweep.same_coplanar_class(KLN3_ALIAS_PLANE, &plane, KLN3_ALIAS_NONE));

    // Replacing stops at the first match.
    point.replace_coplanar_class_number(KLN3_ALIAS_NONE, 9, 11);
    EXPECT_TRUE(point.in_coplanar_class(KLN3_ALIAS_NONE, 11));
    EXPECT_FALSE(point.in_coplanar_class(KLN3_ALIAS_NONE, 9));

    // Storing 0 clears everything, and leaves no list of a lone 0.
    point.set_coplanar_class_number(KLN3_ALIAS_NONE, 0);
    EXPECT_FALSE(point.coplanar_class_assigned(KLN3_ALIAS_NONE));
    EXPECT_EQ(point.coplanar_class(), 0);
    plane.set_coplanar_class_number(KLN3_ALIAS_NONE, 0);
    EXPECT_EQ(plane.plane_coplanar_class(), 0);
    point.reset_class_numbers();
    EXPECT_EQ(point.coplanar_class(), 0);
}

TEST_F(GeometryModel, DirectionAlignmentOnlyForDirectedGeometries)
{
    KLN3_geometry sphere(g, nullptr, nullptr, KLN3_GT_SPHERE, nullptr);
    sphere.set_direction_alignment_class(KLN3_TT_PARTITION, 5);
    EXPECT_EQ(sphere.direction_alignment_class(), 0);
    EXPECT_EQ(sphere.direction_alignment_sign(), 0);

    KLN3_geometry line(g, nullptr, nullptr, KLN3_GT_LINE, nullptr);
    line.set_direction_alignment_class(KLN3_TT_PARTITION, -3);
    EXPECT_EQ(line.direction_alignment_class(), -3);
    EXPECT_EQ(line.direction_alignment_sign(), -1);
    // Contexts 2, 3, 4 and 6 share context 0's numbers.
    EXPECT_EQ(line.direction_alignment_class(KLN3_TT_RESOLVING), -3);
    EXPECT_EQ(line.direction_alignment_class(KLN3_TT_LOCAL), 0);
}

TEST_F(GeometryModel, CopyingClassesBetweenHolderKinds)
{
    std::unique_ptr<KLN3_gtype_classes> cylinder(KLN3_new_gtype_classes(KLN3_GT_CYLINDER));
    cylinder->set_direction_class(1);
    cylinder->set_direction_alignment_class(2);
    cylinder->set_line_class(3);
    cylinder->set_radius_class(4);
    cylinder->set_cylinder_class(5);
    std::unique_ptr<KLN3_gtype_classes> circle(KLN3_new_gtype_classes(KLN3_GT_CIRCLE));
    circle->set_circle_class(8);
    circle->set_plane_class(9);
    KLN3_copy_gtype_classes(circle.get(), *cylinder);
    EXPECT_EQ(circle->direction_class(), 1);
    EXPECT_EQ(circle->direction_alignment_class(), 2);
    EXPECT_EQ(circle->line_class(), 3);
    EXPECT_EQ(circle->radius_class(), 4);
    EXPECT_EQ(circle->circle_class(), 0);
    EXPECT_EQ(circle->plane_class(), 0);
    EXPECT_EQ(circle->cylinder_class(), 0);
    EXPECT_EQ(KLN3_new_gtype_classes(static_cast<KLN3_geometry_type>(22)), nullptr);
}

// Parametric evaluation and curve length of a solver-made circle.

struct SolverCircle : GeometryModel {
    KLN3_geometry circle{g, nullptr,
                         new KLN3_internal_circle(g, KLN3_cir_3d(g, KLN3_vec_3d(1.0, 0.0, 0.0),
                                                                 KLN3_dir_3d::z_dir(), 2.0)),
                         KLN3_GT_CIRCLE, nullptr};
    ~SolverCircle() override { circle.erase_internal(); }
};

TEST_F(SolverCircle, LimitsRangeAndAccuracy)
{
    double lo = -1.0, hi = -1.0;
    EXPECT_EQ(circle.parametric_limits(&lo, &hi), KLN3_PARAMETRIC_PERIODIC);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 2.0 * M_PI);
    EXPECT_NEAR(circle.parameter_map_into_range(-0.5), 2.0 * M_PI - 0.5, 1e-15);
    EXPECT_NEAR(circle.parameter_map_into_range(7.0), 7.0 - 2.0 * M_PI, 1e-15);

    KLN3_geometry ellipse(g, nullptr, nullptr, KLN3_GT_ELLIPSE, nullptr);
    EXPECT_EQ(ellipse.parametric_accuracy(), 2.220446049250313e-15 * 2.0 * M_PI);
    KLN3_geometry set(g, nullptr, nullptr, KLN3_GT_SET, nullptr);
    EXPECT_EQ(set.parametric_limits(&lo, &hi), KLN3_PARAMETRIC_PERIODIC);
    EXPECT_EQ(hi, 0.0);
    EXPECT_EQ(set.parametric_accuracy(), 0.0);
}

TEST_F(SolverCircle, EvaluationLiesOnTheCircle)
{
    for (double t : {0.0, 0.3, 1.7, 4.0}) {
        KLN3_vec_3d p, d1, d2;
        circle.curve_evaluator(t, &p, &d1, &d2, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
        EXPECT_NEAR(p.distance_to_vec(KLN3_vec_3d(1.0, 0.0, 0.0)), 2.0, 1e-12) << t;
        EXPECT_NEAR(d1.length(), 2.0, 1e-12) << t;
        EXPECT_NEAR(d2.length(), 2.0, 1e-12) << t;
        EXPECT_NEAR(p.z(), 0.0, 1e-15);
    }
    EXPECT_DOUBLE_EQ(circle.curvature(0.4, KLN3_DS_NO_DISCONTINUITY), 0.5);
    KLN3_geometry line(g, nullptr, nullptr, KLN3_GT_LINE, nullptr);
    EXPECT_EQ(line.curvature(0.4, KLN3_DS_NO_DISCONTINUITY), 0.0);
}

TEST_F(SolverCircle, CurveLengthOverPeriods)
{
    const double full = 4.0 * M_PI;
    struct {
        double a, b, expected;
    } cases[] = {
        {0.0, 0.0, 0.0},
        {1.0, 1.0 + 1e-16, 0.0},
        {0.0, 2.0 * M_PI, full},
        {0.0, 2.5 * 2.0 * M_PI, 2.0 * full + 0.5 * full},
        {1.0, 2.0, 2.0},
        {2.0, 1.0, -2.0},
        // From near the end across the join: the piece to the end plus the
        // piece from the start.
        {6.0, 2.0 * M_PI + 0.5, 2.0 * (2.0 * M_PI - 6.0) + 2.0 * 0.5},
    };
    for (const auto& c : cases) {
        double length = -99.0;
        EXPECT_TRUE(circle.curve_length(c.a, c.b, &length, nullptr)) << c.a << " " << c.b;
        EXPECT_NEAR(length, c.expected, 1e-9) << c.a << " " << c.b;
    }
}


// Sampling, primitives and normals.

// A help point at a fixed position.
struct fixed_help_point : KLN3_help_point {
    fixed_help_point(KLN3_g3_globals& g, const KLN3_vec_3d& p) : KLN3_help_point(g), at(p) {}
    KLN3_vec_3d vector() override { return at; }
    KLN3_vec_3d at;
};

TEST_F(SolverCircle, BoxSamplesAndPrimitive)
{
    KLN3_geometry_box box(g.resolutions());
    circle.add_to_box(&box);
    EXPECT_EQ(box.n_points(), 2);
    EXPECT_DOUBLE_EQ(box.x_min(), -1.0);
    EXPECT_DOUBLE_EQ(box.x_max(), 3.0);
    EXPECT_DOUBLE_EQ(box.z_min(), -2.0);
    EXPECT_DOUBLE_EQ(box.z_max(), 2.0);

    // Under the plane alias the primitive is the circle's plane; under the
    // centre alias its axis line.
    KLN3_geo_3d* plane = KLN3_new_geo_3d(&circle, KLN3_ALIAS_PLANE);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->type(), KLN3_GT_PLANE);
    plane->erase();
    KLN3_geo_3d* axis = KLN3_new_geo_3d(&circle, KLN3_ALIAS_CENTRE);
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->type(), KLN3_GT_LINE);
    axis->erase();
    EXPECT_EQ(KLN3_new_geo_3d(KLN3_GT_PARAMETRIC_SURFACE, &circle), nullptr);
    EXPECT_EQ(KLN3_new_geo_3d(KLN3_GT_POINT, nullptr), nullptr);
}

TEST_F(GeometryModel, PointsAddTheirValueAndSetsNothing)
{
    KLN3_geometry_box box(g.resolutions());
    KLN3_point p(g, KLN3_vec_3d(1.0, -2.0, 3.0));
    p.add_to_box(&box);
    KLN3_geometry set(g, nullptr, nullptr, KLN3_GT_SET, nullptr);
    set.add_to_box(&box);
    KLN3_geometry beyond(g, nullptr, nullptr, static_cast<KLN3_geometry_type>(22), nullptr);
    beyond.add_to_box(&box);
    EXPECT_EQ(box.n_points(), 1);
    EXPECT_EQ(box.y_min(), -2.0);
}

TEST_F(GeometryModel, SurfaceNormalsOfSphereCylinderAndPlane)
{
    auto* sphere_data = new KLN3_internal_sphere(g, KLN3_vec_3d(1.0, 1.0, 1.0), 2.0);
    KLN3_geometry sphere(g, nullptr, sphere_data, KLN3_GT_SPHERE, nullptr);
    fixed_help_point on(g, KLN3_vec_3d(1.0, 1.0, 3.0));
    KLN3_dir_3d n;
    EXPECT_TRUE(sphere.surface_normal(&on, &n, KLN3_ALIAS_NONE));
    EXPECT_NEAR(n.z(), 1.0, 1e-15);
    fixed_help_point centre(g, KLN3_vec_3d(1.0, 1.0, 1.0));
    EXPECT_FALSE(sphere.surface_normal(&centre, &n, KLN3_ALIAS_NONE));
    // Under the plane alias the normal is the geometry's direction.
    EXPECT_TRUE(sphere.surface_normal(&on, &n, KLN3_ALIAS_PLANE));
    EXPECT_EQ(n.z(), 1.0);
    sphere.erase_internal();

    auto* cylinder_data = new KLN3_internal_cylinder(g, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 1.0);
    KLN3_geometry cylinder(g, nullptr, cylinder_data, KLN3_GT_CYLINDER, nullptr);
    fixed_help_point side(g, KLN3_vec_3d(0.0, -1.0, 7.0));
    EXPECT_TRUE(cylinder.surface_normal(&side, &n, KLN3_ALIAS_NONE));
    EXPECT_NEAR(n.y(), -1.0, 1e-15);
    EXPECT_NEAR(n.z(), 0.0, 1e-15);
    fixed_help_point on_axis(g, KLN3_vec_3d(0.0, 0.0, 7.0));
    EXPECT_FALSE(cylinder.surface_normal(&on_axis, &n, KLN3_ALIAS_NONE));
    cylinder.erase_internal();
}

}  // namespace
