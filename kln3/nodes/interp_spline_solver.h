#ifndef KLN3_NODES_INTERP_SPLINE_SOLVER_H
#define KLN3_NODES_INTERP_SPLINE_SOLVER_H

// The interpolating spline solver: the strategy by which a spline curve
// node fits its control points to its interpolation conditions, with one
// control point per condition (plus the order less one on a periodic
// spline).

#include "kln3/include/kln3_export.h"
#include "kln3/spline/interp_conditions_strategy.h"

class KLN3_API KLN3_interp_spline_solver : public KLN3_interp_conditions_strategy {
public:
    KLN3_interp_spline_solver() = default;
    ~KLN3_interp_spline_solver() override = default;

    int determine_n_cp(int n, bool periodic) override;
    int determine_n_knots(int a, int b) override;
    void compute_interpolating_knot_vector(KLN3_bs_knot_generation generation, int order,
                                           KLN3_spline_knots& knots) override;
    void find_initial_control_points(const KLN3_i_graph* graph, int n, int order, bool periodic,
                                     const KLN3_spline_knots& knots, KLN3_spline_points& points) override;
    KLN3_bs_status construct_interpolated_nurbs(bool periodic, int order, int n, int n_conditions,
                                                KLN3_spline_knots& knots, KLN3_spline_weights& weights,
                                                KLN3_spline_points& points, bool flag, unsigned* status) override;
    bool csc_spline() override { return false; }
    KLN3_interp_conditions_strategy* create_copy() override;
    bool is_coincident_condition(int index) override
    {
        (void)index;
        return true;
    }
    bool is_slacked() override { return false; }
    bool is_fixed_length(double& length) override
    {
        (void)length;
        return false;
    }
    KLN3_bs_status solve_interp_con(bool periodic, int order, int n, int n_conditions, const KLN3_spline_knots& knots,
                                    const KLN3_spline_weights& weights, KLN3_spline_points& points,
                                    bool flag) override;
};

#endif
