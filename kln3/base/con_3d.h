#ifndef KLN3_BASE_CON_3D_H
#define KLN3_BASE_CON_3D_H

#include <cmath>
#include <limits>

#include "kln3/include/kln3_export.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/sur_3d.h"

// A cone: its reference circle and its half angle, kept as sine, cosine and
// the angle atan2(sine, cosine).
class KLN3_API KLN3_con_3d : public KLN3_sur_3d {
public:
    KLN3_con_3d() = default;
    // s and c are kept as given (not normalised).
    KLN3_con_3d(const KLN3_cir_3d& circle, double s, double c)
        : m_circle(circle), m_sin_half_angle(s), m_cos_half_angle(c), m_half_angle(std::atan2(s, c))
    {
    }
    // The cone of a geometry under its current transform: its base circle
    // and its half angle.
    explicit KLN3_con_3d(KLN3_geometry* g);

    const KLN3_cir_3d& cir_3d() const { return m_circle; }
    // The point where the cone closes: along the axis at radius / tan(half
    // angle) from the base centre.
    KLN3_vec_3d apex(KLN3_g3_globals& globals) const;
    // u runs along the ruling from the base circle towards the apex (a
    // length, bounded by the model size below and by the apex above), v
    // about the axis from the first reference direction (periodic over
    // [0, 2 pi]).
    void uv_limits(KLN3_g3_globals& globals, KLN3_parametric_type* u_type, double* u_low, double* u_high,
                   KLN3_parametric_type* v_type, double* v_low, double* v_high) const;
    void uv_evaluator(KLN3_g3_globals& globals, double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu,
                      KLN3_vec_3d* pv, KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv,
                      KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v) const override;
    bool surface_normal_uv(KLN3_g3_globals& globals, double u, double v, KLN3_dir_3d* out) override;

    KLN3_vec_3d centre() const { return m_circle.centre(); }
    KLN3_dir_3d direction() const { return m_circle.direction(); }
    KLN3_dir_3d x_axis() const { return m_circle.x_axis(); }
    KLN3_dir_3d y_axis() const { return m_circle.y_axis(); }
    double radius() const { return m_circle.radius(); }
    double sin_half_angle() const { return m_sin_half_angle; }
    double cos_half_angle() const { return m_cos_half_angle; }
    double half_angle() const { return m_half_angle; }
    void set_centre(const KLN3_vec_3d& centre) { m_circle.set_centre(centre); }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_CONE; }
    void set_direction(KLN3_g3_globals& globals, const KLN3_dir_3d& direction) override
    {
        m_circle.set_direction(globals, direction);
    }

private:
    KLN3_cir_3d m_circle;
    double m_sin_half_angle = std::numeric_limits<double>::quiet_NaN();
    double m_cos_half_angle = std::numeric_limits<double>::quiet_NaN();
    double m_half_angle = std::numeric_limits<double>::quiet_NaN();
};

#endif
