#include <cmath>
#include <memory>

#include "kln3/analysis/at_status.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/globals.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sur_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/tor_3d.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/dimension_end.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/jiggled_compute_scope.h"
#include "kln3/geometry/parameters.h"
#include "kln3/graph/jiggled_parametric.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/place/bond_data.h"
#include "kln3/place/deriv_points.h"
#include "kln3/place/nr_info.h"
#include "kln3/place/nr_solvers.h"

// Help parameters of a dimension's ends: moving the recorded help points to
// the current dimension points before the roots are chosen, so that the
// roots are measured where the dimension now applies.

namespace {

// The equal-derivative kinds, whose help parameters are found by matching
// derivatives rather than by the stationary-distance search.
bool equal_derivative_kind(int t)
{
    return (t >= 19 && t <= 22) || t == 59 || t == 107 || t == 108 || t == 111 || t == 127;
}

// The help-point needs of an end that involve parameters or a position.
bool needs_parameters(KLN3_if_help_point s) { return (static_cast<int>(s) & (4 | 8)) != 0; }

}  // namespace

void KLN3_dimension_data::relax_help_parameters(KLN3_geometry* g1, KLN3_geometry* g2, bool help_first,
                                                KLN3_help_point** out1, KLN3_help_point** out2)
{
    if (equal_derivative_kind(m_type)) {
        relax_eqder_parameters(g1, g2, help_first, out1, out2);
        return;
    }
    const KLN3_geometry_type t1 = applies_to(g1, true);
    const KLN3_geometry_type t2 = applies_to(g2, false);
    if (!needs_parameters(KLN3_help_point_status(t1, m_type, t2)) &&
        !needs_parameters(KLN3_help_point_status(t2, m_type, t1)))
        return;
    KLN3_g3_globals& glob = g3_globals();
    const bool have1 = help_point_available(true);
    const bool have2 = help_point_available(false);
    if (out1) {
        *out1 = KLN3_new_help_point(g1, m_alias_type1);
        if (out2)
            *out2 = KLN3_new_help_point(g2, m_alias_type2);
        if (have1)
            enquire_help_point(true, *out1);
        if (have2 && out2)
            enquire_help_point(false, *out2);
    }
    KLN3_help_point w1(glob, g1, m_alias_type1);
    KLN3_help_point w2(glob, g2, m_alias_type2);
    // The Newton record of the search: its second flag tells that the help
    // points lead.
    int nr_info = help_first ? 2 : 0;
    const dp_return r = get_dimension_points(g1, g2, m_croot, &w1, &w2, m_alias_type1, m_alias_type2, &nr_info);
    if (r == KLN3_DP_NONE)
        return;
    if (have1)
        set_help_point(true, &w1, false);
    if (have2)
        set_help_point(false, &w2, false);
    if (out1) {
        (*out1)->set_value(&w1);
        if (out2)
            (*out2)->set_value(&w2);
    }
}

namespace {

// The state in which help parameters are read as under the first copy:
// the rigid-to-fixed jiggled computation with jiggled dimensions.
bool jiggled_dimensions_state(const KLN3_g3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared();
    return g.g3_unshared()->in_rigid_jiggle && i && i->transform_switch == KLN3_AT_JIGGLED_DIMENSIONS;
}

// The kinds whose ends are compared by direction only.
bool direction_only_kind(int t) { return t == 1 || t == 4 || t == 5 || t == 129 || t == 130; }

}  // namespace

KLN3_jiggled_parametric* KLN3_dimension_data::make_jiggled_record(KLN3_geometry* original, bool first) const
{
    if (!original || !help_point_available(first))
        return nullptr;
    KLN3_dimension_data* self = const_cast<KLN3_dimension_data*>(this);
    KLN3_g3_globals& glob = self->g3_globals();
    KLN3_parameters* held = nullptr;
    const int t = original->type();
    // The parameters as the first transform copy has them.
    KLN3_set_transform_switch(glob, KLN3_AT_NORMAL);
    if (t == KLN3_GT_PARAMETRIC_CURVE || t == KLN3_GT_SWEEP_SURFACE || t == KLN3_GT_SWEEP_SPLINE_SURFACE) {
        held = new KLN3_1_parameter(self->help_parameter(original), KLN3_DS_NO_DISCONTINUITY);
    } else if (t == KLN3_GT_SPIN_SURFACE || t == KLN3_GT_PARAMETRIC_SURFACE) {
        double u = 0.0, v = 0.0;
        self->help_uv_parameters(original, &u, &v, nullptr);
        held = new KLN3_2_parameters(u, v, KLN3_DS_NO_DISCONTINUITY, KLN3_DS_NO_DISCONTINUITY);
    }
    KLN3_set_transform_switch(glob, KLN3_AT_JIGGLED_DIMENSIONS);
    return held ? new KLN3_jiggled_parametric(original, held) : nullptr;
}

void KLN3_dimension_data::setup_for_jiggled_dimensions_compute(KLN3_geometry* g1, KLN3_geometry* g2) const
{
    KLN3_g3_globals& glob = const_cast<KLN3_dimension_data*>(this)->g3_globals();
    if (!jiggled_dimensions_state(glob) || direction_only_kind(m_type))
        return;
    KLN3_idimension_system* system = glob.idimension_system();
    if (!system)
        return;
    if (KLN3_jiggled_parametric* act = system->jig_para_act()) {
        act->raise_count();
        return;
    }
    if (KLN3_jiggled_parametric* oth = system->jig_para_oth()) {
        oth->raise_count();
        return;
    }
    system->set_jig_para_act(make_jiggled_record(g1 ? g1->original_geometry() : nullptr, true));
    system->set_jig_para_oth(make_jiggled_record(g2 ? g2->original_geometry() : nullptr, false));
}

void KLN3_dimension_data::tidy_jiggled_dimensions_compute() const
{
    KLN3_g3_globals& glob = const_cast<KLN3_dimension_data*>(this)->g3_globals();
    if (!jiggled_dimensions_state(glob) || direction_only_kind(m_type))
        return;
    KLN3_idimension_system* system = glob.idimension_system();
    if (!system)
        return;
    KLN3_jiggled_parametric* act = system->jig_para_act();
    KLN3_jiggled_parametric* oth = system->jig_para_oth();
    if (act && act->count() > 0) {
        act->lower_count();
        return;
    }
    if (oth && oth->count() > 0) {
        oth->lower_count();
        return;
    }
    delete act;
    delete oth;
    system->set_jig_para_act(nullptr);
    system->set_jig_para_oth(nullptr);
}

void KLN3_bond_data::setup_jiggled_dimensions_compute() const
{
    if (m_dim_data)
        m_dim_data->setup_for_jiggled_dimensions_compute(m_ord ? m_geom : m_geom_f, m_ord ? m_geom_f : m_geom);
}

void KLN3_bond_data::tidy_jiggled_dimensions_compute() const
{
    if (m_dim_data)
        m_dim_data->tidy_jiggled_dimensions_compute();
}

KLN3_jiggled_compute_scope::KLN3_jiggled_compute_scope(KLN3_bond_data* bond) : m_bond(bond)
{
    if (m_bond)
        m_bond->setup_jiggled_dimensions_compute();
}

KLN3_jiggled_compute_scope::KLN3_jiggled_compute_scope(KLN3_d_node* node)
{
    KLN3_h_node* h = node ? node->active() : nullptr;
    if (!h || !h->other() || !h->geometry_node() || !h->other()->geometry_node() || !node->dimension_data())
        return;
    m_data = node->dimension_data();
    m_data->setup_for_jiggled_dimensions_compute(h->geometry_node()->geometry(),
                                                 h->other()->geometry_node()->geometry());
}

KLN3_jiggled_compute_scope::KLN3_jiggled_compute_scope(KLN3_dimension_data* data, KLN3_geometry* g1,
                                                       KLN3_geometry* g2)
    : m_data(data)
{
    if (m_data)
        m_data->setup_for_jiggled_dimensions_compute(g1, g2);
}

KLN3_jiggled_compute_scope::~KLN3_jiggled_compute_scope()
{
    if (m_bond)
        m_bond->tidy_jiggled_dimensions_compute();
    else if (m_data)
        m_data->tidy_jiggled_dimensions_compute();
}

namespace {

using deriv_solve = bool (*)(bool, KLN3_geometry*, KLN3_help_point*, KLN3_geometry*, KLN3_help_point*,
                             KLN3_help_point*, KLN3_help_point*, KLN3_nr_info*);

// The one-end and both-ends matchers of an equal-derivative kind.
bool derivative_matchers(int type, deriv_solve* one, deriv_solve* both)
{
    switch (type) {
    case 19:
        *one = KLN3_solve_tangent_point;
        *both = KLN3_solve_tangent_points;
        return true;
    case 20:
        *one = KLN3_solve_curvature_point;
        *both = KLN3_solve_curvature_points;
        return true;
    case 21:
        *one = KLN3_solve_deriv1_point;
        *both = KLN3_solve_deriv1_points;
        return true;
    case 22:
        *one = KLN3_solve_deriv2_point;
        *both = KLN3_solve_deriv2_points;
        return true;
    case 59:
        *one = KLN3_solve_curvature_vector_point;
        *both = KLN3_solve_curvature_vector_points;
        return true;
    case 127:
        *one = KLN3_solve_curvature_direction_point;
        *both = KLN3_solve_curvature_direction_points;
        return true;
    default:
        return false;
    }
}

// The ends whose help parameter an equal-derivative dimension moves.
bool parametric_end(const KLN3_geometry* g) { return g && g->a_pcurve_or_ellipse(); }

// The matcher's case that counts as not found outside the first copy.
constexpr int matcher_not_found_case = 10;

}  // namespace

bool KLN3_dimension_data::get_help_parameters(double* u1, double* u2, KLN3_geometry* g1, KLN3_geometry* g2,
                                              bool* unmapped1, bool* unmapped2)
{
    *u1 = 0.0;
    *u2 = 0.0;
    const bool have1 = help_point_available(true) && parametric_end(g1);
    const bool have2 = help_point_available(false) && parametric_end(g2);
    if (!help_point_available(true) && !help_point_available(false))
        return true;
    bool locked1 = false, locked2 = false;
    if (have1) {
        locked1 = hp_locked(true);
        *u1 = help_parameter(g1);
        if (unmapped1)
            *unmapped1 = hp_unmapped(true);
    }
    if (have2) {
        locked2 = hp_locked(false);
        *u2 = help_parameter(g2);
        if (unmapped2)
            *unmapped2 = hp_unmapped(false);
    }
    KLN3_jiggled_compute_scope jiggled(this, g1, g2);
    // Which ends move: 1 the first, 2 the second, 3 both.
    int moving = 0;
    if (locked1) {
        if (!have2 || locked2)
            return true;
        moving = 2;
    } else if (locked2) {
        if (!have1)
            return true;
        moving = 1;
    } else if (have1 && have2) {
        moving = 3;
    } else if (have1) {
        moving = 1;
    } else if (have2) {
        moving = 2;
    } else {
        return true;
    }
    deriv_solve one = nullptr, both = nullptr;
    if (!derivative_matchers(m_type, &one, &both))
        return false;
    KLN3_g3_globals& glob = g3_globals();
    KLN3_help_point h1(glob, g1, KLN3_ALIAS_NONE), h2(glob, g2, KLN3_ALIAS_NONE);
    KLN3_dm_help_point(g1, this, true, &h1);
    KLN3_dm_help_point(g2, this, false, &h2);
    KLN3_help_point r1(h1), r2(h2);
    const bool aligned = has_align() ? calc_aligned() : true;
    KLN3_nr_info info;
    bool found = false;
    switch (moving) {
    case 1:
        found = one(aligned, g1, &h1, g2, &h2, &r1, &r2, &info);
        break;
    case 2:
        found = one(aligned, g2, &h2, g1, &h1, &r2, &r1, &info);
        break;
    default:
        found = both(aligned, g1, &h1, g2, &h2, &r1, &r2, &info);
        break;
    }
    const KLN3_idimsys_g3_unshared_globals* i = glob.idimsys_g3_unshared();
    const bool first_copy = i && i->transform_switch == KLN3_AT_NORMAL;
    if (found && !(info.status == matcher_not_found_case && !first_copy)) {
        *u1 = r1.parameter();
        *u2 = r2.parameter();
    } else {
        *u1 = h1.parameter();
        *u2 = h2.parameter();
    }
    return found;
}

void KLN3_dimension_data::relax_eqder_parameters(KLN3_geometry* g1, KLN3_geometry* g2, bool,
                                                 KLN3_help_point** out1, KLN3_help_point** out2)
{
    if (m_type == 107 || m_type == 108 || m_type == 111)
        return;
    // Whether each end had a parameter of its own before.
    double t = 0.0;
    const bool had1 = help_point_available(true) && help_parameter(g1, &t, nullptr, nullptr);
    const bool had2 = help_point_available(false) && help_parameter(g2, &t, nullptr, nullptr);
    double u1 = 0.0, u2 = 0.0;
    bool unmapped1 = false, unmapped2 = false;
    get_help_parameters(&u1, &u2, g1, g2, &unmapped1, &unmapped2);
    KLN3_g3_globals& glob = g3_globals();
    KLN3_help_point w1(glob, g1, KLN3_ALIAS_NONE), w2(glob, g2, KLN3_ALIAS_NONE);
    if (unmapped1)
        w1.add_curve_length_ref();
    if (unmapped2)
        w2.add_curve_length_ref();
    w1.set_value(u1);
    w2.set_value(u2);
    if (out1)
        *out1 = KLN3_new_help_point(&w1);
    if (out2)
        *out2 = KLN3_new_help_point(&w2);
    if (help_point_available(true) && !had1)
        set_help_point(true, &w1, false);
    if (help_point_available(false) && !had2)
        set_help_point(false, &w2, false);
}

int KLN3_dimension_torus_coi_case(KLN3_g3_globals& globals, KLN3_dimension_data* data, KLN3_geometry* torus)
{
    const KLN3_sroot& sr = data->sroot();
    if (sr.so_specified_align())
        return 2;
    if (!sr.so_specified_anti_align() && data->help_point_available(false)) {
        KLN3_help_point h(globals, torus, KLN3_ALIAS_NONE);
        if (data->enquire_help_point(false, &h))
            return KLN3_tor_3d(torus).coi_point_case(globals, h.vector());
    }
    if (sr.surf_orient() == KLN3_SURFACE_ORIENTATION_ALIGN)
        return 2;
    return torus->major_radius() >= torus->minor_radius() ? 1 : 0;
}

namespace {

bool sweep_kind(const KLN3_geometry* g)
{
    return g->type() == KLN3_GT_SWEEP_SURFACE || g->type() == KLN3_GT_SWEEP_SPLINE_SURFACE;
}

// The profile parameter of a sweep whose ruling meets a line: the ruling
// through C(t) along the sweep direction D and the line (p, d) are
// coplanar where (C(t) - p) . (D x d) = 0.
class sweep_ruling_meets_line : public KLN3_nr1_data {
public:
    sweep_ruling_meets_line(KLN3_geometry* sweep, const KLN3_ray_3d& line)
        : KLN3_nr1_data(sweep->g3_globals()), sweep(sweep), p(line.base_point()),
          n(sweep->direction().vec_3d() * line.direction().vec_3d())
    {
        double lo = 0.0, hi = 0.0;
        const KLN3_parametric_type k = sweep->sweep_limits(&lo, &hi);
        if (k == KLN3_PARAMETRIC_BOUNDED) {
            lower = lo;
            upper = hi;
        } else {
            lower = 2.0 * lo - hi;
            upper = 2.0 * hi - lo;
            bounded = false;
        }
    }
    bool evaluate(double* r, double* dr, double t) override
    {
        KLN3_vec_3d c, c1;
        sweep->sweep_evaluator(t, &c, &c1, nullptr, side, true);
        *r = (c - p) % n;
        *dr = c1 % n;
        return true;
    }
    bool converged(double r) override { return std::fabs(r) <= KLN3_tolerance::linear_accuracy(g3_globals()); }
    bool acceptable_residual(double r) override { return std::fabs(r) <= KLN3_tolerance::linear(g3_globals()); }

    KLN3_geometry* sweep;
    KLN3_vec_3d p, n;
};

}  // namespace

dp_return KLN3_dimension_data::relax_surface_normal_parameters(KLN3_geometry* g1, KLN3_geometry* g2,
                                                               KLN3_help_point* p1, KLN3_help_point* p2)
{
    if (sweep_kind(g1) || sweep_kind(g2))
        return relax_sweepsurface_normal_parameter(g1, g2, p1, p2);
    const bool first = help_point_available(true);
    if (!first && !help_point_available(false))
        return KLN3_DP_NONE;
    KLN3_geometry* surface = first ? g1 : g2;
    KLN3_geometry* other = first ? g2 : g1;
    KLN3_help_point* on_surface = first ? p1 : p2;
    KLN3_help_point* on_line = first ? p2 : p1;
    KLN3_g3_globals& glob = g3_globals();
    double u = 0.0, v = 0.0;
    help_uv_parameters(surface, &u, &v, nullptr);
    const KLN3_sur_3d primitive(surface);
    const KLN3_ray_3d line(other);
    double ru = u, rv = v;
    KLN3_nr_info info;
    const bool met = primitive.relax_ray(glob, &line, u, v, &ru, &rv, &info, KLN3_current_accuracy());
    KLN3_vec_3d relaxed;
    surface->uv_evaluator(ru, rv, &relaxed, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                          KLN3_DS_NO_DISCONTINUITY, true, true);
    if (met) {
        on_line->set_value(relaxed);
    } else {
        KLN3_vec_3d start;
        surface->uv_evaluator(u, v, &start, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                              KLN3_DS_NO_DISCONTINUITY, true, true);
        on_line->set_value(line.projected_vec(glob, start));
    }
    on_surface->set_uv_values(ru, rv);
    on_surface->set_value(relaxed);
    return KLN3_DP_CONSISTENT;
}

dp_return KLN3_dimension_data::relax_sweepsurface_normal_parameter(KLN3_geometry* g1, KLN3_geometry* g2,
                                                                   KLN3_help_point* p1, KLN3_help_point* p2)
{
    const bool first = help_point_available(true);
    if (!first && !help_point_available(false))
        return KLN3_DP_NONE;
    KLN3_geometry* sweep = first ? g1 : g2;
    KLN3_geometry* other = first ? g2 : g1;
    KLN3_help_point* on_sweep = first ? p1 : p2;
    KLN3_help_point* on_line = first ? p2 : p1;
    const double t0 = help_parameter(sweep);
    const KLN3_ray_3d line(other);
    sweep_ruling_meets_line problem(sweep, line);
    KLN3_nr_info info;
    problem.set_nr_info(&info);
    double t = t0;
    if (!KLN3_solve_nr1(&t, problem, t0))
        t = t0;
    KLN3_vec_3d c;
    sweep->sweep_evaluator(t, &c, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, true);
    KLN3_vec_3d on_ruling, on_other;
    KLN3_ray_3d(c, sweep->direction()).nearest_vec_to_ray(g3_globals(), &on_ruling, &on_other, line,
                                                          KLN3_current_accuracy());
    on_sweep->set_value(on_ruling);
    on_sweep->set_value(t);
    on_line->set_value(on_other);
    return KLN3_DP_CONSISTENT;
}
