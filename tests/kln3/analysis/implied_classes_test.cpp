// Parallel, same-centre and direction alignment classes, and the graph
// searches, including walks over long chains on a thread with a small stack.

#include <gtest/gtest.h>

#include <pthread.h>

#include "kln3/analysis/search.h"
#include "kln3/graph/split_marker_g_node.h"

#include "type_class_fixture.h"

namespace {

// Runs f on a thread whose stack is 256 KiB.
template <typename F>
void on_small_stack(F f)
{
    struct box {
        F* f;
    } b{&f};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t t;
    ASSERT_EQ(pthread_create(
                  &t, &attr,
                  [](void* p) -> void* {
                      (*static_cast<box*>(p)->f)();
                      return nullptr;
                  },
                  &b),
              0);
    pthread_join(t, nullptr);
    pthread_attr_destroy(&attr);
}

} // namespace

// Parallel classes.

TEST(ParallelClasses, NumbersSpareReuseAndLocalClasses)
{
    tc_graph g;
    KLN3_directions_table& table = g.partition->m_directions;
    KLN3_perpendicular_table* perp = &g.partition->m_perpendicular;
    tc_g_node* a = g.line();
    KLN3_parallel_class* c1 = table.create_parallel_class(g.g(), perp);
    KLN3_parallel_class* c2 = table.create_parallel_class(g.g(), perp);
    EXPECT_EQ(c1->class_number(), 1);
    EXPECT_EQ(c2->class_number(), 2);
    const int perp_size = perp->size();
    EXPECT_EQ(table.create_parallel_class(g.g(), perp)->class_number(), 3);
    EXPECT_EQ(perp->size(), perp_size + 1);
    c2->make_perp_relation(c1);
    new KLN3_parallel_node(c1, a);
    EXPECT_EQ(a->parallel_class_number(), 1);
    EXPECT_EQ(a->parallel_class(), c1);
    // Erasing the last member sends the class to the spare list; reusing it
    // keeps its number and drops its relations.
    a->parallel_node()->erase();
    EXPECT_EQ(a->parallel_class_number(), 0);
    EXPECT_EQ(table.spare_list()->count(), 1);
    KLN3_parallel_class* again = table.create_parallel_class(g.g(), perp);
    EXPECT_EQ(again, c1);
    EXPECT_EQ(perp->size(), perp_size + 1);
    EXPECT_EQ(again->class_number(), 1);
    EXPECT_TRUE(again->perp_list()->empty());
    EXPECT_FALSE(c2->perpendicular(c1));
    // Classes of a set's table are local: the geometry keeps its number.
    KLN3_directions_table local(reinterpret_cast<KLN3_set_g_node*>(&table));
    KLN3_parallel_class* lc = local.create_parallel_class(g.g(), perp);
    new KLN3_parallel_node(again, a);
    new KLN3_parallel_node(lc, a);
    EXPECT_EQ(a->local_parallel_class(), lc);
    EXPECT_EQ(a->parallel_class_number(), 1);
    a->local_parallel_node()->erase();
    EXPECT_EQ(a->parallel_class(), again);
    local.clean_up();
}

TEST(ParallelClasses, IncludeMovesMembersFixedMembersAndRelations)
{
    tc_graph g;
    KLN3_directions_table& table = g.partition->m_directions;
    tc_g_node* a = g.line();
    tc_g_node* b = g.line();
    tc_g_node* fixed = g.line();
    fixed->m_fixed_type = 7;
    KLN3_parallel_class* ca = table.create_parallel_class(g.g(), nullptr);
    KLN3_parallel_class* cb = table.create_parallel_class(g.g(), nullptr);
    KLN3_parallel_class* third = table.create_parallel_class(g.g(), nullptr);
    new KLN3_parallel_node(ca, a);
    new KLN3_parallel_node(cb, b);
    new KLN3_parallel_node(cb, fixed);
    EXPECT_EQ(cb->fixed_gn(), fixed);
    ca->make_perp_relation(cb);
    cb->make_perp_relation(third);
    ca->include(cb);
    EXPECT_EQ(ca->members()->count(), 3);
    EXPECT_EQ(ca->fixed_gn(), fixed);
    EXPECT_TRUE(cb->members()->empty());
    EXPECT_TRUE(cb->fixed_members()->empty());
    EXPECT_TRUE(cb->perp_list()->empty());
    EXPECT_FALSE(ca->perpendicular(ca));
    EXPECT_TRUE(ca->perpendicular(third));
    EXPECT_EQ(ca->perp_list()->count(), 1);
    EXPECT_EQ(b->parallel_class_number(), ca->class_number());
    EXPECT_FALSE(ca->all_members_fixed());
    EXPECT_FALSE(ca->pure_direction_class());
}

TEST(ParallelClasses, CheckFindsCyclesAndTwoFixedRoots)
{
    tc_graph g;
    KLN3_directions_table& table = g.partition->m_directions;
    KLN3_parallel_class* c = table.create_parallel_class(g.g(), nullptr);
    tc_g_node* n[3];
    for (tc_g_node*& x : n) {
        x = g.line();
        new KLN3_parallel_node(c, x);
    }
    g.dim(4, n[0], 1, n[1], 1, false);
    g.dim(4, n[1], 1, n[2], 1, false);
    EXPECT_TRUE(c->check());
    g.dim(4, n[2], 1, n[0], 1, false);
    EXPECT_FALSE(c->check());

    tc_graph h;
    KLN3_parallel_class* d = h.partition->m_directions.create_parallel_class(h.g(), nullptr);
    tc_g_node* a = h.line();
    tc_g_node* b = h.line();
    a->m_fixed_type = 7;
    b->m_fixed_type = 7;
    new KLN3_parallel_node(d, a);
    new KLN3_parallel_node(d, b);
    h.dim(4, a, 1, b, 1, false);
    EXPECT_FALSE(d->check());
}

// A parallel chain of 20000 lines is checked without running out of a
// small thread stack.
TEST(ParallelClasses, LongChainOnASmallStack)
{
    tc_graph g;
    KLN3_parallel_class* c = g.partition->m_directions.create_parallel_class(g.g(), nullptr);
    std::vector<tc_g_node*> chain;
    for (int i = 0; i < 20000; ++i) {
        chain.push_back(g.line());
        new KLN3_parallel_node(c, chain.back());
        if (i > 0)
            g.dim(4, chain[static_cast<std::size_t>(i - 1)], 1, chain.back(), 1, false);
    }
    bool ok = false;
    on_small_stack([&] { ok = c->check(); });
    EXPECT_TRUE(ok);
}

TEST(ParallelClasses, AngularFreedomsPropagateThroughDefinedClassesOnly)
{
    tc_graph g;
    KLN3_directions_table& table = g.partition->m_directions;
    KLN3_parallel_class* a = table.create_parallel_class(g.g(), nullptr);
    KLN3_parallel_class* b = table.create_parallel_class(g.g(), nullptr);
    KLN3_parallel_class* c = table.create_parallel_class(g.g(), nullptr);
    a->make_perp_relation(b);
    b->make_perp_relation(c);
    a->set_angular_freedoms_removed(2);
    a->set_ang_freedoms_dir(KLN3_dir_3d::z_dir());
    KLN3_tc_stack<KLN3_parallel_class*> work;
    KLN3_flagged<KLN3_parallel_class*> done(g.g());
    work.push(a);
    done.add(a);
    KLN3_propagate_angular_freedoms(g.g(), work, done);
    EXPECT_EQ(b->angular_freedoms_removed(), 1);
    EXPECT_EQ(c->angular_freedoms_removed(), 0);

    // Two classes at 1 with directions that are not parallel become defined
    // by their common normal, and that spreads on.
    KLN3_parallel_class* d = table.create_parallel_class(g.g(), nullptr);
    d->set_angular_freedoms_removed(1);
    d->set_ang_freedoms_dir(KLN3_dir_3d::x_dir());
    b->update_angularly_defined(d);
    EXPECT_EQ(b->angular_freedoms_removed(), 2);
    EXPECT_EQ(d->angular_freedoms_removed(), 2);
    EXPECT_NEAR(std::fabs(b->ang_freedoms_dir().y()), 1.0, 1e-12);
    EXPECT_EQ(c->angular_freedoms_removed(), 1);
    EXPECT_TRUE(b->check_ang_freedoms_consistency(d));

    // Two at 1 with parallel directions stay at 1.
    KLN3_parallel_class* e = table.create_parallel_class(g.g(), nullptr);
    KLN3_parallel_class* f = table.create_parallel_class(g.g(), nullptr);
    e->set_angular_freedoms_removed(1);
    f->set_angular_freedoms_removed(1);
    e->update_angularly_defined(f);
    EXPECT_EQ(e->angular_freedoms_removed(), 1);
}

TEST(ParallelClasses, MutualPerpendicularAndMergingThroughAConstraint)
{
    tc_graph g;
    KLN3_directions_table& table = g.partition->m_directions;
    KLN3_parallel_class* a = table.create_parallel_class(g.g(), nullptr);
    KLN3_parallel_class* b = table.create_parallel_class(g.g(), nullptr);
    KLN3_parallel_class* m = table.create_parallel_class(g.g(), nullptr);
    EXPECT_EQ(a->mutual_perpendicular(b, 0), nullptr);
    a->make_perp_relation(m);
    b->make_perp_relation(m);
    tc_g_node* x = g.line();
    x->set_graph_num(3);
    new KLN3_parallel_node(m, x);
    EXPECT_EQ(a->mutual_perpendicular(b, 3), m);
    EXPECT_EQ(a->mutual_perpendicular(b, 4), nullptr);

    tc_g_node* p = g.line();
    tc_g_node* q = g.line();
    KLN3_parallel_class* cp = table.create_parallel_class(g.g(), nullptr);
    KLN3_parallel_class* cq = table.create_parallel_class(g.g(), nullptr);
    new KLN3_parallel_node(cq, q);
    new KLN3_parallel_node(cp, p);
    KLN3_add_parallel_and_merge_classes(nullptr, q, p, false, 1);
    EXPECT_EQ(p->parallel_class(), cp);
    EXPECT_EQ(q->parallel_class(), cp);
    EXPECT_TRUE(p->parallel(q));
}

TEST(ParallelClasses, PositionedAncestors)
{
    tc_graph g;
    KLN3_directions_table& table = g.partition->m_directions;
    KLN3_parallel_class* parent = table.create_parallel_class(g.g(), nullptr);
    KLN3_parallel_class* a = table.create_parallel_class(g.g(), nullptr);
    KLN3_parallel_class* b = table.create_parallel_class(g.g(), nullptr);
    // A marker whose part is positioned once it says so.
    struct test_marker : KLN3_split_marker_g_node {
        using KLN3_split_marker_g_node::KLN3_split_marker_g_node;
        bool positioned() override { return placed; }
        bool placed = false;
    };
    const KLN3_split_marker_g_node::g_node_stack none;
    auto* marker = new test_marker(g.g(), &g.g_list, 0, nullptr, true, 0, none, none, nullptr);
    a->set_parent(parent, marker);
    b->set_parent(parent, marker);
    EXPECT_FALSE(a->common_positioned_ancestor(b));
    marker->placed = true;
    EXPECT_TRUE(a->common_positioned_ancestor(b));
    marker->erase();
}

// Same-centre classes.

TEST(SameCentreClasses, NumbersIncludeAndLocalClasses)
{
    tc_graph g;
    KLN3_same_centres_table& table = g.partition->m_same_centres;
    tc_g_node* a = g.point();
    tc_g_node* b = g.circle();
    auto* ca = new KLN3_same_centre_class(g.g(), &table);
    auto* cb = new KLN3_same_centre_class(g.g(), &table);
    new KLN3_same_centre_node(ca, a);
    new KLN3_same_centre_node(cb, b);
    EXPECT_EQ(a->centre_class_number(), 1);
    EXPECT_EQ(b->centre_class_number(), 2);
    EXPECT_FALSE(a->same_centre(b));
    ca->include(cb);
    EXPECT_TRUE(cb->members()->empty());
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(b->centre_class_number(), 1);
    EXPECT_TRUE(a->same_centre(b));
    b->m_fixed_type = 7;
    EXPECT_EQ(ca->fixed_gn(), b);
    a->same_centre_node()->erase();
    EXPECT_EQ(a->centre_class_number(), 0);

    KLN3_same_centres_table local(reinterpret_cast<KLN3_set_g_node*>(&table));
    auto* lc = new KLN3_same_centre_class(g.g(), &local);
    new KLN3_same_centre_node(lc, a);
    EXPECT_EQ(a->local_same_centre_class(), lc);
    EXPECT_EQ(a->centre_class_number(), 0);
    local.clean_up();
}

namespace {

struct accept_all : KLN3_search_data {
    bool accept(KLN3_g_node* g) override { return g != refused; }
    bool follow(KLN3_h_node*) override { return follow_all; }
    bool finished() override { return false; }
    KLN3_g_node* refused = nullptr;
    bool follow_all = true;
};

} // namespace

TEST(Searches, TreesCyclesAndRefusedNodes)
{
    tc_graph g;
    tc_g_node* n[4];
    for (tc_g_node*& x : n)
        x = g.point();
    g.dim(0, n[0], 32, n[1], 32, false);
    g.dim(0, n[1], 32, n[2], 32, false);
    g.dim(0, n[1], 32, n[3], 32, false);
    accept_all data;
    {
        KLN3_search s(g.g(), nullptr);
        EXPECT_TRUE(s.search(n[0], &data));
        EXPECT_EQ(s.visited().size(), 4);
        EXPECT_EQ(s.visited().nodes().bottom(), n[0]);
    }
    {
        data.refused = n[1];
        KLN3_search s(g.g(), nullptr);
        EXPECT_TRUE(s.search(n[0], &data));
        EXPECT_EQ(s.visited().size(), 1);
        EXPECT_FALSE(n[1]->flag(s.visited().flag()));
        data.refused = nullptr;
    }
    g.dim(0, n[2], 32, n[3], 32, false);
    {
        KLN3_search s(g.g(), nullptr);
        EXPECT_FALSE(s.search(n[0], &data));
        EXPECT_EQ(s.visited().size(), 4);
    }
    {
        KLN3_active_search s(g.g(), nullptr);
        EXPECT_FALSE(s.search(n[0], &data));
    }
    // Marks are gone with the search.
    for (tc_g_node* x : n)
        EXPECT_EQ(x->flags().word(0) | x->flags().word(1), 0u);
}

TEST(Searches, LocalSameCentreAndSetSearches)
{
    tc_graph g;
    tc_g_node* a = g.point();
    KLN3_same_centres_table local(reinterpret_cast<KLN3_set_g_node*>(&g));
    auto* lc = new KLN3_same_centre_class(g.g(), &local);
    new KLN3_same_centre_node(lc, a);
    accept_all data;
    {
        KLN3_active_and_local_same_centre_search s(g.g(), nullptr);
        EXPECT_FALSE(s.search(a, &data));
    }
    local.clean_up();

    auto* set_geom = new tc_geometry(g.g(), KLN3_GT_SET, 0x100000, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 0);
    g.geometries.push_back(set_geom);
    auto* s = new KLN3_set_g_node(g.g(), &g.g_list, 0x100000, set_geom);
    g.sets.push_back(s);
    tc_g_node* m[3];
    for (tc_g_node*& x : m) {
        x = g.point();
        x->m_set = s;
        new KLN3_si_node(g.g(), s->sinodes(), x, false);
        x->m_set = s;
    }
    data.follow_all = false;
    KLN3_set_search search(g.g(), nullptr);
    search.search(m[0], &data);
    EXPECT_EQ(search.visited().size(), 4);
    EXPECT_TRUE(search.visited().contains(s));
    for (tc_g_node* x : m)
        EXPECT_TRUE(search.visited().contains(x));
}

// A chain of 50000 nodes is searched on a small stack.
TEST(Searches, LongChainOnASmallStack)
{
    tc_graph g;
    std::vector<tc_g_node*> chain;
    for (int i = 0; i < 50000; ++i) {
        chain.push_back(g.point());
        if (i > 0)
            g.dim(0, chain[static_cast<std::size_t>(i - 1)], 32, chain.back(), 32, false);
    }
    accept_all data;
    bool result = false;
    int visited = 0;
    on_small_stack([&] {
        KLN3_active_search s(g.g(), nullptr);
        result = s.search(chain.front(), &data);
        visited = s.visited().size();
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(visited, 50000);
}

// Direction alignment classes.

TEST(DirectionAlignment, MergingFlipsTheAbsorbedSigns)
{
    tc_graph g;
    tc_g_node* a = g.line();
    tc_g_node* b = g.line();
    tc_g_node* c = g.line();
    for (tc_g_node* x : {a, b, c})
        x->make_new_direction_alignment_class();
    KLN3_direction_alignment_class* cb = b->direction_alignment_class(0);
    EXPECT_EQ(b->geometry()->direction_alignment_class(static_cast<KLN3_tt_type>(0)), cb->class_number());
    // Equal signs, aligned: no flip; the tie keeps the other's class.
    a->merge_direction_alignment_classes(b, true);
    EXPECT_EQ(a->direction_alignment_class(0), cb);
    EXPECT_EQ(a->direction_alignment_node(0)->sign(), 1);
    EXPECT_EQ(a->geometry()->direction_alignment_class(static_cast<KLN3_tt_type>(0)), cb->class_number());
    // Anti-aligned into the bigger class: the absorbed member flips.
    c->merge_direction_alignment_classes(a, false);
    EXPECT_EQ(c->direction_alignment_class(0), cb);
    EXPECT_EQ(c->direction_alignment_node(0)->sign(), -1);
    EXPECT_EQ(c->geometry()->direction_alignment_class(static_cast<KLN3_tt_type>(0)), -cb->class_number());
    // Including a class into itself changes nothing.
    cb->include(cb, true);
    EXPECT_EQ(c->direction_alignment_node(0)->sign(), -1);
}

TEST(DirectionAlignment, DisableUpdatesCopyAndLocalNodes)
{
    tc_graph g;
    KLN3_direction_alignment_table& t0 = g.partition->m_alignment[0];
    KLN3_direction_alignment_table& t1 = g.partition->m_alignment[1];
    tc_g_node* a = g.line();
    tc_g_node* b = g.line();
    a->make_new_direction_alignment_class();
    b->make_new_direction_alignment_class();
    a->direction_alignment_class(0)->set_not_resolvable();
    t0.disable_updates();
    EXPECT_FALSE(t0.update_geometry_signs());
    const int before = b->geometry()->direction_alignment_class(static_cast<KLN3_tt_type>(0));
    b->merge_direction_alignment_classes(a, true);
    EXPECT_EQ(b->geometry()->direction_alignment_class(static_cast<KLN3_tt_type>(0)), before);
    t0.initialise();
    EXPECT_TRUE(t0.update_geometry_signs());

    // Copies keep numbers and marks; a table with an owner never writes signs.
    g.sys.idimsys.family_1_alignment_classes = true;
    {
        // The copies register in the holders of the family in force.
        KLN3_set_tt_class scope(g.g(), 1);
        t0.copy_to(&t1);
    }
    KLN3_direction_alignment_class* copy = t1.classes();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->class_number(), a->direction_alignment_class(0)->class_number());
    EXPECT_TRUE(copy->not_resolvable());
    EXPECT_EQ(a->direction_alignment_class(1), copy);
    KLN3_direction_alignment_table local(5, reinterpret_cast<KLN3_set_g_node*>(&g));
    EXPECT_FALSE(local.update_geometry_signs());
    auto* lc = new KLN3_direction_alignment_class(g.g(), &local);
    new KLN3_direction_alignment_node(lc, a);
    EXPECT_EQ(a->local_direction_alignment_class(), lc);
    EXPECT_EQ(a->geometry()->direction_alignment_class(static_cast<KLN3_tt_type>(5)), 0);
    local.clean_up();
    EXPECT_EQ(a->local_direction_alignment_class(), nullptr);
    EXPECT_EQ(KLN3_direction_alignment_table::map_to_created(g.g(), 4), 0);
    EXPECT_EQ(KLN3_direction_alignment_table::map_to_created(g.g(), 1), 1);
}

TEST(DirectionAlignment, ContradictingDimensionMarksTheClass)
{
    tc_graph g;
    tc_g_node* a = g.line();
    tc_g_node* b = g.line();
    a->make_new_direction_alignment_class();
    b->make_new_direction_alignment_class();
    tc_d_node* d = g.dim(4, a, 1, b, 1, false);
    d->m_alignment = 2;
    d->update_direction_alignment_class();
    EXPECT_EQ(a->direction_alignment_class(), b->direction_alignment_class());
    EXPECT_NE(a->direction_alignment_node()->sign(), b->direction_alignment_node()->sign());
    EXPECT_FALSE(a->direction_alignment_class()->not_resolvable());
    d->m_alignment = 1;
    d->update_direction_alignment_class();
    EXPECT_TRUE(a->direction_alignment_class()->not_resolvable());
}
