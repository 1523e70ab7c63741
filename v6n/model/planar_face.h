#ifndef V6N_MODEL_PLANAR_FACE_H
#define V6N_MODEL_PLANAR_FACE_H

// The faces over a plane and over a cylinder, and their parts of the
// penetration pre-test between two faces.

#include "v6n/model/face.h"
#include "v6n_export.h"

class VZ_plane;
class VZ_cylinder;

class V6N_API V6N_planar_face : public V6N_face {
public:
    V6N_planar_face(V6N_AG* ag, int tag, VZ_plane* plane, VZ_world* world, V6N_primitive* master);

    ~V6N_planar_face() override;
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
    bool may_penetrate_with(V6N_cylindrical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                            VZ_svec& on_other, VZ_answer& other_in_face) override;
    bool may_penetrate_with(V6N_conical_face* other, VZ_svec& on_this, VZ_answer& this_in_face, VZ_svec& on_other,
                            VZ_answer& other_in_face) override;
    bool may_penetrate_with(V6N_face* other, VZ_svec& on_this, VZ_answer& this_in_face, VZ_svec& on_other,
                            VZ_answer& other_in_face) override;
    bool make_sils(VZ_view* view) override;
    V6N_face* replicate_face_geometry() override;

    VZ_plane* plane() const { return plane_; }
    // False when both ends of the edge lie on the face's plane.
    bool edge_leaves_plane(V6N_edge* edge) const;

private:
    VZ_plane* plane_;
};

class V6N_API V6N_cylindrical_face : public V6N_face {
public:
    V6N_cylindrical_face(V6N_AG* ag, int tag, VZ_cylinder* cylinder, VZ_world* world, V6N_primitive* master);

    ~V6N_cylindrical_face() override;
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
    bool may_penetrate_with(V6N_cylindrical_face* other, VZ_svec& on_this, VZ_answer& this_in_face,
                            VZ_svec& on_other, VZ_answer& other_in_face) override;
    bool may_penetrate_with(V6N_conical_face* other, VZ_svec& on_this, VZ_answer& this_in_face, VZ_svec& on_other,
                            VZ_answer& other_in_face) override;
    bool may_penetrate_with(V6N_face* other, VZ_svec& on_this, VZ_answer& this_in_face, VZ_svec& on_other,
                            VZ_answer& other_in_face) override;
    V6N_face* replicate_face_geometry() override;

    VZ_cylinder* cylinder() const { return cylinder_; }
    void axis_ray(VZ_ray3* out) const;

private:
    VZ_cylinder* cylinder_;
};

// The witness answer of a face that may hold every point of its closed
// surface: yes (0) without fins, unknown (2) with them.
V6N_API VZ_answer V6N_face_witness_answer(const V6N_face* face);

#endif
