#include "kln3/nodes/node_lists.h"

#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/v_node.h"

KLN3_basic_g_node* KLN3_basic_g_node_list::head() const
{
    return static_cast<KLN3_basic_g_node*>(KLN3_node_list::head());
}

void KLN3_basic_g_node_list::output_statuses(KLN3_undo_mode mode)
{
    for (KLN3_node_iter it(this); it.cur(); it.next())
        static_cast<KLN3_basic_g_node*>(it.cur())->apply_output_status(mode);
}

void KLN3_basic_g_node_list::record_previous_output_statuses()
{
    for (KLN3_node_iter it(this); it.cur(); it.next())
        static_cast<KLN3_basic_g_node*>(it.cur())->record_previous_output_status();
}

void KLN3_basic_g_node_list::restore_previous_output_statuses()
{
    for (KLN3_node_iter it(this); it.cur(); it.next())
        static_cast<KLN3_basic_g_node*>(it.cur())->restore_previous_output_status();
}

KLN3_v_node* KLN3_v_node_list::head() const
{
    return static_cast<KLN3_v_node*>(KLN3_node_list::head());
}

void KLN3_v_node_list::output_statuses(KLN3_undo_mode mode)
{
    for (KLN3_node_iter it(this); it.cur(); it.next())
        static_cast<KLN3_v_node*>(it.cur())->output_status(mode);
}

void KLN3_v_node_list::record_previous_output_statuses()
{
    for (KLN3_node_iter it(this); it.cur(); it.next())
        static_cast<KLN3_v_node*>(it.cur())->record_previous_output_status();
}

void KLN3_v_node_list::restore_previous_output_statuses()
{
    for (KLN3_node_iter it(this); it.cur(); it.next())
        static_cast<KLN3_v_node*>(it.cur())->restore_previous_output_status();
}
