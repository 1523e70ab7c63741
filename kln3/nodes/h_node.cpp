// Half-bond nodes: their lists and container, construction, list states
// with the type-class half-bonds that follow them, moves between geometry
// nodes, relocators, the effective applies-to codes and the effective
// fixed marks.

#include "kln3/nodes/h_node.h"

#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/tc_h_node.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/type_node.h"
#include "kln3/base/globals.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

// Lists and container.

KLN3_h_node_list::KLN3_h_node_list(KLN3_h_list_container* container, KLN3_basic_g_node* owner, const char* name)
    : KLN3_apr_simple_list(container, name), container_(container), owner_(owner)
{
}

KLN3_h_node* KLN3_h_node_list::head() const
{
    return static_cast<KLN3_h_node*>(KLN3_node_list::head());
}

void KLN3_h_list_container::verify_list()
{
    if (!list())
        set_list(new KLN3_h_node_list(this, owner_, "h_node_list"));
}

void KLN3_h_list_container::verify_pruned_list()
{
    if (!KLN3_apr_node_list::pruned_list())
        set_pruned_list(new KLN3_h_node_list(this, owner_, "pruned_h_node_list"));
}

void KLN3_h_list_container::verify_dormant_list()
{
    if (!dormant_list())
        set_dormant_list(new KLN3_h_node_list(this, owner_, "dormant_h_node_list"));
}

KLN3_h_node* KLN3_h_list_container::h_active_red() const
{
    return static_cast<KLN3_h_node*>(active_red());
}

namespace {

// Erases the dimension node of the end h when the node made its ends (they
// go with it); otherwise only the end.
void erase_with_dimension(KLN3_h_node* h)
{
    KLN3_d_node* d = h->dimension_node();
    if (d && d->owns_half_bonds())
        d->erase();
    else
        h->erase();
}

} // namespace

KLN3_h_list_container::~KLN3_h_list_container()
{
    // The owner is going (perhaps already destroyed down to its basic
    // part): its ends no longer stand on it as a geometry node.
    for (KLN3_apr_simple_list* l : {list(), KLN3_apr_node_list::pruned_list(), dormant_list()})
        if (l)
            for (KLN3_node_iter it(l); it.cur(); it.next())
                static_cast<KLN3_h_node*>(it.cur())->set_gnode(nullptr);
    if (KLN3_apr_simple_list* pruned = KLN3_apr_node_list::pruned_list())
        while (auto* h = static_cast<KLN3_h_node*>(pruned->KLN3_node_list::head())) {
            if (KLN3_d_node* d = h->dimension_node())
                d->restore();
            if (pruned->KLN3_node_list::head() == h)
                h->restore_to_graph();
        }
    for (KLN3_apr_simple_list* l : {list(), dormant_list()})
        if (l)
            while (auto* h = static_cast<KLN3_h_node*>(l->KLN3_node_list::head()))
                erase_with_dimension(h);
}

// Construction and destruction.

namespace {

KLN3_apr_simple_list* h_list_of(KLN3_basic_g_node* b)
{
    return b ? static_cast<KLN3_apr_simple_list*>(b->h_list()) : nullptr;
}

KLN3_kln3_globals& kln3_of(KLN3_kln_globals& g, KLN3_basic_g_node* b)
{
    if (b)
        return b->kln3_globals();
    return static_cast<KLN3_kln3_globals&>(g);
}

} // namespace

KLN3_h_node::KLN3_h_node(KLN3_d_node* dimension, KLN3_basic_g_node* end)
    : KLN3_apr_node(end->kln3_globals(), h_list_of(end)), dimension_(dimension), basic_gnode_(end),
      original_basic_gnode_(end), original_application_basic_gnode_(end)
{
    gnode_ = end->gnode();
    before_reassign_ = gnode_;
}

KLN3_h_node::KLN3_h_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_d_node* dimension, KLN3_basic_g_node* end)
    : KLN3_apr_node(kln3_of(g, end), dynamic_cast<KLN3_apr_simple_list*>(owner) ? static_cast<KLN3_apr_simple_list*>(owner)
                                                                                 : h_list_of(end)),
      dimension_(dimension), basic_gnode_(end), original_basic_gnode_(end), original_application_basic_gnode_(end)
{
    gnode_ = end ? end->gnode() : nullptr;
    before_reassign_ = gnode_;
    // Kept on the caller's own list: out of the container and its counts.
    if (owner && owner != KLN3_node::owner()) {
        if (KLN3_apr_simple_list* l = KLN3_apr_node::owner())
            l->apr_container()->decrement_n_active();
        KLN3_node::do_move_to_list(owner, nullptr);
    }
}

KLN3_h_node::~KLN3_h_node()
{
    delete[] od_result_cache_;
    if (erased_)
        return;
    // Deleted without erase: leave the list and its counts.
    if (KLN3_apr_simple_list* l = KLN3_apr_node::owner()) {
        if (KLN3_apr_node_list* c = l->apr_container()) {
            if (active())
                c->decrement_n_active();
            else if (active_red())
                c->decrement_active_red(this);
        }
    }
    if (KLN3_node::owner())
        remove_node();
}

void KLN3_h_node::erase()
{
    if (KLN3_p_node* p = p_node_) {
        p_node_ = nullptr;
        p->erase();
    }
    delete[] od_result_cache_;
    od_result_cache_ = nullptr;
    for (KLN3_relationship_node*& r : relationship_nodes_)
        if (KLN3_relationship_node* n = r) {
            r = nullptr;
            n->erase();
        }
    if (other_ && other_->other() == this)
        other_->set_other(nullptr);
    other_ = nullptr;
    erased_ = true;
    KLN3_apr_node::erase();
}

// Plain accessors.

KLN3_g_node* KLN3_h_node::original_geometry_node()
{
    return original_basic_gnode_ ? original_basic_gnode_->gnode() : nullptr;
}

KLN3_variable_g_node* KLN3_h_node::original_variable_gnode() const
{
    return original_basic_gnode_ ? original_basic_gnode_->variable_gnode() : nullptr;
}

KLN3_g_node* KLN3_h_node::original_application_gnode() const
{
    return original_application_basic_gnode_ ? original_application_basic_gnode_->gnode() : nullptr;
}

KLN3_basic_g_node* KLN3_h_node::graph_node() const
{
    return basic_gnode_ ? basic_gnode_->graph_node() : nullptr;
}

KLN3_set_g_node* KLN3_h_node::inside_set() const
{
    return gnode_ ? gnode_->set() : nullptr;
}

KLN3_i_partition* KLN3_h_node::partition() const
{
    return dimension_ ? KLN3_partition_of(dimension_) : nullptr;
}

int KLN3_h_node::dimensioned_to()
{
    return dimension_ && gnode_ ? dimension_->dimensioned_to(gnode_) : 0;
}

KLN3_type_class* KLN3_h_node::type_class()
{
    return gnode_ ? gnode_->type_class(applies_to()) : nullptr;
}

KLN3_type_class* KLN3_h_node::original_type_class()
{
    KLN3_g_node* o = original_geometry_node();
    return o ? o->type_class(original_applies_to()) : nullptr;
}

// List states.

namespace {

// Marks the type-class tree nodes of g stale.
void invalidate_trees(KLN3_g_node* g)
{
    if (g)
        g->invalidate_type_class_tree_nodes();
}

} // namespace

void KLN3_h_node::activate()
{
    KLN3_apr_node::activate();
    if (!gnode_ || !dimension_ || dimension_->star_node())
        return;
    if (KLN3_tc_h_node* t = tc_h_node(original_applies_to()))
        t->activate();
}

void KLN3_h_node::passify()
{
    KLN3_apr_node::passify();
    if (!gnode_)
        return;
    invalidate_trees(gnode_);
    if (!dimension_ || dimension_->star_node())
        return;
    if (KLN3_tc_h_node* t = tc_h_node(original_applies_to()))
        t->passify();
}

void KLN3_h_node::make_redundant()
{
    if (state() == KLN3_APR_ACTIVE)
        KLN3_apr_node::make_redundant();
}

void KLN3_h_node::remove_from_graph()
{
    if (state() == KLN3_APR_REMOVED)
        return;
    KLN3_apr_node::remove_from_graph();
    if (!gnode_)
        return;
    invalidate_trees(gnode_);
    if (!dimension_ || dimension_->star_node())
        return;
    if (KLN3_tc_h_node* t = tc_h_node(original_applies_to()))
        t->passify();
}

void KLN3_h_node::restore_to_graph()
{
    if (state() != KLN3_APR_REMOVED)
        return;
    KLN3_apr_node::restore_to_graph();
    if (!gnode_)
        return;
    invalidate_trees(gnode_);
    if (!dimension_ || dimension_->star_node())
        return;
    if (KLN3_tc_h_node* t = tc_h_node(original_applies_to()))
        t->activate();
}

void KLN3_h_node::initialise()
{
    effective_fixed_state_ = 0;
    delete[] od_result_cache_;
    od_result_cache_ = nullptr;
    if (!dimension_ || !dimension_->star_node())
        for (KLN3_relationship_node*& r : relationship_nodes_)
            if (KLN3_relationship_node* n = r) {
                r = nullptr;
                n->erase();
            }
    invalidate_trees(gnode_);
}

// Moves.

void KLN3_h_node::move_to_g_node(KLN3_g_node* g, bool update)
{
    KLN3_g_node* old = gnode_;
    if (!g || g == old)
        return;
    if (update) {
        invalidate_trees(old);
        invalidate_trees(g);
    }
    reset_applies_to();
    // Into g's container, keeping the status.
    if (KLN3_h_list_container* c = g->apr_list()) {
        switch (state()) {
        case KLN3_APR_REMOVED:
            c->verify_pruned_list();
            break;
        case KLN3_APR_DORMANT:
            c->verify_dormant_list();
            break;
        default:
            c->verify_list();
            break;
        }
        move_to(c);
    }
    gnode_ = g;
    basic_gnode_ = g;
    if (update)
        update_type_class_on_move(old);
    before_reassign_ = g;
}

void KLN3_h_node::move_to_original_g_node(KLN3_g_node* g)
{
    move_to_g_node(g, true);
    gnode_ = g;
    before_reassign_ = g;
    original_basic_gnode_ = g;
}

template <>
void KLN3_h_node_original_bond_end_relocator<KLN3_h_node>::relocate(KLN3_basic_g_node* b)
{
    end_->move_to_original_g_node(b ? b->gnode() : nullptr);
}

template <>
void KLN3_h_node_original_bond_end_relocator<KLN3_h_node>::reset()
{
    end_->move_to_original_g_node(end_->original_application_gnode());
}

KLN3_bond_end_relocator_ptr KLN3_h_node::original_bond_end_relocator()
{
    return KLN3_bond_end_relocator_ptr(new KLN3_h_node_original_bond_end_relocator<KLN3_h_node>(this));
}

// Applies-to codes.

namespace {

constexpr int radius_bit = 2;
constexpr int whole_circle = 195;
constexpr int axis_line = 65;

bool circle_coplanar_with_other(KLN3_h_node* h)
{
    KLN3_g_node* g = h->geometry_node();
    KLN3_g_node* o = h->other() ? h->other()->geometry_node() : nullptr;
    return g && o && g->type() == KLN3_GT_CIRCLE && g->coplanar(2, o, 1, false);
}

} // namespace

int KLN3_h_node::effectively_applies_to()
{
    const int a = applies_to();
    if (gnode_ && (gnode_->type() == KLN3_GT_CYLINDER || gnode_->type() == KLN3_GT_SPHERE))
        return a & ~radius_bit;
    if (a == whole_circle && circle_coplanar_with_other(this))
        return axis_line;
    return a;
}

bool KLN3_h_node::effectively_to(KLN3_g_node* g, int c)
{
    const int a = applies_to();
    if ((a & ~c) == 0)
        return true;
    if ((dimension_ && dimension_->purely_angular()) || c == 1)
        return false;
    if (!gnode_ || !g)
        return false;
    if (gnode_->g_comp_rigid() == g->g_comp_rigid())
        return true;
    return gnode_->same_centre(g) && c == axis_line && circle_coplanar_with_other(this);
}

// Comparisons.

bool KLN3_h_node::constraint_to(KLN3_g_node* g)
{
    KLN3_g_node* far = other_ ? other_->geometry_node() : nullptr;
    if (!far || !g)
        return false;
    if (far == g)
        return true;
    const int t = dimension_ ? dimension_->type() : -1;
    return (t == 4 || t == 5) && far->parallel(g);
}

// Effective fixed marks.

void KLN3_h_node::set_effective_fixed_active()
{
    effective_fixed_state_ = 1;
    if (other_)
        other_->set_effective_fixed_state(2);
}

void KLN3_h_node::set_effective_fixed_redundant()
{
    effective_fixed_state_ = 3;
    if (other_)
        other_->set_effective_fixed_state(3);
}

bool KLN3_h_node::effective_fixed_active_passive() const
{
    return effective_fixed_state_ == 1 && other_ && other_->effective_fixed_state() == 2;
}

bool* KLN3_h_node::get_eff_fixed_od_result_cache()
{
    if (!od_result_cache_) {
        const int n = gnode_ ? gnode_->n_sub_classes() : 0;
        od_result_cache_ = new bool[static_cast<std::size_t>(n > 0 ? n : 1)]();
    }
    return od_result_cache_;
}

// The active half-bonds of a list.

void KLN3_active_h_node_iter::first()
{
    KLN3_h_node* h = list_ ? list_->head() : nullptr;
    cur_ = h && h->active() ? h : nullptr;
}

void KLN3_active_h_node_iter::next()
{
    if (!cur_)
        return;
    auto* n = static_cast<KLN3_h_node*>(cur_->KLN3_node::next());
    cur_ = n && n != list_->head() && n->active() ? n : nullptr;
}

bool KLN3_active_h_node_iter::check() const
{
    return list_ && (!cur_ || (cur_->active() && cur_->KLN3_node::owner() == list_));
}

// Type-class tree nodes of a geometry node.

void KLN3_g_node::invalidate_type_class_tree_nodes()
{
    for (int f = 0; f < 7; ++f) {
        KLN3_type_nodes* nodes = type_nodes(f);
        if (!nodes)
            continue;
        for (KLN3_type_node* n :
             {nodes->direction(), nodes->variable(), nodes->point(), nodes->line(), nodes->plane(), nodes->circle(),
              nodes->ellipse(), nodes->parametric_curve(), nodes->sphere(), nodes->cylinder(), nodes->cone(),
              nodes->torus(), nodes->sweep_surface(), nodes->spin_surface(), nodes->parametric_surface(),
              nodes->linear_pattern(), nodes->circular_pattern(), nodes->relative_transform()})
            if (KLN3_type_class* c = n ? n->type_class() : nullptr)
                c->make_tree_node_invalid();
    }
}

// Radius node ends.

KLN3_hr_node::KLN3_hr_node(KLN3_r_node* r, KLN3_basic_g_node* b)
    : KLN3_ap_node(b->kln3_globals(), b->verify_hr_list(), false), v_node_(r), radius_node_(r), original_node_(b),
      original_application_bgnode_(b)
{
}

KLN3_basic_g_node* KLN3_hr_node::bgnode() const
{
    auto* list = dynamic_cast<KLN3_hr_node_list*>(KLN3_node::owner());
    return list ? list->owner_node() : nullptr;
}

KLN3_g_node* KLN3_hr_node::gnode() const
{
    KLN3_basic_g_node* b = bgnode();
    return b ? b->gnode() : nullptr;
}

KLN3_p_node* KLN3_hr_node::pnode() const
{
    KLN3_basic_g_node* b = bgnode();
    return b ? b->pnode() : nullptr;
}

KLN3_g_node* KLN3_hr_node::original_g_node() const
{
    return original_node_ ? original_node_->gnode() : nullptr;
}

KLN3_p_node* KLN3_hr_node::original_p_node() const
{
    return original_node_ ? original_node_->pnode() : nullptr;
}

void KLN3_hr_node::move_to_bg_node(KLN3_basic_g_node* b)
{
    if (!b)
        return;
    KLN3_hr_node_list* list = b->verify_hr_list();
    if (list != KLN3_node::owner())
        move_to_list(list);
}

void KLN3_hr_node::move_to_original_end(KLN3_basic_g_node* b)
{
    if (!b)
        return;
    move_to_bg_node(b);
    original_node_ = b;
}

KLN3_bond_end_relocator_ptr KLN3_hr_node::original_bond_end_relocator()
{
    return KLN3_bond_end_relocator_ptr(new KLN3_hr_node_original_bond_end_relocator(this));
}
