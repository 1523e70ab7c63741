#ifndef KLN2_GEOMETRY_CC_CURVE_H
#define KLN2_GEOMETRY_CC_CURVE_H

#include "kln2_export.h"
#include "kln2/util/vec2.h"

// A conic held as a rational quadratic Bezier segment: the end points P0,
// P2, the meeting point P1 of the end tangents, and the shape parameter rho.
// The shoulder point S = M + rho (P1 - M), M the chord midpoint, lies on the
// curve at t = 1/2: rho below 1/2 gives an ellipse, 1/2 a parabola, above a
// hyperbola. Every geometric operation asks a temporary KLN2_qc_bezier made
// from the first three control points; the accuracies are the owner's.
class KLN2_API KLN2_cc_curve {
public:
    KLN2_cc_curve();
    KLN2_cc_curve(const KLN2_cc_curve& other);
    KLN2_cc_curve& operator=(const KLN2_cc_curve& other);
    ~KLN2_cc_curve();
    void clear();

    void set_accuracies(double mach, double abs, double nor);
    double machine_accuracy() const { return mach_acc_; }
    double resabs() const { return abs_acc_; }
    double resnor() const { return nor_acc_; }
    bool bezier() const { return bezier_flag_; }
    void set_bezier(bool flag) { bezier_flag_ = flag; }
    double bezier_rho() const { return rho_val_; }
    void set_bezier_rho(double rho) { rho_val_ = rho; }

    // False, and nothing changes, unless n is 3.
    bool create_bezier(double rho, int n, const QTW_vec2* const pts);
    // Replaces the points by n unset ones.
    void set_n_control_points(int n);
    int conic_n_points() const { return n_points_; }
    const QTW_vec2* cp_array() const { return points_; }
    QTW_vec2 conic_control_point(int i) const { return points_[i]; }
    void conic_update_control_point(int i, const QTW_vec2& p) { points_[i] = p; }
    void update_control_point_positions(const QTW_vec2* const pts);

    double startU() const { return 0.0; }
    double endU() const { return 1.0; }
    QTW_vec2 start() const;
    QTW_vec2 end() const;
    // Point and derivatives at t; any output may be null. For rho within the
    // machine accuracy of 0 or 1 the outputs are zero.
    void evaluate(double t, QTW_vec2* pos, QTW_vec2* der1, QTW_vec2* der2, QTW_vec2* der3) const;
    // The parameter of the curve point nearest to q.
    void parameter(const QTW_vec2& q, double* t) const;
    // A unit vector along the main axis.
    bool direction(QTW_vec2& dir) const;
    // Vertex and focus on the axis dir, and the eccentricity.
    bool conic_information(const QTW_vec2& dir, QTW_vec2& vertex, QTW_vec2& focus, double& e);
    void scale(double s);
    // Moves the control points by the rigid transform of the 3x3 matrix.
    void transform(const double (*const m)[3]);

private:
    double mach_acc_;
    double abs_acc_;
    double nor_acc_;
    bool bezier_flag_;
    double rho_val_;
    int n_points_;
    QTW_vec2* points_;
};

#endif
