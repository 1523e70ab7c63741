#include "kln3/spline/interp_conditions.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

void KLN3_interp_conditions::calculate_knot_parameters_core(int n, int n_parameters, bool periodic, int* dofs,
                                                            double* parameters, double* out, int& count)
{
    (void)periodic;  // the closing parameter of a periodic curve is added by the caller
    count = 0;
    if (n_parameters == 0 || n <= 0 || !dofs || !parameters)
        return;
    if (!std::is_sorted(parameters, parameters + n)) {
        std::vector<std::pair<double, int>> pairs;
        for (int i = 0; i < n; ++i)
            pairs.emplace_back(parameters[i], dofs[i]);
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < n; ++i) {
            parameters[i] = pairs[static_cast<std::size_t>(i)].first;
            dofs[i] = pairs[static_cast<std::size_t>(i)].second;
        }
    }
    int i = 0;
    while (i < n) {
        const double a = parameters[i];
        const double limit = a + (std::fabs(a) + 1.0) * 2.220446049250313e-15;
        int equations = 0;
        while (i < n && parameters[i] <= limit)
            equations += dofs[i++];
        const int copies = (equations - 1) / 3 + 1;
        for (int k = 0; k < copies; ++k)
            out[count++] = a;
    }
}
