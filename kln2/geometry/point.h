#ifndef KLN2_GEOMETRY_POINT_H
#define KLN2_GEOMETRY_POINT_H

// The point geometry (type code 0): a held position, filled from the host
// or the profile library when the point is defined there.

#include "kln2/geometry/geometry.h"

class KLN2_point : public KLN2_geometry {
public:
    // An internal point.
    KLN2_point(const QTW_vec2& position, KLN2_g2_globals* g2, KLN2_manager_globals* manager);
    // A host point at (0, 0) until its definition is read.
    KLN2_point(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager);

    int geometry_class() const override { return 0; }
    bool size_change_agrees() const override { return true; }
    void fit_transform(KLN2_transform_2d& t, bool held) const override;
    void store_transformed_definition() override;
    void reset_caches() override;
    QTW_vec2 point_position(bool transformed) const override;
    QTW_vec2 position() const override { return point_position(true); }
    QTW_vec2 base_position() const override { return point_position(false); }
    QTW_vec2 position_at(bool transformed) const override { return point_position(transformed); }
    void update_from_host() override;
    void copy_definition_from(const KLN2_geometry* other) override;
    void set_point_position(const QTW_vec2& p) override { held_position = p; }
    void set_base_translation_to(const QTW_vec2& target) override;
    void move_point_to(const QTW_vec2& target, bool cache_in_status_4) override;

    QTW_vec2 held_position{0.0, 0.0};
};

#endif
