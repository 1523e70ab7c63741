#include "kln3/nodes/pattern_inc_node.h"

#include "kln3/nodes/array_pattern_g_node.h"

void KLN3_pattern_inc_node::erase()
{
    if (KLN3_pattern_inc_node_wrapper* w = wrapper_) {
        wrapper_ = nullptr;
        w->forget_inc_node();
        w->KLN3_node::erase();
    }
    KLN3_node::erase();
}

void KLN3_pattern_inc_node_wrapper::erase()
{
    if (KLN3_pattern_inc_node* inc = inc_node_) {
        inc_node_ = nullptr;
        inc->forget_wrapper();
        inc->KLN3_node::erase();
    }
    if (KLN3_array_pattern_g_node* array = array_pattern_node_) {
        array_pattern_node_ = nullptr;
        array->erase();
    }
    KLN3_node::erase();
}
