#ifndef KLN3_NODES_ANGLE_TABLE_H
#define KLN3_NODES_ANGLE_TABLE_H

#include "kln3/include/kln3_export.h"

class KLN3_g_node;
class KLN3_int_table;
class KLN3_perpendicular_table;

// The parallel decisions of one analysis of perpendicular diamonds, kept
// until the parallel bonds that carry them exist: one symmetric cell for
// each pair of parallel class numbers (1 to size - 1; 0 is no class). Bit 4
// of a cell marks its two classes as joined.
class KLN3_API KLN3_angle_table {
public:
    static constexpr int joined_bit = 4;

    // A table for parallel class numbers below n, every cell 0.
    explicit KLN3_angle_table(int n);
    ~KLN3_angle_table();
    KLN3_angle_table(const KLN3_angle_table&) = delete;
    KLN3_angle_table& operator=(const KLN3_angle_table&) = delete;

    int size() const { return m_size; }
    int get(int a, int b) const;
    void set(int a, int b, int value);
    bool joined(int a, int b) const { return (get(a, b) & joined_bit) != 0; }

private:
    int m_size;
    KLN3_int_table* m_table;
};

// Whether g1 and g2 are already known to be parallel: one direction class,
// one parallel class, or parallel classes joined in the table.
KLN3_API bool KLN3_parallel_in_angle_table(const KLN3_angle_table* table, KLN3_g_node* g1, KLN3_g_node* g2);

// True, changing nothing, when g1 and g2 are already known to be parallel;
// otherwise joins their parallel classes in the table (each class gains the
// other and everything joined to it), merges the two classes in the local
// perpendicular table and answers false.
KLN3_API bool KLN3_join_parallel_in_angle_table(KLN3_angle_table* table, KLN3_g_node* g1, KLN3_g_node* g2,
                                                KLN3_perpendicular_table* local);

#endif
