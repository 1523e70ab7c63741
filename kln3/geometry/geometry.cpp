// The geometry object: construction and copies, the type that the host or
// the internal geometry reports, the links to the owning node and its rigid
// set, status notifications and the freedom counts of each kind.

#include "kln3/geometry/geometry.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/g_node.h"
#include "kln3/solve/set_g_node.h"

#include <new>

namespace {

// The undoable transform whose copies a copy of g starts from: g's own, or
// its rigid set's geometry's while g shares the set's transform.
const KLN3_undoable_transform& transform_source(KLN3_geometry* g)
{
    if (!g->independent_transform())
        if (const KLN3_set_g_node* s = g->set())
            if (KLN3_geometry* sg = s->geometry())
                return *sg;
    return *g;
}

int* copy_coplanar_list(const int* list, int count)
{
    if (!list || count <= 0)
        return nullptr;
    int* copy = new (std::nothrow) int[static_cast<std::size_t>(count) + 1];
    if (!copy)
        return nullptr;
    for (int i = 0; i < count; ++i)
        copy[i] = list[i];
    copy[count] = 0;
    return copy;
}

}  // namespace

KLN3_geometry::KLN3_geometry(KLN3_g3_globals& g)
    : KLN3_undoable_transform(g), m_type(KLN3_GT_UNKNOWN), m_type_bp(KLN3_cache_bits::unknown),
      m_transform_owner(this)
{
}

KLN3_geometry::KLN3_geometry(KLN3_g3_globals& g, KLN3_application_geometry* application,
                             KLN3_internal_geometry* internal, KLN3_geometry_type type, KLN3_base_frustum* frustum)
    : KLN3_undoable_transform(g), m_type(type), m_type_bp(KLN3_cache_bits::unknown), m_external(application),
      m_internal(internal), m_frustum(frustum), m_transform_owner(this)
{
    cache_type(type == KLN3_GT_UNKNOWN);
    make_class_holders();
}

KLN3_geometry::KLN3_geometry(KLN3_geometry* other)
    : KLN3_undoable_transform(transform_source(other)), m_type(other->m_type), m_type_bp(other->m_type_bp),
      m_external(other->m_external), m_internal(other->m_internal), m_frustum(other->m_frustum),
      m_coplanar_class(other->m_coplanar_class), m_plane_coplanar_class(other->m_plane_coplanar_class),
      m_transform_owner(this), m_identity_class(other->m_identity_class),
      m_centre_class(other->m_centre_class), m_parallel_class(other->m_parallel_class),
      m_internal_freedom_1_class(other->m_internal_freedom_1_class),
      m_internal_freedom_2_class(other->m_internal_freedom_2_class)
{
    if (other->m_coplanar_class_list) {
        m_coplanar_class_list = copy_coplanar_list(other->m_coplanar_class_list, other->m_coplanar_class);
        if (!m_coplanar_class_list)
            m_coplanar_class = 0;
    }
    make_class_holders();
    for (int t = 0; t < KLN3_N_TT_TYPES; ++t)
        if (other->m_class_holders[t])
            KLN3_copy_gtype_classes(m_class_holders[t], *other->m_class_holders[t]);
}

KLN3_geometry::KLN3_geometry(KLN3_undoable_transform* transform, KLN3_geometry_type type)
    : KLN3_undoable_transform(*transform), m_type(type), m_type_bp(KLN3_geometry_type_bit(type)),
      m_transform_owner(this)
{
    make_class_holders();
}

KLN3_geometry::KLN3_geometry(KLN3_g3_globals& g, KLN3_geometry_type type, KLN3_geometry_type_bp type_bp)
    : KLN3_undoable_transform(g), m_type(type), m_type_bp(type_bp), m_transform_owner(this)
{
}

KLN3_geometry::~KLN3_geometry()
{
    clean_up();
}

void KLN3_geometry::clean_up()
{
    for (KLN3_gtype_classes*& holder : m_class_holders) {
        delete holder;
        holder = nullptr;
    }
    delete[] m_coplanar_class_list;
    m_coplanar_class_list = nullptr;
    m_coplanar_class = 0;
    m_plane_coplanar_class = 0;
}

void KLN3_geometry::cache_type(bool ask_host)
{
    if (m_internal)
        m_type = m_internal->identify();
    else if (m_external && ask_host && m_frustum)
        m_type = m_frustum->g_identify(m_external);
    m_type_bp = KLN3_geometry_type_bit(m_type);
    // A solver-made curve that lies in a plane takes the planar-curve bit.
    if (m_internal && m_type == KLN3_GT_PARAMETRIC_CURVE) {
        if (auto* curve = dynamic_cast<KLN3_internal_parametric_curve*>(m_internal)) {
            KLN3_pla_3d plane{KLN3_vec_3d(), KLN3_dir_3d()};
            if (curve->curve_planar(&plane))
                m_type_bp = KLN3_cache_bits::planar_curve;
        }
    }
}

void KLN3_geometry::setup_internal(KLN3_internal_geometry* internal)
{
    m_internal = internal;
    m_external = nullptr;
    cache_type(true);
}

void KLN3_geometry::erase_internal()
{
    delete m_internal;
    m_internal = nullptr;
}

bool KLN3_geometry::can_make_new_copy(KLN3_geometry_type type)
{
    const int t = static_cast<int>(type);
    return (t >= 0 && t <= 8) || t == 17 || t == 19 || t == 20 || t == 21;
}

const KLN3_set_g_node* KLN3_geometry::set() const
{
    if (!m_my_gnode || !m_my_gnode->still_in_set() || !m_my_gnode->set())
        return nullptr;
    return m_my_gnode->original_application_set();
}

void KLN3_geometry::apply_changed_status(KLN3_g_node_status old_status, KLN3_g_node_status new_status)
{
    if (m_external && m_frustum && old_status != new_status)
        m_frustum->g_status(old_status, new_status, m_external);
}

void KLN3_geometry::apply_changed_underdefined_status(int old_status, int new_status)
{
    if (m_external && m_frustum && old_status != new_status)
        m_frustum->new_underdefined_status(old_status, new_status, m_external);
}

// The gref mark belongs to the internal pattern geometries; the kinds of
// internal geometry made so far carry none.
bool KLN3_geometry::gref() { return false; }

void KLN3_geometry::set_gref(bool b) { (void)b; }

KLN3_transform_3d KLN3_geometry::initial_relative_transform() { return KLN3_transform_3d(); }

KLN3_vec_3d KLN3_geometry::debug_value()
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_POINT: return point_value();
    case KLN3_GT_LINE: return line_base_point();
    case KLN3_GT_CIRCLE: return circle_centre();
    case KLN3_GT_ELLIPSE: return ellipse_centre();
    case KLN3_GT_PLANE: return plane_base_point();
    case KLN3_GT_CYLINDER: return cylinder_centre();
    case KLN3_GT_SPHERE: return sphere_centre();
    case KLN3_GT_TORUS: return torus_centre();
    case KLN3_GT_CONE: return cone_centre();
    case KLN3_GT_SPIN_SURFACE: return spin_centre();
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN: return pattern_base_point();
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        if (m_type_bp & (KLN3_cache_bits::planar_curve | KLN3_cache_bits::marked_spline))
            return pcurve_plane_point();
        [[fallthrough]];
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: {
        KLN3_vec_3d p;
        return cached_value(&p, nullptr, nullptr) ? p : KLN3_vec_3d(0.0, 0.0, 0.0);
    }
    default:
        return KLN3_vec_3d::origin();
    }
}

int KLN3_geometry::degrees_of_freedom()
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_POINT:
    case KLN3_GT_PLANE:
    case KLN3_GT_SPHERE:
    case 23:
        return 3;
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_CIRCULAR_PATTERN:
        return 4;
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        return 5;
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
    case KLN3_GT_SET:
    case KLN3_GT_RELATIVE_TRANSFORM:
        return 6;
    case KLN3_GT_LINEAR_PATTERN:
        return 2;
    case 22:
        return 1;
    default:
        return 0;
    }
}

::dimension_type KLN3_geometry::internal_freedom_type(int i) const
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_TORUS:
        return static_cast<::dimension_type>(i == 0 ? KLN3_MAJOR_RADIUS : KLN3_MINOR_RADIUS);
    case KLN3_GT_CONE:
        return static_cast<::dimension_type>(KLN3_HALF_ANGLE);
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
        return static_cast<::dimension_type>(KLN3_PATTERN_VALUE);
    default:
        return static_cast<::dimension_type>(KLN3_RADIUS);
    }
}

int KLN3_translational_freedom(KLN3_geometry_type type)
{
    switch (static_cast<int>(type)) {
    case KLN3_GT_PLANE:
        return 1;
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
    case KLN3_GT_CIRCULAR_PATTERN:
        return 2;
    case KLN3_GT_POINT:
    case KLN3_GT_CIRCLE:
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
    case KLN3_GT_SET:
    case KLN3_GT_RELATIVE_TRANSFORM:
        return 3;
    default:
        return 0;
    }
}

// One host call each.

void KLN3_geometry::line_data(KLN3_ray_3d* out)
{
    if (m_frustum && out)
        m_frustum->line_data(out, m_external);
}

void KLN3_geometry::plane_data(KLN3_pla_3d* out)
{
    if (m_frustum && out)
        m_frustum->plane_data(out, m_external);
}

void KLN3_geometry::circle_data(KLN3_cir_3d* out)
{
    if (m_frustum && out)
        m_frustum->circle_data(out, m_external);
}

void KLN3_geometry::cylinder_data(KLN3_cyl_3d* out)
{
    if (m_frustum && out)
        m_frustum->cylinder_data(out, m_external);
}

void KLN3_geometry::sphere_data(KLN3_sph_3d* out)
{
    if (m_frustum && out)
        m_frustum->sphere_data(out, m_external);
}

void KLN3_geometry::cone_data(KLN3_con_3d* out)
{
    if (m_frustum && out)
        m_frustum->cone_data(out, m_external);
}

void KLN3_geometry::torus_data(KLN3_tor_3d* out)
{
    if (m_frustum && out)
        m_frustum->torus_data(out, m_external);
}

void KLN3_geometry::ellipse_data(KLN3_ell_3d* out)
{
    if (m_frustum && out)
        m_frustum->ellipse_data(out, m_external);
}
