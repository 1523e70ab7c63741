#include "kln3/analysis/directions_table.h"

#include "kln3/analysis/bond_walk.h"
#include "kln3/base/flag.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/split_marker_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/place/perpendicular_table.h"
#include "kln3/solve/set_g_node.h"

// Lists.

KLN3_parallel_class* KLN3_parallel_class_list::head() const
{
    return static_cast<KLN3_parallel_class*>(KLN3_node_list::head());
}

KLN3_parallel_node* KLN3_par_node_list::head() const
{
    return static_cast<KLN3_parallel_node*>(KLN3_node_list::head());
}

void KLN3_par_node_list::node_removed()
{
    m_owner->member_removed();
}

KLN3_fixed_parallel_node* KLN3_fixed_par_node_list::head() const
{
    return static_cast<KLN3_fixed_parallel_node*>(KLN3_node_list::head());
}

KLN3_perp_node* KLN3_perp_node_list::head() const
{
    return static_cast<KLN3_perp_node*>(KLN3_node_list::head());
}

KLN3_perp_relation* KLN3_perp_rel_list::head() const
{
    return static_cast<KLN3_perp_relation*>(KLN3_node_list::head());
}

// The table.

KLN3_directions_table::~KLN3_directions_table()
{
    clean_up();
}

void KLN3_directions_table::clean_up()
{
    m_perp_list.erase_list_members();
    m_spare.erase_list_members();
    erase_list_members();
    m_max_class = 0;
}

KLN3_parallel_class* KLN3_directions_table::create_parallel_class(KLN3_kln3_globals& g,
                                                                  KLN3_perpendicular_table* perp)
{
    if (owner())
        return new KLN3_parallel_class(g, this);
    if (KLN3_parallel_class* c = m_spare.head()) {
        while (KLN3_perp_node* p = c->perp_list()->head())
            p->relation()->erase();
        c->move_to_list(this, nullptr);
        if (perp)
            perp->clear_class(c->class_number());
        return c;
    }
    auto* c = new KLN3_parallel_class(g, this);
    if (perp)
        perp->increment_table();
    return c;
}

void KLN3_directions_table::notify_of_empty_parallel_class(KLN3_parallel_class* c)
{
    if (c->reusable_if_empty())
        c->move_to_list(&m_spare, nullptr);
}

void KLN3_directions_table::erase_empty_classes()
{
    KLN3_tc_stack<KLN3_parallel_class*> empty;
    for (KLN3_node_iter it(this); it.cur(); it.next()) {
        auto* c = static_cast<KLN3_parallel_class*>(it.cur());
        if (c->members()->empty())
            empty.push(c);
    }
    for (KLN3_parallel_class* c : empty)
        c->erase();
}

void KLN3_directions_table::merge(KLN3_directions_table* other)
{
    // Empty classes of the other table go first.
    KLN3_tc_stack<KLN3_parallel_class*> empty;
    for (KLN3_node_iter it(other); it.cur(); it.next()) {
        auto* c = static_cast<KLN3_parallel_class*>(it.cur());
        if (c->members()->empty())
            empty.push(c);
    }
    for (KLN3_parallel_class* c : empty)
        c->erase();

    while (KLN3_parallel_class* c = other->head()) {
        KLN3_g_node* first = c->members()->head() ? c->members()->head()->gnode() : nullptr;
        KLN3_parallel_class* into = nullptr;
        for (KLN3_node_iter it(this); it.cur() && first; it.next()) {
            auto* x = static_cast<KLN3_parallel_class*>(it.cur());
            KLN3_parallel_node* h = x->members()->head();
            if (h && h->gnode()->parallel(first)) {
                into = x;
                break;
            }
        }
        if (into) {
            while (KLN3_parallel_node* m = c->members()->head())
                static_cast<KLN3_node*>(m)->move_to_list(into->members(), into->members()->head());
            // The fixed nodes go with their members, so that none is left in
            // the list of the class about to be erased.
            while (KLN3_fixed_parallel_node* f = c->fixed_members()->head())
                f->move_to_list(into->fixed_members(), into->fixed_members()->head());
            c->erase();
        } else {
            c->move_to_list(this, nullptr);
            c->move_to_tail();
        }
    }
    while (KLN3_node* r = other->perp_list()->head())
        r->move_to_list(&m_perp_list, nullptr);
}

bool KLN3_directions_table::check()
{
    bool ok = true;
    for (KLN3_node_iter it(this); it.cur(); it.next())
        ok = static_cast<KLN3_parallel_class*>(it.cur())->check() && ok;
    return ok;
}

// Classes.

KLN3_parallel_class::KLN3_parallel_class(KLN3_kln3_globals& g, KLN3_directions_table* table)
    : KLN3_node(g, table, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_members(this), m_fixed_members(this),
      m_perp_list(this), m_class_number(table->next_class()), m_table(table)
{
    move_to_tail();
    normal(KLN3_vec_3d(1.0, 0.0, 0.0), &m_ang_freedoms_dir);
}

void KLN3_parallel_class::erase()
{
    m_reusable_if_empty = false;
    while (KLN3_parallel_node* m = m_members.head())
        m->erase();
    while (KLN3_fixed_parallel_node* f = m_fixed_members.head())
        f->erase();
    while (KLN3_perp_node* p = m_perp_list.head())
        p->relation()->erase();
    KLN3_node::erase();
}

void KLN3_parallel_class::member_removed()
{
    if (m_members.empty() && m_fixed_members.empty() && m_reusable_if_empty)
        m_table->notify_of_empty_parallel_class(this);
}

void KLN3_parallel_class::take_fixed_node(KLN3_fixed_parallel_node* f)
{
    if (f->owner() == &m_fixed_members)
        return;
    if (f->gnode()->fixed_status() == 5)
        f->move_to_list(&m_fixed_members, m_fixed_members.head());
    else
        f->move_to_list(&m_fixed_members, nullptr);
}

void KLN3_parallel_class::include(KLN3_parallel_class* other)
{
    const bool is_local = local();
    while (KLN3_parallel_node* m = other->m_members.head()) {
        static_cast<KLN3_node*>(m)->move_to_list(&m_members, m_members.head());
        if (!is_local) {
            m->gnode()->set_parallel_class_number(m_class_number);
            if (KLN3_fixed_parallel_node* f = m->gnode()->fixed_parallel_node())
                take_fixed_node(f);
        }
    }
    while (KLN3_fixed_parallel_node* f = other->m_fixed_members.head())
        take_fixed_node(f);
    KLN3_perp_relation* joining = nullptr;
    for (KLN3_node_iter it(&m_perp_list); it.cur() && !joining; it.next()) {
        auto* p = static_cast<KLN3_perp_node*>(it.cur());
        if (p->other_class() == other)
            joining = p->relation();
    }
    if (joining)
        joining->erase();
    merge_perp_nodes(other);
    while (KLN3_perp_node* p = other->m_perp_list.head())
        p->relation()->erase();
}

KLN3_parallel_class* KLN3_parallel_class::merge_perp_nodes(KLN3_parallel_class* other)
{
    KLN3_tc_stack<KLN3_parallel_class*> across;
    for (KLN3_node_iter it(&other->m_perp_list); it.cur(); it.next())
        across.push(static_cast<KLN3_perp_node*>(it.cur())->other_class());
    // The stack iterates from its top: walk from the bottom to keep list order.
    for (int i = across.size() - 1; i >= 0; --i) {
        KLN3_parallel_class* x = across[static_cast<std::uint64_t>(i)];
        if (x != this && !perpendicular(x))
            new KLN3_perp_relation(this, x);
    }
    return nullptr;
}

void KLN3_parallel_class::make_perp_relation(KLN3_parallel_class* other)
{
    new KLN3_perp_relation(this, other);
}

bool KLN3_parallel_class::perpendicular(KLN3_parallel_class* other)
{
    for (KLN3_node_iter it(&m_perp_list); it.cur(); it.next())
        if (static_cast<KLN3_perp_node*>(it.cur())->other_class() == other)
            return true;
    return false;
}

KLN3_parallel_class* KLN3_parallel_class::mutual_perpendicular(KLN3_parallel_class* other, int graph)
{
    if (m_perp_list.empty())
        return nullptr;
    KLN3_flagged<KLN3_parallel_class*> marked(kln3_globals());
    for (KLN3_node_iter it(&other->m_perp_list); it.cur(); it.next())
        marked.add(static_cast<KLN3_perp_node*>(it.cur())->other_class());
    for (KLN3_node_iter it(&m_perp_list); it.cur(); it.next()) {
        KLN3_parallel_class* x = static_cast<KLN3_perp_node*>(it.cur())->other_class();
        if (!marked.contains(x))
            continue;
        KLN3_parallel_node* h = x->m_members.head();
        if (h && h->gnode()->graph_num() == graph)
            return x;
    }
    return nullptr;
}

// The consistency walk from one root: every node reached along active
// parallel bonds must lie in the reference class and be reached only once.
// Kept iterative so that long chains do not use the thread's stack.
namespace {

struct branch_step {
    KLN3_g_node* node;
    KLN3_h_node* from;
};

bool check_parallel_branch(KLN3_g_node* root, KLN3_parallel_class* reference, KLN3_flagged<KLN3_g_node*>& visited)
{
    bool ok = true;
    KLN3_tc_stack<branch_step> work;
    work.push(branch_step{root, nullptr});
    branch_step s;
    while (work.pop(&s)) {
        if (!visited.add(s.node)) {
            ok = false;
            continue;
        }
        if (s.node->parallel_class() != reference)
            ok = false;
        const int n = KLN3_n_active_bonds(s.node);
        int k = 0;
        for (KLN3_h_node* h = KLN3_first_bond(s.node); h && k < n; h = KLN3_next_bond(s.node, h), ++k) {
            if (h == s.from || !h->d_node() || h->d_node()->type() != 4)
                continue;
            KLN3_h_node* across = h->other();
            if (across && across->gnode())
                work.push(branch_step{across->gnode(), across});
        }
    }
    return ok;
}

bool walkable(KLN3_g_node* g)
{
    return KLN3_n_active_bonds(g) > 0 && !g->passive_in_set();
}

} // namespace

bool KLN3_parallel_class::check()
{
    KLN3_tc_stack<KLN3_g_node*> roots;
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_parallel_node*>(it.cur())->gnode();
        if (g->fixed_not_dragged() && walkable(g))
            roots.push(g);
    }
    if (roots.empty()) {
        for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
            KLN3_g_node* g = static_cast<KLN3_parallel_node*>(it.cur())->gnode();
            if (walkable(g)) {
                roots.push(g);
                break;
            }
        }
        if (roots.empty())
            return true;
    }
    KLN3_parallel_class* reference = roots[static_cast<std::uint64_t>(roots.size() - 1)]->parallel_class();
    KLN3_flagged<KLN3_g_node*> visited(kln3_globals());
    bool ok = true;
    for (int i = roots.size() - 1; i >= 0; --i) {
        KLN3_g_node* r = roots[static_cast<std::uint64_t>(i)];
        if (visited.contains(r)) {
            ok = false;
            continue;
        }
        if (!check_parallel_branch(r, reference, visited))
            ok = false;
    }
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_parallel_node*>(it.cur())->gnode();
        if (walkable(g) && !visited.contains(g))
            ok = false;
    }
    return ok;
}

bool KLN3_parallel_class::check_ang_freedoms_consistency(KLN3_parallel_class* other)
{
    const int sum = m_angular_freedoms_removed + other->m_angular_freedoms_removed;
    if (sum == 4)
        return m_ang_freedoms_dir.parallel(kln3_globals(), other->m_ang_freedoms_dir);
    if (sum == 3)
        return m_ang_freedoms_dir.perpendicular(kln3_globals(), other->m_ang_freedoms_dir);
    return true;
}

void KLN3_parallel_class::update_angularly_defined(KLN3_parallel_class* other)
{
    KLN3_g3_globals& g = kln3_globals();
    KLN3_tc_stack<KLN3_parallel_class*> work;
    KLN3_flagged<KLN3_parallel_class*> done(kln3_globals());
    const int a = m_angular_freedoms_removed;
    const int b = other->m_angular_freedoms_removed;
    if (a == 2 && b == 2)
        return;
    if (a == 2 || b == 2) {
        KLN3_parallel_class* from = a == 2 ? this : other;
        KLN3_parallel_class* to = a == 2 ? other : this;
        to->m_angular_freedoms_removed = 2;
        to->m_ang_freedoms_dir = from->m_ang_freedoms_dir;
        done.add(to);
        work.push(to);
    } else if (a == 1 && b == 1 && !m_ang_freedoms_dir.parallel(g, other->m_ang_freedoms_dir)) {
        KLN3_dir_3d n;
        common_normal(g, m_ang_freedoms_dir, other->m_ang_freedoms_dir, &n);
        m_angular_freedoms_removed = other->m_angular_freedoms_removed = 2;
        m_ang_freedoms_dir = n;
        other->m_ang_freedoms_dir = n;
        done.add(this);
        done.add(other);
        work.push(this);
        work.push(other);
    } else {
        return;
    }
    KLN3_propagate_angular_freedoms(g, work, done);
}

void KLN3_propagate_angular_freedoms(KLN3_g3_globals& g, KLN3_tc_stack<KLN3_parallel_class*>& work,
                                     KLN3_flagged<KLN3_parallel_class*>& done)
{
    KLN3_tc_stack<KLN3_parallel_class*> next;
    for (;;) {
        KLN3_parallel_class* c;
        while (work.pop(&c)) {
            const KLN3_dir_3d d = c->ang_freedoms_dir();
            for (KLN3_node_iter it(c->perp_list()); it.cur(); it.next()) {
                KLN3_parallel_class* x = static_cast<KLN3_perp_node*>(it.cur())->other_class();
                if (done.contains(x) || x->angular_freedoms_removed() == 2)
                    continue;
                if (x->angular_freedoms_removed() == 0) {
                    x->set_angular_freedoms_removed(1);
                    x->set_ang_freedoms_dir(d);
                } else if (!x->ang_freedoms_dir().parallel(g, d)) {
                    KLN3_dir_3d n;
                    common_normal(g, d, x->ang_freedoms_dir(), &n);
                    x->set_angular_freedoms_removed(2);
                    x->set_ang_freedoms_dir(n);
                    next.push(x);
                    done.add(x);
                }
            }
        }
        if (next.empty())
            return;
        work = next;
        next.clear();
    }
}

KLN3_parallel_class* KLN3_parallel_class::positioned_ancestor()
{
    KLN3_parallel_class* c = this;
    while (c->m_parent && c->m_marker && c->m_marker->positioned())
        c = c->m_parent;
    return c;
}

bool KLN3_parallel_class::common_positioned_ancestor(KLN3_parallel_class* other)
{
    return other == this || positioned_ancestor() == other->positioned_ancestor();
}

KLN3_g_node* KLN3_parallel_class::fixed_gn()
{
    KLN3_fixed_parallel_node* f = m_fixed_members.head();
    return f ? f->gnode() : nullptr;
}

KLN3_g_node* KLN3_parallel_class::fixed_gn_same_graph(KLN3_g_node* g)
{
    for (KLN3_node_iter it(&m_fixed_members); it.cur(); it.next()) {
        KLN3_g_node* f = static_cast<KLN3_fixed_parallel_node*>(it.cur())->gnode();
        if (f->graph_num() == g->graph_num())
            return f;
    }
    return nullptr;
}

KLN3_g_node* KLN3_parallel_class::unresolved_fixed_member()
{
    for (KLN3_node_iter it(&m_fixed_members); it.cur(); it.next()) {
        KLN3_g_node* f = static_cast<KLN3_fixed_parallel_node*>(it.cur())->gnode();
        if (!f->resolved())
            return f;
    }
    return nullptr;
}

KLN3_g_node* KLN3_parallel_class::unresolved_member()
{
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        KLN3_g_node* f = static_cast<KLN3_parallel_node*>(it.cur())->gnode();
        if (!f->resolved())
            return f;
    }
    return nullptr;
}

bool KLN3_parallel_class::all_members_fixed()
{
    return m_fixed_members.count() == m_members.count();
}

bool KLN3_parallel_class::pure_direction_class()
{
    for (KLN3_node_iter it(&m_members); it.cur(); it.next())
        if (!static_cast<KLN3_parallel_node*>(it.cur())->gnode()->pure_direction_node())
            return false;
    return true;
}

// Members.

KLN3_parallel_node::KLN3_parallel_node(KLN3_parallel_class* c, KLN3_g_node* g)
    : KLN3_node(c->kln3_globals(), c->members(), nullptr), m_gnode(g)
{
    if (c->local()) {
        g->set_local_parallel_node(this);
        return;
    }
    g->set_parallel_node(this);
    g->set_parallel_class_number(c->class_number());
    if (!g->pure_direction_node() && static_cast<unsigned int>(g->fixed_type(false)) > 2u)
        new KLN3_fixed_parallel_node(c, g);
}

KLN3_parallel_class* KLN3_parallel_node::parallel_class() const
{
    return static_cast<KLN3_par_node_list*>(owner())->owner();
}

void KLN3_parallel_node::move_to_list(KLN3_par_node_list* list)
{
    if (owner() == list)
        return;
    KLN3_node::move_to_list(list, list->head());
    KLN3_parallel_class* c = list->owner();
    if (c->local())
        return;
    m_gnode->set_parallel_class_number(c->class_number());
    if (KLN3_fixed_parallel_node* f = m_gnode->fixed_parallel_node())
        c->take_fixed_node(f);
}

void KLN3_parallel_node::erase()
{
    auto* list = static_cast<KLN3_par_node_list*>(owner());
    if (list->owner()->local()) {
        if (m_gnode->local_parallel_node() == this)
            m_gnode->set_local_parallel_node(nullptr);
    } else {
        if (KLN3_fixed_parallel_node* f = m_gnode->fixed_parallel_node())
            f->erase();
        if (m_gnode->parallel_node() == this)
            m_gnode->set_parallel_node(nullptr);
        m_gnode->set_parallel_class_number(0);
    }
    KLN3_node::erase();
}

KLN3_fixed_parallel_node::KLN3_fixed_parallel_node(KLN3_parallel_class* c, KLN3_g_node* g)
    : KLN3_node(c->kln3_globals(), c->fixed_members(), nullptr), m_gnode(g)
{
    g->set_fixed_parallel_node(this);
    const int status = g->fixed_status();
    KLN3_set_g_node* s = g->set();
    const int set_status = s ? s->fixed_status() : 0;
    if (status == 4 || status == 5 || set_status == 4 || set_status == 5)
        move_to_tail();
}

void KLN3_fixed_parallel_node::erase()
{
    if (m_gnode->fixed_parallel_node() == this)
        m_gnode->set_fixed_parallel_node(nullptr);
    KLN3_node::erase();
}

// Perpendicular relations.

KLN3_perp_node::KLN3_perp_node(KLN3_parallel_class* c, KLN3_perp_relation* relation)
    : KLN3_node(c->kln3_globals(), c->perp_list(), nullptr), m_relation(relation)
{
    move_to_tail();
}

void KLN3_perp_node::erase()
{
    KLN3_node::erase();
}

KLN3_parallel_class* KLN3_perp_node::other_class() const
{
    return m_partner ? static_cast<KLN3_perp_node_list*>(m_partner->owner())->owner() : nullptr;
}

KLN3_perp_relation::KLN3_perp_relation(KLN3_parallel_class* a, KLN3_parallel_class* b)
    : KLN3_node(a->kln3_globals(), a->directions_table()->perp_list(), nullptr)
{
    auto* pa = new KLN3_perp_node(a, this);
    auto* pb = new KLN3_perp_node(b, this);
    pa->set_partner(pb);
    pb->set_partner(pa);
    m_perp_node = pa;
}

void KLN3_perp_relation::erase()
{
    if (m_perp_node) {
        if (KLN3_perp_node* partner = m_perp_node->partner())
            partner->erase();
        m_perp_node->erase();
        m_perp_node = nullptr;
    }
    KLN3_node::erase();
}

// Merging through a parallel constraint.

KLN3_d_node* KLN3_add_parallel_and_merge_classes(KLN3_perpendicular_table* perp, KLN3_g_node* a, KLN3_g_node* b,
                                                 bool flag, int alignment)
{
    KLN3_set_g_node* sa = a->still_in_set() ? a->set() : nullptr;
    KLN3_set_g_node* sb = b->still_in_set() ? b->set() : nullptr;
    const bool same_set = sa && sa == sb;
    if (!a->parallel(b) || same_set) {
        KLN3_parallel_class* ca = a->parallel_class();
        KLN3_parallel_class* cb = b->parallel_class();
        if (perp && ca && cb)
            perp->merge(ca->class_number(), cb->class_number());
        if (ca && cb && ca != cb) {
            if (ca->class_number() < cb->class_number())
                ca->include(cb);
            else
                cb->include(ca);
        }
    }
    KLN3_i_partition* p = a->partition();
    KLN3_node_list* list = nullptr;
    if (p)
        list = (a->pure_direction_node() || b->pure_direction_node()) ? p->info_dimension_list()
                                                                     : p->dimension_list();
    return a->add_constraint(b, 4, list, flag, alignment, 4, 4);
}
