#ifndef KLN3_GRAPH_CACHED_DATA_H
#define KLN3_GRAPH_CACHED_DATA_H

// The per-partition index of the nodes of a partition: one reference list
// per geometry type, one reference container per dimension type (and one
// each for equations, inequalities and radius nodes), and a few counters.
// Passes ask it whether a partition has any circles, how many distance
// dimensions it has or which equations it holds, without scanning the
// graph. Every node of the partition keeps itself registered through a
// reference node (kln3/nodes/ref_node.h).
//
// Lists and containers are made on first request and owned here; a count
// never makes a list, and a type without a list answers null or zero.

#include "kln3/base/globals.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_i_graph;
class KLN3_ref_bg_node_list;
class KLN3_ref_v_node_container;
class KLN3_ref_v_node_list;
class KLN3_v_node;

class KLN3_API KLN3_cached_data : public KLN3_GLOBALS_ACCESSOR {
public:
    // The largest geometry type and dimension type indexed, plus one.
    static constexpr int n_geometry_slots = 30;
    static constexpr int n_dimension_slots = 133;

    KLN3_cached_data(KLN3_kln3_globals& g, KLN3_i_graph* owner);
    KLN3_cached_data(const KLN3_cached_data&) = delete;
    KLN3_cached_data& operator=(const KLN3_cached_data&) = delete;
    ~KLN3_cached_data();

    // Counters kept by the reference nodes as they join and leave.
    void add(KLN3_basic_g_node* node);
    void remove(KLN3_basic_g_node* node);
    void add(KLN3_v_node* node);
    void remove(KLN3_v_node* node);

    // The reference list of a geometry type (made when missing; null for a
    // type without a list: 18, 22, 25, 28 and 30 and above).
    KLN3_ref_bg_node_list* g_node_ref_list(int geometry_type);
    KLN3_ref_bg_node_list* array_pattern_bg_ref_list() { return g_node_ref_list(29); }
    KLN3_ref_bg_node_list* ladder_class_bg_ref_list() { return g_node_ref_list(24); }
    KLN3_ref_bg_node_list* relative_trans_ref_list() { return g_node_ref_list(19); }
    KLN3_ref_bg_node_list* variable_g_node_ref_list();
    // The list of a dimension type's container (both made when missing;
    // null for a type without a container), and of the equation,
    // inequality and radius containers.
    KLN3_ref_v_node_list* d_node_ref_list(int dimension_type);
    KLN3_ref_v_node_list* equation_ref_list();
    KLN3_ref_v_node_list* inequality_ref_list();
    KLN3_ref_v_node_list* r_node_ref_list();

    // Counts of the lists (0 when there is none) and their tests.
    int number_of_g_nodes(int geometry_type) const;
    int number_of_d_nodes(int dimension_type) const;
    int number_of_equations() const;
    int number_of_inequalities() const;
    int number_of_r_nodes() const;
    int number_of_variable_g_nodes() const;
    int number_of_e_nodes() const { return number_of_inequalities() + number_of_equations(); }
    bool any_g_nodes_exist(int geometry_type) const { return number_of_g_nodes(geometry_type) > 0; }
    bool any_d_nodes_exist(int dimension_type) const { return number_of_d_nodes(dimension_type) > 0; }
    bool any_r_nodes_exist() const { return number_of_r_nodes() > 0; }
    bool any_variable_g_nodes_exist() const { return number_of_variable_g_nodes() > 0; }
    bool any_e_nodes_exist() const { return number_of_e_nodes() > 0; }
    // Any plane, cylinder, sphere, cone, torus, sweep, spin, parametric or
    // spline surface (a sweep spline surface does not count).
    bool any_surfaces() const;
    // An active distance, angle or internal 129/130 dimension without a
    // fixed value (the containers' lists read up to their first passive
    // entry; missing containers count as empty and are not made).
    bool any_non_rigid_dimensions() const;

    int number_of_rigid_bounded_dimensions() const { return rigid_bounded_; }
    int number_of_non_rigid_bounded_dimensions() const { return non_rigid_bounded_; }
    int number_of_pf() const { return pf_; }

    KLN3_i_graph* owner() const { return owner_; }

    // The slot of a geometry type's list and of a dimension type's
    // container; -1 for a type without one. Types 129 and 130 share a slot.
    static int geometry_slot(int geometry_type);
    static int dimension_slot(int dimension_type);

private:
    static int count_of(const KLN3_ref_bg_node_list* list);
    static int count_of(const KLN3_ref_v_node_container* container);
    KLN3_ref_v_node_list* list_of(KLN3_ref_v_node_container** container);

    KLN3_i_graph* owner_;
    KLN3_ref_bg_node_list* g_lists_[n_geometry_slots] = {};
    KLN3_ref_bg_node_list* variable_list_ = nullptr;
    KLN3_ref_v_node_container* d_containers_[n_dimension_slots] = {};
    KLN3_ref_v_node_container* equations_ = nullptr;
    KLN3_ref_v_node_container* inequalities_ = nullptr;
    KLN3_ref_v_node_container* r_nodes_ = nullptr;
    int rigid_bounded_ = 0;
    int non_rigid_bounded_ = 0;
    int pf_ = 0;
};

#endif
