#include "kln2/geometry/alignment.h"

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"
#include "kln2/util/d_node_pair_update.h"

#include <gtest/gtest.h>

namespace {

using namespace kln2_geometry_test;

struct decoded {
    int s0;
    int s1;
    int s2;
};

decoded decode(int code) {
    decoded d{};
    KLN2_decode_alignment_signs(code, &d.s0, &d.s1, &d.s2);
    return d;
}

TEST(AlignmentCodes, DecodeEveryEnumeratedCodeAndExplicitOnes) {
    const struct {
        int code;
        decoded signs;
    } rows[] = {{1, {-1, 1, 1}}, {2, {1, -1, -1}}, {3, {-1, -1, 1}}, {4, {1, 1, 1}},   {5, {1, 1, -1}},
                {6, {-1, -1, -1}}, {7, {-1, 1, -1}}, {8, {1, -1, 1}}, {0x45, {1, -1, 1}}, {9, {0, 0, 1}},
                {0, {0, 0, 1}},   {0x40, {-1, -1, -1}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        const decoded d = decode(r.code);
        EXPECT_EQ(d.s0, r.signs.s0);
        EXPECT_EQ(d.s1, r.signs.s1);
        EXPECT_EQ(d.s2, r.signs.s2);
        EXPECT_EQ(KLN2_decode_alignment_signs(r.code, nullptr, nullptr, nullptr), r.signs.s0);
    }
    EXPECT_TRUE(KLN2_alignment_is_implicit(4));
    EXPECT_FALSE(KLN2_alignment_is_implicit(0x44));
    EXPECT_TRUE(KLN2_alignment_has_explicit_sign(0x4F, 0));
    EXPECT_FALSE(KLN2_alignment_has_explicit_sign(0x4F, 1));
    EXPECT_FALSE(KLN2_alignment_has_explicit_sign(0x08, 0));
}

// Flipping and re-encoding: every enumerated code flipped in every
// component gives the code of the negated signs, and flipping twice restores.
TEST(AlignmentCodes, FlipsReencodeTheNegatedSigns) {
    EXPECT_EQ(KLN2_flip_alignment_sign(4, 1), 1);
    EXPECT_EQ(KLN2_flip_alignment_sign(4, 0), 6);
    EXPECT_EQ(KLN2_flip_alignment_sign(0x4F, 3), 0x4B);
    EXPECT_EQ(KLN2_flip_alignment_sign(0x77, 0), 0x70);
    for (int code = 1; code <= 8; ++code) {
        for (int i = 0; i <= 3; ++i) {
            const int flipped = KLN2_flip_alignment_sign(code, i);
            const decoded a = decode(code);
            const decoded b = decode(flipped);
            EXPECT_EQ(b.s0, (i == 0 || i == 1) ? -a.s0 : a.s0);
            EXPECT_EQ(b.s1, (i == 0 || i == 2) ? -a.s1 : a.s1);
            EXPECT_EQ(b.s2, (i == 0 || i == 3) ? -a.s2 : a.s2);
            EXPECT_EQ(KLN2_flip_alignment_sign(flipped, i), code);
        }
    }
}

TEST(AlignmentCodes, CircleRelations) {
    const QTW_vec2 o(0.0, 0.0);
    EXPECT_EQ(KLN2_circle_relation_code(o, QTW_vec2(5.0, 0.0), 2.0, 1.0, 1e-8), 1);
    EXPECT_EQ(KLN2_circle_relation_code(o, QTW_vec2(2.5, 0.0), 2.0, 1.0, 1e-8), 2);
    EXPECT_EQ(KLN2_circle_relation_code(o, QTW_vec2(1.5, 0.0), 2.0, 1.0, 1e-8), 3);
    EXPECT_EQ(KLN2_circle_relation_code(o, QTW_vec2(1.5, 0.0), 1.0, 2.0, 1e-8), 4);
    EXPECT_EQ(KLN2_circle_relation_code(o, QTW_vec2(0.5, 0.0), 2.0, 1.0, 1e-8), 5);
    EXPECT_EQ(KLN2_circle_relation_code(o, QTW_vec2(0.5, 0.0), 1.0, 2.0, 1e-8), 6);
    // Touching from outside within the tolerance still counts as separate.
    EXPECT_EQ(KLN2_circle_relation_code(o, QTW_vec2(3.0 - 0.5e-8, 0.0), 2.0, 1.0, 1e-8), 1);
}

TEST(AlignmentCodes, CheckAgainstFourPoints) {
    // Help points above their references, the first reference to the right
    // of the second: s0 = s1 = +1 along the reference direction.
    const QTW_vec2 p3(4.0, 0.0);
    const QTW_vec2 p4(0.0, 0.0);
    const QTW_vec2 p1(6.0, 0.0);
    const QTW_vec2 p2(1.0, 0.0);
    const int code = KLN2_encode_alignment(false, 1, 1, 1);
    EXPECT_EQ(KLN2_check_alignment(p1, p2, p3, p4, code, 7, 1e-8, 1e-6), 0);
    // The mirror image of the configuration along the direction.
    EXPECT_EQ(KLN2_check_alignment(p1, p2, p3, p4, KLN2_encode_alignment(false, -1, -1, -1), 7, 1e-8, 1e-6), 1);
    EXPECT_EQ(KLN2_check_alignment(p1, p2, p3, p4, KLN2_encode_alignment(false, -1, 1, 1), 7, 1e-8, 1e-6), 2);
    EXPECT_EQ(KLN2_check_alignment(p1, p2, p3, p4, KLN2_encode_alignment(false, -1, 1, 1), 6, 1e-8, 1e-6), 0);
    // The measured code marks components that have no sign.
    EXPECT_EQ(KLN2_measured_alignment_bits(p3, p2, p3, p4, QTW_vec2(1.0, 0.0), 1e-8), 0x40 | 0x08 | 1 | 2 | 4);
}

TEST(AlignmentCodes, ReferenceDirections) {
    const QTW_vec2 z(0.0, 0.0);
    EXPECT_VEC_NEAR(KLN2_alignment_reference_direction(QTW_vec2(0.0, 2.0), z, z, QTW_vec2(1.0, 0.0), 1e-8, 1e-6),
                    QTW_vec2(0.0, 1.0), 0.0);
    EXPECT_VEC_NEAR(KLN2_alignment_reference_direction(QTW_vec2(1e-9, 0.0), z, QTW_vec2(3.0, 0.0),
                                                       QTW_vec2(3.0 + 1e-9, 0.0), 1e-8, 1e-6),
                    QTW_vec2(-1.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(
        KLN2_alignment_reference_direction(QTW_vec2(1e-7, 0.0), z, QTW_vec2(0.0, 5.0), z, 1e-8, 1e-6),
        QTW_vec2(0.0, 1.0), 0.0);
}

TEST(AlignmentCodes, EndStatesByTypePair) {
    int a = -1;
    int b = -1;
    EXPECT_FALSE(KLN2_alignment_end_states(1, 4, 0, 0, &a, &b));
    EXPECT_EQ(a, -1);
    EXPECT_FALSE(KLN2_alignment_end_states(1, 4, 0, 7, &a, &b));
    EXPECT_FALSE(KLN2_alignment_end_states(1, 4, 0, 1, nullptr, nullptr));
    EXPECT_TRUE(KLN2_alignment_end_states(1, 4, 0, 1, &a, &b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    // Circle against circle: b(s0) and a(s1).
    EXPECT_TRUE(KLN2_alignment_end_states(0, 2, 2, 10, &a, &b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Line against line: parity of e + code.
    EXPECT_TRUE(KLN2_alignment_end_states(2, 3, 1, 1, &a, &b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(KLN2_alignment_end_states(3, 3, 1, 1, &a, &b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // Line against circle: c(f) with f = 3 - e without bit 0x04.
    EXPECT_TRUE(KLN2_alignment_end_states(1, 3, 1, 2, &a, &b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Curve against ellipse-like: no side.
    EXPECT_TRUE(KLN2_alignment_end_states(1, 3, 4, 17, &a, &b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

class MeasuredAlignment : public GeometryTest {};

TEST_F(MeasuredAlignment, CirclesWithoutHelpPointsGiveTheirRelation) {
    set_status(1);
    KLN2_circle a(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    KLN2_circle b(QTW_vec2(1.5, 0.0), 1.0, &g2, &mg);
    KLN2_dimension_data data;
    data.init(0, 1.0, nullptr);
    EXPECT_EQ(a.measure_alignment(&b, &data), 3);
    KLN2_line l(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line m(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_EQ(l.measure_alignment(&m, &data), 0);
}

TEST_F(MeasuredAlignment, HelpPointsGiveTheMeasuredSides) {
    set_status(1);
    // A distance from a point to a circle measured at the circle's far side.
    KLN2_circle c(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    KLN2_point p(QTW_vec2(5.0, 0.0), &g2, &mg);
    KLN2_dimension_data data;
    data.init(0, 7.0, nullptr);
    KLN2_help_point* h = new KLN2_help_point(&c, false, &mg.flag_pool());
    h->reposition(QTW_vec2(-2.0, 0.0), &g2);
    data.set_help_point(&c, h);
    const int near_side = [&] {
        h->reposition(QTW_vec2(2.0, 0.0), &g2);
        return c.measure_alignment(&p, &data);
    }();
    h->reposition(QTW_vec2(-2.0, 0.0), &g2);
    const int far_side = c.measure_alignment(&p, &data);
    EXPECT_NE(near_side & 7, far_side & 7);
    EXPECT_EQ(near_side & 0x40, 0x40);
    // The far side is the near side with component 0 flipped.
    EXPECT_EQ(far_side & 1, (near_side & 1) ^ 1);
}

} // namespace
