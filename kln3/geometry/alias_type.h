#ifndef KLN3_GEOMETRY_ALIAS_TYPE_H
#define KLN3_GEOMETRY_ALIAS_TYPE_H

// Which element of a geometry a constraint end means. Every value other than
// 0 to 3 behaves as KLN3_ALIAS_NONE.
enum KLN3_alias_type : int {
    KLN3_ALIAS_DIRECTION = 0,  // its direction only
    KLN3_ALIAS_CENTRE = 1,     // its centre point or its axis
    KLN3_ALIAS_PLANE = 2,      // its plane
    KLN3_ALIAS_RIGID = 3,      // the simplest kind with the same rigid placement
    KLN3_ALIAS_NONE = 4        // the geometry itself
};

#endif
