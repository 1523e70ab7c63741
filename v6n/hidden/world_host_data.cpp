// Vertices, edges and faces made from the host's data, the joining of
// faces to their sets, and the moves of primitives into sets.

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/ellipse.h"
#include "v6n/geometry/curves/gencurve.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/curves/polyline.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/surfaces/netsurface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/conical_face.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/facetted_face.h"
#include "v6n/model/generic_face.h"
#include "v6n/model/host_simplification.h"
#include "v6n/model/planar_face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/toroidal_face.h"
#include "v6n/model/vertex.h"

namespace {

// The logical bit of a vertex the host made (bit 4), and of a face with a
// tolerant edge among its fins (bit 8).
constexpr unsigned host_vertex_bit = 0x10;
constexpr unsigned face_has_tolerant_edges_bit = 0x100;

// Bad analytic data, and an ellipse whose ends had to be projected.
constexpr int corrupt_bad_analytic = 1024;
constexpr int corrupt_projected_ellipse = 64;

constexpr double pi = 3.141592653589793;

// "(V6N_AG = %address, V6N_NODE = %address[ - CORRUPT - ])".
std::string describe(V6N_primitive* p)
{
    char text[96];
    std::snprintf(text, sizeof(text), "(V6N_AG = %%%016" PRIXPTR ", V6N_NODE = %%%016" PRIXPTR "%s)",
                  reinterpret_cast<std::uintptr_t>(p->get_ap()), reinterpret_cast<std::uintptr_t>(cast_v6n_node(p)),
                  p->is_corrupt() ? " - CORRUPT - " : "");
    return text;
}

// Empties the evaluation cache of a new curve or surface unless the world
// keeps caches.
void settle_cache(VZ_world* world, VZ_geometry* g)
{
    if (g && !world->keeps_geometry_caches())
        g->empty_cache();
}

bool ok(V6N_F_OUTCOME o)
{
    return o == V6N_F_OUTCOME_OK;
}

}  // namespace

// ---- Vertices ----------------------------------------------------------------------

V6N_OUTCOME VZ_world::add_vertex(V6N_AG* ap, V6N_vertex** out)
{
    *out = nullptr;
    const int tag = allocate_tag();
    if (tag == 0)
        return V6N_OUTCOME_TOO_MANY_ENTITIES;
    double p[3] = {0.0, 0.0, 0.0};
    if (!fvz_manager_ || !ok(fvz_manager_->call_vertex_data(application_, ap, p)))
        return V6N_OUTCOME_FRUSTUM_ERROR;
    V6N_vertex* v = V6N_core_new<V6N_vertex>(ap, tag, VZ_vec3(p), nullptr, V6N_VERTEX_SITE_NONE, this, nullptr);
    if (!v)
        return V6N_OUTCOME_ERROR;
    v->write_logicals(host_vertex_bit, true);
    vertices_.push(v);
    all_.push(v);
    *out = v;
    return V6N_OUTCOME_OK;
}

// ---- Edges ---------------------------------------------------------------------------

V6N_OUTCOME VZ_world::add_edge(V6N_AG* ap, V6N_edge** out, V6N_EDGE_TYPE type, bool simplify)
{
    *out = nullptr;
    mark_results_changed();
    if (!fvz_manager_)
        return V6N_OUTCOME_FRUSTUM_ERROR;
    if (type == V6N_EDGE_TYPE_UNKNOWN && !ok(fvz_manager_->call_edge_type(application_, ap, &type)))
        return V6N_OUTCOME_FRUSTUM_ERROR;
    if (type < V6N_EDGE_TYPE_LINE || type > V6N_EDGE_TYPE_GENERIC)
        return V6N_OUTCOME_FRUSTUM_ERROR;
    V6N_edge* edge = nullptr;
    const V6N_OUTCOME outcome = load_edge(ap, type, simplify, &edge);
    if (outcome != V6N_OUTCOME_OK || !edge)
        return outcome;
    edge->set_tolerant_data_from_frustum();
    *out = edge;
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::load_edge(V6N_AG* ap, V6N_EDGE_TYPE type, bool simplify, V6N_edge** out)
{
    *out = nullptr;
    const int tag = allocate_tag();
    if (tag == 0)
        return V6N_OUTCOME_TOO_MANY_ENTITIES;
    double s[3] = {0.0, 0.0, 0.0};
    double e[3] = {0.0, 0.0, 0.0};
    if (!ok(fvz_manager_->call_edge_data(application_, ap, s, e)))
        return V6N_OUTCOME_FRUSTUM_ERROR;
    const VZ_vec3 start(s);
    const VZ_vec3 end(e);
    V6N_edge* edge = nullptr;
    int corrupt = 0;
    switch (type) {
    case V6N_EDGE_TYPE_LINE: {
        double point[3], direction[3];
        if (!ok(fvz_manager_->call_line_data(application_, ap, point, direction)))
            return V6N_OUTCOME_FRUSTUM_ERROR;
        VZ_line* line = V6N_core_new<VZ_line>(this, VZ_vec3(point), VZ_vec3(direction));
        if (!line)
            return V6N_OUTCOME_ERROR;
        settle_cache(this, line);
        VZ_cvec a(line, start);
        VZ_cvec b(line, end);
        edge = V6N_core_new<V6N_linear_edge>(ap, tag, line, &a, &b, this, nullptr);
        if (!edge)
            V6N_core_delete(line);
        break;
    }
    case V6N_EDGE_TYPE_CIRCLE: {
        double centre[3], axis[3], radius = 0.0;
        if (!ok(fvz_manager_->call_circle_data(application_, ap, centre, axis, &radius)))
            return V6N_OUTCOME_FRUSTUM_ERROR;
        const VZ_vec3 c(centre);
        // The engine circle turns the other way round the host's axis and
        // measures its parameter from the start point.
        VZ_circle* circle =
            V6N_core_new<VZ_circle>(this, c, -VZ_vec3(axis), VZ_unit_vector(start - c), radius);
        if (!circle)
            return V6N_OUTCOME_ERROR;
        settle_cache(this, circle);
        VZ_cvec a(circle, start);
        a.t(0.0);
        VZ_cvec b(circle, end);
        edge = V6N_core_new<V6N_circular_edge>(ap, tag, circle, &a, &b, this, nullptr);
        if (!edge)
            V6N_core_delete(circle);
        break;
    }
    case V6N_EDGE_TYPE_ELLIPSE: {
        double centre[3], normal[3], major[3], major_radius = 0.0, minor_radius = 0.0;
        if (!ok(fvz_manager_->call_ellipse_data(application_, ap, centre, normal, major, &major_radius,
                                                &minor_radius)))
            return V6N_OUTCOME_FRUSTUM_ERROR;
        VZ_ellipse* ellipse = V6N_core_new<VZ_ellipse>(this, VZ_vec3(centre), VZ_vec3(normal), VZ_vec3(major),
                                                       major_radius, minor_radius);
        if (!ellipse)
            return V6N_OUTCOME_ERROR;
        settle_cache(this, ellipse);
        VZ_cvec a(ellipse, start);
        VZ_cvec b(ellipse, end);
        const double big = resolution()->infinity();
        double low = -big;
        double high = big;
        if (!ellipse->parameter_interval(&a, &b, &low, &high)) {
            // Project the ends without a parameter onto the ellipse.
            VZ_res_calculation calc(resolution());
            const VZ_ell3 ell = ellipse->ell();
            if (!a.t_is_set()) {
                double angle = 0.0;
                calc.coincident_point(ell, start, &angle);
                a.t(angle);
            }
            if (!b.t_is_set()) {
                double angle = 0.0;
                calc.coincident_point(ell, end, &angle);
                b.t(angle);
            }
            low = a.t_is_set() ? a.t() : 0.0;
            high = b.t_is_set() ? b.t() : low;
            while (high <= low)
                high += 2.0 * pi;
            corrupt = corrupt_projected_ellipse;
        }
        a.t(low);
        b.t(high);
        ellipse->set_bounds(low, high);
        edge = V6N_core_new<V6N_elliptical_edge>(ap, tag, ellipse, &a, &b, this, nullptr);
        if (!edge)
            V6N_core_delete(ellipse);
        break;
    }
    case V6N_EDGE_TYPE_POLYLINE: {
        VZ_polyline* polyline = V6N_core_new<VZ_polyline>(this, 0, nullptr, nullptr);
        if (!polyline)
            return V6N_OUTCOME_ERROR;
        VZ_cvec a(polyline, start);
        VZ_cvec b(polyline, end);
        V6N_polygonal_edge* p = V6N_core_new<V6N_polygonal_edge>(ap, tag, polyline, &a, &b, this, nullptr);
        if (!p) {
            V6N_core_delete(polyline);
            return V6N_OUTCOME_ERROR;
        }
        p->load_polyline();
        settle_cache(this, polyline);
        edge = p;
        break;
    }
    case V6N_EDGE_TYPE_GENERIC:
    case V6N_EDGE_TYPE_BSPLINE: {
        double t0 = 0.0, t1 = 0.0;
        if (!ok(fvz_manager_->call_edge_parameter_range(application_, ap, &t0, &t1)))
            return V6N_OUTCOME_FRUSTUM_ERROR;
        // The engine has no B-spline curve of its own.
        if (type == V6N_EDGE_TYPE_BSPLINE)
            return V6N_OUTCOME_NOT_INSTALLED;
        VZ_gencurve* curve = V6N_core_new<VZ_gencurve>(this, t0, t1);
        if (!curve)
            return V6N_OUTCOME_ERROR;
        settle_cache(this, curve);
        VZ_cvec a(curve, start);
        a.t(t0);
        VZ_cvec b(curve, end);
        b.t(t1);
        edge = V6N_core_new<V6N_generic_edge>(ap, tag, curve, &a, &b, this, nullptr);
        if (!edge) {
            V6N_core_delete(curve);
            break;
        }
        if (curve_simplification() == 0) {
            set_edge_simplification_state(2);
        } else if (simplify) {
            set_edge_simplification_state(1);
            // A host curve that is a line or a circle becomes an analytic
            // edge with the same host object and tag.
            V6N_edge* simplified = edge;
            bool fit = false;
            if (V6N_simplify_generic_edge(&simplified, this, &a, &b, &fit, true)) {
                simplified->set_simplification_data(VZ_GEOMETRY_GENCURVE, t0, t1, fit);
                edge = simplified;
            }
        }
        break;
    }
    default:
        return V6N_OUTCOME_FRUSTUM_ERROR;
    }
    if (!edge)
        return V6N_OUTCOME_ERROR;
    if (corrupt)
        edge->set_corrupt(corrupt);
    edges_.push(edge);
    all_.push(edge);
    *out = edge;
    return V6N_OUTCOME_OK;
}

// ---- Faces ---------------------------------------------------------------------------

void VZ_world::report_load_message(V6N_primitive* primitive, bool face, const char* message)
{
    const std::string text = std::string(face ? "face " : "edge ") + describe(primitive) + message;
    report_application_error(text.c_str());
}

V6N_OUTCOME VZ_world::add_face(V6N_AG* ap, V6N_face** out, V6N_FACE_TYPE type)
{
    *out = nullptr;
    mark_results_changed();
    if (!fvz_manager_)
        return V6N_OUTCOME_FRUSTUM_ERROR;
    if (type == V6N_FACE_TYPE_UNKNOWN && !ok(fvz_manager_->call_face_type(application_, ap, &type)))
        return V6N_OUTCOME_FRUSTUM_ERROR;
    if (type < V6N_FACE_TYPE_PLANE || type > V6N_FACE_TYPE_GENERIC)
        return V6N_OUTCOME_FRUSTUM_ERROR;
    const int tag = allocate_tag();
    if (tag == 0)
        return V6N_OUTCOME_TOO_MANY_ENTITIES;
    V6N_face* face = nullptr;
    switch (type) {
    case V6N_FACE_TYPE_PLANE: {
        double point[3], normal[3];
        if (!ok(fvz_manager_->call_plane_data(application_, ap, point, normal)))
            return V6N_OUTCOME_FRUSTUM_ERROR;
        const VZ_vec3 n(normal);
        VZ_plane* plane = V6N_core_new<VZ_plane>(ap, this, VZ_vec3(point), n, !n);
        if (!plane)
            return V6N_OUTCOME_ERROR;
        settle_cache(this, plane);
        face = V6N_core_new<V6N_planar_face>(ap, tag, plane, this, nullptr);
        if (!face)
            V6N_core_delete(plane);
        break;
    }
    case V6N_FACE_TYPE_CYLINDER: {
        double point[3], axis[3], radius = 0.0;
        if (!ok(fvz_manager_->call_cylinder_data(application_, ap, point, axis, &radius)))
            return V6N_OUTCOME_FRUSTUM_ERROR;
        const VZ_vec3 a(axis);
        VZ_cylinder* cylinder = V6N_core_new<VZ_cylinder>(ap, this, VZ_vec3(point), a, radius, !a);
        if (!cylinder)
            return V6N_OUTCOME_ERROR;
        settle_cache(this, cylinder);
        face = V6N_core_new<V6N_cylindrical_face>(ap, tag, cylinder, this, nullptr);
        if (!face)
            V6N_core_delete(cylinder);
        break;
    }
    case V6N_FACE_TYPE_SPHERE: {
        double centre[3], radius = 0.0;
        if (!ok(fvz_manager_->call_sphere_data(application_, ap, centre, &radius)))
            return V6N_OUTCOME_FRUSTUM_ERROR;
        const VZ_vec3 z(0.0, 0.0, 1.0);
        VZ_sphere* sphere = V6N_core_new<VZ_sphere>(ap, this, VZ_vec3(centre), radius, z, !z);
        if (!sphere)
            return V6N_OUTCOME_ERROR;
        settle_cache(this, sphere);
        face = V6N_core_new<V6N_spherical_face>(ap, tag, sphere, this, nullptr);
        if (!face)
            V6N_core_delete(sphere);
        break;
    }
    case V6N_FACE_TYPE_CONE: {
        double point[3], axis[3], radius = 0.0, sine = 0.0, cosine = 0.0;
        if (!ok(fvz_manager_->call_cone_data(application_, ap, point, axis, &radius, &sine, &cosine)))
            return V6N_OUTCOME_FRUSTUM_ERROR;
        const VZ_vec3 a(axis);
        VZ_cone* cone = V6N_core_new<VZ_cone>(ap, this, VZ_vec3(point), radius, a, sine, cosine, !a);
        if (!cone)
            return V6N_OUTCOME_ERROR;
        settle_cache(this, cone);
        face = V6N_core_new<V6N_conical_face>(ap, tag, cone, this, nullptr);
        if (!face) {
            V6N_core_delete(cone);
            break;
        }
        if (sine < 1e-20 || cosine < 1e-20) {
            face->set_corrupt(corrupt_bad_analytic);
            report_load_message(face, true, " bad cone half-angle");
        }
        break;
    }
    case V6N_FACE_TYPE_TORUS: {
        double centre[3], axis[3], major = 0.0, minor = 0.0;
        int flag = 0;
        if (!ok(fvz_manager_->call_torus_data(application_, ap, centre, axis, &major, &minor, &flag)))
            return V6N_OUTCOME_FRUSTUM_ERROR;
        const VZ_vec3 a(axis);
        VZ_torus* torus = V6N_core_new<VZ_torus>(ap, this, VZ_vec3(centre), a, major, minor, !a, flag != 0);
        if (!torus)
            return V6N_OUTCOME_ERROR;
        settle_cache(this, torus);
        face = V6N_core_new<V6N_toroidal_face>(ap, tag, torus, this, nullptr);
        if (!face) {
            V6N_core_delete(torus);
            break;
        }
        if (std::fabs(major) < resolution()->resabs()) {
            face->set_corrupt(corrupt_bad_analytic);
            report_load_message(face, true, " bad torus major radius");
        }
        break;
    }
    case V6N_FACE_TYPE_FACET: {
        VZ_netsurface* surface = V6N_core_new<VZ_netsurface>(ap, this);
        if (!surface)
            return V6N_OUTCOME_ERROR;
        face = V6N_core_new<V6N_facetted_face>(ap, tag, surface, this, nullptr);
        if (!face)
            V6N_core_delete(surface);
        break;
    }
    case V6N_FACE_TYPE_GENERIC: {
        VZ_gensurface* surface = V6N_core_new<VZ_gensurface>(ap, this);
        if (!surface)
            return V6N_OUTCOME_ERROR;
        settle_cache(this, surface);
        face = V6N_core_new<V6N_generic_face>(ap, tag, surface, this, nullptr);
        if (!face) {
            V6N_core_delete(surface);
            break;
        }
        // A host surface that is a plane, cylinder, cone, sphere or torus
        // becomes an analytic face with the same host object and tag.
        set_face_simplification_state(surface_simplification() != 0 ? 1 : 2);
        if (surface_simplification() == V6N_SURFACE_SIMPLIFICATION_ON) {
            V6N_face* simplified = face;
            bool same = true;
            if (V6N_simplify_generic_face(&simplified, this, &same, true)) {
                simplified->set_simplification_data(VZ_GEOMETRY_GENSURFACE, same);
                face = simplified;
            }
        }
        break;
    }
    case V6N_FACE_TYPE_BSPLINE:
        // The engine has no B-spline surface of its own.
        return V6N_OUTCOME_NOT_INSTALLED;
    default:
        return V6N_OUTCOME_FRUSTUM_ERROR;
    }
    if (!face)
        return V6N_OUTCOME_ERROR;
    faces_.push(face);
    all_.push(face);
    *out = face;
    return V6N_OUTCOME_OK;
}

// ---- Joining faces and sets -------------------------------------------------------------

V6N_OUTCOME VZ_world::add_edge_to_face(V6N_edge* edge, V6N_face* face, V6N_EDGE_FACE_SENSE sense, int loop,
                                       int position)
{
    mark_settings_changed(true, true, false);
    data_check_done_ = false;
    V6N_set* set = face->set();
    if (sense != V6N_EDGE_FACE_SENSE_INSIDE) {
        _V6N_face_simplification_data simplification{};
        if (surface_simplification() != 0 && face->get_simplification_data(simplification) &&
            simplification.same_orientation == 0) {
            if (sense == V6N_EDGE_FACE_SENSE_LEFT_SIDED)
                sense = V6N_EDGE_FACE_SENSE_RIGHT_SIDED;
            else if (sense == V6N_EDGE_FACE_SENSE_RIGHT_SIDED)
                sense = V6N_EDGE_FACE_SENSE_LEFT_SIDED;
        }
        V6N_fin* fin = V6N_core_new<V6N_fin>(face, edge, static_cast<int>(sense), loop, position);
        if (!fin)
            return V6N_OUTCOME_ERROR;
        face->add_fin(fin);
        if (set)
            edge->set_set(set);
        double tolerance = 0.0;
        if (edge->is_end_tolerant(&tolerance, nullptr) || edge->is_start_tolerant(&tolerance, nullptr))
            face->write_logicals(face_has_tolerant_edges_bit, true);
    } else if (!edge->get_prop(face)) {
        V6N_prop* prop = V6N_core_new<V6N_prop>(face, edge);
        if (!prop)
            return V6N_OUTCOME_ERROR;
        face->add_prop(prop);
        if (set)
            edge->set_set(set);
    }
    if (!edge->is_hierarchically_analytic()) {
        face->set_hierarchically_analytic(false);
        if (V6N_set* s = edge->set())
            s->set_hierarchically_analytic(false);
        VZ_geometry* g = edge->geometry();
        V6N_fin* first = edge->first_fin();
        if (set && (!g || !g->analytic()) && first && first->face() == face)
            set->add_generic_fin_edge();
    }
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::add_face_to_set(V6N_face* face, V6N_set* set)
{
    if (set->is_group())
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    // A face belongs to one set: moved again, it leaves the set it was in
    // (and is not listed twice in the same one).
    if (V6N_set* old = face->set())
        while (old->get_faces()->remove(face)) {
        }
    set->add_face(face);
    if (face->am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE))
        set->set_has_facets(true);
    face->set_set(set);
    V6N_fin_stack* fins = face->get_fins();
    for (int i = 0; i < fins->size(); ++i) {
        V6N_fin* f = nullptr;
        fins->examine(&f, i);
        if (f && f->edge())
            f->edge()->set_set(set);
    }
    if (face->is_hierarchically_analytic())
        return V6N_OUTCOME_OK;
    set->set_hierarchically_analytic(false);
    VZ_geometry* g = face->geometry();
    if (!g || !g->analytic()) {
        set->add_generic_face();
        return V6N_OUTCOME_OK;
    }
    // The edges counted by add_edge_to_face when the face had a set.
    for (int i = 0; i < fins->size(); ++i) {
        V6N_fin* f = nullptr;
        fins->examine(&f, i);
        V6N_edge* e = f ? f->edge() : nullptr;
        if (!e || e->first_fin() != f)
            continue;
        VZ_geometry* eg = e->geometry();
        if (!eg || !eg->analytic())
            set->add_generic_fin_edge();
    }
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::move_to_set(V6N_primitive* primitive, V6N_set* set)
{
    mark_results_changed();
    if (set)
        set->mark_imprint_changed();
    if (primitive->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET))
        return move_instance_to_group(static_cast<V6N_instance_set*>(primitive), set);
    const bool vertex = primitive->am_i_a(V6N_PRIMITIVE_TYPE_VERTEX);
    const bool edge = primitive->am_i_a(V6N_PRIMITIVE_TYPE_EDGE);
    const bool face = primitive->am_i_a(V6N_PRIMITIVE_TYPE_FACE);
    if (!vertex && !edge && !face)
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    if (!set)
        return V6N_OUTCOME_ERROR;
    if (face)
        return add_face_to_set(static_cast<V6N_face*>(primitive), set);
    if (set->is_group())
        return V6N_OUTCOME_OK;
    if (vertex) {
        V6N_vertex* v = static_cast<V6N_vertex*>(primitive);
        if (v->set() == set)
            return V6N_OUTCOME_OK;
        if (V6N_set* old = v->set())
            old->get_external_vertices()->remove(v);
        v->set_set(set);
        set->get_external_vertices()->push(v);
        return V6N_OUTCOME_OK;
    }
    V6N_edge* e = static_cast<V6N_edge*>(primitive);
    bool listed = false;
    V6N_edge_stack* free_edges = set->get_edges();
    for (int i = 0; i < free_edges->size() && !listed; ++i) {
        V6N_edge* f = nullptr;
        free_edges->examine(&f, i);
        listed = f == e;
    }
    if (!listed) {
        if (V6N_set* old = e->set())
            old->get_edges()->remove(e);
        set->add_free_edge(e);
        e->set_set(set);
    }
    VZ_geometry* g = e->geometry();
    if (!g || !g->analytic())
        set->set_hierarchically_analytic(false);
    return V6N_OUTCOME_OK;
}
