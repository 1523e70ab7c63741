// The five edge kinds: construction over their curves, boxes, tangent
// ranges in a view, geometry from the host and replication of the curve.

#include <cmath>

#include "v6n/clearance/poly3.h"
#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/ellipse.h"
#include "v6n/geometry/curves/gencurve.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/curves/polyline.h"
#include "v6n/geometry/curves/segment_samples.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/freeform/frustum_box.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/sarc.h"
#include "v6n/model/sarc_splits.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double large_arc = pi - pi / 32.0;
constexpr double small_angle = pi / 32.0;
const VZ_vec3 axes[3] = {VZ_vec3(1.0, 0.0, 0.0), VZ_vec3(0.0, 1.0, 0.0), VZ_vec3(0.0, 0.0, 1.0)};

// The curve's points at the ends of a replicated edge: the source's local
// points moved by t, with their parameters when they were valid.
void replica_ends(const VZ_cvec& s, const VZ_cvec& e, VZ_curve* curve, VZ_transform3* t, VZ_cvec* start,
                  VZ_cvec* end)
{
    VZ_vec3 ps = s.pvec();
    VZ_vec3 pe = e.pvec();
    if (t) {
        t->apply(&ps);
        t->apply(&pe);
    }
    if (s.t_is_set())
        start->set(curve, ps, s.t(), 0, nullptr);
    else
        start->set(curve, ps);
    if (e.t_is_set())
        end->set(curve, pe, e.t(), 0, nullptr);
    else
        end->set(curve, pe);
}

int new_tag(VZ_world* world)
{
    return world ? world->allocate_tag() : 0;
}

}  // namespace

// ----------------------------------------------------------------- linear

V6N_linear_edge::V6N_linear_edge(V6N_AG* ap, int tag, VZ_line* line, VZ_cvec* start, VZ_cvec* end,
                                 VZ_world* world, V6N_primitive* master)
    : V6N_edge(ap, tag, line, start, end, world, master),
      line_(line),
      convexity_cached_(false),
      cached_convexity_(VZ_CONVEXITY_UNKNOWN)
{
    if (line_) {
        start_.curve(line_);
        end_.curve(line_);
        line_->parameterise_cvec(&start_);
        line_->parameterise_cvec(&end_);
    }
}

V6N_linear_edge::~V6N_linear_edge()
{
    V6N_core_delete(line_);
}

V6N_primitive_type V6N_linear_edge::identify() const
{
    return V6N_PRIMITIVE_TYPE_LINEAR_EDGE;
}

bool V6N_linear_edge::am_i_a(V6N_primitive_type type) const
{
    return V6N_edge::am_i_a(type) || type == V6N_PRIMITIVE_TYPE_LINEAR_EDGE;
}

VZ_geometry* V6N_linear_edge::geometry() const
{
    return line_;
}

VZ_curve* V6N_linear_edge::curve() const
{
    return line_;
}

void V6N_linear_edge::set_tangent_range_in_view(VZ_view* view)
{
    if (view->perspective()) {
        set_tangent_range(0xFFFFFFFFu);
        return;
    }
    const VZ_cvec s = start_cvec();
    const VZ_cvec e = end_cvec();
    set_tangent_range(view->direction_sectors(e.pvec() - s.pvec()));
}

void V6N_linear_edge::redefine_geometry()
{
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager || !line_)
        return;
    double point[3];
    double direction[3];
    double s[3];
    double e[3];
    if (manager->call_line_data(w->application(), get_ap(), point, direction) != V6N_F_OUTCOME_OK)
        return;
    if (manager->call_edge_data(w->application(), get_ap(), s, e) != V6N_F_OUTCOME_OK)
        return;
    line_->set_data(VZ_vec3(point), VZ_vec3(direction));
    set_start_pvec(VZ_vec3(s));
    set_end_pvec(VZ_vec3(e));
}

V6N_edge* V6N_linear_edge::replicate_edge_geometry(VZ_transform3* t) const
{
    // Without a transform the copy gets a record of its own, so that each
    // edge frees its own line.
    VZ_line* line = nullptr;
    if (t)
        line = line_ ? line_->replicate_line(t) : nullptr;
    else if (line_ && line_->has_record())
        line = V6N_core_new<VZ_line>(get_world(), *line_->record());
    if (!line)
        return nullptr;
    VZ_cvec s;
    VZ_cvec e;
    replica_ends(start_, end_, line, t, &s, &e);
    const int tag = new_tag(get_world());
    if (tag == 0) {
        V6N_core_delete(line);
        return nullptr;
    }
    V6N_linear_edge* copy = V6N_core_new<V6N_linear_edge>(get_ap(), tag, line, &s, &e, get_world(),
                                                          const_cast<V6N_linear_edge*>(this));
    if (!copy)
        V6N_core_delete(line);
    return copy;
}

// --------------------------------------------------------------- circular

V6N_circular_edge::V6N_circular_edge(V6N_AG* ap, int tag, VZ_circle* circle, VZ_cvec* start, VZ_cvec* end,
                                     VZ_world* world, V6N_primitive* master)
    : V6N_edge(ap, tag, circle, start, end, world, master), circle_(circle)
{
    if (circle_) {
        start_.curve(circle_);
        end_.curve(circle_);
        circle_->parameterise_cvec(&start_);
        circle_->parameterise_cvec(&end_);
    }
}

V6N_circular_edge::~V6N_circular_edge()
{
    V6N_core_delete(circle_);
}

V6N_primitive_type V6N_circular_edge::identify() const
{
    return V6N_PRIMITIVE_TYPE_CIRCULAR_EDGE;
}

bool V6N_circular_edge::am_i_a(V6N_primitive_type type) const
{
    return V6N_edge::am_i_a(type) || type == V6N_PRIMITIVE_TYPE_CIRCULAR_EDGE;
}

VZ_geometry* V6N_circular_edge::geometry() const
{
    return circle_;
}

VZ_curve* V6N_circular_edge::curve() const
{
    return circle_;
}

VZ_box3* V6N_circular_edge::set_box()
{
    base_box();
    if (!circle_ || !circle_->has_record())
        return &box_;
    const VZ_cir3& cr = *circle_->record();
    const VZ_vec3 c = cr.centre();
    const VZ_vec3 n = cr.axis();
    const double r = cr.radius();
    VZ_world* w = get_world();
    bool any = false;
    double m = 0.0;
    if (w && w->tolerant_algorithm())
        m = largest_fin_tolerance(&any);
    const bool is_closed = closed();
    const double resabs = get_res()->resabs();
    VZ_res_calculation calc(get_res());
    for (const VZ_vec3& e : axes) {
        const VZ_vec3 wv = n * (e * n);
        const double u = wv.length();
        if (r * u > resabs) {
            const VZ_vec3 P = c + wv * (r / u);
            const VZ_vec3 Q = c - wv * (r / u);
            if (is_closed || calc.vec_in_seg(cr, start_.pvec(), end_.pvec(), P))
                box_.extend_box(P + e * m);
            if (is_closed || calc.vec_in_seg(cr, start_.pvec(), end_.pvec(), Q))
                box_.extend_box(Q - e * m);
        } else if (any) {
            box_.extend_box(start_.pvec() + e * m);
            box_.extend_box(start_.pvec() - e * m);
        }
    }
    return &box_;
}

void V6N_circular_edge::set_tangent_range_in_view(VZ_view* view)
{
    if (view->perspective() || !circle_) {
        set_tangent_range(0xFFFFFFFFu);
        return;
    }
    const VZ_vec3 v = view->view_vector();
    const VZ_cir3 c = circle_->cir();
    const VZ_vec3 n = c.axis();
    const double r = c.radius();
    const double resabs = get_res()->resabs();
    const double nv = std::fabs(n.dot(v));
    if (nv * 2.0 * r < resabs) {
        set_tangent_range(view->direction_sectors((n * v) * (2.0 * r)));
        return;
    }
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    VZ_res_calculation calc(get_res());
    const bool large = closed() || calc.parameter(c, s.pvec(), e.pvec()) > large_arc;
    if (!large) {
        set_tangent_range(view->sectors_between(circle_->tangent(&s), circle_->tangent(&e)));
        return;
    }
    set_tangent_range(0xFFFFFFFFu);
    const double alpha = std::asin(resabs / (2.0 * r * nv));
    if (alpha > small_angle) {
        const VZ_vec3 point = c.centre() + (n * v) * r;
        const double o = calc.parameter(c, s.pvec(), point);
        VZ_cvec a;
        VZ_cvec b;
        a.set(circle_, calc.vec_from_parameter(c, s.pvec(), o + alpha, 0, nullptr));
        b.set(circle_, calc.vec_from_parameter(c, s.pvec(), o - alpha, 0, nullptr));
        set_tangent_range(view->sectors_between(-circle_->tangent(&a), circle_->tangent(&b)));
    }
}

void V6N_circular_edge::redefine_geometry()
{
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager || !circle_)
        return;
    double centre[3];
    double normal[3];
    double radius = 0.0;
    double s[3];
    double e[3];
    if (manager->call_circle_data(w->application(), get_ap(), centre, normal, &radius) != V6N_F_OUTCOME_OK)
        return;
    if (manager->call_edge_data(w->application(), get_ap(), s, e) != V6N_F_OUTCOME_OK)
        return;
    const VZ_vec3 c(centre);
    const VZ_vec3 start(s);
    circle_->set_data(c, -VZ_vec3(normal), VZ_unit_vector(start - c), radius);
    start_.set(circle_, start, 0.0, 0, nullptr);
    set_end_pvec(VZ_vec3(e));
}

V6N_edge* V6N_circular_edge::replicate_edge_geometry(VZ_transform3* t) const
{
    VZ_circle* circle = nullptr;
    if (t) {
        circle = circle_ ? circle_->replicate_circle(t) : nullptr;
    } else if (circle_ && circle_->has_record()) {
        circle = V6N_core_new<VZ_circle>(get_world(), *circle_->record(), circle_->xaxis());
    }
    if (!circle)
        return nullptr;
    VZ_cvec s;
    VZ_cvec e;
    replica_ends(start_, end_, circle, t, &s, &e);
    const int tag = new_tag(get_world());
    if (tag == 0) {
        V6N_core_delete(circle);
        return nullptr;
    }
    V6N_circular_edge* copy = V6N_core_new<V6N_circular_edge>(get_ap(), tag, circle, &s, &e, get_world(),
                                                              const_cast<V6N_circular_edge*>(this));
    if (!copy)
        V6N_core_delete(circle);
    return copy;
}

// ------------------------------------------------------------- elliptical

V6N_elliptical_edge::V6N_elliptical_edge(V6N_AG* ap, int tag, VZ_ellipse* ellipse, VZ_cvec* start, VZ_cvec* end,
                                         VZ_world* world, V6N_primitive* master)
    : V6N_edge(ap, tag, ellipse, start, end, world, master), ellipse_(ellipse)
{
    if (ellipse_) {
        start_.curve(ellipse_);
        end_.curve(ellipse_);
    }
    set_hierarchically_analytic(false);
}

V6N_elliptical_edge::~V6N_elliptical_edge()
{
    V6N_core_delete(ellipse_);
}

V6N_primitive_type V6N_elliptical_edge::identify() const
{
    return V6N_PRIMITIVE_TYPE_ELLIPTICAL_EDGE;
}

bool V6N_elliptical_edge::am_i_a(V6N_primitive_type type) const
{
    return V6N_edge::am_i_a(type) || type == V6N_PRIMITIVE_TYPE_ELLIPTICAL_EDGE;
}

VZ_geometry* V6N_elliptical_edge::geometry() const
{
    return ellipse_;
}

VZ_curve* V6N_elliptical_edge::curve() const
{
    return ellipse_;
}

VZ_box3* V6N_elliptical_edge::set_box()
{
    if (get_frustum_box(&box_))
        return &box_;
    base_box();
    if (!ellipse_ || !ellipse_->has_record())
        return &box_;
    const VZ_ell3& er = *ellipse_->record();
    const VZ_vec3 c = er.centre();
    const VZ_vec3 A = er.major_dir() * er.major_radius();
    const VZ_vec3 B = (er.major_dir() * er.normal()) * er.minor_radius();
    const double resabs = get_res()->resabs();
    const bool is_closed = (start_.pvec() - end_.pvec()).sq() < get_res()->resabs_squared();
    double m = 0.0;
    VZ_world* w = get_world();
    if (w && w->tolerant_algorithm()) {
        double tol = 0.0;
        if (is_tolerant(&tol, true))
            m = tol;
    }
    // The angle of a local point of the ellipse, for the arc test.
    auto angle_of = [&](const VZ_vec3& p) {
        const VZ_vec3 d = p - c;
        double a = std::atan2(d.dot(er.minor_dir()) / er.minor_radius(), d.dot(er.major_dir()) / er.major_radius());
        if (a < 0.0)
            a += 2.0 * pi;
        return a;
    };
    auto on_arc = [&](const VZ_vec3& p) {
        if (is_closed)
            return true;
        const double rr = get_res()->resabs_squared();
        if ((p - start_.pvec()).sq() < rr || (p - end_.pvec()).sq() < rr)
            return true;
        const double ts = angle_of(start_.pvec());
        double te = angle_of(end_.pvec());
        double tp = angle_of(p);
        VZ_pull_into_range(&te, ts, 2.0 * pi);
        VZ_pull_into_range(&tp, ts, 2.0 * pi);
        return tp <= te;
    };
    for (const VZ_vec3& e : axes) {
        const double a = A.dot(e);
        const double b = B.dot(e);
        const double s = std::sqrt(a * a + b * b);
        if (s > resabs) {
            const VZ_vec3 D = A * (a / s) + B * (b / s);
            if (on_arc(c + D))
                box_.extend_box(c + D + e * m);
            if (on_arc(c - D))
                box_.extend_box(c - D - e * m);
        }
    }
    return &box_;
}

void V6N_elliptical_edge::set_tangent_range_in_view(VZ_view* view)
{
    if (view->perspective() || !ellipse_) {
        set_tangent_range(0xFFFFFFFFu);
        return;
    }
    const VZ_vec3 v = view->view_vector();
    const VZ_ell3 el = ellipse_->ell();
    const VZ_vec3 n = el.normal();
    const double rho = std::sqrt((el.major_radius() * el.major_radius() + el.minor_radius() * el.minor_radius()) / 2.0);
    if (std::fabs(n.dot(v)) * 2.0 * rho < get_res()->resabs()) {
        set_tangent_range(view->direction_sectors((n * v) * (2.0 * rho)));
        return;
    }
    if (closed()) {
        set_tangent_range(0xFFFFFFFFu);
        return;
    }
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    ellipse_->parameterise_cvec(&s);
    ellipse_->parameterise_cvec(&e);
    double te = e.t();
    VZ_pull_into_range(&te, s.t(), 2.0 * pi);
    if (te - s.t() > large_arc) {
        set_tangent_range(0xFFFFFFFFu);
        return;
    }
    set_tangent_range(view->sectors_between(ellipse_->tangent(&s), ellipse_->tangent(&e)));
}

void V6N_elliptical_edge::redefine_geometry()
{
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager || !ellipse_)
        return;
    double centre[3];
    double normal[3];
    double major[3];
    double a = 0.0;
    double b = 0.0;
    double s[3];
    double e[3];
    if (manager->call_ellipse_data(w->application(), get_ap(), centre, normal, major, &a, &b) != V6N_F_OUTCOME_OK)
        return;
    if (manager->call_edge_data(w->application(), get_ap(), s, e) != V6N_F_OUTCOME_OK)
        return;
    ellipse_->set_ellipse_and_track_data(VZ_vec3(centre), VZ_vec3(normal), VZ_vec3(major), a, b);
    set_start_pvec(VZ_vec3(s));
    set_end_pvec(VZ_vec3(e));
    VZ_cvec ps = start_cvec();
    VZ_cvec pe = end_cvec();
    const double inf = get_res()->infinity();
    double t0 = -inf;
    double t1 = inf;
    if (ellipse_->parameter_interval(&ps, &pe, &t0, &t1)) {
        set_start_t(t0);
        set_end_t(t1);
    }
}

V6N_edge* V6N_elliptical_edge::replicate_edge_geometry(VZ_transform3* t) const
{
    VZ_ellipse* ellipse = nullptr;
    if (t) {
        ellipse = ellipse_ ? ellipse_->replicate_ellipse(t) : nullptr;
    } else if (ellipse_ && ellipse_->has_record()) {
        VZ_ell3* record = V6N_core_new<VZ_ell3>(*ellipse_->record());
        ellipse = record ? V6N_core_new<VZ_ellipse>(get_world(), record) : nullptr;
        if (!ellipse)
            V6N_core_delete(record);
    }
    if (!ellipse)
        return nullptr;
    VZ_cvec s;
    VZ_cvec e;
    replica_ends(start_, end_, ellipse, t, &s, &e);
    const int tag = new_tag(get_world());
    if (tag == 0) {
        V6N_core_delete(ellipse);
        return nullptr;
    }
    V6N_elliptical_edge* copy = V6N_core_new<V6N_elliptical_edge>(get_ap(), tag, ellipse, &s, &e, get_world(),
                                                                  const_cast<V6N_elliptical_edge*>(this));
    if (!copy)
        V6N_core_delete(ellipse);
    return copy;
}

// --------------------------------------------------------------- polygonal

V6N_polygonal_edge::V6N_polygonal_edge(V6N_AG* ap, int tag, VZ_curve* polyline, VZ_cvec* start, VZ_cvec* end,
                                       VZ_world* world, V6N_primitive* master)
    : V6N_edge(ap, tag, polyline, start, end, world, master), polyline_(polyline)
{
}

V6N_polygonal_edge::~V6N_polygonal_edge()
{
    V6N_core_delete(polyline_);
}

V6N_primitive_type V6N_polygonal_edge::identify() const
{
    return V6N_PRIMITIVE_TYPE_POLYGONAL_EDGE;
}

bool V6N_polygonal_edge::am_i_a(V6N_primitive_type type) const
{
    return V6N_edge::am_i_a(type) || type == V6N_PRIMITIVE_TYPE_POLYGONAL_EDGE;
}

VZ_geometry* V6N_polygonal_edge::geometry() const
{
    return polyline_;
}

VZ_curve* V6N_polygonal_edge::curve() const
{
    return polyline_;
}

VZ_polyline* V6N_polygonal_edge::polyline() const
{
    return polyline_ && polyline_->am_i_a(VZ_GEOMETRY_POLYLINE) ? static_cast<VZ_polyline*>(polyline_) : nullptr;
}

VZ_box3* V6N_polygonal_edge::set_box()
{
    VZ_polyline* p = polyline();
    if (!p || !p->has_points()) {
        box_.set_box(VZ_vec3());
        return &box_;
    }
    const VZ_poly3* poly = p->poly();
    box_.set_box(poly->point(0));
    for (int i = 1; i < poly->count(); ++i)
        box_.extend_box(poly->point(i));
    return &box_;
}

void V6N_polygonal_edge::set_tangent_range_in_view(VZ_view* view)
{
    VZ_polyline* p = polyline();
    if (view->perspective() || !p || !p->has_points()) {
        set_tangent_range(0xFFFFFFFFu);
        return;
    }
    std::uint32_t bits = 0;
    const int n = p->poly()->count();
    for (int i = 0; i + 1 < n; ++i)
        bits |= view->direction_sectors(p->transformed_point(i + 1) - p->transformed_point(i));
    set_tangent_range(bits);
}

void V6N_polygonal_edge::redefine_geometry() {}

bool V6N_polygonal_edge::load_polyline()
{
    VZ_polyline* p = polyline();
    if (!p)
        return false;
    if (p->has_points())
        return true;
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager)
        return false;
    V6N_POLYLINE_INFO info{0};
    if (manager->call_polyline_info(w->application(), get_ap(), &info) != V6N_F_OUTCOME_OK || info.npoints <= 0)
        return false;
    const int n = info.npoints;
    double* parameters = V6N_core_new_array<double>(static_cast<std::uint64_t>(n));
    double* coordinates = V6N_core_new_array<double>(static_cast<std::uint64_t>(3 * n));
    bool ok = false;
    if (parameters && coordinates) {
        V6N_POLYLINE_DATA data{coordinates, parameters};
        ok = manager->call_polyline_data(w->application(), get_ap(), &info, &data) == V6N_F_OUTCOME_OK;
        if (ok) {
            VZ_vec3* points = V6N_core_new_array<VZ_vec3>(static_cast<std::uint64_t>(n));
            if (points) {
                for (int i = 0; i < n; ++i)
                    points[i] = VZ_vec3(coordinates + 3 * i);
                // A host that gives no parameters leaves the pointer null.
                const double* given = data.parameters;
                VZ_poly3* poly = V6N_core_new<VZ_poly3>(n, points, given);
                V6N_core_delete_array(points);
                if (poly) {
                    p->set_poly(poly);
                    start_.set(p, poly->point(0), poly->parameter(0), 0, nullptr);
                    end_.set(p, poly->point(n - 1), poly->parameter(n - 1), 0, nullptr);
                }
            }
        }
    }
    V6N_core_delete_array(parameters);
    V6N_core_delete_array(coordinates);
    return ok;
}

V6N_edge* V6N_polygonal_edge::replicate_edge_geometry(VZ_transform3* t) const
{
    VZ_track* copy_curve = polyline() ? polyline()->replicate_curve(t) : nullptr;
    if (!copy_curve)
        return nullptr;
    VZ_cvec s;
    VZ_cvec e;
    replica_ends(start_, end_, copy_curve, t, &s, &e);
    const int tag = new_tag(get_world());
    if (tag == 0) {
        V6N_core_delete(copy_curve);
        return nullptr;
    }
    V6N_polygonal_edge* copy = V6N_core_new<V6N_polygonal_edge>(get_ap(), tag, copy_curve, &s, &e, get_world(),
                                                                const_cast<V6N_polygonal_edge*>(this));
    if (!copy)
        V6N_core_delete(copy_curve);
    return copy;
}

// ----------------------------------------------------------------- generic

V6N_generic_edge::V6N_generic_edge(V6N_AG* ap, int tag, VZ_track* track, VZ_cvec* start, VZ_cvec* end,
                                   VZ_world* world, V6N_primitive* master)
    : V6N_edge(ap, tag, track, start, end, world, master), track_(track)
{
    set_hierarchically_analytic(false);
}

V6N_generic_edge::~V6N_generic_edge()
{
    V6N_core_delete(track_);
}

bool V6N_generic_edge::am_i_a(V6N_primitive_type type) const
{
    return V6N_edge::am_i_a(type) || type == V6N_PRIMITIVE_TYPE_GENERIC_EDGE;
}

VZ_geometry* V6N_generic_edge::geometry() const
{
    return track_;
}

VZ_curve* V6N_generic_edge::curve() const
{
    return track_;
}

void V6N_generic_edge::set(VZ_track* track, VZ_cvec* start, VZ_cvec* end)
{
    if (track != track_)
        V6N_core_delete(track_);
    track_ = track;
    if (track_)
        track_->set_edge(this);
    start_ = *start;
    end_ = *end;
}

void V6N_generic_edge::reparameterise_ends()
{
    start_.reparameterise();
    end_.reparameterise();
}

bool V6N_generic_edge::check_frustum_box(VZ_box3* box)
{
    VZ_box3 b;
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    b.set_box(s.pvec());
    b.extend_box(e.pvec());
    VZ_segment_samples samples(track_);
    for (const VZ_vec3& axis : axes) {
        double lo = 0.0;
        double hi = 0.0;
        if (samples.segment_box(&s, &e, axis, &lo, &hi)) {
            VZ_vec3 c = b.centre();
            const double along = c.dot(axis);
            b.extend_box(c + axis * (lo - along));
            b.extend_box(c + axis * (hi - along));
        }
    }
    world_to_local_box(&b);
    VZ_res_calculation calc(get_res());
    return calc.compare_core_with_frustum_box(b, *box, get_world());
}

VZ_box3* V6N_generic_edge::set_box()
{
    if (get_frustum_box(&box_)) {
        // The host's box is host data: compared with the curve's while the
        // checking of host answers (value-1 bit) is on and a journal is
        // attached.
        VZ_world* w = get_world();
        if (w && (w->application_data_checking() & 1) && w->jfile(1, false))
            check_frustum_box(&box_);
        return &box_;
    }
    base_box();
    if (!track_)
        return &box_;
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    VZ_world* w = get_world();
    double m = 0.0;
    if (w && w->tolerant_algorithm())
        m = largest_fin_tolerance(nullptr);
    const VZ_transform3* t = positioned() ? my_transform() : nullptr;
    VZ_vec3 shift;
    if (t) {
        // The image of the origin, rotated back into the local frame.
        VZ_vec3 origin;
        t->apply(&origin);
        t->apply_inverse_rotation(&origin, false);
        shift = origin;
    }
    double low[3] = {box_.low().x + shift.x, box_.low().y + shift.y, box_.low().z + shift.z};
    double high[3] = {box_.high().x + shift.x, box_.high().y + shift.y, box_.high().z + shift.z};
    VZ_segment_samples samples(track_);
    for (int i = 0; i < 3; ++i) {
        VZ_vec3 axis = axes[i];
        if (t)
            t->apply_rotation(&axis, false);
        double lo = 0.0;
        double hi = 0.0;
        if (samples.segment_box(&s, &e, axis, &lo, &hi)) {
            low[i] = lo;
            high[i] = hi;
        }
    }
    box_.extend_box(VZ_vec3(low[0] - m - shift.x, low[1] - m - shift.y, low[2] - m - shift.z));
    box_.extend_box(VZ_vec3(high[0] + m - shift.x, high[1] + m - shift.y, high[2] + m - shift.z));
    return &box_;
}

void V6N_generic_edge::set_tangent_range_in_view(VZ_view* view)
{
    if (view->perspective() || !track_) {
        set_tangent_range(0xFFFFFFFFu);
        return;
    }
    const VZ_vec3 v = view->view_vector();
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    // A straight or planar segment gives its range at once.
    bool straight = false;
    VZ_vec3 direction;
    if (track_->is_linear(&straight, &direction) && straight) {
        set_tangent_range(view->direction_sectors(e.pvec() - s.pvec()));
        return;
    }
    bool planar = false;
    VZ_pla3 plane;
    if (track_->is_planar(&planar, &plane) && planar && std::fabs(v.dot(plane.normal())) < get_res()->resnor()) {
        set_tangent_range(view->direction_sectors(v * plane.normal()));
        return;
    }
    if (closed()) {
        set_tangent_range(0xFFFFFFFFu);
        return;
    }
    int count = 0;
    VZ_cvec* points = nullptr;
    double chordal = 0.0;
    if (!track_->march_default(nullptr, nullptr, &count, &points, &chordal) || count < 2) {
        if (points)
            V6N_delete_cvec_array(points);
        set_tangent_range(0xFFFFFFFFu);
        return;
    }
    std::uint32_t bits = 0;
    for (int i = 0; i + 1 < count && bits != 0xFFFFFFFFu; ++i)
        bits |= view->sectors_between(points[i].tangent(), points[i + 1].tangent());
    V6N_delete_cvec_array(points);
    set_tangent_range(bits ? bits : 0xFFFFFFFFu);
}

void V6N_generic_edge::redefine_geometry()
{
    if (!track_)
        return;
    VZ_vec3 s;
    VZ_vec3 e;
    if (VZ_frustum_edge_end_points(get_world(), this, &s, &e) != 0)
        return;
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    double t0 = 0.0;
    double t1 = 0.0;
    if (!manager || manager->call_edge_parameter_range(w->application(), get_ap(), &t0, &t1) != V6N_F_OUTCOME_OK)
        return;
    track_->set_data();
    start_.set(track_, s, t0, 0, nullptr);
    end_.set(track_, e, t1, 0, nullptr);
}

V6N_edge* V6N_generic_edge::replicate_edge_geometry(VZ_transform3* t) const
{
    VZ_track* copy_curve = track_ ? track_->replicate_curve(t) : nullptr;
    if (!copy_curve)
        return nullptr;
    VZ_cvec s;
    VZ_cvec e;
    replica_ends(start_, end_, copy_curve, t, &s, &e);
    const int tag = new_tag(get_world());
    if (tag == 0) {
        V6N_core_delete(copy_curve);
        return nullptr;
    }
    V6N_generic_edge* copy = V6N_core_new<V6N_generic_edge>(get_ap(), tag, copy_curve, &s, &e, get_world(),
                                                            const_cast<V6N_generic_edge*>(this));
    if (!copy)
        V6N_core_delete(copy_curve);
    return copy;
}

double V6N_generic_edge::tolerance(V6N_TOLERANCE_TYPE* type, VZ_cvec* at)
{
    if (track_ && track_->am_i_a(VZ_GEOMETRY_GENSIL))
        return track_->tolerance(at);
    return V6N_edge::tolerance(type, nullptr);
}

bool V6N_generic_edge::concave(V6N_face*)
{
    return true;
}

void V6N_generic_edge::set_interpolation(int mode)
{
    if (!track_ || !track_->am_i_a(VZ_GEOMETRY_GENCURVE))
        return;
    VZ_gencurve* gc = static_cast<VZ_gencurve*>(track_);
    if (mode == 0) {
        gc->set_interpolation_mode(0);
        return;
    }
    // The split points of every fin's current silhouette splits.
    V6N_fin_stack fins;
    get_fins(&fins);
    int n = 0;
    for (int i = 0; i < fins.size(); ++i) {
        V6N_fin* f = nullptr;
        fins.examine(&f, fins.size() - 1 - i);
        n += f->num_splits();
    }
    if (n > 0) {
        VZ_cvec** points = static_cast<VZ_cvec**>(V6N_core_allocate_counted_array(n, sizeof(VZ_cvec*)));
        int* order = static_cast<int*>(V6N_core_allocate_counted_array(n, sizeof(int)));
        if (points && order) {
            int k = 0;
            for (int i = 0; i < fins.size(); ++i) {
                V6N_fin* f = nullptr;
                fins.examine(&f, fins.size() - 1 - i);
                VZ_sarc_splits* splits = f->retrieve_sil_splits(nullptr);
                if (!splits || !splits->points)
                    continue;
                for (int j = 0; j < splits->count; ++j)
                    points[k++] = splits->points[j];
            }
            n = k;
            // Order the points along the track from the start by parameter.
            VZ_cvec start = start_cvec();
            track_->parameterise_cvec(&start);
            for (int i = 0; i < n; ++i)
                track_->parameterise_cvec(points[i]);
            for (int i = 0; i < n; ++i)
                order[i] = i;
            double period = 0.0;
            const bool periodic = track_->periodic(&period);
            auto key = [&](int i) {
                double t = points[i]->t();
                if (periodic)
                    VZ_pull_into_range(&t, start.t(), period);
                return t;
            };
            for (int i = 1; i < n; ++i)
                for (int j = i; j > 0 && key(order[j]) < key(order[j - 1]); --j) {
                    const int x = order[j];
                    order[j] = order[j - 1];
                    order[j - 1] = x;
                }
            VZ_cvec** kept = static_cast<VZ_cvec**>(V6N_core_allocate_counted_array(n, sizeof(VZ_cvec*)));
            int m = 0;
            if (kept) {
                for (int i = 0; i < n; ++i) {
                    VZ_cvec* p = points[order[i]];
                    if (m > 0 && (p->pvec() - kept[m - 1]->pvec()).sq() < get_res()->resabs_squared())
                        continue;
                    kept[m++] = p;
                }
                if (m > 0)
                    track_->march_default_force_cache(m, kept, true, 0.0, true);
                V6N_free_pod_array(kept);
            }
        }
        V6N_free_pod_array(points);
        V6N_free_pod_array(order);
    }
    gc->set_interpolation_mode(mode);
}
