#include "kln3/geometry/cached_dimension_data.h"

#include <cmath>

#include "kln3/api/base_frustum.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/dd_help_point.h"
#include "kln3/geometry/dimension_end.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/jiggled_compute_scope.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/d_node.h"

namespace {

constexpr int distance_type = 0;
constexpr int angle_type = 1;
constexpr int radius_type = 3;
constexpr int coincident_type = 6;
constexpr int tangent_type = 7;
constexpr int major_radius_type = 10;
constexpr int minor_radius_type = 11;
constexpr int half_angle_type = 51;
constexpr int patterned_type = 62;

bool surface_like(int t) { return (t >= KLN3_GT_PLANE && t <= KLN3_GT_CONE) || (t >= 12 && t <= 16); }

bool parametric_kind(int t) { return t >= KLN3_GT_PARAMETRIC_CURVE && t <= 16 && t != KLN3_GT_ISO_PARAMETRIC_CURVE; }

// Rounds half away from zero.
int rounded(double x) { return static_cast<int>(x < 0.0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5)); }

int transform_switch(const KLN3_g3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared();
    return i ? static_cast<int>(i->transform_switch) : 0;
}

// The same geometry, or another one for the same host geometry.
bool same_geometry(const KLN3_geometry* mine, const KLN3_geometry* g)
{
    return g && (mine == g || (g->external() && mine->external() == g->external()));
}

bool moved(const KLN3_g3_globals& g, const KLN3_vec_3d& a, const KLN3_vec_3d& b)
{
    return (a - b).length() > KLN3_tolerance::linear_accuracy(g);
}

// A host number that differs from the cached one by more than rounding.
bool differs(double a, double b) { return std::fabs(a - b) > 10.0 * 2.220446049250313e-16; }

}  // namespace

KLN3_alias_type KLN3_dim_end_alias_type(KLN3_g3_globals&, KLN3_application_dimension* dim, KLN3_base_frustum* frustum,
                                        KLN3_geometry* g, KLN3_geometry* other, int component, int other_component,
                                        dimension_type type, bool equal_member, bool* needs_record, bool* host_point)
{
    *needs_record = false;
    *host_point = false;
    const KLN3_geometry_type o = KLN3_constrained_component_type(other_component, other->type());
    KLN3_alias_type a = KLN3_end_alias_type(g->type(), component, type, o);
    if (a != KLN3_ALIAS_RIGID && a != KLN3_ALIAS_NONE)
        return a;
    const KLN3_geometry_type t = g->alias_type(a);
    const int s = KLN3_dimension_point_status(t, type, o);
    if (s == KLN3_IF_DIMENSION_POINT_PARAMETER) {
        double ignored = 0.0;
        *host_point = frustum && frustum->ellipse_dimension_parameter(dim, g->external(), &ignored) != 0;
        *needs_record = true;
    } else if (equal_member) {
        *needs_record = true;
    } else if (s != 0) {
        *host_point = true;
        KLN3_vec_3d point;
        const int answer = frustum ? frustum->dimension_point(&point, dim, g->external()) : KLN3_DIM_TO_HELP_POINT;
        switch (answer) {
        case KLN3_DIM_TO_HELP_POINT:
        case KLN3_DIM_TO_INTERNAL_HELP_POINT:
            *needs_record = true;
            break;
        case KLN3_DIM_TO_BOUNDARY:
            *needs_record = parametric_kind(t);
            break;
        case KLN3_DIM_TO_CENTRE:
            a = KLN3_ALIAS_CENTRE;
            break;
        default:
            break;
        }
    } else {
        const bool kind_with_parameters = t == KLN3_GT_ELLIPSE || parametric_kind(t);
        const int dt = type;
        const bool excluded = (dt == coincident_type && t == o) || dt == 12 || dt == 15 || dt == 17 || dt == 25 ||
                              dt == 50 || dt == 57 || dt == 124;
        *needs_record = kind_with_parameters && !excluded;
    }
    return a;
}

// Ends.

KLN3_dim_end::KLN3_dim_end(KLN3_cached_dimension_data* owner, KLN3_geometry* geometry, int component,
                           bool needs_record, bool host_point)
    : m_globals(&owner->g3_globals()), m_owner(owner), m_geometry(geometry), m_external(owner->external()),
      m_component(component), m_host_point(host_point)
{
    if (needs_record)
        m_record = KLN3_new_dd_help_point(geometry, KLN3_constrained_component_type(component, geometry->type()));
    if (owner->equal_member()) {
        m_point_kind = KLN3_DIM_TO_BOUNDARY;
    } else if (host_point && owner->frustum()) {
        KLN3_vec_3d discarded;
        m_point_kind = owner->frustum()->dimension_point(&discarded, m_external, geometry->external());
    }
}

KLN3_dim_end::~KLN3_dim_end()
{
    delete m_record;
    delete m_saved;
}

bool KLN3_dim_end::update(bool compare)
{
    const int t = KLN3_constrained_component_type(m_component, m_geometry->type());
    if (!m_locked && m_owner->type() == distance_type && surface_like(t) && m_owner->frustum())
        m_planar_half_space = m_owner->frustum()->dimension_half_space(m_external, m_geometry->external());
    return refresh(compare);
}

bool KLN3_dim_end::refresh(bool compare)
{
    // An end whose point the host does not hand over, or that has no help
    // point, has nothing to re-read: it reports no change (a change reported
    // here would make every refresh look like a host edit).
    const int t = KLN3_constrained_component_type(m_component, m_geometry->type());
    const bool sweep_or_spin = t == KLN3_GT_SWEEP_SURFACE || t == KLN3_GT_SPIN_SURFACE;
    if (m_host_point && m_point_kind != KLN3_DIM_TO_HELP_POINT) {
        if (m_point_kind == KLN3_DIM_TO_INTERNAL_HELP_POINT && m_record)
            m_record->resnap_original();
        if (!sweep_or_spin)
            return false;
    }
    if (!m_record)
        return false;
    bool answer = false;
    KLN3_base_frustum* f = m_owner->frustum();
    KLN3_application_geometry* host = m_geometry->external();
    KLN3_vec_3d p(0.0, 0.0, 0.0);
    bool have_point = false;
    if (m_host_point && m_point_kind == KLN3_DIM_TO_HELP_POINT && f) {
        m_point_kind = f->dimension_point(&p, m_external, host);
        have_point = true;
    }
    if (!f) {
        m_changed = false;
        return false;
    }
    KLN3_dd_help_point* r = m_record;
    if (t == KLN3_GT_SPIN_SURFACE && r->has_uv_parameters()) {
        // A spin surface: the host gives the first surface parameter.
        const double c = f->dimension_parameter(m_external, host);
        double u0 = 0.0, v0 = 0.0;
        r->original_uv(&u0, &v0);
        answer = compare && differs(c, u0);
        r->set_original_parameter(c);
        if (have_point && m_point_kind == KLN3_DIM_TO_HELP_POINT)
            r->set_original_vector_unapplied(p);
        if (compare && !answer) {
            double u = 0.0, v = 0.0;
            r->uv_parameters(&u, &v, nullptr);
            r->original_uv(&u0, &v0);
            answer = differs(u, u0);
        }
    } else if (r->has_uv_parameters()) {
        if (t == KLN3_GT_TORUS || t == KLN3_GT_CONE) {
            if (have_point) {
                answer = compare && moved(*m_globals, p, r->vector());
                r->set_original_vector(p);
            }
        } else {
            double u = 0.0, v = 0.0, u0 = 0.0, v0 = 0.0;
            f->dimension_parameters(&u, &v, m_external, host);
            r->original_uv(&u0, &v0);
            answer = compare && (differs(u, u0) || differs(v, v0));
            r->set_original_uv(u, v, nullptr);
        }
    } else if (r->has_parameter()) {
        if (t == KLN3_GT_ELLIPSE) {
            double tp = 0.0;
            if (f->ellipse_dimension_parameter(m_external, host, &tp) == KLN3_ELLIPSE_PARAMETER_PARAMETER) {
                KLN3_vec_3d q(0.0, 0.0, 0.0);
                m_geometry->parametric_curve_evaluator(tp, &q, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, true, true);
                r->set_original_vector(q);
                r->set_original_parameter(tp);
            } else if (have_point) {
                r->set_original_vector(p);
            }
            answer = compare && have_point && moved(*m_globals, p, r->vector());
        } else {
            const double c = f->dimension_parameter(m_external, host);
            answer = compare && differs(c, r->parameter());
            r->set_original_parameter(c);
            if (t == KLN3_GT_SWEEP_SURFACE) {
                // The position goes back onto the sweep line through the
                // generating curve's point at the new parameter.
                KLN3_vec_3d curve_point(0.0, 0.0, 0.0);
                m_geometry->sweep_evaluator(c, &curve_point, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, true);
                if (!have_point || m_point_kind != KLN3_DIM_TO_HELP_POINT) {
                    r->reset_vector_for_resolve();
                    if (compare && !answer)
                        answer = moved(*m_globals, curve_point, r->original_vector());
                }
                r->set_original_vector(curve_point);
            }
        }
    } else if (have_point) {
        answer = compare && moved(*m_globals, p, r->vector());
        r->set_original_vector(p);
    }
    m_changed = false;
    return answer;
}

void KLN3_dim_end::output(int* count)
{
    if (!m_external || !m_record)
        return;
    KLN3_base_frustum* f = m_owner->frustum();
    KLN3_dd_help_point* r = m_record;
    KLN3_application_geometry* host = m_geometry->external();
    const int t = KLN3_constrained_component_type(m_component, m_geometry->type());
    const bool sweep = t == KLN3_GT_SWEEP_SURFACE || t == KLN3_GT_SWEEP_SPLINE_SURFACE;
    const bool spin = t == KLN3_GT_SPIN_SURFACE;
    // What goes back is saved first.
    auto* saved = new KLN3_saved_help_point;
    saved->geometry_type = t;
    if (t == KLN3_GT_ELLIPSE || t == KLN3_GT_PARAMETRIC_CURVE || t == KLN3_GT_SPLINE_CURVE || sweep || spin) {
        saved->first = r->parameter();
        saved->flags |= KLN3_saved_help_point::parameter_held;
    }
    if (t == KLN3_GT_PARAMETRIC_SURFACE || t == KLN3_GT_SPLINE_SURFACE) {
        r->uv_parameters(&saved->first, &saved->second, nullptr);
        saved->flags |= KLN3_saved_help_point::surface_parameters_held;
    }
    if (t >= KLN3_GT_CIRCLE && t <= 16 && t != KLN3_GT_PLANE && t != KLN3_GT_PARAMETRIC_CURVE &&
        t != KLN3_GT_SPLINE_CURVE && t != KLN3_GT_ISO_PARAMETRIC_CURVE && t != KLN3_GT_PARAMETRIC_SURFACE &&
        t != KLN3_GT_SPLINE_SURFACE) {
        if (sweep)
            m_geometry->sweep_evaluator(r->parameter(), &saved->position, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                                        true);
        else
            saved->position = r->vector();
    }
    delete m_saved;
    m_saved = saved;
    if (f && (!m_host_point || sweep || spin || m_point_kind != KLN3_DIM_TO_INTERNAL_HELP_POINT)) {
        bool position_record = r->is_help_vector() && !r->has_uv_parameters();
        if (t == KLN3_GT_PARAMETRIC_SURFACE || t == KLN3_GT_SPLINE_SURFACE) {
            double u = 0.0, v = 0.0, u0 = 0.0, v0 = 0.0;
            r->uv_parameters(&u, &v, nullptr);
            r->original_uv(&u0, &v0);
            if (differs(u, u0) || differs(v, v0)) {
                f->dimension_parameters_update(u, v, m_external, host);
                ++*count;
            }
        } else if (t == KLN3_GT_ELLIPSE) {
            double tp = 0.0;
            if (f->ellipse_dimension_parameter(m_external, host, &tp) == KLN3_ELLIPSE_PARAMETER_PARAMETER) {
                if (differs(r->parameter(), r->original_parameter())) {
                    f->dimension_parameter_update(r->parameter(), m_external, host);
                    ++*count;
                }
            } else if (moved(*m_globals, r->vector(), r->original_vector())) {
                f->dimension_point_update(r->vector(), m_external, host);
                ++*count;
            }
            position_record = false;
        } else if (spin) {
            double u = 0.0, v = 0.0, u0 = 0.0, v0 = 0.0;
            r->uv_parameters(&u, &v, nullptr);
            r->original_uv(&u0, &v0);
            if (differs(u, u0)) {
                f->dimension_parameter_update(u, m_external, host);
                ++*count;
            }
        } else if (r->is_help_parameter() && r->help_point_moved(m_geometry, false, static_cast<KLN3_which_params>(0))) {
            double x = r->parameter();
            if (!(r->curve_length_refs() > 0 && m_geometry->periodic()))
                x = m_geometry->parameter_map_into_range(x);
            f->dimension_parameter_update(x, m_external, host);
            ++*count;
        }
        // Positions go back as points; a sweep's only when the host placed
        // its point.
        const bool report_position =
            position_record && (!sweep || (m_host_point && m_point_kind == KLN3_DIM_TO_HELP_POINT));
        if (report_position) {
            const KLN3_vec_3d current = r->vector();
            if (moved(*m_globals, current, r->original_vector())) {
                f->dimension_point_update(current, m_external, host);
                ++*count;
            }
        }
    }
    r->commit_current();
}

// The data.

KLN3_cached_dimension_data::KLN3_cached_dimension_data(KLN3_g3_globals& g, KLN3_application_dimension* external,
                                                       KLN3_internal_dimension* internal, dimension_type type,
                                                       KLN3_base_frustum* frustum)
    : KLN3_dimension_data(g, external, internal, type, frustum)
{
}

KLN3_cached_dimension_data::KLN3_cached_dimension_data(KLN3_g3_globals& g, KLN3_application_dimension* external,
                                                       dimension_type type, KLN3_d_node* node,
                                                       KLN3_base_frustum* frustum, KLN3_geometry* g1,
                                                       KLN3_geometry* g2, int component1, int component2,
                                                       bool equal_member)
    : KLN3_dimension_data(g, external, g1, g2, type, frustum), m_node(node)
{
    bool needs1 = false;
    bool host1 = false;
    bool needs2 = false;
    bool host2 = false;
    const KLN3_alias_type a1 = KLN3_dim_end_alias_type(g, external, frustum, g1, g2, component1, component2, type,
                                                       equal_member, &needs1, &host1);
    const KLN3_alias_type a2 = KLN3_dim_end_alias_type(g, external, frustum, g2, g1, component2, component1, type,
                                                       equal_member, &needs2, &host2);
    set_alias_types(a1, a2);
    if (equal_member)
        m_flags |= equal_member_bit;
    m_first_end = new KLN3_dim_end(this, g1, component1, needs1, host1);
    m_second_end = new KLN3_dim_end(this, g2, component2, needs2, host2);
}

KLN3_cached_dimension_data::~KLN3_cached_dimension_data()
{
    delete m_cached_value;
    delete m_first_end;
    delete m_second_end;
    delete m_cached_direction;
    delete m_use_value;
}

KLN3_tan_alignment KLN3_cached_dimension_data::tan_alignment() const
{
    if (!(m_flags & tan_alignment_specified_bit))
        return KLN3_TAN_ALIGNMENT_FREE;
    return (m_flags & tan_alignment_equal_bit) ? KLN3_TAN_ALIGNMENT_EQUAL : KLN3_TAN_ALIGNMENT_OPPOSITE;
}

void KLN3_cached_dimension_data::set_tan_alignment(bool equal)
{
    if (equal)
        m_flags |= tan_alignment_equal_bit;
    else
        m_flags &= ~tan_alignment_equal_bit;
}

void KLN3_cached_dimension_data::initialise()
{
    KLN3_dimension_data::initialise();
    const int t = type();
    const bool valued = ((t == distance_type || t == angle_type) && !equal_member()) || t == radius_type ||
                        t == major_radius_type || t == minor_radius_type || t == 25 || t == half_angle_type ||
                        t == 63 || t == 119 || t == 128;
    if (valued && !m_cached_value)
        m_cached_value = new double(0.0);
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e)
            e->update(false);
}

void KLN3_cached_dimension_data::re_init()
{
    for_each_record([](KLN3_dd_help_point* r) { r->reset_for_compute(); });
}

bool KLN3_cached_dimension_data::update_cache(bool compare)
{
    KLN3_temp_apply_transforms host_positions(g3_globals(), KLN3_AT_NONE);
    bool r = false;
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e && e->update(compare))
            r = true;
    read_host_attributes(compare);
    const bool v = read_host_value(compare);
    lock_immutable_cache();
    return r || v;
}

KLN3_saved_help_point* KLN3_cached_dimension_data::saved_help_point(KLN3_geometry* g)
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e && same_geometry(e->geometry(), g))
            return e->saved_help_point();
    return nullptr;
}

void KLN3_cached_dimension_data::cache_multiplier(int n)
{
    m_multipliers.resize(n < 0 ? 0 : n);
    if (n > 0 && frustum())
        frustum()->pattern_multipliers(external(), n, &m_multipliers[0]);
}

void KLN3_cached_dimension_data::cache_planar_half_spaces(KLN3_geometry* g)
{
    if (!m_first_end || !m_second_end || !frustum())
        return;
    for (const bool first : {true, false}) {
        KLN3_dim_end* e = end(first);
        KLN3_dim_end* other = end(!first);
        e->set_planar_half_space(frustum()->dimension_planar_half_space(external(), e->geometry()->external(),
                                                                        other->geometry()->external(),
                                                                        g->external()),
                                 g);
    }
}

void KLN3_cached_dimension_data::mark_valid_planar_half_spaces(bool b)
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e)
            e->set_planar_valid(b);
}

KLN3_geometry* KLN3_cached_dimension_data::geom1() const { return m_first_end ? m_first_end->geometry() : nullptr; }

KLN3_geometry* KLN3_cached_dimension_data::geom2() const { return m_second_end ? m_second_end->geometry() : nullptr; }

void KLN3_cached_dimension_data::move_third_end(KLN3_g_node* old_node, KLN3_g_node* new_node)
{
    if (m_angle_axis_node == old_node)
        m_angle_axis_node = new_node;
    if (m_directed_node == old_node)
        m_directed_node = new_node;
}

KLN3_multiplier_vector KLN3_cached_dimension_data::multiplier_vec() const
{
    KLN3_multiplier_vector v(m_multipliers.size());
    for (int i = 0; i < m_multipliers.size(); ++i)
        v[i] = rounded(m_multipliers[i]);
    return v;
}

int KLN3_cached_dimension_data::pattern_multiplier(int i) const { return rounded(m_multipliers[i]); }

bool KLN3_cached_dimension_data::has_orientation() const
{
    const int t = type();
    if (!m_node || (t != distance_type && t != coincident_type && t != tangent_type))
        return false;
    // The node's surface-orientable bit is this test, made when it was made.
    return surface_orientable(geom1(), geom2());
}

bool KLN3_cached_dimension_data::has_align() const
{
    if (!m_node)
        return false;
    if (!g3_globals().g3_unshared()->infinite_cones && geom1() && geom2()) {
        const bool cone1 = geom1()->type() == KLN3_GT_CONE;
        if (type() == coincident_type && cone1 && geom2()->type() == KLN3_GT_CONE)
            return false;
        if (type() == 103 && cone1)
            return false;
    }
    return m_node->alignable();
}

bool KLN3_cached_dimension_data::planar_half_space_case() const
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e && e->planar_geometry())
            return true;
    return false;
}

bool KLN3_cached_dimension_data::specified_planar_half_space_case() const
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e && e->planar_geometry() && e->planar_half_space() != KLN3_HALF_SPACE_NOT_SPECIFIED && e->planar_valid())
            return true;
    return false;
}

bool KLN3_cached_dimension_data::can_be_directed_distance()
{
    return m_node && type() == distance_type && geom1() && geom2() && geom1()->type() == KLN3_GT_POINT &&
           geom2()->type() == KLN3_GT_POINT;
}

double KLN3_cached_dimension_data::value() const
{
    if (equal_member())
        return -999.0;
    const double* values = variable_values();
    if (!values)
        return (m_use_value ? *m_use_value : (m_cached_value ? *m_cached_value : 0.0)) + jiggle_value();
    const KLN3_g3_unshared_globals* u = g3_globals().g3_unshared();
    const int s = transform_switch(g3_globals());
    if (u->in_rigid_jiggle && s == 3)
        return values[2] + jiggle_value();
    if (u->extra_pass && dimension_rigid() != KLN3_DIMENSION_RIGID)
        return values[0];
    return values[(s == 2 || s == 3) ? s - 1 : 0];
}

double KLN3_cached_dimension_data::non_variable_value() const
{
    const double host = frustum() ? frustum()->dimension_value(external()) : 0.0;
    if (m_cached_value)
        *m_cached_value = host;
    return jiggle_value() + host;
}

KLN3_dim_end* KLN3_cached_dimension_data::matching_end(const KLN3_geometry* g) const
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e && same_geometry(e->geometry(), g))
            return e;
    return nullptr;
}

double KLN3_cached_dimension_data::parameter_value(KLN3_geometry* g)
{
    KLN3_dim_end* e = matching_end(g);
    return e && e->record() ? e->record()->parameter() : 0.0;
}

KLN3_g_node* KLN3_cached_dimension_data::angle_axis() const
{
    return type() == angle_type ? m_angle_axis_node : nullptr;
}

void KLN3_cached_dimension_data::update_help_point(const KLN3_vec_3d& p, KLN3_geometry*, bool first)
{
    KLN3_dim_end* e = end(first);
    if (e && e->record() && frustum())
        frustum()->dimension_point_update(p, external(), e->geometry()->external());
}

KLN3_help_points KLN3_cached_dimension_data::application_dimension_point(bool first)
{
    KLN3_dim_end* e = end(first);
    return e && e->host_point() ? e->point_kind() : KLN3_DIM_TO_CENTRE;
}

void KLN3_cached_dimension_data::set_external_pointer(void* p)
{
    KLN3_dimension_data::set_external_pointer(p);
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e)
            e->set_external(external());
}

KLN3_d_rigidity KLN3_cached_dimension_data::dimension_rigid() const
{
    return reads_rigidity() ? m_cached_rigidity : KLN3_DIMENSION_NON_RIGID;
}

KLN3_directed_type KLN3_cached_dimension_data::directed_distance(KLN3_dir_3d* d, KLN3_g_node** g)
{
    if (!can_be_directed_distance())
        return KLN3_NOT_DIRECTED;
    if (m_cached_directed_type == KLN3_FIXED_DIRECTION) {
        if (d && m_cached_direction)
            *d = *m_cached_direction;
        if (g)
            *g = nullptr;
    } else if (m_cached_directed_type == KLN3_PARALLEL_TO_GEOM && g) {
        *g = m_directed_node;
    }
    return m_cached_directed_type;
}

KLN3_directed_type KLN3_cached_dimension_data::directed_distance()
{
    return can_be_directed_distance() ? m_cached_directed_type : KLN3_NOT_DIRECTED;
}

void KLN3_cached_dimension_data::output(int* count)
{
    if (equal_member())
        return;
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e)
            e->output(count);
}

void KLN3_cached_dimension_data::toggle_with_start()
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end}) {
        if (!e)
            continue;
        if (e->record())
            e->record()->toggle_with_start();
        e->swap_with_start();
    }
}

void KLN3_cached_dimension_data::toggle_with_inter()
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end}) {
        if (!e)
            continue;
        if (e->record())
            e->record()->toggle_with_inter();
        e->swap_with_inter();
    }
}

void KLN3_cached_dimension_data::restore_to_pre_computed(bool inter)
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e)
            e->restore_to_pre_computed(inter);
}

void KLN3_cached_dimension_data::use_dynamic_undo()
{
    for_each_record([](KLN3_dd_help_point* r) { r->use_dynamic_undo(); });
}

void KLN3_cached_dimension_data::set_at_identity()
{
    for_each_record([](KLN3_dd_help_point* r) { r->set_at_identity(); });
}

void KLN3_cached_dimension_data::reset_all_help_point_transforms()
{
    for_each_record([](KLN3_dd_help_point* r) { r->reset_all_transforms(); });
}

void KLN3_cached_dimension_data::set_inter_from_current()
{
    for_each_record([](KLN3_dd_help_point* r) { r->set_inter_from_current(); });
}

void KLN3_cached_dimension_data::reset_all_transforms()
{
    for_each_record([](KLN3_dd_help_point* r) { r->reset_all_transforms(); });
}

bool KLN3_cached_dimension_data::help_point_available(bool first) const
{
    KLN3_dim_end* e = end(first);
    return !equal_member() && e && e->record();
}

KLN3_vec_3d KLN3_cached_dimension_data::help_vector(bool first)
{
    KLN3_dim_end* e = end(first);
    KLN3_jiggled_compute_scope jiggled(this, geom1(), geom2());
    return e && e->record() ? e->record()->vector() : KLN3_vec_3d(0.0, 0.0, 0.0);
}

KLN3_vec_3d KLN3_cached_dimension_data::help_vector(KLN3_geometry* g)
{
    KLN3_dim_end* e = matching_end(g);
    return e && e->record() ? e->record()->vector() : KLN3_vec_3d(0.0, 0.0, 0.0);
}

KLN3_vec_3d KLN3_cached_dimension_data::original_help_vector(bool first)
{
    KLN3_dim_end* e = end(first);
    return e && e->record() ? e->record()->original_vector() : KLN3_vec_3d(0.0, 0.0, 0.0);
}

bool KLN3_cached_dimension_data::help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* unmapped)
{
    KLN3_dim_end* e = matching_end(g);
    if (!e || !e->record())
        return false;
    *t = e->record()->parameter();
    if (point)
        *point = e->record()->vector();
    if (unmapped)
        *unmapped = e->record()->curve_length_refs() > 0;
    return e->changed();
}

bool KLN3_cached_dimension_data::help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame)
{
    KLN3_dim_end* e = matching_end(g);
    if (!e || !e->record())
        return false;
    e->record()->uv_parameters(u, v, frame);
    return e->changed();
}

void KLN3_cached_dimension_data::set_help_point(bool first, KLN3_help_point* h, bool)
{
    KLN3_dim_end* e = end(first);
    if (!e || !e->record() || !h)
        return;
    if (e->record()->curve_length_refs() > 0 && !h->unmapped())
        h->add_curve_length_ref();
    e->record()->set_help_point(h, first ? nullptr : e->geometry());
}

void KLN3_cached_dimension_data::set_help_vector(bool first, const KLN3_vec_3d& p)
{
    KLN3_dim_end* e = end(first);
    if (!e || !e->record())
        return;
    e->record()->set_help_vector(p, e->geometry());
    e->set_changed(true);
}

void KLN3_cached_dimension_data::set_help_parameter(bool first, double t)
{
    KLN3_dim_end* e = end(first);
    if (!e || !e->record())
        return;
    e->record()->set_help_parameter(t);
    e->set_changed(true);
}

void KLN3_cached_dimension_data::set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame)
{
    KLN3_dim_end* e = end(first);
    if (!e || !e->record())
        return;
    e->record()->set_help_uv_parameters(u, v, frame);
    e->set_changed(true);
}

KLN3_dd_help_point* KLN3_cached_dimension_data::enquire_help_point(bool first)
{
    if (!m_first_end || !m_second_end)
        return nullptr;
    KLN3_jiggled_compute_scope jiggled(this, geom1(), geom2());
    return end(first)->record();
}

bool KLN3_cached_dimension_data::enquire_help_point(bool first, KLN3_help_point* h)
{
    KLN3_dim_end* e = end(first);
    if (!e || !e->record() || !h)
        return false;
    KLN3_jiggled_compute_scope jiggled(this, geom1(), geom2());
    if (e->record()->curve_length_refs() > 0 && !h->unmapped())
        h->add_curve_length_ref();
    e->record()->write_current(h);
    return e->changed();
}

int KLN3_cached_dimension_data::n_help_points() const
{
    return (m_first_end && m_first_end->record() ? 1 : 0) + (m_second_end && m_second_end->record() ? 1 : 0);
}

void KLN3_cached_dimension_data::reset_locked_help(KLN3_geometry* g, int)
{
    KLN3_dim_end* e = matching_end(g);
    if (e && e->record() && e->record()->locked()) {
        e->update(false);
        e->set_changed(true);
    }
}

void KLN3_cached_dimension_data::reset_help_points()
{
    if (!m_first_end || !m_second_end)
        return;
    KLN3_jiggled_compute_scope jiggled(this, geom1(), geom2());
    for (KLN3_dim_end* e : {m_first_end, m_second_end}) {
        KLN3_dd_help_point* r = e->record();
        if (!r)
            continue;
        r->set_compute_lock_first(0);
        r->set_compute_lock_second(0);
        if (!r->locked()) {
            r->reset_for_compute();
            e->set_changed(false);
        }
    }
}

void KLN3_cached_dimension_data::reset_help_for_resolve(KLN3_geometry* g)
{
    KLN3_dim_end* e = matching_end(g);
    if (e && e->record())
        e->record()->reset_for_resolve();
}

void KLN3_cached_dimension_data::add_curve_length_ref(KLN3_geometry* g)
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e && e->record() && same_geometry(e->geometry(), g))
            e->record()->add_curve_length_ref();
}

void KLN3_cached_dimension_data::remove_curve_length_ref(KLN3_geometry* g)
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e && e->record() && same_geometry(e->geometry(), g))
            e->record()->remove_curve_length_ref();
}

KLN3_half_space KLN3_cached_dimension_data::cached_raw_half_space(KLN3_geometry* g, bool first)
{
    if (!planar_half_space_case() && !to_circumference(g, first))
        return KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_dim_end* e = end(first);
    return e ? e->planar_half_space() : KLN3_HALF_SPACE_NOT_SPECIFIED;
}

void KLN3_cached_dimension_data::bounds(bool* has_lower, double* lower, bool* has_upper, double* upper)
{
    if (frustum())
        frustum()->dimension_bounds(external(), has_lower, lower, has_upper, upper, true);
}

int KLN3_cached_dimension_data::xmit_cc(bool first)
{
    KLN3_dim_end* e = end(first);
    return e ? e->component() : -1;
}

void KLN3_cached_dimension_data::set_use_value(double x)
{
    delete m_use_value;
    m_use_value = new double(x);
}

void KLN3_cached_dimension_data::reset_use_value()
{
    delete m_use_value;
    m_use_value = nullptr;
}

void KLN3_cached_dimension_data::lock_immutable_cache()
{
    m_immutable = true;
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e)
            e->set_locked(true);
}

void KLN3_cached_dimension_data::unlock_immutable_cache()
{
    m_immutable = false;
    for (KLN3_dim_end* e : {m_first_end, m_second_end})
        if (e)
            e->set_locked(false);
}

void KLN3_cached_dimension_data::read_host_attributes(bool)
{
    KLN3_base_frustum* f = frustum();
    if (m_immutable || !f)
        return;
    const int t = type();
    if (t == angle_type && f->dimension_type(external()) == angle_type)
        m_angle_axis_node = f->angle_axis(external());
    if (t == patterned_type)
        cache_multiplier(m_multipliers.size());
    if (t == tangent_type && m_first_end && m_second_end) {
        auto tangent_kind = [](int k) {
            return (k >= KLN3_GT_LINE && k <= KLN3_GT_PLANE) || k == KLN3_GT_PARAMETRIC_CURVE ||
                   k == KLN3_GT_SPLINE_CURVE;
        };
        const int c1 = KLN3_constrained_component_type(m_first_end->component(), m_first_end->geometry()->type());
        const int c2 = KLN3_constrained_component_type(m_second_end->component(), m_second_end->geometry()->type());
        if (tangent_kind(c1) && tangent_kind(c2)) {
            switch (f->tangent_alignment(external())) {
            case KLN3_TAN_ALIGNMENT_EQUAL:
                m_flags = (m_flags | tan_alignment_specified_bit | tan_alignment_equal_bit) &
                          ~tan_alignment_current_bit;
                break;
            case KLN3_TAN_ALIGNMENT_OPPOSITE:
                m_flags = (m_flags | tan_alignment_specified_bit) &
                          ~(tan_alignment_current_bit | tan_alignment_equal_bit);
                break;
            case KLN3_TAN_ALIGNMENT_CURRENT:
                m_flags |= tan_alignment_specified_bit | tan_alignment_current_bit;
                break;
            default:
                m_flags &= ~tan_alignment_specified_bit;
                break;
            }
        }
    }
    if (has_align())
        m_cached_alignment = f->dimension_align(external());
    if (has_orientation())
        m_cached_orientation = f->dimension_surface_orientation(external());
    if (reads_rigidity())
        m_cached_rigidity = f->dimension_rigid(external());
    if (can_be_directed_distance()) {
        KLN3_dir_3d direction;
        KLN3_g_node* node = nullptr;
        m_cached_directed_type = f->directed_distance(external(), &direction, &node);
        delete m_cached_direction;
        m_cached_direction = nullptr;
        m_directed_node = nullptr;
        if (m_cached_directed_type == KLN3_FIXED_DIRECTION)
            m_cached_direction = new KLN3_dir_3d(direction);
        else if (m_cached_directed_type == KLN3_PARALLEL_TO_GEOM)
            m_directed_node = node;
    }
}

bool KLN3_cached_dimension_data::reads_rigidity() const
{
    const int t = type();
    const bool variable = variable_values() != nullptr;
    if (t == distance_type || t == angle_type)
        return !equal_member() && !variable && m_node && !bounded();
    if (t == radius_type || t == major_radius_type || t == minor_radius_type || t == half_angle_type || t == 63 ||
        t == 128)
        return !variable;
    return false;
}

bool KLN3_cached_dimension_data::refresh_value()
{
    if (variable_values() || !m_cached_value || bounded() || !frustum())
        return false;
    *m_cached_value = frustum()->dimension_value(external());
    return true;
}

bool KLN3_cached_dimension_data::read_host_value(bool compare)
{
    const double old = m_cached_value ? *m_cached_value : 0.0;
    double tolerance = KLN3_tolerance::linear_accuracy(g3_globals());
    const int t = type();
    switch (t) {
    case distance_type:
    case radius_type:
    case 25:
        if (refresh_value()) {
            if (t == radius_type || !allowed_signed_distance(geom1(), geom2(), false))
                *m_cached_value = std::fabs(*m_cached_value);
            m_angle_axis_node = nullptr;
        }
        break;
    case angle_type:
    case half_angle_type:
        refresh_value();
        tolerance = KLN3_tolerance::exact;
        break;
    case major_radius_type:
    case minor_radius_type:
    case 63:
    case 128:
        refresh_value();
        break;
    case 16:
        m_multipliers.resize(1);
        m_multipliers[0] = frustum() && m_first_end && m_second_end
                               ? frustum()->pattern_multiplier(external(), m_first_end->geometry()->external(),
                                                               m_second_end->geometry()->external())
                               : 0.0;
        break;
    case 17:
        return false;
    case 57:
        if (frustum()) {
            if (frustum()->relative_transform_defining(external()))
                m_flags |= relative_transform_bit;
            else
                m_flags &= ~relative_transform_bit;
        }
        break;
    default:
        break;
    }
    if (compare && !bounded() && m_cached_value && !variable_values())
        return std::fabs(old - *m_cached_value) > tolerance;
    return false;
}

void KLN3_cached_dimension_data::init(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_alignment alignment,
                                      KLN3_surface_orientation orientation, KLN3_half_space hs1, KLN3_half_space hs2,
                                      KLN3_geometry* axis)
{
    for (KLN3_dim_end* e : {m_first_end, m_second_end}) {
        if (!e)
            continue;
        if (e->record())
            e->record()->reset_for_resolve();
        e->restore_to_pre_computed(false);
        e->restore_to_pre_computed(true);
        e->set_planar_valid(true);
    }
    KLN3_dimension_data::init(g1, g2, alignment, orientation, hs1, hs2, axis);
}

namespace {

bool round_or_revolved(int t)
{
    return t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_SPHERE || t == KLN3_GT_TORUS ||
           t == KLN3_GT_CONE;
}

constexpr int coincident_around_spine_type = 52;

}  // namespace

bool KLN3_cached_dimension_data::internal_help_point_allowed(bool first, bool* internal)
{
    KLN3_dim_end* e = end(first);
    if (!e || !e->host_point())
        return false;
    *internal = false;
    KLN3_geometry* g = e->geometry();
    if (!g->help_vector() || g->type() == KLN3_GT_ELLIPSE)
        return false;
    KLN3_dim_end* o = end(!first);
    const int t = applies_to(g, first);
    const int u = o ? applies_to(o->geometry(), !first) : KLN3_GT_UNKNOWN;
    const bool sweep = t == KLN3_GT_SWEEP_SURFACE || t == KLN3_GT_SWEEP_SPLINE_SURFACE;
    switch (static_cast<int>(type())) {
    case distance_type:
    case tangent_type:
        if (round_or_revolved(t)) {
            *internal = true;
            return true;
        }
        return sweep;
    case coincident_around_spine_type:
        *internal = true;
        return true;
    case coincident_type:
        if (t == u)
            return false;
        if (round_or_revolved(t)) {
            *internal = true;
            return !round_or_revolved(u) || (t != KLN3_GT_CIRCLE && u != KLN3_GT_CYLINDER && u != KLN3_GT_CONE);
        }
        return sweep;
    default:
        return false;
    }
}

KLN3_dir_3d KLN3_cached_dimension_data::planar_positive_direction(bool first, KLN3_geometry* g)
{
    KLN3_dim_end* e = end(first);
    KLN3_g3_globals& glob = g3_globals();
    if (!e || !g)
        return KLN3_dimension_data::planar_positive_direction(first, g);
    KLN3_vec_3d n = common_normal(glob, e->geometry()->direction(), g->direction()).vec_3d();
    if (e->planar_geometry() && !e->planar_geometry()->logically_aligned(g))
        n = -n;
    if (e->planar_half_space() == KLN3_HALF_SPACE_NEGATIVE)
        n = -n;
    return normal(glob, n);
}

int KLN3_cached_dimension_data::circle_root_sign(bool first)
{
    KLN3_dim_end* e = end(first);
    if (!e || !e->planar_geometry())
        return 0;
    const bool a = e->geometry()->aligned(e->planar_geometry());
    const bool positive = e->planar_half_space() == KLN3_HALF_SPACE_POSITIVE;
    const int s = ((a && positive) || (!a && !positive)) ? -1 : 1;
    return first ? s : -s;
}

int KLN3_cached_dimension_data::numerical_planar_distance_root(KLN3_geometry* g1, KLN3_geometry* g2)
{
    const bool first = m_first_end != nullptr;
    KLN3_dim_end* e = first ? m_first_end : m_second_end;
    if (!e)
        return 1;
    const KLN3_half_space hs = e->planar_half_space();
    const KLN3_half_space toward = first ? KLN3_HALF_SPACE_POSITIVE : KLN3_HALF_SPACE_NEGATIVE;
    const bool a = g1->aligned(e->geometry());
    const int r = ((a && hs != toward) || (!a && hs == toward)) ? 2 : 1;
    const bool planar_aligned = e->planar_geometry() && g2->aligned(e->planar_geometry());
    return planar_aligned ? r : 3 - r;
}

bool KLN3_cached_dimension_data::angle_implied(KLN3_geometry*, KLN3_geometry*)
{
    return m_node && (m_node->attributes() & (KLN3_DIMENSION_FLAG_IMPLIES_PARALLEL |
                                              KLN3_DIMENSION_FLAG_IMPLIES_PERPENDICULAR)) != 0;
}

bool KLN3_cached_dimension_data::implied_angle_satisfied(KLN3_geometry*, KLN3_geometry*)
{
    KLN3_geometry* a = geom1();
    KLN3_geometry* b = geom2();
    if (!m_node || !a || !b)
        return true;
    const unsigned w = m_node->attributes();
    if ((w & KLN3_DIMENSION_FLAG_IMPLIES_PARALLEL) && !a->parallel(b))
        return false;
    if ((w & KLN3_DIMENSION_FLAG_IMPLIES_PERPENDICULAR) && !a->perpendicular(b))
        return false;
    return true;
}

bool KLN3_cached_dimension_data::jiggle_help_parameter(bool first, double amount, KLN3_geometry*)
{
    KLN3_dim_end* e = end(first);
    if (!e || !e->record())
        return false;
    KLN3_jiggled_compute_scope jiggled(this, geom1(), geom2());
    return e->record()->jiggle(amount);
}

bool KLN3_cached_dimension_data::measured_distance(double* out, KLN3_geometry* g1, KLN3_geometry* g2,
                                                   const KLN3_croot& croot, bool use_value, double value,
                                                   KLN3_help_point** out1, KLN3_help_point** out2,
                                                   bool signed_wanted, bool flip1, bool flip2,
                                                   KLN3_vec_3d* direction, bool chosen_half_spaces)
{
    if (!specified_planar_half_space_case())
        return KLN3_dimension_data::measured_distance(out, g1, g2, croot, use_value, value, out1, out2,
                                                      signed_wanted, flip1, flip2, direction, chosen_half_spaces);
    if (g1->type() == KLN3_GT_LINE) {
        const KLN3_ray_3d r1(g1), r2(g2);
        KLN3_vec_3d P1, P2;
        r1.nearest_vec_to_ray(g3_globals(), &P1, &P2, r2, KLN3_current_accuracy());
        double d = (P1 - P2).length();
        KLN3_geometry* planar = m_second_end ? m_second_end->planar_geometry() : nullptr;
        if ((P1 - P2) % planar_positive_direction(false, planar).vec_3d() < 0.0)
            d = -d;
        *out = d;
    } else if (g1->type() == KLN3_GT_CIRCLE) {
        *out = circle_root_sign(true) * g1->radius() - circle_root_sign(false) * g2->radius();
    }
    return true;
}

bool KLN3_cached_dimension_data::a_contact_constraint() const
{
    return m_node && m_node->an_rnv_contact_d_node();
}

bool KLN3_cached_dimension_data::calc_aligned() const
{
    if (!m_node)
        return KLN3_dimension_data::calc_aligned();
    if (m_node->equal_derivative() || m_node->type() == 61)
        return m_node->aligned();
    const int a = m_node->alignment();
    if (a != KLN3_ALIGNMENT_NOT_SPECIFIED)
        return a == KLN3_ALIGNMENT_ALIGN;
    KLN3_cached_dimension_data* self = const_cast<KLN3_cached_dimension_data*>(this);
    return m_node->measured_alignment() > KLN3_tolerance::linear_accuracy(self->g3_globals());
}
