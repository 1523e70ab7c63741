#ifndef KLN2_NUMERIC_NUMERICAL_RECORD_H
#define KLN2_NUMERIC_NUMERICAL_RECORD_H

// The place of a geometry node in numerical solving: the freedom-step
// context that the solving fills and hands to the node's steps, and the
// translation of the last numerical step.

#include "kln2/geometry/transform_matching.h"
#include "kln2/util/vec2.h"

class KLN2_numerical_record {
public:
    KLN2_freedom_step_context steps;
    QTW_vec2 translation{0.0, 0.0};
};

#endif
