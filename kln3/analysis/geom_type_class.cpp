// Geometry classes (direction and position classes) with the copy of a fixed
// member's geometry, and variable classes.

#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>

KLN3_geom_type_class::KLN3_geom_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition,
                                           KLN3_types_table* table, KLN3_type_class* source, const KLN3_flag* flag)
    : KLN3_type_class(g, partition, table, source, flag)
{
    if (KLN3_geom_type_class* s = source->geom_type_class()) {
        if (s->m_fixed_geometry_copy)
            m_fixed_geometry_copy = KLN3_geometry::make_new_copy(s->m_fixed_geometry_copy, nullptr, KLN3_ALIAS_NONE);
        m_fixed_geometry_source = s->m_fixed_geometry_source;
    }
}

KLN3_geom_type_class::~KLN3_geom_type_class()
{
    delete m_fixed_geometry_copy;
}

void KLN3_geom_type_class::reset_effectively_fixed_status()
{
    if (!effectively_fixed())
        return;
    KLN3_type_class::reset_effectively_fixed_status();
    delete m_fixed_geometry_copy;
    m_fixed_geometry_copy = nullptr;
}

void KLN3_geom_type_class::set_effectively_fixed(KLN3_g_node* p, KLN3_at_status mode, KLN3_geometry* g)
{
    if (!p)
        return;
    const int before = fc_state();
    const int alias = p->g_comp_what_alias(g_comp());
    KLN3_constrained_geometry temp(kln3_globals(), p, alias, g);
    merge(temp);
    if (before == KLN3_FC_FIXED || includes_contradiction())
        return;
    if (effectively_fixed() && m_fixed_geometry_copy)
        return;
    KLN3_type_class::set_effectively_fixed();
    KLN3_geometry* source = g ? g : p->geometry();
    if (!source || !KLN3_geometry::can_make_new_copy(source, source->type()))
        return;
    KLN3_temp_apply_transforms scope(kln3_globals(), mode);
    KLN3_geometry* copy = KLN3_geometry::make_new_copy(source, nullptr, static_cast<KLN3_alias_type>(alias));
    if (!copy)
        return;
    copy->set_my_gnode(p);
    delete m_fixed_geometry_copy;
    m_fixed_geometry_copy = copy;
    m_fixed_geometry_source = p;
}

void KLN3_geom_type_class::set_classes_of_effectively_fixed_geometry()
{
    if (m_fixed_geometry_source)
        m_fixed_geometry_source->set_classes_of_geometry(m_fixed_geometry_copy, tt_type());
}

KLN3_geometry* KLN3_geom_type_class::fixed_geometry()
{
    KLN3_constrained_geometry* cg = constrained_geometry();
    KLN3_geometry* g = cg ? cg->geometry() : nullptr;
    if (g && cg->gnode())
        cg->gnode()->set_classes_of_geometry(g, tt_type());
    return g;
}

void KLN3_geom_type_class::set_actually_fixed(KLN3_basic_g_node* b)
{
    KLN3_g_node* g = b ? b->gnode() : nullptr;
    if (g) {
        KLN3_constrained_geometry fixed(kln3_globals(), g, g->g_comp_what_alias(g_comp()), g->geometry());
        merge(fixed);
    }
    update();
}

void KLN3_geom_type_class::erasing(KLN3_basic_g_node* b)
{
    KLN3_type_class::erasing(b);
    if (b && b->gnode() == m_fixed_geometry_source)
        m_fixed_geometry_source = nullptr;
}

void KLN3_geom_type_class::include_fixed_geometry(KLN3_type_class* other, bool was_effectively_fixed)
{
    KLN3_geom_type_class* o = other->geom_type_class();
    if (!o || !o->effectively_fixed() || !o->m_fixed_geometry_copy || was_effectively_fixed)
        return;
    KLN3_type_node* h = head_member();
    KLN3_g_node* head = h ? h->gnode() : nullptr;
    const int alias = head ? head->g_comp_what_alias(g_comp()) : KLN3_ALIAS_NONE;
    KLN3_temp_apply_transforms scope(kln3_globals(), KLN3_AT_NONE);
    KLN3_geometry* copy =
        KLN3_geometry::make_new_copy(o->m_fixed_geometry_copy, nullptr, static_cast<KLN3_alias_type>(alias));
    if (!copy)
        return;
    delete m_fixed_geometry_copy;
    m_fixed_geometry_copy = copy;
    m_fixed_geometry_source = o->m_fixed_geometry_source;
}

void KLN3_geom_type_class::include(KLN3_type_class* other)
{
    const bool was = effectively_fixed();
    KLN3_type_class::include(other);
    include_fixed_geometry(other, was);
}

void KLN3_geom_type_class::collect_sets(KLN3_tc_stack<KLN3_set_g_node*>* sets, KLN3_tc_stack<KLN3_g_node*>* members,
                                        bool active_only)
{
    KLN3_flagged<KLN3_set_g_node*> pushed(kln3_globals());
    int n = 0;
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next(), ++n) {
        if (active_only && n >= cmembers()->n_ap_active())
            break;
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!g || !g->still_in_set())
            continue;
        KLN3_set_g_node* s = g->set();
        if (s && pushed.add(s)) {
            sets->push(s);
            if (members)
                members->push(g);
        }
    }
}

// Variable classes.

KLN3_variable_type_class::KLN3_variable_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition,
                                                   KLN3_types_table* table, int variable_type)
    : KLN3_type_class(g, partition, table, new KLN3_constrained_value(g, variable_type)),
      m_variable_type(variable_type)
{
}

KLN3_variable_type_class::KLN3_variable_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition,
                                                   KLN3_types_table* table, KLN3_variable_type_class* source,
                                                   const KLN3_flag* flag)
    : KLN3_type_class(g, partition, table, source, flag), m_variable_type(source->m_variable_type)
{
}

KLN3_variable_type_class::~KLN3_variable_type_class() {}

bool KLN3_variable_type_class::can_be_merged(KLN3_type_class* other)
{
    if (other == this)
        return true;
    KLN3_variable_type_class* o = other->variable_type_class();
    return o && o->g_comp() == 0x10000 && o->m_variable_type == m_variable_type &&
           KLN3_type_class::can_be_merged(other);
}

bool KLN3_variable_type_class::satisfied(bool fixed_only)
{
    bool have = false;
    double reference = 0.0;
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_basic_g_node* b = static_cast<KLN3_type_node*>(it.cur())->bgnode();
        KLN3_variable_g_node* v = b ? b->variable_gnode() : nullptr;
        if (!v)
            continue;
        if (fixed_only) {
            const int t = v->fixed_type(false);
            if (t != 5 && t != 6 && t != 7)
                continue;
        }
        const double x = v->enquire_value();
        if (!have) {
            reference = x;
            have = true;
            continue;
        }
        const double tol = v->variable_type() == 1 ? kln3_globals().resnor() : kln3_globals().resabs();
        if (std::fabs(x - reference) > tol)
            return false;
    }
    return true;
}
