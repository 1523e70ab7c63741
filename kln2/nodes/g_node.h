#ifndef KLN2_NODES_G_NODE_H
#define KLN2_NODES_G_NODE_H

// The geometry node of the 2D constraint graph: one per geometry that takes
// part in solving, whether the host added it, the solver made it or graph
// rewriting split it. It owns the solver's geometry object, holds the bond
// entries that join it to its dimension nodes, carries the fixing and status
// information that the solve stages read and write, and the class numbers
// (coincidence, direction, concentricity, equal radius, line) by which the
// reduction rules recognise implied relations. Every kind of geometry node
// derives from it.
//
// Geometry types: 0 point, 1 line, 2 circle, 3 ellipse, 4 parametric curve,
// 5 spline, 6 conic, 7 scalable set, 8 uniformly scalable set, 9 rigid set,
// 10 second circle kind, 11 variable, 14 linear pattern, 15 circular
// pattern, 16 and 17 offset curves, 21 two-dimensional pattern, 22 relative
// transform. Types 11 to 13 and 18 to 20 are internal kinds: they have no
// geometry of their own to count or transform.
//
// Fixed state: 0 fixed, 1 frozen, 2 free; a new node is free. The g status
// reported to the host (the fixing code): 0 "G_UNKNOWN", 1 "G_FIXED",
// 2 "G_FROZEN", 3 "G_OVER_DEFINED", 4 "G_NON_ALGEBRAIC", 5 "G_NOT_CONSISTENT",
// 6 "G_NOT_CONSISTENT_DIMENSIONS", 7 "G_NOT_CONSISTENT_OTHER",
// 8 "G_NOT_CONSISTENT_UNKNOWN", 9 "G_NOT_CHANGED", 10 "G_WELL_DEFINED",
// 11 "G_UNDER_DEFINED".
//
// The virtual operations are declared in their slot order; the node kinds
// rely on it. No operation throws; a query that cannot answer returns its
// documented default.

#include "kln2/api/manager_globals.h"
#include "kln2/api/option_block.h"
#include "kln2/evaluate/s_node.h"
#include "kln2/nodes/h_node.h"
#include "kln2/nodes/model_counts.h"

#include "common/stl/stack.h"

#include <cstdint>

class KLN2_idimension_system;
class KLN2_geometry_base;
class KLN2_geometry;
class KLN2_g_node_list;
class KLN2_set_g_node_list;
class KLN2_set_g_node;
class KLN2_p_node_list;
class KLN2_d_node_list;
class KLN2_fix_record;
class KLN2_all_connected_data;
class KLN2_node_search;
class KLN2_dimension_pair;
class KLN2_distance_adjuster;
class KLN2_foa_data;
struct KLN2_scale_data;
class KLN2_cycle_counter;
class KLN2_subdiagram;
class KLN2_numerical_record;
class KLN2_variable_g_node;
class KLN2_spline_g_node;
class KLN2_v_node;
class KLN2_r_node;
class KLN2_node_stack;
class KLN2_dimension;
class KLN2_transform_2d;
class KLN2_flag;
class KLN2_help_point;
class KLN2_coincidence_index;
class KLN2_auto_reset_flag;
class QTW_box2;
class QTW_vec2;

using KLN2_h_node_stack = Orvane::kln2::zq_stl::v1::X1::stack<KLN2_h_node*, 128>;
using KLN2_g_node_stack = Orvane::kln2::zq_stl::v1::X1::stack<KLN2_g_node*, 128>;
using KLN2_d_node_stack = Orvane::kln2::zq_stl::v1::X1::stack<KLN2_d_node*, 128>;

// The option bytes of a compute call: the first and second are passed on to
// the solving, the third asks for changed marks, the fourth leaves the rows
// as they are.
struct KLN2_compute_options {
    std::uint8_t bytes[4] = {0, 0, 0, 0};
};

// What the drag-level walk does with a distance before it stores it.
class KLN2_distance_adjuster {
public:
    virtual ~KLN2_distance_adjuster() = default;
    virtual double adjust(double distance) const { return distance; }
};

// Whether a geometry type is one of the internal kinds (11 to 13, 18 to 20).
inline bool KLN2_is_internal_kind(int type) { return (type >= 11 && type <= 13) || (type >= 18 && type <= 20); }

// The name of a node status code 0 to 15; null for any other code. Code 4
// has a short form.
const char* KLN2_status_name(int code, bool short_form);

// Priority rank of a g status: 0 gives 7; 2 gives 1; 3 gives 2; 4 gives 3;
// 5 to 8 give 4; 9 gives 5; 10 and 11 give 6; any other (1 among them) 0.
// A lower rank is the stronger statement.
int KLN2_output_code_rank(int code);

// A record a node owns; the kinds that need one derive from it.
class KLN2_node_record {
public:
    virtual ~KLN2_node_record() = default;
    // The node's own option block, when the record carries one.
    virtual const KLN2_option_block* option_block() const { return nullptr; }
};

// A member record that carries an option block of the node's own.
class KLN2_option_record : public KLN2_node_record {
public:
    const KLN2_option_block* option_block() const override { return &block; }

    KLN2_option_block block;
};

// The partition of a node after the graph was split.
class KLN2_partition_record : public KLN2_node_record {
public:
    // The i-th item of the partition and a lookup in it: a plain record
    // holds no items.
    virtual KLN2_node* item(int) const { return nullptr; }
    virtual bool lookup(void*) const { return false; }

    int number = 0;
};

// The node's transform bias: state 0 the host asked for the transform to
// change, 1 no bias, 2 the host asked for it not to change; the value is the
// weight that came with the answer.
struct KLN2_fix_value {
    std::int32_t state;
    double value;
};

// The pattern items registered with a node: the value nodes and nodes that
// a pattern made from it, and the pattern node that owns the node as one of
// its items.
class KLN2_pattern_record {
public:
    void add(KLN2_node* entry);
    // Forgets every occurrence of the entry.
    void forget(const KLN2_node* entry);
    int size() const { return entries_.size(); }
    KLN2_node* entry(int i) const { return entries_[static_cast<std::uint64_t>(size() - 1 - i)]; }

    KLN2_g_node* owner = nullptr;

private:
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_node*, 8> entries_;
};

class KLN2_g_node : public KLN2_s_node, public KLN2_GLOBAL_DATA_ACCESSOR, public KLN2_MANAGER_GLOBALS_ACCESSOR {
public:
    // Bits of the flag word.
    static constexpr std::uint32_t MARKED_WITH_MEMBERS = 0x1u;
    static constexpr std::uint32_t SET_MARK = 0x8u;
    static constexpr std::uint32_t FLAG_20 = 0x20u;
    static constexpr std::uint32_t COUNTED = 0x8000u;
    static constexpr std::uint32_t FIXED_SUBTREE = 0x20000u;
    static constexpr std::uint32_t COPY_NOTED = 0x40000u;
    static constexpr std::uint32_t KEPT_ON_RELEASE = 0x80000u;
    static constexpr std::uint32_t PLACED_RELATIVE = 0x100000u;

    // A detached node without geometry (set kinds): the context is the
    // manager globals'.
    KLN2_g_node(KLN2_model_counts* global_data, KLN2_manager_globals* manager_globals);
    // The full constructor: linked at the head of `list`, the geometry made
    // from the given one by type and flags, then the initialiser.
    KLN2_g_node(void* host_geometry, KLN2_node_list* list, int geometry_type, KLN2_model_counts* global_data,
                KLN2_manager_globals* manager_globals, bool keep_given = false, bool make_copy = false,
                bool profile_owned = false, bool parametric_copy = false);
    // Frees the owned array and whatever the node still owns.
    ~KLN2_g_node() override;

    // --- Virtual operations, in slot order -------------------------------------
    KLN2_g_node* as_g_node() override { return this; }
    // Ignores the codes of dimension nodes only (4, 5, 13, 14).
    void set_status(int code, int flag) override;
    // The node move; then the node (and its members) take the global data
    // of the system of the new list.
    void move_to_list(KLN2_node_list* list, KLN2_node* before) override;
    // Detaches the node from the graph and deletes it.
    void remove_and_delete() override;
    int priority() override;
    bool set_priority(int value) override;
    int compare(KLN2_node* other) override;
    void prepare_priority() override;
    virtual KLN2_set_g_node_list* member_list() const { return nullptr; }
    virtual KLN2_p_node_list* p_node_list() const { return p_nodes; }
    virtual KLN2_idimension_system* system() const;
    virtual bool commit_state();
    virtual void take_checkpoint(bool flag);
    // The search step at a node: offers the node's bonds and relations to
    // the search (see g_node_searches.cpp); answers whether the node was
    // entered now.
    virtual bool accept_visitor(KLN2_node_search* search, KLN2_h_node* entry, bool flag);
    virtual bool is_g_node() const { return true; }
    virtual bool is_p_node() const { return false; }
    virtual bool is_v_node() const { return false; }
    virtual bool is_d_node() const { return false; }
    virtual void free_owned_data();
    virtual void after_free() {}
    virtual void report_erased();
    // Forwards to the chain node when there is one; null otherwise.
    virtual KLN2_g_node* chain_operation();
    virtual bool is_fixed_node() const { return fixed_state == 0; }
    virtual void add_pattern_entry(KLN2_node* node);
    virtual void add_to_model_counts();
    // Hands the solved changes of the node's tree to the host or the
    // profile library.
    virtual void output_solution();
    virtual void apply_to_active_bonds();
    // Has the host or the profile library regenerate the shape (undo asks
    // to take a regeneration back); the node and its dependents drop their
    // cached data and the parameter nodes of its tree refresh.
    virtual bool regenerate(bool undo, bool full, KLN2_node_list* list);
    virtual void release_geometry();
    virtual void save_state();
    // Applies the drag's transform and value to the node (Part of the drag
    // handling, g_node_drag.cpp).
    virtual void apply_drag_transform(int drag_type, const KLN2_transform_2d& transform, const double* value,
                                      bool flag);
    // Spreads the drag level from the node through the graph.
    virtual void spread_drag_level(int level, KLN2_g_node* origin, const KLN2_distance_adjuster* adjuster);
    virtual void restore_saved_status();
    virtual void restore_previous_status();
    virtual void mark_resolved(KLN2_flag* flag);
    virtual void mark_resolved_partly(KLN2_flag* flag);
    virtual void enter_resolved_state();
    virtual void unlink_from_graph();
    // Kind tests and links of the node kinds.
    virtual bool is_internal_node() const;
    // The node this one stands for part of; itself except for part nodes.
    virtual KLN2_g_node* whole_node() { return this; }
    // The node this one was made from; itself for plain nodes.
    virtual KLN2_g_node* source_node() { return this; }
    virtual KLN2_g_node* solve_source() { return source_node(); }
    virtual KLN2_g_node* root_source();
    virtual KLN2_g_node* clone_target() const { return nullptr; }
    virtual KLN2_g_node* offset_base() { return this; }
    virtual bool is_copy_node() const { return false; }
    virtual bool is_offset_node() const { return false; }
    virtual bool is_angular_node() const { return false; }
    virtual KLN2_variable_g_node* as_variable_node() { return nullptr; }
    virtual KLN2_g_node* as_non_rigid_set() { return nullptr; }
    virtual KLN2_set_g_node* as_set_g_node() { return nullptr; }
    virtual KLN2_spline_g_node* as_spline_node() { return nullptr; }
    // Whether the node kind asks for a serial number for an internal kind,
    // and the value it reports for ordering.
    virtual bool asks_serial_number() const { return false; }
    virtual int serial_key() const { return 0; }
    // Whether the node lives detached from the graph's lists.
    virtual bool works_detached() const { return false; }
    virtual bool held_by_kind(int) const { return false; }
    virtual int request_transform_bias(double* weight);
    // The pattern link of a node that is an item of a pattern.
    virtual KLN2_d_node* pattern_link() const { return nullptr; }
    virtual void set_partner_status(int) {}
    // The freedoms that the node's active references take.
    virtual int reference_freedoms() const;
    virtual void forget_pattern_node(KLN2_node* node) { remove_pattern_entry(node); }
    virtual void remove_pattern_entry(KLN2_node* node);
    virtual bool control_point_index(KLN2_g_node* node, int* out);
    virtual bool interpolation_point_index(KLN2_g_node* node, bool by_class, int* out);
    virtual void refresh_geometry(bool from_members, bool limits);
    virtual void reset_geometry_state(bool prepare, bool bonds_too, bool members_too);
    virtual void update_bond_sides();
    virtual void create_parameter_d_nodes();
    virtual void invert_current_copy();
    virtual void exchange_first_copies();
    virtual void settle_bonds();
    virtual bool geometry_unmoved() const;
    virtual bool not_host_defined() const;
    virtual bool is_driven() const;
    virtual void move_to_freedom_list(KLN2_node_list* list);
    virtual bool set_geometry_number(int value);
    virtual void flip_number() { number = ((number - 1) ^ 1) + 1; }
    virtual void mark_not_changed(bool moved);
    virtual int merge_fixing_output(int code);
    virtual void prepare_output(bool with_status);
    virtual void report_status_changes(bool against_pre_eval);
    virtual bool is_held() const;
    virtual int free_freedoms(int* out, bool ignore_references) const;
    virtual int kind_group() const;
    virtual void count_as_pre_resolved();
    virtual int n_directions() const;
    virtual int compare_geometry_order(KLN2_g_node* other);
    virtual void commit_transformed_definition();
    virtual void apply_transform(const KLN2_transform_2d& transform, bool mode);
    virtual void transform_through_cache(const KLN2_transform_2d* transform);
    virtual void refresh_transform_copies();
    virtual void release_geometry_caches();
    virtual void update_pattern_transform(bool keep);
    virtual void reset_mode_value() { set_mode_value(2); }
    virtual void prepare_status_copy();
    virtual bool set_jiggle_transform(KLN2_cycle_counter& counter, double size, int mode);
    virtual void apply_freedom_steps(const double* steps, int n);
    virtual void apply_numerical_translation(const QTW_vec2& vector, const KLN2_transform_2d& transform);
    virtual void add_to_box(QTW_box2& box, bool flag) const;
    // The hook of profile-managed kinds, given the profile list.
    virtual void profile_list_hook(void*) {}
    // The placement code of a circle held by its bonds; 0 here.
    virtual int circle_code(int) { return 0; }
    // The placement code of the node from the bonds that matter (at most
    // four): -1 more than four or an unsupported count, 0 none or a node
    // without geometry; otherwise the per-count code of the first counted
    // bond with the others (h_node.h).
    virtual int bond_count_placement_code(std::uint8_t* out_flag);

    // --- Geometry ------------------------------------------------------------------
    // The geometry's type code (-1 without geometry).
    int geometry_type() const;
    // The geometry when it is a full geometry object; null for the bare
    // kinds and for nodes without geometry.
    KLN2_geometry* full_geometry() const { return full_; }
    // Whether the node's geometry is of an internal kind.
    bool is_internal_kind() const { return KLN2_is_internal_kind(geometry_type()); }
    // The geometry becomes g (owned); full tells whether it is a full
    // geometry object.
    void adopt_geometry(KLN2_geometry_base* g, KLN2_geometry* full);
    KLN2_geometry_base* geometry = nullptr;

    // --- Status, fixing codes and output (saved banks) ---------------------------
    // The output code of the node from its fixed state, references and
    // status.
    int compute_fixing_code() const;
    int merge_output_status(int code);
    bool has_no_fixing_codes() const {
        return fixing_code == 0 && pre_eval_fixing_code == 0 && checkpoint_fixing_code == 0;
    }
    bool lower_status(int code);
    void resolve_first_reference();
    void resolve_with_partner();
    void set_mode_value(int value) { mode_values[mode_group()] = value; }
    void reduce_mode_value(int value);
    int mode_value() const { return mode_values[mode_group()]; }
    void set_number(int value) { number = value; }
    // Index into mode_values of the system's current evaluation status.
    int mode_group() const;

    // --- Owners, sets and fixed state ----------------------------------------------
    KLN2_g_node* my_set(bool rigid_only) const;
    bool in_rigid_set() const;
    bool in_non_rigid_owner() const;
    KLN2_g_node* effective_node();
    int effective_fixed_state() const;
    bool has_active_reference(bool climb) const;
    void toggle_fixed();
    void toggle_frozen();
    void set_fixed_output(int value);
    void reset_fixed_output_value(bool keep);
    void clear_fixing_code() { fixing_code = 0; }
    int transform_bias(double* out_weight);
    void spread_transform_bias();
    void mark_changed();
    bool is_fixed() const { return fixed_state == 0; }
    // Fixed, or frozen and not of an internal kind.
    bool fixed_or_frozen_own() const { return fixed_state == 0 || (fixed_state == 1 && !is_internal_kind()); }
    void set_fix_value(int state, double value);
    void set_fix_mode(int value);
    // Regenerates a dependent parametric, else the node's members.
    void regenerate_dependent(bool flag);

    // --- Bonds and constraint creation ---------------------------------------------
    KLN2_d_node* add_constraint(int type, KLN2_g_node* other, KLN2_d_node_list* d_list, KLN2_dimension* dimension,
                                KLN2_d_node** out_partner);
    KLN2_d_node* create_d_node_to(KLN2_g_node* other, int type, KLN2_d_node_list* d_list, KLN2_g_node* third,
                                  bool spread_group, KLN2_dimension* dimension);
    KLN2_d_node* add_coincident(KLN2_g_node* other, KLN2_d_node_list* d_list, KLN2_d_node** out_partner);
    KLN2_g_node* create_concentric_d_node(KLN2_d_node_list* list);
    void transfer_bonds_to(KLN2_g_node* other);
    bool find_set_bond_to(KLN2_g_node* other, KLN2_d_node** out);
    KLN2_d_node* distance_bond_to_group(KLN2_g_node* other);
    KLN2_g_node* common_coincident_point(KLN2_g_node* other);
    KLN2_g_node* common_coincident_line(KLN2_g_node* other, KLN2_d_node** out_this, KLN2_d_node** out_other);
    KLN2_g_node* shared_coincident_point(KLN2_g_node* other, KLN2_h_node_stack* this_bonds);
    bool is_tangent_to(KLN2_g_node* other, KLN2_h_node** out, KLN2_h_node_stack* this_bonds);
    KLN2_g_node* coincident_perpendicular_line(KLN2_g_node* other, KLN2_d_node** out);
    bool shares_point_with(KLN2_g_node* other, KLN2_d_node** out);
    KLN2_d_node* find_tangent_line_through(KLN2_g_node* node, const QTW_vec2& point, int kind);
    bool all_bonds_disabled() const;
    bool all_bonds_disabled_and_unreferenced() const;
    int dof_with_bonds() const;
    int dof_with_equal_radius() const;
    int remaining_freedoms(int mode) const;
    int free_freedom_surplus() const;
    static int dimension_count(int geometry_type);
    // Other relabels its direction class (and every node of its list that
    // shares the old value) to `value`.
    void set_direction_class(int value);
    // Both positive and equal coincidence classes.
    bool shares_coincidence_class(const KLN2_g_node* other) const {
        return coincidence_class > 0 && coincidence_class == other->coincidence_class;
    }
    bool is_parallel_class_with(const KLN2_g_node* other) const {
        return direction_class != 0 && direction_class == other->direction_class;
    }
    bool is_perpendicular_class_with(const KLN2_g_node* other) const {
        return direction_class != 0 && direction_class == -other->direction_class;
    }
    bool is_concentric_class_with(const KLN2_g_node* other) const {
        return concentric_class != 0 && concentric_class == other->concentric_class;
    }
    bool is_equal_radius_class_with(const KLN2_g_node* other) const {
        return equal_radius_class != 0 && equal_radius_class == other->equal_radius_class;
    }

    // --- Bond walks and collections --------------------------------------------------
    void collect_all_bonds(KLN2_h_node_stack* out, KLN2_d_node* skip);
    void collect_bonds_of_type(int type, KLN2_h_node_stack* out, KLN2_d_node* skip);
    void collect_bonds_of_two_types(int t1, int t2, KLN2_h_node_stack* out, KLN2_d_node* skip);
    void collect_bonds_of_three_types(int t1, int t2, int t3, KLN2_h_node_stack* out, KLN2_d_node* skip);
    void collect_selected_bonds(KLN2_h_node_stack* out, KLN2_d_node* skip);
    void collect_bonds_through_set_coincidences(KLN2_h_node_stack* out, KLN2_d_node* skip);
    void collect_active_bonds(KLN2_h_node_stack* out, KLN2_d_node* skip);
    void collect_active_bonds_of_type(int type, KLN2_h_node_stack* out, KLN2_d_node* skip);
    void collect_active_bonds_of_two_types(int t1, int t2, KLN2_h_node_stack* out, KLN2_d_node* skip);
    using bond_predicate = bool (*)(const KLN2_h_node* entry, void* data);
    void collect_matching_bonds(bond_predicate predicate, void* data, KLN2_h_node_stack* out, KLN2_d_node* skip);
    void collect_own_active_bonds_of_type(int type, KLN2_h_node_stack* out);
    void collect_references_through_sets(Orvane::kln2::zq_stl::v1::X1::stack<KLN2_hr_node*, 128>* out,
                                         KLN2_d_node* skip);
    using d_node_predicate = bool (*)(const KLN2_d_node* d_node, void* data);
    void walk_kind_component(int k, KLN2_h_node_stack* out, KLN2_flag* flag);
    void walk_kind_component_of_type(int k, int type, KLN2_h_node_stack* out, KLN2_flag* flag);
    void walk_kind_component_matching(int k, d_node_predicate predicate, void* data, KLN2_h_node_stack* out,
                                      KLN2_flag* flag);
    void walk_kind_component_active_of_type(int k, int type, KLN2_h_node_stack* out, KLN2_flag* flag);
    void collect_kind_component_bonds(int k, KLN2_h_node_stack* out);
    void collect_kind_component_matching(int k, d_node_predicate predicate, void* data, KLN2_h_node_stack* out);
    void collect_bond_walk_and_clear(int k, int type, KLN2_h_node_stack* out);
    void collect_and_clear(int k, int type, KLN2_h_node_stack* out);
    void flag_through_sets(KLN2_flag* flag, KLN2_g_node_stack* out, KLN2_h_node* arrived_by);
    void unflag_through_sets(KLN2_flag* flag, KLN2_h_node* arrived_by);
    void walk_simple_rigid_component(KLN2_flag* flag, KLN2_g_node_stack* out);
    bool collect_loop_hubs(KLN2_g_node_stack* out, bool active_only);
    void walk_bonds_of_type_through_sets(int type, KLN2_h_node_stack* out, KLN2_flag* flag,
                                         KLN2_g_node_stack* visited);
    void collect_bonds_of_type_through_sets(int type, KLN2_h_node_stack* out);
    void collect_dependence_nodes(KLN2_g_node_stack* out, bool all_bonds);
    void collect_connected_nodes(KLN2_g_node_stack* nodes, KLN2_h_node_stack* bonds, bool skip_tested);
    void collect_connected_through_all(KLN2_g_node_stack* nodes);

    // --- Component walks -----------------------------------------------------------------
    void walk_set_bonds(KLN2_flag* flag, KLN2_g_node_stack* nodes, KLN2_h_node_stack* bonds, bool follow_passive,
                        bool follow_all, bool skip_tested, bool with_members);
    void walk_connected(KLN2_flag* flag, KLN2_g_node_stack* out);
    void collect_component_of_type(int type, KLN2_g_node_stack* out);
    void collect_bonds_leaving_component(int component_type, int bond_type, KLN2_h_node_stack* out);
    void mark_component_under_defined(int fix_flags_value);
    void mark_component_well_defined();
    void collect_dependence_sources(KLN2_g_node_stack* out);
    bool spread_keep_on_prepare(KLN2_flag* flag, KLN2_g_node_stack* out);
    bool collect_owning_sets(KLN2_g_node_stack* out);
    void set_connected_work_values(int value);
    void clear_connected_work_values() { set_connected_work_values(0); }
    void front_bonds();

    // --- Kind tests --------------------------------------------------------------------------
    bool is_centred_type() const;
    bool is_circle_type() const { return geometry_type() == 2; }
    bool is_parametric_class() const;
    bool is_directed_type(bool check);
    bool is_curve_type() const;
    bool is_simple_kind() const;
    bool is_point_line_circle() const;
    bool is_basic_kind() const;
    int n_scalar_freedoms() const;
    bool has_final_status() const;
    bool is_fixed_or_regular() const;
    bool is_fixed_or_placed() const;
    bool is_resolved_status() const { return status == 10 || status == 11 || status == 12; }
    bool output_defined() const { return fixing_code == 10 || fixing_code == 11; }
    bool is_free_simple_kind();
    bool is_free_simple_kind_2() { return is_free_simple_kind(); }
    bool is_free_point_or_line_kind();
    bool can_fix_in_place() const;
    bool is_plain_fixed_line() const;
    bool is_profile_only() const;
    bool is_isolated() const;
    bool has_curve_length_bond() const;
    bool has_flagged_bond() const;
    bool takes_soft_reference() const;
    bool has_pending_renormalise() const;
    // For parametric curves, splines and conics driven by a dependence bond
    // that is not pruned; false for other types.
    bool is_dependent_parametric() const;
    // A point, or a circle that is fixed, frozen of own kind, without a
    // freedom count or whose freedoms less its bonds' usage are not 3.
    bool acts_as_point() const;
    // A kind-20 dependency: a bond to a node of geometry type 20.
    bool has_kind20_dependency() const;

    // --- Geometry forwarding ---------------------------------------------------------------
    void refresh_freedom_count();
    void transform_geometry(const KLN2_transform_2d& transform, bool cache);
    void compose_geometry_transform(const KLN2_transform_2d& transform, bool cache);
    void apply_geometry_transform_copy(const KLN2_transform_2d& transform, bool cache);
    void copy_geometry_transform(KLN2_transform_2d& out) const;
    void get_geometry_transform_copy(KLN2_transform_2d& out, int index) const;
    void transform_with_sub_items(const KLN2_transform_2d& transform, KLN2_flag* search);
    void extension_off();
    void extension_on();

    // --- Lists and records kept by the node ----------------------------------------------
    KLN2_hr_node_list* ensure_references_list();
    KLN2_cf_node_list* ensure_cf_node_list();
    int cf_node_count() const;
    bool add_computed_from_nodes(KLN2_v_node* value_node, KLN2_node_list* owner_list);
    void refresh_transform_bias_record();
    int reference_count() const;
    int reference_total() const;
    bool has_no_references() const;
    KLN2_r_node* reference_with_value(int value) const;
    // The sub-item (reference) array.
    KLN2_g_node* member_g_node(int i) const;
    void prepend_reference(KLN2_g_node* p);
    void remove_reference(KLN2_g_node* p);
    void add_pattern_record_entry(KLN2_node* value_node);
    KLN2_g_node* pattern_owner() const { return pattern_record != nullptr ? pattern_record->owner : nullptr; }
    void notify_pattern_record(KLN2_d_node* d_node);
    void remove_d_node_links(KLN2_d_node* d_node);
    void remove_from_pattern_record();
    // Dependence of the given kind: 0 any; 1 when the source node's geometry
    // answers its source-bit test, else 2. False for internal kinds and
    // nodes that do not depend.
    bool dependent_of_kind(int kind);
    // Whether the shape mode may be used for the node.
    bool shape_mode_allowed(int mode) const;
    // The geometry's application pointer becomes handle; answers whether the
    // geometry is of an internal kind.
    bool set_host_geometry(void* handle, bool quiet);
    void set_name(const char* text);
    const char* name() const { return name_; }
    void* application_pointer() const;
    int partition_number() const;
    // The partition record's i-th item (null without a record) and its lookup
    // (false without a record).
    KLN2_node* partition_item(int i) const;
    bool partition_lookup(void* out) const;
    // Option word 22 of the node's own option block; 0 when it has none.
    int option_22() const;
    // The pattern record forgets the relation's pattern partner.
    void forget_r_node(KLN2_r_node* r_node);
    void clear_class_numbers();
    void clear_work_record();
    bool is_degenerate_ellipse(const KLN2_subdiagram* subdiagram) const;
    bool dependency_ready();
    void refresh_circle_number();
    // The recursive member collection: members of members first.
    void collect_tree(KLN2_g_node_stack* out);


    // --- Fixing relations and bond lookups ----------------------------------------------
    // The fixing of two, three or four nodes: all in one common set (rigid
    // sets only when asked): 2 when any is frozen, else 0; otherwise by their
    // effective fixed states: 3 when any is free, else 2 when any is frozen,
    // else 1.
    int fixed_relation_of_two(KLN2_g_node* other, bool rigid_only);
    int fixed_relation_of_three(KLN2_g_node* first, KLN2_g_node* second, bool rigid_only);
    int fixed_relation_of_four(KLN2_g_node* first, KLN2_g_node* second, KLN2_g_node* third, bool rigid_only);
    bool not_both_fixed(KLN2_g_node* other);
    bool not_all_three_fixed(KLN2_g_node* first, KLN2_g_node* second);
    KLN2_d_node* find_bond_to(int type, KLN2_g_node* other, bool skip_passive);
    bool find_bond_entry_to(KLN2_g_node* other, KLN2_h_node** out_entry);
    bool find_coincident_bond_to(KLN2_g_node* other, KLN2_d_node** out_d_node, KLN2_h_node_stack* bonds_list);
    KLN2_g_node* find_or_make_centre_point(KLN2_d_node_list* list, bool open_only);
    bool has_open_kind20_neighbour() const;
    bool radius_driven_circle() const;
    // Spreads a coincidence class over the node and the nodes joined to it
    // through set memberships.
    void set_group_id_recursive(int group);

    // --- Searches from a node ---------------------------------------------------------------
    KLN2_g_node* find_connected_point(bool open_only);
    KLN2_g_node* find_related_node(KLN2_h_node_stack* path, bool with_parent);
    KLN2_g_node* find_fixed_through_parallels(KLN2_flag* flag, KLN2_h_node_stack* path);
    KLN2_g_node* find_opposed_line(KLN2_d_node** out_d_node, bool coincident_only);
    bool is_coincident_with(KLN2_g_node* other, KLN2_d_node** out_d_node, KLN2_h_node_stack* coincident_bonds);
    bool has_coincident_class_partner(KLN2_g_node* other);
    bool has_tangent_class_partner(KLN2_g_node* other);
    KLN2_g_node* find_concentric_partner(KLN2_g_node* other, KLN2_d_node** out_d_node);
    KLN2_d_node* find_bond_to_other_than(KLN2_g_node* other, int type);
    bool points_on_opposite_sides(KLN2_g_node* point, KLN2_g_node* line2, KLN2_g_node* point2);
    KLN2_d_node* bond_between_groups(KLN2_g_node* other, bool both_ways);
    bool common_chain_ends(KLN2_h_node* first, KLN2_h_node* second, KLN2_g_node** out_first,
                           KLN2_g_node** out_second);
    int collect_parallels_in_class(KLN2_h_node_stack* list, KLN2_h_node* excluded_entry);
    int add_implied_parallels(KLN2_d_node_list* list);
    void refresh_implied_parallels(bool also_first_item);
    void refresh_group_relations();
    void merge_radius_references(KLN2_flag* flag, KLN2_h_node* incoming);
    // The group of nodes connected to this one through bonds whose end types
    // are supported, marked with the flag and collected.
    void collect_flagged_connected(KLN2_g_node_stack* list, KLN2_flag* flag);
    // The parent node (null for plain nodes) and the further linked node of
    // the node kinds (null for plain nodes).
    virtual KLN2_g_node* parent_node() const { return nullptr; }
    virtual KLN2_g_node* linked_node() const { return nullptr; }
    // The value source of a variable-like node, whose owner a search may
    // expand; null for plain nodes.
    virtual KLN2_g_node* value_source() const { return nullptr; }

    // --- Graph searches ---------------------------------------------------------------------
    bool can_reach_fixed_node();
    bool is_anchored_parametric();
    KLN2_g_node* find_fixed_node_by_kind(int k, KLN2_flag* flag);
    KLN2_g_node* find_fixed_node_of_kind(int k, bool also_sets);
    using node_filter = bool (*)(const KLN2_g_node* node, const void* data);
    KLN2_g_node* fixed_node_through_sets(KLN2_h_node* arrived_by, const KLN2_g_node* rejected);
    bool find_fixed_direction(QTW_vec2* out);
    bool set_membership_path_to(KLN2_g_node* target, KLN2_h_node_stack* path, KLN2_h_node* arrived_by);
    bool find_bond_path_to(KLN2_g_node* target, int k, KLN2_d_node_stack* path, KLN2_flag* flag,
                           KLN2_h_node* arrived_by, bool skip_fixed_pairs, bool include_disabled);
    bool has_relation_path_to(KLN2_g_node* target, int relations, KLN2_h_node_stack* path);
    void collect_line_family(KLN2_g_node_stack* out, bool parallel, int depth_limit, bool all_bonds);
    bool line_reaches_through_offsets(KLN2_g_node* target, KLN2_d_node_stack* distances);
    bool mark_parallel_component(KLN2_flag* flag, bool clear, KLN2_h_node* arrived_by);
    void mark_dependents(KLN2_flag* flag, KLN2_g_node_stack* visited);
    void propagate_depth(int level, KLN2_flag* flag);
    bool has_moved();
    virtual bool search_visit(KLN2_g_node_stack* found, KLN2_g_node* arrived_from, KLN2_flag* flag,
                              KLN2_g_node_stack* visited, bool restart, KLN2_h_node_stack* bonds);
    virtual bool search(KLN2_g_node_stack* found, bool restart, KLN2_h_node_stack* bonds);
    void visit_filtered(KLN2_g_node_stack* visited, int kind, KLN2_flag* flag, KLN2_d_node* skip_d_node,
                        const KLN2_g_node* rejected);
    KLN2_g_node* sole_unplaced_line(KLN2_g_node* reference);
    void mark_extent_circle();
    int triple_case_code();
    // Collects the bond entries of the resolve kinds 5 and 6; none here.
    virtual void collect_resolve_entries(KLN2_h_node_stack*) {}
    virtual bool resolve_kind_5_test() const { return false; }
    static void chain_direction(QTW_vec2* out, KLN2_g_node* node, KLN2_h_node* const* chain, int count);
    static bool pair_link(KLN2_d_node** out, KLN2_g_node* first, KLN2_g_node* second);
    void mark_not_consistent(KLN2_g_node* other, int status);
    void mark_not_consistent_group(KLN2_h_node_stack* entries, int status);
    // The status of a node found not consistent.
    virtual void set_inconsistent_status(int status) { set_status(status, 0); }
    // The chain test of the chain kinds (true for a plain node).
    virtual bool chain_test() const { return true; }
    int member_count() const;

    // --- Connected searches and direction sources ---------------------------------------------
    bool search_all_connected(KLN2_all_connected_data* data, KLN2_g_node_stack* out, bool clear_marks,
                              bool release_flag);
    void expand_search(KLN2_all_connected_data* data, KLN2_g_node_stack* out, bool release_data_flag,
                       KLN2_h_node* entry);
    int find_direction_source(QTW_vec2* out_direction, double* out_tolerance);
    bool direction_from_fixed_points(QTW_vec2* out_direction, double* out_tolerance);
    void collect_related_nodes(bool include_disabled, KLN2_g_node_stack* out);
    bool has_dependence_cycle();
    bool find_fixed_through_concentric(KLN2_g_node* target, KLN2_g_node_stack* out_nodes,
                                       KLN2_d_node_stack* out_bonds);
    KLN2_g_node* find_anchor_outside_set(KLN2_g_node* set, KLN2_h_node* incoming);
    bool reaches_through_kind(KLN2_g_node* other, int kind, KLN2_d_node* excluded);
    bool mark_conflicting_set_paths(KLN2_g_node* start, KLN2_flag* flag);


    // --- Implied constraints among held geometries (implied_constraints.cpp) ---------------------
    // A disabled coincident dimension node from this node to other (and a
    // disabled parallel one when this is a line); status BETWEEN_SET_MEMBERS
    // when `list` is a set's member list, else BETWEEN_FIXED when both nodes
    // are fixed. Answers true.
    bool create_implied_coincidence(KLN2_g_node* other, KLN2_node_list* list, KLN2_d_node_list* d_list);
    // A disabled dimension node of the type from this node to other, made as
    // every bond is made; null when none could be made.
    KLN2_d_node* create_implied_d_node(KLN2_g_node* other, int type, KLN2_d_node_list* d_list);
    // A disabled dimension node of the type from this node to other over a
    // coincidence that acts at the two help entities (owned by the new
    // dimension), initialised as every bond is made. with_p_nodes asks for
    // parameter nodes at the curve ends; no parameter-node kind makes them
    // yet, so it changes nothing.
    KLN2_d_node* create_help_point_coincidence(KLN2_g_node* other, KLN2_help_point* help_this,
                                               KLN2_help_point* help_other, int type, KLN2_d_node_list* d_list,
                                               bool with_p_nodes);
    // On a fixed spline: the fixed points (through sets) on the nodes the
    // spline is tangent to, and the indexed points at the spline's ends,
    // that lie on the spline get implied coincidences at help points.
    void imply_spline_incidences(KLN2_d_node_list* d_list, const KLN2_coincidence_index& points);
    // On a curve: a point lying at the curve's upper (tested first) or
    // lower end, not yet coincident with it, gets an implied coincidence at
    // help points there.
    void imply_point_at_curve_end(KLN2_g_node* point, KLN2_d_node_list* d_list);

    // --- Free lines at circular patterns (pattern_lines.cpp) ----------------------------------------
    // After placement, a line that follows a circular pattern keeps its
    // former relation to the pattern's centre; each answers whether it moved
    // (or handled) the line.
    bool place_free_pattern_line();
    bool keep_line_point_at_pattern_centre();
    bool keep_line_around_pattern();
    bool keep_line_distance_from_pattern(KLN2_g_node* pattern);

    // --- Diamond evidence patterns (diamond_evidence.cpp) --------------------------------------------
    // Graph patterns around the two lines of a zero diamond (this line A and
    // b) that show the lines cross; p and q are the diamond's points, kept
    // apart from the points of the pattern.
    bool mirrored_distance_ladder(KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q);
    bool fixed_direction_offset_points(KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q);
    bool parallel_offset_point(KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q);
    bool point_distance_to(KLN2_g_node* b);
    bool perpendicular_frame(KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q);
    bool parallel_perpendicular_chain(KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q);
    bool tangent_circle_centre_on(KLN2_g_node* b);
    bool equal_family_offset(KLN2_g_node* b);
    // Helpers of the patterns.
    bool has_distance_to_line_along(const QTW_vec2& direction);
    KLN2_d_node* distance_d_node_to_class(KLN2_g_node* other);
    bool mirrored_point_offset(KLN2_g_node* axis);
    void collect_equal_linked_lines(KLN2_g_node_stack* out);

    // --- Line-diamond decision helpers (line_diamonds.cpp) -------------------------------------------
    bool touches_not_resolvable();
    bool fixed_point_off_fixed_line(KLN2_g_node* other_line);
    bool shares_concentric_tangent_circle(KLN2_g_node* other_line);
    bool on_tangent_of_circle_centred_at(KLN2_g_node* other_point);
    bool point_on_offset_line_to(KLN2_g_node* other_line);
    // The line of this line's class that stands for a diamond side.
    KLN2_g_node* representative_line(KLN2_g_node* other_line, KLN2_g_node* x1, KLN2_g_node* x2);

    // --- Circle diamonds (circle_diamonds.cpp) ---------------------------------------------------------
    // On a circle: two circles through the same two points are made to
    // share one point (the circles touch) or, with a third shared point,
    // made one circle. Circles that carry the flag are not taken as the
    // second circle. Answers how many constraints were added to d_list.
    int resolve_point_circle_diamonds(KLN2_d_node_list* d_list, KLN2_flag* flag);
    // On a circle: a circle tangent to this one that shares two points with
    // it; either the two points or the two circles are made one. Answers
    // how many constraints were added to d_list.
    int resolve_tangent_circle_diamonds(KLN2_d_node_list* d_list, KLN2_flag* flag);
    // Both nodes are members of one and the same set.
    bool in_same_set_as(const KLN2_g_node* other) const;

    // --- Placement codes (placement_codes.cpp) -----------------------------------------------------
    // An ellipse held by three of its bonds.
    int ellipse_three_bond_code(KLN2_h_node* first, KLN2_h_node* second, KLN2_h_node* third, std::uint8_t* out_flag);

    // --- Spline ends and mirror images (spline_g_node.cpp, g_node_symmetry.cpp) -----------------------
    // For a bounded spline node: its first two items lie on node and it is
    // clamped at its lower limit, or its last two items lie on node and it
    // is clamped at its upper limit.
    bool spline_end_on(KLN2_g_node* node);
    // Whether the node is its own mirror image about the axis node: a line
    // perpendicular to the axis by class or in its coincidence class; a
    // point coincident with the axis; a circle whose connected point is; an
    // ellipse related to the axis by direction class whose connected point
    // is. Other kinds: false. out, when given, receives the node found on
    // the axis (null otherwise).
    bool is_self_symmetric_about(KLN2_g_node* axis, KLN2_flag* flag, KLN2_g_node** out);
    // False at once when this node shares its positive coincidence class
    // with other or axis; otherwise whether a symmetry member bond (internal
    // kind 37) of this node, or of a node joined to it by set membership,
    // reaches other's coincidence class about a line in axis's class.
    bool has_v_node_with(KLN2_g_node* other, KLN2_g_node* axis);
    // For two variable nodes: one satisfied linear equation (kind 0 or 3)
    // among the value nodes both are computed from holds them with the
    // coefficients +1 and -1 (within the numerical tolerance).
    bool shares_unit_equation_with(KLN2_g_node* variable_node);

    // --- Alignment codes and sides (end_sides.cpp) ---------------------------------------------------
    // The end-flip decision between this node and other by their geometry
    // types; out_flip_0 and out_flip_1 are written only where the table says,
    // out_both always ends false.
    void end_flip_rule(const KLN2_g_node* other, bool f0, bool f1, bool* out_both, bool* out_flip_0,
                       bool* out_flip_1) const;

    // --- Concentric and implied-angle searches (path_searches.cpp) -------------------------------
    // The same non-zero line class.
    bool is_same_line_class_with(const KLN2_g_node* other) const {
        return line_class != 0 && line_class == other->line_class;
    }
    // The same geometry class and the class id that matters for it:
    // concentric class for points and circle kinds, direction class for
    // lines.
    bool is_same_kind_as(const KLN2_g_node* other) const;
    // A path of half-bonds through concentric-kind bonds to a node of the
    // target's coincidence class.
    bool find_concentric_path(KLN2_g_node* target, KLN2_h_node_stack* path);
    bool shares_symmetry_pair_with(KLN2_g_node* other_line);
    // 2 when a symmetry decides the angle to other_line, 1 when a path
    // through a symmetry was found (valued tells whether it runs through a
    // driven value), 0 otherwise.
    int implied_angle_through_symmetry(KLN2_g_node* other_line, KLN2_h_node_stack* path, bool* valued);
    bool has_nonzero_radius();
    bool known_parallel_to(KLN2_g_node* other);
    // 1 when this node and b are tied, 2 when only through a circle that may
    // have zero radius, 0 otherwise; marks are left for the caller.
    int concentric_connection(KLN2_g_node* b, KLN2_g_node* line1, KLN2_g_node* line2, KLN2_g_node_stack* visited,
                              KLN2_flag* flag, KLN2_h_node_stack* path);

    // --- Fix records and drags ------------------------------------------------------------------
    KLN2_fix_record* ensure_fix_record();
    bool set_fix_record_kind(int kind);
    // 7 without a record.
    int fix_record_kind() const;
    // The fix status; 0 without a record.
    int fixed_status() const;
    void set_fixed_status(int status);
    KLN2_g_node* fixed_to() const;
    KLN2_g_node* translation_handle() const;
    KLN2_g_node* direction_handle() const;
    int fix_record_data() const;
    void set_fix_record_data(int value);
    bool fix_record_flag() const;
    void set_fix_record_flag(bool value);
    // The fix status is not 0 (and, with exclude_7, not 7).
    bool is_fixed(bool exclude_7) const;
    void start_drag(int drag_type, int fix_status);
    void prepare_drag_support(int drag_type, KLN2_flag* flag);
    void hold_for_general_drag(int drag_type);
    void add_size_drag_relation(int drag_type);
    KLN2_g_node* create_drag_handle(int kind, bool tie);
    void create_direction_handle(bool number);
    void create_translation_handle(bool number);
    KLN2_g_node* find_or_make_directed_member();
    void take_drag_transform(const KLN2_transform_2d& transform);
    bool follow_drag_handles(int drag_type, const KLN2_transform_2d& transform);
    void release_drag_support(int drag_type);
    void mark_drag_released();
    bool has_unsolved_drag_part(int drag_type);
    bool reaches_fixed_node(int k);
    bool reaches_fixed_through_kind(int k, KLN2_flag* flag, bool clear);
    KLN2_r_node* find_reference_of_kind(int kind);
    KLN2_d_node* find_offset_distance_d_node();
    KLN2_d_node* handle_bond_of_type(int type, bool stop_at_passive) const;
    KLN2_d_node* direction_handle_parallel() const;
    KLN2_d_node* translation_handle_parallel() const;
    void detach_all_bonds();
    void turn_into_point();
    // The group collection of the drag (nodes joined through bonds that are
    // not passive at both ends and whose far node's drag level is at least
    // the level or -1), marked with the flag.
    void collect_drag_group(KLN2_flag* flag, int level, KLN2_g_node_stack* out);
    // Loosening steps of a drag that cannot be satisfied (drag_loosening.cpp):
    // each removes one tie of the node's support, moves the nodes that must
    // be solved again into `list`, and answers 0 (nothing loosened), 1 (a
    // tie loosened, another remains) or 2 (a tie loosened, none seen left).
    int relax_line_drag(bool first, KLN2_node_list* list);
    int relax_circle_size_drag(bool first, KLN2_node_list* list);
    int relax_size_drag(int drag_type, bool first, KLN2_node_list* list);
    int relax_circle_drag(bool first, KLN2_node_list* list);
    int relax_ellipse_drag(bool first, KLN2_node_list* list);
    int relax_ellipse_translation(bool first, KLN2_node_list* list);
    int relax_curve_drag(bool first, KLN2_node_list* list);
    int relax_spline_drag(bool first, KLN2_node_list* list);
    int relax_curve_translation(bool first, KLN2_node_list* list);
    int relax_set_drag(bool first, KLN2_node_list* list);
    int relax_set_drag_9(bool first, KLN2_node_list* list);
    int relax_set_translation(bool first, KLN2_node_list* list);
    int relax_set_scale_drag(bool first, KLN2_node_list* list);
    int relax_offset_drag(bool first, KLN2_node_list* list);
    // Whether the node's spline or conic kind answers its mode test.
    virtual bool spline_mode_test() const { return false; }
    // The count of the set kinds read by the drag (0 here).
    virtual int drag_counter() const { return 0; }
    // The curve parameter at which a parametric drag places its handle.
    double drag_parameter = 0.0;
    // The point-node maker: a point node at the node's position in the same
    // list, with the node's drag level.
    KLN2_g_node* make_point_node(const QTW_vec2& position, KLN2_node_list* list);
    // The line-node maker.
    KLN2_g_node* make_line_node(const QTW_vec2& point, const QTW_vec2& direction, KLN2_node_list* list);


    // --- Solver-made kinds and markers ------------------------------------------------------
    // The fixing-code setter that snapshots reapply through; the two
    // arguments are the caller's and the base ignores them.
    virtual void set_fixing_code(int code, int, int) { fixing_code = code; }
    // The node this one splits (angular, position and radius kinds); null.
    virtual KLN2_g_node* split_source() { return nullptr; }
    virtual bool is_position_node() const { return false; }
    virtual bool is_radius_node() const { return false; }
    // 1 scalable kinds, 2 affine, 3 numerical, 4 over-defined sub-part; 0.
    virtual int computed_set_kind() const { return 0; }
    // Computes the node's solution with the compute options; true here.
    virtual bool compute(const KLN2_compute_options& options);
    virtual void finish_compute() {}
    virtual void spread_not_changed(KLN2_g_node* first, KLN2_g_node* second);
    virtual void spread_reset_transforms();
    virtual void spread_not_consistent(int status);
    virtual void refresh_rows() {}
    virtual void detach_own_bonds() {}
    virtual void restore_own_bonds() {}
    // The scale record of the scaling kinds; false here.
    virtual bool scale_factor(KLN2_scale_data* record, bool option);
    virtual KLN2_g_node* scaling_g_node() const { return nullptr; }
    virtual int scaling_status(bool update);
    virtual bool scales_group() const { return false; }
    virtual KLN2_v_node* scaling_d_node() const { return nullptr; }
    virtual void reset_scaling() {}
    // The status operation that the angular kind passes to its split node.
    virtual void propagate_split_status(int status) { set_status(status, 0); }
    // The data of the first-order freedom analysis of the solver-made
    // kinds; null for the others.
    virtual KLN2_foa_data* foa_data() { return nullptr; }
    // The node is marked under-defined for output.
    virtual void mark_under_defined() { lower_status(UNDER_DEF); }
    // The marker kinds: the instance transform and the end checks.
    virtual bool instance_transform(KLN2_transform_2d& transform);
    virtual bool check_ends(int a, int b, KLN2_g_node** out_node);
    virtual void bond_ends(int which, KLN2_g_node** out_first, KLN2_g_node** out_second, bool* out_flag);
    // The end check of a node (the marker kinds ask it of the nodes they
    // stand for): true here.
    virtual bool end_check(int, int) const { return true; }
    // The node kinds that solve a subdiagram answer it.
    virtual KLN2_subdiagram* subdiagram() const { return nullptr; }

    // --- Pattern questions -------------------------------------------------------------------
    // The node itself for a linear pattern node; null for other kinds.
    virtual KLN2_g_node* as_linear_pattern_node() { return nullptr; }
    // An internal linear pattern node held by exactly two active bonds
    // whose linear-pattern side has active references.
    bool is_referenced_internal_linear_pattern();

    // --- Jiggling --------------------------------------------------------------------------------
    // The one coincident bond that holds the node at a kink of a parametric
    // curve, with the direction from the left to the right tangent there;
    // null when there is none or more than one.
    KLN2_d_node* find_kink_bond(QTW_vec2* out_direction);

    // --- Coincidence and placement checks ------------------------------------------------------
    KLN2_d_node* find_coincident_d_node(KLN2_g_node* node);
    KLN2_d_node* find_bond_of_type_to(KLN2_g_node* node, int type, int kind);
    KLN2_g_node* coincident_point_at_parameter(double t, KLN2_d_node** out_bond);
    bool fixed_centre_position(QTW_vec2* out);
    bool has_point_on(KLN2_g_node* node);
    bool fixed_lines_meet_at(KLN2_g_node* line_node, const KLN2_geometry* candidate);
    bool held_by_two_points();
    KLN2_g_node* node_in_set(KLN2_g_node* node, KLN2_g_node** out_set);
    KLN2_g_node* find_item_in_set(KLN2_g_node* set);
    bool pending_reference_value(double* out) const;
    bool has_pending_size_link(bool include_equal_radius);
    bool radius_agrees_with_reference(KLN2_g_node* other) const;
    bool find_known_radius(double* out);
    bool linked_through_lines(KLN2_g_node* other);
    bool coincident_circles_consistent(KLN2_g_node* other);
    bool no_tangent_distance_clash(KLN2_g_node* other);
    bool no_parallel_fixed_lines(KLN2_g_node* other);
    bool can_join_centres(KLN2_g_node* other, KLN2_g_node* first, KLN2_g_node* second);
    bool can_merge_classes(KLN2_g_node* other);
    bool no_implied_angle_to(KLN2_g_node* other);
    KLN2_g_node* find_intersection_point_with(KLN2_g_node* other, KLN2_g_node** out_axis, KLN2_g_node** out_line,
                                              KLN2_d_node** out_d_node);
    bool perpendicular_through_angles(KLN2_g_node* other);
    bool scale_direction_fits(KLN2_g_node* other) const;
    bool point_line_side_test(KLN2_g_node* point_node, KLN2_g_node* line_node, bool use_direction);
    bool agrees_with_clone_target() const;
    bool fixed_geometry_source(KLN2_geometry* target, KLN2_g_node** out_first, KLN2_g_node** out_second);
    bool find_defined_representative(KLN2_g_node** out);
    bool is_transform_kept();
    bool drives_copy_link() const;
    int compare_fixed_values(KLN2_g_node* other);
    KLN2_g_node* marked_connected_node();

    // --- Fields, in the order of the record ----------------------------------------------
    std::int32_t number = 0;
    std::int32_t freedom_count = 0;
    std::int32_t fixed_state = 2;
    std::int32_t coincidence_class = 0;
    std::int32_t direction_class = 0;
    std::int32_t concentric_class = 0;
    std::int32_t equal_radius_class = 0;
    std::int32_t line_class = 0;
    std::int32_t cluster_bits = 0;
    KLN2_h_node_list* bonds = nullptr;
    KLN2_hr_node_list* references = nullptr;
    KLN2_p_node_list* p_nodes = nullptr;
    KLN2_node_list* member_links = nullptr;
    KLN2_node_list* children = nullptr;
    std::int32_t mode_values[4] = {0, 0, 0, 0};
    std::int32_t mode_value_extra = 0;
    KLN2_g_node** sub_items = nullptr;
    KLN2_pattern_record* pattern_record = nullptr;
    // Weighs the node in the evaluation core while it has no drag level.
    double weight = 0.0;
    std::uint8_t placement_flag = 0;
    double drag_distance = 0.0;
    std::int32_t drag_level = -1;
    std::int32_t drag_level_companion = -1;
    std::int32_t fix_mode = -1;
    std::uint32_t resolve_kind = 0;
    KLN2_numerical_record* numerical_record = nullptr;
    KLN2_g_node* chain_node = nullptr;
    std::int32_t kind_value = -1;
    std::int32_t level = 2;
    std::int32_t resolve_number = 0;
    KLN2_fix_record* fix_record = nullptr;
    KLN2_geometry* extra_geometry = nullptr;
    KLN2_cf_node_list* cf_nodes = nullptr;
    KLN2_partition_record* partition_record = nullptr;
    KLN2_node_record* member_record = nullptr;
    KLN2_node_record* api_list_record = nullptr;
    KLN2_node_record* release_record = nullptr;
    void* owned_array = nullptr;
    std::uint32_t flags = 0;
    std::int32_t fixing_code = 0;
    std::int32_t pre_eval_fixing_code = 0;
    std::int32_t checkpoint_fixing_code = 0;
    std::int32_t fix_flags = -1;
    std::int32_t pre_eval_fix_flags = -1;
    std::int32_t checkpoint_fix_flags = -1;
    KLN2_fix_value* fix_value = nullptr;

protected:
    // Makes the geometry of the full constructor.
    void make_geometry(void* given, int type, bool keep_given, bool make_copy, bool profile_owned,
                       bool parametric_copy);
    void initialise(void* host_geometry, int type, bool keep_given, bool make_copy, bool profile_owned,
                    bool parametric_copy);
    // Deletes the records a node owns (each is also done by unlink).
    void delete_owned_records();

private:
    // The owned geometry as a full object (kept apart from the base pointer
    // so that no conversion is guessed from the type code); null for bare
    // kinds.
    KLN2_geometry* full_ = nullptr;
    char* name_ = nullptr;
};

// The case code of three bond entries of a node (the sums and codes of
// KLN2_g_node::triple_case_code).
int KLN2_triple_case_code_of(KLN2_g_node* node, KLN2_h_node* const* entries, int count);

// Clears the reset-on-prepare switch from every unmarked node of the list
// (member lists first) whose switch is clear, through its dependence tree;
// false for a null list or when any spread answered false.
bool KLN2_spread_keep_on_prepare_over_list(KLN2_node_list* list, KLN2_flag* flag, KLN2_g_node_stack* out);
// The non-rigid set of the set node's source, then that of every member in
// order; false when one of them is not a non-rigid set.
bool KLN2_collect_non_rigid_sets(KLN2_g_node* set_node, KLN2_g_node_stack* out);
// The tree of an item, children first: every member's tree, then the item.
void KLN2_collect_tree_items(KLN2_g_node* item, KLN2_g_node_stack* stack);
// Sets (mark) or clears the flag's bit on every node of the stack.
void KLN2_mark_stack_nodes(KLN2_g_node_stack* stack, KLN2_flag* flag, bool mark);

// Splines of the stack (fixed spline nodes) that trace one curve get an
// implied coincidence: for each pair in stack order with the same
// periodicity, not joined through set memberships, whose shorter parameter
// range lies within the longer widened by the first spline's parameter
// resolution, the positions and first and second derivatives of both at
// eleven fixed fractions of the longer range agree within the first
// spline's linear resolution.
void KLN2_imply_coincident_splines(KLN2_node_list* system_list, KLN2_d_node_list* d_list,
                                   const KLN2_g_node_stack& splines);

// The first point coincident with both nodes that is not in excluded's
// coincidence class; node's and other's bonds to it go to the outs.
KLN2_g_node* KLN2_common_coincident_with_two(KLN2_g_node* node, KLN2_g_node* other, KLN2_g_node* excluded,
                                             KLN2_d_node** out_bond, KLN2_d_node** out_other_bond);
// The order of two transform biases (state 0 change, 1 none, 2 don't
// change, with their weights): -1, 0 or 1.
int KLN2_compare_typed_values(int state1, double weight1, int state2, double weight2, double tolerance);
// Whether two base curves with their offsets keep mirrored sides about the
// axis: the chords from base to offset at the upper limits agree after the
// mirror, and the offset distances are not of one sign.
bool KLN2_offset_pair_mirror_consistent(KLN2_g_node* base1, KLN2_g_node* offset1, KLN2_g_node* base2,
                                        KLN2_g_node* offset2, KLN2_g_node* axis);

#endif
