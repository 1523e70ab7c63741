#ifndef KLN2_NUMERIC_CURVE_INTEGRATOR_H
#define KLN2_NUMERIC_CURVE_INTEGRATOR_H

// The working record of the curve measures (arc length, area swept about a
// point, stretch across a direction), which integrate over a curve's
// parameter with the Gauss-Legendre rule. There is one per solver context,
// shared by every measure: each measure sets the fields it needs before it
// integrates, and the record keeps them afterwards.

#include "kln2/util/vec2.h"

class KLN2_gl_table;
class KLN2_geometry;

class KLN2_curve_integrator {
public:
    explicit KLN2_curve_integrator(const KLN2_gl_table* table) : table(table) {}

    // Source of the nodes and weights (the context's table, not owned).
    const KLN2_gl_table* table;
    // Points per span, 1 to 40.
    int order = 3;
    // The integrand: 1 arc length, 2 area swept about the reference point,
    // 3 stretch across the line direction; any other value integrates to 0.
    int kind = 0;
    // The curve measured; with none the quadrature fails.
    KLN2_geometry* geometry = nullptr;
    double span_start = 0.0;
    double span_end = 0.0;
    QTW_vec2 reference_point{0.0, 0.0};
    // A node x of [-1, 1] is evaluated at the parameter (x - offset) / scale.
    double scale = 1.0;
    double offset = 1.0;
    QTW_vec2 line_point{0.0, 0.0};
    QTW_dir2 line_direction;
    // Acceptance tolerance of the adaptive refinement of a span.
    double tolerance = 1e-13;
    // Each span's fixed-order result is taken without refinement.
    bool fixed_rule = false;
};

// The name under which the solver context knows the same record.
using KLN2_integration_context = KLN2_curve_integrator;

#endif
