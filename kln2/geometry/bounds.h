#ifndef KLN2_GEOMETRY_BOUNDS_H
#define KLN2_GEOMETRY_BOUNDS_H

// Parameter bounds of the curves that the one-parameter Newton solvers walk
// along, and the handlers that tell a solver in which segment a parameter
// lies. A bounded curve has two end limits, a closed one a period, and
// either may have discontinuities that split its range into smooth
// segments. Every bound reports its parameter (an end value, where the
// segment below it ends, and a start value, where the segment above it
// begins), caches the curve's position and derivatives there, and hands
// itself to a solver action in a double dispatch (`accept`). The handlers
// clamp parameters of bounded curves, wrap those of closed ones, and move to
// the neighbouring segment when a step crosses a bound. The limit query
// decides whether a point or a direction is admitted at a corner.
//
// Vector products: a x b = a.x b.y - a.y b.x, a . b = a.x b.x + a.y b.y.

#include "common/stl/stack.h"
#include "kln2/util/noncopyable.h"
#include "kln2/util/vec2.h"

class KLN2_geometry;
class KLN2_manager_globals;
class KLN2_bound_action;
class KLN2_discontinuity;
class KLN2_gen_bound_handler;
class KLN2_param_point;

// One evaluated point of a curve.
struct KLN2_curve_sample {
    KLN2_curve_sample() = default;
    // The curve at t with two derivatives, transformed as asked.
    KLN2_curve_sample(const KLN2_geometry* curve, double t, bool transformed);

    double parameter = 0.0;
    QTW_vec2 position{0.0, 0.0};
    QTW_vec2 first{0.0, 0.0};
    QTW_vec2 second{0.0, 0.0};
};

// Maps a sample by the geometry's current transform, unless that transform
// is the identity within the numerical tolerance (rotation) and the geometry
// globals' linear tolerance (translation).
void KLN2_transform_curve_sample(const KLN2_discontinuity* bound, const KLN2_geometry* geometry,
                                 KLN2_curve_sample& sample);

class KLN2_bound : public QTW_noncopyable {
public:
    virtual ~KLN2_bound() = default;
    virtual double end_value() const = 0;
    virtual void set_end_value(double x) = 0;
    virtual double start_value() const = 0;
    virtual void set_start_value(double x) = 0;
    virtual bool is_parametric_limit() const { return false; }
    virtual bool covers(double t, double tolerance) const = 0;
    virtual KLN2_discontinuity* as_discontinuity() { return nullptr; }
    // Calls the action's operation for this kind of bound.
    virtual bool accept(KLN2_bound_action& action, double tol_1, double tol_2) = 0;

    // The curve whose parameter the bound lies on; null for function bounds.
    virtual const KLN2_geometry* bound_curve() const { return nullptr; }

    // |start value - end value| exceeds the curve's parameter resolution.
    bool has_gap() const;
    // The bound's curve is the geometry, its source geometry or its base curve.
    bool belongs_to(const KLN2_geometry* geometry) const;

    // Owned by the solver actions; 0 when made and after a reset.
    int state = 0;
};

// A bound of a plain function of one variable.
class KLN2_function_bound : public KLN2_bound {
public:
    explicit KLN2_function_bound(double value) : value(value) {}
    double end_value() const override { return value; }
    void set_end_value(double x) override { value = x; }
    double start_value() const override { return value; }
    void set_start_value(double x) override { value = x; }
    bool covers(double t, double tolerance) const override;
    bool accept(KLN2_bound_action& action, double tol_1, double tol_2) override;

    double value;
};

class KLN2_curve_bound : public KLN2_bound {
public:
    const KLN2_geometry* bound_curve() const override { return curve; }
    // Makes the cached sample (of `side` for a discontinuity).
    virtual void ensure_sample(int side) const = 0;
    // A discontinuity makes that side's sample and makes it the active side.
    virtual void select_side(int side) = 0;
    virtual void release_samples(bool keep_side) = 0;
    // The cached sample (of the active side), made first if missing, mapped
    // by the curve's current transform when asked and a copy is selected.
    virtual void sample(KLN2_curve_sample& out, bool transformed) const = 0;

    const KLN2_geometry* curve;

protected:
    explicit KLN2_curve_bound(const KLN2_geometry* curve) : curve(curve) {}
};

// One end of a curve's parameter range.
class KLN2_curve_limit : public KLN2_curve_bound {
public:
    KLN2_curve_limit(const KLN2_geometry* curve, double value) : KLN2_curve_bound(curve), value(value) {}
    ~KLN2_curve_limit() override;

    double end_value() const override { return value; }
    void set_end_value(double x) override { value = x; }
    double start_value() const override { return value; }
    void set_start_value(double x) override { value = x; }
    bool covers(double t, double tolerance) const override;
    bool accept(KLN2_bound_action& action, double tol_1, double tol_2) override;
    void ensure_sample(int side) const override;
    void select_side(int) override {}
    void release_samples(bool keep_side) override;
    void sample(KLN2_curve_sample& out, bool transformed) const override;

    int index = -1;
    double value;
    mutable KLN2_curve_sample* cached = nullptr;
};

class KLN2_parametric_limit : public KLN2_curve_limit {
public:
    using KLN2_curve_limit::KLN2_curve_limit;
    bool is_parametric_limit() const override { return true; }
    bool accept(KLN2_bound_action& action, double tol_1, double tol_2) override;
};

// An end of an angle running round an ellipse; it keeps no sample and
// evaluates the ellipse afresh.
class KLN2_ellipse_limit : public KLN2_curve_limit {
public:
    using KLN2_curve_limit::KLN2_curve_limit;
    bool accept(KLN2_bound_action& action, double tol_1, double tol_2) override;
    void ensure_sample(int) const override {}
    void sample(KLN2_curve_sample& out, bool transformed) const override;
};

// An end of the range of a closed curve.
class KLN2_periodic_limit : public KLN2_curve_limit {
public:
    KLN2_periodic_limit(const KLN2_geometry* curve, double value, bool upper)
        : KLN2_curve_limit(curve, value), upper(upper ? 1 : 0), base_value(value) {}
    bool accept(KLN2_bound_action& action, double tol_1, double tol_2) override;

    // The base value one period further out: + period for the upper limit,
    // - period for the lower one.
    double shifted_base() const;
    // The value seen from the other end of the period: end value - period
    // for the upper limit, start value + period for the lower one.
    double wrapped_value() const;

    int upper;
    double base_value;
};

// A discontinuity of a curve, numbered from 1 along the curve. Kinds:
// 0 not yet classified, 1 smooth, 2 corner, 3 the end side lies at the
// curve's lower limit, 4 the start side lies at its upper limit.
class KLN2_discontinuity : public KLN2_curve_bound {
public:
    static constexpr int unclassified = 0;
    static constexpr int smooth = 1;
    static constexpr int corner = 2;
    static constexpr int at_lower_limit = 3;
    static constexpr int at_upper_limit = 4;

    KLN2_discontinuity(const KLN2_geometry* curve, int number) : KLN2_curve_bound(curve), number(number) {}
    // Detaches every parameter point held here, then frees the samples.
    ~KLN2_discontinuity() override;

    // Both readings make their side's sample first.
    double end_value() const override;
    void set_end_value(double x) override;
    double start_value() const override;
    void set_start_value(double x) override;
    bool covers(double t, double tolerance) const override;
    KLN2_discontinuity* as_discontinuity() override { return this; }
    // Classifies an unclassified discontinuity first (tol_1 the angular
    // tolerance, tol_2 the accuracy).
    bool accept(KLN2_bound_action& action, double tol_1, double tol_2) override;
    void ensure_sample(int side) const override;
    void select_side(int side) override;
    void release_samples(bool keep_side) override;
    void sample(KLN2_curve_sample& out, bool transformed) const override;

    int classify(double angular_tolerance, double accuracy);
    bool is_kinked() const { return kinked != 0; }
    double active_value() const;
    const KLN2_curve_sample& end_sample() const;
    const KLN2_curve_sample& start_sample() const;
    // A copy of the side's sample mapped by the geometry's current transform
    // when asked and a copy is selected.
    KLN2_curve_sample end_frame(const KLN2_geometry* geometry, bool transformed) const;
    KLN2_curve_sample start_frame(const KLN2_geometry* geometry, bool transformed) const;

    int number;
    int kind = unclassified;
    unsigned char kinked = 0;
    // The parameter points held at this bound.
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_param_point*, 128> attached;
    // 0 the end side (seen from the segment below), 1 the start side.
    int active_side = 0;
    mutable KLN2_curve_sample* end_side_sample = nullptr;
    mutable KLN2_curve_sample* start_side_sample = nullptr;
};

// --- Handlers --------------------------------------------------------------------

class KLN2_SI_bound_handler {
public:
    virtual ~KLN2_SI_bound_handler() = default;
    virtual KLN2_gen_bound_handler* as_gen_bound_handler() { return nullptr; }
    // Whether the handler still suits its curve.
    virtual bool matches_curve() = 0;
    // (Re)reads the limits and discontinuities of the curve.
    virtual bool setup(double accuracy) = 0;
    // Every bound's solver state becomes 0.
    virtual bool reset_bound_states() = 0;
    // Answers whether the curve is periodic.
    virtual bool range(double& upper, double& lower) = 0;
    // The segment that contains t (clamped or wrapped); only the numerical
    // tolerance of the context is read.
    virtual bool segment_at(KLN2_bound*& upper, KLN2_bound*& lower, double& t, const KLN2_manager_globals* context,
                            bool commit) = 0;
    virtual bool current_segment(KLN2_bound*& upper, KLN2_bound*& lower) = 0;
    virtual bool next_segment(KLN2_bound*& upper, KLN2_bound*& lower, const KLN2_bound* crossed, bool commit) = 0;
    virtual bool previous_segment(KLN2_bound*& upper, KLN2_bound*& lower, const KLN2_bound* crossed,
                                  bool commit) = 0;
    virtual double tolerance(double accuracy) = 0;
    virtual void save_segment() = 0;
    virtual void restore_segment() = 0;
    // 0 the step stays in the segment of t, 1 it crosses a bound of that
    // segment, 2 t lies in no segment.
    virtual int step_crossing(double t, double step, const KLN2_manager_globals* context) = 0;

protected:
    KLN2_SI_bound_handler() = default;
    KLN2_SI_bound_handler(const KLN2_SI_bound_handler&) = delete;
    KLN2_SI_bound_handler& operator=(const KLN2_SI_bound_handler&) = delete;
};

// The handler of a curve with discontinuities: bound 0 the lower end limit,
// bounds 1 to n the discontinuities, bound n + 1 the upper end limit;
// segment i lies between bound i and bound i + 1.
class KLN2_gen_bound_handler : public KLN2_SI_bound_handler {
public:
    explicit KLN2_gen_bound_handler(const KLN2_geometry* curve);
    ~KLN2_gen_bound_handler() override;

    KLN2_gen_bound_handler* as_gen_bound_handler() override { return this; }
    bool matches_curve() override;
    bool setup(double accuracy) override;
    bool reset_bound_states() override;
    bool range(double& upper, double& lower) override;
    bool segment_at(KLN2_bound*& upper, KLN2_bound*& lower, double& t, const KLN2_manager_globals* context,
                    bool commit) override;
    bool current_segment(KLN2_bound*& upper, KLN2_bound*& lower) override;
    bool next_segment(KLN2_bound*& upper, KLN2_bound*& lower, const KLN2_bound* crossed, bool commit) override;
    bool previous_segment(KLN2_bound*& upper, KLN2_bound*& lower, const KLN2_bound* crossed, bool commit) override;
    double tolerance(double accuracy) override;
    void save_segment() override;
    void restore_segment() override;
    int step_crossing(double t, double step, const KLN2_manager_globals* context) override;

    // Bound i, or null out of range.
    KLN2_bound* bound_at(int i) const;
    // t reduced into the period on a closed curve; unchanged on a bounded one.
    double reduced(double t) const;
    // The segment containing t (already reduced), or -1.
    int locate(double t) const;

    const KLN2_geometry* curve;
    KLN2_bound** bounds = nullptr;
    int count = 0;
    int capacity = 0;
    int lower_index = 0;
    int upper_index = 1;
    int saved_lower = 0;
    int saved_upper = 1;
    unsigned char valid = 0;
    unsigned char periodic = 1;

private:
    bool build_end_limits(double accuracy);
    int neighbourhood(int k, double t, double c) const;
    int index_of(const KLN2_bound* b) const;
    void delete_bounds();
};

// The base of the handlers made of two bounds (upper, lower).
class KLN2_limit_handler : public KLN2_SI_bound_handler {
public:
    bool matches_curve() override { return true; }
    bool setup(double) override { return true; }
    bool reset_bound_states() override;
    bool range(double& upper, double& lower) override;
    bool segment_at(KLN2_bound*& upper, KLN2_bound*& lower, double& t, const KLN2_manager_globals* context,
                    bool commit) override;
    bool current_segment(KLN2_bound*& upper, KLN2_bound*& lower) override;
    bool next_segment(KLN2_bound*&, KLN2_bound*&, const KLN2_bound*, bool) override { return false; }
    bool previous_segment(KLN2_bound*&, KLN2_bound*&, const KLN2_bound*, bool) override { return false; }
    double tolerance(double accuracy) override { return accuracy; }
    void save_segment() override {}
    void restore_segment() override {}
    int step_crossing(double t, double step, const KLN2_manager_globals* context) override;

    KLN2_bound* upper_bound = nullptr;
    KLN2_bound* lower_bound = nullptr;

protected:
    KLN2_limit_handler() = default;
};

// A bounded curve without discontinuities.
class KLN2_para_limits : public KLN2_limit_handler {
public:
    KLN2_para_limits(const KLN2_geometry* curve, double upper, double lower);
    bool matches_curve() override;
    bool setup(double accuracy) override;
    double tolerance(double accuracy) override;

    const KLN2_geometry* curve;
    KLN2_parametric_limit upper_limit;
    KLN2_parametric_limit lower_limit;
};

// A closed curve without discontinuities: one segment that follows itself.
class KLN2_period_limits : public KLN2_limit_handler {
public:
    KLN2_period_limits(const KLN2_geometry* curve, double upper, double lower);
    bool matches_curve() override;
    bool setup(double accuracy) override;
    bool range(double& upper, double& lower) override;
    bool segment_at(KLN2_bound*& upper, KLN2_bound*& lower, double& t, const KLN2_manager_globals* context,
                    bool commit) override;
    bool next_segment(KLN2_bound*& upper, KLN2_bound*& lower, const KLN2_bound* crossed, bool commit) override;
    bool previous_segment(KLN2_bound*& upper, KLN2_bound*& lower, const KLN2_bound* crossed, bool commit) override;
    int step_crossing(double, double, const KLN2_manager_globals*) override { return 0; }

    const KLN2_geometry* curve;
    KLN2_periodic_limit upper_limit;
    KLN2_periodic_limit lower_limit;
};

// An angle on an ellipse, free to run ten turns either way; wrapped into
// [0, 2 pi) unless the no-wrap flag is set.
class KLN2_ellipse_limits : public KLN2_limit_handler {
public:
    static constexpr double ten_pi = 31.41592653589793;

    KLN2_ellipse_limits(const KLN2_geometry* ellipse, bool no_wrap);
    bool segment_at(KLN2_bound*& upper, KLN2_bound*& lower, double& t, const KLN2_manager_globals* context,
                    bool commit) override;
    int step_crossing(double, double, const KLN2_manager_globals*) override { return 0; }

    KLN2_ellipse_limit upper_limit;
    KLN2_ellipse_limit lower_limit;
    unsigned char no_wrap;
};

// A plain function of one variable.
class KLN2_function_limits : public KLN2_limit_handler {
public:
    KLN2_function_limits(double upper, double lower);

    KLN2_function_bound upper_limit;
    KLN2_function_bound lower_limit;
};

// Whether a point or a direction is admitted at a corner of a curve, the
// samples mapped by the geometry's current transform.
class KLN2_limit_query {
public:
    KLN2_limit_query(KLN2_discontinuity* bound, const KLN2_geometry* geometry) : bound(bound), geometry(geometry) {}

    // Mode -1: the point lies after the corner; 0: before or after; 1 or 2:
    // the side that the corner's turn selects. A refusal writes the side
    // (0 the end side, 1 the start side) when asked.
    bool evaluate(const QTW_vec2& point, int mode, int* side);
    bool direction_admitted(const QTW_vec2& direction, double tolerance, int* nearer);
    bool evaluate_with_direction(const QTW_vec2& point, const QTW_vec2& direction, int mode, double tolerance,
                                 int* out);
    void corner_point_and_tangent(QTW_vec2* point, QTW_vec2* tangent_sum);

    KLN2_discontinuity* bound;
    const KLN2_geometry* geometry;
    unsigned char two_stage = 0;
};

#endif
