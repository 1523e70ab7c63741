#ifndef KLN3_BASE_NODE_H
#define KLN3_BASE_NODE_H

// The intrusive base of every object the 3D solver keeps in lists (graph
// nodes, bonds, equation rows, conversion constraints) and the circular
// doubly linked list that holds them. Each node sits in exactly one list; it
// also carries two flag words, a scratch integer and a list position for the
// algorithms that walk the graph. Other libraries derive their own nodes and
// lists from these two classes.
//
// A node inserted without a position goes to the FRONT of its list (it
// becomes the head); inserted before a node, it goes just before it, so
// inserting before the head puts it at the tail.

#include "kln3/base/flag.h"
#include "kln3/include/kln3_export.h"

#include <cstdint>

class KLN3_kln_globals;
class KLN3_node_list;

class KLN3_API KLN3_node {
public:
    KLN3_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_node* before);
    KLN3_node(const KLN3_node&) = delete;
    KLN3_node& operator=(const KLN3_node&) = delete;

protected:
    virtual void do_move_to_list(KLN3_node_list* list, KLN3_node* before);

public:
    // Clears the flag words; does not unlink: owners erase nodes instead.
    virtual ~KLN3_node();
    // Unlinks the node, tells its owner and deletes it.
    virtual void erase();
    virtual int creation_number() const { return 0; }
    virtual void set_creation_number(int) {}

    void insert(KLN3_node* before);
    // Unlinks and tells the owner; the node keeps its stale owner and links
    // and must be inserted again or destroyed.
    void remove_node();
    void move_to_list(KLN3_node_list* list, KLN3_node* before) { do_move_to_list(list, before); }
    // Moves the node to the end of another list.
    void move_to_list(KLN3_node_list* list) { do_move_to_list(list, nullptr); }
    void move_to_head();
    void move_to_tail();

    KLN3_node* next() const { return next_; }
    KLN3_node* last() const { return previous_; }
    KLN3_node_list* owner() const { return owner_; }
    void set_owner(KLN3_node_list* list) { owner_ = list; }
    KLN3_kln_globals& globals() const { return *globals_; }

    // 1-based position counted from the owner's head; 0 if not found.
    int list_index() const;
    int list_position() const { return list_position_; }
    void set_list_position(int p) { list_position_ = p; }

    int int_value() const { return int_value_; }
    void set_int(int v) { int_value_ = v; }
    void increment_int() { ++int_value_; }
    void decrement_int() { --int_value_; }
    void reset_int() { int_value_ = 0; }
    void trace_int() const {}

    bool flag(const KLN3_flag& f) const { return flags_.flag(f); }
    void set_flag(const KLN3_flag& f) { flags_.set_flag(f); }
    void reset_flag(const KLN3_flag& f) { flags_.reset_flag(f); }
    void copy_flags(const KLN3_node& other) { flags_.copy_flags(other.flags_); }
    void reset_default_flags() { flags_.reset_default_flags(); }
    void trace_flag(const KLN3_flag&) const {}
    const KLN3_flaggable& flags() const { return flags_; }

    // Clears flag word 0 and the int value.
    void zero();

    // The links are mutual and both neighbours share the node's owner.
    bool check() const;

private:
    friend class KLN3_node_list;
    // Takes the node out of its owner's circle (count - 1) and tells the owner.
    void unlink();

    KLN3_node_list* owner_;
    KLN3_node* next_ = nullptr;
    KLN3_node* previous_ = nullptr;
    KLN3_flaggable flags_;
    int int_value_ = 0;
    int list_position_ = 0;
    KLN3_kln_globals* globals_;
};

class KLN3_API KLN3_node_list {
public:
    // The name is accepted for the caller's reading only and is not kept.
    explicit KLN3_node_list(const char* name = nullptr);
    // Copies share the nodes: only the count and head are copied.
    KLN3_node_list(const KLN3_node_list&) = default;
    KLN3_node_list& operator=(const KLN3_node_list&) = default;

    // Called after a node has been unlinked.
    virtual void node_removed() {}
    // Reorders the list pseudo-randomly but reproducibly from the system's
    // shuffle state; with swap_creation_numbers the creation numbers are
    // exchanged by a second round of draws.
    virtual void shuffle(KLN3_kln_globals& g, bool swap_creation_numbers);
    // For every node: clears flag word 0 and the int value.
    virtual void zero();
    // Does nothing to the nodes.
    virtual ~KLN3_node_list() {}

    int count() const { return count_; }
    KLN3_node* head() const { return head_; }
    bool empty() const { return head_ == nullptr; }
    void inc_count() { ++count_; }
    void dec_count() { --count_; }

    // 1-based position counted from the head; 0 when not in the list.
    int index(const KLN3_node* node) const;
    // Moves every node to other (unless other is this list); they arrive at
    // the front of other in reverse order.
    void move_to_list(KLN3_node_list* other);
    void erase_list_members();
    bool check() const;

private:
    friend class KLN3_node;
    int count_ = 0;
    KLN3_node* head_ = nullptr;
};

// Walks a list from its head once round.
class KLN3_API KLN3_node_iter {
public:
    explicit KLN3_node_iter(const KLN3_node_list* list)
        : list_(list), current_(list ? list->head() : nullptr)
    {
    }

    void first() { current_ = list_ ? list_->head() : nullptr; }
    void next()
    {
        if (current_) {
            current_ = current_->next();
            if (current_ == list_->head())
                current_ = nullptr;
        }
    }
    KLN3_node_iter& operator++()
    {
        next();
        return *this;
    }
    KLN3_node* cur() const { return current_; }
    operator KLN3_node*() const { return current_; }
    KLN3_node* operator->() const { return current_; }

private:
    bool check() const { return current_ ? current_->owner() == list_ : list_ != nullptr; }

    const KLN3_node_list* list_;
    KLN3_node* current_;
};

// A lone scratch integer with the integer operations of a node.
class KLN3_intable {
public:
    int int_value(KLN3_kln_globals&) const { return value_; }
    void set_int(KLN3_kln_globals&, int v) { value_ = v; }
    void increment_int(KLN3_kln_globals&) { ++value_; }
    void decrement_int(KLN3_kln_globals&) { --value_; }
    void reset_int(KLN3_kln_globals&) { value_ = 0; }
    void trace_int(KLN3_kln_globals&) const {}

private:
    int value_ = 0;
};

// One spare untyped pointer, null at first.
class KLN3_spare_pointer {
public:
    void* pointer() const { return pointer_; }
    void set_pointer(void* p) { pointer_ = p; }
    bool pointer_set() const { return pointer_ != nullptr; }

private:
    void* pointer_ = nullptr;
};

// Mark, in the system's globals, that a walk is using the nodes' int values.
KLN3_API void KLN3_reserve_ints(KLN3_kln_globals& g);
KLN3_API void KLN3_release_ints(KLN3_kln_globals& g);

// The shuffle generator: x <- 41358 x mod (2^31 - 1) on one 32-bit state. A
// state outside [1, 2^31 - 2] restarts at 1 and is stepped 16 times first.
KLN3_API int KLN3_random_next(std::uint32_t* state);
// An index in [0, n - 1] from the next draw.
KLN3_API int KLN3_random_index(std::uint32_t* state, int n);

#endif
