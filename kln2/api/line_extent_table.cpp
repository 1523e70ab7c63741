#include "kln2/api/line_extent_table.h"

#include <cmath>

namespace {

const std::uint64_t primes[] = {23,       53,        113,       251,       509,       1019,      2039,
                                4079,     8179,      16369,     32749,     65521,     131063,    262133,
                                524269,   1048571,   2097143,   4194287,   8388587,   16777183,  33554393,
                                67108837, 134217689, 268435399, 536870879, 1073741789, 2147483647};

std::uint64_t bucket_of(const void* key, std::uint64_t buckets) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) % buckets;
}

bool outside(double t, double minimum, double maximum, double lin) { return t < minimum - lin || t > maximum + lin; }

} // namespace

std::uint64_t KLN2_line_extent_table::prime_at_least(std::uint64_t n) {
    for (std::uint64_t p : primes)
        if (p >= n)
            return p;
    return primes[sizeof primes / sizeof primes[0] - 1];
}

KLN2_line_extent_table::KLN2_line_extent_table() : bucket_count_(primes[0]), buckets_(new entry*[primes[0]]()) {}

KLN2_line_extent_table::~KLN2_line_extent_table() {
    for (std::uint64_t b = 0; b < bucket_count_; ++b) {
        for (entry* e = buckets_[b]; e != nullptr;) {
            entry* next = e->next;
            delete e;
            e = next;
        }
    }
    delete[] buckets_;
    for (extent_record* r : records_)
        delete r;
}

void KLN2_line_extent_table::rebuild(std::uint64_t buckets) {
    entry** fresh = new entry*[buckets]();
    for (std::uint64_t b = 0; b < bucket_count_; ++b) {
        for (entry* e = buckets_[b]; e != nullptr;) {
            entry* next = e->next;
            const std::uint64_t k = bucket_of(e->record->line, buckets);
            e->next = fresh[k];
            fresh[k] = e;
            e = next;
        }
    }
    delete[] buckets_;
    buckets_ = fresh;
    bucket_count_ = buckets;
}

const KLN2_line_extent_table::extent_record& KLN2_line_extent_table::extent_of(const KLN2_g_node* line) {
    for (entry* e = buckets_[bucket_of(line, bucket_count_)]; e != nullptr; e = e->next)
        if (e->record->line == line)
            return *e->record;
    // The extent comes from the coincident points among the line node's
    // bonds; no geometry node kind is part of this build, so no point is
    // found and the record is not valid.
    extent_record* record = new extent_record;
    record->line = line;
    if (records_.size() >= bucket_count_)
        rebuild(prime_at_least(2 * records_.size()));
    const std::uint64_t k = bucket_of(line, bucket_count_);
    buckets_[k] = new entry{record, buckets_[k]};
    records_.push_back(record);
    return *record;
}

bool KLN2_line_extent_table::lines_apart(const KLN2_line_data& r, const extent_record& re, const KLN2_line_data& s,
                                         const extent_record& se, double lin, double ang) {
    const QTW_vec2& u = r.direction;
    const QTW_vec2& v = s.direction;
    const QTW_vec2& p = r.point;
    const QTW_vec2& q = s.point;
    if (std::fabs(u * v) < ang) {
        if (std::fabs((q - p) * u) > lin)
            return true;
        if (re.valid && se.valid) {
            const double a = (q + v * se.minimum - p) % u;
            const double b = (q + v * se.maximum - p) % u;
            return re.maximum < a - lin || re.minimum > b + lin;
        }
        return false;
    }
    // The intersection X = p + u t with (X - q) x v = 0.
    const double t = ((q - p) * v) / (u * v);
    const QTW_vec2 x = p + u * t;
    if (re.valid && outside((x - p) % u, re.minimum, re.maximum, lin))
        return true;
    return se.valid && outside((x - q) % v, se.minimum, se.maximum, lin);
}

bool KLN2_line_extent_table::point_outside(const QTW_vec2& x, const KLN2_line_data& line, const extent_record& extent,
                                           double lin) {
    return extent.valid && outside((x - line.point) % line.direction, extent.minimum, extent.maximum, lin);
}

// The node forms read each line's point and direction from its geometry
// node. Geometry node kinds are not part of this build, so there is no
// line whose geometry could be read: they keep the records and answer that
// nothing is apart or outside.

bool KLN2_line_extent_table::lines_apart(const KLN2_g_node* line, const KLN2_g_node* other_line) {
    extent_of(line);
    extent_of(other_line);
    return false;
}

bool KLN2_line_extent_table::point_outside(const QTW_vec2&, const KLN2_g_node* line) {
    extent_of(line);
    return false;
}

bool KLN2_line_extent_table::point_node_outside(const KLN2_g_node*, const KLN2_g_node* line) {
    extent_of(line);
    return false;
}
