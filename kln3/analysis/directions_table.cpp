#include "kln3/analysis/directions_table.h"

KLN3_parallel_class* KLN3_parallel_class_list::head() const
{
    return static_cast<KLN3_parallel_class*>(KLN3_node_list::head());
}

KLN3_directions_table::~KLN3_directions_table()
{
    erase_list_members();
}

KLN3_parallel_class::KLN3_parallel_class(KLN3_kln3_globals& g, KLN3_directions_table* table)
    : KLN3_node(g, table, table->head()), KLN3_GLOBALS_ACCESSOR(g),
      m_class_number(table->next_class()), m_table(table)
{
}
