#include "v6n/geometry/points/svec_relaxer.h"

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

using ptype = VZ_geometry::parameter_property_type;

// The parameter ranges of a surface; false when it has none.
struct ranges {
    ptype u_type = static_cast<ptype>(6);
    double u_low = 0.0, u_high = 0.0, u_period = 0.0;
    ptype v_type = static_cast<ptype>(6);
    double v_low = 0.0, v_high = 0.0, v_period = 0.0;
    int singular_ends = 0;

    bool ask(VZ_surface* s)
    {
        return s->parameter_property(&u_type, &u_low, &u_high, &u_period, &v_type, &v_low, &v_high, &v_period,
                                     &singular_ends);
    }
};

// The order a residual function can serve: the Jacobian's (1) when the
// point has the derivatives of `jacobian_order`, the residuals' own (0)
// when it has those of `residual_order`, else -1.
int available_order(VZ_svec* point, int order, int residual_order)
{
    if (order >= 1 && point->prepare_derivs(residual_order + 1))
        return 1;
    return point->prepare_derivs(residual_order) ? 0 : -1;
}

}  // namespace

// ============================================================ two parameters

VZ_svec_relaxer::VZ_svec_relaxer(VZ_svec* p, double margin)
    : VZ_relaxer(2, &linear_system, p->get_res()), point(p)
{
    set_parameter_bounds(margin);
}

VZ_svec_relaxer::~VZ_svec_relaxer() = default;

void VZ_svec_relaxer::set_parameter_bounds(double margin)
{
    ranges r;
    if (!r.ask(point->surface()))
        return;
    if (r.u_type == VZ_geometry::VZ_PARAMETER_BOUNDED) {
        const double widen = margin * (r.u_high - r.u_low);
        set_bounds(0, r.u_low - widen, r.u_high + widen);
    }
    if (r.v_type == VZ_geometry::VZ_PARAMETER_BOUNDED) {
        const double widen = margin * (r.v_high - r.v_low);
        set_bounds(1, r.v_low - widen, r.v_high + widen);
    }
}

int VZ_svec_relaxer::evaluate(int order)
{
    put_unknowns();
    return residuals(order);
}

void VZ_svec_relaxer::set_normalised(int form)
{
    normalised = form;
}

void VZ_svec_relaxer::put_unknowns()
{
    if (point->uv_are_set() && point->u() == values[0] && point->v() == values[1])
        return;
    point->set(point->surface(), values[0], values[1]);
}

bool VZ_svec_relaxer::accept(bool)
{
    return true;
}

bool VZ_svec_relaxer::doit()
{
    if (!point->uv_are_set() && point->point_known())
        point->prepare_uv(false, 0.0);
    if (!point->uv_are_set())
        return false;
    const double u = point->u();
    const double v = point->v();
    set_est(0, u);
    set_est(1, v);
    bool converged = VZ_relaxer::doit();
    if (!converged && normalised == 0) {
        // The partials form failed: once more in the normalised form from
        // the same start.
        set_normalised(1);
        set_est(0, u);
        set_est(1, v);
        converged = VZ_relaxer::doit();
    }
    put_unknowns();
    return accept(converged);
}

// ============================================================== nearest point

VZ_svec_nearpoint_relaxer::~VZ_svec_nearpoint_relaxer() = default;

int VZ_svec_nearpoint_relaxer::residuals(int order)
{
    // The residuals need first derivatives, the Jacobian second.
    const int served = available_order(point, order, 1);
    if (served < 0)
        return -1;
    const VZ_vec3 d = target - point->p();
    if (normalised == 0) {
        const VZ_vec3& pu = point->pu();
        const VZ_vec3& pv = point->pv();
        residual[0] = d.dot(pu);
        residual[1] = d.dot(pv);
        if (served == 1) {
            jacobian[0][0] = d.dot(point->puu()) - pu.dot(pu);
            jacobian[0][1] = d.dot(point->puv()) - pu.dot(pv);
            jacobian[1][0] = jacobian[0][1];
            jacobian[1][1] = d.dot(point->pvv()) - pv.dot(pv);
        }
        return served;
    }
    // The normalised form: the offset against the unit frame x, y.
    VZ_vec3 x[3];
    VZ_vec3 y[3];
    if (!point->x(x, served) || !point->y(y, served))
        return -1;
    residual[0] = d.dot(x[0]);
    residual[1] = d.dot(y[0]);
    if (served == 1) {
        const VZ_vec3& pu = point->pu();
        const VZ_vec3& pv = point->pv();
        jacobian[0][0] = d.dot(x[1]) - pu.dot(x[0]);
        jacobian[0][1] = d.dot(x[2]) - pv.dot(x[0]);
        jacobian[1][0] = d.dot(y[1]) - pu.dot(y[0]);
        jacobian[1][1] = d.dot(y[2]) - pv.dot(y[0]);
    }
    return served;
}

bool VZ_svec_nearpoint_relaxer::accept(bool)
{
    if (!point->prepare_derivs(1))
        return false;
    const VZ_resolution* res = point->get_res();
    const VZ_vec3 d = target - point->p();
    if (d.sq() < res->resabs_squared())
        return true;
    if (use_limit && d.length() < limit)
        return true;
    VZ_vec3 normal;
    if (!point->normal(&normal))
        return use_limit;
    // What is left of the offset lies along the normal.
    return (d * normal).length() < res->resabs();
}

// ============================================================ iso-parameter

VZ_svec_isopar_relaxer::VZ_svec_isopar_relaxer(VZ_svec* p, VZ_isopar const& isopar)
    : VZ_relaxer(1, &linear_system, p->get_res()), point(p), type(isopar.kind), value(isopar.value)
{
}

VZ_svec_isopar_relaxer::~VZ_svec_isopar_relaxer() = default;

double VZ_svec_isopar_relaxer::running() const
{
    return type == VZ_isopar::VZ_ISOPAR_U_RUNS ? point->u() : point->v();
}

double VZ_svec_isopar_relaxer::held() const
{
    return type == VZ_isopar::VZ_ISOPAR_U_RUNS ? point->v() : point->u();
}

int VZ_svec_isopar_relaxer::evaluate(int order)
{
    put_unknowns();
    return residuals(order);
}

void VZ_svec_isopar_relaxer::put_parameters(double run)
{
    if (type == VZ_isopar::VZ_ISOPAR_U_RUNS)
        point->set(point->surface(), run, value);
    else
        point->set(point->surface(), value, run);
}

void VZ_svec_isopar_relaxer::put_unknowns()
{
    if (point->uv_are_set() && running() == values[0])
        return;
    put_parameters(values[0]);
}

void VZ_svec_isopar_relaxer::put_on_isopar()
{
    if (held() != value)
        put_parameters(running());
}

bool VZ_svec_isopar_relaxer::accept(bool)
{
    return true;
}

bool VZ_svec_isopar_relaxer::doit()
{
    if (!point->uv_are_set() && point->point_known())
        point->prepare_uv(false, 0.0);
    if (!point->uv_are_set())
        return false;
    put_on_isopar();
    set_est(0, running());
    const bool converged = VZ_relaxer::doit();
    put_unknowns();
    return accept(converged);
}

VZ_svec_nearpoint_on_isopar_relaxer::~VZ_svec_nearpoint_on_isopar_relaxer() = default;

int VZ_svec_nearpoint_on_isopar_relaxer::residuals(int order)
{
    const int served = available_order(point, order, 1);
    if (served < 0)
        return -1;
    VZ_vec3 P[2];
    point->pt(P, type, served);
    const VZ_vec3 d = target - point->p();
    residual[0] = d.dot(P[0]);
    if (served == 1)
        jacobian[0][0] = d.dot(P[1]) - P[0].dot(P[0]);
    return served;
}

bool VZ_svec_nearpoint_on_isopar_relaxer::accept(bool)
{
    if (!point->prepare_derivs(1))
        return false;
    const VZ_resolution* res = point->get_res();
    const VZ_vec3 d = target - point->p();
    if (d.sq() < res->resabs_squared())
        return true;
    VZ_vec3 P[1];
    point->pt(P, type, 0);
    return std::fabs(d.dot(VZ_unit_vector(P[0]))) < res->resabs();
}

// =========================================================== surface points

bool VZ_svec::relax(VZ_vec3 const& target, VZ_isopar const& isopar)
{
    VZ_svec_nearpoint_on_isopar_relaxer relaxer(this, isopar);
    relaxer.target = target;
    ranges r;
    if (r.ask(surface_)) {
        const bool u_runs = isopar.kind == VZ_isopar::VZ_ISOPAR_U_RUNS;
        const ptype t = u_runs ? r.u_type : r.v_type;
        const double low = u_runs ? r.u_low : r.v_low;
        const double high = u_runs ? r.u_high : r.v_high;
        if (t == VZ_geometry::VZ_PARAMETER_BOUNDED) {
            const double widen = 0.05 * (high - low);
            relaxer.set_bounds(0, low - widen, high + widen);
        }
    }
    return relaxer.doit();
}

bool VZ_svec::relax(VZ_vec3 const& target, bool widen, bool use_limit, double limit, bool* at_bound)
{
    VZ_svec_nearpoint_relaxer relaxer(this, widen ? 0.5 : 0.075);
    relaxer.target = target;
    relaxer.use_limit = use_limit;
    relaxer.limit = limit;
    const bool accepted = relaxer.doit();
    if (at_bound)
        *at_bound = relaxer.at_bound_now();
    return accepted;
}
