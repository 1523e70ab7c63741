#ifndef KLN3_ANALYSIS_SEARCH_H
#define KLN3_ANALYSIS_SEARCH_H

// Depth-first graph searches. A search walks from a geometry node through
// its bonds to the nodes at their other ends, marking each node it enters;
// a search-data object decides which nodes may be entered, which bonds are
// followed and when the walk stops. The kinds differ in which bonds and
// which further neighbours they follow. The result is false when a node
// already marked is reached again.
//
// The walk keeps its own stack of frames instead of recursing, so that long
// chains of nodes cost heap, not thread stack. Each frame stands for one
// visit of a node; the kinds say how a visit begins and which neighbour it
// visits next, in the order the recursive walk would.

#include "kln3/analysis/tc_stack.h"
#include "kln3/base/flag.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;
class KLN3_h_node;
class KLN3_kln_globals;
class KLN3_node;

class KLN3_API KLN3_search_data {
public:
    virtual bool accept(KLN3_g_node* g) = 0;
    virtual bool follow(KLN3_h_node* h) = 0;
    virtual bool finished() = 0;
    virtual ~KLN3_search_data() {}
};

class KLN3_API KLN3_search {
public:
    // Marks with the given flag, or with the visited stack's own when null.
    KLN3_search(KLN3_kln_globals& g, const KLN3_flag* flag);
    KLN3_search(const KLN3_search&) = delete;
    KLN3_search& operator=(const KLN3_search&) = delete;
    // Clears the marks of the entered nodes.
    virtual ~KLN3_search();

    // Sets the result true and visits the start node; the result.
    bool search(KLN3_g_node* start, KLN3_search_data* data);
    // Visits a node reached through a bond end (null for none).
    virtual void visit(KLN3_g_node* g, KLN3_h_node* from);
    // Marks and enters a node: false when it is marked already (the result
    // then becomes false), not accepted, or the search is finished.
    bool enter(KLN3_g_node* g);

    bool result() const { return m_result; }
    // The entered nodes in order of entry.
    const KLN3_flagged<KLN3_g_node*>& visited() const { return m_visited; }
    KLN3_search_data* data() const { return m_data; }

    // One visit in progress.
    struct frame {
        KLN3_g_node* g = nullptr;
        KLN3_h_node* from = nullptr;
        KLN3_h_node* next_h = nullptr;
        KLN3_node* next_member = nullptr;
        int count = 0;
        int n = 0;
        int phase = 0;
        bool stepped = false;
    };

protected:
    // Starts the visit of f.g; false when there is nothing to do.
    virtual bool begin(frame& f);
    // The next neighbour to visit (with the bond end it is reached through);
    // false when the visit is over.
    virtual bool step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from);
    // The bond steps of the plain visit: every accepted bond other than the
    // one arrived by, in list order, stopping once finished after a step.
    bool bond_step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from);

private:
    KLN3_flagged<KLN3_g_node*> m_visited;
    KLN3_search_data* m_data = nullptr;
    bool m_result = true;
};

// Follows only the node's active bonds, asking finished before each step.
class KLN3_API KLN3_active_search : public KLN3_search {
public:
    using KLN3_search::KLN3_search;

protected:
    bool begin(frame& f) override;
    bool step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from) override;
};

// Follows only star bonds, across the star to the partner geometry.
class KLN3_API KLN3_active_star_search : public KLN3_search {
public:
    using KLN3_search::KLN3_search;

protected:
    bool begin(frame& f) override;
    bool step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from) override;
};

// Follows active bonds without consulting finished, then visits every
// member of the node's local same-centre class.
class KLN3_API KLN3_active_and_local_same_centre_search : public KLN3_search {
public:
    using KLN3_search::KLN3_search;

protected:
    bool begin(frame& f) override;
    bool step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from) override;
};

// Follows bonds, then every member of the node's rigid set once the set
// node itself is entered.
class KLN3_API KLN3_set_search : public KLN3_search {
public:
    using KLN3_search::KLN3_search;

protected:
    bool begin(frame& f) override;
    bool step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from) override;
};

#endif
