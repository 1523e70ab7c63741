#include "v6n/model/surface_sample_grid.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"

V6N_surface_sample_grid::V6N_surface_sample_grid(VZ_surface* surface, int n)
    : surface_(surface),
      u_low_(0.0),
      u_high_(0.0),
      v_low_(0.0),
      v_high_(0.0),
      n_(n > 0 ? n : 0),
      evaluated_(nullptr),
      samples_(nullptr)
{
    const std::uint64_t count = static_cast<std::uint64_t>(n_) * static_cast<std::uint64_t>(n_);
    evaluated_ = V6N_core_new_array<unsigned char>(count);
    samples_ = V6N_core_new_array<VZ_svec>(count);
    if (!evaluated_ || !samples_) {
        // Without its arrays the grid has no samples.
        V6N_free_pod_array(evaluated_);
        V6N_core_delete_array(samples_);
        evaluated_ = nullptr;
        samples_ = nullptr;
        n_ = 0;
    }
    for (std::uint64_t k = 0; k < count && samples_; ++k) {
        evaluated_[k] = 0;
        samples_[k].surface(surface);
    }
    VZ_geometry::parameter_property_type u_kind = VZ_geometry::VZ_PARAMETER_BOUNDED;
    VZ_geometry::parameter_property_type v_kind = VZ_geometry::VZ_PARAMETER_BOUNDED;
    double ul = 0.0, uh = 0.0, up = 0.0, vl = 0.0, vh = 0.0, vp = 0.0;
    int singular = 0;
    if (surface && surface->parameter_property(&u_kind, &ul, &uh, &up, &v_kind, &vl, &vh, &vp, &singular)) {
        u_low_ = ul;
        u_high_ = uh;
        v_low_ = vl;
        v_high_ = vh;
    }
}

V6N_surface_sample_grid::~V6N_surface_sample_grid()
{
    V6N_free_pod_array(evaluated_);
    V6N_core_delete_array(samples_);
}

double V6N_surface_sample_grid::fraction(int i) const
{
    // A grid of one sample has it in the middle of the range.
    if (n_ < 2)
        return 0.5;
    const double e = 0.25 / n_;
    const int h = (n_ + 1) / 2;
    return static_cast<double>(i) / (n_ - 1) + (i + 1 < h ? e : -e);
}

VZ_svec& V6N_surface_sample_grid::sample(int i, int j)
{
    return samples_[i + j * n_];
}

bool V6N_surface_sample_grid::evaluated(int i, int j) const
{
    return evaluated_[i + j * n_] != 0;
}

void V6N_surface_sample_grid::evaluate(int i, int j)
{
    const int k = i + j * n_;
    if (evaluated_[k])
        return;
    const double u = fraction(i) * (u_high_ - u_low_) + u_low_;
    const double v = fraction(j) * (v_high_ - v_low_) + v_low_;
    samples_[k].set(surface_, u, v);
    samples_[k].prepare_derivs(0);
    evaluated_[k] = 1;
}

bool V6N_surface_sample_grid::row(int i, VZ_vec3** points)
{
    if (i < 0 || i >= n_)
        return false;
    for (int j = 0; j < n_; ++j) {
        evaluate(i, j);
        (*points)[j] = sample(i, j).p();
    }
    return true;
}

bool V6N_surface_sample_grid::column(int j, VZ_vec3** points)
{
    if (j < 0 || j >= n_)
        return false;
    for (int i = 0; i < n_; ++i) {
        evaluate(i, j);
        (*points)[i] = sample(i, j).p();
    }
    return true;
}
