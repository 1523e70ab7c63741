// The parameter data of an arc on a free-form face and the three ways an
// arc turns a point of its curve into a point of the face's surface.

#include "v6n/model/sarc_uv_data.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"

namespace {

bool freeform(const V6N_face* face)
{
    VZ_surface* s = face ? face->surface() : nullptr;
    return s && s->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE);
}

// The parameter interval of the segment from a to b on the curve.
bool curve_interval(VZ_curve* curve, VZ_cvec* a, VZ_cvec* b, double* t0, double* t1)
{
    const double inf = curve->get_res()->infinity();
    *t0 = -inf;
    *t1 = inf;
    return curve->parameter_interval(a, b, t0, t1);
}

// A world-space point moved into the host's frame of the face's geometry.
VZ_vec3 to_host_frame(V6N_face* face, const VZ_vec3& p)
{
    VZ_vec3 q = p;
    const VZ_transform3* t = face->my_transform();
    if (!VZ_transform3::is_identity(t))
        t->apply_inverse(&q);
    const VZ_transform3* f = face->frustum_transform();
    if (!VZ_transform3::is_identity(f))
        f->apply_inverse(&q);
    return q;
}

}  // namespace

// ------------------------------------------------------------ VZ_sarc_uv_data

VZ_sarc_uv_data::VZ_sarc_uv_data(double su, double sv, double eu, double ev, const double b[4])
    : start_u(su), start_v(sv), end_u(eu), end_v(ev), box{b[0], b[1], b[2], b[3]}
{
}

VZ_sarc_uv_data::~VZ_sarc_uv_data()
{
    V6N_free_pod_array(map_);
}

VZ_sarc_uv_data::VZ_sarc_uv_data(const VZ_sarc_uv_data& o)
    : start_u(o.start_u),
      start_v(o.start_v),
      end_u(o.end_u),
      end_v(o.end_v),
      kind(o.kind),
      alignment(o.alignment),
      can_map(o.can_map),
      box{o.box[0], o.box[1], o.box[2], o.box[3]}
{
    if (o.map_)
        set_map(o.map_);
}

void VZ_sarc_uv_data::set_map(const double m[4])
{
    if (!map_)
        map_ = static_cast<double*>(V6N_core_allocate_counted_array(4, sizeof(double)));
    if (!map_)
        return;
    for (int i = 0; i < 4; ++i)
        map_[i] = m[i];
}

bool VZ_sarc_uv_data::is_u_constant(double* u) const
{
    if (kind != 1)
        return false;
    if (u)
        *u = start_u;
    return true;
}

bool VZ_sarc_uv_data::is_v_constant(double* v) const
{
    if (kind != 2)
        return false;
    if (v)
        *v = start_v;
    return true;
}

bool VZ_sarc_uv_data::map_fits(V6N_sarc* arc, double t, const double m[4], bool*)
{
    VZ_curve* curve = arc->curve();
    VZ_surface* surface = arc->face()->surface();
    VZ_cvec c;
    if (!c.set(curve, t, 0))
        return false;
    VZ_svec s(surface, m[0] * t + m[1], m[2] * t + m[3]);
    if (!s.prepare_derivs(1))
        return false;
    return s.coincident(c.pvec());
}

void VZ_sarc_uv_data::analyse(V6N_sarc* arc, int k)
{
    VZ_surface* surface = arc->face()->surface();
    const VZ_resolution* res = arc->get_res();
    const double resnor = res->resnor();
    VZ_parameter_property up;
    VZ_parameter_property vp;
    const bool have_properties = arc->face()->parameter_properties(&up, &vp);

    // 1. At a pole the collapsed parameter of an end is that of the other end.
    if (have_properties) {
        auto near = [resnor](double a, double b) { return std::fabs(a - b) < resnor; };
        struct side {
            bool flagged;
            bool other_flagged;
            double at;
            double other;
            bool in_u;
        };
        const side sides[4] = {{up.low_flagged, up.high_flagged, up.low, up.high, true},
                               {up.high_flagged, up.low_flagged, up.high, up.low, true},
                               {vp.low_flagged, vp.high_flagged, vp.low, vp.high, false},
                               {vp.high_flagged, vp.low_flagged, vp.high, vp.low, false}};
        for (const side& sd : sides) {
            if (!sd.flagged)
                continue;
            double& s_run = sd.in_u ? start_u : start_v;
            double& e_run = sd.in_u ? end_u : end_v;
            double& s_held = sd.in_u ? start_v : start_u;
            double& e_held = sd.in_u ? end_v : end_u;
            if (near(s_run, sd.at) && (!near(e_run, sd.other) || !sd.other_flagged))
                s_held = e_held;
            else if (near(e_run, sd.at) && (!near(s_run, sd.other) || !sd.other_flagged))
                e_held = s_held;
        }
    }

    // 2. The curve-parameter range of the arc.
    VZ_curve* curve = arc->curve();
    VZ_cvec a = arc->start_cvec();
    VZ_cvec b = arc->end_cvec();
    double t0 = 0.0;
    double t1 = 0.0;
    if (!curve || !curve_interval(curve, &a, &b, &t0, &t1) || t1 - t0 < 1e-20)
        return;

    // 3. The linear candidate, tested at an interior point.
    VZ_cvec m;
    bool have_m = curve->any_interior_point(&a, &b, &m);
    if (have_m)
        have_m = curve->parameterise_cvec(&m);
    auto candidate = [&](double su, double sv, double eu, double ev, double out[4]) {
        out[0] = (su - eu) / (t0 - t1);
        out[1] = (su + eu - (t0 + t1) * out[0]) / 2.0;
        out[2] = (sv - ev) / (t0 - t1);
        out[3] = (sv + ev - (t0 + t1) * out[2]) / 2.0;
    };
    auto fits_at_m = [&](const double mm[4]) {
        if (!have_m)
            return false;
        VZ_svec s(surface, mm[0] * m.t() + mm[1], mm[2] * m.t() + mm[3]);
        return s.prepare_derivs(1) && s.coincident(m.pvec());
    };
    double mp[4];
    candidate(start_u, start_v, end_u, end_v, mp);
    can_map = fits_at_m(mp);

    // 4. Across the seam of a periodic surface.
    if (!can_map && have_properties && up.periodic()) {
        double su = start_u;
        double eu = end_u;
        (su < eu ? su : eu) += up.period;
        candidate(su, start_v, eu, end_v, mp);
        if ((can_map = fits_at_m(mp))) {
            start_u = su;
            end_u = eu;
        }
    }
    if (!can_map && have_properties && vp.periodic()) {
        double sv = start_v;
        double ev = end_v;
        (sv < ev ? sv : ev) += vp.period;
        candidate(start_u, sv, end_u, ev, mp);
        if ((can_map = fits_at_m(mp))) {
            start_v = sv;
            end_v = ev;
        }
    }
    if (!can_map && have_properties && up.periodic() && vp.periodic()) {
        double su = start_u;
        double eu = end_u;
        double sv = start_v;
        double ev = end_v;
        (su < eu ? su : eu) += up.period;
        (sv < ev ? sv : ev) += vp.period;
        candidate(su, sv, eu, ev, mp);
        if ((can_map = fits_at_m(mp))) {
            start_u = su;
            end_u = eu;
            start_v = sv;
            end_v = ev;
        }
    }

    // 5. The map must hold at a third and two thirds of the way.
    VZ_svec last;
    bool have_last = false;
    if (can_map) {
        for (int i = 1; i <= 2 && can_map; ++i) {
            const double t = t0 + i * (t1 - t0) / 3.0;
            VZ_cvec c;
            if (!c.set(curve, t, 0)) {
                can_map = false;
                break;
            }
            last = VZ_svec(surface, mp[0] * t + mp[1], mp[2] * t + mp[3]);
            can_map = last.prepare_derivs(1) && last.coincident(c.pvec());
            have_last = can_map;
        }
        if (can_map)
            set_map(mp);
    }

    // 6. The kind.
    if (k == 1 || k == 2) {
        kind = k;
    } else if (k == 0) {
        auto confirm = [&](bool in_u) {
            if (can_map)
                return true;
            const double mean = in_u ? (start_u + end_u) / 2.0 : (start_v + end_v) / 2.0;
            VZ_cvec points[2];
            int n = 0;
            if (have_m)
                points[n++] = m;
            if (points[n].set(curve, t0 + (t1 - t0) / 2.0, 0))
                ++n;
            for (int i = 0; i < n; ++i) {
                VZ_svec s;
                if (!arc->svec_from_cvec_frustum(&points[i], &s) || !s.uv_are_set())
                    return false;
                if (std::fabs((in_u ? s.u() : s.v()) - mean) >= resnor)
                    return false;
            }
            return true;
        };
        if (std::fabs(end_u - start_u) < resnor)
            kind = confirm(true) ? 1 : 0;
        if (std::fabs(end_v - start_v) < resnor && confirm(false))
            kind = 2;
    }
    if (kind == 0)
        kind = 3;

    // 7. The alignment of an isoparameter arc.
    if (kind == 1 || kind == 2) {
        VZ_svec at;
        VZ_vec3 tangent;
        bool have = false;
        if (can_map && have_last) {
            at = last;
            VZ_cvec c;
            c.set(curve, t0 + 2.0 * (t1 - t0) / 3.0, 1);
            tangent = c.tangent();
            have = true;
        } else if (have_m && curve->svec_from_cvec(&m, surface, &at)) {
            tangent = m.tangent();
            have = true;
        }
        if (have) {
            if (!at.prepare_derivs(1)) {
                kind = 3;
            } else {
                const VZ_vec3 d = kind == 1 ? at.pv() : at.pu();
                alignment = d.dot(tangent) > 0.0;
            }
        }
    }
}

// ------------------------------------------------------ the arc's operations

VZ_sarc_uv_data* V6N_sarc::set_uv_data(VZ_svec* start, VZ_svec* end)
{
    V6N_lock_guard guard(&uv_lock_);
    if (uv_tried_)
        return uv_data_;
    uv_tried_ = true;
    if (!freeform(face_) || !edge_)
        return nullptr;
    VZ_world* w = get_world();
    VZ_surface* surface = face_->surface();
    const VZ_resolution* res = get_res();
    VZ_FVZ_manager* manager = w->fvz_manager();
    const bool seam = is_seam();

    double su = 0.0, sv = 0.0, eu = 0.0, ev = 0.0;
    int k = 0;
    bool have_values = false;
    VZ_svec s_start;
    VZ_svec s_end;
    if (!seam && manager) {
        V6N_F_ISOPAR_TYPE type = V6N_F_ISOPAR_TYPE_UNKNOWN;
        if (manager->call_generic_surface_parameters_of_curve(w->application(), face_->get_ap(), edge_->get_ap(), &su,
                                                              &sv, &eu, &ev, &type) == V6N_F_OUTCOME_OK) {
            k = (type == 1 || type == 2 || type == 3) ? static_cast<int>(type) : 0;
            have_values = true;
            s_start.set(surface, su, sv);
            s_end.set(surface, eu, ev);
        }
    }
    if (!have_values) {
        VZ_cvec a = start_cvec();
        VZ_cvec b = end_cvec();
        svec_from_cvec_frustum(&a, &s_start);
        svec_from_cvec_frustum(&b, &s_end);
        if (!s_start.uv_are_set() || !s_end.uv_are_set()) {
            VZ_parameter_property up;
            VZ_parameter_property vp;
            if (face_->parameter_properties(&up, &vp) && up.kind == 0 && vp.kind == 0 && !up.low_flagged &&
                !up.high_flagged && !vp.low_flagged && !vp.high_flagged) {
                const double corners[4][2] = {
                    {up.low, vp.low}, {up.low, vp.high}, {up.high, vp.low}, {up.high, vp.high}};
                for (const auto& c : corners) {
                    VZ_svec corner(surface, c[0], c[1]);
                    if (!corner.prepare_derivs(0))
                        continue;
                    if (!s_start.uv_are_set() && (corner.p() - a.pvec()).sq() < res->resabs_squared())
                        s_start = corner;
                    if (!s_end.uv_are_set() && (corner.p() - b.pvec()).sq() < res->resabs_squared())
                        s_end = corner;
                }
            }
        }
        const bool ok_start = s_start.prepare_uv(false, 0.0);
        const bool ok_end = s_end.prepare_uv(false, 0.0);
        if (ok_start && ok_end) {
            su = s_start.u();
            sv = s_start.v();
            eu = s_end.u();
            ev = s_end.v();
            have_values = true;
        }
    }
    if (start)
        *start = s_start;
    if (end)
        *end = s_end;

    double box[4] = {1.0, 1.0, -1.0, -1.0};
    if (!seam && manager &&
        manager->call_face_edge_uvbox(w->application(), face_->get_ap(), edge_->get_ap(), box) == V6N_F_OUTCOME_OK) {
        if (box[0] > box[2]) {
            const double x = box[0];
            box[0] = box[2];
            box[2] = x;
        }
        if (box[1] > box[3]) {
            const double x = box[1];
            box[1] = box[3];
            box[3] = x;
        }
        VZ_parameter_property props[2];
        if (face_->parameter_properties(&props[0], &props[1])) {
            for (int d = 0; d < 2; ++d) {
                const VZ_parameter_property& p = props[d];
                double tol = res->resnor();
                if (p.periodic() && start && s_start.uv_are_set() && s_start.prepare_derivs(1)) {
                    const double l = (d == 0 ? s_start.pu() : s_start.pv()).length();
                    if (l > 1e-20)
                        tol = res->resabs() / l;
                }
                double& lo = box[d];
                double& hi = box[d + 2];
                if (p.periodic()) {
                    if (hi - lo > p.period - tol) {
                        lo = p.low - p.period;
                        hi = p.high + p.period;
                    } else {
                        const double width = hi - lo;
                        VZ_pull_into_range(&lo, p.low, p.period);
                        hi = lo + width;
                    }
                } else {
                    lo = lo < p.low ? p.low : (lo > p.high ? p.high : lo);
                    hi = hi < p.low ? p.low : (hi > p.high ? p.high : hi);
                }
            }
        }
    }

    if (!have_values)
        return nullptr;
    uv_data_ = V6N_core_new<VZ_sarc_uv_data>(su, sv, eu, ev, box);
    if (!uv_data_)
        return nullptr;
    uv_data_->analyse(this, k);
    const double resnor = res->resnor();
    if (start && start->uv_are_set() &&
        (std::fabs(start->u() - uv_data_->start_u) > resnor || std::fabs(start->v() - uv_data_->start_v) > resnor))
        start->set(surface, uv_data_->start_u, uv_data_->start_v);
    if (end && end->uv_are_set() &&
        (std::fabs(end->u() - uv_data_->end_u) > resnor || std::fabs(end->v() - uv_data_->end_v) > resnor))
        end->set(surface, uv_data_->end_u, uv_data_->end_v);
    return uv_data_;
}

void V6N_sarc::set_uv_data_record(VZ_sarc_uv_data* data)
{
    V6N_lock_guard guard(&uv_lock_);
    V6N_core_delete(uv_data_);
    uv_data_ = data;
    uv_tried_ = true;
}

VZ_sarc_uv_data* V6N_sarc::get_uv_data()
{
    if (uv_tried_)
        return uv_data_;
    return set_uv_data(nullptr, nullptr);
}

bool V6N_sarc::can_map() const
{
    return uv_data_ && uv_data_->can_map;
}

bool V6N_sarc::isopar_alignment() const
{
    return uv_data_ ? uv_data_->alignment : true;
}

bool V6N_sarc::is_u_constant(double* u)
{
    VZ_sarc_uv_data* d = get_uv_data();
    return d && d->is_u_constant(u);
}

bool V6N_sarc::is_v_constant(double* v)
{
    VZ_sarc_uv_data* d = get_uv_data();
    return d && d->is_v_constant(v);
}

bool V6N_sarc::isopar_data(VZ_isopar* iso)
{
    VZ_sarc_uv_data* d = get_uv_data();
    if (d && d->kind == 1)
        *iso = VZ_isopar(VZ_isopar::VZ_ISOPAR_V_RUNS, d->start_u);
    else if (d && d->kind == 2)
        *iso = VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, d->start_v);
    else
        *iso = VZ_isopar(static_cast<VZ_isopar::type>(2), 0.0);
    return true;
}

const double* V6N_sarc::uvbox()
{
    VZ_sarc_uv_data* d = get_uv_data();
    return d ? d->uv_box() : nullptr;
}

bool V6N_sarc::svec_from_cvec(VZ_cvec* c, VZ_svec* s)
{
    VZ_surface* surface = face_ ? face_->surface() : nullptr;
    if (curve_is_set() && c->curve() == curve())
        return curve()->svec_from_cvec(c, surface, s);
    if (freeform(face_)) {
        if (svec_from_cvec_uv_data(c, s) && s->uv_are_set())
            return true;
        if (svec_from_cvec_frustum(c, s) && s->uv_are_set())
            return true;
        if (edge_ && edge_->curve())
            edge_->curve()->svec_from_cvec(c, surface, s);
        return true;
    }
    s->set(surface, c->pvec());
    return true;
}

bool V6N_sarc::svec_from_cvec_uv_data(VZ_cvec* c, VZ_svec* s)
{
    VZ_surface* surface = face_ ? face_->surface() : nullptr;
    VZ_sarc_uv_data* d = get_uv_data();
    VZ_curve* ec = edge_ ? edge_->curve() : nullptr;
    if (d && d->can_map && d->map() && ec) {
        VZ_cvec start = edge_->start_cvec();
        VZ_cvec point = *c;
        point.curve(ec);
        double t0 = 0.0;
        double t = 0.0;
        if (curve_interval(ec, &start, &point, &t0, &t)) {
            const double* m = d->map();
            s->set(surface, c->pvec(), m[0] * t + m[1], m[2] * t + m[3]);
            VZ_isopar iso;
            isopar_data(&iso);
            if (d->kind == 1 || d->kind == 2)
                s->relax(c->pvec(), iso);
            else
                s->relax(c->pvec(), false, false, 0.0, nullptr);
            return true;
        }
    }
    s->set(surface, c->pvec());
    return true;
}

bool V6N_sarc::svec_from_cvec_frustum(VZ_cvec* c, VZ_svec* s)
{
    if (type() == vbridge_type)
        return false;
    VZ_surface* surface = face_ ? face_->surface() : nullptr;
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (freeform(face_) && manager && edge_ && !(w->new_algorithm() && uv_data_)) {
        VZ_curve* ec = edge_->curve();
        int has_parameter = 0;
        double parameter = 999.0;
        if (ec && (ec->am_i_a(VZ_GEOMETRY_GENCURVE) || ec->am_i_a(VZ_GEOMETRY_BSPLINE_CURVE))) {
            VZ_cvec p = *c;
            p.curve(ec);
            if (ec->parameterise_cvec(&p)) {
                has_parameter = 1;
                parameter = p.t();
            }
        }
        double point[3];
        to_host_frame(face_, c->pvec()).array_out(point);
        double u = 0.0;
        double v = 0.0;
        int exact = 0;
        bool found = false;
        if (is_seam()) {
            const V6N_EDGE_FACE_SENSE side =
                sense() == 1 ? V6N_EDGE_FACE_SENSE_LEFT_SIDED : V6N_EDGE_FACE_SENSE_RIGHT_SIDED;
            found = manager->call_generic_surface_parameters_of_point_on_seam(
                        w->application(), face_->get_ap(), edge_->get_ap(), point, side, has_parameter, parameter,
                        &u, &v, &exact) == V6N_F_OUTCOME_OK;
        }
        if (!found)
            found = manager->call_generic_surface_parameters_of_point_on_curve(w->application(), face_->get_ap(),
                                                                              edge_->get_ap(), point, has_parameter,
                                                                              parameter, &u, &v,
                                                                              &exact) == V6N_F_OUTCOME_OK;
        if (found) {
            s->set(surface, c->pvec(), u, v);
            if (exact)
                return true;
            return s->relax(c->pvec(), false, false, 0.0, nullptr);
        }
    }
    s->set(surface, c->pvec());
    return true;
}
