// The geometry node's record: construction, status codes, ordering, the
// fixing code and the small records it keeps.

#include "kln2/nodes/g_node.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/fix_record.h"
#include "kln2/numeric/numerical_record.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/p_node.h"
#include "kln2/nodes/r_node.h"
#include "kln2/nodes/snapshot.h"

#include <cmath>
#include <cstring>

// --- Status names and ranks --------------------------------------------------------------

const char* KLN2_status_name(int code, bool short_form) {
    static const char* const names[] = {"NON_ALGEBRAIC",
                                        "UNRESOLVED",
                                        "NOT_RESOLVABLE",
                                        "OVER_DEF",
                                        "BETWEEN_FIXED",
                                        "BETWEEN_SET_MEMBERS",
                                        "NOT_CONSISTENT_DIMENSIONS",
                                        "NOT_CONSISTENT_OTHER",
                                        "NOT_CONSISTENT_UNKNOWN",
                                        "NOT_CHANGED",
                                        "RESOLVED",
                                        "WELL_DEF",
                                        "UNDER_DEF",
                                        "PRUNED",
                                        "REDUNDANT",
                                        "UNKNOWN"};
    if (code < 0 || code > 15)
        return nullptr;
    if (code == 4 && short_form)
        return "BETWEEN_FIXD";
    return names[code];
}

int KLN2_output_code_rank(int code) {
    switch (code) {
    case 0: return 7;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5:
    case 6:
    case 7:
    case 8: return 4;
    case 9: return 5;
    case 10:
    case 11: return 6;
    default: return 0;
    }
}

// --- Pattern record ------------------------------------------------------------------------

void KLN2_pattern_record::add(KLN2_node* entry) { entries_.push(entry); }

void KLN2_pattern_record::forget(const KLN2_node* entry) {
    // Rebuilt without the entry, oldest first, so the order stays.
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_node*, 8> kept;
    for (int i = 0; i < size(); ++i)
        if (this->entry(i) != entry)
            kept.push(this->entry(i));
    entries_ = kept;
}

// --- Construction -----------------------------------------------------------------------------

KLN2_g_node::KLN2_g_node(KLN2_model_counts* data, KLN2_manager_globals* manager)
    : KLN2_s_node(manager) {
    global_data = data;
    manager_globals = manager;
}

KLN2_g_node::KLN2_g_node(void* host_geometry, KLN2_node_list* list, int geometry_type, KLN2_model_counts* data,
                         KLN2_manager_globals* manager, bool keep_given, bool make_copy, bool profile_owned,
                         bool parametric_copy)
    : KLN2_s_node(list, manager, nullptr) {
    global_data = data;
    manager_globals = manager;
    initialise(host_geometry, geometry_type, keep_given, make_copy, profile_owned, parametric_copy);
}

void KLN2_g_node::initialise(void* host_geometry, int type, bool keep_given, bool make_copy, bool profile_owned,
                             bool parametric_copy) {
    make_geometry(host_geometry, type, keep_given, make_copy, profile_owned, parametric_copy);
    set_status(UNKNOWN, 0);
    pre_eval_status = UNKNOWN;
    checkpoint_status = UNKNOWN;
    pre_eval_fixing_code = 0;
    checkpoint_fixing_code = 0;
    fixing_code = 0;
    refresh_freedom_count();
    fixed_state = 2;
    bonds = new KLN2_h_node_list(this);
    // The remaining fields start as the record declares them.
    if (!(is_internal_kind() && !asks_serial_number())) {
        if (KLN2_idimension_system* s = system()) {
            const int serial = ++s->geometry_counter;
            if (KLN2_geometry* g = full_geometry())
                g->serial_number = serial;
        }
    }
    KLN2_link_to_active_snapshot(this);
}

KLN2_g_node::~KLN2_g_node() {
    ::operator delete(owned_array);
    owned_array = nullptr;
    // A node deleted without being unlinked from the graph still frees what
    // it owns; every step tolerates what is already gone.
    if (bonds != nullptr) {
        while (KLN2_h_node* entry = bonds->first())
            entry->d_node()->remove_and_delete();
        delete bonds;
    }
    if (references != nullptr) {
        while (KLN2_node* entry = references->head()) {
            KLN2_node* reference = static_cast<KLN2_ap_node*>(entry)->target;
            if (reference != nullptr)
                reference->remove_and_delete();
            else
                entry->remove_and_delete();
        }
        delete references;
    }
    if (cf_nodes != nullptr) {
        cf_nodes->delete_all();
        delete cf_nodes;
    }
    if (p_nodes != nullptr) {
        p_nodes->delete_all();
        delete p_nodes;
    }
    if (member_links != nullptr) {
        member_links->delete_all();
        delete member_links;
    }
    if (children != nullptr) {
        children->delete_all();
        delete children;
    }
    delete pattern_record;
    delete[] sub_items;
    delete extra_geometry;
    delete geometry;
    delete_owned_records();
    delete[] name_;
}

void KLN2_g_node::delete_owned_records() {
    delete fix_record;
    fix_record = nullptr;
    delete partition_record;
    partition_record = nullptr;
    delete member_record;
    member_record = nullptr;
    delete api_list_record;
    api_list_record = nullptr;
    delete release_record;
    release_record = nullptr;
    delete fix_value;
    fix_value = nullptr;
}

void KLN2_g_node::adopt_geometry(KLN2_geometry_base* g, KLN2_geometry* full) {
    geometry = g;
    full_ = full;
}

int KLN2_g_node::geometry_type() const { return geometry != nullptr ? geometry->type : -1; }

// --- Virtual operations of the record --------------------------------------------------------

void KLN2_g_node::set_status(int code, int flag) {
    if (code == BETWEEN_FIXED || code == BETWEEN_SET_MEMBERS || code == PRUNED || code == REDUNDANT)
        return;
    KLN2_s_node::set_status(code, flag);
}

int KLN2_g_node::priority() {
    if (is_internal_kind() && !asks_serial_number())
        return 0;
    const KLN2_geometry* g = full_geometry();
    return g != nullptr ? g->serial_number : 0;
}

bool KLN2_g_node::set_priority(int value) {
    KLN2_geometry* g = full_geometry();
    if (g == nullptr || (is_internal_kind() && !asks_serial_number()))
        return false;
    g->serial_number = value;
    return true;
}

namespace {

// -1 when a is smaller beyond the tolerance, 1 when larger, 0 inside it.
int order_within(double a, double b, double tolerance) {
    const double d = a - b;
    if (std::fabs(d) <= tolerance)
        return 0;
    return d < 0.0 ? -1 : 1;
}

// The foot point of the origin on a line through p along unit d.
QTW_vec2 origin_foot(const QTW_vec2& p, const QTW_vec2& d) {
    const double t = -(p % d);
    return QTW_vec2(p.x + t * d.x, p.y + t * d.y);
}

int compare_geometries(const KLN2_g_node* a, const KLN2_g_node* b, int type, double r, double ang) {
    const KLN2_geometry* ga = a->full_geometry();
    const KLN2_geometry* gb = b->full_geometry();
    if (KLN2_is_internal_kind(type) || ga == nullptr || gb == nullptr)
        return 0;
    int c = 0;
    if (type == 1) {
        const QTW_vec2 da = ga->line_direction(true, true);
        const QTW_vec2 db = gb->line_direction(true, true);
        if ((c = order_within(std::fabs(da.x), std::fabs(db.x), ang)) != 0)
            return c;
        const QTW_vec2 fa = origin_foot(ga->line_point(true), da);
        const QTW_vec2 fb = origin_foot(gb->line_point(true), db);
        if ((c = order_within(fa.x, fb.x, r)) != 0)
            return c;
        return order_within(fa.y, fb.y, r);
    }
    if (type >= 7 && type <= 9) {
        const int ma = KLN2_count_circular_list(KLN2_member_list_of(const_cast<KLN2_g_node*>(a)));
        const int mb = KLN2_count_circular_list(KLN2_member_list_of(const_cast<KLN2_g_node*>(b)));
        if (ma != mb)
            return ma > mb ? -1 : 1;
        const QTW_vec2 da = ga->direction(true, true);
        const QTW_vec2 db = gb->direction(true, true);
        if ((c = order_within(db.x, da.x, r)) != 0)
            return c;
        return order_within(db.y, da.y, r);
    }
    if (type == 21) {
        double a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
        ga->pattern_2d_values(&a1, &a2, true);
        gb->pattern_2d_values(&b1, &b2, true);
        if ((c = order_within(std::fabs(a1), std::fabs(b1), r)) != 0)
            return c;
        if ((c = order_within(std::fabs(a2), std::fabs(b2), r)) != 0)
            return c;
        QTW_vec2 ua1(0.0, 0.0), ua2(0.0, 0.0), ub1(0.0, 0.0), ub2(0.0, 0.0);
        ga->pattern_2d_directions(&ua1, &ua2, true);
        gb->pattern_2d_directions(&ub1, &ub2, true);
        if ((c = order_within(std::fabs(ua1.x), std::fabs(ub1.x), ang)) != 0)
            return c;
        return order_within(std::fabs(ua2.x), std::fabs(ub2.x), ang);
    }
    const QTW_vec2 pa = ga->position();
    const QTW_vec2 pb = gb->position();
    if ((c = order_within(pa.x, pb.x, r)) != 0)
        return c;
    if ((c = order_within(pa.y, pb.y, r)) != 0)
        return c;
    if (type == 2)
        return order_within(ga->circle_radius(true), gb->circle_radius(true), r);
    if (type == 3) {
        if ((c = order_within(ga->ellipse_major_radius(true), gb->ellipse_major_radius(true), r)) != 0)
            return c;
        if ((c = order_within(ga->ellipse_minor_radius(true), gb->ellipse_minor_radius(true), r)) != 0)
            return c;
        return order_within(std::fabs(ga->ellipse_direction(true, true).x),
                            std::fabs(gb->ellipse_direction(true, true).x), ang);
    }
    return 0;
}

} // namespace

int KLN2_g_node::compare(KLN2_node* other_node) {
    KLN2_g_node* other = other_node != nullptr ? other_node->as_g_node() : nullptr;
    if (other == nullptr || other == this)
        return 0;
    if (fixed_state != 0 && other->fixed_state == 0)
        return -1;
    if (fixed_state == 0 && other->fixed_state != 0)
        return 1;
    const int type = geometry_type();
    const int other_type = other->geometry_type();
    if (type != other_type)
        return type > other_type ? -1 : 1;
    const int my_bonds = bonds != nullptr ? bonds->total_count : 0;
    const int other_bonds = other->bonds != nullptr ? other->bonds->total_count : 0;
    if (my_bonds != other_bonds)
        return my_bonds > other_bonds ? -1 : 1;
    const int my_refs = reference_total();
    const int other_refs = other->reference_total();
    if (my_refs != other_refs)
        return my_refs < other_refs ? 1 : -1;
    const bool asks = asks_serial_number();
    const bool other_asks = other->asks_serial_number();
    if (asks != other_asks)
        return asks ? -1 : 1;
    if (asks) {
        const int a = serial_key();
        const int b = other->serial_key();
        return a == b ? 0 : (a < b ? -1 : 1);
    }
    return compare_geometries(this, other, type, manager_globals->res_linear, manager_globals->res_angular);
}

void KLN2_g_node::prepare_priority() {
    const int type = geometry_type();
    if (type >= 7 && type <= 9)
        if (KLN2_node_list* members = member_list())
            members->sort_by_priority(context(), false);
    const bool by_priority_only = manager_globals != nullptr && manager_globals->diagnostics.order_by_creation;
    if (bonds != nullptr)
        bonds->activate_all_and_sort(context(), by_priority_only);
    if (references != nullptr)
        references->activate_all_and_sort(context(), by_priority_only);
}

KLN2_idimension_system* KLN2_g_node::system() const {
    // Up through the owners of member lists to the system of an API list.
    const KLN2_g_node* node = this;
    while (node != nullptr) {
        KLN2_node_list* l = node->list();
        if (l == nullptr || !l->is_g_node_list())
            return nullptr;
        auto* g_list = static_cast<KLN2_g_node_list*>(l);
        if (g_list->is_api_list())
            return static_cast<KLN2_ds_g_node_list*>(g_list)->system();
        if (!g_list->is_set_list())
            return nullptr;
        node = static_cast<KLN2_set_g_node_list*>(g_list)->set_node();
    }
    return nullptr;
}

bool KLN2_g_node::commit_state() {
    pre_eval_status = status;
    checkpoint_status = status;
    pre_eval_fixing_code = fixing_code;
    checkpoint_fixing_code = fixing_code;
    pre_eval_fix_flags = fix_flags;
    checkpoint_fix_flags = fix_flags;
    return true;
}

void KLN2_g_node::take_checkpoint(bool flag) {
    take_checkpoint_status(flag);
    if (p_nodes != nullptr)
        p_nodes->for_each([flag](KLN2_node* p) {
            static_cast<KLN2_p_node*>(p)->take_checkpoint_status(flag);
            return 0;
        });
}

void KLN2_g_node::free_owned_data() {
    if (!is_internal_kind()) {
        delete geometry;
        geometry = nullptr;
        full_ = nullptr;
    }
    if (works_detached()) {
        unlink_from_graph();
        return;
    }
    delete[] sub_items;
    sub_items = nullptr;
    KLN2_node::move_to_list(nullptr, nullptr);
    chain_node = nullptr;
    extra_geometry = nullptr;
    delete release_record;
    release_record = nullptr;
    delete fix_record;
    fix_record = nullptr;
    delete api_list_record;
    api_list_record = nullptr;
    delete member_record;
    member_record = nullptr;
    if (p_nodes != nullptr)
        p_nodes->for_each([](KLN2_node* p) {
            static_cast<KLN2_p_node*>(p)->release_step();
            return 0;
        });
}

KLN2_g_node* KLN2_g_node::chain_operation() { return chain_node != nullptr ? chain_node->chain_operation() : nullptr; }

void KLN2_g_node::add_pattern_entry(KLN2_node* node) { add_pattern_record_entry(node); }

void KLN2_g_node::add_to_model_counts() {
    if (global_data != nullptr) {
        global_data->count_geometry_type(geometry_type());
        if (fixed_state == 0)
            ++global_data->fixed_nodes;
        else if (fixed_state == 1 && !is_internal_kind())
            ++global_data->frozen_nodes;
    }
    flags &= ~COUNTED;
}

void KLN2_g_node::apply_to_active_bonds() {
    if (bonds == nullptr)
        return;
    KLN2_node* entry = bonds->head();
    for (int i = 0, n = bonds->active_count; i < n && entry != nullptr; ++i) {
        KLN2_node* following = entry->next();
        static_cast<KLN2_h_node*>(entry)->d_node()->update_for_bond();
        entry = following;
    }
}

// --- Fixing code ---------------------------------------------------------------------------------

int KLN2_g_node::compute_fixing_code() const {
    if (fixed_state == 1)
        return 2;
    if (fixed_state != 0 && fixed_state != 2)
        return 0;
    if (fixed_state == 0 && !has_active_reference(true))
        return 1;
    switch (status) {
    case 0: return 4;
    case 1:
    case 2:
    case 3: return 3;
    case 6:
    case 7:
    case 8:
    case 9: return status;
    case 10:
    case 11: return 10;
    case 12: return 11;
    default: return 0;
    }
}

// --- Sub-items, pattern record, name --------------------------------------------------------------

KLN2_g_node* KLN2_g_node::member_g_node(int i) const {
    if (sub_items == nullptr || i < 0)
        return nullptr;
    for (int k = 0; k < i; ++k)
        if (sub_items[k] == nullptr)
            return nullptr;
    return sub_items[i];
}

void KLN2_g_node::prepend_reference(KLN2_g_node* p) {
    int count = 0;
    while (sub_items != nullptr && sub_items[count] != nullptr)
        ++count;
    auto** grown = new KLN2_g_node*[static_cast<std::size_t>(count) + 2];
    grown[0] = p;
    for (int k = 0; k < count; ++k)
        grown[k + 1] = sub_items[k];
    grown[count + 1] = nullptr;
    delete[] sub_items;
    sub_items = grown;
}

void KLN2_g_node::remove_reference(KLN2_g_node* p) {
    if (sub_items == nullptr)
        return;
    int count = 0;
    while (sub_items[count] != nullptr)
        ++count;
    int at = 0;
    while (at < count && sub_items[at] != p)
        ++at;
    if (at == count)
        return;
    if (count == 1) {
        delete[] sub_items;
        sub_items = nullptr;
        return;
    }
    for (int k = at; k < count; ++k)
        sub_items[k] = sub_items[k + 1];
}

void KLN2_g_node::add_pattern_record_entry(KLN2_node* value_node) {
    if (pattern_record == nullptr)
        pattern_record = new KLN2_pattern_record;
    pattern_record->add(value_node);
}

void KLN2_g_node::remove_pattern_entry(KLN2_node* node) {
    if (pattern_record != nullptr)
        pattern_record->forget(node);
}

void KLN2_g_node::notify_pattern_record(KLN2_d_node* d_node) {
    if (pattern_record != nullptr)
        pattern_record->forget(d_node);
}

void KLN2_g_node::remove_d_node_links(KLN2_d_node* d_node) {
    if (pattern_record != nullptr && d_node != nullptr)
        pattern_record->forget(d_node->pattern_link());
}

void KLN2_g_node::remove_from_pattern_record() {
    KLN2_g_node* owner = pattern_owner();
    if (owner != nullptr)
        owner->remove_pattern_entry(this);
}

void KLN2_g_node::set_name(const char* text) {
    delete[] name_;
    name_ = nullptr;
    if (text == nullptr)
        return;
    const std::size_t n = std::strlen(text);
    name_ = new char[n + 1];
    std::memcpy(name_, text, n + 1);
}

void* KLN2_g_node::application_pointer() const {
    return geometry != nullptr ? geometry->application_pointer() : nullptr;
}

int KLN2_g_node::partition_number() const { return partition_record != nullptr ? partition_record->number : 0; }

void KLN2_g_node::clear_class_numbers() {
    coincidence_class = 0;
    direction_class = 0;
    concentric_class = 0;
    equal_radius_class = 0;
    line_class = 0;
}

void KLN2_g_node::clear_work_record() {
    direction_class = 0;
    concentric_class = 0;
    equal_radius_class = 0;
    line_class = 0;
}

void KLN2_g_node::collect_tree(KLN2_g_node_stack* out) {
    // Members of members first, then the node: an explicit stack of
    // (node, next member index) pairs keeps deep set nesting off the call
    // stack.
    struct frame {
        KLN2_g_node* node;
        KLN2_node* next;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<frame, 32> pending;
    auto first_member = [](KLN2_g_node* n) -> KLN2_node* {
        KLN2_node_list* members = n->member_list();
        return members != nullptr ? members->head() : nullptr;
    };
    pending.push(frame{this, first_member(this)});
    while (pending.size() > 0) {
        frame& top = pending.top();
        if (top.next == nullptr) {
            out->push(top.node);
            pending.pop(nullptr);
            continue;
        }
        KLN2_g_node* member = top.next->as_g_node();
        KLN2_node* after = top.next->next();
        top.next = after == first_member(top.node) ? nullptr : after;
        if (member != nullptr)
            pending.push(frame{member, first_member(member)});
    }
}

// --- Helpers of the list walks ---------------------------------------------------------------------

KLN2_g_node_list* KLN2_member_list_of(KLN2_g_node* node) { return node != nullptr ? node->member_list() : nullptr; }

KLN2_geometry* KLN2_own_geometry_of(KLN2_g_node* node) {
    return node != nullptr && !node->is_internal_kind() ? node->full_geometry() : nullptr;
}

KLN2_g_node* KLN2_as_g_node(KLN2_node* node) { return node != nullptr ? node->as_g_node() : nullptr; }

bool KLN2_defers(KLN2_node* node) { return static_cast<KLN2_v_node*>(node)->defers(); }

bool KLN2_is_lock_whole(KLN2_node* node) {
    KLN2_d_node* d = node->as_d_node();
    return d != nullptr && d->type == 32;
}
