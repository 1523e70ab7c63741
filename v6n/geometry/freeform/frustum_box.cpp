#include "v6n/geometry/freeform/frustum_box.h"

#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/primitive.h"

namespace {

enum class box_kind { edge, face, set };

int host_box(VZ_world* world, V6N_primitive* p, VZ_box3* box, box_kind kind)
{
    p->reset_box_supplied_by_application();
    VZ_FVZ_manager* manager = world->fvz_manager();
    V6N_AP* ap = world->application();
    V6N_AG* ag = p->get_ap();
    double values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    V6N_F_OUTCOME outcome = V6N_F_OUTCOME_ERROR;
    switch (kind) {
    case box_kind::edge:
        outcome = manager->call_edge_box_with_transform(ap, ag, values, matrix);
        break;
    case box_kind::face:
        outcome = manager->call_face_box_with_transform(ap, ag, values, matrix);
        break;
    case box_kind::set:
        outcome = manager->call_set_box_with_transform(ap, ag, values, matrix);
        break;
    }
    VZ_transform3 placement;
    if (outcome == V6N_F_OUTCOME_OK) {
        double m[4][4];
        const double scale = matrix[15];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m[r][c] = matrix[4 * r + c] * (r < 3 && c < 3 ? scale : 1.0);
        placement.set_transform(m);
    } else {
        switch (kind) {
        case box_kind::edge:
            outcome = manager->call_edge_box(ap, ag, values);
            break;
        case box_kind::face:
            outcome = manager->call_face_box(ap, ag, values);
            break;
        case box_kind::set:
            outcome = manager->call_set_box(ap, ag, values);
            break;
        }
        if (outcome != V6N_F_OUTCOME_OK)
            return outcome;
    }
    VZ_box3 result;
    result.set_box(VZ_vec3(values[0], values[1], values[2]));
    result.extend_box(VZ_vec3(values[3], values[4], values[5]));
    const VZ_resolution* res = world->resolution();
    const VZ_transform3* frustum = p->frustum_transform();
    const VZ_transform3* own = p->my_transform();
    const bool move_frustum = frustum && !frustum->am_i_identity(res);
    const bool move_own = own && !own->am_i_identity(res);
    VZ_vec3 corners[8];
    VZ_res_calculation(res).all_8_box_corners(result, corners);
    VZ_box3 placed;
    for (int i = 0; i < 8; ++i) {
        placement.apply(&corners[i]);
        if (move_frustum)
            frustum->apply(&corners[i]);
        if (move_own)
            own->apply_inverse(&corners[i]);
        if (i == 0)
            placed.set_box(corners[i]);
        else
            placed.extend_box(corners[i]);
    }
    *box = placed;
    p->set_box_supplied_by_application();
    return V6N_F_OUTCOME_OK;
}

} // namespace

int VZ_frustum_edge_box(VZ_world* world, V6N_primitive* edge, VZ_box3* box)
{
    return host_box(world, edge, box, box_kind::edge);
}

int VZ_frustum_face_box(VZ_world* world, V6N_primitive* face, VZ_box3* box)
{
    return host_box(world, face, box, box_kind::face);
}

int VZ_frustum_set_box(VZ_world* world, V6N_primitive* set, VZ_box3* box)
{
    return host_box(world, set, box, box_kind::set);
}

int VZ_frustum_edge_end_points(VZ_world* world, V6N_primitive* edge, VZ_vec3* start, VZ_vec3* end)
{
    double s[3] = {0.0, 0.0, 0.0};
    double e[3] = {0.0, 0.0, 0.0};
    const V6N_F_OUTCOME outcome = world->fvz_manager()->call_edge_data(world->application(), edge->get_ap(), s, e);
    if (outcome != V6N_F_OUTCOME_OK)
        return outcome;
    VZ_vec3 a(s), b(e);
    const VZ_transform3* frustum = edge->frustum_transform();
    if (frustum && !frustum->am_i_identity(world->resolution())) {
        frustum->apply_inverse(&a);
        frustum->apply_inverse(&b);
    }
    *start = a;
    *end = b;
    return V6N_F_OUTCOME_OK;
}
