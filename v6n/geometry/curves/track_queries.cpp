// A track's classification of itself as a line, a circle, a plane curve or
// none of these (made once from a march, kept in the track's own frame), and
// the answers that rest on it: linear, planar, coincident; the track point
// at or nearest a position, points inside a segment and interior points;
// whether another curve coincides with the track.

#include <cmath>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/curves/surfcurve.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/numerics/fval.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/tolerance/rootfinder.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"

namespace {

constexpr int simplification_words = 7;

VZ_answer yes_or_no(bool yes)
{
    return yes ? VZ_ANSWER_YES : VZ_ANSWER_NO;
}

// The world-space normal of a planar face's surface, when it has one.
bool plane_normal_of(VZ_surface* surface, VZ_vec3* normal)
{
    if (!surface || surface->identify() != VZ_GEOMETRY_PLANE)
        return false;
    *normal = static_cast<VZ_plane*>(surface)->pla().normal();
    return true;
}

// A plane normal known from the faces around the track's edge (step 1 of
// the classification).
bool known_plane_normal(VZ_track* track, VZ_vec3* normal)
{
    V6N_edge* edge = track->edge();
    V6N_sarc* first = edge ? edge->first_sarc() : nullptr;
    if (!first)
        return false;
    if (first->tolerance() > 0.0) {
        // Tolerant arcs: only a curve on a plane says which plane.
        return track->am_i_a(VZ_GEOMETRY_SURFCURVE) && plane_normal_of(track->surface(), normal);
    }
    V6N_sarc* sarc = first;
    do {
        V6N_face* face = sarc->face();
        if (face && face->identify() == V6N_PRIMITIVE_TYPE_PLANAR_FACE && plane_normal_of(face->surface(), normal))
            return true;
        sarc = sarc->next_at_edge();
    } while (sarc && sarc != first);
    return false;
}

}  // namespace

// ----------------------------------------------------------- classification

bool VZ_track::simplify_local(VZ_cvec* start, VZ_cvec* end, bool* is_line, bool* is_circle, bool* is_planar,
                              VZ_vec3* point, VZ_vec3* direction, double* radius, const VZ_resolution* res)
{
    V6N_lock_guard guard(&cache_lock_);
    if (simplification_kind_ == 0) {
        const VZ_resolution* world_res = get_res();
        if (!res)
            res = world_res;
        const double resabs = res->resabs();
        VZ_res_calculation calc(res);

        VZ_vec3 known;
        const bool has_known = known_plane_normal(this, &known);

        int n = 0;
        VZ_cvec* points = nullptr;
        double chordal = 0.0;
        if (!march_default(start, end, &n, &points, &chordal)) {
            if (points)
                V6N_delete_cvec_array(points);
            if (edge())
                edge()->set_corrupt(4);
            return false;
        }
        if (n < 5) {
            // Too few points to judge: the two ends and three inner points.
            V6N_delete_cvec_array(points);
            points = V6N_core_new_array<VZ_cvec>(5);
            if (!points)
                return false;
            n = 5;
            VZ_cvec first = start ? *start : (edge() ? edge()->start_cvec() : start_cvec());
            VZ_cvec last = end ? *end : (edge() ? edge()->end_cvec() : end_cvec());
            points[0] = first;
            points[4] = last;
            const double fractions[3] = {0.245, 0.505, 0.735};
            for (int k = 0; k < 3; ++k) {
                if (!interior_point(&first, &last, fractions[k], &points[k + 1], 0)) {
                    V6N_core_delete_array(points);
                    return false;
                }
            }
        }
        const int g = n / 2;
        const VZ_vec3 pg = points[g].pvec();
        const VZ_vec3 dir = VZ_unit_vector(points[g + 1].pvec() - points[g - 1].pvec());
        const VZ_ray3 L(pg, dir);
        int off = -1;
        for (int i = 0; i < n; ++i) {
            if (!(calc.distance_to_vec(L, points[i].pvec()) < resabs)) {
                off = i;
                break;
            }
        }
        int kind = 4;
        VZ_vec3 record_point = pg;
        VZ_vec3 record_direction = dir;
        double record_radius = 0.0;
        if (off < 0) {
            kind = 1;
        } else {
            const int i = off < 1 ? 1 : off;
            VZ_vec3 normal = VZ_unit_vector(dir * (points[i].pvec() - pg));
            bool plane_ok = true;
            if (has_known) {
                if ((normal * known).sq() < world_res->resnor_squared())
                    normal = known;
                else
                    plane_ok = false;
            }
            for (int k = 1; plane_ok && k < n; ++k)
                if (!(std::fabs((points[k].pvec() - points[k - 1].pvec()).dot(normal)) < resabs))
                    plane_ok = false;
            if (plane_ok) {
                const int m = n / 6 > 1 ? n / 6 : 1;
                const bool closed = (points[0].pvec() - points[n - 1].pvec()).sq() < res->resabs_squared();
                VZ_cir3 circle;
                const bool fitted = closed ? VZ_circle_through_three_points(points[m].pvec(), pg,
                                                                            points[n - m].pvec(), circle, res)
                                           : VZ_circle_through_three_points(points[0].pvec(), pg,
                                                                            points[n - 1].pvec(), circle, res);
                bool on_circle = fitted;
                for (int l = 0; on_circle && l < n; ++l) {
                    const VZ_vec3 p = points[l].pvec();
                    if (!calc.coincident(circle, p)) {
                        on_circle = false;
                        break;
                    }
                    const double angle = calc.parameter(circle, points[0].pvec(), p);
                    const VZ_vec3 q = calc.vec_from_parameter(circle, points[0].pvec(), angle, 0, nullptr);
                    on_circle = (q - p).sq() < res->resabs_squared();
                }
                if (on_circle) {
                    kind = 2;
                    record_point = circle.centre();
                    record_direction = circle.axis();
                    record_radius = circle.radius();
                } else {
                    kind = 3;
                    record_direction = normal;
                }
            }
        }
        V6N_core_delete_array(points);
        if (kind <= 3) {
            // Into the track's own frame.
            const VZ_transform3* t = my_transform();
            if (!VZ_transform3::is_identity(t)) {
                VZ_transform3 inverse(VZ_transform3::uninitialise);
                inverse.set_inverse(t);
                inverse.apply(&record_point);
                inverse.apply_rotation(&record_direction, false);
            }
            if (!simplification_)
                simplification_ = static_cast<double*>(
                    V6N_core_memory::singleton().allocate(simplification_words * sizeof(double)));
            if (!simplification_)
                return false;
            record_point.array_out(simplification_);
            record_direction.array_out(simplification_ + 3);
            simplification_[6] = record_radius;
        }
        simplification_kind_ = kind;
    }
    *is_line = simplification_kind_ == 1;
    *is_circle = simplification_kind_ == 2;
    *is_planar = simplification_kind_ >= 1 && simplification_kind_ <= 3;
    if (simplification_kind_ >= 1 && simplification_kind_ <= 3) {
        if (point)
            *point = VZ_vec3(simplification_);
        if (direction)
            *direction = VZ_vec3(simplification_ + 3);
        if (radius)
            *radius = simplification_kind_ == 2 ? simplification_[6] : 0.0;
    }
    return true;
}

bool VZ_track::simplify(VZ_cvec* start, VZ_cvec* end, bool* is_line, bool* is_circle, bool* is_planar,
                        VZ_vec3* point, VZ_vec3* direction, double* radius, const VZ_resolution* res)
{
    if (!simplify_local(start, end, is_line, is_circle, is_planar, point, direction, radius, res))
        return false;
    const VZ_transform3* t = my_transform();
    if (*is_planar && !VZ_transform3::is_identity(t)) {
        if (point)
            t->apply(point);
        if (direction)
            t->apply_rotation(direction, false);
    }
    return true;
}

bool VZ_track::simplify_to_circular_projection_in_view(VZ_view* view, VZ_cvec* start, VZ_cvec* end,
                                                       bool* is_circle, VZ_vec3* centre, VZ_vec3* normal,
                                                       double* radius, const VZ_resolution* res)
{
    if (view->perspective())
        return false;
    if (!res)
        res = get_res();
    int n = 0;
    VZ_cvec* points = nullptr;
    double chordal = 0.0;
    if (!march_default(start, end, &n, &points, &chordal)) {
        if (points)
            V6N_delete_cvec_array(points);
        if (edge())
            edge()->set_corrupt(4);
        return false;
    }
    if (n < 32 || (points[0].pvec() - points[n - 1].pvec()).sq() < res->resabs_squared()) {
        V6N_delete_cvec_array(points);
        return false;
    }
    const VZ_vec3 E = view->eye();
    const VZ_vec3 middle = points[n / 2].pvec();
    auto project = [&](const VZ_vec3& p) { return p - E * (p - middle).dot(E); };
    VZ_cir3 circle;
    *is_circle = VZ_circle_through_three_points(project(points[n / 2 - 6].pvec()), project(middle),
                                                project(points[n / 2 + 6].pvec()), circle, res);
    const double tol = (n / 16) * res->resabs();
    int previous_sign = 0;
    for (int i = 0; *is_circle && i < n; ++i) {
        const double d = (project(points[i].pvec()) - circle.centre()).length();
        if (!(std::fabs(d - circle.radius()) < tol)) {
            *is_circle = false;
            break;
        }
        if (i + 1 < n) {
            const int s = res->angle_sign((points[i + 1].pvec() - points[i].pvec()).dot(E));
            if (s == 0 || (i > 0 && s != previous_sign))
                *is_circle = false;
            previous_sign = s;
        }
    }
    if (*is_circle) {
        *centre = circle.centre();
        *normal = circle.axis();
        *radius = circle.radius();
    }
    V6N_delete_cvec_array(points);
    return true;
}

bool VZ_track::is_linear(bool* linear, VZ_vec3* direction)
{
    *linear = false;
    if (simplification_kind_ == 4)
        return true;
    if (simplification_kind_ == 0) {
        VZ_cvec start = start_cvec();
        VZ_cvec end = end_cvec();
        bool line = false;
        bool circle = false;
        bool planar = false;
        if (!simplify_local(&start, &end, &line, &circle, &planar, nullptr, nullptr, nullptr, nullptr))
            return false;
    }
    if (simplification_kind_ == 1) {
        *linear = true;
        if (direction) {
            *direction = VZ_vec3(simplification_ + 3);
            const VZ_transform3* t = my_transform();
            if (!VZ_transform3::is_identity(t))
                t->apply_rotation(direction, false);
        }
    }
    return true;
}

bool VZ_track::is_planar(bool* planar, VZ_pla3* plane)
{
    *planar = false;
    if (simplification_kind_ == 0)
        return false;
    if (simplification_kind_ == 2 || simplification_kind_ == 3) {
        *planar = true;
        if (plane) {
            VZ_vec3 point(simplification_);
            VZ_vec3 normal(simplification_ + 3);
            const VZ_transform3* t = my_transform();
            if (!VZ_transform3::is_identity(t)) {
                t->apply(&point);
                t->apply_rotation(&normal, false);
            }
            *plane = VZ_pla3(point, normal);
        }
    }
    return true;
}

VZ_answer VZ_track::coincident(VZ_geometry* other)
{
    if (!other)
        return VZ_ANSWER_UNKNOWN;
    VZ_cvec start = start_cvec();
    VZ_cvec end = end_cvec();
    bool line = false;
    bool circle = false;
    bool planar = false;
    VZ_vec3 point;
    VZ_vec3 direction;
    double radius = 0.0;
    if (!simplify(&start, &end, &line, &circle, &planar, &point, &direction, &radius, nullptr))
        return VZ_ANSWER_UNKNOWN;
    if (other->am_i_a(VZ_GEOMETRY_TRACK))
        return VZ_ANSWER_UNKNOWN;
    VZ_res_calculation calc(get_res());
    const VZ_geometry_type kind = other->identify();
    if (line) {
        const VZ_ray3 r(point, direction);
        switch (kind) {
        case VZ_GEOMETRY_POINT:
            return yes_or_no(calc.coincident(r, static_cast<VZ_point*>(other)->pvec()));
        case VZ_GEOMETRY_LINE:
            return yes_or_no(calc.coincident(r, static_cast<VZ_line*>(other)->ray()));
        case VZ_GEOMETRY_CIRCLE:
            return VZ_ANSWER_NO;
        case VZ_GEOMETRY_PLANE:
            return yes_or_no(calc.coincident(r, static_cast<VZ_plane*>(other)->pla()));
        case VZ_GEOMETRY_CYLINDER:
            return yes_or_no(calc.coincident(r, static_cast<VZ_cylinder*>(other)->cyl()));
        default:
            return VZ_ANSWER_UNKNOWN;
        }
    }
    if (circle) {
        const VZ_cir3 c(point, direction, radius);
        switch (kind) {
        case VZ_GEOMETRY_POINT:
            return yes_or_no(calc.coincident(c, static_cast<VZ_point*>(other)->pvec()));
        case VZ_GEOMETRY_LINE:
            return VZ_ANSWER_NO;
        case VZ_GEOMETRY_CIRCLE:
            return yes_or_no(calc.coincident(c, static_cast<VZ_circle*>(other)->cir()));
        case VZ_GEOMETRY_PLANE:
            return yes_or_no(calc.coincident(c, static_cast<VZ_plane*>(other)->pla()));
        case VZ_GEOMETRY_CYLINDER:
            return yes_or_no(calc.coincident(c, static_cast<VZ_cylinder*>(other)->cyl()));
        case VZ_GEOMETRY_SPHERE:
            return yes_or_no(calc.coincident(c, static_cast<VZ_sphere*>(other)->sph()));
        default:
            return VZ_ANSWER_UNKNOWN;
        }
    }
    if (planar) {
        if (kind == VZ_GEOMETRY_PLANE)
            return yes_or_no(calc.coincident(VZ_pla3(point, direction), static_cast<VZ_plane*>(other)->pla()));
        return VZ_ANSWER_UNKNOWN;
    }
    return VZ_ANSWER_UNKNOWN;
}

// ------------------------------------------------------------- point queries

bool VZ_track::coincident_point(VZ_vec3 const& position, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result)
{
    VZ_cvec bound_start;
    VZ_cvec bound_end;
    if (!start || !end) {
        if (!bounds(&bound_start, &bound_end))
            return false;
        if (!start)
            start = &bound_start;
        if (!end)
            end = &bound_end;
    }
    const VZ_resolution* res = get_res();
    if ((start->pvec() - position).sq() < res->resabs_squared()) {
        if (result)
            *result = *start;
        return true;
    }
    if ((end->pvec() - position).sq() < res->resabs_squared()) {
        if (result)
            *result = *end;
        return true;
    }
    VZ_poe_fval* a = V6N_core_new<VZ_poe_fval>(start, position, 0);
    VZ_poe_fval* b = V6N_core_new<VZ_poe_fval>(end, position, 0);
    if (!a || !b) {
        VZ_delete_fval(a);
        VZ_delete_fval(b);
        return false;
    }
    VZ_global_rootfinder finder(a, b);
    if (!finder.find_roots())
        return false;
    VZ_cvec* best = nullptr;
    double best_sq = res->resabs_squared();
    for (int i = finder.roots.size() - 1; i >= 0; --i) {
        VZ_cvec* root = nullptr;
        finder.roots.examine(&root, i);
        const double d = (root->pvec() - position).sq();
        if (d < best_sq) {
            best = root;
            best_sq = d;
        }
    }
    if (best && result)
        *result = *best;
    return best != nullptr;
}

bool VZ_track::projected_vec(VZ_vec3 const& position, VZ_cvec* result, double distance)
{
    VZ_cvec start;
    VZ_cvec end;
    if (!bounds(&start, &end))
        return false;
    VZ_poe_fval* a = V6N_core_new<VZ_poe_fval>(&start, position, 0);
    VZ_poe_fval* b = V6N_core_new<VZ_poe_fval>(&end, position, 0);
    if (!a || !b) {
        VZ_delete_fval(a);
        VZ_delete_fval(b);
        return false;
    }
    a->distance_limit = distance;
    b->distance_limit = distance;
    VZ_global_rootfinder finder(a, b);
    if (!finder.find_roots())
        return false;
    VZ_cvec* best = nullptr;
    double best_sq = 0.0;
    for (int i = finder.roots.size() - 1; i >= 0; --i) {
        VZ_cvec* root = nullptr;
        finder.roots.examine(&root, i);
        const double d = (root->pvec() - position).sq();
        if (!best || d < best_sq) {
            best = root;
            best_sq = d;
        }
    }
    if (best) {
        *result = *best;
        return true;
    }
    if ((start.pvec() - position).length() < distance) {
        *result = start;
        return true;
    }
    if ((end.pvec() - position).length() < distance) {
        *result = end;
        return true;
    }
    return false;
}

bool VZ_track::cvec_in_seg(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point)
{
    if (point->coincident(*start) || point->coincident(*end))
        return true;
    double tolerance = 0.0;
    if (edge() && !edge()->is_tolerant(&tolerance, false))
        tolerance = 0.0;
    VZ_cvec s;
    VZ_cvec e;
    VZ_cvec p;
    if (!localise_cvec(start, &s, tolerance) || !localise_cvec(end, &e, tolerance) ||
        !localise_cvec(point, &p, tolerance))
        return false;
    const double r = Rparameter(&s, &p);
    return 0.0 < r && r < Rparameter(&s, &e);
}

bool VZ_track::vec_in_seg(VZ_vec3 const& start, VZ_vec3 const& end, VZ_vec3 const& point)
{
    const double rr = get_res()->resabs_squared();
    if ((start - end).sq() < rr || (point - start).sq() < rr || (point - end).sq() < rr)
        return true;
    VZ_cvec s(this, start);
    VZ_cvec e(this, end);
    VZ_cvec p(this, point);
    return cvec_in_seg(&s, &e, &p);
}

bool VZ_track::any_interior_point(VZ_cvec* start, VZ_cvec* end, VZ_cvec* out)
{
    if (!parameterise_cvec(start) || !parameterise_cvec(end))
        return false;
    const VZ_resolution* res = get_res();
    const double ta = start->t();
    const double tb = end->t();
    const int n = number_of_march_steps();
    // A step counts when it lies at least resabs from both ends.
    auto counts = [&](const VZ_vec3& p) {
        return (p - start->pvec()).sq() >= res->resabs_squared() && (p - end->pvec()).sq() >= res->resabs_squared();
    };
    if (n >= 3) {
        int front = -1;
        for (int i = 1; i <= n - 2; ++i) {
            const VZ_cvec step = march_step(i);
            if (!counts(step.pvec()))
                continue;
            if (step.t() > tb)
                break;
            if (ta < step.t() && step.t() < tb) {
                front = i;
                break;
            }
        }
        int back = -1;
        for (int i = n - 2; i >= 1; --i) {
            const VZ_cvec step = march_step(i);
            if (!counts(step.pvec()))
                continue;
            if (step.t() < ta)
                break;
            if (ta < step.t() && step.t() < tb) {
                back = i;
                break;
            }
        }
        if (front >= 0 || back >= 0) {
            const int index = front >= 0 && back >= 0 ? (front + back) / 2 : (front >= 0 ? front : back);
            march_step(index, out);
            return true;
        }
    }
    VZ_cvec mid;
    if (!interior_point(start, end, 0.45, &mid, 0) || !counts(mid.pvec()))
        return false;
    *out = mid;
    return true;
}

bool VZ_track::quick_interior_point(VZ_cvec* start, VZ_cvec* end, double fraction, VZ_cvec* out, int n_derivs)
{
    if (!parameterise_cvec(start) || !parameterise_cvec(end))
        return VZ_curve::interior_point(start, end, fraction, out, n_derivs);
    const int i0 = march_step_index_raw(start->t(), 0);
    const int i1 = march_step_index_raw(end->t(), 0);
    if (i1 - i0 < 2)
        return VZ_curve::interior_point(start, end, fraction, out, n_derivs);
    const int c = static_cast<int>((i1 - i0) * fraction);
    int index = c == 0 ? i0 + 1 : i0 + c;
    if (index == i1)
        --index;
    march_step(index, out);
    return true;
}

bool VZ_track::temp_coincident_curve(VZ_curve* other)
{
    if (other == this)
        return true;
    VZ_cvec start;
    VZ_cvec end;
    if (!bounds(&start, &end) || !parameterise_cvec(&start) || !parameterise_cvec(&end))
        return false;
    int n = 0;
    VZ_cvec* points = nullptr;
    double chordal = 0.0;
    if (!march_default(&start, &end, &n, &points, &chordal)) {
        if (points)
            V6N_delete_cvec_array(points);
        return false;
    }
    bool all = true;
    for (int i = 0; all && i < n; ++i) {
        VZ_cvec scratch;
        all = other->coincident_point(points[i].pvec(), nullptr, nullptr, &scratch);
    }
    V6N_delete_cvec_array(points);
    return all;
}

VZ_intersection_count VZ_track::intersect_curve(VZ_vec3*, int*, VZ_curve* other)
{
    return temp_coincident_curve(other) ? -1 : 0;
}

bool VZ_track::segment_against_plane(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_pla3* plane,
                                     VZ_svec_crossing* at_start, VZ_svec_crossing* at_end, VZ_svec_stack* stack,
                                     VZ_surface* surface, bool flag)
{
    return VZ_curve::segment_against_plane(set, start, end, plane, at_start, at_end, stack, surface, flag);
}

bool VZ_track::segment_against_quadric_surface(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end,
                                               VZ_surface* surface, VZ_svec_crossing* at_start,
                                               VZ_svec_crossing* at_end, VZ_svec_stack* stack)
{
    return VZ_curve::segment_against_quadric_surface(set, start, end, surface, at_start, at_end, stack);
}
