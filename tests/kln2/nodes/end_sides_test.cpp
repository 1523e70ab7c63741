// Alignment codes and end sides of dimension nodes.

#include "node_fixture.h"

#include "kln2/geometry/alignment.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/nodes/end_sides.h"
#include "kln2/util/d_node_pair_update.h"
#include "kln2_types.h"

namespace {

using kln2_node_test::NodeTest;

class EndSidesTest : public NodeTest {
protected:
    EndSidesTest() { g2->record_sides = 1; }
    static int code(int s0, int s1, int s2) { return KLN2_encode_alignment(true, s0, s1, s2); }
};

TEST_F(EndSidesTest, EndFlipRuleTable) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* l = line(0, 0, 1, 0);
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* curve = of_type(4);
    struct row {
        KLN2_g_node* a;
        KLN2_g_node* b;
        bool f0;
        bool f1;
        bool out0;  // expected, starting from true
        bool out1;  // expected, starting from true
    };
    const row rows[] = {
        {p, l, false, false, true, true},         // point: nothing
        {l, l, false, false, false, false},       // f1, f0
        {l, l, false, true, true, true},          // out0 = f1, out1 = f1
        {l, l, true, false, false, true},         // out0 false, out1 = f0
        {l, c, false, false, true, true},         // nothing
        {c, c, true, true, false, false},         // both false
        {c, curve, false, false, false, true},    // out0 = f1
        {c, curve, true, false, true, true},      // f0 set: nothing
        {curve, c, false, false, true, false},    // out1 = f0
        {curve, p, false, false, true, true},     // nothing
    };
    for (const row& r : rows) {
        bool both = true;
        bool out0 = true;
        bool out1 = true;
        r.a->end_flip_rule(r.b, r.f0, r.f1, &both, &out0, &out1);
        EXPECT_FALSE(both);
        EXPECT_EQ(out0, r.out0) << r.a->geometry_type() << " " << r.b->geometry_type() << " " << r.f0 << r.f1;
        EXPECT_EQ(out1, r.out1) << r.a->geometry_type() << " " << r.b->geometry_type() << " " << r.f0 << r.f1;
    }
}

TEST_F(EndSidesTest, CodeOneAndSideOneStartAgainFromCodeZero) {
    KLN2_d_node* d = bond(point(0, 0), point(1, 0), KLN_COINCIDENT);
    ASSERT_NE(d->data, nullptr);
    d->alignment_codes[0] = code(1, -1, 1);
    d->alignment_codes[1] = code(-1, -1, -1);
    d->data->set_end_side(2, true, 0);
    d->data->set_end_side(1, true, 1);
    d->update_end_sides();
    EXPECT_EQ(d->end_alignment(1), d->end_alignment(0));
    EXPECT_EQ(d->data->end_side(1), 2);
    // A pending flip at the first end negates component 0 of code 1 only.
    d->data->set_flags(d->data->flags() | 0x8000u);
    d->update_end_sides();
    EXPECT_EQ(d->end_alignment(1), KLN2_flip_alignment_sign(d->end_alignment(0), 1));
    EXPECT_NE(d->data->flags() & 0x40000u, 0u);
}

TEST_F(EndSidesTest, InternalKindsAreLeftUntouched) {
    KLN2_d_node* d = bond(point(0, 0), of_type(11), KLN_DISTANCE);
    d->alignment_codes[0] = code(1, 1, 1);
    d->alignment_codes[1] = code(-1, 1, 1);
    d->update_end_sides();
    EXPECT_EQ(d->end_alignment(1), code(-1, 1, 1));
}

TEST_F(EndSidesTest, OneEndBitOfACoincidenceFlipsBothEnds) {
    KLN2_d_node* d = bond(point(0, 0), line(0, 0, 1, 0), KLN_COINCIDENT);
    d->alignment_codes[0] = code(1, 1, 1);
    d->data->set_end_side(1, true, 0);
    d->end_bits = 0x1u;
    d->update_end_sides();
    EXPECT_NE(d->data->flags() & 0x20000u, 0u);
    EXPECT_EQ(d->data->end_side(1), 2);  // 3 - 1: not both points
    EXPECT_EQ(d->data->end_side(0), 1);
    // Both end bits: no flip of both ends; the toggled bit is cleared again.
    d->end_bits = 0x3u;
    d->update_end_sides();
    EXPECT_EQ(d->data->flags() & 0x20000u, 0u);
    EXPECT_EQ(d->data->end_side(1), 1);
    // With the end-side flag clear, sides stay as they are.
    g2->record_sides = 0;
    d->data->set_end_side(2, true, 1);
    d->end_bits = 0x1u;
    d->update_end_sides();
    EXPECT_EQ(d->data->end_side(1), 2);
}

TEST_F(EndSidesTest, RestorerGivesBackBothCodes) {
    KLN2_d_node* d = bond(line(0, 0, 1, 0), line(0, 1, 1, 0), KLN_PARALLEL);
    d->alignment_codes[0] = code(1, 1, 1);
    d->alignment_codes[1] = code(1, -1, 1);
    d->data->set_end_side(1, true, 0);
    {
        KLN2_end_sides_restorer keep(d);
        d->flip_at(nullptr);
        d->set_end_alignment(code(-1, -1, -1), true, 0);
        d->data->set_end_side(2, true, 0);
        EXPECT_EQ(d->end_alignment(0), code(-1, -1, -1));
    }
    EXPECT_EQ(d->end_alignment(0), code(1, 1, 1));
    EXPECT_EQ(d->end_alignment(1), code(1, -1, 1));
    EXPECT_EQ(d->data->end_side(0), 1);
    EXPECT_EQ(d->data->end_side(1), 1);
}

} // namespace
