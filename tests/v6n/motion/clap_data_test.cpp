// Contact records shared with the assembly-motion library: ends made by the
// builder (sites on edges, the derived fields), pairs of ends and their
// comparisons, and the list of colliding primitives.

#include "v6n/motion/clap_data.h"

#include <gtest/gtest.h>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/support/surface_fixtures.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/base.h"
#include "v6n/model/instance_set.h"
#include "v6n/model/set.h"
#include "v6n/motion/collision_results.h"
#include "v6n/test_host.h"
#include "v6n_api.h"

namespace {

struct ClapRecords : ::testing::Test {
    v6n_test::hosted_engine e;
    VZ_world* world = e.base->world()->vzworld();
    double resabs() const { return world->resolution()->resabs(); }
};

TEST_F(ClapRecords, ANewBuilderMakesAnEmptyFreeEnd)
{
    const V6N_RNV_clap_data end = V6N_RNV_clap_builder().build();
    EXPECT_EQ(end.dim(), 0);
    EXPECT_FALSE(end.pos().u());
    EXPECT_FALSE(end.pos().v());
    EXPECT_EQ(end.pos().get_u(), -999.0);
    EXPECT_EQ(end.pos().get_v(), -999.0);
    EXPECT_EQ(end.prim(), nullptr);
    EXPECT_EQ(end.prim_at_site(), nullptr);
    EXPECT_EQ(end.face_or_edge(), nullptr);
    EXPECT_EQ(end.inst(), nullptr);
    EXPECT_EQ(end.site(), V6N_VERTEX_SITE_NONE);
    EXPECT_EQ(end.implied_site(), 0);
    EXPECT_TRUE(end.is_a_free_point()) << "the implied site is 0";
    EXPECT_FALSE(end.is_tolerant());
    EXPECT_EQ(end.tolerance().value, 0.0);
    // A default-made record has not been through the build.
    EXPECT_FALSE(V6N_RNV_clap_data().is_a_free_point());
}

TEST_F(ClapRecords, EdgeSupportsTakeTheirSiteFromTheContactPoint)
{
    const VZ_vec3 p(0, 0, 0);
    const VZ_vec3 q(2, 0, 0);
    VZ_line* line = V6N_core_new<VZ_line>(world, p, VZ_vec3(1, 0, 0));
    VZ_cvec a(line, p);
    VZ_cvec b(line, q);
    V6N_edge* edge = V6N_core_new<V6N_linear_edge>(nullptr, world->allocate_tag(), line, &a, &b, world, nullptr);
    V6N_set* set = nullptr;

    struct site_case {
        VZ_vec3 at;
        V6N_vertex_site site;
    };
    const double r = resabs();
    for (const site_case c : {site_case{VZ_vec3(0.5 * r, 0, 0), V6N_VERTEX_SITE_START},
                              site_case{VZ_vec3(2 - 0.5 * r, 0, 0), V6N_VERTEX_SITE_END},
                              site_case{VZ_vec3(2 * r, 0, 0), V6N_VERTEX_SITE_NONE},
                              site_case{VZ_vec3(1, 0, 0), V6N_VERTEX_SITE_NONE}}) {
        const V6N_RNV_clap_data end =
            V6N_RNV_clap_builder().edge_support(edge, set, VZ_cvec(line, c.at)).dimension(1).build();
        EXPECT_EQ(end.site(), c.site) << c.at.x;
        EXPECT_EQ(end.implied_site(), c.site) << c.at.x;
        EXPECT_EQ(end.is_a_free_point(), c.site == V6N_VERTEX_SITE_NONE);
        EXPECT_EQ(end.prim(), edge);
        EXPECT_EQ(end.face_or_edge(), edge);
        // No vertex is attached at the ends: the edge stands at its site.
        EXPECT_EQ(end.prim_at_site(), edge);
        EXPECT_EQ(end.dim(), 1);
        EXPECT_EQ(end.p().x, c.at.x);
        EXPECT_TRUE(end.pos().u()) << "the curve point's parameter is made ready";
        EXPECT_FALSE(end.is_tolerant());
        // At an end the record answers as a vertex.
        EXPECT_EQ(end.am_i_a(V6N_PRIMITIVE_TYPE_VERTEX), c.site != V6N_VERTEX_SITE_NONE);
        EXPECT_EQ(end.am_i_a(V6N_PRIMITIVE_TYPE_EDGE), c.site == V6N_VERTEX_SITE_NONE);
    }

    // On a closed periodic edge even the start point is inside.
    VZ_circle* circle = V6N_core_new<VZ_circle>(world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, -1), VZ_vec3(1, 0, 0), 1.0);
    VZ_cvec c0(circle, VZ_vec3(1, 0, 0));
    VZ_cvec c1 = c0;
    V6N_edge* ring =
        V6N_core_new<V6N_circular_edge>(nullptr, world->allocate_tag(), circle, &c0, &c1, world, nullptr);
    ASSERT_TRUE(ring->closed());
    const V6N_RNV_clap_data on_ring =
        V6N_RNV_clap_builder().edge_support(ring, set, VZ_cvec(circle, VZ_vec3(1, 0, 0))).build();
    EXPECT_EQ(on_ring.site(), V6N_VERTEX_SITE_NONE);
    EXPECT_TRUE(on_ring.is_a_free_point());

    V6N_core_delete(edge);
    V6N_core_delete(ring);
}

TEST_F(ClapRecords, PairsCompareTheirEndsByOriginalPrimitiveAndSet)
{
    V6N_primitive a(nullptr, 1, world, nullptr);
    V6N_primitive b(nullptr, 2, world, nullptr);
    V6N_primitive replica_of_a(nullptr, 3, world, nullptr);
    replica_of_a.set_original_primitive(&a);
    V6N_instance_set* s1 = reinterpret_cast<V6N_instance_set*>(&a);  // only compared, never read
    V6N_instance_set* s2 = reinterpret_cast<V6N_instance_set*>(&b);

    auto end = [](V6N_primitive* p, V6N_instance_set* s, const VZ_vec3& at) {
        return V6N_RNV_clap_builder().support(p, s).contact_point(VZ_vec_and_parameters(at)).build();
    };
    const V6N_RNV_clap_data ea = end(&a, s1, VZ_vec3(0, 0, 0));
    const V6N_RNV_clap_data eb = end(&b, s2, VZ_vec3(3, 4, 0));
    const V6N_RNV_clap_data ea_replica = end(&replica_of_a, s1, VZ_vec3(1, 1, 1));
    const V6N_RNV_clap_data ea_other_set = end(&a, s2, VZ_vec3(0, 0, 0));

    V6N_RNV_clap_pair ab;
    EXPECT_EQ(ab.claps_set(), 0);
    EXPECT_FALSE(ab.valid());
    ab.set_claps(ea, eb);
    EXPECT_EQ(ab.claps_set(), 1);
    EXPECT_TRUE(ab.valid());
    EXPECT_DOUBLE_EQ(ab.distance(), 5.0);
    EXPECT_TRUE(ab.has_primitive(&a));
    EXPECT_TRUE(ab.has_primitive(&b));
    EXPECT_FALSE(ab.has_primitive(&replica_of_a));
    EXPECT_FALSE(ab.has_primitive(nullptr));

    const V6N_RNV_clap_pair ba(eb, ea);
    const V6N_RNV_clap_pair replica_b(ea_replica, eb);
    const V6N_RNV_clap_pair other_set(ea_other_set, eb);
    EXPECT_TRUE(ab.same(ab));
    EXPECT_FALSE(ab.same(ba));
    EXPECT_TRUE(ab.swapped(ba));
    EXPECT_TRUE(ab.same_undirected(ba));
    EXPECT_TRUE(ab.same(replica_b)) << "a replica shares its original";
    EXPECT_FALSE(ab.same_undirected(other_set)) << "the instance sets must agree";
    EXPECT_TRUE(V6N_RNV_clap_pair::same_primitive(V6N_RNV_clap_data(), V6N_RNV_clap_data()));

    ab.define_check_type(static_cast<V6N_RNV_clap_pair::sets_to_check>(2));
    ab.invalidate();
    EXPECT_FALSE(ab.valid());
    EXPECT_EQ(ab.check_type(), 2);
    EXPECT_EQ(ab.claps_set(), 1);
    EXPECT_TRUE(ab.first().is_a_free_point());

    // A builder started from an end rebuilds it with new values.
    const V6N_RNV_clap_data moved =
        V6N_RNV_clap_builder::copy_of(eb).dimension(2).contact_point(VZ_vec_and_parameters(VZ_vec3(9, 9, 9))).build();
    EXPECT_EQ(moved.prim(), &b);
    EXPECT_EQ(moved.inst(), s2);
    EXPECT_EQ(moved.dim(), 2);
    EXPECT_EQ(moved.p().z, 9.0);
}

TEST_F(ClapRecords, CollisionResultsCountDistinctSetsAndLeaveNoMark)
{
    V6N_set set_a(nullptr, 1, world, nullptr);
    V6N_set set_b(nullptr, 2, world, nullptr);
    V6N_primitive p1(nullptr, 3, world, nullptr);
    V6N_primitive p2(nullptr, 4, world, nullptr);
    V6N_primitive p3(nullptr, 5, world, nullptr);
    V6N_primitive_stack prims;
    V6N_instance_set_stack sets;
    V6N_vec_and_parameters_stack positions;
    VZ_vec_and_parameters at[3] = {VZ_vec_and_parameters(VZ_vec3(1, 0, 0)),
                                   VZ_vec_and_parameters(VZ_vec3(2, 0, 0), 0.5),
                                   VZ_vec_and_parameters(VZ_vec3(3, 0, 0))};
    V6N_primitive* ps[3] = {&p1, &p2, &p3};
    V6N_instance_set* ss[3] = {&set_a, &set_b, &set_a};
    for (int i = 0; i < 3; ++i) {
        prims.push(ps[i]);
        sets.push(ss[i]);
        positions.push(&at[i]);
    }

    const V6N_RNV_collision_results results(3, prims, sets, positions);
    ASSERT_EQ(results.n_colliding(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(results.item(i)->primitive, ps[i]) << "items keep the order of pushing";
        EXPECT_EQ(results.item(i)->instance_set, ss[i]);
        EXPECT_EQ(results.item(i)->position.position().x, i + 1.0);
    }
    EXPECT_TRUE(results.item(1)->position.u());
    EXPECT_EQ(results.n_colliding_sets(world), 2);
    // No set stays marked: a second count agrees.
    EXPECT_EQ(results.n_colliding_sets(world), 2);
    EXPECT_TRUE(set_a.flag().is_reset());
    EXPECT_TRUE(set_b.flag().is_reset());

    // Copies are deep; assignment replaces the items.
    V6N_RNV_collision_results copy(results);
    EXPECT_NE(copy.item(0), results.item(0));
    EXPECT_EQ(copy.item(2)->primitive, &p3);
    const V6N_RNV_collision_results one(1, prims, sets, positions);
    copy = one;
    EXPECT_EQ(copy.n_colliding(), 1);
    EXPECT_EQ(copy.n_colliding_sets(world), 1);
    // A count beyond the stacks is cut to what they hold.
    EXPECT_EQ(V6N_RNV_collision_results(7, prims, sets, positions).n_colliding(), 3);
}

TEST_F(ClapRecords, APairPlacedForAComputationKeepsItsEnds)
{
    const int body = e.host.add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(e.host.build(body), V6N_OUTCOME_OK);
    V6N_set* set = static_cast<V6N_set*>(cast_v6n_primitive(e.host.body(body).node));
    ASSERT_NE(set, nullptr);
    V6N_primitive a(nullptr, 1, world, nullptr);
    V6N_primitive b(nullptr, 2, world, nullptr);
    V6N_RNV_clap_data first = V6N_RNV_clap_builder()
                                  .support(&a, set)
                                  .contact_point(VZ_vec_and_parameters(VZ_vec3(1, 2, 3), 0.25))
                                  .build();
    V6N_RNV_clap_data second =
        V6N_RNV_clap_builder().support(&b, nullptr).contact_point(VZ_vec_and_parameters(VZ_vec3(4, 5, 6))).build();
    {
        V6N_RNV_pair_instantiation placed(&first, &second);
        EXPECT_EQ(placed.inst1(), set);
        EXPECT_EQ(placed.inst2(), nullptr);
        EXPECT_EQ(placed.prim1(), &a);
        EXPECT_EQ(placed.prim2(), &b);
        EXPECT_EQ(placed.pos1().position().z, 3.0);
        EXPECT_TRUE(placed.pos1().u());
        EXPECT_EQ(placed.pos2().position().x, 4.0);
    }
    // The ends still carry their own supports afterwards.
    EXPECT_EQ(first.prim(), &a);
    EXPECT_EQ(second.prim(), &b);
    EXPECT_EQ(first.inst(), set);
}

// A host that says every generic surface is swept along z.
V6N_F_OUTCOME swept_along_z(V6N_AP*, V6N_AG*, int* answer, int* flag, double* direction)
{
    *answer = 1;
    *flag = 0;
    direction[0] = direction[1] = 0.0;
    direction[2] = 1.0;
    return V6N_F_OUTCOME_OK;
}

// P(u, v) = (u, u^2, v) on [0, 2] x [0, 5]: the sweep parameter is v.
class parabola_sweep : public VZ_gensurface {
public:
    using VZ_gensurface::VZ_gensurface;
    bool parameter_property(parameter_property_type* ut, double* ul, double* uh, double* up,
                            parameter_property_type* vt, double* vl, double* vh, double* vp, int* ends) override
    {
        *ut = *vt = VZ_PARAMETER_BOUNDED;
        *ul = 0.0;
        *uh = 2.0;
        *vl = 0.0;
        *vh = 5.0;
        *up = *vp = 0.0;
        *ends = 0;
        return true;
    }
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override
    {
        *point = VZ_vec3(u, u * u, v);
        if (order >= 1) {
            derivs[0] = VZ_vec3(1, 2 * u, 0);
            derivs[1] = VZ_vec3(0, 0, 1);
        }
        *n_got = order;
        return true;
    }
};

// A face that answers as a generic face.
class generic_test_face : public v6n_test::placed_face {
public:
    using v6n_test::placed_face::placed_face;
    bool am_i_a(V6N_primitive_type type) const override
    {
        return type == V6N_PRIMITIVE_TYPE_GENERIC_FACE || v6n_test::placed_face::am_i_a(type);
    }
};

TEST_F(ClapRecords, ContactPointsOnASweptGenericFaceGetTheMissingParameter)
{
    V6N_MDF_register r = e.host.model_data_register();
    r.generic_surface_is_extruded = swept_along_z;
    V6N_MD_register_frustum_functions(e.base, &r);
    parabola_sweep surface(nullptr, world);
    generic_test_face face(world, &surface);
    const VZ_vec3 at(1, 1, 3);

    // Only u known: v comes from the sweep.
    VZ_vec_and_parameters only_u(at, 1.0);
    V6N_RNV_clap_data end = V6N_RNV_clap_builder().support(&face, nullptr).contact_point(only_u).build();
    ASSERT_TRUE(end.pos().u());
    ASSERT_TRUE(end.pos().v());
    EXPECT_EQ(end.pos().get_u(), 1.0);
    EXPECT_NEAR(end.pos().get_v(), 3.0, 1e-12);

    // Only v known: the known value is kept, the sweep still gives v.
    VZ_vec_and_parameters only_v(at);
    only_v.set_v(1.0);
    end = V6N_RNV_clap_builder().support(&face, nullptr).contact_point(only_v).build();
    EXPECT_EQ(end.pos().get_u(), 1.0);
    EXPECT_NEAR(end.pos().get_v(), 3.0, 1e-12);

    // Neither or both known: copied unchanged.
    end = V6N_RNV_clap_builder().support(&face, nullptr).contact_point(VZ_vec_and_parameters(at)).build();
    EXPECT_FALSE(end.pos().u());
    EXPECT_FALSE(end.pos().v());
    VZ_vec_and_parameters both(at, 0.5);
    both.set_v(0.25);
    end = V6N_RNV_clap_builder().support(&face, nullptr).contact_point(both).build();
    EXPECT_EQ(end.pos().get_u(), 0.5);
    EXPECT_EQ(end.pos().get_v(), 0.25);

    // Another kind of support is not completed.
    V6N_primitive plain(nullptr, 1, world, nullptr);
    end = V6N_RNV_clap_builder().support(&plain, nullptr).contact_point(only_u).build();
    EXPECT_FALSE(end.pos().v());
    surface.set_face(nullptr);
}

}  // namespace
