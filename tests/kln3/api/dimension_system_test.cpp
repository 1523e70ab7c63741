#include "api_fixture.h"

#include "kln3/base/idimension_system.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool starts_with(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// A system without a test host: its callbacks see what they are given.
struct bare_system {
    explicit bare_system(void* application) : system(KLN3_new_dimension_system(application)) {}
    ~bare_system() { KLN3_delete_dimension_system(system); }
    KLN3_application_frustum& frustum()
    {
        return *static_cast<KLN3_application_frustum*>(system->implementation()->geometry_data.frustum);
    }
    KLN3_dimension_system* system;
};

struct seen_application {
    void* argument = nullptr;
    void* published = nullptr;
    int calls = 0;
};
seen_application seen;

void record_application(KLN3_application* a, KLN3_debug_message_type, const char*, const char*)
{
    seen.argument = a;
    seen.published = KLN3_application_pointer;
    ++seen.calls;
}

} // namespace

TEST(DimensionSystem, NullApplicationStandsForTheSystem)
{
    bare_system s(nullptr);
    KLN3_frustum_functions table{};
    table.integration_debug_message = record_application;
    KLN3_register_frustum_functions(s.system, &table);
    seen = {};
    // dimension_value is missing: the report reaches the host's debug
    // callback with the system's application pointer.
    EXPECT_EQ(s.frustum().dimension_value(nullptr), 0.0);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.argument, static_cast<void*>(s.system));
    EXPECT_EQ(seen.published, static_cast<void*>(s.system));
    EXPECT_EQ(KLN3_application_pointer, nullptr);
}

TEST(DimensionSystem, DeleteOfNullIsHarmless)
{
    KLN3_delete_dimension_system(nullptr);
    SUCCEED();
}

TEST(DimensionSystem, ResolutionsFromCreation)
{
    struct row {
        double linear, size, want_linear, want_size;
    };
    const row rows[] = {
        {1e-8, 1000.0, 1e-8, 1000.0},
        {1e-6, 10.0, 1e-6, 10.0},
        {1e-8, 1e11, 1e-8, 1000.0},  // size out of range: the defaults
        {0.0, 1000.0, 1e-8, 1000.0},
    };
    for (const row& r : rows) {
        KLN3_dimension_system* s = KLN3_new_dimension_system2(nullptr, r.linear, r.size);
        double linear = 0.0, size = 0.0;
        KLN3_get_resolution(s, &linear, &size);
        EXPECT_DOUBLE_EQ(linear, r.want_linear);
        EXPECT_DOUBLE_EQ(size, r.want_size);
        KLN3_get_resolution(s, nullptr, nullptr);  // null outputs are skipped
        KLN3_delete_dimension_system(s);
    }
    KLN3_dimension_system* s = KLN3_new_dimension_system(nullptr);
    double linear = 0.0, size = 0.0;
    KLN3_get_resolution(s, &linear, &size);
    EXPECT_DOUBLE_EQ(linear, 1e-8);
    EXPECT_DOUBLE_EQ(size, 1000.0);
    KLN3_delete_dimension_system(s);
}

TEST(DimensionSystem, CallsAreNumberedBeforeAJournalIsAttached)
{
    host_stream stream;  // outlives the system, which journals into it
    bare_system s(nullptr);
    int v = 0;
    KLN3_option_state(s.system, 30000, &v);  // call 0
    KLN3_option_state(s.system, 30000, &v);  // call 1
    KLN3_file file{stream.file(), std::fwrite, std::fflush};
    // The header's records take 2 and 3, the journal call itself 4.
    ASSERT_EQ(KLN3_journal_by_ptr(s.system, &file, KLN3_JOU_OPT_ON, 0), 1);
    KLN3_option_state(s.system, 30000, &v);
    const std::string text = journal_text(stream.text());
    EXPECT_NE(text.find("\n4 %PTR -> KLN3_journal_by_ptr ( &{ %PTR %PTR %PTR } [ KLN3_JOU_OPT_ON ] 0 )\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n5 %PTR -> KLN3_option_state ( 30000 %PTR )\n"), std::string::npos) << text;
}

// Every key of the option store through the flat functions: defaults,
// states and each return code.
TEST(DimensionSystem, OptionsByKey)
{
    bare_system s(nullptr);
    struct row {
        int key, deflt, other, bad;
    };
    const row rows[] = {
        {30000, 260, 240, 100}, {30010, 0, 1, 2}, {30020, 0, 1, 2}, {30030, 0, 1, 2}, {30040, 1, 0, 2},
        {30050, 1, 0, 2},       {30060, 2, 1, 3}, {30070, 0, 1, 2}, {30080, 1, 0, 2}, {30090, 0, 1, 2},
        {30100, 1, 0, 2},       {30110, 1, 0, 2}, {30120, 3, 1, 4}, {30130, 0, 1, 2}, {30140, 0, 1, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.key);
        int v = -7;
        EXPECT_EQ(KLN3_option_default(s.system, r.key, &v), KLN3_SET_OPT_OK_NO_CHANGE);
        EXPECT_EQ(v, r.deflt);
        EXPECT_EQ(KLN3_option_state(s.system, r.key, &v), KLN3_SET_OPT_OK_NO_CHANGE);
        EXPECT_EQ(v, r.deflt);
        EXPECT_EQ(KLN3_set_option2(s.system, r.key, r.deflt), KLN3_SET_OPT_OK_NO_CHANGE);
        EXPECT_EQ(KLN3_set_option2(s.system, r.key, r.bad), KLN3_SET_OPT_INVALID_VALUE);
        EXPECT_EQ(KLN3_option_state(s.system, r.key, &v), KLN3_SET_OPT_OK_NO_CHANGE);
        EXPECT_EQ(v, r.deflt);
        EXPECT_EQ(KLN3_set_option2(s.system, r.key, r.other), KLN3_SET_OPT_OK_CHANGE);
        EXPECT_EQ(KLN3_option_state(s.system, r.key, &v), KLN3_SET_OPT_OK_NO_CHANGE);
        EXPECT_EQ(v, r.other);
        EXPECT_EQ(KLN3_set_option2(s.system, r.key, r.other), KLN3_SET_OPT_OK_NO_CHANGE);
        EXPECT_EQ(KLN3_option_default(s.system, r.key, &v), KLN3_SET_OPT_OK_NO_CHANGE);
        EXPECT_EQ(v, r.deflt);
    }
    for (int key : {29990, 30005, 30150, -1}) {
        int v = 0;
        EXPECT_EQ(KLN3_set_option2(s.system, key, 1), KLN3_SET_OPT_INVALID_KEY);
        EXPECT_EQ(KLN3_option_state(s.system, key, &v), KLN3_SET_OPT_INVALID_KEY);
        EXPECT_EQ(v, -1);
        v = 0;
        EXPECT_EQ(KLN3_option_default(s.system, key, &v), KLN3_SET_OPT_INVALID_KEY);
        EXPECT_EQ(v, -1);
    }
    // 1000 means the current version.
    EXPECT_EQ(KLN3_set_option2(s.system, 30000, 260), KLN3_SET_OPT_OK_CHANGE);
    EXPECT_EQ(KLN3_set_option2(s.system, 30000, 1000), KLN3_SET_OPT_OK_NO_CHANGE);
    // Option values set the same store.
    KLN3_set_option(s.system, KLN3_OP_STATUS_250);
    int v = 0;
    KLN3_option_state(s.system, 30000, &v);
    EXPECT_EQ(v, 250);
}

TEST_F(api_fixture, SettingsCallsAreJournalled)
{
    start_journal();
    int v = 0;
    KLN3_set_option2(system, 30010, 1);
    KLN3_option_default(system, 30110, &v);
    KLN3_set_option(system, KLN3_OP_HELP_POINTS_V46_ON);
    KLN3_set_option(system, static_cast<KLN3_option>(99));
    EXPECT_EQ(KLN3_set_application_data_checking(system, 3), KLN3_OUTCOME_SUCCEEDED);
    EXPECT_EQ(KLN3_set_application_data_checking(system, 4), KLN3_OUTCOME_INVALID_PARAMETERS);
    KLN3_version_info info{};
    EXPECT_EQ(KLN3_get_version(system, &info), 1);
    EXPECT_EQ(info.major_version, 55);
    EXPECT_EQ(info.minor_version, 2);
    EXPECT_EQ(info.patch_version, 0);
    double linear = 0.0;
    KLN3_get_resolution(system, &linear, nullptr);
    const std::vector<std::string> expected = {
        "4 %PTR -> KLN3_set_option2 ( 30010 1 )",
        "4 %PTR -> KLN3_set_option2 ( 30010 1 ) : KLN3_SET_OPT_OK_CHANGE ( T )",
        "5 %PTR -> KLN3_option_default ( 30110 %PTR )",
        "5 %PTR -> KLN3_option_default ( 30110 &1 ) : KLN3_SET_OPT_OK_NO_CHANGE ( T )",
        "6 %PTR -> KLN3_set_option ( KLN3_OP_HELP_POINTS_V46_ON )",
        "6 %PTR -> KLN3_set_option ( KLN3_OP_HELP_POINTS_V46_ON ) ( T )",
        "7 %PTR -> KLN3_set_option ( ERROR-> 99 )",
        "7 %PTR -> KLN3_set_option ( ERROR-> 99 ) ( T )",
        "8 %PTR -> KLN3_set_application_data_checking ( [ KLN3_DATA_CHECKING_DEFAULT | KLN3_DATA_CHECKING_EXTRA ] )",
        "8 %PTR -> KLN3_set_application_data_checking ( [ KLN3_DATA_CHECKING_DEFAULT | KLN3_DATA_CHECKING_EXTRA ] ) "
        ": KLN3_OUTCOME_SUCCEEDED ( T )",
        "9 %PTR -> KLN3_set_application_data_checking ( [ ERROR-> 4 ] )",
        "9 %PTR -> KLN3_set_application_data_checking ( [ ERROR-> 4 ] ) : KLN3_OUTCOME_INVALID_PARAMETERS ( T )",
        "10 %PTR -> KLN3_get_version ( %PTR )",
        "10 %PTR -> KLN3_get_version ( &{ 55 2 0 } ) : TRUE ( T )",
        "11 %PTR -> KLN3_get_resolution ( %PTR NULL )",
        "11 %PTR -> KLN3_get_resolution ( &1e-08 NULL ) ( T )",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(api_fixture, CallbackTableRegistrationIsJournalledByName)
{
    start_journal();
    KLN3_frustum_functions table{};
    table.g_identify = host.functions.g_identify;
    EXPECT_EQ(KLN3_register_frustum_functions(system, &table), 1);
    const std::vector<std::string> l = lines();
    ASSERT_EQ(l.size(), 2u);
    // "&{", then 92 entries "{ "name" pointer }", then "}": only g_identify is set.
    const std::string& entry = l[0];
    EXPECT_TRUE(starts_with(entry, "4 %PTR -> KLN3_register_frustum_functions ( &{ { \"g_identify\" %PTR } "
                                   "{ \"point_point\" NULL } "))
        << entry;
    std::size_t entries = 0, nulls = 0;
    for (std::size_t at = entry.find("{ \""); at != std::string::npos; at = entry.find("{ \"", at + 1))
        ++entries;
    for (std::size_t at = entry.find(" NULL }"); at != std::string::npos; at = entry.find(" NULL }", at + 1))
        ++nulls;
    EXPECT_EQ(entries, 92u);
    EXPECT_EQ(nulls, 91u);
    EXPECT_NE(entry.find("{ \"pattern_multipliers\" NULL } { \"pattern_new_value\" NULL } } )"), std::string::npos);
    EXPECT_NE(l[1].find(" } } ) : TRUE ( T )"), std::string::npos) << l[1];
}

TEST_F(api_fixture, JournalByNameAndPointerRules)
{
    KLN3_jou_interface& jou = system->implementation()->idimension_system()->jou_interface();
    // A null name changes nothing.
    EXPECT_EQ(KLN3_journal_by_name(system, nullptr, KLN3_JOU_OPT_ON, 0), 0);
    // Without the "on" bit nothing opens, and an incremental transmit
    // option brings the full one with it.
    EXPECT_EQ(KLN3_journal_by_name(system, "never_opened.jou", KLN3_JOU_OPT_XMIT_INC, 0), 0);
    EXPECT_EQ(jou.jou_opts(), 12u);
    EXPECT_FALSE(std::filesystem::exists("never_opened.jou"));
    // A stream record without a stream stores no options and opens nothing.
    KLN3_file empty{nullptr, std::fwrite, std::fflush};
    EXPECT_EQ(KLN3_journal_by_ptr(system, &empty, KLN3_JOU_OPT_ON, 3), 0);
    EXPECT_EQ(jou.jou_opts(), 0u);
    // A journal by pointer, then options "off" record themselves and stop it.
    start_journal();
    EXPECT_EQ(KLN3_journal_by_ptr(system, &file, KLN3_JOU_OPT_OFF, 0), 0);
    int v = 0;
    KLN3_option_state(system, 30000, &v);
    const std::vector<std::string> expected = {
        "6 %PTR -> KLN3_journal_by_ptr ( &{ %PTR %PTR %PTR } [ KLN3_JOU_OPT_OFF ] 0 )",
        "6 %PTR -> KLN3_journal_by_ptr ( &{ %PTR %PTR %PTR } [ KLN3_JOU_OPT_OFF ] 0 ) : FALSE ( T )",
    };
    EXPECT_EQ(lines(), expected);
}

TEST(DimensionSystem, JournalOpensOnceAndClosesOnASecondCall)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kln3_journal_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "named.jou").string();
    std::filesystem::remove(path);
    {
        bare_system s(nullptr);
        EXPECT_EQ(KLN3_journal2(s.system, path.c_str()), 1);
        EXPECT_EQ(KLN3_journal2(s.system, path.c_str()), 0);  // records itself, then closes
        int v = 0;
        KLN3_option_state(s.system, 30000, &v);  // not journalled any more
    }
    const std::string text = journal_text(read_file(path));
    const std::string quoted = "\"" + path + "\"";
    EXPECT_NE(text.find("2 %PTR -> KLN3_journal2 ( " + quoted + " )\n2 %PTR -> KLN3_journal2 ( " + quoted +
                        " ) : TRUE ( T )\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("3 %PTR -> KLN3_journal2 ( " + quoted + " ) : FALSE ( T )\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("KLN3_option_state"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(DimensionSystem, JournalOfTheDefaultNameHasNoArgument)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kln3_default_journal_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    {
        bare_system s(nullptr);
        EXPECT_EQ(KLN3_journal(s.system), 1);
    }
    const std::string text = journal_text(read_file((dir / "kln3.jou").string()));
    std::filesystem::current_path(before);
    EXPECT_NE(text.find("\n2 %PTR -> KLN3_journal ( )\n2 %PTR -> KLN3_journal ( ) : TRUE ( T )\n"), std::string::npos)
        << text;
    // The deletion is the last record of the journal.
    EXPECT_NE(text.find("3 %PTR -> KLN3_delete_dimension_system ( )\n3 %PTR -> KLN3_delete_dimension_system ( ) "
                        "( T )\n"),
              std::string::npos)
        << text;
    std::filesystem::remove_all(dir);
}
