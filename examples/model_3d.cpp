// The 3D part of the example host. The host keeps its own model (a few
// points, a line and a plane, and the dimensions between them), hands the
// solver opaque pointers to its objects, answers the solver's questions
// through a callback table, and reads back what the solver reports: the
// statuses it was told, the nodes it can list and relate, and the journal
// of every call.

#include "kln3/include/kln3_dimension_system.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct host_geometry {
    const char* name;
    KLN3_g_type type;
    double point[3];
    double direction[3];
};

struct host_dimension {
    const char* name;
    KLN3_d_type type;
    double value;
};

// What the solver told the host.
struct host_log {
    std::vector<std::string> lines;
};

host_log* the_log = nullptr;

host_geometry* geometry(KLN3_application_geometry* g)
{
    return reinterpret_cast<host_geometry*>(g);
}

host_dimension* dimension(KLN3_application_dimension* d)
{
    return reinterpret_cast<host_dimension*>(d);
}

void copy3(double* out, const double* in)
{
    for (int i = 0; i < 3; ++i)
        out[i] = in[i];
}

void note(const std::string& text)
{
    if (the_log)
        the_log->lines.push_back(text);
}

KLN3_frustum_functions callback_table()
{
    KLN3_frustum_functions f{};
    f.g_identify = [](KLN3_application_geometry* g) { return geometry(g)->type; };
    f.point_point = [](double* p, KLN3_application_geometry* g) { copy3(p, geometry(g)->point); };
    f.line_point = [](double* p, KLN3_application_geometry* g) { copy3(p, geometry(g)->point); };
    f.line_direction = [](double* v, KLN3_application_geometry* g) { copy3(v, geometry(g)->direction); };
    f.plane_point = [](double* p, KLN3_application_geometry* g) { copy3(p, geometry(g)->point); };
    f.plane_normal = [](double* v, KLN3_application_geometry* g) { copy3(v, geometry(g)->direction); };
    f.dimension_type = [](KLN3_application_dimension* d) { return dimension(d)->type; };
    f.dimension_value = [](KLN3_application_dimension* d) { return dimension(d)->value; };
    f.dimension_point = [](double*, KLN3_application_dimension*, KLN3_application_geometry*) {
        return KLN3_DIM_TO_CENTRE;
    };
    f.g_status = [](KLN3_g_node_status from, KLN3_g_node_status to, KLN3_application_geometry* g) {
        note(std::string("status of ") + geometry(g)->name + ": " + std::to_string(from) + " -> " +
             std::to_string(to));
    };
    f.d_status = [](KLN3_d_node_status from, KLN3_d_node_status to, KLN3_application_dimension* d) {
        note(std::string("status of ") + dimension(d)->name + ": " + std::to_string(from) + " -> " +
             std::to_string(to));
    };
    f.transform = [](const double (*t)[4], KLN3_application_geometry* g) {
        char text[160];
        std::snprintf(text, sizeof text, "%s moved by (%g, %g, %g)", geometry(g)->name, t[0][3], t[1][3], t[2][3]);
        note(text);
    };
    f.erased_node = [](KLN3_node_type type, void*, void*) { note("erased a node of type " + std::to_string(type)); };
    f.debug_message = [](KLN3_debug_message_type, const char* text, const char* text2) {
        note(std::string("solver message: ") + (text ? text : "") + (text2 ? text2 : ""));
    };
    return f;
}

const char* g_status_name(KLN3_g_node_status s)
{
    switch (s) {
    case KLN3_G_UNKNOWN: return "unknown";
    case KLN3_G_FIXED: return "fixed";
    case KLN3_G_WELL_DEFINED: return "well-defined";
    case KLN3_G_UNDER_DEFINED: return "under-defined";
    case KLN3_G_OVER_DEFINED: return "over-defined";
    default: return "not consistent or other";
    }
}

} // namespace

int run_model_3d();

int run_model_3d()
{
    std::printf("== 3D model (kln3lib)\n");
    host_log log;
    the_log = &log;
    bool ok = true;

    KLN3_dimension_system* system = KLN3_new_dimension_system(nullptr);
    KLN3_frustum_functions table = callback_table();
    KLN3_register_frustum_functions(system, &table);
    const char* journal_name = "model_3d.jou";
    const int journalling = KLN3_journal_by_name(system, journal_name, KLN3_JOU_OPT_ON, 0);

    host_geometry origin{"origin", KLN3_POINT, {0, 0, 0}, {0, 0, 0}};
    host_geometry corner{"corner", KLN3_POINT, {4, 0, 0}, {0, 0, 0}};
    host_geometry apex{"apex", KLN3_POINT, {1, 2, 3}, {0, 0, 0}};
    host_geometry edge{"edge", KLN3_LINE, {0, 0, 0}, {1, 0, 0}};
    host_geometry floor{"floor", KLN3_PLANE, {0, 0, 0}, {0, 0, 1}};
    host_dimension width{"width", KLN3_DISTANCE, 5.0};
    host_dimension height{"height", KLN3_DISTANCE, 3.0};
    host_dimension on_floor{"edge on floor", KLN3_COINCIDENT, 0.0};
    host_dimension on_edge{"corner on edge", KLN3_COINCIDENT, 0.0};
    host_dimension bad{"angle between points", KLN3_ANGLE, 1.0};

    g_node* g_origin = KLN3_add_g(system, &origin);
    g_node* g_corner = KLN3_add_g(system, &corner);
    g_node* g_apex = KLN3_add_g(system, &apex);
    g_node* g_edge = KLN3_add_g(system, &edge);
    g_node* g_floor = KLN3_add_g(system, &floor);
    d_node* d_width = KLN3_add_d(system, &width, g_origin, g_corner);
    d_node* d_height = KLN3_add_d(system, &height, g_apex, g_floor);
    d_node* d_on_floor = KLN3_add_d(system, &on_floor, g_edge, g_floor);
    d_node* d_on_edge = KLN3_add_d(system, &on_edge, g_corner, g_edge);
    // Points have no direction, so an angle between two is refused.
    d_node* d_bad = KLN3_add_d(system, &bad, g_origin, g_apex);
    KLN3_fix(system, g_floor);
    KLN3_fix(system, g_origin);
    ok = ok && g_origin && g_corner && g_apex && g_edge && g_floor && d_width && d_height && d_on_floor &&
         d_on_edge && !d_bad;

    std::printf("built %d geometries and %d dimensions; the angle between two points was %s\n",
                KLN3_list_g_nodes(system, 0, nullptr, nullptr), KLN3_list_d_nodes(system, 0, nullptr, nullptr),
                d_bad ? "accepted" : "refused");
    std::printf("the corner has %d dimensions and is related to %d geometries\n",
                KLN3_get_d_of_g(system, g_corner, 0, nullptr, nullptr),
                KLN3_get_g_of_g(system, g_corner, 0, nullptr, nullptr));

    KLN3_evaluate(system, KLN3_EVALUATE_STANDARD);
    const struct {
        const char* name;
        g_node* node;
    } shown[] = {{"origin", g_origin}, {"corner", g_corner}, {"apex", g_apex}, {"edge", g_edge}, {"floor", g_floor}};
    for (const auto& s : shown) {
        double t[4][4];
        const int moved = KLN3_enquire_transform(system, s.node, t);
        std::printf("  %-7s status %-14s transform %s\n", s.name, g_status_name(KLN3_status_g(system, s.node)),
                    moved ? "changed" : "unchanged");
    }
    std::printf("  dimension width: status %d\n", static_cast<int>(KLN3_status_d(system, d_width)));
    int placed = 0;
    for (const auto& s : shown) {
        const KLN3_g_node_status st = KLN3_status_g(system, s.node);
        placed += st == KLN3_G_WELL_DEFINED || st == KLN3_G_UNDER_DEFINED ? 1 : 0;
    }
    if (placed == 0)
        std::printf("  (no geometry was placed: this build of kln3lib has no solve stages yet, so an "
                    "evaluation leaves statuses and positions as they were)\n");
    std::printf("the solver told the host:\n");
    for (const std::string& line : log.lines)
        std::printf("  %s\n", line.c_str());

    KLN3_erase_g(system, g_apex);
    std::printf("after erasing the apex: %d geometries and %d dimensions\n",
                KLN3_list_g_nodes(system, 0, nullptr, nullptr), KLN3_list_d_nodes(system, 0, nullptr, nullptr));

    KLN3_delete_dimension_system(system);
    the_log = nullptr;
    if (journalling)
        std::printf("the journal of every call went to %s\n", journal_name);
    else
        std::printf("no journal could be opened as %s\n", journal_name);
    return ok ? 0 : 1;
}
