#include "kln2/nodes/flag.h"

#include "kln2/api/manager_globals.h"
#include "kln2/nodes/node.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A geometry-node stand-in: answers the geometry-node view for odd numbers.
class viewed_node : public KLN2_node {
public:
    viewed_node(KLN2_manager_globals* context, int number) : KLN2_node(context), number(number) {}
    KLN2_g_node* as_g_node() override { return number % 2 == 1 ? reinterpret_cast<KLN2_g_node*>(this) : nullptr; }
    int number;
};

TEST(FlagPool, BitsAreLentLowestFirst) {
    KLN2_flag_pool pool;
    KLN2_auto_flag a(&pool);
    KLN2_auto_flag b(&pool);
    EXPECT_EQ(a.bit(), 1u);
    EXPECT_EQ(b.bit(), 2u);
    {
        KLN2_auto_flag c(&pool);
        EXPECT_EQ(c.bit(), 4u);
        a.release_bit();
        a.release_bit();  // returns nothing more
        EXPECT_EQ(pool.word(), 6u);
        KLN2_auto_flag d(&pool);
        EXPECT_EQ(d.bit(), 1u);
    }
    EXPECT_EQ(pool.word(), 2u);
}

TEST(FlagPool, APlainFlagKeepsItsBitUntilThePoolIsReset) {
    KLN2_flag_pool pool;
    { KLN2_flag plain(&pool); }
    EXPECT_EQ(pool.word(), 1u);
    pool.reset();
    EXPECT_EQ(pool.word(), 0u);
}

TEST(FlagPool, A33rdFlagGetsTheEmptyMask) {
    KLN2_flag_pool pool;
    std::vector<std::unique_ptr<KLN2_auto_flag>> flags;
    for (int i = 0; i < 32; ++i)
        flags.push_back(std::make_unique<KLN2_auto_flag>(&pool));
    EXPECT_EQ(pool.word(), 0xFFFFFFFFu);
    KLN2_auto_flag extra(&pool);
    EXPECT_EQ(extra.bit(), 0u);
    KLN2_node n(nullptr);
    extra.set_mark(&n);
    EXPECT_FALSE(extra.is_marked(&n));
}

TEST(AutoResetFlag, Marking200NodesMovesTheStackToTheHeapOnce) {
    KLN2_manager_globals mg(nullptr, nullptr, 1e-8, 1e-11);
    std::vector<std::unique_ptr<viewed_node>> nodes;
    for (int i = 0; i < 200; ++i)
        nodes.push_back(std::make_unique<viewed_node>(&mg, i));
    std::uint32_t bit = 0;
    {
        KLN2_auto_reset_flag flag(nodes[0].get());
        bit = flag.bit();
        ASSERT_NE(bit, 0u);
        KLN2_auto_flag other(&mg.flag_pool());
        for (auto& n : nodes) {
            flag.set_mark(n.get());
            other.set_mark(n.get());
        }
        EXPECT_EQ(flag.count(), 200);
        EXPECT_EQ(flag.capacity(), 256);
        // Entry 0 is the most recent.
        KLN2_g_node* g = nullptr;
        EXPECT_TRUE(flag.marked_g_node(&g, 0));
        EXPECT_EQ(reinterpret_cast<viewed_node*>(g), nodes[199].get());
        EXPECT_FALSE(flag.marked_g_node(&g, 1));  // node 198 is no geometry node
        EXPECT_TRUE(flag.marked_g_node(&g, 198));
        EXPECT_EQ(reinterpret_cast<viewed_node*>(g), nodes[1].get());
        EXPECT_FALSE(flag.marked_g_node(&g, 199));
        EXPECT_FALSE(flag.marked_g_node(&g, 200));
        EXPECT_FALSE(flag.marked_g_node(&g, -1));

        flag.reset();
        EXPECT_EQ(flag.count(), 0);
        EXPECT_NE(mg.flag_pool().word() & bit, 0u);  // the bit stays until the end
        for (auto& n : nodes) {
            EXPECT_FALSE(flag.is_marked(n.get()));
            EXPECT_TRUE(other.is_marked(n.get()));
        }
        flag.set_mark(nodes[5].get());
    }
    for (auto& n : nodes)
        EXPECT_EQ(n->marks & bit, 0u);
    EXPECT_EQ(mg.flag_pool().word(), 0u);
}

} // namespace
