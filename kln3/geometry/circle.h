#ifndef KLN3_GEOMETRY_CIRCLE_H
#define KLN3_GEOMETRY_CIRCLE_H

#include "kln3/base/cir_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_axes.h"

// A circle: its in-plane axes and its centre, axis and radius, cached.
class KLN3_API KLN3_circle : public KLN3_geometry {
public:
    KLN3_circle(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                KLN3_base_frustum* frustum);
    ~KLN3_circle() override;

    bool periodic() override { return true; }
    bool update_cache(bool check) override;
    // The axes are carried along first.
    void apply_transform(bool* handed_to_host, int* n_sizes_changed) override;
    KLN3_vec_3d circle_centre() override;
    KLN3_dir_3d circle_axis() override;
    KLN3_dir_3d x_axis() override;
    KLN3_dir_3d y_axis() override;
    double circle_radius() override;
    // Into [0, 2 pi).
    double parameter_map_into_range(double t) override;

    const KLN3_geometry_axes& axes() const { return m_axes; }

private:
    KLN3_geometry_axes m_axes;
    KLN3_cir_3d m_circle;
};

#endif
