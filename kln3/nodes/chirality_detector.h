#ifndef KLN3_NODES_CHIRALITY_DETECTOR_H
#define KLN3_NODES_CHIRALITY_DETECTOR_H

// Whether jiggling a node would flip the chirality of one of its
// cylinder-torus tangencies (the tangency keeps holding, but on the other
// side of the contact), in which case the inverse jiggle is used instead.

#include "kln3/base/globals.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;

class KLN3_API KLN3_detect_potential_chirality_change {
public:
    explicit KLN3_detect_potential_chirality_change(KLN3_g3_globals& g) : globals(g) {}

    // Examines every tangency of the jiggled node (the walk goes on after a
    // change is found) and sets result when one would flip.
    void detect();
    // The transform to use: the inverse of the proposed one when a change
    // was found, otherwise the proposed one.
    void transform(KLN3_transform_3d* out) const;

    // Whether the proposed transform moves the jiggled node's centre by at
    // least a tenth of the smallest cylinder or torus radius of it and of
    // other; false when neither is a cylinder or torus.
    bool far_enough(KLN3_g_node* other) const;

    // The torus test: torus centre c (jiggled), radii, the torus's contact
    // point, and the cylinder's surface normal at its contact point. True
    // when the moved centre lands on the negative side of the plane through
    // c with that normal; false for a contact on the inner side of the torus.
    bool torus_flips(const KLN3_vec_3d& centre, double minor, double major, const KLN3_vec_3d& torus_contact,
                     const KLN3_vec_3d& cylinder_normal) const;
    // The cylinder test: the cylinder axis meets the torus plane at axis_point;
    // the torus's surface normal at its contact point gives the plane
    // through that point. True when the moved point lands on its negative
    // side; false for a contact on the inner side of the torus.
    bool cylinder_flips(const KLN3_vec_3d& axis_point, const KLN3_vec_3d& torus_centre, double minor, double major,
                        const KLN3_vec_3d& torus_contact, const KLN3_vec_3d& torus_normal) const;

    KLN3_g3_globals& globals;
    const KLN3_transform_3d* proposed = nullptr;
    KLN3_g_node* node = nullptr;
    bool result = false;
};

// Clears the detector's result, gives it the node and the transform, runs
// it and answers its result.
KLN3_API bool avoid_chirality_changes(KLN3_detect_potential_chirality_change* detector, KLN3_g_node* node,
                                      const KLN3_transform_3d* transform);

#endif
