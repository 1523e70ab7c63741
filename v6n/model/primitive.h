#ifndef V6N_MODEL_PRIMITIVE_H
#define V6N_MODEL_PRIMITIVE_H

// V6N_primitive: the common base of every object of the engine's model
// (vertices, edges, faces, instance sets and sets). It holds what all model
// objects share: the identity of the object for the host (application
// pointer, tag, the opaque node handle), its world, the marking bits of
// graph walks, a word of logical bits, the three cached boxes (model box in
// the object's own frame, view box, depth interval) with the lock of the
// lazily computed model box, the object's corruptness (kept in the world's
// corrupt-data table), and the records that the assembly-motion and
// assembly-constraint sides attach. It also offers the box tests with which
// collision, clearance and hidden-line work prune before exact geometry is
// touched.
//
// The host's handle of a primitive (V6N_NODE*) is the address of a
// one-pointer cell (V6N_node_int) that holds the primitive; a replica
// answers with its original's handle.
//
// The virtual operations are declared in their fixed order; the derived
// classes override them as their owners say.

#include "v6n/core/mutex.h"
#include "v6n/debug/transmit.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/flag.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"
#include "v6n_records.h"

class VZ_world;
class VZ_resolution;
class VZ_surface;
class VZ_svec;
class VZ_piftester;
class VZ_view;
class VZ_geometry;
class VZ_transform3;
class VZ_ray3;
class VZ_vec_and_parameters;
class V6N_set;
class V6N_primitive;
class V6N_RNV_data;
class V6N_YLT_data;

// The kinds of primitive, as identify() answers them.
enum V6N_primitive_type : int {
    V6N_PRIMITIVE_TYPE_PRIMITIVE = 0,
    V6N_PRIMITIVE_TYPE_VERTEX = 1,
    V6N_PRIMITIVE_TYPE_EDGE = 2,
    V6N_PRIMITIVE_TYPE_LINEAR_EDGE = 3,
    V6N_PRIMITIVE_TYPE_CIRCULAR_EDGE = 4,
    V6N_PRIMITIVE_TYPE_ELLIPTICAL_EDGE = 5,
    V6N_PRIMITIVE_TYPE_POLYGONAL_EDGE = 6,
    V6N_PRIMITIVE_TYPE_GENERIC_EDGE = 7,
    V6N_PRIMITIVE_TYPE_FACE = 8,
    V6N_PRIMITIVE_TYPE_PLANAR_FACE = 9,
    V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE = 10,
    V6N_PRIMITIVE_TYPE_SPHERICAL_FACE = 11,
    V6N_PRIMITIVE_TYPE_CONICAL_FACE = 12,
    V6N_PRIMITIVE_TYPE_TOROIDAL_FACE = 13,
    V6N_PRIMITIVE_TYPE_GENERIC_FACE = 14,
    V6N_PRIMITIVE_TYPE_FACETTED_FACE = 15,
    V6N_PRIMITIVE_TYPE_ROLLING_BALL_FACE = 16,
    V6N_PRIMITIVE_TYPE_SET = 17,
    V6N_PRIMITIVE_TYPE_INSTANCE_SET = 18
};

// The cell behind a node handle.
struct V6N_node_int {
    V6N_primitive* primitive;
};

// The node handle of a primitive (its cell), null for null.
V6N_API V6N_NODE* cast_v6n_node(const V6N_primitive* primitive);
// The primitive a node handle names, null for null.
V6N_API V6N_primitive* cast_v6n_primitive(V6N_NODE* node);

// Logical bits owned by the base.
constexpr unsigned V6N_LOGICAL_BOX_SUPPLIED_BY_APPLICATION = 0x200;
constexpr unsigned V6N_LOGICAL_TEMPORARY_TRANSFORM = 0x400;
constexpr unsigned V6N_LOGICAL_CORRUPT = 0x8000;
constexpr unsigned V6N_LOGICAL_HIERARCHICALLY_ANALYTIC = 0x10000;
constexpr unsigned V6N_LOGICAL_BOX_SET = 0x20000;
constexpr unsigned V6N_LOGICAL_RNV_DATA_SET = 0x40000;

class V6N_API V6N_primitive : public V6N_transmit {
public:
    // A primitive of the world with the host's object and tag; `original`
    // is the primitive this one replicates (itself when null). Its node cell
    // is allocated from the core memory.
    V6N_primitive(V6N_AG* ap, int tag, VZ_world* world, V6N_primitive* original);
    // A primitive without host object, tag or original.
    explicit V6N_primitive(VZ_world* world) : V6N_primitive(nullptr, 0, world, nullptr) {}
    V6N_primitive(const V6N_primitive&) = delete;
    V6N_primitive& operator=(const V6N_primitive&) = delete;

    // ---- Virtual operations, in order ------------------------------------
    ~V6N_primitive() override;
    VZ_world* get_world() const override { return world_; }
    // (xmit_header, xmit_dependencies, xmit_data, xmit and xmit_do_write
    // are V6N_transmit's: the primitive's record belongs to the transmit
    // writer.)

    // The depth interval becomes [-infinity, +infinity], valid.
    virtual VZ_interval set_depth_box(VZ_view* view);
    // The view box, unchanged.
    virtual VZ_box2* set_view_box(VZ_view* view);
    // The model box when valid, else the host's; with the transform that
    // places it (the identity when none). False when neither exists.
    virtual bool get_cheap_box(VZ_box3* box, VZ_transform3* transform);
    // Computes the model box; the base returns it unchanged.
    virtual VZ_box3* set_box();
    virtual void set_tangent_range_in_view(VZ_view* view);
    virtual void set_tangent_range(unsigned bits);
    // The length that stands for the primitive's size; -1 when it has none.
    virtual double representative_size(bool flag);
    virtual V6N_set* owning_set();
    virtual void hidden_reset(bool all);
    virtual void redefine_geometry();
    virtual void transform(VZ_transform3* t);
    virtual V6N_primitive_type identify() const;
    virtual V6N_primitive_type checksum_identify() const;
    virtual bool am_i_a(V6N_primitive_type type) const;
    virtual VZ_geometry* geometry() const;
    virtual bool measure_tolerance(double* tolerance);
    virtual bool is_simplified() const;
    virtual VZ_transform3* my_transform() const;
    virtual VZ_transform3* frustum_transform() const;
    virtual void set_corrupt(int code);
    virtual bool is_hierarchically_analytic() const;
    virtual void determine_hierarchical_analytic_status();
    virtual bool interior_point(VZ_vec3 point, bool flag);
    virtual VZ_vec3 clap_sorting_point();
    // Unsets the model box and clears the box-set bit.
    virtual void invalidate_box();
    virtual bool interior_near_point(VZ_vec_and_parameters& point, bool* on_bound, bool flag);
    virtual bool part_above_or_void_below(V6N_primitive* other, VZ_vec_and_parameters* point, const VZ_vec3& v,
                                          V6N_primitive* third, bool flag);
    virtual void create_vertices();
    // Releases the motion record and forgets it.
    virtual void erase_rnv_data();
    virtual V6N_primitive* stored();
    virtual bool jpq_excluded();
    virtual bool rnv_excluded() const;
    virtual void erase_ylt_data();
    virtual bool DBG_check(VZ_view* view);

    // ---- Identity and access ---------------------------------------------
    int get_tag() const { return tag_; }
    V6N_AG* get_ap() const { return ap_; }
    void set_ap(V6N_AG* ap) { ap_ = ap; }
    VZ_resolution* get_res() const;
    unsigned get_logicals() const { return logicals_; }

    V6N_node_int* get_v6n_node_int() const { return node_; }
    void set_v6n_node_int(V6N_node_int* node) { node_ = node; }
    // The handle of the original, so that a replica answers as its original.
    V6N_NODE* my_v6n_node() const { return cast_v6n_node(original_primitive()); }

    V6N_primitive* original_primitive() const { return original_; }
    void set_original_primitive(V6N_primitive* original) { original_ = original ? original : this; }
    bool replica_primitive() const { return original_ != this; }

    // ---- Marking bits ------------------------------------------------------
    bool flag(const V6N_flag& f) const { return flags_.flag(f); }
    const V6N_flag_set& flag() const { return flags_; }
    void set_flag(const V6N_flag& f) { flags_.set_flag(f); }
    void reset_flag(const V6N_flag& f) { flags_.reset_flag(f); }
    void toggle_flag(const V6N_flag& f) { flags_.toggle_flag(f); }
    void reset_all_flags() { flags_.reset_all(); }
    void check_all_flags() { flags_.reset_all(); }
    void copy_flags(const V6N_flag_set& flags) { flags_ = flags; }

    // ---- Boxes -------------------------------------------------------------
    // The model box, computed on first use under the box lock.
    VZ_box3* my_box();
    // The model box when it is valid, else null; never computes.
    VZ_box3* my_loaded_box() { return box_.is_valid() ? &box_ : nullptr; }
    bool box_valid() const { return box_.is_valid(); }
    bool is_box_set() const { return (logicals_ & V6N_LOGICAL_BOX_SET) != 0; }
    void set_box_set(bool set) { write_logical(V6N_LOGICAL_BOX_SET, set); }
    bool box_supplied_by_application() const { return (logicals_ & V6N_LOGICAL_BOX_SUPPLIED_BY_APPLICATION) != 0; }
    void set_box_supplied_by_application() { write_logical(V6N_LOGICAL_BOX_SUPPLIED_BY_APPLICATION, true); }
    void reset_box_supplied_by_application() { write_logical(V6N_LOGICAL_BOX_SUPPLIED_BY_APPLICATION, false); }

    VZ_box2* view_box() { return &view_box_; }
    bool view_box_valid() const { return view_box_.is_valid(); }
    void invalidate_view_box() { view_box_.unset_box(); }
    VZ_box2* set_view_box_for_pam(VZ_view* view);
    VZ_interval depth_box() const { return depth_; }
    bool depth_box_valid() const { return depth_.is_valid(); }
    void invalidate_depth_box();

    // The world's angular resolution seen at the primitive's size: linear
    // resolution over the model box's diagonal when the box is valid.
    double primitive_resnor() const;

    // ---- Box tests (world coordinates) -------------------------------------
    bool box_intersect(const VZ_vec3& p);
    bool box_intersect(V6N_primitive* other, bool flag);
    bool box_intersect(VZ_box3* box, VZ_transform3* transform);
    bool box_intersect_half_ray(const VZ_ray3& ray);
    bool box_intersect_inv_tr_half_ray(const VZ_ray3& ray);
    bool box_intersect_segment(const VZ_vec3& a, const VZ_vec3& b);
    void box_distance_extrema(double* min, double* max, V6N_primitive* other);

    // ---- Transforms --------------------------------------------------------
    unsigned has_temporary_transform() const { return logicals_ & V6N_LOGICAL_TEMPORARY_TRANSFORM; }
    void set_has_temporary_transform() { write_logical(V6N_LOGICAL_TEMPORARY_TRANSFORM, true); }
    void reset_has_temporary_transform() { write_logical(V6N_LOGICAL_TEMPORARY_TRANSFORM, false); }

    void set_tangent_range_full() { set_tangent_range(0xFFFFFFFFu); }
    void reset_tangent_range() { set_tangent_range(0); }

    // ---- Corruptness -------------------------------------------------------
    bool is_corrupt() const { return (logicals_ & V6N_LOGICAL_CORRUPT) != 0; }
    // 0 when not corrupt, else the union of the codes given.
    int corruptness_type() const;

    // ---- Attached records --------------------------------------------------
    V6N_YLT_data* ylt_data();
    bool has_ylt_data() const { return ylt_data_ != nullptr; }
    V6N_RNV_data* rnv_data();
    bool has_rnv_data() const { return (logicals_ & V6N_LOGICAL_RNV_DATA_SET) != 0; }

    void set_hierarchically_analytic(bool on) { write_logical(V6N_LOGICAL_HIERARCHICALLY_ANALYTIC, on); }
    // Sets or clears logical bits that the derived classes and the
    // primitive properties own (the base's own bits have their setters).
    void write_logicals(unsigned bits, bool on) { write_logical(bits, on); }

protected:
    // Copies a box into the model box; the box-set bit follows its valid flag.
    void set_box(VZ_box3* box);
    // The host's box of an edge, face or set; false otherwise.
    bool get_frustum_box(VZ_box3* box);
    // True when the primitive lies outside every view box of the world.
    bool outside_world_view_box(VZ_view* view, VZ_box2* box2, VZ_interval* depth);
    // Moving the geometry between the owning set's frame and the world.
    void local_to_world();
    void world_to_local();
    void local_to_world_box(VZ_box3* box);
    void world_to_local_box(VZ_box3* box);
    // Sets or clears logical bits.
    void write_logical(unsigned bits, bool on)
    {
        if (on)
            logicals_ |= bits;
        else
            logicals_ &= ~bits;
    }
    // The transform that local_to_world applies (false when there is none).
    bool local_to_world_transform(VZ_transform3* t);
    // Stores a depth interval as it is.
    void set_depth_interval(const VZ_interval& depth) { depth_ = depth; }

    // The model box, kept for the derived classes that fill it.
    VZ_box3 box_;

private:
    bool set_rnv_data();
    void set_rnv_data_set(bool on) { write_logical(V6N_LOGICAL_RNV_DATA_SET, on); }

    int tag_;
    V6N_AG* ap_;
    V6N_node_int* node_;
    V6N_primitive* original_;
    V6N_flag_set flags_;
    V6N_RNV_data* rnv_data_;
    V6N_mutex rnv_lock_;
    V6N_YLT_data* ylt_data_;
    VZ_world* world_;
    unsigned logicals_;
    VZ_interval depth_;
    VZ_box2 view_box_;
    V6N_mutex box_lock_;
};

#endif
