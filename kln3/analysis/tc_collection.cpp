#include "kln3/analysis/tc_collection.h"

#include "kln3/analysis/type_class.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

#include <algorithm>

KLN3_type_class_collection::KLN3_type_class_collection(int family, int code, const std::vector<int>& geometry_types)
    : m_family(family), m_code(code), m_geometry_types(geometry_types)
{
}

KLN3_tc_algorithm::i_primed_for_bond_search& KLN3_type_class_collection::for_dimension_type(int type)
{
    m_mode = 0;
    m_dimension_type = type;
    return *this;
}

KLN3_tc_algorithm::i_primed_for_bond_search& KLN3_type_class_collection::for_any_dimension()
{
    m_mode = 1;
    return *this;
}

KLN3_tc_algorithm::i_primed_for_bond_search& KLN3_type_class_collection::for_coplanar()
{
    m_mode = 2;
    return *this;
}

KLN3_tc_algorithm::i_type_class_collection& KLN3_type_class_collection::add_geometry(KLN3_g_node* g, int code)
{
    return add_class(g ? g->type_class(code, m_family) : nullptr);
}

KLN3_tc_algorithm::i_type_class_collection& KLN3_type_class_collection::add_geometry(KLN3_g_node* g, int code,
                                                                                     int fallback_code)
{
    KLN3_type_class* c = g ? g->type_class(code, m_family) : nullptr;
    if (!c && g)
        c = g->type_class(fallback_code, m_family);
    return add_class(c);
}

void KLN3_type_class_collection::start_entries(KLN3_type_class* c)
{
    for (KLN3_node_iter it(c->tch_nodes()); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        if (!d || !r->partner())
            continue;
        const bool counts = m_mode == 1 || (m_mode == 0 && d->same_type(m_dimension_type));
        if (!counts)
            continue;
        KLN3_type_class* candidate = nullptr;
        KLN3_tc_h_node* p = r->partner();
        if (!m_geometry_types.empty()) {
            KLN3_h_node* pe = p->h_node();
            KLN3_g_node* g = p->type_node() ? p->type_node()->gnode() : nullptr;
            if (g && pe &&
                std::find(m_geometry_types.begin(), m_geometry_types.end(), static_cast<int>(g->type())) !=
                    m_geometry_types.end())
                candidate = g->type_class(pe->applies_to(), m_family);
        } else {
            KLN3_type_class* pc = p->type_class();
            candidate = pc && !pc->empty() ? pc->type_class(m_code, m_family) : nullptr;
        }
        if (!candidate)
            continue;
        KLN3_tc_collection_entry e;
        e.pointer = candidate;
        e.d_nodes.push_back(d);
        m_entries.push_back(e);
        m_selected.push_back(true);
    }
}

KLN3_tc_algorithm::i_type_class_collection& KLN3_type_class_collection::add_class(KLN3_type_class* c)
{
    if (m_classes_added == 0) {
        if (c)
            start_entries(c);
    } else if (!m_entries.empty()) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (!m_selected[i])
                continue;
            auto* k = static_cast<KLN3_type_class*>(m_entries[i].pointer);
            if (!c || !k || c == k || m_mode == 1) {
                m_selected[i] = false;
            } else if (m_mode == 2) {
                if (c->coplanar(k))
                    m_entries[i].d_nodes.push_back(nullptr);
                else
                    m_selected[i] = false;
            } else {
                KLN3_h_node* h = c->constrained(m_dimension_type, true, k, nullptr, false);
                if (!h)
                    h = c->constrained(m_dimension_type, false, k, nullptr, false);
                if (h && h->d_node())
                    m_entries[i].d_nodes.push_back(h->d_node());
                else
                    m_selected[i] = false;
            }
        }
    }
    ++m_classes_added;
    return *this;
}

KLN3_tc_algorithm::i_type_class_collection& KLN3_type_class_collection::keep_fixed()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        auto* k = static_cast<KLN3_type_class*>(m_entries[i].pointer);
        if (m_selected[i] && !k->fixed_member(false, true))
            m_selected[i] = false;
    }
    return *this;
}

KLN3_tc_algorithm::i_type_class_collection& KLN3_type_class_collection::keep_active()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_selected[i])
            continue;
        for (KLN3_d_node* d : m_entries[i].d_nodes)
            if (d && !d->effectively_active())
                m_selected[i] = false;
    }
    return *this;
}

void KLN3_type_class_collection::first_entry(KLN3_tc_collection_entry* out)
{
    out->pointer = nullptr;
    out->d_nodes.assign(static_cast<std::size_t>(m_classes_added), nullptr);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_selected[i]) {
            *out = m_entries[i];
            return;
        }
    }
}

void KLN3_type_class_collection::first_simplest_node(KLN3_tc_collection_entry* out)
{
    out->pointer = nullptr;
    out->d_nodes.assign(static_cast<std::size_t>(m_classes_added), nullptr);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_selected[i])
            continue;
        auto* k = static_cast<KLN3_type_class*>(m_entries[i].pointer);
        if (KLN3_g_node* g = k->simplest_node(0)) {
            out->pointer = g;
            out->d_nodes = m_entries[i].d_nodes;
            return;
        }
    }
}

KLN3_tc_collection_store::~KLN3_tc_collection_store()
{
    for (KLN3_type_class_collection* c : m_collections)
        delete static_cast<KLN3_tc_algorithm::i_type_class_collection*>(c);
}

KLN3_tc_algorithm::i_primed_for_dimension_type& KLN3_tc_collection_store::new_primed_for_dimension_type(int code)
{
    auto* c = new KLN3_type_class_collection(m_family, code, {});
    m_collections.push_back(c);
    return *c;
}

KLN3_tc_algorithm::i_primed_for_dimension_type&
KLN3_tc_collection_store::new_primed_for_geometry_types(const std::vector<int>& types)
{
    auto* c = new KLN3_type_class_collection(m_family, 0, types);
    m_collections.push_back(c);
    return *c;
}
