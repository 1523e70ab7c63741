// A track that hides parts of itself in a view: its self-intersections in
// view (kept on the edge's hidden-line data once computed), the segmentation
// of the stretches it hides, and the points where its tangent points to the
// eye relative to the surface it lies on.

#include <cmath>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/edge_data.h"
#include "v6n/hidden/enter_leave.h"
#include "v6n/hidden/self_intersection_context.h"
#include "v6n/hidden/splitfinder.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/typed_stacks.h"

namespace {

bool towards_eye(const VZ_view* view, const VZ_vec3& p, VZ_vec3* out)
{
    if (!view->perspective()) {
        *out = view->view_vector();
        return true;
    }
    return view->unit_vector_to_eye(out, p);
}

void delete_all(VZ_cvec_stack& stack)
{
    VZ_cvec* c = nullptr;
    while (stack.pop(&c))
        V6N_core_delete(c);
}

// A copy of a curve point pushed onto a stack; false when no memory.
bool push_copy(VZ_cvec_stack* stack, const VZ_cvec& point)
{
    VZ_cvec* copy = V6N_core_new<VZ_cvec>(point);
    if (!copy)
        return false;
    stack->push(copy);
    return true;
}

int eye_sign(double f, double resnor)
{
    return f > resnor ? 1 : (f < -resnor ? -1 : 0);
}

}  // namespace

double VZ_eye_tangency_value(VZ_cvec* point, VZ_svec* surface_point, VZ_view* view)
{
    VZ_vec3 E;
    if (!towards_eye(view, point->pvec(), &E))
        return 0.0;
    const VZ_vec3 T = point->tangent();
    bool ok = false;
    const VZ_vec3 N = surface_point->normal(&ok);
    return N.dot(T * E);
}

bool VZ_refine_eye_tangency(VZ_cvec* a, VZ_svec* sa, VZ_cvec* b, VZ_svec* sb, VZ_view* view, double f_a, double f_b,
                            VZ_cvec* out)
{
    VZ_cvec lo = *a;
    VZ_cvec hi = *b;
    VZ_svec slo = *sa;
    VZ_svec shi = *sb;
    double flo = f_a;
    double fhi = f_b;
    VZ_curve* curve = a->curve();
    const double resnor = curve ? curve->get_res()->resnor() : 0.0;
    *out = lo;
    if (!curve || !lo.prepare_t() || !hi.prepare_t())
        return true;
    for (int step = 0; step < 40; ++step) {
        const double t = (lo.t() * std::fabs(fhi) + hi.t() * std::fabs(flo)) / (std::fabs(flo) + std::fabs(fhi));
        out->set(curve, t, 1);
        VZ_svec seeds[2] = {slo, shi};
        VZ_svec s;
        out->project_to_surface(slo.surface(), 2, seeds, &s);
        const double f = VZ_eye_tangency_value(out, &s, view);
        if (std::fabs(f) < resnor)
            break;
        if ((f < 0.0) == (flo < 0.0)) {
            lo = *out;
            slo = s;
            flo = f;
        } else {
            hi = *out;
            shi = s;
            fhi = f;
        }
    }
    return true;
}

int VZ_track::self_intersections_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_cvec_stack* first,
                                         VZ_cvec_stack* second)
{
    V6N_edge* e = edge();
    VZ_cvec start_point;
    VZ_cvec end_point;
    if (!start) {
        start_point = start_cvec();
        start = &start_point;
    }
    if (!end) {
        end_point = end_cvec();
        end = &end_point;
    }
    if (!e)
        return VZ_curve::self_intersections_in_view(start, end, view, first, second);
    if (e->get_self_occluded_data())
        return 0;
    V6N_lock_guard guard(&cache_lock_);
    if (VZ_edge_data* stored = e->retrieve_stored_vz_data(nullptr)) {
        if (stored->has_self_intersections())
            return stored->restore_self_intersections(first, second);
    }
    const int n = VZ_curve::self_intersections_in_view(start, end, view, first, second);
    if (n >= 0 && can_cache_sinx()) {
        if (VZ_edge_data* data = e->provide_vz_data())
            data->store_self_intersections(first, second);
    }
    return n;
}

bool VZ_track::is_self_occluding(VZ_cvec* start, VZ_cvec* end, VZ_view* view)
{
    VZ_self_intersection_context context(start, end, view);
    context.decide_only = true;
    context.compute();
    return context.state == 1;
}

void VZ_track::self_occluded_segmentation(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_enter_leave* set)
{
    if (is_self_occluding(start, end, view))
        segment_self_occlusion(start, end, view, nullptr, nullptr, set);
}

void VZ_track::self_occluded_segmentation_circular_projection_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view,
                                                                      VZ_enter_leave* set)
{
    if (!segment_circular_projection(start, end, view, set))
        segment_self_occlusion(start, end, view, nullptr, nullptr, set);
}

void VZ_track::self_occluded_segmentation_nonsilsu(VZ_cvec* start, VZ_cvec* end, VZ_view* view,
                                                   VZ_surface* surface, VZ_enter_leave* set)
{
    if (!is_self_occluding(start, end, view))
        return;
    VZ_cvec_stack points;
    xsilsu(start, end, surface, view, &points);
    segment_self_occlusion(start, end, view, &points, nullptr, set);
    delete_all(points);
}

void VZ_track::self_occluded_segmentation_silsu(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_surface* surface,
                                                VZ_enter_leave* set)
{
    VZ_cvec_stack points;
    tangent_points_to_eye_silsu(start, end, view, surface, &points);
    segment_self_occlusion(start, end, view, &points, surface, set);
    delete_all(points);
}

void VZ_track::self_occluded_segmentation_simple_nonsilsu(VZ_cvec* start, VZ_cvec* end, VZ_view* view,
                                                          VZ_surface* surface, VZ_cvec_stack* points,
                                                          VZ_enter_leave* set)
{
    segment_self_occlusion(start, end, view, points, surface, set);
}

bool VZ_track::tangent_points_to_eye_nonsilsu(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_surface* surface,
                                              VZ_cvec_stack* out)
{
    return xsilsu(start, end, surface, view, out);
}

void VZ_track::segment_self_occlusion(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_cvec_stack* points,
                                      VZ_surface* surface, VZ_enter_leave* set)
{
    const bool no_points = !points || points->size() == 0;
    if (no_points && surface && surface->identify() == VZ_GEOMETRY_PLANE)
        return;
    VZ_cvec_stack hidden;
    if (!start->coincident(*end)) {
        collect_hidden_points(start, end, start, surface, view, &hidden);
        collect_hidden_points(start, end, end, surface, view, &hidden);
    }
    if (points) {
        VZ_cvec* given = nullptr;
        while (points->pop(&given)) {
            hidden.push(given);
            collect_hidden_points(start, end, given, surface, view, &hidden);
        }
    }
    bool state_set = false;
    const int k = hidden.size();
    if (k >= 1) {
        order_cvec_stack(start, &hidden);
        double tolerance = get_res()->resabs();
        double edge_tolerance = 0.0;
        if (edge() && edge()->is_tolerant(&edge_tolerance, false))
            tolerance = edge_tolerance;
        // Pieces: start to the first point, between consecutive points, and
        // the last point to end (the first pushed is the nearest to start).
        bool previous_hidden = false;
        bool tested = false;
        for (int i = 0; i <= k; ++i) {
            VZ_cvec* a = start;
            VZ_cvec* b = end;
            if (i > 0)
                hidden.examine(&a, k - i);
            if (i < k)
                hidden.examine(&b, k - 1 - i);
            if (a->coincident(*b))
                continue;
            VZ_cvec middle;
            if (!interior_point(a, b, 0.45, &middle, 0))
                continue;
            int state = 1;
            VZ_cvec behind;
            if (!point_behind_segment_in_view(start, end, &middle, view, &state, &behind))
                state = 1;
            const bool is_hidden = state == -1;
            if (!tested) {
                set->set_start_logical(!is_hidden, 0);
                state_set = true;
                tested = true;
            } else if (is_hidden != previous_hidden) {
                VZ_cvec local;
                if (!localise_cvec(a, &local, tolerance))
                    break;
                set->add_crossing_point(Rparameter(start, &local));
            }
            previous_hidden = is_hidden;
        }
    }
    delete_all(hidden);
    if (set->count() == 0 && !state_set)
        set->set_start_logical(true, 0);
}

bool VZ_track::collect_hidden_points(VZ_cvec* start, VZ_cvec* end, VZ_cvec* q, VZ_surface* surface, VZ_view* view,
                                     VZ_cvec_stack* out)
{
    VZ_pla3 plane_storage;
    VZ_pla3* plane = &plane_storage;
    view->view_plane_at_cvec(plane, q, surface);
    VZ_cvec* search_start = start;
    VZ_cvec* search_end = end;
    const double resabs = get_res()->resabs();
    if (out->size() > 1) {
        VZ_vec3 E;
        if (towards_eye(view, q->pvec(), &E)) {
            for (int i = 0; i < out->size(); ++i) {
                VZ_cvec* r = nullptr;
                out->examine(&r, i);
                if (r == q || ((q->pvec() - r->pvec()) * E).length() >= resabs)
                    continue;
                if ((q->pvec() - r->pvec()).dot(E) < resabs)
                    return true;
                if (!r->prepare_t() || !q->prepare_t())
                    continue;
                if (r->t() > q->t())
                    search_end = r;
                else
                    search_start = r;
            }
        }
    }
    VZ_cvec_stack found;
    const bool answer = point_on_segment_in_view(search_start, search_end, q, plane, view, &found, false);
    VZ_cvec* point = nullptr;
    while (found.pop(&point)) {
        if (point->coincident(*search_start) || point->coincident(*search_end) || point->coincident(*q) ||
            !view->point_behind_in_view(point->pvec(), q->pvec())) {
            V6N_core_delete(point);
            continue;
        }
        out->push(point);
    }
    return answer;
}

bool VZ_track::segment_circular_projection(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_enter_leave* set)
{
    const VZ_vec3& D = view->view_vector();
    const bool from_start = (end->pvec() - start->pvec()).dot(D) < 0.0;
    VZ_cvec* F = from_start ? start : end;
    VZ_vec3 E;
    if (!towards_eye(view, F->pvec(), &E))
        return false;
    const VZ_vec3 T = F->tangent();
    const VZ_vec3 across = E * (T * E);
    const double length = across.length();
    if (!(length > 0.0))
        return false;
    const VZ_pla3 plane(F->pvec(), across / length);
    VZ_ed_pla_splitfinder finder(this, start, end, plane);
    if (!finder.find_splits() || !finder.splits() || finder.splits()->size() == 0)
        return false;
    const VZ_stack* splits = finder.splits();
    const int n = splits->size();
    const double resabs = get_res()->resabs();
    const double tolerance = (number_of_march_steps() / 16) * resabs;
    for (int k = 0; k < n; ++k) {
        const int index = from_start ? n - 1 - k : k;
        void* entry = nullptr;
        splits->examine(&entry, index);
        VZ_cvec* r = static_cast<VZ_cvec*>(entry);
        if ((r->pvec() - F->pvec()).length() < resabs)
            continue;
        if (((F->pvec() - r->pvec()) * E).length() < tolerance) {
            set->add_crossing_point(Rparameter(start, r));
            set->set_start_logical(from_start, 0);
            break;
        }
    }
    return true;
}

bool VZ_track::tangent_points_to_eye_silsu(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_surface* surface,
                                           VZ_cvec_stack* out)
{
    int n = 0;
    VZ_cvec* points = nullptr;
    double chordal = 0.0;
    VZ_curve* curve = start && start->curve() ? start->curve() : this;
    if (!curve->march_default(start, end, &n, &points, &chordal) || n < 1) {
        if (points)
            V6N_delete_cvec_array(points);
        return false;
    }
    const double resnor = get_res()->resnor();
    const bool closed = start && end && start->coincident(*end);
    VZ_svec reference_surface;
    points[0].project_to_surface(surface, 0, nullptr, &reference_surface);
    int reference = 0;
    double reference_value = VZ_eye_tangency_value(&points[0], &reference_surface, view);
    int reference_sign = eye_sign(reference_value, resnor);
    bool all_zero = reference_sign == 0;
    VZ_svec previous_surface = reference_surface;
    for (int i = 1; i < n; ++i) {
        VZ_svec s;
        points[i].project_to_surface(surface, 1, &previous_surface, &s);
        previous_surface = s;
        const double value = VZ_eye_tangency_value(&points[i], &s, view);
        const int sign = eye_sign(value, resnor);
        if (all_zero && sign != 0) {
            // The segment starts at a tangent point.
            push_copy(out, points[reference]);
            all_zero = false;
        }
        if (i == n - 1 && sign == 0 && reference_sign != 0 && !closed)
            push_copy(out, points[i]);
        if (sign * reference_sign == -1) {
            VZ_cvec refined;
            VZ_refine_eye_tangency(&points[reference], &reference_surface, &points[i], &s, view, reference_value,
                                   value, &refined);
            push_copy(out, refined);
        }
        if (sign != 0) {
            reference = i;
            reference_surface = s;
            reference_value = value;
            reference_sign = sign;
        }
    }
    V6N_delete_cvec_array(points);
    return true;
}
