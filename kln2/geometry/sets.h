#ifndef KLN2_GEOMETRY_SETS_H
#define KLN2_GEOMETRY_SETS_H

// Set geometries: a rigid set (type 9), a scalable set (7) and a uniformly
// scalable set (8), whose only datum is a scale direction. Every transform
// copy of a uniformly scalable set carries its untransformed scale
// direction as the axis of its scale part.

#include "kln2/geometry/geometry.h"

class KLN2_set : public KLN2_geometry {
public:
    KLN2_set(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager, bool internal)
        : KLN2_geometry(application, 9, g2, manager, internal) {}
    void reset_caches() override {}
};

class KLN2_scalable_set : public KLN2_geometry {
public:
    KLN2_scalable_set(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager, bool internal)
        : KLN2_geometry(application, 7, g2, manager, internal) {}
    void reset_caches() override {}
};

class KLN2_uni_scalable_set : public KLN2_geometry {
public:
    KLN2_uni_scalable_set(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager, bool internal);

    int geometry_class() const override { return 8; }
    void store_transformed_definition() override;
    void reset_caches() override;
    double scale_factor(bool transformed) const override;
    QTW_vec2 scale_direction(bool transformed, bool normalised) const override;
    void set_scale_direction_from(const QTW_vec2& v, bool transformed) override;
    QTW_vec2 direction(bool transformed, bool normalised) const override {
        return scale_direction(transformed, normalised);
    }
    void update_from_host() override;
    void set_scale_direction(const QTW_vec2& d) override { held_scale_direction = d; }

    QTW_vec2 held_scale_direction{0.0, 1.0};
    std::int32_t spare = 0;
};

#endif
