#include "kln3/geometry/rotation_removal.h"

#include <cmath>

#include "kln3/base/dir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/rotation_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/dof_information.h"
#include "kln3/geometry/geometry.h"

namespace {

constexpr double exact = KLN3_tolerance::exact;
constexpr unsigned int direction_mask = 0x180be15eu;
constexpr double two_pi = 6.283185307179586;

double cleaned(double x) { return std::fabs(x) < exact ? 0.0 : x; }

KLN3_vec_3d cleaned(const KLN3_vec_3d& v) { return KLN3_vec_3d(cleaned(v.x()), cleaned(v.y()), cleaned(v.z())); }

// The dot product with every component below ten machine epsilons counted
// as zero.
double clean_dot(const KLN3_vec_3d& a, const KLN3_vec_3d& b) { return cleaned(a) % cleaned(b); }

bool strict_identity(KLN3_g3_globals& globals, const KLN3_rotation_3d& r)
{
    return r.am_i_identity_rotation(globals, true, KLN3_current_accuracy());
}

}  // namespace

KLN3_vec_3d KLN3_rotation_skew_vector(const KLN3_rotation_3d& r)
{
    return KLN3_vec_3d(0.5 * (r(1, 2) - r(2, 1)), 0.5 * (r(2, 0) - r(0, 2)), 0.5 * (r(0, 1) - r(1, 0)));
}

void KLN3_clean_rotation(KLN3_rotation_3d& r, double x, bool fixed)
{
    const double t = fixed ? exact : x;
    double m[4][4];
    r.get_rotation(m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(m[i][j]) < t)
                m[i][j] = 0.0;
    r.set_rotation(m);
}

double KLN3_rotation_angle_about(KLN3_g3_globals& globals, const KLN3_rotation_3d& r, KLN3_dir_3d& d,
                                 KLN3_geometry* g)
{
    const KLN3_vec_3d s = KLN3_rotation_skew_vector(r);
    const double size = s.length();
    if (size < KLN3_tolerance::angular(globals))
        return 0.0;
    if (g && (g->type_bp() & direction_mask) == 0)
        g = nullptr;
    const KLN3_dir_3d n = small_normal(s);
    if (!d.parallel(globals, n)) {
        if (g) {
            const KLN3_dir_3d gd = g->direction();
            if (!gd.parallel(globals, d)) {
                const double c = d.vec_3d() % gd.vec_3d();
                if (std::fabs(1.0 - c * c) <= KLN3_tolerance::linear(globals))
                    return -clean_dot(s, d.vec_3d());
                const double q = ((d.vec_3d() % n.vec_3d()) - (n.vec_3d() % gd.vec_3d()) * c) * size / (1.0 - c * c);
                if (q >= 0.0)
                    return q;
                d = -d;
                return -q;
            }
        }
        return -clean_dot(s, d.vec_3d());
    }
    KLN3_dir_3d axis;
    double q = 0.0;
    double c = 1.0;
    r.rotation_components(globals, &axis, &q, &c, false, nullptr);
    if (q < exact || 1.0 - std::fabs(c) < exact)
        return 0.0;
    return std::atan2(q, c);
}

bool KLN3_rotation_removal_step(KLN3_g3_globals& globals, const KLN3_rotation_3d& r, const KLN3_vec_3d& p,
                                const KLN3_dir_3d& d, KLN3_geometry* g, KLN3_transform_3d* step, double* angle)
{
    *angle = 0.0;
    if (strict_identity(globals, r))
        return false;
    const KLN3_vec_3d point = cleaned(p);
    KLN3_dir_3d axis = small_normal(cleaned(d.vec_3d()));
    if (!g || g->direction().parallel(globals, axis) || g->direction().perpendicular(globals, axis)) {
        if (KLN3_rotation_skew_vector(r) % axis.vec_3d() < 0.0)
            axis = -axis;
        g = nullptr;
    }
    const double theta = KLN3_rotation_angle_about(globals, r, axis, g);
    if (std::fabs(theta) < exact)
        return false;
    // The turn about the axis line: the rotation with the axis point kept
    // in place.
    step->set_rotation(globals.resolutions(), point, axis, std::fabs(std::sin(theta)), std::cos(theta));
    *angle = theta;
    return true;
}

void KLN3_remove_rotation_about_axis(KLN3_g3_globals& globals, KLN3_transform_3d& motion, const KLN3_vec_3d& p,
                                     const KLN3_dir_3d& d, bool& removed, KLN3_geometry* g)
{
    removed = false;
    double previous = two_pi;
    for (int i = 0; i < 40; ++i) {
        KLN3_transform_3d step;
        double theta = 0.0;
        if (!KLN3_rotation_removal_step(globals, motion.rotation(), p, d, g, &step, &theta))
            break;
        if (std::fabs(theta) < exact || std::fabs(theta) > std::fabs(previous))
            break;
        if (!strict_identity(globals, motion.rotation()) && !strict_identity(globals, step.rotation())) {
            motion = motion * step.inverse();
            removed = true;
        }
        previous = theta;
    }
    double m[4][4];
    motion.get_transform(m);
    const double a = KLN3_tolerance::angular(globals);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(m[i][j]) < a)
                m[i][j] = 0.0;
    motion.set_transform(m);
}

void KLN3_orthogonalise_second_axis(KLN3_g3_globals& globals, const KLN3_dof_information& info,
                                    const KLN3_rotation_3d& r, KLN3_dir_3d& out)
{
    out = info.rot_axis2().direction();
    const KLN3_dir_3d d1 = info.rot_axis1().direction();
    if (out.perpendicular(globals, d1, KLN3_current_accuracy(), -1.0))
        return;
    const double l = KLN3_rotation_angle_about(globals, r, out, nullptr);
    const double w = -l * clean_dot(out.vec_3d(), d1.vec_3d());
    out = small_normal(w * d1.vec_3d() + l * out.vec_3d());
}
