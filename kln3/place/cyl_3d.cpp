#include "kln3/base/cyl_3d.h"

#include "kln3/geometry/geometry.h"

KLN3_cyl_3d::KLN3_cyl_3d(KLN3_geometry* g) : m_axis(g), m_radius(std::fabs(g->radius())) {}
