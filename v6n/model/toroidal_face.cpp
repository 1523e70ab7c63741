#include "v6n/model/toroidal_face.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/conical_face.h"
#include "v6n/model/edge.h"
#include "v6n/model/planar_face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/vertex.h"

V6N_toroidal_face::V6N_toroidal_face(V6N_AG* ag, int tag, VZ_torus* torus, VZ_world* world, V6N_primitive* master)
    : V6N_face(ag, tag, world, master), torus_(torus), apices_(nullptr), apex_count_(-1)
{
    if (torus_)
        torus_->set_face(this);
}

V6N_toroidal_face::~V6N_toroidal_face()
{
    if (torus_ && replica_primitive())
        torus_->detach_geom3();
    V6N_core_delete(torus_);
    if (apices_) {
        V6N_vertex* v = nullptr;
        while (apices_->pop(&v))
            V6N_core_delete(v);
        V6N_core_delete(apices_);
    }
}

V6N_primitive_type V6N_toroidal_face::identify() const
{
    return V6N_PRIMITIVE_TYPE_TOROIDAL_FACE;
}

bool V6N_toroidal_face::am_i_a(V6N_primitive_type type) const
{
    return V6N_face::am_i_a(type);
}

VZ_geometry* V6N_toroidal_face::geometry() const
{
    return torus_;
}

VZ_surface* V6N_toroidal_face::surface() const
{
    return torus_;
}

bool V6N_toroidal_face::set_apices(bool flag)
{
    VZ_res_calculation calc(get_res());
    const VZ_tor3 t = torus_->tor();
    VZ_vec3 singular[2];
    VZ_vec3 local_singular[2];
    const int n = calc.singularities(t, singular);
    calc.singularities(*torus_->record(), local_singular);
    const double rr = get_res()->resabs_squared();
    for (int i = 0; i < n; ++i) {
        bool isolated = true;
        for (int k = 0; k < fin_count() && isolated; ++k) {
            V6N_edge* e = fin_at(k)->edge();
            if (e && ((e->start_pvec() - singular[i]).sq() < rr || (e->end_pvec() - singular[i]).sq() < rr))
                isolated = false;
        }
        if (!isolated)
            continue;
        VZ_svec s(torus_, singular[i]);
        bool inside = false;
        if (!point_in_face(&inside, &s, flag) || !inside)
            continue;
        V6N_vertex* v = V6N_core_new<V6N_vertex>(nullptr, 0, local_singular[i], this, V6N_VERTEX_SITE_NONE,
                                                 get_world(), nullptr);
        if (!v)
            continue;
        v->set_set_without_transform(owning_set());
        v->set_apex(true);
        if (i == 0)
            v->set_apex0(true);
        if (!apices_)
            apices_ = V6N_core_new<V6N_vertex_stack>();
        if (apices_)
            apices_->push(v);
        else
            V6N_core_delete(v);
    }
    apex_count_ = apices_ ? apices_->size() : 0;
    return true;
}

V6N_vertex_stack* V6N_toroidal_face::get_isolated_apices(bool flag)
{
    if (apex_count_ == -1) {
        V6N_lock_guard guard(&apex_lock_);
        if (apex_count_ == -1)
            set_apices(flag);
    }
    return apices_;
}

void V6N_toroidal_face::redefine_geometry()
{
    V6N_primitive::redefine_geometry();
    if (!apices_)
        return;
    VZ_res_calculation calc(get_res());
    VZ_vec3 singular[2];
    const int n = calc.singularities(*torus_->record(), singular);
    for (int i = 0; i < apices_->size(); ++i) {
        V6N_vertex* v = nullptr;
        apices_->examine(&v, i);
        const int number = v->is_apex0() ? 0 : 1;
        if (number < n)
            v->set_pvec(singular[number]);
    }
}

V6N_face* V6N_toroidal_face::replicate_face_geometry()
{
    VZ_torus* copy = torus_ ? torus_->replicate_torus() : nullptr;
    if (!copy)
        return nullptr;
    const int tag = get_world() ? get_world()->allocate_tag() : 0;
    V6N_toroidal_face* face =
        tag ? V6N_core_new<V6N_toroidal_face>(get_ap(), tag, copy, get_world(), this) : nullptr;
    if (!face) {
        copy->detach_geom3();
        V6N_core_delete(copy);
    }
    return face;
}

void V6N_toroidal_face::actually_set_box()
{
    if (fin_count() > 0)
        box_edges();
    VZ_world* w = get_world();
    const VZ_transform3* T = my_transform();
    const bool transformed = w && !w->untransformed() && !VZ_transform3::is_identity(T);
    const VZ_tor3& t = *torus_->record();
    const VZ_vec3 c = t.centre();
    const VZ_vec3 a = t.axis();
    const double R = t.major_radius();
    const double r = t.minor_radius();
    const VZ_vec3 axes[3] = {VZ_vec3(1.0, 0.0, 0.0), VZ_vec3(0.0, 1.0, 0.0), VZ_vec3(0.0, 0.0, 1.0)};
    VZ_vec3 u[3];
    for (int i = 0; i < 3; ++i) {
        VZ_vec3 d = axes[i] - a * axes[i].dot(a);
        if (d.sq() < get_res()->resabs_squared())
            u[i] = torus_->ref_dir();
        else
            u[i] = VZ_unit_vector(d);
    }
    VZ_res_calculation calc(get_res());
    VZ_vec3 candidates[8];
    int n = 0;
    VZ_vec3 singular[2];
    const int ns = calc.singularities(t, singular);
    if (t.type() == VZ_tor3::VZ_TORUS_LEMON) {
        const double m = std::sqrt(1.0 - (R * R) / (r * r));
        bool singular_added = false;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(a.dot(axes[i])) >= m) {
                if (!singular_added) {
                    for (int k = 0; k < ns; ++k)
                        candidates[n++] = singular[k];
                    singular_added = true;
                }
            } else {
                candidates[n++] = c - (u[i] * R - axes[i] * r);
                candidates[n++] = c + (u[i] * R - axes[i] * r);
            }
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            candidates[n++] = c + (u[i] * R + axes[i] * r);
            candidates[n++] = c - (u[i] * R + axes[i] * r);
        }
        for (int k = 0; k < ns && n < 8; ++k)
            candidates[n++] = singular[k];
    }
    if (n > 0 && w && w->tolerant_algorithm())
        prepare_tolerant_geometry();
    bool set = fin_count() > 0 && box_.is_valid();
    for (int i = 0; i < n; ++i) {
        VZ_vec3 p = candidates[i];
        if (transformed)
            T->apply(&p);
        VZ_svec s(torus_, p);
        bool inside = false;
        if (!point_in_face(&inside, &s, false) || !inside)
            continue;
        if (!set)
            box_.set_box(candidates[i]);
        else
            box_.extend_box(candidates[i]);
        set = true;
    }
}

bool V6N_toroidal_face::may_penetrate_with(V6N_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                           VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_toroidal_face::may_penetrate_with(V6N_spherical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                           VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_toroidal_face::may_penetrate_with(V6N_planar_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                           VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_toroidal_face::may_penetrate_with(V6N_cylindrical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                           VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_toroidal_face::may_penetrate_with(V6N_conical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                           VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_toroidal_face::may_penetrate_with(V6N_toroidal_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                           VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double eps = get_res()->resabs();
    const VZ_tor3 a = torus_->tor();
    const VZ_tor3 b = other->torus_->tor();
    VZ_res_calculation calc(get_res());
    VZ_vec3 p1[16];
    VZ_vec3 p2[16];
    int k1[16];
    int k2[16];
    VZ_extrema record(p1, p2, k1, k2);
    const int n = calc.extrema(record, a.spine(), b.spine());
    double best = get_res()->infinity();
    int chosen = -1;
    for (int i = 0; i < n; ++i) {
        const double d = (p2[i] - p1[i]).length();
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    if (chosen < 0)
        return true;
    VZ_vec3 d = p2[chosen] - p1[chosen];
    if (!d.normalise())
        return true;
    if (best > a.minor_radius() + b.minor_radius() - eps)
        return false;
    on_this.set(torus_, p1[chosen] + d * a.minor_radius());
    this_in_face = V6N_face_witness_answer(this);
    on_other.set(other->torus_, p2[chosen] - d * b.minor_radius());
    other_in_face = V6N_face_witness_answer(other);
    return true;
}

bool V6N_toroidal_face::penetrates_with_edge(V6N_linear_edge* edge, bool* penetrates)
{
    if (fin_count() > 0)
        return false;
    VZ_res_calculation calc(get_res());
    const VZ_tor3 t = torus_->tor();
    VZ_vec3 S;
    VZ_vec3 E;
    edge->start_and_end_pvec(&S, &E);
    VZ_vec3 d = E - S;
    if (!d.normalise())
        return true;
    VZ_vec3 points[4];
    VZ_crossing_type types[4];
    const int n = calc.intersect_ray(points, types, t, VZ_ray3(S, d));
    VZ_vec3 kept[4];
    VZ_crossing_type kept_types[4];
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (types[i] == 2 || types[i] == 3)
            continue;
        const VZ_vec3 X = points[i];
        VZ_vec3 to_e = E - X;
        VZ_vec3 to_s = S - X;
        const bool at_end = !to_e.normalise() || !to_s.normalise();
        if (at_end || (to_e.dot(d) > 0.9999 && to_s.dot(d) < -0.9999)) {
            kept[m] = X;
            kept_types[m] = types[i];
            ++m;
        }
    }
    if (m == 0)
        return zero_intersects(S, E, penetrates);
    if (m == 2)
        return two_intersects(kept, kept_types, S, E, penetrates);
    return false;
}

bool V6N_toroidal_face::zero_intersects(VZ_vec3& start, VZ_vec3& end, bool* penetrates)
{
    const double eps = get_res()->resabs();
    VZ_res_calculation calc(get_res());
    const VZ_tor3 t = torus_->tor();
    const double ss = calc.signed_distance_to_vec(t, start, nullptr);
    const double se = calc.signed_distance_to_vec(t, end, nullptr);
    if (ss < -eps || se < -eps) {
        *penetrates = true;
        return true;
    }
    if (ss >= eps || se >= eps)
        return true;
    const double sm = calc.signed_distance_to_vec(t, (start + end) * 0.5, nullptr);
    if (sm < -eps) {
        *penetrates = true;
        return true;
    }
    return false;
}

bool V6N_toroidal_face::two_intersects(VZ_vec3* points, VZ_crossing_type*, VZ_vec3& start, VZ_vec3& end,
                                       bool* penetrates)
{
    const double eps = get_res()->resabs();
    VZ_res_calculation calc(get_res());
    const VZ_tor3 t = torus_->tor();
    const double ss = calc.signed_distance_to_vec(t, start, nullptr);
    const double se = calc.signed_distance_to_vec(t, end, nullptr);
    if (ss < -eps || se < -eps) {
        *penetrates = true;
        return true;
    }
    if (ss <= 1e-20 || se <= 1e-20)
        return false;
    const double sm = calc.signed_distance_to_vec(t, (points[0] + points[1]) * 0.5, nullptr);
    if (sm < -eps) {
        *penetrates = true;
        return true;
    }
    return false;
}
