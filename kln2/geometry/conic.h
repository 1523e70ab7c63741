#ifndef KLN2_GEOMETRY_CONIC_H
#define KLN2_GEOMETRY_CONIC_H

// The conic geometry (type code 6): a rational quadratic curve over the
// parameter range 0 to 1 defined by its control points and the shape value
// rho (below 1/2 an ellipse arc, 1/2 a parabola, above a hyperbola). The
// curve itself is a conic curve of the B-spline and conic kernel. The conic
// keeps records of its definition: two saved ones, one per group of
// transform statuses, and a working record whose curve can stand in for
// its own.

#include "kln2/geometry/parametric.h"
#include "kln2/geometry/small_array.h"

class KLN2_cc_curve;
class KLN2_conic;

// One saved definition of a conic.
class KLN2_conic_data {
public:
    explicit KLN2_conic_data(KLN2_conic* owner) : conic(owner), points(0) {}
    ~KLN2_conic_data();
    KLN2_conic_data(const KLN2_conic_data&) = delete;
    KLN2_conic_data& operator=(const KLN2_conic_data&) = delete;

    QTW_vec2 control_point(int i) const { return points[i]; }
    double rho_value() const { return rho; }
    // Grows the record to hold point i when it does not.
    void set_point(const QTW_vec2& point, int i);
    void copy_points_from(const KLN2_conic_data& other);

    KLN2_conic* conic;
    KLN2_small_vec2_array10 points;
    double rho = 0.0;
    // A curve made from points and rho; owned, null until made.
    KLN2_cc_curve* bezier = nullptr;
};

class KLN2_conic : public KLN2_parametric {
public:
    // Flags of the conic information.
    static constexpr std::uint32_t DIRECTION_KNOWN = 0x80u;
    static constexpr std::uint32_t INFORMATION_KNOWN = 0x700u;

    // A host conic without control points yet.
    KLN2_conic(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager);
    // A copy of the source's curve, class, kind, rho and rho bounds.
    KLN2_conic(const KLN2_conic& source, KLN2_g2_globals* g2);
    ~KLN2_conic() override;

    bool evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                             bool transformed, int mode = 2) const override;
    bool evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                        bool transformed) const override;
    QTW_vec2 parametric_direction(bool transformed, bool normalised) const override;
    bool parametric_limits(double* upper, double* lower) const override;
    bool host_parametric_limits(double*, double*) const override { return false; }
    double parametric_period() const override { return 0.0; }
    int parametric_n_discons() const override { return 0; }
    void store_transformed_definition() override;
    void reset_caches() override;
    int conic_kind() const override { return conic_kind_value; }
    bool conic_kind_valid() const override { return conic_kind_value < 3; }
    int conic_class() const override { return conic_class_value; }
    void set_conic_rho(double x) override;
    double conic_rho() const override;
    void conic_rho_bounds(double* lower, double* upper) const override;
    int conic_n_control_points() const override;
    QTW_vec2 conic_control_point(int i, bool transformed) const override;
    void set_conic_control_point(int i, const QTW_vec2& point) override;
    bool update_conic_information() override;
    void transform_conic_curve() override;
    double conic_parameter() const override { return conic_value; }
    QTW_vec2 conic_point_a(bool transformed) const override { return moved_point(point_a, transformed); }
    QTW_vec2 conic_point_b(bool transformed) const override { return moved_point(point_b, transformed); }
    QTW_vec2 position() const override { return position_at(true); }
    QTW_vec2 base_position() const override { return position_at(false); }
    QTW_vec2 position_at(bool transformed) const override;
    void update_from_host() override;

    // The curve every conic operation uses.
    KLN2_cc_curve* curve_in_use() const { return alternate_curve != nullptr ? alternate_curve : curve; }
    // Off: the own curve again; else the working record's curve.
    void use_working_curve(bool off);
    void set_rho_bounds(double lower, double upper);
    // Class 0: [x, 0.5 - x]; 1: [0.5, 0.5]; 2: [x + 0.5, 1 - x].
    void set_rho_bounds_for_class(int conic_class, double x);
    void set_conic_kind(int kind);
    void set_n_control_points(int n);
    void set_control_points(const QTW_vec2* points);

    // Rho and every control point (transformed) into the record.
    void store_into(KLN2_conic_data* record) const;
    // Every control point and rho from the record, then the information.
    void restore_from(const KLN2_conic_data* record);
    // Rho and the control points (untransformed) change places with the
    // record's, then the information.
    void exchange_with(KLN2_conic_data* record);
    // Stores into the record and makes its curve afresh.
    void refresh_record(KLN2_conic_data* record) const;
    void store_saved_a() { store_into(saved_record_a); }
    void store_saved_b() { store_into(saved_record_b); }
    void exchange_with_saved_b() { exchange_with(saved_record_b); }
    void exchange_with_record_a() { exchange_with(saved_record_a); }
    void exchange_saved_records();
    void restore_saved_b() { restore_from(saved_record_b); }
    void refresh_all_records();
    void make_working_record();
    void store_selected_record() { store_into(selected_record()); }
    void restore_selected_record() { restore_from(selected_record()); }
    // As transform_conic_curve with the given transform.
    void transform_by(const KLN2_transform_2d& t);
    // The copy record of the status group in force.
    KLN2_conic_data* selected_record() const;

    std::int32_t conic_kind_value = 0;
    std::int32_t conic_class_value = 1;
    double rho_lower;
    double rho_upper;
    KLN2_cc_curve* curve;
    KLN2_cc_curve* alternate_curve = nullptr;
    double conic_value = 1.0;
    QTW_vec2 point_a{0.0, 0.0};
    QTW_vec2 point_b{0.0, 0.0};
    std::uint32_t conic_flags = 0;
    KLN2_conic_data* saved_record_a;
    KLN2_conic_data* saved_record_b;
    KLN2_conic_data* copy_records[3];
    std::int64_t reserved = 0;
    KLN2_conic_data* working_record = nullptr;

private:
    void set_accuracies(KLN2_cc_curve* c) const;
    void make_records();
};

#endif
