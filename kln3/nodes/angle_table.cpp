#include "kln3/nodes/angle_table.h"

#include "kln3/analysis/directions_table.h"
#include "kln3/nodes/g_node.h"
#include "kln3/place/int_table.h"
#include "kln3/place/perpendicular_table.h"

KLN3_angle_table::KLN3_angle_table(int n) : m_size(n > 0 ? n : 0), m_table(new KLN3_int_table(m_size, 0)) {}

KLN3_angle_table::~KLN3_angle_table()
{
    delete m_table;
}

int KLN3_angle_table::get(int a, int b) const
{
    if (a < 1 || b < 1 || a >= m_size || b >= m_size)
        return 0;
    return m_table->get(a, b);
}

void KLN3_angle_table::set(int a, int b, int value)
{
    if (a < 1 || b < 1 || a >= m_size || b >= m_size)
        return;
    m_table->set(a, b, value);
}

namespace {

// The number of g's parallel class, 0 when it has none.
int class_number_of(KLN3_g_node* g)
{
    KLN3_parallel_class* c = g ? g->parallel_class() : nullptr;
    return c ? c->class_number() : 0;
}

// Row `to` gains `from` and every class joined to `from`.
void extend_row(KLN3_angle_table* table, int to, int from)
{
    const int n = table->size();
    for (int i = 1; i < n; ++i) {
        if (i == from || table->joined(from, i))
            table->set(to, i, table->get(to, i) | KLN3_angle_table::joined_bit);
    }
}

} // namespace

bool KLN3_parallel_in_angle_table(const KLN3_angle_table* table, KLN3_g_node* g1, KLN3_g_node* g2)
{
    if (!g1 || !g2)
        return false;
    if (g1->same_direction_class(g2))
        return true;
    const int a = class_number_of(g1);
    const int b = class_number_of(g2);
    if (a == 0 || b == 0)
        return false;
    if (a == b)
        return true;
    return table && table->joined(a, b);
}

bool KLN3_join_parallel_in_angle_table(KLN3_angle_table* table, KLN3_g_node* g1, KLN3_g_node* g2,
                                       KLN3_perpendicular_table* local)
{
    if (KLN3_parallel_in_angle_table(table, g1, g2))
        return true;
    const int a = class_number_of(g1);
    const int b = class_number_of(g2);
    // Without two classes inside the table there is nothing to record: the
    // caller stacks the bond, which carries the decision instead.
    if (!table || a == 0 || b == 0 || a >= table->size() || b >= table->size())
        return false;
    extend_row(table, b, a);
    extend_row(table, a, b);
    if (local)
        local->merge(a, b);
    return false;
}
