#ifndef V6N_MODEL_SARC_H
#define V6N_MODEL_SARC_H

// The arc of an edge's curve as it lies on one face. A sarc keeps what
// depends on the pair (face, edge): the arc's own curve where it differs
// from the edge's, the surface points at its ends, its tolerance, its
// parameter data on a free-form face and its silhouette splits per view and
// instance. Three kinds derive from it:
// - V6N_fin: the use of an edge by a face in one of the face's loops, with a
//   sense (which side of the edge the face lies on), a loop number and
//   position, and optional clip points at tolerant vertices;
// - V6N_prop: an interpenetration curve lying inside a face;
// - V6N_vbridge: a bridge across a gap between two fins of a face.
//
// All arcs of one edge form a circular ring through their next pointers,
// entered from the edge.

#include <cstdint>

#include "v6n/core/mutex.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/sarc_splits.h"
#include "v6n_export.h"

class V6N_edge;
class V6N_face;
class V6N_instance_set;
class VZ_world;
class VZ_resolution;
class VZ_curve;
class VZ_svec;
class VZ_view;
class VZ_ray3;
class VZ_transform3;
class VZ_isopar;
class VZ_sarc_uv_data;
class VZ_sarc_splits_table;
class VZ_flag_table;
class VZ_box2;
class VZ_interval;
class V6N_fin;
class V6N_primitive;
class VZ_net;
struct V6N_edge_facet_record;

class V6N_API V6N_sarc {
public:
    enum V6N_sarc_type : int { fin_type = 0, prop_type = 1, vbridge_type = 2 };
    using sil_segment_type = VZ_sarc_splits::sil_segment_type;

    // Asks the host for the tolerance of the pair when an edge is given;
    // does not link the arc into the edge's ring.
    V6N_sarc(V6N_face* face, V6N_edge* edge);
    V6N_sarc(const V6N_sarc&) = delete;
    V6N_sarc& operator=(const V6N_sarc&) = delete;

    // Virtual operations, in order.
    virtual ~V6N_sarc();
    virtual void set_up_replica(V6N_sarc* source);
    virtual VZ_cvec start_clip_cvec();
    virtual VZ_cvec end_clip_cvec();
    virtual bool start_svec(VZ_svec* out);
    virtual bool end_svec(VZ_svec* out);
    virtual bool start_and_end_svecs(VZ_svec* start, VZ_svec* end);
    virtual int type() const = 0;
    // The sign of the face normal against the view along the piece a-b.
    virtual int normal_test(VZ_cvec* a, VZ_cvec* b, VZ_view* view, double tolerance);
    virtual void erase_split_data_of_instances();
    virtual bool vector_into_face_in_view(VZ_view* view, sil_segment_type type, int* count, VZ_cvec* point,
                                          VZ_vec3* out);
    virtual int sense() const;
    virtual bool is_seam() const;
    virtual bool DBG_check(VZ_view* view);

    static bool is_front(int t) { return t == 0 || t == 2; }
    static bool is_back(int t) { return t == 1 || t == 3; }
    static bool is_silhouette(int t) { return t == 2 || t == 3 || t == 4; }

    V6N_face* face() const { return face_; }
    V6N_edge* edge() const { return edge_; }
    V6N_sarc* next_at_edge() const { return next_; }
    void set_next_at_edge(V6N_sarc* next) { next_ = next; }
    VZ_world* get_world() const;
    const VZ_resolution* get_res() const;

    // The arc's curve: its own when it has bounds, else the edge's.
    VZ_curve* curve() const;
    bool curve_is_set() const { return bounds_ != nullptr; }
    VZ_cvec** bounds() const { return bounds_; }
    // Gives the arc a curve of its own between start and end (copied; kept
    // in the local frame: moved by the inverse of the transform, or of the
    // curve's own transform when none is given).
    void set_curve(VZ_cvec* start, VZ_cvec* end, VZ_transform3* transform);
    // Drops the own curve; the arc follows the edge's curve again.
    void unset_curve();
    void set_edge(V6N_edge* edge);
    void set_face(V6N_face* face);

    // The ends, positioned.
    VZ_cvec start_cvec() const;
    VZ_cvec end_cvec() const;
    VZ_vec3 start_pvec() const;
    VZ_vec3 end_pvec() const;
    double start_t();
    double end_t();

    // Surface-point caches of the ends (free-form faces only).
    void cache_svec(VZ_svec* s, bool start);
    bool get_cached_svec(VZ_svec* s, bool start);
    void clear_svec_param_cache();

    double tolerance() const { return tolerance_; }
    void set_tolerance(double t) { tolerance_ = t; }
    bool is_tolerant(double* tolerance) const;

    // Whether p lies on the arc (on_arc) or on the edge.
    bool coincident_point(const VZ_vec3& p, VZ_cvec* out, bool on_arc);
    int xmt_sense() const;
    // Gives the arc a polyline through the net points of its edge on a
    // facetted face; the host's parameters when given, else found from the
    // edge's curve.
    bool set_facet_curve(VZ_net* net, V6N_edge_facet_record* record, const double* parameters, V6N_primitive* face);
    bool box_intersect_inv_tr_half_ray(const VZ_ray3& ray);

    // Parameter data (free-form faces).
    VZ_sarc_uv_data* get_uv_data();
    bool have_uv_data() const { return uv_tried_; }
    bool can_map() const;
    bool isopar_alignment() const;
    bool is_u_constant(double* u);
    bool is_v_constant(double* v);
    bool isopar_data(VZ_isopar* iso);
    const double* uvbox();
    // Gives the arc a parameter record made elsewhere (bridges, replicas).
    void set_uv_data_record(VZ_sarc_uv_data* data);
    bool svec_from_cvec(VZ_cvec* c, VZ_svec* s);
    bool svec_from_cvec_frustum(VZ_cvec* c, VZ_svec* s);
    bool svec_from_cvec_uv_data(VZ_cvec* c, VZ_svec* s);

    // Silhouette splits per instance set.
    VZ_sarc_splits* get_sil_splits();
    VZ_sarc_splits* retrieve_sil_splits(V6N_instance_set* set);
    VZ_sarc_splits_table* establish_splits_table();
    VZ_sarc_splits_table* splits_table() const { return splits_table_; }
    void synchronise_splits_table(V6N_sarc* other);
    void erase_split_data(V6N_instance_set* set);
    int num_splits() const;

protected:
    VZ_sarc_uv_data* set_uv_data(VZ_svec* start, VZ_svec* end);
    // The instance set that keys per-instance data of this arc.
    V6N_instance_set* current_instance_set() const;

private:
    void set_tolerance_from_frustum();
    void free_bounds();

    V6N_face* face_;
    V6N_edge* edge_;
    V6N_sarc* next_;
    VZ_cvec** bounds_;
    double* start_cache_;
    double* end_cache_;
    V6N_mutex uv_lock_;
    bool uv_tried_;
    VZ_sarc_uv_data* uv_data_;
    VZ_sarc_splits* current_splits_;
    VZ_sarc_splits_table* splits_table_;
    double tolerance_;
    V6N_mutex cache_lock_;
};

class V6N_API V6N_fin : public V6N_sarc {
public:
    // Links the fin into the edge's ring; loop information is kept unless
    // both loop values are -1.
    V6N_fin(V6N_face* face, V6N_edge* edge, int sense, int loop_number, int loop_position);

    ~V6N_fin() override;
    void set_up_replica(V6N_sarc* source) override;
    VZ_cvec start_clip_cvec() override;
    VZ_cvec end_clip_cvec() override;
    bool start_svec(VZ_svec* out) override;
    bool end_svec(VZ_svec* out) override;
    bool start_and_end_svecs(VZ_svec* start, VZ_svec* end) override;
    int type() const override { return fin_type; }
    int sense() const override;
    bool is_seam() const override;
    bool DBG_check(VZ_view* view) override;

    // The first fin after s in s's ring (s itself last); null when none.
    static V6N_fin* next_fin(V6N_sarc* s);
    V6N_fin* next();

    int raw_sense() const { return sense_; }
    void set_sense(int sense) { sense_ = sense; }
    void set_loop_info(int loop_number, int loop_position);
    int loop_number() const { return loop_info_ ? loop_info_[0] : -1; }
    int loop_position() const { return loop_info_ ? loop_info_[1] : -1; }
    int original_loop_position() const { return loop_info_ ? loop_info_[2] : -1; }
    // Clip point 0 (start) or 1 (end), kept in the curve's local frame.
    void set_clip(int which, VZ_cvec* point);
    bool has_clip(int which) const { return clips_ && clips_[which]; }
    void remove_clips();
    void hidden_reset(bool full, V6N_instance_set* set);

    // Side decisions.
    bool vector_into_face(VZ_cvec* c, VZ_svec* s, VZ_vec3* v);
    bool vector_into_face(const VZ_vec3& p, VZ_vec3* v);
    bool face_on_left(const VZ_vec3& p, const VZ_vec3& d, bool* left);
    bool point_on_face_side(const VZ_vec3& q, VZ_cvec& c, bool* on_side);
    bool check_sense();

private:
    std::int32_t sense_;
    VZ_cvec** clips_;
    std::int32_t* loop_info_;
};

class V6N_API V6N_prop : public V6N_sarc {
public:
    // Links the prop into the edge's ring.
    V6N_prop(V6N_face* face, V6N_edge* edge);

    ~V6N_prop() override;
    int type() const override { return prop_type; }
    void erase_split_data_of_instances() override;
    bool vector_into_face_in_view(VZ_view* view, sil_segment_type type, int* count, VZ_cvec* point,
                                  VZ_vec3* out) override;
    int sense() const override { return 2; }
    bool is_seam() const override { return false; }
    bool DBG_check(VZ_view*) override { return true; }

    static V6N_prop* next_prop(V6N_sarc* s);
    V6N_prop* next();

    void cache_face_sense();
    int face_sense() const;
    void set_analysed(bool flag, V6N_instance_set* set);
    bool splits_analysed(V6N_instance_set* set);
    bool analysed() const { return analysed_; }
    VZ_flag_table* establish_analysed_table();
    VZ_flag_table* analysed_table() const { return analysed_table_; }
    void synchronise_analysed_table(V6N_prop* other);
    void hidden_reset(bool full, V6N_instance_set* set);

private:
    bool analysed_;
    VZ_flag_table* analysed_table_;
    std::int32_t cached_face_sense_;
};

class V6N_API V6N_vbridge : public V6N_sarc {
public:
    // A bridge from fin a to fin b through their surface points sa and sb,
    // carrying the tolerant vertex's tolerance.
    V6N_vbridge(V6N_fin* a, V6N_fin* b, VZ_svec* sa, VZ_svec* sb, double tolerance);
    // A copy of source on a replicated face, between that face's fins.
    V6N_vbridge(V6N_vbridge* source, V6N_fin* a, V6N_fin* b);

    ~V6N_vbridge() override;
    int type() const override { return vbridge_type; }
    int sense() const override;
    bool is_seam() const override { return false; }
    bool DBG_check(VZ_view*) override { return true; }

    V6N_fin* start_fin() const { return start_fin_; }
    V6N_fin* end_fin() const { return end_fin_; }
    VZ_vec3 point() const;
    void get_boxes(const VZ_view& view, VZ_box2* box, VZ_interval* depth);

private:
    V6N_fin* start_fin_;
    V6N_fin* end_fin_;
    double point_[3];
};

#endif
