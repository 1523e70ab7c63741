#include "v6n/hidden/face_data.h"

#include "v6n/geometry/tolerance/resolution.h"

VZ_face_data::VZ_face_data(const VZ_resolution* res)
{
    const double inf = res ? res->infinity() : 0.0;
    depth.unset(inf);
    view_box.unset_box();
}
