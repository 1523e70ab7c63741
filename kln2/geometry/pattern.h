#ifndef KLN2_GEOMETRY_PATTERN_H
#define KLN2_GEOMETRY_PATTERN_H

// Pattern geometries: a pattern's value (a distance, an angle, or two
// multipliers) is solved like any other freedom, carried by the first (and
// second) size offset of the transform copies. A linear pattern moves
// instances along a direction, a circular pattern turns them about a centre,
// a 2D pattern combines the directions of two source geometries.

#include "kln2/geometry/geometry.h"

class KLN2_pattern : public KLN2_geometry {
public:
    // A host-defined pattern of the given code.
    KLN2_pattern(void* application, int type, KLN2_g2_globals* g2, KLN2_manager_globals* manager);

    double pattern_value(bool transformed) const override { return offset_size(value, transformed); }
    void set_pattern_count(int n) override { count = n; }
    int pattern_count() const override { return count; }
    // The value becomes x.
    void set_pattern_value(double x) override;

    double value = 0.0;
    std::int32_t count = 0;
};

class KLN2_linear_pattern : public KLN2_pattern {
public:
    KLN2_linear_pattern(void* application, const QTW_vec2& direction, KLN2_g2_globals* g2,
                        KLN2_manager_globals* manager);

    int geometry_class() const override { return 14; }
    void fit_transform(KLN2_transform_2d& t, bool held) const override;
    void store_transformed_definition() override;
    void reset_caches() override;
    QTW_vec2 pattern_direction(bool transformed, bool normalised) const override;
    QTW_vec2 direction(bool transformed, bool normalised) const override {
        return pattern_direction(transformed, normalised);
    }
    bool pattern_maps_instance(const KLN2_geometry* a, const KLN2_geometry* b, int n, double tol_distance,
                               double tol_angle, bool* same_sense) const override;
    bool pattern_maps(const KLN2_geometry* a, const KLN2_geometry* b, int n, double tol,
                      double tol_angle) const override;
    void set_linear_pattern(const QTW_vec2& direction, double v) override;
    void set_linear_pattern_direction(const QTW_vec2& direction) override { held_direction = direction; }
    void move_linear_pattern_to(const QTW_vec2& direction, double v, bool cache_in_status_4) override;

    QTW_vec2 held_direction;
};

class KLN2_circular_pattern : public KLN2_pattern {
public:
    KLN2_circular_pattern(void* application, const QTW_vec2& centre, KLN2_g2_globals* g2,
                          KLN2_manager_globals* manager);

    int geometry_class() const override { return 0; }
    void fit_transform(KLN2_transform_2d& t, bool held) const override;
    void store_transformed_definition() override;
    void reset_caches() override;
    QTW_vec2 pattern_centre(bool transformed) const override { return moved_point(held_centre, transformed); }
    int pattern_orientation() const override { return orientation; }
    double pattern_instance_angle(double x, int n) const override;
    KLN2_geometry* as_circular_pattern() override { return this; }
    int pattern_flag() const override { return flag_value; }
    QTW_vec2 position() const override { return pattern_centre(true); }
    QTW_vec2 base_position() const override { return pattern_centre(false); }
    QTW_vec2 position_at(bool transformed) const override { return pattern_centre(transformed); }
    bool pattern_maps_instance(const KLN2_geometry* a, const KLN2_geometry* b, int n, double tol_distance,
                               double tol_angle, bool* same_sense) const override;
    bool pattern_maps(const KLN2_geometry* a, const KLN2_geometry* b, int n, double tol,
                      double tol_angle) const override;
    void set_circular_pattern(const QTW_vec2& centre, double v) override;
    void set_circular_pattern_centre(const QTW_vec2& centre) override { held_centre = centre; }
    void move_circular_pattern_to(const QTW_vec2& centre, double v, bool cache_in_status_4) override;

    QTW_vec2 held_centre;
    // 1 or -1.
    std::int32_t orientation = 1;
    std::int16_t flag_value = 0;
    double turn_value = 0.0;
};

class KLN2_patt2d : public KLN2_geometry {
public:
    KLN2_patt2d(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager);

    void store_transformed_definition() override;
    void reset_caches() override;
    double pattern_value(bool transformed) const override { return offset_size(value_1, transformed); }
    void pattern_2d_values(double* v1, double* v2, bool transformed) const override;
    double pattern_2d_value_1(bool transformed) const override { return offset_size(value_1, transformed); }
    double pattern_2d_value_2(bool transformed) const override { return offset_second_size(value_2, transformed); }
    void set_pattern_2d_values(double a, double b) override;
    void pattern_2d_directions(QTW_vec2* d1, QTW_vec2* d2, bool transformed) const override;
    KLN2_geometry* as_pattern_2d() override { return this; }

    double value_1 = 0.0;
    double value_2 = 0.0;
    KLN2_geometry* source_1 = nullptr;
    KLN2_geometry* source_2 = nullptr;
};

#endif
