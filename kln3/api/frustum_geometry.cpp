// The geometry callbacks of the application frustum: identification, the
// analytic data of every geometry kind, the limits, evaluators and
// discontinuities of parametric curves and of swept, spun and parametric
// surfaces, and the geometry output of a solve. Directions are normalised
// (a zero vector gives the z axis); points, radii and derivatives are taken
// as the host gives them.

#include "kln3/api/application_frustum.h"
#include "kln3/api/frustum_call.h"
#include "kln3/api/journal_encodings.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/place/g_type_map.h"

#include <cmath>
#include <initializer_list>

using namespace KLN3_frustum_defaults;

namespace {

const void* ptr(const void* p)
{
    return p;
}

// Three doubles that the host fills, starting as the vector they will be
// copied into (so that an unanswered call leaves it as it was).
struct buffer3 {
    double v[3];

    buffer3() : v{NAN, NAN, NAN} {}
    explicit buffer3(const KLN3_vec_3d& from) : v{from.x(), from.y(), from.z()} {}
    KLN3_vec_3d vec() const { return KLN3_vec_3d(v[0], v[1], v[2]); }
};

// The output vectors of an evaluator: a buffer for each one asked for, a
// null pointer for each one that is not.
template <int N>
struct evaluator_outputs {
    buffer3 buffers[N];
    double* host[N];
    KLN3_vec_3d* out[N];

    explicit evaluator_outputs(std::initializer_list<KLN3_vec_3d*> outputs)
    {
        int i = 0;
        for (KLN3_vec_3d* o : outputs) {
            out[i] = o;
            if (o)
                buffers[i] = buffer3(*o);
            host[i] = o ? buffers[i].v : nullptr;
            ++i;
        }
    }
    void copy_out() const
    {
        for (int i = 0; i < N; ++i)
            if (out[i])
                *out[i] = buffers[i].vec();
    }
    void write_pointers(KLN3_journalling& r) const
    {
        for (int i = 0; i < N; ++i)
            r << ptr(host[i]);
    }
    void write_values(KLN3_journalling& r) const
    {
        for (int i = 0; i < N; ++i)
            vector3(r, host[i]);
    }
};

} // namespace

// Identification and freedom.

KLN3_geometry_type KLN3_application_frustum::g_identify(KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_g_identify);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(geometry) << jendl;
    KLN3_g_type answer = static_cast<KLN3_g_type>(0);
    const bool asked = call.begin(functions_.g_identify);
    if (asked)
        answer = functions_.g_identify(geometry);
    call.end();
    if (call.journalling())
        r << ptr(geometry) << returning << answer << jendl;
    return asked ? KLN3_geometry_type_from_g_type(answer) : static_cast<KLN3_geometry_type>(0);
}

KLN3_dof KLN3_application_frustum::dof_of_set(KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_dof_of_set);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(geometry) << jendl;
    KLN3_dof answer = static_cast<KLN3_dof>(0);
    if (call.begin(functions_.dof_of_set, default_dof_of_set))
        answer = functions_.dof_of_set(geometry);
    call.end();
    if (call.journalling())
        r << ptr(geometry) << returning << answer << jendl;
    return answer;
}

// The pieces of the analytic data: one host call each, a vector filled
// through a buffer of three doubles.

namespace {

// The wrapper of a host function that fills one vector of a geometry.
bool ask_vector(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                void (*entry)(double*, KLN3_application_geometry*), KLN3_vec_3d* out,
                KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    buffer3 b(*out);
    if (call.journalling())
        r << ptr(b.v) << ptr(geometry) << jendl;
    const bool asked = call.begin(entry);
    if (asked) {
        entry(b.v, geometry);
        *out = b.vec();
    }
    call.end();
    if (call.journalling()) {
        vector3(r, b.v);
        r << ptr(geometry) << jendl;
    }
    return asked;
}

// The wrapper of a host function that answers one value of a geometry.
double ask_value(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                 double (*entry)(KLN3_application_geometry*), KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(geometry) << jendl;
    double value = 0.0;
    if (call.begin(entry))
        value = entry(geometry);
    call.end();
    if (call.journalling())
        r << ptr(geometry) << returning << value << jendl;
    return value;
}

// The wrapper of a host function told a value of a geometry.
void tell_value(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                void (*entry)(double, KLN3_application_geometry*), void (*fallback)(double, KLN3_application_geometry*),
                double value, KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << value << ptr(geometry) << jendl;
    if (call.begin(entry, fallback))
        entry(value, geometry);
    call.end();
    if (call.journalling())
        r << value << ptr(geometry) << jendl;
}

// The wrapper of a host function told only the geometry.
void tell_geometry(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                   void (*entry)(KLN3_application_geometry*), KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(geometry) << jendl;
    if (call.begin(entry))
        entry(geometry);
    call.end();
    if (call.journalling())
        r << ptr(geometry) << jendl;
}

// The wrapper of a host function that answers the limits of a curve.
KLN3_parametric_type ask_limits(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                                KLN3_parametric_type (*entry)(double*, double*, KLN3_application_geometry*),
                                double* low, double* high, KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(low) << ptr(high) << ptr(geometry) << jendl;
    KLN3_parametric_type type = static_cast<KLN3_parametric_type>(0);
    if (call.begin(entry))
        type = entry(low, high, geometry);
    call.end();
    if (call.journalling()) {
        contents(r, low);
        contents(r, high);
        r << ptr(geometry) << returning << type << jendl;
    }
    return type;
}

// The wrapper of a curve evaluator: the outputs asked for, the geometry and
// the parameter.
void evaluate_curve(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                    void (*entry)(double*, double*, double*, KLN3_application_geometry*, double),
                    KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second,
                    KLN3_application_geometry* geometry, double t)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    evaluator_outputs<3> out({point, first, second});
    if (call.journalling()) {
        out.write_pointers(r);
        r << ptr(geometry) << t << jendl;
    }
    if (call.begin(entry)) {
        entry(out.host[0], out.host[1], out.host[2], geometry, t);
        out.copy_out();
    }
    call.end();
    if (call.journalling()) {
        out.write_values(r);
        r << ptr(geometry) << t << jendl;
    }
}

// The wrapper of a curve's evaluator at a discontinuity.
void evaluate_curve_discontinuity(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                                  void (*entry)(double*, double*, double*, KLN3_application_geometry*, int, double,
                                                KLN3_discontinuity_side),
                                  KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                  KLN3_application_geometry* geometry, int index, double t,
                                  KLN3_discontinuity_side side)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    evaluator_outputs<3> out({point, first, second});
    if (call.journalling()) {
        out.write_pointers(r);
        r << ptr(geometry) << index << t << side << jendl;
    }
    if (call.begin(entry)) {
        entry(out.host[0], out.host[1], out.host[2], geometry, index, t, side);
        out.copy_out();
    }
    call.end();
    if (call.journalling()) {
        out.write_values(r);
        r << ptr(geometry) << index << t << side << jendl;
    }
}

// The wrapper of a host function that answers a number of discontinuities.
int ask_count(KLN3_application_frustum& frustum, KLN3_frustum_record name,
              int (*entry)(KLN3_application_geometry*), KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(geometry) << jendl;
    int count = 0;
    if (call.begin(entry, default_n_discons))
        count = entry(geometry);
    call.end();
    if (call.journalling())
        r << ptr(geometry) << returning << count << jendl;
    return count;
}

// The wrapper of a host function that fills count parameter values.
void ask_values(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                void (*entry)(KLN3_application_geometry*, double*), KLN3_application_geometry* geometry,
                double* values, int count)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(geometry) << ptr(values) << jendl;
    if (call.begin(entry))
        entry(geometry, values);
    call.end();
    if (call.journalling())
        r << ptr(geometry) << count << jarray_double{values, count} << jendl;
}

} // namespace

bool KLN3_application_frustum::circle_center(KLN3_vec_3d* centre, KLN3_application_geometry* geometry)
{
    return ask_vector(*this, rn_circle_center, functions_.circle_center, centre, geometry);
}

bool KLN3_application_frustum::circle_axis(KLN3_vec_3d* axis, KLN3_application_geometry* geometry)
{
    return ask_vector(*this, rn_circle_axis, functions_.circle_axis, axis, geometry);
}

double KLN3_application_frustum::circle_radius(KLN3_application_geometry* geometry)
{
    return ask_value(*this, rn_circle_radius, functions_.circle_radius, geometry);
}

bool KLN3_application_frustum::cylinder_center(KLN3_vec_3d* point, KLN3_application_geometry* geometry)
{
    return ask_vector(*this, rn_cylinder_center, functions_.cylinder_center, point, geometry);
}

bool KLN3_application_frustum::cylinder_axis(KLN3_vec_3d* axis, KLN3_application_geometry* geometry)
{
    return ask_vector(*this, rn_cylinder_axis, functions_.cylinder_axis, axis, geometry);
}

double KLN3_application_frustum::cylinder_radius(KLN3_application_geometry* geometry)
{
    return ask_value(*this, rn_cylinder_radius, functions_.cylinder_radius, geometry);
}

bool KLN3_application_frustum::sphere_center(KLN3_vec_3d* centre, KLN3_application_geometry* geometry)
{
    return ask_vector(*this, rn_sphere_center, functions_.sphere_center, centre, geometry);
}

double KLN3_application_frustum::sphere_radius(KLN3_application_geometry* geometry)
{
    return ask_value(*this, rn_sphere_radius, functions_.sphere_radius, geometry);
}

bool KLN3_application_frustum::line_point(KLN3_vec_3d* point, KLN3_application_geometry* geometry)
{
    return ask_vector(*this, rn_line_point, functions_.line_point, point, geometry);
}

bool KLN3_application_frustum::line_direction(KLN3_vec_3d* direction, KLN3_application_geometry* geometry)
{
    return ask_vector(*this, rn_line_direction, functions_.line_direction, direction, geometry);
}

bool KLN3_application_frustum::plane_point(KLN3_vec_3d* point, KLN3_application_geometry* geometry)
{
    return ask_vector(*this, rn_plane_point, functions_.plane_point, point, geometry);
}

bool KLN3_application_frustum::plane_normal(KLN3_vec_3d* normal, KLN3_application_geometry* geometry)
{
    return ask_vector(*this, rn_plane_normal, functions_.plane_normal, normal, geometry);
}

bool KLN3_application_frustum::cone_data(KLN3_vec_3d* centre, KLN3_vec_3d* axis, double* radius, double* sine,
                                         double* cosine, KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_cone_data);
    KLN3_journalling& r = call.record();
    buffer3 c(*centre), a(*axis);
    if (call.journalling())
        r << ptr(geometry) << ptr(c.v) << ptr(a.v) << ptr(radius) << ptr(sine) << ptr(cosine) << jendl;
    const bool asked = call.begin(functions_.cone_data);
    if (asked) {
        functions_.cone_data(geometry, c.v, a.v, radius, sine, cosine);
        *centre = c.vec();
        *axis = a.vec();
    }
    call.end();
    if (call.journalling()) {
        r << ptr(geometry);
        vector3(r, c.v);
        vector3(r, a.v);
        contents(r, radius);
        contents(r, sine);
        contents(r, cosine) << jendl;
    }
    return asked;
}

bool KLN3_application_frustum::torus_data(KLN3_vec_3d* centre, KLN3_vec_3d* axis, double* major_radius,
                                          double* minor_radius, KLN3_torus_type* type,
                                          KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_torus_data);
    KLN3_journalling& r = call.record();
    buffer3 c(*centre), a(*axis);
    if (call.journalling())
        r << ptr(geometry) << ptr(c.v) << ptr(a.v) << ptr(major_radius) << ptr(minor_radius) << ptr(type) << jendl;
    const bool asked = call.begin(functions_.torus_data);
    if (asked) {
        functions_.torus_data(geometry, c.v, a.v, major_radius, minor_radius, type);
        *centre = c.vec();
        *axis = a.vec();
    }
    call.end();
    if (call.journalling()) {
        r << ptr(geometry);
        vector3(r, c.v);
        vector3(r, a.v);
        contents(r, major_radius);
        contents(r, minor_radius);
        contents(r, type) << jendl;
    }
    return asked;
}

bool KLN3_application_frustum::ellipse_data(KLN3_vec_3d* centre, KLN3_vec_3d* major_axis, KLN3_vec_3d* minor_axis,
                                            double* major_radius, double* minor_radius,
                                            KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_ellipse_data);
    KLN3_journalling& r = call.record();
    buffer3 c(*centre), a(*major_axis), b(*minor_axis);
    if (call.journalling())
        r << ptr(geometry) << ptr(c.v) << ptr(a.v) << ptr(b.v) << ptr(major_radius) << ptr(minor_radius) << jendl;
    const bool asked = call.begin(functions_.ellipse_data);
    if (asked) {
        functions_.ellipse_data(geometry, c.v, a.v, b.v, major_radius, minor_radius);
        *centre = c.vec();
        *major_axis = a.vec();
        *minor_axis = b.vec();
    }
    call.end();
    if (call.journalling()) {
        r << ptr(geometry);
        vector3(r, c.v);
        vector3(r, a.v);
        vector3(r, b.v);
        contents(r, major_radius);
        contents(r, minor_radius) << jendl;
    }
    return asked;
}

bool KLN3_application_frustum::pattern_data(double* value, KLN3_vec_3d* direction, KLN3_vec_3d* point,
                                            KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_pattern_data);
    KLN3_journalling& r = call.record();
    buffer3 d(*direction), p(*point);
    if (call.journalling())
        r << ptr(geometry) << ptr(value) << ptr(d.v) << ptr(p.v) << jendl;
    const bool asked = call.begin(functions_.pattern_data);
    if (asked) {
        functions_.pattern_data(geometry, value, d.v, p.v);
        *direction = d.vec();
        *point = p.vec();
    }
    call.end();
    if (call.journalling()) {
        r << ptr(geometry);
        contents(r, value);
        vector3(r, d.v);
        vector3(r, p.v) << jendl;
    }
    return asked;
}

// The analytic data.

void KLN3_application_frustum::point_data(KLN3_vec_3d* point, KLN3_application_geometry* geometry)
{
    ask_vector(*this, rn_point_point, functions_.point_point, point, geometry);
}

void KLN3_application_frustum::line_data(KLN3_ray_3d* line, KLN3_application_geometry* geometry)
{
    line_point(line->vec(), geometry);
    KLN3_vec_3d direction(line->direction().x(), line->direction().y(), line->direction().z());
    if (line_direction(&direction, geometry))
        line->set_direction(g3_globals(), normal(g3_globals(), direction));
}

void KLN3_application_frustum::plane_data(KLN3_pla_3d* plane, KLN3_application_geometry* geometry)
{
    plane_point(plane->vec(), geometry);
    KLN3_vec_3d n(plane->direction().x(), plane->direction().y(), plane->direction().z());
    if (plane_normal(&n, geometry))
        plane->set_direction(g3_globals(), normal(g3_globals(), n));
}

void KLN3_application_frustum::circle_data(KLN3_cir_3d* circle, KLN3_application_geometry* geometry)
{
    KLN3_vec_3d centre, axis;
    circle_center(&centre, geometry);
    circle->set_centre(centre);
    circle_axis(&axis, geometry);
    circle->set_direction(g3_globals(), normal(g3_globals(), axis));
    circle->set_radius(circle_radius(geometry));
}

void KLN3_application_frustum::cylinder_data(KLN3_cyl_3d* cylinder, KLN3_application_geometry* geometry)
{
    KLN3_vec_3d point = cylinder->axis().base_point();
    if (cylinder_center(&point, geometry))
        cylinder->set_base_point(point);
    const KLN3_dir_3d& d = cylinder->axis().direction();
    KLN3_vec_3d axis(d.x(), d.y(), d.z());
    if (cylinder_axis(&axis, geometry))
        cylinder->set_direction(g3_globals(), normal(g3_globals(), axis));
    cylinder->set_radius(cylinder_radius(geometry));
}

void KLN3_application_frustum::sphere_data(KLN3_sph_3d* sphere, KLN3_application_geometry* geometry)
{
    KLN3_vec_3d centre = sphere->centre();
    if (sphere_center(&centre, geometry))
        sphere->set_centre(centre);
    sphere->set_radius(sphere_radius(geometry));
}

void KLN3_application_frustum::cone_data(KLN3_con_3d* cone, KLN3_application_geometry* geometry)
{
    KLN3_vec_3d centre, axis;
    double radius = cone->radius(), sine = cone->sin_half_angle(), cosine = cone->cos_half_angle();
    if (cone_data(&centre, &axis, &radius, &sine, &cosine, geometry)) {
        KLN3_cir_3d circle;
        circle.set_centre(centre);
        circle.set_direction(g3_globals(), normal(g3_globals(), axis));
        circle.set_radius(radius);
        *cone = KLN3_con_3d(circle, sine, cosine);
    } else {
        cone->set_centre(centre);
        cone->set_direction(g3_globals(), normal(g3_globals(), axis));
    }
}

void KLN3_application_frustum::torus_data(KLN3_tor_3d* torus, KLN3_application_geometry* geometry)
{
    KLN3_vec_3d centre, axis;
    double major = torus->major_radius(), minor = torus->minor_radius();
    KLN3_torus_type type = KLN3_WHOLE_TORUS;
    if (torus_data(&centre, &axis, &major, &minor, &type, geometry)) {
        KLN3_cir_3d circle;
        circle.set_centre(centre);
        circle.set_direction(g3_globals(), normal(g3_globals(), axis));
        circle.set_radius(major);
        *torus = KLN3_tor_3d(circle, minor);
        torus->set_minor_radius(minor);
    } else {
        torus->set_centre(centre);
        torus->set_direction(g3_globals(), normal(g3_globals(), axis));
    }
}

// An ellipse keeps its plane's normal and its major axis; the normal is the
// normalised cross product of the host's two axes.
void KLN3_application_frustum::ellipse_data(KLN3_ell_3d* ellipse, KLN3_application_geometry* geometry)
{
    KLN3_vec_3d centre, major_axis, minor_axis;
    double major = ellipse->major_radius(), minor = ellipse->minor_radius();
    if (!ellipse_data(&centre, &major_axis, &minor_axis, &major, &minor, geometry))
        return;
    KLN3_g3_globals& g = g3_globals();
    const KLN3_dir_3d major_dir = normal(g, major_axis);
    const KLN3_dir_3d minor_dir = normal(g, minor_axis);
    *ellipse = KLN3_ell_3d(KLN3_ray_3d(centre, normal(g, major_dir * minor_dir)), major_dir, major, minor);
}

void KLN3_application_frustum::pattern_data(double* value, KLN3_ray_3d* ray, KLN3_application_geometry* geometry)
{
    const KLN3_dir_3d& d = ray->direction();
    KLN3_vec_3d direction(d.x(), d.y(), d.z());
    KLN3_vec_3d point = ray->base_point();
    if (!pattern_data(value, &direction, &point, geometry))
        return;
    ray->set_direction(g3_globals(), normal(g3_globals(), direction));
    *ray->vec() = point;
}

void KLN3_application_frustum::pattern_multipliers(KLN3_application_dimension* dimension, int count,
                                                   double* multipliers)
{
    KLN3_frustum_call call(*this, rn_pattern_multipliers);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(dimension) << ptr(multipliers) << jendl;
    if (call.begin(functions_.pattern_multipliers))
        functions_.pattern_multipliers(dimension, count, multipliers);
    call.end();
    if (call.journalling())
        r << ptr(dimension) << count << jarray_double{multipliers, count} << jendl;
}

void KLN3_application_frustum::pattern_new_value(double value, KLN3_application_geometry* geometry)
{
    tell_value(*this, rn_pattern_new_value, functions_.pattern_new_value, default_pattern_new_value, value,
               geometry);
}

// Parametric curves.

KLN3_parametric_type KLN3_application_frustum::parametric_curve_limits(double* low, double* high,
                                                                       KLN3_application_geometry* geometry)
{
    return ask_limits(*this, rn_parametric_curve_limits, functions_.parametric_curve_limits, low, high, geometry);
}

KLN3_pcurve_type KLN3_application_frustum::parametric_curve_planar(KLN3_pla_3d* plane,
                                                                   KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_parametric_curve_planar);
    KLN3_journalling& r = call.record();
    double point[3] = {0.0, 0.0, 0.0};
    double n[3] = {0.0, 0.0, 1.0};
    if (call.journalling())
        r << ptr(point) << ptr(n) << ptr(geometry) << jendl;
    KLN3_pcurve_type answer = static_cast<KLN3_pcurve_type>(0);
    if (call.begin(functions_.parametric_curve_planar, default_parametric_curve_planar))
        answer = functions_.parametric_curve_planar(point, n, geometry);
    call.end();
    const bool planar = answer == KLN3_PCURVE_PLANAR;
    if (planar && plane) {
        *plane->vec() = KLN3_vec_3d(point[0], point[1], point[2]);
        plane->set_direction(g3_globals(), normal(g3_globals(), KLN3_vec_3d(n[0], n[1], n[2])));
    }
    if (call.journalling()) {
        if (planar) {
            vector3(r, point);
            vector3(r, n);
        } else {
            r << ptr(point) << ptr(n);
        }
        r << ptr(geometry) << returning << answer << jendl;
    }
    return answer;
}

void KLN3_application_frustum::parametric_curve_data(KLN3_parametric_type* type, double* low, double* high,
                                                     KLN3_pcurve_type* planarity, KLN3_pla_3d* plane,
                                                     KLN3_application_geometry* geometry)
{
    if (low && high) {
        const KLN3_parametric_type t = parametric_curve_limits(low, high, geometry);
        if (type)
            *type = t;
    }
    const KLN3_pcurve_type p = parametric_curve_planar(plane, geometry);
    if (planarity)
        *planarity = p;
}

void KLN3_application_frustum::parametric_curve_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* first,
                                                          KLN3_vec_3d* second, KLN3_application_geometry* geometry,
                                                          double t)
{
    evaluate_curve(*this, rn_parametric_curve_evaluator, functions_.parametric_curve_evaluator, point, first,
                   second, geometry, t);
}

int KLN3_application_frustum::parametric_curve_n_discons(KLN3_application_geometry* geometry)
{
    return ask_count(*this, rn_pcurve_n_discons, functions_.pcurve_n_discons, geometry);
}

void KLN3_application_frustum::parametric_curve_discon_values(KLN3_application_geometry* geometry, double* values,
                                                              int count)
{
    ask_values(*this, rn_pcurve_discon_values, functions_.pcurve_discon_values, geometry, values, count);
}

void KLN3_application_frustum::parametric_curve_discon_data(KLN3_vec_3d* point, KLN3_vec_3d* first,
                                                            KLN3_vec_3d* second, KLN3_application_geometry* geometry,
                                                            int index, double t, KLN3_discontinuity_side side)
{
    evaluate_curve_discontinuity(*this, rn_pcurve_discon_data, functions_.pcurve_discon_data, point, first, second,
                                 geometry, index, t, side);
}

// Sweeps and spins.

KLN3_parametric_type KLN3_application_frustum::sweep_limits(double* low, double* high,
                                                            KLN3_application_geometry* geometry)
{
    return ask_limits(*this, rn_sweep_limits, functions_.sweep_limits, low, high, geometry);
}

bool KLN3_application_frustum::sweep_direction(KLN3_vec_3d* direction, KLN3_application_geometry* geometry)
{
    return ask_vector(*this, rn_sweep_direction, functions_.sweep_direction, direction, geometry);
}

void KLN3_application_frustum::sweep_data(KLN3_parametric_type* type, double* low, double* high,
                                          KLN3_dir_3d* direction, KLN3_application_geometry* geometry)
{
    if (low && high) {
        const KLN3_parametric_type t = sweep_limits(low, high, geometry);
        if (type)
            *type = t;
    }
    KLN3_vec_3d d(direction->x(), direction->y(), direction->z());
    if (sweep_direction(&d, geometry))
        *direction = normal(g3_globals(), d);
}

void KLN3_application_frustum::sweep_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                               KLN3_application_geometry* geometry, double t)
{
    evaluate_curve(*this, rn_sweep_evaluator, functions_.sweep_evaluator, point, first, second, geometry, t);
}

int KLN3_application_frustum::sweep_n_discons(KLN3_application_geometry* geometry)
{
    return ask_count(*this, rn_sweep_n_discons, functions_.sweep_n_discons, geometry);
}

void KLN3_application_frustum::sweep_discon_values(double* values, KLN3_application_geometry* geometry, int count)
{
    ask_values(*this, rn_sweep_discon_values, functions_.sweep_discon_values, geometry, values, count);
}

void KLN3_application_frustum::sweep_discon_data(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                                 KLN3_application_geometry* geometry, int index, double t,
                                                 KLN3_discontinuity_side side)
{
    evaluate_curve_discontinuity(*this, rn_sweep_discon_data, functions_.sweep_discon_data, point, first, second,
                                 geometry, index, t, side);
}

bool KLN3_application_frustum::spin_axis(KLN3_vec_3d* point, KLN3_vec_3d* direction,
                                         KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_spin_axis);
    KLN3_journalling& r = call.record();
    buffer3 p(*point), d(*direction);
    if (call.journalling())
        r << ptr(p.v) << ptr(d.v) << ptr(geometry) << jendl;
    const bool asked = call.begin(functions_.spin_axis);
    if (asked) {
        functions_.spin_axis(p.v, d.v, geometry);
        *point = p.vec();
        *direction = d.vec();
    }
    call.end();
    if (call.journalling()) {
        vector3(r, p.v);
        vector3(r, d.v);
        r << ptr(geometry) << jendl;
    }
    return asked;
}

void KLN3_application_frustum::spin_data(KLN3_parametric_type* type, double* low, double* high,
                                         KLN3_vec_3d* axis_point, KLN3_dir_3d* axis_direction,
                                         KLN3_application_geometry* geometry)
{
    if (low && high) {
        const KLN3_parametric_type t = spin_limits(low, high, geometry);
        if (type)
            *type = t;
    }
    KLN3_vec_3d d(axis_direction->x(), axis_direction->y(), axis_direction->z());
    if (spin_axis(axis_point, &d, geometry))
        *axis_direction = normal(g3_globals(), d);
}

void KLN3_application_frustum::spin_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                              KLN3_application_geometry* geometry, double t)
{
    evaluate_curve(*this, rn_spin_evaluator, functions_.spin_evaluator, point, first, second, geometry, t);
}

KLN3_parametric_type KLN3_application_frustum::spin_limits(double* low, double* high,
                                                           KLN3_application_geometry* geometry)
{
    return ask_limits(*this, rn_spin_limits, functions_.spin_limits, low, high, geometry);
}

// Parametric surfaces.

void KLN3_application_frustum::para_surface_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                                                   KLN3_parametric_type* v_type, double* v_low, double* v_high,
                                                   KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_parametric_surface_limits);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(u_type) << ptr(u_low) << ptr(u_high) << ptr(v_type) << ptr(v_low) << ptr(v_high) << ptr(geometry)
          << jendl;
    if (call.begin(functions_.parametric_surface_limits))
        functions_.parametric_surface_limits(u_type, u_low, u_high, v_type, v_low, v_high, geometry);
    call.end();
    if (call.journalling()) {
        contents(r, u_type);
        contents(r, u_low);
        contents(r, u_high);
        contents(r, v_type);
        contents(r, v_low);
        contents(r, v_high) << ptr(geometry) << jendl;
    }
}

void KLN3_application_frustum::para_surface_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* qu, KLN3_vec_3d* qv,
                                                      KLN3_vec_3d* quu, KLN3_vec_3d* quv, KLN3_vec_3d* qvv,
                                                      KLN3_application_geometry* geometry, double u, double v)
{
    KLN3_frustum_call call(*this, rn_parametric_surface_evaluator);
    KLN3_journalling& r = call.record();
    evaluator_outputs<6> out({point, qu, qv, quu, quv, qvv});
    if (call.journalling()) {
        out.write_pointers(r);
        r << ptr(geometry) << u << v << jendl;
    }
    if (call.begin(functions_.parametric_surface_evaluator)) {
        functions_.parametric_surface_evaluator(out.host[0], out.host[1], out.host[2], out.host[3], out.host[4],
                                                out.host[5], geometry, u, v);
        out.copy_out();
    }
    call.end();
    if (call.journalling()) {
        out.write_values(r);
        r << ptr(geometry) << u << v << jendl;
    }
}

void KLN3_application_frustum::para_surface_n_discons(KLN3_application_geometry* geometry, int* u_count,
                                                      int* v_count)
{
    KLN3_frustum_call call(*this, rn_psurf_n_discons);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(geometry) << ptr(u_count) << ptr(v_count) << jendl;
    if (call.begin(functions_.psurf_n_discons, KLN3_default_psurf_n_discons))
        functions_.psurf_n_discons(geometry, u_count, v_count);
    call.end();
    if (call.journalling()) {
        r << ptr(geometry);
        contents(r, u_count);
        contents(r, v_count) << jendl;
    }
}

void KLN3_application_frustum::para_surface_discon_values(double* u_values, double* v_values,
                                                          KLN3_application_geometry* geometry, int u_count,
                                                          int v_count)
{
    KLN3_frustum_call call(*this, rn_psurf_discon_values);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(geometry) << ptr(u_values) << ptr(v_values) << jendl;
    if (call.begin(functions_.psurf_discon_values))
        functions_.psurf_discon_values(geometry, u_values, v_values);
    call.end();
    if (call.journalling())
        r << ptr(geometry) << u_count << jarray_double{u_values, u_count} << v_count
          << jarray_double{v_values, v_count} << jendl;
}

void KLN3_application_frustum::para_surface_discon_data(KLN3_vec_3d* point, KLN3_vec_3d* qu, KLN3_vec_3d* qv,
                                                        KLN3_vec_3d* quu, KLN3_vec_3d* quv, KLN3_vec_3d* qvv,
                                                        KLN3_application_geometry* geometry, int u_index,
                                                        int v_index, double u, double v,
                                                        KLN3_discontinuity_side u_side,
                                                        KLN3_discontinuity_side v_side)
{
    KLN3_frustum_call call(*this, rn_psurf_discon_data);
    KLN3_journalling& r = call.record();
    evaluator_outputs<6> out({point, qu, qv, quu, quv, qvv});
    if (call.journalling()) {
        out.write_pointers(r);
        r << ptr(geometry) << u_index << v_index << u << v << u_side << v_side << jendl;
    }
    if (call.begin(functions_.psurf_discon_data)) {
        functions_.psurf_discon_data(out.host[0], out.host[1], out.host[2], out.host[3], out.host[4], out.host[5],
                                     geometry, u_index, v_index, u, v, u_side, v_side);
        out.copy_out();
    }
    call.end();
    if (call.journalling()) {
        out.write_values(r);
        r << ptr(geometry) << u_index << v_index << u << v << u_side << v_side << jendl;
    }
}

// The geometry output of a solve.

void KLN3_application_frustum::parametric_regenerate(KLN3_application_geometry* geometry)
{
    tell_geometry(*this, rn_parametric_regenerate, functions_.parametric_regenerate, geometry);
}

void KLN3_application_frustum::transform(const KLN3_transform_3d& transform, KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_transform);
    KLN3_journalling& r = call.record();
    double m[4][4];
    transform.get_transform(m);
    if (call.journalling()) {
        transform3(r, m[0]);
        r << ptr(geometry) << jendl;
    }
    if (call.begin(functions_.transform))
        functions_.transform(m, geometry);
    call.end();
    if (call.journalling()) {
        transform3(r, m[0]);
        r << ptr(geometry) << jendl;
    }
}

void KLN3_application_frustum::set_radius(double radius, KLN3_application_geometry* geometry)
{
    tell_value(*this, rn_set_radius, functions_.set_radius, default_set_radius, radius, geometry);
}

void KLN3_application_frustum::set_minor_radius(double radius, KLN3_application_geometry* geometry)
{
    tell_value(*this, rn_set_minor_radius, functions_.set_minor_radius, default_set_minor_radius, radius, geometry);
}

void KLN3_application_frustum::set_half_angle(double angle, KLN3_application_geometry* geometry)
{
    tell_value(*this, rn_set_half_angle, functions_.set_half_angle, default_set_half_angle, angle, geometry);
}

void KLN3_application_frustum::spline_changed(KLN3_application_geometry* geometry)
{
    tell_geometry(*this, rn_spline_changed, functions_.spline_changed, geometry);
}

void KLN3_application_frustum::spline_status(KLN3_application_geometry* geometry)
{
    tell_geometry(*this, rn_spline_status, functions_.spline_status, geometry);
}

void KLN3_application_frustum::spline_update(KLN3_application_geometry* geometry, unsigned int mask)
{
    KLN3_frustum_call call(*this, rn_spline_update);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        spline_mask(r << ptr(geometry), mask) << jendl;
    if (call.begin(functions_.spline_update))
        functions_.spline_update(geometry, mask);
    call.end();
    if (call.journalling())
        spline_mask(r << ptr(geometry), mask) << jendl;
}

// The extension table's pattern and equal-distance callbacks.

int KLN3_application_frustum::pattern_multiplier(KLN3_application_dimension* dimension,
                                                 KLN3_application_geometry* first, KLN3_application_geometry* second)
{
    KLN3_frustum_call call(*this, rn_zft_pattern_multiplier);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(dimension) << ptr(first) << ptr(second) << jendl;
    int answer = 0;
    if (call.begin(zft_functions_.pattern_multiplier))
        answer = zft_functions_.pattern_multiplier(dimension, first, second);
    call.end();
    if (call.journalling())
        r << ptr(dimension) << ptr(first) << ptr(second) << returning << answer << jendl;
    return answer;
}

int KLN3_application_frustum::pattern_start_value(double* value, KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_zft_pattern_start_value);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(value) << ptr(geometry) << jendl;
    int answer = 0;
    if (call.begin(zft_functions_.pattern_start_value, default_pattern_start_value))
        answer = zft_functions_.pattern_start_value(value, geometry);
    call.end();
    if (call.journalling())
        contents(r, value) << ptr(geometry) << returning << answer << jendl;
    return answer;
}

void KLN3_application_frustum::zft_pattern_new_value(double value, KLN3_application_geometry* geometry)
{
    tell_value(*this, rn_zft_pattern_new_value, zft_functions_.pattern_new_value, default_pattern_new_value, value,
               geometry);
}

double KLN3_application_frustum::equal_distance_start_value(KLN3_application_geometry* geometry)
{
    return ask_value(*this, rn_zft_equal_distance_start_value, zft_functions_.equal_distance_start_value, geometry);
}

void KLN3_application_frustum::equal_distance_new_value(double value, KLN3_application_geometry* geometry)
{
    tell_value(*this, rn_zft_equal_distance_new_value, zft_functions_.equal_distance_new_value,
               default_equal_distance_new_value, value, geometry);
}
