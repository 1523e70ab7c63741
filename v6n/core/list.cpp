#include "v6n/core/list.h"

#include "v6n/core/core_memory.h"

int VZ_list::count() const
{
    if (!head)
        return 0;
    int n = 0;
    const VZ_listnode* node = head;
    do {
        ++n;
        node = node->next;
    } while (node != head);
    return n;
}

VZ_listnode::VZ_listnode(VZ_list* owner, VZ_listnode* before) : list(owner), next(nullptr), prev(nullptr)
{
    link(before);
}

void VZ_listnode::link(VZ_listnode* before)
{
    if (before) {
        list = before->list;
        next = before;
        prev = before->prev;
        prev->next = this;
        before->prev = this;
        return;
    }
    if (!list->head) {
        next = prev = this;
    } else {
        VZ_listnode* first = list->head;
        next = first;
        prev = first->prev;
        prev->next = this;
        first->prev = this;
    }
    list->head = this;
}

void VZ_listnode::detach()
{
    if (next == this) {
        list->head = nullptr;
        return;
    }
    prev->next = next;
    next->prev = prev;
    if (list->head == this)
        list->head = next;
}

void VZ_listnode::move_to(VZ_list* owner, VZ_listnode* before)
{
    detach();
    list = owner;
    link(before);
}

void VZ_listnode::move_to_end()
{
    detach();
    link(nullptr);
    list->head = list->head->next;
}

void VZ_listnode::unlink()
{
    detach();
    this->~VZ_listnode();
    V6N_core_memory::singleton().deallocate(this);
}
