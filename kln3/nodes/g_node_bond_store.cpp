// The bonds of a node's equivalence family for a component: the half-bonds
// of the node and of every node joined to it by bonds that make them one
// geometry in that component, never the equivalence bonds themselves.
//
// The walks are depth first on an explicit stack of frames: a node's
// half-bonds come before those of an equivalent node reached after them in
// its list, and the equivalent node's are all taken where its equivalence
// bond stands.

#include "kln3/nodes/relation_support.h"

#include <vector>

namespace {

struct bond_frame {
    KLN3_g_node* node;
    KLN3_d_node* excluded;
    KLN3_h_node* h;
};

// Runs a family walk from start. step is asked for each half-bond of a
// node (with its dimension, never the excluded one) and answers 1 to enter
// the far node, 0 to go on, -1 to end the node's walk; enter marks a node
// and answers whether it was not marked before.
template <typename Enter, typename Step>
void family_walk(KLN3_g_node* start, Enter enter, Step step)
{
    std::vector<bond_frame> frames;
    if (!enter(start))
        return;
    frames.push_back({start, nullptr, nullptr});
    while (!frames.empty()) {
        bond_frame& f = frames.back();
        KLN3_h_node* h = f.h ? KLN3_next_bond(f.node, f.h) : KLN3_first_bond(f.node);
        f.h = h;
        if (!h) {
            frames.pop_back();
            continue;
        }
        KLN3_d_node* d = h->dimension_node();
        if (!d || d == f.excluded)
            continue;
        const int what = step(f.node, h, d);
        if (what < 0) {
            frames.pop_back();
            continue;
        }
        if (what == 1) {
            KLN3_g_node* far = KLN3_far_node(h);
            if (far && enter(far))
                frames.push_back({far, d, nullptr});
        }
    }
}

} // namespace

void KLN3_g_node::store_bonds(int c, KLN3_h_node_stack* active, KLN3_h_node_stack* redundant,
                              KLN3_g_node_ptr_stack* family)
{
    KLN3_flag mark(globals());
    KLN3_g_node_ptr_stack visited;
    auto enter = [&](KLN3_g_node* n) {
        if (n->flag(mark))
            return false;
        n->set_flag(mark);
        visited.push(n);
        return true;
    };
    family_walk(this, enter, [&](KLN3_g_node*, KLN3_h_node* h, KLN3_d_node* d) {
        const int s = h->status();
        if (s >= 2)
            return -1;
        if (!redundant && !d->effectively_active())
            return -1;
        if (d->includes_equivalence(c))
            return s == 0 || d->effectively_active() ? 1 : 0;
        if (s == 0 && active)
            active->push(h);
        else if (s == 1 && redundant)
            redundant->push(h);
        return 0;
    });
    KLN3_g_node* n = nullptr;
    while (visited.pop(&n)) {
        if (family)
            family->push(n);
        n->reset_flag(mark);
    }
    mark.release();
}

namespace {

// The bonds of type t that a family walk from node reaches, active ones on
// active and redundant ones on redundant; the walk goes on through the
// bonds that include the equivalence of component c (as includes tells)
// when they are active or between fixed geometry.
template <typename Includes>
void store_family_bonds(KLN3_g_node* node, int c, KLN3_h_node_stack* active, KLN3_h_node_stack* redundant, int t,
                        Includes includes)
{
    KLN3_flagged<KLN3_g_node*> visited(node->globals());
    family_walk(
        node, [&](KLN3_g_node* n) { return visited.add(n); },
        [&](KLN3_g_node*, KLN3_h_node* h, KLN3_d_node* d) {
            const int s = h->status();
            if (s >= 2)
                return -1;
            if (includes(d, c))
                return s == 0 || d->between_fixed() ? 1 : 0;
            if (!d->same_type(t))
                return 0;
            if (s == 0 && active)
                active->push(h);
            else if (s == 1 && redundant)
                redundant->push(h);
            return 0;
        });
}

} // namespace

void KLN3_g_node::store_bonds(int c, KLN3_h_node_stack* active, KLN3_h_node_stack* redundant, int t)
{
    store_family_bonds(this, c, active, redundant, t,
                       [](KLN3_d_node* d, int component) { return d->includes_equivalence(component); });
}

void KLN3_g_node::correct_store_bonds(int c, KLN3_h_node_stack* active, KLN3_h_node_stack* redundant, int t)
{
    store_family_bonds(this, c, active, redundant, t,
                       [](KLN3_d_node* d, int component) { return d->correct_includes_equivalence(component); });
}

void KLN3_g_node::store_all_bonds(int c, KLN3_h_node_stack* out)
{
    KLN3_flagged<KLN3_g_node*> visited(globals());
    family_walk(
        this, [&](KLN3_g_node* n) { return visited.add(n); },
        [&](KLN3_g_node*, KLN3_h_node* h, KLN3_d_node* d) {
            if (d->includes_equivalence(c))
                return h->status() != 1 || d->between_fixed() ? 1 : 0;
            out->push(h);
            return 0;
        });
}

KLN3_g_node* KLN3_g_node::store_active_and_fixed(int c, KLN3_h_node_stack* out, KLN3_d_node* excluded)
{
    // The fixed node found last in depth-first order wins; the frames keep
    // each node's count of active half-bonds still to look at.
    struct frame {
        KLN3_g_node* node;
        KLN3_d_node* excluded;
        KLN3_h_node* h;
        int left;
    };
    KLN3_flagged<KLN3_g_node*> visited(globals());
    KLN3_g_node* result = nullptr;
    std::vector<frame> frames;
    visited.add(this);
    if (fixed_not_dragged())
        result = this;
    frames.push_back({this, excluded, nullptr, KLN3_count_active(this)});
    while (!frames.empty()) {
        frame& f = frames.back();
        KLN3_h_node* h = f.left > 0 ? (f.h ? KLN3_next_bond(f.node, f.h) : KLN3_first_bond(f.node)) : nullptr;
        f.h = h;
        if (!h) {
            frames.pop_back();
            continue;
        }
        --f.left;
        KLN3_d_node* d = h->dimension_node();
        if (!d || d == f.excluded)
            continue;
        if (d->includes_equivalence(c)) {
            KLN3_g_node* far = KLN3_far_node(h);
            if (far && visited.add(far)) {
                if (far->fixed_not_dragged())
                    result = far;
                frames.push_back({far, d, nullptr, KLN3_count_active(far)});
            }
            continue;
        }
        if (h->applies_to() == c && out)
            out->push(h);
    }
    return result;
}
