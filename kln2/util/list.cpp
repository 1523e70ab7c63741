#include "kln2/util/list.h"

QTW_listnode::QTW_listnode(QTW_list* list, QTW_listnode* before)
    : owner_(nullptr), next_(nullptr), prev_(nullptr)
{
    link(list, before);
}

void QTW_listnode::link_in_front(QTW_listnode* h)
{
    next_ = h;
    prev_ = h->prev_;
    h->prev_->next_ = this;
    h->prev_ = this;
}

void QTW_listnode::link(QTW_list* list, QTW_listnode* before)
{
    if (before) {
        // In front of before, in before's list; the head does not move.
        owner_ = before->owner_;
        link_in_front(before);
        return;
    }
    owner_ = list;
    if (!list)
        return;
    if (!list->head_) {
        next_ = this;
        prev_ = this;
    } else {
        link_in_front(list->head_);
    }
    list->head_ = this;
}

void QTW_listnode::erase()
{
    unlink();
    delete this;
}

void QTW_listnode::insert(QTW_listnode* before)
{
    if (before)
        link(nullptr, before);
}

void QTW_listnode::unlink()
{
    if (!owner_)
        return;
    if (next_ == this) {
        owner_->head_ = nullptr;
        return;
    }
    prev_->next_ = next_;
    next_->prev_ = prev_;
    if (owner_->head_ == this)
        owner_->head_ = next_;
}

void QTW_listnode::move_to_head()
{
    QTW_list* list = owner_;
    unlink();
    link(list, nullptr);
}

void QTW_listnode::move_to_tail()
{
    QTW_list* list = owner_;
    unlink();
    link(list, nullptr);
    if (list)
        list->head_ = list->head_->next_;
}

void QTW_listnode::move_to_list(QTW_list* list, QTW_listnode* before)
{
    unlink();
    owner_ = list;
    link(list, before);
}

bool QTW_listnode::is_head() const { return owner_ && owner_->head_ == this; }

bool QTW_listnode::is_tail() const
{
    return owner_ && owner_->head_ && owner_->head_->prev_ == this;
}

bool QTW_listnode::check() const
{
    return next_ && prev_ && owner_ && prev_->next_ == this && next_->prev_ == this &&
           prev_->owner_ == next_->owner_;
}

int QTW_list::count() const
{
    int n = 0;
    for (QTW_listnode* node = head_; node;) {
        ++n;
        node = node->next_;
        if (node == head_)
            break;
    }
    return n;
}

void QTW_list::move_to_list(QTW_list* target)
{
    if (target == this || !target)
        return;
    while (head_) {
        QTW_listnode* node = head_;
        node->unlink();
        node->owner_ = target;
        if (target->head_) {
            node->link_in_front(target->head_);
        } else {
            node->next_ = node;
            node->prev_ = node;
            target->head_ = node;
        }
    }
}

bool QTW_list::check() const
{
    for (QTW_listnode* node = head_; node;) {
        if (node->owner_ != this || !node->check())
            return false;
        node = node->next_;
        if (node == head_)
            break;
    }
    return true;
}

void QTW_list_iter::next()
{
    if (!current_)
        return;
    current_ = current_->next();
    if (list_ && current_ == list_->head())
        current_ = nullptr;
}

bool QTW_list_iter::check() const
{
    return list_ && (!current_ || current_->owner() == list_);
}
