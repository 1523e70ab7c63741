#ifndef V6N_GEOMETRY_POINTS_VSVEC_RELAXER_H
#define V6N_GEOMETRY_POINTS_VSVEC_RELAXER_H

// A surface point in a view: the two silhouette functions of the point and
// the relaxers that move it onto the silhouette, onto the silhouette within
// a plane, or onto a singular point of the silhouette.
//
// The raw function is g = (pu x pv) . V, with V the view direction in a
// parallel view and E - p in a perspective view (E the eye); the
// normalised function is h = n . W with n the unit normal and W the view
// direction, or (E - p) / |E - p| in perspective (the eye vector E itself
// when |E - p| < resabs). Both vanish on the silhouette; h is the cosine of
// the angle between normal and line of sight, comparable with resabs.

#include "v6n/geometry/points/svec_relaxer.h"
#include "v6n/model/primitive_records.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_view;

class V6N_API VZ_svec_normal {
public:
    VZ_svec_normal();
    VZ_svec_normal(VZ_view* view, VZ_svec* point);
    VZ_svec_normal(const VZ_svec_normal& other);
    VZ_svec_normal& operator=(const VZ_svec_normal& other);

    // g and its derivatives up to `order` (0 to 2); no work when prepared
    // already; false when the point's derivatives cannot be had.
    bool prepare_raw(int order);
    // h and its derivatives likewise.
    bool prepare(int order);

    bool relax_to_silhouette();
    // The plane: a point of it, then its unit normal.
    bool relax_to_silhouette_in_plane(VZ_pla3 const& plane);
    bool relax_to_singular_point();
    // The unit tangent of the silhouette through the point.
    VZ_vec3 silhouette_tangent(bool* ok);

    VZ_view* view;
    VZ_svec* point;
    int raw_order;
    // g, g_u, g_v, g_uu, g_uv, g_uv, g_vv.
    double raw[7];
    int unit_order;
    // h, h_u, h_v, h_uu, h_uv, h_uv, h_vv.
    double unit[7];
};

// The base of the view relaxers: the two-parameter relaxer on the record's
// point, whose residuals use g (normalised 0) or h (normalised 1).
class V6N_API VZ_vsvec_relaxer : public VZ_svec_relaxer {
public:
    explicit VZ_vsvec_relaxer(VZ_svec_normal* record);

    ~VZ_vsvec_relaxer() override;
    int residuals(int order) override;
    void put_unknowns() override;
    bool accept(bool converged) override;
    virtual int view_residuals(int order) = 0;
    // The point is accepted when |h| < resabs.
    virtual bool view_accept(bool converged);

protected:
    // The chosen function's values prepared to `order`; false when not.
    bool prepare_function(int order);
    const double* function() const;
    // The order a residual can serve: 1 with the function prepared one
    // order above the residual's own, 0 with only that, else -1.
    int served_order(int order, int residual_order);

    VZ_svec_normal* record;
};

// The nearest silhouette point: F = 0 reached along the gradient of F.
class V6N_API VZ_vsvec_nearpoint_relaxer : public VZ_vsvec_relaxer {
public:
    explicit VZ_vsvec_nearpoint_relaxer(VZ_svec_normal* record) : VZ_vsvec_relaxer(record) {}
    ~VZ_vsvec_nearpoint_relaxer() override;
    int view_residuals(int order) override;
};

// The silhouette point within a plane.
class V6N_API VZ_vsvec_in_plane_relaxer : public VZ_vsvec_relaxer {
public:
    VZ_vsvec_in_plane_relaxer(VZ_svec_normal* record, VZ_vec3 const& plane_point, VZ_vec3 const& plane_normal);
    ~VZ_vsvec_in_plane_relaxer() override;
    void set_normalised(int form) override;
    int view_residuals(int order) override;
    bool view_accept(bool converged) override;
    // Scales both equations by the inverse length of their gradient.
    void set_scales();

    VZ_vec3 plane_point;
    VZ_vec3 plane_normal;
    double value_scale = 1.0;
    double plane_scale = 1.0;
};

// A singular point of the silhouette: the gradient of F vanishes.
class V6N_API VZ_vsvec_sing_relaxer : public VZ_vsvec_relaxer {
public:
    explicit VZ_vsvec_sing_relaxer(VZ_svec_normal* record) : VZ_vsvec_relaxer(record) {}
    ~VZ_vsvec_sing_relaxer() override;
    int view_residuals(int order) override;
    bool view_accept(bool converged) override;
};

#endif
