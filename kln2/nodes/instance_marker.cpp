#include "kln2/nodes/instance_marker.h"

#include "kln2/geometry/geometry.h"
#include "kln2/geometry/transform_matching.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/shape_copy.h"

#include <memory>

KLN2_marker_g_node::KLN2_marker_g_node(KLN2_g_node* like) : KLN2_g_node(like->global_data, like->manager_globals) {
    KLN2_g2_globals* g2 = global_data != nullptr ? global_data->g2_globals : nullptr;
    adopt_geometry(new KLN2_geometry_base(g2, manager_globals, 19), nullptr);
    bonds = new KLN2_h_node_list(this);
    fixed_state = 2;
}

KLN2_instance_marker::KLN2_instance_marker(KLN2_g_node* source, KLN2_h_node* bond)
    : KLN2_marker_g_node(source), source_node_of_marker(source), first_bond(bond) {}

KLN2_geometry* KLN2_instance_marker::moved_copy(const KLN2_geometry* g, KLN2_transform_2d& t) const {
    t.set_identity();
    if (const KLN2_geometry* source = source_node_of_marker->full_geometry())
        source->current_transform(t);
    return KLN2_current_shape_copy(g, &t);
}

namespace {

const KLN2_geometry* geometry_of(const KLN2_g_node* node) { return node != nullptr ? node->full_geometry() : nullptr; }

// The caller's transform followed by t.
void compose_into(KLN2_transform_2d& transform, const KLN2_transform_2d& t, const KLN2_manager_globals* mg) {
    t.compose(transform, mg->res_angular, mg->precision);
}

} // namespace

bool KLN2_instance_marker::compute(const KLN2_compute_options& options) {
    KLN2_transform_2d found;
    const bool ok = instance_transform(found);
    KLN2_g_node* source = source_node_of_marker;
    if (options.bytes[3] == 0)
        source->refresh_rows();
    source->mark_under_defined();
    if (ok) {
        if (KLN2_geometry* g = source->full_geometry(); g != nullptr && !source->is_internal_kind())
            KLN2_geometry_apply_transform(g, found);
        reduce_mode_value(2);
        source->reduce_mode_value(2);
    } else {
        source->set_status(NOT_CONSISTENT_UNKNOWN, 0);
        reduce_mode_value(0);
        source->reduce_mode_value(0);
    }
    if (options.bytes[2] != 0)
        mark_changed();
    return ok;
}

bool KLN2_instance_marker::check_ends(int a, int b, KLN2_g_node** out_node) {
    if (out_node != nullptr)
        *out_node = first_bond != nullptr ? first_bond->far_node() : nullptr;
    if (first_bond == nullptr)
        return source_node_of_marker->end_check(a, b);
    KLN2_d_node* d = first_bond->d_node();
    return d->first_node->end_check(a, b) && d->second_node->end_check(a, b) && source_node_of_marker->end_check(a, b);
}

// --- One point --------------------------------------------------------------------------------

KLN2_one_point_instance_marker::KLN2_one_point_instance_marker(KLN2_g_node* source, KLN2_h_node* bond, void*)
    : KLN2_instance_marker(source, bond) {}

bool KLN2_one_point_instance_marker::instance_transform(KLN2_transform_2d& transform) {
    if (first_bond == nullptr)
        return false;
    KLN2_d_node* d = first_bond->d_node();
    const KLN2_geometry* g1 = geometry_of(d->first_node);
    const KLN2_geometry* g2 = geometry_of(d->second_node);
    if (g1 == nullptr || g2 == nullptr)
        return false;
    KLN2_transform_2d t;
    std::unique_ptr<KLN2_geometry> copy(moved_copy(g1, t));
    if (copy == nullptr)
        return false;
    compose_into(transform, t, manager_globals);
    KLN2_transform_2d s;
    const bool found = KLN2_match_transform(s, copy.get(), g2, nullptr, nullptr, true);
    compose_into(transform, s, manager_globals);
    return found;
}

void KLN2_one_point_instance_marker::bond_ends(int, KLN2_g_node** out_first, KLN2_g_node** out_second,
                                               bool* out_flag) {
    KLN2_d_node* d = first_bond != nullptr ? first_bond->d_node() : nullptr;
    if (out_first != nullptr)
        *out_first = d != nullptr ? d->first_node : nullptr;
    if (out_second != nullptr)
        *out_second = d != nullptr ? d->second_node : nullptr;
    if (out_flag != nullptr)
        *out_flag = false;
}

// --- Two points -------------------------------------------------------------------------------

KLN2_two_point_instance_marker::KLN2_two_point_instance_marker(KLN2_g_node* source, KLN2_h_node* first,
                                                               KLN2_h_node* second, void*)
    : KLN2_instance_marker(source, first), second_bond(second) {}

bool KLN2_two_point_instance_marker::instance_transform(KLN2_transform_2d& transform) {
    if (first_bond == nullptr || second_bond == nullptr)
        return false;
    KLN2_d_node* d1 = first_bond->d_node();
    KLN2_d_node* d2 = second_bond->d_node();
    const KLN2_geometry* a = geometry_of(d1->first_node);
    const KLN2_geometry* a_target = geometry_of(d1->second_node);
    const KLN2_geometry* b = geometry_of(d2->first_node);
    const KLN2_geometry* b_target = geometry_of(d2->second_node);
    if (a == nullptr || a_target == nullptr || b == nullptr || b_target == nullptr)
        return false;
    KLN2_transform_2d t;
    std::unique_ptr<KLN2_geometry> copy_a(moved_copy(a, t));
    std::unique_ptr<KLN2_geometry> copy_b(moved_copy(b, t));
    if (copy_a == nullptr || copy_b == nullptr)
        return false;
    compose_into(transform, t, manager_globals);
    KLN2_transform_2d s;
    bool found = true;
    const bool first_fails = !d1->end_test(0) || !d1->end_test(1);
    if (first_fails) {
        KLN2_match_transform(s, copy_b.get(), b_target, copy_a.get(), a_target, true);
    } else if (d2->end_test(0) && d2->end_test(1)) {
        found = KLN2_match_transform(s, copy_a.get(), a_target, copy_b.get(), b_target, true);
    } else {
        KLN2_match_transform(s, copy_a.get(), b_target, copy_b.get(), a_target, true);
    }
    compose_into(transform, s, manager_globals);
    return found;
}

bool KLN2_two_point_instance_marker::check_ends(int a, int b, KLN2_g_node** out_node) {
    if (!KLN2_instance_marker::check_ends(a, b, out_node))
        return false;
    if (second_bond == nullptr)
        return true;
    KLN2_d_node* d = second_bond->d_node();
    return d->first_node->end_check(a, b) && d->second_node->end_check(a, b);
}

void KLN2_two_point_instance_marker::bond_ends(int which, KLN2_g_node** out_first, KLN2_g_node** out_second,
                                               bool* out_flag) {
    KLN2_h_node* bond = which == 0 ? first_bond : second_bond;
    KLN2_d_node* d = bond != nullptr ? bond->d_node() : nullptr;
    if (out_first != nullptr)
        *out_first = d != nullptr ? d->first_node : nullptr;
    if (out_second != nullptr)
        *out_second = d != nullptr ? d->second_node : nullptr;
    if (out_flag != nullptr)
        *out_flag = d != nullptr && !d->end_test(1);
}
