#ifndef KLN3_PLACE_GEO_3D_H
#define KLN3_PLACE_GEO_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/parametric_types.h"
#include "kln3/place/current_accuracy.h"

class KLN3_g3_globals;
class KLN3_geometry;
class KLN3_help_point;
class KLN3_nr_info;
class KLN3_nr_data_manager;
class KLN3_parameters;

class KLN3_vec_3d;
class KLN3_dir_3d;
class KLN3_ray_3d;
class KLN3_pla_3d;
class KLN3_ppl_3d;
class KLN3_cir_3d;
class KLN3_ell_3d;
class KLN3_cyl_3d;
class KLN3_sph_3d;
class KLN3_con_3d;
class KLN3_tor_3d;
class KLN3_par_3d;
class KLN3_sur_3d;
class KLN3_spn_3d;
class KLN3_swp_3d;
class KLN3_sws_3d;
class KLN3_spl_3d;
class KLN3_ssf_3d;
class KLN3_sps_3d;
class KLN3_set_3d;
class KLN3_rlt_3d;
class KLN3_pts_3d;
class KLN3_lin_patt_3d;
class KLN3_cir_patt_3d;

// The abstract base of the analytic primitives: small value objects that
// hold the current shape of one geometry while placement computes with it.
// It holds no data. Each kind answers the typed views that make sense for it
// (the others answer null) and the geometric queries of its own shape.
//
// The order of the virtual operations below is part of the interface:
// primitives of other deliverables derive from these classes.
class KLN3_API KLN3_geo_3d {
public:
    KLN3_geo_3d() = default;
    KLN3_geo_3d(const KLN3_geo_3d&) = default;
    KLN3_geo_3d& operator=(const KLN3_geo_3d&) = default;

    // Fraction of the step from t to the next parameter discontinuity; 2 when
    // none lies within the step.
    virtual double parametric_step_factor(double t, double step, KLN3_discontinuity_side side,
                                          int* index);

    // Destroys a primitive made on the heap.
    virtual void erase() = 0;
    virtual KLN3_geometry_type type() const = 0;

    virtual KLN3_geo_3d* centre_geo();
    virtual const KLN3_geo_3d* centre_geo() const;
    virtual KLN3_geo_3d* rigid_geo();
    virtual const KLN3_geo_3d* rigid_geo() const;
    virtual KLN3_geo_3d* alias_geo();

    // Typed views: the primitive seen as that kind, or null.
    virtual const KLN3_vec_3d* vec() const;
    virtual KLN3_vec_3d* vec();
    virtual const KLN3_ray_3d* ray() const;
    virtual KLN3_ray_3d* ray();
    virtual const KLN3_cir_3d* cir() const;
    virtual KLN3_cir_3d* cir();
    virtual const KLN3_ppl_3d* ppl() const;
    virtual KLN3_ppl_3d* ppl();
    virtual const KLN3_pla_3d* pla() const;
    virtual KLN3_pla_3d* pla();
    virtual const KLN3_cyl_3d* cyl() const;
    virtual KLN3_cyl_3d* cyl();
    virtual const KLN3_sph_3d* sph() const;
    virtual KLN3_sph_3d* sph();
    virtual const KLN3_swp_3d* swp() const;
    virtual KLN3_swp_3d* swp();
    virtual const KLN3_spn_3d* spn() const;
    virtual KLN3_spn_3d* spn();
    virtual const KLN3_par_3d* par() const;
    virtual KLN3_par_3d* par();
    virtual const KLN3_spl_3d* spl() const;
    virtual KLN3_spl_3d* spl();
    virtual const KLN3_sur_3d* sur() const;
    virtual KLN3_sur_3d* sur();
    virtual const KLN3_con_3d* con() const;
    virtual KLN3_con_3d* con();
    virtual const KLN3_tor_3d* tor() const;
    virtual KLN3_tor_3d* tor();
    virtual const KLN3_ell_3d* ell() const;
    virtual KLN3_ell_3d* ell();
    virtual const KLN3_ssf_3d* ssf() const;
    virtual KLN3_ssf_3d* ssf();
    virtual const KLN3_set_3d* set() const;
    virtual KLN3_set_3d* set();
    virtual KLN3_rlt_3d* rlt();
    virtual KLN3_lin_patt_3d* lin_patt();
    virtual KLN3_cir_patt_3d* cir_patt();
    virtual KLN3_sps_3d* sps();
    virtual KLN3_sws_3d* sws();
    virtual KLN3_pts_3d* pts();

    // The solver geometry the primitive was made from, when it keeps one.
    virtual KLN3_geometry* geometry() const;

    // Whether the primitive lies in the plane.
    virtual bool coincident(KLN3_g3_globals& globals, const KLN3_pla_3d& plane,
                            KLN3_current_accuracy accuracy) const;
    virtual bool measured_distance(KLN3_g3_globals& globals, KLN3_geo_3d* other, double* out);
    virtual bool surface_normal(KLN3_g3_globals& globals, KLN3_help_point* help,
                                KLN3_dir_3d* out);
    virtual bool surface_normal_uv(KLN3_g3_globals& globals, double u, double v, KLN3_dir_3d* out);
    virtual const KLN3_dir_3d* dir() const;
    virtual void set_direction(KLN3_g3_globals& globals, const KLN3_dir_3d& direction);

    // Nearest point of the primitive to p. Every concrete kind answers it;
    // the base gives the undefined point.
    virtual KLN3_vec_3d projected_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const;

    // A stationary point of the distance to another primitive, written as
    // help points (result on this, result on the other). Every concrete
    // kind answers it; the base finds none.
    virtual bool turning_point(KLN3_g3_globals& globals, KLN3_help_point* start, KLN3_geo_3d* other,
                               KLN3_help_point* other_start, KLN3_help_point* result,
                               KLN3_help_point* other_result, KLN3_nr_info* nr_info, bool flag,
                               KLN3_nr_data_manager* manager);

    // A pair of nearby points, one on each primitive. Every concrete kind
    // answers it; the base finds none.
    virtual bool near_point(KLN3_g3_globals& globals, KLN3_vec_3d* mine, KLN3_vec_3d* theirs,
                            KLN3_geo_3d* other, bool flag);
    virtual bool near_point(KLN3_g3_globals& globals, KLN3_help_point* mine,
                            KLN3_help_point* theirs, KLN3_geo_3d* other, bool flag);
    virtual bool minimum_approach(KLN3_g3_globals& globals, KLN3_help_point* mine,
                                  KLN3_help_point* theirs, KLN3_geo_3d* other, bool best,
                                  bool parallel);
    virtual void curve_evaluator(KLN3_g3_globals& globals, double t, KLN3_vec_3d* position,
                                 KLN3_vec_3d* first, KLN3_vec_3d* second,
                                 KLN3_discontinuity_side side);
    virtual void uv_evaluator(KLN3_g3_globals& globals, double u, double v, KLN3_vec_3d* p,
                              KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                              KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                              KLN3_discontinuity_side side_v) const;
    virtual KLN3_parametric_type parametric_limits(double* low, double* high);
    virtual double parametric_accuracy();
    virtual bool parasurf_derivatives(KLN3_g3_globals& globals, const KLN3_parameters* parameters,
                                      KLN3_dir_3d* tu, KLN3_vec_3d* dtu_du, KLN3_vec_3d* dtu_dv,
                                      KLN3_dir_3d* tv, KLN3_vec_3d* dtv_du, KLN3_vec_3d* dtv_dv,
                                      KLN3_dir_3d* n, KLN3_vec_3d* dn_du,
                                      KLN3_vec_3d* dn_dv) const;
    virtual bool curve_tangent_dir(KLN3_g3_globals& globals, KLN3_dir_3d* out,
                                   KLN3_help_point* help);
    virtual KLN3_dir_3d sweep_orthogonal_direction(KLN3_g3_globals& globals);

    // Candidate pairs of points at which the distance to another primitive
    // is stationary; returns their number.
    virtual int extrema(KLN3_g3_globals& globals, KLN3_vec_3d* firsts, KLN3_vec_3d* seconds,
                        int* ids, int* other_ids, KLN3_geo_3d* other);

    // Primitives are destroyed through erase(), which deletes the most
    // derived object.
    virtual ~KLN3_geo_3d() = default;
};

#endif
