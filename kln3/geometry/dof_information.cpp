#include "kln3/geometry/dof_information.h"

#include "kln3/base/globals.h"

KLN3_dof_information::KLN3_dof_information(KLN3_g3_globals& globals, KLN3_set_g_node* set, int rot_dof,
                                           int trans_dof)
    : m_globals(&globals), m_set(set), m_rot_dof(rot_dof), m_trans_dof(trans_dof)
{
    m_rot_axis1 = origin_z_ray();
    m_rot_axis2 = origin_z_ray();
    m_trans_dir1 = z_direction();
    m_trans_dir2 = z_direction();
}

KLN3_dir_3d KLN3_dof_information::z_direction() const
{
    return normal(*m_globals, KLN3_vec_3d(0.0, 0.0, 1.0));
}

KLN3_ray_3d KLN3_dof_information::origin_z_ray() const
{
    return KLN3_ray_3d(KLN3_vec_3d(0.0, 0.0, 0.0), z_direction());
}

int KLN3_dof_information::axis_degrees_of_freedom(KLN3_dof_status s)
{
    switch (s) {
    case KLN3_DOF_STATIC:
    case KLN3_DOF_FREE:
    case KLN3_DOF_INSTANTANEOUS:
        return 1;
    case KLN3_DOF_STATIC_NORMAL:
    case KLN3_DOF_FREE_NORMAL:
    case KLN3_DOF_INSTANTANEOUS_NORMAL:
        return 2;
    default:
        return 0;
    }
}

bool KLN3_dof_information::better_status(const KLN3_dof_status& a, const KLN3_dof_status& b)
{
    switch (a) {
    case KLN3_DOF_STATIC:
        return b == KLN3_DOF_FREE || b == KLN3_DOF_INSTANTANEOUS;
    case KLN3_DOF_FREE:
        return b == KLN3_DOF_INSTANTANEOUS;
    case KLN3_DOF_STATIC_NORMAL:
        return b == KLN3_DOF_FREE_NORMAL || b == KLN3_DOF_INSTANTANEOUS_NORMAL;
    case KLN3_DOF_FREE_NORMAL:
        return b == KLN3_DOF_INSTANTANEOUS_NORMAL;
    default:
        return false;
    }
}

void KLN3_dof_information::check_dof_acceptable()
{
    if (m_trans_dof == 0 || (m_trans_dof == 1 && m_trans_axis1_status != KLN3_DOF_INSTANTANEOUS) ||
        (m_trans_dof == 2 && m_trans_axis2_status != KLN3_DOF_NOT_USED))
        m_acceptable_dof = true;
}

void KLN3_dof_information::reset_rot_axis1()
{
    m_rot_axis1_status = KLN3_DOF_NOT_USED;
    m_rot_axis1 = origin_z_ray();
}

void KLN3_dof_information::reset_rot_axis2()
{
    m_rot_axis2_status = KLN3_DOF_NOT_USED;
    m_rot_axis2 = origin_z_ray();
}

void KLN3_dof_information::reset_trans_axis1()
{
    m_trans_axis1_status = KLN3_DOF_NOT_USED;
    m_trans_dir1 = z_direction();
}

void KLN3_dof_information::reset_trans_axis2()
{
    m_trans_axis2_status = KLN3_DOF_NOT_USED;
    m_trans_dir2 = z_direction();
}

void KLN3_dof_information::reset_translation_axis_data()
{
    reset_trans_axis1();
    reset_trans_axis2();
}

void KLN3_dof_information::reset()
{
    reset_rot_axis1();
    reset_rot_axis2();
    reset_translation_axis_data();
    m_rot_dof = 0;
    m_trans_dof = 0;
    m_trans_error = 0.0;
    m_sym_axis_nbr = KLN3_DOF_AXIS_NONE;
    m_aligned_axis_nbr = KLN3_DOF_AXIS_NONE;
    m_acceptable_dof = false;
    m_jiggled_trans_vec = KLN3_vec_3d(0.0, 0.0, 0.0);
}

void KLN3_dof_information::delete_rot_axis1()
{
    if (m_rot_dof == 0)
        return;
    m_rot_dof -= axis_degrees_of_freedom(m_rot_axis1_status);
    reset_rot_axis1();
    if (m_rot_dof > 0) {
        m_rot_axis1_status = m_rot_axis2_status;
        m_rot_axis1 = m_rot_axis2;
        reset_rot_axis2();
    }
}

void KLN3_dof_information::delete_rot_axis2()
{
    if (m_rot_dof > 0)
        m_rot_dof -= axis_degrees_of_freedom(m_rot_axis2_status);
    reset_rot_axis2();
}

void KLN3_dof_information::delete_trans_axis1()
{
    if (m_trans_dof == 0)
        return;
    const int n = axis_degrees_of_freedom(m_trans_axis1_status);
    reset_trans_axis1();
    if (m_trans_dof > 0) {
        m_trans_dof -= n;
        if (m_trans_dof < 0)
            m_trans_dof = 0;
        if (m_trans_dof > 0 && m_trans_axis2_status != KLN3_DOF_NOT_USED) {
            m_trans_axis1_status = m_trans_axis2_status;
            m_trans_dir1 = m_trans_dir2;
        }
    }
    reset_trans_axis2();
}

void KLN3_dof_information::delete_trans_axis2()
{
    if (m_trans_dof > 0) {
        m_trans_dof -= axis_degrees_of_freedom(m_trans_axis2_status);
        if (m_trans_dof < 0)
            m_trans_dof = 0;
    }
    reset_trans_axis2();
}

void KLN3_dof_information::copy_rot1(const KLN3_dof_information& other)
{
    m_rot_axis1 = other.m_rot_axis1;
    m_rot_axis1_status = other.m_rot_axis1_status;
}

void KLN3_dof_information::copy_rot2(const KLN3_dof_information& other)
{
    m_rot_axis2 = other.m_rot_axis2;
    m_rot_axis2_status = other.m_rot_axis2_status;
}

void KLN3_dof_information::copy_trans1(const KLN3_dof_information& other)
{
    m_trans_dir1 = other.m_trans_dir1;
    m_trans_axis1_status = other.m_trans_axis1_status;
}

void KLN3_dof_information::copy_trans2(const KLN3_dof_information& other)
{
    m_trans_dir2 = other.m_trans_dir2;
    m_trans_axis2_status = other.m_trans_axis2_status;
}

void KLN3_dof_information::set_statuses(KLN3_dof_status s, bool static_translation)
{
    KLN3_dof_status r, t, tn;
    switch (s) {
    case KLN3_DOF_STATIC:
        r = t = KLN3_DOF_STATIC;
        tn = KLN3_DOF_STATIC_NORMAL;
        break;
    case KLN3_DOF_FREE:
        r = KLN3_DOF_FREE;
        t = static_translation ? KLN3_DOF_STATIC : KLN3_DOF_FREE;
        tn = static_translation ? KLN3_DOF_STATIC_NORMAL : KLN3_DOF_FREE_NORMAL;
        break;
    case KLN3_DOF_INSTANTANEOUS:
        r = t = KLN3_DOF_INSTANTANEOUS;
        tn = KLN3_DOF_INSTANTANEOUS_NORMAL;
        break;
    default:
        return;
    }
    if (m_rot_dof >= 1)
        m_rot_axis1_status = r;
    if (m_rot_dof == 2)
        m_rot_axis2_status = r;
    if (m_trans_dof == 1) {
        m_trans_axis1_status = t;
    } else if (m_trans_dof == 2) {
        if (m_trans_axis2_status != KLN3_DOF_NOT_USED) {
            m_trans_axis1_status = t;
            m_trans_axis2_status = t;
        } else {
            m_trans_axis1_status = tn;
        }
    }
}

void KLN3_dof_information::set_trans_status_from_rot_status()
{
    if (m_rot_dof != 0 && m_rot_dof != 2 && m_rot_axis1_status != KLN3_DOF_NOT_USED &&
        m_rot_axis2_status == KLN3_DOF_NOT_USED)
        set_statuses(m_rot_axis1_status, false);
}

void KLN3_dof_information::update_set_dof_statuses(bool static_allowed, bool static_translation)
{
    update_aligned_axes();
    if (static_allowed && is_static(KLN3_DOF_AXIS_1))
        set_statuses(KLN3_DOF_STATIC, static_translation);
    else
        set_statuses(KLN3_DOF_FREE, static_translation);
}

void KLN3_dof_information::update_aligned_axes()
{
    if (m_trans_dof == 0 || m_rot_dof == 0 || m_trans_dof == 3 || m_rot_dof == 3 ||
        m_trans_axis2_status != KLN3_DOF_NOT_USED)
        return;
    if (m_trans_dir1.parallel(*m_globals, m_rot_axis1.direction()))
        m_aligned_axis_nbr = KLN3_DOF_AXIS_1;
    else if (m_trans_dir1.parallel(*m_globals, m_rot_axis2.direction()) && m_rot_dof == 2)
        m_aligned_axis_nbr = KLN3_DOF_AXIS_2;
    else
        m_aligned_axis_nbr = KLN3_DOF_AXIS_NONE;
}

bool KLN3_dof_information::is_static(KLN3_dof_axis_nbr n) const
{
    KLN3_dir_3d axis;  // NaN: parallel to nothing
    if (n == KLN3_DOF_AXIS_1) {
        if (m_rot_axis1_status == KLN3_DOF_INSTANTANEOUS)
            return false;
        axis = m_rot_axis1.direction();
    } else if (n == KLN3_DOF_AXIS_2) {
        if (m_rot_axis2_status == KLN3_DOF_INSTANTANEOUS)
            return false;
        axis = m_rot_axis2.direction();
    }
    if ((m_rot_dof == 1 || m_rot_dof == 3) && n == KLN3_DOF_AXIS_1) {
        // a single axis (or the first of three) decides alone
    } else if (m_rot_dof == 2) {
        if (m_rot_axis1_status == KLN3_DOF_STATIC || m_rot_axis2_status == KLN3_DOF_STATIC)
            return false;
    } else {
        return false;
    }
    if (m_trans_dof == 0)
        return m_rot_dof == 1;
    if (m_trans_dof == 1)
        return axis.parallel(*m_globals, m_trans_dir1);
    return false;
}

KLN3_ray_3d KLN3_dof_information::sym_axis() const
{
    if (m_sym_axis_nbr == KLN3_DOF_AXIS_1)
        return m_rot_axis1;
    if (m_sym_axis_nbr == KLN3_DOF_AXIS_2)
        return m_rot_axis2;
    return origin_z_ray();
}

KLN3_dir_3d KLN3_dof_information::get_single_translation_direction() const
{
    if (m_trans_dof == 1)
        return m_trans_dir1;
    if (m_trans_dof == 2) {
        if (m_trans_axis2_status != KLN3_DOF_NOT_USED)
            return normal(*m_globals, m_trans_dir1 * m_trans_dir2);
        return m_trans_dir1;
    }
    return KLN3_dir_3d();
}
