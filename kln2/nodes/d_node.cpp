#include "kln2/nodes/d_node.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/alignment.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/dimension_pair.h"
#include "kln2/geometry/g2_globals.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/node_lists.h"
#include "kln2_types.h"

#include <cmath>

namespace {

std::uint32_t construction_flags(std::uint32_t flags, int type, const KLN2_g_node* first, const KLN2_g_node* second) {
    KLN2_g_node* set = first->my_set(false);
    if (set != nullptr && set == second->my_set(false))
        flags |= KLN2_d_node::ENDS_IN_ONE_SET;
    const bool two_lines = first->geometry_type() == 1 && second->geometry_type() == 1;
    if ((type == KLN_DISTANCE && two_lines) || type == KLN_CONCENTRIC || type == 40 ||
        (type == KLN_COINCIDENT && (flags & KLN2_d_node::SET_MEMBERSHIP) != 0))
        flags |= KLN2_d_node::SPECIAL_PAIR;
    return flags;
}

} // namespace

KLN2_d_node::KLN2_d_node(KLN2_dimension* dimension, KLN2_g_node* first, KLN2_g_node* second, KLN2_node_list* list,
                         int type, std::uint32_t flag_word)
    : KLN2_v_node(list, first->context()), type(type), first_node(first), second_node(second) {
    flags = construction_flags(flag_word, type, first, second);
    data = new KLN2_dimension_data;
    data->init(type, dimension != nullptr ? dimension->value : 0.0, this);
    if (dimension != nullptr)
        data->set_dimension(dimension);
    first_h = new KLN2_h_node(this, first);
    auto* second_entry = new KLN2_h_node(this, second);
    first_h->partner = second_entry;
    second_entry->partner = first_h;
}

KLN2_d_node::~KLN2_d_node() {
    if (first_h != nullptr) {
        delete first_h->partner;
        delete first_h;
    }
    delete data;
}

void KLN2_d_node::remove_and_delete() { delete this; }

int KLN2_d_node::compare(KLN2_node* other) {
    KLN2_d_node* o = other != nullptr ? other->as_d_node() : nullptr;
    if (o == nullptr || o == this)
        return 0;
    if (type != o->type)
        return type < o->type ? -1 : 1;
    if (const int r = first_node->compare(o->first_node); r != 0)
        return r;
    return second_node->compare(o->second_node);
}

void KLN2_d_node::initialise_status(int) { set_status(UNKNOWN, 0); }

int KLN2_d_node::freedom_contribution(std::uint32_t) const { return -equation_count(); }

bool KLN2_d_node::outside_main_list() const {
    KLN2_idimension_system* system = first_node->system();
    return system == nullptr || list() != system->d_node_list;
}

KLN2_g_node* KLN2_d_node::other_end(const KLN2_g_node* node) const {
    if (node == first_node)
        return second_node;
    if (node == second_node)
        return first_node;
    return nullptr;
}

bool KLN2_d_node::add_implied_parallel(KLN2_d_node_list* d_list, bool skip_class_test, KLN2_d_node** out) {
    if (value() != 0.0 || first_node->geometry_type() != 1 || second_node->geometry_type() != 1)
        return false;
    bool joined = false;
    first_node->bonds->for_each_entry([&](KLN2_node* target) {
        auto* d = static_cast<KLN2_d_node*>(target);
        if (d->type == KLN_PARALLEL && d->other_end(first_node) == second_node)
            joined = true;
        return 0;
    });
    if (joined || (!skip_class_test && first_node->is_parallel_class_with(second_node)))
        return false;
    KLN2_d_node* made = first_node->create_d_node_to(second_node, KLN_PARALLEL, d_list, nullptr, true, nullptr);
    if (made == nullptr)
        return false;
    if (out != nullptr)
        *out = made;
    return true;
}

bool KLN2_d_node::is_inert() const {
    const bool first_flag = (first_node->flags & KLN2_g_node::COUNTED) != 0;
    const bool second_flag = (second_node->flags & KLN2_g_node::COUNTED) != 0;
    if (first_flag != second_flag)
        return true;
    return !is_disabled() && (status == BETWEEN_FIXED || status == BETWEEN_SET_MEMBERS || status == REDUNDANT);
}

bool KLN2_d_node::end_types_supported() const {
    auto simple = [](int t) { return !(t >= 3 && t <= 22) || t == 10 || t == 18; };
    return simple(first_node->geometry_type()) && simple(second_node->geometry_type()) &&
           (is_set_membership() || type == KLN_CONCENTRIC);
}

namespace {

bool is_dependence_type(int type) {
    return type == KLN_DEPENDENCE || type == KLN_SIMPLE_DEPENDENCE || type == 52 || type == 63;
}

} // namespace

KLN2_g_node* KLN2_d_node::dependence_g_node1() const {
    return is_dependence_type(type) && first_h != nullptr ? first_h->owner() : nullptr;
}

KLN2_g_node* KLN2_d_node::dependence_g_node2() const {
    return is_dependence_type(type) && first_h != nullptr ? first_h->far_node() : nullptr;
}

void KLN2_d_node::detach_h_nodes() {
    if (first_h == nullptr)
        return;
    first_h->set_passive();
    first_h->partner->set_passive();
}

void KLN2_d_node::restore_h_nodes() {
    if (first_h == nullptr)
        return;
    first_h->set_active();
    first_h->partner->set_active();
}

double KLN2_d_node::value() const { return data != nullptr ? data->value() : 0.0; }

KLN2_symmetric_d_node::KLN2_symmetric_d_node(KLN2_dimension* dimension, KLN2_g_node* first, KLN2_g_node* second,
                                             KLN2_g_node* axis, KLN2_node_list* list)
    : KLN2_d_node(dimension, first, second, list, KLN_SYMMETRIC), axis(axis) {}

KLN2_midpoint_d_node::KLN2_midpoint_d_node(KLN2_dimension* dimension, KLN2_g_node* end1, KLN2_g_node* end2,
                                           KLN2_g_node* midpoint, KLN2_node_list* list)
    : KLN2_d_node(dimension, end1, end2, list, KLN_MIDPOINT), midpoint(midpoint) {}

// --- Services of the dimension kinds used by the geometry-node algorithms -----------------

void KLN2_d_node::set_alignment(int alignment) {
    alignment_codes[0] = alignment;
    alignment_codes[1] = alignment;
}

bool KLN2_d_node::measure_current_value(double* out) const {
    const KLN2_geometry* a = first_node != nullptr ? first_node->full_geometry() : nullptr;
    const KLN2_geometry* b = second_node != nullptr ? second_node->full_geometry() : nullptr;
    if (a == nullptr || b == nullptr || first_node->is_internal_kind() || second_node->is_internal_kind())
        return false;
    const int ta = a->type;
    const int tb = b->type;
    if (type == KLN_DISTANCE) {
        if (ta == 1 && tb == 1) {
            double d = 0.0;
            if (!a->parallel_line_distance(b, &d))
                return false;
            *out = d;
            return true;
        }
        if (ta == 0 || tb == 0) {
            const KLN2_geometry* point = ta == 0 ? a : b;
            const KLN2_geometry* other = ta == 0 ? b : a;
            if (other->type != 0 && other->type != 1 && other->type != 2 && other->type != 10)
                return false;
            *out = KLN2_geometry_distance_from_point(point->position(), other);
            return true;
        }
        return false;
    }
    if (type == KLN_ANGLE && ta == 1 && tb == 1) {
        const QTW_vec2 da = a->line_direction(true, true);
        const QTW_vec2 db = b->line_direction(true, true);
        *out = std::atan2(da * db, da % db);
        return true;
    }
    return false;
}

double KLN2_d_node::current_value() const {
    double measured = 0.0;
    return measure_current_value(&measured) ? measured : value();
}

bool KLN2_d_node::joins_for_kind(int kind) const {
    if (is_set_membership())
        return kind == 0 || kind == 2;
    switch (kind) {
    case 0: return type == KLN_COINCIDENT || type == KLN_IDENTICAL;
    case 1: return type == KLN_PARALLEL || type == KLN_PERPENDICULAR;
    case 3: return type == KLN_PARALLEL;
    case 4: return type == KLN_CONCENTRIC;
    case 5: return type == KLN_EQUAL_RADIUS;
    case 6: return type == KLN_TANGENT;
    default: return false;
    }
}

bool KLN2_d_node::centre_value(int* out_kind, double* out_value) const {
    if (out_kind != nullptr)
        *out_kind = type;
    double v = 0.0;
    switch (type) {
    case KLN_PARALLEL: v = end_alignment(1) == 2 ? 3.141592653589793 : 0.0; break;
    case KLN_PERPENDICULAR: v = end_alignment(1) == 2 ? -1.5707963267948966 : 1.5707963267948966; break;
    case KLN_CONCENTRIC:
    case KLN_EQUAL_RADIUS:
    case 19:
    case 20:
    case 21:
    case 22:
    case 36:
    case 40: return false;
    default: v = value(); break;
    }
    if (out_value != nullptr)
        *out_value = v;
    return true;
}

void KLN2_d_node::compute_placement(KLN2_dimension_pair& pair, const KLN2_h_node* entry, int, int) const {
    if (entry == nullptr)
        return;
    KLN2_g_node* own = entry->owner();
    KLN2_g_node* far = entry->far_node();
    KLN2_dimension_pair made(own != nullptr ? own->full_geometry() : nullptr,
                             far != nullptr ? far->full_geometry() : nullptr, data, entry == first_h,
                             end_alignment(1), value());
    made.kind = type;
    pair = made;
}

double KLN2_d_node::value_for_g_node(const KLN2_g_node* g) const {
    const KLN2_geometry* geometry = g != nullptr ? g->full_geometry() : nullptr;
    if (data == nullptr || geometry == nullptr)
        return 0.0;
    KLN2_help_point* help = data->help_point_on(geometry);
    return help != nullptr ? help->parameter(geometry->g2_globals, true) : 0.0;
}

bool KLN2_d_node::is_rigidifying_kind() const {
    const bool kind = type == KLN_CONCENTRIC || type == KLN_PARALLEL || (type == KLN_COINCIDENT && is_set_membership());
    return kind && first_node->is_point_line_circle() && second_node->is_point_line_circle();
}

void KLN2_d_node::side_analysis(bool* both, bool* end_0, bool* end_1) const {
    if (both != nullptr)
        *both = false;
    if (end_0 != nullptr)
        *end_0 = false;
    if (end_1 != nullptr)
        *end_1 = false;
}

bool KLN2_d_node::is_valued_type() const {
    switch (type) {
    case 0:
    case 1:
    case 3:
    case 8:
    case 10:
    case 11:
    case 25:
    case 27:
    case 28:
    case 29:
    case 31:
    case 35:
    case 40: return true;
    default: return (type >= 46 && type <= 51) || (type >= 53 && type <= 57);
    }
}

void KLN2_d_node::change_status(int code) {
    if (is_disabled() && first_h != nullptr && first_h->is_active() && code != RESOLVED)
        return;
    set_status(code, 0);
}

namespace {

// The set node a node resolves to: itself for a set node, else its set.
KLN2_g_node* resolved_set(const KLN2_g_node* node) {
    const int t = node->geometry_type();
    if (t >= 7 && t <= 9)
        return const_cast<KLN2_g_node*>(node);
    return node->my_set(false);
}

} // namespace

bool KLN2_d_node::within_one_set() const {
    KLN2_g_node* a = resolved_set(first_node);
    return a != nullptr && a == resolved_set(second_node);
}

bool KLN2_d_node::outside_first_list() const {
    KLN2_idimension_system* system = first_node->system();
    return system == nullptr || list() != system->d_node_list;
}

bool KLN2_d_node::end_side_flag() const {
    const KLN2_model_counts* counts = first_node != nullptr ? first_node->global_data : nullptr;
    return counts != nullptr && counts->g2_globals != nullptr && counts->g2_globals->record_sides != 0;
}

void KLN2_d_node::set_code_1(int code) {
    if (data != nullptr && data->locked() && code != alignment_codes[1])
        return;
    alignment_codes[1] = code;
}

void KLN2_d_node::set_end_alignment(int code, bool side_flag, int i) {
    if (!side_flag)
        return;
    if (i == 0) {
        alignment_codes[0] = code;
        set_code_1(code);
    } else if (i == 1) {
        set_code_1(code);
    }
}

void KLN2_d_node::flip_at(const KLN2_g_node* n) {
    const KLN2_h_node* second = second_h();
    const bool at_first = n != nullptr && ((first_h != nullptr && n == first_h->owner()) || n == first_node);
    const bool at_second = n != nullptr && !at_first && ((second != nullptr && n == second->owner()) || n == second_node);
    if (at_first) {
        if (data != nullptr)
            data->set_flags(data->flags() ^ 0x40000u);
        set_code_1(KLN2_flip_alignment_sign(alignment_codes[1], 1));
    } else if (at_second) {
        if (data != nullptr)
            data->set_flags(data->flags() ^ 0x80000u);
        set_code_1(KLN2_flip_alignment_sign(alignment_codes[1], 2));
    } else {
        set_code_1(KLN2_flip_alignment_sign(alignment_codes[1], 0));
    }
}

bool KLN2_symmetric_d_node::symmetry_relation(KLN2_symmetry_relation* out) const {
    if (out == nullptr)
        return true;
    out->first = first_node;
    out->second = second_node;
    out->axis = axis;
    out->owner = owner;
    out->side = side;
    out->data = data;
    return true;
}

KLN2_d_node* KLN2_create_renormalise_d_node(KLN2_g_node* first, KLN2_g_node* second, KLN2_node_list* list,
                                            int type) {
    if (first == nullptr || second == nullptr)
        return nullptr;
    auto* d = new KLN2_renormalise_d_node(first, second, list, type);
    d->initialise_status(0);
    return d;
}

bool KLN2_is_shape_relation_type(int type) {
    switch (type) {
    case KLN_CONCENTRIC:
    case KLN_PARALLEL:
    case KLN_PERPENDICULAR:
    case KLN_COINCIDENT:
    case KLN_TANGENT:
    case KLN_EQUAL_RADIUS:
    case 41:
    case 42: return true;
    default: return false;
    }
}
