#include "v6n/geometry/tolerance/box_screens.h"

#include <cmath>

#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/model/face.h"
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

namespace {

// Whether a ball at distance v from the centre (or axis) of a round wall of
// radius R can touch the wall: false when the ball lies beyond the wall, or
// wholly inside it and clear of it.
bool ball_may_touch_round_wall(double v, double R, double a, double t)
{
    if (v - (R + a) > t)
        return false;
    if (R > a && v - (R - a) < -t)
        return false;
    return true;
}

}  // namespace

bool sphere_may_touch_surface(V6N_primitive** chosen, VZ_surface* g, V6N_primitive* p)
{
    if (chosen)
        *chosen = p;
    if (!g || !p)
        return true;
    const VZ_resolution* res = p->get_res();
    if (!res)
        return true;
    // The ball around the primitive's box. An unset box has an infinite
    // diagonal (its sentinel corners), so its ball meets everything.
    const VZ_box3* box = p->my_box();
    VZ_vec3 m = box->centre();
    const double a = box->diagonal_length() / 2.0;
    const VZ_transform3* placement = p->my_transform();
    if (placement && !placement->am_i_identity(res))
        placement->apply(&m);
    const double t = res->resabs();

    switch (g->identify()) {
    case VZ_GEOMETRY_PLANE: {
        const VZ_pla3 pl = static_cast<VZ_plane*>(g)->pla();
        return std::fabs((m - pl.point()).dot(pl.normal())) - a <= t;
    }
    case VZ_GEOMETRY_CYLINDER: {
        const VZ_cyl3 c = static_cast<VZ_cylinder*>(g)->cyl();
        const double v = ((m - c.axis().point()) * c.axis().direction()).length();
        return ball_may_touch_round_wall(v, c.radius(), a, t);
    }
    case VZ_GEOMETRY_SPHERE: {
        const VZ_sph3 sp = static_cast<VZ_sphere*>(g)->sph();
        return ball_may_touch_round_wall((m - sp.centre()).length(), sp.radius(), a, t);
    }
    case VZ_GEOMETRY_TORUS:
        return VZ_sphere_meets_torus(chosen ? chosen : &p, VZ_sph3(m, a), static_cast<VZ_torus*>(g)->tor());
    default:
        return true;
    }
}

bool VZ_face_screen(V6N_primitive** scratch, V6N_face* face, V6N_primitive* other)
{
    return sphere_may_touch_surface(scratch, face->surface(), other);
}

bool VZ_face_screen_both_ways(V6N_primitive** scratch, V6N_face* a, V6N_face* b)
{
    return VZ_face_screen(scratch, a, b) && VZ_face_screen(scratch, b, a);
}
