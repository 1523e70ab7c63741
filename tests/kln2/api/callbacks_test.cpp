#include "api_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using kln2_test::api_system;

namespace {

TEST(Callbacks, EnquiryReturnsTheHostsFunctionsAndNullForDefaults) {
    api_system s;
    KLN_frustum_functions registered = s.host.table();
    KLN_frustum_functions out{};
    KLN_enquire_frustum_functions(s.system, &out);
    EXPECT_EQ(out.g_identify, registered.g_identify);
    EXPECT_EQ(out.abort_kln, registered.abort_kln);
    // Slots the host left empty come back empty, defaults or not.
    EXPECT_EQ(out.circle_allow_zero_radius, nullptr);
    EXPECT_EQ(out.equation_type, nullptr);
    // Registering what the enquiry gave leaves the table as it was.
    ASSERT_EQ(KLN_register_frustum_functions(s.system, &out), 1);
    KLN_frustum_functions again{};
    KLN_enquire_frustum_functions(s.system, &again);
    EXPECT_EQ(0, std::memcmp(&again, &out, sizeof out));
}

TEST(Callbacks, AnEmptyRecordRegistersAndEverySlotFallsBackToItsDefault) {
    api_system s(false);
    KLN_frustum_functions empty{};
    EXPECT_EQ(KLN_register_frustum_functions(s.system, &empty), 1);
    const KLN_frustum_functions& table = s.context()->frustum();
    EXPECT_NE(table.circle_allow_zero_radius, nullptr);  // a default
    EXPECT_EQ(table.point_point, nullptr);               // none
    KLN_frustum_functions out = s.host.table();
    KLN_enquire_frustum_functions(s.system, &out);
    const KLN_frustum_functions zero{};
    EXPECT_EQ(0, std::memcmp(&out, &zero, sizeof out));
}

TEST(Callbacks, NullRecordsAreRefusedWithAMessage) {
    api_system s;
    EXPECT_EQ(KLN_register_frustum_functions(s.system, nullptr), 0);
    KLN_enquire_frustum_functions(s.system, nullptr);
    EXPECT_EQ(KLN_register_maths_frustum_functions(s.system, nullptr), 0);
    KLN_enquire_maths_frustum_functions(s.system, nullptr);
    ASSERT_EQ(s.host.messages.size(), 4u);
    for (const auto& m : s.host.messages)
        EXPECT_EQ(m.kind, KLN_DEBUG_MESSAGE_INVALID_ARGUMENT);
    // The registered table is still in force.
    KLN_frustum_functions out{};
    KLN_enquire_frustum_functions(s.system, &out);
    EXPECT_NE(out.g_identify, nullptr);
}

TEST(Callbacks, MathsTablesAreAcceptedWholeOrNotAtAll) {
    api_system s;
    KLN_maths_frustum_functions out{};
    KLN_enquire_maths_frustum_functions(s.system, &out);
    EXPECT_EQ(out.dgesv, nullptr);
    EXPECT_EQ(out.maths_get_version, nullptr);
    KLN_maths_frustum_functions partial{};
    partial.dgesv = [](int*, int*, double*, int*, int*, double*, int*, int* info) { *info = 0; };
    EXPECT_EQ(KLN_register_maths_frustum_functions(s.system, &partial), 0);
    KLN_enquire_maths_frustum_functions(s.system, &out);
    EXPECT_EQ(out.dgesv, nullptr);
    static int version_calls = 0;
    KLN_maths_frustum_functions version_only{};
    version_only.maths_get_version = [](KLN_maths_version_info* v) {
        ++version_calls;
        v->major = 3;
    };
    EXPECT_EQ(KLN_register_maths_frustum_functions(s.system, &version_only), 1);
    EXPECT_EQ(version_calls, 1);
    EXPECT_EQ(s.context()->maths_version().major, 3);
}

} // namespace
