#include "kln2/util/new_list.h"

#include <cstdint>

// ---------------------------------------------------------------- node

void* QTW_new_listnode::next() const
{
    return next_ && owner_ ? owner_->node_to_item(next_) : nullptr;
}

void* QTW_new_listnode::prev() const
{
    return prev_ && owner_ ? owner_->node_to_item(prev_) : nullptr;
}

bool QTW_new_listnode::is_head() const { return owner_ && owner_->head_ == this; }
bool QTW_new_listnode::is_tail() const { return owner_ && owner_->tail_ == this; }

void QTW_new_listnode::erase()
{
    if (owner_)
        owner_->unlink_node(this);
    delete this;
}

void QTW_new_listnode::move_to_head()
{
    QTW_new_list* list = owner_;
    if (!list)
        return;
    list->unlink_node(this);
    list->link_before(this, list->head_);
}

void QTW_new_listnode::move_to_tail()
{
    QTW_new_list* list = owner_;
    if (!list)
        return;
    list->unlink_node(this);
    list->link_tail(this);
}

void QTW_new_listnode::move_to_list(QTW_new_list* list, QTW_new_listnode* before)
{
    if (owner_)
        owner_->unlink_node(this);
    owner_ = list;
    if (!list)
        return;
    if (before)
        list->link_before(this, before);
    else
        list->link_tail(this);
}

bool QTW_new_listnode::check() const
{
    if (!owner_)
        return false;
    if (owner_->open_)
        return true;
    if (!prev_ || !next_)
        return false;
    // A neighbour at the node position of a null item is a broken link.
    const auto null_item_node = static_cast<std::uintptr_t>(static_cast<std::intptr_t>(owner_->offset_));
    if (reinterpret_cast<std::uintptr_t>(prev_) == null_item_node ||
        reinterpret_cast<std::uintptr_t>(next_) == null_item_node)
        return false;
    return prev_->next_ == this && next_->prev_ == this && prev_->owner_ == next_->owner_;
}

// ---------------------------------------------------------------- list

QTW_new_list::QTW_new_list(int offset) : head_(nullptr), tail_(nullptr), offset_(offset), open_(false) {}

QTW_new_list::~QTW_new_list()
{
    unlink_all_items(nullptr);
}

QTW_new_listnode* QTW_new_list::item_to_node(const void* item) const
{
    return reinterpret_cast<QTW_new_listnode*>(const_cast<char*>(static_cast<const char*>(item)) + offset_);
}

void* QTW_new_list::node_to_item(const QTW_new_listnode* node) const
{
    return const_cast<char*>(reinterpret_cast<const char*>(node)) - offset_;
}

void* QTW_new_list::head() const { return head_ ? node_to_item(head_) : nullptr; }
void* QTW_new_list::tail() const { return tail_ ? node_to_item(tail_) : nullptr; }

void* QTW_new_list::stop() const
{
    return !open_ && head_ ? node_to_item(head_) : nullptr;
}

int QTW_new_list::count() const
{
    int n = 0;
    for (QTW_new_listnode* node = head_; node;) {
        ++n;
        node = node->next_;
        if (node == head_)
            break;
    }
    return n;
}

bool QTW_new_list::contains(const void* item) const
{
    return item && item_to_node(item)->owner_ == this;
}

void QTW_new_list::link_tail(QTW_new_listnode* node)
{
    if (!head_) {
        node->next_ = open_ ? nullptr : node;
        node->prev_ = open_ ? nullptr : node;
        head_ = node;
    } else {
        node->prev_ = tail_;
        tail_->next_ = node;
        if (open_) {
            node->next_ = nullptr;
        } else {
            node->next_ = head_;
            head_->prev_ = node;
        }
    }
    tail_ = node;
    node->owner_ = this;
}

void QTW_new_list::link_before(QTW_new_listnode* node, QTW_new_listnode* before)
{
    if (!before || !head_) {
        link_tail(node);
        return;
    }
    node->prev_ = before->prev_;
    node->next_ = before;
    if (before->prev_)
        before->prev_->next_ = node;
    before->prev_ = node;
    if (before == head_)
        head_ = node;
    node->owner_ = this;
}

void QTW_new_list::unlink_node(QTW_new_listnode* node)
{
    if (node->next_ == node || (node == head_ && node == tail_)) {
        head_ = nullptr;
        tail_ = nullptr;
        return;
    }
    if (node->prev_)
        node->prev_->next_ = node->next_;
    if (node->next_)
        node->next_->prev_ = node->prev_;
    if (node == head_)
        head_ = node->next_;
    if (node == tail_)
        tail_ = node->prev_;
}

void QTW_new_list::remove_node(QTW_new_listnode* node)
{
    unlink_node(node);
    node->nullify_links();
}

void QTW_new_list::append(void* item) { link_tail(item_to_node(item)); }

void QTW_new_list::insert(void* item, void* before)
{
    if (!before)
        link_tail(item_to_node(item));
    else
        link_before(item_to_node(item), item_to_node(before));
}

void QTW_new_list::insert_after(void* item, void* after)
{
    QTW_new_listnode* node = item_to_node(item);
    if (!after) {
        // The new head.
        if (!head_) {
            link_tail(node);
        } else if (open_) {
            node->prev_ = nullptr;
            node->next_ = head_;
            head_->prev_ = node;
            head_ = node;
            node->owner_ = this;
        } else {
            // Joins the ring between the tail and the old head.
            QTW_new_listnode* old_tail = tail_;
            link_tail(node);
            head_ = node;
            tail_ = old_tail;
        }
        return;
    }
    QTW_new_listnode* a = item_to_node(after);
    node->next_ = a->next_;
    node->prev_ = a;
    if (a->next_)
        a->next_->prev_ = node;
    a->next_ = node;
    if (a == tail_)
        tail_ = node;
    node->owner_ = this;
}

void QTW_new_list::remove(void* item) { remove_node(item_to_node(item)); }

void QTW_new_list::unlink(void* item) { unlink_node(item_to_node(item)); }

void QTW_new_list::erase_all_items(void (*fn)(void*))
{
    if (!fn)
        return;
    while (head_) {
        QTW_new_listnode* node = head_;
        unlink_node(node);
        node->owner_ = nullptr;
        fn(node_to_item(node));
    }
}

void QTW_new_list::unlink_all_items(void (*fn)(void*))
{
    while (head_) {
        QTW_new_listnode* node = head_;
        if (node == tail_) {
            head_ = nullptr;
            tail_ = nullptr;
        } else {
            head_ = node->next_;
        }
        // The node is freed before fn hears of its item, so that fn may
        // destroy the item.
        node->nullify_links();
        if (fn)
            fn(node_to_item(node));
    }
}

void QTW_new_list::move_to_list(QTW_new_list* target)
{
    if (target == this)
        return;
    while (head_) {
        QTW_new_listnode* node = head_;
        unlink_node(node);
        node->owner_ = target;
        target->link_before(node, target->head_);
    }
}

void QTW_new_list::invert()
{
    if (!head_)
        return;
    QTW_new_list temp(offset_);
    while (head_) {
        QTW_new_listnode* node = head_;
        unlink_node(node);
        temp.link_tail(node);
    }
    temp.move_to_list(this);
}

void QTW_new_list::rotate(void* item)
{
    if (open_)
        return;
    QTW_new_listnode* node = item_to_node(item);
    if (node->owner_ != this)
        return;
    head_ = node;
    tail_ = node->prev_;
}

void QTW_new_list::set_open(bool flag)
{
    if (flag == open_)
        return;
    if (head_) {
        if (flag) {
            tail_ = head_->prev_;
            head_->prev_ = nullptr;
            tail_->next_ = nullptr;
        } else {
            head_->prev_ = tail_;
            tail_->next_ = head_;
        }
    }
    open_ = flag;
}

bool QTW_new_list::check() const
{
    int faults = 0;
    for (QTW_new_listnode* node = head_; node;) {
        if (node->owner_ != this)
            ++faults;
        if (!node->check())
            ++faults;
        node = node->next_;
        if (node == head_)
            break;
    }
    return faults == 0;
}

// ---------------------------------------------------------------- iterator

QTW_new_list_iter::QTW_new_list_iter(const QTW_new_list* list)
    : list_(list), current_(nullptr), range_first_(nullptr), range_last_(nullptr)
{
    set_range(nullptr, nullptr);
}

QTW_new_list_iter::QTW_new_list_iter(const QTW_new_list* list, void* from, void* to)
    : list_(list), current_(nullptr), range_first_(nullptr), range_last_(nullptr)
{
    set_range(from, to);
}

void QTW_new_list_iter::set_range(void* from, void* to)
{
    if (!list_ || list_->empty()) {
        range_first_ = nullptr;
        range_last_ = nullptr;
        return;
    }
    range_first_ = from ? list_->item_to_node(from) : list_->head_;
    range_last_ = to ? list_->item_to_node(to) : list_->tail_;
}

void QTW_new_list_iter::first_v() { current_ = range_first_; }
void QTW_new_list_iter::last_v() { current_ = range_last_; }

void QTW_new_list_iter::next_v()
{
    if (current_)
        current_ = current_ == range_last_ ? nullptr : current_->next_;
}

void QTW_new_list_iter::prev_v()
{
    if (current_)
        current_ = current_ == range_first_ ? nullptr : current_->prev_;
}

void* QTW_new_list_iter::cur() const
{
    return current_ && list_ ? list_->node_to_item(current_) : nullptr;
}

bool QTW_new_list_iter::check() const
{
    return !(list_ && current_ && current_->owner_ != list_);
}
