// Keeping the type classes current while the graph changes: dimensions,
// equations and stars added, bond ends moved, relationships transferred,
// equivalences passified, geometries split and joined.

#include "kln3/analysis/bond_walk.h"
#include "kln3/analysis/dir_type_class.h"
#include "kln3/analysis/direction_alignment_table.h"
#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/pos_type_class.h"
#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/cached_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/place/perpendicular_table.h"
#include "kln3/solve/set_g_node.h"

#include <vector>

// The table family in force for a node's globals.
static int current_family(KLN3_kln_globals& g)
{
    auto* g3 = dynamic_cast<KLN3_g3_globals*>(&g);
    return g3 ? KLN3_current_tt_type(*g3) : 0;
}

// Dimension-end and value-node services.

KLN3_relationship_node* KLN3_h_node::relationship_node() const
{
    return relationship_nodes_[current_family(globals())];
}

void KLN3_h_node::set_relationship_node(KLN3_relationship_node* n)
{
    relationship_nodes_[current_family(globals())] = n;
}

void KLN3_h_node::forget_relationship_node(const KLN3_relationship_node* n)
{
    for (KLN3_relationship_node*& r : relationship_nodes_)
        if (r == n)
            r = nullptr;
}

bool KLN3_h_node::applies_to_type_class(KLN3_type_class* c)
{
    // The end's original component is the class's, or a planar curve end
    // stands in the class of curves.
    if (!c)
        return false;
    const int a = original_applies_to();
    const int b = c->g_comp();
    return a == b || (a == 2177 && b == 2048);
}

KLN3_tc_h_node* KLN3_h_node::tc_h_node(int code)
{
    KLN3_d_node* d = d_node();
    if (!d)
        return nullptr;
    const int family = current_family(globals());
    if (d->active() == this)
        return d->tc_active(code, family);
    KLN3_h_node* first = d->active();
    KLN3_tc_h_node* r = first ? d->tc_active(first->applies_to(), family) : nullptr;
    if (!r)
        r = first && first->gnode() ? d->tc_active(first->original_applies_to(), family) : nullptr;
    KLN3_tc_h_node* p = r ? r->partner() : nullptr;
    return p && p->h_node() == this && p->type_class()->g_comp() == code ? p : nullptr;
}

KLN3_variable_g_node* KLN3_v_node::variable_g() const
{
    if (variable_g_)
        return variable_g_;
    return cf_of_variable_g_ ? cf_of_variable_g_->variable_g() : nullptr;
}

bool KLN3_v_node::applies_to_dimension_type(int type)
{
    const int t = dimension_type();
    if (t == type)
        return true;
    KLN3_g_node* g = sized_gnode();
    if (type == 3 && t == 10 && g && g->type() == 7)
        return true;
    return type == 10 && g && g->type() == 2;
}

KLN3_g_node* KLN3_d_node::sized_gnode()
{
    return active_ ? active_->gnode() : nullptr;
}

KLN3_g_node* KLN3_r_node::sized_gnode()
{
    return bgnode_ ? bgnode_->gnode() : nullptr;
}

KLN3_h_node* KLN3_d_node::second() const
{
    return active_ ? active_->other() : nullptr;
}

bool KLN3_d_node::not_active()
{
    KLN3_h_node* a = active_;
    KLN3_h_node* b = second();
    return a && b && a->state() != 0 && b->state() != 0;
}

bool KLN3_d_node::effectively_active()
{
    // Both ends active; or neither passive and the dimension an information
    // node, still inside a set or between fixed geometry.
    KLN3_h_node* a = active_;
    KLN3_h_node* b = second();
    if (!a || !b)
        return false;
    if (a->state() == 0 && b->state() == 0)
        return true;
    if (a->state() == 2 || b->state() == 2)
        return false;
    return (flag_word() & 0x10u) != 0 || still_inside_set() || between_fixed();
}

bool KLN3_d_node::ends_fixed_not_dragged()
{
    KLN3_h_node* a = active_;
    KLN3_h_node* b = second();
    KLN3_g_node* ga = a ? a->original_geometry_node() : nullptr;
    KLN3_g_node* gb = b ? b->original_geometry_node() : nullptr;
    return ga && gb && ga->fixed_not_dragged() && gb->fixed_not_dragged();
}

KLN3_tc_h_node* KLN3_d_node::tc_active(int code, int family) const
{
    for (const tc_record& r : tc_records_)
        if (r.family == family && r.code == code)
            return r.record;
    return nullptr;
}

KLN3_tc_h_node* KLN3_d_node::tc_active(int code) const
{
    return tc_active(code, current_family(globals()));
}

void KLN3_d_node::set_tc_active(int code, KLN3_tc_h_node* record, int family)
{
    for (std::size_t i = 0; i < tc_records_.size(); ++i) {
        if (tc_records_[i].family == family && tc_records_[i].code == code) {
            if (record)
                tc_records_[i].record = record;
            else
                tc_records_.erase(tc_records_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    if (record)
        tc_records_.push_back(tc_record{family, code, record});
}

void KLN3_d_node::set_tc_active(int code, KLN3_tc_h_node* record)
{
    set_tc_active(code, record, current_family(globals()));
}

KLN3_type_class* KLN3_d_node::tc_act()
{
    KLN3_tc_h_node* r = active_ ? tc_active(active_->applies_to()) : nullptr;
    return r ? r->type_class() : nullptr;
}

KLN3_type_class* KLN3_d_node::tc_oth()
{
    KLN3_tc_h_node* r = active_ ? tc_active(active_->applies_to()) : nullptr;
    return r && r->partner() ? r->partner()->type_class() : nullptr;
}

// When upkeep runs.

namespace {

KLN3_kln3_globals& globals_of(KLN3_g_node* g)
{
    return g->kln3_globals();
}

bool upkeep_runs(KLN3_g_node* g)
{
    KLN3_i_partition* p = g ? g->partition() : nullptr;
    return p && !KLN3_classes_settled(globals_of(g), p);
}

int family_of(KLN3_g_node* g)
{
    return KLN3_current_tt_type(globals_of(g));
}

bool active_or_all(KLN3_type_node* t, int family)
{
    return family == 3 || t->active();
}

// Snapshot of a class's members (active ones, or all while family 3 is
// current), as geometry nodes.
std::vector<KLN3_g_node*> members_for_rules(KLN3_type_class* c, int family)
{
    std::vector<KLN3_g_node*> out;
    for (KLN3_node_iter it(c->cmembers()); it.cur(); it.next()) {
        auto* t = static_cast<KLN3_type_node*>(it.cur());
        if (t->gnode() && active_or_all(t, family))
            out.push_back(t->gnode());
    }
    return out;
}

bool same(KLN3_type_class* a, KLN3_type_class* b)
{
    return a && a == b;
}

bool is_ring(KLN3_g_node* g)
{
    return (g->type_bp() & 0x2004u) != 0;
}

void line_rule(KLN3_type_class* c, int family)
{
    const std::vector<KLN3_g_node*> m = members_for_rules(c, family);
    for (KLN3_g_node* x : m) {
        for (KLN3_g_node* y : m) {
            if (x == y)
                continue;
            const int tx = x->type();
            const int ty = y->type();
            if (tx == 2 || tx == 3 || tx == 5 || tx == 7 || tx == 21) {
                if (tx == ty) {
                    if (tx == 3 && x->same_radius_class(y) && x->same_minor_radius_class(y) &&
                        same(x->plane_class(), y->plane_class()) && x->ellipse_class() != y->ellipse_class())
                        x->merge_type_classes(4289, y);
                    if (tx == 5 && x->cylinder_class() != y->cylinder_class() && x->same_radius_class(y))
                        x->merge_type_classes(67, y);
                    if (tx == 7 && x->same_radius_class(y) && same(x->plane_class(), y->plane_class())) {
                        if (x->circle_class() != y->circle_class())
                            x->merge_type_classes(195, y);
                        if (x->torus_class() != y->torus_class() && x->same_minor_radius_class(y))
                            x->merge_type_classes(199, y);
                    }
                    if (tx == 21 && x->circular_pattern_class() != y->circular_pattern_class() &&
                        x->same_radius_class(y))
                        x->merge_type_classes(81, y);
                }
                if (is_ring(x) && is_ring(y) && (tx == 2 || ty == 2) && x->circle_class() != y->circle_class() &&
                    x->same_radius_class(y) && same(x->plane_class(), y->plane_class()))
                    x->merge_type_classes(195, y);
            }
        }
    }
}

void plane_rule(KLN3_type_class* c, int family)
{
    const std::vector<KLN3_g_node*> m = members_for_rules(c, family);
    for (KLN3_g_node* x : m) {
        for (KLN3_g_node* y : m) {
            if (x == y)
                continue;
            if (x->type() == 3 && y->type() == 3 && x->same_radius_class(y) && x->same_minor_radius_class(y) &&
                same(x->line_class(), y->line_class()) && x->ellipse_class() != y->ellipse_class())
                x->merge_type_classes(4289, y);
            if (is_ring(x) && is_ring(y) && x->circle_class() != y->circle_class() && x->same_radius_class(y) &&
                same(x->line_class(), y->line_class()))
                x->merge_type_classes(195, y);
            if (x->type() == 7 && y->type() == 7 && x->torus_class() != y->torus_class() &&
                same(x->circle_class(), y->circle_class()) && x->same_minor_radius_class(y))
                x->merge_type_classes(199, y);
        }
    }
}

// Step 10: the relationship by bond (or by type) between the two ends'
// classes, and between their fixed classes.
void add_relationship(KLN3_g_node* g1, int a, KLN3_g_node* g2, int b, int type, KLN3_h_node* h, int family)
{
    KLN3_type_class* x = g1->type_class(a, family);
    KLN3_type_class* y = g2->type_class(b, family);
    if (x && y) {
        if (h)
            x->add_constraint(y, h);
        else
            x->add_constraint(type, true, nullptr, false, y);
    }
    KLN3_type_class* fx = g1->fixed_type_class(a);
    KLN3_type_class* fy = g2->fixed_type_class(b);
    if (fx && fy) {
        if (h)
            fx->add_constraint(fy, h);
        else
            fx->add_constraint(type, true, nullptr, false, fy);
    }
}

} // namespace

// Dimension rules.

void KLN3_d_node::update_type_classes()
{
    KLN3_h_node* e1 = active_;
    KLN3_h_node* e2 = second();
    KLN3_g_node* g1 = e1 ? e1->gnode() : nullptr;
    KLN3_g_node* g2 = e2 ? e2->gnode() : nullptr;
    if (!g1 || !g2)
        return;
    KLN3_i_partition* p = g1->partition();
    if (!p || !p->types_tables_updating() || minimum() || !upkeep_runs(g1))
        return;
    const int family = family_of(g1);
    if (p->resolving_geometries() && family == 0)
        return;
    const int a = e1->original_applies_to();
    const int b = e2->original_applies_to();
    double v = 0.0;
    const bool relational = renormalise_d_node() && !fixed_value(&v) && (type_ == 0 || type_ == 1);
    if (!relational) {
        if (KLN3_relationship_node* r = e1->relationship_node(family))
            r->erase();
        else if (KLN3_relationship_node* r2 = e2->relationship_node(family))
            r2->erase();
    }
    KLN3_type_class* A = g1->type_class(a, family);
    KLN3_type_class* B = g2->type_class(b, family);
    if (!A || !B)
        return;
    if (!relational && alignable() && alignment() != 0)
        update_direction_alignment_class();
    KLN3_kln3_globals& g = g1->kln3_globals();
    if (equivalence_constraining() == 0) {
        if (KLN3_tc_h_node* r = e1->tc_h_node(a)) {
            r->move_to_list(A->tch_nodes(), nullptr);
            if (r->partner())
                r->partner()->move_to_list(B->tch_nodes(), nullptr);
        } else {
            auto* r1 = new KLN3_tc_h_node(g, e1, A->tch_nodes(), g1->type_node(A->g_comp(), family));
            auto* r2 = new KLN3_tc_h_node(g, e2, B->tch_nodes(), g2->type_node(B->g_comp(), family));
            r1->set_partner(r2);
            r2->set_partner(r1);
        }
    }
    if (A->tt_type() == 0) {
        const int flags = implication_flags();
        if (flags & 8) {
            KLN3_type_class* d1 = g1->direction_class();
            KLN3_type_class* d2 = g2->direction_class();
            if (d1 && d2)
                d1->add_constraint(5, true, nullptr, false, d2);
            KLN3_type_class* f1 = g1->fixed_type_class(1);
            KLN3_type_class* f2 = g2->fixed_type_class(1);
            if (f1 && f2)
                f1->add_constraint(5, true, nullptr, false, f2);
        }
        if (type_ == 53)
            g1->merge_type_classes(195, g2);
        if ((flags & 0x10) && g1->g_comp_centre() == g2->g_comp_centre())
            g1->merge_type_classes(g1->g_comp_centre(), g2);
        if (flags & 4)
            g1->merge_type_classes(1, g2);
    }
    if (incidence() || type_ == 4) {
        if (relational)
            return;
        if (A->g_comp() == B->g_comp()) {
            A->add_defining_bond(this);
            if (A == B)
                return;
            g1->merge_type_classes(a, g2);
            if (family == 2) {
                {
                    KLN3_set_tt_class scope(g, 0);
                    g1->merge_type_classes(a, g2);
                }
                if (a == 1 && g1->direction_alignment_class() != g2->direction_alignment_class())
                    g1->merge_direction_alignment_classes(g2, alignment() == 1);
            }
            KLN3_type_class* c = g1->type_class(a, family);
            if (!c)
                return;
            const bool not_2 = A->tt_type() != 2;
            switch (a) {
            case 1:
                if (KLN3_cached_data* cached = p->cached_data(); cached && cached->any_g_nodes_exist(20)) {
                    const std::vector<KLN3_g_node*> m = members_for_rules(c, family);
                    for (KLN3_g_node* x : m) {
                        if (x->type() != 20 || !(x->type_bp() & 0x18006034u))
                            continue;
                        for (KLN3_g_node* y : m)
                            if (y != x && y->type() == x->type() && (y->type_bp() & 0x18006034u) &&
                                x->same_radius_class(y))
                                x->merge_type_classes(17, y);
                    }
                }
                break;
            case 17:
                if (not_2)
                    g1->merge_type_classes(1, g2);
                break;
            case 32:
            case 34: {
                const std::vector<KLN3_g_node*> m = members_for_rules(c, family);
                for (KLN3_g_node* x : m) {
                    if (x->type() != 6)
                        continue;
                    for (KLN3_g_node* y : m)
                        if (y != x && y->type() == 6 && x->same_radius_class(y))
                            x->merge_type_classes(34, y);
                }
                break;
            }
            case 65:
            case 81:
                if (not_2)
                    g1->merge_type_classes(1, g2);
                line_rule(c, family);
                break;
            case 67:
            case 329:
            case 1089:
                if (not_2) {
                    g1->merge_type_classes(1, g2);
                    g1->merge_type_classes(65, g2);
                }
                break;
            case 129:
                if (not_2)
                    g1->merge_type_classes(1, g2);
                plane_rule(c, family);
                break;
            case 199:
                if (not_2) {
                    g1->merge_type_classes(195, g2);
                    g1->merge_type_classes(1, g2);
                    g1->merge_type_classes(65, g2);
                    g1->merge_type_classes(129, g2);
                }
                plane_rule(c, family);
                break;
            case 195:
                if (not_2) {
                    g1->merge_type_classes(1, g2);
                    g1->merge_type_classes(65, g2);
                    g1->merge_type_classes(129, g2);
                }
                plane_rule(c, family);
                break;
            case 2177:
                if (!not_2) {
                    g1->merge_type_classes(129, g2);
                    plane_rule(c, family);
                }
                break;
            case 4289:
                if (!not_2) {
                    g1->merge_type_classes(1, g2);
                    g1->merge_type_classes(65, g2);
                    g1->merge_type_classes(129, g2);
                    plane_rule(c, family);
                }
                break;
            default:
                break;
            }
            return;
        }
        add_relationship(g1, a, g2, b, 6, g1->an_equivalent_spline_control_point(this) ? nullptr : e1, family);
        return;
    }
    if (relational || (type_ != 0 && type_ != 1 && type_ != 5))
        return;
    add_relationship(g1, a, g2, b, type_, e1, family);
}

// Equations and stars.

void KLN3_e_node::update_type_classes()
{
    if (!equivalence() || terms().size() < 2)
        return;
    KLN3_variable_g_node* v1 = terms()[static_cast<std::uint64_t>(terms().size() - 1)]->variable_g();
    KLN3_variable_g_node* v2 = terms()[static_cast<std::uint64_t>(terms().size() - 2)]->variable_g();
    if (!v1 || !v2)
        return;
    KLN3_i_partition* p = v1->partition();
    if (!p || !p->types_tables_updating() || KLN3_classes_settled(v1->kln3_globals(), p))
        return;
    v1->merge_type_classes(v2);
}

void KLN3_star_d_node::update_type_classes()
{
    KLN3_h_node* end = active();
    KLN3_star_node* s = star_;
    KLN3_g_node* g = end ? end->gnode() : nullptr;
    if (!g || !s || !upkeep_runs(g))
        return;
    KLN3_i_partition* p = g->partition();
    KLN3_kln3_globals& glob = g->kln3_globals();
    const int family = family_of(g);
    const KLN3_idimsys_g3_unshared_globals* ig = glob.idimsys_g3_unshared();
    const bool star_components = ig && ig->star_components;
    if (star_components) {
        if (!p->types_tables_updating() || p->resolved())
            return;
        KLN3_h_node* counterpart = nullptr;
        KLN3_g_node* recorded = nullptr;
        if (g == s->third_node()) {
            counterpart = s->first_bond() ? s->first_bond()->active() : nullptr;
            recorded = s->goth_node();
        } else if (g == s->gact_node()) {
            KLN3_d_node* pb = s->partner_bond(this);
            counterpart = pb ? pb->active() : nullptr;
            recorded = s->third_node();
        } else {
            return;
        }
        KLN3_g_node* cg = counterpart ? counterpart->gnode() : nullptr;
        if (!cg)
            return;
        KLN3_type_class* mine = g->type_class(end->original_applies_to(), family);
        KLN3_type_class* theirs = cg->type_class(counterpart->original_applies_to(), family);
        if (!mine || !theirs)
            return;
        auto* r1 = new KLN3_tc_star_h_node(glob, end, mine->tch_nodes(), g->type_node(mine->g_comp(), family),
                                           recorded);
        auto* r2 = new KLN3_tc_star_h_node(glob, counterpart, theirs->tch_nodes(),
                                           cg->type_node(theirs->g_comp(), family), recorded);
        r1->set_partner(r2);
        r2->set_partner(r1);
        return;
    }
    if (!(three_ended() || s->mid_point()) || s->first_bond() != this)
        return;
    KLN3_g_node* act = s->gact_node();
    KLN3_g_node* oth = s->goth_node();
    KLN3_d_node* second_bond = s->second_bond();
    if (!act || !oth || !second_bond || !second_bond->active())
        return;
    KLN3_rigid_star_node* rigid = s->rigid_star_node();
    for (int i = 0; i < act->n_sub_classes(); ++i) {
        const int code = act->sub_class(i);
        KLN3_type_class* ca = act->type_class(code, family);
        KLN3_type_class* co = oth->type_class(code, family);
        if (!ca || !co)
            continue;
        KLN3_h_node* ea = active();
        KLN3_h_node* eo = second_bond->active();
        KLN3_tc_h_node* existing = tc_active(code, family);
        if (existing) {
            existing->move_to_list(ca->tch_nodes(), nullptr);
            if (existing->partner())
                existing->partner()->move_to_list(co->tch_nodes(), nullptr);
            continue;
        }
        KLN3_tc_h_node* r1;
        KLN3_tc_h_node* r2;
        if (s->mid_point()) {
            r1 = new KLN3_tc_star_h_node(glob, ea, ca->tch_nodes(), act->type_node(code, family), s->third_node());
            r2 = new KLN3_tc_star_h_node(glob, eo, co->tch_nodes(), oth->type_node(code, family), s->third_node());
        } else {
            r1 = new KLN3_tc_h_node(glob, ea, ca->tch_nodes(), act->type_node(code, family));
            r2 = new KLN3_tc_h_node(glob, eo, co->tch_nodes(), oth->type_node(code, family));
        }
        r1->set_partner(r2);
        r2->set_partner(r1);
        if (rigid && !rigid->active(code)) {
            r1->passify();
            r2->passify();
        }
        if (three_ended()) {
            new KLN3_tc_ladder_node(glob, r1);
            new KLN3_tc_ladder_node(glob, r2);
        }
    }
}

// Geometry rules.

void KLN3_g_node::update_type_classes(KLN3_g_node* other)
{
    KLN3_i_partition* p = partition();
    if (!other || !p || !upkeep_runs(this) || !p->types_tables_updating())
        return;
    const int family = family_of(this);
    if (p->resolved() && family == 0)
        return;
    const int t = type();
    const int u = other->type();
    if (t == u) {
        switch (t) {
        case 2:
            if (circle_class() != other->circle_class() && same(line_class(), other->line_class()) &&
                same(plane_class(), other->plane_class()) && same_radius_class(other))
                merge_type_classes(195, other);
            break;
        case 3:
            if (ellipse_class() != other->ellipse_class() && same_radius_class(other) &&
                same_minor_radius_class(other) && same(plane_class(), other->plane_class()))
                merge_type_classes(4289, other);
            break;
        case 5:
            if (cylinder_class() != other->cylinder_class() && same(line_class(), other->line_class()) &&
                same_radius_class(other))
                merge_type_classes(67, other);
            break;
        case 6:
            if (sphere_class() != other->sphere_class() && same(point_class(), other->point_class()) &&
                same_radius_class(other))
                merge_type_classes(34, other);
            break;
        case 7:
            if (circle_class() != other->circle_class() && same(line_class(), other->line_class()) &&
                same(plane_class(), other->plane_class()) && equal_internal_freedom(10, other, 10))
                merge_type_classes(195, other);
            if (torus_class() != other->torus_class() && same(circle_class(), other->circle_class()) &&
                equal_internal_freedom(11, other, 11))
                merge_type_classes(199, other);
            break;
        case 20:
            if (linear_pattern_class() != other->linear_pattern_class() &&
                same(direction_class(), other->direction_class()) && same_radius_class(other))
                merge_type_classes(17, other);
            break;
        case 21:
            if (circular_pattern_class() != other->circular_pattern_class() &&
                same(line_class(), other->line_class()) && same_radius_class(other))
                merge_type_classes(81, other);
            break;
        default:
            break;
        }
        return;
    }
    if ((t == 2 && u == 5) || (t == 5 && u == 2)) {
        if (same(line_class(), other->line_class())) {
            KLN3_type_class* mine = type_class(g_comp(), family);
            KLN3_type_class* theirs = other->type_class(other->g_comp(), family);
            if (mine && theirs)
                mine->add_constraint(6, true, nullptr, false, theirs);
        }
        return;
    }
    if ((t == 2 && u == 7) || (t == 7 && u == 2)) {
        KLN3_g_node* circle = t == 2 ? this : other;
        KLN3_g_node* torus = t == 2 ? other : this;
        if (circle_class() != other->circle_class() && same(line_class(), other->line_class()) &&
            same(plane_class(), other->plane_class()) && circle->equal_internal_freedom(3, torus, 10))
            merge_type_classes(195, other);
    }
}

void KLN3_g_node::update_type_classes_from_child(bool skip_direction)
{
    KLN3_g_node* c = child(0);
    if (!c)
        return;
    const int family = family_of(this);
    for (int i = 0; i < c->n_sub_classes(); ++i) {
        const int s = c->sub_class(i);
        if (skip_direction && s == 1)
            continue;
        KLN3_type_class* parent = type_class(s, family);
        KLN3_type_class* mine = c->type_class(s, family);
        if (!parent || !mine || !parent->simple_class())
            continue;
        mine->split(mine == parent ? nullptr : parent, c);
    }
}

void KLN3_g_node::merge_all_type_classes(KLN3_g_node* other)
{
    if (!other)
        return;
    const int family = family_of(this);
    const int own = g_comp();
    for (int i = 0; i < n_sub_classes(); ++i) {
        const int s = sub_class(i);
        if ((s & ~own) != 0)
            continue;
        KLN3_type_class* mine = type_class(s, family);
        KLN3_type_class* theirs = other->type_class(s, family);
        if (mine && theirs && mine != theirs)
            theirs->include(mine);
    }
    if ((type_bp() & 0x180be15eu) && (other->type_bp() & 0x180be15eu))
        merge_direction_alignment_classes(other, true);
}

void KLN3_g_node::merge_type_classes_of_descendents()
{
    // Breadth first over the tree of children, so that deep trees of split
    // nodes need no thread stack.
    std::vector<KLN3_g_node*> parents{this};
    for (std::size_t k = 0; k < parents.size(); ++k) {
        KLN3_g_node* parent = parents[k];
        for (int i = 0;; ++i) {
            KLN3_g_node* c = parent->child(i);
            if (!c)
                break;
            c->merge_all_type_classes(parent);
            parents.push_back(c);
        }
    }
}

KLN3_type_class* KLN3_g_node::move_to_new_type_class(int code)
{
    KLN3_i_partition* p = partition();
    const int family = family_of(this);
    KLN3_types_table* t = p ? KLN3_types_table_of(p, code, family) : nullptr;
    KLN3_type_node* n = type_node(code, family);
    if (!t || !n)
        return nullptr;
    KLN3_type_class* c;
    if (code == 1)
        c = new KLN3_dir_type_class(kln3_globals(), p, t);
    else
        c = new KLN3_pos_type_class(kln3_globals(), p, t);
    n->update_to_type_class(c);
    c->just_constructed();
    return c;
}

void KLN3_g_node::update_ladder_third_node_info(KLN3_type_class* c)
{
    if (!c || c->has_ladder_third_node())
        return;
    const int t = type();
    if (!has_a_plane(false) && !(t >= 19 && t <= 21) && t != 29)
        return;
    if (a_ladder_third_end()) {
        c->set_has_ladder_third_node(true);
        return;
    }
    if (t == 20 || t == 21) {
        for (int i = 0; i < n_array_patterns(); ++i) {
            KLN3_g_node* a = array_pattern(i);
            if (a && a->a_ladder_third_end()) {
                c->set_has_ladder_third_node(true);
                return;
            }
        }
    }
}

void KLN3_g_node::store_bonds_tc(int code, KLN3_tc_stack<KLN3_h_node*>* active, KLN3_tc_stack<KLN3_h_node*>* passive,
                                 KLN3_tc_stack<KLN3_g_node*>* members)
{
    KLN3_type_class* c = type_class(code, family_of(this));
    if (!c)
        return;
    int n = 0;
    for (KLN3_node_iter it(c->cmembers()); it.cur() && n < c->cmembers()->n_ap_active(); it.next(), ++n) {
        KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!m)
            continue;
        if (members)
            members->push(m);
        for (KLN3_h_node* h = KLN3_first_bond(m); h; h = KLN3_next_bond(m, h)) {
            const bool is_active = h->state() == 0;
            if (!is_active && !passive)
                break;
            KLN3_d_node* d = h->d_node();
            if (!d || !d->three_ended() || d->equivalence_constraining() != 0)
                continue;
            if (is_active) {
                if (active)
                    active->push(h);
            } else {
                passive->push(h);
            }
        }
    }
}

// Bond ends that move.

void KLN3_h_node::update_type_class_on_move(KLN3_g_node* old)
{
    KLN3_g_node* now = gnode_;
    KLN3_d_node* d = d_node();
    if (!old || !now || !d || !upkeep_runs(now))
        return;
    KLN3_i_partition* p = now->partition();
    if (!p->types_tables_updating() || p->preprocessing())
        return;
    const int family = family_of(now);
    if (p->resolving_geometries() && family == 0)
        return;
    const int e = d->equivalence_constraining();
    if (e == 0) {
        const int c = original_applies_to();
        if (d->star_d_node()) {
            if (d->star_node() == nullptr)
                return;
            for (int i = 0; i < now->n_sub_classes(); ++i) {
                const int s = now->sub_class(i);
                KLN3_tc_h_node* r = tc_h_node(s);
                if (!r || !r->active())
                    continue;
                KLN3_type_class* from = old->type_class(s, family);
                KLN3_type_class* to = now->type_class(s, family);
                if (from && to)
                    from->bond_moved_to(this, to);
                r->set_type_node(now->type_node(s, family));
            }
            return;
        }
        KLN3_type_class* oc = old->type_class(c, family);
        KLN3_type_class* nc = now->type_class(c, family);
        if (oc && oc == nc) {
            if (KLN3_tc_h_node* r = tc_h_node(c))
                r->set_type_node(now->type_node(c, family));
            return;
        }
        KLN3_tc_h_node* own_record = tc_h_node(c);
        KLN3_type_class* o = oc ? oc : (own_record ? own_record->type_class() : nullptr);
        KLN3_h_node* across = other();
        KLN3_type_class* b = across && across->gnode() ? across->gnode()->type_class(across->original_applies_to(), family)
                                                       : nullptr;
        if (!nc || !o || !b || !applies_to_type_class(nc) || p->evaluate_state_bit_5())
            return;
        o->bond_moved_to(this, nc);
        return;
    }
    if (!KLN3_type_class_updates_on(now->kln3_globals()))
        return;
    if (d->not_active() && !d->between_fixed())
        return;
    KLN3_type_class* n = now->type_class(e, family);
    KLN3_type_class* o = old->type_class(e, family);
    if (!n || !o || n == o)
        return;
    auto equivalence_count = [e](KLN3_g_node* g) {
        int count = 0;
        const bool fixed = g->fixed_not_dragged();
        for (KLN3_h_node* h = KLN3_first_bond(g); h; h = KLN3_next_bond(g, h)) {
            if (h->dormant_state() || (!fixed && h->state() == 2))
                break;
            KLN3_d_node* dd = h->d_node();
            if (!dd || !dd->correct_includes_equivalence(e))
                continue;
            if (dd->not_active() && !dd->between_fixed())
                continue;
            ++count;
        }
        return count;
    };
    KLN3_g_node* across = other() ? other()->gnode() : nullptr;
    if (equivalence_count(old) == 0) {
        KLN3_type_class* fresh = old->move_to_new_type_class(e);
        n->add_defining_bond(d);
        if (fresh)
            n->include(fresh);
    } else if (across && equivalence_count(across) == 1) {
        if (KLN3_type_node* t = across->type_node(e, family))
            t->update_to_type_class(n);
        n->add_defining_bond(d);
    } else {
        o->split(now);
    }
}

// Relationships that outlive their bond.

void KLN3_d_node::transfer_relationship_nodes(bool exclude_self)
{
    KLN3_h_node* e1 = active_;
    KLN3_g_node* g1 = e1 ? e1->gnode() : nullptr;
    if (!g1 || !upkeep_runs(g1))
        return;
    KLN3_i_partition* p = g1->partition();
    const int family = family_of(g1);
    if (p->resolving_geometries() && family == 0)
        return;
    KLN3_relationship_node* n1 = e1->relationship_node(family);
    KLN3_h_node* e2 = second();
    KLN3_relationship_node* n2 = n1 ? n1->other() : (e2 ? e2->relationship_node(family) : nullptr);
    if (!n1 && n2)
        n1 = n2->other();
    if (!n1 || !n2)
        return;
    if (n1->my_class()->all_resolved())
        n1->passify();
    if (n2->my_class()->all_resolved())
        n2->passify();
    if (n1->passive() || n2->passive())
        return;
    KLN3_type_class* first = n1->my_class();
    KLN3_type_class* second_class = n2->my_class();
    n1->set_h_node(nullptr);
    n2->set_h_node(nullptr);
    e1->forget_relationship_node(n1);
    if (e2)
        e2->forget_relationship_node(n2);
    double v = 0.0;
    bool fixed = fixed_value(&v) || (renormalise_d_node() && type_ >= 2);
    const int t = incidence() ? 6 : type_;
    if (KLN3_h_node* h = first->constrained(t, fixed, second_class, exclude_self ? this : nullptr, false)) {
        n1->set_h_node(h);
        n2->set_h_node(h->other());
        h->set_relationship_node(n1, family);
        if (h->other())
            h->other()->set_relationship_node(n2, family);
        return;
    }
    KLN3_set_g_node* set = nullptr;
    if (type_ != 0 && !p->preprocessing() && first->rigidly_related(t, second_class, &set)) {
        if (set) {
            n1->set_implying_set(set);
            n2->set_implying_set(set);
        } else {
            n1->set_implied_by_fixed(true);
            n2->set_implied_by_fixed(true);
        }
        return;
    }
    n1->erase();
}

void KLN3_d_node::split_type_class_on_equivalence_erase()
{
    KLN3_h_node* e1 = active_;
    KLN3_h_node* e2 = second();
    KLN3_g_node* g1 = e1 ? e1->gnode() : nullptr;
    KLN3_g_node* g2 = e2 ? e2->gnode() : nullptr;
    if (!g1 || !g2)
        return;
    KLN3_i_partition* p = g1->partition();
    if (!p || !p->types_tables_updating() || (p->evaluate_state_bit_17() && p->preparing_new_graph()))
        return;
    if (!upkeep_runs(g1) || !KLN3_type_class_updates_on(g1->kln3_globals()) || p->preprocessing() || minimum())
        return;
    const int family = family_of(g1);
    if (p->resolving_geometries() && family == 0)
        return;
    const int e = equivalence_constraining();
    const int code = g1->sub_class_g_comp(e) ? g1->sub_class_g_comp(e) : e;
    KLN3_type_class* a = g1->type_class(code, family);
    if (a && a == g2->type_class(code, family))
        a->split(nullptr, nullptr);
}

// Incremental preparation.

void KLN3_d_node::update_classes()
{
    KLN3_h_node* e1 = active_;
    KLN3_h_node* e2 = second();
    KLN3_g_node* g1 = e1 ? e1->gnode() : nullptr;
    KLN3_g_node* g2 = e2 ? e2->gnode() : nullptr;
    if (!g1 || !g2)
        return;
    KLN3_kln3_globals& g = g1->kln3_globals();
    {
        KLN3_set_tt_class scope(g, 1);
        update_type_classes();
    }
    {
        KLN3_set_tt_class scope(g, 0);
        update_type_classes();
    }
    KLN3_i_partition* p = g1->partition();
    if (!p)
        return;
    if (same(g1->type_class(g1->g_comp(), 0), g2->type_class(g2->g_comp(), 0)) && !g1->true_identical(g2)) {
        KLN3_identity_class* a = g1->identity_class();
        KLN3_identity_class* b = g2->identity_class();
        if (a && b && a != b && a->class_number() != b->class_number()) {
            KLN3_identity_class* keep = a->class_number() < b->class_number() ? a : b;
            KLN3_identity_class* gone = keep == a ? b : a;
            keep->include(gone);
            gone->erase();
        }
    }
    const int centre = g1->g_comp_centre();
    if (centre && same(g1->type_class(centre, 0), g2->type_class(centre, 0))) {
        KLN3_same_centre_class* a = g1->same_centre_class();
        KLN3_same_centre_class* b = g2->same_centre_class();
        if (a && b && a != b) {
            KLN3_same_centre_class* keep = a->class_number() < b->class_number() ? a : b;
            KLN3_same_centre_class* gone = keep == a ? b : a;
            keep->include(gone);
            gone->erase();
        }
    }
    KLN3_perpendicular_table* perp = p->perpendicular_table();
    if (same(g1->direction_class(0), g2->direction_class(0))) {
        KLN3_parallel_class* a = g1->parallel_class();
        KLN3_parallel_class* b = g2->parallel_class();
        if (a && b && a != b) {
            if (perp)
                perp->merge(a->class_number(), b->class_number());
            KLN3_parallel_class* keep = a->class_number() < b->class_number() ? a : b;
            KLN3_parallel_class* gone = keep == a ? b : a;
            keep->include(gone);
            gone->erase();
        }
    }
    if ((g1->type_bp() & 0x180be15eu) && (g2->type_bp() & 0x180be15eu)) {
        KLN3_type_class* d1 = g1->direction_class(0);
        KLN3_type_class* d2 = g2->direction_class(0);
        KLN3_parallel_class* a = g1->parallel_class();
        KLN3_parallel_class* b = g2->parallel_class();
        if (d1 && d2 && a && b) {
            const int na = a->class_number();
            const int nb = b->class_number();
            if (d1->perpendicular(d2, false) && !(perp && perp->perpendicular(na, nb))) {
                if (perp)
                    perp->set_perpendicular(na, nb);
                a->make_perp_relation(b);
            }
            if (d1->angled(d2) && !(perp && perp->angled(na, nb)) && perp)
                perp->set_angled(na, nb);
        }
    }
}

// Pre-resolved dimensions of a new graph.

bool KLN3_idimension_system::update_type_classes_of_pre_resolved(KLN3_i_partition* partition)
{
    if (!partition)
        return false;
    KLN3_node_list* dims = partition->dimension_list();
    bool result = false;
    if (dims) {
        KLN3_tc_stack<KLN3_d_node*> all;
        for (KLN3_node_iter it(dims); it.cur(); it.next())
            if (auto* d = dynamic_cast<KLN3_d_node*>(it.cur()))
                all.push(d);
        for (int i = all.size() - 1; i >= 0; --i) {
            KLN3_d_node* d = all[static_cast<std::uint64_t>(i)];
            if (!d->resolved() || d->pruned() || !d->active())
                continue;
            KLN3_tc_h_node* r = d->tc_active(d->active()->applies_to());
            if (r && r->active())
                continue;
            if (!r)
                d->update_type_classes();
            if (KLN3_g_node* g = d->active()->gnode())
                g->initialise_classes();
            if (KLN3_star_node* s = d->star_node()) {
                if (s->gact_node())
                    s->gact_node()->initialise_classes();
                if (s->goth_node())
                    s->goth_node()->initialise_classes();
            } else if (d->second() && d->second()->gnode()) {
                d->second()->gnode()->initialise_classes();
            }
            if ((d->type() == 121 || d->type() == 123) && d->merge_pre_resolved_classes())
                result = true;
        }
    }
    if (KLN3_types_tables* t = partition->types_tables(KLN3_current_tt_type(globals())))
        t->erase_empty_classes();
    return result;
}
