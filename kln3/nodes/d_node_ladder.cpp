#include "kln3/nodes/d_node.h"

#include "kln3/base/globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/nodes/equivalence_bonds.h"
#include "kln3/nodes/g_node.h"
#include "kln3/place/current_accuracy.h"


namespace {

// Kinds whose sizes travel with a ladder copy: circles, cylinders, spheres,
// tori, cones and patterns.
bool sized_kind(KLN3_g_node* g)
{
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_CIRCLE: case KLN3_GT_CYLINDER: case KLN3_GT_SPHERE: case KLN3_GT_TORUS: case KLN3_GT_CONE:
    case KLN3_GT_LINEAR_PATTERN: case KLN3_GT_CIRCULAR_PATTERN:
        return true;
    default:
        return false;
    }
}

bool pattern_like(KLN3_g_node* g)
{
    const int t = static_cast<int>(g->type());
    return t == KLN3_GT_LINEAR_PATTERN || t == KLN3_GT_CIRCULAR_PATTERN || t == 29;
}

} // namespace

bool KLN3_d_node::ladder_constraint_satisfied(KLN3_g_node* a, KLN3_g_node* b, KLN3_g_node* a_ref, KLN3_g_node* b_ref,
                                              KLN3_alias_type alias, const KLN3_transform_3d& t, bool copy_freedoms)
{
    KLN3_geometry* ga = a ? a->geometry() : nullptr;
    KLN3_geometry* gb = b ? b->geometry() : nullptr;
    if (!ga || !gb)
        return false;
    if (!sized_kind(a) || !sized_kind(b))
        copy_freedoms = false;
    if (a->type() != b->type())
        alias = KLN3_alias_intersection(
            KLN3_alias_intersection(alias, static_cast<KLN3_alias_type>(a->g_comp_what_alias(a->g_comp()))),
            static_cast<KLN3_alias_type>(b->g_comp_what_alias(b->g_comp())));
    KLN3_g3_globals& g3 = ga->g3_globals();
    const bool patterns = pattern_like(a) || pattern_like(b);
    if (patterns || a->an_alias_line()) {
        KLN3_dir_3d d = ga->direction();
        t.apply_rotation(&d);
        const bool flip_a = a_ref && a->parallel_aligned(a_ref) == 3;
        const bool flip_b = b_ref && b->parallel_aligned(b_ref) == 3;
        if (flip_a != flip_b)
            d = -d;
        if (!d.aligned(g3, gb->direction(), false, KLN3_current_accuracy()))
            return false;
        if (patterns)
            return true;
    }
    // The copy is a solver-made geometry over an internal geometry of its
    // own; both go when the test is done.
    KLN3_geometry* image = ga->make_new_copy(&t, alias);
    if (!image)
        return false;
    if (!copy_freedoms && alias == KLN3_ALIAS_NONE)
        for (int i = 0; i < gb->n_internal_dof(); ++i)
            image->set_internal_freedom(i, gb->internal_freedom(i));
    const bool holds = image->coincident(alias, gb, alias);
    KLN3_internal_geometry* internal = image->internal();
    delete image;
    delete internal;
    return holds;
}
