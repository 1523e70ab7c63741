// Structural queries, the direction and position classes' own answers,
// collections of classes and the constraints imposed between fixed classes.

#include <gtest/gtest.h>

#include <pthread.h>

#include "kln3/analysis/tc_collection.h"

#include "type_class_fixture.h"

namespace {

struct queries : ::testing::Test {
    tc_graph g;
    void SetUp() override { g.pre_processing(true); }
};

} // namespace

TEST_F(queries, RelativeRigidityOfFixedClasses)
{
    tc_g_node* a = g.line();
    tc_g_node* b = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    a->m_fixed_type = 7;
    b->m_fixed_type = 7;
    g.classes(a);
    g.classes(b);
    KLN3_tc_relative_rigidity r = a->direction_class()->relatively_rigid(b->direction_class());
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.first, a->direction_class());

    tc_g_node* c = g.point();
    tc_g_node* d = g.point();
    g.classes(c);
    g.classes(d);
    EXPECT_EQ(c->point_class()->relatively_rigid(d->point_class()).kind, 0);
}

TEST_F(queries, RigidlyRelatedPerpendicularFixedLines)
{
    tc_g_node* a = g.line();
    tc_g_node* b = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    tc_g_node* c = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 1e-3));
    for (tc_g_node* x : {a, b, c}) {
        x->m_fixed_type = 7;
        g.classes(x);
    }
    KLN3_set_g_node* s = reinterpret_cast<KLN3_set_g_node*>(&g);
    EXPECT_TRUE(a->direction_class()->rigidly_related(5, b->direction_class(), &s));
    EXPECT_EQ(s, nullptr);
    EXPECT_FALSE(a->direction_class()->rigidly_related(5, c->direction_class(), &s));
    EXPECT_TRUE(a->direction_class()->rigidly_related(1, c->direction_class(), &s));
    EXPECT_TRUE(a->line_class()->rigidly_related(0, b->line_class(), &s));
}

TEST_F(queries, PathsBetweenMembersAreBounded)
{
    std::vector<tc_g_node*> chain;
    std::vector<tc_d_node*> dims;
    for (int i = 0; i < 25; ++i) {
        chain.push_back(g.point());
        g.classes(chain.back());
        if (i > 0)
            dims.push_back(g.coincidence(chain[static_cast<std::size_t>(i - 1)], chain.back(), 32));
    }
    KLN3_type_class* c = chain[0]->point_class();
    ASSERT_EQ(c->cmembers()->count(), 25);
    KLN3_tc_stack<KLN3_v_node*> path;
    c->collect_path(chain[0], chain[5], &path);
    ASSERT_EQ(path.size(), 5);
    EXPECT_EQ(path.bottom(), dims[0]);
    path.clear();
    c->collect_path(chain[0], chain[24], &path);
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(c->path_between(chain[0], chain[24]));
    KLN3_tc_stack<KLN3_d_node*> defining;
    c->collect_defining_bonds(&defining);
    EXPECT_EQ(defining.size(), 24);
}

// A path search over 30000 coincident points runs on a small stack.
TEST_F(queries, PathBetweenOnALongChainAndASmallStack)
{
    std::vector<tc_g_node*> chain;
    for (int i = 0; i < 30000; ++i) {
        chain.push_back(g.point());
        if (i > 0)
            g.dim(6, chain[static_cast<std::size_t>(i - 1)], 32, chain.back(), 32, false)
                ->set_equivalence_constraining(32);
    }
    g.classes(chain[0]);
    KLN3_type_class* c = chain[0]->point_class();
    for (std::size_t i = 1; i < chain.size(); ++i)
        chain[i]->point_class_node();  // no classes: the walk still follows the bonds
    struct job {
        KLN3_type_class* c;
        tc_g_node* a;
        tc_g_node* b;
        bool found = false;
    } j{c, chain.front(), chain[1]};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t t;
    pthread_create(
        &t, &attr,
        [](void* p) -> void* {
            auto* jb = static_cast<job*>(p);
            jb->found = jb->c->path_between(jb->a, jb->b);
            return nullptr;
        },
        &j);
    pthread_join(t, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_TRUE(j.found);
}

TEST_F(queries, SymmetryQueries)
{
    tc_g_node* pl = g.plane();
    tc_g_node* p = g.point();
    tc_g_node* q = g.point(KLN3_vec_3d(0, 0, 1));
    for (tc_g_node* x : {pl, p, q})
        g.classes(x);
    g.dim(6, p, 32, pl, 129);
    EXPECT_TRUE(p->point_class()->self_symmetric(pl->plane_class()));
    EXPECT_FALSE(q->point_class()->self_symmetric(pl->plane_class()));
    EXPECT_TRUE(pl->plane_class()->self_symmetric(pl->plane_class()));
    EXPECT_TRUE(pl->direction_class()->self_symmetric(pl->plane_class()));
    EXPECT_EQ(p->point_class()->symmetry_axis(), nullptr);
    EXPECT_EQ(pl->plane_class()->symmetry_axis(), nullptr);
    EXPECT_FALSE(p->point_class()->symmetric(q->point_class(), nullptr, false));
}

TEST_F(queries, DirectionClassAnswers)
{
    tc_g_node* a = g.line();
    tc_g_node* b = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    tc_g_node* c = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 1));
    for (tc_g_node* x : {a, b, c})
        g.classes(x);
    KLN3_type_class* da = a->direction_class();
    EXPECT_FALSE(da->can_be_perpendicular(da));
    EXPECT_TRUE(da->can_be_perpendicular(c->direction_class()));
    a->m_fixed_type = 7;
    b->m_fixed_type = 7;
    c->m_fixed_type = 7;
    for (tc_g_node* x : {a, b, c})
        x->direction_class()->update();
    EXPECT_TRUE(da->can_be_perpendicular(b->direction_class()));
    EXPECT_FALSE(da->can_be_perpendicular(c->direction_class()));
    EXPECT_TRUE(da->satisfied(false));
    tc_g_node* par = g.line(KLN3_vec_3d(3, 0, 0), KLN3_vec_3d(0, 0, -1));
    g.classes(par);
    da->include(par->direction_class());
    EXPECT_TRUE(da->satisfied(false));
    da->include(b->direction_class());
    EXPECT_FALSE(da->satisfied(false));

    tc_g_node* x = g.line();
    tc_g_node* y = g.line();
    tc_g_node* m = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    for (tc_g_node* n : {x, y, m})
        g.classes(n);
    g.dim(5, x, 1, m, 1);
    g.dim(5, y, 1, m, 1);
    EXPECT_EQ(x->direction_class()->mutual_perpendicular(y->direction_class(), false), m->direction_class());
    KLN3_tc_stack<KLN3_type_class*> out;
    EXPECT_EQ(x->direction_class()->mutual_perpendiculars(y->direction_class(), &out), 1);
}

TEST_F(queries, PositionClassAnswers)
{
    tc_g_node* pl = g.plane();
    tc_g_node* p = g.point();
    tc_g_node* q = g.point(KLN3_vec_3d(1, 0, 0));
    for (tc_g_node* x : {pl, p, q})
        g.classes(x);
    EXPECT_FALSE(pl->plane_class()->can_be_coincident(p->point_class()));
    EXPECT_TRUE(p->point_class()->can_be_coincident(pl->plane_class()));
    EXPECT_TRUE(p->point_class()->satisfied(false));
    p->m_fixed_type = 7;
    q->m_fixed_type = 7;
    p->point_class()->update();
    q->point_class()->update();
    EXPECT_FALSE(p->point_class()->can_be_coincident(q->point_class()));
    KLN3_d_node* d = nullptr;
    int hs = 0;
    double v = 0.0;
    EXPECT_TRUE(p->point_class()->rigid_distanced(q->point_class(), &v, &d, nullptr, nullptr, &hs));
    EXPECT_DOUBLE_EQ(v, 1.0);
    EXPECT_EQ(d, nullptr);

    // Internal freedoms from the radius dimensions on the head member.
    tc_g_node* s = g.node(KLN3_GT_SPHERE, tc_bits::sphere, 34);
    g.classes(s);
    auto* r1 = new tc_d_node(g.g(), &g.d_list, 3);
    r1->set_fixed_value(2.0);
    g.dnodes.push_back(r1);
    (new KLN3_hr_node(g.g(), s->verify_hr_list(), r1))->move_to_tail();
    double radius = 0.0;
    EXPECT_EQ(s->sphere_class()->internal_fc_state(3, &radius), 3);
    EXPECT_DOUBLE_EQ(radius, 2.0);
    auto* r2 = new tc_d_node(g.g(), &g.d_list, 3);
    r2->set_fixed_value(2.5);
    g.dnodes.push_back(r2);
    (new KLN3_hr_node(g.g(), s->verify_hr_list(), r2))->move_to_tail();
    EXPECT_EQ(s->sphere_class()->internal_fc_state(3, nullptr), 5);
    EXPECT_EQ(s->sphere_class()->internal_freedom_class(3), r1);
}

TEST_F(queries, CollectionsOfRelatedClasses)
{
    tc_g_node* p1 = g.point();
    tc_g_node* p2 = g.point(KLN3_vec_3d(1, 0, 0));
    tc_g_node* l = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    tc_g_node* l2 = g.line(KLN3_vec_3d(0, 1, 0), KLN3_vec_3d(1, 0, 0));
    for (tc_g_node* x : {p1, p2, l, l2})
        g.classes(x);
    KLN3_d_node* d1 = g.dim(6, p1, 32, l, 65);
    KLN3_d_node* d2 = g.dim(6, p2, 32, l, 65);
    g.dim(6, p1, 32, l2, 65);
    KLN3_tc_collection_store store(0);
    KLN3_tc_collection_entry e;
    store.new_primed_for_dimension_type(65)
        .for_dimension_type(6)
        .add_geometry(p1, 32)
        .add_geometry(p2, 32)
        .first_simplest_node(&e);
    EXPECT_EQ(e.pointer, l);
    ASSERT_EQ(e.d_nodes.size(), 2u);
    EXPECT_EQ(e.d_nodes[0], d1);
    EXPECT_EQ(e.d_nodes[1], d2);

    // Offering the same class twice deselects everything; the result then
    // has one null dimension per offer.
    KLN3_tc_collection_entry none;
    store.new_primed_for_dimension_type(65)
        .for_any_dimension()
        .add_class(p1->point_class())
        .add_class(p1->point_class())
        .first_entry(&none);
    EXPECT_EQ(none.pointer, nullptr);
    EXPECT_EQ(none.d_nodes.size(), 2u);

    auto& coplanar = store.new_primed_for_dimension_type(65).for_any_dimension().add_class(p1->point_class());
    coplanar.for_coplanar();
    KLN3_tc_collection_entry c;
    coplanar.add_class(p2->point_class()).keep_active().first_entry(&c);
    EXPECT_EQ(c.pointer, nullptr);
}

TEST_F(queries, FixedPlanesAtRightAnglesGetOnePerpendicular)
{
    tc_g_node* a = g.plane();
    tc_g_node* b = g.plane(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    for (tc_g_node* x : {a, b}) {
        x->m_fixed_type = 7;
        g.classes(x);
    }
    b->add_to_type_classes(6);
    const std::size_t before = g.dnodes.size();
    a->add_to_type_classes(6);
    EXPECT_EQ(g.dnodes.size(), before + 1);
    KLN3_type_class* fa = a->fixed_type_class(1);
    KLN3_type_class* fb = b->fixed_type_class(1);
    ASSERT_NE(fa, nullptr);
    ASSERT_NE(fb, nullptr);
    EXPECT_NE(fa->perpendicular(fb, false), nullptr);
    EXPECT_NE(a->direction_class()->perpendicular(b->direction_class(), false), nullptr);
    fa->constrain_to(g.partition->types_tables(6), 1, 5, nullptr);
    EXPECT_EQ(g.dnodes.size(), before + 1);
    // A filter that rejects every candidate adds nothing.
    fa->constrain_to(g.partition->types_tables(6), 1, 5, [](KLN3_type_class*, KLN3_type_class*) { return false; });
    EXPECT_EQ(g.dnodes.size(), before + 1);
}

TEST_F(queries, EquivalentFixedGeometriesShareAClass)
{
    tc_g_node* a = g.point(KLN3_vec_3d(1, 1, 1));
    tc_g_node* b = g.point(KLN3_vec_3d(1, 1, 1));
    for (tc_g_node* x : {a, b}) {
        x->m_fixed_type = 7;
        g.classes(x);
    }
    KLN3_types_table* fixed_points = g.partition->types_table(32, 6);
    KLN3_type_class* cb = b->constrain_equivalent(fixed_points);
    KLN3_type_class* ca = a->constrain_equivalent(fixed_points);
    EXPECT_EQ(ca, cb);
    EXPECT_EQ(a->type_class(32, 6), b->type_class(32, 6));
    ASSERT_EQ(a->m_imposed.size(), 1u);
    EXPECT_EQ(a->m_imposed[0], 32);

    tc_g_node* r1 = g.node(KLN3_GT_RELATIVE_TRANSFORM, tc_bits::rt, 0xc000);
    tc_g_node* r2 = g.node(KLN3_GT_RELATIVE_TRANSFORM, tc_bits::rt, 0xc000);
    KLN3_types_table* transforms = g.partition->types_table(0xc000, 6);
    r1->constrain_equivalent(transforms);
    r2->constrain_equivalent(transforms);
    EXPECT_EQ(r1->type_class(0xc000, 6), r2->type_class(0xc000, 6));
    EXPECT_TRUE(r2->m_imposed.empty());
}
