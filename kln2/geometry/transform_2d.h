#ifndef KLN2_GEOMETRY_TRANSFORM_2D_H
#define KLN2_GEOMETRY_TRANSFORM_2D_H

// The value with which the 2D solver moves geometry: a rotation (c, s) that
// maps v to (c vx + s vy, c vy - s vx), a translation, a scale part and two
// scalar size changes. The rigid part is exchanged with the host as a 3x3
// matrix record, row by row: (c, s, tx), (-s, c, ty), (0, 0, 1).
//
// So far the value carries only the shared identity scale part; the uniform
// and orthogonal scale kinds and the transform algebra grow here.

#include "kln2/util/vec2.h"

#include <cstdint>

// The scale part of a transform. Kind 0 is the identity, shared by every
// transform without a scale part and never deleted.
class KLN2_scale_trf_base {
public:
    explicit KLN2_scale_trf_base(std::uint32_t kind) : kind(kind) {}
    KLN2_scale_trf_base(const KLN2_scale_trf_base&) = delete;
    KLN2_scale_trf_base& operator=(const KLN2_scale_trf_base&) = delete;
    virtual ~KLN2_scale_trf_base() = default;

    // Every factor within t of 1.
    virtual bool is_identity(double t) const = 0;
    virtual double factor() const = 0;
    virtual double first_factor() const { return factor(); }

    const std::uint32_t kind;
};

class KLN2_identity_trf : public KLN2_scale_trf_base {
public:
    KLN2_identity_trf() : KLN2_scale_trf_base(0) {}
    bool is_identity(double) const override { return true; }
    double factor() const override { return 1.0; }
};

// The shared identity scale part, made on first use.
KLN2_scale_trf_base* KLN2_identity_trf_instance();

class KLN2_transform_2d {
public:
    // The identity.
    KLN2_transform_2d();
    KLN2_transform_2d(const KLN2_transform_2d& other);
    KLN2_transform_2d& operator=(const KLN2_transform_2d& other);
    ~KLN2_transform_2d();

    // True when angular > |s|, angular > |c - 1|, linear^2 > |t|^2 (strict)
    // and the scale part is identity within angular; offsets are not tested.
    bool is_identity(double angular, double linear) const;

    // Writes the matrix record (when given) and answers flags: 1 the rigid
    // part is not the identity; 2 offset_1 asked and |offset_1| >= 0.2
    // linear; 4 the same for offset_2; 8 the factor asked and the scale part
    // not identity within angular. Each given out pointer receives its value.
    int to_matrix(double (*matrix)[3], double angular, double linear, double* offset_1_out,
                  double* offset_2_out, double* factor_out) const;

    // Sets the rigid part from a matrix record: (c, s) from the first row,
    // translation from the third column; (c, s) is divided by its length L
    // when t_b < |L| and t_b < |L - 1|; given offsets are stored. True when
    // the matrix is a rotation within t_a (and true without a matrix).
    bool set_from_rigid_matrix(const double (*matrix)[3], double t_a, double t_b, const double* offset_1,
                               const double* offset_2);

    double offset_1 = 0.0;
    double offset_2 = 0.0;
    KLN2_scale_trf_base* scale;
    double cosang = 1.0;
    double sinang = 0.0;
    QTW_vec2 translation{0.0, 0.0};
};

#endif
