#ifndef KLN3_GEOMETRY_CACHED_DIMENSION_DATA_H
#define KLN3_GEOMETRY_CACHED_DIMENSION_DATA_H

// The dimension data of a dimension the host added: it reads the host's
// dimension through the callbacks when the node refreshes it, caches what it
// read, and keeps a record per end with the end's help point and planar half
// space.

#include <limits>
#include <utility>

#include "common/utility/vector.h"
#include "kln3/geometry/dimension_data.h"

class KLN3_cached_dimension_data;
class KLN3_d_node;

// One end of a host dimension: its geometry, the component the host
// constrains, whether the host places the dimension point, the undoable help
// point record and the planar half space.
// The help point of an end as it was last handed back to the host: the
// geometry type, what is held (2 a parameter, 4 surface parameters), the
// parameters and the position, NaN until set.
struct KLN3_API KLN3_saved_help_point {
    static constexpr int parameter_held = 2;
    static constexpr int surface_parameters_held = 4;
    int geometry_type = -1;
    int flags = 0;
    double first = std::numeric_limits<double>::quiet_NaN();
    double second = std::numeric_limits<double>::quiet_NaN();
    KLN3_vec_3d position{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::quiet_NaN()};
};

class KLN3_API KLN3_dim_end {
public:
    KLN3_dim_end(KLN3_cached_dimension_data* owner, KLN3_geometry* geometry, int component, bool needs_record,
                 bool host_point);
    KLN3_dim_end(const KLN3_dim_end&) = delete;
    KLN3_dim_end& operator=(const KLN3_dim_end&) = delete;
    ~KLN3_dim_end();

    // Reads the end's half space and help point again; true when compare
    // is set and they changed.
    bool update(bool compare);
    bool refresh(bool compare);
    // Hands a moved help point back to the host, counting the reports.
    void output(int* count);
    bool has_record() const { return m_record != nullptr; }
    // What output last handed back, or null.
    KLN3_saved_help_point* saved_help_point() const { return m_saved; }

    KLN3_geometry* geometry() const { return m_geometry; }
    KLN3_dd_help_point* record() const { return m_record; }
    int component() const { return m_component; }
    bool host_point() const { return m_host_point; }
    KLN3_help_points point_kind() const { return m_point_kind; }
    KLN3_half_space planar_half_space() const { return m_planar_half_space; }
    void set_planar_half_space(KLN3_half_space h, KLN3_geometry* g)
    {
        m_planar_half_space = h;
        m_planar_geometry = g;
        m_planar_valid = true;
    }
    KLN3_geometry* planar_geometry() const { return m_planar_geometry; }
    bool planar_valid() const { return m_planar_valid; }
    void set_planar_valid(bool b) { m_planar_valid = b; }
    void set_external(KLN3_application_dimension* d) { m_external = d; }
    bool changed() const { return m_changed; }
    void set_changed(bool b) { m_changed = b; }
    void swap_with_start() { std::swap(m_changed, m_start_changed); }
    void swap_with_inter() { std::swap(m_changed, m_inter_changed); }
    void restore_to_pre_computed(bool inter) { (inter ? m_inter_changed : m_start_changed) = m_changed; }
    void set_locked(bool b) { m_locked = b; }

private:
    KLN3_g3_globals* m_globals;
    KLN3_cached_dimension_data* m_owner;
    KLN3_geometry* m_geometry;
    KLN3_application_dimension* m_external;
    int m_component;
    bool m_host_point;
    KLN3_help_points m_point_kind = KLN3_DIM_TO_BOUNDARY;
    KLN3_dd_help_point* m_record = nullptr;  // owned
    KLN3_saved_help_point* m_saved = nullptr;  // owned
    KLN3_half_space m_planar_half_space = KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_geometry* m_planar_geometry = nullptr;
    bool m_planar_valid = true;
    bool m_start_changed = false;
    bool m_changed = false;
    bool m_inter_changed = false;
    bool m_locked = false;
};

// The alias type of an end of a host dimension, and whether the end needs a
// help point record and the host places its dimension point.
KLN3_API KLN3_alias_type KLN3_dim_end_alias_type(KLN3_g3_globals& globals, KLN3_application_dimension* dim,
                                                 KLN3_base_frustum* frustum, KLN3_geometry* g, KLN3_geometry* other,
                                                 int component, int other_component, dimension_type type,
                                                 bool equal_member, bool* needs_record, bool* host_point);

class KLN3_API KLN3_cached_dimension_data : public KLN3_dimension_data {
public:
    static constexpr int tan_alignment_specified_bit = 0x1;
    static constexpr int tan_alignment_current_bit = 0x2;
    static constexpr int tan_alignment_equal_bit = 0x4;
    static constexpr int relative_transform_bit = 0x8;
    static constexpr int equal_member_bit = 0x10;

    // A host dimension without geometry nodes.
    KLN3_cached_dimension_data(KLN3_g3_globals& g, KLN3_application_dimension* external,
                               KLN3_internal_dimension* internal, dimension_type type, KLN3_base_frustum* frustum);
    // A host dimension between two geometries, owned by node.
    KLN3_cached_dimension_data(KLN3_g3_globals& g, KLN3_application_dimension* external, dimension_type type,
                               KLN3_d_node* node, KLN3_base_frustum* frustum, KLN3_geometry* g1, KLN3_geometry* g2,
                               int component1, int component2, bool equal_member);
    ~KLN3_cached_dimension_data() override;

    KLN3_tan_alignment tan_alignment() const override;
    bool tan_alignment_current() const override { return (m_flags & tan_alignment_current_bit) != 0; }
    void set_tan_alignment(bool equal) override;
    void initialise() override;
    // Each end's help point record is reset for the resolve and its change
    // flags copied to the start and intermediate states; then the roots.
    void init(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_alignment alignment, KLN3_surface_orientation orientation,
              KLN3_half_space hs1, KLN3_half_space hs2, KLN3_geometry* axis) override;
    void re_init() override;
    bool update_cache(bool compare) override;
    KLN3_saved_help_point* saved_help_point(KLN3_geometry* g) override;
    void cache_multiplier(int n) override;
    void cache_planar_half_spaces(KLN3_geometry* g) override;
    void mark_valid_planar_half_spaces(bool b) override;
    // Whether the end's help point may be one the solver keeps for itself
    // (*internal) rather than the host's.
    bool internal_help_point_allowed(bool first, bool* internal) override;
    KLN3_geometry* geom1() const override;
    KLN3_geometry* geom2() const override;
    KLN3_dim_end* end1() const override { return m_first_end; }
    KLN3_dim_end* end2() const override { return m_second_end; }
    void move_third_end(KLN3_g_node* old_node, KLN3_g_node* new_node) override;
    KLN3_multiplier_vector multiplier_vec() const override;
    Orvane::kln3::utility::v1::vector<double, 16> double_multiplier_vec() const override { return m_multipliers; }
    int pattern_multiplier(int i) const override;
    bool defines_relative_transform() const override { return (m_flags & relative_transform_bit) != 0; }
    bool has_orientation() const override;
    bool has_align() const override;
    bool planar_half_space_case() const override;
    bool specified_planar_half_space_case() const override;
    // The common normal of the end's geometry and g, turned to the end's
    // positive planar side.
    KLN3_dir_3d planar_positive_direction(bool first, KLN3_geometry* g) override;
    int circle_root_sign(bool first) override;
    int numerical_planar_distance_root(KLN3_geometry* g1, KLN3_geometry* g2) override;
    bool can_be_directed_distance() override;
    // The node's contact query.
    bool a_contact_constraint() const override;
    // The node's own alignment for an equal-derivative node or a surface
    // normal; else the specified one; else whether the directions measure
    // aligned beyond the linear accuracy.
    bool calc_aligned() const override;
    // From the node's stored attribute word.
    bool angle_implied(KLN3_geometry* g1, KLN3_geometry* g2) override;
    bool implied_angle_satisfied(KLN3_geometry* g1, KLN3_geometry* g2) override;
    double value() const override;
    double non_variable_value() const override;
    double parameter_value(KLN3_geometry* g) override;
    bool has_value() const override { return m_cached_value || variable_values(); }
    KLN3_g_node* angle_axis() const override;
    void update_help_point(const KLN3_vec_3d& p, KLN3_geometry* g, bool first) override;
    KLN3_help_points application_dimension_point(bool first) override;
    void set_external_pointer(void* p) override;
    KLN3_alignment alignment() const override { return m_cached_alignment; }
    void set_alignment(KLN3_alignment a) override { m_cached_alignment = a; }
    KLN3_d_rigidity dimension_rigid() const override;
    KLN3_directed_type directed_distance(KLN3_dir_3d* d, KLN3_g_node** g) override;
    KLN3_directed_type directed_distance() override;
    void output(int* count) override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    void restore_to_pre_computed(bool inter) override;
    void use_dynamic_undo() override;
    void set_at_identity() override;
    void reset_all_help_point_transforms() override;
    void set_inter_from_current() override;
    void reset_all_transforms() override;
    bool help_point_available(bool first) const override;
    KLN3_vec_3d help_vector(bool first) override;
    KLN3_vec_3d help_vector(KLN3_geometry* g) override;
    KLN3_vec_3d original_help_vector(bool first) override;
    bool help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* unmapped) override;
    bool help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame) override;
    bool jiggle_help_parameter(bool first, double amount, KLN3_geometry* g) override;
    void set_help_point(bool first, KLN3_help_point* h, bool no_frame) override;
    void set_help_vector(bool first, const KLN3_vec_3d& p) override;
    void set_help_parameter(bool first, double t) override;
    void set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame) override;
    KLN3_dd_help_point* enquire_help_point(bool first) override;
    bool enquire_help_point(bool first, KLN3_help_point* h) override;
    int n_help_points() const override;
    // With a specified planar half space: the signed distance across the
    // plane (lines) or the signed radii (circles); otherwise as the base.
    bool measured_distance(double* out, KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot, bool use_value,
                           double value, KLN3_help_point** out1, KLN3_help_point** out2, bool signed_wanted,
                           bool flip1, bool flip2, KLN3_vec_3d* direction, bool chosen_half_spaces) override;
    void reset_locked_help(KLN3_geometry* g, int i) override;
    void reset_help_points() override;
    void reset_help_for_resolve(KLN3_geometry* g) override;
    bool ylt_created_dnode() const override { return ylt_frustum(); }
    void add_curve_length_ref(KLN3_geometry* g) override;
    void remove_curve_length_ref(KLN3_geometry* g) override;
    KLN3_half_space cached_raw_half_space(KLN3_geometry* g, bool first) override;
    KLN3_surface_orientation cached_surface_orientation() const override { return m_cached_orientation; }
    void bounds(bool* has_lower, double* lower, bool* has_upper, double* upper) override;
    int xmit_cc(bool first) override;
    void set_use_value(double x) override;
    void reset_use_value() override;
    bool already_set_use_value() const override { return m_use_value != nullptr; }
    bool immutable_cached_data_locked() const override { return m_immutable; }
    void lock_immutable_cache() override;
    void unlock_immutable_cache() override;

    // Reading the host.
    void read_host_attributes(bool compare);
    bool read_host_value(bool compare);
    bool refresh_value();
    bool reads_rigidity() const;

    int flags() const { return m_flags; }
    bool equal_member() const { return (m_flags & equal_member_bit) != 0; }
    KLN3_d_node* node() const { return m_node; }
    const double* cached_value() const { return m_cached_value; }

private:
    KLN3_dim_end* end(bool first) const { return first ? m_first_end : m_second_end; }
    // The end whose geometry has the host geometry of g, first end first.
    KLN3_dim_end* matching_end(const KLN3_geometry* g) const;
    template <typename F>
    void for_each_record(F f)
    {
        for (KLN3_dim_end* e : {m_first_end, m_second_end})
            if (e && e->record())
                f(e->record());
    }

    int m_flags = 0;
    KLN3_dim_end* m_first_end = nullptr;   // owned
    KLN3_dim_end* m_second_end = nullptr;  // owned
    KLN3_g_node* m_angle_axis_node = nullptr;
    KLN3_d_node* m_node = nullptr;
    KLN3_alignment m_cached_alignment = KLN3_ALIGNMENT_NOT_SPECIFIED;
    KLN3_surface_orientation m_cached_orientation = KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
    double* m_cached_value = nullptr;  // owned
    double* m_use_value = nullptr;     // owned
    KLN3_d_rigidity m_cached_rigidity = KLN3_DIMENSION_NON_RIGID;
    Orvane::kln3::utility::v1::vector<double, 16> m_multipliers;
    KLN3_directed_type m_cached_directed_type = KLN3_NOT_DIRECTED;
    KLN3_dir_3d* m_cached_direction = nullptr;  // owned
    KLN3_g_node* m_directed_node = nullptr;
    bool m_immutable = false;
};

#endif
