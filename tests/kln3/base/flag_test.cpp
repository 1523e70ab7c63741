#include "kln3/base/flag.h"
#include "kln3/base/node.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "system_fixture.h"

namespace {

class Flags : public ::testing::Test {
protected:
    test_system sys;
    KLN3_flag_controller& controller() { return *sys.unshared.flag_controller(); }
};

TEST_F(Flags, BitsAreHandedOutLowestFirstAndReused)
{
    KLN3_flag a(sys.globals), b(sys.globals), c(sys.globals);
    EXPECT_EQ(a.bit(), 1u);
    EXPECT_EQ(b.bit(), 2u);
    EXPECT_EQ(c.bit(), 4u);
    b.release();
    EXPECT_EQ(b.bit(), 0u);
    KLN3_flag d(sys.globals);
    EXPECT_EQ(d.bit(), 2u);
    EXPECT_EQ(controller().allocated_bits(), 7u);
}

TEST_F(Flags, APlainFlagKeepsItsBitUntilReleased)
{
    { KLN3_flag f(sys.globals); }
    EXPECT_EQ(controller().allocated_bits(), 1u) << "a plain flag must be released explicitly";
    { KLN3_auto_flag f(sys.globals); EXPECT_EQ(f.bit(), 2u); }
    EXPECT_EQ(controller().allocated_bits(), 1u);
}

TEST_F(Flags, TheThirtyThirdFlagHoldsNoBit)
{
    std::vector<std::unique_ptr<KLN3_flag>> held;
    for (int i = 0; i < 32; ++i) {
        held.push_back(std::make_unique<KLN3_flag>(sys.globals));
        EXPECT_EQ(held.back()->bit(), 1u << i);
    }
    KLN3_flag extra(sys.globals);
    EXPECT_EQ(extra.bit(), 0u);
    EXPECT_EQ(controller().allocated_bits(), 0xffffffffu);
    KLN3_flag_set all;
    all.word = 0xffffffffu;
    EXPECT_FALSE(extra.value(all));
    extra.set(all);
    KLN3_flag_set none;
    extra.set(none);
    EXPECT_EQ(none.word, 0u);
}

TEST_F(Flags, FlagsWorkOnTheWordOfTheirControllersIndex)
{
    KLN3_flag_controller second(KLN3_FLAG_SET_SECOND);
    KLN3_flag on_default(sys.globals);
    KLN3_flag on_second(&second);
    EXPECT_EQ(on_default.bit(), on_second.bit());
    KLN3_flaggable words;
    words.set_flag(on_second);
    EXPECT_TRUE(words.flag(on_second));
    EXPECT_FALSE(words.flag(on_default)) << "same bit, other word";
    EXPECT_EQ(words.word(1), 1u);
    words.set_flag(on_default);
    words.reset_default_flags();
    EXPECT_EQ(words.word(0), 0u);
    EXPECT_EQ(words.word(1), 1u);
    KLN3_flaggable copy;
    copy.copy_flags(words);
    EXPECT_TRUE(copy.flag(on_second));
    words.reset_flag(on_second);
    EXPECT_FALSE(words.flag(on_second));
}

TEST_F(Flags, ACopyOfAnAutoFlagReturnsTheBitWhenItEnds)
{
    KLN3_auto_flag first(sys.globals);
    {
        KLN3_auto_flag copy(first);
        EXPECT_EQ(copy.bit(), first.bit());
        EXPECT_EQ(controller().allocated_bits(), 1u) << "a copy allocates nothing";
    }
    EXPECT_EQ(controller().allocated_bits(), 0u) << "returned although the first still uses it";
    EXPECT_EQ(first.bit(), 1u);
}

struct plain_node : KLN3_node {
    plain_node(KLN3_kln_globals& g, KLN3_node_list* l) : KLN3_node(g, l, nullptr) {}
};

TEST_F(Flags, FlaggedStackHoldsEachNodeOnceAndClearsItsMarks)
{
    KLN3_node_list list("test");
    plain_node& a = *new plain_node(sys.globals, &list);
    plain_node& b = *new plain_node(sys.globals, &list);
    std::uint32_t bit = 0;
    {
        KLN3_flagged<KLN3_node*> seen(sys.globals);
        bit = seen.flag().bit();
        EXPECT_TRUE(seen.add(&a));
        EXPECT_FALSE(seen.add(&a));
        EXPECT_TRUE(seen.add(&b));
        EXPECT_EQ(seen.size(), 2);
        EXPECT_TRUE(seen.contains(&a));
        EXPECT_TRUE(a.flag(seen.flag()));
        EXPECT_EQ(seen.nodes().top(), &b);
    }
    EXPECT_EQ(a.flags().word(0) & bit, 0u);
    EXPECT_EQ(b.flags().word(0) & bit, 0u);
    EXPECT_EQ(controller().allocated_bits(), 0u) << "the bit is free again";
    list.erase_list_members();
}

TEST_F(Flags, FlaggedStackGrowsPastItsInlineBufferAndOverConstNodes)
{
    KLN3_node_list list("many");
    for (int i = 0; i < 300; ++i)
        new plain_node(sys.globals, &list);
    {
        KLN3_flagged<const KLN3_node*> seen(sys.globals);
        for (KLN3_node_iter it(&list); it.cur(); ++it) {
            EXPECT_TRUE(seen.add(it.cur()));
            EXPECT_FALSE(seen.add(it.cur()));
        }
        EXPECT_EQ(seen.size(), 300);
        EXPECT_GE(seen.nodes().capacity(), 300u);
    }
    for (KLN3_node_iter it(&list); it.cur(); ++it)
        EXPECT_EQ(it->flags().word(0), 0u);
    list.erase_list_members();
}

TEST_F(Flags, FlaggedStackOnACallersFlagLeavesTheBitWithTheCaller)
{
    KLN3_node_list list("test");
    plain_node& a = *new plain_node(sys.globals, &list);
    KLN3_auto_flag mine(sys.globals);
    {
        KLN3_flagged<KLN3_node*> seen(mine);
        EXPECT_EQ(seen.flag().bit(), mine.bit());
        EXPECT_TRUE(seen.add(&a));
        EXPECT_TRUE(a.flag(mine));
        EXPECT_EQ(controller().allocated_bits(), 1u) << "borrowed no bit of its own";
    }
    EXPECT_FALSE(a.flag(mine));
    EXPECT_EQ(controller().allocated_bits(), 1u) << "the caller's bit stays allocated";
    list.erase_list_members();
}

TEST_F(Flags, FlaggedStackOnNoBitAcceptsDuplicates)
{
    std::vector<std::unique_ptr<KLN3_flag>> held;
    for (int i = 0; i < 32; ++i)
        held.push_back(std::make_unique<KLN3_flag>(sys.globals));
    KLN3_node_list list("test");
    plain_node& a = *new plain_node(sys.globals, &list);
    {
        KLN3_flagged<KLN3_node*> seen(sys.globals);
        EXPECT_TRUE(seen.add(&a));
        EXPECT_TRUE(seen.add(&a));
        EXPECT_EQ(seen.size(), 2);
    }
    list.erase_list_members();
}

} // namespace
