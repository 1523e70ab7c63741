#include "kln2/numeric/vector_helpers.h"

void KLN2_multiply_matrix_vector(KLN2_small_array16& result,
                                 const Orvane::kln2::matrix::v1::matrix& m,
                                 const KLN2_small_array16& w) {
    for (int i = 0; i < m.rows(); ++i) {
        double sum = 0.0;
        for (int j = 0; j < m.cols(); ++j)
            sum += m(i, j) * w[j];
        result[i] = sum;
    }
}
