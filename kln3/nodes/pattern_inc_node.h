#ifndef KLN3_NODES_PATTERN_INC_NODE_H
#define KLN3_NODES_PATTERN_INC_NODE_H

// The links between an array pattern node and its member patterns. The
// array node holds one inc node per member; each member holds one wrapper
// per array that uses it. An inc node and its wrapper point at each other,
// so that either side finds the other, and erasing a member's wrapper
// erases the array that uses the member.

#include "kln3/base/node.h"

class KLN3_array_pattern_g_node;
class KLN3_g_node;
class KLN3_pattern_inc_node_wrapper;

// A list of links that knows the node owning it.
class KLN3_API KLN3_pattern_inc_node_list : public KLN3_node_list {
public:
    explicit KLN3_pattern_inc_node_list(KLN3_g_node* owner) : owner_(owner) {}
    KLN3_g_node* owner() const { return owner_; }

private:
    KLN3_g_node* owner_;
};

class KLN3_API KLN3_pattern_inc_node_wrapper_list : public KLN3_node_list {
public:
    explicit KLN3_pattern_inc_node_wrapper_list(KLN3_g_node* owner) : owner_(owner) {}
    KLN3_g_node* owner() const { return owner_; }

private:
    KLN3_g_node* owner_;
};

// A member of an array pattern, in the array node's member list.
class KLN3_API KLN3_pattern_inc_node : public KLN3_node {
public:
    KLN3_pattern_inc_node(KLN3_kln_globals& g, KLN3_pattern_inc_node_list* list, KLN3_g_node* pattern)
        : KLN3_node(g, list, nullptr), pattern_node_(pattern)
    {
    }
    // Unlinks the wrapper (without erasing the array), then itself.
    void erase() override;
    KLN3_g_node* pattern_node() const { return pattern_node_; }
    KLN3_pattern_inc_node_wrapper* wrapper() const { return wrapper_; }
    void set_wrapper(KLN3_pattern_inc_node_wrapper* w) { wrapper_ = w; }
    void forget_wrapper() { wrapper_ = nullptr; }

private:
    KLN3_g_node* pattern_node_;
    KLN3_pattern_inc_node_wrapper* wrapper_ = nullptr;
};

// An array that uses a pattern, in the pattern's array pattern list.
class KLN3_API KLN3_pattern_inc_node_wrapper : public KLN3_node {
public:
    KLN3_pattern_inc_node_wrapper(KLN3_kln_globals& g, KLN3_pattern_inc_node_wrapper_list* list,
                                  KLN3_pattern_inc_node* inc, KLN3_array_pattern_g_node* array)
        : KLN3_node(g, list, nullptr), inc_node_(inc), array_pattern_node_(array)
    {
    }
    // Unlinks the inc node, erases the array node, then unlinks itself.
    void erase() override;
    KLN3_pattern_inc_node* inc_node() const { return inc_node_; }
    KLN3_array_pattern_g_node* array_pattern_node() const { return array_pattern_node_; }
    void forget_inc_node() { inc_node_ = nullptr; }

private:
    KLN3_pattern_inc_node* inc_node_;
    KLN3_array_pattern_g_node* array_pattern_node_;
};

#endif
