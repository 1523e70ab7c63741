#ifndef KLN3_ANALYSIS_APR_NODE_H
#define KLN3_ANALYSIS_APR_NODE_H

// Relations that the solver switches on and off without erasing them live as
// nodes on per-owner lists that keep their active nodes at the front and
// count them, so that a walk over the active relations of a geometry stops
// after the count without testing statuses.
//
// KLN3_ap_node is active or passive on a KLN3_ap_node_list. KLN3_apr_node has
// five statuses that live on the three lists of a KLN3_apr_node_list
// container: the main list reads active nodes, then active-redundant ones,
// then passive ones; removed and dormant nodes sit on lists of their own.
// The half-bonds of geometry nodes are apr nodes.

#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_ap_node_list;
class KLN3_apr_node_list;
class KLN3_apr_simple_list;

class KLN3_API KLN3_ap_node : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
public:
    // Joins the list at its head; a passive node then goes to the tail.
    KLN3_ap_node(KLN3_kln3_globals& g, KLN3_ap_node_list* list, bool passive);

protected:
    void do_move_to_list(KLN3_node_list* list, KLN3_node* before) override;

public:
    ~KLN3_ap_node() override;
    void erase() override;
    virtual void activate();
    virtual void passify();

    bool active() const { return m_active; }
    bool passive() const { return !m_active; }
    KLN3_ap_node* next() const { return static_cast<KLN3_ap_node*>(KLN3_node::next()); }
    KLN3_ap_node* last() const { return static_cast<KLN3_ap_node*>(KLN3_node::last()); }
    KLN3_ap_node_list* owner() const;

private:
    bool m_active;
};

class KLN3_API KLN3_ap_node_list : public KLN3_node_list {
public:
    explicit KLN3_ap_node_list(const char* name) : KLN3_node_list(name) {}

    KLN3_ap_node* head() const { return static_cast<KLN3_ap_node*>(KLN3_node_list::head()); }
    int n_ap_active() const { return m_n_ap_active; }

private:
    friend class KLN3_ap_node;
    int m_n_ap_active = 0;
};

// The statuses of an apr node and the list each lives on.
enum KLN3_apr_node_status : int {
    KLN3_APR_ACTIVE = 0,            // main list, front block
    KLN3_APR_ACTIVE_REDUNDANT = 1,  // main list, middle block: implied by others
    KLN3_APR_PASSIVE = 2,           // main list, back block
    KLN3_APR_REMOVED = 3,           // pruned list: removed from the graph
    KLN3_APR_DORMANT = 4            // dormant list
};

class KLN3_API KLN3_apr_node : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
public:
    // Joins the list at its head, active.
    KLN3_apr_node(KLN3_kln3_globals& g, KLN3_apr_simple_list* list);

protected:
    void do_move_to_list(KLN3_node_list* list, KLN3_node* before) override;

public:
    ~KLN3_apr_node() override;
    void erase() override;
    // The status changes; kinds override them and call these.
    virtual void passify();
    virtual void activate();
    virtual void make_redundant();
    virtual void remove_from_graph();
    virtual void restore_to_graph();
    virtual void make_dormant();
    virtual void make_non_dormant();

    // Moves the node to the list of the other container that matches its
    // status, keeping both containers' counts; a missing list is not made.
    void move_to(KLN3_apr_node_list* other);
    // Goes to status s through the status operations; a removed or dormant
    // node is not brought back by status 0.
    void set_status(KLN3_apr_node_status s);

    KLN3_apr_node_status status() const { return m_status; }
    bool active() const { return m_status == KLN3_APR_ACTIVE; }
    bool active_red() const { return m_status == KLN3_APR_ACTIVE_REDUNDANT; }
    bool passive() const { return m_status == KLN3_APR_PASSIVE; }
    bool dormant() const { return m_status == KLN3_APR_DORMANT; }
    KLN3_apr_node* next() const { return static_cast<KLN3_apr_node*>(KLN3_node::next()); }
    KLN3_apr_node* last() const { return static_cast<KLN3_apr_node*>(KLN3_node::last()); }
    // The simple list the node is on, or null when it is on another kind of list.
    KLN3_apr_simple_list* owner() const;

private:
    // The container of the list the node is on, or null.
    KLN3_apr_node_list* container() const;
    // Moves the node, without count changes, to the given list.
    void plain_move(KLN3_node_list* list, KLN3_node* before) { KLN3_node::do_move_to_list(list, before); }

    KLN3_apr_node_status m_status = KLN3_APR_ACTIVE;
};

class KLN3_API KLN3_apr_simple_list : public KLN3_node_list {
public:
    KLN3_apr_simple_list(KLN3_apr_node_list* container, const char* name)
        : KLN3_node_list(name), m_container(container)
    {
    }

    // Shuffles, then restores the order active, redundant, passive.
    void shuffle(KLN3_kln_globals& g, bool swap_creation_numbers) override;

    KLN3_apr_node_list* apr_container() const { return m_container; }
    KLN3_apr_node* head() const { return static_cast<KLN3_apr_node*>(KLN3_node_list::head()); }

private:
    KLN3_apr_node_list* m_container;
};

// The container of the three lists of apr nodes of one owner, with the
// counts of active and of active-redundant nodes of its main list.
class KLN3_API KLN3_apr_node_list {
public:
    KLN3_apr_node_list() = default;
    KLN3_apr_node_list(const KLN3_apr_node_list&) = delete;
    KLN3_apr_node_list& operator=(const KLN3_apr_node_list&) = delete;
    // Erases the nodes of the pruned, main and dormant lists, in that order,
    // and deletes the lists.
    virtual ~KLN3_apr_node_list();
    // Each makes the named list when it does not exist yet.
    virtual void verify_dormant_list() = 0;
    virtual void verify_pruned_list() = 0;
    virtual void verify_list() = 0;

    // Takes the node out of its list and puts it back into the main list at
    // the end of the redundant block (or as the first redundant node, right
    // after the active ones).
    void increment_active_red(KLN3_apr_node* node);
    // One redundant node fewer; when it was the first, the pointer moves on
    // to the next redundant node, or to null.
    void decrement_active_red(KLN3_apr_node* node);
    // The node becomes the first redundant node when it is on the main list.
    void set_active_red(KLN3_apr_node* node);

    KLN3_apr_node* active_red() const { return m_active_red; }
    int n_active() const { return m_n_active; }
    int n_active_red() const { return m_n_active_red; }
    KLN3_apr_simple_list* list() const { return m_list; }
    KLN3_apr_simple_list* pruned_list() const { return m_pruned_list; }
    KLN3_apr_simple_list* dormant_list() const { return m_dormant_list; }
    void increment_n_active() { ++m_n_active; }
    void decrement_n_active() { --m_n_active; }

protected:
    void set_list(KLN3_apr_simple_list* l) { m_list = l; }
    void set_pruned_list(KLN3_apr_simple_list* l) { m_pruned_list = l; }
    void set_dormant_list(KLN3_apr_simple_list* l) { m_dormant_list = l; }

private:
    KLN3_apr_node* m_active_red = nullptr;
    int m_n_active = 0;
    int m_n_active_red = 0;
    KLN3_apr_simple_list* m_list = nullptr;
    KLN3_apr_simple_list* m_pruned_list = nullptr;
    KLN3_apr_simple_list* m_dormant_list = nullptr;
};

#endif
