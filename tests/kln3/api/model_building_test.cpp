// Building and changing a model through the flat functions: additions and
// their refusals, erasing with attachments, fixing, variables and terms,
// parameter nodes, biases, labels and the journal records of these calls.

#include "kln3/api/api_fixture.h"
#include "kln3/api/node_handles.h"
#include "kln3/api/rnv_callbacks.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/variable_g_node.h"

#include <cstring>

namespace {

using kln3_test::host_dimension;
using kln3_test::host_geometry;

struct model_test : api_fixture {
    g_node* add(host_geometry* g) { return KLN3_add_g(system, g); }
    g_node* point(double x) { return add(host.add_point({x, 0, 0})); }
    d_node* distance(g_node* a, g_node* b, double value = 1.0)
    {
        return KLN3_add_d(system, host.add_dimension(KLN3_DISTANCE, value), a, b);
    }
    int n_g() { return KLN3_list_g_nodes(system, 0, nullptr, nullptr); }
    int n_d() { return KLN3_list_d_nodes(system, 0, nullptr, nullptr); }
    int n_e() { return KLN3_list_e_nodes(system, 0, nullptr, nullptr); }
    int n_v() { return KLN3_list_v_nodes(system, 0, nullptr, nullptr); }
    int n_r() { return KLN3_list_r_nodes(system, 0, nullptr, nullptr); }
    int n_p() { return KLN3_list_p_nodes(system, 0, nullptr, nullptr); }
    // Everything the host was told.
    std::size_t reports()
    {
        return host.erased.size() + host.g_statuses.size() + host.d_statuses.size() + host.e_statuses.size() +
               host.v_statuses.size() + host.p_statuses.size();
    }
};

TEST_F(model_test, NodesAreAddedListedAndRelated)
{
    host_geometry* hp = host.add_point({0, 0, 0});
    host_geometry* hl = host.add_line({0, 0, 0}, {1, 0, 0});
    host_geometry* hpl = host.add_plane({0, 0, 1}, {0, 0, 1});
    g_node* p = add(hp);
    g_node* l = add(hl);
    g_node* pl = add(hpl);
    ASSERT_TRUE(p && l && pl);
    d_node* d1 = distance(p, l);
    d_node* d2 = KLN3_add_d(system, host.add_dimension(KLN3_PARALLEL, 0.0), l, pl);
    ASSERT_TRUE(d1 && d2);
    EXPECT_EQ(n_g(), 3);
    EXPECT_EQ(n_d(), 2);

    EXPECT_EQ(KLN3_application_g_pointer(system, l), hl);
    g_node* ends[2] = {};
    void* pointers[2] = {};
    EXPECT_EQ(KLN3_get_g_of_d(system, d2, 2, ends, pointers), 2);
    EXPECT_EQ(ends[0], l);
    EXPECT_EQ(ends[1], pl);
    EXPECT_EQ(pointers[1], hpl);
    d_node* dims[1] = {};
    // The full number, with room for one.
    EXPECT_EQ(KLN3_get_d_of_g(system, l, 1, dims, nullptr), 2);
    EXPECT_TRUE(dims[0] == d1 || dims[0] == d2);
    EXPECT_EQ(KLN3_get_g_of_g(system, l, 0, nullptr, nullptr), 2);
    KLN3_g_type type = KLN3_SPHERE;
    EXPECT_EQ(KLN3_identify_g(system, pl, &type), KLN3_OUTCOME_SUCCEEDED);
    EXPECT_EQ(type, KLN3_PLANE);
    EXPECT_EQ(KLN3_status_g(system, p), KLN3_G_UNKNOWN);
    EXPECT_EQ(KLN3_status_d(system, d1), KLN3_D_UNKNOWN);
}

TEST_F(model_test, RefusedAdditionsChangeNothingAndTellTheHostNothing)
{
    g_node* p = point(0);
    g_node* q = point(1);
    host_geometry* spline = host.add_geometry(KLN3_SPLINE_CURVE);
    host_geometry* unknown = host.add_geometry(static_cast<KLN3_g_type>(99));
    host_dimension* distance_dimension = host.add_dimension(KLN3_DISTANCE, 1.0);
    host_dimension* angle = host.add_dimension(KLN3_ANGLE, 0.5);
    host_dimension* bounded = host.add_dimension(KLN3_DISTANCE, 1.0);
    kln3_test::host_equation* odd = host.add_equation(static_cast<equation_type>(3), 0.0);
    kln3_test::host_equation* non_linear = host.add_equation(KLN3_NON_LINEAR_EQUATION, 0.0);
    v_node* v = KLN3_add_v(system, host.add_variable(1.0));
    const int g = n_g(), d = n_d(), e = n_e(), vs = n_v();
    const std::size_t told = reports();

    EXPECT_EQ(add(spline), nullptr);    // spline curves come through add_spline_g
    EXPECT_EQ(add(unknown), nullptr);
    EXPECT_EQ(KLN3_add_d(system, distance_dimension, p, p), nullptr);
    EXPECT_EQ(KLN3_add_d(system, nullptr, p, q), nullptr);
    EXPECT_EQ(KLN3_add_d(system, angle, p, q), nullptr);  // points have no direction
    // A variable where a geometry is wanted reaches the graph API as null.
    EXPECT_EQ(KLN3_add_d(system, distance_dimension, p, reinterpret_cast<g_node*>(v)), nullptr);
    EXPECT_EQ(KLN3_add_bounded_d(system, bounded, p, q), nullptr);  // no bound given
    EXPECT_EQ(KLN3_add_e(system, odd), nullptr);
    EXPECT_EQ(KLN3_add_e_const(system, non_linear, 2.0), nullptr);
    EXPECT_EQ(KLN3_add_pattern_array_g(system, host.add_geometry(KLN3_LINEAR_PATTERN), 0, nullptr), nullptr);
    g_node* four[4] = {p, q, p, q};
    EXPECT_EQ(KLN3_add_pattern_array_g(system, host.add_geometry(KLN3_LINEAR_PATTERN), 4, four), nullptr);
    EXPECT_EQ(KLN3_add_pattern_array_g(system, host.add_geometry(KLN3_LINEAR_PATTERN), 2, four), nullptr);
    EXPECT_EQ(KLN3_add_r(system, host.add_dimension(KLN3_RADIUS, 1.0), p), nullptr);  // a point has no radius
    EXPECT_EQ(KLN3_add_v_to_e(system, nullptr, nullptr, v), 0);

    EXPECT_EQ(n_g(), g);
    EXPECT_EQ(n_d(), d);
    EXPECT_EQ(n_e(), e);
    EXPECT_EQ(n_v(), vs);
    EXPECT_EQ(reports(), told);
}

// Dimension types by the kinds at their ends.
TEST_F(model_test, DimensionsAreCheckedByTheKindsOfTheirEnds)
{
    struct row {
        KLN3_d_type type;
        host_geometry *a, *b;
        bool added;
        // Where the host puts the dimension on a curved end.
        KLN3_help_points help = KLN3_DIM_TO_HELP_POINT;
    };
    host_geometry* point = host.add_point({0, 0, 0});
    host_geometry* line = host.add_line({0, 0, 0}, {0, 0, 1});
    host_geometry* plane = host.add_plane({0, 0, 0}, {0, 0, 1});
    host_geometry* circle = host.add_circle({0, 0, 0}, {0, 0, 1}, 1.0);
    host_geometry* cylinder = host.add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0);
    host_geometry* sphere = host.add_sphere({0, 0, 0}, 2.0);
    host_geometry* ellipse = host.add_ellipse({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2.0, 1.0);
    host_geometry* ellipse2 = host.add_ellipse({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 2.0, 1.0);
    host_geometry* pattern = host.add_geometry(KLN3_LINEAR_PATTERN);
    const row rows[] = {
        {KLN3_DISTANCE, point, plane, true},
        {KLN3_DISTANCE, point, pattern, false},  // no distance to a linear pattern
        {KLN3_COINCIDENT, point, pattern, false},
        {KLN3_CONCENTRIC, ellipse, ellipse2, false},
        {KLN3_CONCENTRIC, sphere, circle, true},
        {KLN3_COINCIDENT, line, sphere, false},
        {KLN3_COINCIDENT, circle, sphere, true},
        // On a sphere the dimension point may not be its centre.
        {KLN3_COINCIDENT, circle, sphere, false, KLN3_DIM_TO_CENTRE},
        {KLN3_COINCIDENT, line, plane, true},
        {KLN3_TANGENT, line, plane, false},
        {KLN3_TANGENT, line, cylinder, true},
        {KLN3_TANGENT, line, cylinder, false, KLN3_DIM_TO_CENTRE},
        {KLN3_DISTANCE, point, cylinder, true, KLN3_DIM_TO_CENTRE},
        {KLN3_PARALLEL, line, plane, true},
        {KLN3_PERPENDICULAR, point, plane, false},
        {KLN3_ANGLE, line, plane, true},
        {KLN3_EQUAL_CURVATURE, circle, ellipse, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + " " + std::to_string(r.a->type) + " " + std::to_string(r.b->type));
        const int before = n_d();
        host_dimension* hd = host.add_dimension(r.type, 0.0);
        hd->help = r.help;
        d_node* d = KLN3_add_d(system, hd, add(r.a), add(r.b));
        EXPECT_EQ(d != nullptr, r.added);
        EXPECT_EQ(n_d(), before + (r.added ? 1 : 0));
    }
}

TEST_F(model_test, ErasingAGeometryErasesItsDimensionsAndTellsTheHost)
{
    g_node* a = point(0);
    g_node* b = point(1);
    g_node* c = point(2);
    d_node* ab = distance(a, b);
    d_node* bc = distance(b, c);
    host.erased.clear();
    KLN3_erase_g(system, b);
    ASSERT_EQ(host.erased.size(), 3u);
    EXPECT_EQ(host.erased[0].first, KLN3_D_NODE);
    EXPECT_EQ(host.erased[1].first, KLN3_D_NODE);
    EXPECT_EQ(host.erased[2], (std::pair<int, const void*>{KLN3_G_NODE, b}));
    EXPECT_TRUE(host.erased[0].second == ab || host.erased[0].second == bc);
    EXPECT_EQ(n_g(), 2);
    EXPECT_EQ(n_d(), 0);
    EXPECT_EQ(KLN3_get_d_of_g(system, a, 0, nullptr, nullptr), 0);

    // A null handle does nothing.
    KLN3_erase_g(system, nullptr);
    KLN3_erase_d(system, nullptr);
    EXPECT_EQ(host.erased.size(), 3u);
}

TEST_F(model_test, FixingIsAToggleThatTellsTheHostAtOnce)
{
    host_geometry* hp = host.add_point({0, 0, 0});
    g_node* p = add(hp);
    KLN3_fix(system, p);
    EXPECT_EQ(KLN3_status_g(system, p), KLN3_G_FIXED);
    KLN3_fix(system, p);
    EXPECT_EQ(KLN3_status_g(system, p), KLN3_G_UNKNOWN);
    ASSERT_EQ(host.g_statuses.size(), 2u);
    EXPECT_EQ(host.g_statuses[0].object, hp);
    EXPECT_EQ(host.g_statuses[0].first, KLN3_G_UNKNOWN);
    EXPECT_EQ(host.g_statuses[0].second, KLN3_G_FIXED);
    EXPECT_EQ(host.g_statuses[1].second, KLN3_G_UNKNOWN);
    KLN3_fix(system, nullptr);
    EXPECT_EQ(host.g_statuses.size(), 2u);
}

TEST_F(model_test, EquationsVariablesAndTheirTerms)
{
    kln3_test::host_equation* he = host.add_equation(KLN3_LINEAR_EQUATION, 3.0);
    e_node* e = KLN3_add_e(system, he);
    e_node* ec = KLN3_add_e_const(system, host.add_equation(KLN3_LINEAR_INEQUALITY, 0.0), 2.5);
    e_node* nl = KLN3_add_e(system, host.add_equation(KLN3_NON_LINEAR_EQUATION, 0.0));
    kln3_test::host_variable* hv = host.add_variable(4.0);
    v_node* v = KLN3_add_v(system, hv);
    ASSERT_TRUE(e && ec && nl && v);
    EXPECT_EQ(n_e(), 3);
    EXPECT_EQ(KLN3_enquire_value(system, v), 4.0);  // the host's start value

    // Adding the same term twice removes it again.
    int coefficient = 0;
    EXPECT_EQ(KLN3_add_v_to_e(system, &coefficient, e, v), 1);
    EXPECT_EQ(KLN3_get_v_of_e(system, e, 0, nullptr, nullptr), 1);
    EXPECT_EQ(KLN3_get_e_of_v(system, v, 0, nullptr, nullptr), 1);
    EXPECT_EQ(KLN3_add_v_to_e(system, &coefficient, e, v), 0);
    EXPECT_EQ(KLN3_get_v_of_e(system, e, 0, nullptr, nullptr), 0);
    // A value coefficient only in a linear equation or inequality.
    EXPECT_EQ(KLN3_add_v_to_e_value(system, 2.0, nl, v), 0);
    EXPECT_EQ(KLN3_add_v_to_e_value(system, 2.0, ec, v), 1);
    EXPECT_EQ(KLN3_add_v_to_e(system, &coefficient, nl, v), 1);
    EXPECT_EQ(KLN3_get_e_of_v(system, v, 0, nullptr, nullptr), 2);

    // Erasing the variable erases its terms and tells the host.
    host.erased.clear();
    KLN3_erase_v(system, v);
    EXPECT_EQ(KLN3_get_v_of_e(system, ec, 0, nullptr, nullptr), 0);
    EXPECT_EQ(KLN3_get_v_of_e(system, nl, 0, nullptr, nullptr), 0);
    ASSERT_EQ(host.erased.size(), 1u);
    EXPECT_EQ(host.erased[0].first, KLN3_V_NODE);
    EXPECT_EQ(n_v(), 0);
    KLN3_erase_e(system, e);
    EXPECT_EQ(host.erased.back(), (std::pair<int, const void*>{KLN3_E_NODE, e}));
    EXPECT_EQ(n_e(), 2);
}

TEST_F(model_test, ATermOfADormantEquationIsDormant)
{
    // The host makes equations dormant as they are added.
    KLN3_backdoor_frustum_functions backdoor{};
    backdoor.make_dormant_during_add = [](KLN3_node_type type, void*) { return type == KLN3_E_NODE ? 1 : 0; };
    frustum().set_backdoor_functions(&backdoor);
    e_node* e = KLN3_add_e(system, host.add_equation(KLN3_LINEAR_EQUATION, 0.0));
    v_node* v = KLN3_add_v(system, host.add_variable(1.0));
    ASSERT_TRUE(e && v);
    ASSERT_TRUE(KLN3_node_of(e)->dormant());
    int coefficient = 0;
    EXPECT_EQ(KLN3_add_v_to_e(system, &coefficient, e, v), 1);
    auto* term = static_cast<KLN3_cf_node*>(KLN3_node_of(v)->cf_list()->head());
    ASSERT_NE(term, nullptr);
    EXPECT_EQ(term->equation(), KLN3_node_of(e));
    EXPECT_EQ(term->variable_g(), KLN3_node_of(v));
    EXPECT_TRUE(term->dormant());
    EXPECT_EQ(term->state(), 4);
    EXPECT_FALSE(term->active() || term->passive());
}

TEST_F(model_test, AVariableCanDriveADimension)
{
    g_node* a = point(0);
    g_node* b = point(1);
    d_node* d = distance(a, b);
    v_node* v = KLN3_add_vd(system, host.add_variable(2.0), d);
    ASSERT_NE(v, nullptr);
    v_node* found = nullptr;
    EXPECT_EQ(KLN3_get_v_of_d(system, d, &found, nullptr), 1);
    EXPECT_EQ(found, v);
    d_node* driven = nullptr;
    EXPECT_EQ(KLN3_get_d_of_v(system, v, &driven, nullptr), 1);
    EXPECT_EQ(driven, d);
    // The same dimension keeps its variable.
    EXPECT_EQ(KLN3_add_vd(system, host.add_variable(3.0), d), v);
    EXPECT_EQ(KLN3_add_vd(system, host.add_variable(3.0), nullptr), nullptr);
    // The variable goes with its dimension.
    host.erased.clear();
    KLN3_erase_d(system, d);
    EXPECT_EQ(n_v(), 0);
    ASSERT_EQ(host.erased.size(), 2u);
    EXPECT_EQ(host.erased[0].first, KLN3_V_NODE);
    EXPECT_EQ(host.erased[1].first, KLN3_D_NODE);
}

TEST_F(model_test, RadiusNodesAndTheirVariables)
{
    g_node* c = add(host.add_circle({0, 0, 0}, {0, 0, 1}, 1.5));
    r_node* r = KLN3_add_r(system, host.add_dimension(KLN3_RADIUS, 1.5), c);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(n_r(), 1);
    EXPECT_EQ(KLN3_get_r_of_g(system, c, 0, nullptr, nullptr), 1);
    v_node* v = KLN3_add_vr(system, host.add_variable(1.5), r);
    v_node* back = nullptr;
    EXPECT_EQ(KLN3_get_v_of_r(system, r, &back, nullptr), 1);
    EXPECT_EQ(back, v);
    r_node* radius = nullptr;
    EXPECT_EQ(KLN3_get_r_of_v(system, v, &radius, nullptr), 1);
    EXPECT_EQ(radius, r);
    // A torus takes major and minor radii, not a plain radius.
    g_node* t = add(host.add_torus({0, 0, 0}, {0, 0, 1}, 3.0, 1.0));
    EXPECT_EQ(KLN3_add_r(system, host.add_dimension(KLN3_RADIUS, 1.0), t), nullptr);
    EXPECT_NE(KLN3_add_r(system, host.add_dimension(KLN3_MINOR_RADIUS, 1.0), t), nullptr);
    // Erasing the circle takes its radius node and the variable with it.
    KLN3_erase_g(system, c);
    EXPECT_EQ(n_r(), 1);
    EXPECT_EQ(n_v(), 0);
}

TEST_F(model_test, ParameterNodesBelongToAnEndOfTheirDimension)
{
    g_node* a = point(0);
    g_node* b = point(1);
    g_node* c = point(2);
    d_node* d = distance(a, b);
    int parameter = 0;
    EXPECT_EQ(KLN3_parameter_node(system, &parameter, c, d), nullptr);
    p_node* p = KLN3_parameter_node(system, &parameter, b, d);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(KLN3_parameter_node(system, &parameter, b, d), p);
    EXPECT_EQ(n_p(), 1);
    g_node* on = nullptr;
    EXPECT_EQ(KLN3_get_g_of_p(system, p, &on, nullptr), 1);
    EXPECT_EQ(on, b);
    EXPECT_EQ(KLN3_get_p_of_d(system, d, 0, nullptr, nullptr), 1);
    EXPECT_EQ(KLN3_get_p_of_g(system, b, 0, nullptr, nullptr), 1);
    KLN3_fix_p(system, p);
    EXPECT_EQ(KLN3_status_p(system, p), KLN3_G_FIXED);
    host.erased.clear();
    KLN3_erase_d(system, d);
    EXPECT_EQ(n_p(), 0);
    ASSERT_EQ(host.erased.size(), 2u);
    EXPECT_EQ(host.erased[0], (std::pair<int, const void*>{KLN3_P_NODE, p}));
}

TEST_F(model_test, BiasesAreAcceptedOnlyInTheirKinds)
{
    g_node* g = point(0);
    EXPECT_EQ(KLN3_add_bias_to_g(system, g, static_cast<KLN3_bias>(0), 1.0, KLN3_BIAS_COMPONENT_WHOLE),
              KLN3_OUTCOME_INVALID_PARAMETERS);
    EXPECT_EQ(KLN3_add_bias_to_g(system, nullptr, KLN3_BIAS_TRANSFORM_STRONG, 1.0, KLN3_BIAS_COMPONENT_WHOLE),
              KLN3_OUTCOME_INVALID_PARAMETERS);
    EXPECT_EQ(KLN3_add_bias_to_g(system, g, KLN3_BIAS_TRANSFORM_STRONG, 2.0, KLN3_BIAS_COMPONENT_WHOLE),
              KLN3_OUTCOME_SUCCEEDED);
    EXPECT_EQ(KLN3_add_bias_to_g(system, g, KLN3_BIAS_TRANSFORM_WEAK, 0.5, KLN3_BIAS_COMPONENT_WHOLE),
              KLN3_OUTCOME_SUCCEEDED);
    // With room for none, the number is still answered; weak comes first.
    EXPECT_EQ(KLN3_enquire_biases_on_g(system, g, 0, nullptr, nullptr, nullptr), 2);
    KLN3_bias kinds[2];
    double values[2];
    EXPECT_EQ(KLN3_enquire_biases_on_g(system, g, 2, kinds, values, nullptr), 2);
    EXPECT_EQ(kinds[0], KLN3_BIAS_TRANSFORM_WEAK);
    EXPECT_EQ(values[0], 0.5);
    EXPECT_EQ(values[1], 2.0);

    // On a variable a value of no kind is accepted and adds nothing.
    v_node* v = KLN3_add_v(system, host.add_variable(0.0));
    EXPECT_EQ(KLN3_add_bias_to_v(system, v, static_cast<KLN3_bias>(0), 1.0), KLN3_OUTCOME_SUCCEEDED);
    EXPECT_EQ(KLN3_enquire_biases_on_v(system, v, 0, nullptr, nullptr), 0);
    EXPECT_EQ(KLN3_remove_all_bias(system, 1), KLN3_OUTCOME_SUCCEEDED);
    EXPECT_EQ(KLN3_use_bias(system, 0), KLN3_OUTCOME_SUCCEEDED);
}

TEST_F(model_test, AssemblyHooksAreToldOfModelChanges)
{
    struct log_t {
        int add_d = 0, fix = 0, erase_g = 0;
        KLN3_g_node* last = nullptr;
    } log;
    KLN3_rnv_callbacks table;
    table.client = &log;
    table.add_d_fn = [](KLN3_g_node*, KLN3_g_node*, void* c) { ++static_cast<log_t*>(c)->add_d; };
    table.fix_fn = [](void* c) { ++static_cast<log_t*>(c)->fix; };
    table.erase_g_fn = [](KLN3_g_node* g, void* c) {
        ++static_cast<log_t*>(c)->erase_g;
        static_cast<log_t*>(c)->last = g;
    };
    globals().set_rnv_callbacks(table);
    g_node* a = point(0);
    g_node* b = point(1);
    distance(a, b);
    KLN3_add_d(system, host.add_dimension(KLN3_ANGLE, 0.0), a, b);  // refused: not told
    KLN3_fix(system, a);
    KLN3_erase_g(system, b);
    EXPECT_EQ(log.add_d, 1);
    EXPECT_EQ(log.fix, 1);
    EXPECT_EQ(log.erase_g, 1);
    EXPECT_EQ(reinterpret_cast<g_node*>(static_cast<KLN3_basic_g_node*>(log.last)), b);
    globals().set_rnv_callbacks(KLN3_rnv_callbacks());
}

TEST_F(model_test, JournalRecordsOfModelBuilding)
{
    host_geometry* hp = host.add_point({0, 0, 0});
    host_geometry* hq = host.add_point({1, 0, 0});
    host_dimension* hd = host.add_dimension(KLN3_DISTANCE, 2.0);
    start_journal();
    g_node* p = add(hp);
    g_node* q = add(hq);
    d_node* d = KLN3_add_d(system, hd, p, q);
    KLN3_set_d_label(system, d, "abc\nmore");
    KLN3_add_bias_to_g(system, p, KLN3_BIAS_TRANSFORM_STRONG, 1.5, KLN3_BIAS_COMPONENT_WHOLE);
    KLN3_move_to_set(system, p, nullptr);
    KLN3_erase_d(system, d);
    // Each point reads its host position when it is added, and a distance
    // reads both its ends.
    const std::vector<std::string> expected = {
        "4 %PTR -> KLN3_add_g ( %PTR )",
        "    5 KLN3_g_identify ( %PTR )",
        "    5 KLN3_g_identify ( %PTR ) : KLN3_POINT ( T )",
        "    6 KLN3_point_point ( %PTR %PTR )",
        "    6 KLN3_point_point ( &( 0 0 0 ) %PTR ) ( T )",
        "4 %PTR -> KLN3_add_g ( %PTR ) : %PTR ( T )",
        "7 %PTR -> KLN3_add_g ( %PTR )",
        "    8 KLN3_g_identify ( %PTR )",
        "    8 KLN3_g_identify ( %PTR ) : KLN3_POINT ( T )",
        "    9 KLN3_point_point ( %PTR %PTR )",
        "    9 KLN3_point_point ( &( 1 0 0 ) %PTR ) ( T )",
        "7 %PTR -> KLN3_add_g ( %PTR ) : %PTR ( T )",
        "10 %PTR -> KLN3_add_d ( %PTR %PTR %PTR )",
        "    11 KLN3_dimension_type ( %PTR )",
        "    11 KLN3_dimension_type ( %PTR ) : KLN3_DISTANCE ( T )",
        "    12 KLN3_point_point ( %PTR %PTR )",
        "    12 KLN3_point_point ( &( 0 0 0 ) %PTR ) ( T )",
        "    13 KLN3_point_point ( %PTR %PTR )",
        "    13 KLN3_point_point ( &( 1 0 0 ) %PTR ) ( T )",
        "10 %PTR -> KLN3_add_d ( %PTR %PTR %PTR ) : %PTR ( T )",
        "14 %PTR -> KLN3_set_d_label ( %PTR \"abc\" )",
        "14 %PTR -> KLN3_set_d_label ( %PTR \"abc\" ) ( T )",
        "15 %PTR -> KLN3_add_bias_to_g ( %PTR KLN3_BIAS_TRANSFORM_STRONG 1.5 KLN3_BIAS_COMPONENT_WHOLE )",
        "15 %PTR -> KLN3_add_bias_to_g ( %PTR KLN3_BIAS_TRANSFORM_STRONG 1.5 KLN3_BIAS_COMPONENT_WHOLE ) : "
        "KLN3_OUTCOME_SUCCEEDED ( T )",
        "16 %PTR -> KLN3_move_to_set ( %PTR NULL )",
        "16 %PTR -> KLN3_move_to_set ( %PTR NULL ) : TRUE ( T )",
        "17 %PTR -> KLN3_erase_d ( %PTR )",
        "    18 KLN3_erased_node ( KLN3_D_NODE %PTR %PTR )",
        "    18 KLN3_erased_node ( KLN3_D_NODE %PTR %PTR ) ( T )",
        "17 %PTR -> KLN3_erase_d ( %PTR ) ( T )",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(model_test, APatternArrayRecordWritesItsMembersBeforeTheirCount)
{
    g_node* p = point(0);
    start_journal();
    g_node* members[1] = {p};
    EXPECT_EQ(KLN3_add_pattern_array_g(system, nullptr, 1, members), nullptr);
    const std::vector<std::string> expected = {
        "7 %PTR -> KLN3_add_pattern_array_g ( NULL [ %PTR ] 1 )",
        "7 %PTR -> KLN3_add_pattern_array_g ( NULL [ %PTR ] 1 ) : NULL ( T )",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(model_test, GeometriesMoveIntoAndOutOfRigidSets)
{
    g_node* set = add(host.add_geometry(KLN3_SET));
    g_node* other = add(host.add_geometry(KLN3_SET));
    g_node* p = point(0);
    ASSERT_TRUE(set && p);
    EXPECT_EQ(KLN3_move_to_set(system, p, set), 1);
    g_node* found = nullptr;
    EXPECT_EQ(KLN3_get_s_of_g(system, p, &found, nullptr), 1);
    EXPECT_EQ(found, set);
    EXPECT_EQ(KLN3_move_to_set(system, p, set), 1);  // already there: nothing moves
    EXPECT_EQ(KLN3_move_to_set(system, set, other), 0);  // no set into a set
    EXPECT_EQ(KLN3_move_to_set(system, p, other), 1);
    EXPECT_EQ(KLN3_get_s_of_g(system, p, &found, nullptr), 1);
    EXPECT_EQ(found, other);
    EXPECT_EQ(KLN3_move_to_set(system, p, nullptr), 1);
    EXPECT_EQ(KLN3_get_s_of_g(system, p, &found, nullptr), 0);
    EXPECT_EQ(found, nullptr);
    // Erasing a set frees its members.
    KLN3_move_to_set(system, p, set);
    KLN3_erase_g(system, set);
    EXPECT_EQ(KLN3_get_s_of_g(system, p, &found, nullptr), 0);
}

} // namespace
