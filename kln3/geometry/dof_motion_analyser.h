#ifndef KLN3_GEOMETRY_DOF_MOTION_ANALYSER_H
#define KLN3_GEOMETRY_DOF_MOTION_ANALYSER_H

// The freedom analysis of a rigid set by experiment: the motion that carries
// the set from its normal to its jiggled solution is split into a rotation
// axis and a translation, compared with the directions and positions of the
// geometries around the set, and turned into freedom counts, axes,
// directions and statuses.

#include "kln3/include/kln3_export.h"
#include "common/stl/stack.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/vec_3d.h"

class KLN3_dof_information;
class KLN3_g3_globals;
class KLN3_geometry;
class KLN3_transform_3d;

using KLN3_geometry_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_geometry*, 128>;

// The motion of g from transform copy 1 (normal) to copy 2 (jiggled).
KLN3_API void KLN3_geometry_normal_to_jiggled_transform(KLN3_g3_globals& globals, KLN3_geometry* g,
                                                        KLN3_transform_3d* t);

// The rotation axis of a motion, with the tolerances within which a
// geometry counts as unmoved by it.
class KLN3_API KLN3_transform_invar_geom : public KLN3_ray_3d {
public:
    explicit KLN3_transform_invar_geom(KLN3_g3_globals& globals);
    void erase() override { delete this; }

    // Takes the axis of the motion; false (probe unchanged) when the motion
    // keeps no point or hardly turns.
    bool rotation_axis_of(KLN3_g3_globals& globals, const KLN3_transform_3d& q);
    bool parallel(const KLN3_dir_3d& d) const;
    bool perpendicular(const KLN3_dir_3d& d) const;
    // Whether the motion about the axis maps g onto itself.
    bool is_invariant(KLN3_geometry* g) const;
    void set_root(const KLN3_vec_3d& p) { static_cast<KLN3_ray_3d&>(*this) = KLN3_ray_3d(p, direction()); }
    void set_axis(const KLN3_dir_3d& d) { static_cast<KLN3_ray_3d&>(*this) = KLN3_ray_3d(base_point(), d); }

    double linear_tolerance = 0.0;
    double angular_tolerance = 0.0;
    bool valid = false;

};

// The translation direction of a motion and its tolerance.
struct KLN3_API KLN3_dof_translation_probe {
    explicit KLN3_dof_translation_probe(KLN3_g3_globals& globals);
    KLN3_g3_globals* globals;
    KLN3_dir_3d direction;
    double tolerance;
};

// One geometry as the analysis sees it.
struct KLN3_dof_direction_record {
    KLN3_geometry* geometry = nullptr;
    bool parallel = false;
    bool perpendicular = false;
    bool invariant = false;
};

class KLN3_API KLN3_dof_motion_analyser {
public:
    explicit KLN3_dof_motion_analyser(bool moved_copies = false) : m_moved_copies(moved_copies) {}

    // Fills info from the fixed geometries f, the set's members m, the
    // neighbours n, the set's normal-to-jiggled motion a and the residual
    // motion q (a without the known rotations).
    void analyse(KLN3_g3_globals& globals, KLN3_geometry_stack& f, KLN3_geometry_stack& m, KLN3_geometry_stack& n,
                 const KLN3_transform_3d& a, KLN3_transform_3d q, KLN3_dof_information& info);

    // The rotation of q over the neighbours: 0 none, 1 static about a fixed
    // axis, 2 about an axis parallel to neighbours, 3 about a direction
    // normal to neighbours, 4 about a point only, 5 undetermined; the axis
    // point and direction out.
    int analyse_rotation(KLN3_g3_globals& globals, const KLN3_transform_3d& q, KLN3_geometry_stack& n,
                         KLN3_transform_invar_geom& probe, KLN3_vec_3d* point, KLN3_dir_3d* dir);
    // The translation of q over the neighbours: 0 none, 2 along a
    // determined direction, 3 in a plane given by its normal, 5
    // undetermined; the direction out.
    int analyse_translation(KLN3_g3_globals& globals, const KLN3_transform_3d& q, KLN3_geometry_stack& n,
                            KLN3_dof_translation_probe& probe, KLN3_dir_3d* dir);
    // Turns d into the half space of the fixed reference direction.
    static KLN3_dir_3d orient(KLN3_g3_globals& globals, const KLN3_dir_3d& d);

private:
    void recheck_translation(KLN3_g3_globals& globals, const KLN3_transform_3d& a, const KLN3_transform_3d& q,
                             KLN3_geometry_stack& n, KLN3_dof_information& info);

    bool m_moved_copies;
    KLN3_geometry_stack m_fixed;
};

#endif
