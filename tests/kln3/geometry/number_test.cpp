#include "kln3/geometry/number.h"

#include <gtest/gtest.h>

#include "kln3/analysis/undoable_transform.h"
#include "tests/kln3/null_frustum.h"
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

// A host that answers the number and variable callbacks from its fields and
// records what it was handed.
struct number_host : null_frustum {
    double start = 0.0;
    double angle = 0.0;
    KLN3_variable_angle_return angle_answer = KLN3_VARIABLE_ANGLE_VALUE;
    int new_values = 0;
    double last_value = 0.0;
    int statuses = 0;
    double equal_distance_start_value(KLN3_application_geometry*) override { return start; }
    void equal_distance_new_value(double x, KLN3_application_geometry*) override
    {
        ++new_values;
        last_value = x;
    }
    double variable_start_value(KLN3_application_variable*) override { return start; }
    KLN3_variable_angle_return variable_angle_value(KLN3_application_variable*, double* x) override
    {
        *x = angle;
        return angle_answer;
    }
    void variable_new_value(double x, KLN3_application_variable*) override
    {
        ++new_values;
        last_value = x;
    }
    void g_status(KLN3_g_node_status, KLN3_g_node_status, KLN3_application_geometry*) override { ++statuses; }
    void v_status(KLN3_g_node_status, KLN3_g_node_status, KLN3_application_variable*) override { ++statuses; }
};

TEST_F(Number, EqualDimensionNumbersTalkToTheHost)
{
    number_host host;
    host.start = 4.0;
    KLN3_equal_dimension_number tied(geometry(1), &host);
    tied.update_cache(g, 9.0);
    EXPECT_EQ(tied.cached_value(), 4.0);
    KLN3_equal_dimension_number free_number(nullptr, &host);
    free_number.update_cache(g, 9.0);
    EXPECT_EQ(free_number.cached_value(), 9.0);

    // A change of ten machine epsilons or less is not handed over.
    set_switch(KLN3_AT_NORMAL);
    tied.set_offset(g, 1e-15);
    tied.apply_transform(g);
    EXPECT_EQ(host.new_values, 0);
    tied.set_offset(g, -0.5);
    tied.apply_transform(g);
    EXPECT_EQ(host.new_values, 1);
    EXPECT_EQ(host.last_value, 3.5);

    tied.apply_changed_status(g, KLN3_g_node_status{}, KLN3_g_node_status{});
    EXPECT_EQ(host.statuses, 0);
    tied.apply_changed_status(g, KLN3_g_node_status{}, static_cast<KLN3_g_node_status>(1));
    EXPECT_EQ(host.statuses, 1);
}

TEST_F(Number, VariablesReadTheirStartFromTheHost)
{
    number_host host;
    host.start = 3.0;
    host.angle = 0.25;
    KLN3_variable simple(g, variable(1), &host);
    simple.set_simple();
    EXPECT_TRUE(simple.can_set_start_value());
    simple.set_initial_value(8.0);
    EXPECT_EQ(simple.cached_value(), 3.0);

    KLN3_variable angle(g, variable(2), &host);
    angle.set_angle();
    angle.set_simple();
    angle.update_cache();
    EXPECT_EQ(angle.cached_value(), 0.25);  // the angle comes before the start value
    host.angle_answer = KLN3_VARIABLE_ANGLE_KEEP;
    host.angle = 0.75;
    angle.initialise_angle_value();
    EXPECT_EQ(angle.cached_value(), 0.25);
    EXPECT_EQ(angle.angle_return(), KLN3_VARIABLE_ANGLE_KEEP);
    double out = -1.0;
    EXPECT_EQ(angle.angle_start_value(&out), KLN3_VARIABLE_ANGLE_KEEP);
    EXPECT_EQ(out, -1.0);
    host.angle_answer = KLN3_VARIABLE_ANGLE_VALUE;
    EXPECT_EQ(angle.angle_start_value(&out), KLN3_VARIABLE_ANGLE_VALUE);
    EXPECT_EQ(out, 0.75);
    EXPECT_EQ(angle.cached_value(), 0.25);

    // A variable the solver made keeps what it was given.
    KLN3_variable internal(g, nullptr, &host);
    internal.set_simple();
    EXPECT_FALSE(internal.can_set_start_value());
    internal.set_initial_value(8.0);
    EXPECT_EQ(internal.cached_value(), 8.0);
}

TEST_F(Number, ApplyingAVariableHandsTheSolvedChangeOverOnce)
{
    number_host host;
    set_switch(KLN3_AT_NORMAL);
    struct case_t {
        bool simple, angle, external;
        KLN3_variable_angle_return answer;
        bool stays_fresh;
    };
    const case_t cases[] = {
        {true, false, true, KLN3_VARIABLE_ANGLE_VALUE, true},
        {false, false, true, KLN3_VARIABLE_ANGLE_VALUE, false},
        {false, true, true, KLN3_VARIABLE_ANGLE_VALUE, true},
        {false, true, true, KLN3_VARIABLE_ANGLE_KEEP, false},
        {true, false, false, KLN3_VARIABLE_ANGLE_VALUE, false},
    };
    for (const case_t& c : cases) {
        host.new_values = 0;
        host.angle_answer = c.answer;
        host.angle = 1.0;
        host.start = 1.0;
        KLN3_variable v(g, c.external ? variable(1) : nullptr, &host);
        if (c.simple)
            v.set_simple();
        if (c.angle)
            v.set_angle();
        v.set_cached_value(g, 1.0);
        v.update_cache();
        v.set_value(g, 4.0);
        bool changed = false;
        v.apply_transform(&changed);
        EXPECT_EQ(changed, c.external);
        EXPECT_EQ(host.new_values, c.external ? 1 : 0);
        if (c.external) {
            EXPECT_EQ(host.last_value, 4.0);
        }
        EXPECT_EQ(v.fresh(), c.stays_fresh);
        // Not fresh: the solved value is cached and the offsets are ignored.
        EXPECT_EQ(v.cached_value(), c.stays_fresh ? 1.0 : 4.0);
        EXPECT_EQ(v.value(), 4.0);
        if (!c.stays_fresh) {
            v.set_offset(g, 100.0);
            EXPECT_EQ(v.value(), 4.0);
        }
    }
}

TEST_F(Number, VariableStatusChangesReachTheHostOnlyWhenTheyDiffer)
{
    number_host host;
    KLN3_variable v(g, variable(1), &host);
    v.apply_changed_status(KLN3_g_node_status{}, KLN3_g_node_status{});
    EXPECT_EQ(host.statuses, 0);
    v.apply_changed_status(KLN3_g_node_status{}, static_cast<KLN3_g_node_status>(2));
    EXPECT_EQ(host.statuses, 1);
}

}  // namespace
