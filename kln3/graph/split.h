#ifndef KLN3_GRAPH_SPLIT_H
#define KLN3_GRAPH_SPLIT_H

// The graph splitting that the solve driver runs once when resolving a
// partition is stuck. The unresolved geometry and the constraints between
// them are seen as an undirected multigraph; each connected piece is built
// into a split graph, decomposed at articulation vertices and separation
// pairs (triconnected components, path search with an edge stack and a
// stack of triples), and cut where the tests allow: the cut nodes are
// replaced on the cut-off side by split children that take over that
// side's bonds, and a split marker records each cut.
//
// KLN3_split holds the data and the algorithm; the variants (with angles,
// direction set, axial set, without angles, line set) change the rules
// through the virtual operations, whose order is fixed. A splitter is a
// local object of one pass and has no virtual destructor.
//
// Every deep walk here (building the split graph, numbering it, the path
// search, the walks over equivalence groups and split children) keeps its
// own stack of frames on the heap instead of recursing, so that a long
// chain of geometry costs no thread stack. Building still charges the
// dimension system's recursion budget 100 units a level, as the solver's
// other deep walks do, and gives up on a piece when the budget runs out.

#include "common/stl/stack.h"
#include "kln3/base/flag.h"
#include "kln3/base/globals.h"
#include "kln3/graph/split_graph.h"
#include "kln3/nodes/node_lists.h"

#include <vector>

class KLN3_d_node;
class KLN3_d_node_list;
class KLN3_g_node_list;
class KLN3_i_partition;
class KLN3_r_node_list;
class KLN3_split_marker_g_node;

// Dimension types that the splitting tells apart (the public numbering, and
// the solver's own from 100).
namespace KLN3_split_types {
constexpr int distance = 0;
constexpr int angle = 1;
constexpr int concentric = 2;
constexpr int no_bond = 3;  // a separation pair that needs no bond
constexpr int parallel = 4;
constexpr int perpendicular = 5;
constexpr int coincident = 6;
constexpr int tangent = 7;
constexpr int dependence = 15;
constexpr int intersect = 100;
constexpr int directed_distance = 102;
constexpr int rigidity = 125;
} // namespace KLN3_split_types

class KLN3_API KLN3_split : public KLN3_GLOBALS_ACCESSOR {
public:
    using marker_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_split_marker_g_node*, 128>;
    using d_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;
    using g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;
    using edge_stack_type = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_split_edge*, 128>;
    using marks = KLN3_flagged<KLN3_node*>;

    KLN3_split(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_d_node_list* dimensions,
               KLN3_r_node_list* radii, KLN3_g_node_list* unresolved, KLN3_g_node_list* unknown,
               KLN3_g_node_list* resolved, marker_stack* new_markers, marker_stack* kept_markers, marks* visited);
    // Releases the stacks and lists; the graph is not touched.
    ~KLN3_split();
    KLN3_split(const KLN3_split&) = delete;
    KLN3_split& operator=(const KLN3_split&) = delete;

    // The rules, in their fixed order.
    virtual int split_kind() { return 0; }
    virtual void split_connected_component(KLN3_basic_g_node* node, marks& pass_marks);
    virtual bool ignores_angles() { return true; }
    virtual bool bond_is_edge(KLN3_d_node* d);
    virtual bool anchored(KLN3_basic_g_node* node);
    virtual bool is_reference_node(KLN3_g_node* node)
    {
        (void)node;
        return false;
    }
    virtual bool is_reference_vertex(KLN3_split_vertex* v)
    {
        (void)v;
        return false;
    }
    virtual void lowpoints_after_tree_arc(KLN3_split_vertex* v, KLN3_split_vertex* w);
    virtual void lowpoints_after_frond(KLN3_split_vertex* v, KLN3_split_vertex* w);
    virtual void sort_adjacency_lists();
    virtual void number_for_path_search(KLN3_split_vertex* v);
    virtual void push_triples_for_tree_arc(KLN3_split_edge* e, KLN3_split_vertex* v, KLN3_split_vertex* w);
    virtual void pop_triples_after_tree_arc(KLN3_split_edge* e, KLN3_split_vertex* v, KLN3_split_vertex* w);
    virtual void update_triples_for_frond(KLN3_split_edge* e, KLN3_split_vertex* v, KLN3_split_vertex* w);
    virtual bool same_vertex(KLN3_split_vertex* a, KLN3_split_vertex* b) { return a == b; }
    virtual bool articulation_child(KLN3_split_vertex* v, KLN3_split_vertex* w);
    virtual void find_separation_pairs(KLN3_split_vertex* v, KLN3_split_vertex* w);
    virtual bool separation_pair_dimensioned(KLN3_split_component* component, KLN3_split_component* parent,
                                             KLN3_g_node* a, KLN3_g_node* b)
    {
        (void)component, (void)parent, (void)a, (void)b;
        return false;
    }
    virtual bool one_point_splittable(KLN3_g_node* node);
    virtual bool two_point_splittable(KLN3_g_node* a, KLN3_g_node* b);
    virtual int split_off_node(KLN3_g_node* node);
    virtual bool child_keeps_direction(KLN3_g_node* node)
    {
        (void)node;
        return false;
    }
    virtual KLN3_g_node* reference_node() { return nullptr; }
    virtual bool pair_angle_locked(KLN3_g_node* a, KLN3_g_node* b)
    {
        (void)a, (void)b;
        return false;
    }
    virtual bool pair_angle_free(KLN3_g_node* a, KLN3_g_node* b)
    {
        (void)a, (void)b;
        return false;
    }
    virtual void split_two_point_component(KLN3_split_component* component);
    virtual void* axial_record() { return nullptr; }

    // One pass over the unresolved list.
    void split_graph();
    // Returns the decomposition state to empty.
    void reset();

    // Building the split graph of one piece (the out flag reports a node
    // that cannot be resolved at all).
    KLN3_split_vertex* build_anchored_piece(KLN3_g_node* node, bool* not_resolvable);
    KLN3_split_vertex* build_piece(KLN3_g_node* node, KLN3_h_node* from_bond, bool first, bool* not_resolvable);
    KLN3_split_vertex* vertex_for(KLN3_g_node* node, bool first);
    bool assign_vertex(KLN3_g_node* node, KLN3_split_vertex* vertex, bool copy_marks);

    // Decomposing it: the path search, the splits it makes, the merging of
    // cuts that cannot be used.
    void path_search(KLN3_split_vertex* root);
    void split_multiple_edges(KLN3_split_vertex* v, KLN3_split_vertex* w);
    void split_at_articulation(KLN3_split_vertex* v, KLN3_split_vertex* w);
    void update_triples(int h, KLN3_split_vertex* a, KLN3_split_vertex* b);
    void resolve_one_point_parents();
    void merge_components();
    void merge_into_parent(KLN3_split_component* component);
    KLN3_split_component* parent_component(KLN3_split_component* component);
    bool trivial_bond(KLN3_split_component* component);
    bool set_spans_pair(KLN3_split_component* component, KLN3_g_node* a, KLN3_g_node* b, bool match_a,
                        bool match_b);
    bool arc_joins_pair(KLN3_split_edge* arc, KLN3_g_node* a, KLN3_g_node* b, bool match_a, bool match_b);
    bool all_bonds_redundant(KLN3_split_component* component);
    // Sorting, numbering, path search and merging of the built graph.
    void decompose(KLN3_split_vertex* root);

    // Measures of a component and the tests of a cut.
    KLN3_d_node* pair_measure(KLN3_split_component* component, KLN3_g_node* a, KLN3_g_node* b);
    int measure_kinds(KLN3_split_component* component);
    bool spline_direction_bond(KLN3_split_component* component);
    static bool pair_geometry_ok(KLN3_g_node* a, KLN3_g_node* b);
    static bool drag_pair_conflict(KLN3_g_node* dragged, KLN3_g_node* other);
    static bool planar_angle_between(KLN3_split_vertex* va, KLN3_split_vertex* vb);
    static bool inequality_between(KLN3_split_vertex* va, KLN3_split_vertex* vb);
    // The dimension type that ties a separation pair (3: none needed).
    int pair_relation(int* out_kind, KLN3_d_node* measure, KLN3_g_node* a, KLN3_g_node* b, bool angles_ignored,
                      int* second_kind, int* second_type, unsigned char* parametric, bool force_fixed, int alias_a,
                      int alias_b);
    int existing_bond_type(KLN3_g_node* a, int alias_a, KLN3_g_node* b, int alias_b);

    // Cutting components.
    void split_one_point_component(KLN3_split_component* component);
    int split_node_with_classes(KLN3_g_node* node, bool keep_direction);
    void make_children(KLN3_g_node* node, bool keep_direction, marks& visited, g_node_stack& made);
    void transfer_set_flags(KLN3_g_node* node, KLN3_split_component* component, KLN3_g_node* other,
                            bool match_other);
    void move_bonds_to_children(KLN3_split_edge* arc, KLN3_split_vertex* va, KLN3_split_vertex* vb);

    // The state that the tests read.
    KLN3_i_partition* partition() const { return partition_; }
    bool aborted() const { return aborted_; }
    int vertex_count() const { return vertex_count_; }
    KLN3_split_vertex_list& vertices() { return vertices_; }
    KLN3_split_component_list& components() { return components_; }
    KLN3_split_edge_list& virtual_arcs() { return virtual_arcs_; }
    KLN3_split_vertex* ground() const { return ground_; }
    KLN3_split_vertex* ground_partner() const { return ground_partner_; }
    KLN3_g_node_list& split_nodes() { return split_nodes_; }
    KLN3_g_node_list& step_nodes() { return step_nodes_; }
    d_node_stack& created_bonds() { return created_bonds_; }
    g_node_stack& children() { return children_; }
    g_node_stack& originals() { return originals_; }
    marker_stack* new_markers() const { return new_markers_; }
    marker_stack* kept_markers() const { return kept_markers_; }
    marks* visited() const { return visited_; }
    KLN3_d_node_list* dimension_list() const { return dimension_list_; }
    KLN3_r_node_list* radius_list() const { return radius_list_; }
    KLN3_g_node_list* unresolved_list() const { return unresolved_list_; }
    KLN3_g_node_list* unknown_list() const { return unknown_list_; }
    KLN3_g_node_list* resolved_list() const { return resolved_list_; }

    // The components in the order they were made.
    std::vector<KLN3_split_component*> components_in_creation_order();

protected:
    KLN3_kln3_globals& globals() const { return kln3_globals(); }
    // The base rule of splitting one connected piece (the variants that
    // group their pieces run it once per reference node).
    void split_connected_component_base(KLN3_basic_g_node* node, marks& pass_marks);
    // Whether a node is marked by the pass in progress.
    bool pass_marked(KLN3_node* node) const;
    // Makes an arc between two vertices as a frond, with the counts.
    KLN3_split_edge* make_frond(KLN3_split_vertex* source, KLN3_split_vertex* target);
    // An arc from either vertex's list joins the two vertices.
    bool arc_between(KLN3_split_vertex* a, KLN3_split_vertex* b);
    // The next arc on the edge stack, or null.
    KLN3_split_edge* top_arc();
    // Clears the shared visited mark of a node and of its split children.
    void clear_visited(KLN3_g_node* node);

private:
    struct build_frame;
    struct path_frame;
    // The explicit-stack engine behind build_piece.
    KLN3_split_vertex* run_build(KLN3_g_node* node, KLN3_h_node* from_bond, bool first);
    // Makes the tree arc va -> vb after vb's piece was built.
    KLN3_split_edge* make_tree_arc(KLN3_split_vertex* va, KLN3_split_vertex* vb);
    void mark_all_lists();
    void pop_triple();
    bool triple_stack_empty() const { return triple_h_.empty(); }
    void push_end_of_stack();
    void set_last_child_if_not_articulation(KLN3_split_vertex* v, KLN3_split_vertex* w);
    void cut_two_point_pair(KLN3_split_component* component);

    KLN3_i_partition* partition_;
    bool aborted_ = false;
    marker_stack* kept_markers_;
    marker_stack* new_markers_;
    KLN3_g_node_list split_nodes_;
    KLN3_g_node_list step_nodes_;
    KLN3_g_node_list* unresolved_list_;
    KLN3_g_node_list* unknown_list_;
    KLN3_g_node_list* resolved_list_;
    KLN3_d_node_list* dimension_list_;
    KLN3_r_node_list* radius_list_;
    d_node_stack created_bonds_;
    g_node_stack children_;
    g_node_stack originals_;
    edge_stack_type edge_stack_;
    // The stack of triples as three parallel stacks (h, a, b); an
    // end-of-stack marker has a null a and b.
    Orvane::kln3::zq_stl::v1::X1::stack<int, 128> triple_h_;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_split_vertex*, 128> triple_a_;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_split_vertex*, 128> triple_b_;
    KLN3_split_vertex_list vertices_;
    KLN3_split_edge_list virtual_arcs_;
    KLN3_split_component_list components_;
    int vertex_count_ = 0;
    KLN3_split_vertex* ground_ = nullptr;
    KLN3_split_vertex* ground_partner_ = nullptr;
    bool path_start_ = true;
    marks* visited_;
    // The dependence dimensions met while one node is visited; each visit
    // opens a scope at the queue's end and closes it again.
    std::vector<KLN3_d_node*> dependence_queue_;
    // The pass's marks and the out flag of the piece being built.
    marks* pass_marks_ = nullptr;
    bool* not_resolvable_ = nullptr;
    // Every node given a vertex since the last reset.
    std::vector<KLN3_g_node*> assigned_;
};

#endif
