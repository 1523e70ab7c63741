#include "kln3/nodes/p_node.h"

#include <cmath>
#include <memory>

#include "kln3/analysis/equal_size.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/api/base_frustum.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/dimension_end.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/jiggled_compute_scope.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/v_node.h"
#include "kln3/numeric/numeric_g.h"

namespace {

constexpr double tiny_derivative = 2.220446049250313e-15;

} // namespace

KLN3_parameter_id KLN3_parameter_id_of(dimension_type type)
{
    return static_cast<int>(type) == KLN3_PARAMETER2_TYPE ? KLN3_PARAMETER_V : KLN3_PARAMETER_U;
}

dimension_type KLN3_dimension_type_of(KLN3_parameter_id id)
{
    return static_cast<dimension_type>(id == KLN3_PARAMETER_V ? KLN3_PARAMETER2_TYPE : KLN3_PARAMETER1_TYPE);
}

// Construction.

KLN3_p_node::KLN3_p_node(KLN3_kln3_globals& g, void* application, KLN3_h_node* h, KLN3_node_list* list, bool system)
    : KLN3_basic_g_node(g, list), system_(system), h_node_(h), application_(application)
{
    init_p_node();
}

KLN3_p_node::KLN3_p_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_g_node* on, KLN3_h_node* h)
    : KLN3_basic_g_node(g, owner), h_node_(h), geometry_node_(on)
{
    init_p_node();
}

void KLN3_p_node::init_p_node()
{
    read_out_ = false;
    fixed_type_ = 0;
    if (h_node_)
        h_node_->set_p_node(this);
    set_geometry_type(static_cast<KLN3_geometry_type>(28));
    set_type_bp(1u << 30);
    KLN3_d_node* d = d_node();
    if (d && d->pruned()) {
        fixed_type_ = 6;
        do_fix();
    }
}

// References.

KLN3_g_node* KLN3_p_node::geometry_node() const
{
    if (h_node_ && h_node_->geometry_node())
        return h_node_->geometry_node();
    return geometry_node_;
}

KLN3_g_node* KLN3_p_node::original_geometry_node() const
{
    return h_node_ ? h_node_->original_geometry_node() : geometry_node_;
}

bool KLN3_p_node::end_flag() const
{
    KLN3_d_node* d = d_node();
    return d && d->active() == h_node_;
}

int KLN3_p_node::n_freedoms() const
{
    KLN3_g_node* g = geometry_node();
    return g ? g->n_p_node_freedoms() : 0;
}

KLN3_dimension_data* KLN3_p_node::data() const
{
    KLN3_d_node* d = d_node();
    return d ? d->dimension_data() : nullptr;
}

KLN3_geometry* KLN3_p_node::geometry() const
{
    KLN3_g_node* g = geometry_node();
    return g ? g->geometry() : nullptr;
}

KLN3_geometry* KLN3_p_node::end_geometry(bool active_end) const
{
    KLN3_d_node* d = d_node();
    KLN3_h_node* h = d ? d->active() : nullptr;
    if (h && !active_end)
        h = h->other();
    KLN3_g_node* g = h ? h->geometry_node() : nullptr;
    return g ? g->geometry() : nullptr;
}

// Reading and writing the help point.

KLN3_help_point* KLN3_p_node::read_help_point(bool jiggled) const
{
    KLN3_dimension_data* dd = data();
    KLN3_geometry* geo = geometry();
    if (!dd || !geo || !dd->help_point_available(end_flag()))
        return nullptr;
    std::unique_ptr<KLN3_jiggled_compute_scope> scope;
    if (jiggled)
        scope = std::make_unique<KLN3_jiggled_compute_scope>(dd, end_geometry(true), end_geometry(false));
    const auto alias = static_cast<KLN3_alias_type>(d_node()->to_alias_type(geometry_node()));
    auto h = std::make_unique<KLN3_help_point>(kln3_globals(), geo, alias);
    if (!dd->enquire_help_point(end_flag(), h.get()))
        return nullptr;
    return h.release();
}

void KLN3_p_node::parameters_of(const KLN3_help_point* h, double* u, double* v)
{
    if (h->has_uv_parameters())
        h->uv_parameters(u, v);
    else
        *u = h->parameter();
}

void KLN3_p_node::store(KLN3_help_point* h, double u, double v) const
{
    if (h->has_uv_parameters())
        h->set_uv_values(u, v);
    else
        h->set_value(u);
    data()->set_help_point(end_flag(), h, false);
}

// Values.

double KLN3_p_node::value(KLN3_parameter_id id, double* resolution) const
{
    std::unique_ptr<KLN3_help_point> h(read_help_point(true));
    double u = held_[0], v = held_[1];
    if (h)
        parameters_of(h.get(), &u, &v);
    if (resolution) {
        KLN3_geometry* geo = geometry();
        KLN3_vec_3d d(0.0, 0.0, 0.0);
        if (geo && h && h->has_uv_parameters()) {
            const auto derivatives = [&](KLN3_discontinuity_side su, KLN3_discontinuity_side sv, KLN3_vec_3d* du,
                                         KLN3_vec_3d* dv) {
                geo->uv_evaluator(u, v, nullptr, du, dv, nullptr, nullptr, nullptr, su, sv, true, true);
            };
            int index = 0;
            KLN3_discontinuity_data* ud = geo->can_have_discontinuity() ? geo->my_u_discons() : nullptr;
            KLN3_discontinuity_data* vd = geo->can_have_discontinuity() ? geo->my_v_discons() : nullptr;
            const bool u_side = ud && ud->discontinuity_at_parameter(u, index);
            const bool v_side = vd && vd->discontinuity_at_parameter(v, index);
            KLN3_vec_3d du(0, 0, 0), dv(0, 0, 0);
            if (id == KLN3_PARAMETER_U) {
                if (u_side) {
                    KLN3_vec_3d a(0, 0, 0), b(0, 0, 0);
                    derivatives(KLN3_DS_LOWER, KLN3_DS_NO_DISCONTINUITY, &a, nullptr);
                    derivatives(KLN3_DS_UPPER, KLN3_DS_NO_DISCONTINUITY, &b, nullptr);
                    du = (a + b) * 0.5;
                } else {
                    derivatives(KLN3_DS_NO_DISCONTINUITY, KLN3_DS_NO_DISCONTINUITY, &du, nullptr);
                }
                d = du;
            } else {
                if (v_side) {
                    KLN3_vec_3d a(0, 0, 0), b(0, 0, 0);
                    derivatives(KLN3_DS_NO_DISCONTINUITY, KLN3_DS_LOWER, nullptr, &a);
                    derivatives(KLN3_DS_NO_DISCONTINUITY, KLN3_DS_UPPER, nullptr, &b);
                    dv = (a + b) * 0.5;
                } else {
                    derivatives(KLN3_DS_NO_DISCONTINUITY, KLN3_DS_NO_DISCONTINUITY, nullptr, &dv);
                }
                d = dv;
            }
        } else if (geo) {
            int index = 0;
            KLN3_discontinuity_data* cd = geo->can_have_discontinuity() ? geo->discons() : nullptr;
            if (cd && cd->discontinuity_at_parameter(u, index)) {
                KLN3_vec_3d a(0, 0, 0), b(0, 0, 0);
                geo->curve_evaluator(u, nullptr, &a, nullptr, nullptr, nullptr, KLN3_DS_LOWER);
                geo->curve_evaluator(u, nullptr, &b, nullptr, nullptr, nullptr, KLN3_DS_UPPER);
                d = (a + b) * 0.5;
            } else {
                geo->curve_evaluator(u, nullptr, &d, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
            }
        }
        double length = d.length();
        if (length < tiny_derivative)
            length = 1.0;
        *resolution = kln3_globals().resabs() / length;
    }
    return (n_freedoms() == 2 && id == KLN3_PARAMETER_V) ? v : u;
}

double KLN3_p_node::value(dimension_type type, double* resolution) const
{
    return value(KLN3_parameter_id_of(type), resolution);
}

double KLN3_p_node::value(int i) const
{
    if (i == 0)
        return value(KLN3_PARAMETER_U, nullptr);
    if (i == 1)
        return value(KLN3_PARAMETER_V, nullptr);
    return 0.0;
}

void KLN3_p_node::value(double* u, double* v) const
{
    std::unique_ptr<KLN3_help_point> h(read_help_point(true));
    if (!h) {
        *u = held_[0];
        if (n_freedoms() == 2)
            *v = held_[1];
        return;
    }
    if (h->has_uv_parameters())
        h->uv_parameters(u, v);
    else
        *u = h->parameter();
}

void KLN3_p_node::uv_value(double* u, double* v) const
{
    std::unique_ptr<KLN3_help_point> h(read_help_point(true));
    if (!h) {
        *u = held_[0];
        *v = held_[1];
        return;
    }
    h->uv_parameters(u, v);
}

KLN3_help_point* KLN3_p_node::help_point() const
{
    return read_help_point(true);
}

KLN3_vec_3d KLN3_p_node::vector() const
{
    std::unique_ptr<KLN3_help_point> h(read_help_point(true));
    return h ? h->vector() : KLN3_vec_3d(0.0, 0.0, 0.0);
}

void KLN3_p_node::set_value(KLN3_parameter_id id, double x)
{
    if (id == KLN3_PARAMETER_U)
        held_[0] = x;
    else if (id == KLN3_PARAMETER_V)
        held_[1] = x;
    KLN3_dimension_data* dd = data();
    if (!dd)
        return;
    KLN3_jiggled_compute_scope scope(dd, end_geometry(true), end_geometry(false));
    std::unique_ptr<KLN3_help_point> h(read_help_point(false));
    if (!h)
        return;
    double u = 0.0, v = 0.0;
    parameters_of(h.get(), &u, &v);
    if (id == KLN3_PARAMETER_U)
        u = x;
    else if (id == KLN3_PARAMETER_V)
        v = x;
    store(h.get(), u, v);
}

void KLN3_p_node::set_value(dimension_type type, double x)
{
    set_value(KLN3_parameter_id_of(type), x);
}

void KLN3_p_node::set_value(double u, double v)
{
    held_[0] = u;
    held_[1] = v;
    KLN3_dimension_data* dd = data();
    if (!dd)
        return;
    KLN3_jiggled_compute_scope scope(dd, end_geometry(true), end_geometry(false));
    std::unique_ptr<KLN3_help_point> h(read_help_point(false));
    if (h)
        store(h.get(), u, v);
}

void KLN3_p_node::set_value(int i, double x)
{
    if (i == 0)
        set_value(KLN3_PARAMETER_U, x);
    else if (i == 1)
        set_value(KLN3_PARAMETER_V, x);
}

KLN3_parametric_type KLN3_p_node::limits(dimension_type type, double* lower, double* upper) const
{
    KLN3_g_node* g = geometry_node();
    KLN3_geometry* geo = geometry();
    *lower = *upper = 0.0;
    if (!g || !geo)
        return KLN3_PARAMETRIC_PERIODIC;
    if (g->a_sweep_surface())
        return geo->sweep_limits(lower, upper);
    if (g->a_curve())
        return geo->parametric_curve_limits(lower, upper);
    KLN3_parametric_type ut = KLN3_PARAMETRIC_PERIODIC, vt = KLN3_PARAMETRIC_PERIODIC;
    double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
    geo->uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
    if (static_cast<int>(type) == KLN3_PARAMETER1_TYPE) {
        *lower = ul;
        *upper = uh;
        return ut;
    }
    *lower = vl;
    *upper = vh;
    return vt;
}

bool KLN3_p_node::at_parameter_limit(dimension_type type, double* limit) const
{
    KLN3_g_node* g = geometry_node();
    KLN3_geometry* geo = geometry();
    if (!g || !geo)
        return false;
    double lower = 0.0, upper = 0.0;
    KLN3_parametric_type kind = KLN3_PARAMETRIC_PERIODIC;
    if (g->an_ellipse() || g->a_parametric_curve() || g->a_spline_curve()) {
        kind = geo->parametric_curve_limits(&lower, &upper);
    } else if (g->a_sweep_or_sweep_spline_surface()) {
        kind = geo->sweep_limits(&lower, &upper);
    } else if (g->a_spin_surface() || g->a_para_surface() || g->a_spline_surface()) {
        KLN3_parametric_type ut = KLN3_PARAMETRIC_PERIODIC, vt = KLN3_PARAMETRIC_PERIODIC;
        double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
        geo->uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
        const bool first = static_cast<int>(type) == KLN3_PARAMETER1_TYPE;
        kind = first ? ut : vt;
        lower = first ? ul : vl;
        upper = first ? uh : vh;
    } else {
        return false;
    }
    if (kind != KLN3_PARAMETRIC_BOUNDED)
        return false;
    double r = 0.0;
    const KLN3_parameter_id id =
        static_cast<int>(type) == KLN3_PARAMETER2_TYPE ? KLN3_PARAMETER_V : KLN3_PARAMETER_U;
    const double x = value(id, &r);
    if (lower > x - r) {
        if (limit)
            *limit = lower;
        return true;
    }
    if (upper < x + r) {
        if (limit)
            *limit = upper;
        return true;
    }
    return false;
}

double KLN3_p_node::check_step(double step, double current, dimension_type type, bool* unused) const
{
    (void)unused;
    double lower = 0.0, upper = 0.0;
    limits(type, &lower, &upper);
    double size = 1.0;
    if (const KLN3_numeric_g* record = numeric_g())
        if (const KLN3_row_geometry_state* state = record->geometry_state())
            size = static_cast<int>(type) == KLN3_PARAMETER2_TYPE ? state->second_size_value()
                                                                  : state->first_size_value();
    const double s = step / size;
    // No step (or no scale) limits nothing, even from outside the range.
    if (s == 0.0 || !std::isfinite(s))
        return 2.0;
    if (current + s > upper)
        return (upper - current) / s;
    if (current + s < lower)
        return (lower - current) / s;
    return 2.0;
}

double KLN3_p_node::check_step(const Orvane::kln3::utility::v1::vector<double, 16>& steps, dimension_type type,
                               bool* unused) const
{
    const KLN3_numeric_g* record = numeric_g();
    if (!record)
        return 2.0;
    const bool first = static_cast<int>(type) == KLN3_PARAMETER1_TYPE;
    const int column = record->parameter_column(first ? 6 : 7);
    if (column < 0 || column >= static_cast<int>(steps.size()))
        return 2.0;
    return check_step(steps[column], value(KLN3_parameter_id_of(type), nullptr), type, unused);
}
