#include "kln2/api/solve_statuses.h"

#include "kln2/api/manager_globals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A complete signature with every value 0 except those given.
std::string signature_with(int entry, int value, int entry2 = 0, int value2 = 0) {
    int count = 0;
    KLN2_solve_statuses::registry* names = nullptr;
    KLN2_solve_statuses table(&count, &names);
    table.start_run();
    table.set_value(entry, value);
    if (entry2 != 0)
        table.set_value(entry2, value2);
    QTW_string text;
    EXPECT_TRUE(table.signature(text));
    return text.cstring();
}

TEST(SolveStatuses, ANewTableIsValidFrozenAndEveryEntryAbsent) {
    int count = 0;
    KLN2_solve_statuses::registry* names = nullptr;
    KLN2_solve_statuses table(&count, &names);
    EXPECT_TRUE(table.valid());
    EXPECT_TRUE(table.frozen());
    ASSERT_EQ(table.entry_count(), 31);
    for (int k = 1; k <= 31; ++k) {
        EXPECT_EQ(table.at(k).value, 0);
        EXPECT_TRUE(table.at(k).absent);
    }
    // Frozen: values do not change until a run starts.
    table.set_value(2, 5);
    EXPECT_EQ(table.value(2), 0);
    table.start_run();
    table.set_value(2, 5);
    EXPECT_EQ(table.value(2), 5);
    QTW_string name;
    EXPECT_TRUE(table.entry_name(12, name));
    EXPECT_STREQ(name.cstring(), "number of chains");
    EXPECT_FALSE(table.entry_name(32, name));
    EXPECT_STREQ(name.cstring(), "number of chains");
}

TEST(SolveStatuses, TheRegistryLivesFromTheFirstTableToTheLast) {
    int count = 0;
    KLN2_solve_statuses::registry* names = nullptr;
    auto* first = new KLN2_solve_statuses(&count, &names);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(names->size(), 31);
    int number = 0;
    EXPECT_TRUE(names->find(QTW_string("math_frustum_used"), &number));
    EXPECT_EQ(number, 18);
    EXPECT_GE(names->black_height(), 1);
    auto* second = new KLN2_solve_statuses(&count, &names);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names->size(), 31);
    delete second;
    EXPECT_NE(names, nullptr);
    delete first;
    EXPECT_EQ(names, nullptr);
    EXPECT_EQ(count, 0);
}

TEST(SolveStatuses, SignatureTextListsTheFirst23Entries) {
    const std::string s = signature_with(1, 3, 23, 7);
    EXPECT_EQ(s.rfind("average_nr1_steps 3, worst_nr1_steps 0, ", 0), 0u);
    EXPECT_TRUE(ends_with(s, ", max_subdiagram_singularity 0, total_subdiagram_singularities 7")) << s;
    EXPECT_NE(s.find("number of chains 0, "), std::string::npos);
    EXPECT_EQ(s.find("nr1_tot_loops"), std::string::npos);
}

TEST(SolveStatuses, ComparisonListsAndDescribesTheChangedEntries) {
    int count = 0;
    KLN2_solve_statuses::registry* names = nullptr;
    KLN2_solve_statuses table(&count, &names);
    const QTW_string first(signature_with(8, 0, 10, 1).c_str());
    const QTW_string second(signature_with(8, 2, 10, 0).c_str());
    int n = -1;
    int numbers[24] = {};
    QTW_string message, differences;
    EXPECT_EQ(table.diff(first, second, &n, numbers, message, differences), 1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(numbers[0], 8);
    EXPECT_EQ(numbers[1], 10);
    EXPECT_STREQ(message.cstring(), "KLN solve signature has changed in 2 entries: num_occ_used from 1 to 0, "
                                    "n_jig_compute_fails from 0 to 2 ");
    const std::string diff = differences.cstring();
    EXPECT_NE(diff.find("n_jig_compute_fails -2, "), std::string::npos);
    EXPECT_NE(diff.find("num_occ_used 1, "), std::string::npos);

    // One difference: " entry: ". Texts not empty on entry are kept.
    QTW_string kept("kept");
    QTW_string kept_diff("kept too");
    EXPECT_EQ(table.diff(first, QTW_string(signature_with(8, 0, 10, 0).c_str()), &n, numbers, message, kept_diff),
              1);
    QTW_string fresh;
    table.diff(first, QTW_string(signature_with(8, 0, 10, 0).c_str()), &n, numbers, fresh, kept);
    EXPECT_STREQ(fresh.cstring(), "KLN solve signature has changed in 1 entry: num_occ_used from 1 to 0 ");
    EXPECT_STREQ(kept.cstring(), "kept");
    EXPECT_STREQ(kept_diff.cstring(), "kept too");
}

TEST(SolveStatuses, IdenticalSignaturesCompareEqual) {
    int count = 0;
    KLN2_solve_statuses::registry* names = nullptr;
    KLN2_solve_statuses table(&count, &names);
    const QTW_string s(signature_with(4, 9).c_str());
    int n = -1;
    int numbers[24];
    QTW_string message, differences;
    EXPECT_EQ(table.diff(s, s, &n, numbers, message, differences), 0);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(message.is_empty());
    const std::string diff = differences.cstring();
    EXPECT_EQ(diff.rfind("average_nr1_steps 0, ", 0), 0u);
    EXPECT_TRUE(ends_with(diff, ", total_subdiagram_singularities 0")) << diff;
}

TEST(SolveStatuses, EntriesMissingFromATextAreAbsentAndNeverDiffer) {
    int count = 0;
    KLN2_solve_statuses::registry* names = nullptr;
    KLN2_solve_statuses table(&count, &names);
    std::string second = signature_with(7, 4);
    // Drop the number after one name: that entry becomes absent.
    const std::size_t at = second.find("worst_nr2_steps 0");
    second.replace(at, 17, "worst_nr2_steps x");
    int n = -1;
    int numbers[24];
    QTW_string message, differences;
    EXPECT_EQ(table.diff(QTW_string(signature_with(4, 5).c_str()), QTW_string(second.c_str()), &n, numbers, message,
                         differences),
              1);
    // Entry 4 (worst_nr2_steps, 5 against absent) does not count; entry 7 does.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(numbers[0], 7);

    KLN2_solve_statuses read_back(&count, &names);
    read_back.read(QTW_string(signature_with(1, 2).c_str()));
    EXPECT_EQ(read_back.value(1), 2);
    EXPECT_FALSE(read_back.at(1).absent);
    EXPECT_TRUE(read_back.at(24).absent);  // not part of a signature
}

TEST(SolveStatuses, ContextAveragesAtTheEndOfARunAndFreezes) {
    KLN2_manager_globals mg(nullptr, nullptr, 1e-8, 1e-11);
    mg.begin_statistics_run();
    mg.add_to_counter(KLN2_SS_NR1_TOT_LOOPS, 7);
    mg.add_to_counter(KLN2_SS_NR1_CALLS, 2);
    mg.record_maximum(2, 4);
    mg.record_maximum(2, 3);
    mg.add_to_counter(KLN2_SS_SUBDIAGRAM_NUM_TOT_LOOPS, 9);  // calls stay 0
    mg.average_statistics();
    EXPECT_EQ(mg.get_counter(KLN2_SS_AVERAGE_NR1_STEPS), 3);
    EXPECT_EQ(mg.get_counter(2), 4);
    EXPECT_EQ(mg.get_counter(KLN2_SS_AVERAGE_NUM_SUBDIAGRAM_STEPS), 0);
    // Frozen: a second end keeps the first averages, counting does nothing.
    mg.add_to_counter(KLN2_SS_NR1_CALLS, 5);
    mg.average_statistics();
    EXPECT_EQ(mg.get_counter(KLN2_SS_AVERAGE_NR1_STEPS), 3);
    EXPECT_EQ(mg.get_counter(KLN2_SS_NR1_CALLS), 2);
    QTW_string text;
    EXPECT_TRUE(mg.solve_statuses_output(text));
    EXPECT_EQ(std::string(text.cstring()).rfind("average_nr1_steps 3, worst_nr1_steps 4, ", 0), 0u);
    mg.begin_statistics_run();
    EXPECT_EQ(mg.get_counter(KLN2_SS_AVERAGE_NR1_STEPS), 0);
}

} // namespace
