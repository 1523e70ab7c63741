#ifndef KLN3_ANALYSIS_DIR_TYPE_CLASS_H
#define KLN3_ANALYSIS_DIR_TYPE_CLASS_H

// A class of directions made parallel (code 1). Its relations to other
// direction classes are perpendicularities, angles and rigid angles (angles
// of fixed value), each a pair of angled nodes; a cache per kind finds the
// relation with a given class.

#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/type_class.h"

class KLN3_API KLN3_dir_type_class : public KLN3_geom_type_class {
public:
    KLN3_dir_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table);
    KLN3_dir_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                        KLN3_type_class* source, const KLN3_flag* flag);
    ~KLN3_dir_type_class() override;
    void erase() override;

    void add_angle(KLN3_type_class* other, KLN3_h_node* h) override;
    void add_angle(KLN3_type_class* other, int type, bool rigid, KLN3_set_g_node* set,
                   bool implied_by_fixed) override;
    KLN3_tc_relationship_cache* perpendicular_cache() override;
    KLN3_tc_relationship_cache* angle_cache() override;
    KLN3_tc_relationship_cache* rigid_angle_cache() override;
    void update() override;
    void add_to_perpendicular_cache(KLN3_relationship_node* n) override;
    void remove_from_perpendicular_cache(KLN3_relationship_node* n, bool also_partner) override;
    void add_to_angle_cache(KLN3_relationship_node* n) override;
    void remove_from_angle_cache(KLN3_relationship_node* n, bool also_partner) override;
    void add_to_rigid_angle_cache(KLN3_relationship_node* n) override;
    void remove_from_rigid_angle_cache(KLN3_relationship_node* n, bool also_partner) override;
    void remove_relationships() override;
    void remove_fixed_relationships() override;
    void remove_set_relationships(KLN3_set_g_node* set) override;
    void fix_up_bonds_and_relationships() override;
    void detach_relationships() override;
    void attach_relationships() override;
    void null_all_relationships() override;
    KLN3_angled_node* perpendicular(KLN3_type_class* other, bool active_only) override;
    bool can_be_perpendicular(KLN3_type_class* other) override;
    KLN3_type_class* mutual_perpendicular(KLN3_type_class* other, bool active_only) override;
    int mutual_perpendiculars(KLN3_type_class* other, KLN3_tc_stack<KLN3_type_class*>* out) override;
    KLN3_angled_node* rigidly_angled(KLN3_type_class* other) override;
    KLN3_angled_node* angled(KLN3_type_class* other) override;
    void include(KLN3_type_class* other) override;
    KLN3_angled_node_list* perpendicular_to() override { return &m_perpendicular_nodes; }
    KLN3_angled_node_list* angled_to() override { return &m_angle_nodes; }
    KLN3_angled_node_list* rigid_angled_to() override { return &m_rigid_angle_nodes; }
    bool can_be_merged(KLN3_type_class* other) override;
    void copy_relations(bool all) override;
    KLN3_angled_node* angled_node_for_bond(KLN3_h_node* h) override;
    KLN3_angled_node_list* angled_node_list_for_bond(int type, bool rigid) override;
    KLN3_angled_node_list* angled_node_list_for_bond(KLN3_h_node* h) override;
    KLN3_rel_node_list* relationship_node_list_for_bond(int code, int type, bool rigid) override;
    void reactivate_relationship_nodes() override;
    bool satisfied(bool fixed_only) override;
    bool perpendicular_excited_by_dimension() override;

    // Merging tests.
    bool angled_to_fixed_class();
    bool perpendiculars_to_fixed(KLN3_tc_stack<KLN3_angled_node*>* out);
    bool fixed_angles(KLN3_tc_stack<KLN3_tc_fixed_angle*>* out);

private:
    // Makes (or re-homes) a relation of one angle type with the other class.
    void make_angle_relation(KLN3_tc_angle_type kind, KLN3_h_node* h, KLN3_type_class* other,
                             KLN3_set_g_node* set, bool implied_by_fixed);
    KLN3_angled_node_list* list_of(KLN3_tc_angle_type kind);
    KLN3_tc_relationship_cache*& cache_of(KLN3_tc_angle_type kind);
    // Whether an excited class (this) can be perpendicular to a fixed one.
    bool excited_can_be_perpendicular(KLN3_type_class* fixed_class);
    // The partner classes of the perpendicular list, marked.
    void mark_perpendicular_classes(const KLN3_flag& f, KLN3_tc_stack<KLN3_type_class*>& marked, bool active_only);

    KLN3_angled_node_list m_perpendicular_nodes;
    KLN3_angled_node_list m_angle_nodes;
    KLN3_angled_node_list m_rigid_angle_nodes;
    KLN3_tc_relationship_cache* m_perpendicular_cache = nullptr;
    KLN3_tc_relationship_cache* m_angle_cache = nullptr;
    KLN3_tc_relationship_cache* m_rigid_angle_cache = nullptr;
};

// Whether the first members' geometries of two classes share a direction
// class (a filter of the table constraints).
KLN3_API bool KLN3_same_direction_callback(KLN3_type_class* a, KLN3_type_class* b);

#endif
