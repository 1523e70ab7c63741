#include "kln3/geometry/geometry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kln3/base/system_fixture.h"

namespace {

// The system of the bare geometries; they never move.
KLN3_g3_globals& bare_globals()
{
    static test_system system;
    return system.globals;
}

// A bare geometry whose type bit and holders the tests set directly.
class test_geometry : public KLN3_geometry {
public:
    explicit test_geometry(KLN3_geometry_type_bp bit = 0, KLN3_geometry_type type = KLN3_GT_UNKNOWN)
        : KLN3_geometry(bare_globals(), type, bit)
    {
    }
    // Every kind's position and direction queries answer the fixed values.
    KLN3_vec_3d point_value() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d line_base_point() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d plane_base_point() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d circle_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d ellipse_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d cylinder_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d sphere_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d torus_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d cone_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d spin_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d pattern_base_point() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_dir_3d line_direction() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d plane_normal() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d circle_axis() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d ellipse_axis() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d cylinder_axis_dir() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d torus_axis_dir() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d cone_axis_dir() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d spin_direction() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d sweep_direction() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d pcurve_direction() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d pattern_direction() override { return KLN3_dir_3d::z_dir(); }
    using KLN3_geometry::direction_class;

    using KLN3_geometry::immutable_cached_data_locked;
    using KLN3_geometry::lock_immutable_cache;
    using KLN3_geometry::set_type_bp;
    using KLN3_geometry::set_type_classes;
};

// A geometry that answers for another one.
class copy_of : public test_geometry {
public:
    explicit copy_of(KLN3_geometry* original) : m_original(original) {}
    KLN3_geometry* original_geometry() override { return m_original; }

private:
    KLN3_geometry* m_original;
};

// A holder that keeps a direction and a circle class and counts resets and
// deletions.
class counting_holder : public KLN3_gtype_classes {
public:
    explicit counting_holder(int* deleted = nullptr) : m_deleted(deleted) {}
    ~counting_holder() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    int direction_class() const override { return direction; }
    void set_direction_class(int c) override { direction = c; }
    int circle_class() const override { return circle; }
    void set_circle_class(int c) override { circle = c; }
    void reset_classes() override
    {
        direction = circle = 0;
        ++resets;
    }

    int direction = 0;
    int circle = 0;
    int resets = 0;

private:
    int* m_deleted;
};

// The kinds and their type bits.
const std::map<std::string, KLN3_geometry_type_bp>& kind_bits()
{
    static const std::map<std::string, KLN3_geometry_type_bp> bits = {
        {"point", 0x1},           {"line", 0x2},          {"circle", 0x4},
        {"plane", 0x8},           {"cylinder", 0x10},     {"sphere", 0x20},
        {"sweep", 0x40},          {"pcurve", 0x80},       {"ellipse", 0x100},
        {"spline", 0x200},        {"psurface", 0x1000},   {"torus", 0x2000},
        {"cone", 0x4000},         {"spin", 0x8000},       {"planar pcurve", 0x10000},
        {"marked spline", 0x20000}, {"spline surface", 0x40000}, {"0x80000", 0x80000},
        {"set", 0x100000},        {"22", 0x200000},       {"23", 0x800000},
        {"other", 0x1000000},     {"27", 0x2000000},      {"relative transform", 0x4000000},
        {"linear pattern", 0x8000000}, {"circular pattern", 0x10000000}, {"24", 0x20000000},
        {"29", 0x80000000u}};
    return bits;
}

struct predicate_case {
    const char* name;
    bool (KLN3_geometry::*test)() const;
    std::set<std::string> kinds;
};

// Each predicate with the kinds it includes, listed by kind rather than by
// mask, so that every mask is checked against its meaning bit by bit.
const std::vector<predicate_case>& predicate_cases()
{
    static const std::vector<predicate_case> cases = {
        {"a_point_or_sphere", &KLN3_geometry::a_point_or_sphere, {"point", "sphere"}},
        {"centre_a_point", &KLN3_geometry::centre_a_point, {"point", "sphere"}},
        {"a_line_or_cylinder", &KLN3_geometry::a_line_or_cylinder, {"line", "cylinder"}},
        {"a_curve", &KLN3_geometry::a_curve,
         {"line", "circle", "pcurve", "ellipse", "spline", "planar pcurve", "marked spline"}},
        {"a_pcurve", &KLN3_geometry::a_pcurve, {"pcurve", "spline", "planar pcurve", "marked spline"}},
        {"a_pcurve_or_ellipse", &KLN3_geometry::a_pcurve_or_ellipse,
         {"pcurve", "spline", "planar pcurve", "marked spline", "ellipse"}},
        {"a_surface", &KLN3_geometry::a_surface,
         {"plane", "cylinder", "sphere", "sweep", "psurface", "torus", "cone", "spin", "spline surface",
          "0x80000"}},
        {"a_parametric_surface", &KLN3_geometry::a_parametric_surface, {"psurface", "torus", "cone", "0x80000"}},
        {"parametric_surface", &KLN3_geometry::parametric_surface, {"psurface", "torus", "cone", "0x80000"}},
        {"an_external_uv_surface", &KLN3_geometry::an_external_uv_surface,
         {"psurface", "spline surface", "0x80000"}},
        {"analytic", &KLN3_geometry::analytic,
         {"point", "line", "circle", "plane", "cylinder", "sphere", "torus", "cone", "linear pattern",
          "circular pattern"}},
        {"can_be_coi_to_plane", &KLN3_geometry::can_be_coi_to_plane,
         {"point", "line", "circle", "plane", "ellipse", "planar pcurve", "marked spline"}},
        {"can_be_in_coplanar_class", &KLN3_geometry::can_be_in_coplanar_class,
         {"point", "line", "circle", "plane", "ellipse", "planar pcurve", "marked spline", "cylinder",
          "sphere"}},
        {"centre_a_line", &KLN3_geometry::centre_a_line,
         {"line", "circle", "cylinder", "ellipse", "torus", "cone", "spin", "circular pattern"}},
        {"centred", &KLN3_geometry::centred,
         {"point", "line", "circle", "plane", "cylinder", "sphere", "ellipse", "torus", "cone", "spin",
          "circular pattern"}},
        {"directed", &KLN3_geometry::directed,
         {"line", "circle", "plane", "cylinder", "sweep", "ellipse", "torus", "cone", "spin", "planar pcurve",
          "marked spline", "0x80000", "linear pattern", "circular pattern"}},
        {"has_a_circle", &KLN3_geometry::has_a_circle, {"circle", "torus"}},
        {"has_a_plane", &KLN3_geometry::has_a_plane,
         {"circle", "plane", "ellipse", "torus", "planar pcurve", "marked spline"}},
        {"internal_freedoms", &KLN3_geometry::internal_freedoms,
         {"circle", "cylinder", "sphere", "torus", "cone", "linear pattern", "circular pattern"}},
        {"line_like", &KLN3_geometry::line_like, {"line", "cylinder", "sweep", "circular pattern"}},
        {"parametric", &KLN3_geometry::parametric,
         {"circle", "sweep", "pcurve", "ellipse", "spline", "psurface", "torus", "cone", "spin", "planar pcurve",
          "marked spline", "spline surface", "0x80000"}},
        {"radial", &KLN3_geometry::radial, {"circle", "cylinder", "sphere", "ellipse", "torus"}},
        {"separate_centre_component", &KLN3_geometry::separate_centre_component,
         {"circle", "cylinder", "sphere", "torus", "cone", "spin", "linear pattern", "circular pattern"}},
        {"symmetries_of_circle", &KLN3_geometry::symmetries_of_circle, {"circle", "torus", "cone", "spin"}},
    };
    return cases;
}

TEST(Geometry, EveryPredicateIncludesExactlyItsKinds)
{
    test_geometry g;
    for (const predicate_case& c : predicate_cases()) {
        for (const auto& [kind, bit] : kind_bits()) {
            g.set_type_bp(bit);
            EXPECT_EQ((g.*c.test)(), c.kinds.count(kind) == 1) << c.name << " of " << kind;
        }
    }
}

TEST(Geometry, NoBitOrAnUnmappedKindAnswersFalseEverywhere)
{
    for (KLN3_geometry_type_bp bit : {0x0u, 0x1000000u, 0x400u, 0x800u, 0x400000u, 0x40000000u}) {
        test_geometry g(bit);
        for (const predicate_case& c : predicate_cases())
            EXPECT_FALSE((g.*c.test)()) << c.name << " of bit " << bit;
    }
}

TEST(Geometry, AConeIsARoundSurfaceWithoutACircleOrRadius)
{
    test_geometry cone(0x4000, KLN3_GT_CONE);
    EXPECT_TRUE(cone.a_parametric_surface());
    EXPECT_TRUE(cone.a_surface());
    EXPECT_TRUE(cone.centred());
    EXPECT_TRUE(cone.symmetries_of_circle());
    EXPECT_FALSE(cone.has_a_circle());
    EXPECT_FALSE(cone.radial());
}

TEST(Geometry, ClassHoldersAnswerPerContextAndAreOwned)
{
    int deleted = 0;
    {
        test_geometry g(0x4, KLN3_GT_CIRCLE);
        auto* h0 = new counting_holder(&deleted);
        auto* h5 = new counting_holder(&deleted);
        g.set_type_classes(0, h0);
        g.set_type_classes(KLN3_TT_LOCAL, h5);

        g.set_circle_class(static_cast<KLN3_tt_type>(0), 7);
        g.set_direction_class(KLN3_TT_LOCAL, 3);
        EXPECT_EQ(g.circle_class(static_cast<KLN3_tt_type>(0)), 7);
        EXPECT_EQ(g.circle_class(KLN3_TT_LOCAL), 0);
        EXPECT_EQ(g.direction_class(KLN3_TT_LOCAL), 3);
        // A number the holder does not keep is 0, no class.
        EXPECT_EQ(g.sphere_class(static_cast<KLN3_tt_type>(0)), 0);

        // A context without a holder answers 0 and ignores the setter.
        g.set_circle_class(static_cast<KLN3_tt_type>(1), 9);
        EXPECT_EQ(g.circle_class(static_cast<KLN3_tt_type>(1)), 0);

        // Only contexts 0 to 2 are reset.
        g.reset_type_classes();
        EXPECT_EQ(h0->resets, 1);
        EXPECT_EQ(h5->resets, 0);
        EXPECT_EQ(g.direction_class(KLN3_TT_LOCAL), 3);

        // Replacing a holder deletes the one before.
        g.set_type_classes(0, new counting_holder(&deleted));
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 3);
}

TEST(Geometry, TheBaseHolderKeepsNoNumbers)
{
    KLN3_gtype_classes h;
    h.set_direction_class(4);
    h.set_half_angle_class(4);
    h.reset_classes();
    for (int (KLN3_gtype_classes::*get)() const :
         {&KLN3_gtype_classes::direction_class, &KLN3_gtype_classes::direction_alignment_class,
          &KLN3_gtype_classes::point_class, &KLN3_gtype_classes::line_class, &KLN3_gtype_classes::circle_class,
          &KLN3_gtype_classes::ellipse_class, &KLN3_gtype_classes::plane_class, &KLN3_gtype_classes::sphere_class,
          &KLN3_gtype_classes::cylinder_class, &KLN3_gtype_classes::cone_class, &KLN3_gtype_classes::torus_class,
          &KLN3_gtype_classes::parametric_curve_class, &KLN3_gtype_classes::radius_class,
          &KLN3_gtype_classes::minor_radius_class, &KLN3_gtype_classes::half_angle_class,
          &KLN3_gtype_classes::relative_transform_class, &KLN3_gtype_classes::linear_pattern_class,
          &KLN3_gtype_classes::circular_pattern_class})
        EXPECT_EQ((h.*get)(), 0);
}

TEST(Geometry, CopiesAreRecognisedByTheirOriginal)
{
    test_geometry plain;
    copy_of copy(&plain);
    EXPECT_FALSE(plain.a_copy());
    EXPECT_TRUE(copy.a_copy());
    EXPECT_EQ(static_cast<const KLN3_geometry&>(plain).original_geometry(), &plain);
}

TEST(Geometry, TheImmutableCacheLockDecidesWhetherTheHostIsAskedAgain)
{
    test_geometry g;
    EXPECT_FALSE(g.dont_call_frustum_for_immutable_data());
    g.lock_immutable_cache();
    EXPECT_TRUE(g.immutable_cached_data_locked());
    EXPECT_TRUE(g.dont_call_frustum_for_immutable_data());
    g.unlock_immutable_cache();
    EXPECT_FALSE(g.dont_call_frustum_for_immutable_data());
}

TEST(Geometry, TheBaseAnswersSplineAndPatternQuestionsNeutrally)
{
    test_geometry g;
    EXPECT_EQ(g.pattern_period(), -1);
    EXPECT_FALSE(g.update_cache(true));
    EXPECT_EQ(g.my_knot(2), 0.0);
    EXPECT_EQ(g.my_weight(1, 1), 0.0);
    EXPECT_EQ(g.u_parameter_map_into_range(7.0), 0.0);
    EXPECT_EQ(g.my_control_point(3, true).length(), 0.0);
    EXPECT_EQ(g.spin_special_point(false).length(), 0.0);
    EXPECT_EQ(g.discons(), nullptr);
}

} // namespace
