#ifndef KLN3_GEOMETRY_DOF_INFORMATION_H
#define KLN3_GEOMETRY_DOF_INFORMATION_H

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/vec_3d.h"

class KLN3_g3_globals;
class KLN3_set_g_node;

// Which rotation axis of a freedom answer is meant: the first, the second or
// none.
enum KLN3_dof_axis_nbr : int { KLN3_DOF_AXIS_NONE = 0, KLN3_DOF_AXIS_1 = 1, KLN3_DOF_AXIS_2 = 2 };

// The freedoms that a rigid set keeps: how many rotations (0 to 3) and about
// which axes, how many translations (0 to 3) and along which directions, and
// for each axis or direction what kind of freedom it is. A plain status
// stands for one freedom along or about its direction; a normal status for
// two translations in the plane of which the direction is the normal.
//
// A plain value: copied and assigned field by field, owning nothing.
class KLN3_API KLN3_dof_information {
public:
    KLN3_dof_information(KLN3_g3_globals& globals, KLN3_set_g_node* set, int rot_dof, int trans_dof);

    // Freedoms an axis of status s stands for: 1 for a plain status, 2 for a
    // normal one, 0 otherwise.
    static int axis_degrees_of_freedom(KLN3_dof_status s);
    // Whether b ranks above a in the same family (static, free,
    // instantaneous).
    static bool better_status(const KLN3_dof_status& a, const KLN3_dof_status& b);

    int rot_dof() const { return m_rot_dof; }
    void set_rot_dof(int n) { m_rot_dof = n; }
    int trans_dof() const { return m_trans_dof; }
    void set_trans_dof(int n) { m_trans_dof = n; }

    KLN3_ray_3d rot_axis1() const { return m_rot_axis1; }
    KLN3_ray_3d rot_axis2() const { return m_rot_axis2; }
    void set_rot_axis1(const KLN3_ray_3d& axis) { m_rot_axis1 = axis; }
    void set_rot_axis2(const KLN3_ray_3d& axis) { m_rot_axis2 = axis; }
    // New direction, the axis point kept.
    void set_rot_axis1(const KLN3_dir_3d& d) { m_rot_axis1 = KLN3_ray_3d(m_rot_axis1.base_point(), d); }
    void set_rot_axis2(const KLN3_dir_3d& d) { m_rot_axis2 = KLN3_ray_3d(m_rot_axis2.base_point(), d); }
    KLN3_dir_3d trans_dir1() const { return m_trans_dir1; }
    KLN3_dir_3d trans_dir2() const { return m_trans_dir2; }
    void set_trans_dir1(const KLN3_dir_3d& d) { m_trans_dir1 = d; }
    void set_trans_dir2(const KLN3_dir_3d& d) { m_trans_dir2 = d; }

    KLN3_dof_status rot_axis1_status() const { return m_rot_axis1_status; }
    KLN3_dof_status rot_axis2_status() const { return m_rot_axis2_status; }
    KLN3_dof_status trans_axis1_status() const { return m_trans_axis1_status; }
    KLN3_dof_status trans_axis2_status() const { return m_trans_axis2_status; }
    void set_rot_axis1_status(KLN3_dof_status s) { m_rot_axis1_status = s; }
    void set_rot_axis2_status(KLN3_dof_status s) { m_rot_axis2_status = s; }
    void set_trans_axis1_status(KLN3_dof_status s) { m_trans_axis1_status = s; }
    void set_trans_axis2_status(KLN3_dof_status s) { m_trans_axis2_status = s; }

    double trans_error() const { return m_trans_error; }
    void set_trans_dir_error(double e) { m_trans_error = e; }
    void set_set_g_node(KLN3_set_g_node* set) { m_set = set; }
    KLN3_set_g_node* effective_set() const { return m_effective_set; }
    void set_effective_set_g_node(KLN3_set_g_node* set) { m_effective_set = set; }
    bool acceptable_dof() const { return m_acceptable_dof; }
    void set_acceptable_dof() { m_acceptable_dof = true; }
    void set_unacceptable_dof() { m_acceptable_dof = false; }
    KLN3_vec_3d jiggled_trans_vec() const { return m_jiggled_trans_vec; }
    void set_jiggled_trans_vec(const KLN3_vec_3d& v) { m_jiggled_trans_vec = v; }
    void define_r_sym_axis(KLN3_dof_axis_nbr n) { m_sym_axis_nbr = n; }
    KLN3_dof_axis_nbr get_sym_axis_nbr() const { return m_sym_axis_nbr; }
    void define_aligned_r_axis(KLN3_dof_axis_nbr n) { m_aligned_axis_nbr = n; }
    KLN3_dof_axis_nbr get_aligned_axis_nbr() const { return m_aligned_axis_nbr; }
    bool are_aligned() const { return m_aligned_axis_nbr != KLN3_DOF_AXIS_NONE; }

    // Marks the answer acceptable when its translations are plainly
    // described; never clears the mark.
    void check_dof_acceptable();

    // Back to no freedom at all (context and sets kept).
    void reset();
    void reset_rot_axis1();
    void reset_rot_axis2();
    void reset_trans_axis1();
    void reset_trans_axis2();
    void reset_translation_axis_data();

    // Removes one axis or direction with the freedoms it stands for; a
    // removed first one is replaced by the second.
    void delete_rot_axis1();
    void delete_rot_axis2();
    void delete_trans_axis1();
    void delete_trans_axis2();

    // Takes one axis or direction with its status from another answer.
    void copy_rot1(const KLN3_dof_information& other);
    void copy_rot2(const KLN3_dof_information& other);
    void copy_trans1(const KLN3_dof_information& other);
    void copy_trans2(const KLN3_dof_information& other);

    // Gives every used axis and direction the status of kind s (static,
    // free or instantaneous); free rotations may keep static translations.
    void set_statuses(KLN3_dof_status s, bool static_translation);
    void set_trans_status_from_rot_status();
    void update_set_dof_statuses(bool static_allowed, bool static_translation);
    // Records which rotation axis runs along the single translation.
    void update_aligned_axes();
    // Whether the rotation about axis n, with its translation, is static.
    bool is_static(KLN3_dof_axis_nbr n) const;
    KLN3_ray_3d sym_axis() const;
    // The one direction that describes the translations: the direction
    // itself, the normal of the plane of two directions, or NaN.
    KLN3_dir_3d get_single_translation_direction() const;

private:
    KLN3_set_g_node* set() const { return m_set; }
    KLN3_ray_3d origin_z_ray() const;
    KLN3_dir_3d z_direction() const;

    KLN3_g3_globals* m_globals;
    KLN3_set_g_node* m_set;
    KLN3_set_g_node* m_effective_set = nullptr;
    int m_rot_dof;
    int m_trans_dof;
    KLN3_ray_3d m_rot_axis1;
    KLN3_ray_3d m_rot_axis2;
    KLN3_dir_3d m_trans_dir1;
    KLN3_dir_3d m_trans_dir2;
    double m_trans_error = 0.0;
    KLN3_dof_axis_nbr m_sym_axis_nbr = KLN3_DOF_AXIS_NONE;
    KLN3_dof_axis_nbr m_aligned_axis_nbr = KLN3_DOF_AXIS_NONE;
    KLN3_dof_status m_rot_axis1_status = KLN3_DOF_NOT_USED;
    KLN3_dof_status m_rot_axis2_status = KLN3_DOF_NOT_USED;
    KLN3_dof_status m_trans_axis1_status = KLN3_DOF_NOT_USED;
    KLN3_dof_status m_trans_axis2_status = KLN3_DOF_NOT_USED;
    bool m_acceptable_dof = false;
    KLN3_vec_3d m_jiggled_trans_vec{0.0, 0.0, 0.0};
};

#endif
