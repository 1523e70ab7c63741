#ifndef TESTS_V6N_TEST_HOST_H
#define TESTS_V6N_TEST_HOST_H

// The engine tests' host: a small B-rep modeller that keeps its bodies in
// memory (boxes, cylinders, spheres, cones and tori made of analytic faces,
// line and circle edges and vertices) and serves them to an engine through
// the model-data callbacks, with the miscellaneous services around them:
// free_array, debug messages, abort, progress and a run_multiple_tasks that
// runs the engine's tasks on threads of its own.
//
// Every host object is handed to the engine as its application object
// (V6N_AG*): the address of its record, which starts with an `entity` that
// says what it is. The host's application pointer (V6N_AP*) is the host
// itself, so an engine that is to call this host must be made with it.
//
// The host has no B-spline, generic or facetted geometry: the callbacks of
// those kinds answer V6N_F_OUTCOME_NOT_IMPLEMENTED, as do the box callbacks,
// so that the engine works the boxes out itself.
//
// Conventions of the data served:
// - a line edge: point = start, direction = unit(end - start), parameter
//   range [0, length];
// - a circle edge runs anticlockwise about its axis (right-handed); a closed
//   circle starts and ends at centre + radius * reference direction, range
//   [0, 2 pi];
// - faces are served with their outward normals and sense
//   V6N_F_FACE_SENSE_OUT; a cone's axis points from its apex towards its
//   base circle, with `point` the base centre and `radius` the base radius;
// - a fin is LEFT_SIDED when the face lies on the left of the edge seen from
//   outside (against the outward normal), else RIGHT_SIDED.
//
// Header-only: every test program that includes it gets its own copy.

#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "v6n_api.h"
#include "v6n_frustum.h"

namespace v6n_test {

struct vec {
    double x = 0.0, y = 0.0, z = 0.0;
};
inline vec operator+(vec a, vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec operator-(vec a, vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec operator*(double s, vec a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(vec a, vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline vec cross(vec a, vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double norm(vec a) { return std::sqrt(dot(a, a)); }
inline vec unit(vec a)
{
    const double n = norm(a);
    return n > 0.0 ? (1.0 / n) * a : vec{1.0, 0.0, 0.0};
}
// A unit vector perpendicular to a (which need not be unit).
inline vec perpendicular(vec a)
{
    const vec u = unit(a);
    const vec trial = std::fabs(u.x) < 0.9 ? vec{1.0, 0.0, 0.0} : vec{0.0, 1.0, 0.0};
    return unit(cross(u, trial));
}
inline void put(double* out, vec v)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

class test_host;

enum class kind : int { vertex = 1, edge = 2, face = 3, body = 4, instance = 5 };

// The head of every host record: what it is, its index in its list, its
// host, and the engine's node for it once it has been added.
struct entity {
    kind what;
    int index;
    test_host* host;
    V6N_NODE* node = nullptr;
};

struct host_vertex : entity {
    vec point;
};

struct host_edge : entity {
    V6N_EDGE_TYPE type = V6N_EDGE_TYPE_LINE;
    vec start, end;
    vec point;  // line start, circle or ellipse centre
    vec axis;   // line direction, circle axis, ellipse normal
    vec major;  // ellipse major direction
    double radius = 0.0;  // circle radius, ellipse major radius
    double minor = 0.0;   // ellipse minor radius
    double t0 = 0.0, t1 = 1.0;
    int start_vertex = -1, end_vertex = -1;
    int body = -1;
};

struct host_fin {
    int edge;
    V6N_EDGE_FACE_SENSE sense;
    int loop;
    int position;
};

struct host_face : entity {
    V6N_FACE_TYPE type = V6N_FACE_TYPE_PLANE;
    vec point;  // plane point, cylinder/cone base centre, sphere/torus centre
    vec axis;   // plane normal, cylinder/cone/torus axis
    double radius = 0.0;  // cylinder/sphere/cone base radius, torus major radius
    double minor = 0.0;   // torus minor radius
    double sin_half = 0.0, cos_half = 1.0;  // cone half angle
    int torus_flag = 1;
    V6N_F_FACE_SENSE sense = V6N_F_FACE_SENSE_OUT;
    std::vector<host_fin> fins;
    int body = -1;
};

struct host_body : entity {
    std::string name;
    std::vector<int> faces, edges, vertices;
    bool solid = true;
    // A reference set: placed only through instances.
    bool reference = false;
    // Faces, edges and vertices are added when the engine asks for them
    // (set_load) instead of when the body is added.
    bool load_on_demand = false;
    int loads = 0;
};

struct host_instance : entity {
    int body = -1;
    double transform[4][4];
};

struct debug_message {
    V6N_DEBUG_MESSAGE_TYPE type;
    std::string text;
    std::string detail;
};

inline V6N_AG* ag_of(entity* e) { return reinterpret_cast<V6N_AG*>(e); }

class test_host {
public:
    test_host() = default;
    test_host(const test_host&) = delete;
    test_host& operator=(const test_host&) = delete;
    ~test_host() { release_arrays(); }

    // The host's application pointer.
    V6N_AP* ap() { return reinterpret_cast<V6N_AP*>(this); }

    // ---- Bodies -------------------------------------------------------

    // An axis-aligned box from low to high: 8 vertices, 12 line edges,
    // 6 planar faces.
    int add_box(vec low, vec high, const char* name = "box")
    {
        const int b = new_body(name);
        int v[8];
        for (int k = 0; k < 8; ++k)
            v[k] = new_vertex(b, {k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z});
        // Edges between corners that differ in one coordinate bit.
        int e[8][8];
        for (int a = 0; a < 8; ++a)
            for (int c = a + 1; c < 8; ++c) {
                const int diff = a ^ c;
                if (diff == 1 || diff == 2 || diff == 4)
                    e[a][c] = e[c][a] = new_line(b, v[a], v[c]);
            }
        // Faces: for each axis and side, the four corners in a cycle.
        for (int axis = 0; axis < 3; ++axis) {
            const int bit = 1 << axis;
            const int o1 = 1 << ((axis + 1) % 3), o2 = 1 << ((axis + 2) % 3);
            for (int side = 0; side < 2; ++side) {
                const int base = side ? bit : 0;
                const int corners[4] = {base, base | o1, base | o1 | o2, base | o2};
                vec normal{};
                (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = side ? 1.0 : -1.0;
                vec centre{};
                for (int k = 0; k < 4; ++k)
                    centre = centre + 0.25 * vertices_[v[corners[k]]].point;
                const int f = new_face(b, V6N_FACE_TYPE_PLANE);
                faces_[f].point = centre;
                faces_[f].axis = normal;
                for (int k = 0; k < 4; ++k)
                    add_fin(f, e[corners[k]][corners[(k + 1) % 4]], 0, k, normal, centre);
            }
        }
        return b;
    }

    // A solid cylinder: its base circle at `base` with `axis`, `radius` and
    // `height`; two planar caps, one cylindrical face, two circle edges and
    // a vertex at the start of each circle.
    int add_cylinder(vec base, vec axis, double radius, double height, const char* name = "cylinder")
    {
        const int b = new_body(name);
        const vec a = unit(axis);
        const vec top = base + height * a;
        const int bottom_edge = new_circle(b, base, a, radius);
        const int top_edge = new_circle(b, top, a, radius);
        const int side = new_face(b, V6N_FACE_TYPE_CYLINDER);
        faces_[side].point = base;
        faces_[side].axis = a;
        faces_[side].radius = radius;
        add_circle_fin_on_side(side, bottom_edge, 0, top - base);
        add_circle_fin_on_side(side, top_edge, 1, base - top);
        add_cap(b, bottom_edge, -1.0 * a);
        add_cap(b, top_edge, a);
        return b;
    }

    // A sphere: one spherical face without edges.
    int add_sphere(vec centre, double radius, const char* name = "sphere")
    {
        const int b = new_body(name);
        const int f = new_face(b, V6N_FACE_TYPE_SPHERE);
        faces_[f].point = centre;
        faces_[f].radius = radius;
        return b;
    }

    // A solid cone standing on its base circle (centre `base`, `radius`)
    // with its apex `height` along `axis`: a planar base, a conical face, one
    // circle edge and a vertex at the apex and at the circle's start.
    int add_cone(vec base, vec axis, double radius, double height, const char* name = "cone")
    {
        const int b = new_body(name);
        const vec a = unit(axis);
        const vec apex = base + height * a;
        const int rim = new_circle(b, base, a, radius);
        new_vertex(b, apex);
        const int f = new_face(b, V6N_FACE_TYPE_CONE);
        const double slant = std::sqrt(radius * radius + height * height);
        faces_[f].point = base;
        faces_[f].axis = -1.0 * a;  // from the apex towards the base
        faces_[f].radius = radius;
        faces_[f].sin_half = radius / slant;
        faces_[f].cos_half = height / slant;
        add_circle_fin_on_side(f, rim, 0, apex - base);
        add_cap(b, rim, -1.0 * a);
        return b;
    }

    // A torus: one toroidal face without edges.
    int add_torus(vec centre, vec axis, double major, double minor, const char* name = "torus")
    {
        const int b = new_body(name);
        const int f = new_face(b, V6N_FACE_TYPE_TORUS);
        faces_[f].point = centre;
        faces_[f].axis = unit(axis);
        faces_[f].radius = major;
        faces_[f].minor = minor;
        return b;
    }

    // ---- Building into an engine --------------------------------------

    // Registers the host's model-data and miscellaneous callbacks with the
    // engine, which must have been made with ap().
    void attach(V6N_BASE* base)
    {
        engine_ = base;
        V6N_MDF_register md = model_data_register();
        V6N_MISCF_register misc = misc_register();
        V6N_MD_register_frustum_functions(base, &md);
        V6N_MISC_register_frustum_functions(base, &misc);
    }

    // Adds a body to the attached engine: its set (or reference set), and,
    // unless it is loaded on demand, its vertices, edges and faces, the
    // fins, and the members' moves into the set. Returns the first outcome
    // that is not OK, else OK.
    int build(int body)
    {
        host_body& hb = bodies_[body];
        const int outcome = hb.reference ? V6N_MD_add_reference_set(engine_, ag_of(&hb), &hb.node)
                                         : V6N_MD_add_set(engine_, ag_of(&hb), &hb.node);
        if (outcome != V6N_OUTCOME_OK || hb.load_on_demand)
            return outcome;
        return build_members(body);
    }

    // Adds the vertices, edges and faces of a body whose set exists.
    int build_members(int body)
    {
        host_body& hb = bodies_[body];
        for (int v : hb.vertices) {
            const int o = V6N_MD_add_vertex(engine_, ag_of(&vertices_[v]), &vertices_[v].node);
            if (o != V6N_OUTCOME_OK)
                return o;
            V6N_MD_move_to_set(engine_, vertices_[v].node, hb.node);
        }
        for (int e : hb.edges) {
            const int o = V6N_MD_add_edge(engine_, ag_of(&edges_[e]), &edges_[e].node, edges_[e].type);
            if (o != V6N_OUTCOME_OK)
                return o;
        }
        for (int f : hb.faces) {
            host_face& hf = faces_[f];
            const int o = V6N_MD_add_face(engine_, ag_of(&hf), &hf.node, hf.type);
            if (o != V6N_OUTCOME_OK)
                return o;
            for (const host_fin& fin : hf.fins) {
                const int a = V6N_MD_add_edge_to_face(engine_, edges_[fin.edge].node, hf.node, fin.sense, fin.loop,
                                                      fin.position);
                if (a != V6N_OUTCOME_OK)
                    return a;
            }
            V6N_MD_move_to_set(engine_, hf.node, hb.node);
        }
        return V6N_OUTCOME_OK;
    }

    // An instance of a reference body, placed by `transform` (null:
    // identity). Returns the outcome; the instance's record index goes to
    // *index.
    int add_instance(int body, const double (*transform)[4], int* index)
    {
        instances_.emplace_back();
        host_instance& hi = instances_.back();
        hi.what = kind::instance;
        hi.index = static_cast<int>(instances_.size()) - 1;
        hi.host = this;
        hi.body = body;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                hi.transform[r][c] = transform ? transform[r][c] : (r == c ? 1.0 : 0.0);
        if (index)
            *index = hi.index;
        return V6N_MD_add_instance_of_set(engine_, ag_of(&hi), bodies_[body].node,
                                          transform ? hi.transform : nullptr, &hi.node);
    }

    // ---- The callback registers ----------------------------------------

    V6N_MDF_register model_data_register() const
    {
        V6N_MDF_register r;
        V6N_MDF_INITIALIZE_REGISTER(&r);
        r.edge_type = edge_type;
        r.edge_data = edge_data;
        r.line_data = line_data;
        r.circle_data = circle_data;
        r.ellipse_data = ellipse_data;
        r.edge_parameter_range = edge_parameter_range;
        r.edge_tolerance = edge_tolerance;
        r.edge_is_smooth = edge_is_smooth;
        r.face_edge_is_tolerant = face_edge_is_tolerant;
        r.edge_vertex_is_tolerant = edge_vertex_is_tolerant;
        r.face_type = face_type;
        r.face_sense = face_sense;
        r.plane_data = plane_data;
        r.cylinder_data = cylinder_data;
        r.sphere_data = sphere_data;
        r.cone_data = cone_data;
        r.torus_data = torus_data;
        r.face_tolerance = face_tolerance;
        r.face_is_boundary_of_solid = face_is_boundary_of_solid;
        r.face_is_boundary_of_void = face_is_boundary_of_void;
        r.vertex_data = vertex_data;
        r.set_load = set_load;
        // Kinds of data this host does not have.
        r.bspline_curve_info = not_implemented<V6N_MDF_bspline_curve_info_f>::call;
        r.bspline_curve_data = not_implemented<V6N_MDF_bspline_curve_data_f>::call;
        r.polyline_info = not_implemented<V6N_MDF_polyline_info_f>::call;
        r.polyline_data = not_implemented<V6N_MDF_polyline_data_f>::call;
        r.generic_curve_parameter_property = not_implemented<V6N_MDF_generic_curve_parameter_property_f>::call;
        r.generic_curve_point_of_parameter = not_implemented<V6N_MDF_generic_curve_point_of_parameter_f>::call;
        r.generic_curve_discontinuities = not_implemented<V6N_MDF_generic_curve_discontinuities_f>::call;
        r.face_edge_has_uvcurve = not_implemented<V6N_MDF_face_edge_has_uvcurve_f>::call;
        r.face_edge_uvcurve_evaluate = not_implemented<V6N_MDF_face_edge_uvcurve_evaluate_f>::call;
        r.face_edge_generic_curve_parameter_property =
            not_implemented<V6N_MDF_face_edge_generic_curve_parameter_property_f>::call;
        r.face_edge_generic_curve_point_of_parameter =
            not_implemented<V6N_MDF_face_edge_generic_curve_point_of_parameter_f>::call;
        r.bspline_surface_info = not_implemented<V6N_MDF_bspline_surface_info_f>::call;
        r.bspline_surface_data = not_implemented<V6N_MDF_bspline_surface_data_f>::call;
        r.generic_surface_parameters_of_point = not_implemented<V6N_MDF_generic_surface_parameters_of_point_f>::call;
        r.generic_surface_parameters_of_point_on_curve =
            not_implemented<V6N_MDF_generic_surface_parameters_of_point_on_curve_f>::call;
        r.generic_surface_parameters_of_point_on_seam =
            not_implemented<V6N_MDF_generic_surface_parameters_of_point_on_seam_f>::call;
        r.generic_surface_parameters_of_curve = not_implemented<V6N_MDF_generic_surface_parameters_of_curve_f>::call;
        r.generic_surface_point_of_parameters = not_implemented<V6N_MDF_generic_surface_point_of_parameters_f>::call;
        r.generic_surface_parameter_property = not_implemented<V6N_MDF_generic_surface_parameter_property_f>::call;
        r.generic_surface_continuity = not_implemented<V6N_MDF_generic_surface_continuity_f>::call;
        r.generic_surface_discontinuities_u = not_implemented<V6N_MDF_generic_surface_discontinuities_u_f>::call;
        r.generic_surface_discontinuities_v = not_implemented<V6N_MDF_generic_surface_discontinuities_v_f>::call;
        r.generic_face_parameter_range = not_implemented<V6N_MDF_generic_face_parameter_range_f>::call;
        r.generic_surface_is_extruded = not_implemented<V6N_MDF_generic_surface_is_extruded_f>::call;
        r.generic_surface_is_extruded_ellipse = not_implemented<V6N_MDF_generic_surface_is_extruded_ellipse_f>::call;
        r.generic_surface_is_rotated = not_implemented<V6N_MDF_generic_surface_is_rotated_f>::call;
        r.generic_surface_is_helical_sweep = not_implemented<V6N_MDF_generic_surface_is_helical_sweep_f>::call;
        r.generic_surface_is_rolling_ball = not_implemented<V6N_MDF_generic_surface_is_rolling_ball_f>::call;
        r.face_facet_normal_data = not_implemented<V6N_MDF_face_facet_normal_data_f>::call;
        r.edge_facet_data = not_implemented<V6N_MDF_edge_facet_data_f>::call;
        r.face_facet_data = not_implemented<V6N_MDF_face_facet_data_f>::call;
        r.set_facet_data = not_implemented<V6N_MDF_set_facet_data_f>::call;
        r.set_box_with_transform = not_implemented<V6N_MDF_set_box_with_transform_f>::call;
        r.face_box_with_transform = not_implemented<V6N_MDF_face_box_with_transform_f>::call;
        r.edge_box_with_transform = not_implemented<V6N_MDF_edge_box_with_transform_f>::call;
        r.edge_box = not_implemented<V6N_MDF_edge_box_f>::call;
        r.face_box = not_implemented<V6N_MDF_face_box_f>::call;
        r.set_box = not_implemented<V6N_MDF_set_box_f>::call;
        r.face_edge_uvbox = not_implemented<V6N_MDF_face_edge_uvbox_f>::call;
        r.tolerant_edge_evaluation_type = not_implemented<V6N_MDF_tolerant_edge_evaluation_type_f>::call;
        r.face_edge_parameter_range = not_implemented<V6N_MDF_face_edge_parameter_range_f>::call;
        r.face_is_pipe = not_implemented<V6N_MDF_face_is_pipe_f>::call;
        r.face_is_pipelike = not_implemented<V6N_MDF_face_is_pipelike_f>::call;
        r.face_normal_cone = not_implemented<V6N_MDF_face_normal_cone_f>::call;
        return r;
    }

    V6N_MISCF_register misc_register() const
    {
        V6N_MISCF_register r;
        V6N_MISCF_INITIALIZE_REGISTER(&r);
        r.abort = abort_cb;
        r.progress_report = progress_report;
        r.free_array = free_array;
        r.debug_message = debug_message_cb;
        r.run_multiple_tasks = run_multiple_tasks;
        return r;
    }

    // ---- Host records and what the engine did with them ---------------

    host_body& body(int i) { return bodies_[i]; }
    host_face& face(int i) { return faces_[i]; }
    host_edge& edge(int i) { return edges_[i]; }
    host_vertex& vertex(int i) { return vertices_[i]; }
    host_instance& instance(int i) { return instances_[i]; }
    int n_bodies() const { return static_cast<int>(bodies_.size()); }
    V6N_BASE* engine() const { return engine_; }
    void set_engine(V6N_BASE* base) { engine_ = base; }

    // Abort: the host answers "stop" from the (abort_after + 1)-th question
    // on; -1 never.
    int abort_after = -1;
    std::atomic<int> abort_questions{0};
    // Worker threads of run_multiple_tasks; 0 runs the tasks in the
    // calling thread.
    int task_threads = 4;
    std::atomic<int> tasks_run{0};
    std::atomic<int> task_batches{0};
    // Failing a callback on purpose: the next call of the named kind
    // answers V6N_F_OUTCOME_ERROR.
    bool fail_face_type = false;
    bool fail_edge_type = false;
    bool fail_vertex_data = false;
    bool fail_set_load = false;

    std::vector<int> progress() const
    {
        std::lock_guard<std::mutex> lock(guard_);
        return progress_;
    }
    std::vector<debug_message> messages() const
    {
        std::lock_guard<std::mutex> lock(guard_);
        return messages_;
    }
    int arrays_freed() const { return arrays_freed_; }

    // An array handed to the engine that it gives back through free_array.
    double* host_array(int n)
    {
        std::lock_guard<std::mutex> lock(guard_);
        double* a = new double[n > 0 ? n : 1];
        arrays_.insert(a);
        return a;
    }

private:
    template <class F>
    struct not_implemented;
    template <class... A>
    struct not_implemented<V6N_F_OUTCOME (*)(A...)> {
        static V6N_F_OUTCOME call(A...) { return V6N_F_OUTCOME_NOT_IMPLEMENTED; }
    };

    int new_body(const char* name)
    {
        bodies_.emplace_back();
        host_body& b = bodies_.back();
        b.what = kind::body;
        b.index = static_cast<int>(bodies_.size()) - 1;
        b.host = this;
        b.name = name;
        return b.index;
    }
    int new_vertex(int body, vec p)
    {
        vertices_.emplace_back();
        host_vertex& v = vertices_.back();
        v.what = kind::vertex;
        v.index = static_cast<int>(vertices_.size()) - 1;
        v.host = this;
        v.point = p;
        bodies_[body].vertices.push_back(v.index);
        return v.index;
    }
    int new_edge(int body)
    {
        edges_.emplace_back();
        host_edge& e = edges_.back();
        e.what = kind::edge;
        e.index = static_cast<int>(edges_.size()) - 1;
        e.host = this;
        e.body = body;
        bodies_[body].edges.push_back(e.index);
        return e.index;
    }
    int new_line(int body, int from, int to)
    {
        const int i = new_edge(body);
        host_edge& e = edges_[i];
        e.type = V6N_EDGE_TYPE_LINE;
        e.start = vertices_[from].point;
        e.end = vertices_[to].point;
        e.point = e.start;
        e.axis = unit(e.end - e.start);
        e.t0 = 0.0;
        e.t1 = norm(e.end - e.start);
        e.start_vertex = from;
        e.end_vertex = to;
        return i;
    }
    // A closed circle edge anticlockwise about `axis`, with a vertex at its
    // start.
    int new_circle(int body, vec centre, vec axis, double radius)
    {
        const int i = new_edge(body);
        const vec start = centre + radius * perpendicular(axis);
        const int v = new_vertex(body, start);
        host_edge& e = edges_[i];
        e.type = V6N_EDGE_TYPE_CIRCLE;
        e.point = centre;
        e.axis = unit(axis);
        e.radius = radius;
        e.start = e.end = start;
        e.t0 = 0.0;
        e.t1 = 2.0 * 3.14159265358979323846;
        e.start_vertex = e.end_vertex = v;
        return i;
    }
    int new_face(int body, V6N_FACE_TYPE type)
    {
        faces_.emplace_back();
        host_face& f = faces_.back();
        f.what = kind::face;
        f.index = static_cast<int>(faces_.size()) - 1;
        f.host = this;
        f.type = type;
        f.body = body;
        bodies_[body].faces.push_back(f.index);
        return f.index;
    }
    // The tangent of an edge at its start.
    vec start_tangent(const host_edge& e) const
    {
        if (e.type == V6N_EDGE_TYPE_CIRCLE)
            return unit(cross(e.axis, e.start - e.point));
        return unit(e.end - e.start);
    }
    // A fin whose side follows from the face's outward normal at the edge
    // and a point inside the face.
    void add_fin(int face, int edge, int loop, int position, vec normal, vec inside)
    {
        const host_edge& e = edges_[edge];
        const vec at = e.type == V6N_EDGE_TYPE_CIRCLE ? e.start : 0.5 * (e.start + e.end);
        const bool left = dot(cross(normal, start_tangent(e)), inside - at) > 0.0;
        faces_[face].fins.push_back(
            {edge, left ? V6N_EDGE_FACE_SENSE_LEFT_SIDED : V6N_EDGE_FACE_SENSE_RIGHT_SIDED, loop, position});
    }
    // A fin of a circle on a face of revolution that lies towards `towards`
    // from the circle.
    void add_circle_fin_on_side(int face, int edge, int loop, vec towards)
    {
        const host_edge& e = edges_[edge];
        add_fin(face, edge, loop, 0, unit(e.start - e.point), e.start + towards);
    }
    // A planar disc bounded by a circle edge, with the given outward normal.
    void add_cap(int body, int edge, vec normal)
    {
        const int f = new_face(body, V6N_FACE_TYPE_PLANE);
        faces_[f].point = edges_[edge].point;
        faces_[f].axis = unit(normal);
        add_fin(f, edge, 0, 0, unit(normal), edges_[edge].point);
    }

    static test_host* self(V6N_AP* ap) { return reinterpret_cast<test_host*>(ap); }
    template <class T>
    static T* record(V6N_AG* ag, kind what)
    {
        entity* e = reinterpret_cast<entity*>(ag);
        return e && e->what == what ? static_cast<T*>(e) : nullptr;
    }

    // ---- Model data ----------------------------------------------------

    static V6N_F_OUTCOME edge_type(V6N_AP* ap, V6N_AG* ag, V6N_EDGE_TYPE* type)
    {
        host_edge* e = record<host_edge>(ag, kind::edge);
        if (!e || self(ap)->fail_edge_type)
            return V6N_F_OUTCOME_ERROR;
        *type = e->type;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME edge_data(V6N_AP*, V6N_AG* ag, double* start, double* end)
    {
        host_edge* e = record<host_edge>(ag, kind::edge);
        if (!e)
            return V6N_F_OUTCOME_ERROR;
        put(start, e->start);
        put(end, e->end);
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME line_data(V6N_AP*, V6N_AG* ag, double* point, double* direction)
    {
        host_edge* e = record<host_edge>(ag, kind::edge);
        if (!e || e->type != V6N_EDGE_TYPE_LINE)
            return V6N_F_OUTCOME_ERROR;
        put(point, e->point);
        put(direction, e->axis);
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME circle_data(V6N_AP*, V6N_AG* ag, double* centre, double* axis, double* radius)
    {
        host_edge* e = record<host_edge>(ag, kind::edge);
        if (!e || e->type != V6N_EDGE_TYPE_CIRCLE)
            return V6N_F_OUTCOME_ERROR;
        put(centre, e->point);
        put(axis, e->axis);
        *radius = e->radius;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME ellipse_data(V6N_AP*, V6N_AG* ag, double* centre, double* axis, double* major_axis,
                                      double* major_radius, double* minor_radius)
    {
        host_edge* e = record<host_edge>(ag, kind::edge);
        if (!e || e->type != V6N_EDGE_TYPE_ELLIPSE)
            return V6N_F_OUTCOME_ERROR;
        put(centre, e->point);
        put(axis, e->axis);
        put(major_axis, e->major);
        *major_radius = e->radius;
        *minor_radius = e->minor;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME edge_parameter_range(V6N_AP*, V6N_AG* ag, double* start, double* end)
    {
        host_edge* e = record<host_edge>(ag, kind::edge);
        if (!e)
            return V6N_F_OUTCOME_ERROR;
        *start = e->t0;
        *end = e->t1;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME edge_tolerance(V6N_AP*, V6N_AG* ag, V6N_TOLERANCE_TYPE* type, double* tolerance)
    {
        if (!record<host_edge>(ag, kind::edge))
            return V6N_F_OUTCOME_ERROR;
        *type = V6N_TOLERANCE_TYPE_GLOBAL;
        *tolerance = 0.0;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME edge_is_smooth(V6N_AP*, V6N_AG* ag, int* answer)
    {
        if (!record<host_edge>(ag, kind::edge))
            return V6N_F_OUTCOME_ERROR;
        *answer = 0;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME face_edge_is_tolerant(V6N_AP*, V6N_AG*, V6N_AG*, int* answer, double* tolerance)
    {
        *answer = 0;
        *tolerance = 0.0;
        return V6N_F_OUTCOME_OK;
    }
    // which_end 1 asks for the start vertex, 0 for the end vertex.
    static V6N_F_OUTCOME edge_vertex_is_tolerant(V6N_AP*, V6N_AG* ag, int which_end, int* answer, double* tolerance,
                                                 double* point)
    {
        host_edge* e = record<host_edge>(ag, kind::edge);
        if (!e)
            return V6N_F_OUTCOME_ERROR;
        *answer = 0;
        *tolerance = 0.0;
        put(point, which_end ? e->start : e->end);
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME face_type(V6N_AP* ap, V6N_AG* ag, V6N_FACE_TYPE* type)
    {
        host_face* f = record<host_face>(ag, kind::face);
        if (!f || self(ap)->fail_face_type)
            return V6N_F_OUTCOME_ERROR;
        *type = f->type;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME face_sense(V6N_AP*, V6N_AG* ag, V6N_F_FACE_SENSE* sense)
    {
        host_face* f = record<host_face>(ag, kind::face);
        if (!f)
            return V6N_F_OUTCOME_ERROR;
        *sense = f->sense;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME plane_data(V6N_AP*, V6N_AG* ag, double* point, double* normal)
    {
        host_face* f = record<host_face>(ag, kind::face);
        if (!f || f->type != V6N_FACE_TYPE_PLANE)
            return V6N_F_OUTCOME_ERROR;
        put(point, f->point);
        put(normal, f->axis);
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME cylinder_data(V6N_AP*, V6N_AG* ag, double* point, double* axis, double* radius)
    {
        host_face* f = record<host_face>(ag, kind::face);
        if (!f || f->type != V6N_FACE_TYPE_CYLINDER)
            return V6N_F_OUTCOME_ERROR;
        put(point, f->point);
        put(axis, f->axis);
        *radius = f->radius;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME sphere_data(V6N_AP*, V6N_AG* ag, double* centre, double* radius)
    {
        host_face* f = record<host_face>(ag, kind::face);
        if (!f || f->type != V6N_FACE_TYPE_SPHERE)
            return V6N_F_OUTCOME_ERROR;
        put(centre, f->point);
        *radius = f->radius;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME cone_data(V6N_AP*, V6N_AG* ag, double* point, double* axis, double* radius,
                                   double* sin_half_angle, double* cos_half_angle)
    {
        host_face* f = record<host_face>(ag, kind::face);
        if (!f || f->type != V6N_FACE_TYPE_CONE)
            return V6N_F_OUTCOME_ERROR;
        put(point, f->point);
        put(axis, f->axis);
        *radius = f->radius;
        *sin_half_angle = f->sin_half;
        *cos_half_angle = f->cos_half;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME torus_data(V6N_AP*, V6N_AG* ag, double* centre, double* axis, double* major_radius,
                                    double* minor_radius, int* flag)
    {
        host_face* f = record<host_face>(ag, kind::face);
        if (!f || f->type != V6N_FACE_TYPE_TORUS)
            return V6N_F_OUTCOME_ERROR;
        put(centre, f->point);
        put(axis, f->axis);
        *major_radius = f->radius;
        *minor_radius = f->minor;
        *flag = f->torus_flag;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME face_tolerance(V6N_AP*, V6N_AG* ag, V6N_TOLERANCE_TYPE* type, double* tolerance)
    {
        if (!record<host_face>(ag, kind::face))
            return V6N_F_OUTCOME_ERROR;
        *type = V6N_TOLERANCE_TYPE_GLOBAL;
        *tolerance = 0.0;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME face_is_boundary_of_solid(V6N_AP* ap, V6N_AG* ag, int* answer)
    {
        host_face* f = record<host_face>(ag, kind::face);
        if (!f)
            return V6N_F_OUTCOME_ERROR;
        *answer = self(ap)->bodies_[f->body].solid ? 1 : 0;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME face_is_boundary_of_void(V6N_AP*, V6N_AG* ag, int* answer)
    {
        if (!record<host_face>(ag, kind::face))
            return V6N_F_OUTCOME_ERROR;
        *answer = 0;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME vertex_data(V6N_AP* ap, V6N_AG* ag, double* point)
    {
        host_vertex* v = record<host_vertex>(ag, kind::vertex);
        if (!v || self(ap)->fail_vertex_data)
            return V6N_F_OUTCOME_ERROR;
        put(point, v->point);
        return V6N_F_OUTCOME_OK;
    }
    // The engine asks for the members of a body loaded on demand.
    static V6N_F_OUTCOME set_load(V6N_AP* ap, V6N_AG* ag)
    {
        test_host* host = self(ap);
        host_body* b = record<host_body>(ag, kind::body);
        if (!b || host->fail_set_load)
            return V6N_F_OUTCOME_ERROR;
        ++b->loads;
        return host->build_members(b->index) == V6N_OUTCOME_OK ? V6N_F_OUTCOME_OK : V6N_F_OUTCOME_ERROR;
    }

    // ---- Miscellaneous -------------------------------------------------

    static V6N_F_OUTCOME abort_cb(V6N_AP* ap, int* answer)
    {
        test_host* host = self(ap);
        const int asked = host->abort_questions.fetch_add(1);
        *answer = host->abort_after >= 0 && asked >= host->abort_after ? 1 : 0;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME progress_report(V6N_AP* ap, int value)
    {
        test_host* host = self(ap);
        std::lock_guard<std::mutex> lock(host->guard_);
        host->progress_.push_back(value);
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME free_array(V6N_AP* ap, void* array)
    {
        test_host* host = self(ap);
        std::lock_guard<std::mutex> lock(host->guard_);
        auto it = host->arrays_.find(static_cast<double*>(array));
        if (it == host->arrays_.end())
            return V6N_F_OUTCOME_ERROR;
        delete[] *it;
        host->arrays_.erase(it);
        ++host->arrays_freed_;
        return V6N_F_OUTCOME_OK;
    }
    static V6N_F_OUTCOME debug_message_cb(V6N_AP* ap, V6N_DEBUG_MESSAGE_TYPE type, const char* text,
                                          const char* detail)
    {
        test_host* host = self(ap);
        std::lock_guard<std::mutex> lock(host->guard_);
        host->messages_.push_back({type, text ? text : "", detail ? detail : ""});
        return V6N_F_OUTCOME_OK;
    }
    // Runs the tasks on the host's own threads, each through the engine's
    // run_single_task, and returns when all have run.
    static V6N_F_OUTCOME run_multiple_tasks(V6N_AP* ap, int count, void** tasks)
    {
        test_host* host = self(ap);
        ++host->task_batches;
        std::atomic<int> next{0};
        auto worker = [&]() {
            for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
                V6N_MISC_run_single_task(host->engine_, static_cast<V6N_TASK*>(tasks[i]));
                ++host->tasks_run;
            }
        };
        if (host->task_threads <= 0) {
            worker();
            return V6N_F_OUTCOME_OK;
        }
        std::vector<std::thread> pool;
        for (int t = 0; t < host->task_threads; ++t)
            pool.emplace_back(worker);
        for (std::thread& t : pool)
            t.join();
        return V6N_F_OUTCOME_OK;
    }

    void release_arrays()
    {
        for (double* a : arrays_)
            delete[] a;
        arrays_.clear();
    }

    V6N_BASE* engine_ = nullptr;
    std::deque<host_body> bodies_;
    std::deque<host_vertex> vertices_;
    std::deque<host_edge> edges_;
    std::deque<host_face> faces_;
    std::deque<host_instance> instances_;

    mutable std::mutex guard_;
    std::vector<int> progress_;
    std::vector<debug_message> messages_;
    std::set<double*> arrays_;
    int arrays_freed_ = 0;
};

// An engine made for a host, registered with its callbacks, and deleted
// with the fixture.
struct hosted_engine {
    test_host host;
    V6N_BASE* base = nullptr;

    hosted_engine()
    {
        V6N_BASE_new(&base, host.ap());
        host.attach(base);
    }
    ~hosted_engine() { V6N_BASE_delete(base); }
    hosted_engine(const hosted_engine&) = delete;
    hosted_engine& operator=(const hosted_engine&) = delete;
};

} // namespace v6n_test

#endif
