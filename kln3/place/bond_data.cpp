#include "kln3/place/bond_data.h"

#include <cmath>

#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/new_geo_3d.h"
#include "kln3/place/geo_3d.h"

namespace {

constexpr int coincident_type = 6;
constexpr int tangent_type = 7;

bool one_of(int v, std::initializer_list<int> values)
{
    for (int x : values)
        if (v == x)
            return true;
    return false;
}

void erase_primitive(KLN3_geo_3d*& g)
{
    if (g)
        g->erase();
    g = nullptr;
}

KLN3_geo_3d* copy_of(const KLN3_geo_3d* g)
{
    return g ? KLN3_new_geo_3d(*g) : nullptr;
}

const KLN3_vec_3d& origin()
{
    static const KLN3_vec_3d o(0.0, 0.0, 0.0);
    return o;
}

} // namespace

// Support relationships.

KLN3_support_relationship::KLN3_support_relationship(KLN3_bond_data* bond, dimension_type t,
                                                     KLN3_geometry_type applies_to,
                                                     KLN3_geometry_type other_applies_to,
                                                     const double* value)
    : m_bond(bond), m_dtype(t), m_rigid(value || t == coincident_type || t == tangent_type),
      m_value(value ? *value : 0.0), m_applies_to(applies_to),
      m_other_applies_to(other_applies_to), m_dim_data(nullptr), m_ord(true)
{
}

KLN3_support_relationship::KLN3_support_relationship(KLN3_bond_data* bond, dimension_type t,
                                                     KLN3_geometry_type applies_to,
                                                     KLN3_geometry_type other_applies_to,
                                                     KLN3_dimension_data* d, bool ord)
    : m_bond(bond), m_dtype(t), m_rigid(t == coincident_type || t == tangent_type), m_value(0.0),
      m_applies_to(applies_to), m_other_applies_to(other_applies_to), m_dim_data(d), m_ord(ord)
{
}

bool KLN3_support_relationship::operator==(const KLN3_support_relationship& other) const
{
    return m_bond == other.m_bond && m_dtype == other.m_dtype && m_rigid == other.m_rigid &&
           m_value == other.m_value && m_applies_to == other.m_applies_to &&
           m_other_applies_to == other.m_other_applies_to;
}

// Construction, copying and destruction.

KLN3_bond_data::KLN3_bond_data() {}

KLN3_bond_data::KLN3_bond_data(KLN3_geo_3d* g, KLN3_geo_3d* f, dimension_type t, double v)
{
    m_applies_to = g->type();
    m_applies_to_f = f->type();
    m_dtype = m_original_dtype = t;
    m_application_value = m_value = m_effective_value = m_circum_value = v;
    m_pgeo = copy_of(g);
    m_gtype_f = f->type();
    m_pgeo_f = copy_of(f);
    if (t == coincident_type)
        m_droot = KLN3_droot::positive_distance();
}

KLN3_bond_data::KLN3_bond_data(KLN3_geometry* g, KLN3_geometry* f, dimension_type t)
{
    m_applies_to = g->type();
    m_applies_to_f = f->type();
    m_dtype = m_original_dtype = t;
    make_geometry(g, g->type(), f, f->type(), true);
    if (t == coincident_type)
        m_droot = KLN3_droot::positive_distance();
}

KLN3_bond_data::KLN3_bond_data(KLN3_geometry* g, KLN3_geometry* f, dimension_type t, bool minimum,
                               double v)
    : KLN3_bond_data(g, f, t)
{
    m_application_value = m_value = m_effective_value = m_circum_value = v;
    m_minimum = minimum;
}

KLN3_bond_data::KLN3_bond_data(const KLN3_bond_data& other)
{
    copy_from(other);
}

KLN3_bond_data& KLN3_bond_data::operator=(const KLN3_bond_data& other)
{
    if (this == &other)
        return *this;
    initialise();
    m_conversion_plane = KLN3_pla_3d();
    copy_from(other);
    return *this;
}

KLN3_bond_data::~KLN3_bond_data()
{
    release_primitives();
}

void KLN3_bond_data::release_primitives()
{
    erase_primitive(m_pgeo);
    erase_primitive(m_pgeo_f);
    erase_primitive(m_pgeo3);
    erase_primitive(m_pgeo2);
    erase_primitive(m_pgeo2_f);
}

// Records without primitives (slots of a geometry data record not in use)
// copy as records without primitives.
void KLN3_bond_data::copy_from(const KLN3_bond_data& other)
{
    m_geom = other.m_geom;
    m_geom_f = other.m_geom_f;
    m_owner = other.m_owner;
    m_pgeo = copy_of(other.m_pgeo);
    m_pgeo_f = copy_of(other.m_pgeo_f);
    m_pgeo2 = copy_of(other.m_pgeo2);
    m_pgeo2_f = copy_of(other.m_pgeo2_f);
    m_pgeo3 = copy_of(other.m_pgeo3);
    m_gtype_f = other.m_gtype_f;
    m_orig_geom = other.m_orig_geom;
    m_orig_geom_f = other.m_orig_geom_f;
    m_dtype = other.m_dtype;
    m_original_dtype = other.m_original_dtype;
    m_application_value = other.m_application_value;
    m_value = other.m_value;
    m_effective_value = other.m_effective_value;
    m_circum_value = other.m_circum_value;
    load_positioning_transform(other.m_positioning_transform);
    m_applies_to = other.m_applies_to;
    m_applies_to_f = other.m_applies_to_f;
    m_to = other.m_to;
    m_to_f = other.m_to_f;
    m_list_position = other.m_list_position;
    m_not_singular_for_rnv = other.m_not_singular_for_rnv;
    m_pattern_value_only = other.m_pattern_value_only;
    m_multiplier = other.m_multiplier;
    m_ftype = other.m_ftype;
    m_offset = other.m_offset;
    m_droot = other.m_droot;
    m_circle_root = other.m_circle_root;
    m_planar_angle_axis = other.m_planar_angle_axis;
    m_ord = other.m_ord;
    m_minimum = other.m_minimum;
    m_dim_data = other.m_dim_data;
    m_third = other.m_third;
    m_components_code = other.m_components_code;
    m_fixed_value = other.m_fixed_value;
    m_between_fixed = other.m_between_fixed;
    m_accurate = other.m_accurate;
    m_dn_internal = other.m_dn_internal;
    m_n_constraints = other.m_n_constraints;
    m_spline_cp_index = other.m_spline_cp_index;
    m_tan_alignment = other.m_tan_alignment;
    m_orig_gtype = m_applies_to;
    m_orig_gtype_f = m_applies_to_f;
    if (other.m_daxis)
        load_daxis(*other.m_daxis);
    else
        m_daxis = nullptr;
    m_relationships = other.m_relationships;
}

void KLN3_bond_data::initialise()
{
    release_primitives();
    reset_members();
}

void KLN3_bond_data::reset_members()
{
    m_geom = m_geom_f = nullptr;
    m_orig_geom = m_orig_geom_f = nullptr;
    m_orig_gtype = m_orig_gtype_f = m_gtype_e = m_gtype_f = KLN3_GT_POINT;
    m_dtype = m_original_dtype = static_cast<dimension_type>(0);
    m_application_value = m_value = m_effective_value = m_circum_value = 0.0;
    m_applies_to = m_applies_to_f = KLN3_GT_UNKNOWN;
    m_to = m_to_f = KLN3_ALIAS_NONE;
    m_list_position = 0;
    m_not_singular_for_rnv = false;
    m_pattern_value_only = false;
    m_multiplier = 0;
    m_ftype = false;
    m_offset = origin();
    m_droot = KLN3_droot();
    m_circle_root = KLN3_croot();
    m_axis_storage = KLN3_dir_3d::z_dir();
    m_daxis = nullptr;
    m_planar_angle_axis = nullptr;
    m_ord = true;
    m_minimum = false;
    m_dim_data = nullptr;
    m_third = nullptr;
    m_components_code = 0;
    m_fixed_value = m_between_fixed = m_accurate = m_dn_internal = false;
    m_n_constraints = -1;
    m_spline_cp_index = -1;
    m_tan_alignment = KLN3_TAN_ALIGNMENT_FREE;
    m_rigid_set = nullptr;
    m_relationships.clear();
}

// Geometries and primitives.

KLN3_geometry_type KLN3_bond_data::gtype() const
{
    return m_geom ? m_geom->type() : KLN3_GT_UNKNOWN;
}

// The primitive of a geometry as it stands now, under the transform switch.
// Kinds whose shape needs more than a position and a direction have no
// primitive here.
KLN3_geo_3d* KLN3_bond_data::make_geo(KLN3_geometry* g, KLN3_geometry_type type, bool reversed,
                                      const KLN3_vec_3d& offset)
{
    if (!g)
        return nullptr;
    switch (type) {
    case KLN3_GT_POINT:
        return new KLN3_vec_3d(g->value() + offset);
    case KLN3_GT_LINE:
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
    case KLN3_GT_PLANE: {
        const KLN3_dir_3d d(g);
        const KLN3_dir_3d dir = reversed ? -d : d;
        if (type == KLN3_GT_PLANE)
            return new KLN3_pla_3d(g->value() + offset, dir);
        return new KLN3_ray_3d(g->value() + offset, dir);
    }
    default:
        return nullptr;
    }
}

void KLN3_bond_data::make_geometry(KLN3_geometry* g, KLN3_geometry_type type, KLN3_geometry* f,
                                   KLN3_geometry_type type_f, bool set_gtype_f)
{
    m_geom = m_orig_geom = g;
    m_geom_f = m_orig_geom_f = f;
    m_applies_to = m_orig_gtype = type;
    m_applies_to_f = m_orig_gtype_f = type_f;
    if (g) {
        erase_primitive(m_pgeo);
        m_pgeo = make_geo(g, type, false, origin());
    }
    if (set_gtype_f)
        m_gtype_f = type_f;
    if (f)
        regenerate_geo_f();
}

void KLN3_bond_data::regenerate_geo_f()
{
    if (!m_geom_f)
        return;
    erase_primitive(m_pgeo_f);
    m_pgeo_f = make_geo(m_geom_f, m_gtype_f, m_ftype, m_offset);
}

void KLN3_bond_data::load_geometries(KLN3_geometry* g, KLN3_geometry_type type, KLN3_geometry* f,
                                     KLN3_geometry_type type_f, bool set_gtype_f)
{
    erase_primitive(m_pgeo);
    erase_primitive(m_pgeo_f);
    make_geometry(g, type, f, type_f, set_gtype_f);
}

// The type that the dimension applies to at g: g taken under the alias of
// the dimension's end (ord's end for the plain end).
void KLN3_bond_data::load_orig_geom(KLN3_geometry* g)
{
    m_orig_geom = g;
    if (g)
        m_orig_gtype = m_dim_data ? g->alias_type(m_dim_data->alias_type_of(m_ord)) : g->type();
}

void KLN3_bond_data::load_orig_geom_f(KLN3_geometry* g)
{
    m_orig_geom_f = g;
    if (g)
        m_orig_gtype_f = m_dim_data ? g->alias_type(m_dim_data->alias_type_of(!m_ord)) : g->type();
}

void KLN3_bond_data::load_compute_type_f()
{
    const int t = m_dtype;
    if (one_of(t, {1, 4, 5})) {
        m_gtype_f = KLN3_GT_PLANE;
    } else if (one_of(t, {103, 120, 122}) && m_gtype_f == KLN3_GT_PLANE && m_n_constraints == 2) {
        // Already computed as a plane.
    } else if (m_components_code == 1) {
        // A bond on the direction alone: the support is computed as a plane.
        m_gtype_f = KLN3_GT_PLANE;
        regenerate_geo_f();
    } else {
        m_gtype_f = m_applies_to_f;
    }
}

void KLN3_bond_data::load_geo(const KLN3_geo_3d* g)
{
    erase_primitive(m_pgeo);
    m_pgeo = copy_of(g);
}

void KLN3_bond_data::load_geo_f(const KLN3_geo_3d* g)
{
    erase_primitive(m_pgeo_f);
    m_pgeo_f = copy_of(g);
    if (g)
        m_gtype_f = g->type();
}

void KLN3_bond_data::load_geo3(const KLN3_geo_3d* g)
{
    erase_primitive(m_pgeo3);
    m_pgeo3 = copy_of(g);
}

void KLN3_bond_data::load_third(KLN3_geometry* g)
{
    m_third = g;
    erase_primitive(m_pgeo3);
    if (g)
        m_pgeo3 = make_geo(g, g->type(), false, origin());
}

void KLN3_bond_data::load_ftype(bool f)
{
    m_ftype = f;
    regenerate_geo_f();
}

void KLN3_bond_data::load_offset(const KLN3_vec_3d& v)
{
    m_offset = v;
    regenerate_geo_f();
}

void KLN3_bond_data::load_positioning_transform(const KLN3_transform_3d& t)
{
    if (&t != &m_positioning_transform)
        m_positioning_transform = t;
}

void KLN3_bond_data::load_daxis(const KLN3_dir_3d& d)
{
    if (&d != &m_axis_storage)
        m_axis_storage = d;
    m_daxis = &m_axis_storage;
}

KLN3_tan_alignment KLN3_bond_data::tan_alignment() const
{
    if (!m_dim_data)
        return m_tan_alignment;
    return m_dtype == tangent_type ? m_dim_data->tan_alignment() : KLN3_TAN_ALIGNMENT_FREE;
}

// Support relationships.

void KLN3_bond_data::add_support_relationship(KLN3_bond_data* bond, dimension_type t,
                                              KLN3_geometry_type applies_to,
                                              KLN3_geometry_type other_applies_to,
                                              const double* value)
{
    m_relationships.push(KLN3_support_relationship(bond, t, applies_to, other_applies_to, value));
}

void KLN3_bond_data::add_support_relationship(KLN3_bond_data* bond, dimension_type t,
                                              KLN3_geometry_type applies_to,
                                              KLN3_geometry_type other_applies_to,
                                              KLN3_dimension_data* d, bool ord)
{
    m_relationships.push(KLN3_support_relationship(bond, t, applies_to, other_applies_to, d, ord));
}

void KLN3_bond_data::copy_support_relationships(const KLN3_bond_data* other)
{
    if (other != this)
        m_relationships = other->m_relationships;
}

// Queries.

bool KLN3_bond_data::a_contact_constraint() const
{
    return m_dim_data && m_dim_data->a_contact_constraint();
}

bool KLN3_bond_data::a_curve_f() const
{
    return one_of(m_gtype_f, {1, 2, 3, 9, 10, 11, 21});
}

bool KLN3_bond_data::a_surface_f() const
{
    return (m_gtype_f >= 4 && m_gtype_f <= 8) || (m_gtype_f >= 12 && m_gtype_f <= 16);
}

KLN3_alias_type KLN3_bond_data::alias_type_of() const
{
    return m_dim_data->alias_type_of(m_ord);
}

KLN3_alias_type KLN3_bond_data::alias_type_of_f() const
{
    return m_dim_data->alias_type_of(!m_ord);
}

int KLN3_bond_data::circle_root_sign() const
{
    int s1, s2, s3;
    m_circle_root.signs(&s1, &s2, &s3);
    return m_ord ? s1 : s2;
}

int KLN3_bond_data::circle_root_sign_f() const
{
    int s1, s2, s3;
    m_circle_root.signs(&s1, &s2, &s3);
    return m_ord ? s2 : s1;
}

bool KLN3_bond_data::defined_by_transform() const
{
    return one_of(m_dtype, {120, 122, 132});
}

bool KLN3_bond_data::effective_angle() const
{
    return one_of(m_dtype, {1, 4, 5}) ||
           (one_of(m_dtype, {103, 120, 122}) && m_gtype_f == KLN3_GT_PLANE && m_n_constraints == 2);
}

// 2D conversions.

KLN3_transform_3d KLN3_bond_data::to_z_plane(KLN3_g3_globals& globals, const KLN3_pla_3d& plane)
{
    KLN3_transform_3d t;
    KLN3_find_transform(globals, &t, plane.base_point(), plane.direction(), origin(),
                        KLN3_dir_3d::z_dir(), nullptr);
    return t;
}

void KLN3_bond_data::transform_between_planes(KLN3_g3_globals& globals, const KLN3_geo_3d* g,
                                              KLN3_geometry_type t, const KLN3_pla_3d& plane,
                                              const KLN3_transform_3d& transform, KLN3_geo_3d* out)
{
    if (!g || !out)
        return;
    const bool in_plane = g->coincident(globals, plane, KLN3_current_accuracy());
    const KLN3_vec_3d& n = plane.direction().vec_3d();
    auto flat_point = [&](const KLN3_vec_3d& p) {
        KLN3_vec_3d q = in_plane ? p : plane.projected_vec(globals, p);
        transform.apply(&q);
        return q;
    };
    auto flat_direction = [&](const KLN3_dir_3d& d) {
        KLN3_dir_3d e = d;
        if (!in_plane)
            normal(n * (d.vec_3d() * n), &e);
        transform.apply_rotation(&e);
        return e;
    };
    switch (t) {
    case KLN3_GT_POINT:
        if (const KLN3_vec_3d* p = g->vec(); p && out->vec())
            *out->vec() = flat_point(*p);
        break;
    case KLN3_GT_LINE:
        if (const KLN3_ray_3d* r = g->ray(); r && out->ray())
            *out->ray() = KLN3_ray_3d(flat_point(r->base_point()), flat_direction(r->direction()));
        break;
    case KLN3_GT_CYLINDER:
        if (const KLN3_cyl_3d* c = g->cyl(); c && out->cyl())
            *out->cyl() = KLN3_cyl_3d(KLN3_ray_3d(flat_point(c->axis().base_point()),
                                                  flat_direction(c->axis().direction())),
                                      c->radius());
        break;
    case KLN3_GT_CIRCLE:
        if (const KLN3_cir_3d* c = g->cir(); c && out->cir()) {
            KLN3_dir_3d axis = in_plane ? c->direction() : plane.direction();
            transform.apply_rotation(&axis);
            *out->cir() = KLN3_cir_3d(globals, KLN3_pla_3d(flat_point(c->centre()), axis), c->radius());
        }
        break;
    case KLN3_GT_SPHERE:
        if (const KLN3_sph_3d* s = g->sph(); s && out->sph())
            *out->sph() = KLN3_sph_3d(flat_point(s->centre()), s->radius());
        break;
    default:
        break;
    }
}

void KLN3_bond_data::convert_to_2d(KLN3_g3_globals& globals, const KLN3_pla_3d& plane)
{
    if (&plane != &m_conversion_plane)
        m_conversion_plane = plane;
    const KLN3_transform_3d t = to_z_plane(globals, plane);
    erase_primitive(m_pgeo2);
    erase_primitive(m_pgeo2_f);
    m_pgeo2 = KLN3_new_geo_3d(globals, m_applies_to);
    m_pgeo2_f = KLN3_new_geo_3d(globals, m_applies_to_f);
    transform_between_planes(globals, m_pgeo, m_applies_to, plane, t, m_pgeo2);
    transform_between_planes(globals, m_pgeo_f, m_applies_to_f, plane, t, m_pgeo2_f);
}

void KLN3_bond_data::convert_to_2d_perpendicular_plane(KLN3_g3_globals& globals,
                                                       const KLN3_pla_3d& plane)
{
    if (&plane != &m_conversion_plane)
        m_conversion_plane = plane;
    erase_primitive(m_pgeo2);
    erase_primitive(m_pgeo2_f);
    m_pgeo2 = KLN3_new_geo_3d(globals, m_applies_to);
    KLN3_ray_3d line;
    const KLN3_pla_3d* support = m_pgeo_f ? m_pgeo_f->pla() : nullptr;
    const int k = support ? plane.intersect_pla(globals, &line, *support, KLN3_current_accuracy()) : -1;
    if (k == -1 || k == 2) {
        // The planes do not cross: a line along x through the support's point.
        const KLN3_vec_3d* p = m_pgeo_f ? m_pgeo_f->vec() : nullptr;
        const KLN3_vec_3d base = p ? plane.projected_vec(globals, *p) : KLN3_vec_3d();
        line = KLN3_ray_3d(base, KLN3_dir_3d::x_dir());
    }
    m_pgeo2_f = new KLN3_ray_3d(line);
    const KLN3_transform_3d t = to_z_plane(globals, plane);
    transform_between_planes(globals, m_pgeo, m_applies_to, plane, t, m_pgeo2);
    transform_between_planes(globals, &line, KLN3_GT_LINE, plane, t, m_pgeo2_f);
}

void KLN3_bond_data::convert_to_2d_point(KLN3_g3_globals& globals, const KLN3_pla_3d& plane)
{
    if (&plane != &m_conversion_plane)
        m_conversion_plane = plane;
    const KLN3_transform_3d t = to_z_plane(globals, plane);
    erase_primitive(m_pgeo2);
    erase_primitive(m_pgeo2_f);
    m_pgeo2 = KLN3_new_geo_3d(globals, m_applies_to);
    m_pgeo2_f = new KLN3_vec_3d();
    KLN3_vec_3d point;
    if (m_pgeo_f) {
        switch (m_gtype_f) {
        case KLN3_GT_POINT:
        case KLN3_GT_SPHERE:
            if (const KLN3_vec_3d* p = m_pgeo_f->vec())
                point = *p;
            break;
        case KLN3_GT_LINE:
        case KLN3_GT_CIRCLE:
        case KLN3_GT_CYLINDER:
            if (const KLN3_ray_3d* axis = m_pgeo_f->ray()) {
                // An axis parallel to the plane gives the projection of its point.
                const int k = plane.intersect_ray(globals, &point, *axis, KLN3_current_accuracy());
                if (k == 1 || k == -1)
                    point = plane.projected_vec(globals, axis->base_point());
            }
            break;
        default:
            break;
        }
    }
    transform_between_planes(globals, m_pgeo, m_applies_to, plane, t, m_pgeo2);
    transform_between_planes(globals, &point, KLN3_GT_POINT, plane, t, m_pgeo2_f);
}

void KLN3_bond_data::convert_to_2d(KLN3_g3_globals& globals, const KLN3_pla_3d& plane,
                                   const KLN3_geo_3d* g, KLN3_geo_3d* out)
{
    if (g)
        transform_between_planes(globals, g, g->type(), plane, to_z_plane(globals, plane), out);
}

void KLN3_bond_data::convert_from_2d(KLN3_g3_globals& globals, const KLN3_pla_3d& plane,
                                     const KLN3_geo_3d* g, KLN3_geo_3d* out)
{
    if (g)
        transform_between_planes(globals, g, g->type(),
                                 KLN3_pla_3d(origin(), KLN3_dir_3d::z_dir()),
                                 to_z_plane(globals, plane).inverse(), out);
}

// The geometry data record.

KLN3_geo_data::KLN3_geo_data(KLN3_g3_globals& g, KLN3_geometry* geometry, int n, KLN3_alias_type a,
                             const KLN3_root* root)
    : KLN3_G3_GLOBALS_ACCESSOR(g), m_gthis(geometry), m_root(root ? *root : KLN3_root()),
      m_alias_type(a), m_n(n)
{
    for (int i = 0; i < max_bonds; ++i)
        m_bond_index[i] = i;
    if (geometry)
        m_jiggled_compute = KLN3_transform_switch(g) != KLN3_AT_NORMAL;
}

KLN3_geo_data::KLN3_geo_data(const KLN3_geo_data& other, int n)
    : KLN3_G3_GLOBALS_ACCESSOR(other), m_gthis(other.m_gthis), m_root(other.m_root),
      m_dynamic_undo(other.m_dynamic_undo), m_jiggled_compute(other.m_jiggled_compute),
      m_alias_type(other.m_alias_type), m_internal_freedom_free{other.m_internal_freedom_free[0],
                                                                other.m_internal_freedom_free[1]},
      m_n(n)
{
    for (int i = 0; i < max_bonds; ++i)
        m_bond_index[i] = i;
}

KLN3_geo_data::KLN3_geo_data(const KLN3_geo_data& other)
    : KLN3_G3_GLOBALS_ACCESSOR(other), m_alias_type(other.m_alias_type), m_n(other.m_n),
      m_bonds{other.m_bonds[0], other.m_bonds[1], other.m_bonds[2], other.m_bonds[3],
              other.m_bonds[4], other.m_bonds[5], other.m_bonds[6], other.m_bonds[7],
              other.m_bonds[8], other.m_bonds[9], other.m_bonds[10]}
{
    copy_fields(other);
    m_made_redundants = other.m_made_redundants;
}

KLN3_geo_data& KLN3_geo_data::operator=(const KLN3_geo_data& other)
{
    if (this == &other)
        return *this;
    KLN3_G3_GLOBALS_ACCESSOR::operator=(other);
    copy_fields(other);
    for (int i = 0; i < max_bonds; ++i)
        m_bonds[i] = other.m_bonds[i];
    m_made_redundants = other.m_made_redundants;
    return *this;
}

void KLN3_geo_data::copy_fields(const KLN3_geo_data& other)
{
    m_gthis = other.m_gthis;
    m_root = other.m_root;
    m_free_freedoms = other.m_free_freedoms;
    m_dynamic_undo = other.m_dynamic_undo;
    m_jiggled_compute = other.m_jiggled_compute;
    m_alias_type = other.m_alias_type;
    m_internal_freedom_free[0] = other.m_internal_freedom_free[0];
    m_internal_freedom_free[1] = other.m_internal_freedom_free[1];
    m_n = other.m_n;
    m_numb = other.m_numb;
    for (int i = 0; i < max_bonds; ++i)
        m_bond_index[i] = other.m_bond_index[i];
}

void KLN3_geo_data::swap_indices(int i, int j)
{
    if (i < 0 || j < 0 || i >= m_numb || j >= m_numb)
        return;
    const int k = m_bond_index[i];
    m_bond_index[i] = m_bond_index[j];
    m_bond_index[j] = k;
}

bool KLN3_geo_data::load(const KLN3_bond_data& b)
{
    if (m_numb >= m_n || m_numb >= max_bonds)
        return false;
    KLN3_bond_data& slot = m_bonds[m_numb];
    slot = b;
    slot.set_owner(this);
    m_bond_index[m_numb] = m_numb;
    ++m_numb;
    return true;
}
