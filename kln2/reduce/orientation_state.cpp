// The orientation clusters of the over-constraint reduction.

#include "kln2/reduce/orientation_state.h"

#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/node_lists.h"
#include "kln2_types.h"

KLN2_g_node* KLN2_orientation_rule_state::find(KLN2_g_node* n, bool* flipped) {
    bool f = false;
    KLN2_g_node* cur = n;
    // Cluster chains stay short: every union hangs a root under a root.
    while (true) {
        auto it = entries_.find(cur);
        if (it == entries_.end() || it->second.parent == cur)
            break;
        f = f != it->second.flipped;
        cur = it->second.parent;
    }
    *flipped = f;
    return cur;
}

bool KLN2_orientation_rule_state::same_cluster(KLN2_g_node* a, KLN2_g_node* b) {
    bool fa = false;
    bool fb = false;
    return find(a, &fa) == find(b, &fb);
}

bool KLN2_orientation_rule_state::imply_oriented_direction(KLN2_g_node* a, KLN2_g_node* b, bool parallel,
                                                          bool same_orientation, bool* contradiction) {
    if (a == nullptr || b == nullptr)
        return false;
    bool fa = false;
    bool fb = false;
    KLN2_g_node* ra = find(a, &fa);
    KLN2_g_node* rb = find(b, &fb);
    if (ra == rb) {
        const bool same_now = fa == fb;
        if (same_now == same_orientation)
            return false;
        if (contradiction != nullptr)
            *contradiction = true;
    } else {
        // Hang b's root under a's root so that the asked orientation holds.
        entries_[ra] = entries_.count(ra) != 0 ? entries_[ra] : entry{ra, false};
        entries_[rb] = entry{ra, (fa != fb) != !same_orientation};
    }
    KLN2_d_node* d = a->create_d_node_to(b, parallel ? KLN_PARALLEL : KLN_PERPENDICULAR, d_list_, nullptr, true,
                                         nullptr);
    if (d != nullptr)
        d->set_alignment(same_orientation ? 1 : 2);
    ++created_;
    return true;
}
