#include "kln2/nodes/shape_copy.h"

#include "kln2/geometry/circle.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"
#include "kln2/geometry/transform_2d.h"

KLN2_geometry* KLN2_current_shape_copy(const KLN2_geometry* g, const KLN2_transform_2d* moved) {
    if (g == nullptr)
        return nullptr;
    auto place = [moved](QTW_vec2 p) {
        if (moved != nullptr)
            moved->transform_point(p);
        return p;
    };
    auto turn = [moved](QTW_vec2 d) {
        if (moved != nullptr)
            moved->rotate_vector(d);
        return d;
    };
    switch (g->type) {
    case 0: return new KLN2_point(place(g->point_position(true)), g->g2_globals, g->manager_globals);
    case 1:
        return new KLN2_line(place(g->line_point(true)), turn(g->line_direction(true, true)), g->g2_globals,
                             g->manager_globals);
    case 2:
    case 10: {
        const double r = g->circle_radius(true) + (moved != nullptr ? moved->offset_1 : 0.0);
        return new KLN2_circle(place(g->circle_centre(true)), r, g->g2_globals, g->manager_globals);
    }
    default: return nullptr;
    }
}

KLN2_geometry* KLN2_exact_geometry_copy(const KLN2_geometry* g) {
    if (g == nullptr)
        return nullptr;
    KLN2_geometry* copy = nullptr;
    switch (g->type) {
    case 0: copy = new KLN2_point(g->point_position(false), g->g2_globals, g->manager_globals); break;
    case 1: copy = new KLN2_line(g->line_point(false), g->line_direction(false, false), g->g2_globals, g->manager_globals); break;
    case 2:
    case 10: copy = new KLN2_circle(g->circle_centre(false), g->circle_radius(false), g->g2_globals, g->manager_globals); break;
    default: return nullptr;
    }
    copy->copy_transform_copies(*g);
    copy->inversion_flags = g->inversion_flags;
    return copy;
}

KLN2_geometry* KLN2_temporary_point(const QTW_vec2& p, KLN2_g2_globals* g2, KLN2_manager_globals* manager) {
    return new KLN2_point(p, g2, manager);
}

KLN2_geometry* KLN2_temporary_line(const QTW_vec2& p, const QTW_vec2& d, KLN2_g2_globals* g2,
                                   KLN2_manager_globals* manager) {
    return new KLN2_line(p, d, g2, manager);
}
