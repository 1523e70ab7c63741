#include "v6n/geometry/curves/ellipse.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr int plane_record_words = 7;

}  // namespace

VZ_ellipse::VZ_ellipse(VZ_world* w, const VZ_vec3& centre, const VZ_vec3& normal, const VZ_vec3& major_direction,
                       const double& major_radius, const double& minor_radius)
    : VZ_track(w),
      geom3_(V6N_core_new<VZ_ell3>(centre, normal, major_direction, normal * major_direction, major_radius,
                                   minor_radius,
                                   std::sqrt((major_radius * major_radius + minor_radius * minor_radius) / 2.0)))
{
    set_plane_record();
    if (!geom3_ && simplification_) {
        centre.array_out(simplification_);
        normal.array_out(simplification_ + 3);
    }
}

VZ_ellipse::VZ_ellipse(VZ_world* w, VZ_ell3* record) : VZ_track(w), geom3_(record)
{
    set_plane_record();
}

VZ_ellipse::~VZ_ellipse()
{
    V6N_core_delete(geom3_);
}

void VZ_ellipse::set_plane_record()
{
    // The generic track services take an ellipse for a planar curve.
    simplification_kind_ = 3;
    if (!simplification_)
        simplification_ = static_cast<double*>(
            V6N_core_memory::singleton().allocate(plane_record_words * sizeof(double)));
    if (!simplification_)
        return;
    for (int i = 0; i < plane_record_words; ++i)
        simplification_[i] = 0.0;
    if (geom3_) {
        geom3_->centre().array_out(simplification_);
        geom3_->normal().array_out(simplification_ + 3);
    }
}

void VZ_ellipse::detach_geom3()
{
    geom3_ = nullptr;
}

VZ_geometry_type VZ_ellipse::identify() const
{
    return VZ_GEOMETRY_ELLIPSE;
}

bool VZ_ellipse::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_ELLIPSE, type);
}

void VZ_ellipse::transform(VZ_transform3* t)
{
    VZ_track::transform(t);
    if (!geom3_ || !t)
        return;
    t->apply(&geom3_->centre());
    t->apply_rotation(&geom3_->normal(), false);
    t->apply_rotation(&geom3_->major_dir(), false);
    t->apply_rotation(&geom3_->minor_dir(), false);
}

VZ_ell3 VZ_ellipse::external_ell() const
{
    double centre[3] = {0.0, 0.0, 0.0};
    double normal[3] = {0.0, 0.0, 1.0};
    double major[3] = {1.0, 0.0, 0.0};
    double a = 0.0;
    double b = 0.0;
    if (VZ_FVZ_manager* manager = world->fvz_manager())
        manager->call_ellipse_data(world->application(), get_ap(), centre, normal, major, &a, &b);
    const VZ_vec3 n(normal);
    const VZ_vec3 u(major);
    return VZ_ell3(VZ_vec3(centre), n, u, n * u, a, b, 1.0);
}

void VZ_ellipse::fill_cache()
{
    if (!get_ap())
        return;
    if (!geom3_)
        geom3_ = V6N_core_new<VZ_ell3>();
    if (geom3_)
        *geom3_ = external_ell();
}

void VZ_ellipse::empty_cache()
{
    if (!get_ap())
        return;
    V6N_core_delete(geom3_);
    geom3_ = nullptr;
}

VZ_ell3 VZ_ellipse::ell() const
{
    VZ_ell3 e = *geom3_;
    const VZ_transform3* t = my_transform();
    if (placed_by(t)) {
        t->apply(&e.centre());
        t->apply_rotation(&e.normal(), true);
        t->apply_rotation(&e.major_dir(), false);
        t->apply_rotation(&e.minor_dir(), false);
    }
    return e;
}

void VZ_ellipse::set_ellipse_and_track_data(const VZ_vec3& centre, const VZ_vec3& normal,
                                            const VZ_vec3& major_direction, const double& major_radius,
                                            const double& minor_radius)
{
    set_data();
    if (!geom3_)
        return;
    geom3_->centre() = centre;
    geom3_->normal() = normal;
    geom3_->major_dir() = major_direction;
    geom3_->minor_dir() = normal * major_direction;
    geom3_->major_radius() = major_radius;
    geom3_->minor_radius() = minor_radius;
    set_plane_record();
}

bool VZ_ellipse::parameter_property(parameter_property_type* type, double* low, double* high, double* period)
{
    *type = VZ_PARAMETER_PERIODIC;
    *low = 0.0;
    *high = two_pi;
    *period = two_pi;
    return true;
}

bool VZ_ellipse::periodic(double* period)
{
    if (period)
        *period = two_pi;
    return true;
}

bool VZ_ellipse::evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool)
{
    VZ_res_calculation calc(get_res());
    *point = calc.vec_from_parameter(ell(), t, n_derivs, derivs);
    if (n_got)
        *n_got = n_derivs;
    return true;
}

double VZ_ellipse::angle_of(const VZ_vec3& p) const
{
    const VZ_ell3 e = ell();
    const VZ_vec3 d = p - e.centre();
    double t = std::atan2(d.dot(e.minor_dir()) / e.minor_radius(), d.dot(e.major_dir()) / e.major_radius());
    if (t < 0.0)
        t += two_pi;
    return t;
}

bool VZ_ellipse::parameterise_cvec(VZ_cvec* c)
{
    if (c->t_is_set())
        return true;
    c->t(angle_of(c->pvec()));
    return true;
}

bool VZ_ellipse::parameterise_positioned_cvec(VZ_cvec* c)
{
    if (c->t_is_set())
        return true;
    VZ_vec3 p = c->pvec();
    const VZ_transform3* t = my_transform();
    if (!VZ_transform3::is_identity(t))
        t->apply(&p);
    c->t(angle_of(p));
    return true;
}

bool VZ_ellipse::is_planar(bool* planar, VZ_pla3* plane)
{
    const VZ_ell3 e = ell();
    if (plane)
        *plane = e.plane();
    *planar = true;
    return true;
}

bool VZ_ellipse::coincident_point(VZ_vec3 const& p, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result)
{
    const VZ_ell3 e = ell();
    const double a = e.major_radius();
    const double b = e.minor_radius();
    const double resabs = get_res()->resabs();
    const double rr = get_res()->resabs_squared();
    if (start && (start->pvec() - p).sq() < rr) {
        if (result)
            *result = *start;
        return true;
    }
    if (end && (end->pvec() - p).sq() < rr) {
        if (result)
            *result = *end;
        return true;
    }
    VZ_res_calculation calc(get_res());
    double angle = 0.0;
    bool on = false;
    if (a <= 50.0 * b && 10.0 * a * resabs <= b * b) {
        on = calc.coincident_point(e, p, &angle);
    } else {
        // Too flat to decide in closed form: the nearest of a fine sample
        // of the ellipse, refined by bisection on the angle.
        const int n = 720;
        double best = -1.0;
        for (int i = 0; i < n; ++i) {
            const double t = two_pi * i / n;
            const double d = (calc.vec_from_parameter(e, t, 0, nullptr) - p).sq();
            if (best < 0.0 || d < best) {
                best = d;
                angle = t;
            }
        }
        double step = two_pi / n;
        for (int k = 0; k < 60; ++k) {
            step /= 2.0;
            const double lo = (calc.vec_from_parameter(e, angle - step, 0, nullptr) - p).sq();
            const double hi = (calc.vec_from_parameter(e, angle + step, 0, nullptr) - p).sq();
            if (lo < best) {
                best = lo;
                angle -= step;
            } else if (hi < best) {
                best = hi;
                angle += step;
            }
        }
        on = best < rr;
    }
    if (!on)
        return false;
    if (angle < 0.0)
        angle += two_pi;
    VZ_cvec point;
    point.set(this, p, angle, 0, nullptr);
    if (start && end && !cvec_in_seg(start, end, &point))
        return false;
    if (result)
        *result = point;
    return true;
}

bool VZ_ellipse::vec_in_seg(VZ_vec3 const& a, VZ_vec3 const& b, VZ_vec3 const& p)
{
    const double rr = get_res()->resabs_squared();
    if ((a - b).sq() < rr || (p - a).sq() < rr || (p - b).sq() < rr)
        return true;
    // The arc from a runs towards increasing parameter: p lies on it when
    // its angle from a does not pass b's.
    const double ta = angle_of(a);
    double tb = angle_of(b);
    double tp = angle_of(p);
    VZ_pull_into_range(&tb, ta, two_pi);
    VZ_pull_into_range(&tp, ta, two_pi);
    return tp <= tb;
}

bool VZ_ellipse::cvec_in_seg(VZ_cvec* a, VZ_cvec* b, VZ_cvec* p)
{
    return vec_in_seg(a->pvec(), b->pvec(), p->pvec());
}

double VZ_ellipse::param_scale()
{
    return geom3_ ? geom3_->param_scale() : 1.0;
}

bool VZ_ellipse::find_extremes(VZ_cvec* start, VZ_cvec* end, const VZ_vec3& d, VZ_vec3* highest, VZ_vec3* lowest)
{
    const VZ_vec3 S = start->pvec();
    const VZ_vec3 E = end->pvec();
    const VZ_ell3 e = ell();
    const double rr = get_res()->resabs_squared();
    if ((d * e.normal()).sq() < get_res()->resnor_squared()) {
        *highest = E;
        *lowest = S;
        return true;
    }
    const bool end_higher = (E - S).dot(d) >= 0.0;
    const VZ_vec3 high_end = end_higher ? E : S;
    const VZ_vec3 low_end = end_higher ? S : E;
    VZ_res_calculation calc(get_res());
    VZ_vec3 high;
    VZ_vec3 low;
    if (!calc.extrema(e, d, &high, &low)) {
        *highest = high_end;
        *lowest = low_end;
        return true;
    }
    if ((E - S).sq() >= rr) {
        if ((high - S).sq() >= rr && (high - E).sq() >= rr && !vec_in_seg(S, E, high))
            high = high_end;
        if ((low - S).sq() >= rr && (low - E).sq() >= rr && !vec_in_seg(S, E, low))
            low = low_end;
    }
    *highest = high;
    *lowest = low;
    return true;
}

VZ_ellipse* VZ_ellipse::replicate_ellipse(VZ_transform3* t)
{
    VZ_ellipse* copy = nullptr;
    if (t) {
        VZ_ell3 e = ell();
        t->apply(&e.centre());
        t->apply_rotation(&e.normal(), false);
        t->apply_rotation(&e.major_dir(), false);
        t->apply_rotation(&e.minor_dir(), false);
        VZ_ell3* record = V6N_core_new<VZ_ell3>(e);
        if (!record)
            return nullptr;
        copy = V6N_core_new<VZ_ellipse>(world, record);
        if (!copy) {
            V6N_core_delete(record);
            return nullptr;
        }
    } else {
        // Without a transform the replica refers to this ellipse's record;
        // its holder detaches the record before destroying the replica.
        copy = V6N_core_new<VZ_ellipse>(world, geom3_);
        if (!copy)
            return nullptr;
    }
    if (bounds_)
        copy->set_bounds(bounds_[0], bounds_[1]);
    copy->replicate_march(this, t);
    return copy;
}

VZ_track* VZ_ellipse::replicate_curve(VZ_transform3* t)
{
    return replicate_ellipse(t);
}
