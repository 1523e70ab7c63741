#ifndef KLN3_GEOMETRY_GEOMETRY_BOX_H
#define KLN3_GEOMETRY_GEOMETRY_BOX_H

// An axis-aligned box that the solver fills with sample points of the
// geometries of a partition. Its largest side sets the wild-box size and the
// linear accuracy of the tolerance context at the start of a solve; during a
// drag the box of the dragged geometries only grows the wild box. The box is
// valid once more than one point was added.

#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"

struct KLN3_resolutions;

class KLN3_API KLN3_geometry_box {
public:
    // An empty box; with ignore_far_points, points farther from the origin
    // than the model size are not added.
    explicit KLN3_geometry_box(const KLN3_resolutions* resolutions, bool ignore_far_points = false)
        : resolutions_(resolutions), ignore_far_points_(ignore_far_points)
    {
    }

    void add(const KLN3_vec_3d& point);
    // Merges another box: the union of both extents, the points counted
    // together.
    void add(const KLN3_geometry_box& other);
    // Forgets every point added.
    void clear();

    bool empty() const { return n_points_ == 0; }
    bool valid() const { return n_points_ > 1; }
    int n_points() const { return n_points_; }
    // The largest of the three extents.
    double max_side() const;
    KLN3_vec_3d centre() const;
    // False for a box that is not valid; with the tolerance, each coordinate
    // within [min - r, max + r] (r the linear resolution); without it,
    // strictly between min and max.
    bool within_box(const KLN3_vec_3d* point, bool with_tolerance) const;

    double x_min() const { return x_min_; }
    double x_max() const { return x_max_; }
    double y_min() const { return y_min_; }
    double y_max() const { return y_max_; }
    double z_min() const { return z_min_; }
    double z_max() const { return z_max_; }

private:
    const KLN3_resolutions* resolutions_;
    int n_points_ = 0;
    double x_min_ = 0.0, x_max_ = 0.0, y_min_ = 0.0, y_max_ = 0.0, z_min_ = 0.0, z_max_ = 0.0;
    bool ignore_far_points_;
};

#endif
