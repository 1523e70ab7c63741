#ifndef KLN3_NODES_G_NODE_H
#define KLN3_NODES_G_NODE_H

// The graph node of one geometry: the solver's geometry with its rigid-set
// membership and the references back to the nodes the host created.
//
// Only the part that the journal, the transmit writer and the drag checks
// use is declared so far; the class grows with the graph nodes.

#include "common/stl/stack.h"
#include "kln3/base/parametric_types.h"
#include "kln3/include/kln3_types.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/base/g_component.h"
#include "kln3/base/resolvable_component.h"
#include "kln3/geometry/alias_type.h"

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
#include <memory>

class KLN3_direction_alignment_class;
class KLN3_direction_alignment_node;
class KLN3_fixed_parallel_node;
class KLN3_geometry;
class KLN3_h_node;
class KLN3_i_edge;
class KLN3_identity_class;
class KLN3_identity_node;
class KLN3_rnv_data;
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
class KLN3_g_node_data;
class KLN3_dir_3d;
enum dimension_type : int;
class KLN3_regeneration;
class KLN3_resolve_case;
class KLN3_subdiagram;
class KLN3_v_node_list;
class KLN3_g_node_list;
class KLN3_i_edge;
class KLN3_spline_curve;
class KLN3_resolvability_object;

// Deletes a node's data object (defined with the data, so that the node's
// header needs only its name).
struct KLN3_API KLN3_g_node_data_deleter {
    void operator()(KLN3_g_node_data* data) const;
};

// Deletes a curve's dependee data (defined with the data).
class KLN3_cl_dependee_data;
struct KLN3_API KLN3_cl_dependee_data_deleter {
    void operator()(KLN3_cl_dependee_data* data) const;
};

using KLN3_h_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128>;
using KLN3_g_node_ptr_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;
using KLN3_d_node_ptr_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;

class KLN3_API KLN3_g_node : public KLN3_basic_g_node {
public:
    KLN3_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_geometry_type type, KLN3_geometry_type_bp type_bp,
                KLN3_geometry* geometry)
        : KLN3_basic_g_node(g, owner, type, type_bp), geometry_(geometry)
    {
    }
    // Ends the class memberships, deletes the type-class holders and erases
    // the node's assembly data with it.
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
    void set_application_pointer(void* pointer) override
    {
        application_ = static_cast<KLN3_application_geometry*>(pointer);
    }
    void set_frustum(KLN3_base_frustum* frustum) override { frustum_ = frustum; }

    // Erases the dimensions, radius and parameter nodes attached to the
    // node and its set membership, tells the host (for a node of a host
    // geometry), then erases the node.
    void erase() override;
    // Fixed by the host: fixed type 7 (at least the fixed type of its set
    // unless own_only), 0 when free.
    bool toggle_fix() override;
    int fixed_type(bool own_only) override;
    // When whether the node is fixed differs from whether the host was told
    // so, tells the host the change (to fixed, or back to unknown).
    void output_instant_status() override;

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
    // The node's whole component code, the component of its centre, the
    // sub-class component that holds a component (0 when none) and the
    // alias of its geometry for a component.
    virtual int g_comp();
    virtual int g_comp_centre();
    virtual int sub_class_g_comp(int code);
    virtual int g_comp_what_alias(int code);
    // The rigid set that holds the node as an active member, or null
    // (defined with the rigid set node), and whether the node is still a
    // member of it.
    virtual KLN3_set_g_node* set();
    virtual bool still_in_set() { return false; }
    virtual bool passive_in_set() { return false; }
    // A node that stands only for a direction.
    virtual bool pure_direction_node() { return false; }
    // Split nodes and split markers: whether they have been positioned.
    virtual bool positioned() { return false; }
    // Geometric and graph tests between two nodes.
    virtual bool geometrically_equivalent(int code, KLN3_g_node* other);
    virtual bool true_identical(KLN3_g_node* other);
    // The ordered dependees of a parametric or spline curve (the points on
    // it at their parameters, or the spline's interpolation conditions),
    // built on the first call and kept; null for other kinds.
    KLN3_cl_dependee_data* dependee_data();
    // Forgets the kept dependee data, for the owner when the dependees change.
    void discard_dependee_data() { dependee_data_.reset(); }
    // All internal freedoms, or the named ones (3 radius, 10 major radius,
    // 11 minor radius), equal or tied.
    virtual bool equal_internal_freedom(KLN3_g_node* other) { return other == this; }
    virtual bool equal_internal_freedom(int type, KLN3_g_node* other, int other_type)
    {
        return other == this && type == other_type;
    }
    // The sizes of the two geometries are held equal (radius, minor radius).
    virtual bool same_radius_class(KLN3_g_node* other);
    virtual bool same_minor_radius_class(KLN3_g_node* other);
    // 2 aligned, 3 anti-aligned, 0 or 1 not parallel or undetermined.
    virtual int parallel_aligned(KLN3_g_node* other);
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
    // Spline associations: a point that is, or is in one same-centre class
    // with, a spline control point; an internal node of a split node.
    virtual bool an_equivalent_spline_control_point();
    bool an_internal_for_split_gnode();
    // A node whose symmetry star has it as its axis.
    bool an_active_symmetry_axis();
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
    // A dimension between this node and another, in the list, that carries
    // the value and the status of an existing dimension, with the half
    // spaces of the two ends and the alignment; null when the node kind
    // cannot make it.
    virtual KLN3_d_node* add_dimension(KLN3_g_node* other, KLN3_d_node* carried, KLN3_node_list* list,
                                       KLN3_half_space first, KLN3_half_space second, int alignment)
    {
        (void)other, (void)carried, (void)list, (void)first, (void)second, (void)alignment;
        return nullptr;
    }
    // Walks from the node towards fixed geometry (only through angular
    // bonds when angular_only is set) and answers whether an over-defined
    // status must be passed on; the walk marks what it visits on walked.
    // A node kind without that walk answers false.
    virtual bool propagate_overdefined_to_fixed(bool angular_only, KLN3_flag& flag, KLN3_flagged<KLN3_node*>* walked)
    {
        (void)angular_only, (void)flag, (void)walked;
        return false;
    }
    // The node owns the internal geometry it was made on from now on.
    void adopt_internal_geometry();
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
    virtual KLN3_g_node* parallel_with_bonds();
    virtual KLN3_g_node* same_centre_with_bonds();
    // The node's membership of the fixed classes is made.
    virtual void create_fixed_type_nodes() {}
    // A geometry is given the class data of this node for a family.
    virtual void set_classes_of_geometry(KLN3_geometry* g, int family);
    // The classes of the node are initialised.
    virtual void initialise_classes();
    // The identity and coplanar classes of the node are made when missing.
    virtual void create_implied_classes() {}
    // The node's list of dimensions of which it is the third node.
    virtual KLN3_node_list* h3_list() { return nullptr; }

    // Components of the node (the parts of its geometry that relations
    // act on). g_comp_active is the node's active component; g_comp is the
    // same under a second name. The forms taking an alias or a resolvable
    // component narrow it; the centre, internal-freedom and rigid parts
    // follow the geometry type.
    virtual int g_comp_active();
    int g_comp(KLN3_alias_type alias);
    int g_comp(const KLN3_resolvable_component& component);
    int g_comp_centre_equiv();
    int g_comp_if();
    int g_comp_rigid();
    // The component kept as the constrained one at pre-processing.
    void update_constrained_component();
    int g_comp_constrained() const { return g_comp_constrained_; }
    // How a dimension reaches the node for a component: 0 for points, lines
    // and planes; otherwise 3 for a direction or an axis, 2 for a point, 4
    // for a plane, 5 for a circle, 1 for anything else.
    virtual int dim_to(int component);

    // Same-class queries: both nodes have the type class of the kind and it
    // is the same class; for the sizes, both geometries carry the same
    // non-zero class number.
    bool same_point_class(KLN3_g_node* other);
    bool same_line_class(KLN3_g_node* other);
    bool same_circle_class(KLN3_g_node* other);
    bool same_ellipse_class(KLN3_g_node* other);
    bool same_cylinder_class(KLN3_g_node* other);
    bool same_sphere_class(KLN3_g_node* other);
    bool same_cone_class(KLN3_g_node* other);
    bool same_torus_class(KLN3_g_node* other);
    bool same_parametric_curve_class(KLN3_g_node* other);
    bool same_linear_pattern_class(KLN3_g_node* other);
    bool same_circular_pattern_class(KLN3_g_node* other);
    bool same_half_angle_class(KLN3_g_node* other);
    // The sizes are held equal: the same node, or the same non-zero class
    // number of the radius (half angle) on both geometries.
    bool equal_radius(KLN3_g_node* other);
    bool equal_half_angle(KLN3_g_node* other);

    // Class memberships: joining fresh implied and type classes where the
    // node has none (all, the centre and coplanar part, the parallel part);
    // leaving them (every class; the type classes only, keeping or deleting
    // the holders); the holders of the set-local (5) and subdiagram (3)
    // type-class contexts.
    // Class numbers of the equivalence classes: a component's type-class
    // number in the context in force (set by the class upkeep), and the
    // host class number for a dimension type (2 centre, 4 parallel, 116
    // identity); the type class of a resolvable component.
    int equivalence_class_number(KLN3_g_comp c);
    int equivalence_class_number(dimension_type t);
    void set_equivalence_class_number(KLN3_g_comp c, int n);
    KLN3_type_class* type_class(const KLN3_resolvable_component& r);
    void initialise_centre_and_coplanar_classes();
    void initialise_parallel_classes();
    void erase_classes();
    void remove_from_type_classes();
    void delete_type_nodes();
    void create_local_type_nodes();
    void delete_local_type_nodes();
    void create_subdiagram_type_nodes();
    void delete_subdiagram_type_nodes();
    // The node's alignment nodes (made on first use and erased with the
    // node): adding one, erasing them all, merging those that describe the
    // same alignment.
    KLN3_node_list* alignment_list() const { return alignment_list_.get(); }
    void add_alignment_node(KLN3_g_node* alignment_node);
    void delete_alignment_nodes();
    void merge_alignment_nodes();

    // Walks over the groups that identity, same-centre and parallel
    // dimensions tie together. The representative that a half-bond should
    // be attached to; the fixed member of a group (not_moving_only asks for
    // a node fixed and not dragged); the chain of parallel or same-centre
    // dimensions to a target (the dimension at this node on top); and the
    // half-bonds that leave a group, optionally filtered by dimension types
    // (6 and 2 match coincidences and concentricities as well).
    KLN3_g_node* with_bonds(KLN3_h_node* h);
    KLN3_g_node* identical_with_bonds();
    KLN3_g_node* fixed_identical(bool not_moving_only);
    KLN3_g_node* fixed_parallel(bool not_moving_only, bool same_graph);
    KLN3_g_node* fixed_same_centre(bool not_moving_only);
    bool stack_parallels_between(KLN3_g_node* target, KLN3_d_node_ptr_stack* out);
    bool stack_same_centres_between(KLN3_g_node* target, KLN3_d_node_ptr_stack* out);
    void store_all_active(KLN3_h_node_stack* out);
    void store_all_active(int t, int k, KLN3_h_node_stack* out);
    void store_all_active(int t, KLN3_h_node_stack* out, bool include_redundant);
    void store_all_active_identical(KLN3_h_node_stack* out, KLN3_h_node_stack* redundant_out);
    void store_active_onto_parallel_tree(KLN3_h_node_stack* out, KLN3_d_node* from, const int* t);
    void store_active_onto_parallel_tree(KLN3_h_node_stack* out, bool include_redundant, KLN3_d_node* from,
                                         const int* t);
    void store_active_onto_distanced_tree(KLN3_h_node_stack* out, KLN3_h_node_stack* redundant_out, const int* t);

    // Equivalent nodes: old-style (by relations), correct (by type
    // classes), and on the assembly-motion path; the components two nodes
    // share; coplanarity; the node's under-defined freedoms for a
    // component.
    bool equivalent(KLN3_g_node* other);
    bool equivalent(int c, KLN3_g_node* other);
    bool correct_equivalent(int c, KLN3_g_node* other);
    bool rnv_equivalent(int c, KLN3_g_node* other);
    int equivalence_g_comp(KLN3_g_node* other);
    bool coplanar(int a1, KLN3_g_node* other, int a2, bool check_classes);
    int underdefined(int component);
    int int_underdef_status() const { return int_underdef_status_; }
    void set_int_underdef_status(int s) { int_underdef_status_ = s; }
    // Connectivity through equivalence bonds.
    bool connected(int c, KLN3_g_node* target, KLN3_d_node* excluded = nullptr);
    bool correct_connected(int c, KLN3_g_node* target, KLN3_d_node* excluded, bool allow_renormalised);
    bool connected_concentric(KLN3_g_node* target, bool only_active);
    bool connected_identical_old_style(KLN3_g_node* target, bool only_active);
    bool connected_same_centre_old_style(KLN3_g_node* target, bool only_active);
    bool connected_same_centre(KLN3_g_node* target);
    bool permanent_concentric(const KLN3_g_node_ptr_stack& targets, bool only_active);
    bool not_connected_via_free_subdiag_members(int c, KLN3_g_node* target, const KLN3_flag& flag);
    // The fixed (not dragged) node of the equivalence family, and the
    // family's first node like a model.
    KLN3_g_node* fixed_component(int c);
    KLN3_g_node* correct_fixed_component(int c);
    KLN3_g_node* find_equivalent(int c, KLN3_g_node* model);
    // Points and planes coincident with the node.
    KLN3_g_node* coincident_point();
    void coincident_point(KLN3_g_node_ptr_stack* out);
    void coincident_plane(KLN3_g_node_ptr_stack* out);
    virtual KLN3_g_node* coincident_plane();
    // Dimensions between two equivalence families.
    KLN3_d_node* constrained(KLN3_g_node* other, int a, int b);
    KLN3_d_node* correct_constrained(int a, int t, KLN3_g_node* other, int c);
    KLN3_d_node* constrained_concentric(KLN3_g_node* other);
    KLN3_d_node* constrained_tangent(KLN3_g_node* other);
    bool constrained_to(int t, KLN3_g_node* other, KLN3_d_node_ptr_stack* out);
    virtual bool self_laddering_equivalent(KLN3_g_node* g1, KLN3_g_node* g2, int c);
    // Bonds of the node's equivalence family for a component (crossing
    // the bonds that make nodes equivalent in it): active and redundant
    // ones with the family's nodes; those of a type by the stricter test;
    // every bond; the active bonds applying to the component, with the
    // family's fixed node.
    void store_bonds(int c, KLN3_h_node_stack* active, KLN3_h_node_stack* redundant, KLN3_g_node_ptr_stack* family);
    void correct_store_bonds(int c, KLN3_h_node_stack* active, KLN3_h_node_stack* redundant, int t);
    void store_all_bonds(int c, KLN3_h_node_stack* out);
    KLN3_g_node* store_active_and_fixed(int c, KLN3_h_node_stack* out, KLN3_d_node* excluded);

    // Gathering walks: the nodes tied to this one by one kind of bond,
    // pushed on out from this node on (the forms taking a marking bit are
    // the walk itself; the others make and clear their own marks).
    void stack_equivs_and_plane_dist_planes(KLN3_g_node_ptr_stack* out, KLN3_h_node* arriving, bool include_redundant);
    void stack_equivs_and_plane_dist_planes(KLN3_g_node_ptr_stack* out, KLN3_h_node* arriving, bool include_redundant,
                                            const KLN3_flag& flag);
    void stack_same_centres(KLN3_g_node_ptr_stack* out, KLN3_h_node* arriving, bool include_redundant);
    void stack_same_centres(KLN3_g_node_ptr_stack* out, KLN3_h_node* arriving, bool include_redundant,
                            const KLN3_flag& flag, KLN3_flagged<KLN3_d_node*>* excluded);
    void stack_parallels(KLN3_g_node_ptr_stack* out, bool include_redundant, bool skip_over_defined,
                         KLN3_flagged<KLN3_d_node*>* excluded);
    void stack_parallels(KLN3_g_node_ptr_stack* out, bool include_redundant, bool skip_over_defined,
                         KLN3_flagged<KLN3_d_node*>* excluded, const KLN3_flag& flag, KLN3_d_node* arriving);
    void stack_identicals(KLN3_g_node_ptr_stack* out, KLN3_h_node* arriving, bool include_redundant,
                          KLN3_flagged<KLN3_d_node*>* excluded);
    void stack_family_tree(KLN3_g_node_ptr_stack* out, bool flag);
    void stack_unresolved_equivalents(int c, KLN3_g_node_ptr_stack* nodes, KLN3_d_node_ptr_stack* dims,
                                      bool include_redundant_fixed);
    void stack_unresolved_equivalents(int c, KLN3_g_node_ptr_stack* nodes, KLN3_d_node_ptr_stack* dims,
                                      bool include_redundant_fixed, KLN3_flagged<KLN3_g_node*>* visited,
                                      KLN3_d_node* arriving);
    void stack_unresolved_correct_equivalents(int c, KLN3_g_node_ptr_stack* nodes, KLN3_d_node_ptr_stack* dims,
                                              bool include_redundant_fixed);
    void stack_unresolved_correct_equivalents(int c, KLN3_g_node_ptr_stack* nodes, KLN3_d_node_ptr_stack* dims,
                                              bool include_redundant_fixed, KLN3_flagged<KLN3_g_node*>* visited,
                                              KLN3_d_node* arriving);
    void stack_unresolved_instanced_equivalents(int c, KLN3_g_node_ptr_stack* nodes, bool need_centre);
    void stack_unresolved_instanced_equivalents(int c, KLN3_g_node_ptr_stack* nodes, bool need_centre,
                                                KLN3_flagged<KLN3_g_node*>* visited, KLN3_d_node* arriving);
    void stack_unresolved_pattern_equivalents(int c, KLN3_g_node* pattern, KLN3_g_node_ptr_stack* nodes,
                                              bool need_both);
    void stack_unresolved_pattern_equivalents(int c, KLN3_g_node* pattern, KLN3_g_node_ptr_stack* nodes,
                                              bool need_both, KLN3_flagged<KLN3_g_node*>* visited,
                                              KLN3_d_node* arriving);
    // The alignment node holding a parameter node, the direction that
    // bounded distances at their bounds push the node along, and the
    // topmost node of a that lies in b or shares an identity class with one
    // of its nodes.
    KLN3_g_node* find_alignment_node(KLN3_p_node* p);
    bool find_bounded_dis_direction(KLN3_dir_3d* out);
    KLN3_g_node* find_common_geometry(KLN3_g_node_ptr_stack& a, KLN3_g_node_ptr_stack& b) const;

    // Paths of equivalence bonds to a node that shares a component with
    // this one (for the active component, for c by the older test, for c by
    // the stricter test, and on the assembly-motion path), and of parallel
    // bonds: the path's dimensions are pushed in order from this node; a
    // failed search leaves the stack as it was.
    bool find_path_of_equivalence_bonds(KLN3_g_node* target, KLN3_d_node_ptr_stack* path);
    bool find_path_of_equivalence_bonds(KLN3_g_node* target, int c, KLN3_d_node_ptr_stack* path);
    bool correct_find_path_of_equivalence_bonds(KLN3_g_node* target, int c, KLN3_d_node_ptr_stack* path);
    bool find_rnv_path_of_equivalence_bonds(KLN3_g_node* target, KLN3_d_node_ptr_stack* path);
    bool find_path_of_parallel_bonds(KLN3_g_node* target, KLN3_d_node_ptr_stack* path);

    // Relation queries between two nodes, from the class numbers on the
    // geometries, the class objects, the partition's perpendicular table
    // and the bond list. Directions (parallel_aligned: 0 parallel with the
    // sense undecided, 1 not parallel, 2 aligned, 3 anti-aligned):
    int geometric_parallel_aligned(KLN3_g_node* other);
    int parallel_alignment_sign(KLN3_g_node* other);
    bool locally_parallel(KLN3_g_node* other);
    bool locally_perpendicular(KLN3_g_node* other);
    bool not_parallel(KLN3_g_node* other);
    bool perpendicular(KLN3_g_node* other, bool use_classes, bool prefer_classes);
    bool can_be_perpendicular(KLN3_g_node* other);
    bool angled(KLN3_g_node* other);
    bool angular_inequalities_allows_parallel(KLN3_g_node* other);
    bool angular_inequalities_allows_perpendicular(KLN3_g_node* other);
    using angular_bound_test = bool (*)(KLN3_kln3_globals& g, bool has_lower, double lower, bool has_upper,
                                        double upper);
    bool inequality_bounds_allows_angular_constraint(KLN3_g_node* other, angular_bound_test test);
    void collect_dnodes_with_rigid_angular_inequalities(KLN3_g_node* other, KLN3_flagged<KLN3_d_node*>* out);
    bool same_direction_alignment_class(KLN3_g_node* other, int* sign);
    // Centres and identities.
    bool same_centre_type(KLN3_g_node* other);
    bool locally_same_centre(KLN3_g_node* other);
    bool not_concentric(KLN3_g_node* other);
    bool distanced(KLN3_g_node* other);
    bool common_parent(KLN3_g_node* other);
    // Lookups over the bond list.
    KLN3_d_node* constrained_to(KLN3_g_node* other);
    KLN3_d_node* coincident_bond(KLN3_g_node* other);
    KLN3_d_node* concentric_bond(KLN3_g_node* other);
    KLN3_d_node* tangent_bond(KLN3_g_node* other);
    KLN3_d_node* angled_to(KLN3_g_node* other, bool allow_parallel, bool allow_perpendicular);
    bool ylt_constrained_to(int type, KLN3_g_node* other);
    bool ylt_radius_constrained(int type);
    bool is_dependent_on(KLN3_basic_g_node* node);
    bool only_centre_bonds();
    bool has_circumference_bond();
    bool has_external_bonds();
    bool has_non_redundant_external_bonds();
    bool has_bonds_outside_set();
    bool has_constrainable_components();
    bool necessary_position_constraint();
    bool any_curve_lengths();
    bool any_planar_pipes();
    bool an_angle_axis_for(KLN3_g_node* other);
    bool alias_distance_to(KLN3_g_node* other, KLN3_d_node** d);
    bool dimensioned_to(int type, KLN3_g_node* other, KLN3_d_node** d, bool scope, bool loose, bool rigid_only);
    KLN3_d_node* coincident_with(KLN3_flagged<KLN3_g_node*>* flagged, KLN3_g_node* other);
    KLN3_d_node* constrained_coi(KLN3_g_node* other);
    KLN3_d_node* perpendicular_with(KLN3_flagged<KLN3_g_node*>* flagged, KLN3_g_node* other, KLN3_d_node* dimension);
    KLN3_d_node* constrained_perpendicular(KLN3_g_node* other);
    bool coincident_geometry_data(int component, KLN3_g_node* other, int other_component, int accuracy);
    // Geometry common to two nodes.
    KLN3_g_node* common_point(KLN3_g_node* other);
    KLN3_g_node* common_plane(KLN3_g_node* other);
    KLN3_g_node* coplanar_gnodes(KLN3_g_node* a, KLN3_g_node* b);
    KLN3_g_node* tangent_to_common_plane(KLN3_g_node* other);
    void gather_lines_concentric_to_point(KLN3_g_node_ptr_stack* stack, KLN3_flagged<KLN3_node*>* flagged,
                                          KLN3_flagged<KLN3_node*>* filter);
    void gather_points_concentric_to_line(KLN3_g_node_ptr_stack* stack, KLN3_flagged<KLN3_node*>* flagged);
    // Rigidity and ranking.
    bool simply_relatively_rigid(KLN3_g_node* other);
    KLN3_node_status rigid_supports(const KLN3_h_node_stack& bonds, bool force);
    int relative_rank(KLN3_basic_g_node* other) override;
    int check_active_bonds(bool b, KLN3_d_node_ptr_stack* args, KLN3_flagged<KLN3_d_node*>* flagged);
    virtual bool splittable();
    bool should_promote_pure_direction_node(KLN3_g_node* other);
    void promote_pure_direction_node();
    // Set by pre-processing when a set bond updated the node.
    bool updated_from_set_bond() const { return updated_from_set_bond_; }
    void set_updated_from_set_bond(bool on) { updated_from_set_bond_ = on; }
    // A split marker node (the split markers answer true).
    virtual bool a_split_marker() { return false; }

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

    // Services of the graph walks. The base answers as an unsplit geometry
    // with no parent, no angular or radial node, never dragged.
    //
    // The geometry a split piece was split from, or null; the node this
    // one stands for after splits (itself when unsplit).
    virtual KLN3_g_node* parent() { return nullptr; }
    KLN3_g_node* original() override
    {
        KLN3_basic_g_node* o = KLN3_basic_g_node::original();
        return o->gnode() ? o->gnode() : this;
    }
    // The current angular and radial nodes of the geometry, and, asked of
    // an angular or radial node, the geometry it belongs to.
    virtual KLN3_g_node* angular_node() { return nullptr; }
    virtual KLN3_g_node* radial_node() { return nullptr; }
    virtual KLN3_g_node* angular_base() { return nullptr; }
    virtual KLN3_g_node* radial_base() { return nullptr; }
    // Kinds the walks tell apart.
    bool a_relative_transform_node() const { return type() == static_cast<KLN3_geometry_type>(19); }
    bool a_linear_pattern() const { return type() == static_cast<KLN3_geometry_type>(20); }
    bool a_circular_pattern() const { return type() == static_cast<KLN3_geometry_type>(21); }
    // The spline curve a generated surface is generated from, or null.
    virtual KLN3_g_node* generating_curve() { return nullptr; }
    // The node undoes drags through its own dynamic-undo record.
    virtual bool dynamic_undo() { return false; }
    // The alias under which the node's geometry is aligned.
    virtual int canonical_alias_type();
    virtual bool perpendicular(KLN3_g_node* other);
    // The not-consistent marks of the node and of its radius.
    virtual void set_not_consistent(KLN3_node_status s)
    {
        set_worse_status(s);
        not_consistent_ = true;
    }
    bool marked_not_consistent() const { return not_consistent_; }
    virtual void set_not_consistent_radius(KLN3_node_status s)
    {
        if (s > radius_status_)
            radius_status_ = s;
    }
    KLN3_node_status radius_status() const { return radius_status_; }
    // The node's data object, to which the type-specific questions below
    // are forwarded: an ordinary geometry's (made on first use) unless a
    // kind of data was given to the node, which then owns it.
    KLN3_g_node_data* g_node_data();
    void set_g_node_data(KLN3_g_node_data* data);
    bool rigid() override;
    virtual bool effectively_rigid();
    virtual bool patterned_across_equivalence(bool flag);
    virtual KLN3_i_edge* edge();
    virtual KLN3_spline_curve* my_spline();
    virtual void reset_spline_data();
    virtual void toggle_status(KLN3_undo_mode mode);
    virtual void toggle_with_start();
    virtual void toggle_with_inter();
    virtual void set_inter_from_current();
    virtual void record_previous_output_status();
    virtual void restore_previous_output_status();
    // Re-initialises the data and resets its spline data.
    virtual void re_initialise();

    // Services that the base node data reads. The base answers as an
    // ordinary geometry with nothing to resolve, regenerate or replicate.
    //
    // The status told to the host, as it was last set.
    virtual void set_output_status(KLN3_g_node_status s) { set_current_output_status(s); }
    // The solved-status step of the node.
    virtual void solved_status_step() {}
    // The regeneration object of a regenerated geometry, or null.
    // The active and redundant bonds of the node that apply to any bit of
    // the component (all of them for component 0), in list order.
    virtual void store_bonds(int component, KLN3_h_node_stack* out);
    // Symmetry of node in this plane, and the symmetries it implies.
    virtual bool self_symmetric(KLN3_g_node* node, KLN3_g_node* plane, int component, int* out, bool flag)
    {
        (void)node, (void)plane, (void)component, (void)out, (void)flag;
        return false;
    }
    virtual KLN3_d_node* imply_self_symmetry(KLN3_g_node* node, KLN3_g_node* plane, KLN3_node_list* dimensions,
                                             KLN3_d_node** second, int component)
    {
        (void)node, (void)plane, (void)dimensions, (void)second, (void)component;
        return nullptr;
    }
    virtual bool same_plane_class(KLN3_g_node* other);
    // The direction classes of the two nodes have a common third node.
    virtual bool direction_classes_share_third_node(KLN3_g_node* other)
    {
        (void)other;
        return false;
    }
    virtual void replicate_into_sets_step(const Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>& sets,
                                          bool flag)
    {
        (void)sets, (void)flag;
    }
    // Resolvability of the node.
    virtual bool anything_resolvable_step(bool flag)
    {
        (void)flag;
        return false;
    }
    virtual int n_resolves_step() const { return 0; }
    virtual const KLN3_resolve_case* resolve_case_step(int i) const
    {
        (void)i;
        return nullptr;
    }
    virtual bool object_resolvable(const KLN3_resolve_case* c)
    {
        (void)c;
        return false;
    }
    virtual bool do_resolve(const KLN3_resolve_case* c)
    {
        (void)c;
        return false;
    }
    virtual void store_s_index_data(const KLN3_resolve_case* c) { (void)c; }
    // Whether the case resolves every component of the geometry.
    virtual bool case_complete(const KLN3_resolve_case* c) const
    {
        (void)c;
        return false;
    }
    virtual bool basic_resolve_step(const KLN3_resolve_case* c, KLN3_g_node_list* list, KLN3_g_node_list* list2,
                                    KLN3_v_node_list* dimensions, int* out, bool flag)
    {
        (void)c, (void)list, (void)list2, (void)dimensions, (void)out, (void)flag;
        return false;
    }
    virtual void basic_numerical_resolve_step(KLN3_subdiagram* sd) { (void)sd; }
    // Moves the node's redundant supports and then its supports to a list.
    virtual void move_supports_to(KLN3_g_node_list* list) { (void)list; }
    virtual int complete_resolve_components() { return g_comp(); }
    void set_root_number(int n) { root_number_ = n; }
    int root_number() const { return root_number_; }
    void set_resolution_kind(int k) { resolution_kind_ = k; }
    int resolution_kind() const { return resolution_kind_; }
    void set_resolved_components(int c) { resolved_components_ = c; }
    int resolved_components() const { return resolved_components_; }
    virtual void remove_from_ladder_classes() {}
    virtual void passify_type_nodes() {}
    // Measurements after a solve. Whether the relation between component
    // comp_a of this geometry and comp_b of the other could be measured in
    // both solutions (regular and jiggled), and whether it changed; whether
    // two bonds at this geometry close a rigid triangle (1 rigid, 0 not, -1
    // undecided); whether the geometry may flip to its mirror solution
    // (cached: 0 not yet known, 1 not allowed, 2 allowed).
    bool measured_degrees_of_freedom(int comp_a, KLN3_g_node* other, int comp_b, bool* changed);
    int rigid_triangle(KLN3_h_node* h1, KLN3_h_node* h2);
    bool allowed_chirality_change();
    int chirality_answer() const { return chirality_; }
    void set_chirality_answer(int a) { chirality_ = a; }
    // The radial freedoms of the geometry (radii a radial geometry keeps).
    virtual int radial_dof() { return 0; }
    // The node cannot be resolved, with the status given.
    virtual void set_not_resolvable(KLN3_node_status s) { not_resolvable_ = s; }
    KLN3_node_status not_resolvable_status() const { return not_resolvable_; }
    // Resolving: 0 when the node is not computed algebraically (a plain
    // geometry is placed analytically), its resolvability record (or null),
    // its resolvable type, and whether that type omits a resolving
    // equivalence.
    virtual int algebraic_compute() { return 1; }
    virtual KLN3_resolvability_object* resolvability_object() { return nullptr; }
    virtual int resolvable_type() { return 0; }
    virtual bool omit_when_resolving(int equivalence)
    {
        (void)equivalence;
        return false;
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
    // Puts the node's transform back to the identity.
    virtual void zero_transform(bool flag);

    // The geometry's characteristic points, directions, sizes and angles,
    // by geometry type, go to the sums of a checksum.
    void add_to_checksum(KLN3_checksum_data* data) const override;
    // A curve-length star node.
    virtual bool a_curve_length_star() { return false; }
    // The node's degrees of freedom (0 when not positive).
    virtual int degrees_of_freedom() { return degrees_of_freedom_ > 0 ? degrees_of_freedom_ : 0; }
    void set_degrees_of_freedom(int n) { degrees_of_freedom_ = n; }
    // The component code the node's constraints fix (65 a direction and a
    // position along it).
    virtual int constrained_component();
    // Whether the node can join the subdiagram that a curve-length
    // constraint on the curve drives: every active bond of the node (of
    // each member up to the first passive one, for a rigid set) must keep
    // within the node's degrees of freedom, counting only bonds to
    // geometry not yet taken (not carrying the flag) when the budget is on.
    bool fits_curve_length_subdiagram(KLN3_g_node* curve, const KLN3_flag& taken, bool budget);
    // Moves the geometry by a drag transform from the start transform.
    virtual void set_drag_transform_and_expand_wild_box_if_required(const KLN3_transform_3d* drag,
                                                                    const KLN3_transform_3d* start, int reason);

    // Walks started from the node. The accuracy walk marks everything
    // resolved after this (failed) geometry as computed from a failed
    // ancestor; the resolution walk spreads the request for full accuracy;
    // the not-changed walk marks the region around an unchanged geometry;
    // the not-consistent walks spread a not-consistent status.
    void set_failed_ancestor(int flag);
    void propagate_resolutions(int index);
    void not_changed(int flag);
    void not_consistent(KLN3_node_status status);
    void not_consistent_propagation(const KLN3_h_node_stack& bonds, KLN3_node_status status);
    void not_consistent_between(KLN3_g_node* other);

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

    // The node's assembly-motion data, made on first use: the record of a
    // rigid set for a set node, of one geometry otherwise.
    KLN3_rnv_data* rnv_data();
    // Erases the assembly data and forgets it.
    void erase_assembly_data();
    // Gives the node's assembly data a tie list owned by the node when it
    // has none.
    void verify_hrnv_list();

    // The node's fixed status: 7 a fixed node, 5 a fixed node also fixed
    // for dragging.
    virtual int fixed_status() { return fixed_status_; }
    void set_fixed_status(int s) { fixed_status_ = s; }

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
    // A coincidence bond to the other node (between circles), and a circle
    // that behaves as a line.
    virtual bool circle_is_effective_line() { return false; }
    virtual bool correct_connected(int code, KLN3_g_node* other, bool flag)
    {
        (void)code, (void)other, (void)flag;
        return false;
    }
    virtual KLN3_g_node* fixed_set(bool flag, KLN3_g_node* other)
    {
        (void)flag, (void)other;
        return nullptr;
    }
    // The components that resolving the node determines, and those of them
    // seen from outside (component masks of the resolvability analysis).
    virtual int exterior_components() { return 0; }
    // The alias of the node's own kind: 4 without geometry, 2 for a plane,
    // 3 for a rigid component, 1 for a centre component, else 4.
    // The node's signed freedom count (stored negated while the node is
    // fixed), set from its geometry when the node is set up; its degrees of
    // freedom are that count when positive, else 0.
    int freedom_count() const { return degrees_of_freedom_; }
    virtual int internal_dof() { return 0; }
    virtual bool resolvable_if_split(KLN3_g_node* other)
    {
        (void)other;
        return false;
    }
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
    // The edge that stands for a node that ties other geometry together
    // (rigid sets, patterns, splines), or null.
    // Fixed because its host set is fixed.
    virtual bool fixed_by_set();
    virtual void set_failed_ancestor(bool flag) { (void)flag; }
    virtual void not_changed(bool flag) { (void)flag; }
    virtual void not_consistent(bool flag) { (void)flag; }
    virtual void restore_graph() {}
    // Computes the node's solution (a computation_status: 1 solved,
    // negative on failure); the base computes nothing.
    virtual int compute(KLN3_compute_args* args)
    {
        (void)args;
        return 0;
    }
    // Whether the node has been computed in this solve, and how accurately.
    virtual bool computed() { return status() == 17 || status() == 19; }
    // The node's geometry has run off beyond the wild box.
    virtual bool has_wild_transform() { return false; }
    // Frees the children array and the angular list, and leaves the
    // angular list of the node this one was made from (at the node's end).
    void release_split_data();
    // The node's move record during a drag, or null.
    const KLN3_transform_3d* find_move() const { return move_; }
    void set_move(const KLN3_transform_3d* t) { move_ = t; }

protected:
    // Ends the node's memberships of the parallel, same-centre and identity
    // classes (which read its geometry): the destructor does it, and a kind
    // that owns its geometry does it first, while the geometry still lives.
    void end_class_memberships();

private:
    KLN3_geometry* geometry_ = nullptr;
    KLN3_application_geometry* application_ = nullptr;
    KLN3_base_frustum* frustum_ = nullptr;
    KLN3_internal_geometry* internal_ = nullptr;
    struct internal_geometry_deleter {
        void operator()(KLN3_internal_geometry* g) const;
    };
    std::unique_ptr<KLN3_internal_geometry, internal_geometry_deleter> owned_internal_;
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
    KLN3_rnv_data* rnv_data_ = nullptr;
    int fixed_status_ = 0;
    int g_comp_constrained_ = 0;
    bool updated_from_set_bond_ = false;
    int int_underdef_status_ = 0;
    struct alignment_list_eraser {
        void operator()(KLN3_node_list* list) const;
    };
    std::unique_ptr<KLN3_node_list, alignment_list_eraser> alignment_list_;
    bool fixed_ = false;
    bool not_consistent_ = false;
    KLN3_node_status radius_status_ = 0;
    int degrees_of_freedom_ = 0;
    std::unique_ptr<KLN3_g_node_data, KLN3_g_node_data_deleter> node_data_;
    int root_number_ = 0;
    int resolution_kind_ = 0;
    int resolved_components_ = 0;
    int chirality_ = 0;
    KLN3_node_status not_resolvable_ = 0;
    KLN3_g_node** children_ = nullptr;
    KLN3_split_vertex* split_vertex_ = nullptr;
    KLN3_ag_node_list* ag_list_ = nullptr;
    KLN3_ag_node* angular_entry_ = nullptr;
    const KLN3_transform_3d* move_ = nullptr;
    std::unique_ptr<KLN3_cl_dependee_data, KLN3_cl_dependee_data_deleter> dependee_data_;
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
