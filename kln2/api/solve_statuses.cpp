#include "kln2/api/solve_statuses.h"

#include <cmath>
#include <cstdio>

namespace {

// The entry names in entry order (entry 12's name holds spaces).
const char* const entry_names[KLN2_solve_statuses::entry_total] = {
    "average_nr1_steps",
    "worst_nr1_steps",
    "average_nr2_steps",
    "worst_nr2_steps",
    "average_num_subdiagram_steps",
    "worst_num_subdiagram_steps",
    "max_subdiagram_size",
    "n_jig_compute_fails",
    "n_split_marker_g_nodes",
    "num_occ_used",
    "last_chance_solv_used",
    "number of chains",
    "number_of_part",
    "average_part_size",
    "maximum_part_size",
    "average_num_subdiagram_homotopy_steps",
    "worst_num_subdiagram_homotopy_steps",
    "math_frustum_used",
    "num_pre_res_g",
    "n_lc_solved_g",
    "n_lc_solved_v",
    "max_subdiagram_singularity",
    "total_subdiagram_singularities",
    "nr1_tot_loops",
    "nr1_calls",
    "nr2_tot_loops",
    "nr2_calls",
    "subdiagram_num_tot_loops",
    "subdiagram_num_calls",
    "subdiagram_homotopy_num_tot_loops",
    "subdiagram_homotopy_num_calls",
};

} // namespace

KLN2_solve_statuses::KLN2_solve_statuses(int* table_count, registry** names)
    : table_count_(table_count), registry_(names) {
    bool registered = false;
    if (*table_count_ == 0) {
        *registry_ = new registry;
        registered = true;
    }
    if (build_entries(registered)) {
        for (int i = 0; i < count_; ++i) {
            entries_[i].value = 0;
            entries_[i].absent = true;
        }
        valid_ = true;
    }
    ++*table_count_;
}

KLN2_solve_statuses::~KLN2_solve_statuses() {
    delete[] entries_;
    if (--*table_count_ == 0) {
        delete *registry_;
        *registry_ = nullptr;
    }
}

bool KLN2_solve_statuses::build_entries(bool register_names) {
    if (count_ == 0) {
        entries_ = new entry[entry_total];
        count_ = entry_total;
    }
    bool named = true;
    for (int k = 1; k <= entry_total; ++k)
        named = name_entry(k, 0, entry_names[k - 1], register_names) && named;
    return named;
}

bool KLN2_solve_statuses::name_entry(int number, int tolerance, const char* name, bool register_names) {
    if (number < 1 || number > count_)
        return false;
    entry& e = entries_[number - 1];
    e.name = name;
    e.tolerance = tolerance;
    if (register_names && *registry_ != nullptr)
        (*registry_)->insert(e.name, number, true);
    return true;
}

int KLN2_solve_statuses::value(int number) const {
    return number >= 1 && number <= count_ ? entries_[number - 1].value : 0;
}

void KLN2_solve_statuses::set_value(int number, int value) {
    if (!frozen_ && number >= 1 && number <= count_)
        entries_[number - 1].value = value;
}

void KLN2_solve_statuses::start_run() {
    frozen_ = false;
    if (count_ == 0 && !build_entries(false))
        return;
    for (int i = 0; i < count_; ++i) {
        entries_[i].value = 0;
        entries_[i].absent = true;
    }
}

bool KLN2_solve_statuses::signature(QTW_string& text) const {
    if (!valid_ || count_ < signature_entries)
        return false;
    QTW_string s;
    for (int k = 1; k <= signature_entries; ++k) {
        const entry& e = entries_[k - 1];
        s.append_format("%s %d", e.name.cstring(), e.value);
        if (k < signature_entries)
            s.append(", ");
    }
    text = s;
    return true;
}

bool KLN2_solve_statuses::entry_name(int number, QTW_string& text) const {
    if (number < 1 || number > count_)
        return false;
    text = entries_[number - 1].name;
    return true;
}

bool KLN2_solve_statuses::read(const QTW_string& text) {
    const char* base = text.cstring();
    for (int i = 0; i < count_; ++i) {
        entry& e = entries_[i];
        e.value = 0;
        e.absent = true;
        const std::size_t at = text.find(e.name);
        if (at == QTW_string::npos)
            continue;
        // The number starts one character after the end of the name.
        const std::size_t from = at + e.name.length() + 1;
        if (from > text.length())
            continue;
        int v = 0;
        if (std::sscanf(base + from, "%d", &v) == 1) {
            e.value = v;
            e.absent = false;
        }
    }
    return true;
}

int KLN2_solve_statuses::compare(const KLN2_solve_statuses& other, int* count, int* numbers,
                                 QTW_string& message, QTW_string& differences) const {
    if (count != nullptr)
        *count = 0;
    int list[signature_entries + 1];
    int listed = 0;
    if (valid_ != other.valid_)
        list[listed++] = 0;
    // Entry numbers of the second table, found through the registry.
    int partner[signature_entries + 1] = {};
    const registry* names = *registry_;
    for (int i = 1; i <= signature_entries && i <= count_; ++i) {
        int j = 0;
        if (names == nullptr || !names->find(entries_[i - 1].name, &j))
            continue;
        partner[i] = j;
        const entry& a = entries_[i - 1];
        if (j < 1 || j > other.count_)
            continue;  // nothing to compare with: counts as absent
        const entry& b = other.entries_[j - 1];
        const bool differs = a.name != b.name ||
                             std::fabs(static_cast<double>(a.value) - static_cast<double>(b.value)) >
                                 static_cast<double>(a.tolerance);
        if (differs && !a.absent && !b.absent)
            list[listed++] = i;
    }
    if (numbers != nullptr)
        for (int k = 0; k < listed; ++k)
            numbers[k] = list[k];
    if (count != nullptr)
        *count = listed;

    if (differences.is_empty()) {
        KLN2_solve_statuses temp(table_count_, registry_);
        temp.valid_ = valid_;
        temp.frozen_ = frozen_;
        for (int k = 1; k <= temp.count_ && k <= count_; ++k) {
            entry& t = temp.entries_[k - 1];
            const entry& a = entries_[k - 1];
            t.value = a.value;
            t.tolerance = a.tolerance;
            t.name = a.name;
            t.absent = a.absent;
            if (k <= other.count_)
                t.value -= other.entries_[k - 1].value;
        }
        if (!temp.signature(differences))
            return 2;
    }
    if (listed == 0)
        return 0;
    if (message.is_empty()) {
        QTW_string m;
        m.set_format("KLN solve signature has changed in %d%s", listed, listed == 1 ? " entry: " : " entries: ");
        for (int k = listed - 1; k >= 0; --k) {
            const int i = list[k];
            if (i == 0) {
                // One table was valid and the other not: it has no entry.
                m.append_format("validity from %d to %d", valid_ ? 1 : 0, other.valid_ ? 1 : 0);
            } else {
                const int j = partner[i];
                m.append_format("%s from %d to %d", entries_[i - 1].name.cstring(), entries_[i - 1].value,
                                other.entries_[j - 1].value);
            }
            m.append(k > 0 ? ", " : " ");
        }
        message = m;
    }
    return 1;
}

int KLN2_solve_statuses::diff(const QTW_string& first, const QTW_string& second, int* count, int* numbers,
                              QTW_string& message, QTW_string& differences) const {
    KLN2_solve_statuses a(table_count_, registry_);
    KLN2_solve_statuses b(table_count_, registry_);
    a.read(first);
    b.read(second);
    return a.compare(b, count, numbers, message, differences);
}
