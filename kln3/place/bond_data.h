#ifndef KLN3_PLACE_BOND_DATA_H
#define KLN3_PLACE_BOND_DATA_H

// The input of analytic placement. A bond is one constraint between the
// geometry being placed (the plain end) and a known geometry (the support,
// the _f end): their analytic primitives, the kind of dimension and its
// values, the alias under which each end is taken, the chosen roots, an
// optional axis and positioning transform, a few flags and the support
// relationships that tie it to other bonds. A geometry data record gathers up
// to eleven bonds of one geometry behind an index map, with the root of the
// placement.
//
// A bond owns its five primitives and never shares them: copies get primitives
// of their own. It references its geometries, dimension data and owner.

#include "common/stl/stack.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/globals.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/root.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/spn_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/dimension_roots.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/geometry/effective_type.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_bond_data;
class KLN3_d_node;
class KLN3_g_node;
class KLN3_h_node;
class KLN3_perpendicular_table;
class KLN3_dimension_data;
class KLN3_geo_3d;
class KLN3_geo_data;
class KLN3_geometry;
class KLN3_set_g_node;

// That the geometry of a bond is also related to the geometry of another
// bond (for example both supports must stay rigidly together).
class KLN3_API KLN3_support_relationship {
public:
    KLN3_support_relationship() = default;
    // A relationship with a value (given or not): rigid when the value is
    // given or the relation is a coincidence or a tangency.
    KLN3_support_relationship(KLN3_bond_data* bond, dimension_type t, KLN3_geometry_type applies_to,
                              KLN3_geometry_type other_applies_to, const double* value);
    // A relationship from a dimension: rigid only for a coincidence or a tangency.
    KLN3_support_relationship(KLN3_bond_data* bond, dimension_type t, KLN3_geometry_type applies_to,
                              KLN3_geometry_type other_applies_to, KLN3_dimension_data* d, bool ord);

    // Equal bond, type, rigidity, value (numerically: a NaN never matches)
    // and component types; the dimension and the end order are not compared.
    bool operator==(const KLN3_support_relationship& other) const;

    KLN3_bond_data* bond() const { return m_bond; }
    dimension_type dtype() const { return m_dtype; }
    bool rigid() const { return m_rigid; }
    double value() const { return m_value; }
    KLN3_geometry_type applies_to() const { return m_applies_to; }
    KLN3_geometry_type other_applies_to() const { return m_other_applies_to; }
    KLN3_dimension_data* dim_data() const { return m_dim_data; }
    bool ord() const { return m_ord; }

private:
    KLN3_bond_data* m_bond = nullptr;
    dimension_type m_dtype = static_cast<dimension_type>(3);
    bool m_rigid = false;
    double m_value = -1.0;
    KLN3_geometry_type m_applies_to = KLN3_GT_UNKNOWN;
    KLN3_geometry_type m_other_applies_to = KLN3_GT_UNKNOWN;
    KLN3_dimension_data* m_dim_data = nullptr;
    bool m_ord = true;
};

class KLN3_API KLN3_bond_data {
public:
    using relationship_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_support_relationship, 1>;

    KLN3_bond_data();
    // A bond directly between two primitives, copied: the four values are v
    // and a coincidence takes the positive distance root.
    KLN3_bond_data(KLN3_geo_3d* g, KLN3_geo_3d* f, dimension_type t, double v);
    // A bond between two geometries, with primitives made from them.
    KLN3_bond_data(KLN3_geometry* g, KLN3_geometry* f, dimension_type t);
    KLN3_bond_data(KLN3_geometry* g, KLN3_geometry* f, dimension_type t, bool minimum, double v);
    // A copy takes new primitives (the source must hold both end primitives)
    // and points its axis at its own storage; the 2D conversion plane,
    // gtype_e and the rigid set are not copied.
    KLN3_bond_data(const KLN3_bond_data& other);
    KLN3_bond_data& operator=(const KLN3_bond_data& other);
    ~KLN3_bond_data();

    // Back to the initial values, releasing the primitives and emptying the
    // relationships; the owner, the conversion plane and the positioning
    // transform are kept.
    void initialise();

    // Geometries and primitives.
    KLN3_geometry* geom() const { return m_geom; }
    KLN3_geometry* geom_f() const { return m_geom_f; }
    KLN3_geometry_type gtype() const;
    KLN3_geo_data* owner() const { return m_owner; }
    void set_owner(KLN3_geo_data* owner) { m_owner = owner; }
    void replace_support(KLN3_geometry* g) { m_geom_f = g; }
    KLN3_geometry* orig_geom() const { return m_orig_geom; }
    KLN3_geometry* orig_geom_f() const { return m_orig_geom_f; }
    KLN3_geometry_type orig_gtype() const { return m_orig_gtype; }
    KLN3_geometry_type orig_gtype_f() const { return m_orig_gtype_f; }
    // orig_geom and the type the dimension data applies to there (ord's end).
    void load_orig_geom(KLN3_geometry* g);
    void load_orig_geom_f(KLN3_geometry* g);
    KLN3_geometry_type gtype_e() const { return m_gtype_e; }
    void load_gtype_e(KLN3_geometry_type t) { m_gtype_e = t; }
    KLN3_geometry_type gtype_f() const { return m_gtype_f; }
    void load_gtype_f(KLN3_geometry_type t) { m_gtype_f = t; }
    // The type under which the support is computed: a plane for the angle
    // kinds, and for a bond that constrains the direction alone.
    void load_compute_type_f();
    // Both geometries with their primitives, under the given types; with
    // set_gtype_f the support's compute type becomes type_f.
    void load_geometries(KLN3_geometry* g, KLN3_geometry_type type, KLN3_geometry* f,
                         KLN3_geometry_type type_f, bool set_gtype_f);
    KLN3_geo_3d* pgeo() { return m_pgeo; }
    const KLN3_geo_3d* pgeo() const { return m_pgeo; }
    KLN3_geo_3d* pgeo_f() { return m_pgeo_f; }
    const KLN3_geo_3d* pgeo_f() const { return m_pgeo_f; }
    KLN3_geo_3d* pgeo2() { return m_pgeo2; }
    const KLN3_geo_3d* pgeo2() const { return m_pgeo2; }
    KLN3_geo_3d* pgeo2_f() { return m_pgeo2_f; }
    const KLN3_geo_3d* pgeo2_f() const { return m_pgeo2_f; }
    const KLN3_geo_3d* pgeo3() const { return m_pgeo3; }
    // Copies of the primitive replace the plain end's, the support's (whose
    // compute type becomes the primitive's) or the third one.
    void load_geo(const KLN3_geo_3d* g);
    void load_geo_f(const KLN3_geo_3d* g);
    void load_geo3(const KLN3_geo_3d* g);
    KLN3_geometry* third() const { return m_third; }
    void load_third(KLN3_geometry* g);
    const KLN3_pla_3d& conversion_plane() const { return m_conversion_plane; }

    // Dimension type and values.
    dimension_type dtype() const { return m_dtype; }
    dimension_type original_dtype() const { return m_original_dtype; }
    void load_dtype(dimension_type t)
    {
        m_dtype = t;
        m_original_dtype = t;
    }
    void replace_dtype(dimension_type t)
    {
        m_original_dtype = m_dtype;
        m_dtype = t;
    }
    dimension_type effective_type() const { return KLN3_effective_type(m_dtype); }
    double application_value() const { return m_application_value; }
    void load_application_value(double v) { m_application_value = v; }
    double value() const { return m_value; }
    void load_value(double v) { m_value = v; }
    double effective_value() const { return m_effective_value; }
    void load_effective_value(double v) { m_effective_value = v; }
    double circum_value() const { return m_circum_value; }
    void load_circum_value(double v) { m_circum_value = v; }
    void use_circum_value() { m_value = m_circum_value; }
    void use_effective_value() { m_value = m_effective_value; }
    const KLN3_transform_3d* positioning_transform() const { return &m_positioning_transform; }
    void load_positioning_transform(const KLN3_transform_3d& t);

    // Loading from the graph (defined with the loading of geometry data,
    // kln3/analysis/geo_data_load.h).
    //
    // The values of dimension node d for the support s, extra added: false
    // for an offset distance without an effective offset and, while
    // computing, for a dimension without an effective value.
    template <typename D, typename G>
    bool load_values(D* d, G* s, bool computing, const double* extra);
    // The transform that positions a transform-defined bond, from the
    // dimension at half-bond h whose partner is at the geometry being placed.
    template <typename H>
    void load_positioning_transform(H* h, H* partner);

    // Ends.
    KLN3_geometry_type applies_to() const { return m_applies_to; }
    KLN3_geometry_type applies_to_f() const { return m_applies_to_f; }
    void load_applies_to(KLN3_geometry_type t) { m_applies_to = t; }
    void load_applies_to_f(KLN3_geometry_type t) { m_applies_to_f = t; }
    KLN3_alias_type to() const { return m_to; }
    KLN3_alias_type to_f() const { return m_to_f; }
    void load_to(KLN3_alias_type a) { m_to = a; }
    void load_to_f(KLN3_alias_type a) { m_to_f = a; }
    bool to_centre() const { return m_to == KLN3_ALIAS_CENTRE; }
    bool to_plane() const { return m_to == KLN3_ALIAS_PLANE; }
    bool ord() const { return m_ord; }
    void load_ord(bool b) { m_ord = b; }
    // The jiggled-compute set-up and tidy of the bond's dimension data, with
    // the two geometries in the dimension's order; nothing without data.
    void setup_jiggled_dimensions_compute() const;
    void tidy_jiggled_dimensions_compute() const;

    // Flags and small values.
    int list_position() const { return m_list_position; }
    void load_list_position(int p) { m_list_position = p; }
    bool not_singular_for_rnv() const { return m_not_singular_for_rnv; }
    void set_not_singular_for_rnv() { m_not_singular_for_rnv = true; }
    bool pattern_value_only() const { return m_pattern_value_only; }
    void load_pattern_value_only(bool b) { m_pattern_value_only = b; }
    int multiplier() const { return m_multiplier; }
    void load_multiplier(int m) { m_multiplier = m; }
    bool ftype() const { return m_ftype; }
    // Stores the flag and rebuilds the support's primitive reversed or not.
    void load_ftype(bool f);
    KLN3_vec_3d offset() const { return m_offset; }
    // Stores the offset and rebuilds the support's primitive moved by it.
    void load_offset(const KLN3_vec_3d& v);
    const KLN3_droot& droot() const { return m_droot; }
    void load_droot(const KLN3_droot& r) { m_droot = r; }
    const KLN3_croot& circle_root() const { return m_circle_root; }
    void load_circle_root(const KLN3_croot& r) { m_circle_root = r; }
    // The axis, or null until one was loaded.
    KLN3_dir_3d* daxis() { return m_daxis; }
    const KLN3_dir_3d* daxis() const { return m_daxis; }
    void load_daxis(const KLN3_dir_3d& d);
    KLN3_geometry* planar_angle_axis() const { return m_planar_angle_axis; }
    void load_planar_angle_axis(KLN3_geometry* g) { m_planar_angle_axis = g; }
    bool minimum() const { return m_minimum; }
    void load_minimum(bool b) { m_minimum = b; }
    KLN3_dimension_data* dim_data() const { return m_dim_data; }
    void load_dim_data(KLN3_dimension_data* d) { m_dim_data = d; }
    int components_code() const { return m_components_code; }
    void load_components_code(int c) { m_components_code = c; }
    bool fixed_value() const { return m_fixed_value; }
    void load_fixed_value(bool b) { m_fixed_value = b; }
    bool between_fixed() const { return m_between_fixed; }
    void load_between_fixed(bool b) { m_between_fixed = b; }
    bool accurate() const { return m_accurate; }
    void load_accurate(bool b) { m_accurate = b; }
    bool dn_internal() const { return m_dn_internal; }
    bool incomplete_ok() const { return m_dn_internal; }
    void load_dn_internal(bool b) { m_dn_internal = b; }
    int n_constraints() const { return m_n_constraints; }
    void load_n_constraints(int n) { m_n_constraints = n; }
    int spline_cp_index() const { return m_spline_cp_index; }
    void load_spline_cp_index(int i) { m_spline_cp_index = i; }
    // The dimension's alignment for a tangency, free for another kind of
    // dimension, the stored alignment without dimension data.
    KLN3_tan_alignment tan_alignment() const;
    void load_tan_alignment(KLN3_tan_alignment a) { m_tan_alignment = a; }
    bool tangent_alignment_equal() const { return tan_alignment() == KLN3_TAN_ALIGNMENT_EQUAL; }
    bool tangent_alignment_fixed() const { return tan_alignment() != KLN3_TAN_ALIGNMENT_FREE; }
    void* rigid_set() const { return m_rigid_set; }
    void load_set_split(KLN3_set_g_node* set) { m_rigid_set = set; }
    // Both bonds belong to the same rigid set.
    bool rigid_set_partner(const KLN3_bond_data* other) const
    {
        return m_rigid_set && m_rigid_set == other->m_rigid_set;
    }

    // Support relationships.
    int n_support_relationships() const { return m_relationships.size(); }
    const relationship_stack& support_relationships() const { return m_relationships; }
    void add_support_relationship(KLN3_bond_data* bond, dimension_type t,
                                  KLN3_geometry_type applies_to, KLN3_geometry_type other_applies_to,
                                  const double* value);
    void add_support_relationship(KLN3_bond_data* bond, dimension_type t,
                                  KLN3_geometry_type applies_to, KLN3_geometry_type other_applies_to,
                                  KLN3_dimension_data* d, bool ord);
    void copy_support_relationships(const KLN3_bond_data* other);

    // Queries.
    bool a_contact_constraint() const;
    bool a_curve_f() const;
    bool a_surface_f() const;
    KLN3_alias_type alias_type_of() const;
    KLN3_alias_type alias_type_of_f() const;
    int circle_root_sign() const;
    int circle_root_sign_f() const;
    bool defined_by_transform() const;
    bool effective_angle() const;

    // 2D conversions: the ends expressed in the frame of a plane, in which
    // the plane is the xy plane through the origin.
    void convert_to_2d(KLN3_g3_globals& globals, const KLN3_pla_3d& plane);
    // The support is a plane crossing the conversion plane, taken as their
    // line of intersection.
    void convert_to_2d_perpendicular_plane(KLN3_g3_globals& globals, const KLN3_pla_3d& plane);
    // The support is taken as one point.
    void convert_to_2d_point(KLN3_g3_globals& globals, const KLN3_pla_3d& plane);
    static void convert_to_2d(KLN3_g3_globals& globals, const KLN3_pla_3d& plane,
                              const KLN3_geo_3d* g, KLN3_geo_3d* out);
    static void convert_from_2d(KLN3_g3_globals& globals, const KLN3_pla_3d& plane,
                                const KLN3_geo_3d* g, KLN3_geo_3d* out);

    // Typed views of the primitives (the caller knows the kinds): copies, and
    // pointers into the primitive.
    KLN3_vec_3d vec() const { return *m_pgeo->vec(); }
    KLN3_vec_3d vec_f() const { return *m_pgeo_f->vec(); }
    KLN3_vec_3d vec2() const { return *m_pgeo2->vec(); }
    KLN3_vec_3d vec2_f() const { return *m_pgeo2_f->vec(); }
    KLN3_vec_3d* pvec() { return m_pgeo->vec(); }
    KLN3_vec_3d* pvec_f() { return m_pgeo_f->vec(); }
    KLN3_ray_3d ray() const { return *m_pgeo->ray(); }
    KLN3_ray_3d ray_f() const { return *m_pgeo_f->ray(); }
    KLN3_ray_3d ray2() const { return *m_pgeo2->ray(); }
    KLN3_ray_3d ray2_f() const { return *m_pgeo2_f->ray(); }
    KLN3_ray_3d* pray() { return m_pgeo->ray(); }
    KLN3_ray_3d* pray_f() { return m_pgeo_f->ray(); }
    KLN3_cir_3d cir() const { return *m_pgeo->cir(); }
    KLN3_cir_3d cir_f() const { return *m_pgeo_f->cir(); }
    KLN3_cir_3d cir2() const { return *m_pgeo2->cir(); }
    KLN3_cir_3d cir2_f() const { return *m_pgeo2_f->cir(); }
    KLN3_cir_3d* pcir() { return m_pgeo->cir(); }
    KLN3_cir_3d* pcir_f() { return m_pgeo_f->cir(); }
    KLN3_dir_3d dir() const { return *m_pgeo->dir(); }
    KLN3_dir_3d dir_f() const { return *m_pgeo_f->dir(); }
    KLN3_dir_3d dir2() const { return *m_pgeo2->dir(); }
    KLN3_dir_3d dir2_f() const { return *m_pgeo2_f->dir(); }
    const KLN3_dir_3d* pdir() const { return m_pgeo->dir(); }
    const KLN3_dir_3d* pdir_f() const { return m_pgeo_f->dir(); }
    KLN3_pla_3d pla() const { return *m_pgeo->pla(); }
    KLN3_pla_3d pla_f() const { return *m_pgeo_f->pla(); }
    KLN3_pla_3d* ppla() { return m_pgeo->pla(); }
    KLN3_pla_3d* ppla_f() { return m_pgeo_f->pla(); }
    const KLN3_pla_3d* ppla3() const { return m_pgeo3->pla(); }
    KLN3_cyl_3d cyl() const { return *m_pgeo->cyl(); }
    KLN3_cyl_3d cyl_f() const { return *m_pgeo_f->cyl(); }
    KLN3_cyl_3d* pcyl() { return m_pgeo->cyl(); }
    KLN3_cyl_3d* pcyl_f() { return m_pgeo_f->cyl(); }
    KLN3_sph_3d sph() const { return *m_pgeo->sph(); }
    KLN3_sph_3d sph_f() const { return *m_pgeo_f->sph(); }
    KLN3_sph_3d* psph() { return m_pgeo->sph(); }
    KLN3_sph_3d* psph_f() { return m_pgeo_f->sph(); }
    KLN3_spn_3d spn() const { return *m_pgeo->spn(); }
    KLN3_spn_3d spn_f() const { return *m_pgeo_f->spn(); }
    KLN3_par_3d par() const { return *m_pgeo->par(); }
    KLN3_par_3d par_f() const { return *m_pgeo_f->par(); }
    KLN3_par_3d* ppar() { return m_pgeo->par(); }
    KLN3_par_3d* ppar_f() { return m_pgeo_f->par(); }
    KLN3_con_3d con() const { return *m_pgeo->con(); }
    KLN3_con_3d con_f() const { return *m_pgeo_f->con(); }
    KLN3_con_3d* pcon() { return m_pgeo->con(); }
    KLN3_con_3d* pcon_f() { return m_pgeo_f->con(); }
    KLN3_tor_3d tor() const { return *m_pgeo->tor(); }
    KLN3_tor_3d tor_f() const { return *m_pgeo_f->tor(); }
    KLN3_tor_3d* ptor() { return m_pgeo->tor(); }
    KLN3_tor_3d* ptor_f() { return m_pgeo_f->tor(); }

private:
    // Every member back to its initial value except the owner, the
    // conversion plane and the positioning transform.
    void reset_members();
    void release_primitives();
    // Sets both geometries (and the original ones) with their types, and
    // builds their primitives; the support's under gtype_f.
    void make_geometry(KLN3_geometry* g, KLN3_geometry_type type, KLN3_geometry* f,
                       KLN3_geometry_type type_f, bool set_gtype_f);
    void regenerate_geo_f();
    void copy_from(const KLN3_bond_data& other);
    // The primitive of a geometry as the given type, reversed and moved as
    // asked; null for a type without one.
    static KLN3_geo_3d* make_geo(KLN3_geometry* g, KLN3_geometry_type type, bool reversed,
                                 const KLN3_vec_3d& offset);
    // The transform carrying a plane onto the xy plane through the origin.
    static KLN3_transform_3d to_z_plane(KLN3_g3_globals& globals, const KLN3_pla_3d& plane);
    // g, taken as type t, dropped into the plane unless it lies in it and
    // then carried by the transform, written into out.
    static void transform_between_planes(KLN3_g3_globals& globals, const KLN3_geo_3d* g,
                                         KLN3_geometry_type t, const KLN3_pla_3d& plane,
                                         const KLN3_transform_3d& transform, KLN3_geo_3d* out);

    KLN3_geometry* m_geom = nullptr;
    KLN3_geometry* m_geom_f = nullptr;
    KLN3_geo_data* m_owner = nullptr;
    KLN3_geometry* m_orig_geom = nullptr;
    KLN3_geometry* m_orig_geom_f = nullptr;
    KLN3_geometry_type m_orig_gtype = KLN3_GT_POINT;
    KLN3_geometry_type m_orig_gtype_f = KLN3_GT_POINT;
    KLN3_geometry_type m_gtype_e = KLN3_GT_POINT;
    KLN3_geometry_type m_gtype_f = KLN3_GT_POINT;
    KLN3_geo_3d* m_pgeo = nullptr;
    KLN3_geo_3d* m_pgeo_f = nullptr;
    KLN3_geo_3d* m_pgeo3 = nullptr;
    KLN3_geo_3d* m_pgeo2 = nullptr;
    KLN3_geo_3d* m_pgeo2_f = nullptr;
    KLN3_pla_3d m_conversion_plane;
    dimension_type m_dtype = static_cast<dimension_type>(0);
    dimension_type m_original_dtype = static_cast<dimension_type>(0);
    double m_application_value = 0.0;
    double m_value = 0.0;
    double m_effective_value = 0.0;
    double m_circum_value = 0.0;
    KLN3_transform_3d m_positioning_transform;
    KLN3_geometry_type m_applies_to = KLN3_GT_UNKNOWN;
    KLN3_geometry_type m_applies_to_f = KLN3_GT_UNKNOWN;
    KLN3_alias_type m_to = KLN3_ALIAS_NONE;
    KLN3_alias_type m_to_f = KLN3_ALIAS_NONE;
    int m_list_position = 0;
    bool m_not_singular_for_rnv = false;
    bool m_pattern_value_only = false;
    int m_multiplier = 0;
    bool m_ftype = false;
    KLN3_vec_3d m_offset{0.0, 0.0, 0.0};
    KLN3_droot m_droot;
    KLN3_croot m_circle_root;
    KLN3_dir_3d m_axis_storage = KLN3_dir_3d::z_dir();
    KLN3_dir_3d* m_daxis = nullptr;
    KLN3_geometry* m_planar_angle_axis = nullptr;
    bool m_ord = true;
    bool m_minimum = false;
    KLN3_dimension_data* m_dim_data = nullptr;
    KLN3_geometry* m_third = nullptr;
    int m_components_code = 0;
    bool m_fixed_value = false;
    bool m_between_fixed = false;
    bool m_accurate = false;
    bool m_dn_internal = false;
    int m_n_constraints = -1;
    int m_spline_cp_index = -1;
    KLN3_tan_alignment m_tan_alignment = KLN3_TAN_ALIGNMENT_FREE;
    KLN3_set_g_node* m_rigid_set = nullptr;
    relationship_stack m_relationships;
};

// Up to eleven bonds of one geometry behind an index map: the i-th bond is
// the record at position bond_index(i), so reordering permutes the map only.
class KLN3_API KLN3_geo_data : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    static constexpr int max_bonds = 11;

    // A record for placing g under alias a with n bond slots and the given
    // root (cleared when null). Outside the normal solve (switch 1) a record
    // for a geometry computes with jiggled values.
    KLN3_geo_data(KLN3_g3_globals& g, KLN3_geometry* geometry, int n, KLN3_alias_type a,
                  const KLN3_root* root);
    // The same geometry, root, alias and switches as other, with n slots and
    // no bonds.
    KLN3_geo_data(const KLN3_geo_data& other, int n);
    // Copies every field and all eleven bonds, in use or not.
    KLN3_geo_data(const KLN3_geo_data& other);
    // As the copy; the tolerance context takes the other's values.
    KLN3_geo_data& operator=(const KLN3_geo_data& other);

    KLN3_geometry* gthis() const { return m_gthis; }
    void set_geom(KLN3_geometry* g) { m_gthis = g; }
    KLN3_root root() const { return m_root; }
    void set_root(const KLN3_root& r) { m_root = r; }
    int free_freedoms() const { return m_free_freedoms; }
    void set_free_freedoms(int n) { m_free_freedoms = n; }
    bool dynamic_undo() const { return m_dynamic_undo; }
    void set_dynamic_undo(bool b) { m_dynamic_undo = b; }
    bool jiggled_compute() const { return m_jiggled_compute; }
    void set_jiggled_compute(bool b) { m_jiggled_compute = b; }
    KLN3_alias_type alias_type() const { return m_alias_type; }
    bool half_angle_free() const { return m_internal_freedom_free[0]; }
    bool radius_free(int i) const { return m_internal_freedom_free[i]; }
    void set_internal_freedom_free(bool b, int i) { m_internal_freedom_free[i] = b; }
    bool made_redundants() const { return m_made_redundants; }
    void set_made_redundants(bool b) { m_made_redundants = b; }
    int numb() const { return m_numb; }

    // The index map, unchecked.
    int bond_index(int i) const { return m_bond_index[i]; }
    void set_bond_index(int i, int k) { m_bond_index[i] = k; }
    // Exchanges two entries of the map when both name loaded bonds.
    void swap_indices(int i, int j);
    KLN3_bond_data* bond(int i) { return &m_bonds[m_bond_index[i]]; }
    const KLN3_bond_data* cbond(int i) const { return &m_bonds[m_bond_index[i]]; }

    // Appends a copy of the bond in the next storage position, owned by this
    // record; false when every slot is in use.
    bool load(const KLN3_bond_data& b);

    // Loading from the graph (defined in kln3/analysis/geo_data_load.h).
    //
    // Appends the bond of dimension d between the geometry node g being
    // placed and its support s, h being d's half-bond at s: false when the
    // record is full (nothing changed) or the values cannot be loaded (the
    // bond is counted and the placement is abandoned).
    template <typename G, typename D, typename H>
    bool load(const KLN3_perpendicular_table* table, bool table_flag, G* g, G* s, D* d, H* h,
              bool computing, bool reverse_support, bool star_flag);
    // Re-reads the effective value of the bond at storage position k from a
    // distance-like dimension.
    template <typename D>
    bool update_effective_value(int k, D* d);
    // Reverses the value of angle bond i when the relative directions of the
    // angle at h changed.
    template <typename H>
    void calculate_signs_for_renormalised_angles(H* h, int i);

    // Per-bond accessors, through the index map.
    KLN3_geometry_type applies_to(int i) const { return cbond(i)->applies_to(); }
    KLN3_geometry_type applies_to_f(int i) const { return cbond(i)->applies_to_f(); }
    KLN3_dimension_data* d_data(int i) const { return cbond(i)->dim_data(); }
    const KLN3_dir_3d* daxis(int i) const { return cbond(i)->daxis(); }
    bool defined_by_transform(int i) const { return cbond(i)->defined_by_transform(); }
    const KLN3_droot& droot(int i) const { return cbond(i)->droot(); }
    dimension_type dtype(int i) const { return cbond(i)->dtype(); }
    bool ftype(int i) const { return cbond(i)->ftype(); }
    KLN3_geometry* geom_f(int i) const { return cbond(i)->geom_f(); }
    KLN3_geometry_type gtype_f(int i) const { return cbond(i)->gtype_f(); }
    int list_position_f(int i) const { return cbond(i)->list_position(); }
    bool minimum(int i) const { return cbond(i)->minimum(); }
    KLN3_vec_3d offset(int i) const { return cbond(i)->offset(); }
    bool ord(int i) const { return cbond(i)->ord(); }
    bool pattern_value_only(int i) const { return cbond(i)->pattern_value_only(); }
    KLN3_geometry* third(int i) const { return cbond(i)->third(); }
    KLN3_alias_type to_alias_type(int i) const { return cbond(i)->to(); }
    KLN3_alias_type to_alias_type_f(int i) const { return cbond(i)->to_f(); }
    double value(int i) const { return cbond(i)->value(); }

private:
    void copy_fields(const KLN3_geo_data& other);

    KLN3_geometry* m_gthis;
    KLN3_root m_root;
    int m_free_freedoms = 6;
    bool m_dynamic_undo = false;
    bool m_jiggled_compute = false;
    KLN3_alias_type m_alias_type;
    bool m_internal_freedom_free[2] = {false, false};
    int m_n;
    int m_numb = 0;
    int m_bond_index[max_bonds];
    KLN3_bond_data m_bonds[max_bonds];
    bool m_made_redundants = false;
};

#endif
