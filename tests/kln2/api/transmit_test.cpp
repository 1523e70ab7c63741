#include "api_fixture.h"

#include "kln2/evaluate/idimension_system.h"

#include <gtest/gtest.h>

#include <sstream>

using kln2_test::api_system;

namespace {

TEST(DebugTransmit, AFileOfTheModelIsWritten) {
    api_system s;
    KLN_set_option2(s.system, 10090, 0);
    kln2_test::temp_file file;
    EXPECT_EQ(KLN_debug_xmit_opts2(s.system, file.path(), 10, 1), 1);
    const std::string text = file.text();
    EXPECT_EQ(text.rfind("# KLN debug transmit file.", 0), 0u);
    EXPECT_NE(text.find("# Number of partitions 1 \n"), std::string::npos);
    EXPECT_NE(text.find("CLASS DISPLAY_LIST 0 \n"), std::string::npos);
    EXPECT_NE(text.find("FAUTOCON_HELP_POINTS 0 \n"), std::string::npos);
    // The model holds no node: no record follows the options.
    EXPECT_EQ(text.find("CLASS ", text.find("CLASS DISPLAY_LIST") + 1), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 15), "# end of data \n");
    // No writer outlives the dump.
    EXPECT_EQ(s.core()->current_transmit_writer(), nullptr);
}

TEST(DebugTransmit, TheCallIsJournalledAndAMissingFileIsReported) {
    api_system s;
    ASSERT_TRUE(s.start_journal());
    kln2_test::temp_file file;
    EXPECT_EQ(KLN_debug_xmit_opts(s.system, file.path(), 3), 1);
    EXPECT_EQ(KLN_debug_xmit_opts(s.system, "/nonexistent-directory/x.xmt", 3), 0);
    EXPECT_EQ(KLN_debug_xmit_opts2(s.system, nullptr, 3, 0), 0);
    const std::string text = s.joined_text();
    EXPECT_NE(text.find(std::string("KLN_debug_xmit ( \"") + file.path() + "\" 3 ) : TRUE"), std::string::npos);
    EXPECT_NE(text.find("KLN_debug_xmit ( \"/nonexistent-directory/x.xmt\" 3 ) : FALSE"), std::string::npos);
    EXPECT_NE(text.find("KLN_debug_xmit ( NULL 3 ) : FALSE"), std::string::npos);
}

TEST(DebugTransmit, AStreamTransmitNumbersThePartitionsOnlyWhileItRuns) {
    api_system s;
    std::ostringstream out;
    EXPECT_TRUE(s.core()->write_debug_xmit(out, 10, true, false, false));
    EXPECT_NE(out.str().find("# end of data"), std::string::npos);
    EXPECT_EQ(s.core()->main_system()->partition_number, 0);
}

TEST(DebugTransmit, TagServicesNeedADumpInProgress) {
    api_system s;
    int key = 0;
    EXPECT_EQ(s.core()->xmit_tag_of(&key), 0);
    EXPECT_EQ(s.core()->xmit_tag_index_of(&key), -1);
    EXPECT_FALSE(s.core()->set_xmit_tag(&key, 3));
}

} // namespace
