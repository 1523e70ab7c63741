#include <gtest/gtest.h>

#include "kln3/api/hrnv_node_list.h"
#include "kln3/api/rnv_data.h"
#include "kln3/api/rnvg_node.h"
#include "kln3/solve/set_g_node.h"

#include "kln3/base/system_fixture.h"

namespace {

// Rigid freedoms that amount to a chosen geometry kind.
class freedoms_as : public KLN3_rigid_freedoms {
public:
    freedoms_as(KLN3_g3_globals& g, KLN3_geometry_type kind, const KLN3_vec_3d& at) : KLN3_rigid_freedoms(g)
    {
        m_effective_geometry = kind;
        m_pos = at;
    }
};

int ties_at(KLN3_g_node* g)
{
    KLN3_hrnv_node_list* list = g->rnv_data()->g_data()->hrnv_node_list();
    return list ? list->count() : 0;
}

struct PairNodes : ::testing::Test {
    test_system sys;
    KLN3_node_list geometries;
    KLN3_rnvg_node_list pairs;
    KLN3_g_node* a = new KLN3_g_node(sys.globals, &geometries, KLN3_GT_POINT, 0x1, nullptr);
    KLN3_g_node* b = new KLN3_g_node(sys.globals, &geometries, KLN3_GT_PLANE, 0x8, nullptr);
    int library_object = 0;

    ~PairNodes() override
    {
        pairs.erase_list_members();
        geometries.erase_list_members();
    }
};

TEST_F(PairNodes, APairTiesItselfToEachGivenGeometry)
{
    auto* both = new KLN3_rnvg_node(sys.globals, &library_object, a, b, &pairs);
    auto* one = new KLN3_rnvg_node(sys.globals, nullptr, a, nullptr, &pairs);
    EXPECT_EQ(both->g1(), a);
    EXPECT_EQ(both->g2(), b);
    EXPECT_EQ(both->external(), &library_object);
    EXPECT_EQ(both->rnv_node_type(), -1);
    EXPECT_EQ(one->g1(), a);
    EXPECT_EQ(one->hrnv2(), nullptr);
    EXPECT_EQ(one->g2(), nullptr);
    EXPECT_EQ(ties_at(a), 2);
    EXPECT_EQ(ties_at(b), 1);
    EXPECT_EQ(both->hrnv2()->pair_node(), both);
    EXPECT_EQ(both->hrnv2()->owner(), b->rnv_data()->g_data()->hrnv_node_list());
    // The tie list is made once, owned by its geometry node.
    EXPECT_EQ(a->rnv_data()->g_data()->hrnv_node_list()->owner(), a);

    one->erase();
    EXPECT_EQ(ties_at(a), 1);
    EXPECT_EQ(ties_at(b), 1);
    both->erase();
    EXPECT_EQ(ties_at(a), 0);
    EXPECT_EQ(ties_at(b), 0);
    EXPECT_TRUE(pairs.empty());
}

TEST_F(PairNodes, ErasingAGeometryErasesItsTiesAndFreesThePairOfThem)
{
    auto* pair = new KLN3_rnvg_node(sys.globals, nullptr, a, b, &pairs);
    auto* other = new KLN3_rnvg_node(sys.globals, nullptr, b, nullptr, &pairs);
    b->erase();
    EXPECT_EQ(pair->g1(), a);
    EXPECT_EQ(pair->hrnv2(), nullptr);
    EXPECT_EQ(other->hrnv1(), nullptr);
    pair->erase();  // erases the one tie left
    EXPECT_EQ(ties_at(a), 0);
    other->erase();
    EXPECT_TRUE(pairs.empty());
}

TEST_F(PairNodes, AssemblyDataOfASetNodeIsSetData)
{
    auto* set = new KLN3_set_g_node(sys.globals, &geometries, 0x100000, nullptr);
    EXPECT_NE(set->rnv_data()->set_g_node_data(), nullptr);
    EXPECT_EQ(a->rnv_data()->set_g_node_data(), nullptr);
    EXPECT_NE(a->rnv_data()->g_node_data(), nullptr);
    EXPECT_EQ(set->ds_node(), nullptr);
    RNV_ds_node* ds = reinterpret_cast<RNV_ds_node*>(&library_object);
    set->set_ds_node(ds);
    EXPECT_EQ(set->ds_node(), ds);
    EXPECT_EQ(set->rnv_data()->set_g_node_data()->ds_node(), ds);
}

TEST_F(PairNodes, SetDataAnswersFromItsFreedoms)
{
    struct expectation {
        KLN3_geometry_type kind;
        bool fixed, angularly_fixed, has_fixed_direction, fixed_position;
    };
    const expectation table[] = {
        {KLN3_GT_UNKNOWN, false, false, false, false},
        {KLN3_GT_POINT, false, false, false, true},
        {KLN3_GT_LINE, false, false, true, false},
        {KLN3_GT_CIRCLE, false, false, true, true},
        {KLN3_GT_SWEEP_SURFACE, false, true, false, false},
        {KLN3_GT_SET, true, true, false, true},
    };
    for (const expectation& e : table) {
        KLN3_rnv_set_g_node_data data(sys.globals);
        data.set_rigid_freedoms(freedoms_as(sys.globals, e.kind, KLN3_vec_3d(1, 2, 3)));
        SCOPED_TRACE(static_cast<int>(e.kind));
        EXPECT_EQ(data.fixed(), e.fixed);
        EXPECT_EQ(data.angularly_fixed(), e.angularly_fixed);
        EXPECT_EQ(data.has_fixed_direction(), e.has_fixed_direction);
        // Without an output point the answer comes from the count alone.
        EXPECT_EQ(data.fixed_position(nullptr), e.fixed_position);
        KLN3_vec_3d at;
        data.fixed_position(&at);
        EXPECT_EQ(at.y(), 2.0);
    }
    KLN3_rnv_set_g_node_data flagged(sys.globals);
    flagged.set_fixed(true);
    EXPECT_TRUE(flagged.fixed());
    EXPECT_FALSE(flagged.angularly_fixed());
}

} // namespace
