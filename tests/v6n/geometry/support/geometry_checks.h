#ifndef TESTS_V6N_GEOMETRY_SUPPORT_GEOMETRY_CHECKS_H
#define TESTS_V6N_GEOMETRY_SUPPORT_GEOMETRY_CHECKS_H

// Shared helpers of the geometry tests: vector comparison within a
// tolerance, a seeded random source whose seed is printed on failure, and
// random unit vectors and points.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/model/vec3.h"

namespace v6n_test {

inline testing::AssertionResult near_vec(const VZ_vec3& a, const VZ_vec3& b, double tol)
{
    const double d = (a - b).length();
    if (d <= tol) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") and (" << b.x << ", "
                                       << b.y << ", " << b.z << ") are " << d << " apart, more than " << tol;
}

// A repeatable random source; tests record their seed with SCOPED_TRACE.
class random_source {
public:
    explicit random_source(std::uint32_t seed) : engine_(seed) {}

    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }

    VZ_vec3 point(double half_size)
    {
        return {uniform(-half_size, half_size), uniform(-half_size, half_size), uniform(-half_size, half_size)};
    }

    VZ_vec3 unit()
    {
        for (;;) {
            const VZ_vec3 v = point(1.0);
            const double l = v.length();
            if (l > 0.1 && l < 1.0) {
                return v / l;
            }
        }
    }

    // A unit vector perpendicular to n.
    VZ_vec3 unit_perpendicular(const VZ_vec3& n) { return VZ_unit_vector(n * unit()); }

private:
    std::mt19937 engine_;
};

}  // namespace v6n_test

#endif
