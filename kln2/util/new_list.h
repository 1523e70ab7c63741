#ifndef KLN2_UTIL_NEW_LIST_H
#define KLN2_UTIL_NEW_LIST_H

#include "kln2_export.h"

class QTW_new_list;
class QTW_new_list_iter;

// The link embedded in every item of a QTW_new_list, at the list's byte
// offset inside the item. It records the list that holds it, so an item can
// be asked which list it is in and can move itself. Destroying a node does
// not unlink it: unlink it first.
class KLN2_API QTW_new_listnode {
public:
    QTW_new_listnode() : owner_(nullptr), next_(nullptr), prev_(nullptr) {}
    // Copies take the three links as they are; nothing is linked.
    QTW_new_listnode(const QTW_new_listnode& other) = default;
    QTW_new_listnode& operator=(const QTW_new_listnode& other) = default;

    QTW_new_list* owner() const { return owner_; }
    // The neighbouring items, null where there is none.
    void* next() const;
    void* prev() const;
    bool is_head() const;
    bool is_tail() const;

protected:
    virtual ~QTW_new_listnode() = default;

public:
    // Unlinks the node, then destroys its item.
    virtual void erase();
    void move_to_head();
    void move_to_tail();
    // Unlinks the node and links it into list before the node before (or at
    // its end when before is null); a null list leaves the node free.
    void move_to_list(QTW_new_list* list, QTW_new_listnode* before);
    bool check() const;

protected:
    QTW_new_listnode* next_node() const { return next_; }
    QTW_new_listnode* prev_node() const { return prev_; }

private:
    friend class QTW_new_list;
    friend class QTW_new_list_iter;

    void nullify_links() { owner_ = nullptr; next_ = nullptr; prev_ = nullptr; }
    void set_owner(QTW_new_list* list) { owner_ = list; }

    QTW_new_list* owner_;
    QTW_new_listnode* next_;
    QTW_new_listnode* prev_;
};

// An intrusive doubly linked list of untyped items, each embedding one
// QTW_new_listnode at the list's link offset. A list is closed (a ring, the
// default) or open (a chain with null ends). It owns no item: its destructor
// only frees the nodes from it.
class KLN2_API QTW_new_list {
public:
    explicit QTW_new_list(int offset);
    // Copies take head, tail, offset and mode; no item is linked or copied.
    QTW_new_list(const QTW_new_list& other) = default;
    QTW_new_list& operator=(const QTW_new_list& other) = default;
    ~QTW_new_list();

    void* head() const;
    void* tail() const;
    // Where a walk along next() ends: the head item of a closed list, null
    // for an open or empty list.
    void* stop() const;
    bool empty() const { return head_ == nullptr; }
    bool open() const { return open_; }
    bool is_open() const { return open_; }
    int count() const;
    bool contains(const void* item) const;

    void append(void* item);
    // Before an item of this list; a null before appends.
    void insert(void* item, void* before);
    // After an item of this list; a null after makes the item the head.
    void insert_after(void* item, void* after);
    // Unlinks and frees the node.
    void remove(void* item);
    // Unlinks but leaves the node's own fields as they were.
    void unlink(void* item);
    // Unlinks every item, head first, and hands it to fn to destroy.
    void erase_all_items(void (*fn)(void*));
    // Unlinks and frees every node, head first, telling fn of each item.
    void unlink_all_items(void (*fn)(void*));
    // Moves every item to target; they arrive in reverse order, ahead of
    // target's own items.
    void move_to_list(QTW_new_list* target);
    void invert();
    // Closed list only: makes the item the head and its predecessor the tail.
    void rotate(void* item);
    void set_open(bool flag);
    bool check() const;

private:
    friend class QTW_new_listnode;
    friend class QTW_new_list_iter;

    QTW_new_listnode* item_to_node(const void* item) const;
    void* node_to_item(const QTW_new_listnode* node) const;
    QTW_new_listnode* head_node() const { return head_; }
    QTW_new_listnode* tail_node() const { return tail_; }
    void link_tail(QTW_new_listnode* node);
    void link_before(QTW_new_listnode* node, QTW_new_listnode* before);
    void unlink_node(QTW_new_listnode* node);
    void remove_node(QTW_new_listnode* node);

    QTW_new_listnode* head_;
    QTW_new_listnode* tail_;
    int offset_;
    bool open_;
};

// Walks a list, or a stretch of it, forwards or backwards. In a closed list a
// stretch may wrap past the tail. Derived iterators may change the walk
// through the four protected operations.
class KLN2_API QTW_new_list_iter {
public:
    explicit QTW_new_list_iter(const QTW_new_list* list);
    // The stretch from from's node (the head when null) to to's node (the
    // tail when null).
    QTW_new_list_iter(const QTW_new_list* list, void* from, void* to);
    QTW_new_list_iter(const QTW_new_list_iter& other) = default;
    QTW_new_list_iter& operator=(const QTW_new_list_iter& other) = default;

    void set_range(void* from, void* to);
    QTW_new_list_iter& first() { first_v(); return *this; }
    QTW_new_list_iter& last() { last_v(); return *this; }
    QTW_new_list_iter& next() { next_v(); return *this; }
    QTW_new_list_iter& prev() { prev_v(); return *this; }
    QTW_new_list_iter& operator++() { next_v(); return *this; }
    QTW_new_list_iter& operator--() { prev_v(); return *this; }
    void* cur() const;
    operator void*() const { return cur(); }
    QTW_new_listnode* cur_node() const { return current_; }
    bool check() const;

protected:
    virtual void first_v();
    virtual void last_v();
    virtual void next_v();
    virtual void prev_v();

    const QTW_new_list* list_;
    QTW_new_listnode* current_;
    QTW_new_listnode* range_first_;
    QTW_new_listnode* range_last_;
};

#endif
