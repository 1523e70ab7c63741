#ifndef KLN2_GEOMETRY_ELLIPSE_H
#define KLN2_GEOMETRY_ELLIPSE_H

// The ellipse geometry (type code 3): a held centre, unit major direction u
// and major and minor radii a and b, evaluated at the angle t as
// E(t) = C + a cos t u + b sin t u_perp (u_perp is u turned by +90 degrees),
// closed with period 2 pi. The radii change through the two size offsets of
// the transform copies.

#include "kln2/geometry/parametric.h"

class KLN2_ellipse : public KLN2_parametric {
public:
    // An ellipse with the given definition; internal without an application
    // pointer (a temporary ellipse standing for a circle, for instance).
    KLN2_ellipse(void* application, const QTW_vec2& centre, const QTW_vec2& major_direction, double major_radius,
                 double minor_radius, KLN2_g2_globals* g2, KLN2_manager_globals* manager);
    // A host ellipse, read by update_from_host.
    KLN2_ellipse(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager);

    void fit_transform(KLN2_transform_2d& t, bool held) const override;
    void store_transformed_definition() override;
    void reset_caches() override;
    QTW_vec2 ellipse_centre(bool transformed) const override;
    QTW_vec2 ellipse_direction(bool transformed, bool normalised) const override;
    double ellipse_major_radius(bool transformed) const override;
    double ellipse_minor_radius(bool transformed) const override;
    bool evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                        bool transformed) const override;
    QTW_vec2 parametric_direction(bool transformed, bool normalised) const override {
        return ellipse_direction(transformed, normalised);
    }
    bool parametric_limits(double* upper, double* lower) const override;
    bool host_parametric_limits(double* upper, double* lower) const override { return parametric_limits(upper, lower); }
    double parametric_period() const override;
    int parametric_n_discons() const override { return 0; }
    void update_from_host() override;
    void set_ellipse(const QTW_vec2& direction, double major, double minor, const QTW_vec2& centre) override;
    void move_ellipse_to(const QTW_vec2& centre, const QTW_vec2& direction, double major, double minor,
                         bool cache_in_status_4) override;

    QTW_vec2 centre{0.0, 0.0};
    QTW_vec2 major_direction{1.0, 0.0};
    double major_radius = 1.0;
    double minor_radius = 1.0;
};

#endif
