#include "kln2/util/journal.h"

#include "kln2/util/journal_file.h"
#include "kln2/util/journaller.h"
#include "kln2/util/string.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

// "<digits>.<six digits>"
bool is_seconds(const std::string& s) {
    const std::size_t dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || s.size() - dot - 1 != 6)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != dot && (s[i] < '0' || s[i] > '9'))
            return false;
    return true;
}

// A journaller writing into a temporary stream adopted as the host's stream.
class journal_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        f_ = std::tmpfile();
        ASSERT_NE(f_, nullptr);
        QTW_safe_file file;
        file.set(f_, std::fwrite, std::fflush);
        ASSERT_TRUE(journaller_.start_journalling(file, caller(), false));
    }
    void TearDown() override {
        journaller_.end_journalling(caller());
        std::fclose(f_);
    }
    void* caller() { return &caller_tag_; }
    std::string text() {
        std::fflush(f_);
        const long end = std::ftell(f_);
        std::string out(static_cast<std::size_t>(end), '\0');
        std::rewind(f_);
        out.resize(std::fread(out.data(), 1, out.size(), f_));
        std::fseek(f_, 0, SEEK_END);
        return out;
    }

    QTW_journaller journaller_;
    std::FILE* f_ = nullptr;
    int caller_tag_ = 0;
};

TEST_F(journal_fixture, CallAndResultLines) {
    {
        QTW_journal j(&journaller_, caller(), "KLN_evaluate", nullptr);
        EXPECT_TRUE(j.on());
        EXPECT_EQ(j.line(), 0);
        j << 1 << 2.5 << static_cast<const void*>(nullptr) << endl;
        EXPECT_EQ(text(), "0 KLN_evaluate ( 1 2.5 NULL )\n");
        j << 1 << 2.5 << static_cast<const void*>(nullptr) << returning << 7 << endl;
    }
    const std::string t = text();
    const std::string tail = t.substr(t.find('\n') + 1);
    const std::string head = "0 KLN_evaluate ( 1 2.5 NULL ) : 7 (";
    ASSERT_EQ(tail.substr(0, head.size()), head) << tail;
    // The elapsed seconds with six decimals, then ")" and the newline.
    const std::string seconds = tail.substr(head.size(), tail.size() - head.size() - 2);
    EXPECT_EQ(tail.substr(tail.size() - 2), ")\n");
    EXPECT_TRUE(is_seconds(seconds)) << seconds;
}

TEST_F(journal_fixture, ObjectPointerAndValueFormats) {
    const void* object = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0xABCDEF12u));
    {
        QTW_journal j(&journaller_, caller(), "f", object);
        j << 0.1 << -3 << 4000000000u << 'c' << "text" << QTW_string("qtw") << endl;
    }
    EXPECT_EQ(text(),
              "0 %00000000ABCDEF12 -> f ( 0.10000000000000001 -3 4000000000 c text qtw )\n");
}

TEST_F(journal_fixture, WritersOfStructuredValues) {
    {
        QTW_journal j(&journaller_, caller(), "g", nullptr);
        boolean(j, 2);
        boolean(j, 1);
        boolean(j, 0);
        quote(j, "a\"b");
        quote(j, 'x');
        quote(j, '\n');
        quote(j, '\0');
        const int five = 5;
        contents(j, &five);
        const double half = 0.5;
        contents(j, &half);
        contents(j, static_cast<const int*>(nullptr));
        const double v[2] = {1.0, 2.0};
        vector2(j, v);
        vector3(j, nullptr);
        const double m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        transform2(j, m);
        enum_error(j, 42);
        j << endl;
    }
    EXPECT_EQ(text(), "0 g ( 2 TRUE FALSE \"a\\\"b\" 'x' '\\\n' '\\0' &5 &0.5 NULL &( 1 2 ) NULL "
                      "[ [ 1 2 3 ] [ 4 5 6 ] [ 7 8 9 ] ] ERROR-> 42 )\n");
}

TEST_F(journal_fixture, ArraysAndClearedSeparator) {
    {
        QTW_journal j(&journaller_, caller(), "h", nullptr);
        const double d[2] = {1.5, -2.0};
        const int n[3] = {1, 2, 3};
        const void* p[1] = {nullptr};
        j << jarray_double(d, 2) << jarray_int(n, 3) << jarray_void_cptr(p, 1)
          << jarray_int(nullptr, 0) << jarray_double(nullptr, 4);
        j << "a" << QTW_journal::clear_file_flag << "b" << endl;
    }
    EXPECT_EQ(text(), "0 h ( [ 1.5 -2 ] [ 1 2 3 ] [ NULL ] NULL ERROR-> NULL ab )\n");
}

TEST_F(journal_fixture, NestedEntriesAreIndented) {
    {
        QTW_journal outer(&journaller_, caller(), "outer", nullptr);
        outer << endl;
        {
            QTW_journal inner(&journaller_, caller(), "inner", nullptr);
            inner << endl;
            QTW_journal e3(&journaller_, caller(), "e3", nullptr);
            QTW_journal e4(&journaller_, caller(), "e4", nullptr);
            QTW_journal e5(&journaller_, caller(), "e5", nullptr);
            QTW_journal e6(&journaller_, caller(), "e6", nullptr);
            e6 << endl;
        }
    }
    EXPECT_EQ(text(), "0 outer ( )\n    1 inner ( )\n                5 e6 ( )\n");
}

TEST_F(journal_fixture, CommentAndCommentedLines) {
    {
        QTW_journal j(&journaller_, caller(), "c", nullptr);
        j << comment << "a" << "remark" << endl;
        j << 1 << endl;  // comment mode ended with the line
        QTW_journal s(&journaller_, caller(), "status", nullptr);
        s.begin_commented_entry();
        s << 3 << endl;
    }
    EXPECT_EQ(text(), "# a remark\n0 c ( 1 )\n    #de 1: status ( 3 )\n");
}

TEST_F(journal_fixture, EntryWithoutFileStillTakesLine) {
    int other = 0;
    {
        QTW_journal j(&journaller_, &other, "x", nullptr);
        EXPECT_FALSE(j.on());
        EXPECT_TRUE(!j);
        EXPECT_EQ(j.line(), 0);
        j << 1 << endl;
        QTW_journal off(&journaller_, caller(), false, "y", nullptr);
        EXPECT_FALSE(off.on());
        EXPECT_EQ(off.line(), 1);
        off << 2 << endl;
    }
    EXPECT_EQ(text(), "");
    EXPECT_EQ(journaller_.last_line(), 1);
}

TEST_F(journal_fixture, EarlyExitEndsLineAndReleasesLock) {
    {
        QTW_journal j(&journaller_, caller(), "abandoned", nullptr);
        j << 1 << 2;  // the line lock is held now; the entry goes away
    }
    // Another thread can write a whole entry: the lock was given back.
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread writer([&] {
        QTW_journal j(&journaller_, caller(), "next", nullptr);
        j << 3 << endl;
        done.set_value();
    });
    const bool in_time = finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    EXPECT_TRUE(in_time);
    if (!in_time) {
        writer.detach();
        return;
    }
    writer.join();
    EXPECT_EQ(text(), "0 abandoned ( 1 2\n1 next ( 3 )\n");
}

TEST_F(journal_fixture, LinesOfThreadsDoNotInterleave) {
    const int threads = 4, entries = 60;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([this, t] {
            const std::string name = "thread" + std::to_string(t);
            for (int e = 0; e < entries; ++e) {
                QTW_journal j(&journaller_, caller(), name.c_str(), nullptr);
                for (int k = 0; k < 8; ++k)
                    j << t;
                j << endl;
            }
        });
    for (auto& th : pool)
        th.join();
    const std::string t = text();
    // Entries alive in other threads indent a line (the nesting count is
    // the file's), so leading spaces are allowed.
    std::size_t start = 0;
    int count = 0;
    std::vector<bool> seen(threads * entries, false);
    while (start < t.size()) {
        const std::size_t end = t.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        std::string l = t.substr(start, end - start);
        l.erase(0, l.find_first_not_of(' '));
        // "<line> thread<d> ( d d d d d d d d )"
        const std::size_t space = l.find(' ');
        ASSERT_NE(space, std::string::npos) << l;
        const int number = std::stoi(l.substr(0, space));
        const std::string rest = l.substr(space + 1);
        ASSERT_EQ(rest.size(), std::string("thread0 ( 0 0 0 0 0 0 0 0 )").size()) << l;
        ASSERT_EQ(rest.substr(0, 6), "thread") << l;
        const char digit = rest[6];
        std::string expected = std::string("thread") + digit + " (";
        for (int k = 0; k < 8; ++k)
            expected += std::string(" ") + digit;
        expected += " )";
        EXPECT_EQ(rest, expected);
        ASSERT_LT(number, threads * entries);
        EXPECT_FALSE(seen[number]) << "line number " << number << " handed out twice";
        seen[number] = true;
        ++count;
        start = end + 1;
    }
    EXPECT_EQ(count, threads * entries);
}

TEST(QtwJournalStatic, DoubleFormat) {
    EXPECT_STREQ(QTW_journal::double_format_string(), "%.17g");
    EXPECT_STREQ(QTW_journal::format_double(0.1).cstring(), "0.10000000000000001");
}

} // namespace
