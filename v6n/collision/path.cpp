#include "v6n/collision/path.h"

bool V6N_path::is_straight(const VZ_resolution* res) const
{
    VZ_vec3 translation;
    return has_motion_ && motion_.am_i_translation(&translation, res);
}

VZ_vec3 V6N_path::direction() const
{
    VZ_vec3 origin(0.0, 0.0, 0.0);
    motion_.apply(&origin);
    return origin;
}

VZ_vec3 V6N_path::moved(const VZ_vec3& point) const
{
    VZ_vec3 p = point;
    if (has_motion_)
        motion_.apply(&p);
    return p;
}
