// The clean-up of small edges: an edge shorter than the resolution leaves
// its face's loop when the fins on either side of it meet, is marked corrupt
// when they do not, is only reported while removal is off, and removal runs
// once per set. Also the re-simplification of a set's primitives and the
// clearing of its vbridges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/journal_capture.h"
#include "v6n/model/base.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/planar_face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/test_host.h"

namespace {

constexpr int corrupt_small_edge = 2048;

// Planar faces made of line edges, in one set of an engine; each face is one
// loop of fins in the order its corners are given, every fin LEFT_SIDED.
struct faces_in_a_set : ::testing::Test {
    journal_capture capture;
    v6n_test::hosted_engine e;
    VZ_world* world = e.base->world()->vzworld();
    V6N_set* set = nullptr;

    faces_in_a_set()
    {
        const int body = e.host.add_box({0, 0, 0}, {1, 1, 1});
        e.host.body(body).load_on_demand = true;
        EXPECT_EQ(e.host.build(body), V6N_OUTCOME_OK);
        set = static_cast<V6N_set*>(cast_v6n_primitive(e.host.body(body).node));
    }
    double resabs() const { return world->resolution()->resabs(); }

    V6N_face* face()
    {
        V6N_face* f = V6N_core_new<V6N_planar_face>(
            nullptr, world->allocate_tag(),
            V6N_core_new<VZ_plane>(nullptr, world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0)), world,
            nullptr);
        f->set_set(set);
        set->add_face(f);
        return f;
    }
    V6N_edge* line(const VZ_vec3& p, const VZ_vec3& q)
    {
        const VZ_vec3 d = (q - p).length() > 1e-12 ? VZ_unit_vector(q - p) : VZ_vec3(1, 0, 0);
        VZ_line* curve = V6N_core_new<VZ_line>(world, p, d);
        VZ_cvec a(curve, p);
        VZ_cvec b(curve, q);
        V6N_edge* edge = V6N_core_new<V6N_linear_edge>(nullptr, world->allocate_tag(), curve, &a, &b, world, nullptr);
        edge->set_set(set);
        return edge;
    }
    V6N_edge* circle(const VZ_vec3& centre, double radius)
    {
        VZ_circle* curve = V6N_core_new<VZ_circle>(world, centre, VZ_vec3(0, 0, -1), VZ_vec3(1, 0, 0), radius);
        VZ_cvec a(curve, centre + VZ_vec3(radius, 0, 0));
        VZ_cvec b = a;
        V6N_edge* edge =
            V6N_core_new<V6N_circular_edge>(nullptr, world->allocate_tag(), curve, &a, &b, world, nullptr);
        edge->set_set(set);
        return edge;
    }
    void loop(V6N_face* f, const std::vector<V6N_edge*>& edges)
    {
        for (int i = 0; i < static_cast<int>(edges.size()); ++i)
            f->add_fin(V6N_core_new<V6N_fin>(f, edges[i], 1, 0, i));
    }
    // A unit square with a tiny edge after its first corner; the square's
    // next side starts `gap` from where the first one ends.
    V6N_edge* square_with_tiny_edge(double gap)
    {
        V6N_face* f = face();
        const double d = 0.5 * resabs();
        V6N_edge* tiny = line(VZ_vec3(1, 0, 0), VZ_vec3(1 + d, 0, 0));
        loop(f, {line(VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0)), tiny, line(VZ_vec3(1 + gap, 0, 0), VZ_vec3(1, 1, 0)),
                 line(VZ_vec3(1, 1, 0), VZ_vec3(0, 1, 0)), line(VZ_vec3(0, 1, 0), VZ_vec3(0, 0, 0))});
        return tiny;
    }
    void removal_on() { world->small_edge_removal(V6N_SMALL_EDGE_REMOVAL_BOXED); }
};

using SmallEdges = faces_in_a_set;

TEST_F(SmallEdges, ASetWithoutSmallEdgesIsMarkedAppliedOnce)
{
    V6N_face* f = face();
    loop(f, {line(VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0)), line(VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0)),
             line(VZ_vec3(0, 1, 0), VZ_vec3(0, 0, 0))});
    removal_on();
    V6N_edge_stack found;
    EXPECT_EQ(set->get_small_edges(&found), 0);
    EXPECT_EQ(set->get_small_edges(nullptr), 0);
    EXPECT_FALSE(set->small_edge_removal_applied());
    EXPECT_FALSE(set->process_small_edges());
    EXPECT_TRUE(set->small_edge_removal_applied());
    EXPECT_TRUE(set->process_small_edges());
    EXPECT_EQ(f->fin_count(), 3);
}

TEST_F(SmallEdges, ATinyEdgeBetweenMeetingNeighboursIsRemoved)
{
    V6N_edge* tiny = square_with_tiny_edge(0.0);
    V6N_face* f = nullptr;
    set->get_faces()->examine(&f, 0);
    V6N_edge_stack found;
    ASSERT_EQ(set->get_small_edges(&found), 1);
    V6N_edge* listed = nullptr;
    found.examine(&listed, 0);
    EXPECT_EQ(listed, tiny);

    removal_on();
    EXPECT_TRUE(set->process_small_edges());
    EXPECT_EQ(f->fin_count(), 4);
    EXPECT_EQ(tiny->first_sarc(), nullptr);
    EXPECT_FALSE(tiny->is_corrupt());
    EXPECT_EQ(world->removed_fin_count(), 1);
    // The fins after it close up the loop's positions.
    for (int i = 0; i < f->fin_count(); ++i)
        EXPECT_NE(f->fin_at(i)->edge(), tiny);
    EXPECT_EQ(set->get_small_edges(&found), 0);
    // Applied once: nothing more happens.
    EXPECT_TRUE(set->process_small_edges());
}

TEST_F(SmallEdges, ATinyEdgeAcrossAGapIsMarkedCorrupt)
{
    V6N_edge* tiny = square_with_tiny_edge(3.0 * resabs());
    V6N_face* f = nullptr;
    set->get_faces()->examine(&f, 0);
    removal_on();
    EXPECT_FALSE(set->process_small_edges());
    EXPECT_TRUE(tiny->is_corrupt());
    EXPECT_EQ(tiny->corruptness_type() & corrupt_small_edge, corrupt_small_edge);
    EXPECT_EQ(f->fin_count(), 5);
    EXPECT_NE(tiny->first_sarc(), nullptr);
}

TEST_F(SmallEdges, ATinyEdgeAloneOnItsFaceStays)
{
    V6N_face* f = face();
    V6N_edge* tiny = line(VZ_vec3(0, 0, 0), VZ_vec3(0.5 * resabs(), 0, 0));
    loop(f, {tiny});
    removal_on();
    EXPECT_FALSE(set->process_small_edges());
    EXPECT_TRUE(tiny->is_corrupt());
    EXPECT_EQ(f->fin_count(), 1);
}

TEST_F(SmallEdges, InALoopOfTwoTheOtherEdgeMustBeClosed)
{
    // A circle and a tiny edge at its seam: removable.
    V6N_face* round = face();
    V6N_edge* on_circle = line(VZ_vec3(1, 0, 0), VZ_vec3(1 + 0.5 * resabs(), 0, 0));
    loop(round, {circle(VZ_vec3(0, 0, 0), 1.0), on_circle});
    // An open line and a tiny edge: not removable.
    V6N_face* open = face();
    V6N_edge* on_line = line(VZ_vec3(5, 0, 0), VZ_vec3(5 + 0.5 * resabs(), 0, 0));
    loop(open, {line(VZ_vec3(4, 0, 0), VZ_vec3(5, 0, 0)), on_line});
    removal_on();
    EXPECT_TRUE(set->process_small_edges());
    EXPECT_EQ(round->fin_count(), 1);
    EXPECT_FALSE(on_circle->is_corrupt());
    EXPECT_EQ(open->fin_count(), 2);
    EXPECT_TRUE(on_line->is_corrupt());
}

TEST_F(SmallEdges, WithRemovalOffSmallEdgesAreOnlyReported)
{
    V6N_FILE file = capture.host_file();
    V6N_MISC_journal_by_ptr(e.base, &file, 1, 0);
    square_with_tiny_edge(0.0);
    V6N_face* f = nullptr;
    set->get_faces()->examine(&f, 0);
    auto count_messages = [&] {
        // The messages reach the file with the next journalled call.
        V6N_MISC_set_application_data_checking(e.base, world->application_data_checking());
        std::size_t count = 0;
        for (std::size_t at = capture.text.find("set contains small edges."); at != std::string::npos;
             at = capture.text.find("set contains small edges.", at + 1))
            ++count;
        return count;
    };
    // Without data checking nothing is written.
    V6N_MISC_set_application_data_checking(e.base, 0);
    EXPECT_TRUE(set->process_small_edges());
    EXPECT_EQ(count_messages(), 0u);
    // With it, one message per call.
    V6N_MISC_set_application_data_checking(e.base, 1);
    EXPECT_TRUE(set->process_small_edges());
    EXPECT_TRUE(set->process_small_edges());
    EXPECT_EQ(count_messages(), 2u) << capture.text;
    EXPECT_NE(capture.text.find("### INFO"), std::string::npos);
    EXPECT_EQ(f->fin_count(), 5);
    EXPECT_FALSE(set->small_edge_removal_applied());
}

TEST_F(SmallEdges, SimplifyingWithoutModesOnlyRecomputesTheSetsFlags)
{
    square_with_tiny_edge(0.0);
    V6N_face* f = nullptr;
    set->get_faces()->examine(&f, 0);
    set->set_hierarchically_analytic(false);
    set->set_simplification_attempted(true);
    EXPECT_TRUE(set->simplify_primitives(false, false));
    EXPECT_TRUE(set->is_hierarchically_analytic());
    EXPECT_FALSE(set->simplification_attempted());
    EXPECT_EQ(f->fin_count(), 5);
    // With curves asked for, analytic edges stay as they are.
    world->set_curve_simplification_mode(V6N_CURVE_SIMPLIFICATION_ALL);
    EXPECT_TRUE(set->simplify_primitives(true, true));
    EXPECT_TRUE(set->simplification_attempted());
    EXPECT_EQ(f->fin_at(0)->edge()->identify(), V6N_PRIMITIVE_TYPE_LINEAR_EDGE);
    set->remove_vbridges();
    EXPECT_TRUE(f->get_vbs()->empty());
}

}  // namespace
