#include "kln3/analysis/types_table.h"

#include "kln3/analysis/dir_type_class.h"
#include "kln3/analysis/pos_type_class.h"
#include "kln3/analysis/type_class.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/i_partition.h"

// A table.

KLN3_types_table::KLN3_types_table(int family, int code, KLN3_types_tables* owner, KLN3_i_partition* partition)
    : KLN3_node_list("types_table"), m_partition(partition), m_owner(owner), m_family(family), m_code(code),
      m_status(KLN3_TT_STATUS_INITIALISED)
{
    m_status = initial_status();
}

int KLN3_types_table::initial_status() const
{
    return m_family == 3 || m_family == 5 ? KLN3_TT_STATUS_ACTIVE : KLN3_TT_STATUS_INITIALISED;
}

void KLN3_types_table::initialise()
{
    m_max_class = 0;
    m_status = initial_status();
}

KLN3_type_class* KLN3_types_table::classes() const
{
    return static_cast<KLN3_type_class*>(head());
}

void KLN3_types_table::clean_up()
{
    while (KLN3_type_class* c = classes())
        c->erase();
    m_max_class = 0;
    m_status = KLN3_TT_STATUS_CLEANED_UP;
}

KLN3_type_class* KLN3_types_table::new_class(KLN3_kln3_globals& g)
{
    for (KLN3_node_iter it(this); it.cur(); it.next()) {
        auto* c = static_cast<KLN3_type_class*>(it.cur());
        if (c->empty())
            return c;
    }
    if (m_code == 1)
        return new KLN3_dir_type_class(g, m_partition, this);
    return new KLN3_pos_type_class(g, m_partition, this);
}

void KLN3_types_table::copy_to(KLN3_types_table* target, const KLN3_flag* flag)
{
    while (KLN3_type_class* c = target->classes())
        c->erase();
    target->initialise();
    target->m_max_class = m_max_class;
    KLN3_tc_stack<KLN3_type_class*> sources;
    for (KLN3_node_iter it(this); it.cur(); it.next()) {
        auto* c = static_cast<KLN3_type_class*>(it.cur());
        if (!flag || c->flag(*flag))
            sources.push(c);
    }
    for (int i = sources.size() - 1; i >= 0; --i) {
        KLN3_type_class* c = sources[static_cast<std::uint64_t>(i)];
        if (c->empty()) {
            c->set_sibling(nullptr);
            continue;
        }
        KLN3_type_class* copy;
        KLN3_kln3_globals& g = c->kln3_globals();
        if (m_code == 1)
            copy = new KLN3_dir_type_class(g, target->m_partition, target, c, flag);
        else if (m_code == 0x10000)
            copy = new KLN3_variable_type_class(g, target->m_partition, target,
                                                static_cast<KLN3_variable_type_class*>(c), flag);
        else
            copy = new KLN3_pos_type_class(g, target->m_partition, target, c, flag);
        c->set_sibling(copy);
        copy->set_sibling(c);
        c->just_constructed();
    }
    target->m_status = KLN3_TT_STATUS_ACTIVE;
}

void KLN3_types_table::reinit_coplanar_classes()
{
    for (KLN3_node_iter it(this); it.cur(); it.next())
        static_cast<KLN3_type_class*>(it.cur())->reinit_coplanar_classes();
}

void KLN3_types_table::copy_relations(bool all)
{
    KLN3_tc_stack<KLN3_type_class*> classes;
    for (KLN3_node_iter it(this); it.cur(); it.next())
        classes.push(static_cast<KLN3_type_class*>(it.cur()));
    for (int i = classes.size() - 1; i >= 0; --i)
        classes[static_cast<std::uint64_t>(i)]->copy_relations(all);
}

void KLN3_types_table::erase_empty_classes()
{
    KLN3_tc_stack<KLN3_type_class*> classes;
    for (KLN3_node_iter it(this); it.cur(); it.next())
        classes.push(static_cast<KLN3_type_class*>(it.cur()));
    for (int i = classes.size() - 1; i >= 0; --i) {
        KLN3_type_class* c = classes[static_cast<std::uint64_t>(i)];
        if (c->empty() || c->clear_passives())
            c->erase();
    }
}

void KLN3_types_table::compact_and_renumber()
{
    KLN3_tc_stack<KLN3_type_class*> empty;
    for (KLN3_node_iter it(this); it.cur(); it.next()) {
        auto* c = static_cast<KLN3_type_class*>(it.cur());
        if (c->empty())
            empty.push(c);
    }
    for (KLN3_type_class* c : empty)
        c->erase();
    m_max_class = 0;
    for (KLN3_node_iter it(this); it.cur(); it.next())
        static_cast<KLN3_type_class*>(it.cur())->renumber(next_class());
}

bool KLN3_types_table::includes_contradiction() const
{
    for (KLN3_node_iter it(this); it.cur(); it.next())
        if (static_cast<KLN3_type_class*>(it.cur())->includes_contradiction())
            return true;
    return false;
}

// A family's set of tables.

KLN3_types_tables::~KLN3_types_tables()
{
    m_contradiction_reported = false;
    free_tables(true);
    m_status = KLN3_TT_STATUS_CLEANED_UP;
}

void KLN3_types_tables::free_tables(bool erase_classes)
{
    for (KLN3_types_table*& t : m_tables) {
        if (!t)
            continue;
        if (erase_classes)
            t->clean_up();
        delete t;
        t = nullptr;
    }
}

void KLN3_types_tables::clean_up()
{
    m_contradiction_reported = false;
    for (KLN3_types_table* t : m_tables)
        if (t)
            t->clean_up();
    m_status = KLN3_TT_STATUS_CLEANED_UP;
}

void KLN3_types_tables::create_tables(int family)
{
    m_status = KLN3_TT_STATUS_INITIALISED;
    m_contradiction_reported = false;
    for (int i = 0; i < KLN3_n_types_tables; ++i) {
        delete m_tables[i];
        m_tables[i] = new KLN3_types_table(family, KLN3_table_index_g_comp(i), this, m_partition);
    }
}

void KLN3_types_tables::set_update_mode(int status)
{
    m_status = status;
    for (KLN3_types_table* t : m_tables)
        if (t)
            t->set_status(status);
}

void KLN3_types_tables::set_tt_type(int family)
{
    for (KLN3_types_table* t : m_tables)
        if (t)
            t->set_type(family);
}

void KLN3_types_tables::copy_to(KLN3_types_tables* target, const KLN3_flag* flag)
{
    for (int i = 0; i < KLN3_n_types_tables; ++i)
        if (m_tables[i] && target->m_tables[i])
            m_tables[i]->copy_to(target->m_tables[i], flag);
}

void KLN3_types_tables::for_each_class(bool all)
{
    for (KLN3_types_table* t : m_tables)
        if (t)
            t->copy_relations(all);
}

void KLN3_types_tables::erase_empty_classes()
{
    for (KLN3_types_table* t : m_tables)
        if (t)
            t->erase_empty_classes();
}

void KLN3_types_tables::delete_tables()
{
    free_tables(false);
}

// The upkeep switch and the settled test.

KLN3_suspend_type_class_updates::KLN3_suspend_type_class_updates(KLN3_g3_globals& g, bool on)
    : m_globals(&g), m_saved(KLN3_type_class_updates_on(g))
{
    if (KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared())
        i->type_class_updates = on;
}

KLN3_suspend_type_class_updates::~KLN3_suspend_type_class_updates()
{
    if (KLN3_idimsys_g3_unshared_globals* i = m_globals->idimsys_g3_unshared())
        i->type_class_updates = m_saved;
}

bool KLN3_type_class_updates_on(const KLN3_g3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared();
    return !i || i->type_class_updates;
}

bool KLN3_classes_settled(KLN3_kln3_globals& g, KLN3_i_partition* p)
{
    if (p && (p->preprocessing() || p->resolving_geometries() || p->preparing_new_graph() ||
              p->evaluate_state_bit_17()))
        return false;
    return KLN3_current_tt_type(g) == 0;
}

KLN3_types_table* KLN3_types_table_of(KLN3_i_partition* p, int code, int family)
{
    KLN3_types_tables* t = p ? p->types_tables(static_cast<KLN3_tt_type>(family)) : nullptr;
    return t ? t->table_of(code) : nullptr;
}
