#ifndef KLN2_NODES_END_SIDES_H
#define KLN2_NODES_END_SIDES_H

// The alignment codes and end sides of a dimension node: code 0 and side 0
// are what the dimension was given, code 1 and side 1 what the kinds and
// states at its two ends make of it now. A restorer remembers both codes
// and the state of the dimension data for one scope, so that a tentative
// placement can be undone.

#include "kln2/util/d_node_pair_update.h"

class KLN2_d_node;

class KLN2_end_sides_restorer {
public:
    explicit KLN2_end_sides_restorer(KLN2_d_node* d_node);
    // Code 0 and then code 1 go back under the end-side flag, then the
    // dimension data state.
    ~KLN2_end_sides_restorer();
    KLN2_end_sides_restorer(const KLN2_end_sides_restorer&) = delete;
    KLN2_end_sides_restorer& operator=(const KLN2_end_sides_restorer&) = delete;

private:
    KLN2_d_node* d_node_;
    int code_1_;
    int code_0_;
    KLN2_d_node_pair_update state_;
};

// Updates the end sides unless one end node is a dependent parametric.
void KLN2_update_end_sides_unless_dependent(KLN2_d_node* d_node);

#endif
