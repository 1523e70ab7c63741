#include "kln2/nodes/d_node.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/node_lists.h"
#include "kln2_types.h"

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
