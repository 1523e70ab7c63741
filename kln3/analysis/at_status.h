#ifndef KLN3_ANALYSIS_AT_STATUS_H
#define KLN3_ANALYSIS_AT_STATUS_H

// The transform switch of an internal dimension system and the reasons that
// solving records for each change of a geometry's transform.

// Which stored copy of every undoable value is read and written. Switching
// moves the whole model between the solutions held side by side.
enum KLN3_at_status : int {
    KLN3_AT_NONE = 0,                // no copy: every geometry as the host put it
    KLN3_AT_NORMAL = 1,              // normal solving, dynamic evaluation, undo
    KLN3_AT_JIGGLED = 2,             // the jiggled re-computation
    KLN3_AT_JIGGLED_DIMENSIONS = 3,  // the re-computation with jiggled dimensions
    KLN3_AT_ENQUIRY = 4              // satisfaction tests, measurements, freedom analysis
};

// Why the current copy of a geometry's transform changed: one bit per kind
// of change, gathered per status.
enum KLN3_transform_reason : int {
    KLN3_TRANSFORM_REASON_NONE = 0x0,
    KLN3_TRANSFORM_REASON_PLACED = 0x1,
    KLN3_TRANSFORM_REASON_AT_IDENTITY = 0x2,
    KLN3_TRANSFORM_REASON_AT_FIRST = 0x4,
    KLN3_TRANSFORM_REASON_COMPUTATION_UNDO = 0x8,
    KLN3_TRANSFORM_REASON_JIGGLE_CORRECTION = 0x10,
    KLN3_TRANSFORM_REASON_SET = 0x40,
    KLN3_TRANSFORM_REASON_DRAG = 0x80,
    KLN3_TRANSFORM_REASON_DRAG_DATA = 0x100,
    KLN3_TRANSFORM_REASON_EFFECTIVELY_FIXED = 0x400,
    KLN3_TRANSFORM_REASON_PATTERN = 0x1000,
    // Never set here; a geometry whose current word has it is skipped by
    // solved-status verification.
    KLN3_TRANSFORM_REASON_UNVERIFIED = 0x2000,
    KLN3_TRANSFORM_REASON_NON_COMPUTED = 0x4000,
    KLN3_TRANSFORM_REASON_RIGID = 0x8000,
    KLN3_TRANSFORM_REASON_ZERO_TRANSLATION = 0x80000
};

// Position of a status's copy among the five stored copies (the inter copy
// sits at position 2); -1 for status 0 and for values outside 1 to 4.
constexpr int KLN3_at_status_slot(int status)
{
    switch (status) {
    case KLN3_AT_NORMAL:
        return 0;
    case KLN3_AT_JIGGLED:
        return 1;
    case KLN3_AT_JIGGLED_DIMENSIONS:
        return 3;
    case KLN3_AT_ENQUIRY:
        return 4;
    default:
        return -1;
    }
}

// Position of the inter copy.
constexpr int KLN3_inter_slot = 2;

#endif
