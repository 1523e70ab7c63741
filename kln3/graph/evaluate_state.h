#ifndef KLN3_GRAPH_EVALUATE_STATE_H
#define KLN3_GRAPH_EVALUATE_STATE_H

// Adds evaluate-state bits to a partition for a scope and removes exactly
// those bits when the scope ends, so that bits set meanwhile (by set_state,
// or by other scopes) stay as they are.

#include "kln3/graph/i_partition.h"
#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_evaluate_state {
public:
    KLN3_evaluate_state(KLN3_i_partition* p, unsigned int bits) : m_partition(p), m_bits(bits) { set_state(p, bits); }
    KLN3_evaluate_state(const KLN3_evaluate_state&) = delete;
    KLN3_evaluate_state& operator=(const KLN3_evaluate_state&) = delete;
    ~KLN3_evaluate_state()
    {
        if (m_partition)
            m_partition->clear_evaluate_state(m_bits);
    }

    // ORs bits into a partition's state without a scope.
    static void set_state(KLN3_i_partition* p, unsigned int bits)
    {
        if (p)
            p->set_evaluate_state(bits);
    }

private:
    KLN3_i_partition* m_partition;
    unsigned int m_bits;
};

#endif
