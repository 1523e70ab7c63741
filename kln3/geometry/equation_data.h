#ifndef KLN3_GEOMETRY_EQUATION_DATA_H
#define KLN3_GEOMETRY_EQUATION_DATA_H

// The scalar data of an equation node: its constant term, its kind and the
// link to its source; and the coefficient of one term of it.

#include "kln3/base/globals.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_application_eqn_coefficient;
class KLN3_application_equation;
class KLN3_base_frustum;
class KLN3_dimension_jiggler;
class KLN3_variable;

// An equation that the solver made, answering for the constant, the bounds
// and the residual that the host would otherwise give.
class KLN3_API KLN3_internal_equation {
public:
    virtual double upper_limit() const = 0;
    virtual double lower_limit() const = 0;
    virtual bool has_upper() const = 0;
    virtual bool has_lower() const = 0;
    virtual void set_upper_limit(double x) = 0;
    virtual void set_lower_limit(double x) = 0;
    virtual bool residual(double* out) = 0;
    virtual bool fixed_constant() const = 0;
    virtual double constant_value() const = 0;
    virtual void set_constant(double x) = 0;
    virtual bool host_status() const = 0;
    virtual bool inequality() const = 0;
    virtual ~KLN3_internal_equation() = default;
};

// The two bounds of a bounded dimension; it has no constant and no residual.
class KLN3_API KLN3_internal_bd_inequality : public KLN3_internal_equation {
public:
    KLN3_internal_bd_inequality(bool has_lower, bool has_upper) : m_has_upper(has_upper), m_has_lower(has_lower) {}

    double upper_limit() const override { return m_upper_limit; }
    double lower_limit() const override { return m_lower_limit; }
    bool has_upper() const override { return m_has_upper; }
    bool has_lower() const override { return m_has_lower; }
    void set_upper_limit(double x) override { m_upper_limit = x; }
    void set_lower_limit(double x) override { m_lower_limit = x; }
    bool residual(double*) override { return false; }
    bool fixed_constant() const override { return false; }
    double constant_value() const override { return 0.0; }
    void set_constant(double) override {}
    bool host_status() const override { return false; }
    bool inequality() const override { return false; }

private:
    bool m_has_upper;
    bool m_has_lower;
    double m_upper_limit = 0.0;
    double m_lower_limit = 0.0;
};

// The equation data of an equation the solver made: it answers from its
// internal equation, which it owns.
class KLN3_API KLN3_equation_data : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    // The kind of the inequality that bounds a bounded dimension.
    static constexpr int bounded_dimension_kind = 100;

    KLN3_equation_data(KLN3_g3_globals& g, KLN3_internal_equation* internal)
        : KLN3_G3_GLOBALS_ACCESSOR(g), m_internal_equation(internal)
    {
    }
    KLN3_equation_data(const KLN3_equation_data&) = delete;
    KLN3_equation_data& operator=(const KLN3_equation_data&) = delete;

    virtual bool inequality() const;
    virtual bool residual(double* out);
    // Takes the next offset of the jiggler into the constant, or clears the
    // offset without one.
    virtual void jiggle(KLN3_dimension_jiggler* jiggler, bool an_angle);
    virtual double upper_limit() const;
    virtual double lower_limit() const;
    virtual bool has_upper() const;
    virtual bool has_lower() const;
    virtual void set_upper_limit(double x);
    virtual void set_lower_limit(double x);
    virtual bool update_cache(bool) { return false; }
    virtual bool fixed_constant() const;
    // The constant term plus the jiggle offset.
    virtual double value() const;
    virtual void set_constant(double x);
    virtual bool host_status() const;
    virtual void status_changed(KLN3_d_node_status, KLN3_d_node_status) {}
    virtual void set_satisfied_value(double) {}
    virtual void reset_satisfied_value() {}
    virtual bool already_made_satisfied() const { return false; }
    virtual ~KLN3_equation_data();

    KLN3_application_equation* application_equation() const { return m_application_equation; }
    KLN3_internal_equation* internal_equation() const { return m_internal_equation; }
    KLN3_base_frustum* frustum() const { return m_frustum; }
    // 0 linear equation, 1 non-linear equation, 2 linear inequality, 100 the
    // bounds of a bounded dimension; the equation node sets it.
    int kind() const { return m_kind; }
    void set_kind(int k) { m_kind = k; }
    double jiggle_value() const { return m_jiggle_value; }

protected:
    KLN3_equation_data(KLN3_g3_globals& g, KLN3_application_equation* equation, KLN3_base_frustum* frustum)
        : KLN3_G3_GLOBALS_ACCESSOR(g), m_application_equation(equation), m_frustum(frustum)
    {
    }
    void jiggle_constant(KLN3_dimension_jiggler* jiggler, bool an_angle);

private:
    KLN3_application_equation* m_application_equation = nullptr;
    KLN3_internal_equation* m_internal_equation = nullptr;  // owned
    KLN3_base_frustum* m_frustum = nullptr;
    int m_kind = 0;
    double m_jiggle_value = 0.0;
};

// The equation data of a host equation, or of an equation made with a fixed
// constant: it caches the constant and asks the host for the residual.
class KLN3_API KLN3_cached_equation_data : public KLN3_equation_data {
public:
    static constexpr int fixed_constant_bit = 0x1;
    static constexpr int host_status_bit = 0x2;

    // A fixed constant, with or without a host equation.
    KLN3_cached_equation_data(KLN3_g3_globals& g, double constant, KLN3_application_equation* equation,
                              KLN3_base_frustum* frustum);
    // The host's equation; its constant is read by update_cache.
    KLN3_cached_equation_data(KLN3_g3_globals& g, KLN3_application_equation* equation, KLN3_base_frustum* frustum);
    ~KLN3_cached_equation_data() override;

    bool inequality() const override { return kind() == 2; }
    bool residual(double* out) override;
    void jiggle(KLN3_dimension_jiggler* jiggler, bool an_angle) override;
    // Reads the host's constant; true when report is set and it moved by
    // more than ten machine epsilons. A non-linear equation answers true.
    bool update_cache(bool report) override;
    bool fixed_constant() const override { return (m_flags & fixed_constant_bit) != 0; }
    double value() const override;
    bool host_status() const override { return (m_flags & host_status_bit) != 0; }
    void status_changed(KLN3_d_node_status old_status, KLN3_d_node_status new_status) override;
    // A value that replaces the constant until it is reset.
    void set_satisfied_value(double x) override;
    void reset_satisfied_value() override;
    bool already_made_satisfied() const override { return m_satisfied_value != nullptr; }

    double constant() const { return m_constant; }

private:
    double m_constant;
    int m_flags;
    double* m_satisfied_value = nullptr;  // owned
};

// The coefficient of one term of an equation: given, or asked of the host.
class KLN3_API KLN3_equation_coefficient {
public:
    static constexpr int numeric_kind = 1;
    static constexpr int host_kind = 2;

    KLN3_equation_coefficient(KLN3_g3_globals& g, double value, KLN3_equation_data* equation,
                              KLN3_variable* variable)
        : m_globals(&g), m_value(value), m_equation(equation), m_variable(variable), m_kind(numeric_kind)
    {
    }
    KLN3_equation_coefficient(KLN3_g3_globals& g, KLN3_application_eqn_coefficient* coefficient,
                              KLN3_equation_data* equation, KLN3_variable* variable)
        : m_globals(&g), m_application_coefficient(coefficient), m_equation(equation), m_variable(variable),
          m_kind(host_kind)
    {
    }

    // The coefficient plus its jiggle offset.
    double value() const { return m_value + m_jiggle_value; }
    // Reads the host's coefficient; true when report is set and it moved by
    // more than ten machine epsilons.
    bool update_cache(bool report);
    // The host's derivative of a non-linear equation by this term's
    // variable; false when the host cannot give it.
    bool derivative_value(double* out);
    void jiggle(KLN3_dimension_jiggler* jiggler);

    KLN3_g3_globals* globals() const { return m_globals; }
    KLN3_application_eqn_coefficient* application_coefficient() const { return m_application_coefficient; }
    KLN3_equation_data* equation() const { return m_equation; }
    KLN3_variable* variable() const { return m_variable; }
    int kind() const { return m_kind; }
    double jiggle_value() const { return m_jiggle_value; }

private:
    KLN3_g3_globals* m_globals;
    double m_value = 0.0;
    KLN3_application_eqn_coefficient* m_application_coefficient = nullptr;
    KLN3_equation_data* m_equation;
    KLN3_variable* m_variable;
    int m_kind;
    double m_jiggle_value = 0.0;
};

#endif
