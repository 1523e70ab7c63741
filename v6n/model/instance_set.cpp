#include "v6n/model/instance_set.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/set.h"

V6N_instance_set::V6N_instance_set(V6N_AG* ap, int tag, V6N_set* defining_set, VZ_transform3* transform,
                                   VZ_world* world, V6N_primitive* original)
    : V6N_primitive(ap, tag, world, original), defining_set_(defining_set), my_transform_(nullptr)
{
    set_transform(transform);
}

V6N_instance_set::~V6N_instance_set()
{
    V6N_core_delete(my_transform_);
}

V6N_primitive_type V6N_instance_set::identify() const
{
    return V6N_PRIMITIVE_TYPE_INSTANCE_SET;
}

bool V6N_instance_set::am_i_a(V6N_primitive_type type) const
{
    return type == V6N_PRIMITIVE_TYPE_PRIMITIVE || type == V6N_PRIMITIVE_TYPE_INSTANCE_SET;
}

VZ_transform3* V6N_instance_set::my_transform() const
{
    return my_transform_;
}

V6N_instance_set* V6N_instance_set::actual_set()
{
    return this;
}

void V6N_instance_set::set_transform(const VZ_transform3* t)
{
    if (!t || t->am_i_identity(get_res())) {
        V6N_core_delete(my_transform_);
        my_transform_ = nullptr;
        return;
    }
    if (!my_transform_)
        my_transform_ = V6N_core_new<VZ_transform3>(*t);
    else
        *my_transform_ = *t;
    // A placement other than the identity ends the world's untransformed
    // state: positioned values must be computed from now on.
    if (VZ_world* w = get_world())
        w->set_untransformed(false);
}
