// Position class tests and internal freedoms: whether two classes can be
// made coincident, whether their distance is known, whether the members
// really coincide, and how far the sizes the members share are known.

#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/defining_object_list.h"
#include "kln3/analysis/equal_size.h"
#include "kln3/analysis/pos_type_class.h"
#include "kln3/base/g_component.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>

namespace {

KLN3_g_node* head_gnode(const KLN3_type_class* c)
{
    KLN3_type_node* h = c->head_member();
    return h ? h->gnode() : nullptr;
}

// The members' radius-node links, active only unless all is set.
template <typename F>
void for_links(KLN3_basic_g_node* g, bool all, F f)
{
    KLN3_hr_node_list* list = g ? g->hr_list() : nullptr;
    if (!list)
        return;
    int n = 0;
    for (KLN3_node_iter it(list); it.cur(); it.next(), ++n) {
        if (!all && n >= list->n_ap_active())
            break;
        auto* link = static_cast<KLN3_hr_node*>(it.cur());
        if (link->v_node() && !f(link))
            return;
    }
}

// The member picked in a set: own component equal to the code, else the
// smallest own component below 0x8000 (the first of equals).
KLN3_g_node* set_pick(KLN3_type_class* c)
{
    return c->representative_member();
}

bool measure(KLN3_g_node* g1, int code1, KLN3_g_node* g2, int code2, double* value, int* half_space,
             KLN3_g3_globals& glob)
{
    KLN3_geometry* a = g1 ? g1->geometry() : nullptr;
    KLN3_geometry* b = g2 ? g2->geometry() : nullptr;
    if (!a || !b)
        return false;
    KLN3_vec_3d separation;
    double v = 0.0;
    if (!a->measured_distance(b, &v, static_cast<KLN3_alias_type>(g1->g_comp_what_alias(code1)),
                              static_cast<KLN3_alias_type>(g2->g_comp_what_alias(code2)), &separation))
        return false;
    if (value)
        *value = v;
    if (half_space) {
        const KLN3_vec_3d d = a->direction().vec_3d();
        const double dot = separation.x() * d.x() + separation.y() * d.y() + separation.z() * d.z();
        *half_space = dot < glob.resnor() ? 2 : 1;
    }
    return true;
}

} // namespace

bool KLN3_pos_type_class::rigid_distanced(KLN3_type_class* other, double* value, KLN3_d_node** d, KLN3_g_node** g1,
                                          KLN3_g_node** g2, int* half_space)
{
    if (d)
        *d = nullptr;
    bool found = false;
    for (KLN3_node_iter it(tch_nodes()); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* dim = r->d_node();
        if (!dim || !r->partner() || r->partner()->type_class() != other || dim->type() != 0 || !dim->rigid())
            continue;
        dim->value(value);
        if (d)
            *d = dim;
        if (g1)
            *g1 = r->h_node()->original_geometry_node();
        if (g2)
            *g2 = r->h_node()->other() ? r->h_node()->other()->original_geometry_node() : nullptr;
        if (half_space)
            *half_space = dim->half_space();
        found = true;
        if (!dim->not_active())
            return true;
    }
    if (found)
        return true;
    KLN3_g3_globals& glob = kln3_globals();
    if (has_fixed_member() && other->has_fixed_member()) {
        KLN3_g_node* a = fixed_member(false, true);
        KLN3_g_node* b = other->fixed_member(false, true);
        if (a && b && measure(a, g_comp(), b, other->g_comp(), value, half_space, glob)) {
            if (g1)
                *g1 = a;
            if (g2)
                *g2 = b;
            return true;
        }
    }
    if (KLN3_set_g_node* s = common_set(other, nullptr)) {
        KLN3_temp_apply_transforms scope(glob, KLN3_AT_NONE);
        KLN3_g_node* pa = set_pick(this);
        KLN3_g_node* pb = set_pick(other);
        KLN3_g_node* ea = pa ? s->equivalent_in_set(pa, g_comp()) : nullptr;
        KLN3_g_node* eb = pb ? s->equivalent_in_set(pb, other->g_comp()) : nullptr;
        if (ea && eb && measure(ea, g_comp(), eb, other->g_comp(), value, half_space, glob)) {
            if (g1)
                *g1 = ea;
            if (g2)
                *g2 = eb;
            return true;
        }
    }
    return false;
}

KLN3_equal_size* KLN3_pos_type_class::defining_r_node(int dimension_type)
{
    KLN3_g_node* m = head_gnode(this);
    if (!m)
        return nullptr;
    KLN3_equal_size* result = nullptr;
    for_links(m, true, [&](KLN3_hr_node* link) {
        KLN3_v_node* v = link->v_node();
        if (!v->applies_to_dimension_type(dimension_type) || !v->rnode())
            return true;
        KLN3_equal_size* e = v->rnode()->equal_size();
        result = e && e->equal_radius() ? e : nullptr;
        return false;
    });
    return result;
}

KLN3_v_node* KLN3_pos_type_class::internal_freedom_class(int dimension_type)
{
    if (KLN3_equal_size* e = defining_r_node(dimension_type))
        return e->free_source();
    KLN3_v_node* result = nullptr;
    for_links(head_gnode(this), false, [&](KLN3_hr_node* link) {
        KLN3_v_node* v = link->v_node();
        if (v->dimension_type() == dimension_type && !v->equal_size()) {
            result = v;
            return false;
        }
        return true;
    });
    return result;
}

KLN3_variable_g_node* KLN3_pos_type_class::variable_internal_freedom(int dimension_type)
{
    const bool all = tt_type() == 1;
    KLN3_variable_g_node* remembered = nullptr;
    KLN3_equal_size* group = nullptr;
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode();
        KLN3_variable_g_node* found = nullptr;
        for_links(m, all, [&](KLN3_hr_node* link) {
            KLN3_v_node* v = link->v_node();
            if (v->dimension_type() != dimension_type)
                return true;
            if (KLN3_variable_g_node* var = v->variable_g()) {
                if (link->active()) {
                    found = var;
                } else {
                    remembered = var;
                }
                return false;
            }
            if (v->equal_size())
                group = v->equal_size();
            return true;
        });
        if (found)
            return found;
    }
    if (!group || !group->equal_radius())
        return remembered;
    for (int i = 0; i < group->n_entries(); ++i) {
        KLN3_r_node* r = group->entry_radius_node(i);
        KLN3_g_node* g = r ? r->sized_gnode() : nullptr;
        if (!g)
            continue;
        KLN3_variable_g_node* found = nullptr;
        bool passive_found = false;
        for_links(g, all && !remembered, [&](KLN3_hr_node* link) {
            KLN3_variable_g_node* var = link->v_node()->variable_g();
            if (!var)
                return true;
            if (link->active())
                found = var;
            else {
                remembered = var;
                passive_found = true;
            }
            return false;
        });
        if (found)
            return found;
        (void)passive_found;
    }
    return remembered;
}

int KLN3_pos_type_class::internal_fc_state(int dimension_type, double* value)
{
    KLN3_g_node* m = head_gnode(this);
    if (!m)
        return 0;
    KLN3_g3_globals& glob = kln3_globals();
    const double linear = glob.resabs();
    const double angular = glob.resnor();
    if (KLN3_equal_size* group = defining_r_node(dimension_type)) {
        const int s = group->value_status(value);
        if (s == 2 || s == 3 || fc_state() != 2)
            return s;
        KLN3_constrained_geometry* cg = constrained_geometry();
        if (cg && cg->geometry() && cg->second_geometry()) {
            KLN3_temp_apply_transforms scope(glob, KLN3_AT_NORMAL);
            const double a = cg->geometry()->measured_internal_freedom(dimension_type);
            const double b = cg->second_geometry()->measured_internal_freedom(dimension_type);
            const double tol = dimension_type == 51 || (dimension_type == 63 && g_comp() == 81) ? angular : linear;
            if (std::fabs(a - b) > tol)
                return 2;
        }
        return s;
    }
    if (fc_state() == 3) {
        if (value) {
            KLN3_geometry* f = fixed_geometry();
            *value = f ? f->measured_internal_freedom(dimension_type) : 0.0;
        }
        return 3;
    }
    if (m->set()) {
        if (value && m->geometry())
            *value = m->geometry()->measured_internal_freedom(dimension_type);
        return 3;
    }
    if (m->fixed_type(true) == 5)
        return 2;
    int result = 0;
    double held = -1.0;
    for_links(m, false, [&](KLN3_hr_node* link) {
        KLN3_v_node* v = link->v_node();
        if (tt_type() == 1 && v->function_of_ambiguous_decision())
            return true;
        if (!v->applies_to_dimension_type(dimension_type))
            return true;
        double x = 0.0;
        if (v->fixed_value(&x)) {
            const double tol = v->an_angle() ? angular : linear;
            if (result == 2)
                result = 5;
            else if (result == 0) {
                result = 3;
                held = x;
            } else if (result == 3 && std::fabs(x - held) > tol)
                result = 5;
        } else if (KLN3_variable_g_node* var = v->variable_g()) {
            KLN3_type_class* vc = result == 0 ? var->type_class(0x10000) : nullptr;
            if (vc && (vc->fc_state() == 2 || vc->fc_state() == 3)) {
                result = vc->fc_state();
                if (result == 3 && vc->constrained_value())
                    held = vc->constrained_value()->value();
            }
        } else if (!v->rigid()) {
            result = result == 2 || result == 3 ? 5 : 2;
        }
        return result != 5;
    });
    if (value && result == 3)
        *value = held;
    return result;
}

bool KLN3_pos_type_class::excited_internal_freedoms(int dimension_type, double* low, double* high)
{
    if (internal_fc_state(dimension_type, nullptr) == 2) {
        if (KLN3_variable_g_node* var = variable_internal_freedom(dimension_type)) {
            KLN3_type_class* vc = var->type_class(0x10000);
            KLN3_constrained_value* cv = vc ? vc->constrained_value() : nullptr;
            if (vc && vc->fc_state() == 2 && cv) {
                if (low)
                    *low = cv->low();
                if (high)
                    *high = cv->high();
                return true;
            }
        }
    }
    KLN3_v_node* v = internal_freedom_class(dimension_type);
    KLN3_d_node* d = v ? v->dnode() : nullptr;
    KLN3_i_partition* p = partition();
    if (!d || !p)
        return false;
    KLN3_defining_object_list* objects = p->defining_object_list();
    const int index = objects ? objects->index_of(d) : -1;
    double x = 0.0;
    if (index < 0 || !d->value(&x))
        return false;
    if (low)
        *low = x;
    if (high)
        *high = x + (d->an_angle() ? KLN3_defining_object_list::angle_step_of(index)
                                   : KLN3_defining_object_list::distance_step_of(index));
    return true;
}

KLN3_g_node* KLN3_pos_type_class::rigid_if_deps(int dimension_type, KLN3_tc_stack<KLN3_v_node*>* out,
                                                bool follow_groups)
{
    if (has_fixed_member())
        if (KLN3_g_node* f = fixed_member(false, true))
            return f;
    KLN3_r_node* remembered = nullptr;
    KLN3_g_node* remembered_member = nullptr;
    int n = 0;
    for (KLN3_node_iter it(cmembers()); it.cur() && n < cmembers()->n_ap_active(); it.next(), ++n) {
        KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!m)
            continue;
        if (m->set())
            return m;
        KLN3_g_node* result = nullptr;
        for_links(m, false, [&](KLN3_hr_node* link) {
            KLN3_v_node* v = link->v_node();
            if (v->dimension_type() != dimension_type)
                return true;
            if (!v->rnode() && v->rigid()) {
                if (out)
                    out->push(v);
                result = m;
                return false;
            }
            if (v->rnode() && !remembered) {
                remembered = v->rnode();
                remembered_member = m;
            }
            return true;
        });
        if (result)
            return result;
    }
    if (!follow_groups || !remembered)
        return nullptr;
    if (out)
        out->push(remembered);
    if (KLN3_equal_size* group = remembered->equal_size()) {
        for (int i = 0; i < group->n_entries(); ++i) {
            KLN3_r_node* r = group->entry_radius_node(i);
            KLN3_g_node* g = r ? r->sized_gnode() : nullptr;
            KLN3_type_class* c = g ? g->type_class(g->g_comp(), tt_type()) : nullptr;
            KLN3_g_node* h = c ? c->rigid_if_deps(dimension_type, out, false) : nullptr;
            if (h) {
                c->collect_path(g, h, out);
                if (out)
                    out->push(r);
                break;
            }
        }
    }
    return remembered_member;
}

bool KLN3_pos_type_class::can_be_coincident(KLN3_type_class* other)
{
    if (coincident(other, false, nullptr))
        return true;
    if (has_fixed_member() && other->has_fixed_member())
        return false;
    const int a = g_comp();
    const int b = other->g_comp();
    KLN3_type_class* d = KLN3_g_component(a).has_sub_component(1) ? type_class(1) : nullptr;
    KLN3_type_class* e = other->type_class(1);
    auto merge = [](KLN3_type_class* x, KLN3_type_class* y) { return x && y && x->can_be_merged(y); };
    auto perpendicular = [](KLN3_type_class* x, KLN3_type_class* y) { return x && y && x->can_be_perpendicular(y); };
    auto coincidable = [](KLN3_type_class* x, KLN3_type_class* y) { return x && y && x->can_be_coincident(y); };
    switch (a) {
    case 32:
        return true;
    case 34:
        if (b == 32)
            return true;
        if (b == 195)
            return coincidable(type_class(32), other->type_class(65));
        return false;
    case 65:
        if (b == 32)
            return true;
        if (b == 67)
            return merge(d, e);
        if (b == 129)
            return perpendicular(d, e);
        return false;
    case 67:
        if (b == 32)
            return true;
        if (b == 65 || b == 195)
            return merge(d, e);
        return false;
    case 129:
        if (b == 65)
            return perpendicular(d, e);
        if (b == 195 || b == 2048)
            return merge(d, e);
        return false;
    case 195:
        if (b == 32)
            return true;
        if (b == 34)
            return coincidable(type_class(65), other->type_class(32));
        if (b == 129)
            return merge(d, e);
        if (b == 67 || b == 199 || b == 329)
            return merge(type_class(65), other->type_class(65));
        return false;
    case 199:
    case 329:
        if (b == 32)
            return true;
        if (b == 195)
            return merge(type_class(65), other->type_class(65));
        return false;
    case 2048:
        // A curve class has no direction class of its own to compare.
        return b == 129 ? merge(d, e) : b == 32;
    default:
        return b == 32;
    }
}

bool KLN3_pos_type_class::satisfied(bool fixed_only)
{
    if (cmembers()->count() <= 1)
        return true;
    KLN3_geometry* reference = nullptr;
    int reference_alias = KLN3_ALIAS_NONE;
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!g || !g->geometry())
            continue;
        if (fixed_only) {
            const int t = g->fixed_type(true);
            if (t != 5 && t != 6 && t != 7)
                continue;
        }
        const int alias = g->g_comp_what_alias(g_comp());
        if (!reference) {
            reference = g->geometry();
            reference_alias = alias;
            continue;
        }
        if (!g->geometry()->coincident(static_cast<KLN3_alias_type>(alias), reference,
                                       static_cast<KLN3_alias_type>(reference_alias)))
            return false;
    }
    return true;
}
