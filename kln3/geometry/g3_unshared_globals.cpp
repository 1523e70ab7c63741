#include "kln3/geometry/g3_unshared_globals.h"

#include "kln3/base/user_settings.h"
#include "kln3/geometry/geometry_box.h"

#include <algorithm>

KLN3_g3_unshared_globals::KLN3_g3_unshared_globals()
    : wild_box(new double(KLN3_resolutions::default_linear / KLN3_resolutions::default_angular))
{
}

KLN3_g3_unshared_globals::~KLN3_g3_unshared_globals()
{
    delete wild_box;
}

KLN3_g3_unshared_globals& KLN3_g3_unshared_globals::operator=(const KLN3_g3_unshared_globals& other)
{
    if (this == &other)
        return *this;
    double* own_box = wild_box;
    *own_box = *other.wild_box;
    // Copy every plain field, then keep this record's own wild-box storage.
    linear_accuracy = other.linear_accuracy;
    application = other.application;
    reserved_double = other.reserved_double;
    reserved_word = other.reserved_word;
    dynamic_undo_enabled = other.dynamic_undo_enabled;
    frustum = other.frustum;
    reserved_int = other.reserved_int;
    in_rigid_jiggle = other.in_rigid_jiggle;
    extra_pass = other.extra_pass;
    reserved_word2 = other.reserved_word2;
    create_direction_alignment = other.create_direction_alignment;
    journal_replay = other.journal_replay;
    infinite_cones = other.infinite_cones;
    rigid_star_mode = other.rigid_star_mode;
    correct_parameter_scaling = other.correct_parameter_scaling;
    fix_spline_ends = other.fix_spline_ends;
    use_rigid_length = other.use_rigid_length;
    interp_computes = other.interp_computes;
    return *this;
}

void KLN3_g3_unshared_globals::set_linear_accuracy_from(const KLN3_resolutions* r)
{
    const double model_size = r->linear_resolution / r->angular_resolution;
    // Ten machine epsilons, times 0.2: the relative size of an exact distance.
    linear_accuracy = model_size * 2.220446049250313e-15 * 0.2;
}

namespace {

double wild_box_candidate(const KLN3_resolutions* r, const KLN3_geometry_box& box)
{
    const double model_size = r->linear_resolution / r->angular_resolution;
    if (box.valid() && box.max_side() > 2.0 * model_size)
        return box.max_side();
    return model_size;
}

}  // namespace

void KLN3_g3_unshared_globals::set_wild_box(const KLN3_resolutions* r, const KLN3_geometry_box& box)
{
    *wild_box = wild_box_candidate(r, box);
}

void KLN3_g3_unshared_globals::expand_wild_box(const KLN3_resolutions* r, const KLN3_geometry_box& box)
{
    *wild_box = std::max(*wild_box, wild_box_candidate(r, box));
}
