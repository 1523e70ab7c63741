#ifndef KLN3_ANALYSIS_BOUNDED_D_NODE_H
#define KLN3_ANALYSIS_BOUNDED_D_NODE_H

// A bounded dimension: a dimension whose value may lie anywhere between a
// first (lower) and a second (upper) limit, either of which may be absent.
// The bounded geometry node holds such a dimension at one of its limits
// when the solution would otherwise leave the range.
//
// Only what the bounded geometry node reads is here; the dimension kinds
// grow the class.

#include "kln3/include/kln3_export.h"
#include "kln3/nodes/d_node.h"

class KLN3_API KLN3_bounded_d_node : public KLN3_d_node {
public:
    // A bounded dimension of the type (0 distance, 1 angle) between the two
    // nodes, with the limits that exist.
    KLN3_bounded_d_node(KLN3_kln3_globals& g, KLN3_basic_g_node* g1, KLN3_basic_g_node* g2, KLN3_node_list* list,
                        int type, bool has_first, double first, bool has_second, double second);

    bool a_bounded_dimension() override { return true; }

    bool has_first_limit() const { return has_first_; }
    bool has_second_limit() const { return has_second_; }
    double first_limit() const { return first_; }
    double second_limit() const { return second_; }

    // Whether the value lies within the limits (the limits that exist);
    // angles are compared on the circle.
    bool in_range(double v) const;
    // The value moved to the nearest admissible value: itself when it lies
    // within the limits, else the nearer limit (angles taken on the circle).
    double nearest_value(double v) const;
    // Sets the dimension's value to the nearest admissible value of v and
    // returns the value set.
    double set_nearest_value(double v);
    // Whether the dimension's value is now measured with the chirality its
    // limits assume (a distance always is).
    virtual bool chirality_ok() { return true; }
    // The dimension's current measurement; false when it cannot be measured.
    virtual bool measure(double* v);

private:
    bool is_angle() const { return an_angle_type_; }

    bool has_first_;
    bool has_second_;
    double first_;
    double second_;
    bool an_angle_type_;
};

#endif
