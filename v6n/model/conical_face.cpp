#include "v6n/model/conical_face.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/planar_face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/toroidal_face.h"
#include "v6n/model/vertex.h"

namespace {

VZ_vec3 apex_of(const VZ_con3& k)
{
    return k.point() - k.axis() * (k.radius() * k.cosine() / k.sine());
}

int new_tag(VZ_world* w)
{
    return w ? w->allocate_tag() : 0;
}

}  // namespace

// ----------------------------------------------------------------- conical

V6N_conical_face::V6N_conical_face(V6N_AG* ag, int tag, VZ_cone* cone, VZ_world* world, V6N_primitive* master)
    : V6N_face(ag, tag, world, master), cone_(cone), apices_(nullptr), apex_count_(-1)
{
    if (cone_)
        cone_->set_face(this);
}

V6N_conical_face::~V6N_conical_face()
{
    if (cone_ && replica_primitive())
        cone_->detach_geom3();
    V6N_core_delete(cone_);
    if (apices_) {
        V6N_vertex* v = nullptr;
        while (apices_->pop(&v))
            V6N_core_delete(v);
        V6N_core_delete(apices_);
    }
}

V6N_primitive_type V6N_conical_face::identify() const
{
    return V6N_PRIMITIVE_TYPE_CONICAL_FACE;
}

bool V6N_conical_face::am_i_a(V6N_primitive_type type) const
{
    return V6N_face::am_i_a(type);
}

VZ_geometry* V6N_conical_face::geometry() const
{
    return cone_;
}

VZ_surface* V6N_conical_face::surface() const
{
    return cone_;
}

bool V6N_conical_face::set_apices(bool)
{
    const VZ_con3 k = cone_->con();
    const VZ_vec3 apex = apex_of(k);
    const double rr = get_res()->resabs_squared();
    for (int i = 0; i < fin_count(); ++i) {
        V6N_edge* e = fin_at(i)->edge();
        if (e && ((e->start_pvec() - apex).sq() < rr || (e->end_pvec() - apex).sq() < rr)) {
            apex_count_ = 0;
            return true;
        }
    }
    VZ_world* w = get_world();
    if (w && w->tolerant_algorithm())
        prepare_tolerant_geometry();
    VZ_svec s(cone_, apex);
    bool inside = false;
    if (point_in_face(&inside, &s, false) && inside) {
        V6N_vertex* v =
            V6N_core_new<V6N_vertex>(nullptr, 0, apex_of(*cone_->record()), this, V6N_VERTEX_SITE_NONE, w, nullptr);
        if (v) {
            v->set_set_without_transform(owning_set());
            v->set_apex(true);
            apices_ = V6N_core_new<V6N_vertex_stack>();
            if (apices_)
                apices_->push(v);
            else
                V6N_core_delete(v);
        }
    }
    apex_count_ = apices_ ? apices_->size() : 0;
    return true;
}

V6N_vertex_stack* V6N_conical_face::get_isolated_apices(bool flag)
{
    if (apex_count_ == -1) {
        V6N_lock_guard guard(&apex_lock_);
        if (apex_count_ == -1)
            set_apices(flag);
    }
    return apices_;
}

void V6N_conical_face::actually_set_box()
{
    box_edges();
    const VZ_con3& k = *cone_->record();
    if (k.sine() > get_res()->resnor()) {
        V6N_vertex_stack* apices = get_isolated_apices(false);
        if (apices && apices->size() > 0)
            box_.extend_box(apex_of(k));
    }
}

void V6N_conical_face::redefine_geometry()
{
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager || !cone_)
        return;
    double point[3];
    double axis[3];
    double radius = 0.0;
    double s = 0.0;
    double c = 0.0;
    if (manager->call_cone_data(w->application(), get_ap(), point, axis, &radius, &s, &c) != V6N_F_OUTCOME_OK)
        return;
    const VZ_vec3 a(axis);
    cone_->set_data(VZ_vec3(point), radius, a, s, c, !a);
    if (apices_) {
        const VZ_vec3 apex = apex_of(*cone_->record());
        for (int i = 0; i < apices_->size(); ++i) {
            V6N_vertex* v = nullptr;
            apices_->examine(&v, i);
            v->set_pvec(apex);
        }
    }
}

V6N_face* V6N_conical_face::replicate_face_geometry()
{
    VZ_cone* copy = cone_ ? cone_->replicate_cone() : nullptr;
    if (!copy)
        return nullptr;
    const int tag = new_tag(get_world());
    V6N_conical_face* face = tag ? V6N_core_new<V6N_conical_face>(get_ap(), tag, copy, get_world(), this) : nullptr;
    if (!face) {
        copy->detach_geom3();
        V6N_core_delete(copy);
    }
    return face;
}

bool V6N_conical_face::may_penetrate_with(V6N_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                          VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_conical_face::may_penetrate_with(V6N_planar_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                          VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_conical_face::may_penetrate_with(V6N_cylindrical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                          VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_conical_face::may_penetrate_with(V6N_spherical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                          VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_conical_face::may_penetrate_with(V6N_conical_face*, VZ_svec&, VZ_answer&, VZ_svec&, VZ_answer&)
{
    // The distance extrema of two cones are not among the calculator's
    // predicates yet: penetration cannot be ruled out, and no witness is
    // given.
    return true;
}

bool V6N_conical_face::may_penetrate_with(V6N_toroidal_face*, VZ_svec&, VZ_answer&, VZ_svec&, VZ_answer&)
{
    // The distance extrema of a cone and a circle are not among the
    // calculator's predicates yet: penetration cannot be ruled out.
    return true;
}

// --------------------------------------------------------------- spherical

V6N_spherical_face::V6N_spherical_face(V6N_AG* ag, int tag, VZ_sphere* sphere, VZ_world* world,
                                       V6N_primitive* master)
    : V6N_face(ag, tag, world, master), sphere_(sphere)
{
    if (sphere_)
        sphere_->set_face(this);
}

V6N_spherical_face::~V6N_spherical_face()
{
    if (sphere_ && replica_primitive())
        sphere_->detach_geom3();
    V6N_core_delete(sphere_);
}

V6N_primitive_type V6N_spherical_face::identify() const
{
    return V6N_PRIMITIVE_TYPE_SPHERICAL_FACE;
}

bool V6N_spherical_face::am_i_a(V6N_primitive_type type) const
{
    return V6N_face::am_i_a(type);
}

VZ_geometry* V6N_spherical_face::geometry() const
{
    return sphere_;
}

VZ_surface* V6N_spherical_face::surface() const
{
    return sphere_;
}

void V6N_spherical_face::actually_set_box()
{
    VZ_world* w = get_world();
    if (w && w->tolerant_algorithm())
        prepare_tolerant_geometry();
    if (fin_count() > 0)
        box_edges();
    const VZ_sph3& local = *sphere_->record();
    const VZ_transform3* t = my_transform();
    const bool turned = w && !w->untransformed() && !VZ_transform3::is_identity(t);
    const VZ_vec3 centre = turned ? sphere_->sph().centre() : local.centre();
    const VZ_vec3 axes[3] = {VZ_vec3(1.0, 0.0, 0.0), VZ_vec3(0.0, 1.0, 0.0), VZ_vec3(0.0, 0.0, 1.0)};
    bool set = fin_count() > 0 && box_.is_valid();
    for (const VZ_vec3& axis : axes) {
        VZ_vec3 e = axis;
        if (turned)
            t->apply_rotation(&e, false);
        for (int sign = 1; sign >= -1; sign -= 2) {
            const VZ_vec3 p = centre + e * (sign * local.radius());
            VZ_svec s(sphere_, p);
            bool inside = false;
            const bool decided = point_in_face(&inside, &s, false);
            if (decided && !inside)
                continue;
            VZ_vec3 q = p;
            if (turned)
                t->apply_inverse(&q);
            if (!set)
                box_.set_box(q);
            else
                box_.extend_box(q);
            set = true;
        }
    }
}

void V6N_spherical_face::redefine_geometry()
{
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager || !sphere_)
        return;
    double centre[3];
    double radius = 0.0;
    if (manager->call_sphere_data(w->application(), get_ap(), centre, &radius) != V6N_F_OUTCOME_OK)
        return;
    const VZ_vec3 pole(0.0, 0.0, 1.0);
    sphere_->set_data(VZ_vec3(centre), radius, !pole, pole);
}

V6N_face* V6N_spherical_face::replicate_face_geometry()
{
    VZ_sphere* copy = sphere_ ? sphere_->replicate_sphere() : nullptr;
    if (!copy)
        return nullptr;
    const int tag = new_tag(get_world());
    V6N_spherical_face* face =
        tag ? V6N_core_new<V6N_spherical_face>(get_ap(), tag, copy, get_world(), this) : nullptr;
    if (!face) {
        copy->detach_geom3();
        V6N_core_delete(copy);
    }
    return face;
}

bool V6N_spherical_face::may_penetrate_with(V6N_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                            VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_spherical_face::may_penetrate_with(V6N_planar_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                            VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_spherical_face::may_penetrate_with(V6N_cylindrical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                            VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_spherical_face::may_penetrate_with(V6N_spherical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                            VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double r = get_res()->resabs();
    const VZ_sph3 a = sphere_->sph();
    const VZ_sph3 b = other->sphere_->sph();
    const double d = (b.centre() - a.centre()).length();
    VZ_vec3 u = b.centre() - a.centre();
    if (!u.normalise())
        u = VZ_vec3(1.0, 0.0, 0.0);
    if (d < r || a.radius() + b.radius() - d < r)
        return false;
    on_this.set(sphere_, a.centre() + u * a.radius());
    this_in_face = V6N_face_witness_answer(this);
    on_other.set(other->sphere_, b.centre() - u * b.radius());
    other_in_face = V6N_face_witness_answer(other);
    return true;
}

bool V6N_spherical_face::may_penetrate_with(V6N_conical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                            VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double r = get_res()->resabs();
    const VZ_sph3 s = sphere_->sph();
    const VZ_con3 k = other->cone()->con();
    VZ_res_calculation calc(get_res());
    VZ_vec3 a[16];
    VZ_vec3 b[16];
    int ka[16];
    int kb[16];
    VZ_extrema record(a, b, ka, kb);
    calc.extrema(record, s.centre(), k);
    record.sort_by_distance();
    int chosen = -1;
    for (int i = 0; i < record.count; ++i) {
        if ((record.points2[i] - record.points1[i]).length() < s.radius() - r) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
        return false;
    const VZ_vec3 P = record.points2[chosen];
    VZ_vec3 u = P - s.centre();
    if (!u.normalise())
        return true;
    on_this.set(sphere_, s.centre() + u * s.radius());
    this_in_face = V6N_face_witness_answer(this);
    on_other.set(other->cone(), P);
    other_in_face = VZ_ANSWER_UNKNOWN;
    return true;
}

bool V6N_spherical_face::may_penetrate_with(V6N_toroidal_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                            VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double r = get_res()->resabs();
    const VZ_sph3 s = sphere_->sph();
    const VZ_tor3 t = other->torus()->tor();
    VZ_res_calculation calc(get_res());
    VZ_vec3 a[8];
    VZ_vec3 b[8];
    int ka[8];
    int kb[8];
    VZ_extrema record(a, b, ka, kb);
    const int n = calc.extrema(record, t.spine(), s.centre());
    if (n <= 0)
        return true;
    int i = 0;
    if (n >= 2 && (a[1] - b[1]).length() < (a[0] - b[0]).length())
        i = 1;
    const VZ_vec3 Q = a[i];
    VZ_vec3 u = Q - s.centre();
    const double distance = u.length();
    if (!u.normalise())
        return true;
    if (t.minor_radius() + s.radius() - distance < r)
        return false;
    on_this.set(sphere_, s.centre() + u * s.radius());
    this_in_face = V6N_face_witness_answer(this);
    on_other.set(other->torus(), Q - u * t.minor_radius());
    other_in_face = V6N_face_witness_answer(other);
    return true;
}
