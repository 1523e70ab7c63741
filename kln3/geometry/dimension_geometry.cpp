#include "kln3/geometry/dimension_geometry.h"

#include "kln3/base/dir_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/set_tt_class.h"

namespace {

constexpr int radius_freedom = 3;

int sign_of(int x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

}  // namespace

KLN3_geometry_type KLN3_dimension_plain_alias(const KLN3_geometry* g)
{
    switch (g->type()) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_CIRCULAR_PATTERN:
        return KLN3_GT_LINE;
    case KLN3_GT_SPHERE:
        return KLN3_GT_POINT;
    default:
        return g->type();
    }
}

KLN3_geometry_type KLN3_dimension_true_alias(const KLN3_geometry* g)
{
    switch (g->type()) {
    case KLN3_GT_CYLINDER:
        return KLN3_GT_LINE;
    case KLN3_GT_SPHERE:
        return KLN3_GT_POINT;
    default:
        return g->type();
    }
}

int KLN3_dimension_alignment_sign(KLN3_geometry* g)
{
    if (!g->directed())
        return 0;
    KLN3_g3_globals& globals = g->g3_globals();
    const KLN3_idimsys_g3_unshared_globals* i = globals.idimsys_g3_unshared();
    int t = i && i->active_g3_graph() ? static_cast<int>(KLN3_current_tt_type(globals)) : 0;
    if (t == 1) {
        if (!i || !i->family_1_alignment_classes)
            t = 0;
    } else if (t == 2 || t == 3 || t == 4 || t == 6) {
        t = 0;
    }
    return sign_of(g->direction_alignment_class(t));
}

double KLN3_dimension_circle_root_radius(KLN3_geometry* g, KLN3_alias_type a)
{
    const KLN3_geometry_type t = g->alias_type(a);
    if (t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_SPHERE)
        return g->measured_internal_freedom(radius_freedom);
    return 0.0;
}

bool KLN3_dimension_logically_parallel(KLN3_geometry* g1, KLN3_geometry* g2)
{
    return g1->directed() && g2->directed() && KLN3_logically_parallel(g1->direction(), g2->direction());
}
