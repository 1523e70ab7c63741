#include <cmath>
#include <memory>

#include "kln3/base/cir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/jiggled_compute_scope.h"
#include "kln3/geometry/new_geo_3d.h"
#include "kln3/nodes/g_node.h"
#include "kln3/place/geo_3d.h"

// Dimension points: the points of the two ends at which a dimension is
// measured, found from the help points and checked against the chosen
// roots, and the distances, half spaces and orientations measured there.

namespace {

constexpr int distance_type = 0;
constexpr int intersect_type = 100;
constexpr int directed_distance_type = 102;
constexpr int parameter1_type = 105;
constexpr int parameter2_type = 106;
constexpr int spline_cp_coi_type = 115;
constexpr int surface_normal_type = 61;

bool surface_like(int t) { return (t >= KLN3_GT_PLANE && t <= KLN3_GT_CONE) || (t >= 12 && t <= 16); }
bool round_kind(int t) { return t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_SPHERE; }

// Passes a curve-length mark from the help point a search marked to the
// caller's point when that has none.
void carry_curve_length_ref(KLN3_help_point* from, KLN3_help_point* to)
{
    if (from->unmapped() && !to->unmapped())
        to->add_curve_length_ref();
}

// The centre element of a round end for the reflections: a circle's or a
// sphere's centre, the foot of p on a cylinder's axis.
KLN3_vec_3d centre_element(KLN3_geometry* g, int t, const KLN3_vec_3d& p)
{
    if (t == KLN3_GT_CYLINDER) {
        const KLN3_vec_3d c = g->value();
        const KLN3_vec_3d d = g->direction().vec_3d();
        return c + ((p - c) % d) * d;
    }
    return g->value();
}

}  // namespace

dp_return KLN3_dimension_data::find_help_points(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot,
                                                KLN3_help_point* p1, KLN3_help_point* p2, int step)
{
    const int t1 = applies_to(g1, true), t2 = applies_to(g2, false);
    const bool r1 = round_kind(t1), r2 = round_kind(t2);
    if (!r1 && !r2)
        return KLN3_DP_CONSISTENT;
    if (t1 == KLN3_GT_CIRCLE || t2 == KLN3_GT_CIRCLE) {
        const KLN3_alias_type a1 = (t1 == KLN3_GT_CYLINDER || t1 == KLN3_GT_SPHERE) ? KLN3_ALIAS_CENTRE : alias_type_of(true);
        const KLN3_alias_type a2 =
            (t2 == KLN3_GT_CYLINDER || t2 == KLN3_GT_SPHERE) ? KLN3_ALIAS_CENTRE : alias_type_of(false);
        if (!g1->same_coplanar_class(a1, g2, a2) && !g1->coplanar(a1, g2, a2))
            return KLN3_DP_CONSISTENT;
    }
    KLN3_vec_3d P1 = p1->vector(), P2 = p2->vector();
    KLN3_vec_3d C1 = r1 ? centre_element(g1, t1, P1) : P1;
    KLN3_vec_3d C2 = r2 ? centre_element(g2, t2, r1 ? C1 : P2) : P2;
    if (r2 && t2 == KLN3_GT_CYLINDER)
        C2 = centre_element(g2, t2, r1 ? C1 : P2);
    KLN3_dir_3d n;
    KLN3_vec_3d N1(0.0, 0.0, 0.0), N2(0.0, 0.0, 0.0);
    auto normal_at = [&](KLN3_geometry* g, int t, KLN3_help_point* h, KLN3_vec_3d* out) {
        if (surface_like(t) && g->surface_normal(h, &n, KLN3_ALIAS_NONE))
            *out = n.vec_3d();
    };
    normal_at(g1, t1, p1, &N1);
    normal_at(g2, t2, p2, &N2);
    switch (step) {
    case 0:
    case 1:
        break;
    case 2:
        if (!r1)
            return KLN3_DP_OTHER_ROOT;
        P1 = 2.0 * C1 - P1;
        N1 = -N1;
        break;
    case 3:
        if (!r2)
            return KLN3_DP_OTHER_ROOT;
        P2 = 2.0 * C2 - P2;
        N2 = -N2;
        break;
    case 4:
        if (!r1 || !r2)
            return KLN3_DP_OTHER_ROOT;
        P1 = 2.0 * C1 - P1;
        N1 = -N1;
        break;
    default:
        return KLN3_DP_OTHER_ROOT;
    }
    if (step >= 2) {
        p1->set_value(P1);
        p2->set_value(P2);
    }
    return equal_roots(P1, P2, C1, C2, N1, N2, croot, m_type == distance_type, g1, g2);
}

dp_return KLN3_dimension_data::get_dimension_points(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot,
                                                    KLN3_help_point* p1, KLN3_help_point* p2, KLN3_alias_type a1,
                                                    KLN3_alias_type a2, int* nr_info)
{
    const bool locked1 = help_point_available(true) && hp_locked(true);
    const bool locked2 = help_point_available(false) && hp_locked(false);
    KLN3_jiggled_compute_scope jiggled(this, g1, g2);
    const dp_return d = get_dimension_points_core(g1, g2, croot, p1, p2, a1, a2, nr_info);
    if (d < KLN3_DP_OTHER_ROOT || !(locked1 || locked2))
        return d;
    // Locked ends take back their own help points; the other end follows
    // as the turning point seen from there.
    const bool first = locked1;
    KLN3_help_point* fixed = first ? p1 : p2;
    KLN3_help_point* moving = first ? p2 : p1;
    take_back_help_point(first, first ? g1 : g2, fixed);
    if (locked1 && locked2)
        return d;
    KLN3_g3_globals& glob = g3_globals();
    KLN3_geo_3d* q = KLN3_new_geo_3d(first ? g2 : g1, first ? m_alias_type2 : m_alias_type1);
    if (q) {
        KLN3_vec_3d from = fixed->vector();
        KLN3_help_vector on_point(glob, from);
        from.turning_point(glob, &on_point, q, moving, &on_point, moving, nullptr, false, nullptr);
        q->erase();
    }
    return d;
}

void KLN3_dimension_data::take_back_help_point(bool first, KLN3_geometry* g, KLN3_help_point* p)
{
    const int t = g->type();
    if (t == KLN3_GT_SWEEP_SURFACE || t == KLN3_GT_SWEEP_SPLINE_SURFACE) {
        // Along the sweep by the profile's move from the point's own
        // parameter to the recorded one.
        const double own = p->parameter();
        const double recorded = help_parameter(g);
        KLN3_vec_3d at_own, at_recorded;
        g->sweep_evaluator(own, &at_own, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, true);
        g->sweep_evaluator(recorded, &at_recorded, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, true);
        p->set_value(p->vector() + (at_recorded - at_own));
        p->set_value(recorded);
        return;
    }
    if (t == KLN3_GT_SPIN_SURFACE) {
        double hu = 0.0, hv = 0.0, u = 0.0, v = 0.0;
        help_uv_parameters(g, &hu, &hv, nullptr);
        p->uv_parameters(&u, &v);
        p->set_uv_values(hu, v);
        return;
    }
    enquire_help_point(first, p);
}

dp_return KLN3_dimension_data::get_dimension_points_core(KLN3_geometry* g1, KLN3_geometry* g2,
                                                         const KLN3_croot& croot, KLN3_help_point* p1,
                                                         KLN3_help_point* p2, KLN3_alias_type a1, KLN3_alias_type a2,
                                                         int* nr_info)
{
    KLN3_g3_globals& glob = g3_globals();
    const bool have1 = help_point_available(true), have2 = help_point_available(false);
    const int t1 = g1->alias_type(a1), t2 = g2->alias_type(a2);

    if (m_type == intersect_type && intersect_points(g1, g2, p1, p2))
        return KLN3_DP_CONSISTENT;
    if (m_type == surface_normal_type)
        return relax_surface_normal_parameters(g1, g2, p1, p2);
    if (have1 || have2) {
        KLN3_jiggled_compute_scope jiggled(this, g1, g2);
        KLN3_help_point h1(glob, g1, a1), h2(glob, g2, a2);
        if (have1)
            KLN3_dm_help_point(g1, this, true, &h1);
        if (have2)
            KLN3_dm_help_point(g2, this, false, &h2);
        if (have1 && !have2)
            h2.set_value(g2->projected_point(h1.vector(), a2));
        if (have2 && !have1)
            h1.set_value(g1->projected_point(h2.vector(), a1));
        if (!g1->turning_point(&h1, g2, &h2, p1, p2, a1, a2, nr_info)) {
            p1->set_value(&h1);
            p2->set_value(&h2);
            return KLN3_DP_HELP_POINTS;
        }
    } else {
        KLN3_vec_3d q1, q2;
        if (!g1->near_point(&q1, &q2, g2, a1, a2))
            return KLN3_DP_NONE;
        p1->set_value(q1);
        p2->set_value(q2);
    }
    const KLN3_sroot& sr = m_sroot;
    const bool both_surfaces = surface_like(t1) && surface_like(t2) && effective_type() == 0;
    if (sr.is_init() && sr.hs_specified() && both_surfaces) {
        KLN3_pla_3d tp1, tp2;
        if (g1->tangent_plane(p1, &tp1, a1) && g2->tangent_plane(p2, &tp2, a2)) {
            const double L = KLN3_tolerance::linear(glob);
            const KLN3_vec_3d n1 = tp1.direction().vec_3d(), n2 = tp2.direction().vec_3d();
            const double r = n1 % (tp2.base_point() - tp1.base_point());
            bool first_agrees = true;
            if (std::fabs(r) > L)
                first_agrees = (r > 0.0 && sr.active_hs_specified_positive()) ||
                               (r < 0.0 && sr.active_hs_specified_negative());
            if (first_agrees) {
                const double t = n2 % (tp1.base_point() - tp2.base_point());
                if (std::fabs(t) <= L || (t > 0.0 && sr.other_hs_specified_positive()) ||
                    (t < 0.0 && sr.other_hs_specified_negative()))
                    return KLN3_DP_CONSISTENT;
            }
        }
    }
    if (sr.is_init() && sr.so_specified() && both_surfaces) {
        KLN3_pla_3d tp1, tp2;
        if (g1->tangent_plane(p1, &tp1, a1) && g2->tangent_plane(p2, &tp2, a2)) {
            const double f = tp1.direction().vec_3d() % tp2.direction().vec_3d();
            if (!(std::fabs(f) < KLN3_tolerance::angular(glob)) &&
                ((f > 0.0 && sr.so_specified_align()) || (f < 0.0 && sr.so_specified_anti_align())))
                return KLN3_DP_CONSISTENT;
        }
    }
    if (m_type == distance_type && sr.is_init()) {
        if (surface_like(t1) && !surface_like(t2) &&
            (sr.active_hs_specified_positive() || sr.active_hs_specified_negative()))
            return KLN3_DP_CONSISTENT;
        if (surface_like(t2) && !surface_like(t1) &&
            (sr.other_hs_specified_positive() || sr.other_hs_specified_negative()))
            return KLN3_DP_CONSISTENT;
    }
    if (croot.croot() != 0 && ((round_kind(t1) && have1) || (round_kind(t2) && have2)))
        return find_help_points(g1, g2, croot, p1, p2, 0);
    return KLN3_DP_CONSISTENT;
}

dp_return KLN3_dimension_data::get_improved_dimension_points(KLN3_geometry* g1, KLN3_geometry* g2,
                                                             const KLN3_croot& croot, KLN3_help_point* p1,
                                                             KLN3_help_point* p2, KLN3_alias_type a1,
                                                             KLN3_alias_type a2, int* nr_info)
{
    const bool round = round_kind(g1->type()) || round_kind(g2->type());
    const dp_return r = get_dimension_points(g1, g2, croot, p1, p2, a1, a2, nr_info);
    if (!round || r == KLN3_DP_NONE || r == KLN3_DP_HELP_POINTS || r == KLN3_DP_CONSISTENT)
        return r;
    for (int step = 1; step <= 4; ++step)
        if (find_help_points(g1, g2, croot, p1, p2, step) == KLN3_DP_CONSISTENT)
            return KLN3_DP_CONSISTENT;
    for (int step = 0; step <= 4; ++step) {
        const dp_return s = find_help_points(g1, g2, croot, p1, p2, step);
        if (s == KLN3_DP_REVERSED || s == KLN3_DP_CONSISTENT)
            return s;
    }
    return KLN3_DP_OTHER_ROOT;
}

int KLN3_dimension_data::correct_dimension_points(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot,
                                                  double value, KLN3_help_point* p1, KLN3_help_point* p2,
                                                  KLN3_alias_type a1, KLN3_alias_type a2)
{
    KLN3_g3_globals& glob = g3_globals();
    const double L = KLN3_tolerance::linear(glob);
    KLN3_help_point h1(glob, g1, a1), h2(glob, g2, a2);
    if (get_dimension_points(g1, g2, croot, &h1, &h2, a1, a2, nullptr) == KLN3_DP_NONE)
        return 0;
    carry_curve_length_ref(&h1, p1);
    carry_curve_length_ref(&h2, p2);
    const double t = (h1.vector() - h2.vector()).length();
    if (std::fabs(t - value) < L) {
        p1->set_value(&h1);
        p2->set_value(&h2);
        return 1;
    }
    const bool round = round_kind(applies_to(g1, true)) || round_kind(applies_to(g2, false));
    if (!round) {
        if (std::fabs(-t - value) < L) {
            p1->set_value(&h1);
            p2->set_value(&h2);
            return -1;
        }
    } else {
        for (int step = 1; step <= 4; ++step) {
            KLN3_help_point k1(h1), k2(h2);
            const dp_return s = find_help_points(g1, g2, croot, &k1, &k2, step);
            if (s != KLN3_DP_REVERSED && s != KLN3_DP_CONSISTENT)
                continue;
            const double sign = s == KLN3_DP_REVERSED ? -1.0 : 1.0;
            const double tn = (k1.vector() - k2.vector()).length();
            if (std::fabs(sign * tn - value) < L) {
                p1->set_value(&k1);
                p2->set_value(&k2);
                return static_cast<int>(sign);
            }
        }
    }
    if (std::fabs(value) < L && g1->n_parameters(KLN3_ALIAS_NONE) == 0 && g2->n_parameters(KLN3_ALIAS_NONE) == 0) {
        KLN3_vec_3d q1, q2;
        if (g1->near_point(&q1, &q2, g2, a1, a2) && std::fabs((q1 - q2).length() - value) <= L) {
            p1->set_value(q1);
            p2->set_value(q2);
            return 1;
        }
    }
    return 0;
}

bool KLN3_corrected_dimension_points(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_dimension_data* data,
                                     const KLN3_croot& croot, bool use_value, double value, KLN3_help_point* p1,
                                     KLN3_help_point* p2)
{
    if (!data->help_point_available(true) && !data->help_point_available(false))
        return false;
    KLN3_g3_globals& glob = data->g3_globals();
    const KLN3_alias_type a1 = data->alias_type_of(true), a2 = data->alias_type_of(false);
    KLN3_help_point h1(glob, g1, a1), h2(glob, g2, a2);
    const bool corrected = use_value && data->correct_dimension_points(g1, g2, croot, value, &h1, &h2, a1, a2) != 0;
    if (!corrected && data->get_improved_dimension_points(g1, g2, croot, &h1, &h2, a1, a2, nullptr) == KLN3_DP_NONE)
        return false;
    carry_curve_length_ref(&h1, p1);
    carry_curve_length_ref(&h2, p2);
    KLN3_jiggled_compute_scope jiggled(data, g1, g2);
    p1->set_value(&h1);
    p2->set_value(&h2);
    return true;
}

void KLN3_dimension_data::best_dimension_points(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot,
                                                KLN3_help_point* p1, KLN3_help_point* p2, int* nr_info,
                                                bool help_first, double value)
{
    if (m_type == intersect_type && intersect_points(g1, g2, p1, p2))
        return;
    if (help_first && KLN3_corrected_dimension_points(g1, g2, this, croot, true, value, p1, p2))
        return;
    const KLN3_alias_type a1 = alias_type_of(true), a2 = alias_type_of(false);
    const dp_return r = get_improved_dimension_points(g1, g2, croot, p1, p2, a1, a2, nr_info);
    if (r == KLN3_DP_HELP_POINTS || r == KLN3_DP_CONSISTENT)
        return;
    const bool have1 = help_point_available(true), have2 = help_point_available(false);
    if (have1 && have2) {
        enquire_help_point(true, p1);
        enquire_help_point(false, p2);
    } else if (have1) {
        enquire_help_point(true, p1);
        p2->set_value(g2->projected_point(p1->vector(), a2));
    } else if (have2) {
        enquire_help_point(false, p2);
        p1->set_value(g1->projected_point(p2->vector(), a1));
    } else {
        KLN3_vec_3d q1, q2;
        g2->near_point(&q2, &q1, g1, a2, a1);
        p1->set_value(q1);
        p2->set_value(q2);
    }
}

bool KLN3_dimension_data::measured_distance(double* out, KLN3_geometry* g1, KLN3_geometry* g2,
                                            const KLN3_croot& croot, bool use_value, double value,
                                            KLN3_help_point** out1, KLN3_help_point** out2, bool signed_wanted,
                                            bool flip1, bool flip2, KLN3_vec_3d* direction, bool chosen_half_spaces)
{
    double s = 1.0;
    if (chosen_half_spaces || (signed_wanted != chosen_half_spaces && allowed_signed_distance(g1, g2, true))) {
        auto swap_sides = [](KLN3_half_space h, bool flip) {
            if (!flip || h == KLN3_HALF_SPACE_NOT_SPECIFIED)
                return h;
            return h == KLN3_HALF_SPACE_POSITIVE ? KLN3_HALF_SPACE_NEGATIVE : KLN3_HALF_SPACE_POSITIVE;
        };
        auto end_disagrees = [&](KLN3_geometry* g, KLN3_geometry* h, bool first, bool flip) {
            if (m_type != distance_type || !g->a_surface() || !surface_like(applies_to(g, first)))
                return false;
            KLN3_half_space c = raw_half_space(first);
            if (chosen_half_spaces && c == KLN3_HALF_SPACE_NOT_SPECIFIED)
                c = first ? m_sroot.active_hs() : m_sroot.other_hs();
            const KLN3_half_space m = swap_sides(measure_half_space(g, h, true, first, false, false), flip);
            return c != KLN3_HALF_SPACE_NOT_SPECIFIED && m != KLN3_HALF_SPACE_NOT_SPECIFIED && c != m;
        };
        if (end_disagrees(g1, g2, true, flip1) || end_disagrees(g2, g1, false, flip2))
            s = -1.0;
    }
    if (n_help_points() == 0) {
        if (m_type == directed_distance_type || m_type == parameter1_type || m_type == parameter2_type) {
            *out = 0.0;
            return true;
        }
        if (m_type == spline_cp_coi_type)
            return measured_spline_cp_coi(out, g1, g2, m_internal ? m_internal->spline_cp_index() : -1);
        KLN3_dir_3d d;
        KLN3_g_node* node = nullptr;
        const KLN3_directed_type dt = directed_distance(&d, &node);
        if (dt == KLN3_FIXED_DIRECTION || dt == KLN3_PARALLEL_TO_GEOM) {
            if (node && node->geometry())
                d = node->geometry()->direction();
            *out = (g2->value() - g1->value()) % d.vec_3d();
            return true;
        }
        const bool ok = g1->measured_distance(g2, out, alias_type_of(true), alias_type_of(false), direction);
        *out *= s;
        return ok;
    }
    KLN3_g3_globals& glob = g3_globals();
    const KLN3_alias_type a1 = alias_type_of(true), a2 = alias_type_of(false);
    std::unique_ptr<KLN3_help_point> q1(new KLN3_help_point(glob, g1, a1));
    std::unique_ptr<KLN3_help_point> q2(new KLN3_help_point(glob, g2, a2));
    bool ok = false;
    if (use_value && correct_dimension_points(g1, g2, croot, value, q1.get(), q2.get(), a1, a2) != 0) {
        if (direction)
            *direction = q2->vector() - q1->vector();
        *out = value;
        ok = true;
    } else {
        const dp_return r = get_improved_dimension_points(g1, g2, croot, q1.get(), q2.get(), a1, a2, nullptr);
        const KLN3_vec_3d v = q2->vector() - q1->vector();
        if (r == KLN3_DP_OTHER_ROOT || r == KLN3_DP_CONSISTENT) {
            if (direction)
                *direction = v;
            *out = s * v.length();
            ok = true;
        } else if (r == KLN3_DP_REVERSED) {
            if (direction)
                *direction = -v;
            *out = -v.length();
            ok = true;
        }
    }
    if (out1)
        *out1 = q1.release();
    if (out2)
        *out2 = q2.release();
    return ok;
}

bool KLN3_dimension_data::measured_effective_distance(double* out, KLN3_geometry* g1, KLN3_geometry* g2,
                                                      const KLN3_croot& croot, KLN3_alias_type a1,
                                                      KLN3_alias_type a2, bool use_value, double value)
{
    if (n_help_points() == 0)
        return g1->measured_distance(g2, out, a1, a2, nullptr);
    KLN3_g3_globals& glob = g3_globals();
    KLN3_help_point q1(glob, g1, a1), q2(glob, g2, a2);
    if (use_value && correct_dimension_points(g1, g2, croot, value, &q1, &q2, a1, a2) != 0) {
        *out = value;
        return true;
    }
    const dp_return r = get_improved_dimension_points(g1, g2, croot, &q1, &q2, a1, a2, nullptr);
    const double d = (q2.vector() - q1.vector()).length();
    if (r == KLN3_DP_OTHER_ROOT || r == KLN3_DP_CONSISTENT) {
        *out = d;
        return true;
    }
    if (r == KLN3_DP_REVERSED) {
        *out = -d;
        return true;
    }
    return false;
}

KLN3_half_space KLN3_dimension_data::measure_half_space(KLN3_geometry* g, KLN3_geometry* h, bool accuracy,
                                                        bool g_is_first, bool onto_axis, bool snap_to_centre)
{
    KLN3_g3_globals& glob = g3_globals();
    const double L = KLN3_tolerance::linear(glob);
    const double e = accuracy ? KLN3_tolerance::linear_accuracy(glob) : L;
    const KLN3_alias_type ag = alias_type_of(g_is_first), ah = alias_type_of(!g_is_first);
    if (!surface_like(g->alias_type(ag)))
        return KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_geometry* g1 = g_is_first ? g : h;
    KLN3_geometry* g2 = g_is_first ? h : g;
    KLN3_help_point d1(glob, g1, alias_type_of(true)), d2(glob, g2, alias_type_of(false));
    best_dimension_points(g1, g2, KLN3_croot(m_croot), &d1, &d2, nullptr, false, 0.0);
    KLN3_help_point* on_g = g_is_first ? &d1 : &d2;
    KLN3_vec_3d p = on_g->vector();
    KLN3_vec_3d q = (g_is_first ? &d2 : &d1)->vector();
    KLN3_vec_3d n;
    if (g->type() == KLN3_GT_CONE && ag == KLN3_ALIAS_PLANE) {
        n = g->direction().vec_3d();
    } else {
        KLN3_dir_3d nd;
        if (!g->surface_normal(on_g, &nd, ag))
            return KLN3_HALF_SPACE_NOT_SPECIFIED;
        n = nd.vec_3d();
    }
    if (angle_implied(g1, g2) && !implied_angle_satisfied(g1, g2)) {
        p = help_point_available(g_is_first) ? help_vector(g_is_first) : g->value();
        q = help_point_available(!g_is_first) ? help_vector(!g_is_first) : h->value();
    }
    if (onto_axis) {
        const KLN3_cir_3d c(h);
        q = c.axis().projected_vec(glob, q);
    }
    if (snap_to_centre && round_kind(h->alias_type(ah)) && (q - p).length() < L)
        q = h->value();
    const double o = n % (q - p);
    if (o > e)
        return KLN3_HALF_SPACE_POSITIVE;
    if (o < -e)
        return KLN3_HALF_SPACE_NEGATIVE;
    return KLN3_HALF_SPACE_NOT_SPECIFIED;
}

double KLN3_dimension_data::actual_surface_orientation(KLN3_geometry* g1, KLN3_geometry* g2, bool help_first,
                                                       double value)
{
    const KLN3_alias_type a1 = alias_type_of(true), a2 = alias_type_of(false);
    if (!surface_like(g1->alias_type(a1)) || !surface_like(g2->alias_type(a2)))
        return 0.0;
    KLN3_jiggled_compute_scope jiggled(this, g1, g2);
    KLN3_g3_globals& glob = g3_globals();
    KLN3_help_point h1(glob, g1, a1), h2(glob, g2, a2);
    best_dimension_points(g1, g2, KLN3_croot(m_croot), &h1, &h2, nullptr, help_first, value);
    if (angle_implied(g1, g2) && !implied_angle_satisfied(g1, g2)) {
        auto projectable = [](KLN3_geometry* g) {
            const int t = g->type();
            return !(t == KLN3_GT_CIRCLE || t == KLN3_GT_ELLIPSE || t == KLN3_GT_TORUS || t == KLN3_GT_CONE ||
                     (t >= 9 && t <= 16));
        };
        const bool both = projectable(g1) && projectable(g2);
        auto replace = [&](KLN3_help_point* h, bool first, KLN3_geometry* g, KLN3_alias_type a, KLN3_geometry* o,
                           KLN3_alias_type b) {
            if (help_point_available(first)) {
                h->set_value(help_vector(first));
            } else if (both) {
                h->set_value(g->projected_point(o->projected_point(g->value(), b), a));
            } else {
                h->set_value(g->value());
            }
        };
        replace(&h1, true, g1, a1, g2, a2);
        replace(&h2, false, g2, a2, g1, a1);
    }
    KLN3_dir_3d n1, n2;
    if (!g1->surface_normal(&h1, &n1, a1) || !g2->surface_normal(&h2, &n2, a2))
        return 0.0;
    return n1.vec_3d() % n2.vec_3d();
}

KLN3_surface_orientation KLN3_dimension_data::measure_surface_orientation(KLN3_geometry* g1, KLN3_geometry* g2,
                                                                          bool help_first, double value)
{
    const double s = actual_surface_orientation(g1, g2, help_first, value);
    const double a = KLN3_tolerance::angular(g3_globals());
    if (s > a)
        return KLN3_SURFACE_ORIENTATION_ALIGN;
    if (s < -a)
        return KLN3_SURFACE_ORIENTATION_ANTI_ALIGN;
    return KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
}

bool KLN3_dimension_data::get_help_vectors(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_vec_3d* P1, KLN3_vec_3d* P2,
                                           KLN3_vec_3d* N1, KLN3_vec_3d* N2)
{
    const int t1 = applies_to(g1, true), t2 = applies_to(g2, false);
    if (!round_kind(t1) && !round_kind(t2))
        return false;
    KLN3_g3_globals& glob = g3_globals();
    const KLN3_alias_type a1 = alias_type_of(true), a2 = alias_type_of(false);
    KLN3_help_point h1(glob, g1, a1), h2(glob, g2, a2);
    // When no points are found the outputs stay as they were.
    if (get_dimension_points(g1, g2, KLN3_croot(0), &h1, &h2, a1, a2, nullptr) == KLN3_DP_NONE)
        return true;
    *P1 = h1.vector();
    *P2 = h2.vector();
    KLN3_dir_3d n;
    *N1 = KLN3_vec_3d(0.0, 0.0, 0.0);
    *N2 = KLN3_vec_3d(0.0, 0.0, 0.0);
    if (surface_like(t1) && g1->surface_normal(&h1, &n, KLN3_ALIAS_NONE))
        *N1 = n.vec_3d();
    if (surface_like(t2) && g2->surface_normal(&h2, &n, KLN3_ALIAS_NONE))
        *N2 = n.vec_3d();
    return true;
}

KLN3_croot KLN3_dimension_data::find_circle_root(KLN3_geometry* g1, KLN3_geometry* g2, bool use)
{
    // Points the search leaves undefined give whatever root they give; the
    // origin keeps that case deterministic.
    KLN3_vec_3d P1(0.0, 0.0, 0.0), P2(0.0, 0.0, 0.0), N1(0.0, 0.0, 0.0), N2(0.0, 0.0, 0.0);
    if (!use || !get_help_vectors(g1, g2, &P1, &P2, &N1, &N2))
        return KLN3_croot(0);
    const KLN3_vec_3d C1 =
        round_kind(applies_to(g1, true)) ? g1->projected_point(P1, KLN3_ALIAS_CENTRE) : P1;
    const KLN3_vec_3d C2 =
        round_kind(applies_to(g2, false)) ? g2->projected_point(P2, KLN3_ALIAS_CENTRE) : P2;
    return circle_root(g1, g2, P1, P2, C1, C2, N1, N2, false);
}

void KLN3_dimension_data::set_circle_root(KLN3_geometry* g1, KLN3_geometry* g2)
{
    if (effective_type() != 0)
        return;
    const bool round = round_kind(applies_to(g1, true)) || round_kind(applies_to(g2, false));
    const KLN3_croot r = find_circle_root(g1, g2, round);
    m_basic_croot = r;
    m_croot = r;
}

bool KLN3_dimension_data::identical_data(KLN3_dimension_data* other, KLN3_geometry* g1, KLN3_geometry* g2)
{
    constexpr int angle_type = 1;
    if (!other || other->type() != m_type)
        return false;
    KLN3_g3_globals& glob = g3_globals();
    if (has_value() && other->has_value()) {
        const double tol = m_type == angle_type ? KLN3_tolerance::angular(glob) : KLN3_tolerance::linear(glob);
        if (std::fabs(value() - other->value()) > tol)
            return false;
    }
    if (other->surface_orientable(g1, g2) && other->has_orientation() &&
        other->cached_surface_orientation() != KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED &&
        measure_surface_orientation(g1, g2, true, 0.0) != other->cached_surface_orientation())
        return false;
    if (g1->directed() && g2->directed() && other->has_align() &&
        other->alignment() != KLN3_ALIGNMENT_NOT_SPECIFIED && measure_alignment(g1, g2) != other->alignment())
        return false;
    return true;
}

bool KLN3_dimension_data::intersect_points(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_help_point* p1,
                                           KLN3_help_point* p2)
{
    KLN3_g3_globals& glob = g3_globals();
    const KLN3_alias_type a1 = alias_type_of(true), a2 = alias_type_of(false);
    const bool have1 = help_point_available(true) && enquire_help_point(true, p1);
    const bool have2 = help_point_available(false) && enquire_help_point(false, p2);
    if (have1 && !have2 && p2->has_vector())
        p2->set_value(g2->projected_point(p1->vector(), a2));
    if (have2 && !have1 && p1->has_vector())
        p1->set_value(g1->projected_point(p2->vector(), a1));
    if ((have1 || have2) && (p1->vector() - p2->vector()).length() < KLN3_tolerance::linear_accuracy(glob))
        return true;
    KLN3_geo_3d* q1 = KLN3_new_geo_3d(g1, a1);
    KLN3_geo_3d* q2 = KLN3_new_geo_3d(g2, a2);
    const bool met = q1 && q2 && q1->minimum_approach(glob, p1, p2, q2, have1 && have2, false);
    if (q1)
        q1->erase();
    if (q2)
        q2->erase();
    if (met)
        return true;
    const KLN3_idimension_system* system = glob.idimension_system();
    if (system && system->solving_for_rnv()) {
        const bool r1 = enquire_help_point(true, p1);
        const bool r2 = enquire_help_point(false, p2);
        return r1 && r2;
    }
    return false;
}

KLN3_vec_3d KLN3_dimension_data::get_boundary_point(KLN3_geometry* g1, KLN3_geometry* g2, bool first)
{
    const KLN3_alias_type a1 = alias_type_of(true), a2 = alias_type_of(false);
    const KLN3_alias_type a = first ? a1 : a2;
    if (a == KLN3_ALIAS_CENTRE || a == KLN3_ALIAS_PLANE)
        return (first ? g1 : g2)->value();
    KLN3_g3_globals& glob = g3_globals();
    if (help_point_available(first)) {
        KLN3_help_point h1(glob, g1, a1), h2(glob, g2, a2);
        if (get_dimension_points(g1, g2, KLN3_croot(m_croot), &h1, &h2, a1, a2, nullptr) == KLN3_DP_CONSISTENT)
            return first ? h1.vector() : h2.vector();
    }
    KLN3_vec_3d q1, q2;
    g1->near_point(&q1, &q2, g2, a1, a2);
    return first ? q1 : q2;
}

void KLN3_update_dimension_help_points(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_dimension_data* data,
                                       const KLN3_croot& croot, bool help_first, double value)
{
    KLN3_g3_globals& glob = data->g3_globals();
    KLN3_help_point h1(glob, g1, data->alias_type_of(true)), h2(glob, g2, data->alias_type_of(false));
    if (!KLN3_corrected_dimension_points(g1, g2, data, croot, true, value, &h1, &h2)) {
        int nr = 0;
        data->best_dimension_points(g1, g2, croot, &h1, &h2, &nr, help_first, value);
    }
    KLN3_jiggled_compute_scope jiggled(data, g1, g2);
    if (data->help_point_available(true))
        data->set_help_point(true, &h1, true);
    if (data->help_point_available(false))
        data->set_help_point(false, &h2, true);
}
