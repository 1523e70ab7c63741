#include "kln3/api/platform_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(PlatformInfo, ReportIsFramedByHashLinesAndAlwaysNamesThePlatform)
{
    KLN3_platform_info info;
    const std::string text = info.journal_text();
    ASSERT_GE(text.size(), 4u);
    EXPECT_EQ(text.substr(0, 2), "#\n");
    EXPECT_EQ(text.substr(text.size() - 3), "\n#\n");
    EXPECT_NE(text.find("\n# Platform: " + std::string(info.platform_text()) + "\n"), std::string::npos);
    EXPECT_NE(std::string(info.platform_text()), "");
    EXPECT_NE(text.find("\n# FMA3: "), std::string::npos);
    // Each known probe gives its line, each unknown one none.
    EXPECT_EQ(text.find("\n# OS: ") != std::string::npos, info.os_known());
    EXPECT_EQ(text.find("\n# Memory: ") != std::string::npos, info.memory_known());
    if (info.memory_known())
        EXPECT_EQ(std::string(info.memory_text()).rfind("Physical Total ", 0), 0u);
    else
        EXPECT_STREQ(info.memory_text(), "Failed to retrieve information");
    // Every line ends in a line feed and the text is written again the same.
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(std::string(info.journal_text()), text);
}

} // namespace
