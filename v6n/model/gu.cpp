// The general-utility interface and its flat functions.

#include "v6n/model/gu.h"

#include "v6n/core/frustum_registry.h"
#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_enums.h"
#include "v6n/core/journal_records.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/face.h"
#include "v6n/model/set.h"
#include "v6n/model/topology_bridge.h"
#include "v6n/motion/transform_box.h"
#include "v6n_api.h"

bool V6N_placing_transform(V6N_primitive* primitive, V6N_instance_set* instance, VZ_transform3* out)
{
    V6N_set* placing = nullptr;
    bool by_own_instance = false;
    if (primitive->am_i_a(V6N_PRIMITIVE_TYPE_EDGE) || primitive->am_i_a(V6N_PRIMITIVE_TYPE_FACE)) {
        placing = primitive->owning_set();
    } else if (primitive->am_i_a(V6N_PRIMITIVE_TYPE_SET)) {
        placing = static_cast<V6N_set*>(primitive);
    } else if (primitive->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET)) {
        instance = static_cast<V6N_instance_set*>(primitive);
        placing = instance->reference_set();
        by_own_instance = true;
    } else {
        return false;
    }
    out->set_identity();
    if (placing) {
        if (const VZ_transform3* frustum = placing->frustum_transform()) {
            VZ_transform3 inverse;
            inverse.set_inverse(frustum);
            *out = inverse;
        }
        if (const VZ_transform3* own = placing->my_transform())
            own->apply(out);
    }
    if (instance && (by_own_instance || instance != placing)) {
        if (const VZ_transform3* t = instance->my_transform())
            t->apply(out);
    }
    return true;
}

namespace {

const void* ptr(const void* p)
{
    return p;
}

void write_box(VZ_JOURNAL& j, const double* box)
{
    if (!box) {
        j << ptr(nullptr);
        return;
    }
    j << "[";
    for (int i = 0; i < 6; ++i)
        j << box[i];
    j << "]";
}

V6N_instance_set* instance_of(V6N_NODE* node)
{
    V6N_primitive* p = cast_v6n_primitive(node);
    return p && p->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET) ? static_cast<V6N_instance_set*>(p) : nullptr;
}

void box_out(const VZ_box3& b, double* box)
{
    box[0] = b.low().x;
    box[1] = b.low().y;
    box[2] = b.low().z;
    box[3] = b.high().x;
    box[4] = b.high().y;
    box[5] = b.high().z;
}

// A point brought into the frame in which the face's geometry is held.
VZ_vec3 into_face_frame(V6N_face* face, V6N_instance_set* instance, VZ_vec3 p)
{
    if (instance && !instance->am_i_a_reference_set() && instance->my_transform())
        instance->my_transform()->apply_inverse(&p);
    if (const VZ_transform3* frustum = static_cast<V6N_primitive*>(face)->frustum_transform())
        frustum->apply(&p);
    return p;
}

} // namespace

#define V6N_GU_FRAME(NAME) \
    VZ_world* vz = world_->vzworld(); \
    VZ_JOURNAL j(world_->jfile(1), "V6N_GU__" NAME, this, false)

V6N_OUTCOME V6N_GU::get_box(V6N_NODE* primitive, V6N_NODE* instance, double box[6])
{
    V6N_GU_FRAME("get_box");
    (void)vz;
    if (j)
        j << ptr(primitive) << ptr(instance) << ptr(box) << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    V6N_primitive* p = cast_v6n_primitive(primitive);
    if (p && box) {
        VZ_box3 b = *p->my_box();
        VZ_transform3 t;
        if (!b.is_valid()) {
            box_out(VZ_box3(0, 0, 0, 0, 0, 0), box);
        } else if (!V6N_placing_transform(p, instance_of(instance), &t)) {
            box_out(b, box);
        } else {
            VZ_transform_box3(&b, &t, p->get_res());
            box_out(b, box);
            outcome = V6N_OUTCOME_OK;
        }
    }
    if (j) {
        j << ptr(primitive) << ptr(instance);
        if (box)
            j << address;
        write_box(j, box);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_OUTCOME V6N_GU::get_box_with_transform(V6N_NODE* primitive, V6N_NODE* instance, double box[6],
                                           double (*transform)[4])
{
    V6N_GU_FRAME("get_box_with_transform");
    (void)vz;
    if (j)
        j << ptr(primitive) << ptr(instance) << ptr(box) << ptr(transform) << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    V6N_primitive* p = cast_v6n_primitive(primitive);
    if (p && box && transform) {
        const VZ_box3 b = *p->my_box();
        VZ_transform3 t;
        if (!b.is_valid()) {
            box_out(VZ_box3(0, 0, 0, 0, 0, 0), box);
            VZ_transform3().output(transform);
        } else if (!V6N_placing_transform(p, instance_of(instance), &t)) {
            box_out(b, box);
            VZ_transform3().output(transform);
        } else {
            box_out(b, box);
            t.output(transform);
            outcome = V6N_OUTCOME_OK;
        }
    }
    if (j) {
        j << ptr(primitive) << ptr(instance);
        if (box)
            j << address;
        write_box(j, box);
        if (transform)
            j << address;
        transform44(j, transform ? &transform[0][0] : nullptr);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_OUTCOME V6N_GU::point_in_face(V6N_NODE* face, V6N_NODE* instance, double point[3], int* inside)
{
    V6N_GU_FRAME("point_in_face");
    (void)vz;
    if (j) {
        j << ptr(face) << ptr(instance);
        vector3(j, point);
        j << ptr(inside) << jendl;
    }
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    V6N_primitive* p = cast_v6n_primitive(face);
    if (p && p->am_i_a(V6N_PRIMITIVE_TYPE_FACE) && point && inside) {
        V6N_face* f = static_cast<V6N_face*>(p);
        const VZ_vec3 at = into_face_frame(f, instance_of(instance), VZ_vec3(point));
        VZ_svec svec(f->surface(), at);
        *inside = 0;
        bool on_boundary = false;
        if (V6N_face_point_on_boundary(f, &svec, &on_boundary)) {
            if (on_boundary) {
                outcome = V6N_OUTCOME_OK;
            } else {
                bool in = false;
                if (f->point_in_face(&in, &svec, false)) {
                    *inside = in ? 1 : 0;
                    outcome = V6N_OUTCOME_OK;
                }
            }
        }
    } else if (p) {
        outcome = V6N_OUTCOME_UNEXPECTED_ENTITY;
    }
    if (j) {
        j << ptr(face) << ptr(instance);
        vector3(j, point);
        boolean_contents(j, inside);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_OUTCOME V6N_GU::ray_through_face(V6N_NODE* face, V6N_NODE* instance, double point[3], double direction[3],
                                     int* hit, double hit_point[3], double* u, double* v)
{
    V6N_GU_FRAME("ray_through_face");
    if (j) {
        j << ptr(face) << ptr(instance);
        vector3(j, point);
        vector3(j, direction);
        j << ptr(hit) << ptr(hit_point) << ptr(u) << ptr(v) << jendl;
    }
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    V6N_primitive* p = cast_v6n_primitive(face);
    if (p && p->am_i_a(V6N_PRIMITIVE_TYPE_FACE) && point && direction && hit && hit_point && u && v) {
        V6N_face* f = static_cast<V6N_face*>(p);
        V6N_instance_set* in = instance_of(instance);
        if (vz->tolerant_algorithm()) {
            if (V6N_set* set = p->owning_set()) {
                V6N_set* reference = set->copy_set() ? set->copy_set() : set;
                V6N_face_stack* faces = reference->get_faces();
                for (int i = faces->size() - 1; i >= 0; --i) {
                    V6N_face* g = nullptr;
                    faces->examine(&g, i);
                    V6N_face_prepare_tolerant_geometry(g);
                }
            }
        }
        const bool by_instance = in && !in->am_i_a_reference_set() && in->my_transform();
        const VZ_transform3* frustum = p->frustum_transform();
        VZ_vec3 at(point), along(direction);
        if (by_instance) {
            in->my_transform()->apply_inverse(&at);
            in->my_transform()->apply_inverse_rotation(&along, false);
        }
        if (frustum) {
            frustum->apply(&at);
            frustum->apply_rotation(&along, false);
        }
        bool crossed = false;
        VZ_vec3 found;
        double fu = 0.0, fv = 0.0;
        if (V6N_face_ray_through(f, VZ_ray3(at, along), &crossed, &found, &fu, &fv)) {
            outcome = V6N_OUTCOME_OK;
            *hit = crossed ? 1 : 0;
            if (crossed) {
                if (frustum)
                    frustum->apply_inverse(&found);
                if (by_instance)
                    in->my_transform()->apply(&found);
                *u = fu;
                *v = fv;
            } else {
                *u = 0.0;
                *v = 0.0;
            }
            found.array_out(hit_point);
        } else {
            *hit = 0;
        }
    } else if (p) {
        outcome = p->am_i_a(V6N_PRIMITIVE_TYPE_FACE) ? V6N_OUTCOME_ERROR : V6N_OUTCOME_UNEXPECTED_ENTITY;
    }
    if (j) {
        j << ptr(face) << ptr(instance);
        vector3(j, point);
        vector3(j, direction);
        boolean_contents(j, hit);
        if (hit_point)
            j << address;
        vector3(j, hit_point);
        j.write_pointed_value(static_cast<const double*>(u));
        j.write_pointed_value(static_cast<const double*>(v));
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_OUTCOME V6N_GU::register_frustum_functions(V6N_GUF_register* record)
{
    V6N_GU_FRAME("register_frustum_functions");
    if (j)
        j.write_pointed_value(record) << jendl;
    if (vz->gu_registry() && record)
        vz->gu_registry()->register_me(*record, nullptr);
    if (j)
        j.write_pointed_value(record) << returning << V6N_OUTCOME_OK << jendl;
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_GU::enquire_frustum_functions(V6N_GUF_register* record)
{
    V6N_GU_FRAME("enquire_frustum_functions");
    if (j)
        j << ptr(record) << jendl;
    if (vz->gu_registry())
        vz->gu_registry()->enquire_registered(record);
    if (j)
        j.write_pointed_value(record) << returning << V6N_OUTCOME_OK << jendl;
    return V6N_OUTCOME_OK;
}

#undef V6N_GU_FRAME

namespace {

V6N_GU* gu_of(V6N_BASE* base)
{
    return base ? base->gu() : nullptr;
}

} // namespace

#define V6N_GU_FLAT(CALL) \
    V6N_GU* gu = gu_of(base); \
    return gu ? gu->CALL : V6N_OUTCOME_ERROR

int V6N_GU_get_box(V6N_BASE* base, V6N_NODE* primitive, V6N_NODE* instance, double box[6])
{
    V6N_GU_FLAT(get_box(primitive, instance, box));
}
int V6N_GU_get_box_with_transform(V6N_BASE* base, V6N_NODE* primitive, V6N_NODE* instance, double box[6],
                                  double transform[4][4])
{
    V6N_GU_FLAT(get_box_with_transform(primitive, instance, box, transform));
}
int V6N_GU_point_in_face(V6N_BASE* base, V6N_NODE* face, V6N_NODE* instance, double point[3], int* inside)
{
    V6N_GU_FLAT(point_in_face(face, instance, point, inside));
}
int V6N_GU_ray_through_face(V6N_BASE* base, V6N_NODE* face, V6N_NODE* instance, double point[3], double direction[3],
                            int* hit, double hit_point[3], double* u, double* v)
{
    V6N_GU_FLAT(ray_through_face(face, instance, point, direction, hit, hit_point, u, v));
}
int V6N_GU_register_frustum_functions(V6N_BASE* base, V6N_GUF_register* record)
{
    V6N_GU_FLAT(register_frustum_functions(record));
}
int V6N_GU_enquire_frustum_functions(V6N_BASE* base, V6N_GUF_register* record)
{
    V6N_GU_FLAT(enquire_frustum_functions(record));
}

#undef V6N_GU_FLAT
