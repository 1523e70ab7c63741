// How accurately the computed geometry at the ends of a dimension meets
// it, the tests that decide whether a dimension is singular, and jiggling.

#include "kln3/base/angle.h"
#include "kln3/nodes/d_node_end_helpers.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/temp_resolutions.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/nodes/variable_g_node.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

using namespace KLN3_d_node_ends;

namespace {

constexpr double pi = 3.14159265358979323846;
// The strict angular tolerance: ten machine epsilons.
constexpr double strict_angular = 2.220446049250313e-15;

constexpr int t_distance = 0;
constexpr int t_angle = 1;
constexpr int t_parallel = 4;
constexpr int t_perpendicular = 5;
constexpr int t_coincident = 6;
constexpr int t_tangent = 7;
constexpr int t_equal_radius = 8;
constexpr int t_dependence = 15;
constexpr int t_intersect = 100;
constexpr int t_coplanar = 101;

KLN3_g3_globals& g3_of(KLN3_d_node* d)
{
    return static_cast<KLN3_g3_globals&>(d->globals());
}

KLN3_accuracy worse(KLN3_accuracy a, KLN3_accuracy b)
{
    return a > b ? a : b;
}

// The jiggled-compute set-up of the dimension data, tidied on every way
// out.
class jiggled_scope {
public:
    jiggled_scope(KLN3_dimension_data* data, KLN3_geometry* g1, KLN3_geometry* g2) : data_(data)
    {
        if (data_)
            data_->setup_for_jiggled_dimensions_compute(g1, g2);
    }
    ~jiggled_scope()
    {
        if (data_)
            data_->tidy_jiggled_dimensions_compute();
    }
    jiggled_scope(const jiggled_scope&) = delete;
    jiggled_scope& operator=(const jiggled_scope&) = delete;

private:
    KLN3_dimension_data* data_;
};

} // namespace

bool KLN3_d_node::valid_info_coi()
{
    if (!((type_ == t_coincident || (attributes() & 0x80u) != 0) && !minimum() && !rnv_minimum() &&
          (flag_word() & 0x10u) != 0))
        return false;
    const int k1 = dimensioned_to(true);
    const int k2 = dimensioned_to(false);
    auto small = [](int k) {
        return k == KLN3_GT_POINT || k == KLN3_GT_CIRCLE || k == KLN3_GT_PARAMETRIC_CURVE || k == KLN3_GT_SPLINE_CURVE;
    };
    return (k1 == KLN3_GT_PARAMETRIC_SURFACE && small(k2)) || (k2 == KLN3_GT_PARAMETRIC_SURFACE && small(k1));
}

bool KLN3_d_node::can_check(KLN3_g_node* current, KLN3_g_node* original)
{
    if (!a_distance() || !current || !original || original == current->original() || current == original)
        return true;
    KLN3_dimension_data* data = dimension_data();
    KLN3_h_node* h1 = active();
    const bool first = h1 && (h1->geometry_node() == current || original_node(h1) == original);
    if (!data || !data->help_point_available(first))
        return true;
    KLN3_geometry* a = current->geometry();
    KLN3_geometry* b = original->geometry();
    return a && b && a->external() == b->external() && a->internal() == b->internal();
}

bool KLN3_d_node::can_check()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2)
        return true;
    return can_check(h1->geometry_node(), original_node(h1)) && can_check(h2->geometry_node(), original_node(h2));
}

bool KLN3_d_node::check_satisfied(int level)
{
    return check_computation(nullptr, nullptr, level, 0) != KLN3_ACCURACY_NOT_MET;
}

int KLN3_d_node::check_computation(void* pa, void* pb, int level, int multiplier)
{
    auto* a = static_cast<KLN3_g_node*>(pa);
    auto* b = static_cast<KLN3_g_node*>(pb);
    if (type_ == 124)
        return KLN3_ACCURACY_ACCURATE;
    if (type_ == t_dependence || (between_rigid() && valid_info_coi()) || minimum() || rnv_minimum() ||
        suppress_checking())
        return KLN3_ACCURACY_NOT_TESTED;
    KLN3_dimension_data* data = dimension_data();
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!data || !n1 || !n2 || !n1->geometry() || !n2->geometry())
        return KLN3_ACCURACY_NOT_TESTED;
    KLN3_geometry* g1 = n1->geometry();
    KLN3_geometry* g2 = n2->geometry();
    KLN3_g3_globals& glob = g3_of(this);
    const double lin = glob.resabs();
    const double ang = glob.resnor();
    jiggled_scope scope(data, g1, g2);

    if (!tan_alignment_satisfied(true, KLN3_TAN_ALIGNMENT_FREE))
        return KLN3_ACCURACY_NOT_MET;
    if (type_ == t_coincident && ((n1->type() == KLN3_GT_SWEEP_SURFACE && n2->type() == KLN3_GT_SWEEP_SURFACE) ||
                                  (n1->type() == KLN3_GT_SWEEP_SPLINE_SURFACE &&
                                   n2->type() == KLN3_GT_SWEEP_SPLINE_SURFACE)))
        return g1->coincident(KLN3_ALIAS_NONE, g2, KLN3_ALIAS_NONE) ? KLN3_ACCURACY_ACCURATE : KLN3_ACCURACY_NOT_MET;
    if ((dimensioned_to(n1) == KLN3_GT_CIRCLE || dimensioned_to(n2) == KLN3_GT_CIRCLE) && !concentric()) {
        KLN3_g_node* a1 = a ? a : n1;
        KLN3_g_node* b1 = b ? b : n2;
        if (!special_constraint(a1, b1) && effective_type() != t_angle && type_ != t_coincident)
            return check_circle_case();
    }
    if (type_ == t_coplanar)
        return g1->coplanar(KLN3_ALIAS_CENTRE, g2, KLN3_ALIAS_CENTRE) ? KLN3_ACCURACY_ACCURATE
                                                                      : KLN3_ACCURACY_NOT_MET;

    // Target and ends.
    const int E = effective_type();
    const bool effective_measure = E != t_distance || (attributes() & 0x10u) != 0;
    double t = 0.0;
    if (!(effective_measure ? effective_value(&t, false) : value(&t)))
        return KLN3_ACCURACY_NOT_MET;
    KLN3_g_node* F = n1;
    KLN3_g_node* S = n2;
    if (a && b) {
        F = a;
        S = b;
        const bool swap = purely_angular() ? (!a->parallel(n1) && a->parallel(n2))
                                           : (!a->same_centre(n1) && a->same_centre(n2));
        if (swap)
            std::swap(F, S);
    }
    KLN3_geometry* gF = F->geometry();
    KLN3_geometry* gS = S->geometry();
    if (!gF || !gS)
        return KLN3_ACCURACY_NOT_TESTED;
    if (type_ == t_intersect && (dimensioned_to(F) == KLN3_GT_CIRCLE || dimensioned_to(S) == KLN3_GT_CIRCLE))
        return KLN3_ACCURACY_NOT_TESTED;

    double error = 0.0;
    double tolerance = lin;
    KLN3_help_point* hp1 = nullptr;
    KLN3_help_point* hp2 = nullptr;
    std::unique_ptr<KLN3_help_point> own1;
    std::unique_ptr<KLN3_help_point> own2;
    bool use_help_points = true;
    if (E == t_angle) {
        double m = 0.0;
        gF->measured_angle(gS, &m);
        if (type_ == t_parallel) {
            const int al = alignment();
            if (al == KLN3_ALIGNMENT_ALIGN)
                t = 0.0;
            else if (al == KLN3_ALIGNMENT_ANTI_ALIGN)
                t = pi;
            for (KLN3_g_node* x : {F, S}) {
                KLN3_h_node* h = active();
                KLN3_g_node* o = (h && h->geometry_node() == x) ? original_node(h) : original_node(h ? h->other() : nullptr);
                if (o && x->parallel_aligned(o) == 3)
                    t += pi;
            }
        }
        const bool signed_ends = gF->direction_alignment_sign() != 0 && gS->direction_alignment_sign() != 0;
        const double w = signed_ends && alignment() != KLN3_ALIGNMENT_NOT_SPECIFIED && !between_fixed() ? pi
                                                                                                          : pi / 2.0;
        t = KLN3_map_into_range(t, -w, w);
        m = KLN3_map_into_range(m, -w, w);
        error = std::fabs(KLN3_map_into_range(t - m, -pi, pi));
        tolerance = ang;
    } else if (E == t_equal_radius) {
        error = std::fabs(gF->measured_internal_freedom(3) - gS->measured_internal_freedom(3));
        t = 0.0;
    } else if (can_check() && special_constraint(F, S)) {
        error = measure_special_constraint(F, S);
        t = 0.0;
    } else if (E == t_dependence) {
        error = 0.0;
    } else if (spline_constraint()) {
        // The spline constraint kinds measure themselves.
        return KLN3_ACCURACY_NOT_TESTED;
    } else if (!can_check()) {
        return KLN3_ACCURACY_NOT_TESTED;
    } else {
        double m = 0.0;
        if (!effective_measure) {
            const bool ok = measured_value(&m, gF, gS, true, t, &hp1, &hp2, true, false);
            own1.reset(hp1);
            own2.reset(hp2);
            if (!ok) {
                // Solving for the assembly library goes on with m as left,
                // without the help points.
                KLN3_idimension_system* sys = globals().idimension_system();
                if (!sys || !sys->solving_for_rnv())
                    return KLN3_ACCURACY_NOT_MET;
                use_help_points = false;
            }
        } else if ((attributes() & 0x10u) != 0) {
            if (!extra_imp_con_checks(F, S))
                return KLN3_ACCURACY_NOT_MET;
            m = t;
        } else {
            auto alias = [this](KLN3_g_node* g) {
                return of_kind(g, {KLN3_GT_POINT, KLN3_GT_LINE, KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_SPHERE})
                           ? KLN3_ALIAS_CENTRE
                           : static_cast<KLN3_alias_type>(to_alias_type(g));
            };
            data->measured_effective_distance(&m, gF, gS, circle_root(), alias(n1), alias(n2), false, t);
        }
        if (type_ == t_tangent && std::fabs(t - m) > lin && hp1 && hp2 && snap_line_help_point(hp1, hp2))
            m = (hp1->vector() - hp2->vector()).length();
        if (!data->allowed_signed_distance(gF, gS, true))
            t = std::fabs(t);
        if (multiplier != 0)
            m *= multiplier;
        error = t - m;
    }
    if (std::fabs(error) > tolerance)
        return KLN3_ACCURACY_NOT_MET;
    const KLN3_accuracy f = std::fabs(error) > 0.01 * tolerance ? KLN3_ACCURACY_MET : KLN3_ACCURACY_ACCURATE;
    KLN3_accuracy answer = worse(f, check_chiralities(F, S, hp1, hp2, use_help_points, level, t));

    // Internal help points must lie at the value's distance.
    bool use1 = false;
    bool use2 = false;
    for (bool end : {true, false}) {
        bool wanted = false;
        const bool uses = data->internal_help_point_allowed(end, &wanted) && wanted &&
                          data->application_dimension_point(end) == KLN3_DIM_TO_INTERNAL_HELP_POINT;
        (end ? use1 : use2) = uses;
    }
    if (answer != KLN3_ACCURACY_NOT_MET && (use1 || use2)) {
        bool made = false;
        if (!own1) {
            own1 = std::make_unique<KLN3_help_point>(glob, gF, data->alias_type_of(true));
            made = true;
        }
        if (!own2) {
            own2 = std::make_unique<KLN3_help_point>(glob, gS, data->alias_type_of(false));
            made = true;
        }
        if (made) {
            jiggled_scope placing(data, gF, gS);
            data->best_dimension_points(gF, gS, circle_root(), own1.get(), own2.get(), nullptr, true, t);
        }
        KLN3_vec_3d P1;
        KLN3_vec_3d P2;
        find_internal_help_point_vecs(use1, use2, P1, P2, own1.get(), own2.get());
        if (std::fabs((P1 - P2).length() - std::fabs(t)) > lin)
            answer = KLN3_ACCURACY_NOT_MET;
    }
    return answer;
}

KLN3_accuracy KLN3_d_node::check_circle_case()
{
    if (!a_distance())
        return KLN3_ACCURACY_NOT_TESTED;
    KLN3_dimension_data* data = dimension_data();
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!data || !n1 || !n2 || !n1->geometry() || !n2->geometry())
        return KLN3_ACCURACY_NOT_TESTED;
    KLN3_geometry* g1 = n1->geometry();
    KLN3_geometry* g2 = n2->geometry();
    KLN3_g3_globals& glob = g3_of(this);
    const double lin = glob.resabs();
    const KLN3_alias_type a1 = static_cast<KLN3_alias_type>(to_alias_type(n1));
    const KLN3_alias_type a2 = static_cast<KLN3_alias_type>(to_alias_type(n2));
    if (type_ == t_intersect) {
        KLN3_help_point hp1(glob, g1, a1);
        KLN3_help_point hp2(glob, g2, a2);
        if (!data->intersect_points(g1, g2, &hp1, &hp2))
            return KLN3_ACCURACY_NOT_TESTED;
        return (hp1.vector() - hp2.vector()).length() < lin ? KLN3_ACCURACY_ACCURATE : KLN3_ACCURACY_NOT_MET;
    }
    const KLN3_accuracy R = type_ == t_distance ? KLN3_ACCURACY_NOT_TESTED : KLN3_ACCURACY_NOT_MET;
    double v = 0.0;
    if (!value(&v))
        return R;
    const int k1 = g1->alias_type(a1);
    const int k2 = g2->alias_type(a2);
    auto measure_M = [&]() {
        double m = 0.0;
        if (data->measured_distance(&m, g1, g2, circle_root(), true, v, nullptr, nullptr, false, false, false,
                                    nullptr, false) &&
            std::fabs(m - v) < lin)
            return KLN3_ACCURACY_ACCURATE;
        return R;
    };
    auto measure_C = [&]() { return coincident() ? R : measure_M(); };
    auto with_points = [&](bool tangency_rule) {
        double m = 0.0;
        KLN3_help_point* hp1 = nullptr;
        KLN3_help_point* hp2 = nullptr;
        const bool ok = data->measured_distance(&m, g1, g2, circle_root(), true, v, &hp1, &hp2, false, false, false,
                                                nullptr, false);
        std::unique_ptr<KLN3_help_point> own1(hp1);
        std::unique_ptr<KLN3_help_point> own2(hp2);
        if (!ok)
            return R;
        if (!tangency_rule)
            return std::fabs(m - v) < lin ? KLN3_ACCURACY_ACCURATE : R;
        if (std::fabs(m - v) <= lin)
            return KLN3_ACCURACY_ACCURATE;
        if (type_ == t_tangent) {
            jiggled_scope scope(data, g1, g2);
            return tangent_directions_satisfied(g1, g2, hp1, hp2);
        }
        return R;
    };
    auto curve_like = [](int k) {
        return k == KLN3_GT_ELLIPSE || k == KLN3_GT_PARAMETRIC_CURVE || k == KLN3_GT_SPLINE_CURVE ||
               k == KLN3_GT_SPLINE_SURFACE;
    };
    if (k1 == KLN3_GT_LINE || (k1 == KLN3_GT_CIRCLE && k2 == KLN3_GT_LINE)) {
        if (type_ == t_tangent && !g1->coplanar(a1, g2, a2))
            return R;
        return measure_M();
    }
    if (k1 == KLN3_GT_CIRCLE && k2 == KLN3_GT_CIRCLE)
        return with_points(false);
    if ((k1 == KLN3_GT_CIRCLE && curve_like(k2)) || (k2 == KLN3_GT_CIRCLE && curve_like(k1) && k1 != KLN3_GT_SPLINE_SURFACE))
        return with_points(true);
    if ((k1 == KLN3_GT_CIRCLE && k2 == KLN3_GT_PLANE) || (k1 == KLN3_GT_PLANE && k2 == KLN3_GT_CIRCLE))
        return g1->coincident(KLN3_ALIAS_NONE, g2, KLN3_ALIAS_NONE) ? KLN3_ACCURACY_ACCURATE : measure_C();
    if ((k1 == KLN3_GT_CIRCLE && k2 == KLN3_GT_CYLINDER) || (k1 == KLN3_GT_CYLINDER && k2 == KLN3_GT_CIRCLE))
        return v == 0.0 && g1->coincident(KLN3_ALIAS_NONE, g2, KLN3_ALIAS_NONE) ? KLN3_ACCURACY_ACCURATE
                                                                                 : measure_C();
    return KLN3_ACCURACY_NOT_TESTED;
}

KLN3_accuracy KLN3_d_node::check_chiralities(KLN3_g_node* a, KLN3_g_node* b, KLN3_help_point* hp1,
                                             KLN3_help_point* hp2, bool use_help_points, int level, double target)
{
    (void)level;
    if (!a_distance() || !a || !b || !a->geometry() || !b->geometry())
        return KLN3_ACCURACY_ACCURATE;
    KLN3_dimension_data* data = dimension_data();
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!data || !n1 || !n2)
        return KLN3_ACCURACY_ACCURATE;
    jiggled_scope scope(data, n1->geometry(), n2->geometry());
    KLN3_g3_globals& glob = g3_of(this);
    const double lin = glob.resabs();
    KLN3_accuracy r = KLN3_ACCURACY_ACCURATE;
    if (type_ == t_tangent && use_help_points)
        r = tangent_directions_satisfied(a->geometry(), b->geometry(), hp1, hp2);
    KLN3_h_node* h1 = active();
    if (a == original_node(h1) && b == original_node(h1->other()) && !check_surface_orientation())
        r = KLN3_ACCURACY_NOT_MET;

    // Half-space chirality at a plane end with a sense.
    auto signed_plane = [this](KLN3_g_node* g) {
        return dimensioned_to(g) == KLN3_GT_PLANE && g->geometry()->direction_alignment_sign() != 0;
    };
    if (signed_plane(a) || signed_plane(b)) {
        KLN3_vec_3d pA;
        KLN3_vec_3d pB;
        if (hp1 && hp2 && use_help_points) {
            pA = hp1->vector();
            pB = hp2->vector();
        } else {
            KLN3_help_point q1(glob, a->geometry(), static_cast<KLN3_alias_type>(to_alias_type(a)));
            KLN3_help_point q2(glob, b->geometry(), static_cast<KLN3_alias_type>(to_alias_type(b)));
            data->best_dimension_points(a->geometry(), b->geometry(), circle_root(), &q1, &q2, nullptr, false, 0.0);
            pA = q1.vector();
            pB = q2.vector();
        }
        double sA = a->type() == KLN3_GT_PLANE ? (pB - pA) % a->geometry()->direction().vec_3d() : 0.0;
        double sB = b->type() == KLN3_GT_PLANE ? (pA - pB) % b->geometry()->direction().vec_3d() : 0.0;
        if (target < -lin) {
            sA = -sA;
            sB = -sB;
        }
        switch (half_space()) {
        case 1:
            if (sA <= -lin)
                r = KLN3_ACCURACY_NOT_MET;
            break;
        case 2:
            if (sA >= lin)
                r = KLN3_ACCURACY_NOT_MET;
            break;
        case 3:
            if (sB <= -lin)
                r = KLN3_ACCURACY_NOT_MET;
            break;
        case 4:
            if (sB >= lin)
                r = KLN3_ACCURACY_NOT_MET;
            break;
        default:
            break;
        }
    }

    // Direction chirality of an implied parallel.
    const bool skip = (h1->active_state() && a->ag_list()) || (h1->other()->active_state() && b->ag_list()) ||
                      (attributes() & 0x4u) == 0 || a->geometry()->direction_alignment_sign() == 0 ||
                      b->geometry()->direction_alignment_sign() == 0;
    if (!skip) {
        const double c = a->geometry()->direction().vec_3d() % b->geometry()->direction().vec_3d();
        const bool p = add_pi();
        const int al = alignment();
        bool fail = c == 0.0;
        if (al == KLN3_ALIGNMENT_ALIGN)
            fail = fail || (c > 0.0 && p) || (c < 0.0 && !p);
        else if (al == KLN3_ALIGNMENT_ANTI_ALIGN)
            fail = fail || (c < 0.0 && p) || (c > 0.0 && !p);
        else
            fail = false;
        if (fail)
            r = KLN3_ACCURACY_NOT_MET;
    }
    return r;
}

KLN3_accuracy KLN3_d_node::tangent_directions_satisfied(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_help_point* hp1,
                                                        KLN3_help_point* hp2)
{
    if (!hp1 || !hp2 || !g1 || !g2)
        return KLN3_ACCURACY_ACCURATE;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2)
        return KLN3_ACCURACY_ACCURATE;
    KLN3_g3_globals& glob = g3_of(this);
    const double lin = glob.resabs();
    const double ang = glob.resnor();
    const double lin_acc = glob.g3_unshared() ? glob.g3_unshared()->linear_accuracy : lin;
    struct end_dir {
        bool surface = false;
        KLN3_dir_3d d;
        double tolerance = 0.0;
    };
    end_dir ends[2];
    KLN3_geometry* gs[2] = {g1, g2};
    KLN3_help_point* hps[2] = {hp1, hp2};
    KLN3_h_node* hs[2] = {h1, h2};
    for (int i = 0; i < 2; ++i) {
        KLN3_g_node* o = original_node(hs[i]);
        const int comp = hs[i]->original_applies_to();
        const KLN3_alias_type alias = o ? static_cast<KLN3_alias_type>(o->g_comp_what_alias(comp)) : KLN3_ALIAS_NONE;
        const int T = gs[i]->alias_type(alias);
        if (surface_kind(T)) {
            ends[i].surface = true;
            if (!gs[i]->surface_normal(hps[i], &ends[i].d, alias))
                return KLN3_ACCURACY_NOT_MET;
        } else if (T == KLN3_GT_LINE || T == KLN3_GT_CIRCLE || T == KLN3_GT_ELLIPSE ||
                   T == KLN3_GT_PARAMETRIC_CURVE || T == KLN3_GT_SPLINE_CURVE || T == 11 || T == 21) {
            if (!gs[i]->curve_tangent_dir(&ends[i].d, hps[i], alias))
                return KLN3_ACCURACY_NOT_MET;
        } else {
            return KLN3_ACCURACY_NOT_MET;
        }
        // The end's angular tolerance.
        double tol = ang;
        switch (gs[i]->type()) {
        case KLN3_GT_CIRCLE:
            tol = lin_acc / gs[i]->circle_radius();
            break;
        case KLN3_GT_CYLINDER:
            tol = lin_acc / gs[i]->cylinder_radius();
            break;
        case KLN3_GT_SPHERE:
            tol = lin_acc / gs[i]->sphere_radius();
            break;
        case KLN3_GT_TORUS:
            tol = lin_acc / gs[i]->torus_minor_radius();
            break;
        case KLN3_GT_CONE: {
            const KLN3_vec_3d axis = gs[i]->cone_axis_dir().vec_3d();
            const double r = ((hps[i]->vector() - gs[i]->cone_centre()) * axis).length();
            if (r < 2.0 * lin)
                return KLN3_ACCURACY_MET;
            tol = lin / r;
            break;
        }
        default:
            break;
        }
        ends[i].tolerance = std::fabs(tol);
    }
    const double wider = std::max({ends[0].tolerance, ends[1].tolerance, ang});
    KLN3_temp_resolutions scope(glob, lin, wider);
    const KLN3_dir_3d& D1 = ends[0].d;
    const KLN3_dir_3d& D2 = ends[1].d;
    if (ends[0].surface == ends[1].surface) {
        if (D1.parallel(glob, D2))
            return KLN3_ACCURACY_ACCURATE;
        auto simple = [](KLN3_geometry* g) {
            const int t = g->type();
            return t <= 8 || t == KLN3_GT_SPIN_SURFACE || t == KLN3_GT_CIRCULAR_PATTERN;
        };
        if (ends[0].surface && simple(g1) && simple(g2) && g1->coincident(KLN3_ALIAS_CENTRE, g2, KLN3_ALIAS_CENTRE))
            return KLN3_ACCURACY_MET;
        const double far = lin / wider;
        if (hp1->vector().length() > far || hp2->vector().length() > far) {
            const double tol2 = hp1->vector().cross_tolerance_squared(hp2->vector());
            const KLN3_vec_3d c = D1 * D2;
            return c.length_squared() <= tol2 ? KLN3_ACCURACY_MET : KLN3_ACCURACY_NOT_MET;
        }
        return KLN3_ACCURACY_NOT_MET;
    }
    return D1.perpendicular(glob, D2) ? KLN3_ACCURACY_ACCURATE : KLN3_ACCURACY_NOT_MET;
}

KLN3_accuracy KLN3_d_node::check_implicit_constraint()
{
    if (!implied_parallel() && (attributes() & 0x8u) == 0)
        return KLN3_ACCURACY_ACCURATE;
    if (ignore() && !(cf_of_variable_g() && variable_g()))
        return KLN3_ACCURACY_ACCURATE;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2 || !n1->geometry() || !n2->geometry())
        return KLN3_ACCURACY_ACCURATE;
    const double target = KLN3_map_into_range((attributes() & 0x8u) != 0 ? pi / 2.0 : 0.0, -pi / 2.0, pi / 2.0);
    double m = 0.0;
    n1->geometry()->measured_angle(n2->geometry(), &m);
    m = KLN3_map_into_range(m, -pi / 2.0, pi / 2.0);
    const double e = std::fabs(target - m);
    const double ang = globals().resnor();
    if (e > ang)
        return KLN3_ACCURACY_NOT_MET;
    return e > 0.01 * ang ? KLN3_ACCURACY_MET : KLN3_ACCURACY_ACCURATE;
}

bool KLN3_d_node::check_surface_orientation()
{
    KLN3_dimension_data* data = dimension_data();
    if ((attributes() & 0x100u) == 0 || !data)
        return true;
    const KLN3_surface_orientation w = data->surface_orientation();
    if (w == KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED)
        return true;
    double v = 0.0;
    value(&v);
    KLN3_h_node* h1 = active();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
    if (!o1 || !o2)
        return true;
    return data->measure_surface_orientation(o1->geometry(), o2->geometry(), true, v) == w;
}

bool KLN3_d_node::check_dimension_root()
{
    KLN3_dimension_data* data = dimension_data();
    if (!data || type_ != t_distance)
        return true;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2 || !n1->geometry() || !n2->geometry())
        return true;
    KLN3_g3_globals& glob = g3_of(this);
    // The direction hint of two line-like ends comes from the partition's
    // perpendicular table, whose known-angle search does not yet walk
    // the solver's own nodes: no hint.
    const KLN3_dir_3d* hint = nullptr;
    KLN3_geometry* g1 = n1->geometry();
    KLN3_geometry* g2 = n2->geometry();
    KLN3_help_point hp1(glob, g1, static_cast<KLN3_alias_type>(to_alias_type(n1)));
    KLN3_help_point hp2(glob, g2, static_cast<KLN3_alias_type>(to_alias_type(n2)));
    double v = 0.0;
    effective_value(&v, false);
    const bool negative = v < -glob.resabs();
    data->best_dimension_points(g1, g2, circle_root(), &hp1, &hp2, nullptr, true, v);
    const KLN3_ddroot fresh =
        data->find_ddroot(g1, g2, static_cast<KLN3_alignment>(alignment()), raw_half_space(n1), raw_half_space(n2),
                          &hp1, &hp2, false, hint, false);
    return KLN3_droot::check_droot(data, dimension_root(n2), data->ddroot().ddroot(), fresh.ddroot(), g1, g2, hint,
                                   negative);
}

bool KLN3_d_node::check_status()
{
    const KLN3_d_node_status s = current_output_status();
    if (cf_of_variable_g()) {
        KLN3_basic_g_node* b = variable_g();
        if (!b)
            return true;
        const KLN3_g_node_status g = b->output_status();
        if (s == KLN3_D_UNKNOWN)
            return g == KLN3_G_UNKNOWN;
        if ((s >= 1 && s <= 6) || s == KLN3_D_NOT_SOLVED)
            return g == KLN3_G_NOT_CONSISTENT_DIMENSIONS || g == KLN3_G_NOT_CONSISTENT_OTHER ||
                   g == KLN3_G_NOT_CONSISTENT_UNKNOWN;
        if (s == KLN3_D_SOLVED)
            return g == KLN3_G_WELL_DEFINED || g == KLN3_G_UNDER_DEFINED || g == KLN3_G_WITHIN_BOUNDS;
        return true;
    }
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2)
        return true;
    if (n1 == n2)
        return constraint() && type_ != t_perpendicular;
    if (was_between_rigid(true) && !system())
        return s == KLN3_D_NOT_CHANGED;
    if (!system() && pruned() && between_rigid() && !was_between_rigid(true))
        return s == KLN3_D_SOLVED;
    const KLN3_g_node_status s1 = n1->output_status();
    const KLN3_g_node_status s2 = n2->output_status();
    if (s == KLN3_D_OVER_DEFINED)
        return (s1 == KLN3_G_FIXED || s1 == KLN3_G_OVER_DEFINED) && (s2 == KLN3_G_FIXED || s2 == KLN3_G_OVER_DEFINED);
    if (s >= KLN3_D_NOT_CONSISTENT && s <= KLN3_D_NOT_CONSISTENT_UNKNOWN) {
        const KLN3_g_node_status want = static_cast<KLN3_g_node_status>(KLN3_G_NOT_CONSISTENT + (s - KLN3_D_NOT_CONSISTENT));
        return (type_ == t_distance || type_ == t_angle) && (s1 == want || s2 == want);
    }
    if (s == KLN3_D_SOLVED && s1 == KLN3_G_FIXED && s2 == KLN3_G_FIXED && !renormalised() && !pruned())
        return active()->passive() && active()->other()->passive();
    return true;
}

bool KLN3_d_node::singular_for_foa()
{
    if (cf_of_variable_g())
        return false;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!h2 || !n1 || !n2 || !n1->geometry() || !n2->geometry())
        return false;
    const int c1 = h1->applies_to();
    const int c2 = h2->applies_to();
    bool perp = (attributes() & 0x8u) != 0;
    bool line_pair = false;
    bool point_case = false;
    auto line_code = [](int c) { return c == 64 || c == 65; };
    switch (type_) {
    case t_distance:
        if (directed_distance(nullptr, nullptr) != KLN3_NOT_DIRECTED || !exciting())
            return false;
        point_case = (c1 == 32 && c2 == 32) || (c1 == 32 && line_code(c2)) || (line_code(c1) && c2 == 32);
        line_pair = line_code(c1) && line_code(c2);
        break;
    case t_angle:
        if (!exciting())
            return false;
        if (!valid_planar_angle())
            perp = true;
        break;
    case t_parallel:
    case t_coincident:
    case t_tangent:
        break;
    case t_perpendicular:
        perp = true;
        line_pair = false;
        break;
    default:
        return false;
    }
    if (perp || line_pair) {
        if (!n1->geometry()->parallel(n2->geometry()))
            return false;
        if (!line_pair)
            return true;
    }
    if (point_case || line_pair) {
        double m = 0.0;
        const bool ok = measured_value(&m, nullptr, nullptr, false, 0.0, nullptr, nullptr, false, false);
        const double tol = an_angle() ? globals().resnor() : globals().resabs();
        return !ok || std::fabs(m) < tol;
    }
    return false;
}

bool KLN3_d_node::can_jiggle()
{
    return !(cf_of_variable_g() || ignore() || fixed_value(nullptr) || !dimension_data() || motor() || system() ||
             was_between_rigid(true) || type_ == t_dependence || hes_node());
}

bool KLN3_d_node::jiggle(KLN3_dimension_jiggler* jiggler)
{
    if (!can_jiggle())
        return false;
    dimension_data()->jiggle(jiggler, an_angle(), signed_value());
    return true;
}

bool KLN3_d_node::jiggle_parameters(KLN3_g_node* g, double x)
{
    KLN3_dimension_data* data = dimension_data();
    if (!data || !g || between_rigid())
        return false;
    KLN3_h_node* h1 = active();
    const bool first = h1 && h1->geometry_node() == g;
    KLN3_h_node* h = first ? h1 : (h1 ? h1->other() : nullptr);
    if (!data->help_point_available(first) || !g->geometry() || g->geometry()->n_parameters(KLN3_ALIAS_NONE) == 0)
        return false;
    if (h && h->p_node() && h->p_node()->fixed_type(false) > 2)
        return false;
    return data->jiggle_help_parameter(first, x, g->geometry());
}

bool KLN3_d_node::singular_for_jiggle()
{
    switch (type_) {
    case 2: case 7: case 15: case 19: case 20: case 21: case 22: case 25: case 52: case 53: case 59: case 61:
    case 103: case 104: case 107: case 108: case 109: case 110: case 111: case 115: case 118: case 119:
    case 120: case 121: case 124: case 127: case 129: case 130: case 131: case 132:
        return false;
    case 113:
    case 114: {
        // A midpoint star whose end points or middle meet.
        KLN3_star_node* star = star_node();
        KLN3_g_node* a = star ? star->gact_node() : nullptr;
        KLN3_g_node* b = star ? star->goth_node() : nullptr;
        KLN3_g_node* c = star ? star->third_node() : nullptr;
        if (!a || !b || !c || !a->geometry() || !b->geometry() || !c->geometry())
            return false;
        const KLN3_vec_3d A = a->geometry()->value();
        const KLN3_vec_3d B = b->geometry()->value();
        const KLN3_vec_3d C = c->geometry()->value();
        const double lin = globals().resabs();
        return (A - B).length() < lin || (A - C).length() < lin || (B - C).length() < lin;
    }
    case 122:
    case 123:
        // The pattern-value index of a pattern star comes with the pattern
        // placement, which is not part of this system yet.
        return false;
    default:
        break;
    }
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2 || special_constraint(n1, n2) || identity())
        return false;
    double m = 0.0;
    const bool ok = measured_value(&m, nullptr, nullptr, false, 0.0, nullptr, nullptr, false, false);
    const double tol = an_angle() ? globals().resnor() : globals().resabs();
    return !ok || std::fabs(m) < tol;
}

bool KLN3_d_node::circle_is_effective_line()
{
    if (!(type_ == 2 || (attributes() & 0x80u) != 0) || minimum() || rnv_minimum())
        return false;
    KLN3_h_node* h1 = active();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
    auto line_or_cylinder = [](KLN3_g_node* g) { return of_kind(g, {KLN3_GT_LINE, KLN3_GT_CYLINDER}); };
    KLN3_g_node* circle = nullptr;
    if (of_kind(o1, {KLN3_GT_CIRCLE}) && line_or_cylinder(o2))
        circle = o1;
    else if (of_kind(o2, {KLN3_GT_CIRCLE}) && line_or_cylinder(o1))
        circle = o2;
    if (!circle || !circle->h_list())
        return false;
    // Every dimension on the circle acts on its centre.
    for (KLN3_node_iter it(circle->h_list()); it.cur(); it.next()) {
        KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node();
        if (!d || !d->to_centre(circle))
            return false;
    }
    KLN3_set_g_node* set = circle->set();
    if (!set)
        return false;
    KLN3_geometry* cg = circle->geometry();
    for (KLN3_node_iter m(set->sinodes()); m.cur(); m.next()) {
        KLN3_g_node* member = static_cast<KLN3_si_node*>(m.cur())->gnode();
        if (!member || member == circle)
            continue;
        KLN3_geometry* mg = member->geometry();
        const bool shaped = mg && cg &&
                            ((member->type() == KLN3_GT_LINE && mg->parallel(cg)) ||
                             (member->type() == KLN3_GT_PLANE && mg->perpendicular(cg)) ||
                             (member->type() == KLN3_GT_CYLINDER && !mg->perpendicular(cg)));
        if (shaped || !member->h_list())
            continue;
        for (KLN3_node_iter it(member->h_list()); it.cur(); it.next()) {
            KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node();
            if (!d || !d->inside_set(false))
                return false;
        }
    }
    return true;
}
