#include "kln3/geometry/jiggle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "kln3/base/dir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/user_settings.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/g3_unshared_globals.h"

namespace {

constexpr double ten_epsilon = 10.0 * DBL_EPSILON;
constexpr double angle_factor = 0.54321;
constexpr double radius_factor = 1.92837465;

// The fixed jiggle axis, normalised once.
const KLN3_dir_3d& jiggle_axis()
{
    static const KLN3_dir_3d axis = small_normal(KLN3_vec_3d(1.987654321, 1.546789324456, 1.87644567654));
    return axis;
}

double basic_angle(double angular)
{
    return std::max(1e-4, 2.95 * std::sqrt(angular)) * angle_factor;
}

double step(const KLN3_g3_globals& globals)
{
    return globals.resabs() / std::sqrt(globals.resnor());
}

bool first_order_analysis(const KLN3_g3_globals& globals)
{
    const KLN3_idimension_system* system = globals.idimension_system();
    return system && system->solving_for_foa();
}

}  // namespace

double KLN3_find_jiggle_rotation_angle(const KLN3_resolutions* resolutions, double n)
{
    return basic_angle(resolutions->angular_resolution) * std::pow(n, 1.5);
}

double KLN3_jiggle_radius_value(KLN3_g3_globals& globals, double n)
{
    return step(globals) * radius_factor * n;
}

void KLN3_random_translation(double n, double m, KLN3_vec_3d& t)
{
    t = KLN3_vec_3d(m * 1.23456789 * n, (1.0 - 0.5 * n) * (m * 1.87654321), m * 1.29384756 * (1.5 - n));
}

void KLN3_make_jiggle_transform(KLN3_g3_globals& globals, double level, bool want_radius, bool translation_only,
                                KLN3_transform_3d* t, double* radius, const KLN3_dir_3d* towards,
                                bool reverse_rotation, bool reverse_all)
{
    const double n = level + 1.0;
    double theta = basic_angle(globals.resnor()) * std::pow(n, 1.5);
    if (reverse_rotation || reverse_all)
        theta = -theta;

    double m = step(globals);
    if (first_order_analysis(globals)) {
        m = std::min(globals.g3_unshared()->linear_accuracy * 1e-6 / ten_epsilon, m);
        theta = std::sqrt(ten_epsilon) * angle_factor * std::pow(n, 1.5);
    }

    KLN3_vec_3d shift;
    KLN3_random_translation(n, m, shift);
    if (towards && shift % towards->vec_3d() < 0.0) {
        const double length = shift.length();
        const KLN3_vec_3d bisector = small_normal(shift).vec_3d() + towards->vec_3d();
        shift = length * small_normal(bisector).vec_3d();
    }
    if (reverse_all)
        shift = -shift;

    if (t) {
        if (translation_only)
            t->set_identity();
        else
            t->set_rotation(globals.resolutions(), KLN3_vec_3d(0.0, 0.0, 0.0), jiggle_axis(), std::sin(theta),
                            std::cos(theta));
        t->set_translation(shift);
    }
    if (radius) {
        *radius = 0.0;
        if (want_radius) {
            *radius = m * radius_factor * n;
            if (reverse_all)
                *radius = -*radius;
        }
    }
}
