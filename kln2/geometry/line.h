#ifndef KLN2_GEOMETRY_LINE_H
#define KLN2_GEOMETRY_LINE_H

// The line geometry (type code 1): a held point and a held direction (unit
// once read from the host or the profile library). The angular line differs
// only in answering true to is_angular_line; a geometry node asks for it
// when it wants a line whose angle is solved for.

#include "kln2/geometry/geometry.h"

class KLN2_line : public KLN2_geometry {
public:
    // An internal line; the vectors are stored unchanged.
    KLN2_line(const QTW_vec2& point, const QTW_vec2& direction, KLN2_g2_globals* g2, KLN2_manager_globals* manager);
    // A host line through (0, 0) along (1, 0) until its definition is read.
    KLN2_line(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager);
    // A copy of another line.
    explicit KLN2_line(const KLN2_line& line);
    // The internal mirror image of `line` about the line `axis` (both read
    // transformed); its application pointer is the new line itself.
    KLN2_line(const KLN2_geometry& line, const KLN2_geometry& axis, KLN2_g2_globals* g2,
              KLN2_manager_globals* manager);

    int geometry_class() const override { return 1; }
    bool size_change_agrees() const override { return true; }
    void fit_transform(KLN2_transform_2d& t, bool held) const override;
    void store_transformed_definition() override;
    void reset_caches() override;
    QTW_vec2 line_point(bool transformed) const override;
    QTW_vec2 line_direction(bool transformed, bool normalised) const override;
    QTW_vec2 tangent_at_help_point(const KLN2_help_point*) const override { return line_direction(true, true); }
    QTW_vec2 position() const override { return line_point(true); }
    QTW_vec2 base_position() const override { return line_point(false); }
    QTW_vec2 position_at(bool transformed) const override { return line_point(transformed); }
    QTW_vec2 direction(bool transformed, bool normalised) const override {
        return line_direction(transformed, normalised);
    }
    void update_from_host() override;
    void copy_definition_from(const KLN2_geometry* other) override;
    void set_line_point(const QTW_vec2& p) override { held_point = p; }
    void set_line_direction(const QTW_vec2& d) override { held_direction = d; }
    void set_line(const QTW_vec2& p, const QTW_vec2& d) override {
        held_point = p;
        held_direction = d;
    }
    void move_line_to(const QTW_vec2& target_point, const QTW_vec2& target_direction,
                      bool cache_in_status_4) override;

    QTW_vec2 held_point{0.0, 0.0};
    QTW_vec2 held_direction{1.0, 0.0};
};

class KLN2_angular_line : public KLN2_line {
public:
    KLN2_angular_line(const QTW_vec2& point, const QTW_vec2& direction, KLN2_g2_globals* g2,
                      KLN2_manager_globals* manager)
        : KLN2_line(point, direction, g2, manager) {}
    KLN2_angular_line(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
        : KLN2_line(application, g2, manager) {}
    bool is_angular_line() const override { return true; }
};

#endif
