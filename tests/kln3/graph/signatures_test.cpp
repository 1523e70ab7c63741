#include "kln3/graph/signatures.h"

#include "graph_fixture.h"
#include "kln3/graph/idimsys_implementation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SolveSignature, PartitionsAddUpExceptTheConstantAndTheLargestWord)
{
    KLN3_solve_signature total;
    KLN3_solve_signature a;
    KLN3_solve_signature b;
    for (int i = 1; i < KLN3_solve_signature::n_words; ++i) {
        a.set_word(i, i);
        b.set_word(i, 100 * i);
    }
    a.set_word(7, 3);
    b.set_word(7, 5);
    a.set_word(8, 1);
    b.set_word(8, 2);
    total.combine(a);
    total.combine(b);
    EXPECT_EQ(total.word(0), 7);
    EXPECT_EQ(total.word(7), 5);
    EXPECT_EQ(total.word(8), 3);
    EXPECT_EQ(total.word(18), 18 + 1800);
    total.reset();
    EXPECT_EQ(total.word(0), 7);
    EXPECT_EQ(total.word(18), 0);
}

TEST(SolveSignature, OutputFunctionTakesTheWordsInItsOwnOrder)
{
    static std::vector<int> got;
    KLN3_solve_signature s;
    for (int i = 1; i < KLN3_solve_signature::n_words; ++i)
        s.set_word(i, 10 + i);
    got.clear();
    s.output([](int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10, int a11,
                int a12, int a13, int a14, int a15, int a16, int a17, int a18) {
        got = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18};
    });
    // The sixth argument is s5 + s6 and the tenth repeats s5.
    EXPECT_EQ(got, (std::vector<int>{7, 11, 12, 13, 14, 15 + 16, 17, 18, 19, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
    s.output(nullptr);  // nothing registered: nothing sent
}

TEST(TransformSignature, StartsWithOneAndItsLengthAndAddsItsCounters)
{
    KLN3_transform_signature t;
    KLN3_transform_signature other;
    other.add_to_word(0, 5);
    other.add_to_word(1, 5);
    other.add_to_word(2, 3);
    other.add_to_word(8, 4);
    t += other;
    t += other;
    static int copy[9];
    t.output([](int* words) {
        for (int i = 0; i < 9; ++i)
            copy[i] = words[i];
        words[2] = -1;  // the function gets a copy
    });
    EXPECT_EQ(copy[0], 1);
    EXPECT_EQ(copy[1], 9);
    EXPECT_EQ(copy[2], 6);
    EXPECT_EQ(copy[8], 8);
    EXPECT_EQ(t.word(2), 6);
    t.clear();
    EXPECT_EQ(t.word(0), 1);
    EXPECT_EQ(t.word(1), 9);
    EXPECT_EQ(t.word(8), 0);
}

TEST(TransformSignature, EachAdderCountsInItsOwnWord)
{
    KLN3_transform_signature t;
    t.add_g_transform_output();
    t.add_set_transform_output();
    t.add_set_transform_output();
    t.add_intf_change_output();
    t.add_intf_changes_output(3);
    t.add_variable_change_output();
    t.add_equal_distance_change_output();
    t.add_equal_distance_change_output();
    t.add_help_point_changes_output(5);
    t.add_help_point_changes_output(2);
    t.add_g_transform_within_symmetry();
    const int expected[9] = {1, 9, 1, 2, 4, 1, 2, 7, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(t.word(i), expected[i]) << "word " << i;
    // Copies carry all nine words.
    KLN3_transform_signature copy;
    copy = t;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(copy.word(i), expected[i]) << "word " << i;
}

TEST(SignatureLines, ChecksumLineOfAModelWithNodes)
{
    graph_fixture f;
    KLN3_i_partition* p = f.graph().unique_partition();
    test_node* a = f.model.node(p);
    test_node* b = f.model.node(p);
    (void)a, (void)b;
    f.system.calculate_checksum("KLN3 EVALUATE", true);
    EXPECT_STREQ(f.graph().checksum_string(), "KLN3 EVALUATE KLN_CHECKSUM: 1,1e-08,1e-11,1e-11,2,0,0,0,0,0,0,0,0,0");
    // A node made while partitioning is not counted.
    b->copy = true;
    f.system.calculate_checksum("KLN3 RE-EVALUATE", false);
    EXPECT_STREQ(f.graph().checksum_string(),
                 "KLN3 RE-EVALUATE KLN_CHECKSUM: 1,1e-08,1e-11,1e-11,1,0,0,0,0,0,0,0,0,0");
}

TEST(SignatureLines, LinesStayWithinTheirBuffers)
{
    graph_fixture f;
    const std::string label(600, 'L');
    f.system.calculate_checksum(label.c_str(), false);
    f.system.calculate_signatures(label.c_str());
    EXPECT_EQ(std::string(f.graph().checksum_string()).size(), KLN3_checksum_text_size - 1);
    EXPECT_EQ(std::string(f.graph().g_signature_string()).size(), KLN3_signature_text_size - 1);
    EXPECT_EQ(std::string(f.graph().solve_signature_string()).size(), KLN3_solve_signature_text_size - 1);
}

TEST(SignatureLines, RegisteringGivesTheTimerItsFunctions)
{
    graph_fixture f;
    KLN3_register r{};
    r.timer_clock = [](double* out) { return *out = 2.5; };
    r.timer_solver_output = [](const char*, double) {};
    f.system.register_optional(&r);
    KLN3_idimsys_kln3_unshared_globals* u = f.globals().idimsys_kln3_unshared();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->timer.clock, r.timer_clock);
    EXPECT_EQ(u->timer.solver_output, r.timer_solver_output);
    EXPECT_EQ(u->timer.assembly_output, nullptr);
    EXPECT_EQ(f.system.solve_signature_output_function(), nullptr);
    f.system.register_optional(nullptr);
    EXPECT_EQ(u->timer.clock, nullptr);
}

} // namespace
