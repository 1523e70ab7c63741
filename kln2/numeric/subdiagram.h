#ifndef KLN2_NUMERIC_SUBDIAGRAM_H
#define KLN2_NUMERIC_SUBDIAGRAM_H

// A numerical cluster of the 2D graph: the nodes and rows solved together by
// numerical solving. The size of its geometry decides when an ellipse in it
// counts as degenerate.

class KLN2_subdiagram {
public:
    // The size of the cluster's geometry (a length).
    double size = 0.0;
};

#endif
