#ifndef V6N_GEOMETRY_CURVES_GENSIL_H
#define V6N_GEOMETRY_CURVES_GENSIL_H

// The silhouette curve of a generic surface, traced point by point: a track
// through the traced points, parameterised by accumulated chord length, that
// remembers the surface parameters of every traced point. Here are its
// construction, copying and destruction; how its points are evaluated,
// relaxed onto the silhouette and interpolated belongs to the silhouette
// code.

#include "v6n/core/mutex.h"
#include "v6n/geometry/curves/track.h"
#include "v6n_export.h"

class V6N_face;

class V6N_API VZ_gensil : public VZ_track {
public:
    // A silhouette of `surface` through n traced points with their tangents
    // and surface parameters; finder is the silhouette source record; the
    // flags tell whether the first and last traced points are special end
    // points and whether the curve is closed.
    VZ_gensil(VZ_surface* surface, void* finder, int n, const VZ_vec3* points, const VZ_vec3* tangents,
              const double* u, const double* v, int special_start, int special_end, int closed);
    // An empty silhouette curve of a world.
    explicit VZ_gensil(VZ_world* world);

    ~VZ_gensil() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    VZ_surface* surface() const override;

    // Virtual operations that the silhouette curves add after the track's.
    // Whether spans may be interpolated for the given face.
    virtual bool set_span_approximation(V6N_face* face);
    virtual void set_surface(VZ_surface* surface);

    // Measures a chain of n curve points that carry first derivatives: each
    // chord against the two unit tangents. Gives the largest chordal
    // deviation and the mean; false when a chord is shorter than resabs or
    // a chord test fails.
    bool check_march(int n, VZ_cvec** points, double* chordal, double* mean);
    // Marches the curve between its bounds with the given tolerance and
    // rebuilds the march cache from the result; false when the bounds or the
    // march fail.
    bool refine(double chordal, double angular);

    double* u_values = nullptr;
    double* v_values = nullptr;
    double* span_deviation = nullptr;
    unsigned char* span_approximable = nullptr;
    VZ_surface* silhouette_surface = nullptr;
    void* finder = nullptr;
    bool closed = false;
    bool approximation_allowed = false;
    bool special_start = false;
    bool special_end = false;
    bool relax_cache_valid = false;
    double relax_cache_t = 999.0;
    double relax_cache_u = 999.0;
    double relax_cache_v = 999.0;
    V6N_mutex relax_lock;
    V6N_mutex deviation_lock;
    double measured_tolerance = -1.0;
    double mean_tangent_deviation = -1.0;
};

#endif
