// The transform operations of a geometry: sharing the transform of its rigid
// set, reading the transform owner's copies, handing the solved transform
// and sizes back to the host or the internal geometry, relocating internal
// geometries and the translation-only test.

#include "kln3/geometry/geometry.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/solve/set_g_node.h"

#include <cfloat>
#include <cmath>

namespace {

bool keep_own_transforms(const KLN3_g3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared();
    return i && i->keep_own_transforms;
}

// Every set node stands for a rigid set: the members of a set move with it.
bool rigid(const KLN3_set_g_node* s) { return s != nullptr; }

}  // namespace

// Sharing.

void KLN3_geometry::decide_transform_sharing()
{
    m_transform_owner = this;
    m_transform_from_set = false;
    const KLN3_set_g_node* s = set();
    if (!s || keep_own_transforms(g3_globals()) || !rigid(s))
        return;
    KLN3_geometry* owner = s->geometry();
    if (!owner || owner == this)
        return;
    m_transform_owner = owner;
    m_transform_from_set = true;
}

void KLN3_geometry::set_current_transformp_and_rigidity(bool rigid_geometry)
{
    if (rigid_geometry) {
        m_transform_owner = this;
        m_transform_from_set = false;
        return;
    }
    decide_transform_sharing();
}

bool KLN3_geometry::independent_transform() const
{
    if (keep_own_transforms(g3_globals()) || !m_transform_from_set)
        return true;
    return !rigid(set());
}

void KLN3_geometry::reset_for_resolve()
{
    KLN3_undoable_transform::reset_for_resolve();
    decide_transform_sharing();
}

void KLN3_geometry::independent_reset_for_compute()
{
    if (!m_transform_from_set)
        KLN3_undoable_transform::reset_for_compute();
    if (m_transform_owner != this)
        m_transform_owner->reset_for_compute();
}

// Reading slots: the owner's copies.

const KLN3_transform_3d* KLN3_geometry::transform() const
{
    return m_transform_owner == this ? KLN3_undoable_transform::transform() : m_transform_owner->transform();
}

const KLN3_transform_3d* KLN3_geometry::current_before_rigid() const
{
    return m_transform_owner == this ? KLN3_undoable_transform::current_before_rigid()
                                     : m_transform_owner->current_before_rigid();
}

const double* KLN3_geometry::intf_offset(int i) const
{
    return m_transform_owner == this ? KLN3_undoable_transform::intf_offset(i) : m_transform_owner->intf_offset(i);
}

void KLN3_geometry::get_transform_for_dynamic_undo(const KLN3_transform_3d* x, KLN3_transform_3d* out) const
{
    if (m_transform_owner == this)
        KLN3_undoable_transform::get_transform_for_dynamic_undo(x, out);
    else
        m_transform_owner->get_transform_for_dynamic_undo(x, out);
}

KLN3_transform_3d KLN3_geometry::transform_from_start() const
{
    return m_transform_owner == this ? KLN3_undoable_transform::transform_from_start()
                                     : m_transform_owner->transform_from_start();
}

void KLN3_geometry::transform_for_propagation_onto_set(const KLN3_undoable_transform* other,
                                                       KLN3_transform_3d* out) const
{
    if (m_transform_owner == this)
        KLN3_undoable_transform::transform_for_propagation_onto_set(other, out);
    else
        m_transform_owner->transform_for_propagation_onto_set(other, out);
}

void KLN3_geometry::no_set_transform_for_propagation_onto(const KLN3_undoable_transform* other,
                                                          KLN3_transform_3d* out) const
{
    if (m_transform_owner == this)
        KLN3_undoable_transform::no_set_transform_for_propagation_onto(other, out);
    else
        m_transform_owner->no_set_transform_for_propagation_onto(other, out);
}

// Writing slots: the own copies, and nothing while the geometry shares.

void KLN3_geometry::reset_all_transforms()
{
    if (writes_transforms())
        KLN3_undoable_transform::reset_all_transforms();
}

void KLN3_geometry::set_transform(const KLN3_transform_3d* x)
{
    if (writes_transforms())
        KLN3_undoable_transform::set_transform(x);
}

void KLN3_geometry::set_intf_offset(double x, int i)
{
    if (writes_transforms())
        KLN3_undoable_transform::set_intf_offset(x, i);
}

void KLN3_geometry::set_drag_transform(const KLN3_transform_3d* x, const KLN3_transform_3d* y,
                                       KLN3_transform_reason r)
{
    if (writes_transforms())
        KLN3_undoable_transform::set_drag_transform(x, y, r);
}

void KLN3_geometry::set_at_first()
{
    if (writes_transforms())
        KLN3_undoable_transform::set_at_first();
}

void KLN3_geometry::set_at_identity()
{
    if (writes_transforms())
        KLN3_undoable_transform::set_at_identity();
}

void KLN3_geometry::set_for_propagation_calc(const KLN3_undoable_transform* other)
{
    if (writes_transforms())
        KLN3_undoable_transform::set_for_propagation_calc(other);
}

void KLN3_geometry::apply_computation_undo()
{
    if (writes_transforms())
        KLN3_undoable_transform::apply_computation_undo();
}

void KLN3_geometry::reset_for_compute()
{
    if (writes_transforms())
        KLN3_undoable_transform::reset_for_compute();
}

void KLN3_geometry::toggle_with_start()
{
    if (writes_transforms())
        KLN3_undoable_transform::toggle_with_start();
}

void KLN3_geometry::toggle_with_inter()
{
    if (writes_transforms())
        KLN3_undoable_transform::toggle_with_inter();
}

void KLN3_geometry::set_inter_from_current()
{
    if (writes_transforms())
        KLN3_undoable_transform::set_inter_from_current();
}

void KLN3_geometry::invert_transform()
{
    if (writes_transforms())
        KLN3_undoable_transform::invert_transform();
}

void KLN3_geometry::concatenate_transform(const KLN3_transform_3d* x, KLN3_transform_reason r)
{
    if (writes_transforms())
        KLN3_undoable_transform::concatenate_transform(x, r);
}

void KLN3_geometry::concatenate_rigid(const KLN3_transform_3d* x)
{
    if (writes_transforms())
        KLN3_undoable_transform::concatenate_rigid(x);
}

void KLN3_geometry::concatenate_offset(double x, int i)
{
    if (writes_transforms())
        KLN3_undoable_transform::concatenate_offset(x, i);
}

// Handing the result back.

void KLN3_geometry::apply_transform(bool* handed_to_host, int* n_sizes_changed)
{
    KLN3_g3_globals& g = g3_globals();
    const double accuracy = KLN3_tolerance::linear_accuracy(g);
    const bool pattern = m_type == KLN3_GT_LINEAR_PATTERN || m_type == KLN3_GT_CIRCULAR_PATTERN;
    if (const KLN3_transform_3d* t = transform()) {
        const bool identity = t->rotation().am_i_identity_rotation(g, true, KLN3_current_accuracy()) &&
                              t->translation().length() < accuracy;
        if (!identity) {
            if (m_internal) {
                m_internal->concatenate_transform(t);
            } else if (m_external) {
                if (!(pattern && gref()) && m_frustum) {
                    if (handed_to_host)
                        *handed_to_host = true;
                    m_frustum->transform(*t, m_external);
                }
            } else {
                apply_transform_internal();
            }
        }
    }

    // Sizes: the offsets of the selected copy.
    auto offset = [this](int i) {
        const double* o = intf_offset(i);
        return o ? *o : 0.0;
    };
    auto count = [n_sizes_changed](bool first) {
        if (n_sizes_changed)
            *n_sizes_changed = first ? 1 : *n_sizes_changed + 1;
    };
    const bool host = m_external && m_frustum && !m_internal;
    const double tiny = 10.0 * DBL_EPSILON;
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE: {
        const double o = offset(0);
        if (std::fabs(o) > accuracy) {
            if (m_internal)
                m_internal->concatenate_intf_offset(o, 0);
            else if (host) {
                m_frustum->set_radius(radius(), m_external);
                count(true);
            }
        }
        break;
    }
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_TORUS:
        for (int i = 0; i < 2; ++i) {
            const double o = offset(i);
            if (std::fabs(o) < accuracy)
                continue;
            if (m_internal) {
                m_internal->concatenate_intf_offset(o, i);
            } else if (host) {
                if (i == 0)
                    m_frustum->set_radius(major_radius(), m_external);
                else
                    m_frustum->set_minor_radius(minor_radius(), m_external);
                count(false);
            }
        }
        break;
    case KLN3_GT_CONE: {
        const double o0 = offset(0);
        if (std::fabs(o0) > tiny) {
            if (m_internal)
                m_internal->concatenate_intf_offset(o0, 0);
            else if (host) {
                m_frustum->set_half_angle(cone_half_angle(), m_external);
                count(true);
            }
        }
        const double o1 = offset(1);
        if (std::fabs(o1) > accuracy) {
            if (m_internal)
                m_internal->concatenate_intf_offset(o1, 1);
            else if (host) {
                m_frustum->set_radius(radius(), m_external);
                count(false);
            }
        }
        break;
    }
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN: {
        const double value = pattern_value();
        const double o = offset(0);
        const double threshold = m_type == KLN3_GT_LINEAR_PATTERN ? accuracy : tiny;
        if (std::fabs(o) > threshold) {
            if (m_internal)
                m_internal->concatenate_intf_offset(o, 0);
            else if (host) {
                if (gref())
                    m_frustum->zft_pattern_new_value(value, m_external);
                else
                    m_frustum->pattern_new_value(value, m_external);
                count(true);
            }
        }
        break;
    }
    default: break;
    }
}

// Relocating an internal geometry: it moves itself by t; the geometry and
// every geometry waiting on the stack carry the move in their intermediate
// transforms.
void KLN3_geometry::relocate_internal(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_geometry*, 128>* stack,
                                      const KLN3_transform_3d* t)
{
    if (!m_internal)
        return;
    const bool has_direction = (m_type_bp & KLN3_cache_bits::directed) != 0;
    const KLN3_vec_3d old_position = value();
    const KLN3_dir_3d old_direction = has_direction ? direction() : KLN3_dir_3d();
    double unused = 0.0;
    if (m_internal->set_location(&unused, t) != KLN3_IG_COMPUTED)
        return;
    const KLN3_vec_3d new_position = value();
    KLN3_transform_3d r;
    if (has_direction) {
        const KLN3_dir_3d new_direction = direction();
        KLN3_find_transform(g3_globals(), &r, old_position, old_direction, new_position, new_direction, nullptr);
    } else {
        KLN3_find_transform(&r, old_position, new_position);
    }
    update_inter(r);
    if (!stack)
        return;
    KLN3_geometry* g = nullptr;
    while (stack->pop(&g))
        if (g)
            g->update_inter(r);
}

// Tells the host that the geometry's shape changed.
void KLN3_geometry::apply_shape_change()
{
    if (!m_external || !m_frustum || m_type == KLN3_GT_SWEEP_SPLINE_SURFACE)
        return;
    if (m_type == KLN3_GT_SPLINE_CURVE)
        m_frustum->spline_changed(m_external);
    else
        m_frustum->parametric_regenerate(m_external);
}

KLN3_transform_3d KLN3_geometry::relative_transform()
{
    KLN3_transform_3d r = initial_relative_transform();
    if (const KLN3_transform_3d* t = transform())
        r = *t * r;
    return r;
}

// Whether this geometry and other differ only by a translation: with two
// rotational freedoms their directions are aligned, with three their
// rotations agree; a geometry that cannot turn always differs only by a
// translation.
bool KLN3_geometry::is_translation_only(KLN3_geometry* other)
{
    if (!other)
        return false;
    KLN3_g3_globals& g = g3_globals();
    const int rotations = degrees_of_freedom() - KLN3_translational_freedom(m_type);
    if (rotations == 2) {
        const KLN3_dir_3d a = direction();
        const KLN3_dir_3d b = other->direction();
        return (a.vec_3d() - b.vec_3d()).length() < g.resnor();
    }
    if (rotations == 3) {
        const KLN3_transform_3d* mine = transform();
        const KLN3_transform_3d* theirs = other->transform();
        const KLN3_rotation_3d r1 = mine ? mine->rotation() : KLN3_rotation_3d();
        const KLN3_rotation_3d r2 = theirs ? theirs->rotation() : KLN3_rotation_3d();
        return (r1 * r2.inverse_rotation()).am_i_identity_rotation(g, true, KLN3_current_accuracy());
    }
    return true;
}

// Rotation tests on the jiggled solution.

namespace {

// Copy 2 of g's transform times the inverse of copy 1.
KLN3_transform_3d jiggled_change(KLN3_geometry* g)
{
    KLN3_g3_globals& globals = g->g3_globals();
    KLN3_transform_3d first, second;
    {
        KLN3_temp_apply_transforms scope(globals, KLN3_AT_NORMAL);
        if (const KLN3_transform_3d* t = g->transform())
            first = *t;
    }
    {
        KLN3_temp_apply_transforms scope(globals, KLN3_AT_JIGGLED);
        if (const KLN3_transform_3d* t = g->transform())
            second = *t;
    }
    return second * first.inverse();
}

bool sweep_type(KLN3_geometry_type t) { return t == KLN3_GT_SWEEP_SURFACE || t == KLN3_GT_SWEEP_SPLINE_SURFACE; }

// The kinds with a direction of their own for the fold.
bool directed_type(KLN3_geometry_type t)
{
    switch (static_cast<int>(t)) {
    case KLN3_GT_LINE:
    case KLN3_GT_CIRCLE:
    case KLN3_GT_PLANE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN: return true;
    default: return false;
    }
}

}  // namespace

int KLN3_rotation_class(KLN3_geometry* g)
{
    if (!g)
        return 0;
    KLN3_g3_globals& globals = g->g3_globals();
    const KLN3_transform_3d r = jiggled_change(g);
    const KLN3_dir_3d d = g->direction();
    const bool identity = r.am_i_identity(globals, true, KLN3_current_accuracy());
    KLN3_dir_3d axis = d;
    double s = 0.0, c = 1.0;
    if (!identity)
        r.rotation().rotation_components(globals, &axis, &s, &c, false, nullptr);
    if (KLN3_cross_length(d.vec_3d(), axis.vec_3d()) >= globals.resnor())
        return 0;
    return !identity && s < globals.resnor() && c > 0.0 ? 2 : 1;
}

int KLN3_fold_rotational_freedom(KLN3_geometry* const* geometries, int n, KLN3_dir_3d* direction)
{
    int count = 3;
    KLN3_dir_3d recorded;
    for (int i = 0; i < n && count > 0; ++i) {
        KLN3_geometry* g = geometries[i];
        if (!g)
            continue;
        const KLN3_geometry_type t = g->type();
        bool as_directed = directed_type(t);
        if (sweep_type(t)) {
            const int k = KLN3_rotation_class(g);
            if (k == 2) {
                if (count == 3)
                    recorded = g->direction();
                count = 0;
                continue;
            }
            as_directed = k == 1;
        }
        if (!as_directed)
            continue;
        const KLN3_dir_3d d = g->direction();
        if (count == 3) {
            recorded = d;
            count = 1;
        } else if (KLN3_cross_length(recorded.vec_3d(), d.vec_3d()) > g->g3_globals().resnor()) {
            count = 0;
        }
    }
    if (direction)
        *direction = recorded;
    return count;
}
