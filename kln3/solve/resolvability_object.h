#ifndef KLN3_SOLVE_RESOLVABILITY_OBJECT_H
#define KLN3_SOLVE_RESOLVABILITY_OBJECT_H

// The resolvability record of a geometry node: what counting degrees of
// freedom and constraints found about resolving it.
//
// Only the part that the growable subdiagram uses is declared so far: the
// local subdiagram around the node (its unknowns, supporting geometries and
// constraints), which the base leaves empty. The record grows with the
// resolvability analysis.

#include "common/stl/stack.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_v_node;

// The resolvability object as a geometry node holds it.
class KLN3_API KLN3_res_itf_object {
public:
    using node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>;
    using constraint_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>;

    virtual ~KLN3_res_itf_object() {}
    virtual void local_subdiagram(int resolvable_type, node_stack* unknowns, node_stack* supports,
                                  constraint_stack* constraints)
    {
        (void)resolvable_type, (void)unknowns, (void)supports, (void)constraints;
    }
};

class KLN3_API KLN3_resolvability_object : public KLN3_res_itf_object {
};

#endif
