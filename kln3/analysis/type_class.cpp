#include "kln3/analysis/type_class.h"

#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/hash_table.h"
#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/g_component.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/best_node_to_resolve.h"
#include "kln3/solve/set_g_node.h"

// The model: construction, fields, records of defining bonds.

KLN3_d_node* KLN3_tc_bond_pair::d1_node() const
{
    return first_end ? first_end->d_node() : nullptr;
}

KLN3_d_node* KLN3_tc_bond_pair::d2_node() const
{
    return second_end ? second_end->d_node() : nullptr;
}

KLN3_h_node* KLN3_tc_bond_pair::h1_node() const
{
    return first_end ? first_end->other() : nullptr;
}

KLN3_h_node* KLN3_tc_bond_pair::h2_node() const
{
    return second_end ? second_end->other() : nullptr;
}

KLN3_type_class::KLN3_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table)
    : KLN3_node(g, table, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_partition(partition), m_members(this),
      m_class_number(table->next_class()), m_tch_nodes(new KLN3_tc_h_node_list(this)),
      m_constrained_freedom(new KLN3_constrained_geometry(g)), m_ladder_nodes(new KLN3_tc_ladder_node_list(this)),
      m_defining_bonds(this)
{
    move_to_tail();
    m_constrained_freedom->set_owner(this);
}

KLN3_type_class::KLN3_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                                 KLN3_constrained_value* value)
    : KLN3_node(g, table, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_partition(partition), m_members(this),
      m_class_number(table->next_class()), m_tch_nodes(new KLN3_tc_h_node_list(this)),
      m_constrained_freedom(value), m_ladder_nodes(new KLN3_tc_ladder_node_list(this)), m_defining_bonds(this)
{
    move_to_tail();
    m_constrained_freedom->set_owner(this);
}

KLN3_type_class::KLN3_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                                 KLN3_type_class* source, const KLN3_flag* flag)
    : KLN3_node(g, table, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_partition(partition), m_members(this),
      m_class_number(source->m_class_number), m_tch_nodes(new KLN3_tc_h_node_list(this)),
      m_cached_fixed_member(source->m_cached_fixed_member),
      m_cached_non_6_fixed_member(source->m_cached_non_6_fixed_member),
      m_effectively_fixed(source->m_effectively_fixed), m_constrained_freedom(source->m_constrained_freedom->copy()),
      m_sibling(source->m_sibling), m_has_ladder_third_node(source->m_has_ladder_third_node),
      m_ladder_nodes(new KLN3_tc_ladder_node_list(this)), m_defining_bonds(this), m_status(source->m_status)
{
    move_to_tail();
    m_constrained_freedom->set_owner(this);
    for (KLN3_node_iter it(&source->m_members); it.cur(); it.next()) {
        auto* n = static_cast<KLN3_type_node*>(it.cur());
        KLN3_basic_g_node* bg = n->bgnode();
        if (!bg || (flag && !bg->flag(*flag)))
            continue;
        auto* copy = new KLN3_type_node(this, bg);
        if (n->passive())
            copy->passify();
    }
    update_cached_fixed_member(nullptr);
}

KLN3_type_class::~KLN3_type_class()
{
    delete m_tch_nodes;
    delete m_ladder_nodes;
    delete m_constrained_freedom;
    delete m_be_constrained_to;
}

void KLN3_type_class::erase()
{
    while (KLN3_type_node* n = m_members.head())
        n->erase();
    while (auto* d = static_cast<KLN3_tc_def_node*>(m_defining_bonds.head()))
        d->erase();
    while (KLN3_tc_h_node* r = m_tch_nodes->head())
        r->erase();
    m_ladder_nodes->erase_list_members();
    delete m_ladder_nodes;
    m_ladder_nodes = nullptr;
    delete m_tch_nodes;
    m_tch_nodes = nullptr;
    reset_be_constrained_to();
    reset_effectively_fixed_status();
    delete m_constrained_freedom;
    m_constrained_freedom = nullptr;
    KLN3_node::erase();
}

KLN3_types_table* KLN3_type_class::table() const
{
    return static_cast<KLN3_types_table*>(owner());
}

KLN3_types_tables* KLN3_type_class::tables() const
{
    return table()->owner();
}

int KLN3_type_class::g_comp() const
{
    return table()->g_comp();
}

int KLN3_type_class::tt_type() const
{
    return table()->tt_type();
}

bool KLN3_type_class::empty() const
{
    return m_members.empty();
}

bool KLN3_type_class::all_resolved() const
{
    const KLN3_type_node* h = m_members.head();
    return !h || h->passive();
}

bool KLN3_type_class::simple_class() const
{
    return KLN3_g_component(g_comp()).simple();
}

int KLN3_type_class::fc_state() const
{
    return m_constrained_freedom ? m_constrained_freedom->fc_state() : 0;
}

KLN3_constrained_geometry* KLN3_type_class::constrained_geometry() const
{
    return m_constrained_freedom ? m_constrained_freedom->constrained_geometry() : nullptr;
}

KLN3_constrained_value* KLN3_type_class::constrained_value() const
{
    return m_constrained_freedom ? m_constrained_freedom->constrained_value() : nullptr;
}

void KLN3_type_class::replace_constrained_freedom(KLN3_constrained_freedom* f)
{
    delete m_constrained_freedom;
    m_constrained_freedom = f;
    if (f)
        f->set_owner(this);
}

bool KLN3_type_class::in_cache_family() const
{
    const int f = tt_type();
    return f == 0 || f == 1 || f == 5 || f == 6;
}

void KLN3_type_class::add_defining_bond(KLN3_d_node* d)
{
    const int family = tt_type();
    if (KLN3_tc_def_node* n = d->tc_def_node(family)) {
        n->move_to_list(&m_defining_bonds, nullptr);
        return;
    }
    auto* n = new KLN3_tc_def_node(kln3_globals(), &m_defining_bonds, d, family);
    d->set_tc_def_node(n, family);
}

bool KLN3_type_class::ladder_bonds_apply() const
{
    auto* h = static_cast<KLN3_ap_node*>(m_ladder_nodes->head());
    return h && h->active();
}

KLN3_type_class* KLN3_type_class::type_class(int code)
{
    return type_class(code, KLN3_current_tt_type(kln3_globals()));
}

KLN3_type_class* KLN3_type_class::type_class(int code, int family)
{
    if (!KLN3_g_component(g_comp()).has_sub_component(code))
        return nullptr;
    KLN3_type_node* h = m_members.head();
    KLN3_basic_g_node* bg = h ? h->bgnode() : nullptr;
    if (!bg)
        return nullptr;
    KLN3_type_node* n = bg->type_node(code, family);
    return n ? n->type_class() : nullptr;
}

// Fixed, preferred and resolved members.

bool KLN3_type_class::can_use_cached_data() const
{
    const int f = tt_type();
    return m_partition && m_partition->preprocessing() && !m_partition->preparing_new_graph() && (f == 0 || f == 5);
}

KLN3_basic_g_node* KLN3_type_class::determine_fixed_member(bool exclude_6)
{
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        KLN3_basic_g_node* g = static_cast<KLN3_type_node*>(it.cur())->bgnode();
        if (!g)
            continue;
        const int t = g->fixed_type(false);
        if (exclude_6 && t == 6)
            continue;
        if (g->fixed_not_dragged())
            return g;
        if (t < 3)
            return nullptr;
    }
    return nullptr;
}

KLN3_basic_g_node* KLN3_type_class::get_cached_fixed_member(bool exclude_6) const
{
    return exclude_6 ? m_cached_non_6_fixed_member : m_cached_fixed_member;
}

KLN3_basic_g_node* KLN3_type_class::fixed_basic_member(bool exclude_6, bool use_cache)
{
    if (use_cache && can_use_cached_data())
        return get_cached_fixed_member(exclude_6);
    return determine_fixed_member(exclude_6);
}

KLN3_g_node* KLN3_type_class::fixed_member(bool exclude_6, bool use_cache)
{
    KLN3_basic_g_node* b = fixed_basic_member(exclude_6, use_cache);
    return b ? b->gnode() : nullptr;
}

bool KLN3_type_class::has_fixed_member()
{
    if (g_comp() == 0x10000) {
        for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
            KLN3_basic_g_node* g = static_cast<KLN3_type_node*>(it.cur())->bgnode();
            if (g && g->fixed_type(false) >= 3)
                return true;
        }
        return false;
    }
    KLN3_basic_g_node* b = can_use_cached_data() ? m_cached_fixed_member : determine_fixed_member(false);
    return b && b->gnode();
}

KLN3_g_node* KLN3_type_class::preferred_member(bool include_passive, bool flag)
{
    (void)flag;
    const bool local = tt_type() == KLN3_TT_LOCAL;
    KLN3_g_node* remembered = nullptr;
    int n = 0;
    for (KLN3_node_iter it(&m_members); it.cur(); it.next(), ++n) {
        auto* t = static_cast<KLN3_type_node*>(it.cur());
        if (!include_passive && t->passive())
            break;
        KLN3_g_node* g = t->gnode();
        if (!g)
            continue;
        if (local) {
            KLN3_si_node* si = g->si_node(true);
            if (si && si->split_from_set())
                continue;
            if (!remembered)
                remembered = g;
        }
        if (g->g_comp() == g_comp())
            return g;
    }
    if (remembered)
        return remembered;
    KLN3_type_node* h = m_members.head();
    if (!h)
        return nullptr;
    if (include_passive || h->active())
        return h->gnode();
    return nullptr;
}

KLN3_g_node* KLN3_type_class::simplest_node(int graph_number)
{
    KLN3_g_node* best = nullptr;
    int best_code = 0;
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!g || (graph_number != 0 && g->graph_num() != graph_number))
            continue;
        const int c = g->g_comp();
        if (c == g_comp())
            return g;
        if (c < 0x8000 && (!best || c < best_code)) {
            best = g;
            best_code = c;
        }
    }
    return best;
}

KLN3_basic_g_node* KLN3_type_class::resolved_basic_member()
{
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        KLN3_basic_g_node* g = static_cast<KLN3_type_node*>(it.cur())->bgnode();
        if (g && g->resolved())
            return g;
    }
    return nullptr;
}

KLN3_g_node* KLN3_type_class::resolved_member()
{
    KLN3_basic_g_node* b = resolved_basic_member();
    return b ? b->gnode() : nullptr;
}

KLN3_g_node* KLN3_type_class::tree_node(KLN3_g_node* like)
{
    if (all_resolved())
        return nullptr;
    if (m_tree_node_valid)
        return m_cached_tree_node;
    m_cached_tree_node = compute_tree_node(like);
    m_tree_node_valid = true;
    return m_cached_tree_node;
}

KLN3_g_node* KLN3_type_class::compute_tree_node(KLN3_g_node* like)
{
    KLN3_tc_stack<KLN3_g_node*> candidates;
    collect_unresolved_members(&candidates, like);
    return KLN3_best_node_to_resolve(candidates, g_comp() != 1);
}

void KLN3_type_class::regenerate_fixed_geometry()
{
    if (!m_constrained_freedom)
        return;
    reset_effectively_fixed_status();
    replace_constrained_freedom(new KLN3_constrained_geometry(kln3_globals()));
    KLN3_tc_stack<KLN3_basic_g_node*> fixed;
    int n = 0;
    for (KLN3_node_iter it(&m_members); it.cur() && n < m_members.n_ap_active(); it.next(), ++n) {
        KLN3_basic_g_node* g = static_cast<KLN3_type_node*>(it.cur())->bgnode();
        if (g && g->fixed_not_dragged())
            fixed.push(g);
    }
    for (int i = fixed.size() - 1; i >= 0; --i)
        set_actually_fixed(fixed[static_cast<std::uint64_t>(i)]);
}

void KLN3_type_class::transform_fixed_geometry(const KLN3_transform_3d& t)
{
    if (m_constrained_freedom)
        m_constrained_freedom->apply_transform(t);
}

// Upkeep of one class.

void KLN3_type_class::update()
{
    update_cached_fixed_member(nullptr);
    m_tree_node_valid = false;
    if (m_members.empty() && fc_state() != 0) {
        if (constrained_value())
            replace_constrained_freedom(new KLN3_constrained_value(kln3_globals(), variable_type()));
        else
            replace_constrained_freedom(new KLN3_constrained_geometry(kln3_globals()));
    }
}

void KLN3_type_class::update_cached_fixed_member(KLN3_basic_g_node* g)
{
    KLN3_constrained_geometry* cg = constrained_geometry();
    if (g && cg) {
        if (KLN3_g_node* gn = g->gnode()) {
            KLN3_constrained_geometry fixed(kln3_globals(), gn, gn->g_comp_what_alias(g_comp()), nullptr);
            cg->merge(fixed);
        }
    }
    const int family = tt_type();
    if (!m_partition || !m_partition->preprocessing() || m_partition->preparing_new_graph() ||
        (family != 0 && family != 5))
        return;
    m_cached_fixed_member = determine_fixed_member(false);
    m_cached_non_6_fixed_member = determine_fixed_member(true);
    KLN3_basic_g_node* m = m_cached_non_6_fixed_member;
    cg = constrained_geometry();
    if (g && m && cg && !includes_contradiction() && !(cg->fixed() && cg->gnode() == m->gnode())) {
        if (KLN3_g_node* gn = m->gnode()) {
            KLN3_constrained_geometry fixed(kln3_globals(), gn, gn->g_comp_what_alias(g_comp()), nullptr);
            cg->merge(fixed);
        }
    }
}

void KLN3_type_class::erasing(KLN3_basic_g_node* g)
{
    if (m_constrained_freedom && g)
        m_constrained_freedom->forget(g->gnode());
}

bool KLN3_type_class::clear_passives()
{
    KLN3_tc_stack<KLN3_type_node*> dormant;
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        auto* t = static_cast<KLN3_type_node*>(it.cur());
        KLN3_g_node* g = t->gnode();
        KLN3_si_node* si = g ? g->si_node(true) : nullptr;
        if (si && si->dormant())
            dormant.push(t);
    }
    for (KLN3_type_node* t : dormant)
        t->erase();
    update();
    return m_members.empty();
}

bool KLN3_type_class::on_erase_h_node(KLN3_h_node* h)
{
    if (!m_tch_nodes)
        return true;
    for (KLN3_node_iter it(m_tch_nodes); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        if (r->h_node() == h) {
            r->erase();
            return true;
        }
    }
    return false;
}

void KLN3_type_class::renumber(int number)
{
    m_class_number = number;
    if (!update_geometry_classes())
        return;
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        if (KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode())
            g->set_equivalence_class_number(number, g_comp(), tt_type());
    }
}

bool KLN3_type_class::update_geometry_classes() const
{
    const int f = tt_type();
    return (f >= 0 && f <= 3) || f == 5;
}

bool KLN3_type_class::update_geometry_cois() const
{
    return m_partition && m_partition->preprocessing() && tt_type() == 0;
}

void KLN3_type_class::update_type_classes(KLN3_g_node* g)
{
    KLN3_tc_stack<KLN3_g_node*> active;
    int n = 0;
    for (KLN3_node_iter it(&m_members); it.cur() && n < m_members.n_ap_active(); it.next(), ++n)
        if (KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode())
            active.push(m);
    for (int i = active.size() - 1; i >= 0; --i) {
        KLN3_g_node* m = active[static_cast<std::uint64_t>(i)];
        if (m != g)
            g->update_type_classes(m);
    }
}

void KLN3_type_class::type_node_moved_to(KLN3_type_class* target, KLN3_tc_stack<KLN3_type_node*>* moved)
{
    if (moved && moved->empty())
        return;
    KLN3_flagged<KLN3_basic_g_node*> marked(kln3_globals());
    for (KLN3_node_iter it(&m_members); it.cur(); it.next())
        if (KLN3_basic_g_node* g = static_cast<KLN3_type_node*>(it.cur())->bgnode())
            marked.add(g);
    if (moved) {
        for (KLN3_type_node* t : *moved)
            if (t->bgnode() && t->type_class() != this)
                marked.add(t->bgnode());
    }
    KLN3_tc_stack<KLN3_h_node*> ends;
    int n = 0;
    for (KLN3_node_iter it(m_tch_nodes); it.cur() && n < m_tch_nodes->n_ap_active(); it.next(), ++n) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_h_node* other = r->h_node() ? r->h_node()->other() : nullptr;
        KLN3_basic_g_node* og = other ? other->basic_gnode() : nullptr;
        if (og && !marked.contains(og))
            ends.push(r->h_node());
    }
    for (int i = ends.size() - 1; i >= 0; --i)
        bond_moved_to(ends[static_cast<std::uint64_t>(i)], target);
}

void KLN3_type_class::bond_moved_to(KLN3_h_node* h, KLN3_type_class* target)
{
    KLN3_d_node* d = h->d_node();
    if (!d || !target)
        return;
    if (m_partition && m_partition->preprocessing() && (!h->applies_to_type_class(target) ||
                                                         d->equivalence_constraining() != 0))
        return;
    KLN3_tc_h_node* record = nullptr;
    for (KLN3_node_iter it(m_tch_nodes); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        if (r->h_node() == h && r->active()) {
            record = r;
            break;
        }
    }
    if (record) {
        record->move_to_list(target->tch_nodes(), nullptr);
        if (!(m_partition && m_partition->evaluate_state_bit_5()) && h->gnode())
            record->set_type_node(h->gnode()->type_node(target->g_comp(), target->tt_type()));
    }
    if (target == this)
        return;
    if (d->three_ended() && m_has_ladder_third_node)
        target->set_has_ladder_third_node(true);

    // The relationship follows the bond end.
    KLN3_type_class* p = nullptr;
    if (record && record->partner())
        p = record->partner()->type_class();
    else if (KLN3_h_node* o = h->other(); o && o->gnode())
        p = o->gnode()->type_class(o->applies_to(), tt_type());
    if (!p)
        return;
    const int family = tt_type();
    const int type = d->incidence() ? 6 : d->type();
    const bool rigid = d->rigid();
    if (KLN3_relationship_node* r = h->relationship_node(family)) {
        if (this == p) {
            r->erase();
        } else if (r->my_class() != target) {
            KLN3_relationship_node* existing = target->existing_relationship(type, rigid, p);
            if (!existing) {
                if (KLN3_rel_node_list* list = target->relationship_node_list_for_bond(h))
                    r->move_to_list(list, nullptr);
            } else if (existing != r) {
                if (KLN3_prefer_bond(existing->h_node(), h)) {
                    r->erase();
                } else {
                    existing->erase();
                    if (KLN3_rel_node_list* list = target->relationship_node_list_for_bond(h))
                        r->move_to_list(list, nullptr);
                }
            }
        }
    } else if (p != this) {
        KLN3_relationship_node* existing = target->existing_relationship(type, rigid, p);
        if (existing && !KLN3_prefer_bond(existing->h_node(), h)) {
            KLN3_relationship_node* partner = existing->other();
            if (KLN3_h_node* old = existing->h_node())
                old->forget_relationship_node(existing);
            if (partner && partner->h_node())
                partner->h_node()->forget_relationship_node(partner);
            existing->set_h_node(h);
            h->set_relationship_node(existing, family);
            if (partner) {
                partner->set_h_node(h->other());
                if (h->other())
                    h->other()->set_relationship_node(partner, family);
            }
        } else if (!existing) {
            target->add_constraint(p, h);
        }
    }
    if (d->an_angle() || d->incidence())
        impose_relationships(p, d->fixed_value(nullptr), type);
}

void KLN3_type_class::remove_specified_relationships(KLN3_tc_stack<KLN3_set_g_node*>& sets, bool check_fixed)
{
    for (KLN3_set_g_node* s : sets)
        if (!gnode_in_set(s, nullptr))
            remove_set_relationships(s);
    if (check_fixed) {
        KLN3_type_node* h = m_members.head();
        if (!h || !h->bgnode() || !h->bgnode()->fixed_not_dragged())
            remove_fixed_relationships();
    }
}

// The base answers of the relation operations: the kinds that relate to
// other classes override them.

KLN3_d_node* KLN3_type_class::add_coincidence(KLN3_type_class* other, KLN3_h_node* h, KLN3_set_g_node* set,
                                              bool implied_by_fixed)
{
    (void)other, (void)h, (void)set, (void)implied_by_fixed;
    return nullptr;
}

void KLN3_type_class::add_distance(KLN3_type_class* other, KLN3_h_node* h)
{
    (void)other, (void)h;
}

void KLN3_type_class::add_angle(KLN3_type_class* other, KLN3_h_node* h)
{
    (void)other, (void)h;
}

void KLN3_type_class::add_angle(KLN3_type_class* other, int type, bool rigid, KLN3_set_g_node* set,
                                bool implied_by_fixed)
{
    (void)other, (void)type, (void)rigid, (void)set, (void)implied_by_fixed;
}

bool KLN3_type_class::coincident(KLN3_type_class* other, bool active_only, KLN3_d_node** out)
{
    (void)other, (void)active_only;
    if (out)
        *out = nullptr;
    return false;
}

KLN3_relationship_node* KLN3_type_class::coincident_relationship(KLN3_type_class* other, bool active_only,
                                                                 KLN3_d_node** out)
{
    (void)other, (void)active_only, (void)out;
    return nullptr;
}
