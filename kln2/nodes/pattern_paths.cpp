#include "kln2/nodes/pattern_paths.h"

#include "kln2/nodes/d_node.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/g_node_walk.h"
#include "kln2/numeric/node_stack.h"
#include "kln2/pattern/pattern_node.h"
#include "kln2_types.h"

#include "common/stl/stack.h"

#include <cstdlib>

using kln2_g_node_walk::each_entry;

namespace {

// The greatest common divisor of a and b as the walk folds it: every
// divisor from 2 up to the smaller is tried and the last that divides both
// kept; 1 when the smaller is below 2.
int fold_divisor(int a, int b) {
    const int smaller = a < b ? a : b;
    int found = 1;
    for (int k = 2; k <= smaller; ++k)
        if (a % k == 0 && b % k == 0)
            found = k;
    return found;
}

} // namespace

bool KLN2_walk_pattern_indices(KLN2_g_node* start, KLN2_pattern_node* pattern, KLN2_flag* flag, int* step_out) {
    if (start == nullptr || pattern == nullptr || flag == nullptr || step_out == nullptr)
        return true;
    KLN2_g_node* centre = pattern->centre_node();
    // The nodes still to visit and, in step, the star node of the pattern
    // bond each was reached through.
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_g_node*, 128> nodes;
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_g_node*, 128> stars;
    flag->set_mark(start);
    start->work_value = 0;
    nodes.push(start);
    stars.push(nullptr);
    KLN2_g_node* n = nullptr;
    KLN2_g_node* s = nullptr;
    while (nodes.pop(&n)) {
        stars.pop(&s);
        const int i = static_cast<int>(n->work_value);
        each_entry(n->bonds, true, [&](KLN2_h_node* entry) {
            KLN2_d_node* d = entry->d_node();
            if (d == nullptr)
                return false;
            KLN2_g_node* m = nullptr;
            int j = i;
            if (d->type == 39) {
                if (d->pattern_end_node() != pattern || d->star_node() == s)
                    return false;
                m = KLN2_bond_other_g_node(entry);
                if (m == nullptr)
                    return false;
                j = i + d->pattern_index_step(n);
            } else if (d->type == KLN_CONCENTRIC) {
                if (centre != nullptr && n->is_concentric_class_with(centre))
                    return false;
                m = entry->far_node();
            } else {
                m = entry->far_node();
                if (m == nullptr || !n->shares_coincidence_class(m))
                    return false;
            }
            if (m == nullptr)
                return false;
            if (!flag->is_marked(m)) {
                flag->set_mark(m);
                m->work_value = j;
                nodes.push(m);
                stars.push(d->star_node());
            } else if (!pattern->same_instance(j, static_cast<int>(m->work_value))) {
                const int delta = std::abs(j - static_cast<int>(m->work_value));
                if (*step_out < 1)
                    *step_out = delta;
                else
                    *step_out = fold_divisor(*step_out, delta);
            }
            return false;
        });
    }
    return true;
}

int KLN2_bond_path_alignment(const KLN2_node_stack& path) {
    int sum = 0;
    for (int k = path.count() - 1; k >= 0; --k) {
        auto* r = static_cast<KLN2_h_node*>(path[k]);
        if (r == nullptr)
            break;
        KLN2_g_node* own = r->owner();
        KLN2_g_node* far = r->far_node();
        KLN2_d_node* d = r->d_node();
        if (own == nullptr || far == nullptr || d == nullptr)
            continue;
        const int a = d->end_alignment(1);
        if (!own->is_parallel_class_with(far) && d->type != KLN_PARALLEL) {
            const int u = d->first_h == r ? 1 : -1;
            if (((a - 1) & 2) != 0)
                sum += u;
            else
                sum -= u;
        } else if (((a - 1) & 1) != 0) {
            sum += 2;
        }
    }
    static const int codes[4] = {1, 1, 2, 3};
    return codes[((sum % 4) + 4) % 4];
}

bool KLN2_collect_twin_d_nodes(KLN2_d_node* d_node, KLN2_node_stack* same_out, KLN2_node_stack* reversed_out) {
    if (d_node == nullptr)
        return false;
    KLN2_h_node* first_entry = d_node->first_h;
    KLN2_g_node* first = first_entry != nullptr ? first_entry->owner() : nullptr;
    KLN2_g_node* second = first_entry != nullptr && first_entry->partner != nullptr ? first_entry->partner->owner()
                                                                                    : nullptr;
    if (first == nullptr || second == nullptr || first == second)
        return true;
    if (first->bonds == nullptr || second->bonds == nullptr || second->bonds->head() == nullptr)
        return false;
    bool answer = true;
    each_entry(first->bonds, true, [&](KLN2_h_node* entry) {
        KLN2_d_node* t = entry->d_node();
        if (entry->far_node() != second || t == nullptr || t == d_node || t->type != d_node->type)
            return false;
        KLN2_h_node* t_first = t->first_h;
        KLN2_g_node* a = t_first != nullptr ? t_first->owner() : nullptr;
        KLN2_g_node* b = t_first != nullptr && t_first->partner != nullptr ? t_first->partner->owner() : nullptr;
        if (a == first && b == second) {
            if (same_out != nullptr)
                same_out->push(t);
        } else if (a == second && b == first) {
            if (reversed_out != nullptr)
                reversed_out->push(t);
        } else {
            answer = false;
        }
        return false;
    });
    return answer;
}

bool KLN2_g_node::is_referenced_internal_linear_pattern() {
    if (geometry_type() != 14 || !is_internal_node() || bonds == nullptr || bonds->active_count != 2)
        return false;
    KLN2_g_node* pattern = as_linear_pattern_node();
    return pattern != nullptr && pattern->references != nullptr && pattern->references->active_count > 0;
}
