#include "api_fixture.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/profile/kln_itf.h"

#include <gtest/gtest.h>

#include <cmath>

using kln2_test::api_system;
using kln2_test::core_of;

namespace {

TEST(DimensionSystem, CreationFunctionsSetResolutionsAndApplicationPointer) {
    int host_object = 0;
    dimension_system* plain = KLN_dimension_system();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(KLN_application_pointer, plain);  // null application: the handle
    EXPECT_DOUBLE_EQ(core_of(plain)->context()->res_linear, 1e-8);
    EXPECT_DOUBLE_EQ(core_of(plain)->context()->res_angular, 1e-11);

    dimension_system* with_app = KLN_dimension_system1(&host_object);
    EXPECT_EQ(KLN_application_pointer, &host_object);
    EXPECT_EQ(core_of(with_app)->context()->application_pointer(), &host_object);

    dimension_system* sized = KLN_dimension_system2(1e-8, 1000.0);
    EXPECT_DOUBLE_EQ(core_of(sized)->context()->res_angular, 1e-11);

    KLN_delete_dimension_system(sized);
    KLN_delete_dimension_system(with_app);
    KLN_delete_dimension_system(plain);
    KLN_delete_dimension_system(nullptr);
}

TEST(DimensionSystem, AngularResolutionFromLinearResolutionAndSize) {
    struct sample {
        double linear, size, angular;
    };
    const sample samples[] = {
        {1.0, 10.0, 0.1},                                  // x = 0.1 is kept
        {1.0, 5.0, std::sin(std::atan(0.2))},             // x = 0.2 above 0.1
        {1e-6, 100.0, 1e-8},
    };
    for (const sample& s : samples) {
        dimension_system* system = KLN_dimension_system2(s.linear, s.size);
        EXPECT_DOUBLE_EQ(core_of(system)->context()->res_linear, s.linear);
        EXPECT_DOUBLE_EQ(core_of(system)->context()->res_angular, s.angular);
        KLN_delete_dimension_system(system);
    }
    EXPECT_NEAR(std::sin(std::atan(0.2)), 0.196116, 1e-6);
}

TEST(DimensionSystem, ResolutionsOutOfBoundsRunOnDefaultsAndAreReportedAtRegistration) {
    const double bad[][2] = {{1e-20, 1000.0}, {1e20, 1000.0}, {1e-8, 1e10}, {1e-8, 1e-10}, {-1.0, 10.0}};
    for (const auto& pair : bad) {
        kln2_test::test_host host;
        dimension_system* system = KLN_dimension_system3(pair[0], pair[1], host.application());
        EXPECT_DOUBLE_EQ(core_of(system)->context()->res_linear, 1e-8);
        EXPECT_DOUBLE_EQ(core_of(system)->context()->res_angular, 1e-11);
        KLN_frustum_functions table = host.table();
        EXPECT_EQ(KLN_register_frustum_functions(system, &table), 1);
        EXPECT_EQ(KLN_register_frustum_functions(system, &table), 1);
        ASSERT_EQ(host.messages.size(), 2u);
        for (const auto& m : host.messages) {
            EXPECT_EQ(m.kind, KLN_DEBUG_MESSAGE_INVALID_ARGUMENT);
            EXPECT_EQ(m.message, "invalid resolutions");
            EXPECT_EQ(m.detail, "Using default resolutions res_linear = 1e-08, size = 1000");
        }
        // The maths table registration reports nothing.
        KLN_maths_frustum_functions maths{};
        EXPECT_EQ(KLN_register_maths_frustum_functions(system, &maths), 1);
        EXPECT_EQ(host.messages.size(), 2u);
        KLN_delete_dimension_system(system);
    }
}

TEST(DimensionSystem, AcceptedResolutionsAreNotReported) {
    api_system s;
    EXPECT_TRUE(s.host.messages.empty());
    char detail[8];
    EXPECT_FALSE(s.context()->default_resolutions(nullptr, nullptr, detail, sizeof detail));
}

TEST(DimensionSystem, FramedCallsRestoreTheApplicationPointer) {
    api_system first;
    api_system second;
    int before = 0;
    KLN_application_pointer = &before;
    int value = 0;
    EXPECT_EQ(KLN_option_state(first.system, 10000, &value), KLN_SET_OPT_OK_NO_CHANGE);
    EXPECT_EQ(KLN_evaluate(second.system), KLN_FULL_EVAL);
    EXPECT_EQ(KLN_application_pointer, &before);
}

TEST(DimensionSystem, HandleIsTwoWordsWithTheProfileInterfaceGetter) {
    api_system s;
    static_assert(sizeof(dimension_system) == 2 * sizeof(void*));
    void** words = reinterpret_cast<void**>(s.system);
    EXPECT_EQ(words[0], s.core());
    auto getter = reinterpret_cast<KLN2_kln_itf* (*)(void*)>(words[1]);
    KLN2_kln_itf* itf = getter(words[0]);
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(getter(words[0]), itf);  // made once, then kept
    void* application = nullptr;
    EXPECT_EQ(itf->enquire_dimension_system(&application), 0);
    EXPECT_EQ(application, s.host.application());
    double linear = 0.0;
    double angular = 0.0;
    EXPECT_EQ(itf->enquire_resolutions(&linear, &angular), 0);
    EXPECT_DOUBLE_EQ(linear, 1e-8);
    EXPECT_DOUBLE_EQ(angular, 1e-11);
}

TEST(DimensionSystem, CoreStartsWithOneEmptyMainSystem) {
    api_system s;
    KLN2_system_core* core = s.core();
    EXPECT_EQ(core->system_count(), 1);
    EXPECT_EQ(core->first_system(), core->main_system());
    EXPECT_TRUE(core->main_system()->is_empty());
    EXPECT_TRUE(core->split());
    EXPECT_TRUE(core->failing_geometry_movement());
    EXPECT_EQ(core->last_evaluation_type_value(), KLN_NOT_EVAL);
    EXPECT_EQ(core->singularity_status(), KLN_DOS_UNKNOWN);
    EXPECT_EQ(core->journal_options(), 0u);
}

} // namespace
