#include "kln3/nodes/bond_comparison.h"

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/relation_fixture.h"
#include "kln3/nodes/star_node.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/place/geo_3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using rel::graph;
constexpr double pi = std::numbers::pi;

// Two geometries and dimensions between them whose values, senses and
// tangent alignments the test sets.
struct bonds {
    graph g;
    rel::node* a = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
    rel::node* b = g.line(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(0, 1, 0));

    rel::dimension* dim(int type, double value, KLN3_g_node* from = nullptr, KLN3_g_node* to = nullptr)
    {
        rel::dimension* d = g.dim(type, from ? from : a, to ? to : b);
        d->set_rigid(true);
        d->set_fixed_value(value);
        d->set_value(value);
        return d;
    }
    bool duplicates(KLN3_d_node* x, KLN3_d_node* y, bool check_loci = false)
    {
        KLN3_bond_comparison c(g.g(), x->active(), y->active(), check_loci);
        return c.duplicate_bonds();
    }
};

TEST(DuplicateBonds, SameDimensionAndRigidity)
{
    bonds s;
    rel::dimension* d = s.dim(0, 10.0);
    // The two half-bonds of one dimension are duplicates of each other.
    KLN3_bond_comparison halves(s.g.g(), d->active(), d->active()->other(), true);
    EXPECT_TRUE(halves.duplicate_bonds());
    rel::dimension* e = s.dim(0, 10.0);
    EXPECT_TRUE(s.duplicates(d, e));
    e->set_rigid(false);
    EXPECT_FALSE(s.duplicates(d, e));
    EXPECT_FALSE(s.duplicates(e, d));
}

TEST(DuplicateBonds, ValuesWithinTheResolution)
{
    bonds s;
    const double L = s.g.g().resabs();
    const double A = s.g.g().resnor();
    const struct {
        int ta, tb;
        double va, vb;
        bool duplicate;
    } rows[] = {
        {0, 0, 10.0, 10.0 + 0.5 * L, true},
        {0, 0, 10.0, 10.0 + 2.0 * L, false},
        {0, 0, 10.0, 10.0 - 0.5 * L, true},
        {0, 5, 10.0, 10.0, false},
        {1, 1, 0.5, 0.5 + 0.5 * A, true},
        {1, 1, 0.5, 0.5 + 2.0 * A, false},
        // An angle and its negative, or a whole turn apart, are one angle.
        {1, 1, 0.5, -0.5, true},
        {1, 1, 0.5, 0.5 + 2 * pi, true},
        {1, 1, 0.5, pi - 0.5, false},
    };
    for (const auto& r : rows) {
        rel::dimension* x = s.dim(r.ta, r.va);
        rel::dimension* y = s.dim(r.tb, r.vb);
        EXPECT_EQ(s.duplicates(x, y), r.duplicate) << r.ta << " " << r.tb << " " << r.va << " " << r.vb;
    }
    // Without a value nothing is a duplicate.
    rel::dimension* x = s.dim(0, 3.0);
    auto* y = static_cast<rel::dimension*>(s.g.dim(0, s.a, s.b));
    y->set_rigid(true);
    EXPECT_FALSE(s.duplicates(x, y));
}

TEST(DuplicateBonds, AnglesAgainstOppositeSensesAtOneEnd)
{
    bonds s;
    rel::node* c = s.g.line(KLN3_vec_3d(2, 0, 0), KLN3_vec_3d(0, 0, -1));
    const int t = static_cast<int>(KLN3_current_tt_type(s.g.g()));
    s.a->geom()->set_direction_alignment_class(t, 3);
    c->geom()->set_direction_alignment_class(t, -3);
    s.b->geom()->set_direction_alignment_class(t, 4);
    // 30 degrees from a to b and 210 degrees from c (anti-aligned with a)
    // to b are the same constraint.
    rel::dimension* x = s.dim(1, pi / 6);
    rel::dimension* y = s.dim(1, pi / 6 + pi, c, s.b);
    EXPECT_TRUE(s.duplicates(x, y));
    rel::dimension* z = s.dim(1, pi / 6, c, s.b);
    EXPECT_FALSE(s.duplicates(x, z));
    // With the far ends anti-aligned too, the senses agree again.
    rel::node* e = s.g.line(KLN3_vec_3d(3, 0, 0), KLN3_vec_3d(0, -1, 0));
    e->geom()->set_direction_alignment_class(t, -4);
    EXPECT_TRUE(s.duplicates(x, s.dim(1, pi / 6, c, e)));
}

// A dimension whose senses the test sets.
class sensed : public rel::dimension {
public:
    sensed(KLN3_kln_globals& g, KLN3_node_list* list, int type) : rel::dimension(g, list, type) {}
    bool alignable() override { return true; }
    int alignment() override { return align; }
    bool surface_orientable() override { return true; }
    int surface_orientation(bool) override { return orient; }
    KLN3_dimension_data* dimension_data() override { return data.get(); }
    int align = 0;
    int orient = 0;
    std::unique_ptr<KLN3_dimension_data> data;
};

class tangency_data : public KLN3_dimension_data {
public:
    tangency_data(KLN3_g3_globals& g, KLN3_tan_alignment t)
        : KLN3_dimension_data(g, new KLN3_int_dim_tv(g, static_cast<dimension_type>(7), 0.0), KLN3_ALIAS_NONE,
                              KLN3_ALIAS_NONE),
          t(t)
    {
    }
    KLN3_tan_alignment tan_alignment() const override { return t; }
    KLN3_tan_alignment t;
};

TEST(DuplicateBonds, SensesThatConflict)
{
    bonds s;
    auto make = [&](int type) {
        auto* d = new sensed(s.g.g(), &s.g.d_list, type);
        s.g.dnodes.push_back(d);
        auto* h1 = new KLN3_h_node(s.g.g(), s.a->h_list(), d, s.a);
        auto* h2 = new KLN3_h_node(s.g.g(), s.b->h_list(), d, s.b);
        graph::after_active(h1);
        graph::after_active(h2);
        h1->set_gnode(s.a);
        h2->set_gnode(s.b);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        s.g.small.push_back(h1);
        s.g.small.push_back(h2);
        d->set_rigid(true);
        d->set_fixed_value(0.0);
        d->set_value(0.0);
        return d;
    };
    const struct {
        int align_a, align_b, orient_a, orient_b;
        bool conflict;
    } rows[] = {
        {1, 1, 0, 0, false}, {1, 2, 0, 0, true}, {0, 2, 0, 0, false},
        {0, 0, 1, 2, true},  {0, 0, 2, 0, false}, {2, 2, 1, 1, false},
    };
    for (const auto& r : rows) {
        sensed* x = make(0);
        sensed* y = make(0);
        x->align = r.align_a, y->align = r.align_b, x->orient = r.orient_a, y->orient = r.orient_b;
        KLN3_bond_comparison c(s.g.g(), x->active(), y->active(), false);
        EXPECT_EQ(c.senses_conflict(), r.conflict) << r.align_a << r.align_b << r.orient_a << r.orient_b;
        EXPECT_EQ(c.duplicate_bonds(), !r.conflict);
    }
    const struct {
        KLN3_tan_alignment a, b;
        bool conflict;
    } tangents[] = {
        {KLN3_TAN_ALIGNMENT_OPPOSITE, KLN3_TAN_ALIGNMENT_CURRENT, true},
        {KLN3_TAN_ALIGNMENT_EQUAL, KLN3_TAN_ALIGNMENT_OPPOSITE, true},
        {KLN3_TAN_ALIGNMENT_EQUAL, KLN3_TAN_ALIGNMENT_EQUAL, false},
        {KLN3_TAN_ALIGNMENT_FREE, KLN3_TAN_ALIGNMENT_OPPOSITE, false},
        {KLN3_TAN_ALIGNMENT_EQUAL, KLN3_TAN_ALIGNMENT_FREE, false},
    };
    for (const auto& r : tangents) {
        sensed* x = make(7);
        sensed* y = make(7);
        x->data = std::make_unique<tangency_data>(s.g.g(), r.a);
        y->data = std::make_unique<tangency_data>(s.g.g(), r.b);
        KLN3_bond_comparison c(s.g.g(), x->active(), y->active(), false);
        EXPECT_EQ(c.senses_conflict(), r.conflict) << r.a << " " << r.b;
    }
}

TEST(DuplicateBonds, StarDimensions)
{
    bonds s;
    KLN3_node_list stars;
    rel::node* mirror1 = s.g.plane();
    rel::node* mirror2 = s.g.plane(KLN3_vec_3d(0, 0, 5));
    rel::node* pattern = s.g.add(static_cast<KLN3_geometry_type>(21));
    // A star of no kind: it only stores its bonds.
    struct plain_star : KLN3_star_node {
        using KLN3_star_node::KLN3_star_node;
        void set_star(KLN3_d_node* a, KLN3_d_node* o, KLN3_d_node* t) override { set_bonds(a, o, t); }
    };
    plain_star n1(s.g.g(), &stars), n2(s.g.g(), &stars), n3(s.g.g(), &stars);
    n1.set_nodes(s.a, s.b, mirror1);
    n2.set_nodes(s.a, s.b, mirror2);
    n3.set_nodes(s.a, s.b, pattern);
    KLN3_star_d_node s1(s.g.g(), &s.g.d_list, 8, &n1), s2(s.g.g(), &s.g.d_list, 8, &n2),
        s3(s.g.g(), &s.g.d_list, 8, &n3), s4(s.g.g(), &s.g.d_list, 9, &n2);
    KLN3_bond_comparison c(s.g.g(), nullptr, nullptr, false);
    EXPECT_TRUE(c.star_bonds_equivalent(&s1, &s2));
    EXPECT_FALSE(c.star_bonds_equivalent(&s1, &s3));
    EXPECT_FALSE(c.star_bonds_equivalent(&s1, &s4));
    EXPECT_FALSE(c.star_bonds_equivalent(&s1, nullptr));
    EXPECT_FALSE(c.star_bonds_equivalent(nullptr, &s2));
    // A star dimension is never a duplicate of a plain one.
    rel::dimension* plain = s.dim(8, 0.0);
    s1.set_rigid(true);
    auto* h = new KLN3_h_node(s.g.g(), s.a->h_list(), &s1, s.a);
    auto* k = new KLN3_h_node(s.g.g(), s.b->h_list(), &s1, s.b);
    h->set_other(k);
    k->set_other(h);
    s1.set_active(h);
    KLN3_bond_comparison mixed(s.g.g(), plain->active(), h, false);
    EXPECT_FALSE(mixed.duplicate_bonds());
    KLN3_bond_comparison reversed(s.g.g(), h, plain->active(), false);
    EXPECT_FALSE(reversed.duplicate_bonds());
    delete h;
    delete k;
}

} // namespace

namespace {

// Erases the loci when the test ends.
struct loci {
    KLN3_geo_3d* at_h = nullptr;
    KLN3_geo_3d* at_far = nullptr;
    ~loci()
    {
        if (at_h)
            at_h->erase();
        if (at_far)
            at_far->erase();
    }
};

TEST(ContactLoci, LinesAlongTheDirectionThatSlides)
{
    graph g;
    rel::node* l = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* pl = g.plane(KLN3_vec_3d(0, 0, -1), KLN3_vec_3d(0, 0, 1));
    rel::dimension* d = g.dim(0, l, pl);
    ASSERT_EQ(d->dimensioned_to(l), 1);
    ASSERT_EQ(d->dimensioned_to(pl), 4);
    KLN3_bond_comparison c(g.g(), nullptr, nullptr, true);
    const KLN3_vec_3d p(2, 0, 0), q(5, 3, -1);
    for (KLN3_h_node* h : {graph::end_at(d, l), graph::end_at(d, pl)}) {
        loci out;
        const bool at_line = h->geometry_node() == l;
        c.contact_loci(1, h, at_line ? p : q, at_line ? q : p, &out.at_h, &out.at_far);
        ASSERT_NE(out.at_h, nullptr);
        ASSERT_EQ(out.at_h->type(), KLN3_GT_LINE);
        ASSERT_EQ(out.at_far->type(), KLN3_GT_LINE);
        // Whichever end h is, its locus passes through its own point.
        const KLN3_ray_3d* own = out.at_h->ray();
        EXPECT_EQ(own->base_point().x(), at_line ? p.x() : q.x());
        EXPECT_NEAR(std::fabs(own->direction().x()), 1.0, 1e-15);
        // A locus through a point further along the line coincides.
        KLN3_ray_3d moved(at_line ? p + KLN3_vec_3d(7, 0, 0) : q - KLN3_vec_3d(4, 0, 0), own->direction());
        EXPECT_TRUE(c.loci_coincide(out.at_h, &moved));
        EXPECT_FALSE(c.loci_coincide(out.at_h, out.at_far));
    }
    // Kind 0, or ends that give no locus of the kind, keep the points.
    loci points;
    c.contact_loci(0, graph::end_at(d, l), p, q, &points.at_h, &points.at_far);
    EXPECT_EQ(points.at_h->type(), KLN3_GT_POINT);
    EXPECT_EQ(points.at_far->type(), KLN3_GT_POINT);
    EXPECT_TRUE(c.loci_coincide(points.at_far, &q));
    EXPECT_FALSE(c.loci_coincide(points.at_h, &q));
}

// A cylinder of radius 2.
class cylinder : public rel::geometry {
public:
    explicit cylinder(KLN3_g3_globals& g)
        : rel::geometry(g, KLN3_GT_CYLINDER, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 2.0)
    {
    }
    double cylinder_radius() override { return 2.0; }
};

TEST(ContactLoci, CirclesAboutACommonAxis)
{
    graph g;
    g.geometries.push_back(std::make_unique<cylinder>(g.g()));
    auto* cyl = new rel::node(g.g(), &g.g_list, KLN3_GT_CYLINDER, g.geometries.back().get());
    g.geometries.back()->set_my_gnode(cyl);
    g.gnodes.push_back(cyl);
    rel::node* tor = g.add(KLN3_GT_TORUS, KLN3_vec_3d(0, 0, 3), KLN3_vec_3d(0, 0, 1), 1.0);
    rel::node* off = g.add(KLN3_GT_TORUS, KLN3_vec_3d(1, 0, 3), KLN3_vec_3d(0, 0, 1), 1.0);
    rel::dimension* d = g.dim(7, tor, cyl);
    rel::dimension* e = g.dim(7, off, cyl);
    KLN3_bond_comparison c(g.g(), nullptr, nullptr, true);
    const KLN3_vec_3d on_torus(1, 1, 3.5), on_cylinder(0, 2, 3.5);
    loci out;
    c.contact_loci(2, graph::end_at(d, tor), on_torus, on_cylinder, &out.at_h, &out.at_far);
    ASSERT_EQ(out.at_h->type(), KLN3_GT_CIRCLE);
    ASSERT_EQ(out.at_far->type(), KLN3_GT_CIRCLE);
    // At the torus end: centred on the torus centre, radius the point's
    // distance from the axis.
    EXPECT_NEAR(out.at_h->cir()->radius(), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(out.at_h->cir()->centre().z(), 3.0, 1e-12);
    // At the cylinder end: the cylinder's radius, level with the torus centre.
    EXPECT_NEAR(out.at_far->cir()->radius(), 2.0, 1e-12);
    EXPECT_NEAR(out.at_far->cir()->centre().z(), 3.0, 1e-12);
    // Axes apart: no circles, the points stay.
    loci apart;
    c.contact_loci(2, graph::end_at(e, off), on_torus, on_cylinder, &apart.at_h, &apart.at_far);
    EXPECT_EQ(apart.at_h->type(), KLN3_GT_POINT);
    EXPECT_EQ(apart.at_far->type(), KLN3_GT_POINT);
}

TEST(ContactLoci, CoincidenceByKind)
{
    graph g;
    KLN3_bond_comparison c(g.g(), nullptr, nullptr, true);
    const double L = g.g().resabs();
    KLN3_vec_3d p(1, 2, 3), p_near(1, 2, 3 + 0.5 * L), p_far(1, 2, 3 + 2 * L);
    EXPECT_TRUE(c.loci_coincide(&p, &p_near));
    EXPECT_FALSE(c.loci_coincide(&p, &p_far));
    KLN3_cir_3d a(g.g(), KLN3_vec_3d(0, 0, 0), normal(g.g(), KLN3_vec_3d(0, 0, 1)), 2.0);
    KLN3_cir_3d flipped(g.g(), KLN3_vec_3d(0, 0, 0), normal(g.g(), KLN3_vec_3d(0, 0, -1)), 2.0);
    KLN3_cir_3d bigger(g.g(), KLN3_vec_3d(0, 0, 0), normal(g.g(), KLN3_vec_3d(0, 0, 1)), 2.0 + 2 * L);
    KLN3_cir_3d tilted(g.g(), KLN3_vec_3d(0, 0, 0), normal(g.g(), KLN3_vec_3d(0, 1, 1)), 2.0);
    EXPECT_TRUE(c.loci_coincide(&a, &flipped));
    EXPECT_FALSE(c.loci_coincide(&a, &bigger));
    EXPECT_FALSE(c.loci_coincide(&a, &tilted));
    // Different kinds never coincide.
    EXPECT_FALSE(c.loci_coincide(&a, &p));
}

} // namespace
