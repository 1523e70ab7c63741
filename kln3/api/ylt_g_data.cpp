#include "kln3/api/ylt_g_data.h"

KLN3_ylt_set_g_node_data::KLN3_ylt_set_g_node_data(const KLN3_ylt_set_g_node_data& other)
    : KLN3_ylt_g_data(other), m_instance_sets(other.m_instance_sets), m_n_instance_sets(other.m_n_instance_sets),
      m_jiggle_used(other.m_jiggle_used ? new KLN3_jiggle_iterator(*other.m_jiggle_used) : nullptr)
{
}

KLN3_ylt_set_g_node_data& KLN3_ylt_set_g_node_data::operator=(const KLN3_ylt_set_g_node_data& other)
{
    if (this == &other)
        return *this;
    KLN3_ylt_g_data::operator=(other);
    m_instance_sets = other.m_instance_sets;
    m_n_instance_sets = other.m_n_instance_sets;
    KLN3_jiggle_iterator* cell = other.m_jiggle_used ? new KLN3_jiggle_iterator(*other.m_jiggle_used) : nullptr;
    delete m_jiggle_used;
    m_jiggle_used = cell;
    return *this;
}

KLN3_ylt_set_g_node_data::~KLN3_ylt_set_g_node_data() { delete m_jiggle_used; }

void KLN3_ylt_set_g_node_data::set_jiggle_iterator_used(const KLN3_jiggle_iterator& it)
{
    if (!m_jiggle_used)
        m_jiggle_used = new KLN3_jiggle_iterator(1);
    *m_jiggle_used = it;
}

void KLN3_ylt_set_g_node_data::reset()
{
    delete m_jiggle_used;
    m_jiggle_used = nullptr;
}
