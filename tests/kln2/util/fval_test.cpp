#include "kln2/util/fval.h"

#include "kln2/util/fspan.h"
#include "kln2/util/resolution.h"
#include "kln2/util/fval_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using kln2_test::function_spec;
using kln2_test::make_spec;
using kln2_test::test_fval;

const QTW_resolution res(1e-8, 1e-11);

TEST(QtwFval, PreparingEvaluatesOnlyWhenNeeded) {
    auto spec = make_spec([](double t) { return t * t; }, [](double t) { return 2.0 * t; });
    test_fval v(3.0, res, spec);
    EXPECT_EQ(v.nderiv(), -1);
    ASSERT_TRUE(v.prepare_derivs(1));
    EXPECT_EQ(v.value(), 9.0);
    EXPECT_EQ(v.deriv(), 6.0);
    EXPECT_EQ(spec->evaluations, 1);
    EXPECT_TRUE(v.prepare_derivs(0));
    EXPECT_EQ(spec->evaluations, 1);
    v.reset();
    EXPECT_EQ(v.nderiv(), -1);
    EXPECT_EQ(v.value(), 0.0);
}

TEST(QtwFval, DerivativeFailureFallsBackToValue) {
    auto spec = std::make_shared<function_spec>();
    spec->f = [](double t, int order, double* v, double*) {
        *v = t + 1.0;
        return order == 0;
    };
    test_fval v(1.0, res, spec);
    v.try_prepare_derivs(1);
    EXPECT_EQ(v.nderiv(), 0);
    EXPECT_EQ(v.value(), 2.0);
    EXPECT_FALSE(v.prepare_derivs(1));
    EXPECT_EQ(v.nderiv(), 0);
}

TEST(QtwFval, SignBandsAndEquality) {
    auto spec = make_spec([](double) { return 0.0; }, [](double) { return 0.0; });
    spec->value_resolution = 0.25;
    spec->parameter_resolution = 0.5;
    test_fval a(1.0, res, spec), b(1.5, res, spec), c(1.25, res, spec);
    EXPECT_EQ(a.sign(0.25), 0);
    EXPECT_TRUE(a.is_zero(-0.25));
    EXPECT_EQ(a.sign(0.2500001), 1);
    EXPECT_EQ(a.sign(-0.2500001), -1);
    EXPECT_FALSE(a.is_equal(&b));  // exactly the resolution apart
    EXPECT_TRUE(a.is_equal(&c));
    EXPECT_EQ(a.check_clash(&b, 0.0), 1);
    EXPECT_FALSE(a.out_of_bounds());
    EXPECT_EQ(a.bounds(), 0);
}

// A step function that jumps from -1 to +1 at 0.5, with slope 2 on the left
// and 3 on the right.
std::shared_ptr<function_spec> jump_spec() {
    return make_spec([](double t) { return t < 0.5 ? -1.0 + 2.0 * (t - 0.5) : 1.0 + 3.0 * (t - 0.5); },
                     [](double t) { return t < 0.5 ? 2.0 : 3.0; });
}

TEST(QtwFval, DiscontinuitySides) {
    auto spec = jump_spec();
    test_fval v(0.5, res, spec);
    v.add_discontinuity();
    ASSERT_TRUE(v.discontinuous());
    QTW_fval_discontinuity* d = v.discontinuity();
    EXPECT_EQ(d->parent(), &v);
    EXPECT_EQ(d->nleftderiv(), 1);
    EXPECT_EQ(d->nrightderiv(), 1);
    double left = 0.0, right = 0.0, dl = 0.0, dr = 0.0;
    ASSERT_TRUE(d->l_value(&left));
    ASSERT_TRUE(d->r_value(&right));
    EXPECT_NEAR(left, -1.0 - 2e-6, 1e-15);
    EXPECT_NEAR(right, 1.0 + 3e-6, 1e-15);
    ASSERT_TRUE(d->l_deriv(&dl));
    ASSERT_TRUE(d->r_deriv(&dr));
    EXPECT_EQ(dl, 2.0);
    EXPECT_EQ(dr, 3.0);
    EXPECT_EQ(spec->live, 1);  // the side values were released
}

TEST(QtwFval, CopiesOwnTheirDiscontinuity) {
    auto spec = jump_spec();
    test_fval* source = new test_fval(0.5, res, spec);
    source->add_discontinuity();
    test_fval copy(*source);
    ASSERT_TRUE(copy.discontinuous());
    EXPECT_NE(copy.discontinuity(), source->discontinuity());
    EXPECT_EQ(copy.discontinuity()->parent(), &copy);
    delete source;
    double right = 0.0;
    EXPECT_TRUE(copy.discontinuity()->r_value(&right));
    EXPECT_NEAR(right, 1.0 + 3e-6, 1e-15);

    // Assignment replaces the record and keeps the target's resolution.
    const QTW_resolution other_res(1e-6, 1e-9);
    test_fval target(0.0, other_res, spec);
    target = copy;
    EXPECT_EQ(target.t(), 0.5);
    EXPECT_EQ(target.resolution(), &other_res);
    ASSERT_TRUE(target.discontinuous());
    EXPECT_EQ(target.discontinuity()->parent(), &target);
    QTW_fval& self = target;
    self = target;
    EXPECT_TRUE(target.discontinuous());
    EXPECT_EQ(target.discontinuity()->parent(), &target);
}

TEST(QtwFval, CrosserRecord) {
    const QTW_crosser_fval c(0.25, -1.0, 2.0);
    EXPECT_EQ(c.get_parameter(), 0.25);
    EXPECT_EQ(c.get_low_value(), -1.0);
    EXPECT_EQ(c.get_high_value(), 2.0);
}

// ---------------------------------------------------------------- span lists

class span_list : public ::testing::Test {
protected:
    void TearDown() override {
        // Erase from the head towards the tail, as the spans require.
        while (!list.empty())
            list.head()->erase();
        EXPECT_EQ(spec->live, 0);
    }
    test_fval* value(double t) { return new test_fval(t, res, spec); }
    // Spans over the parameters given, in order.
    void build(const std::vector<double>& ts) {
        QTW_fval* start = value(ts[0]);
        for (std::size_t i = 1; i < ts.size(); ++i) {
            QTW_fval* end = value(ts[i]);
            QTW_get_fspan(start, end, &list, res, list.head());
            start = end;
        }
    }
    std::vector<double> starts() {
        std::vector<double> out;
        for (QTW_fspan_list_iter it(&list); it.cur() != nullptr; ++it)
            out.push_back(it->start_fval()->t());
        return out;
    }

    std::shared_ptr<function_spec> spec =
        make_spec([](double t) { return t - 0.3; }, [](double) { return 1.0; });
    QTW_fspan_list list;
};

TEST_F(span_list, SpansMadeWithoutBeforeComeInReverse) {
    test_fval* a = value(0.0);
    test_fval* b = value(1.0);
    test_fval* c = value(2.0);
    QTW_get_fspan(b, c, &list, res, nullptr);
    QTW_get_fspan(a, b, &list, res, nullptr);  // the new head
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.head()->start_fval(), a);
    EXPECT_EQ(list.tail()->end_fval(), c);
    EXPECT_TRUE(list.check());
}

TEST_F(span_list, SplitAtTailMakesNewTail) {
    build({0.0, 1.0});
    QTW_fspan* only = list.head();
    test_fval* mid = value(0.5);
    only->split_at_fval(mid);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(only->end_fval(), mid);
    EXPECT_EQ(list.tail()->start_fval(), mid);
    EXPECT_EQ(list.tail()->end_fval()->t(), 1.0);
    EXPECT_TRUE(list.tail()->is_active());
    // TearDown erases from the head and checks every value went once.
}

TEST_F(span_list, UniteNext) {
    build({0.0, 1.0});
    EXPECT_FALSE(list.head()->unite_next());  // the only span is the tail
    list.head()->split_at_fval(value(0.4));
    list.head()->next()->split_at_fval(value(0.7));
    ASSERT_EQ(starts(), (std::vector<double>{0.0, 0.4, 0.7}));
    QTW_fval* third_start = list.tail()->start_fval();
    ASSERT_TRUE(list.head()->unite_next());
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.head()->end_fval(), third_start);
    EXPECT_EQ(spec->live, 3);
}

TEST_F(span_list, IteratorAndCounts) {
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.tail(), nullptr);
    build({0.0, 1.0, 2.0});
    QTW_fspan_list_iter it(&list);
    it.next();
    EXPECT_EQ(it.cur(), list.tail());
    it.next();
    EXPECT_EQ(it.cur(), nullptr);
    it.first();
    EXPECT_EQ(static_cast<QTW_fspan*>(it), list.head());
    EXPECT_EQ(list.head()->next()->prev(), list.head());
    EXPECT_EQ(list.head()->owner(), &list);
}

TEST_F(span_list, MarchAndMoveToList) {
    test_fval* start = value(0.0);
    test_fval* end = value(2.0);
    double measure = 0.0;
    QTW_fspan_list other;
    QTW_fspan* seed = QTW_get_fspan(start, end, &other, res, nullptr);
    ASSERT_TRUE(seed->march(&list, &measure));
    EXPECT_EQ(measure, 2.0);
    EXPECT_EQ(starts(), (std::vector<double>{0.0, 0.5, 1.0, 1.5}));
    EXPECT_EQ(list.tail()->end_fval(), end);
    // The seed shares its values with the marched spans: unlink it alone.
    seed->set_start_fval(nullptr);
    seed->set_end_fval(nullptr);
    seed->erase();
    other.move_to_list(&list);
    EXPECT_EQ(list.count(), 4);
    list.move_to_list(&other);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(other.count(), 4);
    other.move_to_list(&list);
}

TEST_F(span_list, RefineUnitesRunsOfInactiveSpans) {
    build({0.0, 1.0, 2.0, 3.0, 4.0});
    // Spans that cannot clash are deactivated: here those starting at 0, 1
    // and 3; the span from 2 stays.
    spec->clash = [](double t0, double) { return t0 == 2.0 ? 1 : 0; };
    int count = -1;
    ASSERT_TRUE(list.head()->refine_segmentation(&list, 0.0, &count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(starts(), (std::vector<double>{0.0, 2.0, 3.0}));
    EXPECT_FALSE(list.head()->is_active());
    EXPECT_EQ(list.head()->end_fval()->t(), 2.0);
    EXPECT_TRUE(list.head()->next()->is_active());
    EXPECT_FALSE(list.tail()->is_active());
    list.tail()->reset();
    EXPECT_TRUE(list.tail()->is_active());
}

TEST_F(span_list, RefineWithOneInactiveSpanMergesNothing) {
    build({0.0, 1.0, 2.0, 3.0});
    list.head()->next()->set_active(false);
    int count = -1;
    ASSERT_TRUE(list.head()->refine_segmentation(&list, 0.0, &count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list.count(), 3);
}

} // namespace
