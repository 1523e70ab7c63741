#ifndef KLN2_NUMERIC_SUBDIAGRAM_H
#define KLN2_NUMERIC_SUBDIAGRAM_H

// A numerical cluster of the 2D graph: the nodes and rows solved together by
// numerical solving. The size of its geometry decides when an ellipse in it
// counts as degenerate. The numerical solving itself is not part of this
// build: a cluster keeps its entry nodes and its rows and reports that it
// could not be solved.

#include "common/stl/stack.h"

class KLN2_g_node;
class KLN2_d_node;

class KLN2_subdiagram {
public:
    KLN2_subdiagram() = default;
    KLN2_subdiagram(const KLN2_subdiagram&) = delete;
    KLN2_subdiagram& operator=(const KLN2_subdiagram&) = delete;
    virtual ~KLN2_subdiagram() = default;

    // Solves the cluster: 0 failed, 1 solved at once, 2 or 3 solved and to
    // be finished, other values go on. Not solvable in this build.
    virtual int solve(bool, bool) { return 0; }
    virtual void set_status(int code) { status = code; }
    virtual void reset() { solved = false; }
    virtual void prepare_sub_part(void*) {}
    // Whether a valued row is not satisfied.
    virtual bool has_unsatisfied_valued_row() const { return false; }
    // Every row forgets its solved value.
    virtual void forget_row_values() {}
    virtual void refresh_rows() {}
    virtual void release() {}

    // The size of the cluster's geometry (a length).
    double size = 0.0;
    int status = 15;
    bool solved = false;
    bool changed = false;
    // The geometry nodes solved in the cluster and its rows (dimension
    // nodes), not owned.
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_g_node*, 16> entry_nodes;
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_d_node*, 16> rows;
};

#endif
