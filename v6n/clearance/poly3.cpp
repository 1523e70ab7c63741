#include "v6n/clearance/poly3.h"

#include "v6n/core/core_memory.h"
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
