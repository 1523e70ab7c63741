#ifndef KLN2_GEOMETRY_QC_BEZIER_H
#define KLN2_GEOMETRY_QC_BEZIER_H

#include "kln2_export.h"
#include "kln2/geometry/cc_curve.h"
#include "kln2/util/vec2.h"

// Kind of a conic, from rho and the machine accuracy.
enum KLN2_qc_type {
    KLN2_QC_LINE = 0,       // collapses onto the chord P0P2
    KLN2_QC_ELLIPSE = 2,
    KLN2_QC_HYPERBOLA = 3,
    KLN2_QC_LINE_PAIR = 5,  // collapses onto the legs P0P1 and P1P2
    KLN2_QC_PARABOLA = 6
};

// How a conic degenerates, tested in this order against the linear accuracy.
enum KLN2_qc_degenerate_type {
    KLN2_QC_DEGENERATE_POINT = 0,
    KLN2_QC_DEGENERATE_CLOSED = 1,
    KLN2_QC_DEGENERATE_COLLINEAR = 2,
    KLN2_QC_DEGENERATE_CORNER = 3,
    KLN2_QC_DEGENERATE_CHORD = 4,
    KLN2_QC_NOT_DEGENERATE = 5
};

// Where the axes of a symmetric ellipse lie: along the median P1M (major) or
// along the chord (minor on the median).
enum KLN2_qc_ellipse_type {
    KLN2_QC_ELLIPSE_NONE = 0,
    KLN2_QC_ELLIPSE_GENERAL = 1,
    KLN2_QC_ELLIPSE_MAJOR_ON_AXIS = 2,
    KLN2_QC_ELLIPSE_MINOR_ON_AXIS = 3,
    KLN2_QC_ELLIPSE_CIRCLE = 4
};

// The implicit equation A x^2 + 2B xy + C y^2 + 2D x + 2E y + F = 0 of a
// conic, in local coordinates x = (X - origin.x) / unit_length, and the
// ellipse, hyperbola and axis queries answered from it.
class KLN2_API KLN2_qc_base {
public:
    explicit KLN2_qc_base(const KLN2_cc_curve* owner);
    KLN2_qc_base(const KLN2_qc_base& other) = default;
    KLN2_qc_base& operator=(const KLN2_qc_base& other) = default;
    virtual ~KLN2_qc_base() = default;

    double term(int i) const { return coeffs_[i]; }
    double unit_length() const { return unit_length_; }
    QTW_vec2 origin() const { return origin_; }

    // The angle of a principal axis of the quadratic part.
    bool direction(double tol, QTW_vec2& dir) const;
    // Centre, semi-axes, eccentricity, vertex and focus of an ellipse whose
    // main axis is taken along dir; world units.
    bool get_ellipse(const QTW_vec2& dir, QTW_vec2& centre, double& a, double& b, double& e,
                     QTW_vec2& vertex, QTW_vec2& focus) const;
    bool get_hyperbola(const QTW_vec2& dir, QTW_vec2& centre, double& a, double& b, double& e,
                       QTW_vec2& vertex, QTW_vec2& focus) const;

protected:
    double machine_accuracy() const;
    double resabs() const;
    double resnor() const;

    const KLN2_cc_curve* owner_;
    double unit_length_;
    QTW_vec2 origin_;
    double coeffs_[6];

private:
    // The quadratic form along dir and its normal, and the linear terms.
    void principal_terms(const QTW_vec2& dir, double& ap, double& cp, double& dp, double& ep) const;
};

// The Bezier form of a conic, a short-lived value made for one query.
class KLN2_API KLN2_qc_bezier : public KLN2_qc_base {
public:
    KLN2_qc_bezier(const QTW_vec2* points, double rho, const KLN2_cc_curve* owner);
    KLN2_qc_bezier(const KLN2_qc_bezier& other) = default;
    KLN2_qc_bezier& operator=(const KLN2_qc_bezier& other) = default;

    bool evaluate(double t, QTW_vec2* pos, QTW_vec2* der1, QTW_vec2* der2, QTW_vec2* der3) const;
    KLN2_qc_type type() const;
    KLN2_qc_degenerate_type degenerate_type() const;
    KLN2_qc_ellipse_type ellipse_type(double tol) const;
    bool symmetric(double tol) const;
    bool centre(QTW_vec2& z) const;
    QTW_vec2 control_point(int i) const { return points_[i]; }
    double rho() const { return rho_val_; }
    QTW_vec2 shoulder() const;

    // A unit vector along the main axis.
    bool direction(QTW_vec2& dir);
    bool conic_information(const QTW_vec2& dir, QTW_vec2& vertex, QTW_vec2& focus, double& e);

private:
    void implicitize();
    bool evaluator(double t, QTW_vec2* pos, QTW_vec2* der1, QTW_vec2* der2, QTW_vec2* der3) const;
    bool implicitized() const { return is_implicitized_; }
    void set_implicitized() { is_implicitized_ = true; }
    bool simple_direction(QTW_vec2& dir) const;
    bool consistent_info(const QTW_vec2& dir, const QTW_vec2& vertex, const QTW_vec2& focus, double e) const;

    bool is_implicitized_;
    QTW_vec2 points_[3];
    double rho_val_;
};

#endif
