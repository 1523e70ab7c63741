// Component walks: rigid groups joined by set membership, components joined
// by one bond type, dependence trees and set hierarchies that the solver
// treats as one, and the small operations on the nodes they find. Every walk
// runs over an explicit stack, so a long chain of nodes never deepens the
// call stack.

#include "kln2/nodes/g_node.h"

#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/fix_record.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node_walk.h"
#include "kln2/nodes/node_lists.h"
#include "kln2_types.h"

using namespace kln2_g_node_walk;

namespace {

bool is_dependence(const KLN2_d_node* d) { return d->type == KLN_DEPENDENCE || d->type == KLN_SIMPLE_DEPENDENCE; }

} // namespace

// --- The set-membership walker -------------------------------------------------------------------

void KLN2_g_node::walk_set_bonds(KLN2_flag* flag, KLN2_g_node_stack* nodes, KLN2_h_node_stack* bonds_out,
                                 bool follow_passive, bool follow_all, bool skip_tested, bool with_members) {
    if (flag == nullptr || flag->bit() == 0)
        return;
    auto enter = [&](KLN2_g_node* node) {
        if (nodes != nullptr)
            nodes->push(node);
        flag->set_mark(node);
    };
    // Each frame walks its node's bond ring, then its members.
    walk_stack frames;
    enter(this);
    frames.push(frame_of(this, true));
    while (frames.size() > 0) {
        frame& f = frames.top();
        KLN2_h_node* entry = next_entry(f);
        if (entry != nullptr) {
            if (!follow_all) {
                if (!follow_passive && entry->passive != 0) {
                    // Passive entries sit at the tail: the walk ends here.
                    f.remaining = 0;
                    continue;
                }
                if (follow_passive && both_halves_passive(entry))
                    continue;
            }
            KLN2_d_node* d = entry->d_node();
            if (!d->is_set_membership() || (skip_tested && d->outside_main_list()))
                continue;
            KLN2_g_node* far = entry->far_node();
            if (far == nullptr || flag->is_marked(far))
                continue;
            if (bonds_out != nullptr)
                bonds_out->push(entry);
            enter(far);
            frames.push(frame_of(far, true));
            continue;
        }
        if (with_members) {
            KLN2_g_node* owner = f.node;
            KLN2_g_node* member = owner->member_g_node(f.member);
            if (member != nullptr) {
                ++f.member;
                if (member != owner && !flag->is_marked(member)) {
                    enter(member);
                    frames.push(frame_of(member, true));
                }
                continue;
            }
        }
        frames.pop(nullptr);
    }
}

void KLN2_g_node::walk_connected(KLN2_flag* flag, KLN2_g_node_stack* out) {
    if (flag == nullptr || flag->bit() == 0)
        return;
    auto enter = [&](KLN2_g_node* node) {
        if (flag->is_marked(node))
            return false;
        flag->set_mark(node);
        if (out != nullptr)
            out->push(node);
        return true;
    };
    auto follow = [](KLN2_g_node*, KLN2_h_node* entry) -> KLN2_g_node* {
        return entry->d_node()->is_set_membership() ? entry->far_node() : KLN2_bond_other_g_node(entry);
    };
    depth_first(this, false, enter, follow);
}

// --- Components by bond type ------------------------------------------------------------------------

namespace {

template <class Visit>
void component_of_type(KLN2_g_node* start, int type, KLN2_flag& flag, Visit&& visit) {
    auto enter = [&](KLN2_g_node* node) {
        if (flag.is_marked(node))
            return false;
        flag.set_mark(node);
        visit(node);
        return true;
    };
    auto follow = [&](KLN2_g_node*, KLN2_h_node* entry) -> KLN2_g_node* {
        KLN2_d_node* d = entry->d_node();
        if (d->type != type && !d->is_set_membership())
            return nullptr;
        return entry->far_node();
    };
    if (flag.bit() != 0)
        depth_first(start, false, enter, follow);
}

} // namespace

void KLN2_g_node::collect_component_of_type(int type, KLN2_g_node_stack* out) {
    KLN2_auto_reset_flag flag(this);
    component_of_type(this, type, flag, [out](KLN2_g_node* node) { out->push(node); });
}

void KLN2_g_node::collect_bonds_leaving_component(int component_type, int bond_type, KLN2_h_node_stack* out) {
    KLN2_auto_reset_flag flag(this);
    KLN2_g_node_stack component;
    component_of_type(this, component_type, flag, [&component](KLN2_g_node* node) { component.push(node); });
    for (std::uint64_t i = component.size(); i-- > 0;) {
        KLN2_g_node* node = component[i];
        each_entry(node->bonds, false, [&](KLN2_h_node* entry) {
            KLN2_g_node* far = entry->far_node();
            if (entry->d_node()->type == bond_type && !(far != nullptr && node->shares_coincidence_class(far)))
                out->push(entry);
            return false;
        });
    }
}

// --- Status spreading ------------------------------------------------------------------------------------

namespace {

// This node, the nodes joined to it by set membership (passive memberships
// with an active half included) and their members.
void rigid_group(KLN2_g_node* start, KLN2_auto_reset_flag& flag, KLN2_g_node_stack& nodes) {
    if (flag.bit() == 0)
        return;
    nodes.push(start);
    flag.set_mark(start);
    each_entry(start->bonds, true, [&](KLN2_h_node* entry) {
        if (!entry->d_node()->is_set_membership() || both_halves_passive(entry))
            return false;
        KLN2_g_node* far = entry->far_node();
        if (far != nullptr && !flag.is_marked(far))
            far->walk_set_bonds(&flag, &nodes, nullptr, true, false, false, true);
        return false;
    });
    for (int i = 0; KLN2_g_node* member = start->member_g_node(i); ++i)
        if (member != start && !flag.is_marked(member))
            member->walk_set_bonds(&flag, &nodes, nullptr, true, false, false, true);
}

} // namespace

void KLN2_g_node::mark_component_under_defined(int fix_flags_value) {
    KLN2_auto_reset_flag flag(this);
    KLN2_g_node_stack nodes;
    rigid_group(this, flag, nodes);
    for (int i = 0; i < nodes.size(); ++i) {
        nodes[i]->set_status(UNDER_DEF, 0);
        nodes[i]->fix_flags = fix_flags_value;
    }
}

void KLN2_g_node::mark_component_well_defined() {
    KLN2_auto_reset_flag flag(this);
    KLN2_g_node_stack nodes;
    rigid_group(this, flag, nodes);
    for (int i = 0; i < nodes.size(); ++i) {
        nodes[i]->set_status(WELL_DEF, 0);
        nodes[i]->fix_flags = 0;
    }
}

// --- Dependence and set trees ------------------------------------------------------------------------------

void KLN2_g_node::collect_dependence_sources(KLN2_g_node_stack* out) {
    KLN2_auto_flag flag(&manager_globals->flag_pool());
    if (flag.bit() == 0)
        return;
    KLN2_g_node_stack visited;
    auto enter = [&](KLN2_g_node* node) {
        flag.set_mark(node);
        visited.push(node);
        return true;
    };
    auto follow = [&](KLN2_g_node* node, KLN2_h_node* entry) -> KLN2_g_node* {
        KLN2_d_node* d = entry->d_node();
        if (!is_dependence(d) || d->dependence_g_node2() != node)
            return nullptr;
        KLN2_g_node* source = d->dependence_g_node1();
        if (source == nullptr || flag.is_marked(source))
            return nullptr;
        out->push(source);
        return source;
    };
    depth_first(this, false, enter, follow);
    for (int i = 0; i < visited.size(); ++i)
        flag.clear_mark(visited[i]);
}

bool KLN2_g_node::spread_keep_on_prepare(KLN2_flag* flag, KLN2_g_node_stack* out) {
    if (flag == nullptr || flag->bit() == 0)
        return false;
    // The nodes still to visit, and the order of the neighbours of each: the
    // neighbours are pushed in reverse so that they are visited in order.
    KLN2_g_node_stack pending;
    pending.push(this);
    KLN2_g_node* node = nullptr;
    while (pending.pop(&node)) {
        if (flag->is_marked(node))
            continue;
        if (node->as_variable_node() == nullptr && !node->is_internal_kind())
            if (KLN2_geometry* g = node->full_geometry())
                g->set_reset_on_prepare(false);
        flag->set_mark(node);
        if (out != nullptr)
            out->push(node);

        KLN2_g_node_stack next;
        for (int i = 0; KLN2_g_node* member = node->member_g_node(i); ++i)
            next.push(member);
        if (KLN2_g_node* source = node->source_node(); source != nullptr && source != node)
            next.push(source);
        each_entry(node->bonds, true, [&](KLN2_h_node* entry) {
            if (is_dependence(entry->d_node()))
                if (KLN2_g_node* far = entry->far_node())
                    next.push(far);
            return false;
        });
        if (auto* record = node->fix_record; record != nullptr && record->handle != nullptr)
            next.push(record->handle);
        if (KLN2_g_node* set = node->my_set(false))
            next.push(set);
        if (KLN2_node_list* members = node->member_list())
            members->for_each([&next](KLN2_node* n) {
                if (KLN2_g_node* g = n->as_g_node(); g != nullptr && !g->is_internal_kind())
                    next.push(g);
                return 0;
            });
        for (int i = 0; i < next.size(); ++i)
            if (!flag->is_marked(next[i]))
                pending.push(next[i]);
    }
    return true;
}

bool KLN2_spread_keep_on_prepare_over_list(KLN2_node_list* list, KLN2_flag* flag, KLN2_g_node_stack* out) {
    if (list == nullptr)
        return false;
    bool all = true;
    list->for_each([&](KLN2_node* n) {
        KLN2_g_node* node = n->as_g_node();
        if (node == nullptr || (flag != nullptr && flag->is_marked(node)))
            return 0;
        if (KLN2_node_list* members = node->member_list())
            all = KLN2_spread_keep_on_prepare_over_list(members, flag, out) && all;
        if (node->is_internal_kind() || node->as_variable_node() != nullptr)
            return 0;
        const KLN2_geometry* g = node->full_geometry();
        if (g != nullptr && !g->test_flag(0) && !(flag != nullptr && flag->is_marked(node)))
            all = node->spread_keep_on_prepare(flag, out) && all;
        return 0;
    });
    return all;
}

bool KLN2_g_node::collect_owning_sets(KLN2_g_node_stack* out) {
    KLN2_auto_flag flag(&manager_globals->flag_pool());
    KLN2_g_node* source = source_node();
    if (source == nullptr || flag.bit() == 0)
        return true;
    KLN2_g_node_stack pushed;
    auto take = [&](KLN2_g_node* set) {
        if (set == nullptr || flag.is_marked(set))
            return;
        out->push(set);
        pushed.push(set);
        flag.set_mark(set);
    };
    take(source->my_set(false));
    for (int i = 0; KLN2_g_node* member = source->member_g_node(i); ++i)
        take(member->my_set(false));
    for (int i = 0; i < pushed.size(); ++i)
        flag.clear_mark(pushed[i]);
    return true;
}

bool KLN2_collect_non_rigid_sets(KLN2_g_node* set_node, KLN2_g_node_stack* out) {
    KLN2_g_node* source = set_node != nullptr ? set_node->source_node() : nullptr;
    KLN2_g_node* set = source != nullptr ? source->as_non_rigid_set() : nullptr;
    if (set == nullptr)
        return false;
    out->push(set);
    for (int i = 0; KLN2_g_node* member = source->member_g_node(i); ++i) {
        KLN2_g_node* member_set = member->as_non_rigid_set();
        if (member_set == nullptr)
            return false;
        out->push(member_set);
    }
    return true;
}

void KLN2_collect_tree_items(KLN2_g_node* item, KLN2_g_node_stack* stack) {
    // Children first: each frame walks its item's members, then the item.
    struct step {
        KLN2_g_node* item;
        int member;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<step, 32> frames;
    frames.push(step{item, 0});
    while (frames.size() > 0) {
        step& s = frames.top();
        KLN2_g_node* member = s.item->member_g_node(s.member);
        if (member != nullptr) {
            ++s.member;
            frames.push(step{member, 0});
            continue;
        }
        stack->push(s.item);
        frames.pop(nullptr);
    }
}

// --- Operations on found nodes ------------------------------------------------------------------------------

void KLN2_mark_stack_nodes(KLN2_g_node_stack* stack, KLN2_flag* flag, bool mark) {
    for (int i = 0; i < stack->size(); ++i) {
        if (mark)
            flag->set_mark((*stack)[i]);
        else
            flag->clear_mark((*stack)[i]);
    }
}

void KLN2_g_node::set_connected_work_values(int value) {
    KLN2_g_node_stack nodes;
    collect_connected_nodes(&nodes, nullptr, false);
    for (int i = 0; i < nodes.size(); ++i)
        nodes[i]->work_value = value;
}

void KLN2_g_node::front_bonds() {
    KLN2_h_node_stack collected;
    each_entry(bonds, false, [&collected](KLN2_h_node* entry) {
        if (!entry->d_node()->is_pattern_internal())
            collected.push(entry);
        return false;
    });
    // The most recent first: the first collected ends at the head.
    for (int i = 0; i < collected.size(); ++i)
        collected[i]->move_to_list_head();
}
