#include "kln3/geometry/copy_geometry.h"

#include "kln3/base/transform_3d.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/solve/set_g_node.h"

namespace {

// The source of anything: a copy's source, or the geometry itself.
KLN3_geometry* source_of(KLN3_geometry* g) { return g ? g->original_geometry() : nullptr; }

}  // namespace

KLN3_copy_geometry::KLN3_copy_geometry(KLN3_g3_globals& g) : KLN3_geometry(g) {}

KLN3_copy_geometry::KLN3_copy_geometry(KLN3_geometry* g) : KLN3_geometry(g), m_source(source_of(g)) {}

KLN3_copy_geometry::KLN3_copy_geometry(KLN3_copy_geometry* c)
    : KLN3_geometry(c->m_source), m_source(c->m_source)
{
    take_transform_state(c);
}

KLN3_copy_geometry::~KLN3_copy_geometry() = default;

void KLN3_copy_geometry::take_transform_state(KLN3_geometry* g)
{
    const KLN3_undoable_transform* from = g;
    if (!g->independent_transform())
        if (const KLN3_set_g_node* s = g->set())
            if (s->geometry())
                from = s->geometry();
    KLN3_undoable_transform::operator=(*from);
}

void KLN3_copy_geometry::set_original(KLN3_geometry* g)
{
    if (!g)
        return;
    m_source = source_of(g);
    take_transform_state(g);
}

void KLN3_copy_geometry::just_set_original(KLN3_geometry* g)
{
    if (g)
        m_source = source_of(g);
}

KLN3_transform_3d KLN3_copy_geometry::initial_relative_transform() { return m_source->initial_relative_transform(); }

KLN3_vec_3d KLN3_copy_geometry::my_control_point(int i, bool transformed_point)
{
    KLN3_vec_3d p = m_source->my_control_point(i, false);
    if (transformed_point)
        apply_transform_to(&p);
    return p;
}

KLN3_vec_3d KLN3_copy_geometry::my_surface_control_point(int i, int j, bool transformed_point)
{
    KLN3_vec_3d p = m_source->my_surface_control_point(i, j, false);
    if (transformed_point)
        apply_transform_to(&p);
    return p;
}

// The queries: the source with the switch at 0, then the copy's own step.

#define KLN3_COPY_POINT_QUERY(name)                                   \
    KLN3_vec_3d KLN3_copy_geometry::name()                            \
    {                                                                 \
        KLN3_vec_3d p;                                                \
        {                                                             \
            KLN3_temp_apply_transforms off(g3_globals(), KLN3_AT_NONE); \
            p = m_source->name();                                     \
        }                                                             \
        return transformed(p);                                        \
    }

#define KLN3_COPY_DIRECTION_QUERY(name, tag)                          \
    KLN3_dir_3d KLN3_copy_geometry::name()                            \
    {                                                                 \
        KLN3_dir_3d d;                                                \
        {                                                             \
            KLN3_temp_apply_transforms off(g3_globals(), KLN3_AT_NONE); \
            d = m_source->name();                                     \
        }                                                             \
        return tag ? transformed(d, true) : untagged(transformed(d, false)); \
    }

#define KLN3_COPY_SIZE_QUERY(name, offset)                            \
    double KLN3_copy_geometry::name()                                 \
    {                                                                 \
        double s = 0.0;                                               \
        {                                                             \
            KLN3_temp_apply_transforms off(g3_globals(), KLN3_AT_NONE); \
            s = m_source->name();                                     \
        }                                                             \
        return with_offset(s, offset);                                \
    }

namespace {

KLN3_dir_3d untagged(const KLN3_dir_3d& d) { return KLN3_dir_3d(d, -1, -1); }

}  // namespace

KLN3_COPY_POINT_QUERY(point_value)
KLN3_COPY_POINT_QUERY(line_base_point)
KLN3_COPY_POINT_QUERY(plane_base_point)
KLN3_COPY_POINT_QUERY(sphere_centre)
KLN3_COPY_POINT_QUERY(circle_centre)
KLN3_COPY_POINT_QUERY(ellipse_centre)
KLN3_COPY_POINT_QUERY(cylinder_centre)
KLN3_COPY_POINT_QUERY(cone_centre)
KLN3_COPY_POINT_QUERY(torus_centre)
KLN3_COPY_POINT_QUERY(spin_centre)
KLN3_COPY_POINT_QUERY(pattern_base_point)
KLN3_COPY_POINT_QUERY(pcurve_plane_point)

KLN3_COPY_DIRECTION_QUERY(line_direction, true)
KLN3_COPY_DIRECTION_QUERY(plane_normal, true)
KLN3_COPY_DIRECTION_QUERY(circle_axis, true)
KLN3_COPY_DIRECTION_QUERY(ellipse_axis, true)
KLN3_COPY_DIRECTION_QUERY(cylinder_axis_dir, true)
KLN3_COPY_DIRECTION_QUERY(cone_axis_dir, true)
KLN3_COPY_DIRECTION_QUERY(torus_axis_dir, true)
KLN3_COPY_DIRECTION_QUERY(sweep_direction, true)
KLN3_COPY_DIRECTION_QUERY(spin_direction, true)
KLN3_COPY_DIRECTION_QUERY(para_surface_direction, true)
KLN3_COPY_DIRECTION_QUERY(pcurve_direction, true)
KLN3_COPY_DIRECTION_QUERY(pattern_direction, true)
KLN3_COPY_DIRECTION_QUERY(x_axis, false)
KLN3_COPY_DIRECTION_QUERY(y_axis, false)
KLN3_COPY_DIRECTION_QUERY(major_axis_dir, false)
KLN3_COPY_DIRECTION_QUERY(minor_axis_dir, false)

KLN3_COPY_SIZE_QUERY(cone_half_angle, 0)
KLN3_COPY_SIZE_QUERY(ellipse_major_radius, 0)
KLN3_COPY_SIZE_QUERY(ellipse_minor_radius, 1)
KLN3_COPY_SIZE_QUERY(torus_major_radius, 0)
KLN3_COPY_SIZE_QUERY(torus_minor_radius, 1)

// One body serves the circle, cylinder and sphere radius: the source's
// generic radius.
double KLN3_copy_geometry::source_radius()
{
    double s = 0.0;
    {
        KLN3_temp_apply_transforms off(g3_globals(), KLN3_AT_NONE);
        s = m_source->radius();
    }
    return with_offset(s, 0);
}

// Evaluators.

void KLN3_copy_geometry::parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                                    KLN3_discontinuity_side side, bool jiggle, bool transformed_result)
{
    (void)jiggle;
    {
        KLN3_temp_apply_transforms off(g3_globals(), KLN3_AT_NONE);
        m_source->parametric_curve_evaluator(t, p, d1, d2, side, true, true);
    }
    if (transformed_result)
        apply_transforms(p, d1, d2, nullptr, nullptr, nullptr);
}

void KLN3_copy_geometry::sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                         KLN3_discontinuity_side side, bool jiggle)
{
    (void)jiggle;
    {
        KLN3_temp_apply_transforms off(g3_globals(), KLN3_AT_NONE);
        m_source->sweep_evaluator(t, p, d1, d2, side, true);
    }
    apply_transforms(p, d1, d2, nullptr, nullptr, nullptr);
}

void KLN3_copy_geometry::spin_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                        KLN3_discontinuity_side side, bool transformed_result)
{
    m_source->spin_evaluator(t, p, d1, d2, side, false);
    if (transformed_result)
        apply_transforms(p, d1, d2, nullptr, nullptr, nullptr);
}

void KLN3_copy_geometry::uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv,
                                      KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv,
                                      KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v, bool jiggle,
                                      bool transformed_result)
{
    // A torus or cone copy builds its primitive from its own queries, which
    // already carry its transform and offsets.
    if (type() == KLN3_GT_TORUS || type() == KLN3_GT_CONE) {
        KLN3_geometry::uv_evaluator(u, v, p, pu, pv, puu, puv, pvv, side_u, side_v, jiggle, transformed_result);
        return;
    }
    m_source->uv_evaluator(u, v, p, pu, pv, puu, puv, pvv, side_u, side_v, jiggle, false);
    if (transformed_result)
        apply_transforms(p, pu, pv, puu, puv, pvv);
}

KLN3_vec_3d KLN3_copy_geometry::spin_special_point(bool transformed_point)
{
    KLN3_vec_3d p = m_source->spin_special_point(false);
    if (transformed_point)
        apply_transform_to(&p);
    return p;
}
