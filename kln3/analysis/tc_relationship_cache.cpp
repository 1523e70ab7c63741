#include "kln3/analysis/tc_relationship_cache.h"

#include "kln3/analysis/type_class.h"

KLN3_tc_relationship_cache::~KLN3_tc_relationship_cache()
{
    if (m_tables) {
        for (int i = 0; i < n_tables; ++i)
            delete m_tables[i];
        delete[] m_tables;
    }
    entry_stack* s;
    while (m_stacks.pop(&s))
        delete s;
}

int KLN3_tc_relationship_cache::table_slot(int code)
{
    switch (code) {
    case 32: return 0;
    case 65: return 1;
    case 81: return 2;
    case 195: return 3;
    case 2048: return 4;
    case 2177: return 5;
    case 4289: return 6;
    case 129: return 7;
    case 34: return 8;
    case 67: return 9;
    case 329: return 10;
    case 199: return 11;
    case 513: return 12;
    case 8192: return 13;
    case 1089: return 14;
    case 1: return 15;
    default: return -1;
    }
}

KLN3_tc_relationship_cache::table* KLN3_tc_relationship_cache::table_for(int code) const
{
    const int slot = table_slot(code);
    return slot >= 0 && m_tables ? m_tables[slot] : nullptr;
}

KLN3_tc_relationship_cache::table* KLN3_tc_relationship_cache::verify_table(int code)
{
    const int slot = table_slot(code);
    if (slot < 0)
        return nullptr;
    if (!m_tables)
        m_tables = new table*[n_tables]();
    if (!m_tables[slot])
        m_tables[slot] = new table;
    return m_tables[slot];
}

void KLN3_tc_relationship_cache::add(KLN3_type_class* partner, KLN3_relationship_node* node)
{
    table* t = verify_table(partner->g_comp());
    if (!t)
        return;
    entry_stack* s = nullptr;
    if (!t->look(partner, &s)) {
        s = new entry_stack;
        m_stacks.push(s);
        t->insert(partner, s);
    }
    s->push(node);
}

bool KLN3_tc_relationship_cache::remove(KLN3_type_class* partner, KLN3_relationship_node* node)
{
    entry_stack* s = entries(partner);
    return s && s->remove(node);
}

KLN3_tc_relationship_cache::entry_stack* KLN3_tc_relationship_cache::entries(KLN3_type_class* partner) const
{
    table* t = table_for(partner->g_comp());
    entry_stack* s = nullptr;
    if (t && t->look(partner, &s))
        return s;
    return nullptr;
}
