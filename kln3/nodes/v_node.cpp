// The value node: working and reported statuses, and the relation lists
// between value nodes.

#include "kln3/nodes/v_node.h"

#include <utility>

#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/temp_resolutions.h"
#include "kln3/base/user_settings.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/base/globals.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

// Status conversions.

int KLN3_d_node_status_rank(KLN3_d_node_status d)
{
    switch (d) {
    case KLN3_D_BETWEEN_SET_MEMBERS:
        return 1;
    case KLN3_D_BETWEEN_FIXED:
        return 2;
    case KLN3_D_OVER_DEFINED:
        return 3;
    case KLN3_D_NOT_CONSISTENT_DIMENSIONS:
        return 4;
    case KLN3_D_NOT_CONSISTENT_OTHER:
        return 5;
    case KLN3_D_NOT_CONSISTENT_UNKNOWN:
        return 6;
    case KLN3_D_NOT_CONSISTENT:
        return 7;
    case KLN3_D_NOT_SOLVED:
        return 8;
    case KLN3_D_NOT_CHANGED:
        return 9;
    case KLN3_D_SOLVED:
        return 10;
    default:
        return 11;
    }
}

KLN3_d_node_status KLN3_worse_d_node_status(KLN3_d_node_status a, KLN3_d_node_status b)
{
    return KLN3_d_node_status_rank(a) < KLN3_d_node_status_rank(b) ? a : b;
}

KLN3_d_node_status KLN3_detailed_d_node_status(KLN3_node_status s)
{
    switch (s) {
    case KLN3_NS_BETWEEN_FIXED:
        return KLN3_D_BETWEEN_FIXED;
    case KLN3_NS_BETWEEN_SET_MEMBERS:
        return KLN3_D_BETWEEN_SET_MEMBERS;
    case KLN3_NS_OVER_DEFINED:
    case KLN3_NS_NOT_RESOLVABLE:
    case KLN3_NS_OVER_DEFINED_UNSOLVED:
    case KLN3_NS_OVER_DEFINED_SPLIT:
    case KLN3_NS_OVER_DEFINED_OTHER:
        return KLN3_D_OVER_DEFINED;
    case KLN3_NS_NOT_CONSISTENT_OTHER:
        return KLN3_D_NOT_CONSISTENT_OTHER;
    case KLN3_NS_NOT_CONSISTENT_DIMENSIONS:
        return KLN3_D_NOT_CONSISTENT_DIMENSIONS;
    case KLN3_NS_NOT_CONSISTENT_UNKNOWN:
    case KLN3_NS_NOT_CONSISTENT:
    case KLN3_NS_NOT_CONSISTENT_PENDING:
        return KLN3_D_NOT_CONSISTENT_UNKNOWN;
    case KLN3_NS_NOT_SOLVED:
    case KLN3_NS_NOT_SOLVED_OTHER:
        return KLN3_D_NOT_SOLVED;
    case KLN3_NS_SOLVED:
    case KLN3_NS_RIGID:
    case KLN3_NS_UNDER_DEFINED:
    case KLN3_NS_PROMOTED:
        return KLN3_D_SOLVED;
    default:
        return KLN3_D_UNKNOWN;
    }
}

KLN3_d_node_status KLN3_node_to_d_node_status(KLN3_node_status s, int level)
{
    switch (s) {
    case KLN3_NS_BETWEEN_FIXED:
        return level >= 2 ? KLN3_D_BETWEEN_FIXED : KLN3_D_NOT_CHANGED;
    case KLN3_NS_BETWEEN_SET_MEMBERS:
        return level >= 2 ? KLN3_D_BETWEEN_SET_MEMBERS : KLN3_D_NOT_CHANGED;
    case KLN3_NS_NOT_CONSISTENT_OTHER:
        return level == 0 ? KLN3_D_NOT_CONSISTENT : KLN3_D_NOT_CONSISTENT_OTHER;
    case KLN3_NS_NOT_CONSISTENT_DIMENSIONS:
        return level == 0 ? KLN3_D_NOT_CONSISTENT : KLN3_D_NOT_CONSISTENT_DIMENSIONS;
    case KLN3_NS_NOT_CONSISTENT_UNKNOWN:
        return level == 0 ? KLN3_D_NOT_CONSISTENT : KLN3_D_NOT_CONSISTENT_UNKNOWN;
    case KLN3_NS_NOT_SOLVED:
    case KLN3_NS_NOT_SOLVED_OTHER:
        return level >= 2 ? KLN3_D_NOT_SOLVED : KLN3_D_NOT_CHANGED;
    case KLN3_NS_NOT_CONSISTENT:
    case KLN3_NS_NOT_CONSISTENT_PENDING:
        return KLN3_D_UNKNOWN;
    default:
        return KLN3_detailed_d_node_status(s);
    }
}

KLN3_backdoor_node_aborted_status KLN3_worst_aborted_status(KLN3_backdoor_node_aborted_status a,
                                                            KLN3_backdoor_node_aborted_status b)
{
    for (KLN3_backdoor_node_aborted_status s :
         {KLN3_NODE_ABORTED_RESOLVING, KLN3_NODE_ABORTED_COMPUTE, KLN3_NODE_ABORTED_STATUS_COMPUTE})
        if (a == s || b == s)
            return s;
    return KLN3_NODE_NOT_ABORTED;
}

// Relation lists.

KLN3_implication_node::KLN3_implication_node(KLN3_kln_globals& g, KLN3_implication_list* list, KLN3_v_node* node)
    : KLN3_node(g, list, nullptr), node_(node)
{
}

void KLN3_implication_node::erase()
{
    if (KLN3_implication_node* p = partner_) {
        partner_ = nullptr;
        p->set_partner(nullptr);
        p->erase();
    }
    KLN3_node::erase();
}

KLN3_implication_list::~KLN3_implication_list()
{
    while (KLN3_node* n = KLN3_node_list::head())
        n->erase();
}

KLN3_implication_node* KLN3_implication_list::find(const KLN3_v_node* n) const
{
    for (KLN3_node_iter it(this); it.cur(); it.next())
        if (static_cast<KLN3_implication_node*>(it.cur())->node() == n)
            return static_cast<KLN3_implication_node*>(it.cur());
    return nullptr;
}

bool KLN3_implication_list::add(KLN3_v_node* n)
{
    if (!n || !owner_ || find(n))
        return false;
    // The mirror of an "implies" ("replacements") list is the named node's
    // "implied_by" ("replaces") list, and the reverse.
    const bool forward = this == owner_->existing_implies_list() || this == owner_->rnv_replacements_list();
    KLN3_implication_list* mirror = forward ? n->implied_by_list(type_) : n->implies_list(type_);
    auto* back = new KLN3_implication_node(owner_->globals(), mirror, owner_);
    auto* entry = new KLN3_implication_node(owner_->globals(), this, n);
    back->move_to_tail();
    entry->move_to_tail();
    back->set_partner(entry);
    entry->set_partner(back);
    return true;
}

void KLN3_status_dependent_bond::erase()
{
    if (KLN3_dependee* d = dependee_) {
        dependee_ = nullptr;
        d->set_bond(nullptr);
        d->erase();
    }
    KLN3_node::erase();
}

void KLN3_dependee::erase()
{
    if (KLN3_status_dependent_bond* b = bond_) {
        bond_ = nullptr;
        b->set_dependee(nullptr);
        b->erase();
    }
    KLN3_node::erase();
}

KLN3_status_dependent_bond_list::~KLN3_status_dependent_bond_list()
{
    while (KLN3_node* n = KLN3_node_list::head())
        n->erase();
}

KLN3_dependee_list::~KLN3_dependee_list()
{
    while (KLN3_node* n = KLN3_node_list::head())
        n->erase();
}

void KLN3_status_dependent_bond_list::add_bonds_of(KLN3_v_node* n, bool flag)
{
    if (!n)
        return;
    if (owner_)
        n->add_to_all_implies(owner_);
    for (KLN3_node_iter it(this); it.cur(); it.next())
        if (static_cast<KLN3_status_dependent_bond*>(it.cur())->node() == n)
            return;
    auto* bond = new KLN3_status_dependent_bond(n->globals(), this, n, flag);
    bond->move_to_tail();
    n->add_dependee(bond);
}

// Construction and destruction.

KLN3_v_node::KLN3_v_node(KLN3_kln_globals& g, KLN3_node_list* owner) : KLN3_node(g, owner, nullptr)
{
    if (KLN3_idimension_system* system = g.idimension_system()) {
        creation_number_ = system->next_creation_number();
        function_of_ambiguous_decision_ = system->unambiguous_decision_watermark();
    }
}

KLN3_v_node::~KLN3_v_node()
{
    if (ref_node_)
        ref_node_->erase();
    clean_up();
    delete dependee_list_;
    dependee_list_ = nullptr;
    delete dimension_data_;
    dimension_data_ = nullptr;
}

void KLN3_v_node::erase()
{
    clean_up();
    delete dependee_list_;
    dependee_list_ = nullptr;
    delete dimension_data_;
    dimension_data_ = nullptr;
    text_label_.clear();
    if (ref_node_)
        ref_node_->erase();
    KLN3_node::erase();
}

void KLN3_v_node::clean_up()
{
    delete status_dependent_bond_list_;
    status_dependent_bond_list_ = nullptr;
    delete rnv_replacements_list_;
    rnv_replacements_list_ = nullptr;
    delete rnv_replaces_list_;
    rnv_replaces_list_ = nullptr;
    delete implies_list_;
    implies_list_ = nullptr;
    delete implied_by_list_;
    implied_by_list_ = nullptr;
}

void KLN3_v_node::set_dimension_data(KLN3_dimension_data* data)
{
    if (data != dimension_data_)
        delete dimension_data_;
    dimension_data_ = data;
}

KLN3_i_partition* KLN3_v_node::partition() const
{
    auto* list = dynamic_cast<KLN3_v_node_list*>(owner());
    return list ? list->owner() : nullptr;
}

// Kind of node.

bool KLN3_v_node::system()
{
    KLN3_dimension_data* data = dimension_data();
    if (!data)
        return application_pointer() == nullptr;
    return data->internal() && !data->internal()->persistent();
}

void* KLN3_v_node::application_pointer()
{
    KLN3_dimension_data* data = dimension_data();
    return data ? data->external() : nullptr;
}

bool KLN3_v_node::user()
{
    KLN3_dimension_data* data = dimension_data();
    if (!data)
        return !system() && application_pointer() != nullptr;
    return data->external() && !data->internal();
}

void* KLN3_v_node::frustum_pointer()
{
    KLN3_dimension_data* data = dimension_data();
    return data ? data->external() : application_pointer();
}

bool KLN3_v_node::external()
{
    KLN3_dimension_data* data = dimension_data();
    return data ? data->external() != nullptr : application_pointer() != nullptr;
}

// Working status.

namespace {

int transform_switch_of(const KLN3_kln_globals& g)
{
    auto* g3 = dynamic_cast<const KLN3_g3_globals*>(&g);
    return g3 ? KLN3_transform_switch(*g3) : 0;
}

int status_detail_level(const KLN3_kln_globals& g)
{
    return g.settings().version_number();
}

bool retains_previous_output_statuses(const KLN3_kln_globals& g)
{
    KLN3_idimension_system* system = g.idimension_system();
    return system && system->retain_previous_output_statuses();
}

} // namespace

KLN3_node_status& KLN3_v_node::current_copy()
{
    switch (transform_switch_of(globals())) {
    case KLN3_AT_JIGGLED:
        return jiggled_status_;
    case KLN3_AT_JIGGLED_DIMENSIONS:
        return alternate_status_;
    default:
        return status_;
    }
}

KLN3_node_status KLN3_v_node::status() const
{
    return const_cast<KLN3_v_node*>(this)->current_copy();
}

void KLN3_v_node::set_status(KLN3_node_status s)
{
    const int at = transform_switch_of(globals());
    auto* p = dynamic_cast<KLN3_partition*>(partition());
    const unsigned state = p ? p->evaluate_states() : 0u;
    // Solved in the normal copy while pre-processing: the reference leaves
    // the active entries of the cached data.
    if (at == KLN3_AT_NORMAL && s == KLN3_NS_SOLVED && ref_node_ && !ref_node_->passive() &&
        (state & (0x1u | 0x1000u)) != 0)
        ref_node_->passify();
    current_copy() = s;
    // Not resolvable while pre-processing: the abort controller may end the
    // solve.
    if ((s == KLN3_NS_NOT_RESOLVABLE || s == KLN3_NS_NOT_RESOLVABLE_ALIGNMENT || s == KLN3_NS_NOT_RESOLVABLE_OTHER) &&
        (state & 0x1u) != 0)
        if (KLN3_idimension_system* system = globals().idimension_system())
            if (KLN3_i_idimsys_abort_controller* abort = system->abort_controller())
                abort->overdefined_any_user_query();
    // A renormalised bond found over-defined takes the rigid set at its
    // partner's first end with it.
    KLN3_d_node* d = dnode();
    if (d && s == KLN3_NS_OVER_DEFINED && d->renormalised()) {
        KLN3_d_node* partner = d->renormalise_partner();
        if (partner && partner != d && partner->inside_set(false)) {
            KLN3_h_node* h = partner->active();
            KLN3_g_node* g = h ? h->geometry_node() : nullptr;
            if (KLN3_set_g_node* set = g ? g->set() : nullptr)
                set->set_status(s);
        }
    }
}

bool KLN3_v_node::resolved()
{
    const KLN3_node_status s = status();
    return s == KLN3_NS_SOLVED || (s >= KLN3_NS_NOT_CONSISTENT_OTHER && s <= KLN3_NS_NOT_SOLVED_OTHER);
}

void KLN3_v_node::use_this_status(KLN3_at_status a)
{
    KLN3_node_status s = status_;
    if (a == KLN3_AT_JIGGLED)
        s = jiggled_status_;
    else if (a == KLN3_AT_JIGGLED_DIMENSIONS)
        s = alternate_status_;
    if (s < status_)
        status_ = s;
}

void KLN3_v_node::copy_normal_status_to_jiggled()
{
    jiggled_status_ = status_;
    alternate_status_ = status_;
}

void KLN3_v_node::copy_jiggled_status_to_normal()
{
    status_ = jiggled_status_;
}

void KLN3_v_node::reset_status()
{
    if (resolved())
        set_status(KLN3_NS_SOLVED);
}

KLN3_d_node_status KLN3_v_node::node_to_d_node_status(KLN3_node_status s) const
{
    return KLN3_node_to_d_node_status(s, status_detail_level(globals()));
}

KLN3_d_node_status KLN3_v_node::kln_status()
{
    return KLN3_detailed_d_node_status(status());
}

// Reported status.

void KLN3_v_node::set_worse_output_status(KLN3_d_node_status d, KLN3_status_dependent_bond* bond)
{
    (void)bond;
    if (KLN3_d_node_status_rank(d) < KLN3_d_node_status_rank(output_status_))
        set_output_status(d);
    if (d == KLN3_D_BETWEEN_SET_MEMBERS || d == KLN3_D_BETWEEN_FIXED || d == KLN3_D_UNKNOWN)
        return;
    if (KLN3_d_node_status_rank(d) >= KLN3_d_node_status_rank(propagated_output_status_))
        return;
    propagated_output_status_ = d;
    if (!status_dependent_bond_list_)
        return;
    for (KLN3_node_iter it(status_dependent_bond_list_); it.cur(); it.next()) {
        auto* b = static_cast<KLN3_status_dependent_bond*>(it.cur());
        if (b->node())
            b->node()->set_worse_output_status(d, b);
    }
}

void KLN3_v_node::record_previous_output_status()
{
    previous_output_status_ = output_status_;
    inter_output_status_ = output_status_;
}

void KLN3_v_node::restore_previous_output_status()
{
    output_status_ = previous_output_status_;
}

void KLN3_v_node::toggle_status(KLN3_undo_mode mode)
{
    if (mode == KLN3_UNDO_TO_PREVIOUS) {
        std::swap(inter_output_status_, output_status_);
        return;
    }
    if (retains_previous_output_statuses(globals()))
        std::swap(previous_output_status_, output_status_);
    else
        set_output_status(previous_output_status_);
}

void KLN3_v_node::toggle_with_inter()
{
    if (KLN3_dimension_data* data = dimension_data())
        data->toggle_with_inter();
    std::swap(output_status_, inter_output_status_);
    aborted_status_ = KLN3_NODE_NOT_ABORTED;
}

void KLN3_v_node::toggle_with_start()
{
    if (KLN3_dimension_data* data = dimension_data())
        data->toggle_with_start();
    aborted_status_ = KLN3_NODE_NOT_ABORTED;
}

void KLN3_v_node::apply_output_status(KLN3_undo_mode mode)
{
    if (system())
        return;
    const KLN3_d_node_status old_status =
        globals().public_d_status(mode == KLN3_UNDO_TO_INITIAL ? previous_output_status_ : inter_output_status_);
    const KLN3_d_node_status new_status = globals().public_d_status(output_status_);
    if (KLN3_dimension_data* data = dimension_data())
        data->status(old_status, new_status);
}

bool KLN3_v_node::update_start_status(KLN3_node_status& out)
{
    KLN3_d_node* d = dnode();
    if (d && d->between_rigid()) {
        out = d->inside_set(false) ? KLN3_NS_BETWEEN_SET_MEMBERS : KLN3_NS_BETWEEN_FIXED;
        return true;
    }
    if (!ignorable(false))
        return false;
    bool in_set = d && d->inside_set(false);
    if (!d)
        if (KLN3_r_node* r = rnode()) {
            KLN3_g_node* g = r->bgnode() ? r->bgnode()->gnode() : nullptr;
            in_set = g && g->set();
        }
    if (in_set) {
        out = KLN3_NS_BETWEEN_SET_MEMBERS;
        return output_status_ == KLN3_D_BETWEEN_FIXED;
    }
    out = KLN3_NS_BETWEEN_FIXED;
    return output_status_ == KLN3_D_BETWEEN_SET_MEMBERS;
}

void KLN3_v_node::output_instant_status()
{
    bool changed = false;
    const bool can_ignore = ignorable(false);
    if (can_ignore && !ignore()) {
        set_ignore(true);
        KLN3_d_node* d = dnode();
        if (d)
            for (KLN3_h_node* h : {d->active(), d->active() ? d->active()->other() : nullptr})
                if (h)
                    h->initialise();
        if (!(d && d->between_rigid()) && !pruned())
            prune(status(), true);
        changed = true;
    } else if (!can_ignore && ignore()) {
        set_ignore(false);
        restore();
        changed = true;
    }
    KLN3_node_status t = KLN3_NS_UNKNOWN;
    if (update_start_status(t) || changed) {
        record_previous_output_status();
        set_status(t);
        set_output_status(kln_status());
        apply_output_status(KLN3_UNDO_TO_PREVIOUS);
        record_previous_output_status();
    }
}

int KLN3_v_node::partial_overdefined_status()
{
    if (output_status_ != KLN3_D_OVER_DEFINED)
        return 0;
    auto over = [](KLN3_node_status s) {
        return s == KLN3_NS_OVER_DEFINED_UNSOLVED || s == KLN3_NS_NOT_RESOLVABLE || s == KLN3_NS_OVER_DEFINED;
    };
    auto bit_of = [](KLN3_v_node* v) {
        KLN3_d_node* d = v->dnode();
        if (d && d->parallel())
            return 2;
        if (d && d->perpendicular())
            return 4;
        return 1;
    };
    int bits = 0;
    if (over(status()))
        bits |= bit_of(this);
    if (dependee_list_)
        for (KLN3_node_iter it(dependee_list_); it.cur(); it.next()) {
            KLN3_status_dependent_bond* b = static_cast<KLN3_dependee*>(it.cur())->bond();
            auto* list = b ? dynamic_cast<KLN3_status_dependent_bond_list*>(b->owner()) : nullptr;
            KLN3_v_node* o = list ? list->owner_node() : nullptr;
            if (o && o->dnode() && b->flag() && over(o->status()))
                bits |= bit_of(o);
        }
    return bits;
}

bool KLN3_v_node::check_status()
{
    KLN3_variable_g_node* v = variable_g();
    if (!v)
        return true;
    const KLN3_g_node_status c = v->kln_status();
    switch (kln_status()) {
    case KLN3_D_UNKNOWN:
        return c == KLN3_G_UNKNOWN;
    case KLN3_D_OVER_DEFINED:
    case KLN3_D_NOT_CONSISTENT:
    case KLN3_D_NOT_CONSISTENT_DIMENSIONS:
    case KLN3_D_NOT_CONSISTENT_OTHER:
    case KLN3_D_NOT_CONSISTENT_UNKNOWN:
    case KLN3_D_NOT_CHANGED:
    case KLN3_D_NOT_SOLVED:
        return c == KLN3_G_NOT_CONSISTENT_DIMENSIONS || c == KLN3_G_NOT_CONSISTENT_OTHER ||
               c == KLN3_G_NOT_CONSISTENT_UNKNOWN;
    case KLN3_D_SOLVED:
        return c == KLN3_G_WELL_DEFINED || c == KLN3_G_UNDER_DEFINED || c == KLN3_G_WITHIN_BOUNDS;
    default:
        return true;
    }
}

// Lifecycle.

void KLN3_v_node::initialise()
{
    ignore_ = false;
    if (retains_previous_output_statuses(globals()))
        record_previous_output_status();
    status_ = jiggled_status_ = alternate_status_ = KLN3_NS_OVER_DEFINED_UNSOLVED;
    numeric_v_ = nullptr;
    if (ref_node_)
        ref_node_->activate();
}

void KLN3_v_node::unresolve()
{
    status_ = jiggled_status_ = alternate_status_ = KLN3_NS_OVER_DEFINED_UNSOLVED;
    numeric_v_ = nullptr;
    if (ref_node_)
        ref_node_->activate();
}

void KLN3_v_node::make_non_dormant()
{
    if (!ref_node_)
        KLN3_ref_v_node::make(this);
}

void KLN3_v_node::make_dormant()
{
    if (ref_node_)
        ref_node_->erase();
    ref_node_ = nullptr;
}

void KLN3_v_node::reset_for_compute()
{
    reset_status();
    // Compute-time abort statuses are not kept into a new compute.
    if (aborted_status_ != KLN3_NODE_NOT_ABORTED && aborted_status_ != KLN3_NODE_ABORTED_RESOLVING)
        aborted_status_ = KLN3_NODE_NOT_ABORTED;
}

void KLN3_v_node::numerical_resolve()
{
    set_status(KLN3_NS_SOLVED);
    // A variable with more than two freedoms stops driving the node.
    KLN3_cf_node* cf = cf_of_variable_g_;
    KLN3_variable_g_node* v = cf ? cf->variable_g() : nullptr;
    if (v && v->degrees_of_freedom() > 2 && !cf->passive()) {
        cf->set_state(2);
        cf->move_to_tail();
    }
}

// Relations.

void KLN3_v_node::will_imply_status_of(KLN3_v_node* other, bool flag)
{
    if (!status_dependent_bond_list_)
        status_dependent_bond_list_ = new KLN3_status_dependent_bond_list(this);
    status_dependent_bond_list_->add_bonds_of(other, flag);
}

void KLN3_v_node::will_imply_status_of(const v_node_stack& nodes)
{
    for (int i = nodes.size() - 1; i >= 0; --i)
        will_imply_status_of(nodes[static_cast<std::uint64_t>(i)], false);
}

void KLN3_v_node::will_imply_status_of(KLN3_status_dependent_bond_list* bonds)
{
    if (!bonds || bonds->empty() || bonds == status_dependent_bond_list_)
        return;
    if (!status_dependent_bond_list_)
        status_dependent_bond_list_ = new KLN3_status_dependent_bond_list(this);
    KLN3_auto_flag mark(globals());
    for (KLN3_node_iter it(status_dependent_bond_list_); it.cur(); it.next())
        if (KLN3_v_node* n = static_cast<KLN3_status_dependent_bond*>(it.cur())->node())
            n->set_flag(mark);
    KLN3_status_dependent_bond_list scratch(nullptr);
    while (auto* b = bonds->head()) {
        if (b->node() && b->node()->flag(mark))
            b->move_to_list(&scratch);
        else {
            b->move_to_list(status_dependent_bond_list_);
            b->move_to_tail();
        }
    }
    for (KLN3_node_iter it(status_dependent_bond_list_); it.cur(); it.next())
        if (KLN3_v_node* n = static_cast<KLN3_status_dependent_bond*>(it.cur())->node())
            n->reset_flag(mark);
}

void KLN3_v_node::status_implied_by(const v_node_stack& nodes)
{
    for (int i = nodes.size() - 1; i >= 0; --i)
        if (KLN3_v_node* n = nodes[static_cast<std::uint64_t>(i)])
            n->will_imply_status_of(this, false);
}

void KLN3_v_node::status_implied_by(KLN3_status_dependent_bond_list* bonds)
{
    if (!bonds)
        return;
    for (KLN3_node_iter it(bonds); it.cur(); it.next())
        if (KLN3_v_node* n = static_cast<KLN3_status_dependent_bond*>(it.cur())->node())
            n->will_imply_status_of(this, false);
}

KLN3_dependee* KLN3_v_node::add_dependee(KLN3_status_dependent_bond* bond)
{
    if (!dependee_list_)
        dependee_list_ = new KLN3_dependee_list();
    auto* d = new KLN3_dependee(globals(), dependee_list_, bond);
    d->move_to_tail();
    if (bond)
        bond->set_dependee(d);
    return d;
}

void KLN3_v_node::add_to_all_implies(KLN3_v_node* n)
{
    implies_list(KLN3_IMPLICATION_LIST)->add(n);
}

KLN3_implication_list* KLN3_v_node::implies_list(KLN3_implication_list_type kind)
{
    if (kind == KLN3_IMPLICATION_LIST) {
        if (!implies_list_)
            implies_list_ = new KLN3_implication_list(this, KLN3_IMPLICATION_LIST, "implies");
        return implies_list_;
    }
    if (!rnv_replacements_list_)
        rnv_replacements_list_ = new KLN3_implication_list(this, KLN3_REPLACEMENT_LIST, "replacements");
    return rnv_replacements_list_;
}

KLN3_implication_list* KLN3_v_node::implied_by_list(KLN3_implication_list_type kind)
{
    if (kind == KLN3_IMPLICATION_LIST) {
        if (!implied_by_list_)
            implied_by_list_ = new KLN3_implication_list(this, KLN3_IMPLICATION_LIST, "implied_by");
        return implied_by_list_;
    }
    if (!rnv_replaces_list_)
        rnv_replaces_list_ = new KLN3_implication_list(this, KLN3_REPLACEMENT_LIST, "replaces");
    return rnv_replaces_list_;
}

bool KLN3_v_node::implied_by_equation()
{
    if (!implied_by_list_ || implied_by_list_->count() != 2)
        return false;
    bool equation = false, variable = false;
    for (KLN3_node_iter it(implied_by_list_); it.cur(); it.next())
        if (KLN3_v_node* n = static_cast<KLN3_implication_node*>(it.cur())->node()) {
            equation = equation || n->enode() != nullptr;
            variable = variable || n->variable_g() != nullptr;
        }
    return equation && variable;
}

void KLN3_v_node::contact_replaced_by(KLN3_v_node* n)
{
    if (!n)
        return;
    if (KLN3_d_node* d = n->dnode())
        d->set_contact();
    implies_list(KLN3_REPLACEMENT_LIST)->add(n);
}

void KLN3_v_node::contact_replaced_by(const v_node_stack& nodes)
{
    for (int i = nodes.size() - 1; i >= 0; --i)
        contact_replaced_by(nodes[static_cast<std::uint64_t>(i)]);
}

void KLN3_v_node::replacement_for_rnv(KLN3_v_node* n)
{
    implies_list(KLN3_REPLACEMENT_LIST)->add(n);
}

void KLN3_v_node::replaces_for_rnv(const v_node_stack& nodes)
{
    for (int i = nodes.size() - 1; i >= 0; --i)
        if (KLN3_v_node* n = nodes[static_cast<std::uint64_t>(i)])
            n->implies_list(KLN3_REPLACEMENT_LIST)->add(this);
}

void KLN3_v_node::replaces_for_rnv(KLN3_status_dependent_bond_list* bonds)
{
    if (!bonds)
        return;
    for (KLN3_node_iter it(bonds); it.cur(); it.next())
        if (KLN3_v_node* n = static_cast<KLN3_status_dependent_bond*>(it.cur())->node())
            n->implies_list(KLN3_REPLACEMENT_LIST)->add(this);
}

void KLN3_v_node::replaces_for_rnv(KLN3_implication_node* entry)
{
    if (entry && entry->node())
        entry->node()->implies_list(KLN3_REPLACEMENT_LIST)->add(this);
}

namespace {

// Depth first over the replacement (or replaces) lists; every node met is
// marked and stacked once, the start node is marked but not stacked.
void gather(KLN3_v_node* v, bool replacements, bool only_coincident, const KLN3_flag& mark,
            KLN3_v_node::v_node_stack& out, KLN3_v_node::v_node_stack& marked)
{
    KLN3_implication_list* list = replacements ? v->rnv_replacements_list() : v->rnv_replaces_list();
    if (!list)
        return;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        KLN3_v_node* n = static_cast<KLN3_implication_node*>(it.cur())->node();
        if (!n || n->flag(mark))
            continue;
        n->set_flag(mark);
        marked.push(n);
        out.push(n);
        KLN3_d_node* d = n->dnode();
        if (!only_coincident || (d && (d->coincident() || d->concentric())))
            gather(n, replacements, only_coincident, mark, out, marked);
    }
}

void gather_from(KLN3_v_node* v, bool replacements, bool only_coincident, KLN3_v_node::v_node_stack& out)
{
    KLN3_auto_flag mark(v->globals());
    KLN3_v_node::v_node_stack marked;
    v->set_flag(mark);
    marked.push(v);
    gather(v, replacements, only_coincident, mark, out, marked);
    KLN3_v_node* n = nullptr;
    while (marked.pop(&n))
        n->reset_flag(mark);
}

} // namespace

void KLN3_v_node::gather_replacement_bonds(v_node_stack& out, bool only_coincident)
{
    gather_from(this, true, only_coincident, out);
}

void KLN3_v_node::gather_replaces_bonds(v_node_stack& out, bool only_coincident)
{
    gather_from(this, false, only_coincident, out);
}

void KLN3_v_node::set_status_for_rnv(KLN3_node_status s, KLN3_flagged<KLN3_v_node*>& flagged)
{
    if (!flagged.add(this))
        return;
    if (s < status())
        set_status(s);
    if (!status_dependent_bond_list_)
        return;
    for (KLN3_node_iter it(status_dependent_bond_list_); it.cur(); it.next())
        if (KLN3_v_node* n = static_cast<KLN3_status_dependent_bond*>(it.cur())->node())
            n->set_status_for_rnv(s, flagged);
}

// Data forwarded to the dimension data.

bool KLN3_v_node::update_cache(bool a, bool b)
{
    (void)b;
    KLN3_dimension_data* data = dimension_data();
    return data && data->update_cache(a);
}

void KLN3_v_node::set_variable_value(double x)
{
    if (KLN3_dimension_data* data = dimension_data())
        data->set_variable_value(x);
}

void KLN3_v_node::reset_variable_values(double x)
{
    if (KLN3_dimension_data* data = dimension_data())
        data->reset_variable_values(x);
}

void KLN3_v_node::make_not_variable()
{
    if (KLN3_dimension_data* data = dimension_data())
        data->make_not_variable();
}

double KLN3_v_node::desired_value()
{
    KLN3_dimension_data* data = dimension_data();
    return data ? data->value() : 0.0;
}

bool KLN3_v_node::required_value(const KLN3_cf_node* term, double* out)
{
    (void)term;
    double v = 0.0;
    const bool measured = value(&v);
    if (out)
        *out = measured_value();
    return measured || an_angle();
}

bool KLN3_v_node::remove_reference(KLN3_cf_node* cf)
{
    if (!cf || cf != cf_of_variable_g_)
        return false;
    cf_of_variable_g_ = nullptr;
    return true;
}

void KLN3_v_node::numerical_passify_all_active()
{
    if (KLN3_dimension_data* data = dimension_data())
        data->use_dynamic_undo();
}

bool KLN3_v_node::exciting()
{
    return !ignore() && !a_variable() && !rigid() && !equal_size();
}

// Satisfaction at the caller's resolutions.

KLN3_satisfied_status KLN3_v_node::external_satisfied(double linear, double size)
{
    if (!KLN3_resolutions::valid(linear, size))
        return KLN3_SS_INVALID_RESOLUTION;
    auto* g3 = dynamic_cast<KLN3_g3_globals*>(&globals());
    if (!g3)
        return KLN3_SS_NOT_CHECKED;
    KLN3_temp_resolutions resolutions(*g3, linear, linear / size);
    {
        const bool was_ignored = ignore();
        set_ignore(false);
        update_cache(false, false);
        set_ignore(was_ignored);
    }
    KLN3_temp_apply_transforms enquiry(*g3, KLN3_AT_ENQUIRY);
    set_at_identity();
    g_node_stack support;
    supporting_g_nodes(support);
    for (int i = 0; i < support.size(); ++i) {
        KLN3_g_node* g = support[static_cast<std::uint64_t>(i)];
        g->set_at_identity();
        g->update_cache(false, false);
    }
    if (KLN3_d_node* d = dnode())
        d->set_roots();
    return satisfied(false) ? KLN3_SS_SATISFIED : KLN3_SS_NOT_SATISFIED;
}
