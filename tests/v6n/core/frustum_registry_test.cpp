#include "v6n/core/frustum_registry.h"

#include <gtest/gtest.h>

#include <vector>
#include <string>

#include "v6n/core/frustum_fields.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_records.h"
#include "v6n/geometry/world.h"
#include "v6n/journal_capture.h"
#include "v6n/model/base.h"
#include "v6n/model/md.h"
#include "v6n/model/misc.h"

namespace {

template <class F>
struct answers_ok;
template <class... A>
struct answers_ok<V6N_F_OUTCOME (*)(A...)> {
    static V6N_F_OUTCOME call(A...) { return V6N_F_OUTCOME_OK; }
};

// A model-data record with every mandatory field set and no optional one.
V6N_MDF_register mandatory_only()
{
    V6N_MDF_register record;
    V6N_MDF_INITIALIZE_REGISTER(&record);
#define V6N_SET_MANDATORY(field, optional) \
    if (!(optional))                       \
        record.field = &answers_ok<decltype(record.field)>::call;
    V6N_MDF_FIELDS(V6N_SET_MANDATORY)
#undef V6N_SET_MANDATORY
    return record;
}

// The names of the inner groups of a register record's journal form.
std::vector<std::string> group_names(const std::string& text)
{
    std::vector<std::string> names;
    for (std::size_t at = text.find("{ \""); at != std::string::npos; at = text.find("{ \"", at + 1)) {
        const std::size_t name_start = at + 3;
        names.push_back(text.substr(name_start, text.find('"', name_start) - name_start));
    }
    return names;
}

int count_groups(const std::string& text)
{
    return static_cast<int>(group_names(text).size());
}

class Registries : public ::testing::Test {
protected:
    Registries() : base(nullptr), vz(base.world()->vzworld()) {}
    void journal(unsigned flags)
    {
        V6N_FILE file = capture.host_file();
        ASSERT_EQ(base.misc()->journal_by_ptr(&file, flags, 0), V6N_OUTCOME_OK);
        capture.text.clear();
    }
    journal_capture capture;
    V6N_BASE base;
    VZ_world* vz;
};

TEST_F(Registries, NewWorldAnswersOptionalByStubAndLacksMandatory)
{
    V6N_MDF_registry& md = *vz->md_registry();
    int optional = 0, mandatory = 0;
#define V6N_CHECK_DEFAULT(field, opt)                                          \
    EXPECT_EQ(md.registered_functions.field, nullptr) << #field;               \
    if (opt) {                                                                 \
        EXPECT_NE(md.default_functions.field, nullptr) << #field;              \
        ++optional;                                                            \
    } else {                                                                   \
        EXPECT_EQ(md.default_functions.field, nullptr) << #field;              \
        ++mandatory;                                                           \
    }
    V6N_MDF_FIELDS(V6N_CHECK_DEFAULT)
#undef V6N_CHECK_DEFAULT
    EXPECT_EQ(mandatory, 26);
    EXPECT_EQ(optional, 40);
    int answer = 5;
    EXPECT_EQ(md.default_functions.edge_is_smooth(nullptr, nullptr, &answer), V6N_F_OUTCOME_NOT_REGISTERED);
    EXPECT_EQ(answer, 5) << "the stub writes nothing";
    EXPECT_EQ(vz->misc_registry()->default_functions.free_array, nullptr);
    EXPECT_NE(vz->misc_registry()->default_functions.debug_message, nullptr);
    EXPECT_NE(vz->vz_registry()->default_functions.reserved, nullptr);
}

TEST_F(Registries, RegisterCountsMissingMandatoryFunctions)
{
    V6N_MDF_registry& md = *vz->md_registry();
    V6N_MDF_register none;
    V6N_MDF_INITIALIZE_REGISTER(&none);
    EXPECT_EQ(md.register_me(none, nullptr), 26);
    const V6N_MDF_register full = mandatory_only();
    EXPECT_EQ(md.register_me(full, nullptr), 0);
    V6N_MDF_register back;
    md.enquire_registered(&back);
    EXPECT_EQ(back.circle_data, full.circle_data);
    EXPECT_EQ(back.edge_is_smooth, nullptr) << "the defaults are never reported";
    EXPECT_EQ(md.set_defaults(false, nullptr), 0);
}

TEST_F(Registries, ClearAndRegistrationRestoreDefaults)
{
    V6N_MDF_registry& md = *vz->md_registry();
    md.clear(V6N_MDF_registry::defaults);
    EXPECT_EQ(md.default_functions.edge_is_smooth, nullptr);
    int answer = 0;
    EXPECT_EQ(vz->fvz_manager()->call_edge_is_smooth(nullptr, nullptr, &answer), V6N_F_OUTCOME_NOT_REGISTERED);
    md.register_me(mandatory_only(), nullptr);
    EXPECT_NE(md.default_functions.edge_is_smooth, nullptr) << "registration restores the stub";
    md.clear(V6N_MDF_registry::registered);
    EXPECT_EQ(md.registered_functions.circle_data, nullptr);
    EXPECT_NE(md.default_functions.edge_is_smooth, nullptr);
}

TEST_F(Registries, MiscellaneousRegistryWarnsOfMissingDebugMessage)
{
    journal(1);
    V6N_MISCF_registry& misc = *vz->misc_registry();
    V6N_MISCF_register record;
    V6N_MISCF_INITIALIZE_REGISTER(&record);
    EXPECT_EQ(misc.register_me(record, vz), 1) << "free_array is mandatory";
    capture.text.clear();
    record.free_array = &answers_ok<V6N_MISCF_free_array_f>::call;
    EXPECT_EQ(misc.register_me(record, vz), 0);
    EXPECT_EQ(capture.text,
              "### WARNING (call " + std::to_string(*vz->jfile(0, true)->counter) +
                  "): \n### V6N_MISCF_DEBUG_MESSAGE frustum implementation not registered - unable to report "
                  "implementation errors to the application\n\n");
    capture.text.clear();
    EXPECT_EQ(misc.set_defaults(false, vz), 0);
    record.debug_message = &answers_ok<V6N_MISCF_debug_message_f>::call;
    EXPECT_EQ(misc.register_me(record, vz), 0);
    EXPECT_TRUE(capture.text.empty());
}

TEST_F(Registries, JournalFormsOfRecords)
{
    journal(1);
    V6N_MDF_register md = mandatory_only();
    {
        VZ_JOURNAL j(vz->jfile(1, false), nullptr, nullptr, false);
        j << md << jendl;
    }
    const std::string text = capture.joined();
    EXPECT_EQ(count_groups(text), 65);
    EXPECT_EQ(text.find("vertex_data"), std::string::npos);
    EXPECT_EQ(text.rfind(" { { \"edge_type\" %PTR } { \"edge_data\" %PTR } { \"line_data\" %PTR } { \"circle_", 0), 0u);
    // The thirteenth group is edge_facet_data.
    const auto names = group_names(text);
    ASSERT_GE(names.size(), 13u);
    EXPECT_EQ(names[12], "edge_facet_data");
    EXPECT_NE(text.find("{ \"face_edge_is_tolerant\" NULL }"), std::string::npos);

    capture.text.clear();
    V6N_VZF_register hidden;
    V6N_VZF_INITIALIZE_REGISTER(&hidden);
    {
        VZ_JOURNAL j(vz->jfile(1, false), nullptr, nullptr, false);
        j.write_pointed_value(&hidden) << jendl;
    }
    EXPECT_EQ(count_groups(capture.joined()), 11);
    EXPECT_EQ(capture.text.substr(0, 4), " &{ ");
    EXPECT_EQ(capture.text.find("reserved"), std::string::npos);
}

V6N_F_OUTCOME hidden_pipe(V6N_AP*, V6N_AG*, int* answer, double*)
{
    *answer = 1;
    return V6N_F_OUTCOME_OK;
}

TEST_F(Registries, HiddenLineRegistrationFillsModelDataPipeFields)
{
    V6N_VZF_register hidden{};
    hidden.face_is_pipe = hidden_pipe;
    vz->vz_registry()->register_me(hidden, nullptr);
    V6N_MDF_register md = mandatory_only();
    base.md()->register_frustum_functions(&md);
    EXPECT_EQ(vz->md_registry()->registered_functions.face_is_pipe, hidden_pipe);
    EXPECT_EQ(vz->md_registry()->registered_functions.face_is_pipelike, nullptr)
        << "a hidden-line field left null is not copied";
    int answer = 0;
    double radius = 0;
    EXPECT_EQ(vz->fvz_manager()->call_face_is_pipe(nullptr, nullptr, &answer, &radius), V6N_F_OUTCOME_OK);
    EXPECT_EQ(answer, 1);
}

TEST_F(Registries, PublicRegistrationIsJournalledAndAnswersOk)
{
    journal(1);
    V6N_MDF_register md;
    V6N_MDF_INITIALIZE_REGISTER(&md);
    EXPECT_EQ(base.md()->register_frustum_functions(&md), V6N_OUTCOME_OK) << "the missing count is ignored";
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string head =
        std::to_string(*vz->jfile(1, false)->counter) + " %PTR -> V6N_MD__register_frustum_functions ( &{ {";
    EXPECT_EQ(lines[0].rfind(head, 0), 0u) << lines[0];
    EXPECT_NE(lines[1].find("} ) : V6N_OUTCOME_OK (T)"), std::string::npos);
    V6N_MDF_register back;
    EXPECT_EQ(base.md()->enquire_frustum_functions(&back), V6N_OUTCOME_OK);
    EXPECT_EQ(back.circle_data, nullptr);
}

} // namespace
