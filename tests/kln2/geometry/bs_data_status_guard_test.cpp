#include "kln2/geometry/bs_data_status_guard.h"

#include <gtest/gtest.h>

namespace {

const double tolerance = 2.220446049250313e-15;

KLN_bs_data interpolation_record(int n, double* parameters, int* types, double* vectors) {
    KLN_bs_data d{};
    d.data_mask = KLN_BS_RIGIDITY | KLN_BS_PERIODICITY | KLN_BS_DEGREE | KLN_BS_INTERP_N | KLN_BS_INTERP_VECTORS |
                  KLN_BS_INTERP_PARAMETERS | KLN_BS_INTERP_TYPES;
    d.degree = 3;
    d.interp_n = n;
    d.interp_parameters = parameters;
    d.interp_types = types;
    d.interp_vectors = vectors;
    return d;
}

TEST(SplineRecordGuard, ControlPointsCountedFromInterpolationConditions) {
    double parameters[] = {0.0, 0.5, 1.0};
    int types[] = {KLN_BS_ITYPE_COI, KLN_BS_ITYPE_DERIV1_DIR, KLN_BS_ITYPE_DERIV1_LEN};
    double vectors[6] = {};
    KLN_bs_data d = interpolation_record(3, parameters, types, vectors);
    KLN2_bs_data_status_guard guard(&d);
    // Switch off: the direction counts, the length does not.
    EXPECT_EQ(guard.control_point_count(false, tolerance, nullptr), 2);
    // Switch on, direction and length at one parameter: one point for both.
    double same[] = {0.0, 1.0, 1.0};
    d.interp_parameters = same;
    EXPECT_EQ(guard.control_point_count(true, tolerance, nullptr), 2);
    EXPECT_EQ(guard.control_point_count(false, tolerance, nullptr), 2);
    int reversed[] = {KLN_BS_ITYPE_COI, KLN_BS_ITYPE_DERIV1_LEN, KLN_BS_ITYPE_DERIV1_DIR};
    d.interp_types = reversed;
    EXPECT_EQ(guard.control_point_count(true, tolerance, nullptr), 2);
    // Unknown and negative types count nothing.
    int odd[] = {-1, 7, KLN_BS_ITYPE_CURVATURE};
    d.interp_types = odd;
    EXPECT_EQ(guard.control_point_count(false, tolerance, nullptr), 1);
}

TEST(SplineRecordGuard, ControlPointCountFailures) {
    KLN_bs_data d{};
    KLN2_bs_data_status_guard guard(&d);
    KLN_bs_status status = KLN_BS_STATUS_OK;
    EXPECT_EQ(guard.control_point_count(false, tolerance, &status), -1);
    EXPECT_EQ(d.bad_data_mask, static_cast<unsigned int>(KLN_BS_INTERP_N));
    EXPECT_EQ(status, KLN_BS_STATUS_BAD_DATA);
    d = KLN_bs_data{};
    d.data_mask = KLN_BS_INTERP_N;
    EXPECT_EQ(guard.control_point_count(false, tolerance, nullptr), -1);
    EXPECT_EQ(d.bad_data_mask, static_cast<unsigned int>(KLN_BS_INTERP_PARAMETERS));
    d = KLN_bs_data{};
    d.data_mask = KLN_BS_CP_N;
    d.cp_n = -2;
    EXPECT_EQ(guard.control_point_count(false, tolerance, nullptr), -1);
    EXPECT_EQ(d.bad_data_mask, static_cast<unsigned int>(KLN_BS_CP_N));
    d.cp_n = 5;
    d.bad_data_mask = 0;
    EXPECT_EQ(guard.control_point_count(false, tolerance, nullptr), 5);
}

TEST(SplineRecordGuard, RecordRules) {
    double parameters[] = {0.0, 0.5, 1.0};
    int types[] = {KLN_BS_ITYPE_COI, KLN_BS_ITYPE_COI, KLN_BS_ITYPE_COI};
    double vectors[6] = {};
    struct rule {
        void (*change)(KLN_bs_data&);
        unsigned int bad;
    };
    static int curvature[] = {KLN_BS_ITYPE_COI, KLN_BS_ITYPE_CURVATURE, KLN_BS_ITYPE_COI};
    static int unpaired[] = {KLN_BS_ITYPE_COI, KLN_BS_ITYPE_DERIV1_DIR, KLN_BS_ITYPE_COI};
    static int g_coi[] = {KLN_BS_ITYPE_G_COI, KLN_BS_ITYPE_COI, KLN_BS_ITYPE_COI};
    const rule rules[] = {
        {[](KLN_bs_data& d) { d.interp_vectors = nullptr; }, KLN_BS_INTERP_VECTORS},
        {[](KLN_bs_data& d) { d.data_mask &= ~(KLN_BS_RIGIDITY | KLN_BS_DEGREE); },
         KLN_BS_RIGIDITY | KLN_BS_DEGREE},
        {[](KLN_bs_data& d) { d.data_mask &= ~KLN_BS_INTERP_N; }, KLN_BS_CP_N | KLN_BS_INTERP_N},
        {[](KLN_bs_data& d) { d.data_mask &= ~KLN_BS_INTERP_VECTORS; },
         KLN_BS_INTERP_G_NODES | KLN_BS_INTERP_VECTORS},
        {[](KLN_bs_data& d) { d.data_mask &= ~KLN_BS_INTERP_PARAMETERS; },
         KLN_BS_INTERP_N | KLN_BS_INTERP_PARAMETERS},
        {[](KLN_bs_data& d) {
             d.data_mask |= KLN_BS_PARAMETERISATION;
             d.parameterisation = 5;
         },
         KLN_BS_PARAMETERISATION},
        {[](KLN_bs_data& d) { d.interp_types = g_coi; }, KLN_BS_INTERP_G_NODES},
        {[](KLN_bs_data& d) { d.interp_types = curvature; }, KLN_BS_INTERP_TYPES},
        {[](KLN_bs_data& d) { d.interp_types = unpaired; }, KLN_BS_INTERP_TYPES},
        {[](KLN_bs_data& d) {
             d.data_mask |= KLN_BS_PARAMETERISATION;
             d.parameterisation = KLN_BS_PARAMETERISATION_CHORD_LENGTH;
         },
         KLN_BS_PARAMETERISATION | KLN_BS_DEPENDENCE},
        {[](KLN_bs_data& d) { d.rigidity = KLN_BS_RIGIDITY_UNI_SCALABLE; }, KLN_BS_SCALE_DIRECTION},
        {[](KLN_bs_data& d) { d.degree = 0; }, KLN_BS_DEGREE},
    };
    for (const rule& r : rules) {
        KLN_bs_data d = interpolation_record(3, parameters, types, vectors);
        r.change(d);
        KLN2_bs_data_status_guard guard(&d);
        EXPECT_FALSE(guard.validate(false, tolerance));
        EXPECT_EQ(d.bad_data_mask, r.bad);
    }
    KLN_bs_data d = interpolation_record(3, parameters, types, vectors);
    KLN2_bs_data_status_guard guard(&d);
    EXPECT_TRUE(guard.validate(false, tolerance));
    EXPECT_EQ(d.bad_data_mask, 0u);
    // With the spline switch on a curvature condition passes the grouping rule.
    d.interp_types = curvature;
    EXPECT_TRUE(guard.validate(true, tolerance));
}

TEST(SplineRecordGuard, AControlPointRecordNeedsKnotsAndEnoughPoints) {
    double knots[8] = {};
    double points[8] = {};
    KLN_bs_data d{};
    d.data_mask = KLN_BS_RIGIDITY | KLN_BS_PERIODICITY | KLN_BS_DEGREE | KLN_BS_CP_N | KLN_BS_CP_VECTORS |
                  KLN_BS_RATIONALITY;
    d.degree = 3;
    d.cp_n = 4;
    d.cp_vectors = points;
    d.rationality = KLN_BS_RATIONALITY_RAT;
    KLN2_bs_data_status_guard guard(&d);
    EXPECT_FALSE(guard.validate(false, tolerance));
    EXPECT_EQ(d.bad_data_mask, static_cast<unsigned int>(KLN_BS_KNOT_VECTOR | KLN_BS_CP_WEIGHTS));
    d.data_mask |= KLN_BS_KNOT_VECTOR;
    d.knot_vector = knots;
    d.rationality = KLN_BS_RATIONALITY_NON_RAT;
    d.bad_data_mask = 0;
    EXPECT_TRUE(guard.validate(false, tolerance));
    d.cp_n = 3;
    EXPECT_FALSE(guard.validate(false, tolerance));
    EXPECT_EQ(d.bad_data_mask, static_cast<unsigned int>(KLN_BS_DEGREE | KLN_BS_CP_N));
}

TEST(SplineRecordGuard, ANarrowedMaskNeverReachesTheHost) {
    KLN_bs_data d{};
    d.data_mask = 0x1234;
    {
        KLN2_bs_data_status_guard guard(&d);
        guard.replace_mask(KLN_BS_CP_VECTORS);
        EXPECT_EQ(d.data_mask, static_cast<unsigned int>(KLN_BS_CP_VECTORS));
        guard.replace_mask(1);
        guard.restore_mask();
        EXPECT_EQ(d.data_mask, 0x1234u);
        guard.replace_mask(2);
    }
    EXPECT_EQ(d.data_mask, 0x1234u);
}

} // namespace
