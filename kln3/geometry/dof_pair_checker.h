#ifndef KLN3_GEOMETRY_DOF_PAIR_CHECKER_H
#define KLN3_GEOMETRY_DOF_PAIR_CHECKER_H

// Narrows the translational freedoms that the freedom analysis found, by
// looking at pairs of a fixed geometry and a member geometry of the set:
// when the test motion moved the member's nearest point but kept its
// distance to the fixed geometry, the translation can only run in the
// directions that keep that distance.

#include "kln3/include/kln3_export.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/dof_information.h"
#include "kln3/geometry/dof_motion_analyser.h"

class KLN3_API KLN3_dof_pair_checker {
public:
    KLN3_dof_pair_checker(const KLN3_dof_information& info, KLN3_geometry_stack& fixed, KLN3_geometry_stack& members,
                          const KLN3_transform_3d& a, const KLN3_transform_3d& q, bool moved_copies);

    const KLN3_dof_information& information() const { return m_info; }

    void check_pairs(KLN3_g3_globals& globals);
    void check_pair(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_geometry* h, KLN3_alias_type a,
                    KLN3_alias_type b);
    // The near points of g and h in the normal state (p on g, q on h) and in
    // the moved state (pm, qm); false when either state gives none.
    bool near_points(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_geometry* h, KLN3_alias_type a,
                     KLN3_alias_type b, KLN3_vec_3d* p, KLN3_vec_3d* q, KLN3_vec_3d* pm, KLN3_vec_3d* qm);

private:
    void line_pair(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_geometry* h, const KLN3_vec_3d& p,
                   const KLN3_vec_3d& q, const KLN3_vec_3d& qm);
    // The directions of g and h in the moved state.
    void moved_directions(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_geometry* h, KLN3_dir_3d* dg,
                          KLN3_dir_3d* dh);

    KLN3_dof_information m_info;
    KLN3_geometry_stack m_fixed;
    KLN3_geometry_stack m_members;
    KLN3_transform_3d m_set_motion_a;
    KLN3_transform_3d m_residual;
    bool m_moved_copies;
    KLN3_transform_3d m_fixed_motion;
    KLN3_transform_3d m_set_motion;
};

#endif
