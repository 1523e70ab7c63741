#ifndef KLN3_ANALYSIS_UNDOABLE_DOUBLE_H
#define KLN3_ANALYSIS_UNDOABLE_DOUBLE_H

// The additive counterparts of the undoable transform: a number and a
// position kept in five entries (normal, jiggled, inter, jiggled dimensions,
// enquiry), selected by the system's transform switch, with the same undo
// and redo by toggling; a product becomes a sum and an inverse a negation.
// Also the plain five-entry arrays of positions and directions that row
// evaluation keeps per state, with the accessors that pick the current entry.

#include "kln3/analysis/at_status.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"

class KLN3_g3_globals;

// The offset of a value in each state. A number's value is its host value
// plus the offset of the current status, or the host value alone under
// switch 0.
class KLN3_API KLN3_undoable_double {
public:
    static constexpr int dynamic_undo_bit = 0x1;
    static constexpr int at_start_bit = 0x2;
    static constexpr int invert_bit = 0x4;

    KLN3_undoable_double();
    KLN3_undoable_double(const KLN3_undoable_double& other);
    KLN3_undoable_double& operator=(const KLN3_undoable_double& other);
    virtual ~KLN3_undoable_double();

    // The current entry; null under switch 0 (my_offset writes it).
    const double* offset(const KLN3_g3_globals& g) const;
    double* my_offset(const KLN3_g3_globals& g);
    void set_offset(const KLN3_g3_globals& g, double x);
    void concatenate_offset(const KLN3_g3_globals& g, double x);
    // Every entry x; the flags are kept.
    void set_all(double x);

    // Every entry 0 and at start set, the other flags kept.
    void reset_all_transforms();
    // Back to the state of a new object.
    void reset_for_resolve();
    void reset_for_compute(const KLN3_g3_globals& g);
    void set_at_first(const KLN3_g3_globals& g);
    void set_at_identity(const KLN3_g3_globals& g);
    void set_inter_from_current(const KLN3_g3_globals& g);
    void toggle_with_start(const KLN3_g3_globals& g);
    void toggle_with_inter(const KLN3_g3_globals& g);

    bool dynamic_undo(const KLN3_g3_globals& g) const;
    void use_dynamic_undo(const KLN3_g3_globals&) { m_flags |= dynamic_undo_bit; }

    bool at_start() const { return (m_flags & at_start_bit) != 0; }
    void set_at_start() { m_flags |= at_start_bit; }
    void reset_at_start() { m_flags &= ~at_start_bit; }
    bool invert() const { return (m_flags & invert_bit) != 0; }
    void set_invert() { m_flags |= invert_bit; }
    void reset_invert() { m_flags &= ~invert_bit; }
    void toggle_invert() { m_flags ^= invert_bit; }

    // Entry k in the stored order (2 is the inter entry).
    double entry(int k) const { return m_values[k]; }

private:
    double m_values[5];
    int m_flags;
};

// A position kept in five entries with the same bookkeeping, component by
// component.
class KLN3_API KLN3_undoable_vec_3d {
public:
    static constexpr int dynamic_undo_bit = 0x1;
    static constexpr int at_start_bit = 0x2;
    static constexpr int invert_bit = 0x4;

    // Five zero vectors, flags clear.
    KLN3_undoable_vec_3d();

    // The current entry; null under switch 0.
    const KLN3_vec_3d* offset(const KLN3_g3_globals& g) const;
    // Five zero vectors, at start set.
    void reset_all();
    // Five zero vectors, flags clear.
    void reset_for_resolve();
    void concatenate_offset(const KLN3_g3_globals& g, const KLN3_vec_3d& v);
    void set_at_identity(const KLN3_g3_globals& g);
    void set_inter_from_current(const KLN3_g3_globals& g);
    void toggle_with_inter(const KLN3_g3_globals& g);
    void toggle_with_start(const KLN3_g3_globals& g);
    void use_dynamic_undo() { m_flags |= dynamic_undo_bit; }

    bool at_start() const { return (m_flags & at_start_bit) != 0; }
    bool invert() const { return (m_flags & invert_bit) != 0; }
    const KLN3_vec_3d& entry(int k) const { return m_values[k]; }

private:
    void set_all_zero();

    KLN3_vec_3d m_values[5];
    int m_flags;
};

// The entry of the current status in a five-entry array; null under switch 0.
KLN3_API KLN3_vec_3d* KLN3_at_status_vec(KLN3_vec_3d (&entries)[5], const KLN3_g3_globals& g);
KLN3_API const KLN3_vec_3d* KLN3_at_status_vec(const KLN3_vec_3d (&entries)[5],
                                               const KLN3_g3_globals& g);
KLN3_API KLN3_dir_3d* KLN3_at_status_dir(KLN3_dir_3d (&entries)[5], const KLN3_g3_globals& g);
KLN3_API const KLN3_dir_3d* KLN3_at_status_dir(const KLN3_dir_3d (&entries)[5],
                                               const KLN3_g3_globals& g);
// The current entry takes v's coordinates (nothing under switch 0 or when v
// is that entry).
KLN3_API void KLN3_set_at_status_vec(KLN3_vec_3d (&entries)[5], const KLN3_g3_globals& g,
                                     const KLN3_vec_3d& v);
// The current entry is assigned v by direction assignment.
KLN3_API void KLN3_set_at_status_dir(KLN3_dir_3d (&entries)[5], const KLN3_g3_globals& g,
                                     const KLN3_dir_3d& v);
// Every entry is assigned v by direction assignment; an entry that is v is skipped.
KLN3_API void KLN3_set_all_at_status_dir(KLN3_dir_3d (&entries)[5], const KLN3_dir_3d& v);

#endif
