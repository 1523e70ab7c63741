#ifndef KLN3_BASE_S_INDEX_DATA_H
#define KLN3_BASE_S_INDEX_DATA_H

// Why a placement cannot be computed analytically, or that it can.
enum KLN3_s_index_case : int {
    KLN3_SI_NOT_RESOLVABLE = 0,
    KLN3_SI_NOT_ANALYTIC = 2,
    KLN3_SI_NOT_ANALYTIC_SOLVABLE = 3,
    KLN3_SI_COMPUTABLE = 4,
    KLN3_SI_ALWAYS_COMPUTABLE = 5
};

class KLN3_bond_data;
class KLN3_g3_globals;

// How well a placement is conditioned: a value and its case.
class KLN3_s_index_data {
public:
    KLN3_s_index_data(KLN3_s_index_case c, double v) : m_value(v), m_case(c) {}
    // The case is read from the value (negative values code the reasons).
    explicit KLN3_s_index_data(double v) { define_from_single_double(v); }

    double value() const { return m_value; }
    KLN3_s_index_case s_index_case() const { return m_case; }
    // Stores the value; the case is kept.
    void set_value(double v) { m_value = v; }
    void define_from_single_double(double v);

    // The conditioning of a direction placed from one bond: poor (0.001) for
    // a perpendicular bond whose current direction lies along its reference,
    // otherwise always computable.
    void set_from_direction_bond(KLN3_g3_globals& globals, KLN3_bond_data* bond);
    // Of a mirror-plane normal: (1 - a.b) / 2 for the reference a and the
    // (signed) third direction b.
    void set_from_symmetry_bond(KLN3_bond_data* bond);
    // Of a direction perpendicular to the reference and the third direction:
    // the sine between them.
    void set_from_third_direction(KLN3_g3_globals& globals, KLN3_bond_data* bond);

    bool not_resolvable() const { return m_case == KLN3_SI_NOT_RESOLVABLE; }
    bool not_analytic() const { return m_case == KLN3_SI_NOT_ANALYTIC; }
    bool not_analytic_solvable() const { return m_case == KLN3_SI_NOT_ANALYTIC_SOLVABLE; }
    bool always_computable() const { return m_case == KLN3_SI_ALWAYS_COMPUTABLE; }

private:
    double m_value = 0.0;
    KLN3_s_index_case m_case = KLN3_SI_COMPUTABLE;
};

#endif
