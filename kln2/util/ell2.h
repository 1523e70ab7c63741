#ifndef KLN2_UTIL_ELL2_H
#define KLN2_UTIL_ELL2_H

#include "kln2_export.h"
#include "kln2/util/resolution.h"
#include "kln2/util/vec2.h"

// An ellipse: centre, major direction and the two radii. The minor direction
// is the major one turned by +90 degrees; a radius of at most 1e-14 is
// degenerate. Parameters are angles, counter-clockwise from the major axis.
// The default constructor sets the major direction to (1, 0) and leaves the
// rest unset.
class KLN2_API QTW_ell2 {
public:
    QTW_vec2 centre;
    QTW_dir2 major_dir;
    double major;
    double minor;

    QTW_ell2() = default;
    QTW_ell2(const QTW_vec2& c, const QTW_dir2& d, double a, double b)
        : centre(c), major_dir(d), major(a), minor(b) {}

    // The point at t; n = 1 also writes the first derivative, n = 2 the
    // second as well, any other non-zero n the third too.
    QTW_vec2 vec_from_parameter(double t, int n, QTW_vec2* derivs) const;
    double parameter(const QTW_vec2& p, const QTW_resolution& res) const;
    // resabs over the speed at t, capped at 2 pi / 100.
    double parameter_resolution(double t, const QTW_resolution& res) const;
    bool coincident(const QTW_vec2& p, const QTW_resolution& res, bool machine = false) const;
    // Whether p lies on the counter-clockwise arc from start to end.
    bool vec_in_seg(const QTW_vec2& start, const QTW_vec2& end, const QTW_vec2& p,
                    const QTW_resolution& res) const;
};

#endif
