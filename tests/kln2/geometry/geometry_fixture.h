#ifndef KLN2_TESTS_GEOMETRY_GEOMETRY_FIXTURE_H
#define KLN2_TESTS_GEOMETRY_GEOMETRY_FIXTURE_H

// The context of the geometry tests: a test host with its callback table, a
// solver context and geometry globals, and small builders of transforms.
// Header only.

#include "kln2/api/manager_globals.h"
#include "kln2/geometry/g2_globals.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/host/test_host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kln2_geometry_test {

constexpr double pi = 3.141592653589793;

inline KLN2_transform_2d translation(double x, double y) {
    KLN2_transform_2d t;
    t.set_translation(QTW_vec2(x, y));
    return t;
}

// A rotation by `angle` in the transform's sense (clockwise for positive
// angles) about the origin, then a translation.
inline KLN2_transform_2d rotation(double angle, double tx = 0.0, double ty = 0.0) {
    KLN2_transform_2d t;
    t.set_rotation(angle);
    t.translation = QTW_vec2(tx, ty);
    return t;
}

inline QTW_vec2 mapped(const KLN2_transform_2d& t, QTW_vec2 p) {
    t.transform_point(p);
    return p;
}

#define EXPECT_VEC_NEAR(a, b, tol)                                                                               \
    do {                                                                                                         \
        const QTW_vec2 va_ = (a);                                                                                \
        const QTW_vec2 vb_ = (b);                                                                                \
        EXPECT_NEAR(va_.x, vb_.x, tol);                                                                          \
        EXPECT_NEAR(va_.y, vb_.y, tol);                                                                          \
    } while (0)

// An internal parametric curve (type 4) for the tests: the parabola
// (t, k t^2) on [lower, upper] when bounded, else the closed circle
// (r cos t, r sin t) about the origin with period 2 pi. Both are moved by
// the curve's current transform when asked.
class test_curve : public KLN2_geometry {
public:
    test_curve(KLN2_g2_globals* g2, KLN2_manager_globals* mg, bool bounded, double lower = 0.0,
               double upper = 10.0)
        : KLN2_geometry(4, g2, mg), bounded_(bounded), lower_(lower), upper_(upper) {}

    bool evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                             bool transformed, int = 2) const override {
        QTW_vec2 p, d1, d2, d3;
        if (bounded_) {
            p = QTW_vec2(t, k * t * t);
            d1 = QTW_vec2(1.0, 2.0 * k * t);
            d2 = QTW_vec2(0.0, 2.0 * k);
            d3 = QTW_vec2(0.0, 0.0);
        } else {
            p = QTW_vec2(r * std::cos(t), r * std::sin(t));
            d1 = QTW_vec2(-r * std::sin(t), r * std::cos(t));
            d2 = QTW_vec2(-r * std::cos(t), -r * std::sin(t));
            d3 = QTW_vec2(r * std::sin(t), -r * std::cos(t));
        }
        if (position != nullptr)
            *position = moved_point(p, transformed);
        if (first != nullptr)
            *first = turned_direction(d1, transformed, false);
        if (second != nullptr)
            *second = turned_direction(d2, transformed, false);
        if (third != nullptr)
            *third = turned_direction(d3, transformed, false);
        return true;
    }
    bool parametric_limits(double* upper, double* lower) const override {
        if (bounded_) {
            *upper = upper_;
            *lower = lower_;
            return true;
        }
        *upper = 2.0 * 3.141592653589793;
        *lower = 0.0;
        return false;
    }
    double parametric_period() const override { return bounded_ ? 0.0 : 2.0 * 3.141592653589793; }
    QTW_vec2 parametric_direction(bool transformed, bool normalised) const override {
        return turned_direction(QTW_vec2(1.0, 0.0), transformed, normalised);
    }

    double k = 0.5;
    double r = 2.0;

private:
    bool bounded_;
    double lower_;
    double upper_;
};

// An internal ellipse (type 3) for the tests, evaluated at an angle t as
// C + a cos t u + b sin t u_perp under its current transform.
class test_ellipse : public KLN2_geometry {
public:
    test_ellipse(KLN2_g2_globals* g2, KLN2_manager_globals* mg, const QTW_vec2& centre, const QTW_vec2& direction,
                 double major, double minor)
        : KLN2_geometry(3, g2, mg), c(centre), u(direction.normalised()), a(major), b(minor) {}

    QTW_vec2 ellipse_centre(bool transformed) const override { return moved_point(c, transformed); }
    QTW_vec2 ellipse_direction(bool transformed, bool normalised) const override {
        return turned_direction(u, transformed, normalised);
    }
    double ellipse_major_radius(bool transformed) const override { return offset_size(a, transformed); }
    double ellipse_minor_radius(bool transformed) const override { return offset_second_size(b, transformed); }
    bool evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                             bool transformed, int = 2) const override {
        const QTW_vec2 ax = ellipse_major_radius(transformed) * ellipse_direction(transformed, true);
        const QTW_vec2 bx = ellipse_minor_radius(transformed) * ellipse_direction(transformed, true).rotated_plus_pi_by_2();
        const QTW_vec2 centre = ellipse_centre(transformed);
        if (position != nullptr)
            *position = centre + std::cos(t) * ax + std::sin(t) * bx;
        if (first != nullptr)
            *first = -std::sin(t) * ax + std::cos(t) * bx;
        if (second != nullptr)
            *second = -std::cos(t) * ax - std::sin(t) * bx;
        if (third != nullptr)
            *third = std::sin(t) * ax - std::cos(t) * bx;
        return true;
    }

    QTW_vec2 c;
    QTW_vec2 u;
    double a;
    double b;
};

class GeometryTest : public ::testing::Test {
protected:
    GeometryTest() : mg(nullptr, host.application(), 1e-8, 1e-11) { install(host.table()); }

    void install(const KLN_frustum_functions& table) {
        mg.frustum() = table;
        mg.check_frustum_functions(&mg.frustum(), true);
    }

    void set_status(int s) { g2.set_transform_status(s); }

    kln2_test::test_host host;
    KLN2_manager_globals mg;
    KLN2_g2_globals g2;
};

} // namespace kln2_geometry_test

#endif
