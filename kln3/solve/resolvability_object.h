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
#include "kln3/base/resolvable_component.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_g_node;
class KLN3_res_occ_object;
class KLN3_resolve_case;
class KLN3_v_node;

// The resolvability object as a geometry node holds it.
class KLN3_API KLN3_res_itf_object {
public:
    using node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>;
    using constraint_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>;

    virtual ~KLN3_res_itf_object() {}

    // The resolve case in progress (resolving while one is set), the number
    // of candidate resolves, the occurrence object, the geometry node the
    // record belongs to, and the resolvable component found defined.
    bool doing_resolve() const { return doing_resolve_ != nullptr; }
    const KLN3_resolve_case* resolve_in_progress() const { return doing_resolve_; }
    void set_doing_resolve(const KLN3_resolve_case* c) { doing_resolve_ = c; }
    int n_candidate_resolves() const { return n_candidate_resolves_; }
    void set_n_candidate_resolves(int n) { n_candidate_resolves_ = n; }
    KLN3_res_occ_object* occ_object() const { return occ_object_; }
    void set_occ_object(KLN3_res_occ_object* o) { occ_object_ = o; }
    KLN3_g_node* gthis() const { return gthis_; }
    void set_gthis(KLN3_g_node* g) { gthis_ = g; }
    void null_gthis() { gthis_ = nullptr; }
    const KLN3_resolvable_component& defined_res_gcomp() const { return defined_res_gcomp_; }
    void set_defined_res_gcomp(const KLN3_resolvable_component& c) { defined_res_gcomp_ = c; }
    virtual void local_subdiagram(int resolvable_type, node_stack* unknowns, node_stack* supports,
                                  constraint_stack* constraints)
    {
        (void)resolvable_type, (void)unknowns, (void)supports, (void)constraints;
    }

private:
    const KLN3_resolve_case* doing_resolve_ = nullptr;
    int n_candidate_resolves_ = 0;
    KLN3_res_occ_object* occ_object_ = nullptr;
    KLN3_g_node* gthis_ = nullptr;
    KLN3_resolvable_component defined_res_gcomp_;
};

class KLN3_API KLN3_resolvability_object : public KLN3_res_itf_object {
};

#endif
