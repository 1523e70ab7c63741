#ifndef KLN3_NODES_SPECIAL_CONTACT_CLASS_H
#define KLN3_NODES_SPECIAL_CONTACT_CLASS_H

// The special coincidences and tangencies whose help points two bonds can
// share only when they touch the same part of a geometry: a count (0, 1 or
// 2) and, for each geometry, a code that selects the parameters compared
// (3 when not set). Pairs of geometries that are not listed count 0.

#include "kln3/include/kln3_export.h"

class KLN3_g3_globals;
class KLN3_geometry;

class KLN3_API KLN3_special_contact_class {
public:
    // Classifies the geometries a and b under the dimension type; each
    // geometry keeps its own code whichever order they are given in.
    KLN3_special_contact_class(KLN3_g3_globals& g, KLN3_geometry* a, KLN3_geometry* b, int dimension_type);

    int count() const { return count_; }
    int code_a() const { return code_a_; }
    int code_b() const { return code_b_; }
    // Same count and same codes, geometry by geometry.
    bool operator==(const KLN3_special_contact_class& o) const
    {
        return count_ == o.count_ && code_a_ == o.code_a_ && code_b_ == o.code_b_;
    }

private:
    int count_ = 0;
    int code_a_ = 3;
    int code_b_ = 3;
};

#endif
