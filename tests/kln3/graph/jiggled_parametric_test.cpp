#include <gtest/gtest.h>

#include "kln3/analysis/undoable_transform.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/geometry/jiggled_compute_scope.h"
#include "kln3/geometry/parameters.h"
#include "kln3/graph/jiggled_parametric.h"

#include "../geometry/polynomial_curve.h"
#include "graph_fixture.h"

namespace {

// A straight parametric curve (t, 0, 0) on [0, 4]. When watching a system,
// it notes whether its limits were read while the system held a jiggled
// record.
struct segment : polynomial_curve {
    explicit segment(KLN3_g3_globals& g) : polynomial_curve(g, 0.0, 0.0, KLN3_vec_3d(0, 0, 0), 0.0, 4.0) {}
    KLN3_parametric_type parametric_limits(double* low, double* high) override
    {
        if (watched && watched->jig_para_act())
            read_inside_record = true;
        return polynomial_curve::parametric_limits(low, high);
    }
    KLN3_idimension_system* watched = nullptr;
    bool read_inside_record = false;
};

// Geometry globals whose system is the fixture's internal system.
struct JiggledCompute : ::testing::Test {
    graph_fixture f;
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3u;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* slot = &f.system;
    KLN3_g3_globals g{&unshared, &g3u, &idimsys, &slot};
    segment curve{g};
    segment other{g};
    std::unique_ptr<KLN3_dimension_data> data;

    JiggledCompute()
    {
        g.set_linear_accuracy_from_resolutions();
        KLN3_help_point h(g, &curve, KLN3_ALIAS_NONE);
        h.set_value(1.25);
        data = std::make_unique<KLN3_dimension_data>(
            g, new KLN3_int_dim_tvhp(g, static_cast<dimension_type>(0), 2.0, &curve, &other, &h, nullptr), &curve,
            &other);
    }
    ~JiggledCompute() override
    {
        // Leave the system as found, whatever a failed check left behind.
        delete f.system.jig_para_act();
        delete f.system.jig_para_oth();
        f.system.set_jig_para_act(nullptr);
        f.system.set_jig_para_oth(nullptr);
    }
    void enter_jiggled_dimensions()
    {
        g3u.in_rigid_jiggle = true;
        KLN3_set_transform_switch(g, KLN3_AT_JIGGLED_DIMENSIONS);
    }
};

// Outside the jiggled-dimensions state nothing is recorded.
TEST_F(JiggledCompute, NothingOutsideTheJiggledState)
{
    KLN3_set_transform_switch(g, KLN3_AT_JIGGLED_DIMENSIONS);
    data->setup_for_jiggled_dimensions_compute(&curve, &other);
    EXPECT_EQ(f.system.jig_para_act(), nullptr);
    g3u.in_rigid_jiggle = true;
    KLN3_set_transform_switch(g, KLN3_AT_NORMAL);
    data->setup_for_jiggled_dimensions_compute(&curve, &other);
    EXPECT_EQ(f.system.jig_para_act(), nullptr);
}

// The first set-up records the curve's help parameter as the first copy has
// it (the end without a help point gets no record); nested scopes share the
// record and the last tidy frees it.
TEST_F(JiggledCompute, NestedScopesShareOneRecord)
{
    enter_jiggled_dimensions();
    {
        KLN3_jiggled_compute_scope outer(data.get(), &curve, &other);
        KLN3_jiggled_parametric* act = f.system.jig_para_act();
        ASSERT_NE(act, nullptr);
        EXPECT_EQ(f.system.jig_para_oth(), nullptr);
        EXPECT_EQ(act->geometry(), &curve);
        auto* held = dynamic_cast<KLN3_1_parameter*>(act->parameters());
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->value(), 1.25);
        EXPECT_EQ(act->count(), 0);
        {
            KLN3_jiggled_compute_scope inner(data.get(), &curve, &other);
            EXPECT_EQ(f.system.jig_para_act(), act);
            EXPECT_EQ(act->count(), 1);
        }
        EXPECT_EQ(act->count(), 0);
        // The state the records were read in is back.
        EXPECT_EQ(idimsys.transform_switch, KLN3_AT_JIGGLED_DIMENSIONS);
    }
    EXPECT_EQ(f.system.jig_para_act(), nullptr);
    EXPECT_EQ(f.system.jig_para_oth(), nullptr);
}

// Jiggling a help parameter works inside the dimension's jiggled
// computation, which is tidied when the call returns.
TEST_F(JiggledCompute, JigglingAHelpParameterRunsInsideTheJiggledComputation)
{
    enter_jiggled_dimensions();
    curve.watched = &f.system;
    EXPECT_TRUE(data->jiggle_help_parameter(true, 1.0, nullptr));
    EXPECT_TRUE(curve.read_inside_record);
    EXPECT_EQ(f.system.jig_para_act(), nullptr);
    // Without the end's record there is nothing to jiggle.
    EXPECT_FALSE(data->jiggle_help_parameter(false, 1.0, nullptr));
}

// Angle-like kinds compare directions only and keep no records.
TEST_F(JiggledCompute, AngleKindsKeepNoRecords)
{
    enter_jiggled_dimensions();
    KLN3_help_point h(g, &curve, KLN3_ALIAS_NONE);
    h.set_value(0.5);
    KLN3_dimension_data angle(
        g, new KLN3_int_dim_tvhp(g, static_cast<dimension_type>(1), 0.3, &curve, &other, &h, nullptr), &curve, &other);
    KLN3_jiggled_compute_scope scope(&angle, &curve, &other);
    EXPECT_EQ(f.system.jig_para_act(), nullptr);
}

}  // namespace
