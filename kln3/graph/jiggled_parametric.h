#ifndef KLN3_GRAPH_JIGGLED_PARAMETRIC_H
#define KLN3_GRAPH_JIGGLED_PARAMETRIC_H

#include "kln3/include/kln3_export.h"

class KLN3_geometry;
class KLN3_parameters;

// The help parameter of one parametric geometry as it was under the first
// transform copy, kept by the dimension system while the solver computes
// the rigid-to-fixed jiggled solution. A curve or sweep holds one parameter,
// a spin or parametric surface two; the discontinuity sides go with them.
// The geometry is compared through its host geometry. Nested jiggled-compute
// scopes share one record and count themselves in it.
class KLN3_API KLN3_jiggled_parametric {
public:
    // Takes the parameter holder.
    KLN3_jiggled_parametric(KLN3_geometry* geometry, KLN3_parameters* parameters)
        : m_geometry(geometry), m_parameters(parameters)
    {
    }
    KLN3_jiggled_parametric(const KLN3_jiggled_parametric&) = delete;
    KLN3_jiggled_parametric& operator=(const KLN3_jiggled_parametric&) = delete;
    ~KLN3_jiggled_parametric();

    KLN3_geometry* geometry() const { return m_geometry; }
    KLN3_parameters* parameters() const { return m_parameters; }
    int count() const { return m_count; }
    void raise_count() { ++m_count; }
    void lower_count() { --m_count; }

private:
    KLN3_geometry* m_geometry;
    KLN3_parameters* m_parameters;  // owned
    int m_count = 0;
};

#endif
