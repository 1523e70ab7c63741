#include "kln3/graph/solve_walk_data.h"

#include "walk_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace walk_test;
using names = std::multiset<std::string>;

template <typename Stack>
names named(graph& gr, const Stack& s)
{
    names out;
    for (auto* n : s)
        out.insert(gr.name_of(n));
    return out;
}

KLN3_transform_3d translation(double x, double y, double z)
{
    KLN3_transform_3d t;
    double m[4][4];
    t.get_transform(m);
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
    t.set_transform(m);
    return t;
}

KLN3_transform_3d rotation_about_z(graph& gr, double angle)
{
    KLN3_rotation_3d r;
    KLN3_dir_3d z;
    normal(KLN3_vec_3d(0, 0, 1), &z);
    r.set_rotation(gr.g().resolutions(), z, std::sin(angle), std::cos(angle));
    double m[4][4];
    r.get_rotation(m);
    m[0][3] = m[1][3] = m[2][3] = 0.0;
    m[3][0] = m[3][1] = m[3][2] = 0.0;
    m[3][3] = 1.0;
    KLN3_transform_3d t;
    t.set_transform(m);
    return t;
}

TEST(SubdiagramWalk, GathersUnknownsRowsAndSupportsEachOnce)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* c = gr.point("c");
    node* f = gr.point("f");
    node* done = gr.point("done");
    f->fixed = 7;
    done->set_status(16);
    gr.dim("ab", a, b);
    gr.dim("bc", b, c);
    gr.dim("ca", c, a);
    gr.dim("fa", f, a);
    gr.dim("c-done", c, done);
    gr.dim("passive", b, gr.point("behind passive"))->active()->passify();
    KLN3_subdiagram_data data(gr.g(), false, false);
    a->all_connected(&data, nullptr, false);
    EXPECT_EQ(named(gr, data.unknowns()), (names{"a", "b", "c"}));
    EXPECT_EQ(named(gr, data.supports()), (names{"f"}));
    // A dimension to a geometry solved already is a row; the geometry is
    // neither an unknown nor a support.
    EXPECT_EQ(named(gr, data.rows()), (names{"ab", "bc", "ca", "fa", "c-done"}));
}

TEST(SubdiagramWalk, VariablesEquationsRadiusNodesAndClasses)
{
    graph gr;
    node* a = gr.geometry_node("a", KLN3_GT_CIRCLE);
    node* b = gr.point("b");
    node* known = gr.point("known");
    known->fixed = 7;
    variable* x = gr.var("x");
    variable* y = gr.var("y");
    dimension* ab = gr.dim("ab", a, b);
    gr.term(x, ab);
    // x is also the value of a dimension between known geometry only: that
    // use is a row of the cluster.
    dimension* between_known = gr.dim("between known", known, gr.point("known too"));
    static_cast<node*>(between_known->active()->other()->geometry_node())->fixed = 7;
    gr.term(x, between_known);
    KLN3_e_node* e = gr.equation("e");
    gr.term(x, e);
    gr.term(y, e);
    KLN3_r_node* r = gr.radius("r", a, a->verify_hr_list());
    auto* q = gr.equal_size<KLN3_equal_radius>("Q");
    gr.link(q, nullptr, r);
    KLN3_subdiagram_data data(gr.g(), false, false);
    a->all_connected(&data, nullptr, false);
    EXPECT_EQ(named(gr, data.unknowns()), (names{"a", "b", "x", "y", "Q"}));
    EXPECT_EQ(named(gr, data.rows()), (names{"ab", "between known", "e", "r"}));
    EXPECT_EQ(named(gr, data.supports()), (names{"known", "known too"}));
}

TEST(SubdiagramWalk, KnownGeometryIsASupport)
{
    graph gr;
    node* free = gr.point("free");
    node* resolved = gr.point("resolved");
    node* holds_fixed = gr.point("holds fixed");
    node* fixed_8 = gr.point("fixed 8");
    node* unsolvable_8 = gr.point("unsolvable 8");
    node* unsolvable = gr.point("unsolvable");
    resolved->is_resolved = true;
    holds_fixed->holds_fixed = true;
    fixed_8->fixed = 8;
    unsolvable_8->fixed = 8;
    unsolvable_8->solvable = false;
    unsolvable->solvable = false;
    EXPECT_FALSE(KLN3_subdiagram_data::known(free));
    EXPECT_TRUE(KLN3_subdiagram_data::known(resolved));
    EXPECT_TRUE(KLN3_subdiagram_data::known(holds_fixed));
    EXPECT_FALSE(KLN3_subdiagram_data::known(fixed_8));
    EXPECT_TRUE(KLN3_subdiagram_data::known(unsolvable_8));
    EXPECT_FALSE(KLN3_subdiagram_data::known(unsolvable));
}

TEST(SubdiagramWalk, RelatedNodesOnlyWhenAsked)
{
    graph gr;
    node* a = gr.point("a");
    node* piece = gr.point("piece");
    a->children.push_back(piece);
    piece->parent_node = a;
    node* member_piece = gr.point("member piece");
    a->children.push_back(member_piece);
    gr.rigid_set("S", {member_piece});
    for (int related = 0; related < 2; ++related) {
        for (int sets = 0; sets < 2; ++sets) {
            KLN3_subdiagram_data data(gr.g(), related, sets);
            a->all_connected(&data, nullptr, false);
            EXPECT_EQ(data.marked(piece), related == 1);
            EXPECT_EQ(data.marked(member_piece), related == 1 && sets == 1);
        }
    }
}

TEST(CurveLengthWalk, FollowsOnlyTheCurveLengthRelationsOfItsStar)
{
    graph gr;
    node* star = gr.point("star");
    node* curve = gr.geometry_node("curve", KLN3_GT_SPLINE_CURVE);
    node* p = gr.point("p");
    node* q = gr.point("q");
    node* r = gr.point("r");
    curve->set_degrees_of_freedom(6);
    p->set_degrees_of_freedom(3);
    q->set_degrees_of_freedom(3);
    r->set_degrees_of_freedom(3);
    dimension* dep = gr.dim("dep", p, curve, 15);
    dep->dependent_node = curve;
    gr.dim("identity", q, curve)->is_identity = true;
    gr.dim("plain", curve, r);
    dimension* end = gr.dim("clstar end", curve, star, 118);
    end->star = star;
    KLN3_auto_flag taken(gr.g());
    KLN3_curve_length_subdiagram_data data(gr.g(), star, curve, taken, false);
    curve->all_connected(&data, nullptr, false);
    EXPECT_EQ(named(gr, data.collected()), (names{"curve", "p", "q", "star"}));
    EXPECT_FALSE(data.marked(r));
}

TEST(CurveLengthWalk, GeometryFitsWithinItsBudget)
{
    graph gr;
    node* curve = gr.geometry_node("curve", KLN3_GT_SPLINE_CURVE);
    node* g = gr.point("g");
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* taken_node = gr.point("taken");
    g->set_degrees_of_freedom(3);
    gr.dim("ga", g, a)->set_n_constraints(1);
    gr.dim("gb", g, b)->set_n_constraints(1);
    gr.dim("g-taken", g, taken_node)->set_n_constraints(2);
    KLN3_auto_flag taken(gr.g());
    // Without the budget nothing is counted.
    EXPECT_TRUE(g->fits_curve_length_subdiagram(curve, taken, false));
    // 3 - 1 - 1 - 2 reaches zero.
    EXPECT_FALSE(g->fits_curve_length_subdiagram(curve, taken, true));
    // A taken far geometry is not counted.
    taken_node->set_flag(taken);
    EXPECT_TRUE(g->fits_curve_length_subdiagram(curve, taken, true));
    taken_node->reset_flag(taken);
    // A dependence on another geometry, or a minimum, never fits.
    dimension* other_dep = gr.dim("other dependence", g, gr.point("x"), 15);
    other_dep->dependent_node = a;
    EXPECT_FALSE(g->fits_curve_length_subdiagram(curve, taken, false));
    other_dep->dependent_node = curve;
    EXPECT_TRUE(g->fits_curve_length_subdiagram(curve, taken, false));
    gr.dim("minimum", g, gr.point("y"))->is_minimum = true;
    EXPECT_FALSE(g->fits_curve_length_subdiagram(curve, taken, false));
}

// A dragged geometry and the geometries of its graph with their resolve
// numbers; the threshold of graph 1 is 5.
struct drag_graph {
    graph gr;
    node* dragged = gr.point("dragged");
    node* later = gr.point("later");
    node* earlier = gr.point("earlier");
    node* beyond = gr.point("beyond");
    node* fixed = gr.point("fixed");
    node* biased = gr.point("biased");
    node* other_graph = gr.point("other graph");
    int thresholds[2] = {5, 0};

    drag_graph()
    {
        dragged->dragged = true;
        later->set_resolve_number(6);
        earlier->set_resolve_number(3);
        beyond->set_resolve_number(9);
        fixed->fixed = 7;
        biased->biased = true;
        biased->set_resolve_number(6);
        for (node* n : {dragged, later, earlier, beyond, fixed, biased})
            n->set_graph_num(1);
        other_graph->set_graph_num(2);
        gr.dim("d-later", dragged, later);
        gr.dim("d-earlier", dragged, earlier);
        gr.dim("earlier-beyond", earlier, beyond);
        gr.dim("d-fixed", dragged, fixed);
        gr.dim("d-biased", dragged, biased);
        gr.dim("d-other", dragged, other_graph);
    }
};

TEST(DragWalk, MovesWhatIsResolvedFromTheThresholdOfItsGraph)
{
    drag_graph t;
    const KLN3_transform_3d drag = translation(0, 0, 2);
    KLN3_flagged<KLN3_g_node*> moved(t.gr.g());
    KLN3_transform_for_drag_data data(t.gr.g(), &drag, &drag, true, nullptr, t.thresholds, 2, nullptr, &moved);
    t.dragged->all_connected(&data, nullptr, true);
    EXPECT_EQ(named(t.gr, moved.nodes()), (names{"dragged", "later", "beyond"}));
    EXPECT_DOUBLE_EQ(t.later->geometry()->value().z(), 2.0);
    EXPECT_DOUBLE_EQ(t.earlier->geometry()->value().z(), 0.0);
    EXPECT_TRUE(data.marked(t.earlier));     // walked through, not moved
    EXPECT_TRUE(data.marked(t.other_graph));  // no threshold: walked, not moved
    EXPECT_FALSE(moved.contains(t.biased));
    EXPECT_FALSE(moved.contains(t.fixed));
}

TEST(DragWalk, GeometryFixedForDraggingMovesButStopsTheWalk)
{
    drag_graph t;
    t.dragged->fixed = 5;
    const KLN3_transform_3d drag = translation(0, 3, 0);
    KLN3_flagged<KLN3_g_node*> moved(t.gr.g());
    KLN3_transform_for_drag_data data(t.gr.g(), &drag, &drag, true, nullptr, t.thresholds, 2, nullptr, &moved);
    t.dragged->all_connected(&data, nullptr, true);
    EXPECT_EQ(named(t.gr, moved.nodes()), (names{"dragged"}));
    EXPECT_DOUBLE_EQ(t.dragged->geometry()->value().y(), 3.0);
    EXPECT_FALSE(data.marked(t.later));
}

TEST(DragWalk, DragNodeAndAlreadyMovedGeometryAreNotMovedAgain)
{
    drag_graph t;
    const KLN3_transform_3d drag = translation(1, 0, 0);
    t.dragged->dragged = false;
    t.dragged->original_node = nullptr;
    KLN3_auto_flag already(t.gr.g());
    t.later->set_flag(already);
    KLN3_flagged<KLN3_g_node*> moved(t.gr.g());
    KLN3_transform_for_drag_data data(t.gr.g(), &drag, &drag, true, t.dragged, t.thresholds, 2, &already, &moved);
    t.dragged->all_connected(&data, nullptr, true);
    EXPECT_FALSE(moved.contains(t.dragged));  // the drag node itself
    EXPECT_FALSE(moved.contains(t.later));    // moved before
    EXPECT_TRUE(moved.contains(t.beyond));
    t.later->reset_flag(already);
}

TEST(DragWalk, PassiveAndAngularBonds)
{
    graph gr;
    node* dragged = gr.point("dragged");
    node* angled = gr.point("angled");
    node* passive_both = gr.point("passive both");
    node* passive_here = gr.point("passive here");
    dragged->dragged = true;
    for (node* n : {dragged, angled, passive_both, passive_here}) {
        n->set_graph_num(1);
        n->set_resolve_number(9);
    }
    gr.dim("angle", dragged, angled, 1);
    dimension* both = gr.dim("both", dragged, passive_both);
    both->active()->passify();
    both->active()->other()->passify();
    gr.dim("here", dragged, passive_here)->active()->passify();
    int thresholds[1] = {1};
    const KLN3_transform_3d drag = translation(0, 1, 0);
    KLN3_flagged<KLN3_g_node*> moved(gr.g());
    KLN3_transform_for_drag_data data(gr.g(), &drag, &drag, false, nullptr, thresholds, 1, nullptr, &moved);
    dragged->all_connected(&data, nullptr, true);
    EXPECT_EQ(named(gr, moved.nodes()), (names{"dragged", "passive here"}));
}

TEST(OnePointMarker, PureTranslationDoesNotCrossTranslationInvariantDimensions)
{
    graph gr;
    node* m = gr.point("m");
    node* a = gr.point("a");
    node* b = gr.point("b");
    gr.dim("invariant", m, a)->invariant = true;
    gr.dim("moving", m, b);
    const KLN3_transform_3d t = translation(1, 0, 0);
    KLN3_g_node_stack result;
    KLN3_one_point_data data(gr.g(), &t, false, nullptr, nullptr, true, &result);
    EXPECT_TRUE(data.pure_translation());
    EXPECT_DOUBLE_EQ(data.translation().x(), 1.0);
    m->all_connected(&data, nullptr, false);
    EXPECT_TRUE(data.valid());
    EXPECT_EQ(named(gr, result), (names{"m", "b"}));
    // Without the pure translation the invariant dimension is crossed.
    KLN3_g_node_stack all;
    KLN3_one_point_data general(gr.g(), &t, false, nullptr, nullptr, false, &all);
    EXPECT_TRUE(std::isnan(general.translation().x()));
    m->all_connected(&general, nullptr, false);
    EXPECT_EQ(named(gr, all), (names{"m", "a", "b"}));
}

TEST(OnePointMarker, FixedGeometryThatWouldMoveMakesTheTransformInvalid)
{
    graph gr;
    node* m = gr.point("m");
    node* at_origin = gr.point("at origin");
    node* same_centre = gr.point("same centre");
    at_origin->fixed = 7;
    m->centre = same_centre->centre = 3;
    gr.dim("to fixed", m, at_origin);
    const KLN3_transform_3d rotate = rotation_about_z(gr, 0.5);
    {
        // A rotation about the origin leaves a fixed point at the origin.
        KLN3_g_node_stack result;
        KLN3_one_point_data data(gr.g(), &rotate, false, nullptr, nullptr, false, &result);
        m->all_connected(&data, nullptr, false);
        EXPECT_TRUE(data.valid());
    }
    const KLN3_transform_3d shift = translation(0, 0, 1);
    {
        KLN3_g_node_stack result;
        KLN3_one_point_data data(gr.g(), &shift, false, nullptr, nullptr, false, &result);
        m->all_connected(&data, nullptr, false);
        EXPECT_FALSE(data.valid());
        EXPECT_EQ(named(gr, result), (names{"m"}));
    }
    {
        // A same-centre geometry is not taken; a coincident one is valid.
        gr.dim("to same centre", at_origin, same_centre);
        at_origin->fixed = 0;
        KLN3_g_node_stack result;
        KLN3_one_point_data data(gr.g(), &shift, false, nullptr, m, false, &result);
        same_centre->all_connected(&data, nullptr, false);
        EXPECT_TRUE(data.valid());
        EXPECT_TRUE(result.empty());
    }
}

TEST(OnePointMarker, AngularBondsInRotationOnlyModeAndAlongTheAxis)
{
    graph gr;
    node* m = gr.geometry_node("m", KLN3_GT_LINE);
    node* axis = gr.geometry_node("axis", KLN3_GT_LINE);
    node* angled = gr.geometry_node("angled", KLN3_GT_LINE, KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(1, 0, 0));
    m->direction = axis->direction = 1;
    gr.dim("angle", m, angled, 1);
    const KLN3_transform_3d t = rotation_about_z(gr, 0.2);
    for (bool rotation_only : {false, true}) {
        KLN3_g_node_stack result;
        KLN3_one_point_data data(gr.g(), &t, rotation_only, nullptr, nullptr, false, &result);
        m->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.marked(angled), !rotation_only);
    }
    // m is parallel to the axis: the angle bond is not crossed.
    KLN3_g_node_stack result;
    KLN3_one_point_data data(gr.g(), &t, false, axis, nullptr, false, &result);
    m->all_connected(&data, nullptr, false);
    EXPECT_FALSE(data.marked(angled));
}

TEST(TwoPointMarker, FixedGeometryThatWouldMoveMakesTheTransformInvalid)
{
    graph gr;
    node* a = gr.point("a");
    node* f = gr.point("f");
    f->fixed = 7;
    gr.dim("af", a, f);
    const KLN3_transform_3d shift = translation(2, 0, 0);
    KLN3_g_node_stack result;
    KLN3_two_point_data data(gr.g(), &shift, false, nullptr, nullptr, nullptr, false, &result);
    a->all_connected(&data, nullptr, false);
    EXPECT_FALSE(data.valid());
}

TEST(TwoPointMarker, ReferenceGeometriesStopTheWalk)
{
    graph gr;
    node* start = gr.point("start");
    node* ref_a = gr.geometry_node("A", KLN3_GT_LINE);
    node* ref_b = gr.geometry_node("B", KLN3_GT_POINT, KLN3_vec_3d(0, 0, 7));
    node* parallel_line = gr.geometry_node("parallel line", KLN3_GT_LINE, KLN3_vec_3d(1, 1, 0));
    node* perpendicular_plane =
        gr.geometry_node("perpendicular plane", KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    node* on_b = gr.geometry_node("on B", KLN3_GT_POINT, KLN3_vec_3d(0, 0, 7));
    node* elsewhere = gr.geometry_node("elsewhere", KLN3_GT_POINT, KLN3_vec_3d(5, 0, 0));
    parallel_line->direction = ref_a->direction = 2;
    perpendicular_plane->perpendicular_to = ref_a;
    for (node* n : {parallel_line, perpendicular_plane, on_b, elsewhere})
        gr.dim("to " + n->name, start, n);
    (void)ref_b;
    const KLN3_transform_3d t = rotation_about_z(gr, 0.4);
    KLN3_g_node_stack result;
    KLN3_two_point_data data(gr.g(), &t, false, nullptr, ref_a, ref_b, false, &result);
    start->all_connected(&data, nullptr, false);
    EXPECT_EQ(named(gr, result), (names{"start", "elsewhere"}));
    EXPECT_TRUE(data.valid());
}

} // namespace
