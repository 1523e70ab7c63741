// The 2D part of the example host: a small sketch of two points and a line
// kept by the host, handed to a 2D dimension system through the flat
// functions, evaluated, and what comes back printed.
#include "kln2_dimension_system.h"

#include <cstdio>
#include <vector>

namespace {

struct sketch_geometry {
    KLN_g_type type;
    double x, y;    // a point, or a point on the line
    double dx, dy;  // the line's direction
};

struct sketch_dimension {
    KLN_d_type type;
    double value;
};

struct sketch_host {
    std::vector<sketch_geometry> geometries;
    std::vector<sketch_dimension> dimensions;
    int messages = 0;
};

sketch_geometry& geometry(void* g) { return *static_cast<sketch_geometry*>(g); }

const char* evaluation_name(KLN_evaluation_type t) {
    switch (t) {
    case KLN_FULL_EVAL: return "KLN_FULL_EVAL";
    case KLN_PARTIALLY_INCREMENTAL_EVAL: return "KLN_PARTIALLY_INCREMENTAL_EVAL";
    case KLN_FULLY_INCREMENTAL_EVAL: return "KLN_FULLY_INCREMENTAL_EVAL";
    case KLN_EVAL_ABORTED: return "KLN_EVAL_ABORTED";
    case KLN_NOT_EVAL: return "KLN_NOT_EVAL";
    }
    return "?";
}

KLN_frustum_functions callbacks() {
    KLN_frustum_functions t{};
    t.g_identify = [](void* g) { return geometry(g).type; };
    t.point_point = [](double* p, void* g) {
        p[0] = geometry(g).x;
        p[1] = geometry(g).y;
    };
    t.line_point = t.point_point;
    t.line_direction = [](double* d, void* g) {
        d[0] = geometry(g).dx;
        d[1] = geometry(g).dy;
    };
    t.dimension_type = [](void* d) { return static_cast<sketch_dimension*>(d)->type; };
    t.dimension_value = [](void* d) { return static_cast<sketch_dimension*>(d)->value; };
    t.integration_debug_message = [](void* application, KLN_debug_message_type, const char* message,
                                     const char* detail) {
        ++static_cast<sketch_host*>(application)->messages;
        std::printf("  solver message: %s (%s)\n", message, detail != nullptr ? detail : "");
    };
    return t;
}

} // namespace

void run_sketch_2d() {
    std::printf("2D sketch:\n");
    sketch_host host;
    host.geometries.reserve(3);
    host.geometries.push_back({KLN_POINT, 0.0, 0.0, 0.0, 0.0});
    host.geometries.push_back({KLN_POINT, 3.0, 1.0, 0.0, 0.0});
    host.geometries.push_back({KLN_LINE, 0.0, 0.0, 1.0, 0.0});
    host.dimensions.push_back({KLN_DISTANCE, 5.0});

    dimension_system* system = KLN_dimension_system3(1e-8, 1000.0, &host);
    KLN_frustum_functions table = callbacks();
    KLN_register_frustum_functions(system, &table);
    KLN_version_info version{};
    KLN_get_version(system, &version);
    std::printf("  kln2lib %d.%d.%d\n", version.major, version.minor, version.patch);

    // The sketch: two points, a line through the first, a distance of 5
    // between the points.
    g_node* nodes[3] = {};
    int made = 0;
    for (int i = 0; i < 3; ++i) {
        nodes[i] = KLN_add_g(system, &host.geometries[static_cast<std::size_t>(i)]);
        made += nodes[i] != nullptr ? 1 : 0;
    }
    std::printf("  add_g: %d of 3 geometries made into nodes\n", made);
    d_node* distance = KLN_add_d(system, &host.dimensions[0], nodes[0], nodes[1]);
    std::printf("  add_d: %s\n", distance != nullptr ? "dimension made" : "no dimension made");
    if (made < 3)
        std::printf("  (some geometry node kinds are not part of this build yet)\n");
    if (distance == nullptr)
        std::printf("  (dimension nodes are not part of this build yet)\n");

    const int count = KLN_list_g_nodes(0, system, nullptr, nullptr);
    std::printf("  geometry nodes listed by the system: %d%s\n", count,
                count < made ? " (listing comes with the evaluation stages, not part of this build yet)" : "");
    const KLN_evaluation_type result = KLN_evaluate(system);
    std::printf("  evaluate: %s%s\n", evaluation_name(result),
                count == 0 ? " (this build has no evaluation stages yet: nothing was placed)" : "");
    std::printf("  is_evaluated: %s\n", KLN_is_evaluated(system) == KLN_EVALUATED_FULLY ? "fully" : "not fully");
    int freedoms = 0, constraints = 0, motions = 0;
    KLN_constraint_balance(system, &freedoms, &constraints, &motions);
    std::printf("  constraint balance: %d freedoms, %d constraints\n", freedoms, constraints);
    for (int i = 0; i < 3; ++i)
        if (nodes[i] != nullptr)
            std::printf("  geometry %d status %d\n", i, static_cast<int>(KLN_status_g(system, nodes[i])));
    std::printf("  host positions: (%g, %g) and (%g, %g)\n", host.geometries[0].x, host.geometries[0].y,
                host.geometries[1].x, host.geometries[1].y);
    KLN_delete_dimension_system(system);
}
