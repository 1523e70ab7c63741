#ifndef V6N_GEOMETRY_TOLERANCE_RESOLUTION_H
#define V6N_GEOMETRY_TOLERANCE_RESOLUTION_H

// The tolerance record of a world. Every geometric decision of the engine
// (is a length zero, are two directions parallel, is a transform the
// identity) is taken against one record: the linear resolution resabs (a
// length, 1e-6 by default), the angular resolution resnor (radians, 1e-9 by
// default) and values derived from them once, so that the many predicates
// that read them never recompute a square, a sine or a cosine.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class V6N_API VZ_resolution {
public:
    VZ_resolution();
    VZ_resolution(const VZ_resolution&) = default;
    VZ_resolution& operator=(const VZ_resolution&) = default;

    // Back to the engine's defaults: resabs 1e-6, resnor 1e-9.
    void reset_defaults();
    // Sets every word from a linear and an angular resolution.
    void reset_to(double linear, double angular);

    // Setters that keep the derived words in step.
    void global_resabs(double x);
    void resabs(double x);
    void resnor(double angle);
    void global_surface_normal_res(double x);
    void surface_normal_res(double x) { surface_normal_res_ = x < 0.01 ? x : 0.01; }
    void set_infinity();
    void set_measured_size(double size);

    // Scales the record to a new linear resolution keeping its ratios, and
    // back (the values before are kept in the old_ words).
    void update(double linear);
    void reset();

    // The words.
    double global_resabs() const { return global_resabs_; }
    double resabs() const { return resabs_; }
    double resnor() const { return resnor_; }
    double infinity() const { return infinity_; }
    double global_surface_normal_res() const { return global_surface_normal_res_; }
    double surface_normal_res() const { return surface_normal_res_; }
    double resabs_squared() const { return resabs_squared_; }
    double resnor_squared() const { return resnor_squared_; }
    double cos_resnor() const { return cos_resnor_; }
    double sin_resnor() const { return sin_resnor_; }
    double tan_resnor() const { return tan_resnor_; }
    double smallest_delta() const { return smallest_delta_; }
    double linear_accuracy() const { return linear_accuracy_; }
    double old_resabs() const { return old_resabs_; }
    double old_resnor() const { return old_resnor_; }
    double old_surface_normal_res() const { return old_surface_normal_res_; }

    // Values derived on request.
    double rnv_near_touching_threshold() const { return resabs_; }
    double angular_accuracy() const { return smallest_delta_; }
    double linear_accuracy2() const { return linear_accuracy_ * linear_accuracy_; }
    double min_resabs() const { return resabs_ < 1e-6 ? resabs_ : 1e-6; }
    double tangent_length_res() const { return min_resabs(); }
    double res_svec_cvec() const { return 100.0 * resabs_; }
    double resabs_cucuconfactor() const { return 1e-12; }
    double rescurvature() const { return resnor_ * 0.001 / resabs_; }
    double resmachine() const { return 1e-16; }
    double ressize() const { return resabs_ / resnor_; }
    double small_angle(bool fine) const { return fine ? smallest_delta_ : resnor_; }
    // Convergence tolerance of the numeric searches.
    double resabs_confactor() const;

    // True while a local resolution larger than the global one is in force.
    bool local_mode() const { return resabs_ - global_resabs_ > 1e-16; }

    // Predicates. All comparisons are strict; directions are taken as they
    // are (unit vectors expected).
    bool zero_length(double x) const { return -resabs_ < x && x < resabs_; }
    bool not_zero_length(double x) const { return std::fabs(x) > resabs_; }
    bool zero_angle(double x) const { return -resnor_ < x && x < resnor_; }
    bool not_zero_angle(double x) const { return std::fabs(x) > resnor_; }
    bool zero_length(const VZ_vec3& v) const { return v.sq() < resabs_squared_; }
    bool coincident(const VZ_vec3& a, const VZ_vec3& b) const { return (a - b).sq() < resabs_squared_; }
    bool parallel(const VZ_vec3& a, const VZ_vec3& b) const { return cross_sq(a, b) < resnor_squared_; }
    bool roughly_parallel(const VZ_vec3& a, const VZ_vec3& b) const
    {
        return cross_sq(a, b) < 100.0 * resnor_squared_;
    }
    bool perpendicular(const VZ_vec3& a, const VZ_vec3& b) const { return std::fabs(a.dot(b)) < resnor_; }
    bool roughly_perpendicular(const VZ_vec3& a, const VZ_vec3& b) const
    {
        return std::fabs(a.dot(b)) < 10.0 * resnor_;
    }
    bool not_perpendicular(const VZ_vec3& a, const VZ_vec3& b) const { return std::fabs(a.dot(b)) > resnor_; }
    bool unit_vector(const VZ_vec3& v) const { return std::fabs(v.length() - 1.0) < resabs_; }
    bool unit_vector(const VZ_vec2& v) const { return std::fabs(v.length() - 1.0) < resabs_; }

    // Three-way signs: 1 above the tolerance, -1 below its negative, 0 between.
    int length_sign(double x) const { return length_sign_local(x, resabs_); }
    int angle_sign(double x) const { return length_sign_local(x, resnor_); }
    static int length_sign_local(double x, double tol)
    {
        if (x > tol) {
            return 1;
        }
        return x < -tol ? -1 : 0;
    }

    // Writes every word to standard output, one line each.
    void print_all_members() const;


private:
    static double cross_sq(const VZ_vec3& a, const VZ_vec3& b)
    {
        const double cx = a.y * b.z - a.z * b.y;
        const double cy = a.z * b.x - a.x * b.z;
        const double cz = a.x * b.y - a.y * b.x;
        return cx * cx + cy * cy + cz * cz;
    }
    // infinity follows 100 resabs / resnor, but never below one million.
    void apply_infinity_rule();
    // The first power of ten 10^-k that vanishes beside 1 in double precision.
    static double calculate_VZ_RES_MACHINE();

    double global_resabs_;
    double resabs_;
    double resnor_;
    double infinity_;
    double global_surface_normal_res_;
    double surface_normal_res_;
    double resabs_squared_;
    double resnor_squared_;
    double cos_resnor_;
    double sin_resnor_;
    double tan_resnor_;
    double smallest_delta_;
    double linear_accuracy_;
    double old_resabs_;
    double old_resnor_;
    double old_surface_normal_res_;
    bool local_mode_;
};

// Arc cosine and arc sine with the argument clamped to [-1, 1] first.
V6N_API double V6N_safe_acos(double x);
V6N_API double V6N_safe_asin(double x);

// Writes into order[0..n-1] the indices 0..n-1 in the order that makes the
// values they index ascend; of two equal values the higher index comes first.
V6N_API void V6N_sort_indices_by_value(int n, const double* values, int* order);

#endif
