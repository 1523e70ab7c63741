#ifndef KLN3_ANALYSIS_POS_TYPE_CLASS_H
#define KLN3_ANALYSIS_POS_TYPE_CLASS_H

// A class of geometries made identical in a positional component: the same
// point, line, plane, circle, sphere, cylinder, cone, torus, ellipse,
// surface, pattern or relative transform. Between position classes the
// constraints make coincidences (a coincidence node in the smaller class's
// list for the bigger code, a coi node in the bigger class's list for the
// smaller code) and distances (a pair of distance nodes). A class of family
// 5 keeps no coincidence lists.

#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/type_class.h"

class KLN3_API KLN3_pos_type_class : public KLN3_geom_type_class {
public:
    KLN3_pos_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table);
    KLN3_pos_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                        KLN3_type_class* source, const KLN3_flag* flag);
    ~KLN3_pos_type_class() override;
    void erase() override;

    KLN3_d_node* add_coincidence(KLN3_type_class* other, KLN3_h_node* h, KLN3_set_g_node* set,
                                 bool implied_by_fixed) override;
    void add_distance(KLN3_type_class* other, KLN3_h_node* h) override;
    KLN3_tc_relationship_cache* coincidence_cache() override;
    void update() override;
    void update_geometry_coi_data() override;
    void add_to_coincidence_cache(KLN3_relationship_node* n) override;
    void remove_from_coincidence_cache(KLN3_relationship_node* n, bool also_partner) override;
    void remove_relationships() override;
    void remove_fixed_relationships() override;
    void remove_set_relationships(KLN3_set_g_node* set) override;
    void fix_up_bonds_and_relationships() override;
    void detach_relationships() override;
    void attach_relationships() override;
    void null_all_relationships() override;
    KLN3_coincidence_node_list** cois_to_bigger() override;
    KLN3_coincidence_node_list* cois_to_bigger(int code) override;
    KLN3_coi_node_list** cois_to_smaller() override;
    KLN3_coi_node_list* cois_to_smaller(int code) override;
    KLN3_distance_node_list* distance_nodes() override { return m_distance_list; }
    bool coincident(KLN3_type_class* other, bool active_only, KLN3_d_node** out) override;
    KLN3_h_node* coincident_bond_end(KLN3_type_class* other) override;
    KLN3_relationship_node* coincident_relationship(KLN3_type_class* other, bool active_only,
                                                   KLN3_d_node** out) override;
    KLN3_h_node* distanced(bool rigid_only, KLN3_type_class* other) override;
    KLN3_distance_node* distanced(KLN3_type_class* other, bool active_only) override;
    bool mutual_coincident(KLN3_type_class* other, int code, KLN3_tc_stack<KLN3_tc_bond_pair*>* out,
                           KLN3_type_class* restricting, bool active_only) override;
    KLN3_type_class* common_plane(KLN3_type_class* other) override;
    bool rigid_distanced(KLN3_type_class* other, double* value, KLN3_d_node** d, KLN3_g_node** g1,
                         KLN3_g_node** g2, int* half_space) override;
    void include(KLN3_type_class* other) override;
    bool can_be_merged(KLN3_type_class* other) override;
    bool can_be_coincident(KLN3_type_class* other) override;
    KLN3_equal_size* defining_r_node(int dimension_type) override;
    int internal_fc_state(int dimension_type, double* value) override;
    KLN3_v_node* internal_freedom_class(int dimension_type) override;
    KLN3_variable_g_node* variable_internal_freedom(int dimension_type) override;
    bool excited_internal_freedoms(int dimension_type, double* low, double* high) override;
    KLN3_g_node* rigid_if_deps(int dimension_type, KLN3_tc_stack<KLN3_v_node*>* out, bool follow_groups) override;
    void copy_relations(bool all) override;
    KLN3_coincidence_node_list* coincidence_node_list_for_bond(int code) override;
    KLN3_coincidence_node_list* coincidence_node_list_for_bond(KLN3_h_node* h) override;
    KLN3_coi_node_list* coi_node_list_for_bond(int code) override;
    KLN3_coi_node_list* coi_node_list_for_bond(KLN3_h_node* h) override;
    KLN3_rel_node_list* relationship_node_list_for_bond(int code, int type, bool rigid) override;
    void reactivate_relationship_nodes() override;
    bool satisfied(bool fixed_only) override;
    void reinit_coplanar_classes() override;

    // Whether this class is the bigger end of a coincidence with other.
    bool contains(KLN3_type_class* other) const;
    bool mark_coincident_classes(int code, const KLN3_flag& f, KLN3_tc_stack<KLN3_type_class*>& marked,
                                 KLN3_type_class* restricting, bool active_only);
    bool collect_common_coincident_classes(int code, const KLN3_flag& f, KLN3_tc_stack<KLN3_tc_bond_pair*>* out,
                                           KLN3_type_class* restricting, bool active_only);
    void update_coplanar_numbers(KLN3_type_class* other);

private:
    // The coincidence (or coi) list of this class towards a code: the coi
    // list when this class contains the code, else the coincidence list.
    KLN3_rel_node_list* list_towards(int code);
    // Every coincidence list, then every coi list, then (with distances) the
    // distance list.
    int relation_lists(KLN3_rel_node_list** out, bool with_distances);
    // Gives every member geometry of class c number n for its alias of c's code.
    static void set_members_coplanar_number(KLN3_type_class* c, int n);

    KLN3_coincidence_node_list** m_bigger_lists = nullptr;
    KLN3_coi_node_list** m_smaller_lists = nullptr;
    KLN3_distance_node_list* m_distance_list;
    KLN3_tc_relationship_cache* m_coincidence_cache = nullptr;
};

#endif
