#include "v6n/geometry/tolerance/box_screens.h"

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/model/primitive.h"

bool VZ_sphere_meets_torus(V6N_primitive** scratch, const VZ_sph3& s, const VZ_tor3& t)
{
    if (t.type() != VZ_tor3::VZ_TORUS_DOUGHNUT) {
        return true;
    }
    const VZ_resolution* res = (scratch && *scratch) ? (*scratch)->get_res() : nullptr;
    if (!res) {
        return true;  // nothing to judge by: the screen lets the pair through
    }
    // The nearest point of the spine circle to the ball's centre.
    const VZ_vec3 w = s.centre() - t.centre();
    VZ_vec3 k;
    if (!(VZ_radial_direction(w, t.axis(), res, k) > 1e-16)) {
        k = !t.axis();
    }
    const VZ_vec3 q = t.centre() + k * t.major_radius();
    const double e = (s.centre() - q).length();
    const double r = t.minor_radius();
    if (e - (s.radius() + r) > res->resabs()) {
        return false;  // clear of the tube
    }
    if (s.radius() >= r) {
        return true;
    }
    // Inside the tube, clear of its surface?
    return !(e - (r - s.radius()) < -res->resabs());
}
