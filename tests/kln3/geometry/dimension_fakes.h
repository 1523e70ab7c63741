#ifndef TESTS_KLN3_GEOMETRY_DIMENSION_FAKES_H
#define TESTS_KLN3_GEOMETRY_DIMENSION_FAKES_H

// Stand-ins for the collaborators of the dimension records: bare geometries
// that can be given a host or an internal geometry, a dimension-data help
// point record that logs what is asked of it, and an internal dimension with
// help points whose records the tests hand over.

#include "kln3/geometry/dd_help_point.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/internal_dimension.h"

#include "kln3/base/system_fixture.h"

// The system of the bare geometries; they never move.
inline KLN3_g3_globals& bare_geometry_globals()
{
    static test_system system;
    return system.globals;
}

class test_geometry : public KLN3_geometry {
public:
    explicit test_geometry(KLN3_geometry_type type = KLN3_GT_POINT, KLN3_geometry_type_bp bit = 0x1)
        : KLN3_geometry(bare_geometry_globals(), type, bit)
    {
        make_class_holders();
    }
    // Every kind's position and direction queries answer the fixed values.
    KLN3_vec_3d point_value() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d line_base_point() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d plane_base_point() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d circle_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d ellipse_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d cylinder_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d sphere_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d torus_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d cone_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d spin_centre() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_vec_3d pattern_base_point() override { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    KLN3_dir_3d line_direction() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d plane_normal() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d circle_axis() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d ellipse_axis() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d cylinder_axis_dir() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d torus_axis_dir() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d cone_axis_dir() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d spin_direction() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d sweep_direction() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d pcurve_direction() override { return KLN3_dir_3d::z_dir(); }
    KLN3_dir_3d pattern_direction() override { return KLN3_dir_3d::z_dir(); }
    using KLN3_geometry::direction_class;
};

inline KLN3_application_geometry* host(int i) { return reinterpret_cast<KLN3_application_geometry*>(0x1000 + 16 * i); }

class fake_record : public KLN3_dd_help_point {
public:
    fake_record(KLN3_g3_globals& g, int* deleted, bool parameter = true, bool uv = false)
        : KLN3_dd_help_point(g), m_deleted(deleted), m_parameter(parameter), m_uv(uv)
    {
    }
    ~fake_record() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    bool is_help_parameter() const override { return m_parameter; }
    bool has_uv_parameters() const override { return m_uv; }
    KLN3_vec_3d vector() override { return position; }
    double parameter() override { return t; }
    void uv_parameters(double* pu, double* pv, KLN3_geometry* frame) override
    {
        *pu = u;
        *pv = v;
        last_frame = frame;
    }
    void set_help_parameter(double x) override { t = x; }
    void set_help_vector(const KLN3_vec_3d& p, KLN3_geometry* frame) override
    {
        position = p;
        last_frame = frame;
    }
    void set_help_point(KLN3_help_point*, KLN3_geometry* frame) override { last_frame = frame; }
    void set_help_uv_parameters(double nu, double nv, KLN3_geometry* frame) override
    {
        u = nu;
        v = nv;
        last_frame = frame;
    }
    void commit_current() override { ++commits; }
    void write_current(KLN3_help_point* h) override
    {
        written_unmapped = h->unmapped();
        h->set_value(position);
    }
    void write_original(KLN3_help_point*) override {}
    void use_dynamic_undo() override { ++undo_steps; }
    void reset_for_resolve() override { ++resolve_resets; }
    void reset_for_compute() override
    {
        ++compute_resets;
        locks_at_compute_reset = compute_lock_first() + compute_lock_second();
    }
    void toggle_with_start() override { ++undo_steps; }
    void toggle_with_inter() override { ++undo_steps; }
    void set_at_identity() override { ++undo_steps; }
    void set_inter_from_current() override { ++undo_steps; }
    void reset_all_transforms() override { ++undo_steps; }

    KLN3_vec_3d position{0.0, 0.0, 0.0};
    double t = 0.0;
    double u = 0.0;
    double v = 0.0;
    KLN3_geometry* last_frame = reinterpret_cast<KLN3_geometry*>(1);
    bool written_unmapped = false;
    int commits = 0;
    int undo_steps = 0;
    int resolve_resets = 0;
    int compute_resets = 0;
    int locks_at_compute_reset = -1;

private:
    int* m_deleted;
    bool m_parameter;
    bool m_uv;
};

// A contact dimension with help points, whose records the tests hand over.
class contact_with_records : public KLN3_rnv_dim_tvhp {
public:
    contact_with_records(KLN3_g3_globals& g, double value, KLN3_geometry* g1, KLN3_geometry* g2)
        : KLN3_internal_dimension(g), KLN3_rnv_dim_tvhp(g, static_cast<dimension_type>(0), value, g1, g2, nullptr,
                                                        nullptr)
    {
    }
    using KLN3_int_dim_hp::set_help_point_record;
};

#endif
