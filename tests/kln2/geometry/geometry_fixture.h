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
