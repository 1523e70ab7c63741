#ifndef KLN3_BASE_TRANSFORM_3D_H
#define KLN3_BASE_TRANSFORM_3D_H

#include "common/utility/vector.h"
#include "kln3/include/kln3_export.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/rotation_3d.h"
#include "kln3/base/vec_3d.h"

// Tag of the constructors that leave the translation undefined.
enum KLN3_uninitialise_type { KLN3_UNINITIALISE };

class KLN3_transform_3d;

// A * B applies B first.
KLN3_API KLN3_transform_3d operator*(const KLN3_transform_3d& a, const KLN3_transform_3d& b);

// A rigid motion: p maps to M p + t, with M a rotation (or, for a mirror, a
// reflection).
class KLN3_API KLN3_transform_3d {
public:
    KLN3_transform_3d() : m_translation(0.0, 0.0, 0.0) {}
    // Identity rotation, undefined translation.
    explicit KLN3_transform_3d(KLN3_uninitialise_type) {}
    KLN3_transform_3d(const KLN3_transform_3d&) = default;
    KLN3_transform_3d& operator=(const KLN3_transform_3d& other)
    {
        m_rotation = other.m_rotation;
        if (this != &other)
            m_translation = other.m_translation;
        return *this;
    }

    const KLN3_rotation_3d& rotation() const { return m_rotation; }

    void set_identity();
    void set_identity_translation();
    void set_translation_only(const KLN3_vec_3d& t);
    void set_translation(const KLN3_vec_3d& t);
    // Rotation kept; the translation that takes p1 to p2.
    void set_translation(const KLN3_vec_3d& p1, const KLN3_vec_3d& p2);
    // Rotation kept; the translation that keeps p fixed.
    void set_stationary_point(const KLN3_vec_3d& p);
    // The rotation taking from onto to, about centre.
    void set_rotation(KLN3_g3_globals& globals, const KLN3_vec_3d& centre, const KLN3_dir_3d& from,
                      const KLN3_dir_3d& to, const KLN3_dir_3d* axis);
    // The axis-angle rotation about the line through centre along u.
    void set_rotation(const KLN3_resolutions* resolutions, const KLN3_vec_3d& centre,
                      const KLN3_dir_3d& u, double s, double c);
    void set_anti_aligning_identity();
    // The mirror in a plane.
    void set_reflection_plane(const KLN3_pla_3d& plane);
    // From a 4x4 array: upper-left block and last column; row 3 is ignored.
    void set_transform(double (*const m)[4]);
    // this := P * this, P the rotation of the matching set_rotation.
    void then_rotate(KLN3_g3_globals& globals, const KLN3_vec_3d& centre, const KLN3_dir_3d& from,
                     const KLN3_dir_3d& to, const KLN3_dir_3d* axis);
    void then_rotate(KLN3_g3_globals& globals, const KLN3_vec_3d& centre, const KLN3_dir_3d& u,
                     double s, double c);
    void then_translate(const KLN3_vec_3d& v);
    void set_average(KLN3_g3_globals& globals, const KLN3_transform_3d& t1,
                     const KLN3_transform_3d& t2);
    void set_average_translation(const KLN3_transform_3d& t1, const KLN3_transform_3d& t2);
    // The average of a list is not computed: the identity.
    void set_average(int n, const KLN3_transform_3d* list);

    KLN3_vec_3d translation() const { return m_translation; }
    void get_translation(KLN3_vec_3d* out) const { *out = m_translation; }
    // Into a 4x4 array whose row 3 becomes (0, 0, 0, 1).
    void get_transform(double (*const m)[4]) const;
    void apply(KLN3_vec_3d* p) const;
    void apply(Orvane::kln3::utility::v1::vector<KLN3_vec_3d, 16>* list) const;
    void apply(KLN3_transform_3d* t) const;
    // d rotated, by direction assignment.
    void apply_rotation(KLN3_dir_3d* d) const;
    KLN3_transform_3d inverse() const;

    bool am_i_identity(KLN3_g3_globals& globals, bool strict, KLN3_current_accuracy accuracy) const;
    bool am_i_identity_translation(KLN3_g3_globals& globals, bool strict,
                                   KLN3_current_accuracy accuracy) const;
    // Whether the rotation is the identity; then out (when given) receives t.
    bool am_i_translation_only(KLN3_g3_globals& globals, KLN3_vec_3d* out, bool strict,
                               KLN3_current_accuracy accuracy) const;
    bool am_i_identical(KLN3_g3_globals& globals, const KLN3_transform_3d* other,
                        bool strict) const;
    bool equal(KLN3_g3_globals& globals, const KLN3_transform_3d* other, double lin_tol,
               double ang_tol) const;
    // Whether the transform is a mirror, and its plane.
    bool reflection_plane(KLN3_g3_globals& globals, KLN3_pla_3d* plane) const;
    // A point on the rotation axis, when the transform rotates.
    bool invariant_position(KLN3_g3_globals& globals, KLN3_vec_3d* p) const;
    // Screw decomposition: a rotation by angle about the line through point
    // along axis, then a shift along the axis.
    bool decompose_transform(KLN3_g3_globals& globals, KLN3_vec_3d* point, KLN3_dir_3d* axis,
                             double* angle, KLN3_vec_3d* shift) const;

private:
    friend KLN3_transform_3d operator*(const KLN3_transform_3d& a, const KLN3_transform_3d& b);

    KLN3_rotation_3d m_rotation;
    KLN3_vec_3d m_translation;
};

// A transform together with the tolerance context it is judged in.
// Assigning one to another also overwrites the context the target refers to.
class KLN3_API KLN3_transform_3d_with_globals {
public:
    explicit KLN3_transform_3d_with_globals(KLN3_g3_globals& globals) : m_globals(globals) {}
    KLN3_transform_3d_with_globals(KLN3_g3_globals& globals, KLN3_uninitialise_type u)
        : m_globals(globals), m_transform(u)
    {
    }
    KLN3_transform_3d_with_globals(const KLN3_transform_3d_with_globals& other) = default;
    KLN3_transform_3d_with_globals& operator=(const KLN3_transform_3d_with_globals& other);

    KLN3_g3_globals& globals() const { return m_globals; }
    KLN3_transform_3d& transform() { return m_transform; }
    const KLN3_transform_3d& transform() const { return m_transform; }

    // Identical within the fixed angular threshold and the linear accuracy.
    bool operator==(const KLN3_transform_3d_with_globals& other) const;

private:
    KLN3_g3_globals& m_globals;
    KLN3_transform_3d m_transform;
};

// p1 to p2 and d1 to d2 (opposite directions turn about axis when given).
KLN3_API void KLN3_find_transform(KLN3_g3_globals& globals, KLN3_transform_3d* t,
                                  const KLN3_vec_3d& p1, const KLN3_dir_3d& d1,
                                  const KLN3_vec_3d& p2, const KLN3_dir_3d& d2,
                                  const KLN3_dir_3d* axis);
// p1 to p2 and the frame a1, a2, a3 onto b1, b2, b3.
KLN3_API void KLN3_find_transform(KLN3_g3_globals& globals, KLN3_transform_3d* t,
                                  const KLN3_vec_3d& p1, const KLN3_dir_3d& a1,
                                  const KLN3_dir_3d& a2, const KLN3_dir_3d& a3,
                                  const KLN3_vec_3d& p2, const KLN3_dir_3d& b1,
                                  const KLN3_dir_3d& b2, const KLN3_dir_3d& b3);
// The translation p2 - p1.
KLN3_API void KLN3_find_transform(KLN3_transform_3d* t, const KLN3_vec_3d& p1,
                                  const KLN3_vec_3d& p2);

#endif
