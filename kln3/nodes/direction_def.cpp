#include "kln3/nodes/direction_def.h"

#include "kln3/analysis/tc_stack.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/type_node.h"
#include "kln3/nodes/g_node.h"

namespace {

KLN3_type_class* direction_class_of(KLN3_g_node* g)
{
    return g ? g->type_class(1) : nullptr;
}

bool classes_perpendicular(KLN3_type_class* a, KLN3_type_class* b)
{
    return a && b && a->perpendicular(b, false) != nullptr;
}

// Parallel by the graph: the same geometry, parallel bonds or one
// direction class.
bool parallel(KLN3_g_node* a, KLN3_g_node* b)
{
    return a == b || a->parallel(b) || a->same_direction_class(b);
}

} // namespace

bool KLN3_direction_def::has_direction(KLN3_g_node* g) const
{
    if (!g || !first)
        return false;
    if (!second)
        return parallel(g, first);
    KLN3_type_class* c = direction_class_of(g);
    KLN3_type_class* c1 = direction_class_of(first);
    KLN3_type_class* c2 = direction_class_of(second);
    if (!c || c == c1 || c == c2)
        return false;
    return classes_perpendicular(c, c1) && classes_perpendicular(c, c2);
}

bool KLN3_direction_def::perpendicular_to(KLN3_g_node* g) const
{
    if (!g || !first)
        return false;
    if (!second)
        return g->perpendicular(first, true, true);
    KLN3_type_class* c1 = direction_class_of(first);
    KLN3_type_class* c2 = direction_class_of(second);
    KLN3_type_class* m = c1 && c2 ? c1->mutual_perpendicular(c2, false) : nullptr;
    KLN3_type_node* head = m ? m->head_member() : nullptr;
    if (KLN3_g_node* member = head ? head->gnode() : nullptr)
        return parallel(g, member);
    return parallel(g, first) || parallel(g, second);
}

bool KLN3_direction_def::pair_along(KLN3_g_node* g1, KLN3_g_node* g2) const
{
    if (!g1 || !g2 || !first)
        return false;
    if (second && ((parallel(g1, first) && parallel(g2, second)) || (parallel(g1, second) && parallel(g2, first))))
        return true;
    KLN3_type_class* c1 = direction_class_of(g1);
    KLN3_type_class* c2 = direction_class_of(g2);
    if (!c1 || !c2)
        return false;
    KLN3_tc_stack<KLN3_type_class*> common;
    c1->mutual_perpendiculars(c2, &common);
    // Oldest first: the order the classes were found in.
    for (int i = static_cast<int>(common.size()) - 1; i >= 0; --i) {
        KLN3_type_class* c = common[static_cast<std::uint64_t>(i)];
        for (KLN3_type_node* t = c ? c->head_member() : nullptr; t; t = t->next()) {
            KLN3_g_node* m = t->gnode();
            if (!m || m->resolved())
                continue;
            if (!second)
                return parallel(m, first);
            return !parallel(m, first) && !parallel(m, second) && m->perpendicular(first, true, true) &&
                   m->perpendicular(second, true, true);
        }
    }
    return false;
}

bool KLN3_g_node::measurable_along(const KLN3_direction_def& def)
{
    switch (static_cast<int>(type())) {
    case KLN3_GT_LINE: case KLN3_GT_CYLINDER:
        return def.perpendicular_to(this);
    case KLN3_GT_CIRCLE: case KLN3_GT_TORUS: case KLN3_GT_CONE: case KLN3_GT_SPIN_SURFACE:
        return def.has_direction(this) || def.perpendicular_to(this);
    case KLN3_GT_POINT: case KLN3_GT_SPHERE:
        return true;
    case KLN3_GT_ELLIPSE: case KLN3_GT_PARAMETRIC_CURVE: case KLN3_GT_SPLINE_CURVE:
        return has_a_plane(false) && def.has_direction(this);
    case KLN3_GT_PLANE:
        return def.has_direction(this);
    default:
        return false;
    }
}
