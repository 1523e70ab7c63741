#include "kln2/util/file.h"

#include "kln2/util/string.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string temp_path(const char* name) {
    return (fs::temp_directory_path() /
            ("kln2_file_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

TEST(QtwFile, CloseWithoutOpenFails) {
    QTW_file f;
    EXPECT_FALSE(f.close());
    const std::string p = temp_path("close.txt");
    ASSERT_TRUE(f.open(p.c_str(), "w"));
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.close());
    // Without a file every operation reports failure instead of crashing.
    EXPECT_LT(f.puts("x"), 0);
    EXPECT_LT(f.print("%d", 1), 0);
    EXPECT_EQ(f.write("x", 1, 1), 0u);
    fs::remove(p);
}

TEST(QtwFile, TextRoundTrip) {
    const std::string p = temp_path("round.txt");
    {
        QTW_file f;
        ASSERT_TRUE(f.open(p.c_str(), "w"));
        EXPECT_GE(f.puts("CLASS "), 0);
        EXPECT_GE(f.puts(QTW_string("point")), 0);
        EXPECT_EQ(f.print(" %.16g %d \n", 0.5, 3), 8);
        EXPECT_EQ(f.putch('Z'), 'Z');
        const double block[2] = {1.0, 2.0};
        EXPECT_EQ(f.write(block, sizeof(double), 2), 2u);
        EXPECT_EQ(f.flush(), 0);
    }
    QTW_file f;
    ASSERT_TRUE(f.open(p.c_str(), "r"));
    char line[64];
    ASSERT_NE(f.gets(line, sizeof line), nullptr);
    EXPECT_STREQ(line, "CLASS point 0.5 3 \n");
    EXPECT_EQ(f.getch(), 'Z');
    double block[2] = {0.0, 0.0};
    EXPECT_EQ(f.read(block, sizeof(double), 2), 2u);
    EXPECT_EQ(block[1], 2.0);
    EXPECT_EQ(f.getch(), EOF);
    EXPECT_NE(f.eof(), 0);
    EXPECT_EQ(f.error(), 0);
    EXPECT_TRUE(f.close());
    fs::remove(p);
}

TEST(QtwFile, FlushDisabledAndReopen) {
    const std::string p1 = temp_path("a.txt"), p2 = temp_path("b.txt");
    QTW_file f(false);
    ASSERT_TRUE(f.open(p1.c_str(), "w"));
    f.puts("kept");
    EXPECT_EQ(f.flush(), 1);
    // Opening another file closes the first, so its text is not lost.
    ASSERT_TRUE(f.open(p2.c_str(), "w"));
    EXPECT_EQ(fs::file_size(p1), 4u);
    EXPECT_TRUE(f.close());
    fs::remove(p1);
    fs::remove(p2);
}

// A stream buffer that counts how often it is flushed.
class counting_buffer : public std::stringbuf {
public:
    int syncs = 0;

protected:
    int sync() override {
        ++syncs;
        return std::stringbuf::sync();
    }
};

TEST(QtwDebXmitFile, WritesTextsExactly) {
    counting_buffer buffer;
    std::ostream out(&buffer);
    QTW_deb_xmit_file x(&out, false);
    x.puts("CLASS ", "point", " \n");
    x.puts("a");
    x.puts("b", "c");
    x.puts("d", "e", "f", "g");
    x.puts("1", "2", "3", "4", "5", "6");
    x.puts(QTW_string("!"));
    EXPECT_EQ(buffer.str(), "CLASS point \nabcdefg123456!");
    x.flush();
    EXPECT_EQ(buffer.syncs, 0);

    QTW_deb_xmit_file flushing(&out, true);
    flushing.flush();
    EXPECT_EQ(buffer.syncs, 1);
    QTW_deb_xmit_file copy = flushing;
    copy.flush();
    EXPECT_EQ(buffer.syncs, 2);
}

} // namespace
