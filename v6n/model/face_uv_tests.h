#ifndef V6N_MODEL_FACE_UV_TESTS_H
#define V6N_MODEL_FACE_UV_TESTS_H

// Tests of points and parameter boxes against a face in the face's
// parameter plane, without going to model space: a crossing count along a
// half-line from the point, and for free-form faces a look-up of the
// surface's bispans. False means not decided; callers then test in model
// space.

#include "v6n/model/face.h"
#include "v6n_export.h"

class VZ_box2;
class VZ_svec;
class V6N_sarc;

// The extent context of one direction of a face's parameters.
class V6N_API VZ_face_param_extent {
public:
    using extent_function = bool (*)(VZ_face_param_extent* context, V6N_sarc* sarc, bool widen, double* low,
                                     double* high);

    VZ_face_param_extent(V6N_face* face, const VZ_parameter_property* property, extent_function extent)
        : face(face), property(property), extent(extent)
    {
    }

    // The extent of the face in the direction.
    void face_extent(double* low, double* high);
    // The middle of the widest gap between the sarcs' extents in a periodic
    // direction; false, with the low end, when there is none.
    bool largest_gap(double* middle);
    // Widens an extent at an end point x with the surface derivative d in
    // the direction.
    void widen_at_end(double x, const VZ_vec3& d, double* low, double* high);

    V6N_face* face;
    const VZ_parameter_property* property;
    extent_function extent;
};

// The u (v) extent of a sarc from its parameter box, widened at its ends
// when asked; false without a parameter box.
V6N_API bool VZ_face_u_extent_of_sarc(VZ_face_param_extent* context, V6N_sarc* sarc, bool widen, double* low,
                                      double* high);
V6N_API bool VZ_face_v_extent_of_sarc(VZ_face_param_extent* context, V6N_sarc* sarc, bool widen, double* low,
                                      double* high);

// A parameter box against a face: region 1 inside, 2 outside.
V6N_API bool VZ_classify_uv_box_in_face(V6N_face* face, const VZ_box2& box, VZ_svec& point, int* region);
V6N_API bool VZ_uv_point_in_face(V6N_face* face, VZ_svec& point, bool* inside);
V6N_API bool VZ_bispan_point_in_face(V6N_face* face, VZ_svec& point, bool* inside);

#endif
