#ifndef KLN3_SPLINE_INTERP_CONDITIONS_STRATEGY_H
#define KLN3_SPLINE_INTERP_CONDITIONS_STRATEGY_H

// The way a spline curve is fitted to its interpolation conditions: how
// many control points and knots it has, its knot vector, the control points
// a fit starts from, and the fit itself. The spline data owns its strategy
// and is the strategy's owner; a strategy made on its own has none.

#include "common/utility/vector.h"
#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_i_graph;
class KLN3_spline_g_node_data;

using KLN3_spline_knots = Orvane::kln3::utility::v1::vector<double, 16>;
using KLN3_spline_weights = Orvane::kln3::utility::v1::vector<double, 16>;
using KLN3_spline_points = Orvane::kln3::utility::v1::vector<KLN3_vec_3d, 16>;

class KLN3_API KLN3_interp_conditions_strategy {
public:
    KLN3_interp_conditions_strategy() = default;
    KLN3_interp_conditions_strategy(const KLN3_interp_conditions_strategy&) = delete;
    KLN3_interp_conditions_strategy& operator=(const KLN3_interp_conditions_strategy&) = delete;
    virtual ~KLN3_interp_conditions_strategy() = default;

    // The number of control points of a spline of order n.
    virtual int determine_n_cp(int n, bool periodic) = 0;
    // The number of knots of a spline of order a with b control points.
    virtual int determine_n_knots(int a, int b) = 0;
    virtual void compute_interpolating_knot_vector(KLN3_bs_knot_generation generation, int order,
                                                   KLN3_spline_knots& knots) = 0;
    // The n control points a fit of a spline of the order starts from.
    virtual void find_initial_control_points(const KLN3_i_graph* graph, int n, int order, bool periodic,
                                             const KLN3_spline_knots& knots, KLN3_spline_points& points) = 0;
    virtual KLN3_bs_status construct_interpolated_nurbs(bool periodic, int order, int n, int n_conditions,
                                                        KLN3_spline_knots& knots, KLN3_spline_weights& weights,
                                                        KLN3_spline_points& points, bool flag,
                                                        unsigned* status) = 0;
    // Whether this is the strategy of constrained spline curves.
    virtual bool csc_spline() { return false; }
    // A new strategy of the same kind, without spline data.
    virtual KLN3_interp_conditions_strategy* create_copy() = 0;
    // Whether the point condition must also hold the curve by a coincidence.
    virtual bool is_coincident_condition(int index) = 0;
    virtual bool is_fixed_length(double& length)
    {
        (void)length;
        return false;
    }
    virtual bool is_slacked() { return false; }
    virtual KLN3_bs_status solve_interp_con(bool periodic, int order, int n, int n_conditions,
                                            const KLN3_spline_knots& knots, const KLN3_spline_weights& weights,
                                            KLN3_spline_points& points, bool flag) = 0;

    KLN3_spline_g_node_data* spline_data() const { return spline_data_; }
    void set_spline_data(KLN3_spline_g_node_data* data) { spline_data_ = data; }

private:
    KLN3_spline_g_node_data* spline_data_ = nullptr;
};

#endif
