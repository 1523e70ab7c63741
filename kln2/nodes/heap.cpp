#include "kln2/nodes/heap.h"

#include "kln2/api/manager_globals.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/h_node.h"
#include "kln2_types.h"

#include <memory>

namespace {

bool is_power_of_two(std::int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

} // namespace

KLN2_heap_level::KLN2_heap_level(KLN2_manager_globals* context, std::int32_t capacity)
    : KLN2_node(context), capacity_(capacity), slots_(new KLN2_heap_object*[capacity]()),
      first_position_(capacity) {}

KLN2_heap_level::~KLN2_heap_level() { delete[] slots_; }

KLN2_heap::KLN2_heap(comparison_function comparison) : comparison_(comparison) {}

KLN2_heap::~KLN2_heap() {
    while (KLN2_node* last = tail())
        last->remove_and_delete();
}

bool KLN2_heap::compare(KLN2_heap_object* a, KLN2_heap_object* b) {
    return comparison_ != nullptr && comparison_(a, b);
}

KLN2_heap_level* KLN2_heap::next_level(KLN2_heap_level* level) const {
    return static_cast<KLN2_heap_level*>(level->next());
}

KLN2_heap_level* KLN2_heap::previous_level(KLN2_heap_level* level) const {
    return static_cast<KLN2_heap_level*>(level->prev());
}

KLN2_heap_level* KLN2_heap::level_of(std::int32_t position) const {
    KLN2_heap_level* level = first_level_;
    for (std::int32_t p = position; p > 1; p >>= 1)
        level = next_level(level);
    return level;
}

void KLN2_heap::place(KLN2_heap_level* level, std::int32_t position, KLN2_heap_object* object) {
    level->slot(position) = object;
    if (object != nullptr)
        object->heap_position = position;
}

void KLN2_heap::insert(KLN2_heap_object* object, KLN2_manager_globals* context) {
    const std::int32_t n = ++count_;
    if (is_power_of_two(n)) {
        if (level_count_ < 31 && n < (std::int32_t{1} << level_count_)) {
            last_level_ = n == 1 ? first_level_ : next_level(last_level_);
        } else {
            const std::int32_t capacity = last_level_ == nullptr ? 1 : last_level_->capacity() * 2;
            auto* level = new KLN2_heap_level(context, capacity);
            level->move_to_list(this, nullptr);
            level->move_to_list_tail();
            ++level_count_;
            last_level_ = level;
            if (first_level_ == nullptr)
                first_level_ = level;
        }
    }
    first_level_->move_to_list_head();
    place(last_level_, n, object);
    sift_up(last_level_, n);
}

void KLN2_heap::sift_up(KLN2_heap_level* level, std::int32_t position) {
    KLN2_heap_object* object = level->slot(position);
    while (level != first_level_) {
        KLN2_heap_level* parent_level = previous_level(level);
        const std::int32_t parent_position = position / 2;
        KLN2_heap_object* parent = parent_level->slot(parent_position);
        if (compare(object, parent))
            break;
        place(level, position, parent);
        place(parent_level, parent_position, object);
        level = parent_level;
        position = parent_position;
    }
}

void KLN2_heap::sift_down(KLN2_heap_level* level, std::int32_t position) {
    KLN2_heap_object* object = level->slot(position);
    while (level != last_level_) {
        KLN2_heap_level* child_level = next_level(level);
        const std::int32_t left = 2 * position;
        if (left > count_)
            break;
        std::int32_t chosen = left;
        if (left + 1 <= count_ && compare(child_level->slot(left), child_level->slot(left + 1)))
            chosen = left + 1;
        KLN2_heap_object* child = child_level->slot(chosen);
        if (compare(child, object))
            break;
        place(level, position, child);
        place(child_level, chosen, object);
        level = child_level;
        position = chosen;
    }
}

KLN2_heap_object* KLN2_heap::take_last() {
    const std::int32_t old_count = count_;
    KLN2_heap_object*& slot = last_level_->slot(old_count);
    KLN2_heap_object* last = slot;
    slot = nullptr;
    --count_;
    if (count_ == 0)
        last_level_ = first_level_;
    else if (is_power_of_two(old_count))
        last_level_ = previous_level(last_level_);
    return last;
}

KLN2_heap_object* KLN2_heap::pop_top() {
    if (count_ == 0 || first_level_ == nullptr)
        return nullptr;
    KLN2_heap_object* top = first_level_->slot(1);
    KLN2_heap_object* last = take_last();
    top->heap_position = -1;
    if (last != top) {
        place(first_level_, 1, last);
        sift_down(first_level_, 1);
    }
    return top;
}

bool KLN2_heap::remove(KLN2_heap_object* object) {
    if (object == nullptr)
        return false;
    const std::int32_t p = object->heap_position;
    if (p < 1 || p > count_)
        return false;
    KLN2_heap_level* level = level_of(p);
    if (level->slot(p) != object)
        return false;
    const bool was_last = p == count_;
    KLN2_heap_object* last = take_last();
    object->heap_position = -1;
    if (!was_last) {
        place(level, p, last);
        sift_up(level, p);
        // The moved object may have gone up; sift down from where it was.
        level = level_of(p);
        sift_down(level, p);
    }
    return true;
}

KLN2_heap_object* KLN2_heap::item(std::int32_t i) {
    if (i < 0 || i >= count_)
        return nullptr;
    return level_of(i + 1)->slot(i + 1);
}

void KLN2_heap::clear() {
    for (std::int32_t p = 1; p <= count_; ++p) {
        KLN2_heap_object*& slot = level_of(p)->slot(p);
        if (slot != nullptr) {
            slot->heap_position = -1;
            delete slot;
            slot = nullptr;
        }
    }
    count_ = 0;
    last_level_ = first_level_;
}

// --- Heap objects of nodes -----------------------------------------------------------

KLN2_g_heap_object::KLN2_g_heap_object(KLN2_g_node* g) : KLN2_node_heap_object(g, false) {
    key = static_cast<double>(g->priority());
    if (const KLN2_manager_globals* context = g->manager_globals) {
        order_by_creation = context->diagnostics.order_by_creation;
        res_linear = context->res_linear;
    }
}

KLN2_level_1_heap_object::KLN2_level_1_heap_object(KLN2_g_node* g, double value, int first, KLN2_v_node* value_node,
                                                   int second, void* data)
    : KLN2_g_heap_object(g), value(value), first(first), value_node(value_node), second(second), data(data) {
    if (g->global_data == nullptr || g->global_data->internal_45_links <= 0)
        return;
    KLN2_h_node_stack bonds;
    g->collect_bonds_of_two_types(45, 44, &bonds, nullptr);
    for (int i = 0; i < bonds.size(); ++i) {
        if (bonds[i]->d_node()->type == 45)
            ++type45_bonds;
        else
            ++type44_bonds;
    }
}

KLN2_node_heap::KLN2_node_heap() : KLN2_heap(&KLN2_node_heap::below) {}

bool KLN2_node_heap::below(KLN2_heap_object* a, KLN2_heap_object* b) {
    auto* x = static_cast<KLN2_node_heap_object*>(a);
    auto* y = static_cast<KLN2_node_heap_object*>(b);
    if (x->by_priority_only)
        return x->node->priority() > y->node->priority();
    const int r = x->node->compare(y->node);
    if (r != 0)
        return r == 1;
    return x->node->priority() >= y->node->priority();
}

KLN2_g_heap::KLN2_g_heap() : KLN2_node_heap(&KLN2_g_heap::below) {}

bool KLN2_g_heap::below(KLN2_heap_object* a, KLN2_heap_object* b) {
    return static_cast<KLN2_g_heap_object*>(a)->key > static_cast<KLN2_g_heap_object*>(b)->key;
}

// --- Heaps of bond entries, dimension nodes and rows --------------------------------

namespace {

bool order_by_creation_of(const KLN2_node* node) {
    const KLN2_manager_globals* context = node != nullptr ? node->context() : nullptr;
    return context != nullptr && context->diagnostics.order_by_creation;
}

} // namespace

KLN2_h_heap_object::KLN2_h_heap_object(KLN2_h_node* bond, double key)
    : KLN2_node_heap_object(bond, false), bond(bond), key(key), order_by_creation(order_by_creation_of(bond)) {}

bool KLN2_h_heap::below(KLN2_heap_object* a, KLN2_heap_object* b) {
    return static_cast<KLN2_h_heap_object*>(a)->key > static_cast<KLN2_h_heap_object*>(b)->key;
}

KLN2_d_heap_object::KLN2_d_heap_object(KLN2_d_node* node, double key)
    : KLN2_node_heap_object(node, false), key(key), order_by_creation(order_by_creation_of(node)) {}

KLN2_d_node* KLN2_d_heap_object::d_node() const { return node != nullptr ? node->as_d_node() : nullptr; }

bool KLN2_d_heap::below(KLN2_heap_object* a, KLN2_heap_object* b) {
    return static_cast<KLN2_d_heap_object*>(a)->key > static_cast<KLN2_d_heap_object*>(b)->key;
}

KLN2_row_heap::KLN2_row_heap() : KLN2_heap(nullptr) {}

bool KLN2_row_heap::compare(KLN2_heap_object* a, KLN2_heap_object* b) {
    return precedes(static_cast<KLN2_row_heap_object*>(b), static_cast<KLN2_row_heap_object*>(a));
}

// --- The list sort by priority ---------------------------------------------------------

void KLN2_node_list::sort_by_priority(KLN2_manager_globals* context, bool by_priority_only) {
    for_each([](KLN2_node* node) {
        node->prepare_priority();
        return 0;
    });
    const int n = KLN2_count_circular_list(this);
    if (n < 2)
        return;
    // Up to 50 heap objects live on the stack, more in one array.
    constexpr int inline_objects = 50;
    KLN2_node_heap_object local[inline_objects];
    std::unique_ptr<KLN2_node_heap_object[]> allocated;
    KLN2_node_heap_object* objects = local;
    if (n > inline_objects) {
        allocated.reset(new KLN2_node_heap_object[static_cast<std::size_t>(n)]);
        objects = allocated.get();
    }
    KLN2_node_heap heap;
    int k = 0;
    for_each([&](KLN2_node* node) {
        objects[k].node = node;
        objects[k].by_priority_only = by_priority_only;
        heap.insert(&objects[k], context);
        ++k;
        return 0;
    });
    while (KLN2_heap_object* top = heap.pop_top())
        static_cast<KLN2_node_heap_object*>(top)->node->move_to_list_head();
}
