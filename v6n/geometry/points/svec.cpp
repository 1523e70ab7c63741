#include "v6n/geometry/points/svec.h"

#include <cmath>

#include "v6n/collision/new_vec3_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

// Stands for any derivative that was not reached.
const VZ_vec3 zero_vector;

// Vectors in the derivative array of order k.
int derivative_count(int order)
{
    return order <= 0 ? 0 : (order + 2) * (order + 1) / 2 - 1;
}

// Indices into the derivative array.
enum {
    PU = 0,
    PV = 1,
    PUU = 2,
    PUV = 3,
    PVV = 4,
    PUUU = 5,
    PUUV = 6,
    PUVV = 7,
    PVVV = 8
};

double min_resabs(const VZ_resolution* res)
{
    return res->resabs() < 1e-6 ? res->resabs() : 1e-6;
}

}  // namespace

VZ_svec::VZ_svec() : VZ_svec(nullptr) {}

VZ_svec::VZ_svec(VZ_surface* surface)
    : surface_(surface),
      point_(unknown, unknown, unknown),
      u_param_(unknown),
      v_param_(unknown),
      derivs_(nullptr),
      deriv_order_(0),
      point_known_(false),
      params_known_(false)
{
}

VZ_svec::VZ_svec(VZ_surface* surface, VZ_vec3 const& p) : VZ_svec(surface)
{
    point_ = p;
    point_known_ = true;
}

VZ_svec::VZ_svec(VZ_surface* surface, VZ_vec3 const& p, double u, double v) : VZ_svec(surface)
{
    point_ = p;
    u_param_ = u;
    v_param_ = v;
    point_known_ = true;
    params_known_ = true;
}

VZ_svec::VZ_svec(VZ_surface* surface, double u, double v) : VZ_svec(surface)
{
    u_param_ = u;
    v_param_ = v;
    params_known_ = true;
}

VZ_svec::VZ_svec(const VZ_svec& other) : VZ_svec(nullptr)
{
    copy_from(other);
}

VZ_svec& VZ_svec::operator=(const VZ_svec& other)
{
    if (this != &other)
        copy_from(other);
    return *this;
}

void VZ_svec::copy_from(const VZ_svec& other)
{
    // The array is reused when the orders agree, else made afresh at the
    // length the source's order implies.
    if (deriv_order_ != other.deriv_order_ || (!derivs_ && other.derivs_)) {
        free_derivs();
        if (other.deriv_order_ > 0)
            allocate_derivs(other.deriv_order_);
    }
    surface_ = other.surface_;
    point_ = other.point_;
    u_param_ = other.u_param_;
    v_param_ = other.v_param_;
    deriv_order_ = other.deriv_order_;
    point_known_ = other.point_known_;
    params_known_ = other.params_known_;
    const int n = derivative_count(deriv_order_);
    if (derivs_ && other.derivs_) {
        for (int i = 0; i < n; ++i)
            derivs_[i] = other.derivs_[i];
    } else {
        deriv_order_ = derivs_ ? deriv_order_ : 0;
    }
}

VZ_svec::~VZ_svec()
{
    free_derivs();
}

VZ_world* VZ_svec::get_world() const
{
    return surface_->get_world();
}

void VZ_svec::free_derivs()
{
    V6N_free_pod_array(derivs_);
    derivs_ = nullptr;
    deriv_order_ = 0;
}

bool VZ_svec::allocate_derivs(int order)
{
    derivs_ = V6N_new_vec3_array(derivative_count(order));
    return derivs_ != nullptr;
}

void VZ_svec::set(VZ_surface* surface, VZ_vec3 const& p)
{
    surface_ = surface;
    point_ = p;
    point_known_ = true;
    params_known_ = false;
    free_derivs();
}

void VZ_svec::set(VZ_surface* surface, VZ_vec3 const& p, double u, double v)
{
    surface_ = surface;
    point_ = p;
    u_param_ = u;
    v_param_ = v;
    point_known_ = true;
    params_known_ = true;
    free_derivs();
}

void VZ_svec::set(VZ_surface* surface, double u, double v)
{
    surface_ = surface;
    u_param_ = u;
    v_param_ = v;
    params_known_ = true;
    point_known_ = false;
    free_derivs();
}

void VZ_svec::set(VZ_surface* surface, VZ_vec3 const& p, int order, VZ_vec3 const* const derivs, double u,
                  double v)
{
    surface_ = surface;
    point_ = p;
    u_param_ = u;
    v_param_ = v;
    point_known_ = true;
    params_known_ = true;
    if (order < 0)
        order = 0;
    if (deriv_order_ != order || !derivs_) {
        free_derivs();
        if (!allocate_derivs(order))
            return;
    }
    const int n = derivative_count(order);
    for (int i = 0; i < n; ++i)
        derivs_[i] = derivs[i];
    deriv_order_ = order;
}

void VZ_svec::adjust_p(VZ_vec3 const& p)
{
    point_ = p;
    point_known_ = true;
}

const VZ_resolution* VZ_svec::get_res() const
{
    return surface_->get_res();
}

VZ_vec3 const& VZ_svec::p() const
{
    if (!point_known_)
        const_cast<VZ_svec*>(this)->prepare_derivs(0);
    return point_;
}

double VZ_svec::u() const
{
    if (!params_known_ && point_known_)
        const_cast<VZ_svec*>(this)->prepare_uv(false, 0.0);
    return u_param_;
}

double VZ_svec::v() const
{
    if (!params_known_ && point_known_)
        const_cast<VZ_svec*>(this)->prepare_uv(false, 0.0);
    return v_param_;
}

VZ_vec3 const& VZ_svec::derivative(int order, int index) const
{
    if (!point_known_ || deriv_order_ < order)
        const_cast<VZ_svec*>(this)->prepare_derivs(order);
    if (deriv_order_ < order || !derivs_)
        return zero_vector;
    return derivs_[index];
}

bool VZ_svec::prepare_derivs(int order)
{
    if (point_known_ && deriv_order_ >= order)
        return true;
    if (!params_known_) {
        if (point_known_)
            params_known_ = surface_->parameters_of_point(point_, &u_param_, &v_param_);
        if (!params_known_)
            return false;
    }
    free_derivs();
    if (order > 0 && !allocate_derivs(order))
        return false;
    int achieved = 0;
    const bool ok = surface_->evaluate(u_param_, v_param_, order, &achieved, &point_, derivs_);
    point_known_ = ok;
    if (achieved < 0)
        achieved = 0;
    if (achieved > order)
        achieved = order;
    deriv_order_ = achieved;
    if (achieved == order)
        return ok;
    if (achieved < 1)
        free_derivs();
    return false;
}

bool VZ_svec::prepare_uv(bool, double)
{
    // A tolerant inversion is offered by free-form surfaces, which answer
    // it through their own parameters_of_point until they exist.
    if (params_known_ || !point_known_)
        return params_known_;
    params_known_ = surface_->parameters_of_point(point_, &u_param_, &v_param_);
    return params_known_;
}

bool VZ_svec::n(VZ_vec3* out, int order)
{
    if (!prepare_derivs(order + 1))
        return false;
    const VZ_vec3 Su = derivs_[PU];
    const VZ_vec3 Sv = derivs_[PV];
    const VZ_vec3 N = Su * Sv;
    const double g = N.length();
    const double small = min_resabs(get_res());
    if (g < small) {
        // A vanishing normal: fail at a singular point of the surface or on
        // a collapsed boundary; elsewhere go on with the small normal.
        if (surface_->is_singular() == VZ_ANSWER_YES)
            return false;
        VZ_geometry::parameter_property_type ut = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
        VZ_geometry::parameter_property_type vt = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
        double ul = 0.0, uh = 0.0, up = 0.0, vl = 0.0, vh = 0.0, vp = 0.0;
        int singular_ends = 0;
        if (surface_->parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &singular_ends) &&
            singular_ends != 0) {
            if ((singular_ends & (VZ_SINGULAR_U_LOW | VZ_SINGULAR_U_HIGH)) && Sv.length() < small)
                return false;
            if ((singular_ends & (VZ_SINGULAR_V_LOW | VZ_SINGULAR_V_HIGH)) && Su.length() < small)
                return false;
        }
        if (Su.length() < 1e-16 || Sv.length() < 1e-16 || g < 1e-16)
            return false;
    }
    const VZ_vec3 nn = N / g;
    out[0] = nn;
    if (order >= 1) {
        const VZ_vec3 Nu = derivs_[PUU] * Sv + Su * derivs_[PUV];
        const VZ_vec3 Nv = derivs_[PUV] * Sv + Su * derivs_[PVV];
        const double gu = nn.dot(Nu);
        const double gv = nn.dot(Nv);
        const VZ_vec3 nu = (Nu - gu * nn) / g;
        const VZ_vec3 nv = (Nv - gv * nn) / g;
        out[1] = nu;
        out[2] = nv;
        if (order >= 2) {
            const VZ_vec3 Nuu = derivs_[PUUU] * Sv + (2.0 * derivs_[PUU]) * derivs_[PUV] + Su * derivs_[PUUV];
            const VZ_vec3 Nuv = derivs_[PUUV] * Sv + derivs_[PUU] * derivs_[PVV] + Su * derivs_[PUVV];
            const VZ_vec3 Nvv = derivs_[PUVV] * Sv + (2.0 * derivs_[PUV]) * derivs_[PVV] + Su * derivs_[PVVV];
            const double guu = nu.dot(Nu) + nn.dot(Nuu);
            const double guv = nv.dot(Nu) + nn.dot(Nuv);
            const double gvv = nv.dot(Nv) + nn.dot(Nvv);
            out[3] = (Nuu - 2.0 * gu * nu - guu * nn) / g;
            out[4] = (Nuv - gu * nv - gv * nu - guv * nn) / g;
            out[5] = (Nvv - 2.0 * gv * nv - gvv * nn) / g;
        }
    }
    return true;
}

bool VZ_svec::puxpv(VZ_vec3* out, int order)
{
    if (!prepare_derivs(order + 1))
        return false;
    const VZ_vec3 Su = derivs_[PU];
    const VZ_vec3 Sv = derivs_[PV];
    out[0] = Su * Sv;
    if (order >= 1) {
        out[1] = derivs_[PUU] * Sv + Su * derivs_[PUV];
        out[2] = derivs_[PUV] * Sv + Su * derivs_[PVV];
        if (order >= 2) {
            out[3] = derivs_[PUUU] * Sv + (2.0 * derivs_[PUU]) * derivs_[PUV] + Su * derivs_[PUUV];
            out[4] = derivs_[PUUV] * Sv + derivs_[PUU] * derivs_[PVV] + Su * derivs_[PUVV];
            out[5] = derivs_[PUVV] * Sv + (2.0 * derivs_[PUV]) * derivs_[PVV] + Su * derivs_[PVVV];
        }
    }
    return true;
}

bool VZ_svec::x(VZ_vec3* out, int order)
{
    if (!prepare_derivs(order + 1))
        return false;
    const VZ_vec3 Su = derivs_[PU];
    const double f = Su.length();
    if (f < min_resabs(get_res()))
        return false;
    const VZ_vec3 xx = Su / f;
    out[0] = xx;
    if (order >= 1) {
        const VZ_vec3 Suu = derivs_[PUU];
        const VZ_vec3 Suv = derivs_[PUV];
        const VZ_vec3 xu = (Suu - xx.dot(Suu) * xx) / f;
        const VZ_vec3 xv = (Suv - xx.dot(Suv) * xx) / f;
        out[1] = xu;
        out[2] = xv;
        if (order >= 2) {
            const double a = xx.dot(Suu);
            const double b = xx.dot(Suv);
            out[3] = (derivs_[PUUU] - 2.0 * a * xu - (xu.dot(Suu) + xx.dot(derivs_[PUUU])) * xx) / f;
            out[4] = (derivs_[PUUV] - a * xv - b * xu - (xv.dot(Suu) + xx.dot(derivs_[PUUV])) * xx) / f;
            out[5] = (derivs_[PUVV] - 2.0 * b * xv - (xv.dot(Suv) + xx.dot(derivs_[PUVV])) * xx) / f;
        }
    }
    return true;
}

bool VZ_svec::y(VZ_vec3* out, int order)
{
    VZ_vec3 nn[6];
    VZ_vec3 xx[6];
    if (!n(nn, order) || !x(xx, order))
        return false;
    out[0] = nn[0] * xx[0];
    if (order >= 1) {
        out[1] = nn[0] * xx[1] + nn[1] * xx[0];
        out[2] = nn[0] * xx[2] + nn[2] * xx[0];
        if (order >= 2) {
            out[3] = nn[3] * xx[0] + 2.0 * (nn[1] * xx[1]) + nn[0] * xx[3];
            out[4] = nn[4] * xx[0] + nn[1] * xx[2] + nn[2] * xx[1] + nn[0] * xx[4];
            out[5] = nn[5] * xx[0] + 2.0 * (nn[2] * xx[2]) + nn[0] * xx[5];
        }
    }
    return true;
}

bool VZ_svec::pt(VZ_vec3* out, VZ_isopar::type type, int order)
{
    if (!prepare_derivs(order + 1))
        return false;
    const bool u_runs = type == VZ_isopar::VZ_ISOPAR_U_RUNS;
    out[0] = derivs_[u_runs ? PU : PV];
    if (order >= 1)
        out[1] = derivs_[u_runs ? PUU : PVV];
    if (order >= 2)
        out[2] = derivs_[u_runs ? PUUU : PVVV];
    return true;
}

bool VZ_svec::t(VZ_vec3* out, VZ_isopar::type type, int order)
{
    if (!prepare_derivs(order + 1))
        return false;
    const bool u_runs = type == VZ_isopar::VZ_ISOPAR_U_RUNS;
    const VZ_vec3 P1 = derivs_[u_runs ? PU : PV];
    const double f = P1.length();
    if (f < min_resabs(get_res()))
        return false;
    const VZ_vec3 T = P1 / f;
    out[0] = T;
    if (order >= 1) {
        const VZ_vec3 P2 = derivs_[u_runs ? PUU : PVV];
        const double h = T.dot(P2);
        const VZ_vec3 T1 = (P2 - h * T) / f;
        out[1] = T1;
        if (order >= 2) {
            const VZ_vec3 P3 = derivs_[u_runs ? PUUU : PVVV];
            out[2] = (P3 - 2.0 * h * T1 - (T1.dot(P2) + T.dot(P3)) * T) / f;
        }
    }
    return true;
}

VZ_vec3 VZ_svec::normal(bool* ok)
{
    return surface_->surface_normal(this, ok);
}

bool VZ_svec::normal(VZ_vec3* out)
{
    bool ok = false;
    *out = surface_->surface_normal(this, &ok);
    return ok;
}

double VZ_svec::normal_curvature(VZ_vec3 const& direction, bool* ok)
{
    const VZ_vec3 N = surface_->surface_normal(this, ok);
    if (!*ok)
        return 0.0;
    if ((direction * N).sq() < get_res()->resnor_squared()) {
        *ok = false;
        return 0.0;
    }
    double k = 0.0;
    *ok = surface_->normal_curvature(this, N, direction, &k);
    return k;
}

bool VZ_svec::intersection_tangent_and_curvature(VZ_vec3* tangent, VZ_vec3* curvature, VZ_svec* other)
{
    bool ok1 = false;
    bool ok2 = false;
    const VZ_vec3 N1 = normal(&ok1);
    if (!ok1)
        return false;
    const VZ_vec3 N2 = other->normal(&ok2);
    if (!ok2)
        return false;
    *tangent = N1 * N2;
    const double d = tangent->length();
    if (d < get_res()->resnor())
        return false;
    *tangent /= d;
    const double k1 = normal_curvature(*tangent, &ok1);
    if (!ok1)
        return false;
    const double k2 = other->normal_curvature(*tangent, &ok2);
    if (!ok2)
        return false;
    *curvature = (k1 * (N2 * *tangent) - k2 * (N1 * *tangent)) / d;
    return true;
}

bool VZ_svec::coincident(VZ_svec const& other) const
{
    return (p() - other.p()).sq() < get_res()->resabs_squared();
}

bool VZ_svec::coincident(VZ_vec3 const& point) const
{
    return (p() - point).sq() < get_res()->resabs_squared();
}

bool VZ_svec::in_valid_range()
{
    switch (surface_->identify()) {
    case VZ_GEOMETRY_PLANE:
    case VZ_GEOMETRY_CYLINDER:
    case VZ_GEOMETRY_SPHERE:
        return true;
    case VZ_GEOMETRY_CONE: {
        // On the cone's own nappe, not the opposite one.
        if (!prepare_derivs(0))
            return true;
        const VZ_cone* cone = dynamic_cast<const VZ_cone*>(surface_);
        return !cone || VZ_res_calculation(get_res()).on_half_cone(cone->con(), point_, true);
    }
    case VZ_GEOMETRY_TORUS: {
        // On the part of a self-intersecting torus that the record stands for.
        const VZ_torus* torus = dynamic_cast<const VZ_torus*>(surface_);
        if (!torus)
            return true;
        const VZ_tor3 t = torus->tor();
        if ((t.type() != VZ_tor3::VZ_TORUS_APPLE && t.type() != VZ_tor3::VZ_TORUS_LEMON) || !prepare_derivs(0))
            return true;
        return VZ_res_calculation(get_res()).in_valid_range(t, point_);
    }
    case VZ_GEOMETRY_ROLLING_BALL_SURFACE: {
        if (params_known_)
            return true;
        double u = 0.0;
        double v = 0.0;
        const VZ_vec3 position = p();
        if (!surface_->parameters_of_point(position, &u, &v))
            return false;
        set(surface_, position, u, v);
        return true;
    }
    default:
        break;
    }
    VZ_geometry::parameter_property_type ut = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
    VZ_geometry::parameter_property_type vt = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
    double ul = 0.0, uh = 0.0, up = 0.0, vl = 0.0, vh = 0.0, vp = 0.0;
    int singular_ends = 0;
    if (!surface_->parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &singular_ends))
        return false;
    const bool u_bounded = ut == VZ_geometry::VZ_PARAMETER_BOUNDED;
    const bool v_bounded = vt == VZ_geometry::VZ_PARAMETER_BOUNDED;
    if (!u_bounded && !v_bounded)
        return true;
    if (!prepare_uv(false, 0.0))
        return false;
    if (u_bounded && (u_param_ < ul || u_param_ > uh))
        return false;
    if (v_bounded && (v_param_ < vl || v_param_ > vh))
        return false;
    return true;
}

bool VZ_svec::on_boundary(bool* near, bool* on_collapsed)
{
    *near = false;
    *on_collapsed = false;
    VZ_geometry::parameter_property_type ut = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
    VZ_geometry::parameter_property_type vt = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
    double ul = 0.0, uh = 0.0, up = 0.0, vl = 0.0, vh = 0.0, vp = 0.0;
    int singular_ends = 0;
    if (!surface_->parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &singular_ends))
        return false;
    if (singular_ends != 0) {
        // A point at a collapsed end (an apex or pole) lies on all of it.
        if (!prepare_derivs(0))
            return false;
        const double um = (ul + uh) / 2.0;
        const double vm = (vl + vh) / 2.0;
        const struct {
            int bit;
            double u;
            double v;
        } ends[4] = {{VZ_SINGULAR_U_LOW, ul, vm},
                     {VZ_SINGULAR_U_HIGH, uh, vm},
                     {VZ_SINGULAR_V_LOW, um, vl},
                     {VZ_SINGULAR_V_HIGH, um, vh}};
        for (const auto& end : ends) {
            if (!(singular_ends & end.bit))
                continue;
            VZ_svec collapsed(surface_, end.u, end.v);
            if (collapsed.prepare_derivs(0) && collapsed.coincident(*this)) {
                *near = true;
                *on_collapsed = true;
                return true;
            }
        }
    }
    if (!prepare_uv(false, 0.0) || !prepare_derivs(1))
        return false;
    const double su = derivs_[PU].length();
    const double sv = derivs_[PV].length();
    if (su < 1e-20 || sv < 1e-20)
        return false;
    if (ut == VZ_geometry::VZ_PARAMETER_PERIODIC) {
        if (u_param_ > uh)
            u_param_ -= up;
        else if (u_param_ < ul)
            u_param_ += up;
    }
    if (vt == VZ_geometry::VZ_PARAMETER_PERIODIC) {
        if (v_param_ > vh)
            v_param_ -= vp;
        else if (v_param_ < vl)
            v_param_ += vp;
    }
    const double h = get_res()->resabs();
    const bool u_near =
        ut != VZ_geometry::VZ_PARAMETER_PERIODIC && (ul > u_param_ - h / su || uh < u_param_ + h / su);
    const bool v_near =
        vt != VZ_geometry::VZ_PARAMETER_PERIODIC && (vl > v_param_ - h / sv || vh < v_param_ + h / sv);
    *near = u_near || v_near;
    return true;
}

bool VZ_svec::snap()
{
    if (!prepare_uv(false, 0.0))
        return false;
    VZ_geometry::parameter_property_type ut = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
    VZ_geometry::parameter_property_type vt = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
    double ul = 0.0, uh = 0.0, up = 0.0, vl = 0.0, vh = 0.0, vp = 0.0;
    int singular_ends = 0;
    if (!surface_->parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &singular_ends))
        return false;
    double u = u_param_;
    double v = v_param_;
    if (ut == VZ_geometry::VZ_PARAMETER_BOUNDED) {
        if (u < ul)
            u = ul;
        else if (u > uh)
            u = uh;
    }
    if (vt == VZ_geometry::VZ_PARAMETER_BOUNDED) {
        if (v < vl)
            v = vl;
        else if (v > vh)
            v = vh;
    }
    if (u != u_param_ || v != v_param_)
        set(surface_, u, v);
    return true;
}
