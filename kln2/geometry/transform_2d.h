#ifndef KLN2_GEOMETRY_TRANSFORM_2D_H
#define KLN2_GEOMETRY_TRANSFORM_2D_H

// The value with which the 2D solver moves geometry: a rotation (c, s) that
// maps v to (c vx + s vy, c vy - s vx), a translation, a scale part and two
// scalar size changes. A point p goes to R(S(p)) + t. The rigid part is
// exchanged with the host as a 3x3 matrix record, row by row: (c, s, tx),
// (-s, c, ty), (0, 0, 1).
//
// The scale part is a small polymorphic object: the shared identity (kind
// 0, never deleted), a uniform scale (kind 1) or an orthogonal scale with one
// factor along an axis and another along its perpendicular (kind 2). Every
// scale object other than the identity belongs to exactly one transform
// value. Sizes (radii, pattern values, offset distances) are never scaled
// when a geometry reads them: they are base size plus the offsets.

#include "kln2/util/vec2.h"

#include <cstdint>

class QTW_trans2;
class KLN2_geometry;

class KLN2_scale_trf_base {
public:
    explicit KLN2_scale_trf_base(std::uint32_t kind) : kind(kind) {}
    KLN2_scale_trf_base(const KLN2_scale_trf_base&) = delete;
    KLN2_scale_trf_base& operator=(const KLN2_scale_trf_base&) = delete;
    virtual ~KLN2_scale_trf_base() = default;

    // Slot order binds the scale kinds; tolerances compare factors.
    virtual void reset() = 0;
    virtual void reset_with_axis(const QTW_vec2&) {}
    virtual void set_from(const KLN2_scale_trf_base* other) = 0;
    virtual void set_factor(double x) = 0;
    virtual void set_inverse_of(const KLN2_scale_trf_base* other, double t) = 0;
    virtual void set_mean_of(const KLN2_scale_trf_base* a, const KLN2_scale_trf_base* b) = 0;
    virtual void multiply_by(const KLN2_scale_trf_base* other) = 0;
    virtual void multiply_factor(double x) = 0;
    // Turns the axis by a rotation pair (cos, sin); only the orthogonal kind
    // has an axis.
    virtual void rotate_axis(double, double) {}
    virtual bool same_scale_as(const KLN2_scale_trf_base* other, double t) const = 0;
    // The larger of `bound` and 10 res times the factor (by logarithms).
    virtual double scale_bound(double res, double bound) const;
    virtual bool keep_product_above(const KLN2_scale_trf_base*, double) { return false; }
    virtual bool is_identity(double) const { return true; }
    virtual bool is_exact_identity() const { return true; }
    virtual bool is_isotropic(double) const { return true; }
    virtual bool is_exact_isotropic() const { return true; }
    virtual bool is_non_degenerate(double) const { return true; }
    virtual bool has_same_axis(const KLN2_scale_trf_base*) const { return true; }
    virtual QTW_vec2 first_axis() const { return QTW_vec2(1.0, 0.0); }
    virtual QTW_vec2 second_axis() const { return QTW_vec2(0.0, 1.0); }
    // The 2x2 matrix of the scale, row by row.
    virtual void scale_matrix(double out[4]) const;
    virtual void apply(double& x, double& y) const = 0;
    virtual void apply_inverse(double& x, double& y) const = 0;
    virtual double factor() const { return 1.0; }
    virtual double max_factor() const { return factor(); }
    virtual double first_factor() const { return factor(); }
    virtual double second_factor() const { return factor(); }

    // A new object of the same kind and values (the shared identity for
    // kind 0); owned by the caller unless it is the identity.
    KLN2_scale_trf_base* clone() const;
    // A new object with the inverse factors (the identity for kind 0).
    KLN2_scale_trf_base* inverse_copy() const;

    // 0 identity, 1 uniform, 2 orthogonal; never changed.
    const std::uint32_t kind;
};

class KLN2_identity_trf : public KLN2_scale_trf_base {
public:
    KLN2_identity_trf() : KLN2_scale_trf_base(0) {}
    void reset() override {}
    void set_from(const KLN2_scale_trf_base*) override {}
    void set_factor(double) override {}
    void set_inverse_of(const KLN2_scale_trf_base*, double) override {}
    void set_mean_of(const KLN2_scale_trf_base*, const KLN2_scale_trf_base*) override {}
    void multiply_by(const KLN2_scale_trf_base*) override {}
    void multiply_factor(double) override {}
    bool same_scale_as(const KLN2_scale_trf_base* other, double t) const override;
    double scale_bound(double, double bound) const override { return bound; }
    void apply(double&, double&) const override {}
    void apply_inverse(double&, double&) const override {}
};

class KLN2_iso_scale_transform_2d : public KLN2_scale_trf_base {
public:
    explicit KLN2_iso_scale_transform_2d(double f) : KLN2_scale_trf_base(1), factor_value(f) {}
    static KLN2_iso_scale_transform_2d* new_unit() { return new KLN2_iso_scale_transform_2d(1.0); }

    void reset() override { factor_value = 1.0; }
    void set_from(const KLN2_scale_trf_base* other) override;
    void set_factor(double x) override { factor_value = x; }
    void set_inverse_of(const KLN2_scale_trf_base* other, double t) override;
    void set_mean_of(const KLN2_scale_trf_base* a, const KLN2_scale_trf_base* b) override;
    void multiply_by(const KLN2_scale_trf_base* other) override;
    void multiply_factor(double x) override { factor_value *= x; }
    bool same_scale_as(const KLN2_scale_trf_base* other, double t) const override;
    bool keep_product_above(const KLN2_scale_trf_base* other, double t) override;
    bool is_identity(double t) const override;
    bool is_exact_identity() const override { return factor_value == 1.0; }
    bool is_non_degenerate(double t) const override;
    void apply(double& x, double& y) const override;
    void apply_inverse(double& x, double& y) const override;
    double factor() const override { return factor_value; }

    double factor_value;
};

class KLN2_orth_scale_transform_2d : public KLN2_scale_trf_base {
public:
    KLN2_orth_scale_transform_2d(double f1, double f2, const QTW_vec2& axis)
        : KLN2_scale_trf_base(2), factor_1(f1), factor_2(f2), axis_dir(axis) {}

    void reset() override;
    void reset_with_axis(const QTW_vec2& axis) override;
    void set_from(const KLN2_scale_trf_base* other) override;
    void set_factor(double x) override { factor_1 = factor_2 = x; }
    void set_inverse_of(const KLN2_scale_trf_base* other, double t) override;
    void set_mean_of(const KLN2_scale_trf_base* a, const KLN2_scale_trf_base* b) override;
    void multiply_by(const KLN2_scale_trf_base* other) override;
    void multiply_factor(double x) override;
    void rotate_axis(double c, double s) override;
    bool same_scale_as(const KLN2_scale_trf_base* other, double t) const override;
    bool keep_product_above(const KLN2_scale_trf_base* other, double t) override;
    bool is_identity(double t) const override;
    bool is_exact_identity() const override { return factor_1 == 1.0 && factor_2 == 1.0; }
    bool is_isotropic(double t) const override;
    bool is_exact_isotropic() const override { return factor_1 == factor_2; }
    bool is_non_degenerate(double t) const override;
    bool has_same_axis(const KLN2_scale_trf_base* other) const override;
    QTW_vec2 first_axis() const override { return axis_dir; }
    QTW_vec2 second_axis() const override { return QTW_vec2(-axis_dir.y, axis_dir.x); }
    void scale_matrix(double out[4]) const override;
    void apply(double& x, double& y) const override;
    void apply_inverse(double& x, double& y) const override;
    double factor() const override { return factor_1; }
    double max_factor() const override { return factor_1 > factor_2 ? factor_1 : factor_2; }
    double first_factor() const override { return factor_1; }
    double second_factor() const override { return factor_2; }

    double factor_1;
    double factor_2;
    QTW_vec2 axis_dir;
};

// The shared identity scale part, made on first use by a thread-safe
// initialisation and never deleted by a transform value.
KLN2_scale_trf_base* KLN2_identity_trf_instance();

class KLN2_transform_2d {
public:
    // The identity.
    KLN2_transform_2d();
    KLN2_transform_2d(const KLN2_transform_2d& other);
    KLN2_transform_2d& operator=(const KLN2_transform_2d& other);
    ~KLN2_transform_2d();

    // Maps x to L(x - centre) + centre + shift, L the rotation by `angle`
    // after an orthogonal scale (factor along `axis`, 1 across it).
    KLN2_transform_2d(const QTW_vec2& centre, const QTW_vec2& axis, double factor, double angle,
                      const QTW_vec2& shift);
    // From a matrix record (may be null): (c, s) normalised when clearly not
    // unit within `tolerance`; each null offset gives 0; a given scale part
    // is cloned.
    KLN2_transform_2d(const double (*matrix)[3], double tolerance, const double* offset_1, const double* offset_2,
                      const KLN2_scale_trf_base* scale);
    // The given rotation pair and translation with a uniform scale.
    KLN2_transform_2d(const QTW_vec2& translation, double cosine, double sine, double factor);
    // The similarity turning the unit source_dir onto the unit target_dir
    // and scaling by `factor`, source_point going to target_point.
    KLN2_transform_2d(const QTW_vec2& source_point, const QTW_vec2& source_dir, const QTW_vec2& target_point,
                      const QTW_vec2& target_dir, double factor);

    // The rigid transform turning dir onto target_dir and taking point to
    // target_point; `aligned` reverses target_dir first when it points away
    // from dir.
    static KLN2_transform_2d rigid(const QTW_vec2& point, const QTW_vec2& dir, const QTW_vec2& target_point,
                                   const QTW_vec2& target_dir, bool aligned = false);
    // The rigid transform taking p1 to q1 and the direction p1 - p2 onto q1 - q2.
    static KLN2_transform_2d rigid_pair(const QTW_vec2& p1, const QTW_vec2& p2, const QTW_vec2& q1,
                                        const QTW_vec2& q2);
    // The similarity mapping a1 onto b1 and a2 onto b2.
    static KLN2_transform_2d similarity(const QTW_vec2& a1, const QTW_vec2& a2, const QTW_vec2& b1,
                                        const QTW_vec2& b2);

    // --- Queries -------------------------------------------------------------
    // angular > |s|, angular > |c - 1|, linear^2 > |t|^2 (strict) and the
    // scale part identity within angular; the offsets are not tested.
    bool is_identity(double angular, double linear) const;
    bool is_identity_for(double lin_a, double ang_a, double ang_b, double lin_b, bool use_b) const;
    // is_identity and both offsets below 0.2 linear.
    bool is_near_identity(double angular, double linear) const;
    bool is_zero_offset_1(double t) const;
    bool is_zero_offset_2(double t) const;
    // t > |s| and the scale part identity within t (a half turn passes).
    bool within_rotation_tolerance(double t) const;
    bool is_pure_translation(double t, QTW_vec2* out) const;
    bool is_pure_translation_for(double t_a, double t_b, QTW_vec2* out, bool use_b) const;
    bool has_degenerate_scale(double t) const;
    bool has_same_scale_as(const KLN2_transform_2d& other, double t) const;
    // 0 when both |s| and |c| are below t, else atan2(s, c).
    double rotation_angle(double t) const;
    double scaled_size_bound(double res, double bound) const;
    // R(S(p)) + t - p.
    QTW_vec2 displacement_of(const QTW_vec2& point) const;
    // Writes the matrix record (when given) and answers flags: 1 not the
    // identity; 2 offset_1 asked and |offset_1| >= 0.2 linear; 4 the same
    // for offset_2; 8 the factor asked and the scale part not identity
    // within angular. Each given out pointer receives its value.
    int to_matrix(double (*matrix)[3], double angular, double linear, double* offset_1_out, double* offset_2_out,
                  double* factor_out) const;

    // --- Mapping -------------------------------------------------------------
    // p = R(S(p)) + t.
    void transform_point(QTW_vec2& p) const;
    // The same, skipping a scale part that is identity within t.
    void apply(QTW_vec2& p, double t) const;
    QTW_vec2 applied(const QTW_vec2& p, double t) const {
        QTW_vec2 q = p;
        apply(q, t);
        return q;
    }
    // Turns a vector by the rotation only.
    void rotate_vector(QTW_vec2& v) const;

    // --- Algebra (A after B maps p to A(B(p))) ------------------------------
    // B becomes this transform after B.
    void compose(KLN2_transform_2d& b, double angular, double precision) const;
    static KLN2_transform_2d composed(const KLN2_transform_2d& a, const KLN2_transform_2d& b, double angular,
                                      double precision);
    KLN2_transform_2d inverted(double t) const;
    // False when T's scale part is degenerate within t.
    bool set_inverse_of(const KLN2_transform_2d& t_value, double t);
    // A after the inverse of T.
    static KLN2_transform_2d composed_with_inverse(const KLN2_transform_2d& t_value, const KLN2_transform_2d& a,
                                                   double angular, double precision);
    KLN2_transform_2d power(int n, double angular, double precision, double linear) const;
    void set_mean_of(const KLN2_transform_2d& t1, const KLN2_transform_2d& t2, double length_tol, double angular,
                     double linear);

    // --- Setters -------------------------------------------------------------
    void set_identity();
    // The identity whose scale part is an orthogonal scale with both
    // factors 1 on the axis.
    void set_identity_with_axis(const QTW_vec2& axis);
    void set_rotation(double angle);
    // A rotation about the centre by the unnormalised pair (sine a, cosine
    // b); the identity when (a, b) is shorter than t.
    void set_rotation_about(const QTW_vec2& centre, double a, double b, double t);
    void set_translation(const QTW_vec2& v);
    bool set_from_rigid_matrix(const double (*matrix)[3], double t_a, double t_b, const double* offset_1,
                               const double* offset_2, const double* factor = nullptr);
    bool set_from_trans2(const QTW_trans2* q);
    void set_scale_factor(double x);
    void normalise_rotation();
    void drop_identity_scale(double t);
    void keep_scale_product_above(double t_a, double t_b, KLN2_transform_2d& other) const;
    // Replaces the scale object (deleting the old one unless shared).
    void replace_scale(KLN2_scale_trf_base* s);

    // --- Incremental changes ------------------------------------------------
    void rotate_about(const QTW_vec2& centre, double sine, double cosine, double length_tol, double angular,
                      double precision);
    void rotate_by_angle(double angle, double length_tol, double angular, double precision);
    void scale_by(double f);
    void scale_about(const QTW_vec2& centre, double f);
    void add_to_offset_1(double d, double t);
    void add_to_offset_2(double d, double t);

    // --- Scale removal -------------------------------------------------------
    // Each does nothing without a scale part.
    void remove_scale_about(const QTW_vec2& point, bool keep_angle, double tol);
    void absorb_scale_into_radius(const QTW_vec2& centre, double radius, double tol);
    void absorb_scale_into_radii(const QTW_vec2& centre, double major, double minor, double tol);
    void make_rigid_for_line(const QTW_vec2& point, const QTW_vec2& direction, bool keep_angle, double res_linear,
                             double res_angular, double precision);
    void absorb_scale_into_spacing(double value, double tol, bool keep_angle, double precision);
    void absorb_scale_into_size(double value, double tol);
    // Extends the value so that g1 under it takes g2's current rotation
    // (and first offset when asked) and position; false when, unforced, the
    // two already agree within the angular tolerance.
    bool extend_to_match(bool force, bool with_offset, double precision, double angular, double linear,
                         const KLN2_geometry* g1, const KLN2_geometry* g2);

    double offset_1 = 0.0;
    double offset_2 = 0.0;
    KLN2_scale_trf_base* scale;
    double cosang = 1.0;
    double sinang = 0.0;
    QTW_vec2 translation{0.0, 0.0};
};

#endif
