#include "v6n/model/edge_sweep_contact.h"

#include <cmath>
#include <vector>

#include "v6n/collision/edge_sweep.h"
#include "v6n/collision/path.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/seg_x_seg_view.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/flag.h"
#include "v6n/model/ratio_bounds.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"

namespace {

template <class T, class Stack>
T* entry_at(const Stack& stack, int i)
{
    T* entry = nullptr;
    stack.examine(&entry, i);
    return entry;
}

V6N_edge* edge_at(const VZ_stack& stack, int i)
{
    void* entry = nullptr;
    stack.examine(&entry, i);
    return static_cast<V6N_edge*>(entry);
}

// The plane an edge lies in: a circle's plane, or a planar track's; false
// for a straight edge and for a curve in no plane.
bool edge_plane(V6N_edge* edge, VZ_pla3* plane)
{
    VZ_curve* c = edge->curve();
    if (!c || c->identify() == VZ_GEOMETRY_LINE)
        return false;
    if (c->identify() == VZ_GEOMETRY_CIRCLE) {
        *plane = static_cast<VZ_circle*>(c)->cir().plane();
        return true;
    }
    bool planar = false;
    return c->is_planar(&planar, plane) && planar;
}

bool edge_line(V6N_edge* edge, VZ_ray3* line)
{
    VZ_curve* c = edge->curve();
    if (!c || c->identify() != VZ_GEOMETRY_LINE)
        return false;
    *line = static_cast<VZ_line*>(c)->ray();
    return true;
}

}  // namespace

V6N_edge_sweep_contact::V6N_edge_sweep_contact(VZ_world* world, V6N_ratio_bounds* bounds, V6N_instance_set* moving,
                                               V6N_path* path, V6N_edge_stack* others,
                                               V6N_edge_stack* others_second, V6N_set_edge_stack_table* lookup,
                                               VZ_stack* silhouettes)
    : world_(world),
      bounds_(bounds),
      moving_(moving),
      reference_(moving ? moving->reference_set() : nullptr),
      path_(path),
      others_(others),
      others_second_(others_second),
      lookup_(lookup),
      silhouettes_(silhouettes),
      path_length_(-1.0),
      view_(moving ? moving->get_res() : world->resolution()),
      best_moving_(nullptr),
      best_other_(nullptr),
      best_ratio_(1.0),
      found_(false),
      tangent_(false)
{
    moving_box_.unset_box();
}

VZ_box3 V6N_edge_sweep_contact::swept_box(V6N_set* set, bool backwards)
{
    VZ_box3 box;
    if (!set || !set->my_box() || !set->my_box()->is_valid())
        return box;
    const VZ_res_calculation calc(set->get_res());
    VZ_box3 own = *set->my_box();
    box = calc.aligned_box(VZ_xbox3(own, set->my_transform()));
    const VZ_vec3 shift = backwards ? -direction_ : direction_;
    box.extend_box(box.low() + shift);
    box.extend_box(box.high() + shift);
    return box;
}

bool V6N_edge_sweep_contact::plane_along_view(V6N_edge* edge, VZ_pla3* plane)
{
    VZ_vec3 s, e;
    edge->start_and_end_pvec(&s, &e);
    const VZ_vec3 normal = (s - e) * view_.view_vector();
    if (normal.length() < edge->get_res()->resabs())
        return false;
    *plane = VZ_pla3(s, normal / normal.length());
    return true;
}

bool V6N_edge_sweep_contact::compute()
{
    const VZ_resolution* res = moving_ ? moving_->get_res() : world_->resolution();
    if (!path_ || !path_->has_motion() || !path_->is_straight(res) || !reference_)
        return false;
    direction_ = path_->direction();
    moving_box_ = swept_box(reference_, false);
    path_length_ = direction_.length();
    if (path_length_ < res->resabs())
        return false;
    view_.set_viewpoint(direction_ / path_length_, false);
    bool any_face = false;
    if (!collect_candidates(&any_face) || !any_face)
        return false;
    for (int i = candidates_.size() - 1; i >= 0; --i) {
        V6N_edge* a = edge_at(candidates_, i);
        for (int j = others_ ? others_->size() - 1 : -1; j >= 0; --j) {
            V6N_edge* b = entry_at<V6N_edge>(*others_, j);
            VZ_cvec p, q;
            bool tangent = false;
            if (b && test_pair(a, b, &p, &q, &best_ratio_, &tangent)) {
                best_moving_ = a;
                best_other_ = b;
                on_moving_ = p;
                on_other_ = q;
                tangent_ = tangent;
                found_ = true;
            }
        }
    }
    if (found_) {
        if (!tangent_)
            refine();
        return true;
    }
    return pass_through_sets();
}

bool V6N_edge_sweep_contact::collect_candidates(bool* any_face)
{
    *any_face = false;
    const VZ_resolution* res = reference_->get_res();
    const double resabs = res->resabs();
    const VZ_vec3 d = view_.view_vector();
    const bool ignore_excluded = world_->excluded_faces_ignore_completely();
    const bool exempt = ignore_excluded && moving_->jpq_excluded_faces();
    V6N_flag mark(world_);
    std::vector<V6N_edge*> marked;
    V6N_face_stack* faces = reference_->get_faces();
    for (int i = faces->size() - 1; i >= 0; --i) {
        V6N_face* face = entry_at<V6N_face>(*faces, i);
        if (!face || (ignore_excluded && face->jpq_excluded()))
            continue;
        const bool planar = face->identify() == V6N_PRIMITIVE_TYPE_PLANAR_FACE;
        const int sense = face->sense();
        if (!exempt && !world_->get_use_only_facets() && face->identify() != V6N_PRIMITIVE_TYPE_FACETTED_FACE &&
            sense != 0 && face->surface()) {
            // A plane whose outward side faces away from the motion cannot
            // be met first.
            VZ_vec3 sweep;
            bool flat = false;
            if (face->surface()->is_swept(&sweep, &flat) && flat) {
                if (sense < 0)
                    sweep = -sweep;
                if (!(sweep.dot(d) > resabs))
                    continue;
            }
        }
        *any_face = true;
        if (!planar) {
            VZ_stack sils;
            const int made = face->make_sils_on_the_fly(&view_, &sils);
            if (made < 0)
                return false;
            if (made == 0 && !exempt) {
                // The face's normal at its edges decides whether it faces the
                // motion.
                int answer = 0;
                for (int k = 0; k < face->fin_count() && answer == 0; ++k) {
                    V6N_edge* e = face->fin_at(k)->edge();
                    if (!e)
                        continue;
                    VZ_vec3 n;
                    VZ_cvec mid;
                    bool ok = face->face_normal(&n, e->start_pvec());
                    if (!ok && e->mid_point(&mid, false))
                        ok = face->face_normal(&n, mid.pvec());
                    if (!ok)
                        continue;
                    const double c = n.dot(d);
                    if (sense == 0 || c > resabs)
                        answer = 1;
                    else if (c < -resabs)
                        answer = -1;
                }
                if (answer != 1)
                    continue;
            }
            void* sil = nullptr;
            while (sils.pop(&sil)) {
                auto* edge = static_cast<V6N_edge*>(sil);
                edge->invalidate_view_box();
                edge->set_view_dependent_data(&view_);
                if (silhouettes_)
                    silhouettes_->push(edge);
                candidates_.push(edge);
            }
        }
        for (int k = 0; k < face->fin_count(); ++k) {
            V6N_edge* e = face->fin_at(k)->edge();
            if (!e || e->flag(mark))
                continue;
            e->set_flag(mark);
            marked.push_back(e);
            VZ_ray3 line;
            if (edge_line(e, &line) && res->parallel(line.direction(), d))
                continue;
            e->invalidate_view_box();
            e->set_view_dependent_data(&view_);
            candidates_.push(e);
        }
    }
    for (V6N_edge* e : marked)
        e->reset_flag(mark);
    return true;
}

bool V6N_edge_sweep_contact::test_pair(V6N_edge* a, V6N_edge* b, VZ_cvec* on_moving, VZ_cvec* on_other,
                                       double* best_ratio, bool* tangent)
{
    const VZ_resolution* res = a->get_res();
    const VZ_res_calculation calc(res);
    // Edges in one plane, or on parallel lines, do not cross in the view.
    VZ_ray3 la, lb;
    VZ_pla3 pa, pb;
    const bool straight_a = edge_line(a, &la);
    const bool straight_b = edge_line(b, &lb);
    const bool planar_a = !straight_a && edge_plane(a, &pa);
    const bool planar_b = !straight_b && edge_plane(b, &pb);
    if (straight_a && straight_b && res->parallel(la.direction(), lb.direction()))
        return false;
    if ((straight_a && planar_b && calc.coincident(la, pb)) || (straight_b && planar_a && calc.coincident(lb, pa)) ||
        (planar_a && planar_b && calc.coincident(pa, pb)))
        return false;
    // Boxes too far apart for the rest of the path.
    VZ_box3* box_a = a->my_box();
    VZ_box3* box_b = b->my_box();
    if (box_a && box_b && box_a->is_valid() && box_b->is_valid()) {
        const VZ_xbox3 xa(*box_a, a->my_transform());
        const VZ_xbox3 xb(*box_b, b->my_transform());
        if (!calc.intersect_box(xa, xb, false)) {
            double lo = 0.0, hi = 0.0;
            calc.distance_extrema(&lo, &hi, xa, xb);
            if (lo > path_length_ * *best_ratio + res->resabs())
                return false;
        }
    }
    // The crossings of the two in the view.
    VZ_seg_x_seg_view* engine = world_->seg_x_seg_view();
    engine->set_view(&view_);
    engine->clear_first_segment_data();
    engine->clear_second_segment_data();
    VZ_pla3 along;
    if (straight_a) {
        if (!plane_along_view(a, &along))
            return false;
        engine->set_second_edge_segment(a, &along);
    } else {
        engine->set_second_edge_segment(a, nullptr);
    }
    if (!a->view_box_valid())
        a->set_view_box(&view_);
    if (!b->view_box_valid())
        b->set_view_box(&view_);
    VZ_cvec start = b->start_cvec();
    VZ_cvec end = b->end_cvec();
    engine->set_first_edge_segment(b, &start, &end, false);
    if (!a->view_box()->intersect_box(b->view_box()))
        return false;
    const int result = engine->compute();
    bool accepted = false;
    if (result == VZ_seg_x_seg_view::crossings || result == VZ_seg_x_seg_view::overlap_with_crossings) {
        for (int i = 0; i < engine->crossing_count(); ++i) {
            VZ_cvec p = engine->crossing_on_second(i);
            const VZ_cvec q = engine->crossing_on_first(i);
            if (!a->point_in_edge(p, false))
                continue;
            double ratio = 1.0;
            if (accept_contact(p.pvec(), q.pvec(), *best_ratio, &ratio, a, b)) {
                *best_ratio = ratio;
                *on_moving = p;
                *on_other = q;
                *tangent = false;
                accepted = true;
            }
        }
    } else if (result == VZ_seg_x_seg_view::overlap && a->closed() && b->closed() && a->first_sil() &&
               b->first_sil()) {
        // Closed silhouettes that coincide in the view: a tangent contact
        // through an end point that meets b's start along the motion.
        const VZ_vec3 target = b->start_pvec();
        for (int i = 0; i < engine->coincident_end_count(); ++i) {
            const VZ_vec3 p = engine->coincident_end_on_second(i);
            if (((target - p) * view_.view_vector()).length() >= res->resabs())
                continue;
            double ratio = 1.0;
            if (!accept_contact(p, target, 1.0, &ratio, a, b))
                continue;
            V6N_face* fa = a->first_fin() ? a->first_fin()->face() : nullptr;
            V6N_face* fb = b->first_fin() ? b->first_fin()->face() : nullptr;
            VZ_vec3 na, nb;
            if (!fa || !fb || !fa->face_normal(&na, p) || !fb->face_normal(&nb, target) || !(na.dot(nb) > 0.0))
                continue;
            const bool both_reference =
                fa->set() && fb->set() && fa->set()->type() == VZN_REFERENCE_SET && fb->set()->type() == VZN_REFERENCE_SET;
            if (both_reference)
                ratio -= 5.0 * res->resabs() / path_length_;
            *best_ratio = ratio;
            *on_moving = VZ_cvec(a->curve(), p);
            *on_other = VZ_cvec(b->curve(), target);
            *tangent = true;
            accepted = true;
            break;
        }
    }
    return accepted;
}

bool V6N_edge_sweep_contact::accept_contact(const VZ_vec3& p, const VZ_vec3& q, double bound, double* ratio,
                                            V6N_edge* a, V6N_edge* b)
{
    const VZ_resolution* res = a ? a->get_res() : world_->resolution();
    const double resabs = res->resabs();
    const VZ_vec3 join = q - p;
    const double d = join.length();
    if (d < resabs)
        return false;
    const double L = path_length_ > 0.0 ? path_length_ : direction_.length();
    if (!(L > 0.0))
        return false;
    double f = d / L;
    double D = d;
    if (path_ && path_->is_straight(res)) {
        if (join.dot(direction_) < 0.0)
            return false;
    } else if (path_) {
        // Without an approximation of the point's sweep the point moved by
        // the path's motion gives the way it goes.
        if (join.dot(path_->moved(p) - p) < 0.0)
            return false;
    }
    const double s = f * D;
    if (!(s + resabs <= D && f < bound && s > resabs && s < D - resabs))
        return false;
    if (a && b) {
        if (VZ_touches_geometry(a->curve(), b->curve(), res))
            return false;
        V6N_face_stack faces_a, faces_b;
        a->get_faces(&faces_a);
        b->get_faces(&faces_b);
        if (V6N_edge_touches_a_face(a, &faces_b) || V6N_edge_touches_a_face(b, &faces_a))
            return false;
    }
    *ratio = f;
    return true;
}

void V6N_edge_sweep_contact::refine()
{
    if (!best_moving_ || !best_other_)
        return;
    V6N_ratio_bounds copy(bounds_->tolerance());
    copy.copy_from(*bounds_, true);
    V6N_set* other_set = best_other_->set();
    V6N_edge_stack* other_edges = nullptr;
    if (lookup_ && other_set && lookup_->look(other_set, &other_edges) && other_edges) {
        V6N_parameter_set_edge split(best_moving_);
        best_moving_->segment_against_edge_stack_in_view(&split, other_edges, &view_);
        VZ_box3 box = swept_box(other_set, true);
        best_moving_->split_against_set_no_approx(&split, &on_moving_, other_set, &view_, path_length_, &copy, &box);
    }
    // The other edge against the moving set, the motion seen the other way.
    V6N_edge_stack moving_edges;
    for (int i = candidates_.size() - 1; i >= 0; --i)
        moving_edges.push(edge_at(candidates_, i));
    const VZ_vec3 forward = view_.view_vector();
    view_.set_viewpoint(-forward, false);
    V6N_parameter_set_edge split(best_other_);
    best_other_->segment_against_edge_stack_in_view(&split, &moving_edges, &view_);
    VZ_box3 box = moving_box_;
    best_other_->split_against_set_no_approx(&split, &on_other_, reference_, &view_, path_length_, &copy, &box);
    view_.set_viewpoint(forward, false);
    if (copy.has_lower() && copy.is_earlier_than(*bounds_))
        bounds_->copy_from(copy, true);
}

bool V6N_edge_sweep_contact::pass_through_sets()
{
    V6N_ratio_bounds copy(bounds_->tolerance());
    copy.copy_from(*bounds_, true);
    std::vector<V6N_set*> sets;
    for (int j = others_second_ ? others_second_->size() - 1 : -1; j >= 0; --j) {
        V6N_edge* e = entry_at<V6N_edge>(*others_second_, j);
        V6N_set* s = e ? e->set() : nullptr;
        bool listed = false;
        for (V6N_set* t : sets)
            listed = listed || t == s;
        if (s && !listed)
            sets.push_back(s);
    }
    for (int i = candidates_.size() - 1; i >= 0; --i) {
        V6N_edge* a = edge_at(candidates_, i);
        for (V6N_set* s : sets) {
            VZ_box3* own = s->my_box();
            if (!own)
                continue;
            VZ_box3 box = *own;
            a->check_passes_through_set_2(s, &box, &view_, path_length_, &copy);
        }
    }
    const VZ_vec3 forward = view_.view_vector();
    view_.set_viewpoint(-forward, false);
    for (int j = others_ ? others_->size() - 1 : -1; j >= 0; --j) {
        V6N_edge* b = entry_at<V6N_edge>(*others_, j);
        if (b)
            b->check_passes_through_set_2(reference_, &moving_box_, &view_, path_length_, &copy);
    }
    view_.set_viewpoint(forward, false);
    if (copy.has_lower() && copy.is_earlier_than(*bounds_)) {
        bounds_->copy_from(copy, true);
        return true;
    }
    return false;
}
