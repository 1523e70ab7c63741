#ifndef V6N_CORE_LIST_H
#define V6N_CORE_LIST_H

// The engine's intrusive list: a circular doubly linked ring of nodes whose
// kinds the engine derives from VZ_listnode. The head's previous node is the
// last node. A list does not free its nodes; node kinds and list kinds do.

#include "v6n_export.h"

class VZ_listnode;

class V6N_API VZ_list {
public:
    VZ_list() : head(nullptr) {}
    virtual ~VZ_list() {}

    // 0 when empty; otherwise the number of steps along next from the head
    // back to the head.
    int count() const;

    VZ_listnode* head;
};

class V6N_API VZ_listnode {
public:
    // Joins `list` before `before` (or at the front, as head, without it).
    VZ_listnode(VZ_list* list, VZ_listnode* before);
    virtual ~VZ_listnode() {}

    // Leaves the list, runs the node's destructor (without freeing) and
    // returns its block to the core memory: nodes live in core-memory blocks.
    virtual void unlink();

    // With `before`: joins the list of `before` just before it (the head does
    // not change, so linking before the head appends at the end). Without:
    // joins its owning list at the front and becomes the head.
    void link(VZ_listnode* before);
    // Leaves its list; its own links are not cleared.
    void detach();
    void move_to(VZ_list* list, VZ_listnode* before);
    // Moves the node to the end of its list.
    void move_to_end();

    VZ_list* list;
    VZ_listnode* next;
    VZ_listnode* prev;
};

// Steps along a list from its head; callers stop when back at the head.
struct VZ_list_iter {
    explicit VZ_list_iter(const VZ_list* l) : list(l), current(l->head) {}

    const VZ_list* list;
    VZ_listnode* current;
};

#endif
