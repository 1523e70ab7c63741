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

KLN3_dimension_to KLN3_g_node::dim_to(int component)
{
    switch (static_cast<int>(type())) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_PLANE: return KLN3_DIMENSION_TO_NOT_SPECIFIED;
    default: break;
    }
    switch (component) {
    case 1: case 65: return KLN3_DIMENSION_TO_AXIS;
    case 32: return KLN3_DIMENSION_TO_CENTRE_POINT;
    case 129: return KLN3_DIMENSION_TO_PLANE;
    case 195: return KLN3_DIMENSION_TO_SPINE;
    default: return KLN3_DIMENSION_TO_EXTERIOR;
    }
}

int KLN3_count_active(KLN3_basic_g_node* n)
{
    int count = 0;
    for (KLN3_h_node* h = KLN3_first_bond(n); h && h->status() == 0; h = KLN3_next_bond(n, h))
        ++count;
    return count;
}

// Joining and leaving classes.

#include "kln3/analysis/alignment_node.h"
#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/type_node.h"
#include "kln3/graph/i_partition.h"
#include "kln3/solve/set_g_node.h"

#include <vector>

void KLN3_g_node::initialise_classes()
{
    KLN3_i_partition* p = partition();
    if (!p)
        return;
    initialise_centre_and_coplanar_classes();
    initialise_parallel_classes();
    // Coplanar classes are kept only by partitions with a coplanar table,
    // which the partitions of this library do not make yet.
    if (set() && !type_nodes(5))
        set_type_nodes(5, KLN3_new_type_nodes(type()));
    if (fixed_type(false) > 2 && !type_nodes(6))
        set_type_nodes(6, KLN3_new_type_nodes(type()));
    if (!type_class(g_comp()))
        create_new_type_classes(KLN3_current_tt_type(kln3_globals()));
}

void KLN3_g_node::initialise_centre_and_coplanar_classes()
{
    KLN3_i_partition* p = partition();
    if (!p)
        return;
    if (!same_centre_node())
        if (KLN3_same_centres_table* t = p->same_centres_table())
            new KLN3_same_centre_node(new KLN3_same_centre_class(kln3_globals(), t), this);
    if (!identity_node())
        if (KLN3_identities_table* t = p->identities_table())
            new KLN3_identity_node(new KLN3_identity_class(kln3_globals(), t), this);
    // The coplanar and distanced classes of planes need the partition's
    // coplanar and distanced tables, which are not kept yet.
}

void KLN3_g_node::initialise_parallel_classes()
{
    if (parallel_node() || !directed())
        return;
    KLN3_i_partition* p = partition();
    KLN3_directions_table* t = p ? p->directions_table() : nullptr;
    if (!t)
        return;
    if (KLN3_parallel_class* c = t->create_parallel_class(kln3_globals(), p->perpendicular_table()))
        new KLN3_parallel_node(c, this);
}

void KLN3_g_node::erase_classes()
{
    if (KLN3_same_centre_node* n = local_same_centre_node()) {
        set_local_same_centre_node(nullptr);
        n->erase();
    }
    if (KLN3_parallel_node* n = local_parallel_node()) {
        set_local_parallel_node(nullptr);
        n->erase();
    }
    if (KLN3_identity_node* n = identity_node()) {
        set_identity_node(nullptr);
        n->erase();
    }
    if (KLN3_same_centre_node* n = same_centre_node()) {
        set_same_centre_node(nullptr);
        n->erase();
    }
    if (KLN3_parallel_node* n = parallel_node()) {
        set_parallel_node(nullptr);
        n->erase();
    }
    if (KLN3_fixed_parallel_node* n = fixed_parallel_node()) {
        set_fixed_parallel_node(nullptr);
        n->erase();
    }
    remove_from_type_classes();
}

namespace {

// After a node left its type classes: the classes it left drop the
// relations that leaned on it.
void tidy_left_classes(KLN3_g_node* node, std::vector<KLN3_type_class*>& left)
{
    const bool fixed = node->fixed_not_dragged();
    KLN3_set_g_node* set = node->set();
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        KLN3_type_class* c = *it;
        KLN3_type_node* first = c->head_member();
        if (!first || first->active()) {
            c->remove_relationships();
            if (fixed)
                c->update_cached_fixed_member(nullptr);
        }
        if (!first)
            continue;
        if (fixed) {
            KLN3_g_node* g = first->gnode();
            if (g && g->fixed_not_dragged()) {
                c->update_cached_fixed_member(g);
            } else {
                c->remove_fixed_relationships();
                continue;
            }
        }
        if (set) {
            bool member_in_set = false;
            for (KLN3_node_iter m(c->members()); m.cur() && !member_in_set; m.next()) {
                KLN3_g_node* g = static_cast<KLN3_type_node*>(m.cur())->gnode();
                member_in_set = g && g->set() == set;
            }
            if (!member_in_set)
                c->remove_set_relationships(set);
        }
    }
}

} // namespace

void KLN3_g_node::remove_from_type_classes()
{
    if (type() == KLN3_GT_UNKNOWN)
        return;
    std::vector<KLN3_type_class*> left;
    for (int tt = 0; tt < KLN3_N_TT_TYPES; ++tt) {
        if (!type_nodes(tt))
            continue;
        for (int i = 0; i < n_sub_classes(); ++i) {
            const int code = sub_class(i);
            KLN3_type_node* n = type_node(code, tt);
            if (!n)
                continue;
            if (KLN3_type_class* c = n->type_class())
                left.push_back(c);
            n->erase();
        }
    }
    tidy_left_classes(this, left);
}

void KLN3_g_node::delete_type_nodes()
{
    if (type() == KLN3_GT_UNKNOWN)
        return;
    std::vector<KLN3_type_class*> left;
    for (int tt = 0; tt < KLN3_N_TT_TYPES; ++tt) {
        if (!type_nodes(tt))
            continue;
        for (int i = 0; i < n_sub_classes(); ++i)
            if (KLN3_type_class* c = type_class(sub_class(i), tt))
                left.push_back(c);
    }
    for (int tt : {5, 3, 6, 0, 4, 1, 2})
        set_type_nodes(tt, nullptr);
    // A class left without members drops all its relations.
    std::vector<KLN3_type_class*> still;
    for (KLN3_type_class* c : left) {
        if (!c->head_member())
            c->remove_relationships();
        else
            still.push_back(c);
    }
    tidy_left_classes(this, still);
}

void KLN3_g_node::create_local_type_nodes()
{
    if (!type_nodes(5))
        set_type_nodes(5, KLN3_new_type_nodes(type()));
}

void KLN3_g_node::delete_local_type_nodes()
{
    set_type_nodes(5, nullptr);
}

void KLN3_g_node::create_subdiagram_type_nodes()
{
    KLN3_i_partition* p = partition();
    if (p && p->types_tables(static_cast<KLN3_tt_type>(3)) && !type_nodes(3))
        set_type_nodes(3, KLN3_new_type_nodes(type()));
}

void KLN3_g_node::delete_subdiagram_type_nodes()
{
    set_type_nodes(3, nullptr);
}

void KLN3_g_node::set_classes_of_geometry(KLN3_geometry* target, int tt)
{
    KLN3_geometry* mine = geometry();
    if (!target || !mine)
        return;
    const auto t = static_cast<KLN3_tt_type>(tt);
    const int whole = g_comp();
    for (int i = 0; i < n_sub_classes(); ++i) {
        const int c = sub_class(i);
        if ((c & ~whole) != 0)
            continue;
        switch (c) {
        case 1:
            target->set_direction_class(t, mine->direction_class(t));
            target->set_direction_alignment_class(tt, mine->direction_alignment_class(tt));
            break;
        case 32: target->set_point_class(t, mine->point_class(t)); break;
        case 65: target->set_line_class(t, mine->line_class(t)); break;
        case 129: target->set_plane_class(t, mine->plane_class(t)); break;
        case 195: target->set_circle_class(t, mine->circle_class(t)); break;
        case 4289: target->set_ellipse_class(t, mine->ellipse_class(t)); break;
        case 34: target->set_sphere_class(t, mine->sphere_class(t)); break;
        case 67: target->set_cylinder_class(t, mine->cylinder_class(t)); break;
        case 329: target->set_cone_class(t, mine->cone_class(t)); break;
        case 199: target->set_torus_class(t, mine->torus_class(t)); break;
        case 2048: target->set_parametric_curve_class(t, mine->parametric_curve_class(t)); break;
        case 17:
            if (KLN3_type_class* tc = type_class(17, tt))
                target->set_linear_pattern_class(t, tc->class_number());
            break;
        case 81:
            if (KLN3_type_class* tc = type_class(81, tt))
                target->set_circular_pattern_class(t, tc->class_number());
            break;
        default: break;
        }
    }
}

// Alignment nodes.

void KLN3_g_node::alignment_list_eraser::operator()(KLN3_node_list* list) const
{
    list->erase_list_members();
    delete list;
}

void KLN3_g_node::add_alignment_node(KLN3_g_node* alignment_node)
{
    if (!alignment_node)
        return;
    if (!alignment_list_)
        alignment_list_.reset(new KLN3_node_list("alignment_node_list"));
    alignment_node->move_to_list(alignment_list_.get(), nullptr);
    alignment_node->move_to_tail();
}

void KLN3_g_node::delete_alignment_nodes()
{
    constexpr KLN3_geometry_type_bp kinds = KLN3_kinds::curve | KLN3_kinds::sweep | KLN3_kinds::psurface |
                                            KLN3_kinds::spline_surface | KLN3_kinds::spin | KLN3_kinds::torus |
                                            KLN3_kinds::cone;
    if (!KLN3_kinds::is(this, kinds) || !alignment_list_ || alignment_list_->empty())
        return;
    while (KLN3_node* n = alignment_list_->head()) {
        auto* a = static_cast<KLN3_g_node*>(n);
        if (KLN3_parallel_node* pn = a->parallel_node()) {
            a->set_parallel_node(nullptr);
            pn->erase();
        }
        n->erase();
    }
}

void KLN3_g_node::merge_alignment_nodes()
{
    if (!KLN3_kinds::is(this, KLN3_kinds::curve) || !alignment_list_ || alignment_list_->count() < 2)
        return;
    for (KLN3_node* q = alignment_list_->head(); q;) {
        auto* qa = dynamic_cast<KLN3_alignment_node*>(q);
        KLN3_node* r = q->next() == alignment_list_->head() ? nullptr : q->next();
        while (qa && r) {
            KLN3_node* after = r->next() == alignment_list_->head() ? nullptr : r->next();
            auto* ra = dynamic_cast<KLN3_alignment_node*>(r);
            if (ra && qa->can_merge_with(ra)) {
                for (KLN3_p_node* pn : ra->parameter_nodes())
                    qa->add_parameter_node(pn);
                r->erase();
            }
            r = after;
        }
        q = q->next() == alignment_list_->head() ? nullptr : q->next();
    }
}
