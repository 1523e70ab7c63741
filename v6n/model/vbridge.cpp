// Bridges across the gaps between two fins of a tolerant face: straight
// segments in the face's parameter plane.

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/surfcurve.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/sarc_uv_data.h"

V6N_vbridge::V6N_vbridge(V6N_fin* a, V6N_fin* b, VZ_svec* sa, VZ_svec* sb, double tol)
    : V6N_sarc(a->face(), a->edge()), start_fin_(a), end_fin_(b), point_{0.0, 0.0, 0.0}
{
    set_tolerance(tol);
    V6N_face* f = face();
    VZ_surface* surface = f ? f->surface() : nullptr;
    const double ua = sa->u();
    const double va = sa->v();
    double ub = sb->u();
    double vb = sb->v();
    double period = 0.0;
    if (surface && surface->periodic_in_u(&period)) {
        if (ub - ua > period / 2.0)
            ub -= period;
        else if (ub - ua < -period / 2.0)
            ub += period;
    }
    if (surface && surface->periodic_in_v(&period)) {
        if (vb - va > period / 2.0)
            vb -= period;
        else if (vb - va < -period / 2.0)
            vb += period;
    }
    double L = std::sqrt((ub - ua) * (ub - ua) + (vb - va) * (vb - va));
    if (L < 1e-20)
        L = 1.0;
    const double t[2] = {0.0, L};
    const double u[2] = {ua, ub};
    const double v[2] = {va, vb};
    const double du[2] = {(ub - ua) / L, (ub - ua) / L};
    const double dv[2] = {(vb - va) / L, (vb - va) / L};
    // A two-knot spline is its own march: no chord of it was measured.
    VZ_uvspline* curve = surface ? V6N_core_new<VZ_uvspline>(surface, 2, t, u, v, du, dv, 0.0, edge()) : nullptr;
    if (curve) {
        VZ_cvec start(curve, 0.0, 1);
        VZ_cvec end(curve, L, 1);
        set_curve(&start, &end, f ? f->my_transform() : nullptr);
        if (bounds()) {
            const VZ_vec3 mid = (bounds()[0]->pvec() + bounds()[1]->pvec()) * 0.5;
            mid.array_out(point_);
        }
    }
    const double box[4] = {ua < ub ? ua : ub, va < vb ? va : vb, ua < ub ? ub : ua, va < vb ? vb : va};
    VZ_sarc_uv_data* data = V6N_core_new<VZ_sarc_uv_data>(ua, va, ub, vb, box);
    if (data) {
        const double resnor = get_res()->resnor();
        const int k = std::fabs(ua - ub) < resnor ? 1 : (std::fabs(va - vb) < resnor ? 2 : 3);
        data->analyse(this, k);
        set_uv_data_record(data);
    }
}

V6N_vbridge::V6N_vbridge(V6N_vbridge* source, V6N_fin* a, V6N_fin* b)
    : V6N_sarc(a->face(), a->edge()), start_fin_(a), end_fin_(b), point_{0.0, 0.0, 0.0}
{
    set_tolerance(source->tolerance());
    VZ_sarc_uv_data* data = source->get_uv_data();
    if (data) {
        VZ_sarc_uv_data* copy = V6N_core_new<VZ_sarc_uv_data>(*data);
        if (copy)
            set_uv_data_record(copy);
    }
    VZ_curve* c = source->curve();
    if (c && c->am_i_a(VZ_GEOMETRY_UVSPLINE) && source->curve_is_set()) {
        VZ_uvspline* curve = V6N_core_new<VZ_uvspline>(*static_cast<VZ_uvspline*>(c));
        if (curve) {
            if (VZ_surface* surface = face() ? face()->surface() : nullptr)
                curve->set_surface(surface);
            curve->replicate_march(static_cast<VZ_uvspline*>(c), nullptr);
            // The copy's bounds are placed by the replica face's surface;
            // the arc keeps them, and the point, in the edge's local frame.
            VZ_cvec start;
            VZ_cvec end;
            if (curve->bounds(&start, &end)) {
                VZ_transform3* t = edge() ? edge()->my_transform() : nullptr;
                set_curve(&start, &end, t);
                VZ_vec3 mid = (start.pvec() + end.pvec()) * 0.5;
                if (t && !t->am_i_identity(get_res())) {
                    VZ_transform3 inverse;
                    inverse.set_inverse(t);
                    inverse.apply(&mid);
                }
                mid.array_out(point_);
            } else {
                V6N_core_delete(curve);
            }
        }
    }
}

V6N_vbridge::~V6N_vbridge() = default;

int V6N_vbridge::sense() const
{
    return face() && face()->change_fin_chirality() ? -1 : 1;
}

VZ_vec3 V6N_vbridge::point() const
{
    VZ_vec3 p(point_);
    const VZ_transform3* t = edge() ? edge()->my_transform() : nullptr;
    if (!VZ_transform3::is_identity(t))
        t->apply(&p);
    return p;
}

void V6N_vbridge::get_boxes(const VZ_view& view, VZ_box2* box, VZ_interval* depth)
{
    const VZ_vec3 p = point();
    view.set_point_box(box, p);
    box->extend_box(tolerance());
    if (!box->is_valid())
        box->set_infinite(get_res()->infinity());
    if (depth) {
        const double d = view.depth(p);
        depth->set(d - tolerance(), d + tolerance());
    }
}
