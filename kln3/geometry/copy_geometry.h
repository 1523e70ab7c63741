#ifndef KLN3_GEOMETRY_COPY_GEOMETRY_H
#define KLN3_GEOMETRY_COPY_GEOMETRY_H

#include "kln3/geometry/geometry.h"

// A geometry with the shape of another geometry, its source, and a transform
// history of its own. It caches nothing: every query asks the source for its
// shape with no transform applied to the source, then applies the copy's own
// transform and size offsets. The source is never itself a copy (a copy of a
// copy shares the first copy's source) and is not owned.
class KLN3_API KLN3_copy_geometry : public KLN3_geometry {
public:
    // An empty copy of the context; a source is set before any query.
    explicit KLN3_copy_geometry(KLN3_g3_globals& g);
    // A copy of g standing where g stands.
    explicit KLN3_copy_geometry(KLN3_geometry* g);
    // A copy of c's source standing where c stands.
    explicit KLN3_copy_geometry(KLN3_copy_geometry* c);
    ~KLN3_copy_geometry() override;

    // Re-targets the copy and makes it stand where g stands.
    void set_original(KLN3_geometry* g) override;
    // Re-targets the copy and leaves it where it was.
    void just_set_original(KLN3_geometry* g);
    KLN3_geometry* original_geometry() override { return m_source; }
    const KLN3_geometry* original_geometry() const override { return m_source; }

    // Forwarded to the source unchanged.
    bool update_cache(bool check) override { return m_source->update_cache(check); }
    bool periodic() override { return m_source->periodic(); }
    bool set_full_dof() override { return m_source->set_full_dof(); }
    bool gref() override { return m_source->gref(); }
    bool initial_frustum_value() override { return m_source->initial_frustum_value(); }
    double initial_pattern_value() override { return m_source->initial_pattern_value(); }
    KLN3_transform_3d initial_relative_transform() override;
    bool pattern_periodic() override { return m_source->pattern_periodic(); }
    int pattern_period() const override { return m_source->pattern_period(); }
    void set_pattern_period(int n) override { m_source->set_pattern_period(n); }
    KLN3_discontinuity_data* discons() override { return m_source->discons(); }
    KLN3_discontinuity_data* my_u_discons() override { return m_source->my_u_discons(); }
    KLN3_discontinuity_data* my_v_discons() override { return m_source->my_v_discons(); }
    void get_parametric_discontinuities() override { m_source->get_parametric_discontinuities(); }
    bool get_non_discon_parameter(double t, double& t_out) override
    {
        return m_source->get_non_discon_parameter(t, t_out);
    }
    double parameter_map_into_range(double t) override { return m_source->parameter_map_into_range(t); }
    KLN3_parametric_type parametric_curve_limits(double* low, double* high) override
    {
        return m_source->parametric_curve_limits(low, high);
    }
    KLN3_parametric_type parametric_limits(double* low, double* high) override
    {
        return m_source->parametric_limits(low, high);
    }
    KLN3_parametric_type sweep_limits(double* low, double* high) override
    {
        return m_source->sweep_limits(low, high);
    }
    KLN3_parametric_type spin_limits(double* low, double* high) override { return m_source->spin_limits(low, high); }
    void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                   double* v_low, double* v_high) override
    {
        m_source->uv_limits(u_type, u_low, u_high, v_type, v_low, v_high);
    }
    double parametric_step_factor(double t, double step, KLN3_discontinuity_side side, int* index) override
    {
        return m_source->parametric_step_factor(t, step, side, index);
    }
    double parasurface_step_factor(double u, double v, double du, double dv, KLN3_discontinuity_side side_u,
                                   KLN3_discontinuity_side side_v) override
    {
        return m_source->parasurface_step_factor(u, v, du, dv, side_u, side_v);
    }
    bool curve_length(double a, double b, double* out, KLN3_curve_length_info* info) override
    {
        return m_source->curve_length(a, b, out, info);
    }

    // Spline data of the source.
    bool rational() override { return m_source->rational(); }
    int my_order() override { return m_source->my_order(); }
    int n_points() override { return m_source->n_points(); }
    KLN3_vec_3d my_control_point(int i, bool transformed) override;
    double my_weight(int i, int j) override { return m_source->my_weight(i, j); }
    double my_weight(int i) override { return m_source->my_weight(i); }
    double my_knot(int i) override { return m_source->my_knot(i); }
    void update_control_point(int i, const KLN3_vec_3d& v) override { m_source->update_control_point(i, v); }
    void update_plane(KLN3_geometry* g, bool no_local) override { m_source->update_plane(g, no_local); }
    bool u_periodic() override { return m_source->u_periodic(); }
    bool v_periodic() override { return m_source->v_periodic(); }
    bool surface_rational() override { return m_source->surface_rational(); }
    int my_u_order() override { return m_source->my_u_order(); }
    int my_v_order() override { return m_source->my_v_order(); }
    int n_ucp() override { return m_source->n_ucp(); }
    int n_vcp() override { return m_source->n_vcp(); }
    KLN3_vec_3d my_surface_control_point(int i, int j, bool transformed) override;
    double my_u_knot(int i) override { return m_source->my_u_knot(i); }
    double my_v_knot(int i) override { return m_source->my_v_knot(i); }
    KLN3_bs3_surface* my_surface() override { return m_source->my_surface(); }
    double u_parameter_map_into_range(double u) override { return m_source->u_parameter_map_into_range(u); }
    double v_parameter_map_into_range(double v) override { return m_source->v_parameter_map_into_range(v); }
    void spline_surface_discontinuities(int ku, int kv, int* nu, int* nv, double* u_values,
                                        double* v_values) override
    {
        m_source->spline_surface_discontinuities(ku, kv, nu, nv, u_values, v_values);
    }
    void transform_surface(const double (*m)[4]) override { m_source->transform_surface(m); }

    // Status changes and the gref mark belong to the source.
    void apply_changed_status(KLN3_g_node_status, KLN3_g_node_status) override {}
    void set_gref(bool) override {}

    // Typed queries: the source's untransformed answer, moved by the copy.
    KLN3_vec_3d point_value() override;
    KLN3_vec_3d line_base_point() override;
    KLN3_dir_3d line_direction() override;
    KLN3_vec_3d pattern_base_point() override;
    KLN3_dir_3d pattern_direction() override;
    KLN3_vec_3d circle_centre() override;
    KLN3_dir_3d circle_axis() override;
    KLN3_vec_3d plane_base_point() override;
    KLN3_dir_3d plane_normal() override;
    KLN3_vec_3d cylinder_centre() override;
    KLN3_dir_3d cylinder_axis_dir() override;
    KLN3_vec_3d sphere_centre() override;
    KLN3_dir_3d sweep_direction() override;
    KLN3_vec_3d spin_centre() override;
    KLN3_dir_3d spin_direction() override;
    KLN3_dir_3d pcurve_direction() override;
    KLN3_vec_3d pcurve_plane_point() override;
    KLN3_dir_3d para_surface_direction() override;
    KLN3_dir_3d x_axis() override;
    KLN3_dir_3d y_axis() override;
    double cone_half_angle() override;
    KLN3_vec_3d cone_centre() override;
    KLN3_dir_3d cone_axis_dir() override;
    double cone_radius() override { return m_source->cone_radius(); }
    KLN3_vec_3d torus_centre() override;
    double torus_major_radius() override;
    double torus_minor_radius() override;
    KLN3_vec_3d ellipse_centre() override;
    KLN3_dir_3d torus_axis_dir() override;
    KLN3_dir_3d ellipse_axis() override;
    double ellipse_major_radius() override;
    double ellipse_minor_radius() override;
    KLN3_dir_3d major_axis_dir() override;
    KLN3_dir_3d minor_axis_dir() override;
    double circle_radius() override { return source_radius(); }
    double cylinder_radius() override { return source_radius(); }
    double sphere_radius() override { return source_radius(); }

    // Evaluators.
    using KLN3_geometry::uv_evaluator;
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side side, bool jiggle, bool transformed) override;
    void sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_discontinuity_side side,
                         bool jiggle) override;
    void spin_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_discontinuity_side side,
                        bool transformed) override;
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                      KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                      KLN3_discontinuity_side side_v, bool jiggle, bool transformed) override;
    KLN3_vec_3d spin_special_point(bool transformed) override;

private:
    // The source's radius() with the copy's offset 0.
    double source_radius();
    // The transform state of g (of its set's geometry while g shares it).
    void take_transform_state(KLN3_geometry* g);

    KLN3_geometry* m_source = nullptr;
};

#endif
