#include "v6n/collision/set_info.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/model/instance_set.h"

namespace {

VZ_transform3* copy_of(const VZ_transform3* t)
{
    return t ? V6N_core_new<VZ_transform3>(*t) : nullptr;
}

}  // namespace

// ---- V6N_set_info ---------------------------------------------------------------

V6N_set_info::V6N_set_info(const VZ_transform3* transform) : increment_(copy_of(transform)) {}

V6N_set_info::~V6N_set_info()
{
    V6N_core_delete(increment_);
}

VZ_transform3* V6N_set_info::increment() const
{
    return increment_;
}

void V6N_set_info::follow(VZ_transform3** increment, const VZ_transform3* transform)
{
    if (!transform) {
        V6N_core_delete(*increment);
        *increment = nullptr;
        return;
    }
    // An unknown increment stays unknown.
    if (*increment)
        transform->apply(*increment);
}

void V6N_set_info::combine(const VZ_transform3* transform)
{
    follow(&increment_, transform);
}

// ---- V6N_ref_set_info -----------------------------------------------------------

V6N_ref_set_info::V6N_ref_set_info(const VZ_transform3* transform) : V6N_set_info(transform), combine_count_(1) {}

V6N_ref_set_info::~V6N_ref_set_info() = default;

void V6N_ref_set_info::combine(const VZ_transform3* transform)
{
    V6N_set_info::combine(transform);
    ++combine_count_;
}

// ---- V6N_instance_set_info ------------------------------------------------------

V6N_instance_set_info::V6N_instance_set_info(const VZ_transform3* transform)
    : V6N_set_info(transform), synced_count_(0), combined_(copy_of(transform))
{
}

V6N_instance_set_info::~V6N_instance_set_info()
{
    V6N_core_delete(combined_);
}

VZ_transform3* V6N_instance_set_info::increment() const
{
    return combined_;
}

void V6N_instance_set_info::combine(const VZ_transform3* transform)
{
    follow(&increment_, transform);
    follow(&combined_, transform);
}

void V6N_instance_set_info::synchronise(const V6N_set_info* set_record)
{
    const VZ_transform3* set_increment = set_record->increment();
    if (!set_increment) {
        V6N_core_delete(increment_);
        increment_ = nullptr;
        V6N_core_delete(combined_);
        combined_ = nullptr;
        return;
    }
    const auto* counted = dynamic_cast<const V6N_ref_set_info*>(set_record);
    const int count = counted ? counted->combine_count() : 1;
    if (!increment_ || count == synced_count_)
        return;
    VZ_transform3* fresh = V6N_core_new<VZ_transform3>(*increment_);
    if (!fresh)
        return;
    set_increment->apply(fresh);
    V6N_core_delete(combined_);
    combined_ = fresh;
    synced_count_ = count;
}

// ---- Making ---------------------------------------------------------------------

V6N_set_info* V6N_make_set_info(V6N_instance_set* set, const VZ_transform3* transform)
{
    if (!set)
        return nullptr;
    switch (set->what_type_of_set()) {
    case V6N_instance_set::type_reference_set:
        return V6N_core_new<V6N_ref_set_info>(transform);
    case V6N_instance_set::type_ordinary_set:
        return V6N_core_new<V6N_set_info>(transform);
    case V6N_instance_set::type_instance_of_set:
        return V6N_core_new<V6N_instance_set_info>(transform);
    default:
        return nullptr;
    }
}

void V6N_delete_set_info(V6N_set_info* record)
{
    V6N_core_delete(record);
}
