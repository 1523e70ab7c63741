#include "kln3/analysis/type_node.h"

#include "kln3/analysis/direction_alignment_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

namespace {

bool keeps_equivalence_numbers(int family)
{
    return (family >= 0 && family <= 3) || family == 5;
}

} // namespace

KLN3_type_node* KLN3_type_node_list::head() const
{
    return static_cast<KLN3_type_node*>(KLN3_node_list::head());
}

// Members.

KLN3_type_node::KLN3_type_node(KLN3_type_class* c, KLN3_basic_g_node* g)
    : KLN3_ap_node(c->kln3_globals(), c->members(), false), m_bgnode(g)
{
    const int code = c->g_comp();
    const int family = c->tt_type();
    g->set_type_node(code, this, family);
    KLN3_g_node* gn = g->gnode();
    if (gn) {
        if (keeps_equivalence_numbers(family))
            gn->set_equivalence_class_number(c->class_number(), code, family);
        KLN3_i_partition* p = c->partition();
        if (code == 129 && family == 0 && p && p->preprocessing() && gn->geometry())
            gn->geometry()->set_coplanar_class_number(KLN3_ALIAS_PLANE, c->class_number());
    }
    move_to_correct_position();
    if (gn)
        gn->update_ladder_third_node_info(c);
    if (g->fixed_not_dragged())
        c->update_cached_fixed_member(g);
}

KLN3_type_node::~KLN3_type_node() {}

KLN3_g_node* KLN3_type_node::gnode() const
{
    return m_bgnode ? m_bgnode->gnode() : nullptr;
}

KLN3_type_class* KLN3_type_node::type_class() const
{
    return members()->owner();
}

int KLN3_type_node::g_comp() const
{
    return type_class()->g_comp();
}

int KLN3_type_node::tt_type() const
{
    return type_class()->tt_type();
}

void KLN3_type_node::move_to_correct_position()
{
    KLN3_type_node_list* list = members();
    if (tt_type() == 2 && active() && m_bgnode && m_bgnode->resolved())
        passify();
    if (active()) {
        if (m_bgnode && m_bgnode->fixed_not_dragged()) {
            move_to_head();
        } else if (KLN3_type_node* fp = list->first_passive()) {
            if (fp != this) {
                remove_node();
                insert(fp);
            }
        } else {
            move_to_tail();
        }
    } else {
        move_to_tail();
        if (!list->first_passive())
            list->set_first_passive(this);
    }
}

void KLN3_type_node::passify()
{
    if (!active())
        return;
    KLN3_type_node_list* list = members();
    KLN3_ap_node::passify();
    if (!list->first_passive())
        list->set_first_passive(this);
}

void KLN3_type_node::activate()
{
    if (active())
        return;
    KLN3_type_node_list* list = members();
    if (list->first_passive() == this) {
        KLN3_type_node* after = next();
        list->set_first_passive(after != this && !after->active() ? after : nullptr);
    }
    KLN3_ap_node::activate();
    move_to_correct_position();
}

void KLN3_type_node::do_move_to_list(KLN3_node_list* list, KLN3_node* before)
{
    KLN3_type_node_list* old_list = members();
    if (list == old_list)
        return;
    KLN3_type_class* old_class = old_list->owner();
    if (old_list->first_passive() == this) {
        KLN3_type_node* after = next();
        old_list->set_first_passive(after != this && !after->active() ? after : nullptr);
    }
    KLN3_ap_node::do_move_to_list(list, before);
    KLN3_type_class* c = members()->owner();
    if (KLN3_g_node* gn = gnode()) {
        if (keeps_equivalence_numbers(c->tt_type()))
            gn->set_equivalence_class_number(c->class_number(), c->g_comp(), c->tt_type());
    }
    move_to_correct_position();
    c->update();
    old_class->update();
}

void KLN3_type_node::erase()
{
    KLN3_type_class* c = type_class();
    if (KLN3_g_node* gn = gnode())
        c->erasing(gn);

    // The bond records of this member (a record erases its partner too).
    KLN3_tc_stack<KLN3_tc_h_node*> records;
    for (KLN3_node_iter it(c->tch_nodes()); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        if (r->type_node() == this)
            records.push(r);
    }
    KLN3_tc_h_node* r;
    while (records.pop(&r)) {
        if (KLN3_tc_h_node* p = r->partner())
            records.remove(p);
        r->erase();
    }

    const int code = c->g_comp();
    const int family = c->tt_type();
    if (m_bgnode) {
        if (m_bgnode->type_node(code, family) == this)
            m_bgnode->set_type_node(code, nullptr, family);
        if (KLN3_g_node* gn = m_bgnode->gnode()) {
            if (keeps_equivalence_numbers(family))
                gn->set_equivalence_class_number(0, code, family);
            KLN3_i_partition* p = c->partition();
            if (code == 129 && family == 0 && p && p->preprocessing() && gn->geometry())
                gn->geometry()->reset_coplanar_data();
        }
    }
    KLN3_type_node_list* list = members();
    if (list->first_passive() == this) {
        KLN3_type_node* after = next();
        list->set_first_passive(after != this && !after->active() ? after : nullptr);
    }
    KLN3_ap_node::erase();
}

void KLN3_type_node::update_to_type_class(KLN3_type_class* target)
{
    KLN3_type_class* old = type_class();
    if (old == target)
        return;
    move_to_list(target->members(), nullptr);
    KLN3_basic_g_node* g = m_bgnode;
    if (!g)
        return;
    // Every bond end of the geometry whose record for the old component lies
    // in the old class follows it.
    KLN3_tc_stack<KLN3_h_node*> ends;
    for (KLN3_node_iter it(g->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->state() == 3)
            break;
        KLN3_tc_h_node* r = h->tc_h_node(old->g_comp());
        if (r && r->type_class() == old)
            ends.push(h);
    }
    for (int i = ends.size() - 1; i >= 0; --i)
        old->bond_moved_to(ends[static_cast<std::uint64_t>(i)], target);
}

// Holders.

KLN3_type_nodes::~KLN3_type_nodes()
{
    for (KLN3_type_node*& slot : m_nodes) {
        KLN3_type_node* n = slot;
        slot = nullptr;
        if (!n)
            continue;
        KLN3_type_class* c = n->type_class();
        n->erase();
        c->update();
    }
    if (KLN3_direction_alignment_node* a = m_alignment) {
        m_alignment = nullptr;
        a->erase();
    }
}

KLN3_direction_alignment_node* KLN3_type_nodes::alignment() const
{
    return holds(KLN3_TNP_ALIGNMENT) ? m_alignment : nullptr;
}

void KLN3_type_nodes::set_alignment(KLN3_direction_alignment_node* n)
{
    if (holds(KLN3_TNP_ALIGNMENT))
        m_alignment = n;
}

KLN3_type_nodes* KLN3_new_type_nodes(int geometry_type)
{
    switch (geometry_type) {
    case 0:
        return new KLN3_point_type_nodes;
    case 1:
        return new KLN3_line_type_nodes;
    case 2:
        return new KLN3_circle_type_nodes;
    case 3:
        return new KLN3_ellipse_type_nodes;
    case 4:
        return new KLN3_plane_type_nodes;
    case 5:
        return new KLN3_cylinder_type_nodes;
    case 6:
        return new KLN3_sphere_type_nodes;
    case 7:
        return new KLN3_torus_type_nodes;
    case 8:
        return new KLN3_cone_type_nodes;
    case 9:
    case 10:
        return new KLN3_parametric_curve_type_nodes;
    case 12:
    case 16:
        return new KLN3_sweep_surface_type_nodes;
    case 13:
        return new KLN3_spin_surface_type_nodes;
    case 14:
    case 15:
        return new KLN3_parametric_surface_type_nodes;
    case 19:
        return new KLN3_relative_transform_type_nodes;
    case 20:
        return new KLN3_linear_pattern_type_nodes;
    case 21:
        return new KLN3_circular_pattern_type_nodes;
    case 22:
        return new KLN3_number_type_nodes;
    default:
        return nullptr;
    }
}
