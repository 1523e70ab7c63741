#ifndef KLN3_GEOMETRY_POINT_H
#define KLN3_GEOMETRY_POINT_H

#include "kln3/geometry/geometry.h"

// A point: the position the host (or its maker) gave it, cached.
class KLN3_API KLN3_point : public KLN3_geometry {
public:
    KLN3_point(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
               KLN3_base_frustum* frustum);
    // A bare point at a position.
    KLN3_point(KLN3_g3_globals& g, const KLN3_vec_3d& p);
    // A bare point with the transform copies of other, where other stands
    // untransformed, so that both answer the same position.
    explicit KLN3_point(KLN3_geometry* other);
    ~KLN3_point() override;

    bool update_cache(bool check) override;
    void apply_transform_internal() override;
    // Only a point without a host geometry takes a new position.
    void set_value(const KLN3_vec_3d& v) override;
    KLN3_vec_3d point_value() override;

    // The cached position.
    KLN3_vec_3d vec() const { return m_point; }

private:
    KLN3_vec_3d m_point;
};

#endif
