#include "v6n/geometry/points/rfxnode.h"

VZ_rfxnode::~VZ_rfxnode() = default;

VZ_vec3 VZ_rfxnode::position()
{
    return VZ_vec3();
}

int VZ_rfxnode::node_kind()
{
    return 0;
}

VZ_brfxnode::~VZ_brfxnode() = default;

VZ_vec3 VZ_brfxnode::position()
{
    return cvec.pvec();
}

int VZ_brfxnode::node_kind()
{
    return 1;
}

VZ_srfxnode::~VZ_srfxnode() = default;

VZ_vec3 VZ_srfxnode::position()
{
    return svec.p();
}

int VZ_srfxnode::node_kind()
{
    return 2;
}

VZ_frfxnode::~VZ_frfxnode() = default;

VZ_vec3 VZ_frfxnode::position()
{
    return point;
}

int VZ_frfxnode::node_kind()
{
    return 3;
}
