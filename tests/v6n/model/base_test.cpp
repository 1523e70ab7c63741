#include "v6n/model/base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "v6n/counting_memory.h"
#include "v6n/debug/jou_data.h"
#include "v6n/geometry/world.h"
#include "v6n/journal_capture.h"
#include "v6n/model/misc.h"

namespace {

TEST(EngineHandle, HostMemoryServesTheWholeEngine)
{
    {
        counting_memory memory;  // the host's functions, installed once
        const int before = V6N_core_memory::singleton().nesting_count();
        {
            V6N_MEMORY_FUNCTIONS none{};
            V6N_BASE base(&none, nullptr);  // nulls keep the functions in force
            EXPECT_EQ(V6N_core_memory::singleton().nesting_count(), before + 1);
            EXPECT_GT(counting_memory::counts().allocate, 0) << "the world came from the host's functions";
        }
        EXPECT_EQ(V6N_core_memory::singleton().nesting_count(), before);
        EXPECT_EQ(counting_memory::live(), 0) << "every block went back through the host's functions";
    }
}

TEST(EngineHandle, DefaultHandleDoesNotUndoAnotherInstallation)
{
    const int before = V6N_core_memory::singleton().nesting_count();
    { V6N_BASE plain(nullptr); }
    EXPECT_EQ(V6N_core_memory::singleton().nesting_count(), before) << "a default handle installs nothing";
    {
        counting_memory memory;
        V6N_MEMORY_FUNCTIONS none{};
        auto* hosted = new V6N_BASE(&none, nullptr);
        delete hosted;
        EXPECT_EQ(V6N_core_memory::singleton().nesting_count(), before + 1) << "only the test's own installation";
    }
    EXPECT_EQ(V6N_core_memory::singleton().nesting_count(), before);
}

TEST(EngineHandle, NullApplicationIsTheWorld)
{
    V6N_BASE base(nullptr);
    EXPECT_EQ(static_cast<void*>(base.world()->vzworld()->application()), static_cast<void*>(base.world()));
    V6N_AP* ap = reinterpret_cast<V6N_AP*>(0x1234);
    V6N_BASE other(ap);
    EXPECT_EQ(other.world()->vzworld()->application(), ap);
    EXPECT_EQ(other.world()->in(), nullptr);
}

TEST(EngineHandle, DestructionIsJournalled)
{
    journal_capture capture;
    {
        auto* base = new V6N_BASE(nullptr);
        V6N_FILE file = capture.host_file();
        base->misc()->journal_by_ptr(&file, 1, 0);
        capture.text.clear();
        delete base;
    }
    std::vector<std::string> names;
    for (const auto& line : capture.lines()) {
        const auto arrow = line.find("-> ");
        names.push_back(line.substr(arrow + 3, line.find(' ', arrow + 3) - arrow - 3));
        const bool empty_call = line.size() >= 3 && line.substr(line.size() - 3) == "( )";
        const bool empty_repeat = line.size() >= 7 && line.substr(line.size() - 7) == "( ) (T)";
        EXPECT_TRUE(empty_call || empty_repeat) << "no arguments and no result: " << line;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"V6N_DEB__destructor", "V6N_DEB__destructor", "V6N_GU__destructor",
                                               "V6N_GU__destructor", "V6N_MISC__destructor", "V6N_MISC__destructor",
                                               "V6N_MD__destructor", "V6N_MD__destructor", "V6N_BASE__destructor",
                                               "V6N_BASE__destructor"}));
}

TEST(EngineHandle, NewCheckingLevelMarksResultsOutOfDate)
{
    V6N_BASE base(nullptr);
    VZ_world* world = base.world()->vzworld();
    world->set_hidden_line_state(2);
    world->set_silhouette_state(0);
    EXPECT_EQ(world->application_data_checking(), 1) << "a new world checks at level 1";
    EXPECT_EQ(base.misc()->set_application_data_checking(1), V6N_OUTCOME_OK);
    EXPECT_EQ(world->hidden_line_state(), 2) << "the same level changes nothing";
    EXPECT_EQ(base.misc()->set_application_data_checking(3), V6N_OUTCOME_OK);
    EXPECT_EQ(world->hidden_line_state(), VZ_world::result_out_of_date);
    EXPECT_EQ(world->silhouette_state(), 0);
    EXPECT_EQ(world->application_data_checking(), 3);
}

TEST(EngineHandle, TolerantAlgorithmIsHeldWhileResultsExist)
{
    V6N_BASE base(nullptr);
    VZ_world* world = base.world()->vzworld();
    EXPECT_TRUE(world->tolerant_algorithm());
    EXPECT_EQ(world->set_tolerant_algorithm(true), 0);
    world->set_collision_state(2);
    EXPECT_EQ(world->set_tolerant_algorithm(false), 3);
    EXPECT_TRUE(world->tolerant_algorithm());
    world->set_collision_state(0);
    EXPECT_EQ(world->set_tolerant_algorithm(false), 0);
    EXPECT_FALSE(world->tolerant_algorithm());
}

} // namespace
