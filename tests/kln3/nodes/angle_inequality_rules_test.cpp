#include "kln3/nodes/angle_inequality_rules.h"

#include "kln3/nodes/relation_fixture.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/analysis/type_class.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using rel::graph;
constexpr double pi = std::numbers::pi;

TEST(AngleInequalities, LimitsDecideBetweenZeroAndPi)
{
    graph g;
    const double res = g.g().resnor();
    const struct {
        bool has_lower;
        double lower;
        bool has_upper;
        double upper;
        bool allowed;
        int code;
    } rows[] = {
        {true, -0.1, true, 0.1, true, KLN3_ALLOWED_ANGLES_ZERO},
        {true, pi - 0.1, true, pi + 0.1, true, KLN3_ALLOWED_ANGLES_PI},
        {true, 1.0, true, 2.0, false, 0},
        {true, -0.1, true, pi + 0.1, true, KLN3_ALLOWED_ANGLES_BOTH},
        {false, 0.0, true, 2.0, true, KLN3_ALLOWED_ANGLES_BOTH},
        {true, 1.0, false, 0.0, true, KLN3_ALLOWED_ANGLES_BOTH},
        // Empty beyond the resolution: nothing; within it: the bound itself.
        {true, 0.5, true, 0.4, false, 0},
        {true, 0.5 * res, true, 0.0, true, KLN3_ALLOWED_ANGLES_ZERO},
        // 2 pi counts as 0; a range ending just short of a full turn too.
        {true, 2 * pi - 0.1, true, 2 * pi + 0.1, true, KLN3_ALLOWED_ANGLES_ZERO},
        {true, 1.0, true, 2 * pi - 0.5 * res, true, KLN3_ALLOWED_ANGLES_BOTH},
        {true, 4.0, true, 2 * pi - 0.5 * res, true, KLN3_ALLOWED_ANGLES_ZERO},
    };
    for (const auto& r : rows) {
        int code = -1;
        EXPECT_EQ(KLN3_angle_inequality_rules::classify_limits(g.g(), r.has_lower, r.lower, r.has_upper, r.upper,
                                                               &code),
                  r.allowed)
            << r.lower << " " << r.upper;
        if (r.allowed) {
            EXPECT_EQ(code, r.code) << r.lower << " " << r.upper;
        }
    }
}

// A variable whose limits the test sets.
class limited_variable : public KLN3_variable_g_node {
public:
    limited_variable(KLN3_kln3_globals& g, KLN3_node_list* list) : KLN3_variable_g_node(g, list, 1) {}
    bool bounds(bool* has_lower, double* lower, bool* has_upper, double* upper) override
    {
        *has_lower = has_lo, *lower = lo, *has_upper = has_hi, *upper = hi;
        return limited;
    }
    bool limited = true, has_lo = true, has_hi = true;
    double lo = 0.0, hi = 0.0;
};

TEST(AngleInequalities, VariableWithoutLimitsIsRefused)
{
    graph g;
    KLN3_node_list list;
    limited_variable v(g.g(), &list);
    KLN3_angle_inequality_rules rules(g.g(), g.partition);
    int code = -1;
    v.lo = pi - 0.1, v.hi = pi + 0.1;
    EXPECT_TRUE(rules.allowed_angles(&v, &code));
    EXPECT_EQ(code, KLN3_ALLOWED_ANGLES_PI);
    v.limited = false;
    EXPECT_FALSE(rules.allowed_angles(&v, &code));
    EXPECT_FALSE(rules.allowed_angles(nullptr, &code));
}

TEST(AngleInequalities, NearestAdmissibleAngle)
{
    graph g;
    const double res = g.g().resnor();
    const struct {
        double lower, upper;
        int kind;
        double value;
        bool found;
        double expected;
    } rows[] = {
        {5.0, 8.0, KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI, 7.0, true, 2 * pi},
        {0.5, 6.0, KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI, 3.0, false, 0.0},
        {0.5, 6.0, KLN3_ADMISSIBLE_PI_PLUS_MULTIPLES_OF_TWO_PI, 5.5, true, pi},
        {-7.0, 7.0, KLN3_ADMISSIBLE_MULTIPLES_OF_PI, 2.0, true, pi},
        {-7.0, 7.0, KLN3_ADMISSIBLE_MULTIPLES_OF_PI, -5.0, true, -2 * pi},
        // Halfway between 0 and pi: the lower one.
        {-7.0, 7.0, KLN3_ADMISSIBLE_MULTIPLES_OF_PI, pi / 2, true, 0.0},
        {-10.0, 10.0, KLN3_ADMISSIBLE_PI_PLUS_MULTIPLES_OF_TWO_PI, -2.0, true, -pi},
        // A candidate just outside, within the resolution, is admissible.
        {0.5 * res, 1.0, KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI, 0.7, true, 0.0},
        {2.0 * res, 1.0, KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI, 0.7, false, 0.0},
        // Unknown kind, empty range.
        {-7.0, 7.0, 3, 1.0, false, 0.0},
        {1.0, 0.5, KLN3_ADMISSIBLE_MULTIPLES_OF_PI, 1.0, false, 0.0},
    };
    for (const auto& r : rows) {
        double v = r.value;
        EXPECT_EQ(KLN3_nearest_admissible_angle(g.g(), true, r.lower, true, r.upper, r.kind, &v), r.found)
            << r.lower << " " << r.upper << " " << r.kind;
        EXPECT_DOUBLE_EQ(v, r.found ? r.expected : r.value) << r.lower << " " << r.upper << " " << r.kind;
    }
    double v = 1.0;
    EXPECT_FALSE(KLN3_nearest_admissible_angle(g.g(), false, 0.0, true, 7.0, 0, &v));
    EXPECT_FALSE(KLN3_nearest_admissible_angle(g.g(), true, 0.0, false, 7.0, 0, &v));
    EXPECT_EQ(v, 1.0);
}

TEST(AngleInequalities, ParallelAndPerpendicularAllowance)
{
    graph g;
    const double res = g.g().resnor();
    const struct {
        bool has_lower;
        double lower;
        bool has_upper;
        double upper;
        bool parallel, perpendicular;
    } rows[] = {
        {false, 0.0, false, 0.0, true, true},
        {true, 1.0, false, 0.0, true, true},
        {true, 2.0, true, 1.0, false, false},
        {true, -0.1, true, 0.1, true, false},
        {true, 1.5, true, 1.7, false, true},
        {true, 3.0, true, 3.2, true, false},
        {true, 4.6, true, 4.8, false, true},
        {true, 0.2, true, 1.0, false, false},
        {true, 0.2, true, pi - 0.5 * res, true, true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(KLN3_angle_limits_allow_parallel(g.g(), r.has_lower, r.lower, r.has_upper, r.upper), r.parallel)
            << r.lower << " " << r.upper;
        EXPECT_EQ(KLN3_angle_limits_allow_perpendicular(g.g(), r.has_lower, r.lower, r.has_upper, r.upper),
                  r.perpendicular)
            << r.lower << " " << r.upper;
    }
}

// --- The two passes over a partition ---------------------------------------

namespace passes {

// A line that records the parallels it is asked to add.
class recording_line : public rel::node {
public:
    using rel::node::node;
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list*, bool, int alignment, int,
                                int) override
    {
        added.push_back({other, type, alignment});
        return nullptr;
    }
    struct call {
        KLN3_g_node* other;
        int type;
        int alignment;
    };
    std::vector<call> added;
};

// An angle dimension whose variable is limited only by rigid inequalities.
class limited_angle : public rel::dimension {
public:
    using rel::dimension::dimension;
    bool has_only_rigid_inequality() override { return true; }
};

// Two lines already in one direction class, an angle between them with its
// variable, and an inequality in the partition (both counted by its cached
// data).
struct parallel_pair {
    graph g;
    KLN3_node_list variables;
    recording_line* a = line(KLN3_vec_3d(0, 0, 0));
    recording_line* b = line(KLN3_vec_3d(1, 0, 0));
    limited_variable* v = new limited_variable(g.g(), &variables);
    limited_angle* d = nullptr;

    parallel_pair()
    {
        a->initialise_classes();
        b->initialise_classes();
        a->direction_class()->include(b->direction_class());
        d = new limited_angle(g.g(), &g.d_list, 1);
        g.dnodes.push_back(d);
        auto* h1 = new KLN3_h_node(g.g(), a->h_list(), d, a);
        auto* h2 = new KLN3_h_node(g.g(), b->h_list(), d, b);
        h1->set_gnode(a);
        h2->set_gnode(b);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        g.small.push_back(h1);
        g.small.push_back(h2);
        d->set_variable_g(v);
        KLN3_ref_v_node::make(d);
        auto* e = new KLN3_e_node(g.g(), g.partition->equation_list(), true, true);
        KLN3_ref_v_node::make(e);
    }
    ~parallel_pair()
    {
        if (KLN3_ref_v_node* r = d->ref_node())
            r->erase();
        delete v;
    }
    recording_line* line(KLN3_vec_3d at)
    {
        g.geometries.push_back(
            std::make_unique<rel::geometry>(g.g(), KLN3_GT_LINE, at, KLN3_vec_3d(0, 0, 1), 1.0));
        auto* n = new recording_line(g.g(), &g.g_list, KLN3_GT_LINE, g.geometries.back().get());
        n->move_to_tail();
        g.geometries.back()->set_my_gnode(n);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            n->set_type_nodes(f, KLN3_new_type_nodes(KLN3_GT_LINE));
        g.gnodes.push_back(n);
        return n;
    }
    void limits(double lo, double hi)
    {
        v->lo = lo;
        v->hi = hi;
    }
    KLN3_angle_inequality_rules rules() { return KLN3_angle_inequality_rules(g.g(), g.partition); }
};

TEST(AngleInequalityPasses, TheAngleBetweenKnownParallelsIsTheCandidate)
{
    parallel_pair s;
    EXPECT_EQ(s.rules().collect_candidates(), std::vector<KLN3_d_node*>{s.d});
    // Twice: the marks of the first collection were cleared.
    EXPECT_EQ(s.rules().collect_candidates(), std::vector<KLN3_d_node*>{s.d});
    // Not when pruned.
    s.d->set_pruned(true);
    EXPECT_TRUE(s.rules().collect_candidates().empty());
}

TEST(AngleInequalityPasses, BeforeAlignmentsTheLimitsChooseTheSense)
{
    const struct {
        double lo, hi;
        int alignment;  // of the parallel asked for, 0 none
        bool resolvable;
    } rows[] = {
        {-0.1, 0.1, 1, true},
        {pi - 0.1, pi + 0.1, 2, true},
        {-0.1, pi + 0.1, 0, true},
        {1.0, 2.0, 0, false},
    };
    for (const auto& r : rows) {
        parallel_pair s;
        s.limits(r.lo, r.hi);
        s.rules().process_before_alignments();
        SCOPED_TRACE(r.lo);
        if (r.alignment == 0) {
            EXPECT_TRUE(s.a->added.empty());
        } else {
            ASSERT_EQ(s.a->added.size(), 1u);
            EXPECT_EQ(s.a->added[0].other, s.b);
            EXPECT_EQ(s.a->added[0].type, 4);
            EXPECT_EQ(s.a->added[0].alignment, r.alignment);
        }
        EXPECT_EQ(s.d->status() == 3, !r.resolvable);
        EXPECT_EQ(s.a->status() == 3, !r.resolvable);
        EXPECT_EQ(s.b->status() == 3, !r.resolvable);
    }
}

TEST(AngleInequalityPasses, AnAlignmentClassThatContradictsTheLimits)
{
    parallel_pair s;
    s.a->merge_direction_alignment_classes(s.b, false);
    int sign = 0;
    ASSERT_TRUE(s.a->same_direction_alignment_class(s.b, &sign));
    ASSERT_EQ(sign, -1);
    s.limits(-0.1, 0.1);
    s.rules().process_before_alignments();
    EXPECT_EQ(s.d->status(), 3);
    EXPECT_TRUE(s.a->added.empty());
}

TEST(AngleInequalityPasses, AfterAlignmentsTheVariableIsFixed)
{
    parallel_pair s;
    s.a->merge_direction_alignment_classes(s.b, true);
    s.limits(5.0, 8.0);
    s.v->set_value(7.0);
    s.rules().process_after_alignments();
    EXPECT_DOUBLE_EQ(s.v->value(), 2 * pi);
    EXPECT_TRUE(s.d->active_redundant());
    EXPECT_NE(s.d->status(), 3);

    // No multiple of 2 pi in the limits.
    parallel_pair t;
    t.a->merge_direction_alignment_classes(t.b, true);
    t.limits(0.5, 6.0);
    t.v->set_value(1.0);
    t.rules().process_after_alignments();
    EXPECT_DOUBLE_EQ(t.v->value(), 1.0);
    EXPECT_EQ(t.d->status(), 3);

    // Anti-aligned: pi plus multiples of 2 pi.
    parallel_pair u;
    u.a->merge_direction_alignment_classes(u.b, false);
    u.limits(-4.0, 0.0);
    u.v->set_value(-1.0);
    u.rules().process_after_alignments();
    EXPECT_DOUBLE_EQ(u.v->value(), -pi);
}

} // namespace passes

} // namespace
