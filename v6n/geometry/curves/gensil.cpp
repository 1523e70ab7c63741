#include "v6n/geometry/curves/gensil.h"

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"

VZ_gensil::VZ_gensil(VZ_world* world) : VZ_track(world) {}

VZ_gensil::VZ_gensil(VZ_surface* surface, void* source, int n, const VZ_vec3* points, const VZ_vec3* tangents,
                     const double* u, const double* v, int start_special, int end_special, int is_closed)
    : VZ_track(surface ? surface->get_world() : nullptr),
      silhouette_surface(surface),
      finder(source),
      closed(is_closed != 0),
      special_start(start_special != 0),
      special_end(end_special != 0)
{
    if (n <= 0)
        return;
    u_values = V6N_core_new_array<double>(static_cast<std::uint64_t>(n));
    v_values = V6N_core_new_array<double>(static_cast<std::uint64_t>(n));
    if (!u_values || !v_values)
        return;
    for (int i = 0; i < n; ++i) {
        u_values[i] = u[i];
        v_values[i] = v[i];
    }
    // The traced points, parameterised by accumulated chord length.
    VZ_cvec* made = V6N_core_new_array<VZ_cvec>(static_cast<std::uint64_t>(n));
    VZ_cvec** chain = V6N_core_new_array<VZ_cvec*>(static_cast<std::uint64_t>(n));
    if (made && chain) {
        double s = 0.0;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                s += (points[i] - points[i - 1]).length();
            made[i].set(this, points[i], s, 1, &tangents[i]);
            chain[i] = &made[i];
        }
        double chordal = 0.0;
        double mean = 0.0;
        check_march(n, chain, &chordal, &mean);
        mean_tangent_deviation = mean;
        march_default_force_cache(n, chain, false, chordal, true);
        double tolerance_chordal = 0.0;
        double tolerance_angular = 0.4;
        if (world) {
            world->get_silhouette_tolerance(&tolerance_chordal, &tolerance_angular);
            if (world->approx_gensil() && (tolerance_chordal != 0.0 || tolerance_angular != 0.4))
                refine(tolerance_chordal, tolerance_angular);
        }
    }
    V6N_core_delete_array(chain);
    V6N_core_delete_array(made);
}

VZ_gensil::~VZ_gensil()
{
    V6N_core_delete_array(u_values);
    V6N_core_delete_array(v_values);
    V6N_core_delete_array(span_deviation);
    V6N_core_delete_array(span_approximable);
}

VZ_geometry_type VZ_gensil::identify() const
{
    return VZ_GEOMETRY_GENSIL;
}

bool VZ_gensil::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_GENSIL, type);
}

VZ_surface* VZ_gensil::surface() const
{
    return silhouette_surface;
}

void VZ_gensil::set_surface(VZ_surface* s)
{
    silhouette_surface = s;
}

// Deciding which spans may be interpolated compares the curve with the
// face's other silhouette segments in view, which belongs to the silhouette
// code and is not built yet: no span is offered for interpolation.
bool VZ_gensil::set_span_approximation(V6N_face*)
{
    return false;
}

bool VZ_gensil::check_march(int n, VZ_cvec** points, double* chordal, double* mean)
{
    *chordal = 0.0;
    *mean = 0.0;
    if (n < 2)
        return true;
    const double resabs = get_res()->resabs();
    bool ok = true;
    double sum = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        VZ_vec3 chord = points[i + 1]->pvec() - points[i]->pvec();
        const double length = chord.length();
        if (length < resabs) {
            ok = false;
            continue;
        }
        int bad = 0;
        double deviation = 0.0;
        if (!check_tangents(chord, length, VZ_unit_vector(points[i]->deriv(1)), VZ_unit_vector(points[i + 1]->deriv(1)),
                            false, bad, &deviation))
            ok = false;
        sum += deviation;
        if (deviation > *chordal)
            *chordal = deviation;
    }
    *mean = sum / (n - 1);
    return ok;
}

bool VZ_gensil::refine(double chordal, double angular)
{
    VZ_cvec start;
    VZ_cvec end;
    if (!bounds(&start, &end))
        return false;
    int n = 0;
    VZ_cvec* points = nullptr;
    double error = 0.0;
    if (!march(&start, &end, angular, chordal, &n, &points, &error)) {
        if (points)
            V6N_delete_cvec_array(points);
        return false;
    }
    VZ_cvec** chain = V6N_core_new_array<VZ_cvec*>(static_cast<std::uint64_t>(n));
    bool ok = chain != nullptr;
    if (ok) {
        for (int i = 0; i < n; ++i)
            chain[i] = &points[i];
        ok = march_default_force_cache(n, chain, false, error, true);
    }
    V6N_core_delete_array(chain);
    V6N_delete_cvec_array(points);
    return ok;
}
