#include "kln3/analysis/undoable_double.h"

#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"

namespace {

int current_slot(const KLN3_g3_globals& g)
{
    return KLN3_at_status_slot(KLN3_transform_switch(g));
}

bool dynamic_undo_switch(const KLN3_g3_globals& g)
{
    const KLN3_g3_unshared_globals* u = g.g3_unshared();
    return u && u->dynamic_undo_enabled;
}

// While the solver re-computes with dimensions moved by the rigid-to-fixed
// dimension jiggler, numbers start their jiggled-dimensions entry from the
// jiggled one.
bool jiggled_dimensions(const KLN3_g3_globals& g)
{
    const KLN3_g3_unshared_globals* u = g.g3_unshared();
    return u && u->in_rigid_jiggle;
}

constexpr int normal_slot = 0;
constexpr int jiggled_slot = 1;
constexpr int jiggled_dimensions_slot = 3;

} // namespace

// The undoable number.

KLN3_undoable_double::KLN3_undoable_double() : m_values{0.0, 0.0, 0.0, 0.0, 0.0}, m_flags(0) {}

KLN3_undoable_double::KLN3_undoable_double(const KLN3_undoable_double& other)
    : m_flags(other.m_flags)
{
    for (int k = 0; k < 5; ++k)
        m_values[k] = other.m_values[k];
}

KLN3_undoable_double& KLN3_undoable_double::operator=(const KLN3_undoable_double& other)
{
    if (this != &other) {
        for (int k = 0; k < 5; ++k)
            m_values[k] = other.m_values[k];
        m_flags = other.m_flags;
    }
    return *this;
}

KLN3_undoable_double::~KLN3_undoable_double() {}

const double* KLN3_undoable_double::offset(const KLN3_g3_globals& g) const
{
    const int k = current_slot(g);
    return k < 0 ? nullptr : &m_values[k];
}

double* KLN3_undoable_double::my_offset(const KLN3_g3_globals& g)
{
    const int k = current_slot(g);
    return k < 0 ? nullptr : &m_values[k];
}

void KLN3_undoable_double::set_offset(const KLN3_g3_globals& g, double x)
{
    if (double* c = my_offset(g))
        *c = x;
}

void KLN3_undoable_double::concatenate_offset(const KLN3_g3_globals& g, double x)
{
    if (double* c = my_offset(g))
        *c += x;
}

void KLN3_undoable_double::set_all(double x)
{
    for (double& v : m_values)
        v = x;
}

void KLN3_undoable_double::reset_all_transforms()
{
    set_all(0.0);
    set_at_start();
}

void KLN3_undoable_double::reset_for_resolve()
{
    set_all(0.0);
    m_flags = 0;
}

void KLN3_undoable_double::reset_for_compute(const KLN3_g3_globals& g)
{
    switch (KLN3_transform_switch(g)) {
    case KLN3_AT_NORMAL:
        // The number starts from its start value: host value plus offset.
        if (at_start() || dynamic_undo(g))
            m_values[normal_slot] = 0.0;
        else
            m_values[normal_slot] = -m_values[KLN3_inter_slot];
        break;
    case KLN3_AT_JIGGLED:
        m_values[jiggled_slot] = m_values[normal_slot];
        break;
    case KLN3_AT_JIGGLED_DIMENSIONS:
        m_values[jiggled_dimensions_slot] =
            jiggled_dimensions(g) ? m_values[jiggled_slot] : m_values[normal_slot];
        break;
    default:
        break;
    }
}

void KLN3_undoable_double::set_at_first(const KLN3_g3_globals& g)
{
    if (double* c = my_offset(g))
        *c = at_start() ? 0.0 : -m_values[KLN3_inter_slot];
}

void KLN3_undoable_double::set_at_identity(const KLN3_g3_globals& g)
{
    set_offset(g, 0.0);
}

void KLN3_undoable_double::set_inter_from_current(const KLN3_g3_globals& g)
{
    double* c = my_offset(g);
    if (!c)
        return;
    double& i = m_values[KLN3_inter_slot];
    double x = invert() ? -*c : *c;
    if (!at_start())
        x += i;
    i = x;
    if (!(at_start() && invert()))
        reset_at_start();
    reset_invert();
}

void KLN3_undoable_double::toggle_with_start(const KLN3_g3_globals& g)
{
    double* c = my_offset(g);
    if (!c)
        return;
    if (!at_start()) {
        *c += m_values[KLN3_inter_slot];
        set_at_start();
    }
    *c = -*c;
    toggle_invert();
}

void KLN3_undoable_double::toggle_with_inter(const KLN3_g3_globals& g)
{
    double* c = my_offset(g);
    if (!c || invert())
        return;
    double& i = m_values[KLN3_inter_slot];
    if (at_start()) {
        *c -= i;
        reset_at_start();
    }
    i += *c;
    *c = -*c;
}

bool KLN3_undoable_double::dynamic_undo(const KLN3_g3_globals& g) const
{
    return dynamic_undo_switch(g) && (m_flags & dynamic_undo_bit) != 0;
}

// The undoable position.

KLN3_undoable_vec_3d::KLN3_undoable_vec_3d() : m_flags(0)
{
    set_all_zero();
}

void KLN3_undoable_vec_3d::set_all_zero()
{
    for (KLN3_vec_3d& v : m_values)
        v = KLN3_vec_3d(0.0, 0.0, 0.0);
}

const KLN3_vec_3d* KLN3_undoable_vec_3d::offset(const KLN3_g3_globals& g) const
{
    const int k = current_slot(g);
    return k < 0 ? nullptr : &m_values[k];
}

void KLN3_undoable_vec_3d::reset_all()
{
    set_all_zero();
    m_flags |= at_start_bit;
}

void KLN3_undoable_vec_3d::reset_for_resolve()
{
    set_all_zero();
    m_flags = 0;
}

void KLN3_undoable_vec_3d::concatenate_offset(const KLN3_g3_globals& g, const KLN3_vec_3d& v)
{
    const int k = current_slot(g);
    if (k >= 0)
        m_values[k] += v;
}

void KLN3_undoable_vec_3d::set_at_identity(const KLN3_g3_globals& g)
{
    const int k = current_slot(g);
    if (k >= 0)
        m_values[k] = KLN3_vec_3d(0.0, 0.0, 0.0);
}

void KLN3_undoable_vec_3d::set_inter_from_current(const KLN3_g3_globals& g)
{
    const int k = current_slot(g);
    if (k < 0)
        return;
    KLN3_vec_3d x = invert() ? -m_values[k] : m_values[k];
    if (!at_start())
        x += m_values[KLN3_inter_slot];
    m_values[KLN3_inter_slot] = x;
    if (!(at_start() && invert()))
        m_flags &= ~at_start_bit;
    m_flags &= ~invert_bit;
}

void KLN3_undoable_vec_3d::toggle_with_inter(const KLN3_g3_globals& g)
{
    const int k = current_slot(g);
    if (k < 0 || invert())
        return;
    KLN3_vec_3d& c = m_values[k];
    KLN3_vec_3d& i = m_values[KLN3_inter_slot];
    if (at_start()) {
        c -= i;
        m_flags &= ~at_start_bit;
    }
    i += c;
    c = -c;
}

void KLN3_undoable_vec_3d::toggle_with_start(const KLN3_g3_globals& g)
{
    const int k = current_slot(g);
    if (k < 0)
        return;
    KLN3_vec_3d& c = m_values[k];
    if (!at_start()) {
        c += m_values[KLN3_inter_slot];
        m_flags |= at_start_bit;
    }
    c = -c;
    m_flags ^= invert_bit;
}

// Five-entry arrays.

KLN3_vec_3d* KLN3_at_status_vec(KLN3_vec_3d (&entries)[5], const KLN3_g3_globals& g)
{
    const int k = current_slot(g);
    return k < 0 ? nullptr : &entries[k];
}

const KLN3_vec_3d* KLN3_at_status_vec(const KLN3_vec_3d (&entries)[5], const KLN3_g3_globals& g)
{
    const int k = current_slot(g);
    return k < 0 ? nullptr : &entries[k];
}

KLN3_dir_3d* KLN3_at_status_dir(KLN3_dir_3d (&entries)[5], const KLN3_g3_globals& g)
{
    const int k = current_slot(g);
    return k < 0 ? nullptr : &entries[k];
}

const KLN3_dir_3d* KLN3_at_status_dir(const KLN3_dir_3d (&entries)[5], const KLN3_g3_globals& g)
{
    const int k = current_slot(g);
    return k < 0 ? nullptr : &entries[k];
}

void KLN3_set_at_status_vec(KLN3_vec_3d (&entries)[5], const KLN3_g3_globals& g,
                            const KLN3_vec_3d& v)
{
    KLN3_vec_3d* e = KLN3_at_status_vec(entries, g);
    if (e && e != &v)
        *e = v;
}

void KLN3_set_at_status_dir(KLN3_dir_3d (&entries)[5], const KLN3_g3_globals& g,
                            const KLN3_dir_3d& v)
{
    KLN3_dir_3d* e = KLN3_at_status_dir(entries, g);
    if (e && e != &v)
        *e = v;
}

void KLN3_set_all_at_status_dir(KLN3_dir_3d (&entries)[5], const KLN3_dir_3d& v)
{
    for (KLN3_dir_3d& e : entries)
        if (&e != &v)
            e = v;
}
