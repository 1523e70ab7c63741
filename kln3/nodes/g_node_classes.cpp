// The classes of a geometry node: the same-class queries over the type
// classes and over the size class numbers of the geometries.

#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/nodes/relation_support.h"

int KLN3_internal_freedom_class_number(KLN3_g_node* node, int type)
{
    KLN3_geometry* g = node ? node->geometry() : nullptr;
    if (!g)
        return 0;
    const KLN3_tt_type tt = KLN3_current_tt_type(node->kln3_globals());
    int n = 0;
    switch (type) {
    case 3:   // radius
    case 10:  // major radius
        n = g->radius_class(tt);
        break;
    case 11: n = g->minor_radius_class(tt); break;
    case 51: n = g->half_angle_class(tt); break;
    default: break;
    }
    // Holders without such a class answer a negative number.
    return n > 0 ? n : 0;
}

namespace {

bool same_number(KLN3_g_node* a, KLN3_g_node* b, int type)
{
    const int n = KLN3_internal_freedom_class_number(a, type);
    return b && n != 0 && n == KLN3_internal_freedom_class_number(b, type);
}

template <typename Get>
bool same_class(KLN3_g_node* a, KLN3_g_node* b, Get get)
{
    if (!a || !b)
        return false;
    KLN3_type_class* c = (a->*get)();
    return c && c == (b->*get)();
}

} // namespace

bool KLN3_g_node::same_point_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::point_class);
}

bool KLN3_g_node::same_line_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::line_class);
}

bool KLN3_g_node::same_plane_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::plane_class);
}

bool KLN3_g_node::same_circle_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::circle_class);
}

bool KLN3_g_node::same_ellipse_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::ellipse_class);
}

bool KLN3_g_node::same_cylinder_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::cylinder_class);
}

bool KLN3_g_node::same_sphere_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::sphere_class);
}

bool KLN3_g_node::same_cone_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::cone_class);
}

bool KLN3_g_node::same_torus_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::torus_class);
}

bool KLN3_g_node::same_parametric_curve_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::parametric_curve_class);
}

bool KLN3_g_node::same_linear_pattern_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::linear_pattern_class);
}

bool KLN3_g_node::same_circular_pattern_class(KLN3_g_node* other)
{
    return same_class<KLN3_type_class* (KLN3_g_node::*)()>(this, other, &KLN3_g_node::circular_pattern_class);
}

bool KLN3_g_node::same_radius_class(KLN3_g_node* other)
{
    return same_number(this, other, 3);
}

bool KLN3_g_node::same_minor_radius_class(KLN3_g_node* other)
{
    return same_number(this, other, 11);
}

bool KLN3_g_node::same_half_angle_class(KLN3_g_node* other)
{
    return same_number(this, other, 51);
}

bool KLN3_g_node::equal_radius(KLN3_g_node* other)
{
    return other == this || same_number(this, other, 3);
}

bool KLN3_g_node::equal_half_angle(KLN3_g_node* other)
{
    return other == this || same_number(this, other, 51);
}

int KLN3_g_node::dim_to(int component)
{
    switch (static_cast<int>(type())) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_PLANE: return 0;
    default: break;
    }
    switch (component) {
    case 1: case 65: return 3;
    case 32: return 2;
    case 129: return 4;
    case 195: return 5;
    default: return 1;
    }
}

int KLN3_count_active(KLN3_basic_g_node* n)
{
    int count = 0;
    for (KLN3_h_node* h = KLN3_first_bond(n); h && h->status() == 0; h = KLN3_next_bond(n, h))
        ++count;
    return count;
}
