#ifndef KLN3_GEOMETRY_GEOMETRY_H
#define KLN3_GEOMETRY_GEOMETRY_H

#include "kln3/include/kln3_export.h"
#include "kln3/analysis/tt_type.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/parametric_types.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/gtype_classes.h"

class KLN3_application_geometry;
class KLN3_base_frustum;
class KLN3_discontinuity_data;
class KLN3_g_node;
class KLN3_geometry_box;
class KLN3_internal_geometry;
class KLN3_transform_3d;

// The solver's view of one geometry: what the host reports about it, cached,
// with the links to the host object, the callback table, the solver's own
// internal geometry and the owning graph node; its kind, as a type number and
// as a single type bit that the kind predicates test; and the class numbers
// that the analysis passes give it.
//
// A geometry owns its type-class holders and deletes them with itself; it is
// never copied member by member (copies are made from a geometry pointer by
// the geometry model, with holders of their own).
//
// Solving moves it by the undoable transform it is built on.
class KLN3_API KLN3_geometry : public KLN3_undoable_transform {
public:
    KLN3_geometry(const KLN3_geometry&) = delete;
    KLN3_geometry& operator=(const KLN3_geometry&) = delete;

    // The kind, and its bit.
    KLN3_geometry_type type() const { return m_type; }
    KLN3_geometry_type identify() const { return m_type; }
    void set_type(KLN3_geometry_type type) { m_type = type; }
    KLN3_geometry_type_bp type_bp() const { return m_type_bp; }

    // Links.
    KLN3_application_geometry* external() const { return m_external; }
    void set_external_pointer(void* p) { m_external = static_cast<KLN3_application_geometry*>(p); }
    KLN3_internal_geometry* internal() const { return m_internal; }
    void set_internal(KLN3_internal_geometry* internal) { m_internal = internal; }
    KLN3_base_frustum* frustum() const { return m_frustum; }
    void set_frustum(KLN3_base_frustum* f) { m_frustum = f; }
    KLN3_g_node* my_gnode() const { return m_my_gnode; }
    void set_my_gnode(KLN3_g_node* node) { m_my_gnode = node; }

    // Kind predicates: true when the type bit meets the predicate's mask.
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
    bool directed() const { return meets(0x180be15eu); }
    bool has_a_circle() const { return meets(0x2004u); }
    bool has_a_plane() const { return meets(0x3210cu); }
    bool internal_freedoms() const { return meets(0x18006034u); }
    bool line_like() const { return meets(0x10000052u); }
    bool parametric() const { return meets(0xff3c4u); }
    bool radial() const { return meets(0x2134u); }
    bool separate_centre_component() const { return meets(0x1800e034u); }
    bool symmetries_of_circle() const { return meets(0xe004u); }

    // The kind that the geometry presents under alias a: the plane under the
    // direction and plane aliases, its centre element under the centre
    // alias, the simplest kind with its rigid placement under the rigid
    // alias, itself under any other.
    KLN3_geometry_type alias_type(KLN3_alias_type a) const;
    // Point-like geometries give a point, axial ones a line, the rest
    // themselves.
    KLN3_geometry_type centre_alias() const;
    KLN3_geometry_type rigid_alias() const;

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

    // Virtual operations, in the order of the geometry model's table. The base
    // answers neutrally; the kinds that have such data override them.
    virtual bool dont_call_frustum_for_immutable_data() const { return m_immutable_cache_locked; }
    virtual ~KLN3_geometry();
    // Refreshes the cache from the host; true when check is set and the data
    // moved. A plain geometry reads nothing.
    virtual bool update_cache(bool check);
    virtual int pattern_period() const { return -1; }
    virtual KLN3_geometry* original_geometry() { return this; }
    virtual const KLN3_geometry* original_geometry() const { return this; }
    virtual KLN3_vec_3d spin_special_point(bool) { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    virtual KLN3_discontinuity_data* discons() { return nullptr; }
    virtual KLN3_discontinuity_data* my_u_discons() { return nullptr; }
    virtual KLN3_discontinuity_data* my_v_discons() { return nullptr; }
    virtual KLN3_vec_3d my_control_point(int, bool) { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    virtual double my_weight(int, int) { return 0.0; }
    virtual double my_weight(int) { return 0.0; }
    virtual double my_knot(int) { return 0.0; }
    virtual KLN3_vec_3d my_surface_control_point(int, int, bool) { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    virtual double my_u_knot(int) { return 0.0; }
    virtual double my_v_knot(int) { return 0.0; }
    virtual double u_parameter_map_into_range(double) { return 0.0; }
    virtual double v_parameter_map_into_range(double) { return 0.0; }

    // The geometry's current position (a point's point, a centre's centre),
    // its current direction tagged with its class numbers, and its direction
    // class (0 or -1 when none): answered by the geometry kinds; a plain
    // geometry, which caches no data of its own, answers undefined values.
    virtual KLN3_vec_3d value() { return KLN3_vec_3d(); }
    virtual KLN3_dir_3d direction() { return KLN3_dir_3d(); }
    virtual int direction_class() { return 0; }
    // The parameter range of a curve, of a sweep's profile curve and of a
    // surface; false for a geometry that has none.
    virtual bool parametric_curve_limits(double* low, double* high)
    {
        (void)low, (void)high;
        return false;
    }
    virtual bool sweep_limits(double* low, double* high)
    {
        (void)low, (void)high;
        return false;
    }
    virtual bool uv_limits(double* u_low, double* u_high, double* v_low, double* v_high)
    {
        (void)u_low, (void)u_high, (void)v_low, (void)v_high;
        return false;
    }
    // The smallest parameter step of a curve or sweep, and of each direction
    // of a surface.
    virtual double parametric_accuracy() { return 0.0; }
    virtual void parametric_accuracies(double* u, double* v)
    {
        *u = 0.0;
        *v = 0.0;
    }

    // Finite-difference estimates of the derivatives at a parameter, from
    // one further evaluation of the geometry: the first derivative from the
    // given position, the second from the given first derivative (a wanted
    // estimate whose input is not given makes none). False when no estimate
    // can be made: no limits or discontinuity data, a parameter out of
    // range, no room for a step, or a step across a discontinuity. The side
    // applies when the parameter lies on a discontinuity.
    bool fd_curve_derivatives(double t, const KLN3_vec_3d* position, const KLN3_vec_3d* first,
                              KLN3_vec_3d* first_estimate, KLN3_vec_3d* second_estimate,
                              KLN3_discontinuity_side side);
    bool fd_surface_derivatives(double u, double v, const KLN3_vec_3d* position, const KLN3_vec_3d* qu,
                                const KLN3_vec_3d* qv, KLN3_vec_3d* qu_estimate, KLN3_vec_3d* qv_estimate,
                                KLN3_vec_3d* quu_estimate, KLN3_vec_3d* quv_estimate, KLN3_vec_3d* qvv_estimate,
                                KLN3_discontinuity_side u_side, KLN3_discontinuity_side v_side);

    // Geometric comparisons read by the type classes. The base answers from
    // the directions where that decides (parallel, perpendicular, aligned)
    // and as "no" elsewhere; the geometry kinds override them.
    virtual bool coincident(KLN3_alias_type a, KLN3_geometry* other, KLN3_alias_type b)
    {
        (void)a, (void)b;
        return other == this;
    }
    virtual bool measured_distance(KLN3_geometry* other, double* value, KLN3_alias_type a, KLN3_alias_type b,
                                   KLN3_vec_3d* separation)
    {
        (void)other, (void)value, (void)a, (void)b, (void)separation;
        return false;
    }
    virtual bool can_measure_distance(KLN3_geometry* other, KLN3_alias_type a, KLN3_alias_type b)
    {
        (void)other, (void)a, (void)b;
        return false;
    }
    // The angle between the two directions, in [0, pi].
    virtual bool measured_angle(KLN3_geometry* other, double* angle);
    // The current size of an internal freedom (3 radius, 10 major radius,
    // 11 minor radius, 51 half angle, 63 pattern value).
    virtual double measured_internal_freedom(int dimension_type)
    {
        (void)dimension_type;
        return 0.0;
    }
    virtual bool parallel(KLN3_geometry* other);
    virtual bool perpendicular(KLN3_geometry* other);
    // Parallel with the same sense (aligned) or the opposite one.
    virtual bool is_aligned(KLN3_geometry* other, bool aligned);
    virtual bool tangent(KLN3_geometry* other, KLN3_alias_type a, KLN3_alias_type b)
    {
        (void)other, (void)a, (void)b;
        return false;
    }
    virtual bool surfaces_tangent_at_curve(KLN3_alias_type a, KLN3_geometry* other, KLN3_alias_type b)
    {
        (void)a, (void)other, (void)b;
        return false;
    }
    // Whether g is this geometry mirrored in the plane.
    virtual bool symmetric(KLN3_geometry* g, KLN3_geometry* plane, KLN3_alias_type a, bool flag)
    {
        (void)g, (void)plane, (void)a, (void)flag;
        return false;
    }
    // A new geometry of the same kind for the alias, owned by the caller;
    // null for a kind that cannot be copied.
    virtual KLN3_geometry* make_copy(KLN3_alias_type a)
    {
        (void)a;
        return nullptr;
    }
    virtual bool can_make_copy() const { return false; }

    // Queries of the model checksum and the measurements. The base answers
    // from the geometry's position, direction and internal freedoms:
    // radius 3, major and minor radius 10 and 11, half angle 51 and pattern
    // value 63; an apex and the special points of a sweep are its position,
    // a major axis its direction, a relative transform the identity.
    //
    // The point nearest to p on the element of the alias: the axis of a
    // directed geometry under the centre alias, a plane itself; otherwise
    // the geometry's position.
    virtual KLN3_vec_3d projected_point(const KLN3_vec_3d& p, KLN3_alias_type a);
    virtual double radius() { return measured_internal_freedom(3); }
    virtual double major_radius() { return measured_internal_freedom(10); }
    virtual double minor_radius() { return measured_internal_freedom(11); }
    virtual KLN3_dir_3d major_axis_dir() { return direction(); }
    virtual double cone_half_angle() { return measured_internal_freedom(51); }
    virtual KLN3_vec_3d cone_apex() { return value(); }
    virtual KLN3_vec_3d sweep_special_point(int i)
    {
        (void)i;
        return value();
    }
    virtual double pattern_value() { return measured_internal_freedom(63); }
    virtual KLN3_transform_3d relative_transform();
    // Shape changes of regenerated geometry: the geometry takes the host's
    // new shape and refreshes its parametric discontinuities (nothing to do
    // for a geometry without either).
    virtual void apply_shape_change() {}
    virtual void get_parametric_discontinuities() {}
    // The turning points between this geometry and another for two help
    // points without parameters: where the two help points stand. The base
    // knows them for point-like geometries only (their positions).
    virtual bool turning_point(KLN3_geometry* other, KLN3_vec_3d* here, KLN3_vec_3d* there);
    // The components (bit mask) in which the other geometry differs from
    // this one by more than the tolerances; none for a geometry that cannot
    // compare itself.
    virtual int underdefined_components(KLN3_geometry* other, double tolerance1, double tolerance2)
    {
        (void)other, (void)tolerance1, (void)tolerance2;
        return 0;
    }

    static bool can_make_new_copy(KLN3_geometry* g, KLN3_geometry_type type)
    {
        (void)type;
        return g && g->can_make_copy();
    }
    static KLN3_geometry* make_new_copy(KLN3_geometry* g, const KLN3_transform_3d* t, KLN3_alias_type a);

    // Coplanar class numbers per alias (0 for none).
    int coplanar_class_number(int alias) const;
    void set_coplanar_class_number(int alias, int number);
    void replace_coplanar_class_number(int alias, int old_number, int new_number);
    void reset_coplanar_data();
    // Both aliases carry the same non-zero coplanar class number.
    bool common_coplanar_class(int alias, KLN3_geometry* other, int other_alias) const;
    // The direction alignment class number of a family times the
    // membership's sign (0 for none).
    int direction_alignment_class(int family) const { return m_direction_alignment_classes[family]; }
    void set_direction_alignment_class(int family, int signed_number)
    {
        m_direction_alignment_classes[family] = signed_number;
    }

    // The freedoms of the geometry's placement (without its internal
    // freedoms) and the number and kinds of its internal freedoms (a
    // dimension type each: 3 radius, 10 and 11 major and minor radius, 51
    // half angle, 63 pattern value), by geometry type.
    virtual int degrees_of_freedom();
    virtual int n_internal_dof();
    virtual int internal_freedom_type(int i);
    // Sends the geometry's final transform to the host (sent tells whether
    // one went) and counts the internal-freedom changes sent.
    virtual void apply_transform(bool* sent, int* intf_changes);
    // Tells the host that the geometry's public status, or its public
    // under-defined bits, changed from old to new.
    void apply_changed_status(int old_status, int new_status);
    void apply_changed_underdefined_status(int old_bits, int new_bits);

    // A plain geometry of the type: the kind made for a geometry type that
    // has no geometry class of its own, and for internal geometries.
    KLN3_geometry(KLN3_g3_globals& g, KLN3_geometry_type type, KLN3_geometry_type_bp type_bp)
        : KLN3_undoable_transform(g), m_type(type), m_type_bp(type_bp)
    {
    }

    // Widens the box by the geometry's position (nothing while it is
    // undefined).
    void add_to_box(KLN3_geometry_box* box);

protected:

    void set_type_bp(KLN3_geometry_type_bp type_bp) { m_type_bp = type_bp; }
    void lock_immutable_cache() { m_immutable_cache_locked = true; }
    bool immutable_cached_data_locked() const { return m_immutable_cache_locked; }

    // The holder of context t, or null; the geometry owns it.
    KLN3_gtype_classes* type_classes(int t) const { return m_class_holders[t]; }
    // Hands the holder of context t to the geometry, deleting the one before.
    void set_type_classes(int t, KLN3_gtype_classes* holder);

private:
    bool meets(unsigned int mask) const { return (m_type_bp & mask) != 0; }
    int get(KLN3_tt_type t, int (KLN3_gtype_classes::*getter)() const) const
    {
        const KLN3_gtype_classes* h = m_class_holders[t];
        return h ? (h->*getter)() : 0;
    }
    void put(KLN3_tt_type t, void (KLN3_gtype_classes::*setter)(int), int c)
    {
        if (KLN3_gtype_classes* h = m_class_holders[t])
            (h->*setter)(c);
    }

    KLN3_geometry_type m_type;
    KLN3_geometry_type_bp m_type_bp;
    KLN3_application_geometry* m_external = nullptr;
    KLN3_internal_geometry* m_internal = nullptr;
    KLN3_base_frustum* m_frustum = nullptr;
    int m_plane_coplanar_class = 0;
    KLN3_g_node* m_my_gnode = nullptr;
    bool m_immutable_cache_locked = false;
    int m_identity_class = 0;
    int m_centre_class = 0;
    int m_parallel_class = 0;
    int m_internal_freedom_1_class = 0;
    int m_internal_freedom_2_class = 0;
    KLN3_gtype_classes* m_class_holders[KLN3_N_TT_TYPES] = {};
    int m_coplanar_classes[5] = {};
    int m_direction_alignment_classes[KLN3_N_TT_TYPES] = {};
};

#endif
