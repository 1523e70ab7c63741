#ifndef V6N_GEOMETRY_TRANSFORMS_TRANSFORM3_H
#define V6N_GEOMETRY_TRANSFORMS_TRANSFORM3_H

// The placement of everything that moves in the engine: instance sets,
// primitives with a local frame, boxes in a frame, relative positions in
// clearance and collision. A 4x4 row-major matrix whose rows 0 to 2 are
// [R | t] (a point p maps to R p + t) and whose row 3 is (0, 0, 0, 1)
// wherever a setter writes it; row 3 never takes part in a computation.
//
// Two flags let the common cases skip work. `logical_identity` says the
// transform may be skipped altogether; callers test it before touching the
// matrix (a null transform pointer counts as the identity too). `reflection`
// says R has a negative determinant, so normals must be flipped. The flags
// are kept per operation, not by an invariant: each setter states which
// flag it writes. "The determinant rule" sets `reflection` to det R < 0,
// det R expanded along row 0.
//
// Every rotation built here turns a point by the angle atan2(s, c) about
// the unit axis k clockwise as seen from the tip of k (the right-handed
// rotation by minus that angle); `components` and `sine_about_axis` give
// back the same k and s for such a matrix.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;

class V6N_API VZ_transform3 {
public:
    enum uninitialise_type { uninitialise };

    // The identity.
    VZ_transform3() { set_identity(); }
    // Left uninitialised, for a transform that is set at once.
    explicit VZ_transform3(uninitialise_type) {}
    // A copy of p, or its inverse; the identity when p is null.
    VZ_transform3(const VZ_transform3* p, bool inverse);
    // All 16 values; not a logical identity.
    explicit VZ_transform3(double m[4][4]);

    VZ_transform3(const VZ_transform3&) = default;
    VZ_transform3& operator=(const VZ_transform3&) = default;

    // Flags and matrix.
    bool am_i_logical_identity() const { return logical_identity; }
    bool is_reflection() const { return reflection; }
    static bool is_identity(const VZ_transform3* t) { return t == nullptr || t->logical_identity; }
    const double* values() const { return &m[0][0]; }
    double* direct_access() { return &m[0][0]; }
    void write() const {}

    // Setting.
    void set_identity();
    void set_transform(double values[4][4]);
    void set_transform(const VZ_transform3* p);
    // Column j of R is axes[j] (the image of unit axis j); t is origin.
    void set_transform(const VZ_vec3 axes[3], const VZ_vec3& origin);
    void set_translation(const VZ_vec3& v);
    void set_translation(const VZ_transform3* p);
    void set_rotation(const VZ_transform3* p);
    // A rotation about the unit axis k through the origin; s and c the sine
    // and cosine of the angle, used as they are.
    void set_pure_rotation(const VZ_vec3& k, double s, double c);
    // The same rotation about the line through centre along k.
    void set_rotation(const VZ_vec3& centre, const VZ_vec3& k, double s, double c);
    // The rotation about the line through centre that turns the unit vector
    // from onto the unit vector to. Left untouched when they are aligned;
    // a half turn takes the axis *fallback when given, else !from.
    void set_rotation(const VZ_vec3& centre, const VZ_vec3& from, const VZ_vec3& to, const VZ_resolution* res,
                      VZ_vec3* fallback);
    void set_inverse(const VZ_transform3* p);
    void scale_affine_matrix(double f);
    void remove_rotational();
    void then_translate(const VZ_vec3& v);
    void set_average_translation(const VZ_transform3* a, const VZ_transform3* b);
    // Follows this transform with a rotation about the line through centre.
    void then_rotate(const VZ_vec3& centre, const VZ_vec3& k, double s, double c, const VZ_resolution* res);
    void then_rotate(const VZ_vec3& centre, const VZ_vec3& from, const VZ_vec3& to, const VZ_resolution* res,
                     VZ_vec3* fallback);
    // The placement half way between a and b: the rotation half way from
    // b's to a's, and the mean translation.
    void set_average(const VZ_transform3* a, const VZ_transform3* b, const VZ_resolution* res);

    // Applying.
    void apply(VZ_vec3* p) const;
    // m = this . m
    void apply(VZ_transform3* m) const;
    // p = R^T (p - t): the inverse of a rigid transform.
    void apply_inverse(VZ_vec3* p) const;
    // m = this^-1 . m, with the full inverse.
    void apply_inverse(VZ_transform3* m) const;
    // m = this^-1 . m . this: m expressed in this transform's frame.
    void apply_inverse_frame_change(VZ_transform3* m, const VZ_resolution* res) const;
    // v = R v, negated when flip is set and the transform reflects.
    void apply_rotation(VZ_vec3* v, bool flip) const;
    // v = R^-1 v with the full inverse, negated when flip is set and the
    // inverse reflects.
    void apply_inverse_rotation(VZ_vec3* v, bool flip) const;
    void output(double values[4][4]) const;

    // Tests and decompositions.
    bool am_i_identity(const VZ_resolution* res) const;
    bool same_transform(const VZ_transform3* p, const VZ_resolution* res) const;
    bool sine_about_axis(VZ_vec3* axis, double* sine, const VZ_resolution* res) const;
    void components(VZ_vec3* translation, VZ_vec3* axis, double* sine, double* cosine,
                    const VZ_resolution* res) const;
    bool am_i_translation(VZ_vec3* translation, const VZ_resolution* res) const;
    bool is_rigid(double tol) const;
    bool check(double x) const;
    bool check_for_reflection() const;

private:
    double determinant() const;
    void set_reflection_by_determinant() { reflection = determinant() < 0.0; }
    void set_row3();
    // The identity test on the words of the matrix, without the flag.
    bool matrix_is_identity(const VZ_resolution* res) const;
    // The axis and (sine, cosine) of the turn from `from` onto `to`; false
    // when the two are already aligned.
    static bool turn_between(const VZ_vec3& from, const VZ_vec3& to, const VZ_resolution* res,
                             const VZ_vec3* fallback, VZ_vec3* axis, double* s, double* c);

    bool logical_identity;
    bool reflection;
    double m[4][4];
};

#endif
