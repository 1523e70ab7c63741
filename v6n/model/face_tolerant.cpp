// The tolerant geometry of a face: each tolerant fin or prop gets its own
// curve on the face's surface (a host curve, or a track marched along the
// edge and mapped into the surface's parameters), then the gaps between
// consecutive fins are closed; and the face's tolerance queries.

#include <cmath>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/curves/surfcurve.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"

void V6N_face::prepare_tolerant_geometry()
{
    VZ_world* w = get_world();
    if (!w || !w->tolerant_algorithm()) {
        set_tolerant_geometry_set(false);
        return;
    }
    lock_tolerant_initialisation();
    if (!is_tolerant_geometry_set()) {
        set_sarc_curves(false);
        bridge_fin_gaps();
        set_tolerant_geometry_set(true);
    }
    release_tolerant_initialisation();
}

void V6N_face::determine_tolerance()
{
    tolerance_state_ = 1;
    double tol = get_res()->resabs();
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        if (f->tolerance() > 0.0) {
            tolerance_state_ = 0;
            if (f->tolerance() > tol)
                tol = f->tolerance();
        }
    }
    if (tolerance_state_ == 0)
        face_tolerance_ = tol;
}

bool V6N_face::is_tolerant(double* tolerance)
{
    if (tolerance_state_ == 2)
        determine_tolerance();
    if (tolerance_state_ == 0) {
        if (tolerance)
            *tolerance = face_tolerance_;
        return true;
    }
    return false;
}

bool V6N_face::has_tolerant_geometries()
{
    if (is_fin_loop_tolerant())
        return true;
    if (tolerance_state_ == 2)
        determine_tolerance();
    return tolerance_state_ == 0;
}

bool V6N_face::tolerant_face()
{
    return is_fin_loop_tolerant() || is_tolerant(nullptr);
}

bool V6N_face::find_is_tolerant_from_edges(double* tolerance)
{
    if (fins_.empty())
        return false;
    const double resabs = get_res()->resabs();
    bool any = false;
    double largest = resabs;
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        double t = resabs;
        if (f->edge() && f->edge()->is_tolerant(&t, false)) {
            any = true;
            if (t > largest)
                largest = t;
        }
    }
    if (any && tolerance)
        *tolerance = largest;
    return any;
}

VZ_surfcurve* V6N_face::make_external_uvcurve(V6N_sarc* sarc, VZ_cvec* start, VZ_cvec* end,
                                              V6N_TOLERANT_EDGE_EVALUATION_TYPE type)
{
    if (type != V6N_TOLERANT_EDGE_EVALUATION_TYPE_UV && type != V6N_TOLERANT_EDGE_EVALUATION_TYPE_DIRECT)
        return nullptr;
    VZ_surface* s = surface();
    V6N_edge* e = sarc ? sarc->edge() : nullptr;
    if (!s || !e)
        return nullptr;
    // The host's (u, v) curve of the edge on this face, or its direct
    // evaluation of the edge on the face.
    VZ_surfcurve* curve = nullptr;
    if (type == V6N_TOLERANT_EDGE_EVALUATION_TYPE_UV)
        curve = V6N_core_new<VZ_uvgencurve>(s, e);
    else
        curve = V6N_core_new<VZ_generic_surfcurve>(s, e);
    if (!curve)
        return nullptr;
    // The edge's range on the face as the host gives it, else the arc's own.
    double low = 0.0;
    double high = 0.0;
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager || manager->call_face_edge_parameter_range(w->application(), get_ap(), e->get_ap(), &low, &high) !=
                        V6N_F_OUTCOME_OK) {
        low = sarc->start_t();
        high = sarc->end_t();
    }
    start->set(curve, low, 1);
    end->set(curve, high, 1);
    sarc->set_curve(start, end, my_transform());
    return curve;
}

namespace {

// The pole sides of a surface point: the first degenerate side of the
// parameter box on which the point lies within the tolerance (squared).
// Writes the side's bit and the pole's parameter value.
bool on_pole(VZ_surface* s, const VZ_parameter_property& up, const VZ_parameter_property& vp, int flags,
             const VZ_vec3& p, double tol_sq, int* side, double* value)
{
    struct candidate {
        int bit;
        bool in_u;
        double at;
        double other_mid;
    };
    const candidate sides[4] = {{1, true, up.low, (vp.low + vp.high) / 2.0},
                                {2, true, up.high, (vp.low + vp.high) / 2.0},
                                {4, false, vp.low, (up.low + up.high) / 2.0},
                                {8, false, vp.high, (up.low + up.high) / 2.0}};
    for (const candidate& c : sides) {
        if (!(flags & c.bit))
            continue;
        VZ_svec mid(s, c.in_u ? c.at : c.other_mid, c.in_u ? c.other_mid : c.at);
        if (!mid.prepare_derivs(0))
            continue;
        if ((mid.p() - p).sq() < tol_sq) {
            *side = c.bit;
            *value = c.at;
            return true;
        }
    }
    return false;
}

// The uv track of a tolerant arc: the arc's curve marched, each point put
// on the surface with its derivatives in the curve parameter, and a curve
// on the surface made through them. Null when any step fails.
VZ_uvspline* make_uv_track(V6N_face* face, V6N_sarc* sarc, VZ_cvec* start_out, VZ_cvec* end_out)
{
    VZ_curve* c = sarc->curve();
    VZ_surface* s = face->surface();
    if (!c || !s)
        return nullptr;
    VZ_cvec start = sarc->start_cvec();
    VZ_cvec end = sarc->end_cvec();
    start.prepare_t();
    end.prepare_t();
    double period = 0.0;
    if (start.t() > end.t() && !c->periodic(&period)) {
        if (sarc->edge())
            sarc->edge()->set_corrupt(64);
        return nullptr;
    }
    int n = 0;
    VZ_cvec* points = nullptr;
    double chordal = 0.0;
    if (!c->march_default(&start, &end, &n, &points, &chordal) || n < 2) {
        if (points)
            V6N_delete_cvec_array(points);
        return nullptr;
    }
    const VZ_resolution* res = face->get_res();
    VZ_parameter_property up;
    VZ_parameter_property vp;
    const bool props = face->parameter_properties(&up, &vp);
    const int flags = (up.low_flagged ? 1 : 0) | (up.high_flagged ? 2 : 0) | (vp.low_flagged ? 4 : 0) |
                      (vp.high_flagged ? 8 : 0);
    double tol = 0.0;
    const bool tolerant = sarc->is_tolerant(&tol);
    const double base_sq = res->resabs_squared() + (tolerant ? tol * tol : 0.0);

    double* t = static_cast<double*>(V6N_core_allocate_counted_array(5 * n, sizeof(double)));
    int* pole = static_cast<int*>(V6N_core_allocate_counted_array(n, sizeof(int)));
    double* pole_value = static_cast<double*>(V6N_core_allocate_counted_array(n, sizeof(double)));
    VZ_uvspline* track = nullptr;
    bool ok = t && pole && pole_value;
    bool interior_pole = false;
    for (int i = 0; ok && i < n; ++i) {
        VZ_cvec& p = points[i];
        p.prepare_t();
        VZ_svec sv;
        sarc->svec_from_cvec(&p, &sv);
        if (!sv.prepare_uv(false, 0.0) || !sv.prepare_derivs(1)) {
            ok = false;
            break;
        }
        pole[i] = 0;
        double value = 0.0;
        double sq = base_sq;
        if (i == 0 || i == n - 1) {
            double vt = res->resabs();
            V6N_edge* e = sarc->edge();
            if (e && !(i == 0 ? e->is_start_tolerant(&vt, nullptr) : e->is_end_tolerant(&vt, nullptr)))
                vt = res->resabs();
            sq = res->resabs_squared() + vt * vt;
        }
        int side = 0;
        if (props && flags && on_pole(s, up, vp, flags, p.pvec(), sq, &side, &value)) {
            pole[i] = side;
            pole_value[i] = value;
            if (i > 0 && i < n - 1)
                interior_pole = true;
        }
        // du/dt and dv/dt from the curve's derivative in the surface's
        // tangent plane: the least-squares solution of Su du + Sv dv = C'.
        const VZ_vec3 d = p.deriv(1);
        const VZ_vec3 Su = sv.pu();
        const VZ_vec3 Sv = sv.pv();
        const double a11 = Su.dot(Su);
        const double a12 = Su.dot(Sv);
        const double a22 = Sv.dot(Sv);
        const double b1 = Su.dot(d);
        const double b2 = Sv.dot(d);
        const double det = a11 * a22 - a12 * a12;
        t[5 * i] = p.t();
        t[5 * i + 1] = sv.u();
        t[5 * i + 2] = sv.v();
        t[5 * i + 3] = std::fabs(det) > 1e-30 ? (b1 * a22 - b2 * a12) / det : 0.0;
        t[5 * i + 4] = std::fabs(det) > 1e-30 ? (b2 * a11 - b1 * a12) / det : 0.0;
    }
    if (ok && pole[0] && pole[n - 1] && n == 2)
        ok = false;
    if (ok && !interior_pole) {
        // Repair a pole at an end from its neighbour.
        for (int end_index : {0, n - 1}) {
            if (!pole[end_index])
                continue;
            const int nb = end_index == 0 ? 1 : n - 2;
            const bool across_u = pole[end_index] == 1 || pole[end_index] == 2;
            double* k = t + 5 * end_index;
            const double* m = t + 5 * nb;
            const double dt = k[0] - m[0];
            if (across_u) {
                k[1] = pole_value[end_index];
                k[2] = m[2] + dt * m[4];
            } else {
                k[2] = pole_value[end_index];
                k[1] = m[1] + dt * m[3];
            }
            k[3] = m[3];
            k[4] = m[4];
        }
    }
    if (ok) {
        // Continuous parameters across the seam of a periodic surface.
        for (int i = 1; i < n; ++i) {
            if (props && up.periodic())
                VZ_pull_into_half_range(&t[5 * i + 1], t[5 * (i - 1) + 1], up.period);
            if (props && vp.periodic())
                VZ_pull_into_half_range(&t[5 * i + 2], t[5 * (i - 1) + 2], vp.period);
        }
        double* tt = static_cast<double*>(V6N_core_allocate_counted_array(n, sizeof(double)));
        double* uu = static_cast<double*>(V6N_core_allocate_counted_array(n, sizeof(double)));
        double* vv = static_cast<double*>(V6N_core_allocate_counted_array(n, sizeof(double)));
        double* du = static_cast<double*>(V6N_core_allocate_counted_array(n, sizeof(double)));
        double* dv = static_cast<double*>(V6N_core_allocate_counted_array(n, sizeof(double)));
        if (tt && uu && vv && du && dv) {
            for (int i = 0; i < n; ++i) {
                tt[i] = t[5 * i];
                uu[i] = t[5 * i + 1];
                vv[i] = t[5 * i + 2];
                du[i] = t[5 * i + 3];
                dv[i] = t[5 * i + 4];
            }
            track = V6N_core_new<VZ_uvspline>(s, n, tt, uu, vv, du, dv, chordal, sarc->edge());
            if (track) {
                start_out->set(track, tt[0], 1);
                end_out->set(track, tt[n - 1], 1);
            }
        }
        V6N_free_pod_array(tt);
        V6N_free_pod_array(uu);
        V6N_free_pod_array(vv);
        V6N_free_pod_array(du);
        V6N_free_pod_array(dv);
    }
    V6N_free_pod_array(t);
    V6N_free_pod_array(pole);
    V6N_free_pod_array(pole_value);
    V6N_delete_cvec_array(points);
    return track;
}

}  // namespace

void V6N_face::set_sarc_curves(bool include_props)
{
    if (am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE))
        return;
    VZ_world* w = get_world();
    const bool tolerant_algorithm = w && w->tolerant_algorithm();
    V6N_sarc_stack sarcs;
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, fins_.size() - 1 - i);
        sarcs.push(f);
    }
    if (include_props) {
        for (int i = 0; i < props_.size(); ++i) {
            V6N_prop* p = nullptr;
            props_.examine(&p, props_.size() - 1 - i);
            sarcs.push(p);
        }
    }
    VZ_surface* s = surface();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    for (int i = sarcs.size() - 1; i >= 0; --i) {
        V6N_sarc* sarc = nullptr;
        sarcs.examine(&sarc, i);
        const bool tolerant = tolerant_algorithm && sarc->tolerance() > 0.0;
        if (!tolerant) {
            if (sarc->curve_is_set())
                sarc->unset_curve();
            continue;
        }
        if (sarc->curve_is_set())
            continue;
        V6N_TOLERANT_EDGE_EVALUATION_TYPE type = V6N_TOLERANT_EDGE_EVALUATION_TYPE_NONE;
        VZ_curve* ec = sarc->edge() ? sarc->edge()->curve() : nullptr;
        const bool freeform = s && s->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE);
        if (ec && manager && (ec->am_i_a(VZ_GEOMETRY_GENCURVE) || ec->am_i_a(VZ_GEOMETRY_BSPLINE_CURVE))) {
            V6N_TOLERANT_EDGE_EVALUATION_TYPE asked = V6N_TOLERANT_EDGE_EVALUATION_TYPE_NONE;
            if (manager->call_tolerant_edge_evaluation_type(w->application(), get_ap(), sarc->edge()->get_ap(),
                                                            &asked) == V6N_F_OUTCOME_OK) {
                type = asked;
                if (type == V6N_TOLERANT_EDGE_EVALUATION_TYPE_UV && !freeform)
                    type = V6N_TOLERANT_EDGE_EVALUATION_TYPE_NONE;
            } else if (freeform) {
                int has = 0;
                if (manager->call_face_edge_has_uvcurve(w->application(), get_ap(), sarc->edge()->get_ap(), &has) ==
                        V6N_F_OUTCOME_OK &&
                    has)
                    type = V6N_TOLERANT_EDGE_EVALUATION_TYPE_UV;
            }
        }
        VZ_cvec start;
        VZ_cvec end;
        if (type == V6N_TOLERANT_EDGE_EVALUATION_TYPE_UV || type == V6N_TOLERANT_EDGE_EVALUATION_TYPE_DIRECT) {
            make_external_uvcurve(sarc, &start, &end, type);
            continue;
        }
        VZ_uvspline* track = make_uv_track(this, sarc, &start, &end);
        if (track)
            sarc->set_curve(&start, &end, my_transform());
    }
}
