#ifndef KLN3_GRAPH_SEARCH_TREE_H
#define KLN3_GRAPH_SEARCH_TREE_H

// Search trees: search-data objects for the depth-first search that walk
// one kind of relation (parallel bonds, same-centre bonds, symmetry bonds)
// from a geometry node and collect, for the group reached, the nodes and
// the bonds that join it to the rest, into stacks the caller provides (a
// null stack is an output the caller does not want). They also find a
// fixed (or not moving) node of the group and note whether a member of a
// rigid set was reached.

#include "common/stl/stack.h"
#include "kln3/analysis/search.h"
#include "kln3/include/kln3_export.h"

class KLN3_d_node;
class KLN3_g_node;
class KLN3_h_node;

// The kinds of search data, by the relation they follow.
class KLN3_API KLN3_parallel_search_data : public KLN3_search_data {};
class KLN3_API KLN3_same_centre_search_data : public KLN3_search_data {};
class KLN3_API KLN3_symmetry_search_data : public KLN3_search_data {};

class KLN3_API KLN3_tree {
public:
    using h_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128>;
    using g_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;

    KLN3_tree(KLN3_g_node* start, g_stack* visited, h_stack* collected, h_stack* redundant, h_stack* links,
              bool use_not_moving);
    KLN3_tree(const KLN3_tree&) = delete;
    KLN3_tree& operator=(const KLN3_tree&) = delete;
    // Frees the three output stacks only when the tree owns them.
    virtual ~KLN3_tree();

    // Empties the collected, redundant and visited outputs (not the link
    // bonds) and forgets the node found.
    virtual void clear_results();
    // Enters a node: it is visited; it is the node found when fixed (or not
    // moving); it may be a member still in a rigid set.
    void visit_node(KLN3_g_node* node);

    KLN3_g_node* start_node() const { return start_; }
    KLN3_g_node* found_node() const { return found_; }
    bool set_member_reached() const { return set_member_reached_; }

protected:
    bool owns_stacks_ = false;
    KLN3_g_node* start_;
    h_stack* collected_;
    h_stack* redundant_;
    h_stack* links_;
    g_stack* visited_;
    KLN3_g_node* found_ = nullptr;
    bool set_member_reached_ = false;
    bool first_flag_ = true;
    bool second_flag_ = false;
    bool use_not_moving_;
};

class KLN3_API KLN3_parallel_tree : public KLN3_parallel_search_data, public KLN3_tree {
public:
    KLN3_parallel_tree(KLN3_g_node* start, g_stack* visited, h_stack* collected, h_stack* redundant,
                       bool stop_on_positional, bool stop_on_found, bool use_not_moving, h_stack* links);

    bool accept(KLN3_g_node* node) override;
    bool follow(KLN3_h_node* h) override;
    bool finished() override;
    void clear_results() override;

    int angular_total() const { return angular_total_; }
    bool positional_reached() const { return positional_reached_; }

private:
    bool stop_on_found_;
    bool stop_on_positional_;
    int angular_total_ = 0;
    bool positional_reached_ = false;
};

class KLN3_API KLN3_same_centre_tree : public KLN3_same_centre_search_data, public KLN3_tree {
public:
    KLN3_same_centre_tree(KLN3_g_node* start, g_stack* visited, h_stack* collected, h_stack* redundant,
                          KLN3_d_node** offset_out, bool use_not_moving, h_stack* links);

    bool accept(KLN3_g_node* node) override;
    bool follow(KLN3_h_node* h) override;
    bool finished() override { return false; }

    bool shared_centre_bond() const { return shared_centre_bond_; }
    bool dependee_reached() const { return dependee_reached_; }
    bool incorrect_equivalent() const { return incorrect_equivalent_; }

    // A dimension that makes its ends share a centre (not a minimum one).
    static bool same_centre_link(KLN3_d_node* d);
    static bool implied_concentric_bond(KLN3_h_node* h);

protected:
    KLN3_d_node** offset_out_;
    bool shared_centre_bond_ = false;
    bool dependee_reached_ = false;
    bool incorrect_equivalent_ = false;
};

// The same-centre tree between circles: a same-centre link between two
// circles counts only when they also share a coincidence bond.
class KLN3_API KLN3_same_centre_tree_cc : public KLN3_same_centre_tree {
public:
    KLN3_same_centre_tree_cc(KLN3_g_node* start, g_stack* visited, h_stack* collected, h_stack* redundant,
                             KLN3_d_node** offset_out, bool use_not_moving, KLN3_d_node* excluded);

    bool accept(KLN3_g_node* node) override;
    bool follow(KLN3_h_node* h) override;

private:
    // A same-centre link that counts between these two nodes.
    bool counts_as_link(KLN3_h_node* h);

    KLN3_d_node* excluded_;
};

class KLN3_API KLN3_symmetry_tree : public KLN3_symmetry_search_data, public KLN3_tree {
public:
    KLN3_symmetry_tree(KLN3_g_node* start, g_stack* other_nodes, h_stack* collected, h_stack* redundant, void* spare,
                       bool use_not_moving);

    bool accept(KLN3_g_node* node) override;
    bool follow(KLN3_h_node* h) override;
    bool finished() override { return false; }

    void* spare() const { return spare_; }

private:
    g_stack* other_nodes_;
    void* spare_;
};

// A search over same-centre links for a plane; what it accepts belongs to
// the dimension nodes that run it.
class KLN3_API KLN3_plane_hunt : public KLN3_same_centre_search_data {
public:
    bool accept(KLN3_g_node* node) override
    {
        (void)node;
        return true;
    }
    bool follow(KLN3_h_node* h) override;
    bool finished() override { return false; }
};

#endif
