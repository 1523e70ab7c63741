#include <cmath>

#include "kln3/base/con_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/spn_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/copy_geometry.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_shape.h"
#include "kln3/geometry/internal_geometry.h"

// Frozen and mirrored versions of a geometry: snapshots that the solver owns,
// copies that answer for a host geometry, mirror images in a plane, and the
// test whether one geometry is the mirror image of another.

namespace {

// A solver-made geometry that takes its kind from its internal geometry.
KLN3_geometry* wrapped(KLN3_g3_globals& g, KLN3_internal_geometry* internal)
{
    return new KLN3_geometry(g, nullptr, internal, KLN3_GT_UNKNOWN, nullptr);
}

// Reflection in the plane through q with unit normal n.
struct reflection {
    KLN3_g3_globals& g;
    KLN3_vec_3d q;
    KLN3_dir_3d n;

    KLN3_vec_3d point(const KLN3_vec_3d& p) const { return p - (2.0 * ((p - q) % n.vec_3d())) * n.vec_3d(); }
    KLN3_dir_3d dir(const KLN3_dir_3d& d) const { return d.mirror(g, n); }
    KLN3_cir_3d circle(const KLN3_cir_3d& c) const
    {
        KLN3_cir_3d out(g, KLN3_pla_3d(point(c.centre()), dir(c.direction())), c.radius());
        out.set_radius(c.radius());
        return out;
    }
};

KLN3_internal_geometry* mirrored_internal(KLN3_geometry* self, const reflection& m, int k)
{
    KLN3_g3_globals& g = m.g;
    const KLN3_geometry_shape s = KLN3_shape_of(self, k);
    switch (k) {
    case KLN3_GT_POINT:
        return new KLN3_internal_point(g, m.point(s.p));
    case KLN3_GT_LINE:
        return new KLN3_internal_line(g, m.point(s.p), m.dir(s.d));
    case KLN3_GT_CIRCLE:
        return new KLN3_internal_circle(g, m.point(s.p), m.dir(s.d), self->radius());
    case KLN3_GT_ELLIPSE: {
        const KLN3_ell_3d e(self);
        return new KLN3_internal_ellipse(g, KLN3_ray_3d(m.point(e.centre()), m.dir(e.direction())),
                                         m.dir(e.major_axis_dir()), e.major_radius(), e.minor_radius());
    }
    case KLN3_GT_PLANE:
        return new KLN3_internal_plane(g, m.point(s.p), m.dir(s.d));
    case KLN3_GT_CYLINDER:
        return new KLN3_internal_cylinder(g, m.point(s.p), m.dir(s.d), std::fabs(self->radius()));
    case KLN3_GT_SPHERE:
        return new KLN3_internal_sphere(g, m.point(s.p), std::fabs(self->radius()));
    case KLN3_GT_TORUS: {
        const KLN3_tor_3d t(self);
        return new KLN3_internal_torus(g, m.circle(t.cir_3d()), t.minor_radius());
    }
    case KLN3_GT_CONE: {
        const KLN3_con_3d c(self);
        return new KLN3_internal_cone(g, KLN3_con_3d(m.circle(c.cir_3d()), c.sin_half_angle(), c.cos_half_angle()));
    }
    default:
        return nullptr;
    }
}

}  // namespace

KLN3_geometry* KLN3_geometry::make_new_copy(const KLN3_transform_3d* t, KLN3_alias_type a)
{
    const int k = alias_type(a);
    KLN3_g3_globals& g = g3_globals();
    const KLN3_geometry_shape s = KLN3_shape_of(this, k);
    KLN3_internal_geometry* internal = nullptr;
    switch (k) {
    case KLN3_GT_POINT:
        internal = new KLN3_internal_point(g, s.p);
        break;
    case KLN3_GT_LINE:
        internal = new KLN3_internal_line(g, s.p, s.d);
        break;
    case KLN3_GT_CIRCLE:
        internal = new KLN3_internal_circle(g, s.p, s.d, radius());
        break;
    case KLN3_GT_ELLIPSE:
        internal = new KLN3_internal_ellipse(g, KLN3_ell_3d(this));
        break;
    case KLN3_GT_PLANE:
        internal = new KLN3_internal_plane(g, s.p, s.d);
        break;
    case KLN3_GT_CYLINDER:
        internal = new KLN3_internal_cylinder(g, s.p, s.d, radius());
        break;
    case KLN3_GT_SPHERE:
        internal = new KLN3_internal_sphere(g, s.p, std::fabs(radius()));
        break;
    case KLN3_GT_TORUS:
        internal = new KLN3_internal_torus(g, KLN3_tor_3d(this));
        break;
    case KLN3_GT_CONE: {
        const KLN3_con_3d c(this);
        internal = new KLN3_internal_cone(g, c.cir_3d(), c.sin_half_angle(), c.cos_half_angle());
        break;
    }
    case KLN3_GT_SET:
        internal = new KLN3_internal_set(g);
        break;
    default:
        // Relative transforms and patterns have no solver-made kind here.
        return nullptr;
    }
    if (t)
        internal->concatenate_transform(t);
    return wrapped(g, internal);
}

KLN3_geometry* KLN3_geometry::deep_copy()
{
    KLN3_g3_globals& g = g3_globals();
    if (external())
        return new KLN3_copy_geometry(this);
    switch (static_cast<int>(type())) {
    case KLN3_GT_POINT:
        return wrapped(g, new KLN3_internal_point(g, value()));
    case KLN3_GT_LINE:
        return wrapped(g, new KLN3_internal_line(g, value(), direction()));
    case KLN3_GT_CIRCLE:
        return wrapped(g, new KLN3_internal_circle(g, value(), direction(), radius()));
    case KLN3_GT_PLANE:
        return wrapped(g, new KLN3_internal_plane(g, value(), direction()));
    case KLN3_GT_CYLINDER:
        return wrapped(g, new KLN3_internal_cylinder(g, value(), direction(), radius()));
    case KLN3_GT_SPHERE:
        return wrapped(g, new KLN3_internal_sphere(g, value(), radius()));
    case KLN3_GT_SET:
        // The copy shares the internal set; only one of the two may erase it.
        return new KLN3_geometry(g, external(), internal(), KLN3_GT_UNKNOWN, nullptr);
    default:
        return nullptr;
    }
}

KLN3_geometry* KLN3_geometry::mirror(KLN3_geometry* plane, KLN3_alias_type a)
{
    KLN3_g3_globals& g = g3_globals();
    const reflection m{g, plane->value(), plane->direction()};
    const int k = alias_type(a);
    if (k < 0 || k > KLN3_GT_CONE)
        return new KLN3_geometry(g);
    KLN3_internal_geometry* internal = mirrored_internal(this, m, k);
    return internal ? wrapped(g, internal) : new KLN3_geometry(g);
}

KLN3_geo_3d* KLN3_geometry::geo_mirror(KLN3_geometry* plane, KLN3_alias_type a)
{
    KLN3_g3_globals& g = g3_globals();
    const reflection m{g, plane->value(), plane->direction()};
    const int k = alias_type(a);
    const KLN3_geometry_shape s = KLN3_shape_of(this, k);
    switch (k) {
    case KLN3_GT_POINT:
        return new KLN3_vec_3d(m.point(s.p));
    case KLN3_GT_LINE:
        return new KLN3_ray_3d(m.point(s.p), m.dir(s.d));
    case KLN3_GT_CIRCLE:
        return new KLN3_cir_3d(m.circle(KLN3_cir_3d(this)));
    case KLN3_GT_ELLIPSE: {
        const KLN3_ell_3d e(this);
        return new KLN3_ell_3d(KLN3_ray_3d(m.point(e.centre()), m.dir(e.direction())), m.dir(e.major_axis_dir()),
                               e.major_radius(), e.minor_radius());
    }
    case KLN3_GT_PLANE:
        return new KLN3_pla_3d(m.point(s.p), m.dir(s.d));
    case KLN3_GT_CYLINDER:
        return new KLN3_cyl_3d(KLN3_ray_3d(m.point(s.p), m.dir(s.d)), radius());
    case KLN3_GT_SPHERE:
        return new KLN3_sph_3d(m.point(s.p), radius());
    case KLN3_GT_TORUS: {
        const KLN3_tor_3d t(this);
        return new KLN3_tor_3d(m.circle(t.cir_3d()), t.minor_radius());
    }
    case KLN3_GT_CONE: {
        const KLN3_con_3d c(this);
        return new KLN3_con_3d(m.circle(c.cir_3d()), c.sin_half_angle(), c.cos_half_angle());
    }
    default:
        return nullptr;
    }
}

bool KLN3_geometry::symmetric(KLN3_geometry* g, KLN3_geometry* mirror_plane, KLN3_alias_type a, bool with_sizes)
{
    if (!g || !mirror_plane)
        return false;
    const int k = alias_type(a);
    if (k != g->alias_type(a))
        return false;
    KLN3_g3_globals& glob = g3_globals();
    const double L = KLN3_tolerance::linear(glob);
    const double A = KLN3_tolerance::angular(glob);
    const KLN3_current_accuracy none;
    const reflection m{glob, mirror_plane->value(), mirror_plane->direction()};
    const KLN3_geometry_shape s = KLN3_shape_of(this, k);
    const KLN3_geometry_shape t = KLN3_shape_of(g, k);
    // The mirrored element of this geometry against g's: positions within
    // L, directions parallel within A, and lines or planes through each
    // other's points.
    const KLN3_vec_3d p = m.point(s.p);
    const KLN3_dir_3d d = m.dir(s.d);
    auto same_point = [&] { return (p - t.p).length() < L; };
    auto same_line = [&] {
        return d.parallel(glob, t.d, none) && (t.p - KLN3_ray_3d(p, d).projected_vec(glob, t.p)).length() < L;
    };
    auto same_plane = [&] { return d.parallel(glob, t.d, none) && KLN3_pla_3d(p, d).distance_to_vec(glob, t.p) < L; };
    auto same_size = [](double x, double y, double tol) { return std::fabs(std::fabs(x) - std::fabs(y)) < tol; };
    switch (k) {
    case KLN3_GT_POINT:
        return same_point();
    case KLN3_GT_LINE:
    case KLN3_GT_CIRCULAR_PATTERN:
        return same_line();
    case KLN3_GT_PLANE:
        return same_plane();
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS:
        if (!with_sizes)
            return symmetric(g, mirror_plane, KLN3_ALIAS_CENTRE, true) &&
                   symmetric(g, mirror_plane, KLN3_ALIAS_PLANE, true);
        return same_point() && d.parallel(glob, t.d, none) && same_size(s.r, t.r, L) &&
               (k == KLN3_GT_CIRCLE || same_size(s.m, t.m, L));
    case KLN3_GT_CYLINDER:
        if (!with_sizes)
            return symmetric(g, mirror_plane, KLN3_ALIAS_CENTRE, true);
        return same_line() && same_size(s.r, t.r, L);
    case KLN3_GT_SPHERE:
        if (!with_sizes)
            return symmetric(g, mirror_plane, KLN3_ALIAS_CENTRE, true);
        return same_point() && same_size(s.r, t.r, L);
    case KLN3_GT_CONE: {
        // The mirrored cone keeps its sense along the axis; without sizes
        // only its axis and apex need to match.
        const KLN3_vec_3d apex = m.point(s.apex());
        const bool placed = d.is_aligned(glob, t.d, true, none) && (apex - t.apex()).length() < L;
        if (!with_sizes)
            return placed;
        return placed && same_point() && same_size(s.r, t.r, L) && std::fabs(s.alpha - t.alpha) < A;
    }
    default:
        return false;
    }
}

namespace {

// The position and direction that a primitive presents to the alignment.
bool placement_of(const KLN3_geo_3d* t, KLN3_vec_3d* p, KLN3_dir_3d* d)
{
    if (const KLN3_tor_3d* tor = const_cast<KLN3_geo_3d*>(t)->tor()) {
        *p = tor->centre();
        *d = tor->direction();
        return true;
    }
    if (const KLN3_con_3d* con = const_cast<KLN3_geo_3d*>(t)->con()) {
        *p = con->centre();
        *d = con->direction();
        return true;
    }
    if (const KLN3_ell_3d* ell = const_cast<KLN3_geo_3d*>(t)->ell()) {
        *p = ell->centre();
        *d = ell->direction();
        return true;
    }
    const KLN3_vec_3d* v = t->vec();
    const KLN3_dir_3d* dir = t->dir();
    if (!v)
        return false;
    *p = *v;
    if (dir)
        *d = *dir;
    return true;
}

bool moves(KLN3_g3_globals& g, const KLN3_transform_3d& t)
{
    const KLN3_current_accuracy none;
    return !t.rotation().am_i_identity_rotation(g, false, none) || !t.am_i_identity_translation(g, false, none);
}

}  // namespace

void KLN3_geometry::make_identical_to(KLN3_geo_3d* target)
{
    if (!target)
        return;
    KLN3_g3_globals& g = g3_globals();
    const int t = target->type();
    KLN3_vec_3d tp;
    KLN3_dir_3d td;
    if (!placement_of(target, &tp, &td))
        return;
    const auto reason = static_cast<KLN3_transform_reason>(1);

    // The rigid placement.
    KLN3_transform_3d placement;
    switch (t) {
    case 0:
        placement.set_translation(tp - value());
        break;
    case 1: case 2: case 3: case 5: case 7: case 8: case 13: case 21:
        KLN3_find_transform(g, &placement, value(), direction(), tp, td, nullptr);
        break;
    case 20:
        placement.set_rotation(g, KLN3_vec_3d(0.0, 0.0, 0.0), direction(), td, nullptr);
        break;
    case 4: case 6: case 29:
        break;
    default:
        // Sweeps and the other kinds are left as they are.
        return;
    }
    if (moves(g, placement))
        concatenate_transform(&placement, reason);

    // The frame about the placed axis: the in-plane reference direction.
    KLN3_transform_3d frame;
    KLN3_geo_3d* target_mutable = target;
    if (const KLN3_ell_3d* e = target_mutable->ell())
        KLN3_find_transform(g, &frame, value(), major_axis_dir(), value(), e->major_axis_dir(), nullptr);
    else if (const KLN3_cir_3d* c = target_mutable->cir())
        KLN3_find_transform(g, &frame, value(), x_axis(), value(), c->x_axis(), nullptr);
    else if (const KLN3_spn_3d* s = target_mutable->spn())
        KLN3_find_transform(g, &frame, value(), x_axis(), value(), s->x_axis(), nullptr);
    if (moves(g, frame))
        concatenate_transform(&frame, reason);

    // The sizes.
    switch (t) {
    case 2: {
        const double r = target_mutable->cir()->radius();
        if (type() == KLN3_GT_CONE)
            concatenate_offset(r - radius(), 1);
        else if (type() == KLN3_GT_TORUS)
            set_major_radius(r);
        else
            set_radius(r);
        break;
    }
    case 3:
        set_major_radius(target_mutable->ell()->major_radius());
        set_minor_radius(target_mutable->ell()->minor_radius());
        break;
    case 5:
        set_radius(target_mutable->cyl()->radius());
        break;
    case 6:
        set_radius(target_mutable->sph()->radius());
        break;
    case 7:
        set_major_radius(target_mutable->tor()->major_radius());
        set_minor_radius(target_mutable->tor()->minor_radius());
        break;
    case 8:
        set_half_angle(target_mutable->con()->half_angle());
        break;
    default:
        break;
    }
}
