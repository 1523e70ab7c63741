#ifndef V6N_MODEL_FACE_H
#define V6N_MODEL_FACE_H

// The model face: a bounded piece of one surface. Its boundary is a set of
// fins (the uses of edges by this face, in loops); it also carries props
// (interpenetration curves lying on it) and vbridges (bridges across gaps
// between fins of tolerant models). V6N_face is the abstract base of the
// face kinds: planar, cylindrical, spherical, conical, toroidal, generic
// (host surface) and facetted.
//
// The attribute word holds the host's answers as they become known: the
// on-void answer (bits 0-2), tolerant fin loops (bit 3), the tolerance type
// (bits 4-7), the sense state (bits 8-11) and whether the tolerant geometry
// is prepared (bit 12).

#include <cstdint>

#include "v6n/core/mutex.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/view/tangent_range.h"
#include "v6n/model/primitive.h"
#include "v6n/model/typed_stacks.h"
#include "v6n_enums.h"
#include "v6n_export.h"

class V6N_set;
class V6N_instance_set;
class V6N_edge;
class V6N_linear_edge;
class V6N_vertex;
class V6N_fin;
class V6N_prop;
class V6N_vbridge;
class V6N_sarc;
class V6N_planar_face;
class V6N_cylindrical_face;
class V6N_spherical_face;
class V6N_conical_face;
class V6N_toroidal_face;
class V6N_face_halfspace;
class V6N_edge_table;
class VZ_face_data;
class VZ_face_data_table;
class VZ_surface;
class VZ_svec;
class VZ_cvec;
class VZ_vec_and_parameters;
class VZ_view;
class VZ_ray3;
class VZ_surfcurve;
class V6N_edge_list;

// The record of a face whose host surface was replaced by a simpler one:
// the host surface's kind and whether the simpler surface keeps its
// orientation (0: reversed).
struct _V6N_face_simplification_data {
    VZ_geometry_type original_type;
    unsigned char same_orientation;
};

// The parameter property of one surface direction.
struct VZ_parameter_property {
    VZ_geometry::parameter_property_type kind = VZ_geometry::VZ_PARAMETER_BOUNDED;
    double low = 0.0;
    double high = 0.0;
    double period = 0.0;
    bool low_flagged = false;
    bool high_flagged = false;

    bool periodic() const { return kind == VZ_geometry::VZ_PARAMETER_PERIODIC; }
};

class V6N_API V6N_face : public V6N_primitive {
public:
    // Sense states of the attribute word.
    enum sense_type : unsigned {
        sense_not_asked = 0,
        sense_unknown = 1,
        sense_surface = 2,
        sense_reversed = 3
    };

    // The uv box of a face whose box has not been computed.
    static double sbox_unset[4];

    V6N_face(V6N_AG* ap, int tag, VZ_world* world, V6N_primitive* master);

    // Virtual operations, in order (the first 41 are V6N_primitive's).
    ~V6N_face() override;
    VZ_interval set_depth_box(VZ_view* view) override;
    VZ_box2* set_view_box(VZ_view* view) override;
    VZ_box3* set_box() override;
    void set_tangent_range_in_view(VZ_view* view) override;
    void set_tangent_range(unsigned bits) override;
    V6N_set* owning_set() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    bool is_simplified() const override;
    VZ_transform3* my_transform() const override;
    VZ_transform3* frustum_transform() const override;
    void set_corrupt(int code) override;
    void determine_hierarchical_analytic_status() override;
    bool interior_point(VZ_vec3 point, bool boundary_counts) override;
    VZ_vec3 clap_sorting_point() override;
    void invalidate_box() override;
    void create_vertices() override;
    bool DBG_check(VZ_view* view) override;
    virtual void lock_uv_box();
    virtual void unlock_uv_box();
    virtual void actually_set_box() = 0;
    virtual void prepare_tolerant_geometry();
    virtual VZ_surface* surface() const;
    virtual void calc_and_set_orientation(VZ_view* view);
    virtual bool on_solid();
    virtual int count_edge_plane_intersections(const VZ_pla3& plane, const VZ_ray3& ray);
    virtual bool ray_into_face(VZ_ray3* ray, VZ_svec* point);
    virtual void loop_segment_bcurve_in_view(VZ_view* view);
    virtual bool may_penetrate_with(V6N_toroidal_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                    VZ_svec& on_other, VZ_answer& other_in_face);
    virtual bool may_penetrate_with(V6N_spherical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                    VZ_svec& on_other, VZ_answer& other_in_face);
    virtual bool may_penetrate_with(V6N_planar_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                    VZ_svec& on_other, VZ_answer& other_in_face);
    virtual bool may_penetrate_with(V6N_cylindrical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                    VZ_svec& on_other, VZ_answer& other_in_face);
    virtual bool may_penetrate_with(V6N_conical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                                    VZ_svec& on_other, VZ_answer& other_in_face);
    virtual bool may_penetrate_with(V6N_face* other, VZ_svec& on_this, VZ_answer& this_in_face, VZ_svec& on_other,
                                    VZ_answer& other_in_face);
    virtual bool penetrates_with_edge(V6N_linear_edge* edge, bool* penetrates);
    virtual bool invariant_under_transform(V6N_geometric_transform* t);
    virtual void segment_bcurve_in_view(VZ_view* view);
    virtual bool make_sils(VZ_view* view);
    virtual bool make_sils_on_the_fly(VZ_view* view);
    virtual bool left_right_segmentation_in_view(VZ_view* view);
    virtual V6N_vertex_stack* get_isolated_apices(bool flag);
    virtual bool split_fins_at_sils(VZ_view* view);
    virtual V6N_face* replicate_face_geometry() = 0;

    VZ_geometry* geometry() const override;

    // Lists.
    void add_fin(V6N_fin* fin) { fins_.push(fin); }
    void add_prop(V6N_prop* prop) { props_.push(prop); }
    void add_vbridge(V6N_vbridge* bridge) { vbridges_.push(bridge); }
    V6N_fin_stack* get_fins() { return &fins_; }
    V6N_prop_stack* get_props() { return &props_; }
    V6N_vbridge_stack* get_vbs() { return &vbridges_; }
    void remove_fin(V6N_fin* fin);
    void remove_prop(V6N_prop* prop);
    void remove_vbridge(V6N_vbridge* bridge) { vbridges_.remove(bridge); }
    void clear_vbs(bool erase_instances);
    bool any_non_corrupt_edges() const;
    // The fins in the order they were added.
    V6N_fin* fin_at(int i) const;
    int fin_count() const { return fins_.size(); }

    // Set membership.
    V6N_set* set() const { return set_; }
    void set_set(V6N_set* set);
    void set_set_without_transform(V6N_set* set) { set_ = set; }
    void get_face_data_from(V6N_face* other);

    // Attributes.
    VZ_answer is_on_void() const { return static_cast<VZ_answer>(attribs_ & 7u); }
    void set_on_void(VZ_answer answer) { set_attribute_bits(0, 3, static_cast<unsigned>(answer)); }
    bool is_fin_loop_tolerant() const { return (attribs_ & 8u) != 0; }
    void set_fin_loop_tolerant(bool on) { set_attribute_bits(3, 1, on ? 1u : 0u); }
    V6N_TOLERANCE_TYPE get_tolerance_type() const { return static_cast<V6N_TOLERANCE_TYPE>((attribs_ >> 4) & 15u); }
    void set_tolerance_type(V6N_TOLERANCE_TYPE type) { set_attribute_bits(4, 4, static_cast<unsigned>(type)); }
    sense_type get_sense() const { return static_cast<sense_type>((attribs_ >> 8) & 15u); }
    void set_sense(sense_type state) { set_attribute_bits(8, 4, static_cast<unsigned>(state)); }
    bool is_tolerant_geometry_set() const { return (attribs_ & 0x1000u) != 0; }
    void set_tolerant_geometry_set(bool on) { set_attribute_bits(12, 1, on ? 1u : 0u); }
    unsigned get_attribs() const { return attribs_; }
    void set_attribs(unsigned attribs) { attribs_ = attribs; }

    // Visit stamps.
    void set_visited();
    void unvisit();
    bool visited() const;

    // Forward facing in the current view (a logical bit of the primitive).
    void set_forward_facing() { write_logical(forward_facing_bit, true); }
    void reset_forward_facing() { write_logical(forward_facing_bit, false); }
    bool is_forward_facing() const { return (get_logicals() & forward_facing_bit) != 0; }

    // Locks.
    void lock_halfspace() { halfspace_lock_.lock(); }
    void release_halfspace() { halfspace_lock_.unlock(); }
    void lock_create_verts() { create_verts_lock_.lock(); }
    void release_create_verts() { create_verts_lock_.unlock(); }
    void lock_tolerant_initialisation() { tolerant_lock_.lock(); }
    void release_tolerant_initialisation() { tolerant_lock_.unlock(); }

    // Simplification data.
    void set_simplification_data(VZ_geometry_type original_type, bool same_orientation);
    void set_simplification_data(_V6N_face_simplification_data* data);
    bool get_simplification_data(_V6N_face_simplification_data& out) const;
    VZ_geometry_type get_original_type() const;
    bool get_simp_reversed() const;

    // Sense and void.
    int sense();
    bool flip_face_sense() const;
    bool change_fin_chirality() const;
    bool on_void();
    bool get_sense_data_from(V6N_face* other);

    // Normals and identity.
    bool face_normal(VZ_vec3* out, const VZ_vec3& point);
    bool face_normal(VZ_vec3* out, VZ_svec* point);
    bool face_normal(VZ_vec3* out, VZ_vec_and_parameters* point);
    bool coincident(V6N_face* other) const;
    bool light_analytics_only() const;
    bool part_of_face(V6N_primitive* primitive, int end);
    bool is_permanently_corrupt() const;

    int collision() const { return collision_; }
    void collision(int value) { collision_ = value; }

    // Boxes and view extents.
    const double* uvbox();
    bool uvbox_set() const { return uvbox_ != sbox_unset; }
    VZ_tangent_range tangent_range() const { return tangent_range_; }
    void cache_boxes();
    void restore_cached_boxes(V6N_instance_set* set);

    // Fin loops and gap bridging.
    bool sort_fin_loops(int* loop_count, int** sizes, V6N_fin**** loops);
    bool check_fin_senses(V6N_fin** bad_fin);
    void bridge_fin_gaps();
    bool fin_curves_intersect(V6N_fin* previous, V6N_fin* next, VZ_cvec* previous_end, VZ_cvec* next_start);
    bool surface_curves_intersect(V6N_fin* previous, V6N_fin* next, VZ_cvec* on_previous, VZ_cvec* on_next);

    // Tolerant face geometry.
    bool is_tolerant(double* tolerance);
    bool has_tolerant_geometries();
    bool find_is_tolerant_from_edges(double* tolerance);
    void set_sarc_curves(bool include_props);
    VZ_surfcurve* make_external_uvcurve(V6N_sarc* sarc, VZ_cvec* start, VZ_cvec* end,
                                        V6N_TOLERANT_EDGE_EVALUATION_TYPE type);

    // Point classification.
    bool point_in_face(bool* inside, VZ_svec* point, bool tester_flag);
    bool interior_svec(VZ_svec& point, bool boundary_counts);
    bool point_on_face_boundary(bool* on, const VZ_vec3& point, VZ_cvec* nearest, V6N_fin** fin, bool* at_vertex,
                                bool* on_several, V6N_fin** other_fin, bool use_tolerance);
    bool point_on_face_boundary_and_in_face(bool* on, bool* on_face_side, const VZ_vec3& point, VZ_cvec* nearest,
                                            V6N_fin** fin, bool* at_vertex, bool* on_several);
    bool point_on_face_boundary_half(bool* on, bool* in_half, const VZ_vec3& point, const VZ_vec3& direction,
                                     VZ_cvec* nearest, V6N_fin** fin, bool* at_vertex, bool* on_several);
    bool point_on_face_or_boundary(bool* on, bool* inside, VZ_svec* point, V6N_fin** fin);
    bool point_on_apex(const VZ_vec3& point);
    bool ray_through_face(bool* hit, VZ_vec3* point, double* u, double* v, const VZ_ray3& ray);
    bool any_svec_on_face(VZ_svec* point);
    bool approx_midpoint_of_face(VZ_svec* point);
    bool find_vec_into_face_at_vertex(const VZ_vec3& point, V6N_fin* fin, const VZ_vec3& tangent_a,
                                      const VZ_vec3& tangent_b, VZ_vec3& into);
    bool find_vecs_enclosing_face_at_point(const VZ_vec3& point, V6N_fin* fin, VZ_vec3& first, VZ_vec3& second,
                                           VZ_vec3* first_into, VZ_vec3* second_into, VZ_vec3* first_curvature,
                                           VZ_vec3* second_curvature);
    // The face's point-in-face tester, in a block of the core memory.
    class VZ_piftester* make_piftester();

    // Parameter box and parameter-space tests.
    bool compute_uv_box(double box[4]);
    void extend_uv_box_to_flagged_ends(const VZ_parameter_property& u, const VZ_parameter_property& v,
                                       double box[4]);
    bool uv_point_in_face(const VZ_parameter_property& u, const VZ_parameter_property& v, double pu, double pv);
    // Reads the surface's parameter properties, end flags included.
    bool parameter_properties(VZ_parameter_property* u, VZ_parameter_property* v) const;

    // Replication.
    V6N_face* replicate_face(V6N_set* set, V6N_edge_table* edges);
    void repair_vertex_references(V6N_face* old_face);
    void regenerate_loops(V6N_face* other);
    // The hidden-line records per instance set, shared with replicas.
    VZ_face_data_table* vz_table() const { return vz_table_; }
    VZ_face_data* vz_data() const { return vz_data_; }
    VZ_face_data* establish_vz_data();

    // The assembly-motion loop list, or null.
    V6N_edge_list* get_loop_list();

protected:
    static constexpr std::uint32_t forward_facing_bit = 0x4;

    // The face's box is the union of its fins' edges' boxes; a face
    // without fins gets the infinite box.
    void box_edges();
    void set_attribute_bits(int shift, int width, unsigned value);
    // Copies the base fields a replica takes from its master.
    void take_replica_fields(const V6N_face* master);

private:
    void determine_tolerance();
    bool tolerant_face() ;

    std::uint32_t attribs_;
    std::int32_t visit_;
    V6N_fin_stack fins_;
    V6N_prop_stack props_;
    V6N_vbridge_stack vbridges_;
    V6N_set* set_;
    _V6N_face_simplification_data* simplification_;
    V6N_face_halfspace* halfspace_;
    V6N_mutex halfspace_lock_;
    VZ_tangent_range tangent_range_;
    VZ_face_data* vz_data_;
    VZ_face_data_table* vz_table_;
    double* uvbox_;
    std::int32_t tolerance_state_;
    double face_tolerance_;
    std::int32_t collision_;
    V6N_mutex uvbox_lock_;
    V6N_mutex create_verts_lock_;
    V6N_mutex tolerant_lock_;
};

#endif
