// Collision along a straight path, at the level of edges and faces: an edge
// of the moving set is split where the edges of the other set cross it in
// the view along the path, points of it are swept along the path through
// the other set's faces, and the entering and leaving ratios narrow the
// path's ratio bounds.

#include "v6n/collision/edge_sweep.h"

#include <algorithm>
#include <cmath>

#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/extrema.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/seg_x_seg_view.h"
#include "v6n/hidden/view.h"
#include "v6n/model/curve_surface_crossings.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/ratio_bounds.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"

namespace {

// The points where a line meets an analytic surface; 0 for other kinds.
int line_surface_points(VZ_vec3* points, const VZ_ray3& line, VZ_surface* surface, const VZ_resolution* res)
{
    int codes[4];
    int n = 0;
    switch (surface ? surface->identify() : VZ_GEOMETRY_ANY) {
    case VZ_GEOMETRY_PLANE:
        n = VZ_line_plane_crossings(points, codes, line, static_cast<VZ_plane*>(surface)->pla(), res);
        break;
    case VZ_GEOMETRY_CYLINDER:
        n = VZ_line_cylinder_crossings(points, codes, line, static_cast<VZ_cylinder*>(surface)->cyl(), res);
        break;
    case VZ_GEOMETRY_SPHERE:
        n = VZ_line_sphere_crossings(points, codes, line, static_cast<VZ_sphere*>(surface)->sph(), res);
        break;
    case VZ_GEOMETRY_CONE:
        n = VZ_line_cone_crossings(points, codes, line, static_cast<VZ_cone*>(surface)->con(), res);
        break;
    case VZ_GEOMETRY_TORUS:
        n = VZ_line_torus_crossings(points, codes, line, static_cast<VZ_torus*>(surface)->tor(), res);
        break;
    default:
        break;
    }
    return n > 0 ? n : 0;
}

// The direction of the sweep: the view's direction vector.
VZ_vec3 sweep_direction(const VZ_view* view)
{
    return view->view_vector();
}

// Sweeps a point of an edge along the view direction over `extent` through
// the set; the bounds take the result when it is better.
bool sweep_through_set(const VZ_vec3& p, V6N_set* set, const VZ_view* view, double extent, V6N_ratio_bounds* bounds,
                       VZ_box3* box, bool inside_if_leaving)
{
    VZ_world* world = set->get_world();
    if (box && world && world->allow_boxing() &&
        !VZ_res_calculation(set->get_res()).intersect(VZ_xbox3(*box, set->my_transform()), p))
        return false;
    const VZ_vec3 q = p + sweep_direction(view) * extent;
    V6N_ratio_bounds copy(bounds->tolerance());
    copy.copy_from(*bounds, true);
    if (!set->intersect_with_segment(&copy, p, q, VZ_vec3(), inside_if_leaving))
        return false;
    if (copy.is_earlier_than(*bounds))
        bounds->copy_from(copy, true);
    return true;
}

template <class R1, class R2>
bool any_close_pair(const VZ_res_calculation& calc, const R1& a, const R2& b)
{
    VZ_vec3 p1[64], p2[64];
    int k1[64], k2[64];
    VZ_extrema record(p1, p2, k1, k2);
    const int n = calc.extrema(record, a, b);
    for (int i = 0; i < n && i < 64; ++i)
        if ((p1[i] - p2[i]).sq() < calc.get_res()->resabs_squared())
            return true;
    return false;
}

template <class R>
bool curve_touches(const VZ_res_calculation& calc, const R& curve, VZ_geometry* other)
{
    switch (other->identify()) {
    case VZ_GEOMETRY_LINE:
        return any_close_pair(calc, static_cast<VZ_line*>(other)->ray(), curve);
    case VZ_GEOMETRY_CIRCLE:
        return any_close_pair(calc, static_cast<VZ_circle*>(other)->cir(), curve);
    case VZ_GEOMETRY_PLANE:
        return any_close_pair(calc, static_cast<VZ_plane*>(other)->pla(), curve);
    case VZ_GEOMETRY_CYLINDER:
        return any_close_pair(calc, static_cast<VZ_cylinder*>(other)->cyl(), curve);
    case VZ_GEOMETRY_SPHERE:
        return any_close_pair(calc, static_cast<VZ_sphere*>(other)->sph(), curve);
    case VZ_GEOMETRY_CONE:
        return any_close_pair(calc, static_cast<VZ_cone*>(other)->con(), curve);
    case VZ_GEOMETRY_TORUS:
        return any_close_pair(calc, static_cast<VZ_torus*>(other)->tor(), curve);
    default:
        return false;
    }
}

}  // namespace

// ---- Split parameters -------------------------------------------------------------

void V6N_parameter_set_edge::add(double t, double tolerance)
{
    for (double p : parameters_)
        if (std::fabs(p - t) < tolerance)
            return;
    parameters_.insert(std::upper_bound(parameters_.begin(), parameters_.end(), t), t);
}

// ---- Touching ---------------------------------------------------------------------

bool VZ_touches_geometry(VZ_geometry* a, VZ_geometry* b, const VZ_resolution* res)
{
    if (!a || !b)
        return false;
    const VZ_res_calculation calc(res);
    // The curve goes second in every extrema overload used here.
    if (a->identify() == VZ_GEOMETRY_LINE)
        return curve_touches(calc, static_cast<VZ_line*>(a)->ray(), b);
    if (a->identify() == VZ_GEOMETRY_CIRCLE)
        return curve_touches(calc, static_cast<VZ_circle*>(a)->cir(), b);
    if (b->identify() == VZ_GEOMETRY_LINE || b->identify() == VZ_GEOMETRY_CIRCLE)
        return VZ_touches_geometry(b, a, res);
    return false;
}

bool V6N_edge_touches_a_face(V6N_edge* edge, V6N_face_stack* faces)
{
    for (int i = 0; faces && i < faces->size(); ++i) {
        V6N_face* face = nullptr;
        faces->examine(&face, i);
        if (face && VZ_touches_geometry(edge->curve(), face->surface(), edge->get_res()))
            return true;
    }
    return false;
}

// ---- Sweeping through a set ---------------------------------------------------------

bool V6N_set::intersect_with_segment(V6N_ratio_bounds* bounds, const VZ_vec3& start, const VZ_vec3& end,
                                     const VZ_vec3&, bool inside_if_leaving)
{
    VZ_world* world = get_world();
    const VZ_resolution* res = get_res();
    const double length = (end - start).length();
    if (length < res->resabs())
        return true;
    const VZ_vec3 u = (end - start) / length;
    const VZ_ray3 ray(start, u);
    const bool boxing = world && world->allow_boxing();
    bool leaving_found = false;
    for (int i = faces_.size() - 1; i >= 0; --i) {
        V6N_face* face = nullptr;
        faces_.examine(&face, i);
        if (!face || face->is_corrupt())
            continue;
        if (world && world->excluded_faces_ignore_completely() && face->jpq_excluded())
            continue;
        if (boxing && !face->box_intersect_half_ray(ray))
            continue;
        VZ_vec3 points[4];
        const int n = line_surface_points(points, ray, face->surface(), res);
        for (int k = 0; k < n; ++k) {
            const VZ_vec3& s = points[k];
            const double along = (s - start).dot(u);
            if (along < 0.0)
                continue;
            VZ_vec3 normal;
            if (!face->face_normal(&normal, s))
                return false;
            const double c = normal.dot(u);
            const bool tangent = std::fabs(c) < res->resnor();
            const bool entering = c < -res->resnor() || (!tangent && face->sense() == 0);
            const double r = along / length;
            if (!bounds->accepts_against(r, length, entering))
                continue;
            VZ_svec point(face->surface(), s);
            bool on = false;
            bool inside = false;
            V6N_fin* fin = nullptr;
            if (!face->point_on_face_or_boundary(&on, &inside, &point, &fin))
                return false;
            // On a straight path a tangent crossing of the boundary grazes.
            if ((on && tangent) || (!on && !inside))
                continue;
            if (entering) {
                if (!bounds->has_lower() || r < bounds->lower())
                    bounds->set_bound(r, true);
            } else {
                leaving_found = true;
                if (!bounds->has_upper() || r < bounds->upper())
                    bounds->set_bound(r, false);
            }
        }
    }
    if (inside_if_leaving && leaving_found && !bounds->has_lower())
        bounds->set_bound(0.0, true);
    return true;
}

// ---- Edges along a path -----------------------------------------------------------------

bool V6N_edge::check_passes_through_set_2(V6N_set* set, VZ_box3* box, VZ_view* view, double extent,
                                          V6N_ratio_bounds* bounds)
{
    if (!set || !view || !bounds)
        return false;
    VZ_world* world = get_world();
    VZ_vec3 s, e;
    start_and_end_pvec(&s, &e);
    if (box && world && world->allow_boxing()) {
        const VZ_res_calculation calc(get_res());
        const VZ_xbox3 region(*box, set->my_transform());
        if (!calc.intersect(region, s))
            return true;
        if ((e - s).length() > get_res()->resabs() && !calc.intersect(region, e))
            return true;
    }
    VZ_cvec mid;
    if (!mid_point(&mid, false))
        return false;
    sweep_through_set(mid.pvec(), set, view, extent, bounds, box, true);
    return true;
}

void V6N_edge::split_against_set_no_approx(V6N_parameter_set_edge* split, VZ_cvec* crossing, V6N_set* set,
                                           VZ_view* view, double extent, V6N_ratio_bounds* bounds, VZ_box3* box)
{
    if (!crossing || !set || !view || !bounds || !curve())
        return;
    const VZ_resolution* res = get_res();
    VZ_vec3 s, e;
    start_and_end_pvec(&s, &e);
    const VZ_vec3 p = crossing->pvec();
    if ((p - s).length() < res->resabs() || (p - e).length() < res->resabs()) {
        VZ_cvec mid;
        if (mid_point(&mid, false))
            sweep_through_set(mid.pvec(), set, view, extent, bounds, box, true);
        return;
    }
    // The points half way between the crossing and the split parameters on
    // either side of it (or the edge's ends).
    VZ_curve* c = curve();
    VZ_cvec at(c, p);
    c->parameterise_cvec(&at);
    VZ_cvec first = start_cvec();
    VZ_cvec last = end_cvec();
    double low = 0.0, high = 0.0;
    if (!c->parameter_interval(&first, &last, &low, &high))
        return;
    double t = at.t();
    if (t < low - 1e-12)
        t += high - low;
    double before = low;
    double after = high;
    const double tol = res->resabs();
    for (int i = 0; split && i < split->count(); ++i) {
        const double q = split->parameter(i);
        if (q < t - tol && q > before)
            before = q;
        if (q > t + tol && q < after)
            after = q;
    }
    for (double h : {0.5 * (t + before), 0.5 * (t + after)}) {
        VZ_cvec point;
        if (point.set(c, h, 0))
            sweep_through_set(point.pvec(), set, view, extent, bounds, box, true);
    }
}

bool V6N_edge::segment_against_edge_stack_in_view(V6N_parameter_set_edge* split, V6N_edge_stack* edges,
                                                  VZ_view* view)
{
    VZ_world* world = get_world();
    if (!split || !edges || !view || !world || !curve())
        return false;
    VZ_seg_x_seg_view* engine = world->seg_x_seg_view();
    engine->set_view(view);
    engine->clear_first_segment_data();
    engine->clear_second_segment_data();
    VZ_pla3 plane;
    const VZ_pla3* along = nullptr;
    if (curve()->identify() == VZ_GEOMETRY_LINE) {
        VZ_vec3 s, e;
        start_and_end_pvec(&s, &e);
        const VZ_vec3 normal = (s - e) * view->view_vector();
        if (normal.length() < get_res()->resabs())
            return false;
        plane = VZ_pla3(s, normal / normal.length());
        along = &plane;
    }
    engine->set_second_edge_segment(this, along);
    if (!view_box_valid())
        set_view_box(view);
    for (int i = edges->size() - 1; i >= 0; --i) {
        V6N_edge* other = nullptr;
        edges->examine(&other, i);
        if (!other || other == this)
            continue;
        if (!other->view_box_valid())
            other->set_view_box(view);
        if (!view_box()->intersect_box(other->view_box()))
            continue;
        VZ_cvec a = other->start_cvec();
        VZ_cvec b = other->end_cvec();
        engine->set_first_edge_segment(other, &a, &b, false);
        const int code = engine->compute();
        if ((code & ~2) != 0)
            continue;
        for (int k = 0; k < engine->crossing_count(); ++k) {
            VZ_cvec on_this = engine->crossing_on_second(k);
            if (curve()->parameterise_cvec(&on_this) && on_this.t_is_set())
                split->add(on_this.t(), get_res()->resabs());
        }
    }
    return !split->empty();
}
