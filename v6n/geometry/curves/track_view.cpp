// How a track looks in a view: its box in the picture, the cone of its
// tangent directions, its cusps, the plane that holds it and the line of
// sight, and the direction in which a point of it may be pushed off the
// curve across the line of sight.

#include <cmath>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/geometry/curves/segment_samples.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/view/direction_con2.h"
#include "v6n/hidden/sil.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double largest_turn = 1.1780972450961724;  // 3 pi / 8

// The direction towards the eye at p: the view vector in a parallel view.
bool towards_eye(const VZ_view* view, const VZ_vec3& p, VZ_vec3* out)
{
    if (!view->perspective()) {
        *out = view->view_vector();
        return true;
    }
    return view->unit_vector_to_eye(out, p);
}

}  // namespace

bool VZ_track::calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end)
{
    const VZ_resolution* res = get_res();
    if (view->perspective()) {
        int n = 0;
        VZ_cvec* points = nullptr;
        double chordal = 0.0;
        if (!march_default(start, end, &n, &points, &chordal) || n < 2) {
            if (points)
                V6N_delete_cvec_array(points);
            box->set_infinite(res->infinity());
            return false;
        }
        view->invalidate_box(box);
        if (view->spherical()) {
            view->set_box_from_tube(box, points[0].pvec(), points[1].pvec(), &chordal);
            for (int i = 1; i + 1 < n; ++i) {
                VZ_box2 chord(false);
                view->set_box_from_tube(&chord, points[i].pvec(), points[i + 1].pvec(), &chordal);
                box->extend_box(&chord, res);
            }
            view->extend_box_by_margin(box, 5.0 * res->resnor());
        } else {
            box->unset_box();
            auto add = [&](const VZ_vec3& p) {
                VZ_box2 point_box(true);
                view->set_point_box(&point_box, p);
                view->extend_box_by_margin(&point_box, view->projected_radius(p, &chordal));
                box->extend_box(&point_box, res);
            };
            add(start ? start->pvec() : points[0].pvec());
            add(end ? end->pvec() : points[n - 1].pvec());
            for (int i = 0; i < n; ++i)
                add(points[i].pvec());
        }
        V6N_delete_cvec_array(points);
        return true;
    }
    VZ_cvec first = start ? *start : start_cvec();
    VZ_cvec last = end ? *end : end_cvec();
    VZ_segment_samples samples(this);
    double u_min = 0.0, u_max = 0.0, v_min = 0.0, v_max = 0.0;
    if (!samples.segment_box(&first, &last, view->x_axis(), &u_min, &u_max) ||
        !samples.segment_box(&first, &last, view->y_axis(), &v_min, &v_max)) {
        box->set_infinite(res->infinity());
        return false;
    }
    const double o_u = view->reference().dot(view->x_axis());
    const double o_v = view->reference().dot(view->y_axis());
    const double r = res->resabs();
    box->set_rectangular(true);
    box->set_box(u_min - o_u - r, u_max - o_u + r, v_min - o_v - r, v_max - o_v + r);
    return true;
}

bool VZ_track::tangent_cone_in_view(VZ_cvec*, VZ_cvec*, VZ_view* view, VZ_direction_con2* cone)
{
    if (tangent_cone_valid_) {
        cone->set(tangent_cone_[0], tangent_cone_[1], tangent_cone_[2]);
        return true;
    }
    VZ_cvec b0;
    VZ_cvec b1;
    if (!bounds(&b0, &b1))
        return false;
    auto store_full = [&]() {
        tangent_cone_[0] = 1.0;
        tangent_cone_[1] = 0.0;
        tangent_cone_[2] = pi;
        tangent_cone_valid_ = true;
        cone->set_full();
    };
    if (view->perspective() || b0.coincident(b1)) {
        store_full();
        return true;
    }
    int n = 0;
    VZ_cvec* points = nullptr;
    double chordal = 0.0;
    if (!march_default(&b0, &b1, &n, &points, &chordal) || n < 1) {
        if (points)
            V6N_delete_cvec_array(points);
        return false;
    }
    const VZ_vec3 X = view->x_axis();
    const VZ_vec3 Y = view->y_axis();
    auto angle_of = [&](const VZ_vec3& v) {
        const double x = v.dot(X);
        const double y = v.dot(Y);
        return x == 0.0 && y == 0.0 ? 0.0 : std::atan2(y, x);
    };
    // Moves a by whole turns to within pi of the reference.
    auto unwrap = [](double a, double reference) {
        while (a - reference > pi)
            a -= 2.0 * pi;
        while (a - reference < -pi)
            a += 2.0 * pi;
        return a;
    };
    double previous = angle_of(points[0].deriv(1));
    double low = previous;
    double high = previous;
    bool ok = true;
    for (int i = 0; ok && i + 1 < n; ++i) {
        const double chord = unwrap(angle_of(points[i + 1].pvec() - points[i].pvec()), previous);
        if (std::fabs(chord - previous) > largest_turn) {
            ok = false;
            break;
        }
        low = chord < low ? chord : low;
        high = chord > high ? chord : high;
        const double tangent = unwrap(angle_of(points[i + 1].deriv(1)), chord);
        if (std::fabs(tangent - chord) > largest_turn) {
            ok = false;
            break;
        }
        low = tangent < low ? tangent : low;
        high = tangent > high ? tangent : high;
        previous = tangent;
    }
    V6N_delete_cvec_array(points);
    if (!ok)
        return false;
    double range = high - low;
    if (range < 0.0)
        range += 2.0 * pi;
    if (range < 2.0 * pi) {
        const double m = low + range / 2.0;
        tangent_cone_[0] = std::cos(m);
        tangent_cone_[1] = std::sin(m);
        tangent_cone_[2] = range / 2.0;
        tangent_cone_valid_ = true;
        cone->set(tangent_cone_[0], tangent_cone_[1], tangent_cone_[2]);
    } else {
        store_full();
    }
    return true;
}

bool VZ_track::is_cusp(VZ_cvec* p, VZ_view const* view)
{
    VZ_vec3 E;
    if (!towards_eye(view, p->pvec(), &E) || !p->prepare_t())
        return false;
    const VZ_vec3 d1 = p->deriv(1);
    const VZ_vec3 d2 = p->deriv(2);
    const VZ_resolution* res = get_res();
    const VZ_vec3 N = d1 * E;
    if (res->resnor_squared() * d1.sq() >= N.sq())
        return true;
    const double e = std::fabs(2.0 * N.dot(d2 * E));
    const double speed = N.length();
    return e >= 1e-20 && speed * speed * speed / e < res->resabs();
}

bool VZ_track::view_plane(VZ_view* view, VZ_pla3* plane)
{
    if (view->perspective())
        return false;
    VZ_cvec b0;
    VZ_cvec b1;
    if (!bounds(&b0, &b1))
        return false;
    bool line = false;
    bool circle = false;
    bool planar = false;
    VZ_vec3 point;
    VZ_vec3 direction;
    double radius = 0.0;
    if (!simplify(&b0, &b1, &line, &circle, &planar, &point, &direction, &radius, nullptr))
        return false;
    const VZ_resolution* res = get_res();
    const VZ_vec3& E = view->view_vector();
    if (line) {
        const VZ_vec3 n = E * direction;
        if (n.sq() < res->resnor_squared())
            return false;
        *plane = VZ_pla3(point, VZ_unit_vector(n));
        return true;
    }
    if (planar) {
        if (!(std::fabs(E.dot(direction)) < res->resnor()))
            return false;
        *plane = VZ_pla3(point, direction);
        return true;
    }
    return false;
}

VZ_vec3 VZ_track::geometric_perturbation_direction(VZ_cvec* p, VZ_view* view, bool* cusp_side, bool* ok)
{
    if (ok)
        *ok = true;
    V6N_edge* e = edge();
    VZ_sil* sil = e ? e->get_sil(nullptr) : nullptr;
    VZ_pla3 plane;
    if (view_plane(view, &plane))
        return plane.normal();
    const VZ_resolution* res = get_res();
    if (!sil && e && e->get_self_occluded_data() && !view->perspective()) {
        const VZ_vec3& D = view->view_vector();
        V6N_fin* first = e->first_fin();
        V6N_fin* fin = first;
        while (fin) {
            V6N_face* face = fin->face();
            VZ_surface* surface = face ? face->surface() : nullptr;
            if (surface && face->identify() == V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE &&
                surface->identify() == VZ_GEOMETRY_CYLINDER) {
                const VZ_cyl3 y = static_cast<VZ_cylinder*>(surface)->cyl();
                if (res->parallel(y.axis().direction(), D))
                    return ((p->pvec() - y.axis().point()) * D) * D;
            } else if (surface && surface->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE)) {
                VZ_vec3 sweep;
                bool sweep_planar = false;
                if (surface->is_swept(&sweep, &sweep_planar) && (sweep * D).sq() < res->resnor_squared()) {
                    VZ_svec s;
                    if (fin->curve() == this)
                        fin->svec_from_cvec(p, &s);
                    else
                        s.set(surface, p->pvec());
                    VZ_vec3 normal;
                    if (s.prepare_derivs(1) && s.normal(&normal))
                        return normal;
                }
            }
            fin = V6N_fin::next_fin(fin);
            if (fin == first)
                break;
        }
    }
    VZ_vec3 E;
    if (!towards_eye(view, p->pvec(), &E))
        E = view->view_vector();
    VZ_vec3 T;
    if (cusp_side) {
        if (!tangent_in_view_at_cusp(p, view, *cusp_side, &T)) {
            if (ok)
                *ok = false;
            return -E;
        }
    } else {
        T = p->tangent();
    }
    VZ_vec3 N = T * E;
    const double length = N.length();
    if (length < res->resabs()) {
        if (ok)
            *ok = false;
        N = -T;
    } else {
        N /= length;
    }
    int side = 1;
    if (sil) {
        side = sil->surface_side() == 0 ? 1 : sil->surface_side();
    } else if (V6N_fin* fin = e ? e->first_fin() : nullptr) {
        V6N_sarc::sil_segment_type type = VZ_sarc_splits::unknown;
        if (fin->is_constant_sil_segment(&type)) {
            side = (type == VZ_sarc_splits::back || type == VZ_sarc_splits::silhouette_back) ? -1 : 1;
            if (fin->sense() == -1)
                side = -side;
        }
    }
    return N * static_cast<double>(side);
}
