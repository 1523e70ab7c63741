#ifndef KLN3_BASE_ROTATION_3D_H
#define KLN3_BASE_ROTATION_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/vec_3d.h"

struct KLN3_resolutions;
class KLN3_rotation_3d;

KLN3_API KLN3_rotation_3d operator*(const KLN3_rotation_3d& a, const KLN3_rotation_3d& b);
KLN3_API KLN3_vec_3d operator*(const KLN3_rotation_3d& m, const KLN3_vec_3d& v);
// The rotated direction, normalised, classes -1.
KLN3_API KLN3_dir_3d operator*(const KLN3_rotation_3d& m, const KLN3_dir_3d& d);

// The linear part of a rigid motion: a 3x3 matrix acting on column vectors,
// a proper rotation in normal use but able to hold a reflection or the point
// inversion as well. A * B applies B first.
//
// Sense of the axis-angle form: about unit axis u with sine s and cosine c,
//   M = c I + (1 - c) u u^T + s K,  K = [[0, uz, -uy], [-uz, 0, ux], [uy, -ux, 0]],
// so that M v = c v + (1 - c)(u . v) u + s (v x u): a positive angle about z
// turns x towards -y.
class KLN3_API KLN3_rotation_3d {
public:
    // What rotation_components found.
    enum axis_status {
        general = 0,
        small_angle = 1,
        near_half_turn = 2,
        exact_half_turn = 3,
        identity = 4
    };

    KLN3_rotation_3d() { set_identity_rotation(); }

    // Element (i, j).
    double operator()(int i, int j) const { return m_m[3 * i + j]; }

    void set_identity_rotation();
    // -I: every vector reversed.
    void set_anti_aligning_identity_rotation();
    // I - 2 n n^T: the reflection in the plane through the origin with normal n.
    void set_reflection_axis(const KLN3_dir_3d& n);
    // The axis-angle matrix, after scaling s and c onto the unit circle.
    void set_rotation(const KLN3_resolutions* resolutions, const KLN3_dir_3d& u, double s,
                      double c);
    // The rotation taking from onto to. Opposite directions turn half way
    // about the given axis, or about a direction perpendicular to from.
    void set_rotation(KLN3_g3_globals& globals, const KLN3_dir_3d& from, const KLN3_dir_3d& to,
                      const KLN3_dir_3d* axis);
    // The matrix taking each ak onto bk.
    void set_rotation(KLN3_g3_globals& globals, const KLN3_dir_3d& a1, const KLN3_dir_3d& b1,
                      const KLN3_dir_3d& a2, const KLN3_dir_3d& b2, const KLN3_dir_3d& a3,
                      const KLN3_dir_3d& b3);
    // From and to the upper-left 3x3 block of a 4x4 array.
    void set_rotation(double (*const m)[4]);
    void get_rotation(double (*const m)[4]) const;

    void apply(KLN3_rotation_3d* r) const;
    // Rotated by direction assignment: direction class -1, parallel class kept.
    void apply(KLN3_dir_3d* d) const;
    void apply(KLN3_vec_3d* v) const;

    KLN3_rotation_3d inverse_rotation() const;
    // The absolute value of the determinant.
    double determinant() const;

    // Whether this^-1 other turns by a sine below tol with a positive cosine.
    bool equal(KLN3_g3_globals& globals, const KLN3_rotation_3d& other, double tol) const;
    bool am_i_identity_rotation(KLN3_g3_globals& globals, bool strict,
                                KLN3_current_accuracy accuracy) const;
    // Whether d is moved.
    bool am_i_rotating(KLN3_g3_globals& globals, const KLN3_dir_3d& d) const;
    // Whether this is a half turn; writes its axis.
    bool am_i_a_flip_rotation(KLN3_g3_globals& globals, KLN3_dir_3d* axis) const;
    // Axis, sine and cosine in the sense convention above. True only for a
    // clear rotation (sine at least 0.001); status says what was found.
    bool rotation_components(KLN3_g3_globals& globals, KLN3_dir_3d* axis, double* s, double* c,
                             bool unused, axis_status* status) const;
    // Whether this is a reflection in a plane, and that plane's normal.
    bool reflection_axis(KLN3_g3_globals& globals, KLN3_dir_3d* axis) const;
    void euler_angles(double* a, double* b, double* c) const;
    // The rotation half way between a and b.
    void set_average_rotation(KLN3_g3_globals& globals, const KLN3_rotation_3d& a,
                              const KLN3_rotation_3d& b);

private:
    friend KLN3_rotation_3d operator*(const KLN3_rotation_3d& a, const KLN3_rotation_3d& b);
    friend KLN3_vec_3d operator*(const KLN3_rotation_3d& m, const KLN3_vec_3d& v);

    double m_m[9];
};

#endif
