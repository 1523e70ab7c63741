#include "kln3/analysis/apr_node.h"

#include "common/stl/stack.h"

// Active or passive nodes.

KLN3_ap_node::KLN3_ap_node(KLN3_kln3_globals& g, KLN3_ap_node_list* list, bool passive)
    : KLN3_node(g, list, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_active(!passive)
{
    if (passive)
        move_to_tail();
    else
        ++list->m_n_ap_active;
}

KLN3_ap_node::~KLN3_ap_node() {}

KLN3_ap_node_list* KLN3_ap_node::owner() const
{
    return static_cast<KLN3_ap_node_list*>(KLN3_node::owner());
}

void KLN3_ap_node::activate()
{
    if (m_active)
        return;
    move_to_head();
    m_active = true;
    ++owner()->m_n_ap_active;
}

void KLN3_ap_node::passify()
{
    if (!m_active)
        return;
    move_to_tail();
    m_active = false;
    --owner()->m_n_ap_active;
}

void KLN3_ap_node::erase()
{
    if (m_active)
        --owner()->m_n_ap_active;
    KLN3_node::erase();
}

void KLN3_ap_node::do_move_to_list(KLN3_node_list* list, KLN3_node* before)
{
    if (m_active) {
        if (auto* old_list = dynamic_cast<KLN3_ap_node_list*>(KLN3_node::owner()))
            --old_list->m_n_ap_active;
    }
    KLN3_node::do_move_to_list(list, before);
    if (!m_active) {
        move_to_tail();
    } else if (auto* new_list = dynamic_cast<KLN3_ap_node_list*>(KLN3_node::owner())) {
        ++new_list->m_n_ap_active;
    }
}

// Nodes with five statuses.

namespace {

KLN3_apr_node_list* container_of(KLN3_node_list* list)
{
    auto* simple = dynamic_cast<KLN3_apr_simple_list*>(list);
    return simple ? simple->apr_container() : nullptr;
}

} // namespace

KLN3_apr_node::KLN3_apr_node(KLN3_kln3_globals& g, KLN3_apr_simple_list* list)
    : KLN3_node(g, list, nullptr), KLN3_GLOBALS_ACCESSOR(g)
{
    list->apr_container()->increment_n_active();
}

KLN3_apr_node::~KLN3_apr_node() {}

KLN3_apr_simple_list* KLN3_apr_node::owner() const
{
    return dynamic_cast<KLN3_apr_simple_list*>(KLN3_node::owner());
}

KLN3_apr_node_list* KLN3_apr_node::container() const
{
    return container_of(KLN3_node::owner());
}

void KLN3_apr_node::activate()
{
    KLN3_apr_node_list* c = container();
    if (m_status == KLN3_APR_ACTIVE_REDUNDANT) {
        if (c)
            c->decrement_active_red(this);
    } else if (m_status != KLN3_APR_PASSIVE) {
        return;
    }
    move_to_head();
    m_status = KLN3_APR_ACTIVE;
    if (c)
        c->increment_n_active();
}

// A removed or dormant node is left alone: it is on no main list to be
// counted in, and the solver never asks this of one.
void KLN3_apr_node::make_redundant()
{
    if (m_status == KLN3_APR_ACTIVE_REDUNDANT || m_status == KLN3_APR_REMOVED ||
        m_status == KLN3_APR_DORMANT)
        return;
    if (m_status != KLN3_APR_ACTIVE)
        activate();
    if (m_status != KLN3_APR_ACTIVE)
        return;
    KLN3_apr_node_list* c = container();
    m_status = KLN3_APR_ACTIVE_REDUNDANT;
    if (c) {
        c->decrement_n_active();
        c->increment_active_red(this);
    }
}

void KLN3_apr_node::passify()
{
    KLN3_apr_node_list* c = container();
    if (m_status == KLN3_APR_ACTIVE) {
        move_to_tail();
        m_status = KLN3_APR_PASSIVE;
        if (c)
            c->decrement_n_active();
    } else if (m_status == KLN3_APR_ACTIVE_REDUNDANT) {
        if (c)
            c->decrement_active_red(this);
        move_to_tail();
        m_status = KLN3_APR_PASSIVE;
    }
}

void KLN3_apr_node::remove_from_graph()
{
    if (m_status == KLN3_APR_REMOVED)
        return;
    KLN3_apr_node_list* c = container();
    if (c) {
        if (m_status == KLN3_APR_ACTIVE)
            c->decrement_n_active();
        else if (m_status == KLN3_APR_ACTIVE_REDUNDANT)
            c->decrement_active_red(this);
    }
    m_status = KLN3_APR_REMOVED;
    if (c) {
        c->verify_pruned_list();
        if (c->pruned_list())
            plain_move(c->pruned_list(), nullptr);
    }
}

void KLN3_apr_node::restore_to_graph()
{
    if (m_status != KLN3_APR_REMOVED)
        return;
    KLN3_apr_node_list* c = container();
    m_status = KLN3_APR_ACTIVE;
    if (c) {
        c->increment_n_active();
        c->verify_list();
        if (c->list())
            plain_move(c->list(), nullptr);
    }
}

void KLN3_apr_node::make_dormant()
{
    if (m_status == KLN3_APR_DORMANT)
        return;
    KLN3_apr_node_list* c = container();
    if (c) {
        if (m_status == KLN3_APR_ACTIVE)
            c->decrement_n_active();
        else if (m_status == KLN3_APR_ACTIVE_REDUNDANT)
            c->decrement_active_red(this);
    }
    m_status = KLN3_APR_DORMANT;
    if (c) {
        c->verify_dormant_list();
        if (c->dormant_list())
            plain_move(c->dormant_list(), nullptr);
    }
}

void KLN3_apr_node::make_non_dormant()
{
    if (m_status != KLN3_APR_DORMANT)
        return;
    KLN3_apr_node_list* c = container();
    m_status = KLN3_APR_ACTIVE;
    if (c) {
        c->increment_n_active();
        c->verify_list();
        if (c->list())
            plain_move(c->list(), nullptr);
    }
}

void KLN3_apr_node::erase()
{
    if (KLN3_apr_node_list* c = container()) {
        if (m_status == KLN3_APR_ACTIVE)
            c->decrement_n_active();
        else if (m_status == KLN3_APR_ACTIVE_REDUNDANT)
            c->decrement_active_red(this);
    }
    KLN3_node::erase();
}

void KLN3_apr_node::do_move_to_list(KLN3_node_list* list, KLN3_node* before)
{
    KLN3_apr_node_list* old_c = container();
    KLN3_apr_node_list* new_c = container_of(list);
    switch (m_status) {
    case KLN3_APR_ACTIVE:
        if (old_c)
            old_c->decrement_n_active();
        plain_move(list, before);
        if (new_c)
            new_c->increment_n_active();
        break;
    case KLN3_APR_ACTIVE_REDUNDANT:
        if (old_c)
            old_c->decrement_active_red(this);
        plain_move(list, before);
        if (new_c)
            new_c->increment_active_red(this);
        break;
    case KLN3_APR_PASSIVE:
        plain_move(list, nullptr);
        move_to_tail();
        break;
    default:
        plain_move(list, before);
        break;
    }
}

void KLN3_apr_node::move_to(KLN3_apr_node_list* other)
{
    KLN3_apr_node_list* old_c = container();
    switch (m_status) {
    case KLN3_APR_ACTIVE:
        if (!other->list())
            return;
        if (old_c)
            old_c->decrement_n_active();
        plain_move(other->list(), nullptr);
        other->increment_n_active();
        break;
    case KLN3_APR_ACTIVE_REDUNDANT:
        if (!other->list())
            return;
        if (old_c)
            old_c->decrement_active_red(this);
        plain_move(other->list(), nullptr);
        other->increment_active_red(this);
        break;
    case KLN3_APR_PASSIVE:
        if (!other->list())
            return;
        plain_move(other->list(), nullptr);
        move_to_tail();
        break;
    case KLN3_APR_REMOVED:
        if (other->pruned_list())
            plain_move(other->pruned_list(), nullptr);
        break;
    case KLN3_APR_DORMANT:
        if (other->dormant_list())
            plain_move(other->dormant_list(), nullptr);
        break;
    }
}

void KLN3_apr_node::set_status(KLN3_apr_node_status s)
{
    if (s == m_status)
        return;
    switch (s) {
    case KLN3_APR_ACTIVE:
        activate();
        break;
    case KLN3_APR_ACTIVE_REDUNDANT:
        make_redundant();
        break;
    case KLN3_APR_PASSIVE:
        passify();
        break;
    case KLN3_APR_REMOVED:
        remove_from_graph();
        break;
    case KLN3_APR_DORMANT:
        make_dormant();
        break;
    }
}

// The simple list.

void KLN3_apr_simple_list::shuffle(KLN3_kln_globals& g, bool swap_creation_numbers)
{
    KLN3_node_list::shuffle(g, swap_creation_numbers);
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_apr_node*, 128> redundant;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_apr_node*, 128> passive;
    if (KLN3_apr_node* first = head()) {
        KLN3_apr_node* n = first;
        do {
            if (n->active_red())
                redundant.push(n);
            else if (n->passive())
                passive.push(n);
            n = n->next();
        } while (n != first);
    }
    // The stacks walk newest first; reverse iteration gives list order.
    if (!redundant.empty() && m_container)
        m_container->set_active_red(*redundant.rbegin());
    for (auto it = redundant.rbegin(); it != redundant.rend(); ++it)
        (*it)->move_to_tail();
    for (auto it = passive.rbegin(); it != passive.rend(); ++it)
        (*it)->move_to_tail();
}

// The container.

KLN3_apr_node_list::~KLN3_apr_node_list()
{
    for (KLN3_apr_simple_list* l : {m_pruned_list, m_list, m_dormant_list}) {
        if (!l)
            continue;
        while (KLN3_node* n = l->KLN3_node_list::head())
            n->erase();
    }
    delete m_pruned_list;
    delete m_list;
    delete m_dormant_list;
}

void KLN3_apr_node_list::increment_active_red(KLN3_apr_node* node)
{
    node->remove_node();
    ++m_n_active_red;
    if (m_active_red) {
        // After the first redundant node.
        node->insert(m_active_red->next());
        return;
    }
    m_active_red = node;
    node->set_owner(m_list);
    KLN3_apr_node* head = m_list->head();
    if (!head || head->passive()) {
        node->insert(nullptr);  // no active nodes: the head
    } else if (head->last()->active()) {
        node->insert(head);  // every node active: the tail
    } else {
        KLN3_apr_node* after_actives = head;
        for (int k = 0; k < m_n_active; ++k)
            after_actives = after_actives->next();
        node->insert(after_actives);
    }
}

void KLN3_apr_node_list::decrement_active_red(KLN3_apr_node* node)
{
    --m_n_active_red;
    if (node == m_active_red) {
        KLN3_apr_node* successor = node->next();
        m_active_red = (successor == node || !successor->active_red()) ? nullptr : successor;
    }
}

void KLN3_apr_node_list::set_active_red(KLN3_apr_node* node)
{
    if (node->KLN3_node::owner() == m_list)
        m_active_red = node;
}
