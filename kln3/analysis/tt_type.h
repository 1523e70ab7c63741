#ifndef KLN3_ANALYSIS_TT_TYPE_H
#define KLN3_ANALYSIS_TT_TYPE_H

// The families of type-class tables, 0 to 6. A partition keeps a set of 18
// types tables per family (a rigid set its own for family 5); every geometry
// keeps one membership holder and one class-number holder per family.
enum KLN3_tt_type : int {
    KLN3_TT_PARTITION = 0,        // the partition's ordinary tables
    KLN3_TT_SECOND = 1,           // the second partition tables
    KLN3_TT_RESOLVING = 2,        // the resolving stage's tables
    KLN3_TT_SUBDIAGRAM = 3,       // the subdiagram tables
    KLN3_TT_SUBDIAGRAM_COPY = 4,  // a subdiagram's copies while they are made
    KLN3_TT_LOCAL = 5,            // a rigid set's local tables
    KLN3_TT_FIXED = 6             // the fixed tables
};

// The number of type-class families, 0 to 6.
constexpr int KLN3_N_TT_TYPES = 7;

// The states of a types table; a table is active in state 1.
enum KLN3_tt_status : int {
    KLN3_TT_STATUS_INITIALISED = 0,
    KLN3_TT_STATUS_ACTIVE = 1,
    KLN3_TT_STATUS_CLEANED_UP = 2
};

#endif
