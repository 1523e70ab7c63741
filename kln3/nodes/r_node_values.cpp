// The radius node's value, its satisfaction and computation checks, the
// limits of its jiggling and its excitation.

#include "kln3/nodes/r_node.h"

#include <cmath>

#include "kln3/analysis/equal_size.h"
#include "kln3/geometry/cached_dimension_data.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/g_node.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/variable_g_node.h"

namespace {

bool radius_like(int type)
{
    return type == 3 || type == 10 || type == 11;
}

// A node has no internal freedom left when it is fixed or has none at all.
bool no_internal_freedom(KLN3_basic_g_node* n)
{
    return !n || n->not_free() || n->internal_dof() == 0;
}

bool size_of_geometry(int type)
{
    return radius_like(type) || type == 51 || type == 63;
}

} // namespace

KLN3_r_node::KLN3_r_node(KLN3_kln3_globals& g, KLN3_internal_dimension* internal, KLN3_basic_g_node* holder,
                         KLN3_node_list* owner, int type, void* application, KLN3_base_frustum* frustum)
    : KLN3_v_node(g, owner), kln3_globals_(&g), bgnode_(holder), application_(application), type_(type)
{
    set_frustum(frustum);
    if (holder)
        hr_ = new KLN3_hr_node(g, holder->verify_hr_list(), this);
    const auto t = static_cast<::dimension_type>(type);
    if (application)
        data_ = new KLN3_cached_dimension_data(g, static_cast<KLN3_application_dimension*>(application), internal, t,
                                               frustum);
    else if (internal)
        data_ = new KLN3_dimension_data(g, nullptr, internal, t, frustum);
    if (data_)
        data_->initialise();
    KLN3_ref_v_node::make(this);
}

KLN3_r_node::~KLN3_r_node()
{
    delete data_;
}

KLN3_g_node* KLN3_r_node::gnode() const
{
    return bgnode_ ? bgnode_->gnode() : nullptr;
}

KLN3_p_node* KLN3_r_node::pnode() const
{
    return bgnode_ ? bgnode_->pnode() : nullptr;
}

int KLN3_r_node::type() const
{
    return data_ ? static_cast<int>(data_->type()) : type_;
}

int KLN3_r_node::applies_to() const
{
    switch (type()) {
    case 3:
    case 10: return 2;
    case 11: return 4;
    case 51: return 8;
    case 63: return 16;
    case 128: return 65536;
    default: return 0;
    }
}

int KLN3_r_node::internal_freedom_component() const
{
    const int t = type();
    return (t == 11 || t == 106) ? 7 : 6;
}

bool KLN3_r_node::value(double* v)
{
    const double x = data_ ? data_->value() : 0.0;
    if (v)
        *v = x;
    return !(radius_like(type()) && x < globals().resabs());
}

bool KLN3_r_node::an_angle()
{
    const int t = type();
    if (t == 51)
        return true;
    KLN3_g_node* g = gnode();
    return t == 63 && g && g->a_circular_pattern();
}

bool KLN3_r_node::pruned()
{
    return hr_ && hr_->passive();
}

bool KLN3_r_node::rigid()
{
    if (KLN3_variable_g_node* v = variable_g())
        return v->fixed_type(false) > 2;
    if (!data_)
        return false;
    return data_->dimension_rigid() == KLN3_DIMENSION_RIGID;
}

bool KLN3_r_node::fixed_value(double* out)
{
    if (!rigid())
        return false;
    if (out && !value(out))
        *out = 0.0;
    return true;
}

bool KLN3_r_node::on_rigid(bool flag)
{
    const int t = type();
    if (t == 105 || t == 106 || t == 128)
        return bgnode_ && no_internal_freedom(bgnode_);
    KLN3_g_node* g = gnode();
    if (!g)
        return false;
    return g->fixed_not_dragged() || g->set(flag) != nullptr;
}

bool KLN3_r_node::can_jiggle()
{
    if (variable_g() || rigid() || !data_ || on_rigid(false) || hes_node())
        return false;
    return true;
}

bool KLN3_r_node::max_distance_jiggle(double* out)
{
    if (!can_jiggle())
        return false;
    KLN3_geometry* geo = gnode() ? gnode()->geometry() : nullptr;
    if (!geo)
        return false;
    if (type() == 3) {
        *out = geo->radius();
        return true;
    }
    if (type() == 11) {
        *out = geo->minor_radius();
        return true;
    }
    return false;
}

bool KLN3_r_node::max_angle_jiggle(double* out)
{
    if (!can_jiggle() || type() != 51)
        return false;
    KLN3_geometry* geo = gnode() ? gnode()->geometry() : nullptr;
    if (!geo)
        return false;
    *out = geo->cone_half_angle();
    return true;
}

bool KLN3_r_node::satisfied(bool flag)
{
    (void)flag;
    double v = 0.0;
    if (!value(&v))
        return false;
    const double tol = an_angle() ? globals().resnor() : globals().resabs();
    const int t = type();
    double q = 0.0;
    if (size_of_geometry(t)) {
        KLN3_geometry* geo = gnode() ? gnode()->geometry() : nullptr;
        if (!geo)
            return false;
        q = t == 3    ? geo->radius()
            : t == 10 ? geo->major_radius()
            : t == 11 ? geo->minor_radius()
            : t == 51 ? geo->cone_half_angle()
                      : geo->pattern_value();
    } else if (t == 105 || t == 106) {
        KLN3_p_node* p = pnode();
        if (!p)
            return false;
        q = p->value(static_cast<::dimension_type>(t), nullptr);
    } else if (t == 128) {
        KLN3_equal_dimension_value* e = bgnode_ ? bgnode_->equal_dimension_value() : nullptr;
        if (!e)
            return false;
        q = e->size();
    } else {
        return false;
    }
    return std::fabs(v - q) < tol;
}

int KLN3_r_node::check_computation(bool flag)
{
    if (!flag && pruned())
        return 0;
    double v = 0.0;
    if (!value(&v))
        return 2;
    const int t = type();
    const double tol = t == 51 ? globals().resnor() : globals().resabs();
    double m = 0.0;
    if (size_of_geometry(t)) {
        KLN3_geometry* geo = gnode() ? gnode()->geometry() : nullptr;
        if (!geo)
            return 3;
        m = geo->measured_internal_freedom(t);
    } else if (t == 128) {
        KLN3_equal_dimension_value* e = bgnode_ ? bgnode_->equal_dimension_value() : nullptr;
        if (!e)
            return 3;
        m = e->size();
    } else if (t == 105 || t == 106) {
        KLN3_p_node* p = pnode();
        KLN3_g_node* g = p ? p->geometry_node() : nullptr;
        KLN3_geometry* geo = g ? g->geometry() : nullptr;
        if (!p || !geo)
            return 3;
        const bool one = g->n_p_node_freedoms() == 1;
        if (t == 105) {
            m = p->value(0);
            if (one && geo->periodic()) {
                v = geo->parameter_map_into_range(v);
                m = geo->parameter_map_into_range(m);
            } else if (!one && geo->u_periodic()) {
                v = geo->u_parameter_map_into_range(v);
                m = geo->u_parameter_map_into_range(m);
            }
        } else {
            m = p->value(1);
            if (!one && geo->v_periodic()) {
                v = geo->v_parameter_map_into_range(v);
                m = geo->v_parameter_map_into_range(m);
            }
        }
    } else {
        return 3;
    }
    const double d = std::fabs(v - m);
    if (d > tol)
        return 2;
    if (d > tol / 100.0)
        return 1;
    return 0;
}

bool KLN3_r_node::measured_value(double* out)
{
    const int t = type();
    if (size_of_geometry(t)) {
        if (KLN3_geometry* geo = gnode() ? gnode()->geometry() : nullptr)
            *out = geo->measured_internal_freedom(t);
    } else if (t == 105 || t == 106) {
        if (KLN3_p_node* p = pnode())
            *out = p->value(t == 105 ? 0 : 1);
    } else if (t == 128) {
        if (KLN3_equal_dimension_value* e = bgnode_ ? bgnode_->equal_dimension_value() : nullptr)
            *out = e->size();
    }
    return true;
}

double KLN3_r_node::measured_value()
{
    double v = 0.0;
    value(&v);
    measured_value(&v);
    return v;
}

void KLN3_r_node::sack()
{
    if (pruned() || !rigid() || !bgnode_)
        return;
    double f = 0.0, v = 0.0;
    if (!bgnode_->fixed_value_internal_freedom(type(), this, &f) || !value(&v))
        return;
    const double tol = an_angle() ? globals().resnor() : globals().resabs();
    if (std::fabs(v - f) < tol) {
        if (hr_)
            hr_->passify();
        set_status(KLN3_NS_SOLVED);
    }
}

bool KLN3_r_node::between_rigid()
{
    if (type() == 128) {
        KLN3_equal_size* e = equal_size();
        return e && e->fixed_value(nullptr);
    }
    return bgnode_ && no_internal_freedom(bgnode_);
}

bool KLN3_r_node::between_fixed()
{
    if (type() == 128)
        return between_rigid();
    return bgnode_ && bgnode_->fixed_type(false) > 2;
}

bool KLN3_r_node::check_status()
{
    KLN3_g_node* g = gnode();
    const KLN3_g_node_status s = g ? g->current_output_status() : KLN3_G_UNKNOWN;
    const bool g_not_consistent = s == KLN3_G_NOT_CONSISTENT || s == KLN3_G_NOT_CONSISTENT_DIMENSIONS ||
                                  s == KLN3_G_NOT_CONSISTENT_OTHER || s == KLN3_G_NOT_CONSISTENT_UNKNOWN;
    switch (current_output_status()) {
    case KLN3_D_OVER_DEFINED: return s == KLN3_G_FIXED || s == KLN3_G_OVER_DEFINED;
    case KLN3_D_NOT_CONSISTENT:
    case KLN3_D_NOT_CONSISTENT_DIMENSIONS:
    case KLN3_D_NOT_CONSISTENT_OTHER:
    case KLN3_D_NOT_CONSISTENT_UNKNOWN: return g_not_consistent;
    case KLN3_D_NOT_CHANGED:
        return status() == KLN3_NS_BETWEEN_FIXED || g_not_consistent || s == KLN3_G_NOT_CHANGED ||
               s == KLN3_G_FIXED;
    case KLN3_D_SOLVED: return s != KLN3_G_FIXED;
    default: return true;
    }
}

int KLN3_r_node::excitation_int(int family)
{
    if (dormant())
        return 0;
    KLN3_basic_g_node* source = variable_g();
    if (!source)
        source = equal_size();
    if (!source)
        return rigid() ? 4 : 3;
    int values[2] = {0, 0};
    if (source->type_class_excitation(values, family) <= 0)
        return 3;
    return values[1] == 2 ? 4 : values[1] == 4 ? 6 : 3;
}

int KLN3_r_node::get_assoc_g_nodes(KLN3_g_node** out, void** application)
{
    KLN3_g_node* g = gnode();
    if (out)
        *out = g;
    if (g && application)
        *application = g->application_pointer();
    return 1;
}

int KLN3_r_node::get_assoc_v_nodes(KLN3_variable_g_node** out, void** application)
{
    KLN3_variable_g_node* v = variable_g();
    if (!v)
        return 0;
    if (out)
        *out = v;
    if (application)
        *application = v->application_pointer();
    return 1;
}

// States.

void KLN3_r_node::initialise()
{
    if (hr_)
        hr_->activate();
    if (radius_like(type()) && rigid() && !value(nullptr))
        set_status(KLN3_NS_NOT_RESOLVABLE);
}

void KLN3_r_node::passify()
{
    if (KLN3_ref_v_node* ref = ref_node())
        ref->passify();
    if (hr_)
        hr_->passify();
}

void KLN3_r_node::activate()
{
    if (hr_)
        hr_->activate();
    if (KLN3_ref_v_node* ref = ref_node())
        ref->activate();
}

void KLN3_r_node::prune(KLN3_node_status status, bool flag)
{
    (void)flag;
    if (pruned())
        return;
    passify();
    set_status(status);
}

void KLN3_r_node::restore()
{
    if (!pruned())
        return;
    if (hr_)
        hr_->activate();
    set_status(KLN3_NS_UNKNOWN);
}

bool KLN3_r_node::ignorable(bool flag)
{
    KLN3_g_node* g = gnode();
    if (g && g->preference_fixed())
        return false;
    return on_rigid(flag) && !variable_g();
}

void KLN3_r_node::make_variable()
{
    if (data_)
        data_->make_variable();
}

bool KLN3_r_node::jiggle(KLN3_dimension_jiggler* jiggler)
{
    if (!can_jiggle())
        return false;
    data_->jiggle(jiggler, an_angle(), false);
    return true;
}

void KLN3_r_node::set_external_pointer(void* p)
{
    if (data_ && data_->external()) {
        data_->set_external_pointer(p);
        return;
    }
    if (!kln3_globals_)
        return;
    delete data_;
    data_ = new KLN3_cached_dimension_data(*kln3_globals_, static_cast<KLN3_application_dimension*>(p),
                                           nullptr, static_cast<::dimension_type>(type_),
                                           KLN3_frustum_or_system(frustum(), globals()));
    data_->initialise();
}

void KLN3_r_node::turn_off_locking_on_cache()
{
    if (data_)
        data_->unlock_immutable_cache();
}

void KLN3_r_node::move_supports(KLN3_g_node_list* list)
{
    if (bgnode_ && !bgnode_->resolved())
        bgnode_->update_unknown(list, true);
}

bool KLN3_r_node::set_at_satisfied_value()
{
    if (!can_be_made_satisfied() || !data_ || !kln3_globals_)
        return false;
    KLN3_temp_apply_transforms enquiry(*kln3_globals_, KLN3_AT_ENQUIRY);
    double m = 0.0;
    value(&m);
    measured_value(&m);
    data_->set_use_value(m);
    const bool ok = satisfied(false);
    if (!ok)
        data_->reset_use_value();
    return ok;
}

void KLN3_r_node::reset_satisfied_value()
{
    if (data_)
        data_->reset_use_value();
}

bool KLN3_r_node::already_made_satisfied()
{
    return data_ && data_->already_set_use_value();
}

bool KLN3_r_node::defining_equal_size()
{
    KLN3_equal_size* e = equal_size();
    if (!e)
        return false;
    if (bgnode_ && (bgnode_->fixed() || (bgnode_->gnode() && no_internal_freedom(bgnode_))))
        return true;
    return hes_node() && e->defining() == hes_node();
}
