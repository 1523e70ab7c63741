// Loosening a drag: when the solver cannot satisfy a drag with the support
// of handles and ties built for it, the driver's loosening loop takes the
// support apart one tie at a time, in a fixed order per geometry type and
// drag type, and solves again after each step. Each step answers 0 when it
// loosened nothing, 1 when it loosened a tie and another remains, 2 when it
// loosened a tie and sees none left.

#include "kln2/nodes/g_node.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/point.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/fix_record.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/r_node.h"
#include "kln2_types.h"

namespace {

constexpr int kResolved = KLN2_s_node::RESOLVED;

void to_list(KLN2_g_node* n, KLN2_node_list* list) {
    if (n != nullptr && list != nullptr)
        n->move_to_list(list, nullptr);
}

// The first active bond of the type among the handle's bonds, ring order.
KLN2_d_node* active_bond(const KLN2_g_node* handle, int type) {
    if (handle == nullptr || handle->bonds == nullptr)
        return nullptr;
    KLN2_d_node* found = nullptr;
    handle->bonds->for_each([&](KLN2_node* e) {
        auto* h = static_cast<KLN2_h_node*>(e);
        if (found == nullptr && h->is_active() && h->d_node()->type == type)
            found = h->d_node();
        return 0;
    });
    return found;
}

// Deletes the bond; the effective node of its first end goes to the list.
// Answers the node at the first end.
KLN2_g_node* delete_bond(KLN2_d_node* d, KLN2_node_list* list) {
    KLN2_g_node* first = d->first_node;
    to_list(d->first_h != nullptr ? KLN2_bond_effective_g_node(d->first_h) : first, list);
    d->remove_and_delete();
    return first;
}

// The handle goes to the list and is no longer recorded on the node.
void give_up_handle(KLN2_g_node* node, KLN2_node_list* list) {
    if (node->fix_record == nullptr)
        return;
    to_list(node->fix_record->handle, list);
    node->fix_record->handle = nullptr;
}

// A centre point for the first end of the bond just deleted, concentric
// with it, through which the node holds on to the drag support.
void centre_attach(KLN2_g_node* first_end) {
    if (first_end == nullptr)
        return;
    KLN2_idimension_system* s = first_end->system();
    first_end->create_concentric_d_node(s != nullptr ? s->d_node_list : nullptr);
}

// The fixed-node step: a node its support made fixed becomes free. Answers
// -1 when the node was not fixed (the step goes on), 0 when it was and is
// resolved, 1 when the step's fixed-node action is to run.
int fixed_node_step(KLN2_g_node* node, bool also_effective_resolved) {
    if (node->fixed_state != 0)
        return -1;
    const int status = node->status;
    KLN2_g_node* eff = node->effective_node();
    const int effective_status = eff != nullptr ? eff->status : status;
    node->toggle_fixed();
    if (status == kResolved || (also_effective_resolved && effective_status == kResolved))
        return 0;
    return 1;
}

// A relation's first entry made passive, its first node to the list and
// its status UNKNOWN.
void park_relation(KLN2_r_node* r, KLN2_node_list* list) {
    if (r->entry != nullptr)
        r->entry->set_passive();
    to_list(r->first_node(), list);
    r->set_status(KLN2_s_node::UNKNOWN, 0);
}

// The steps shared by the free-form curves: the handle's coincident tie,
// then the parallel tie of the direction (or translation) handle.
int relax_curve_ties(KLN2_g_node* node, bool first, KLN2_node_list* list, bool translation) {
    KLN2_g_node* handle = node->fixed_to();
    KLN2_g_node* side = translation ? node->translation_handle() : node->direction_handle();
    KLN2_d_node* p = translation ? node->translation_handle_parallel() : node->direction_handle_parallel();
    if (handle != nullptr && active_bond(handle, KLN_COINCIDENT) != nullptr && handle->fixed_state == 0) {
        handle->toggle_fixed();
        if (first) {
            // A new point handle where the old one was; the old one now ties
            // the node to the drag support.
            KLN2_g_node* fresh = node->make_point_node(handle->full_geometry() != nullptr
                                                           ? handle->full_geometry()->position()
                                                           : QTW_vec2(0.0, 0.0),
                                                       list);
            KLN2_idimension_system* s = node->system();
            fresh->coincidence_class = s != nullptr ? ++s->next_group_number : 0;
            fresh->concentric_class = s != nullptr ? ++s->next_group_number : 0;
            fresh->toggle_fixed();
            if (fresh->full_geometry() != nullptr)
                fresh->full_geometry()->register_in_position_cache();
            fresh->flags |= 0x200000u;
            node->ensure_fix_record()->handle = fresh;
            to_list(handle, list);
            return 1;
        }
        give_up_handle(node, list);
        return translation || p != nullptr ? 1 : 2;
    }
    if (p != nullptr) {
        delete_bond(p, list);
        to_list(side, list);
        return 2;
    }
    return 0;
}

} // namespace

int KLN2_g_node::relax_line_drag(bool, KLN2_node_list* list) {
    switch (fixed_node_step(this, false)) {
    case 0: return 0;
    case 1:
        to_list(effective_node(), list);
        create_drag_handle(1, true);
        return 1;
    default: break;
    }
    KLN2_g_node* handle = fixed_to();
    if (handle == nullptr)
        return 0;
    if (handle->geometry_type() == 0) {
        if (KLN2_d_node* c = active_bond(handle, KLN_COINCIDENT)) {
            delete_bond(c, list);
            give_up_handle(this, list);
            return 2;
        }
    }
    if (KLN2_d_node* p = active_bond(handle, KLN_PARALLEL)) {
        delete_bond(p, list);
        to_list(handle, list);
        handle->turn_into_point();
        if (KLN2_d_node* c = active_bond(handle, KLN_COINCIDENT)) {
            handle->set_fix_record_data(1);
            c->recompute_same_kind_bit();
            return 1;
        }
        return 2;
    }
    return 0;
}

int KLN2_g_node::relax_circle_size_drag(bool first, KLN2_node_list* list) {
    switch (fixed_node_step(this, false)) {
    case 0: return 0;
    case 1:
        to_list(effective_node(), list);
        add_size_drag_relation(2);
        create_drag_handle(0, true);
        return 1;
    default: break;
    }
    KLN2_r_node* size = find_reference_of_kind(3);
    KLN2_g_node* handle = fixed_to();
    if (KLN2_d_node* c = active_bond(handle, KLN_CONCENTRIC)) {
        KLN2_g_node* end = delete_bond(c, list);
        if (first) {
            centre_attach(end);
            return 1;
        }
        give_up_handle(this, list);
        return size != nullptr ? 1 : 2;
    }
    if (size != nullptr && size->status == UNRESOLVED) {
        park_relation(size, list);
        return active_bond(handle, KLN_DISTANCE) != nullptr ? 1 : 2;
    }
    if (KLN2_d_node* d = active_bond(handle, KLN_DISTANCE)) {
        delete_bond(d, list);
        give_up_handle(this, list);
        if (size != nullptr) {
            if (size->entry != nullptr)
                size->entry->set_active();
            size->set_status(UNRESOLVED, 0);
            return 1;
        }
        return 2;
    }
    return 0;
}

int KLN2_g_node::relax_size_drag(int drag_type, bool, KLN2_node_list* list) {
    KLN2_r_node* r = find_reference_of_kind(KLN2_size_drag_kind(drag_type));
    if (r == nullptr || r->status == kResolved)
        return 0;
    park_relation(r, list);
    return 2;
}

int KLN2_g_node::relax_circle_drag(bool first, KLN2_node_list* list) {
    KLN2_g_node* handle = fixed_to();
    if (KLN2_d_node* c = active_bond(handle, KLN_CONCENTRIC)) {
        KLN2_g_node* end = delete_bond(c, list);
        if (first) {
            centre_attach(end);
            return 1;
        }
        give_up_handle(this, list);
        return 2;
    }
    if (KLN2_d_node* d = active_bond(handle, KLN_DISTANCE)) {
        if (d->is_renormalise_d_node() || d->is_plain_equal_d_node())
            return 0;
        delete_bond(d, list);
        give_up_handle(this, list);
        return 2;
    }
    return 0;
}

namespace {

int relax_ellipse(KLN2_g_node* node, bool first, KLN2_node_list* list, bool translation) {
    KLN2_g_node* handle = node->fixed_to();
    KLN2_d_node* p = translation ? node->translation_handle_parallel() : node->direction_handle_parallel();
    KLN2_g_node* side = translation ? node->translation_handle() : node->direction_handle();
    if (KLN2_d_node* c = active_bond(handle, KLN_CONCENTRIC)) {
        KLN2_g_node* end = delete_bond(c, list);
        if (first) {
            centre_attach(end);
            return 1;
        }
        give_up_handle(node, list);
        return p != nullptr ? 1 : 2;
    }
    if (KLN2_d_node* d = active_bond(handle, KLN_DISTANCE)) {
        delete_bond(d, list);
        give_up_handle(node, list);
        return p != nullptr ? 1 : 2;
    }
    if (p != nullptr) {
        delete_bond(p, list);
        to_list(side, list);
        return 2;
    }
    return 0;
}

} // namespace

int KLN2_g_node::relax_ellipse_drag(bool first, KLN2_node_list* list) { return relax_ellipse(this, first, list, false); }

int KLN2_g_node::relax_ellipse_translation(bool first, KLN2_node_list* list) {
    return relax_ellipse(this, first, list, true);
}

int KLN2_g_node::relax_curve_drag(bool first, KLN2_node_list* list) {
    switch (fixed_node_step(this, true)) {
    case 0: return 0;
    case 1:
        to_list(effective_node(), list);
        create_direction_handle(true);
        return 1;
    default: break;
    }
    return relax_curve_ties(this, first, list, false);
}

int KLN2_g_node::relax_spline_drag(bool first, KLN2_node_list* list) {
    return relax_curve_ties(this, first, list, false);
}

int KLN2_g_node::relax_curve_translation(bool first, KLN2_node_list* list) {
    return relax_curve_ties(this, first, list, true);
}

int KLN2_g_node::relax_set_drag(bool, KLN2_node_list* list) {
    switch (fixed_node_step(this, false)) {
    case 0: return 0;
    case 1:
        to_list(this, list);
        create_direction_handle(true);
        return 1;
    default: break;
    }
    KLN2_g_node* handle = fixed_to();
    KLN2_d_node* p = direction_handle_parallel();
    if (KLN2_d_node* d = active_bond(handle, KLN_DISTANCE)) {
        delete_bond(d, list);
        give_up_handle(this, list);
        return p != nullptr ? 1 : 2;
    }
    if (p != nullptr) {
        delete_bond(p, list);
        to_list(direction_handle(), list);
        if (fix_record != nullptr)
            fix_record->flag_a = 0;
        return 2;
    }
    return 0;
}

int KLN2_g_node::relax_set_drag_9(bool, KLN2_node_list* list) {
    switch (fixed_node_step(this, false)) {
    case 0: return 0;
    case 1: to_list(this, list); return 2;
    default: return 0;
    }
}

int KLN2_g_node::relax_set_translation(bool first, KLN2_node_list* list) {
    KLN2_g_node* handle = fixed_to();
    KLN2_d_node* p = translation_handle_parallel();
    if (KLN2_d_node* c = active_bond(handle, KLN_COINCIDENT)) {
        delete_bond(c, list);
        if (first)
            return 1;
        give_up_handle(this, list);
        return p != nullptr ? 1 : 2;
    }
    if (KLN2_d_node* d = active_bond(handle, KLN_DISTANCE)) {
        delete_bond(d, list);
        give_up_handle(this, list);
        return p != nullptr ? 1 : 2;
    }
    if (p != nullptr) {
        delete_bond(p, list);
        to_list(translation_handle(), list);
        return 2;
    }
    return 0;
}

int KLN2_g_node::relax_set_scale_drag(bool, KLN2_node_list* list) {
    if (references == nullptr || references->empty())
        return 0;
    auto* entry = static_cast<KLN2_hr_node*>(references->head());
    KLN2_r_node* r = entry->r_node();
    if (!entry->is_active() || r == nullptr || r->status == kResolved)
        return 0;
    park_relation(r, list);
    return 2;
}

int KLN2_g_node::relax_offset_drag(bool, KLN2_node_list* list) {
    KLN2_d_node* d = find_offset_distance_d_node();
    if (d == nullptr || d->status == kResolved)
        return 0;
    d->detach_h_nodes();
    to_list(d->first_node, list);
    to_list(d->second_node, list);
    d->set_status(KLN2_s_node::UNKNOWN, 0);
    return 2;
}
