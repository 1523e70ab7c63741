#ifndef KLN3_API_HRNV_NODE_LIST_H
#define KLN3_API_HRNV_NODE_LIST_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/node.h"

class KLN3_g_node;

// The assembly-motion library's ties at one geometry node, kept in a list
// that knows the geometry node it belongs to.
class KLN3_API KLN3_hrnv_node_list : public KLN3_node_list {
public:
    explicit KLN3_hrnv_node_list(KLN3_g_node* owner) : KLN3_node_list(""), m_owner(owner) {}
    KLN3_hrnv_node_list(const KLN3_hrnv_node_list&) = default;
    KLN3_hrnv_node_list& operator=(const KLN3_hrnv_node_list&) = default;
    ~KLN3_hrnv_node_list() override = default;

    KLN3_g_node* owner() const { return m_owner; }
    void set_owner(KLN3_g_node* owner) { m_owner = owner; }

private:
    KLN3_g_node* m_owner;
};

#endif
