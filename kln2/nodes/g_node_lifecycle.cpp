// The life of a geometry node beyond its record: the geometry object made
// for it, its moves between lists, its deletion with everything it owns or
// that names it, and the per-node hooks of the solve stages.

#include "kln2/nodes/g_node.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/api/system_core.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/sets.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/p_node.h"
#include "kln2/nodes/r_node.h"
#include "kln2/api/drag_position.h"
#include "kln2/numeric/subdiagram.h"
#include "kln2/profile/txb_itf.h"
#include "kln2/util/timing_mgr.h"

// --- The geometry maker -------------------------------------------------------------------

namespace {

bool caching_active(const KLN2_g_node* node) {
    KLN2_idimension_system* s = node->system();
    return s != nullptr && KLN2_drag_position::caching_active(s->core());
}

} // namespace

void KLN2_g_node::make_geometry(void* given, int t, bool keep_given, bool make_copy, bool profile_owned,
                                bool parametric_copy) {
    KLN2_g2_globals* g2 = global_data != nullptr ? global_data->g2_globals : nullptr;
    KLN2_manager_globals* mg = manager_globals;
    // A given solver geometry kept as it is.
    auto keep = [&]() { adopt_geometry(static_cast<KLN2_geometry*>(given), static_cast<KLN2_geometry*>(given)); };
    auto bare = [&]() { adopt_geometry(new KLN2_geometry_base(g2, mg, t), nullptr); };
    auto plain = [&]() {
        auto* g = new KLN2_geometry(given, t, g2, mg, false);
        adopt_geometry(g, g);
    };

    bool fresh = false;
    if (t == 12 || t == 13 || t == 19 || t == 20) {
        bare();
    } else if (parametric_copy || t == 16 || t == 17) {
        // Copies and offsets of curves are made only from a given solver
        // geometry kept as it is; the copy and offset kinds make their own.
        if (keep_given && given != nullptr && !make_copy)
            keep();
    } else if (make_copy) {
        // The copy kinds make their copy geometry themselves.
    } else if (keep_given && given != nullptr) {
        keep();
    } else if (caching_active(this)) {
        fresh = true;
        switch (t) {
        case 0: {
            auto* g = new KLN2_point(given, g2, mg);
            adopt_geometry(g, g);
            break;
        }
        case 1: {
            KLN2_line* g = is_angular_node() ? new KLN2_angular_line(given, g2, mg) : new KLN2_line(given, g2, mg);
            adopt_geometry(g, g);
            break;
        }
        case 2: {
            auto* g = new KLN2_circle(given, g2, mg);
            adopt_geometry(g, g);
            break;
        }
        case 7: {
            auto* g = new KLN2_scalable_set(given, g2, mg, false);
            adopt_geometry(g, g);
            break;
        }
        case 8: {
            auto* g = new KLN2_uni_scalable_set(given, g2, mg, false);
            adopt_geometry(g, g);
            break;
        }
        case 9: {
            auto* g = new KLN2_set(given, g2, mg, false);
            adopt_geometry(g, g);
            break;
        }
        case 3:
        case 4:
        case 5:
        case 6:
        case 11:
        case 22:
            // Curve, scalable-set, variable and relative-transform kinds are
            // made by their own node kinds.
            break;
        default: bare(); break;
        }
    } else {
        fresh = true;
        switch (t) {
        case 0:
        case 1:
        case 2:
        case 7:
        case 8:
        case 9: plain(); break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 11:
        case 22: break;
        default: bare(); break;
        }
    }

    KLN2_geometry* full = full_geometry();
    if (profile_owned && full != nullptr) {
        full->hand_over_to_profile();
        full->set_source_bit_2(true);
    }
    if (fresh && full != nullptr && !full->is_internal())
        full->update_from_host();
}

// --- Moves -------------------------------------------------------------------------------------

void KLN2_g_node::move_to_list(KLN2_node_list* list, KLN2_node* before) {
    QTW_experiment timing(QTW_EXPERIMENT_KLN2, manager_globals != nullptr ? manager_globals->timing_manager() : nullptr,
                          "KLN2_g_node::move_to_list", 3, false);
    KLN2_node::move_to_list(list, before);
    KLN2_idimension_system* s = system();
    if (s == nullptr || s->model_counts == nullptr)
        return;
    KLN2_model_counts* data = s->model_counts;
    // The node and its members, at every depth, take the system's data.
    KLN2_g_node_stack nodes;
    collect_tree(&nodes);
    KLN2_g_node* node = nullptr;
    while (nodes.pop(&node)) {
        node->global_data = data;
        if (node->geometry != nullptr)
            node->geometry->g2_globals = data->g2_globals;
    }
}

void KLN2_g_node::move_to_freedom_list(KLN2_node_list* list) {
    KLN2_idimension_system* s = system();
    if (s != nullptr && this->list() == s->unknown_list)
        return;
    move_to_list(list, nullptr);
}

// --- Deletion ------------------------------------------------------------------------------------

void KLN2_g_node::remove_and_delete() { unlink_from_graph(); }

void KLN2_g_node::unlink_from_graph() {
    KLN2_idimension_system* s = system();
    const bool internal = is_internal_node();
    if (s != nullptr && !internal)
        s->report_erased_node(this);
    if (s != nullptr)
        s->drop_fix_count(this);

    if (pattern_record != nullptr) {
        if (KLN2_g_node* owner = pattern_record->owner)
            owner->remove_pattern_entry(this);
        for (int i = pattern_record->size() - 1; i >= 0; --i)
            if (KLN2_g_node* pattern = KLN2_as_g_node(pattern_record->entry(i)))
                pattern->forget_pattern_node(this);
        delete pattern_record;
        pattern_record = nullptr;
    }

    if (bonds != nullptr) {
        while (KLN2_h_node* entry = bonds->first())
            entry->d_node()->remove_and_delete();
        delete bonds;
        bonds = nullptr;
    }
    if (member_links != nullptr) {
        while (KLN2_node* link = member_links->head())
            link->remove_and_delete();
        delete member_links;
        member_links = nullptr;
    }
    delete children;
    children = nullptr;
    if (p_nodes != nullptr) {
        p_nodes->delete_all();
        delete p_nodes;
        p_nodes = nullptr;
    }
    // A system that ends deletes every dimension node anyway.
    if (s != nullptr && !internal && !s->tearing_down)
        s->erase_d_nodes_naming(this);
    if (references != nullptr) {
        while (KLN2_node* entry = references->head()) {
            KLN2_node* reference = static_cast<KLN2_ap_node*>(entry)->target;
            if (reference != nullptr)
                reference->remove_and_delete();
            else
                entry->remove_and_delete();
        }
        delete references;
        references = nullptr;
    }
    delete[] sub_items;
    sub_items = nullptr;

    if (!internal && whole_node() == this && (s == nullptr || !s->tearing_down))
        report_erased();

    delete extra_geometry;
    extra_geometry = nullptr;
    if (KLN2_geometry* full = full_geometry(); full != nullptr && !is_internal_kind())
        full->release_caches();
    delete geometry;
    geometry = nullptr;
    adopt_geometry(nullptr, nullptr);
    delete_owned_records();

    if (cf_nodes != nullptr) {
        while (KLN2_node* entry = cf_nodes->head()) {
            auto* cf = static_cast<KLN2_ap_node*>(entry);
            // The value node forgets the entry.
            if (auto* value = static_cast<KLN2_v_node*>(cf->target))
                value->cf_entries.remove(cf);
            cf->remove_and_delete();
        }
        delete cf_nodes;
        cf_nodes = nullptr;
    }
    KLN2_node::remove_and_delete();
}

void KLN2_g_node::report_erased() {
    const KLN2_geometry_base* g = geometry;
    if (g == nullptr)
        return;
    KLN2_g_node* effective = effective_node();
    if (effective == nullptr)
        effective = this;
    if (g->is_profile_defined()) {
        if (KLN2_txb_itf* profile = manager_globals->profile_library())
            profile->erased_node(KLN_G_NODE, effective, g->profile_handle());
    } else if (g->is_host_defined()) {
        KLN2_fru_erased_node(KLN_G_NODE, effective, g->application_pointer(), manager_globals);
    }
}

// --- Per-node hooks ----------------------------------------------------------------------------------

bool KLN2_g_node::is_internal_node() const { return geometry == nullptr || geometry->is_internal(); }

KLN2_g_node* KLN2_g_node::root_source() {
    KLN2_g_node* node = this;
    // Source chains are short; the bound only guards a malformed cycle.
    for (int step = 0; step < 1 << 20; ++step) {
        KLN2_g_node* source = node->source_node();
        if (source == nullptr || source == node)
            return node;
        node = source;
    }
    return node;
}

bool KLN2_g_node::control_point_index(KLN2_g_node*, int* out) {
    if (out != nullptr)
        *out = -1;
    return false;
}

bool KLN2_g_node::interpolation_point_index(KLN2_g_node*, bool, int* out) {
    if (out != nullptr)
        *out = -1;
    return false;
}

void KLN2_g_node::refresh_geometry(bool from_members, bool limits) {
    if (is_internal_node())
        return;
    KLN2_g_node* whole = whole_node();
    if (whole != this) {
        if (whole != nullptr)
            whole->refresh_geometry(from_members, true);
        return;
    }
    if (KLN2_geometry* g = full_geometry())
        g->update_from_host();
    profile_list_hook(nullptr);
    if ((member_list() == nullptr && children == nullptr) || !(from_members || limits))
        return;
    KLN2_g_node_stack tree;
    collect_tree(&tree);
    // The tree holds the node itself last; every other node refreshes.
    KLN2_g_node* node = nullptr;
    while (tree.pop(&node)) {
        if (node == this)
            continue;
        KLN2_geometry* g = node->full_geometry();
        if (g == nullptr || node->is_internal_kind())
            continue;
        if (from_members)
            g->update_from_host();
        else
            g->refresh_limits();
    }
}

void KLN2_g_node::reset_geometry_state(bool prepare, bool bonds_too, bool members_too) {
    if (KLN2_geometry* g = full_geometry(); g != nullptr && !is_internal_kind())
        g->set_reset_on_prepare(prepare);
    if (prepare)
        return;
    if (bonds_too && bonds != nullptr)
        bonds->for_each_entry([](KLN2_node* d) {
            static_cast<KLN2_d_node*>(d)->forget_solved_value();
            return 0;
        });
    if (members_too) {
        KLN2_g_node_stack sets;
        collect_owning_sets(&sets);
        KLN2_g_node* set = nullptr;
        while (sets.pop(&set))
            set->reset_geometry_state(false, false, true);
    }
}

void KLN2_g_node::update_bond_sides() {
    const int t = geometry_type();
    const bool simple = (t >= 0 && t <= 2) || t == 10;
    const bool curve = geometry != nullptr && geometry->geometry_class() == 3;
    if (!(simple || curve) || number < 0 || bonds == nullptr)
        return;
    bonds->for_each_entry([](KLN2_node* d) {
        static_cast<KLN2_d_node*>(d)->update_end_sides();
        return 0;
    });
}

void KLN2_g_node::create_parameter_d_nodes() {}

void KLN2_g_node::invert_current_copy() {
    if (KLN2_geometry* g = full_geometry(); g != nullptr && !is_internal_kind())
        g->invert_selected_copy();
}

void KLN2_g_node::exchange_first_copies() {
    if (KLN2_geometry* g = full_geometry(); g != nullptr && !is_internal_kind())
        g->exchange_first_copies();
}

void KLN2_g_node::settle_bonds() {
    if (bonds == nullptr)
        return;
    KLN2_node* entry = bonds->head();
    for (int i = 0, n = bonds->active_count; i < n && entry != nullptr; ++i) {
        KLN2_node* following = entry->next();
        static_cast<KLN2_h_node*>(entry)->d_node()->settle();
        entry = following;
    }
}

void KLN2_g_node::extension_off() {
    if (KLN2_geometry* g = full_geometry(); g != nullptr && geometry_type() == 4)
        g->extension_off();
}

void KLN2_g_node::extension_on() {
    if (KLN2_geometry* g = full_geometry(); g != nullptr && geometry_type() == 4)
        g->extension_on();
}

bool KLN2_g_node::geometry_unmoved() const {
    const KLN2_geometry* g = full_geometry();
    if (g == nullptr || is_internal_kind())
        return false;
    KLN2_transform_2d t;
    g->current_transform(t);
    return t.is_near_identity(manager_globals->res_angular, manager_globals->res_linear);
}

bool KLN2_g_node::not_host_defined() const { return geometry == nullptr || !geometry->is_host_defined(); }

bool KLN2_g_node::is_driven() const {
    const int t = geometry_type();
    if (t < 4 || t > 6)
        return false;
    if (is_dependent_parametric())
        return true;
    for (int i = 0; KLN2_g_node* item = member_g_node(i); ++i)
        if (item->is_driven())
            return true;
    return false;
}

void KLN2_g_node::set_fix_mode(int value) {
    fix_mode = value;
    if (KLN2_idimension_system* s = system())
        s->add_fix_count(this);
}

void KLN2_g_node::refresh_circle_number() {
    const int t = geometry_type();
    if ((t != 2 && t != 10) || bonds == nullptr || bonds->active_count != 3 || cf_node_count() != 0)
        return;
    if (number > 0 && (number & 0x200) != 0) {
        const int code = circle_code(0);
        if ((code & 0x200) == 0)
            number = code;
    }
}

void KLN2_g_node::transform_with_sub_items(const KLN2_transform_2d& transform, KLN2_flag* search) {
    if (search != nullptr && !search->is_marked(this))
        return;
    if (KLN2_geometry* g = full_geometry(); g != nullptr && !is_internal_kind())
        g->set_transform(transform, false);
    if (is_held())
        return;
    for (int i = 0; KLN2_g_node* member = member_g_node(i); ++i)
        if (KLN2_geometry* g = member->full_geometry(); g != nullptr && !member->is_internal_kind())
            g->set_transform(transform, false);
}

bool KLN2_g_node::is_degenerate_ellipse(const KLN2_subdiagram* subdiagram) const {
    if ((flags & 0x10u) != 0)
        return true;
    const KLN2_geometry* g = full_geometry();
    if (geometry_type() != 3 || g == nullptr)
        return false;
    const double a = g->ellipse_major_radius(true);
    const double b = g->ellipse_minor_radius(true);
    if (0.9 * b < a && a < b / 0.9)
        return true;
    const double size = subdiagram != nullptr ? subdiagram->size : 0.0;
    return 0.004 * size > a || 0.004 * size > b;
}

// --- The deletion of a node's records -------------------------------------------------------------

bool KLN2_g_node::dependency_ready() {
    // Dependent kinds and driven parametrics wait for what they depend on.
    if (!(is_dependent_parametric() || is_driven()))
        return false;
    if (fixed_state == 0)
        return false;
    KLN2_g_node* set = my_set(false);
    if (set != nullptr && set->geometry_type() == 9)
        return false;
    for (int i = 0; KLN2_g_node* item = member_g_node(i); ++i)
        if (!item->dependency_ready())
            return false;
    return true;
}

bool KLN2_g_node::dependent_of_kind(int kind) {
    if (is_internal_kind() || !is_dependent_parametric())
        return false;
    if (kind == 0)
        return true;
    KLN2_g_node* source = source_node();
    const KLN2_geometry* g = source != nullptr ? source->full_geometry() : nullptr;
    return kind == (g != nullptr && g->source_bit_2_unless_mode() ? 1 : 2);
}

bool KLN2_g_node::shape_mode_allowed(int mode) const {
    if (is_internal_kind() || mode == 0)
        return true;
    const KLN2_geometry* g = full_geometry();
    if (g != nullptr && g->source_bit_2_unless_mode())
        return mode == 1 || mode == 3;
    const int t = geometry_type();
    if (t == 14 || t == 15)
        return mode != 3;
    return mode == 2 || mode == 3;
}

bool KLN2_g_node::set_host_geometry(void* handle, bool quiet) {
    KLN2_geometry* g = full_geometry();
    const bool internal = is_internal_kind();
    if (g == nullptr)
        return internal;
    void* old_profile_handle = g->profile_geometry;
    g->application = handle;
    if (!quiet && !internal && g->source_bit_2_unless_mode())
        if (KLN2_txb_itf* profile = manager_globals->profile_library())
            profile->set_application_pointer_g(old_profile_handle, handle);
    return internal;
}
