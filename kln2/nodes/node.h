#ifndef KLN2_NODES_NODE_H
#define KLN2_NODES_NODE_H

// The intrusive node and node list of the 2D constraint graph. Every object
// of the graph (geometry nodes, dimension and value nodes, half-bonds, heap
// levels, work records) is a node of one circular, doubly linked list whose
// head is a KLN2_node_list, so moving a node between lists allocates nothing.

#include <cstdint>

class KLN2_manager_globals;
class KLN2_node_list;
class KLN2_d_node;
class KLN2_g_node;
class KLN2_flag;
class KLN2_v_node;
class KLN2_p_node;

class KLN2_node {
public:
    // A detached node.
    explicit KLN2_node(KLN2_manager_globals* context);
    // Linked before `before` (taking over its list) when given, else at the
    // head of `list` (when given).
    KLN2_node(KLN2_node_list* list, KLN2_manager_globals* context, KLN2_node* before = nullptr);
    KLN2_node(const KLN2_node&) = delete;
    KLN2_node& operator=(const KLN2_node&) = delete;

    // Unlinks the node from its list, so that a destroyed node never stays
    // in a ring.
    virtual ~KLN2_node();
    virtual KLN2_d_node* as_d_node() { return nullptr; }
    virtual KLN2_g_node* as_g_node() { return nullptr; }
    virtual KLN2_v_node* as_v_node() { return nullptr; }
    virtual KLN2_p_node* as_p_node() { return nullptr; }
    virtual void set_status(int code, int flag);
    // Unlinks the node and links it into `list` (before `before`, or at the
    // head); with no list the node is left detached. Nothing happens when
    // `list` is the node's own list and no `before` is given.
    virtual void move_to_list(KLN2_node_list* list, KLN2_node* before);
    virtual void remove_and_delete();
    virtual int priority() { return 0; }
    virtual bool set_priority(int value);
    // -1 this first, 1 other first, 0 undecided.
    virtual int compare(KLN2_node* other);
    virtual void prepare_priority() {}

    void move_to_list_head();
    // Moves the node to the end of its list; answers the former head.
    KLN2_node* move_to_list_tail();
    void clear_all_marks() { marks = 0; }

    KLN2_node_list* list() const { return list_; }
    KLN2_node* next() const { return next_; }
    KLN2_node* prev() const { return prev_; }
    KLN2_manager_globals* context() const { return context_; }

    // Marking bits: each bit belongs for a while to one KLN2_flag.
    std::uint32_t marks = 0;
    // Scratch integer of list algorithms and graph walks.
    std::int32_t work_value = 0;

private:
    friend class KLN2_node_list;

    void link_before(KLN2_node* before);
    void link_at_head(KLN2_node_list* list);
    void unlink();

    KLN2_node_list* list_ = nullptr;
    KLN2_node* next_ = nullptr;
    KLN2_node* prev_ = nullptr;
    KLN2_manager_globals* context_;
};

class KLN2_node_list {
public:
    // The optional label is not stored.
    explicit KLN2_node_list(const char* label = nullptr);
    KLN2_node_list(const KLN2_node_list&) = delete;
    KLN2_node_list& operator=(const KLN2_node_list&) = delete;

    // The nodes are not deleted; they are left detached.
    virtual ~KLN2_node_list();
    virtual bool is_g_node_list() const { return false; }
    // Moves every node, in order, to the tail of `other`.
    virtual void append_all_to(KLN2_node_list* other);
    // Clears the flag's bit on every node of the list.
    virtual void clear_marks(const KLN2_flag& flag);

    KLN2_node* head() const { return head_; }
    KLN2_node* tail() const { return head_ != nullptr ? head_->prev_ : nullptr; }
    bool empty() const { return head_ == nullptr; }

    // Takes the head node into `other` until this list is empty; `other`
    // receives the nodes in reverse order.
    void move_all_to(KLN2_node_list* other);
    void clear_work_values();
    // Work values start + 1, start + 2, ... in list order; the last number.
    int number_nodes(int start);
    // Removes and deletes every node.
    void delete_all();
    // Calls set_status(code, flag) on every node.
    void set_status_all(int code, int flag);
    // Calls the function on every node in order; the result of the last
    // call (0 for an empty list).
    template <class F>
    int for_each(F&& function) {
        // The successor is taken first and the walk stops after the node
        // that was last, so the function may move or delete its node.
        int result = 0;
        if (head_ == nullptr)
            return 0;
        KLN2_node* last = head_->prev_;
        KLN2_node* node = head_;
        while (true) {
            KLN2_node* following = node->next_;
            const bool done = node == last;
            result = function(node);
            if (done || head_ == nullptr)
                break;
            node = following;
        }
        return result;
    }
    // The nodes that were first with each positive work value move to the
    // front in ascending value order; the rest keep their relative order.
    // Every work value is 0 afterwards (none changes when no value is
    // positive).
    void sort_by_work_value();
    // Fisher-Yates shuffle with the context's random generator; with
    // random_priorities every node then exchanges its priority with a
    // randomly drawn other node.
    void shuffle(bool random_priorities, KLN2_manager_globals* context);
    // Sorts the list through a node heap: prepare_priority on every node,
    // then the nodes are popped top first and each moved to the head.
    void sort_by_priority(KLN2_manager_globals* context, bool by_priority_only);

private:
    friend class KLN2_node;

    KLN2_node* head_ = nullptr;
};

// Number of nodes of a list (0 for an empty one).
int KLN2_count_circular_list(const KLN2_node_list* list);

// (int)(r n) mod n for the next value r of the context's random generator.
int KLN2_random_index(int n, KLN2_manager_globals* context);

#endif
