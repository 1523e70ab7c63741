#ifndef KLN3_GEOMETRY_PARAMETERS_H
#define KLN3_GEOMETRY_PARAMETERS_H

// The help parameters that a row of a numerical problem or a jiggled
// computation carries on a parametric geometry, with the scales that turn a
// parameter step into a comparable length: none, one curve parameter, or a
// pair of surface parameters. Each record knows the discontinuity sides its
// parameters are evaluated from.

#include "kln3/base/parametric_types.h"
#include "kln3/include/kln3_export.h"

class KLN3_d_node;
class KLN3_geometry;

class KLN3_API KLN3_parameters {
public:
    KLN3_parameters() = default;
    KLN3_parameters(const KLN3_parameters&) = default;
    KLN3_parameters& operator=(const KLN3_parameters&) = default;
    virtual ~KLN3_parameters() = default;

    // A new record with the same fields, owned by the caller.
    virtual KLN3_parameters* clone() const = 0;
    // The scales back to the values a row starts from, for its geometry.
    virtual void reset_scales(KLN3_geometry* g) { (void)g; }
    // The scales for a geometry of the model size given; true when a scale
    // changed (a NaN scale counts as changed).
    virtual bool update_scales(KLN3_geometry* g, KLN3_d_node* node, double size, bool angular)
    {
        (void)g, (void)node, (void)size, (void)angular;
        return false;
    }
    // How many parameters the record carries.
    virtual int n_parameters() const { return 0; }
};

class KLN3_API KLN3_0_parameters : public KLN3_parameters {
public:
    KLN3_parameters* clone() const override { return new KLN3_0_parameters(*this); }
};

class KLN3_API KLN3_1_parameter : public KLN3_parameters {
public:
    KLN3_1_parameter(double value, int side)
        : m_value(value), m_side(static_cast<KLN3_discontinuity_side>(side))
    {
    }
    KLN3_1_parameter(const KLN3_1_parameter&) = default;
    KLN3_1_parameter& operator=(const KLN3_1_parameter&) = default;

    KLN3_parameters* clone() const override { return new KLN3_1_parameter(*this); }
    int n_parameters() const override { return 1; }
    void reset_scales(KLN3_geometry* g) override;
    bool update_scales(KLN3_geometry* g, KLN3_d_node* node, double size, bool angular) override;

    double value() const { return m_value; }
    void set_value(double t) { m_value = t; }
    double scale() const { return m_scale; }
    KLN3_discontinuity_side side() const { return m_side; }
    void set_side(KLN3_discontinuity_side side) { m_side = side; }

private:
    double m_value;
    double m_scale = 1.0;
    KLN3_discontinuity_side m_side;
};

class KLN3_API KLN3_2_parameters : public KLN3_parameters {
public:
    KLN3_2_parameters(double u, double v, int u_side, int v_side)
        : m_u(u), m_v(v), m_u_side(static_cast<KLN3_discontinuity_side>(u_side)),
          m_v_side(static_cast<KLN3_discontinuity_side>(v_side))
    {
    }
    KLN3_2_parameters(const KLN3_2_parameters&) = default;
    KLN3_2_parameters& operator=(const KLN3_2_parameters&) = default;

    KLN3_parameters* clone() const override { return new KLN3_2_parameters(*this); }
    int n_parameters() const override { return 2; }
    void reset_scales(KLN3_geometry* g) override;
    bool update_scales(KLN3_geometry* g, KLN3_d_node* node, double size, bool angular) override;

    // u when the first parameter is selected, v when the second, else 0.
    double selected_value() const { return m_selected == 1 ? m_u : (m_selected == 2 ? m_v : 0.0); }
    void scales(double* u_scale, double* v_scale) const
    {
        if (u_scale)
            *u_scale = m_u_scale;
        if (v_scale)
            *v_scale = m_v_scale;
    }
    void set_selected_value(double x)
    {
        if (m_selected == 1)
            m_u = x;
        else if (m_selected == 2)
            m_v = x;
    }
    void set_values(double u, double v)
    {
        m_u = u;
        m_v = v;
    }
    void set_selected_side(int side)
    {
        if (m_selected == 1)
            m_u_side = static_cast<KLN3_discontinuity_side>(side);
        else if (m_selected == 2)
            m_v_side = static_cast<KLN3_discontinuity_side>(side);
    }
    void select_first() { m_selected = 1; }
    void select_second() { m_selected = 2; }

    double u() const { return m_u; }
    double v() const { return m_v; }
    KLN3_discontinuity_side u_side() const { return m_u_side; }
    KLN3_discontinuity_side v_side() const { return m_v_side; }
    int selected() const { return m_selected; }

private:
    double m_u;
    double m_v;
    double m_u_scale = 1.0;
    double m_v_scale = 1.0;
    KLN3_discontinuity_side m_u_side;
    KLN3_discontinuity_side m_v_side;
    int m_selected = 0;
};

// The scale of one curve parameter, and of a pair of surface parameters, on
// a geometry of the given model size (with the angular flag a circle's, a
// torus's, a cone's or a spin surface's angle is scaled as an angle).
KLN3_API double KLN3_parameter_scale(KLN3_geometry* g, double t, KLN3_discontinuity_side side, double size,
                                     bool angular);
KLN3_API void KLN3_parameter_scales(KLN3_geometry* g, double size, bool angular, double* u_scale, double* v_scale);

#endif
