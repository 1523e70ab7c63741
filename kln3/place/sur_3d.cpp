#include "kln3/base/sur_3d.h"

#include "kln3/base/dir_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/place/nr_solvers.h"

void KLN3_sur_3d::uv_evaluator(KLN3_g3_globals&, double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu,
                               KLN3_vec_3d* pv, KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv,
                               KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v) const
{
    if (m_geometry)
        m_geometry->uv_evaluator(u, v, p, pu, pv, puu, puv, pvv, side_u, side_v, true, true);
}

void KLN3_sur_3d::uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                            KLN3_parametric_type* v_type, double* v_low, double* v_high) const
{
    if (m_geometry)
        m_geometry->uv_limits(u_type, u_low, u_high, v_type, v_low, v_high);
}

namespace {

// Bounds of one surface parameter: its limits when bounded, one period
// beyond each end when periodic.
void parameter_bounds(KLN3_parametric_type k, double lo, double hi, double* lower, double* upper, bool* bounded)
{
    if (k == KLN3_PARAMETRIC_BOUNDED) {
        *lower = lo;
        *upper = hi;
        *bounded = true;
    } else if (k == KLN3_PARAMETRIC_PERIODIC) {
        *lower = 2.0 * lo - hi;
        *upper = 2.0 * hi - lo;
        *bounded = false;
    }
}

// Where a line meets a surface: the surface point's offsets from the line
// along two directions across it vanish.
class ray_sur_int_data : public KLN3_nr2_data {
public:
    ray_sur_int_data(KLN3_g3_globals& g, const KLN3_sur_3d& surface, const KLN3_ray_3d& line, KLN3_nr_info* info)
        : KLN3_nr2_data(g), surface(surface), p0(line.base_point())
    {
        set_nr_info(info);
        A = orthogonal(g, line.direction()).vec_3d();
        B = normal(g, A * line.direction().vec_3d()).vec_3d();
        // A kind the surface leaves unwritten keeps the default bounds.
        constexpr auto unwritten = static_cast<KLN3_parametric_type>(-1);
        KLN3_parametric_type ut = unwritten, vt = unwritten;
        double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
        surface.uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
        parameter_bounds(ut, ul, uh, &lower_x, &upper_x, &bounded_x);
        parameter_bounds(vt, vl, vh, &lower_y, &upper_y, &bounded_y);
    }
    bool evaluate(double* r1, double* r2, double* a, double* b, double* c, double* d, double u, double v) override
    {
        KLN3_vec_3d P, Su, Sv;
        surface.uv_evaluator(g3_globals(), u, v, &P, &Su, &Sv, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                             KLN3_DS_NO_DISCONTINUITY);
        *r1 = (P - p0) % A;
        *r2 = (P - p0) % B;
        *a = Su % A;
        *b = Sv % A;
        *c = Su % B;
        *d = Sv % B;
        return true;
    }
    bool converged(double r1, double r2) override
    {
        const double acc = KLN3_tolerance::linear_accuracy(g3_globals());
        return std::fabs(r1) < acc && std::fabs(r2) < acc;
    }
    bool acceptable_residual(double r1, double r2) override
    {
        const double lin = KLN3_tolerance::linear(g3_globals());
        return std::fabs(r1) < lin && std::fabs(r2) < lin;
    }

    const KLN3_sur_3d& surface;
    KLN3_vec_3d p0, A, B;
};

}  // namespace

bool KLN3_sur_3d::intersect_ray(KLN3_g3_globals& globals, const KLN3_ray_3d* line, double u, double v,
                                double* out_u, double* out_v, KLN3_nr_info* info,
                                KLN3_current_accuracy accuracy) const
{
    ray_sur_int_data p(globals, *this, *line, info);
    double x = u, y = v;
    if (KLN3_solve_nr2(&x, &y, p, u, v, accuracy)) {
        *out_u = x;
        *out_v = y;
        return true;
    }
    *out_u = u;
    *out_v = v;
    return false;
}

bool KLN3_sur_3d::relax_ray(KLN3_g3_globals& globals, const KLN3_ray_3d* line, double u, double v, double* out_u,
                            double* out_v, KLN3_nr_info* info, KLN3_current_accuracy accuracy) const
{
    ray_sur_int_data p(globals, *this, *line, info);
    *out_u = u;
    *out_v = v;
    return KLN3_solve_nr2(out_u, out_v, p, u, v, accuracy);
}
