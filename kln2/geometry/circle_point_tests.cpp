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

namespace {

// The signed distance of the circle's centre from the line.
double centre_side(const KLN2_geometry* line, const KLN2_geometry* circle) {
    return line->line_direction(true, true) * (circle->circle_centre(true) - line->line_point(true));
}

} // namespace

int KLN2_dimension_pair::tangent_diamond_code(const KLN2_dimension_pair& a, const KLN2_dimension_pair& b,
                                              const KLN2_dimension_pair& c, const KLN2_dimension_pair& d) {
    const KLN2_geometry* l1 = a.first;
    const KLN2_geometry* x1 = a.second;
    const KLN2_geometry* l2 = c.first;
    const KLN2_geometry* x2 = c.second;
    if (l1 == nullptr || l2 == nullptr || l1->type != 1 || l2->type != 1 || !circle_kind(x1) || !circle_kind(x2))
        return 0;
    if (b.first != x1 || b.second != l2 || d.first != x2 || d.second != l1)
        return 0;
    const bool outer_1 = centre_side(l1, x1) * centre_side(l1, x2) > 0.0;
    const bool outer_2 = centre_side(l2, x1) * centre_side(l2, x2) > 0.0;
    return outer_1 && outer_2 ? 2 : 0;
}
