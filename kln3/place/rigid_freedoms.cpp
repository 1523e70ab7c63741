#include "kln3/place/rigid_freedoms.h"

KLN3_rigid_freedoms::KLN3_rigid_freedoms(KLN3_g3_globals& g) : KLN3_G3_GLOBALS_ACCESSOR(g) { reset(); }

KLN3_rigid_freedoms::KLN3_rigid_freedoms(const KLN3_rigid_freedoms* other) : KLN3_rigid_freedoms(*other) {}

KLN3_rigid_freedoms& KLN3_rigid_freedoms::operator=(const KLN3_rigid_freedoms& other)
{
    if (this != &other) {
        KLN3_G3_GLOBALS_ACCESSOR::operator=(other);
        m_pos = other.m_pos;
        m_dir = other.m_dir;
        m_dir2 = other.m_dir2;
    }
    m_transform = other.m_transform;
    m_effective_geometry = other.m_effective_geometry;
    m_extra_directions = other.m_extra_directions;
    m_stability = other.m_stability;
    m_frame_reversed = other.m_frame_reversed;
    return *this;
}

void KLN3_rigid_freedoms::reset()
{
    m_pos = KLN3_vec_3d(0.0, 0.0, 0.0);
    m_dir = KLN3_dir_3d::z_dir();
    m_dir2 = m_dir;
    m_transform = nullptr;
    m_effective_geometry = KLN3_GT_UNKNOWN;
    m_extra_directions = 0;
    m_stability = 1.0;
    m_frame_reversed = false;
}

int KLN3_rigid_freedoms::n_positions() const
{
    switch (static_cast<int>(m_effective_geometry)) {
    case 0: case 2: case 7: case 8: case 17: case 19: case 25:
        return 3;
    case 1: case 12: case 16:
        return 2;
    case 4:
        return 1;
    default:
        return 0;
    }
}

int KLN3_rigid_freedoms::n_directions() const
{
    switch (static_cast<int>(m_effective_geometry)) {
    case 1: case 2: case 4: case 25:
        return 2 + m_extra_directions;
    case 12: case 16: case 17:
        return 3 + m_extra_directions;
    case 19:
        return 3;
    default:
        return m_extra_directions;
    }
}

bool KLN3_rigid_freedoms::operator==(const KLN3_rigid_freedoms& other) const
{
    return m_effective_geometry == other.m_effective_geometry && n_directions() == other.n_directions();
}
