#include "kln3/geometry/dimension_data.h"

#include <cmath>
#include <numbers>

#include "kln3/api/base_frustum.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/temp_resolutions.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/dd_help_point.h"
#include "kln3/geometry/dimension_end.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/dimension_geometry.h"
#include "kln3/geometry/effective_type.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/jiggled_compute_scope.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/solve/dimension_jiggler.h"
#include "kln3/nodes/g_node.h"
#include "kln3/geometry/geometry.h"

// The operations below that forward to the internal dimension answer as a
// dimension without such a property when the record has none (a host
// dimension whose kind answers them itself).

KLN3_dimension_data::KLN3_dimension_data(KLN3_g3_globals& g, KLN3_application_dimension* external,
                                         KLN3_geometry*, KLN3_geometry*, dimension_type type,
                                         KLN3_base_frustum* frustum)
    : KLN3_G3_GLOBALS_ACCESSOR(g), m_external(external), m_frustum(frustum), m_type(type)
{
}

KLN3_dimension_data::KLN3_dimension_data(KLN3_g3_globals& g, KLN3_application_dimension* external,
                                         KLN3_internal_dimension* internal, dimension_type type,
                                         KLN3_base_frustum* frustum)
    : KLN3_G3_GLOBALS_ACCESSOR(g), m_external(external), m_internal(internal), m_frustum(frustum), m_type(type)
{
}

KLN3_dimension_data::KLN3_dimension_data(KLN3_g3_globals& g, KLN3_internal_dimension* internal, KLN3_geometry* g1,
                                         KLN3_geometry* g2)
    : KLN3_G3_GLOBALS_ACCESSOR(g), m_internal(internal), m_type(internal->type())
{
    m_alias_type1 = internal->alias_type_of(true, g1);
    m_alias_type2 = internal->alias_type_of(false, g2);
}

KLN3_dimension_data::KLN3_dimension_data(KLN3_g3_globals& g, KLN3_internal_dimension* internal,
                                         KLN3_alias_type a1, KLN3_alias_type a2)
    : KLN3_G3_GLOBALS_ACCESSOR(g), m_internal(internal), m_alias_type1(a1), m_alias_type2(a2),
      m_type(internal->type())
{
}

KLN3_dimension_data::~KLN3_dimension_data()
{
    delete m_internal;
    delete[] m_variable_values;
}

void KLN3_dimension_data::make_variable()
{
    if (!m_variable_values)
        m_variable_values = new double[3]{0.0, 0.0, 0.0};
}

void KLN3_dimension_data::make_not_variable()
{
    delete[] m_variable_values;
    m_variable_values = nullptr;
}

KLN3_tan_alignment KLN3_dimension_data::tan_alignment() const
{
    return m_internal ? m_internal->tan_alignment() : KLN3_TAN_ALIGNMENT_FREE;
}

bool KLN3_dimension_data::tan_alignment_current() const { return m_internal && m_internal->tan_alignment_current(); }

void KLN3_dimension_data::re_init()
{
    if (m_internal)
        m_internal->re_init();
}

bool KLN3_dimension_data::internal_help_point_allowed(bool first, bool* out)
{
    return m_internal && m_internal->internal_help_point_allowed(first, out);
}

KLN3_geometry* KLN3_dimension_data::geom1() const { return m_internal ? m_internal->geom1() : nullptr; }

KLN3_geometry* KLN3_dimension_data::geom2() const { return m_internal ? m_internal->geom2() : nullptr; }

KLN3_multiplier_vector KLN3_dimension_data::multiplier_vec() const
{
    if (m_internal)
        return m_internal->multiplier_vec();
    return KLN3_multiplier_vector(1);
}

Orvane::kln3::utility::v1::vector<double, 16> KLN3_dimension_data::double_multiplier_vec() const
{
    return Orvane::kln3::utility::v1::vector<double, 16>(1);
}

int KLN3_dimension_data::pattern_multiplier(int i) const { return m_internal ? m_internal->multiplier(i) : 0; }

bool KLN3_dimension_data::defines_relative_transform() const
{
    return m_internal && m_internal->defines_relative_transform();
}

bool KLN3_dimension_data::has_orientation() const { return m_internal && m_internal->has_surface_orientation(); }

bool KLN3_dimension_data::has_align() const { return m_internal && m_internal->has_alignment(); }

bool KLN3_dimension_data::can_be_directed_distance() { return m_internal && m_internal->can_be_directed_distance(); }

bool KLN3_dimension_data::a_contact_constraint() const { return m_internal && m_internal->contact_constraint(); }

bool KLN3_dimension_data::a_copy_dimension() const { return m_internal && m_internal->a_copy_dimension(); }

double KLN3_dimension_data::value() const { return (m_internal ? m_internal->value() : 0.0) + m_jiggle_value; }

double KLN3_dimension_data::non_variable_value() const
{
    return (m_internal ? m_internal->value() : 0.0) + m_jiggle_value;
}

double KLN3_dimension_data::parameter_value(KLN3_geometry* g) { return m_internal ? m_internal->parameter_value(g) : 0.0; }

KLN3_g_node* KLN3_dimension_data::angle_axis() const { return m_internal ? m_internal->angle_axis() : nullptr; }

void KLN3_dimension_data::update_help_point(const KLN3_vec_3d& p, KLN3_geometry* g, bool first)
{
    if (m_internal)
        m_internal->update_help_point(p, g, first);
}

KLN3_help_points KLN3_dimension_data::application_dimension_point(bool first)
{
    return m_internal ? m_internal->application_dimension_point(first) : KLN3_DIM_TO_HELP_POINT;
}

KLN3_alignment KLN3_dimension_data::alignment() const
{
    return m_internal ? m_internal->alignment() : KLN3_ALIGNMENT_NOT_SPECIFIED;
}

KLN3_d_rigidity KLN3_dimension_data::dimension_rigid() const
{
    return m_internal ? m_internal->dimension_rigid() : KLN3_DIMENSION_RIGID;
}

KLN3_directed_type KLN3_dimension_data::directed_distance(KLN3_dir_3d* d, KLN3_g_node** g)
{
    return m_internal ? m_internal->directed_distance(d, g) : KLN3_NOT_DIRECTED;
}

KLN3_directed_type KLN3_dimension_data::directed_distance()
{
    return m_internal ? m_internal->directed_distance() : KLN3_NOT_DIRECTED;
}

void KLN3_dimension_data::output(int*)
{
    if (m_internal)
        m_internal->output();
}

void KLN3_dimension_data::toggle_with_start()
{
    if (m_internal)
        m_internal->toggle_with_start();
}

void KLN3_dimension_data::toggle_with_inter()
{
    if (m_internal)
        m_internal->toggle_with_inter();
}

void KLN3_dimension_data::restore_to_pre_computed(bool b)
{
    if (m_internal)
        m_internal->restore_to_pre_computed(b);
}

void KLN3_dimension_data::use_dynamic_undo()
{
    if (m_internal)
        m_internal->use_dynamic_undo();
}

void KLN3_dimension_data::set_at_identity()
{
    if (m_internal)
        m_internal->set_at_identity();
}

void KLN3_dimension_data::set_inter_from_current()
{
    if (m_internal)
        m_internal->set_inter_from_current();
}

void KLN3_dimension_data::reset_all_transforms()
{
    if (m_internal)
        m_internal->reset_all_transforms();
}

bool KLN3_dimension_data::help_point_available(bool first) const
{
    return m_internal && m_internal->help_point_available(first);
}

KLN3_vec_3d KLN3_dimension_data::help_vector(bool first)
{
    return m_internal ? m_internal->help_vector(first) : KLN3_vec_3d(0.0, 0.0, 0.0);
}

bool KLN3_dimension_data::help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* mapped)
{
    KLN3_internal_dimension* d = help_dimension();
    return d && d->help_parameter(g, t, point, mapped);
}

bool KLN3_dimension_data::help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame)
{
    return m_internal && m_internal->help_uv_parameters(g, u, v, frame);
}

void KLN3_dimension_data::set_help_point(bool first, KLN3_help_point* h, bool no_frame)
{
    if (m_internal)
        m_internal->set_help_point(first, h, no_frame);
}

void KLN3_dimension_data::set_help_vector(bool first, const KLN3_vec_3d& p)
{
    if (m_internal)
        m_internal->set_help_vector(first, p);
}

void KLN3_dimension_data::set_help_parameter(bool first, double t)
{
    if (m_internal)
        m_internal->set_help_parameter(first, t);
}

void KLN3_dimension_data::set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame)
{
    if (m_internal)
        m_internal->set_help_uv_parameters(first, u, v, frame);
}

KLN3_dd_help_point* KLN3_dimension_data::enquire_help_point(bool first)
{
    KLN3_internal_dimension* d = help_dimension();
    return d ? d->enquire_help_point(first) : nullptr;
}

bool KLN3_dimension_data::enquire_help_point(bool first, KLN3_help_point* h)
{
    KLN3_internal_dimension* d = help_dimension();
    if (!d)
        return false;
    KLN3_jiggled_compute_scope jiggled(this, d->geom1(), d->geom2());
    return d->enquire_help_point(first, h);
}

int KLN3_dimension_data::n_help_points() const { return m_internal ? m_internal->n_help_points() : 0; }

void KLN3_dimension_data::reset_locked_help(KLN3_geometry* g, int i)
{
    if (m_internal)
        m_internal->reset_locked_help(g, i);
}

void KLN3_dimension_data::reset_help_points()
{
    if (m_internal)
        m_internal->reset_help_points();
}

void KLN3_dimension_data::reset_help_for_resolve(KLN3_geometry* g)
{
    if (m_internal)
        m_internal->reset_help_for_resolve(g);
}

void KLN3_dimension_data::add_curve_length_ref(KLN3_geometry* g)
{
    if (KLN3_internal_dimension* d = help_dimension())
        d->add_curve_length_ref(g);
}

void KLN3_dimension_data::remove_curve_length_ref(KLN3_geometry* g)
{
    if (KLN3_internal_dimension* d = help_dimension())
        d->remove_curve_length_ref(g);
}

KLN3_surface_orientation KLN3_dimension_data::cached_surface_orientation() const
{
    return m_internal ? m_internal->surface_orientation() : KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
}

void KLN3_dimension_data::bounds(bool* has_lower, double* lower, bool* has_upper, double* upper)
{
    if (m_internal)
        m_internal->bounds(has_lower, lower, has_upper, upper);
}

dimension_type KLN3_dimension_data::effective_type() const { return KLN3_effective_type(m_type); }

KLN3_geometry_type KLN3_dimension_data::applies_to(const KLN3_geometry* g, bool first) const
{
    return g->alias_type(alias_type_of(first));
}

KLN3_vec_3d KLN3_dimension_data::original_help_vector(bool first)
{
    KLN3_temp_apply_transforms host_positions(g3_globals(), KLN3_AT_NONE);
    return help_vector(first);
}

namespace {

// The transform copy in force.
int transform_switch(const KLN3_g3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared();
    return i ? static_cast<int>(i->transform_switch) : 0;
}

}  // namespace

void KLN3_dimension_data::set_variable_value(double x)
{
    if (m_internal) {
        m_internal->set_variable_value(x);
        return;
    }
    if (!m_variable_values)
        return;
    const int s = transform_switch(g3_globals());
    m_variable_values[(s == 2 || s == 3) ? s - 1 : 0] = x;
}

void KLN3_dimension_data::reset_variable_values(double x)
{
    if (!m_variable_values)
        return;
    if (g3_globals().g3_unshared()->in_rigid_jiggle && transform_switch(g3_globals()) == 3) {
        m_variable_values[2] = x;
        return;
    }
    m_variable_values[0] = m_variable_values[1] = m_variable_values[2] = x;
}

void KLN3_dimension_data::set_internal_value(double x)
{
    if (m_internal)
        m_internal->set_value(x);
}

bool KLN3_dimension_data::equal_derivative_constraint() const
{
    const int t = m_type;
    return (t >= 19 && t <= 22) || t == 59 || t == 107 || t == 108 || t == 111 || t == 127;
}

bool KLN3_dimension_data::any_application_dimension_points()
{
    return application_dimension_point(true) == KLN3_DIM_TO_HELP_POINT ||
           application_dimension_point(false) == KLN3_DIM_TO_HELP_POINT;
}

int KLN3_dimension_data::n_constraints(KLN3_geometry* g1, KLN3_geometry* g2) const
{
    return KLN3_n_constraints(g1, g2, m_type, applies_to(g1, true), applies_to(g2, false));
}

void KLN3_dimension_data::status(KLN3_d_node_status old_status, KLN3_d_node_status new_status)
{
    if (m_external && m_frustum && old_status != new_status)
        m_frustum->d_status(old_status, new_status, m_external);
}

void KLN3_dimension_data::jiggle(KLN3_dimension_jiggler* jiggler, bool an_angle, bool signed_value)
{
    if (!jiggler) {
        m_jiggle_value = 0.0;
        return;
    }
    const double offset = an_angle ? jiggler->next_angle_offset() : jiggler->next_distance_offset();
    m_jiggle_value = 0.0;
    if (!signed_value && offset < 0.0 && value() + offset < 0.0)
        return;
    m_jiggle_value = offset;
}

double KLN3_dimension_data::effective_angle(bool same_sense) const
{
    switch (static_cast<int>(m_type)) {
    case 1:
    case 129:
    case 130:
        return value();
    case 4:
        return same_sense ? 0.0 : std::numbers::pi;
    case 5:
        return std::numbers::pi / 2.0;
    default:
        return 0.0;
    }
}

namespace {

// The total freedoms of a geometry of that kind.
int kind_freedoms(int type)
{
    static const int freedoms[24] = {3, 4, 5, 6, 3, 4, 3, 5, 5, 6, 6, 0, 5, 5, 6, 6, 5, 6, 0, 6, 2, 4, 1, 3};
    return (type >= 0 && type < 24) ? freedoms[type] : 0;
}

bool curve_kind(int t) { return t == KLN3_GT_ELLIPSE || t == KLN3_GT_PARAMETRIC_CURVE || t == KLN3_GT_SPLINE_CURVE; }

bool no_constraint_kind(int t) { return t == KLN3_GT_ISO_PARAMETRIC_CURVE || t > 16; }

}  // namespace

int KLN3_n_constraints(KLN3_geometry* g1, KLN3_geometry* g2, dimension_type dt, KLN3_geometry_type a,
                       KLN3_geometry_type b)
{
    const int t = dt;
    switch (t) {
    case 1:
    case 5:
        return 1;
    case 4:
        return 2;
    case 129:
    case 130:
        return 0;
    case 50:
    case 57:
    case 125:
        return kind_freedoms(g1->type());
    default:
        break;
    }
    const bool COI = t == 6;
    const bool CONC = t == 2;
    const bool DIR = t == 102;
    const bool TAN = t == 7;
    const bool CP = t == 115;
    const bool AROUND = t == 52;
    auto coplanar = [&](int x, int y) {
        return g1->common_coplanar_class(static_cast<KLN3_alias_type>(x), g2, static_cast<KLN3_alias_type>(y));
    };
    const bool same_direction_class = g1->direction_class() == g2->direction_class();
    const bool planar2 = g2->has_a_plane();
    const bool planar1 = g1->has_a_plane();

    switch (static_cast<int>(a)) {
    case KLN3_GT_POINT:
        if (no_constraint_kind(b))
            return 0;
        if (b == KLN3_GT_POINT)
            return (COI || CONC || DIR) ? 3 : 1;
        if (b == KLN3_GT_LINE)
            return (COI || CONC || DIR) ? 2 : 1;
        if (b == KLN3_GT_CIRCLE)
            return (COI || CONC) ? 2 : 1;
        if (curve_kind(b))
            return COI ? 2 : (CP ? (coplanar(1, 2) ? 2 : 3) : 1);
        if (b == KLN3_GT_CYLINDER)
            return (CONC || DIR) ? 2 : 1;
        if (b == KLN3_GT_SPHERE)
            return (CONC || DIR) ? 3 : 1;
        if (b == KLN3_GT_TORUS || b == KLN3_GT_CONE)
            return CONC ? 2 : 1;
        return 1;
    case KLN3_GT_LINE:
        if (no_constraint_kind(b))
            return 0;
        if (b == KLN3_GT_POINT || b == KLN3_GT_LINE || b == KLN3_GT_SPHERE)
            return (COI || CONC || DIR) ? 2 : 1;
        if (b == KLN3_GT_CIRCLE)
            return (COI || CONC) ? 2 : 1;
        if (curve_kind(b)) {
            if (!TAN)
                return 1;
            return planar2 ? (g2->common_coplanar_class(KLN3_ALIAS_PLANE, g1, KLN3_ALIAS_CENTRE) ? 1 : 3) : 3;
        }
        if (b == KLN3_GT_CYLINDER)
            return (CONC || DIR) ? 2 : 1;
        if (b == KLN3_GT_TORUS || b == KLN3_GT_CONE)
            return CONC ? 2 : (COI ? 3 : 1);
        return 1;
    case KLN3_GT_CIRCLE:
        if (no_constraint_kind(b))
            return 0;
        if (b == KLN3_GT_POINT || b == KLN3_GT_LINE)
            return (COI || CONC) ? 2 : 1;
        if (b == KLN3_GT_CIRCLE) {
            if (COI)
                return 1;
            if (TAN)
                return same_direction_class ? 1 : 3;
            return CONC ? 2 : 1;
        }
        if (curve_kind(b)) {
            if (!TAN)
                return 1;
            return planar2 ? (same_direction_class ? 1 : 3) : 3;
        }
        if (b == KLN3_GT_CYLINDER || b == KLN3_GT_SPHERE || b == KLN3_GT_CONE)
            return CONC ? 2 : 1;
        if (b == KLN3_GT_TORUS)
            return CONC ? 2 : (AROUND ? 3 : 1);
        return 1;
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        if (t == 15)
            return g2->directed() ? 2 : 1;
        if (b == KLN3_GT_POINT)
            return COI ? 2 : (CP ? (coplanar(2, 1) ? 2 : 3) : 1);
        if (b == KLN3_GT_LINE)
            return TAN ? (coplanar(2, 1) ? 1 : 3) : 1;
        if (b == KLN3_GT_CIRCLE || curve_kind(b)) {
            if (TAN) {
                if (planar1 && planar2 && same_direction_class)
                    return 1;
                return coplanar(2, 2) ? 1 : 3;
            }
            return COI ? 0 : 1;
        }
        if (b == KLN3_GT_SWEEP_SURFACE || b == KLN3_GT_SWEEP_SPLINE_SURFACE)
            return COI ? 4 : 1;
        return 1;
    case KLN3_GT_PLANE:
        if (b == KLN3_GT_CONE)
            return 2;
        if (b == 11 || (b >= 18 && b <= 21) || b == 24 || b == 25 || b > 27)
            return 0;
        return 1;
    case KLN3_GT_CYLINDER:
        if (no_constraint_kind(b))
            return 0;
        if (b == KLN3_GT_POINT || b == KLN3_GT_LINE || b == KLN3_GT_SPHERE)
            return (CONC || DIR) ? 2 : 1;
        if (b == KLN3_GT_CIRCLE || b == KLN3_GT_TORUS || b == KLN3_GT_CONE)
            return CONC ? 2 : 1;
        if (b == KLN3_GT_CYLINDER)
            return (CONC || DIR) ? 2 : (COI ? 3 : 1);
        return 1;
    case KLN3_GT_SPHERE:
        if (no_constraint_kind(b))
            return 0;
        if (b == KLN3_GT_POINT)
            return (CONC || DIR) ? 3 : 1;
        if (b == KLN3_GT_LINE || b == KLN3_GT_CYLINDER)
            return (COI || CONC || DIR) ? 2 : 1;
        if (b == KLN3_GT_CIRCLE || b == KLN3_GT_TORUS || b == KLN3_GT_CONE)
            return CONC ? 2 : 1;
        if (b == KLN3_GT_SPHERE)
            return COI ? 4 : ((CONC || DIR) ? 3 : 1);
        return 1;
    case KLN3_GT_TORUS:
        if (b == KLN3_GT_CIRCLE)
            return CONC ? 2 : (AROUND ? 3 : 1);
        return CONC ? 2 : 1;
    case KLN3_GT_CONE:
        if (b == KLN3_GT_PLANE)
            return 2;
        if (CONC)
            return 2;
        if (COI && b == KLN3_GT_LINE)
            return 3;
        if (COI && b == KLN3_GT_ELLIPSE)
            return 4;
        return 1;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        if (b == a)
            return COI ? 3 : 1;
        if (b == KLN3_GT_PARAMETRIC_CURVE || b == KLN3_GT_SPLINE_CURVE)
            return COI ? 4 : 1;
        return 1;
    case KLN3_GT_SPIN_SURFACE:
        return CONC ? 2 : 1;
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
        return 1;
    default:
        return 0;
    }
}

bool KLN3_dimension_data::surface_orientable(KLN3_geometry* g1, KLN3_geometry* g2) const
{
    auto surface_like = [](int t) { return (t >= KLN3_GT_PLANE && t <= KLN3_GT_CONE) || (t >= 12 && t <= 16); };
    const int t1 = applies_to(g1, true);
    const int t2 = applies_to(g2, false);
    if (!surface_like(t1) || !surface_like(t2) || effective_type() != 0 || !g1->a_surface() || !g2->a_surface())
        return false;
    return !(m_type == 6 && t1 == t2 && t1 != KLN3_GT_PLANE);
}

namespace {

bool surface_like(int t) { return (t >= KLN3_GT_PLANE && t <= KLN3_GT_CONE) || (t >= 12 && t <= 16); }

bool round_type(int t) { return t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_SPHERE; }

bool plane_like(int t) { return t == KLN3_GT_PLANE || t == KLN3_GT_TORUS || t == KLN3_GT_CONE || (t >= 12 && t <= 16); }

bool one_of(int x, std::initializer_list<int> set)
{
    for (int y : set)
        if (x == y)
            return true;
    return false;
}

constexpr int distance_type = 0;
constexpr int coincident_type = 6;
constexpr int tangent_type = 7;
constexpr int intersect_type = 100;

}  // namespace

bool KLN3_dimension_data::angle_implied(KLN3_geometry* g1, KLN3_geometry* g2)
{
    dimension_type t = m_type;
    const int w = KLN3_dimension_flags(g1, this, g2, &t);
    return (w & (KLN3_DIMENSION_FLAG_IMPLIES_PARALLEL | KLN3_DIMENSION_FLAG_IMPLIES_PERPENDICULAR)) != 0;
}

bool KLN3_dimension_data::implied_angle_satisfied(KLN3_geometry* g1, KLN3_geometry* g2)
{
    dimension_type t = m_type;
    const int w = KLN3_dimension_flags(g1, this, g2, &t);
    if ((w & KLN3_DIMENSION_FLAG_IMPLIES_PARALLEL) && !g1->parallel(g2))
        return false;
    if ((w & KLN3_DIMENSION_FLAG_IMPLIES_PERPENDICULAR) && !g1->perpendicular(g2))
        return false;
    return true;
}

KLN3_half_space KLN3_dimension_data::raw_half_space(bool first)
{
    return first ? m_sroot.active_specified_hs() : m_sroot.other_specified_hs();
}

KLN3_half_space KLN3_dimension_data::cached_raw_half_space(KLN3_geometry* g, bool first)
{
    if (!g->a_surface() || !m_internal)
        return KLN3_HALF_SPACE_NOT_SPECIFIED;
    return m_internal->cached_raw_half_space(g, first);
}

KLN3_alignment KLN3_dimension_data::measure_alignment(KLN3_geometry* g1, KLN3_geometry* g2) const
{
    if (!g1->directed() || !g2->directed())
        return KLN3_ALIGNMENT_NOT_SPECIFIED;
    const double d = g1->direction().vec_3d() % g2->direction().vec_3d();
    const double a = g3_globals().resnor();
    if (d > a)
        return KLN3_ALIGNMENT_ALIGN;
    if (d < -a)
        return KLN3_ALIGNMENT_ANTI_ALIGN;
    return KLN3_ALIGNMENT_NOT_SPECIFIED;
}

KLN3_alignment KLN3_dimension_data::planar_half_space_implied_alignment() const
{
    // Only a host dimension keeps the planar half spaces of its ends.
    return KLN3_ALIGNMENT_NOT_SPECIFIED;
}

KLN3_half_space KLN3_dimension_data::half_space(bool first) const
{
    return first ? m_sroot.active_hs() : m_sroot.other_hs();
}

KLN3_ihalf_space KLN3_dimension_data::half_space(KLN3_geometry* g1, KLN3_geometry* g2)
{
    const int dt = m_type;
    auto carries = [&](KLN3_geometry* g, KLN3_alias_type a) {
        if (!g->a_surface())
            return false;
        const int own = g->type();
        if (dt == distance_type && (own == KLN3_GT_PLANE || (own >= 12 && own <= 16)))
            return true;
        return one_of(dt, {distance_type, coincident_type, tangent_type, intersect_type}) && a == KLN3_ALIAS_NONE;
    };
    if (carries(g1, m_alias_type1)) {
        const KLN3_half_space h = raw_half_space(true);
        if (h == KLN3_HALF_SPACE_POSITIVE)
            return KLN3_IHS_FIRST_POSITIVE;
        if (h == KLN3_HALF_SPACE_NEGATIVE)
            return KLN3_IHS_FIRST_NEGATIVE;
    }
    if (carries(g2, m_alias_type2)) {
        const KLN3_half_space h = raw_half_space(false);
        if (h == KLN3_HALF_SPACE_POSITIVE)
            return KLN3_IHS_SECOND_POSITIVE;
        if (h == KLN3_HALF_SPACE_NEGATIVE)
            return KLN3_IHS_SECOND_NEGATIVE;
    }
    return KLN3_IHS_NONE;
}

bool KLN3_dimension_data::has_half_space(KLN3_geometry* g1, KLN3_geometry* g2) const
{
    if (m_type != distance_type || (!g1->a_surface() && !g2->a_surface()))
        return false;
    return surface_like(applies_to(g1, true)) || surface_like(applies_to(g2, false));
}

bool KLN3_dimension_data::has_half_space(KLN3_geometry* g, bool first) const
{
    return m_type == distance_type && g->a_surface() && surface_like(applies_to(g, first));
}

bool KLN3_dimension_data::to_circumference(KLN3_geometry* g, bool first) const
{
    const int own = g->type();
    const bool to_itself = alias_type_of(first) == KLN3_ALIAS_NONE;
    if (m_type == distance_type) {
        if (own == KLN3_GT_POINT || own == KLN3_GT_LINE || own == KLN3_GT_PLANE || (own >= 12 && own <= 16))
            return true;
        if (own == KLN3_GT_CIRCLE || own == KLN3_GT_ELLIPSE || (own >= KLN3_GT_CYLINDER && own <= 10))
            return to_itself;
        return false;
    }
    if (one_of(m_type, {coincident_type, tangent_type, intersect_type}))
        return to_itself;
    return false;
}

bool KLN3_dimension_data::allowed_signed_distance(KLN3_geometry* g1, KLN3_geometry* g2, bool current)
{
    if (directed_distance() != KLN3_NOT_DIRECTED)
        return true;
    if (planar_half_space_case())
        return specified_planar_half_space_case();
    if (has_half_space(g1, g2)) {
        if (m_type == distance_type && g1->a_surface() && surface_like(applies_to(g1, true))) {
            const KLN3_half_space h = current ? raw_half_space(true) : cached_raw_half_space(g1, true);
            if (h != KLN3_HALF_SPACE_NOT_SPECIFIED)
                return true;
        }
        if (m_type == distance_type && g2->a_surface() && surface_like(applies_to(g2, false))) {
            const KLN3_half_space h = current ? raw_half_space(false) : cached_raw_half_space(g2, false);
            if (h != KLN3_HALF_SPACE_NOT_SPECIFIED)
                return true;
        }
        return false;
    }
    return m_type == 25;
}

bool KLN3_dimension_data::effective_distance(double* out, KLN3_geometry* g1, KLN3_geometry* g2, bool circle_ends)
{
    *out = 0.0;
    const int t1 = applies_to(g1, true);
    const int t2 = applies_to(g2, false);
    auto adjust = [&]() {
        if (m_croot.croot() != 0 || !m_sroot.so_unknown())
            return adjust_distance_value(out, g1, g2, circle_ends);
        return true;
    };
    auto radius = [](KLN3_geometry* g) { return g->measured_internal_freedom(3); };
    auto coincident_case = [&]() {
        auto point_or_line = [](int t) { return t == KLN3_GT_POINT || t == KLN3_GT_LINE; };
        if ((point_or_line(t1) && round_type(t2)) || (point_or_line(t2) && round_type(t1)) ||
            (t1 == KLN3_GT_CIRCLE && t2 == KLN3_GT_SPHERE) || (t2 == KLN3_GT_CIRCLE && t1 == KLN3_GT_SPHERE))
            return adjust();
        return true;
    };
    const int dt = m_type;
    if (one_of(dt, {1, 4, 5, 19, 129, 130}))
        return false;
    if (one_of(dt, {2, 12, 20, 21, 22, 59, 101, 102, 115, 127}))
        return true;
    switch (dt) {
    case distance_type:
        *out = value();
        return adjust();
    case coincident_type:
        return coincident_case();
    case tangent_type:
        if (!round_type(t1) && !round_type(t2))
            return true;
        if (plane_like(t1)) {
            *out = (circle_ends && t2 == KLN3_GT_CIRCLE) ? 0.0 : radius(g2);
            return true;
        }
        if (plane_like(t2)) {
            *out = (circle_ends && t1 == KLN3_GT_CIRCLE) ? 0.0 : radius(g1);
            return true;
        }
        return adjust();
    case 53:
        return adjust();
    case intersect_type: {
        if ((t1 == KLN3_GT_LINE && t2 == KLN3_GT_LINE) || circle_ends)
            return true;
        auto axial = [](int t) { return t == KLN3_GT_LINE || t == KLN3_GT_CYLINDER; };
        if (axial(t1) && axial(t2))
            return true;
        if (axial(t1) && t2 == KLN3_GT_CIRCLE) {
            *out = radius(g2);
            return true;
        }
        if (axial(t2) && t1 == KLN3_GT_CIRCLE) {
            *out = radius(g1);
            return true;
        }
        if (t1 == KLN3_GT_CIRCLE && t2 == KLN3_GT_CIRCLE) {
            const double r1 = radius(g1);
            const double r2 = radius(g2);
            *out = m_croot.croot() < 2 ? r1 + r2 : std::fabs(r1 - r2);
            return true;
        }
        return coincident_case();
    }
    default:
        return adjust();
    }
}

bool KLN3_dimension_data::adjust_distance_value(double* value, KLN3_geometry* g1, KLN3_geometry* g2,
                                                bool circle_ends)
{
    bool make_absolute = false;
    if (m_croot.croot() != 0 && !circle_ends)
        set_compute_circle_root(g1, g2, &make_absolute);
    const double r1 = g1->circle_root_radius(m_alias_type1) != 0.0 ? g1->measured_internal_freedom(3)
                                                                                   : 0.0;
    const double r2 = g2->circle_root_radius(m_alias_type2) != 0.0 ? g2->measured_internal_freedom(3)
                                                                                   : 0.0;
    const double L = g3_globals().resabs();
    if (!(r1 > L) && !(r2 > L))
        return true;
    const int t1 = applies_to(g1, true);
    const int t2 = applies_to(g2, false);
    if (m_type == distance_type) {
        const double v = this->value();
        auto cylinder_or_sphere = [](int t) { return t == KLN3_GT_CYLINDER || t == KLN3_GT_SPHERE; };
        if (cylinder_or_sphere(t1) && !surface_like(t2)) {
            const KLN3_half_space h = raw_half_space(true);
            if (h == KLN3_HALF_SPACE_POSITIVE) {
                *value = std::fabs(v + r1);
                return true;
            }
            if (h == KLN3_HALF_SPACE_NEGATIVE) {
                *value = std::fabs(r1 - v);
                return true;
            }
        }
        if (cylinder_or_sphere(t2) && !surface_like(t1)) {
            const KLN3_half_space h = raw_half_space(false);
            if (h == KLN3_HALF_SPACE_POSITIVE) {
                *value = std::fabs(v + r2);
                return true;
            }
            if (h == KLN3_HALF_SPACE_NEGATIVE) {
                *value = std::fabs(r2 - v);
                return true;
            }
        }
    }
    const KLN3_surface_orientation o =
        surface_orientable(g1, g2) ? m_sroot.specified_surf_orient() : KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
    if (g3_globals().settings().help_points_v46() && surface_like(t1) && surface_like(t2) &&
        o != KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED && m_type != distance_type) {
        *value = o == KLN3_SURFACE_ORIENTATION_ALIGN ? std::fabs(r1 - r2) : std::fabs(r1 + r2);
    } else if (m_croot.croot() != 0) {
        KLN3_jiggled_compute_scope jiggled(this, g1, g2);
        *value = m_croot.effective_value(*value, g1, g2, circle_ends, this);
    }
    if (make_absolute)
        *value = std::fabs(*value);
    if (m_type == tangent_type && !circle_ends) {
        const int s1 = g1->direction_alignment_sign();
        const int s2 = g2->direction_alignment_sign();
        const KLN3_tan_alignment ta = tan_alignment();
        if (s1 != 0 && s2 != 0 && ta != KLN3_TAN_ALIGNMENT_FREE) {
            const int s = (s1 == s2 ? 1 : -1) * (ta == KLN3_TAN_ALIGNMENT_EQUAL ? 1 : -1);
            const double w = s == 1 ? std::fabs(r2 - r1) : r1 + r2;
            *value = *value > 0.0 ? w : -w;
        }
    }
    return true;
}

namespace {

bool cylinder_or_sphere(int t) { return t == KLN3_GT_CYLINDER || t == KLN3_GT_SPHERE; }


int half_space_code(KLN3_half_space h) { return h == KLN3_HALF_SPACE_POSITIVE ? 1 : (h == KLN3_HALF_SPACE_NEGATIVE ? 2 : 0); }

// The foot of p on the plane through o with unit normal n.
KLN3_vec_3d onto_plane(const KLN3_vec_3d& p, const KLN3_vec_3d& o, const KLN3_vec_3d& n)
{
    return p - ((p - o) % n) * n;
}

}  // namespace

KLN3_croot KLN3_pla_and_cyl_or_sph_croot(KLN3_g3_globals& globals, const KLN3_vec_3d& A, const KLN3_vec_3d& B,
                                         const KLN3_vec_3d& C, const KLN3_vec_3d& n_a, const KLN3_vec_3d& n_b,
                                         bool round_is_second)
{
    const double accuracy = KLN3_tolerance::linear_accuracy(globals);
    bool outside = false;
    bool positive = false;
    if ((A - B).length() > globals.resabs()) {
        outside = (A - B) % n_b >= accuracy;
        positive = (B - A) % n_a >= accuracy;
    } else {
        positive = (C - A) % n_a >= accuracy;
        outside = (n_a % n_b >= accuracy) != positive;
    }
    KLN3_croot root;
    root.set_pla_and_cyl_or_sph_root(round_is_second, outside, positive, false);
    return root;
}

void KLN3_dimension_data::set_surface_root(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_surface_orientation so,
                                           KLN3_half_space hs1, KLN3_half_space hs2)
{
    if (effective_type() != 0) {
        m_sroot.init_to_quiet();
        return;
    }
    const int t1 = applies_to(g1, true);
    const int t2 = applies_to(g2, false);
    if (m_type == distance_type) {
        if (hs1 == KLN3_HALF_SPACE_NOT_SPECIFIED && g1->a_surface() && surface_like(t1))
            hs1 = cached_raw_half_space(g1, true);
        if (hs2 == KLN3_HALF_SPACE_NOT_SPECIFIED && g2->a_surface() && surface_like(t2))
            hs2 = cached_raw_half_space(g2, false);
    }
    KLN3_surface_orientation m = so;
    if (has_orientation()) {
        if (so == KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED)
            m = cached_surface_orientation();
    } else if (m_type == coincident_type && surface_like(t1) && surface_like(t2) &&
               !(t1 == KLN3_GT_PLANE && t2 == KLN3_GT_PLANE)) {
        m = KLN3_SURFACE_ORIENTATION_ALIGN;
    }
    bool gives_way = false;
    if (t1 == KLN3_GT_PLANE) {
        gives_way = true;
        if (t2 == KLN3_GT_PLANE && has_align()) {
            const KLN3_alignment a = alignment();
            if ((m == KLN3_SURFACE_ORIENTATION_ALIGN && a == KLN3_ALIGNMENT_ANTI_ALIGN) ||
                (m == KLN3_SURFACE_ORIENTATION_ANTI_ALIGN && a == KLN3_ALIGNMENT_ALIGN)) {
                m_sroot.set_failed_values();
                return;
            }
            if (a == KLN3_ALIGNMENT_ALIGN)
                m = KLN3_SURFACE_ORIENTATION_ALIGN;
            else if (a == KLN3_ALIGNMENT_ANTI_ALIGN)
                m = KLN3_SURFACE_ORIENTATION_ANTI_ALIGN;
        }
    } else if (t1 == KLN3_GT_SWEEP_SURFACE || t1 == KLN3_GT_SWEEP_SPLINE_SURFACE) {
        gives_way = t2 != KLN3_GT_PLANE;
    } else if (t1 == KLN3_GT_PARAMETRIC_SURFACE || t1 == KLN3_GT_SPLINE_SURFACE) {
        gives_way = t2 != KLN3_GT_PLANE && t2 != KLN3_GT_SWEEP_SURFACE;
    } else {
        gives_way = t2 >= t1 && (t2 > 15 || (t2 < 14 && t2 != KLN3_GT_PLANE && t2 != KLN3_GT_SWEEP_SURFACE));
    }
    m_sroot.set_specified_values(hs1, hs2, m, m_type == tangent_type, gives_way);
    // A tangency with a known orientation has both half spaces on one side.
    if (m_type == tangent_type) {
        const KLN3_surface_orientation o = m_sroot.surf_orient();
        if (o != KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED) {
            const KLN3_half_space side =
                o == KLN3_SURFACE_ORIENTATION_ALIGN ? KLN3_HALF_SPACE_NEGATIVE : KLN3_HALF_SPACE_POSITIVE;
            if (surface_like(t1))
                m_sroot.set_active_hs(side);
            if (surface_like(t2))
                m_sroot.set_other_hs(side);
        }
    }
}

int KLN3_dimension_data::get_plane_root(KLN3_geometry* g, KLN3_geometry* other, KLN3_help_point* p,
                                        KLN3_help_point* p_other, bool first)
{
    const int own_end = applies_to(g, first);
    const int other_end = applies_to(other, !first);
    KLN3_vec_3d q = p_other ? p_other->vector() : other->value();
    if ((own_end == KLN3_GT_PLANE && (other_end == KLN3_GT_PLANE || other_end == KLN3_GT_LINE)) ||
        (own_end == KLN3_GT_LINE && other_end == KLN3_GT_PLANE))
        q = other->value();
    // The plane: the end's own for a plane, its tangent plane at the help
    // point for any other surface.
    KLN3_jiggled_compute_scope jiggled(this, first ? g : other, first ? other : g);
    KLN3_vec_3d o;
    KLN3_vec_3d n;
    if (own_end == KLN3_GT_PLANE) {
        o = g->value();
        n = g->direction().vec_3d();
    } else if (surface_like(own_end) && p) {
        KLN3_dir_3d normal;
        if (!g->surface_normal(p, &normal, KLN3_ALIAS_NONE))
            return 0;
        o = p->vector();
        n = normal.vec_3d();
    } else {
        return 0;
    }
    const int s = KLN3_tolerant_sign(g3_globals(), n % (q - o));
    return s < 0 ? 4 : (s > 0 ? 3 : 0);
}

namespace {

constexpr int midpoint_type = 14;
constexpr int symmetric_type = 50;
constexpr int symmetry_type = 103;
constexpr int axis_symmetry_type = 104;

bool symmetric_kind(int t) { return t == symmetric_type || t == symmetry_type || t == axis_symmetry_type; }

// The ends that give a line root.
bool line_end(int t)
{
    return t == KLN3_GT_LINE || t == KLN3_GT_ELLIPSE || t == KLN3_GT_CYLINDER || t == KLN3_GT_PARAMETRIC_CURVE ||
           t == KLN3_GT_SPLINE_CURVE;
}

// The ends that give a surface root.
bool surface_end(int t)
{
    return t == KLN3_GT_PLANE || t == KLN3_GT_TORUS || t == KLN3_GT_CONE || (t >= 12 && t <= 16);
}

}  // namespace

KLN3_ddroot KLN3_dimension_data::find_ddroot(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_alignment alignment,
                                             KLN3_half_space hs1, KLN3_half_space hs2, KLN3_help_point* p1,
                                             KLN3_help_point* p2, bool use_cache, const KLN3_dir_3d* axis,
                                             bool circle_as_surface)
{
    KLN3_ddroot none;
    const int type = m_type;
    if (type == midpoint_type || type == 113 || type == 114)
        return none;
    if (symmetric_kind(type)) {
        if (circle_as_surface)
            return none;
        int first = 0, second = 0;
        KLN3_droot_type kind = KLN3_DROOT_DISTANCE;
        symmetry_root(g1, g2, alignment, use_cache, axis).get_root(&first, &second, &kind);
        KLN3_ddroot r;
        r.set_ddroot(first);
        return r;
    }
    if (effective_type() != 0)
        return none;
    if (type == coincident_type && (g1->type() == KLN3_GT_POINT) == (g2->type() == KLN3_GT_POINT))
        return none;
    const int t1 = applies_to(g1, true);
    const int t2 = applies_to(g2, false);
    auto line = [&] {
        KLN3_ddroot r;
        r.set_ddroot(33 * get_line_root(g1, g2, axis, p1, p2));
        return r;
    };
    auto surface = [&] { return surface_root(g1, g2, use_cache, hs1, hs2, p1, p2); };
    if (line_end(t1)) {
        if (line_end(t2))
            return line();
        if (t2 == KLN3_GT_CIRCLE)
            return circle_as_surface ? surface() : line();
        if (surface_end(t2))
            return surface();
        return none;
    }
    if (t1 == KLN3_GT_CIRCLE && !circle_as_surface) {
        if (line_end(t2) || t2 == KLN3_GT_CIRCLE)
            return line();
        if (surface_end(t2))
            return surface();
        return none;
    }
    if (t1 == KLN3_GT_POINT)
        return surface_end(t2) ? surface() : none;
    if (t1 == KLN3_GT_SPHERE)
        return t2 == KLN3_GT_SPHERE || surface_end(t2) ? surface() : none;
    if (surface_end(t1) || t1 == KLN3_GT_CIRCLE) {
        const bool sweep2 = t2 == KLN3_GT_SWEEP_SURFACE || t2 == KLN3_GT_SWEEP_SPLINE_SURFACE;
        if (t2 <= 16 && t2 != KLN3_GT_ISO_PARAMETRIC_CURVE && !(type == coincident_type && sweep2))
            return surface();
    }
    return none;
}

namespace {

// The line an end stands for: its own, or for a curve the tangent line at
// its help point.
KLN3_ray_3d end_ray(KLN3_geometry* g, int end_type, KLN3_help_point* p, KLN3_alias_type a, bool own)
{
    const bool curve = end_type == KLN3_GT_ELLIPSE || end_type == KLN3_GT_PARAMETRIC_CURVE ||
                       end_type == KLN3_GT_SPLINE_CURVE;
    if (!own && curve && p) {
        KLN3_dir_3d tangent;
        if (g->curve_tangent_dir(&tangent, p, a))
            return KLN3_ray_3d(p->vector(), tangent);
    }
    return KLN3_ray_3d(g);
}

}  // namespace

int KLN3_dimension_data::get_line_root(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_dir_3d* axis,
                                       KLN3_help_point* p1, KLN3_help_point* p2)
{
    KLN3_g3_globals& g = g3_globals();
    const bool intersect = m_type == intersect_type;
    KLN3_jiggled_compute_scope jiggled(this, g1, g2);
    const KLN3_ray_3d r1 = end_ray(g1, applies_to(g1, true), p1, m_alias_type1, intersect && g1->directed());
    const KLN3_ray_3d r2 = end_ray(g2, applies_to(g2, false), p2, m_alias_type2, intersect && g2->directed());
    if (r1.direction().parallel(g, r2.direction()))
        return 0;
    // The signed distance of the first line from the second, along the axis
    // when one is given, else along the pair's canonical direction.
    const int s = KLN3_tolerant_sign(g, r1.signed_distance_to_ray(g, r2, axis));
    return s < 0 ? 4 : (s > 0 ? 3 : 0);
}

KLN3_ddroot KLN3_dimension_data::lin_root(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_dir_3d* axis,
                                          KLN3_help_point* p1, KLN3_help_point* p2)
{
    KLN3_ddroot r;
    r.set_ddroot(33 * get_line_root(g1, g2, axis, p1, p2));
    return r;
}

KLN3_droot KLN3_dimension_data::symmetry_root(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_alignment alignment,
                                              bool, const KLN3_dir_3d* axis)
{
    KLN3_g3_globals& g = g3_globals();
    const double A = KLN3_tolerance::angular(g);
    int s = alignment == KLN3_ALIGNMENT_ALIGN ? 1 : (alignment == KLN3_ALIGNMENT_ANTI_ALIGN ? 2 : 0);
    const int t = g1->type();
    if (t == KLN3_GT_POINT || t == KLN3_GT_SPHERE)
        return KLN3_droot(1, 1, KLN3_DROOT_SYMMETRY);
    if (!one_of(t, {KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_ELLIPSE, KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_TORUS,
                    KLN3_GT_CONE, KLN3_GT_CIRCULAR_PATTERN}))
        return KLN3_droot();
    const KLN3_vec_3d d1 = g1->direction().vec_3d();
    const KLN3_vec_3d d2 = g2->direction().vec_3d();
    if (t == KLN3_GT_PLANE && s == 0 && g1->set() && g1->set() == g2->set() && g1->parallel(g2) &&
        !g1->coincident(KLN3_ALIAS_NONE, g2, KLN3_ALIAS_NONE))
        s = d1 % d2 < -A ? 1 : 2;
    if (!axis)
        return s == 0 ? KLN3_droot() : KLN3_droot(s, s, KLN3_DROOT_SYMMETRY);
    const KLN3_vec_3d n = axis->vec_3d();
    if (s == 0) {
        KLN3_vec_3d reflected = d2 - (2.0 * (d2 % n)) * n;
        reflected = (1.0 / reflected.length()) * reflected;
        s = reflected % d1 > A ? 1 : 2;
    }
    int d = s;
    if (d1 % n < A)
        d += 2;
    if (std::fabs(d1 % n) < (n * d1).length())
        d += 4;
    return KLN3_droot(d, d, KLN3_DROOT_SYMMETRY);
}

void KLN3_dimension_data::init(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_alignment alignment,
                               KLN3_surface_orientation orientation, KLN3_half_space hs1, KLN3_half_space hs2,
                               KLN3_geometry* axis)
{
    if (m_internal)
        m_internal->init();
    m_croot = KLN3_croot(0);
    m_basic_croot = KLN3_croot(0);
    reset_help_points();
    // The help points relaxed to where the dimension now applies; the roots
    // are measured there (an end without one measures from its geometry).
    KLN3_help_point* h1 = nullptr;
    KLN3_help_point* h2 = nullptr;
    relax_help_parameters(g1, g2, true, &h1, &h2);
    KLN3_dir_3d axis_direction;
    const bool has_axis = symmetric_kind(m_type) && axis;
    if (has_axis)
        axis_direction = axis->direction();
    set_surface_root(g1, g2, orientation, hs1, hs2);
    m_chain_dist_root = 0;
    m_ddroot = find_ddroot(g1, g2, alignment, hs1, hs2, h1, h2, true, has_axis ? &axis_direction : nullptr, false);
    m_jiggle_value = 0.0;
    delete h1;
    delete h2;
}

void KLN3_dimension_data::recalculate_droot(const KLN3_perpendicular_table* table, KLN3_g_node* n1,
                                            KLN3_g_node* n2, KLN3_alignment alignment,
                                            KLN3_surface_orientation orientation, KLN3_half_space hs1,
                                            KLN3_half_space hs2, bool use_table)
{
    KLN3_geometry* g1 = n1->geometry();
    KLN3_geometry* g2 = n2->geometry();
    KLN3_help_point* h1 = nullptr;
    KLN3_help_point* h2 = nullptr;
    relax_help_parameters(g1, g2, true, &h1, &h2);
    // The reference direction of a line root would come from the angle that
    // the perpendicular table knows between two line-like nodes; that search
    // runs over the analysis lists, which graph nodes do not carry yet, so
    // the line root takes the canonical direction of the pair.
    (void)table, (void)use_table;
    const KLN3_dir_3d* direction = nullptr;
    m_ddroot = find_ddroot(g1, g2, alignment, hs1, hs2, h1, h2, true, direction, false);
    set_surface_root(g1, g2, orientation, hs1, hs2);
    delete h1;
    delete h2;
}

int KLN3_dimension_data::plane_root(KLN3_geometry* g1, KLN3_geometry* g2)
{
    const int specified = half_space(g1, g2);
    if (specified != 0)
        return specified;
    if (g1->type() == KLN3_GT_PLANE)
        return g1->half_space(g2) == 0 ? 1 : 2;
    if (g2->type() == KLN3_GT_PLANE)
        return g2->half_space(g1) == 0 ? 3 : 4;
    return 0;
}

bool KLN3_dimension_data::jiggle_help_parameter(bool first, double amount, KLN3_geometry* g)
{
    KLN3_internal_dimension* d = help_dimension();
    KLN3_dd_help_point* r = d ? d->enquire_help_point(first) : nullptr;
    if (!r)
        return false;
    // The given geometry stands at its own end of the pair.
    KLN3_jiggled_compute_scope jiggled(this, first && g ? g : d->geom1(), !first && g ? g : d->geom2());
    return r->jiggle(amount);
}

KLN3_ddroot KLN3_dimension_data::surface_root(KLN3_geometry* g1, KLN3_geometry* g2, bool use_cache,
                                              KLN3_half_space hs1, KLN3_half_space hs2, KLN3_help_point* p1,
                                              KLN3_help_point* p2)
{
    int c1 = 0;
    int c2 = 0;
    if (hs1 != KLN3_HALF_SPACE_NOT_SPECIFIED) {
        c1 = half_space_code(hs1);
        c2 = half_space_code(hs2);
    } else if (hs2 != KLN3_HALF_SPACE_NOT_SPECIFIED) {
        c2 = half_space_code(hs2);
    } else if (use_cache && m_type == distance_type) {
        c1 = half_space_code(cached_raw_half_space(g1, true));
        if (c1 == 0)
            c1 = get_plane_root(g1, g2, p1, p2, true);
        c2 = half_space_code(cached_raw_half_space(g2, false));
        if (c2 == 0)
            c2 = get_plane_root(g2, g1, p2, p1, false);
    } else if (effective_type() == 0) {
        c1 = get_plane_root(g1, g2, p1, p2, true);
        c2 = get_plane_root(g2, g1, p2, p1, false);
    }
    KLN3_ddroot root;
    root.set_ddroot(c1 + 32 * c2);
    return root;
}

KLN3_croot KLN3_dimension_data::circle_root(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_vec_3d P1, KLN3_vec_3d P2,
                                            KLN3_vec_3d C1, KLN3_vec_3d C2, const KLN3_vec_3d& N1,
                                            const KLN3_vec_3d& N2, bool reverse)
{
    const int t1 = applies_to(g1, true);
    const int t2 = applies_to(g2, false);
    if (!round_type(t1) && !round_type(t2))
        return KLN3_croot(0);
    const double r1 = round_type(t1) ? g1->measured_internal_freedom(3) : 0.0;
    const double r2 = round_type(t2) ? g2->measured_internal_freedom(3) : 0.0;
    const KLN3_surface_orientation o =
        surface_orientable(g1, g2) ? m_sroot.surf_orient() : KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
    if (m_type == distance_type && plane_like(t1) && cylinder_or_sphere(t2))
        return KLN3_pla_and_cyl_or_sph_croot(g3_globals(), P1, P2, C2, N1, N2, true);
    if (m_type == distance_type && plane_like(t2) && cylinder_or_sphere(t1))
        return KLN3_pla_and_cyl_or_sph_croot(g3_globals(), P2, P1, C1, N2, N1, false);

    if (t1 == KLN3_GT_LINE && t2 == KLN3_GT_CIRCLE) {
        const KLN3_vec_3d o2 = g2->value();
        const KLN3_vec_3d n2 = g2->direction().vec_3d();
        P1 = onto_plane(P1, o2, n2);
        C1 = onto_plane(C1, o2, n2);
    } else if (t1 == KLN3_GT_CIRCLE && (t2 == KLN3_GT_LINE || (t2 == KLN3_GT_CIRCLE && g1->parallel(g2)))) {
        const KLN3_vec_3d o1 = g1->value();
        const KLN3_vec_3d n1 = g1->direction().vec_3d();
        P2 = onto_plane(P2, o1, n1);
        C2 = onto_plane(C2, o1, n1);
    }
    const double e = g3_globals().resabs();
    KLN3_croot root;
    if ((P1 - P2).length() > e) {
        KLN3_vec_3d d = P1 - P2;
        d = (1.0 / d.length()) * d;
        if (reverse)
            d = -1.0 * d;
        const int s1 = !round_type(t1) ? 0 : ((P1 - C1) % d < -e ? 2 : 1);
        const int s2 = !round_type(t2) ? 0 : ((P2 - C2) % d < -e ? 2 : 1);
        const int s3 = (C1 - C2) % d > e ? 1 : 0;
        root.set_croot(10 + s1 + 3 * s2 + 9 * s3);
        return root;
    }
    const double D = (C1 - C2).length();
    int code = 0;
    if (D > r1 + r2 - e) {
        code = 1;
    } else if (D > r1 - e && D > r2 - e) {
        code = 2;
    } else {
        const int b = r1 > r2 - e ? 0 : 1;
        const double K = std::fabs(r1 - r2);
        if (D > K - e) {
            code = b + 3;
            if (K < e)
                root.set_singular(true);
        } else {
            code = b + 5;
        }
    }
    const bool first_larger = r1 > r2 - e;
    if (o == KLN3_SURFACE_ORIENTATION_ALIGN) {
        if (code == 1)
            code = first_larger ? 5 : 6;
        else if (code == 2)
            code = first_larger ? 3 : 4;
    } else if (o == KLN3_SURFACE_ORIENTATION_ANTI_ALIGN) {
        if (code == 5)
            code = 2;
        else if (code == 6)
            code = 3;
        else if (code == 4)
            code = 1;
    }
    root.set_croot(code);
    return root;
}

void KLN3_dimension_data::set_circle_root_from_planar_half_space()
{
    if (!specified_planar_half_space_case())
        return;
    auto digit = [](int s) { return s == -1 ? 2 : s; };
    m_croot.set_croot(10 + digit(circle_root_sign(true)) + 3 * digit(circle_root_sign(false)));
    m_croot.set_singular(false);
}

void KLN3_dimension_data::set_compute_circle_root(KLN3_geometry* g1, KLN3_geometry* g2, bool* make_absolute)
{
    if (specified_planar_half_space_case() && g1->type() == KLN3_GT_CIRCLE) {
        set_circle_root_from_planar_half_space();
        return;
    }
    const int t1 = applies_to(g1, true);
    const int t2 = applies_to(g2, false);
    if (!surface_like(t1) && !surface_like(t2))
        return;
    KLN3_half_space h1 = KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_half_space h2 = KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_surface_orientation so = KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
    m_sroot.construct_consistent_values(&h1, &h2, &so);
    auto sign = [](int v, int plus, int minus) { return v == plus ? 1 : (v == minus ? -1 : 0); };
    const int s1 = sign(h1, KLN3_HALF_SPACE_POSITIVE, KLN3_HALF_SPACE_NEGATIVE);
    const int s2 = sign(h2, KLN3_HALF_SPACE_POSITIVE, KLN3_HALF_SPACE_NEGATIVE);
    const int o = sign(so, KLN3_SURFACE_ORIENTATION_ALIGN, KLN3_SURFACE_ORIENTATION_ANTI_ALIGN);
    m_croot = m_basic_croot;
    const bool help1 = help_point_available(true);
    const bool help2 = help_point_available(false);
    if (round_type(t1) && round_type(t2)) {
        m_croot.update_half_space_signs(s1, s2, o, help1, help2, m_type == tangent_type, make_absolute);
    } else if (m_type == distance_type) {
        if (plane_like(t1) && cylinder_or_sphere(t2))
            m_croot.update_half_space_signs(s1, s2, o, help1, help2, false, make_absolute);
        else if (plane_like(t2) && cylinder_or_sphere(t1))
            m_croot.update_half_space_signs(s2, s1, o, help2, help1, false, make_absolute);
    }
    if (m_internal && m_internal->a_copy_dimension())
        if (KLN3_dimension_data* copied = m_internal->help_data())
            copied->m_croot = m_croot;
}

bool KLN3_dimension_data::is_pla_and_cyl_or_sph(KLN3_geometry_type t1, KLN3_geometry_type t2) const
{
    return m_type == distance_type && plane_like(t1) && cylinder_or_sphere(t2);
}

bool KLN3_dimension_data::can_compare_pla_and_cyl_or_sph_roots(KLN3_geometry_type t1, KLN3_geometry_type t2,
                                                               const KLN3_croot& a, const KLN3_croot& b) const
{
    return (is_pla_and_cyl_or_sph(t1, t2) || is_pla_and_cyl_or_sph(t2, t1)) && a.is_pla_and_cyl_or_sph_root() &&
           b.is_pla_and_cyl_or_sph_root();
}

dp_return KLN3_dimension_data::equal_roots(const KLN3_vec_3d& P1, const KLN3_vec_3d& P2, const KLN3_vec_3d& C1,
                                           const KLN3_vec_3d& C2, const KLN3_vec_3d& N1, const KLN3_vec_3d& N2,
                                           const KLN3_croot& wanted, bool distance, KLN3_geometry* g1,
                                           KLN3_geometry* g2)
{
    if (wanted.croot() <= 9)
        return KLN3_DP_CONSISTENT;
    const KLN3_croot r = circle_root(g1, g2, P1, P2, C1, C2, N1, N2, false);
    if (distance && r.croot() == wanted.croot())
        return KLN3_DP_CONSISTENT;
    if (can_compare_pla_and_cyl_or_sph_roots(applies_to(g1, true), applies_to(g2, false), wanted, r)) {
        bool w0 = false, w1 = false, w2 = false;
        bool c0 = false, c1 = false, c2 = false, c3 = false;
        wanted.get_pla_and_cyl_or_sph_root(&w0, &w1, &w2, nullptr);
        r.get_pla_and_cyl_or_sph_root(&c0, &c1, &c2, &c3);
        return ((w1 == c1 && w2 == c2) || (c3 && w2 == c2)) ? KLN3_DP_CONSISTENT : KLN3_DP_OTHER_ROOT;
    }
    const int e = (wanted.croot() - 10) % 9;
    if (r.croot() > 9 && (r.croot() - 10) % 9 != e) {
        const KLN3_croot f = circle_root(g1, g2, P1, P2, C1, C2, N1, N2, true);
        if ((distance && f.croot() == wanted.croot()) || (f.croot() - 10) % 9 == e || f.croot() < 10)
            return KLN3_DP_REVERSED;
        return KLN3_DP_OTHER_ROOT;
    }
    return KLN3_DP_CONSISTENT;
}

double KLN3_curve_length_dimension_data::value() const
{
    const double* values = variable_values();
    if (!values)
        return KLN3_dimension_data::value();
    switch (transform_switch(g3_globals())) {
    case 2:
        return values[1];
    case 3:
        return values[2] + jiggle_value();
    default:
        return values[0];
    }
}

void KLN3_curve_length_dimension_data::set_variable_value(double x)
{
    double* values = variable_values();
    if (!values)
        return;
    const int s = transform_switch(g3_globals());
    values[(s == 2 || s == 3) ? s - 1 : 0] = x;
}

double KLN3_dimension_data::help_parameter(KLN3_geometry* g)
{
    double t = 0.0;
    return help_parameter(g, &t, nullptr, nullptr) ? t : 0.0;
}

bool KLN3_dimension_data::hp_locked(bool first)
{
    if (!help_point_available(first))
        return false;
    const KLN3_dd_help_point* r = enquire_help_point(first);
    return r && r->locked();
}

bool KLN3_dimension_data::hp_unmapped(bool first)
{
    if (!help_point_available(first))
        return false;
    const KLN3_dd_help_point* r = enquire_help_point(first);
    return r && r->curve_length_refs() > 0;
}

void KLN3_dimension_data::lock_parameters(bool first, int n)
{
    if (KLN3_dd_help_point* r = enquire_help_point(first)) {
        r->set_lock_first(1);
        if (n > 1)
            r->set_lock_second(1);
    }
}

void KLN3_dimension_data::unlock_parameters(bool first, int n)
{
    if (KLN3_dd_help_point* r = enquire_help_point(first)) {
        r->set_lock_first(0);
        if (n > 1)
            r->set_lock_second(0);
    }
}

void KLN3_dimension_data::lock_u_for_compute(bool first)
{
    if (KLN3_dd_help_point* r = enquire_help_point(first))
        r->set_compute_lock_first(1);
}

void KLN3_dimension_data::lock_v_for_compute(bool first)
{
    if (KLN3_dd_help_point* r = enquire_help_point(first))
        r->set_compute_lock_second(1);
}

void KLN3_dimension_data::unlock_u_for_compute(bool first)
{
    if (KLN3_dd_help_point* r = enquire_help_point(first))
        r->set_compute_lock_first(0);
}

void KLN3_dimension_data::unlock_v_for_compute(bool first)
{
    if (KLN3_dd_help_point* r = enquire_help_point(first))
        r->set_compute_lock_second(0);
}

void KLN3_dimension_data::update_internal_help_points(bool first, const KLN3_vec_3d& point)
{
    if (KLN3_dd_help_point* r = enquire_help_point(first))
        r->set_help_vector(point, nullptr);
}

bool KLN3_dimension_data::measured_spline_cp_coi(double* out, KLN3_geometry* g1, KLN3_geometry* g2, int index)
{
    auto curve = [](const KLN3_geometry* g) {
        return g->type() == KLN3_GT_SPLINE_CURVE || g->type() == KLN3_GT_PARAMETRIC_CURVE;
    };
    KLN3_geometry* spline = curve(g1) ? g1 : g2;
    KLN3_geometry* other = spline == g1 ? g2 : g1;
    *out = (other->value() - spline->my_control_point(index, true)).length();
    return true;
}

namespace {

// p carried by g's current transform, when it has one.
KLN3_vec_3d carried(KLN3_geometry* g, KLN3_vec_3d p)
{
    if (const KLN3_transform_3d* t = g->transform())
        t->apply(&p);
    return p;
}

}  // namespace

bool KLN3_dm_help_point(KLN3_geometry* g, KLN3_dimension_data* data, bool first, KLN3_help_point* h)
{
    if (!data->help_point_available(first))
        return false;
    data->enquire_help_point(first, h);
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        h->set_value(KLN3_dimension_projected_point(g, carried(g, data->help_vector(first))));
        break;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        h->set_value(carried(g, data->help_vector(first)));
        break;
    default:
        break;
    }
    return true;
}

bool KLN3_dm_same_help_point(KLN3_geometry* g, KLN3_dimension_data* data, bool first, KLN3_help_point* h)
{
    if (!data->help_point_available(first)) {
        h->set_value(g->value());
        return false;
    }
    KLN3_vec_3d p;
    {
        KLN3_temp_apply_transforms untransformed(g->g3_globals(), KLN3_AT_NONE);
        data->enquire_help_point(first, h);
        p = data->help_vector(first);
    }
    const KLN3_vec_3d read = p;
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        p = carried(g, p);
        break;
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        p = KLN3_dimension_projected_point(g, carried(g, p));
        break;
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
        return true;
    default:
        break;
    }
    if (p.x() != read.x() || p.y() != read.y() || p.z() != read.z())
        h->set_value(p);
    if (g->type() == KLN3_GT_CIRCLE)
        h->set_value(KLN3_cir_3d(g).parameter_point(g->g3_globals(), p));
    return true;
}
