#include "kln3/graph/spline_data_checks.h"

#include "kln3/api/node_handles.h"
#include "kln3/nodes/g_node.h"
#include "tests/kln3/base/system_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A spline record with the usual items of a cubic given by control points.
struct spline_record {
    explicit spline_record(int n_cp = 4)
    {
        r.mask = KLN3_BS_RIGIDITY | KLN3_BS_PERIODICITY | KLN3_BS_DEGREE | KLN3_BS_CP_N | KLN3_BS_CP_VECTORS |
                 KLN3_BS_RATIONALITY | KLN3_BS_KNOT_VECTOR;
        r.rigidity = KLN3_BS_RIGIDITY_FLEXIBLE;
        r.periodicity = KLN3_BS_PERIODICITY_NON_PER;
        r.rationality = KLN3_BS_RATIONALITY_NON_RAT;
        r.degree = 3;
        r.n_cp = n_cp;
        vectors.assign(3 * static_cast<std::size_t>(n_cp), 0.0);
        r.cp_vectors = vectors.data();
        // A clamped knot vector: degree + 1 knots at each end.
        knots.assign(4, 0.0);
        for (int i = 1; i <= n_cp - 4; ++i)
            knots.push_back(static_cast<double>(i) / (n_cp - 3));
        knots.insert(knots.end(), 4, 1.0);
        r.knots = knots.data();
    }
    // Turns the record into one defined by n interpolation vectors of the
    // given types (no control points).
    void interpolate(std::vector<KLN3_bs_itype> t)
    {
        r.mask &= ~(KLN3_BS_CP_N | KLN3_BS_CP_VECTORS | KLN3_BS_KNOT_VECTOR | KLN3_BS_RATIONALITY);
        r.mask |= KLN3_BS_INTERP_N | KLN3_BS_INTERP_VECTORS | KLN3_BS_INTERP_TYPES;
        types = std::move(t);
        r.n_interp = static_cast<int>(types.size());
        interp.assign(3 * types.size(), 1.0);
        r.interp_vectors = interp.data();
        r.interp_types = types.data();
    }
    void parameters(std::vector<double> p)
    {
        params = std::move(p);
        r.mask |= KLN3_BS_INTERP_PARAMETERS;
        r.interp_parameters = params.data();
    }
    KLN3_bs_status check(bool skip = false) { return KLN3_check_spline_data(&r, skip); }

    KLN3_bs_data r{};
    std::vector<double> vectors, knots, interp, params;
    std::vector<KLN3_bs_itype> types;
};

TEST(SplineDataChecks, AValidCubicIsAccepted)
{
    spline_record s;
    EXPECT_EQ(s.check(), KLN3_BS_STATUS_OK);
    EXPECT_EQ(s.r.invalid_mask, 0u);
    EXPECT_EQ(KLN3_check_spline_data(nullptr, false), KLN3_BS_STATUS_BAD_DATA);
}

TEST(SplineDataChecks, MissingItemsMarkTheirBits)
{
    struct {
        unsigned int remove;
        unsigned int marked;
    } const cases[] = {
        {KLN3_BS_RIGIDITY, KLN3_BS_RIGIDITY},
        {KLN3_BS_PERIODICITY, KLN3_BS_PERIODICITY},
        {KLN3_BS_DEGREE, KLN3_BS_DEGREE},
        {KLN3_BS_CP_N, KLN3_BS_CP_N | KLN3_BS_INTERP_N},
        {KLN3_BS_RATIONALITY, KLN3_BS_RATIONALITY},
        {KLN3_BS_KNOT_VECTOR, KLN3_BS_KNOT_VECTOR},
        // Control points given by count alone.
        {KLN3_BS_CP_VECTORS, KLN3_BS_CP_G_NODES | KLN3_BS_CP_VECTORS},
    };
    for (const auto& c : cases) {
        spline_record s;
        s.r.mask &= ~c.remove;
        EXPECT_EQ(s.check(), KLN3_BS_STATUS_BAD_DATA) << c.remove;
        EXPECT_EQ(s.r.invalid_mask, c.marked) << c.remove;
    }
    // Items given without their arrays: the control-point group first.
    spline_record s;
    s.r.cp_vectors = nullptr;
    s.r.mask |= KLN3_BS_INTERP_STATUSES;
    EXPECT_EQ(s.check(), KLN3_BS_STATUS_BAD_DATA);
    EXPECT_EQ(s.r.invalid_mask, static_cast<unsigned int>(KLN3_BS_CP_VECTORS));
    spline_record t;
    t.r.mask |= KLN3_BS_INTERP_STATUSES | KLN3_BS_INTERP_D_STATUSES;
    EXPECT_EQ(t.check(), KLN3_BS_STATUS_BAD_DATA);
    EXPECT_EQ(t.r.invalid_mask, static_cast<unsigned int>(KLN3_BS_INTERP_STATUSES | KLN3_BS_INTERP_D_STATUSES));
}

TEST(SplineDataChecks, ARationalSplineNeedsWeights)
{
    spline_record s;
    s.r.rationality = KLN3_BS_RATIONALITY_RAT;
    EXPECT_EQ(s.check(), KLN3_BS_STATUS_BAD_DATA);
    EXPECT_EQ(s.r.invalid_mask, static_cast<unsigned int>(KLN3_BS_CP_WEIGHTS));
    std::vector<double> weights(4, 1.0);
    spline_record t;
    t.r.rationality = KLN3_BS_RATIONALITY_RAT;
    t.r.mask |= KLN3_BS_CP_WEIGHTS;
    t.r.cp_weights = weights.data();
    EXPECT_EQ(t.check(), KLN3_BS_STATUS_OK);
}

TEST(SplineDataChecks, TooFewControlPointsForThePlainForm)
{
    spline_record s(3);
    s.knots = {0, 0, 0, 0, 1, 1, 1};
    s.r.knots = s.knots.data();
    EXPECT_EQ(s.check(), KLN3_BS_STATUS_BAD_DATA);
    EXPECT_EQ(s.r.invalid_mask, static_cast<unsigned int>(KLN3_BS_CP_N));
    s.r.invalid_mask = 0;
    EXPECT_EQ(KLN3_check_constructed_spline_data(&s.r), KLN3_BS_STATUS_OK);
    // A periodic spline needs only two.
    s.r.periodicity = KLN3_BS_PERIODICITY_PER;
    EXPECT_EQ(s.check(), KLN3_BS_STATUS_OK);
}

TEST(SplineDataChecks, KnotValuesMayNotRepeatMoreThanTheOrder)
{
    spline_record s;
    s.knots = {0, 0, 0, 0, 0, 1, 1, 1, 1};
    s.r.knots = s.knots.data();
    EXPECT_EQ(s.check(), KLN3_BS_STATUS_BAD_DATA);
    EXPECT_EQ(s.r.invalid_mask, static_cast<unsigned int>(KLN3_BS_KNOT_VECTOR));
    // Equal within ten machine epsilons counts as equal; farther apart,
    // not.
    spline_record t(5);
    t.knots = {0, 0, 0, 0, 1, 1, 1, 1 + 1e-15, 1};
    t.r.knots = t.knots.data();
    EXPECT_EQ(t.check(), KLN3_BS_STATUS_BAD_DATA);
    t.knots[7] = 1 + 1e-13;
    t.r.invalid_mask = 0;
    EXPECT_EQ(t.check(), KLN3_BS_STATUS_OK);
}

TEST(SplineDataChecks, ParametersOfInterpolationPointsComputedOnlyForPositions)
{
    spline_record s;
    s.interpolate({KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_COI});
    s.r.mask |= KLN3_BS_DEPENDENCE | KLN3_BS_PARAMETERISATION;
    s.r.dependence = KLN3_BS_DEPENDENCE_INTERP;
    s.r.parameterisation = KLN3_BS_PARAMETERISATION_CHORD_LENGTH;
    EXPECT_EQ(s.check(), KLN3_BS_STATUS_OK);

    s.types[1] = KLN3_BS_ITYPE_DERIV1;
    EXPECT_EQ(s.check(), KLN3_BS_STATUS_BAD_DATA);
    EXPECT_EQ(s.r.invalid_mask, static_cast<unsigned int>(KLN3_BS_INTERP_N | KLN3_BS_INTERP_PARAMETERS));

    // Without interpolation dependence the system cannot compute them.
    spline_record t;
    t.interpolate({KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_COI});
    t.r.mask |= KLN3_BS_PARAMETERISATION;
    t.r.parameterisation = KLN3_BS_PARAMETERISATION_CHORD_LENGTH;
    EXPECT_EQ(t.check(), KLN3_BS_STATUS_BAD_DATA);
    EXPECT_EQ(t.r.invalid_mask, static_cast<unsigned int>(KLN3_BS_INTERP_N | KLN3_BS_INTERP_PARAMETERS));
}

TEST(SplineDataChecks, ConditionsAtOneParameterMustPairTangentDirectionAndLength)
{
    spline_record s;
    s.interpolate({KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_DERIV1_DIR, KLN3_BS_ITYPE_COI});
    s.parameters({0.0, 0.5, 0.5, 1.0});
    EXPECT_EQ(s.check(), KLN3_BS_STATUS_BAD_DATA);
    EXPECT_EQ(s.r.invalid_mask, static_cast<unsigned int>(KLN3_BS_INTERP_TYPES));
    s.r.invalid_mask = 0;
    EXPECT_EQ(s.check(true), KLN3_BS_STATUS_OK);  // grouping not checked
    // With the length at the same parameter the group is complete.
    spline_record t;
    t.interpolate({KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_DERIV1_DIR, KLN3_BS_ITYPE_DERIV1_LEN, KLN3_BS_ITYPE_COI,
                   KLN3_BS_ITYPE_COI});
    t.parameters({0.0, 0.5, 0.5 + 1e-16, 0.5, 1.0});
    EXPECT_EQ(t.check(), KLN3_BS_STATUS_OK);
    // A curvature condition is never grouped.
    t.types[1] = KLN3_BS_ITYPE_CURVATURE;
    t.types[2] = KLN3_BS_ITYPE_COI;
    EXPECT_EQ(t.check(), KLN3_BS_STATUS_BAD_DATA);
}

TEST(SplineDataChecks, InterpolationNodesMustBePoints)
{
    test_system sys;
    KLN3_node_list list;
    auto* point = new KLN3_g_node(sys.globals, &list, KLN3_GT_POINT, 0x1, nullptr);
    auto* line = new KLN3_g_node(sys.globals, &list, KLN3_GT_LINE, 0x2, nullptr);
    g_node* nodes[] = {KLN3_g_handle_of(point), KLN3_g_handle_of(line), nullptr};
    const KLN3_bs_itype types[] = {KLN3_BS_ITYPE_G_COI, KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_COI};
    EXPECT_TRUE(KLN3_check_spline_interp_g_nodes(3, nodes, types));
    const KLN3_bs_itype line_at_node[] = {KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_G_COI, KLN3_BS_ITYPE_COI};
    EXPECT_FALSE(KLN3_check_spline_interp_g_nodes(3, nodes, line_at_node));
    EXPECT_FALSE(KLN3_check_spline_interp_g_nodes(1, nodes + 2, nullptr));  // every condition needs one
    EXPECT_TRUE(KLN3_check_spline_points(1, nodes));
    EXPECT_TRUE(KLN3_check_spline_points(1, nodes + 2));
    EXPECT_FALSE(KLN3_check_spline_points(2, nodes));
    while (list.head())
        list.head()->erase();
}

// An update of a control-point cubic of 4 points.
struct SplineUpdate : ::testing::Test {
    spline_record spline;
    KLN3_existing_spline existing{&spline.r, 8, false};
    KLN3_bs_data update{};
};

TEST_F(SplineUpdate, UpdatesThatFitTheSplinePass)
{
    EXPECT_FALSE(KLN3_check_spline_update(nullptr, existing, false));
    std::vector<double> vectors(12, 2.0);
    update.mask = KLN3_BS_CP_VECTORS;
    update.cp_vectors = vectors.data();
    EXPECT_TRUE(KLN3_check_spline_update(&update, existing, false));
    // Five control points with a knot vector that fits them.
    std::vector<double> knots = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
    std::vector<double> more(15, 1.0);
    update.mask = KLN3_BS_CP_N | KLN3_BS_CP_VECTORS | KLN3_BS_KNOT_VECTOR;
    update.n_cp = 5;
    update.cp_vectors = more.data();
    update.knots = knots.data();
    EXPECT_TRUE(KLN3_check_spline_update(&update, existing, false));
    EXPECT_EQ(update.invalid_mask, 0u);
}

TEST_F(SplineUpdate, RefusedUpdatesMarkTheirBits)
{
    std::vector<double> weights(4, 1.0), vectors(15, 1.0);
    // Weights for a spline that is not rational.
    update.mask = KLN3_BS_CP_WEIGHTS;
    update.cp_weights = weights.data();
    EXPECT_FALSE(KLN3_check_spline_update(&update, existing, false));
    EXPECT_EQ(update.invalid_mask, static_cast<unsigned int>(KLN3_BS_CP_WEIGHTS | KLN3_BS_RATIONALITY));
    // A new count without new knots that fit it.
    KLN3_bs_data count{};
    count.mask = KLN3_BS_CP_N | KLN3_BS_CP_VECTORS;
    count.n_cp = 5;
    count.cp_vectors = vectors.data();
    EXPECT_FALSE(KLN3_check_spline_update(&count, existing, false));
    EXPECT_EQ(count.invalid_mask, static_cast<unsigned int>(KLN3_BS_CP_N | KLN3_BS_KNOT_VECTOR));
    // A new degree without knots or counts that fit it.
    KLN3_bs_data degree{};
    degree.mask = KLN3_BS_DEGREE;
    degree.degree = 2;
    EXPECT_FALSE(KLN3_check_spline_update(&degree, existing, false));
    EXPECT_EQ(degree.invalid_mask, static_cast<unsigned int>(KLN3_BS_KNOT_VECTOR | KLN3_BS_DEGREE));
    // A count of control points for an interpolation-dependent spline.
    spline.r.mask |= KLN3_BS_DEPENDENCE;
    spline.r.dependence = KLN3_BS_DEPENDENCE_INTERP;
    KLN3_bs_data dependent{};
    dependent.mask = KLN3_BS_CP_N;
    dependent.n_cp = 4;
    EXPECT_FALSE(KLN3_check_spline_update(&dependent, existing, false));
    EXPECT_EQ(dependent.invalid_mask, static_cast<unsigned int>(KLN3_BS_CP_N | KLN3_BS_DEPENDENCE));
    // A spline known by neither count.
    spline.r.mask &= ~KLN3_BS_CP_N;
    KLN3_bs_data any{};
    EXPECT_FALSE(KLN3_check_spline_update(&any, existing, false));
    EXPECT_EQ(any.invalid_mask, static_cast<unsigned int>(KLN3_BS_CP_N | KLN3_BS_INTERP_N));
}

} // namespace
