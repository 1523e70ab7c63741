// The geometry that a geometry node makes for a type.

#include "kln3/geometry/circle.h"
#include "kln3/geometry/cone.h"
#include "kln3/geometry/cylinder.h"
#include "kln3/geometry/ellipse.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/line.h"
#include "kln3/geometry/plane.h"
#include "kln3/geometry/para_surface.h"
#include "kln3/geometry/parametric_curve.h"
#include "kln3/geometry/point.h"
#include "kln3/geometry/set_geometry.h"
#include "kln3/geometry/sphere.h"
#include "kln3/geometry/spin_surface.h"
#include "kln3/geometry/superset_geom.h"
#include "kln3/geometry/sweep_surface.h"
#include "kln3/geometry/torus.h"

#include <new>

KLN3_geometry* KLN3_new_geometry(KLN3_g3_globals& g, KLN3_application_geometry* application,
                                 KLN3_internal_geometry* internal, KLN3_geometry_type type,
                                 KLN3_base_frustum* frustum)
{
    if (application) {
        switch (static_cast<int>(type)) {
        case KLN3_GT_POINT: return new (std::nothrow) KLN3_point(g, application, internal, frustum);
        case KLN3_GT_LINE: return new (std::nothrow) KLN3_line(g, application, internal, frustum);
        case KLN3_GT_CIRCLE: return new (std::nothrow) KLN3_circle(g, application, internal, frustum);
        case KLN3_GT_ELLIPSE: return new (std::nothrow) KLN3_ellipse(g, application, internal, frustum);
        case KLN3_GT_PLANE: return new (std::nothrow) KLN3_plane(g, application, internal, frustum);
        case KLN3_GT_CYLINDER: return new (std::nothrow) KLN3_cylinder(g, application, internal, frustum);
        case KLN3_GT_SPHERE: return new (std::nothrow) KLN3_sphere(g, application, internal, frustum);
        case KLN3_GT_TORUS: return new (std::nothrow) KLN3_torus(g, application, internal, frustum);
        case KLN3_GT_CONE: return new (std::nothrow) KLN3_cone(g, application, internal, frustum);
        case KLN3_GT_PARAMETRIC_CURVE: return new (std::nothrow) KLN3_parametric_curve(g, application, internal, frustum);
        case KLN3_GT_PARAMETRIC_SURFACE: return new (std::nothrow) KLN3_para_surface(g, application, internal, frustum);
        case KLN3_GT_SWEEP_SURFACE: return new (std::nothrow) KLN3_sweep_surface(g, application, internal, frustum);
        case KLN3_GT_SPIN_SURFACE: return new (std::nothrow) KLN3_spin_surface(g, application, internal, frustum);
        case KLN3_GT_SET: return new (std::nothrow) KLN3_set(g, application, internal, frustum);
        case KLN3_GT_LINEAR_PATTERN:
        case KLN3_GT_CIRCULAR_PATTERN:
            return new (std::nothrow) KLN3_pattern_geometry(g, application, internal, type, frustum, false);
        default: break;
        }
    }
    if (!application && static_cast<int>(type) == 18)
        return new (std::nothrow) KLN3_superset_geom(g, internal);
    return new (std::nothrow) KLN3_geometry(g, application, internal, type, frustum);
}
