// Paths of equivalence bonds and of parallel bonds between two geometry
// nodes: the chain of dimensions that makes them share a component, in
// order from the start node.
//
// The searches run on an explicit stack of frames; a failed branch takes
// its dimension off the path again, so a failed search leaves the path as
// the caller gave it.

#include "kln3/analysis/same_centres_table.h"
#include "kln3/nodes/relation_support.h"

#include <vector>

namespace {

struct path_rules {
    // The crossing test of a dimension when leaving node n.
    bool (*crosses)(KLN3_d_node* d, KLN3_g_node* n, int c);
    int c;
    bool local_same_centre;  // members of a local same-centre class are free steps
    bool rnv_only;           // only assembly-motion dimensions, marks kept after failures
};

bool crosses_active(KLN3_d_node* d, KLN3_g_node* n, int)
{
    return d->includes_equivalence(n->g_comp());
}

bool crosses_old(KLN3_d_node* d, KLN3_g_node*, int c)
{
    return d->includes_equivalence(c);
}

bool crosses_correct(KLN3_d_node* d, KLN3_g_node*, int c)
{
    return d->correct_includes_equivalence(c);
}

bool equivalence_path(KLN3_g_node* start, KLN3_g_node* target, KLN3_d_node_ptr_stack* path, const path_rules& r)
{
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* h;     // the active half-bond being tried
        bool pushed;        // its dimension is on the path
        int phase;          // 0 bonds, 1 same-centre members
        KLN3_node* member;  // the next member to try
    };
    KLN3_flagged<KLN3_d_node*> tried(start->globals());
    KLN3_flag node_mark(start->globals());
    KLN3_g_node_ptr_stack marked;
    auto mark = [&](KLN3_g_node* n) {
        n->set_flag(node_mark);
        marked.push(n);
    };
    std::vector<frame> frames;
    frames.push_back({start, nullptr, false, 0, nullptr});
    bool found = false;
    // A child frame that failed hands back here: the bond it came by is
    // taken off the path and its node's mark cleared (kept on the
    // assembly-motion path).
    auto child_failed = [&](frame& parent, KLN3_g_node* child) {
        if (parent.phase == 0 && parent.pushed) {
            if (!r.rnv_only)
                child->reset_flag(node_mark);
            path->pop(nullptr);
            parent.pushed = false;
        }
    };
    while (!frames.empty() && !found) {
        frame& f = frames.back();
        KLN3_g_node* next = nullptr;
        if (f.phase == 0) {
            KLN3_h_node* h = f.h ? KLN3_next_bond(f.node, f.h) : KLN3_first_bond(f.node);
            if (!h || h->status() != 0) {
                f.phase = 1;
                KLN3_same_centre_class* sc = r.local_same_centre ? f.node->local_same_centre_class() : nullptr;
                f.member = sc ? sc->members()->head() : nullptr;
                continue;
            }
            f.h = h;
            KLN3_d_node* d = h->dimension_node();
            KLN3_g_node* far = KLN3_far_node(h);
            if (!d || (r.rnv_only && !d->rnv_d_node()))
                continue;
            if (!tried.add(d))
                continue;
            if (!r.crosses(d, f.node, r.c) || !far)
                continue;
            path->push(d);
            if (far == target) {
                found = true;
                break;
            }
            if (far->flag(node_mark)) {
                path->pop(nullptr);
                continue;
            }
            mark(far);
            f.pushed = true;
            next = far;
        } else {
            KLN3_node* m = f.member;
            if (!m) {
                KLN3_g_node* failed = f.node;
                frames.pop_back();
                if (!frames.empty())
                    child_failed(frames.back(), failed);
                continue;
            }
            KLN3_node_list* list = m->owner();
            f.member = m->next() == list->head() ? nullptr : m->next();
            KLN3_g_node* g = static_cast<KLN3_same_centre_node*>(m)->gnode();
            if (!g || g->flag(node_mark))
                continue;
            if (g == target) {
                found = true;
                break;
            }
            mark(g);
            next = g;
        }
        frames.push_back({next, nullptr, false, 0, nullptr});
    }
    KLN3_g_node* n = nullptr;
    while (marked.pop(&n))
        n->reset_flag(node_mark);
    node_mark.release();
    return found;
}

} // namespace

bool KLN3_g_node::find_path_of_equivalence_bonds(KLN3_g_node* target, KLN3_d_node_ptr_stack* path)
{
    if (!target || !same_centre(target))
        return false;
    if (target == this)
        return true;
    return equivalence_path(this, target, path, {&crosses_active, 0, true, false});
}

bool KLN3_g_node::find_path_of_equivalence_bonds(KLN3_g_node* target, int c, KLN3_d_node_ptr_stack* path)
{
    if (!target || !correct_equivalent(c, target))
        return false;
    if (target == this)
        return true;
    return equivalence_path(this, target, path, {&crosses_old, c, false, false});
}

bool KLN3_g_node::correct_find_path_of_equivalence_bonds(KLN3_g_node* target, int c, KLN3_d_node_ptr_stack* path)
{
    if (!target || !correct_equivalent(c, target))
        return false;
    if (target == this)
        return true;
    return equivalence_path(this, target, path, {&crosses_correct, c, false, false});
}

bool KLN3_g_node::find_rnv_path_of_equivalence_bonds(KLN3_g_node* target, KLN3_d_node_ptr_stack* path)
{
    if (!target || !same_centre(target))
        return false;
    if (target == this)
        return true;
    return equivalence_path(this, target, path, {&crosses_active, 0, true, true});
}

bool KLN3_g_node::find_path_of_parallel_bonds(KLN3_g_node* target, KLN3_d_node_ptr_stack* path)
{
    if (!target || !parallel(target))
        return false;
    if (target == this)
        return true;
    // Each frame holds its node's candidates: the parallels of its bond
    // list in order, then its implied parallels, the last remembered first.
    struct frame {
        std::vector<KLN3_h_node*> next;
        std::size_t i;
        bool pushed;
    };
    KLN3_flagged<KLN3_g_node*> visited(globals());
    auto candidates = [](KLN3_g_node* n) {
        std::vector<KLN3_h_node*> parallels, implied;
        for (KLN3_h_node* h = KLN3_first_bond(n); h; h = KLN3_next_bond(n, h)) {
            KLN3_d_node* d = h->dimension_node();
            if (!d || (d->not_active() && !d->between_rigid()))
                continue;
            if (d->implied_parallel())
                implied.push_back(h);
            else if (d->type() == 4)
                parallels.push_back(h);
        }
        parallels.insert(parallels.end(), implied.rbegin(), implied.rend());
        return parallels;
    };
    std::vector<frame> frames;
    visited.add(this);
    frames.push_back({candidates(this), 0, false});
    while (!frames.empty()) {
        frame& f = frames.back();
        if (f.pushed) {
            path->pop(nullptr);
            f.pushed = false;
        }
        if (f.i >= f.next.size()) {
            frames.pop_back();
            continue;
        }
        KLN3_h_node* h = f.next[f.i++];
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (!far)
            continue;
        if (!d->between_rigid()) {
            path->push(d);
            f.pushed = true;
        }
        if (far == target)
            return true;
        if (!visited.add(far)) {
            continue;
        }
        frames.push_back({candidates(far), 0, false});
    }
    return false;
}
