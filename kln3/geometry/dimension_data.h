#ifndef KLN3_GEOMETRY_DIMENSION_DATA_H
#define KLN3_GEOMETRY_DIMENSION_DATA_H

#include "common/utility/vector.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/dimension_roots.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/geometry/internal_dimension.h"

class KLN3_application_dimension;
class KLN3_base_frustum;
class KLN3_dd_help_point;
class KLN3_dim_end;
struct KLN3_saved_help_point;
class KLN3_dimension_jiggler;
class KLN3_g_node;
class KLN3_geometry;
class KLN3_help_point;
class KLN3_jiggled_parametric;
class KLN3_perpendicular_table;

// What one dimension carries into geometric computation: the host's
// dimension or the solver's internal dimension behind it, its type, a jiggle
// offset, the alias types of its two ends, the chosen roots and a few flags.
// This record answers from its internal dimension; the host's dimensions use
// a kind that answers from the host instead.
//
// The record owns its internal dimension and its variable values and deletes
// both with itself; it is never copied.
// The outcome of a search for the points between which a dimension is
// measured: 0 none found, 1 the search failed and the help points stand,
// 2 found but not on the wanted root, 3 on the wanted root only with the
// direction reversed, 4 found and consistent.
enum dp_return : int {
    KLN3_DP_NONE = 0,
    KLN3_DP_HELP_POINTS = 1,
    KLN3_DP_OTHER_ROOT = 2,
    KLN3_DP_REVERSED = 3,
    KLN3_DP_CONSISTENT = 4
};

class KLN3_API KLN3_dimension_data : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    // A host dimension between two geometries (which are not stored), without
    // an internal dimension.
    KLN3_dimension_data(KLN3_g3_globals& g, KLN3_application_dimension* external, KLN3_geometry* g1,
                        KLN3_geometry* g2, dimension_type type, KLN3_base_frustum* frustum);
    // A host dimension with an internal dimension, which the record takes.
    KLN3_dimension_data(KLN3_g3_globals& g, KLN3_application_dimension* external,
                        KLN3_internal_dimension* internal, dimension_type type, KLN3_base_frustum* frustum);
    // A solver-made dimension between two geometries: the type and the alias
    // types of the ends are the internal dimension's.
    KLN3_dimension_data(KLN3_g3_globals& g, KLN3_internal_dimension* internal, KLN3_geometry* g1,
                        KLN3_geometry* g2);
    // A solver-made dimension with the alias types given.
    KLN3_dimension_data(KLN3_g3_globals& g, KLN3_internal_dimension* internal, KLN3_alias_type a1,
                        KLN3_alias_type a2);
    KLN3_dimension_data(const KLN3_dimension_data&) = delete;
    KLN3_dimension_data& operator=(const KLN3_dimension_data&) = delete;

    // Virtual operations, in the order of the dimension data's table. The
    // operations of the root choice, the dimension points and the half
    // spaces that a host dimension's kind answers for itself are not part of
    // this record yet.
    virtual KLN3_tan_alignment tan_alignment() const;
    virtual bool tan_alignment_current() const;
    virtual void set_tan_alignment(bool) {}
    virtual ~KLN3_dimension_data();
    virtual void initialise() { m_jiggle_value = 0.0; }
    // Sets every chosen root afresh before a resolve, from the host's
    // alignment, orientation and half spaces and the current geometry; the
    // axis geometry gives the axis of a symmetry.
    virtual void init(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_alignment alignment,
                      KLN3_surface_orientation orientation, KLN3_half_space hs1, KLN3_half_space hs2,
                      KLN3_geometry* axis);
    virtual void re_init();
    virtual bool update_cache(bool) { return false; }
    virtual KLN3_saved_help_point* saved_help_point(KLN3_geometry*) { return nullptr; }
    virtual void cache_multiplier(int) {}
    virtual void cache_planar_half_spaces(KLN3_geometry*) {}
    virtual void mark_valid_planar_half_spaces(bool) {}
    virtual bool internal_help_point_allowed(bool first, bool* out);
    virtual KLN3_geometry* geom1() const;
    virtual KLN3_geometry* geom2() const;
    // The per-end records of a host dimension; none here.
    virtual KLN3_dim_end* end1() const { return nullptr; }
    virtual KLN3_dim_end* end2() const { return nullptr; }
    virtual void move_third_end(KLN3_g_node*, KLN3_g_node*) {}
    virtual KLN3_multiplier_vector multiplier_vec() const;
    virtual Orvane::kln3::utility::v1::vector<double, 16> double_multiplier_vec() const;
    virtual int pattern_multiplier(int i) const;
    virtual bool defines_relative_transform() const;
    virtual bool has_orientation() const;
    virtual bool has_align() const;
    virtual bool planar_half_space_case() const { return false; }
    virtual bool specified_planar_half_space_case() const { return false; }
    virtual KLN3_dir_3d planar_positive_direction(bool, KLN3_geometry*) { return KLN3_dir_3d::z_dir(); }
    virtual int circle_root_sign(bool) { return 0; }
    virtual int numerical_planar_distance_root(KLN3_geometry*, KLN3_geometry*) { return 1; }
    virtual bool can_be_directed_distance();
    // The dimension implies a parallelism or a perpendicularity between g1
    // and g2, and whether that holds now.
    virtual bool angle_implied(KLN3_geometry* g1, KLN3_geometry* g2);
    virtual bool implied_angle_satisfied(KLN3_geometry* g1, KLN3_geometry* g2);
    virtual bool a_contact_constraint() const;
    virtual bool a_copy_dimension() const;
    // While the solver computes the rigid-to-fixed jiggled solution, the
    // help parameters of parametric ends are read as they were under the
    // first transform copy: set-up records them with the system (or counts
    // one more user of records already there), tidy counts one less and
    // frees the records when the last user ends. Nothing in any other state.
    virtual void setup_for_jiggled_dimensions_compute(KLN3_geometry* g1, KLN3_geometry* g2) const;
    virtual void tidy_jiggled_dimensions_compute() const;
    // The internal dimension's value plus the jiggle value.
    virtual double value() const;
    virtual double non_variable_value() const;
    virtual double parameter_value(KLN3_geometry* g);
    // The internal dimension takes it; otherwise the variable value of the
    // transform copy in force (copies 2 and 3 their own, any other the
    // first), when the value is a variable.
    virtual void set_variable_value(double x);
    // True only while the value is a variable.
    virtual bool has_value() const { return m_variable_values != nullptr; }
    virtual KLN3_g_node* angle_axis() const;
    // The circle root of the current dimension points; code 0 unless use.
    virtual KLN3_croot find_circle_root(KLN3_geometry* g1, KLN3_geometry* g2, bool use);
    virtual void update_help_point(const KLN3_vec_3d& p, KLN3_geometry* g, bool first);
    virtual KLN3_help_points application_dimension_point(bool first);
    virtual void set_external_pointer(void* p) { m_external = static_cast<KLN3_application_dimension*>(p); }
    virtual KLN3_alignment alignment() const;
    virtual void set_alignment(KLN3_alignment) {}
    virtual bool calc_aligned() const { return alignment() == KLN3_ALIGNMENT_ALIGN; }
    virtual KLN3_d_rigidity dimension_rigid() const;
    virtual KLN3_directed_type directed_distance(KLN3_dir_3d* d, KLN3_g_node** g);
    virtual KLN3_directed_type directed_distance();
    // The specified half space of the end only.
    virtual KLN3_half_space raw_half_space(bool first);
    virtual void output(int* count);
    virtual void toggle_with_start();
    virtual void toggle_with_inter();
    virtual void restore_to_pre_computed(bool b);
    virtual void use_dynamic_undo();
    virtual void set_at_identity();
    virtual void reset_all_help_point_transforms() {}
    virtual void set_inter_from_current();
    virtual void reset_all_transforms();
    virtual bool help_point_available(bool first) const;
    virtual KLN3_vec_3d help_vector(bool first);
    virtual KLN3_vec_3d help_vector(KLN3_geometry*) { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    // The help vector of the end with every solving transform removed.
    virtual KLN3_vec_3d original_help_vector(bool first);
    virtual bool help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* mapped);
    virtual bool help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame);
    virtual void set_help_point(bool first, KLN3_help_point* h, bool no_frame);
    virtual void set_help_vector(bool first, const KLN3_vec_3d& p);
    virtual void set_help_parameter(bool first, double t);
    virtual void set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame);
    // Steps the end's help parameter away from where it is; false without a
    // help point record or when it is locked.
    virtual bool jiggle_help_parameter(bool first, double amount, KLN3_geometry* g);
    // The internal dimension's help-point record of that end, when it has
    // help data.
    virtual KLN3_dd_help_point* enquire_help_point(bool first);
    virtual bool enquire_help_point(bool first, KLN3_help_point* h);
    virtual int n_help_points() const;
    // The current distance between the dimension points, signed when the
    // chosen roots or half spaces say the other branch; false when no points
    // were found. Help points made here go to out1, out2 when given.
    virtual bool measured_distance(double* out, KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot,
                                   bool use_value, double value, KLN3_help_point** out1, KLN3_help_point** out2,
                                   bool signed_wanted, bool flip1, bool flip2, KLN3_vec_3d* direction,
                                   bool chosen_half_spaces);
    virtual void reset_locked_help(KLN3_geometry* g, int i);
    virtual void reset_help_points();
    virtual void reset_help_for_resolve(KLN3_geometry* g);
    virtual bool ylt_created_dnode() const { return false; }
    virtual bool ylt_frustum() const { return false; }
    virtual void add_curve_length_ref(KLN3_geometry* g);
    virtual void remove_curve_length_ref(KLN3_geometry* g);
    // The internal dimension's half space of the end when g is a surface.
    virtual KLN3_half_space cached_raw_half_space(KLN3_geometry* g, bool first);
    virtual KLN3_surface_orientation cached_surface_orientation() const;
    virtual void bounds(bool* has_lower, double* lower, bool* has_upper, double* upper);
    // The constrained component of an end, -1 for none.
    virtual int xmit_cc(bool) { return -1; }
    virtual void set_use_value(double) {}
    virtual void reset_use_value() {}
    virtual bool already_set_use_value() const { return false; }
    virtual bool immutable_cached_data_locked() const { return false; }
    virtual void lock_immutable_cache() {}
    virtual void unlock_immutable_cache() {}

    KLN3_application_dimension* external() const { return m_external; }
    KLN3_internal_dimension* internal() const { return m_internal; }
    KLN3_base_frustum* frustum() const { return m_frustum; }
    void set_frustum(KLN3_base_frustum* f) { m_frustum = f; }
    dimension_type type() const { return m_type; }
    dimension_type effective_type() const;
    KLN3_alias_type alias_type_of(bool first) const { return first ? m_alias_type1 : m_alias_type2; }
    // The kind of the part of g that the dimension applies to at that end.
    KLN3_geometry_type applies_to(const KLN3_geometry* g, bool first) const;
    // Whether a surface orientation applies between g1 and g2: a distance-like
    // dimension between two surfaces, not a coincidence of two surfaces of
    // one kind other than planes.
    bool surface_orientable(KLN3_geometry* g1, KLN3_geometry* g2) const;

    // Alignment, half spaces and orientation, specified and measured.
    KLN3_alignment measure_alignment(KLN3_geometry* g1, KLN3_geometry* g2) const;
    KLN3_alignment planar_half_space_implied_alignment() const;
    // The half space of the end, specified or chosen.
    KLN3_half_space half_space(bool first) const;
    // The first end with a specified half space on a surface: 1, 2 the first
    // end positive, negative, 3, 4 the second; 0 none.
    KLN3_ihalf_space half_space(KLN3_geometry* g1, KLN3_geometry* g2);
    bool has_half_space(KLN3_geometry* g1, KLN3_geometry* g2) const;
    bool has_half_space(KLN3_geometry* g, bool first) const;
    // The dimension applies to the circumference (the surface) of g.
    bool to_circumference(KLN3_geometry* g, bool first) const;
    KLN3_surface_orientation surface_orientation() const { return m_sroot.specified_surf_orient(); }
    KLN3_surface_orientation preferred_surface_orientation() const { return m_sroot.surf_orient(); }
    // Whether the distance may be negative.
    bool allowed_signed_distance(KLN3_geometry* g1, KLN3_geometry* g2, bool current);
    // The distance value that placement works with; false for the kinds
    // without a distance.
    bool effective_distance(double* out, KLN3_geometry* g1, KLN3_geometry* g2, bool circle_ends);
    // Corrects a distance for radii, half spaces, orientation and the
    // tangent alignment; always true.
    bool adjust_distance_value(double* value, KLN3_geometry* g1, KLN3_geometry* g2, bool circle_ends);

    // Help parameters of the ends' records.
    double help_parameter(KLN3_geometry* g);
    bool hp_locked(bool first);
    bool hp_unmapped(bool first);
    void lock_parameters(bool first, int n);
    void unlock_parameters(bool first, int n);
    void lock_u_for_compute(bool first);
    void lock_v_for_compute(bool first);
    void unlock_u_for_compute(bool first);
    void unlock_v_for_compute(bool first);
    void update_internal_help_points(bool first, const KLN3_vec_3d& point);
    // The distance between a geometry and the control point of a spline
    // curve at the other end.
    bool measured_spline_cp_coi(double* out, KLN3_geometry* g1, KLN3_geometry* g2, int index);

    // Chosen roots. The surface root takes the host's choices and completes
    // what follows from them without measuring.
    void set_surface_root(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_surface_orientation so, KLN3_half_space hs1,
                          KLN3_half_space hs2);
    // The half-space codes of the two ends (first + 32 second) from the
    // host's, the cached or the measured half spaces.
    KLN3_ddroot surface_root(KLN3_geometry* g1, KLN3_geometry* g2, bool use_cache, KLN3_half_space hs1,
                             KLN3_half_space hs2, KLN3_help_point* p1, KLN3_help_point* p2);
    // On which side of the plane of g's end the other end lies: 3 the
    // positive side, 4 the negative, 0 on it or without a plane.
    // The directed-distance root: the half-space codes of surface ends, 33
    // times the line-side code of line ends, or a symmetry's side code.
    KLN3_ddroot find_ddroot(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_alignment alignment, KLN3_half_space hs1,
                            KLN3_half_space hs2, KLN3_help_point* p1, KLN3_help_point* p2, bool use_cache,
                            const KLN3_dir_3d* axis, bool circle_as_surface);
    // On which side of the first end's line the second end's line passes:
    // 3 the positive side, 4 the negative, 0 parallel or meeting.
    int get_line_root(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_dir_3d* axis, KLN3_help_point* p1,
                      KLN3_help_point* p2);
    int get_plane_root(KLN3_geometry* g, KLN3_geometry* other, KLN3_help_point* p, KLN3_help_point* p_other,
                       bool first);
    // The specified half-space code of the pair when there is one; else,
    // for a plane g1, 1 when g2 lies on its positive side and 2 when below
    // it; for a plane g2, 3 or 4 the same way; else 0.
    int plane_root(KLN3_geometry* g1, KLN3_geometry* g2);
    // Recomputes the directed-distance and surface roots for the geometries
    // of two geometry nodes, from the help parameters relaxed anew. With
    // use_table, two line-like nodes whose angle the perpendicular table
    // knows give its direction as the reference of the line root.
    void recalculate_droot(const KLN3_perpendicular_table* table, KLN3_g_node* n1, KLN3_g_node* n2,
                           KLN3_alignment alignment, KLN3_surface_orientation orientation, KLN3_half_space hs1,
                           KLN3_half_space hs2, bool use_table);
    // The circle root of the dimension points P, their centre elements C and
    // the surface normals N of the ends.
    KLN3_croot circle_root(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_vec_3d P1, KLN3_vec_3d P2, KLN3_vec_3d C1,
                           KLN3_vec_3d C2, const KLN3_vec_3d& N1, const KLN3_vec_3d& N2, bool reverse);
    void set_circle_root_from_planar_half_space();
    // Prepares the circle root for a computation from the half spaces and
    // the orientation; *make_absolute tells that the value's sign goes.
    void set_compute_circle_root(KLN3_geometry* g1, KLN3_geometry* g2, bool* make_absolute);
    // Whether the points satisfy the wanted circle root.
    dp_return equal_roots(const KLN3_vec_3d& P1, const KLN3_vec_3d& P2, const KLN3_vec_3d& C1, const KLN3_vec_3d& C2,
                          const KLN3_vec_3d& N1, const KLN3_vec_3d& N2, const KLN3_croot& wanted, bool distance,
                          KLN3_geometry* g1, KLN3_geometry* g2);
    // ---- Dimension points ----
    // The points of the two ends at which the dimension is measured; p1 and
    // p2 are always left usable (at worst the nearest points of the pair).
    void best_dimension_points(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot, KLN3_help_point* p1,
                               KLN3_help_point* p2, int* nr_info, bool help_first, double value);
    dp_return get_improved_dimension_points(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot,
                                            KLN3_help_point* p1, KLN3_help_point* p2, KLN3_alias_type a1,
                                            KLN3_alias_type a2, int* nr_info);
    dp_return get_dimension_points(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot, KLN3_help_point* p1,
                                   KLN3_help_point* p2, KLN3_alias_type a1, KLN3_alias_type a2, int* nr_info);
    // ---- Help parameters ----
    // Parameters of the two help points at which an equal-derivative
    // dimension holds (a locked end stays); 0 for an end without one. The
    // answer is the derivative matcher's success, true without help points.
    bool get_help_parameters(double* u1, double* u2, KLN3_geometry* g1, KLN3_geometry* g2, bool* unmapped1,
                             bool* unmapped2);
    // Moves the ends' help points to where the dimension now applies before
    // the roots are chosen; new help points of both ends go to out1, out2
    // when given (the caller owns them).
    void relax_help_parameters(KLN3_geometry* g1, KLN3_geometry* g2, bool help_first, KLN3_help_point** out1,
                               KLN3_help_point** out2);
    void relax_eqder_parameters(KLN3_geometry* g1, KLN3_geometry* g2, bool help_first, KLN3_help_point** out1,
                                KLN3_help_point** out2);
    // The points of a dimension along a surface's normal: the surface end
    // keeps its parameters, relaxed to where the other end's line meets it.
    dp_return relax_surface_normal_parameters(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_help_point* p1,
                                              KLN3_help_point* p2);
    dp_return relax_sweepsurface_normal_parameter(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_help_point* p1,
                                                  KLN3_help_point* p2);
    // Points whose distance is value: 1 as they are, -1 reversed, 0 none.
    int correct_dimension_points(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot, double value,
                                 KLN3_help_point* p1, KLN3_help_point* p2, KLN3_alias_type a1, KLN3_alias_type a2);
    // Compares the points (step 2, 3, 4 reflect them through the centre
    // elements of round ends) with the wanted circle root.
    dp_return find_help_points(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot, KLN3_help_point* p1,
                               KLN3_help_point* p2, int step);
    bool measured_effective_distance(double* out, KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot,
                                     KLN3_alias_type a1, KLN3_alias_type a2, bool use_value, double value);
    // On which side of the surface g (at the end first or not) the other
    // geometry h lies.
    KLN3_half_space measure_half_space(KLN3_geometry* g, KLN3_geometry* h, bool accuracy, bool g_is_first,
                                       bool onto_axis, bool snap_to_centre);
    // The dot product of the surface normals at the dimension points; 0
    // when not two surface ends or a normal is missing.
    double actual_surface_orientation(KLN3_geometry* g1, KLN3_geometry* g2, bool help_first, double value);

    // The meeting points of an intersection dimension, from the help points
    // or from the least approach of the two.
    bool intersect_points(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_help_point* p1, KLN3_help_point* p2);
    // The point of the end (first or second) at which a bound is measured.
    KLN3_vec_3d get_boundary_point(KLN3_geometry* g1, KLN3_geometry* g2, bool first);
    // ALIGN, ANTI_ALIGN or NOT_SPECIFIED from the actual orientation.
    KLN3_surface_orientation measure_surface_orientation(KLN3_geometry* g1, KLN3_geometry* g2, bool help_first,
                                                         double value);
    // The dimension points of round ends with the surface normals there;
    // false when neither end is round.
    bool get_help_vectors(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_vec_3d* P1, KLN3_vec_3d* P2, KLN3_vec_3d* N1,
                          KLN3_vec_3d* N2);
    // Both circle roots from the current points (distance-like kinds only).
    void set_circle_root(KLN3_geometry* g1, KLN3_geometry* g2);
    // Whether other describes the same dimension between g1 and g2.
    bool identical_data(KLN3_dimension_data* other, KLN3_geometry* g1, KLN3_geometry* g2);

    // A distance between a plane-like end and a cylinder or sphere end.
    bool is_pla_and_cyl_or_sph(KLN3_geometry_type t1, KLN3_geometry_type t2) const;
    bool can_compare_pla_and_cyl_or_sph_roots(KLN3_geometry_type t1, KLN3_geometry_type t2, const KLN3_croot& a,
                                              const KLN3_croot& b) const;
    // True when there is neither a host nor an internal dimension.
    bool null() const { return !m_external && !m_internal; }
    bool a_rigid_dimension() const { return dimension_rigid() == KLN3_DIMENSION_RIGID; }
    void set_jiggle_value(double v) { m_jiggle_value = v; }
    double jiggle_value() const { return m_jiggle_value; }

    // Dimensions that hold two curves' derivatives equal.
    bool equal_derivative_constraint() const;
    // Some end is measured to a host help point.
    bool any_application_dimension_points();
    // The scalar equations this dimension puts between g1 and g2.
    int n_constraints(KLN3_geometry* g1, KLN3_geometry* g2) const;
    // Tells the host of a change of status of its dimension.
    void status(KLN3_d_node_status old_status, KLN3_d_node_status new_status);
    // Nothing without variable values; in the rigid-to-fixed jiggled
    // computation only the third value, otherwise all three.
    void reset_variable_values(double x);
    void set_internal_value(double x);
    // The variable value of copy k (1 to 3).
    double variable_value(int k) const { return m_variable_values ? m_variable_values[k - 1] : 0.0; }

protected:
    double* variable_values() const { return m_variable_values; }
    void set_alias_types(KLN3_alias_type a1, KLN3_alias_type a2)
    {
        m_alias_type1 = a1;
        m_alias_type2 = a2;
    }

public:
    // The next offset of the jiggler (angular for angles), or none; an
    // unsigned value is never jiggled below zero.
    void jiggle(KLN3_dimension_jiggler* jiggler, bool an_angle, bool signed_value);
    // The angle that the dimension keeps between two directions.
    double effective_angle(bool same_sense) const;

    // Variable values, one per solve mode, present while the value is a
    // variable.
    void make_variable();
    void make_not_variable();

    KLN3_ddroot ddroot() const { return m_ddroot; }
    void set_ddroot(KLN3_ddroot r) { m_ddroot = r; }
    KLN3_ddroot numeric_ddroot() const { return m_numeric_ddroot; }
    void set_numeric_ddroot(KLN3_ddroot r) { m_numeric_ddroot = r; }
    KLN3_sroot& sroot() { return m_sroot; }
    const KLN3_sroot& sroot() const { return m_sroot; }
    KLN3_sroot surf_root() const { return m_sroot; }
    KLN3_croot circle_root() const { return m_croot; }
    KLN3_croot basic_circle_root() const { return m_basic_croot; }
    void set_basic_circle_root(const KLN3_croot& r) { m_basic_croot = r; }
    void set_computed_circle_root(const KLN3_croot& r) { m_croot = r; }
    int chain_dist_root() const { return m_chain_dist_root; }
    void set_chain_dist_root(int r) { m_chain_dist_root = r; }
    // Bit 0 of the flags: set_bounded(false) leaves it as it is.
    bool bounded() const { return (m_flags & 1u) != 0; }
    void set_bounded(bool b) { m_flags |= b ? 1u : 0u; }

private:
    KLN3_ddroot lin_root(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_dir_3d* axis, KLN3_help_point* p1,
                         KLN3_help_point* p2);
    // The dimension points from the help points (or the nearest points),
    // checked against the half spaces, the orientation and the circle root.
    dp_return get_dimension_points_core(KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_croot& croot,
                                        KLN3_help_point* p1, KLN3_help_point* p2, KLN3_alias_type a1,
                                        KLN3_alias_type a2, int* nr_info);
    // A locked end's point goes back to its recorded help point: a sweep's
    // moved along the sweep to the recorded profile parameter, a spin
    // surface's given the recorded first parameter.
    void take_back_help_point(bool first, KLN3_geometry* g, KLN3_help_point* p);
    // The symmetry root: which way the mirrored direction of g2 meets g1's,
    // and how g1 lies to the axis.
    KLN3_droot symmetry_root(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_alignment alignment, bool use_cache,
                             const KLN3_dir_3d* axis);

    // The jiggled-parametric record of an end's original geometry, holding
    // its help parameters as the first transform copy has them; null for a
    // geometry without help point or of a kind without parameters.
    KLN3_jiggled_parametric* make_jiggled_record(KLN3_geometry* original, bool first) const;

    // The internal dimension, when it has help data.
    KLN3_internal_dimension* help_dimension() const
    {
        return (m_internal && m_internal->has_help_data()) ? m_internal : nullptr;
    }

    KLN3_application_dimension* m_external = nullptr;
    KLN3_internal_dimension* m_internal = nullptr;  // owned
    double* m_variable_values = nullptr;            // owned, three values
    double m_jiggle_value = 0.0;
    KLN3_alias_type m_alias_type1 = KLN3_ALIAS_CENTRE;
    KLN3_alias_type m_alias_type2 = KLN3_ALIAS_CENTRE;
    KLN3_base_frustum* m_frustum = nullptr;
    dimension_type m_type;
    KLN3_ddroot m_ddroot;
    KLN3_ddroot m_numeric_ddroot;
    KLN3_sroot m_sroot;
    KLN3_croot m_basic_croot;
    KLN3_croot m_croot;
    int m_chain_dist_root = 0;
    unsigned char m_flags = 0;
};

// The number of scalar equations that a dimension of type t puts between g1
// (of kind a at its end) and g2 (of kind b).
KLN3_API int KLN3_n_constraints(KLN3_geometry* g1, KLN3_geometry* g2, dimension_type t, KLN3_geometry_type a,
                                KLN3_geometry_type b);

// The data of a solver-made curve-length dimension: while its value is a
// variable, each transform copy reads its own variable value.
class KLN3_API KLN3_curve_length_dimension_data : public KLN3_dimension_data {
public:
    KLN3_curve_length_dimension_data(KLN3_g3_globals& g, KLN3_internal_dimension* internal, KLN3_geometry* g1,
                                     KLN3_geometry* g2)
        : KLN3_dimension_data(g, internal, g1, g2)
    {
    }
    ~KLN3_curve_length_dimension_data() override = default;

    // The variable value of the copy in force (the third with the jiggle),
    // else the internal dimension's value with the jiggle.
    double value() const override;
    // Stores the variable value of the copy in force; never the internal
    // dimension's.
    void set_variable_value(double x) override;
};

// The plane-and-round circle root of a plane point A, a point B on a
// cylinder or sphere, its centre element C and the two normals.
KLN3_API KLN3_croot KLN3_pla_and_cyl_or_sph_croot(KLN3_g3_globals& globals, const KLN3_vec_3d& A, const KLN3_vec_3d& B,
                                                  const KLN3_vec_3d& C, const KLN3_vec_3d& n_a, const KLN3_vec_3d& n_b,
                                                  bool round_is_second);

// The help point of an end under the current solving transforms: the
// record's value, with the position of a point, line, cylinder or sphere
// end carried by the geometry's transform (and brought back onto it) and a
// sweep's carried only. False when the end has no help point.
KLN3_API bool KLN3_dm_help_point(KLN3_geometry* g, KLN3_dimension_data* data, bool first, KLN3_help_point* h);
// The help point of an end as two dimensions on one geometry compare them:
// read without solving transforms, then carried by g's transform where the
// kind of g needs it. Without a help point, g's value point and false.
KLN3_API bool KLN3_dm_same_help_point(KLN3_geometry* g, KLN3_dimension_data* data, bool first, KLN3_help_point* h);

// Which way a coincidence with a torus goes: 2 the outer part (orientation
// ALIGN), otherwise by where the second end's help point lies on the torus
// (0 its lemon part, 1 the half facing the axis, 2 the rest); without one,
// 1 for a torus whose major radius is not below its minor radius, else 0.
KLN3_API int KLN3_dimension_torus_coi_case(KLN3_g3_globals& globals, KLN3_dimension_data* data,
                                           KLN3_geometry* torus);

// Moves the help points of the ends that have them to the current
// dimension points.
KLN3_API void KLN3_update_dimension_help_points(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_dimension_data* data,
                                                const KLN3_croot& croot, bool help_first, double value);
// Dimension points corrected to the value or improved from the help points;
// false when neither end has a help point or no search found any.
KLN3_API bool KLN3_corrected_dimension_points(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_dimension_data* data,
                                              const KLN3_croot& croot, bool use_value, double value,
                                              KLN3_help_point* p1, KLN3_help_point* p2);

#endif
