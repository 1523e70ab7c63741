#include "kln3/graph/checksum_data.h"

#include "walk_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace walk_test;

std::string text_of(const KLN3_checksum_data& data)
{
    char buffer[300];
    data.write_text(buffer, sizeof buffer);
    return buffer;
}

KLN3_checksum_data sum_of(graph& gr, KLN3_node_list* list)
{
    KLN3_checksum_data data(gr.g());
    KLN3_add_g_nodes_to_checksum(list, &data);
    return data;
}

TEST(ChecksumData, EmptyModelWritesItsResolutionsAndZeros)
{
    graph gr;
    ASSERT_DOUBLE_EQ(gr.g().resabs(), 1e-8);
    ASSERT_DOUBLE_EQ(gr.g().resnor(), 1e-11);
    std::unique_ptr<KLN3_checksum_data> data(
        KLN3_partition_checksum(gr.g(), &gr.nodes, &gr.nodes, &gr.nodes, &gr.dimensions));
    EXPECT_EQ(text_of(*data), "1,1e-08,1e-11,1e-11,0,0,0,0,0,0,0,0,0,0");
    // A buffer too short for the text keeps a terminated prefix.
    char small[8];
    data->write_text(small, sizeof small);
    EXPECT_EQ(std::string(small), "1,1e-08");
}

TEST(ChecksumData, GeometryAddsItsCharacteristicValuesByType)
{
    graph gr;
    gr.geometry_node("point", KLN3_GT_POINT, KLN3_vec_3d(1, 2, 3));
    // A line through (1, 1, 4) along z gives its point nearest the origin.
    gr.geometry_node("line", KLN3_GT_LINE, KLN3_vec_3d(1, 1, 4), KLN3_vec_3d(0, 0, 1));
    // A plane through (3, 4, 5) with normal z gives (0, 0, 5).
    gr.geometry_node("plane", KLN3_GT_PLANE, KLN3_vec_3d(3, 4, 5), KLN3_vec_3d(0, 0, 1));
    node* circle = gr.geometry_node("circle", KLN3_GT_CIRCLE, KLN3_vec_3d(0, 1, 0), KLN3_vec_3d(1, 0, 0));
    static_cast<geometry*>(circle->geometry())->freedoms[3] = 2.5;
    node* torus = gr.geometry_node("torus", KLN3_GT_TORUS, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 1, 0));
    static_cast<geometry*>(torus->geometry())->freedoms[10] = 4.0;
    static_cast<geometry*>(torus->geometry())->freedoms[11] = 1.0;
    const KLN3_checksum_data data = sum_of(gr, &gr.nodes);
    EXPECT_EQ(data.count, 5);
    EXPECT_DOUBLE_EQ(data.position_sum.x(), 2.0);
    EXPECT_DOUBLE_EQ(data.position_sum.y(), 4.0);
    EXPECT_DOUBLE_EQ(data.position_sum.z(), 8.0);
    EXPECT_DOUBLE_EQ(data.direction_sum.x(), 1.0);
    EXPECT_DOUBLE_EQ(data.direction_sum.y(), 1.0);
    EXPECT_DOUBLE_EQ(data.direction_sum.z(), 2.0);
    EXPECT_DOUBLE_EQ(data.size_sum, 7.5);
}

TEST(ChecksumData, ConeWithinAngularResolutionAddsAProjectedPoint)
{
    for (double half_angle : {0.3, 1e-12}) {
        graph gr;
        node* cone = gr.geometry_node("cone", KLN3_GT_CONE, KLN3_vec_3d(2, 3, 7), KLN3_vec_3d(0, 0, 1));
        static_cast<geometry*>(cone->geometry())->freedoms[51] = half_angle;
        const KLN3_checksum_data data = sum_of(gr, &gr.nodes);
        // The apex is the cone's position; the projected point of the
        // origin on its axis is (2, 3, 0).
        EXPECT_DOUBLE_EQ(data.position_sum.z(), half_angle > 1e-11 ? 7.0 : 0.0);
        EXPECT_DOUBLE_EQ(data.position_sum.x(), 2.0);
        EXPECT_DOUBLE_EQ(data.angle_sum, half_angle);
    }
}

TEST(ChecksumData, TransformPlacedGeometryAddsTranslationAxisAndAngle)
{
    graph gr;
    node* spline = gr.geometry_node("spline", KLN3_GT_SPLINE_CURVE);
    KLN3_rotation_3d r;
    KLN3_dir_3d z;
    normal(KLN3_vec_3d(0, 0, 1), &z);
    r.set_rotation(gr.g().resolutions(), z, std::sin(0.3), std::cos(0.3));
    double m[4][4];
    r.get_rotation(m);
    m[0][3] = 1.0;
    m[1][3] = 0.0;
    m[2][3] = -2.0;
    m[3][0] = m[3][1] = m[3][2] = 0.0;
    m[3][3] = 1.0;
    KLN3_transform_3d t;
    t.set_transform(m);
    spline->geometry()->set_transform(&t);
    KLN3_checksum_data data = sum_of(gr, &gr.nodes);
    EXPECT_DOUBLE_EQ(data.position_sum.x(), 1.0);
    EXPECT_DOUBLE_EQ(data.position_sum.z(), -2.0);
    EXPECT_NEAR(std::fabs(data.direction_sum.z()), 1.0, 1e-12);
    // The axis and the angle come as a pair: (z, 0.3) or (-z, -0.3).
    EXPECT_NEAR(data.angle_sum * data.direction_sum.z(), 0.3, 1e-12);
    // Without a rotation only the translation counts.
    KLN3_transform_3d shift;
    spline->geometry()->set_transform(&shift);
    data = sum_of(gr, &gr.nodes);
    EXPECT_DOUBLE_EQ(data.angle_sum, 0.0);
    EXPECT_DOUBLE_EQ(data.direction_sum.z(), 0.0);
}

TEST(ChecksumData, OnlyHostNodesThatAreNotDormantCount)
{
    graph gr;
    gr.point("counted");
    gr.point("no host")->host = nullptr;
    gr.point("system")->made_by_system = true;
    gr.point("partition copy")->partition_copy = true;
    gr.point("dormant")->is_dormant = true;
    EXPECT_EQ(sum_of(gr, &gr.nodes).count, 1);
}

TEST(ChecksumData, ParametersVariablesClassesAndDimensions)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    dimension* d = gr.dim("d", a, b, 1);
    param_node* p = gr.parameter("p", d->active());
    p->set_value(0, 0.25);
    p->set_value(1, 0.5);
    variable* x = gr.var("x");
    x->value = 9.0;
    auto* angles = gr.equal_size<KLN3_equal_dimension_value>("angles");
    angles->set_size(0.7);
    gr.link(angles, d);
    auto* radii = gr.equal_size<KLN3_equal_radius>("radii");
    radii->set_size(3.0);
    KLN3_checksum_data data(gr.g());
    KLN3_add_v_nodes_to_checksum(&gr.dimensions, &data);
    EXPECT_EQ(data.count, 0);  // dimensions add nothing, not even a count
    data.position_sum = KLN3_vec_3d(0, 0, 0);
    for (KLN3_basic_g_node* n : {static_cast<KLN3_basic_g_node*>(p), static_cast<KLN3_basic_g_node*>(x),
                                 static_cast<KLN3_basic_g_node*>(angles), static_cast<KLN3_basic_g_node*>(radii)})
        n->add_to_checksum(&data);
    EXPECT_EQ(data.count, 4);
    EXPECT_DOUBLE_EQ(data.parameter_sum, 0.25);  // one freedom
    EXPECT_DOUBLE_EQ(data.variable_sum, 9.0);
    EXPECT_DOUBLE_EQ(data.angle_sum, 0.7);
    EXPECT_DOUBLE_EQ(data.size_sum, 3.0);
    // A parameter node of two freedoms (on a spline surface) adds both.
    node* s = gr.geometry_node("s", KLN3_GT_SPLINE_SURFACE);
    param_node* q = gr.parameter("q", gr.dim("e", s, b, 1)->active());
    q->set_value(0, 0.25);
    q->set_value(1, 0.5);
    radii->set_parameter_node(q);
    KLN3_checksum_data more(gr.g());
    q->add_to_checksum(&more);
    radii->add_to_checksum(&more);
    EXPECT_DOUBLE_EQ(more.parameter_sum, 3.75);
    // The variable sum is accumulated but not written.
    EXPECT_EQ(text_of(data).find("9"), std::string::npos);
}

TEST(ChecksumData, SumsOfPartitionsAddUpButKeepTheirResolutions)
{
    graph gr;
    KLN3_checksum_data a(gr.g());
    a.count = 2;
    a.position_sum = KLN3_vec_3d(1, 0, 0);
    a.size_sum = 1.5;
    KLN3_checksum_data b(gr.g());
    b.kind = 5;
    b.linear_resolution = 7.0;
    b.count = 3;
    b.position_sum = KLN3_vec_3d(0, 2, 0);
    b.angle_sum = 0.5;
    b.variable_sum = 4.0;
    a += b;
    EXPECT_EQ(a.kind, 1);
    EXPECT_DOUBLE_EQ(a.linear_resolution, 1e-8);
    EXPECT_EQ(a.count, 5);
    EXPECT_DOUBLE_EQ(a.position_sum.y(), 2.0);
    EXPECT_DOUBLE_EQ(a.size_sum, 1.5);
    EXPECT_DOUBLE_EQ(a.angle_sum, 0.5);
    EXPECT_DOUBLE_EQ(a.variable_sum, 4.0);
    EXPECT_EQ(text_of(a), "1,1e-08,1e-11,1e-11,5,1,2,0,0,0,0,1.5,0.5,0");
}

} // namespace
