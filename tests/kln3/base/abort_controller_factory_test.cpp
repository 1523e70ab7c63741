#include "kln3/base/abort_controller_factory.h"

#include "common/matrix/matrix.h"
#include "graph_fakes.h"
#include "kln3/base/solver_stage.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/graph/event_timer.h"
#include "kln3/graph/timed_abort_controller.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AbortStatuses, StageStatusKeptStatusAndWorseStatus)
{
    const int stage_status[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 0}};
    for (const auto& c : stage_status)
        EXPECT_EQ(KLN3_stage_abort_status(c[0]), c[1]) << "stage " << c[0];

    struct {
        int stage, status, kept;
    } const kept[] = {{3, 2, 0}, {4, 2, 2}, {0, 1, 1}, {5, 3, 3}, {2, 3, 0}, {0, 0, 0}, {5, 1, 1}};
    for (const auto& c : kept)
        EXPECT_EQ(KLN3_kept_abort_status(c.stage, c.status), c.kept) << c.stage << " " << c.status;

    struct {
        int a, b, worse;
    } const worse[] = {{3, 2, 2}, {0, 3, 3}, {1, 2, 1}, {2, 1, 1}, {0, 0, 0}, {3, 3, 3}, {2, 0, 2}};
    for (const auto& c : worse)
        EXPECT_EQ(KLN3_worse_abort_status(c.a, c.b), c.worse) << c.a << " " << c.b;
}

struct fixed_stage : KLN3_i_current_solver_stage {
    int stage = 0;
    int current() const override { return stage; }
};

struct FactoryTest : ::testing::Test {
    graph_system sys;
    fixed_stage stage;
    KLN3_event_timer timer;
    KLN3_abort_controller_factory factory{&sys.g3_unshared.frustum, &sys.g3_unshared.application, &stage, &sys.idim,
                                          &timer};
};

template <typename T, typename P>
bool is_a(P* p)
{
    return dynamic_cast<T*>(p) != nullptr;
}

TEST_F(FactoryTest, InternalSystemControllerFollowsTheKindOfSolving)
{
    std::unique_ptr<KLN3_i_idimsys_abort_controller> plain(factory.create_idimsys_abort_controller());
    EXPECT_TRUE(is_a<KLN3_idimsys_abort_controller>(plain.get()));
    EXPECT_FALSE(is_a<KLN3_ylt_classic_idimsys_abort_controller>(plain.get()));

    sys.idim.set_ylt_solving(2);  // assembly constraints, not classic
    std::unique_ptr<KLN3_i_idimsys_abort_controller> other(factory.create_idimsys_abort_controller());
    EXPECT_FALSE(is_a<KLN3_ylt_classic_idimsys_abort_controller>(other.get()));
    std::unique_ptr<KLN3_i_subdiagram_abort_controller> sub(factory.create_subdiagram_abort_controller(nullptr));
    EXPECT_TRUE(is_a<KLN3_ylt_subdiagram_abort_controller>(sub.get()));

    sys.idim.set_ylt_solving(1);
    std::unique_ptr<KLN3_i_idimsys_abort_controller> classic(factory.create_idimsys_abort_controller());
    EXPECT_TRUE(is_a<KLN3_ylt_classic_idimsys_abort_controller>(classic.get()));
}

TEST_F(FactoryTest, OneHolderFollowsTheLatestController)
{
    EXPECT_EQ(factory.create_subdiagram_abort_controller(nullptr), nullptr);  // nothing to serve yet
    EXPECT_EQ(factory.create_last_chance_abort_controller(nullptr), nullptr);

    std::unique_ptr<KLN3_i_idimsys_abort_controller> first(factory.create_idimsys_abort_controller());
    KLN3_idimsys_abort_controller* const* holder = factory.holder();
    ASSERT_NE(holder, nullptr);
    std::unique_ptr<KLN3_i_subdiagram_abort_controller> sub(factory.create_subdiagram_abort_controller(nullptr));
    EXPECT_FALSE(is_a<KLN3_ylt_subdiagram_abort_controller>(sub.get()));

    std::unique_ptr<KLN3_i_idimsys_abort_controller> second(factory.create_idimsys_abort_controller());
    EXPECT_EQ(factory.holder(), holder);  // the same holder
    EXPECT_EQ(*holder, second.get());
    EXPECT_EQ(factory.current_idimsys_abort_controller(), second.get());

    // The subdiagram controller made earlier now serves the second one.
    first.reset();
    second->abort();
    EXPECT_TRUE(sub->aborted());
}

TEST_F(FactoryTest, LastChanceKindFollowsModeAndStage)
{
    std::unique_ptr<KLN3_i_idimsys_abort_controller> whole(factory.create_idimsys_abort_controller());
    struct {
        int mode, stage;
        bool within_solver_phases;
    } const cases[] = {
        {0, 4, false}, {3, 0, true}, {3, 5, true}, {1, 4, true}, {1, 5, false},
        {2, 5, true},  {2, 4, false}, {7, 4, false},
    };
    for (const auto& c : cases) {
        factory.set_last_chance_mode(c.mode);
        stage.stage = c.stage;
        std::unique_ptr<KLN3_i_last_chance_abort_controller> lc(factory.create_last_chance_abort_controller(nullptr));
        ASSERT_TRUE(is_a<KLN3_last_chance_abort_controller>(lc.get()));
        EXPECT_EQ(is_a<KLN3_no_subdiagram_nr_last_chance_abort_controller>(lc.get()), c.within_solver_phases)
            << "mode " << c.mode << " stage " << c.stage;
    }
}

TEST_F(FactoryTest, ControllersAreTimedOnceTheTimerRecords)
{
    std::unique_ptr<KLN3_i_idimsys_abort_controller> untimed(factory.create_idimsys_abort_controller());
    EXPECT_FALSE(is_a<KLN3_timed_idimsys_abort_controller>(untimed.get()));

    timer.record(new KLN3_event_timer_record("Started Event Timing"));
    std::unique_ptr<KLN3_i_idimsys_abort_controller> timed(factory.create_idimsys_abort_controller());
    std::unique_ptr<KLN3_i_subdiagram_abort_controller> sub(factory.create_subdiagram_abort_controller(nullptr));
    std::unique_ptr<KLN3_i_last_chance_abort_controller> lc(factory.create_last_chance_abort_controller(nullptr));
    EXPECT_TRUE(is_a<KLN3_timed_idimsys_abort_controller>(timed.get()));
    EXPECT_TRUE(is_a<KLN3_timed_subdiagram_abort_controller>(sub.get()));
    EXPECT_TRUE(is_a<KLN3_timed_last_chance_abort_controller>(lc.get()));
    // The holder names the controller inside the timed one.
    EXPECT_EQ(*factory.holder(), static_cast<KLN3_timed_idimsys_abort_controller*>(timed.get())->wrapped());
}

TEST_F(FactoryTest, PhaseRequestsMakeThePhaseOfTheirKind)
{
    std::unique_ptr<KLN3_i_idimsys_abort_controller> whole(factory.create_idimsys_abort_controller());
    std::unique_ptr<KLN3_i_subdiagram_abort_controller> sub(factory.create_subdiagram_abort_controller(nullptr));
    Orvane::kln3::matrix::v1::matrix m(3, 3);
    std::unique_ptr<KLN3_i_abort_phase> rank(sub->request_matrix_rank_phase(&m));
    std::unique_ptr<KLN3_i_abort_phase> ranks(sub->request_expect_matrix_ranks_phase(&m));
    std::unique_ptr<KLN3_i_abort_phase> degenerate(sub->request_degenerate_linear_phase(&m));
    std::unique_ptr<KLN3_i_abort_phase> general(sub->request_general_linear_phase(&m));
    std::unique_ptr<KLN3_i_abort_phase> last(sub->request_last_chance_phase(1, 5, 0));
    EXPECT_TRUE(is_a<KLN3_i_matrix_rank_abort_phase>(rank.get()));
    EXPECT_EQ(static_cast<KLN3_i_matrix_rank_abort_phase*>(rank.get())->matrix(), &m);
    EXPECT_TRUE(is_a<KLN3_i_expect_matrix_ranks_abort_phase>(ranks.get()));
    EXPECT_TRUE(is_a<KLN3_i_degenerate_linear_abort_phase>(degenerate.get()));
    // A subdiagram controller has no general-linear or last-chance phase.
    EXPECT_FALSE(general->active());
    EXPECT_FALSE(last->active());

    std::unique_ptr<KLN3_i_last_chance_abort_controller> lc(factory.create_last_chance_abort_controller(nullptr));
    std::unique_ptr<KLN3_i_abort_phase> lc_general(lc->request_general_linear_phase(&m));
    std::unique_ptr<KLN3_i_abort_phase> lc_last(lc->request_last_chance_phase(2, 20, 4));
    EXPECT_TRUE(is_a<KLN3_i_general_linear_abort_phase>(lc_general.get()));
    ASSERT_TRUE(is_a<KLN3_i_last_chance_abort_phase>(lc_last.get()));
    EXPECT_EQ(static_cast<KLN3_i_last_chance_abort_phase*>(lc_last.get())->size_minus_reduction(), 16);
}

} // namespace
