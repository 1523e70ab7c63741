#include "v6n/motion/transform_box.h"

#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"

namespace {

template <class Map>
void place(VZ_box3* box, const VZ_resolution* res, Map map)
{
    if (!box->is_valid())
        return;
    VZ_vec3 corners[8];
    VZ_res_calculation(res).all_8_box_corners(*box, corners);
    VZ_box3 placed;
    for (int i = 0; i < 8; ++i) {
        map(&corners[i]);
        if (i == 0)
            placed.set_box(corners[i]);
        else
            placed.extend_box(corners[i]);
    }
    *box = placed;
}

} // namespace

void VZ_transform_box3(VZ_box3* box, const VZ_transform3* t, const VZ_resolution* res)
{
    if (VZ_transform3::is_identity(t))
        return;
    place(box, res, [t](VZ_vec3* p) { t->apply(p); });
}

void VZ_inverse_transform_box3(VZ_box3* box, const VZ_transform3* t, const VZ_resolution* res)
{
    if (VZ_transform3::is_identity(t))
        return;
    place(box, res, [t](VZ_vec3* p) { t->apply_inverse(p); });
}
