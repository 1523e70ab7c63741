#ifndef KLN2_GEOMETRY_OFFSET_CURVE_H
#define KLN2_GEOMETRY_OFFSET_CURVE_H

// Offset curves: the points at a signed distance o from a base curve b,
// measured along b's normal n (its unit tangent turned by -90 degrees), so
// that a positive distance lies to the right of b's direction of travel.
// The host adds offsets of parametric curves (type 16) and of ellipses (type
// 17) and reports their distance and orientation; the solver makes copies of
// offsets of its own. From b's sample (p, p', p'') and third derivative m at
// t, with a = |p'|, u = p'/a, h = u . p'' and R the turn by -90 degrees:
//   position      p + o n
//   first         p' + (o / a) (R p'' - h n)
//   second        p'' + (o / a^2) (a R m - 2 h R p'' + (3 h^2 - p' . m - p'' . p'') n).

#include "kln2/geometry/geometry.h"

class KLN2_curve_extension;
class KLN2_SI_bound_handler;
class KLN2_help_point;
class KLN2_dimension_data;

// Offset values from a base sample; the base values unchanged where the
// base's speed falls below the numerical tolerance.
void KLN2_offset_values(double o, double precision, const QTW_vec2& third, QTW_vec2* position, QTW_vec2* first,
                        QTW_vec2* second);

class KLN2_offset_curve : public KLN2_geometry {
public:
    ~KLN2_offset_curve() override = default;

    bool size_change_agrees() const override;
    void placement_in_copy(KLN2_placement& out, int i) const override;
    void fit_transform(KLN2_transform_2d& t, bool held) const override;
    bool evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                             bool transformed, int mode = 2) const override;
    bool evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                        bool transformed) const override;
    bool third_derivative_at(double t, QTW_vec2* out, int side, bool transformed) const override;
    QTW_vec2 parametric_direction(bool transformed, bool normalised) const override;
    bool parametric_limits(double* upper, double* lower) const override;
    bool host_parametric_limits(double* upper, double* lower) const override;
    bool is_bounded() const override;
    double parametric_period() const override;
    int parametric_n_discons() const override;
    double parameter_resolution() const override;
    bool curve_length_between(double a, double b, double* out, bool use_integration,
                              bool transformed) const override;
    KLN2_geometry* base_curve() const override { return base; }
    KLN2_geometry* offset_source() const override { return source; }
    void set_offset_curves(KLN2_geometry* offset_source_curve, KLN2_geometry* base_curve_value) override;
    KLN2_geometry* set_offset_source(KLN2_geometry* g) override;
    QTW_vec2 offset_direction_at(double t, bool transformed) const override;
    void set_parametric_mode(bool on) override;
    bool parametric_mode() const override;

    // The distance the host reports; 0 here.
    virtual double host_offset_distance() const { return 0.0; }

    KLN2_geometry* base = nullptr;
    KLN2_geometry* source = nullptr;

protected:
    KLN2_offset_curve(void* application, int type, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
        : KLN2_geometry(application, type, g2, manager, false) {}
    explicit KLN2_offset_curve(const KLN2_geometry& prototype, KLN2_g2_globals* g2 = nullptr)
        : KLN2_geometry(prototype, g2) {}
    // The base sample at t turned into offset values.
    void offset_sample(double t, bool raw, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                       bool transformed) const;
};

// An offset that the host defines.
class KLN2_orig_offset_curve : public KLN2_offset_curve {
public:
    ~KLN2_orig_offset_curve() override;

    KLN2_curve_extension* start_limit_handler() const override { return start_extension; }
    KLN2_curve_extension* end_limit_handler() const override { return end_extension; }
    void set_start_limit_handler(KLN2_curve_extension* h) override;
    void set_end_limit_handler(KLN2_curve_extension* h) override;
    void refresh_limit_handlers() override;
    int update_limit_handlers(bool profile) override;
    bool offset_side_check(int a, bool flag) const override;
    int offset_orientation() const override { return orientation; }
    int offset_sign() const override { return offset_distance(true) < 0.0 ? -1 : 1; }
    double offset_distance(bool transformed) const override;
    void set_stored_offset_distance(double x) override { stored_offset_distance = x; }
    void update_offset_side() override;
    void update_from_host() override;
    void reset_caches() override;
    KLN2_SI_bound_handler* limits_object(bool* present) const override;
    void refresh_limits() override;
    void update_limits() override;
    bool mode_or_source_bit_2() const override;
    double host_offset_distance() const override;

    virtual void refresh_offset() = 0;
    // Reports a changed distance or side to the host (or the profile
    // library) with the change code.
    virtual bool report_offset_change(int code, bool flag) const = 0;

    // Whether the profile library handles this offset and its source.
    bool profile_handles_pair() const;
    // The host's (or profile library's) orientation code of the pair.
    int host_orientation() const;
    // The distance as the host reports it, with the sign of the orientation.
    double signed_host_distance(bool sign_rule) const;

    std::int32_t orientation = 0;
    double stored_offset_distance = 0.0;
    KLN2_curve_extension* start_extension = nullptr;
    KLN2_curve_extension* end_extension = nullptr;
    KLN2_SI_bound_handler* bound_handler = nullptr;
    unsigned char prototype_byte = 0;

protected:
    KLN2_orig_offset_curve(void* application, int type, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
        : KLN2_offset_curve(application, type, g2, manager) {}
    KLN2_orig_offset_curve(const KLN2_orig_offset_curve& prototype, KLN2_geometry* base_curve_value,
                           KLN2_geometry* offset_source_curve, KLN2_g2_globals* g2);
    bool report_change(int code, bool flag) const;
};

// An offset of a parametric curve or spline (type 16).
class KLN2_offset_parametric : public KLN2_orig_offset_curve {
public:
    KLN2_offset_parametric(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
        : KLN2_orig_offset_curve(application, 16, g2, manager) {}
    KLN2_offset_parametric(const KLN2_offset_parametric& prototype, KLN2_geometry* base_curve_value,
                           KLN2_geometry* offset_source_curve, KLN2_g2_globals* g2)
        : KLN2_orig_offset_curve(prototype, base_curve_value, offset_source_curve, g2) {}

    bool discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                            bool transformed) const override;
    void refresh_offset() override;
    bool report_offset_change(int code, bool flag) const override { return report_change(code, flag); }
};

// An offset of an ellipse (type 17).
class KLN2_offset_ellipse : public KLN2_orig_offset_curve {
public:
    KLN2_offset_ellipse(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
        : KLN2_orig_offset_curve(application, 17, g2, manager) {}
    KLN2_offset_ellipse(const KLN2_offset_ellipse& prototype, KLN2_geometry* base_curve_value,
                        KLN2_geometry* offset_source_curve, KLN2_g2_globals* g2)
        : KLN2_orig_offset_curve(prototype, base_curve_value, offset_source_curve, g2) {}

    void refresh_offset() override;
    bool report_offset_change(int code, bool flag) const override { return report_change(code, flag); }

    // Reports the side code, |distance| and change code of an offset to the
    // host's update_offset_data, or to the profile library.
    static void report_offset_data(const KLN2_orig_offset_curve* offset, const KLN2_geometry* source, int side,
                                   double distance, int code, bool flag);
};

// A copy of an offset curve: the copied offset's answers.
class KLN2_copy_offset_curve : public KLN2_offset_curve {
public:
    explicit KLN2_copy_offset_curve(KLN2_geometry* copied_offset);

    bool discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                            bool transformed) const override;
    int offset_orientation() const override { return copied->offset_orientation(); }
    int offset_sign() const override { return copied->offset_sign(); }
    double offset_distance(bool transformed) const override;
    QTW_vec2 position() const override { return position_at(true); }
    QTW_vec2 base_position() const override { return position_at(false); }
    QTW_vec2 position_at(bool transformed) const override { return copied->position_at(transformed); }
    KLN2_geometry* source_geometry() const override { return copied; }
    KLN2_geometry* base_curve() const override { return copied->base_curve(); }
    KLN2_geometry* offset_source() const override { return copied->offset_source(); }

    KLN2_geometry* copied;
};

// The point of an offset curve nearest to q; failed is set when the search
// did not converge.
QTW_vec2 KLN2_offset_nearest_point(const QTW_vec2& q, const KLN2_geometry* offset, bool* failed);
// The distance from q to that point, or 1.0 when the search failed.
double KLN2_offset_point_distance(const QTW_vec2& q, const KLN2_geometry* offset);
// Tangent help points between an offset and another geometry.
bool KLN2_offset_tangent_help_points(const KLN2_geometry* offset, KLN2_help_point* help, const KLN2_geometry* other,
                                     KLN2_help_point* help_other, KLN2_help_point* out, KLN2_help_point* out_other,
                                     KLN2_dimension_data* data);

#endif
