#include "kln3/numeric/matrix_row.h"

#include <cmath>

bool KLN3_matrix_row::satisfied(const Orvane::kln3::utility::v1::vector<double, 16>& residuals, double accuracy,
                                double tolerance) const
{
    (void)tolerance;
    for (int i = 0; i < n_equations(); ++i) {
        const int at = first_equation_ + i;
        if (at < 0 || at >= residuals.size())
            continue;
        if (std::fabs(residuals[at]) > accuracy)
            return false;
    }
    return true;
}
