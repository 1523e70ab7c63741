#include "kln3/graph/search_tree.h"

#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

namespace {

constexpr int type_parallel = 4;
constexpr int type_dependence = 15;
constexpr int type_symmetry = 103;
// The half-bond states.
constexpr int active_state = 0;
constexpr int redundant_state = 1;

KLN3_g_node* far_node(KLN3_h_node* h)
{
    return h->other() ? h->other()->gnode() : nullptr;
}

bool far_in_state(KLN3_h_node* h, int state)
{
    return h->other() && h->other()->state() == state;
}

template <typename Visit>
void for_each_bond(KLN3_g_node* node, int state, Visit visit)
{
    for (KLN3_node_iter it(node->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->state() == state)
            visit(h);
    }
}

// A parallel whose two ends share a centre.
bool parallel_with_same_centre_ends(KLN3_h_node* h)
{
    KLN3_d_node* d = h->d_node();
    KLN3_g_node* far = far_node(h);
    return d->type() == type_parallel && h->gnode() && far && h->gnode()->same_centre(far);
}

void push(KLN3_tree::h_stack* s, KLN3_h_node* h)
{
    if (s)
        s->push(h);
}

} // namespace

KLN3_tree::KLN3_tree(KLN3_g_node* start, g_stack* visited, h_stack* collected, h_stack* redundant, h_stack* links,
                     bool use_not_moving)
    : start_(start), collected_(collected), redundant_(redundant), links_(links), visited_(visited),
      use_not_moving_(use_not_moving)
{
}

KLN3_tree::~KLN3_tree()
{
    if (owns_stacks_) {
        delete collected_;
        delete redundant_;
        delete visited_;
    }
}

void KLN3_tree::clear_results()
{
    if (collected_)
        collected_->clear();
    if (redundant_)
        redundant_->clear();
    if (visited_)
        visited_->clear();
    found_ = nullptr;
    set_member_reached_ = false;
    first_flag_ = true;
    second_flag_ = false;
}

void KLN3_tree::visit_node(KLN3_g_node* node)
{
    if (visited_)
        visited_->push(node);
    const bool qualifies = use_not_moving_ ? node->fixed_not_dragged() : node->fixed_type(false) > 2;
    if (qualifies)
        found_ = node;
    if (node->still_in_set())
        set_member_reached_ = true;
}

// The parallel tree.

KLN3_parallel_tree::KLN3_parallel_tree(KLN3_g_node* start, g_stack* visited, h_stack* collected, h_stack* redundant,
                                       bool stop_on_positional, bool stop_on_found, bool use_not_moving,
                                       h_stack* links)
    : KLN3_tree(start, visited, collected, redundant, links, use_not_moving), stop_on_found_(stop_on_found),
      stop_on_positional_(stop_on_positional)
{
}

void KLN3_parallel_tree::clear_results()
{
    KLN3_tree::clear_results();
    angular_total_ = 0;
    positional_reached_ = false;
}

bool KLN3_parallel_tree::follow(KLN3_h_node* h)
{
    return far_in_state(h, active_state) && h->d_node()->type() == type_parallel;
}

bool KLN3_parallel_tree::finished()
{
    return (stop_on_positional_ && positional_reached_) || (stop_on_found_ && found_);
}

bool KLN3_parallel_tree::accept(KLN3_g_node* node)
{
    if (finished() || node->resolved())
        return false;
    visit_node(node);
    const int n = node->n_active();
    int i = 0;
    for (KLN3_node_iter it(node->h_list()); it.cur() && i < n; it.next(), ++i) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (!far_in_state(h, active_state))
            continue;
        KLN3_d_node* d = h->d_node();
        if (d->includes_angular()) {
            if (d->type() == type_parallel) {
                push(links_, h);
                continue;
            }
            angular_total_ += d->n_angular_constraints();
            if (d->purely_angular()) {
                push(collected_, h);
                angular_total_ += d->n_pnode_constraints();
            }
        }
        if (d->includes_positional() && !node->fixed_not_dragged()) {
            const bool same_as_start = node->same_centre_class() && node->same_centre(start_);
            if (!same_as_start && (node->same_centre_class() || !node->connected(node->g_comp_centre(), start_)))
                positional_reached_ = true;
        }
    }
    if (redundant_)
        for_each_bond(node, redundant_state, [this](KLN3_h_node* h) {
            KLN3_d_node* d = h->d_node();
            if (far_in_state(h, redundant_state) && !d->between_fixed() && d->purely_angular() &&
                d->type() != type_parallel)
                redundant_->push(h);
        });
    return !finished();
}

// The same-centre tree.

KLN3_same_centre_tree::KLN3_same_centre_tree(KLN3_g_node* start, g_stack* visited, h_stack* collected,
                                             h_stack* redundant, KLN3_d_node** offset_out, bool use_not_moving,
                                             h_stack* links)
    : KLN3_tree(start, visited, collected, redundant, links, use_not_moving), offset_out_(offset_out)
{
}

bool KLN3_same_centre_tree::same_centre_link(KLN3_d_node* d)
{
    return d->same_centre() && !d->minimum();
}

bool KLN3_same_centre_tree::implied_concentric_bond(KLN3_h_node* h)
{
    KLN3_d_node* d = h->d_node();
    KLN3_g_node* near = h->gnode();
    KLN3_g_node* far = far_node(h);
    return near && far && near->symmetries_of_circle() && far->symmetries_of_circle() && d->identity() &&
           !d->minimum() && d->implied_concentric();
}

bool KLN3_same_centre_tree::follow(KLN3_h_node* h)
{
    if (!far_in_state(h, active_state))
        return false;
    KLN3_d_node* d = h->d_node();
    if (same_centre_link(d))
        return true;
    if (offset_out_ && d->offset_centre()) {
        *offset_out_ = d;
        return true;
    }
    return false;
}

bool KLN3_same_centre_tree::accept(KLN3_g_node* node)
{
    if (node->resolved())
        return false;
    visit_node(node);
    if (collected_) {
        const int n = node->n_active();
        int i = 0;
        for (KLN3_node_iter it(node->h_list()); it.cur() && i < n; it.next(), ++i) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            KLN3_g_node* far = far_node(h);
            if (!far_in_state(h, active_state) || !far)
                continue;
            KLN3_d_node* d = h->d_node();
            if (same_centre_link(d) || (offset_out_ && d->offset_centre()) || parallel_with_same_centre_ends(h)) {
                push(links_, h);
            } else if (d->type() == type_dependence) {
                if (d->dependee() == node)
                    dependee_reached_ = true;
            } else if (implied_concentric_bond(h)) {
                push(links_, h);
            } else {
                if (far->same_centre(node))
                    shared_centre_bond_ = true;
                const int alias = d->to_alias_type(node);
                if (node->symmetries_of_circle() && (alias == 2 || alias == 3 || alias == 4) &&
                    !start_->correct_equivalent(node->g_comp(), node))
                    incorrect_equivalent_ = true;
                collected_->push(h);
            }
        }
    }
    if (redundant_)
        for_each_bond(node, redundant_state, [this](KLN3_h_node* h) {
            KLN3_d_node* d = h->d_node();
            if (far_in_state(h, redundant_state) && !d->between_fixed() && !same_centre_link(d) &&
                !parallel_with_same_centre_ends(h))
                redundant_->push(h);
        });
    return true;
}

// The same-centre tree between circles.

KLN3_same_centre_tree_cc::KLN3_same_centre_tree_cc(KLN3_g_node* start, g_stack* visited, h_stack* collected,
                                                   h_stack* redundant, KLN3_d_node** offset_out, bool use_not_moving,
                                                   KLN3_d_node* excluded)
    : KLN3_same_centre_tree(start, visited, collected, redundant, offset_out, use_not_moving, nullptr),
      excluded_(excluded)
{
}

bool KLN3_same_centre_tree_cc::counts_as_link(KLN3_h_node* h)
{
    KLN3_g_node* near = h->gnode();
    KLN3_g_node* far = far_node(h);
    const bool circles = near && far && near->type() == KLN3_GT_CIRCLE && far->type() == KLN3_GT_CIRCLE;
    return !circles || near->coincident_bond(far);
}

bool KLN3_same_centre_tree_cc::follow(KLN3_h_node* h)
{
    if (!far_in_state(h, active_state))
        return false;
    KLN3_d_node* d = h->d_node();
    if (d == excluded_)
        return false;
    if (same_centre_link(d))
        return counts_as_link(h);
    if (h->gnode() && h->gnode()->circle_is_effective_line())
        return true;
    if (offset_out_ && d->offset_centre()) {
        *offset_out_ = d;
        return true;
    }
    return false;
}

bool KLN3_same_centre_tree_cc::accept(KLN3_g_node* node)
{
    visit_node(node);
    if (collected_) {
        const int n = node->n_active();
        int i = 0;
        for (KLN3_node_iter it(node->h_list()); it.cur() && i < n; it.next(), ++i) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            if (!far_in_state(h, active_state))
                continue;
            KLN3_d_node* d = h->d_node();
            if (d->type() == type_dependence)
                continue;
            if (same_centre_link(d) && counts_as_link(h))
                continue;
            if (offset_out_ && d->offset_centre())
                continue;
            if (parallel_with_same_centre_ends(h) && counts_as_link(h))
                continue;
            if (implied_concentric_bond(h))
                continue;
            KLN3_g_node* far = far_node(h);
            if (far && far->same_centre(node))
                shared_centre_bond_ = true;
            collected_->push(h);
        }
    }
    if (redundant_)
        for_each_bond(node, redundant_state, [this](KLN3_h_node* h) {
            KLN3_d_node* d = h->d_node();
            if (far_in_state(h, redundant_state) && !d->between_fixed() &&
                !(same_centre_link(d) && counts_as_link(h)) &&
                !(parallel_with_same_centre_ends(h) && counts_as_link(h)))
                redundant_->push(h);
        });
    return true;
}

// The symmetry tree.

KLN3_symmetry_tree::KLN3_symmetry_tree(KLN3_g_node* start, g_stack* other_nodes, h_stack* collected,
                                       h_stack* redundant, void* spare, bool use_not_moving)
    : KLN3_tree(start, nullptr, collected, redundant, nullptr, use_not_moving), other_nodes_(other_nodes),
      spare_(spare)
{
}

bool KLN3_symmetry_tree::follow(KLN3_h_node* h)
{
    return far_in_state(h, active_state) && h->d_node()->type() == type_symmetry;
}

bool KLN3_symmetry_tree::accept(KLN3_g_node* node)
{
    visit_node(node);
    if (node != start_ && other_nodes_)
        other_nodes_->push(node);
    const int n = node->n_active();
    int i = 0;
    for (KLN3_node_iter it(node->h_list()); it.cur() && i < n; it.next(), ++i) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (far_in_state(h, active_state) && h->d_node()->type() != type_symmetry)
            push(collected_, h);
    }
    if (redundant_)
        for_each_bond(node, redundant_state, [this](KLN3_h_node* h) {
            KLN3_d_node* d = h->d_node();
            if (far_in_state(h, redundant_state) && !d->between_fixed() && d->type() != type_symmetry)
                redundant_->push(h);
        });
    return true;
}

bool KLN3_plane_hunt::follow(KLN3_h_node* h)
{
    return far_in_state(h, active_state) && KLN3_same_centre_tree::same_centre_link(h->d_node());
}
