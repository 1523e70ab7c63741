#include "v6n/core/frustum_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "v6n/core/frustum_fields.h"
#include "v6n/core/frustum_registry.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/journal_capture.h"
#include "v6n/model/base.h"
#include "v6n/model/md.h"
#include "v6n/model/misc.h"

namespace {

// What the host answers next, and what it was asked.
struct host_state {
    V6N_F_OUTCOME outcome = V6N_F_OUTCOME_OK;
    double axis[3] = {0, 0, 1};
    double radius = 1.0;
    double box[6] = {0, 0, 0, 1, 1, 1};
    double range[2] = {0, 1};
    int answer = 1;
    int derivatives_returned = -1;  // -1: as requested
    std::vector<std::string> debug_messages;
    bool register_circle_on_report = false;
    int circle_calls = 0;
};
host_state host;
VZ_world* current_world = nullptr;

V6N_F_OUTCOME circle(V6N_AP*, V6N_AG*, double* centre, double* axis, double* radius)
{
    ++host.circle_calls;
    for (int k = 0; k < 3; ++k) {
        centre[k] = 0.0;
        axis[k] = host.axis[k];
    }
    *radius = host.radius;
    return host.outcome;
}

V6N_F_OUTCOME debug_message(V6N_AP*, V6N_DEBUG_MESSAGE_TYPE type, const char* text, const char* detail)
{
    host.debug_messages.push_back(std::to_string(type) + "|" + text + "|" + detail);
    if (host.register_circle_on_report)
        current_world->md_registry()->registered_functions.circle_data = circle;
    return V6N_F_OUTCOME_OK;
}

V6N_F_OUTCOME edge_box(V6N_AP*, V6N_AG*, double*)
{
    return V6N_F_OUTCOME_OK;  // fills nothing
}
V6N_F_OUTCOME uv_box(V6N_AP*, V6N_AG*, V6N_AG*, double*)
{
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME filled_edge_box(V6N_AP*, V6N_AG*, double* box)
{
    for (int k = 0; k < 6; ++k)
        box[k] = host.box[k];
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME rotated(V6N_AP*, V6N_AG*, int* answer, double*, double*)
{
    *answer = host.answer;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME range(V6N_AP*, V6N_AG*, double* start, double* end)
{
    *start = host.range[0];
    *end = host.range[1];
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME curve_property(V6N_AP*, V6N_AG*, double* start, double* end, int* flag)
{
    *start = host.range[0];
    *end = host.range[1];
    *flag = 0;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME curve_point(V6N_AP*, V6N_AG*, double t, int requested, int* returned, double* values)
{
    *returned = host.derivatives_returned < 0 ? requested : host.derivatives_returned;
    for (int k = 0; k < 3 * (*returned + 1); ++k)
        values[k] = t + k;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME surface_point(V6N_AP*, V6N_AG*, double, double, int requested, int* returned, double* values)
{
    *returned = host.derivatives_returned == -1 ? requested : host.derivatives_returned;
    for (int k = 0; k < 18; ++k)
        values[k] = k;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME uv_curve(V6N_AP*, V6N_AG*, V6N_AG*, double, int requested, int* returned, double* values)
{
    *returned = requested;
    for (int k = 0; k < 2 * (requested + 1); ++k)
        values[k] = k;
    return V6N_F_OUTCOME_OK;
}
int facet_sizes[3] = {3, 4, 0};
int facet_indices[7] = {0, 1, 2, 0, 2, 3, 4};
double facet_points[15] = {};
V6N_F_OUTCOME facets(V6N_AP*, V6N_AG*, int* npoints, double** points, int* nfacets, int** sizes, int** indices)
{
    *npoints = 5;
    *points = facet_points;
    *nfacets = 3;
    *sizes = facet_sizes;
    *indices = facet_indices;
    return V6N_F_OUTCOME_OK;
}

template <class F>
struct answers_ok;
template <class... A>
struct answers_ok<V6N_F_OUTCOME (*)(A...)> {
    static V6N_F_OUTCOME call(A...) { return V6N_F_OUTCOME_OK; }
};

class Wrappers : public ::testing::Test {
protected:
    Wrappers() : base(nullptr), world(base.world()->vzworld()), manager(world->fvz_manager())
    {
        host = host_state{};
        current_world = world;
        V6N_MDF_INITIALIZE_REGISTER(&md);
#define V6N_SET_MANDATORY(field, optional) \
    if (!(optional))                       \
        md.field = &answers_ok<decltype(md.field)>::call;
        V6N_MDF_FIELDS(V6N_SET_MANDATORY)
#undef V6N_SET_MANDATORY
        md.circle_data = circle;
        md.edge_parameter_range = range;
        md.generic_curve_parameter_property = curve_property;
        md.generic_curve_point_of_parameter = curve_point;
        md.generic_surface_point_of_parameters = surface_point;
        md.face_facet_data = facets;
        md.face_edge_uvcurve_evaluate = uv_curve;
        base.md()->register_frustum_functions(&md);
        V6N_MISCF_register misc{};
        misc.free_array = &answers_ok<V6N_MISCF_free_array_f>::call;
        misc.debug_message = debug_message;
        base.misc()->register_frustum_functions(&misc);
    }
    void journal(unsigned flags)
    {
        V6N_FILE file = capture.host_file();
        ASSERT_EQ(base.misc()->journal_by_ptr(&file, flags, 0), V6N_OUTCOME_OK);
        capture.text.clear();
    }
    void reregister()
    {
        base.md()->register_frustum_functions(&md);
        capture.text.clear();
    }

    journal_capture capture;
    V6N_BASE base;
    VZ_world* world;
    VZ_FVZ_manager* manager;
    V6N_MDF_register md;
    V6N_AP* ap = reinterpret_cast<V6N_AP*>(0x10);
    V6N_AG* edge = reinterpret_cast<V6N_AG*>(0x20);
};

TEST_F(Wrappers, PublicCallsOnlyWriteNoCallbackLines)
{
    journal(1);
    double c[3], a[3], r = 0;
    EXPECT_EQ(manager->call_circle_data(ap, edge, c, a, &r), V6N_F_OUTCOME_OK);
    EXPECT_TRUE(capture.text.empty());
}

TEST_F(Wrappers, CallbacksJournalledWithCallAndResultLines)
{
    journal(3);
    double c[3], a[3], r = 0;
    host.radius = 2.5;
    EXPECT_EQ(manager->call_circle_data(ap, edge, c, a, &r), V6N_F_OUTCOME_OK);
    const int n = *world->jfile(2, false)->counter;
    EXPECT_EQ(capture.normalised(),
              std::to_string(n) + " V6N_MDF_CIRCLE_data ( %PTR %PTR %PTR %PTR %PTR )\n" + std::to_string(n) +
                  " V6N_MDF_CIRCLE_data ( %PTR %PTR [ 0 0 0 ] [ 0 0 1 ] &2.5 ) : V6N_F_OUTCOME_OK (T)\n");
}

TEST_F(Wrappers, DefaultCallsJournalledOnlyOnRequest)
{
    journal(3);
    int answer = 0;
    EXPECT_EQ(manager->call_edge_is_smooth(ap, edge, &answer), V6N_F_OUTCOME_NOT_REGISTERED);
    EXPECT_TRUE(capture.text.empty());
    journal(19);
    EXPECT_TRUE(world->journal_default_calls());
    EXPECT_EQ(manager->call_edge_is_smooth(ap, edge, &answer), V6N_F_OUTCOME_NOT_REGISTERED);
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string tail = ") : V6N_F_OUTCOME_NOT_REGISTERED (T)";
    EXPECT_EQ(lines[1].substr(lines[1].size() - tail.size()), tail);
}

TEST_F(Wrappers, MissingMandatoryCallbackIsReported)
{
    md.circle_data = nullptr;
    reregister();
    journal(1);
    double c[3] = {7, 7, 7}, a[3] = {7, 7, 7}, r = 7;
    EXPECT_EQ(manager->call_circle_data(ap, edge, c, a, &r), V6N_F_OUTCOME_NOT_REGISTERED);
    EXPECT_EQ(r, 7.0) << "outputs untouched";
    ASSERT_EQ(host.debug_messages.size(), 1u);
    EXPECT_EQ(host.debug_messages[0], "0|unregistered frustum function|V6N_MDF_CIRCLE_data");
    const std::string n = std::to_string(*world->jfile(1, false)->counter);
    EXPECT_EQ(capture.text, "### WARNING (call " + n +
                                "): \n### Unregistered frustum function is required: V6N_MDF_CIRCLE_data\n\n");
    EXPECT_EQ(host.circle_calls, 0);
}

TEST_F(Wrappers, ReportCanRegisterTheMissingFunction)
{
    md.circle_data = nullptr;
    reregister();
    host.register_circle_on_report = true;
    double c[3], a[3], r = 0;
    EXPECT_EQ(manager->call_circle_data(ap, edge, c, a, &r), V6N_F_OUTCOME_OK);
    EXPECT_EQ(host.circle_calls, 1);
}

TEST_F(Wrappers, MissingDebugMessageDoesNotRecurse)
{
    world->misc_registry()->clear(V6N_MISCF_registry::registered);
    world->misc_registry()->clear(V6N_MISCF_registry::defaults);
    EXPECT_EQ(manager->call_debug_message(ap, V6N_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION, "t", "d"),
              V6N_F_OUTCOME_NOT_REGISTERED);
    EXPECT_EQ(manager->VZ_FVZ_free_array(ap, nullptr), V6N_F_OUTCOME_NOT_REGISTERED);
}

TEST_F(Wrappers, BoxesArePresetBeforeTheCall)
{
    md.edge_box = edge_box;
    md.face_edge_uvbox = uv_box;
    reregister();
    double box[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(manager->call_edge_box(ap, edge, box), V6N_F_OUTCOME_OK);
    for (double v : box)
        EXPECT_EQ(v, 0.0);
    double uv[4] = {9, 9, 9, 9};
    EXPECT_EQ(manager->call_face_edge_uvbox(ap, edge, edge, uv), V6N_F_OUTCOME_OK);
    EXPECT_EQ(uv[0], 1.0);
    EXPECT_EQ(uv[1], 1.0);
    EXPECT_EQ(uv[2], -1.0);
    EXPECT_EQ(uv[3], -1.0);
}

// The number of doubles in the last bracketed list of the result line.
int values_in_result(const std::string& line, int skip_lists)
{
    std::size_t at = 0;
    for (int k = 0; k <= skip_lists; ++k)
        at = line.find('[', at + 1);
    const std::size_t end = line.find(']', at);
    int count = 0;
    for (std::size_t k = at + 1; k < end; ++k)
        if (line[k] == ' ' && line[k + 1] != ']')
            ++count;
    return count;
}

TEST_F(Wrappers, EvaluationsWriteTheValuesReturned)
{
    journal(3);
    double values[18];
    int returned = 0;
    EXPECT_EQ(manager->call_generic_curve_point_of_parameter(ap, edge, 0.5, 2, &returned, values), V6N_F_OUTCOME_OK);
    EXPECT_EQ(values_in_result(capture.lines().at(1), 0), 9);
    capture.text.clear();
    EXPECT_EQ(manager->call_generic_surface_point_of_parameters(ap, edge, 0.1, 0.2, 2, &returned, values),
              V6N_F_OUTCOME_OK);
    EXPECT_EQ(values_in_result(capture.lines().at(1), 0), 18);
    capture.text.clear();
    EXPECT_EQ(manager->call_face_edge_uvcurve_evaluate(ap, edge, edge, 0.5, 1, &returned, values), V6N_F_OUTCOME_OK);
    EXPECT_EQ(values_in_result(capture.lines().at(1), 0), 4);
    capture.text.clear();
    // A negative order returned shows three values of -999.
    host.derivatives_returned = -2;
    EXPECT_EQ(manager->call_generic_surface_point_of_parameters(ap, edge, 0.1, 0.2, 1, &returned, values),
              V6N_F_OUTCOME_OK);
    EXPECT_NE(capture.lines().at(1).find("&-2 [ -999 -999 -999 ]"), std::string::npos);
}

TEST_F(Wrappers, FacetIndicesFollowTheFacetSizes)
{
    journal(3);
    int npoints = 0, nfacets = 0;
    double* points = nullptr;
    int *sizes = nullptr, *indices = nullptr;
    EXPECT_EQ(manager->call_face_facet_data(ap, edge, &npoints, &points, &nfacets, &sizes, &indices),
              V6N_F_OUTCOME_OK);
    const std::string line = capture.lines().at(1);
    EXPECT_NE(line.find("&5 &[ 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ] &3 &[ 3 4 0 ] &[ 0 1 2 0 2 3 4 ] )"), std::string::npos)
        << line;
}

TEST_F(Wrappers, CheckAxisNormalisesOrReplaces)
{
    double v[3] = {0, 0, 2};
    EXPECT_TRUE(manager->check_axis(v));
    EXPECT_EQ(v[2], 1.0);
    double near[3] = {0, 0, 1 + 5e-7};
    EXPECT_TRUE(manager->check_axis(near));
    EXPECT_EQ(near[2], 1 + 5e-7) << "within the threshold it stays";
    double tiny[3] = {1e-7, 0, 0};
    EXPECT_FALSE(manager->check_axis(tiny));
    EXPECT_EQ(tiny[0], 1.0);
    double nan[3] = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
    EXPECT_FALSE(manager->check_axis(nan));
    EXPECT_EQ(nan[0], 1.0);
    world->resolution()->resabs(1e-8);
    double fine[3] = {0, 0, 1 + 5e-7};
    EXPECT_TRUE(manager->check_axis(fine));
    EXPECT_DOUBLE_EQ(fine[2], 1.0) << "with resabs 1e-8 the threshold is 1e-8";
}

class Checks : public Wrappers {
protected:
    void checking(int level)
    {
        base.misc()->set_application_data_checking(level);
        capture.text.clear();
    }
    std::vector<std::string> warnings() const
    {
        std::vector<std::string> out;
        for (const auto& line : capture.lines())
            if (line.rfind("### ", 0) == 0 && line.rfind("### WARNING", 0) != 0)
                out.push_back(line.substr(4));
        return out;
    }
};

TEST_F(Checks, BadCircleGivesTwoWarningsAndTheXAxis)
{
    journal(1);
    checking(1);
    host.axis[2] = 0.0;
    host.radius = 0.0;
    double c[3], a[3], r = 0;
    EXPECT_EQ(manager->call_circle_data(ap, edge, c, a, &r), V6N_F_OUTCOME_OK);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"circle axis length is too small", "circle radius is too small"}));
    EXPECT_EQ(a[0], 1.0);
    EXPECT_EQ(a[1], 0.0);

    checking(0);
    a[0] = 0.0;
    EXPECT_EQ(manager->call_circle_data(ap, edge, c, a, &r), V6N_F_OUTCOME_OK);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(a[0], 1.0) << "axes are normalised whatever the level";
}

TEST_F(Checks, NoJournalNoWarning)
{
    checking(1);
    host.radius = 0.0;
    double c[3], a[3], r = 0;
    EXPECT_EQ(manager->call_circle_data(ap, edge, c, a, &r), V6N_F_OUTCOME_OK);
    EXPECT_TRUE(capture.text.empty());
}

TEST_F(Checks, AnswerFlagZeroSkipsTheCheck)
{
    md.generic_surface_is_rotated = rotated;
    reregister();
    journal(1);
    checking(1);
    host.answer = 0;
    int answer = 9;
    double point[3] = {5, 5, 5}, axis[3] = {5, 5, 5};
    EXPECT_EQ(manager->call_generic_surface_is_rotated(ap, edge, &answer, point, axis), V6N_F_OUTCOME_OK);
    EXPECT_EQ(axis[0], 0.0) << "the preset stays";
    EXPECT_TRUE(warnings().empty());
    host.answer = 1;
    EXPECT_EQ(manager->call_generic_surface_is_rotated(ap, edge, &answer, point, axis), V6N_F_OUTCOME_OK);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"rotational axis length is too small"}));
    EXPECT_EQ(axis[0], 1.0);
}

TEST_F(Checks, ReversedBoxSides)
{
    md.edge_box = filled_edge_box;
    reregister();
    journal(1);
    checking(1);
    double box[6];
    EXPECT_EQ(manager->call_edge_box(ap, edge, box), V6N_F_OUTCOME_OK);
    host.box[3] = 0.0;  // x high equal to x low
    EXPECT_EQ(manager->call_edge_box(ap, edge, box), V6N_F_OUTCOME_OK);
    EXPECT_TRUE(warnings().empty());
    host.box[3] = -1e-6;  // x high = -resabs
    host.box[5] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(manager->call_edge_box(ap, edge, box), V6N_F_OUTCOME_OK);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"edge box coordinates incorrect: Xhigh less than Xlow",
                                                    "edge box coordinates incorrect: Zhigh less than Zlow"}));
}

TEST_F(Checks, ParameterRanges)
{
    journal(1);
    checking(1);
    host.range[1] = host.range[0];
    double s = 0, e = 0;
    int flag = 0;
    EXPECT_EQ(manager->call_edge_parameter_range(ap, edge, &s, &e), V6N_F_OUTCOME_OK);
    EXPECT_EQ(manager->call_generic_curve_parameter_property(ap, edge, &s, &e, &flag), V6N_F_OUTCOME_OK);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"end parameter of edge is not greater than start parameter"}));
    capture.text.clear();
    s = 1.0;
    e = 0.0;
    EXPECT_EQ(manager->call_face_edge_generic_curve_parameter_property(ap, edge, edge, &s, &e, &flag),
              V6N_F_OUTCOME_NOT_REGISTERED);
    EXPECT_TRUE(warnings().empty()) << "an answer of the stub is not checked";
    host.derivatives_returned = 1;
    double values[9];
    int returned = 0;
    EXPECT_EQ(manager->call_generic_curve_point_of_parameter(ap, edge, 0.0, 2, &returned, values), V6N_F_OUTCOME_OK);
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{"number of derivatives returned is different from the number requested"}));
}

} // namespace
