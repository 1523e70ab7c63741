#ifndef KLN2_NUMERIC_VECTOR_HELPERS_H
#define KLN2_NUMERIC_VECTOR_HELPERS_H

#include "common/matrix/matrix.h"
#include "kln2/nodes/small_array16.h"

// result = M w. The result must hold M's row count of entries; w holds M's
// column count.
void KLN2_multiply_matrix_vector(KLN2_small_array16& result,
                                 const Orvane::kln2::matrix::v1::matrix& m,
                                 const KLN2_small_array16& w);

#endif
