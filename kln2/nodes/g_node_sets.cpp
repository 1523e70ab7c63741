// Set membership, owners and the fixed state of a geometry node: which node
// stands for it to the outside, the public fix and freeze switches with their
// reports to the host, the transform bias, and the fixed-state questions of
// the solve stages.

#include "kln2/nodes/g_node.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/exchanges.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/r_node.h"
#include "kln2_types.h"

// --- Owners -----------------------------------------------------------------------------------

namespace {

// The member list that holds the node; null when its list is another kind.
KLN2_set_g_node_list* member_list_holding(const KLN2_g_node* node) {
    KLN2_node_list* l = node->list();
    if (l == nullptr || !l->is_g_node_list())
        return nullptr;
    auto* g_list = static_cast<KLN2_g_node_list*>(l);
    return g_list->is_set_list() ? static_cast<KLN2_set_g_node_list*>(g_list) : nullptr;
}

} // namespace

KLN2_g_node* KLN2_g_node::my_set(bool rigid_only) const {
    KLN2_set_g_node_list* members = member_list_holding(this);
    KLN2_g_node* set = members != nullptr ? members->set_node() : nullptr;
    if (set == nullptr || (rigid_only && set->geometry_type() != 9))
        return nullptr;
    return set;
}

bool KLN2_g_node::in_rigid_set() const {
    KLN2_g_node* set = my_set(false);
    return set != nullptr && set->geometry_type() == 9;
}

bool KLN2_g_node::in_non_rigid_owner() const {
    KLN2_g_node* set = my_set(false);
    return set != nullptr && set->geometry_type() != 9;
}

KLN2_g_node* KLN2_g_node::effective_node() {
    KLN2_set_g_node_list* members = member_list_holding(this);
    if (members == nullptr || members->owner == nullptr)
        return this;
    return members->set_node();
}

int KLN2_g_node::effective_fixed_state() const {
    KLN2_g_node* set = my_set(false);
    if (set == nullptr)
        return fixed_state;
    switch (fixed_state) {
    case 0: return 0;
    case 1: return set->fixed_state == 2 ? 2 : 1;
    case 2: return set->fixed_state;
    default: return 2;
    }
}

bool KLN2_g_node::has_active_reference(bool climb) const {
    for (const KLN2_g_node* node = this; node != nullptr; node = climb ? node->my_set(false) : nullptr) {
        if (node->references != nullptr) {
            bool active = false;
            node->references->for_each_entry([&active](KLN2_node* target) {
                if (static_cast<KLN2_r_node*>(target)->is_active_reference())
                    active = true;
                return 0;
            });
            if (active)
                return true;
        }
    }
    return false;
}

// --- Fix and freeze ---------------------------------------------------------------------------

void KLN2_g_node::toggle_fixed() {
    KLN2_g_node* set = my_set(false);
    if (is_internal_node() || whole_node() != this || has_active_reference(false) ||
        (set != nullptr && set->has_active_reference(true))) {
        // The host learns of the change through the next evaluation.
        fixed_state = fixed_state == 0 ? 2 : 0;
        return;
    }
    checkpoint_fixing_code = compute_fixing_code();
    checkpoint_fix_flags = fix_flags;
    if (fixed_state == 0) {
        fixed_state = 2;
        set_status(UNKNOWN, 0);
    } else {
        fixed_state = 0;
    }
    fix_flags = 0;
    fixing_code = compute_fixing_code();
    KLN2_notify_g_status(checkpoint_fixing_code, fixing_code, full_geometry());
    KLN2_notify_d_status(checkpoint_fix_flags, fix_flags, full_geometry());
    checkpoint_fixing_code = fixing_code;
    checkpoint_fix_flags = fix_flags;
}

void KLN2_g_node::toggle_frozen() {
    if (is_internal_node())
        return;
    checkpoint_fixing_code = compute_fixing_code();
    checkpoint_fix_flags = fix_flags;
    if (fixed_state == 1 && !is_internal_kind()) {
        fixed_state = 2;
        set_status(UNKNOWN, 0);
    } else {
        fixed_state = 1;
    }
    fix_flags = 0;
    fixing_code = compute_fixing_code();
    KLN2_notify_g_status(checkpoint_fixing_code, fixing_code, full_geometry());
    KLN2_notify_d_status(checkpoint_fix_flags, fix_flags, full_geometry());
    checkpoint_fixing_code = fixing_code;
    checkpoint_fix_flags = fix_flags;
}

void KLN2_g_node::set_fixed_output(int value) {
    mode_value_extra = value;
    const int code = fixed_state == 0 ? 1 : (fixed_state == 1 && !is_internal_kind()) ? 2 : 0;
    fixing_code = code;
    pre_eval_fixing_code = code;
    checkpoint_fixing_code = code;
}

void KLN2_g_node::reset_fixed_output_value(bool keep) {
    if (!(keep && mode_value_extra != 0))
        mode_value_extra = 2;
}

void KLN2_g_node::set_fix_value(int state, double value) {
    delete fix_value;
    fix_value = new KLN2_fix_value{state, value};
}

// --- Transform bias -------------------------------------------------------------------------------

int KLN2_g_node::request_transform_bias(double* weight) {
    const KLN2_geometry* g = full_geometry();
    return g != nullptr ? g->request_g_transform_bias(weight) : KLN_TRANSFORM_BIAS_NONE;
}

namespace {

// Whether the host is asked for transform biases rather than the record.
bool asks_host(const KLN2_g_node* node) {
    return !node->is_internal_node() && node->manager_globals != nullptr && node->manager_globals->host_enquiry;
}

int bias_of_answer(int answer) {
    if (answer == KLN_TRANSFORM_BIAS_CHANGE)
        return 0;
    if (answer == KLN_TRANSFORM_BIAS_DONT_CHANGE)
        return 2;
    return 1;
}

} // namespace

int KLN2_g_node::transform_bias(double* out_weight) {
    double unused = 0.0;
    double* weight = out_weight != nullptr ? out_weight : &unused;
    *weight = 0.0;
    if (fixed_state == 0)
        return 1;
    if (!asks_host(this)) {
        if (fix_value == nullptr)
            return 1;
        *weight = fix_value->value;
        return fix_value->state;
    }
    return bias_of_answer(request_transform_bias(weight));
}

void KLN2_g_node::spread_transform_bias() {
    if (fix_value == nullptr)
        return;
    const KLN2_fix_value bias = *fix_value;
    KLN2_g_node_stack nodes;
    collect_connected_nodes(&nodes, nullptr, false);
    KLN2_g_node* node = nullptr;
    while (nodes.pop(&node)) {
        if (node == this)
            continue;
        if (node->fixed_state != 0) {
            bool has_own = false;
            if (asks_host(node)) {
                double w = 0.0;
                const int answer = node->request_transform_bias(&w);
                has_own = answer == KLN_TRANSFORM_BIAS_CHANGE || answer == KLN_TRANSFORM_BIAS_DONT_CHANGE;
            } else {
                has_own = node->fix_value != nullptr && node->fix_value->state != 1;
            }
            if (has_own)
                continue;
        }
        node->set_fix_value(bias.state, bias.value);
    }
}

// --- Fixed-state questions --------------------------------------------------------------------------

bool KLN2_g_node::is_held() const {
    if (fixed_state == 0)
        return true;
    if (KLN2_g_node* set = my_set(false)) {
        if ((fixed_state == 1 || fixed_state == 2) && set->fixed_state != 2)
            return true;
    } else if (fixed_state != 2) {
        return true;
    }
    if (held_by_kind(fixed_state))
        return true;
    auto* self = const_cast<KLN2_g_node*>(this);
    KLN2_g_node* effective = self->effective_node();
    return effective != nullptr && effective != this && effective->is_held();
}

int KLN2_g_node::free_freedoms(int* out, bool ignore_references) const {
    const bool fixed = fixed_state == 0 && (ignore_references || !has_active_reference(true));
    const bool frozen = fixed_state == 1 && !is_internal_kind();
    if (fixed || frozen) {
        if (out != nullptr)
            *out = 0;
        return kind_group();
    }
    if (out != nullptr)
        *out = freedom_count;
    return 0;
}

int KLN2_g_node::kind_group() const { return geometry != nullptr ? geometry->kind_group() : 0; }

void KLN2_g_node::mark_changed() {
    flags |= MARKED_WITH_MEMBERS;
    const int t = geometry_type();
    if (t < 4 || t > 8)
        return;
    KLN2_idimension_system* s = system();
    if (s == nullptr || s->unknown_list == nullptr)
        return;
    s->unknown_list->for_each([](KLN2_node* node) {
        if (KLN2_g_node* g = node->as_g_node())
            g->flags |= MARKED_WITH_MEMBERS;
        return 0;
    });
}

int KLN2_g_node::reference_freedoms() const {
    int sum = 0;
    if (references == nullptr)
        return 0;
    references->for_each_entry([&sum](KLN2_node* target) {
        auto* r = static_cast<KLN2_r_node*>(target);
        if (r->is_active_reference())
            sum += r->freedoms_taken(0);
        return 0;
    });
    return sum;
}
