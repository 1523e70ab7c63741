#ifndef KLN2_GEOMETRY_PARAMETRIC_H
#define KLN2_GEOMETRY_PARAMETRIC_H

// Curves evaluated through a parameter: host parametric curves (type 4), and
// through their classes splines (5), conics (6), copied parametric curves
// and ellipses (3). A parametric curve holds its reference direction, its
// parameter range, whether it is bounded, its period and parameter
// tolerance, the bound handler that the Newton solvers walk it with, the
// extension records of its two ends, and the map of its discontinuities.
// A host curve keeps a copy of these read by `update_from_host`; its points
// and derivatives come from the host's evaluator, moved by the curve's
// current transform when a transformed answer is asked.

#include "kln2/geometry/geometry.h"

class KLN2_curve_extension;
class KLN2_SI_bound_handler;

// The map between a curve's parameter and the parameter with the gaps of
// its discontinuities removed: gap i runs from the end side (gap_starts) to
// the start side (gap_ends) of discontinuity i + 1, in increasing order.
class KLN2_discontinuity_map {
public:
    KLN2_discontinuity_map() = default;
    KLN2_discontinuity_map(const KLN2_discontinuity_map& other);
    KLN2_discontinuity_map& operator=(const KLN2_discontinuity_map&) = delete;
    ~KLN2_discontinuity_map();

    // Reads the curve's discontinuities afresh (untransformed).
    void rebuild(const KLN2_geometry* curve);
    void clear();
    // The parameter without the gaps below t; a parameter inside a gap maps
    // to the gap's start.
    double to_continuous(double t) const;
    double from_continuous(double s) const;
    // A parameter inside a gap moves to the nearer side of it.
    double snap(double t) const;
    // The index of the smooth piece that holds t, or -1 inside a gap.
    int piece_of(double t, double lower, double upper, double* piece_lower, double* piece_upper) const;

    int count = 0;
    double* gap_starts = nullptr;
    double* gap_ends = nullptr;
};

// The extension operations of a curve: bound to the curve, they answer from
// its two extension records.
class KLN2_extension_handler {
public:
    explicit KLN2_extension_handler(KLN2_geometry* owner) : curve(owner) {}
    // A copy for another curve.
    KLN2_extension_handler(const KLN2_extension_handler& other, KLN2_geometry* owner)
        : curve(owner), start_off(other.start_off), end_off(other.end_off) {}
    KLN2_extension_handler(const KLN2_extension_handler&) = delete;
    KLN2_extension_handler& operator=(const KLN2_extension_handler&) = delete;

    bool has_extension() const;
    // The extension of an end (0 start, 1 end) at t.
    bool evaluate(int end, double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second) const;
    bool parameters(int end, double* joint, double* far) const;
    // Re-reads the parameters of the records.
    void refresh();
    // Switches the active records off, and back on.
    void off();
    void on();

    KLN2_geometry* curve;
    bool start_off = false;
    bool end_off = false;
};

class KLN2_parametric : public KLN2_geometry {
public:
    // A host-defined curve of the given type code, range -1 to 1, bounded,
    // period 0, direction (1, 0).
    KLN2_parametric(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager, int type);
    // A copy of the source's definition (direction, limits, bounded, period,
    // mode, discontinuity map, extension handler); no limits object and no
    // extension records.
    KLN2_parametric(const KLN2_parametric& source, KLN2_g2_globals* g2);
    ~KLN2_parametric() override;

    int geometry_class() const override { return 3; }
    void fit_transform(KLN2_transform_2d& t, bool held) const override;
    void store_transformed_definition() override;
    void reset_caches() override;
    bool evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                             bool transformed, int mode = 2) const override;
    bool evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                        bool transformed) const override;
    bool third_derivative_at(double t, QTW_vec2* out, int side, bool transformed) const override;
    QTW_vec2 parametric_direction(bool transformed, bool normalised) const override;
    bool parametric_limits(double* upper, double* lower) const override;
    bool host_parametric_limits(double* upper, double* lower) const override;
    bool effective_limits(double* upper, double* lower) const override { return parametric_limits(upper, lower); }
    bool is_bounded() const override { return bounded != 0; }
    double parametric_period() const override;
    int parametric_n_discons() const override;
    bool discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                            bool transformed) const override;
    double tangent_length_at(int direction, double t, bool transformed) const override;
    bool curve_length_between(double a, double b, double* out, bool use_integration,
                              bool transformed) const override;
    double parameter_resolution() const override { return parameter_tolerance; }
    void refresh_parameter_tolerance() override;
    bool has_extension() const override;
    bool extension_evaluate(int end, double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second) const override;
    bool extension_parameters(int end, double* joint, double* far) const override;
    void refresh_extension() override;
    void extension_off() override;
    void extension_on() override;
    KLN2_SI_bound_handler* limits_object(bool* present) const override;
    void refresh_limits() override;
    void update_limits() override;
    void set_parametric_mode(bool on) override { parametric_mode_value = on ? 1 : 0; }
    bool parametric_mode() const override { return parametric_mode_value != 0; }
    bool mode_or_source_bit_2() const override;
    bool source_bit_2_unless_mode() const override;
    KLN2_curve_extension* start_limit_handler() const override { return start_handler; }
    KLN2_curve_extension* end_limit_handler() const override { return end_handler; }
    void set_start_limit_handler(KLN2_curve_extension* h) override;
    void set_end_limit_handler(KLN2_curve_extension* h) override;
    void refresh_limit_handlers() override;
    int update_limit_handlers(bool profile) override;
    void update_from_host() override;
    double to_continuous_parameter(double t) const override;
    double from_continuous_parameter(double t) const override;
    double snap_parameter(double t) const override;
    bool discontinuity_segment_of(double t, double* lower, double* upper, QTW_vec2* point) const override;

    // Rebuilds the discontinuity map from the curve's present shape.
    void rebuild_discontinuity_map();
    // The range written with the extensions' far parameters where they reach
    // further; answers the held bounded flag.
    bool extended_limits(double upper_value, double lower_value, double* upper, double* lower) const;

    QTW_vec2 reference_direction{1.0, 0.0};
    double upper_limit = 1.0;
    double lower_limit = -1.0;
    std::int32_t bounded = 1;
    double period = 0.0;
    double parameter_tolerance = 0.0;
    KLN2_discontinuity_map* discontinuity_map = nullptr;
    // The bound handler that update_limits makes (the curve's limits object)
    // and a second limits object kept for the kinds that make one.
    KLN2_SI_bound_handler* start_limits = nullptr;
    KLN2_SI_bound_handler* end_limits = nullptr;
    KLN2_curve_extension* start_handler = nullptr;
    KLN2_curve_extension* end_handler = nullptr;
    KLN2_extension_handler* extension = nullptr;
    std::int32_t parametric_mode_value = 0;
};

// Switches off the extensions of a geometry's source, when that is a host
// parametric curve (type 4) with an extension, for a scope.
class KLN2_extension_suspender {
public:
    explicit KLN2_extension_suspender(const KLN2_geometry* geometry);
    ~KLN2_extension_suspender();
    KLN2_extension_suspender(const KLN2_extension_suspender&) = delete;
    KLN2_extension_suspender& operator=(const KLN2_extension_suspender&) = delete;

private:
    KLN2_geometry* suspended_ = nullptr;
};

// The third derivative at t as the forward difference of the second
// derivative with step 100 parameter resolutions: reversed when the step
// would cross a bound of t's segment, zero when t lies in no segment; at a
// discontinuity the side picks the step's sign (0 below, 1 above).
QTW_vec2 KLN2_third_derivative(const KLN2_geometry* curve, double t, KLN2_SI_bound_handler* handler, int side,
                               bool transformed);

// Ends a temporary curve made in storage of the caller's own frame: runs its
// destructor without freeing the storage. Null is ignored.
void KLN2_destroy_parametric(KLN2_geometry* curve);

#endif
