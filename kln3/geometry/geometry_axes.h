#ifndef KLN3_GEOMETRY_GEOMETRY_AXES_H
#define KLN3_GEOMETRY_GEOMETRY_AXES_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/dir_3d.h"

class KLN3_geometry;

// A pair of in-plane axes of a circle, a cone or a torus that turn with the
// geometry: the solving transform carries them, and when the host changes
// the geometry's axis they follow it by the smallest rotation. The geometry
// is not owned.
class KLN3_API KLN3_geometry_axes {
public:
    explicit KLN3_geometry_axes(KLN3_geometry* g) : m_geometry(g) {}
    // Copies every member exactly, both class numbers of every direction
    // included.
    KLN3_geometry_axes(const KLN3_geometry_axes&) = default;
    // Takes the axes in the frame of the cached data and the first-call flag
    // (a source axis without a class number keeps the target's); the moved
    // axes and the last axis are not taken.
    KLN3_geometry_axes& operator=(const KLN3_geometry_axes& other);

    KLN3_geometry* geometry() const { return m_geometry; }
    // True until the axes have been set up by the first refresh.
    bool first_call() const { return m_first_call; }

    // After the owner read the host: the first time, axes orthogonal to the
    // host's axis; later, the axes as the last solution turned them, turned
    // on by the smallest rotation that takes the last axis to the host's.
    void update_cache();
    // Before the owner hands its result on: records the axes and the axis
    // where the current transform puts them.
    void apply_transform();
    // The axes under the rotation of the current transform copy.
    KLN3_dir_3d x_axis() const;
    KLN3_dir_3d y_axis() const;

private:
    KLN3_geometry* m_geometry;
    bool m_first_call = true;
    KLN3_dir_3d m_x_axis;
    KLN3_dir_3d m_y_axis;
    KLN3_dir_3d m_x_axis_moved;
    KLN3_dir_3d m_y_axis_moved;
    KLN3_dir_3d m_last_axis;
};

#endif
