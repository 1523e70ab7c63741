#ifndef KLN3_ANALYSIS_TC_RELATIONSHIP_CACHE_H
#define KLN3_ANALYSIS_TC_RELATIONSHIP_CACHE_H

// Finds the relationship nodes of a class towards one partner class without
// walking the class's lists: one hash table per component code of the
// partner class, mapping the partner class to a stack of the class's
// relationship nodes towards it, the most recently added on top.

#include "kln3/analysis/hash_table.h"
#include "kln3/analysis/tc_stack.h"
#include "kln3/include/kln3_export.h"

class KLN3_relationship_node;
class KLN3_type_class;

class KLN3_API KLN3_tc_relationship_cache {
public:
    using entry_stack = KLN3_tc_stack<KLN3_relationship_node*>;
    using table = KLN3_hash_table<KLN3_type_class*, entry_stack*>;

    // The number of partner codes that have a table.
    static constexpr int n_tables = 16;

    explicit KLN3_tc_relationship_cache(KLN3_type_class* owner) : m_owner(owner) {}
    KLN3_tc_relationship_cache(const KLN3_tc_relationship_cache&) = delete;
    KLN3_tc_relationship_cache& operator=(const KLN3_tc_relationship_cache&) = delete;
    // Frees every table and every entry stack.
    ~KLN3_tc_relationship_cache();

    // The table slot of a partner code (32 0, 65 1, 81 2, 195 3, 2048 4,
    // 2177 5, 4289 6, 129 7, 34 8, 67 9, 329 10, 199 11, 513 12, 8192 13,
    // 1089 14, 1 15), -1 for any other code.
    static int table_slot(int code);

    KLN3_type_class* owner() const { return m_owner; }
    // Pushes the node on the partner class's entry stack (made when missing).
    void add(KLN3_type_class* partner, KLN3_relationship_node* node);
    // Takes the node out of the partner class's entry stack (searched from
    // the top); an emptied entry stays. False when it was not there.
    bool remove(KLN3_type_class* partner, KLN3_relationship_node* node);
    // The entry stack of a partner class, or null.
    entry_stack* entries(KLN3_type_class* partner) const;
    // The table of a partner code, or null when none has been made.
    table* table_for(int code) const;

private:
    table* verify_table(int code);

    KLN3_type_class* m_owner;
    table** m_tables = nullptr;
    KLN3_tc_stack<entry_stack*> m_stacks;
};

#endif
