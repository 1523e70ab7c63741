// The face's answers about points: in the face, on its boundary (on which
// fin, at a vertex, on two fins), on the face's side of the boundary, at an
// apex; where a ray first meets the face; a representative point; and the
// directions that enclose the face at a boundary point.

#include <cmath>

#include "v6n/collision/face_point_query.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/numerics/piftester.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/facetted_face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/typed_stacks.h"
#include "v6n/model/vertex.h"

VZ_piftester* V6N_face::make_piftester()
{
    return VZ_make_piftester(this);
}

bool V6N_face::point_in_face(bool* inside, VZ_svec* point, bool tester_flag)
{
    if (!point->prepare_derivs(0))
        return false;
    VZ_world* w = get_world();
    if (w && w->tolerant_algorithm())
        prepare_tolerant_geometry();
    VZ_surface* s = surface();
    if (s && s->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE) && w && w->fvz_manager()) {
        double u = 0.0;
        double v = 0.0;
        const bool have_uv = point->uv_are_set();
        bool ranges_ok = true;
        if (have_uv) {
            u = point->u();
            v = point->v();
            // A periodic parameter is pulled into the surface's range.
            VZ_freeform_surface* ff = static_cast<VZ_freeform_surface*>(s);
            bool u_periodic = false;
            bool v_periodic = false;
            double u_start = 0.0;
            double u_period = 0.0;
            double v_start = 0.0;
            double v_period = 0.0;
            if (!ff->check_u_periodic(&u_periodic, &u_start, &u_period) ||
                !ff->check_v_periodic(&v_periodic, &v_start, &v_period)) {
                ranges_ok = false;
            } else {
                if (u_periodic)
                    VZ_pull_into_range(&u, u_start, u_period);
                if (v_periodic)
                    VZ_pull_into_range(&v, v_start, v_period);
            }
        }
        if (!ranges_ok)
            return false;
        VZ_vec3 p = point->p();
        const VZ_transform3* t = my_transform();
        if (!VZ_transform3::is_identity(t))
            t->apply_inverse(&p);
        const VZ_transform3* f = frustum_transform();
        if (!VZ_transform3::is_identity(f))
            f->apply_inverse(&p);
        double coordinates[3];
        p.array_out(coordinates);
        int answer = 0;
        if (w->fvz_manager()->call_face_point_containment(w->application(), get_ap(), nullptr, 1, coordinates,
                                                          have_uv ? &u : nullptr, have_uv ? &v : nullptr,
                                                          &answer) == V6N_F_OUTCOME_OK) {
            *inside = answer != 0;
            return true;
        }
    }
    VZ_piftester* tester = make_piftester();
    if (!tester)
        return false;
    tester->box_test = tester_flag;
    const bool decided = tester->test_point(inside, point);
    V6N_core_delete(tester);
    return decided;
}

bool V6N_face::interior_svec(VZ_svec& point, bool boundary_counts)
{
    V6N_face_point_query query(this, &point);
    if (!query.classify())
        return false;
    return query.inside || (boundary_counts && query.on_boundary);
}

bool V6N_face::interior_point(VZ_vec3 point, bool boundary_counts)
{
    VZ_svec s(surface(), point);
    return interior_svec(s, boundary_counts);
}

bool V6N_face::point_on_face_boundary(bool* on, const VZ_vec3& point, VZ_cvec* nearest, V6N_fin** fin,
                                      bool* at_vertex, bool* on_several, V6N_fin** other_fin, bool use_tolerance)
{
    VZ_world* w = get_world();
    if (use_tolerance && w && w->tolerant_algorithm())
        prepare_tolerant_geometry();
    *on = false;
    if (fin)
        *fin = nullptr;
    if (at_vertex)
        *at_vertex = false;
    if (on_several)
        *on_several = false;
    if (other_fin)
        *other_fin = nullptr;
    VZ_cvec scratch;
    VZ_cvec* out = nearest ? nearest : &scratch;
    const double resabs = get_res()->resabs();
    bool stopped = false;
    for (int i = 0; i < fin_count(); ++i) {
        V6N_fin* f = fin_at(i);
        if (!f->coincident_point(point, out, use_tolerance))
            continue;
        if (fin) {
            if (other_fin)
                *other_fin = *fin;
            *fin = f;
        }
        V6N_edge* e = f->edge();
        if (at_vertex && e && !e->closed() &&
            ((point - e->start_pvec()).length() < resabs || (point - e->end_pvec()).length() < resabs))
            *at_vertex = true;
        if (on_several && *on)
            *on_several = true;
        *on = true;
        const bool all_set = (!on_several || *on_several) && (!at_vertex || *at_vertex) &&
                             (!other_fin || *other_fin) && (on_several || at_vertex || other_fin);
        if (all_set) {
            stopped = true;
            break;
        }
    }
    if (!stopped && use_tolerance) {
        V6N_vbridge_stack* bridges = get_vbs();
        for (int i = 0; i < bridges->size(); ++i) {
            V6N_vbridge* b = nullptr;
            bridges->examine(&b, i);
            if (b->coincident_point(point, out, true))
                break;
        }
    }
    return true;
}

bool V6N_face::point_on_face_boundary_and_in_face(bool* on, bool* on_face_side, const VZ_vec3& point,
                                                  VZ_cvec* nearest, V6N_fin** fin, bool* at_vertex,
                                                  bool* on_several)
{
    *on_face_side = false;
    VZ_world* w = get_world();
    VZ_cvec near;
    V6N_fin* found = nullptr;
    V6N_fin* second = nullptr;
    bool vertex_flag = false;
    bool several = false;
    if (w && w->tolerant_algorithm() && tolerant_face()) {
        VZ_svec s(surface(), point);
        V6N_face_point_query query(this, &s);
        if (!query.find_near_boundary())
            return false;
        *on = query.on_boundary;
        near = query.nearest;
        found = query.fin;
        vertex_flag = query.vertex != 2;
    } else {
        point_on_face_boundary(on, point, &near, &found, &vertex_flag, &several, &second, false);
    }
    if (on_several)
        *on_several = several;
    if (*on) {
        near.prepare_t();
        if (nearest)
            *nearest = near;
        if (fin)
            *fin = found;
        if (at_vertex)
            *at_vertex = vertex_flag;
        if (!found || !found->edge() || !found->edge()->curve())
            return false;
        VZ_cvec projected;
        if (!found->edge()->curve()->projected_vec(point, &projected, 0.0))
            return false;
        found->edge()->curve()->parameterise_cvec(&projected);
        bool side = false;
        if (!found->point_on_face_side(point, projected, &side))
            return false;
        if (side && second) {
            VZ_cvec other;
            if (!second->edge() || !second->edge()->curve() ||
                !second->edge()->curve()->projected_vec(point, &other, 0.0))
                return false;
            second->edge()->curve()->parameterise_cvec(&other);
            bool other_side = false;
            if (!second->point_on_face_side(point, other, &other_side))
                return false;
            side = other_side;
        }
        *on_face_side = side;
    }
    return true;
}

bool V6N_face::point_on_face_boundary_half(bool* on, bool* in_half, const VZ_vec3& point, const VZ_vec3& direction,
                                           VZ_cvec* nearest, V6N_fin** fin, bool* at_vertex, bool* on_several)
{
    *in_half = false;
    VZ_cvec near;
    if (!point_on_face_boundary(on, point, &near, fin, at_vertex, on_several, nullptr, false))
        return false;
    if (*on) {
        near.snap();
        if (nearest)
            *nearest = near;
        const VZ_vec3 d = point - near.pvec();
        if (d.sq() < get_res()->resabs_squared() || VZ_unit_vector(d).dot(direction) > -get_res()->resnor())
            *in_half = true;
    }
    return true;
}

bool V6N_face::point_on_face_or_boundary(bool* on, bool* inside, VZ_svec* point, V6N_fin** fin)
{
    V6N_face_point_query query(this, point);
    if (!query.classify())
        return false;
    *on = query.on_boundary;
    if (query.on_boundary && fin)
        *fin = query.fin;
    *inside = query.inside;
    return true;
}

bool V6N_face::point_on_apex(const VZ_vec3& point)
{
    V6N_vertex_stack* apices = get_isolated_apices(true);
    if (!apices)
        return false;
    for (int i = 0; i < apices->size(); ++i) {
        V6N_vertex* v = nullptr;
        apices->examine(&v, i);
        if ((v->pvec() - point).sq() < get_res()->resabs_squared())
            return true;
    }
    return false;
}

bool V6N_face::ray_through_face(bool* hit, VZ_vec3* point, double* u, double* v, const VZ_ray3& ray)
{
    *hit = false;
    VZ_world* w = get_world();
    VZ_res_calculation calc(get_res());
    if (w && w->allow_boxing() && is_box_set()) {
        VZ_xbox3 xbox(box_, my_transform());
        if (!calc.intersect_half_ray(xbox, ray))
            return true;
    }
    if (am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE)) {
        VZ_vec3 found;
        if (static_cast<V6N_facetted_face*>(this)->ray_through_facet_net(ray, &found)) {
            *hit = true;
            *point = found;
            *u = 999.0;
            *v = 999.0;
        }
        return true;
    }
    VZ_surface* s = surface();
    if (!s)
        return false;
    VZ_svec_stack hits;
    if (!s->rayfire(ray, &hits, false))
        return false;
    const bool positive_only = w && w->ray_through_face_positive_only();
    const double resabs = get_res()->resabs();
    bool ok = true;
    while (!hits.empty()) {
        // The remaining hit nearest along the ray.
        int best = -1;
        double best_t = 0.0;
        for (int i = 0; i < hits.size(); ++i) {
            VZ_svec* h = nullptr;
            hits.examine(&h, i);
            const double t = calc.parameter(ray, h->p());
            if (positive_only && !(t > -resabs))
                continue;
            if (best < 0 || t < best_t) {
                best = i;
                best_t = t;
            }
        }
        if (best < 0)
            break;
        VZ_svec* h = nullptr;
        hits.examine(&h, best);
        hits.remove(h);
        V6N_face_point_query query(this, h);
        if (query.classify() && (query.inside || query.on_boundary)) {
            *hit = true;
            *point = h->p();
            h->prepare_uv(false, 0.0);
            *u = h->u();
            *v = h->v();
            V6N_core_delete(h);
            break;
        }
        V6N_core_delete(h);
    }
    VZ_svec* rest = nullptr;
    while (hits.pop(&rest))
        V6N_core_delete(rest);
    return ok;
}

bool V6N_face::approx_midpoint_of_face(VZ_svec* point)
{
    VZ_surface* s = surface();
    if (!s)
        return false;
    if (!s->analytic()) {
        if (!s->mid_svec(point, false))
            return false;
        return point->prepare_derivs(1);
    }
    VZ_vec3 p = box_.is_valid() && is_box_set() ? box_.centre() : VZ_vec3();
    const VZ_transform3* t = my_transform();
    if (!VZ_transform3::is_identity(t))
        t->apply(&p);
    bool have_axis = false;
    VZ_ray3 axis;
    switch (s->identify()) {
    case VZ_GEOMETRY_CYLINDER:
        axis = static_cast<VZ_cylinder*>(s)->cyl().axis();
        have_axis = true;
        break;
    case VZ_GEOMETRY_CONE: {
        const VZ_con3 k = static_cast<VZ_cone*>(s)->con();
        axis = VZ_ray3(k.point(), k.axis());
        have_axis = true;
        break;
    }
    case VZ_GEOMETRY_SPHERE:
        axis = VZ_ray3(static_cast<VZ_sphere*>(s)->sph().centre(), VZ_vec3(1.0, 0.0, 0.0));
        have_axis = true;
        break;
    case VZ_GEOMETRY_TORUS: {
        const VZ_tor3 k = static_cast<VZ_torus*>(s)->tor();
        axis = VZ_ray3(k.centre(), k.axis());
        have_axis = true;
        break;
    }
    default:
        break;
    }
    if (have_axis) {
        VZ_res_calculation calc(get_res());
        const double r = get_res()->resabs();
        for (int i = 1; i <= 3; ++i) {
            if ((calc.projected_vec(axis, p) - p).length() >= r)
                break;
            p += VZ_vec3(5.0 * i * r, 5.0 * (i % 2) * r, 5.0 * (i % 3) * r);
        }
    }
    return s->projected_vec(p, point, nullptr, nullptr, false, false, 0.0, nullptr);
}

VZ_vec3 V6N_face::clap_sorting_point()
{
    VZ_svec s;
    if (!approx_midpoint_of_face(&s))
        return VZ_vec3();
    return s.p();
}

bool V6N_face::any_svec_on_face(VZ_svec* point)
{
    if (fins_.empty())
        return approx_midpoint_of_face(point);
    V6N_fin* f = fin_at(0);
    point->set(surface(), f->edge() ? f->edge()->start_pvec() : VZ_vec3());
    return true;
}

bool V6N_face::find_vec_into_face_at_vertex(const VZ_vec3& point, V6N_fin* fin, const VZ_vec3& a, const VZ_vec3& b,
                                            VZ_vec3& into)
{
    const VZ_resolution* res = get_res();
    const VZ_vec3 c = a * b;
    if (c.sq() < res->resnor_squared()) {
        if (a.dot(b) > 0.0) {
            into = a;
            return true;
        }
        return fin->vector_into_face(point, &into);
    }
    VZ_vec3 sum = a + b;
    sum.normalise();
    VZ_svec s(surface(), point);
    bool ok = false;
    const VZ_vec3 n = s.normal(&ok);
    if (!ok)
        return false;
    into = n.dot(c) < 0.0 ? -sum : sum;
    return true;
}

bool V6N_face::find_vecs_enclosing_face_at_point(const VZ_vec3& point, V6N_fin* fin, VZ_vec3& first,
                                                 VZ_vec3& second, VZ_vec3* first_into, VZ_vec3* second_into,
                                                 VZ_vec3* first_curvature, VZ_vec3* second_curvature)
{
    V6N_edge* e = fin->edge();
    VZ_curve* c = e ? e->curve() : nullptr;
    if (!c)
        return false;
    VZ_vec3 fin_into;
    VZ_vec3 fin_curvature;
    if (first_into && !fin->vector_into_face(point, &fin_into))
        return false;
    if (first_curvature) {
        VZ_cvec cv(c, point);
        c->parameterise_cvec(&cv);
        fin_curvature = cv.deriv(2);
    }
    bool at_start = false;
    VZ_vec3 tangent;
    if (e->point_on_bound(point, &at_start, &tangent) && !e->closed()) {
        // The other fin of this face at the vertex.
        V6N_fin* other = nullptr;
        VZ_vec3 other_tangent;
        for (int i = 0; i < fin_count() && !other; ++i) {
            V6N_fin* f = fin_at(i);
            if (f == fin || !f->edge())
                continue;
            bool s = false;
            VZ_vec3 t;
            if (f->edge()->point_on_bound(point, &s, &t) && !f->edge()->closed()) {
                other = f;
                other_tangent = t;
            }
        }
        if (!other)
            return false;
        VZ_vec3 other_into;
        VZ_vec3 other_curvature;
        if (second_into && !other->vector_into_face(point, &other_into))
            return false;
        if (second_curvature) {
            VZ_curve* oc = other->edge()->curve();
            VZ_cvec cv(oc, point);
            oc->parameterise_cvec(&cv);
            other_curvature = cv.deriv(2);
        }
        bool left_a = false;
        bool left_b = false;
        if (!fin->face_on_left(point, tangent, &left_a) || !other->face_on_left(point, other_tangent, &left_b) ||
            left_a == left_b)
            return false;
        tangent.normalise();
        other_tangent.normalise();
        if (left_a) {
            first = tangent;
            second = other_tangent;
            if (first_into)
                *first_into = fin_into;
            if (second_into)
                *second_into = other_into;
            if (first_curvature)
                *first_curvature = fin_curvature;
            if (second_curvature)
                *second_curvature = other_curvature;
        } else {
            first = other_tangent;
            second = tangent;
            if (first_into)
                *first_into = other_into;
            if (second_into)
                *second_into = fin_into;
            if (first_curvature)
                *first_curvature = other_curvature;
            if (second_curvature)
                *second_curvature = fin_curvature;
        }
        return true;
    }
    const int s = fin->sense();
    if (s == 0)
        return false;
    VZ_cvec cv(c, point);
    c->parameterise_cvec(&cv);
    first = c->tangent(&cv) * static_cast<double>(s);
    second = -first;
    if (first_into)
        *first_into = fin_into;
    if (second_into)
        *second_into = fin_into;
    if (first_curvature)
        *first_curvature = fin_curvature;
    if (second_curvature)
        *second_curvature = fin_curvature;
    return true;
}
