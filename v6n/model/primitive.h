#ifndef V6N_MODEL_PRIMITIVE_H
#define V6N_MODEL_PRIMITIVE_H

// The base of every object of the engine's model: vertices, edges, faces,
// instance sets and sets. It holds what they share: the host's tag and
// application pointer, the node cell whose address is the host's handle,
// the primitive it replicates, the marks of graph walks, a word of logical
// bits, the model box (in the primitive's own frame) with its lock, the
// view box and depth interval of the current view, the corruption state
// and the record that the assembly-motion side attaches.

#include <cstdint>

#include "v6n/core/mutex.h"
#include "v6n/debug/transmit.h"
#include "v6n/geometry/tolerance/box2.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/hidden/interval.h"
#include "v6n/model/flag.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_world;
class VZ_resolution;
class VZ_view;
class VZ_geometry;
class VZ_transform3;
class VZ_vec_and_parameters;
class VZ_ray3;
class V6N_set;
class V6N_RNV_data;
class V6N_YLT_data;
struct V6N_AG;
struct V6N_NODE;

// The kinds of primitive, as identify answers them.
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

class V6N_primitive;

// The cell whose address is the host's handle of a primitive.
struct V6N_node_int {
    V6N_primitive* primitive;
};

class V6N_API V6N_primitive : public V6N_transmit {
public:
    // Logical bits of the base.
    static constexpr std::uint32_t box_supplied_bit = 0x200;
    static constexpr std::uint32_t temporary_transform_bit = 0x400;
    static constexpr std::uint32_t corrupt_bit = 0x8000;
    static constexpr std::uint32_t hierarchically_analytic_bit = 0x10000;
    static constexpr std::uint32_t box_set_bit = 0x20000;
    static constexpr std::uint32_t rnv_data_bit = 0x40000;

    // A null original makes the primitive its own original.
    V6N_primitive(V6N_AG* ap, int tag, VZ_world* world, V6N_primitive* original);
    V6N_primitive(const V6N_primitive&) = delete;
    V6N_primitive& operator=(const V6N_primitive&) = delete;

    // Virtual operations, in order (the first seven are V6N_transmit's).
    ~V6N_primitive() override;
    VZ_world* get_world() const override;
    virtual VZ_interval set_depth_box(VZ_view* view);
    virtual VZ_box2* set_view_box(VZ_view* view);
    virtual bool get_cheap_box(VZ_box3* box, VZ_transform3* transform);
    virtual VZ_box3* set_box();
    virtual void set_tangent_range_in_view(VZ_view* view);
    virtual void set_tangent_range(unsigned bits);
    virtual double representative_size(bool flag);
    virtual V6N_set* owning_set() const;
    virtual void hidden_reset(bool full);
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
    virtual void invalidate_box();
    virtual bool interior_near_point(VZ_vec_and_parameters& point, bool* on_bound, bool flag);
    virtual bool part_above_or_void_below(V6N_primitive* other, VZ_vec_and_parameters* point,
                                          const VZ_vec3& direction, V6N_primitive* third, bool flag);
    virtual void create_vertices();
    virtual void erase_rnv_data();
    virtual V6N_primitive* stored();
    virtual bool jpq_excluded();
    virtual bool rnv_excluded() const;
    virtual void erase_ylt_data();
    virtual bool DBG_check(VZ_view* view);

    // Identity.
    int get_tag() const { return tag_; }
    V6N_AG* get_ap() const { return ap_; }
    void set_ap(V6N_AG* ap) { ap_ = ap; }
    VZ_resolution* get_res() const;
    std::uint32_t get_logicals() const { return logicals_; }
    V6N_node_int* get_v6n_node_int() const { return node_; }
    void set_v6n_node_int(V6N_node_int* node) { node_ = node; }
    // The handle of the original primitive (a replica answers with its
    // original's handle).
    V6N_NODE* my_v6n_node() const;
    static V6N_NODE* cast_v6n_node(const V6N_primitive* primitive);
    V6N_primitive* original_primitive() const { return original_; }
    void set_original_primitive(V6N_primitive* original) { original_ = original; }
    bool replica_primitive() const { return original_ != this; }

    // Marks of graph walks.
    bool flag(const V6N_flag& f) const { return flags_.flag(f); }
    V6N_flag_set& flag() { return flags_; }
    void set_flag(const V6N_flag& f) { flags_.set_flag(f); }
    void reset_flag(const V6N_flag& f) { flags_.reset_flag(f); }
    void toggle_flag(const V6N_flag& f) { flags_.toggle_flag(f); }
    void reset_all_flags() { flags_.reset_all(); }

    // The model box, computed by set_box() on first use under the box lock.
    VZ_box3* my_box();
    VZ_box3* my_loaded_box() { return box_.is_valid() ? &box_ : nullptr; }
    bool box_valid() const { return box_.is_valid(); }
    bool is_box_set() const { return (logicals_ & box_set_bit) != 0; }
    void set_box_set(bool set) { set_logical(box_set_bit, set); }
    bool box_supplied_by_application() const { return (logicals_ & box_supplied_bit) != 0; }
    void set_box_supplied_by_application() { set_logical(box_supplied_bit, true); }
    void reset_box_supplied_by_application() { set_logical(box_supplied_bit, false); }
    VZ_box2* view_box() { return &view_box_; }
    bool view_box_valid() const { return view_box_.is_set(); }
    void invalidate_view_box() { view_box_.unset_box(); }
    VZ_interval depth_box() const { return depth_; }
    bool depth_box_valid() const { return depth_.valid; }
    void invalidate_depth_box();
    // The angular resolution scaled to the primitive's box.
    double primitive_resnor();

    // Box tests in world coordinates.
    bool box_intersect(const VZ_vec3& p);
    bool box_intersect_half_ray(const VZ_ray3& ray);
    bool box_intersect_inv_tr_half_ray(const VZ_ray3& ray);

    // Temporary transforms.
    std::uint32_t has_temporary_transform() const { return logicals_ & temporary_transform_bit; }
    void set_has_temporary_transform() { set_logical(temporary_transform_bit, true); }
    void reset_has_temporary_transform() { set_logical(temporary_transform_bit, false); }

    void set_tangent_range_full() { set_tangent_range(0xFFFFFFFFu); }
    void reset_tangent_range() { set_tangent_range(0); }

    // Corruption.
    bool is_corrupt() const { return (logicals_ & corrupt_bit) != 0; }
    int corruptness_type() const;

    // The assembly-motion record, made on first use under its lock.
    V6N_RNV_data* rnv_data();
    bool has_rnv_data() const { return (logicals_ & rnv_data_bit) != 0; }
    V6N_YLT_data* ylt_data() const { return ylt_data_; }
    bool has_ylt_data() const { return ylt_data_ != nullptr; }

    void set_hierarchically_analytic(bool on) { set_logical(hierarchically_analytic_bit, on); }

protected:
    // Copies a box into the model box; the box-set bit follows its flag.
    void set_box(VZ_box3* box);
    // The host's box of an edge, face or set, placed in the primitive's
    // frame; false without one.
    bool get_frustum_box(VZ_box3* box);
    // Move the geometry between the primitive's frame and the world.
    void local_to_world();
    void world_to_local();
    void local_to_world_box(VZ_box3* box);
    void world_to_local_box(VZ_box3* box);
    void set_logical(std::uint32_t bit, bool on)
    {
        if (on)
            logicals_ |= bit;
        else
            logicals_ &= ~bit;
    }
    void set_depth_interval(const VZ_interval& depth) { depth_ = depth; }

    VZ_box3 box_;
    VZ_box2 view_box_;
    VZ_interval depth_;

private:
    bool set_rnv_data();
    // The transform that takes local values to world coordinates, with the
    // motion side's correction; false when there is none.
    bool placing_transform(VZ_transform3* t);

    int tag_;
    V6N_AG* ap_;
    V6N_node_int* node_;
    V6N_primitive* original_;
    V6N_flag_set flags_;
    V6N_RNV_data* rnv_data_;
    V6N_mutex rnv_lock_;
    V6N_YLT_data* ylt_data_;
    VZ_world* world_;
    std::uint32_t logicals_;
    V6N_mutex box_lock_;
};

#endif
