#ifndef TESTS_KLN3_BASE_GEOMETRY_FAKES_H
#define TESTS_KLN3_BASE_GEOMETRY_FAKES_H

// Stand-ins for the collaborators of the geometric value classes: a solver
// geometry with a fixed position and direction, a help point that only
// records a position, and a primitive of any kind that records how it was
// called back.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "kln3/base/dir_3d.h"
#include "kln3/geometry/help_point.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/geometry.h"

#include "system_fixture.h"

// A 3D system with the default resolutions (L = 1e-8, A = 1e-11) and its
// linear accuracy set from them (lambda = 4.440892098500626e-13).
struct geometry_system : test_system {
    geometry_system() { globals.set_linear_accuracy_from_resolutions(); }
    double L() const { return globals.resabs(); }
    double A() const { return globals.resnor(); }
    double lambda() const { return g3_unshared.linear_accuracy; }
};

// The system the fake geometries belong to; they never move, so one shared
// system serves them all.
inline KLN3_g3_globals& fake_geometry_globals()
{
    static geometry_system system;
    return system.globals;
}

class fake_geometry : public KLN3_geometry {
public:
    fake_geometry(KLN3_geometry_type type, KLN3_geometry_type_bp bit, const KLN3_vec_3d& position,
                  const KLN3_dir_3d& direction, int parallel_class = 0, int direction_class = 0)
        : KLN3_geometry(fake_geometry_globals(), type, bit), m_position(position),
          m_direction(direction)
    {
        set_parallel_class(parallel_class);
        make_class_holders();
        for (int t = 0; t < KLN3_N_TT_TYPES; ++t)
            set_direction_class(static_cast<KLN3_tt_type>(t), direction_class);
    }
    // Every kind's position and direction queries answer the fixed values.
    KLN3_vec_3d point_value() override { return m_position; }
    KLN3_vec_3d line_base_point() override { return m_position; }
    KLN3_vec_3d plane_base_point() override { return m_position; }
    KLN3_vec_3d circle_centre() override { return m_position; }
    KLN3_vec_3d ellipse_centre() override { return m_position; }
    KLN3_vec_3d cylinder_centre() override { return m_position; }
    KLN3_vec_3d sphere_centre() override { return m_position; }
    KLN3_vec_3d torus_centre() override { return m_position; }
    KLN3_vec_3d cone_centre() override { return m_position; }
    KLN3_vec_3d spin_centre() override { return m_position; }
    KLN3_vec_3d pattern_base_point() override { return m_position; }
    KLN3_dir_3d line_direction() override { return m_direction; }
    KLN3_dir_3d plane_normal() override { return m_direction; }
    KLN3_dir_3d circle_axis() override { return m_direction; }
    KLN3_dir_3d ellipse_axis() override { return m_direction; }
    KLN3_dir_3d cylinder_axis_dir() override { return m_direction; }
    KLN3_dir_3d torus_axis_dir() override { return m_direction; }
    KLN3_dir_3d cone_axis_dir() override { return m_direction; }
    KLN3_dir_3d spin_direction() override { return m_direction; }
    KLN3_dir_3d sweep_direction() override { return m_direction; }
    KLN3_dir_3d pcurve_direction() override { return m_direction; }
    KLN3_dir_3d pattern_direction() override { return m_direction; }

private:
    KLN3_vec_3d m_position;
    KLN3_dir_3d m_direction;
};

inline fake_geometry point_geometry(const KLN3_vec_3d& p)
{
    return fake_geometry(KLN3_GT_POINT, 0x1, p, KLN3_dir_3d::z_dir());
}

class fake_help_point : public KLN3_help_point {
public:
    explicit fake_help_point(KLN3_g3_globals& g) : KLN3_help_point(g) {}
    KLN3_help_point* clone() const override { return new fake_help_point(*this); }
    KLN3_vec_3d vector() override { return position; }
    void uv_parameters(double* pu, double* pv) const override
    {
        *pu = u;
        *pv = v;
    }
    bool has_uv_parameters() const override { return true; }
    bool has_vector() const override { return true; }
    void set_value(double) override {}
    void set_value(const KLN3_vec_3d& p) override
    {
        position = p;
        ++writes;
    }
    void set_value(KLN3_help_point* other) override { position = other->vector(); }
    void set_uv_values(double nu, double nv) override
    {
        u = nu;
        v = nv;
    }

    KLN3_vec_3d position;
    double u = 0.0;
    double v = 0.0;
    int writes = 0;
};

// A primitive of a chosen kind that records the arguments of the calls a
// point hands over to it.
class recording_primitive : public KLN3_geo_3d {
public:
    explicit recording_primitive(KLN3_geometry_type kind) : m_kind(kind) {}
    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return m_kind; }
    bool measured_distance(KLN3_g3_globals&, KLN3_geo_3d* other, double* out) override
    {
        distance_asked_by = other;
        *out = 42.0;
        return true;
    }
    using KLN3_geo_3d::near_point;
    bool near_point(KLN3_g3_globals&, KLN3_vec_3d* mine, KLN3_vec_3d* theirs, KLN3_geo_3d* other,
                    bool) override
    {
        near_mine = mine;
        near_theirs = theirs;
        near_other = other;
        *mine = KLN3_vec_3d(7.0, 8.0, 9.0);
        return false;
    }
    bool turning_point(KLN3_g3_globals&, KLN3_help_point* start, KLN3_geo_3d* other,
                       KLN3_help_point* other_start, KLN3_help_point* result,
                       KLN3_help_point* other_result, KLN3_nr_info*, bool,
                       KLN3_nr_data_manager* manager) override
    {
        turn_args[0] = start;
        turn_args[1] = other_start;
        turn_args[2] = result;
        turn_args[3] = other_result;
        turn_other = other;
        turn_manager = manager;
        return true;
    }
    bool surface_normal_uv(KLN3_g3_globals&, double u, double v, KLN3_dir_3d* out) override
    {
        normal_u = u;
        normal_v = v;
        *out = KLN3_dir_3d::y_dir();
        return true;
    }

    KLN3_geo_3d* distance_asked_by = nullptr;
    KLN3_vec_3d* near_mine = nullptr;
    KLN3_vec_3d* near_theirs = nullptr;
    KLN3_geo_3d* near_other = nullptr;
    KLN3_help_point* turn_args[4] = {};
    KLN3_geo_3d* turn_other = nullptr;
    KLN3_nr_data_manager* turn_manager = reinterpret_cast<KLN3_nr_data_manager*>(1);
    double normal_u = -1.0;
    double normal_v = -1.0;

private:
    KLN3_geometry_type m_kind;
};

inline std::uint64_t bits_of(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// A direction of unit length made from arbitrary coordinates.
inline KLN3_dir_3d unit(double x, double y, double z)
{
    return small_normal(KLN3_vec_3d(x, y, z));
}

// Random unit directions and points for the randomised cases; every test
// seeds its own generator, so a failure replays.
struct random_geometry {
    explicit random_geometry(std::uint32_t seed) : engine(seed) {}
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine); }
    KLN3_vec_3d point(double size = 10.0)
    {
        return KLN3_vec_3d(uniform(-size, size), uniform(-size, size), uniform(-size, size));
    }
    KLN3_dir_3d direction()
    {
        for (;;) {
            const KLN3_vec_3d v = point(1.0);
            if (v.length() > 0.1)
                return small_normal(v);
        }
    }
    std::mt19937 engine;
};

#endif
