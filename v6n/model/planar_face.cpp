#include "v6n/model/planar_face.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/conical_face.h"
#include "v6n/model/edge.h"
#include "v6n/model/toroidal_face.h"

namespace {

// d normalised, (1, 0, 0) when it has no length.
VZ_vec3 unit_or_x(const VZ_vec3& d)
{
    VZ_vec3 u = d;
    if (!u.normalise())
        return VZ_vec3(1.0, 0.0, 0.0);
    return u;
}

int new_tag(VZ_world* w)
{
    return w ? w->allocate_tag() : 0;
}

}  // namespace

VZ_answer V6N_face_witness_answer(const V6N_face* face)
{
    return face->fin_count() > 0 ? VZ_ANSWER_UNKNOWN : VZ_ANSWER_YES;
}

// ------------------------------------------------------------------ planar

V6N_planar_face::V6N_planar_face(V6N_AG* ag, int tag, VZ_plane* plane, VZ_world* world, V6N_primitive* master)
    : V6N_face(ag, tag, world, master), plane_(plane)
{
    if (plane_)
        plane_->set_face(this);
}

V6N_planar_face::~V6N_planar_face()
{
    // A replica shares its master's plane record.
    if (plane_ && replica_primitive())
        plane_->detach_geom3();
    V6N_core_delete(plane_);
}

V6N_primitive_type V6N_planar_face::identify() const
{
    return V6N_PRIMITIVE_TYPE_PLANAR_FACE;
}

bool V6N_planar_face::am_i_a(V6N_primitive_type type) const
{
    return V6N_face::am_i_a(type);
}

VZ_geometry* V6N_planar_face::geometry() const
{
    return plane_;
}

VZ_surface* V6N_planar_face::surface() const
{
    return plane_;
}

void V6N_planar_face::actually_set_box()
{
    box_edges();
}

void V6N_planar_face::redefine_geometry()
{
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager || !plane_)
        return;
    double point[3];
    double normal[3];
    if (manager->call_plane_data(w->application(), get_ap(), point, normal) != V6N_F_OUTCOME_OK)
        return;
    const VZ_vec3 n(normal);
    plane_->set_data(VZ_vec3(point), n, !n);
}

V6N_face* V6N_planar_face::replicate_face_geometry()
{
    VZ_plane* copy = plane_ ? plane_->replicate_plane() : nullptr;
    if (!copy)
        return nullptr;
    const int tag = new_tag(get_world());
    V6N_planar_face* face = tag ? V6N_core_new<V6N_planar_face>(get_ap(), tag, copy, get_world(), this) : nullptr;
    if (!face) {
        copy->detach_geom3();
        V6N_core_delete(copy);
    }
    return face;
}

bool V6N_planar_face::make_sils(VZ_view*)
{
    return true;
}

bool V6N_planar_face::edge_leaves_plane(V6N_edge* edge) const
{
    VZ_res_calculation calc(get_res());
    const VZ_pla3 p = plane_->pla();
    return !(calc.coincident(p, edge->start_pvec()) && calc.coincident(p, edge->end_pvec()));
}

bool V6N_planar_face::may_penetrate_with(V6N_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                         VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_planar_face::may_penetrate_with(V6N_cylindrical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                         VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_planar_face::may_penetrate_with(V6N_conical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                         VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double r = get_res()->resabs();
    const VZ_con3 k = other->cone()->con();
    const VZ_vec3 A = k.point() - k.axis() * (k.radius() * k.cosine() / k.sine());
    const VZ_pla3 p = plane_->pla();
    VZ_vec3 n = p.normal();
    if (sense() == -1)
        n = -n;
    VZ_res_calculation calc(get_res());
    const VZ_vec3 P = calc.projected_vec(p, A);
    VZ_vec3 d = A - P;
    if (!d.normalise())
        return true;
    if (d.dot(n) >= -0.9999)
        return true;
    if ((A - P).length() <= r)
        return true;
    on_this.set(plane_, P);
    this_in_face = VZ_ANSWER_UNKNOWN;
    on_other.set(other->cone(), A);
    other_in_face = VZ_ANSWER_YES;
    return true;
}

bool V6N_planar_face::may_penetrate_with(V6N_spherical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                         VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double r = get_res()->resabs();
    const VZ_sph3 s = other->sphere()->sph();
    VZ_res_calculation calc(get_res());
    const VZ_vec3 P = calc.projected_vec(plane_->pla(), s.centre());
    const double h = (s.centre() - P).length();
    const VZ_vec3 d = unit_or_x(s.centre() - P);
    if (h > s.radius() - r)
        return false;
    on_this.set(plane_, P);
    this_in_face = VZ_ANSWER_UNKNOWN;
    on_other.set(other->sphere(), s.centre() - d * s.radius());
    other_in_face = V6N_face_witness_answer(other);
    return true;
}

bool V6N_planar_face::may_penetrate_with(V6N_toroidal_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                         VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double r = get_res()->resabs();
    const VZ_tor3 t = other->torus()->tor();
    const VZ_pla3 p = plane_->pla();
    VZ_res_calculation calc(get_res());
    VZ_vec3 C;
    VZ_vec3 P;
    VZ_vec3 x[2];
    const VZ_intersection_dim meet = calc.intersect_pla(&x[0], &x[1], t.spine(), p);
    if (meet == VZ_INTERSECTION_DIM_POINT || meet == VZ_INTERSECTION_DIM_CURVE) {
        C = x[0];
        P = x[0];
    } else {
        VZ_vec3 a[8];
        VZ_vec3 b[8];
        int ka[8];
        int kb[8];
        VZ_extrema record(a, b, ka, kb);
        const int n = calc.extrema(record, t.spine(), p);
        if (n == 2) {
            const int i = (a[1] - b[1]).length() < (a[0] - b[0]).length() ? 1 : 0;
            C = a[i];
            P = b[i];
        } else if (n == 1) {
            C = a[0];
            P = b[0];
        } else {
            return true;
        }
    }
    const double h = (C - P).length();
    const VZ_vec3 d = unit_or_x(C - P);
    if (h > t.minor_radius() - r)
        return false;
    on_this.set(plane_, P);
    this_in_face = VZ_ANSWER_UNKNOWN;
    on_other.set(other->torus(), C - d * t.minor_radius());
    other_in_face = V6N_face_witness_answer(other);
    return true;
}

// ------------------------------------------------------------- cylindrical

V6N_cylindrical_face::V6N_cylindrical_face(V6N_AG* ag, int tag, VZ_cylinder* cylinder, VZ_world* world,
                                           V6N_primitive* master)
    : V6N_face(ag, tag, world, master), cylinder_(cylinder)
{
    if (cylinder_)
        cylinder_->set_face(this);
}

V6N_cylindrical_face::~V6N_cylindrical_face()
{
    // A replica shares its master's cylinder record.
    if (cylinder_ && replica_primitive())
        cylinder_->detach_geom3();
    V6N_core_delete(cylinder_);
}

V6N_primitive_type V6N_cylindrical_face::identify() const
{
    return V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE;
}

bool V6N_cylindrical_face::am_i_a(V6N_primitive_type type) const
{
    return V6N_face::am_i_a(type);
}

VZ_geometry* V6N_cylindrical_face::geometry() const
{
    return cylinder_;
}

VZ_surface* V6N_cylindrical_face::surface() const
{
    return cylinder_;
}

void V6N_cylindrical_face::actually_set_box()
{
    box_edges();
}

void V6N_cylindrical_face::redefine_geometry()
{
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager || !cylinder_)
        return;
    double point[3];
    double axis[3];
    double radius = 0.0;
    if (manager->call_cylinder_data(w->application(), get_ap(), point, axis, &radius) != V6N_F_OUTCOME_OK)
        return;
    const VZ_vec3 a(axis);
    cylinder_->set_data(VZ_vec3(point), a, radius, !a);
}

V6N_face* V6N_cylindrical_face::replicate_face_geometry()
{
    VZ_cylinder* copy = cylinder_ ? cylinder_->replicate_cylinder() : nullptr;
    if (!copy)
        return nullptr;
    const int tag = new_tag(get_world());
    V6N_cylindrical_face* face =
        tag ? V6N_core_new<V6N_cylindrical_face>(get_ap(), tag, copy, get_world(), this) : nullptr;
    if (!face) {
        copy->detach_geom3();
        V6N_core_delete(copy);
    }
    return face;
}

void V6N_cylindrical_face::axis_ray(VZ_ray3* out) const
{
    *out = cylinder_->cyl().axis();
}

bool V6N_cylindrical_face::may_penetrate_with(V6N_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                              VZ_svec& on_other, VZ_answer& other_in_face)
{
    return other->may_penetrate_with(this, on_other, other_in_face, on_this, this_in_face);
}

bool V6N_cylindrical_face::may_penetrate_with(V6N_cylindrical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                              VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double r = other->get_res()->resabs();
    const VZ_cyl3 a = cylinder_->cyl();
    const VZ_cyl3 b = other->cylinder_->cyl();
    VZ_res_calculation calc(get_res());
    VZ_vec3 Pa;
    VZ_vec3 Pb;
    const bool found = calc.nearest_vec_to_ray(&Pa, &Pb, a.axis(), b.axis());
    if (!found && (Pb - Pa).length() < r)
        return false;
    const double h = (Pb - Pa).length();
    const VZ_vec3 d = unit_or_x(Pb - Pa);
    if (h < r)
        return true;
    if (h > a.radius() + b.radius() - r)
        return false;
    on_this.set(cylinder_, Pa + d * a.radius());
    this_in_face = VZ_ANSWER_UNKNOWN;
    on_other.set(other->cylinder_, Pb - d * b.radius());
    other_in_face = VZ_ANSWER_UNKNOWN;
    return true;
}

bool V6N_cylindrical_face::may_penetrate_with(V6N_conical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                              VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double r = get_res()->resabs();
    const VZ_cyl3 c = cylinder_->cyl();
    const VZ_con3 k = other->cone()->con();
    VZ_res_calculation calc(get_res());
    VZ_vec3 points[4];
    if (calc.intersect_ray(points, k, c.axis()) != VZ_INTERSECTION_DIM_NONE)
        return true;
    VZ_vec3 a[16];
    VZ_vec3 b[16];
    int ka[16];
    int kb[16];
    VZ_extrema record(a, b, ka, kb);
    const int n = calc.extrema(record, c.axis(), k);
    if (n <= 0)
        return true;
    record.sort_by_distance();
    int chosen = -1;
    for (int i = 0; i < record.count; ++i) {
        if ((record.points2[i] - record.points1[i]).length() < c.radius() - r) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
        return false;
    const VZ_vec3 P = record.points1[chosen];
    const VZ_vec3 Q = record.points2[chosen];
    VZ_vec3 d = Q - P;
    if (!d.normalise())
        return true;
    on_this.set(cylinder_, P + d * c.radius());
    this_in_face = VZ_ANSWER_UNKNOWN;
    on_other.set(other->cone(), Q);
    other_in_face = VZ_ANSWER_UNKNOWN;
    return true;
}

bool V6N_cylindrical_face::may_penetrate_with(V6N_spherical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                              VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double r = get_res()->resabs();
    const VZ_cyl3 c = cylinder_->cyl();
    const VZ_sph3 s = other->sphere()->sph();
    VZ_res_calculation calc(get_res());
    const VZ_vec3 P = calc.projected_vec(c.axis(), s.centre());
    const double h = (s.centre() - P).length();
    const VZ_vec3 d = unit_or_x(s.centre() - P);
    if (h < r)
        return true;
    if (h > c.radius() + s.radius() - r)
        return false;
    on_this.set(cylinder_, P + d * c.radius());
    this_in_face = VZ_ANSWER_UNKNOWN;
    on_other.set(other->sphere(), s.centre() - d * s.radius());
    other_in_face = V6N_face_witness_answer(other);
    return true;
}

bool V6N_cylindrical_face::may_penetrate_with(V6N_toroidal_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                              VZ_svec& on_other, VZ_answer& other_in_face)
{
    const double r = other->get_res()->resabs();
    const VZ_cyl3 c = cylinder_->cyl();
    const VZ_tor3 t = other->torus()->tor();
    VZ_res_calculation calc(get_res());
    VZ_vec3 a[8];
    VZ_vec3 b[8];
    int ka[8];
    int kb[8];
    VZ_extrema record(a, b, ka, kb);
    const int n = calc.extrema(record, t.spine(), c.axis());
    if (n < 2)
        return true;
    const int i = (a[1] - b[1]).length() < (a[0] - b[0]).length() ? 1 : 0;
    const VZ_vec3 C = a[i];
    const VZ_vec3 P = b[i];
    VZ_vec3 d = C - P;
    if (!d.normalise())
        return true;
    if ((C - P).length() > t.minor_radius() + c.radius() - r)
        return false;
    on_this.set(cylinder_, P + d * c.radius());
    this_in_face = VZ_ANSWER_UNKNOWN;
    on_other.set(other->torus(), C - d * t.minor_radius());
    other_in_face = V6N_face_witness_answer(other);
    return true;
}
