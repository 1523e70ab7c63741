#ifndef V6N_GEOMETRY_TOLERANCE_RES_CALCULATION_H
#define V6N_GEOMETRY_TOLERANCE_RES_CALCULATION_H

// The predicate calculator: tolerance-aware coincidence, intersection,
// distance, projection and extremum questions between the engine's analytic
// primitives, always within the linear and angular resolutions of one
// tolerance record. Callers build one on the stack around the record of the
// world they work in and drop it at once; it holds nothing but a pointer to
// that record and never writes it.

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/model/primitive_records.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class V6N_API VZ_res_calculation {
public:
    explicit VZ_res_calculation(const VZ_resolution* res) : res_(res) {}

    const VZ_resolution* get_res() const { return res_; }

private:
    const VZ_resolution* res_;
};

#endif
