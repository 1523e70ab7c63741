// The surface base: generic bodies written only against a kind's
// parameter_property, evaluate, parameters_of_point, is_swept,
// distance_to_quadric and apices, which serve every kind that does not
// override them, and the constant answers of the base.

#include <cmath>
#include <type_traits>

#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/view.h"
#include "v6n/model/face.h"

namespace {

// The ranges of a surface's two parameters.
struct parameter_ranges {
    VZ_geometry::parameter_property_type u_type = static_cast<VZ_geometry::parameter_property_type>(6);
    double u_low = 0.0;
    double u_high = 0.0;
    double u_period = 0.0;
    VZ_geometry::parameter_property_type v_type = static_cast<VZ_geometry::parameter_property_type>(6);
    double v_low = 0.0;
    double v_high = 0.0;
    double v_period = 0.0;
    int singular_ends = 0;

    bool ask(VZ_surface* s)
    {
        return s->parameter_property(&u_type, &u_low, &u_high, &u_period, &v_type, &v_low, &v_high, &v_period,
                                     &singular_ends);
    }
};

// The (u, v) of the apices of a surface from its collapsed ends, with their
// codes; returns how many (0, 1 or 2).
int apex_parameters(const parameter_ranges& r, double u[2], double v[2], int codes[2])
{
    int n = 0;
    const bool u_ends = r.singular_ends & (VZ_SINGULAR_U_LOW | VZ_SINGULAR_U_HIGH);
    const bool v_ends = r.singular_ends & (VZ_SINGULAR_V_LOW | VZ_SINGULAR_V_HIGH);
    if (u_ends && r.v_type == VZ_geometry::VZ_PARAMETER_PERIODIC) {
        if (r.singular_ends & VZ_SINGULAR_U_LOW) {
            u[n] = r.u_low;
            v[n] = r.v_low;
            codes[n++] = VZ_SINGULAR_U_LOW;
        }
        if (r.singular_ends & VZ_SINGULAR_U_HIGH) {
            u[n] = r.u_high;
            v[n] = r.v_low;
            codes[n++] = VZ_SINGULAR_U_HIGH;
        }
    } else if (r.u_type == VZ_geometry::VZ_PARAMETER_PERIODIC && v_ends) {
        if (r.singular_ends & VZ_SINGULAR_V_LOW) {
            u[n] = r.u_low;
            v[n] = r.v_low;
            codes[n++] = VZ_SINGULAR_V_LOW;
        }
        if (r.singular_ends & VZ_SINGULAR_V_HIGH) {
            u[n] = r.u_low;
            v[n] = r.v_high;
            codes[n++] = VZ_SINGULAR_V_HIGH;
        }
    }
    return n;
}

}  // namespace

VZ_surface::VZ_surface(V6N_AG*, VZ_world* w) : VZ_geometry(w) {}

VZ_surface::~VZ_surface() = default;

VZ_geometry_type VZ_surface::identify() const
{
    return VZ_GEOMETRY_SURFACE;
}

bool VZ_surface::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_SURFACE, type);
}

bool VZ_surface::DBG_check()
{
    const bool kind_ok = VZ_geometry::DBG_check();
    parameter_ranges r;
    if (!r.ask(this))
        return false;
    // Evaluation and inversion must agree on a grid of interior points.
    const double du = (r.u_high - r.u_low) / 5.0;
    const double dv = (r.v_high - r.v_low) / 5.0;
    const double resabs = get_res()->resabs();
    for (double u = r.u_low + du; u < r.u_high; u += du) {
        for (double v = r.v_low + dv; v < r.v_high; v += dv) {
            int got = 0;
            VZ_vec3 p;
            VZ_vec3 d[2];
            if (!evaluate(u, v, 1, &got, &p, d) || got != 1)
                return false;
            double u_back = 0.0;
            double v_back = 0.0;
            if (!parameters_of_point(p, &u_back, &v_back))
                return false;
            if (std::fabs(u - u_back) > resabs / d[0].length() || std::fabs(v - v_back) > resabs / d[1].length())
                return false;
        }
    }
    return kind_ok;
}

VZ_vec3 VZ_surface::surface_normal(VZ_svec* point, bool* ok)
{
    VZ_vec3 normal;
    *ok = point->n(&normal, 0);
    return normal;
}

bool VZ_surface::normal_curvature(VZ_svec* s, VZ_vec3 const& normal, VZ_vec3 const& dir, double* k)
{
    if (!s->prepare_derivs(2))
        return false;
    const VZ_vec3 Su = s->pu();
    const VZ_vec3 Sv = s->pv();
    const double E = Su.dot(Su);
    const double F = Su.dot(Sv);
    const double G = Sv.dot(Sv);
    const double a = Su.dot(dir);
    const double b = Sv.dot(dir);
    // The parameter-space direction of dir, scaled by EG - F^2.
    const double du = a * G - b * F;
    const double dv = b * E - a * F;
    const double L = s->puu().dot(normal);
    const double M = s->puv().dot(normal);
    const double N = s->pvv().dot(normal);
    const double I = E * du * du + 2.0 * F * du * dv + G * dv * dv;
    const double II = L * du * du + 2.0 * M * du * dv + N * dv * dv;
    if (std::fabs(I) >= 1e-20) {
        *k = II / I;
        return true;
    }
    double first = I;
    double second = II;
    if (std::fabs(du) > 1e-20 && std::fabs(dv) > 1e-20) {
        const double q = du / dv;
        const double I2 = q * E + 2.0 * F + G / q;
        const double II2 = q * L + 2.0 * M + N / q;
        if (std::fabs(I2) >= 1e-20) {
            *k = II2 / I2;
            return true;
        }
        first = I2;
        second = II2;
    }
    // The first fundamental form vanishes: an infinite curvature with the
    // sign of the quotient.
    const double infinity = get_res()->infinity();
    if (first > 0.0)
        *k = second > 0.0 ? infinity : -infinity;
    else
        *k = second > 0.0 ? -infinity : infinity;
    return true;
}

bool VZ_surface::is_analytic() const
{
    return false;
}

bool VZ_surface::is_quadric() const
{
    return false;
}

bool VZ_surface::is_ruled() const
{
    return false;
}

bool VZ_surface::is_pipe(double*) const
{
    return false;
}

bool VZ_surface::is_pipelike() const
{
    return false;
}

bool VZ_surface::identical_surface(VZ_surface*)
{
    return false;
}

bool VZ_surface::parameter_property(parameter_property_type*, double*, double*, double*, parameter_property_type*,
                                    double*, double*, double*, int*)
{
    return false;
}

double VZ_surface::uparam_scale()
{
    return 1.0;
}

double VZ_surface::vparam_scale()
{
    return 1.0;
}

bool VZ_surface::discontinuities_u(int, int*, double**)
{
    return true;
}

bool VZ_surface::discontinuities_v(int, int*, double**)
{
    return true;
}

bool VZ_surface::mid_svec(VZ_svec* out, bool off_centre)
{
    parameter_ranges r;
    if (!r.ask(this))
        return false;
    const double u = off_centre ? 0.55 * r.u_low + 0.45 * r.u_high : (r.u_low + r.u_high) / 2.0;
    const double v = off_centre ? 0.55 * r.v_low + 0.45 * r.v_high : (r.v_low + r.v_high) / 2.0;
    *out = VZ_svec(this, u, v);
    return true;
}

bool VZ_surface::evaluate(double, double, int, int*, VZ_vec3*, VZ_vec3*)
{
    return false;
}

bool VZ_surface::parameters_of_point(VZ_vec3 const&, double*, double*)
{
    return false;
}

bool VZ_surface::is_swept(VZ_vec3*, bool*)
{
    return false;
}

bool VZ_surface::is_spun(VZ_ray3*)
{
    return false;
}

bool VZ_surface::is_helical_sweep(VZ_ray3*, VZ_answer&)
{
    return false;
}

// The whole surface is silhouette in a parallel view when it is a plane seen
// edge-on or a swept surface seen along its sweep direction.
bool VZ_surface::is_in_silhouette(VZ_view* view)
{
    if (view->perspective())
        return false;
    VZ_vec3 direction;
    bool planar = false;
    if (!is_swept(&direction, &planar))
        return false;
    const VZ_vec3& w = view->view_vector();
    const VZ_resolution* res = get_res();
    if (planar)
        return std::fabs(w.dot(direction)) < res->resnor();
    return (w * direction).sq() < res->resnor_squared();
}

VZ_surface::silhouette_plane_result VZ_surface::silhouette_plane(VZ_view*, VZ_pla3*)
{
    return VZ_SIL_PLANE_NOT_PLANAR;
}

bool VZ_surface::invariant_under_transform(V6N_geometric_transform*)
{
    return false;
}

bool VZ_surface::ray_on_surface(VZ_ray3*, VZ_svec*)
{
    return false;
}

bool VZ_surface::rayfire(VZ_ray3 const&, VZ_svec_stack*, bool)
{
    return false;
}

bool VZ_surface::projected_vec(VZ_vec3 const& p, VZ_svec* out, VZ_svec*, VZ_tile_stack const*, bool, bool, double,
                               bool* flag)
{
    if (flag)
        *flag = false;
    VZ_vec3 gradient;
    const double d = distance_to_quadric(p, &gradient);
    if (gradient.sq() < get_res()->resabs_squared())
        return false;
    *out = VZ_svec(this, p - d * gradient);
    return true;
}

double VZ_surface::distance_to_quadric(VZ_vec3 const&, VZ_vec3*)
{
    return 0.0;
}

bool VZ_surface::is_G2()
{
    return false;
}

int VZ_surface::apices(VZ_svec* const out, int* const codes)
{
    parameter_ranges r;
    if (!r.ask(this) || r.singular_ends == 0)
        return 0;
    double u[2];
    double v[2];
    int found[2];
    const int n = apex_parameters(r, u, v, found);
    for (int i = 0; i < n; ++i) {
        out[i] = VZ_svec(this, u[i], v[i]);
        codes[i] = found[i];
    }
    return n;
}

int VZ_surface::apices(VZ_vec3* out)
{
    parameter_ranges r;
    if (!r.ask(this) || r.singular_ends == 0)
        return 0;
    double u[2];
    double v[2];
    int found[2];
    const int n = apex_parameters(r, u, v, found);
    int written = 0;
    for (int i = 0; i < n; ++i) {
        VZ_svec apex(this, u[i], v[i]);
        if (apex.prepare_derivs(0))
            out[written++] = apex.p();
    }
    return written;
}

VZ_answer VZ_surface::is_singular()
{
    return VZ_ANSWER_YES;
}

bool VZ_surface::point_on_apex(VZ_vec3 const& p)
{
    VZ_vec3 points[2];
    const int n = apices(points);
    for (int i = 0; i < n; ++i)
        if ((p - points[i]).sq() < get_res()->resabs_squared())
            return true;
    return false;
}

void VZ_surface::lock_surface_for_bispan() {}

void VZ_surface::release_surface_for_bispan() {}

V6N_AG* VZ_surface::get_ap() const
{
    return face_ ? face_->get_ap() : nullptr;
}

VZ_transform3* VZ_surface::my_transform() const
{
    return face_ ? face_->my_transform() : nullptr;
}

VZ_box3* VZ_surface::my_box() const
{
    return face_ ? face_->my_box() : nullptr;
}

bool VZ_surface::reflected() const
{
    const VZ_transform3* t = my_transform();
    return t && t->is_reflection();
}

int VZ_surface::complexity() const
{
    switch (identify()) {
    case VZ_GEOMETRY_PLANE:
        return 1;
    case VZ_GEOMETRY_CYLINDER:
        return 2;
    case VZ_GEOMETRY_SPHERE:
        return 3;
    case VZ_GEOMETRY_CONE:
        return 4;
    case VZ_GEOMETRY_TORUS:
        return 5;
    case VZ_GEOMETRY_NETSURFACE:
        return 6;
    case VZ_GEOMETRY_BSPLINE_SURFACE:
        return 7;
    case VZ_GEOMETRY_GENSURFACE:
        return 8;
    case VZ_GEOMETRY_ROLLING_BALL_SURFACE:
        return 9;
    default:
        return 10;
    }
}

bool VZ_surface::periodic_in_u(double* period)
{
    parameter_ranges r;
    if (!r.ask(this) || r.u_type != VZ_PARAMETER_PERIODIC)
        return false;
    *period = r.u_period;
    return true;
}

bool VZ_surface::periodic_in_v(double* period)
{
    parameter_ranges r;
    if (!r.ask(this) || r.v_type != VZ_PARAMETER_PERIODIC)
        return false;
    *period = r.v_period;
    return true;
}

namespace {

// The rank of an analytic kind in the order of the diagnosis pairs: plane,
// cylinder, cone, sphere, torus; -1 for any other kind.
int diagnosis_rank(VZ_geometry_type kind)
{
    switch (kind) {
    case VZ_GEOMETRY_PLANE:
        return 0;
    case VZ_GEOMETRY_CYLINDER:
        return 1;
    case VZ_GEOMETRY_CONE:
        return 2;
    case VZ_GEOMETRY_SPHERE:
        return 3;
    case VZ_GEOMETRY_TORUS:
        return 4;
    default:
        return -1;
    }
}

// The calculator's diagnosis of a first surface a and a second surface b,
// both given in the pair order; `first` and `second` are their flags.
template <class A>
VZ_intersection_type diagnose_with(const VZ_res_calculation& calc, bool* first, bool* second, VZ_vec3 const& point,
                                   const A& a, VZ_surface* b)
{
    switch (b->identify()) {
    case VZ_GEOMETRY_PLANE:
        if constexpr (std::is_same_v<A, VZ_pla3>)
            return calc.diagnose_tangent_intersection(first, second, point, a, static_cast<VZ_plane*>(b)->pla());
        break;
    case VZ_GEOMETRY_CYLINDER:
        if constexpr (std::is_same_v<A, VZ_pla3> || std::is_same_v<A, VZ_cyl3>)
            return calc.diagnose_tangent_intersection(first, second, point, a,
                                                      static_cast<VZ_cylinder*>(b)->cyl());
        break;
    case VZ_GEOMETRY_CONE:
        if constexpr (std::is_same_v<A, VZ_pla3> || std::is_same_v<A, VZ_cyl3> || std::is_same_v<A, VZ_con3>)
            return calc.diagnose_tangent_intersection(first, second, point, a, static_cast<VZ_cone*>(b)->con());
        break;
    case VZ_GEOMETRY_SPHERE:
        if constexpr (!std::is_same_v<A, VZ_tor3>)
            return calc.diagnose_tangent_intersection(first, second, point, a, static_cast<VZ_sphere*>(b)->sph());
        break;
    case VZ_GEOMETRY_TORUS:
        return calc.diagnose_tangent_intersection(first, second, point, a, static_cast<VZ_torus*>(b)->tor());
    default:
        break;
    }
    return VZ_INTERSECTION_UNDIAGNOSED;
}

}  // namespace

VZ_intersection_type VZ_surface::diagnose_tangent_intersection(bool* this_flag, bool* other_flag,
                                                               VZ_vec3 const& point, VZ_surface* other)
{
    const int this_rank = diagnosis_rank(identify());
    const int other_rank = diagnosis_rank(other->identify());
    if (this_rank < 0 || other_rank < 0)
        return VZ_INTERSECTION_UNDIAGNOSED;
    // The calculator takes the pair in kind order; the flags follow their
    // surfaces.
    VZ_surface* a = this;
    VZ_surface* b = other;
    bool* a_flag = this_flag;
    bool* b_flag = other_flag;
    if (other_rank < this_rank) {
        a = other;
        b = this;
        a_flag = other_flag;
        b_flag = this_flag;
    }
    const VZ_res_calculation calc(get_res());
    switch (a->identify()) {
    case VZ_GEOMETRY_PLANE:
        return diagnose_with(calc, a_flag, b_flag, point, static_cast<VZ_plane*>(a)->pla(), b);
    case VZ_GEOMETRY_CYLINDER:
        return diagnose_with(calc, a_flag, b_flag, point, static_cast<VZ_cylinder*>(a)->cyl(), b);
    case VZ_GEOMETRY_CONE:
        return diagnose_with(calc, a_flag, b_flag, point, static_cast<VZ_cone*>(a)->con(), b);
    case VZ_GEOMETRY_SPHERE:
        return diagnose_with(calc, a_flag, b_flag, point, static_cast<VZ_sphere*>(a)->sph(), b);
    default:
        return diagnose_with(calc, a_flag, b_flag, point, static_cast<VZ_torus*>(a)->tor(), b);
    }
}

VZ_intersection_count VZ_surface::intersect_circle(VZ_vec3* const points, bool* const touching, VZ_cir3& circle)
{
    const VZ_res_calculation calc(get_res());
    switch (identify()) {
    case VZ_GEOMETRY_CYLINDER:
        return calc.intersect_circle(points, touching, static_cast<VZ_cylinder*>(this)->cyl(), circle);
    case VZ_GEOMETRY_CONE:
        return calc.intersect_circle(points, touching, static_cast<VZ_cone*>(this)->con(), circle);
    case VZ_GEOMETRY_TORUS:
        return calc.intersect_circle(points, touching, static_cast<VZ_torus*>(this)->tor(), circle);
    case VZ_GEOMETRY_PLANE:
        switch (calc.intersect_pla_new(&points[0], &points[1], circle, static_cast<VZ_plane*>(this)->pla())) {
        case VZ_INTERSECTION_DIM_NONE:
            return 0;
        case VZ_INTERSECTION_DIM_SURFACE:
            return -1;  // the circle lies in the plane
        case VZ_INTERSECTION_DIM_POINT:
            touching[0] = true;
            return 1;
        default:
            touching[0] = false;
            touching[1] = false;
            return 2;
        }
    case VZ_GEOMETRY_SPHERE:
        switch (calc.intersect_circle(points, static_cast<VZ_sphere*>(this)->sph(), circle)) {
        case VZ_INTERSECTION_DIM_NONE:
            return 0;
        case VZ_INTERSECTION_DIM_CURVE:
            return -1;  // the circle lies on the sphere
        case VZ_INTERSECTION_DIM_POINT:
            touching[0] = true;
            return 1;
        default:
            touching[0] = false;
            touching[1] = false;
            return 2;
        }
    default:
        return 0;
    }
}
