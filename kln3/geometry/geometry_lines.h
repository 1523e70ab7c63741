#ifndef KLN3_GEOMETRY_GEOMETRY_LINES_H
#define KLN3_GEOMETRY_GEOMETRY_LINES_H

// Small line and plane computations shared by the comparisons and measures
// of the geometry model.

#include <cmath>

#include "kln3/base/dir_3d.h"
#include "kln3/base/vec_3d.h"

// The foot of q on the line through p along d.
inline KLN3_vec_3d KLN3_foot_on_line(const KLN3_vec_3d& p, const KLN3_dir_3d& d, const KLN3_vec_3d& q)
{
    return p + ((q - p) % d.vec_3d()) * d.vec_3d();
}

// The foot of q on the plane through p with unit normal n.
inline KLN3_vec_3d KLN3_foot_on_plane(const KLN3_vec_3d& p, const KLN3_dir_3d& n, const KLN3_vec_3d& q)
{
    return q - ((q - p) % n.vec_3d()) * n.vec_3d();
}

// The distance between the lines (p, d) and (q, e): along their common
// normal, or from q to the first line when their directions are parallel
// within the angular tolerance.
inline double KLN3_line_distance(const KLN3_vec_3d& p, const KLN3_dir_3d& d, const KLN3_vec_3d& q,
                                 const KLN3_dir_3d& e, double angular)
{
    const KLN3_vec_3d w = q - p;
    const KLN3_vec_3d n = d * e;
    const double s = n.length();
    if (s >= angular)
        return std::fabs(w % n) / s;
    return (w - (w % d.vec_3d()) * d.vec_3d()).length();
}

// The nearest points of the lines (p, d) and (q, e): on return *a on the
// first, *b on the second. Parallel lines give p and its foot on the second.
inline void KLN3_nearest_points_of_lines(const KLN3_vec_3d& p, const KLN3_dir_3d& d, const KLN3_vec_3d& q,
                                         const KLN3_dir_3d& e, double angular, KLN3_vec_3d* a, KLN3_vec_3d* b)
{
    const double c = d.vec_3d() % e.vec_3d();
    const double den = 1.0 - c * c;
    const KLN3_vec_3d w = p - q;
    if ((d * e).length() < angular || den <= 0.0) {
        *a = p;
        *b = KLN3_foot_on_line(q, e, p);
        return;
    }
    const double dw = d.vec_3d() % w;
    const double ew = e.vec_3d() % w;
    const double s = (c * ew - dw) / den;
    const double t = (ew - c * dw) / den;
    *a = p + s * d.vec_3d();
    *b = q + t * e.vec_3d();
}

#endif
