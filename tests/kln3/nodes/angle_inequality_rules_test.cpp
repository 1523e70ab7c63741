#include "kln3/nodes/angle_inequality_rules.h"

#include "kln3/nodes/relation_fixture.h"
#include "kln3/nodes/variable_g_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using rel::graph;
constexpr double pi = std::numbers::pi;

TEST(AngleInequalities, LimitsDecideBetweenZeroAndPi)
{
    graph g;
    const double res = g.g().resnor();
    const struct {
        bool has_lower;
        double lower;
        bool has_upper;
        double upper;
        bool allowed;
        int code;
    } rows[] = {
        {true, -0.1, true, 0.1, true, KLN3_ALLOWED_ANGLES_ZERO},
        {true, pi - 0.1, true, pi + 0.1, true, KLN3_ALLOWED_ANGLES_PI},
        {true, 1.0, true, 2.0, false, 0},
        {true, -0.1, true, pi + 0.1, true, KLN3_ALLOWED_ANGLES_BOTH},
        {false, 0.0, true, 2.0, true, KLN3_ALLOWED_ANGLES_BOTH},
        {true, 1.0, false, 0.0, true, KLN3_ALLOWED_ANGLES_BOTH},
        // Empty beyond the resolution: nothing; within it: the bound itself.
        {true, 0.5, true, 0.4, false, 0},
        {true, 0.5 * res, true, 0.0, true, KLN3_ALLOWED_ANGLES_ZERO},
        // 2 pi counts as 0; a range ending just short of a full turn too.
        {true, 2 * pi - 0.1, true, 2 * pi + 0.1, true, KLN3_ALLOWED_ANGLES_ZERO},
        {true, 1.0, true, 2 * pi - 0.5 * res, true, KLN3_ALLOWED_ANGLES_BOTH},
        {true, 4.0, true, 2 * pi - 0.5 * res, true, KLN3_ALLOWED_ANGLES_ZERO},
    };
    for (const auto& r : rows) {
        int code = -1;
        EXPECT_EQ(KLN3_angle_inequality_rules::classify_limits(g.g(), r.has_lower, r.lower, r.has_upper, r.upper,
                                                               &code),
                  r.allowed)
            << r.lower << " " << r.upper;
        if (r.allowed) {
            EXPECT_EQ(code, r.code) << r.lower << " " << r.upper;
        }
    }
}

// A variable whose limits the test sets.
class limited_variable : public KLN3_variable_g_node {
public:
    limited_variable(KLN3_kln3_globals& g, KLN3_node_list* list) : KLN3_variable_g_node(g, list, 1) {}
    bool bounds(bool* has_lower, double* lower, bool* has_upper, double* upper) override
    {
        *has_lower = has_lo, *lower = lo, *has_upper = has_hi, *upper = hi;
        return limited;
    }
    bool limited = true, has_lo = true, has_hi = true;
    double lo = 0.0, hi = 0.0;
};

TEST(AngleInequalities, VariableWithoutLimitsIsRefused)
{
    graph g;
    KLN3_node_list list;
    limited_variable v(g.g(), &list);
    KLN3_angle_inequality_rules rules(g.g(), g.partition);
    int code = -1;
    v.lo = pi - 0.1, v.hi = pi + 0.1;
    EXPECT_TRUE(rules.allowed_angles(&v, &code));
    EXPECT_EQ(code, KLN3_ALLOWED_ANGLES_PI);
    v.limited = false;
    EXPECT_FALSE(rules.allowed_angles(&v, &code));
    EXPECT_FALSE(rules.allowed_angles(nullptr, &code));
}

TEST(AngleInequalities, NearestAdmissibleAngle)
{
    graph g;
    const double res = g.g().resnor();
    const struct {
        double lower, upper;
        int kind;
        double value;
        bool found;
        double expected;
    } rows[] = {
        {5.0, 8.0, KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI, 7.0, true, 2 * pi},
        {0.5, 6.0, KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI, 3.0, false, 0.0},
        {0.5, 6.0, KLN3_ADMISSIBLE_PI_PLUS_MULTIPLES_OF_TWO_PI, 5.5, true, pi},
        {-7.0, 7.0, KLN3_ADMISSIBLE_MULTIPLES_OF_PI, 2.0, true, pi},
        {-7.0, 7.0, KLN3_ADMISSIBLE_MULTIPLES_OF_PI, -5.0, true, -2 * pi},
        // Halfway between 0 and pi: the lower one.
        {-7.0, 7.0, KLN3_ADMISSIBLE_MULTIPLES_OF_PI, pi / 2, true, 0.0},
        {-10.0, 10.0, KLN3_ADMISSIBLE_PI_PLUS_MULTIPLES_OF_TWO_PI, -2.0, true, -pi},
        // A candidate just outside, within the resolution, is admissible.
        {0.5 * res, 1.0, KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI, 0.7, true, 0.0},
        {2.0 * res, 1.0, KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI, 0.7, false, 0.0},
        // Unknown kind, empty range.
        {-7.0, 7.0, 3, 1.0, false, 0.0},
        {1.0, 0.5, KLN3_ADMISSIBLE_MULTIPLES_OF_PI, 1.0, false, 0.0},
    };
    for (const auto& r : rows) {
        double v = r.value;
        EXPECT_EQ(KLN3_nearest_admissible_angle(g.g(), true, r.lower, true, r.upper, r.kind, &v), r.found)
            << r.lower << " " << r.upper << " " << r.kind;
        EXPECT_DOUBLE_EQ(v, r.found ? r.expected : r.value) << r.lower << " " << r.upper << " " << r.kind;
    }
    double v = 1.0;
    EXPECT_FALSE(KLN3_nearest_admissible_angle(g.g(), false, 0.0, true, 7.0, 0, &v));
    EXPECT_FALSE(KLN3_nearest_admissible_angle(g.g(), true, 0.0, false, 7.0, 0, &v));
    EXPECT_EQ(v, 1.0);
}

TEST(AngleInequalities, ParallelAndPerpendicularAllowance)
{
    graph g;
    const double res = g.g().resnor();
    const struct {
        bool has_lower;
        double lower;
        bool has_upper;
        double upper;
        bool parallel, perpendicular;
    } rows[] = {
        {false, 0.0, false, 0.0, true, true},
        {true, 1.0, false, 0.0, true, true},
        {true, 2.0, true, 1.0, false, false},
        {true, -0.1, true, 0.1, true, false},
        {true, 1.5, true, 1.7, false, true},
        {true, 3.0, true, 3.2, true, false},
        {true, 4.6, true, 4.8, false, true},
        {true, 0.2, true, 1.0, false, false},
        {true, 0.2, true, pi - 0.5 * res, true, true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(KLN3_angle_limits_allow_parallel(g.g(), r.has_lower, r.lower, r.has_upper, r.upper), r.parallel)
            << r.lower << " " << r.upper;
        EXPECT_EQ(KLN3_angle_limits_allow_perpendicular(g.g(), r.has_lower, r.lower, r.has_upper, r.upper),
                  r.perpendicular)
            << r.lower << " " << r.upper;
    }
}

} // namespace
