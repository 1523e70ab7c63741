#ifndef KLN3_BASE_JIGGLE_ITERATOR_H
#define KLN3_BASE_JIGGLE_ITERATOR_H

#include "kln3/include/kln3_export.h"

// The counter that the solver steps through when it retries a computation
// with jiggled values: a factor normally from 1 to 10, and the jiggle value
// (factor + 10) / 10 derived from it, 1.1 to 2.0. Stepping past 10 wraps to 1.
class KLN3_API KLN3_jiggle_iterator {
public:
    KLN3_jiggle_iterator() = default;
    explicit KLN3_jiggle_iterator(int factor) : m_factor(factor) {}
    KLN3_jiggle_iterator(const KLN3_jiggle_iterator&) = default;
    KLN3_jiggle_iterator& operator=(const KLN3_jiggle_iterator&) = default;

    void reset() { m_factor = 1; }
    int factor() const { return m_factor; }
    KLN3_jiggle_iterator& operator++()
    {
        m_factor = increment_factor(m_factor);
        return *this;
    }
    // The factor after f; the iterator is not changed.
    static int increment_factor(int f) { return f + 1 > 10 ? 1 : f + 1; }
    double value() const { return convert_to_jiggle_value(m_factor); }
    static double convert_to_jiggle_value(int f) { return (f + 10.0) / 10.0; }

private:
    int m_factor = 1;
};

#endif
