// The example host's engine part: a host that keeps two small bodies in memory (a box and
// a cylinder), hands them to v6nlib through the flat functions of
// v6n_api.h, answers the engine's model-data callbacks from its records,
// and prints what the engine's model holds: the sets, their faces with
// their kinds and boxes, and two placed instances of the cylinder.
#include <cmath>
#include <cstdio>
#include <vector>

#include "v6n_api.h"

namespace engine_part {

struct vec {
    double x, y, z;
};
vec operator+(vec a, vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec operator-(vec a, vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec operator*(double s, vec a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(vec a, vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec cross(vec a, vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
void put(double* out, vec v)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The host's records; each is handed to the engine as its V6N_AG*.
struct edge_record {
    V6N_EDGE_TYPE type;
    vec start, end;     // the end points (equal for a closed circle)
    vec centre, axis;   // circle
    double radius;
    V6N_NODE* node;
};
struct face_record {
    V6N_FACE_TYPE type;
    vec point, axis;  // plane point and outward normal; cylinder base and axis
    double radius;
    vec inside;       // a point of the face, to tell the side of its edges
    std::vector<int> edges;
    V6N_NODE* node;
    const char* name;
};
struct vertex_record {
    vec point;
    V6N_NODE* node;
};
struct body_record {
    const char* name;
    bool reference;
    std::vector<int> faces, edges, vertices;
    V6N_NODE* node;
};

struct host {
    std::vector<edge_record> edges;
    std::vector<face_record> faces;
    std::vector<vertex_record> vertices;
    std::vector<body_record> bodies;
};

template <class T>
T* record(V6N_AG* ag)
{
    return reinterpret_cast<T*>(ag);
}
template <class T>
V6N_AG* ag(T* r)
{
    return reinterpret_cast<V6N_AG*>(r);
}

// ---- The model-data callbacks ---------------------------------------------------

V6N_F_OUTCOME edge_type(V6N_AP*, V6N_AG* e, V6N_EDGE_TYPE* type)
{
    *type = record<edge_record>(e)->type;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME edge_data(V6N_AP*, V6N_AG* e, double* start, double* end)
{
    put(start, record<edge_record>(e)->start);
    put(end, record<edge_record>(e)->end);
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME line_data(V6N_AP*, V6N_AG* e, double* point, double* direction)
{
    const edge_record* r = record<edge_record>(e);
    if (r->type != V6N_EDGE_TYPE_LINE)
        return V6N_F_OUTCOME_ERROR;
    const vec d = r->end - r->start;
    put(point, r->start);
    put(direction, (1.0 / std::sqrt(dot(d, d))) * d);
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME circle_data(V6N_AP*, V6N_AG* e, double* centre, double* axis, double* radius)
{
    const edge_record* r = record<edge_record>(e);
    if (r->type != V6N_EDGE_TYPE_CIRCLE)
        return V6N_F_OUTCOME_ERROR;
    put(centre, r->centre);
    put(axis, r->axis);
    *radius = r->radius;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME edge_tolerance(V6N_AP*, V6N_AG*, V6N_TOLERANCE_TYPE* kind, double* tolerance)
{
    *kind = V6N_TOLERANCE_TYPE_GLOBAL;
    *tolerance = 0.0;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME face_type(V6N_AP*, V6N_AG* f, V6N_FACE_TYPE* type)
{
    *type = record<face_record>(f)->type;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME face_sense(V6N_AP*, V6N_AG*, V6N_F_FACE_SENSE* sense)
{
    *sense = V6N_F_FACE_SENSE_OUT;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME plane_data(V6N_AP*, V6N_AG* f, double* point, double* normal)
{
    const face_record* r = record<face_record>(f);
    if (r->type != V6N_FACE_TYPE_PLANE)
        return V6N_F_OUTCOME_ERROR;
    put(point, r->point);
    put(normal, r->axis);
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME cylinder_data(V6N_AP*, V6N_AG* f, double* point, double* axis, double* radius)
{
    const face_record* r = record<face_record>(f);
    if (r->type != V6N_FACE_TYPE_CYLINDER)
        return V6N_F_OUTCOME_ERROR;
    put(point, r->point);
    put(axis, r->axis);
    *radius = r->radius;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME face_tolerance(V6N_AP*, V6N_AG*, V6N_TOLERANCE_TYPE* kind, double* tolerance)
{
    *kind = V6N_TOLERANCE_TYPE_GLOBAL;
    *tolerance = 0.0;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME yes(V6N_AP*, V6N_AG*, int* answer)
{
    *answer = 1;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME no(V6N_AP*, V6N_AG*, int* answer)
{
    *answer = 0;
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME vertex_data(V6N_AP*, V6N_AG* v, double* point)
{
    put(point, record<vertex_record>(v)->point);
    return V6N_F_OUTCOME_OK;
}
V6N_F_OUTCOME debug_message(V6N_AP*, V6N_DEBUG_MESSAGE_TYPE, const char* text, const char* detail)
{
    std::printf("  engine message: %s: %s\n", text ? text : "", detail ? detail : "");
    return V6N_F_OUTCOME_OK;
}

// ---- Building the bodies ------------------------------------------------------------

int add_line(host& h, body_record& b, vec from, vec to)
{
    h.edges.push_back({V6N_EDGE_TYPE_LINE, from, to, {}, {}, 0.0, nullptr});
    b.edges.push_back(static_cast<int>(h.edges.size()) - 1);
    return b.edges.back();
}

int add_circle(host& h, body_record& b, vec centre, vec axis, vec ref, double radius)
{
    const vec start = centre + radius * ref;
    h.edges.push_back({V6N_EDGE_TYPE_CIRCLE, start, start, centre, axis, radius, nullptr});
    b.edges.push_back(static_cast<int>(h.edges.size()) - 1);
    return b.edges.back();
}

int add_face(host& h, body_record& b, V6N_FACE_TYPE type, vec point, vec axis, double radius, vec inside,
             std::vector<int> edges, const char* name)
{
    h.faces.push_back({type, point, axis, radius, inside, edges, nullptr, name});
    b.faces.push_back(static_cast<int>(h.faces.size()) - 1);
    return b.faces.back();
}

// A box from low to high: 8 vertices, 12 lines, 6 planes.
void make_box(host& h, vec low, vec high)
{
    h.bodies.push_back({"box", false, {}, {}, {}, nullptr});
    body_record& b = h.bodies.back();
    vec corner[8];
    for (int k = 0; k < 8; ++k) {
        corner[k] = {k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z};
        h.vertices.push_back({corner[k], nullptr});
        b.vertices.push_back(static_cast<int>(h.vertices.size()) - 1);
    }
    int e[8][8];
    for (int a = 0; a < 8; ++a)
        for (int c = a + 1; c < 8; ++c)
            if ((a ^ c) == 1 || (a ^ c) == 2 || (a ^ c) == 4)
                e[a][c] = e[c][a] = add_line(h, b, corner[a], corner[c]);
    const char* names[6] = {"-x side", "+x side", "-y side", "+y side", "bottom", "top"};
    for (int axis = 0; axis < 3; ++axis) {
        const int bit = 1 << axis, o1 = 1 << ((axis + 1) % 3), o2 = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            const int base = side ? bit : 0;
            const int k[4] = {base, base | o1, base | o1 | o2, base | o2};
            vec n{0, 0, 0};
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = side ? 1.0 : -1.0;
            const vec centre = 0.25 * (corner[k[0]] + corner[k[1]] + corner[k[2]] + corner[k[3]]);
            add_face(h, b, V6N_FACE_TYPE_PLANE, centre, n, 0.0, centre,
                     {e[k[0]][k[1]], e[k[1]][k[2]], e[k[2]][k[3]], e[k[3]][k[0]]}, names[2 * axis + side]);
        }
    }
}

// A solid cylinder standing on the xy plane: two circles, two caps, a side.
void make_cylinder(host& h, vec base, double radius, double height)
{
    h.bodies.push_back({"cylinder", true, {}, {}, {}, nullptr});
    body_record& b = h.bodies.back();
    const vec z{0, 0, 1}, x{1, 0, 0};
    const vec top = base + height * z;
    const int bottom_rim = add_circle(h, b, base, z, x, radius);
    const int top_rim = add_circle(h, b, top, z, x, radius);
    add_face(h, b, V6N_FACE_TYPE_CYLINDER, base, z, radius, base + radius * x + (0.5 * height) * z,
             {bottom_rim, top_rim}, "side");
    add_face(h, b, V6N_FACE_TYPE_PLANE, base, -1.0 * z, 0.0, base, {bottom_rim}, "bottom");
    add_face(h, b, V6N_FACE_TYPE_PLANE, top, z, 0.0, top, {top_rim}, "top");
}

// The sense of an edge on a face: left when the face lies on the left of
// the edge seen from outside.
V6N_EDGE_FACE_SENSE sense_of(const face_record& f, const edge_record& e)
{
    vec at = e.start, along = e.end - e.start, normal = f.axis;
    if (e.type == V6N_EDGE_TYPE_CIRCLE)
        along = cross(e.axis, e.start - e.centre);
    if (f.type == V6N_FACE_TYPE_CYLINDER) {
        const vec r = at - f.point;
        normal = r - dot(r, f.axis) * f.axis;
    }
    return dot(cross(normal, along), f.inside - at) > 0.0 ? V6N_EDGE_FACE_SENSE_LEFT_SIDED
                                                          : V6N_EDGE_FACE_SENSE_RIGHT_SIDED;
}

int build(V6N_BASE* base, host& h, body_record& b)
{
    int o = b.reference ? V6N_MD_add_reference_set(base, ag(&b), &b.node) : V6N_MD_add_set(base, ag(&b), &b.node);
    if (o != V6N_OUTCOME_OK)
        return o;
    for (int v : b.vertices) {
        if ((o = V6N_MD_add_vertex(base, ag(&h.vertices[v]), &h.vertices[v].node)) != V6N_OUTCOME_OK)
            return o;
        V6N_MD_move_to_set(base, h.vertices[v].node, b.node);
    }
    for (int e : b.edges)
        if ((o = V6N_MD_add_edge(base, ag(&h.edges[e]), &h.edges[e].node, V6N_EDGE_TYPE_UNKNOWN)) != V6N_OUTCOME_OK)
            return o;
    for (int f : b.faces) {
        face_record& fr = h.faces[f];
        if ((o = V6N_MD_add_face(base, ag(&fr), &fr.node, V6N_FACE_TYPE_UNKNOWN)) != V6N_OUTCOME_OK)
            return o;
        int position = 0;
        for (int e : fr.edges)
            V6N_MD_add_edge_to_face(base, h.edges[e].node, fr.node, sense_of(fr, h.edges[e]), 0, position++);
        if ((o = V6N_MD_move_to_set(base, fr.node, b.node)) != V6N_OUTCOME_OK)
            return o;
    }
    return V6N_OUTCOME_OK;
}

void print_box(const char* what, V6N_BASE* base, V6N_NODE* node, V6N_NODE* instance)
{
    double box[6];
    if (V6N_GU_get_box(base, node, instance, box) == V6N_OUTCOME_OK)
        std::printf("  %-16s box (%6.3f %6.3f %6.3f) .. (%6.3f %6.3f %6.3f)\n", what, box[0], box[1], box[2], box[3],
                    box[4], box[5]);
    else
        std::printf("  %-16s no box\n", what);
}

int run()
{
    host h;
    h.bodies.reserve(2);
    make_box(h, {0, 0, 0}, {2, 1, 1});
    make_cylinder(h, {5, 0, 0}, 0.5, 2.0);

    V6N_BASE* base = nullptr;
    if (V6N_BASE_new(&base, reinterpret_cast<V6N_AP*>(&h)) != V6N_OUTCOME_OK)
        return 1;
    V6N_MDF_register md;
    V6N_MDF_INITIALIZE_REGISTER(&md);
    md.edge_type = edge_type;
    md.edge_data = edge_data;
    md.line_data = line_data;
    md.circle_data = circle_data;
    md.edge_tolerance = edge_tolerance;
    md.face_type = face_type;
    md.face_sense = face_sense;
    md.plane_data = plane_data;
    md.cylinder_data = cylinder_data;
    md.face_tolerance = face_tolerance;
    md.face_is_boundary_of_solid = yes;
    md.face_is_boundary_of_void = no;
    md.vertex_data = vertex_data;
    V6N_MD_register_frustum_functions(base, &md);
    V6N_MISCF_register misc;
    V6N_MISCF_INITIALIZE_REGISTER(&misc);
    misc.debug_message = debug_message;
    V6N_MISC_register_frustum_functions(base, &misc);

    std::printf("v6nlib: the engine's model\n");
    for (body_record& b : h.bodies) {
        const int o = build(base, h, b);
        std::printf("%s %s: %zu faces, %zu edges, %zu vertices added (outcome %d)\n",
                    b.reference ? "reference set" : "set", b.name, b.faces.size(), b.edges.size(), b.vertices.size(),
                    o);
        print_box(b.name, base, b.node, nullptr);
        for (int f : b.faces) {
            char what[64];
            std::snprintf(what, sizeof(what), "%s %s", h.faces[f].type == V6N_FACE_TYPE_PLANE ? "plane" : "cylinder",
                          h.faces[f].name);
            print_box(what, base, h.faces[f].node, nullptr);
        }
    }

    // Two instances of the cylinder, moved along y and turned about z.
    body_record& cylinder = h.bodies[1];
    V6N_NODE* instances[2] = {nullptr, nullptr};
    double moves[2][4][4] = {{{1, 0, 0, 0}, {0, 1, 0, 3}, {0, 0, 1, 0}, {0, 0, 0, 1}},
                             {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 1}}};
    for (int i = 0; i < 2; ++i) {
        const int o = V6N_MD_add_instance_of_set(base, ag(&cylinder), cylinder.node, moves[i], &instances[i]);
        char what[32];
        std::snprintf(what, sizeof(what), "instance %d", i + 1);
        std::printf("instance %d of the cylinder (outcome %d)\n", i + 1, o);
        print_box(what, base, instances[i], nullptr);
        print_box("  its top", base, h.faces[cylinder.faces[2]].node, instances[i]);
    }

    // A refused call: a transform that is not rigid.
    double stretch[4][4] = {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    std::printf("stretching instance 1: outcome %d (5: not rigid)\n",
                V6N_MD_set_transform(base, instances[0], stretch));

    std::printf("erasing everything: outcome %d\n", V6N_MD_erase_all(base));
    V6N_BASE_delete(base);
    return 0;
}

}  // namespace engine_part

int run_engine_model()
{
    return engine_part::run();
}
