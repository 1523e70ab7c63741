#include "v6n/geometry/curves/surfcurve.h"

#include <cmath>
#include <cstdint>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/curves/cubic_hermite.h"
#include "v6n/geometry/freeform/face_edge_curve.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"

namespace {

using ptype = VZ_geometry::parameter_property_type;

// The type of a range not yet worked out.
constexpr int range_unknown = 6;

// The curve's point and derivatives from the surface's at (u, v) and the
// parameter derivatives (u', v'), (u'', v''): p' = pu u' + pv v',
// p'' = puu u'^2 + 2 puv u' v' + pvv v'^2 + pu u'' + pv v''. The surface
// point is prepared for `order`, lowering it one by one until that
// succeeds; n_got is the order reached, -1 when not even the position.
void map_onto_surface(VZ_surface* surface, const double uv[3][2], int order, int* n_got, VZ_vec3* point,
                      VZ_vec3* derivs)
{
    VZ_svec s(surface, uv[0][0], uv[0][1]);
    int reached = order > 2 ? 2 : order;
    while (reached >= 0 && !s.prepare_derivs(reached))
        --reached;
    *n_got = reached;
    if (reached < 0)
        return;
    *point = s.p();
    const double du = uv[1][0];
    const double dv = uv[1][1];
    if (reached >= 1)
        derivs[0] = s.pu() * du + s.pv() * dv;
    if (reached >= 2)
        derivs[1] = s.puu() * (du * du) + s.puv() * (2.0 * du * dv) + s.pvv() * (dv * dv) + s.pu() * uv[2][0] +
                    s.pv() * uv[2][1];
}

// Frees a counted array of doubles.
void free_doubles(double*& a)
{
    V6N_core_delete_array(a);
    a = nullptr;
}

}  // namespace

// ================================================================= surfcurve

VZ_surfcurve::VZ_surfcurve(VZ_surface* surface) : VZ_track(surface->get_world()), surface_(surface) {}

VZ_surfcurve::~VZ_surfcurve() = default;

VZ_geometry_type VZ_surfcurve::identify() const
{
    return VZ_GEOMETRY_SURFCURVE;
}

bool VZ_surfcurve::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_SURFCURVE, type);
}

VZ_surface* VZ_surfcurve::surface() const
{
    return surface_;
}

bool VZ_surfcurve::can_cache_sinx()
{
    return false;
}

double VZ_surfcurve::param_scale()
{
    return scale_;
}

bool VZ_surfcurve::set_track_discontinuity_info(VZ_cvec*, VZ_cvec*)
{
    return false;
}

VZ_answer VZ_surfcurve::coincident(VZ_geometry* other)
{
    const VZ_answer answer = VZ_track::coincident(other);
    if (answer != VZ_ANSWER_UNKNOWN)
        return answer;
    if (!other->am_i_a(VZ_GEOMETRY_SURFACE))
        return answer;
    // The curve lies on its host surface.
    if (other == surface_)
        return VZ_ANSWER_YES;
    return surface_->coincident(other);
}

VZ_track* VZ_surfcurve::replicate_curve(VZ_transform3* t)
{
    VZ_surfcurve* copy = V6N_core_new<VZ_surfcurve>(surface_);
    if (!copy)
        return nullptr;
    copy->scale_ = scale_;
    copy->replicate_march(this, t);
    return copy;
}

bool VZ_surfcurve::check_chord_at_knots(double& t_fail, double t0, double t1, double span_low, double span_high,
                                        int count, const double* knots, VZ_vec3 const& tangent0,
                                        VZ_vec3 const& tangent1, double angle)
{
    // The curve parameter of a surface parameter, and back.
    auto to_curve = [&](double k) {
        return span_high == span_low ? t0 : t0 + (k - span_low) / (span_high - span_low) * (t1 - t0);
    };
    const double angle_sq = angle * angle;
    for (int i = 0; i + 1 < count; ++i) {
        const double k = knots[i] + 0.45 * (knots[i + 1] - knots[i]);
        int got = 0;
        VZ_vec3 p;
        VZ_vec3 d[3];
        if (!evaluate(to_curve(k), 2, &got, &p, d, false) || got < 2)
            return false;
        VZ_vec3 T = d[0];
        if (!T.normalise())
            continue;
        if ((tangent0 * T).sq() > angle_sq || (T * tangent1).sq() > angle_sq || T.dot(tangent0) < 0.0 ||
            T.dot(tangent1) < 0.0)
            return false;
        t_fail = to_curve(knots[i]);
    }
    return true;
}

bool VZ_surfcurve::check_chord_interior(double& t_fail, double t0, double t1, VZ_vec3 tangent0, VZ_vec3 tangent1,
                                        bool, VZ_view*, double angle)
{
    t_fail = t0;
    if (surface_->identify() != VZ_GEOMETRY_BSPLINE_SURFACE)
        return true;
    VZ_cvec c0(this, t0, 0);
    VZ_cvec c1(this, t1, 0);
    VZ_svec s0;
    VZ_svec s1;
    if (!svec_from_cvec(&c0, surface_, &s0) || !svec_from_cvec(&c1, surface_, &s1) || !s0.prepare_uv(false, 0.0) ||
        !s1.prepare_uv(false, 0.0))
        return true;
    const double margin = -get_res()->resnor();
    double* knots = nullptr;
    bool u_direction = true;
    int count = VZ_freeform_surface::discontinuities_in_range(surface_, &knots, s0.u(), s1.u(), margin, true);
    if (count < 2) {
        free_doubles(knots);
        u_direction = false;
        count = VZ_freeform_surface::discontinuities_in_range(surface_, &knots, s0.v(), s1.v(), margin, false);
    }
    bool ok = true;
    if (count >= 2) {
        const double low = u_direction ? s0.u() : s0.v();
        const double high = u_direction ? s1.u() : s1.v();
        ok = check_chord_at_knots(t_fail, t0, t1, low, high, count, knots, tangent0, tangent1, angle);
    }
    free_doubles(knots);
    return ok;
}

// ================================================================ iso-parameter

VZ_uvisopar::VZ_uvisopar(VZ_surface* surface, VZ_isopar const& isopar)
    : VZ_surfcurve(surface), type(isopar.kind), value(isopar.value)
{
}

VZ_uvisopar::VZ_uvisopar(const VZ_uvisopar& other)
    : VZ_surfcurve(other.surface_), type(other.type), value(other.value)
{
    scale_ = other.scale_;
}

VZ_uvisopar::~VZ_uvisopar() = default;

VZ_geometry_type VZ_uvisopar::identify() const
{
    return VZ_GEOMETRY_UVISOPAR;
}

bool VZ_uvisopar::am_i_a(VZ_geometry_type t) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_UVISOPAR, t);
}

bool VZ_uvisopar::parameter_property(parameter_property_type* t, double* low, double* high, double* period)
{
    ptype ut = static_cast<ptype>(range_unknown);
    ptype vt = static_cast<ptype>(range_unknown);
    double ul = 0.0, uh = 0.0, up = 0.0, vl = 0.0, vh = 0.0, vp = 0.0;
    int ends = 0;
    surface_->parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &ends);
    const bool u_runs = type == VZ_isopar::VZ_ISOPAR_U_RUNS;
    *t = u_runs ? ut : vt;
    *low = u_runs ? ul : vl;
    *high = u_runs ? uh : vh;
    *period = u_runs ? up : vp;
    return true;
}

bool VZ_uvisopar::evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag)
{
    if (preempt_evaluation(&t, n_derivs, n_got, point, derivs, nullptr, flag))
        return true;
    const bool u_runs = type == VZ_isopar::VZ_ISOPAR_U_RUNS;
    const int order = n_derivs > 3 ? 3 : n_derivs;
    VZ_vec3 d[9];
    int got = 0;
    const bool ok = u_runs ? surface_->evaluate(t, value, order, &got, point, d)
                           : surface_->evaluate(value, t, order, &got, point, d);
    // Along the line the curve's derivatives are the running parameter's
    // partials: pu, puu, puuu or pv, pvv, pvvv.
    if (got >= 1)
        derivs[0] = d[u_runs ? 0 : 1];
    if (got >= 2)
        derivs[1] = d[u_runs ? 2 : 4];
    if (got >= 3)
        derivs[2] = d[u_runs ? 5 : 8];
    *n_got = got;
    return ok || got >= 1;
}

bool VZ_uvisopar::svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out)
{
    if (surface != surface_) {
        out->set(surface, point->pvec());
        return true;
    }
    const bool ok = parameterise_cvec(point);
    if (type == VZ_isopar::VZ_ISOPAR_U_RUNS)
        out->set(surface_, point->pvec(), point->t(), value);
    else
        out->set(surface_, point->pvec(), value, point->t());
    return ok;
}

bool VZ_uvisopar::check_chord_interior(double& t_fail, double t0, double t1, VZ_vec3 tangent0, VZ_vec3 tangent1,
                                       bool, VZ_view*, double angle)
{
    t_fail = t0;
    if (surface_->identify() != VZ_GEOMETRY_BSPLINE_SURFACE ||
        (type != VZ_isopar::VZ_ISOPAR_U_RUNS && type != VZ_isopar::VZ_ISOPAR_V_RUNS))
        return true;
    double* knots = nullptr;
    const int count = VZ_freeform_surface::discontinuities_in_range(surface_, &knots, t0, t1, -get_res()->resnor(),
                                                                    type == VZ_isopar::VZ_ISOPAR_U_RUNS);
    bool ok = true;
    if (count >= 2)
        ok = check_chord_at_knots(t_fail, t0, t1, t0, t1, count, knots, tangent0, tangent1, angle);
    free_doubles(knots);
    return ok;
}

VZ_track* VZ_uvisopar::replicate_curve(VZ_transform3* t)
{
    VZ_uvisopar* copy = V6N_core_new<VZ_uvisopar>(surface_, VZ_isopar(type, value));
    if (!copy)
        return nullptr;
    copy->replicate_march(this, t);
    return copy;
}

// ==================================================================== uv spline

VZ_uvspline::VZ_uvspline(VZ_surface* surface, int count, double const* t, double const* u, double const* v,
                         double const* du, double const* dv, double chordal_error, V6N_edge* edge)
    : VZ_surfcurve(surface)
{
    set_edge(edge);
    if (count <= 0 || !copy_knots(count, u, v, du, dv))
        return;
    if (count < 2)
        return;
    // Each knot becomes a march point with both derivatives, taken on the
    // segment that starts there (the last knot on the last segment).
    VZ_cvec* points = V6N_core_new_array<VZ_cvec>(static_cast<std::uint64_t>(count));
    VZ_cvec** pointers = V6N_core_new_array<VZ_cvec*>(static_cast<std::uint64_t>(count));
    if (points && pointers) {
        for (int i = 0; i < count; ++i) {
            const int s = i < count - 1 ? i : count - 2;
            int got = 0;
            VZ_vec3 p;
            VZ_vec3 d[2];
            evaluate_segment(s, t[s], t[s + 1], t[i], 2, &got, &p, d);
            if (got == 2)
                points[i].set(this, p, t[i], 2, d);
            else
                points[i].set(this, VZ_vec3());
            pointers[i] = &points[i];
        }
        march_default_force_cache(count, pointers, false, chordal_error, true);
    }
    V6N_core_delete_array(pointers);
    V6N_core_delete_array(points);
}

VZ_uvspline::VZ_uvspline(const VZ_uvspline& other) : VZ_surfcurve(other.surface_)
{
    scale_ = other.scale_;
    set_edge(other.edge());
    const int n = other.n_steps_;
    if (n > 0 && other.u_values)
        copy_knots(n, other.u_values, other.v_values, other.u_derivs, other.v_derivs);
}

VZ_uvspline::~VZ_uvspline()
{
    free_knots();
}

bool VZ_uvspline::copy_knots(int count, double const* u, double const* v, double const* du, double const* dv)
{
    double** targets[4] = {&u_values, &v_values, &u_derivs, &v_derivs};
    double const* given[4] = {u, v, du, dv};
    for (int a = 0; a < 4; ++a) {
        *targets[a] = V6N_core_new_array<double>(static_cast<std::uint64_t>(count));
        if (!*targets[a]) {
            free_knots();
            return false;
        }
        for (int i = 0; i < count; ++i)
            (*targets[a])[i] = given[a][i];
    }
    return true;
}

void VZ_uvspline::free_knots()
{
    free_doubles(u_values);
    free_doubles(v_values);
    free_doubles(u_derivs);
    free_doubles(v_derivs);
}

VZ_geometry_type VZ_uvspline::identify() const
{
    return VZ_GEOMETRY_UVSPLINE;
}

bool VZ_uvspline::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_UVSPLINE, type);
}

VZ_transform3* VZ_uvspline::my_transform() const
{
    return surface_->my_transform();
}

bool VZ_uvspline::parameter_property(parameter_property_type* type, double* low, double* high, double* period)
{
    *type = VZ_PARAMETER_BOUNDED;
    *low = n_steps_ > 0 ? march_t(0) : 0.0;
    *high = n_steps_ > 0 ? march_t(n_steps_ - 1) : 0.0;
    *period = 0.0;
    return true;
}

void VZ_uvspline::segment_parameters(int i, double t0, double t1, double t, double uv[3][2]) const
{
    const VZ_resolution* res = get_res();
    const VZ_cubic_hermite hu(t0, u_values[i], u_derivs[i], t1, u_values[i + 1], u_derivs[i + 1], res);
    const VZ_cubic_hermite hv(t0, v_values[i], v_derivs[i], t1, v_values[i + 1], v_derivs[i + 1], res);
    double u[3];
    double v[3];
    hu.evaluate(t, 2, u);
    hv.evaluate(t, 2, v);
    for (int k = 0; k < 3; ++k) {
        uv[k][0] = u[k];
        uv[k][1] = v[k];
    }
}

bool VZ_uvspline::evaluate_segment(int i, double t0, double t1, double t, int order, int* n_got, VZ_vec3* point,
                                   VZ_vec3* derivs)
{
    double uv[3][2];
    segment_parameters(i, t0, t1, t, uv);
    map_onto_surface(surface_, uv, order, n_got, point, derivs);
    return *n_got >= 0;
}

bool VZ_uvspline::evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag)
{
    int i = -1;
    if (preempt_evaluation(&t, n_derivs, n_got, point, derivs, &i, flag))
        return true;
    const int n = n_steps_;
    if (n < 2 || !u_values)
        return false;
    if (i < 0 || i >= n) {
        bool on_step = false;
        i = march_step_index(t, 1e-16, &on_step);
    }
    // The segment [i, i + 1], held inside the knots.
    if (i < 0)
        i = 0;
    if (i > n - 2)
        i = n - 2;
    return evaluate_segment(i, march_t(i), march_t(i + 1), t, n_derivs, n_got, point, derivs);
}

bool VZ_uvspline::svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out)
{
    if (surface != surface_) {
        out->set(surface, point->pvec());
        return true;
    }
    const int n = n_steps_;
    point->prepare_t();
    bool on_step = false;
    const int i = march_step_index(point->t(), get_res()->resnor(), &on_step);
    if (on_step && i >= 0 && i < n && u_values) {
        out->set(surface, u_values[i], v_values[i]);
    } else if (i < 0 || i >= n || i > n - 2 || !u_values) {
        out->set(surface_, point->pvec());
    } else {
        double uv[3][2];
        segment_parameters(i, march_t(i), march_t(i + 1), point->t(), uv);
        out->set(surface_, point->pvec(), uv[0][0], uv[0][1]);
    }
    return true;
}

VZ_track* VZ_uvspline::replicate_curve(VZ_transform3* t)
{
    VZ_uvspline* copy = V6N_core_new<VZ_uvspline>(*this);
    if (!copy)
        return nullptr;
    copy->replicate_march(this, t);
    return copy;
}

// ================================================================ host kinds

namespace {

// The parameter range of a host kind: the host's, or the edge's own curve's.
// `evaluate_at` gives the curve's point at a parameter.
template <class Curve, class Evaluate>
bool find_host_range(Curve* curve, VZ_surface* surface, Evaluate evaluate_at)
{
    VZ_world* world = curve->get_world();
    if (!surface->get_ap() || !curve->get_ap())
        return false;
    double low = 0.0;
    double high = 0.0;
    int closed = 0;
    const V6N_F_OUTCOME outcome = world->fvz_manager()->call_face_edge_generic_curve_parameter_property(
        world->application(), surface->get_ap(), curve->get_ap(), &low, &high, &closed);
    if (outcome == V6N_F_OUTCOME_OK) {
        curve->range_low = low;
        curve->range_high = high;
        bool closed_in_space = false;
        if (!closed) {
            VZ_vec3 a;
            VZ_vec3 b;
            if (!evaluate_at(low, &a) || !evaluate_at(high, &b))
                return false;
            closed_in_space = (a - b).sq() < curve->get_res()->resabs_squared();
        }
        curve->range_type = closed_in_space ? VZ_geometry::VZ_PARAMETER_CLOSED
                                            : (closed ? VZ_geometry::VZ_PARAMETER_PERIODIC : VZ_geometry::VZ_PARAMETER_BOUNDED);
    } else {
        // The host cannot answer: the range of the edge's own curve.
        V6N_edge* edge = curve->edge();
        VZ_curve* own = edge ? edge->curve() : nullptr;
        if (!own || own == curve)
            return false;
        VZ_geometry::parameter_property_type type = VZ_geometry::VZ_PARAMETER_BOUNDED;
        double period = 0.0;
        if (!own->parameter_property(&type, &low, &high, &period))
            return false;
        if (type == VZ_geometry::VZ_PARAMETER_PERIODIC) {
            // Periodic only while the edge closes within its start
            // vertex's tolerance.
            double tolerance = 0.0;
            if (!edge->is_start_tolerant(&tolerance, nullptr))
                tolerance = curve->get_res()->resabs();
            if ((edge->start_pvec() - edge->end_pvec()).length() > tolerance)
                type = VZ_geometry::VZ_PARAMETER_BOUNDED;
        }
        curve->range_type = type;
        curve->range_low = low;
        curve->range_high = high;
    }
    return true;
}

template <class Curve>
void report_host_range(Curve* curve, VZ_geometry::parameter_property_type* type, double* low, double* high,
                       double* period)
{
    if (curve->range_type == range_unknown)
        curve->find_parameter_property();
    *type = static_cast<VZ_geometry::parameter_property_type>(curve->range_type);
    *low = curve->range_low;
    *high = curve->range_high;
    *period = curve->range_type == VZ_geometry::VZ_PARAMETER_PERIODIC ? curve->range_high - curve->range_low : 0.0;
}

// The scale of a curve's parameter: its speed 45% of the way along.
double parameter_scale(VZ_curve* curve)
{
    VZ_cvec start;
    VZ_cvec end;
    VZ_cvec mid;
    if (!curve->bounds(&start, &end) || !curve->interior_point(&start, &end, 0.45, &mid, 1) || mid.n_derivs() < 1)
        return 1.0;
    return mid.deriv(1).length();
}

}  // namespace

VZ_uvgencurve::VZ_uvgencurve(VZ_surface* surface, V6N_edge* edge) : VZ_surfcurve(surface)
{
    set_edge(edge);
}

VZ_uvgencurve::~VZ_uvgencurve() = default;

VZ_geometry_type VZ_uvgencurve::identify() const
{
    return VZ_GEOMETRY_UVGENCURVE;
}

bool VZ_uvgencurve::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_UVGENCURVE, type);
}

bool VZ_uvgencurve::host_uv(double t, int order, int* n_got, double uv[3][2])
{
    double values[6] = {0, 0, 0, 0, 0, 0};
    int returned = 0;
    const int asked = order > 2 ? 2 : order;
    if (world->fvz_manager()->call_face_edge_uvcurve_evaluate(world->application(), surface_->get_ap(), get_ap(), t,
                                                              asked, &returned, values) != V6N_F_OUTCOME_OK)
        return false;
    if (returned > asked)
        returned = asked;
    for (int k = 0; k < 3; ++k) {
        uv[k][0] = k <= returned ? values[2 * k] : 0.0;
        uv[k][1] = k <= returned ? values[2 * k + 1] : 0.0;
    }
    *n_got = returned;
    return true;
}

bool VZ_uvgencurve::evaluate_host(double t, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs)
{
    double uv[3][2];
    int got = 0;
    if (!host_uv(t, order, &got, uv))
        return false;
    map_onto_surface(surface_, uv, got, n_got, point, derivs);
    return *n_got >= 0;
}

bool VZ_uvgencurve::evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag)
{
    if (preempt_evaluation(&t, n_derivs, n_got, point, derivs, nullptr, flag))
        return true;
    return evaluate_host(t, n_derivs, n_got, point, derivs);
}

bool VZ_uvgencurve::find_parameter_property()
{
    const bool found = find_host_range(this, surface_, [this](double t, VZ_vec3* p) {
        int got = 0;
        VZ_vec3 d[2];
        return evaluate_host(t, 0, &got, p, d);
    });
    if (found)
        scale_ = parameter_scale(this);
    return found;
}

bool VZ_uvgencurve::parameter_property(parameter_property_type* type, double* low, double* high, double* period)
{
    report_host_range(this, type, low, high, period);
    return true;
}

bool VZ_uvgencurve::svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out)
{
    if (surface != surface_) {
        out->set(surface, point->pvec());
        return true;
    }
    if (!parameterise_cvec(point))
        return false;
    double uv[3][2];
    int got = 0;
    if (!host_uv(point->t(), 0, &got, uv))
        return false;
    out->set(surface_, uv[0][0], uv[0][1]);
    return true;
}

VZ_track* VZ_uvgencurve::replicate_curve(VZ_transform3* t)
{
    VZ_uvgencurve* copy = V6N_core_new<VZ_uvgencurve>(surface_, edge());
    if (!copy)
        return nullptr;
    copy->range_type = range_type;
    copy->range_low = range_low;
    copy->range_high = range_high;
    copy->replicate_march(this, t);
    return copy;
}

VZ_generic_surfcurve::VZ_generic_surfcurve(VZ_surface* surface, V6N_edge* edge) : VZ_surfcurve(surface)
{
    set_edge(edge);
}

VZ_generic_surfcurve::~VZ_generic_surfcurve() = default;

VZ_geometry_type VZ_generic_surfcurve::identify() const
{
    return VZ_GEOMETRY_GENERIC_SURFCURVE;
}

bool VZ_generic_surfcurve::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_GENERIC_SURFCURVE, type);
}

bool VZ_generic_surfcurve::evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag)
{
    if (preempt_evaluation(&t, n_derivs, n_got, point, derivs, nullptr, flag))
        return true;
    return VZ_frustum_face_edge_curve_point_and_derivs(world->fvz_manager(), surface_, edge(), t, n_derivs, n_got,
                                                       point, derivs);
}

bool VZ_generic_surfcurve::find_parameter_property()
{
    const bool found = find_host_range(this, surface_, [this](double t, VZ_vec3* p) {
        int got = 0;
        VZ_vec3 d[3];
        return VZ_frustum_face_edge_curve_point_and_derivs(world->fvz_manager(), surface_, edge(), t, 0, &got, p, d);
    });
    if (found)
        scale_ = parameter_scale(this);
    return found;
}

bool VZ_generic_surfcurve::parameter_property(parameter_property_type* type, double* low, double* high,
                                              double* period)
{
    report_host_range(this, type, low, high, period);
    return true;
}

bool VZ_generic_surfcurve::svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out)
{
    if (surface != surface_) {
        out->set(surface, point->pvec());
        return true;
    }
    parameterise_cvec(point);
    double u = 0.0;
    double v = 0.0;
    if (surface_->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE) &&
        VZ_frustum_surface_parameters_of_curve_point(world->fvz_manager(), surface_, this, point->pvec(), &u, &v) ==
            0) {
        out->set(surface_, u, v);
    } else {
        out->set(surface_, point->pvec());
        out->prepare_uv(false, 0.0);
    }
    return out->uv_are_set();
}

VZ_track* VZ_generic_surfcurve::replicate_curve(VZ_transform3* t)
{
    VZ_generic_surfcurve* copy = V6N_core_new<VZ_generic_surfcurve>(surface_, edge());
    if (!copy)
        return nullptr;
    copy->range_type = range_type;
    copy->range_low = range_low;
    copy->range_high = range_high;
    copy->replicate_march(this, t);
    return copy;
}
