#ifndef KLN2_GEOMETRY_CIRCLE_H
#define KLN2_GEOMETRY_CIRCLE_H

// The circle geometry (type code 2; 10 once its geometry node was split):
// a held centre and radius. The radius changes through the first size
// offset of the transform copies.

#include "kln2/geometry/geometry.h"

class KLN2_circle : public KLN2_geometry {
public:
    // An internal circle.
    KLN2_circle(const QTW_vec2& centre, double radius, KLN2_g2_globals* g2, KLN2_manager_globals* manager);
    // A host circle about (0, 0) with radius 1 until its definition is read.
    KLN2_circle(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager);

    int geometry_class() const override { return 0; }
    void fit_transform(KLN2_transform_2d& t, bool held) const override;
    void store_transformed_definition() override;
    void reset_caches() override;
    QTW_vec2 circle_centre(bool transformed) const override;
    double circle_radius(bool transformed) const override;
    QTW_vec2 position() const override { return circle_centre(true); }
    QTW_vec2 base_position() const override { return circle_centre(false); }
    QTW_vec2 position_at(bool transformed) const override { return circle_centre(transformed); }
    void update_from_host() override;
    void set_circle(const QTW_vec2& centre, double radius) override {
        held_centre = centre;
        held_radius = radius;
    }
    void move_circle_to(const QTW_vec2& centre, double radius, bool cache_in_status_4) override;

    // Whether a circle kind may be inverted (its allow_inversion answers 0).
    static bool may_invert(KLN2_geometry* g);

    QTW_vec2 held_centre{0.0, 0.0};
    double held_radius = 1.0;
};

#endif
