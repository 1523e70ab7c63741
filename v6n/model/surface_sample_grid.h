#ifndef V6N_MODEL_SURFACE_SAMPLE_GRID_H
#define V6N_MODEL_SURFACE_SAMPLE_GRID_H

// Samples of a surface on an n x n grid over its parameter box, each
// evaluated only when a row or a column that holds it is first asked for.
// Sample (i, j) sits at the i-th u and the j-th v of a uniform grid pulled
// inwards by a quarter of a cell's share of the range at both ends. The
// simplification of host faces reads the rows and columns as the surface's
// two families of isolines.

#include "v6n/geometry/points/svec.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_surface;

class V6N_API V6N_surface_sample_grid {
public:
    // Takes the parameter box from the surface's parameter properties when
    // it answers (else the box stays empty); nothing is evaluated yet.
    V6N_surface_sample_grid(VZ_surface* surface, int n);
    ~V6N_surface_sample_grid();
    V6N_surface_sample_grid(const V6N_surface_sample_grid&) = delete;
    V6N_surface_sample_grid& operator=(const V6N_surface_sample_grid&) = delete;

    // Sample (i, j) as it stands, evaluated or not.
    VZ_svec& sample(int i, int j);
    bool evaluated(int i, int j) const;
    // Row i (fixed i, j = 0 .. n-1) or column j (fixed j) into (*points)[0
    // .. n-1], evaluating samples as needed; false, writing nothing, for an
    // index outside 0 .. n-1.
    bool row(int i, VZ_vec3** points);
    bool column(int j, VZ_vec3** points);

    int size() const { return n_; }
    VZ_surface* surface() const { return surface_; }
    double u_low() const { return u_low_; }
    double u_high() const { return u_high_; }
    double v_low() const { return v_low_; }
    double v_high() const { return v_high_; }
    // The fraction of the parameter range at which index i of the grid sits.
    double fraction(int i) const;

private:
    void evaluate(int i, int j);

    VZ_surface* surface_;
    double u_low_;
    double u_high_;
    double v_low_;
    double v_high_;
    int n_;
    unsigned char* evaluated_;
    VZ_svec* samples_;
};

#endif
