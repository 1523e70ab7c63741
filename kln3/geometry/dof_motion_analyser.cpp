#include "kln3/geometry/dof_motion_analyser.h"

#include <cmath>
#include <vector>

#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/globals.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/rotation_3d.h"
#include "kln3/base/temp_resolutions.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/dof_information.h"
#include "kln3/geometry/dof_pair_checker.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/geometry/rotation_removal.h"
#include "kln3/geometry/temp_apply_transforms.h"

namespace {

constexpr double exact = KLN3_tolerance::exact;
constexpr unsigned int direction_mask = 0x180be15eu;

double cleaned(double x) { return std::fabs(x) < exact ? 0.0 : x; }
KLN3_vec_3d cleaned(const KLN3_vec_3d& v) { return KLN3_vec_3d(cleaned(v.x()), cleaned(v.y()), cleaned(v.z())); }

bool has_direction(const KLN3_geometry* g) { return (g->type_bp() & direction_mask) != 0; }

const KLN3_dir_3d& reference_direction()
{
    static const KLN3_dir_3d d = small_normal(KLN3_vec_3d(7.498, 8.569, 5.3196));
    return d;
}

KLN3_transform_3d copy_transform(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_at_status status)
{
    KLN3_temp_apply_transforms scope(globals, status);
    const KLN3_transform_3d* t = g->transform();
    return t ? *t : KLN3_transform_3d();
}

// The direction common to the records flagged perpendicular: one direction
// (code 3, a plane normal), the normal of two (code 2), or none (code 5).
int common_direction(KLN3_g3_globals& globals, const std::vector<KLN3_dof_direction_record>& records,
                     KLN3_dir_3d* out)
{
    int count = 0;
    KLN3_dir_3d d;
    for (const KLN3_dof_direction_record& r : records) {
        if (!r.perpendicular || count >= 2)
            continue;
        const KLN3_dir_3d e = r.geometry->direction();
        if (count == 0) {
            d = e;
            count = 1;
            continue;
        }
        KLN3_dir_3d n;
        const double measure = common_normal(globals, d, e, &n);
        if (std::fabs(measure) >= exact / KLN3_tolerance::angular(globals)) {
            d = n;
            count = 2;
        }
    }
    if (count == 0)
        return 5;
    *out = KLN3_dof_motion_analyser::orient(globals, small_normal(cleaned(d.vec_3d())));
    return count == 1 ? 3 : 2;
}

// The record whose direction has the largest |z|; a later one wins only by
// more than the linear resolution.
const KLN3_dof_direction_record* largest_z(KLN3_g3_globals& globals,
                                           const std::vector<KLN3_dof_direction_record>& records,
                                           bool KLN3_dof_direction_record::*flag)
{
    const KLN3_dof_direction_record* best = nullptr;
    double z = 0.0;
    for (const KLN3_dof_direction_record& r : records) {
        if (!(r.*flag))
            continue;
        const double c = std::fabs(r.geometry->direction().z());
        if (!best || c - z > KLN3_tolerance::linear(globals)) {
            best = &r;
            z = c;
        }
    }
    return best;
}

bool axial_kind(int t)
{
    return t == KLN3_GT_LINE || t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_TORUS ||
           t == KLN3_GT_CONE;
}

}  // namespace

void KLN3_geometry_normal_to_jiggled_transform(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_transform_3d* t)
{
    const KLN3_transform_3d t1 = copy_transform(globals, g, KLN3_AT_NORMAL);
    const KLN3_transform_3d t2 = copy_transform(globals, g, KLN3_AT_JIGGLED);
    *t = t1.inverse() * t2;
}

KLN3_transform_invar_geom::KLN3_transform_invar_geom(KLN3_g3_globals& globals)
    : KLN3_ray_3d(KLN3_vec_3d(0.0, 0.0, 0.0), normal(globals, KLN3_vec_3d(0.0, 0.0, 1.0))),
      linear_tolerance(KLN3_tolerance::linear(globals)), angular_tolerance(KLN3_tolerance::angular(globals))
{
}

bool KLN3_transform_invar_geom::rotation_axis_of(KLN3_g3_globals& globals, const KLN3_transform_3d& q)
{
    KLN3_vec_3d p;
    if (!q.invariant_position(globals, &p))
        return false;
    KLN3_dir_3d axis;
    double s = 0.0, c = 1.0;
    q.rotation().rotation_components(globals, &axis, &s, &c, false, nullptr);
    const double theta = std::atan2(s, c);
    const KLN3_vec_3d skew = cleaned(KLN3_rotation_skew_vector(q.rotation()));
    const double A = KLN3_tolerance::angular(globals);
    if (skew.length() < A || !(theta > A))
        return false;
    static_cast<KLN3_ray_3d&>(*this) = KLN3_ray_3d(p, small_normal(skew));
    linear_tolerance = (p.length() * A + KLN3_tolerance::linear(globals)) / theta;
    angular_tolerance = A / theta;
    valid = true;
    return true;
}

bool KLN3_transform_invar_geom::parallel(const KLN3_dir_3d& d) const
{
    return (direction() * d).length() < angular_tolerance;
}

bool KLN3_transform_invar_geom::perpendicular(const KLN3_dir_3d& d) const
{
    return std::fabs(direction().vec_3d() % d.vec_3d()) < angular_tolerance;
}

bool KLN3_transform_invar_geom::is_invariant(KLN3_geometry* g) const
{
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_POINT:
    case KLN3_GT_SPHERE: {
        const KLN3_vec_3d v = g->value() - base_point();
        const KLN3_vec_3d across = v - (v % direction().vec_3d()) * direction().vec_3d();
        return linear_tolerance + angular_tolerance * v.length() > across.length();
    }
    case KLN3_GT_LINE:
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_CIRCULAR_PATTERN:
        return parallel(g->direction()) &&
               (base_point() - g->projected_point(base_point(), KLN3_ALIAS_CENTRE)).length() < linear_tolerance;
    default:
        return false;
    }
}

KLN3_dof_translation_probe::KLN3_dof_translation_probe(KLN3_g3_globals& g)
    : globals(&g), direction(normal(g, KLN3_vec_3d(0.0, 0.0, 1.0))), tolerance(KLN3_tolerance::angular(g))
{
}

KLN3_dir_3d KLN3_dof_motion_analyser::orient(KLN3_g3_globals&, const KLN3_dir_3d& d)
{
    return d.vec_3d() % reference_direction().vec_3d() < 0.0 ? -d : d;
}

int KLN3_dof_motion_analyser::analyse_rotation(KLN3_g3_globals& globals, const KLN3_transform_3d& q,
                                               KLN3_geometry_stack& n, KLN3_transform_invar_geom& probe,
                                               KLN3_vec_3d* point, KLN3_dir_3d* dir)
{
    *point = KLN3_vec_3d(0.0, 0.0, 0.0);
    *dir = normal(globals, KLN3_vec_3d(0.0, 0.0, 1.0));
    if (q.rotation().am_i_identity_rotation(globals, false, KLN3_current_accuracy()))
        return 0;
    if (!probe.rotation_axis_of(globals, q))
        return 5;

    std::vector<KLN3_dof_direction_record> directional, invariant;
    int n_parallel = 0, n_perpendicular = 0, n_invariant = 0;
    for (KLN3_geometry* g : n) {
        KLN3_dof_direction_record r;
        r.geometry = g;
        if (has_direction(g)) {
            r.parallel = probe.parallel(g->direction());
            r.perpendicular = probe.perpendicular(g->direction());
        }
        r.invariant = probe.is_invariant(g);
        n_parallel += r.parallel;
        n_perpendicular += r.perpendicular;
        n_invariant += r.invariant;
        if (r.parallel || r.perpendicular)
            directional.push_back(r);
        if (r.invariant)
            invariant.push_back(r);
    }

    int c;
    KLN3_dir_3d common;
    if (n_parallel > 0)
        c = 2;
    else if (n_perpendicular == 0)
        c = 5;
    else
        c = common_direction(globals, directional, &common);

    // A point on the axis: the nearest invariant point, else an axis.
    auto choose_point = [&](const std::vector<KLN3_dof_direction_record>& records) {
        const KLN3_geometry* chosen = nullptr;
        double chosen_d = 0.0;
        bool point_seen = false;
        for (const KLN3_dof_direction_record& r : records) {
            if (!r.invariant)
                continue;
            const int t = r.geometry->type();
            double d;
            bool is_point = false, is_axis = false;
            if (t == KLN3_GT_POINT || t == KLN3_GT_SPHERE) {
                d = r.geometry->value().length();
                is_point = true;
            } else if (axial_kind(t)) {
                d = point_seen ? 0.0
                               : r.geometry->projected_point(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_ALIAS_CENTRE).length();
                is_axis = true;
            } else if (t == KLN3_GT_CIRCULAR_PATTERN || t == 11 || (t >= 18 && t <= 20) || t == 24 || t == 25) {
                d = 0.0;
            } else {
                continue;
            }
            const bool first_point = is_point && !point_seen;
            const bool first_axis_before_points = is_axis && !point_seen && !chosen;
            if (!chosen || d < chosen_d || first_point || first_axis_before_points) {
                chosen = r.geometry;
                chosen_d = d;
            }
            point_seen = point_seen || is_point;
        }
        return chosen;
    };
    const KLN3_geometry* chosen = choose_point(invariant);
    if (!chosen)
        chosen = choose_point(directional);
    if (chosen)
        probe.set_root(const_cast<KLN3_geometry*>(chosen)->value());

    if (const KLN3_dof_direction_record* r = largest_z(globals, directional, &KLN3_dof_direction_record::parallel)) {
        probe.set_axis(r->geometry->direction());
    } else if (const KLN3_dof_direction_record* s =
                   largest_z(globals, directional, &KLN3_dof_direction_record::perpendicular)) {
        const KLN3_vec_3d e = s->geometry->direction().vec_3d();
        const KLN3_vec_3d a = probe.direction().vec_3d();
        probe.set_axis(small_normal(a - (a % e) * e));
    }

    int code;
    if (c == 2)
        code = n_invariant > 0 ? 1 : 2;
    else if (c == 3)
        code = 3;
    else
        code = n_invariant > 0 ? 4 : 5;
    if (code == 4) {
        *point = probe.base_point();
        *dir = probe.direction();
        return code;
    }
    *dir = orient(globals, code == 3 ? common : probe.direction());
    *point = probe.projected_vec(globals, KLN3_vec_3d(0.0, 0.0, 0.0));
    return code;
}

int KLN3_dof_motion_analyser::analyse_translation(KLN3_g3_globals& globals, const KLN3_transform_3d& q,
                                                  KLN3_geometry_stack& n, KLN3_dof_translation_probe& probe,
                                                  KLN3_dir_3d* dir)
{
    *dir = normal(globals, KLN3_vec_3d(0.0, 0.0, 1.0));
    const KLN3_vec_3d t = cleaned(q.translation());
    if (q.am_i_identity_translation(globals, false, KLN3_current_accuracy()) || t.length() == 0.0)
        return 0;
    probe.direction = small_normal(t);
    probe.tolerance = KLN3_tolerance::linear(globals) / t.length();

    std::vector<KLN3_dof_direction_record> records;
    int n_parallel = 0, n_perpendicular = 0;
    auto classify = [&](KLN3_geometry* g) {
        const KLN3_dir_3d d = g->direction();
        KLN3_dof_direction_record r;
        r.geometry = g;
        r.parallel = (probe.direction * d).length() < probe.tolerance;
        r.perpendicular = std::fabs(probe.direction.vec_3d() % d.vec_3d()) < probe.tolerance;
        n_parallel += r.parallel;
        n_perpendicular += r.perpendicular;
        if (r.parallel || r.perpendicular)
            records.push_back(r);
    };

    std::vector<KLN3_geometry*> representatives;
    for (KLN3_geometry* g : n) {
        if (!has_direction(g))
            continue;
        classify(g);
        bool seen = false;
        if (g->parallel_class() > 0)
            for (KLN3_geometry* r : representatives)
                seen = seen || r->parallel_class() == g->parallel_class();
        if (!seen)
            representatives.push_back(g);
    }
    // The directions implied by pairs of neighbours: the normals of the
    // planes they span.
    std::vector<KLN3_geometry*> implied;
    for (std::size_t i = 0; i < representatives.size(); ++i)
        for (std::size_t j = i + 1; j < representatives.size(); ++j) {
            KLN3_geometry* a = representatives[i];
            KLN3_geometry* b = representatives[j];
            if (a->parallel(b, KLN3_current_accuracy()))
                continue;
            auto* plane = new KLN3_internal_plane(globals, KLN3_vec_3d(0.0, 0.0, 0.0),
                                                  small_normal(a->direction() * b->direction()));
            implied.push_back(new KLN3_geometry(globals, nullptr, plane, KLN3_GT_UNKNOWN, nullptr));
        }
    for (KLN3_geometry* g : implied)
        classify(g);

    int code;
    if (n_parallel > 0) {
        code = 2;
        const KLN3_dof_direction_record* r = largest_z(globals, records, &KLN3_dof_direction_record::parallel);
        *dir = r ? orient(globals, r->geometry->direction()) : probe.direction;
    } else if (n_perpendicular == 0) {
        code = 5;
    } else {
        code = common_direction(globals, records, dir);
    }
    for (KLN3_geometry* g : implied) {
        g->erase_internal();
        delete g;
    }
    return code;
}

void KLN3_dof_motion_analyser::analyse(KLN3_g3_globals& globals, KLN3_geometry_stack& f, KLN3_geometry_stack& m,
                                       KLN3_geometry_stack& n, const KLN3_transform_3d& a, KLN3_transform_3d q,
                                       KLN3_dof_information& info)
{
    KLN3_transform_invar_geom probe(globals);
    KLN3_dof_translation_probe tprobe(globals);
    for (KLN3_geometry* g : f)
        m_fixed.push(g);
    KLN3_idimension_system* system = globals.idimension_system();
    const double linear = system ? system->get_tmp_resabs_for_huge_box() : KLN3_tolerance::linear(globals);
    KLN3_temp_resolutions resolutions(globals, linear, KLN3_tolerance::angular(globals));

    KLN3_vec_3d point;
    KLN3_dir_3d axis;
    const int r = analyse_rotation(globals, q, n, probe, &point, &axis);
    if (r == 1 || r == 4) {
        bool removed = false;
        KLN3_remove_rotation_about_axis(globals, q, point, axis, removed, nullptr);
    }
    KLN3_dir_3d candidate;
    int t = analyse_translation(globals, q, n, tprobe, &candidate);
    const double along_dot = std::fabs(tprobe.direction.vec_3d() % axis.vec_3d());
    const bool along = !(along_dot < probe.angular_tolerance) && !(along_dot < tprobe.tolerance);
    const bool along4 = !(along_dot < probe.angular_tolerance);
    const KLN3_dir_3d plus_x = normal(globals, KLN3_vec_3d(1.0, 0.0, 0.0));

    int rot_dof = 3, trans_dof = 3, w = t;
    switch (r) {
    case 0:
        rot_dof = 0;
        trans_dof = t == 0 ? 0 : t == 2 ? 1 : t == 3 ? 2 : 3;
        if (t == 5)
            candidate = plus_x;
        break;
    case 1:
        rot_dof = 1;
        if (t == 0) {
            trans_dof = 0;
        } else if (t == 2 || t == 3) {
            trans_dof = t == 2 ? 1 : 2;
            if (along)
                candidate = axis;
        } else {
            trans_dof = along ? 1 : 0;
            if (t == 5)
                w = along ? 2 : 0;
            if (along)
                candidate = axis;
        }
        break;
    case 4:
        rot_dof = 3;
        if (t == 0 || !along4) {
            trans_dof = 0;
        } else if (t == 2) {
            trans_dof = 1;
        } else if (t == 3) {
            trans_dof = 2;
        } else {
            trans_dof = 3;
            if (t == 5) {
                candidate = plus_x;
                w = 5;
            }
        }
        break;
    case 2:
    case 3:
    case 5: {
        rot_dof = r == 2 ? 1 : r == 3 ? 2 : 3;
        if (t == 0) {
            trans_dof = 0;
            break;
        }
        const double dot = std::fabs(tprobe.direction.vec_3d() % axis.vec_3d());
        const double cross = (tprobe.direction * axis).length();
        int k = 3;
        if (cross < probe.angular_tolerance || cross < tprobe.tolerance)
            k = 1;
        else if (dot < probe.angular_tolerance || dot < tprobe.tolerance)
            k = 2;
        if (t == 2) {
            trans_dof = 1;
        } else if (t == 3) {
            trans_dof = 2;
        } else {
            trans_dof = k;
            if (t == 5) {
                w = k == 1 ? 2 : k == 2 ? 3 : 5;
                if (k != 3)
                    candidate = axis;
            }
        }
        break;
    }
    default:
        rot_dof = 3;
        trans_dof = 3;
        break;
    }

    info.set_rot_dof(rot_dof);
    info.set_rot_axis1(KLN3_ray_3d(point, axis));
    if (r == 1)
        info.set_rot_axis1_status(KLN3_DOF_STATIC);
    else if (r == 2 || r == 4)
        info.set_rot_axis1_status(KLN3_DOF_INSTANTANEOUS);
    info.set_trans_dof(trans_dof);
    info.set_trans_dir1(candidate);
    info.set_trans_dir_error(tprobe.tolerance);
    if (t == 2 || t == 3) {
        if (w == 2)
            info.set_trans_axis1_status(KLN3_DOF_STATIC);
        else if (w == 3)
            info.set_trans_axis1_status(KLN3_DOF_STATIC_NORMAL);
    } else if (rot_dof != 1) {
        if (w == 2)
            info.set_trans_axis1_status(KLN3_DOF_FREE);
        else if (w == 3)
            info.set_trans_axis1_status(KLN3_DOF_FREE_NORMAL);
    } else if (info.rot_axis1_status() != KLN3_DOF_NOT_USED && info.rot_axis2_status() == KLN3_DOF_NOT_USED) {
        info.set_statuses(info.rot_axis1_status(), false);
    }

    // Narrow the translations by the pairs of fixed and member geometries.
    KLN3_dof_pair_checker checker(info, f, m, a, q, m_moved_copies);
    checker.check_pairs(globals);
    info = checker.information();

    if (q.rotation().am_i_identity_rotation(globals, true, KLN3_current_accuracy())) {
        recheck_translation(globals, a, q, n, info);
        info.set_jiggled_trans_vec(q.translation());
    }
}

void KLN3_dof_motion_analyser::recheck_translation(KLN3_g3_globals& globals, const KLN3_transform_3d& a,
                                                   const KLN3_transform_3d& q, KLN3_geometry_stack& n,
                                                   KLN3_dof_information& info)
{
    KLN3_transform_3d shift;
    shift.set_translation(a.rotation().inverse_rotation() * q.translation());
    KLN3_dof_translation_probe probe(globals);
    KLN3_dir_3d d;
    const int code = analyse_translation(globals, shift, n, probe, &d);
    const int count = code == 0 ? 0 : code == 2 ? 1 : code == 3 ? 2 : 3;
    if (count >= info.trans_dof())
        return;
    info.set_trans_dof(count);
    info.set_trans_dir1(d);
    info.set_trans_dir_error(probe.tolerance);
    const bool still = a.rotation().am_i_identity_rotation(globals, true, KLN3_current_accuracy());
    if (code == 2)
        info.set_trans_axis1_status(still ? KLN3_DOF_STATIC : KLN3_DOF_FREE);
    else if (code == 3)
        info.set_trans_axis1_status(still ? KLN3_DOF_STATIC_NORMAL : KLN3_DOF_FREE_NORMAL);
}
