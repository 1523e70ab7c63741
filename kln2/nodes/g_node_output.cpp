// The output status of a geometry node: the g status and fix flags that the
// host sees, prepared before an evaluation, merged while it runs, kept in a
// current, a pre-evaluation and a checkpoint bank so that an evaluation can
// be taken back, and reported when they change.

#include "kln2/nodes/g_node.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/fix_record.h"
#include "kln2/geometry/exchanges.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/p_node.h"
#include "kln2/nodes/r_node.h"

namespace {

template <class F>
void each_p_node(KLN2_p_node_list* list, F&& function) {
    if (list == nullptr)
        return;
    list->for_each([&function](KLN2_node* p) {
        function(static_cast<KLN2_p_node*>(p));
        return 0;
    });
}

} // namespace

// --- Merging ----------------------------------------------------------------------------------

int KLN2_g_node::merge_output_status(int code) {
    const int stored_rank = KLN2_output_code_rank(fixing_code);
    const int rank = KLN2_output_code_rank(code);
    // Among the not-consistent codes (rank 4) the later one wins.
    if (rank < stored_rank || (rank == 4 && stored_rank == 4))
        fixing_code = code;
    return rank;
}

int KLN2_g_node::merge_fixing_output(int code) {
    if (fixed_state == 0 && !has_active_reference(true))
        return merge_output_status(1);
    if (fixed_state == 1 && !is_internal_kind())
        return merge_output_status(2);
    return merge_output_status(code);
}

// --- Before an evaluation ------------------------------------------------------------------------

int KLN2_g_node::mode_group() const {
    const int s = global_data != nullptr && global_data->g2_globals != nullptr
                      ? global_data->g2_globals->transform_status
                      : 0;
    if (s == 2 || s == 5 || s == 6)
        return 2;
    if (s >= 7 && s <= 9)
        return 3;
    if (s == 3)
        return 1;
    return 0;
}

void KLN2_g_node::reduce_mode_value(int value) {
    int& v = mode_values[mode_group()];
    if (value < v)
        v = value;
}

void KLN2_g_node::release_geometry() {
    if (KLN2_geometry* g = full_geometry(); g != nullptr && !is_internal_kind()) {
        if (g->transform_status() != 0)
            g->reset_copy(g->selected_copy(), nullptr);
        g->release_caches();
        g->refresh_limits();
    }
    for (std::int32_t& v : mode_values)
        v = 2;
    mode_value_extra = 2;
    checkpoint_status = status;
    pre_eval_status = status;
    pre_eval_fixing_code = fixing_code;
    checkpoint_fixing_code = fixing_code;
    fixing_code = fixed_state == 0 ? 1 : (fixed_state == 1 && !is_internal_kind()) ? 2 : 0;
    pre_eval_fix_flags = fix_flags;
    checkpoint_fix_flags = fix_flags;
    fix_flags = fixed_or_frozen_own() ? 0 : -1;
    set_status(UNRESOLVED, 0);

    resolve_kind = 0;
    drag_level = -1;
    drag_level_companion = -1;
    fix_mode = -1;
    delete fix_record;
    fix_record = nullptr;
    number = 0;
    numerical_record = nullptr;
    chain_node = nullptr;
    delete release_record;
    release_record = nullptr;
    kind_value = -1;
    weight = 0.0;
    drag_distance = 0.0;
    resolve_number = -1;
    if (is_internal_node())
        delete extra_geometry;
    extra_geometry = nullptr;

    flags &= KEPT_ON_RELEASE;
    delete api_list_record;
    api_list_record = nullptr;
    delete member_record;
    member_record = nullptr;

    if (global_data != nullptr) {
        global_data->count_geometry_type(geometry_type());
        if (fixed_state == 0)
            ++global_data->fixed_nodes;
        else if (fixed_state == 1 && !is_internal_kind())
            ++global_data->frozen_nodes;
    }
    each_p_node(p_nodes, [](KLN2_p_node* p) { p->refresh(); });
}

void KLN2_g_node::prepare_output(bool with_status) {
    if (KLN2_geometry* extra = extra_geometry; extra != nullptr) {
        KLN2_geometry* g = full_geometry();
        if (!with_status) {
            if (g != nullptr)
                extra->copy_definition_from(g);
        } else if (KLN2_idimension_system* s = system(); s != nullptr && s->evaluation_phase == 0 && g != nullptr) {
            KLN2_g2_globals* g2 = global_data != nullptr ? global_data->g2_globals : nullptr;
            if (g2 != nullptr) {
                KLN2_int_restorer status(0, &g2->transform_status, true);
                extra->copy_definition_from(g);
            } else {
                extra->copy_definition_from(g);
            }
        }
    }
    if (fixed_state == 0 && !has_active_reference(true)) {
        fixing_code = 1;
        fix_flags = 0;
    } else if (fixed_state == 1 && !is_internal_kind()) {
        fixing_code = 2;
        fix_flags = 0;
    } else {
        fixing_code = 0;
        fix_flags = -1;
    }
    flags &= ~(0x4u | 0x1000u | PLACED_RELATIVE);
}

// --- Saving, swapping, committing ------------------------------------------------------------------

void KLN2_g_node::save_state() {
    pre_eval_status = status;
    pre_eval_fixing_code = fixing_code;
    pre_eval_fix_flags = fix_flags;
    each_p_node(p_nodes, [](KLN2_p_node* p) { p->save_state(); });
}

void KLN2_g_node::restore_previous_status() {
    if (status != pre_eval_status) {
        const int old = status;
        set_status(pre_eval_status, 0);
        pre_eval_status = old;
    }
    std::swap(fixing_code, pre_eval_fixing_code);
    std::swap(fix_flags, pre_eval_fix_flags);
    each_p_node(p_nodes, [](KLN2_p_node* p) { p->restore_previous_status(); });
}

void KLN2_g_node::restore_saved_status() {
    if (status != checkpoint_status) {
        const int old = status;
        set_status(checkpoint_status, 0);
        checkpoint_status = old;
    }
    std::swap(fixing_code, checkpoint_fixing_code);
    std::swap(fix_flags, checkpoint_fix_flags);
    each_p_node(p_nodes, [](KLN2_p_node* p) { p->restore_saved_status(); });
}

// --- Reporting ---------------------------------------------------------------------------------------

void KLN2_g_node::report_status_changes(bool against_pre_eval) {
    if (is_internal_node() || whole_node() != this)
        return;
    const int old_code = against_pre_eval ? pre_eval_fixing_code : checkpoint_fixing_code;
    const int old_flags = against_pre_eval ? pre_eval_fix_flags : checkpoint_fix_flags;
    KLN2_notify_g_status(old_code, fixing_code, full_geometry());
    KLN2_notify_d_status(old_flags, fix_flags, full_geometry());
    each_p_node(p_nodes, [against_pre_eval](KLN2_p_node* p) { p->report_changes(against_pre_eval); });
}

// --- Solve-status operations ---------------------------------------------------------------------------

bool KLN2_g_node::lower_status(int code) {
    if (code >= status)
        return false;
    set_status(code, 0);
    return true;
}

void KLN2_g_node::mark_not_changed(bool moved) {
    if (moved && !is_held())
        update_pattern_transform(true);
    if (status > NOT_CHANGED)
        set_status(NOT_CHANGED, 0);
    if (references != nullptr) {
        KLN2_node* entry = references->head();
        for (int i = 0, n = references->active_count; i < n && entry != nullptr; ++i) {
            static_cast<KLN2_ap_node*>(entry)->target->set_status(NOT_CHANGED, 0);
            entry = entry->next();
        }
    }
}

void KLN2_g_node::enter_resolved_state() {
    set_status(RESOLVED, 0);
    if (KLN2_idimension_system* s = system())
        s->drop_fix_count(this);
    number = -1;
    const int t = geometry_type();
    if (t >= 4 && t <= 6 && !is_dependent_parametric())
        if (KLN2_g_node* source = source_node())
            source->regenerate_dependent(false);
}

void KLN2_g_node::resolve_first_reference() {
    if (references != nullptr && references->head() != nullptr)
        static_cast<KLN2_ap_node*>(references->head())->target->set_status(RESOLVED, 0);
}

void KLN2_g_node::resolve_with_partner() {
    set_status(RESOLVED, 0);
    set_partner_status(RESOLVED);
}

bool KLN2_g_node::set_geometry_number(int value) {
    if (is_internal_kind() && !asks_serial_number())
        return false;
    if (KLN2_geometry* g = full_geometry())
        g->serial_number = value;
    return true;
}

void KLN2_g_node::mark_resolved(KLN2_flag* flag) {
    if (flag != nullptr) {
        if (flag->is_marked(this))
            return;
        flag->set_mark(this);
    }
    set_status(RESOLVED, 0);
}

void KLN2_g_node::mark_resolved_partly(KLN2_flag* flag) {
    if (flag != nullptr && !flag->is_marked(this))
        flag->set_mark(this);
}
