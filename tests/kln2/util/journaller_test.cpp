#include "kln2/util/journaller.h"

#include "kln2/util/journal.h"
#include "kln2/util/string.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class journaller_files : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kln2_journaller_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    int a_ = 0, b_ = 0;
};

TEST_F(journaller_files, CallersJoinAndLeave) {
    QTW_journaller j;
    EXPECT_FALSE(j.join_journaller(&a_));  // nothing open yet
    const std::string p = path("j.txt");
    ASSERT_TRUE(j.start_journalling(p.c_str(), &a_, false));
    EXPECT_NE(j.my_jfile(&a_), nullptr);
    EXPECT_EQ(j.my_jfile(&b_), nullptr);
    EXPECT_FALSE(j.join_journaller(&a_));
    EXPECT_TRUE(j.join_journaller(&b_));
    EXPECT_FALSE(j.join_journaller(&b_));
    EXPECT_EQ(j.my_jfile(&b_), j.my_jfile(&a_));
    EXPECT_TRUE(j.already_opened(p.c_str()));
    EXPECT_TRUE(j.already_opened(&a_, p.c_str()));

    EXPECT_TRUE(j.end_journalling(&a_));
    EXPECT_EQ(j.my_jfile(&a_), nullptr);
    EXPECT_NE(j.my_jfile(&b_), nullptr);  // b keeps the file open
    EXPECT_TRUE(j.end_journalling(&b_));
    EXPECT_EQ(j.my_jfile(&b_), nullptr);
    EXPECT_FALSE(j.end_journalling(&b_));
}

TEST_F(journaller_files, ReusedPathAppendsNewPathTruncates) {
    QTW_journaller j;
    const std::string jp = path("j.txt"), kp = path("k.txt");
    {
        std::ofstream old(kp);
        old << "stale\n";
    }
    ASSERT_TRUE(j.start_journalling(jp.c_str(), &a_, false));
    j.write_string("first\n");
    ASSERT_TRUE(j.end_journalling(&a_));
    EXPECT_EQ(read(jp), "first\n");

    ASSERT_TRUE(j.start_journalling(kp.c_str(), &a_, false));  // new path: truncated
    j.write_string("k\n");
    ASSERT_TRUE(j.start_journalling(jp.c_str(), &a_, true));  // closes k, appends to j
    EXPECT_EQ(read(kp), "k\n");
    j.write_string(QTW_string("second\n"));
    EXPECT_EQ(read(jp), "first\nsecond\n");  // flushed at once
    // Starting the open path again simply continues.
    EXPECT_TRUE(j.start_journalling(jp.c_str(), &a_, true));
    j.write_string("third\n");
    EXPECT_EQ(read(jp), "first\nsecond\nthird\n");
}

TEST_F(journaller_files, UnopenablePathLeavesJournallingOff) {
    QTW_journaller j;
    const std::string p = path("missing_dir/j.txt");
    EXPECT_FALSE(j.start_journalling(p.c_str(), &a_, false));
    EXPECT_EQ(j.my_jfile(&a_), nullptr);
    EXPECT_FALSE(j.start_journalling(static_cast<const char*>(nullptr), &a_, false));
}

TEST_F(journaller_files, EmptyPathGivesNullJournal) {
    QTW_journaller j;
    EXPECT_EQ(j.last_line(), -1);
    ASSERT_TRUE(j.start_journalling("", &a_, false));
    ASSERT_NE(j.my_jfile(&a_), nullptr);
    {
        QTW_journal e(&j, &a_, "f", nullptr);
        EXPECT_TRUE(e.on());
        e << 1 << endl;
    }
    EXPECT_EQ(j.last_line(), 0);
    EXPECT_EQ(j.next_line(), 1);
    EXPECT_TRUE(j.end_journalling(&a_));
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(journaller_files, HostStreamIsNeverClosed) {
    std::FILE* host = std::tmpfile();
    ASSERT_NE(host, nullptr);
    QTW_safe_file file;
    file.set(host, std::fwrite, std::fflush);
    {
        QTW_journaller j;
        ASSERT_TRUE(j.start_journalling(file, &a_, false));
        EXPECT_TRUE(j.already_opened(&a_, host));
        EXPECT_FALSE(j.already_opened(&b_, host));
        EXPECT_FALSE(j.already_opened(&a_, static_cast<const std::FILE*>(nullptr)));
        // The same stream again continues the journal.
        EXPECT_TRUE(j.start_journalling(file, &a_, false));
        {
            QTW_journal e(&j, &a_, "f", nullptr);
            e << 2 << endl;
        }
        EXPECT_TRUE(j.end_journalling(&a_));
    }
    // Still open: writable and holding the journal line.
    EXPECT_EQ(std::fputs("x", host), 1);
    std::rewind(host);
    char buf[64] = {};
    ASSERT_NE(std::fgets(buf, sizeof buf, host), nullptr);
    EXPECT_STREQ(buf, "0 f ( 2 )\n");
    std::fclose(host);
}

TEST_F(journaller_files, WipeMemoryForgetsEverything) {
    QTW_journaller j;
    EXPECT_FALSE(j.wipe_memory());
    const std::string p = path("w.txt");
    ASSERT_TRUE(j.start_journalling(p.c_str(), &a_, false));
    j.write_string("one\n");
    EXPECT_TRUE(j.wipe_memory());
    EXPECT_EQ(j.my_jfile(&a_), nullptr);
    EXPECT_FALSE(j.already_opened(p.c_str()));
    // A path forgotten is truncated when it is opened again.
    ASSERT_TRUE(j.start_journalling(p.c_str(), &a_, false));
    j.write_string("two\n");
    EXPECT_TRUE(j.end_journalling(&a_));
    EXPECT_EQ(read(p), "two\n");
}

TEST_F(journaller_files, LineNumbersContinueAcrossJournals) {
    QTW_journaller j;
    EXPECT_EQ(j.next_line(), 0);
    EXPECT_EQ(j.next_line(), 1);
    EXPECT_EQ(j.last_line(), 1);
    const std::string p = path("n.txt");
    ASSERT_TRUE(j.start_journalling(p.c_str(), &a_, false));
    {
        QTW_journal e(&j, &a_, "g", nullptr);
        e << endl;
    }
    EXPECT_TRUE(j.end_journalling(&a_));
    EXPECT_EQ(read(p), "2 g ( )\n");
}

} // namespace
