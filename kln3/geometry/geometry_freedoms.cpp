#include <cmath>

#include "kln3/include/kln3_types.h"
#include "kln3/base/angle.h"
#include "kln3/base/globals.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_lines.h"
#include "kln3/geometry/geometry_sizes.h"
#include "kln3/geometry/internal_geometry.h"

// How many freedoms a geometry has, how they split into positional, angular
// and size freedoms, access to the size freedoms, and the comparison of two
// states of one geometry component by component.

namespace {

constexpr unsigned int direction_mask = 0x180be15eu;
constexpr unsigned int planar_curve_mask = 0x30106u;
constexpr double pi = 3.141592653589793;

bool in(int t, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == t)
            return true;
    return false;
}

// The current transform of g, or the identity when none applies.
KLN3_transform_3d current_transform(const KLN3_geometry* g)
{
    const KLN3_transform_3d* t = g->transform();
    return t ? *t : KLN3_transform_3d();
}

// Whether two directions differ: not parallel within a, or reversed.
bool direction_changed(const KLN3_dir_3d& t, const KLN3_dir_3d& o, double a)
{
    return (o * t).length() > a || t.vec_3d() % o.vec_3d() < -0.5;
}

}  // namespace

int KLN3_geometry::n_positional_dofs(KLN3_alias_type a) const
{
    const int t = alias_type(a);
    if (in(t, {0, 2, 3, 6, 7, 8, 9, 10, 13, 14, 15, 17, 19}))
        return 3;
    if (in(t, {1, 5, 12, 16, 21}))
        return 2;
    return t == 4 ? 1 : 0;
}

int KLN3_geometry::n_angular_dofs(KLN3_alias_type a) const
{
    const int t = alias_type(a);
    if (in(t, {3, 9, 10, 12, 14, 15, 16, 17, 19}))
        return 3;
    return (type_bp() & direction_mask) != 0 ? 2 : 0;
}

int KLN3_geometry::n_parameters(KLN3_alias_type a) const
{
    const int t = alias_type(a);
    if (in(t, {3, 9, 10, 12, 16}))
        return 1;
    if (in(t, {7, 8, 13, 14, 15}))
        return 2;
    return 0;
}

int KLN3_geometry::n_internal_dof() const
{
    const int t = type();
    if (in(t, {2, 5, 6, 8, 20, 21}))
        return 1;
    return t == 7 ? 2 : 0;
}

int KLN3_geometry::n_internal_dof_move_eval() const
{
    const int t = type();
    if (in(t, {2, 5, 6, 20, 21}))
        return 1;
    return in(t, {3, 7, 8}) ? 2 : 0;
}

double KLN3_geometry::internal_freedom(int index)
{
    switch (static_cast<int>(type())) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        return KLN3_geometry_radius(this);
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_TORUS:
        return index == 0 ? KLN3_geometry_major_radius(this) : KLN3_geometry_minor_radius(this);
    case KLN3_GT_CONE:
        return index == 0 ? KLN3_geometry_half_angle(this) : KLN3_geometry_cone_radius(this);
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
        return KLN3_geometry_pattern_value(this);
    default:
        return 0.0;
    }
}

void KLN3_geometry::set_internal_freedom(int index, double value)
{
    switch (static_cast<int>(type())) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        concatenate_offset(value - KLN3_geometry_radius(this), 0);
        break;
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_TORUS:
        if (index == 0)
            concatenate_offset(value - KLN3_geometry_major_radius(this), 0);
        else
            concatenate_offset(value - KLN3_geometry_minor_radius(this), 1);
        break;
    case KLN3_GT_CONE:
        if (index == 0)
            concatenate_offset(value - KLN3_geometry_half_angle(this), 0);
        else
            concatenate_offset(value - KLN3_geometry_cone_radius(this), 1);
        break;
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN: {
        // The pattern value is its initial value plus offset 0, which is
        // replaced rather than accumulated.
        const double* offset = intf_offset(0);
        const double initial = KLN3_geometry_pattern_value(this) - (offset ? *offset : 0.0);
        set_intf_offset(value - initial, 0);
        break;
    }
    default:
        break;
    }
}

double KLN3_geometry::measured_internal_freedom(int dimension_type)
{
    switch (static_cast<int>(type())) {
    case KLN3_GT_CIRCLE:
        return circle_radius();
    case KLN3_GT_CYLINDER:
        return cylinder_radius();
    case KLN3_GT_SPHERE:
        return sphere_radius();
    case KLN3_GT_ELLIPSE:
        return dimension_type == KLN3_MINOR_RADIUS ? ellipse_minor_radius() : ellipse_major_radius();
    case KLN3_GT_TORUS:
        return dimension_type == KLN3_MINOR_RADIUS ? torus_minor_radius() : torus_major_radius();
    case KLN3_GT_CONE:
        return cone_half_angle();
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
        return pattern_value();
    default:
        return 0.0;
    }
}

int KLN3_geometry::internal_freedom_number(int dimension_type) const
{
    const int t = type();
    return (t == KLN3_GT_ELLIPSE || t == KLN3_GT_TORUS) && dimension_type == KLN3_MINOR_RADIUS ? 1 : 0;
}

int KLN3_geometry::internal_freedom_class_number(int dimension_type) const
{
    return dimension_type == KLN3_MINOR_RADIUS ? internal_freedom_2_class() : internal_freedom_1_class();
}

void KLN3_geometry::set_internal_freedom_class_number(int dimension_type, int number)
{
    if (dimension_type == KLN3_MINOR_RADIUS)
        set_internal_freedom_2_class(number);
    else
        set_internal_freedom_1_class(number);
}

bool KLN3_geometry::equal_internal_freedoms(KLN3_geometry* other)
{
    KLN3_g3_globals& g = g3_globals();
    const double r = g.resabs();
    const double a = g.resnor();
    switch (static_cast<int>(type())) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        return std::fabs(KLN3_geometry_radius(this) - KLN3_geometry_radius(other)) < r;
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_TORUS:
        return std::fabs(KLN3_geometry_major_radius(this) - KLN3_geometry_major_radius(other)) < r &&
               std::fabs(KLN3_geometry_minor_radius(this) - KLN3_geometry_minor_radius(other)) < r;
    case KLN3_GT_CONE:
        return std::fabs(KLN3_geometry_half_angle(this) - KLN3_geometry_half_angle(other)) < a;
    case KLN3_GT_LINEAR_PATTERN:
        return std::fabs(KLN3_geometry_pattern_value(this) - KLN3_geometry_pattern_value(other)) < r;
    case KLN3_GT_CIRCULAR_PATTERN:
        return std::fabs(KLN3_geometry_pattern_value(this) - KLN3_geometry_pattern_value(other)) < a;
    default:
        return 0.0 < r;
    }
}

bool KLN3_geometry::get_dimensionable_aliases_for_dof(
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_alias_type, 128>& aliases) const
{
    const int t = type();
    if (t < 0 || t > 30)
        return false;
    switch (t) {
    case 0: case 1: case 4: case 12: case 14: case 15: case 16:
        aliases.push(KLN3_ALIAS_NONE);
        break;
    case 2:
        aliases.push(KLN3_ALIAS_CENTRE);
        aliases.push(KLN3_ALIAS_NONE);
        aliases.push(KLN3_ALIAS_PLANE);
        break;
    case 3: case 9: case 10: case 11:
        aliases.push(KLN3_ALIAS_NONE);
        if (has_a_plane())
            aliases.push(KLN3_ALIAS_PLANE);
        break;
    case 5: case 6:
        aliases.push(KLN3_ALIAS_CENTRE);
        break;
    case 7:
        aliases.push(KLN3_ALIAS_CENTRE);
        aliases.push(KLN3_ALIAS_RIGID);
        aliases.push(KLN3_ALIAS_PLANE);
        break;
    case 8: case 13:
        aliases.push(KLN3_ALIAS_CENTRE);
        aliases.push(KLN3_ALIAS_NONE);
        break;
    default:
        break;
    }
    return true;
}

int KLN3_geometry::underdefined_components(KLN3_geometry* other, double l, double a)
{
    KLN3_g3_globals& g = g3_globals();
    int bits = 0;
    bool changed = false;
    const KLN3_dir_3d dt = direction();
    if ((type_bp() & direction_mask) != 0) {
        if (direction_changed(dt, other->direction(), a)) {
            bits |= 0x1;
            changed = true;
        }
    }
    const KLN3_vec_3d vt = value();
    const KLN3_vec_3d vo = other->value();
    const KLN3_ray_3d line(vt, dt);
    const KLN3_pla_3d plane(vt, dt);
    auto line_test = [&] {
        if (line.distance_to_vec(g, vo) > l)
            bits |= 0x2;
    };
    auto plane_test = [&] {
        if (changed)
            bits |= 0x4;
        else if (plane.distance_to_vec(g, vo) > l)
            bits |= 0x4;
    };
    auto planar_radial_tail = [&] {
        if (std::fabs(KLN3_geometry_minor_radius(this) - KLN3_geometry_minor_radius(other)) > l)
            bits |= 0x80;
        if (changed) {
            bits |= 0x2 | 0x4;
        } else {
            line_test();
            if (plane.distance_to_vec(g, vo) > l)
                bits |= 0x4;
        }
    };
    auto radius_differs = [&] { return std::fabs(KLN3_geometry_radius(this) - KLN3_geometry_radius(other)) > l; };
    const KLN3_transform_3d tt = current_transform(this);
    const KLN3_transform_3d to = current_transform(other);
    auto rotations_equal = [&] { return tt.rotation().equal(g, to.rotation(), a); };

    switch (static_cast<int>(type())) {
    case KLN3_GT_SPHERE:
        if (radius_differs())
            bits |= 0x20;
        [[fallthrough]];
    case KLN3_GT_POINT:
        if ((vt - vo).length() > l)
            bits |= 0x2;
        break;
    case KLN3_GT_CYLINDER:
        if (radius_differs())
            bits |= 0x20;
        [[fallthrough]];
    case KLN3_GT_LINE:
        if (changed)
            bits |= 0x2;
        else
            line_test();
        break;
    case KLN3_GT_CIRCLE:
        if (changed) {
            bits |= 0x2 | 0x4;
        } else {
            if (std::fabs((vt - vo) % dt.vec_3d()) > l)
                bits |= 0x4;
            line_test();
        }
        if (radius_differs())
            bits |= 0x20;
        break;
    case KLN3_GT_ELLIPSE:
        if (direction_changed(major_axis_dir(), other->major_axis_dir(), a))
            bits |= 0x200;
        if (std::fabs(KLN3_geometry_major_radius(this) - KLN3_geometry_major_radius(other)) > l)
            bits |= 0x40;
        planar_radial_tail();
        break;
    case KLN3_GT_TORUS:
        if (std::fabs(KLN3_geometry_major_radius(this) - KLN3_geometry_major_radius(other)) > l)
            bits |= 0x40;
        planar_radial_tail();
        break;
    case KLN3_GT_CONE: {
        const double alpha = KLN3_geometry_half_angle(this);
        if (std::fabs(alpha - KLN3_geometry_half_angle(other)) > a)
            bits |= 0x100;
        if (std::fabs(alpha) < a) {
            if (KLN3_line_distance(vt, dt, vo, other->direction(), g.resnor()) > l)
                bits |= 0x2;
            if (changed)
                bits |= 0x2 | 0x4;
            else
                line_test();
        } else if (changed) {
            bits |= 0x2 | 0x4;
        } else {
            if (std::fabs((cone_apex() - other->cone_apex()) % dt.vec_3d()) > l)
                bits |= 0x4;
            line_test();
        }
        break;
    }
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
        if (changed) {
            bits |= 0x8;
        } else if (!tt.equal(g, &to, l, a)) {
            bits |= 0x8;
            if (!rotations_equal())
                bits |= 0x10;
        }
        if ((type_bp() & planar_curve_mask) != 0)
            plane_test();
        break;
    case KLN3_GT_PLANE:
        plane_test();
        break;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        if (changed || !rotations_equal())
            return 0x18;
        break;
    case KLN3_GT_SPIN_SURFACE:
        if (changed) {
            bits |= 0x2 | 0x4;
        } else {
            if (std::fabs((spin_special_point(true) - other->spin_special_point(true)) % dt.vec_3d()) > l)
                bits |= 0x4;
            line_test();
        }
        break;
    case KLN3_GT_SET:
    case KLN3_GT_RELATIVE_TRANSFORM:
        if (!tt.equal(g, &to, l, a))
            bits = rotations_equal() ? 0x8 : 0x18;
        break;
    case KLN3_GT_LINEAR_PATTERN:
        if (std::fabs(KLN3_geometry_pattern_value(this) - KLN3_geometry_pattern_value(other)) > l)
            bits |= 0x20;
        break;
    case KLN3_GT_CIRCULAR_PATTERN:
        if (std::fabs(KLN3_map_into_range(KLN3_geometry_pattern_value(this) - KLN3_geometry_pattern_value(other),
                                          -pi, pi)) > a)
            bits |= 0x20;
        if (changed)
            bits |= 0x2;
        else
            line_test();
        break;
    default:
        break;
    }
    return bits;
}
