#ifndef TESTS_KLN3_TEST_HOST_H
#define TESTS_KLN3_TEST_HOST_H

// A host application for the tests of kln3lib: an in-memory store of host
// geometries, dimensions, equations and variables behind a complete
// callback table, and sinks that record what the solver reports back
// (transforms, radii, values, statuses, erased nodes, debug messages). The
// abort answer and the way the host runs offered tasks (not at all, one
// after another, or on a small pool of threads) are settings of the host.
//
// Usage: make a test_host, add what the model needs, then make_system(),
// which creates a dimension system with the host as its application and
// registers the table. Entries of `functions` may be cleared or replaced
// before make_system() (or re-registered with register_table()) to test
// missing callbacks and defaults.
//
// Every host object records its host, so the callbacks find their data
// from the object they are given; the callbacks without an object find the
// host through KLN3_application_pointer.

#include "kln3/include/kln3_dimension_system.h"

#include <atomic>
#include <cmath>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kln3_test {

class test_host;

struct vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline void put(double* out, const vec3& v)
{
    if (out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
}

// A curve's evaluator: point and first and second derivatives at t (any
// output may be null).
using curve_function = std::function<void(double t, double* point, double* first, double* second)>;
// A surface's evaluator: point, qu, qv, quu, quv, qvv at (u, v).
using surface_function = std::function<void(double u, double v, double* out[6])>;

struct host_geometry {
    test_host* host = nullptr;
    KLN3_g_type type = KLN3_POINT;
    vec3 point;           // point, base point, centre
    vec3 direction;       // line direction, axis, normal, major axis
    vec3 second;          // minor axis of an ellipse
    double radius = 0.0;  // radius, major radius, pattern value
    double minor_radius = 0.0;
    double sine = 0.0, cosine = 1.0;  // cone half angle
    KLN3_torus_type torus_type = KLN3_WHOLE_TORUS;
    KLN3_dof dof = KLN3_DOF_ALL;
    // Parametric curves, sweeps and spins (the profile), surfaces.
    KLN3_parametric_type parametric = KLN3_PARAMETRIC_BOUNDED;
    double low = 0.0, high = 1.0;
    double v_low = 0.0, v_high = 1.0;
    KLN3_parametric_type v_parametric = KLN3_PARAMETRIC_BOUNDED;
    curve_function curve;
    surface_function surface;
    std::vector<double> discontinuities;
    std::vector<double> v_discontinuities;
    KLN3_pcurve_type planar = KLN3_PCURVE_NON_PLANAR;
    KLN3_application_geometry* handle() { return reinterpret_cast<KLN3_application_geometry*>(this); }
};

struct host_dimension {
    test_host* host = nullptr;
    KLN3_d_type type = KLN3_DISTANCE;
    double value = 0.0;
    KLN3_d_rigidity rigidity = KLN3_DIMENSION_NON_RIGID;
    KLN3_alignment alignment = KLN3_ALIGNMENT_NOT_SPECIFIED;
    KLN3_half_space half_space = KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_help_points help = KLN3_DIM_TO_CENTRE;
    vec3 help_point;
    double parameter = 0.0, parameter2 = 0.0;
    bool has_minimum = false, has_maximum = false;
    double minimum = 0.0, maximum = 0.0;
    std::vector<double> multipliers;
    KLN3_application_dimension* handle() { return reinterpret_cast<KLN3_application_dimension*>(this); }
};

struct host_variable {
    test_host* host = nullptr;
    double value = 0.0;
    KLN3_application_variable* handle() { return reinterpret_cast<KLN3_application_variable*>(this); }
};

struct host_equation {
    test_host* host = nullptr;
    equation_type type = KLN3_LINEAR_EQUATION;
    double constant = 0.0;
    double coefficient = 1.0;
    KLN3_application_equation* handle() { return reinterpret_cast<KLN3_application_equation*>(this); }
};

// What the solver told the host.
struct status_report {
    const void* object;
    int first, second;
};

struct message {
    int type;
    std::string text, text2;
};

class test_host {
public:
    enum task_mode { tasks_not_registered, tasks_serial, tasks_threaded };

    test_host() { fill_table(); }
    ~test_host()
    {
        if (system)
            KLN3_delete_dimension_system(system);
    }
    test_host(const test_host&) = delete;
    test_host& operator=(const test_host&) = delete;

    // The callback table; edit it before make_system() or register_table().
    KLN3_frustum_functions functions{};
    KLN3_dimension_system* system = nullptr;

    KLN3_dimension_system* make_system(double linear_resolution = 1e-8, double model_size = 1000.0)
    {
        system = KLN3_new_dimension_system2(this, linear_resolution, model_size);
        register_table();
        return system;
    }
    void register_table() { KLN3_register_frustum_functions(system, &functions); }

    // The store.
    host_geometry* add_geometry(KLN3_g_type type)
    {
        host_geometry& g = geometries.emplace_back();
        g.host = this;
        g.type = type;
        return &g;
    }
    host_geometry* add_point(vec3 p)
    {
        host_geometry* g = add_geometry(KLN3_POINT);
        g->point = p;
        return g;
    }
    host_geometry* add_line(vec3 p, vec3 d)
    {
        host_geometry* g = add_geometry(KLN3_LINE);
        g->point = p;
        g->direction = d;
        return g;
    }
    host_geometry* add_plane(vec3 p, vec3 n)
    {
        host_geometry* g = add_geometry(KLN3_PLANE);
        g->point = p;
        g->direction = n;
        return g;
    }
    host_geometry* add_circle(vec3 c, vec3 axis, double r)
    {
        host_geometry* g = add_geometry(KLN3_CIRCLE);
        g->point = c;
        g->direction = axis;
        g->radius = r;
        return g;
    }
    host_geometry* add_cylinder(vec3 p, vec3 axis, double r)
    {
        host_geometry* g = add_circle(p, axis, r);
        g->type = KLN3_CYLINDER;
        return g;
    }
    host_geometry* add_sphere(vec3 c, double r)
    {
        host_geometry* g = add_geometry(KLN3_SPHERE);
        g->point = c;
        g->radius = r;
        return g;
    }
    host_geometry* add_cone(vec3 c, vec3 axis, double r, double sine, double cosine)
    {
        host_geometry* g = add_circle(c, axis, r);
        g->type = KLN3_CONE;
        g->sine = sine;
        g->cosine = cosine;
        return g;
    }
    host_geometry* add_torus(vec3 c, vec3 axis, double major, double minor)
    {
        host_geometry* g = add_circle(c, axis, major);
        g->type = KLN3_TORUS;
        g->minor_radius = minor;
        return g;
    }
    host_geometry* add_ellipse(vec3 c, vec3 major_axis, vec3 minor_axis, double major, double minor)
    {
        host_geometry* g = add_circle(c, major_axis, major);
        g->type = KLN3_ELLIPSE;
        g->second = minor_axis;
        g->minor_radius = minor;
        return g;
    }
    host_geometry* add_parametric_curve(curve_function f, double low, double high,
                                        KLN3_parametric_type kind = KLN3_PARAMETRIC_BOUNDED)
    {
        host_geometry* g = add_geometry(KLN3_PARAMETRIC_CURVE);
        g->curve = std::move(f);
        g->low = low;
        g->high = high;
        g->parametric = kind;
        return g;
    }
    host_geometry* add_sweep(curve_function profile, vec3 direction, double low, double high)
    {
        host_geometry* g = add_parametric_curve(std::move(profile), low, high);
        g->type = KLN3_SWEEP_SURFACE;
        g->direction = direction;
        return g;
    }
    host_geometry* add_parametric_surface(surface_function f, double u_low, double u_high, double v_low,
                                          double v_high)
    {
        host_geometry* g = add_geometry(KLN3_PARAMETRIC_SURFACE);
        g->surface = std::move(f);
        g->low = u_low;
        g->high = u_high;
        g->v_low = v_low;
        g->v_high = v_high;
        return g;
    }
    host_dimension* add_dimension(KLN3_d_type type, double value)
    {
        host_dimension& d = dimensions.emplace_back();
        d.host = this;
        d.type = type;
        d.value = value;
        return &d;
    }
    host_variable* add_variable(double value)
    {
        host_variable& v = variables.emplace_back();
        v.host = this;
        v.value = value;
        return &v;
    }
    host_equation* add_equation(equation_type type, double constant)
    {
        host_equation& e = equations.emplace_back();
        e.host = this;
        e.type = type;
        e.constant = constant;
        return &e;
    }

    std::deque<host_geometry> geometries;
    std::deque<host_dimension> dimensions;
    std::deque<host_variable> variables;
    std::deque<host_equation> equations;

    // Settings.
    KLN3_abort_response abort_answer = KLN3_ABORT_LATER;
    task_mode tasks = tasks_serial;
    int threads = 4;

    // Sinks (guarded: tasks may run on several threads).
    std::mutex lock;
    struct transform_report {
        const host_geometry* geometry;
        double matrix[4][4];
    };
    std::vector<transform_report> transforms;
    std::vector<std::pair<const host_geometry*, double>> radii, minor_radii, half_angles, pattern_values;
    std::vector<std::pair<const host_variable*, double>> values;
    std::vector<status_report> g_statuses, d_statuses, e_statuses, v_statuses, p_statuses, underdefined;
    std::vector<std::pair<const void*, int>> satisfied;
    std::vector<std::pair<int, const void*>> erased;
    std::vector<message> debug_messages, integration_messages;
    std::vector<int> abort_codes;
    std::vector<const host_geometry*> spline_notices;
    int task_batches = 0;
    std::vector<std::thread::id> task_threads;

    // The host that the callback in progress belongs to.
    static test_host* current() { return static_cast<test_host*>(KLN3_application_pointer); }

private:
    static host_geometry* geo(KLN3_application_geometry* g) { return reinterpret_cast<host_geometry*>(g); }
    static host_dimension* dim(KLN3_application_dimension* d) { return reinterpret_cast<host_dimension*>(d); }
    static host_variable* var(KLN3_application_variable* v) { return reinterpret_cast<host_variable*>(v); }
    static host_equation* eqn(KLN3_application_equation* e) { return reinterpret_cast<host_equation*>(e); }
    static void set(double* out, double v)
    {
        if (out)
            *out = v;
    }
    template <typename T>
    static void sink(std::vector<T>& to, const T& what, test_host* h)
    {
        std::lock_guard<std::mutex> guard(h->lock);
        to.push_back(what);
    }

    void fill_table()
    {
        KLN3_frustum_functions& f = functions;
        f.g_identify = [](KLN3_application_geometry* g) { return geo(g)->type; };
        f.point_point = [](double* p, KLN3_application_geometry* g) { put(p, geo(g)->point); };
        f.line_point = [](double* p, KLN3_application_geometry* g) { put(p, geo(g)->point); };
        f.line_direction = [](double* d, KLN3_application_geometry* g) { put(d, geo(g)->direction); };
        f.circle_center = [](double* p, KLN3_application_geometry* g) { put(p, geo(g)->point); };
        f.circle_axis = [](double* d, KLN3_application_geometry* g) { put(d, geo(g)->direction); };
        f.circle_radius = [](KLN3_application_geometry* g) { return geo(g)->radius; };
        f.plane_normal = [](double* d, KLN3_application_geometry* g) { put(d, geo(g)->direction); };
        f.plane_point = [](double* p, KLN3_application_geometry* g) { put(p, geo(g)->point); };
        f.cylinder_center = [](double* p, KLN3_application_geometry* g) { put(p, geo(g)->point); };
        f.cylinder_axis = [](double* d, KLN3_application_geometry* g) { put(d, geo(g)->direction); };
        f.cylinder_radius = [](KLN3_application_geometry* g) { return geo(g)->radius; };
        f.sphere_center = [](double* p, KLN3_application_geometry* g) { put(p, geo(g)->point); };
        f.sphere_radius = [](KLN3_application_geometry* g) { return geo(g)->radius; };
        f.cone_data = [](KLN3_application_geometry* g, double* c, double* a, double* r, double* s, double* co) {
            put(c, geo(g)->point);
            put(a, geo(g)->direction);
            set(r, geo(g)->radius);
            set(s, geo(g)->sine);
            set(co, geo(g)->cosine);
        };
        f.torus_data = [](KLN3_application_geometry* g, double* c, double* a, double* major, double* minor,
                          KLN3_torus_type* t) {
            put(c, geo(g)->point);
            put(a, geo(g)->direction);
            set(major, geo(g)->radius);
            set(minor, geo(g)->minor_radius);
            if (t)
                *t = geo(g)->torus_type;
        };
        f.ellipse_data = [](KLN3_application_geometry* g, double* c, double* a, double* b, double* major,
                            double* minor) {
            put(c, geo(g)->point);
            put(a, geo(g)->direction);
            put(b, geo(g)->second);
            set(major, geo(g)->radius);
            set(minor, geo(g)->minor_radius);
        };
        f.pattern_data = [](KLN3_application_geometry* g, double* v, double* d, double* p) {
            set(v, geo(g)->radius);
            put(d, geo(g)->direction);
            put(p, geo(g)->point);
        };
        f.dof_of_set = [](KLN3_application_geometry* g) { return geo(g)->dof; };
        f.dimension_type = [](KLN3_application_dimension* d) { return dim(d)->type; };
        f.dimension_value = [](KLN3_application_dimension* d) { return dim(d)->value; };
        f.pattern_new_value = [](double v, KLN3_application_geometry* g) {
            sink(geo(g)->host->pattern_values, {geo(g), v}, geo(g)->host);
        };
        f.pattern_multipliers = [](KLN3_application_dimension* d, int n, double* m) {
            for (int i = 0; i < n; ++i)
                m[i] = i < static_cast<int>(dim(d)->multipliers.size()) ? dim(d)->multipliers[i] : 0.0;
        };
        f.dimension_bounds = [](KLN3_application_dimension* d, int* hmin, double* vmin, int* hmax, double* vmax) {
            if (hmin)
                *hmin = dim(d)->has_minimum ? 1 : 0;
            if (hmax)
                *hmax = dim(d)->has_maximum ? 1 : 0;
            set(vmin, dim(d)->minimum);
            set(vmax, dim(d)->maximum);
        };
        f.angle_axis = nullptr;  // the default: no axis
        f.dimension_align = [](KLN3_application_dimension* d) { return dim(d)->alignment; };
        f.tangent_alignment = nullptr;
        f.dimension_half_space = [](KLN3_application_dimension* d, KLN3_application_geometry*) {
            return dim(d)->half_space;
        };
        f.dimension_surface_orientation = nullptr;
        f.equal_radius_type = nullptr;
        f.d_status = [](KLN3_d_node_status a, KLN3_d_node_status b, KLN3_application_dimension* d) {
            sink(dim(d)->host->d_statuses, {d, a, b}, dim(d)->host);
        };
        f.dimension_to_component = nullptr;
        f.dimension_point = [](double* p, KLN3_application_dimension* d, KLN3_application_geometry*) {
            if (dim(d)->help == KLN3_DIM_TO_HELP_POINT)
                put(p, dim(d)->help_point);
            return dim(d)->help;
        };
        f.dimension_point_update = [](const double* p, KLN3_application_dimension* d, KLN3_application_geometry*) {
            dim(d)->help_point = {p[0], p[1], p[2]};
        };
        f.dimension_parameter = [](KLN3_application_dimension* d, KLN3_application_geometry*) {
            return dim(d)->parameter;
        };
        f.dimension_parameter_update = [](double t, KLN3_application_dimension* d, KLN3_application_geometry*) {
            dim(d)->parameter = t;
        };
        f.dimension_parameters = [](double* u, double* v, KLN3_application_dimension* d,
                                    KLN3_application_geometry*) {
            set(u, dim(d)->parameter);
            set(v, dim(d)->parameter2);
        };
        f.dimension_parameters_update = [](double u, double v, KLN3_application_dimension* d,
                                           KLN3_application_geometry*) {
            dim(d)->parameter = u;
            dim(d)->parameter2 = v;
        };
        f.ellipse_dimension_parameter = nullptr;
        f.dimension_rigid = [](KLN3_application_dimension* d) { return dim(d)->rigidity; };
        f.directed_distance = nullptr;
        f.d_satisfied_status = [](KLN3_satisfied_status s, KLN3_application_dimension* d) {
            sink(dim(d)->host->satisfied, {d, static_cast<int>(s)}, dim(d)->host);
        };
        f.e_satisfied_status = [](KLN3_satisfied_status s, KLN3_application_equation* e) {
            sink(eqn(e)->host->satisfied, {e, static_cast<int>(s)}, eqn(e)->host);
        };
        f.r_satisfied_status = [](KLN3_satisfied_status s, KLN3_application_dimension* d) {
            sink(dim(d)->host->satisfied, {d, static_cast<int>(s)}, dim(d)->host);
        };
        f.transform = [](const double (*m)[4], KLN3_application_geometry* g) {
            transform_report t{geo(g), {}};
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    t.matrix[i][j] = m[i][j];
            sink(geo(g)->host->transforms, t, geo(g)->host);
        };
        f.set_radius = [](double r, KLN3_application_geometry* g) {
            sink(geo(g)->host->radii, {geo(g), r}, geo(g)->host);
        };
        f.set_minor_radius = [](double r, KLN3_application_geometry* g) {
            sink(geo(g)->host->minor_radii, {geo(g), r}, geo(g)->host);
        };
        f.set_half_angle = [](double a, KLN3_application_geometry* g) {
            sink(geo(g)->host->half_angles, {geo(g), a}, geo(g)->host);
        };
        f.g_status = [](KLN3_g_node_status a, KLN3_g_node_status b, KLN3_application_geometry* g) {
            sink(geo(g)->host->g_statuses, {g, a, b}, geo(g)->host);
        };
        f.p_status = [](KLN3_g_node_status a, KLN3_g_node_status b, void* p) {
            if (test_host* h = current())
                sink(h->p_statuses, {p, a, b}, h);
        };
        f.new_underdefined_status = [](int a, int b, KLN3_application_geometry* g) {
            sink(geo(g)->host->underdefined, {g, a, b}, geo(g)->host);
        };
        // Sweeps take their profile from the curve of the geometry.
        f.sweep_limits = [](double* low, double* high, KLN3_application_geometry* g) {
            set(low, geo(g)->low);
            set(high, geo(g)->high);
            return geo(g)->parametric;
        };
        f.sweep_evaluator = [](double* p, double* d1, double* d2, KLN3_application_geometry* g, double t) {
            geo(g)->curve(t, p, d1, d2);
        };
        f.sweep_direction = [](double* d, KLN3_application_geometry* g) { put(d, geo(g)->direction); };
        f.sweep_n_discons = [](KLN3_application_geometry* g) {
            return static_cast<int>(geo(g)->discontinuities.size());
        };
        f.sweep_discon_values = [](KLN3_application_geometry* g, double* v) {
            for (std::size_t i = 0; i < geo(g)->discontinuities.size(); ++i)
                v[i] = geo(g)->discontinuities[i];
        };
        f.sweep_discon_data = [](double* p, double* d1, double* d2, KLN3_application_geometry* g, int, double t,
                                 KLN3_discontinuity_side) { geo(g)->curve(t, p, d1, d2); };
        f.spin_limits = f.sweep_limits;
        f.spin_evaluator = f.sweep_evaluator;
        f.spin_axis = [](double* p, double* d, KLN3_application_geometry* g) {
            put(p, geo(g)->point);
            put(d, geo(g)->direction);
        };
        f.parametric_curve_limits = f.sweep_limits;
        f.parametric_curve_evaluator = f.sweep_evaluator;
        f.pcurve_n_discons = f.sweep_n_discons;
        f.pcurve_discon_values = f.sweep_discon_values;
        f.pcurve_discon_data = f.sweep_discon_data;
        f.parametric_curve_planar = [](double* p, double* n, KLN3_application_geometry* g) {
            if (geo(g)->planar == KLN3_PCURVE_PLANAR) {
                put(p, geo(g)->point);
                put(n, geo(g)->direction);
            }
            return geo(g)->planar;
        };
        f.parametric_surface_limits = [](KLN3_parametric_type* ut, double* ul, double* uh, KLN3_parametric_type* vt,
                                         double* vl, double* vh, KLN3_application_geometry* g) {
            if (ut)
                *ut = geo(g)->parametric;
            if (vt)
                *vt = geo(g)->v_parametric;
            set(ul, geo(g)->low);
            set(uh, geo(g)->high);
            set(vl, geo(g)->v_low);
            set(vh, geo(g)->v_high);
        };
        f.parametric_surface_evaluator = [](double* p, double* qu, double* qv, double* quu, double* quv,
                                            double* qvv, KLN3_application_geometry* g, double u, double v) {
            double* out[6] = {p, qu, qv, quu, quv, qvv};
            geo(g)->surface(u, v, out);
        };
        f.psurf_n_discons = [](KLN3_application_geometry* g, int* nu, int* nv) {
            if (nu)
                *nu = static_cast<int>(geo(g)->discontinuities.size());
            if (nv)
                *nv = static_cast<int>(geo(g)->v_discontinuities.size());
        };
        f.psurf_discon_values = [](KLN3_application_geometry* g, double* u, double* v) {
            for (std::size_t i = 0; i < geo(g)->discontinuities.size(); ++i)
                u[i] = geo(g)->discontinuities[i];
            for (std::size_t i = 0; i < geo(g)->v_discontinuities.size(); ++i)
                v[i] = geo(g)->v_discontinuities[i];
        };
        f.psurf_discon_data = [](double* p, double* qu, double* qv, double* quu, double* quv, double* qvv,
                                 KLN3_application_geometry* g, int, int, double u, double v, KLN3_discontinuity_side,
                                 KLN3_discontinuity_side) {
            double* out[6] = {p, qu, qv, quu, quv, qvv};
            geo(g)->surface(u, v, out);
        };
        f.spline_changed = [](KLN3_application_geometry* g) {
            sink(geo(g)->host->spline_notices, static_cast<const host_geometry*>(geo(g)), geo(g)->host);
        };
        f.spline_status = f.spline_changed;
        f.spline_update = [](KLN3_application_geometry* g, unsigned int) {
            sink(geo(g)->host->spline_notices, static_cast<const host_geometry*>(geo(g)), geo(g)->host);
        };
        f.equation_constant_value = [](KLN3_application_equation* e) { return eqn(e)->constant; };
        f.equation_coefficient_value = [](KLN3_application_equation* e, KLN3_application_variable*, void*) {
            return eqn(e)->coefficient;
        };
        f.variable_start_value = [](KLN3_application_variable* v) { return var(v)->value; };
        f.variable_new_value = [](double x, KLN3_application_variable* v) {
            var(v)->value = x;
            sink(var(v)->host->values, {var(v), x}, var(v)->host);
        };
        f.variable_angle_value = nullptr;
        f.e_status = [](KLN3_d_node_status a, KLN3_d_node_status b, KLN3_application_equation* e) {
            sink(eqn(e)->host->e_statuses, {e, a, b}, eqn(e)->host);
        };
        f.v_status = [](KLN3_g_node_status a, KLN3_g_node_status b, KLN3_application_variable* v) {
            sink(var(v)->host->v_statuses, {v, a, b}, var(v)->host);
        };
        f.equation_type = [](KLN3_application_equation* e) { return eqn(e)->type; };
        f.equation_derivative_value = [](KLN3_application_equation* e, KLN3_application_variable*, void*,
                                         double* value) {
            set(value, eqn(e)->coefficient);
            return KLN3_EQUATION_OK;
        };
        f.equation_residual = [](KLN3_application_equation*, double* value) {
            set(value, 0.0);
            return KLN3_EQUATION_OK;
        };
        f.erased_node = [](KLN3_node_type type, void* node, void*) {
            if (test_host* h = current())
                sink(h->erased, {static_cast<int>(type), static_cast<const void*>(node)}, h);
        };
        f.parametric_regenerate = [](KLN3_application_geometry*) {};
        f.integration_debug_message = [](KLN3_application* a, KLN3_debug_message_type t, const char* s1,
                                         const char* s2) {
            auto* h = reinterpret_cast<test_host*>(a);
            sink(h->integration_messages, {static_cast<int>(t), s1 ? s1 : "", s2 ? s2 : ""}, h);
        };
        f.abort_continue = [](KLN3_application* a, KLN3_abort_code code) {
            auto* h = reinterpret_cast<test_host*>(a);
            sink(h->abort_codes, static_cast<int>(code), h);
            return h->abort_answer;
        };
        f.abort_stop = f.abort_continue;
        f.abort_kln = [](KLN3_abort_code code) {
            test_host* h = current();
            sink(h->abort_codes, static_cast<int>(code), h);
            return h->abort_answer;
        };
        f.debug_message = [](KLN3_debug_message_type t, const char* s1, const char* s2) {
            if (test_host* h = current())
                sink(h->debug_messages, {static_cast<int>(t), s1 ? s1 : "", s2 ? s2 : ""}, h);
        };
        f.run_multiple_tasks = [](KLN3_dimension_system* system, int count, KLN3_int_task_manager* tasks) {
            return current()->run_tasks(system, count, tasks);
        };
    }

    KLN3_f_outcome run_tasks(KLN3_dimension_system* s, int count, KLN3_int_task_manager* batch)
    {
        ++task_batches;
        if (tasks == tasks_not_registered)
            return KLN3_F_OUTCOME_NOT_IMPLEMENTED;
        const auto record_thread = [this] {
            std::lock_guard<std::mutex> guard(lock);
            task_threads.push_back(std::this_thread::get_id());
        };
        if (tasks == tasks_serial) {
            for (int i = 0; i < count; ++i) {
                record_thread();
                if (KLN3_run_single_task(s, batch, i) != KLN3_TASK_OUTCOME_OK)
                    return KLN3_F_OUTCOME_ERROR;
            }
            return KLN3_F_OUTCOME_OK;
        }
        std::atomic<int> next{0};
        std::atomic<bool> failed{false};
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                for (int i = next++; i < count; i = next++) {
                    record_thread();
                    if (KLN3_run_single_task(s, batch, i) != KLN3_TASK_OUTCOME_OK)
                        failed = true;
                }
            });
        for (std::thread& th : pool)
            th.join();
        return failed ? KLN3_F_OUTCOME_ERROR : KLN3_F_OUTCOME_OK;
    }
};

} // namespace kln3_test

#endif
