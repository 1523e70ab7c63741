#ifndef KLN3_ANALYSIS_TYPE_CLASS_H
#define KLN3_ANALYSIS_TYPE_CLASS_H

// A type class: a set of geometry components that the constraints have made
// identical (parallel directions, coincident points, collinear lines,
// coplanar planes, identical circles, surfaces, patterns, relative
// transforms, equal variables). A class lives in a types table of one
// component code and one table family. Besides its members it holds its
// relations to other classes, how far its component is already known (its
// constrained freedom), cached fixed members, the dimensions that made its
// members identical and the records of the dimension ends on its members.
//
// The kinds: a geometry class (direction and position classes are geometry
// classes) may hold a copy of a fixed member's geometry; a direction class
// relates to other direction classes by angles and perpendicularities; a
// position class by coincidences and distances; a variable class holds
// variables made equal. A kind answers only the operations that apply to it;
// the base answers null, false or nothing.

#include "kln3/analysis/at_status.h"
#include "kln3/analysis/tc_h_node.h"
#include "kln3/analysis/tc_stack.h"
#include "kln3/analysis/type_node.h"
#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

#include <vector>

class KLN3_angled_node;
class KLN3_angled_node_list;
class KLN3_basic_g_node;
class KLN3_coi_node_list;
class KLN3_coincidence_node_list;
class KLN3_constrained_freedom;
class KLN3_constrained_geometry;
class KLN3_constrained_value;
class KLN3_d_node;
class KLN3_distance_node;
class KLN3_distance_node_list;
class KLN3_equal_size;
class KLN3_flag;
class KLN3_g_node;
class KLN3_geom_type_class;
class KLN3_geometry;
class KLN3_h_node;
class KLN3_i_partition;
class KLN3_rel_node_list;
class KLN3_relationship_node;
class KLN3_set_g_node;
class KLN3_tc_relationship_cache;
class KLN3_transform_3d;
class KLN3_types_table;
class KLN3_types_tables;
class KLN3_v_node;
class KLN3_variable_g_node;
class KLN3_variable_type_class;
template <typename K, typename V>
class KLN3_hash_table;

// What mutual_coincident reports for each class coincident with both asking
// classes: the common class and the dimension ends of the two coincidences
// at the asking classes (null for a coincidence without a dimension).
struct KLN3_API KLN3_tc_bond_pair {
    KLN3_type_class* common_class = nullptr;
    KLN3_h_node* first_end = nullptr;
    KLN3_h_node* second_end = nullptr;

    KLN3_d_node* d1_node() const;
    KLN3_d_node* d2_node() const;
    // The ends at the common class.
    KLN3_h_node* h1_node() const;
    KLN3_h_node* h2_node() const;
};

// How two classes are held relative to each other (relatively_rigid): 0 not
// rigid; 1 both have a fixed member; 4 they share a rigid set; 2 or 3 their
// shape freedoms are fixed and their position classes have fixed members (2
// when both classes are satisfied); 5 or 6 the same with a shared set.
struct KLN3_API KLN3_tc_relative_rigidity {
    KLN3_type_class* first = nullptr;
    KLN3_type_class* second = nullptr;
    int kind = 0;
    KLN3_set_g_node* set = nullptr;
    double first_radius = 0.0;
    double first_minor_radius = 0.0;
    double second_radius = 0.0;
    double second_minor_radius = 0.0;
};

// A direction class and an angle that fixes a class's direction against it.
struct KLN3_API KLN3_tc_fixed_angle {
    KLN3_type_class* type_class = nullptr;
    double angle = 0.0;
};

class KLN3_API KLN3_type_class : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
protected:
    // A new class appended to the table, numbered from it, with a new empty
    // constrained geometry.
    KLN3_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table);
    // The same with the given constrained value (variable classes).
    KLN3_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                    KLN3_constrained_value* value);
    // A copy of source in another table: its number, cached members, flags,
    // status and a copy of its record; a new member for each member of the
    // source whose geometry carries the flag (all when the flag is null).
    KLN3_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                    KLN3_type_class* source, const KLN3_flag* flag);

public:
    ~KLN3_type_class() override;
    // Erases members, defining bonds and records, frees the lists and the
    // record, and leaves the table.
    void erase() override;

    // The virtual operations of the kinds, in their order.
    virtual KLN3_d_node* add_coincidence(KLN3_type_class* other, KLN3_h_node* h, KLN3_set_g_node* set,
                                         bool implied_by_fixed);
    virtual void add_distance(KLN3_type_class* other, KLN3_h_node* h);
    virtual void add_angle(KLN3_type_class* other, KLN3_h_node* h);
    virtual void add_angle(KLN3_type_class* other, int type, bool rigid, KLN3_set_g_node* set, bool implied_by_fixed);
    virtual KLN3_tc_relationship_cache* coincidence_cache() { return nullptr; }
    virtual KLN3_tc_relationship_cache* perpendicular_cache() { return nullptr; }
    virtual KLN3_tc_relationship_cache* angle_cache() { return nullptr; }
    virtual KLN3_tc_relationship_cache* rigid_angle_cache() { return nullptr; }
    virtual void just_constructed() { update(); }
    virtual void update();
    virtual void update_geometry_coi_data() {}
    virtual KLN3_variable_type_class* variable_type_class() { return nullptr; }
    virtual int variable_type() const { return 0; }
    virtual KLN3_geom_type_class* geom_type_class() { return nullptr; }
    virtual void add_to_coincidence_cache(KLN3_relationship_node* n) { (void)n; }
    virtual void remove_from_coincidence_cache(KLN3_relationship_node* n, bool also_partner) { (void)n, (void)also_partner; }
    virtual void add_to_perpendicular_cache(KLN3_relationship_node* n) { (void)n; }
    virtual void remove_from_perpendicular_cache(KLN3_relationship_node* n, bool also_partner) { (void)n, (void)also_partner; }
    virtual void add_to_angle_cache(KLN3_relationship_node* n) { (void)n; }
    virtual void remove_from_angle_cache(KLN3_relationship_node* n, bool also_partner) { (void)n, (void)also_partner; }
    virtual void add_to_rigid_angle_cache(KLN3_relationship_node* n) { (void)n; }
    virtual void remove_from_rigid_angle_cache(KLN3_relationship_node* n, bool also_partner) { (void)n, (void)also_partner; }
    virtual void remove_relationships() {}
    virtual void remove_fixed_relationships() {}
    virtual void remove_set_relationships(KLN3_set_g_node* set) { (void)set; }
    virtual void fix_up_bonds_and_relationships() {}
    virtual void erasing(KLN3_basic_g_node* g);
    virtual void detach_relationships();
    virtual void attach_relationships();
    virtual void null_all_relationships();
    virtual KLN3_coincidence_node_list** cois_to_bigger() { return nullptr; }
    virtual KLN3_coincidence_node_list* cois_to_bigger(int code) { (void)code; return nullptr; }
    virtual KLN3_coi_node_list** cois_to_smaller() { return nullptr; }
    virtual KLN3_coi_node_list* cois_to_smaller(int code) { (void)code; return nullptr; }
    virtual KLN3_distance_node_list* distance_nodes() { return nullptr; }
    virtual bool coincident(KLN3_type_class* other, bool active_only, KLN3_d_node** out);
    virtual KLN3_h_node* coincident_bond_end(KLN3_type_class* other) { (void)other; return nullptr; }
    virtual KLN3_relationship_node* coincident_relationship(KLN3_type_class* other, bool active_only,
                                                           KLN3_d_node** out);
    virtual KLN3_angled_node* perpendicular(KLN3_type_class* other, bool active_only)
    {
        (void)other, (void)active_only;
        return nullptr;
    }
    virtual KLN3_h_node* distanced(bool rigid_only, KLN3_type_class* other)
    {
        (void)rigid_only, (void)other;
        return nullptr;
    }
    virtual KLN3_distance_node* distanced(KLN3_type_class* other, bool active_only)
    {
        (void)other, (void)active_only;
        return nullptr;
    }
    virtual bool symmetric(KLN3_type_class* other, KLN3_type_class* axis_class, bool check_active);
    virtual bool can_be_perpendicular(KLN3_type_class* other) { (void)other; return true; }
    virtual KLN3_type_class* mutual_perpendicular(KLN3_type_class* other, bool active_only)
    {
        (void)other, (void)active_only;
        return nullptr;
    }
    virtual int mutual_perpendiculars(KLN3_type_class* other, KLN3_tc_stack<KLN3_type_class*>* out)
    {
        (void)other, (void)out;
        return 0;
    }
    virtual bool mutual_coincident(KLN3_type_class* other, int code, KLN3_tc_stack<KLN3_tc_bond_pair*>* out,
                                   KLN3_type_class* restricting, bool active_only)
    {
        (void)other, (void)code, (void)out, (void)restricting, (void)active_only;
        return false;
    }
    virtual KLN3_type_class* common_plane(KLN3_type_class* other) { (void)other; return nullptr; }
    virtual KLN3_angled_node* rigidly_angled(KLN3_type_class* other) { (void)other; return nullptr; }
    virtual KLN3_angled_node* angled(KLN3_type_class* other) { (void)other; return nullptr; }
    virtual bool rigid_distanced(KLN3_type_class* other, double* value, KLN3_d_node** d, KLN3_g_node** g1,
                                 KLN3_g_node** g2, int* half_space)
    {
        (void)other, (void)value, (void)d, (void)g1, (void)g2, (void)half_space;
        return false;
    }
    virtual void include(KLN3_type_class* other);
    virtual KLN3_angled_node_list* perpendicular_to() { return nullptr; }
    virtual KLN3_angled_node_list* angled_to() { return nullptr; }
    virtual KLN3_angled_node_list* rigid_angled_to() { return nullptr; }
    virtual bool can_be_merged(KLN3_type_class* other);
    virtual bool can_be_coincident(KLN3_type_class* other) { (void)other; return true; }
    virtual KLN3_equal_size* defining_r_node(int dimension_type) { (void)dimension_type; return nullptr; }
    virtual int internal_fc_state(int dimension_type, double* value)
    {
        (void)dimension_type, (void)value;
        return 5;
    }
    virtual KLN3_v_node* internal_freedom_class(int dimension_type) { (void)dimension_type; return nullptr; }
    virtual KLN3_variable_g_node* variable_internal_freedom(int dimension_type)
    {
        (void)dimension_type;
        return nullptr;
    }
    virtual bool excited_internal_freedoms(int dimension_type, double* low, double* high)
    {
        (void)dimension_type, (void)low, (void)high;
        return false;
    }
    virtual KLN3_g_node* rigid_if_deps(int dimension_type, KLN3_tc_stack<KLN3_v_node*>* out, bool follow_groups)
    {
        (void)dimension_type, (void)out, (void)follow_groups;
        return nullptr;
    }
    virtual void copy_relations(bool all);
    virtual KLN3_angled_node* angled_node_for_bond(KLN3_h_node* h) { (void)h; return nullptr; }
    virtual KLN3_angled_node_list* angled_node_list_for_bond(int type, bool rigid)
    {
        (void)type, (void)rigid;
        return nullptr;
    }
    virtual KLN3_angled_node_list* angled_node_list_for_bond(KLN3_h_node* h) { (void)h; return nullptr; }
    virtual KLN3_coincidence_node_list* coincidence_node_list_for_bond(int code) { (void)code; return nullptr; }
    virtual KLN3_coincidence_node_list* coincidence_node_list_for_bond(KLN3_h_node* h) { (void)h; return nullptr; }
    virtual KLN3_coi_node_list* coi_node_list_for_bond(int code) { (void)code; return nullptr; }
    virtual KLN3_coi_node_list* coi_node_list_for_bond(KLN3_h_node* h) { (void)h; return nullptr; }
    virtual KLN3_rel_node_list* relationship_node_list_for_bond(int code, int type, bool rigid)
    {
        (void)code, (void)type, (void)rigid;
        return nullptr;
    }
    virtual void reactivate_relationship_nodes() {}
    virtual bool satisfied(bool fixed_only) { (void)fixed_only; return false; }
    virtual bool clear_passives();
    virtual bool empty() const;
    virtual void collect_sets(KLN3_tc_stack<KLN3_set_g_node*>* sets, KLN3_tc_stack<KLN3_g_node*>* members,
                              bool active_only)
    {
        (void)sets, (void)members, (void)active_only;
    }
    virtual void reinit_coplanar_classes() {}
    virtual void set_effectively_fixed(KLN3_g_node* g, KLN3_at_status mode, KLN3_geometry* geometry)
    {
        (void)g, (void)mode, (void)geometry;
    }
    virtual void set_classes_of_effectively_fixed_geometry() {}
    virtual void reset_effectively_fixed_status() { m_effectively_fixed = false; }
    virtual KLN3_geometry* effectively_fixed_geometry() { return nullptr; }
    virtual KLN3_geometry* fixed_geometry() { return nullptr; }
    virtual void set_actually_fixed(KLN3_basic_g_node* g) { (void)g, update(); }
    virtual bool perpendicular_excited_by_dimension() { return false; }

    // Fields and derived values.
    KLN3_i_partition* partition() const { return m_partition; }
    KLN3_type_node_list* members() { return &m_members; }
    const KLN3_type_node_list* cmembers() const { return &m_members; }
    KLN3_type_node* head_member() const { return m_members.head(); }
    int n_active_members() const { return m_members.n_ap_active(); }
    int class_number() const { return m_class_number; }
    void set_class_number(int n) { m_class_number = n; }
    KLN3_tc_h_node_list* tch_nodes() const { return m_tch_nodes; }
    KLN3_tc_h_node_list* tch_list() const { return m_tch_nodes; }
    KLN3_tc_ladder_node_list* tc_ladder_node_list() const { return m_ladder_nodes; }
    KLN3_tc_def_node_list* defining_bonds() { return &m_defining_bonds; }
    KLN3_basic_g_node* cached_fixed_member() const { return m_cached_fixed_member; }
    KLN3_basic_g_node* cached_non_6_fixed_member() const { return m_cached_non_6_fixed_member; }
    bool effectively_fixed() const { return m_effectively_fixed; }
    void set_effectively_fixed() { m_effectively_fixed = true; }
    KLN3_constrained_freedom* constrained_freedom() const { return m_constrained_freedom; }
    KLN3_constrained_geometry* constrained_geometry() const;
    KLN3_constrained_value* constrained_value() const;
    KLN3_type_class* sibling() const { return m_sibling; }
    void set_sibling(KLN3_type_class* c) { m_sibling = c; }
    bool has_ladder_third_node() const { return m_has_ladder_third_node; }
    void set_has_ladder_third_node(bool b) { m_has_ladder_third_node = b; }
    bool tree_node_valid() const { return m_tree_node_valid; }
    int status() const { return m_status; }
    KLN3_types_table* table() const;
    KLN3_types_tables* tables() const;
    int g_comp() const;
    int tt_type() const;
    bool all_resolved() const;
    bool simple_class() const;
    KLN3_type_class* next() const { return static_cast<KLN3_type_class*>(KLN3_node::next()); }

    // The freedom-constrained state and its tests.
    int fc_state() const;
    bool free() const { return fc_state() == 0; }
    bool excited_by_dimension() const { return fc_state() == 1 || fc_state() == 2; }
    bool fully_defined() const { return fc_state() == 2; }
    bool fixed() const { return fc_state() == 3; }
    bool defined() const { return fc_state() == 2 || fc_state() == 3; }
    bool includes_contradiction() const { return fc_state() == 5; }

    // Defining bonds and ladder records.
    void add_defining_bond(KLN3_d_node* d);
    bool ladder_bonds_apply() const;

    // The class of the first member's geometry for a sub-component code.
    KLN3_type_class* type_class(int code);
    KLN3_type_class* type_class(int code, int family);

    // Fixed, preferred and resolved members.
    bool can_use_cached_data() const;
    KLN3_basic_g_node* determine_fixed_member(bool exclude_6);
    KLN3_basic_g_node* get_cached_fixed_member(bool exclude_6) const;
    KLN3_basic_g_node* fixed_basic_member(bool exclude_6, bool use_cache);
    KLN3_g_node* fixed_member(bool exclude_6 = false, bool use_cache = true);
    bool has_fixed_member();
    KLN3_g_node* preferred_member(bool include_passive, bool flag = false);
    KLN3_g_node* simplest_node(int graph_number);
    KLN3_basic_g_node* resolved_basic_member();
    KLN3_g_node* resolved_member();
    KLN3_g_node* tree_node(KLN3_g_node* like);
    KLN3_g_node* compute_tree_node(KLN3_g_node* like);
    void make_tree_node_invalid() { m_tree_node_valid = false; }
    void regenerate_fixed_geometry();
    void transform_fixed_geometry(const KLN3_transform_3d& t);

    // Upkeep on edits.
    void update_type_classes(KLN3_g_node* g);
    void update_cached_fixed_member(KLN3_basic_g_node* g);
    bool on_erase_h_node(KLN3_h_node* h);
    void type_node_moved_to(KLN3_type_class* target, KLN3_tc_stack<KLN3_type_node*>* moved);
    void bond_moved_to(KLN3_h_node* h, KLN3_type_class* target);
    void renumber(int number);
    bool update_geometry_classes() const;
    bool update_geometry_cois() const;

    // Splitting.
    void split(KLN3_type_class* other, KLN3_g_node* g);
    void split(KLN3_g_node* g);
    void connect();
    void remove_specified_relationships(KLN3_tc_stack<KLN3_set_g_node*>& sets, bool check_fixed);
    bool check_connectivity() const { return true; }
    bool check_simple_connectivity() const { return true; }
    bool check_bonds() const { return true; }
    bool check_circle_connectivity();
    bool check_simple_radial_connectivity();
    bool check_torus_connectivity();

    // Merging and relationships.
    bool merge_relationships(KLN3_type_class* other, KLN3_rel_node_list* list, KLN3_rel_node_list* other_list);
    void set_excited_by_dimension();
    void set_excited_by_dimension(const KLN3_constrained_freedom& f);
    void set_effectively_fixed(KLN3_variable_g_node* v);
    void set_worse_status(int status);
    KLN3_relationship_node* existing_relationship(int type, bool rigid, KLN3_type_class* other);
    void add_constraint(KLN3_type_class* other, KLN3_h_node* h);
    void add_constraint(int type, bool rigid, KLN3_set_g_node* set, bool implied_by_fixed, KLN3_type_class* other);
    void impose_relationships(KLN3_type_class* other, bool fixed, int type);
    bool record_direct_constraint(int type, KLN3_type_class* other);
    KLN3_rel_node_list* relationship_node_list_for_bond(KLN3_h_node* h);
    void set_be_constrained_to(KLN3_type_class* other, int type, KLN3_tc_stack<KLN3_type_class*>* out, bool both);
    bool will_be_constrained_to(KLN3_type_class* other, int* type) const;
    void reset_be_constrained_to();

    // Structural queries.
    KLN3_tc_relative_rigidity relatively_rigid(KLN3_type_class* other);
    bool rigidly_related(int type, KLN3_type_class* other, KLN3_set_g_node** out_set);
    KLN3_set_g_node* common_set(KLN3_type_class* second, KLN3_type_class* third);
    bool common_sets(KLN3_type_class* other, KLN3_tc_stack<KLN3_set_g_node*>* out);
    KLN3_set_g_node* in_set();
    KLN3_set_g_node* within_set();
    KLN3_g_node* gnode_in_set(KLN3_set_g_node* set, KLN3_g_node* excluded);
    bool symmetric_about(KLN3_type_class* other, KLN3_tc_stack<KLN3_type_class*>* out, bool check_active);
    KLN3_type_class* symmetric_to(KLN3_type_class* plane_class);
    KLN3_g_node* symmetry_axis();
    bool self_symmetric(KLN3_type_class* plane_class);
    bool path_between(KLN3_g_node* g1, KLN3_g_node* g2);
    void collect_path(KLN3_g_node* g1, KLN3_g_node* g2, KLN3_tc_stack<KLN3_v_node*>* out);
    bool variable_path(KLN3_variable_g_node* first, KLN3_variable_g_node* second,
                       KLN3_tc_stack<KLN3_v_node*>* out);
    bool effectively_fixed_defining(KLN3_h_node* h);
    KLN3_d_node* directly_constrained(int type, KLN3_type_class* other);
    KLN3_h_node* constrained(KLN3_type_class* other, int type, bool active_only);
    KLN3_h_node* constrained(int type, bool fixed, KLN3_type_class* other, KLN3_d_node* excluded, bool any_state);
    void collect_defining_bonds(KLN3_tc_stack<KLN3_d_node*>* out);
    void collect_unresolved_members(KLN3_tc_stack<KLN3_g_node*>* out, KLN3_g_node* like);
    void stack_will_move_nodes(KLN3_tc_stack<KLN3_g_node*>* out);
    bool coplanar(KLN3_type_class* other);
    bool same_direction_class(KLN3_type_class* other);
    // The representative member: own component equal to the class's code,
    // else the smallest own component code below 0x8000.
    KLN3_g_node* representative_member();

    // Constraints between classes.
    void constrain_to(KLN3_types_tables* tables, int code, int type,
                      bool (*filter)(KLN3_type_class*, KLN3_type_class*));

protected:
    // State changes of the constrained freedom.
    void merge(const KLN3_constrained_freedom& f);
    void merge_states(int state);
    void now_contradicted();
    // Sets the contradicted state, reporting it when new.
    void become_contradicted();
    // The base of include: members, records and freedom.
    void include_base(KLN3_type_class* other);
    // Bond records: move each to the class of its end's geometry.
    void fix_up_tch_nodes(KLN3_tc_stack<KLN3_type_class*>* out_classes, KLN3_tc_stack<KLN3_h_node*>* out_h,
                          KLN3_tc_stack<KLN3_type_class*>* out_other);
    // fix_up_tch_nodes, the lists' fix-up, then the relations of the moved
    // records that have none.
    void fix_up_bonds(KLN3_rel_node_list* const* lists, int n);
    void replace_constrained_freedom(KLN3_constrained_freedom* f);
    bool in_cache_family() const;

private:
    friend class KLN3_type_node;
    friend class KLN3_types_table;
    friend class KLN3_relationship_node;

    void split_simple_class(KLN3_type_class* other, KLN3_g_node* g, KLN3_tc_stack<KLN3_type_class*>* out);
    void split_direct(KLN3_type_class* other, KLN3_tc_stack<KLN3_type_class*>* out);
    void split_super_class(int code);
    bool fixed_not_dragged_member_before(KLN3_type_node* n) const;

    KLN3_i_partition* m_partition;
    KLN3_type_node_list m_members;
    int m_class_number;
    KLN3_tc_h_node_list* m_tch_nodes;
    KLN3_basic_g_node* m_cached_fixed_member = nullptr;
    KLN3_basic_g_node* m_cached_non_6_fixed_member = nullptr;
    bool m_effectively_fixed = false;
    KLN3_constrained_freedom* m_constrained_freedom;
    KLN3_type_class* m_sibling = nullptr;
    KLN3_hash_table<KLN3_type_class*, int>* m_be_constrained_to = nullptr;
    bool m_has_ladder_third_node = false;
    KLN3_tc_ladder_node_list* m_ladder_nodes;
    bool m_tree_node_valid = false;
    KLN3_g_node* m_cached_tree_node = nullptr;
    KLN3_tc_def_node_list m_defining_bonds;
    int m_status = 0;
};

// A direction or position class, which may hold a copy of a fixed member's
// geometry.
class KLN3_API KLN3_geom_type_class : public KLN3_type_class {
protected:
    KLN3_geom_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table)
        : KLN3_type_class(g, partition, table)
    {
    }
    KLN3_geom_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                         KLN3_type_class* source, const KLN3_flag* flag);

public:
    ~KLN3_geom_type_class() override;

    KLN3_geom_type_class* geom_type_class() override { return this; }
    void erasing(KLN3_basic_g_node* g) override;
    void include(KLN3_type_class* other) override;
    void collect_sets(KLN3_tc_stack<KLN3_set_g_node*>* sets, KLN3_tc_stack<KLN3_g_node*>* members,
                      bool active_only) override;
    void set_effectively_fixed(KLN3_g_node* g, KLN3_at_status mode, KLN3_geometry* geometry) override;
    void set_classes_of_effectively_fixed_geometry() override;
    void reset_effectively_fixed_status() override;
    KLN3_geometry* effectively_fixed_geometry() override { return m_fixed_geometry_copy; }
    KLN3_geometry* fixed_geometry() override;
    void set_actually_fixed(KLN3_basic_g_node* g) override;

    KLN3_g_node* fixed_geometry_source() const { return m_fixed_geometry_source; }

protected:
    // The part of include after the base: the other's fixed geometry.
    void include_fixed_geometry(KLN3_type_class* other, bool was_effectively_fixed);

private:
    KLN3_geometry* m_fixed_geometry_copy = nullptr;
    KLN3_g_node* m_fixed_geometry_source = nullptr;
};

// A class of variables made equal (code 0x10000).
class KLN3_API KLN3_variable_type_class : public KLN3_type_class {
public:
    // A new class in the table for variables of the given type.
    KLN3_variable_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                             int variable_type);
    // The copy of a variable class in another table.
    KLN3_variable_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                             KLN3_variable_type_class* source, const KLN3_flag* flag);
    ~KLN3_variable_type_class() override;

    void just_constructed() override {}
    KLN3_variable_type_class* variable_type_class() override { return this; }
    int variable_type() const override { return m_variable_type; }
    bool can_be_merged(KLN3_type_class* other) override;
    bool satisfied(bool fixed_only) override;
    bool clear_passives() override { return false; }

private:
    int m_variable_type;
};

#endif
