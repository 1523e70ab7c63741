#ifndef KLN3_PLACE_RIGID_FREEDOMS_H
#define KLN3_PLACE_RIGID_FREEDOMS_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/globals.h"
#include "kln3/base/vec_3d.h"

class KLN3_transform_3d;

// How far a set of fixed geometries pins a rigid body down: a position and
// up to two directions, the kind of geometry they amount to (26 nothing
// fixed, 0 point, 1 line, 2 circle, 4 plane, 12 and 16 sweeps, 17 fully
// fixed, 19 a relative transform, 25 a plane frame), directions counted on
// top of that kind, and how well conditioned the description is.
class KLN3_API KLN3_rigid_freedoms : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    // Nothing fixed.
    explicit KLN3_rigid_freedoms(KLN3_g3_globals& g);
    // The values of another record, its context included.
    explicit KLN3_rigid_freedoms(const KLN3_rigid_freedoms* other);
    // Copies every member as stored, both classes of each direction.
    KLN3_rigid_freedoms(const KLN3_rigid_freedoms&) = default;
    KLN3_rigid_freedoms(KLN3_rigid_freedoms&& other) : KLN3_rigid_freedoms(static_cast<const KLN3_rigid_freedoms&>(other)) {}
    // Unless assigned to itself, the target's context receives the source's
    // values and the position and directions are assigned (a direction
    // without a parallel class keeps the target's); then the remaining
    // fields are copied.
    KLN3_rigid_freedoms& operator=(const KLN3_rigid_freedoms& other);
    virtual ~KLN3_rigid_freedoms() = default;

    // Position (0, 0, 0), both directions z, no transform, nothing fixed,
    // stability 1, frame not reversed.
    virtual void reset();

    KLN3_vec_3d pos() const { return m_pos; }
    KLN3_dir_3d dir() const { return m_dir; }
    KLN3_dir_3d dir2() const { return m_dir2; }
    // The transform of an added relative transform (not owned); read only
    // when the effective geometry is a relative transform.
    const KLN3_transform_3d* transform() const { return m_transform; }
    KLN3_geometry_type effective_geometry() const { return m_effective_geometry; }
    int extra_directions() const { return m_extra_directions; }
    double stability() const { return m_stability; }
    bool frame_reversed() const { return m_frame_reversed; }
    void flip_frame() { m_frame_reversed = !m_frame_reversed; }

    // Translational and rotational freedoms removed, by the effective
    // geometry.
    int n_positions() const;
    int n_directions() const;

    // Equal when the effective geometries and the direction counts are.
    bool operator==(const KLN3_rigid_freedoms& other) const;
    bool operator!=(const KLN3_rigid_freedoms& other) const { return !(*this == other); }

protected:
    KLN3_vec_3d m_pos;
    KLN3_dir_3d m_dir;
    KLN3_dir_3d m_dir2;
    const KLN3_transform_3d* m_transform = nullptr;
    KLN3_geometry_type m_effective_geometry = KLN3_GT_UNKNOWN;
    int m_extra_directions = 0;
    double m_stability = 1.0;
    bool m_frame_reversed = false;
};

#endif
