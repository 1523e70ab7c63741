#ifndef KLN2_API_SOLVE_STATUSES_H
#define KLN2_API_SOLVE_STATUSES_H

// The solve statuses of a 2D system: 31 named integer counters that
// describe its last evaluation. Entries 1 to 23 form the solve signature, a
// line of "name value" pairs that a host stores and compares with the
// signature of another run; entries 24 to 31 only feed the averages.
//
// Every table of one system looks its entry names up in one registry (name
// to entry number), shared through two words of the solver context: the
// count of live tables and the registry pointer. The first table made
// creates the registry and registers the names; the last one deleted
// deletes it.

#include "kln2/util/rbtree.h"
#include "kln2/util/string.h"

class KLN2_solve_statuses {
public:
    using registry = QTW_rbtree<QTW_string, int>;

    static constexpr int entry_total = 31;
    static constexpr int signature_entries = 23;

    struct entry {
        int value = 0;
        int tolerance = 0;
        QTW_string name;
        // The value was neither counted nor read from a text.
        bool absent = true;
    };

    // Builds the entries at once (registering the names when this is the
    // first table of the system); valid when that succeeded, frozen.
    KLN2_solve_statuses(int* table_count, registry** names);
    ~KLN2_solve_statuses();
    KLN2_solve_statuses(const KLN2_solve_statuses&) = delete;
    KLN2_solve_statuses& operator=(const KLN2_solve_statuses&) = delete;

    bool valid() const { return valid_; }
    bool frozen() const { return frozen_; }
    void freeze() { frozen_ = true; }
    int entry_count() const { return count_; }
    const entry& at(int number) const { return entries_[number - 1]; }

    // Makes the 31 entries when there are none and names them; true when
    // every entry was named.
    bool build_entries(bool register_names);
    bool name_entry(int number, int tolerance, const char* name, bool register_names);

    // The value of entry 1 to 31 (0 outside).
    int value(int number) const;
    // Sets a value unless the table is frozen.
    void set_value(int number, int value);
    // Unfreezes and sets every value to 0 and every entry absent.
    void start_run();

    // "name value, name value, ..., name value" of entries 1 to 23; false
    // (text unchanged) when the table is not valid or too short.
    bool signature(QTW_string& text) const;
    bool entry_name(int number, QTW_string& text) const;
    // Takes the values of a signature text; names missing from it, or not
    // followed by an integer, leave their entries absent with value 0.
    bool read(const QTW_string& text);

    // Compares this table with another: 0 the same, 1 different, 2 when the
    // differences text was asked for and could not be made. The numbers of
    // the differing entries (room for 24) and their count are written; an
    // empty message gets the description of the change, an empty differences
    // text the entry-by-entry difference in signature form.
    int compare(const KLN2_solve_statuses& other, int* count, int* numbers, QTW_string& message,
                QTW_string& differences) const;
    // Reads two signature texts into temporary tables of this system's
    // registry and compares them.
    int diff(const QTW_string& first, const QTW_string& second, int* count, int* numbers,
             QTW_string& message, QTW_string& differences) const;

private:
    bool valid_ = false;
    bool frozen_ = true;
    int count_ = 0;
    entry* entries_ = nullptr;
    int* table_count_;
    registry** registry_;
};

// The name under which the position-cache Parts know the same table.
using KLN2_statistics_table = KLN2_solve_statuses;

// Numbers of the entries that the solver context averages.
enum KLN2_solve_status_entry {
    KLN2_SS_AVERAGE_NR1_STEPS = 1,
    KLN2_SS_AVERAGE_NR2_STEPS = 3,
    KLN2_SS_AVERAGE_NUM_SUBDIAGRAM_STEPS = 5,
    KLN2_SS_NUM_OCC_USED = 10,
    KLN2_SS_LAST_CHANCE_SOLV_USED = 11,
    KLN2_SS_AVERAGE_NUM_SUBDIAGRAM_HOMOTOPY_STEPS = 16,
    KLN2_SS_MATH_FRUSTUM_USED = 18,
    KLN2_SS_NR1_TOT_LOOPS = 24,
    KLN2_SS_NR1_CALLS = 25,
    KLN2_SS_NR2_TOT_LOOPS = 26,
    KLN2_SS_NR2_CALLS = 27,
    KLN2_SS_SUBDIAGRAM_NUM_TOT_LOOPS = 28,
    KLN2_SS_SUBDIAGRAM_NUM_CALLS = 29,
    KLN2_SS_SUBDIAGRAM_HOMOTOPY_NUM_TOT_LOOPS = 30,
    KLN2_SS_SUBDIAGRAM_HOMOTOPY_NUM_CALLS = 31
};

#endif
