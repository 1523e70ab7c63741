#ifndef KLN3_NODES_G_NODE_H
#define KLN3_NODES_G_NODE_H

// The graph node of one geometry: the solver's geometry with its rigid-set
// membership and the references back to the nodes the host created.
//
// Only the part that the journal, the transmit writer and the drag checks
// use is declared so far; the class grows with the graph nodes.

#include "common/stl/stack.h"
#include "kln3/base/parametric_types.h"
#include "kln3/nodes/basic_g_node.h"

struct KLN3_compute_args;
class KLN3_ag_node;
class KLN3_ag_node_list;
class KLN3_application_geometry;
class KLN3_d_node_list;
class KLN3_g_node_list;
class KLN3_pb;
class KLN3_r_node_list;
class KLN3_split_marker_g_node;
class KLN3_split_vertex;
class KLN3_base_frustum;
class KLN3_basic_g_node_list;
class KLN3_d_node;
class KLN3_direction_alignment_class;
class KLN3_direction_alignment_node;
class KLN3_fixed_parallel_node;
class KLN3_geometry;
class KLN3_h_node;
class KLN3_i_edge;
class KLN3_identity_class;
class KLN3_identity_node;
class KLN3_internal_geometry;
class KLN3_ladder_class;
class KLN3_parallel_class;
class KLN3_parallel_node;
class KLN3_same_centre_class;
class KLN3_same_centre_node;
class KLN3_si_node;
class KLN3_types_table;
class KLN3_v_node;
class KLN3_type_nodes;
class KLN3_transform_3d;

class KLN3_API KLN3_g_node : public KLN3_basic_g_node {
public:
    KLN3_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_geometry_type type, KLN3_geometry_type_bp type_bp,
                KLN3_geometry* geometry)
        : KLN3_basic_g_node(g, owner, type, type_bp), geometry_(geometry)
    {
    }
    // Deletes the type-class holders (which ends the memberships).
    ~KLN3_g_node() override;

    // A node of the given kind in the list, for a host geometry (or for an
    // internal geometry when the host geometry is null), reaching the host
    // through the frustum. The two switches ask for the cached data to be
    // refreshed and for a reference node to be made.
    KLN3_g_node(KLN3_kln3_globals& g, KLN3_application_geometry* application, KLN3_basic_g_node_list* list,
                KLN3_geometry_type type, KLN3_internal_geometry* internal, bool refresh_cache, bool make_reference,
                KLN3_base_frustum* frustum);

    KLN3_g_node* gnode() override { return this; }
    void* application_pointer() override { return application_; }

    // The node's pattern reference node (patterns only), or null.
    virtual KLN3_g_node* pattern_ref_node() { return nullptr; }
    // The node that the host created and this one stands for.
    virtual KLN3_g_node* original_application_gnode() { return this; }
    // The rigid set that the host put the node in, or null.
    virtual KLN3_set_g_node* original_application_set() { return original_application_set_; }
    // The geometry nodes of a set: with out null, their number; otherwise
    // also up to n of them written to out.
    virtual int get_assoc_g_nodes(int n, KLN3_g_node** out, void** data, bool flag)
    {
        (void)n, (void)out, (void)data, (void)flag;
        return 0;
    }

    // Services of the geometry nodes that the type classes and the implied
    // classes read. The base answers as a lone free geometry that no other
    // node is equivalent to; the node kinds override them.
    //
    // The node's own stored fixed type (its fixed status).
    virtual int fixed_status() { return fixed_type(true); }
    // The node's whole component code, the component of its centre, the
    // sub-class component that holds a component (0 when none) and the
    // alias of its geometry for a component.
    virtual int g_comp() { return 0; }
    virtual int g_comp_centre() { return 0; }
    virtual int sub_class_g_comp(int code) { (void)code; return 0; }
    virtual int g_comp_what_alias(int code) { (void)code; return 4; }
    // The rigid set that holds the node, and whether the node is still a
    // member of it.
    virtual KLN3_set_g_node* set() { return nullptr; }
    virtual bool still_in_set() { return false; }
    virtual bool passive_in_set() { return false; }
    // A node that stands only for a direction.
    virtual bool pure_direction_node() { return false; }
    // Split nodes and split markers: whether they have been positioned.
    virtual bool positioned() { return false; }
    // Geometric and graph tests between two nodes.
    virtual bool geometrically_equivalent(int code, KLN3_g_node* other) { (void)code; return other == this; }
    virtual bool true_identical(KLN3_g_node* other) { return other == this; }
    // All internal freedoms, or the named ones (3 radius, 10 major radius,
    // 11 minor radius), equal or tied.
    virtual bool equal_internal_freedom(KLN3_g_node* other) { return other == this; }
    virtual bool equal_internal_freedom(int type, KLN3_g_node* other, int other_type)
    {
        return other == this && type == other_type;
    }
    // The sizes of the two geometries are held equal (radius, minor radius).
    virtual bool same_radius_class(KLN3_g_node* other) { return equal_internal_freedom(3, other, 3); }
    virtual bool same_minor_radius_class(KLN3_g_node* other) { return equal_internal_freedom(11, other, 11); }
    // 2 aligned, 3 anti-aligned, 0 or 1 not parallel or undetermined.
    virtual int parallel_aligned(KLN3_g_node* other) { return other == this ? 2 : 0; }
    // The node's split children, the newest first; null past the last and
    // for a node that was never split.
    virtual KLN3_g_node* child(int i);
    // The node is the third end of a ladder bond; for a pattern node, the
    // nodes of its array-pattern list.
    virtual bool a_ladder_third_end() { return false; }
    virtual int n_array_patterns() { return 0; }
    virtual KLN3_g_node* array_pattern(int i) { (void)i; return nullptr; }
    // A spline control point whose equivalent control-point bond is the
    // given dimension.
    virtual bool an_equivalent_spline_control_point(KLN3_d_node* d) { (void)d; return false; }
    // Internal dimensions made between this node and another; each answers
    // the first new dimension, or null when none was made.
    virtual KLN3_d_node* add_equivalence(KLN3_g_node* other, int code, int alignment)
    {
        (void)other, (void)code, (void)alignment;
        return nullptr;
    }
    virtual KLN3_d_node* impose_equivalence(KLN3_g_node* other, int code, bool a, bool b)
    {
        (void)other, (void)code, (void)a, (void)b;
        return nullptr;
    }
    virtual KLN3_d_node* impose_incidence(KLN3_g_node* other, bool a, bool b)
    {
        (void)other, (void)a, (void)b;
        return nullptr;
    }
    virtual KLN3_d_node* impose_symmetry(KLN3_g_node* other, KLN3_g_node* plane)
    {
        (void)other, (void)plane;
        return nullptr;
    }
    virtual KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool flag,
                                        int alignment, int alias, int other_alias)
    {
        (void)other, (void)type, (void)list, (void)flag, (void)alignment, (void)alias, (void)other_alias;
        return nullptr;
    }
    // The alignment measured between the two geometries (1 aligned, 2
    // anti-aligned, 0 none).
    virtual int measured_alignment(KLN3_g_node* other) { (void)other; return 0; }
    // Whether a whole-component coincidence (tangency) between the two
    // components is admitted; the type may be changed to the one to use.
    virtual bool whole_component_relation(int code, KLN3_g_node* other, int other_code, int* type)
    {
        (void)code, (void)other, (void)other_code, (void)type;
        return false;
    }
    // The representative geometries that carry the bonds of the node's
    // parallel and same-centre classes during the replacement passes.
    virtual KLN3_g_node* parallel_with_bonds() { return this; }
    virtual KLN3_g_node* same_centre_with_bonds() { return this; }
    // The node's membership of the fixed classes is made.
    virtual void create_fixed_type_nodes() {}
    // A geometry is given the class data of this node for a family.
    virtual void set_classes_of_geometry(KLN3_geometry* g, int family) { (void)g, (void)family; }
    // The classes of the node are initialised.
    virtual void initialise_classes() {}
    // The identity and coplanar classes of the node are made when missing.
    virtual void create_implied_classes() {}
    // The node's list of dimensions of which it is the third node.
    virtual KLN3_node_list* h3_list() { return nullptr; }

    // Equivalence class numbers on the geometry: a component's class number
    // for a family (families 0 to 3 and 5 keep them).
    void set_equivalence_class_number(int number, int code, int family);
    int equivalence_class_number(int code, int family);

    // Direction-bearing kinds: parallel when the same node or carrying the
    // same non-zero parallel class number.
    virtual bool parallel(KLN3_g_node* other);
    // Centred kinds: the same node, or the same non-zero centre class
    // number; once the partition is resolved, also a common positioned
    // ancestor of their same-centre classes.
    virtual bool same_centre(KLN3_g_node* other);
    int parallel_class_number();
    void set_parallel_class_number(int n);
    int centre_class_number();
    void set_centre_class_number(int n);

    // The node's memberships of the implied classes.
    KLN3_parallel_node* parallel_node() const { return parallel_node_; }
    void set_parallel_node(KLN3_parallel_node* n) { parallel_node_ = n; }
    KLN3_fixed_parallel_node* fixed_parallel_node() const { return fixed_parallel_node_; }
    void set_fixed_parallel_node(KLN3_fixed_parallel_node* n) { fixed_parallel_node_ = n; }
    KLN3_parallel_node* local_parallel_node() const { return local_parallel_node_; }
    void set_local_parallel_node(KLN3_parallel_node* n) { local_parallel_node_ = n; }
    KLN3_same_centre_node* same_centre_node() const { return same_centre_node_; }
    void set_same_centre_node(KLN3_same_centre_node* n) { same_centre_node_ = n; }
    KLN3_same_centre_node* local_same_centre_node() const { return local_same_centre_node_; }
    void set_local_same_centre_node(KLN3_same_centre_node* n) { local_same_centre_node_ = n; }
    KLN3_identity_node* identity_node() const { return identity_node_; }
    void set_identity_node(KLN3_identity_node* n) { identity_node_ = n; }
    KLN3_identity_class* identity_class() const;
    KLN3_parallel_class* parallel_class() const;
    KLN3_parallel_class* local_parallel_class() const;
    KLN3_same_centre_class* same_centre_class() const;
    KLN3_same_centre_class* local_same_centre_class() const;

    // Direction alignment memberships: of a family, of the current family,
    // and of the rigid set's local classes.
    KLN3_direction_alignment_node* direction_alignment_node(int family);
    KLN3_direction_alignment_node* direction_alignment_node();
    KLN3_direction_alignment_class* direction_alignment_class(int family);
    KLN3_direction_alignment_class* direction_alignment_class();
    void set_direction_alignment_node(KLN3_direction_alignment_node* n);
    void set_direction_alignment_node(int family, KLN3_direction_alignment_node* n);
    KLN3_direction_alignment_node* local_direction_alignment_node();
    KLN3_direction_alignment_class* local_direction_alignment_class();
    void set_local_direction_alignment_node(KLN3_direction_alignment_node* n);
    void merge_direction_alignment_classes(KLN3_g_node* other, bool aligned);
    void merge_local_direction_alignment_classes(KLN3_g_node* other, bool aligned);
    KLN3_direction_alignment_node* make_new_direction_alignment_class();
    KLN3_direction_alignment_node* make_new_local_direction_alignment_class(KLN3_set_g_node* s);

    // The type-class holders, one per table family (null when none).
    KLN3_type_nodes* type_nodes(int family) const { return type_nodes_[family]; }
    // Hands the holder of a family to the node, deleting the one before.
    void set_type_nodes(int family, KLN3_type_nodes* holder);
    // Makes the holder of a family for the node's geometry type when it has none.
    KLN3_type_nodes* verify_type_nodes(int family);

    // Memberships of the type classes, by component code.
    using KLN3_basic_g_node::set_type_node;
    using KLN3_basic_g_node::type_class;
    using KLN3_basic_g_node::type_node;
    KLN3_type_node* type_node(int code, int family) override;
    void set_type_node(int code, KLN3_type_node* node, int family) override;
    KLN3_type_class* type_class(int code, int family);
    KLN3_type_class* local_type_class(int code) { return type_class(code, 5); }
    KLN3_type_class* fixed_type_class(int code) { return type_class(code, 6); }
    bool has_type_node();
    // The named classes and memberships, in a family or in the current one.
    KLN3_type_class* direction_class(int family);
    KLN3_type_class* direction_class();
    KLN3_type_class* point_class(int family);
    KLN3_type_class* point_class();
    KLN3_type_class* line_class(int family);
    KLN3_type_class* line_class();
    KLN3_type_class* plane_class(int family);
    KLN3_type_class* plane_class();
    KLN3_type_class* circle_class(int family);
    KLN3_type_class* circle_class();
    KLN3_type_class* ellipse_class(int family);
    KLN3_type_class* ellipse_class();
    KLN3_type_class* parametric_curve_class(int family);
    KLN3_type_class* parametric_curve_class();
    KLN3_type_class* sphere_class(int family);
    KLN3_type_class* sphere_class();
    KLN3_type_class* cylinder_class(int family);
    KLN3_type_class* cylinder_class();
    KLN3_type_class* cone_class(int family);
    KLN3_type_class* cone_class();
    KLN3_type_class* torus_class(int family);
    KLN3_type_class* torus_class();
    KLN3_type_class* linear_pattern_class(int family);
    KLN3_type_class* linear_pattern_class();
    KLN3_type_class* circular_pattern_class(int family);
    KLN3_type_class* circular_pattern_class();
    KLN3_type_class* relative_transform_class(int family);
    KLN3_type_class* relative_transform_class();
    KLN3_type_node* direction_class_node(int family);
    KLN3_type_node* direction_class_node();
    KLN3_type_node* point_class_node(int family);
    KLN3_type_node* point_class_node();
    KLN3_type_node* line_class_node(int family);
    KLN3_type_node* line_class_node();
    KLN3_type_node* plane_class_node(int family);
    KLN3_type_node* plane_class_node();
    KLN3_type_node* circle_class_node(int family);
    KLN3_type_node* circle_class_node();
    KLN3_type_node* ellipse_class_node(int family);
    KLN3_type_node* ellipse_class_node();
    KLN3_type_node* parametric_curve_class_node(int family);
    KLN3_type_node* parametric_curve_class_node();
    KLN3_type_node* sphere_class_node(int family);
    KLN3_type_node* sphere_class_node();
    KLN3_type_node* cylinder_class_node(int family);
    KLN3_type_node* cylinder_class_node();
    KLN3_type_node* cone_class_node(int family);
    KLN3_type_node* cone_class_node();
    KLN3_type_node* torus_class_node(int family);
    KLN3_type_node* torus_class_node();
    KLN3_type_node* linear_pattern_node(int family);
    KLN3_type_node* linear_pattern_node();
    KLN3_type_node* circular_pattern_node(int family);
    KLN3_type_node* circular_pattern_node();
    KLN3_type_node* relative_transform_node(int family);
    KLN3_type_node* relative_transform_node();

    // The components of the geometry type that get classes.
    int n_sub_classes();
    int sub_class(int i);
    int n_equiv_sub_classes();
    int equiv_sub_class(int i);
    int which_sub_class(int code);
    // (sub-class code, excitation) pairs into out; the number of ints written.
    int type_class_excitation(int* out, int family);
    void transform_fixed_type_classes(const KLN3_transform_3d& t);
    bool same_direction_class(KLN3_g_node* other);

    // Making classes.
    KLN3_type_node* make_new_type_class(int code);
    KLN3_type_node* make_new_local_type_class(int code);
    void create_new_type_classes(int family);
    void create_new_type_classes();
    void create_classes();
    void add_to_type_classes(int family);
    bool can_be_added_to_rigid_type_classes(int family);
    // The two geometries' classes for a component merge (the one with
    // fewer active members is included into the other's).
    void merge_type_classes(int code, KLN3_g_node* other);
    void merge_type_classes(int code, KLN3_g_node* other, int family);

    // Upkeep on edits.
    void update_type_classes(KLN3_g_node* other);
    void update_type_classes_from_child(bool skip_direction);
    void merge_all_type_classes(KLN3_g_node* other);
    void merge_type_classes_of_descendents();
    KLN3_type_class* move_to_new_type_class(int code);
    void update_ladder_third_node_info(KLN3_type_class* c);
    void store_bonds_tc(int code, Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128>* active,
                        Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128>* passive,
                        Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>* members);

    // Splitting: the geometries joined to this one by bonds equivalent in a
    // component (breadth first), with the joining dimensions.
    void stack_active_connections(int code, bool through_fixed, KLN3_flagged<KLN3_g_node*>& visited,
                                  Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>* out_g,
                                  Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>* out_d,
                                  KLN3_h_node* excluded);

    // Queries and constraints between classes.
    bool relation_holds(int code, KLN3_g_node* other, int other_code, int type);
    void collect_path_to_fixed_member(int code, Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>* out);
    KLN3_type_class* constrain_equivalent(KLN3_types_table* table);
    void constrain_fixed_symmetries();
    // A curve's parameter range: bounded, or periodic (no limits).
    virtual KLN3_parametric_type parametric_limits(double* min, double* max)
    {
        (void)min, (void)max;
        return KLN3_PARAMETRIC_PERIODIC;
    }

    // Refreshes the cached host data; true when it changed.
    virtual bool update_cache(bool refresh, bool force)
    {
        (void)refresh, (void)force;
        return false;
    }
    // Makes the node dormant while it is being added, when the host asks so.
    virtual void make_dormant_during_add() { dormant_during_add_ = true; }
    bool made_dormant_during_add() const { return dormant_during_add_; }

    KLN3_application_geometry* application_geometry() const { return application_; }
    KLN3_base_frustum* frustum() const { return frustum_; }
    KLN3_internal_geometry* internal_geometry() const { return internal_; }

    // The ladder class the node belongs to, or null.
    virtual KLN3_ladder_class* ladder_class() { return nullptr; }

    // The mark of a node pinned by a drag.
    bool being_pinned() const { return being_pinned_; }
    void set_being_pinned(bool on) { being_pinned_ = on; }
    // Adds a user resolve bias of the type with the weight on the component
    // (0: the whole geometry) to the biases in use; true when added.
    bool add_user_bias(KLN3_res_bias_type type, double weight, int component);

    KLN3_geometry* geometry() const { return geometry_; }
    // The node's membership of its rigid set; with search, also a dormant
    // membership.
    KLN3_si_node* si_node(bool search = false) const { return search ? set_membership_ : cached_si_node_; }
    void set_si_node(KLN3_si_node* s)
    {
        set_membership_ = s;
        cached_si_node_ = s;
    }
    // The membership alone (a dormant one is not cached).
    void set_pointer_to_set(KLN3_si_node* s) { set_membership_ = s; }
    void set_original_application_set(KLN3_set_g_node* s) { original_application_set_ = s; }


    // Services of the graph splitting (split children, split vertices,
    // splitting equivalence, cut tests) and of the other subsystems that
    // the splitting reads. Where a subsystem that owns a service is not
    // built yet, the base answers neutrally: not perpendicular, not
    // connected beyond the node itself, no freedoms, nothing resolvable
    // once split; the node kinds override them.
    using g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;
    using d_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;

    // The split children: the newest comes first.
    void add_child(KLN3_g_node* c);
    void remove_child(KLN3_g_node* c);
    void remove_children();
    // A new split child of the node in the node list (the radius list is
    // not used).
    virtual KLN3_g_node* make_split_child(KLN3_r_node_list* radii, KLN3_g_node_list* list, bool position_only);
    // The node that a split child stands for, or null.
    virtual KLN3_g_node* parent() { return nullptr; }
    virtual void set_parent(KLN3_g_node* p) { (void)p; }
    virtual void set_positioned() {}
    virtual void reset_positioned() {}
    virtual void simple_unsplit(KLN3_g_node* into) { (void)into; }
    virtual KLN3_d_node* parallel_bond() { return nullptr; }
    virtual void set_parallel_bond(KLN3_d_node* d) { (void)d; }
    virtual KLN3_split_marker_g_node* marker() { return nullptr; }
    virtual void set_marker(KLN3_split_marker_g_node* m) { (void)m; }
    virtual KLN3_pb* pb() { return nullptr; }
    virtual void set_pb(KLN3_pb* p) { (void)p; }
    // The node as a geometry node of the split marker kinds.
    virtual bool a_marker() { return false; }
    virtual bool a_split_marker() { return false; }
    // A split marker's set, and whether a node is one of its pieces.
    virtual KLN3_set_g_node* split_set() { return nullptr; }
    virtual bool is_a_member(KLN3_g_node* node)
    {
        (void)node;
        return false;
    }
    // The vertex of the node in the split graph being decomposed, or null.
    KLN3_split_vertex* split_vertex() const { return split_vertex_; }
    void set_split_vertex(KLN3_split_vertex* v) { split_vertex_ = v; }
    // The original node as a geometry node.
    KLN3_g_node* original_g() { return original()->gnode(); }

    // Angular nodes made from this node.
    void add_angular(KLN3_g_node* node);
    void remove_angular(KLN3_g_node* node);
    void remove_all_angular();
    KLN3_g_node* current_angular();
    KLN3_ag_node_list* ag_list() const { return ag_list_; }
    // The node's entry in the angular list of the node it was made from.
    KLN3_ag_node* angular_entry() const { return angular_entry_; }
    void set_pointer_to_angular_node(KLN3_ag_node* n) { angular_entry_ = n; }

    // A renormalised bond of the dimension type between this node and
    // another, made in the list; the second form names the aliases.
    KLN3_d_node* add_renormalised_bond(KLN3_g_node* other, KLN3_d_node_list* list, int type);
    KLN3_d_node* add_renormalised_bond(KLN3_g_node* other, KLN3_d_node_list* list, int type, int this_alias,
                                       int other_alias);

    // Splitting equivalence and the repair of classes after a split.
    bool splitting_equivalent(KLN3_g_node* node);
    void get_splitting_equivalent(KLN3_flag& flag, g_node_stack* out);
    void get_splitting_equivalent(g_node_stack* out);
    void collect_splitting_equivalent(KLN3_flag& flag, int level, g_node_stack* out);
    bool flood_equivalence_angles(KLN3_flag& flag, bool clear, KLN3_h_node* from);
    int add_parallels_between_equivalents(KLN3_d_node_list* list, d_node_stack* out);
    int collect_split_parallels(d_node_stack* found, g_node_stack* visited, KLN3_flag& flag, KLN3_h_node* from);
    void check_graph_parallels(d_node_stack* out, bool after_split);
    void check_split_equivalents(bool ignored, KLN3_split_marker_g_node* marker, d_node_stack* out);
    void assign_parallel_class_after_split();
    void assign_split_parallel_class(KLN3_parallel_class* pc, bool perpendiculars, KLN3_flagged<KLN3_g_node*>* visited,
                                     KLN3_d_node* from);
    KLN3_parallel_class* parallel_class_reached(KLN3_flagged<KLN3_g_node*>* visited, KLN3_d_node* from);
    void return_splitting_equivalents_to_list(KLN3_g_node_list* list);
    // The two nodes may be cut as a separation pair.
    bool pair_splittable(KLN3_g_node* other);
    // 4 when the geometry of other, moved by the transform, leaves nothing
    // of this node's geometry under-defined; 2 otherwise.
    int accuracy_after_move(KLN3_g_node* other, const KLN3_transform_3d& t);

    // Read by the splitting from the other node subsystems.
    virtual bool splittable();
    virtual bool perpendicular(KLN3_g_node* other) { (void)other; return false; }
    virtual bool connected_same_centre(KLN3_g_node* other) { return same_centre(other); }
    virtual bool correct_equivalent(int code, KLN3_g_node* other) { (void)code; return other == this; }
    // Joined to the other node through the component by equivalence bonds.
    virtual bool connected(int code, KLN3_g_node* other)
    {
        (void)code;
        return other == this;
    }
    // A coincidence bond to the other node (between circles), and a circle
    // that behaves as a line.
    virtual bool coincident_bond(KLN3_g_node* other)
    {
        (void)other;
        return false;
    }
    virtual bool circle_is_effective_line() { return false; }
    virtual bool correct_connected(int code, KLN3_g_node* other, bool flag)
    {
        (void)code, (void)other, (void)flag;
        return false;
    }
    virtual bool connected_concentric(KLN3_g_node* other, bool flag)
    {
        (void)flag;
        return other == this;
    }
    virtual KLN3_g_node* fixed_set(bool flag, KLN3_g_node* other)
    {
        (void)flag, (void)other;
        return nullptr;
    }
    virtual int g_comp_rigid() { return 0; }
    // The components that resolving the node determines, and those of them
    // seen from outside (component masks of the resolvability analysis).
    virtual int complete_resolve_components() { return 0; }
    virtual int exterior_components() { return 0; }
    // The alias of the node's own kind: 4 without geometry, 2 for a plane,
    // 3 for a rigid component, 1 for a centre component, else 4.
    virtual int canonical_alias_type();
    // The node's signed freedom count (stored negated while the node is
    // fixed), set from its geometry when the node is set up; its degrees of
    // freedom are that count when positive, else 0.
    virtual int degrees_of_freedom() { return freedom_count_ > 0 ? freedom_count_ : 0; }
    int freedom_count() const { return freedom_count_; }
    void set_freedom_count(int n) { freedom_count_ = n; }
    virtual int internal_dof() { return 0; }
    virtual bool resolvable_if_split(KLN3_g_node* other)
    {
        (void)other;
        return false;
    }
    virtual void set_not_resolvable(KLN3_node_status s) { set_status(s); }
    virtual void set_being_dragged(bool on) { (void)on; }
    virtual KLN3_set_g_node* original_set() { return set(); }
    // Ladder classes, unknown-list upkeep and resolving equivalents.
    virtual void add_to_ladder_classes(g_node_stack* out) { (void)out; }
    virtual void update_unknown(KLN3_g_node_list* list, bool flag) { (void)list, (void)flag; }
    virtual void stack_resolving_equivalents(bool flag, KLN3_g_node* node, g_node_stack* out, KLN3_d_node* d)
    {
        (void)flag, (void)node, (void)out, (void)d;
    }
    // Statuses and upkeep that the markers pass between pieces and parents.
    virtual void set_worse_output_status(int status)
    {
        const auto s = static_cast<KLN3_g_node_status>(status);
        if (status_rank(s) < status_rank(kln_status()))
            set_output_status(s);
    }
    // The part of the geometry a component names to the host.
    virtual KLN3_dimension_to dim_to(int component)
    {
        (void)component;
        return KLN3_DIMENSION_TO_NOT_SPECIFIED;
    }
    // The edge that stands for a node that ties other geometry together
    // (rigid sets, patterns, splines), or null.
    virtual KLN3_i_edge* edge() { return nullptr; }
    // Fixed because its host set is fixed.
    virtual bool fixed_by_set();
    virtual void set_failed_ancestor(bool flag) { (void)flag; }
    virtual void not_changed(bool flag) { (void)flag; }
    virtual void not_consistent(bool flag) { (void)flag; }
    virtual void set_not_consistent(int status) { (void)status; }
    virtual void restore_graph() {}
    virtual void re_initialise() {}
    // Computes the node's solution (a computation_status: 1 solved,
    // negative on failure); the base computes nothing.
    virtual int compute(KLN3_compute_args* args)
    {
        (void)args;
        return 0;
    }
    // Whether the node has been computed in this solve, and how accurately.
    virtual bool computed() { return status() == 17 || status() == 19; }
    virtual int compute_accuracy() { return compute_accuracy_; }
    virtual void set_compute_accuracy(int a) { compute_accuracy_ = a; }
    // The node's geometry has run off beyond the wild box.
    virtual bool has_wild_transform() { return false; }
    // Frees the children array and the angular list, and leaves the
    // angular list of the node this one was made from (at the node's end).
    void release_split_data();
    // The node's move record during a drag, or null.
    const KLN3_transform_3d* find_move() const { return move_; }
    void set_move(const KLN3_transform_3d* t) { move_ = t; }

private:
    KLN3_geometry* geometry_ = nullptr;
    KLN3_application_geometry* application_ = nullptr;
    KLN3_base_frustum* frustum_ = nullptr;
    KLN3_internal_geometry* internal_ = nullptr;
    bool being_pinned_ = false;
    bool dormant_during_add_ = false;
    KLN3_si_node* set_membership_ = nullptr;
    KLN3_si_node* cached_si_node_ = nullptr;
    KLN3_set_g_node* original_application_set_ = nullptr;
    KLN3_type_nodes* type_nodes_[7] = {};
    KLN3_parallel_node* parallel_node_ = nullptr;
    KLN3_fixed_parallel_node* fixed_parallel_node_ = nullptr;
    KLN3_parallel_node* local_parallel_node_ = nullptr;
    KLN3_same_centre_node* same_centre_node_ = nullptr;
    KLN3_same_centre_node* local_same_centre_node_ = nullptr;
    KLN3_identity_node* identity_node_ = nullptr;
    KLN3_g_node** children_ = nullptr;
    KLN3_split_vertex* split_vertex_ = nullptr;
    KLN3_ag_node_list* ag_list_ = nullptr;
    KLN3_ag_node* angular_entry_ = nullptr;
    const KLN3_transform_3d* move_ = nullptr;
    int compute_accuracy_ = 5;
    int freedom_count_ = 0;
};

// Walks the geometry nodes of a list from its head once round.
class KLN3_API KLN3_g_node_iter {
public:
    explicit KLN3_g_node_iter(const KLN3_node_list* list) : iter_(list) { skip_other_nodes(); }

    // Advances to the next geometry node of the list and returns the iterator.
    KLN3_g_node_iter& next()
    {
        iter_.next();
        skip_other_nodes();
        return *this;
    }
    KLN3_g_node_iter& operator++() { return next(); }
    KLN3_g_node* cur() const { return iter_.cur() ? static_cast<KLN3_basic_g_node*>(iter_.cur())->gnode() : nullptr; }
    operator KLN3_g_node*() const { return cur(); }
    KLN3_g_node* operator->() const { return cur(); }

private:
    void skip_other_nodes()
    {
        while (iter_.cur() && !static_cast<KLN3_basic_g_node*>(iter_.cur())->gnode())
            iter_.next();
    }

    KLN3_node_iter iter_;
};

#endif
