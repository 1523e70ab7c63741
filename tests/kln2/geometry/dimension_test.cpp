// Dimension value records, dimension data and dimension pair records.

#include "kln2/geometry/dimension.h"

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/dimension_pair.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace kln2_geometry_test;

struct weight_call {
    int calls = 0;
    KLN_d_type type = KLN_DISTANCE;
    double value = -1.0;
    void* g1 = nullptr;
    void* g2 = nullptr;
    bool p1_null = false;
    double p1[2] = {0.0, 0.0};
    double t1 = -1.0;
    double t2 = -1.0;
};
weight_call last_weight;

class Dimensions : public GeometryTest {
protected:
    Dimensions() {
        KLN_frustum_functions t = host.table();
        t.autodim_weight = [](KLN_d_type type, double value, void* g1, void* g2, const double* p1, const double*,
                              double t1, double t2) {
            ++last_weight.calls;
            last_weight.type = type;
            last_weight.value = value;
            last_weight.g1 = g1;
            last_weight.g2 = g2;
            last_weight.p1_null = p1 == nullptr;
            if (p1 != nullptr) {
                last_weight.p1[0] = p1[0];
                last_weight.p1[1] = p1[1];
            }
            last_weight.t1 = t1;
            last_weight.t2 = t2;
            return 0.75;
        };
        install(t);
        last_weight = weight_call();
        set_status(1);
    }
};

TEST_F(Dimensions, ClonesAreSeparateRecords) {
    KLN2_dimension* d = new KLN2_dimension(1, 0.5);
    KLN2_dimension* c = d->clone();
    delete d;
    EXPECT_EQ(c->kind, 1);
    EXPECT_EQ(c->value, 0.5);
    // Every extra-data question of a plain record answers none and leaves
    // the outputs alone.
    EXPECT_EQ(c->direction_kind(), 0);
    EXPECT_EQ(c->direction_node(), nullptr);
    EXPECT_EQ(c->direction_vector(), nullptr);
    QTW_dir2 dir(0.0, 1.0, QTW_IS_NORMALISED);
    EXPECT_EQ(c->direction_data(&dir, nullptr), 0);
    EXPECT_EQ(dir.y(), 1.0);
    const double sentinel[2] = {7.0, 7.0};
    const double* p = sentinel;
    double t = 3.0;
    c->first_help_values(nullptr, &p, &t);
    EXPECT_EQ(p, sentinel);
    EXPECT_EQ(t, 3.0);
    int a = 9;
    int b = 9;
    c->pattern_2d_indices(&a, &b);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(c->pattern_index(), 0);
    EXPECT_EQ(c->help_entity_count(), 0);
    EXPECT_FALSE(c->copy_help_entity_on(nullptr, nullptr));
    delete c;
}

TEST_F(Dimensions, HostWeightsOfPlainAndHelpPointRecords) {
    void* h1 = host.add_point(0.0, 0.0);
    KLN2_point p(h1, &g2, &mg);
    KLN2_dimension plain(0, 2.5);
    EXPECT_EQ(plain.autodimension_weight(&p, nullptr), 0.75);
    EXPECT_EQ(last_weight.calls, 1);
    EXPECT_EQ(last_weight.value, 2.5);
    EXPECT_EQ(last_weight.g1, h1);
    EXPECT_EQ(last_weight.g2, nullptr);
    EXPECT_TRUE(last_weight.p1_null);
    EXPECT_EQ(last_weight.t1, 0.0);

    // A help-point record passes its entities' positions and parameters.
    test_curve curve(&g2, &mg, true);
    KLN2_help_point_dimension hp(0);
    KLN2_help_vector* v = new KLN2_help_vector(&mg.flag_pool());
    v->vector = QTW_vec2(3.0, 4.0);
    KLN2_help_parameter* t = new KLN2_help_parameter(&curve, 1.25);
    hp.set_first_help_entity(v, &p);
    hp.set_second_help_entity(t, &curve);
    EXPECT_EQ(hp.help_entity_count(), 2);
    EXPECT_EQ(hp.help_entity_on(&curve), t);
    hp.autodimension_weight(&p, &curve);
    EXPECT_FALSE(last_weight.p1_null);
    EXPECT_EQ(last_weight.p1[0], 3.0);
    EXPECT_EQ(last_weight.t2, 1.25);
    // Clones carry clones of the entities.
    std::unique_ptr<KLN2_dimension> copy(hp.clone());
    ASSERT_NE(copy->first_help_entity(), nullptr);
    EXPECT_NE(copy->first_help_entity(), v);
    KLN2_help_parameter target(&curve, 0.0);
    EXPECT_TRUE(copy->copy_help_entity_on(&target, &curve));
    EXPECT_EQ(target.value, 1.25);
    KLN2_point other(QTW_vec2(0.0, 0.0), &g2, &mg);
    EXPECT_FALSE(copy->copy_help_entity_on(&target, &other));
}

TEST_F(Dimensions, DirectedAndPatternedRecords) {
    const QTW_dir2 d(0.0, 1.0, QTW_IS_NORMALISED);
    KLN2_directed_dimension fixed(2.0, 1, d, nullptr, nullptr);
    EXPECT_EQ(fixed.kind, 0);
    EXPECT_EQ(fixed.direction_kind(), 1);
    ASSERT_NE(fixed.direction_vector(), nullptr);
    QTW_dir2 out;
    EXPECT_EQ(fixed.direction_data(&out, nullptr), 1);
    EXPECT_EQ(out.y(), 1.0);
    KLN2_directed_hp_dimension both(3.0, 1, d, nullptr, nullptr);
    std::unique_ptr<KLN2_dimension> clone(both.clone());
    EXPECT_EQ(clone->value, 3.0);
    EXPECT_EQ(clone->direction_kind(), 1);
    EXPECT_EQ(clone->help_entity_count(), 0);
    KLN2_patterned_dimension pattern(4);
    EXPECT_EQ(pattern.kind, 16);
    EXPECT_EQ(pattern.pattern_index(), 4);
    KLN2_patt2d_dimension two(2, 3);
    int a = 0;
    int b = 0;
    two.pattern_2d_indices(&a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
}

TEST_F(Dimensions, DimensionDataOwnsItsRecordAndHelpPoints) {
    KLN2_dimension_data data;
    data.init(3, 0.0, nullptr);
    EXPECT_EQ(data.dimension(), nullptr);
    data.ensure_dimension();
    ASSERT_NE(data.dimension(), nullptr);
    EXPECT_EQ(data.dimension()->kind, 3);
    EXPECT_EQ(data.dimension()->value, 0.0);
    data.set_value(4.5);
    EXPECT_EQ(data.dimension()->value, 4.5);
    EXPECT_EQ(data.value(), 4.5);
    KLN2_circle c(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    KLN2_help_point* h = new KLN2_help_point(&c, false, &mg.flag_pool());
    h->reposition(QTW_vec2(0.0, 1.0), &g2);
    data.set_help_point(&c, h);
    EXPECT_TRUE(data.keeps_help_point_on(&c));
    EXPECT_EQ(data.alignment_state(&c), 2);
    data.set_alignment_state(&c, 1);
    EXPECT_EQ(data.alignment_state(&c), 1);
    const KLN2_dimension_data copy(data);
    EXPECT_NE(copy.help_point_on(&c), h);
    KLN2_help_point other(&c, false, &mg.flag_pool());
    EXPECT_TRUE(update_help_point(&c, &copy, &other));
    QTW_vec2 p(0.0, 0.0);
    EXPECT_VEC_NEAR(other.position(p, &g2, true), QTW_vec2(0.0, 1.0), 0.0);
    data.set_end_side(1, true, 0);
    EXPECT_EQ(data.end_side(1), 1);
    data.set_flags(KLN2_dimension_data::SIDES_LOCKED);
    data.set_end_side(0, true, 0);
    EXPECT_EQ(data.end_side(0), 1);
}

TEST_F(Dimensions, PairRecords) {
    KLN2_point a(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_circle c(QTW_vec2(5.0, 0.0), 1.0, &g2, &mg);
    KLN2_dimension_data data;
    data.init(0, -2e-8, nullptr);
    const KLN2_dimension_pair negative(&a, &c, &data, true, 0, -2e-8);
    EXPECT_FALSE(negative.positive_distance);
    const KLN2_dimension_pair small(&a, &c, &data, true, 0, -0.5e-8);
    EXPECT_TRUE(small.positive_distance);
    EXPECT_EQ(small.kind, 0);
    EXPECT_TRUE(small.geometry2_is_circular());
    EXPECT_EQ(small.geometry2_type(), 2);
    EXPECT_VEC_NEAR(small.second_position(), QTW_vec2(5.0, 0.0), 0.0);

    // Reversing twice restores geometries, sense and indices.
    const KLN2_dimension_pair indexed(&a, &c, &data, true, 2, 7, 1.0, nullptr);
    const KLN2_dimension_pair once = indexed.reversed();
    EXPECT_EQ(once.first, &c);
    EXPECT_FALSE(once.sense);
    EXPECT_EQ(once.index_1, 7);
    const KLN2_dimension_pair twice = once.reversed();
    EXPECT_EQ(twice.first, &a);
    EXPECT_TRUE(twice.sense);
    EXPECT_EQ(twice.index_1, 2);
    EXPECT_EQ(twice.index_2, 7);

    // End condition codes by kind.
    KLN2_dimension_pair p(&a, &c);
    p.kind = 4;
    EXPECT_EQ(p.end_condition_code(), 1);
    EXPECT_TRUE(p.is_angular());
    p.kind = 7;
    EXPECT_EQ(p.end_condition_code(), 0);
    p.flag_c = true;
    EXPECT_EQ(p.end_condition_code(), 9);
    p.kind = 39;
    EXPECT_EQ(p.end_condition_code(), 5);
    p.kind = 99;
    EXPECT_EQ(p.end_condition_code(), 12);

    // The flip follows the data flags, negated across a circle end.
    data.set_flags(KLN2_dimension_data::FLIPPED | KLN2_dimension_data::CIRCLE_FLIP);
    KLN2_dimension_pair flip(&a, &c, &data);
    EXPECT_FALSE(flip.flipped);
    data.set_flags(KLN2_dimension_data::PAIR_FLAG);
    flip.update_d_node_flag(true, false);
    EXPECT_NE(data.flags() & KLN2_dimension_data::FLIPPED, 0u);

    // The relation cache finds a pair or one with the same second geometry.
    KLN2_dimension_pair q(&c, &a);
    KLN2_dimension_pair r(&a, &a);
    for (int i = 0; i < 3; ++i)
        p.add_relation(&small, i);
    p.add_relation(&q, 9);
    KLN2_small_record out;
    EXPECT_TRUE(p.find_relation(&r, &out));
    EXPECT_EQ(out.code, 9);
    const KLN2_dimension_pair copy(p);
    EXPECT_EQ(copy.relation_count(), 4);
    EXPECT_FALSE(KLN2_dimension_pair(&a, &c).find_relation(&r, &out));
}

TEST_F(Dimensions, InternalKindsConvert) {
    KLN2_point a(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point b(QTW_vec2(2.0, 0.0), &g2, &mg);
    KLN2_point m(QTW_vec2(4.0, 4.0), &g2, &mg);
    KLN2_dimension_data data;
    data.init(44, 0.0, nullptr);
    KLN2_dimension_pair distance(&a, &b, &data, true, 0.0,
                                 &m);
    distance.convert_internal_kind();
    EXPECT_EQ(distance.kind, 0);
    EXPECT_EQ(distance.kind_before, 44);
    EXPECT_EQ(distance.second, &m);
    EXPECT_EQ(distance.replaced_second, &b);

    data.init(45, 3.0, nullptr);
    KLN2_dimension_pair midstar(&m, &a, &data, true, 3.0, &b);
    midstar.convert_internal_kind();
    EXPECT_EQ(midstar.kind, 6);
    EXPECT_EQ(midstar.value, 0.0);
    ASSERT_NE(midstar.owned_line, nullptr);
    EXPECT_EQ(midstar.second, midstar.owned_line);
    EXPECT_VEC_NEAR(midstar.second->line_point(true), QTW_vec2(1.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(midstar.second->line_direction(true, true), QTW_vec2(0.0, -1.0), 0.0);
    {
        // A copy shares the line but does not own it.
        const KLN2_dimension_pair copy(midstar);
        EXPECT_EQ(copy.second, midstar.owned_line);
        EXPECT_EQ(copy.owned_line, nullptr);
    }
    EXPECT_VEC_NEAR(midstar.second->line_point(true), QTW_vec2(1.0, 0.0), 0.0);
}

} // namespace
