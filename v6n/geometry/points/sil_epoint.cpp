#include "v6n/geometry/points/sil_epoint.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"

// ------------------------------------------------------------------ VZ_epoint

VZ_epoint::~VZ_epoint() = default;

bool VZ_epoint::off_silhouette()
{
    return false;
}

bool VZ_epoint::chord_turn(double*, double, void*)
{
    return false;
}

bool VZ_epoint::surface_is_G2()
{
    return false;
}

int VZ_epoint::discontinuity_points(VZ_epoint*, VZ_svec**)
{
    return 0;
}

VZ_epoint* VZ_epoint::point_towards(VZ_svec*, VZ_svec*)
{
    return nullptr;
}

bool VZ_epoint::normal(VZ_vec3*)
{
    return false;
}

// -------------------------------------------------------------- VZ_sil_epoint

VZ_sil_epoint::VZ_sil_epoint(const VZ_svec_normal& source, void* end_owner)
    : owner(end_owner), point(source.point ? *source.point : VZ_svec()), record(source)
{
    kind = 5;
    state = 2;
    rebind();
}

VZ_sil_epoint& VZ_sil_epoint::operator=(const VZ_sil_epoint& other)
{
    if (this == &other)
        return *this;
    kind = other.kind;
    state = other.state;
    owner = other.owner;
    point = other.point;
    record = other.record;
    flag = other.flag;
    for (int i = 0; i < 3; ++i)
        words[i] = other.words[i];
    rebind();
    return *this;
}

VZ_sil_epoint::~VZ_sil_epoint() = default;

void VZ_sil_epoint::rebind()
{
    record.point = &point;
    record.raw_order = -1;
    record.unit_order = -1;
}

VZ_epoint* VZ_sil_epoint::clone(VZ_epoint* target)
{
    if (target) {
        *static_cast<VZ_sil_epoint*>(target) = *this;
        return target;
    }
    VZ_sil_epoint* copy = V6N_core_new<VZ_sil_epoint>(record, owner);
    if (copy)
        *copy = *this;
    return copy;
}

bool VZ_sil_epoint::prepare(int order)
{
    return point.prepare_uv(false, 0.0) && record.prepare_raw(order);
}

void VZ_sil_epoint::position(VZ_vec3* out)
{
    *out = point.p();
}

VZ_svec* VZ_sil_epoint::svec()
{
    return &point;
}

bool VZ_sil_epoint::align_periodic_parameters(VZ_epoint* other)
{
    VZ_surface* s = point.surface();
    VZ_svec* o = other->svec();
    if (!s || !o || !point.prepare_uv(false, 0.0) || !o->prepare_uv(false, 0.0))
        return true;
    VZ_geometry::parameter_property_type ut = VZ_geometry::VZ_PARAMETER_BOUNDED;
    VZ_geometry::parameter_property_type vt = VZ_geometry::VZ_PARAMETER_BOUNDED;
    double ul = 0.0, uh = 0.0, up = 0.0, vl = 0.0, vh = 0.0, vp = 0.0;
    int ends = 0;
    if (!s->parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &ends))
        return true;
    double u = point.u();
    double v = point.v();
    if (ut == VZ_geometry::VZ_PARAMETER_PERIODIC)
        VZ_pull_into_half_range(&u, o->u(), up);
    if (vt == VZ_geometry::VZ_PARAMETER_PERIODIC)
        VZ_pull_into_half_range(&v, o->v(), vp);
    if (u != point.u() || v != point.v())
        point.set(s, u, v);
    return true;
}

bool VZ_sil_epoint::at_singularity()
{
    VZ_surface* s = point.surface();
    if (!s)
        return false;
    VZ_geometry::parameter_property_type ut = VZ_geometry::VZ_PARAMETER_BOUNDED;
    VZ_geometry::parameter_property_type vt = VZ_geometry::VZ_PARAMETER_BOUNDED;
    double ul = 0.0, uh = 0.0, up = 0.0, vl = 0.0, vh = 0.0, vp = 0.0;
    int ends = 0;
    if (!s->parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &ends) || ends == 0)
        return false;
    VZ_vec3 n;
    return !point.normal(&n);
}

bool VZ_sil_epoint::coincident(VZ_vec3 const& p)
{
    return point.coincident(p);
}

double VZ_sil_epoint::min_step()
{
    return 10.0 * resolution()->global_resabs();
}

const VZ_resolution* VZ_sil_epoint::resolution()
{
    return point.get_res();
}

// The tracing operations (stepping in a plane, the silhouette direction and
// its neighbourhood, building the curve through a traced chain, the tests
// against the face and its parameter range) belong to the silhouette tracing
// and are not built yet: they answer as failures.

VZ_epoint* VZ_sil_epoint::point_in_plane(VZ_pla3 const&, bool, VZ_epoint*)
{
    return nullptr;
}

bool VZ_sil_epoint::set_direction(VZ_vec3 const&, VZ_epoint*)
{
    return false;
}

void VZ_sil_epoint::direction(VZ_vec3* out)
{
    *out = VZ_vec3();
}

void VZ_sil_epoint::direction_near(VZ_vec3* out, VZ_vec3 const&)
{
    *out = VZ_vec3();
}

VZ_curve* VZ_sil_epoint::make_curve(void*)
{
    return nullptr;
}

bool VZ_sil_epoint::outside_parameter_range()
{
    return false;
}

bool VZ_sil_epoint::in_face()
{
    return false;
}
