#ifndef KLN2_UTIL_RESOLUTION_H
#define KLN2_UTIL_RESOLUTION_H

#include "kln2_export.h"

class QTW_vec2;

// The tolerance record of the 2D layer. The owner of a model chooses the
// linear resolution (a length) and the angular resolution (radians, used
// directly as a bound on sines and cosines of unit directions); every other
// tolerance is derived from these two by a fixed formula.
//
// Predicates take a trailing "machine" switch: when true they compare with
// the machine accuracy 1e-16 instead of the resolutions. All comparisons are
// strict, so a value exactly at a tolerance is not zero, and a sign of a
// value exactly at the tolerance is 0. A NaN makes every predicate false and
// every sign 0.
class KLN2_API QTW_resolution {
public:
    QTW_resolution(double resabs, double resnor);

    void set_resabs(double r);
    void set_resnor(double r);

    double resabs() const { return resabs_; }
    double resnor() const { return resnor_; }
    double resabs_squared() const { return resabs_squared_; }
    double resnor_squared() const { return resnor_squared_; }

    // Machine accuracy of the layer.
    double resmachine() const { return 1e-16; }
    // The model size: the distance from the origin at which a turn by resnor
    // moves a point by resabs.
    double ressize() const;
    double res_svec_cvec() const;
    double rescurvature() const;
    // Parameter and tangent-length tolerance: resabs, but never above 1e-6.
    double min_resabs() const;
    double respar() const;
    double tangent_length_res() const;
    // Coincidence factor: a tenth of resabs, but never above 1e-7.
    double resabs_confactor() const;
    double resabs_cucuconfactor() const;

    int length_sign(double x) const;
    int angle_sign(double x) const;

    bool zero_length(double x, bool machine = false) const;
    bool zero_length(const QTW_vec2& v, bool machine = false) const;
    bool zero_angle(double x, bool machine = false) const;
    bool coincident(const QTW_vec2& a, const QTW_vec2& b, bool machine = false) const;
    // parallel and perpendicular expect unit directions. parallel compares
    // the cross product with resnor squared, perpendicular the dot product
    // with resnor itself.
    bool parallel(const QTW_vec2& a, const QTW_vec2& b, bool machine = false) const;
    bool perpendicular(const QTW_vec2& a, const QTW_vec2& b, bool machine = false) const;

private:
    // Machine accuracy found by search: the first power of 0.1 that no
    // longer changes 1 when added to it. Kept for reference; resmachine()
    // answers the constant.
    static double calculate_QTW_RES_MACHINE();

    double resabs_;
    double resnor_;
    double resabs_squared_;
    double resnor_squared_;
};

#endif
