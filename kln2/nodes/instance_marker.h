#ifndef KLN2_NODES_INSTANCE_MARKER_H
#define KLN2_NODES_INSTANCE_MARKER_H

// Instance markers: when the graph is split into parts solved one after
// another, a geometry node that occurs in a later part as an instance of a
// node already solved is represented there by a marker (a geometry node of
// internal kind 19). The marker remembers the node it stands for and the
// one or two bonds through which the instance is defined; when its part is
// solved it finds the rigid transform that carries the source node onto its
// new place and applies it to the source geometry.

#include "kln2/nodes/g_node.h"

class KLN2_marker_g_node : public KLN2_g_node {
public:
    // A detached marker of kind 19 with the node's global data and manager
    // globals.
    explicit KLN2_marker_g_node(KLN2_g_node* like);
    bool is_internal_node() const override { return true; }
};

class KLN2_instance_marker : public KLN2_marker_g_node {
public:
    KLN2_instance_marker(KLN2_g_node* source, KLN2_h_node* first_bond);
    // Finds and applies the instance transform (see instance_transform).
    bool compute(const KLN2_compute_options& options) override;
    bool check_ends(int a, int b, KLN2_g_node** out_node) override;

    KLN2_g_node* source_node_of_marker;
    KLN2_h_node* first_bond;

protected:
    // The source geometry's current transform T, and a copy of g moved by
    // it; null when g cannot be copied.
    KLN2_geometry* moved_copy(const KLN2_geometry* g, KLN2_transform_2d& t) const;
};

class KLN2_one_point_instance_marker : public KLN2_instance_marker {
public:
    KLN2_one_point_instance_marker(KLN2_g_node* source, KLN2_h_node* bond, void* host_geometry);
    bool instance_transform(KLN2_transform_2d& transform) override;
    void bond_ends(int which, KLN2_g_node** out_first, KLN2_g_node** out_second, bool* out_flag) override;
};

class KLN2_two_point_instance_marker : public KLN2_instance_marker {
public:
    KLN2_two_point_instance_marker(KLN2_g_node* source, KLN2_h_node* first_bond, KLN2_h_node* second_bond,
                                   void* host_geometry);
    bool instance_transform(KLN2_transform_2d& transform) override;
    bool check_ends(int a, int b, KLN2_g_node** out_node) override;
    void bond_ends(int which, KLN2_g_node** out_first, KLN2_g_node** out_second, bool* out_flag) override;

    KLN2_h_node* second_bond;
};

#endif
