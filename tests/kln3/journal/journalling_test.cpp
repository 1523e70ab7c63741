#include "kln3/journal/journalling.h"

#include "journal_capture.h"
#include "kln3/base/geometry_fakes.h"
#include "kln3/journal/journal_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>

namespace {

// The fake help point is made on the globals when its class asks for them.
template <typename H, typename G>
H make_help_point(G& g)
{
    if constexpr (std::is_constructible_v<H, G&>)
        return H(g);
    else
        return H();
}

class JournallingTest : public ::testing::Test {
protected:
    host_stream stream;
    KLN3_journal_file file{stream.safe_file(), nullptr, nullptr};

    std::string text() const { return normalised(stream.text()); }
};

TEST_F(JournallingTest, CallLineAndResultLineOfOneCall)
{
    int object = 0;
    {
        KLN3_journalling r("KLN3_evaluate", &object, 12, &file);
        KLN3_journal_nesting nested(&file);
        r << 3 << 0.5 << "NAME" << jendl;
        r << 3 << 0.5 << "NAME" << returning;
        boolean(r, 1) << jendl;
    }
    EXPECT_EQ(text(), "12 %PTR -> KLN3_evaluate ( 3 0.5 NAME )\n"
                      "12 %PTR -> KLN3_evaluate ( 3 0.5 NAME ) : TRUE ( T )\n");
    EXPECT_EQ(file.nesting(), 0);
}

TEST_F(JournallingTest, ResultLineOfACallWithoutResultsCarriesTheDuration)
{
    KLN3_journalling r("KLN3_undo", nullptr, 0, &file);
    r << 1 << jendl;
    EXPECT_EQ(r.state(), KLN3_journalling::STATE_BETWEEN_LINES);
    r << 1 << jendl;
    EXPECT_EQ(text(), "0 KLN3_undo ( 1 )\n0 KLN3_undo ( 1 ) ( T )\n");
}

TEST_F(JournallingTest, ValueForms)
{
    using writer = std::function<void(KLN3_journalling&)>;
    static const int three[] = {1, -2, 3};
    static const double two[] = {0.25, 1e300};
    static const double vec[] = {1, 2, 3, 4, 5, 6};
    static const double m3[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    static const double m4[] = {1, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6, 0, 0, 0, 1};
    static const void* ptrs[] = {nullptr, reinterpret_cast<const void*>(0x1234abcdu)};
    static int one = 1, seven = 7, two_int = 2;
    static double half = 0.5;
    static void* null_pointer = nullptr;
    static void* some_pointer = reinterpret_cast<void*>(0x10);
    struct Case {
        const char* name;
        writer write;
        const char* expected;
    };
    const Case cases[] = {
        {"int", [](KLN3_journalling& r) { r << -5; }, "-5"},
        {"unsigned", [](KLN3_journalling& r) { r << 4000000000u; }, "4000000000"},
        {"double 17 digits", [](KLN3_journalling& r) { r << 0.1; }, "0.10000000000000001"},
        {"char", [](KLN3_journalling& r) { r << 'x'; }, "x"},
        {"null pointer", [](KLN3_journalling& r) { r << static_cast<const void*>(nullptr); }, "NULL"},
        {"pointer", [](KLN3_journalling& r) { r << reinterpret_cast<const void*>(0xabcdefu); },
         "%0000000000ABCDEF"},
        {"boolean 0", [](KLN3_journalling& r) { boolean(r, 0); }, "FALSE"},
        {"boolean 1", [](KLN3_journalling& r) { boolean(r, 1); }, "TRUE"},
        {"boolean 2", [](KLN3_journalling& r) { boolean(r, 2); }, "2"},
        {"boolean contents", [](KLN3_journalling& r) { boolean_contents(r, &one); }, "&TRUE"},
        {"boolean contents 2", [](KLN3_journalling& r) { boolean_contents(r, &two_int); }, "&2"},
        {"boolean contents null", [](KLN3_journalling& r) { boolean_contents(r, nullptr); }, "NULL"},
        {"int contents", [](KLN3_journalling& r) { contents(r, &seven); }, "&7"},
        {"double contents", [](KLN3_journalling& r) { contents(r, &half); }, "&0.5"},
        {"null double contents", [](KLN3_journalling& r) { contents(r, static_cast<const double*>(nullptr)); },
         "NULL"},
        {"pointer contents", [](KLN3_journalling& r) { contents(r, &some_pointer); }, "&%0000000000000010"},
        {"null pointed pointer", [](KLN3_journalling& r) { contents(r, &null_pointer); }, "&NULL"},
        {"quote newline", [](KLN3_journalling& r) { quote(r, '\n'); }, "'\\\n'"},
        {"quote NUL", [](KLN3_journalling& r) { quote(r, '\0'); }, "'\\0'"},
        {"quote question mark", [](KLN3_journalling& r) { quote(r, '?'); }, "'\\?'"},
        {"quote plain", [](KLN3_journalling& r) { quote(r, 'a'); }, "'a'"},
        {"quote string", [](KLN3_journalling& r) { quote(r, "say \"hi\\\""); }, "\"say \\\"hi\\\\\\\"\""},
        {"quote null string", [](KLN3_journalling& r) { quote(r, static_cast<const char*>(nullptr)); }, "NULL"},
        {"char array with NUL", [](KLN3_journalling& r) { r << jarray_char_cptr{"a\0b", 3}; }, "\"a\\0b\""},
        {"null char array", [](KLN3_journalling& r) { r << jarray_char_cptr{nullptr, 0}; }, "NULL"},
        {"null char array with length", [](KLN3_journalling& r) { r << jarray_char_cptr{nullptr, 4}; },
         "ERROR-> NULL"},
        {"enum error", [](KLN3_journalling& r) { enum_error(r, 99); }, "ERROR-> 99"},
        {"pointer error", [](KLN3_journalling& r) { pointer_error(r, reinterpret_cast<const void*>(0x1)); },
         "ERROR-> %0000000000000001"},
        {"int array", [](KLN3_journalling& r) { r << jarray_int{three, 3}; }, "[ 1 -2 3 ]"},
        {"null int array", [](KLN3_journalling& r) { r << jarray_int{nullptr, 3}; }, "NULL"},
        {"double array", [](KLN3_journalling& r) { r << jarray_double{two, 2}; }, "[ 0.25 1.0000000000000001e+300 ]"},
        {"pointer array", [](KLN3_journalling& r) { r << jarray_void_cptr{ptrs, 2}; },
         "[ NULL %000000001234ABCD ]"},
        {"vector2", [](KLN3_journalling& r) { vector2(r, vec); }, "&( 1 2 )"},
        {"vector3", [](KLN3_journalling& r) { vector3(r, vec); }, "&( 1 2 3 )"},
        {"vector6", [](KLN3_journalling& r) { vector6(r, vec); }, "&( 1 2 3 4 5 6 )"},
        {"null vector3", [](KLN3_journalling& r) { vector3(r, nullptr); }, "NULL"},
        {"transform2", [](KLN3_journalling& r) { transform2(r, m3); }, "[ [ 1 2 3 ] [ 4 5 6 ] [ 7 8 9 ] ]"},
        {"transform3", [](KLN3_journalling& r) { transform3(r, m4); },
         "[ [ 1 0 0 4 ] [ 0 1 0 5 ] [ 0 0 1 6 ] [ 0 0 0 1 ] ]"},
        {"null transform3", [](KLN3_journalling& r) { transform3(r, nullptr); }, "NULL"},
        {"glued file name",
         [](KLN3_journalling& r) { r << "\"" << no_space << "a b.jou" << no_space << "\""; }, "\"a b.jou\""},
    };
    for (const Case& c : cases) {
        host_stream s;
        KLN3_journal_file f(s.safe_file(), nullptr, nullptr);
        KLN3_journalling r("f", nullptr, 3, &f);
        c.write(r);
        r << jendl;
        EXPECT_EQ(s.text(), std::string("3 f ( ") + c.expected + " )\n") << c.name;
    }
}

TEST_F(JournallingTest, NestedCallsAreIndentedUpToSixteenBlanks)
{
    const int expected_blanks[] = {0, 0, 4, 8, 12, 16, 16};
    for (int depth = 0; depth <= 6; ++depth) {
        host_stream s;
        KLN3_journal_file f(s.safe_file(), nullptr, nullptr);
        for (int i = 0; i < depth; ++i)
            f.increment_nesting();
        KLN3_journalling r("g", nullptr, 7, &f);
        r << jendl;
        EXPECT_EQ(s.text(), std::string(static_cast<std::size_t>(expected_blanks[depth]), ' ') + "7 g ( )\n")
            << "depth " << depth;
    }
}

TEST_F(JournallingTest, CallbackJournalledInsideACallIsIndented)
{
    KLN3_journalling outer("KLN3_evaluate", nullptr, 0, &file);
    KLN3_journal_nesting outer_nesting(&file);
    outer << jendl;
    {
        KLN3_journalling inner("KLN3_point_data", nullptr, 1, &file);
        KLN3_journal_nesting inner_nesting(&file);
        inner << 5 << jendl;
        inner << 5 << returning << 1 << jendl;
    }
    outer << jendl;
    EXPECT_EQ(text(), "0 KLN3_evaluate ( )\n"
                      "    1 KLN3_point_data ( 5 )\n"
                      "    1 KLN3_point_data ( 5 ) : 1 ( T )\n"
                      "0 KLN3_evaluate ( ) ( T )\n");
}

TEST_F(JournallingTest, CommentedLineStartsWithHash)
{
    file.increment_nesting();
    file.increment_nesting();
    KLN3_journalling r("h", nullptr, 2, &file, true);
    r << jendl;
    EXPECT_EQ(text(), " #    2 h ( )\n");
}

TEST_F(JournallingTest, RecordWithoutFunctionNameWritesBareTokens)
{
    KLN3_journalling r(nullptr, nullptr, 2, &file);
    r << "a" << 1 << jendl;
    EXPECT_EQ(text(), " a 1\n");
}

TEST(JournallingWithoutFile, WritesNothingAndKeepsItsState)
{
    KLN3_journalling r("f", nullptr, 1, nullptr);
    r << 1 << 2.0 << "x" << returning;
    boolean(r, 1);
    quote(r, "text");
    r << jendl << no_space;
    EXPECT_EQ(r.state(), KLN3_journalling::STATE_FRESH);
}

TEST_F(JournallingTest, HelpPointWritesItsFlagsAndTheValuesThatAreSet)
{
    geometry_system sys;
    auto hp = make_help_point<fake_help_point>(sys.globals);
    hp.position = KLN3_vec_3d(1, 2, 0.5);
    hp.u = 0.25;
    hp.v = 3;
    KLN3_journalling r("KLN3_set_help_point", nullptr, 9, &file);
    r << hp << jendl;
    EXPECT_EQ(text(), "9 KLN3_set_help_point ( { 1 &( 1 2 0.5 ) 0 1 0.25 3 } )\n");
}

TEST(JournalPointerForm, SixteenUpperCaseDigits)
{
    char text[18];
    KLN3_format_pointer(reinterpret_cast<const void*>(0xfedcba9876543210ull), text);
    EXPECT_STREQ(text, "%FEDCBA9876543210");
    KLN3_format_pointer(nullptr, text);
    EXPECT_STREQ(text, "%0000000000000000");
}

TEST_F(JournallingTest, LineLeftOpenByAnExceptionIsEndedAndItsLockReleased)
{
    try {
        KLN3_journalling r("KLN3_add_g", nullptr, 4, &file);
        r << 1;
        throw std::runtime_error("host failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(file.current_record(), nullptr);

    // Another thread must be able to write a line now.
    auto other = std::async(std::launch::async, [this] {
        KLN3_journalling r("KLN3_erase", nullptr, 5, &file);
        r << jendl;
    });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(text(), "4 KLN3_add_g ( 1\n5 KLN3_erase ( )\n");
}

} // namespace
