// Merging type classes with their relationships, the compatibility of two
// classes, contradictions, and the relationship operations of the upkeep.

#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/hash_table.h"
#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/nodes/variable_g_node.h"

#include <utility>

// Contradictions and states.

void KLN3_type_class::now_contradicted()
{
    const bool pre = m_partition && m_partition->preprocessing();
    KLN3_types_tables* t = tables();
    KLN3_idimension_system* sys = kln3_globals().idimension_system();
    if (t && !t->contradiction_reported()) {
        if (pre && sys)
            (void)sys->debug_plot(1, "Contradicted state");
        t->set_contradiction_reported(true);
    }
    if (pre) {
        m_partition->set_overdefined();
        if (sys) {
            if (KLN3_i_idimsys_abort_controller* a = sys->abort_controller())
                a->overdefined_any_user_query();
        }
    }
}

void KLN3_type_class::become_contradicted()
{
    if (!m_constrained_freedom)
        return;
    const bool was = includes_contradiction();
    m_constrained_freedom->set_fc_state(KLN3_FC_CONTRADICTED);
    if (!was)
        now_contradicted();
}

void KLN3_type_class::merge(const KLN3_constrained_freedom& f)
{
    if (!m_constrained_freedom)
        return;
    const int before = fc_state();
    m_constrained_freedom->merge(f);
    const int after = fc_state();
    if (after == before)
        return;
    if (after == KLN3_FC_FIXED) {
        KLN3_tc_stack<KLN3_type_class*> partners;
        for (KLN3_node_iter it(m_tch_nodes); it.cur(); it.next()) {
            auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
            KLN3_d_node* d = r->d_node();
            KLN3_type_class* p = r->partner() ? r->partner()->type_class() : nullptr;
            if (p && p->fixed() && d && d->exciting() && !d->pruned())
                partners.push(p);
        }
        for (KLN3_type_class* p : partners) {
            p->become_contradicted();
            m_constrained_freedom->set_fc_state(KLN3_FC_CONTRADICTED);
        }
    }
    if (fc_state() == KLN3_FC_CONTRADICTED && before != KLN3_FC_CONTRADICTED)
        now_contradicted();
}

void KLN3_type_class::merge_states(int state)
{
    if (!m_constrained_freedom)
        return;
    const int before = fc_state();
    if (state == 1)
        m_constrained_freedom->merge_state(1);
    else if (state == 5)
        m_constrained_freedom->set_fc_state(KLN3_FC_CONTRADICTED);
    else
        return;
    if (fc_state() == KLN3_FC_CONTRADICTED && before != KLN3_FC_CONTRADICTED)
        now_contradicted();
}

void KLN3_type_class::set_excited_by_dimension()
{
    merge_states(1);
}

void KLN3_type_class::set_excited_by_dimension(const KLN3_constrained_freedom& f)
{
    merge(f);
}

void KLN3_type_class::set_effectively_fixed(KLN3_variable_g_node* v)
{
    KLN3_constrained_value value(kln3_globals(), v->variable_type(), v->enquire_value());
    merge(value);
}

void KLN3_type_class::set_worse_status(int status)
{
    auto rank = [](int s) {
        switch (s) {
        case 1: return 1;
        case 3: return 2;
        case 4: return 3;
        case 5: return 4;
        case 2: return 5;
        case 9: return 8;
        case 6: return 9;
        case 10: return 10;
        case 7: return 12;
        case 8: return 13;
        default: return 11;
        }
    };
    if (rank(status) < rank(m_status))
        m_status = status;
}

// Including another class.

bool KLN3_type_class::can_be_merged(KLN3_type_class* other)
{
    if (other == this)
        return true;
    if (!m_constrained_freedom || !other->m_constrained_freedom)
        return true;
    return m_constrained_freedom->compatible_with(*other->m_constrained_freedom);
}

void KLN3_type_class::include_base(KLN3_type_class* other)
{
    if (other == this)
        return;
    if (!can_be_merged(other))
        become_contradicted();
    if (other->m_constrained_freedom)
        merge(*other->m_constrained_freedom);
    while (KLN3_type_node* n = other->m_members.head())
        n->move_to_list(&m_members, nullptr);
    while (auto* d = static_cast<KLN3_tc_def_node*>(other->m_defining_bonds.head()))
        d->move_to_list(&m_defining_bonds, nullptr);
    while (KLN3_tc_h_node* r = other->m_tch_nodes->head())
        r->move_to_list(m_tch_nodes, nullptr);
    if (other->m_has_ladder_third_node)
        m_has_ladder_third_node = true;
    if (other->m_effectively_fixed)
        m_effectively_fixed = true;
    if (!includes_contradiction() && !satisfied(true))
        become_contradicted();
    update();
    other->update();
}

void KLN3_type_class::include(KLN3_type_class* other)
{
    include_base(other);
}

bool KLN3_type_class::merge_relationships(KLN3_type_class* other, KLN3_rel_node_list* list,
                                          KLN3_rel_node_list* other_list)
{
    bool result = true;
    KLN3_tc_stack<KLN3_relationship_node*> doomed;
    KLN3_flagged<KLN3_type_class*> marked(kln3_globals());
    int n = 0;
    for (KLN3_node_iter it(list); it.cur() && n < list->n_ap_active(); it.next(), ++n) {
        auto* r = static_cast<KLN3_relationship_node*>(it.cur());
        KLN3_type_class* p = r->my_other_class();
        if (p == other) {
            doomed.push(r);
            result = false;
        } else if (p) {
            marked.add(p);
        }
    }
    KLN3_relationship_node* r;
    while (doomed.pop(&r)) {
        if (r->other())
            doomed.remove(r->other());
        r->erase();
    }

    KLN3_tc_stack<KLN3_relationship_node*> moving;
    for (KLN3_node_iter it(other_list); it.cur(); it.next()) {
        auto* x = static_cast<KLN3_relationship_node*>(it.cur());
        KLN3_type_class* p = x->my_other_class();
        if (!p || !marked.contains(p)) {
            moving.push(x);
            continue;
        }
        int type = 0;
        bool rigid = true;
        x->relation_kind(&type, &rigid);
        KLN3_relationship_node* existing = existing_relationship(type, rigid, p);
        if (!existing) {
            moving.push(x);
        } else if (KLN3_prefer_bond(existing->h_node(), x->h_node())) {
            if (!doomed.contains(x))
                doomed.push(x);
        } else {
            if (!doomed.contains(existing))
                doomed.push(existing);
            moving.push(x);
        }
    }
    for (int i = moving.size() - 1; i >= 0; --i) {
        KLN3_relationship_node* x = moving[static_cast<std::uint64_t>(i)];
        if (!doomed.contains(x))
            x->move_to_list(list, nullptr);
    }
    while (doomed.pop(&r)) {
        if (r->other())
            doomed.remove(r->other());
        r->erase();
    }
    return result;
}

// Relationships by bond, implied relationships and their lists.

KLN3_relationship_node* KLN3_type_class::existing_relationship(int type, bool rigid, KLN3_type_class* other)
{
    switch (type) {
    case 5:
        return perpendicular(other, false);
    case 0:
        return distanced(other, false);
    case 1:
        return rigid ? rigidly_angled(other) : angled(other);
    case 2:
    case 6:
        if (other->g_comp() == g_comp())
            return nullptr;
        return coincident_relationship(other, false, nullptr);
    default:
        return nullptr;
    }
}

void KLN3_type_class::add_constraint(KLN3_type_class* other, KLN3_h_node* h)
{
    if (other == this || !h || !h->d_node())
        return;
    KLN3_d_node* d = h->d_node();
    KLN3_set_tt_class scope(kln3_globals(), tt_type());
    if (!(d->fixed_value(nullptr) || d->type() > 1 || (!d->renormalise_d_node() && !d->an_equal_dimension_d_node())))
        return;
    if (d->effective_type() == 1)
        add_angle(other, h);
    else if (d->incidence())
        add_coincidence(other, h, nullptr, false);
    else if (d->type() == 0)
        add_distance(other, h);
}

void KLN3_type_class::add_constraint(int type, bool rigid, KLN3_set_g_node* set, bool implied_by_fixed,
                                     KLN3_type_class* other)
{
    if (other == this)
        return;
    KLN3_set_tt_class scope(kln3_globals(), tt_type());
    switch (type) {
    case 0:
        add_distance(other, nullptr);
        break;
    case 1:
    case 5:
        add_angle(other, type, rigid, set, implied_by_fixed);
        break;
    case 6:
        add_coincidence(other, nullptr, set, implied_by_fixed);
        break;
    default:
        break;
    }
}

KLN3_rel_node_list* KLN3_type_class::relationship_node_list_for_bond(KLN3_h_node* h)
{
    KLN3_h_node* o = h ? h->other() : nullptr;
    KLN3_d_node* d = h ? h->d_node() : nullptr;
    if (!o || !d)
        return nullptr;
    return relationship_node_list_for_bond(o->applies_to(), d->incidence() ? 6 : d->type(), d->fixed_value(nullptr));
}

void KLN3_type_class::impose_relationships(KLN3_type_class* other, bool fixed, int type)
{
    if (!other)
        return;
    KLN3_h_node* h = constrained(type, fixed, other, nullptr, false);
    if (!h) {
        KLN3_set_g_node* set = nullptr;
        if (rigidly_related(type, other, &set))
            add_constraint(type, fixed, set, set == nullptr, other);
        return;
    }
    KLN3_relationship_node* r = h->relationship_node(tt_type());
    if (!r) {
        add_constraint(other, h);
        return;
    }
    KLN3_d_node* d = h->d_node();
    if (KLN3_rel_node_list* mine = relationship_node_list_for_bond(h)) {
        if (r->list() != mine)
            r->move_to_list(mine, nullptr);
    }
    if (KLN3_relationship_node* p = r->other()) {
        KLN3_rel_node_list* theirs =
            other->relationship_node_list_for_bond(h->applies_to(), d->incidence() ? 6 : d->type(), d->fixed_value(nullptr));
        if (theirs && p->list() != theirs)
            p->move_to_list(theirs, nullptr);
    }
}

bool KLN3_type_class::record_direct_constraint(int type, KLN3_type_class* other)
{
    KLN3_d_node* d = directly_constrained(type, other);
    if (!d)
        return false;
    add_constraint(other, d->active());
    return true;
}

// Attaching and detaching memberships and records.

void KLN3_type_class::attach_relationships()
{
    const int code = g_comp();
    const int family = tt_type();
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        auto* t = static_cast<KLN3_type_node*>(it.cur());
        KLN3_basic_g_node* g = t->bgnode();
        if (!g)
            continue;
        g->set_type_node(code, t, family);
        if (KLN3_g_node* gn = g->gnode())
            gn->set_equivalence_class_number(m_class_number, code, family);
    }
    for (KLN3_node_iter it(m_tch_nodes); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        if (d && d->active() == r->h_node())
            d->set_tc_active(code, r, family);
    }
}

void KLN3_type_class::detach_relationships()
{
    const int code = g_comp();
    const int family = tt_type();
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        auto* t = static_cast<KLN3_type_node*>(it.cur());
        KLN3_basic_g_node* g = t->bgnode();
        if (!g)
            continue;
        g->set_type_node(code, nullptr, family);
        if (KLN3_g_node* gn = g->gnode())
            gn->set_equivalence_class_number(0, code, family);
    }
    for (KLN3_node_iter it(m_tch_nodes); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        if (d && d->active() == r->h_node())
            d->set_tc_active(code, nullptr, family);
    }
}

void KLN3_type_class::null_all_relationships()
{
    for (KLN3_node_iter it(&m_members); it.cur(); it.next())
        static_cast<KLN3_type_node*>(it.cur())->detach_gnode();
    for (KLN3_node_iter it(m_tch_nodes); it.cur(); it.next())
        static_cast<KLN3_tc_h_node*>(it.cur())->set_h_node(nullptr);
}

// Copying bond records to the sibling class.

namespace {

bool member_of(KLN3_g_node* g, KLN3_type_class* c)
{
    if (!g || !c)
        return false;
    KLN3_type_node* t = g->type_node(c->g_comp(), c->tt_type());
    return t && t->type_class() == c;
}

} // namespace

void KLN3_type_class::copy_relations(bool all)
{
    (void)all;
    KLN3_type_class* s = m_sibling;
    if (!s)
        return;
    KLN3_tc_stack<KLN3_tc_h_node*> records;
    for (KLN3_node_iter it(m_tch_nodes); it.cur(); it.next())
        records.push(static_cast<KLN3_tc_h_node*>(it.cur()));
    for (int i = records.size() - 1; i >= 0; --i) {
        KLN3_tc_h_node* r = records[static_cast<std::uint64_t>(i)];
        KLN3_d_node* d = r->d_node();
        KLN3_tc_h_node* partner = r->partner();
        KLN3_type_class* t = partner ? partner->type_class()->sibling() : nullptr;
        if (!d || d->pruned() || !t || d->tc_active(s->g_comp(), s->tt_type()))
            continue;
        // The dimension's first end comes first, so that only the record at
        // that end makes the copy.
        KLN3_h_node* first = d->active();
        KLN3_h_node* second = d->second();
        if (KLN3_star_node* star = d->star_node()) {
            KLN3_d_node* a = star->first_bond();
            KLN3_d_node* b = star->second_bond();
            if (a && b) {
                if (d == b)
                    std::swap(a, b);
                first = a->active();
                second = b->active();
            }
        }
        if (!first || !second || !member_of(first->gnode(), s) || !member_of(second->gnode(), t))
            continue;
        auto* c1 = new KLN3_tc_h_node(kln3_globals(), first, s->tch_nodes(),
                                      first->gnode()->type_node(s->g_comp(), s->tt_type()));
        auto* c2 = new KLN3_tc_h_node(kln3_globals(), second, t->tch_nodes(),
                                      second->gnode()->type_node(t->g_comp(), t->tt_type()));
        c1->set_partner(c2);
        c2->set_partner(c1);
        if (r->passive())
            c1->passify();
        if (partner->passive())
            c2->passify();
    }
}

// The classes this class will be constrained to.

void KLN3_type_class::set_be_constrained_to(KLN3_type_class* other, int type, KLN3_tc_stack<KLN3_type_class*>* out,
                                            bool both)
{
    if (!m_be_constrained_to)
        m_be_constrained_to = new KLN3_hash_table<KLN3_type_class*, int>;
    if (!m_be_constrained_to->replace(other, type))
        m_be_constrained_to->insert(other, type);
    if (out)
        out->push(this);
    if (both)
        other->set_be_constrained_to(this, type, out, false);
}

bool KLN3_type_class::will_be_constrained_to(KLN3_type_class* other, int* type) const
{
    return m_be_constrained_to && m_be_constrained_to->look(other, type);
}

void KLN3_type_class::reset_be_constrained_to()
{
    delete m_be_constrained_to;
    m_be_constrained_to = nullptr;
}
