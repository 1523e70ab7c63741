#ifndef KLN3_SOLVE_MOVE_TRANSFORM_H
#define KLN3_SOLVE_MOVE_TRANSFORM_H

// The pending move of a geometry in a move-and-evaluate: a rigid transform
// and the increments of the geometry's first two internal freedoms.

#include "kln3/base/transform_3d.h"

class KLN3_move_transform {
public:
    KLN3_transform_3d transform;
    double increment[2] = {0.0, 0.0};
};

#endif
