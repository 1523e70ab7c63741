// The geometry-node and value-node lists and the walks that the solve stages
// run over them.

#include "kln2/nodes/node_lists.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/heap.h"
#include "kln2/nodes/p_node.h"
#include "kln2_types.h"

#include <memory>

// --- List kinds ------------------------------------------------------------------------------------

KLN2_ds_g_node_list::KLN2_ds_g_node_list(const char* name, KLN2_idimension_system* system)
    : KLN2_g_node_list(system, name), name_(name) {}

KLN2_idimension_system* KLN2_ds_g_node_list::system() const { return static_cast<KLN2_idimension_system*>(owner); }

KLN2_set_g_node_list::KLN2_set_g_node_list(KLN2_g_node* set_node) : KLN2_g_node_list(set_node) {}

KLN2_g_node* KLN2_set_g_node_list::set_node() const { return owner != nullptr ? owner->as_g_node() : nullptr; }

// --- Iteration with members --------------------------------------------------------------------------

void KLN2_g_node_list_iter::first() {
    while (parents_.size() > 0)
        parents_.pop(nullptr);
    current_ = list_ != nullptr ? KLN2_as_g_node(list_->head()) : nullptr;
}

void KLN2_g_node_list_iter::advance() {
    if (current_ == nullptr)
        return;
    if (KLN2_node_list* members = current_->member_list(); members != nullptr && members->head() != nullptr) {
        parents_.push(current_);
        current_ = KLN2_as_g_node(members->head());
        return;
    }
    KLN2_node* next = current_;
    while (true) {
        next = next->next();
        if (parents_.size() > 0) {
            KLN2_g_node* parent = parents_.top();
            if (next == parent->member_list()->head()) {
                // Back at the first member: on after the parent.
                parents_.pop(nullptr);
                next = parent;
                continue;
            }
        } else if (next == list_->head()) {
            current_ = nullptr;
            return;
        }
        current_ = KLN2_as_g_node(next);
        return;
    }
}

// --- Geometry-node list operations ---------------------------------------------------------------------

void KLN2_g_node_list::clear_marks(const KLN2_flag& flag) {
    const std::uint32_t bit = flag.bit();
    for_each_recursive([bit](KLN2_g_node* node) { node->marks &= ~bit; });
}

void KLN2_g_node_list::clear_coincidence_classes() {
    for_each_recursive([](KLN2_g_node* node) { node->coincidence_class = 0; });
}

void KLN2_g_node_list::sort_by_priority() {
    const int n = KLN2_count_circular_list(this);
    if (n == 0)
        return;
    KLN2_g_heap heap;
    KLN2_manager_globals* context = head()->context();
    for_each([&heap, context](KLN2_node* node) {
        if (KLN2_g_node* g = node->as_g_node())
            heap.insert(new KLN2_g_heap_object(g), context);
        return 0;
    });
    while (KLN2_heap_object* top = heap.pop_top()) {
        static_cast<KLN2_g_heap_object*>(top)->node->move_to_list_head();
        delete top;
    }
}

namespace {

// Clears the work values and the flag's bit of a node's parameter nodes.
void clear_p_nodes(KLN2_g_node* node, std::uint32_t bit) {
    if (node->p_nodes == nullptr)
        return;
    node->p_nodes->for_each([bit](KLN2_node* p) {
        p->work_value = 0;
        p->marks &= ~bit;
        return 0;
    });
}

} // namespace

void KLN2_g_node_list::distribute_to_partitions(KLN2_g_node_list** partitions, std::uint32_t flag_bit) {
    for_each([&](KLN2_node* node) {
        const int k = node->work_value;
        node->work_value = 0;
        node->marks &= ~flag_bit;
        if (KLN2_g_node* g = node->as_g_node()) {
            clear_p_nodes(g, flag_bit);
            if (KLN2_g_node_list* members = g->member_list())
                members->for_each_recursive([flag_bit](KLN2_g_node* member) {
                    member->work_value = 0;
                    member->marks &= ~flag_bit;
                    clear_p_nodes(member, flag_bit);
                });
        }
        if (k >= 1 && partitions != nullptr && partitions[k - 1] != nullptr) {
            node->move_to_list(partitions[k - 1], nullptr);
            node->move_to_list_tail();
        }
        return 0;
    });
}

void KLN2_g_node_list::clear_class_ids(int type) {
    std::int32_t KLN2_g_node::*field = nullptr;
    switch (type) {
    case KLN_CONCENTRIC: field = &KLN2_g_node::concentric_class; break;
    case KLN_PARALLEL:
    case KLN_PERPENDICULAR: field = &KLN2_g_node::direction_class; break;
    case KLN_IDENTICAL: field = &KLN2_g_node::coincidence_class; break;
    case KLN_EQUAL_RADIUS: field = &KLN2_g_node::equal_radius_class; break;
    default: return;
    }
    for_each([field](KLN2_node* node) {
        if (KLN2_g_node* g = node->as_g_node())
            g->*field = 0;
        return 0;
    });
}

namespace {

// One step of the level fold.
int fold_level(int s, int v) {
    if ((s == 0 || s == 4) && v >= 0 && v <= 2)
        return 2 - v;
    if (s == 1 && v == 0)
        return 3;
    if (s == 2 && v == 1)
        return 3;
    return s;
}

} // namespace

int KLN2_g_node_list::fold_levels(int state) {
    for_each_recursive([&state](KLN2_g_node* node) { state = fold_level(state, node->level); });
    return state;
}

void KLN2_g_node_list::mark_sets() {
    for_each_recursive([](KLN2_g_node* node) { node->flags |= KLN2_g_node::SET_MARK; });
}

void KLN2_g_node_list::add_to_model_counts() {
    for_each_recursive([](KLN2_g_node* node) { node->add_to_model_counts(); });
}

void KLN2_g_node_list::release_geometry() {
    for_each_recursive([](KLN2_g_node* node) { node->release_geometry(); });
}

void KLN2_g_node_list::save_state() {
    for_each_recursive([](KLN2_g_node* node) { node->save_state(); });
}

void KLN2_g_node_list::restore_saved_status() {
    for_each_recursive([](KLN2_g_node* node) { node->restore_saved_status(); });
}

void KLN2_g_node_list::restore_previous_status() {
    for_each_recursive([](KLN2_g_node* node) { node->restore_previous_status(); });
}

void KLN2_g_node_list::mark_resolved() {
    if (head() == nullptr)
        return;
    KLN2_auto_reset_flag flag(head());
    for_each([&flag](KLN2_node* node) {
        if (KLN2_g_node* g = node->as_g_node())
            g->mark_resolved(&flag);
        return 0;
    });
}

void KLN2_g_node_list::mark_resolved_partly() {
    if (head() == nullptr)
        return;
    KLN2_auto_reset_flag flag(head());
    for_each([&flag](KLN2_node* node) {
        if (KLN2_g_node* g = node->as_g_node())
            g->mark_resolved_partly(&flag);
        return 0;
    });
}

void KLN2_g_node_list::reset_geometry_state(bool value) {
    for_each_recursive([value](KLN2_g_node* node) { node->reset_geometry_state(value, false, true); });
}

void KLN2_g_node_list::set_kind_value(int value) {
    for_each_recursive([value](KLN2_g_node* node) { node->kind_value = value; });
}

void KLN2_g_node_list::extend_box(QTW_box2& box, bool skip_frozen) {
    for_each_recursive([&box, skip_frozen](KLN2_g_node* node) {
        if (!(skip_frozen && node->fixed_state == 1))
            node->add_to_box(box, false);
    });
}

void KLN2_g_node_list::flag_members_recursive(KLN2_flag* flag) {
    if (flag == nullptr)
        return;
    for_each_recursive([flag](KLN2_g_node* node) {
        if (!flag->is_marked(node))
            flag->set_mark(node);
    });
}

void KLN2_g_node_list::reset_member_work_values() {
    for_each_recursive([](KLN2_g_node* node) { node->work_value = 0; });
}

void KLN2_g_node_list::count_unfixed_members() {
    for_each_recursive([](KLN2_g_node* node) {
        if (node->fix_value != nullptr && node->fix_value->state != 1 && node->global_data != nullptr)
            ++node->global_data->evaluation_counter_1;
    });
}

void KLN2_g_node_list::clear_members_recursive() {
    for_each_recursive([](KLN2_g_node* node) { node->clear_work_record(); });
}

void KLN2_g_node_list::refresh_members() {
    for_each_recursive([](KLN2_g_node* node) { node->settle_bonds(); });
}

void KLN2_g_node_list::update_conics() {
    for_each([](KLN2_node* node) {
        KLN2_g_node* g = KLN2_as_g_node(node);
        if (g == nullptr)
            return 0;
        if (KLN2_g_node_list* members = KLN2_member_list_of(g)) {
            members->update_conics();
            return 0;
        }
        KLN2_geometry* geometry = KLN2_own_geometry_of(g);
        KLN2_g_node* effective = g->effective_node();
        if (geometry != nullptr && !g->is_internal_kind() && g->geometry_type() == 6 && effective != nullptr &&
            effective->dependency_ready())
            geometry->update_conic_information();
        return 0;
    });
}

void KLN2_g_node_list::restore_members() {
    for_each_recursive([](KLN2_g_node* node) { node->apply_to_active_bonds(); });
}

void KLN2_g_node_list::pass_mode_to_members(int mode) {
    for_each_recursive([mode](KLN2_g_node* node) { node->report_status_changes(mode != 0); });
}

void KLN2_g_node_list::set_members_flag(int value) {
    for_each_recursive([value](KLN2_g_node* node) { node->prepare_output(value != 0); });
}

// --- Value-node lists ------------------------------------------------------------------------------------

void KLN2_v_node_list::distribute_to_partitions(KLN2_node_list** partitions, std::uint32_t flag_bit) {
    for_each([&](KLN2_node* node) {
        const int k = node->work_value;
        node->work_value = 0;
        node->marks &= ~flag_bit;
        if (k >= 1 && partitions != nullptr && partitions[k - 1] != nullptr) {
            node->move_to_list(partitions[k - 1], nullptr);
            node->move_to_list_tail();
        }
        return 0;
    });
}

int KLN2_v_node_list::fold_levels(int state) {
    for_each([&state](KLN2_node* node) {
        state = fold_level(state, static_cast<KLN2_v_node*>(node)->level);
        return 0;
    });
    return state;
}

bool KLN2_v_node_list::has_kind_3() {
    bool found = false;
    for_each([&found](KLN2_node* node) {
        if (static_cast<KLN2_v_node*>(node)->kind_code() == 3)
            found = true;
        return 0;
    });
    return found;
}

void KLN2_v_node_list::set_flag_bits(std::uint32_t bits) {
    for_each([bits](KLN2_node* node) {
        static_cast<KLN2_v_node*>(node)->flags |= bits;
        return 0;
    });
}
