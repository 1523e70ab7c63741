#include "v6n/geometry/tolerance/extrema.h"

#include <cmath>

namespace {

// The sort keys live in a fixed local array: a sorted record holds at most
// this many entries.
constexpr int max_sorted_entries = 64;

}  // namespace

void VZ_extrema::sort_by_distance()
{
    const int n = count < max_sorted_entries ? count : max_sorted_entries;
    double keys[max_sorted_entries];
    for (int i = 0; i < n; ++i) {
        keys[i] = (points1[i] - points2[i]).sq();
    }
    for (int i = 1; i < n; ++i) {
        const double key = keys[i];
        const VZ_vec3 p1 = points1[i];
        const VZ_vec3 p2 = points2[i];
        const int k1 = kinds1[i];
        const int k2 = kinds2[i];
        int j = i;
        while (j > 0 && keys[j - 1] > key) {
            keys[j] = keys[j - 1];
            points1[j] = points1[j - 1];
            points2[j] = points2[j - 1];
            kinds1[j] = kinds1[j - 1];
            kinds2[j] = kinds2[j - 1];
            --j;
        }
        keys[j] = key;
        points1[j] = p1;
        points2[j] = p2;
        kinds1[j] = k1;
        kinds2[j] = k2;
    }
}

void VZ_extrema::add_offset_pairs(const VZ_vec3& a, const VZ_vec3& b, double ra, double rb, const VZ_vec3& n,
                                  int kind)
{
    add(a - n * ra, b + n * rb, kind, kind);
    add(a - n * ra, b - n * rb, kind, kind);
    add(a + n * ra, b + n * rb, kind, kind);
    add(a + n * ra, b - n * rb, kind, kind);
}

int VZ_quadratic_angle_roots(double* x, double* y, double a, double b, double c)
{
    const double d = b * b - a * c;
    if (!(d > 0.0)) {
        return 0;
    }
    const double sd = std::sqrt(d);
    int n = 0;
    // The division forms keep the roots exact for small a; |q| > |c| is |t| < 1.
    const double q1 = sd - b;
    if (std::fabs(q1) > std::fabs(c)) {
        const double t = c / q1;
        x[n] = x[n + 1] = t;
        y[n] = std::sqrt(1.0 - t * t);
        y[n + 1] = -y[n];
        n += 2;
    }
    const double q2 = -b - sd;
    if (std::fabs(q2) > std::fabs(c)) {
        const double t = c / q2;
        x[n] = x[n + 1] = t;
        y[n] = std::sqrt(1.0 - t * t);
        y[n + 1] = -y[n];
        n += 2;
    }
    return n;
}
