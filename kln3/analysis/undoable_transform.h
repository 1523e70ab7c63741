#ifndef KLN3_ANALYSIS_UNDOABLE_TRANSFORM_H
#define KLN3_ANALYSIS_UNDOABLE_TRANSFORM_H

// The rigid transform that solving applies to one geometry, kept in five
// stored copies: the normal copy (status 1), the jiggled copy (status 2),
// the inter transform, the jiggled-dimensions copy (status 3) and the enquiry
// copy (status 4). The transform switch of the system selects the copy that
// every read and write goes to, so switching moves the whole model between
// solutions without copying anything.
//
// The host's geometry stands at its start position moved by the inter
// transform I; solving moves it further by the current copy T, so T.I is the
// transform from the start. Each evaluation folds T into I; the two toggles
// undo and redo the last evaluation or everything since the start by
// transform algebra on the stored copies.
//
// Two internal-freedom offsets (a radius, a half angle, a pattern value)
// travel with each copy, added where the transforms are composed.

#include "kln3/analysis/at_status.h"
#include "kln3/base/globals.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/include/kln3_export.h"

class KLN3_set_g_node;

// Stores the transform switch of the system that g belongs to. A context
// without per-system geometry globals has no switch, and nothing is stored.
KLN3_API void KLN3_set_transform_switch(KLN3_g3_globals& g, KLN3_at_status s);
// The switch of the system; 0 for a context without per-system globals.
inline KLN3_at_status KLN3_transform_switch(const KLN3_g3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared();
    return i ? i->transform_switch : KLN3_AT_NONE;
}

// Replaces *target with a deep copy of source: a null source frees the target
// and leaves null, an existing target is overwritten in place, a missing one
// is allocated (and stays null when the allocation fails).
KLN3_API void KLN3_copy_optional_transform(KLN3_transform_3d** target,
                                           const KLN3_transform_3d* source);

class KLN3_API KLN3_undoable_transform : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    // Flag bits.
    static constexpr int dynamic_undo_bit = 0x1;      // takes part in an undoable dynamic evaluation
    static constexpr int at_start_bit = 0x2;          // I counts as the identity: T alone is from the start
    static constexpr int invert_bit = 0x4;            // T holds the inverse of the change from the start
    static constexpr int got_rigid_bit = 0x8;         // a rigid move of this evaluation recorded CBR
    static constexpr int last_chance_solved_bit = 0x10;  // placed by last-chance numerical solving
    static constexpr int will_get_rigid_bit = 0x20;   // got a rigid move in the normal compute

    // Every copy the identity, offsets, reasons and flags zero.
    explicit KLN3_undoable_transform(KLN3_g3_globals& g);
    KLN3_undoable_transform(const KLN3_undoable_transform& other);
    KLN3_undoable_transform& operator=(const KLN3_undoable_transform& other);
    void set_from(const KLN3_undoable_transform& other);

    // The virtual operations, in the order of the interface.

    // All copies the identity, offsets 0, CBR and IBR freed, at start set;
    // other flags and the reason words kept.
    virtual void reset_all_transforms();
    // The current copy; null under switch 0 (my_transform writes it).
    virtual const KLN3_transform_3d* transform() const;
    // The transform from the start to where the geometry stood before its
    // first rigid move of a dynamic evaluation, or null.
    virtual const KLN3_transform_3d* current_before_rigid() const;
    // The rigid set whose transform this object follows; none here.
    virtual const KLN3_set_g_node* set() const;
    // The current copy's offset i (0 or 1); null under switch 0.
    virtual const double* intf_offset(int i) const;
    virtual void set_transform(const KLN3_transform_3d* x);
    virtual void set_intf_offset(double x, int i);
    virtual void set_drag_transform(const KLN3_transform_3d* x, const KLN3_transform_3d* y,
                                    KLN3_transform_reason r);
    virtual void get_transform_for_dynamic_undo(const KLN3_transform_3d* x,
                                                KLN3_transform_3d* out) const;
    // Whether the object owns its transforms (true here).
    virtual bool independent_transform() const;
    virtual void set_at_first();
    virtual void set_at_identity();
    virtual void set_at_zero_translation();
    virtual void set_for_propagation_calc(const KLN3_undoable_transform* other);
    // Back to the state of a new object.
    virtual void reset_for_resolve();
    virtual void apply_computation_undo();
    virtual void reset_for_compute();
    // Undo (and on a second call redo) everything since the start.
    virtual void toggle_with_start();
    // Undo (and on a second call redo) the last evaluation.
    virtual void toggle_with_inter();
    // Folds the current copy into the inter transform.
    virtual void set_inter_from_current();
    // I := x.I.
    virtual void update_inter(KLN3_transform_3d& x);
    // T.I, whatever the at-start flag says.
    virtual KLN3_transform_3d transform_from_start() const;
    // set_transform with the inverse of the current copy.
    virtual void invert_transform();
    // T := x.T, and the reason is recorded.
    virtual void concatenate_transform(const KLN3_transform_3d* x, KLN3_transform_reason r);
    virtual void concatenate_rigid(const KLN3_transform_3d* x);
    virtual void set_rigid(const KLN3_transform_3d* x);
    virtual void concatenate_offset(double x, int i);
    virtual void transform_for_propagation_onto_set(const KLN3_undoable_transform* other,
                                                    KLN3_transform_3d* out) const;
    virtual void no_set_transform_for_propagation_onto(const KLN3_undoable_transform* other,
                                                       KLN3_transform_3d* out) const;

    // Frees CBR and IBR. Virtual so that a geometry is always destroyed whole.
    virtual ~KLN3_undoable_transform();

    // Writable twins of transform() and intf_offset(); null under switch 0.
    KLN3_transform_3d* my_transform();
    double* my_intf_offset(int i);

    // Both the system's dynamic-undo switch and this object's flag are set.
    bool dynamic_undo() const;
    void use_dynamic_undo() { m_flags |= dynamic_undo_bit; }

    // The reason word of the current status, or of status s (0 to 4, unchecked).
    int transform_reasons() const;
    int transform_reasons(KLN3_at_status s) const { return m_reasons[s]; }
    void update_transform_reasons(KLN3_transform_reason r);
    // Whether the current reason word shares a bit with r.
    bool source_of_transform(KLN3_transform_reason r) const;

    // T from CBR (or the identity), as if the geometry had not been computed.
    void set_non_computed_transform();

    KLN3_transform_3d inter() const { return m_transforms[KLN3_inter_slot]; }

    bool last_chance_solved() const { return (m_flags & last_chance_solved_bit) != 0; }
    void set_last_chance_solved() { m_flags |= last_chance_solved_bit; }

protected:
    bool at_start() const { return (m_flags & at_start_bit) != 0; }
    void set_at_start() { m_flags |= at_start_bit; }
    void reset_at_start() { m_flags &= ~at_start_bit; }
    bool invert() const { return (m_flags & invert_bit) != 0; }
    void set_invert() { m_flags |= invert_bit; }
    void reset_invert() { m_flags &= ~invert_bit; }
    void toggle_invert() { m_flags ^= invert_bit; }
    bool got_rigid() const { return (m_flags & got_rigid_bit) != 0; }
    void set_got_rigid() { m_flags |= got_rigid_bit; }
    void reset_got_rigid() { m_flags &= ~got_rigid_bit; }
    bool will_get_rigid() const { return (m_flags & will_get_rigid_bit) != 0; }
    void set_will_get_rigid() { m_flags |= will_get_rigid_bit; }

private:
    void set_current_before_rigid(const KLN3_transform_3d* x);
    void set_inter_before_rigid(const KLN3_transform_3d* x);

    // The slot of the current status, or -1 under switch 0.
    int current_slot() const;
    // The reason word of the current status (the status-0 word under switch 0).
    int& current_reasons();
    // Every copy the identity and every offset zero.
    void clear_copies();
    // CBR as set_at_identity leaves it in status 1: freed at start, else IBR's copy.
    void reset_cbr_for_identity();
    void copy_stored_copies(const KLN3_undoable_transform& source);

    KLN3_transform_3d m_transforms[5];
    double m_offsets[5][2];
    int m_flags;
    KLN3_transform_3d* m_current_before_rigid;
    KLN3_transform_3d* m_inter_before_rigid;
    int m_reasons[5];
};

#endif
