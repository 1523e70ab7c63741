// Drags: fix records, drag handles, the application of the drag transform,
// drag levels and the release of the support.

#include "kln2/nodes/g_node.h"

#include "kln2/nodes/fix_record.h"

#include "kln2/api/manager_globals.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/geometry/transform_matching.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/r_node.h"
#include "kln2_types.h"

#include <cmath>

bool KLN2_g_node::is_fixed(bool exclude_7) const {
    const int s = fixed_status();
    return s != 0 && !(exclude_7 && s == 7);
}
int KLN2_g_node::fixed_status() const { return fix_record != nullptr ? fix_record->fix_status : 0; }

// --- Fix record accessors ------------------------------------------------------------

KLN2_fix_record* KLN2_g_node::ensure_fix_record() {
    if (fix_record == nullptr)
        fix_record = new KLN2_fix_record;
    return fix_record;
}

bool KLN2_g_node::set_fix_record_kind(int kind) {
    ensure_fix_record()->kind = kind;
    return true;
}

int KLN2_g_node::fix_record_kind() const { return fix_record != nullptr ? fix_record->kind : 7; }

void KLN2_g_node::set_fixed_status(int status) {
    if (fix_record != nullptr)
        fix_record->fix_status = status;
}

KLN2_g_node* KLN2_g_node::fixed_to() const { return fix_record != nullptr ? fix_record->handle : nullptr; }
KLN2_g_node* KLN2_g_node::translation_handle() const {
    return fix_record != nullptr ? fix_record->translation_handle : nullptr;
}
KLN2_g_node* KLN2_g_node::direction_handle() const {
    return fix_record != nullptr ? fix_record->direction_handle : nullptr;
}
int KLN2_g_node::fix_record_data() const { return fix_record != nullptr ? fix_record->data : 0; }
void KLN2_g_node::set_fix_record_data(int value) {
    if (fix_record != nullptr)
        fix_record->data = value;
}
bool KLN2_g_node::fix_record_flag() const { return fix_record == nullptr || fix_record->flag_b != 0; }
void KLN2_g_node::set_fix_record_flag(bool value) {
    if (fix_record != nullptr)
        fix_record->flag_b = value ? 1 : 0;
}

// --- Drag support -------------------------------------------------------------------------

namespace {

bool is_set_type(int t) { return t == 7 || t == 8 || t == 9; }
bool is_circle_kind(int t) { return t == 2 || t == 10; }

// The distance at which a translation or direction handle runs beside its
// node, in linear resolutions.
constexpr double handle_offset_factor = 4.35632246547;

KLN2_idimension_system* system_of(const KLN2_g_node* n) { return n->system(); }

int next_class_number(const KLN2_g_node* n) {
    KLN2_idimension_system* s = system_of(n);
    return s != nullptr ? ++s->next_group_number : 0;
}

KLN2_node_list* g_list_of(const KLN2_g_node* n) {
    KLN2_idimension_system* s = system_of(n);
    return s != nullptr ? static_cast<KLN2_node_list*>(s->unknown_list) : n->list();
}

KLN2_d_node_list* d_list_of(const KLN2_g_node* n) {
    KLN2_idimension_system* s = system_of(n);
    return s != nullptr ? s->d_node_list : nullptr;
}

// A solver-made geometry node over a kept geometry in the list.
KLN2_g_node* make_node(KLN2_g_node* like, KLN2_geometry* g, KLN2_node_list* list) {
    return new KLN2_g_node(g, list, g->type, like->global_data, like->manager_globals, true);
}

// The first entry of the node's bond list (ring order) whose d_node is of
// the type; passive entries end the search when asked.
KLN2_d_node* first_bond_of_type(const KLN2_g_node* n, int type, bool stop_at_passive, bool active_only) {
    if (n == nullptr || n->bonds == nullptr)
        return nullptr;
    KLN2_d_node* found = nullptr;
    bool stopped = false;
    n->bonds->for_each([&](KLN2_node* e) {
        if (found != nullptr || stopped)
            return 0;
        auto* h = static_cast<KLN2_h_node*>(e);
        if (!h->is_active()) {
            if (stop_at_passive)
                stopped = true;
            if (active_only || stop_at_passive)
                return 0;
        }
        if (h->d_node()->type == type)
            found = h->d_node();
        return 0;
    });
    return found;
}

// The first active, enabled parallel bond of a handle.
KLN2_d_node* enabled_parallel_of(const KLN2_g_node* handle) {
    if (handle == nullptr || handle->bonds == nullptr)
        return nullptr;
    KLN2_d_node* found = nullptr;
    handle->bonds->for_each([&](KLN2_node* e) {
        auto* h = static_cast<KLN2_h_node*>(e);
        if (found == nullptr && h->is_active() && h->d_node()->type == KLN_PARALLEL && !h->d_node()->is_disabled())
            found = h->d_node();
        return 0;
    });
    return found;
}

// Gives the handle the flags, fixed state, fix record and drag level of a
// drag handle and registers its geometry with the position cache.
void make_into_handle(KLN2_g_node* handle, const KLN2_g_node* node, int kind) {
    handle->flags |= 0x200000u;
    handle->toggle_fixed();
    handle->drag_level = node->drag_level;
    handle->set_fix_record_kind(kind);
    if (handle->full_geometry() != nullptr)
        handle->full_geometry()->register_in_position_cache();
}

} // namespace

KLN2_g_node* KLN2_g_node::make_point_node(const QTW_vec2& position, KLN2_node_list* list) {
    auto* g = new KLN2_point(position, global_data != nullptr ? global_data->g2_globals : nullptr, manager_globals);
    KLN2_g_node* n = make_node(this, g, list != nullptr ? list : g_list_of(this));
    n->drag_level = drag_level;
    return n;
}

KLN2_g_node* KLN2_g_node::make_line_node(const QTW_vec2& point, const QTW_vec2& direction, KLN2_node_list* list) {
    auto* g = new KLN2_line(point, direction, global_data != nullptr ? global_data->g2_globals : nullptr,
                            manager_globals);
    KLN2_g_node* n = make_node(this, g, list != nullptr ? list : g_list_of(this));
    n->drag_level = drag_level;
    return n;
}

void KLN2_g_node::start_drag(int drag_type, int fix_status) {
    ensure_fix_record()->fix_status = fix_status;
    if (KLN2_rotation_kind(geometry_type()) > 0 && drag_type == 1 && effective_fixed_state() == 2) {
        KLN2_g_node* set = my_set(false);
        if (set != nullptr && set->fixed_state == 0)
            return;
        create_translation_handle(false);
    }
}

KLN2_g_node* KLN2_g_node::find_or_make_directed_member() {
    KLN2_g_node_list* members = KLN2_member_list_of(this);
    if (members == nullptr)
        return this;
    KLN2_g_node* directed = nullptr;
    members->for_each([&directed](KLN2_node* n) {
        KLN2_g_node* g = n->as_g_node();
        if (directed == nullptr && g != nullptr && g->is_directed_type(false))
            directed = g;
        return 0;
    });
    if (directed != nullptr)
        return directed;
    directed = make_line_node(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), members);
    if (directed->full_geometry() != nullptr)
        directed->full_geometry()->register_in_position_cache();
    return directed;
}

namespace {

// A line handle beside the (member) node, parallel to it, tied to it by a
// parallel d_node.
KLN2_g_node* make_side_handle(KLN2_g_node* node, bool number, int fix_status, int kind) {
    KLN2_g_node* member = is_set_type(node->geometry_type()) ? node->find_or_make_directed_member() : node;
    const KLN2_geometry* g = member->full_geometry();
    if (g == nullptr)
        return nullptr;
    const QTW_vec2 p = g->position();
    const QTW_vec2 d = g->direction(true, true);
    const double r = node->manager_globals != nullptr ? node->manager_globals->res_linear : 0.0;
    const QTW_vec2 at(p.x + handle_offset_factor * r * d.x, p.y + handle_offset_factor * r * d.y);
    KLN2_g_node* handle = node->make_line_node(at, d, nullptr);
    handle->toggle_fixed();
    KLN2_fix_record* rec = handle->ensure_fix_record();
    rec->data = 2;
    rec->fix_status = fix_status;
    rec->kind = kind;
    if (handle->full_geometry() != nullptr)
        handle->full_geometry()->register_in_position_cache();
    member->create_d_node_to(handle, KLN_PARALLEL, d_list_of(node), nullptr, true, nullptr);
    if (number) {
        handle->coincidence_class = next_class_number(node);
        handle->direction_class = member->direction_class;
    }
    return handle;
}

} // namespace

void KLN2_g_node::create_direction_handle(bool number) {
    if (KLN2_g_node* h = make_side_handle(this, number, 8, 9))
        ensure_fix_record()->direction_handle = h;
}

void KLN2_g_node::create_translation_handle(bool number) {
    if (find_fixed_node_of_kind(3, false) != nullptr)
        return;
    if (KLN2_g_node* h = make_side_handle(this, number, 7, 1))
        ensure_fix_record()->translation_handle = h;
}

KLN2_g_node* KLN2_g_node::create_drag_handle(int kind, bool tie) {
    const int t = geometry_type();
    KLN2_geometry* g = full_geometry();
    if (g == nullptr)
        return nullptr;
    KLN2_g_node* member_point = nullptr;
    KLN2_g_node* handle = nullptr;
    if (kind == 1) {
        handle = make_line_node(g->position(), g->direction(true, true), nullptr);
    } else {
        QTW_vec2 at = g->position();
        if (t == 1) {
            const QTW_vec2 d = g->line_direction(true, true);
            const QTW_vec2 p = g->line_point(true);
            at = QTW_vec2(p.x + d.x, p.y + d.y);
        } else if (t == 4 || t == 5 || t == 6) {
            g->evaluate_curve(drag_parameter, &at, nullptr, nullptr, nullptr, true);
        } else if (is_set_type(t)) {
            at = QTW_vec2(0.0, 0.0);
            if (KLN2_g_node_list* members = KLN2_member_list_of(this)) {
                member_point = make_point_node(QTW_vec2(0.0, 0.0), members);
                member_point->coincidence_class = next_class_number(this);
                member_point->concentric_class = next_class_number(this);
                if (member_point->full_geometry() != nullptr)
                    member_point->full_geometry()->register_in_position_cache();
            }
        }
        handle = make_point_node(at, nullptr);
    }
    ensure_fix_record()->handle = handle;
    make_into_handle(handle, this, fix_record_kind());
    if (!tie)
        return member_point;
    KLN2_d_node_list* d_list = d_list_of(this);
    switch (t) {
    case 0:
        create_d_node_to(handle, KLN_COINCIDENT, d_list, nullptr, false, nullptr);
        handle->set_fix_record_data(2);
        handle->coincidence_class = coincidence_class;
        handle->concentric_class = concentric_class;
        break;
    case 1:
        if (KLN2_d_node* d = create_d_node_to(handle, KLN_COINCIDENT, d_list, nullptr, true, nullptr))
            (void)d;
        if (kind == 1) {
            handle->set_fix_record_data(2);
            handle->coincidence_class = coincidence_class;
            handle->direction_class = direction_class;
        } else {
            handle->coincidence_class = next_class_number(this);
            handle->direction_class = next_class_number(this);
        }
        break;
    case 2:
    case 3:
    case 10:
        if (!reaches_fixed_node(1)) {
            if (t != 3)
                handle->set_fix_record_data(2);
            create_d_node_to(handle, KLN_CONCENTRIC, d_list, nullptr, true, nullptr);
        }
        handle->coincidence_class = next_class_number(this);
        handle->concentric_class = concentric_class;
        break;
    case 7:
    case 8:
    case 9:
        if (member_point != nullptr) {
            member_point->create_d_node_to(handle, KLN_COINCIDENT, d_list, nullptr, true, nullptr);
            handle->set_fix_record_data(2);
            handle->coincidence_class = member_point->coincidence_class;
            handle->concentric_class = member_point->concentric_class;
        }
        break;
    case 4:
    case 5:
    case 6:
        // Free-form curves are tied at a help parameter; the help-point
        // dimension that carries that tie is made by the drag driver's
        // dimension support, so only the class numbers are set here.
        handle->coincidence_class = next_class_number(this);
        handle->concentric_class = next_class_number(this);
        break;
    default: break;
    }
    return handle;
}

void KLN2_g_node::add_size_drag_relation(int drag_type) {
    KLN2_g_node* eff = effective_node();
    if (eff != nullptr && eff->geometry_type() == 9)
        return;
    KLN2_idimension_system* s = system_of(this);
    auto* r = new KLN2_r_node(this, s != nullptr ? s->r_node_list : nullptr, KLN2_size_drag_kind(drag_type));
    r->flags |= 2u;
    r->set_status(KLN2_s_node::UNKNOWN, 0);
    flags |= 0x400000u;
}

void KLN2_g_node::hold_for_general_drag(int drag_type) {
    const int t = geometry_type();
    if (t == 0) {
        if (my_set(false) != nullptr)
            create_drag_handle(0, true);
        else if (fixed_state != 0)
            toggle_fixed();
    } else if (is_circle_kind(t)) {
        if (drag_type == 8) {
            if (fixed_state != 0)
                toggle_fixed();
        } else {
            create_drag_handle(0, true);
        }
    }
}

void KLN2_g_node::prepare_drag_support(int drag_type, KLN2_flag* flag) {
    if (is_internal_kind())
        return;
    const bool marked = flag != nullptr && flag->is_marked(this);
    if (!marked && is_held()) {
        set_fixed_status(4);
        return;
    }
    ensure_fix_record()->fix_status = 3;
    const int t = geometry_type();
    const int rotation = KLN2_rotation_kind(t);
    switch (drag_type) {
    case 0:
    case 9:
        if (rotation == 0) {
            hold_for_general_drag(drag_type);
        } else if (t == 1) {
            if (my_set(false) != nullptr)
                create_drag_handle(1, true);
            else if (fixed_state != 0)
                toggle_fixed();
        } else if (t == 4 || is_set_type(t)) {
            if (fixed_state != 0)
                toggle_fixed();
        } else if (t == 3 || t == 5 || t == 6) {
            create_drag_handle(0, true);
            create_direction_handle(true);
        }
        break;
    case 1:
        if (rotation == 0) {
            hold_for_general_drag(1);
        } else if (t == 1 || t == 3) {
            create_drag_handle(0, true);
            set_fix_record_data(2);
        } else if (t == 4 || t == 5 || t == 6) {
            if (KLN2_g_node* h = create_drag_handle(0, true))
                h->set_fix_record_data(2);
        } else if (is_set_type(t)) {
            create_drag_handle(0, true);
            if (KLN2_g_node* h = fixed_to())
                h->set_fix_record_data(0);
        }
        break;
    case 2:
    case 3:
    case 4: add_size_drag_relation(drag_type); break;
    case 5: {
        KLN2_g_node* base = offset_base();
        if (base != nullptr && base != this) {
            KLN2_d_node* d = base->create_d_node_to(this, KLN_DISTANCE, d_list_of(this), nullptr, true, nullptr);
            (void)d;
        }
        break;
    }
    case 6: {
        KLN2_idimension_system* s = system_of(this);
        auto* r = new KLN2_r_node(this, s != nullptr ? s->r_node_list : nullptr, 58);
        r->flags |= 8u;
        r->set_status(KLN2_s_node::UNKNOWN, 0);
        break;
    }
    case 8: hold_for_general_drag(8); break;
    default: break;
    }
}

bool KLN2_g_node::follow_drag_handles(int drag_type, const KLN2_transform_2d& transform) {
    KLN2_g_node* handle = fixed_to();
    KLN2_geometry* g = full_geometry();
    if (handle != nullptr && g != nullptr && handle->full_geometry() != nullptr) {
        KLN2_geometry* h = handle->full_geometry();
        const int t = geometry_type();
        if (t == 0) {
            h->move_onto(g);
        } else if (t == 1) {
            if (handle->geometry_type() == 1) {
                KLN2_geometry_move_to_coincide(h, g, true);
            } else {
                QTW_vec2 d = g->line_direction(true, true);
                const QTW_vec2 p = g->line_point(true);
                const QTW_vec2 target(p.x + d.x, p.y + d.y);
                const QTW_vec2 at = h->position();
                QTW_vec2 offset(target.x - at.x, target.y - at.y);
                if (drag_type == 1) {
                    const QTW_vec2 n = d.rotated_minus_pi_by_2();
                    const double k = offset % n;
                    offset = QTW_vec2(k * n.x, k * n.y);
                }
                h->translate_by(offset, false);
            }
        } else if (t == 2 || t == 3 || t == 10) {
            h->translate_to_match(g);
        } else if (t == 4 || t == 5 || t == 6) {
            h->set_transform(transform, true);
        }
    }
    for (KLN2_g_node* side : {translation_handle(), direction_handle()})
        if (side != nullptr && side->full_geometry() != nullptr && g != nullptr)
            side->full_geometry()->rotate_to_match_direction(g, true);
    return handle != nullptr;
}

// --- Applying the drag --------------------------------------------------------------------

void KLN2_g_node::take_drag_transform(const KLN2_transform_2d& transform) {
    const int kind = computed_set_kind();
    if (kind == 1 || kind == 2)
        return;
    KLN2_geometry* g = full_geometry();
    if (g == nullptr)
        return;
    KLN2_idimension_system* s = system();
    g->set_transform(transform, s == nullptr || s->evaluation_kind != 3);
}

void KLN2_g_node::collect_drag_group(KLN2_flag* flag, int level, KLN2_g_node_stack* out) {
    if (flag == nullptr || flag->is_marked(this))
        return;
    KLN2_g_node_stack pending;
    pending.push(this);
    KLN2_g_node* n = nullptr;
    while (pending.pop(&n)) {
        if (flag->is_marked(n))
            continue;
        flag->set_mark(n);
        out->push(n);
        if (n->bonds == nullptr)
            continue;
        n->bonds->for_each([&](KLN2_node* e) {
            auto* h = static_cast<KLN2_h_node*>(e);
            if (!h->is_active() && (h->partner == nullptr || !h->partner->is_active()))
                return 0;
            if (!h->d_node()->constraint_test(h))
                return 0;
            KLN2_g_node* far = h->far_node();
            if (far != nullptr && !flag->is_marked(far) && (far->drag_level >= level || far->drag_level == -1))
                pending.push(far);
            return 0;
        });
    }
}

void KLN2_g_node::apply_drag_transform(int drag_type, const KLN2_transform_2d& transform, const double* value,
                                       bool flag) {
    if ((clone_target() != nullptr && status == UNRESOLVED) || has_active_reference(true))
        return;
    KLN2_geometry* g = full_geometry();
    KLN2_idimension_system* sys = system();
    const bool single = sys == nullptr || sys->evaluation_kind != 3;
    KLN2_g_node* set = my_set(false);
    // 1. Positional drags.
    if (KLN2_is_positional_drag(drag_type)) {
        if (set != nullptr) {
            if (KLN2_g_node* h = fixed_to()) {
                h->take_drag_transform(transform);
            } else if (flag) {
                KLN2_g_node* side = translation_handle() != nullptr ? translation_handle() : direction_handle();
                if (side != nullptr) {
                    if (side->full_geometry() != nullptr)
                        side->full_geometry()->set_transform(transform, single);
                    mark_changed();
                } else if (set->geometry_type() == 9 && freedom_count == 3) {
                    set->apply_drag_transform(drag_type, transform, nullptr, true);
                }
            }
        } else if (fixed_to() != nullptr && g != nullptr) {
            KLN2_transform_2d kept;
            g->get_selected_copy(kept);
            g->set_transform(transform, single);
            follow_drag_handles(drag_type, transform);
            g->selected_copy() = kept;
            mark_changed();
        } else if ((translation_handle() != nullptr || direction_handle() != nullptr) && g != nullptr) {
            g->set_transform(transform, single);
            mark_changed();
            follow_drag_handles(drag_type, transform);
        } else {
            KLN2_auto_flag group_flag(manager_globals != nullptr ? &manager_globals->flag_pool() : nullptr);
            KLN2_g_node_stack nodes;
            if (has_kind20_dependency()) {
                nodes.push(this);
            } else {
                collect_drag_group(&group_flag, 0, &nodes);
            }
            KLN2_g_node* n = nullptr;
            while (nodes.pop(&n)) {
                const bool held = n->is_held();
                if ((held && n->fixed_status() == 5) ||
                    (!held && n->status == RESOLVED && n->my_set(false) == nullptr && (flag || n->number != -1))) {
                    n->take_drag_transform(transform);
                    n->mark_changed();
                }
                group_flag.clear_mark(n);
            }
        }
    }
    // 2. Size drags with a value.
    if (KLN2_is_size_drag(drag_type) && value != nullptr) {
        const int kind = KLN2_size_drag_kind(drag_type);
        KLN2_r_node* r = find_reference_of_kind(kind);
        if (r != nullptr && r->take_value(*value) && r->entry != nullptr && r->entry->is_active()) {
            mark_changed();
        } else {
            if (set == nullptr && geometry_type() != 10 && clone_target() == nullptr && g != nullptr) {
                if (kind == 3)
                    g->add_to_first_offset(*value - g->circle_radius(true), false);
                else if (kind == 10)
                    g->add_to_first_offset(*value - g->ellipse_major_radius(true), false);
                else
                    g->add_to_second_offset(*value - g->ellipse_minor_radius(true), false);
            }
            mark_changed();
        }
    }
    // 3. Offset distance drags with a value.
    if (drag_type == 5 && value != nullptr) {
        if (KLN2_d_node* d = find_offset_distance_d_node()) {
            if (d->data != nullptr) {
                const bool side_flag = d->end_side_flag();
                const int side = *value >= 0.0 ? 1 : 2;
                d->data->set_value(std::fabs(*value));
                d->data->set_end_side(side, side_flag, 0);
            }
        } else if (clone_target() == nullptr && g != nullptr) {
            KLN2_g_node* base = offset_base();
            const double own = g->offset_distance(true);
            const double of_base =
                base != nullptr && base != this && base->full_geometry() != nullptr
                    ? base->full_geometry()->offset_distance(true)
                    : 0.0;
            g->add_to_first_offset(*value - (own - of_base), false);
        }
        mark_changed();
    }
    // 4. Applied; the sub-items follow.
    set_fixed_status(6);
    for (int i = 0; KLN2_g_node* sub = member_g_node(i); ++i)
        sub->apply_drag_transform(drag_type, transform, value, false);
    // 5. Splines and conics of an internal set take the whole set along.
    const int t = geometry_type();
    if ((t == 5 || t == 6) && spline_mode_test() && set != nullptr && set->is_internal_node() &&
        !set->held_by_kind(set->fixed_state) && set->drag_counter() <= 0) {
        bool others_internal = true;
        KLN2_g_node_list* members = KLN2_member_list_of(set);
        if (members != nullptr) {
            members->for_each([&](KLN2_node* m) {
                KLN2_g_node* mg = m->as_g_node();
                if (mg != this && mg != nullptr && !mg->is_internal_node())
                    others_internal = false;
                return 0;
            });
            if (others_internal)
                members->for_each([&](KLN2_node* m) {
                    if (KLN2_g_node* mg = m->as_g_node())
                        mg->take_drag_transform(transform);
                    return 0;
                });
        }
    }
    // 6. Patterns about a dragged centre.
    if (KLN2_is_positional_drag(drag_type) && is_centred_type() && global_data != nullptr &&
        global_data->patterned > 0 && bonds != nullptr) {
        bonds->for_each([&](KLN2_node* e) {
            auto* h = static_cast<KLN2_h_node*>(e);
            KLN2_g_node* far = h->far_node();
            if (h->is_active() && h->d_node()->type == KLN_CONCENTRIC && far != nullptr &&
                (far->geometry_type() == 14 || far->geometry_type() == 15) && far->fixed_status() == 0) {
                far->take_drag_transform(transform);
                far->mark_changed();
            }
            return 0;
        });
    }
    // 7. A point remembers where it went.
    if (t == 0 && g != nullptr && fix_record != nullptr)
        fix_record->stored_point = g->point_position(true);
}

// --- Drag levels -----------------------------------------------------------------------------

void KLN2_g_node::spread_drag_level(int level, KLN2_g_node* origin, const KLN2_distance_adjuster* adjuster) {
    KLN2_idimension_system* sys = system();
    KLN2_g_node* from = origin != nullptr ? origin : this;
    if (fixed_state == 0 && from != this)
        return;
    if (drag_level != -1 && drag_level <= level)
        return;
    // Each call takes 50 units of the recursion budget and gives them back.
    struct budget_charge {
        explicit budget_charge(KLN2_idimension_system* s) : s(s) {
            if (s != nullptr)
                s->recursion_budget -= 50;
        }
        ~budget_charge() {
            if (s != nullptr)
                s->recursion_budget += 50;
        }
        KLN2_idimension_system* s;
    } charge(sys);
    if (sys != nullptr && sys->recursion_budget < 0) {
        sys->budget_exhausted = true;
        return;
    }
    drag_level = level;
    double distance = 0.0;
    const KLN2_geometry* a = full_geometry();
    const KLN2_geometry* b = from->full_geometry();
    auto unmeasured = [](int t) { return KLN2_is_internal_kind(t) || t == 14 || t == 15 || t == 21 || t == 22; };
    if (from != this && a != nullptr && b != nullptr && !unmeasured(a->type) && !unmeasured(b->type)) {
        QTW_vec2 on_b(0.0, 0.0);
        QTW_vec2 on_a(0.0, 0.0);
        bool failed = false;
        KLN2_geometry_closest_points(on_b, on_a, a, b, &failed);
        distance = failed ? 0.0 : (on_a - on_b).length();
        if (adjuster != nullptr)
            distance = adjuster->adjust(distance);
    }
    drag_distance = distance;
    bool stop = false;
    if (bonds != nullptr) {
        KLN2_h_node_stack entries;
        collect_all_bonds(&entries, nullptr);
        for (int i = entries.size() - 1; i >= 0 && !stop; --i) {
            if (KLN2_poll_abort(true, manager_globals, false)) {
                stop = true;
                break;
            }
            KLN2_h_node* h = entries[static_cast<std::uint64_t>(i)];
            KLN2_d_node* d = h->d_node();
            if (d->internal_alignment_state() != 0)
                continue;
            const int next = d->is_rigidifying_kind() ? level : level + 1;
            if (KLN2_g_node* owner = d->star_node()) {
                owner->spread_drag_level(next, from, adjuster);
                continue;
            }
            if (KLN2_g_node* linked = linked_node())
                linked->spread_drag_level(level, from, nullptr);
            if (KLN2_g_node* far = KLN2_bond_effective_g_node(h->partner != nullptr ? h->partner : h))
                far->spread_drag_level(next, from, adjuster);
        }
    }
    if (stop)
        return;
    if (KLN2_g_node* set = my_set(false))
        set->spread_drag_level(level, from, adjuster);
}

// --- Release ---------------------------------------------------------------------------------

void KLN2_g_node::mark_drag_released() {
    const int s = fixed_status();
    if (s == 3 || s == 4)
        set_fixed_status(5);
    for (int i = 0; KLN2_g_node* sub = member_g_node(i); ++i)
        sub->mark_drag_released();
}

void KLN2_mark_drag_chain_released(KLN2_g_node* node, int drag_type) {
    KLN2_g_node* n = node;
    while (n != nullptr) {
        n->set_fixed_status(5);
        for (int i = 0; KLN2_g_node* sub = n->member_g_node(i); ++i)
            sub->set_fixed_status(5);
        KLN2_r_node* r = n->find_reference_of_kind(KLN2_size_drag_kind(drag_type));
        KLN2_g_node* next = r != nullptr ? r->first_node() : nullptr;
        if (next == n || next == node)
            break;
        n = next;
    }
}

void KLN2_g_node::detach_all_bonds() {
    if (bonds == nullptr)
        return;
    KLN2_h_node_stack entries;
    collect_active_bonds(&entries, nullptr);
    KLN2_h_node* h = nullptr;
    while (entries.pop(&h))
        if (h->is_active())
            h->d_node()->detach_h_nodes();
}

void KLN2_g_node::release_drag_support(int drag_type) {
    const int s = fixed_status();
    if (s == 4) {
        mark_drag_released();
        return;
    }
    if (s != 3)
        return;
    if (KLN2_is_positional_drag(drag_type)) {
        if (fixed_state != 0) {
            for (KLN2_g_node* h : {fixed_to(), translation_handle(), direction_handle()})
                if (h != nullptr)
                    h->detach_all_bonds();
        } else {
            toggle_fixed();
        }
    } else if (KLN2_is_size_drag(drag_type)) {
        if (references != nullptr && !references->empty()) {
            if (KLN2_r_node* r = find_reference_of_kind(KLN2_size_drag_kind(drag_type)))
                if (r->entry != nullptr)
                    r->entry->set_passive();
        } else if (bonds != nullptr) {
            const int bond_kind = drag_type == 3 ? 41 : (drag_type == 4 ? 42 : 12);
            KLN2_h_node_stack entries;
            collect_bonds_of_type(bond_kind, &entries, nullptr);
            KLN2_h_node* h = nullptr;
            while (entries.pop(&h)) {
                KLN2_g_node* far = h->far_node();
                if (far != nullptr && far->split_source() == this)
                    far->release_drag_support(drag_type);
            }
        }
    }
    mark_drag_released();
}

// --- Queries -----------------------------------------------------------------------------------

bool KLN2_g_node::has_unsolved_drag_part(int drag_type) {
    if (status < 10)
        return !(clone_target() != nullptr && status == UNRESOLVED);
    for (int i = 0; KLN2_g_node* sub = member_g_node(i); ++i)
        if (sub->has_unsolved_drag_part(drag_type))
            return true;
    KLN2_r_node* r = find_reference_of_kind(KLN2_size_drag_kind(drag_type));
    KLN2_g_node* next = r != nullptr ? r->first_node() : nullptr;
    return next != nullptr && next != this && next->has_unsolved_drag_part(drag_type);
}

bool KLN2_g_node::reaches_fixed_through_kind(int k, KLN2_flag* flag, bool clear) {
    // Iterative walk through active bonds whose d_node's kind mask has bit k.
    KLN2_g_node_stack pending;
    pending.push(this);
    bool reached = false;
    KLN2_g_node* n = nullptr;
    while (pending.pop(&n)) {
        if (clear ? !flag->is_marked(n) : flag->is_marked(n))
            continue;
        if (clear)
            flag->clear_mark(n);
        else
            flag->set_mark(n);
        if (!clear && n != this && n->fixed_state == 0 && n->fixed_status() == 0)
            reached = true;
        if (n->bonds == nullptr)
            continue;
        n->bonds->for_each([&](KLN2_node* e) {
            auto* h = static_cast<KLN2_h_node*>(e);
            if (h->is_active() && (h->d_node()->kind_mask & (1u << k)) != 0)
                if (KLN2_g_node* far = h->far_node())
                    pending.push(far);
            return 0;
        });
    }
    return reached;
}

bool KLN2_g_node::reaches_fixed_node(int k) {
    if (fixed_state == 0 && fixed_status() == 0)
        return true;
    if (global_data != nullptr && global_data->fixed_nodes == 0)
        return false;
    KLN2_flag flag(manager_globals != nullptr ? &manager_globals->flag_pool() : nullptr);
    const bool reached = reaches_fixed_through_kind(k, &flag, false);
    reaches_fixed_through_kind(k, &flag, true);
    if (manager_globals != nullptr)
        manager_globals->flag_pool().return_bit(flag.bit());
    return reached;
}

KLN2_r_node* KLN2_g_node::find_reference_of_kind(int kind) {
    KLN2_r_node* found = nullptr;
    if (references != nullptr) {
        references->for_each([&](KLN2_node* e) {
            auto* r = static_cast<KLN2_r_node*>(static_cast<KLN2_hr_node*>(e)->target);
            if (found == nullptr && r != nullptr && r->kind == kind && r->is_usable())
                found = r;
            return 0;
        });
    }
    if (found != nullptr || bonds == nullptr)
        return found;
    const int t = geometry_type();
    auto follow = [&](int bond_kind) -> KLN2_r_node* {
        KLN2_r_node* r = nullptr;
        bonds->for_each([&](KLN2_node* e) {
            auto* h = static_cast<KLN2_h_node*>(e);
            KLN2_g_node* far = h->far_node();
            if (r == nullptr && h->is_active() && h->d_node()->type == bond_kind && far != nullptr &&
                far->split_source() == this)
                r = far->find_reference_of_kind(kind);
            return 0;
        });
        return r;
    };
    if (kind == 3 && (t == 2 || t == 10))
        return follow(12);
    if (t == 3 && kind == 10)
        return follow(41);
    if (t == 3 && kind == 11)
        return follow(42);
    return nullptr;
}

KLN2_d_node* KLN2_g_node::find_offset_distance_d_node() {
    KLN2_g_node* base = offset_base();
    if (bonds == nullptr || base == nullptr)
        return nullptr;
    KLN2_d_node* found = nullptr;
    bonds->for_each([&](KLN2_node* e) {
        auto* h = static_cast<KLN2_h_node*>(e);
        KLN2_d_node* d = h->d_node();
        if (found == nullptr && h->is_active() && d->type == KLN_DISTANCE && !d->is_plain_equal_d_node() &&
            !d->is_renormalise_d_node() && h->far_node() == base)
            found = d;
        return 0;
    });
    return found;
}

KLN2_d_node* KLN2_g_node::handle_bond_of_type(int type, bool stop_at_passive) const {
    return first_bond_of_type(fixed_to(), type, stop_at_passive, false);
}

KLN2_d_node* KLN2_g_node::direction_handle_parallel() const { return enabled_parallel_of(direction_handle()); }
KLN2_d_node* KLN2_g_node::translation_handle_parallel() const { return enabled_parallel_of(translation_handle()); }

void KLN2_g_node::turn_into_point() {
    KLN2_geometry* g = full_geometry();
    if (g == nullptr || g->type != 1)
        return;
    const QTW_vec2 p = g->line_point(true);
    const QTW_vec2 d = g->line_direction(true, true);
    auto* point = new KLN2_point(QTW_vec2(p.x + d.x, p.y + d.y), g->g2_globals, manager_globals);
    delete geometry;
    adopt_geometry(point, point);
    coincidence_class = next_class_number(this);
    direction_class = 0;
    concentric_class = next_class_number(this);
    point->register_in_position_cache();
}
