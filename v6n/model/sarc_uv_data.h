#ifndef V6N_MODEL_SARC_UV_DATA_H
#define V6N_MODEL_SARC_UV_DATA_H

// The course of an arc in the parameter plane of a free-form face: the
// parameters of its ends, whether it runs along an isoparameter line, its
// parameter box, and, when (u, v) depends linearly on the arc's curve
// parameter t, that linear map. Built once per arc, lazily.

#include <cstdint>

#include "v6n_export.h"

class V6N_sarc;

class V6N_API VZ_sarc_uv_data {
public:
    // Kinds: 0 not analysed, 1 constant u, 2 constant v, 3 neither.
    VZ_sarc_uv_data(double start_u, double start_v, double end_u, double end_v, const double box[4]);
    ~VZ_sarc_uv_data();
    // A copy owns its own linear map.
    VZ_sarc_uv_data(const VZ_sarc_uv_data& other);
    VZ_sarc_uv_data& operator=(const VZ_sarc_uv_data&) = delete;

    // Finds poles, the linear map, the kind and the alignment for an arc;
    // k is the kind the host reported (0 to be found).
    void analyse(V6N_sarc* arc, int k);

    // The box when u high is not below u low, else null.
    const double* uv_box() const { return box[2] >= box[0] ? box : nullptr; }
    bool is_u_constant(double* u) const;
    bool is_v_constant(double* v) const;
    // Sets the linear map (du/dt, u offset, dv/dt, v offset).
    void set_map(const double map[4]);
    const double* map() const { return map_; }

    double start_u;
    double start_v;
    double end_u;
    double end_v;
    std::int32_t kind = 0;
    bool alignment = true;
    bool can_map = false;
    double box[4];

private:
    // Whether the map (du, uo, dv, vo) puts the surface point of the arc's
    // curve point at parameter t on that curve point.
    bool map_fits(V6N_sarc* arc, double t, const double m[4], bool* evaluated_point_valid);

    double* map_ = nullptr;
};

#endif
