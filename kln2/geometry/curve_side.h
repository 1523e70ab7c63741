#ifndef KLN2_GEOMETRY_CURVE_SIDE_H
#define KLN2_GEOMETRY_CURVE_SIDE_H

// A geometry walked through one parameter, for the placements and scans of
// help points: a line by arc length from its point, a circle and an ellipse
// by their angle, a curve by its own parameter; a point (and any geometry
// without a parameter) stays where it is. Everything is read under the
// geometry's current transform.

#include "kln2/geometry/ellipse_routines.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point.h"

#include <cmath>

// One geometry walked through one parameter.
class KLN2_curve_side {
public:
    static constexpr int grid = 24;
    static constexpr double pi = 3.141592653589793;

    explicit KLN2_curve_side(const KLN2_geometry* geometry) : g(geometry) {
        switch (g->type) {
        case 0:
            mode = fixed;
            p = g->point_position(true);
            break;
        case 1:
            mode = line;
            p = g->line_point(true);
            d = g->line_direction(true, true);
            break;
        case 2:
        case 10:
            mode = circle;
            p = g->circle_centre(true);
            r = g->circle_radius(true);
            break;
        case 3:
            if (!KLN2_is_limited_ellipse(g)) {
                mode = ellipse;
                p = g->ellipse_centre(true);
                KLN2_ellipse_semi_axes(g, a_axis, b_axis);
                break;
            }
            [[fallthrough]];
        case 4:
        case 5:
        case 6:
        case 16:
        case 17: {
            mode = curve;
            double upper = 0.0;
            double lower = 0.0;
            bounded = g->parametric_limits(&upper, &lower);
            lo = lower;
            hi = upper;
            if (!bounded) {
                const double period = g->parametric_period();
                if (period > 0.0)
                    hi = lo + period;
            }
            if (!(hi > lo)) {
                lo = 0.0;
                hi = 1.0;
            }
            break;
        }
        default:
            mode = fixed;
            p = g->position();
            break;
        }
    }

    bool has_parameter() const { return mode != fixed; }

    void eval(double u, QTW_vec2& pos, QTW_vec2& d1, QTW_vec2& d2) const {
        switch (mode) {
        case fixed:
            pos = p;
            d1 = d2 = QTW_vec2(0.0, 0.0);
            return;
        case line:
            pos = p + u * d;
            d1 = d;
            d2 = QTW_vec2(0.0, 0.0);
            return;
        case circle:
            pos = p + r * QTW_vec2(std::cos(u), std::sin(u));
            d1 = r * QTW_vec2(-std::sin(u), std::cos(u));
            d2 = -r * QTW_vec2(std::cos(u), std::sin(u));
            return;
        case ellipse:
            pos = p + std::cos(u) * a_axis + std::sin(u) * b_axis;
            d1 = -std::sin(u) * a_axis + std::cos(u) * b_axis;
            d2 = -std::cos(u) * a_axis - std::sin(u) * b_axis;
            return;
        case curve:
            pos = d1 = d2 = QTW_vec2(0.0, 0.0);
            g->evaluate_parametric(u, &pos, &d1, &d2, nullptr, true);
            return;
        }
    }

    QTW_vec2 point(double u) const {
        QTW_vec2 pos(0.0, 0.0);
        QTW_vec2 d1(0.0, 0.0);
        QTW_vec2 d2(0.0, 0.0);
        eval(u, pos, d1, d2);
        return pos;
    }

    double clamp(double u) const {
        if (mode == curve && bounded)
            return u < lo ? lo : u > hi ? hi : u;
        return u;
    }

    // The parameter of the point of this geometry nearest to x.
    double parameter_of(const QTW_vec2& x) const {
        switch (mode) {
        case line:
            return (x - p) % d;
        case circle:
            return std::atan2(x.y - p.y, x.x - p.x);
        case ellipse:
            return g->angle_of_point(x - p);
        case curve: {
            double best = lo;
            double best_d = -1.0;
            for (int i = 0; i <= 2 * grid; ++i) {
                const double t = lo + i * (hi - lo) / (2 * grid);
                const double dd = (point(t) - x).length_squared();
                if (best_d < 0.0 || dd < best_d) {
                    best_d = dd;
                    best = t;
                }
            }
            return best;
        }
        default:
            return 0.0;
        }
    }

    // The parameter where the help point lies now.
    double parameter_of(const KLN2_help_point* h) const {
        if (h == nullptr)
            return 0.0;
        if (h->is_help_parameter())
            return h->parameter(g->g2_globals, true);
        QTW_vec2 x(0.0, 0.0);
        h->position(x, g->g2_globals, true);
        return parameter_of(x);
    }

    void write(KLN2_help_point* h, double u) const {
        if (h == nullptr)
            return;
        if (h->is_help_parameter()) {
            h->set_bounded_parameter(u);
            return;
        }
        h->reposition(point(u), g->g2_globals);
    }

    // Sample parameters of a curve-like side for a first guess.
    int samples() const { return mode == curve || mode == ellipse || mode == circle ? grid : 0; }
    double sample(int i) const {
        if (mode == curve)
            return lo + i * (hi - lo) / (grid - 1);
        return i * 2.0 * pi / grid;
    }

    // Whether the parameter is a curve's own (or an ellipse's angle).
    bool curve_like() const { return mode == curve || mode == ellipse; }
    bool is_bounded() const { return mode == curve && bounded; }
    double low() const { return mode == curve ? lo : 0.0; }
    double high() const { return mode == curve ? hi : 2.0 * pi; }
    double period() const { return high() - low(); }

    const KLN2_geometry* g;

private:
    enum kind { fixed, line, circle, ellipse, curve };
    kind mode = fixed;
    QTW_vec2 p{0.0, 0.0};
    QTW_vec2 d{1.0, 0.0};
    double r = 0.0;
    QTW_vec2 a_axis{1.0, 0.0};
    QTW_vec2 b_axis{0.0, 1.0};
    bool bounded = false;
    double lo = 0.0;
    double hi = 1.0;
};


#endif
