#include "kln3/geometry/cached_dimension_data.h"

#include <gtest/gtest.h>

#include "dimension_fakes.h"
#include "kln3/geometry/dd_help_point.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "tests/kln3/null_frustum.h"

namespace {

dimension_type dt(int t) { return static_cast<dimension_type>(t); }

KLN3_application_dimension* dimension(int i) { return reinterpret_cast<KLN3_application_dimension*>(0x700 + 16 * i); }

// A host whose dimension answers come from its fields.
struct dimension_host : null_frustum {
    double value = 0.0;
    KLN3_half_space half_space = KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_tan_alignment tangent = KLN3_TAN_ALIGNMENT_FREE;
    KLN3_help_points point_kind = KLN3_DIM_TO_HELP_POINT;
    KLN3_vec_3d point{1.0, 2.0, 3.0};
    double multipliers[2] = {2.5, -2.5};
    int value_reads = 0;
    int point_updates = 0;
    KLN3_vec_3d last_point;
    double dimension_value(KLN3_application_dimension*) override
    {
        ++value_reads;
        return value;
    }
    KLN3_half_space dimension_half_space(KLN3_application_dimension*, KLN3_application_geometry*) override
    {
        return half_space;
    }
    KLN3_tan_alignment tangent_alignment(KLN3_application_dimension*) override { return tangent; }
    KLN3_help_points dimension_point(KLN3_vec_3d* p, KLN3_application_dimension*, KLN3_application_geometry*) override
    {
        *p = point;
        return point_kind;
    }
    void dimension_point_update(const KLN3_vec_3d& p, KLN3_application_dimension*, KLN3_application_geometry*) override
    {
        ++point_updates;
        last_point = p;
    }
    double parameter = 0.25;
    int parameter_updates = 0;
    double last_parameter = 0.0;
    double dimension_parameter(KLN3_application_dimension*, KLN3_application_geometry*) override { return parameter; }
    void dimension_parameter_update(double t, KLN3_application_dimension*, KLN3_application_geometry*) override
    {
        ++parameter_updates;
        last_parameter = t;
    }
    void pattern_multipliers(KLN3_application_dimension*, int count, double* out) override
    {
        for (int i = 0; i < count && i < 2; ++i)
            out[i] = multipliers[i];
    }
};

// A system whose transform switch can be set.
struct switch_system {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals globals{&unshared, &g3_unshared, &idimsys, &system};
};

// A bare geometry of the test's own system.
class system_geometry : public KLN3_geometry {
public:
    system_geometry(KLN3_g3_globals& g, KLN3_geometry_type type)
        : KLN3_geometry(g, type, KLN3_geometry_type_bit(type))
    {
    }
    KLN3_vec_3d point_value() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d line_base_point() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d plane_base_point() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d circle_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_dir_3d line_direction() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d plane_normal() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d circle_axis() override { return KLN3_dir_3d::z_dir(); }
};

struct CachedDimensionData : ::testing::Test {
    switch_system sys;
    KLN3_g3_globals& g = sys.globals;
    dimension_host host;
    system_geometry point{g, KLN3_GT_POINT};
    system_geometry plane{g, KLN3_GT_PLANE};
    system_geometry line{g, KLN3_GT_LINE};
    system_geometry circle{g, KLN3_GT_CIRCLE};
    system_geometry cylinder1{g, KLN3_GT_CYLINDER};
    system_geometry cylinder2{g, KLN3_GT_CYLINDER};
    KLN3_d_node* node = reinterpret_cast<KLN3_d_node*>(0x900);
    CachedDimensionData()
    {
        int i = 1;
        for (system_geometry* t : {&point, &plane, &line, &circle, &cylinder1, &cylinder2})
            t->set_external_pointer(reinterpret_cast<void*>(0x1000 + 16 * i++));
    }
    std::unique_ptr<KLN3_cached_dimension_data> make(int type, KLN3_geometry* g1, KLN3_geometry* g2,
                                                     bool equal_member = false)
    {
        auto d = std::make_unique<KLN3_cached_dimension_data>(g, dimension(1), dt(type), nullptr, &host, g1, g2, 1, 1,
                                                              equal_member);
        d->initialise();
        return d;
    }
};

TEST_F(CachedDimensionData, TangentAlignmentsFromTheHost)
{
    auto d = make(7, &line, &circle);
    EXPECT_EQ(d->tan_alignment(), KLN3_TAN_ALIGNMENT_FREE);
    const struct {
        KLN3_tan_alignment host;
        KLN3_tan_alignment answer;
        bool current;
    } cases[] = {{KLN3_TAN_ALIGNMENT_EQUAL, KLN3_TAN_ALIGNMENT_EQUAL, false},
                 {KLN3_TAN_ALIGNMENT_CURRENT, KLN3_TAN_ALIGNMENT_EQUAL, true},
                 {KLN3_TAN_ALIGNMENT_OPPOSITE, KLN3_TAN_ALIGNMENT_OPPOSITE, false},
                 {KLN3_TAN_ALIGNMENT_CURRENT, KLN3_TAN_ALIGNMENT_OPPOSITE, true},
                 {KLN3_TAN_ALIGNMENT_FREE, KLN3_TAN_ALIGNMENT_FREE, true}};
    for (const auto& c : cases) {
        host.tangent = c.host;
        d->unlock_immutable_cache();
        d->update_cache(false);
        EXPECT_EQ(d->tan_alignment(), c.answer) << c.host;
        EXPECT_EQ(d->tan_alignment_current(), c.current) << c.host;
    }
    // A locked cache is not read again.
    host.tangent = KLN3_TAN_ALIGNMENT_EQUAL;
    d->update_cache(false);
    EXPECT_EQ(d->tan_alignment(), KLN3_TAN_ALIGNMENT_FREE);
    EXPECT_TRUE(d->immutable_cached_data_locked());
}

TEST_F(CachedDimensionData, DistanceValuesAreSignedOnlyWithAHalfSpace)
{
    host.value = -5.0;
    auto unsided = make(0, &point, &plane);
    EXPECT_EQ(unsided->alias_type_of(true), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(unsided->alias_type_of(false), KLN3_ALIAS_PLANE);
    EXPECT_TRUE(unsided->update_cache(true));
    EXPECT_EQ(unsided->value(), 5.0);
    unsided->unlock_immutable_cache();
    EXPECT_FALSE(unsided->update_cache(true));  // unchanged host data

    host.half_space = KLN3_HALF_SPACE_POSITIVE;
    auto sided = make(0, &point, &plane);
    sided->update_cache(true);
    EXPECT_EQ(sided->cached_raw_half_space(&plane, false), KLN3_HALF_SPACE_POSITIVE);
    EXPECT_EQ(sided->value(), -5.0);
    // A value the caller adopts replaces the host's until it is reset.
    sided->set_use_value(2.0);
    EXPECT_TRUE(sided->already_set_use_value());
    EXPECT_EQ(sided->value(), 2.0);
    sided->reset_use_value();
    EXPECT_EQ(sided->value(), -5.0);
    sided->set_jiggle_value(0.25);
    EXPECT_EQ(sided->value(), -4.75);
}

TEST_F(CachedDimensionData, EqualSizeMembersHaveNothingOfTheirOwn)
{
    auto d = make(0, &cylinder1, &cylinder2, true);
    EXPECT_TRUE(d->equal_member());
    EXPECT_EQ(d->value(), -999.0);
    EXPECT_FALSE(d->help_point_available(true));
    EXPECT_FALSE(d->help_point_available(false));
    EXPECT_FALSE(d->has_value());
    int count = 0;
    d->output(&count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(host.point_updates, 0);
}

TEST_F(CachedDimensionData, MultipliersAreRoundedHalfAwayFromZero)
{
    auto d = make(62, &line, &line);
    d->cache_multiplier(2);
    const KLN3_multiplier_vector m = d->multiplier_vec();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], 3);
    EXPECT_EQ(m[1], -3);
    EXPECT_EQ(d->pattern_multiplier(1), -3);
    EXPECT_EQ(d->double_multiplier_vec()[0], 2.5);
}

// The bounded curve (t, 0, 0), t in [0, 1].
class line_curve : public system_geometry {
public:
    explicit line_curve(KLN3_g3_globals& g) : system_geometry(g, KLN3_GT_PARAMETRIC_CURVE) {}
    KLN3_parametric_type parametric_limits(double* low, double* high) override
    {
        *low = 0.0;
        *high = 1.0;
        return KLN3_PARAMETRIC_BOUNDED;
    }
    double parameter_map_into_range(double t) override { return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t); }
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side, bool, bool) override
    {
        if (p)
            *p = KLN3_vec_3d(t, 0.0, 0.0);
        if (d1)
            *d1 = KLN3_vec_3d(1.0, 0.0, 0.0);
        if (d2)
            *d2 = KLN3_vec_3d(0.0, 0.0, 0.0);
    }
};

TEST_F(CachedDimensionData, HostCurveParametersAreReadAndWrittenBack)
{
    line_curve curve(g);
    curve.set_external_pointer(reinterpret_cast<void*>(0x2000));
    auto d = make(0, &point, &curve);
    KLN3_dd_help_point* r = d->enquire_help_point(false);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->is_help_parameter());
    EXPECT_EQ(r->parameter(), 0.25);
    EXPECT_FALSE(d->update_cache(true));
    // A new parameter from the host is a change, mapped into the range.
    host.parameter = 3.0;
    d->unlock_immutable_cache();
    EXPECT_TRUE(d->update_cache(true));
    EXPECT_EQ(r->parameter(), 1.0);

    // A move while solving is reported as a parameter, once.
    KLN3_set_transform_switch(g, KLN3_AT_NORMAL);
    d->set_help_parameter(false, 0.5);
    EXPECT_EQ(r->parameter(), 0.5);
    int count = 0;
    d->output(&count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(host.parameter_updates, 1);
    EXPECT_EQ(host.last_parameter, 0.5);
    d->reset_all_transforms();
    d->output(&count);
    EXPECT_EQ(count, 1);
    KLN3_set_transform_switch(g, KLN3_AT_NONE);
}

TEST_F(CachedDimensionData, HostHelpPointsAreReadMovedAndWrittenBack)
{
    auto d = make(0, &cylinder1, &cylinder2);
    EXPECT_EQ(d->n_help_points(), 2);
    EXPECT_EQ(d->application_dimension_point(true), KLN3_DIM_TO_HELP_POINT);
    EXPECT_EQ(d->xmit_cc(false), 1);
    EXPECT_EQ(d->geom1(), &cylinder1);
    ASSERT_NE(d->enquire_help_point(true), nullptr);
    const KLN3_vec_3d read = d->help_vector(true);
    EXPECT_EQ(read.x(), 1.0);
    EXPECT_EQ(read.z(), 3.0);

    // The host moves its point: the refresh reports it.
    host.point = KLN3_vec_3d(1.0, 2.0, 4.0);
    EXPECT_TRUE(d->update_cache(true));

    // A move while solving goes back to the host once.
    KLN3_set_transform_switch(g, KLN3_AT_NORMAL);
    d->set_help_vector(false, KLN3_vec_3d(0.0, 0.0, 9.0));
    EXPECT_EQ(d->help_vector(false).z(), 9.0);
    int count = 0;
    d->output(&count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(host.point_updates, 1);
    EXPECT_EQ(host.last_point.z(), 9.0);
    // Committed: the same position is not reported again.
    d->reset_all_transforms();
    d->output(&count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(d->help_vector(false).z(), 9.0);
}

}  // namespace
