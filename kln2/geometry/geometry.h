#ifndef KLN2_GEOMETRY_GEOMETRY_H
#define KLN2_GEOMETRY_GEOMETRY_H

// The solver's view of one 2D geometry. Every geometry that the 2D solver
// reasons about, whether the host added it or the solver made it, is an
// object of the KLN2_geometry family; a geometry node owns exactly one. The
// object holds or fetches the geometry's definition, carries four transform
// copies into which the phases of an evaluation write the motion they
// compute, and answers typed queries through one virtual interface. Every
// query that returns a position, direction or size can return it as defined
// or moved by the current transform, which the transform status of the
// geometry globals composes from the copies:
//
//   status  selected copy (written)   current transform (read)
//   0, 1    copy 0                    copy 0
//   2       copy 2                    copy 2
//   3       copy 1                    copy 1
//   4       copy 0                    copy 1 then copy 0
//   5       copy 2                    copy 1 then copy 2
//   6       copy 2                    inverse of copy 0 then copy 2
//   7       copy 3                    copy 3
//   8       copy 3                    copy 1 then copy 3
//   9       copy 3                    inverse of copy 0 then copy 3
//
// Under status 0 every transformed answer is the defined answer.
//
// Type codes: 0 point, 1 line, 2 circle, 3 ellipse, 4 parametric curve,
// 5 spline, 6 conic, 7 scalable set, 8 uniformly scalable set, 9 set, 10 a
// circle whose node was split, 11 variable, 12 and 13 internal kinds without
// data, 14 linear pattern, 15 circular pattern, 16 offset of a parametric
// curve, 17 offset of an ellipse, 18 chain geometry, 19 copy, 20 internal
// kind without data, 21 2D pattern, 22 relative transform.
//
// The virtual operations are declared in their slot order; derived kinds of
// this library and of its neighbours rely on it. Nothing here throws.

#include "kln2/api/manager_globals.h"
#include "kln2/geometry/g2_globals.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/util/vec2.h"

class QTW_box2;
class KLN2_help_point;
class KLN2_SI_bound_handler;
class KLN2_curve_extension;
class KLN2_geometry_position_cache;
class KLN2_dimension_data;

// Index of the transform copy (and of every per-status quantity) that a
// status selects: 0, 1, 4 give 0; 3 gives 1; 2, 5, 6 give 2; 7, 8, 9 give 3.
int KLN2_status_copy_index(int status);
// Statuses 4, 5 and 8, under which copy 1 lies below the selected copy.
inline bool KLN2_status_is_layered(int status) { return status == 4 || status == 5 || status == 8; }

// Where a geometry lies under one transform copy: a point-like (2),
// line-like (1) or other (0) placement.
struct KLN2_placement {
    QTW_vec2 position{0.0, 0.0};
    QTW_vec2 direction{0.0, 0.0};
    int shape = 0;
};

// The four transform copies of a geometry.
class KLN2_transform_copy_set {
public:
    KLN2_transform_2d& operator[](int i) { return copies[i]; }
    const KLN2_transform_2d& operator[](int i) const { return copies[i]; }
    // The copy that `status` selects for writing becomes the value.
    void set_selected(int status, const KLN2_transform_2d& value) { copies[KLN2_status_copy_index(status)] = value; }
    // Every copy becomes the identity; with an axis, the identity carrying
    // an orthogonal unit scale on that axis.
    void refresh_all(const QTW_vec2* axis);

    KLN2_transform_2d copies[4];
};

// The ten operations that every solver geometry object answers, variables
// included.
class KLN2_geometry_base : public KLN2_G2_GLOBALS_ACCESSOR, public KLN2_MANAGER_GLOBALS_ACCESSOR {
public:
    KLN2_geometry_base(KLN2_g2_globals* g2, KLN2_manager_globals* manager, int type);
    KLN2_geometry_base(const KLN2_geometry_base&) = delete;
    KLN2_geometry_base& operator=(const KLN2_geometry_base&) = delete;

    virtual ~KLN2_geometry_base() = default;
    // 0 for circle kinds, 3 for curve kinds (4, 5, 6, 16, 17), else the code.
    virtual int geometry_class() const;
    virtual int type_code() const { return type; }
    virtual bool is_internal() const { return true; }
    virtual bool is_host_defined() const { return false; }
    virtual bool is_profile_defined() const { return false; }
    virtual void* application_pointer() const { return nullptr; }
    virtual void* profile_handle() const { return nullptr; }
    virtual bool size_change_agrees() const { return false; }
    virtual void placement_in_copy(KLN2_placement&, int) const {}

    // The groups of the type codes that the kind tests use: 2 for 0, 1, 2,
    // 10, 12, 15, 21; 3 for 3 to 9; 1 for 11, 14, 22; 0 otherwise.
    int kind_group() const;
    // Codes 4, 5, 16 and 17.
    bool is_free_curve_type() const;
    // The context's resolutions.
    double res_linear() const { return manager_globals->res_linear; }
    double res_angular() const { return manager_globals->res_angular; }
    double precision() const { return manager_globals->precision; }
    int transform_status() const { return g2_globals->transform_status; }
    double zero_distance() const { return g2_globals->size_tolerance; }

    std::int32_t type;
};

// Where a definition comes from: held (source flags 0), the host (bit 0),
// the profile library (bit 1); bit 2 is a further curve flag.
class KLN2_geometry_freedom : public KLN2_geometry_base {
public:
    static constexpr std::uint32_t SOURCE_HOST = 0x1u;
    static constexpr std::uint32_t SOURCE_PROFILE = 0x2u;
    static constexpr std::uint32_t SOURCE_BIT_2 = 0x4u;

    // Host-defined unless `internal`.
    KLN2_geometry_freedom(int type, void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager,
                          bool internal);

    bool is_internal() const override { return source_flags == 0; }
    bool is_host_defined() const override { return (source_flags & SOURCE_HOST) != 0; }
    bool is_profile_defined() const override { return (source_flags & SOURCE_PROFILE) != 0; }
    void* application_pointer() const override { return application; }
    void* profile_handle() const override { return profile_geometry; }

    void* application = nullptr;
    void* profile_geometry = nullptr;
    std::uint32_t source_flags = 0;
};

class KLN2_geometry : public KLN2_geometry_freedom {
public:
    // State flag bits.
    static constexpr std::uint32_t RESET_ON_PREPARE = 0x1u;
    static constexpr std::uint32_t INVERSION_CACHED = 0x2u;
    static constexpr std::uint32_t INVERSION_ON = 0x4u;
    static constexpr std::uint32_t INVERSION_OFF_STRICT = 0x8u;

    // Host-defined unless `internal` (two argument orders, one meaning).
    KLN2_geometry(void* application, int type, KLN2_g2_globals* g2, KLN2_manager_globals* manager, bool internal);
    KLN2_geometry(int type, void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager, bool internal);
    // An internal geometry without application pointer.
    KLN2_geometry(int type, KLN2_g2_globals* g2, KLN2_manager_globals* manager);
    // A copy of the source's globals, pointers, type, flags and transform
    // copies (no caches, no position cache); a given globals pointer
    // replaces the source's.
    explicit KLN2_geometry(const KLN2_geometry& source, KLN2_g2_globals* g2 = nullptr);

    // --- Virtual operations, in slot order -----------------------------------
    // Unlinks and deletes the position cache, releases both caches.
    ~KLN2_geometry() override;
    int geometry_class() const override;
    int type_code() const override { return type; }
    bool is_internal() const override { return source_flags == 0; }
    bool is_host_defined() const override { return (source_flags & SOURCE_HOST) != 0; }
    bool is_profile_defined() const override { return (source_flags & SOURCE_PROFILE) != 0; }
    void* application_pointer() const override { return application; }
    void* profile_handle() const override { return profile_geometry; }
    bool size_change_agrees() const override;
    void placement_in_copy(KLN2_placement& out, int i) const override;
    // Composes T onto the selected copy (and the cache in status 4 when asked).
    virtual void transform(const KLN2_transform_2d& t, bool cache_in_status_4);
    // Turns T into the transform this kind can take, keeping the image of
    // its defining elements (held or transformed definition).
    virtual void fit_transform(KLN2_transform_2d& t, bool held) const;
    virtual void cache_transform(const KLN2_transform_2d& t);
    virtual void set_reset_on_prepare(bool on);
    virtual void store_transformed_definition() {}
    virtual void reset_caches();
    virtual bool copy_transforms_from_source() { return true; }
    virtual bool position_cache_restore_first();
    virtual bool position_cache_restore_second();
    virtual bool position_cache_restore_third();
    virtual QTW_vec2 point_position(bool transformed) const;
    virtual QTW_vec2 line_point(bool transformed) const;
    virtual QTW_vec2 line_direction(bool transformed, bool normalised) const;
    virtual QTW_vec2 circle_centre(bool transformed) const;
    virtual double circle_radius(bool transformed) const;
    virtual QTW_vec2 ellipse_centre(bool transformed) const;
    virtual QTW_vec2 ellipse_direction(bool transformed, bool normalised) const;
    virtual double ellipse_major_radius(bool transformed) const;
    virtual double ellipse_minor_radius(bool transformed) const;
    virtual bool allow_zero_radius() const;
    // 0 on, 1 off, 2 off and strict; cached in the state flags.
    virtual int allow_inversion();
    // Position and derivatives at t, each output optional; side 0 evaluates
    // a parameter on a discontinuity on the piece above it, 1 below, 2 plainly.
    virtual bool evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                     QTW_vec2* third, bool transformed, int side = 2) const;
    virtual bool evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                                bool transformed) const;
    virtual bool third_derivative_at(double t, QTW_vec2* out, int side, bool transformed) const;
    virtual QTW_vec2 parametric_direction(bool transformed, bool normalised) const;
    // Upper first, lower second; answers whether the curve is bounded.
    virtual bool parametric_limits(double* upper, double* lower) const;
    virtual bool exterior_parametric_limits(double* upper, double* lower) const;
    virtual bool host_parametric_limits(double* upper, double* lower) const;
    virtual bool effective_limits(double* upper, double* lower) const;
    virtual bool is_bounded() const;
    virtual double parametric_period() const;
    virtual bool parameter_ranges_overlap(double a_low, double a_high, double b_low, double b_high) const;
    virtual int parametric_n_discons() const;
    virtual bool discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first,
                                    QTW_vec2* second, bool transformed) const;
    virtual double scale_factor(bool transformed) const;
    virtual QTW_vec2 scale_direction(bool transformed, bool normalised) const;
    virtual void set_scale_direction_from(const QTW_vec2&, bool) {}
    virtual double tangent_length_at(int direction, double t, bool transformed) const;
    virtual bool curve_length_between(double a, double b, double* out, bool use_integration,
                                      bool transformed) const;
    virtual bool curve_length_across(double a, double b, double* out, bool use_integration, bool transformed) const;
    virtual bool has_limit_handlers() const;
    virtual bool parameters_equivalent(double a, double b) const;
    virtual double pattern_value(bool) const { return 0.0; }
    virtual void pattern_2d_values(double*, double*, bool) const {}
    virtual double pattern_2d_value_1(bool) const { return 0.0; }
    virtual double pattern_2d_value_2(bool) const { return 0.0; }
    virtual void set_pattern_2d_values(double, double) {}
    virtual void pattern_2d_directions(QTW_vec2*, QTW_vec2*, bool) const {}
    virtual void set_pattern_count(int) {}
    virtual int pattern_count() const { return 0; }
    virtual QTW_vec2 pattern_direction(bool, bool) const { return QTW_vec2(0.0, 0.0); }
    virtual QTW_vec2 pattern_centre(bool) const { return QTW_vec2(0.0, 0.0); }
    virtual int pattern_orientation() const { return 1; }
    virtual double pattern_instance_angle(double, int) const { return 0.0; }
    virtual KLN2_geometry* as_pattern_2d() { return nullptr; }
    virtual KLN2_geometry* as_circular_pattern() { return nullptr; }
    // The unit tangent where the help point lies (transformed).
    virtual QTW_vec2 tangent_at_help_point(const KLN2_help_point* help_point) const;
    virtual bool is_angular_line() const { return false; }
    virtual int pattern_flag() const { return 0; }
    virtual void set_relative_transform(const KLN2_transform_2d&) {}
    // The extension records of the curve's two ends (null when an end has none).
    virtual KLN2_curve_extension* start_limit_handler() const { return nullptr; }
    virtual KLN2_curve_extension* end_limit_handler() const { return nullptr; }
    virtual void set_start_limit_handler(KLN2_curve_extension*) {}
    virtual void set_end_limit_handler(KLN2_curve_extension*) {}
    virtual void refresh_limit_handlers() {}
    virtual int update_limit_handlers(bool) { return 1; }
    virtual KLN2_geometry* base_curve() const { return const_cast<KLN2_geometry*>(this); }
    virtual KLN2_geometry* offset_source() const { return const_cast<KLN2_geometry*>(this); }
    virtual void set_offset_curves(KLN2_geometry*, KLN2_geometry*) {}
    // Answers the new base curve.
    virtual KLN2_geometry* set_offset_source(KLN2_geometry*) { return nullptr; }
    virtual void set_copied_curve(KLN2_geometry*) {}
    virtual KLN2_geometry* copied_origin() const { return const_cast<KLN2_geometry*>(this); }
    virtual KLN2_geometry* copied_origin_curve() const { return const_cast<KLN2_geometry*>(this); }
    virtual bool is_copy_parametric() const { return false; }
    // Tells the host when the transform between the copy and its source changed.
    virtual void update_copy_parametric(int) {}
    virtual int copy_parametric_transform(KLN2_transform_2d*, bool) const { return 0; }
    // Reports a changed offset distance or side to the host (code a: the
    // caller's bits, times 4); true when nothing changed.
    virtual bool offset_side_check(int, bool) const { return false; }
    virtual int offset_orientation() const { return 1; }
    virtual int offset_sign() const { return 1; }
    virtual double offset_distance(bool) const { return 0.0; }
    virtual QTW_vec2 offset_direction_at(double, bool) const { return QTW_vec2(1.0, 0.0); }
    virtual bool spline_flag() const { return false; }
    virtual int spline_order() const { return 0; }
    virtual int spline_n_control_points() const { return 0; }
    virtual QTW_vec2 spline_control_point(int, bool) const { return QTW_vec2(0.0, 0.0); }
    virtual double spline_weight(int) const { return 0.0; }
    virtual double spline_knot(int) const { return 0.0; }
    virtual void set_spline_control_point(int, const QTW_vec2&) {}
    virtual void set_spline_weights(const double*) {}
    virtual void set_spline_knot(int, double) {}
    virtual void transform_spline_curve() {}
    // 0 different structure, 1 the same, 2 the same reversed.
    virtual int spline_matches(const KLN2_geometry*, bool) const { return 0; }
    virtual int conic_kind() const { return 0; }
    virtual bool conic_kind_valid() const { return false; }
    virtual int conic_class() const { return 0; }
    virtual void set_conic_rho(double) {}
    virtual double conic_rho() const { return 0.0; }
    virtual void conic_rho_bounds(double*, double*) const {}
    virtual int conic_n_control_points() const { return 0; }
    virtual QTW_vec2 conic_control_point(int, bool) const { return QTW_vec2(0.0, 0.0); }
    virtual void set_conic_control_point(int, const QTW_vec2&) {}
    virtual bool update_conic_information() { return false; }
    virtual void transform_conic_curve() {}
    virtual double conic_parameter() const { return 0.0; }
    virtual QTW_vec2 conic_point_a(bool) const { return QTW_vec2(0.0, 0.0); }
    virtual QTW_vec2 conic_point_b(bool) const { return QTW_vec2(0.0, 0.0); }
    // The position that stands for the geometry, transformed.
    virtual QTW_vec2 position() const;
    virtual QTW_vec2 base_position() const;
    virtual QTW_vec2 position_at(bool transformed) const;
    virtual QTW_vec2 direction(bool transformed, bool normalised) const;
    virtual void update_offset_side() {}
    virtual void update_from_host() {}
    virtual void copy_definition_from(const KLN2_geometry*) {}
    virtual KLN2_geometry* source_geometry() const { return const_cast<KLN2_geometry*>(this); }
    virtual QTW_vec2 start_direction() const { return QTW_vec2(0.0, 0.0); }
    virtual QTW_vec2 start_direction_again() const { return QTW_vec2(0.0, 0.0); }
    // Whether b is instance n of a under this pattern (row or circle and
    // sense); the sense agreement goes to same_sense when given.
    virtual bool pattern_maps_instance(const KLN2_geometry*, const KLN2_geometry*, int, double, double,
                                       bool* same_sense) const;
    // Whether b is a moved by n steps of this pattern.
    virtual bool pattern_maps(const KLN2_geometry*, const KLN2_geometry*, int, double, double) const {
        return false;
    }
    virtual bool relative_transform_residual(const KLN2_geometry*, const KLN2_geometry*, int) const { return false; }
    virtual bool relative_transform_check(const KLN2_geometry*, const KLN2_geometry*) const { return false; }
    virtual bool relative_transform_solve(const KLN2_geometry*, const KLN2_geometry*, int) const { return false; }
    virtual int relative_transform_kind() const { return 0; }
    // The geometry's own transform value (the identity here).
    virtual void transform_value(KLN2_transform_2d& out) const { out.set_identity(); }
    virtual void set_transform_value(const KLN2_transform_2d&) {}
    virtual double parameter_resolution() const { return manager_globals->precision; }
    virtual void refresh_parameter_tolerance() {}
    virtual KLN2_geometry* as_spline() { return nullptr; }
    virtual bool has_extension() const { return false; }
    virtual bool extension_evaluate(int, double, QTW_vec2*, QTW_vec2*, QTW_vec2*) const { return false; }
    virtual bool extension_parameters(int, double*, double*) const { return false; }
    virtual void refresh_extension() {}
    virtual void extension_off() {}
    virtual void extension_on() {}
    // The curve's limits object, and whether it has one.
    virtual KLN2_SI_bound_handler* limits_object(bool* present) const;
    virtual void refresh_limits() {}
    virtual void update_limits() {}
    virtual void set_parametric_mode(bool) {}
    virtual bool parametric_mode() const { return false; }
    virtual bool mode_or_source_bit_2() const { return false; }
    virtual bool source_bit_2_unless_mode() const { return false; }
    virtual void set_point_position(const QTW_vec2&) {}
    virtual void set_line_point(const QTW_vec2&) {}
    virtual void set_line_direction(const QTW_vec2&) {}
    virtual void set_line(const QTW_vec2&, const QTW_vec2&) {}
    virtual void set_circle(const QTW_vec2&, double) {}
    virtual void set_ellipse(const QTW_vec2&, double, double, const QTW_vec2&) {}
    virtual void set_pattern_value(double) {}
    virtual void set_circular_pattern(const QTW_vec2&, double) {}
    virtual void set_linear_pattern(const QTW_vec2&, double) {}
    virtual void set_linear_pattern_direction(const QTW_vec2&) {}
    virtual void set_circular_pattern_centre(const QTW_vec2&) {}
    virtual void set_stored_offset_distance(double) {}
    virtual void set_scale_direction(const QTW_vec2&) {}
    virtual void set_base_translation_to(const QTW_vec2&) {}
    virtual void move_point_to(const QTW_vec2&, bool) {}
    virtual void move_line_to(const QTW_vec2&, const QTW_vec2&, bool) {}
    virtual void move_circle_to(const QTW_vec2&, double, bool) {}
    virtual void move_ellipse_to(const QTW_vec2&, const QTW_vec2&, double, double, bool) {}
    virtual void move_linear_pattern_to(const QTW_vec2&, double, bool) {}
    virtual void move_circular_pattern_to(const QTW_vec2&, double, bool) {}
    virtual double to_continuous_parameter(double t) const { return t; }
    virtual double from_continuous_parameter(double t) const { return t; }
    virtual double snap_parameter(double t) const { return t; }
    // Whether t lies inside a segment of a curve with discontinuities; the
    // segment's ends and the point at t go to the outputs that are given.
    virtual bool discontinuity_segment_of(double, double*, double*, QTW_vec2*) const { return false; }

    // --- Curves ------------------------------------------------------------------
    // Position and derivatives 0..n (n capped at 2, entries above 2 zeroed)
    // of the bare curve at x; false when out is null or n < 0.
    bool evaluate_derivatives(double x, int n, QTW_vec2* out) const;
    // The chord-polygon length between a and b, refined by bisection to tol.
    bool polygon_length(double a, double b, double tol, double* out, bool transformed) const;
    // The side code of an offset of this geometry for distance x: type 16
    // gives 1 (x >= -r) or 0, type 17 gives 2 (x < -r) or 3, else -1.
    int offset_side(double x) const;

    // --- Definition sources and flags ------------------------------------------
    // Takes the source's globals, pointers, type, source flags, transform
    // copies and flags; no caches and no position cache.
    void copy_from(const KLN2_geometry& source, KLN2_g2_globals* g2);
    bool test_flag(int bit) const { return (state_flags & (1u << bit)) != 0; }
    bool inversion_answer_cached() const { return (state_flags & INVERSION_CACHED) != 0; }
    bool inversion_bit_1() const { return (inversion_flags & 0x2u) != 0; }
    // 0 when the cached answer is on, 2 when off and strict, else 1.
    int stored_inversion_setting() const;
    // Whether a word of fixing flags fixes this geometry's type.
    bool fixed_by_flags(std::uint32_t flags) const;
    void set_profile_defined(bool on);
    void set_source_bit_2(bool on);
    // The application pointer becomes the profile handle; host becomes profile.
    void hand_over_to_profile();
    bool state_flag_4() const { return (inversion_flags & 0x4u) != 0; }
    bool state_flag_8() const { return (inversion_flags & 0x8u) != 0; }
    void set_state_flag_4(bool on) { set_inversion_bit(0x4u, on); }
    // The orientation of an end: bit 1 for end 1, else bit 0, exclusive-or
    // the inversion bit 2.
    bool orientation_flag_for(int end) const;
    void set_inversion_bit_0(bool on) { set_inversion_bit(0x1u, on); }
    void set_inversion_bit_1(bool on) { set_inversion_bit(0x2u, on); }
    void set_inversion_bit_3(bool on) { set_inversion_bit(0x8u, on); }
    void clear_inversion_bits_0_to_2() { inversion_flags &= ~0x7u; }
    void copy_inversion_bit_1_to_2();
    void copy_inversion_bit_2_to_1();
    void exchange_inversion_bits_1_2();
    void exchange_inversion_bits_0_2();
    void toggle_inversion_bit_2() { inversion_flags ^= 0x4u; }
    // Forgets the cached inversion answer (state bits 1 to 3).
    void forget_inversion_answer() { state_flags &= ~(INVERSION_CACHED | INVERSION_ON | INVERSION_OFF_STRICT); }
    // Deletes both transform caches.
    void release_caches();
    // Asks the profile library (for a geometry with a profile handle) or the
    // host; 3 (default) without an application pointer.
    int request_invert_circle_state() const;
    // The same for zero radius: 0 allowed, 1 not, 2 default.
    int request_zero_radius_circle_state() const;
    // The transform bias from the profile library or the host.
    int request_g_transform_bias(double* weight) const;
    // Asked on the first of four geometries (line, line, point, point).
    int request_zero_diamond_state(const KLN2_geometry* second, const KLN2_geometry* third,
                                   const KLN2_geometry* fourth, int proposal) const;
    // The ellipse angle of a point given as an offset from the centre,
    // within the parameter limits.
    double angle_of_point(const QTW_vec2& offset) const;

    // --- Transform copies ----------------------------------------------------------
    // The current transform of the status in force.
    void current_transform(KLN2_transform_2d& out) const;
    const KLN2_transform_2d& get_transform_copy(int i) const { return transforms[i]; }
    void set_transform_copy(int i, const KLN2_transform_2d& value) { transforms[i] = value; }
    void get_selected_copy(KLN2_transform_2d& out) const { out = selected_copy(); }
    void get_base_copy(KLN2_transform_2d& out) const { out = transforms[1]; }
    KLN2_transform_2d& selected_copy() { return transforms[KLN2_status_copy_index(transform_status())]; }
    const KLN2_transform_2d& selected_copy() const {
        return transforms[KLN2_status_copy_index(transform_status())];
    }
    void current_transform_for_cache(KLN2_transform_2d& out) const;
    // The current transform as it would be with `selected` in place of the
    // selected copy.
    void current_transform_with_selected(const KLN2_transform_2d& selected, KLN2_transform_2d& out) const;
    // The two factors of the current transform's scale part ((1, 0) for the
    // identity).
    void current_scale_factors(double* first, double* second) const;
    void apply_first_offset(double& value) const;
    void apply_second_offset(double& value) const;
    void rotate_direction(QTW_vec2& v) const;
    void apply_scale(double& value) const;
    void apply_current_transform(QTW_vec2& p) const;
    void apply_transform_copy(const KLN2_transform_2d& t, bool cache_in_status_4);
    void set_current_transform(const KLN2_transform_2d& t, bool cache_in_status_4);
    void set_current_transform_fitted(const KLN2_transform_2d& t, bool cache_in_status_4);
    void set_transform(const KLN2_transform_2d& t, bool single);
    void transform_through_position_cache(const KLN2_transform_2d& t);
    void set_transform_through_position_cache(const KLN2_transform_2d& t);
    void add_to_first_offset(double value, bool cache_in_status_4);
    void add_to_second_offset(double value, bool cache_in_status_4);
    void rotate_about(const QTW_vec2& centre, double sine, double cosine, bool cache_in_status_4);
    void set_offset_distance_by_transform(double x, bool cache_in_status_4);
    void translate_by(const QTW_vec2& v, bool cache_in_status_4);
    // The copy becomes the identity (a uniformly scalable set: the identity
    // carrying its scale direction turned by the rotation's rotation).
    void reset_copy(KLN2_transform_2d& copy, const KLN2_transform_2d* rotation) const;
    // The four copies become identities (for a uniformly scalable set,
    // identities carrying its scale direction).
    void update_transform_copies();
    // The same, and both transform caches when they exist.
    void refresh_transform_copies();
    void notify_position_cache();
    void prepare_selected_copy();
    void restart_selected_copy(bool keep);
    void partner_transform(const KLN2_geometry* partner, KLN2_transform_2d& out) const;
    bool ellipse_line_transforms_agree(const KLN2_geometry* other, const KLN2_transform_2d* transform_a,
                                       const KLN2_transform_2d* transform_b) const;
    void invert_selected_copy();
    void exchange_first_copies();
    void copy_transform_copies(const KLN2_geometry& other);
    void copy_transforms_from_source_geometry();
    // Fills T with the own transform value, followed (when asked and the
    // status is not 0) by the current transform.
    void get_transform(KLN2_transform_2d& out, bool with_current) const;
    void register_in_position_cache();

    // --- Relations (tolerances as passed) ----------------------------------------
    bool is_parallel_to(const KLN2_geometry* other, double lin, double ang) const;
    bool is_perpendicular_to(const KLN2_geometry* other, double lin, double ang) const;
    bool positions_within(const KLN2_geometry* other, double lin, double ang) const;
    bool has_equal_radius_to(const KLN2_geometry* other, double tol) const;
    bool has_equal_major_radius_to(const KLN2_geometry* other, double tol) const;
    bool has_equal_minor_radius_to(const KLN2_geometry* other, double tol) const;
    bool is_identical_to(const KLN2_geometry* other, double lin, double ang, bool either_end) const;
    bool coincident_with_tolerances(const KLN2_geometry* other) const;
    bool coincides_with(const KLN2_geometry* other, double* distance_out, double lin, double ang) const;
    bool parallel_line_distance(const KLN2_geometry* other, double* distance_out) const;
    bool is_symmetric_with(const KLN2_geometry* other, const KLN2_geometry* axis, double lin, double ang) const;
    bool maps_by_pattern(const KLN2_geometry* b, const KLN2_geometry* pattern, int index, double tol) const;
    bool is_patterned_with(const KLN2_geometry* b, const KLN2_geometry* pattern, int index, double lin, double ang,
                           bool* same_sense_out) const;
    bool line_contains_point(const QTW_vec2& p) const;
    // +1 or -1, never 0.
    int compare_for_order(const KLN2_geometry* other) const;
    bool has_equal_distance(const KLN2_geometry* b, const KLN2_geometry* c, const KLN2_geometry* d, double lin,
                            double ang) const;
    bool is_directed_type() const;

    // --- Point queries -------------------------------------------------------------
    void add_to_box(QTW_box2& box, bool use_bounds) const;
    bool line_intersection(const KLN2_geometry* other, QTW_vec2* point_out) const;
    bool intersection_and_bisector(const KLN2_geometry* other, int mode, QTW_vec2* point_out,
                                   QTW_vec2* direction_out) const;
    bool clear_of_circle(const KLN2_geometry* other, const KLN2_help_point* help_this,
                         const KLN2_help_point* help_other) const;
    bool place_help_points_with(KLN2_help_point* help_this, const KLN2_geometry* other, KLN2_help_point* help_other,
                                KLN2_help_point* out_this, KLN2_help_point* out_other,
                                KLN2_dimension_data* data) const;

    // --- Help entities ---------------------------------------------------------------
    // A new help vector or help parameter for this geometry, or null.
    KLN2_help_point* create_help_entity(bool unwrapped) const;
    // Candidate pairs of help entities, one on each geometry, written to the
    // two arrays (room for `capacity` pairs) and owned by the caller;
    // answers the number of pairs. Extremal distance (with a variant per
    // pair of kinds), extremes along the unit vector v, meeting places.
    int initial_help_parameters(const KLN2_geometry* other, KLN2_help_point** out_this,
                                KLN2_help_point** out_other, int capacity, bool variant) const;
    int directed_help_parameters(const KLN2_geometry* other, KLN2_help_point** out_this,
                                 KLN2_help_point** out_other, const QTW_vec2& v, int capacity) const;
    int meeting_help_parameters(const KLN2_geometry* other, KLN2_help_point** out_this,
                                KLN2_help_point** out_other, int capacity) const;

    // --- Alignment -------------------------------------------------------------------
    int measure_alignment(const KLN2_geometry* other, const KLN2_dimension_data* data) const;

    // --- Moves -----------------------------------------------------------------------
    void add_translation_onto(const KLN2_geometry* other, KLN2_transform_2d& t) const;
    void rotation_onto(const KLN2_geometry* other, KLN2_transform_2d& t) const;
    void relative_direction_to(const KLN2_geometry* other, bool same_sense, KLN2_transform_2d& t) const;
    void perpendicular_rotation_to(const KLN2_geometry* other, KLN2_transform_2d& t) const;
    void rotation_onto_with_alignment(const KLN2_geometry* other, int alignment, bool flag,
                                      KLN2_transform_2d& t) const;
    void radius_offset_to(const KLN2_geometry* other, KLN2_transform_2d& t) const;
    void major_radius_offset_to(const KLN2_geometry* other, KLN2_transform_2d& t) const;
    void minor_radius_offset_to(const KLN2_geometry* other, KLN2_transform_2d& t) const;
    void transform_onto(const KLN2_geometry* other, KLN2_transform_2d& t) const;
    void symmetric_transform(const KLN2_geometry* other, const KLN2_geometry* axis, int mode,
                             KLN2_transform_2d& out) const;
    void translate_to_match(const KLN2_geometry* other);
    void move_onto(const KLN2_geometry* other);
    void match_radius(const KLN2_geometry* other);
    void match_major_radius(const KLN2_geometry* other);
    void match_minor_radius(const KLN2_geometry* other);
    void rotate_parallel_to(const KLN2_geometry* other);
    void rotate_to_match_direction(const KLN2_geometry* other, bool same_sense);
    void rotate_perpendicular_to(const KLN2_geometry* other);
    void rotate_with_alignment(const KLN2_geometry* other, int alignment, bool flag);
    // Scales the current scale factor onto the other's.
    void scale_ratio_onto(const KLN2_geometry* other, KLN2_transform_2d& t) const;
    // T becomes the other's current transform after the inverse of this one's.
    void relative_transform_onto(const KLN2_geometry* other, KLN2_transform_2d& t) const;
    void pattern_value_offset_to(const KLN2_geometry* other, KLN2_transform_2d& t) const;
    void mirror_between(const KLN2_geometry* g, const KLN2_geometry* axis, int mode);
    void reflect_about(const KLN2_geometry* axis);
    void set_transform_parameters(double amount, double size, int mode);

    // --- Exchanges -----------------------------------------------------------------
    bool regenerate_shape(bool undo);
    bool output_changes(int offset_argument, bool to_profile);

    // --- Data ----------------------------------------------------------------------
    KLN2_transform_copy_set transforms;
    KLN2_transform_2d* transform_cache = nullptr;
    KLN2_transform_2d* saved_transform_cache = nullptr;
    std::uint32_t state_flags = 1;
    std::uint32_t inversion_flags = 0;
    KLN2_geometry_position_cache* position_cache = nullptr;
    // The number its geometry node gives it on creation; orders geometries
    // that are otherwise equal.
    std::int32_t serial_number = 0;

protected:
    // The status-selected transform when it is one copy, else null.
    const KLN2_transform_2d* single_current() const;
    // Moves a held point, turns a held direction, adds the first offset to
    // a held size, as a transformed getter asks.
    QTW_vec2 moved_point(const QTW_vec2& p, bool transformed) const;
    QTW_vec2 turned_direction(const QTW_vec2& d, bool transformed, bool normalised) const;
    double offset_size(double r, bool transformed) const;
    double offset_second_size(double r, bool transformed) const;
    // Whether the read-geometry-on-every-query switch sends the getters of
    // kinds that hold their definition to the base path.
    bool reads_from_outside() const { return manager_globals->host_enquiry; }
    // An identity suited to this kind (a uniformly scalable set carries its
    // untransformed scale direction).
    void set_kind_identity(KLN2_transform_2d& t) const;

private:
    void set_inversion_bit(std::uint32_t bit, bool on) {
        if (on)
            inversion_flags |= bit;
        else
            inversion_flags &= ~bit;
    }
};

// The deleting destructor of a geometry object, as a clean-up action.
void KLN2_destroy_geometry_base(KLN2_geometry_base* geometry);

#endif
