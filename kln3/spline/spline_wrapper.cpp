#include "kln3/spline/spline_wrapper.h"

#include "kln3/spline/spline_g_node_data.h"

#include <algorithm>
#include <cmath>

bool KLN3_spline_wrapper::equal_knot_values(double a, double b)
{
    return std::fabs(a - b) <= 2.220446049250313e-15 * std::max(std::fabs(a), std::fabs(b));
}

int KLN3_spline_wrapper::n_control_points(const KLN3_spline_g_node_data* data)
{
    return data ? data->n_control_points() : 0;
}
