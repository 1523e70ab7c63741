#ifndef V6N_MODEL_INSTANCE_SET_H
#define V6N_MODEL_INSTANCE_SET_H

// V6N_instance_set: a set placed in the world. Its defining set holds the
// geometry; the instance adds a rigid placement transform, membership of a
// group, the per-instance state of collision, containment and hidden-line
// work, and caches of the view-dependent boxes of this placement. An
// instance whose defining set is itself is a set (V6N_set derives from this
// class). While an instance is instantiated its defining set is the copy of
// its reference set that stands in for it.

#include "v6n/core/stack.h"
#include "v6n/geometry/view/tangent_range.h"
#include "v6n/model/primitive.h"
#include "v6n/model/typed_stacks.h"
#include "v6n_enums.h"
#include "v6n_export.h"

class V6N_set;
class V6N_path;
class V6N_primitive_property;
class V6N_ignored_geometry;
class V6N_Demand_unload_manager;
class V6N_instance_set_ptr_table;
class V6N_primitive_table;
class V6N_edge_stack;

class V6N_primitive_property_stack : public VZ_typed_stack<V6N_primitive_property> {};

// Logical bits of instance sets (and sets).
constexpr unsigned V6N_LOGICAL_INSTANTIATED = 0x1;
constexpr unsigned V6N_LOGICAL_NOT_FULLY_ANALYSED = 0x2;
constexpr unsigned V6N_LOGICAL_JPQ_EXCLUDED_FACES = 0x10;
constexpr unsigned V6N_LOGICAL_JPQ_EXCLUDED_SET = 0x20;
constexpr unsigned V6N_LOGICAL_RNV_EXCLUDED_FACES = 0x80;
constexpr unsigned V6N_LOGICAL_RNV_EXCLUDED_SET = 0x100;
constexpr unsigned V6N_LOGICAL_CHECKED_OMITTED_FACES = 0x800;
constexpr unsigned V6N_LOGICAL_ACTIVE_INTERPENETRATION_FACES = 0x2000;
constexpr unsigned V6N_LOGICAL_ACTIVE_INTERPENETRATION_SET = 0x4000;

class V6N_API V6N_instance_set : public V6N_primitive {
public:
    // What an instance set is.
    enum V6N_instance_set_type : int {
        type_reference_set = 0,    // its own defining set, copy set is itself
        type_ordinary_set = 1,     // its own defining set, no copy set
        type_instance_of_set = 2,  // defining set is another set
        type_replica_set = 3       // its own defining set, copy set is another set
    };
    enum to_state : int { to_unknown = 0 };
    enum box_cache_state : int { boxes_unset = 0, boxes_recalculated = 1, boxes_cached = 2 };

    // Places `defining_set` by `transform` (identity when null).
    V6N_instance_set(V6N_AG* ap, int tag, V6N_set* defining_set, VZ_transform3* transform, VZ_world* world,
                     V6N_primitive* original);

    // ---- Overrides of the primitive's slots ----------------------------------
    ~V6N_instance_set() override;
    bool get_cheap_box(VZ_box3* box, VZ_transform3* transform) override;
    VZ_box3* set_box() override;
    void set_tangent_range_in_view(VZ_view* view) override;
    void hidden_reset(bool all) override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_transform3* my_transform() const override { return my_transform_; }
    bool is_hierarchically_analytic() const override;
    void erase_ylt_data() override;

    // ---- Virtual operations added here, in order ---------------------------
    virtual V6N_instance_set* actual_set();
    virtual bool jpq_excluded_faces() const;
    virtual V6N_SET_VISIBILITY_STATUS visibility_status() const { return visibility_status_; }
    virtual void set_visibility_status(V6N_SET_VISIBILITY_STATUS status) { visibility_status_ = status; }
    virtual void set_contains_transparent_faces(bool on) { contains_transparent_faces_ = on; }
    virtual bool contains_transparent_faces() const { return contains_transparent_faces_; }
    virtual bool hidden_changed() const { return hidden_changed_; }
    virtual void set_hidden_changed(bool on) { hidden_changed_ = on; }
    virtual bool changed_by_vz_compute() const { return changed_by_vz_compute_; }
    virtual void set_changed_by_vz_compute(bool on) { changed_by_vz_compute_ = on; }
    virtual bool incomplete_vdd() const { return incomplete_vdd_; }
    virtual void set_incomplete_vdd(bool on) { incomplete_vdd_ = on; }
    virtual V6N_Demand_unload_manager* get_unload_manager();

    // ---- Placement -----------------------------------------------------------
    V6N_set* defining_set() const { return defining_set_; }
    void set_defining_set(V6N_set* set) { defining_set_ = set; }
    // The reference set this instance places: its defining set, or the set
    // the defining set copies while a copy stands in.
    V6N_set* reference_set() const;
    V6N_set* my_group() const { return group_; }
    void set_my_group(V6N_set* group) { group_ = group; }

    // Composes a rigid move onto the instance's transform (nothing for null
    // or an identity within the resolution).
    void geometry_transformed(VZ_transform3* transform);
    // With a transform: makes the own transform if needed and copies it in;
    // with null: an existing own transform becomes the identity.
    void replace_transform(VZ_transform3* transform);
    // Takes ownership of `transform` (a core-memory object), freeing the
    // present one.
    void set_transform(VZ_transform3* transform);
    // The placement of the instance's geometry in the world: the defining
    // set's transform for an ordinary set, else the instance's transform
    // composed after the defining set's. `out` is written only when both
    // exist; null means the identity.
    VZ_transform3* total_transform(VZ_transform3* out);

    // The instance's box placed by its total transform meets the other's.
    bool instance_box_intersect(V6N_instance_set* other, bool flag);

    // ---- The view-dependent caches of this placement ------------------------
    void cache_boxes(VZ_box2 view_box, VZ_interval depth, VZ_tangent_range range);
    void retrieve_boxes(VZ_box2* view_box, VZ_interval* depth, VZ_tangent_range* range);
    bool cache_boxes() const { return box_cache_state_ == boxes_recalculated; }
    int box_cache_state() const { return box_cache_state_; }
    void set_box_cache_state(int state) { box_cache_state_ = state; }
    VZ_tangent_range tangent_range() const { return tangent_range_; }
    void mark_vz_region_for_recompute();

    // ---- Questions answered by the defining set --------------------------------
    bool facets_only() const;
    bool has_facets() const;
    bool has_wires() const;
    bool is_solid() const;
    bool light_analytics_only() const;
    bool use_facetted_rep() const;
    bool ensure_active_rep() const;
    bool ensure_active_rep_box() const;
    // The instance is its own defining set (true for every set).
    bool am_i_a_reference_set() const;
    bool am_i_instance_of_set(V6N_set* set) const;
    V6N_instance_set_type what_type_of_set() const;

    // ---- Host questions ---------------------------------------------------------
    V6N_SET_VISIBILITY_STATUS visibility_status_frustum();

    // ---- Logical bits -------------------------------------------------------------
    bool instantiated() const { return (get_logicals() & V6N_LOGICAL_INSTANTIATED) != 0; }
    void set_instantiated() { write_logical(V6N_LOGICAL_INSTANTIATED, true); }
    void reset_instantiated() { write_logical(V6N_LOGICAL_INSTANTIATED, false); }
    bool instance_fully_analysed() const { return (get_logicals() & V6N_LOGICAL_NOT_FULLY_ANALYSED) == 0; }
    void mark_instance_fully_analysed() { write_logical(V6N_LOGICAL_NOT_FULLY_ANALYSED, false); }
    void mark_instance_not_fully_analysed() { write_logical(V6N_LOGICAL_NOT_FULLY_ANALYSED, true); }
    void set_jpq_excluded_faces(bool on) { write_logical(V6N_LOGICAL_JPQ_EXCLUDED_FACES, on); }
    void set_jpq_excluded_set(bool on) { write_logical(V6N_LOGICAL_JPQ_EXCLUDED_SET, on); }
    // The excluded-faces or excluded-set bit of this instance itself.
    bool own_jpq_excluded_faces() const
    {
        return (get_logicals() & (V6N_LOGICAL_JPQ_EXCLUDED_FACES | V6N_LOGICAL_JPQ_EXCLUDED_SET)) != 0;
    }
    // The first instance up the chain of defining sets whose own
    // excluded-set bit is set.
    bool jpq_excluded_set() const;
    void set_rnv_excluded_faces(bool on) { write_logical(V6N_LOGICAL_RNV_EXCLUDED_FACES, on); }
    void set_rnv_excluded_set(bool on) { write_logical(V6N_LOGICAL_RNV_EXCLUDED_SET, on); }
    bool rnv_excluded_faces() const
    {
        return (get_logicals() & (V6N_LOGICAL_RNV_EXCLUDED_FACES | V6N_LOGICAL_RNV_EXCLUDED_SET)) != 0;
    }
    bool rnv_excluded_set() const { return (get_logicals() & V6N_LOGICAL_RNV_EXCLUDED_SET) != 0; }
    void set_active_interpenetration_faces(bool on) { write_logical(V6N_LOGICAL_ACTIVE_INTERPENETRATION_FACES, on); }
    void set_active_interpenetration_set(bool on) { write_logical(V6N_LOGICAL_ACTIVE_INTERPENETRATION_SET, on); }
    bool active_interpenetration_faces() const
    {
        return (get_logicals() &
                (V6N_LOGICAL_ACTIVE_INTERPENETRATION_FACES | V6N_LOGICAL_ACTIVE_INTERPENETRATION_SET)) != 0;
    }
    bool active_interpenetration_set() const
    {
        return (get_logicals() & V6N_LOGICAL_ACTIVE_INTERPENETRATION_SET) != 0;
    }
    // Sets or clears any of the logical bits above.
    void write_instance_logical(unsigned bits, bool on) { write_logical(bits, on); }

    // ---- Plain fields -----------------------------------------------------------------
    bool am_i_active() const { return active_; }
    void active(bool on) { active_ = on; }
    int collision_stamp() const { return collision_stamp_; }
    void set_collision_stamp(int stamp) { collision_stamp_ = stamp; }
    int noncoll_stamp() const { return noncoll_stamp_; }
    void set_noncoll_stamp(int stamp) { noncoll_stamp_ = stamp; }
    void set_visited();
    bool visited() const;
    bool contains_non_def_face_vis() const { return contains_non_def_face_vis_; }
    void set_contains_non_def_face_vis(bool on) { contains_non_def_face_vis_ = on; }
    to_state get_totally_occluded() const { return totally_occluded_; }
    void set_totally_occluded(to_state state) { totally_occluded_ = state; }
    bool imprint_changed() const { return imprint_changed_; }
    void mark_imprint_changed(bool on = true) { imprint_changed_ = on; }
    bool contains_interpenetrations() const { return contains_interpenetrations_; }
    void set_contains_interpenetrations(bool on) { contains_interpenetrations_ = on; }
    int increment_instantiation() { return ++instantiation_count_; }
    int decrement_instantiation() { return --instantiation_count_; }
    int instantiation_count() const { return instantiation_count_; }
    void lock_for_instantiation() { instantiation_mutex_.lock(); }
    void unlock_for_instantiation() { instantiation_mutex_.unlock(); }
    V6N_mutex* instantiation_mutex() { return &instantiation_mutex_; }

    // ---- Collision on a path and containment ------------------------------------------
    V6N_path* get_path() const { return path_; }
    V6N_path* get_previous_path() const { return previous_path_; }
    // Deletes the previous path, moves the current one into its place and
    // makes a new one.
    V6N_path* new_path();
    int n_contained_sets() const { return n_contained_sets_; }
    V6N_instance_set_ptr_table* get_contained_sets() const { return contained_sets_; }
    V6N_instance_set_ptr_table* get_containers() const { return containers_; }
    // Records that this instance contains `other`.
    void set_contains(V6N_instance_set* other);
    void set_contained_by(V6N_instance_set* other);
    // The instance goes away or moved: its containment records are dropped,
    // here and in the instances they name.
    void container_status_changed();

    // ---- Ignored geometry of hidden-line work --------------------------------------------
    V6N_ignored_geometry* get_ignored_geometry_data() const { return ignored_geometry_; }
    bool ignored_geometry() const { return ignored_geometry_ != nullptr; }
    void ignored_geometry_xmit();
    void set_ignored_faces(int count, V6N_instance_set** instances, V6N_face** faces);
    void set_ignored_sets(int count, V6N_instance_set** instances);

    // ---- Primitive properties -------------------------------------------------------------
    V6N_primitive_property_stack* primitive_properties() const { return properties_; }
    void add_primitive_property(V6N_primitive_property* property);
    void remove_primitive_property(V6N_primitive_property* property);
    V6N_primitive_property* get_primitive_property(int type) const;
    void destroy_all_primitive_properties();
    void update_properties_on_primitives(bool on);

    // ---- Replicas -------------------------------------------------------------------------
    // Maps original primitives to the primitives of the current defining set.
    V6N_primitive_table* get_pair_table();
    bool get_replica_primitve(V6N_primitive* original, V6N_primitive** replica);
    void reset_pair_table();

protected:
    // The instance's own view-box, depth and tangent-range caches.
    VZ_tangent_range& tangent_range_ref() { return tangent_range_; }

private:
    V6N_set* defining_set_;
    V6N_set* group_;
    V6N_path* path_;
    V6N_path* previous_path_;
    int n_contained_sets_;
    V6N_instance_set_ptr_table* contained_sets_;
    V6N_instance_set_ptr_table* containers_;
    int collision_stamp_;
    int noncoll_stamp_;
    V6N_primitive_property_stack* properties_;
    bool active_;
    int visit_stamp_;
    V6N_ignored_geometry* ignored_geometry_;
    int box_cache_state_;
    V6N_SET_VISIBILITY_STATUS visibility_status_;
    bool contains_transparent_faces_;
    bool contains_non_def_face_vis_;
    to_state totally_occluded_;
    bool hidden_changed_;
    bool imprint_changed_;
    bool contains_interpenetrations_;
    bool changed_by_vz_compute_;
    bool incomplete_vdd_;
    V6N_primitive_table* pair_table_;
    V6N_Demand_unload_manager* unload_manager_;
    VZ_transform3* my_transform_;
    VZ_tangent_range tangent_range_;
    int instantiation_count_;
    V6N_mutex instantiation_mutex_;

    friend class V6N_set;
};

#endif
