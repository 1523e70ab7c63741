#include "kln3/base/drag_checks.h"

#include "kln3/nodes/array_pattern_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/solve/set_g_node.h"
#include "system_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A geometry node of a kind with its type bit, and the node queries the
// checks read set directly.
class test_node : public KLN3_g_node {
public:
    test_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry_type type, KLN3_geometry_type_bp bit)
        : KLN3_g_node(g, list, type, bit, nullptr)
    {
    }
    KLN3_g_node* pattern_ref_node() override { return pattern_ref; }
    bool pg() override { return partial; }
    bool rigid() override { return is_rigid; }
    int fixed_type(bool) override { return fixed; }
    KLN3_set_g_node* original_application_set() override { return application_set; }
    KLN3_parametric_type parametric_limits(double* min, double* max) override
    {
        *min = low;
        *max = high;
        return bounded ? KLN3_PARAMETRIC_BOUNDED : KLN3_PARAMETRIC_PERIODIC;
    }

    KLN3_g_node* pattern_ref = nullptr;
    KLN3_set_g_node* application_set = nullptr;
    bool partial = false;
    bool is_rigid = false;
    int fixed = 0;
    bool bounded = true;
    double low = 0.0, high = 1.0;
};

struct DragChecksTest : ::testing::Test {
    test_system sys;
    KLN3_node_list list;

    ~DragChecksTest() override
    {
        while (list.head())
            list.head()->erase();
    }

    test_node* node(KLN3_geometry_type type, KLN3_geometry_type_bp bit)
    {
        return new test_node(sys.globals, &list, type, bit);
    }
    test_node* point() { return node(KLN3_GT_POINT, 0x1); }
    test_node* line() { return node(KLN3_GT_LINE, 0x2); }
    test_node* circle() { return node(KLN3_GT_CIRCLE, 0x4); }
    test_node* plane() { return node(KLN3_GT_PLANE, 0x8); }
    test_node* torus() { return node(KLN3_GT_TORUS, 0x2000); }
    test_node* cone() { return node(KLN3_GT_CONE, 0x4000); }
    test_node* pcurve() { return node(KLN3_GT_PARAMETRIC_CURVE, 0x80); }
    test_node* linear_pattern() { return node(KLN3_GT_LINEAR_PATTERN, 0x8000000); }
};

using T = KLN3_drag_transformations;

TEST(DragTransformations, RigidAndSizeEntries)
{
    const T mixed = {KLN3_DT_RADIUS, KLN3_DT_AXIAL_ROTATION, KLN3_DT_DO_NOT_MOVE, KLN3_DT_TRANSLATION};
    EXPECT_EQ(KLN3_first_rigid_drag_type(mixed), KLN3_DT_AXIAL_ROTATION);
    EXPECT_EQ(KLN3_first_rigid_drag_type({KLN3_DT_RADIUS, KLN3_DT_ALONG_CURVE}), KLN3_DT_GENERAL);
    EXPECT_TRUE(KLN3_has_size_drag(mixed));
    EXPECT_FALSE(KLN3_has_size_drag({KLN3_DT_GENERAL, KLN3_DT_DO_NOT_MOVE}));
    EXPECT_EQ(KLN3_count_rigid_drag_types(mixed), 2);

    EXPECT_TRUE(KLN3_single_axial_rotation_drag({KLN3_DT_DO_NOT_MOVE, KLN3_DT_AXIAL_ROTATION}));
    EXPECT_FALSE(KLN3_single_axial_rotation_drag({KLN3_DT_AXIAL_ROTATION, KLN3_DT_HALF_ANGLE}));
    EXPECT_FALSE(KLN3_single_axial_rotation_drag({KLN3_DT_AXIAL_ROTATION, KLN3_DT_AXIAL_ROTATION}));
    EXPECT_TRUE(KLN3_single_translation_or_general_drag({KLN3_DT_GENERAL}));
    EXPECT_TRUE(KLN3_single_translation_or_general_drag({KLN3_DT_TRANSLATION, KLN3_DT_ALONG_CURVE}));
    EXPECT_FALSE(KLN3_single_translation_or_general_drag({KLN3_DT_AXIAL_ROTATION}));
    EXPECT_FALSE(KLN3_single_translation_or_general_drag({}));
}

TEST_F(DragChecksTest, RayDragTakesSimpleCurveLikeNodesOnly)
{
    test_node* l = line();
    test_node* p = plane();
    // A curve that carries a parameter of its own.
    test_node* with_parameter = node(KLN3_GT_PARAMETRIC_CURVE, KLN3_geometry_type_bit(KLN3_GT_PARAMETRIC_CURVE));
    test_node* lp = linear_pattern();
    KLN3_g_node* lines[] = {l, point()};
    EXPECT_TRUE(KLN3_ray_drag_nodes_valid(2, lines));
    EXPECT_FALSE(KLN3_ray_drag_nodes_valid(0, lines));
    for (KLN3_g_node* refused : {static_cast<KLN3_g_node*>(p), static_cast<KLN3_g_node*>(with_parameter),
                                 static_cast<KLN3_g_node*>(lp), static_cast<KLN3_g_node*>(nullptr)}) {
        KLN3_g_node* nodes[] = {l, refused};
        EXPECT_FALSE(KLN3_ray_drag_nodes_valid(2, nodes));
    }
    test_node* partial = line();
    partial->partial = true;
    KLN3_g_node* nodes[] = {partial};
    EXPECT_FALSE(KLN3_ray_drag_nodes_valid(1, nodes));
}

TEST_F(DragChecksTest, SizeDragsMustFitTheGeometry)
{
    struct {
        test_node* node;
        KLN3_drag_transformation t;
        bool valid;
    } const cases[] = {
        {cone(), KLN3_DT_RADIUS, false},     {cone(), KLN3_DT_HALF_ANGLE, true},
        {torus(), KLN3_DT_RADIUS, true},     {torus(), KLN3_DT_MINOR_RADIUS, true},
        {torus(), KLN3_DT_HALF_ANGLE, false}, {circle(), KLN3_DT_RADIUS, true},
        {circle(), KLN3_DT_MINOR_RADIUS, false}, {node(KLN3_GT_CYLINDER, 0x10), KLN3_DT_RADIUS, true},
        {node(KLN3_GT_SPHERE, 0x20), KLN3_DT_RADIUS, true}, {plane(), KLN3_DT_RADIUS, false},
        {point(), KLN3_DT_GENERAL, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KLN3_drag_nodes_valid({c.node}, {c.t}), c.valid) << "type " << c.node->type() << " drag " << c.t;
}

TEST_F(DragChecksTest, RigidEntriesMustAgreeAndPinnedNodesMustNotMove)
{
    test_node* a = point();
    test_node* b = point();
    EXPECT_FALSE(KLN3_drag_nodes_valid({a, b}, {KLN3_DT_TRANSLATION, KLN3_DT_GENERAL}));
    EXPECT_TRUE(KLN3_drag_nodes_valid({a, b}, {KLN3_DT_TRANSLATION, KLN3_DT_TRANSLATION}));
    EXPECT_TRUE(KLN3_drag_nodes_valid({a, b}, {KLN3_DT_TRANSLATION, KLN3_DT_DO_NOT_MOVE}));

    EXPECT_TRUE(KLN3_do_not_move_conflict({a, b, a}, {KLN3_DT_DO_NOT_MOVE, KLN3_DT_GENERAL, KLN3_DT_TRANSLATION}));
    EXPECT_FALSE(KLN3_drag_nodes_valid({a, b, a}, {KLN3_DT_DO_NOT_MOVE, KLN3_DT_GENERAL, KLN3_DT_GENERAL}));
    EXPECT_FALSE(KLN3_do_not_move_conflict({a, a}, {KLN3_DT_DO_NOT_MOVE, KLN3_DT_DO_NOT_MOVE}));
    EXPECT_FALSE(KLN3_do_not_move_conflict({}, {}));
    // The check leaves no node marked.
    EXPECT_EQ(a->flags().word(0), 0u);
    EXPECT_EQ(sys.unshared.flag_controller()->allocated_bits(), 0u);

    EXPECT_FALSE(KLN3_drag_nodes_valid({}, {}));
    EXPECT_FALSE(KLN3_drag_nodes_valid({nullptr, a}, {KLN3_DT_GENERAL, KLN3_DT_GENERAL}));
    EXPECT_FALSE(KLN3_drag_nodes_valid({a, b}, {KLN3_DT_GENERAL}));  // a transformation missing
    EXPECT_TRUE(KLN3_drag_nodes_valid_for_type({a, b}, KLN3_DT_AXIAL_ROTATION));
}

TEST_F(DragChecksTest, PatternsAndPartialGeometryAreRefused)
{
    test_node* lp = linear_pattern();
    EXPECT_FALSE(KLN3_drag_nodes_valid({lp}, {KLN3_DT_TRANSLATION}));
    EXPECT_TRUE(KLN3_drag_nodes_valid({lp}, {KLN3_DT_GENERAL}));
    lp->pattern_ref = point();
    EXPECT_FALSE(KLN3_drag_nodes_valid({lp}, {KLN3_DT_GENERAL}));
    test_node* partial = point();
    partial->partial = true;
    EXPECT_FALSE(KLN3_drag_nodes_valid({partial}, {KLN3_DT_GENERAL}));
    auto* array = new KLN3_array_pattern_g_node(sys.globals, &list, KLN3_GT_POINT, 0x1, nullptr);
    EXPECT_FALSE(KLN3_drag_nodes_valid({array}, {KLN3_DT_GENERAL}));
}

TEST_F(DragChecksTest, MultipleTransformDragChecksRadiiAxesAndMode)
{
    test_node* c = circle();
    test_node* p = point();
    const double L = sys.globals.resabs();
    EXPECT_FALSE(KLN3_multiple_drag_valid({c}, 1, {0.5 * L}, {KLN3_DT_RADIUS}, 0));
    EXPECT_TRUE(KLN3_multiple_drag_valid({c}, 1, {2.0 * L}, {KLN3_DT_RADIUS}, 0));
    EXPECT_FALSE(KLN3_multiple_drag_valid({}, 0, {1.0}, {}, 0));
    // An axial rotation needs one partner (axis) per node.
    EXPECT_FALSE(KLN3_multiple_drag_valid({p}, 0, {}, {KLN3_DT_AXIAL_ROTATION}, 0));
    EXPECT_TRUE(KLN3_multiple_drag_valid({p}, 1, {}, {KLN3_DT_AXIAL_ROTATION}, 0));
    EXPECT_TRUE(KLN3_multiple_drag_valid({p}, 0, {}, {KLN3_DT_TRANSLATION}, 0));
    // Maximum move: exactly one rigid motion and no size change.
    EXPECT_FALSE(KLN3_multiple_drag_valid({c, p}, 2, {}, {KLN3_DT_RADIUS, KLN3_DT_GENERAL}, 1));
    EXPECT_FALSE(KLN3_multiple_drag_valid({c, p}, 2, {}, {KLN3_DT_GENERAL, KLN3_DT_GENERAL}, 1));
    EXPECT_TRUE(KLN3_multiple_drag_valid({c, p}, 2, {}, {KLN3_DT_DO_NOT_MOVE, KLN3_DT_GENERAL}, 1));
    EXPECT_TRUE(KLN3_multiple_drag_valid({c, p}, 2, {}, {KLN3_DT_GENERAL, KLN3_DT_GENERAL}, 0));
}

struct RelativeDragTest : DragChecksTest {
    RelativeDragTest()
    {
        set = new KLN3_set_g_node(sys.globals, &list, 0x100000, nullptr);
        member = point();
        member->application_set = set;
        curve = pcurve();
        curve->is_rigid = true;
    }
    KLN3_set_g_node* set;
    test_node* member;
    test_node* curve;
};

TEST_F(RelativeDragTest, RigidMotionsNeedASetAndADirectedReference)
{
    KLN3_g_node* dragged[] = {set};
    KLN3_g_node* not_a_set[] = {member};
    KLN3_g_node* directed[] = {line()};
    KLN3_g_node* undirected[] = {point()};
    const KLN3_drag_transformation translate[] = {KLN3_DT_TRANSLATION};
    const KLN3_drag_transformation general[] = {KLN3_DT_GENERAL};
    EXPECT_TRUE(KLN3_relative_drag_valid(1, dragged, directed, nullptr, nullptr, translate));
    EXPECT_FALSE(KLN3_relative_drag_valid(1, dragged, undirected, nullptr, nullptr, translate));
    EXPECT_TRUE(KLN3_relative_drag_valid(1, dragged, undirected, nullptr, nullptr, general));
    EXPECT_FALSE(KLN3_relative_drag_valid(1, not_a_set, directed, nullptr, nullptr, translate));
    EXPECT_FALSE(KLN3_relative_drag_valid(0, dragged, directed, nullptr, nullptr, translate));
    EXPECT_FALSE(KLN3_relative_drag_valid(1, nullptr, directed, nullptr, nullptr, translate));
}

TEST_F(RelativeDragTest, AlongACurveByParameterValue)
{
    KLN3_g_node* dragged[] = {set};
    KLN3_g_node* reference[] = {curve};
    const KLN3_drag_transformation along[] = {KLN3_DT_ALONG_CURVE};
    const double inside[] = {0.5};
    const double outside[] = {1.5};
    EXPECT_TRUE(KLN3_relative_drag_valid(1, dragged, reference, nullptr, inside, along));
    EXPECT_FALSE(KLN3_relative_drag_valid(1, dragged, reference, nullptr, outside, along));
    EXPECT_FALSE(KLN3_relative_drag_valid(1, dragged, reference, nullptr, nullptr, along));  // neither given
    curve->bounded = false;
    EXPECT_TRUE(KLN3_relative_drag_valid(1, dragged, reference, nullptr, outside, along));

    curve->is_rigid = false;
    EXPECT_FALSE(KLN3_relative_drag_valid(1, dragged, reference, nullptr, inside, along));
    curve->fixed = 7;  // fixed and not dragged
    EXPECT_TRUE(KLN3_relative_drag_valid(1, dragged, reference, nullptr, inside, along));
    KLN3_g_node* not_a_curve[] = {line()};
    EXPECT_FALSE(KLN3_relative_drag_valid(1, dragged, not_a_curve, nullptr, inside, along));
}

TEST_F(RelativeDragTest, AlongACurveByParameterNode)
{
    struct half_bond : KLN3_h_node {
        using KLN3_h_node::KLN3_h_node;
        int applies_to = 0;
        int calculate_applies_to() override { return applies_to; }
    };
    KLN3_node_list dims, halves;
    const auto parameter_node = [&](int type, KLN3_g_node* other_end, int applies_to) {
        auto* d = new KLN3_d_node(sys.globals, &dims, type);
        auto* on_curve = new half_bond(sys.globals, &halves, d, curve);
        auto* at_end = new half_bond(sys.globals, &halves, d, other_end);
        on_curve->set_gnode(curve);
        at_end->set_gnode(other_end);
        on_curve->set_other(at_end);
        at_end->set_other(on_curve);
        on_curve->applies_to = applies_to;
        return new KLN3_p_node(sys.globals, &list, curve, on_curve);
    };
    KLN3_g_node* dragged[] = {set};
    KLN3_g_node* reference[] = {curve};
    const KLN3_drag_transformation along[] = {KLN3_DT_ALONG_CURVE};
    const double outside[] = {7.0};  // not read when a parameter node is given

    struct {
        int type;
        bool in_set;
        int applies_to;
        bool valid;
    } const cases[] = {
        {KLN3_dimension_types::distance, true, 0, true},
        {KLN3_dimension_types::tangent, true, 0, true},
        {KLN3_dimension_types::coincident, true, 32, true},
        {KLN3_dimension_types::coincident, true, 0, false},
        {KLN3_dimension_types::distance, false, 0, false},
        {4, true, 0, false},  // parallel
    };
    for (const auto& c : cases) {
        KLN3_p_node* p = parameter_node(c.type, c.in_set ? member : point(), c.applies_to);
        KLN3_p_node* params[] = {p};
        EXPECT_EQ(KLN3_relative_drag_valid(1, dragged, reference, params, outside, along), c.valid)
            << "type " << c.type << " in set " << c.in_set << " applies to " << c.applies_to;
    }
    while (halves.head())
        halves.head()->erase();
    while (dims.head())
        dims.head()->erase();
}

} // namespace
