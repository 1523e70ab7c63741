#ifndef KLN3_ANALYSIS_EQUAL_SIZE_H
#define KLN3_ANALYSIS_EQUAL_SIZE_H

// The value shared by a group of equal dimensions, radii or parameters.
//
// Only the part that the position classes' internal freedoms read is here
// so far: the equal-size kinds grow it with their own behaviour. The base
// answers as a group that knows nothing yet.

#include "kln3/include/kln3_export.h"

class KLN3_equal_radius;
class KLN3_r_node;
class KLN3_v_node;

class KLN3_API KLN3_equal_size {
public:
    KLN3_equal_size() = default;
    KLN3_equal_size(const KLN3_equal_size&) = delete;
    KLN3_equal_size& operator=(const KLN3_equal_size&) = delete;
    virtual ~KLN3_equal_size() {}

    virtual KLN3_equal_radius* equal_radius() { return nullptr; }
    // How far the group's value is known (0 free, 2 fully defined, 3 fixed,
    // 5 contradicted), and the value when it is fixed.
    virtual int value_status(double* value)
    {
        (void)value;
        return 0;
    }
    // The dimension that defines the group's value, or null.
    virtual KLN3_v_node* free_source() { return nullptr; }
    // The group's entries: each may carry a radius node.
    virtual int n_entries() { return 0; }
    virtual KLN3_r_node* entry_radius_node(int i)
    {
        (void)i;
        return nullptr;
    }
};

class KLN3_API KLN3_equal_radius : public KLN3_equal_size {
public:
    KLN3_equal_radius* equal_radius() override { return this; }
};

#endif
