#include "api_fixture.h"

#include "kln3/api/checked_evaluation.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/geometry.h"

#include <cmath>
#include <sstream>

namespace {

constexpr double step = 1.4901161193847656e-08;  // 2^-26

// A solver geometry on a host geometry of the test host, with the limits,
// accuracy and discontinuities that the host gives.
class host_backed_geometry : public KLN3_geometry {
public:
    host_backed_geometry(KLN3_g3_globals& g, KLN3_geometry_type type, KLN3_geometry_type_bp bit,
                         kln3_test::host_geometry* host, KLN3_base_frustum* frustum)
        : KLN3_geometry(g, type, bit), host_(host),
          discons_(this, host->parametric, static_cast<int>(host->discontinuities.size()),
                   host->discontinuities.data(), host->high, host->low, 1e-9),
          v_discons_(this, host->v_parametric, static_cast<int>(host->v_discontinuities.size()),
                     host->v_discontinuities.data(), host->v_high, host->v_low, 1e-9)
    {
        set_external_pointer(host);
        set_frustum(frustum);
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
    KLN3_parametric_type parametric_curve_limits(double* low, double* high) override { return limits(low, high); }
    KLN3_parametric_type sweep_limits(double* low, double* high) override { return limits(low, high); }
    void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                   double* v_low, double* v_high) override
    {
        *u_type = *v_type = KLN3_PARAMETRIC_BOUNDED;
        *v_low = host_->v_low;
        *v_high = host_->v_high;
        limits(u_low, u_high);
    }
    KLN3_discontinuity_data* discons() override { return &discons_; }
    KLN3_discontinuity_data* my_u_discons() override { return &discons_; }
    KLN3_discontinuity_data* my_v_discons() override { return &v_discons_; }

private:
    KLN3_parametric_type limits(double* low, double* high) const
    {
        *low = host_->low;
        *high = host_->high;
        return KLN3_PARAMETRIC_BOUNDED;
    }
    kln3_test::host_geometry* host_;
    KLN3_discontinuity_data discons_;
    KLN3_discontinuity_data v_discons_;
};

// A straight curve P(t) = t * direction whose host derivative is "supplied".
kln3_test::curve_function straight(kln3_test::vec3 direction, kln3_test::vec3 supplied)
{
    return [=](double t, double* p, double* d1, double* d2) {
        kln3_test::put(p, {t * direction.x, t * direction.y, t * direction.z});
        kln3_test::put(d1, supplied);
        kln3_test::put(d2, {0, 0, 0});
    };
}

} // namespace

TEST(FiniteDifferenceStep, DirectionAndSize)
{
    double h = 0.0;
    // At the upper limit: backwards without a side, not at all upwards.
    EXPECT_TRUE(finite_difference_step(1.0, &h, 0.0, 1.0, 0.0, KLN3_DS_NO_DISCONTINUITY));
    EXPECT_EQ(h, -step);
    EXPECT_FALSE(finite_difference_step(1.0, &h, 0.0, 1.0, 0.0, KLN3_DS_UPPER));
    EXPECT_TRUE(finite_difference_step(1.0, &h, 0.0, 1.0, 0.0, KLN3_DS_LOWER));
    EXPECT_EQ(h, -step);
    // Scaled above 1 only.
    EXPECT_TRUE(finite_difference_step(5.0, &h, -10.0, 10.0, 0.0, KLN3_DS_UPPER));
    EXPECT_NEAR(h, 5.0 * step, 1e-22);
    EXPECT_EQ((5.0 + h) - 5.0, h);  // exactly representable
    EXPECT_TRUE(finite_difference_step(-5.0, &h, -10.0, 10.0, 0.0, KLN3_DS_UPPER));
    EXPECT_NEAR(h, step, 1e-22);
    // The geometry's accuracy is the least step.
    EXPECT_TRUE(finite_difference_step(0.5, &h, 0.0, 1.0, 1e-4, KLN3_DS_NO_DISCONTINUITY));
    EXPECT_NEAR(h, 1e-4, 1e-16);
    EXPECT_FALSE(finite_difference_step(0.5, &h, 0.5, 0.5, 0.0, KLN3_DS_NO_DISCONTINUITY));
}

TEST(SampleParameter, ClosedAndPeriodicRanges)
{
    double t = -1.0;
    for (int i = 0; i <= 3; ++i) {
        EXPECT_TRUE(sample_parameter(&t, i, 3, true, 0.0, 3.0));
        EXPECT_EQ(t, i);
    }
    EXPECT_FALSE(sample_parameter(&t, 4, 3, true, 0.0, 3.0));
    EXPECT_TRUE(sample_parameter(&t, 2, 3, false, 0.0, 3.0));
    EXPECT_EQ(t, 2.0);
    EXPECT_FALSE(sample_parameter(&t, 3, 3, false, 0.0, 3.0));
    EXPECT_FALSE(sample_parameter(&t, -1, 3, true, 0.0, 3.0));
}

struct checked_test : api_fixture {
    void SetUp() override
    {
        start_journal();
        ASSERT_EQ(KLN3_set_application_data_checking(system, KLN3_DATA_CHECKING_ALL), KLN3_OUTCOME_SUCCEEDED);
    }

    host_backed_geometry* curve(kln3_test::curve_function f, double low = 0.0, double high = 1.0)
    {
        kln3_test::host_geometry* h = host.add_parametric_curve(std::move(f), low, high);
        geometries.emplace_back(
            new host_backed_geometry(globals(), KLN3_GT_PARAMETRIC_CURVE, 0x80u, h, &frustum()));
        return geometries.back().get();
    }

    // The derivative warnings written to the journal, without their call
    // numbers.
    std::vector<std::string> warnings() const
    {
        std::string text = stream.text();
        for (std::size_t at; (at = text.find("\\\n### ")) != std::string::npos;)
            text.erase(at, 6);
        std::vector<std::string> out;
        std::istringstream in(text);
        const std::string head = "### KLN3: WARNING: (call ";
        for (std::string l; std::getline(in, l);)
            if (l.compare(0, head.size(), head) == 0)
                out.push_back(l.substr(l.find("): ") + 3));
        return out;
    }

    std::vector<std::unique_ptr<host_backed_geometry>> geometries;
};

TEST_F(checked_test, LengthsWithinAFifthPass)
{
    KLN3_vec_3d p, d1;
    globals().checked_parametric_curve_evaluator(&p, &d1, nullptr, curve(straight({1, 0, 0}, {1.1, 0, 0})), 0.5);
    EXPECT_EQ(p.x(), 0.5);  // the host's values are kept
    EXPECT_EQ(d1.x(), 1.1);
    EXPECT_TRUE(warnings().empty());
    globals().checked_parametric_curve_evaluator(&p, &d1, nullptr, curve(straight({1, 0, 0}, {1.25, 0, 0})), 0.5);
    const std::vector<std::string> expected = {
        "Possibly inaccurate curve first derivative. Supplied length 1.25, expected length (from finite "
        "differencing) 1, supplied/expected ratio = 1.250000"};
    EXPECT_EQ(warnings(), expected);
}

TEST_F(checked_test, DirectionAndSignReports)
{
    KLN3_vec_3d p, d1;
    globals().checked_parametric_curve_evaluator(&p, &d1, nullptr, curve(straight({1, 0, 0}, {0, 1, 0})), 0.5);
    globals().checked_parametric_curve_evaluator(&p, &d1, nullptr, curve(straight({1, 0, 0}, {-1, 0, 0})), 0.5);
    const std::vector<std::string> expected = {
        "Possibly inaccurate curve first derivative. Direction approximately 90.000000 degrees from the expected "
        "direction (obtained from finite differencing)",
        "Possibly inaccurate curve first derivative. Opposite sign to the expected derivative (obtained from "
        "finite differencing)"};
    EXPECT_EQ(warnings(), expected);
}

TEST_F(checked_test, ShortDerivativesAreComparedByLength)
{
    KLN3_vec_3d p, d1;
    globals().checked_parametric_curve_evaluator(&p, &d1, nullptr, curve(straight({0.001, 0, 0}, {0, 0, 0})), 0.5);
    EXPECT_TRUE(warnings().empty());
    globals().checked_parametric_curve_evaluator(&p, &d1, nullptr, curve(straight({0.002, 0, 0}, {0, 0, 0})), 0.5);
    const std::vector<std::string> expected = {
        "Possibly inaccurate curve first derivative. Supplied length 0, expected length (from finite "
        "differencing) 0.002"};
    EXPECT_EQ(warnings(), expected);
}

TEST_F(checked_test, SecondDerivativesAndMissingInputs)
{
    // P = (t^2, 0, 0): P' = (2t, 0, 0); the host's second derivative is 0.
    auto parabola = [](double t, double* p, double* d1, double* d2) {
        kln3_test::put(p, {t * t, 0, 0});
        kln3_test::put(d1, {2 * t, 0, 0});
        kln3_test::put(d2, {0, 0, 0});
    };
    KLN3_vec_3d p, d1, d2;
    // Without the position no estimate is made at all.
    globals().checked_parametric_curve_evaluator(nullptr, &d1, &d2, curve(parabola), 0.5);
    EXPECT_TRUE(warnings().empty());
    globals().checked_parametric_curve_evaluator(&p, &d1, &d2, curve(parabola), 0.5);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0].substr(0, 95),
              "Possibly inaccurate curve second derivative. Supplied length 0, expected length (from finite "
              "di");
}

TEST_F(checked_test, NothingIsCheckedBelowTheExtraLevel)
{
    KLN3_set_application_data_checking(system, KLN3_DATA_CHECKING_DEFAULT);
    KLN3_vec_3d p, d1;
    globals().checked_parametric_curve_evaluator(&p, &d1, nullptr, curve(straight({1, 0, 0}, {3, 0, 0})), 0.5);
    EXPECT_TRUE(warnings().empty());
    KLN3_set_application_data_checking(system, KLN3_DATA_CHECKING_EXTRA);
    globals().checked_parametric_curve_evaluator(&p, &d1, nullptr, curve(straight({1, 0, 0}, {3, 0, 0})), 0.5);
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(checked_test, SweepsAreCheckedThroughTheirProfile)
{
    kln3_test::host_geometry* h = host.add_sweep(straight({1, 0, 0}, {1, 1, 0}), {0, 0, 1}, 0.0, 1.0);
    host_backed_geometry g(globals(), KLN3_GT_SWEEP_SURFACE, 0x40u, h, &frustum());
    KLN3_vec_3d p, d1;
    globals().checked_sweep_evaluator(&p, &d1, nullptr, &g, 0.25);
    const std::vector<std::string> w = warnings();
    // sqrt 2 long and 45 degrees off: two reports.
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].substr(0, 88),
              "Possibly inaccurate sweep first derivative. Supplied length 1.41421, expected length (fr");
    EXPECT_EQ(w[1].substr(0, 83),
              "Possibly inaccurate sweep first derivative. Direction approximately 45.000000 degre");
}

namespace {

int index_seen = -1;

void discon_data(double* p, double* d1, double* d2, KLN3_application_geometry* geometry, int index, double t,
                 KLN3_discontinuity_side)
{
    index_seen = index;
    reinterpret_cast<kln3_test::host_geometry*>(geometry)->curve(t, p, d1, d2);
}

} // namespace

TEST_F(checked_test, DiscontinuitiesNameTheirSideAndCountFromOne)
{
    host.functions.pcurve_discon_data = discon_data;
    host.register_table();
    kln3_test::host_geometry* h = host.add_parametric_curve(straight({1, 0, 0}, {2, 0, 0}), 0.0, 1.0);
    h->discontinuities = {0.5};
    host_backed_geometry g(globals(), KLN3_GT_PARAMETRIC_CURVE, 0x80u, h, &frustum());
    KLN3_vec_3d p, d1;
    globals().checked_parametric_curve_discon_data(&p, &d1, nullptr, &g, 0, 0.5, KLN3_DS_LOWER);
    EXPECT_EQ(index_seen, 1);
    globals().checked_parametric_curve_discon_data(&p, &d1, nullptr, &g, 0, 0.5, KLN3_DS_UPPER);
    const std::vector<std::string> w = warnings();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].substr(0, 63), "Possibly inaccurate curve lower discontinuity first derivative.");
    EXPECT_EQ(w[1].substr(0, 63), "Possibly inaccurate curve upper discontinuity first derivative.");
    // A step that would cross the discontinuity makes no estimate.
    globals().checked_parametric_curve_evaluator(&p, &d1, nullptr, &g, 0.5 - 2e-9);
    EXPECT_EQ(warnings().size(), 2u);
    globals().checked_parametric_curve_evaluator(&p, &d1, nullptr, &g, 0.25);
    EXPECT_EQ(warnings().size(), 3u);
}

TEST_F(checked_test, SurfaceDerivatives)
{
    kln3_test::host_geometry* h = host.add_parametric_surface(
        [](double u, double v, double* out[6]) {
            kln3_test::put(out[0], {u, v, 0});
            kln3_test::put(out[1], {2, 0, 0});  // twice too long
            kln3_test::put(out[2], {0, 1, 0});
            for (int i = 3; i < 6; ++i)
                kln3_test::put(out[i], {0, 0, 0});
        },
        0.0, 1.0, 0.0, 1.0);
    host_backed_geometry g(globals(), KLN3_GT_PARAMETRIC_SURFACE, 0x1000u, h, &frustum());
    KLN3_vec_3d p, qu, qv, quu, quv, qvv;
    globals().checked_para_surface_evaluator(&p, &qu, &qv, &quu, &quv, &qvv, &g, 0.5, 0.5);
    const std::vector<std::string> expected = {
        "Possibly inaccurate surface qu derivative. Supplied length 2, expected length (from finite differencing) "
        "1, supplied/expected ratio = 2.000000"};
    EXPECT_EQ(warnings(), expected);
}
