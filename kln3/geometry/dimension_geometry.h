#ifndef KLN3_GEOMETRY_DIMENSION_GEOMETRY_H
#define KLN3_GEOMETRY_DIMENSION_GEOMETRY_H

// The few questions about a geometry that the dimension data and the help
// points ask and that the geometry does not answer itself yet.

#include "kln3/include/kln3_export.h"

class KLN3_dir_3d;
class KLN3_geometry;
class KLN3_vec_3d;

// Both have a direction and their directions carry the same logical class.
KLN3_API bool KLN3_dimension_logically_parallel(KLN3_geometry* g1, KLN3_geometry* g2);

// The surface parameters of a point on a torus or a cone (u around the tube
// or along the ruling, v the angle about the axis from the x axis towards
// the y axis). Any other kind sets the given outputs to 0 and answers false.
KLN3_API bool KLN3_dimension_parameters_of_point(KLN3_geometry* g, const KLN3_vec_3d& point, double* u, double* v);

// The angle t measured in the frame (x, y) as an angle in the frame of g's
// own x and y axes, in [0, 2 pi); a frame of the other hand turns the sense.
KLN3_API double KLN3_dimension_convert_axis_parameter(KLN3_geometry* g, double t, const KLN3_dir_3d& x,
                                                      const KLN3_dir_3d& y);

// The inverse of the form above: the angle t of g's own frame measured in
// the frame (x, y).
KLN3_API double KLN3_dimension_inverse_convert_axis_parameter(KLN3_geometry* g, double t, const KLN3_dir_3d& x,
                                                              const KLN3_dir_3d& y);
// The angle t of the geometry other as an angle of g, and back: other's
// frame is first carried rigidly (while a transform copy is selected) from
// its circle's centre and axis onto g's.
KLN3_API double KLN3_dimension_convert_axis_parameter(KLN3_geometry* g, double t, KLN3_geometry* other);
KLN3_API double KLN3_dimension_inverse_convert_axis_parameter(KLN3_geometry* g, double t, KLN3_geometry* other);

// The parameter of a point on an ellipse: its angle in the frame of the
// major and minor axes, with the minor coordinate scaled by the ratio of
// the radii.
KLN3_API double KLN3_dimension_parameter_of_point(KLN3_geometry* g, const KLN3_vec_3d& point);

// The point of a point, line, cylinder or sphere nearest to p (p itself for
// any other kind), under the transform copy in force.
KLN3_API KLN3_vec_3d KLN3_dimension_projected_point(KLN3_geometry* g, const KLN3_vec_3d& p);

#endif
