#include "v6n/geometry/curves/circle.h"

#include <cmath>

#include "v6n/clearance/approach/new_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/edge.h"

namespace {

constexpr double two_pi = 6.283185307179586;

}  // namespace

VZ_circle::VZ_circle(VZ_world* w) : VZ_curve(w), geom3_(nullptr) {}

VZ_circle::VZ_circle(VZ_world* w, VZ_cir3 const& circle, VZ_vec3 const& ref_dir)
    : VZ_curve(w), geom3_(V6N_core_new<VZ_cir3>(circle)), ref_dir_(ref_dir)
{
}

VZ_circle::VZ_circle(VZ_world* w, VZ_vec3 const& centre, VZ_vec3 const& normal, VZ_vec3 const& ref_dir,
                     double radius)
    : VZ_curve(w), geom3_(V6N_core_new<VZ_cir3>(centre, normal, radius)), ref_dir_(ref_dir)
{
}

VZ_circle::VZ_circle(VZ_world* w, VZ_cir3* record, VZ_vec3 const& ref_dir)
    : VZ_curve(w), geom3_(record), ref_dir_(ref_dir)
{
}

VZ_circle::~VZ_circle()
{
    V6N_core_delete(geom3_);
}

void VZ_circle::detach_geom3()
{
    geom3_ = nullptr;
}

VZ_geometry_type VZ_circle::identify() const
{
    return VZ_GEOMETRY_CIRCLE;
}

bool VZ_circle::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_CIRCLE, type);
}

void VZ_circle::transform(VZ_transform3* t)
{
    if (!t)
        return;
    t->apply_rotation(&ref_dir_, false);
    if (!geom3_)
        return;
    t->apply(&geom3_->centre());
    t->apply_rotation(&geom3_->axis(), true);
}

VZ_cir3 VZ_circle::external_cir() const
{
    double centre[3] = {0.0, 0.0, 0.0};
    double axis[3] = {0.0, 0.0, 1.0};
    double radius = 0.0;
    if (VZ_FVZ_manager* manager = world->fvz_manager())
        manager->call_circle_data(world->application(), get_ap(), centre, axis, &radius);
    return VZ_cir3(VZ_vec3(centre), -VZ_vec3(axis), radius);
}

void VZ_circle::fill_cache()
{
    if (!get_ap())
        return;
    if (!geom3_)
        geom3_ = V6N_core_new<VZ_cir3>();
    if (geom3_)
        *geom3_ = external_cir();
}

void VZ_circle::empty_cache()
{
    if (!get_ap())
        return;
    V6N_core_delete(geom3_);
    geom3_ = nullptr;
}

VZ_cir3 VZ_circle::cir() const
{
    const VZ_transform3* t = my_transform();
    VZ_cir3 c = *geom3_;
    if (placed_by(t)) {
        t->apply(&c.centre());
        t->apply_rotation(&c.axis(), true);
    }
    return c;
}

VZ_vec3 VZ_circle::xaxis() const
{
    return place_direction(ref_dir_, my_transform());
}

VZ_vec3 VZ_circle::reference_point() const
{
    const VZ_cir3 c = cir();
    return c.centre() + xaxis() * c.radius();
}

void VZ_circle::set_data(VZ_vec3 const& centre, VZ_vec3 const& normal, VZ_vec3 const& ref_dir, double radius)
{
    ref_dir_ = ref_dir;
    if (!geom3_)
        return;
    geom3_->centre() = centre;
    geom3_->axis() = normal;
    geom3_->radius() = radius;
}

VZ_circle* VZ_circle::replicate_circle(VZ_transform3* t) const
{
    if (t) {
        VZ_cir3 c = cir();
        VZ_vec3 x = xaxis();
        t->apply(&c.centre());
        t->apply_rotation(&c.axis(), false);
        t->apply_rotation(&x, false);
        return V6N_core_new<VZ_circle>(world, c, x);
    }
    // Without a transform the replica refers to this circle's record; its
    // holder detaches the record before destroying the replica.
    return V6N_core_new<VZ_circle>(world, geom3_, ref_dir_);
}

VZ_vec3 VZ_circle::mid_point(VZ_vec3 const& a, VZ_vec3 const& b) const
{
    const VZ_cir3 c = cir();
    if ((a - b).sq() < get_res()->resabs_squared())
        return c.centre() * 2.0 - a;
    return c.centre() + (VZ_unit_vector(a - b) * c.axis()) * c.radius();
}

VZ_answer VZ_circle::coincident(VZ_geometry* other)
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
        return calc.coincident(cir(), static_cast<VZ_point*>(other)->pvec()) ? VZ_ANSWER_YES : VZ_ANSWER_NO;
    case VZ_GEOMETRY_LINE:
    case VZ_GEOMETRY_NETSURFACE:
        return VZ_ANSWER_NO;
    case VZ_GEOMETRY_CIRCLE:
        if (other == this)
            return VZ_ANSWER_YES;
        return calc.coincident(cir(), static_cast<VZ_circle*>(other)->cir()) ? VZ_ANSWER_YES : VZ_ANSWER_NO;
    default:
        return VZ_ANSWER_UNKNOWN;
    }
}

bool VZ_circle::DBG_check()
{
    if (!VZ_curve::DBG_check() || identify() != VZ_GEOMETRY_CIRCLE || !geom3_)
        return false;
    const double resabs = get_res()->resabs();
    const VZ_cir3 c = cir();
    if (std::fabs(c.radius()) < resabs)
        return true;
    return std::fabs(c.axis().length() - 1.0) < resabs && std::fabs(xaxis().length() - 1.0) < resabs;
}

bool VZ_circle::is_analytic()
{
    return true;
}

bool VZ_circle::set_discontinuity_interpolation(bool)
{
    return false;
}

VZ_surface* VZ_circle::surface() const
{
    return nullptr;
}

VZ_vec3 VZ_circle::tangent(VZ_cvec* point)
{
    const VZ_cir3 c = cir();
    return VZ_unit_vector((point->pvec() - c.centre()) * c.axis());
}

VZ_vec3 VZ_circle::principal_normal(VZ_cvec* point)
{
    const VZ_cir3 c = cir();
    return (c.centre() - point->pvec()) / (c.radius() * c.radius());
}

bool VZ_circle::parameter_property(parameter_property_type* type, double* low, double* high, double* period)
{
    *type = VZ_PARAMETER_PERIODIC;
    *low = 0.0;
    *high = two_pi;
    *period = two_pi;
    return true;
}

bool VZ_circle::periodic(double* period)
{
    if (period)
        *period = two_pi;
    return true;
}

bool VZ_circle::bounds(VZ_cvec* start, VZ_cvec* end)
{
    if (start)
        start->set(this, 0.0, 0);
    if (end)
        end->set(this, two_pi, 0);
    return true;
}

bool VZ_circle::evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool)
{
    VZ_res_calculation calc(get_res());
    *point = calc.vec_from_parameter(cir(), reference_point(), t, n_derivs, derivs);
    if (n_got)
        *n_got = n_derivs;
    return true;
}

bool VZ_circle::parameterise_cvec(VZ_cvec* c)
{
    if (c->t_is_set())
        return true;
    VZ_res_calculation calc(get_res());
    c->t(calc.parameter(cir(), reference_point(), c->pvec()));
    return true;
}

bool VZ_circle::parameterise_positioned_cvec(VZ_cvec* c)
{
    if (c->t_is_set())
        return true;
    VZ_vec3 p = c->pvec();
    const VZ_transform3* t = my_transform();
    if (!VZ_transform3::is_identity(t))
        t->apply(&p);
    VZ_res_calculation calc(get_res());
    c->t(calc.parameter(cir(), reference_point(), p));
    return true;
}

double VZ_circle::Rparameter_from_vec(VZ_vec3 const& from, VZ_vec3 const& to)
{
    VZ_res_calculation calc(get_res());
    const VZ_cir3 c = cir();
    return c.radius() * calc.parameter(c, from, to);
}

double VZ_circle::Rparameter(VZ_cvec* a, VZ_cvec* b)
{
    V6N_edge* e = edge();
    const VZ_vec3 pa = a ? a->pvec() : (e ? e->start_pvec() : VZ_vec3());
    const VZ_vec3 pb = b ? b->pvec() : (e ? e->end_pvec() : VZ_vec3());
    return Rparameter_from_vec(pa, pb);
}

VZ_vec3 VZ_circle::vec_from_Rparameter(VZ_vec3 const& from, double r)
{
    VZ_res_calculation calc(get_res());
    const VZ_cir3 c = cir();
    return calc.vec_from_parameter(c, from, r / c.radius(), 0, nullptr);
}

bool VZ_circle::cvec_from_Rparameter(VZ_cvec* from, double r, VZ_cvec* result, int)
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
    const VZ_cir3 c = cir();
    const double angle = r / c.radius();
    VZ_res_calculation calc(get_res());
    result->set(this, calc.vec_from_parameter(c, base, angle, 0, nullptr), base_t + angle, 0, nullptr);
    return true;
}

bool VZ_circle::is_planar(bool* planar, VZ_pla3* plane)
{
    const VZ_cir3 c = cir();
    if (plane)
        *plane = c.plane();
    *planar = true;
    return true;
}

bool VZ_circle::coincident_point(VZ_vec3 const& p, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result)
{
    VZ_res_calculation calc(get_res());
    if (!calc.coincident(cir(), p))
        return false;
    bool answer = true;
    if (start && end)
        answer = vec_in_seg(start->pvec(), end->pvec(), p);
    if (answer && result)
        result->set(this, p);
    return answer;
}

bool VZ_circle::vec_in_seg(VZ_vec3 const& a, VZ_vec3 const& b, VZ_vec3 const& p)
{
    VZ_res_calculation calc(get_res());
    return calc.vec_in_seg(cir(), a, b, p);
}

bool VZ_circle::cvec_in_seg(VZ_cvec* a, VZ_cvec* b, VZ_cvec* p)
{
    return vec_in_seg(a->pvec(), b->pvec(), p->pvec());
}

bool VZ_circle::projected_vec(VZ_vec3 const& p, VZ_cvec* result, double)
{
    VZ_res_calculation calc(get_res());
    VZ_vec3 q;
    if (!calc.projected_vec(&q, cir(), p, true))
        return false;
    result->set(this, q);
    return true;
}

bool VZ_circle::march_default(VZ_cvec* start, VZ_cvec* end, int* count, VZ_cvec** points, double* chordal_error)
{
    return march(start, end, 0.4, 0.0, count, points, chordal_error);
}

bool VZ_circle::march(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int* count, VZ_cvec** points,
                      double* chordal_error)
{
    const double resabs = get_res()->resabs();
    const double r = cir().radius();
    double step = 0.0;
    if (chordal == 0.0 || chordal - r > -resabs) {
        step = angular == 0.0 ? 1.0 : std::max(0.01, angular);
    } else {
        const double h = V6N_safe_acos(1.0 - chordal / r);
        step = angular == 0.0 ? std::max(0.01, 2.0 * h) : std::max(0.01, std::min(angular, 2.0 * h));
    }
    VZ_cvec first = start ? *start : start_cvec();
    VZ_cvec last = end ? *end : end_cvec();
    bool ok = parameterise_cvec(&first);
    if (ok)
        ok = parameterise_cvec(&last);
    double span = last.t() - first.t();
    if (span < resabs / r)
        span += two_pi;
    const int n = static_cast<int>(std::floor(span / step));
    const double d = span / (n + 1);
    if (chordal_error)
        *chordal_error = r * (1.0 - std::cos(d / 2.0));
    VZ_cvec* out = V6N_new_cvec_array(n + 2);
    if (!out)
        return false;
    for (int i = 0; i <= n; ++i)
        out[i].set(this, first.t() + i * d, 1);
    out[n + 1] = last;
    *count = n + 2;
    *points = out;
    return ok;
}

bool VZ_circle::self_intersection_possible()
{
    return false;
}

int VZ_circle::self_intersections_in_view(VZ_cvec*, VZ_cvec*, VZ_view*, VZ_cvec_stack*, VZ_cvec_stack*)
{
    return 0;
}
