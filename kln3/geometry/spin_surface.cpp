#include "kln3/geometry/spin_surface.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/globals.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/temp_apply_transforms.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double two_pi = 2.0 * M_PI;

double wrap(double t, KLN3_parametric_type type, double lo, double hi)
{
    if (type == KLN3_PARAMETRIC_PERIODIC) {
        if (!(hi - lo > 0.0))
            return t;
        const double e = std::fmod(t - lo, hi - lo);
        const double r = (e < 0.0 ? hi : lo) + e;
        return r < lo || r >= hi ? lo : r;
    }
    return std::clamp(t, lo, hi);
}

}  // namespace

KLN3_spin_surface::KLN3_spin_surface(KLN3_g3_globals& g, KLN3_application_geometry* application,
                                     KLN3_internal_geometry* internal, KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_SPIN_SURFACE, frustum)
{
}

KLN3_spin_surface::~KLN3_spin_surface() { delete m_discons; }

bool KLN3_spin_surface::dont_call_frustum_for_immutable_data() const
{
    return immutable_cached_data_locked() && set() != nullptr;
}

bool KLN3_spin_surface::update_cache(bool check)
{
    (void)check;
    if (!frustum() || !external())
        return true;
    const bool locked = dont_call_frustum_for_immutable_data();
    frustum()->spin_data(locked ? nullptr : &m_type, locked ? nullptr : &m_low, locked ? nullptr : &m_high,
                         &m_centre, &m_direction, external());
    work_out_frame();
    get_parametric_discontinuities();
    lock_immutable_cache();
    return true;
}

void KLN3_spin_surface::work_out_frame()
{
    KLN3_g3_globals& g = g3_globals();
    const double linear = g.resabs();
    const double angular = g.resnor();
    const KLN3_vec_3d a = m_direction.vec_3d();
    bool found = false;
    for (double t = 0.5 * (m_low + m_high); t > m_low + angular; t = m_low + 0.5 * (t - m_low)) {
        KLN3_vec_3d p;
        spin_evaluator(t, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false);
        const KLN3_vec_3d foot = m_centre + ((p - m_centre) % a) * a;
        const KLN3_vec_3d off = p - foot;
        if (off.length() > 10.0 * linear) {
            m_special_point = p;
            m_x_axis = normal(g, off);
            found = true;
            break;
        }
    }
    if (!found)
        m_x_axis = orthogonal(g, m_direction);
    m_y_axis = normal(g, m_direction * m_x_axis);
}

void KLN3_spin_surface::parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                                   KLN3_discontinuity_side side, bool jiggle, bool transformed_result)
{
    (void)jiggle;
    spin_evaluator(t, p, d1, d2, side, transformed_result);
}

KLN3_parametric_type KLN3_spin_surface::parametric_curve_limits(double* low, double* high)
{
    return spin_limits(low, high);
}

KLN3_vec_3d KLN3_spin_surface::spin_special_point(bool transformed_point)
{
    return transformed_point ? transformed(m_special_point) : m_special_point;
}

void KLN3_spin_surface::spin_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                       KLN3_discontinuity_side side, bool transformed_result)
{
    (void)side;
    g3_globals().checked_spin_evaluator(p, d1, d2, this, t);
    if (transformed_result)
        apply_transforms(p, d1, d2, nullptr, nullptr, nullptr);
}

KLN3_parametric_type KLN3_spin_surface::spin_limits(double* low, double* high)
{
    *low = m_low;
    *high = m_high;
    return m_type;
}

void KLN3_spin_surface::get_parametric_discontinuities()
{
    if (dont_call_frustum_for_immutable_data())
        return;
    delete m_discons;
    m_discons = new KLN3_discontinuity_data(this, m_type, 0, nullptr, m_high, m_low, -1.0);
}

void KLN3_spin_surface::uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                                  KLN3_parametric_type* v_type, double* v_low, double* v_high)
{
    *u_type = m_type;
    *u_low = m_low;
    *u_high = m_high;
    *v_type = KLN3_PARAMETRIC_PERIODIC;
    *v_low = 0.0;
    *v_high = two_pi;
}

// The profile C(u) turned by v about the axis through A along a: P = F +
// r rho(v), F the foot of C on the axis, r its distance from it, rho(v) =
// cos v x + sin v y.
void KLN3_spin_surface::uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv,
                                     KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv,
                                     KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v, bool jiggle,
                                     bool transformed_result)
{
    (void)side_v, (void)jiggle;
    u = wrap(u, m_type, m_low, m_high);
    v = wrap(v, KLN3_PARAMETRIC_PERIODIC, 0.0, two_pi);
    KLN3_vec_3d c, c1, c2;
    spin_evaluator(u, &c, &c1, &c2, side_u, false);
    KLN3_g3_globals& g = g3_globals();
    const KLN3_vec_3d a = m_direction.vec_3d();
    const KLN3_vec_3d f = m_centre + ((c - m_centre) % a) * a;
    const KLN3_vec_3d n = (c - m_centre) * a;
    const double r = n.length();
    const double accuracy = g.g3_unshared() ? g.g3_unshared()->linear_accuracy : 0.0;
    const KLN3_vec_3d e = r > accuracy ? n / r : KLN3_vec_3d(1.0, 0.0, 0.0);
    const double r1 = e % (c1 * a);
    const double r2 = e % (c2 * a);
    const KLN3_vec_3d x = m_x_axis.vec_3d();
    const KLN3_vec_3d y = m_y_axis.vec_3d();
    const KLN3_vec_3d rho = std::cos(v) * x + std::sin(v) * y;
    const KLN3_vec_3d rho1 = -std::sin(v) * x + std::cos(v) * y;
    if (p)
        *p = f + r * rho;
    if (pu)
        *pu = (c1 % a) * a + r1 * rho;
    if (pv)
        *pv = r * rho1;
    if (puu)
        *puu = (c2 % a) * a + r2 * rho;
    if (puv)
        *puv = r1 * rho1;
    if (pvv)
        *pvv = -r * rho;
    KLN3_temp_apply_transforms scope(g, !transformed_result);
    apply_transforms(p, pu, pv, puu, puv, pvv);
}
