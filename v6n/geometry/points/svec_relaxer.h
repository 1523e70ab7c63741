#ifndef V6N_GEOMETRY_POINTS_SVEC_RELAXER_H
#define V6N_GEOMETRY_POINTS_SVEC_RELAXER_H

// Newton relaxers that move a surface point over its surface: onto the
// point nearest a target over both parameters, or along an iso-parameter
// line. Each supplies its unknowns, residuals, Jacobian, bounds and final
// acceptance test to the engine's relaxer; they are built on the stack, run
// once and dropped, and the relaxed point keeps the final parameters.
//
// Derivative orders of every residual function: asked for order 1, the
// derivatives the Jacobian needs are prepared (one order above the
// residuals'); when only the residuals' own order can be had, the residuals
// alone are computed and 0 is answered; -1 when not even that works.

#include "v6n/geometry/numerics/relaxer.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

// The two-parameter relaxer: unknowns u and v of the point.
class V6N_API VZ_svec_relaxer : public VZ_relaxer {
public:
    // On `point`, bounded for each bounded parameter by its range widened
    // by `margin` of its length at each end.
    explicit VZ_svec_relaxer(VZ_svec* point, double margin = 0.075);

    // Virtual operations after the relaxer's, in order.
    int evaluate(int order) override;
    ~VZ_svec_relaxer() override;
    bool doit() override;
    // Chooses the residual form (0 the partials, 1 the normalised form).
    virtual void set_normalised(int form);
    virtual int residuals(int order) = 0;
    // Gives the point the unknowns as its parameters.
    virtual void put_unknowns();
    // The final judgement of the relaxation; the base accepts anything.
    virtual bool accept(bool converged);

    void set_parameter_bounds(double margin);
    void set_parameter_bounds() { set_parameter_bounds(0.075); }

    VZ_svec* point;
    VZ_linear_system_2x2 linear_system;
    int normalised = 0;
    bool use_limit = false;
    double limit = 0.0;
};

// The point of the surface nearest a target: the offset to the target
// normal to the surface.
class V6N_API VZ_svec_nearpoint_relaxer : public VZ_svec_relaxer {
public:
    explicit VZ_svec_nearpoint_relaxer(VZ_svec* point, double margin = 0.075) : VZ_svec_relaxer(point, margin) {}

    ~VZ_svec_nearpoint_relaxer() override;
    int residuals(int order) override;
    bool accept(bool converged) override;

    VZ_vec3 target;
};

// The one-parameter relaxer along an iso-parameter line: the held
// parameter stays at `value`, the running one is the unknown.
class V6N_API VZ_svec_isopar_relaxer : public VZ_relaxer {
public:
    VZ_svec_isopar_relaxer(VZ_svec* point, VZ_isopar const& isopar);

    int evaluate(int order) override;
    ~VZ_svec_isopar_relaxer() override;
    bool doit() override;
    virtual int residuals(int order) = 0;
    virtual void put_unknowns();
    // Puts the point on the line when its held parameter is not `value`.
    virtual void put_on_isopar();
    virtual bool accept(bool converged);

    // The running and held parameters of the point.
    double running() const;
    double held() const;

    VZ_svec* point;
    VZ_isopar::type type;
    double value;
    VZ_linear_system_1x1 linear_system;

protected:
    // Sets the point's parameters to (run, value) or (value, run).
    void put_parameters(double run);
};

// The point of an iso-parameter line nearest a target.
class V6N_API VZ_svec_nearpoint_on_isopar_relaxer : public VZ_svec_isopar_relaxer {
public:
    VZ_svec_nearpoint_on_isopar_relaxer(VZ_svec* point, VZ_isopar const& isopar)
        : VZ_svec_isopar_relaxer(point, isopar)
    {
    }

    ~VZ_svec_nearpoint_on_isopar_relaxer() override;
    int residuals(int order) override;
    bool accept(bool converged) override;

    VZ_vec3 target;
};

#endif
