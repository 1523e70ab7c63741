#include "kln3/analysis/tree_path.h"

#include "kln3/nodes/g_node.h"

void KLN3_tree_path::add(KLN3_g_node* g, int multiplier, bool flag)
{
    (void)flag;
    if (g)
        steps_.push_back({g, multiplier});
}

KLN3_transform_3d KLN3_tree_path::step_transform(const step& s)
{
    KLN3_int_vector m(1);
    m[0] = s.multiplier;
    return s.node ? s.node->pattern_positioning_transform(m) : KLN3_transform_3d();
}

KLN3_transform_3d KLN3_tree_path::transform() const
{
    KLN3_transform_3d t;
    for (const step& s : steps_)
        t = step_transform(s) * t;
    return t;
}

KLN3_vec_3d KLN3_tree_path::transformed_vector(KLN3_g3_globals& g, const KLN3_vec_3d& v) const
{
    (void)g;
    KLN3_vec_3d out = v;
    transform().apply(&out);
    return out;
}

KLN3_dir_3d KLN3_tree_path::transformed_direction(KLN3_g3_globals& g, const KLN3_dir_3d& d) const
{
    (void)g;
    KLN3_dir_3d out = d;
    transform().apply_rotation(&out);
    return out;
}

KLN3_vec_3d KLN3_tree_path::transformed_vector_by_steps(KLN3_g3_globals& g, const KLN3_tree_path& path,
                                                       const KLN3_vec_3d& v)
{
    (void)g;
    KLN3_vec_3d out = v;
    for (const step& s : path.steps_)
        step_transform(s).apply(&out);
    return out;
}

KLN3_dir_3d KLN3_tree_path::transform_direction_by_steps(KLN3_g3_globals& g, const KLN3_tree_path& path,
                                                        const KLN3_dir_3d& d)
{
    (void)g;
    KLN3_dir_3d out = d;
    for (const step& s : path.steps_)
        step_transform(s).apply_rotation(&out);
    return out;
}
