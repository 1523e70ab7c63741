#ifndef V6N_GEOMETRY_TOLERANCE_EXTREMA_H
#define V6N_GEOMETRY_TOLERANCE_EXTREMA_H

// The result record of the distance extrema between two analytic
// primitives: pairs (point on the first, point on the second) at which the
// distance is stationary. The four arrays belong to the caller, who makes
// them long enough for the overload called (at most 64 entries when a sort
// runs); the overloads append from `count` on and never clear the record.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class V6N_API VZ_extrema {
public:
    VZ_extrema() = default;
    VZ_extrema(VZ_vec3* p1, VZ_vec3* p2, int* k1, int* k2)
        : points1(p1), points2(p2), kinds1(k1), kinds2(k2) {}

    // Kind of an entry on one side: an isolated stationary point, or a point
    // standing for a one- or two-parameter family at the same distance.
    enum { ISOLATED = 0, ONE_PARAMETER_FAMILY = 1, TWO_PARAMETER_FAMILY = 2 };

    // Also list the pairs at singular points of a surface and the candidates
    // an overload does not confirm. Set by the caller.
    bool want_all = false;
    int count = 0;
    // Written by every computing overload: false when the two primitives
    // were found not to cross, or every common point is among the pairs.
    bool may_intersect = true;
    VZ_vec3* points1 = nullptr;
    VZ_vec3* points2 = nullptr;
    int* kinds1 = nullptr;
    int* kinds2 = nullptr;

    // Appends one entry.
    void add(const VZ_vec3& p1, const VZ_vec3& p2, int k1, int k2)
    {
        points1[count] = p1;
        points2[count] = p2;
        kinds1[count] = k1;
        kinds2[count] = k2;
        ++count;
    }

    // Orders the entries by ascending distance, keeping the order of equal
    // distances (at most 64 entries).
    void sort_by_distance();

    // Appends the four combinations of the near and far points of two
    // primitives with radii ra and rb along their common unit normal n.
    void add_offset_pairs(const VZ_vec3& a, const VZ_vec3& b, double ra, double rb, const VZ_vec3& n, int kind);

    // Exchanges the two sides: the array pointers, not their contents.
    void swap_sides()
    {
        VZ_vec3* p = points1;
        points1 = points2;
        points2 = p;
        int* k = kinds1;
        kinds1 = kinds2;
        kinds2 = k;
    }
};

// The roots t with |t| < 1 of a t^2 + 2 b t + c = 0, each returned twice as
// a cosine x with both signs of its sine y. Returns 0, 2 or 4.
V6N_API int VZ_quadratic_angle_roots(double* x, double* y, double a, double b, double c);

#endif
