#ifndef V6N_MODEL_EDGE_H
#define V6N_MODEL_EDGE_H

// The model edge: a bounded piece of one curve between a start point and an
// end point, with the ring of face arcs that use it (fins, props), or, for a
// silhouette edge, the one silhouette it stands for. Five kinds derive from
// it, one per curve kind: linear (a line), circular (a circle), elliptical
// (an ellipse), polygonal (a polyline) and generic (a track the host
// supplies).
//
// All geometry is held in the coordinates of the owning set (local values);
// a positioned value is the local one carried through the edge's transform.
// While the world's untransformed flag is set every positioned value equals
// the local one and no transform is applied.
//
// The answers asked of the host (application suppression, occludee,
// tolerance type, smoothness) live in the flag word of the master edge, the
// edge itself or the edge a replica was made from, so that all replicas of
// an edge share one set of answers.

#include <cstdint>

#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/view/tangent_range.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/primitive.h"
#include "v6n/model/typed_stacks.h"
#include "v6n_enums.h"
#include "v6n_export.h"

class VZ_line;
class VZ_circle;
class VZ_ellipse;
class VZ_track;
class VZ_polyline;
class VZ_sil;
class VZ_edge_data;
class VZ_edge_data_table;
class VZ_view;
class VZ_enter_leave;
class V6N_path_approximation;
class V6N_sarc;
class V6N_fin;
class V6N_prop;
class V6N_face;
class V6N_vertex;

// The record of an edge whose host geometry was replaced by a simpler one:
// the host curve's kind, the host parameters of the two ends and the fit
// result.
struct _V6N_edge_simplification_data {
    VZ_geometry_type original_type;
    double start_parameter;
    double end_parameter;
    std::int32_t fit;
};

// The ends of an edge that the host reports as tolerant vertices.
struct V6N_tolerant_vertex_data {
    bool start_tolerant = false;
    bool end_tolerant = false;
    double start_tolerance = 0.0;
    double end_tolerance = 0.0;
    VZ_vec3 start_position;
    VZ_vec3 end_position;
};

enum V6N_vertex_site : int { V6N_VERTEX_SITE_START = -1, V6N_VERTEX_SITE_NONE = 0, V6N_VERTEX_SITE_END = 1 };

class V6N_API V6N_edge : public V6N_primitive {
public:
    enum VZ_convexity : int {
        VZ_CONVEXITY_CONVEX = 0,
        VZ_CONVEXITY_CONCAVE = 1,
        VZ_CONVEXITY_UNKNOWN = 2,
        VZ_CONVEXITY_MIXED = 3
    };

    // A null master makes the edge its own master; only then are the
    // master's answers set to unknown.
    V6N_edge(V6N_AG* ap, int tag, VZ_curve* curve, VZ_cvec* start, VZ_cvec* end, VZ_world* world,
             V6N_primitive* master);

    // Virtual operations, in order (the first 41 are V6N_primitive's).
    ~V6N_edge() override;
    VZ_interval set_depth_box(VZ_view* view) override;
    VZ_box2* set_view_box(VZ_view* view) override;
    VZ_box3* set_box() override;
    void set_tangent_range(unsigned bits) override;
    V6N_set* owning_set() override;
    void transform(VZ_transform3* t) override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    bool measure_tolerance(double* tolerance) override;
    bool is_simplified() const override;
    VZ_transform3* my_transform() const override;
    VZ_transform3* frustum_transform() const override;
    void set_corrupt(int code) override;
    bool interior_point(VZ_vec3 point, bool flag) override;
    VZ_vec3 clap_sorting_point() override;
    void create_vertices() override;
    bool jpq_excluded() override;
    bool DBG_check(VZ_view* view) override;
    virtual V6N_edge* replicate_edge_geometry(VZ_transform3* t) const = 0;
    virtual VZ_curve* curve() const;
    virtual void set_view_box_back_door(VZ_view* view);
    virtual bool invariant_under_transform(V6N_geometric_transform* t);
    virtual bool calculate_self_occluded_segmentation(VZ_view* view);
    virtual VZ_convexity get_convexity(VZ_vec3* point);
    virtual bool is_convexity_cached() const;
    virtual VZ_convexity get_cached_convexity();
    virtual void cache_convexity(VZ_convexity convexity);
    virtual double tolerance(V6N_TOLERANCE_TYPE* type, VZ_cvec* at);
    virtual bool concave(V6N_face* face);

    // Curve.
    VZ_geometry* geometry() const override;

    // Start and end data.
    VZ_cvec& local_start_cvec() { return start_; }
    VZ_cvec& local_end_cvec() { return end_; }
    double start_t();
    double end_t();
    // The positioned end points and cvecs.
    VZ_cvec start_cvec() const;
    VZ_cvec end_cvec() const;
    VZ_vec3 start_pvec() const;
    VZ_vec3 end_pvec() const;
    void start_and_end_pvec(VZ_vec3* start, VZ_vec3* end) const;
    // The local values carried through my_transform(), which must exist.
    VZ_cvec positioned_start_cvec() const;
    VZ_cvec positioned_end_cvec() const;
    VZ_vec3 positioned_start_pvec() const;
    VZ_vec3 positioned_end_pvec() const;
    void positioned_start_and_end_pvec(VZ_vec3* start, VZ_vec3* end) const;
    // The local start and end coincide.
    bool closed() const;

    // Set and transforms.
    V6N_set* set() const { return set_; }
    // Moves the edge to another set keeping its world position.
    void set_set(V6N_set* set);
    void set_set_without_transform(V6N_set* set) { set_ = set; }
    V6N_instance_set* instance() const;
    // Takes the edge out of a set that is removed; true when nothing refers
    // to the edge any more.
    bool unhook(V6N_set* set);

    // Flags of the edge itself.
    bool is_interp() const { return (flags_ & 1u) != 0; }
    void set_interp(bool on) { set_bits(0, 1, on ? 1u : 0u); }
    bool is_self_interp() const { return (flags_ & 2u) != 0; }
    void set_self_interp(bool on) { set_bits(1, 1, on ? 1u : 0u); }
    // The master's answers.
    VZ_answer is_app_suppressed() const;
    void set_app_suppressed(VZ_answer answer);
    VZ_answer is_occludee() const;
    void set_occludee(VZ_answer answer);
    VZ_answer is_smooth() const;
    void set_smooth(VZ_answer answer);
    V6N_TOLERANCE_TYPE get_tolerance_type() const;
    void set_tolerance_type(V6N_TOLERANCE_TYPE type);
    // The whole word, for copying an edge's own answers.
    std::uint32_t flags() const { return flags_; }
    void collision(int value) { collision_ = value; }
    int collision() const { return collision_; }
    VZ_tangent_range tangent_range() const { return tangent_range_; }

    // Sarc ring and silhouette.
    V6N_sarc* first_sarc() const { return first_sarc_; }
    VZ_sil* first_sil() const { return sil_; }
    V6N_fin* first_fin() const;
    V6N_prop* first_prop() const;
    void add_sarc(V6N_sarc* sarc);
    void remove_sarcs() { first_sarc_ = nullptr; }
    void add_sil(VZ_sil* sil) { sil_ = sil; }
    V6N_sarc* get_sarc(V6N_face* face) const;
    V6N_fin* get_fin(V6N_face* face) const;
    V6N_prop* get_prop(V6N_face* face) const;
    VZ_sil* get_sil(V6N_face* face) const;
    int get_faces(V6N_face_stack* faces) const;
    int get_fins(V6N_fin_stack* fins) const;
    int get_props(V6N_prop_stack* props) const;
    bool a_free_edge() const { return !first_sarc_ && !sil_; }
    bool is_wire_edge() const { return a_free_edge(); }
    bool is_lone_fin() const;
    void get_edge_data_from(V6N_edge* other);

    // Simplification and tolerant data.
    VZ_geometry_type get_original_type() const { return simplification_->original_type; }
    bool get_simplification_data(_V6N_edge_simplification_data& out) const;
    void set_simplification_data(VZ_geometry_type type, const double& start, const double& end, bool fit);
    void set_simplification_data(_V6N_edge_simplification_data* data);
    bool is_start_tolerant(double* tolerance, VZ_vec3* position) const;
    bool is_end_tolerant(double* tolerance, VZ_vec3* position) const;
    const V6N_tolerant_vertex_data* tolerant_vertex_data() const { return tolerant_; }
    void copy_tolerant_vertex_data(V6N_edge const& other);
    void set_tolerant_data_from_frustum();

    // Boxes, view data and host answers.
    int set_view_dependent_data(VZ_view* view);
    bool smooth();
    // The largest strictly positive fin tolerance (0 without one).
    double largest_fin_tolerance(bool* any) const;

    // Vertices of the assembly-motion record.
    V6N_vertex* start_vertex();
    V6N_vertex* end_vertex();
    V6N_vertex* vertex(V6N_vertex_site site);
    V6N_vertex_site vind(V6N_vertex* v);

    // Visit marks.
    void set_visited();
    void unvisit();
    bool visited() const;

    // Point and tolerance tests.
    bool coincident_point(VZ_vec3 const& point, VZ_cvec* out);
    bool point_in_edge(VZ_cvec& point, bool end_tests);
    bool point_in_edge_tolerant(VZ_cvec const& point, VZ_answer* at_vertex);
    bool point_on_edge_interior(VZ_cvec const& point, bool exclude_vertices);
    bool point_on_edge_end(VZ_vec3 const& point, bool refuse);
    bool point_on_start_vertex(VZ_vec3 const& point);
    bool point_on_end_vertex(VZ_vec3 const& point);
    bool point_on_bound(VZ_vec3 const& point, bool* at_start, VZ_vec3* direction);
    bool mid_point(VZ_cvec* out, bool off_centre);
    bool is_small();
    bool is_corrupt_edge_small();
    bool is_tolerant(double* tolerance, bool fins_only) const;

    // Neighbourhood at a vertex.
    void all_edges_at_vertex(V6N_edge_stack* edges, VZ_vec3 const& point);
    void all_fins_at_vertex(V6N_fin_stack* fins, VZ_vec3 const& point);
    void all_faces_at_vertex(V6N_face_stack* faces, VZ_vec3 const& point);
    bool all_vifs_and_normals_at_vertex(V6N_face_stack* faces, VZ_vec3_stack* first, VZ_vec3_stack* second,
                                        VZ_vec3_stack* normals, VZ_vec3& point);
    void get_adjacent_edges(V6N_edge_stack* edges, V6N_face* face, VZ_vec3 const& point, V6N_vertex** vertex);
    bool edge_faces_colliding() const;
    bool on_all_excluded_faces() const;

    // Convexity.
    VZ_convexity convexity(VZ_vec3 const* point, VZ_vec3* normal_1, VZ_vec3* normal_2, VZ_vec3* tangent,
                           VZ_view* view);
    bool concave_convexity(VZ_vec3* point) { return get_convexity(point) == VZ_CONVEXITY_CONCAVE; }
    bool convex_convexity(VZ_vec3* point) { return get_convexity(point) == VZ_CONVEXITY_CONVEX; }

    // Replication and repair.
    V6N_edge* replicate_edge(V6N_set* set, VZ_transform3* t);
    void repair_loop_references(V6N_edge* old);
    void repair_vertex_references(V6N_edge* old);
    // The hidden-line records per instance set, made when missing; shared
    // by the master edge and its replicas.
    VZ_edge_data_table* establish_vz_table();
    VZ_edge_data_table* vz_table() const { return vz_table_; }
    void set_vz_table(VZ_edge_data_table* table) { vz_table_ = table; }

protected:
    void set_start_t(double t);
    void set_end_t(double t);
    void set_start_cvec(VZ_cvec const& c) { start_ = c; }
    void set_end_cvec(VZ_cvec const& c) { end_ = c; }
    void set_start_pvec(VZ_vec3 const& p);
    void set_end_pvec(VZ_vec3 const& p);

    // The master edge, whose flag word holds the shared answers.
    V6N_edge* master() const;
    void set_bits(int shift, int width, std::uint32_t value);
    std::uint32_t get_bits(int shift, int width) const;
    // The base box: the local ends, widened by the tolerances when the
    // tolerant algorithm is on.
    void base_box();
    // The positioned value rule.
    bool positioned() const;

    VZ_cvec start_;
    VZ_cvec end_;

private:
    void erase_vz_data_of_instances();

    V6N_sarc* first_sarc_;
    VZ_sil* sil_;
    V6N_set* set_;
    std::int32_t visit_;
    std::uint32_t flags_;
    VZ_tangent_range tangent_range_;
    std::int32_t tangent_range_view_;
    VZ_edge_data* vz_data_;
    VZ_edge_data_table* vz_table_;
    double tolerance_;
    _V6N_edge_simplification_data* simplification_;
    V6N_path_approximation* path_approximation_;
    V6N_tolerant_vertex_data* tolerant_;
    std::int32_t collision_;
};

class V6N_API V6N_linear_edge : public V6N_edge {
public:
    V6N_linear_edge(V6N_AG* ap, int tag, VZ_line* line, VZ_cvec* start, VZ_cvec* end, VZ_world* world,
                    V6N_primitive* master);

    ~V6N_linear_edge() override;
    void redefine_geometry() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_geometry* geometry() const override;
    void set_tangent_range_in_view(VZ_view* view) override;
    V6N_edge* replicate_edge_geometry(VZ_transform3* t) const override;
    VZ_curve* curve() const override;
    VZ_convexity get_convexity(VZ_vec3* point) override;
    bool is_convexity_cached() const override;
    VZ_convexity get_cached_convexity() override;
    void cache_convexity(VZ_convexity convexity) override;

    VZ_line* line() const { return line_; }
    void set_convexity_cached() { convexity_cached_ = true; }

private:
    VZ_line* line_;
    bool convexity_cached_;
    VZ_convexity cached_convexity_;
};

class V6N_API V6N_circular_edge : public V6N_edge {
public:
    V6N_circular_edge(V6N_AG* ap, int tag, VZ_circle* circle, VZ_cvec* start, VZ_cvec* end, VZ_world* world,
                      V6N_primitive* master);

    ~V6N_circular_edge() override;
    VZ_box3* set_box() override;
    void redefine_geometry() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_geometry* geometry() const override;
    void set_tangent_range_in_view(VZ_view* view) override;
    V6N_edge* replicate_edge_geometry(VZ_transform3* t) const override;
    VZ_curve* curve() const override;

    VZ_circle* circle() const { return circle_; }

private:
    VZ_circle* circle_;
};

class V6N_API V6N_elliptical_edge : public V6N_edge {
public:
    V6N_elliptical_edge(V6N_AG* ap, int tag, VZ_ellipse* ellipse, VZ_cvec* start, VZ_cvec* end,
                        VZ_world* world, V6N_primitive* master);

    ~V6N_elliptical_edge() override;
    VZ_box3* set_box() override;
    void redefine_geometry() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_geometry* geometry() const override;
    void set_tangent_range_in_view(VZ_view* view) override;
    V6N_edge* replicate_edge_geometry(VZ_transform3* t) const override;
    VZ_curve* curve() const override;

    VZ_ellipse* ellipse() const { return ellipse_; }

private:
    VZ_ellipse* ellipse_;
};

class V6N_API V6N_polygonal_edge : public V6N_edge {
public:
    V6N_polygonal_edge(V6N_AG* ap, int tag, VZ_curve* polyline, VZ_cvec* start, VZ_cvec* end, VZ_world* world,
                       V6N_primitive* master);

    ~V6N_polygonal_edge() override;
    VZ_box3* set_box() override;
    void redefine_geometry() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_geometry* geometry() const override;
    void set_tangent_range_in_view(VZ_view* view) override;
    V6N_edge* replicate_edge_geometry(VZ_transform3* t) const override;
    VZ_curve* curve() const override;

    VZ_polyline* polyline() const;
    // Loads the polyline's points from the host once.
    bool load_polyline();

private:
    VZ_curve* polyline_;
};

class V6N_API V6N_generic_edge : public V6N_edge {
public:
    V6N_generic_edge(V6N_AG* ap, int tag, VZ_track* track, VZ_cvec* start, VZ_cvec* end, VZ_world* world,
                     V6N_primitive* master);

    ~V6N_generic_edge() override;
    VZ_box3* set_box() override;
    void redefine_geometry() override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_geometry* geometry() const override;
    void set_tangent_range_in_view(VZ_view* view) override;
    V6N_edge* replicate_edge_geometry(VZ_transform3* t) const override;
    VZ_curve* curve() const override;
    double tolerance(V6N_TOLERANCE_TYPE* type, VZ_cvec* at) override;
    bool concave(V6N_face* face) override;

    VZ_track* track() const { return track_; }
    // Replaces the track and both end cvecs.
    void set(VZ_track* track, VZ_cvec* start, VZ_cvec* end);
    void DBG_replace_track(VZ_track* track, VZ_cvec* start, VZ_cvec* end) { set(track, start, end); }
    void reparameterise_ends();
    void set_interpolation(int mode);

private:
    // Compares the edge's own box with the host's.
    bool check_frustum_box(VZ_box3* box);

    VZ_track* track_;
};

#endif
