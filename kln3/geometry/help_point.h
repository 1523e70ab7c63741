#ifndef KLN3_GEOMETRY_HELP_POINT_H
#define KLN3_GEOMETRY_HELP_POINT_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/globals.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/alias_type.h"

class KLN3_cir_3d;
class KLN3_circle_help_point;
class KLN3_copy_geometry;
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

    // Whether two parameters whose curve or surface has the derivatives d1
    // and d2 there lie within one parameter tolerance of each other.
    static bool equal_parameters_helper(KLN3_g3_globals& g, double a, double b, const KLN3_vec_3d& d1,
                                        const KLN3_vec_3d& d2, bool tight);
    // Whether two first derivatives point the same way within what the
    // second derivatives turn them over one parameter tolerance.
    static bool equal_first_derivatives_helper(KLN3_g3_globals& g, const KLN3_vec_3d& d1, const KLN3_vec_3d& d2,
                                               const KLN3_vec_3d& s1, const KLN3_vec_3d& s2, bool tight);

protected:
    // Hands the envelope its kind object, deleting the one it had.
    void set_kind(KLN3_help_point* kind);

    // The tolerance of a position test: the linear accuracy when tight, else
    // the linear resolution.
    double position_tolerance(bool tight) const;

private:
    KLN3_help_point* m_kind = nullptr;               // owned
    KLN3_copy_geometry* m_copy_geometry = nullptr;   // owned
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
    bool equal_parameter(KLN3_help_point*, bool, KLN3_which_params) override { return false; }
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
    bool equal_parameter(KLN3_help_point*, bool, KLN3_which_params) override { return false; }
    type identify() const override { return HELP_VECTOR; }
    void find_parameters_of_vector(const KLN3_vec_3d& p) override { set_value(p); }
    KLN3_help_vector* help_vector() override { return this; }

protected:
    // The position test against another help point.
    bool equal_vector(KLN3_help_point* other, bool tight);

    KLN3_vec_3d m_vector;
};

// A help point given by a curve parameter. The parameter is folded back
// into the curve's range on every write, except while the help point is
// unmapped on a curve whose range is not bounded.
class KLN3_API KLN3_help_parameter : public virtual KLN3_null_help {
public:
    KLN3_help_parameter(KLN3_g3_globals& g, KLN3_geometry* geometry, double t);
    // Deep-copies the geometry when it owns it.
    KLN3_help_parameter(const KLN3_help_parameter& other);
    ~KLN3_help_parameter() override;

    KLN3_help_point* clone() const override { return new KLN3_help_parameter(*this); }
    KLN3_geometry* parametric() const override { return m_geometry; }
    // The curve point at the parameter.
    KLN3_vec_3d vector() override;
    double parameter() const override { return m_parameter; }
    double parameter_tol(bool tight) const override;
    bool has_parameter() const override { return true; }
    void set_value(double t) override;
    using KLN3_null_help::set_value;
    void set_value(KLN3_help_point* other) override;
    bool equal(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    bool equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    type identify() const override { return HELP_PARAMETER; }
    // Reads the curve as one parameterised by angle and takes the angle of p.
    void find_parameters_of_vector(const KLN3_vec_3d& p) override;
    KLN3_help_parameter* help_parameter() override { return this; }

    bool owns_geometry() const { return m_owns_geometry; }

protected:
    // Takes ownership of a geometry made for this help point.
    void own_geometry(KLN3_geometry* g);
    // t folded into the curve's range unless the help point is unmapped on a
    // curve of unbounded range.
    double mapped(double t) const;
    bool equal_parameter_value(KLN3_help_point* other, bool tight);
    double angle_of(const KLN3_vec_3d& p) const;

    bool m_owns_geometry = false;
    double m_parameter = 0.0;
    KLN3_geometry* m_geometry = nullptr;
};

// A position on a circle and its angle.
class KLN3_API KLN3_circle_help_point : public KLN3_help_vector, public KLN3_help_parameter {
public:
    KLN3_circle_help_point(KLN3_g3_globals& g, KLN3_geometry* geometry, double t);
    // On a circle of the solver's own, made from the primitive's circle and
    // owned by the help point.
    KLN3_circle_help_point(KLN3_g3_globals& g, const KLN3_cir_3d& circle, double t);
    KLN3_circle_help_point(const KLN3_circle_help_point& other) = default;
    ~KLN3_circle_help_point() override = default;

    KLN3_help_point* clone() const override { return new KLN3_circle_help_point(*this); }
    KLN3_geometry* parametric() const override { return m_geometry; }
    KLN3_vec_3d vector() override { return m_vector; }
    double parameter() const override { return m_parameter; }
    double parameter_tol(bool tight) const override { return KLN3_help_parameter::parameter_tol(tight); }
    void uv_parameters(double* u, double* v) const override;
    bool has_parameter() const override { return true; }
    bool has_vector() const override { return true; }
    // Stores the angle and moves the position to the circle point there.
    void set_value(double t) override;
    // Stores the position and takes its angle on the circle.
    void set_value(const KLN3_vec_3d& p) override;
    void set_value(KLN3_help_point* other) override;
    void set_uv_values(double, double) override {}
    bool equal(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    bool equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    type identify() const override { return CIRCLE_HELP_POINT; }
    void find_parameters_of_vector(const KLN3_vec_3d& p) override { set_value(p); }
    KLN3_help_vector* help_vector() override { return this; }
    KLN3_help_parameter* help_parameter() override { return this; }
    KLN3_circle_help_point* circle_help() override { return this; }
};

// A position on a sweep surface and the profile parameter.
class KLN3_API KLN3_sweep_help_point : public KLN3_help_vector, public KLN3_help_parameter {
public:
    KLN3_sweep_help_point(KLN3_g3_globals& g, KLN3_geometry* geometry, double t);
    KLN3_sweep_help_point(const KLN3_sweep_help_point& other) = default;
    ~KLN3_sweep_help_point() override = default;

    KLN3_help_point* clone() const override { return new KLN3_sweep_help_point(*this); }
    KLN3_geometry* parametric() const override { return m_geometry; }
    KLN3_vec_3d vector() override { return m_vector; }
    double parameter() const override { return m_parameter; }
    double parameter_tol(bool tight) const override { return KLN3_help_parameter::parameter_tol(tight); }
    bool has_parameter() const override { return true; }
    bool has_vector() const override { return true; }
    // Stores the profile parameter and moves the position onto the sweep
    // line through the profile point there.
    void set_value(double t) override;
    void set_value(const KLN3_vec_3d& p) override { m_vector = p; }
    void set_value(KLN3_help_point* other) override;
    void set_uv_values(double, double) override {}
    bool equal(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    bool equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    type identify() const override { return SWEEP_HELP_POINT; }
    void find_parameters_of_vector(const KLN3_vec_3d& p) override { set_value(p); }
    KLN3_help_vector* help_vector() override { return this; }
    KLN3_help_parameter* help_parameter() override { return this; }
    KLN3_sweep_help_point* sweep_help() override { return this; }

private:
    // p projected onto the line through the profile point at t along the
    // sweep direction.
    KLN3_vec_3d on_sweep_line(double t, const KLN3_vec_3d& p);
};

// A parameter on a planar curve and, once set, a position.
class KLN3_API KLN3_parameter_vector_help : public KLN3_help_parameter, public KLN3_help_vector {
public:
    KLN3_parameter_vector_help(KLN3_g3_globals& g, KLN3_geometry* geometry, double t);
    KLN3_parameter_vector_help(const KLN3_parameter_vector_help& other) = default;
    ~KLN3_parameter_vector_help() override = default;

    KLN3_help_point* clone() const override { return new KLN3_parameter_vector_help(*this); }
    KLN3_geometry* parametric() const override { return m_geometry; }
    // The stored position once one was set, else the curve point.
    KLN3_vec_3d vector() override;
    double parameter() const override { return m_parameter; }
    double parameter_tol(bool tight) const override { return KLN3_help_parameter::parameter_tol(tight); }
    bool has_parameter() const override { return m_parameter_set; }
    bool has_vector() const override { return true; }
    void set_value(double t) override;
    void set_value(const KLN3_vec_3d& p) override;
    void set_value(KLN3_help_point* other) override;
    void set_uv_values(double, double) override {}
    bool equal(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    bool equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    type identify() const override { return PARAMETER_VECTOR_HELP; }
    void find_parameters_of_vector(const KLN3_vec_3d& p) override { KLN3_help_parameter::find_parameters_of_vector(p); }
    KLN3_help_vector* help_vector() override { return this; }
    KLN3_help_parameter* help_parameter() override { return this; }
    KLN3_parameter_vector_help* parameter_vector() override { return this; }

    bool vector_set() const { return m_vector_set; }
    bool parameter_set() const { return m_parameter_set; }

private:
    bool m_vector_set = false;
    bool m_parameter_set = true;
};

// Two surface parameters on a surface.
class KLN3_API KLN3_uv_help : public virtual KLN3_null_help {
public:
    KLN3_uv_help(KLN3_g3_globals& g, KLN3_geometry* geometry, double u, double v);
    KLN3_uv_help(const KLN3_uv_help& other) = default;
    ~KLN3_uv_help() override = default;

    KLN3_help_point* clone() const override { return new KLN3_uv_help(*this); }
    KLN3_geometry* parametric() const override { return m_geometry; }
    // The surface point at (u, v).
    KLN3_vec_3d vector() override;
    void uv_parameters(double* u, double* v) const override;
    bool has_uv_parameters() const override { return true; }
    void set_value(double) override {}
    void set_value(const KLN3_vec_3d&) override {}
    void set_value(KLN3_help_point* other) override;
    void set_uv_values(double u, double v) override;
    bool equal(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    bool equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params which) override
    {
        return equal(other, tight, which);
    }
    type identify() const override { return UV_HELP; }
    void find_parameters_of_vector(const KLN3_vec_3d& p) override;
    KLN3_uv_help* uv_help() override { return this; }

protected:
    double m_u = 0.0;
    double m_v = 0.0;
    KLN3_geometry* m_geometry = nullptr;
};

// Surface parameters of a surface of revolution (torus, cone, spin
// surface); v is the angle about its axis.
class KLN3_API KLN3_uv_vector_help : public KLN3_uv_help {
public:
    KLN3_uv_vector_help(KLN3_g3_globals& g, KLN3_geometry* geometry, double u, double v);
    KLN3_uv_vector_help(const KLN3_uv_vector_help& other) = default;
    ~KLN3_uv_vector_help() override = default;

    KLN3_help_point* clone() const override { return new KLN3_uv_vector_help(*this); }
    bool has_vector() const override { return true; }
    // Finds the surface parameters of the point; a failed search keeps v.
    void set_value(const KLN3_vec_3d& p) override;
    using KLN3_uv_help::set_value;
    // Takes the other's u and its v turned into this surface's frame.
    void set_value(KLN3_help_point* other) override;
    bool equal(KLN3_help_point* other, bool tight, KLN3_which_params which) override;
    type identify() const override { return UV_VECTOR_HELP; }
    KLN3_uv_vector_help* uv_vector_help() override { return this; }
};

// A new kind object, owned by the caller, for geometry g under alias a at
// zero values; null for the kinds of geometry that take none.
KLN3_API KLN3_help_point* KLN3_new_help_point(KLN3_geometry* g, KLN3_alias_type a);
// A new kind object copied from the kind of h (an envelope or a kind), with
// its locks and curve-length references; null for a null h.
KLN3_API KLN3_help_point* KLN3_new_help_point(KLN3_help_point* h);

#endif
