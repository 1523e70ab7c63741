#include "kln3/solve/res_bias.h"

void KLN3_user_res_bias_state::initialise()
{
    m_user[0] = m_user[1] = 0.0;
    m_effective[0] = m_effective[1] = 0.0;
}

void KLN3_user_res_bias_state::reset()
{
    m_effective[0] = m_user[0];
    m_effective[1] = m_user[1];
}

void KLN3_user_res_bias_state::set_user_bias(KLN3_res_bias_type t, double v)
{
    m_user[t] = v;
    m_effective[t] = v;
}

void KLN3_user_res_bias_state::set_eff_bias(KLN3_res_bias_type t, double v) { m_effective[t] = v; }

double KLN3_user_res_bias_state::bias(KLN3_res_bias_type t) const { return m_effective[t]; }

double KLN3_user_res_bias_state::user_bias(KLN3_res_bias_type t) const { return m_user[t]; }

void KLN3_pinned_res_bias_state::initialise() { m_user = m_effective = 0.0; }

void KLN3_pinned_res_bias_state::reset() { m_effective = m_user; }

void KLN3_pinned_res_bias_state::set_user_bias(KLN3_res_bias_type t, double v)
{
    if (t == KLN3_RES_BIAS_STRONG)
        m_user = m_effective = v;
}

void KLN3_pinned_res_bias_state::set_eff_bias(KLN3_res_bias_type t, double v)
{
    if (t == KLN3_RES_BIAS_STRONG)
        m_effective = v;
}

double KLN3_pinned_res_bias_state::bias(KLN3_res_bias_type t) const
{
    return t == KLN3_RES_BIAS_STRONG ? m_effective : 0.0;
}

double KLN3_pinned_res_bias_state::user_bias(KLN3_res_bias_type t) const
{
    return t == KLN3_RES_BIAS_STRONG ? m_user : 0.0;
}

KLN3_i_res_bias_state* KLN3_res_bias_comp::current_bias_state_from(const KLN3_res_bias_comp& other)
{
    return other.using_pinned_biases() ? static_cast<KLN3_i_res_bias_state*>(&m_pinned)
                                       : static_cast<KLN3_i_res_bias_state*>(&m_user);
}

KLN3_res_bias_comp::KLN3_res_bias_comp(const KLN3_res_bias_comp& other)
    : m_user(other.m_user), m_pinned(other.m_pinned)
{
    m_current = current_bias_state_from(other);
}

KLN3_res_bias_comp& KLN3_res_bias_comp::operator=(const KLN3_res_bias_comp& other)
{
    if (this == &other)
        return *this;
    m_user = other.m_user;
    m_pinned = other.m_pinned;
    m_current = current_bias_state_from(other);
    return *this;
}
