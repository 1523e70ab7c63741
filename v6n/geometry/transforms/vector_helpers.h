#ifndef V6N_GEOMETRY_TRANSFORMS_VECTOR_HELPERS_H
#define V6N_GEOMETRY_TRANSFORMS_VECTOR_HELPERS_H

// Free vector operators and helpers of the engine: the cross product, the
// canonical perpendicular, unit vectors with their fallbacks, the circle
// through three points, radial directions about an axis, angle reduction
// into a period, and the symmetric 3x3 tensor. Pure functions: none
// allocates or reports errors; a resolution passed in is only read.

#include "v6n/model/primitive_records.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;

// The cross product a x b.
inline VZ_vec3 operator*(const VZ_vec3& a, const VZ_vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A unit vector perpendicular to v (v need not be unit): the projection of
// the coordinate axis most nearly perpendicular to v. The zero vector gives
// (0, 0, 1).
V6N_API VZ_vec3 operator!(const VZ_vec3& v);

// v / |v|; (1, 0, 0) when |v| < 1e-20.
V6N_API VZ_vec3 VZ_unit_vector(const VZ_vec3& v);

// Returns |v| and writes v / |v| into unit; (1, 0, 0) and 0 when v is
// exactly zero.
V6N_API double VZ_unit_vector_and_length(const VZ_vec3& v, VZ_vec3& unit);

// Writes the unit vector along a x b and returns |a x b|, accurate also for
// nearly equal unit vectors. Parallel vectors give !a and 0.
V6N_API double VZ_unit_cross_product(const VZ_vec3& a, const VZ_vec3& b, VZ_vec3& unit);

// The direction perpendicular to axis from the axis towards a, into out;
// returns |a x axis|, a's distance from the axis line for a unit axis.
V6N_API double VZ_radial_direction(const VZ_vec3& a, const VZ_vec3& axis, const VZ_resolution* res,
                                   VZ_vec3& out);

// The part of v / s perpendicular to the unit vector n; zero when s is 0.
V6N_API VZ_vec3 VZ_scaled_perpendicular_part(const VZ_vec3& n, double s, const VZ_vec3& v);

// The circle through three points; false, with out zeroed, when the points
// are collinear or the radius reaches 1000 resabs / resnor.
V6N_API bool VZ_circle_through_three_points(const VZ_vec3& p0, const VZ_vec3& p1, const VZ_vec3& p2,
                                            VZ_cir3& out, const VZ_resolution* res);

// Brings *x into [low, low + period); a value within 1e-16 below the top is
// snapped to low.
V6N_API void VZ_pull_into_range(double* x, double low, double period);
// Brings *x into the period centred on centre.
V6N_API void VZ_pull_into_half_range(double* x, double centre, double period);

// A symmetric 3x3 tensor held as its six distinct entries.
class V6N_API VZ_vec3x3 {
public:
    double xx = 0.0;
    double xy = 0.0;
    double xz = 0.0;
    double yy = 0.0;
    double yz = 0.0;
    double zz = 0.0;

    VZ_vec3x3() = default;
};

// The tensor times a vector.
V6N_API VZ_vec3 VZ_vec3x3_times_vec3(const VZ_vec3x3& m, const VZ_vec3& v);

#endif
