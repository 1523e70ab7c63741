#ifndef KLN2_GEOMETRY_COPY_GEOMETRY_H
#define KLN2_GEOMETRY_COPY_GEOMETRY_H

// A geometry that stands for another one, its source, moved by its own
// transform copies: copied and patterned instances, mirror images and
// stand-ins in geometric tests. Every typed query asks the source for the
// untransformed answer and, when a transformed answer is asked and a copy
// is selected, applies the copy's own current transform: points are moved,
// directions turned, radii, pattern values and lengths take the first size
// offset, minor radii and second 2D values the second. A copy holds its
// definition in the source (its own source flags are 0), so it never asks
// the host anything itself. The plain copy hands out unit directions; the
// exact copy passes the source's directions on without normalising them
// unless asked.

#include "kln2/geometry/geometry.h"

// Whatever the owner of a copy hangs on it; deleted with the copy.
class KLN2_copy_extra {
public:
    virtual ~KLN2_copy_extra() = default;
};

class KLN2_copy_geometry : public KLN2_geometry {
public:
    // A copy of the geometry (of its first source when it is a copy itself).
    explicit KLN2_copy_geometry(KLN2_geometry* geometry);
    // Type 19 with no globals and no source yet.
    KLN2_copy_geometry();
    ~KLN2_copy_geometry() override;

    int geometry_class() const override;
    bool is_internal() const override;
    bool copy_transforms_from_source() override;
    void reset_caches() override;
    QTW_vec2 point_position(bool transformed) const override;
    QTW_vec2 line_point(bool transformed) const override;
    QTW_vec2 line_direction(bool transformed, bool normalised) const override;
    QTW_vec2 circle_centre(bool transformed) const override;
    double circle_radius(bool transformed) const override;
    QTW_vec2 ellipse_centre(bool transformed) const override;
    QTW_vec2 ellipse_direction(bool transformed, bool normalised) const override;
    double ellipse_major_radius(bool transformed) const override;
    double ellipse_minor_radius(bool transformed) const override;
    bool allow_zero_radius() const override;
    bool evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                             bool transformed, int mode = 2) const override;
    bool evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                        bool transformed) const override;
    bool third_derivative_at(double t, QTW_vec2* out, int side, bool transformed) const override;
    QTW_vec2 parametric_direction(bool transformed, bool normalised) const override;
    bool parametric_limits(double* upper, double* lower) const override;
    bool host_parametric_limits(double* upper, double* lower) const override;
    bool effective_limits(double* upper, double* lower) const override;
    bool is_bounded() const override;
    double parametric_period() const override;
    int parametric_n_discons() const override;
    bool discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                            bool transformed) const override;
    QTW_vec2 scale_direction(bool transformed, bool normalised) const override;
    void set_scale_direction_from(const QTW_vec2& v, bool flag) override;
    bool curve_length_between(double a, double b, double* out, bool use_integration,
                              bool transformed) const override;
    bool parameters_equivalent(double a, double b) const override;
    double pattern_value(bool transformed) const override;
    void pattern_2d_values(double* first, double* second, bool transformed) const override;
    double pattern_2d_value_1(bool transformed) const override;
    double pattern_2d_value_2(bool transformed) const override;
    int pattern_count() const override;
    QTW_vec2 pattern_direction(bool transformed, bool normalised) const override;
    QTW_vec2 pattern_centre(bool transformed) const override;
    int pattern_orientation() const override;
    double pattern_instance_angle(double value, int index) const override;
    KLN2_curve_extension* start_limit_handler() const override { return start_handler_copy; }
    KLN2_curve_extension* end_limit_handler() const override { return end_handler_copy; }
    void set_start_limit_handler(KLN2_curve_extension* h) override;
    void set_end_limit_handler(KLN2_curve_extension* h) override;
    KLN2_geometry* base_curve() const override;
    KLN2_geometry* offset_source() const override;
    KLN2_geometry* copied_origin() const override;
    KLN2_geometry* copied_origin_curve() const override;
    bool offset_side_check(int a, bool flag) const override;
    int offset_orientation() const override;
    int offset_sign() const override;
    double offset_distance(bool transformed) const override;
    QTW_vec2 offset_direction_at(double t, bool transformed) const override;
    bool spline_flag() const override;
    int spline_order() const override;
    int spline_n_control_points() const override;
    QTW_vec2 spline_control_point(int i, bool transformed) const override;
    double spline_weight(int i) const override;
    double spline_knot(int i) const override;
    void set_spline_control_point(int i, const QTW_vec2& point) override;
    void set_spline_weights(const double* weights) override;
    void set_spline_knot(int i, double value) override;
    int spline_matches(const KLN2_geometry* other, bool compare_knots) const override;
    int conic_kind() const override;
    bool conic_kind_valid() const override;
    int conic_class() const override;
    void set_conic_rho(double x) override;
    double conic_rho() const override;
    void conic_rho_bounds(double* lower, double* upper) const override;
    int conic_n_control_points() const override;
    QTW_vec2 conic_control_point(int i, bool transformed) const override;
    void set_conic_control_point(int i, const QTW_vec2& point) override;
    bool update_conic_information() override;
    double conic_parameter() const override;
    QTW_vec2 conic_point_a(bool transformed) const override;
    QTW_vec2 conic_point_b(bool transformed) const override;
    QTW_vec2 position() const override { return position_at(true); }
    QTW_vec2 base_position() const override { return position_at(false); }
    QTW_vec2 position_at(bool transformed) const override;
    QTW_vec2 direction(bool transformed, bool normalised) const override;
    KLN2_geometry* source_geometry() const override { return source; }
    void transform_value(KLN2_transform_2d& out) const override;
    double parameter_resolution() const override;
    void refresh_parameter_tolerance() override;
    void refresh_extension() override;
    KLN2_SI_bound_handler* limits_object(bool* present) const override;
    void refresh_limits() override;
    void move_point_to(const QTW_vec2& target, bool cache_in_status_4) override;
    void move_line_to(const QTW_vec2& point, const QTW_vec2& direction, bool cache_in_status_4) override;
    double to_continuous_parameter(double t) const override;
    double from_continuous_parameter(double t) const override;
    double snap_parameter(double t) const override;
    bool discontinuity_segment_of(double t, double* lower, double* upper, QTW_vec2* point) const override;

    KLN2_geometry* source = nullptr;
    KLN2_curve_extension* start_handler_copy = nullptr;
    KLN2_curve_extension* end_handler_copy = nullptr;
    KLN2_copy_extra* extra = nullptr;

protected:
    // Whether the source hands on its directions as they are.
    virtual bool exact() const { return false; }
    // Moves a point by the copy's current transform when asked.
    QTW_vec2 moved(const QTW_vec2& p, bool transformed) const { return moved_point(p, transformed); }
    void map(QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third, bool transformed) const;
    bool has_source() const { return source != nullptr && source != this; }
};

// A copy that passes the source's directions on without normalising them.
class KLN2_exact_copy_geometry : public KLN2_copy_geometry {
public:
    explicit KLN2_exact_copy_geometry(KLN2_geometry* geometry);
    KLN2_exact_copy_geometry() = default;

protected:
    bool exact() const override { return true; }
};

// Makes the copy stand for the geometry's first source.
void KLN2_copy_geometry_set_source(KLN2_copy_geometry* copy, KLN2_geometry* geometry);
// Makes the copy stand for the geometry itself.
void KLN2_copy_geometry_set_exact_source(KLN2_copy_geometry* copy, KLN2_geometry* geometry);

#endif
