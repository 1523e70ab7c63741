#ifndef V6N_MODEL_VEC3_H
#define V6N_MODEL_VEC3_H

// Points and vectors of the model engine: plain values, copied freely.
// The free helpers that go with them (the cross product operator*, the
// canonical perpendicular operator!, unit vectors) live with the vector
// helpers of the analytic geometry (v6n/geometry/transforms/vector_helpers.h).

#include <cmath>

#include "v6n_export.h"

class V6N_API VZ_vec2 {
public:
    double x = 0.0;
    double y = 0.0;

    VZ_vec2() = default;
    VZ_vec2(double xx, double yy) : x(xx), y(yy) {}

    double length() const { return std::sqrt(x * x + y * y); }
};

class V6N_API VZ_vec3 {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    VZ_vec3() = default;
    VZ_vec3(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    explicit VZ_vec3(const double* v) : x(v[0]), y(v[1]), z(v[2]) {}

    VZ_vec3& operator+=(const VZ_vec3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    VZ_vec3& operator-=(const VZ_vec3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    VZ_vec3& operator*=(double d) { x *= d; y *= d; z *= d; return *this; }
    VZ_vec3& operator/=(double d) { x /= d; y /= d; z /= d; return *this; }
    // Replaces the vector by the cross product (this x v).
    VZ_vec3& operator*=(const VZ_vec3& v)
    {
        const double cx = y * v.z - z * v.y;
        const double cy = z * v.x - x * v.z;
        const double cz = x * v.y - y * v.x;
        x = cx; y = cy; z = cz;
        return *this;
    }

    double dot(const VZ_vec3& v) const { return x * v.x + y * v.y + z * v.z; }
    // Squared length.
    double sq() const { return x * x + y * y + z * z; }
    double length() const { return std::sqrt(sq()); }

    // Scales the vector to unit length. A vector shorter than 1e-20 has no
    // usable direction: it is left unchanged and the answer is false.
    bool normalise()
    {
        const double l = length();
        if (l < 1e-20) {
            return false;
        }
        x /= l; y /= l; z /= l;
        return true;
    }

    void array_in(const float* v) { x = v[0]; y = v[1]; z = v[2]; }
    void array_in(const double* v) { x = v[0]; y = v[1]; z = v[2]; }
    void array_out(double* v) const { v[0] = x; v[1] = y; v[2] = z; }
};

inline VZ_vec3 operator+(const VZ_vec3& a, const VZ_vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline VZ_vec3 operator-(const VZ_vec3& a, const VZ_vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline VZ_vec3 operator-(const VZ_vec3& a) { return {-a.x, -a.y, -a.z}; }
inline VZ_vec3 operator*(const VZ_vec3& a, double d) { return {a.x * d, a.y * d, a.z * d}; }
inline VZ_vec3 operator*(double d, const VZ_vec3& a) { return {a.x * d, a.y * d, a.z * d}; }
inline VZ_vec3 operator/(const VZ_vec3& a, double d) { return {a.x / d, a.y / d, a.z / d}; }

#endif
