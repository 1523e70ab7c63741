#include <gtest/gtest.h>

#include <memory>

#include "kln3/api/hrnv_node_list.h"
#include "kln3/api/rnv_data.h"
#include "kln3/api/ylt_g_data.h"

#include "kln3/base/system_fixture.h"

// The assembly library's geometry node, as that library derives it.
class RNV_g_node : public KLN3_node {
public:
    RNV_g_node(KLN3_kln_globals& g, KLN3_node_list* list, int* erased)
        : KLN3_node(g, list, nullptr), m_erased(erased)
    {
    }
    ~RNV_g_node() override { ++*m_erased; }

private:
    int* m_erased;
};

namespace {

// A tie on a geometry node's tie list that counts its erasures.
class counted_tie : public KLN3_node {
public:
    counted_tie(KLN3_kln_globals& g, KLN3_node_list* list, int* erased) : KLN3_node(g, list, nullptr), m_erased(erased)
    {
    }
    ~counted_tie() override { ++*m_erased; }

private:
    int* m_erased;
};

struct AssemblyData : ::testing::Test {
    test_system sys;
    KLN3_kln3_globals& g = sys.globals;
};

TEST_F(AssemblyData, EachRecordAnswersOnlyForItsOwnKind)
{
    KLN3_ylt_g_node_data* ylt_one = new KLN3_ylt_g_node_data;
    KLN3_ylt_set_g_node_data* ylt_set = new KLN3_ylt_set_g_node_data;
    KLN3_ylt_g_data* a = ylt_one;
    KLN3_ylt_g_data* b = ylt_set;
    EXPECT_EQ(a->g_node_data(), ylt_one);
    EXPECT_EQ(a->set_g_node_data(), nullptr);
    EXPECT_EQ(b->g_node_data(), nullptr);
    EXPECT_EQ(b->set_g_node_data(), ylt_set);
    EXPECT_EQ(a->g_data(), a);
    KLN3_ylt_g_data::erase(a);
    KLN3_ylt_g_data::erase(b);
    KLN3_ylt_g_data::erase(nullptr);

    KLN3_rnv_data* base = new KLN3_rnv_data;
    KLN3_rnv_g_node_data* rnv_one = new KLN3_rnv_g_node_data;
    KLN3_rnv_set_g_node_data* rnv_set = new KLN3_rnv_set_g_node_data(g);
    KLN3_rnv_data* c = rnv_one;
    KLN3_rnv_data* d = rnv_set;
    EXPECT_EQ(base->g_data(), nullptr);
    EXPECT_EQ(base->g_node_data(), nullptr);
    EXPECT_EQ(base->set_g_node_data(), nullptr);
    EXPECT_EQ(c->g_data(), rnv_one);
    EXPECT_EQ(c->g_node_data(), rnv_one);
    EXPECT_EQ(c->set_g_node_data(), nullptr);
    EXPECT_EQ(d->g_data(), rnv_set);
    EXPECT_EQ(d->g_node_data(), nullptr);
    EXPECT_EQ(d->set_g_node_data(), rnv_set);
    KLN3_rnv_data::erase(base);
    KLN3_rnv_data::erase(c);
    KLN3_rnv_data::erase(d);
    KLN3_rnv_data::erase(nullptr);
}

TEST_F(AssemblyData, TheJiggleUsedCellIsMadeOnceAndFreedByReset)
{
    KLN3_ylt_set_g_node_data r;
    EXPECT_EQ(r.jiggle_iterator_used(), nullptr);
    r.set_jiggle_iterator_used(KLN3_jiggle_iterator(4));
    const KLN3_jiggle_iterator* cell = r.jiggle_iterator_used();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->factor(), 4);
    r.set_jiggle_iterator_used(KLN3_jiggle_iterator(6));
    EXPECT_EQ(r.jiggle_iterator_used(), cell);
    EXPECT_EQ(cell->factor(), 6);
    r.reset();
    EXPECT_EQ(r.jiggle_iterator_used(), nullptr);
}

TEST_F(AssemblyData, CopiesOfASetRecordOwnTheirJiggleCells)
{
    int dummy = 0;
    V6N_instance_set** sets = reinterpret_cast<V6N_instance_set**>(&dummy);
    auto source = std::make_unique<KLN3_ylt_set_g_node_data>();
    source->set_instance_sets(sets);
    source->set_n_instance_sets(3);
    source->set_jiggle_iterator_used(KLN3_jiggle_iterator(7));
    KLN3_ylt_set_g_node_data copy(*source);
    KLN3_ylt_set_g_node_data assigned;
    assigned.set_jiggle_iterator_used(KLN3_jiggle_iterator(2));
    assigned = *source;
    KLN3_ylt_set_g_node_data empty;
    KLN3_ylt_set_g_node_data emptied(*source);
    emptied = empty;
    EXPECT_NE(copy.jiggle_iterator_used(), source->jiggle_iterator_used());
    source.reset();
    EXPECT_EQ(copy.jiggle_iterator_used()->factor(), 7);
    EXPECT_EQ(assigned.jiggle_iterator_used()->factor(), 7);
    EXPECT_EQ(copy.instance_sets(), sets);
    EXPECT_EQ(assigned.n_instance_sets(), 3);
    EXPECT_EQ(emptied.jiggle_iterator_used(), nullptr);
    assigned = assigned;
    EXPECT_EQ(assigned.jiggle_iterator_used()->factor(), 7);
}

TEST_F(AssemblyData, AFreshSetRecordIsUnfixedAtTheIdentity)
{
    const KLN3_rnv_set_g_node_data r(g);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(r.transform()->rotation()(i, j), i == j ? 1.0 : 0.0);
    EXPECT_EQ(r.transform()->translation().length(), 0.0);
    EXPECT_EQ(r.jiggle_iterator_used().factor(), 1);
    EXPECT_EQ(r.jiggle_iterator_must_use().factor(), 1);
    EXPECT_FALSE(r.use_saved_jiggle());
    EXPECT_FALSE(r.fixed());
    EXPECT_EQ(r.rigid_freedoms().effective_geometry(), KLN3_GT_UNKNOWN);
    EXPECT_EQ(r.n_instance_sets(), 0);
    EXPECT_EQ(r.ds_node(), nullptr);
    EXPECT_FALSE(r.compute_failed());
    EXPECT_EQ(r.hrnv_node_list(), nullptr);

    const KLN3_rnv_g_node_data one;
    EXPECT_EQ(one.s_index().value(), 10.0);
    EXPECT_TRUE(one.s_index().always_computable());
    EXPECT_EQ(one.rnv_gnode(), nullptr);
}

TEST_F(AssemblyData, SetRecordsCopyTheirFreedomsAndTransform)
{
    KLN3_rnv_set_g_node_data source(g);
    KLN3_transform_3d t;
    t.set_translation(KLN3_vec_3d(1.0, 2.0, 3.0));
    source.set_transform(&t);
    source.set_fixed(true);
    source.set_use_saved_jiggle(true);
    source.set_jiggle_iterator_must_use(KLN3_jiggle_iterator(9));
    KLN3_rigid_freedoms freedoms(g);
    freedoms.flip_frame();
    source.set_rigid_freedoms(freedoms);

    const KLN3_rnv_set_g_node_data copy(source);
    KLN3_rnv_set_g_node_data assigned(g);
    assigned = source;
    for (const KLN3_rnv_set_g_node_data* r : {&copy, static_cast<const KLN3_rnv_set_g_node_data*>(&assigned)}) {
        EXPECT_EQ(r->transform()->translation().y(), 2.0);
        EXPECT_TRUE(r->fixed());
        EXPECT_TRUE(r->use_saved_jiggle());
        EXPECT_EQ(r->jiggle_iterator_must_use().factor(), 9);
        EXPECT_TRUE(r->rigid_freedoms().frame_reversed());
        EXPECT_NE(r->transform(), source.transform());
    }
}

TEST_F(AssemblyData, ErasingAGeometryRecordErasesItsTiesAndItsNode)
{
    int ties_erased = 0;
    int nodes_erased = 0;
    auto* record = new KLN3_rnv_g_node_data;
    auto* list = new KLN3_hrnv_node_list(nullptr);
    new counted_tie(g, list, &ties_erased);
    new counted_tie(g, list, &ties_erased);
    new counted_tie(g, list, &ties_erased);
    record->set_hrnv_node_list(list);
    KLN3_node_list rnv_nodes;
    record->set_rnv_gnode(new RNV_g_node(g, &rnv_nodes, &nodes_erased));
    record->set_compute_failed(true);

    // A copy names the same list; it is dropped without erasing.
    delete new KLN3_rnv_g_node_data(*record);
    EXPECT_EQ(ties_erased, 0);

    KLN3_rnv_data::erase(record);
    EXPECT_EQ(ties_erased, 3);
    EXPECT_EQ(nodes_erased, 1);
    EXPECT_TRUE(rnv_nodes.empty());
}

TEST_F(AssemblyData, ErasingASetRecordErasesItsTies)
{
    int ties_erased = 0;
    auto* record = new KLN3_rnv_set_g_node_data(g);
    auto* list = new KLN3_hrnv_node_list(nullptr);
    new counted_tie(g, list, &ties_erased);
    record->set_hrnv_node_list(list);
    KLN3_rnv_data::erase(record);
    EXPECT_EQ(ties_erased, 1);
}

} // namespace
