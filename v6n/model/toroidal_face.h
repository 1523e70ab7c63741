#ifndef V6N_MODEL_TOROIDAL_FACE_H
#define V6N_MODEL_TOROIDAL_FACE_H

// The face over a torus: its isolated apices (the torus's singular points
// inside the face and on no edge), its box from the torus's extreme points,
// the torus/torus penetration pre-test and a decided test of a linear edge
// against a whole torus.

#include "v6n/core/mutex.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/model/face.h"
#include "v6n_export.h"

class VZ_torus;

class V6N_API V6N_toroidal_face : public V6N_face {
public:
    V6N_toroidal_face(V6N_AG* ag, int tag, VZ_torus* torus, VZ_world* world, V6N_primitive* master);

    ~V6N_toroidal_face() override;
    void redefine_geometry() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_geometry* geometry() const override;
    void actually_set_box() override;
    VZ_surface* surface() const override;
    bool may_penetrate_with(V6N_toroidal_face* other, VZ_svec& on_this, VZ_answer& this_in_face, VZ_svec& on_other,
                            VZ_answer& other_in_face) override;
    bool may_penetrate_with(V6N_spherical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                            VZ_svec& on_other, VZ_answer& other_in_face) override;
    bool may_penetrate_with(V6N_planar_face* other, VZ_svec& on_this, VZ_answer& this_in_face, VZ_svec& on_other,
                            VZ_answer& other_in_face) override;
    bool may_penetrate_with(V6N_cylindrical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                            VZ_svec& on_other, VZ_answer& other_in_face) override;
    bool may_penetrate_with(V6N_conical_face* other, VZ_svec& on_this, VZ_answer& this_in_face, VZ_svec& on_other,
                            VZ_answer& other_in_face) override;
    bool may_penetrate_with(V6N_face* other, VZ_svec& on_this, VZ_answer& this_in_face, VZ_svec& on_other,
                            VZ_answer& other_in_face) override;
    bool penetrates_with_edge(V6N_linear_edge* edge, bool* penetrates) override;
    V6N_vertex_stack* get_isolated_apices(bool flag) override;
    V6N_face* replicate_face_geometry() override;

    VZ_torus* torus() const { return torus_; }

private:
    bool set_apices(bool flag);
    bool two_intersects(VZ_vec3* points, VZ_crossing_type* types, VZ_vec3& start, VZ_vec3& end, bool* penetrates);
    bool zero_intersects(VZ_vec3& start, VZ_vec3& end, bool* penetrates);

    VZ_torus* torus_;
    V6N_vertex_stack* apices_;
    int apex_count_;
    V6N_mutex apex_lock_;
};

#endif
