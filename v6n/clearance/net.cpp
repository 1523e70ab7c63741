#include "v6n/clearance/net.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"

VZ_net::VZ_net() = default;

VZ_net::VZ_net(int n_points, const double* coordinates, int n_facets, const int* sizes, const int* indices,
               const VZ_resolution* res)
    : resolution(res)
{
    points = V6N_core_new_array<VZ_vec3>(static_cast<std::uint64_t>(n_points));
    facet_sizes = V6N_core_new_array<int>(static_cast<std::uint64_t>(n_facets));
    facet_starts = V6N_core_new_array<int>(static_cast<std::uint64_t>(n_facets));
    int total = 0;
    for (int f = 0; f < n_facets; ++f)
        total += sizes[f];
    facet_indices = V6N_core_new_array<int>(static_cast<std::uint64_t>(total));
    if (!points || !facet_sizes || !facet_starts || !facet_indices) {
        free_arrays();
        return;
    }
    point_count = n_points;
    for (int i = 0; i < n_points; ++i)
        points[i] = VZ_vec3(coordinates + 3 * i);
    facet_count = n_facets;
    int start = 0;
    for (int f = 0; f < n_facets; ++f) {
        facet_sizes[f] = sizes[f];
        facet_starts[f] = start;
        start += sizes[f];
    }
    for (int i = 0; i < total; ++i)
        facet_indices[i] = indices[i];
}

VZ_net::~VZ_net()
{
    free_arrays();
    V6N_core_delete(alternative);
}

void VZ_net::free_arrays()
{
    V6N_core_delete_array(points);
    V6N_core_delete_array(facet_sizes);
    V6N_core_delete_array(facet_starts);
    V6N_core_delete_array(facet_indices);
    points = nullptr;
    facet_sizes = nullptr;
    facet_starts = nullptr;
    facet_indices = nullptr;
    point_count = 0;
    facet_count = 0;
}

void VZ_net::facet_normal(VZ_vec3* normal, int facet) const
{
    const int n = facet_sizes[facet];
    const int* cycle = facet_indices + facet_starts[facet];
    VZ_vec3 sum;
    for (int i = 0; i < n; ++i)
        sum += points[cycle[i]] * points[cycle[(i + 1) % n]];
    *normal = VZ_unit_vector(sum);
}

bool VZ_net::copy_facets(const VZ_net& source)
{
    const int total = source.facet_count > 0
                          ? source.facet_starts[source.facet_count - 1] + source.facet_sizes[source.facet_count - 1]
                          : 0;
    facet_sizes = V6N_core_new_array<int>(static_cast<std::uint64_t>(source.facet_count));
    facet_starts = V6N_core_new_array<int>(static_cast<std::uint64_t>(source.facet_count));
    facet_indices = V6N_core_new_array<int>(static_cast<std::uint64_t>(total));
    if (!facet_sizes || !facet_starts || !facet_indices)
        return false;
    facet_count = source.facet_count;
    for (int f = 0; f < facet_count; ++f) {
        facet_sizes[f] = source.facet_sizes[f];
        facet_starts[f] = source.facet_starts[f];
    }
    for (int i = 0; i < total; ++i)
        facet_indices[i] = source.facet_indices[i];
    return true;
}

VZ_transformed_net::~VZ_transformed_net() = default;

bool VZ_transformed_net::transform_from(VZ_transform3 const* transform, VZ_net const* source)
{
    free_arrays();
    resolution = source->resolution;
    points = V6N_core_new_array<VZ_vec3>(static_cast<std::uint64_t>(source->point_count));
    if (!points || !copy_facets(*source)) {
        free_arrays();
        return false;
    }
    point_count = source->point_count;
    for (int i = 0; i < point_count; ++i) {
        points[i] = source->points[i];
        if (transform)
            transform->apply(&points[i]);
    }
    return true;
}
