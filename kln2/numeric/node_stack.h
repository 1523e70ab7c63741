#ifndef KLN2_NUMERIC_NODE_STACK_H
#define KLN2_NUMERIC_NODE_STACK_H

// A stack of nodes with a scope word: walks open a scope, push the nodes
// they find and close the scope again. 128 entries live in the object; more
// move its storage to the heap, which the stack frees when it ends.

#include "common/stl/stack.h"

class KLN2_node;

class KLN2_node_stack {
public:
    KLN2_node_stack() = default;
    KLN2_node_stack(const KLN2_node_stack&) = delete;
    KLN2_node_stack& operator=(const KLN2_node_stack&) = delete;
    // Frees heap storage only.
    ~KLN2_node_stack() = default;

    // Opens a scope: the scope word remembers where it began; answers the
    // enclosing scope's start.
    int open_scope() {
        const int previous = scope;
        scope = static_cast<int>(nodes.size());
        return previous;
    }
    // Closes the scope: the nodes pushed in it are popped and the enclosing
    // start restored.
    void close_scope(int previous) {
        while (static_cast<int>(nodes.size()) > scope)
            nodes.pop(nullptr);
        scope = previous;
    }
    void push(KLN2_node* node) { nodes.push(node); }
    bool pop(KLN2_node** out) { return nodes.pop(out); }
    int count() const { return static_cast<int>(nodes.size()); }
    KLN2_node* operator[](int i) const { return nodes[static_cast<std::uint64_t>(i)]; }

    int scope = 0;
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_node*, 128> nodes;
};

#endif
