// Periodicity of the parameters of a free-form surface, read from its
// parameter property.

#include "v6n/geometry/freeform/freeform_surface.h"

#include <gtest/gtest.h>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"

namespace {

// A surface whose parameter property is given by the test.
class fixed_property_surface : public VZ_gensurface {
public:
    using VZ_gensurface::VZ_gensurface;
    bool answers = true;
    parameter_property_type u_kind = VZ_PARAMETER_BOUNDED;
    parameter_property_type v_kind = VZ_PARAMETER_BOUNDED;
    bool parameter_property(parameter_property_type* ut, double* ul, double* uh, double* up,
                            parameter_property_type* vt, double* vl, double* vh, double* vp, int* ends) override
    {
        if (!answers)
            return false;
        *ut = u_kind;
        *ul = -1.0;
        *uh = 5.0;
        *up = 0.0;
        *vt = v_kind;
        *vl = 2.0;
        *vh = 2.5;
        *vp = 0.0;
        *ends = 0;
        return true;
    }
};

struct FreeformPeriodic : ::testing::Test {
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    fixed_property_surface surface{nullptr, &world};
};

TEST_F(FreeformPeriodic, PeriodicParametersGiveStartAndPeriod)
{
    surface.u_kind = VZ_geometry::VZ_PARAMETER_PERIODIC;
    surface.v_kind = VZ_geometry::VZ_PARAMETER_CLOSED;
    bool periodic = false;
    double start = 99.0;
    double period = 99.0;
    ASSERT_TRUE(surface.check_u_periodic(&periodic, &start, &period));
    EXPECT_TRUE(periodic);
    EXPECT_EQ(start, -1.0);
    EXPECT_EQ(period, 6.0);

    // A closed parameter is not periodic: start and period stay.
    start = 99.0;
    period = 98.0;
    ASSERT_TRUE(surface.check_v_periodic(&periodic, &start, &period));
    EXPECT_FALSE(periodic);
    EXPECT_EQ(start, 99.0);
    EXPECT_EQ(period, 98.0);

    surface.v_kind = VZ_geometry::VZ_PARAMETER_PERIODIC;
    ASSERT_TRUE(surface.check_v_periodic(&periodic, &start, &period));
    EXPECT_TRUE(periodic);
    EXPECT_EQ(start, 2.0);
    EXPECT_EQ(period, 0.5);
}

TEST_F(FreeformPeriodic, AnUnreadablePropertyLeavesTheOutputsAlone)
{
    surface.answers = false;
    bool periodic = true;
    double start = 7.0;
    double period = 8.0;
    EXPECT_FALSE(surface.check_u_periodic(&periodic, &start, &period));
    EXPECT_FALSE(surface.check_v_periodic(&periodic, &start, &period));
    EXPECT_TRUE(periodic);
    EXPECT_EQ(start, 7.0);
    EXPECT_EQ(period, 8.0);
}

}  // namespace
