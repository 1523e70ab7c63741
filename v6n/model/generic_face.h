#ifndef V6N_MODEL_GENERIC_FACE_H
#define V6N_MODEL_GENERIC_FACE_H

// The face over a free-form surface that the host evaluates. It keeps the
// face's parameter range as the host reports it (asked once) and a lazily
// built stack of isolated apex vertices.

#include "v6n/core/mutex.h"
#include "v6n/model/face.h"
#include "v6n_export.h"

class VZ_freeform_surface;

class V6N_API V6N_generic_face : public V6N_face {
public:
    V6N_generic_face(V6N_AG* ag, int tag, VZ_freeform_surface* surface, VZ_world* world, V6N_primitive* master);

    ~V6N_generic_face() override;
    void redefine_geometry() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_geometry* geometry() const override;
    void determine_hierarchical_analytic_status() override;
    void lock_uv_box() override;
    void unlock_uv_box() override;
    void actually_set_box() override;
    VZ_surface* surface() const override;
    V6N_vertex_stack* get_isolated_apices(bool flag) override;
    V6N_face* replicate_face_geometry() override;

    VZ_freeform_surface* freeform_surface() const { return surface_; }
    bool face_parameter_range(double* u_low, double* u_high, double* v_low, double* v_high);
    bool face_parameter_range_no_cache(double* u_low, double* u_high, double* v_low, double* v_high);
    VZ_answer has_face_prange(bool ask);
    bool in_face_parameter_range(double u, double v, bool* inside);
    bool check_frustum_box(VZ_box3* host_box);

private:
    bool cache_face_parameter_range();
    bool set_apices(bool flag);

    VZ_freeform_surface* surface_;
    V6N_vertex_stack* apices_;
    int apex_count_;
    V6N_mutex apex_lock_;
    int range_state_;
    double u_low_;
    double u_high_;
    double v_low_;
    double v_high_;
};

#endif
