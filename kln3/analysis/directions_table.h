#ifndef KLN3_ANALYSIS_DIRECTIONS_TABLE_H
#define KLN3_ANALYSIS_DIRECTIONS_TABLE_H

// The parallel classes of a partition (or of a rigid set): each groups the
// geometries whose directions are known to be parallel and carries the class
// number that directions and the perpendicular table use. The table's class
// list is circular: walking next() from classes() comes back to it.

#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_parallel_class;
class KLN3_set_g_node;

class KLN3_API KLN3_parallel_class_list : public KLN3_node_list {
public:
    explicit KLN3_parallel_class_list(KLN3_set_g_node* owner) : m_owner(owner) {}

    KLN3_parallel_class* head() const;
    // The set that owns the table; null for a partition's table.
    KLN3_set_g_node* owner() const { return m_owner; }

private:
    KLN3_set_g_node* m_owner;
};

class KLN3_API KLN3_directions_table : public KLN3_parallel_class_list {
public:
    explicit KLN3_directions_table(KLN3_set_g_node* owner) : KLN3_parallel_class_list(owner) {}
    KLN3_directions_table(const KLN3_directions_table&) = delete;
    KLN3_directions_table& operator=(const KLN3_directions_table&) = delete;
    // Erases the classes.
    ~KLN3_directions_table() override;

    // The first class, or null.
    KLN3_parallel_class* classes() const { return head(); }
    int max_class() const { return m_max_class; }
    // The number for a new class: one above the highest handed out.
    int next_class() { return ++m_max_class; }

private:
    int m_max_class = 0;
};

class KLN3_API KLN3_parallel_class : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
public:
    // A new class at the end of the table's list, numbered from the table.
    KLN3_parallel_class(KLN3_kln3_globals& g, KLN3_directions_table* table);

    int class_number() const { return m_class_number; }
    // The following class of the circular list (the first again after the last).
    KLN3_parallel_class* next() const { return static_cast<KLN3_parallel_class*>(KLN3_node::next()); }
    KLN3_directions_table* directions_table() const { return m_table; }

private:
    int m_class_number;
    KLN3_directions_table* m_table;
};

#endif
