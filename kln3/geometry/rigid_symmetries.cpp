#include "kln3/geometry/rigid_symmetries.h"

#include "kln3/base/globals.h"
#include "kln3/base/ray_3d.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/place/perpendicular_table.h"

#include <cmath>
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"

namespace {

enum symmetry_kind { point_like, line_like, circle_like, plane_like, sweep_like, inert, other };

symmetry_kind kind_of(const KLN3_geometry* g)
{
    switch (static_cast<int>(g->type())) {
    case 0: case 6:
        return point_like;
    case 1: case 5: case 20: case 21:
        return line_like;
    case 2: case 7: case 8: case 13:
        return circle_like;
    case 4:
        return plane_like;
    case 12: case 16:
        return sweep_like;
    case 11: case 17: case 18: case 19:
        return inert;
    default:
        return other;
    }
}

// Whether the line through base along d passes through p.
bool line_through(KLN3_g3_globals& globals, const KLN3_vec_3d& base, const KLN3_dir_3d& d, const KLN3_vec_3d& p)
{
    return p.coincident(globals, KLN3_ray_3d(base, d), KLN3_current_accuracy());
}

void set_state(int& rot, int& trans, int r, int t)
{
    rot = r;
    trans = t;
}

}  // namespace

bool KLN3_reduce_rigid_symmetries(int& rot, int& trans, KLN3_vec_3d& point, KLN3_dir_3d& dir, KLN3_geometry* g)
{
    KLN3_g3_globals& globals = g->g3_globals();
    const KLN3_current_accuracy none;
    const int r0 = rot;
    const int t0 = trans;
    auto state = [&](int r, int t) { return r0 == r && t0 == t; };

    switch (kind_of(g)) {
    case point_like: {
        const KLN3_vec_3d p = g->value();
        trans = 0;
        if (state(1, 0) || state(1, 1)) {
            if (line_through(globals, point, dir, p)) {
                set_state(rot, trans, 1, 0);
                point = p;
            } else {
                set_state(rot, trans, 0, 0);
            }
        } else if (state(1, 2)) {
            set_state(rot, trans, 1, 0);
            point = p;
        } else if (state(3, 3)) {
            set_state(rot, trans, 3, 0);
            point = p;
        } else if (state(3, 0)) {
            if ((p - point).length() > globals.resabs()) {
                set_state(rot, trans, 1, 0);
                dir = normal(globals, p - point);
            }
        }
        break;
    }
    case line_like: {
        const KLN3_vec_3d b = g->value();
        const KLN3_dir_3d d = g->direction();
        const bool par = d.parallel(globals, dir, none);
        if (state(0, 1)) {
            if (!par)
                set_state(rot, trans, 0, 0);
        } else if (state(1, 0)) {
            if (!(par && line_through(globals, b, d, point)))
                set_state(rot, trans, 0, 0);
        } else if (state(1, 1)) {
            if (!par)
                set_state(rot, trans, 0, 0);
            else if (!line_through(globals, b, d, point))
                set_state(rot, trans, 0, 1);
        } else if (state(1, 2)) {
            if (par) {
                set_state(rot, trans, 1, 0);
                point = b;
            } else if (d.perpendicular(globals, dir, none)) {
                set_state(rot, trans, 0, 1);
                dir = d;
            } else {
                set_state(rot, trans, 0, 0);
            }
        } else if (state(3, 0)) {
            if (line_through(globals, b, d, point)) {
                set_state(rot, trans, 1, 0);
                dir = d;
            } else {
                set_state(rot, trans, 0, 0);
            }
        } else if (state(3, 3)) {
            set_state(rot, trans, 1, 1);
            point = b;
            dir = d;
        }
        break;
    }
    case circle_like: {
        const KLN3_vec_3d c = g->value();
        const KLN3_dir_3d a = g->direction();
        trans = 0;
        if (state(1, 0) || state(1, 1)) {
            if (a.parallel(globals, dir, none) && line_through(globals, c, a, point)) {
                set_state(rot, trans, 1, 0);
                point = c;
            } else {
                set_state(rot, trans, 0, 0);
            }
        } else if (state(1, 2)) {
            if (a.parallel(globals, dir, none)) {
                set_state(rot, trans, 1, 0);
                point = c;
            } else {
                set_state(rot, trans, 0, 0);
            }
        } else if (state(3, 0)) {
            if (line_through(globals, c, a, point)) {
                set_state(rot, trans, 1, 0);
                dir = a;
            } else {
                set_state(rot, trans, 0, 0);
            }
        } else if (state(3, 3)) {
            set_state(rot, trans, 1, 0);
            point = c;
            dir = a;
        }
        break;
    }
    case plane_like: {
        const KLN3_vec_3d q = g->value();
        const KLN3_dir_3d n = g->direction();
        if (state(0, 1)) {
            if (!n.perpendicular(globals, dir, none))
                set_state(rot, trans, 0, 0);
        } else if (state(1, 0)) {
            if (!n.parallel(globals, dir, none))
                set_state(rot, trans, 0, 0);
        } else if (state(1, 1)) {
            if (n.parallel(globals, dir, none))
                set_state(rot, trans, 1, 0);
            else if (n.perpendicular(globals, dir, none))
                set_state(rot, trans, 0, 1);
            else
                set_state(rot, trans, 0, 0);
        } else if (state(1, 2)) {
            const KLN3_vec_3d across = dir * n;
            if (across.length() > globals.resnor()) {
                dir = normal(globals, across);
                set_state(rot, trans, 0, 1);
            }
        } else if (state(3, 0)) {
            set_state(rot, trans, 1, 0);
            dir = n;
        } else if (state(3, 3)) {
            set_state(rot, trans, 1, 2);
            point = q;
            dir = n;
        }
        break;
    }
    case sweep_like: {
        const KLN3_dir_3d s = g->direction();
        rot = 0;
        if (state(0, 1) || state(1, 1)) {
            set_state(rot, trans, 0, s.parallel(globals, dir, none) ? 1 : 0);
        } else if (state(1, 0) || state(3, 0)) {
            set_state(rot, trans, 0, 0);
        } else if (state(1, 2)) {
            set_state(rot, trans, 0, s.perpendicular(globals, dir, none) ? 1 : 0);
        } else if (state(3, 3)) {
            set_state(rot, trans, 0, 1);
            dir = s;
        }
        break;
    }
    case inert:
        break;
    case other:
        set_state(rot, trans, 0, 0);
        break;
    }
    return trans != 0 || rot != 0;
}

void KLN3_rigid_symmetries_of_geometries(int& rot, int& trans, KLN3_vec_3d& point, KLN3_dir_3d& dir,
                                         Orvane::kln3::zq_stl::v1::X1::stack<KLN3_geometry*, 128>& geometries)
{
    rot = 3;
    trans = 3;
    for (KLN3_geometry* g : geometries)
        if (!KLN3_reduce_rigid_symmetries(rot, trans, point, dir, g))
            break;
}

int KLN3_alias_type_dof(KLN3_geometry_type k)
{
    switch (static_cast<int>(k)) {
    case 0: case 4: case 6: case 23:
        return 3;
    case 1: case 5: case 21:
        return 4;
    case 2: case 7: case 8: case 12: case 13: case 16:
        return 5;
    case 3: case 9: case 10: case 14: case 15: case 17: case 19:
        return 6;
    case 20:
        return 2;
    case 22:
        return 1;
    default:
        return 0;
    }
}

bool KLN3_plane_intersection_line(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* g3, KLN3_geometry** line)
{
    KLN3_geometry* all[3] = {g1, g2, g3};
    KLN3_geometry* planes[2] = {nullptr, nullptr};
    int n_planes = 0;
    int n_lines = 0;
    for (KLN3_geometry* g : all) {
        if (!g)
            return false;
        const int t = g->type();
        if (t == KLN3_GT_PLANE && n_planes < 2)
            planes[n_planes++] = g;
        else if (t == KLN3_GT_LINE || t == KLN3_GT_CYLINDER)
            ++n_lines;
        else
            return false;
    }
    if (n_planes != 2 || n_lines != 1)
        return false;
    KLN3_g3_globals& globals = g1->g3_globals();
    auto* internal = new KLN3_internal_line(globals);
    internal->construct(planes[0], planes[1], nullptr, 1);
    *line = new KLN3_geometry(globals, nullptr, internal, KLN3_GT_LINE, nullptr);
    return true;
}

bool KLN3_geometry_pair_usable(KLN3_perpendicular_table* table, KLN3_geometry* g, KLN3_geometry* h, double* measure,
                               bool strict)
{
    *measure = 2.0;
    if (!g || !h)
        return false;
    KLN3_g3_globals& globals = g->g3_globals();
    const KLN3_current_accuracy none;
    auto par = [&] { return g->parallel(h, none); };
    auto perp = [&] { return g->perpendicular(h, none); };
    auto has_parameter_for = [](KLN3_geometry* curve, KLN3_geometry* point) {
        double t = 0.0;
        return curve->find_pcurve_parameter(static_cast<::dimension_type>(6), point, &t);
    };
    // A line against a plane: known perpendicular normals, or a line meeting
    // the plane steeply enough.
    auto line_and_plane = [&](KLN3_geometry* line, KLN3_geometry* plane) {
        if (line->direction().logically_perpendicular(table, plane->direction()))
            return true;
        *measure = std::fabs(line->direction().vec_3d() % plane->direction().vec_3d());
        return *measure > std::sqrt(globals.resnor());
    };
    const int k = h->type();
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_POINT:
        switch (k) {
        case 0: case 1: case 4: case 5: case 6: case 8: case 13:
            return true;
        case 2:
            return !strict;
        case 3: case 9: case 10:
            return !strict && has_parameter_for(h, g);
        default:
            return false;
        }
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER:
        switch (k) {
        case 0: case 1: case 5: case 6:
            return true;
        case 2: case 7: case 8: case 13:
            return par() || perp();
        case 4:
            return line_and_plane(g, h);
        default:
            return false;
        }
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
        switch (k) {
        case 0: case 6:
            return !strict;
        case 1: case 5:
            return par() || perp();
        case 2: case 7: case 8:
            return par();
        case 4:
            return perp();
        default:
            return false;
        }
    case KLN3_GT_PLANE:
        switch (k) {
        case 0: case 4: case 6:
            return true;
        case 1: case 5:
            return line_and_plane(h, g);
        case 2: case 7: case 8: case 13:
            return perp();
        case 12: case 16:
            return !strict && par();
        default:
            return false;
        }
    case KLN3_GT_SPHERE:
        return k == 0 || k == 1 || k == 2 || k == 4 || k == 5 || k == 6;
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        return k == KLN3_GT_POINT && !strict && has_parameter_for(g, h);
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        return k == KLN3_GT_PLANE && !strict && par();
    case KLN3_GT_SPIN_SURFACE:
        switch (k) {
        case 0:
            return true;
        case 1:
            return par() || perp();
        case 4:
            return perp();
        default:
            return false;
        }
    default:
        return false;
    }
}
