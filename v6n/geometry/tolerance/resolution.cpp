#include "v6n/geometry/tolerance/resolution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "v6n/core/core_memory.h"
#include "v6n/motion/engine_helpers.h"

namespace {

// The engine's default resolutions: one micron in a model measured in
// millimetres, and the angle that micron subtends across a model of 1000.
constexpr double default_resabs = 1e-6;
constexpr double default_resnor = 1e-9;

// Lengths below one million are never treated as infinite.
constexpr double least_infinity = 1e6;

// Surface-normal resolutions coarser than this are clamped to it.
constexpr double coarsest_surface_normal_res = 0.01;

// The smallest relative difference of two doubles the engine resolves.
constexpr double engine_smallest_delta = 1e-15;

}  // namespace

VZ_resolution::VZ_resolution()
{
    reset_to(default_resabs, default_resnor);
}

void VZ_resolution::reset_defaults()
{
    reset_to(default_resabs, default_resnor);
}

void VZ_resolution::apply_infinity_rule()
{
    const double v = 100.0 * resabs_ / resnor_;
    infinity_ = (v - least_infinity < -resabs_) ? least_infinity : v;
}

void VZ_resolution::reset_to(double linear, double angular)
{
    infinity_ = least_infinity;
    resabs_squared_ = linear * linear;
    resnor_ = angular;
    global_resabs_ = resabs_ = linear;
    global_surface_normal_res_ = surface_normal_res_ = angular;
    apply_infinity_rule();
    resnor(angular);
    smallest_delta_ = linear_accuracy_ = engine_smallest_delta;
    old_resabs_ = resabs_;
    old_resnor_ = resnor_;
    surface_normal_res_ = old_surface_normal_res_ = std::min(coarsest_surface_normal_res, angular);
    local_mode_ = false;
}

void VZ_resolution::global_resabs(double x)
{
    global_resabs_ = resabs_ = x;
    resabs_squared_ = x * x;
    apply_infinity_rule();
}

void VZ_resolution::resabs(double x)
{
    resabs_ = x;
    resabs_squared_ = x * x;
    apply_infinity_rule();
}

void VZ_resolution::resnor(double angle)
{
    resnor_ = angle;
    surface_normal_res_ = angle;
    resnor_squared_ = angle * angle;
    cos_resnor_ = std::cos(angle);
    sin_resnor_ = std::sin(angle);
    tan_resnor_ = std::tan(angle);
    apply_infinity_rule();
}

void VZ_resolution::global_surface_normal_res(double x)
{
    const double clamped = std::min(x, coarsest_surface_normal_res);
    global_surface_normal_res_ = surface_normal_res_ = clamped;
}

void VZ_resolution::set_infinity()
{
    apply_infinity_rule();
}

void VZ_resolution::set_measured_size(double size)
{
    linear_accuracy_ = size * smallest_delta_;
}

void VZ_resolution::update(double linear)
{
    old_resabs_ = resabs_;
    old_resnor_ = resnor_;
    old_surface_normal_res_ = surface_normal_res_;
    resabs(linear);
    resnor(linear * old_resnor_ / old_resabs_);
    surface_normal_res_ = std::min(coarsest_surface_normal_res, linear * old_surface_normal_res_ / old_resabs_);
}

void VZ_resolution::reset()
{
    resabs(old_resabs_);
    resnor(old_resnor_);
    surface_normal_res_ = std::min(coarsest_surface_normal_res, old_surface_normal_res_);
}

double VZ_resolution::resabs_confactor() const
{
    return std::min(1e-7, 0.1 * global_resabs_);
}

void VZ_resolution::print_all_members() const
{
    std::printf("RESOLUTION MEMBERS:\n");
    std::printf("global resabs:\t\t\t%e\n", global_resabs_);
    std::printf("resabs:\t\t\t\t%e\n", resabs_);
    std::printf("resnor:\t\t\t\t%e\n", resnor_);
    std::printf("finfinity:\t\t\t\t%e\n", infinity_);
    std::printf("global silres:\t\t\t%e\n", global_surface_normal_res_);
    std::printf("silres:\t\t\t\t%e\n", surface_normal_res_);
    std::printf("resabs squared:\t\t%e\n", resabs_squared_);
    std::printf("resnor squared:\t\t%e\n", resnor_squared_);
    std::printf("cos resnor:\t\t\t%e\n", cos_resnor_);
    std::printf("sin resnor:\t\t\t%e\n", sin_resnor_);
    std::printf("tan resnor:\t\t\t%e\n", tan_resnor_);
    std::printf("smallest_delta:\t\t%e\n", smallest_delta_);
    std::printf("linear accuracy:\t\t%e\n", linear_accuracy_);
    std::printf("old resabs:\t\t\t%e\n", old_resabs_);
    std::printf("old resnor:\t\t\t%e\n", old_resnor_);
    std::printf("old silres:\t\t\t%e\n", old_surface_normal_res_);
    std::printf("local mode:\t\t\t%d\n", local_mode_ ? 1 : 0);
}

double VZ_resolution::calculate_VZ_RES_MACHINE()
{
    for (int k = 0;; ++k) {
        const double candidate = std::pow(0.1, k);
        if (1.0 + candidate == 1.0) {
            return candidate;
        }
    }
}

double V6N_safe_acos(double x)
{
    return std::acos(std::min(1.0, std::max(-1.0, x)));
}

double V6N_safe_asin(double x)
{
    return std::asin(std::min(1.0, std::max(-1.0, x)));
}

void V6N_sort_indices_by_value(int n, const double* values, int* order)
{
    if (n <= 0) {
        return;
    }
    void* block = V6N_core_allocate_counted_array(static_cast<std::uint64_t>(n), sizeof(V6N_index_value_pair));
    if (!block) {
        return;  // a host allocator gave nothing: the order is left unwritten
    }
    V6N_index_value_pair* pairs = static_cast<V6N_index_value_pair*>(block);
    for (int i = 0; i < n; ++i) {
        pairs[i].index = i;
        pairs[i].value = values[i];
    }
    std::qsort(pairs, static_cast<std::size_t>(n), sizeof(V6N_index_value_pair), V6N_compare_index_value_pairs);
    for (int i = 0; i < n; ++i) {
        order[i] = pairs[i].index;
    }
    V6N_free_pod_array(block);
}
