#include "kln3/nodes/d_node_replicate.h"

#include "kln3/analysis/tree_path.h"
#include "kln3/base/cir_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/nodes/g_node.h"

#include <limits>

namespace {

constexpr int torus_type = 7;
constexpr int cone_type = 8;

// 1 and 2 exchanged (and 3 and 4 for the second pair).
int exchange(int v, int low)
{
    if (v == low)
        return low + 1;
    if (v == low + 1)
        return low;
    return v;
}

} // namespace

int KLN3_d_node_replicate::replicated_half_space(int source, int first_sign, int second_sign)
{
    if (first_sign == 0 && second_sign == 0)
        return 0;
    int h = source;
    if (first_sign == -1)
        h = exchange(h, 1);
    if (second_sign == -1)
        h = exchange(h, 3);
    return h;
}

int KLN3_d_node_replicate::replicated_alignment(int source, int first_sign, int second_sign, bool keeps_senses)
{
    const int product = first_sign * second_sign;
    if (product == 0 || !keeps_senses)
        return 0;
    return product == -1 ? exchange(source, 1) : source;
}

int KLN3_d_node_replicate::replicated_surface_orientation(int source, int first_sign, int second_sign,
                                                          bool first_plane, bool second_plane, bool keeps_senses)
{
    if ((first_sign == 0 && second_sign == 0) || !keeps_senses)
        return 0;
    int c = 1;
    if (first_plane && second_plane)
        c = first_sign * second_sign;
    else if (first_plane)
        c = first_sign;
    else if (second_plane)
        c = second_sign;
    return source != 0 && c == -1 ? exchange(source, 1) : source;
}

bool KLN3_d_node_replicate::replicate_help_point(KLN3_g_node* source, KLN3_help_point* source_hp, KLN3_g_node* copy,
                                                 KLN3_help_point* new_hp)
{
    if (!source || !source_hp || !copy || !new_hp)
        return false;
    if (source_hp->has_uv_parameters()) {
        double u = 0.0, v = 0.0;
        source_hp->uv_parameters(&u, &v);
        new_hp->set_uv_values(u, v);
        return true;
    }
    if (source_hp->has_vector()) {
        KLN3_vec_3d p;
        replicated_vector(&p, source_hp->vector());
        new_hp->set_value(p);
        return true;
    }
    const int t = static_cast<int>(source->type());
    KLN3_geometry* from = source->geometry();
    KLN3_geometry* to = copy->geometry();
    if ((t != cone_type && t != torus_type) || !from || !to)
        return false;
    // The angle about the axis, kept relative to the source's reference
    // directions carried onto the copy.
    double angle = 0.0, second = 0.0;
    source_hp->uv_parameters(&angle, &second);
    const KLN3_cir_3d source_circle(from);
    KLN3_dir_3d x, y;
    replicated_direction(&x, source_circle.x_axis());
    replicated_direction(&y, source_circle.y_axis());
    const KLN3_cir_3d mapped(to, &x, &y);
    const KLN3_cir_3d own(to);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    KLN3_vec_3d at(nan, nan, nan);
    KLN3_cir_3d evaluated = mapped;
    evaluated.curve_evaluator(kln3_globals(), angle, &at, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    new_hp->set_uv_values(own.parameter_point(kln3_globals(), at), second);
    return true;
}

void KLN3_d_node_ladder_replicate::replicated_vector(KLN3_vec_3d* out, const KLN3_vec_3d& p)
{
    if (!out)
        return;
    KLN3_g3_globals& g = kln3_globals();
    if (path_)
        *out = path_->transformed_vector(g, p);
    else if (step_path_)
        *out = KLN3_tree_path::transformed_vector_by_steps(g, *step_path_, p);
    else
        *out = p;
}

void KLN3_d_node_ladder_replicate::replicated_direction(KLN3_dir_3d* out, const KLN3_dir_3d& d)
{
    if (!out)
        return;
    KLN3_g3_globals& g = kln3_globals();
    if (path_)
        *out = path_->transformed_direction(g, d);
    else if (step_path_)
        *out = KLN3_tree_path::transform_direction_by_steps(g, *step_path_, d);
    else
        *out = d;
}
