#ifndef KLN3_GEOMETRY_GEOMETRY_AXES_H
#define KLN3_GEOMETRY_GEOMETRY_AXES_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/dir_3d.h"

class KLN3_geometry;

// Axes derived from a geometry's direction on the first call and kept for it
// (the x and y axes of a circle, torus or cone). The geometry is not owned.
class KLN3_API KLN3_geometry_axes {
public:
    explicit KLN3_geometry_axes(KLN3_geometry* g) : m_geometry(g) {}
    // Copies every member exactly, both class numbers of every direction
    // included.
    KLN3_geometry_axes(const KLN3_geometry_axes&) = default;

    KLN3_geometry* geometry() const { return m_geometry; }
    // True until the axes have been derived.
    bool first_call() const { return m_first_call; }

private:
    KLN3_geometry* m_geometry;
    bool m_first_call = true;
    KLN3_dir_3d m_axes[5];
};

#endif
