#ifndef KLN3_BASE_SUR_3D_H
#define KLN3_BASE_SUR_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/place/geo_3d.h"

// A parametric surface: the solver geometry it stands for (not owned).
class KLN3_API KLN3_sur_3d : public KLN3_geo_3d {
public:
    KLN3_sur_3d() = default;

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_PARAMETRIC_SURFACE; }
    KLN3_geometry* geometry() const override { return m_geometry; }

protected:
    KLN3_geometry* m_geometry = nullptr;
};

#endif
