#ifndef V6N_MODEL_GU_H
#define V6N_MODEL_GU_H

// The general-utility interface of an engine: the box of a primitive, its
// box with the transform that places it, whether a point lies in a face,
// where a ray passes through a face, and the host's general-utility
// callbacks. Every method journals its call as the model-definition
// interface does.

#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_frustum.h"
#include "v6n_records.h"

class V6N_WORLD;
class V6N_primitive;
class V6N_instance_set;
class VZ_transform3;

class V6N_API V6N_GU {
public:
    explicit V6N_GU(V6N_WORLD* world) : world_(world) {}

    V6N_OUTCOME get_box(V6N_NODE* primitive, V6N_NODE* instance, double box[6]);
    V6N_OUTCOME get_box_with_transform(V6N_NODE* primitive, V6N_NODE* instance, double box[6],
                                       double (*transform)[4]);
    V6N_OUTCOME point_in_face(V6N_NODE* face, V6N_NODE* instance, double point[3], int* inside);
    V6N_OUTCOME ray_through_face(V6N_NODE* face, V6N_NODE* instance, double point[3], double direction[3], int* hit,
                                 double hit_point[3], double* u, double* v);
    V6N_OUTCOME register_frustum_functions(V6N_GUF_register* record);
    V6N_OUTCOME enquire_frustum_functions(V6N_GUF_register* record);

    V6N_WORLD* world() const { return world_; }

private:
    V6N_WORLD* world_;
};

// The transform that places a primitive relative to an instance set: its
// placing set's transform with the set's host transform taken out, followed
// by the instance set's transform when one is given for an edge, face or
// set (or when the primitive is itself an instance set). False for a
// primitive that is not an edge, a face, a set or an instance set.
V6N_API bool V6N_placing_transform(V6N_primitive* primitive, V6N_instance_set* instance, VZ_transform3* out);

#endif
