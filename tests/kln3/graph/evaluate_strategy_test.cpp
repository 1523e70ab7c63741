#include "kln3/graph/evaluate_strategy.h"

#include "graph_fixture.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/graph/evaluate_strategy_factory.h"
#include "kln3/solve/set_g_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StrategyTest : ::testing::Test {
    StrategyTest()
    {
        f.use_script();
        // Three partitions: two clusters of 20 meeting at a fixed point and a
        // cluster of 5; partitioning is allowed.
        KLN3_i_partition* p = f.graph().unique_partition();
        anchor = f.model.node(p, true);
        a = f.model.chain(p, 20, anchor);
        b = f.model.chain(p, 20, anchor);
        c = f.model.chain(p, 5);
        f.allow_partitioning();
    }

    KLN3_evaluate_strategy_ptr evaluate(int n = 0, KLN3_basic_g_node** nodes = nullptr)
    {
        return KLN3_evaluate_strategy_ptr(
            new KLN3_evaluate_strategy(&f.graph(), &f.system, KLN3_EVALUATE_STANDARD, n, nodes));
    }

    graph_fixture f;
    test_node* anchor;
    std::vector<test_node*> a, b, c;
};

// A strategy that records the order of the graph's calls.
class recording_strategy : public KLN3_i_evaluate_strategy {
public:
    recording_strategy(KLN3_i_entire_graph* g, std::vector<std::string>& log) : graph_(g), log_(log) {}
    KLN3_i_entire_graph* start() override
    {
        log_.push_back("start");
        return graph_;
    }
    void evaluate_partition(KLN3_partition_ptr& p) override
    {
        log_.push_back("partition " + std::to_string(index_of(p.get())));
    }
    void finish(KLN3_i_entire_graph* g) override { log_.push_back(g == graph_ ? "finish" : "finish elsewhere"); }
    KLN3_solve_type solve_type() override { return KLN3_FULL; }
    const char* name() override { return "recording"; }

private:
    int index_of(KLN3_i_partition* p)
    {
        int i = 0;
        for (KLN3_const_vector_iterator it = graph_->partition_iterator(); it.more(); it.next(), ++i)
            if (it.current() == p)
                return i;
        return -1;
    }

    KLN3_i_entire_graph* graph_;
    std::vector<std::string>& log_;
};

TEST_F(StrategyTest, GraphRunsStartThenEveryPartitionInOrderThenFinish)
{
    f.graph().create_partitions();
    ASSERT_EQ(f.graph().n_partitions(), 3);
    std::vector<std::string> log;
    KLN3_evaluate_strategy_ptr s(new recording_strategy(&f.graph(), log));
    f.graph().evaluate(s);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "partition 0", "partition 1", "partition 2", "finish"}));
}

TEST_F(StrategyTest, FullEvaluationSplitsTheGraphAndEvaluatesEachPartitionOnce)
{
    // The caller's nodes reach the partitions that hold them, in order.
    KLN3_basic_g_node* nodes[] = {c[0], nullptr, a[1], c[2]};
    KLN3_evaluate_strategy_ptr s = evaluate(4, nodes);
    f.system.set_entry_function("KLN3 EVALUATE");
    f.graph().evaluate(s);
    ASSERT_EQ(f.graph().n_partitions(), 3);
    ASSERT_EQ(f.script.order.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.script.order[static_cast<std::size_t>(i)], f.partition(i));
    EXPECT_EQ(f.script.calls[0], "evaluate 0");  // partition 0 holds none of them
    EXPECT_EQ(f.script.calls[1], "evaluate 1");
    EXPECT_EQ(f.script.calls[2], "evaluate 2");
    EXPECT_EQ(s->solve_type(), KLN3_FULL);
    EXPECT_TRUE(f.graph().computed());
    // Finish: the checksum line under the entry label, the statuses output.
    EXPECT_EQ(std::string(f.graph().checksum_string()).rfind("KLN3 EVALUATE KLN_CHECKSUM: ", 0), 0u);
    EXPECT_EQ(std::string(f.graph().solve_signature_string()).rfind("KLN3 EVALUATE KLN_SOLVE_SIGNATURE: 7,", 0), 0u);
    EXPECT_EQ(a[0]->outputs, 1);
    EXPECT_EQ(f.script.alive, 0);
}

TEST_F(StrategyTest, EvaluationResetsTheAbortControllerAndStatistics)
{
    KLN3_i_idimsys_abort_controller* controller = f.system.abort_controller();
    controller->abort();
    KLN3_evaluate_strategy_ptr s = evaluate();
    f.graph().evaluate(s);
    EXPECT_FALSE(controller->aborted());
    EXPECT_FALSE(f.system.last_solve_was_aborted());
}

TEST_F(StrategyTest, GraphWhoseSolverCannotRunReportsNotEvaluated)
{
    f.system.factory = nullptr;  // the library's own factory: no solve driver
    KLN3_evaluate_strategy_ptr s = evaluate();
    f.graph().evaluate(s);
    EXPECT_EQ(f.graph().n_partitions(), 3);
    EXPECT_FALSE(f.graph().computed());
    EXPECT_FALSE(f.graph().ever_evaluated());
    int x = 0, y = 0, z = 0;
    EXPECT_EQ(f.graph().constraint_balance(&x, &y, &z), KLN3_CONSBAL_NOT_EVALUATED);
    // Nothing moved and nothing is left to undo.
    f.graph().undo_evaluation(KLN3_UNDO_TO_PREVIOUS);
    EXPECT_FALSE(f.graph().undone());
    // A re-evaluation says it could not be incremental, a drag that it failed.
    KLN3_evaluate_strategy_ptr again(
        new KLN3_re_evaluate_strategy(&f.graph(), &f.system, false, KLN3_EVALUATE_STANDARD, 0, nullptr));
    f.graph().evaluate(again);
    EXPECT_EQ(again->solve_type(), KLN3_FULL);
    KLN3_drag_result result = KLN3_DRAG_SUCCEEDED;
    double point[3] = {0.0, 0.0, 0.0}, direction[3] = {1.0, 0.0, 0.0};
    KLN3_evaluate_strategy_ptr drag(new KLN3_drag_by_ray_strategy(&f.graph(), &f.system, a[0], point, direction,
                                                                  KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE,
                                                                  &result));
    f.graph().evaluate(drag);
    EXPECT_EQ(result, KLN3_DRAG_FAILED);
    EXPECT_EQ(drag->solve_type(), KLN3_FULL);
    EXPECT_FALSE(f.graph().drag_computed());
    // Moving and evaluating fails the same way, node by node.
    KLN3_g_node* moved[] = {a[0]};
    KLN3_m_and_e_outcome outcomes[1] = {KLN3_M_AND_E_SOLVED};
    EXPECT_EQ(KLN3_evaluates::move_and_evaluate(f.system.solver_factory(), f.globals(), f.graph().unique_partition(),
                                                1, moved, nullptr, nullptr, nullptr, KLN3_MOVE_EVAL_STANDARD,
                                                outcomes),
              KLN3_M_AND_E_FAILED);
    EXPECT_EQ(outcomes[0], KLN3_M_AND_E_FAILED);
}

TEST_F(StrategyTest, ReEvaluationKeepsTheGraphWhenNothingAsksForAReset)
{
    KLN3_evaluate_strategy_ptr first = evaluate();
    f.graph().evaluate(first);
    ASSERT_EQ(f.graph().n_partitions(), 3);
    f.script.re_evaluate_answers[f.partition(1)] = KLN3_FULL;
    auto* re = new KLN3_re_evaluate_strategy(&f.graph(), &f.system, true, KLN3_EVALUATE_STANDARD, 0, nullptr);
    KLN3_evaluate_strategy_ptr owner(re);
    f.graph().evaluate(owner);
    EXPECT_FALSE(re->reinitialise());
    EXPECT_TRUE(re->keep_cache());
    EXPECT_EQ(f.graph().n_partitions(), 3);  // neither merged nor split again
    EXPECT_EQ(re->solve_type(), KLN3_FULL);  // one partition could not be incremental

    f.script.re_evaluate_answers.clear();
    KLN3_evaluate_strategy_ptr incremental(
        new KLN3_re_evaluate_strategy(&f.graph(), &f.system, true, KLN3_EVALUATE_STANDARD, 0, nullptr));
    f.graph().evaluate(incremental);
    EXPECT_EQ(incremental->solve_type(), KLN3_INCREMENTAL);
}

TEST_F(StrategyTest, ReEvaluationInAnotherModeStartsAgain)
{
    KLN3_evaluate_strategy_ptr first = evaluate();
    f.graph().evaluate(first);
    auto* re = new KLN3_re_evaluate_strategy(&f.graph(), &f.system, false, KLN3_EVALUATE_RELAXATION, 0, nullptr);
    KLN3_evaluate_strategy_ptr owner(re);
    f.graph().evaluate(owner);
    EXPECT_TRUE(re->reinitialise());
    EXPECT_FALSE(re->keep_cache());
    EXPECT_EQ(f.graph().n_partitions(), 3);  // merged, then split afresh
    EXPECT_EQ(f.partition(0)->evaluate_mode(), KLN3_EVALUATE_RELAXATION);
}

TEST_F(StrategyTest, DragsRunOnOneMergedPartitionAndAFailureSurvives)
{
    KLN3_evaluate_strategy_ptr first = evaluate();
    f.graph().evaluate(first);
    ASSERT_EQ(f.graph().n_partitions(), 3);
    f.globals().set_apply_biases(3);
    KLN3_drag_result result = KLN3_DRAG_FAILED;
    double point[3] = {0.0, 0.0, 0.0}, direction[3] = {0.0, 1.0, 0.0};
    {
        KLN3_evaluate_strategy_ptr drag(new KLN3_drag_by_ray_strategy(
            &f.graph(), &f.system, a[0], point, direction, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE, &result));
        EXPECT_EQ(result, KLN3_DRAG_SUCCEEDED);
        EXPECT_EQ(f.globals().settings().apply_biases(), 0);  // biases off for the drag
        f.script.calls.clear();
        f.graph().evaluate(drag);
        EXPECT_EQ(f.graph().n_partitions(), 1);
        EXPECT_EQ(f.script.calls, (std::vector<std::string>{"drag_by_ray"}));
        EXPECT_EQ(drag->solve_type(), KLN3_INCREMENTAL);
        EXPECT_TRUE(f.graph().drag_computed());
    }
    EXPECT_EQ(f.globals().settings().apply_biases(), 3);

    // Over two partitions, a failure in the first survives a success.
    auto* drag = new KLN3_drag_by_ray_strategy(&f.graph(), &f.system, a[0], point, direction,
                                               KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE, &result);
    KLN3_evaluate_strategy_ptr owner(drag);
    KLN3_partition_ptr first_part(new KLN3_partition(f.globals(), nullptr));
    KLN3_partition_ptr second_part(new KLN3_partition(f.globals(), nullptr));
    f.script.drag_results[first_part.get()] = KLN3_DRAG_FAILED;
    drag->evaluate_partition(first_part);
    drag->evaluate_partition(second_part);
    EXPECT_EQ(result, KLN3_DRAG_FAILED);
}

TEST_F(StrategyTest, NullDragMovesNothingAndOutputsNothing)
{
    KLN3_drag_result result = KLN3_DRAG_SUCCEEDED;
    KLN3_evaluate_strategy_ptr drag(new KLN3_null_drag_strategy(
        &f.graph(), &f.system, "KLN3_evaluate_strategy::drag_by_ray", "KLN3 DYNAMIC_EVALUATE1", &result));
    EXPECT_EQ(result, KLN3_DRAG_FAILED);
    EXPECT_STREQ(f.system.entry_function(), "KLN3 DYNAMIC_EVALUATE1");
    EXPECT_STREQ(drag->name(), "KLN3_evaluate_strategy::drag_by_ray");
    f.graph().evaluate(drag);
    EXPECT_EQ(drag->solve_type(), KLN3_FULL);
    EXPECT_TRUE(f.script.calls.empty());
    EXPECT_TRUE(f.graph().ever_evaluated());
    EXPECT_EQ(a[0]->outputs, 0);
    EXPECT_STREQ(f.graph().checksum_string(), "");
    EXPECT_EQ(KLN3_transform_switch(f.globals()), KLN3_AT_NORMAL);
}

TEST_F(StrategyTest, PinningWeighsTheFirstNodeMostAndPutsEverythingBack)
{
    f.system.set_try_harder_solving_biases(true);
    const std::vector<KLN3_g_node*> pinned{a[0], a[1], a[2]};
    double transform[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    auto make = [&]() {
        auto* inner = new KLN3_drag_by_transform_strategy(&f.graph(), &f.system, {b[0]}, transform,
                                                          KLN3_DT_TRANSLATION, KLN3_DRAG_MINIMUM_MOVE,
                                                          KLN3_DRAG_POSSIBLE, nullptr);
        return new KLN3_pinned_drag_strategy_decorator(inner, &f.graph(), &f.system, pinned);
    };
    {
        KLN3_pinned_drag_strategy_decorator* pinning = make();
        KLN3_evaluate_strategy_ptr owner(pinning);
        EXPECT_TRUE(pinning->needs_initialise());
        EXPECT_TRUE(f.system.dragging_biases());
        EXPECT_TRUE(f.system.super_strong_biases());
        EXPECT_FALSE(f.system.try_harder_solving_biases());
        EXPECT_EQ(f.globals().settings().apply_biases(), 1);
        EXPECT_EQ(a[0]->resolve_bias().bias(KLN3_RES_BIAS_STRONG), 3.0);
        EXPECT_EQ(a[1]->resolve_bias().bias(KLN3_RES_BIAS_STRONG), 2.0);
        EXPECT_EQ(a[2]->resolve_bias().bias(KLN3_RES_BIAS_STRONG), 1.0);
        EXPECT_TRUE(a[0]->being_pinned());
        EXPECT_TRUE(b[3]->resolve_bias().using_pinned_biases());
        f.graph().evaluate(owner);
        EXPECT_EQ(f.script.calls.back(), "drag_by_transform");
    }
    EXPECT_FALSE(f.system.dragging_biases());
    EXPECT_FALSE(f.system.super_strong_biases());
    EXPECT_TRUE(f.system.try_harder_solving_biases());
    EXPECT_FALSE(a[0]->being_pinned());
    EXPECT_FALSE(b[3]->resolve_bias().using_pinned_biases());
    EXPECT_EQ(a[0]->resolve_bias().bias(KLN3_RES_BIAS_STRONG), 0.0);  // the user's own biases again
    // The same nodes pinned again need no new start.
    KLN3_pinned_drag_strategy_decorator* again = make();
    KLN3_evaluate_strategy_ptr owner(again);
    EXPECT_FALSE(again->needs_initialise());
}

// The factory's choices.

struct FactoryTest : StrategyTest {
    KLN3_evaluate_strategy_factory factory{&f.graph(), f.globals()};
    KLN3_drag_result result = KLN3_DRAG_SUCCEEDED;
    double point[3] = {0.0, 0.0, 0.0};
    double direction[3] = {1.0, 0.0, 0.0};
    double transform[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

template <typename T>
bool is_a(const KLN3_evaluate_strategy_ptr& s)
{
    return dynamic_cast<T*>(s.get()) != nullptr;
}

TEST_F(FactoryTest, EvaluationsAreNamedForTheirTimers)
{
    EXPECT_STREQ(factory.make_evaluate_strategy(KLN3_EVALUATE_STANDARD, 0, nullptr)->name(),
                 "KLN3_evaluate_strategy::evaluate");
    EXPECT_STREQ(factory.make_re_evaluate_strategy(false, KLN3_EVALUATE_STANDARD, 0, nullptr)->name(),
                 "KLN3_evaluate_strategy::re_evaluate");
}

TEST_F(FactoryTest, RayDragsOfOneNodeAndOfSeveral)
{
    KLN3_evaluate_strategy_ptr one = factory.make_drag_by_ray_strategy(a[0], point, direction, &result,
                                                                       KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    EXPECT_TRUE(is_a<KLN3_drag_by_ray_strategy>(one));
    KLN3_g_node* nodes[] = {a[0], a[1]};
    KLN3_evaluate_strategy_ptr two = factory.make_drag_by_ray_multiple_strategy(
        2, nodes, point, direction, &result, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    EXPECT_TRUE(is_a<KLN3_drag_by_ray_multiple_strategy>(two));
    EXPECT_STREQ(two->name(), "KLN3_evaluate_strategy::drag_by_ray_multiple");
    // One node in the multiple form is the one-node drag, refused under
    // the one-node label.
    KLN3_g_node* none[] = {nullptr};
    KLN3_evaluate_strategy_ptr refused = factory.make_drag_by_ray_multiple_strategy(
        1, none, point, direction, &result, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    EXPECT_TRUE(is_a<KLN3_null_drag_strategy>(refused));
    EXPECT_STREQ(refused->name(), "KLN3_evaluate_strategy::drag_by_ray");
    EXPECT_STREQ(f.system.entry_function(), "KLN3 DYNAMIC_EVALUATE1");
    EXPECT_EQ(result, KLN3_DRAG_FAILED);
    KLN3_evaluate_strategy_ptr empty = factory.make_drag_by_ray_multiple_strategy(
        0, nodes, point, direction, &result, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    EXPECT_TRUE(is_a<KLN3_null_drag_strategy>(empty));
    EXPECT_STREQ(f.system.entry_function(), "KLN3 DYNAMIC_EVALUATE2");
}

TEST_F(FactoryTest, TransformDragChecksItsNodes)
{
    KLN3_g_node* nodes[] = {a[0]};
    KLN3_evaluate_strategy_ptr ok = factory.make_drag_by_transform_strategy(
        1, nodes, transform, &result, KLN3_DT_TRANSLATION, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    EXPECT_TRUE(is_a<KLN3_drag_by_transform_strategy>(ok));
    EXPECT_STREQ(ok->name(), "KLN3_evaluate_strategy::drag_by_transform");
    // A point cannot change its radius.
    KLN3_evaluate_strategy_ptr refused = factory.make_drag_by_transform_strategy(
        1, nodes, transform, &result, KLN3_DT_RADIUS, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    EXPECT_TRUE(is_a<KLN3_null_drag_strategy>(refused));
    EXPECT_STREQ(f.system.entry_function(), "KLN3 DYNAMIC_EVALUATE4");
}

TEST_F(FactoryTest, OneMovingNodeAmongPinnedOnesDragsAsOneTransform)
{
    KLN3_g_node* nodes[] = {a[0], a[1], a[2]};
    double (*transforms[])[4] = {transform, transform, transform};
    KLN3_drag_transformation kinds[] = {KLN3_DT_DO_NOT_MOVE, KLN3_DT_TRANSLATION, KLN3_DT_DO_NOT_MOVE};
    double radii[] = {0.0, 0.0, 0.0};
    KLN3_evaluate_strategy_ptr s = factory.make_drag_by_transform_multiple_with_radius_strategy(
        3, nodes, 3, nodes, transforms, radii, &result, kinds, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    auto* pinning = dynamic_cast<KLN3_pinned_drag_strategy_decorator*>(s.get());
    ASSERT_NE(pinning, nullptr);
    EXPECT_EQ(pinning->pinned(), (std::vector<KLN3_g_node*>{a[0], a[2]}));
    auto* inner = dynamic_cast<KLN3_drag_by_transform_strategy*>(pinning->wrapped());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->nodes(), (std::vector<KLN3_g_node*>{a[1]}));
    EXPECT_EQ(inner->transformation(), KLN3_DT_TRANSLATION);
}

TEST_F(FactoryTest, OneTranslationDragsEveryMovingNodeByItsTransform)
{
    // The entry along a curve counts as no rigid motion, but its node moves
    // with the one translation.
    KLN3_g_node* nodes[] = {a[0], a[1], a[2]};
    double other[4][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double (*transforms[])[4] = {transform, other, other};
    KLN3_drag_transformation kinds[] = {KLN3_DT_TRANSLATION, KLN3_DT_ALONG_CURVE, KLN3_DT_DO_NOT_MOVE};
    KLN3_evaluate_strategy_ptr s = factory.make_drag_by_transform_multiple_with_radius_strategy(
        3, nodes, 3, nodes, transforms, nullptr, &result, kinds, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    auto* pinning = dynamic_cast<KLN3_pinned_drag_strategy_decorator*>(s.get());
    ASSERT_NE(pinning, nullptr);
    EXPECT_EQ(pinning->pinned(), (std::vector<KLN3_g_node*>{a[2]}));
    auto* inner = dynamic_cast<KLN3_drag_by_transform_strategy*>(pinning->wrapped());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->nodes(), (std::vector<KLN3_g_node*>{a[0], a[1]}));
    EXPECT_EQ(inner->transform(), transform);
    EXPECT_EQ(inner->transformation(), KLN3_DT_TRANSLATION);
}

TEST_F(FactoryTest, AxialRotationDragsTheNodeWithItsAxis)
{
    KLN3_g_node* nodes[] = {a[0]};
    KLN3_g_node* partners[] = {b[0]};
    double (*transforms[])[4] = {transform};
    KLN3_drag_transformation kinds[] = {KLN3_DT_AXIAL_ROTATION};
    KLN3_evaluate_strategy_ptr s = factory.make_drag_by_transform_multiple_with_radius_strategy(
        1, nodes, 1, partners, transforms, nullptr, &result, kinds, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    auto* inner = dynamic_cast<KLN3_drag_by_transform_strategy*>(s.get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->nodes(), (std::vector<KLN3_g_node*>{a[0], b[0]}));
    EXPECT_EQ(inner->transformation(), KLN3_DT_AXIAL_ROTATION);
}

TEST_F(FactoryTest, TwoRigidMotionsDragAsATransformPerNode)
{
    KLN3_g_node* nodes[] = {a[0], a[1]};
    double (*transforms[])[4] = {transform, transform};
    KLN3_evaluate_strategy_ptr s = factory.make_drag_by_transform_multiple_strategy(
        2, nodes, 2, nodes, transforms, &result, KLN3_DT_TRANSLATION, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    auto* multiple = dynamic_cast<KLN3_drag_by_transform_multiple_with_radius_strategy*>(s.get());
    ASSERT_NE(multiple, nullptr);
    EXPECT_STREQ(s->name(), "KLN3_evaluate_strategy::drag_by_transform_multiple");
    EXPECT_STREQ(f.system.entry_function(), "KLN3 DYNAMIC_EVALUATE5");
    EXPECT_EQ(multiple->nodes().size(), 2u);
    EXPECT_TRUE(multiple->radii().empty());
    // Running it hands the partition one transform per node.
    f.graph().evaluate(s);
    EXPECT_EQ(f.script.calls.back(), "drag_by_transforms");
}

TEST_F(FactoryTest, RefusedTransformPerNodeDragCarriesItsCallsLabel)
{
    KLN3_g_node* nodes[] = {a[0], a[1]};
    double (*transforms[])[4] = {transform, transform};
    // Maximum move takes exactly one rigid motion.
    KLN3_evaluate_strategy_ptr s = factory.make_drag_by_transform_multiple_strategy(
        2, nodes, 2, nodes, transforms, &result, KLN3_DT_TRANSLATION, KLN3_DRAG_MAXIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    EXPECT_TRUE(is_a<KLN3_null_drag_strategy>(s));
    EXPECT_STREQ(s->name(), "KLN3_evaluate_strategy::drag_by_transform_multiple");
    EXPECT_STREQ(f.system.entry_function(), "KLN3 DYNAMIC_EVALUATE5");
    // A single rigid motion without a transform to drag by is refused too.
    double (*missing[])[4] = {nullptr, nullptr};
    KLN3_drag_transformation kinds[] = {KLN3_DT_TRANSLATION, KLN3_DT_DO_NOT_MOVE};
    KLN3_evaluate_strategy_ptr t = factory.make_drag_by_transform_multiple_with_radius_strategy(
        2, nodes, 2, nodes, missing, nullptr, &result, kinds, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    EXPECT_TRUE(is_a<KLN3_null_drag_strategy>(t));
    EXPECT_STREQ(f.system.entry_function(), "KLN3 DYNAMIC_EVALUATE6");
}

TEST_F(FactoryTest, RelativeDragNeedsRigidSets)
{
    KLN3_g_node* sets[] = {a[0]};
    KLN3_g_node* references[] = {b[0]};
    KLN3_drag_transformation kinds[] = {KLN3_DT_GENERAL};
    KLN3_evaluate_strategy_ptr s = factory.make_drag_relative_strategy(
        1, sets, references, nullptr, nullptr, nullptr, kinds, nullptr, &result, KLN3_DRAG_MINIMUM_MOVE);
    EXPECT_TRUE(is_a<KLN3_null_drag_strategy>(s));
    EXPECT_STREQ(s->name(), "KLN3_evaluate_strategy::drag_relative");
    EXPECT_STREQ(f.system.entry_function(), "KLN3 DYNAMIC_EVALUATE3");
}

TEST_F(FactoryTest, MoveAndEvaluateGoesThroughASolverOfThePartition)
{
    KLN3_g_node* moved[] = {a[0]};
    EXPECT_EQ(KLN3_evaluates::move_and_evaluate(f.system.solver_factory(), f.globals(), f.graph().unique_partition(),
                                                1, moved, nullptr, nullptr, KLN3_MOVE_EVAL_STANDARD),
              KLN3_M_AND_E_SOLVED);
    EXPECT_EQ(f.script.calls, (std::vector<std::string>{"move_and_evaluate"}));
    EXPECT_EQ(f.script.alive, 0);
}

} // namespace
