// The life of a geometry node between construction and destruction: the
// evaluation bracket, dormancy, the lists made on first need, the check of
// the half-bond list, the set and drag memberships, and erasing with the
// host told.

#include "kln3/nodes/g_node.h"

#include "kln3/analysis/class_wrapper_lists.h"
#include "kln3/analysis/di_node.h"
#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/api/base_frustum.h"
#include "kln3/api/hrnv_node_list.h"
#include "kln3/api/rnv_callbacks.h"
#include "kln3/api/rnv_data.h"
#include "kln3/base/s_index_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/graph/gi_node.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/bounded_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/node_link_lists.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/solve/dependee_data.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/spline/assoc_spline_node.h"

namespace {

// Erases every node of the list for which pick answers true.
template <typename Pick>
void erase_picked(KLN3_node_list* list, Pick pick)
{
    if (!list)
        return;
    for (bool again = true; again;) {
        again = false;
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            if (pick(it.cur())) {
                it.cur()->erase();
                again = true;
                break;
            }
        }
    }
}

// Erases the dimension of the list's head until the list is empty. A
// dimension that does not own its half-bond leaves it behind; the
// half-bond then goes by itself.
void erase_dimensions_of(KLN3_node_list* list)
{
    while (list) {
        auto* h = static_cast<KLN3_h_node*>(list->head());
        if (!h)
            return;
        if (KLN3_d_node* d = h->dimension_node())
            d->erase();
        if (list->head() == h)
            h->erase();
    }
}

// Erases the members of the list (head first) and deletes it.
template <typename List>
void erase_list(List*& list)
{
    if (!list)
        return;
    list->erase_list_members();
    delete list;
    list = nullptr;
}

} // namespace

// The evaluation bracket.

void KLN3_g_node::initialise(KLN3_g_initialisation kind)
{
    KLN3_basic_g_node::initialise(kind);
    data()->initialise(kind);
    if ((kind & 1) == 0)
        return;
    if (geometry_) {
        geometry_->reset_for_resolve();
        geometry_->reset_type_classes();
    }
    set_jiggled_computed(false);
    g_comp_constrained_ = g_comp();
    local_subdiagram_ = nullptr;
    resolved_status_.reset();
    resolved_status_.set_g_comp(KLN3_g_component(g_comp()));
    updated_from_set_bond_ = false;
    chirality_ = 0;
    set_root_number(-1);
    alias_replace_parent_ = alias_replace_child_ = nullptr;
    reset_pattern_class();
    create_new_type_classes(0);
    create_new_type_classes(1);
    create_new_type_classes(2);
    cached_si_node_ = set_membership_ && !set_membership_->dormant() ? set_membership_ : nullptr;
    dependee_data_.reset();
}

void KLN3_g_node::re_initialise()
{
    KLN3_basic_g_node::re_initialise();
    data()->re_initialise();
    if (geometry_)
        geometry_->reset_for_compute();
    set_transform_to_move();
}

void KLN3_g_node::clean_up()
{
    if (system()) {
        erase();
        return;
    }
    data()->clean_up();
    remove_children();
    delete effectively_fixed_position_;
    effectively_fixed_position_ = nullptr;
    resolvability_object_ = nullptr;
    local_subdiagram_ = nullptr;
    set_type_nodes(5, nullptr);
    set_type_nodes(6, nullptr);
    clean_up_eff_list();
    being_dragged_ = false;
    being_pinned_ = false;
    KLN3_basic_g_node::clean_up();
}

void KLN3_g_node::clean_up_eff_list()
{
    if (!eff_list_)
        return;
    while (auto* e = static_cast<KLN3_eff_node*>(eff_list_->head())) {
        if (KLN3_eff_node* twin = e->other())
            twin->set_other(nullptr);
        e->set_other(nullptr);
        e->erase();
    }
}

void KLN3_g_node::clean_up_snl_list()
{
    if (snl_list_)
        while (KLN3_node* n = snl_list_->head())
            n->erase();
}

// Dormancy.

void KLN3_g_node::make_dormant()
{
    if (dormant())
        return;
    if (KLN3_ref_bg_node* r = ref_node()) {
        null_ref_node();
        r->erase();
    }
    KLN3_basic_g_node::make_dormant();
    if (cached_si_node_)
        cached_si_node_->make_dormant();
}

void KLN3_g_node::make_dormant_during_add()
{
    make_dormant();
}

void KLN3_g_node::make_non_dormant()
{
    if (!dormant())
        return;
    set_ref_node(KLN3_ref_bg_node::make(this));
    KLN3_basic_g_node::make_non_dormant();
    if (a_pattern_node())
        if (KLN3_g_node* reference = pattern_ref_node())
            reference->make_non_dormant();
}

void KLN3_g_node::zero()
{
    KLN3_node::zero();
    if (cached_si_node_)
        cached_si_node_->zero();
}

// Lists made on first need.

KLN3_ag_node_list* KLN3_g_node::verify_ag_list()
{
    if (!ag_list_)
        ag_list_ = new KLN3_ag_node_list(this);
    return ag_list_;
}

KLN3_eff_node_list* KLN3_g_node::verify_eff_list()
{
    if (!eff_list_)
        eff_list_ = new KLN3_eff_node_list(this);
    return eff_list_;
}

KLN3_snl_node_list* KLN3_g_node::verify_snl_list()
{
    if (!snl_list_)
        snl_list_ = new KLN3_snl_node_list(this);
    return snl_list_;
}

KLN3_link_node_list* KLN3_g_node::verify_pp_list()
{
    if (!pp_list_)
        pp_list_ = new KLN3_link_node_list(this);
    return pp_list_;
}

KLN3_link_node_list* KLN3_g_node::verify_tic_list()
{
    if (!tic_list_)
        tic_list_ = new KLN3_link_node_list(this);
    return tic_list_;
}

KLN3_lci_wrapper_node_list* KLN3_g_node::verify_lc_list()
{
    if (!lc_list_)
        lc_list_ = new KLN3_lci_wrapper_node_list(this);
    return lc_list_;
}

KLN3_gi_node* KLN3_g_node::verify_gi_node(KLN3_gi_node_list* list)
{
    if (!gi_node_ && list)
        new KLN3_gi_node(list, this);
    return gi_node_;
}

bool KLN3_g_node::any_tangent_instance_chains() const
{
    return tic_list_ && tic_list_->head();
}

// The half-bond list check.

bool KLN3_g_node::check_h_list(bool allow_passive)
{
    KLN3_h_list_container* c = apr_list();
    KLN3_node_list* list = c ? c->h_list() : nullptr;
    int n_active_seen = 0;
    int phase = 0;  // 0 active run, 1 redundant run, 2 passive run
    KLN3_h_node* first_red = nullptr;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        switch (h->status()) {
        case 0:
            if (phase != 0)
                return false;
            ++n_active_seen;
            break;
        case 1:
            if (phase == 2)
                return false;
            if (phase == 0) {
                phase = 1;
                first_red = h;
            }
            break;
        case 2:
            if (!allow_passive)
                return false;
            phase = 2;
            break;
        case 3:
            return false;
        default:
            break;
        }
    }
    if (first_red != h_active_red())
        return false;
    return n_active_seen == n_active();
}

void KLN3_g_node::on_erase(KLN3_v_node* v)
{
    KLN3_d_node* d = v ? v->dnode() : nullptr;
    if (!d || !d->active())
        return;
    for (KLN3_h_node* h : {d->active(), d->active()->other()})
        if (h && h->p_node() && h->p_node()->geometry_node() == this) {
            KLN3_p_node* p = h->p_node();
            h->set_p_node(nullptr);
            p->erase();
        }
}

// Set memberships.

KLN3_set_g_node* KLN3_g_node::direction_list_set() const
{
    // A direction list's owner set is known to the list; none of the lists
    // made so far is one.
    return nullptr;
}

bool KLN3_g_node::active_in_set() const
{
    return cached_si_node_ && cached_si_node_->state() == 0;
}

bool KLN3_g_node::resolved_in_set() const
{
    return cached_si_node_ && cached_si_node_->state() == 1;
}

bool KLN3_g_node::passive_in_set() const
{
    return cached_si_node_ && cached_si_node_->state() == 2;
}

bool KLN3_g_node::still_in_set() const
{
    if (cached_si_node_)
        return !cached_si_node_->removed();
    return pure_direction_node_;
}

bool KLN3_g_node::still_in_set(bool include_dormant) const
{
    if (!include_dormant && (!set_membership_ || set_membership_->dormant()))
        return pure_direction_node_;
    if (set_membership_)
        return !set_membership_->removed();
    return pure_direction_node_;
}

KLN3_set_g_node* KLN3_g_node::set() const
{
    if (cached_si_node_)
        return cached_si_node_->set_gnode();
    return pure_direction_node_ ? direction_list_set() : nullptr;
}

KLN3_set_g_node* KLN3_g_node::set(bool include_dormant) const
{
    if (set_membership_ && (include_dormant || !set_membership_->dormant()))
        return set_membership_->set_gnode();
    return pure_direction_node_ ? direction_list_set() : nullptr;
}

KLN3_set_g_node* KLN3_g_node::original_set(bool include_dormant) const
{
    if (set_membership_ && (include_dormant || !set_membership_->dormant()))
        return set_membership_->original_set();
    return pure_direction_node_ ? direction_list_set() : nullptr;
}

KLN3_set_g_node* KLN3_g_node::original_set() const
{
    if (cached_si_node_)
        return cached_si_node_->original_set();
    return pure_direction_node_ ? direction_list_set() : nullptr;
}

KLN3_set_g_node* KLN3_g_node::original_application_set()
{
    return original_set();
}

KLN3_set_g_node* KLN3_g_node::my_set() const
{
    return still_in_set() ? set() : nullptr;
}

KLN3_set_g_node* KLN3_g_node::my_set(bool include_dormant) const
{
    return still_in_set(include_dormant) ? set(include_dormant) : nullptr;
}

KLN3_basic_g_node* KLN3_g_node::graph_node()
{
    if (cached_si_node_ && !cached_si_node_->removed())
        if (KLN3_set_g_node* s = cached_si_node_->set_gnode())
            return s;
    if (pure_direction_node_)
        if (KLN3_set_g_node* s = direction_list_set())
            return s;
    return this;
}

bool KLN3_g_node::effectively_passive_in_set()
{
    if (!set())
        return false;
    KLN3_node_list* list = h_list();
    if (!list || !list->head())
        return true;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->status() == 2)
            break;
        KLN3_d_node* d = h->dimension_node();
        if (!d || !d->inside_set(false) || d->cf_of_variable_g())
            return false;
    }
    return true;
}

bool KLN3_g_node::passive()
{
    if (kln3_globals().rnv_callbacks().dragged(this))
        return false;
    if (geometry_ && geometry_->internal() && geometry_->internal()->never_passive())
        return false;
    if (!geometry_ || !geometry_->external() || a_spline_control_point() || being_dragged_ || a_third_node(false))
        return false;
    if ((h_list() && h_list()->head()) || hr_list() || (pruned_list() && pruned_list()->head()))
        return false;
    if (rnv_data_ && rnv_data_->g_data() && rnv_data_->g_data()->hrnv_node_list() &&
        rnv_data_->g_data()->hrnv_node_list()->head())
        return false;
    if (!cached_si_node_)
        return true;
    KLN3_set_g_node* s = set();
    if (fixed_type(false) > 2 && s && s->fixed_type(true) < 3)
        return false;
    if (!s || !s->symmetry_break() || cached_si_node_->state() != 2)
        return false;
    // Without a user bias of the set: the node may go passive unless it
    // has a strong bias of its own.
    return !any_strong_resolve_bias(KLN3_resolvable_component(119));
}

bool KLN3_g_node::still_in_instance_set()
{
    int left = n_active();
    for (KLN3_node_iter it(h_list()); it.cur() && left > 0; it.next(), --left) {
        KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node();
        if (d && d->defines_instance())
            return true;
    }
    return false;
}

bool KLN3_g_node::still_in_pattern()
{
    int left = n_active();
    for (KLN3_node_iter it(h_list()); it.cur() && left > 0; it.next(), --left) {
        KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node();
        if (d && (d->pattern_end() || d->pattern_cen() || d->array_pattern_end() || d->array_pattern_cen()))
            return true;
    }
    return false;
}

KLN3_basic_g_node* KLN3_g_node::drag_node() const
{
    return di_node_ ? di_node_->drag_node() : nullptr;
}

KLN3_basic_g_node* KLN3_g_node::my_drag_node() const
{
    KLN3_basic_g_node* d = drag_node();
    return d && !d->resolved() ? d : nullptr;
}

// The geometry.

void KLN3_g_node::set_application_pointer(void* pointer)
{
    if (!geometry_)
        return;
    if (geometry_->external()) {
        geometry_->set_external_pointer(pointer);
        return;
    }
    // A geometry without host data is made again for the host's geometry.
    const KLN3_geometry_type t = geometry_->type();
    KLN3_base_frustum* f = KLN3_frustum_or_system(nullptr, kln3_globals());
    delete geometry_;
    geometry_ = nullptr;
    setup_geometry(static_cast<KLN3_application_geometry*>(pointer), nullptr, t, f);
    geometry_->update_cache(false);
}

bool KLN3_g_node::update_cache(bool a, bool b)
{
    bool changed = false;
    if (geometry_) {
        changed = geometry_->update_cache(a);
        set_type_bp(geometry_->type_bp());
    }
    return data()->update_cache(a, b) || changed;
}

void KLN3_g_node::use_dynamic_undo()
{
    if (!no_geometry() && geometry_)
        geometry_->use_dynamic_undo();
}

bool KLN3_g_node::system()
{
    return internal_geometry(false);
}

void KLN3_g_node::turn_off_locking_on_cache()
{
    if (geometry_)
        geometry_->unlock_immutable_cache();
}

// Erasing.

void KLN3_g_node::erase()
{
    release_freedom();
    if (KLN3_ref_bg_node* r = ref_node()) {
        null_ref_node();
        r->erase();
    }
    if (KLN3_bounded_g_node* b = bounded_node_) {
        bounded_node_ = nullptr;
        b->erase();
    }
    erase_list(assoc_splines_);
    // Angular children and the partners.
    if (ag_list_) {
        while (auto* n = static_cast<KLN3_ag_node*>(ag_list_->head())) {
            KLN3_g_node* child = n->gnode();
            n->erase();
            if (child && child->angular_node_ == n)
                child->angular_node_ = nullptr;
        }
        delete ag_list_;
        ag_list_ = nullptr;
    }
    if (KLN3_g_node* r = radial_partner_) {
        radial_partner_ = nullptr;
        r->erase();
    }
    if (KLN3_g_node* a = alias_partner_) {
        alias_partner_ = nullptr;
        a->erase();
    }
    for (KLN3_identity_node** n : {&local_identity_node_})
        if (KLN3_identity_node* m = *n) {
            *n = nullptr;
            m->erase();
        }
    if (KLN3_same_centre_node* m = local_same_centre_node_) {
        local_same_centre_node_ = nullptr;
        m->erase();
    }
    if (KLN3_parallel_node* m = local_parallel_node_) {
        local_parallel_node_ = nullptr;
        m->erase();
    }
    // The rigid set: a member with freedoms of a fixed set leaves it with
    // its fix toggled around the removal, so that the set stays fixed.
    if (KLN3_si_node* membership = set_membership_) {
        KLN3_set_g_node* s = membership->set_gnode();
        const bool toggle = s && s->fixed_not_dragged() && degrees_of_freedom() != 0;
        if (toggle)
            toggle_fix();
        set_membership_ = cached_si_node_ = nullptr;
        membership->erase();
        if (toggle)
            toggle_fix();
    }
    reset_pattern_class();
    resolvability_object_ = nullptr;
    delete s_index_data_;
    s_index_data_ = nullptr;
    local_subdiagram_ = nullptr;
    delete[] bias_data_;
    bias_data_ = nullptr;
    delete node_data_;
    node_data_ = nullptr;
    if (KLN3_ag_node* n = angular_node_) {
        angular_node_ = nullptr;
        n->erase();
    }
    if (KLN3_di_node* n = di_node_) {
        di_node_ = nullptr;
        n->erase();
    }
    if (KLN3_gi_node* n = gi_node_) {
        gi_node_ = nullptr;
        n->erase();
    }
    erase_assembly_data();
    erase_ylt_data();
    // The dimensions on the node: pruned ones first, then the main and the
    // dormant half-bond lists.
    if (apr_list()) {
        erase_dimensions_of(apr_list()->pruned_list());
        erase_dimensions_of(apr_list()->h_list());
        erase_dimensions_of(apr_list()->dormant_h_list());
    }
    // Radius and parameter nodes that hang on the node.
    if (KLN3_i_partition* p = partition()) {
        const auto on_this = [this](KLN3_node* n) { return static_cast<KLN3_r_node*>(n)->bgnode() == this; };
        erase_picked(p->radius_list(), on_this);
        erase_picked(p->dormant_r_list(), on_this);
        const auto p_on_this = [this](KLN3_node* n) {
            KLN3_p_node* pn = static_cast<KLN3_basic_g_node*>(n)->pnode();
            return pn && pn->geometry_node() == this;
        };
        erase_picked(p->unknown_list(), p_on_this);
        erase_picked(p->dormant_list(), p_on_this);
    }
    // Tell the host of a node it made.
    if (!created_in_partitioning() && !system() && !external_copy() && geometry_ && geometry_->external())
        if (KLN3_base_frustum* f = KLN3_frustum_or_system(geometry_->frustum(), globals()))
            f->erased_node(KLN3_G_NODE, static_cast<KLN3_basic_g_node*>(this), geometry_->external());
    for (KLN3_identity_node** n : {&identity_node_})
        if (KLN3_identity_node* m = *n) {
            *n = nullptr;
            m->erase();
        }
    if (KLN3_fixed_identity_node* m = fixed_identity_node_) {
        fixed_identity_node_ = nullptr;
        m->erase();
    }
    if (KLN3_same_centre_node* m = same_centre_node_) {
        same_centre_node_ = nullptr;
        m->erase();
    }
    if (KLN3_parallel_node* m = parallel_node_) {
        parallel_node_ = nullptr;
        m->erase();
    }
    if (KLN3_fixed_parallel_node* m = fixed_parallel_node_) {
        fixed_parallel_node_ = nullptr;
        m->erase();
    }
    distanced_node_ = nullptr;
    delete_type_nodes();
    erase_list(local_coplanar_nodes_);
    erase_list(coplanar_nodes_);
    remove_children();
    delete effectively_fixed_position_;
    effectively_fixed_position_ = nullptr;
    if (eff_list_) {
        clean_up_eff_list();
        delete eff_list_;
        eff_list_ = nullptr;
    }
    erase_list(snl_list_);
    erase_list(pp_list_);
    erase_list(tic_list_);
    alignment_list_.reset();
    if (!shares_geometry_)
        delete geometry_;
    geometry_ = nullptr;
    erase_list(lc_list_);
    dependee_data_.reset();
    delete[] root_table_;
    root_table_ = nullptr;
    n_root_table_ = 0;
    basic_erase();
}
