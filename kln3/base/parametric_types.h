#ifndef KLN3_BASE_PARAMETRIC_TYPES_H
#define KLN3_BASE_PARAMETRIC_TYPES_H

// Which side of a parameter discontinuity an evaluation is asked for.
enum KLN3_discontinuity_side : int {
    KLN3_DS_LOWER = 0,
    KLN3_DS_UPPER = 1,
    KLN3_DS_NO_DISCONTINUITY = 2
};

// Kind of the parameter range of a curve or of one surface direction.
enum KLN3_parametric_type : int {
    KLN3_PARAMETRIC_PERIODIC = 0,
    KLN3_PARAMETRIC_BOUNDED = 1
};

#endif
