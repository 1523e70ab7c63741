#include "kln2/util/triple_buffer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Depth bound of the explicit stacks of building and querying: median
// splits keep the depth near log2 n.
constexpr int stack_capacity = 52;
// The root's box stands for the whole plane.
constexpr double plane_extent = 1e30;

void swap_entries(int* a, int i, int j)
{
    const int t = a[i];
    a[i] = a[j];
    a[j] = t;
}

}  // namespace

void KLN2_select_by_key(int k, int* indices, int count, const double* keys)
{
    int lo = 0;
    int hi = count - 1;
    auto key = [&](int i) { return keys[indices[i]]; };
    for (;;) {
        if (hi <= lo + 1) {
            // A range of one or two entries: put it in order.
            if (hi == lo + 1 && key(hi) < key(lo))
                swap_entries(indices, lo, hi);
            return;
        }
        // Median of three: the middle entry goes to the second place, and the
        // first, second and last are put in key order; the second becomes the
        // pivot, with the first and last as sentinels of the sweeps.
        swap_entries(indices, (lo + hi) / 2, lo + 1);
        if (key(lo) > key(hi))
            swap_entries(indices, lo, hi);
        if (key(lo + 1) > key(hi))
            swap_entries(indices, lo + 1, hi);
        if (key(lo) > key(lo + 1))
            swap_entries(indices, lo, lo + 1);
        const int pivot = indices[lo + 1];
        const double pivot_key = keys[pivot];
        int i = lo + 1;
        int j = hi;
        for (;;) {
            do
                ++i;
            while (key(i) < pivot_key);
            do
                --j;
            while (key(j) > pivot_key);
            if (j < i)
                break;
            swap_entries(indices, i, j);
        }
        indices[lo + 1] = indices[j];
        indices[j] = pivot;
        // Go on in the part that holds position k.
        if (j >= k)
            hi = j - 1;
        if (j <= k)
            lo = i;
    }
}

void KLN2_sort_by_distance(int count, int* indices, double* distances)
{
    for (int i = 1; i < count; ++i) {
        const double d = distances[i];
        const int index = indices[i];
        int j = i - 1;
        while (j >= 0 && distances[j] > d) {
            distances[j + 1] = distances[j];
            indices[j + 1] = indices[j];
            --j;
        }
        distances[j + 1] = d;
        indices[j + 1] = index;
    }
}

int KLN2_triple_buffer::nodes_for(int n)
{
    long long b = 1;
    while (b <= n)
        b *= 2;
    const long long m = std::min<long long>(b, 2LL * n - b / 2) - 1;
    return static_cast<int>(m < 1 ? 1 : m);
}

void KLN2_triple_buffer::release()
{
    delete[] nodes_;
    delete[] indices_;
    delete[] distances_;
    nodes_ = nullptr;
    indices_ = nullptr;
    distances_ = nullptr;
    n_ = 0;
    points_ = nullptr;
    node_count_ = 0;
}

void KLN2_triple_buffer::build(int n, const QTW_vec2* points)
{
    release();
    if (n <= 0 || !points)
        return;
    n_ = n;
    points_ = points;
    indices_ = new int[n];
    for (int i = 0; i < n; ++i)
        indices_[i] = i;
    distances_ = new double[n];
    const int capacity = nodes_for(n);
    nodes_ = new node[capacity];

    // The x coordinates, then the y coordinates: the keys of the two axes.
    std::unique_ptr<double[]> coords(new double[2 * static_cast<std::size_t>(n)]);
    for (int i = 0; i < n; ++i) {
        coords[i] = points[i].x;
        coords[n + i] = points[i].y;
    }

    node& root = nodes_[0];
    root = node{0, 0, 0, 0, n - 1, QTW_vec2(-plane_extent, -plane_extent), QTW_vec2(plane_extent, plane_extent)};
    node_count_ = 1;
    if (capacity <= 2)
        return;

    struct entry {
        int node_index;
        int axis;  // 0 for x, 1 for y
    };
    entry stack[stack_capacity];
    int top = 0;
    stack[top++] = entry{0, 0};
    while (top > 0) {
        const entry e = stack[top - 1];
        node& parent = nodes_[e.node_index];
        const int first = parent.first;
        const int last = parent.last;
        const int k = (last - first) / 2;
        const double* keys = coords.get() + (e.axis == 0 ? 0 : n);
        KLN2_select_by_key(k, indices_ + first, last - first + 1, keys);
        const double s = keys[indices_[first + k]];
        if (node_count_ + 2 > capacity) {
            --top;  // cannot happen: the count of nodes is exact
            continue;
        }
        const int c1 = node_count_++;
        const int c2 = node_count_++;
        node& n1 = nodes_[c1];
        node& n2 = nodes_[c2];
        n1 = node{e.node_index, 0, 0, first, first + k, parent.box_min, parent.box_max};
        n2 = node{e.node_index, 0, 0, first + k + 1, last, parent.box_min, parent.box_max};
        if (e.axis == 0) {
            n1.box_max.x = s;
            n2.box_min.x = s;
        } else {
            n1.box_max.y = s;
            n2.box_min.y = s;
        }
        parent.child1 = c1;
        parent.child2 = c2;
        const int other_axis = 1 - e.axis;
        --top;
        if (n1.last - n1.first + 1 >= 3)
            stack[top++] = entry{c1, other_axis};
        if (n2.last - n2.first + 1 >= 3) {
            if (top < stack_capacity)
                stack[top++] = entry{c2, other_axis};
        }
    }
}

int KLN2_triple_buffer::find_near_line(const QTW_vec2& origin, const QTW_dir2& direction, double tolerance,
                                       int* out)
{
    if (n_ == 0 || !nodes_)
        return 0;
    int found = 0;
    int stack[stack_capacity];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const node& nd = nodes_[stack[--top]];
        // Skip the subtree when the whole box lies on one side of the band.
        const QTW_vec2 corners[4] = {nd.box_min, QTW_vec2(nd.box_max.x, nd.box_min.y), nd.box_max,
                                     QTW_vec2(nd.box_min.x, nd.box_max.y)};
        int below = 0;
        int above = 0;
        for (const QTW_vec2& c : corners) {
            const double side = (c - origin) * direction;
            below += side < -tolerance;
            above += side > tolerance;
        }
        if (below == 4 || above == 4)
            continue;
        if (nd.child1 != 0) {
            // The first child replaces the node; the second goes on top.
            stack[top++] = nd.child1;
            if (top < stack_capacity)
                stack[top++] = nd.child2;
            continue;
        }
        for (int pos = nd.first; pos <= nd.last; ++pos) {
            const int index = indices_[pos];
            const double d = std::fabs((points_[index] - origin) * direction);
            if (d <= tolerance) {
                out[found] = index;
                distances_[found] = d;
                ++found;
            }
        }
    }
    KLN2_sort_by_distance(found, out, distances_);
    return found;
}
