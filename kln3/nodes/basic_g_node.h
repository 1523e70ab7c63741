#ifndef KLN3_NODES_BASIC_G_NODE_H
#define KLN3_NODES_BASIC_G_NODE_H

// The common base of every graph node that stands for unknowns: geometry
// nodes, parameter nodes, variable nodes and the other node kinds. It holds
// the geometry kind and its type bit, the partition that holds the node, its
// parameter count and its lists of half-bonds.
//
// Only the part that the journal, the transmit writer and the drag checks
// use is declared so far; the virtual operations keep their relative order
// and their default answers, and the class grows with the graph nodes.

#include <string>

#include "kln3/base/geometry_type.h"
#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/solve/res_bias.h"
#include "kln3/nodes/node_status.h"

class KLN3_all_connected_data;
class KLN3_array_pattern_g_node;
class KLN3_base_frustum;
class KLN3_checksum_data;
class KLN3_equal_size;
class KLN3_compute_args;
class KLN3_gg_data_dependence_node_list;
class KLN3_growable_subdiagram;
class KLN3_numeric_g;
class KLN3_subdiagram;
class KLN3_h_node;
class KLN3_ref_bg_node;
class KLN3_ref_bg_node_list;
class KLN3_equal_dimension_value;
class KLN3_hr_node_list;
class KLN3_type_class;
class KLN3_type_node;
class KLN3_g_node;
class KLN3_generated_surface_g_node;
class KLN3_graph_h_node_list;
class KLN3_i_partition;
class KLN3_i_vertex;
class KLN3_interp_var_g_node;
class KLN3_p_node;
class KLN3_set_g_node;
class KLN3_spline_g_node_data;
class KLN3_spline_surface_g_node_data;
class KLN3_variable_g_node;

// Type-bit masks of the node kind predicates.
namespace KLN3_type_masks {
constexpr KLN3_geometry_type_bp surface = 0xcf078;    // plane, cylinder, sphere, sweeps, surfaces, torus, cone, spin
constexpr KLN3_geometry_type_bp pcurve = 0x30280;     // parametric and spline curves, planar curves
constexpr KLN3_geometry_type_bp directed = 0x180be15e; // the kinds that have a direction
} // namespace KLN3_type_masks

class KLN3_API KLN3_basic_g_node : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
public:
    KLN3_basic_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_geometry_type type,
                      KLN3_geometry_type_bp type_bp)
        : KLN3_node(g, owner, nullptr), KLN3_GLOBALS_ACCESSOR(g), type_(type), type_bp_(type_bp)
    {
    }

    // Destroys the node's graph h list and its data dependences with it,
    // and takes the node's reference out of its partition's cached data
    // (erase does it first, while the node still answers as its kind).
    ~KLN3_basic_g_node() override;
    void erase() override;

    int creation_number() const override { return creation_number_; }
    void set_creation_number(int n) override { creation_number_ = n; }

    // The node seen as each of its kinds; null when it is not of that kind.
    virtual KLN3_g_node* gnode() { return nullptr; }
    virtual KLN3_variable_g_node* variable_gnode() { return nullptr; }
    virtual KLN3_interp_var_g_node* interp_var_gnode() { return nullptr; }
    virtual KLN3_set_g_node* set_gnode() { return nullptr; }
    virtual KLN3_array_pattern_g_node* array_pattern_gnode() { return nullptr; }
    virtual KLN3_equal_dimension_value* equal_dimension_value() { return nullptr; }
    virtual KLN3_p_node* pnode() { return nullptr; }
    // The host pointer of the node (geometry, variable or value), or null.
    virtual void* application_pointer() { return nullptr; }
    virtual bool rigid() { return false; }
    // A node that the system made for itself, or while partitioning.
    virtual bool system() { return false; }
    virtual bool created_in_partitioning() { return false; }
    // The node's fixed type (0 to 2 free, 6 effectively fixed, 7 fixed, ...);
    // with own_only false, at least that of the node's set.
    virtual int fixed_type(bool own_only) { (void)own_only; return 0; }
    // Fixed only by the host's preference, not by a fixing of its own.
    virtual bool preference_fixed() { return false; }
    virtual KLN3_spline_surface_g_node_data* spline_surface_g_node() { return nullptr; }
    virtual KLN3_spline_g_node_data* spline_g_node() { return nullptr; }
    virtual KLN3_generated_surface_g_node* generated_surface_g_node() { return nullptr; }
    // Partial-geometry marks; the last three let a derived library mark
    // nodes and sets as its own (never so for nodes of this library).
    virtual bool pg() { return false; }
    virtual bool pcg() { return false; }
    virtual KLN3_node* opg() { return nullptr; }
    virtual int psolve_type() { return 0; }

    // Which of two nodes comes first: -1 this one, 1 the other, 0
    // undecided; a drag node comes after any other node.
    virtual int relative_rank(KLN3_basic_g_node* other);
    virtual bool a_drag_node() { return false; }

    // Services read by the type classes. The base answers as a free node
    // that is neither resolved nor dormant; the node kinds override them.
    virtual bool resolved() const { return false; }
    // Fixed in place (a fixed type above 2).
    virtual bool fixed() { return fixed_type(false) > 2; }
    // Whether the node's geometry has a plane of its own.
    virtual bool has_a_plane(bool flag) { (void)flag; return false; }
    // The node's list of links to the dimension and radius nodes on it
    // (active entries first), or null.
    virtual KLN3_hr_node_list* hr_list() { return nullptr; }
    // The node whose position alone this node carries (it then behaves as a
    // point), or null.
    virtual KLN3_g_node* position_only_partner() { return nullptr; }
    // The node's membership of the class of a component code in a table
    // family; the base keeps none.
    virtual KLN3_type_node* type_node(int code, int family) { (void)code, (void)family; return nullptr; }
    virtual void set_type_node(int code, KLN3_type_node* node, int family) { (void)code, (void)node, (void)family; }

    // The same in the table family that is current in the globals.
    KLN3_type_node* type_node(int code);
    void set_type_node(int code, KLN3_type_node* node);
    // The class that owns the membership, or null.
    KLN3_type_class* type_class(int code);

    KLN3_geometry_type type() const { return type_; }
    KLN3_geometry_type_bp type_bp() const { return type_bp_; }
    bool a_surface() const { return (type_bp_ & KLN3_type_masks::surface) != 0; }
    bool a_pcurve() const { return (type_bp_ & KLN3_type_masks::pcurve) != 0; }
    bool directed() const { return (type_bp_ & KLN3_type_masks::directed) != 0; }
    bool fixed_not_dragged()
    {
        const int t = fixed_type(false);
        return t == 6 || t == 7;
    }

    // The number of the partition that holds the node (0 when the graph is
    // not partitioned).
    int partition_number() const { return partition_; }
    void set_partition_number(int p) { partition_ = p; }
    // The partition whose geometry-node list holds the node (through the
    // list that holds it), or null for a node in no partition's list.
    KLN3_i_partition* partition() const;

    // Fixing is a toggle; toggle_fix answers whether the node's fixed
    // state changed. output_instant_status tells the host a status change
    // that needs no evaluation (a node fixed or freed).
    virtual bool toggle_fix() { return false; }
    virtual void output_instant_status() {}
    // Replaces the host pointer of the node and the table it reaches the
    // host through (nothing for kinds without them).
    virtual void set_application_pointer(void* pointer) { (void)pointer; }
    virtual void set_frustum(KLN3_base_frustum* frustum) { (void)frustum; }

    // Whether a radius-like dimension of the kind (a public dimension type)
    // suits the node: radius on a circle, cylinder or sphere, major or
    // minor radius on a torus, half angle on a cone, pattern value on a
    // linear or circular pattern; 128 only on a node with a value node of
    // its own, which no node kind of this library has.
    bool radius_type_valid(int kind) const;

    // The status the host was last told.
    KLN3_g_node_status current_output_status() const { return current_output_status_; }
    void set_current_output_status(KLN3_g_node_status s) { current_output_status_ = s; }
    // A dormant node stays in the graph without taking part in solving.
    virtual bool dormant() const { return dormant_; }
    void set_dormant(bool on) { dormant_ = on; }
    // The host's label of the node (a copy), or empty.
    const std::string& text_label() const { return text_label_; }
    void set_text_label(const char* label) { text_label_ = label ? label : ""; }

    // The node's status as the host is told it, and the status recorded
    // before an evaluation.
    virtual void output_status(KLN3_undo_mode mode) { (void)mode; }
    virtual void record_previous_output_status() {}
    virtual void restore_previous_output_status() {}

    // The node's resolve biases: the user's, or those of a pinned drag
    // while the node uses its pinned biases.
    KLN3_res_bias_comp& resolve_bias() { return resolve_bias_; }
    void use_pinned_biases() { resolve_bias_.use_pinned_biases(); }
    void use_user_biases() { resolve_bias_.use_user_biases(); }
    // Clears the bias of the type in the biases in use; true when there
    // was one.
    bool remove_resolve_bias(int type);

    // The number of the graph the node lies in after splitting (0 none) and
    // its depth from that graph's root (negative when not placed).
    int graph_num() const { return graph_num_; }
    void set_graph_num(int n) { graph_num_ = n; }
    int depth_from_root() const { return depth_from_root_; }
    void set_depth_from_root(int d) { depth_from_root_ = d; }

    int n_parameters() const { return n_parameters_; }
    void set_n_parameters(int n) { n_parameters_ = n; }

    // The vertex that stands for the node in the graph algorithms.
    KLN3_i_vertex* vertex() const { return vertex_; }
    operator KLN3_i_vertex*() const { return vertex_; }
    void set_vertex(KLN3_i_vertex* v) { vertex_ = v; }

    // The half-bonds of the node, and those pruned from solving.
    KLN3_node_list* h_list() { return &h_list_; }
    KLN3_node_list* pruned_list() { return &pruned_list_; }

    // The ends of the graph view's edges at the node; the list is made on
    // first use.
    KLN3_graph_h_node_list* graph_h_list() const { return graph_h_list_; }
    KLN3_graph_h_node_list* verify_graph_h_list();
    // Services of the graph walks and the checksum. The base answers as a
    // free node of status 0, numerically solvable, neither dragged nor
    // biased, that was never computed at a jiggled position.
    //
    // The node as an equal-size class, or null.
    virtual KLN3_equal_size* equal_size_node() { return nullptr; }
    // The internal node status; a worse (larger) status replaces a better one.
    virtual KLN3_node_status status() const { return status_; }
    virtual void set_status(KLN3_node_status s) { status_ = s; }
    virtual void set_worse_status(KLN3_node_status s)
    {
        if (s > status_)
            status_ = s;
    }
    // The sequence number in which the node was resolved.
    int resolve_number() const { return resolve_number_; }
    void set_resolve_number(int n) { resolve_number_ = n; }
    // How accurately the node is to be computed, or the outcome of its
    // computation (both kept in one field).
    int compute_accuracy() const { return compute_accuracy_; }
    void set_compute_accuracy(KLN3_compute_accuracy a) { compute_accuracy_ = a; }
    void set_compute_accuracy(computation_status s) { compute_accuracy_ = s; }
    void set_compute_accuracy(int a) { compute_accuracy_ = a; }
    // Gives the node the number of its independent part of the graph.
    virtual void initialise_graph_num(int n, bool flag)
    {
        (void)flag;
        set_graph_num(n);
    }
    virtual bool numerically_solvable() { return true; }
    // A second, jiggled solution of the node exists besides its regular one.
    virtual bool jiggled_computed() { return false; }
    // The mark of a not-changed walk.
    virtual void set_not_changed() { not_changed_ = true; }
    bool marked_not_changed() const { return not_changed_; }
    // Dragging: the node is being dragged, and the drag node standing for it.
    virtual bool being_dragged() { return false; }
    virtual KLN3_basic_g_node* drag_node() { return nullptr; }
    // Any resolve bias on a resolvable component, and a strong one.
    virtual bool any_bias(int component)
    {
        (void)component;
        return false;
    }
    virtual bool any_strong_resolve_bias(int component)
    {
        (void)component;
        return false;
    }

    // Services of the partitions and the graph splitting. The base answers
    // as a free node that was never split and is not dragged; the node
    // kinds override them.
    //
    // Kind predicates on the type bits.
    bool a_point() const { return type_ == KLN3_GT_POINT; }
    bool a_line() const { return type_ == KLN3_GT_LINE; }
    bool a_plane() const { return type_ == KLN3_GT_PLANE; }
    bool a_alias_line() const { return (type_bp_ & 0x10000016u) != 0; }
    bool a_alias_point() const { return (type_bp_ & 0x21u) != 0; }
    bool a_line_or_cylinder() const { return (type_bp_ & 0x12u) != 0; }
    bool centre_a_line() const { return (type_bp_ & 0x1000e116u) != 0; }
    bool symmetries_of_circle() const { return (type_bp_ & 0xe004u) != 0; }
    bool internal_freedoms() const { return (type_bp_ & 0x18006034u) != 0; }
    // The number of active half-bonds at the head of the bond list.
    int n_active() const;
    // The node could not be resolved at all (status 3, 4 or 5).
    virtual bool any_not_resolvable()
    {
        const KLN3_node_status s = status();
        return s == 3 || s == 4 || s == 5;
    }
    // The node is, or holds, fixed geometry.
    virtual bool contains_fixed(bool flag)
    {
        (void)flag;
        return fixed();
    }

    // The walk steps. all_connected visits the node (asking the walk data)
    // and walks depth first from it, entered through the half-bond (or
    // null); false when the visit stopped it. second_visit answers true to
    // stop: the walk is finished, the node is marked already, or the walk
    // data declines it (the node is marked then). collect_connected_nodes
    // gathers the node's neighbours for the breadth-first walk.
    virtual bool all_connected(KLN3_all_connected_data* data, KLN3_h_node* entered_by, bool include_passive);
    virtual bool second_visit(KLN3_all_connected_data* data);
    virtual void collect_connected_nodes(KLN3_all_connected_data* data, KLN3_flagged<KLN3_basic_g_node*>* out);
    void breadth_first(KLN3_all_connected_data* data);

    // Adds the node's share to a model checksum: a count of one.
    virtual void add_to_checksum(KLN3_checksum_data* data) const;

    // The node's reference in its partition's cached data: the list its
    // kind picks there (null without a partition or a list for its kind),
    // and the reference made in it.
    virtual KLN3_ref_bg_node_list* my_ref_node_list();
    KLN3_ref_bg_node* ref_node() const { return ref_node_; }
    void set_ref_node(KLN3_ref_bg_node* r) { ref_node_ = r; }
    // A partial-freedom node, counted by the cached data.
    virtual bool pf() { return false; }

    // The growth rules of a growable subdiagram: close walks outward from
    // a support and brings the nodes on the way in when it comes back to a
    // member; stack_supports makes the node a member, its constraints rows
    // and its neighbours supports (true when something became a member).
    // The base closes nothing and stacks nothing; the kinds (geometry,
    // parameter, set, variable, equal-size) have rules of their own.
    virtual void close(KLN3_growable_subdiagram* sd,
                       Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>* path,
                       KLN3_flagged<KLN3_basic_g_node*>* visited);
    virtual bool stack_supports(KLN3_growable_subdiagram* sd, KLN3_flagged<KLN3_basic_g_node*>* visited);
    // The subdiagram in which the node was resolved, its numeric parameter
    // record, and for a numerical geometry node the subdiagram it stands
    // for; null in the base.
    virtual KLN3_subdiagram* resolved_in_subdiagram() { return nullptr; }
    virtual KLN3_numeric_g* numeric_g() { return nullptr; }
    virtual KLN3_subdiagram* numerical_subdiagram() { return nullptr; }
    // Computes the node's solution; a computation status (0: nothing
    // computed, as the base has no placement of its own).
    virtual int compute(KLN3_compute_args* args)
    {
        (void)args;
        return 0;
    }
    // The node's transient bonds switched on and off.
    virtual void activate_transient_bonds() {}
    virtual void passify_transient_bonds() {}
    // Kind tests of split markers, numerical geometry nodes and markers,
    // and the node's sgi node.
    virtual bool a_split_marker() { return false; }
    virtual bool a_numerical_g_node() { return false; }
    virtual bool a_marker() { return false; }
    virtual KLN3_node* sgi_node() { return nullptr; }

    // The list of the node's data dependences (made by verify, owned by the
    // node and destroyed with it), or null.
    KLN3_gg_data_dependence_node_list* gg_data_dependence_list() const { return dependences_; }
    KLN3_gg_data_dependence_node_list* verify_gg_data_dependence_list();

    // The status the host is told, kept at its worst within one stage (the
    // rank decides: fixed, over-defined, not consistent, not changed,
    // under-defined, within bounds, well-defined, unknown).
    virtual KLN3_g_node_status kln_status() { return current_output_status_; }
    virtual void set_output_status(KLN3_g_node_status s) { current_output_status_ = s; }
    static int status_rank(KLN3_g_node_status s);
    // Prepares the node for a solve (the kinds of KLN3_g_initialisation).
    virtual void initialise(int kind) { (void)kind; }
    // The node this one stands for (itself unless it is a copy or a split
    // child), and the link that names it.
    virtual KLN3_basic_g_node* original() { return coriginal_ ? coriginal_ : this; }
    KLN3_basic_g_node* coriginal() const { return coriginal_; }
    void set_coriginal(KLN3_basic_g_node* n) { coriginal_ = n; }
    // The node's index in the host's node array of the call in progress
    // (-1 for none); a soft reference has one.
    int array_index() const { return array_index_; }
    void set_array_index(int i) { array_index_ = i; }
    bool a_soft_reference() const { return array_index_ >= 0; }
    // The depths of the node from its roots.
    int depth() const { return depth_; }
    void set_fdepth(int d) { depth_ = d; }
    int depth_distance() const { return depth_distance_; }
    void set_depth_distance(int d) { depth_distance_ = d; }

private:
    int creation_number_ = 0;
    KLN3_geometry_type type_;
    KLN3_geometry_type_bp type_bp_;
    int partition_ = 0;
    int n_parameters_ = 0;
    int graph_num_ = 0;
    int depth_from_root_ = 0;
    KLN3_node_list h_list_;
    KLN3_node_list pruned_list_;
    KLN3_i_vertex* vertex_ = nullptr;
    KLN3_graph_h_node_list* graph_h_list_ = nullptr;
    KLN3_g_node_status current_output_status_ = KLN3_G_UNKNOWN;
    bool dormant_ = false;
    std::string text_label_;
    KLN3_node_status status_ = 0;
    int resolve_number_ = 0;
    int compute_accuracy_ = 0;
    bool not_changed_ = false;
    KLN3_ref_bg_node* ref_node_ = nullptr;
    KLN3_gg_data_dependence_node_list* dependences_ = nullptr;
    KLN3_res_bias_comp resolve_bias_;
    KLN3_basic_g_node* coriginal_ = nullptr;
    int depth_ = -1;
    int depth_distance_ = 0;
    int array_index_ = -1;
};

#endif
