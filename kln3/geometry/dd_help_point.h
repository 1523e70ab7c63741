#ifndef KLN3_GEOMETRY_DD_HELP_POINT_H
#define KLN3_GEOMETRY_DD_HELP_POINT_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/globals.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/vec_3d.h"
#include "kln3/analysis/undoable_double.h"
#include "kln3/base/cir_3d.h"
#include "kln3/geometry/help_point.h"

class KLN3_geo_3d;
class KLN3_geometry;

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

    // Whether the current value differs from the base value, compared as
    // help points on g.
    bool help_point_moved(KLN3_geometry* g, bool tight, KLN3_which_params which);

protected:
    bool first_locked() const { return m_lock_first == 1 || m_compute_lock_first == 1; }
    bool second_locked() const { return m_lock_second == 1 || m_compute_lock_second == 1; }
    // t folded into g's range unless the help point is unmapped on a curve
    // of unbounded range.
    double mapped(KLN3_geometry* g, double t) const;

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

protected:
    // The base plus the offset of the copy in force.
    KLN3_vec_3d offset_vector() const;

    KLN3_vec_3d m_original_vector;
    KLN3_undoable_vec_3d m_vector_offsets;
};

// A curve parameter: the base plus an offset per transform copy.
class KLN3_API KLN3_dd_help_parameter : public virtual KLN3_dd_help_point {
public:
    KLN3_dd_help_parameter(KLN3_g3_globals& g, KLN3_geometry* geometry, double t = 0.0);
    KLN3_dd_help_parameter(const KLN3_dd_help_parameter&) = default;
    ~KLN3_dd_help_parameter() override = default;

    bool is_help_parameter() const override { return true; }
    bool has_parameter() const override { return true; }
    // The curve point at the current parameter.
    KLN3_vec_3d vector() override;
    double parameter() override;
    void set_original_parameter(double t) override;
    void initialise_from(KLN3_help_point* h) override;
    // Moves to t (mapped) unless the parameter is locked.
    void set_help_parameter(double t) override;
    void set_help_point(KLN3_help_point* h, KLN3_geometry* frame) override;
    void commit_current() override;
    // Steps the parameter away from where it is, within bounded limits.
    bool jiggle(double amount) override;
    void write_current(KLN3_help_point* h) override;
    void write_original(KLN3_help_point* h) override;
    double original_parameter() override { return m_original_parameter; }
    void use_dynamic_undo() override;
    void reset_for_resolve() override;
    void reset_for_compute() override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    void set_at_identity() override;
    void set_inter_from_current() override;
    void reset_all_transforms() override;
    bool locked() const override { return first_locked(); }

    KLN3_geometry* geometry() const { return m_geometry; }
    const KLN3_undoable_double& parameter_offsets() const { return m_parameter_offsets; }

protected:
    double current_parameter() const;

    double m_original_parameter;
    KLN3_undoable_double m_parameter_offsets;
    KLN3_geometry* m_geometry;
};

// An angle on a circle. The circle and the position at the last commit let
// the base be found again after the circle moved.
class KLN3_API KLN3_dd_circle_help : public KLN3_dd_help_parameter {
public:
    KLN3_dd_circle_help(KLN3_g3_globals& g, KLN3_geometry* geometry);
    KLN3_dd_circle_help(const KLN3_dd_circle_help&) = default;
    ~KLN3_dd_circle_help() override = default;

    bool is_help_parameter() const override { return false; }
    bool is_circle_help() const override { return true; }
    // The point at the current angle on the geometry's circle.
    KLN3_vec_3d vector() override;
    void set_original_vector(const KLN3_vec_3d& p) override;
    void set_original_vector_unapplied(const KLN3_vec_3d& p) override;
    void resnap_original() override;
    void initialise_from(KLN3_help_point* h) override;
    void set_help_vector(const KLN3_vec_3d& p, KLN3_geometry* frame) override;
    void set_help_point(KLN3_help_point* h, KLN3_geometry* frame) override;
    void commit_current() override;
    void write_current(KLN3_help_point* h) override;
    void write_original(KLN3_help_point* h) override;
    KLN3_vec_3d original_vector() override { return m_original_vector; }

    const KLN3_vec_3d& committed_vector() const { return m_committed_vector; }
    const KLN3_cir_3d& committed_circle() const { return m_committed_circle; }

private:
    KLN3_cir_3d circle() const;
    // The mapped angle of p on the geometry's circle.
    double angle_of(const KLN3_vec_3d& p) const;

    KLN3_vec_3d m_original_vector;
    KLN3_vec_3d m_committed_vector;
    KLN3_cir_3d m_committed_circle;
};

// A parameter on an ellipse and a position.
class KLN3_API KLN3_dd_help_parameter_vector : public KLN3_dd_help_parameter, public KLN3_dd_help_vector {
public:
    KLN3_dd_help_parameter_vector(KLN3_g3_globals& g, KLN3_geometry* geometry);
    KLN3_dd_help_parameter_vector(const KLN3_dd_help_parameter_vector&) = default;
    ~KLN3_dd_help_parameter_vector() override = default;

    bool is_help_vector() const override { return true; }
    bool is_help_parameter() const override { return true; }
    bool is_parameter_vector() const override { return true; }
    bool has_vector() const override { return true; }
    bool has_parameter() const override { return true; }
    // The curve point at the current parameter.
    KLN3_vec_3d vector() override;
    double parameter() override { return current_parameter(); }
    void set_original_vector(const KLN3_vec_3d& p) override;
    void set_original_vector_unapplied(const KLN3_vec_3d& p) override;
    void initialise_from(KLN3_help_point* h) override;
    void set_help_parameter(double t) override { KLN3_dd_help_parameter::set_help_parameter(t); }
    void set_help_vector(const KLN3_vec_3d& p, KLN3_geometry* frame) override;
    void set_help_point(KLN3_help_point* h, KLN3_geometry* frame) override;
    void commit_current() override;
    bool jiggle(double amount) override { return KLN3_dd_help_parameter::jiggle(amount); }
    void write_current(KLN3_help_point* h) override;
    void write_original(KLN3_help_point* h) override;
    KLN3_vec_3d original_vector() override { return m_original_vector; }
    double original_parameter() override { return m_original_parameter; }
    void reset_vector_for_resolve() override { m_vector_offsets.reset_for_resolve(); }
    void use_dynamic_undo() override;
    void reset_for_resolve() override;
    void reset_for_compute() override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    void set_at_identity() override;
    void set_inter_from_current() override;
    void reset_all_transforms() override;
    bool locked() const override { return first_locked(); }
};

// A position and the profile parameter on a sweep surface.
class KLN3_API KLN3_dd_sweep_help : public KLN3_dd_help_vector, public KLN3_dd_help_parameter {
public:
    KLN3_dd_sweep_help(KLN3_g3_globals& g, KLN3_geometry* geometry);
    KLN3_dd_sweep_help(const KLN3_dd_sweep_help&) = default;
    ~KLN3_dd_sweep_help() override = default;

    bool is_help_vector() const override { return true; }
    bool is_help_parameter() const override { return true; }
    bool is_sweep_help() const override { return true; }
    bool has_vector() const override { return true; }
    bool has_parameter() const override { return true; }
    KLN3_vec_3d vector() override { return offset_vector(); }
    double parameter() override { return current_parameter(); }
    void set_original_vector(const KLN3_vec_3d& p) override { m_original_vector = p; }
    void set_original_vector_unapplied(const KLN3_vec_3d& p) override { m_original_vector = p; }
    void initialise_from(KLN3_help_point* h) override;
    void set_help_parameter(double t) override { KLN3_dd_help_parameter::set_help_parameter(t); }
    void set_help_vector(const KLN3_vec_3d&, KLN3_geometry*) override {}
    void set_help_point(KLN3_help_point* h, KLN3_geometry* frame) override;
    void commit_current() override;
    bool jiggle(double amount) override { return KLN3_dd_help_parameter::jiggle(amount); }
    void write_current(KLN3_help_point* h) override;
    void write_original(KLN3_help_point* h) override;
    KLN3_vec_3d original_vector() override { return m_original_vector; }
    double original_parameter() override { return m_original_parameter; }
    void reset_vector_for_resolve() override { m_vector_offsets.reset_for_resolve(); }
    void use_dynamic_undo() override;
    void reset_for_resolve() override;
    void reset_for_compute() override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    void set_at_identity() override;
    void set_inter_from_current() override;
    void reset_all_transforms() override;
    bool locked() const override { return first_locked(); }
};

// Two surface parameters.
class KLN3_API KLN3_dd_uv_help : public virtual KLN3_dd_help_point {
public:
    KLN3_dd_uv_help(KLN3_g3_globals& g, KLN3_geometry* geometry, double u = 0.0, double v = 0.0);
    KLN3_dd_uv_help(const KLN3_dd_uv_help&) = default;
    ~KLN3_dd_uv_help() override = default;

    bool is_uv_help() const override { return true; }
    bool has_uv_parameters() const override { return true; }
    // The surface point at the current parameters.
    KLN3_vec_3d vector() override;
    void uv_parameters(double* u, double* v, KLN3_geometry* frame) override;
    void set_original_uv(double u, double v, KLN3_geometry* frame) override;
    void initialise_from(KLN3_help_point* h) override;
    void set_help_point(KLN3_help_point* h, KLN3_geometry* frame) override;
    // Moves to (u, v); a locked coordinate keeps its current value.
    void set_help_uv_parameters(double u, double v, KLN3_geometry* frame) override;
    void commit_current() override;
    bool jiggle(double amount) override;
    void write_current(KLN3_help_point* h) override;
    void write_original(KLN3_help_point* h) override;
    void original_uv(double* u, double* v) override;
    void use_dynamic_undo() override;
    void reset_for_resolve() override;
    void reset_for_compute() override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    void set_at_identity() override;
    void set_inter_from_current() override;
    void reset_all_transforms() override;
    bool locked() const override { return first_locked() && second_locked(); }

    KLN3_geometry* geometry() const { return m_geometry; }

protected:
    void current_uv(double* u, double* v) const;
    void map_uv(double* u, double* v) const;

    double m_original_u;
    double m_original_v;
    KLN3_undoable_double m_u_offsets;
    KLN3_undoable_double m_v_offsets;
    KLN3_geometry* m_geometry;
};

// Surface parameters of a cone or torus, whose v is the angle about the
// axis: v follows the frame of the geometry it is asked in.
class KLN3_API KLN3_dd_help_uv_vector : public KLN3_dd_uv_help {
public:
    KLN3_dd_help_uv_vector(KLN3_g3_globals& g, KLN3_geometry* geometry);
    KLN3_dd_help_uv_vector(const KLN3_dd_help_uv_vector& other);
    KLN3_dd_help_uv_vector& operator=(const KLN3_dd_help_uv_vector&) = delete;
    ~KLN3_dd_help_uv_vector() override;

    void uv_parameters(double* u, double* v, KLN3_geometry* frame) override;
    void set_original_vector(const KLN3_vec_3d& p) override;
    void set_original_vector_unapplied(const KLN3_vec_3d& p) override;
    void resnap_original() override;
    void set_original_uv(double u, double v, KLN3_geometry* frame) override;
    void set_help_vector(const KLN3_vec_3d& p, KLN3_geometry* frame) override;
    void set_help_point(KLN3_help_point* h, KLN3_geometry* frame) override;
    void set_help_uv_parameters(double u, double v, KLN3_geometry* frame) override;
    void commit_current() override;
    KLN3_vec_3d original_vector() override { return m_original_vector; }

    const KLN3_vec_3d& committed_vector() const { return m_committed_vector; }
    bool has_committed_surface() const { return m_committed_surface != nullptr; }

private:
    // v given in frame's axes as a v of the own geometry.
    double v_from(double v, KLN3_geometry* frame) const;
    // A new primitive of the geometry's cone or torus as it stands, or null.
    KLN3_geo_3d* surface_now() const;

    KLN3_vec_3d m_original_vector;
    KLN3_vec_3d m_committed_vector;
    KLN3_geo_3d* m_committed_surface = nullptr;  // owned
};

// A position and surface parameters on a spin surface.
class KLN3_API KLN3_dd_spin_help : public KLN3_dd_help_vector, public KLN3_dd_uv_help {
public:
    KLN3_dd_spin_help(KLN3_g3_globals& g, KLN3_geometry* geometry);
    KLN3_dd_spin_help(const KLN3_dd_spin_help&) = default;
    ~KLN3_dd_spin_help() override = default;

    bool is_help_vector() const override { return true; }
    bool has_vector() const override { return true; }
    bool is_uv_help() const override { return true; }
    bool has_uv_parameters() const override { return true; }
    KLN3_vec_3d vector() override { return KLN3_dd_uv_help::vector(); }
    // The current u.
    double parameter() override;
    void uv_parameters(double* u, double* v, KLN3_geometry* frame) override
    {
        KLN3_dd_uv_help::uv_parameters(u, v, frame);
    }
    // Stores the position; v becomes its angle about the spin axis.
    void set_original_vector(const KLN3_vec_3d& p) override;
    void set_original_vector_unapplied(const KLN3_vec_3d& p) override { set_original_vector(p); }
    void set_original_parameter(double u) override;
    void set_original_uv(double u, double v, KLN3_geometry* frame) override
    {
        KLN3_dd_uv_help::set_original_uv(u, v, frame);
    }
    void initialise_from(KLN3_help_point* h) override;
    void set_help_vector(const KLN3_vec_3d& p, KLN3_geometry* frame) override
    {
        KLN3_dd_help_vector::set_help_vector(p, frame);
    }
    void set_help_point(KLN3_help_point* h, KLN3_geometry* frame) override
    {
        KLN3_dd_uv_help::set_help_point(h, frame);
    }
    void set_help_uv_parameters(double u, double v, KLN3_geometry* frame) override
    {
        KLN3_dd_uv_help::set_help_uv_parameters(u, v, frame);
    }
    void commit_current() override { KLN3_dd_uv_help::commit_current(); }
    bool jiggle(double amount) override { return KLN3_dd_uv_help::jiggle(amount); }
    void write_current(KLN3_help_point* h) override { KLN3_dd_uv_help::write_current(h); }
    void write_original(KLN3_help_point* h) override { KLN3_dd_uv_help::write_original(h); }
    KLN3_vec_3d original_vector() override { return m_original_vector; }
    void original_uv(double* u, double* v) override { KLN3_dd_uv_help::original_uv(u, v); }
    void reset_vector_for_resolve() override { m_vector_offsets.reset_for_resolve(); }
    void use_dynamic_undo() override;
    void reset_for_resolve() override { KLN3_dd_uv_help::reset_for_resolve(); }
    void reset_for_compute() override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    void set_at_identity() override;
    void set_inter_from_current() override;
    void reset_all_transforms() override;
    bool locked() const override { return first_locked(); }
};

// A new dimension-data help point of the kind that geometry type t takes,
// owned by the caller; null for types that have none.
KLN3_API KLN3_dd_help_point* KLN3_new_dd_help_point(KLN3_geometry* g, KLN3_geometry_type t);

#endif
