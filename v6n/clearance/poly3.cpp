#include "v6n/clearance/poly3.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/transforms/transform3.h"

VZ_poly3::VZ_poly3(int n, const VZ_vec3* points, const double* parameters)
{
    if (n <= 0 || !points)
        return;
    points_ = V6N_core_new_array<VZ_vec3>(static_cast<std::uint64_t>(n));
    if (!points_)
        return;
    for (int i = 0; i < n; ++i)
        points_[i] = points[i];
    if (parameters) {
        parameters_ = V6N_core_new_array<double>(static_cast<std::uint64_t>(n));
        if (!parameters_) {
            V6N_core_delete_array(points_);
            points_ = nullptr;
            return;
        }
        for (int i = 0; i < n; ++i)
            parameters_[i] = parameters[i];
    }
    n_ = n;
}

VZ_poly3::~VZ_poly3()
{
    release();
}

void VZ_poly3::release()
{
    V6N_core_delete_array(points_);
    V6N_core_delete_array(parameters_);
    points_ = nullptr;
    parameters_ = nullptr;
    n_ = 0;
}

bool VZ_poly3::set_transformed(const VZ_poly3& other, const VZ_transform3* t)
{
    release();
    const int n = other.count();
    if (n <= 0)
        return true;
    points_ = V6N_core_new_array<VZ_vec3>(static_cast<std::uint64_t>(n));
    parameters_ = V6N_core_new_array<double>(static_cast<std::uint64_t>(n));
    if (!points_ || !parameters_) {
        release();
        return false;
    }
    for (int i = 0; i < n; ++i) {
        points_[i] = other.point(i);
        if (t)
            t->apply(&points_[i]);
        parameters_[i] = other.parameter(i);
    }
    n_ = n;
    return true;
}

bool VZ_poly3::segment_side_direction(const VZ_vec3& view_vector, int vertex, bool forward, const VZ_resolution* res,
                                      VZ_vec3* out) const
{
    for (;;) {
        const int a = forward ? vertex : vertex - 1;
        if (a < 0 || a + 1 >= n_)
            return false;
        const VZ_vec3 across = VZ_unit_vector(points_[a + 1] - points_[a]) * view_vector;
        const double length = across.length();
        if (!(length < res->resabs())) {
            *out = across / length;
            return true;
        }
        if (forward) {
            if (vertex >= n_ - 2)
                return false;
            ++vertex;
        } else {
            if (vertex < 2)
                return false;
            --vertex;
        }
    }
}

VZ_transformed_poly3::~VZ_transformed_poly3() = default;
