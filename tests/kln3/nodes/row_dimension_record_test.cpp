// The row dimension record: what it takes from its geometries when made
// without a node, and what it takes from a real dimension node and its data.

#include "kln3/geometry/parameters.h"
#include "kln3/numeric/numeric_g.h"
#include "kln3/numeric/row_dimension_record.h"

#include "d_node_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A parameter holder of any count.
class counted_parameters : public KLN3_parameters {
public:
    explicit counted_parameters(int n) : n_(n) {}
    KLN3_parameters* clone() const override { return new counted_parameters(*this); }
    int n_parameters() const override { return n_; }

private:
    int n_;
};

// A dimension whose data fixes the tangent alignment.
class tangent_dimension : public KLN3_int_dim_tv {
public:
    tangent_dimension(KLN3_g3_globals& g, KLN3_tan_alignment a)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, static_cast<dimension_type>(7), 0.0), a_(a)
    {
    }
    tangent_dimension(const tangent_dimension& o) : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), a_(o.a_) {}
    KLN3_internal_dimension* copy() const override { return new tangent_dimension(*this); }
    KLN3_tan_alignment tan_alignment() const override { return a_; }

private:
    KLN3_tan_alignment a_;
};

bool undefined(const KLN3_dir_3d& d)
{
    return std::isnan(d.x()) && std::isnan(d.y()) && std::isnan(d.z());
}

void expect_axis(const KLN3_five_directions& dirs, double x, double y, double z)
{
    for (int i = 0; i < KLN3_five_directions::n_states; ++i) {
        EXPECT_EQ(dirs[i].x(), x) << i;
        EXPECT_EQ(dirs[i].y(), y) << i;
        EXPECT_EQ(dirs[i].z(), z) << i;
        EXPECT_FALSE(undefined(dirs[i])) << i;
    }
}

void expect_default_sroot(const KLN3_sroot& s)
{
    EXPECT_EQ(s.active_state(), -9);
    EXPECT_EQ(s.other_state(), -9);
    EXPECT_EQ(s.orientation_state(), -9);
    EXPECT_FALSE(s.tangent());
    EXPECT_FALSE(s.active_gives_way());
}

struct row_record : ::testing::Test {
    dnt::graph g;
    KLN3_g_node* sphere = g.add(KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 2.0);
    KLN3_g_node* cylinder = g.add(KLN3_GT_CYLINDER, KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(0, 0, 1), 1.0);
    KLN3_row_geometry_state s1{sphere->geometry()};
    KLN3_row_geometry_state s2{cylinder->geometry()};

    // A dimension node between the sphere and the cylinder without data.
    KLN3_d_node* bare_dimension(int type)
    {
        auto* d = new KLN3_d_node(g.sys.globals, &g.d_list, type);
        g.dnodes.push_back(d);
        auto* h1 = new KLN3_h_node(g.sys.globals, sphere->h_list(), d, sphere);
        auto* h2 = new KLN3_h_node(g.sys.globals, cylinder->h_list(), d, cylinder);
        rel::graph::after_active(h1);
        rel::graph::after_active(h2);
        h1->set_gnode(sphere);
        h2->set_gnode(cylinder);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        g.small.push_back(h1);
        g.small.push_back(h2);
        return d;
    }
    // The same with data made from the internal dimension alone, so the
    // node keeps its type.
    KLN3_d_node* data_dimension(int type, KLN3_internal_dimension* internal)
    {
        KLN3_d_node* d = bare_dimension(type);
        d->make_dimension_data(internal);
        return d;
    }
};

TEST(RowFiveDirections, EveryEntryIsTheXAxis)
{
    KLN3_five_directions dirs;
    expect_axis(dirs, 1.0, 0.0, 0.0);
}

TEST_F(row_record, GeometryStateKeepsItsGeometryAndZXYAxes)
{
    EXPECT_EQ(s1.geometry(), sphere->geometry());
    expect_axis(s1.directions(0), 0.0, 0.0, 1.0);
    expect_axis(s1.directions(1), 1.0, 0.0, 0.0);
    expect_axis(s1.directions(2), 0.0, 1.0, 0.0);
}

TEST_F(row_record, WithoutANodeTheRecordTakesTheStatesTypesAndDefaults)
{
    for (int variant = 0; variant < 2; ++variant) {
        KLN3_row_dimension_record r = variant == 0 ? KLN3_row_dimension_record(&s1, &s2)
                                                   : KLN3_row_dimension_record(&s1, &s2, 37);
        EXPECT_EQ(r.state_1, &s1);
        EXPECT_EQ(r.state_2, &s2);
        EXPECT_EQ(r.type_1, KLN3_GT_SPHERE);
        EXPECT_EQ(r.type_2, KLN3_GT_CYLINDER);
        EXPECT_EQ(r.dimension_type, variant == 0 ? 0 : 37);
        EXPECT_EQ(r.parameters_1, nullptr);
        EXPECT_EQ(r.parameters_2, nullptr);
        EXPECT_EQ(r.dimension_data, nullptr);
        EXPECT_EQ(r.d_node, nullptr);
        EXPECT_EQ(r.droot.value(), KLN3_droot::positive_distance().value());
        expect_default_sroot(r.sroot);
        EXPECT_EQ(r.croot, KLN3_croot());
        EXPECT_EQ(r.use_parameters, 0);
        EXPECT_TRUE(r.aligned);
        EXPECT_FALSE(r.extra_flag);
        EXPECT_EQ(r.spline_value, -1);
        EXPECT_EQ(r.tan_alignment, 3);
        EXPECT_EQ(r.parameter_count, 0);
    }
}

TEST_F(row_record, EndTypesFollowTheAliasOfEachEnd)
{
    KLN3_d_node* d = g.dimension(2, sphere, cylinder, 1.0);
    struct row {
        unsigned attributes;
        KLN3_geometry_type type_1, type_2;
    };
    // First end: bits 0x70000 (0 centre, 0x10000 plane, 0x40000 rigid,
    // other the geometry itself); second end the same four bits higher.
    const row rows[] = {
        {0x0u, KLN3_GT_POINT, KLN3_GT_LINE},
        {0x20000u | 0x100000u, KLN3_GT_SPHERE, KLN3_GT_PLANE},
        {0x10000u | 0x400000u, KLN3_GT_PLANE, KLN3_GT_LINE},
        {0x40000u | 0x200000u, KLN3_GT_POINT, KLN3_GT_CYLINDER},
    };
    for (const row& c : rows) {
        d->set_attributes(c.attributes);
        KLN3_row_dimension_record r(&s1, &s2, nullptr, nullptr, d, 0, true, nullptr);
        EXPECT_EQ(r.type_1, c.type_1) << std::hex << c.attributes;
        EXPECT_EQ(r.type_2, c.type_2) << std::hex << c.attributes;
        EXPECT_EQ(r.dimension_type, d->dimension_type());
        EXPECT_EQ(r.d_node, d);
        EXPECT_EQ(r.dimension_data, d->dimension_data());
        EXPECT_TRUE(r.extra_flag);
        EXPECT_EQ(r.spline_value, -1);
        EXPECT_EQ(r.tan_alignment, 3);
    }
}

TEST_F(row_record, TheRootIsTheGivenOneOrTheNodesRootForTheSecondEnd)
{
    KLN3_d_node* d = g.dimension(2, sphere, cylinder, 1.0);
    const KLN3_droot given = KLN3_droot::negative_distance();
    KLN3_row_dimension_record with_root(&s1, &s2, nullptr, nullptr, d, 0, false, &given);
    EXPECT_EQ(with_root.droot.value(), given.value());
    KLN3_row_dimension_record from_node(&s1, &s2, nullptr, nullptr, d, 0, false, nullptr);
    EXPECT_EQ(from_node.droot.value(), d->dimension_root(cylinder).value());
    EXPECT_EQ(from_node.croot, d->circle_root());
}

TEST_F(row_record, SurfaceRootComesFromTheDataAndStaysDefaultWithoutData)
{
    KLN3_d_node* with_data = data_dimension(2, new KLN3_int_dim_tv(g.sys.globals, static_cast<dimension_type>(2), 1.0));
    ASSERT_TRUE(with_data->dimension_data()->sroot().set_specified_values(
        KLN3_HALF_SPACE_POSITIVE, KLN3_HALF_SPACE_NEGATIVE, KLN3_SURFACE_ORIENTATION_ALIGN, true, false));
    KLN3_row_dimension_record r(&s1, &s2, nullptr, nullptr, with_data, 0, false, nullptr);
    EXPECT_EQ(r.sroot, with_data->dimension_data()->sroot());
    EXPECT_NE(r.sroot.active_state(), -9);
    EXPECT_NE(r.sroot.other_state(), -9);
    EXPECT_TRUE(r.sroot.tangent());

    KLN3_d_node* bare = bare_dimension(2);
    ASSERT_EQ(bare->dimension_data(), nullptr);
    KLN3_row_dimension_record b(&s1, &s2, nullptr, nullptr, bare, 0, false, nullptr);
    EXPECT_EQ(b.dimension_data, nullptr);
    expect_default_sroot(b.sroot);
    EXPECT_EQ(b.spline_value, -1);
}

TEST_F(row_record, OnlyAnEqualDirectionDimensionTakesTheNodesAlignment)
{
    KLN3_d_node* equal_direction = g.dimension(19, sphere, cylinder, 0.0);
    ASSERT_FALSE(equal_direction->aligned());
    KLN3_row_dimension_record r(&s1, &s2, nullptr, nullptr, equal_direction, 0, false, nullptr);
    EXPECT_FALSE(r.aligned);

    KLN3_d_node* distance = g.dimension(2, sphere, cylinder, 1.0);
    ASSERT_FALSE(distance->aligned());
    KLN3_row_dimension_record other(&s1, &s2, nullptr, nullptr, distance, 0, false, nullptr);
    EXPECT_TRUE(other.aligned);
}

TEST_F(row_record, ParameterCountIsTheLargerCountWhenParametersAreUsed)
{
    KLN3_d_node* d = g.dimension(2, sphere, cylinder, 1.0);
    counted_parameters two(2), five(5);
    KLN3_row_dimension_record used(&s1, &s2, &two, &five, d, 1, false, nullptr);
    EXPECT_EQ(used.parameter_count, 5);
    EXPECT_EQ(used.parameters_1, &two);
    EXPECT_EQ(used.parameters_2, &five);
    KLN3_row_dimension_record swapped(&s1, &s2, &five, &two, d, 1, false, nullptr);
    EXPECT_EQ(swapped.parameter_count, 5);
    KLN3_row_dimension_record unused(&s1, &s2, &two, &five, d, 0, false, nullptr);
    EXPECT_EQ(unused.parameter_count, 0);
    EXPECT_EQ(unused.use_parameters, 0);
    // Only the first holder: its own count.
    KLN3_row_dimension_record first_only(&s1, &s2, &two, nullptr, d, 1, false, nullptr);
    EXPECT_EQ(first_only.parameter_count, 2);
    // The library's holders report one and two parameters.
    KLN3_1_parameter curve(0.5, 0);
    KLN3_2_parameters surface(0.1, 0.2, 0, 0);
    KLN3_row_dimension_record library(&s1, &s2, &curve, &surface, d, 1, false, nullptr);
    EXPECT_EQ(library.parameter_count, 2);
}

TEST_F(row_record, ControlPointCoincidenceGivesItsControlPointAsSplineValue)
{
    KLN3_d_node* d =
        g.dimension(115, sphere, cylinder, new KLN3_int_dim_cp(sphere->geometry(), cylinder->geometry(), 4));
    ASSERT_EQ(d->dimension_type(), 115);
    KLN3_row_dimension_record r(&s1, &s2, nullptr, nullptr, d, 0, false, nullptr);
    EXPECT_EQ(r.spline_value, 4);
}

TEST_F(row_record, OnlyATangentDimensionTakesTheTangentAlignment)
{
    KLN3_d_node* tangent = data_dimension(7, new tangent_dimension(g.sys.globals, KLN3_TAN_ALIGNMENT_OPPOSITE));
    ASSERT_EQ(tangent->dimension_type(), 7);
    KLN3_row_dimension_record r(&s1, &s2, nullptr, nullptr, tangent, 0, false, nullptr);
    EXPECT_EQ(r.tan_alignment, 1);

    KLN3_d_node* other = data_dimension(2, new tangent_dimension(g.sys.globals, KLN3_TAN_ALIGNMENT_OPPOSITE));
    ASSERT_EQ(other->dimension_type(), 2);
    KLN3_row_dimension_record o(&s1, &s2, nullptr, nullptr, other, 0, false, nullptr);
    EXPECT_EQ(o.tan_alignment, 3);
}

} // namespace
