#include "v6n/model/demand_unload.h"

#include "v6n/core/core_memory.h"
#include "v6n/core/stack.h"
#include "v6n/geometry/world.h"
#include "v6n/model/set.h"

// ---- The candidate record ----------------------------------------------------------

V6N_unload_candidates::~V6N_unload_candidates()
{
    V6N_core_delete(sets_);
    V6N_core_delete(instances_);
}

int V6N_unload_candidates::n_sets() const
{
    return sets_ ? sets_->size() : 0;
}

int V6N_unload_candidates::n_instances() const
{
    return instances_ ? instances_->size() : 0;
}

void V6N_unload_candidates::add_set(V6N_set* set)
{
    if (!sets_)
        sets_ = V6N_core_new<VZ_stack>();
    if (sets_)
        sets_->push(set);
    reset_done = false;
}

void V6N_unload_candidates::add_instance(V6N_instance_set* instance)
{
    if (!instances_)
        instances_ = V6N_core_new<VZ_stack>();
    if (instances_)
        instances_->push(instance);
    reset_done = false;
}

bool V6N_unload_candidates::remove_set(V6N_set* set)
{
    return sets_ && sets_->remove(set);
}

bool V6N_unload_candidates::remove_instance(V6N_instance_set* instance)
{
    return instances_ && instances_->remove(instance);
}

void V6N_unload_candidates::clear()
{
    if (sets_)
        sets_->clear();
    if (instances_)
        instances_->clear();
}

// ---- The manager of an instance set ---------------------------------------------

namespace {

int normalised(int use)
{
    return use == 0 ? 0 : 1;
}

} // namespace

V6N_unload_candidates* V6N_Demand_unload_manager::candidates() const
{
    VZ_world* world = owner_ ? owner_->get_world() : nullptr;
    return world ? world->unload_candidates() : nullptr;
}

void V6N_Demand_unload_manager::add_to_candidates()
{
    if (V6N_unload_candidates* c = candidates())
        c->add_instance(owner_);
}

bool V6N_Demand_unload_manager::remove_from_candidates()
{
    V6N_unload_candidates* c = candidates();
    return c && c->remove_instance(owner_);
}

int V6N_Demand_unload_manager::update_first_use()
{
    return update_use(true);
}

int V6N_Demand_unload_manager::update_second_use()
{
    return update_use(false);
}

int V6N_Demand_unload_manager::update_use(bool first)
{
    int& use = first ? first_use : second_use;
    int& reported = first ? first_use_reported : second_use_reported;
    const int other = first ? second_use : first_use;
    const int d = use;
    if (listed && d == 0) {
        remove_from_candidates();
        listed = false;
    } else if (!listed && d != 0 && other != 0) {
        add_to_candidates();
        listed = true;
    }
    V6N_set* reference = owner_ ? owner_->reference_set() : nullptr;
    V6N_Set_demand_unload_manager* m =
        reference ? static_cast<V6N_Set_demand_unload_manager*>(reference->get_unload_manager()) : nullptr;
    if (m) {
        int& reported_count = first ? m->first_reported_count : m->second_reported_count;
        int& in_use_count = first ? m->first_in_use_count : m->second_in_use_count;
        if (reported == 2) {
            ++reported_count;
            if (d == 0)
                ++in_use_count;
            if (reported_count == reference->get_num_instances()) {
                if (first)
                    m->update_first_use();
                else
                    m->update_second_use();
            }
        } else if ((d == 0) != (reported == 0)) {
            if (d != 0)
                --in_use_count;
            else
                ++in_use_count;
        }
    }
    use = reported = normalised(d);
    return use;
}

void V6N_Demand_unload_manager::reset()
{
    first_use_reported = second_use_reported = first_use = second_use = 2;
    listed = false;
}

// ---- The manager of a set -------------------------------------------------------

V6N_Set_demand_unload_manager::V6N_Set_demand_unload_manager(V6N_set* owner)
    : V6N_Demand_unload_manager(owner), set_(owner)
{
}

void V6N_Set_demand_unload_manager::add_to_candidates()
{
    if (V6N_unload_candidates* c = candidates())
        c->add_set(set_);
}

bool V6N_Set_demand_unload_manager::remove_from_candidates()
{
    V6N_unload_candidates* c = candidates();
    return c && c->remove_set(set_);
}

int V6N_Set_demand_unload_manager::update_first_use()
{
    return update_use(true);
}

int V6N_Set_demand_unload_manager::update_second_use()
{
    return update_use(false);
}

int V6N_Set_demand_unload_manager::update_use(bool first)
{
    int& use = first ? first_use : second_use;
    const int other = first ? second_use : first_use;
    const int reported_count = first ? first_reported_count : second_reported_count;
    const int in_use_count = first ? first_in_use_count : second_in_use_count;
    const int instances = set_->get_num_instances();
    const bool holds_geometry = set_->is_loaded();
    if (!listed) {
        if (use == 0)
            return 0;
        const bool none_in_use = instances == 0 || (reported_count == instances && in_use_count == 0);
        if (other != 0 && none_in_use && holds_geometry) {
            add_to_candidates();
            listed = true;
        }
    }
    if (listed && (use == 0 || in_use_count != 0 || !holds_geometry)) {
        remove_from_candidates();
        listed = false;
    }
    use = use != 0 && in_use_count == 0 ? 1 : 0;
    return use;
}

void V6N_Set_demand_unload_manager::reset()
{
    first_use = second_use = 2;
    listed = false;
    first_reported_count = second_reported_count = 0;
    first_in_use_count = second_in_use_count = 0;
}

void V6N_delete_unload_manager(V6N_Demand_unload_manager* manager, bool of_set)
{
    if (!manager)
        return;
    if (of_set)
        V6N_core_delete(static_cast<V6N_Set_demand_unload_manager*>(manager));
    else
        V6N_core_delete(manager);
}
