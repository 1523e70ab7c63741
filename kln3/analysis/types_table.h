#ifndef KLN3_ANALYSIS_TYPES_TABLE_H
#define KLN3_ANALYSIS_TYPES_TABLE_H

// The tables of type classes: one table per component code (18 of them in
// a family's set of tables), one set per table family for a partition and,
// for family 5, per rigid set. A table numbers its classes from 1 and reuses
// a member-less class before it makes a new one.

#include "kln3/analysis/tt_type.h"
#include "kln3/analysis/type_class_codes.h"
#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_flag;
class KLN3_i_partition;
class KLN3_set_g_node;
class KLN3_type_class;
class KLN3_types_tables;

class KLN3_API KLN3_types_table : public KLN3_node_list {
public:
    // An empty table; families 3 and 5 start active.
    KLN3_types_table(int family, int code, KLN3_types_tables* owner, KLN3_i_partition* partition);
    KLN3_types_table(const KLN3_types_table&) = delete;
    KLN3_types_table& operator=(const KLN3_types_table&) = delete;
    // Destroys the list only: its classes stay where they are.
    ~KLN3_types_table() override {}

    void initialise();
    // Erases every class; counter 0, status 2.
    void clean_up();
    // The first class without members, or a new class of the table's kind.
    KLN3_type_class* new_class(KLN3_kln3_globals& g);
    // Makes target a copy of this table for the classes whose members carry
    // the flag (all classes when it is null).
    void copy_to(KLN3_types_table* target, const KLN3_flag* flag);
    void reinit_coplanar_classes();
    void copy_relations(bool all);
    void erase_empty_classes();
    void compact_and_renumber();
    bool includes_contradiction() const;
    // Adds dimensions of a type (5, 6 or 7) from the class to each class of
    // this table where they hold.
    void constrain_to(int type, KLN3_type_class* c, bool (*filter)(KLN3_type_class*, KLN3_type_class*));

    int g_comp() const { return m_code; }
    // The code with bit 1 cleared, except the direction table's 1.
    int equiv_g_comp() const { return m_code == 1 ? 1 : (m_code & ~1); }
    int tt_type() const { return m_family; }
    void set_type(int family) { m_family = family; }
    int status() const { return m_status; }
    void set_status(int s) { m_status = s; }
    bool active() const { return m_status == KLN3_TT_STATUS_ACTIVE; }
    int max_class() const { return m_max_class; }
    void set_max_class(int n) { m_max_class = n; }
    int next_class() { return ++m_max_class; }
    KLN3_type_class* classes() const;
    KLN3_types_tables* owner() const { return m_owner; }
    KLN3_i_partition* partition() const { return m_partition; }
    KLN3_set_g_node* set() const { return m_set; }
    void set_set(KLN3_set_g_node* s) { m_set = s; }

private:
    int initial_status() const;

    KLN3_i_partition* m_partition;
    KLN3_types_tables* m_owner;
    int m_family;
    KLN3_set_g_node* m_set = nullptr;
    int m_max_class = 0;
    int m_code;
    int m_status;
};

class KLN3_API KLN3_types_tables {
public:
    // Status 2, no tables.
    explicit KLN3_types_tables(KLN3_i_partition* partition) : m_partition(partition) {}
    KLN3_types_tables(const KLN3_types_tables&) = delete;
    KLN3_types_tables& operator=(const KLN3_types_tables&) = delete;
    // Erases all classes of every table and frees the tables.
    ~KLN3_types_tables();

    void create_tables(int family);
    void set_update_mode(int status);
    void set_tt_type(int family);
    void copy_to(KLN3_types_tables* target, const KLN3_flag* flag);
    void for_each_class(bool all);
    void erase_empty_classes();
    // Erases the classes of every table; the tables stay, cleaned up.
    void clean_up();
    // Frees the tables without erasing their classes.
    void delete_tables();

    // The table of an index (0 to 17), or of a code; null when none.
    KLN3_types_table* table(int index) const
    {
        return index >= 0 && index < KLN3_n_types_tables ? m_tables[index] : nullptr;
    }
    KLN3_types_table* table_of(int code) const { return table(KLN3_g_comp_table_index(code)); }
    KLN3_i_partition* partition() const { return m_partition; }
    int status() const { return m_status; }
    bool contradiction_reported() const { return m_contradiction_reported; }
    void set_contradiction_reported(bool b) { m_contradiction_reported = b; }

private:
    void free_tables(bool erase_classes);

    KLN3_i_partition* m_partition;
    int m_status = KLN3_TT_STATUS_CLEANED_UP;
    bool m_contradiction_reported = false;
    KLN3_types_table* m_tables[KLN3_n_types_tables] = {};
};

// Switches the equivalence rules of the class upkeep on or off for a scope.
class KLN3_API KLN3_suspend_type_class_updates {
public:
    KLN3_suspend_type_class_updates(KLN3_g3_globals& g, bool on);
    KLN3_suspend_type_class_updates(const KLN3_suspend_type_class_updates&) = delete;
    KLN3_suspend_type_class_updates& operator=(const KLN3_suspend_type_class_updates&) = delete;
    ~KLN3_suspend_type_class_updates();

private:
    KLN3_g3_globals* m_globals;
    bool m_saved;
};

// The partition's table of a code in a family, or null.
KLN3_API KLN3_types_table* KLN3_types_table_of(KLN3_i_partition* p, int code, int family);

// Whether the type-class updates are on.
KLN3_API bool KLN3_type_class_updates_on(const KLN3_g3_globals& g);

// True when the partition is in none of the evaluate states 1, 0x1000,
// 0x2000 and 0x20000 and family 0 is current: the upkeep leaves the classes
// alone then.
KLN3_API bool KLN3_classes_settled(KLN3_kln3_globals& g, KLN3_i_partition* p);

#endif
