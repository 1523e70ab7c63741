#ifndef KLN3_ANALYSIS_TT_TYPE_H
#define KLN3_ANALYSIS_TT_TYPE_H

// The contexts in which the solver builds its type classes (the classes of
// geometries whose components the constraints hold identical). Every
// geometry keeps one class-number holder per context; context 5 is the local
// one.
enum KLN3_tt_type : int {
    KLN3_TT_LOCAL = 5
};

// The number of type-class contexts, 0 to 6.
constexpr int KLN3_N_TT_TYPES = 7;

#endif
