#include "v6n/geometry/freeform/frustum_box.h"

#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/primitive.h"

namespace {

enum class box_kind { edge, face, set };

// The box of the eight corners of b under t.
VZ_box3 transformed_box(const VZ_box3& b, const VZ_transform3& t, const VZ_resolution* res)
{
    VZ_res_calculation calc(res);
    VZ_vec3 corners[8];
    calc.all_8_box_corners(b, corners);
    VZ_box3 out;
    for (int i = 0; i < 8; ++i) {
        t.apply(&corners[i]);
        if (i == 0)
            out.set_box(corners[i]);
        else
            out.extend_box(corners[i]);
    }
    return out;
}

int read_box(V6N_primitive* p, VZ_box3* box, box_kind kind)
{
    VZ_world* world = p->get_world();
    VZ_FVZ_manager* manager = world ? world->fvz_manager() : nullptr;
    if (!manager)
        return V6N_F_OUTCOME_NOT_REGISTERED;
    p->reset_box_supplied_by_application();
    double values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0 : 0.0;
    V6N_F_OUTCOME outcome = V6N_F_OUTCOME_ERROR;
    bool with_transform = false;
    switch (kind) {
    case box_kind::edge:
        outcome = manager->call_edge_box_with_transform(world->application(), p->get_ap(), values, matrix);
        break;
    case box_kind::face:
        outcome = manager->call_face_box_with_transform(world->application(), p->get_ap(), values, matrix);
        break;
    case box_kind::set:
        outcome = manager->call_set_box_with_transform(world->application(), p->get_ap(), values, matrix);
        break;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        with_transform = true;
    } else {
        switch (kind) {
        case box_kind::edge:
            outcome = manager->call_edge_box(world->application(), p->get_ap(), values);
            break;
        case box_kind::face:
            outcome = manager->call_face_box(world->application(), p->get_ap(), values);
            break;
        case box_kind::set:
            outcome = manager->call_set_box(world->application(), p->get_ap(), values);
            break;
        }
    }
    if (outcome != V6N_F_OUTCOME_OK)
        return outcome;
    VZ_box3 b(values);
    const VZ_resolution* res = world->resolution();
    if (with_transform) {
        double m[4][4];
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] = matrix[i];
        VZ_transform3 t(VZ_transform3::uninitialise);
        t.set_transform(m);
        if (!t.am_i_identity(res))
            b = transformed_box(b, t, res);
    }
    // The host's coordinates of the object's geometry, taken into the frame
    // in which the engine holds it.
    const VZ_transform3* f = p->frustum_transform();
    if (!VZ_transform3::is_identity(f))
        b = transformed_box(b, *f, res);
    *box = b;
    p->set_box_supplied_by_application();
    return V6N_F_OUTCOME_OK;
}

}  // namespace

int VZ_frustum_edge_box(V6N_primitive* edge, VZ_box3* box)
{
    return read_box(edge, box, box_kind::edge);
}

int VZ_frustum_face_box(V6N_primitive* face, VZ_box3* box)
{
    return read_box(face, box, box_kind::face);
}

int VZ_frustum_set_box(V6N_primitive* set, VZ_box3* box)
{
    return read_box(set, box, box_kind::set);
}

int VZ_frustum_edge_end_points(V6N_edge* edge, VZ_vec3* start, VZ_vec3* end)
{
    VZ_world* world = edge->get_world();
    VZ_FVZ_manager* manager = world ? world->fvz_manager() : nullptr;
    if (!manager)
        return V6N_F_OUTCOME_NOT_REGISTERED;
    double s[3] = {0.0, 0.0, 0.0};
    double e[3] = {0.0, 0.0, 0.0};
    const V6N_F_OUTCOME outcome = manager->call_edge_data(world->application(), edge->get_ap(), s, e);
    if (outcome != V6N_F_OUTCOME_OK)
        return outcome;
    *start = VZ_vec3(s);
    *end = VZ_vec3(e);
    const VZ_transform3* f = edge->frustum_transform();
    if (!VZ_transform3::is_identity(f)) {
        f->apply_inverse(start);
        f->apply_inverse(end);
    }
    return V6N_F_OUTCOME_OK;
}
