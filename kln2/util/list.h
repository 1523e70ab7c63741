#ifndef KLN2_UTIL_LIST_H
#define KLN2_UTIL_LIST_H

#include "kln2_export.h"

class QTW_list;

// Base of the items of a QTW_list: a node of a closed ring. A node built
// with a list is linked at once. Destroying a node does not unlink it.
class KLN2_API QTW_listnode {
public:
    // A free node.
    QTW_listnode() : owner_(nullptr), next_(nullptr), prev_(nullptr) {}
    // With before: links in front of before in before's list, the head not
    // moving (so in front of the head means at the end). Without: links into
    // list as its new head.
    QTW_listnode(QTW_list* list, QTW_listnode* before = nullptr);
    QTW_listnode(const QTW_listnode&) = delete;
    QTW_listnode& operator=(const QTW_listnode&) = delete;

protected:
    virtual ~QTW_listnode() = default;

public:
    virtual void erase();
    // Links a free node in front of before, as the constructor does.
    void insert(QTW_listnode* before);
    // Takes the node out of the ring; its own fields are left as they were.
    void unlink();
    void move_to_head();
    void move_to_tail();
    void move_to_list(QTW_list* list, QTW_listnode* before);

    QTW_list* owner() const { return owner_; }
    QTW_listnode* next() const { return next_; }
    QTW_listnode* prev() const { return prev_; }
    bool is_head() const;
    bool is_tail() const;
    bool check() const;

private:
    friend class QTW_list;

    void set_owner(QTW_list* list) { owner_ = list; }
    void link(QTW_list* list, QTW_listnode* before);
    void link_in_front(QTW_listnode* h);

    QTW_list* owner_;
    QTW_listnode* next_;
    QTW_listnode* prev_;
};

// A closed ring of QTW_listnode items reached through its head. The list's
// destructor does nothing to the nodes: their owner erases them first.
class KLN2_API QTW_list {
public:
    QTW_list() : head_(nullptr) {}
    QTW_list(const QTW_list&) = delete;
    QTW_list& operator=(const QTW_list&) = delete;
    ~QTW_list() = default;

    QTW_listnode* head() const { return head_; }
    QTW_listnode* tail() const { return head_ ? head_->prev_ : nullptr; }
    bool empty() const { return head_ == nullptr; }
    int count() const;
    // Appends every node, in order, after target's own nodes.
    void move_to_list(QTW_list* target);
    bool check() const;

private:
    friend class QTW_listnode;

    QTW_listnode* head_;
};

// Walks a QTW_list once from its head; the walk starts at construction.
class KLN2_API QTW_list_iter {
public:
    explicit QTW_list_iter(const QTW_list* list) : list_(list), current_(list ? list->head() : nullptr) {}
    QTW_list_iter(const QTW_list_iter& other) = default;
    QTW_list_iter& operator=(const QTW_list_iter& other) = default;

    void first() { current_ = list_ ? list_->head() : nullptr; }
    void next();
    QTW_list_iter& operator++() { next(); return *this; }
    QTW_listnode* cur() const { return current_; }
    QTW_listnode* operator->() const { return current_; }
    operator QTW_listnode*() const { return current_; }
    bool check() const;

private:
    const QTW_list* list_;
    QTW_listnode* current_;
};

#endif
