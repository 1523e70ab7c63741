#ifndef V6N_MODEL_CONICAL_FACE_H
#define V6N_MODEL_CONICAL_FACE_H

// The faces over a cone and over a sphere: the cone's isolated apex, and
// the penetration pre-tests these kinds own (cone/cone, cone/torus,
// sphere/sphere, sphere/cone, sphere/torus).

#include "v6n/core/mutex.h"
#include "v6n/model/face.h"
#include "v6n_export.h"

class VZ_cone;
class VZ_sphere;

class V6N_API V6N_conical_face : public V6N_face {
public:
    V6N_conical_face(V6N_AG* ag, int tag, VZ_cone* cone, VZ_world* world, V6N_primitive* master);

    ~V6N_conical_face() override;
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
    V6N_vertex_stack* get_isolated_apices(bool flag) override;
    V6N_face* replicate_face_geometry() override;

    VZ_cone* cone() const { return cone_; }
    bool apices_set() const { return apex_count_ != -1; }

private:
    bool set_apices(bool flag);

    VZ_cone* cone_;
    V6N_vertex_stack* apices_;
    int apex_count_;
    V6N_mutex apex_lock_;
};

class V6N_API V6N_spherical_face : public V6N_face {
public:
    V6N_spherical_face(V6N_AG* ag, int tag, VZ_sphere* sphere, VZ_world* world, V6N_primitive* master);

    ~V6N_spherical_face() override;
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
    V6N_face* replicate_face_geometry() override;

    VZ_sphere* sphere() const { return sphere_; }

private:
    VZ_sphere* sphere_;
};

#endif
