#include "kln2/geometry/help_point.h"

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/help_point_position_cache.h"
#include "kln2/geometry/point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace kln2_geometry_test;

class HelpPoints : public GeometryTest {
protected:
    double read(const KLN2_help_point& h, int status) {
        set_status(status);
        return h.parameter(&g2, true);
    }
    test_curve bounded{&g2, &mg, true, 0.0, 10.0};
    test_curve closed{&g2, &mg, false};
};

// Value 1 with offsets 0.5, 0.25, 2: the reads under every status.
TEST_F(HelpPoints, StatusAdjustedParameterReads) {
    KLN2_help_parameter h(&bounded, 1.0);
    h.offset[0] = 0.5;
    h.offset[1] = 0.25;
    h.offset[2] = 2.0;
    EXPECT_EQ(read(h, 0), 1.0);
    EXPECT_EQ(read(h, 1), 1.5);
    EXPECT_EQ(read(h, 3), 1.25);
    EXPECT_EQ(read(h, 4), 1.75);
    EXPECT_EQ(read(h, 2), 3.0);
    EXPECT_EQ(read(h, 5), 3.25);
    EXPECT_EQ(read(h, 6), 2.5);
    EXPECT_EQ(h.parameter(&g2, false), 1.0);
    // The position under status 6 evaluates the curve at value + offset 2.
    QTW_vec2 p(0.0, 0.0);
    h.position(p, &g2, true);
    EXPECT_VEC_NEAR(p, QTW_vec2(3.0, 4.5), 1e-15);
    set_status(0);
    h.position(p, &g2, true);
    EXPECT_VEC_NEAR(p, QTW_vec2(1.0, 0.5), 1e-15);
}

TEST_F(HelpPoints, VectorReadsFollowTheSameIndex) {
    KLN2_help_vector v(&mg.flag_pool());
    v.vector = QTW_vec2(1.0, 1.0);
    v.offset[0] = QTW_vec2(1.0, 0.0);
    v.offset[1] = QTW_vec2(0.0, 1.0);
    v.offset[3] = QTW_vec2(5.0, 5.0);
    QTW_vec2 p(0.0, 0.0);
    const struct {
        int status;
        QTW_vec2 expected;
    } rows[] = {{0, QTW_vec2(1.0, 1.0)}, {1, QTW_vec2(2.0, 1.0)}, {4, QTW_vec2(2.0, 2.0)},
                {7, QTW_vec2(6.0, 6.0)}, {8, QTW_vec2(6.0, 7.0)}, {9, QTW_vec2(6.0, 6.0)}};
    for (const auto& r : rows) {
        set_status(r.status);
        EXPECT_VEC_NEAR(v.position(p, &g2, true), r.expected, 0.0);
    }
}

TEST_F(HelpPoints, EnteringAStatusIsGatedByTheState) {
    KLN2_help_parameter h(&bounded, 1.0);
    h.state = 2;
    h.offset[0] = 0.5;
    set_status(2);
    h.enter_status(&g2);
    EXPECT_EQ(h.state, 1);
    EXPECT_EQ(h.offset[2], 0.0);
    h.offset[2] = 0.7;
    h.enter_status(&g2);
    EXPECT_EQ(h.offset[2], 0.7);
    // Status 4 moves the status offset into the layer offset.
    h.state = 2;
    set_status(4);
    h.enter_status(&g2);
    EXPECT_EQ(h.offset[1], -0.5);
    EXPECT_EQ(h.offset[0], 0.0);
    // With the help point's flag and the layered flag clear the offset stays.
    h.state = 2;
    h.offset[0] = 0.5;
    h.flag = 0;
    h.enter_status(&g2);
    EXPECT_EQ(h.offset[1], -0.5);
    EXPECT_EQ(h.offset[0], 0.5);
    // After reset_offsets nothing happens at all.
    h.reset_offsets();
    h.offset[0] = 3.0;
    set_status(1);
    h.enter_status(&g2);
    EXPECT_EQ(h.offset[0], 3.0);
    EXPECT_EQ(h.offset[1], 0.0);
}

TEST_F(HelpPoints, OffsetOperations) {
    KLN2_help_parameter h(&bounded, 1.0);
    set_status(5);
    h.offset[1] = 0.25;
    h.set_status_offset_to_value(&g2, 4.0);
    EXPECT_EQ(h.parameter(&g2, true), 4.0);
    EXPECT_EQ(h.state, 2);
    h.swap_layer_offset(&g2);
    EXPECT_EQ(h.offset[2], -0.25);
    EXPECT_EQ(h.offset[1], -2.75);
    h.negate_status_offset(&g2);
    EXPECT_EQ(h.offset[2], 0.25);
    EXPECT_EQ(h.offset[1], 0.0);
    h.offset[1] = 1.0;
    h.flag = 0;
    h.reset_status_offset(&g2, false);
    EXPECT_EQ(h.offset[2], -1.0);
    g2.layered = 1;
    h.reset_status_offset(&g2, true);
    EXPECT_EQ(h.offset[2], 0.0);
    g2.layered = 0;
    // Baking keeps the read and clears the offsets.
    set_status(1);
    h.offset[0] = 0.5;
    EXPECT_TRUE(h.bake_offsets(&g2));
    EXPECT_EQ(h.value, 1.5);
    EXPECT_EQ(h.offset[0], 0.0);
    EXPECT_EQ(h.state, 2);
    h.offset[0] = 0.25;
    h.move_offset_to_layer();
    EXPECT_EQ(h.offset[1], -0.25);
    EXPECT_EQ(h.offset[0], 0.0);
}

TEST_F(HelpPoints, BoundValuesClampOrWrap) {
    KLN2_help_parameter b(&bounded, 0.0);
    EXPECT_EQ(b.bound_value(12.0), 10.0);
    EXPECT_EQ(b.bound_value(-1.0), 0.0);
    KLN2_help_parameter c(&closed, 0.0);
    EXPECT_NEAR(c.bound_value(7.0), 7.0 - 2.0 * pi, 1e-15);
    EXPECT_EQ(c.bound_value(-1e-20), -1e-20);
    EXPECT_NEAR(c.bound_value(-1.0), 2.0 * pi - 1.0, 1e-15);
    c.set_unwrapped();
    EXPECT_EQ(c.bound_value(7.0), 7.0);
    c.set_bounded_parameter(9.0);
    EXPECT_EQ(c.value, 9.0);
    b.set_bounded_parameter(11.0);
    EXPECT_EQ(b.value, 10.0);
}

TEST_F(HelpPoints, NudgesStepAlongTheCurve) {
    set_status(1);
    KLN2_help_parameter h(&bounded, 0.0);
    const double speed = std::sqrt(1.0 + 4.0 * 0.25 * 25.0);
    h.value = 5.0;
    h.nudge(0.0, 0.1);
    const double forward = h.parameter(&g2, true) - 5.0;
    EXPECT_NEAR(forward, 1.97865342 * 0.1 / speed, 1e-12);
    h.reset_offsets();
    h.nudge(1.0, 0.1);
    const double backward = h.parameter(&g2, true) - 5.0;
    EXPECT_NEAR(backward, -2.0 * forward, 1e-12);
    // A step that would leave the range turns back.
    h.reset_offsets();
    h.value = 9.99;
    h.nudge(0.0, 1.0);
    EXPECT_LT(h.parameter(&g2, true), 9.99);
}

TEST_F(HelpPoints, EntitiesByGeometryType) {
    KLN2_geometry pattern(14, &g2, &mg);
    std::unique_ptr<KLN2_help_point> entity(pattern.create_help_entity(false));
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(entity->is_help_vector());
    KLN2_help_point wrapper(&pattern, true, &mg.flag_pool());
    EXPECT_EQ(wrapper.entity, nullptr);
    EXPECT_FALSE(wrapper.is_unwrapped());
    EXPECT_FALSE(wrapper.is_help_vector());
    KLN2_help_point on_curve(&closed, true, &mg.flag_pool());
    EXPECT_TRUE(on_curve.is_help_parameter());
    EXPECT_TRUE(on_curve.is_unwrapped());
    KLN2_geometry set(9, &g2, &mg);
    EXPECT_EQ(set.create_help_entity(false), nullptr);
    std::unique_ptr<KLN2_help_point> on_ellipse(
        test_ellipse(&g2, &mg, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 2.0, 1.0).create_help_entity(true));
    ASSERT_NE(on_ellipse, nullptr);
    EXPECT_TRUE(on_ellipse->is_unwrapped());
}

TEST_F(HelpPoints, RepositioningOnAnEllipseTakesTheAngle) {
    set_status(1);
    test_ellipse e(&g2, &mg, QTW_vec2(1.0, 1.0), QTW_vec2(0.0, 1.0), 3.0, 1.0);
    KLN2_help_point h(&e, false, &mg.flag_pool());
    h.reposition(QTW_vec2(0.0, 1.0), &g2);
    EXPECT_NEAR(h.parameter(&g2, true), pi / 2, 1e-15);
    QTW_vec2 p(0.0, 0.0);
    EXPECT_VEC_NEAR(h.position(p, &g2, true), QTW_vec2(0.0, 1.0), 1e-15);
    h.set_status_offset_to_position(&g2, QTW_vec2(1.0, 4.0));
    EXPECT_NEAR(h.parameter(&g2, true), 0.0, 1e-15);
}

TEST_F(HelpPoints, ClonesAndTheEntityList) {
    KLN2_help_point wrapper(&bounded, false, &mg.flag_pool());
    wrapper.set_value(2.0);
    wrapper.placed = 1;
    wrapper.marks = 4;
    wrapper.register_in_position_cache(&mg, &g2);
    EXPECT_EQ(wrapper.cache, nullptr);
    std::unique_ptr<KLN2_help_point> clone(wrapper.clone());
    EXPECT_NE(clone->entity, wrapper.entity);
    EXPECT_EQ(clone->parameter(&g2, false), 2.0);
    EXPECT_TRUE(clone->is_placed());
    EXPECT_EQ(clone->marks, 4u);

    set_status(2);
    KLN2_help_entity_list list;
    for (int i = 0; i < 256; ++i)
        list.add_for(&wrapper, &mg);
    EXPECT_EQ(list.capacity, 256);
    list.add_for(&wrapper, &mg);
    EXPECT_EQ(list.capacity, 512);
    EXPECT_EQ(list.count, 257);
    list.add_for(nullptr, &mg);
    EXPECT_EQ(list.count, 257);
    EXPECT_EQ(list.items[0]->source_entity(), wrapper.entity);
    // The source takes what its copy reads.
    KLN2_help_entity_list one;
    one.add_for(&wrapper, &mg);
    one.items[0]->set_status_offset_to_value(&g2, 6.0);
    EXPECT_EQ(wrapper.parameter(&g2, true), 2.0);
    one.update(&g2);
    EXPECT_EQ(wrapper.parameter(&g2, true), 6.0);
}

// --- Position caches of help points --------------------------------------------------------------

TEST_F(HelpPoints, CreatingACacheMovesTheBaseOffset) {
    KLN2_help_parameter h(&bounded, 2.0);
    h.offset[0] = 0.5;
    KLN2_help_cache_array* array = new KLN2_help_cache_array;
    EXPECT_TRUE(KLN2_help_caches_add(array, &h, &g2));
    ASSERT_NE(h.cache, nullptr);
    auto* c = static_cast<KLN2_help_parameter_position_cache*>(h.cache);
    EXPECT_EQ(h.value, 1.5);
    EXPECT_EQ(c->start, 1.5);
    EXPECT_EQ(c->saved_start, 1.5);
    EXPECT_EQ(c->base, 2.0);
    KLN2_xarray_release_items(array);
    EXPECT_EQ(h.cache, nullptr);
}

TEST_F(HelpPoints, ResetToStartAndRestore) {
    KLN2_help_parameter h(&bounded, 2.0);
    h.offset[0] = 0.5;
    KLN2_help_cache_array* array = new KLN2_help_cache_array;
    KLN2_help_caches_add(array, &h, &g2);
    auto* c = static_cast<KLN2_help_parameter_position_cache*>(h.cache);
    EXPECT_TRUE(KLN2_help_caches_reset_to_start(array, 1));
    EXPECT_EQ(read(h, 4), c->base);
    EXPECT_TRUE(KLN2_help_caches_reset_to_start(array, 0));
    EXPECT_EQ(read(h, 3), c->start);
    // Not valid and not forced: offset 0 and 2 become the negated offset 1.
    c->valid = 0;
    set_status(1);
    EXPECT_TRUE(KLN2_help_caches_restore(array, false, true));
    EXPECT_EQ(h.offset[1], c->saved_start - c->base);
    EXPECT_EQ(h.offset[0], -h.offset[1]);
    EXPECT_EQ(h.offset[2], -h.offset[1]);
    EXPECT_TRUE(KLN2_help_caches_mark_valid(array));
    EXPECT_EQ(c->valid, 1);
    // Status four values survive a round trip.
    h.offset[0] = 0.25;
    set_status(2);
    EXPECT_TRUE(KLN2_help_caches_store_status_four(array));
    const double four = c->status_four;
    h.offset[0] = 9.0;
    EXPECT_TRUE(KLN2_help_caches_apply_status_four(array));
    EXPECT_EQ(read(h, 4), four);
    KLN2_xarray_release_items(array);
}

TEST_F(HelpPoints, CachesOfGoneHelpPointsAreSkipped) {
    KLN2_help_cache_array* array = new KLN2_help_cache_array;
    {
        KLN2_help_point h(&bounded, false, &mg.flag_pool());
        h.register_in_position_cache(&mg, &g2);
        KLN2_help_caches_add(array, &h, &g2);
        KLN2_point p(QTW_vec2(1.0, 2.0), &g2, &mg);
        KLN2_help_point hv(&p, false, &mg.flag_pool());
        hv.set_vector(QTW_vec2(1.0, 2.0));
        KLN2_help_caches_add(array, &hv, &g2);
        EXPECT_EQ(array->count(), 2);
        auto* vc = static_cast<KLN2_help_vector_position_cache*>(hv.cache);
        EXPECT_VEC_NEAR(vc->base, QTW_vec2(1.0, 2.0), 0.0);
    }
    EXPECT_EQ(array->item(0)->help_point, nullptr);
    EXPECT_EQ(array->item(1)->help_point, nullptr);
    EXPECT_TRUE(KLN2_help_caches_record(array));
    EXPECT_TRUE(KLN2_help_caches_reset_by_flag(array));
    EXPECT_TRUE(KLN2_help_caches_restore(array, true, true));
    KLN2_xarray_release_items(array);
}

} // namespace
