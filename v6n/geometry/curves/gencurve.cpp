#include "v6n/geometry/curves/gencurve.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/freeform/generic_curve_evaluate.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"

namespace {

// The host's answers for a generic curve, through the world's checked and
// journalled callback wrappers; false when the host does not answer.
bool V6N_host_generic_curve_parameter_property(VZ_world* world, V6N_AG* host, double* low, double* high,
                                               int* periodic)
{
    VZ_FVZ_manager* manager = world->fvz_manager();
    return manager &&
           manager->call_generic_curve_parameter_property(world->application(), host, low, high, periodic) ==
               V6N_F_OUTCOME_OK;
}

bool V6N_host_generic_curve_discontinuities(VZ_world* world, V6N_AG* host, int* count, double** parameters)
{
    VZ_FVZ_manager* manager = world->fvz_manager();
    // Order 1: discontinuities of position or of the first derivative.
    return manager && manager->call_generic_curve_discontinuities(world->application(), host, 1, count,
                                                                  parameters) == V6N_F_OUTCOME_OK;
}

void V6N_host_free_array(VZ_world* world, double* parameters)
{
    if (VZ_FVZ_manager* manager = world->fvz_manager())
        manager->VZ_FVZ_free_array(world->application(), parameters);
}

}  // namespace

VZ_gencurve::VZ_gencurve(VZ_world* world, double low, double high)
    : VZ_track(world),
      parameter_type_(type_not_asked),
      low_(low),
      high_(high),
      parameter_scale_(1.0),
      interpolation_mode_(0)
{
    set_bounds(low, high);
}

VZ_gencurve::~VZ_gencurve() = default;

VZ_geometry_type VZ_gencurve::identify() const
{
    return VZ_GEOMETRY_GENCURVE;
}

bool VZ_gencurve::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_GENCURVE, type);
}

bool VZ_gencurve::DBG_check()
{
    return VZ_curve::DBG_check() && identify() == VZ_GEOMETRY_GENCURVE;
}

bool VZ_gencurve::load_parameter_property()
{
    V6N_AG* host = get_ap();
    if (!host)
        return false;
    double low = 0.0;
    double high = 0.0;
    int periodic = 0;
    if (!V6N_host_generic_curve_parameter_property(world, host, &low, &high, &periodic))
        return false;
    low_ = low;
    high_ = high;

    bool closed = false;
    if (periodic == 0) {
        // A curve that ends where it starts is closed: its ends are the
        // edge's own end points where the edge's parameters are these.
        VZ_vec3 ends[2];
        const double at[2] = {low, high};
        for (int i = 0; i < 2; ++i) {
            V6N_edge* e = edge();
            const double edge_t = !e ? VZ_cvec::unset_t : (i == 0 ? e->start_t() : e->end_t());
            if (e && edge_t == at[i]) {
                ends[i] = (i == 0 ? e->start_cvec() : e->end_cvec()).pvec();
            } else {
                int got = 0;
                VZ_vec3 d[3];
                if (!VZ_generic_curve_evaluate(world, this, at[i], 0, &got, &ends[i], d))
                    return false;
            }
        }
        closed = (ends[0] - ends[1]).sq() < get_res()->resabs_squared();
    }
    parameter_type_ = closed ? VZ_PARAMETER_CLOSED : (periodic != 0 ? VZ_PARAMETER_PERIODIC : VZ_PARAMETER_BOUNDED);

    // The parameter scale is the speed at the middle of the range.
    int got = 0;
    VZ_vec3 p;
    VZ_vec3 d[3];
    if (!VZ_generic_curve_evaluate(world, this, (low + high) / 2.0, 1, &got, &p, d))
        return false;
    const double speed = d[0].length();
    if (speed > get_res()->angular_accuracy())
        parameter_scale_ = speed;
    return true;
}

bool VZ_gencurve::parameter_property(parameter_property_type* type, double* low, double* high, double* period)
{
    if (parameter_type_ == type_not_asked)
        load_parameter_property();
    *type = static_cast<parameter_property_type>(parameter_type_);
    *low = low_;
    *high = high_;
    *period = parameter_type_ == VZ_PARAMETER_PERIODIC ? high_ - low_ : 0.0;
    return true;
}

bool VZ_gencurve::evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag)
{
    const int mode = interpolation_mode_ != 0 ? interpolation_mode_ : world->track_interpolation();
    // Interpolation needs march points: an unmarched curve asks the host.
    if (mode > 0 && number_of_march_steps() > 0)
        return evaluate_interpolation(mode, t, n_derivs, n_got, point, derivs, -1);
    if (preempt_evaluation(&t, n_derivs, n_got, point, derivs, nullptr, flag))
        return true;
    return VZ_generic_curve_evaluate(world, this, t, n_derivs, n_got, point, derivs);
}

void VZ_gencurve::set_data()
{
    VZ_track::set_data();
}

double VZ_gencurve::param_scale()
{
    return parameter_scale_;
}

VZ_track* VZ_gencurve::replicate_curve(VZ_transform3* t)
{
    VZ_gencurve* copy = V6N_core_new<VZ_gencurve>(world, low_, high_);
    if (!copy)
        return nullptr;
    copy->parameter_scale_ = parameter_scale_;
    copy->parameter_type_ = parameter_type_;
    copy->replicate_march(this, t);
    return copy;
}

bool VZ_gencurve::host_discontinuities(int* count, double** parameters)
{
    *count = 0;
    *parameters = nullptr;
    return V6N_host_generic_curve_discontinuities(world, get_ap(), count, parameters);
}

void VZ_gencurve::free_host_array(double* parameters)
{
    V6N_host_free_array(world, parameters);
}
