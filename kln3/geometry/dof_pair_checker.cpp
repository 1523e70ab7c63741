#include "kln3/geometry/dof_pair_checker.h"

#include <algorithm>
#include <cmath>

#include "kln3/base/globals.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/copy_geometry.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"

namespace {

constexpr double exact = KLN3_tolerance::exact;

double cleaned(double x) { return std::fabs(x) < exact ? 0.0 : x; }
KLN3_vec_3d cleaned(const KLN3_vec_3d& v) { return KLN3_vec_3d(cleaned(v.x()), cleaned(v.y()), cleaned(v.z())); }

bool is_normal_status(KLN3_dof_status s)
{
    return s == KLN3_DOF_STATIC_NORMAL || s == KLN3_DOF_FREE_NORMAL || s == KLN3_DOF_INSTANTANEOUS_NORMAL;
}

}  // namespace

KLN3_dof_pair_checker::KLN3_dof_pair_checker(const KLN3_dof_information& info, KLN3_geometry_stack& fixed,
                                             KLN3_geometry_stack& members, const KLN3_transform_3d& a,
                                             const KLN3_transform_3d& q, bool moved_copies)
    : m_info(info), m_fixed(fixed), m_members(members), m_set_motion_a(a), m_residual(q),
      m_moved_copies(moved_copies), m_set_motion(a)
{
}

void KLN3_dof_pair_checker::check_pairs(KLN3_g3_globals& globals)
{
    if (m_info.trans_dof() <= 1)
        return;
    for (KLN3_geometry* g : m_fixed) {
        KLN3_geometry_normal_to_jiggled_transform(globals, g, &m_fixed_motion);
        for (KLN3_geometry* h : m_members) {
            if (h == g)
                continue;
            Orvane::kln3::zq_stl::v1::X1::stack<KLN3_alias_type, 128> ga, ha;
            g->get_dimensionable_aliases_for_dof(ga);
            h->get_dimensionable_aliases_for_dof(ha);
            // The stacks walk newest first; the aliases go in the order appended.
            for (auto a = ga.rbegin(); a != ga.rend(); ++a)
                for (auto b = ha.rbegin(); b != ha.rend(); ++b)
                    check_pair(globals, g, h, *a, *b);
        }
    }
}

bool KLN3_dof_pair_checker::near_points(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_geometry* h,
                                        KLN3_alias_type a, KLN3_alias_type b, KLN3_vec_3d* p, KLN3_vec_3d* q,
                                        KLN3_vec_3d* pm, KLN3_vec_3d* qm)
{
    const int t = g->alias_type(a);
    if (t == KLN3_GT_PARAMETRIC_SURFACE || t == KLN3_GT_SPLINE_SURFACE)
        return false;  // the sampled surface search is not available here
    {
        KLN3_temp_apply_transforms scope(globals, KLN3_AT_NORMAL);
        g->near_point(p, q, h, a, b);
    }
    if (m_moved_copies) {
        KLN3_temp_apply_transforms scope(globals, KLN3_AT_NORMAL);
        KLN3_copy_geometry gc(g);
        KLN3_copy_geometry hc(h);
        gc.concatenate_transform(&m_fixed_motion, static_cast<KLN3_transform_reason>(1));
        hc.concatenate_transform(&m_set_motion, static_cast<KLN3_transform_reason>(1));
        gc.near_point(pm, qm, &hc, a, b);
    } else {
        KLN3_temp_apply_transforms scope(globals, KLN3_AT_JIGGLED);
        g->near_point(pm, qm, h, a, b);
    }
    return true;
}

void KLN3_dof_pair_checker::moved_directions(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_geometry* h,
                                             KLN3_dir_3d* dg, KLN3_dir_3d* dh)
{
    if (m_moved_copies) {
        KLN3_temp_apply_transforms scope(globals, KLN3_AT_NORMAL);
        KLN3_copy_geometry gc(g);
        KLN3_copy_geometry hc(h);
        gc.concatenate_transform(&m_fixed_motion, static_cast<KLN3_transform_reason>(1));
        hc.concatenate_transform(&m_set_motion, static_cast<KLN3_transform_reason>(1));
        *dg = gc.direction();
        *dh = hc.direction();
    } else {
        KLN3_temp_apply_transforms scope(globals, KLN3_AT_JIGGLED);
        *dg = g->direction();
        *dh = h->direction();
    }
}

void KLN3_dof_pair_checker::check_pair(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_geometry* h,
                                       KLN3_alias_type a, KLN3_alias_type b)
{
    const int t = g->alias_type(a);
    const int u = h->alias_type(b);
    const bool t_ok = t == KLN3_GT_POINT || t == KLN3_GT_LINE || t == KLN3_GT_CIRCLE || t == KLN3_GT_PLANE ||
                      t == KLN3_GT_PARAMETRIC_SURFACE || t == KLN3_GT_SPLINE_SURFACE;
    const bool u_ok = u == KLN3_GT_POINT || u == KLN3_GT_LINE || u == KLN3_GT_CIRCLE || u == KLN3_GT_PLANE;
    if (!t_ok || !u_ok)
        return;
    KLN3_vec_3d p, q, pm, qm;
    if (!near_points(globals, g, h, a, b, &p, &q, &pm, &qm))
        return;
    const double L = KLN3_tolerance::linear(globals);
    const double A = KLN3_tolerance::angular(globals);
    const KLN3_vec_3d moved = q - qm;
    if (moved.zero_length(globals) || std::fabs((p - q).length() - (pm - qm).length()) >= L)
        return;
    KLN3_dir_3d dg, dh;
    {
        KLN3_temp_apply_transforms scope(globals, KLN3_AT_NORMAL);
        dg = g->direction();
        dh = h->direction();
    }
    const KLN3_vec_3d pq = p - q;
    KLN3_dof_information& info = m_info;

    if (t == KLN3_GT_POINT && (u == KLN3_GT_POINT || u == KLN3_GT_LINE || u == KLN3_GT_PLANE)) {
        if (pq.zero_length(globals))
            return;
        if (info.trans_dof() > 2) {
            info.set_trans_dof(2);
            info.set_trans_dir1(small_normal(pq));
            info.set_trans_axis1_status(KLN3_DOF_INSTANTANEOUS_NORMAL);
        } else if (info.trans_dof() == 2) {
            const KLN3_vec_3d v = cleaned(qm - q);
            const double size = v.length();
            if (info.trans_axis1_status() == KLN3_DOF_STATIC_NORMAL && size > 0.0 &&
                std::fabs(small_normal(v).vec_3d() % info.trans_dir1().vec_3d()) < exact / size) {
                info.set_trans_dof(1);
                info.set_trans_dir1(small_normal(v));
                info.set_trans_axis1_status(KLN3_DOF_INSTANTANEOUS);
            }
        }
    } else if (t == KLN3_GT_LINE && u == KLN3_GT_POINT) {
        if (pq.zero_length(globals))
            return;
        const KLN3_dir_3d n = small_normal(moved);
        const KLN3_dir_3d m = small_normal(pq);
        const KLN3_dir_3d k = small_normal(dg * m);
        const double along = std::fabs(n.vec_3d() % dg.vec_3d());
        if (along >= std::max(L / moved.length(), A)) {
            if (info.trans_dof() >= 3) {
                info.set_trans_dof(2);
                info.set_trans_dir1(dg);
                info.set_trans_axis1_status(KLN3_DOF_STATIC);
                info.set_trans_dir2(k);
                info.set_trans_axis2_status(KLN3_DOF_INSTANTANEOUS);
            }
        } else if (info.trans_dof() >= 2) {
            info.delete_trans_axis2();
            info.set_trans_dof(1);
            info.set_trans_dir1(k);
            info.set_trans_axis1_status(KLN3_DOF_INSTANTANEOUS);
        }
    } else if (t == KLN3_GT_LINE && u == KLN3_GT_LINE) {
        line_pair(globals, g, h, p, q, qm);
    } else if (t == KLN3_GT_LINE && u == KLN3_GT_PLANE) {
        if (!pq.zero_length(globals) && info.trans_dof() >= 3) {
            info.set_trans_dof(2);
            info.set_trans_dir1(dh);
            info.set_trans_axis1_status(KLN3_DOF_INSTANTANEOUS_NORMAL);
        }
    } else if (t == KLN3_GT_CIRCLE && u == KLN3_GT_POINT) {
        if (pq.zero_length(globals))
            return;
        const KLN3_vec_3d c = g->value();
        auto radial = [&](const KLN3_vec_3d& x) {
            const KLN3_vec_3d w = x - c;
            return small_normal(w - (w % dg.vec_3d()) * dg.vec_3d());
        };
        const KLN3_dir_3d r = radial(p);
        const KLN3_dir_3d rm = radial(pm);
        const KLN3_dir_3d m = small_normal(q - p);
        if (r.parallel(globals, rm) && r.vec_3d() % rm.vec_3d() > L) {
            const KLN3_dir_3d e = small_normal(dg * r);
            const KLN3_dir_3d k = small_normal(m * e);
            if (info.trans_dof() >= 2) {
                info.delete_trans_axis2();
                info.set_trans_dof(1);
                info.set_trans_dir1(k);
                info.set_trans_axis1_status(KLN3_DOF_INSTANTANEOUS);
            }
        } else if (info.trans_dof() >= 3) {
            info.set_trans_dof(2);
            info.set_trans_dir1(m);
            info.set_trans_axis1_status(KLN3_DOF_INSTANTANEOUS_NORMAL);
        }
    } else if (t == KLN3_GT_PLANE && u == KLN3_GT_CIRCLE) {
        if (!pq.zero_length(globals)) {
            info.set_trans_dof(2);
            info.set_trans_dir1(dg);
            info.set_trans_axis1_status(KLN3_DOF_STATIC_NORMAL);
        }
    }
}

void KLN3_dof_pair_checker::line_pair(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_geometry* h,
                                      const KLN3_vec_3d& p, const KLN3_vec_3d& q, const KLN3_vec_3d& qm)
{
    KLN3_dof_information& info = m_info;
    const KLN3_current_accuracy none;
    KLN3_dir_3d dg, dh, dgm, dhm;
    {
        KLN3_temp_apply_transforms scope(globals, KLN3_AT_NORMAL);
        dg = g->direction();
        dh = h->direction();
    }
    moved_directions(globals, g, h, &dgm, &dhm);
    const bool perpendicular = dg.perpendicular(globals, dh, none, -1.0) && dgm.perpendicular(globals, dhm, none, -1.0);
    const bool parallel = dg.parallel(globals, dh) && dgm.parallel(globals, dhm);
    const KLN3_vec_3d w = q - qm;
    if (w.zero_length(globals))
        return;
    const KLN3_dir_3d n = small_normal(w);
    const double L = KLN3_tolerance::linear(globals);
    const bool case_a = !parallel && std::fabs(n.vec_3d() % dg.vec_3d()) > L;
    const KLN3_vec_3d across = w - (w % dg.vec_3d()) * dg.vec_3d();
    const bool case_b = parallel && !across.zero_length(globals);
    if (!case_a && !case_b)
        return;
    const KLN3_vec_3d pq = p - q;
    const bool z = pq.zero_length(globals);
    const KLN3_dir_3d e = small_normal(pq);
    auto final_step = [&] {
        info.set_trans_dof(2);
        info.set_trans_dir1(dg);
        info.set_trans_axis1_status(KLN3_DOF_STATIC);
        info.set_trans_dir2(dh);
        info.set_trans_axis2_status(KLN3_DOF_FREE);
    };
    if (case_a) {
        if (z) {
            if (info.trans_axis1_status() != KLN3_DOF_STATIC_NORMAL)
                final_step();
        } else if (perpendicular) {
            if (info.trans_dof() != 2)
                return;
            const KLN3_dof_status s = info.trans_axis1_status();
            if (!is_normal_status(s)) {
                if (info.trans_dir1().parallel(globals, dh)) {
                    info.set_trans_dof(1);
                    info.reset_trans_axis2();
                    info.set_trans_dir1(dg);
                    info.set_trans_axis1_status(KLN3_DOF_STATIC);
                }
            } else if (dg.perpendicular(globals, info.trans_dir1(), none, -1.0)) {
                if (info.trans_dir1().perpendicular(globals, dh, none, -1.0) &&
                    (s == KLN3_DOF_FREE_NORMAL || s == KLN3_DOF_INSTANTANEOUS_NORMAL)) {
                    info.set_trans_dir1(e);
                    info.set_trans_axis1_status(KLN3_DOF_STATIC_NORMAL);
                }
            } else {
                info.reset_translation_axis_data();
                info.set_trans_dof(3);
            }
        } else if (info.trans_dof() >= 3) {
            final_step();
        }
        return;
    }
    if (z)
        return;
    const KLN3_dir_3d k = small_normal(dg * e);
    if (info.trans_dof() != 2) {
        if (info.trans_dof() >= 3) {
            info.set_trans_dof(2);
            info.set_trans_dir1(dg);
            info.set_trans_axis1_status(KLN3_DOF_STATIC);
            info.set_trans_dir2(k);
            info.set_trans_axis2_status(KLN3_DOF_INSTANTANEOUS);
        }
    } else if (info.trans_axis1_status() == KLN3_DOF_STATIC_NORMAL && info.trans_dir1().parallel(globals, dg)) {
        info.set_trans_dof(1);
        info.reset_trans_axis2();
        info.set_trans_dir1(k);
        info.set_trans_axis1_status(KLN3_DOF_INSTANTANEOUS);
    }
}
