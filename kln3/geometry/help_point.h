#ifndef KLN3_GEOMETRY_HELP_POINT_H
#define KLN3_GEOMETRY_HELP_POINT_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/globals.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/alias_type.h"

class KLN3_circle_help_point;
class KLN3_geometry;
class KLN3_help_iso_parameter;
class KLN3_help_parameter;
class KLN3_help_vector;
class KLN3_parameter_vector_help;
class KLN3_sweep_help_point;
class KLN3_uv_help;
class KLN3_uv_vector_help;

// What an equality test of two help points compares on the kinds with two
// parameters: 0 both, 1 the first only (u, or a sweep's profile parameter),
// 2 the second only (v, or a sweep's position), 3 both; above 3 neither.
enum KLN3_which_params : int {
};

// Where on a curve or surface a dimension applies: by a position, a curve
// parameter or a pair of surface parameters, as the geometry needs.
//
// One class plays two roles. A help point that callers hold (the envelope)
// owns one kind object and passes its questions on to it; a kind object is
// itself a help point (through KLN3_null_help) without a kind of its own, and
// answers with the behaviour of its geometry. Copying an envelope clones its
// kind, so two help points never share one; help points are not assigned.
//
// The locks do not stop writes: the owners of a help point read them to
// decide whether it may move. While curve-length dimensions refer to a help
// point it is unmapped: its parameters are not folded back into their range.
class KLN3_API KLN3_help_point : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    // The kind codes that identify() answers.
    enum type : int {
        HELP_VECTOR = 0,
        HELP_PARAMETER = 1,
        CIRCLE_HELP_POINT = 2,
        SWEEP_HELP_POINT = 3,
        PARAMETER_VECTOR_HELP = 4,
        UV_HELP = 5,
        UV_VECTOR_HELP = 6,
        HELP_ISO_PARAMETER = 7
    };

    // An envelope without a kind, unlocked and mapped.
    explicit KLN3_help_point(KLN3_g3_globals& g);
    // An envelope holding the kind that geometry g takes under alias a, at
    // zero values (no kind for the kinds of geometry that have none).
    KLN3_help_point(KLN3_g3_globals& g, KLN3_geometry* geometry, KLN3_alias_type a);
    // Copies the context, the locks and the curve-length references, and
    // gives the copy a clone of the source's kind.
    KLN3_help_point(const KLN3_help_point& other);
    KLN3_help_point& operator=(const KLN3_help_point&) = delete;
    virtual ~KLN3_help_point();

    // A new kind object copied from this one, owned by the caller; null from
    // an envelope.
    virtual KLN3_help_point* clone() const;
    // The geometry that the parameters belong to, or null.
    virtual KLN3_geometry* parametric() const;
    virtual KLN3_vec_3d vector();
    virtual double parameter() const;
    virtual double parameter_tol(bool tight) const;
    virtual void uv_parameters(double* u, double* v) const;
    virtual bool has_parameter() const;
    virtual bool has_uv_parameters() const;
    virtual bool has_vector() const;
    virtual void set_value(double t);
    virtual void set_value(const KLN3_vec_3d& p);
    // Takes the other help point's value.
    virtual void set_value(KLN3_help_point* other);
    virtual void set_uv_values(double u, double v);
    virtual bool equal(KLN3_help_point* other, bool tight, KLN3_which_params which);
    virtual bool equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params which);
    virtual type identify() const;
    // Sets the parameters from a position.
    virtual void find_parameters_of_vector(const KLN3_vec_3d& p);
    // True while the lock or the compute lock is set (never passed on).
    virtual bool locked() const { return m_lock != 0 || m_compute_lock != 0; }
    // The kind (or its part) of the asked class, or null.
    virtual KLN3_help_vector* help_vector();
    virtual KLN3_help_parameter* help_parameter();
    virtual KLN3_sweep_help_point* sweep_help();
    virtual KLN3_circle_help_point* circle_help();
    virtual KLN3_parameter_vector_help* parameter_vector();
    virtual KLN3_uv_help* uv_help();
    virtual KLN3_uv_vector_help* uv_vector_help();
    virtual KLN3_help_iso_parameter* help_iso_parameter();

    // Locks: 0 unlocked, 1 locked, 2 locked in u only.
    void lock() { m_lock = 1; }
    void lock_u() { m_lock = 2; }
    void unlock() { m_lock = 0; }
    void lock_for_compute() { m_compute_lock = 1; }
    void lock_u_for_compute() { m_compute_lock = 2; }
    void unlock_for_compute() { m_compute_lock = 0; }

    // One more, or one less, curve-length reference, on this object and every
    // object down its kind chain.
    void add_curve_length_ref();
    void remove_curve_length_ref();
    bool unmapped() const { return m_curve_length_refs > 0; }

protected:
    // Hands the envelope its kind object, deleting the one it had.
    void set_kind(KLN3_help_point* kind);

    // The tolerance of a position test: the linear accuracy when tight, else
    // the linear resolution.
    double position_tolerance(bool tight) const;

private:
    KLN3_help_point* m_kind = nullptr;  // owned
    int m_lock = 0;
    int m_compute_lock = 0;
    int m_curve_length_refs = 0;
};

// The kind that stores nothing; every kind derives from it (virtually, so that
// a kind combining two others has one help-point part). Each concrete kind
// names itself through identify().
class KLN3_API KLN3_null_help : public KLN3_help_point {
public:
    explicit KLN3_null_help(KLN3_g3_globals& g) : KLN3_help_point(g) {}
    KLN3_null_help(const KLN3_null_help& other) : KLN3_help_point(other) {}
    ~KLN3_null_help() override = default;

    KLN3_help_point* clone() const override { return nullptr; }
    KLN3_geometry* parametric() const override { return nullptr; }
    double parameter() const override { return 0.0; }
    double parameter_tol(bool tight) const override;
    void uv_parameters(double*, double*) const override {}
    bool has_parameter() const override { return false; }
    bool has_uv_parameters() const override { return false; }
    bool has_vector() const override { return false; }
    void set_value(double) override {}
    void set_value(const KLN3_vec_3d&) override {}
    using KLN3_help_point::set_value;
    void set_uv_values(double, double) override {}
    bool equal(KLN3_help_point*, bool, KLN3_which_params) override { return false; }
    type identify() const override = 0;
    void find_parameters_of_vector(const KLN3_vec_3d&) override {}
    KLN3_help_vector* help_vector() override { return nullptr; }
    KLN3_help_parameter* help_parameter() override { return nullptr; }
    KLN3_sweep_help_point* sweep_help() override { return nullptr; }
    KLN3_circle_help_point* circle_help() override { return nullptr; }
    KLN3_parameter_vector_help* parameter_vector() override { return nullptr; }
    KLN3_uv_help* uv_help() override { return nullptr; }
    KLN3_uv_vector_help* uv_vector_help() override { return nullptr; }
    KLN3_help_iso_parameter* help_iso_parameter() override { return nullptr; }
};

// A help point given by a position: for points, lines, planes, cylinders and
// spheres, and the position part of the kinds that also carry a parameter.
class KLN3_API KLN3_help_vector : public virtual KLN3_null_help {
public:
    // At the origin.
    explicit KLN3_help_vector(KLN3_g3_globals& g);
    KLN3_help_vector(KLN3_g3_globals& g, const KLN3_vec_3d& p);
    KLN3_help_vector(const KLN3_help_vector& other);
    KLN3_help_vector(KLN3_help_vector&& other);
    ~KLN3_help_vector() override = default;

    KLN3_help_point* clone() const override { return new KLN3_help_vector(*this); }
    KLN3_geometry* parametric() const override { return nullptr; }
    KLN3_vec_3d vector() override { return m_vector; }
    bool has_vector() const override { return true; }
    void set_value(double) override {}
    void set_value(const KLN3_vec_3d& p) override { m_vector = p; }
    void set_value(KLN3_help_point* other) override;
    void set_uv_values(double, double) override {}
    // True when other has a position closer than the tolerance to this one.
    bool equal(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    bool equal_parameter(KLN3_help_point*, bool, KLN3_which_params) override { return true; }
    type identify() const override { return HELP_VECTOR; }
    void find_parameters_of_vector(const KLN3_vec_3d& p) override { set_value(p); }
    KLN3_help_vector* help_vector() override { return this; }

private:
    KLN3_vec_3d m_vector;
};

#endif
