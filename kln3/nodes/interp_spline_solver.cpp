#include "kln3/nodes/interp_spline_solver.h"

#include "kln3/base/i_graph.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/spline/spline_g_node_data.h"

namespace {

// The fixed oblique direction along which the start points of a spline
// with fewer than two conditions are laid out.
const KLN3_vec_3d oblique_direction(0.345983492394, -0.489654856, 0.852986345);

// Intervals of condition parameters not longer than this interpolate at
// their start.
constexpr double shortest_interval = 2.220446049250313e-15;

int n_conditions_of(const KLN3_spline_g_node_data* data)
{
    return data ? data->n_interp_conditions() : 0;
}

}  // namespace

int KLN3_interp_spline_solver::determine_n_cp(int n, bool periodic)
{
    const int m = n_conditions_of(spline_data());
    return periodic ? m + n - 1 : m;
}

int KLN3_interp_spline_solver::determine_n_knots(int a, int b) { return a + b; }

void KLN3_interp_spline_solver::compute_interpolating_knot_vector(KLN3_bs_knot_generation generation, int order,
                                                                  KLN3_spline_knots& knots)
{
    // The knot vector belongs to the spline data's interpolation
    // conditions, which do not compute it yet: the vector is left as given.
    (void)generation, (void)order, (void)knots;
}

void KLN3_interp_spline_solver::find_initial_control_points(const KLN3_i_graph* graph, int n, int order,
                                                            bool periodic, const KLN3_spline_knots& knots,
                                                            KLN3_spline_points& points)
{
    const KLN3_spline_g_node_data* data = spline_data();
    const int m = n_conditions_of(data);
    points.resize(n > 0 ? n : 0);
    if (n <= 0)
        return;

    if (m == n) {
        for (int i = 0; i < n; ++i)
            points[i] = data->interp_condition(i).vector;
        return;
    }

    if (m < 2) {
        const KLN3_vec_3d start = m == 1 ? data->interp_condition(0).vector : KLN3_vec_3d(0.0, 0.0, 0.0);
        const KLN3_geometry_box* box = graph ? const_cast<KLN3_i_graph*>(graph)->geometry_box() : nullptr;
        const double step = box && box->valid() ? box->max_side() / (2.0 * n) : 0.5 / n;
        for (int i = 0; i < n; ++i)
            points[i] = start + oblique_direction * (i * step);
        return;
    }

    // The conditions' parameters and vectors; a periodic spline closes at
    // its closing parameter with the first condition's vector.
    const int last = periodic ? m : m - 1;
    auto parameter = [&](int j) {
        return j < m ? data->interp_condition(j).parameter : data->closing_parameter();
    };
    auto vector = [&](int j) { return data->interp_condition(j < m ? j : 0).vector; };
    const double first = parameter(0);
    const double end = parameter(last);
    const double range = end - first;

    for (int i = 0; i < n; ++i) {
        // The Greville parameter of control point i.
        double t = 0.0;
        if (order >= 2) {
            double sum = 0.0;
            for (int k = i + 1; k <= i + order - 1; ++k)
                if (k < knots.size())
                    sum += knots[k];
            t = sum / (order - 1);
        }
        if (periodic) {
            if (t < first)
                t += range;
            else if (t > end)
                t -= range;
        }
        int lo = 0;
        int hi = last;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (t < parameter(mid))
                hi = mid;
            else
                lo = mid;
        }
        const double length = parameter(hi) - parameter(lo);
        const double fraction = length > shortest_interval ? (t - parameter(lo)) / length : 0.0;
        const KLN3_vec_3d a = vector(lo);
        points[i] = a + (vector(hi) - a) * fraction;
    }
}

KLN3_bs_status KLN3_interp_spline_solver::construct_interpolated_nurbs(bool periodic, int order, int n,
                                                                      int n_conditions, KLN3_spline_knots& knots,
                                                                      KLN3_spline_weights& weights,
                                                                      KLN3_spline_points& points, bool flag,
                                                                      unsigned* status)
{
    if (status)
        *status = 0;
    return solve_interp_con(periodic, order, n, n_conditions, knots, weights, points, flag);
}

KLN3_interp_conditions_strategy* KLN3_interp_spline_solver::create_copy() { return new KLN3_interp_spline_solver; }

KLN3_bs_status KLN3_interp_spline_solver::solve_interp_con(bool periodic, int order, int n, int n_conditions,
                                                          const KLN3_spline_knots& knots,
                                                          const KLN3_spline_weights& weights,
                                                          KLN3_spline_points& points, bool flag)
{
    (void)periodic, (void)order, (void)n, (void)knots, (void)weights, (void)points, (void)flag;
    if (n_conditions <= 0 || n_conditions_of(spline_data()) == 0)
        return KLN3_BS_STATUS_OK;
    // The spline kernel has no equivalence grouping, removal or fit of
    // interpolation conditions yet: the conditions stay unsolved.
    return KLN3_BS_STATUS_NOT_SOLVED;
}
