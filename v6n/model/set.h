#ifndef V6N_MODEL_SET_H
#define V6N_MODEL_SET_H

// V6N_set: the engine's body, a collection of faces, free (wire) edges and
// vertices whose geometry the host supplies. Every set is also an instance
// set whose defining set is itself. One class serves four roles:
// - an ordinary set (copy set null, type 0): placed in the world by itself;
// - a reference set (copy set is the set itself, type 1): placed only
//   through the instance sets made of it;
// - a replica of a reference set (copy set is the reference set, type 2):
//   a copy lent to an instance that needs its own;
// - a group (the is-group flag set): a set that only collects instance sets.
//
// A set owns its faces, free edges and vertices through the model; its
// destructor does not delete faces and edges: unload() hands them out and
// the caller deletes them.

#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/model/instance_set.h"
#include "v6n/model/typed_stacks.h"
#include "v6n_export.h"

class V6N_face;
class V6N_facetted_face;
class V6N_vertex;
class V6N_edge;
class V6N_fin;
class V6N_prop;
class V6N_JX_pair_instantiation;
class VZ_bispan_boxes_tree;
class V6N_primitive_table;
class V6N_Set_demand_unload_manager;

// The kind of a set, as type() answers it.
enum VZN_set_type : int { VZN_ORDINARY_SET = 0, VZN_REFERENCE_SET = 1, VZN_REPLICA_SET = 2 };

// Enters every face of the set, the edge of each of its fins and props, and
// every free edge under its original (unless the original is already a
// key): the pair table of an instance standing on the set.
V6N_API void V6N_set_fill_pair_table(V6N_set* set, V6N_primitive_table* table);

// The three-valued answers kept by sets.
constexpr int V6N_SET_ANSWER_YES = 0;
constexpr int V6N_SET_ANSWER_NO = 1;
constexpr int V6N_SET_ANSWER_UNKNOWN = 2;

class V6N_API V6N_set : public V6N_instance_set {
public:
    // An empty set of the world; a replica passes its reference set as
    // original.
    V6N_set(V6N_AG* ap, int tag, VZ_world* world, V6N_primitive* original);

    // ---- Overrides -------------------------------------------------------------
    ~V6N_set() override;
    VZ_box3* set_box() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_transform3* frustum_transform() const override { return frustum_transform_; }
    void determine_hierarchical_analytic_status() override;
    void create_vertices() override;
    void erase_rnv_data() override;
    void erase_ylt_data() override;
    V6N_instance_set* actual_set() override;
    bool jpq_excluded_faces() const override;
    bool hidden_changed() const override;
    void set_hidden_changed(bool on) override;
    bool changed_by_vz_compute() const override;
    V6N_Demand_unload_manager* get_unload_manager() override;

    // ---- Kind ------------------------------------------------------------------
    VZN_set_type type() const;
    bool in_instance_position() const { return type() == VZN_ORDINARY_SET; }
    bool is_group() const { return is_group_; }
    void set_is_group(bool on) { is_group_ = on; }
    V6N_set* copy_set() const { return copy_set_; }
    void set_copy_set(V6N_set* set) { copy_set_ = set; }
    V6N_instance_set* instance_set() const { return instance_set_; }
    void set_instance_set(V6N_instance_set* instance) { instance_set_ = instance; }

    // ---- Topology --------------------------------------------------------------
    V6N_face_stack* get_faces() { return &faces_; }
    V6N_edge_stack* get_edges() { return &free_edges_; }
    V6N_edge_stack* get_self_ints() { return &self_ints_; }
    V6N_edge_stack* get_cached_fin_edges() { return &cached_fin_edges_; }
    V6N_vertex_stack* get_vertex_cache() { return &vertices_; }
    V6N_vertex_stack* get_external_vertices() { return &external_vertices_; }
    V6N_instance_set_stack* get_sets() const { return member_sets_; }
    // Gathers edges of the kinds asked for onto `out` (when given) and
    // answers how many.
    int get_edges(V6N_edge_stack* out, bool fin_edges, bool prop_edges, bool silhouette_edges, bool free_edges,
                  bool all_prop_edges, V6N_instance_set* instance);
    bool get_faces_as_primitive_stack(V6N_primitive_stack* out, bool non_corrupt_only);
    bool get_free_edges_as_primitive_stack(V6N_primitive_stack* out, bool non_corrupt_only);
    int get_non_corrupt_faces(V6N_face_stack* out);
    int get_non_corrupt_free_edges(V6N_edge_stack* out);
    bool any_corrupt_faces();
    bool any_corrupt_free_edges();
    int get_lone_fins(V6N_edge_stack* out);
    // The set has faces, free edges or external vertices.
    bool normal_geometry_present() const;
    // The set has faces or free edges.
    bool is_loaded() const;
    bool facets_only();
    bool light_analytics_only();
    bool is_solid();
    bool ray_intersection(const VZ_ray3& ray, bool& hit, V6N_face_stack* hit_faces, VZ_stack* parameters,
                          double* start, V6N_face_stack* crossed_faces);
    bool checked_omitted_faces() const { return (get_logicals() & V6N_LOGICAL_CHECKED_OMITTED_FACES) != 0; }
    void checked_omitted_faces(bool on) { write_logical(V6N_LOGICAL_CHECKED_OMITTED_FACES, on); }

    // Adding members.
    void add_face(V6N_face* face) { faces_.push(face); }
    void add_free_edge(V6N_edge* edge) { free_edges_.push(edge); }
    void add_vertex(V6N_vertex* vertex) { vertices_.push(vertex); }
    bool has_vertex_cache() const { return !vertices_.empty(); }

    // ---- Groups ------------------------------------------------------------------
    // False for this set itself, on a reference set, or when this set has any
    // face, free edge or external vertex; else adds the member.
    bool add_set(V6N_instance_set* member);
    void release_my_sets();
    void delete_my_sets();
    bool transform_group(const double matrix[4][4]);

    // ---- Counters, flags and pointers -----------------------------------------------
    bool simplification_attempted() const { return simplification_attempted_; }
    void set_simplification_attempted(bool on) { simplification_attempted_ = on; }
    // Sets simplification attempted from the world's simplification modes.
    void set_simplification_attempted_from_world();
    bool collides() const { return collides_; }
    void set_collides(bool on) { collides_ = on; }
    bool get_frep_closed() const { return frep_closed_; }
    void set_frep_closed(bool on) { frep_closed_ = on; }
    bool has_facets() const { return has_facets_; }
    void set_has_facets(bool on) { has_facets_ = on; }
    int num_generic_faces() const { return num_generic_faces_; }
    int num_generic_fin_edges() const { return num_generic_fin_edges_; }
    void add_generic_face() { ++num_generic_faces_; }
    void remove_generic_face() { --num_generic_faces_; }
    void add_generic_fin_edge() { ++num_generic_fin_edges_; }
    void remove_generic_fin_edge() { --num_generic_fin_edges_; }
    int get_num_instances() const { return num_instances_; }
    void set_num_instances(int n) { num_instances_ = n; }
    // One more instance; the second one puts the set into its own pool.
    void added_instance();
    // One fewer, never below 0.
    void erased_instance();
    bool is_vz_uptodate() const { return vz_uptodate_; }
    void set_vz_uptodate(bool on) { vz_uptodate_ = on; }
    int solid_state() const { return solid_state_; }
    void set_solid_state(int state) { solid_state_ = state; }
    int has_lod1() const { return has_lod1_; }
    VZ_box3* lod1_box() { return &lod1_box_; }
    VZ_transform3* lod1_trans() { return &lod1_trans_; }
    bool is_box_nrep() const { return box_is_nrep_; }
    void is_box_nrep(bool on) { box_is_nrep_ = on; }
    V6N_JX_pair_instantiation* get_instantiator() const { return instantiator_; }
    void set_instantiator(V6N_JX_pair_instantiation* p) { instantiator_ = p; }
    VZ_bispan_boxes_tree* bispan_boxes_tree() const { return bispan_tree_; }
    V6N_mutex* bispan_tree_mutex() { return &bispan_tree_mutex_; }
    // Drops the face box tree (built by the box trees of the free-form layer).
    void destroy_face_boxes_tree();
    bool small_edge_removal_applied() const { return small_edge_removal_applied_; }
    void set_small_edge_removal_applied(bool on) { small_edge_removal_applied_ = on; }
    int tolerant_geometries_state() const { return tolerant_geometries_state_; }
    void set_tolerant_geometries_state(int state) { tolerant_geometries_state_ = state; }
    V6N_mutex* vertex_creation_mutex() { return &vertex_creation_mutex_; }
    V6N_mutex* replica_mutex() { return &replica_mutex_; }
    V6N_facetted_face* netface() const { return netface_; }
    VZ_transform3* original_transforms() const { return original_transforms_; }

    // ---- Loading, transforms and change -----------------------------------------------
    bool load();
    void unload(V6N_primitive_table* removed);
    void transform_geometry(VZ_transform3* transform);
    void replace_transforms(VZ_transform3* my, VZ_transform3* frustum);
    void cache_original_transforms();
    void restore_transforms_from_cache();
    void geometry_changed(VZ_transform3* transform);
    void blowup_vertex_cache();
    bool destroy_vertices();
    bool recreate_vertices();
    void delete_external_vertices();

    // ---- Boxes and representations ----------------------------------------------------
    bool ensure_nrep_box();
    bool ensure_frep_box();
    bool ensure_active_rep_box();
    bool use_facetted_rep() const;
    V6N_facetted_face* ensure_netface();
    bool make_net();
    bool ensure_facetted_rep();
    bool ensure_active_rep();
    bool ensure_lod1();

    // ---- Replicas ------------------------------------------------------------------------
    V6N_set* make_replica_set();
    V6N_set* quick_replicate_set();
    void erase_replica_sets();
    void erase_replica_prims();
    V6N_set_stack* replica_sets();
    V6N_primitive* find_replica_of(V6N_primitive* primitive);
    void add_self_int_to_replicas(V6N_edge* edge, V6N_face* face1, V6N_face* face2, V6N_prop* prop1,
                                  V6N_prop* prop2);
    void add_replica_self_int(V6N_edge* edge, V6N_face* face1, V6N_face* face2, V6N_prop* prop1, V6N_prop* prop2);
    void remove_fin(V6N_fin* fin);
    void reconcile_cvecs_and_curves();

    // ---- Instantiation ---------------------------------------------------------------------
    V6N_set* get_copy_for_instantiation();
    void sequester_copy(V6N_set* copy);
    void restore_cached_data(V6N_instance_set* instance);
    void cache_boxes();
    void cache_boxes_on_instance_set();
    void retrieve_boxes_from_instance_set();

private:
    void create_my_sets_stack();
    bool set_box_from_nrep_cache();
    bool set_box_from_frep_cache();
    void cache_nrep_box();
    void cache_frep_box();
    void invalidate_cached_nrep_box() { nrep_box_cache_.unset_box(); }
    void invalidate_cached_frep_box() { frep_box_cache_.unset_box(); }
    void invalidate_cached_boxes()
    {
        invalidate_cached_nrep_box();
        invalidate_cached_frep_box();
    }
    // Fills the cached fin edges when they are empty.
    void fill_cached_fin_edges();

    V6N_face_stack faces_;
    V6N_edge_stack free_edges_;
    V6N_edge_stack self_ints_;
    V6N_edge_stack cached_fin_edges_;
    V6N_vertex_stack vertices_;
    V6N_vertex_stack external_vertices_;
    bool is_group_;
    V6N_instance_set_stack* member_sets_;
    VZ_transform3* frustum_transform_;
    bool simplification_attempted_;
    bool collides_;
    V6N_set_stack replica_sets_;
    V6N_facetted_face* netface_;
    bool frep_closed_;
    bool has_facets_;
    int num_generic_faces_;
    int num_generic_fin_edges_;
    V6N_instance_set* instance_set_;
    V6N_set* copy_set_;
    int num_instances_;
    bool vz_uptodate_;
    int solid_state_;
    V6N_mutex solid_mutex_;
    VZ_box3 lod1_box_;
    VZ_transform3 lod1_trans_;
    int has_lod1_;
    bool box_is_nrep_;
    VZ_box3 nrep_box_cache_;
    VZ_box3 frep_box_cache_;
    V6N_mutex vertex_creation_mutex_;
    V6N_JX_pair_instantiation* instantiator_;
    VZ_bispan_boxes_tree* bispan_tree_;
    V6N_mutex bispan_tree_mutex_;
    bool small_edge_removal_applied_;
    int tolerant_geometries_state_;
    VZ_transform3* original_transforms_;
    V6N_mutex replica_mutex_;
    V6N_mutex load_mutex_;
};

#endif
