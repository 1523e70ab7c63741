#include "v6n/model/set.h"

#include "v6n/core/core_memory.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/vertex.h"

V6N_set::V6N_set(V6N_AG* ap, int tag, VZ_world* world, V6N_primitive* original)
    : V6N_instance_set(ap, tag, nullptr, nullptr, world, original)
{
    set_defining_set(this);
}

V6N_set::~V6N_set()
{
    delete_external_vertices();
}

V6N_primitive_type V6N_set::identify() const
{
    return V6N_PRIMITIVE_TYPE_SET;
}

bool V6N_set::am_i_a(V6N_primitive_type type) const
{
    return type == V6N_PRIMITIVE_TYPE_PRIMITIVE || type == V6N_PRIMITIVE_TYPE_SET ||
           type == V6N_PRIMITIVE_TYPE_INSTANCE_SET;
}

VZ_transform3* V6N_set::frustum_transform() const
{
    return nullptr;
}

V6N_instance_set* V6N_set::actual_set()
{
    return instance_set_ ? instance_set_ : this;
}

int V6N_set::type() const
{
    if (!copy_set_)
        return 0;
    return copy_set_ == this ? 1 : 2;
}

void V6N_set::create_vertices()
{
    for (int i = 0; i < free_edges_.size(); ++i) {
        V6N_edge* e = nullptr;
        free_edges_.examine(&e, i);
        e->create_vertices();
    }
    for (int i = 0; i < faces_.size(); ++i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        V6N_fin_stack* fins = f->get_fins();
        for (int k = 0; k < fins->size(); ++k) {
            V6N_fin* fin = nullptr;
            fins->examine(&fin, k);
            if (fin->edge())
                fin->edge()->create_vertices();
        }
    }
}

void V6N_set::delete_external_vertices()
{
    V6N_vertex* v = nullptr;
    while (external_vertices_.pop(&v))
        V6N_core_delete(v);
}
