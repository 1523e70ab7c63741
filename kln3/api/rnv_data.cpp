#include "kln3/api/rnv_data.h"

#include "kln3/api/hrnv_node_list.h"

void KLN3_rnv_g_data::erase()
{
    if (KLN3_hrnv_node_list* list = m_hrnv_node_list) {
        // Erasing a tie takes it off the list.
        while (KLN3_node* tie = list->head())
            tie->erase();
        m_hrnv_node_list = nullptr;
        delete list;
    }
    delete this;
}

void KLN3_rnv_g_node_data::erase()
{
    if (m_rnv_gnode) {
        // The assembly library derives its geometry node from KLN3_node, as
        // its first base, and erases it through the node's erase().
        KLN3_node* node = reinterpret_cast<KLN3_node*>(m_rnv_gnode);
        m_rnv_gnode = nullptr;
        node->erase();
    }
    KLN3_rnv_g_data::erase();
}
