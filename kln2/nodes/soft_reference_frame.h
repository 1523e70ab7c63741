#ifndef KLN2_NODES_SOFT_REFERENCE_FRAME_H
#define KLN2_NODES_SOFT_REFERENCE_FRAME_H

// A soft reference keeps the place of a group of geometries relative to up
// to two reference nodes; the frame collects those nodes, with the
// transforms found for them, and computes the transform that carries the
// group.

#include "kln2/geometry/transform_2d.h"

class KLN2_g_node;

class KLN2_soft_reference_frame {
public:
    KLN2_soft_reference_frame() = default;

    // Offers a node (and the transform found for it, or none).
    void add(KLN2_g_node* node, const KLN2_transform_2d* transform);
    void set_complete() {
        has_first = true;
        complete = true;
    }
    bool is_complete() const { return has_first && complete; }
    // Takes the transforms given for the first and the second node from the
    // parallel arrays.
    void take_transforms(int count, KLN2_g_node* const* nodes, const KLN2_transform_2d* transforms);
    // The transform that carries the reference geometries onto their copies
    // moved by the frame's transforms; false without a first node or when
    // the matcher finds none.
    bool frame_transform(KLN2_transform_2d& out, int mode) const;
    bool holds(const KLN2_g_node* node) const { return node != nullptr && (node == first || node == second); }

    KLN2_g_node* first = nullptr;
    KLN2_g_node* second = nullptr;
    bool has_first = false;
    bool complete = false;
    KLN2_transform_2d first_transform;
    KLN2_transform_2d second_transform;
};

#endif
