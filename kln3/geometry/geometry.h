#ifndef KLN3_GEOMETRY_GEOMETRY_H
#define KLN3_GEOMETRY_GEOMETRY_H

#include "common/stl/stack.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/analysis/tt_type.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/parametric_types.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/geometry/gtype_classes.h"
#include "kln3/place/current_accuracy.h"
#include "common/stl/stack.h"

class KLN3_application_geometry;
class KLN3_base_frustum;
class KLN3_bs3_surface;
class KLN3_cir_3d;
class KLN3_con_3d;
class KLN3_curve_length_info;
class KLN3_cyl_3d;
class KLN3_discontinuity_data;
class KLN3_ell_3d;
class KLN3_g_node;
class KLN3_geo_3d;
class KLN3_geometry_box;
class KLN3_help_point;
class KLN3_internal_geometry;
class KLN3_internal_line;
class KLN3_internal_plane;
class KLN3_parameters;
class KLN3_pla_3d;
class KLN3_ray_3d;
class KLN3_sph_3d;
class KLN3_spline_curve;
class KLN3_sweep_spline_surface;
class KLN3_tor_3d;
class KLN3_transform_3d;
class KLN3_perpendicular_table;

// Which sizes a tangency along a curve makes equal: none, this radius and
// g's, this torus's minor radius and g's radius, this radius and g's minor
// radius, or the two minor radii.
enum KLN3_equal_radius_case : int {
    KLN3_EQUAL_RADIUS_NONE = 0,
    KLN3_EQUAL_RADIUS_RADII = 1,
    KLN3_EQUAL_RADIUS_MINOR_RADIUS = 2,
    KLN3_EQUAL_RADIUS_OTHER_MINOR_RADIUS = 3,
    KLN3_EQUAL_RADIUS_MINOR_RADII = 4
};

// The cache-type bit of a kind, as a geometry records it (a parametric curve
// made by the solver that lies in a plane takes the planar-curve bit 0x10000
// instead).
namespace KLN3_cache_bits {
constexpr KLN3_geometry_type_bp planar_curve = 0x10000u;
constexpr KLN3_geometry_type_bp marked_spline = 0x20000u;
constexpr KLN3_geometry_type_bp unknown = 0x1000000u;
// The kinds that have a direction.
constexpr KLN3_geometry_type_bp directed = 0x180be15eu;
// The curves that lie in a plane, tested on a curve's bits.
constexpr KLN3_geometry_type_bp planar = 0x3210cu;
}  // namespace KLN3_cache_bits

// The solver's view of one geometry. A geometry stands for a host geometry
// (it keeps the host's application pointer and the callback table through
// which it reads the host), for a geometry the solver made itself (it points
// to an internal geometry), or for a bare shape made on the fly. It caches
// what it read, carries the solving transforms and size offsets in the
// undoable transform it is built on, and answers typed queries under the
// transform copy that the system's transform switch selects.
//
// Each geometry type has a kind class that overrides the operations its
// shape answers; the base answers the rest neutrally (a zero, false, null or
// nothing), from the internal geometry where there is one, or from the host
// for the few queries that have a host fallback.
//
// A geometry owns its type-class holders, its coplanar class list and, when
// the solver made it, its internal geometry (destroyed by erase_internal).
class KLN3_API KLN3_geometry : public KLN3_undoable_transform {
public:
    // A blank geometry of the context: type 26, no host, no internal
    // geometry, no frustum and no class holders.
    explicit KLN3_geometry(KLN3_g3_globals& g);
    // The geometry of a host geometry (or, with a null host, of an internal
    // geometry). With type 26 the host (or the internal geometry) is asked
    // for the type.
    KLN3_geometry(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                  KLN3_geometry_type type, KLN3_base_frustum* frustum);
    // A copy of other: its transform copies (or those of its set's geometry
    // when other shares the set's transform), type, links, class numbers and
    // coplanar data; the copy owns its transform.
    explicit KLN3_geometry(KLN3_geometry* other);
    // A bare geometry of the type whose transform copies are those of
    // transform.
    KLN3_geometry(KLN3_undoable_transform* transform, KLN3_geometry_type type);
    KLN3_geometry(const KLN3_geometry&) = delete;
    KLN3_geometry& operator=(const KLN3_geometry&) = delete;

    // The kind, and its cache-type bit.
    KLN3_geometry_type type() const { return m_type; }
    KLN3_geometry_type identify() const { return m_type; }
    void set_type(KLN3_geometry_type type) { m_type = type; }
    KLN3_geometry_type_bp type_bp() const { return m_type_bp; }

    // Links.
    KLN3_application_geometry* external() const { return m_external; }
    KLN3_application_geometry* application_geometry() const { return m_external; }
    void set_external_pointer(void* p) { m_external = static_cast<KLN3_application_geometry*>(p); }
    KLN3_internal_geometry* internal() const { return m_internal; }
    KLN3_base_frustum* frustum() const { return m_frustum; }
    void set_frustum(KLN3_base_frustum* f) { m_frustum = f; }
    KLN3_g_node* my_gnode() const { return m_my_gnode; }
    void set_my_gnode(KLN3_g_node* node) { m_my_gnode = node; }
    // Whose transform copies the geometry reads: itself, or its rigid set's
    // geometry.
    KLN3_undoable_transform* transform_owner() const { return m_transform_owner; }
    bool transform_from_set() const { return m_transform_from_set; }

    // Kind predicates: true when the cache-type bit meets the predicate's mask.
    bool a_point_or_sphere() const { return meets(0x21u); }
    bool centre_a_point() const { return meets(0x21u); }
    bool a_line_or_cylinder() const { return meets(0x12u); }
    bool a_curve() const { return meets(0x30386u); }
    bool a_pcurve() const { return meets(0x30280u); }
    bool a_pcurve_or_ellipse() const { return meets(0x30380u); }
    bool a_surface() const { return meets(0xcf078u); }
    bool a_parametric_surface() const { return meets(0x87000u); }
    bool parametric_surface() const { return meets(0x87000u); }
    bool an_external_uv_surface() const { return meets(0xc1000u); }
    bool analytic() const { return meets(0x1800603fu); }
    bool can_be_coi_to_plane() const { return meets(0x3010fu); }
    bool can_be_in_coplanar_class() const { return meets(0x3013fu); }
    bool centre_a_line() const { return meets(0x1000e116u); }
    bool centred() const { return meets(0x1000e13fu); }
    bool directed() const { return meets(KLN3_cache_bits::directed); }
    bool has_a_circle() const { return meets(0x2004u); }
    bool has_a_plane() const { return meets(KLN3_cache_bits::planar); }
    bool internal_freedoms() const { return meets(0x18006034u); }
    bool line_like() const { return meets(0x10000052u); }
    bool parametric() const { return meets(0xff3c4u); }
    bool radial() const { return meets(0x2134u); }
    bool separate_centre_component() const { return meets(0x1800e034u); }
    bool symmetries_of_circle() const { return meets(0xe004u); }

    // True when this geometry answers for another one.
    bool a_copy() { return original_geometry() != this; }

    // While the immutable cache is locked, the data that does not change
    // (parameter ranges, types, set freedoms) is not asked of the host again.
    void unlock_immutable_cache() { m_immutable_cache_locked = false; }

    // Single class numbers, 0 meaning no class.
    int plane_coplanar_class() const { return m_plane_coplanar_class; }
    int identity_class() const { return m_identity_class; }
    void set_identity_class(int c) { m_identity_class = c; }
    int centre_class() const { return m_centre_class; }
    void set_centre_class(int c) { m_centre_class = c; }
    int parallel_class() const { return m_parallel_class; }
    void set_parallel_class(int c) { m_parallel_class = c; }
    int internal_freedom_1_class() const { return m_internal_freedom_1_class; }
    void set_internal_freedom_1_class(int c) { m_internal_freedom_1_class = c; }
    int internal_freedom_2_class() const { return m_internal_freedom_2_class; }
    void set_internal_freedom_2_class(int c) { m_internal_freedom_2_class = c; }

    // Type-class numbers in context t, answered by that context's holder. A
    // geometry without a holder for t answers 0 and ignores the setters.
    int direction_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::direction_class); }
    void set_direction_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_direction_class, c); }
    int point_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::point_class); }
    void set_point_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_point_class, c); }
    int line_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::line_class); }
    void set_line_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_line_class, c); }
    int circle_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::circle_class); }
    void set_circle_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_circle_class, c); }
    int ellipse_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::ellipse_class); }
    void set_ellipse_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_ellipse_class, c); }
    int plane_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::plane_class); }
    void set_plane_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_plane_class, c); }
    int sphere_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::sphere_class); }
    void set_sphere_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_sphere_class, c); }
    int cylinder_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::cylinder_class); }
    void set_cylinder_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_cylinder_class, c); }
    int cone_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::cone_class); }
    void set_cone_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_cone_class, c); }
    int torus_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::torus_class); }
    void set_torus_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_torus_class, c); }
    int parametric_curve_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::parametric_curve_class); }
    void set_parametric_curve_class(KLN3_tt_type t, int c)
    {
        put(t, &KLN3_gtype_classes::set_parametric_curve_class, c);
    }
    int radius_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::radius_class); }
    void set_radius_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_radius_class, c); }
    int minor_radius_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::minor_radius_class); }
    void set_minor_radius_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_minor_radius_class, c); }
    int half_angle_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::half_angle_class); }
    void set_half_angle_class(KLN3_tt_type t, int c) { put(t, &KLN3_gtype_classes::set_half_angle_class, c); }
    int relative_transform_class(KLN3_tt_type t) const
    {
        return get(t, &KLN3_gtype_classes::relative_transform_class);
    }
    void set_relative_transform_class(KLN3_tt_type t, int c)
    {
        put(t, &KLN3_gtype_classes::set_relative_transform_class, c);
    }
    int linear_pattern_class(KLN3_tt_type t) const { return get(t, &KLN3_gtype_classes::linear_pattern_class); }
    void set_linear_pattern_class(KLN3_tt_type t, int c)
    {
        put(t, &KLN3_gtype_classes::set_linear_pattern_class, c);
    }
    int circular_pattern_class(KLN3_tt_type t) const
    {
        return get(t, &KLN3_gtype_classes::circular_pattern_class);
    }
    void set_circular_pattern_class(KLN3_tt_type t, int c)
    {
        put(t, &KLN3_gtype_classes::set_circular_pattern_class, c);
    }
    // Resets the holders of contexts 0, 1 and 2, in that order.
    void reset_type_classes();

    // The numbers of the current type-class context (the active graph's) and
    // of the local context 5.
    int direction_class() const;
    int point_class() const;
    int line_class() const;
    int circle_class() const;
    int ellipse_class() const;
    int plane_class() const;
    int sphere_class() const;
    int cylinder_class() const;
    int cone_class() const;
    int torus_class() const;
    int parametric_curve_class() const;
    int radius_class() const;
    int minor_radius_class() const;
    int half_angle_class() const;
    int relative_transform_class() const;
    int linear_pattern_class() const;
    int circular_pattern_class() const;
    int local_direction_class() const { return direction_class(KLN3_TT_LOCAL); }
    int local_point_class() const { return point_class(KLN3_TT_LOCAL); }
    int local_line_class() const { return line_class(KLN3_TT_LOCAL); }
    int local_circle_class() const { return circle_class(KLN3_TT_LOCAL); }
    int local_plane_class() const { return plane_class(KLN3_TT_LOCAL); }

    // Direction-alignment classes: stored in the holder of the mapped
    // context (context 1 keeps numbers of its own only while alignments are
    // being created; 2, 3, 4 and 6 share context 0's). A geometry without a
    // direction has none.
    int direction_alignment_class(KLN3_tt_type t) const;
    int direction_alignment_class() const;
    void set_direction_alignment_class(KLN3_tt_type t, int n);
    // 0, -1 or +1 as the current context's direction-alignment class is 0,
    // negative or positive; 0 for a geometry without a direction.
    int direction_alignment_sign() const;
    // The same with the context as a plain number.
    int direction_alignment_class(int t) const { return direction_alignment_class(static_cast<KLN3_tt_type>(t)); }
    void set_direction_alignment_class(int t, int n) { set_direction_alignment_class(static_cast<KLN3_tt_type>(t), n); }
    // Every class number to 0: the single numbers, the coplanar data and
    // every holder.
    void reset_class_numbers();

    // The kind the geometry presents under alias a: the plane under the
    // direction and plane aliases, its centre element under the centre
    // alias, the simplest kind with its rigid placement under the rigid
    // alias, itself under any other.
    KLN3_geometry_type alias_type(KLN3_alias_type a) const;
    KLN3_geometry_type alias() const;
    KLN3_geometry_type centre_alias() const;
    KLN3_geometry_type rigid_alias() const;
    KLN3_geometry_type true_alias() const;

    // Coplanar classes under an alias. A point-like or axial geometry (and a
    // point or a line) can lie in several planes and keeps a list; any other
    // keeps one number.
    bool multiple_coplanar_classes() const;
    bool coplanar_class_assigned(KLN3_alias_type a) const;
    bool in_coplanar_class(KLN3_alias_type a, int n) const;
    // The first number the two lists share, written to n when given.
    bool common_coplanar_class(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b, int* n = nullptr) const;
    // The same with the aliases as plain numbers.
    void set_coplanar_class_number(int a, int n) { set_coplanar_class_number(static_cast<KLN3_alias_type>(a), n); }
    bool common_coplanar_class(int a, KLN3_geometry* g, int b) const
    {
        return common_coplanar_class(static_cast<KLN3_alias_type>(a), g, static_cast<KLN3_alias_type>(b));
    }
    bool same_coplanar_class(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b) const;
    bool same_coplanar_class(KLN3_alias_type a, KLN3_geometry* g1, KLN3_alias_type b, KLN3_geometry* g2,
                             KLN3_alias_type c) const;
    void set_coplanar_class_number(KLN3_alias_type a, int n);
    void replace_coplanar_class_number(KLN3_alias_type a, int old_number, int new_number);
    void reset_coplanar_data();
    // The coplanar number of a geometry with one number (the list's length
    // for a geometry that keeps a list).
    int coplanar_class() const { return m_coplanar_class; }

    // The virtual operations, in the order of the geometry model's table;
    // the transform operations come first, from the undoable transform.

    // Writing transform operations act on the geometry's own copies and do
    // nothing while the geometry shares its rigid set's transform; reading
    // ones read the transform owner's copies.
    void reset_all_transforms() override;
    const KLN3_transform_3d* transform() const override;
    const KLN3_transform_3d* current_before_rigid() const override;
    // The rigid set node whose geometry the set members follow, or null.
    const KLN3_set_g_node* set() const override;
    const double* intf_offset(int i) const override;
    void set_transform(const KLN3_transform_3d* x) override;
    void set_intf_offset(double x, int i) override;
    void set_drag_transform(const KLN3_transform_3d* x, const KLN3_transform_3d* y,
                            KLN3_transform_reason r) override;
    void get_transform_for_dynamic_undo(const KLN3_transform_3d* x, KLN3_transform_3d* out) const override;
    // False only while the geometry shares the transform of a rigid set.
    bool independent_transform() const override;
    void set_at_first() override;
    void set_at_identity() override;
    void set_for_propagation_calc(const KLN3_undoable_transform* other) override;
    // Resets the own copies and decides whether the geometry shares its
    // rigid set's transform.
    void reset_for_resolve() override;
    void apply_computation_undo() override;
    void reset_for_compute() override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    void set_inter_from_current() override;
    KLN3_transform_3d transform_from_start() const override;
    void invert_transform() override;
    void concatenate_transform(const KLN3_transform_3d* x, KLN3_transform_reason r) override;
    void concatenate_rigid(const KLN3_transform_3d* x) override;
    void concatenate_offset(double x, int i) override;
    void transform_for_propagation_onto_set(const KLN3_undoable_transform* other,
                                            KLN3_transform_3d* out) const override;
    void no_set_transform_for_propagation_onto(const KLN3_undoable_transform* other,
                                               KLN3_transform_3d* out) const override;

protected:
    // The length of the curve over [a, b], a < b.
    virtual bool curve_length_calc(double a, double b, double* out, KLN3_curve_length_info* info);

public:
    virtual bool dont_call_frustum_for_immutable_data() const { return m_immutable_cache_locked; }
    ~KLN3_geometry() override;
    virtual bool periodic() { return false; }
    virtual bool a_superset() const { return false; }
    // Refreshes the cache from the host or the internal geometry; true when
    // check is set and the refreshed data differs from where the last
    // computation put the geometry. A plain geometry reads nothing.
    virtual bool update_cache(bool check);
    virtual int degrees_of_freedom();
    // Hands the solved transform and sizes of the selected copy to the host
    // or to the internal geometry.
    virtual void apply_transform(bool* handed_to_host, int* n_sizes_changed);
    // Bakes the current transform into the cached data of a bare geometry.
    virtual void apply_transform_internal() {}
    virtual void apply_changed_status(KLN3_g_node_status old_status, KLN3_g_node_status new_status);
    virtual void set_value(const KLN3_vec_3d& v) { (void)v; }
    // The mirror image in the plane as a solver-made geometry, owned by the
    // caller: an empty geometry of the context for the kinds without one.
    virtual KLN3_geometry* mirror(KLN3_geometry* plane, KLN3_alias_type a);

    // Typed queries, in model space under the current transform.
    virtual KLN3_vec_3d point_value();
    virtual KLN3_vec_3d line_base_point();
    virtual KLN3_dir_3d line_direction();
    virtual KLN3_vec_3d pattern_base_point();
    virtual KLN3_dir_3d pattern_direction();
    virtual KLN3_vec_3d circle_centre();
    virtual KLN3_dir_3d circle_axis();
    virtual KLN3_vec_3d plane_base_point();
    virtual KLN3_dir_3d plane_normal();
    virtual KLN3_vec_3d cylinder_centre();
    virtual KLN3_dir_3d cylinder_axis_dir();
    virtual KLN3_vec_3d sphere_centre();
    virtual KLN3_dir_3d sweep_direction();
    virtual KLN3_vec_3d spin_centre();
    virtual KLN3_dir_3d spin_direction();
    virtual KLN3_dir_3d pcurve_direction();
    virtual KLN3_vec_3d pcurve_plane_point();
    virtual KLN3_dir_3d para_surface_direction();
    virtual KLN3_dir_3d x_axis();
    virtual KLN3_dir_3d y_axis();
    virtual double cone_half_angle();
    virtual KLN3_vec_3d cone_apex();
    virtual KLN3_vec_3d cone_centre();
    virtual KLN3_dir_3d cone_axis_dir();
    virtual double cone_radius();
    virtual KLN3_vec_3d torus_centre();
    virtual double torus_major_radius();
    virtual double torus_minor_radius();
    virtual int torus_type() { return 0; }
    virtual KLN3_vec_3d ellipse_centre();
    virtual KLN3_dir_3d torus_axis_dir();
    virtual KLN3_dir_3d ellipse_axis();
    virtual double ellipse_major_radius();
    virtual double ellipse_minor_radius();
    virtual KLN3_dir_3d major_axis_dir();
    virtual KLN3_dir_3d minor_axis_dir();
    virtual double circle_radius();
    virtual double cylinder_radius();
    virtual double sphere_radius();

    // Patterns.
    virtual void initialise_pattern_value(double x) { (void)x; }
    virtual double initial_pattern_value();
    virtual bool initial_frustum_value() { return false; }
    virtual double pattern_value();
    virtual void set_gref(bool b);
    virtual bool gref();
    virtual void set_ray(const KLN3_ray_3d& ray) { (void)ray; }
    virtual void set_initial_value_invalid() {}
    virtual bool pattern_periodic() { return false; }
    virtual int pattern_period() const { return -1; }
    virtual void set_pattern_period(int n) { (void)n; }

    // The relative transform a relative-transform geometry starts from.
    virtual KLN3_transform_3d initial_relative_transform();
    // The spline kinds answer with themselves.
    virtual KLN3_spline_curve* spline_curve() { return nullptr; }
    virtual KLN3_sweep_spline_surface* generated_surface() { return nullptr; }
    virtual KLN3_sweep_spline_surface* sweep_spline_surface() { return nullptr; }
    // Whether a set has all six freedoms.
    virtual bool set_full_dof() { return false; }
    // The geometry that a copy stands for; the geometry itself otherwise.
    virtual KLN3_geometry* original_geometry() { return this; }
    virtual const KLN3_geometry* original_geometry() const { return this; }
    virtual void set_original(KLN3_geometry* g) { (void)g; }

    // Parametric evaluation. Evaluators fill only the outputs given; a side
    // applies only on a discontinuity.
    virtual double parameter_map_into_range(double t);
    virtual void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                            KLN3_discontinuity_side side, bool jiggle, bool transformed);
    virtual KLN3_parametric_type parametric_curve_limits(double* low, double* high);
    virtual void sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                 KLN3_discontinuity_side side, bool jiggle);
    virtual KLN3_parametric_type sweep_limits(double* low, double* high);
    virtual KLN3_vec_3d spin_special_point(bool transformed);
    virtual void spin_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                KLN3_discontinuity_side side, bool transformed)
    {
        (void)t, (void)p, (void)d1, (void)d2, (void)side, (void)transformed;
    }
    virtual KLN3_parametric_type spin_limits(double* low, double* high)
    {
        (void)low, (void)high;
        return KLN3_PARAMETRIC_PERIODIC;
    }
    virtual void parametric_discon_data(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, int index, double t,
                                        KLN3_discontinuity_side side)
    {
        (void)p, (void)d1, (void)d2, (void)index, (void)t, (void)side;
    }
    virtual bool get_non_discon_parameter(double t, double& t_out);
    virtual void get_parametric_discontinuities() {}
    virtual KLN3_discontinuity_data* discons();
    virtual KLN3_discontinuity_data* my_u_discons();
    virtual KLN3_discontinuity_data* my_v_discons();
    virtual double parametric_step_factor(double t, double step, KLN3_discontinuity_side side, int* index);
    virtual double parasurface_step_factor(double u, double v, double du, double dv, KLN3_discontinuity_side side_u,
                                           KLN3_discontinuity_side side_v);
    virtual KLN3_parametric_type parametric_limits(double* low, double* high);
    // The signed length of the curve from a to b.
    virtual bool curve_length(double a, double b, double* out, KLN3_curve_length_info* info);
    virtual void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv,
                              KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                              KLN3_discontinuity_side side_v, bool jiggle, bool transformed);
    virtual void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                           double* v_low, double* v_high);

    // Spline curve data (answered by the spline kinds and the copy geometry).
    virtual bool rational() { return false; }
    virtual int my_order() { return 0; }
    virtual int n_points() { return 0; }
    virtual KLN3_vec_3d my_control_point(int i, bool transformed)
    {
        (void)i, (void)transformed;
        return KLN3_vec_3d(0.0, 0.0, 0.0);
    }
    virtual double my_weight(int i, int j)
    {
        (void)i, (void)j;
        return 0.0;
    }
    virtual double my_weight(int i)
    {
        (void)i;
        return 0.0;
    }
    virtual double my_knot(int i)
    {
        (void)i;
        return 0.0;
    }
    virtual void update_control_point(int i, const KLN3_vec_3d& v) { (void)i, (void)v; }
    virtual void update_plane(KLN3_geometry* g, bool no_local) { (void)g, (void)no_local; }
    virtual void update_weight(int i, double w) { (void)i, (void)w; }
    // The most recent cached evaluation of a host curve or surface.
    virtual bool cached_value(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2)
    {
        (void)p, (void)d1, (void)d2;
        return false;
    }
    // Spline surface data.
    virtual bool u_periodic() { return false; }
    virtual bool v_periodic() { return false; }
    virtual bool surface_rational() { return false; }
    virtual int my_u_order() { return 0; }
    virtual int my_v_order() { return 0; }
    virtual int n_ucp() { return 0; }
    virtual int n_vcp() { return 0; }
    virtual KLN3_vec_3d my_surface_control_point(int i, int j, bool transformed)
    {
        (void)i, (void)j, (void)transformed;
        return KLN3_vec_3d(0.0, 0.0, 0.0);
    }
    virtual double my_u_knot(int i)
    {
        (void)i;
        return 0.0;
    }
    virtual double my_v_knot(int i)
    {
        (void)i;
        return 0.0;
    }
    virtual KLN3_bs3_surface* my_surface() { return nullptr; }
    virtual void update_spline_surface_geometry(bool u_periodic, bool v_periodic, bool rational, int u_order,
                                                int v_order, int n_ucp, int n_vcp, const KLN3_vec_3d* points,
                                                const double* weights, const double* u_knots, const double* v_knots)
    {
        (void)u_periodic, (void)v_periodic, (void)rational, (void)u_order, (void)v_order, (void)n_ucp,
            (void)n_vcp, (void)points, (void)weights, (void)u_knots, (void)v_knots;
    }
    virtual double u_parameter_map_into_range(double u)
    {
        (void)u;
        return 0.0;
    }
    virtual double v_parameter_map_into_range(double v)
    {
        (void)v;
        return 0.0;
    }
    virtual void spline_surface_discontinuities(int ku, int kv, int* nu, int* nv, double* u_values,
                                                double* v_values)
    {
        (void)ku, (void)kv, (void)nu, (void)nv, (void)u_values, (void)v_values;
    }
    virtual void update_spline_surface_cache() {}
    virtual void transform_surface(const double (*m)[4]) { (void)m; }

    // Relations and measurements that the analysis passes read. The base
    // answers from the directions where that decides and as "no" elsewhere.
    virtual bool coincident(KLN3_alias_type a, KLN3_geometry* other, KLN3_alias_type b)
    {
        return coincident(a, other, b, KLN3_current_accuracy());
    }
    virtual bool measured_distance(KLN3_geometry* other, double* value, KLN3_alias_type a, KLN3_alias_type b,
                                   KLN3_vec_3d* separation);
    virtual bool can_measure_distance(KLN3_geometry* other, KLN3_alias_type a, KLN3_alias_type b);
    // The angle between the two directions, in [0, pi].
    virtual bool measured_angle(KLN3_geometry* other, double* angle);
    // The current size of an internal freedom (3 radius, 10 major radius,
    // 11 minor radius, 51 half angle, 63 pattern value).
    virtual double measured_internal_freedom(int dimension_type);
    virtual bool parallel(KLN3_geometry* other);
    virtual bool perpendicular(KLN3_geometry* other);
    // Parallel with the same sense (aligned) or the opposite one.
    virtual bool is_aligned(KLN3_geometry* other, bool aligned);
    virtual bool tangent(KLN3_geometry* other, KLN3_alias_type a, KLN3_alias_type b);
    virtual bool surfaces_tangent_at_curve(KLN3_alias_type a, KLN3_geometry* other, KLN3_alias_type b)
    {
        return surfaces_tangent_at_curve(a, other, b, nullptr, nullptr);
    }
    // Whether g is this geometry mirrored in the plane.
    virtual bool symmetric(KLN3_geometry* g, KLN3_geometry* plane, KLN3_alias_type a, bool flag);
    // A new geometry of the same kind for the alias, owned by the caller;
    // null for a kind that cannot be copied.
    virtual KLN3_geometry* make_copy(KLN3_alias_type a)
    {
        (void)a;
        return nullptr;
    }
    virtual bool can_make_copy() const { return false; }
    static KLN3_geometry* make_new_copy(KLN3_geometry* g, const KLN3_transform_3d* t, KLN3_alias_type a);

    // Whether a geometry of the type can be copied: types 0 to 8, 17, 19, 20
    // and 21.
    static bool can_make_new_copy(KLN3_geometry_type type);
    static bool can_make_new_copy(KLN3_geometry* g, KLN3_geometry_type type)
    {
        (void)g;
        return can_make_new_copy(type);
    }

    // Generic dispatchers over the typed queries, by geometry type.
    //
    // One characteristic point: a point's position, a line's base point, a
    // centre, a plane's base point, the start of a curve or sweep profile,
    // the corner of a surface, a pattern's base point; the origin for the
    // other kinds.
    KLN3_vec_3d value();
    // The direction of a directed kind, tagged with the geometry's class
    // numbers; the constant z direction for the other kinds.
    KLN3_dir_3d direction();
    double radius();
    double major_radius();
    double minor_radius();
    // radius() when the kind under the alias is a circle, cylinder or sphere.
    double circle_root_radius(KLN3_alias_type a);
    // Whether dimensions on the geometry need a help point on it.
    bool help_vector() const;
    // The surface normal at a help point.
    bool surface_normal(KLN3_help_point* help, KLN3_dir_3d* out, KLN3_alias_type a);
    bool surface_normal_uv(double u, double v, KLN3_dir_3d* out);
    bool surface_normal_par(const KLN3_parameters* parameters, KLN3_dir_3d* out);
    bool curve_tangent_dir(KLN3_dir_3d* out, KLN3_help_point* help, KLN3_alias_type a);

    // Size setters: the difference to the current size becomes a size offset
    // of the transform history (the pattern value replaces its offset).
    void set_radius(double r);
    void set_cone_radius(double r);
    void set_half_angle(double a);
    void set_major_radius(double r);
    void set_minor_radius(double r);
    void set_pattern_value(double x);

    // The current transform applied to points and directions (nothing under
    // switch 0), and the current size offset i added to a value.
    void apply_transform_to(KLN3_vec_3d* p) const;
    void apply_transform_to(Orvane::kln3::utility::v1::vector<KLN3_vec_3d, 16>* points) const;
    void apply_transform_rotation_to(KLN3_vec_3d* v) const;
    void apply_transform_rotation_to(KLN3_dir_3d* d) const;
    void apply_transforms(KLN3_vec_3d* p, KLN3_vec_3d* v1, KLN3_vec_3d* v2, KLN3_vec_3d* v3, KLN3_vec_3d* v4,
                          KLN3_vec_3d* v5) const;
    void apply_intf_offset_to(double* value, int i) const;
    // Zero translation of the selected copy.
    void zero_translation() { set_at_zero_translation(); }
    // reset_for_compute of the own copies when they are not shared, and of
    // the owner when the owner is another geometry.
    void independent_reset_for_compute();
    // Decides whether the geometry shares its rigid set's transform; a rigid
    // geometry always owns its transform.
    void set_current_transformp_and_rigidity(bool rigid);
    // The initial relative transform, moved by the selected copy.
    KLN3_transform_3d relative_transform();
    // Moves an internal geometry by t and carries the intermediate transforms
    // of this geometry and of every geometry on the stack along.
    void relocate_internal(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_geometry*, 128>* stack,
                           const KLN3_transform_3d* t);
    // Whether the two geometries differ only by a translation.
    bool is_translation_only(KLN3_geometry* other);
    // Tells the host that the geometry's shape changed.
    void apply_shape_change();

    // The type as the host or the internal geometry reports it, and its bit.
    void cache_type(bool ask_host);
    // Takes an internal geometry instead of the host geometry.
    void setup_internal(KLN3_internal_geometry* internal);
    void erase_internal();
    void apply_changed_underdefined_status(int old_status, int new_status);
    // A representative position for diagnostics.
    KLN3_vec_3d debug_value();
    // Adds the geometry's sample points to a box.
    void add_to_box(KLN3_geometry_box* box);

    // One host call each, filling the caller's primitive from the host
    // geometry without touching the cache.
    void line_data(KLN3_ray_3d* out);
    void plane_data(KLN3_pla_3d* out);
    void circle_data(KLN3_cir_3d* out);
    void cylinder_data(KLN3_cyl_3d* out);
    void sphere_data(KLN3_sph_3d* out);
    void cone_data(KLN3_con_3d* out);
    void torus_data(KLN3_tor_3d* out);
    void ellipse_data(KLN3_ell_3d* out);

    // Parametric evaluation that dispatches by type.
    void curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, const KLN3_dir_3d* x,
                         const KLN3_dir_3d* y, KLN3_discontinuity_side side);
    void uv_evaluator(const KLN3_parameters* parameters, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv,
                      KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv);
    void uv_map_into_range(double* u, double* v);
    double parametric_accuracy();
    void parametric_accuracies(double* u_accuracy, double* v_accuracy);
    void uv_accuracies(double* u_accuracy, double* v_accuracy);
    bool can_have_discontinuity() const;
    // Whether the curve is periodic and a and b lie more than half a period
    // apart.
    bool straddles_join(double a, double b);
    KLN3_vec_3d sweep_special_point(int k);

    // Finite-difference estimates of the derivatives at a parameter, from
    // one further evaluation of the geometry: the first derivative from the
    // given position, the second from the given first derivative (a wanted
    // estimate whose input is not given makes none). False when no estimate
    // can be made: not a curve, sweep or parametric surface, no
    // discontinuity data, a parameter out of range, no room for a step, or a
    // step across a discontinuity. The side applies when the parameter lies
    // on a discontinuity.
    bool fd_curve_derivatives(double t, const KLN3_vec_3d* position, const KLN3_vec_3d* first,
                              KLN3_vec_3d* first_estimate, KLN3_vec_3d* second_estimate,
                              KLN3_discontinuity_side side);
    bool fd_surface_derivatives(double u, double v, const KLN3_vec_3d* position, const KLN3_vec_3d* qu,
                                const KLN3_vec_3d* qv, KLN3_vec_3d* qu_estimate, KLN3_vec_3d* qv_estimate,
                                KLN3_vec_3d* quu_estimate, KLN3_vec_3d* quv_estimate, KLN3_vec_3d* qvv_estimate,
                                KLN3_discontinuity_side u_side, KLN3_discontinuity_side v_side);

    // Curve length and curvature.
    double curvature(double t, KLN3_discontinuity_side side);
    double curve_length_integrand(double t);

    // Help points on parametric geometry for a dimension to a point, line or
    // plane.
    bool find_parametric_help_point(KLN3_alias_type a1, KLN3_geometry* other, KLN3_alias_type a2,
                                    KLN3_help_point* hp1, KLN3_help_point* hp2);
    bool find_pcurve_point_help_point(KLN3_geometry* other, KLN3_help_point* hp);
    bool find_pcurve_line_help_point(KLN3_geometry* other, KLN3_help_point* hp);
    bool find_pcurve_plane_help_point(KLN3_geometry* other, KLN3_help_point* hp);
    bool find_sweep_line_help_point(KLN3_geometry* other, KLN3_help_point* hp);
    bool find_sweep_point_help_point(KLN3_geometry* other, KLN3_help_point* hp)
    {
        return find_sweep_line_help_point(other, hp);
    }
    bool find_sweep_plane_help_point(KLN3_geometry* other, KLN3_help_point* hp);
    bool find_psurf_line_help_point(KLN3_geometry* other, KLN3_help_point* hp);
    bool find_psurf_point_help_point(KLN3_geometry* other, KLN3_help_point* hp)
    {
        return find_psurf_line_help_point(other, hp);
    }
    bool find_psurf_plane_help_point(KLN3_geometry* other, KLN3_help_point* hp);
    bool find_pcurve_parameter(::dimension_type type, KLN3_geometry* other, double* t);
    // The stationary-distance help points between this geometry and g under
    // the aliases, found by the analytic primitive of this geometry.
    bool turning_point(KLN3_help_point* h1, KLN3_geometry* g, KLN3_help_point* h2, KLN3_help_point* out1,
                       KLN3_help_point* out2, KLN3_alias_type a, KLN3_alias_type b, int* nr_info);

    // ---- Relations between geometries ----
    // Each geometry is first read as the kind it presents under its alias.
    // A test that matches only within the resolutions, with a discrepancy
    // above the linear accuracy, lowers acc to poor.
    bool coincident(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b, KLN3_current_accuracy acc);
    // The same under temporary resolutions lin and ang.
    bool coincident(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b, double lin, double ang,
                    KLN3_current_accuracy acc);
    // Both directed and their directions parallel in either sense.
    bool parallel(KLN3_geometry* g, KLN3_current_accuracy acc);
    bool parallel(KLN3_geometry* g, double lin, double ang);
    // The order of g1 and g2 along this geometry's direction: -1 g1 ahead, 1
    // behind, 2 level with it, 0 when not comparable.
    int parallel(KLN3_geometry* g1, KLN3_geometry* g2);
    bool perpendicular(KLN3_geometry* g, KLN3_current_accuracy acc);
    bool perpendicular(KLN3_geometry* g, double lin, double ang);
    bool aligned(KLN3_geometry* g);
    // 1 when the directions point against each other, else 0.
    int alignment(KLN3_geometry* g);
    bool identical_and_aligned(KLN3_geometry* g);
    // Decisions from the direction-alignment classes, without measuring.
    int relative_alignment(KLN3_geometry* g) const;
    bool logically_aligned(KLN3_geometry* g) const;
    bool logically_parallel(KLN3_geometry* g);
    bool logically_perpendicular(const KLN3_perpendicular_table* table, KLN3_geometry* g) const;
    // The three value points on one line.
    bool colinear(KLN3_geometry* g1, KLN3_geometry* g2);
    bool coplanar(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b);
    bool coplanar_directions(KLN3_geometry* g1, KLN3_geometry* g2);
    bool common_plane(KLN3_alias_type a, KLN3_geometry* g1, KLN3_alias_type b, KLN3_geometry* g2,
                      KLN3_alias_type c) const;
    // A line or circle meets a line or circle (the meeting point into point
    // when given).
    bool intersect(KLN3_geometry* g);
    bool intersect(KLN3_geometry* g, KLN3_alias_type a, KLN3_alias_type b, KLN3_vec_3d* point);
    // The axes of two axial geometries meet.
    bool centres_intersect(KLN3_geometry* g);
    bool equal_radius(KLN3_geometry* g, double tol);
    bool below(KLN3_geometry* g);
    int half_space(KLN3_geometry* g);
    double cos_angle(KLN3_geometry* g);
    double sin_angle(KLN3_geometry* g);
    // g2 equally far from this point or sphere and from g1.
    bool midpoint(KLN3_geometry* g1, KLN3_geometry* g2);
    bool self_symmetric(KLN3_geometry* mirror);
    bool equivalent(KLN3_geometry* g, bool by_centre);
    // A total order of geometries: 1 this first, -1 g first, 0 equal.
    int relative_rank(KLN3_geometry* g);
    // The angle between the directions, signed about reference's direction
    // and in [0, 2 pi) when a reference is given (the answer then says
    // whether the reference is perpendicular to both).
    bool measured_angle(KLN3_geometry* g, double* angle, KLN3_geometry* reference);

    // ---- Measurement and projection ----
    // Distance between the centre elements that a distance dimension acts
    // on; the answer says whether it is well defined.
    bool measured_effective_distance(const KLN3_perpendicular_table* table, KLN3_geometry* g, double* distance);
    // An angle or a distance, by the dimension type.
    bool measured_value(int dimension_type, KLN3_geometry* g, KLN3_alias_type a, KLN3_alias_type b, double* out);
    bool measured_effective_value(const KLN3_perpendicular_table* table, int dimension_type, KLN3_geometry* g,
                                  double* out);
    double measured_radius_diff(KLN3_geometry* g);
    // The vector from this geometry to g between their centre elements.
    KLN3_vec_3d measured_vector(KLN3_geometry* g);
    // The foot of point on this geometry seen under alias a.
    KLN3_vec_3d projected_point(const KLN3_vec_3d& point, KLN3_alias_type a);
    // The signed separation of this geometry and g along the direction of
    // g_dir; -99 when it cannot be measured.
    double projected_value(KLN3_geometry* g, KLN3_alias_type a, KLN3_alias_type b, KLN3_geometry* g_dir);
    // Nearest points of this geometry and g (under the aliases).
    bool near_point(KLN3_vec_3d* p1, KLN3_vec_3d* p2, KLN3_geometry* g);
    bool near_point(KLN3_vec_3d* p1, KLN3_vec_3d* p2, KLN3_geometry* g, KLN3_alias_type a, KLN3_alias_type b);
    // Angle t measured in the frame (x_axis, y_axis) as an angle in the
    // frame (x, y), and back.
    static double convert_axis_parameter(double t, const KLN3_dir_3d& x, const KLN3_dir_3d& y,
                                         const KLN3_dir_3d& x_axis, const KLN3_dir_3d& y_axis);
    static double inverse_convert_axis_parameter(double t, const KLN3_dir_3d& x, const KLN3_dir_3d& y,
                                                 const KLN3_dir_3d& x_axis, const KLN3_dir_3d& y_axis);
    // The tangent plane of the surface under alias a at help point h.
    bool tangent_plane(KLN3_help_point* h, KLN3_pla_3d* out_plane, KLN3_alias_type a);
    // The same in this geometry's own frame (x_axis(), y_axis()).
    double convert_axis_parameter(double t, const KLN3_dir_3d& x_axis, const KLN3_dir_3d& y_axis);
    double inverse_convert_axis_parameter(double t, const KLN3_dir_3d& x_axis, const KLN3_dir_3d& y_axis);
    // Angle t of g as an angle of this geometry, and back, through the
    // rigid motion that carries the one circle onto the other.
    double convert_axis_parameter(double t, KLN3_geometry* g);
    double inverse_convert_axis_parameter(double t, KLN3_geometry* g);

    // ---- Tangency at a point ----
    // The whole geometries touch at their nearest points.
    bool tangent(KLN3_geometry* g);
    // Tangency found from the nearest points through a turning-point search
    // (the flag is not consulted), and the same under temporary resolutions.
    bool tangent(KLN3_geometry* g, bool flag);
    bool tangent(KLN3_geometry* g, double lin, double ang);
    // Tangency under aliases, by a turning-point search started from h1, h2.
    bool tangent(KLN3_geometry* g, KLN3_help_point* h1, KLN3_help_point* h2, KLN3_alias_type a, KLN3_alias_type b);

    // ---- Tangency along a curve ----
    // Whether the two surfaces touch along a whole curve; the case says
    // which sizes that makes equal, the sense on which side they touch.
    // The outputs are both given or both absent.
    bool surfaces_tangent_at_curve(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b,
                                   KLN3_equal_radius_case* out_case, int* out_sense);

    // ---- Tests for rigid sets ----
    // Whether the two can touch tangentially at all.
    bool can_be_tangent(KLN3_geometry* h, KLN3_alias_type a, KLN3_alias_type b);
    // Whether the kind can take part in frame measures (measure 2, or -3
    // when it cannot).
    bool independence_kind(double* measure, bool strict) const;
    // How well this geometry and h define a frame: -3 when they cannot,
    // else a positive measure up to 2; 0 for a kind other than a point,
    // sphere, line, cylinder or plane.
    double pair_independence(KLN3_geometry* h);
    // Whether this geometry, h and k (points, lines or planes) fix every
    // rigid motion; code 0 when they do and -1 when they are degenerate,
    // measure their conditioning (-3 when degenerate). False, code
    // untouched, for other kinds.
    bool triple_independence(KLN3_geometry* h, KLN3_geometry* k, int* code, double* measure);
    // The code of the test above, -1 when the kinds are not handled.
    int triple_independence_code(KLN3_geometry* h, KLN3_geometry* k, double* measure);
    // The conditioning of the three as a frame; -1 for an unhandled kind of
    // h or k, 0 for this geometry of kind 11 or above 16, -1 for its other
    // unhandled kinds.
    double triple_independence_measure(KLN3_geometry* h, KLN3_geometry* k);
    // ---- Copies and mirror images ----
    // A solver-made snapshot of the geometry seen under alias a, moved by t
    // when given; null for an aliased kind that cannot be copied.
    KLN3_geometry* make_new_copy(const KLN3_transform_3d* t, KLN3_alias_type a);
    // A copy geometry of a host geometry, else a solver-made snapshot (a set
    // shares its internal set); null for the kinds without one.
    KLN3_geometry* deep_copy();
    // Moves and resizes this geometry, through its transform and size
    // offsets, until it equals the primitive.
    void make_identical_to(KLN3_geo_3d* target);
    // The mirror image in the plane as an analytic primitive owned by the
    // caller, or null.
    KLN3_geo_3d* geo_mirror(KLN3_geometry* plane, KLN3_alias_type a);

    // New solver lines and planes defined by this geometry and others (its
    // axis; the line or plane of two; the plane across another's direction;
    // the plane of three), owned by the caller; null when the construction
    // is too weak to define one.
    KLN3_internal_line* new_internal_axis_line();
    KLN3_internal_line* new_internal_line(KLN3_geometry* g);
    KLN3_internal_plane* new_internal_plane(KLN3_geometry* g);
    KLN3_internal_plane* new_internal_plane_across(KLN3_geometry* g);
    KLN3_internal_plane* new_internal_plane3(KLN3_geometry* g, KLN3_geometry* k);

    // ---- Freedom counts and internal freedoms ----
    // Positional, angular and parametric freedoms of the element that alias
    // a selects.
    int n_positional_dofs(KLN3_alias_type a) const;
    int n_angular_dofs(KLN3_alias_type a) const;
    int n_parameters(KLN3_alias_type a) const;
    // Size freedoms while solving, and while a move is evaluated.
    int n_internal_dof() const;
    int n_internal_dof_move_eval() const;
    // The size freedom of an index (0 the first, any other the second), read
    // and written; writes go into the undoable size offsets.
    double internal_freedom(int index);
    void set_internal_freedom(int index, double value);
    // The dimension type of an index's size freedom, and the index of a
    // dimension type.
    int internal_freedom_number(int dimension_type) const;
    int internal_freedom_class_number(int dimension_type) const;
    void set_internal_freedom_class_number(int dimension_type, int number);
    // Whether the size freedoms equal those of other (same kind), within the
    // resolutions.
    bool equal_internal_freedoms(KLN3_geometry* other);
    // Appends the aliases through which the freedom analysis may measure
    // the geometry; false for an unknown kind.
    bool get_dimensionable_aliases_for_dof(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_alias_type, 128>& aliases) const;
    // Bits of the components in which other, another state of this
    // geometry, differs from it beyond the tolerances: 0x1 direction, 0x2
    // off the axis, 0x4 along the axis or off the plane, 0x8 free-form or set
    // placement, 0x10 its rotation, 0x20 radius or pattern value, 0x40 major
    // radius, 0x80 minor radius, 0x100 half angle, 0x200 major axis.
    int underdefined_components(KLN3_geometry* other, double linear, double angular);

    // The dimension type of internal freedom i (radius 3, major 10, minor 11,
    // half angle 51, pattern value 63).
    ::dimension_type internal_freedom_type(int i) const;

    // Frees the class holders and the coplanar list (the destructor's first
    // step).
    void clean_up();

protected:
    // A geometry of the kind and bit given, without class holders.
    KLN3_geometry(KLN3_g3_globals& g, KLN3_geometry_type type, KLN3_geometry_type_bp type_bp);

    void set_type_bp(KLN3_geometry_type_bp type_bp) { m_type_bp = type_bp; }
    void lock_immutable_cache() { m_immutable_cache_locked = true; }
    bool immutable_cached_data_locked() const { return m_immutable_cache_locked; }

    // The holder of context t, or null; the geometry owns it.
    KLN3_gtype_classes* type_classes(int t) const { return m_class_holders[t]; }
    // Hands the holder of context t to the geometry, deleting the one before.
    void set_type_classes(int t, KLN3_gtype_classes* holder);
    // Makes and resets the seven holders of the geometry's type.
    void make_class_holders();

    // The current transform applied to a point, a direction (tagged with the
    // geometry's class numbers when tag is set) and a size (offset i added).
    KLN3_vec_3d transformed(const KLN3_vec_3d& p) const;
    KLN3_dir_3d transformed(const KLN3_dir_3d& d, bool tag) const;
    double with_offset(double size, int i) const;
    // d tagged with the parallel class and the current direction class.
    KLN3_dir_3d tagged(const KLN3_dir_3d& d) const;

    // The evaluation of the curve-length integrand and its tolerance, shared
    // with the kinds that integrate piecewise.
    bool integrate_span(double a, double b, double* out, KLN3_curve_length_info* info);

private:
    bool meets(unsigned int mask) const { return (m_type_bp & mask) != 0; }
    int get(KLN3_tt_type t, int (KLN3_gtype_classes::*getter)() const) const
    {
        const KLN3_gtype_classes* h = t >= 0 && t < KLN3_N_TT_TYPES ? m_class_holders[t] : nullptr;
        return h ? (h->*getter)() : 0;
    }
    void put(KLN3_tt_type t, void (KLN3_gtype_classes::*setter)(int), int c)
    {
        if (KLN3_gtype_classes* h = t >= 0 && t < KLN3_N_TT_TYPES ? m_class_holders[t] : nullptr)
            (h->*setter)(c);
    }
    KLN3_tt_type current_tt_type() const;
    // The coplanar list under an alias and its length (count 0 and null for
    // none).
    const int* coplanar_classes(KLN3_alias_type a, int* count) const;
    // Whether the writing transform operations act (not while the geometry
    // shares its set's transform).
    bool writes_transforms() const { return !m_transform_from_set; }
    bool periodic_curve_length(double a, double b, double* out);
    void decide_transform_sharing();

    KLN3_geometry_type m_type;
    KLN3_geometry_type_bp m_type_bp;
    KLN3_application_geometry* m_external = nullptr;
    KLN3_internal_geometry* m_internal = nullptr;
    KLN3_base_frustum* m_frustum = nullptr;
    int m_coplanar_class = 0;
    int* m_coplanar_class_list = nullptr;
    int m_plane_coplanar_class = 0;
    KLN3_g_node* m_my_gnode = nullptr;
    KLN3_undoable_transform* m_transform_owner;
    bool m_transform_from_set = false;
    bool m_immutable_cache_locked = false;
    int m_identity_class = 0;
    int m_centre_class = 0;
    int m_parallel_class = 0;
    int m_internal_freedom_1_class = 0;
    int m_internal_freedom_2_class = 0;
    KLN3_gtype_classes* m_class_holders[KLN3_N_TT_TYPES] = {};
};

// The geometry a geometry node makes for a type: the kind class of the type
// for a host geometry (a plain geometry for the types without one); without
// a host geometry a plain geometry, except for the spline curve and the set
// of sets. Owned by the caller.
KLN3_API KLN3_geometry* KLN3_new_geometry(KLN3_g3_globals& g, KLN3_application_geometry* application,
                                          KLN3_internal_geometry* internal, KLN3_geometry_type type,
                                          KLN3_base_frustum* frustum);

// The rotation tests of the freedom calculation on the jiggled solution.
// The rotation class of g compares the rotation R from copy 1 to copy 2 of
// its transform with its direction: 0 when the direction is not parallel to
// R's axis, 2 when R is not the identity but turns by no measurable angle,
// else 1.
KLN3_API int KLN3_rotation_class(KLN3_geometry* g);
// Folds the rotational freedom over n geometries, from 3 down to 0 (stopping
// at 0); the direction that fixed the first constraint is written to
// direction when given.
KLN3_API int KLN3_fold_rotational_freedom(KLN3_geometry* const* geometries, int n, KLN3_dir_3d* direction);

// The number of translational freedoms of a geometry type (0 for the kinds
// that do not move by translation).
KLN3_API int KLN3_translational_freedom(KLN3_geometry_type type);

#endif
