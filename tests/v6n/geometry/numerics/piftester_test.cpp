#include "v6n/geometry/numerics/piftester.h"

#include <gtest/gtest.h>

#include "v6n/counting_memory.h"
#include "v6n/lifetime_fixtures.h"

namespace {

using v6n_lifetime::model;

TEST(Piftester, ClosedTesterStartsOnTheSurface)
{
    model m;
    m.surface.has_ranges = false;
    VZ_gs_piftester_closed tester(&m.face);
    EXPECT_EQ(tester.face, &m.face);
    EXPECT_TRUE(tester.box_test);
    EXPECT_EQ(tester.work_point.surface(), &m.surface);
    EXPECT_EQ(tester.work_point.u(), 0.0);
    EXPECT_EQ(tester.work_point.v(), 0.0);
    EXPECT_FALSE(tester.work_point.point_known());
    for (const VZ_pif_direction* d : {&tester.first, &tester.second}) {
        EXPECT_EQ(static_cast<int>(d->iso.kind), 2);
        EXPECT_EQ(d->iso.value, 0.0);
        EXPECT_EQ(d->sign, 1);
        EXPECT_TRUE(d->open);
        EXPECT_FALSE(d->periodic);
        EXPECT_EQ(d->sample, 0.0);
    }
    EXPECT_EQ(tester.sense, 0);
    EXPECT_EQ(tester.tally.count(), 0);
    EXPECT_FALSE(tester.tally.has_arrays());
}

TEST(Piftester, DirectionsOfABoundedSurface)
{
    model m;
    VZ_gs_piftester_closed tester(&m.face);
    // Both open: v's record first, on the line u = u low.
    EXPECT_EQ(tester.first.iso.kind, VZ_isopar::VZ_ISOPAR_V_RUNS);
    EXPECT_EQ(tester.first.iso.value, 0.0);
    EXPECT_DOUBLE_EQ(tester.first.sample, 0.45 * 2.0);
    EXPECT_EQ(tester.second.iso.kind, VZ_isopar::VZ_ISOPAR_U_RUNS);
    EXPECT_DOUBLE_EQ(tester.second.sample, 0.45);
    EXPECT_TRUE(tester.first.open);
}

TEST(Piftester, ClosedVGoesSecondWhenUIsOpen)
{
    model m;
    m.surface.v_type = VZ_geometry::VZ_PARAMETER_PERIODIC;
    m.surface.singular_ends = VZ_SINGULAR_U_LOW;
    VZ_gs_piftester_any any(&m.face);
    VZ_pif_direction first, second;
    ASSERT_TRUE(any.prepare_directions(&first, &second));
    EXPECT_EQ(first.iso.kind, VZ_isopar::VZ_ISOPAR_U_RUNS);
    EXPECT_TRUE(first.open);
    EXPECT_EQ(first.sign, -1) << "its low end collapses";
    EXPECT_FALSE(second.open);
    EXPECT_TRUE(second.periodic);
    EXPECT_EQ(second.sign, 1);
    EXPECT_EQ(second.period, 2.0);
}

TEST(Piftester, SphereTesterMembers)
{
    model m;
    VZ_sp_piftester tester(&m.face);
    EXPECT_TRUE(tester.box_test);
    EXPECT_FALSE(tester.has_interior_point);
    EXPECT_EQ(tester.interior_point.curve(), nullptr);
    EXPECT_EQ(tester.interior_point.t(), -999.0);
    EXPECT_FALSE(tester.interior_point.t_is_set());
    EXPECT_EQ(tester.silhouette_circle.radius(), 0.0);
    EXPECT_EQ(tester.enter_leave.start_state(), 1);
    EXPECT_EQ(tester.first_tally.tolerance(), m.world->resolution()->resabs());
}

TEST(Piftester, FactoryChoosesByKindAndPointInFaceReturnsTheBlock)
{
    model m;
    counting_memory memory;
    {
        VZ_piftester* any = VZ_make_piftester(&m.face);
        EXPECT_NE(dynamic_cast<VZ_gs_piftester_any*>(any), nullptr);
        any->~VZ_piftester();
        V6N_core_memory::singleton().deallocate(any);
        m.surface.spherical = true;
        VZ_piftester* sphere = VZ_make_piftester(&m.face);
        EXPECT_NE(dynamic_cast<VZ_sp_piftester*>(sphere), nullptr);
        sphere->~VZ_piftester();
        V6N_core_memory::singleton().deallocate(sphere);
        m.surface.ruled = true;
        VZ_piftester* ruled = VZ_make_piftester(&m.face);
        EXPECT_NE(dynamic_cast<VZ_rs_piftester*>(ruled), nullptr);
        ruled->~VZ_piftester();
        V6N_core_memory::singleton().deallocate(ruled);

        bool inside = true;
        VZ_svec point(&m.surface, 0.5, 0.5);
        m.face.point_in_face(&inside, &point, false);
    }
    EXPECT_EQ(counting_memory::live(), 0) << "every tester went back to the core memory";
}

TEST(Piftester, ClippedEndsOfAnArc)
{
    model m;
    EXPECT_EQ(V6N_sarc_clipped_start_cvec(&m.arc).pvec().x, 0.25);
    EXPECT_EQ(V6N_sarc_clipped_end_cvec(&m.arc).pvec().x, 0.75);
    EXPECT_EQ(V6N_sarc_clipped_end_cvec(&m.prop).pvec().x, 1.0) << "a prop has no clipped ends";
}

} // namespace
