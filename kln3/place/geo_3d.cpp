#include "kln3/place/geo_3d.h"

#include "kln3/base/dir_3d.h"
#include "kln3/geometry/help_point.h"
#include "kln3/base/vec_3d.h"

namespace {

// Relative accuracy of a curve parameter that counts as exact.
constexpr double exact_parameter = 2.220446049250313e-15;

// The step factor meaning that no discontinuity lies within the step.
constexpr double no_discontinuity_in_step = 2.0;

}  // namespace

double KLN3_geo_3d::parametric_step_factor(double, double, KLN3_discontinuity_side, int*)
{
    return no_discontinuity_in_step;
}

KLN3_geo_3d* KLN3_geo_3d::centre_geo() { return this; }
const KLN3_geo_3d* KLN3_geo_3d::centre_geo() const { return this; }
KLN3_geo_3d* KLN3_geo_3d::rigid_geo() { return this; }
const KLN3_geo_3d* KLN3_geo_3d::rigid_geo() const { return this; }
KLN3_geo_3d* KLN3_geo_3d::alias_geo() { return this; }

const KLN3_vec_3d* KLN3_geo_3d::vec() const { return nullptr; }
KLN3_vec_3d* KLN3_geo_3d::vec() { return nullptr; }
const KLN3_ray_3d* KLN3_geo_3d::ray() const { return nullptr; }
KLN3_ray_3d* KLN3_geo_3d::ray() { return nullptr; }
const KLN3_cir_3d* KLN3_geo_3d::cir() const { return nullptr; }
KLN3_cir_3d* KLN3_geo_3d::cir() { return nullptr; }
const KLN3_ppl_3d* KLN3_geo_3d::ppl() const { return nullptr; }
KLN3_ppl_3d* KLN3_geo_3d::ppl() { return nullptr; }
const KLN3_pla_3d* KLN3_geo_3d::pla() const { return nullptr; }
KLN3_pla_3d* KLN3_geo_3d::pla() { return nullptr; }
const KLN3_cyl_3d* KLN3_geo_3d::cyl() const { return nullptr; }
KLN3_cyl_3d* KLN3_geo_3d::cyl() { return nullptr; }
const KLN3_sph_3d* KLN3_geo_3d::sph() const { return nullptr; }
KLN3_sph_3d* KLN3_geo_3d::sph() { return nullptr; }
const KLN3_swp_3d* KLN3_geo_3d::swp() const { return nullptr; }
KLN3_swp_3d* KLN3_geo_3d::swp() { return nullptr; }
const KLN3_spn_3d* KLN3_geo_3d::spn() const { return nullptr; }
KLN3_spn_3d* KLN3_geo_3d::spn() { return nullptr; }
const KLN3_par_3d* KLN3_geo_3d::par() const { return nullptr; }
KLN3_par_3d* KLN3_geo_3d::par() { return nullptr; }
const KLN3_spl_3d* KLN3_geo_3d::spl() const { return nullptr; }
KLN3_spl_3d* KLN3_geo_3d::spl() { return nullptr; }
const KLN3_sur_3d* KLN3_geo_3d::sur() const { return nullptr; }
KLN3_sur_3d* KLN3_geo_3d::sur() { return nullptr; }
const KLN3_con_3d* KLN3_geo_3d::con() const { return nullptr; }
KLN3_con_3d* KLN3_geo_3d::con() { return nullptr; }
const KLN3_tor_3d* KLN3_geo_3d::tor() const { return nullptr; }
KLN3_tor_3d* KLN3_geo_3d::tor() { return nullptr; }
const KLN3_ell_3d* KLN3_geo_3d::ell() const { return nullptr; }
KLN3_ell_3d* KLN3_geo_3d::ell() { return nullptr; }
const KLN3_ssf_3d* KLN3_geo_3d::ssf() const { return nullptr; }
KLN3_ssf_3d* KLN3_geo_3d::ssf() { return nullptr; }
const KLN3_set_3d* KLN3_geo_3d::set() const { return nullptr; }
KLN3_set_3d* KLN3_geo_3d::set() { return nullptr; }
KLN3_rlt_3d* KLN3_geo_3d::rlt() { return nullptr; }
KLN3_lin_patt_3d* KLN3_geo_3d::lin_patt() { return nullptr; }
KLN3_cir_patt_3d* KLN3_geo_3d::cir_patt() { return nullptr; }
KLN3_sps_3d* KLN3_geo_3d::sps() { return nullptr; }
KLN3_sws_3d* KLN3_geo_3d::sws() { return nullptr; }
KLN3_pts_3d* KLN3_geo_3d::pts() { return nullptr; }

KLN3_geometry* KLN3_geo_3d::geometry() const { return nullptr; }

bool KLN3_geo_3d::coincident(KLN3_g3_globals&, const KLN3_pla_3d&, KLN3_current_accuracy) const
{
    return false;
}

bool KLN3_geo_3d::measured_distance(KLN3_g3_globals&, KLN3_geo_3d*, double*) { return false; }

bool KLN3_geo_3d::surface_normal(KLN3_g3_globals& globals, KLN3_help_point* help, KLN3_dir_3d* out)
{
    double u = 0.0;
    double v = 0.0;
    help->uv_parameters(&u, &v);
    return surface_normal_uv(globals, u, v, out);
}

bool KLN3_geo_3d::surface_normal_uv(KLN3_g3_globals&, double, double, KLN3_dir_3d*) { return false; }

const KLN3_dir_3d* KLN3_geo_3d::dir() const { return nullptr; }

void KLN3_geo_3d::set_direction(KLN3_g3_globals&, const KLN3_dir_3d&) {}

KLN3_vec_3d KLN3_geo_3d::projected_vec(KLN3_g3_globals&, const KLN3_vec_3d&) const
{
    return KLN3_vec_3d();
}

bool KLN3_geo_3d::turning_point(KLN3_g3_globals&, KLN3_help_point*, KLN3_geo_3d*, KLN3_help_point*,
                                KLN3_help_point*, KLN3_help_point*, KLN3_nr_info*, bool,
                                KLN3_nr_data_manager*)
{
    return false;
}

bool KLN3_geo_3d::near_point(KLN3_g3_globals&, KLN3_vec_3d*, KLN3_vec_3d*, KLN3_geo_3d*, bool)
{
    return false;
}

// Tori and cones answer near points on help points themselves; every other
// pair goes through the point form and moves both help points there.
bool KLN3_geo_3d::near_point(KLN3_g3_globals& globals, KLN3_help_point* mine,
                             KLN3_help_point* theirs, KLN3_geo_3d* other, bool flag)
{
    const KLN3_geometry_type other_type = other->type();
    if (other_type == KLN3_GT_TORUS || other_type == KLN3_GT_CONE)
        return other->near_point(globals, theirs, mine, this, flag);
    KLN3_vec_3d on_mine;
    KLN3_vec_3d on_theirs;
    const bool found = near_point(globals, &on_mine, &on_theirs, other, flag);
    mine->set_value(on_mine);
    theirs->set_value(on_theirs);
    return found;
}

bool KLN3_geo_3d::minimum_approach(KLN3_g3_globals&, KLN3_help_point*, KLN3_help_point*,
                                   KLN3_geo_3d*, bool, bool)
{
    return false;
}

void KLN3_geo_3d::curve_evaluator(KLN3_g3_globals&, double, KLN3_vec_3d*, KLN3_vec_3d*,
                                  KLN3_vec_3d*, KLN3_discontinuity_side)
{
}

void KLN3_geo_3d::uv_evaluator(KLN3_g3_globals&, double, double, KLN3_vec_3d*, KLN3_vec_3d*,
                               KLN3_vec_3d*, KLN3_vec_3d*, KLN3_vec_3d*, KLN3_vec_3d*,
                               KLN3_discontinuity_side, KLN3_discontinuity_side) const
{
}

KLN3_parametric_type KLN3_geo_3d::parametric_limits(double*, double*)
{
    return KLN3_PARAMETRIC_PERIODIC;
}

double KLN3_geo_3d::parametric_accuracy() { return exact_parameter; }

bool KLN3_geo_3d::parasurf_derivatives(KLN3_g3_globals&, const KLN3_parameters*, KLN3_dir_3d*,
                                       KLN3_vec_3d*, KLN3_vec_3d*, KLN3_dir_3d*, KLN3_vec_3d*,
                                       KLN3_vec_3d*, KLN3_dir_3d*, KLN3_vec_3d*,
                                       KLN3_vec_3d*) const
{
    return false;
}

bool KLN3_geo_3d::curve_tangent_dir(KLN3_g3_globals&, KLN3_dir_3d*, KLN3_help_point*)
{
    return false;
}

KLN3_dir_3d KLN3_geo_3d::sweep_orthogonal_direction(KLN3_g3_globals&)
{
    return KLN3_dir_3d::z_dir();
}

int KLN3_geo_3d::extrema(KLN3_g3_globals&, KLN3_vec_3d*, KLN3_vec_3d*, int*, int*, KLN3_geo_3d*)
{
    return 0;
}
