#include "kln3/graph/abort_controller.h"

#include "common/matrix/matrix.h"
#include "kln3/api/base_frustum.h"
#include "kln3/null_frustum.h"
#include "kln3/base/solver_stage.h"
#include "kln3/base/ylt_information.h"
#include "kln3/graph/event_timer.h"
#include "kln3/graph/timed_abort_controller.h"
#include "kln3/numeric/subdiagram_nr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Host abort callbacks with scripted answers (carry on when the script is
// out), recording every question.
class scripted_host : public null_frustum {
public:
    KLN3_abort_response abort_continue(KLN3_application*, KLN3_abort_code code) override
    {
        return answer("continue", code);
    }
    KLN3_abort_response abort_stop(KLN3_application*, KLN3_abort_code code) override { return answer("stop", code); }
    KLN3_abort_response_backdoor debug_abort(KLN3_abort_code_backdoor, double*) override
    {
        return static_cast<KLN3_abort_response_backdoor>(1);
    }
    KLN3_abort_response abort_kln(KLN3_abort_code) override { return KLN3_ABORT_LATER; }

    std::deque<KLN3_abort_response> answers;
    std::vector<std::pair<std::string, int>> asked;

private:
    KLN3_abort_response answer(const char* kind, KLN3_abort_code code)
    {
        asked.emplace_back(kind, code);
        if (answers.empty())
            return KLN3_ABORT_LATER;
        const KLN3_abort_response a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Whether a report holds exactly these lines, each "$,<name>,<seconds>"
// followed by the given extra fields.
bool report_lines(const std::string& report, const std::vector<std::pair<std::string, std::string>>& expected)
{
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    if (lines.size() != expected.size() || (!report.empty() && report.back() == '\n'))
        return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string head = "$," + expected[i].first + ",";
        if (lines[i].rfind(head, 0) != 0)
            return false;
        const std::string rest = lines[i].substr(head.size());
        char* end = nullptr;
        std::strtod(rest.c_str(), &end);
        if (end == rest.c_str() || std::string(end) != expected[i].second)
            return false;
    }
    return true;
}

struct ControllerTest : ::testing::Test {
    scripted_host host;
    KLN3_base_frustum* frustum = &host;
    KLN3_application* application = nullptr;
    KLN3_idimsys_abort_controller whole{&frustum, &application};
    KLN3_idimsys_abort_controller* holder = &whole;
};

TEST_F(ControllerTest, OverdefinedAnyIsAskedUntilTheHostSaysCarryOn)
{
    host.answers = {KLN3_ABORT_LATER};
    EXPECT_FALSE(whole.overdefined_any_user_query());
    EXPECT_FALSE(whole.overdefined_any_user_query());  // not asked again
    EXPECT_EQ(host.asked.size(), 1u);
    whole.reset();
    host.answers = {KLN3_ABORT_NOW};
    EXPECT_TRUE(whole.overdefined_any_user_query());
    EXPECT_TRUE(whole.aborted());
    EXPECT_EQ(whole.get_aborted_call_log().overdefined_any, 1);
    EXPECT_EQ(whole.get_aborted_call_log().abort, 0);
}

TEST_F(ControllerTest, AnAbortedSolveAsksNothingMoreUntilReset)
{
    host.answers = {KLN3_ABORT_NOW};
    EXPECT_TRUE(whole.generic_user_query());
    EXPECT_TRUE(whole.generic_user_query());
    EXPECT_TRUE(whole.overdefined_regions_user_query());
    EXPECT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(whole.get_aborted_call_log().abort, 1);
    whole.reset();
    EXPECT_FALSE(whole.aborted());
    EXPECT_EQ(whole.get_aborted_call_log().abort, 0);
    EXPECT_FALSE(whole.generic_user_query());
    EXPECT_EQ(host.asked.size(), 2u);
}

TEST_F(ControllerTest, WithoutHostCallbacksTheSolveCarriesOn)
{
    KLN3_base_frustum* none = nullptr;
    KLN3_idimsys_abort_controller alone(&none, &application);
    EXPECT_FALSE(alone.generic_user_query());
    EXPECT_FALSE(alone.overdefined_any_user_query());
}

TEST_F(ControllerTest, SubdiagramAsksAboutSizePastItsBudget)
{
    KLN3_subdiagram_abort_controller sub(&holder);
    sub.add_effort(720001.0);
    host.answers = {KLN3_ABORT_LATER};
    EXPECT_FALSE(sub.numeric_user_query());
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0], std::make_pair(std::string("stop"), static_cast<int>(KLN3_ABORT_NUMERICAL_SIZE)));
    EXPECT_EQ(sub.effort(), 0.0);  // a new budget window
    EXPECT_FALSE(sub.numeric_user_query());
    EXPECT_EQ(host.asked[1], std::make_pair(std::string("continue"), static_cast<int>(KLN3_ABORT)));

    sub.try_harder();
    sub.try_harder();
    EXPECT_EQ(sub.budget(), 720000.0 + 2 * 130000.0);
}

TEST_F(ControllerTest, SizeStopIsIntensiveAbortStopIsBoth)
{
    KLN3_subdiagram_abort_controller sub(&holder);
    sub.add_effort(1e7);
    host.answers = {KLN3_ABORT_NOW};
    EXPECT_TRUE(sub.numeric_user_query());
    EXPECT_TRUE(sub.intensive_aborted());
    EXPECT_FALSE(sub.aborted());
    EXPECT_EQ(whole.get_aborted_call_log().numerical_size, 1);
    EXPECT_TRUE(sub.generic_user_query());  // intensive: no question
    EXPECT_EQ(host.asked.size(), 1u);

    whole.reset();
    KLN3_subdiagram_abort_controller small(&holder);
    host.answers = {KLN3_ABORT_NOW};
    EXPECT_TRUE(small.numeric_user_query());
    EXPECT_TRUE(small.intensive_aborted());
    EXPECT_TRUE(small.aborted());
}

TEST_F(ControllerTest, ExpectedRanksArePaidForInAdvance)
{
    KLN3_subdiagram_abort_controller sub(&holder);
    Orvane::kln3::matrix::v1::matrix m(10, 10);
    std::unique_ptr<KLN3_i_abort_phase> expect(sub.request_expect_matrix_ranks_phase(&m));
    expect->enter();
    static_cast<KLN3_i_expect_matrix_ranks_abort_phase*>(expect.get())->expect_n(4);
    EXPECT_EQ(sub.effort(), 400.0);
    std::unique_ptr<KLN3_i_abort_phase> rank(sub.request_matrix_rank_phase(&m));
    rank->enter();
    rank->exit();
    EXPECT_EQ(sub.effort(), 400.0);
    expect->exit();
    rank->enter();
    EXPECT_EQ(sub.effort(), 500.0);
    std::unique_ptr<KLN3_i_abort_phase> degenerate(sub.request_degenerate_linear_phase(&m));
    degenerate->enter();
    EXPECT_EQ(sub.effort(), 600.0);
}

TEST_F(ControllerTest, LastChanceAsksOnlyPastItsThreshold)
{
    whole.set_accumulated_effort(150000.0);
    KLN3_last_chance_abort_controller lc(&whole, nullptr);
    EXPECT_EQ(lc.threshold(), 200000.0);
    EXPECT_EQ(lc.embedded().effort(), 150000.0);
    EXPECT_FALSE(lc.solve_or_status_calc_user_query());
    EXPECT_TRUE(host.asked.empty());

    lc.embedded().add_effort(60000.0);
    host.answers = {KLN3_ABORT_NOW};
    EXPECT_TRUE(lc.solve_or_status_calc_user_query());
    EXPECT_EQ(host.asked.back(), std::make_pair(std::string("stop"), static_cast<int>(KLN3_ABORT_SOLVE_SIZE)));
    EXPECT_TRUE(lc.last_chance_aborted());
    EXPECT_TRUE(lc.solve_or_status_calc_user_query());  // remembered, not asked again
    EXPECT_EQ(host.asked.size(), 1u);
    lc.update_after_solve();
    EXPECT_EQ(whole.accumulated_effort(), 210000.0);
}

TEST_F(ControllerTest, StatusComputeAsksTheStatusSizeAndCarryOnResetsTheEffort)
{
    struct stage5 : KLN3_i_current_solver_stage {
        int current() const override { return KLN3_STAGE_STATUS_COMPUTE; }
    } stage;
    KLN3_last_chance_abort_controller lc(&whole, &stage);
    lc.embedded().add_effort(300000.0);
    host.answers = {KLN3_ABORT_LATER};
    EXPECT_FALSE(lc.solve_or_status_calc_user_query());
    EXPECT_EQ(host.asked.back().second, static_cast<int>(KLN3_ABORT_STATUS_CALC_SIZE));
    EXPECT_EQ(lc.embedded().effort(), 0.0);
}

TEST_F(ControllerTest, ThresholdMultiplierZeroNeverAsks)
{
    whole.set_last_chance_threshold_multiplier(0);
    KLN3_last_chance_abort_controller lc(&whole, nullptr);
    lc.embedded().add_effort(1e300);
    EXPECT_FALSE(lc.solve_or_status_calc_user_query());
    EXPECT_TRUE(host.asked.empty());
}

TEST_F(ControllerTest, SmallFirstLastChanceAttemptMeasuresItsOwnEffort)
{
    whole.set_accumulated_effort(1e6);
    KLN3_last_chance_abort_controller lc(&whole, nullptr);
    std::unique_ptr<KLN3_i_abort_phase> phase(lc.request_last_chance_phase(1, 10, 2));
    phase->enter();
    EXPECT_EQ(lc.embedded().effort(), 3.0 * 8 * 8);
    EXPECT_TRUE(lc.asking_suppressed());
    EXPECT_FALSE(lc.solve_or_status_calc_user_query());
    phase->exit();
    EXPECT_EQ(lc.embedded().effort(), 1e6 + 3.0 * 8 * 8);
    EXPECT_EQ(whole.accumulated_effort(), 1e6);
    EXPECT_FALSE(lc.asking_suppressed());
}

TEST_F(ControllerTest, ClassicAssemblyControllerStopsSizeQuestionsWithoutAsking)
{
    struct ylt_system : KLN3_i_ylt_information {
        scripted_host own;
        bool numerics = false;
        KLN3_i_abort_frustum* ylt_kln_abort_frustum() override { return &own; }
        bool solving_for_ylt() const override { return true; }
        bool solving_for_ylt_classic() const override { return true; }
        void set_ylt_abort_numerics(bool on) override { numerics = on; }
    } ylt;
    KLN3_ylt_classic_idimsys_abort_controller classic(&frustum, &application, &ylt);
    EXPECT_FALSE(classic.generic_user_query());  // never asks the host
    EXPECT_TRUE(classic.call_handler().ask_stop(KLN3_ABORT_SOLVE_SIZE));
    EXPECT_TRUE(classic.call_handler().ask_stop(KLN3_ABORT_STATUS_CALC_SIZE));
    EXPECT_TRUE(host.asked.empty());
    EXPECT_TRUE(ylt.own.asked.empty());
    ylt.own.answers = {KLN3_ABORT_NOW};
    EXPECT_TRUE(classic.call_handler().ask_stop(KLN3_ABORT_NUMERICAL_SIZE));
    EXPECT_TRUE(ylt.numerics);
    EXPECT_EQ(classic.get_aborted_call_log().numerical_size, 1);
}

TEST_F(ControllerTest, SolverPhaseActivatesOnlyAbortableSolvers)
{
    struct solver : KLN3_subdiagram_nr {
        bool may = true;
        bool abortable() const override { return may; }
    } minimiser, newton;
    newton.may = false;
    KLN3_no_subdiagram_nr_last_chance_abort_controller lc(&whole, nullptr);
    lc.embedded().add_effort(1e6);
    whole.set_last_chance_aborted();
    EXPECT_FALSE(lc.last_chance_aborted());  // inactive
    std::unique_ptr<KLN3_i_abort_phase> plain(lc.request_subdiagram_solver_phase(&newton));
    plain->enter();
    EXPECT_FALSE(lc.active());
    std::unique_ptr<KLN3_i_abort_phase> phase(lc.request_subdiagram_solver_phase(&minimiser));
    phase->enter();
    EXPECT_TRUE(lc.active());
    EXPECT_TRUE(lc.last_chance_aborted());
    phase->exit();
    EXPECT_FALSE(lc.active());
}

TEST(EventTimer, ReportListsRecordsOldestFirstWithoutFinalNewline)
{
    KLN3_event_timer timer;
    EXPECT_FALSE(timer.recording());
    EXPECT_EQ(timer.report(), "");
    timer.record(new KLN3_event_timer_record_with_int("one", 7));
    EXPECT_TRUE(timer.recording());
    EXPECT_TRUE(report_lines(timer.report(), {{"one", ",7"}})) << timer.report();
    for (int i = 0; i < 128; ++i)
        timer.record(new KLN3_event_timer_record_for_last_chance_phase("lc", i, 2 * i));
    const std::string report = timer.report();
    EXPECT_EQ(report.rfind(",127,254"), report.size() - 8);  // the 129th record is last
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 128);
    timer.clear();
    EXPECT_EQ(timer.report(), "");
    EXPECT_TRUE(timer.recording());
}

TEST_F(ControllerTest, TimedControllersRecordEveryOperation)
{
    KLN3_event_timer timer;
    KLN3_timed_idimsys_abort_controller timed(new KLN3_idimsys_abort_controller(&frustum, &application), &timer);
    timed.aborted();
    timed.generic_user_query();
    const std::string report = timer.report();
    EXPECT_TRUE(report_lines(report, {{"KLN3_i_idimsys_abort_controller::aborted", ""},
                                      {"KLN3_i_idimsys_abort_controller::generic_user_query", ""}}))
        << report;

    timer.clear();
    KLN3_timed_subdiagram_abort_controller sub(new KLN3_subdiagram_abort_controller(&holder), &timer);
    Orvane::kln3::matrix::v1::matrix m(6, 6);
    std::unique_ptr<KLN3_i_abort_phase> general(sub.request_general_linear_phase(&m));
    EXPECT_FALSE(general->active());  // the subdiagram controller has no such phase
    EXPECT_TRUE(report_lines(timer.report(), {{"KLN3_i_subdiagram_abort_controller::create_abort_phase", ""}}))
        << timer.report();

    timer.clear();
    std::unique_ptr<KLN3_i_abort_phase> rank(sub.request_matrix_rank_phase(&m));
    ASSERT_TRUE(rank->active());
    rank->enter();
    rank->exit();
    EXPECT_TRUE(report_lines(timer.report(), {{"KLN3_i_subdiagram_abort_controller::create_abort_phase", ""},
                                              {"KLN3_i_matrix_rank_abort_phase::enter", ",6"},
                                              {"KLN3_i_matrix_rank_abort_phase::exit", ""}}))
        << timer.report();
}

TEST_F(ControllerTest, TimedLastChancePhasesRecordTheirSizes)
{
    KLN3_event_timer timer;
    KLN3_timed_last_chance_abort_controller lc(new KLN3_last_chance_abort_controller(&whole, nullptr), &timer);
    Orvane::kln3::matrix::v1::matrix m(5, 3);
    std::unique_ptr<KLN3_i_abort_phase> general(lc.request_general_linear_phase(&m));
    ASSERT_NE(dynamic_cast<KLN3_timed_general_linear_abort_phase*>(general.get()), nullptr);
    general->enter();
    general->exit();
    std::unique_ptr<KLN3_i_abort_phase> attempt(lc.request_last_chance_phase(2, 20, 4));
    ASSERT_NE(dynamic_cast<KLN3_timed_last_chance_abort_phase*>(attempt.get()), nullptr);
    attempt->enter();
    attempt->exit();
    lc.update_after_solve();
    EXPECT_TRUE(report_lines(timer.report(), {{"KLN3_i_last_chance_abort_controller::create_abort_phase", ""},
                                              {"KLN3_i_general_linear_abort_phase::enter", ",5"},
                                              {"KLN3_i_general_linear_abort_phase::exit", ""},
                                              {"KLN3_i_last_chance_abort_controller::create_abort_phase", ""},
                                              {"KLN3_i_last_chance_abort_phase::enter", ",2,16"},
                                              {"KLN3_i_last_chance_abort_phase::exit", ""},
                                              {"KLN3_i_last_chance_abort_controller::update_after_solve", ""}}))
        << timer.report();
    // Both phases counted against the last-chance controller's effort.
    EXPECT_EQ(whole.accumulated_effort(), 25.0 + 3.0 * 16 * 16);
}

} // namespace
