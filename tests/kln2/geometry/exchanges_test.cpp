#include "kln2/geometry/exchanges.h"

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/point.h"
#include "kln2/geometry/sets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace kln2_geometry_test;

struct status_report {
    int old_status;
    int new_status;
    void* g;
};
std::vector<status_report> g_reports;
std::vector<status_report> d_reports;
std::vector<double> scales;
int undo_answers = 0;

class Exchanges : public GeometryTest {
protected:
    Exchanges() {
        KLN_frustum_functions t = host.table();
        t.g_status = [](g_node_status o, g_node_status n, void* g) { g_reports.push_back({o, n, g}); };
        t.new_underdefined_status = [](int o, int n, void* g) { d_reports.push_back({o, n, g}); };
        t.scale_transform = [](double f, void*) { scales.push_back(f); };
        t.parametric_undo_regenerate = [](void*) {
            ++undo_answers;
            return 1;
        };
        install(t);
        g_reports.clear();
        d_reports.clear();
        scales.clear();
        undo_answers = 0;
        g2.size_tolerance = 1e-12;
        set_status(1);
    }
};

TEST_F(Exchanges, SolvedChangesGoToTheHost) {
    void* h = host.add_circle(1.0, 0.0, 2.0);
    KLN2_circle c(h, &g2, &mg);
    c.update_from_host();
    c.transforms[0] = translation(0.0, 3.0);
    c.transforms[0].offset_1 = 0.5;
    EXPECT_TRUE(c.output_changes(0, false));
    const kln2_test::host_geometry& g = kln2_test::test_host::geometry(h);
    ASSERT_EQ(g.transforms.size(), 1u);
    EXPECT_EQ(g.y, 3.0);
    EXPECT_EQ(g.r1, 2.5);
}

TEST_F(Exchanges, ARadiusChangeBelowTheZeroDistanceIsNotSent) {
    void* h = host.add_circle(0.0, 0.0, 2.0);
    KLN2_circle c(h, &g2, &mg);
    c.update_from_host();
    c.transforms[0].offset_1 = 0.1e-12;
    EXPECT_TRUE(c.output_changes(0, false));
    const kln2_test::host_geometry& g = kln2_test::test_host::geometry(h);
    EXPECT_TRUE(g.transforms.empty());
    EXPECT_EQ(g.r1, 2.0);
    c.transforms[0].offset_1 = 0.3e-12;
    c.output_changes(0, false);
    EXPECT_DOUBLE_EQ(g.r1, 2.0 + 0.3e-12);
}

TEST_F(Exchanges, ScalableSetsSendTheirScaleFirst) {
    void* h = host.add_point(0.0, 0.0);
    KLN2_scalable_set s(h, &g2, &mg, false);
    s.transforms[0].set_scale_factor(2.0);
    EXPECT_TRUE(s.output_changes(0, false));
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_EQ(scales[0], 2.0);
    double f1 = 0.0;
    double f2 = 0.0;
    set_status(2);
    KLN2_geometry_base_scale_factors(&s, &f1, &f2);
    EXPECT_EQ(f1, 2.0);
    EXPECT_EQ(g2.transform_status, 2);
}

TEST_F(Exchanges, RelativeTransformsOutputOnlyAChange) {
    KLN2_geometry rel(host.add_point(0.0, 0.0), 22, &g2, &mg, false);
    EXPECT_FALSE(rel.output_changes(0, false));
}

TEST_F(Exchanges, StatusReports) {
    void* h = host.add_point(0.0, 0.0);
    KLN2_point p(h, &g2, &mg);
    KLN2_notify_g_status(3, 3, &p);
    EXPECT_TRUE(g_reports.empty());
    KLN2_notify_g_status(1, 7, &p);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].new_status, 7);
    EXPECT_EQ(g_reports[0].g, h);
    // Under the oldest status behaviour 6, 7 and 8 go out as 5.
    ASSERT_EQ(mg.options().set_value_of_key(10060, 400), KLN_SET_OPT_OK_CHANGE);
    KLN2_notify_g_status(8, 2, &p);
    EXPECT_EQ(g_reports[1].old_status, 5);
    // Geometries without application pointer report nothing.
    KLN2_point internal(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_notify_g_status(1, 2, &internal);
    EXPECT_EQ(g_reports.size(), 2u);
    // Underdefined flags are cut to their known bits.
    KLN2_notify_d_status(-3, 0x7FF00003, &p);
    ASSERT_EQ(d_reports.size(), 1u);
    EXPECT_EQ(d_reports[0].old_status, 0);
    EXPECT_EQ(d_reports[0].new_status, 3);
}

TEST_F(Exchanges, IdentificationAndRegeneration) {
    EXPECT_EQ(KLN2_identify_geometry(nullptr, &mg, false), 19);
    void* h = host.add_circle(0.0, 0.0, 1.0);
    EXPECT_EQ(KLN2_identify_geometry(h, &mg, false), KLN_CIRCLE);
    KLN2_geometry curve(h, 4, &g2, &mg, false);
    EXPECT_TRUE(curve.regenerate_shape(true));
    EXPECT_EQ(undo_answers, 1);
    KLN2_geometry spline(h, 5, &g2, &mg, false);
    EXPECT_TRUE(spline.regenerate_shape(true));
    EXPECT_EQ(undo_answers, 1);
    KLN2_point p(QTW_vec2(0.0, 0.0), &g2, &mg);
    EXPECT_EQ(KLN2_one_dimension_point::help_parameter_value(nullptr, &p, 0.25), 0.25);
    EXPECT_EQ(KLN2_one_dimension_point::help_parameter_internal_value(nullptr, nullptr, 0.5), 0.5);
}

} // namespace
