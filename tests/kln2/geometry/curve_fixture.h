#ifndef KLN2_TESTS_GEOMETRY_CURVE_FIXTURE_H
#define KLN2_TESTS_GEOMETRY_CURVE_FIXTURE_H

// The context of the curve tests: host parametric curves with closed forms,
// their discontinuities and extensions, host offsets, copies and variables
// behind the parametric, offset, copy and variable callbacks of the test
// host's table, and finite-difference checks. Header only.

#include "geometry_fixture.h"

#include "kln2/geometry/task_list.h"

#include <functional>
#include <utility>
#include <vector>

namespace kln2_curve_test {

using namespace kln2_geometry_test;

// Position and first three derivatives of a closed-form curve at t.
struct curve_values {
    QTW_vec2 p{0.0, 0.0};
    QTW_vec2 d1{0.0, 0.0};
    QTW_vec2 d2{0.0, 0.0};
    QTW_vec2 d3{0.0, 0.0};
};
using curve_form = std::function<curve_values(double)>;

// A curve of the test host: its closed form, range and period, reference
// direction, discontinuities (end-side and start-side parameters) and the
// extensions of its two ends.
struct host_curve {
    curve_form form;
    // The values on one side of a discontinuity (0 below, 1 above); the
    // plain form when not given.
    std::function<curve_values(double, int)> sided;
    double lower = 0.0;
    double upper = 1.0;
    bool bounded = true;
    double period = 0.0;
    QTW_vec2 direction{1.0, 0.0};
    std::vector<std::pair<double, double>> discontinuities;
    struct extension {
        bool present = false;
        int kind = KLN_PARA_EXT_TYPE_LINEAR;
        int joint_source = KLN_PARA_EXT_START_TYPE_END;
        int far_source = KLN_PARA_EXT_END_TYPE_FIXED;
        double joint = 0.0;
        double far = 0.0;
        curve_form form;
    } ends[2];
    // The copy transform the host hands out for a copy of this curve.
    double copy_matrix[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    std::vector<std::vector<double>> reported_copy_transforms;
    int evaluations = 0;
};

// An offset of the test host: orientation code and distance, and what the
// solver reported back; as a curve it may have extensions.
struct host_offset : host_curve {
    int orientation = KLN_OFFSET_RIGHT;
    double distance = 0.0;
    std::vector<std::pair<int, double>> reports;
    std::vector<int> codes;
};

// A variable of the test host.
struct host_variable {
    double start_value = 0.0;
    int sign = KLN_VDIST_POSITIVE;
    int angle_type = KLN_VARIABLE_ANGLE_KEEP;
    double angle = 0.0;
    std::vector<double> new_values;
    std::vector<std::pair<int, int>> statuses;
};

inline host_curve& curve(void* g) { return *static_cast<host_curve*>(g); }

inline void write(double* out, const QTW_vec2& v) {
    out[0] = v.x;
    out[1] = v.y;
}

// The slots of the parametric, offset, copy, variable and task callbacks.
inline void add_curve_callbacks(KLN_frustum_functions& t) {
    t.parametric_limits = [](double* maximum, double* minimum, void* g) {
        *maximum = curve(g).upper;
        *minimum = curve(g).lower;
        return curve(g).bounded ? 1 : 0;
    };
    t.parametric_period = [](void* g) { return curve(g).period; };
    t.parametric_direction = [](double* d, void* g) { write(d, curve(g).direction); };
    t.parametric_evaluator = [](double* p, double* d1, double* d2, void* g, double x) {
        ++curve(g).evaluations;
        const curve_values v = curve(g).form(x);
        write(p, v.p);
        write(d1, v.d1);
        write(d2, v.d2);
    };
    t.parametric_n_discons = [](void* g) { return static_cast<int>(curve(g).discontinuities.size()); };
    t.parametric_discon_data = [](double* x, double* p, double* d1, double* d2, void* g, int index,
                                  KLN_discontinuity_side side) {
        const auto& d = curve(g).discontinuities[static_cast<std::size_t>(index - 1)];
        *x = side == KLN_DS_LOWER ? d.first : d.second;
        const curve_values v = curve(g).sided ? curve(g).sided(*x, side == KLN_DS_LOWER ? 0 : 1) : curve(g).form(*x);
        write(p, v.p);
        write(d1, v.d1);
        write(d2, v.d2);
    };
    t.parametric_extension_data = [](KLN_para_ext_type* type, KLN_para_ext_start_type* start,
                                     KLN_para_ext_end_type* finish, void* g, KLN_para_ext_end end) {
        const host_curve::extension& e = curve(g).ends[end];
        *type = static_cast<KLN_para_ext_type>(e.kind);
        *start = static_cast<KLN_para_ext_start_type>(e.joint_source);
        *finish = static_cast<KLN_para_ext_end_type>(e.far_source);
        return e.present ? KLN_PARA_EXT_EXTENDED : KLN_PARA_EXT_NONE;
    };
    t.parametric_extension_parameters = [](double* joint, double* far, void* g, KLN_para_ext_end end) {
        *joint = curve(g).ends[end].joint;
        *far = curve(g).ends[end].far;
    };
    t.parametric_extension_evaluator = [](double* p, double* d1, double* d2, void* g, double x, KLN_para_ext_end end) {
        const curve_values v = curve(g).ends[end].form(x);
        write(p, v.p);
        write(d1, v.d1);
        write(d2, v.d2);
    };
    t.copy_transform = [](void* copy, void*, KLN_matrix3 m) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] = curve(copy).copy_matrix[i][j];
    };
    t.update_copy_transform = [](void* copy, void*, KLN_const_matrix3 m) {
        curve(copy).reported_copy_transforms.push_back({m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2]});
    };
    t.offset_orientation = [](void* g, void*) {
        return static_cast<KLN_offset_side>(static_cast<host_offset*>(g)->orientation);
    };
    t.offset_distance = [](void* g, void*) { return static_cast<host_offset*>(g)->distance; };
    t.update_offset_data = [](void* g, void*, KLN_offset_side side, double distance, int flag) {
        static_cast<host_offset*>(g)->reports.emplace_back(static_cast<int>(side), distance);
        static_cast<host_offset*>(g)->codes.push_back(flag);
    };
    t.variable_start_value = [](void* v) { return static_cast<host_variable*>(v)->start_value; };
    t.variable_dist_start_sign = [](void* v) { return static_cast<KLN_vdist_sign>(static_cast<host_variable*>(v)->sign); };
    t.variable_angle_value = [](void* v, double* x) {
        *x = static_cast<host_variable*>(v)->angle;
        return static_cast<KLN_variable_angle_type>(static_cast<host_variable*>(v)->angle_type);
    };
    t.variable_new_value = [](double x, void* v) { static_cast<host_variable*>(v)->new_values.push_back(x); };
    t.v_status = [](g_node_status a, g_node_status b, void* v) {
        static_cast<host_variable*>(v)->statuses.emplace_back(static_cast<int>(a), static_cast<int>(b));
    };
}

// Closed forms used by the tests.
inline curve_form circle_form(double r, QTW_vec2 c = QTW_vec2(0.0, 0.0)) {
    return [r, c](double t) {
        const double s = std::sin(t);
        const double k = std::cos(t);
        return curve_values{c + QTW_vec2(r * k, r * s), QTW_vec2(-r * s, r * k), QTW_vec2(-r * k, -r * s),
                            QTW_vec2(r * s, -r * k)};
    };
}

// (t, k t^2 + m t^3).
inline curve_form cubic_form(double k, double m) {
    return [k, m](double t) {
        return curve_values{QTW_vec2(t, k * t * t + m * t * t * t), QTW_vec2(1.0, 2.0 * k * t + 3.0 * m * t * t),
                            QTW_vec2(0.0, 2.0 * k + 6.0 * m * t), QTW_vec2(0.0, 6.0 * m)};
    };
}

// p + t v.
inline curve_form line_form(QTW_vec2 p, QTW_vec2 v) {
    return [p, v](double t) {
        return curve_values{p + t * v, v, QTW_vec2(0.0, 0.0), QTW_vec2(0.0, 0.0)};
    };
}

// An L-shaped polyline: along x up to t = 1, then up along y; a corner at
// (1, 0) where the end side runs along x and the start side along y.
inline curve_values l_shape_side(double t, int side) {
    if (side == 0)
        return {QTW_vec2(t, 0.0), QTW_vec2(1.0, 0.0), {}, {}};
    return {QTW_vec2(1.0, t - 1.0), QTW_vec2(0.0, 1.0), {}, {}};
}

inline curve_values l_shape(double t) { return l_shape_side(t, t < 1.0 ? 0 : 1); }

inline void make_l_shape(host_curve& h) {
    h.form = l_shape;
    h.sided = l_shape_side;
}

class CurveTest : public GeometryTest {
protected:
    CurveTest() {
        add_curve_callbacks(mg.frustum());
        g2.linear_tolerance = 1e-10;
        host.runner = [](void* tasks, int index) { return static_cast<KLN2_task_list*>(tasks)->run_task(index); };
        install_runner();
    }
    // Re-installs the task slot after a change of the host's task mode.
    void install_runner() { mg.frustum().run_multiple_tasks = host.table().run_multiple_tasks; }
};

// Central differences of a geometry's evaluation at t: the derivative of
// the position and of the first derivative.
inline void central_difference(const KLN2_geometry* g, double t, double h, QTW_vec2& d1, QTW_vec2& d2,
                               bool transformed = true) {
    QTW_vec2 pa, pb, fa, fb;
    g->evaluate_parametric(t + h, &pa, &fa, nullptr, nullptr, transformed);
    g->evaluate_parametric(t - h, &pb, &fb, nullptr, nullptr, transformed);
    d1 = (pa - pb) / (2.0 * h);
    d2 = (fa - fb) / (2.0 * h);
}

} // namespace kln2_curve_test

#endif
