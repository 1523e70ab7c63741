// Silhouette planes of the analytic surfaces: whether the silhouette of a
// surface in a view is simple (the whole surface facing one way, the
// surface seen edge-on, or a silhouette lying in one plane whose section
// with the surface is the silhouette exactly) and whether every point of
// the surface is on the silhouette. A found plane's normal points to the
// viewer's side.
//
// The view vector at a point is the unit view direction w (towards the
// viewer) in a parallel view and the unit vector towards the eye in a
// perspective view; where the point is within resabs of the eye the plain
// difference stands.

#include <cmath>

#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/view.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

// The view vector at p; false when a perspective eye is within resabs of p.
bool view_vector_at(const VZ_view* view, const VZ_vec3& p, VZ_vec3* d)
{
    if (!view->perspective()) {
        *d = view->view_vector();
        return true;
    }
    return view->unit_vector_to_eye(d, p);
}

// Which way a planar piece with normal n faces: edge-on within resnor.
VZ_surface::silhouette_plane_result facing(double f, double resnor)
{
    if (within(f, resnor))
        return VZ_surface::VZ_SIL_PLANE_EDGE_ON;
    return f > 0.0 ? VZ_surface::VZ_SIL_PLANE_ALL_FRONT : VZ_surface::VZ_SIL_PLANE_ALL_BACK;
}

// The plane of the circle of tangency of the viewing cone around a round
// body whose axis foot (or centre) F lies at distance f from the eye.
VZ_surface::silhouette_plane_result tangency_plane(const VZ_vec3& F, const VZ_vec3& eye, double R,
                                                   const VZ_resolution* res, VZ_pla3* plane)
{
    const VZ_vec3 e = eye - F;
    const double f = e.length();
    // The eye inside or within resabs of the surface sees only its inside.
    if (R + res->resabs() > f)
        return VZ_surface::VZ_SIL_PLANE_ALL_BACK;
    const VZ_vec3 n = e / f;
    *plane = VZ_pla3(F + n * (R * R / f), n);
    return VZ_surface::VZ_SIL_PLANE_FOUND;
}

}  // namespace

// ====================================================================== plane

VZ_surface::silhouette_plane_result VZ_plane::silhouette_plane(VZ_view* view, VZ_pla3*)
{
    const VZ_pla3 p = pla();
    VZ_vec3 d;
    view_vector_at(view, p.point(), &d);
    return facing(p.normal().dot(d), get_res()->resnor());
}

bool VZ_plane::is_in_silhouette(VZ_view* view)
{
    const VZ_pla3 p = pla();
    VZ_vec3 d;
    view_vector_at(view, p.point(), &d);
    return std::fabs(p.normal().dot(d)) < get_res()->resnor();
}

// ===================================================================== sphere

VZ_surface::silhouette_plane_result VZ_sphere::silhouette_plane(VZ_view* view, VZ_pla3* plane)
{
    const VZ_sph3 s = sph();
    if (!view->perspective()) {
        *plane = VZ_pla3(s.centre(), view->view_vector());
        return VZ_SIL_PLANE_FOUND;
    }
    return tangency_plane(s.centre(), view->eye(), s.radius(), get_res(), plane);
}

bool VZ_sphere::is_in_silhouette(VZ_view*)
{
    return false;
}

// =================================================================== cylinder

VZ_surface::silhouette_plane_result VZ_cylinder::silhouette_plane(VZ_view* view, VZ_pla3* plane)
{
    const VZ_cyl3 y = cyl();
    const VZ_resolution* res = get_res();
    if (view->perspective()) {
        const VZ_vec3 foot = VZ_res_calculation(res).projected_vec(y.axis(), view->eye());
        return tangency_plane(foot, view->eye(), y.radius(), res, plane);
    }
    const VZ_vec3& A = y.axis().direction();
    const VZ_vec3& w = view->view_vector();
    const VZ_vec3 n = w - A * A.dot(w);
    // Seen along its axis within an angle that moves no point of the face
    // by resabs over the face's depth.
    double tolerance = res->resnor();
    if (face()) {
        VZ_box3* box = my_box();
        if (box && box->is_valid()) {
            // The face keeps its box in its own frame: the corners are
            // placed as the cylinder's record is.
            const VZ_transform3* t = my_transform();
            VZ_vec3 corners[8];
            const int count = VZ_res_calculation(res).box_corners(VZ_xbox3(*box, placed_by(t) ? t : nullptr), corners);
            double low = corners[0].dot(w);
            double high = low;
            for (int i = 1; i < count; ++i) {
                const double x = corners[i].dot(w);
                low = x < low ? x : low;
                high = x > high ? x : high;
            }
            const double spread = high - low;
            if (spread > res->resabs())
                tolerance = res->resabs() / spread;
        }
    }
    const double length = n.length();
    if (length < tolerance)
        return VZ_SIL_PLANE_EDGE_ON;
    *plane = VZ_pla3(y.axis().point(), n / length);
    return VZ_SIL_PLANE_FOUND;
}

bool VZ_cylinder::is_in_silhouette(VZ_view* view)
{
    if (view->perspective())
        return false;
    return (view->view_vector() * cyl().axis().direction()).sq() < get_res()->resnor_squared();
}

// ======================================================================= cone

VZ_surface::silhouette_plane_result VZ_cone::silhouette_plane(VZ_view* view, VZ_pla3* plane)
{
    const VZ_con3 k = con();
    const VZ_resolution* res = get_res();
    const VZ_vec3& P = k.point();
    const VZ_vec3& A = k.axis();
    const double s = k.sine();
    const double c = k.cosine();
    const VZ_vec3 V = k.apex();

    // A cone nearly flat over its face behaves as a plane with normal -A.
    const VZ_box3* box = my_box();
    const double diagonal = box && box->is_valid() ? box->diagonal_length() : 0.0;
    const double ratio = diagonal > 1e-20 ? res->resabs() / diagonal : 0.001;
    if (c < ratio) {
        VZ_vec3 d;
        view_vector_at(view, P, &d);
        return facing(-A.dot(d), res->resnor());
    }

    if (view->perspective()) {
        // The eye inside the double cone, or within resabs of its surface.
        const VZ_vec3& E = view->eye();
        const double h = (E - P).dot(A);
        const VZ_vec3 F = P + A * h;
        const double rho = (E - F).length();
        const double rc = std::fabs(k.radius() + h * s / c);
        if ((rho - rc) * c < res->resabs()) {
            const double z = (F - V).dot(A);
            if (z > res->resabs())
                return VZ_SIL_PLANE_ALL_BACK;
            if (z < -res->resabs())
                return VZ_SIL_PLANE_ALL_FRONT;
            return VZ_SIL_PLANE_EDGE_ON;
        }
    } else {
        // The view direction inside the cone's angle: every generator faces
        // the same way.
        const VZ_vec3& w = view->view_vector();
        const double q = A.dot(w);
        if (res->resnor() > (w * A).length() * c - std::fabs(q) * s)
            return q > 0.0 ? VZ_SIL_PLANE_ALL_BACK : VZ_SIL_PLANE_ALL_FRONT;
    }

    // The plane of the two silhouette generators, through the apex.
    VZ_vec3 d;
    if (!view_vector_at(view, V, &d))
        return VZ_SIL_PLANE_EDGE_ON;
    const VZ_vec3 k_dir = VZ_unit_vector(A * d);
    const VZ_vec3 w1 = k_dir * A;
    const double B = A.dot(d) * (s / c) / w1.dot(d);
    *plane = VZ_pla3(P + w1 * (k.radius() * B), VZ_unit_vector(w1 * c - A * (s * B)));
    return VZ_SIL_PLANE_FOUND;
}

bool VZ_cone::is_in_silhouette(VZ_view* view)
{
    if (!view->perspective())
        return false;
    return (view->eye() - con().apex()).sq() < get_res()->resabs_squared();
}

// ====================================================================== torus

VZ_surface::silhouette_plane_result VZ_torus::silhouette_plane(VZ_view* view, VZ_pla3* plane)
{
    if (view->perspective())
        return VZ_SIL_PLANE_NOT_PLANAR;
    const VZ_tor3 t = tor();
    const VZ_vec3& w = view->view_vector();
    if (!((t.axis() * w).sq() < get_res()->resnor_squared()))
        return VZ_SIL_PLANE_NOT_PLANAR;
    // Seen along its axis: the plane of the outer and inner equators.
    *plane = VZ_pla3(t.centre(), t.axis().dot(w) > 0.0 ? t.axis() : -t.axis());
    return VZ_SIL_PLANE_FOUND;
}
