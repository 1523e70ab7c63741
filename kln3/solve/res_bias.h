#ifndef KLN3_SOLVE_RES_BIAS_H
#define KLN3_SOLVE_RES_BIAS_H

// Resolve biases: the numbers by which the solver orders the geometries it
// resolves. The user sets them (through the host); the solver derives
// effective values from them. A strong bias always decides before a weak
// one, a weak one only breaks ties.

#include "kln3/include/kln3_export.h"

enum KLN3_res_bias_type : int {
    KLN3_RES_BIAS_STRONG = 0,
    KLN3_RES_BIAS_WEAK = 1
};

// One set of bias values.
class KLN3_API KLN3_i_res_bias_state {
public:
    KLN3_i_res_bias_state() = default;
    KLN3_i_res_bias_state(const KLN3_i_res_bias_state&) = default;
    KLN3_i_res_bias_state& operator=(const KLN3_i_res_bias_state&) = default;

    virtual ~KLN3_i_res_bias_state() = default;
    // Every value 0.
    virtual void initialise() = 0;
    // Each effective value becomes the user value of its type.
    virtual void reset() = 0;
    // The user and the effective value of the type.
    virtual void set_user_bias(KLN3_res_bias_type t, double v) = 0;
    virtual void set_eff_bias(KLN3_res_bias_type t, double v) = 0;
    // The effective value of the type.
    virtual double bias(KLN3_res_bias_type t) const = 0;
    virtual double user_bias(KLN3_res_bias_type t) const = 0;
};

// The values the host set, of both types.
class KLN3_API KLN3_user_res_bias_state : public KLN3_i_res_bias_state {
public:
    KLN3_user_res_bias_state() = default;
    KLN3_user_res_bias_state(const KLN3_user_res_bias_state&) = default;
    KLN3_user_res_bias_state& operator=(const KLN3_user_res_bias_state&) = default;
    ~KLN3_user_res_bias_state() override = default;

    void initialise() override;
    void reset() override;
    void set_user_bias(KLN3_res_bias_type t, double v) override;
    void set_eff_bias(KLN3_res_bias_type t, double v) override;
    double bias(KLN3_res_bias_type t) const override;
    double user_bias(KLN3_res_bias_type t) const override;

private:
    double m_user[2] = {0.0, 0.0};
    double m_effective[2] = {0.0, 0.0};
};

// The values a pinned drag sets: the strong type only; the weak type reads
// 0 and is never written.
class KLN3_API KLN3_pinned_res_bias_state : public KLN3_i_res_bias_state {
public:
    KLN3_pinned_res_bias_state() = default;
    KLN3_pinned_res_bias_state(const KLN3_pinned_res_bias_state&) = default;
    KLN3_pinned_res_bias_state& operator=(const KLN3_pinned_res_bias_state&) = default;
    ~KLN3_pinned_res_bias_state() override = default;

    void initialise() override;
    void reset() override;
    void set_user_bias(KLN3_res_bias_type t, double v) override;
    void set_eff_bias(KLN3_res_bias_type t, double v) override;
    double bias(KLN3_res_bias_type t) const override;
    double user_bias(KLN3_res_bias_type t) const override;

private:
    double m_user = 0.0;
    double m_effective = 0.0;
};

// One bias record: a user state and a pinned state, and the one in use,
// which is always one of the record's own. Every read and write goes through
// the state in use. Copies take the values of both states and use their own
// state of the kind the source uses.
class KLN3_API KLN3_res_bias_comp {
public:
    KLN3_res_bias_comp() = default;
    KLN3_res_bias_comp(const KLN3_res_bias_comp& other);
    KLN3_res_bias_comp& operator=(const KLN3_res_bias_comp& other);
    ~KLN3_res_bias_comp() = default;

    void use_user_biases() { m_current = &m_user; }
    void use_pinned_biases() { m_current = &m_pinned; }
    bool using_pinned_biases() const { return m_current == &m_pinned; }

    double bias(KLN3_res_bias_type t) const { return m_current->bias(t); }
    double user_bias(KLN3_res_bias_type t) const { return m_current->user_bias(t); }
    void set_user_bias(KLN3_res_bias_type t, double v) { m_current->set_user_bias(t, v); }
    void set_eff_bias(KLN3_res_bias_type t, double v) { m_current->set_eff_bias(t, v); }
    void initialise() { m_current->initialise(); }
    void reset() { m_current->reset(); }
    // The user's own value, whichever state is in use.
    double original_user_bias(KLN3_res_bias_type t) const { return m_user.user_bias(t); }

private:
    KLN3_i_res_bias_state* current_bias_state_from(const KLN3_res_bias_comp& other);

    KLN3_i_res_bias_state* m_current = &m_user;
    KLN3_user_res_bias_state m_user;
    KLN3_pinned_res_bias_state m_pinned;
};

#endif
