#include "kln3/api/rnvg_node.h"

#include "kln3/api/hrnv_node_list.h"
#include "kln3/api/rnv_callbacks.h"
#include "kln3/api/rnv_data.h"
#include "kln3/nodes/g_node.h"

namespace {

KLN3_hrnv_node_list* tie_list_of(KLN3_g_node* g)
{
    g->verify_hrnv_list();
    return g->rnv_data()->g_data()->hrnv_node_list();
}

} // namespace

KLN3_hrnv_node::KLN3_hrnv_node(KLN3_rnvg_node* pair, KLN3_g_node* g)
    : KLN3_node(g->globals(), tie_list_of(g), nullptr), m_pair(pair)
{
}

KLN3_hrnv_node::~KLN3_hrnv_node()
{
    if (m_pair->hrnv1() == this)
        m_pair->set_hrnv1(nullptr);
    if (m_pair->hrnv2() == this)
        m_pair->set_hrnv2(nullptr);
}

KLN3_hrnv_node_list* KLN3_hrnv_node::owner() const
{
    return static_cast<KLN3_hrnv_node_list*>(KLN3_node::owner());
}

KLN3_g_node* KLN3_hrnv_node::geometry_node() const
{
    return owner()->owner();
}

KLN3_rnvg_node::KLN3_rnvg_node(KLN3_kln3_globals& g, void* external, KLN3_g_node* g1, KLN3_g_node* g2,
                               KLN3_rnvg_node_list* list)
    : KLN3_node(g, list, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_external(external)
{
    if (g1)
        m_hrnv1 = new KLN3_hrnv_node(this, g1);
    if (g2)
        m_hrnv2 = new KLN3_hrnv_node(this, g2);
}

void KLN3_rnvg_node::erase()
{
    kln3_globals().rnv_callbacks().g_node_erased(this);
    if (m_hrnv1) {
        KLN3_hrnv_node* tie = m_hrnv1;
        m_hrnv1 = nullptr;
        tie->erase();
    }
    if (m_hrnv2) {
        KLN3_hrnv_node* tie = m_hrnv2;
        m_hrnv2 = nullptr;
        tie->erase();
    }
    KLN3_node::erase();
}

KLN3_g_node* KLN3_rnvg_node::g1() const
{
    return m_hrnv1 ? m_hrnv1->geometry_node() : nullptr;
}

KLN3_g_node* KLN3_rnvg_node::g2() const
{
    return m_hrnv2 ? m_hrnv2->geometry_node() : nullptr;
}
