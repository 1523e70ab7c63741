#include "kln2/api/frustum_defaults.h"
#include "kln2/api/manager_globals.h"

#include "kln2/host/journal_capture.h"
#include "kln2/host/test_host.h"
#include "kln2/util/journal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using lines_t = std::vector<std::string>;

// Every member of a record, in slot order, as untyped addresses.
std::vector<const void*> members(const KLN_frustum_functions& t) {
    std::vector<const void*> out;
#define KLN2_TEST_MEMBER(name) out.push_back(reinterpret_cast<const void*>(t.name));
    KLN2_FRUSTUM_SLOTS(KLN2_TEST_MEMBER)
#undef KLN2_TEST_MEMBER
    return out;
}

class Registration : public ::testing::Test {
protected:
    Registration() : mg(nullptr, host.application(), 1e-8, 1e-11) {}

    // Runs one registration or enquiry inside an entry of its own, as the
    // public handle's call frame does.
    template <class Op>
    auto framed(const char* name, Op op) {
        QTW_journal entry(mg.journaller(), &mg, name, &mg);
        return op(entry);
    }
    int register_table(const KLN_frustum_functions* t) {
        return framed("KLN_register_frustum_functions",
                      [&](QTW_journal& e) { return mg.register_frustum_functions(e, t); });
    }
    void enquire_table(KLN_frustum_functions* t) {
        framed("KLN_enquire_frustum_functions", [&](QTW_journal& e) {
            mg.enquire_frustum_functions(e, t);
            return 0;
        });
    }

    kln2_test::test_host host;
    KLN2_manager_globals mg;
};

TEST(FrustumDefaults, SixtyFourSlotsHaveADefaultAndTheTableHasItsSize) {
    static_assert(sizeof(KLN_frustum_functions) == KLN_FRUSTUM_FUNCTION_COUNT * sizeof(void (*)()));
    const std::vector<const void*> d = members(KLN2_frustum_defaults());
    ASSERT_EQ(d.size(), 113u);
    int with_default = 0;
    for (const void* p : d)
        with_default += p != nullptr;
    EXPECT_EQ(with_default, 113 - 49);
}

TEST_F(Registration, ANewContextHoldsEveryDefault) {
    EXPECT_EQ(members(mg.frustum()), members(KLN2_frustum_defaults()));
    EXPECT_TRUE(mg.scale_direction_is_default());
    KLN_maths_frustum_functions maths{};
    framed("KLN_enquire_maths_frustum_functions", [&](QTW_journal& e) {
        mg.enquire_maths_frustum_functions(e, &maths);
        return 0;
    });
    EXPECT_EQ(maths.dgels, nullptr);
    EXPECT_EQ(maths.dgesdd, nullptr);
    EXPECT_EQ(maths.dgesv, nullptr);
    EXPECT_EQ(maths.maths_get_version, nullptr);
    EXPECT_EQ(mg.maths_version().major, -1);
    EXPECT_EQ(mg.maths_version().text[0], nullptr);
}

TEST_F(Registration, AnEmptyRecordRegistersAndEnquiresEmpty) {
    const KLN_frustum_functions empty{};
    EXPECT_EQ(register_table(&empty), 1);
    EXPECT_EQ(members(mg.frustum()), members(KLN2_frustum_defaults()));
    KLN_frustum_functions out = host.table();
    enquire_table(&out);
    for (const void* p : members(out))
        EXPECT_EQ(p, nullptr);
}

TEST_F(Registration, EnquiryThenRegistrationLeavesTheTableUnchanged) {
    const KLN_frustum_functions t = host.table();
    ASSERT_EQ(register_table(&t), 1);
    const std::vector<const void*> before = members(mg.frustum());
    KLN_frustum_functions out{};
    enquire_table(&out);
    // The enquiry hands out the host's functions and nulls for defaults.
    EXPECT_EQ(out.dimension_value, t.dimension_value);
    EXPECT_EQ(out.dimension_alignment, nullptr);
    ASSERT_EQ(register_table(&out), 1);
    EXPECT_EQ(members(mg.frustum()), before);
}

TEST_F(Registration, BothFunctionsOfADeprecatedPairAreWarnedAboutAtRegistrationAndEnquiry) {
    KLN_frustum_functions t = host.table();
    t.abort = kln2_test::test_host::deprecated_abort;
    ASSERT_EQ(register_table(&t), 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, KLN_DEBUG_MESSAGE_HIDDEN_FUNCTION);
    EXPECT_EQ(host.messages[0].message, "equivalent functions registered");
    EXPECT_EQ(host.messages[0].detail, "abort_kln hides deprecated function abort");
    KLN_frustum_functions out{};
    enquire_table(&out);
    EXPECT_EQ(host.messages.size(), 2u);

    // The message pair, after the abort pair.
    t.debug_message = kln2_test::test_host::deprecated_debug_message;
    host.messages.clear();
    ASSERT_EQ(register_table(&t), 1);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].detail, "integration_debug_message hides deprecated function debug_message");

    // Only the older function: no warning.
    t = host.table();
    t.abort_kln = nullptr;
    t.abort = kln2_test::test_host::deprecated_abort;
    host.messages.clear();
    ASSERT_EQ(register_table(&t), 1);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Registration, RefusedResolutionsAreReportedAtEveryRegistration) {
    mg.set_requested_resolutions(1e-30, 5.0);
    const KLN_frustum_functions t = host.table();
    ASSERT_EQ(register_table(&t), 1);
    ASSERT_EQ(register_table(&t), 1);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].kind, KLN_DEBUG_MESSAGE_INVALID_ARGUMENT);
    EXPECT_EQ(host.messages[0].message, "invalid resolutions");
    EXPECT_EQ(host.messages[0].detail, "Using default resolutions res_linear = 1e-08, size = 1000");
    double linear = 0, size = 0;
    char small[16];
    EXPECT_TRUE(mg.default_resolutions(&linear, &size, small, sizeof small));
    EXPECT_EQ(linear, 1e-30);
    EXPECT_EQ(size, 5.0);
    EXPECT_EQ(std::strlen(small), sizeof small - 1);  // cut, not overrun
}

TEST_F(Registration, AcceptedResolutionsReportNothing) {
    double linear = 3, size = 4;
    char text[80] = "untouched";
    EXPECT_FALSE(mg.default_resolutions(&linear, &size, text, sizeof text));
    EXPECT_EQ(linear, 3.0);
    EXPECT_STREQ(text, "untouched");
}

TEST_F(Registration, NullRecordsAreRefusedWithAMessage) {
    const KLN_frustum_functions t = host.table();
    ASSERT_EQ(register_table(&t), 1);
    const std::vector<const void*> before = members(mg.frustum());
    EXPECT_EQ(register_table(nullptr), 0);
    enquire_table(nullptr);
    EXPECT_EQ(framed("KLN_register_maths_frustum_functions",
                     [&](QTW_journal& e) { return mg.register_maths_frustum_functions(e, nullptr); }),
              0);
    EXPECT_EQ(members(mg.frustum()), before);
    ASSERT_EQ(host.messages.size(), 3u);
    for (const auto& m : host.messages) {
        EXPECT_EQ(m.kind, KLN_DEBUG_MESSAGE_INVALID_ARGUMENT);
        EXPECT_EQ(m.message, "invalid argument");
    }
}

void dgels(char*, int*, int*, int*, double*, int*, double*, int*, double*, int*, int* info) { *info = 0; }
void dgesdd(char*, int*, int*, double*, int*, double*, double*, int*, double*, int*, double*, int*, int*, int* info) {
    *info = 0;
}
void dgesv(int*, int*, double*, int*, int*, double*, int*, int* info) { *info = 0; }
int version_calls = 0;
void get_version(KLN_maths_version_info* v) {
    ++version_calls;
    v->major = 3;
    v->minor = 12;
    v->patch = 0;
    v->text[0] = "ref";
}

TEST_F(Registration, MathsRecordsNeedAllThreeRoutinesOrNone) {
    const auto reg = [&](const KLN_maths_frustum_functions& m) {
        return framed("KLN_register_maths_frustum_functions",
                      [&](QTW_journal& e) { return mg.register_maths_frustum_functions(e, &m); });
    };
    KLN_maths_frustum_functions all{dgels, dgesdd, dgesv, nullptr};
    ASSERT_EQ(reg(all), 1);
    EXPECT_EQ(mg.maths_version().major, -1);  // no version routine: no version
    EXPECT_EQ(reg(KLN_maths_frustum_functions{nullptr, nullptr, dgesv, nullptr}), 0);
    EXPECT_EQ(mg.maths_frustum().dgels, dgels);  // the earlier table stays

    version_calls = 0;
    EXPECT_EQ(reg(KLN_maths_frustum_functions{nullptr, nullptr, nullptr, get_version}), 1);
    EXPECT_EQ(version_calls, 1);
    EXPECT_EQ(mg.maths_version().major, 3);
    EXPECT_STREQ(mg.maths_version().text[0], "ref");
    EXPECT_EQ(mg.maths_frustum().dgels, nullptr);
}

TEST_F(Registration, RegistrationIsJournalledWithTheRecordOnBothLines) {
    kln2_test::journal_capture jc(&mg);
    jc.label(&mg, "SYS");
    KLN_frustum_functions t{};
    t.g_identify = host.table().g_identify;
    jc.label(reinterpret_cast<const void*>(t.g_identify), "FN");
    ASSERT_EQ(register_table(&t), 1);
    const lines_t lines = jc.lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string head = "0 SYS -> KLN_register_frustum_functions ( &{ { \"g_identify\" FN } "
                             "{ \"point_point\" NULL } { \"line_point\" NULL } ";
    EXPECT_EQ(lines[0].substr(0, head.size()), head);
    const std::string tail = "{ \"run_multiple_tasks\" NULL } } )";
    EXPECT_EQ(lines[0].substr(lines[0].size() - tail.size()), tail);
    const std::string exit_tail = tail + " : TRUE";
    EXPECT_EQ(lines[1].substr(lines[1].size() - exit_tail.size()), exit_tail);
    // 113 groups in the journal order, the line number of the entry first.
    std::size_t groups = 0;
    for (std::size_t at = lines[0].find("{ \""); at != std::string::npos; at = lines[0].find("{ \"", at + 1))
        ++groups;
    EXPECT_EQ(groups, 113u);
    EXPECT_LT(lines[0].find("\"set_radius\""), lines[0].find("\"ellipse_center\""));
}

} // namespace
