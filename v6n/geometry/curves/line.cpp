#include "v6n/geometry/curves/line.h"

#include "v6n/clearance/approach/new_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/edge.h"

VZ_line::VZ_line(VZ_world* w) : VZ_curve(w), geom3_(nullptr) {}

VZ_line::VZ_line(VZ_world* w, VZ_ray3 const& ray) : VZ_curve(w), geom3_(V6N_core_new<VZ_ray3>(ray)) {}

VZ_line::VZ_line(VZ_world* w, VZ_vec3 const& point, VZ_vec3 const& direction)
    : VZ_curve(w), geom3_(V6N_core_new<VZ_ray3>(point, direction))
{
}

VZ_line::VZ_line(VZ_world* w, VZ_ray3* record) : VZ_curve(w), geom3_(record) {}

VZ_line::~VZ_line()
{
    V6N_core_delete(geom3_);
}

void VZ_line::detach_geom3()
{
    geom3_ = nullptr;
}

VZ_geometry_type VZ_line::identify() const
{
    return VZ_GEOMETRY_LINE;
}

bool VZ_line::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_LINE, type);
}

void VZ_line::transform(VZ_transform3* t)
{
    if (!geom3_ || !t)
        return;
    t->apply(&geom3_->point());
    t->apply_rotation(&geom3_->direction(), false);
}

VZ_ray3 VZ_line::external_ray() const
{
    double point[3] = {0.0, 0.0, 0.0};
    double direction[3] = {1.0, 0.0, 0.0};
    if (VZ_FVZ_manager* manager = world->fvz_manager())
        manager->call_line_data(world->application(), get_ap(), point, direction);
    return VZ_ray3(VZ_vec3(point), VZ_vec3(direction));
}

void VZ_line::fill_cache()
{
    if (!get_ap())
        return;
    if (!geom3_)
        geom3_ = V6N_core_new<VZ_ray3>();
    if (geom3_)
        *geom3_ = external_ray();
}

void VZ_line::empty_cache()
{
    if (!get_ap())
        return;
    V6N_core_delete(geom3_);
    geom3_ = nullptr;
}

VZ_ray3 VZ_line::ray() const
{
    const VZ_transform3* t = my_transform();
    return VZ_ray3(place_point(geom3_->point(), t), place_direction(geom3_->direction(), t));
}

void VZ_line::set_data(VZ_vec3 const& point, VZ_vec3 const& direction)
{
    if (!geom3_)
        return;
    geom3_->point() = point;
    geom3_->direction() = direction;
}

VZ_line* VZ_line::replicate_line(VZ_transform3* t) const
{
    if (t) {
        VZ_ray3 r = ray();
        t->apply(&r.point());
        t->apply_rotation(&r.direction(), false);
        return V6N_core_new<VZ_line>(world, r);
    }
    // Without a transform the replica refers to this line's record; its
    // holder detaches the record before destroying the replica.
    return V6N_core_new<VZ_line>(world, geom3_);
}

VZ_answer VZ_line::coincident(VZ_geometry* other)
{
    if (!other)
        return VZ_ANSWER_UNKNOWN;
    if (other->am_i_a(VZ_GEOMETRY_TRACK))
        return other->coincident(this);
    if (other->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE))
        return VZ_ANSWER_UNKNOWN;
    VZ_res_calculation calc(get_res());
    switch (other->identify()) {
    case VZ_GEOMETRY_POINT:
        return calc.coincident(ray(), static_cast<VZ_point*>(other)->pvec()) ? VZ_ANSWER_YES : VZ_ANSWER_NO;
    case VZ_GEOMETRY_LINE:
        if (other == this)
            return VZ_ANSWER_YES;
        return calc.coincident(ray(), static_cast<VZ_line*>(other)->ray()) ? VZ_ANSWER_YES : VZ_ANSWER_NO;
    case VZ_GEOMETRY_CIRCLE:
    case VZ_GEOMETRY_SPHERE:
    case VZ_GEOMETRY_TORUS:
        return VZ_ANSWER_NO;
    default:
        return VZ_ANSWER_UNKNOWN;
    }
}

bool VZ_line::DBG_check()
{
    if (!VZ_curve::DBG_check() || identify() != VZ_GEOMETRY_LINE || !geom3_)
        return false;
    return std::fabs(ray().direction().length() - 1.0) < get_res()->resabs();
}

bool VZ_line::is_analytic()
{
    return true;
}

VZ_surface* VZ_line::surface() const
{
    return nullptr;
}

VZ_vec3 VZ_line::tangent(VZ_cvec*)
{
    return ray().direction();
}

VZ_vec3 VZ_line::principal_normal(VZ_cvec*)
{
    return VZ_vec3();
}

bool VZ_line::parameter_property(parameter_property_type* type, double* low, double* high, double* period)
{
    const double inf = get_res()->infinity();
    *type = VZ_PARAMETER_UNBOUNDED;
    *low = -inf;
    *high = inf;
    *period = 0.0;
    return true;
}

bool VZ_line::periodic(double*)
{
    return false;
}

bool VZ_line::bounds(VZ_cvec* start, VZ_cvec* end)
{
    const double inf = get_res()->infinity();
    const VZ_ray3 r = ray();
    if (start)
        start->set(this, r.point() - r.direction() * inf, -inf, 0, nullptr);
    if (end)
        end->set(this, r.point() + r.direction() * inf, inf, 0, nullptr);
    return true;
}

bool VZ_line::evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool)
{
    const VZ_ray3 r = ray();
    VZ_res_calculation calc(get_res());
    *point = calc.vec_from_parameter(r, r.point(), t, n_derivs, derivs);
    if (n_got)
        *n_got = n_derivs;
    return true;
}

bool VZ_line::parameterise_cvec(VZ_cvec* c)
{
    if (c->t_is_set())
        return true;
    const VZ_ray3 r = ray();
    VZ_res_calculation calc(get_res());
    c->t(calc.parameter(r, r.point(), c->pvec()));
    return true;
}

bool VZ_line::parameterise_positioned_cvec(VZ_cvec* c)
{
    if (c->t_is_set())
        return true;
    VZ_vec3 p = c->pvec();
    const VZ_transform3* t = my_transform();
    if (!VZ_transform3::is_identity(t))
        t->apply(&p);
    const VZ_ray3 r = ray();
    VZ_res_calculation calc(get_res());
    c->t(calc.parameter(r, r.point(), p));
    return true;
}

double VZ_line::Rparameter_from_vec(VZ_vec3 const& from, VZ_vec3 const& to)
{
    VZ_res_calculation calc(get_res());
    return calc.parameter(ray(), from, to);
}

double VZ_line::Rparameter(VZ_cvec* a, VZ_cvec* b)
{
    V6N_edge* e = edge();
    const VZ_vec3 pa = a ? a->pvec() : (e ? e->start_pvec() : VZ_vec3());
    const VZ_vec3 pb = b ? b->pvec() : (e ? e->end_pvec() : VZ_vec3());
    VZ_res_calculation calc(get_res());
    return calc.parameter(ray(), pa, pb);
}

VZ_vec3 VZ_line::vec_from_Rparameter(VZ_vec3 const& from, double r)
{
    VZ_res_calculation calc(get_res());
    return calc.vec_from_parameter(ray(), from, r, 0, nullptr);
}

bool VZ_line::cvec_from_Rparameter(VZ_cvec* from, double r, VZ_cvec* result, int)
{
    VZ_vec3 base;
    double base_t = 0.0;
    if (from) {
        parameterise_cvec(from);
        base = from->pvec();
        base_t = from->t();
    } else {
        V6N_edge* e = edge();
        VZ_cvec start = e ? e->start_cvec() : VZ_cvec(this);
        if (!start.t_is_set())
            parameterise_cvec(&start);
        base = start.pvec();
        base_t = start.t();
    }
    result->set(this, base + ray().direction() * r, base_t + r, 0, nullptr);
    return true;
}

bool VZ_line::coincident_point(VZ_vec3 const& p, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result)
{
    const VZ_ray3 r = ray();
    VZ_res_calculation calc(get_res());
    if (!calc.coincident(r, p))
        return false;
    if (start && end) {
        const VZ_vec3 q = calc.projected_vec(r, p);
        if ((q - start->pvec()).dot(q - end->pvec()) < get_res()->smallest_delta()) {
            if (result)
                result->set(this, p);
            return true;
        }
        const double rr = get_res()->resabs_squared();
        const bool at_end = (p - start->pvec()).sq() < rr || (p - end->pvec()).sq() < rr;
        if (at_end && result)
            result->set(this, p);
        return at_end;
    }
    if (result)
        result->set(this, p);
    return true;
}

bool VZ_line::vec_in_seg(VZ_vec3 const& a, VZ_vec3 const& b, VZ_vec3 const& p)
{
    VZ_res_calculation calc(get_res());
    return calc.vec_in_seg(ray(), a, b, p);
}

bool VZ_line::cvec_in_seg(VZ_cvec* a, VZ_cvec* b, VZ_cvec* p)
{
    return vec_in_seg(a->pvec(), b->pvec(), p->pvec());
}

bool VZ_line::projected_vec(VZ_vec3 const& p, VZ_cvec* result, double)
{
    VZ_res_calculation calc(get_res());
    result->set(this, calc.projected_vec(ray(), p));
    return true;
}

bool VZ_line::march_default(VZ_cvec* start, VZ_cvec* end, int* count, VZ_cvec** points, double* chordal_error)
{
    return march(start, end, 0.0, 0.0, count, points, chordal_error);
}

bool VZ_line::march(VZ_cvec* start, VZ_cvec* end, double, double, int* count, VZ_cvec** points,
                    double* chordal_error)
{
    VZ_cvec* out = V6N_new_cvec_array(2);
    if (!out)
        return false;
    out[0] = start ? *start : start_cvec();
    out[1] = end ? *end : end_cvec();
    parameterise_cvec(&out[0]);
    parameterise_cvec(&out[1]);
    *count = 2;
    *points = out;
    if (chordal_error)
        *chordal_error = 0.0;
    return true;
}

bool VZ_line::self_intersection_possible()
{
    return false;
}

int VZ_line::self_intersections_in_view(VZ_cvec*, VZ_cvec*, VZ_view*, VZ_cvec_stack*, VZ_cvec_stack*)
{
    return 0;
}
