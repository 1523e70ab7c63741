#ifndef KLN2_GEOMETRY_COPY_PARAMETRIC_H
#define KLN2_GEOMETRY_COPY_PARAMETRIC_H

// A parametric curve whose shape is that of another parametric curve (its
// source) carried by a rigid copy transform. The copy answers every curve
// query by asking its source and mapping the answer through T, the transform
// that carries the source's present frame (the position and direction of
// its base curve) onto the copy's reference frame, followed by the copy's
// own current transform when a transformed answer is asked. So the copy
// keeps its place while the source moves, and it reports to the host how
// the transform between them changes.

#include "kln2/geometry/parametric.h"

class KLN2_copy_parametric : public KLN2_parametric {
public:
    // A copy of a source curve under a copy transform (copied); internal.
    KLN2_copy_parametric(KLN2_geometry* source, const KLN2_transform_2d& copy_transform, KLN2_g2_globals* g2,
                         KLN2_manager_globals* manager);
    // A host copy without a source yet and the identity as copy transform.
    KLN2_copy_parametric(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager);

    int type_code() const override;
    void placement_in_copy(KLN2_placement& out, int i) const override;
    bool evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                             bool transformed, int mode = 2) const override;
    bool evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                        bool transformed) const override;
    bool third_derivative_at(double t, QTW_vec2* out, int side, bool transformed) const override;
    QTW_vec2 parametric_direction(bool transformed, bool normalised) const override;
    bool parametric_limits(double* upper, double* lower) const override;
    bool host_parametric_limits(double* upper, double* lower) const override;
    bool is_bounded() const override;
    double parametric_period() const override;
    int parametric_n_discons() const override;
    bool discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                            bool transformed) const override;
    double parameter_resolution() const override;
    QTW_vec2 tangent_at_help_point(const KLN2_help_point* help_point) const override;
    bool has_extension() const override;
    void set_copied_curve(KLN2_geometry* curve) override { source = curve; }
    KLN2_geometry* copied_origin() const override;
    KLN2_geometry* copied_origin_curve() const override;
    bool is_copy_parametric() const override { return true; }
    void update_copy_parametric(int flag) override;
    int copy_parametric_transform(KLN2_transform_2d* out, bool include_current) const override;
    QTW_vec2 position() const override { return position_at(true); }
    QTW_vec2 base_position() const override { return position_at(false); }
    QTW_vec2 position_at(bool transformed) const override;
    QTW_vec2 direction(bool transformed, bool normalised) const override {
        return parametric_direction(transformed, normalised);
    }
    void update_from_host() override;

    // Places the reference frame where the copy transform puts the source's
    // base-curve position and direction (both untransformed).
    void refresh_reference();
    // Tells the host the transform T between the copy and its source.
    void report_copy_transform(const KLN2_geometry* source_curve, const KLN2_transform_2d& t, int flag) const;

    KLN2_geometry* source = nullptr;
    KLN2_transform_2d copy_transform;
    QTW_vec2 frame_position{0.0, 0.0};
    QTW_vec2 frame_direction{1.0, 0.0};
    unsigned char fixed = 0;

private:
    KLN2_transform_2d t_of(bool include_current) const;
    void map(const KLN2_transform_2d& t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
             QTW_vec2* third) const;
};

#endif
