#include "v6n/geometry/numerics/piftester.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/hidden/cvec.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/face_uv_tests.h"
#include "v6n/model/sarc.h"

namespace {

const VZ_resolution* face_res(V6N_face* face)
{
    return face ? face->get_res() : nullptr;
}

} // namespace

// The least testers. A face without fins is its whole surface, so every
// point of the surface lies in it. A face whose arcs carry parameter data is
// classified in its parameter plane from those data (VZ_uv_point_in_face).
// Otherwise the point is classified by the parity of the fins that cross the
// half-line from the point's parameters (pu, pv) along increasing v, with
// each fin's edge sampled and mapped into the surface's parameters; the
// point stays undecided when it lies within the sampling's reach of a fin,
// or when v is periodic (the half-line would close on itself). The testers'
// own walks along iso-parameter lines and silhouettes belong to the
// engine's numerics.
namespace {

constexpr int samples_per_fin = 64;

// A parameter brought into the period centred on `centre`.
double unwrap(double x, double centre, const VZ_parameter_property& p)
{
    if (!p.periodic() || !(p.period > 0.0))
        return x;
    const double half = p.period / 2.0;
    while (x - centre > half)
        x -= p.period;
    while (x - centre <= -half)
        x += p.period;
    return x;
}

// One piece of a fin's curve between parameters ta and tb, with its end
// points and their (unwrapped) surface parameters.
struct fin_piece {
    double t;
    VZ_vec3 p;
    double u;
    double v;
};

class sampled_parity {
public:
    sampled_parity(VZ_surface* surface, const VZ_parameter_property& up, double pu, double pv, double su, double sv,
                   bool pole, double resabs)
        : surface_(surface), up_(up), pu_(pu), pv_(pv), su_(su), sv_(sv), pole_(pole), resabs_(resabs)
    {
    }

    // The point of the curve at t with its parameters; false when the
    // surface gives none.
    bool piece_at(VZ_curve* curve, double t, fin_piece* out) const
    {
        VZ_cvec c(curve, t, 0);
        VZ_svec s(surface_, c.pvec());
        if (!s.prepare_uv(false, 0.0))
            return false;
        out->t = t;
        out->p = c.pvec();
        out->u = unwrap(s.u(), pu_, up_);
        out->v = s.v();
        return true;
    }

    // Adds the crossings of the piece a-b with the half-line; false when the
    // point is too near the piece to tell. Pieces near the point are split
    // until their chords lie within the resolution of the curve.
    bool count(VZ_curve* curve, const fin_piece& a, const fin_piece& b, int depth, int* crossings) const
    {
        if (up_.periodic() && std::fabs(b.u - a.u) > up_.period / 2.0)
            return true;  // the chord runs over the seam opposite pu
        fin_piece mid;
        if (!piece_at(curve, (a.t + b.t) / 2.0, &mid))
            return false;
        const double sag = (mid.p - (a.p + b.p) * 0.5).length();
        const double margin = 2.0 * sag + resabs_;
        const double mu = pole_ ? 0.0 : margin / su_;
        const double mv = margin / sv_;
        const double lo_u = std::fmin(std::fmin(a.u, b.u), mid.u);
        const double hi_u = std::fmax(std::fmax(a.u, b.u), mid.u);
        const double lo_v = std::fmin(std::fmin(a.v, b.v), mid.v);
        const double hi_v = std::fmax(std::fmax(a.v, b.v), mid.v);
        const bool near = lo_u - mu <= pu_ && pu_ <= hi_u + mu && lo_v - mv <= pv_ && pv_ <= hi_v + mv;
        if (near) {
            if (depth >= 40 || !(sag > 0.25 * resabs_))
                return false;
            return count(curve, a, mid, depth + 1, crossings) && count(curve, mid, b, depth + 1, crossings);
        }
        if ((a.u > pu_) == (b.u > pu_))
            return true;
        const double vc = a.v + (b.v - a.v) * (pu_ - a.u) / (b.u - a.u);
        if (vc > pv_)
            ++*crossings;
        return true;
    }

private:
    VZ_surface* surface_;
    VZ_parameter_property up_;
    double pu_;
    double pv_;
    double su_;
    double sv_;
    bool pole_;
    double resabs_;
};

bool sampled_parity_test(V6N_face* face, bool* inside, VZ_svec* point)
{
    VZ_surface* surface = face->surface();
    VZ_parameter_property up;
    VZ_parameter_property vp;
    if (!surface || !face->parameter_properties(&up, &vp) || vp.periodic())
        return false;
    if (!point->uv_are_set() && !point->prepare_uv(false, 0.0))
        return false;
    if (!point->prepare_derivs(1))
        return false;
    const double resabs = face->get_res()->resabs();
    const double su = point->pu().length();
    const double sv = point->pv().length();
    // At a pole of the parameterisation (a cone's apex, a sphere's pole)
    // every u names the point: the half-line from any of them will do.
    if (!(sv > resabs))
        return false;
    const sampled_parity parity(surface, up, point->u(), point->v(), su, sv, !(su > resabs), resabs);
    int crossings = 0;
    for (int i = 0; i < face->fin_count(); ++i) {
        V6N_edge* edge = face->fin_at(i)->edge();
        VZ_curve* curve = edge ? edge->curve() : nullptr;
        if (!curve)
            return false;
        const double t0 = edge->start_t();
        double t1 = edge->end_t();
        double period = 0.0;
        if (curve->periodic(&period) && period > 0.0) {
            while (t1 <= t0 + resabs)
                t1 += period;
        }
        if (!(t1 > t0))
            return false;
        fin_piece a;
        if (!parity.piece_at(curve, t0, &a))
            return false;
        for (int k = 1; k <= samples_per_fin; ++k) {
            fin_piece b;
            if (!parity.piece_at(curve, t0 + (t1 - t0) * k / samples_per_fin, &b))
                return false;
            if (!parity.count(curve, a, b, 0, &crossings))
                return false;
            a = b;
        }
    }
    *inside = crossings % 2 == 1;
    return true;
}

bool least_test(V6N_face* face, bool* inside, VZ_svec* point)
{
    if (!face || !inside || !point)
        return false;
    if (face->fin_count() == 0) {
        *inside = true;
        return true;
    }
    if (VZ_uv_point_in_face(face, *point, inside))
        return true;
    return sampled_parity_test(face, inside, point);
}

}  // namespace

bool VZ_rs_piftester::test_point(bool* inside, VZ_svec* point)
{
    return least_test(face, inside, point);
}

bool VZ_sp_piftester::test_point(bool* inside, VZ_svec* point)
{
    return least_test(face, inside, point);
}

bool VZ_gs_piftester_open::test_point(bool* inside, VZ_svec* point)
{
    return least_test(face, inside, point);
}

bool VZ_gs_piftester_closed::test_point(bool* inside, VZ_svec* point)
{
    return least_test(face, inside, point);
}

bool VZ_gs_piftester_pinched::test_point(bool* inside, VZ_svec* point)
{
    return least_test(face, inside, point);
}

bool VZ_gs_piftester_any::test_point(bool* inside, VZ_svec* point)
{
    return least_test(face, inside, point);
}

VZ_sp_piftester::VZ_sp_piftester(V6N_face* face)
    : VZ_piftester(face),
      view(face_res(face)),
      has_interior_point(false),
      interior_point(),
      work_plane(),
      work_ray(),
      first_tally(face_res(face)),
      silhouette_plane(),
      silhouette_circle(),
      second_tally(face_res(face)),
      enter_leave(face_res(face))
{
}

VZ_gs_piftester_closed::VZ_gs_piftester_closed(V6N_face* face)
    : VZ_gs_piftester(face),
      work_point(face ? face->surface() : nullptr, 0.0, 0.0),
      first(),
      second(),
      tally(face_res(face)),
      sense(0)
{
    // Without parameter properties both records keep their initial values.
    make_directions(&first, &second);
}

bool VZ_gs_piftester::make_directions(VZ_pif_direction* first, VZ_pif_direction* second)
{
    VZ_surface* surface = face ? face->surface() : nullptr;
    if (!surface)
        return false;
    VZ_geometry::parameter_property_type u_type{}, v_type{};
    double u_low = 0, u_high = 0, u_period = 0, v_low = 0, v_high = 0, v_period = 0;
    int ends = 0;
    if (!surface->parameter_property(&u_type, &u_low, &u_high, &u_period, &v_type, &v_low, &v_high, &v_period, &ends))
        return false;

    const bool u_both_ends = (ends & VZ_SINGULAR_U_LOW) && (ends & VZ_SINGULAR_U_HIGH);
    const bool v_both_ends = (ends & VZ_SINGULAR_V_LOW) && (ends & VZ_SINGULAR_V_HIGH);
    auto fill = [](VZ_pif_direction& d, VZ_isopar::type kind, double held, int type, bool both_ends, bool low_end,
                   double period, double low, double high) {
        d.iso = VZ_isopar(kind, held);
        d.open = type != VZ_geometry::VZ_PARAMETER_PERIODIC && type != VZ_geometry::VZ_PARAMETER_CLOSED && !both_ends;
        d.sign = d.open && low_end ? -1 : 1;
        d.type3 = type == VZ_geometry::VZ_PARAMETER_CLOSED;
        d.periodic = type == VZ_geometry::VZ_PARAMETER_PERIODIC;
        d.period = period;
        d.sample = 0.55 * low + 0.45 * high;
        d.hit = false;
    };
    // u runs along the line v = v low; v runs along the line u = u low.
    VZ_pif_direction u_record, v_record;
    fill(u_record, VZ_isopar::VZ_ISOPAR_U_RUNS, v_low, u_type, u_both_ends, (ends & VZ_SINGULAR_U_LOW) != 0, u_period,
         u_low, u_high);
    fill(v_record, VZ_isopar::VZ_ISOPAR_V_RUNS, u_low, v_type, v_both_ends, (ends & VZ_SINGULAR_V_LOW) != 0, v_period,
         v_low, v_high);
    if (!v_record.open && (u_record.open || (v_both_ends && !u_both_ends))) {
        *first = u_record;
        *second = v_record;
    } else {
        *first = v_record;
        *second = u_record;
    }
    return true;
}

VZ_piftester* VZ_make_piftester(V6N_face* face)
{
    VZ_surface* surface = face ? face->surface() : nullptr;
    if (surface && surface->is_ruled())
        return V6N_core_new<VZ_rs_piftester>(face);
    if (surface && surface->am_i_a(VZ_GEOMETRY_SPHERE))
        return V6N_core_new<VZ_sp_piftester>(face);
    return V6N_core_new<VZ_gs_piftester_any>(face);
}

VZ_cvec V6N_sarc_clipped_start_cvec(V6N_sarc* arc)
{
    return arc->type() != 0 ? arc->start_cvec() : arc->start_clip_cvec();
}

VZ_cvec V6N_sarc_clipped_end_cvec(V6N_sarc* arc)
{
    return arc->type() != 0 ? arc->end_cvec() : arc->end_clip_cvec();
}
