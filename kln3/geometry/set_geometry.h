#ifndef KLN3_GEOMETRY_SET_GEOMETRY_H
#define KLN3_GEOMETRY_SET_GEOMETRY_H

#include "kln3/base/ray_3d.h"
#include "kln3/geometry/geometry.h"

// A host set: whether the host gives it all six freedoms, read once and
// then kept while its immutable data is locked.
class KLN3_API KLN3_set : public KLN3_geometry {
public:
    KLN3_set(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
             KLN3_base_frustum* frustum);
    ~KLN3_set() override;

    bool update_cache(bool check) override;
    bool set_full_dof() override { return m_full_dof; }

private:
    bool m_full_dof = false;
};

// A linear or circular pattern: its start value and ray from the host, its
// period, and whether the host keeps its reference (gref).
class KLN3_API KLN3_pattern_geometry : public KLN3_geometry {
public:
    KLN3_pattern_geometry(KLN3_g3_globals& g, KLN3_application_geometry* application,
                          KLN3_internal_geometry* internal, KLN3_geometry_type type, KLN3_base_frustum* frustum,
                          bool gref);
    ~KLN3_pattern_geometry() override;

    bool update_cache(bool check) override;
    void apply_transform_internal() override;
    KLN3_vec_3d pattern_base_point() override;
    KLN3_dir_3d pattern_direction() override;
    void initialise_pattern_value(double x) override { m_initial_value = x; }
    double initial_pattern_value() override { return m_initial_value; }
    bool initial_frustum_value() override { return m_initial_value_valid; }
    void set_gref(bool b) override { m_gref = b; }
    bool gref() override { return m_gref; }
    void set_ray(const KLN3_ray_3d& ray) override { m_ray = ray; }
    void set_initial_value_invalid() override { m_initial_value_valid = false; }
    bool pattern_periodic() override { return m_period > 0; }
    int pattern_period() const override { return m_period; }
    void set_pattern_period(int n) override { m_period = n; }

private:
    bool m_initial_value_valid = false;
    double m_initial_value = 0.0;
    KLN3_ray_3d m_ray;
    int m_period = -1;
    bool m_gref;
};

#endif
