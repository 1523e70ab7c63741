#include "split_fixture.h"

#include "kln3/graph/od_region.h"
#include "kln3/graph/overdefined.h"
#include "kln3/solve/set_g_node.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A rigid set the host made.
struct host_set : KLN3_set_g_node {
    using KLN3_set_g_node::KLN3_set_g_node;
    void* application_pointer() override { return host; }
    int fixed_type(bool) override { return fixed ? 7 : 0; }
    void* host = this;
    bool fixed = false;
};

struct Regions : split_fixture, ::testing::Test {
    // A host geometry (its host object is the node itself).
    split_node* geometry(double x, KLN3_geometry_type type = KLN3_GT_POINT)
    {
        split_node* n = node(type, KLN3_vec_3d(x, 0, 0));
        n->host = n;
        return n;
    }
    split_dimension* host_bond(KLN3_g_node* a, KLN3_g_node* b, int type = 0)
    {
        split_dimension* d = bond(a, b, type);
        d->host = d;
        return d;
    }
    std::vector<KLN3_piece_data> pieces(KLN3_od_piece_list* list)
    {
        std::vector<KLN3_piece_data> out(static_cast<std::size_t>(list->count()));
        list->copy_piece_data(list->count(), out.data());
        return out;
    }
    KLN3_od_region_list& regions() { return *p()->od_region_list(); }
};

TEST_F(Regions, NothingOverDefinedMeansNoRegions)
{
    split_node* a = geometry(0.0);
    split_node* b = geometry(1.0);
    host_bond(a, b);
    p()->set_resolved();
    EXPECT_EQ(p()->n_overdefined_regions(), 0);
    EXPECT_EQ(p()->overdefined_region(0), nullptr);
    EXPECT_EQ(p()->overdefined_region(-1), nullptr);
}

TEST_F(Regions, OrphanedRegionHoldsOverDefinedConstraintsAndGeometryAndComesLast)
{
    split_node* a = geometry(0.0);
    split_node* b = geometry(1.0);
    split_node* c = geometry(2.0);
    split_dimension* d = host_bond(a, b);
    d->set_output_status(KLN3_D_OVER_DEFINED);
    c->set_status(2);  // over-defined: reported to the host as over-defined
    // A class contradiction found during the evaluation comes first.
    split_node* l1 = geometry(5.0, KLN3_GT_LINE);
    split_node* l2 = geometry(6.0, KLN3_GT_LINE);
    l1->fixed = l2->fixed = true;
    split_dimension* link = host_bond(l1, l2, 4);
    link->set_equivalence_constraining(1);
    KLN3_overdefined(1).analyse(l1, l2, true, true);
    ASSERT_EQ(regions().count(), 1);
    // Before resolving only the class contradictions are reported.
    EXPECT_EQ(p()->n_overdefined_regions(), 1);
    p()->set_resolved();
    ASSERT_EQ(p()->n_overdefined_regions(), 2);
    KLN3_od_region* last = p()->overdefined_region(1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->type(), KLN3_ORT_ORPHANED);
    EXPECT_EQ(p()->overdefined_region(0)->type(), KLN3_ORT_CLASS_CONTRADICTION_PARALLEL);
    EXPECT_EQ(p()->overdefined_region(2), nullptr);
    std::vector<KLN3_piece_data> found = pieces(last);
    ASSERT_EQ(found.size(), 2u);
    bool constraint = false, geometry_piece = false;
    for (const KLN3_piece_data& piece : found) {
        if (piece.piece_type == KLN3_PT_D_NODE) {
            constraint = true;
            EXPECT_EQ(piece.object, d);
            EXPECT_EQ(piece.geometry_1, a);
            EXPECT_EQ(piece.geometry_2, b);
        }
        if (piece.piece_type == KLN3_PT_G_NODE) {
            geometry_piece = true;
            EXPECT_EQ(piece.object, c);
        }
        EXPECT_NE(piece.piece, nullptr);
    }
    EXPECT_TRUE(constraint);
    EXPECT_TRUE(geometry_piece);
    // Counted once: asking again changes nothing.
    EXPECT_EQ(p()->n_overdefined_regions(), 2);
}

TEST_F(Regions, SingleDimensionContradictionKeepsRigidAndConstraintPieces)
{
    split_node* l1 = geometry(0.0, KLN3_GT_LINE);
    split_node* l2 = geometry(1.0, KLN3_GT_LINE);
    l1->fixed = l2->fixed = true;
    split_dimension* d = host_bond(l1, l2, 4);
    d->set_equivalence_constraining(1);
    KLN3_overdefined(1).analyse(l1, l2, true, true);
    ASSERT_EQ(regions().count(), 1);
    auto* region = regions().nth_region(0);
    std::vector<KLN3_piece_data> top = pieces(region);
    ASSERT_EQ(top.size(), 2u);
    std::vector<int> types{top[0].piece_type, top[1].piece_type};
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int>{KLN3_PT_D_NODE, KLN3_PT_RIGID_ANGLE}));
    // The rigid piece explains itself by the two fixed geometries.
    for (KLN3_node_iter it(region); it.cur(); it.next()) {
        auto* piece = static_cast<KLN3_od_piece*>(it.cur());
        if (piece->data().piece_type != KLN3_PT_RIGID_ANGLE)
            continue;
        std::vector<KLN3_piece_data> sub = pieces(piece);
        ASSERT_EQ(sub.size(), 2u);
        EXPECT_EQ(sub[0].piece_type, KLN3_PT_G_NODE_FIXED);
        EXPECT_EQ(sub[1].piece_type, KLN3_PT_G_NODE_FIXED);
    }
    // The dimension and the far geometry got their statuses; the start
    // keeps its own.
    EXPECT_EQ(d->status(), 3);
    EXPECT_EQ(l2->status(), 5);
    EXPECT_EQ(l1->status(), 21);  // never evaluated
}

TEST_F(Regions, LongerContradictionPathMarksEveryGeometry)
{
    split_node* p1 = geometry(0.0);
    split_node* p2 = geometry(1.0);
    split_node* p3 = geometry(2.0);
    split_node* p4 = geometry(3.0);
    p1->fixed = p4->fixed = true;
    std::vector<split_dimension*> path{host_bond(p1, p2, 6), host_bond(p2, p3, 6), host_bond(p3, p4, 6)};
    for (split_dimension* d : path) {
        d->set_equivalence_constraining(32);
        d->ends_external = true;
    }
    KLN3_overdefined(32).analyse(p1, p4, true, false);
    for (split_node* n : {p1, p2, p3, p4})
        EXPECT_EQ(n->status(), 3);
    for (split_dimension* d : path)
        EXPECT_EQ(d->status(), 3);
    ASSERT_EQ(regions().count(), 1);
    auto* region = regions().nth_region(0);
    EXPECT_EQ(region->type(), KLN3_ORT_CLASS_CONTRADICTION_POSITION);
    // The class piece holds the three path dimensions.
    bool class_piece = false;
    for (KLN3_node_iter it(region); it.cur(); it.next()) {
        auto* piece = static_cast<KLN3_od_piece*>(it.cur());
        if (piece->data().piece_type == KLN3_PT_CLASS_CONCENTRIC) {
            class_piece = true;
            EXPECT_EQ(piece->count(), 3);
        }
    }
    EXPECT_TRUE(class_piece);
}

TEST_F(Regions, RigidPieceBetweenFixedGeometryOfOneSet)
{
    host_set set(globals(), p()->unknown_list(), KLN3_geometry_type_bit(KLN3_GT_SET), nullptr);
    split_node* a = geometry(0.0);
    split_node* b = geometry(1.0);
    a->fixed = b->fixed = true;
    a->application_set = &set;
    b->application_set = &set;
    auto* region = new KLN3_od_region(globals(), p(), KLN3_ORT_GENERAL);
    int ca = 32, cb = 32;
    KLN3_od_piece* rigid = region->add_geometry_pair_piece(KLN3_PT_RIGID_DISTANCE, a, ca, b, cb);
    ASSERT_NE(rigid, nullptr);
    std::vector<KLN3_piece_data> sub = pieces(rigid);
    ASSERT_EQ(sub.size(), 3u);
    int fixed = 0, sets = 0;
    for (const KLN3_piece_data& s : sub) {
        fixed += s.piece_type == KLN3_PT_G_NODE_FIXED ? 1 : 0;
        sets += s.piece_type == KLN3_PT_G_NODE_RIGID ? 1 : 0;
    }
    EXPECT_EQ(fixed, 2);
    EXPECT_EQ(sets, 1);
    region->keep_or_erase();
    EXPECT_EQ(regions().count(), 1);
    regions().erase_list_members();
    set.remove_node();
}

TEST_F(Regions, GeometryFixedByItsSetGivesTheSetsPiece)
{
    host_set set(globals(), p()->unknown_list(), KLN3_geometry_type_bit(KLN3_GT_SET), nullptr);
    set.fixed = true;
    split_node* a = geometry(0.0);
    // A member of the set.
    auto* membership = new KLN3_si_node(globals(), set.sinodes(), a, false);
    a->set_si_node(membership);
    a->application_set = &set;
    auto* region = new KLN3_od_region(globals(), p(), KLN3_ORT_GENERAL);
    EXPECT_TRUE(region->add_fixed_geometry_piece(a));
    std::vector<KLN3_piece_data> top = pieces(region);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].piece_type, KLN3_PT_G_NODE_FIXED);
    EXPECT_EQ(top[0].object, &set);
    regions().erase_list_members();
    a->set_si_node(nullptr);
    membership->erase();
    set.remove_node();
}

TEST_F(Regions, RegionWithoutPiecesIsErasedAndCopyRespectsCapacity)
{
    auto* empty = new KLN3_od_region(globals(), p(), KLN3_ORT_GENERAL);
    empty->keep_or_erase();
    EXPECT_EQ(regions().count(), 0);
    auto* region = new KLN3_od_region(globals(), p(), KLN3_ORT_GENERAL);
    for (double x : {0.0, 1.0, 2.0}) {
        split_node* g = geometry(x);
        region->add_geometry_piece(g);
    }
    KLN3_piece_data out[2] = {};
    EXPECT_EQ(region->copy_piece_data(2, out), 3);
    EXPECT_NE(out[1].piece, nullptr);
    EXPECT_EQ(region->copy_piece_data(0, nullptr), 3);
    region->keep_or_erase();
}

TEST_F(Regions, SignatureFormats)
{
    char text[100];
    KLN3_odd_signature fresh;
    fresh.format(text, sizeof text);
    EXPECT_STREQ(text, "1,0,-1,-1,-1,-1,-1");
    split_node* a = geometry(0.0);
    a->set_status(2);  // over-defined: reported to the host as over-defined
    p()->set_resolved();
    ASSERT_EQ(p()->n_overdefined_regions(), 1);
    KLN3_odd_signature counted;
    counted.set_result(KLN3_ORR_OVER_DEFINED);
    counted.count_regions(&graph());
    counted.format(text, sizeof text);
    EXPECT_STREQ(text, "1,2,0,0,0,1,1");
}

TEST_F(Regions, InitialisingReplacesTheRegions)
{
    split_node* a = geometry(0.0);
    a->set_status(2);  // over-defined: reported to the host as over-defined
    p()->set_resolved();
    ASSERT_EQ(p()->n_overdefined_regions(), 1);
    p()->initialise(false);
    EXPECT_EQ(p()->od_region_list()->count(), 0);
    EXPECT_FALSE(p()->od_region_list()->computed());
}

} // namespace
