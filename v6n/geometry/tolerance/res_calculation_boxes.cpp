// Box corners and world-aligned hulls of boxes in a frame: the lists the
// box predicates are built on.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/debug/journal.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

// Fills the corners from the first one and the three side vectors, adding
// and subtracting step by step; n is 8, or 4 with flat naming the axis
// (0, 1, 2) whose side is dropped.
int corners_from(const VZ_vec3& first, const VZ_vec3& sx, const VZ_vec3& sy, const VZ_vec3& sz, int flat,
                 VZ_vec3* c)
{
    c[0] = first;
    switch (flat) {
    case 0:
        c[1] = c[0] + sy;
        c[2] = c[1] + sz;
        c[3] = c[2] - sy;
        return 4;
    case 1:
        c[1] = c[0] + sz;
        c[2] = c[1] + sx;
        c[3] = c[2] - sz;
        return 4;
    case 2:
        c[1] = c[0] + sx;
        c[2] = c[1] + sy;
        c[3] = c[2] - sx;
        return 4;
    default:
        c[1] = c[0] + sx;
        c[2] = c[1] + sy;
        c[3] = c[2] - sx;
        c[4] = c[3] + sz;
        c[5] = c[4] + sx;
        c[6] = c[5] - sy;
        c[7] = c[6] - sx;
        return 8;
    }
}

int flat_axis(const VZ_box3& b, double resabs)
{
    const VZ_vec3 d = b.high() - b.low();
    if (within(d.x, resabs)) {
        return 0;
    }
    if (within(d.y, resabs)) {
        return 1;
    }
    if (within(d.z, resabs)) {
        return 2;
    }
    return -1;
}

}  // namespace

void VZ_res_calculation::all_8_box_corners(const VZ_box3& b, VZ_vec3 corners[8]) const
{
    const VZ_vec3 d = b.high() - b.low();
    corners_from(b.low(), VZ_vec3(d.x, 0, 0), VZ_vec3(0, d.y, 0), VZ_vec3(0, 0, d.z), -1, corners);
}

int VZ_res_calculation::box_corners(const VZ_box3& b, VZ_vec3* corners) const
{
    const VZ_vec3 d = b.high() - b.low();
    return corners_from(b.low(), VZ_vec3(d.x, 0, 0), VZ_vec3(0, d.y, 0), VZ_vec3(0, 0, d.z),
                        flat_axis(b, res_->resabs()), corners);
}

int VZ_res_calculation::box_corners(const VZ_xbox3& b, VZ_vec3* corners) const
{
    if (b.transform_is_identity()) {
        return box_corners(b.box(), corners);
    }
    const VZ_transform3* t = b.transform();
    const VZ_vec3 d = b.box().high() - b.box().low();
    VZ_vec3 first = b.box().low();
    t->apply(&first);
    VZ_vec3 sx(d.x, 0, 0);
    VZ_vec3 sy(0, d.y, 0);
    VZ_vec3 sz(0, 0, d.z);
    t->apply_rotation(&sx, false);
    t->apply_rotation(&sy, false);
    t->apply_rotation(&sz, false);
    return corners_from(first, sx, sy, sz, flat_axis(b.box(), res_->resabs()), corners);
}

VZ_box3 VZ_res_calculation::aligned_box(const VZ_xbox3& b) const
{
    if (b.transform_is_identity()) {
        return b.box();
    }
    VZ_vec3 corners[8];
    all_8_box_corners(b.box(), corners);
    VZ_box3 hull;
    for (int i = 0; i < 8; ++i) {
        b.transform()->apply(&corners[i]);
        if (i == 0) {
            hull.set_box(corners[i]);
        } else {
            hull.extend_box(corners[i]);
        }
    }
    return hull;
}

bool VZ_res_calculation::compare_core_with_frustum_box(const VZ_box3& core, const VZ_box3& frustum,
                                                       VZ_world* world) const
{
    V6N_journal_file* file = world ? world->jfile(0, true) : nullptr;
    if (!file) {
        return true;  // journalling is off: nothing to write
    }
    const double resabs = world->resolution()->resabs();
    const double core_low[3] = {core.low().x, core.low().y, core.low().z};
    const double core_high[3] = {core.high().x, core.high().y, core.high().z};
    const double frustum_low[3] = {frustum.low().x, frustum.low().y, frustum.low().z};
    const double frustum_high[3] = {frustum.high().x, frustum.high().y, frustum.high().z};
    const char axes[3] = {'x', 'y', 'z'};
    VZ_JOURNAL journal(nullptr, "VZ_res_calculation::compare_core_with_frustum_box", nullptr, false);
    for (int k = 0; k < 3; ++k) {
        const double a = frustum_high[k] - frustum_low[k];
        const double c = core_high[k] - core_low[k];
        const double tol = std::max(resabs, c * 0.5);
        char text[256];
        int n = 0;
        if (a < 0.0 || std::fabs(a - c) > tol) {
            n = std::snprintf(text, sizeof text,
                              "possibly incorrect box size in %c: internal value %f , application value %f \n",
                              axes[k], c, a);
        } else if (std::fabs(frustum_low[k] - core_low[k]) > tol) {
            n = std::snprintf(text, sizeof text,
                              "possibly incorrect box position in %c: internal value %f , application value %f \n",
                              axes[k], core_low[k], frustum_low[k]);
        }
        if (n > 0) {
            journal.application_error_message(file, text, 2);
        }
    }
    return true;
}
