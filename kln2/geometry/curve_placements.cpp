#include "kln2/geometry/curve_placements.h"

#include "kln2/geometry/curve_side.h"

#include "kln2/geometry/ellipse_routines.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_pair_list.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/point_queries.h"

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;
using side = KLN2_curve_side;

// Newton in the parameters of the sides that have one.
bool solve(const side& a, double& u, const side& b, double& v, KLN2_placement_goal goal) {
    const double lin = a.g->res_linear();
    const bool pu = a.has_parameter();
    const bool pv = b.has_parameter();
    if (!pu && !pv)
        return goal == KLN2_placement_goal::stationary || (a.point(u) - b.point(v)).length() < lin;
    for (int iteration = 0; iteration < 80; ++iteration) {
        QTW_vec2 p(0.0, 0.0), p1(0.0, 0.0), p2(0.0, 0.0);
        QTW_vec2 q(0.0, 0.0), q1(0.0, 0.0), q2(0.0, 0.0);
        a.eval(u, p, p1, p2);
        b.eval(v, q, q1, q2);
        const QTW_vec2 w = p - q;
        double du = 0.0;
        double dv = 0.0;
        if (goal == KLN2_placement_goal::meeting && pu && pv) {
            const double det = p1 * (-q1);
            if (det == 0.0)
                return false;
            // [p1 -q1] (du, dv) = -w.
            du = ((-w) * (-q1)) / det;
            dv = (p1 * (-w)) / det;
        } else if (pu && pv) {
            const double g1 = w % p1;
            const double g2 = w % q1;
            const double j11 = (p1 % p1) + (w % p2);
            const double j12 = -(q1 % p1);
            const double j21 = p1 % q1;
            const double j22 = -(q1 % q1) + (w % q2);
            const double det = j11 * j22 - j12 * j21;
            if (det == 0.0)
                return false;
            du = (-g1 * j22 + g2 * j12) / det;
            dv = (-g2 * j11 + g1 * j21) / det;
        } else if (pu) {
            const double j = (p1 % p1) + (w % p2);
            if (j == 0.0)
                return false;
            du = -(w % p1) / j;
        } else {
            const double j = -(q1 % q1) + (w % q2);
            if (j == 0.0)
                return false;
            dv = -(w % q1) / j;
        }
        // Angles and curve parameters move at most a quarter turn at once.
        const double limit = pi / 2;
        if (std::fabs(du) > limit && a.samples() > 0)
            du = du > 0.0 ? limit : -limit;
        if (std::fabs(dv) > limit && b.samples() > 0)
            dv = dv > 0.0 ? limit : -limit;
        const double nu = a.clamp(u + du);
        const double nv = b.clamp(v + dv);
        const bool settled = std::fabs(nu - u) <= 1e-15 * (1.0 + std::fabs(u)) &&
                             std::fabs(nv - v) <= 1e-15 * (1.0 + std::fabs(v));
        u = nu;
        v = nv;
        if (settled)
            break;
    }
    QTW_vec2 p(0.0, 0.0), p1(0.0, 0.0), p2(0.0, 0.0);
    QTW_vec2 q(0.0, 0.0), q1(0.0, 0.0), q2(0.0, 0.0);
    a.eval(u, p, p1, p2);
    b.eval(v, q, q1, q2);
    const QTW_vec2 w = p - q;
    if (goal == KLN2_placement_goal::meeting)
        return w.length() < lin;
    // Stationary: no component of the gap along either tangent.
    const bool along_a = !pu || p1.length() == 0.0 || std::fabs(w % p1.normalised()) < lin;
    const bool along_b = !pv || q1.length() == 0.0 || std::fabs(w % q1.normalised()) < lin;
    return along_a && along_b;
}

// The grid start nearest to a closest approach.
void closest_start(const side& a, double& u, const side& b, double& v) {
    double best = -1.0;
    const int na = a.samples();
    const int nb = b.samples();
    const auto consider = [&](double su, double sv) {
        const double d = (a.point(su) - b.point(sv)).length_squared();
        if (best < 0.0 || d < best) {
            best = d;
            u = su;
            v = sv;
        }
    };
    if (na > 0 && nb > 0) {
        for (int i = 0; i < na; ++i)
            for (int j = 0; j < nb; ++j)
                consider(a.sample(i), b.sample(j));
    } else if (na > 0) {
        for (int i = 0; i < na; ++i) {
            const double su = a.sample(i);
            consider(su, b.parameter_of(a.point(su)));
        }
    } else if (nb > 0) {
        for (int j = 0; j < nb; ++j) {
            const double sv = b.sample(j);
            consider(a.parameter_of(b.point(sv)), sv);
        }
    } else {
        u = a.parameter_of(b.point(v));
    }
}

bool place_from_present(const KLN2_geometry* g, KLN2_help_point* help, const KLN2_geometry* other,
                        KLN2_help_point* help_other, KLN2_help_point* out, KLN2_help_point* out_other,
                        KLN2_placement_goal goal) {
    const side a(g);
    const side b(other);
    double u = 0.0;
    double v = 0.0;
    if (help == nullptr && help_other == nullptr) {
        closest_start(a, u, b, v);
    } else {
        u = help != nullptr ? a.parameter_of(help) : a.parameter_of(b.point(b.parameter_of(help_other)));
        v = help_other != nullptr ? b.parameter_of(help_other) : b.parameter_of(a.point(u));
    }
    if (!solve(a, u, b, v, goal))
        return false;
    a.write(out, u);
    b.write(out_other, v);
    return true;
}

bool place_closest(const KLN2_geometry* g, const KLN2_geometry* other, KLN2_help_point* help,
                   KLN2_help_point* help_other) {
    const side a(g);
    const side b(other);
    double u = 0.0;
    double v = 0.0;
    closest_start(a, u, b, v);
    if (!solve(a, u, b, v, KLN2_placement_goal::stationary))
        return false;
    a.write(help, u);
    b.write(help_other, v);
    return true;
}

} // namespace

bool KLN2_place_by_parameters(const KLN2_geometry* a, double u, const KLN2_geometry* b, double v,
                              KLN2_placement_goal goal, KLN2_help_point* out_a, KLN2_help_point* out_b) {
    const side sa(a);
    const side sb(b);
    if (!solve(sa, u, sb, v, goal))
        return false;
    sa.write(out_a, u);
    sb.write(out_b, v);
    return true;
}

bool KLN2_ellipse_pair_place_points(const KLN2_geometry* ellipse, const KLN2_geometry* other,
                                    KLN2_help_point* help_ellipse, KLN2_help_point* help_other) {
    return place_closest(ellipse, other, help_ellipse, help_other);
}

bool KLN2_ellipse_dimension_help_points(const KLN2_geometry* ellipse, KLN2_help_point* help,
                                        const KLN2_geometry* other, KLN2_help_point* help_other,
                                        KLN2_help_point* out, KLN2_help_point* out_other, KLN2_dimension_data*) {
    return place_from_present(ellipse, help, other, help_other, out, out_other, KLN2_placement_goal::stationary);
}

bool KLN2_ellipse_tangent_help_points(const KLN2_geometry* ellipse, KLN2_help_point* help, const KLN2_geometry* other,
                                      KLN2_help_point* help_other, KLN2_help_point* out, KLN2_help_point* out_other,
                                      const void*) {
    return place_from_present(ellipse, help, other, help_other, out, out_other, KLN2_placement_goal::stationary);
}

bool KLN2_ellipse_place_help_points_with(const KLN2_geometry* ellipse, KLN2_help_point* help,
                                         const KLN2_geometry* other, KLN2_help_point* help_other,
                                         KLN2_help_point* out, KLN2_help_point* out_other, KLN2_dimension_data*) {
    return place_from_present(ellipse, help, other, help_other, out, out_other, KLN2_placement_goal::meeting);
}

bool KLN2_curve_pair_place_points(const KLN2_geometry* curve, const KLN2_geometry* other,
                                  KLN2_help_point* help_curve, KLN2_help_point* help_other) {
    return place_closest(curve, other, help_curve, help_other);
}

bool KLN2_curve_dimension_help_points(const KLN2_geometry* curve, KLN2_help_point* help, const KLN2_geometry* other,
                                      KLN2_help_point* help_other, KLN2_help_point* out, KLN2_help_point* out_other,
                                      KLN2_dimension_data*) {
    return place_from_present(curve, help, other, help_other, out, out_other, KLN2_placement_goal::stationary);
}

bool KLN2_curve_tangent_help_points(const KLN2_geometry* curve, KLN2_help_point* help, const KLN2_geometry* other,
                                    KLN2_help_point* help_other, KLN2_help_point* out, KLN2_help_point* out_other,
                                    const void*) {
    return place_from_present(curve, help, other, help_other, out, out_other, KLN2_placement_goal::stationary);
}

bool KLN2_curve_place_help_points_with(const KLN2_geometry* curve, KLN2_help_point* help,
                                       const KLN2_geometry* other, KLN2_help_point* help_other, KLN2_help_point* out,
                                       KLN2_help_point* out_other, KLN2_dimension_data*) {
    return place_from_present(curve, help, other, help_other, out, out_other, KLN2_placement_goal::meeting);
}

bool KLN2_place_help_points(const KLN2_geometry* second, const KLN2_geometry* first, KLN2_help_point* help_second,
                            KLN2_help_point* help_first, KLN2_dimension_data*) {
    return place_closest(second, first, help_second, help_first);
}

void KLN2_closest_points_by_placement(QTW_vec2& out_second, QTW_vec2& out_first, const KLN2_geometry* first,
                                      const KLN2_geometry* second, bool* failed_out, KLN2_dimension_data* data) {
    KLN2_help_point h_first(const_cast<KLN2_geometry*>(first), false, &first->manager_globals->flag_pool());
    KLN2_help_point h_second(const_cast<KLN2_geometry*>(second), false, &second->manager_globals->flag_pool());
    const bool placed = KLN2_place_help_points(second, first, &h_second, &h_first, data);
    if (failed_out != nullptr)
        *failed_out = !placed;
    h_second.position(out_second, second->g2_globals, true);
    h_first.position(out_first, first->g2_globals, true);
}

int KLN2_ellipse_line_intersections(const KLN2_geometry* ellipse, const QTW_vec2& line_point,
                                    const QTW_vec2& line_direction, KLN2_help_pair_list* list) {
    QTW_vec2 a(0.0, 0.0);
    QTW_vec2 b(0.0, 0.0);
    KLN2_ellipse_semi_axes(ellipse, a, b);
    const QTW_vec2 d = line_direction.normalised();
    const double alpha = a * d;
    const double beta = b * d;
    const double gamma = (ellipse->ellipse_centre(true) - line_point) * d;
    const double r = std::sqrt(alpha * alpha + beta * beta);
    const double lin = ellipse->res_linear();
    if (!(r > 0.0) || std::fabs(gamma) > r + lin)
        return 0;
    double c = -gamma / r;
    c = c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c;
    const double phi = std::atan2(beta, alpha);
    const double spread = std::acos(c);
    double roots[2] = {phi + spread, phi - spread};
    const int n = std::fabs(gamma) > r - lin ? 1 : 2;
    if (list != nullptr) {
        KLN2_flag_pool* pool = &ellipse->manager_globals->flag_pool();
        for (int i = 0; i < n; ++i) {
            double t = roots[i];
            if (t < 0.0)
                t += 2.0 * pi;
            QTW_vec2 p(0.0, 0.0);
            KLN2_point_at_angle(p, ellipse, t);
            KLN2_help_parameter* on_ellipse = new KLN2_help_parameter(const_cast<KLN2_geometry*>(ellipse), t);
            KLN2_help_vector* on_line = new KLN2_help_vector(pool);
            on_line->vector = p;
            if (list->first == ellipse)
                list->append_pair(on_ellipse, on_line);
            else
                list->append_pair(on_line, on_ellipse);
        }
    }
    return n;
}
