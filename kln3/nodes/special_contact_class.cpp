#include "kln3/nodes/special_contact_class.h"

#include "kln3/base/dir_3d.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/geometry.h"

#include <utility>

namespace {

constexpr int line = 1, circle = 2, plane = 4, cylinder = 5, sphere = 6, torus = 7, cone = 8;
constexpr int coincident = 6, tangent = 7, coincident_around_spine = 52;

bool centres_coincide(KLN3_geometry* a, KLN3_geometry* b)
{
    return a->coincident(KLN3_ALIAS_CENTRE, b, KLN3_ALIAS_CENTRE);
}

} // namespace

KLN3_special_contact_class::KLN3_special_contact_class(KLN3_g3_globals& g, KLN3_geometry* a, KLN3_geometry* b,
                                                       int dimension_type)
{
    if (!a || !b)
        return;
    // Lower internal type first.
    KLN3_geometry* lo = a;
    KLN3_geometry* hi = b;
    const bool swapped = static_cast<int>(b->type()) < static_cast<int>(a->type());
    if (swapped)
        std::swap(lo, hi);
    const int tl = static_cast<int>(lo->type());
    const int th = static_cast<int>(hi->type());
    const int t = dimension_type;
    int n = 0, cl = 3, ch = 3;
    auto set = [&](int count, int code_lo, int code_hi) {
        n = count;
        cl = code_lo;
        ch = code_hi;
    };
    if (tl == line && th == cone && t == coincident)
        set(1, 3, 2);
    else if (tl == circle && th == sphere && t == coincident)
        set(2, 3, 0);
    else if (tl == circle && th == torus && t == coincident)
        set(2, 3, 1);
    else if (tl == circle && th == torus && t == coincident_around_spine)
        set(2, 3, 2);
    else if (tl == circle && th == cone && t == coincident)
        set(2, 3, 1);
    else if (tl == plane && (th == cylinder || th == cone) && t == tangent)
        set(1, 3, 2);
    else if (tl == plane && th == torus && t == tangent && lo->direction().parallel(g, hi->direction()))
        set(2, 3, 1);
    else if (tl == cylinder && th == cylinder && t == tangent && lo->parallel(hi))
        set(1, 0, 0);
    else if (tl == sphere && th == torus && t == tangent && centres_coincide(lo, hi))
        set(2, 3, 1);
    else if (tl == sphere && th == cone && t == tangent && centres_coincide(lo, hi))
        set(2, 3, 2);
    else if (tl == torus && th == torus && t == tangent && centres_coincide(lo, hi))
        set(2, 1, 1);
    else if (tl == torus && th == cone && t == tangent && centres_coincide(lo, hi))
        set(2, 1, 2);
    count_ = n;
    code_a_ = swapped ? ch : cl;
    code_b_ = swapped ? cl : ch;
}
