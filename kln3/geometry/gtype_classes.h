#ifndef KLN3_GEOMETRY_GTYPE_CLASSES_H
#define KLN3_GEOMETRY_GTYPE_CLASSES_H

#include "kln3/include/kln3_export.h"

// The type-class numbers of one geometry in one type-class context: for each
// component the geometry has (its direction, point, line, plane, radius and
// so on) the number of the class of geometries whose component is held
// identical. The base keeps no numbers: every getter answers -1 (no class)
// and every setter, the reset and the copy do nothing. The holders for each
// geometry kind override the pairs of the numbers they keep.
class KLN3_API KLN3_gtype_classes {
public:
    KLN3_gtype_classes() = default;
    KLN3_gtype_classes(const KLN3_gtype_classes&) = default;
    KLN3_gtype_classes& operator=(const KLN3_gtype_classes&) = default;
    virtual ~KLN3_gtype_classes() = default;

    virtual int direction_class() const { return -1; }
    virtual void set_direction_class(int) {}
    virtual int direction_alignment_class() const { return -1; }
    virtual void set_direction_alignment_class(int) {}
    virtual int point_class() const { return -1; }
    virtual void set_point_class(int) {}
    virtual int line_class() const { return -1; }
    virtual void set_line_class(int) {}
    virtual int circle_class() const { return -1; }
    virtual void set_circle_class(int) {}
    virtual int ellipse_class() const { return -1; }
    virtual void set_ellipse_class(int) {}
    virtual int plane_class() const { return -1; }
    virtual void set_plane_class(int) {}
    virtual int sphere_class() const { return -1; }
    virtual void set_sphere_class(int) {}
    virtual int cylinder_class() const { return -1; }
    virtual void set_cylinder_class(int) {}
    virtual int cone_class() const { return -1; }
    virtual void set_cone_class(int) {}
    virtual int torus_class() const { return -1; }
    virtual void set_torus_class(int) {}
    virtual int parametric_curve_class() const { return -1; }
    virtual void set_parametric_curve_class(int) {}
    virtual int radius_class() const { return -1; }
    virtual void set_radius_class(int) {}
    virtual int minor_radius_class() const { return -1; }
    virtual void set_minor_radius_class(int) {}
    virtual int half_angle_class() const { return -1; }
    virtual void set_half_angle_class(int) {}
    // Every number the holder keeps becomes "no class".
    virtual void reset_classes() {}
    virtual int relative_transform_class() const { return -1; }
    virtual void set_relative_transform_class(int) {}
    virtual int linear_pattern_class() const { return -1; }
    virtual void set_linear_pattern_class(int) {}
    virtual int circular_pattern_class() const { return -1; }
    virtual void set_circular_pattern_class(int) {}
    // Every number this holder keeps takes what other answers for it.
    virtual void copy_classes(const KLN3_gtype_classes&) {}
};

#endif
