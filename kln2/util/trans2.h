#ifndef KLN2_UTIL_TRANS2_H
#define KLN2_UTIL_TRANS2_H

#include "kln2_export.h"
#include "kln2/util/vec2.h"

class QTW_ray2;
class QTW_cir2;
class QTW_ell2;

// A 2D similarity transform T(p) = k * R * p + t, with R the matrix of rows
// (cos, sin) and (-sin, cos): a positive angle turns points clockwise. Two
// offsets travel with the transform without acting on points; they record
// changes of curve offsets and radii and add up when transforms compose.
class KLN2_API QTW_trans2 {
public:
    QTW_trans2() { set_identity(); }
    QTW_trans2(const double (*m)[3], const double* o1, const double* o2, const double* k);

    void set_identity();
    void set_translation(const QTW_vec2& v);
    void set_rotation(double angle);
    // Rotation about c by the angle whose sine and cosine are proportional to
    // a and b; the identity when (a, b) is nearly zero.
    void set_rotation(const QTW_vec2& c, double a, double b);
    void set_transform(const QTW_trans2* other);
    // cos = m[0][0], sin = m[0][1], t = (m[0][2], m[1][2]); the pair is
    // normalised when it is clearly not unit; null pointers leave their
    // field unchanged.
    void set_transform(const double (*m)[3], const double* o1, const double* o2, const double* k);
    // As set_transform, but null pointers give the identity values.
    void set_transform2(const double (*m)[3], const double* o1, const double* o2, const double* k);
    void set_offset_1(double x) { offset_1_ = x; }
    void set_offset_2(double x) { offset_2_ = x; }
    void set_scale(double x) { scale_ = x; }
    void reset_offsets() { offset_1_ = 0.0; offset_2_ = 0.0; }
    void reset_rotation() { cos_ = 1.0; sin_ = 0.0; }
    void reset_scale() { scale_ = 1.0; }
    void reset_translation() { tx_ = 0.0; ty_ = 0.0; }

    double offset_1() const { return offset_1_; }
    double offset_2() const { return offset_2_; }
    double my_scale() const { return scale_; }
    double my_cosang() const { return cos_; }
    double my_sinang() const { return sin_; }

    void apply(QTW_vec2* p) const;
    // other := this after other.
    void apply(QTW_trans2* other) const;
    void apply_rotation(QTW_vec2* p) const;
    void apply_rotation(QTW_dir2* d) const;
    void apply_translation(QTW_vec2* p) const;
    void apply_translation(QTW_trans2* other) const;
    void apply_scale(double* x) const { *x *= scale_; }
    void apply_scale(QTW_vec2* p) const { *p *= scale_; }
    void apply_offset_1(double* x) const { *x += offset_1_; }
    void apply_offset_2(double* x) const { *x += offset_2_; }
    // T(p) - p.
    QTW_vec2 translation(const QTW_vec2& p) const;
    QTW_vec2 translation() const { return QTW_vec2(tx_, ty_); }
    double rotation() const;

    void then_translate(const QTW_vec2& v);
    void add_to_translation(const QTW_vec2& v);
    void then_rotate(const QTW_vec2& c, double a, double b);
    void then_rotate(double angle);
    void then_scale(const QTW_vec2& c, double f);
    void then_scale(double f);
    // The offset change is taken in the transformed frame: divided by the
    // scale unless that is (nearly) 1 or 0.
    void then_offset_1(double x);
    void then_offset_2(double x);
    void add_to_offset_1(double x) { offset_1_ += x; }
    void add_to_offset_2(double x) { offset_2_ += x; }
    void add_to_scale(double x) { scale_ += x; }
    void add_to_rotation(double x);

    // False, with a zero translation, unit scale and zero offsets, when the
    // other transform's scale is (nearly) zero.
    bool set_inverse(const QTW_trans2* other);
    void set_average(const QTW_trans2* a, const QTW_trans2* b);

    bool am_i_identity(bool tight) const;
    bool am_i_offset_and_scale_only() const;
    bool am_i_offset_identity() const;
    bool am_i_translation_only(QTW_vec2* t_out, bool tight) const;
    bool am_i_unit_scale(bool tight) const;
    bool am_i_zero_scale(bool tight) const;
    bool am_i_zero_offset_1() const;
    bool am_i_zero_offset_2() const;
    // Writes the 3x3 matrix and the fields asked for; answers the bits
    // 1 (moves points), 2 (offset 1 given and not zero), 4 (offset 2 given
    // and not zero), 8 (scale given and not 1).
    int output(double (*m)[3], double* o1, double* o2, double* k) const;

private:
    void set_pair(double c, double s);

    double offset_1_;
    double offset_2_;
    double scale_;
    double cos_;
    double sin_;
    double tx_;
    double ty_;
};

// Builders of the transform between an old and a new position of a
// primitive; each answers true.
KLN2_API bool QTW_trans2_between_points(const QTW_vec2& old_point, const QTW_vec2& new_point,
                                        QTW_trans2* t);
KLN2_API bool QTW_trans2_between_rays(const QTW_ray2& old_ray, const QTW_ray2& new_ray, QTW_trans2* t);
KLN2_API bool QTW_trans2_between_circles(const QTW_cir2& old_circle, const QTW_cir2& new_circle,
                                         QTW_trans2* t);
KLN2_API bool QTW_trans2_between_ellipses(const QTW_ell2& old_ellipse, const QTW_ell2& new_ellipse,
                                          QTW_trans2* t);

#endif
