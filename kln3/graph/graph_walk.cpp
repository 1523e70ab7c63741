#include "kln3/graph/graph_walk.h"

#include "kln3/analysis/equal_size.h"
#include "kln3/graph/all_connected_data.h"
#include "kln3/nodes/array_pattern_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

#include <cstdint>
#include <memory>

namespace {

// The node after n in its list, or null after the last.
KLN3_node* after(const KLN3_node_list* list, const KLN3_node* n)
{
    KLN3_node* next = n->next();
    return next == list->head() ? nullptr : next;
}

KLN3_node* first(const KLN3_node_list* list)
{
    return list ? list->head() : nullptr;
}

// The longest ring of renormalised partners the walk goes round.
constexpr int max_ring = 1024;

} // namespace

KLN3_graph_walk::KLN3_graph_walk(KLN3_all_connected_data* data, bool include_passive)
    : data_(data), include_passive_(include_passive)
{
}

KLN3_graph_walk::KLN3_graph_walk(KLN3_all_connected_data* data, KLN3_flagged<KLN3_basic_g_node*>* out)
    : data_(data), out_(out)
{
}

bool KLN3_graph_walk::from_node(KLN3_basic_g_node* node, KLN3_h_node* entered_by)
{
    if (node->second_visit(data_))
        return false;
    push_basic_frame(node, entered_by);
    run();
    return true;
}

void KLN3_graph_walk::from_value_node(KLN3_v_node* v)
{
    target t;
    t.node = v;
    if (v->dnode())
        t.kind = dimension_target;
    else if (v->rnode())
        t.kind = radius_target;
    else if (v->enode())
        t.kind = equation_target;
    else
        return;
    reach(t);
    run();
}

void KLN3_graph_walk::collect(KLN3_basic_g_node* node)
{
    push_basic_frame(node, nullptr);
    run();
}

void KLN3_graph_walk::breadth_first(KLN3_all_connected_data* data, KLN3_basic_g_node* start)
{
    if (start->second_visit(data))
        return;
    KLN3_kln3_globals& g = data->kln3_globals();
    std::vector<KLN3_basic_g_node*> queue;
    auto layer = std::make_unique<KLN3_flagged<KLN3_basic_g_node*>>(g);
    start->collect_connected_nodes(data, layer.get());
    for (;;) {
        // The next layer's nodes, in the order they were collected, that
        // the walk has not marked yet; their temporary marks go with the
        // layer's stack.
        queue.clear();
        const auto& stacked = layer->nodes();
        for (auto it = stacked.rbegin(); it != stacked.rend(); ++it)
            if (!data->marked(*it))
                queue.push_back(*it);
        layer.reset();
        if (queue.empty() || data->finished())
            return;
        layer = std::make_unique<KLN3_flagged<KLN3_basic_g_node*>>(g);
        for (KLN3_basic_g_node* n : queue) {
            if (data->finished())
                return;
            if (n->second_visit(data))
                continue;
            n->collect_connected_nodes(data, layer.get());
            if (data->finished())
                return;
        }
    }
}

void KLN3_graph_walk::run()
{
    target t;
    while (!frames_.empty()) {
        if (!next(frames_.back(), t)) {
            frames_.pop_back();
            continue;
        }
        reach(t);
    }
}

void KLN3_graph_walk::push_frame(frame_kind kind, KLN3_node* node, KLN3_h_node* entered)
{
    frame f;
    f.kind = kind;
    f.node = node;
    f.entered = entered;
    frames_.push_back(f);
}

void KLN3_graph_walk::push_basic_frame(KLN3_basic_g_node* node, KLN3_h_node* entered)
{
    if (node->pnode())
        push_frame(p_node_frame, node, entered);
    else if (node->variable_gnode())
        push_frame(variable_frame, node, entered);
    else if (node->equal_size())
        push_frame(equal_size_frame, node, entered);
    else
        push_frame(geometry_frame, node, entered);
}

void KLN3_graph_walk::reach(const target& t)
{
    switch (t.kind) {
    case no_target:
        return;
    case basic_target: {
        auto* b = static_cast<KLN3_basic_g_node*>(t.node);
        if (collecting()) {
            out_->add(b);
            return;
        }
        if (!b->second_visit(data_))
            push_basic_frame(b, t.entered);
        return;
    }
    case equal_size_target: {
        auto* e = static_cast<KLN3_equal_size*>(t.node);
        if (collecting()) {
            out_->add(e);
            return;
        }
        // The class is marked once; it expands only when entered through a
        // link that the walk data accepts.
        if (data_->finished() || !data_->mark(e))
            return;
        if (t.link && data_->enter_equal_size_class(t.link))
            push_frame(equal_size_frame, e, nullptr);
        return;
    }
    case dimension_target:
        push_frame(dimension_frame, t.node, nullptr);
        return;
    case radius_target:
        push_frame(radius_frame, t.node, nullptr);
        return;
    case equation_target: {
        // An equation is marked without asking finished().
        auto* e = static_cast<KLN3_v_node*>(t.node)->enode();
        if (!data_->mark(e))
            return;
        if (data_->visit_e_node(e))
            push_frame(equation_frame, e, nullptr);
        return;
    }
    }
}

bool KLN3_graph_walk::next(frame& f, target& t)
{
    t = target();
    switch (f.kind) {
    case geometry_frame:
        return next_geometry(f, t);
    case p_node_frame:
        return next_p_node(f, t);
    case variable_frame:
        return next_variable(f, t);
    case equation_frame:
        return next_equation(f, t);
    case dimension_frame:
        return next_dimension(f, t);
    case radius_frame:
        return next_radius(f, t);
    case equal_size_frame:
        return next_equal_size(f, t);
    }
    return false;
}

namespace {

void basic(KLN3_graph_walk::target& t, KLN3_basic_g_node* node, KLN3_h_node* entered)
{
    t.kind = KLN3_graph_walk::basic_target;
    t.node = node;
    t.entered = entered;
}

void value_node(KLN3_graph_walk::target& t, KLN3_v_node* v)
{
    t.node = v;
    if (v->dnode())
        t.kind = KLN3_graph_walk::dimension_target;
    else if (v->rnode())
        t.kind = KLN3_graph_walk::radius_target;
    else if (v->enode())
        t.kind = KLN3_graph_walk::equation_target;
}

void equal_size(KLN3_graph_walk::target& t, KLN3_equal_size* e, KLN3_hes_node* link)
{
    t.kind = KLN3_graph_walk::equal_size_target;
    t.node = e;
    t.link = link;
}

// The node at a half-bond's end: its geometry, or its variable.
KLN3_basic_g_node* end_node(KLN3_h_node* h)
{
    if (!h)
        return nullptr;
    if (KLN3_g_node* g = h->geometry_node())
        return g;
    return h->variable_gnode();
}

// Both dimensions ends lie in the same rigid set.
bool same_set(KLN3_g_node* a, KLN3_g_node* b)
{
    if (!a || !b || !a->still_in_set() || !b->still_in_set())
        return false;
    KLN3_set_g_node* s = a->set();
    return s && s == b->set();
}

} // namespace

bool KLN3_graph_walk::next_bond_step(frame& f, KLN3_h_node* h, target& t, bool removed)
{
    KLN3_h_node* far = h->other();
    KLN3_g_node* fg = far ? far->geometry_node() : nullptr;
    KLN3_d_node* d = h->dimension_node();
    for (;;) {
        switch (f.sub) {
        case 2:
            if (!fg) {
                f.sub = 6;
                continue;
            }
            f.answer = data_->cross_bond(h);
            f.sub = 3;
            if (f.answer && far->p_node() && data_->follow_bond_p_node(far)) {
                basic(t, far->p_node(), far);
                return true;
            }
            continue;
        case 3:
            f.sub = 4;
            if (f.answer) {
                basic(t, fg, far);
                return true;
            }
            continue;
        case 4:
            f.sub = 5;
            if (d && d->hes_node()) {
                equal_size(t, d->hes_node()->equal_size(), d->hes_node());
                return true;
            }
            continue;
        case 5:
            f.sub = 7;
            if (KLN3_cf_node* cf = d ? d->cf_of_variable_g() : nullptr) {
                if (data_->follow_to_variable(cf)) {
                    basic(t, cf->variable_g(), nullptr);
                    return true;
                }
            }
            continue;
        case 6:
            f.sub = 7;
            if (!removed && far && far->variable_gnode() && data_->cross_bond_to_variable(h)) {
                data_->cross_bond(h);
                basic(t, far->variable_gnode(), far);
                return true;
            }
            continue;
        case 7:
            f.sub = 8;
            if (collecting() && d && d->third_bgnode() && data_->follow_third_node(d)) {
                basic(t, d->third_bgnode(), nullptr);
                return true;
            }
            continue;
        default:
            return false;
        }
    }
}

bool KLN3_graph_walk::next_radius_step(frame& f, KLN3_node* entry, target& t)
{
    auto* hr = static_cast<KLN3_hr_node*>(entry);
    KLN3_r_node* r = hr->v_node() ? hr->v_node()->rnode() : nullptr;
    if (!r)
        return false;
    for (;;) {
        switch (f.sub) {
        case 1:
            data_->meet_r_node(r);
            if (KLN3_cf_node* cf = r->cf_of_variable_g()) {
                if (data_->follow_to_variable(cf)) {
                    f.sub = 3;
                    basic(t, cf->variable_g(), nullptr);
                    return true;
                }
            }
            f.sub = 2;
            continue;
        case 2:
            f.sub = 3;
            if (r->equal_size()) {
                equal_size(t, r->equal_size(), r->hes_node());
                return true;
            }
            continue;
        default:
            return false;
        }
    }
}

bool KLN3_graph_walk::next_geometry(frame& f, target& t)
{
    auto* b = static_cast<KLN3_basic_g_node*>(f.node);
    KLN3_g_node* g = b->gnode();
    KLN3_set_g_node* s = b->set_gnode();
    for (;;) {
        switch (f.phase) {
        case 0: { // the bonds of the active list
            if (f.index == 0) {
                f.cursor = first(b->h_list());
                f.index = 1;
                f.sub = 0;
            }
            auto* h = static_cast<KLN3_h_node*>(f.cursor);
            if (!h) {
                f.phase = 1;
                f.index = 0;
                continue;
            }
            if (f.sub == 0) {
                KLN3_h_node* far = h->other();
                KLN3_d_node* d = h->dimension_node();
                const bool skip = h == f.entered || h->status() > 2 ||
                                  (d && same_set(g, far ? far->geometry_node() : nullptr) && !d->renormalised() &&
                                   !d->cf_of_variable_g() && !data_->walk_inside_sets());
                if (skip) {
                    f.cursor = after(b->h_list(), h);
                    continue;
                }
                f.sub = 1;
                if (h->p_node() && data_->follow_bond_p_node(h)) {
                    f.sub = 2;
                    basic(t, h->p_node(), h);
                    return true;
                }
                f.sub = 2;
            }
            if (next_bond_step(f, h, t, false))
                return true;
            f.cursor = after(b->h_list(), h);
            f.sub = 0;
            continue;
        }
        case 1: { // children
            KLN3_g_node* c = g ? g->child(f.index++) : nullptr;
            if (!c) {
                f.phase = 2;
                f.index = 0;
                continue;
            }
            if (data_->follow_child(c)) {
                basic(t, c, nullptr);
                return true;
            }
            continue;
        }
        case 2: // parent
            f.phase = 3;
            if (g && g->parent() && data_->follow_parent(g)) {
                basic(t, g->parent(), nullptr);
                return true;
            }
            continue;
        case 3: // angular node
            f.phase = 4;
            if (KLN3_g_node* an = g ? g->current_angular() : nullptr; an && data_->follow_angular(g)) {
                basic(t, an, nullptr);
                return true;
            }
            continue;
        case 4: // radial node
            f.phase = 5;
            if (g && g->radial_partner() && data_->follow_radial(g)) {
                basic(t, g->radial_partner(), nullptr);
                return true;
            }
            continue;
        case 5: // the rigid set that still holds the geometry
            f.phase = 6;
            f.index = 0;
            if (g && g->still_in_set() && g->set() && data_->enter_set(g->set())) {
                basic(t, g->set(), nullptr);
                return true;
            }
            continue;
        case 6: { // radius half-bonds
            if (f.index == 0) {
                f.cursor = first(b->hr_list());
                f.index = 1;
                f.sub = 0;
            }
            KLN3_node* entry = f.cursor;
            if (!entry) {
                f.phase = 7;
                f.index = 0;
                continue;
            }
            if (f.sub == 0) {
                auto* hr = static_cast<KLN3_hr_node*>(entry);
                // Depth first the walk goes on while the half-bonds are
                // active and asks for each; breadth first it meets them all.
                if (!collecting() && !hr->active()) {
                    f.phase = 7;
                    f.index = 0;
                    continue;
                }
                if (!collecting() && !data_->follow_radius_bond(hr)) {
                    f.cursor = after(b->hr_list(), entry);
                    continue;
                }
                f.sub = 1;
            }
            if (next_radius_step(f, entry, t))
                return true;
            f.cursor = after(b->hr_list(), entry);
            f.sub = 0;
            continue;
        }
        case 7: { // renormalised partners
            if (f.index == 0) {
                f.cursor = first(b->h_list());
                f.index = 1;
            }
            auto* h = static_cast<KLN3_h_node*>(f.cursor);
            if (!h) {
                f.phase = 8;
                f.index = 0;
                continue;
            }
            f.cursor = after(b->h_list(), h);
            KLN3_d_node* d = h->dimension_node();
            if (d && h->status() <= 2 && d->renormalised()) {
                if (KLN3_g_node* target_node = data_->renormalised_target(h)) {
                    basic(t, target_node, nullptr);
                    return true;
                }
            }
            continue;
        }
        case 8: { // removed half-bonds
            if (f.index == 0) {
                f.index = 1;
                f.sub = 0;
                f.cursor = b->pruned_list()->empty() || !data_->cross_removed_bonds() ? nullptr
                                                                                      : first(b->pruned_list());
            }
            auto* h = static_cast<KLN3_h_node*>(f.cursor);
            if (!h) {
                f.phase = 9;
                f.index = 0;
                continue;
            }
            if (f.sub == 0) {
                if (h == f.entered) {
                    f.cursor = after(b->pruned_list(), h);
                    continue;
                }
                f.sub = 2;
            }
            if (next_bond_step(f, h, t, true))
                return true;
            f.cursor = after(b->pruned_list(), h);
            f.sub = 0;
            continue;
        }
        case 9: { // breadth first only: third-node links
            if (!collecting() || !g) {
                f.phase = 10;
                f.index = 0;
                continue;
            }
            if (f.index == 0) {
                f.cursor = first(g->h3_list());
                f.index = 1;
                f.sub = 0;
            }
            auto* hx = static_cast<KLN3_hx_node*>(f.cursor);
            if (!hx) {
                f.phase = 10;
                f.index = 0;
                continue;
            }
            KLN3_d_node* d = hx->dimension_node();
            if (f.sub == 0) {
                if (!d || !data_->follow_third_node_bond(hx)) {
                    f.cursor = after(g->h3_list(), hx);
                    continue;
                }
                f.sub = 1;
                if (KLN3_basic_g_node* e = end_node(d->active())) {
                    basic(t, e, nullptr);
                    return true;
                }
            }
            f.sub = 0;
            f.cursor = after(g->h3_list(), hx);
            if (KLN3_basic_g_node* e = end_node(d->active() ? d->active()->other() : nullptr)) {
                basic(t, e, nullptr);
                return true;
            }
            continue;
        }
        case 10: { // breadth first only: pattern instances and array patterns
            if (!collecting() || !g) {
                f.phase = 11;
                f.index = 0;
                continue;
            }
            // An array pattern's instances, then a linear or circular
            // pattern's array patterns.
            KLN3_array_pattern_g_node* ap = g->array_pattern_gnode();
            const int n_instances = ap ? ap->n_instances() : 0;
            const bool pattern = g->a_linear_pattern() || g->a_circular_pattern();
            const int n_total = n_instances + (pattern ? g->n_array_patterns() : 0);
            if (f.index >= n_total) {
                f.phase = 11;
                f.index = 0;
                continue;
            }
            const int i = f.index++;
            KLN3_g_node* n = i < n_instances ? ap->instance(i) : g->array_pattern(i - n_instances);
            if (n) {
                basic(t, n, nullptr);
                return true;
            }
            continue;
        }
        case 11: { // a rigid set's members
            if (!s) {
                f.phase = 14;
                continue;
            }
            if (f.index == 0) {
                f.cursor = first(s->sinodes());
                f.index = 1;
            }
            auto* si = static_cast<KLN3_si_node*>(f.cursor);
            if (!si) {
                f.phase = 12;
                continue;
            }
            if (!collecting() && !include_passive_ && si->passive()) {
                f.phase = 12;
                continue;
            }
            f.cursor = after(s->sinodes(), si);
            if (si->split_from_set() || !si->gnode())
                continue;
            if (collecting() && !data_->follow_set_member(si))
                continue;
            basic(t, si->gnode(), nullptr);
            return true;
        }
        case 12: // the super set the set belongs to
            f.phase = 13;
            f.index = 0;
            if (s->inside_super_set()) {
                basic(t, s->inside_super_set(), nullptr);
                return true;
            }
            continue;
        case 13: { // a super set's rigid mates
            if (f.index >= s->n_rigid_mates()) {
                f.phase = 14;
                continue;
            }
            KLN3_set_g_node* m = s->mate_transform_set(f.index++);
            if (m && data_->follow_mate(m)) {
                basic(t, m, nullptr);
                return true;
            }
            continue;
        }
        case 14: // an angular node's base
            f.phase = 15;
            if (g && g->angular_base() && data_->follow_angular_base(g)) {
                basic(t, g->angular_base(), nullptr);
                return true;
            }
            continue;
        case 15: // a radial node's base
            f.phase = 16;
            if (g && g->radial_base() && data_->follow_radial(g)) {
                basic(t, g->radial_base(), nullptr);
                return true;
            }
            continue;
        default:
            return false;
        }
    }
}

bool KLN3_graph_walk::next_p_node(frame& f, target& t)
{
    KLN3_p_node* p = static_cast<KLN3_basic_g_node*>(f.node)->pnode();
    KLN3_h_node* own = p->h_node();
    for (;;) {
        switch (f.phase) {
        case 0: {
            f.phase = 1;
            KLN3_g_node* geometry = own && own->geometry_node() ? own->geometry_node() : p->geometry_node();
            if (!f.entered && geometry && data_->follow_p_node_geometry(p)) {
                basic(t, geometry, nullptr);
                return true;
            }
            continue;
        }
        case 1: {
            f.phase = 2;
            f.index = 0;
            KLN3_basic_g_node* partner = own ? end_node(own->other()) : nullptr;
            if (!f.entered && partner && data_->follow_p_node_partner(p)) {
                basic(t, partner, nullptr);
                return true;
            }
            continue;
        }
        case 2: { // its radius nodes
            if (f.index == 0) {
                f.cursor = first(p->hr_list());
                f.index = 1;
                f.sub = 0;
            }
            KLN3_node* entry = f.cursor;
            if (!entry || (!collecting() && !static_cast<KLN3_hr_node*>(entry)->active()))
                return false;
            if (f.sub == 0)
                f.sub = 1;
            if (next_radius_step(f, entry, t))
                return true;
            f.cursor = after(p->hr_list(), entry);
            f.sub = 0;
            continue;
        }
        default:
            return false;
        }
    }
}

bool KLN3_graph_walk::next_variable(frame& f, target& t)
{
    KLN3_variable_g_node* v = static_cast<KLN3_basic_g_node*>(f.node)->variable_gnode();
    for (;;) {
        switch (f.phase) {
        case 0: { // its half-bonds
            if (f.index == 0) {
                f.cursor = first(v->h_list());
                f.index = 1;
            }
            auto* h = static_cast<KLN3_h_node*>(f.cursor);
            if (!h) {
                f.phase = 1;
                f.index = 0;
                continue;
            }
            f.cursor = after(v->h_list(), h);
            if (h == f.entered || h->status() > 2)
                continue;
            data_->cross_bond(h);
            if (!data_->cross_bond_from_variable(h))
                continue;
            if (KLN3_basic_g_node* far = end_node(h->other())) {
                basic(t, far, h->other());
                return true;
            }
            continue;
        }
        case 1: { // its uses
            if (f.index == 0) {
                f.cursor = first(v->cf_list());
                f.index = 1;
            }
            auto* cf = static_cast<KLN3_cf_node*>(f.cursor);
            if (!cf)
                return false;
            f.cursor = after(v->cf_list(), cf);
            if (cf->vnode() && data_->follow_variable_use(cf)) {
                value_node(t, cf->vnode());
                if (t.kind != no_target)
                    return true;
            }
            continue;
        }
        default:
            return false;
        }
    }
}

bool KLN3_graph_walk::next_equation(frame& f, target& t)
{
    auto* e = static_cast<KLN3_e_node*>(f.node);
    const auto& terms = e->terms();
    // The terms in the order they were added (the stack reads the most
    // recent first).
    while (f.index < terms.size()) {
        KLN3_cf_node* cf = terms[static_cast<std::uint64_t>(terms.size() - 1 - f.index)];
        ++f.index;
        if (cf && cf->variable_g() && data_->follow_to_variable(cf)) {
            basic(t, cf->variable_g(), nullptr);
            return true;
        }
    }
    return false;
}

bool KLN3_graph_walk::next_dimension(frame& f, target& t)
{
    auto* d = static_cast<KLN3_v_node*>(f.node)->dnode();
    for (;;) {
        switch (f.phase) {
        case 0: { // the ends of the dimension and of its renormalised partners
            auto* cur = static_cast<KLN3_d_node*>(f.cursor ? f.cursor : d);
            f.cursor = cur;
            KLN3_h_node* first_end = cur->active();
            KLN3_h_node* end = f.sub == 0 ? first_end : (first_end ? first_end->other() : nullptr);
            if (f.sub == 0) {
                f.sub = 1;
            } else {
                f.sub = 0;
                KLN3_d_node* partner = cur->renormalised() ? cur->renormalise_partner() : nullptr;
                if (!partner || partner == d || ++f.index >= max_ring) {
                    f.phase = 1;
                    f.cursor = nullptr;
                } else {
                    f.cursor = partner;
                }
            }
            // The ends are entered without a bond, so the walk data is
            // still offered the dimension from them.
            if (KLN3_basic_g_node* n = end_node(end)) {
                basic(t, n, nullptr);
                return true;
            }
            continue;
        }
        case 1: { // a curve-length dimension's parameter node's geometry
            f.phase = 2;
            KLN3_p_node* p = d->curve_length_p_node();
            KLN3_g_node* geometry = p ? (p->h_node() && p->h_node()->geometry_node() ? p->h_node()->geometry_node()
                                                                                      : p->geometry_node())
                                      : nullptr;
            if (geometry) {
                basic(t, geometry, nullptr);
                return true;
            }
            continue;
        }
        case 2: // an equal-dimension dimension's class
            f.phase = 3;
            if (d->hes_node()) {
                equal_size(t, d->hes_node()->equal_size(), d->hes_node());
                return true;
            }
            continue;
        default:
            return false;
        }
    }
}

bool KLN3_graph_walk::next_radius(frame& f, target& t)
{
    if (f.phase != 0)
        return false;
    f.phase = 1;
    auto* r = static_cast<KLN3_v_node*>(f.node)->rnode();
    if (KLN3_basic_g_node* n = r->bgnode()) {
        basic(t, n, nullptr);
        return true;
    }
    return false;
}

bool KLN3_graph_walk::next_equal_size(frame& f, target& t)
{
    auto* e = static_cast<KLN3_basic_g_node*>(f.node)->equal_size();
    for (;;) {
        switch (f.phase) {
        case 0: { // its links
            if (f.index == 0) {
                f.cursor = first(e->hes_list());
                f.index = 1;
                f.sub = 0;
            }
            auto* hes = static_cast<KLN3_hes_node*>(f.cursor);
            if (!hes) {
                f.phase = 1;
                f.index = 0;
                continue;
            }
            if (f.sub == 0) {
                if (!data_->follow_equal_size_member(hes)) {
                    f.cursor = after(e->hes_list(), hes);
                    continue;
                }
                f.sub = 1;
                if (KLN3_d_node* d = hes->dimension_node()) {
                    if (KLN3_basic_g_node* n = end_node(d->active())) {
                        basic(t, n, nullptr);
                        return true;
                    }
                }
            }
            if (f.sub == 1) {
                f.sub = 2;
                if (KLN3_d_node* d = hes->dimension_node()) {
                    KLN3_h_node* second = d->active() ? d->active()->other() : nullptr;
                    if (KLN3_basic_g_node* n = end_node(second)) {
                        basic(t, n, nullptr);
                        return true;
                    }
                } else if (KLN3_r_node* r = hes->radius_node()) {
                    if (r->bgnode()) {
                        basic(t, r->bgnode(), nullptr);
                        return true;
                    }
                }
            }
            f.sub = 0;
            f.cursor = after(e->hes_list(), hes);
            continue;
        }
        case 1: { // the radius nodes of an equal-dimension class
            if (!e->equal_dimension_value())
                return false;
            if (f.index == 0) {
                f.cursor = first(e->hr_list());
                f.index = 1;
                f.sub = 0;
            }
            KLN3_node* entry = f.cursor;
            if (!entry)
                return false;
            if (f.sub == 0) {
                auto* hr = static_cast<KLN3_hr_node*>(entry);
                if (!collecting() && !hr->active())
                    return false;
                if (!collecting() && !data_->follow_radius_bond(hr)) {
                    f.cursor = after(e->hr_list(), entry);
                    continue;
                }
                f.sub = 1;
            }
            if (next_radius_step(f, entry, t))
                return true;
            f.cursor = after(e->hr_list(), entry);
            f.sub = 0;
            continue;
        }
        default:
            return false;
        }
    }
}

// The walk steps of the nodes.

bool KLN3_basic_g_node::all_connected(KLN3_all_connected_data* data, KLN3_h_node* entered_by, bool include_passive)
{
    KLN3_graph_walk walk(data, include_passive);
    return walk.from_node(this, entered_by);
}

bool KLN3_basic_g_node::second_visit(KLN3_all_connected_data* data)
{
    if (data->finished() || !data->mark(this))
        return true;
    bool go = true;
    if (KLN3_g_node* g = gnode())
        go = data->visit_g_node(g);
    else if (KLN3_p_node* p = pnode())
        go = data->visit_p_node(p);
    else if (KLN3_variable_g_node* v = variable_gnode())
        go = data->visit_variable(v);
    else if (KLN3_equal_size* e = equal_size())
        go = data->visit_equal_size(e);
    return !go;
}

void KLN3_basic_g_node::collect_connected_nodes(KLN3_all_connected_data* data, KLN3_flagged<KLN3_basic_g_node*>* out)
{
    KLN3_graph_walk walk(data, out);
    walk.collect(this);
}

void KLN3_basic_g_node::breadth_first(KLN3_all_connected_data* data)
{
    KLN3_graph_walk::breadth_first(data, this);
}

void KLN3_v_node::all_connected(KLN3_all_connected_data* data, bool include_passive)
{
    KLN3_graph_walk walk(data, include_passive);
    walk.from_value_node(this);
}
