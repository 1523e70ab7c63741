// The analytic surfaces' records: construction, the host cache, moving the
// stored data, placing it in the world, the local frame, replicas, the
// consistency check, coincidence with other geometry, identity with another
// surface, invariance under a rigid motion, and the constant answers of
// each kind.

#include "v6n/geometry/surfaces/analytic_surface.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/debug/geometric_transform.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

// A newly allocated record holding `value`; null when memory runs out.
template <class R>
R* new_record(const R& value)
{
    R* record = V6N_core_new<R>(value);
    return record;
}

// The checks of a kind's consistency test.
struct checks {
    const VZ_resolution* res;
    bool unit(const VZ_vec3& v) const { return std::fabs(v.length() - 1.0) < res->resabs(); }
    bool small(double dot) const { return std::fabs(dot) < res->resnor(); }
    bool zero(double x) const { return within(x, res->resabs()); }
};

// The invariance of an axially symmetric geometry under a rotation: the
// rotation axis along the geometry's axis and through it.
bool rotation_about_axis(const V6N_geometric_transform& t, const VZ_vec3& p, const VZ_vec3& d,
                         const VZ_resolution* res)
{
    return (t.axis * d).length() < res->resnor() && ((t.axis_point - p) * d).length() < res->resabs();
}

// Moves a record's point by the whole transform and a direction by its
// rotation.
void move_point(VZ_vec3& p, const VZ_transform3* t)
{
    t->apply(&p);
}

void turn_direction(VZ_vec3& d, const VZ_transform3* t)
{
    t->apply_rotation(&d, false);
}

// The frame (X, Y, Z) from X and Z: Y = Z x X, negated under a reflection.
void make_frame(const VZ_vec3& x, const VZ_vec3& z, bool reflected, VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z)
{
    *X = x;
    *Z = z;
    *Y = z * x;
    if (reflected)
        *Y = -*Y;
}

// Frees a record the surface owns.
template <class R>
void free_record(R*& record)
{
    V6N_core_delete(record);
    record = nullptr;
}

}  // namespace

// ====================================================================== plane

VZ_plane::VZ_plane(V6N_AG* host_object, VZ_world* w, VZ_vec3 const& point, VZ_vec3 const& normal,
                   VZ_vec3 const& ref_dir)
    : VZ_surface(host_object, w), geom3(new_record(VZ_pla3(point, normal))), ref_dir_(ref_dir)
{
}

VZ_plane::VZ_plane(V6N_AG* host_object, VZ_world* w, VZ_pla3* record, VZ_vec3 const& ref_dir)
    : VZ_surface(host_object, w), geom3(record), ref_dir_(ref_dir)
{
}

VZ_plane::~VZ_plane()
{
    free_record(geom3);
}

void VZ_plane::detach_geom3()
{
    geom3 = nullptr;
}

VZ_geometry_type VZ_plane::identify() const
{
    return VZ_GEOMETRY_PLANE;
}

bool VZ_plane::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_PLANE, type);
}

void VZ_plane::transform(VZ_transform3* t)
{
    turn_direction(ref_dir_, t);
    if (geom3) {
        move_point(geom3->point(), t);
        turn_direction(geom3->normal(), t);
    }
}

void VZ_plane::fill_cache()
{
    if (!get_ap())
        return;
    if (!geom3 && !(geom3 = new_record(VZ_pla3())))
        return;
    *geom3 = external_pla();
}

void VZ_plane::empty_cache()
{
    if (get_ap())
        free_record(geom3);
}

VZ_pla3 VZ_plane::external_pla()
{
    // A failing host leaves the record as it was (empty for a new cache).
    VZ_pla3 out = geom3 ? *geom3 : VZ_pla3();
    double point[3];
    double normal[3];
    out.point().array_out(point);
    out.normal().array_out(normal);
    if (world->fvz_manager()->call_plane_data(world->application(), get_ap(), point, normal) == V6N_F_OUTCOME_OK)
        out = VZ_pla3(VZ_vec3(point), VZ_vec3(normal));
    return out;
}

VZ_pla3 VZ_plane::pla() const
{
    const VZ_transform3* t = my_transform();
    return VZ_pla3(place_point(geom3->point(), t), place_direction(geom3->normal(), t));
}

VZ_vec3 VZ_plane::ref_dir() const
{
    return place_direction(ref_dir_, my_transform());
}

void VZ_plane::frame(VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z) const
{
    make_frame(ref_dir(), pla().normal(), reflected(), X, Y, Z);
}

void VZ_plane::set_data(VZ_vec3 const& point, VZ_vec3 const& normal, VZ_vec3 const& ref_dir)
{
    *geom3 = VZ_pla3(point, normal);
    ref_dir_ = ref_dir;
}

VZ_plane* VZ_plane::replicate_plane()
{
    return V6N_core_new<VZ_plane>(get_ap(), world, geom3, ref_dir_);
}

bool VZ_plane::DBG_check()
{
    const VZ_pla3 p = pla();
    const VZ_vec3 X = ref_dir();
    if (!VZ_surface::DBG_check() || identify() != VZ_GEOMETRY_PLANE)
        return false;
    const checks c{get_res()};
    return c.unit(p.normal()) && c.unit(X) && c.small(p.normal().dot(X));
}

VZ_answer VZ_plane::coincident(VZ_geometry* other)
{
    if (other->am_i_a(VZ_GEOMETRY_TRACK))
        return other->coincident(this);
    if (other->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE))
        return VZ_ANSWER_UNKNOWN;
    const VZ_res_calculation calc(get_res());
    auto answer = [](bool holds) { return holds ? VZ_ANSWER_YES : VZ_ANSWER_NO; };
    switch (other->identify()) {
    case VZ_GEOMETRY_POINT:
        return answer(calc.coincident(pla(), static_cast<VZ_point*>(other)->pvec()));
    case VZ_GEOMETRY_PLANE:
        if (other == this)
            return VZ_ANSWER_YES;
        return answer(calc.coincident(pla(), static_cast<VZ_plane*>(other)->pla()));
    case VZ_GEOMETRY_CYLINDER:
    case VZ_GEOMETRY_SPHERE:
    case VZ_GEOMETRY_CONE:
    case VZ_GEOMETRY_TORUS:
        return VZ_ANSWER_NO;
    default:
        // Lines and circles give no record to compare yet; other kinds are
        // undecided.
        return VZ_ANSWER_UNKNOWN;
    }
}

bool VZ_plane::identical_surface(VZ_surface* other)
{
    if (!other->am_i_a(VZ_GEOMETRY_PLANE))
        return false;
    const auto* plane = dynamic_cast<VZ_plane*>(other);
    return plane && VZ_res_calculation(get_res()).coincident(pla(), plane->pla());
}

bool VZ_plane::invariant_under_transform(V6N_geometric_transform* t)
{
    const VZ_pla3 p = pla();
    const VZ_resolution* res = get_res();
    switch (t->kind) {
    case V6N_geometric_transform::NONE:
        return true;
    case V6N_geometric_transform::TRANSLATION:
        return std::fabs(p.normal().dot(t->translation)) < res->resabs();
    case V6N_geometric_transform::ROTATION:
        return (t->axis * p.normal()).length() < res->resnor();
    default:
        return false;
    }
}

bool VZ_plane::is_analytic() const
{
    return true;
}

bool VZ_plane::is_quadric() const
{
    return true;
}

bool VZ_plane::is_ruled() const
{
    return true;
}

bool VZ_plane::is_G2()
{
    return true;
}

// =================================================================== cylinder

VZ_cylinder::VZ_cylinder(V6N_AG* host_object, VZ_world* w, VZ_vec3 const& point, VZ_vec3 const& axis,
                         double radius, VZ_vec3 const& ref_dir)
    : VZ_surface(host_object, w), geom3(new_record(VZ_cyl3(point, axis, radius))), ref_dir_(ref_dir)
{
}

VZ_cylinder::VZ_cylinder(V6N_AG* host_object, VZ_world* w, VZ_cyl3* record, VZ_vec3 const& ref_dir)
    : VZ_surface(host_object, w), geom3(record), ref_dir_(ref_dir)
{
}

VZ_cylinder::~VZ_cylinder()
{
    free_record(geom3);
}

void VZ_cylinder::detach_geom3()
{
    geom3 = nullptr;
}

VZ_geometry_type VZ_cylinder::identify() const
{
    return VZ_GEOMETRY_CYLINDER;
}

bool VZ_cylinder::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_CYLINDER, type);
}

void VZ_cylinder::transform(VZ_transform3* t)
{
    turn_direction(ref_dir_, t);
    if (geom3) {
        move_point(geom3->axis().point(), t);
        turn_direction(geom3->axis().direction(), t);
    }
}

void VZ_cylinder::fill_cache()
{
    if (!get_ap())
        return;
    if (!geom3 && !(geom3 = new_record(VZ_cyl3())))
        return;
    *geom3 = external_cyl();
}

void VZ_cylinder::empty_cache()
{
    if (get_ap())
        free_record(geom3);
}

VZ_cyl3 VZ_cylinder::external_cyl()
{
    VZ_cyl3 out = geom3 ? *geom3 : VZ_cyl3();
    double point[3];
    double axis[3];
    double radius = out.radius();
    out.axis().point().array_out(point);
    out.axis().direction().array_out(axis);
    if (world->fvz_manager()->call_cylinder_data(world->application(), get_ap(), point, axis, &radius) ==
        V6N_F_OUTCOME_OK)
        out = VZ_cyl3(VZ_vec3(point), VZ_vec3(axis), radius);
    return out;
}

VZ_cyl3 VZ_cylinder::cyl() const
{
    const VZ_transform3* t = my_transform();
    return VZ_cyl3(place_point(geom3->axis().point(), t), place_direction(geom3->axis().direction(), t),
                   geom3->radius());
}

VZ_vec3 VZ_cylinder::ref_dir() const
{
    return place_direction(ref_dir_, my_transform());
}

void VZ_cylinder::frame(VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z) const
{
    make_frame(ref_dir(), cyl().axis().direction(), reflected(), X, Y, Z);
}

void VZ_cylinder::set_data(VZ_vec3 const& point, VZ_vec3 const& axis, double radius, VZ_vec3 const& ref_dir)
{
    *geom3 = VZ_cyl3(point, axis, radius);
    ref_dir_ = ref_dir;
}

VZ_cylinder* VZ_cylinder::replicate_cylinder()
{
    return V6N_core_new<VZ_cylinder>(get_ap(), world, geom3, ref_dir_);
}

bool VZ_cylinder::DBG_check()
{
    const VZ_cyl3 y = cyl();
    const VZ_vec3 X = ref_dir();
    if (!VZ_surface::DBG_check() || identify() != VZ_GEOMETRY_CYLINDER)
        return false;
    const checks c{get_res()};
    const VZ_vec3& A = y.axis().direction();
    return c.unit(A) && c.unit(X) && c.small(A.dot(X));
}

VZ_answer VZ_cylinder::coincident(VZ_geometry* other)
{
    if (other->am_i_a(VZ_GEOMETRY_TRACK))
        return other->coincident(this);
    if (other->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE))
        return VZ_ANSWER_UNKNOWN;
    const VZ_res_calculation calc(get_res());
    auto answer = [](bool holds) { return holds ? VZ_ANSWER_YES : VZ_ANSWER_NO; };
    switch (other->identify()) {
    case VZ_GEOMETRY_POINT:
        return answer(calc.coincident(cyl(), static_cast<VZ_point*>(other)->pvec()));
    case VZ_GEOMETRY_CYLINDER:
        if (other == this)
            return VZ_ANSWER_YES;
        return answer(calc.coincident(cyl(), static_cast<VZ_cylinder*>(other)->cyl()));
    case VZ_GEOMETRY_PLANE:
    case VZ_GEOMETRY_SPHERE:
    case VZ_GEOMETRY_TORUS:
        return VZ_ANSWER_NO;
    case VZ_GEOMETRY_CONE:
        return VZ_ANSWER_UNKNOWN;
    default:
        return VZ_ANSWER_UNKNOWN;
    }
}

bool VZ_cylinder::identical_surface(VZ_surface* other)
{
    if (!other->am_i_a(VZ_GEOMETRY_CYLINDER))
        return false;
    const auto* cylinder = dynamic_cast<VZ_cylinder*>(other);
    if (!cylinder)
        return false;
    const VZ_cyl3 a = cyl();
    const VZ_cyl3 b = cylinder->cyl();
    return within(a.radius() - b.radius(), get_res()->resabs()) &&
           VZ_res_calculation(get_res()).coincident(a.axis(), b.axis());
}

bool VZ_cylinder::invariant_under_transform(V6N_geometric_transform* t)
{
    const VZ_cyl3 y = cyl();
    const VZ_resolution* res = get_res();
    switch (t->kind) {
    case V6N_geometric_transform::NONE:
        return true;
    case V6N_geometric_transform::TRANSLATION:
        return (t->translation * y.axis().direction()).length() < res->resabs();
    default:
        return rotation_about_axis(*t, y.axis().point(), y.axis().direction(), res);
    }
}

VZ_geometry_type VZ_cylinder::extremal_type(double* size)
{
    *size = geom3->radius();
    return VZ_GEOMETRY_LINE;
}

bool VZ_cylinder::is_analytic() const
{
    return true;
}

bool VZ_cylinder::is_quadric() const
{
    return true;
}

bool VZ_cylinder::is_ruled() const
{
    return true;
}

bool VZ_cylinder::is_pipe(double* radius) const
{
    *radius = geom3->radius();
    return true;
}

bool VZ_cylinder::is_pipelike() const
{
    return true;
}

bool VZ_cylinder::is_G2()
{
    return true;
}

// ======================================================================= cone

VZ_cone::VZ_cone(V6N_AG* host_object, VZ_world* w, VZ_vec3 const& point, double radius, VZ_vec3 const& axis,
                 double sin_half_angle, double cos_half_angle, VZ_vec3 const& ref_dir)
    : VZ_surface(host_object, w),
      geom3(new_record(VZ_con3(point, radius, axis, sin_half_angle, cos_half_angle))),
      ref_dir_(ref_dir)
{
}

VZ_cone::VZ_cone(V6N_AG* host_object, VZ_world* w, VZ_con3* record, VZ_vec3 const& ref_dir)
    : VZ_surface(host_object, w), geom3(record), ref_dir_(ref_dir)
{
}

VZ_cone::~VZ_cone()
{
    free_record(geom3);
}

void VZ_cone::detach_geom3()
{
    geom3 = nullptr;
}

VZ_geometry_type VZ_cone::identify() const
{
    return VZ_GEOMETRY_CONE;
}

bool VZ_cone::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_CONE, type);
}

void VZ_cone::transform(VZ_transform3* t)
{
    turn_direction(ref_dir_, t);
    if (geom3) {
        move_point(geom3->point(), t);
        turn_direction(geom3->axis(), t);
    }
}

void VZ_cone::fill_cache()
{
    if (!get_ap())
        return;
    if (!geom3 && !(geom3 = new_record(VZ_con3())))
        return;
    *geom3 = external_con();
}

void VZ_cone::empty_cache()
{
    if (get_ap())
        free_record(geom3);
}

VZ_con3 VZ_cone::external_con()
{
    VZ_con3 out = geom3 ? *geom3 : VZ_con3();
    double point[3];
    double axis[3];
    double radius = out.radius();
    double sine = out.sine();
    double cosine = out.cosine();
    out.point().array_out(point);
    out.axis().array_out(axis);
    if (world->fvz_manager()->call_cone_data(world->application(), get_ap(), point, axis, &radius, &sine,
                                             &cosine) == V6N_F_OUTCOME_OK)
        out = VZ_con3(VZ_vec3(point), radius, VZ_vec3(axis), sine, cosine);
    return out;
}

VZ_con3 VZ_cone::con() const
{
    const VZ_transform3* t = my_transform();
    return VZ_con3(place_point(geom3->point(), t), geom3->radius(), place_direction(geom3->axis(), t),
                   geom3->sine(), geom3->cosine());
}

VZ_vec3 VZ_cone::ref_dir() const
{
    return place_direction(ref_dir_, my_transform());
}

void VZ_cone::frame(VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z) const
{
    make_frame(ref_dir(), con().axis(), reflected(), X, Y, Z);
}

void VZ_cone::set_data(VZ_vec3 const& point, double radius, VZ_vec3 const& axis, double sin_half_angle,
                       double cos_half_angle, VZ_vec3 const& ref_dir)
{
    *geom3 = VZ_con3(point, radius, axis, sin_half_angle, cos_half_angle);
    ref_dir_ = ref_dir;
}

VZ_cone* VZ_cone::replicate_cone()
{
    return V6N_core_new<VZ_cone>(get_ap(), world, geom3, ref_dir_);
}

bool VZ_cone::DBG_check()
{
    const VZ_con3 k = con();
    const VZ_vec3 X = ref_dir();
    if (!VZ_surface::DBG_check() || identify() != VZ_GEOMETRY_CONE)
        return false;
    const VZ_resolution* res = get_res();
    const checks c{res};
    const double s = k.sine();
    const double co = k.cosine();
    return c.unit(k.axis()) && !c.zero(k.radius()) && !(s < res->resnor()) && !(co < res->resnor()) &&
           !(std::fabs(co * co + s * s - 1.0) > res->resnor()) && c.unit(X) && c.small(k.axis().dot(X));
}

VZ_answer VZ_cone::coincident(VZ_geometry* other)
{
    if (other->am_i_a(VZ_GEOMETRY_TRACK))
        return other->coincident(this);
    if (other->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE))
        return VZ_ANSWER_UNKNOWN;
    const VZ_res_calculation calc(get_res());
    auto answer = [](bool holds) { return holds ? VZ_ANSWER_YES : VZ_ANSWER_NO; };
    switch (other->identify()) {
    case VZ_GEOMETRY_POINT:
        return answer(calc.coincident(con(), static_cast<VZ_point*>(other)->pvec()));
    case VZ_GEOMETRY_CONE:
        return answer(calc.coincident(con(), static_cast<VZ_cone*>(other)->con()));
    case VZ_GEOMETRY_PLANE:
    case VZ_GEOMETRY_CYLINDER:
    case VZ_GEOMETRY_SPHERE:
    case VZ_GEOMETRY_TORUS:
        return VZ_ANSWER_NO;
    default:
        return VZ_ANSWER_UNKNOWN;
    }
}

bool VZ_cone::identical_surface(VZ_surface* other)
{
    if (!other->am_i_a(VZ_GEOMETRY_CONE))
        return false;
    const auto* cone = dynamic_cast<VZ_cone*>(other);
    if (!cone)
        return false;
    const VZ_con3 a = con();
    const VZ_con3 b = cone->con();
    const VZ_resolution* res = get_res();
    return within(a.sine() - b.sine(), res->resnor()) && (a.apex() - b.apex()).sq() < res->resabs_squared() &&
           (a.axis() * b.axis()).sq() < res->resnor_squared() && !(a.axis().dot(b.axis()) < 0.0);
}

bool VZ_cone::invariant_under_transform(V6N_geometric_transform* t)
{
    const VZ_con3 k = con();
    switch (t->kind) {
    case V6N_geometric_transform::NONE:
        return true;
    case V6N_geometric_transform::ROTATION:
        return rotation_about_axis(*t, k.point(), k.axis(), get_res());
    default:
        return false;
    }
}

bool VZ_cone::is_analytic() const
{
    return true;
}

bool VZ_cone::is_quadric() const
{
    return true;
}

bool VZ_cone::is_ruled() const
{
    return true;
}

bool VZ_cone::is_G2()
{
    return true;
}

// ===================================================================== sphere

VZ_sphere::VZ_sphere(V6N_AG* host_object, VZ_world* w, VZ_vec3 const& centre, double radius,
                     VZ_vec3 const& ref_dir1, VZ_vec3 const& ref_dir2)
    : VZ_surface(host_object, w),
      geom3(new_record(VZ_sph3(centre, radius))),
      ref_dir1_(ref_dir1),
      ref_dir2_(ref_dir2)
{
}

VZ_sphere::VZ_sphere(V6N_AG* host_object, VZ_world* w, VZ_sph3* record, VZ_vec3 const& ref_dir1,
                     VZ_vec3 const& ref_dir2)
    : VZ_surface(host_object, w), geom3(record), ref_dir1_(ref_dir1), ref_dir2_(ref_dir2)
{
}

VZ_sphere::~VZ_sphere()
{
    free_record(geom3);
}

void VZ_sphere::detach_geom3()
{
    geom3 = nullptr;
}

VZ_geometry_type VZ_sphere::identify() const
{
    return VZ_GEOMETRY_SPHERE;
}

bool VZ_sphere::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_SPHERE, type);
}

void VZ_sphere::transform(VZ_transform3* t)
{
    turn_direction(ref_dir1_, t);
    turn_direction(ref_dir2_, t);
    if (geom3)
        move_point(geom3->centre(), t);
}

void VZ_sphere::fill_cache()
{
    if (!get_ap())
        return;
    if (!geom3 && !(geom3 = new_record(VZ_sph3())))
        return;
    *geom3 = external_sph();
}

void VZ_sphere::empty_cache()
{
    if (get_ap())
        free_record(geom3);
}

VZ_sph3 VZ_sphere::external_sph()
{
    VZ_sph3 out = geom3 ? *geom3 : VZ_sph3();
    double centre[3];
    double radius = out.radius();
    out.centre().array_out(centre);
    if (world->fvz_manager()->call_sphere_data(world->application(), get_ap(), centre, &radius) ==
        V6N_F_OUTCOME_OK)
        out = VZ_sph3(VZ_vec3(centre), radius);
    return out;
}

VZ_sph3 VZ_sphere::sph() const
{
    return VZ_sph3(place_point(geom3->centre(), my_transform()), geom3->radius());
}

VZ_vec3 VZ_sphere::ref_dir1() const
{
    return place_direction(ref_dir1_, my_transform());
}

VZ_vec3 VZ_sphere::ref_dir2() const
{
    return place_direction(ref_dir2_, my_transform());
}

void VZ_sphere::frame(VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z) const
{
    make_frame(ref_dir1(), ref_dir2(), reflected(), X, Y, Z);
}

void VZ_sphere::set_data(VZ_vec3 const& centre, double radius, VZ_vec3 const& ref_dir1, VZ_vec3 const& ref_dir2)
{
    *geom3 = VZ_sph3(centre, radius);
    ref_dir1_ = ref_dir1;
    ref_dir2_ = ref_dir2;
}

VZ_sphere* VZ_sphere::replicate_sphere()
{
    return V6N_core_new<VZ_sphere>(get_ap(), world, geom3, ref_dir1_, ref_dir2_);
}

bool VZ_sphere::DBG_check()
{
    const VZ_sph3 s = sph();
    const VZ_vec3 X = ref_dir1();
    const VZ_vec3 Z = ref_dir2();
    if (!VZ_surface::DBG_check() || identify() != VZ_GEOMETRY_SPHERE)
        return false;
    const checks c{get_res()};
    return !c.zero(s.radius()) && c.unit(X) && c.unit(Z) && c.small(X.dot(Z));
}

VZ_answer VZ_sphere::coincident(VZ_geometry* other)
{
    if (other->am_i_a(VZ_GEOMETRY_TRACK))
        return other->coincident(this);
    if (other->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE))
        return VZ_ANSWER_UNKNOWN;
    const VZ_res_calculation calc(get_res());
    auto answer = [](bool holds) { return holds ? VZ_ANSWER_YES : VZ_ANSWER_NO; };
    switch (other->identify()) {
    case VZ_GEOMETRY_POINT:
        return answer(calc.coincident(sph(), static_cast<VZ_point*>(other)->pvec()));
    case VZ_GEOMETRY_LINE:
        // A sphere holds no straight line.
        return VZ_ANSWER_NO;
    case VZ_GEOMETRY_SPHERE:
        return answer(calc.coincident(sph(), static_cast<VZ_sphere*>(other)->sph()));
    case VZ_GEOMETRY_PLANE:
    case VZ_GEOMETRY_CYLINDER:
        return VZ_ANSWER_NO;
    case VZ_GEOMETRY_CONE:
    case VZ_GEOMETRY_TORUS:
        return VZ_ANSWER_UNKNOWN;
    default:
        return VZ_ANSWER_UNKNOWN;
    }
}

bool VZ_sphere::identical_surface(VZ_surface* other)
{
    if (!other->am_i_a(VZ_GEOMETRY_SPHERE))
        return false;
    const auto* sphere = dynamic_cast<VZ_sphere*>(other);
    if (!sphere)
        return false;
    const VZ_sph3 a = sph();
    const VZ_sph3 b = sphere->sph();
    const VZ_resolution* res = get_res();
    return within(a.radius() - b.radius(), res->resabs()) && (a.centre() - b.centre()).sq() < res->resabs_squared();
}

bool VZ_sphere::invariant_under_transform(V6N_geometric_transform* t)
{
    switch (t->kind) {
    case V6N_geometric_transform::NONE:
        return true;
    case V6N_geometric_transform::ROTATION:
        return ((t->axis_point - sph().centre()) * t->axis).length() < get_res()->resabs();
    default:
        return false;
    }
}

VZ_geometry_type VZ_sphere::extremal_type(double* size)
{
    *size = geom3->radius();
    return VZ_GEOMETRY_POINT;
}

bool VZ_sphere::is_analytic() const
{
    return true;
}

bool VZ_sphere::is_quadric() const
{
    return true;
}

bool VZ_sphere::is_G2()
{
    return true;
}

// ====================================================================== torus

VZ_torus::VZ_torus(V6N_AG* host_object, VZ_world* w, VZ_vec3 const& centre, VZ_vec3 const& axis, double major,
                   double minor, VZ_vec3 const& ref_dir, bool apple)
    : VZ_surface(host_object, w),
      geom3(new_record(VZ_tor3(centre, axis, major, minor, apple, w->resolution()))),
      ref_dir_(ref_dir)
{
}

VZ_torus::VZ_torus(V6N_AG* host_object, VZ_world* w, VZ_tor3* record, VZ_vec3 const& ref_dir)
    : VZ_surface(host_object, w), geom3(record), ref_dir_(ref_dir)
{
}

VZ_torus::~VZ_torus()
{
    free_record(geom3);
}

void VZ_torus::detach_geom3()
{
    geom3 = nullptr;
}

VZ_geometry_type VZ_torus::identify() const
{
    return VZ_GEOMETRY_TORUS;
}

bool VZ_torus::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_TORUS, type);
}

void VZ_torus::transform(VZ_transform3* t)
{
    turn_direction(ref_dir_, t);
    if (geom3) {
        move_point(geom3->centre(), t);
        turn_direction(geom3->axis(), t);
    }
}

void VZ_torus::fill_cache()
{
    if (!get_ap())
        return;
    if (!geom3 && !(geom3 = new_record(VZ_tor3())))
        return;
    *geom3 = external_tor();
    // The host gives no reference direction: any perpendicular of the axis.
    ref_dir_ = !geom3->axis();
}

void VZ_torus::empty_cache()
{
    if (get_ap())
        free_record(geom3);
}

VZ_tor3 VZ_torus::external_tor()
{
    VZ_tor3 out = geom3 ? *geom3 : VZ_tor3();
    double centre[3];
    double axis[3];
    double major = out.major_radius();
    double minor = out.minor_radius();
    int apple = out.type() == VZ_tor3::VZ_TORUS_APPLE;
    out.centre().array_out(centre);
    out.axis().array_out(axis);
    if (world->fvz_manager()->call_torus_data(world->application(), get_ap(), centre, axis, &major, &minor,
                                              &apple) == V6N_F_OUTCOME_OK)
        out = VZ_tor3(VZ_vec3(centre), VZ_vec3(axis), major, minor, apple != 0, get_res());
    return out;
}

VZ_tor3 VZ_torus::tor() const
{
    const VZ_transform3* t = my_transform();
    return VZ_tor3(place_point(geom3->centre(), t), place_direction(geom3->axis(), t), geom3->major_radius(),
                   geom3->minor_radius(), geom3->type());
}

VZ_vec3 VZ_torus::ref_dir() const
{
    return place_direction(ref_dir_, my_transform());
}

void VZ_torus::frame(VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z) const
{
    make_frame(ref_dir(), tor().axis(), reflected(), X, Y, Z);
}

void VZ_torus::set_data(VZ_vec3 const& centre, VZ_vec3 const& axis, double major, double minor,
                        VZ_vec3 const& ref_dir, VZ_tor3::torus_type type)
{
    *geom3 = VZ_tor3(centre, axis, major, minor, type);
    ref_dir_ = ref_dir;
}

VZ_torus* VZ_torus::replicate_torus()
{
    return V6N_core_new<VZ_torus>(get_ap(), world, geom3, ref_dir_);
}

bool VZ_torus::DBG_check()
{
    const VZ_tor3 t = tor();
    const VZ_vec3 X = ref_dir();
    if (!VZ_surface::DBG_check() || identify() != VZ_GEOMETRY_TORUS)
        return false;
    const checks c{get_res()};
    return c.unit(t.axis()) && !c.zero(t.minor_radius()) && !c.zero(t.major_radius()) && c.unit(X) &&
           c.small(t.axis().dot(X));
}

VZ_answer VZ_torus::coincident(VZ_geometry* other)
{
    if (other->am_i_a(VZ_GEOMETRY_TRACK))
        return other->coincident(this);
    if (other->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE))
        return VZ_ANSWER_UNKNOWN;
    const VZ_res_calculation calc(get_res());
    auto answer = [](bool holds) { return holds ? VZ_ANSWER_YES : VZ_ANSWER_NO; };
    switch (other->identify()) {
    case VZ_GEOMETRY_POINT:
        return answer(calc.coincident(tor(), static_cast<VZ_point*>(other)->pvec()));
    case VZ_GEOMETRY_LINE:
        // A torus holds no straight line.
        return VZ_ANSWER_NO;
    case VZ_GEOMETRY_TORUS:
        return answer(calc.coincident(tor(), static_cast<VZ_torus*>(other)->tor()));
    case VZ_GEOMETRY_PLANE:
    case VZ_GEOMETRY_CYLINDER:
    case VZ_GEOMETRY_CONE:
        return VZ_ANSWER_NO;
    case VZ_GEOMETRY_SPHERE:
        return VZ_ANSWER_UNKNOWN;
    default:
        return VZ_ANSWER_UNKNOWN;
    }
}

bool VZ_torus::identical_surface(VZ_surface* other)
{
    if (!other->am_i_a(VZ_GEOMETRY_TORUS))
        return false;
    const auto* torus = dynamic_cast<VZ_torus*>(other);
    if (!torus)
        return false;
    const VZ_tor3 a = tor();
    const VZ_tor3 b = torus->tor();
    return a.type() == b.type() && within(a.minor_radius() - b.minor_radius(), get_res()->resabs()) &&
           VZ_res_calculation(get_res()).coincident(a.spine(), b.spine());
}

bool VZ_torus::invariant_under_transform(V6N_geometric_transform* t)
{
    const VZ_tor3 torus = tor();
    switch (t->kind) {
    case V6N_geometric_transform::NONE:
        return true;
    case V6N_geometric_transform::ROTATION:
        return rotation_about_axis(*t, torus.centre(), torus.axis(), get_res());
    default:
        return false;
    }
}

VZ_geometry_type VZ_torus::extremal_type(double* size)
{
    *size = geom3->minor_radius();
    return VZ_GEOMETRY_CIRCLE;
}

bool VZ_torus::is_analytic() const
{
    return true;
}

bool VZ_torus::is_pipe(double* radius) const
{
    *radius = geom3->minor_radius();
    return true;
}

bool VZ_torus::is_G2()
{
    return true;
}
