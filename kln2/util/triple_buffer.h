#ifndef KLN2_UTIL_TRIPLE_BUFFER_H
#define KLN2_UTIL_TRIPLE_BUFFER_H

#include "kln2/util/vec2.h"

// A two-dimensional k-d tree over a caller's array of points that finds the
// points within a distance of an infinite line, nearest first. It keeps its
// storage in three owned buffers (nodes, point indices, query distances) and
// borrows the points, which must stay unchanged while the tree is used.
class KLN2_triple_buffer {
public:
    struct node {
        int parent;      // 0 for the root
        int child1;      // 0 for a leaf
        int child2;
        int first;       // the node's stretch of the index array
        int last;
        QTW_vec2 box_min;
        QTW_vec2 box_max;
    };

    KLN2_triple_buffer() = default;
    KLN2_triple_buffer(const KLN2_triple_buffer&) = delete;
    KLN2_triple_buffer& operator=(const KLN2_triple_buffer&) = delete;
    ~KLN2_triple_buffer() { release(); }

    // Builds the tree over n points by median splits on alternating axes;
    // with n = 0 the tree stays empty.
    void build(int n, const QTW_vec2* points);
    // Writes into out (room for n entries) the indices of the points at most
    // tolerance from the line through origin along direction, nearest first,
    // and answers their number.
    int find_near_line(const QTW_vec2& origin, const QTW_dir2& direction, double tolerance, int* out);
    void release();

    int point_count() const { return n_; }
    int node_count() const { return node_count_; }
    const node* nodes() const { return nodes_; }

    // Number of nodes that the median splits make for n points.
    static int nodes_for(int n);

private:
    int n_ = 0;
    const QTW_vec2* points_ = nullptr;
    node* nodes_ = nullptr;
    int* indices_ = nullptr;
    double* distances_ = nullptr;
    int node_count_ = 0;
};

// Reorders count indices so that position k holds the index of the k-th
// smallest key, with no larger key before it and no smaller key after it.
void KLN2_select_by_key(int k, int* indices, int count, const double* keys);
// Sorts count (index, distance) pairs by ascending distance, keeping the
// order of equal distances.
void KLN2_sort_by_distance(int count, int* indices, double* distances);

#endif
