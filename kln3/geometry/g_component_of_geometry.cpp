// The whole component of a geometry of a given type.

#include "kln3/base/g_component.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/geometry.h"

KLN3_g_component::KLN3_g_component(KLN3_geometry_type type, const KLN3_geometry* geometry)
{
    switch (static_cast<int>(type)) {
    case KLN3_GT_POINT: m_bits = 32; break;
    case KLN3_GT_LINE: m_bits = 65; break;
    case KLN3_GT_CIRCLE: m_bits = 195; break;
    case KLN3_GT_ELLIPSE: m_bits = 4289; break;
    case KLN3_GT_PLANE: m_bits = 129; break;
    case KLN3_GT_CYLINDER: m_bits = 67; break;
    case KLN3_GT_SPHERE: m_bits = 34; break;
    case KLN3_GT_TORUS: m_bits = 199; break;
    case KLN3_GT_CONE: m_bits = 329; break;
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        // A curve known to lie in a plane carries that plane too.
        m_bits = geometry && (geometry->type_bp() & 0x3210cu) != 0 ? 2177 : 2048;
        break;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: m_bits = 513; break;
    case KLN3_GT_SPIN_SURFACE: m_bits = 1089; break;
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE: m_bits = 8192; break;
    case KLN3_GT_SET: m_bits = 0x8000; break;
    case KLN3_GT_RELATIVE_TRANSFORM: m_bits = 0xc000; break;
    case KLN3_GT_LINEAR_PATTERN: m_bits = 17; break;
    case KLN3_GT_CIRCULAR_PATTERN: m_bits = 81; break;
    case 27: m_bits = 0; break;
    case 29: m_bits = 0x20000; break;
    // Any other kind stands for its size alone.
    default: m_bits = 0x2; break;
    }
}

KLN3_g_component::KLN3_g_component(KLN3_alias_type alias, const KLN3_geometry* geometry)
{
    if (alias == KLN3_ALIAS_DIRECTION || !geometry) {
        m_bits = 0x1;
        return;
    }
    *this = KLN3_g_component(geometry->alias_type(alias), geometry);
}

int KLN3_g_component::d_type(KLN3_geometry* geometry) const
{
    switch (m_bits) {
    case 0x2: return geometry ? static_cast<int>(geometry->internal_freedom_type(0)) : 0;
    case 0x4: return 11;
    case 0x8: return 51;
    case 0x10: return 63;
    default: return 0;
    }
}
