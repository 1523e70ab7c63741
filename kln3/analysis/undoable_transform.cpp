#include "kln3/analysis/undoable_transform.h"

#include <new>
#include <utility>

#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

void KLN3_set_transform_switch(KLN3_g3_globals& g, KLN3_at_status s)
{
    if (KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared())
        i->transform_switch = s;
}

void KLN3_copy_optional_transform(KLN3_transform_3d** target, const KLN3_transform_3d* source)
{
    if (!source) {
        delete *target;
        *target = nullptr;
    } else if (*target) {
        if (*target != source)
            **target = *source;
    } else {
        *target = new (std::nothrow) KLN3_transform_3d(*source);
    }
}

namespace {

const KLN3_transform_3d& identity_transform()
{
    static const KLN3_transform_3d identity;
    return identity;
}

} // namespace

KLN3_undoable_transform::KLN3_undoable_transform(KLN3_g3_globals& g)
    : KLN3_G3_GLOBALS_ACCESSOR(g), m_flags(0), m_current_before_rigid(nullptr),
      m_inter_before_rigid(nullptr)
{
    KLN3_undoable_transform::reset_for_resolve();
}

KLN3_undoable_transform::KLN3_undoable_transform(const KLN3_undoable_transform& other)
    : KLN3_G3_GLOBALS_ACCESSOR(other), m_flags(other.m_flags), m_current_before_rigid(nullptr),
      m_inter_before_rigid(nullptr)
{
    copy_stored_copies(other);
    for (int s = 0; s < 5; ++s)
        m_reasons[s] = other.m_reasons[s];
    KLN3_copy_optional_transform(&m_current_before_rigid, other.m_current_before_rigid);
    KLN3_copy_optional_transform(&m_inter_before_rigid, other.m_inter_before_rigid);
}

KLN3_undoable_transform::~KLN3_undoable_transform()
{
    delete m_current_before_rigid;
    delete m_inter_before_rigid;
}

KLN3_undoable_transform& KLN3_undoable_transform::operator=(const KLN3_undoable_transform& other)
{
    set_from(other);
    return *this;
}

// An object that follows a rigid set keeps no copies of its own, so it takes
// none. The copies come from the other object; when the other follows a set,
// the set's geometry holds the true copies, and reaching it is left to the
// geometry of a set member, which knows its set.
void KLN3_undoable_transform::set_from(const KLN3_undoable_transform& other)
{
    if (this == &other)
        return;
    KLN3_G3_GLOBALS_ACCESSOR::operator=(other);
    m_flags = other.m_flags;
    if (independent_transform())
        copy_stored_copies(other);
    for (int s = 0; s < 5; ++s)
        m_reasons[s] = other.m_reasons[s];
    KLN3_copy_optional_transform(&m_current_before_rigid, other.m_current_before_rigid);
    KLN3_copy_optional_transform(&m_inter_before_rigid, other.m_inter_before_rigid);
}

void KLN3_undoable_transform::copy_stored_copies(const KLN3_undoable_transform& source)
{
    for (int k = 0; k < 5; ++k) {
        m_transforms[k] = source.m_transforms[k];
        m_offsets[k][0] = source.m_offsets[k][0];
        m_offsets[k][1] = source.m_offsets[k][1];
    }
}

int KLN3_undoable_transform::current_slot() const
{
    return KLN3_at_status_slot(KLN3_transform_switch(g3_globals()));
}

int& KLN3_undoable_transform::current_reasons()
{
    const int s = KLN3_transform_switch(g3_globals());
    return m_reasons[s >= 0 && s < 5 ? s : 0];
}

void KLN3_undoable_transform::clear_copies()
{
    for (int k = 0; k < 5; ++k) {
        m_transforms[k].set_identity();
        m_offsets[k][0] = 0.0;
        m_offsets[k][1] = 0.0;
    }
}

void KLN3_undoable_transform::set_current_before_rigid(const KLN3_transform_3d* x)
{
    KLN3_copy_optional_transform(&m_current_before_rigid, x);
}

void KLN3_undoable_transform::set_inter_before_rigid(const KLN3_transform_3d* x)
{
    KLN3_copy_optional_transform(&m_inter_before_rigid, x);
}

void KLN3_undoable_transform::reset_cbr_for_identity()
{
    if (at_start())
        set_current_before_rigid(nullptr);
    else
        set_current_before_rigid(m_inter_before_rigid);
}

bool KLN3_undoable_transform::dynamic_undo() const
{
    const KLN3_g3_unshared_globals* g = g3_globals().g3_unshared();
    return g && g->dynamic_undo_enabled && (m_flags & dynamic_undo_bit) != 0;
}

int KLN3_undoable_transform::transform_reasons() const
{
    const int s = KLN3_transform_switch(g3_globals());
    return m_reasons[s >= 0 && s < 5 ? s : 0];
}

void KLN3_undoable_transform::update_transform_reasons(KLN3_transform_reason r)
{
    current_reasons() |= r;
}

bool KLN3_undoable_transform::source_of_transform(KLN3_transform_reason r) const
{
    return (transform_reasons() & r) != 0;
}

KLN3_transform_3d* KLN3_undoable_transform::my_transform()
{
    const int k = current_slot();
    return k < 0 ? nullptr : &m_transforms[k];
}

double* KLN3_undoable_transform::my_intf_offset(int i)
{
    const int k = current_slot();
    return k < 0 ? nullptr : &m_offsets[k][i];
}

// The virtual operations.

void KLN3_undoable_transform::reset_all_transforms()
{
    clear_copies();
    set_current_before_rigid(nullptr);
    set_inter_before_rigid(nullptr);
    set_at_start();
}

const KLN3_transform_3d* KLN3_undoable_transform::transform() const
{
    const int k = current_slot();
    return k < 0 ? nullptr : &m_transforms[k];
}

const KLN3_transform_3d* KLN3_undoable_transform::current_before_rigid() const
{
    return m_current_before_rigid;
}

const KLN3_set_g_node* KLN3_undoable_transform::set() const
{
    return nullptr;
}

const double* KLN3_undoable_transform::intf_offset(int i) const
{
    const int k = current_slot();
    return k < 0 ? nullptr : &m_offsets[k][i];
}

void KLN3_undoable_transform::set_transform(const KLN3_transform_3d* x)
{
    const int k = current_slot();
    if (k < 0 || x == &m_transforms[k])
        return;
    if (x)
        m_transforms[k] = *x;
    current_reasons() |= KLN3_TRANSFORM_REASON_SET;
}

void KLN3_undoable_transform::set_intf_offset(double x, int i)
{
    const int k = current_slot();
    if (k >= 0)
        m_offsets[k][i] = x;
}

void KLN3_undoable_transform::set_drag_transform(const KLN3_transform_3d* x,
                                                 const KLN3_transform_3d* y,
                                                 KLN3_transform_reason r)
{
    const int k = current_slot();
    if (k < 0)
        return;
    KLN3_transform_3d& t = m_transforms[k];
    if (at_start()) {
        t = *x * t;
    } else if (dynamic_undo()) {
        if (y) {
            t = *y * t;
        } else {
            const KLN3_transform_3d& back =
                m_inter_before_rigid ? *m_inter_before_rigid : m_transforms[KLN3_inter_slot];
            t = (*x * back.inverse()) * t;
        }
    } else {
        t = *x * t;
    }
    current_reasons() |= r;
}

void KLN3_undoable_transform::get_transform_for_dynamic_undo(const KLN3_transform_3d* x,
                                                             KLN3_transform_3d* out) const
{
    if (!dynamic_undo())
        return;
    const KLN3_transform_3d& back =
        m_inter_before_rigid ? *m_inter_before_rigid : m_transforms[KLN3_inter_slot];
    *out = *x * back.inverse();
}

bool KLN3_undoable_transform::independent_transform() const
{
    return true;
}

void KLN3_undoable_transform::set_at_first()
{
    const int k = current_slot();
    if (k < 0)
        return;
    if (at_start()) {
        m_transforms[k].set_identity();
        m_offsets[k][0] = 0.0;
        m_offsets[k][1] = 0.0;
    } else {
        m_transforms[k] = m_transforms[KLN3_inter_slot].inverse();
        m_offsets[k][0] = -m_offsets[KLN3_inter_slot][0];
        m_offsets[k][1] = -m_offsets[KLN3_inter_slot][1];
    }
    if (KLN3_transform_switch(g3_globals()) == KLN3_AT_NORMAL)
        set_current_before_rigid(nullptr);
    current_reasons() |= KLN3_TRANSFORM_REASON_AT_FIRST;
}

void KLN3_undoable_transform::set_at_identity()
{
    const int k = current_slot();
    if (k < 0)
        return;
    m_transforms[k].set_identity();
    m_offsets[k][0] = 0.0;
    m_offsets[k][1] = 0.0;
    if (KLN3_transform_switch(g3_globals()) == KLN3_AT_NORMAL)
        reset_cbr_for_identity();
    current_reasons() |= KLN3_TRANSFORM_REASON_AT_IDENTITY;
}

void KLN3_undoable_transform::set_at_zero_translation()
{
    const int k = current_slot();
    if (k < 0)
        return;
    m_transforms[k].set_identity_translation();
    if (KLN3_transform_switch(g3_globals()) == KLN3_AT_NORMAL)
        reset_cbr_for_identity();
    current_reasons() |= KLN3_TRANSFORM_REASON_ZERO_TRANSLATION;
}

void KLN3_undoable_transform::set_for_propagation_calc(const KLN3_undoable_transform* other)
{
    const int k = current_slot();
    if (k < 0)
        return;
    if (other->dynamic_undo()) {
        if (!other->will_get_rigid()) {
            set_at_identity();
            return;
        }
        if (!got_rigid())
            return;
        m_transforms[k].set_identity();
        m_offsets[k][0] = 0.0;
        m_offsets[k][1] = 0.0;
        if (m_inter_before_rigid)
            m_transforms[k] = *m_inter_before_rigid * m_transforms[KLN3_inter_slot].inverse();
    } else {
        set_at_first();
    }
}

void KLN3_undoable_transform::reset_for_resolve()
{
    clear_copies();
    for (int s = 0; s < 5; ++s)
        m_reasons[s] = 0;
    set_current_before_rigid(nullptr);
    set_inter_before_rigid(nullptr);
    m_flags = 0;
}

void KLN3_undoable_transform::apply_computation_undo()
{
    const int k = current_slot();
    if (k < 0 || at_start())
        return;
    KLN3_transform_3d& t = m_transforms[k];
    const KLN3_transform_3d& inter = m_transforms[KLN3_inter_slot];
    if (dynamic_undo()) {
        if (m_inter_before_rigid)
            t = *m_inter_before_rigid * inter.inverse() * t;
        current_reasons() = KLN3_TRANSFORM_REASON_COMPUTATION_UNDO;
    } else {
        t = inter.inverse() * t;
        m_offsets[k][0] -= m_offsets[KLN3_inter_slot][0];
        m_offsets[k][1] -= m_offsets[KLN3_inter_slot][1];
        current_reasons() = KLN3_TRANSFORM_REASON_AT_FIRST;
    }
}

void KLN3_undoable_transform::reset_for_compute()
{
    const int s = KLN3_transform_switch(g3_globals());
    const int k = KLN3_at_status_slot(s);
    if (s == KLN3_AT_NORMAL || s == KLN3_AT_ENQUIRY) {
        m_transforms[k].set_identity();
        m_offsets[k][0] = 0.0;
        m_offsets[k][1] = 0.0;
        m_reasons[s] = 0;
        reset_got_rigid();
        if (s == KLN3_AT_NORMAL)
            set_current_before_rigid(nullptr);
    } else if (s == KLN3_AT_JIGGLED || s == KLN3_AT_JIGGLED_DIMENSIONS) {
        const int n = KLN3_at_status_slot(KLN3_AT_NORMAL);
        m_transforms[k] = m_transforms[n];
        m_offsets[k][0] = m_offsets[n][0];
        m_offsets[k][1] = m_offsets[n][1];
    }
    // Only the re-computations (statuses 2 and 3) can find got rigid still set.
    if (got_rigid())
        set_will_get_rigid();
}

void KLN3_undoable_transform::toggle_with_start()
{
    const int k = current_slot();
    if (k < 0)
        return;
    KLN3_transform_3d& t = m_transforms[k];
    double* o = m_offsets[k];
    if (!at_start()) {
        t = t * m_transforms[KLN3_inter_slot];
        o[0] += m_offsets[KLN3_inter_slot][0];
        o[1] += m_offsets[KLN3_inter_slot][1];
        set_at_start();
    }
    t = t.inverse();
    o[0] = -o[0];
    o[1] = -o[1];
    toggle_invert();
}

void KLN3_undoable_transform::toggle_with_inter()
{
    const int k = current_slot();
    // After an undo to the start the last evaluation cannot be undone.
    if (k < 0 || invert())
        return;
    KLN3_transform_3d& t = m_transforms[k];
    KLN3_transform_3d& inter = m_transforms[KLN3_inter_slot];
    double* o = m_offsets[k];
    double* oi = m_offsets[KLN3_inter_slot];
    if (at_start()) {
        t = t * inter.inverse();
        o[0] -= oi[0];
        o[1] -= oi[1];
        reset_at_start();
    }
    inter = t * inter;
    oi[0] += o[0];
    oi[1] += o[1];
    std::swap(m_current_before_rigid, m_inter_before_rigid);
    t = t.inverse();
    o[0] = -o[0];
    o[1] = -o[1];
}

void KLN3_undoable_transform::set_inter_from_current()
{
    const int k = current_slot();
    if (k < 0)
        return;
    KLN3_transform_3d x = m_transforms[k];
    double o0 = m_offsets[k][0];
    double o1 = m_offsets[k][1];
    if (invert()) {
        x = x.inverse();
        o0 = -o0;
        o1 = -o1;
    }
    KLN3_transform_3d& inter = m_transforms[KLN3_inter_slot];
    double* oi = m_offsets[KLN3_inter_slot];
    if (at_start()) {
        inter = x;
        oi[0] = o0;
        oi[1] = o1;
    } else {
        inter = x * inter;
        oi[0] += o0;
        oi[1] += o1;
    }
    set_inter_before_rigid(m_current_before_rigid);
    if (!(at_start() && invert()))
        reset_at_start();
    reset_invert();
}

void KLN3_undoable_transform::update_inter(KLN3_transform_3d& x)
{
    m_transforms[KLN3_inter_slot] = x * m_transforms[KLN3_inter_slot];
}

KLN3_transform_3d KLN3_undoable_transform::transform_from_start() const
{
    const KLN3_transform_3d* t = transform();
    return (t ? *t : identity_transform()) * m_transforms[KLN3_inter_slot];
}

void KLN3_undoable_transform::invert_transform()
{
    const KLN3_transform_3d* t = transform();
    if (!t)
        return;
    const KLN3_transform_3d inverse = t->inverse();
    set_transform(&inverse);
}

void KLN3_undoable_transform::concatenate_transform(const KLN3_transform_3d* x,
                                                    KLN3_transform_reason r)
{
    const int k = current_slot();
    if (k < 0)
        return;
    m_transforms[k] = *x * m_transforms[k];
    current_reasons() |= r;
}

void KLN3_undoable_transform::concatenate_rigid(const KLN3_transform_3d* x)
{
    const int k = current_slot();
    if (k < 0)
        return;
    KLN3_transform_3d& t = m_transforms[k];
    // The first rigid move of a dynamic evaluation records where the
    // geometry stood before it.
    if (KLN3_transform_switch(g3_globals()) == KLN3_AT_NORMAL && dynamic_undo() &&
        !m_current_before_rigid) {
        if (at_start()) {
            set_current_before_rigid(&t);
        } else if (!got_rigid()) {
            set_got_rigid();
            const KLN3_transform_3d from_start = t * m_transforms[KLN3_inter_slot];
            set_current_before_rigid(&from_start);
        }
    }
    t = *x * t;
    current_reasons() |= KLN3_TRANSFORM_REASON_RIGID;
}

void KLN3_undoable_transform::set_rigid(const KLN3_transform_3d* x)
{
    if (KLN3_transform_switch(g3_globals()) == KLN3_AT_NORMAL && dynamic_undo())
        set_current_before_rigid(x);
}

void KLN3_undoable_transform::concatenate_offset(double x, int i)
{
    const int k = current_slot();
    if (k >= 0)
        m_offsets[k][i] += x;
}

void KLN3_undoable_transform::transform_for_propagation_onto_set(
    const KLN3_undoable_transform* other, KLN3_transform_3d* out) const
{
    const KLN3_transform_3d* tp = transform();
    const KLN3_transform_3d& t = tp ? *tp : identity_transform();
    const KLN3_transform_3d& inter = m_transforms[KLN3_inter_slot];
    if (!last_chance_solved() && !other->last_chance_solved())
        *out = t * inter;
    else if (at_start())
        *out = t;
    else if (other->dynamic_undo())
        *out = m_inter_before_rigid ? t * (inter * m_inter_before_rigid->inverse()) : t;
    else
        *out = t * inter;
}

void KLN3_undoable_transform::no_set_transform_for_propagation_onto(
    const KLN3_undoable_transform* other, KLN3_transform_3d* out) const
{
    const KLN3_transform_3d* tp = transform();
    const KLN3_transform_3d& t = tp ? *tp : identity_transform();
    if (at_start())
        *out = t;
    else if (other->dynamic_undo())
        *out = other->m_inter_before_rigid
                   ? t * (other->m_transforms[KLN3_inter_slot] *
                          other->m_inter_before_rigid->inverse())
                   : t;
    else
        *out = t * m_transforms[KLN3_inter_slot];
}

void KLN3_undoable_transform::set_non_computed_transform()
{
    const int k = current_slot();
    if (k < 0)
        return;
    if (m_current_before_rigid) {
        m_transforms[k] = *m_current_before_rigid * m_transforms[KLN3_inter_slot].inverse();
        m_offsets[k][0] = -m_offsets[KLN3_inter_slot][0];
        m_offsets[k][1] = -m_offsets[KLN3_inter_slot][1];
    } else {
        m_transforms[k].set_identity();
        m_offsets[k][0] = 0.0;
        m_offsets[k][1] = 0.0;
    }
    current_reasons() |= KLN3_TRANSFORM_REASON_NON_COMPUTED;
}
