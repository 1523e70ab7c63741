#include "kln2/util/string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::size_t npos = QTW_string::npos;

std::string text(const QTW_string& s) { return std::string(s.cstring(), s.length()); }

TEST(String, EmptyStringsHoldNoBuffer)
{
    QTW_string s;
    EXPECT_EQ(s.length(), 0u);
    EXPECT_TRUE(s.is_empty());
    ASSERT_NE(s.cstring(), nullptr);
    EXPECT_STREQ(s.cstring(), "");
    s = "abc";
    const char* buffer = s.cstring();
    EXPECT_NE(buffer, nullptr);
    s = "";
    EXPECT_EQ(s.length(), 0u);
    EXPECT_NE(s.cstring(), buffer) << "the buffer is freed when the length falls to 0";
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.is_empty());
    QTW_string t("ab");
    t.truncate_left(5);
    EXPECT_EQ(t.length(), 0u);
    EXPECT_STREQ(t.cstring(), "");
}

TEST(String, CapacityGrowsInBlocksOfEightLessOne)
{
    // The capacity is observed through the buffer address: it moves only
    // when a length beyond 8k - 1 is needed.
    QTW_string s("123456789");  // 9 characters: capacity 15
    const char* b = s.cstring();
    s.append("abcdef");  // 15 characters: still fits
    EXPECT_EQ(s.cstring(), b);
    EXPECT_EQ(s.length(), 15u);
    s.append('g');  // 16: capacity 23, new buffer
    EXPECT_NE(s.cstring(), b);
    const char* c = s.cstring();
    s.append("1234567");  // 23
    EXPECT_EQ(s.cstring(), c);
    s.truncate_right(20);  // never shrinks while not empty
    EXPECT_EQ(s.cstring(), c);
    EXPECT_EQ(text(s), "123");
}

TEST(String, ConstructorsAndSubstrings)
{
    EXPECT_EQ(text(QTW_string(3, 'z')), "zzz");
    const QTW_string abc("abcdef");
    EXPECT_EQ(text(QTW_string(abc, 2, 3)), "cde");
    EXPECT_EQ(text(QTW_string(abc, 4)), "ef");
    EXPECT_EQ(text(QTW_string(abc, 10, 3)), "");
    EXPECT_EQ(text(QTW_string("hello", 1, 2)), "el");
    EXPECT_EQ(text(QTW_string(static_cast<const char*>(nullptr))), "");
    QTW_string c('x' == 'x' ? "q" : "");
    c = 'k';
    EXPECT_EQ(text(c), "k");
    QTW_string self("same");
    const QTW_string& alias = self;
    self = alias;
    EXPECT_EQ(text(self), "same");
    self.set(self.cstring() + 1);  // a text within its own buffer
    EXPECT_EQ(text(self), "ame");
}

TEST(String, ComparisonIsSignedAndLengthAware)
{
    const QTW_string abc("abc");
    EXPECT_EQ(abc.compare("abc"), 0);
    EXPECT_EQ(abc.compare(QTW_string("abc")), 0);
    EXPECT_EQ(QTW_string("ab").compare("abc"), -1);
    EXPECT_EQ(abc.compare("ab"), 1);
    EXPECT_EQ(QTW_string("\xC3").compare("A"), -1) << "bytes above 0x7F are negative";
    EXPECT_EQ(QTW_string("a").compare('a'), 0);
    EXPECT_EQ(QTW_string("ab").compare('a'), 1);
    EXPECT_EQ(QTW_compare_text(nullptr, npos, "", npos), 0);
    EXPECT_EQ(QTW_compare_text(nullptr, 0, "a", npos), -1);
    // A NUL inside the counted length is an ordinary character.
    QTW_string embedded("ab");
    embedded.append('\0');
    embedded.append('c');
    EXPECT_EQ(embedded.length(), 4u);
    EXPECT_EQ(embedded.compare("ab"), 1);
    EXPECT_EQ(QTW_compare_text("abz", 2, "ab", npos), 0);

    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE("abc" == abc);
    EXPECT_TRUE(abc != "abd");
    EXPECT_TRUE(abc < "abd");
    EXPECT_TRUE("abd" > abc);
    EXPECT_TRUE(abc <= abc);
    EXPECT_TRUE(abc >= QTW_string("ab"));
    EXPECT_TRUE(QTW_string("b") > 'a');
    EXPECT_TRUE('a' < QTW_string("b"));
    EXPECT_TRUE('a' == QTW_string("a"));
    EXPECT_TRUE(QTW_equal_ignore_case(QTW_string("MiXeD"), QTW_string("mixed")));
    EXPECT_TRUE(QTW_equal_ignore_case("Key", QTW_string("KEY")));
    EXPECT_FALSE(QTW_equal_ignore_case("Key", QTW_string("KEYS")));
}

TEST(String, Searches)
{
    EXPECT_EQ(QTW_string("abc").find(QTW_string()), 0u);
    EXPECT_EQ(QTW_string("xy").find(QTW_string("xyz")), npos);
    EXPECT_EQ(QTW_string("abcabc").find(QTW_string("ca")), 2u);
    EXPECT_EQ(QTW_string("abcabc").find('c'), 2u);
    EXPECT_EQ(QTW_string("abcb").reverse_find('b'), 3u);
    EXPECT_EQ(QTW_string("abcb").reverse_find('z'), npos);
    EXPECT_EQ(QTW_string("abcabc").reverse_find(QTW_string("ab")), 3u);
    EXPECT_EQ(QTW_string("abcabc").reverse_find(QTW_string("abcabcd")), npos);
    EXPECT_EQ(QTW_string("hello world").find_one_of(QTW_string(" o")), 4u);
    EXPECT_EQ(QTW_string("hello").find_one_of(QTW_string("xyz")), npos);
    EXPECT_EQ(QTW_string("abc").mismatch(QTW_string("abd")), 2u);
    EXPECT_EQ(QTW_string("abc").mismatch(QTW_string("ab")), 2u);
    EXPECT_EQ(QTW_string("abc").mismatch(QTW_string("abc")), npos);
    EXPECT_EQ(QTW_string().find('a'), npos);
}

TEST(String, Pieces)
{
    const QTW_string abc("abc");
    EXPECT_EQ(text(abc.right(2)), "bc");
    EXPECT_EQ(text(abc.right(9)), "abc");
    EXPECT_EQ(text(abc.left(5)), "abc");
    EXPECT_EQ(text(abc.left(1)), "a");
    EXPECT_EQ(text(abc.mid(1, 1)), "b");
    EXPECT_EQ(text(QTW_string("  \tx y").span_including(QTW_string(" \t"))), "  \t");
    EXPECT_EQ(text(QTW_string("key=value").span_excluding(QTW_string("=:"))), "key");
    EXPECT_EQ(text(abc + QTW_string("de")), "abcde");
    EXPECT_EQ(text(abc + 'd'), "abcd");
    EXPECT_EQ(text('0' + abc), "0abc");
    EXPECT_EQ(text(abc + "xy"), "abcxy");
    EXPECT_EQ(text("xy" + abc), "xyabc");
}

TEST(String, InPlaceChanges)
{
    QTW_string s("abc");
    s.truncate_mid(1, 1);
    EXPECT_EQ(text(s), "ac");
    s = "abcdef";
    s.truncate_mid(4, 10);
    EXPECT_EQ(text(s), "abcd");
    s.truncate_left(1);
    EXPECT_EQ(text(s), "bcd");
    s.truncate_right(1);
    EXPECT_EQ(text(s), "bc");

    QTW_string t("abc");
    t.insert(1, "XY");
    EXPECT_EQ(text(t), "aXYbc");
    t = "abc";
    t.insert(4, "XY");
    EXPECT_EQ(text(t), "abc");
    t.insert(3, QTW_string("!"));
    EXPECT_EQ(text(t), "abc!");
    t.insert(0, t);
    EXPECT_EQ(text(t), "abc!") << "inserting a string into itself changes nothing";
    t.insert(0, t.cstring());
    EXPECT_EQ(text(t), "abc!");
    QTW_string e;
    e.insert(0, QTW_string("new"));
    EXPECT_EQ(text(e), "new");

    QTW_string d("ab");
    d.append(d);
    EXPECT_EQ(text(d), "abab");
    d += 'c';
    d += "de";
    d += QTW_string("f");
    EXPECT_EQ(text(d), "ababcdef");

    QTW_string m("MiXeD 9");
    m.make_lower();
    EXPECT_EQ(text(m), "mixed 9");
    m.make_upper();
    EXPECT_EQ(text(m), "MIXED 9");
    m.make_reverse();
    EXPECT_EQ(text(m), "9 DEXIM");

    QTW_string r("a  b   c");
    r.remove_consecutives(' ');
    EXPECT_EQ(text(r), "a b c");
    QTW_string r2("xx");
    r2.remove_consecutives('x');
    EXPECT_EQ(text(r2), "x");

    QTW_string p("abc");
    p[0] = 'z';
    p.put_at(1, 'y');
    EXPECT_EQ(p.get_at(1), 'y');
    EXPECT_EQ(text(p), "zyc");
}

TEST(String, CopyToNeedsRoomForTheTerminator)
{
    char buffer[4] = {'q', 'q', 'q', 'q'};
    EXPECT_FALSE(QTW_string("abc").copy_to(buffer, 3));
    EXPECT_EQ(buffer[0], 'q');
    EXPECT_TRUE(QTW_string("abc").copy_to(buffer, 4));
    EXPECT_STREQ(buffer, "abc");
    EXPECT_TRUE(QTW_string().copy_to(buffer, 1));
    EXPECT_EQ(buffer[0], '\0');
}

TEST(String, Formatting)
{
    QTW_string s("x");
    s.append_format("%d", 7);
    EXPECT_EQ(text(s), "x7");
    s.append_format("%s", "");
    EXPECT_EQ(text(s), "x7");
    s.set_format("%s", "");
    EXPECT_EQ(s.length(), 0u);
    s.set_format("%.3f|%5s|%-3d|", 1.5, "ab", 4);
    EXPECT_EQ(text(s), "1.500|   ab|4  |");
    // Outputs at the local buffer's limit and well beyond it come out whole.
    const std::string long_text(5000, 'w');
    s.set_format("%s", long_text.c_str());
    EXPECT_EQ(text(s), long_text);
    const std::string edge(1023, 'e');
    s.set_format("%s", edge.c_str());
    EXPECT_EQ(text(s), edge);
    const std::string past(1024, 'p');
    s = "<";
    s.append_format("%s>", past.c_str());
    EXPECT_EQ(text(s), "<" + past + ">");
}

TEST(String, OverlongFormattedOutputIsCutAtTheLargestBuffer)
{
    const std::string huge(1048576 + 10, 'h');
    QTW_string s;
    s.set_format("%s", huge.c_str());
    EXPECT_EQ(s.length(), 1048575u);
}

}  // namespace
