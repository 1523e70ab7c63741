#include "common/common/env_variable.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Orvane::ORVANE_LIB::common::v1::env_variable;

constexpr const char* kName = "ORVANE_ENV_VARIABLE_TEST";

class EnvVariable : public ::testing::Test {
protected:
    void TearDown() override { unsetenv(kName); }
};

TEST_F(EnvVariable, IntegerFormTakesTheLeadingIntegerOrTheDefault)
{
    struct Case {
        const char* text;  // null: unset
        int expected;
    };
    const Case cases[] = {
        {nullptr, 7},   {"abc", 7},   {"12abc", 12},       {"-3", -3},
        {"+5", 5},      {"  42", 42}, {"", 7},             {"-", 7},
        {"0", 0},       {" x1", 7},   {"2147483647", 2147483647},
        {"99999999999", 7},  // does not fit an int
    };
    for (const Case& c : cases) {
        if (c.text)
            setenv(kName, c.text, 1);
        else
            unsetenv(kName);
        EXPECT_EQ(env_variable(kName, 7).value(), c.expected) << (c.text ? c.text : "(unset)");
    }
}

TEST_F(EnvVariable, TextFormGivesTheTextOrTheDefault)
{
    unsetenv(kName);
    EXPECT_STREQ(env_variable(kName, "fallback").text(), "fallback");
    EXPECT_EQ(env_variable(kName, static_cast<const char*>(nullptr)).text(), nullptr);
    setenv(kName, "journal.jou", 1);
    const env_variable v(kName, "fallback");
    setenv(kName, "changed", 1);
    EXPECT_STREQ(v.text(), "journal.jou") << "the value is read when the object is made";
    setenv(kName, "", 1);
    EXPECT_STREQ(env_variable(kName, "fallback").text(), "") << "set but empty is still set";
}

} // namespace
