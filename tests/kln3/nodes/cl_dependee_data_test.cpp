#include "kln3/nodes/cl_dependee_data.h"

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

namespace {

using rel::graph;

// Dimension data whose help parameter on the curve the test sets.
class parameter_data : public KLN3_dimension_data {
public:
    parameter_data(KLN3_g3_globals& g, double t)
        : KLN3_dimension_data(g, new KLN3_int_dim_tv(g, static_cast<dimension_type>(6), 0.0), KLN3_ALIAS_NONE,
                              KLN3_ALIAS_NONE),
          t(t)
    {
    }
    bool help_parameter(KLN3_geometry*, double* out, KLN3_vec_3d*, bool*) override
    {
        *out = t;
        return true;
    }
    double t;
};

// A coincidence that carries dimension data.
class coincidence : public rel::dimension {
public:
    coincidence(KLN3_kln_globals& g, KLN3_node_list* list, KLN3_g3_globals& g3, double t)
        : rel::dimension(g, list, 6), data(g3, t)
    {
    }
    KLN3_dimension_data* dimension_data() override { return &data; }
    parameter_data data;
};

struct curve_graph {
    graph g;
    rel::node* curve = g.add(static_cast<KLN3_geometry_type>(9));

    // A point depending on the curve and placed on it at t (or not placed,
    // or placed by a minimum distance, which does not count).
    rel::node* point_at(double t, bool placed = true, bool minimum = false)
    {
        rel::node* p = g.point();
        g.dim(15, curve, p);
        if (!placed)
            return p;
        auto* d = new coincidence(g.g(), &g.d_list, g.g(), t);
        d->is_minimum = minimum;
        g.dnodes.push_back(d);
        auto* h1 = new KLN3_h_node(g.g(), p->h_list(), d, p);
        auto* h2 = new KLN3_h_node(g.g(), curve->h_list(), d, curve);
        graph::after_active(h1);
        graph::after_active(h2);
        h1->set_gnode(p);
        h2->set_gnode(curve);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        g.small.push_back(h1);
        g.small.push_back(h2);
        return p;
    }
};

TEST(CurveDependees, OnlyCurvesHaveData)
{
    graph g;
    EXPECT_EQ(g.line()->dependee_data(), nullptr);
    EXPECT_EQ(g.point()->dependee_data(), nullptr);
    curve_graph c;
    KLN3_cl_dependee_data* d = c.curve->dependee_data();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->curve, c.curve);
    EXPECT_EQ(d->count, 0);
    EXPECT_TRUE(d->points_only);
    EXPECT_FALSE(d->has_vectors);
    EXPECT_TRUE(d->first_vectors.empty());
}

TEST(CurveDependees, PointsInParameterOrder)
{
    curve_graph c;
    rel::node* late = c.point_at(0.7);
    rel::node* early = c.point_at(0.2);
    rel::node* middle = c.point_at(0.45);
    KLN3_cl_dependee_data* d = c.curve->dependee_data();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->count, 3);
    EXPECT_TRUE(d->points_only);
    const double t[] = {0.2, 0.45, 0.7};
    KLN3_g_node* p[] = {early, middle, late};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d->parameter(i), t[i]);
        EXPECT_EQ(d->kind(i), 1);
        EXPECT_EQ(d->dependent_point(i), p[i]);
        ASSERT_NE(d->dependence(i), nullptr);
        EXPECT_EQ(d->dependence(i)->dimension_node()->type(), 15);
        EXPECT_EQ(d->dependence(i)->geometry_node(), c.curve);
        EXPECT_EQ(d->first_vector(i).length(), 0.0);
        EXPECT_EQ(d->second_vector(i).length(), 0.0);
    }
    // Built once and kept.
    EXPECT_EQ(c.curve->dependee_data(), d);
    c.point_at(0.9);
    EXPECT_EQ(c.curve->dependee_data()->count, 3);
    c.curve->discard_dependee_data();
    EXPECT_EQ(c.curve->dependee_data()->count, 4);
}

TEST(CurveDependees, DependeesThatAreNotPlacedPoints)
{
    const struct {
        const char* what;
        int kind;  // 0 a line, 1 an unplaced point, 2 a point placed by a minimum
    } rows[] = {{"line", 0}, {"unplaced point", 1}, {"minimum", 2}};
    for (const auto& r : rows) {
        curve_graph c;
        c.point_at(0.3);
        if (r.kind == 0)
            c.g.dim(15, c.curve, c.g.line());
        else
            c.point_at(0.1, r.kind == 1 ? false : true, r.kind == 2);
        KLN3_cl_dependee_data* d = c.curve->dependee_data();
        ASSERT_NE(d, nullptr) << r.what;
        EXPECT_FALSE(d->points_only) << r.what;
        ASSERT_EQ(d->count, 1) << r.what;
        EXPECT_EQ(d->parameter(0), 0.3) << r.what;
    }
}

} // namespace
