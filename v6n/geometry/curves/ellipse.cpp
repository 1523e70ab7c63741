#include "v6n/geometry/curves/ellipse.h"

#include <cmath>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/view.h"
#include "v6n/hidden/enter_leave.h"
#include "v6n/hidden/svec_crossing.h"
#include "v6n/model/edge.h"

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
    const VZ_resolution* res = get_res();
    if (!(a <= 50.0 * b && 10.0 * a * res->resabs() <= b * b))
        return VZ_track::coincident_point(p, start, end, result);
    const double rr = res->resabs_squared();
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
    double angle = 0.0;
    if (!VZ_res_calculation(res).coincident_point(e, p, &angle))
        return false;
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
    return VZ_track::vec_in_seg(a, b, p);
}

bool VZ_ellipse::cvec_in_seg(VZ_cvec* a, VZ_cvec* b, VZ_cvec* p)
{
    const double rr = get_res()->resabs_squared();
    if ((a->pvec() - b->pvec()).sq() < rr || (p->pvec() - a->pvec()).sq() < rr ||
        (p->pvec() - b->pvec()).sq() < rr)
        return true;
    return VZ_track::cvec_in_seg(a, b, p);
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

VZ_intersection_count VZ_ellipse::fuzzy_plane_intersection(VZ_vec3* points, VZ_vec3 const& start,
                                                           VZ_vec3 const& end, VZ_pla3* plane, bool directed)
{
    const VZ_resolution* res = get_res();
    const double r = res->resabs();
    VZ_res_calculation calc(res);
    const VZ_ell3 e = ell();
    const VZ_vec3& n = plane->normal();
    VZ_vec3 X[2];
    const VZ_intersection_dim dim = calc.intersect_pla(&X[0], &X[1], e, *plane);
    if (dim == VZ_INTERSECTION_DIM_SURFACE)
        return -1;
    if (dim == VZ_INTERSECTION_DIM_NONE)
        return 0;
    const bool closed = (end - start).length() < r;
    const double ds = std::fabs((start - plane->point()).dot(n));
    const double de = std::fabs((end - plane->point()).dot(n));
    if (dim == VZ_INTERSECTION_DIM_POINT) {
        if (closed || !(n.dot(e.centre() - plane->point()) > 0.0))
            return 0;
        if (de < r) {
            points[0] = end;
            return 1;
        }
        if (ds < r) {
            points[0] = start;
            return 1;
        }
        return 0;
    }
    if (closed) {
        points[0] = X[0];
        points[1] = X[1];
        return 2;
    }
    const VZ_vec3 K = (start - end) * e.normal();
    bool keep[2];
    for (int i = 0; i < 2; ++i)
        keep[i] = (X[i] - end).dot(K) > 0.0;
    if (de < r) {
        const int near = (X[0] - end).sq() <= (X[1] - end).sq() ? 0 : 1;
        keep[near] = !directed || calc.tangent(e, end).dot(n) > 0.0;
    }
    if (ds < r) {
        const int near = (X[0] - start).sq() <= (X[1] - start).sq() ? 0 : 1;
        keep[near] = !directed || calc.tangent(e, start).dot(n) < 0.0;
    }
    int k = 0;
    for (int i = 0; i < 2; ++i)
        if (keep[i])
            points[k++] = X[i];
    return k;
}

bool VZ_ellipse::segment_against_plane(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_pla3* plane,
                                       VZ_svec_crossing* at_start, VZ_svec_crossing* at_end, VZ_svec_stack*,
                                       VZ_surface*, bool)
{
    const VZ_resolution* res = get_res();
    const double r = res->resabs();
    VZ_res_calculation calc(res);
    VZ_cvec first = start ? *start : (edge() ? edge()->start_cvec() : start_cvec());
    VZ_cvec last = end ? *end : (edge() ? edge()->end_cvec() : end_cvec());
    const VZ_vec3 S = first.pvec();
    const VZ_vec3 E = last.pvec();
    const VZ_ell3 e = ell();
    const VZ_vec3& n = plane->normal();
    auto height = [&](const VZ_vec3& p) { return (p - plane->point()).dot(n); };
    VZ_vec3 X[2];
    const VZ_intersection_dim dim = calc.intersect_pla(&X[0], &X[1], e, *plane);
    bool state = height(e.centre()) > -r;
    set->set_start_logical(state, 0);
    const bool closed = (E - S).length() < r;
    const bool start_on = std::fabs(height(S)) < r;
    const bool end_on = std::fabs(height(E)) < r;
    auto mark = [&](VZ_svec_crossing* record, const VZ_vec3& p, bool side) {
        record->on_surface = true;
        record->set(record->surface(), p);
        record->side = side;
    };
    if (dim == VZ_INTERSECTION_DIM_CURVE) {
        state = height(S) > 0.0;
        bool keep[2] = {true, true};
        if (!closed) {
            const VZ_vec3 side = (E - S) * e.normal();
            for (int i = 0; i < 2; ++i)
                keep[i] = (X[i] - S).dot(side) > 0.0;
        }
        if (start_on) {
            state = calc.tangent(e, S).dot(n) > 0.0;
            keep[(X[0] - S).sq() <= (X[1] - S).sq() ? 0 : 1] = false;
        }
        if (!closed && end_on)
            keep[(X[0] - E).sq() <= (X[1] - E).sq() ? 0 : 1] = false;
        set->set_start_logical(state, 0);
        for (int i = 0; i < 2; ++i) {
            if (!keep[i])
                continue;
            VZ_cvec crossing(this, X[i]);
            set->add_crossing_point(Rparameter(&first, &crossing));
        }
        if (at_start && start_on)
            mark(at_start, S, state);
        if (at_end && (end_on || (closed && start_on)))
            mark(at_end, E, set->count() > 0 ? !state : state);
    } else if (dim == VZ_INTERSECTION_DIM_POINT) {
        if (at_start && start_on)
            mark(at_start, S, state);
        if (at_end && end_on)
            mark(at_end, E, state);
    }
    return dim == VZ_INTERSECTION_DIM_SURFACE;
}

bool VZ_ellipse::calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec* start, VZ_cvec* end)
{
    if (view->perspective())
        return VZ_curve::calc_depth_box_of_segment(view, depth, start, end);
    VZ_cvec first = start ? *start : start_cvec();
    VZ_cvec last = end ? *end : end_cvec();
    const VZ_vec3 w = view->eye();
    const VZ_vec3 O = view->reference();
    VZ_vec3 highest;
    VZ_vec3 lowest;
    find_extremes(&first, &last, -w, &highest, &lowest);
    depth->set(-w.dot(lowest - O), -w.dot(highest - O));
    return true;
}

bool VZ_ellipse::calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end)
{
    const VZ_resolution* res = get_res();
    if (!view->perspective()) {
        VZ_cvec first = start ? *start : start_cvec();
        VZ_cvec last = end ? *end : end_cvec();
        const VZ_vec3 O = view->reference();
        double low[2];
        double high[2];
        const VZ_vec3 axes[2] = {view->x_axis(), view->y_axis()};
        for (int k = 0; k < 2; ++k) {
            VZ_vec3 highest;
            VZ_vec3 lowest;
            find_extremes(&first, &last, axes[k], &highest, &lowest);
            low[k] = (lowest - O).dot(axes[k]);
            high[k] = (highest - O).dot(axes[k]);
        }
        const double r = res->resabs();
        box->set_rectangular(true);
        box->set_box(low[0] - r, high[0] + r, low[1] - r, high[1] + r);
        return true;
    }
    int n = 0;
    VZ_cvec* points = nullptr;
    double chordal = 0.0;
    if (!march_default(start, end, &n, &points, &chordal) || n < 2) {
        if (points)
            V6N_delete_cvec_array(points);
        box->set_infinite(res->infinity());
        return false;
    }
    view->invalidate_box(box);
    if (view->spherical()) {
        view->set_box_from_tube(box, points[0].pvec(), points[1].pvec(), &chordal);
        for (int i = 1; i + 1 < n; ++i) {
            VZ_box2 step(false);
            view->set_box_from_tube(&step, points[i].pvec(), points[i + 1].pvec(), &chordal);
            box->extend_box(&step, res);
        }
        view->extend_box_by_margin(box, 5.0 * res->resnor());
    } else {
        box->unset_box();
        auto add = [&](const VZ_vec3& p) {
            VZ_box2 point_box(true);
            view->set_point_box(&point_box, p);
            view->extend_box_by_margin(&point_box, view->projected_radius(p, &chordal));
            box->extend_box(&point_box, res);
        };
        add(start ? start->pvec() : points[0].pvec());
        add(end ? end->pvec() : points[n - 1].pvec());
        for (int i = 0; i < n; ++i)
            add(points[i].pvec());
    }
    V6N_delete_cvec_array(points);
    return true;
}
