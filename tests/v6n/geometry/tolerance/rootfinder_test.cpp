#include "v6n/geometry/tolerance/rootfinder.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/numerics/fval.h"

namespace {

// A function value that counts the live ones.
class counted_fval : public VZ_fval {
public:
    explicit counted_fval(double t)
    {
        parameter = t;
        ++live;
    }
    ~counted_fval() override { --live; }
    static int live;
};
int counted_fval::live = 0;

VZ_fval* value(double t)
{
    return V6N_core_new<counted_fval>(t);
}

// The (start, end) parameters of the spans of a list, from its head.
std::vector<std::pair<double, double>> spans_of(const VZ_fspan_list& list)
{
    std::vector<std::pair<double, double>> out;
    const VZ_listnode* node = list.head;
    if (!node) {
        return out;
    }
    do {
        const auto* span = static_cast<const VZ_fspan*>(node);
        out.emplace_back(span->start->parameter, span->end->parameter);
        node = node->next;
    } while (node != list.head);
    return out;
}

TEST(RootFinderFrames, GlobalRootFinderOwnsItsValues)
{
    counted_fval::live = 0;
    {
        VZ_global_rootfinder finder(value(0.0), value(1.0));
        EXPECT_EQ(finder.search_flags, 0u);
        EXPECT_EQ(finder.search_mode, -1);
        EXPECT_FALSE(finder.search_switches[0]);
        EXPECT_FALSE(finder.search_switches[1]);
        EXPECT_TRUE(finder.search_switches[2]);
        EXPECT_FALSE(finder.search_switches[3]);
        EXPECT_EQ(finder.search_level, 2);
        EXPECT_FALSE(finder.found);

        VZ_fspan* span = finder.current_span();
        ASSERT_NE(span, nullptr);
        EXPECT_TRUE(span->active);
        EXPECT_FALSE(span->marked);
        EXPECT_EQ(span->start->parameter, 0.0);
        EXPECT_EQ(span->end->parameter, 1.0);

        // A search splits the span twice and refines a segmentation, and
        // files records of values it made on the side.
        VZ_fspan* piece = finder.add_span(span, value(0.5));
        ASSERT_NE(piece, nullptr);
        finder.add_span(piece, value(0.75));
        auto spans = spans_of(finder.spans());
        std::set<std::pair<double, double>> covered(spans.begin(), spans.end());
        EXPECT_EQ(covered, (std::set<std::pair<double, double>>{{0.0, 0.5}, {0.5, 0.75}, {0.75, 1.0}}));
        V6N_core_new<VZ_fspan>(finder.segment_list(), nullptr, value(0.0), value(0.25));
        finder.push_fval(V6N_core_new<VZ_rootfinder_fval>(value(0.3)));
        EXPECT_EQ(finder.fvals().size(), 1);
        EXPECT_EQ(counted_fval::live, 7);
    }
    EXPECT_EQ(counted_fval::live, 0);
}

TEST(RootFinderFrames, PiecewiseRootFinderCutsAtBreakpoints)
{
    counted_fval::live = 0;
    {
        VZ_fval* breakpoints[3] = {value(0.25), value(0.5), value(0.75)};
        VZ_piecewise_rootfinder finder(value(0.0), value(1.0), 3, breakpoints);
        // The head is the span at the start, the node after it the span
        // that reaches the end.
        const auto spans = spans_of(finder.spans());
        ASSERT_EQ(spans.size(), 4u);
        EXPECT_EQ(spans[0], std::make_pair(0.0, 0.25));
        EXPECT_EQ(spans[1], std::make_pair(0.75, 1.0));
        const std::set<std::pair<double, double>> covered(spans.begin(), spans.end());
        EXPECT_EQ(covered,
                  (std::set<std::pair<double, double>>{{0.0, 0.25}, {0.25, 0.5}, {0.5, 0.75}, {0.75, 1.0}}));
        EXPECT_EQ(finder.current_span()->start->parameter, 0.0);

        // Cut into pieces, records go to the second stack.
        finder.push_fval(V6N_core_new<VZ_rootfinder_fval>(value(0.1)));
        EXPECT_EQ(finder.fvals().size(), 0);
        EXPECT_EQ(finder.piece_fvals().size(), 1);
        EXPECT_EQ(counted_fval::live, 6);
    }
    EXPECT_EQ(counted_fval::live, 0);

    // Without breakpoints the range is one span and records go to the base.
    {
        VZ_piecewise_rootfinder finder(value(0.0), value(2.0), 0, nullptr);
        finder.push_fval(V6N_core_new<VZ_rootfinder_fval>(value(1.0)));
        EXPECT_EQ(finder.fvals().size(), 1);
        EXPECT_EQ(finder.piece_fvals().size(), 0);
        // A record without a value, and a null record, are disposed of.
        finder.push_fval(V6N_core_new<VZ_rootfinder_fval>(nullptr));
        VZ_delete_rootfinder_fval(nullptr);
    }
    EXPECT_EQ(counted_fval::live, 0);
}

}  // namespace
