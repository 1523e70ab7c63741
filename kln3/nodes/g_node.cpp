// The geometry node: construction, its data model, the geometry it owns,
// the node data it forwards to, and its one-line queries.

#include "kln3/nodes/g_node.h"

#include "kln3/analysis/class_wrapper_lists.h"
#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/di_node.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/analysis/type_node.h"
#include "kln3/api/hrnv_node_list.h"
#include "kln3/api/rnv_data.h"
#include "kln3/api/ylt_g_data.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/s_index_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/graph/gi_node.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_link_lists.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/pb.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/relative_transform_data.h"
#include "kln3/solve/dependee_data.h"
#include "kln3/solve/move_transform.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/spline/assoc_spline_node.h"

// Construction.

KLN3_g_node::KLN3_g_node(KLN3_kln3_globals& g, KLN3_application_geometry* application, KLN3_basic_g_node_list* list,
                         KLN3_geometry_type type, KLN3_internal_geometry* internal, bool update_now,
                         bool make_reference, KLN3_base_frustum* frustum)
    : KLN3_basic_g_node(g, list)
{
    root_.set_number(0);
    setup_geometry(application, internal, type, frustum);
    init_g_node();
    if (update_now)
        update_cache(false, false);
    if (geometry_)
        set_type_bp(geometry_->type_bp());
    if (make_reference)
        set_ref_node(KLN3_ref_bg_node::make(this));
}

KLN3_g_node::KLN3_g_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry* geometry)
    : KLN3_basic_g_node(g, list)
{
    root_.set_number(0);
    KLN3_geometry* original = geometry ? geometry->original_geometry() : nullptr;
    if (original && (original->internal() || original->external())) {
        // A copy of the internal or the host data of the original.
        geometry_ = new KLN3_geometry(original);
    } else {
        // The copy stands on its original's own geometry object, which
        // stays the original's to delete.
        geometry_ = original;
        shares_geometry_ = original != nullptr;
    }
    if (geometry_)
        geometry_->set_my_gnode(this);
    init_g_node();
    set_ref_node(KLN3_ref_bg_node::make(this));
}

KLN3_g_node::KLN3_g_node(KLN3_kln3_globals& g, KLN3_geometry* geometry, KLN3_node_list* list)
    : KLN3_basic_g_node(g, list)
{
    root_.set_number(0);
    geometry_ = geometry;
    init_g_node();
    if (geometry_)
        geometry_->set_my_gnode(this);
    set_ref_node(KLN3_ref_bg_node::make(this));
}

KLN3_g_node::KLN3_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_geometry_type type,
                         KLN3_geometry_type_bp type_bp, KLN3_geometry* geometry)
    : KLN3_basic_g_node(g, owner)
{
    root_.set_number(0);
    geometry_ = geometry;
    set_geometry_type(type);
    set_type_bp(type_bp);
    make_node_data();
}

void KLN3_g_node::init_g_node()
{
    bias_data_ = nullptr;
    rnv_data_ = nullptr;
    ylt_data_ = nullptr;
    move_ = nullptr;
    if (geometry_) {
        set_geometry_type(geometry_->type());
        set_type_bp(geometry_->type_bp());
    }
    degrees_of_freedom_ = total_dof();
    apr_list()->verify_list();
    apr_list()->verify_pruned_list();
    previous_int_underdef_status_ = intermediate_int_underdef_status_ = int_underdef_status_ = 0;
    resolvability_object_ = nullptr;
    s_index_data_ = nullptr;
    local_subdiagram_ = nullptr;
    resolved_status_.reset();
    radial_partner_ = alias_partner_ = nullptr;
    set_membership_ = cached_si_node_ = nullptr;
    split_vertex_ = nullptr;
    being_dragged_ = dragged_app_node_ = being_pinned_ = false;
    identity_node_ = local_identity_node_ = nullptr;
    fixed_identity_node_ = nullptr;
    parallel_node_ = local_parallel_node_ = nullptr;
    fixed_parallel_node_ = nullptr;
    same_centre_node_ = local_same_centre_node_ = nullptr;
    coplanar_nodes_ = local_coplanar_nodes_ = nullptr;
    pattern_nodes_ = nullptr;
    distanced_node_ = nullptr;
    for (int family : {0, 1, 2, 4})
        verify_type_nodes(family);
    for (int family : {3, 5, 6})
        set_type_nodes(family, nullptr);
    chirality_ = 0;
    updated_from_set_bond_ = false;
    di_node_ = nullptr;
    assoc_splines_ = nullptr;
    angular_node_ = nullptr;
    ag_list_ = nullptr;
    eff_list_ = nullptr;
    snl_list_ = nullptr;
    pp_list_ = tic_list_ = nullptr;
    gi_node_ = nullptr;
    children_ = nullptr;
    effectively_fixed_position_ = nullptr;
    alias_replace_parent_ = alias_replace_child_ = nullptr;
    bounded_node_ = nullptr;
    root_table_ = nullptr;
    n_root_table_ = 0;
    lc_list_ = nullptr;
    pre_resolve_data_ = nullptr;
    dependee_data_.reset();
    num_pos_fix_status_ = 0;
    fixed_status_ = saved_fixed_status_ = 0;
    g_comp_constrained_ = 0;
    auto* list = dynamic_cast<KLN3_basic_g_node_list*>(owner());
    pure_direction_node_ = list && list->dir_list();
    make_node_data();
}

void KLN3_g_node::make_node_data()
{
    // Relative transform nodes (19) get the data of their own kind; the
    // node data of splines and patterns come with those kinds, and every
    // other type has the plain data.
    delete node_data_;
    if (static_cast<int>(type()) == 19)
        node_data_ = new KLN3_relative_transform_data(this);
    else
        node_data_ = new KLN3_g_node_data(this);
}

KLN3_g_node_data* KLN3_g_node::data() const
{
    return node_data_;
}

void KLN3_g_node::set_g_node_data(KLN3_g_node_data* d)
{
    if (d == node_data_)
        return;
    delete node_data_;
    node_data_ = d;
    if (d)
        d->set_gnode(this);
}

void KLN3_g_node::end_class_memberships()
{
    for (KLN3_parallel_node** n : {&parallel_node_, &local_parallel_node_})
        if (KLN3_parallel_node* m = *n) {
            *n = nullptr;
            m->erase();
        }
    for (KLN3_same_centre_node** n : {&same_centre_node_, &local_same_centre_node_})
        if (KLN3_same_centre_node* m = *n) {
            *n = nullptr;
            m->erase();
        }
    for (KLN3_identity_node** n : {&identity_node_, &local_identity_node_})
        if (KLN3_identity_node* m = *n) {
            *n = nullptr;
            m->erase();
        }
}

KLN3_g_node::~KLN3_g_node()
{
    // The bonds still held end while this is a whole geometry node.
    release_apr_list();
    // What erase has not released yet (a node deleted without erase): the
    // rigid-set membership and the class memberships end, so that no set
    // and no class keeps a dangling member.
    KLN3_si_node* membership = set_membership_;
    KLN3_si_node* cached = cached_si_node_;
    set_membership_ = cached_si_node_ = nullptr;
    if (membership)
        membership->erase();
    if (cached && cached != membership)
        cached->erase();
    end_class_memberships();
    // The split children and the angular nodes are the graph splitting's.
    release_split_data();
    delete_type_nodes();
    erase_assembly_data();
    erase_ylt_data();
    // The star list (its entries leave their stars).
    if (snl_list_) {
        snl_list_->erase_list_members();
        delete snl_list_;
        snl_list_ = nullptr;
    }
    delete node_data_;
    node_data_ = nullptr;
    delete s_index_data_;
    delete[] root_table_;
    delete[] children_;
    dependee_data_.reset();
    KLN3_saved_transform* record = nullptr;
    while (saved_transforms_.pop(&record))
        delete record;
    // The list of stars (each entry clears its star's link as it goes) and
    // the spline associations, which refer to their splines only.
    if (snl_list_) {
        snl_list_->erase_list_members();
        delete snl_list_;
        snl_list_ = nullptr;
    }
    if (assoc_splines_) {
        assoc_splines_->erase_list_members();
        delete assoc_splines_;
        assoc_splines_ = nullptr;
    }
}

// The geometry.

void KLN3_g_node::setup_geometry(KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                                 KLN3_geometry_type type, KLN3_base_frustum* frustum)
{
    // The geometry kind of the type (a plain geometry for the types that
    // have none).
    geometry_ = KLN3_new_geometry(kln3_globals(), application, internal, type, frustum);
    if (!geometry_)
        return;
    geometry_->set_my_gnode(this);
    set_geometry_type(geometry_->type());
}

bool KLN3_g_node::long_lived_internal() const
{
    return geometry_ && !geometry_->external() && !geometry_->internal();
}

KLN3_application_geometry* KLN3_g_node::application_geometry() const
{
    return geometry_ ? geometry_->external() : nullptr;
}

KLN3_base_frustum* KLN3_g_node::frustum() const
{
    return geometry_ ? geometry_->frustum() : nullptr;
}

void* KLN3_g_node::application_pointer()
{
    return geometry_ ? geometry_->external() : nullptr;
}

void KLN3_g_node::set_frustum(KLN3_base_frustum* frustum)
{
    if (geometry_)
        geometry_->set_frustum(frustum);
}

bool KLN3_g_node::persistent_system() const
{
    return geometry_ && geometry_->internal() && geometry_->internal()->persistent();
}

const KLN3_transform_3d* KLN3_g_node::transform() const
{
    return geometry_ ? geometry_->transform() : nullptr;
}

void KLN3_g_node::invert_transform()
{
    if (geometry_)
        geometry_->invert_transform();
}

int KLN3_g_node::period() const
{
    return geometry_ ? geometry_->pattern_period() : -1;
}

bool KLN3_g_node::periodic() const
{
    double low = 0.0;
    double high = 0.0;
    return geometry_ && !geometry_->parametric_curve_limits(&low, &high);
}

void KLN3_g_node::set_period(int p)
{
    (void)p;
}

bool KLN3_g_node::an_alias_parametric() const
{
    const int t = type();
    return t == 3 || t == 7 || t == 8 || t == 9 || t == 10 || (t >= 12 && t <= 16);
}

bool KLN3_g_node::internal_geometry(bool include_short_lived)
{
    if (static_cast<int>(type()) == 27)
        return true;
    KLN3_internal_geometry* record = geometry_ ? geometry_->internal() : nullptr;
    // A record whose persistent bit is clear lives only for one solve.
    return record && (include_short_lived || record->persistent());
}

bool KLN3_g_node::responsible_for_geometry(bool flag)
{
    (void)flag;
    return !parent() && !position_only_partner() && !non_radial_partner() && internal_geometry(true);
}

bool KLN3_g_node::a_rigid_parametric()
{
    return !(type() != 3 && currently_regenerating());
}

bool KLN3_g_node::currently_regenerating() const
{
    return node_data_ && node_data_->currently_regenerating();
}

KLN3_parametric_type KLN3_g_node::parametric_limits(double* min, double* max)
{
    if (geometry_ && geometry_->parametric_curve_limits(min, max))
        return KLN3_PARAMETRIC_BOUNDED;
    return KLN3_PARAMETRIC_PERIODIC;
}

// The node data's forwards.

KLN3_g_node* KLN3_g_node::pattern_ref_node()
{
    return data()->pattern_ref_node();
}

KLN3_i_edge* KLN3_g_node::edge()
{
    return data()->edge();
}

bool KLN3_g_node::apply_shape_change(KLN3_regen_state regen, KLN3_undo_state undo)
{
    return data()->apply_shape_change(regen, undo);
}

KLN3_d_node* KLN3_g_node::create_bond_from(KLN3_internal_dimension* d, KLN3_g_node* g1, KLN3_g_node* g2)
{
    return data()->create_bond_from(d, g1, g2);
}

bool KLN3_g_node::multipliers_match(int a, int b)
{
    return data()->multipliers_match(a, b);
}

bool KLN3_g_node::equal_dimension_values_resolved()
{
    return data()->equal_dimension_values_resolved();
}

void KLN3_g_node::add_equal_dimension_value(KLN3_equal_dimension_value* e)
{
    data()->add_equal_dimension_value(e);
}

void KLN3_g_node::imply_patterns(KLN3_rigid_star_node_stack* stars)
{
    data()->imply_patterns(stars);
}

bool KLN3_g_node::imply_self_ladder(KLN3_g_node* node, const KLN3_g_component& component, KLN3_d_node_stack* out)
{
    return data()->imply_self_ladder(node, component, out);
}

bool KLN3_g_node::self_laddering(KLN3_g_node* node, KLN3_g_comp component, int* sign, bool flag)
{
    return data()->self_laddering(node, component, sign, flag);
}

void KLN3_g_node::set_starting_pattern_value()
{
    data()->set_starting_pattern_value();
}

void KLN3_g_node::set_fixed_pattern_value(double v)
{
    data()->set_fixed_pattern_value(v);
}

bool KLN3_g_node::effectively_rigid()
{
    return data()->effectively_rigid();
}

bool KLN3_g_node::planar()
{
    return data()->planar();
}

bool KLN3_g_node::replicate_into_sets_more(const KLN3_g_node_stack& sets, bool flag)
{
    data()->replicate_into_sets_more(sets, flag);
    return true;
}

bool KLN3_g_node::collect_local_subdiagram(KLN3_local_data* d, KLN3_bond_type type, int n, KLN3_d_node* dim)
{
    return data()->collect_local_subdiagram(d, type, n, dim);
}

KLN3_transform_3d KLN3_g_node::pattern_positioning_transform(const KLN3_double_vector& v)
{
    return data()->pattern_positioning_transform(v);
}

KLN3_transform_3d KLN3_g_node::pattern_positioning_transform(const KLN3_int_vector& v)
{
    KLN3_double_vector d;
    d.resize(v.size());
    for (int i = 0; i < v.size(); ++i)
        d[i] = static_cast<double>(v[i]);
    return pattern_positioning_transform(d);
}

KLN3_transform_3d KLN3_g_node::positioning_transform()
{
    return data()->positioning_transform();
}

bool KLN3_g_node::set_positioning_transform(const KLN3_int_vector& v, const KLN3_transform_3d& t)
{
    return data()->set_positioning_transform(v, t);
}

KLN3_spline_surface_g_node_data* KLN3_g_node::spline_surface_g_node()
{
    return data()->spline_surface_g_node_data();
}

KLN3_spline_g_node_data* KLN3_g_node::spline_g_node()
{
    return data()->spline_g_node_data();
}

KLN3_spline_surface* KLN3_g_node::my_spline_surface()
{
    return data()->my_spline_surface();
}

bool KLN3_g_node::a_spline_interpolation_vector_point()
{
    return false;
}

bool KLN3_g_node::an_equivalent_spline_control_point(KLN3_d_node* d)
{
    (void)d;
    return false;
}

// Resolving, resolvability and biases: the solver's resolving gives these
// nodes their cases; a node answers from its node data and its records.

bool KLN3_g_node::anything_resolvable(bool flag)
{
    return data()->anything_resolvable(flag);
}

int KLN3_g_node::n_resolves() const
{
    return data()->n_resolves();
}

const KLN3_resolve_case* KLN3_g_node::resolve_case(int i) const
{
    return data()->resolve_case(i);
}

void KLN3_g_node::set_resolvability_object(KLN3_res_itf_object* object)
{
    resolvability_object_ = object;
}

KLN3_resolvable_component KLN3_g_node::complete_resolve_components()
{
    return KLN3_resolvable_component(resolved_status_.g_comp().value());
}

KLN3_resolvable_component KLN3_g_node::exterior_components()
{
    return complete_resolve_components();
}

bool KLN3_g_node::resolvable_within_set(bool flag, const KLN3_resolve_case* c)
{
    (void)flag, (void)c;
    return false;
}

bool KLN3_g_node::resolvable(bool flag)
{
    (void)flag;
    return resolved_status_.res_comp().value() != 0;
}

KLN3_res_occ_object* KLN3_g_node::new_res_occ_object(KLN3_res_itf_object* object)
{
    (void)object;
    return nullptr;
}

bool KLN3_g_node::passive_resolvable()
{
    return resolved_status_.passive_in_set();
}

int KLN3_g_node::simply_pre_resolvable()
{
    return 0;
}

void KLN3_g_node::simple_resolve(KLN3_resolve_case* c, KLN3_g_node_list* list, KLN3_g_node_list* list2,
                                 KLN3_d_node_list* dimensions, int* counter)
{
    resolve(c, list, list2, dimensions, counter, false);
}

bool KLN3_g_node::move_unresolved(KLN3_g_node_list* list)
{
    if (resolved())
        return false;
    if (list)
        move_to_list(list, nullptr);
    return true;
}

KLN3_g_node* KLN3_g_node::split_angular(KLN3_res_itf_object* object, bool flag)
{
    (void)object, (void)flag;
    return nullptr;
}

KLN3_res_itf_object* KLN3_g_node::create_resolvability_object()
{
    return resolvability_object_;
}

void KLN3_g_node::update_unknown(KLN3_g_node_list* list, bool flag)
{
    (void)list, (void)flag;
}

KLN3_res_bias_comp KLN3_g_node::resolve_time_bias(const KLN3_resolve_case* c)
{
    return KLN3_basic_g_node::resolve_time_bias(c);
}

bool KLN3_g_node::split_biased_out(KLN3_g_node_list* list)
{
    (void)list;
    return false;
}

bool KLN3_g_node::biased_subcomponent()
{
    return false;
}

void KLN3_g_node::add_to_bias_heap(KLN3_bias_heap* heap, int level, KLN3_res_bias_comp* bias)
{
    KLN3_basic_g_node::add_to_bias_heap(heap, level, bias);
}

bool KLN3_g_node::remove_resolve_bias(int type)
{
    return KLN3_basic_g_node::remove_resolve_bias(type);
}

bool KLN3_g_node::any_strong_resolve_bias(const KLN3_resolvable_component& c)
{
    return KLN3_basic_g_node::any_strong_resolve_bias(c);
}

bool KLN3_g_node::any_bias(const KLN3_resolvable_component& c) const
{
    return KLN3_basic_g_node::any_bias(c);
}

bool KLN3_g_node::bias_overcome() const
{
    return false;
}

void KLN3_g_node::set_bias_to_user_values()
{
    KLN3_basic_g_node::set_bias_to_user_values();
}

bool KLN3_g_node::any_user_bias_set(int type) const
{
    return KLN3_basic_g_node::any_user_bias_set(type);
}

void KLN3_g_node::use_pinned_biases()
{
    KLN3_basic_g_node::use_pinned_biases();
}

void KLN3_g_node::use_user_biases()
{
    KLN3_basic_g_node::use_user_biases();
}

bool KLN3_g_node::add_user_bias(KLN3_res_bias_type type, double weight, int component)
{
    // Biases on a single component need the component records of the
    // geometry; a bias on the whole geometry goes to the node's record.
    if (component != 0)
        return false;
    resolve_bias().set_user_bias(type, weight);
    return true;
}

bool KLN3_g_node::all_copies_resolved()
{
    return resolved();
}

// Last-chance and local solving, first-order analysis and subdiagram
// stacking belong to the numerical solvers: a node enters none of them by
// itself.

bool KLN3_g_node::lc_enter(const KLN3_lc_entry_info& info)
{
    (void)info;
    return false;
}

bool KLN3_g_node::lc_stack_as_support(const KLN3_lc_support_stacking_info& info)
{
    (void)info;
    return false;
}

bool KLN3_g_node::lc_fixed(bool flag) const
{
    return KLN3_basic_g_node::lc_fixed(flag);
}

bool KLN3_g_node::lc_free_but_dragged() const
{
    return being_dragged_ && const_cast<KLN3_g_node*>(this)->fixed_type(false) <= 2;
}

bool KLN3_g_node::lc_stack_immediate_supports(const KLN3_lc_support_stacking_info& info)
{
    (void)info;
    return false;
}

void KLN3_g_node::generate_foa_data(KLN3_foa_processor* processor)
{
    (void)processor;
}

void KLN3_g_node::generate_foa_data_no_supports(KLN3_foa_processor* processor)
{
    (void)processor;
}


void KLN3_g_node::passify_transient_bonds() {}

void KLN3_g_node::activate_transient_bonds() {}

// Partners and children.

void KLN3_g_node::add_child(KLN3_g_node* child)
{
    int n = 0;
    while (children_ && children_[n])
        ++n;
    auto** a = new KLN3_g_node*[n + 2];
    a[0] = child;
    for (int i = 0; i < n; ++i)
        a[i + 1] = children_[i];
    a[n + 1] = nullptr;
    delete[] children_;
    children_ = a;
}

KLN3_g_node* KLN3_g_node::child(int i) const
{
    if (!children_ || i < 0)
        return nullptr;
    for (int k = 0; k <= i; ++k)
        if (!children_[k])
            return nullptr;
    return children_[i];
}

void KLN3_g_node::remove_children()
{
    delete[] children_;
    children_ = nullptr;
}

int KLN3_g_node::distanced_class_number() const
{
    return 0;
}

KLN3_identity_class* KLN3_g_node::local_identity_class() const
{
    return local_identity_node_ ? local_identity_node_->identity_class() : nullptr;
}

// Assembly hooks.

KLN3_rnv_data* KLN3_g_node::rnv_data()
{
    if (!rnv_data_) {
        if (set_gnode())
            rnv_data_ = new KLN3_rnv_set_g_node_data(kln3_globals());
        else
            rnv_data_ = new KLN3_rnv_g_node_data;
    }
    return rnv_data_;
}

void KLN3_g_node::erase_assembly_data()
{
    KLN3_rnv_data* d = rnv_data_;
    rnv_data_ = nullptr;
    KLN3_rnv_data::erase(d);
}

void KLN3_g_node::verify_hrnv_list()
{
    KLN3_rnv_g_data* d = rnv_data()->g_data();
    if (!d->hrnv_node_list())
        d->set_hrnv_node_list(new KLN3_hrnv_node_list(this));
}

RNV_g_node* KLN3_g_node::rnv_g_node()
{
    KLN3_rnv_g_node_data* d = rnv_data_ ? rnv_data_->g_node_data() : nullptr;
    return d ? d->rnv_gnode() : nullptr;
}

KLN3_ylt_g_data* KLN3_g_node::ylt_data()
{
    if (!ylt_data_) {
        if (set_gnode())
            ylt_data_ = new KLN3_ylt_set_g_node_data;
        else
            ylt_data_ = new KLN3_ylt_g_node_data;
    }
    return ylt_data_;
}

void KLN3_g_node::erase_ylt_data()
{
    KLN3_ylt_g_data* d = ylt_data_;
    ylt_data_ = nullptr;
    KLN3_ylt_g_data::erase(d);
}

// The geometry-node iterator.

void KLN3_g_node_iter::settle(KLN3_node* node)
{
    current_ = nullptr;
    position_ = nullptr;
    for (KLN3_node* n = node; n;) {
        auto* b = static_cast<KLN3_basic_g_node*>(n);
        const int t = b->type();
        if (b->a_geometry() || (t == 26 && b->gnode()) || t == 19) {
            if (KLN3_g_node* g = b->gnode()) {
                position_ = n;
                current_ = g;
                return;
            }
        }
        n = n->next();
        if (n == list_->head())
            return;
    }
}

void KLN3_g_node_iter::first()
{
    settle(list_ ? list_->head() : nullptr);
}

KLN3_g_node_iter& KLN3_g_node_iter::next()
{
    if (!position_)
        return *this;
    KLN3_node* n = position_->next();
    settle(n == list_->head() ? nullptr : n);
    return *this;
}

bool KLN3_g_node_iter::check() const
{
    return list_ && (!current_ || current_->owner() == list_);
}
