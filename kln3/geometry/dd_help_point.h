#ifndef KLN3_GEOMETRY_DD_HELP_POINT_H
#define KLN3_GEOMETRY_DD_HELP_POINT_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/globals.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/vec_3d.h"
#include "kln3/analysis/undoable_double.h"

class KLN3_geometry;
class KLN3_help_point;

// The dimension data's own, undoable form of a help point: a base value and
// one offset per transform copy, so that moving a help point while solving
// never overwrites the value the host gave. The kinds (position, curve
// parameter, surface parameters and their combinations) answer the
// operations below; the base answers neutrally where a kind may not.
class KLN3_API KLN3_dd_help_point : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_dd_help_point(KLN3_g3_globals& g) : KLN3_G3_GLOBALS_ACCESSOR(g) {}
    KLN3_dd_help_point(const KLN3_dd_help_point&) = default;
    KLN3_dd_help_point& operator=(const KLN3_dd_help_point&) = delete;

    virtual ~KLN3_dd_help_point() = default;
    virtual bool is_help_vector() const { return false; }
    virtual bool is_help_parameter() const { return false; }
    virtual bool is_uv_help() const { return false; }
    virtual bool is_circle_help() const { return false; }
    virtual bool is_parameter_vector() const { return false; }
    virtual bool is_sweep_help() const { return false; }
    virtual bool has_vector() const { return false; }
    virtual bool reserved_query() const { return false; }
    virtual bool has_uv_parameters() const { return false; }
    virtual bool has_parameter() const { return false; }
    // The current position, parameter and surface parameters.
    virtual KLN3_vec_3d vector() = 0;
    virtual double parameter() { return 0.0; }
    virtual void uv_parameters(double*, double*, KLN3_geometry*) {}
    // Setting the base values.
    virtual void set_original_vector(const KLN3_vec_3d&) {}
    virtual void set_original_vector_unapplied(const KLN3_vec_3d&) {}
    virtual void resnap_original() {}
    virtual void set_original_parameter(double) {}
    virtual void set_original_uv(double, double, KLN3_geometry*) {}
    virtual void initialise_from(KLN3_help_point*) {}
    // Moving the current values.
    virtual void set_help_parameter(double) {}
    virtual void set_help_vector(const KLN3_vec_3d&, KLN3_geometry*) {}
    virtual void set_help_point(KLN3_help_point*, KLN3_geometry*) {}
    virtual void set_help_uv_parameters(double, double, KLN3_geometry*) {}
    // The current values become the base values.
    virtual void commit_current() {}
    virtual bool jiggle(double) { return false; }
    virtual void write_current(KLN3_help_point* h) = 0;
    virtual void write_original(KLN3_help_point* h) = 0;
    virtual KLN3_vec_3d original_vector() { return vector(); }
    virtual double original_parameter() { return 0.0; }
    virtual void original_uv(double*, double*) {}
    virtual void reset_vector_for_resolve() {}
    // The undo steps, applied to every offset of the kind.
    virtual void use_dynamic_undo() = 0;
    virtual void reset_for_resolve() = 0;
    virtual void reset_for_compute() = 0;
    virtual void toggle_with_start() = 0;
    virtual void toggle_with_inter() = 0;
    virtual void set_at_identity() = 0;
    virtual void set_inter_from_current() = 0;
    virtual void reset_all_transforms() = 0;
    virtual bool locked() const { return false; }

    // Locks: 1 when the first (or only) or the second parameter is locked,
    // for good or for the current computation.
    int lock_first() const { return m_lock_first; }
    void set_lock_first(int l) { m_lock_first = l; }
    int compute_lock_first() const { return m_compute_lock_first; }
    void set_compute_lock_first(int l) { m_compute_lock_first = l; }
    int lock_second() const { return m_lock_second; }
    void set_lock_second(int l) { m_lock_second = l; }
    int compute_lock_second() const { return m_compute_lock_second; }
    void set_compute_lock_second(int l) { m_compute_lock_second = l; }

    // Curve-length dimensions that refer to the help point; while there are
    // any, its parameters stay unmapped.
    int curve_length_refs() const { return m_curve_length_refs; }
    void add_curve_length_ref() { ++m_curve_length_refs; }
    void remove_curve_length_ref() { --m_curve_length_refs; }

private:
    int m_lock_first = 0;
    int m_compute_lock_first = 0;
    int m_lock_second = 0;
    int m_compute_lock_second = 0;
    int m_curve_length_refs = 0;
};

// A position: the base the host gave plus an offset per transform copy.
class KLN3_API KLN3_dd_help_vector : public virtual KLN3_dd_help_point {
public:
    explicit KLN3_dd_help_vector(KLN3_g3_globals& g) : KLN3_dd_help_point(g), m_original_vector(0.0, 0.0, 0.0) {}
    KLN3_dd_help_vector(const KLN3_dd_help_vector&) = default;
    ~KLN3_dd_help_vector() override = default;

    bool is_help_vector() const override { return true; }
    bool has_vector() const override { return true; }
    // The base plus the offset of the transform copy in force.
    KLN3_vec_3d vector() override;
    void set_original_vector(const KLN3_vec_3d& p) override { m_original_vector = p; }
    void set_original_vector_unapplied(const KLN3_vec_3d& p) override { m_original_vector = p; }
    void initialise_from(KLN3_help_point* h) override;
    // Moves the current position to p, given in frame's current placement
    // when a frame is named.
    void set_help_vector(const KLN3_vec_3d& p, KLN3_geometry* frame) override;
    void set_help_point(KLN3_help_point* h, KLN3_geometry* frame) override;
    void commit_current() override { m_original_vector = vector(); }
    void write_current(KLN3_help_point* h) override;
    void write_original(KLN3_help_point*) override {}
    KLN3_vec_3d original_vector() override { return m_original_vector; }
    void reset_vector_for_resolve() override { m_vector_offsets.reset_for_resolve(); }
    void use_dynamic_undo() override { m_vector_offsets.use_dynamic_undo(); }
    void reset_for_resolve() override { m_vector_offsets.reset_for_resolve(); }
    void reset_for_compute() override;
    void toggle_with_start() override { m_vector_offsets.toggle_with_start(g3_globals()); }
    void toggle_with_inter() override { m_vector_offsets.toggle_with_inter(g3_globals()); }
    void set_at_identity() override { m_vector_offsets.set_at_identity(g3_globals()); }
    void set_inter_from_current() override { m_vector_offsets.set_inter_from_current(g3_globals()); }
    void reset_all_transforms() override { m_vector_offsets.reset_all(); }
    bool locked() const override { return false; }

    const KLN3_undoable_vec_3d& vector_offsets() const { return m_vector_offsets; }

private:
    KLN3_vec_3d m_original_vector;
    KLN3_undoable_vec_3d m_vector_offsets;
};

// A new dimension-data help point of the kind that geometry type t takes,
// owned by the caller; null for types that have none.
KLN3_API KLN3_dd_help_point* KLN3_new_dd_help_point(KLN3_geometry* g, KLN3_geometry_type t);

#endif
