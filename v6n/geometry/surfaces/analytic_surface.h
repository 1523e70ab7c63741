#ifndef V6N_GEOMETRY_SURFACES_ANALYTIC_SURFACE_H
#define V6N_GEOMETRY_SURFACES_ANALYTIC_SURFACE_H

// The five analytic surface kinds: plane, cylinder, cone, sphere and torus.
// Each wraps one primitive record (owned, in model space) and a reference
// direction that fixes where the angular parameter starts (two for the
// sphere: the direction of longitude 0 on the equator and the polar axis).
// Every geometric answer is computed on the record and reference direction
// placed in the world (pla(), cyl(), con(), sph(), tor(), ref_dir()) and on
// the local frame (X, Y, Z) built from them:
//
//   plane     X = ref_dir    Z = N     Y = N x X
//   cylinder  X = ref_dir    Z = A     Y = A x X
//   cone      X = ref_dir    Z = A     Y = A x X
//   sphere    X = ref_dir1   Z = ref_dir2  Y = ref_dir2 x ref_dir1
//   torus     X = ref_dir    Z = A     Y = A x X
//
// with Y negated when the surface's placement reflects. The
// parameterisations, with D(u) = cos u X + sin u Y:
//
//   plane     P + u X + v Y
//   cylinder  P + R D(u) + v A
//   cone      P + (r + s v) D(u) + c v A           (apex at v = -r / s)
//   sphere    C + R cos v D(u) + R sin v Z
//   torus     C + R' D(u) + m (cos v D(u) + sin v A),  R' = -R for a lemon
//
// A surface of a host-backed face keeps a cache of the host's record that
// its owners fill and empty (fill_cache, empty_cache); a replica shares its
// source's record and is detached before it is destroyed.

#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/model/primitive_records.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_svec;

// ----------------------------------------------------------------- VZ_plane

class V6N_API VZ_plane : public VZ_surface {
public:
    VZ_plane(V6N_AG* host_object, VZ_world* world, VZ_vec3 const& point, VZ_vec3 const& normal,
             VZ_vec3 const& ref_dir);
    // Takes ownership of the record.
    VZ_plane(V6N_AG* host_object, VZ_world* world, VZ_pla3* record, VZ_vec3 const& ref_dir);

    ~VZ_plane() override;
    void detach_geom3() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    void transform(VZ_transform3* t) override;
    void fill_cache() override;
    void empty_cache() override;
    VZ_answer coincident(VZ_geometry* other) override;
    bool DBG_check() override;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                  VZ_vec3 const& point) override;
    int ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray) override;
    int vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point) override;
    int plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane) override;

protected:
    VZ_vec3 surface_normal(VZ_svec* point, bool* ok) override;
    bool normal_curvature(VZ_svec* point, VZ_vec3 const& normal, VZ_vec3 const& direction, double* k) override;

public:
    bool is_analytic() const override;
    bool is_quadric() const override;
    bool is_ruled() const override;
    bool identical_surface(VZ_surface* other) override;
    bool parameter_property(parameter_property_type* u_type, double* u_low, double* u_high, double* u_period,
                            parameter_property_type* v_type, double* v_low, double* v_high, double* v_period,
                            int* singular_ends) override;
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override;
    bool parameters_of_point(VZ_vec3 const& point, double* u, double* v) override;
    bool is_swept(VZ_vec3* direction, bool* planar) override;
    bool is_in_silhouette(VZ_view* view) override;
    silhouette_plane_result silhouette_plane(VZ_view* view, VZ_pla3* plane) override;
    bool invariant_under_transform(V6N_geometric_transform* t) override;
    bool ray_on_surface(VZ_ray3* ray, VZ_svec* point) override;
    bool rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool flag) override;
    double distance_to_quadric(VZ_vec3 const& point, VZ_vec3* gradient) override;
    bool is_G2() override;
    int apices(VZ_svec* const out, int* const codes) override;
    int apices(VZ_vec3* out) override;
    VZ_answer is_singular() override;
    bool point_on_apex(VZ_vec3 const& point) override;

    // Overwrites the record in place and the reference direction.
    void set_data(VZ_vec3 const& point, VZ_vec3 const& normal, VZ_vec3 const& ref_dir);
    // A plane sharing this plane's record; null when memory runs out.
    VZ_plane* replicate_plane();
    // The record as the host supplies it now.
    VZ_pla3 external_pla();
    // The record and the reference direction placed in the world.
    VZ_pla3 pla() const;
    VZ_vec3 ref_dir() const;
    // The local frame: X, Y (negated under a reflection) and Z.
    void frame(VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z) const;
    // The calculator's plane/line intersection on the placed record.
    VZ_intersection_dim intersect_ray(VZ_vec3* points, VZ_ray3* line);

    const VZ_pla3* record() const { return geom3; }

protected:
    VZ_pla3* geom3;
    VZ_vec3 ref_dir_;
};

// -------------------------------------------------------------- VZ_cylinder

class V6N_API VZ_cylinder : public VZ_surface {
public:
    VZ_cylinder(V6N_AG* host_object, VZ_world* world, VZ_vec3 const& point, VZ_vec3 const& axis, double radius,
                VZ_vec3 const& ref_dir);
    VZ_cylinder(V6N_AG* host_object, VZ_world* world, VZ_cyl3* record, VZ_vec3 const& ref_dir);

    ~VZ_cylinder() override;
    void detach_geom3() override;
    VZ_geometry_type identify() const override;
    VZ_geometry_type extremal_type(double* size) override;
    bool am_i_a(VZ_geometry_type type) const override;
    void transform(VZ_transform3* t) override;
    void fill_cache() override;
    void empty_cache() override;
    VZ_answer coincident(VZ_geometry* other) override;
    bool DBG_check() override;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                  VZ_vec3 const& point) override;
    int ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray) override;
    int vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point) override;
    int plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane) override;

protected:
    VZ_vec3 surface_normal(VZ_svec* point, bool* ok) override;

public:
    bool is_analytic() const override;
    bool is_quadric() const override;
    bool is_ruled() const override;
    bool is_pipe(double* radius) const override;
    bool is_pipelike() const override;
    bool identical_surface(VZ_surface* other) override;
    bool parameter_property(parameter_property_type* u_type, double* u_low, double* u_high, double* u_period,
                            parameter_property_type* v_type, double* v_low, double* v_high, double* v_period,
                            int* singular_ends) override;
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override;
    bool parameters_of_point(VZ_vec3 const& point, double* u, double* v) override;
    bool is_swept(VZ_vec3* direction, bool* planar) override;
    bool is_spun(VZ_ray3* axis) override;
    bool is_in_silhouette(VZ_view* view) override;
    silhouette_plane_result silhouette_plane(VZ_view* view, VZ_pla3* plane) override;
    bool invariant_under_transform(V6N_geometric_transform* t) override;
    bool ray_on_surface(VZ_ray3* ray, VZ_svec* point) override;
    bool rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool flag) override;
    double distance_to_quadric(VZ_vec3 const& point, VZ_vec3* gradient) override;
    bool is_G2() override;
    int apices(VZ_svec* const out, int* const codes) override;
    int apices(VZ_vec3* out) override;
    VZ_answer is_singular() override;
    bool point_on_apex(VZ_vec3 const& point) override;

    void set_data(VZ_vec3 const& point, VZ_vec3 const& axis, double radius, VZ_vec3 const& ref_dir);
    VZ_cylinder* replicate_cylinder();
    VZ_cyl3 external_cyl();
    VZ_cyl3 cyl() const;
    VZ_vec3 ref_dir() const;
    void frame(VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z) const;
    VZ_intersection_dim intersect_ray(VZ_vec3* points, VZ_ray3* line);

    const VZ_cyl3* record() const { return geom3; }

protected:
    VZ_cyl3* geom3;
    VZ_vec3 ref_dir_;
};

// ------------------------------------------------------------------ VZ_cone

class V6N_API VZ_cone : public VZ_surface {
public:
    VZ_cone(V6N_AG* host_object, VZ_world* world, VZ_vec3 const& point, double radius, VZ_vec3 const& axis,
            double sin_half_angle, double cos_half_angle, VZ_vec3 const& ref_dir);
    VZ_cone(V6N_AG* host_object, VZ_world* world, VZ_con3* record, VZ_vec3 const& ref_dir);

    ~VZ_cone() override;
    void detach_geom3() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    void transform(VZ_transform3* t) override;
    void fill_cache() override;
    void empty_cache() override;
    VZ_answer coincident(VZ_geometry* other) override;
    bool DBG_check() override;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                  VZ_vec3 const& point) override;
    int ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray) override;
    int vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point) override;
    int plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane) override;

protected:
    VZ_vec3 surface_normal(VZ_svec* point, bool* ok) override;

public:
    bool is_analytic() const override;
    bool is_quadric() const override;
    bool is_ruled() const override;
    bool identical_surface(VZ_surface* other) override;
    bool parameter_property(parameter_property_type* u_type, double* u_low, double* u_high, double* u_period,
                            parameter_property_type* v_type, double* v_low, double* v_high, double* v_period,
                            int* singular_ends) override;
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override;
    bool parameters_of_point(VZ_vec3 const& point, double* u, double* v) override;
    bool is_spun(VZ_ray3* axis) override;
    bool is_in_silhouette(VZ_view* view) override;
    silhouette_plane_result silhouette_plane(VZ_view* view, VZ_pla3* plane) override;
    bool invariant_under_transform(V6N_geometric_transform* t) override;
    bool ray_on_surface(VZ_ray3* ray, VZ_svec* point) override;
    bool rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool flag) override;
    double distance_to_quadric(VZ_vec3 const& point, VZ_vec3* gradient) override;
    bool is_G2() override;
    int apices(VZ_svec* const out, int* const codes) override;
    int apices(VZ_vec3* out) override;
    VZ_answer is_singular() override;
    bool point_on_apex(VZ_vec3 const& point) override;

    void set_data(VZ_vec3 const& point, double radius, VZ_vec3 const& axis, double sin_half_angle,
                  double cos_half_angle, VZ_vec3 const& ref_dir);
    VZ_cone* replicate_cone();
    VZ_con3 external_con();
    VZ_con3 con() const;
    VZ_vec3 ref_dir() const;
    void frame(VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z) const;
    VZ_intersection_dim intersect_ray(VZ_vec3* points, VZ_ray3* line);

    const VZ_con3* record() const { return geom3; }
    // A copy of the record as stored (not placed); zeros when there is none.
    VZ_con3 local_con() const { return geom3 ? *geom3 : VZ_con3(); }

protected:
    VZ_con3* geom3;
    VZ_vec3 ref_dir_;
};

// ---------------------------------------------------------------- VZ_sphere

class V6N_API VZ_sphere : public VZ_surface {
public:
    VZ_sphere(V6N_AG* host_object, VZ_world* world, VZ_vec3 const& centre, double radius, VZ_vec3 const& ref_dir1,
              VZ_vec3 const& ref_dir2);
    VZ_sphere(V6N_AG* host_object, VZ_world* world, VZ_sph3* record, VZ_vec3 const& ref_dir1,
              VZ_vec3 const& ref_dir2);

    ~VZ_sphere() override;
    void detach_geom3() override;
    VZ_geometry_type identify() const override;
    VZ_geometry_type extremal_type(double* size) override;
    bool am_i_a(VZ_geometry_type type) const override;
    void transform(VZ_transform3* t) override;
    void fill_cache() override;
    void empty_cache() override;
    VZ_answer coincident(VZ_geometry* other) override;
    bool DBG_check() override;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                  VZ_vec3 const& point) override;
    int ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray) override;
    int vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point) override;
    int plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane) override;

protected:
    VZ_vec3 surface_normal(VZ_svec* point, bool* ok) override;
    bool normal_curvature(VZ_svec* point, VZ_vec3 const& normal, VZ_vec3 const& direction, double* k) override;

public:
    bool is_analytic() const override;
    bool is_quadric() const override;
    bool identical_surface(VZ_surface* other) override;
    bool parameter_property(parameter_property_type* u_type, double* u_low, double* u_high, double* u_period,
                            parameter_property_type* v_type, double* v_low, double* v_high, double* v_period,
                            int* singular_ends) override;
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override;
    bool parameters_of_point(VZ_vec3 const& point, double* u, double* v) override;
    bool is_spun(VZ_ray3* axis) override;
    bool is_in_silhouette(VZ_view* view) override;
    silhouette_plane_result silhouette_plane(VZ_view* view, VZ_pla3* plane) override;
    bool invariant_under_transform(V6N_geometric_transform* t) override;
    bool rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool flag) override;
    double distance_to_quadric(VZ_vec3 const& point, VZ_vec3* gradient) override;
    bool is_G2() override;
    int apices(VZ_svec* const out, int* const codes) override;
    int apices(VZ_vec3* out) override;
    VZ_answer is_singular() override;
    bool point_on_apex(VZ_vec3 const& point) override;

    void set_data(VZ_vec3 const& centre, double radius, VZ_vec3 const& ref_dir1, VZ_vec3 const& ref_dir2);
    VZ_sphere* replicate_sphere();
    VZ_sph3 external_sph();
    VZ_sph3 sph() const;
    VZ_vec3 ref_dir1() const;
    VZ_vec3 ref_dir2() const;
    void frame(VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z) const;
    VZ_intersection_dim intersect_ray(VZ_vec3* points, VZ_ray3* line);

    const VZ_sph3* record() const { return geom3; }

protected:
    VZ_sph3* geom3;
    VZ_vec3 ref_dir1_;
    VZ_vec3 ref_dir2_;
};

// ----------------------------------------------------------------- VZ_torus

class V6N_API VZ_torus : public VZ_surface {
public:
    // The record's type is classified from the radii and the apple flag.
    VZ_torus(V6N_AG* host_object, VZ_world* world, VZ_vec3 const& centre, VZ_vec3 const& axis, double major,
             double minor, VZ_vec3 const& ref_dir, bool apple);
    VZ_torus(V6N_AG* host_object, VZ_world* world, VZ_tor3* record, VZ_vec3 const& ref_dir);

    ~VZ_torus() override;
    void detach_geom3() override;
    VZ_geometry_type identify() const override;
    VZ_geometry_type extremal_type(double* size) override;
    bool am_i_a(VZ_geometry_type type) const override;
    void transform(VZ_transform3* t) override;
    void fill_cache() override;
    void empty_cache() override;
    VZ_answer coincident(VZ_geometry* other) override;
    bool DBG_check() override;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                  VZ_vec3 const& point) override;
    int ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray) override;
    int vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point) override;
    int plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane) override;

protected:
    VZ_vec3 surface_normal(VZ_svec* point, bool* ok) override;

public:
    bool is_analytic() const override;
    bool is_pipe(double* radius) const override;
    bool identical_surface(VZ_surface* other) override;
    bool parameter_property(parameter_property_type* u_type, double* u_low, double* u_high, double* u_period,
                            parameter_property_type* v_type, double* v_low, double* v_high, double* v_period,
                            int* singular_ends) override;
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override;
    bool parameters_of_point(VZ_vec3 const& point, double* u, double* v) override;
    bool is_spun(VZ_ray3* axis) override;
    silhouette_plane_result silhouette_plane(VZ_view* view, VZ_pla3* plane) override;
    bool invariant_under_transform(V6N_geometric_transform* t) override;
    bool rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool flag) override;
    double distance_to_quadric(VZ_vec3 const& point, VZ_vec3* gradient) override;
    bool is_G2() override;
    int apices(VZ_svec* const out, int* const codes) override;
    int apices(VZ_vec3* out) override;
    VZ_answer is_singular() override;

    // The torus type is stored as given, not classified again.
    void set_data(VZ_vec3 const& centre, VZ_vec3 const& axis, double major, double minor, VZ_vec3 const& ref_dir,
                  VZ_tor3::torus_type type);
    VZ_torus* replicate_torus();
    VZ_tor3 external_tor();
    VZ_tor3 tor() const;
    VZ_vec3 ref_dir() const;
    void frame(VZ_vec3* X, VZ_vec3* Y, VZ_vec3* Z) const;

    const VZ_tor3* record() const { return geom3; }
    // Copies of the record (zeros when there is none) and the reference
    // direction as stored (not placed).
    VZ_tor3 local_tor() const { return geom3 ? *geom3 : VZ_tor3(); }
    VZ_vec3 local_ref_dir() const { return ref_dir_; }

protected:
    VZ_tor3* geom3;
    VZ_vec3 ref_dir_;
};

#endif
