#ifndef KLN3_BASE_TOR_3D_H
#define KLN3_BASE_TOR_3D_H

#include <cmath>
#include <limits>

#include "kln3/include/kln3_export.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/sur_3d.h"

// A torus: its spine circle (centre, axis, reference directions and major
// radius) and its minor radius (stored as a magnitude).
// Where a point on a torus lies: on the lemon part of a self-intersecting
// torus, on the half of the tube that faces the axis, or elsewhere.
enum KLN3_torus_coi_point_case : int {
    KLN3_TORUS_COI_POINT_LEMON = 0,
    KLN3_TORUS_COI_POINT_INNER = 1,
    KLN3_TORUS_COI_POINT_OUTER = 2
};

class KLN3_API KLN3_tor_3d : public KLN3_sur_3d {
public:
    KLN3_tor_3d() = default;
    KLN3_tor_3d(const KLN3_cir_3d& circle, double r) : m_circle(circle), m_minor_radius(std::fabs(r))
    {
    }
    // The torus of a geometry under its current transform: its central
    // circle and its minor radius.
    explicit KLN3_tor_3d(KLN3_geometry* g);

    // u turns about the tube from the outward direction towards the axis
    // direction, v about the axis from the first reference direction; both
    // periodic over [0, 2 pi].
    void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                   double* v_low, double* v_high) const;
    void uv_evaluator(KLN3_g3_globals& globals, double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu,
                      KLN3_vec_3d* pv, KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv,
                      KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v) const override;
    bool surface_normal_uv(KLN3_g3_globals& globals, double u, double v, KLN3_dir_3d* out) override;

    // The spine circle, whose radius is the major radius.
    const KLN3_cir_3d& cir_3d() const { return m_circle; }
    KLN3_ray_3d axis() const { return m_circle.axis(); }
    KLN3_vec_3d centre() const { return m_circle.centre(); }
    KLN3_dir_3d direction() const { return m_circle.direction(); }
    KLN3_dir_3d x_axis() const { return m_circle.x_axis(); }
    KLN3_dir_3d y_axis() const { return m_circle.y_axis(); }
    double major_radius() const { return m_circle.radius(); }
    double minor_radius() const { return m_minor_radius; }
    // As given (the constructor keeps its absolute value).
    void set_minor_radius(double r) { m_minor_radius = r; }
    void set_centre(const KLN3_vec_3d& centre) { m_circle.set_centre(centre); }
    void rotate(KLN3_g3_globals& globals, const KLN3_rotation_3d& rotation)
    {
        m_circle.rotate(globals, rotation);
    }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_TORUS; }
    void set_direction(KLN3_g3_globals& globals, const KLN3_dir_3d& direction) override
    {
        m_circle.set_direction(globals, direction);
    }
    bool curve_tangent_dir(KLN3_g3_globals& globals, KLN3_dir_3d* out,
                           KLN3_help_point* help) override
    {
        return m_circle.curve_tangent_dir(globals, out, help);
    }


    // Nearest points and stationary-distance pairs against another primitive.
    using KLN3_geo_3d::near_point;
    bool near_point(KLN3_g3_globals& globals, KLN3_vec_3d* mine, KLN3_vec_3d* theirs, KLN3_geo_3d* other,
                    bool flag) override;
    bool turning_point(KLN3_g3_globals& globals, KLN3_help_point* start, KLN3_geo_3d* other,
                       KLN3_help_point* other_start, KLN3_help_point* result, KLN3_help_point* other_result,
                       KLN3_nr_info* nr_info, bool flag, KLN3_nr_data_manager* manager) override;
    bool minimum_approach(KLN3_g3_globals& globals, KLN3_help_point* mine, KLN3_help_point* theirs,
                          KLN3_geo_3d* other, bool use_start, bool flag) override;
    KLN3_vec_3d projected_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const override;
    bool near_point(KLN3_g3_globals& globals, KLN3_help_point* mine, KLN3_help_point* theirs,
                    KLN3_geo_3d* other, bool flag) override;
    // Surface parameters (minor angle u, major angle v) of a point on the torus.
    bool parameters_of_point(KLN3_g3_globals& globals, const KLN3_vec_3d& p, double* u, double* v) const;
    // Whether tube angle u lies on the lemon part, where R + r cos u < 0
    // (only on a torus whose minor radius exceeds its major radius).
    bool on_lemon(double u) const;
    KLN3_torus_coi_point_case coi_point_case(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const;
    // The spine circle touches the line: the line lies in the spine's plane
    // at the major radius from the centre (within the resolutions).
    bool tangent_to_spine(KLN3_g3_globals& globals, const KLN3_ray_3d& line) const;
    // The circle is a cross-section of the tube: its radius is the minor
    // radius, its centre on the spine and its axis along the spine there.
    bool coincident_around_spine(KLN3_g3_globals& globals, const KLN3_cir_3d& circle) const;

private:
    KLN3_cir_3d m_circle;
    double m_minor_radius = std::numeric_limits<double>::quiet_NaN();
};

#endif
