#ifndef KLN3_ANALYSIS_MOTOR_H
#define KLN3_ANALYSIS_MOTOR_H

// A motor: a dimension driven towards a target value. The node the
// dimension places is computed with the motor's value moved as far towards
// the target as its bonds allow.

#include "kln3/base/root.h"
#include "kln3/include/kln3_export.h"

class KLN3_d_node;

class KLN3_API KLN3_motor {
public:
    explicit KLN3_motor(KLN3_d_node* driving) : driving_(driving) {}
    KLN3_motor(const KLN3_motor&) = default;
    KLN3_motor& operator=(const KLN3_motor&) = default;
    virtual ~KLN3_motor() = default;

    // The driving dimension.
    KLN3_d_node* dimension() const { return driving_; }
    double target_value() const { return target_; }
    void set_target_value(double v) { target_ = v; }
    // The direction in which an angle motor turns (its sign).
    double offset() const { return offset_; }
    void set_offset(double o) { offset_ = o; }
    const KLN3_root& root() const { return root_; }
    void set_root(const KLN3_root& r) { root_ = r; }
    // An angle motor, or a distance motor between two points or a point and
    // a line: the target is reached by placing the node directly.
    bool reaches_target_directly() const { return direct_; }
    void set_reaches_target_directly(bool d) { direct_ = d; }
    bool an_angle() const { return angle_; }
    void set_angle(bool a) { angle_ = a; }
    // Gives the driving dimension the value.
    virtual void set_value(double value, double tolerance);

private:
    KLN3_d_node* driving_;
    double target_ = 0.0;
    double offset_ = 0.0;
    KLN3_root root_;
    bool direct_ = false;
    bool angle_ = false;
};

#endif
