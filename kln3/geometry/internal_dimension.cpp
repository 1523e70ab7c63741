#include "kln3/geometry/internal_dimension.h"

#include "kln3/geometry/dd_help_point.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/nodes/g_node.h"

KLN3_internal_dimension::~KLN3_internal_dimension() = default;

// The alias type of an end when nothing else says it: the centre element for
// most dimensions, the geometry itself for those between whole geometries.
KLN3_alias_type KLN3_internal_dimension::alias_type_of(bool, KLN3_geometry* g)
{
    if (!has_type())
        return KLN3_ALIAS_CENTRE;
    const int t = type();
    switch (t) {
    case 53:  // coincident with spine: a torus by its rigid alias
        return (g && g->type() == KLN3_GT_TORUS) ? KLN3_ALIAS_RIGID : KLN3_ALIAS_NONE;
    case 100:  // intersect: curves as themselves
        return (g && (g->type_bp() & 0x30380u) != 0) ? KLN3_ALIAS_NONE : KLN3_ALIAS_CENTRE;
    case 1: case 3: case 4: case 5: case 6: case 7: case 12: case 14: case 15: case 16: case 17:
    case 19: case 20: case 21: case 22: case 25: case 50: case 52: case 56: case 57: case 59: case 62:
        return KLN3_ALIAS_NONE;
    default:
        break;
    }
    if ((t >= 102 && t <= 111) || (t >= 113 && t <= 115) || (t >= 118 && t <= 127) || (t >= 129 && t <= 132))
        return KLN3_ALIAS_NONE;
    return KLN3_ALIAS_CENTRE;
}

bool KLN3_int_dim_g::same_geometry(const KLN3_geometry* g, const KLN3_geometry* mine)
{
    if (!g || !mine)
        return false;
    if (g == mine)
        return true;
    if (g->external())
        return g->external() == mine->external();
    // Two bare geometries are not the same merely because both lack a host
    // and an internal geometry.
    return g->internal() && g->internal() == mine->internal();
}

namespace {

// A record of the kind that g takes, holding the current value of r.
KLN3_dd_help_point* transfer_record(KLN3_g3_globals& globals, KLN3_dd_help_point* r, KLN3_geometry* g)
{
    if (!r || !g)
        return nullptr;
    KLN3_help_point current(globals, g, KLN3_ALIAS_NONE);
    if (r->curve_length_refs() > 0)
        current.add_curve_length_ref();
    r->write_current(&current);
    KLN3_dd_help_point* copy = KLN3_new_dd_help_point(g, g->type());
    if (copy)
        copy->initialise_from(&current);
    return copy;
}

// A record of the kind that g takes under alias a, initialised from h.
KLN3_dd_help_point* record_from(KLN3_geometry* g, KLN3_alias_type a, KLN3_help_point* h)
{
    if (!g || !h)
        return nullptr;
    KLN3_dd_help_point* r = KLN3_new_dd_help_point(g, g->alias_type(a));
    if (r)
        r->initialise_from(h);
    return r;
}

}  // namespace

KLN3_int_dim_hp::KLN3_int_dim_hp(KLN3_g3_globals& g, KLN3_geometry* g1, KLN3_geometry* g2, KLN3_help_point* h1,
                                 KLN3_help_point* h2, KLN3_alias_type a1, KLN3_alias_type a2)
    : KLN3_internal_dimension(g), KLN3_int_dim_g(g, g1, g2), m_help_point1(record_from(g1, a1, h1)),
      m_help_point2(record_from(g2, a2, h2))
{
}

KLN3_int_dim_hp::KLN3_int_dim_hp(const KLN3_int_dim_hp& o)
    : KLN3_internal_dimension(o), KLN3_int_dim_g(o),
      m_help_point1(transfer_record(o.g3_globals(), o.m_help_point1, o.geom1())),
      m_help_point2(transfer_record(o.g3_globals(), o.m_help_point2, o.geom2()))
{
}

KLN3_int_dim_hp::~KLN3_int_dim_hp()
{
    delete m_help_point1;
    delete m_help_point2;
}

void KLN3_int_dim_hp::set_help_point_record(bool first, KLN3_dd_help_point* r)
{
    KLN3_dd_help_point*& slot = first ? m_help_point1 : m_help_point2;
    if (slot != r)
        delete slot;
    slot = r;
}

int KLN3_int_dim_hp::n_help_points() const { return (m_help_point1 ? 1 : 0) + (m_help_point2 ? 1 : 0); }

bool KLN3_int_dim_hp::help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* mapped)
{
    for (bool first : {true, false}) {
        KLN3_dd_help_point* r = record(first);
        if (!r || !(first ? is_g1(g) : is_g2(g)) || !r->is_help_parameter())
            continue;
        *t = r->parameter();
        if (point)
            *point = r->vector();
        if (mapped)
            *mapped = r->curve_length_refs() >= 1;
        return true;
    }
    return false;
}

double KLN3_int_dim_hp::parameter_value(KLN3_geometry* g)
{
    double t = 0.0;
    return help_parameter(g, &t, nullptr, nullptr) ? t : 0.0;
}

bool KLN3_int_dim_hp::help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame)
{
    for (bool first : {true, false}) {
        KLN3_dd_help_point* r = record(first);
        if (!r || !(first ? is_g1(g) : is_g2(g)) || !r->has_uv_parameters())
            continue;
        r->uv_parameters(u, v, frame);
        return true;
    }
    return false;
}

KLN3_vec_3d KLN3_int_dim_hp::help_vector(bool first)
{
    KLN3_dd_help_point* r = record(first);
    return r ? r->vector() : KLN3_vec_3d(0.0, 0.0, 0.0);
}

void KLN3_int_dim_hp::set_help_point(bool first, KLN3_help_point* h, bool no_frame)
{
    if (KLN3_dd_help_point* r = record(first))
        r->set_help_point(h, no_frame ? nullptr : end_geometry(first));
}

void KLN3_int_dim_hp::set_help_vector(bool first, const KLN3_vec_3d& p)
{
    if (KLN3_dd_help_point* r = record(first))
        r->set_help_vector(p, end_geometry(first));
}

void KLN3_int_dim_hp::set_help_parameter(bool first, double t)
{
    KLN3_dd_help_point* r = record(first);
    if (r && r->is_help_parameter())
        r->set_help_parameter(t);
}

void KLN3_int_dim_hp::set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame)
{
    KLN3_dd_help_point* r = record(first);
    if (r && r->has_uv_parameters())
        r->set_help_uv_parameters(u, v, frame);
}

bool KLN3_int_dim_hp::enquire_help_point(bool first, KLN3_help_point* h)
{
    KLN3_dd_help_point* r = record(first);
    if (!r)
        return false;
    if (r->curve_length_refs() > 0 && !h->unmapped())
        h->add_curve_length_ref();
    r->write_current(h);
    return true;
}

void KLN3_int_dim_hp::update_help_point(const KLN3_vec_3d& p, KLN3_geometry*, bool first)
{
    if (KLN3_dd_help_point* r = record(first))
        r->set_help_vector(p, nullptr);
}

void KLN3_int_dim_hp::init()
{
    for_each_record([](KLN3_dd_help_point* r) { r->reset_for_resolve(); });
}

void KLN3_int_dim_hp::reset_help_for_resolve(KLN3_geometry* g)
{
    if (m_help_point1 && is_g1(g))
        m_help_point1->reset_for_resolve();
    if (m_help_point2 && is_g2(g))
        m_help_point2->reset_for_resolve();
}

void KLN3_int_dim_hp::reset_help_points()
{
    for_each_record([](KLN3_dd_help_point* r) {
        r->set_compute_lock_first(0);
        r->set_compute_lock_second(0);
        r->reset_for_compute();
    });
}

void KLN3_int_dim_hp::toggle_with_start()
{
    for_each_record([](KLN3_dd_help_point* r) { r->toggle_with_start(); });
}

void KLN3_int_dim_hp::toggle_with_inter()
{
    for_each_record([](KLN3_dd_help_point* r) { r->toggle_with_inter(); });
}

void KLN3_int_dim_hp::set_inter_from_current()
{
    for_each_record([](KLN3_dd_help_point* r) { r->set_inter_from_current(); });
}

void KLN3_int_dim_hp::reset_all_transforms()
{
    for_each_record([](KLN3_dd_help_point* r) { r->reset_all_transforms(); });
}

void KLN3_int_dim_hp::set_at_identity()
{
    for_each_record([](KLN3_dd_help_point* r) { r->set_at_identity(); });
}

void KLN3_int_dim_hp::output()
{
    for_each_record([](KLN3_dd_help_point* r) { r->commit_current(); });
}

void KLN3_int_dim_hp::use_dynamic_undo()
{
    for_each_record([](KLN3_dd_help_point* r) { r->use_dynamic_undo(); });
}

void KLN3_int_dim_hp::add_curve_length_ref(KLN3_geometry* g)
{
    if (m_help_point1 && is_g1(g))
        m_help_point1->add_curve_length_ref();
    if (m_help_point2 && is_g2(g))
        m_help_point2->add_curve_length_ref();
}

void KLN3_int_dim_hp::remove_curve_length_ref(KLN3_geometry* g)
{
    if (m_help_point1 && is_g1(g))
        m_help_point1->remove_curve_length_ref();
    if (m_help_point2 && is_g2(g))
        m_help_point2->remove_curve_length_ref();
}

KLN3_int_dim_p::KLN3_int_dim_p(KLN3_dimension_data* d) : KLN3_internal_dimension(d->g3_globals()), m_help_data(d) {}

int KLN3_int_dim_p::n_help_points() const { return m_help_data->n_help_points(); }

bool KLN3_int_dim_p::help_point_available(bool first) const { return m_help_data->help_point_available(first); }

bool KLN3_int_dim_p::help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* mapped)
{
    return m_help_data->help_parameter(g, t, point, mapped);
}

KLN3_vec_3d KLN3_int_dim_p::help_vector(bool first) { return m_help_data->help_vector(first); }

void KLN3_int_dim_p::set_help_point(bool first, KLN3_help_point* h, bool no_frame)
{
    m_help_data->set_help_point(first, h, no_frame);
}

void KLN3_int_dim_p::set_help_vector(bool first, const KLN3_vec_3d& p) { m_help_data->set_help_vector(first, p); }

void KLN3_int_dim_p::set_help_parameter(bool first, double t) { m_help_data->set_help_parameter(first, t); }

void KLN3_int_dim_p::set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame)
{
    m_help_data->set_help_uv_parameters(first, u, v, frame);
}

KLN3_dd_help_point* KLN3_int_dim_p::enquire_help_point(bool first) { return m_help_data->enquire_help_point(first); }

bool KLN3_int_dim_p::enquire_help_point(bool first, KLN3_help_point* h)
{
    return m_help_data->enquire_help_point(first, h);
}

double KLN3_int_dim_p::parameter_value(KLN3_geometry* g) { return m_help_data->parameter_value(g); }

void KLN3_int_dim_p::update_help_point(const KLN3_vec_3d& p, KLN3_geometry* g, bool first)
{
    m_help_data->update_help_point(p, g, first);
}

bool KLN3_int_dim_p::help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame)
{
    return m_help_data->help_uv_parameters(g, u, v, frame);
}

void KLN3_int_dim_p::use_dynamic_undo() { m_help_data->use_dynamic_undo(); }

KLN3_int_dim_tvp::KLN3_int_dim_tvp(dimension_type t, double v, KLN3_dimension_data* d)
    : KLN3_internal_dimension(d->g3_globals()), KLN3_int_dim_tv(d->g3_globals(), t, v), KLN3_int_dim_p(d)
{
}

KLN3_int_dim_tvlp::KLN3_int_dim_tvlp(dimension_type t, KLN3_dimension_data* d, KLN3_alias_type a1,
                                     KLN3_alias_type a2)
    : KLN3_internal_dimension(d->g3_globals()), KLN3_int_dim_tvp(t, 0.0, d), KLN3_int_dim_l(d->g3_globals(), a1, a2)
{
}

KLN3_half_space KLN3_int_dim_h::cached_raw_half_space(KLN3_geometry*, bool first)
{
    const int h = m_half_space;
    if ((h == KLN3_IHS_FIRST_POSITIVE && first) || (h == KLN3_IHS_SECOND_POSITIVE && !first))
        return KLN3_HALF_SPACE_POSITIVE;
    if ((h == KLN3_IHS_FIRST_NEGATIVE && first) || (h == KLN3_IHS_SECOND_NEGATIVE && !first))
        return KLN3_HALF_SPACE_NEGATIVE;
    return KLN3_HALF_SPACE_NOT_SPECIFIED;
}

KLN3_int_dim_tval::KLN3_int_dim_tval(dimension_type t, KLN3_alignment a, KLN3_alias_type a1, KLN3_alias_type a2,
                                     KLN3_geometry* g1, KLN3_geometry* g2)
    : KLN3_internal_dimension(g1->g3_globals()), KLN3_int_dim_tv(g1->g3_globals(), t, 0.0),
      KLN3_int_dim_a(g1->g3_globals(), a), KLN3_int_dim_l(g1->g3_globals(), a1, a2),
      KLN3_int_dim_g(g1->g3_globals(), g1, g2)
{
}

KLN3_int_dim_tvl::KLN3_int_dim_tvl(dimension_type t, double v, KLN3_alias_type a1, KLN3_alias_type a2,
                                   KLN3_geometry* g1, KLN3_geometry* g2)
    : KLN3_internal_dimension(g1->g3_globals()), KLN3_int_dim_tv(g1->g3_globals(), t, v),
      KLN3_int_dim_l(g1->g3_globals(), a1, a2), KLN3_int_dim_g(g1->g3_globals(), g1, g2)
{
}

KLN3_int_dim_tvsol::KLN3_int_dim_tvsol(dimension_type t, KLN3_surface_orientation o, KLN3_alias_type a1,
                                       KLN3_alias_type a2, KLN3_geometry* g1, KLN3_geometry* g2)
    : KLN3_internal_dimension(g1->g3_globals()), KLN3_int_dim_tv(g1->g3_globals(), t, 0.0),
      KLN3_int_dim_so(g1->g3_globals(), o), KLN3_int_dim_l(g1->g3_globals(), a1, a2),
      KLN3_int_dim_g(g1->g3_globals(), g1, g2)
{
}

namespace {

// The context of the system an axis node belongs to.
KLN3_g3_globals& node_globals(KLN3_g_node* node) { return node->kln3_globals(); }

}  // namespace

KLN3_int_dim_tvx::KLN3_int_dim_tvx(KLN3_g_node* axis, dimension_type t, double v)
    : KLN3_internal_dimension(node_globals(axis)), KLN3_int_dim_x(node_globals(axis), axis),
      KLN3_int_dim_tv(node_globals(axis), t, v)
{
}

KLN3_int_dim_tvrx::KLN3_int_dim_tvrx(KLN3_g_node* axis, dimension_type t, KLN3_d_rigidity r, double v)
    : KLN3_internal_dimension(node_globals(axis)), KLN3_int_dim_x(node_globals(axis), axis),
      KLN3_int_dim_tv(node_globals(axis), t, v), KLN3_int_dim_r(node_globals(axis), r)
{
}

KLN3_int_dim_cp::KLN3_int_dim_cp(KLN3_geometry* g1, KLN3_geometry* g2, int control_point)
    : KLN3_internal_dimension(g1->g3_globals()), KLN3_int_dim_g(g1->g3_globals(), g1, g2),
      m_control_point(control_point)
{
}

KLN3_int_dim_tvhpa::KLN3_int_dim_tvhpa(dimension_type t, double v, KLN3_geometry* g1, KLN3_geometry* g2,
                                       KLN3_help_point* h1, KLN3_help_point* h2, KLN3_alignment a)
    : KLN3_internal_dimension(g1->g3_globals()), KLN3_int_dim_tv(g1->g3_globals(), t, v),
      KLN3_int_dim_hp(g1->g3_globals(), g1, g2, h1, h2), KLN3_int_dim_a(g1->g3_globals(), a)
{
}

KLN3_int_dim_tvhpl::KLN3_int_dim_tvhpl(dimension_type t, double v, KLN3_geometry* g1, KLN3_geometry* g2,
                                       KLN3_alias_type a1, KLN3_alias_type a2, KLN3_help_point* h1,
                                       KLN3_help_point* h2)
    : KLN3_internal_dimension(g1->g3_globals()), KLN3_int_dim_tv(g1->g3_globals(), t, v),
      KLN3_int_dim_hp(g1->g3_globals(), g1, g2, h1, h2), KLN3_int_dim_l(g1->g3_globals(), a1, a2)
{
}

KLN3_int_dim_hprl::KLN3_int_dim_hprl(KLN3_g3_globals& g, KLN3_geometry* g1, KLN3_alias_type a1, bool linked1,
                                     KLN3_help_point* h1, KLN3_geometry* g2, KLN3_alias_type a2, bool linked2,
                                     KLN3_help_point* h2, KLN3_dimension_data* linked_data)
    : KLN3_internal_dimension(g), KLN3_int_dim_hp(g, g1, g2, h1, h2, a1, a2), KLN3_int_dim_l(g, a1, a2),
      m_linked_data(linked_data), m_linked1(linked1), m_linked2(linked2)
{
}

void KLN3_int_dim_hprl::reset_help_points()
{
    KLN3_int_dim_hp::reset_help_points();
    for (const bool first : {true, false}) {
        KLN3_dd_help_point* r = enquire_help_point(first);
        if (!linked(first) || !r || !m_linked_data)
            continue;
        // The linked end's second parameter (a circle's angle) is the one
        // that this end follows.
        KLN3_help_point temporary(g3_globals(), first ? geom1() : geom2(), KLN3_ALIAS_NONE);
        m_linked_data->enquire_help_point(first, &temporary);
        double u = 0.0;
        double v = 0.0;
        temporary.uv_parameters(&u, &v);
        r->set_help_parameter(v);
    }
}

KLN3_int_dim_tvhprl::KLN3_int_dim_tvhprl(dimension_type t, double v, KLN3_geometry* g1, KLN3_alias_type a1,
                                         bool linked1, KLN3_help_point* h1, KLN3_geometry* g2, KLN3_alias_type a2,
                                         bool linked2, KLN3_help_point* h2, KLN3_dimension_data* linked_data)
    : KLN3_internal_dimension(g1->g3_globals()), KLN3_int_dim_tv(g1->g3_globals(), t, v),
      KLN3_int_dim_hprl(g1->g3_globals(), g1, a1, linked1, h1, g2, a2, linked2, h2, linked_data)
{
}

int KLN3_int_dim_pp::n_help_points() const
{
    return (m_help_data1 && m_help_data1->help_point_available(m_end1) ? 1 : 0) +
           (m_help_data2 && m_help_data2->help_point_available(m_end2) ? 1 : 0);
}

bool KLN3_int_dim_pp::help_point_available(bool first) const
{
    KLN3_dimension_data* d = data_of(first);
    return d && d->help_point_available(end_of(first));
}

bool KLN3_int_dim_pp::help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* mapped)
{
    if (is_g1(g))
        return m_help_data1 && m_help_data1->help_parameter(g, t, point, mapped);
    if (is_g2(g))
        return m_help_data2 && m_help_data2->help_parameter(g, t, point, mapped);
    return false;
}

KLN3_vec_3d KLN3_int_dim_pp::help_vector(bool first)
{
    KLN3_dimension_data* d = data_of(first);
    return d ? d->help_vector(end_of(first)) : KLN3_vec_3d(0.0, 0.0, 0.0);
}

void KLN3_int_dim_pp::set_help_point(bool first, KLN3_help_point* h, bool no_frame)
{
    if (KLN3_dimension_data* d = data_of(first))
        d->set_help_point(end_of(first), h, no_frame);
}

void KLN3_int_dim_pp::set_help_vector(bool first, const KLN3_vec_3d& p)
{
    if (KLN3_dimension_data* d = data_of(first))
        d->set_help_vector(end_of(first), p);
}

void KLN3_int_dim_pp::set_help_parameter(bool first, double t)
{
    if (KLN3_dimension_data* d = data_of(first))
        d->set_help_parameter(end_of(first), t);
}

void KLN3_int_dim_pp::set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame)
{
    if (KLN3_dimension_data* d = data_of(first))
        d->set_help_uv_parameters(end_of(first), u, v, frame);
}

KLN3_dd_help_point* KLN3_int_dim_pp::enquire_help_point(bool first)
{
    KLN3_dimension_data* d = data_of(first);
    return d ? d->enquire_help_point(end_of(first)) : nullptr;
}

bool KLN3_int_dim_pp::enquire_help_point(bool first, KLN3_help_point* h)
{
    KLN3_dimension_data* d = data_of(first);
    return d && d->enquire_help_point(end_of(first), h);
}

double KLN3_int_dim_pp::parameter_value(KLN3_geometry* g)
{
    if (is_g1(g))
        return m_help_data1 ? m_help_data1->parameter_value(g) : 0.0;
    if (is_g2(g))
        return m_help_data2 ? m_help_data2->parameter_value(g) : 0.0;
    return 0.0;
}

void KLN3_int_dim_pp::update_help_point(const KLN3_vec_3d& p, KLN3_geometry* g, bool first)
{
    if (is_g1(g) && first) {
        if (m_help_data1)
            m_help_data1->update_help_point(p, g, true);
    } else if (is_g2(g) && !first) {
        if (m_help_data2)
            m_help_data2->update_help_point(p, g, false);
    }
}

bool KLN3_int_dim_pp::help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame)
{
    if (is_g1(g))
        return m_help_data1 && m_help_data1->help_uv_parameters(g, u, v, frame);
    if (is_g2(g))
        return m_help_data2 && m_help_data2->help_uv_parameters(g, u, v, frame);
    return false;
}

void KLN3_int_dim_pp::use_dynamic_undo()
{
    if (m_help_data1)
        m_help_data1->use_dynamic_undo();
    if (m_help_data2)
        m_help_data2->use_dynamic_undo();
}

KLN3_int_dim_tvpp::KLN3_int_dim_tvpp(dimension_type t, double v, KLN3_geometry* g1, KLN3_geometry* g2,
                                     KLN3_dimension_data* d1, KLN3_dimension_data* d2, bool end1, bool end2)
    : KLN3_internal_dimension(g1->g3_globals()), KLN3_int_dim_tv(g1->g3_globals(), t, v),
      KLN3_int_dim_pp(g1->g3_globals(), g1, g2, d1, d2, end1, end2)
{
}

KLN3_copy_dimension::KLN3_copy_dimension(KLN3_dimension_data* data, KLN3_geometry* g1, KLN3_geometry* g2)
    : KLN3_internal_dimension(data->g3_globals()), m_data(data), m_geometry1(g1), m_geometry2(g2)
{
}

bool KLN3_copy_dimension::has_value() const { return m_data->has_value(); }

double KLN3_copy_dimension::value() const { return has_value() ? m_data->non_variable_value() : 0.0; }

void KLN3_copy_dimension::set_variable_value(double x)
{
    if (has_value())
        m_data->set_variable_value(x);
}

dimension_type KLN3_copy_dimension::type() const { return m_data->type(); }

int KLN3_copy_dimension::n_help_points() const { return m_data->n_help_points(); }

bool KLN3_copy_dimension::help_point_available(bool first) const { return m_data->help_point_available(first); }

bool KLN3_copy_dimension::help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* mapped)
{
    return m_data->help_parameter(g, t, point, mapped);
}

KLN3_vec_3d KLN3_copy_dimension::help_vector(bool first) { return m_data->help_vector(first); }

void KLN3_copy_dimension::set_help_point(bool first, KLN3_help_point* h, bool no_frame)
{
    m_data->set_help_point(first, h, no_frame);
}

void KLN3_copy_dimension::set_help_vector(bool first, const KLN3_vec_3d& p) { m_data->set_help_vector(first, p); }

void KLN3_copy_dimension::set_help_parameter(bool first, double t) { m_data->set_help_parameter(first, t); }

void KLN3_copy_dimension::set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame)
{
    m_data->set_help_uv_parameters(first, u, v, frame);
}

KLN3_dd_help_point* KLN3_copy_dimension::enquire_help_point(bool first) { return m_data->enquire_help_point(first); }

bool KLN3_copy_dimension::enquire_help_point(bool first, KLN3_help_point* h)
{
    return m_data->enquire_help_point(first, h);
}

double KLN3_copy_dimension::parameter_value(KLN3_geometry* g) { return m_data->parameter_value(g); }

KLN3_alias_type KLN3_copy_dimension::alias_type_of(bool first, KLN3_geometry*) { return m_data->alias_type_of(first); }

void KLN3_copy_dimension::update_help_point(const KLN3_vec_3d& p, KLN3_geometry* g, bool first)
{
    m_data->update_help_point(p, g, first);
}

bool KLN3_copy_dimension::has_alignment() const { return m_data->has_align(); }

KLN3_alignment KLN3_copy_dimension::alignment() const { return m_data->alignment(); }

KLN3_tan_alignment KLN3_copy_dimension::tan_alignment() const { return m_data->tan_alignment(); }

bool KLN3_copy_dimension::tan_alignment_current() const { return m_data->tan_alignment_current(); }

KLN3_ihalf_space KLN3_copy_dimension::half_space() const
{
    KLN3_dim_end* e1 = m_data->end1();
    KLN3_dim_end* e2 = m_data->end2();
    // Only a host dimension keeps end records; its kind answers them.
    if (!e1 || !e2)
        return KLN3_IHS_NONE;
    return m_data->half_space(m_data->geom1(), m_data->geom2());
}

KLN3_half_space KLN3_copy_dimension::raw_half_space(bool first) { return m_data->raw_half_space(first); }

KLN3_half_space KLN3_copy_dimension::cached_raw_half_space(KLN3_geometry* g, bool first)
{
    return m_data->cached_raw_half_space(g, first);
}

bool KLN3_copy_dimension::has_surface_orientation() const { return m_data->has_orientation(); }

KLN3_surface_orientation KLN3_copy_dimension::surface_orientation() const { return m_data->surface_orientation(); }

KLN3_d_rigidity KLN3_copy_dimension::dimension_rigid() const { return m_data->dimension_rigid(); }

bool KLN3_copy_dimension::has_angle_axis() const { return m_data->angle_axis() != nullptr; }

KLN3_g_node* KLN3_copy_dimension::angle_axis() const { return m_data->angle_axis(); }

bool KLN3_copy_dimension::help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame)
{
    return m_data->help_uv_parameters(g, u, v, frame);
}

void KLN3_copy_dimension::reset_locked_help(KLN3_geometry* g, int i) { m_data->reset_locked_help(g, i); }

void KLN3_copy_dimension::use_dynamic_undo() { m_data->use_dynamic_undo(); }

int KLN3_copy_dimension::multiplier(int i) const { return m_data->pattern_multiplier(i); }

int KLN3_copy_dimension::n_multiplier() const { return static_cast<int>(m_data->multiplier_vec().size()); }

KLN3_multiplier_vector KLN3_copy_dimension::multiplier_vec() const { return m_data->multiplier_vec(); }

KLN3_help_points KLN3_copy_dimension::application_dimension_point(bool first)
{
    return m_data->application_dimension_point(first);
}

bool KLN3_copy_dimension::internal_help_point_allowed(bool first, bool* internal)
{
    return m_data->internal_help_point_allowed(first, internal);
}

KLN3_directed_type KLN3_copy_dimension::directed_distance(KLN3_dir_3d* d, KLN3_g_node** g)
{
    return m_data->directed_distance(d, g);
}

KLN3_directed_type KLN3_copy_dimension::directed_distance() { return m_data->directed_distance(); }

bool KLN3_copy_dimension::can_be_directed_distance() { return m_data->can_be_directed_distance(); }

void KLN3_copy_dimension::bounds(bool* has_lower, double* lower, bool* has_upper, double* upper)
{
    m_data->bounds(has_lower, lower, has_upper, upper);
}
