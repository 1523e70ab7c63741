// Where a point lies relative to an edge, representative points of an edge,
// small and tolerant edges, the measured tolerance and the debug check.

#include <cmath>

#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/ellipse.h"
#include "v6n/geometry/curves/gencurve.h"
#include "v6n/geometry/freeform/frustum_box.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/vertex.h"

namespace {

// The distance taken when no extremum qualifies.
constexpr double no_extremum = 1000.0;

}  // namespace

bool V6N_edge::coincident_point(VZ_vec3 const& p, VZ_cvec* out)
{
    VZ_world* w = get_world();
    if (w && w->allow_boxing()) {
        VZ_res_calculation calc(get_res());
        VZ_xbox3 xbox(*my_box(), my_transform());
        if (!calc.intersect(xbox, p))
            return false;
    }
    VZ_curve* c = curve();
    if (!c)
        return false;
    VZ_cvec scratch;
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    return c->coincident_point(p, &s, &e, out ? out : &scratch);
}

bool V6N_edge::interior_point(VZ_vec3 point, bool)
{
    return coincident_point(point, nullptr);
}

bool V6N_edge::point_in_edge(VZ_cvec& p, bool end_tests)
{
    VZ_curve* c = curve();
    if (!c)
        return false;
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    p.prepare_t();
    const VZ_resolution* res = get_res();
    if (end_tests) {
        const double ds = (s.pvec() - p.pvec()).length();
        if (ds < res->resabs()) {
            if (ds < res->linear_accuracy())
                return false;
            return (s.pvec() - p.pvec()).dot(c->tangent(&s)) <= -res->linear_accuracy();
        }
        const double de = (e.pvec() - p.pvec()).length();
        if (de < res->resabs()) {
            if (de < res->linear_accuracy())
                return false;
            return (e.pvec() - p.pvec()).dot(c->tangent(&e)) >= res->linear_accuracy();
        }
    }
    const V6N_primitive_type kind = identify();
    if (kind == V6N_PRIMITIVE_TYPE_GENERIC_EDGE || kind == V6N_PRIMITIVE_TYPE_ELLIPTICAL_EDGE)
        return true;
    return c->cvec_in_seg(&s, &e, &p);
}

bool V6N_edge::point_in_edge_tolerant(VZ_cvec const& p, VZ_answer* at_vertex)
{
    if (at_vertex)
        *at_vertex = VZ_ANSWER_UNKNOWN;
    VZ_curve* c = curve();
    double period = 0.0;
    if (closed() && c && c->periodic(&period))
        return true;
    if (tolerant_vertex_data()) {
        VZ_res_calculation calc(get_res());
        double tol = 0.0;
        VZ_vec3 position;
        if (is_start_tolerant(&tol, &position) && calc.coincident_local(p.pvec(), position, tol)) {
            if (at_vertex)
                *at_vertex = VZ_ANSWER_YES;
            return false;
        }
        if (is_end_tolerant(&tol, &position) && calc.coincident_local(p.pvec(), position, tol)) {
            if (at_vertex)
                *at_vertex = VZ_ANSWER_NO;
            return false;
        }
    }
    const double ts = start_t();
    const double te = end_t();
    const double lo = ts < te ? ts : te;
    const double hi = ts < te ? te : ts;
    const double t = p.t();
    return lo < t && t < hi;
}

bool V6N_edge::point_on_edge_interior(VZ_cvec const& p, bool exclude_vertices)
{
    if (exclude_vertices && !closed() && (point_on_start_vertex(p.pvec()) || point_on_end_vertex(p.pvec())))
        return false;
    VZ_curve* c = curve();
    if (!c)
        return false;
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    VZ_cvec q = p;
    return c->cvec_in_seg(&s, &e, &q);
}

bool V6N_edge::point_on_edge_end(VZ_vec3 const& p, bool refuse)
{
    if (refuse)
        return false;
    VZ_res_calculation calc(get_res());
    return calc.coincident(p, start_pvec()) || calc.coincident(p, end_pvec());
}

bool V6N_edge::point_on_start_vertex(VZ_vec3 const& p)
{
    VZ_world* w = get_world();
    double tol = 0.0;
    VZ_vec3 position;
    if (w && w->tolerant_algorithm() && is_start_tolerant(&tol, &position))
        return (p - position).length() < tol;
    return (p - start_pvec()).length() < get_res()->resabs();
}

bool V6N_edge::point_on_end_vertex(VZ_vec3 const& p)
{
    VZ_world* w = get_world();
    double tol = 0.0;
    VZ_vec3 position;
    if (w && w->tolerant_algorithm() && is_end_tolerant(&tol, &position))
        return (p - position).length() < tol;
    return (p - end_pvec()).length() < get_res()->resabs();
}

bool V6N_edge::point_on_bound(VZ_vec3 const& p, bool* at_start, VZ_vec3* direction)
{
    VZ_res_calculation calc(get_res());
    const bool is_closed = closed();
    bool answer = false;
    bool starts = true;
    if (calc.coincident(p, start_pvec()) && !is_closed) {
        answer = true;
    } else if (calc.coincident(p, end_pvec())) {
        answer = !is_closed;
        starts = is_closed;
    }
    if (at_start)
        *at_start = starts;
    if (direction && curve()) {
        VZ_cvec c(curve(), p);
        curve()->parameterise_cvec(&c);
        VZ_vec3 d = VZ_unit_vector(c.deriv(1));
        *direction = starts ? d : -d;
    }
    return answer;
}

bool V6N_edge::mid_point(VZ_cvec* out, bool off_centre)
{
    VZ_curve* c = curve();
    if (!c)
        return false;
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    const double r = c->Rparameter(&s, &e);
    return c->cvec_from_Rparameter(&s, (off_centre ? 0.45 : 0.5) * r, out, 0);
}

VZ_vec3 V6N_edge::clap_sorting_point()
{
    VZ_cvec m;
    if (!mid_point(&m, true))
        return VZ_vec3();
    return m.pvec();
}

bool V6N_edge::is_small()
{
    VZ_curve* c = curve();
    if (!c)
        return false;
    if (c->identify() == VZ_GEOMETRY_LINE)
        return closed();
    if (!closed())
        return false;
    const double r = get_res()->resabs();
    if (c->identify() == VZ_GEOMETRY_CIRCLE) {
        const VZ_circle* circle = static_cast<const VZ_circle*>(c);
        if (circle->has_record() && r > 2.0 * std::sqrt(2.0) * circle->record()->radius())
            return true;
    } else if (c->identify() == VZ_GEOMETRY_ELLIPSE) {
        const VZ_ellipse* el = static_cast<const VZ_ellipse*>(c);
        if (el->has_record()) {
            const double a = el->record()->major_radius();
            const double b = el->record()->minor_radius();
            if (r > 2.0 * std::sqrt(a * a + b * b))
                return true;
        }
    }
    VZ_box3 box;
    if (get_ap() && VZ_frustum_edge_box(get_world(), this, &box) == 0 && box.is_valid())
        return box.diagonal_length() < r;
    return false;
}

bool V6N_edge::is_corrupt_edge_small()
{
    if (!closed())
        return false;
    VZ_curve* c = curve();
    bool decide_by_property = false;
    if (!c) {
        decide_by_property = true;
    } else if (c->identify() == VZ_GEOMETRY_GENCURVE &&
               static_cast<VZ_gencurve*>(c)->param_scale() < get_res()->smallest_delta()) {
        decide_by_property = true;
    } else {
        VZ_cvec m;
        if (!mid_point(&m, false)) {
            decide_by_property = true;
        } else {
            VZ_res_calculation calc(get_res());
            return calc.coincident(start_pvec(), m.pvec()) && calc.coincident(end_pvec(), m.pvec());
        }
    }
    (void)decide_by_property;
    VZ_geometry::parameter_property_type type = VZ_geometry::VZ_PARAMETER_BOUNDED;
    double low = 0.0;
    double high = 0.0;
    double period = 0.0;
    if (!c || !c->parameter_property(&type, &low, &high, &period) || type != VZ_geometry::VZ_PARAMETER_PERIODIC)
        return true;
    return false;
}

bool V6N_edge::is_tolerant(double* tolerance, bool fins_only) const
{
    V6N_fin* first = first_fin();
    if (!first)
        return false;
    bool tolerant = false;
    double b = -1.0;
    V6N_fin* f = first;
    while (f) {
        if (f->tolerance() > 0.0) {
            tolerant = true;
            if (f->tolerance() > b)
                b = f->tolerance();
        }
        f = V6N_fin::next_fin(f);
        if (f == first)
            break;
    }
    if (!fins_only && tolerant_vertex_data()) {
        const V6N_tolerant_vertex_data* d = tolerant_vertex_data();
        if (d->start_tolerant) {
            if (d->start_tolerance > b)
                b = d->start_tolerance;
            tolerant = true;
        }
        if (d->end_tolerant) {
            if (d->end_tolerance > b)
                b = d->end_tolerance;
            tolerant = true;
        }
    }
    if (tolerant && tolerance)
        *tolerance = b;
    return tolerant;
}

namespace {

// The smallest distance between a point of the curve segment and a target
// that lies within the segment's own bounds, by sampling the segment and
// refining each local minimum of the distance; `distance` gives the
// distance of a point to the target and whether the target's nearest point
// counts. 1000 when no point qualifies.
template <class Distance>
double least_distance(VZ_curve* c, VZ_cvec* s, VZ_cvec* e, Distance distance)
{
    double t0 = 0.0;
    double t1 = 0.0;
    if (!c || !c->parameter_interval(s, e, &t0, &t1))
        return no_extremum;
    const int n = 64;
    double best = no_extremum;
    double values[n + 1];
    bool valid[n + 1];
    for (int i = 0; i <= n; ++i) {
        VZ_cvec p;
        if (!p.set(c, t0 + (t1 - t0) * i / n, 0)) {
            valid[i] = false;
            continue;
        }
        valid[i] = distance(p.pvec(), &values[i]);
    }
    for (int i = 0; i <= n; ++i) {
        if (!valid[i])
            continue;
        const bool left = i == 0 || !valid[i - 1] || values[i - 1] >= values[i];
        const bool right = i == n || !valid[i + 1] || values[i + 1] >= values[i];
        if (!left || !right)
            continue;
        // Golden-section refinement around the sample.
        double a = t0 + (t1 - t0) * (i > 0 ? i - 1 : 0) / n;
        double b = t0 + (t1 - t0) * (i < n ? i + 1 : n) / n;
        double value = values[i];
        for (int k = 0; k < 60; ++k) {
            const double m1 = a + (b - a) * 0.381966011250105;
            const double m2 = a + (b - a) * 0.618033988749895;
            VZ_cvec p1;
            VZ_cvec p2;
            double d1 = no_extremum;
            double d2 = no_extremum;
            const bool ok1 = p1.set(c, m1, 0) && distance(p1.pvec(), &d1);
            const bool ok2 = p2.set(c, m2, 0) && distance(p2.pvec(), &d2);
            if (!ok1 && !ok2)
                break;
            if (!ok2 || (ok1 && d1 < d2))
                b = m2;
            else
                a = m1;
            const double d = ok1 && d1 < d2 ? d1 : d2;
            if (d < value)
                value = d;
        }
        if (value < best)
            best = value;
    }
    return best;
}

}  // namespace

bool V6N_edge::measure_tolerance(double* tolerance)
{
    V6N_set* set = owning_set();
    if (set)
        set->create_vertices();
    const VZ_resolution* res = get_res();
    double a = res->resabs();
    VZ_curve* c = curve();
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    // The gaps to the other edges at this edge's two vertices.
    for (V6N_vertex* v : {start_vertex(), end_vertex()}) {
        if (!v)
            continue;
        V6N_edge_stack edges;
        v->edges_at_vertex(&edges);
        for (int i = 0; i < edges.size(); ++i) {
            V6N_edge* other = nullptr;
            edges.examine(&other, i);
            if (other == this || !other->curve())
                continue;
            VZ_cvec os = other->start_cvec();
            VZ_cvec oe = other->end_cvec();
            VZ_curve* oc = other->curve();
            const double d = least_distance(c, &s, &e, [&](const VZ_vec3& p, double* dist) {
                *dist = least_distance(oc, &os, &oe, [&](const VZ_vec3& r, double* d2) {
                    *d2 = (r - p).length();
                    return true;
                });
                return *dist < no_extremum;
            });
            if (d > a)
                a = d;
        }
    }
    // The gaps to the faces of the fins.
    V6N_fin_stack fins;
    get_fins(&fins);
    for (int i = 0; i < fins.size(); ++i) {
        V6N_fin* f = nullptr;
        fins.examine(&f, i);
        VZ_surface* surface = f->face() ? f->face()->surface() : nullptr;
        if (!surface)
            continue;
        const double d = least_distance(c, &s, &e, [&](const VZ_vec3& p, double* dist) {
            VZ_svec projected;
            if (!surface->projected_vec(p, &projected, nullptr, nullptr, false, false, 0.0, nullptr))
                return false;
            *dist = (projected.p() - p).length();
            return true;
        });
        if (d > a)
            a = d;
    }
    if (tolerance)
        *tolerance = a;
    return true;
}

bool V6N_edge::DBG_check(VZ_view* view)
{
    bool ok = V6N_primitive::DBG_check(view);
    VZ_curve* c = curve();
    if (!c || !c->DBG_check())
        return false;
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    if (!s.DBG_check() || !e.DBG_check())
        ok = false;
    const double r = c->Rparameter(&s, &e);
    double period = 0.0;
    if (!c->periodic(&period)) {
        VZ_res_calculation calc(get_res());
        if (calc.coincident(s.pvec(), e.pvec())) {
            VZ_cvec half;
            if (c->interior_point(&s, &e, 0.5, &half, 0) && calc.coincident(half.pvec(), s.pvec()) &&
                calc.coincident(half.pvec(), e.pvec()))
                ok = false;
        } else if (r < 0.0) {
            ok = false;
        }
    }
    return ok;
}
