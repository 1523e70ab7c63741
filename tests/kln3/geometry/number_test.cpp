#include "kln3/geometry/number.h"

#include <gtest/gtest.h>

#include "kln3/analysis/undoable_transform.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

namespace {

// A system whose transform switch can be set.
struct switch_system {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals globals{&unshared, &g3_unshared, &idimsys, &system};
};

KLN3_base_frustum* frustum(int i) { return reinterpret_cast<KLN3_base_frustum*>(0x100 * i); }
KLN3_application_geometry* geometry(int i) { return reinterpret_cast<KLN3_application_geometry*>(0x200 * i); }
KLN3_application_variable* variable(int i) { return reinterpret_cast<KLN3_application_variable*>(0x300 * i); }

struct Number : ::testing::Test {
    switch_system sys;
    KLN3_g3_globals& g = sys.globals;
    void set_switch(KLN3_at_status s) { KLN3_set_transform_switch(g, s); }
};

TEST_F(Number, TheValueIsTheCachedValuePlusTheSelectedOffset)
{
    KLN3_number n(frustum(1));
    n.set_cached_value(g, 5.0);
    set_switch(KLN3_AT_NORMAL);
    n.set_value(g, 7.0);
    EXPECT_EQ(n.value(g), 7.0);
    EXPECT_EQ(*n.offset(g), 2.0);
    EXPECT_EQ(n.cached_value(), 5.0);
    // Another copy has its own offset.
    set_switch(KLN3_AT_ENQUIRY);
    EXPECT_EQ(n.value(g), 5.0);
    // Without a copy the value is the cached one, and cannot be set.
    set_switch(KLN3_AT_NONE);
    n.set_value(g, 9.0);
    EXPECT_EQ(n.value(g), 5.0);
    set_switch(KLN3_AT_NORMAL);
    EXPECT_EQ(n.value(g), 7.0);
}

TEST_F(Number, SettingTheCachedValueChangesOnlyThat)
{
    set_switch(KLN3_AT_NORMAL);
    KLN3_equal_dimension_number e(geometry(1), frustum(2));
    e.set_value(g, 3.0);
    e.set_at_start();
    e.set_cached_value(g, 10.0);
    EXPECT_EQ(e.cached_value(), 10.0);
    EXPECT_EQ(*e.offset(g), 3.0);
    EXPECT_TRUE(e.at_start());
    EXPECT_EQ(e.external(), geometry(1));
    EXPECT_EQ(e.frustum(), frustum(2));

    KLN3_variable v(g, variable(1), frustum(3));
    v.set_simple();
    v.set_cached_value(g, -1.0);
    EXPECT_EQ(v.cached_value(), -1.0);
    EXPECT_TRUE(v.simple_variable());
    EXPECT_FALSE(v.angle_variable());
    EXPECT_EQ(v.external(), variable(1));
}

TEST_F(Number, CopiesStartWithFreshOffsetsAssignmentsTakeThem)
{
    set_switch(KLN3_AT_NORMAL);
    KLN3_equal_dimension_number source(geometry(4), frustum(5));
    source.set_cached_value(g, 2.0);
    source.set_value(g, 6.0);
    source.set_at_start();

    const KLN3_equal_dimension_number copy(source);
    EXPECT_FALSE(copy.at_start());
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(copy.entry(k), 0.0);
    EXPECT_EQ(copy.cached_value(), 2.0);
    EXPECT_EQ(copy.external(), geometry(4));
    EXPECT_EQ(copy.frustum(), frustum(5));
    EXPECT_EQ(copy.value(g), 2.0);

    KLN3_equal_dimension_number assigned(nullptr, nullptr);
    assigned = source;
    EXPECT_TRUE(assigned.at_start());
    EXPECT_EQ(assigned.value(g), 6.0);
    EXPECT_EQ(assigned.external(), geometry(4));
}

TEST_F(Number, VariablesStartFreshWithTheHostsAngle)
{
    const KLN3_variable v(g, nullptr, nullptr);
    EXPECT_TRUE(v.fresh());
    EXPECT_EQ(v.angle_return(), KLN3_VARIABLE_ANGLE_VALUE);
    EXPECT_FALSE(v.simple_variable());
    EXPECT_FALSE(v.angle_variable());
    EXPECT_EQ(v.cached_value(), 0.0);
    EXPECT_EQ(&v.g3_globals(), &g);
}

TEST_F(Number, VariableCopiesAndAssignments)
{
    set_switch(KLN3_AT_NORMAL);
    KLN3_variable source(g, variable(2), frustum(1));
    source.set_angle();
    source.set_cached_value(g, 1.5);
    source.set_value(g, 2.5);

    const KLN3_variable copy(source);
    EXPECT_TRUE(copy.angle_variable());
    EXPECT_EQ(copy.external(), variable(2));
    EXPECT_EQ(copy.value(g), 1.5);
    EXPECT_EQ(&copy.g3_globals(), &g);

    switch_system other;
    other.globals.set_resolutions(1e-6, 100.0);
    KLN3_variable target(other.globals, nullptr, nullptr);
    target = source;
    EXPECT_EQ(&target.g3_globals(), &other.globals);
    EXPECT_EQ(other.globals.resabs(), g.resabs());
    EXPECT_EQ(target.value(g), 2.5);
    EXPECT_TRUE(target.angle_variable());
    EXPECT_EQ(target.frustum(), frustum(1));

    // Self-assignment leaves every field as it was.
    KLN3_variable& same = source;
    source = same;
    EXPECT_EQ(source.value(g), 2.5);
    EXPECT_EQ(source.cached_value(), 1.5);
    EXPECT_TRUE(source.angle_variable());
    EXPECT_TRUE(source.fresh());
    EXPECT_EQ(source.external(), variable(2));
}

} // namespace
