// The kinds a geometry presents under the aliases of a constraint end, its
// type-class holders and the class numbers that the analysis passes give it.

#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/gtype_classes.h"
#include "kln3/geometry/set_tt_class.h"

#include <new>

KLN3_gtype_classes* KLN3_new_gtype_classes(KLN3_geometry_type type)
{
    switch (static_cast<int>(type)) {
    case KLN3_GT_POINT: return new (std::nothrow) KLN3_point_classes;
    case KLN3_GT_LINE:
    case KLN3_GT_SPIN_SURFACE: return new (std::nothrow) KLN3_line_classes;
    case KLN3_GT_CIRCLE: return new (std::nothrow) KLN3_circle_classes;
    case KLN3_GT_ELLIPSE: return new (std::nothrow) KLN3_ellipse_classes;
    case KLN3_GT_PLANE: return new (std::nothrow) KLN3_plane_classes;
    case KLN3_GT_CYLINDER: return new (std::nothrow) KLN3_cylinder_classes;
    case KLN3_GT_SPHERE: return new (std::nothrow) KLN3_sphere_classes;
    case KLN3_GT_TORUS: return new (std::nothrow) KLN3_torus_classes;
    case KLN3_GT_CONE: return new (std::nothrow) KLN3_cone_classes;
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE: return new (std::nothrow) KLN3_parametric_curve_classes;
    case 11:
    case KLN3_GT_SET:
    case 18: return new (std::nothrow) KLN3_gtype_classes;
    case KLN3_GT_RELATIVE_TRANSFORM: return new (std::nothrow) KLN3_relative_transform_classes;
    case KLN3_GT_LINEAR_PATTERN: return new (std::nothrow) KLN3_linear_pattern_classes;
    case KLN3_GT_CIRCULAR_PATTERN: return new (std::nothrow) KLN3_circular_pattern_classes;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: return new (std::nothrow) KLN3_direction_class;
    default: return nullptr;
    }
}

void KLN3_copy_gtype_classes(KLN3_gtype_classes* holder, const KLN3_gtype_classes& other)
{
    if (holder)
        holder->copy_classes(other);
}

// Aliases.

KLN3_geometry_type KLN3_geometry::alias_type(KLN3_alias_type a) const
{
    switch (a) {
    case KLN3_ALIAS_DIRECTION:
    case KLN3_ALIAS_PLANE:
        return KLN3_GT_PLANE;
    case KLN3_ALIAS_CENTRE:
        return centre_alias();
    case KLN3_ALIAS_RIGID:
        return rigid_alias();
    default:
        return m_type;
    }
}

KLN3_geometry_type KLN3_geometry::centre_alias() const
{
    if (a_point_or_sphere())
        return KLN3_GT_POINT;
    if (centre_a_line())
        return KLN3_GT_LINE;
    return m_type;
}

KLN3_geometry_type KLN3_geometry::rigid_alias() const
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_POINT:
    case KLN3_GT_SPHERE:
        return KLN3_GT_POINT;
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
        return KLN3_GT_LINE;
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SPIN_SURFACE:
        return KLN3_GT_CIRCLE;
    case KLN3_GT_PLANE:
        return KLN3_GT_PLANE;
    case 11:
    case 18:
    case 22: case 23: case 24: case 25: case 26: case 27: case 28:
        return KLN3_GT_PARAMETRIC_SURFACE;
    default:
        return static_cast<int>(m_type) >= 30 ? KLN3_GT_PARAMETRIC_SURFACE : m_type;
    }
}

KLN3_geometry_type KLN3_geometry::alias() const
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_CIRCULAR_PATTERN:
        return KLN3_GT_LINE;
    case KLN3_GT_SPHERE:
        return KLN3_GT_POINT;
    default:
        return m_type;
    }
}

KLN3_geometry_type KLN3_geometry::true_alias() const
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CYLINDER:
        return KLN3_GT_LINE;
    case KLN3_GT_SPHERE:
        return KLN3_GT_POINT;
    default:
        return m_type;
    }
}

// Type-class numbers of the current context.

KLN3_tt_type KLN3_geometry::current_tt_type() const
{
    return KLN3_current_tt_type(g3_globals());
}

void KLN3_geometry::reset_type_classes()
{
    for (int t = 0; t < 3; ++t)
        if (KLN3_gtype_classes* holder = m_class_holders[t])
            holder->reset_classes();
}

void KLN3_geometry::set_type_classes(int t, KLN3_gtype_classes* holder)
{
    if (m_class_holders[t] != holder)
        delete m_class_holders[t];
    m_class_holders[t] = holder;
}

void KLN3_geometry::make_class_holders()
{
    for (int t = 0; t < KLN3_N_TT_TYPES; ++t) {
        set_type_classes(t, KLN3_new_gtype_classes(m_type));
        if (m_class_holders[t])
            m_class_holders[t]->reset_classes();
    }
}

int KLN3_geometry::direction_class() const { return direction_class(current_tt_type()); }
int KLN3_geometry::point_class() const { return point_class(current_tt_type()); }
int KLN3_geometry::line_class() const { return line_class(current_tt_type()); }
int KLN3_geometry::circle_class() const { return circle_class(current_tt_type()); }
int KLN3_geometry::ellipse_class() const { return ellipse_class(current_tt_type()); }
int KLN3_geometry::plane_class() const { return plane_class(current_tt_type()); }
int KLN3_geometry::sphere_class() const { return sphere_class(current_tt_type()); }
int KLN3_geometry::cylinder_class() const { return cylinder_class(current_tt_type()); }
int KLN3_geometry::cone_class() const { return cone_class(current_tt_type()); }
int KLN3_geometry::torus_class() const { return torus_class(current_tt_type()); }
int KLN3_geometry::parametric_curve_class() const { return parametric_curve_class(current_tt_type()); }
int KLN3_geometry::radius_class() const { return radius_class(current_tt_type()); }
int KLN3_geometry::minor_radius_class() const { return minor_radius_class(current_tt_type()); }
int KLN3_geometry::half_angle_class() const { return half_angle_class(current_tt_type()); }
int KLN3_geometry::relative_transform_class() const { return relative_transform_class(current_tt_type()); }
int KLN3_geometry::linear_pattern_class() const { return linear_pattern_class(current_tt_type()); }
int KLN3_geometry::circular_pattern_class() const { return circular_pattern_class(current_tt_type()); }

int KLN3_geometry::direction_alignment_class(KLN3_tt_type t) const
{
    return get(KLN3_direction_alignment_type(g3_globals(), t), &KLN3_gtype_classes::direction_alignment_class);
}

int KLN3_geometry::direction_alignment_class() const
{
    return directed() ? direction_alignment_class(current_tt_type()) : 0;
}

void KLN3_geometry::set_direction_alignment_class(KLN3_tt_type t, int n)
{
    put(KLN3_direction_alignment_type(g3_globals(), t), &KLN3_gtype_classes::set_direction_alignment_class, n);
}

int KLN3_geometry::direction_alignment_sign() const
{
    const int n = direction_alignment_class();
    return n == 0 ? 0 : (n < 0 ? -1 : 1);
}

void KLN3_geometry::reset_class_numbers()
{
    m_identity_class = 0;
    m_centre_class = 0;
    m_parallel_class = 0;
    m_internal_freedom_1_class = 0;
    m_internal_freedom_2_class = 0;
    reset_coplanar_data();
    for (KLN3_gtype_classes* holder : m_class_holders)
        if (holder)
            holder->reset_classes();
}

// Coplanar classes. A geometry that can lie in several planes keeps a list
// terminated by 0, whose length is coplanar_class; any other keeps one
// number in coplanar_class, and the number of its plane alias in
// plane_coplanar_class.

bool KLN3_geometry::multiple_coplanar_classes() const
{
    return a_point_or_sphere() || centre_a_line() || m_type == KLN3_GT_POINT || m_type == KLN3_GT_LINE;
}

const int* KLN3_geometry::coplanar_classes(KLN3_alias_type a, int* count) const
{
    switch (static_cast<int>(alias_type(a))) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
        if (m_coplanar_class != 0 && m_coplanar_class_list) {
            *count = m_coplanar_class;
            return m_coplanar_class_list;
        }
        break;
    case KLN3_GT_CIRCLE:
    case KLN3_GT_PLANE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        *count = 1;
        return &m_plane_coplanar_class;
    default:
        break;
    }
    *count = 0;
    return nullptr;
}

bool KLN3_geometry::coplanar_class_assigned(KLN3_alias_type a) const
{
    switch (static_cast<int>(alias_type(a))) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
        return m_coplanar_class != 0;
    case KLN3_GT_CIRCLE:
    case KLN3_GT_PLANE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        return m_plane_coplanar_class != 0;
    default:
        return false;
    }
}

bool KLN3_geometry::in_coplanar_class(KLN3_alias_type a, int n) const
{
    int count = 0;
    const int* list = coplanar_classes(a, &count);
    for (int i = 0; i < count; ++i)
        if (list[i] == n)
            return true;
    return false;
}

bool KLN3_geometry::common_coplanar_class(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b, int* n) const
{
    if (!g)
        return false;
    int mine_count = 0, theirs_count = 0;
    const int* mine = coplanar_classes(a, &mine_count);
    const int* theirs = g->coplanar_classes(b, &theirs_count);
    if (!mine || !theirs)
        return false;
    for (int i = 0; i < mine_count; ++i)
        for (int j = 0; j < theirs_count; ++j)
            if (mine[i] == theirs[j]) {
                if (n)
                    *n = mine[i];
                return true;
            }
    return false;
}

bool KLN3_geometry::same_coplanar_class(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b) const
{
    if (!g)
        return false;
    if ((a == KLN3_ALIAS_PLANE && !has_a_plane()) || (b == KLN3_ALIAS_PLANE && !g->has_a_plane()))
        return false;
    int mine_count = 0, theirs_count = 0;
    const int* mine = coplanar_classes(a, &mine_count);
    const int* theirs = g->coplanar_classes(b, &theirs_count);
    if (!mine || !theirs || mine[0] == 0 || theirs[0] == 0)
        return false;
    return common_coplanar_class(a, g, b);
}

bool KLN3_geometry::same_coplanar_class(KLN3_alias_type a, KLN3_geometry* g1, KLN3_alias_type b, KLN3_geometry* g2,
                                        KLN3_alias_type c) const
{
    if (!g1 || !g2)
        return false;
    int n0 = 0, n1 = 0, n2 = 0;
    const int* l0 = coplanar_classes(a, &n0);
    const int* l1 = g1->coplanar_classes(b, &n1);
    const int* l2 = g2->coplanar_classes(c, &n2);
    if (!l0 || !l1 || !l2 || l0[0] == 0 || l1[0] == 0 || l2[0] == 0)
        return false;
    for (int i = 0; i < n0; ++i) {
        bool in1 = false, in2 = false;
        for (int j = 0; j < n1 && !in1; ++j)
            in1 = l1[j] == l0[i];
        for (int k = 0; k < n2 && !in2; ++k)
            in2 = l2[k] == l0[i];
        if (in1 && in2)
            return true;
    }
    return false;
}

void KLN3_geometry::set_coplanar_class_number(KLN3_alias_type a, int n)
{
    if (n == 0) {
        delete[] m_coplanar_class_list;
        m_coplanar_class_list = nullptr;
        m_coplanar_class = 0;
        m_plane_coplanar_class = 0;
    }
    if (alias_type(a) == KLN3_GT_PLANE) {
        m_plane_coplanar_class = n;
        return;
    }
    if (!a_point_or_sphere() && !centre_a_line() && static_cast<int>(m_type) >= 2) {
        m_coplanar_class = n;
        return;
    }
    // A 0 would read as the list's terminator: storing 0 leaves no list.
    if (n == 0)
        return;
    if (!m_coplanar_class_list) {
        int* list = new (std::nothrow) int[2];
        if (!list)
            return;
        list[0] = n;
        list[1] = 0;
        m_coplanar_class_list = list;
        m_coplanar_class = 1;
        return;
    }
    for (int i = 0; i < m_coplanar_class; ++i)
        if (m_coplanar_class_list[i] == n)
            return;
    int* list = new (std::nothrow) int[static_cast<std::size_t>(m_coplanar_class) + 2];
    if (!list)
        return;
    for (int i = 0; i < m_coplanar_class; ++i)
        list[i] = m_coplanar_class_list[i];
    list[m_coplanar_class] = n;
    list[m_coplanar_class + 1] = 0;
    delete[] m_coplanar_class_list;
    m_coplanar_class_list = list;
    ++m_coplanar_class;
}

void KLN3_geometry::replace_coplanar_class_number(KLN3_alias_type a, int old_number, int new_number)
{
    if (alias_type(a) == KLN3_GT_PLANE)
        return;
    if (!a_point_or_sphere() && !centre_a_line() && static_cast<int>(m_type) >= 2) {
        m_coplanar_class = new_number;
        return;
    }
    if (!m_coplanar_class_list)
        return;
    for (int i = 0; m_coplanar_class_list[i] != 0; ++i) {
        if (m_coplanar_class_list[i] == old_number) {
            m_coplanar_class_list[i] = new_number;
            return;
        }
        if (m_coplanar_class_list[i] == new_number)
            return;
    }
}

void KLN3_geometry::reset_coplanar_data()
{
    delete[] m_coplanar_class_list;
    m_coplanar_class_list = nullptr;
    m_coplanar_class = 0;
    m_plane_coplanar_class = 0;
}
