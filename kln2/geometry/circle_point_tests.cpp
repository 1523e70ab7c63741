// Placement tests of two circles through common points: when the points
// must be one point (the circles touch there) and when the circles must be
// one circle (three distinct common points).

#include "kln2/geometry/dimension_pair.h"

#include "kln2/geometry/geometry.h"
#include "kln2_types.h"

#include <cmath>

namespace {

bool circle_kind(const KLN2_geometry* g) { return g != nullptr && (g->type == 2 || g->type == 10); }

// A coincidence placing a point on a circle.
bool point_on_circle(const KLN2_dimension_pair& p) {
    return p.kind == KLN_COINCIDENT && circle_kind(p.first) && p.second != nullptr && p.second->type == 0;
}

double distance_from_circle(const QTW_vec2& p, const KLN2_geometry* circle) {
    return std::fabs((p - circle->circle_centre(true)).length() - std::fabs(circle->circle_radius(true)));
}

} // namespace

bool KLN2_dimension_pair::circle_pair_test(const KLN2_dimension_pair& b, const KLN2_dimension_pair& d,
                                           const KLN2_dimension_pair& h, const KLN2_dimension_pair& w) {
    if (!point_on_circle(b) || !point_on_circle(d) || !point_on_circle(h) || !point_on_circle(w))
        return false;
    const KLN2_geometry* c = b.first;
    const KLN2_geometry* x = h.first;
    const double tol = c->res_linear();
    const QTW_vec2 cc = c->circle_centre(true);
    const QTW_vec2 xc = x->circle_centre(true);
    const double rc = std::fabs(c->circle_radius(true));
    const double rx = std::fabs(x->circle_radius(true));
    const double apart = (xc - cc).length();
    // One circle: nothing says the points are one.
    if (apart <= tol && std::fabs(rc - rx) <= tol)
        return false;
    const bool touch = std::fabs(apart - (rc + rx)) <= tol || std::fabs(apart - std::fabs(rc - rx)) <= tol;
    if (!touch)
        return false;
    const QTW_vec2 p1 = b.second->point_position(true);
    const QTW_vec2 p2 = d.second->point_position(true);
    if ((p1 - p2).length() > tol)
        return false;
    return distance_from_circle(p1, c) <= tol && distance_from_circle(p1, x) <= tol &&
           distance_from_circle(p2, c) <= tol && distance_from_circle(p2, x) <= tol;
}

bool KLN2_dimension_pair::circle_triple_test(const KLN2_dimension_pair& b, const KLN2_dimension_pair& h,
                                             const KLN2_dimension_pair& d, const KLN2_dimension_pair& w,
                                             const KLN2_dimension_pair& f, const KLN2_dimension_pair& l) {
    const KLN2_dimension_pair* all[] = {&b, &h, &d, &w, &f, &l};
    for (const KLN2_dimension_pair* p : all)
        if (!point_on_circle(*p))
            return false;
    const double tol = b.first->res_linear();
    const QTW_vec2 p1 = b.second->point_position(true);
    const QTW_vec2 p2 = d.second->point_position(true);
    const QTW_vec2 p3 = f.second->point_position(true);
    const double d12 = (p2 - p1).length();
    if (d12 <= tol || (p3 - p1).length() <= tol || (p3 - p2).length() <= tol)
        return false;
    // The distance of P3 from the line through P1 and P2.
    const double off = std::fabs((p2 - p1) * (p3 - p1)) / d12;
    return off > tol;
}
