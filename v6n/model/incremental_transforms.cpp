#include "v6n/model/incremental_transforms.h"

#include "v6n/collision/set_info.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/instance_set.h"
#include "v6n/model/set.h"

V6N_incremental_transforms::~V6N_incremental_transforms()
{
    delete_records();
}

void V6N_incremental_transforms::delete_records()
{
    for (V6N_set_info_table_iter it(&table_); it; ++it)
        V6N_delete_set_info(it.get_data());
    table_.clear();
}

void V6N_incremental_transforms::record_transform(V6N_instance_set* s, VZ_transform3* t)
{
    if (!s)
        return;
    VZ_world* world = s->get_world();
    const bool identity_moves = world && world->settings().identity_as_movement;
    if (t && !identity_moves && t->am_i_identity(s->get_res()))
        return;
    V6N_set_info* record = nullptr;
    if (table_.look(s, &record)) {
        record->combine(t);
        return;
    }
    record = V6N_make_set_info(s, t);
    if (record)
        table_.insert(s, record);
}

bool V6N_incremental_transforms::increment_of(V6N_primitive* p, VZ_transform3** out)
{
    auto* s = dynamic_cast<V6N_instance_set*>(p);
    V6N_set_info* record = nullptr;
    const bool has_record = s && table_.look(s, &record);
    const int kind = s ? static_cast<int>(s->what_type_of_set()) : -1;
    if (kind < V6N_instance_set::type_reference_set || kind > V6N_instance_set::type_instance_of_set) {
        *out = nullptr;
        return false;
    }
    if (kind == V6N_instance_set::type_instance_of_set) {
        V6N_set_info* set_record = nullptr;
        if (s->defining_set() && table_.look(s->defining_set(), &set_record)) {
            if (!has_record) {
                *out = set_record->increment();
                return true;
            }
            static_cast<V6N_instance_set_info*>(record)->synchronise(set_record);
        }
    }
    if (!has_record)
        return false;
    *out = record->increment();
    return true;
}

bool V6N_incremental_transforms::stored_transform(V6N_instance_set* s, VZ_transform3** out)
{
    *out = nullptr;
    V6N_set_info* record = nullptr;
    if (!s || !table_.look(s, &record))
        return false;
    *out = record->increment();
    return true;
}

bool V6N_incremental_transforms::increments_of_pair(VZ_transform3** out_a, VZ_transform3** out_b,
                                                    V6N_primitive* a, V6N_primitive* b)
{
    const bool has_a = increment_of(a, out_a);
    const bool has_b = increment_of(b, out_b);
    return !((has_a && !*out_a) || (has_b && !*out_b));
}

bool V6N_incremental_transforms::same_increment(V6N_primitive* a, V6N_primitive* b)
{
    VZ_transform3* ta = nullptr;
    VZ_transform3* tb = nullptr;
    const bool has_a = increment_of(a, &ta);
    const bool has_b = increment_of(b, &tb);
    if (has_a && has_b)
        return ta && tb && ta->same_transform(tb, a->get_res());
    if (has_a)
        return ta && ta->am_i_identity(a->get_res());
    if (has_b)
        return tb && tb->am_i_identity(b->get_res());
    return true;
}
