#ifndef KLN2_NUMERIC_ITYPE_ORDER_H
#define KLN2_NUMERIC_ITYPE_ORDER_H

// The number of scalar conditions per coordinate that one interpolation
// condition of a spline puts on its control points: 2 for the coincidence
// and derivative types (0 to 3), 1 for curvature and the direction or length
// of the first derivative (4 to 6), 0 for any other value.
inline int KLN2_itype_order(int type) {
    if (type >= 0 && type <= 3)
        return 2;
    if (type >= 4 && type <= 6)
        return 1;
    return 0;
}

#endif
