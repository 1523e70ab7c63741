#ifndef KLN3_GRAPH_SPLIT_VARIANTS_H
#define KLN3_GRAPH_SPLIT_VARIANTS_H

// The five splitters of one graph splitting, run in this order: with
// angles, direction set, axial set, without angles, line set. "With
// angles" keeps angular constraints (angle, parallel, perpendicular and the
// direction of directed geometry) as edges and treats a split child as free
// in direction; "without angles" drops purely angular constraints and ties
// every directed child to its parent by a parallel, so that only positions
// are cut. The set splitters cut around one reference node at a time: a
// representative of a group of parallel directed geometry (direction set),
// of parallel lines (line set) or of geometry on one axis (axial set).

#include "kln3/graph/split.h"

class KLN3_API KLN3_split_with_angles : public KLN3_split {
public:
    using KLN3_split::KLN3_split;

    int split_kind() override { return 0; }
    bool ignores_angles() override { return false; }
    bool anchored(KLN3_basic_g_node* node) override;
    bool separation_pair_dimensioned(KLN3_split_component* component, KLN3_split_component* parent,
                                     KLN3_g_node* a, KLN3_g_node* b) override;
};

class KLN3_API KLN3_split_without_angles : public KLN3_split {
public:
    using KLN3_split::KLN3_split;

    int split_kind() override { return 1; }
    bool ignores_angles() override { return true; }
    bool bond_is_edge(KLN3_d_node* d) override;
    bool anchored(KLN3_basic_g_node* node) override;
    bool separation_pair_dimensioned(KLN3_split_component* component, KLN3_split_component* parent,
                                     KLN3_g_node* a, KLN3_g_node* b) override;
    bool one_point_splittable(KLN3_g_node* node) override;
    bool two_point_splittable(KLN3_g_node* a, KLN3_g_node* b) override;
    int split_off_node(KLN3_g_node* node) override;
    bool child_keeps_direction(KLN3_g_node* node) override;
    bool pair_angle_locked(KLN3_g_node* a, KLN3_g_node* b) override;
    bool pair_angle_free(KLN3_g_node* a, KLN3_g_node* b) override;
};

class KLN3_API KLN3_split_direction_set : public KLN3_split_with_angles {
public:
    using KLN3_split_with_angles::KLN3_split_with_angles;

    int split_kind() override { return 3; }
    void split_connected_component(KLN3_basic_g_node* node, marks& pass_marks) override;
    bool bond_is_edge(KLN3_d_node* d) override;
    bool one_point_splittable(KLN3_g_node* node) override;
    bool two_point_splittable(KLN3_g_node* a, KLN3_g_node* b) override;
    int split_off_node(KLN3_g_node* node) override;
    bool child_keeps_direction(KLN3_g_node* node) override;
    KLN3_g_node* reference_node() override { return reference_node_; }

protected:
    // The node is directed and correctly equivalent in direction to the
    // reference node.
    bool reference_test(KLN3_g_node* node);
    // Walks the piece from the node through the bonds and set memberships
    // the grouping follows, marking every node reached; the nodes in the
    // order their walks end.
    std::vector<KLN3_g_node*> walk_piece(KLN3_g_node* node, marks& reached);
    // The geometry class by which the pieces are grouped.
    virtual int group_class(KLN3_g_node* node);

    KLN3_g_node* reference_node_ = nullptr;
};

class KLN3_API KLN3_split_axial_set : public KLN3_split_direction_set {
public:
    using KLN3_split_direction_set::KLN3_split_direction_set;

    int split_kind() override { return 4; }
    // The grouping by a common axis and the axial-set rules of the cut
    // belong to the rigid sets; until they give them, the pass marks its
    // pieces and cuts nothing.
    void split_connected_component(KLN3_basic_g_node* node, marks& pass_marks) override;
    bool separation_pair_dimensioned(KLN3_split_component*, KLN3_split_component*, KLN3_g_node*,
                                     KLN3_g_node*) override
    {
        return false;
    }
    void number_for_path_search(KLN3_split_vertex*) override {}
    void push_triples_for_tree_arc(KLN3_split_edge*, KLN3_split_vertex*, KLN3_split_vertex*) override {}
    void pop_triples_after_tree_arc(KLN3_split_edge*, KLN3_split_vertex*, KLN3_split_vertex*) override {}
    void update_triples_for_frond(KLN3_split_edge*, KLN3_split_vertex*, KLN3_split_vertex*) override {}
    void* axial_record() override { return axial_record_; }

private:
    g_node_stack axes_;
    int axis_count_ = 0;
    void* axial_record_ = nullptr;
};

class KLN3_API KLN3_split_line_set : public KLN3_split_without_angles {
public:
    using KLN3_split_without_angles::KLN3_split_without_angles;

    int split_kind() override { return 2; }
    // The grouping by parallel lines belongs to the rigid sets; until they
    // give it, the pass marks its pieces and cuts nothing.
    void split_connected_component(KLN3_basic_g_node* node, marks& pass_marks) override;
    bool separation_pair_dimensioned(KLN3_split_component*, KLN3_split_component*, KLN3_g_node*,
                                     KLN3_g_node*) override
    {
        return false;
    }
    void number_for_path_search(KLN3_split_vertex*) override {}
    void push_triples_for_tree_arc(KLN3_split_edge*, KLN3_split_vertex*, KLN3_split_vertex*) override {}
    void pop_triples_after_tree_arc(KLN3_split_edge*, KLN3_split_vertex*, KLN3_split_vertex*) override {}
    void update_triples_for_frond(KLN3_split_edge*, KLN3_split_vertex*, KLN3_split_vertex*) override {}
    KLN3_g_node* reference_node() override { return reference_node_; }

    // The line-set splitter's arcs of virtual pairs.
    void make_virtual_pair(KLN3_split_vertex* v, KLN3_split_vertex* w, bool reversed);
    void make_reverse_twin(KLN3_split_edge* arc);
    static bool is_tree_arc(KLN3_split_edge* arc) { return arc->source->number < arc->target->number; }

private:
    KLN3_g_node* reference_node_ = nullptr;
};

#endif
