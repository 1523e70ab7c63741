#include "kln2/nodes/node.h"

#include "kln2/api/manager_globals.h"
#include "kln2/nodes/flag.h"

#include <vector>

KLN2_node::KLN2_node(KLN2_manager_globals* context) : context_(context) {}

KLN2_node::KLN2_node(KLN2_node_list* list, KLN2_manager_globals* context, KLN2_node* before)
    : context_(context) {
    if (before != nullptr && before->list_ != nullptr)
        link_before(before);
    else if (list != nullptr)
        link_at_head(list);
}

KLN2_node::~KLN2_node() { unlink(); }

void KLN2_node::set_status(int, int) {}

bool KLN2_node::set_priority(int) { return false; }

int KLN2_node::compare(KLN2_node*) { return 0; }

void KLN2_node::link_before(KLN2_node* before) {
    list_ = before->list_;
    next_ = before;
    prev_ = before->prev_;
    before->prev_ = this;
    prev_->next_ = this;
}

void KLN2_node::link_at_head(KLN2_node_list* list) {
    if (list->head_ == nullptr) {
        list_ = list;
        next_ = this;
        prev_ = this;
    } else {
        link_before(list->head_);
    }
    list->head_ = this;
}

void KLN2_node::unlink() {
    if (list_ == nullptr)
        return;
    if (next_ == this) {
        list_->head_ = nullptr;
    } else {
        next_->prev_ = prev_;
        prev_->next_ = next_;
        if (list_->head_ == this)
            list_->head_ = next_;
    }
    list_ = nullptr;
    next_ = nullptr;
    prev_ = nullptr;
}

void KLN2_node::move_to_list(KLN2_node_list* list, KLN2_node* before) {
    if (list == list_ && before == nullptr && list != nullptr)
        return;
    unlink();
    if (list == nullptr)
        return;
    if (before != nullptr && before->list_ == list)
        link_before(before);
    else
        link_at_head(list);
}

void KLN2_node::remove_and_delete() {
    unlink();
    delete this;
}

void KLN2_node::move_to_list_head() {
    KLN2_node_list* list = list_;
    if (list == nullptr)
        return;
    unlink();
    link_at_head(list);
}

KLN2_node* KLN2_node::move_to_list_tail() {
    KLN2_node_list* list = list_;
    if (list == nullptr)
        return nullptr;
    KLN2_node* former_head = list->head_;
    unlink();
    link_at_head(list);
    list->head_ = next_;
    return former_head;
}

KLN2_node_list::KLN2_node_list(const char*) {}

KLN2_node_list::~KLN2_node_list() {
    while (head_ != nullptr)
        head_->unlink();
}

void KLN2_destroy_node_list(KLN2_node_list* list) { delete list; }

void KLN2_node_list::append_all_to(KLN2_node_list* other) {
    if (other == this || other == nullptr || head_ == nullptr)
        return;
    KLN2_node* last = tail();
    KLN2_node* node = head_;
    while (true) {
        KLN2_node* following = node->next_;
        const bool done = node == last;
        node->move_to_list(other, nullptr);
        node->move_to_list_tail();
        if (done)
            break;
        node = following;
    }
}

void KLN2_node_list::clear_marks(const KLN2_flag& flag) {
    KLN2_node* node = head_;
    if (node == nullptr)
        return;
    do {
        node->marks &= ~flag.bit();
        node = node->next_;
    } while (node != head_);
}

void KLN2_node_list::move_all_to(KLN2_node_list* other) {
    if (other == this)
        return;
    while (head_ != nullptr)
        head_->move_to_list(other, nullptr);
}

void KLN2_node_list::clear_work_values() {
    KLN2_node* node = head_;
    if (node == nullptr)
        return;
    do {
        node->work_value = 0;
        node = node->next_;
    } while (node != head_);
}

int KLN2_node_list::number_nodes(int start) {
    KLN2_node* node = head_;
    if (node == nullptr)
        return start;
    do {
        node->work_value = ++start;
        node = node->next_;
    } while (node != head_);
    return start;
}

void KLN2_node_list::delete_all() {
    while (head_ != nullptr)
        head_->remove_and_delete();
}

int KLN2_count_circular_list(const KLN2_node_list* list) {
    if (list == nullptr || list->head() == nullptr)
        return 0;
    int n = 0;
    const KLN2_node* node = list->head();
    do {
        ++n;
        node = node->next();
    } while (node != list->head());
    return n;
}

void KLN2_node_list::set_status_all(int code, int flag) {
    for_each([code, flag](KLN2_node* node) {
        node->set_status(code, flag);
        return 0;
    });
}

void KLN2_node_list::sort_by_work_value() {
    KLN2_node* node = head_;
    if (node == nullptr)
        return;
    int lowest = 0;
    int highest = 0;
    bool any = false;
    do {
        const int v = node->work_value;
        if (v > 0) {
            if (!any || v < lowest)
                lowest = v;
            if (!any || v > highest)
                highest = v;
            any = true;
        }
        node = node->next_;
    } while (node != head_);
    if (!any)
        return;

    // One bucket per value: the first node of each value takes it.
    std::vector<KLN2_node*> buckets(static_cast<std::size_t>(highest - lowest) + 1, nullptr);
    node = head_;
    do {
        const int v = node->work_value;
        node->work_value = 0;
        if (v >= lowest && buckets[static_cast<std::size_t>(v - lowest)] == nullptr)
            buckets[static_cast<std::size_t>(v - lowest)] = node;
        node = node->next_;
    } while (node != head_);
    for (std::size_t k = buckets.size(); k-- > 0;)
        if (buckets[k] != nullptr)
            buckets[k]->move_to_list_head();
}

void KLN2_node_list::shuffle(bool random_priorities, KLN2_manager_globals* context) {
    const int n = KLN2_count_circular_list(this);
    if (n < 2 || context == nullptr)
        return;
    std::vector<KLN2_node*> nodes;
    nodes.reserve(static_cast<std::size_t>(n));
    KLN2_node* node = head_;
    do {
        nodes.push_back(node);
        node = node->next_;
    } while (node != head_);

    for (int k = n; k >= 1; --k)
        std::swap(nodes[static_cast<std::size_t>(k - 1)], nodes[static_cast<std::size_t>(KLN2_random_index(k, context))]);
    for (KLN2_node* each : nodes)
        each->move_to_list_tail();

    if (!random_priorities)
        return;
    for (int j = 0; j < n; ++j) {
        int d = KLN2_random_index(n, context);
        while (d == j)
            d = KLN2_random_index(n, context);
        KLN2_node* a = nodes[static_cast<std::size_t>(j)];
        KLN2_node* b = nodes[static_cast<std::size_t>(d)];
        const int old_a = a->priority();
        if (a->set_priority(b->priority()) && !b->set_priority(old_a))
            a->set_priority(old_a);
    }
}

int KLN2_random_index(int n, KLN2_manager_globals* context) {
    if (n <= 0)
        return 0;
    const double r = context->random().random_double();
    return static_cast<int>(r * n) % n;
}
