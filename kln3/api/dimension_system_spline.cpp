// The public operations on spline curves, spline surfaces and generated
// surfaces. Each member frames the call, writing the host's data record in
// the form the call needs (the fields it carries on entry, everything the
// call filled and found wrong on exit), and forwards to the graph API.

#include "kln3/api/facade_support.h"
#include "kln3/nodes/g_node.h"

#include <algorithm>

namespace {

// The number of doubles an evaluator writes: a curve's point and d
// derivatives, or every partial derivative of a surface up to total order n.
int curve_outputs(int derivatives)
{
    return 3 * (std::max(derivatives, 0) + 1);
}

int surface_outputs(int derivatives)
{
    const int n = std::max(derivatives, 0);
    return 3 * (n + 1) * (n + 2) / 2;
}

KLN3_journalling& status_by_name(KLN3_journalling& r, const KLN3_bs_status* status)
{
    if (!status)
        return r << "NULL";
    return r << *status;
}

} // namespace

g_node* KLN3_dimension_system::add_spline_g(void* geometry, KLN3_bs_data* data, KLN3_bs_status* status)
{
    KLN3_public_call call(this, "KLN3_add_spline_g");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        write_bs_data(r << jptr(geometry), data, true, false, nullptr) << jptr(status) << jendl;
    g_node* result = KLN3_g_handle_of(KLN3_api_of(this)->add_spline_g(geometry, data, status, nullptr, nullptr));
    if (call.journalling())
        status_by_name(write_bs_data(r << jptr(geometry), data, true, true, nullptr), status)
            << returning << jptr(result) << jendl;
    return result;
}

g_node* KLN3_dimension_system::add_spline_surface_g(void* geometry, KLN3_bs_surface_data* data,
                                                    KLN3_bs_status* status)
{
    KLN3_public_call call(this, "KLN3_add_spline_surface_g");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        write_bs_surface_data(r << jptr(geometry), data, true, nullptr) << jptr(status) << jendl;
    g_node* result = KLN3_g_handle_of(KLN3_api_of(this)->add_spline_surface_g(geometry, data, status));
    if (call.journalling())
        status_by_name(write_bs_surface_data(r << jptr(geometry), data, true, nullptr), status)
            << returning << jptr(result) << jendl;
    return result;
}

g_node* KLN3_dimension_system::add_generated_surface_g(void* geometry, KLN3_generated_surface_data* data,
                                                       unsigned int* status)
{
    KLN3_public_call call(this, "KLN3_add_generated_surface_g");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        write_generated_surface_data(r << jptr(geometry), data, true, false, nullptr) << jptr(status) << jendl;
    g_node* result = KLN3_g_handle_of(KLN3_api_of(this)->add_generated_surface_g(geometry, data, status));
    if (call.journalling())
        write_gs_status(write_generated_surface_data(r << jptr(geometry), data, true, true, nullptr), status)
            << returning << jptr(result) << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::update_spline(g_node* g, KLN3_bs_data* data)
{
    KLN3_public_call call(this, "KLN3_update_spline");
    KLN3_journalling& r = call.record();
    KLN3_basic_g_node* node = KLN3_node_of(g);
    if (call.journalling())
        write_bs_data(r << jptr(g), data, true, false, node) << jendl;
    const KLN3_bs_status result = KLN3_api_of(this)->update_spline(geometry_node_of(g), data, nullptr);
    if (call.journalling())
        write_bs_data(r << jptr(g), data, true, true, node) << returning << result << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::update_spline_surface(g_node* g, KLN3_bs_surface_data* data)
{
    KLN3_public_call call(this, "KLN3_update_spline_surface");
    KLN3_journalling& r = call.record();
    KLN3_basic_g_node* node = KLN3_node_of(g);
    if (call.journalling())
        write_bs_surface_data(r << jptr(g), data, true, node) << jendl;
    const KLN3_bs_status result = KLN3_api_of(this)->update_spline_surface(geometry_node_of(g), data);
    if (call.journalling())
        write_bs_surface_data(r << jptr(g), data, true, node) << returning << result << jendl;
    return result;
}

unsigned int KLN3_dimension_system::update_generated_surface(g_node* g, KLN3_generated_surface_data* data)
{
    KLN3_public_call call(this, "KLN3_update_generated_surface");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        write_generated_surface_data(r << jptr(g), data, true, false, nullptr) << jendl;
    const unsigned int result = KLN3_api_of(this)->update_generated_surface(geometry_node_of(g), data);
    if (call.journalling())
        write_gs_status(write_generated_surface_data(r << jptr(g), data, true, true, KLN3_node_of(g)) << returning,
                        &result)
            << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::enquire_spline(g_node* g, KLN3_bs_data* data)
{
    KLN3_public_call call(this, "KLN3_enquire_spline");
    KLN3_journalling& r = call.record();
    KLN3_basic_g_node* node = KLN3_node_of(g);
    if (call.journalling())
        write_bs_data(r << jptr(g), data, false, false, node) << jendl;
    const KLN3_bs_status result = KLN3_api_of(this)->enquire_spline(geometry_node_of(g), data, nullptr);
    if (call.journalling())
        write_bs_data(r << jptr(g), data, true, true, node) << returning << result << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::enquire_spline_surface(g_node* g, KLN3_bs_surface_data* data)
{
    KLN3_public_call call(this, "KLN3_enquire_spline_surface");
    KLN3_journalling& r = call.record();
    KLN3_basic_g_node* node = KLN3_node_of(g);
    if (call.journalling())
        write_bs_surface_data(r << jptr(g), data, false, node) << jendl;
    const KLN3_bs_status result = KLN3_api_of(this)->enquire_spline_surface(geometry_node_of(g), data);
    if (call.journalling())
        write_bs_surface_data(r << jptr(g), data, true, node) << returning << result << jendl;
    return result;
}

unsigned int KLN3_dimension_system::enquire_generated_surface(g_node* g, KLN3_generated_surface_data* data)
{
    KLN3_public_call call(this, "KLN3_enquire_generated_surface");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        write_generated_surface_data(r << jptr(g), data, false, false, nullptr) << jendl;
    const unsigned int result = KLN3_api_of(this)->enquire_generated_surface(geometry_node_of(g), data);
    if (call.journalling())
        write_gs_status(write_generated_surface_data(r << jptr(g), data, true, true, KLN3_node_of(g)) << returning,
                        &result)
            << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::transform_spline(g_node* g, double (*const transform)[4])
{
    KLN3_public_call call(this, "KLN3_transform_spline");
    KLN3_journalling& r = call.record();
    const double* m = transform ? &transform[0][0] : nullptr;
    if (call.journalling())
        transform3(r << jptr(g), m) << jendl;
    const KLN3_bs_status result = KLN3_api_of(this)->transform_spline(geometry_node_of(g), transform);
    if (call.journalling())
        transform3(r << jptr(g), m) << returning << result << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::spline_evaluator(g_node* g, double t, int derivatives,
                                                       KLN3_discontinuity_side side, double* out)
{
    KLN3_public_call call(this, "KLN3_spline_evaluator");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << t << derivatives << side << jptr(out) << jendl;
    const KLN3_bs_status result =
        KLN3_api_of(this)->spline_evaluator(geometry_node_of(g), t, derivatives, side, out);
    if (call.journalling())
        r << jptr(g) << t << derivatives << side << jarray_double{out, curve_outputs(derivatives)} << returning
          << result << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::spline_parameter_limits(g_node* g, double* low, double* high)
{
    KLN3_public_call call(this, "KLN3_spline_parameter_limits");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(low) << jptr(high) << jendl;
    const KLN3_bs_status result = KLN3_api_of(this)->spline_parameter_limits(geometry_node_of(g), low, high);
    if (call.journalling())
        contents(contents(r << jptr(g), low), high) << returning << result << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::spline_discontinuities(g_node* g, int max, int* count, double* parameters)
{
    KLN3_public_call call(this, "KLN3_spline_discontinuities");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << max << jptr(count) << jptr(parameters) << jendl;
    const KLN3_bs_status result =
        KLN3_api_of(this)->spline_discontinuities(geometry_node_of(g), max, count, parameters);
    if (call.journalling())
        contents(r << jptr(g) << max, count) << jptr(parameters) << returning << result << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::spline_surface_evaluator(g_node* g, double u, double v, int derivatives,
                                                               KLN3_discontinuity_side side_u,
                                                               KLN3_discontinuity_side side_v, double* out)
{
    KLN3_public_call call(this, "KLN3_spline_surface_evaluator");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << u << v << derivatives << side_u << side_v << jptr(out) << jendl;
    const KLN3_bs_status result =
        KLN3_api_of(this)->spline_surface_evaluator(geometry_node_of(g), u, v, derivatives, side_u, side_v, out);
    if (call.journalling())
        r << jptr(g) << u << v << derivatives << side_u << side_v << jarray_double{out, surface_outputs(derivatives)}
          << returning << result << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::spline_surface_parameter_limits(g_node* g, double* u_low, double* u_high,
                                                                      double* v_low, double* v_high)
{
    KLN3_public_call call(this, "KLN3_spline_surface_parameter_limits");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(u_low) << jptr(u_high) << jptr(v_low) << jptr(v_high) << jendl;
    const KLN3_bs_status result =
        KLN3_api_of(this)->spline_surface_parameter_limits(geometry_node_of(g), u_low, u_high, v_low, v_high);
    if (call.journalling())
        contents(contents(contents(contents(r << jptr(g), u_low), u_high), v_low), v_high)
            << returning << result << jendl;
    return result;
}

KLN3_bs_status KLN3_dimension_system::spline_surface_discontinuities(g_node* g, int max_u, int max_v, int* count_u,
                                                                     int* count_v, double* parameters_u,
                                                                     double* parameters_v)
{
    KLN3_public_call call(this, "KLN3_spline_surface_discontinuities");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << max_u << max_v << jptr(count_u) << jptr(count_v) << jptr(parameters_u)
          << jptr(parameters_v) << jendl;
    const KLN3_bs_status result = KLN3_api_of(this)->spline_surface_discontinuities(
        geometry_node_of(g), max_u, max_v, count_u, count_v, parameters_u, parameters_v);
    if (call.journalling())
        contents(contents(r << jptr(g) << max_u << max_v, count_u), count_v)
            << jptr(parameters_u) << jptr(parameters_v) << returning << result << jendl;
    return result;
}

unsigned int KLN3_dimension_system::generated_surface_evaluator(g_node* g, double u, double v, int derivatives,
                                                                KLN3_discontinuity_side side, double* out)
{
    KLN3_public_call call(this, "KLN3_generated_surface_evaluator");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << u << v << derivatives << side << jptr(out) << jendl;
    const unsigned int result =
        KLN3_api_of(this)->generated_surface_evaluator(geometry_node_of(g), u, v, derivatives, side, out);
    if (call.journalling())
        write_gs_status(r << jptr(g) << u << v << derivatives << side
                          << jarray_double{out, surface_outputs(derivatives)} << returning,
                        &result)
            << jendl;
    return result;
}

unsigned int KLN3_dimension_system::generated_surface_parameter_limits(g_node* g, double* low, double* high)
{
    KLN3_public_call call(this, "KLN3_generated_surface_parameter_limits");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(low) << jptr(high) << jendl;
    const unsigned int result = KLN3_api_of(this)->generated_surface_parameter_limits(geometry_node_of(g), low, high);
    if (call.journalling())
        write_gs_status(contents(contents(r << jptr(g), low), high) << returning, &result) << jendl;
    return result;
}

unsigned int KLN3_dimension_system::generated_surface_discontinuities(g_node* g, int max, int* count,
                                                                      double* parameters)
{
    KLN3_public_call call(this, "KLN3_generated_surface_discontinuities");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << max << jptr(count) << jptr(parameters) << jendl;
    const unsigned int result =
        KLN3_api_of(this)->generated_surface_discontinuities(geometry_node_of(g), max, count, parameters);
    if (call.journalling())
        write_gs_status(contents(r << jptr(g) << max, count) << jptr(parameters) << returning, &result) << jendl;
    return result;
}

// The flat functions.

g_node* KLN3_add_spline_g(KLN3_dimension_system* system, void* geometry, KLN3_bs_data* data, KLN3_bs_status* status)
{
    return system->add_spline_g(geometry, data, status);
}

g_node* KLN3_add_spline_surface_g(KLN3_dimension_system* system, void* geometry, KLN3_bs_surface_data* data, KLN3_bs_status* status)
{
    return system->add_spline_surface_g(geometry, data, status);
}

g_node* KLN3_add_generated_surface_g(KLN3_dimension_system* system, void* geometry, KLN3_generated_surface_data* data, unsigned int* status)
{
    return system->add_generated_surface_g(geometry, data, status);
}

KLN3_bs_status KLN3_update_spline(KLN3_dimension_system* system, g_node* g, KLN3_bs_data* data)
{
    return system->update_spline(g, data);
}

KLN3_bs_status KLN3_update_spline_surface(KLN3_dimension_system* system, g_node* g, KLN3_bs_surface_data* data)
{
    return system->update_spline_surface(g, data);
}

unsigned int KLN3_update_generated_surface(KLN3_dimension_system* system, g_node* g, KLN3_generated_surface_data* data)
{
    return system->update_generated_surface(g, data);
}

KLN3_bs_status KLN3_enquire_spline(KLN3_dimension_system* system, g_node* g, KLN3_bs_data* data)
{
    return system->enquire_spline(g, data);
}

KLN3_bs_status KLN3_enquire_spline_surface(KLN3_dimension_system* system, g_node* g, KLN3_bs_surface_data* data)
{
    return system->enquire_spline_surface(g, data);
}

unsigned int KLN3_enquire_generated_surface(KLN3_dimension_system* system, g_node* g, KLN3_generated_surface_data* data)
{
    return system->enquire_generated_surface(g, data);
}

KLN3_bs_status KLN3_transform_spline(KLN3_dimension_system* system, g_node* g, double (*const transform)[4])
{
    return system->transform_spline(g, transform);
}

KLN3_bs_status KLN3_spline_evaluator(KLN3_dimension_system* system, g_node* g, double t, int derivatives, KLN3_discontinuity_side side, double* out)
{
    return system->spline_evaluator(g, t, derivatives, side, out);
}

KLN3_bs_status KLN3_spline_parameter_limits(KLN3_dimension_system* system, g_node* g, double* low, double* high)
{
    return system->spline_parameter_limits(g, low, high);
}

KLN3_bs_status KLN3_spline_discontinuities(KLN3_dimension_system* system, g_node* g, int max, int* count, double* parameters)
{
    return system->spline_discontinuities(g, max, count, parameters);
}

KLN3_bs_status KLN3_spline_surface_evaluator(KLN3_dimension_system* system, g_node* g, double u, double v, int derivatives, KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v, double* out)
{
    return system->spline_surface_evaluator(g, u, v, derivatives, side_u, side_v, out);
}

KLN3_bs_status KLN3_spline_surface_parameter_limits(KLN3_dimension_system* system, g_node* g, double* u_low, double* u_high, double* v_low, double* v_high)
{
    return system->spline_surface_parameter_limits(g, u_low, u_high, v_low, v_high);
}

KLN3_bs_status KLN3_spline_surface_discontinuities(KLN3_dimension_system* system, g_node* g, int max_u, int max_v, int* count_u, int* count_v, double* parameters_u, double* parameters_v)
{
    return system->spline_surface_discontinuities(g, max_u, max_v, count_u, count_v, parameters_u, parameters_v);
}

unsigned int KLN3_generated_surface_evaluator(KLN3_dimension_system* system, g_node* g, double u, double v, int derivatives, KLN3_discontinuity_side side, double* out)
{
    return system->generated_surface_evaluator(g, u, v, derivatives, side, out);
}

unsigned int KLN3_generated_surface_parameter_limits(KLN3_dimension_system* system, g_node* g, double* low, double* high)
{
    return system->generated_surface_parameter_limits(g, low, high);
}

unsigned int KLN3_generated_surface_discontinuities(KLN3_dimension_system* system, g_node* g, int max, int* count, double* parameters)
{
    return system->generated_surface_discontinuities(g, max, count, parameters);
}
