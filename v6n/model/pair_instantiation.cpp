#include "v6n/model/pair_instantiation.h"

#include <cmath>

#include "v6n/clearance/clap_info.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/model/instantiation.h"
#include "v6n/model/set.h"

V6N_JX_pair_instantiation::V6N_JX_pair_instantiation(V6N_instance_set* set1, V6N_instance_set* set2,
                                                     V6N_primitive* prim1, V6N_primitive* prim2,
                                                     V6N_primitive** out1, V6N_primitive** out2)
    : first_scope_(nullptr),
      second_scope_(nullptr),
      shifted_(false),
      first_copy_(nullptr),
      second_copy_(nullptr),
      info_(nullptr),
      count_at_shift_(0),
      distance_at_shift_(0.0)
{
    struct side {
        V6N_instance_set* set;
        V6N_primitive* prim;
        V6N_primitive** out;
    };
    side a{set1, prim1, out1};
    side b{set2, prim2, out2};
    // An ordinary set (its own defining set) comes first; between two
    // instances, the one with the smaller tag.
    bool b_first = false;
    if (!set1)
        b_first = true;
    else if (set2 && set2->defining_set() == set2)
        b_first = true;
    else if (set2 && set1->defining_set() != set1 && set1->get_tag() > set2->get_tag())
        b_first = true;
    const side first = b_first ? b : a;
    const side second = b_first ? a : b;
    if (!first.set)
        return;
    if (second.set) {
        V6N_set* d1 = first.set->defining_set();
        V6N_set* d2 = second.set->defining_set();
        if (d1 && d2 && d2->get_tag() < d1->get_tag()) {
            d2->load();
            d1->load();
        } else {
            if (d1)
                d1->load();
            if (d2)
                d2->load();
        }
    }
    first_scope_ = V6N_core_new<V6N_instantiation_scope>(first.set, false);
    second_scope_ = V6N_core_new<V6N_instantiation_scope>(second.set, false);
    for (const side* s : {&first, &second}) {
        if (!s->out)
            continue;
        *s->out = s->prim;
        if (s->prim && s->set && s->set->defining_set()) {
            if (V6N_primitive* copy = s->set->defining_set()->find_replica_of(s->prim))
                *s->out = copy;
        }
    }
    if (V6N_set* copy = first.set->defining_set())
        copy->set_instantiator(this);
    if (second.set) {
        if (V6N_set* copy = second.set->defining_set())
            copy->set_instantiator(this);
    }
}

V6N_JX_pair_instantiation::~V6N_JX_pair_instantiation()
{
    unshift_pair();
    V6N_core_delete(second_scope_);
    V6N_core_delete(first_scope_);
}

bool V6N_JX_pair_instantiation::not_numerically_equal(const VZ_vec3& first, const VZ_vec3& second) const
{
    const V6N_instance_set* instance = first_scope_ ? first_scope_->instance() : nullptr;
    const VZ_resolution* res = instance ? instance->get_res() : nullptr;
    const double delta = res ? res->smallest_delta() : 0.0;
    return std::fabs(first.x - second.x) > delta || std::fabs(first.y - second.y) > delta ||
           std::fabs(first.z - second.z) > delta;
}

void V6N_JX_pair_instantiation::shift_pair(V6N_instance_set* set1, V6N_instance_set* set2, V6N_clap_info* info)
{
    if (!set1 || !set2 || shifted_)
        return;
    V6N_set* a = set1->defining_set();
    V6N_set* b = set2->defining_set();
    const VZ_resolution* res = set1->get_res();
    if (!a || !b || !a->my_transform() || !b->my_transform() || a->my_transform()->am_i_identity(res) ||
        b->my_transform()->am_i_identity(res))
        return;
    VZ_transform3 inverse;
    inverse.set_inverse(a->my_transform());
    VZ_transform3 check = *a->my_transform();
    inverse.apply(&check);
    if (!check.am_i_identity(res))
        return;
    saved_my_1_ = *a->my_transform();
    saved_frustum_1_ = a->frustum_transform() ? *a->frustum_transform() : VZ_transform3();
    saved_my_2_ = *b->my_transform();
    saved_frustum_2_ = b->frustum_transform() ? *b->frustum_transform() : VZ_transform3();
    first_copy_ = a;
    second_copy_ = b;
    a->my_transform()->apply(&shift_);
    a->transform_geometry(&inverse);
    VZ_transform3 identity;
    a->replace_transform(&identity);
    b->transform_geometry(&inverse);
    info_ = info;
    if (info && info->best.has_primitives()) {
        count_at_shift_ = info->count();
        distance_at_shift_ = info->best.distance;
        first_point_at_shift_ = info->best.point[0];
        second_point_at_shift_ = info->best.point[1];
    } else {
        count_at_shift_ = 0;
        distance_at_shift_ = -1.0;
    }
    shifted_ = true;
}

void V6N_JX_pair_instantiation::unshift_pair()
{
    if (!shifted_ || !first_copy_ || !second_copy_)
        return;
    shifted_ = false;
    first_copy_->replace_transforms(&saved_my_1_, &saved_frustum_1_);
    second_copy_->replace_transforms(&saved_my_2_, &saved_frustum_2_);
    first_copy_ = second_copy_ = nullptr;
    if (!info_ || !info_->best.has_primitives())
        return;
    const bool same_best = info_->best.distance == distance_at_shift_ &&
                           !not_numerically_equal(info_->best.point[0], first_point_at_shift_) &&
                           !not_numerically_equal(info_->best.point[1], second_point_at_shift_);
    if (same_best) {
        if (info_->count() != count_at_shift_)
            info_->map_recent(info_->count() - count_at_shift_, shift_);
        return;
    }
    info_->best.apply(shift_);
    info_->map_recent(info_->count(), shift_);
}
