#include "v6n/geometry/points/vsvec_relaxer.h"

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/view.h"

// ================================================================= the record

VZ_svec_normal::VZ_svec_normal() : VZ_svec_normal(nullptr, nullptr) {}

VZ_svec_normal::VZ_svec_normal(VZ_view* v, VZ_svec* p)
    : view(v), point(p), raw_order(-1), raw{0, 0, 0, 0, 0, 0, 0}, unit_order(-1), unit{0, 0, 0, 0, 0, 0, 0}
{
}

VZ_svec_normal::VZ_svec_normal(const VZ_svec_normal& other) = default;

VZ_svec_normal& VZ_svec_normal::operator=(const VZ_svec_normal& other)
{
    if (this == &other)
        return *this;
    view = other.view;
    point = other.point;
    raw_order = other.raw_order;
    unit_order = other.unit_order;
    for (int i = 0; i < 7; ++i) {
        raw[i] = other.raw[i];
        unit[i] = other.unit[i];
    }
    return *this;
}

bool VZ_svec_normal::prepare_raw(int order)
{
    if (raw_order >= order)
        return true;
    VZ_vec3 N[6];
    if (!point->puxpv(N, order))
        return false;
    const bool perspective = view->perspective();
    const VZ_vec3 V = perspective ? view->eye() - point->p() : view->view_vector();
    raw[0] = N[0].dot(V);
    raw_order = 0;
    if (order >= 1) {
        raw[1] = N[1].dot(V);
        raw[2] = N[2].dot(V);
        raw_order = 1;
    }
    if (order >= 2) {
        double uu = N[3].dot(V);
        double uv = N[4].dot(V);
        double vv = N[5].dot(V);
        if (perspective) {
            // V itself moves with the point: dV/du = -pu, dV/dv = -pv.
            const VZ_vec3& pu = point->pu();
            const VZ_vec3& pv = point->pv();
            uu -= 2.0 * N[1].dot(pu) + N[0].dot(point->puu());
            uv -= N[1].dot(pv) + N[2].dot(pu) + N[0].dot(point->puv());
            vv -= 2.0 * N[2].dot(pv) + N[0].dot(point->pvv());
        }
        raw[3] = uu;
        raw[4] = uv;
        raw[5] = uv;
        raw[6] = vv;
        raw_order = 2;
    }
    return true;
}

bool VZ_svec_normal::prepare(int order)
{
    if (unit_order >= order)
        return true;
    VZ_vec3 n[6];
    if (!point->n(n, order))
        return false;
    const bool perspective = view->perspective();
    const double resabs = point->get_res()->resabs();
    VZ_vec3 D;
    double L = 0.0;
    VZ_vec3 W = view->view_vector();
    bool proper = false;
    if (perspective) {
        D = view->eye() - point->p();
        L = D.length();
        proper = L >= resabs;
        W = proper ? D / L : view->eye();
    }
    const double h = n[0].dot(W);
    unit[0] = h;
    unit_order = 0;
    if (order >= 1) {
        double hu = n[1].dot(W);
        double hv = n[2].dot(W);
        double c = 0.0;
        double d = 0.0;
        VZ_vec3 minus_pu;
        VZ_vec3 minus_pv;
        if (proper) {
            minus_pu = -point->pu();
            minus_pv = -point->pv();
            c = minus_pu.dot(W);
            d = minus_pv.dot(W);
            hu -= c * h;
            hv -= d * h;
        }
        unit[1] = hu;
        unit[2] = hv;
        unit_order = 1;
        if (order >= 2) {
            double huu = n[3].dot(W);
            double huv = n[4].dot(W);
            double hvv = n[5].dot(W);
            if (perspective) {
                VZ_vec3 Au;
                VZ_vec3 Av;
                if (proper) {
                    Au = (minus_pu - D * c) / L;
                    Av = (minus_pv - D * d) / L;
                }
                huu += n[1].dot(Au) - (Au.dot(minus_pu) - point->puu().dot(W)) * h - c * hu;
                huv += n[1].dot(Av) - (Au.dot(minus_pv) - point->puv().dot(W)) * h - c * hv;
                hvv += n[2].dot(Av) - (Av.dot(minus_pv) - point->pvv().dot(W)) * h - d * hv;
            }
            unit[3] = huu;
            unit[4] = huv;
            unit[5] = huv;
            unit[6] = hvv;
            unit_order = 2;
        }
    }
    return true;
}

bool VZ_svec_normal::relax_to_silhouette()
{
    VZ_vsvec_nearpoint_relaxer relaxer(this);
    if (view->perspective())
        relaxer.set_normalised(1);
    return relaxer.doit();
}

bool VZ_svec_normal::relax_to_silhouette_in_plane(VZ_pla3 const& plane)
{
    VZ_vsvec_in_plane_relaxer relaxer(this, plane.point(), plane.normal());
    relaxer.set_scales();
    // Switching to h rescales the equations too.
    if (view->perspective())
        relaxer.set_normalised(1);
    return relaxer.doit();
}

bool VZ_svec_normal::relax_to_singular_point()
{
    VZ_vsvec_sing_relaxer relaxer(this);
    return relaxer.doit();
}

VZ_vec3 VZ_svec_normal::silhouette_tangent(bool* ok)
{
    *ok = prepare_raw(1);
    if (!*ok)
        return VZ_vec3();
    // The image of the level-curve direction (-g_v, g_u) of the parameters.
    return VZ_unit_vector(point->pv() * raw[1] - point->pu() * raw[2]);
}

// ============================================================= the relaxers

VZ_vsvec_relaxer::VZ_vsvec_relaxer(VZ_svec_normal* r) : VZ_svec_relaxer(r->point, 0.075), record(r) {}

VZ_vsvec_relaxer::~VZ_vsvec_relaxer() = default;

int VZ_vsvec_relaxer::residuals(int order)
{
    return view_residuals(order);
}

bool VZ_vsvec_relaxer::accept(bool converged)
{
    return view_accept(converged);
}

void VZ_vsvec_relaxer::put_unknowns()
{
    if (point->uv_are_set() && point->u() == values[0] && point->v() == values[1])
        return;
    point->set(point->surface(), values[0], values[1]);
    // The point has moved: nothing prepared holds any longer.
    record->point = point;
    record->raw_order = -1;
    record->unit_order = -1;
}

bool VZ_vsvec_relaxer::view_accept(bool)
{
    return record->prepare(0) && std::fabs(record->unit[0]) < point->get_res()->resabs();
}

bool VZ_vsvec_relaxer::prepare_function(int order)
{
    return normalised == 0 ? record->prepare_raw(order) : record->prepare(order);
}

const double* VZ_vsvec_relaxer::function() const
{
    return normalised == 0 ? record->raw : record->unit;
}

int VZ_vsvec_relaxer::served_order(int order, int residual_order)
{
    if (order >= 1 && prepare_function(residual_order + 1))
        return 1;
    return prepare_function(residual_order) ? 0 : -1;
}

VZ_vsvec_nearpoint_relaxer::~VZ_vsvec_nearpoint_relaxer() = default;

int VZ_vsvec_nearpoint_relaxer::view_residuals(int order)
{
    const int served = served_order(order, 0);
    if (served < 0)
        return -1;
    const double* F = function();
    residual[0] = F[0];
    residual[1] = 0.0;
    if (served == 1) {
        // The second row keeps the step along the gradient of F: the
        // shortest way to its zero level in the parameters.
        jacobian[0][0] = F[1];
        jacobian[0][1] = F[2];
        jacobian[1][0] = F[2];
        jacobian[1][1] = -F[1];
    }
    return served;
}

VZ_vsvec_in_plane_relaxer::VZ_vsvec_in_plane_relaxer(VZ_svec_normal* r, VZ_vec3 const& p0, VZ_vec3 const& np)
    : VZ_vsvec_relaxer(r), plane_point(p0), plane_normal(np)
{
}

VZ_vsvec_in_plane_relaxer::~VZ_vsvec_in_plane_relaxer() = default;

void VZ_vsvec_in_plane_relaxer::set_normalised(int form)
{
    VZ_vsvec_relaxer::set_normalised(form);
    set_scales();
}

void VZ_vsvec_in_plane_relaxer::set_scales()
{
    value_scale = 1.0;
    plane_scale = 1.0;
    if (!prepare_function(1))
        return;
    const double* F = function();
    const double value_gradient = std::sqrt(F[1] * F[1] + F[2] * F[2]);
    if (value_gradient > 1e-20)
        value_scale = 1.0 / value_gradient;
    const double a = point->pu().dot(plane_normal);
    const double b = point->pv().dot(plane_normal);
    const double plane_gradient = std::sqrt(a * a + b * b);
    if (plane_gradient > 1e-20)
        plane_scale = 1.0 / plane_gradient;
}

int VZ_vsvec_in_plane_relaxer::view_residuals(int order)
{
    const int served = served_order(order, 0);
    if (served < 0)
        return -1;
    const double* F = function();
    residual[0] = F[0] * value_scale;
    residual[1] = (plane_point - point->p()).dot(plane_normal) * plane_scale;
    if (served == 1) {
        jacobian[0][0] = F[1] * value_scale;
        jacobian[0][1] = F[2] * value_scale;
        jacobian[1][0] = -point->pu().dot(plane_normal) * plane_scale;
        jacobian[1][1] = -point->pv().dot(plane_normal) * plane_scale;
    }
    return served;
}

bool VZ_vsvec_in_plane_relaxer::view_accept(bool converged)
{
    const double resabs = point->get_res()->resabs();
    return converged && point->prepare_derivs(0) &&
           std::fabs((point->p() - plane_point).dot(plane_normal)) < resabs && record->prepare(0) &&
           std::fabs(record->unit[0]) < resabs;
}

VZ_vsvec_sing_relaxer::~VZ_vsvec_sing_relaxer() = default;

int VZ_vsvec_sing_relaxer::view_residuals(int order)
{
    const int served = served_order(order, 1);
    if (served < 0)
        return -1;
    const double* F = function();
    residual[0] = F[1];
    residual[1] = F[2];
    if (served == 1) {
        jacobian[0][0] = F[3];
        jacobian[0][1] = F[4];
        jacobian[1][0] = F[5];
        jacobian[1][1] = F[6];
    }
    return served;
}

bool VZ_vsvec_sing_relaxer::view_accept(bool)
{
    const double resabs = point->get_res()->resabs();
    return record->prepare_raw(1) && std::fabs(record->raw[1]) < resabs && std::fabs(record->raw[2]) < resabs &&
           record->prepare(0) && std::fabs(record->unit[0]) < resabs;
}
