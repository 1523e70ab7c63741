#include "v6n/debug/jou_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "v6n/core/jou_data_impl.h"
#include "v6n/debug/deb.h"
#include "v6n/geometry/world.h"
#include "v6n/journal_capture.h"
#include "v6n/model/base.h"

namespace {

TEST(JouData, NewWorldJournalsNothing)
{
    V6N_BASE base(nullptr);
    V6N_JOU_DATA* data = base.world()->vzworld()->jou_data();
    EXPECT_EQ(data->is_journalling_on(), 0);
    for (int mask : {0, 1, 2, 3})
        EXPECT_EQ(data->jfile(mask, 0), nullptr);
    EXPECT_EQ(data->start_journalling("/nonexistent-dir/z/j.jou", 1), 0);
    EXPECT_EQ(data->is_journalling_on(), 0);
}

TEST(JouData, StartAndStopThroughTheFacade)
{
    journal_capture capture;
    V6N_BASE base(nullptr);
    V6N_JOU_DATA* data = base.world()->vzworld()->jou_data();
    V6N_FILE file = capture.host_file();
    EXPECT_EQ(data->journal_by_ptr(&file, 1, 0), 1);
    EXPECT_EQ(data->is_journalling_on(), 1);
    EXPECT_NE(data->jfile(1, 0), nullptr);
    EXPECT_EQ(data->jfile(2, 0), nullptr);
    EXPECT_NE(data->jfile(2, 1), nullptr);
    EXPECT_EQ(data->stop_journalling(), 1);
    EXPECT_EQ(data->is_journalling_on(), 0);
}

std::vector<std::string> reports;
double now_value = 0.0;
void host_time(double* now) { *now = now_value; }
void host_report(const char* label, double) { reports.push_back(label); }

TEST(Deb, PerformanceSwitchesTheCurrentTimer)
{
    journal_capture capture;
    V6N_BASE base(nullptr);
    VZ_world* world = base.world()->vzworld();
    V6N_FILE file = capture.host_file();
    world->jou_data()->journal_by_ptr(&file, 1, 0);
    capture.text.clear();

    EXPECT_EQ(world->current_timer(), nullptr);
    V6N_DEB::performance_functions functions = {host_time, host_report};
    EXPECT_EQ(base.deb()->performance(&functions), V6N_OUTCOME_OK);
    EXPECT_EQ(world->current_timer(), world->timer());
    {
        V6N_timer_scope scope(world->current_timer(), "VZ_world::compute_closest_approach", 0);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "V6N_timer <VZ_world::compute_closest_approach");
    EXPECT_EQ(base.deb()->performance(nullptr), V6N_OUTCOME_OK);
    EXPECT_EQ(world->current_timer(), nullptr) << "the saved timer is current again";
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("-> V6N_DEB__performance ( %PTR )"), std::string::npos);
    EXPECT_NE(lines[3].find("-> V6N_DEB__performance ( NULL ) : V6N_OUTCOME_OK (T)"), std::string::npos);
}

} // namespace
