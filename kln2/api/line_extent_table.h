#ifndef KLN2_API_LINE_EXTENT_TABLE_H
#define KLN2_API_LINE_EXTENT_TABLE_H

// The stretch of each line that its free coincident points cover, and the
// tests of parallel, perpendicular and coincident constraints between lines
// and points built on it: two lines are apart, or a point lies outside a
// line, when the covered stretches do not reach each other.
//
// Records are kept in a chained hash table keyed by the line node's address
// (bucket = address modulo the bucket count). The bucket count is a prime
// of a fixed table, 23 at first; when the entries reach the bucket count the
// table is rebuilt with the first prime at least twice the entries.

#include "kln2/util/vec2.h"

#include <cstdint>
#include <vector>

class KLN2_g_node;

// A line as the tests see it: a point on it and its unit direction.
struct KLN2_line_data {
    QTW_vec2 point;
    QTW_vec2 direction;
};

class KLN2_line_extent_table {
public:
    struct extent_record {
        const KLN2_g_node* line = nullptr;
        bool valid = false;
        double minimum = 0.0;
        double maximum = 0.0;
    };

    KLN2_line_extent_table();
    ~KLN2_line_extent_table();
    KLN2_line_extent_table(const KLN2_line_extent_table&) = delete;
    KLN2_line_extent_table& operator=(const KLN2_line_extent_table&) = delete;

    // The record of the line, made on the first request from the line's
    // free coincident points.
    const extent_record& extent_of(const KLN2_g_node* line);
    bool lines_apart(const KLN2_g_node* line, const KLN2_g_node* other_line);
    bool point_outside(const QTW_vec2& point, const KLN2_g_node* line);
    bool point_node_outside(const KLN2_g_node* point, const KLN2_g_node* line);

    int entry_count() const { return static_cast<int>(records_.size()); }
    std::uint64_t bucket_count() const { return bucket_count_; }

    // The tests on given lines and extents, with the linear resolution
    // `lin` and the angular resolution `ang`.
    static bool lines_apart(const KLN2_line_data& r, const extent_record& r_extent, const KLN2_line_data& s,
                            const extent_record& s_extent, double lin, double ang);
    static bool point_outside(const QTW_vec2& x, const KLN2_line_data& line, const extent_record& extent,
                              double lin);
    // The first prime of the table that is at least `n` (the last one when
    // none is).
    static std::uint64_t prime_at_least(std::uint64_t n);

private:
    struct entry {
        extent_record* record;
        entry* next;
    };

    void rebuild(std::uint64_t buckets);

    std::uint64_t bucket_count_;
    entry** buckets_;
    std::vector<extent_record*> records_;
};

#endif
