#include "kln3/geometry/geometry_axes.h"

#include "kln3/base/rotation_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"

KLN3_geometry_axes& KLN3_geometry_axes::operator=(const KLN3_geometry_axes& other)
{
    if (this != &other) {
        m_x_axis = other.m_x_axis;
        m_y_axis = other.m_y_axis;
        m_first_call = other.m_first_call;
    }
    return *this;
}

void KLN3_geometry_axes::update_cache()
{
    KLN3_g3_globals& g = m_geometry->g3_globals();
    KLN3_dir_3d axis;
    {
        KLN3_temp_apply_transforms untransformed(g, KLN3_AT_NONE);
        axis = m_geometry->direction();
    }
    if (m_first_call) {
        m_x_axis = orthogonal(g, axis);
        m_y_axis = normal(g, axis * m_x_axis);
        m_first_call = false;
        m_x_axis_moved = m_x_axis;
        m_y_axis_moved = m_y_axis;
        m_last_axis = axis;
        return;
    }
    const KLN3_dir_3d n = normal(g, m_x_axis * m_y_axis);
    KLN3_rotation_3d s;
    s.set_rotation(g, n, m_last_axis, m_x_axis, m_x_axis_moved, m_y_axis, m_y_axis_moved);
    KLN3_rotation_3d p;
    p.set_rotation(g, m_last_axis, axis, nullptr);
    m_x_axis = p * (s * m_x_axis);
    m_y_axis = p * (s * m_y_axis);
}

void KLN3_geometry_axes::apply_transform()
{
    m_x_axis_moved = x_axis();
    m_y_axis_moved = y_axis();
    m_last_axis = m_geometry->direction();
}

KLN3_dir_3d KLN3_geometry_axes::x_axis() const
{
    KLN3_dir_3d d = m_x_axis;
    m_geometry->apply_transform_rotation_to(&d);
    return d;
}

KLN3_dir_3d KLN3_geometry_axes::y_axis() const
{
    KLN3_dir_3d d = m_y_axis;
    m_geometry->apply_transform_rotation_to(&d);
    return d;
}
