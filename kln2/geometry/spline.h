#ifndef KLN2_GEOMETRY_SPLINE_H
#define KLN2_GEOMETRY_SPLINE_H

// The spline geometry (type code 5): a 2D NURBS curve whose control points,
// weights and knots the solver may change. It evaluates itself through the
// B-spline kernel, takes its parameter limits, period and discontinuities
// from its knots, and keeps snapshots of its own definition so that the
// spline node and the evaluation stages can save the definition before a
// change, restore it afterwards, and hold one definition per transform
// status. It also keeps the lengths it measured most recently.

#include "kln2/geometry/bs2_curve.h"
#include "kln2/geometry/parametric.h"

#include <algorithm>

// An array that keeps its first N entries inside the object and moves to
// one heap buffer of exactly the length beyond that; new entries are zero.
template <class T, int N>
class KLN2_inline_array {
public:
    KLN2_inline_array() = default;
    KLN2_inline_array(const KLN2_inline_array& other) { assign(other.data(), other.count()); }
    KLN2_inline_array& operator=(const KLN2_inline_array& other) {
        if (this != &other)
            assign(other.data(), other.count());
        return *this;
    }
    ~KLN2_inline_array() {
        if (data_ != inline_)
            delete[] data_;
    }

    T& operator[](int i) { return data_[i]; }
    const T& operator[](int i) const { return data_[i]; }
    int count() const { return count_; }
    T* data() { return data_; }
    const T* data() const { return data_; }

    void clear() { count_ = 0; }
    void resize(int n) {
        if (n < 0)
            n = 0;
        if (n > capacity_) {
            T* fresh = new T[n];
            for (int i = 0; i < count_; ++i)
                fresh[i] = data_[i];
            if (data_ != inline_)
                delete[] data_;
            data_ = fresh;
            capacity_ = n;
        }
        for (int i = count_; i < n; ++i)
            data_[i] = T{};
        count_ = n;
    }
    void assign(const T* values, int n) {
        resize(n);
        for (int i = 0; i < n; ++i)
            data_[i] = values != nullptr ? values[i] : T{};
    }
    void insert_front(const T& value) {
        resize(count_ + 1);
        for (int i = count_ - 1; i > 0; --i)
            data_[i] = data_[i - 1];
        data_[0] = value;
    }
    void swap(KLN2_inline_array& other) {
        KLN2_inline_array tmp(other);
        other = *this;
        *this = tmp;
    }

private:
    T inline_[N]{};
    T* data_ = inline_;
    int count_ = 0;
    int capacity_ = N;
};

class KLN2_spline;

// One snapshot of a spline's definition.
class KLN2_spline_data {
public:
    explicit KLN2_spline_data(KLN2_spline* owner) : spline(owner) {}
    ~KLN2_spline_data();
    KLN2_spline_data(const KLN2_spline_data&) = delete;
    KLN2_spline_data& operator=(const KLN2_spline_data&) = delete;

    // Reads the spline's definition (control points transformed) and, with
    // flags, whether it is closed and rational; builds the snapshot's own
    // B-spline.
    void load(const KLN2_spline* from, bool with_flags);
    // Reads the definition without building a B-spline.
    void capture();
    // Writes the snapshot back into the spline.
    void restore();
    // The snapshot and the spline exchange definitions.
    void exchange();
    void set_control_point(int i, const QTW_vec2& point);
    void set_control_points(const QTW_vec2* points);

    KLN2_spline* spline;
    KLN2_inline_array<QTW_vec2, 10> control_points;
    KLN2_inline_array<double, 16> knots;
    unsigned char with_flags = 0;
    unsigned char not_bounded = 0;
    unsigned char rational = 0;
    KLN2_inline_array<double, 16> weights;
    QTW_vec2 start_direction{1.0, 0.0};
    // Made by load; owned.
    KLN2_bs2_curve* b_spline = nullptr;

private:
    void read_definition(const KLN2_spline* from);
};

// A length measured on a spline, with the definition it was measured on.
struct KLN2_spline_length_entry {
    double length = 0.0;
    double start = 0.0;
    double end = 0.0;
    KLN2_inline_array<QTW_vec2, 10> control_points;
    KLN2_inline_array<double, 16> knots;
};

class KLN2_spline : public KLN2_parametric {
public:
    static constexpr int max_length_entries = 4;

    // A copy of the prototype's definition, rebuilt.
    KLN2_spline(const KLN2_spline& prototype, KLN2_g2_globals* g2);
    // A host spline without a B-spline yet.
    KLN2_spline(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager);
    ~KLN2_spline() override;

    bool evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                             bool transformed, int mode = 2) const override;
    bool evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                        bool transformed) const override;
    QTW_vec2 parametric_direction(bool transformed, bool normalised) const override;
    bool parametric_limits(double* upper, double* lower) const override;
    // The last and first valid knots, moved out to active extensions.
    bool host_parametric_limits(double* upper, double* lower) const override;
    double parametric_period() const override { return period; }
    int parametric_n_discons() const override { return discontinuity_count; }
    bool discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                            bool transformed) const override;
    void set_scale_direction_from(const QTW_vec2& v, bool) override;
    bool curve_length_between(double a, double b, double* out, bool use_integration,
                              bool transformed) const override;
    bool curve_length_across(double a, double b, double* out, bool use_integration, bool transformed) const override;
    void store_transformed_definition() override;
    void reset_caches() override;
    bool spline_flag() const override { return rational != 0; }
    int spline_order() const override;
    int spline_n_control_points() const override;
    QTW_vec2 spline_control_point(int i, bool transformed) const override;
    double spline_weight(int i) const override;
    double spline_knot(int i) const override;
    void set_spline_control_point(int i, const QTW_vec2& point) override;
    void set_spline_weights(const double* weights) override;
    void set_spline_knot(int i, double value) override;
    void transform_spline_curve() override;
    int spline_matches(const KLN2_geometry* other, bool compare_knots) const override;
    KLN2_geometry* as_spline() override { return this; }
    QTW_vec2 position() const override { return position_at(true); }
    QTW_vec2 base_position() const override { return position_at(false); }
    QTW_vec2 position_at(bool transformed) const override;
    void update_from_host() override;
    QTW_vec2 start_direction() const override { return start_dir; }
    QTW_vec2 start_direction_again() const override { return start_dir; }

    // The curve length with the small cache of recent lengths (use_cache).
    bool curve_length_across_cached(double a, double b, double* out, bool use_integration, bool transformed,
                                    bool use_cache) const;

    // Makes (or clears) the main B-spline and sets its basis and weighted
    // control points (weights 1 when none), then update_from_knots.
    void rebuild(bool periodic, bool is_rational, int order, int count, const QTW_vec2* points, const double* weights,
                 const double* knots, bool reload);
    void update_from_knots(bool periodic, bool is_rational, bool reload);
    // Resets the basis from the spline's own order and count and the knots
    // (none when empty).
    void update_basis(const double* knots, int n_knots);
    void select_shape(bool periodic, bool is_rational, bool use_main);
    // Derivatives 0..n at t (position first) into results; derivatives above
    // the degree are 0.
    bool derivatives_at(double t, int n, QTW_vec2* results, bool from_right) const;
    // The interior knots whose multiplicity reaches degree - c + 1.
    void discontinuity_parameters(int continuity, int* count, double* parameters) const;
    // The i-th basis function of order degree + 1 at x (Cox-de Boor).
    double basis_value(int i, double x) const;
    void transform_b_spline(const double (*matrix)[3]);
    void set_shape_mode(int mode) { shape_mode = mode; }

    // The B-spline the spline evaluates (the second shape when selected).
    const KLN2_bs2_curve* b_spline() const { return current_curve != nullptr ? current_curve : main_curve; }
    KLN2_bs2_curve* main_b_spline() const { return main_curve; }

    // Snapshots.
    void make_snapshots();
    void capture_finter() { finter->capture(); }
    void capture_fprevious() { fprevious->capture(); }
    void restore_finter() { finter->restore(); }
    void restore_fprevious() { fprevious->restore(); }
    void exchange_fprevious() { fprevious->exchange(); }
    void exchange_finter() { finter->exchange(); }
    void swap_finter_fprevious() { std::swap(finter, fprevious); }
    void load_all();
    void make_second_shape();
    void capture_for_status() { snapshot_for_status()->capture(); }
    void restore_for_status() { snapshot_for_status()->restore(); }
    KLN2_spline_data* snapshot_for_status() const;

    // The cached lengths.
    void drop_length_entries();
    const KLN2_spline_length_entry* length_lookup(double a, double b) const;
    void length_store(double a, double b, double length) const;

    std::int32_t rational = 0;
    KLN2_bs2_curve* main_curve = nullptr;
    std::int32_t discontinuity_count = 0;
    KLN2_inline_array<double, 16> discontinuity_params;
    KLN2_bs2_curve* current_curve = nullptr;
    KLN2_spline_data* finter = nullptr;
    KLN2_spline_data* fprevious = nullptr;
    KLN2_spline_data* fcomputed = nullptr;
    KLN2_spline_data* fjiggled = nullptr;
    KLN2_spline_data* fjiggled_2 = nullptr;
    KLN2_spline_data* fsecond_shape_cache = nullptr;
    QTW_vec2 start_dir{1.0, 0.0};
    std::int32_t shape_mode = 0;
    unsigned char length_cache_enabled = 1;
    unsigned char use_length_integral = 0;
    mutable std::int32_t length_count = 0;
    mutable std::int32_t length_replace = 1;
    mutable KLN2_spline_length_entry* length_entries[max_length_entries] = {};

private:
    // The parameter clamped into the limits or reduced into the period.
    double into_range(double t) const;
    // The current curve at t from one side, n derivatives, transformed as
    // asked.
    void evaluate_side(double t, bool from_right, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                       QTW_vec2* third, bool transformed) const;
    void delete_snapshots();
};

#endif
