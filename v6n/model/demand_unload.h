#ifndef V6N_MODEL_DEMAND_UNLOAD_H
#define V6N_MODEL_DEMAND_UNLOAD_H

// Demand unloading: each instance set and each set carries a manager that
// tracks two use flags and keeps the world's two candidate lists (sets and
// instance sets that may be unloaded) up to date as the flags change.
//
// Use flag values: 2 not reported since the last reset, 0 in use, 1 not in
// use. Any value other than 0 counts as not in use; stored values are
// normalised to 0 or 1 when a flag is updated. Collision computations clear
// the first flag of the instance sets they find in use; nothing in the
// engine clears the second, which stays "not in use".

#include "v6n_export.h"

class VZ_world;
class VZ_stack;
class V6N_instance_set;
class V6N_set;

// The world's candidate record: the candidate sets and instance sets (each
// made when its first entry is added), the hold mark that keeps them from
// being reported (set while a solve-to-touching bisection runs), the mark
// that the lists were invalidated, and the reset-done mark.
class V6N_API V6N_unload_candidates {
public:
    explicit V6N_unload_candidates(VZ_world* world) : world_(world) {}
    ~V6N_unload_candidates();
    V6N_unload_candidates(const V6N_unload_candidates&) = delete;
    V6N_unload_candidates& operator=(const V6N_unload_candidates&) = delete;

    VZ_world* world() const { return world_; }
    VZ_stack* sets() const { return sets_; }
    VZ_stack* instances() const { return instances_; }
    int n_sets() const;
    int n_instances() const;

    void add_set(V6N_set* set);
    void add_instance(V6N_instance_set* instance);
    bool remove_set(V6N_set* set);
    bool remove_instance(V6N_instance_set* instance);
    // Empties both lists.
    void clear();

    bool hold = false;
    bool lists_invalid = false;
    bool reset_done = true;

private:
    VZ_world* world_;
    VZ_stack* sets_ = nullptr;
    VZ_stack* instances_ = nullptr;
};

// The manager of one instance set.
class V6N_API V6N_Demand_unload_manager {
public:
    explicit V6N_Demand_unload_manager(V6N_instance_set* owner) : owner_(owner) {}
    V6N_Demand_unload_manager(const V6N_Demand_unload_manager&) = delete;
    V6N_Demand_unload_manager& operator=(const V6N_Demand_unload_manager&) = delete;

    // Virtual operations, in order. The base has no virtual destructor:
    // a manager is released through its own type (V6N_delete_unload_manager).
    virtual void add_to_candidates();
    virtual bool remove_from_candidates();
    virtual int update_first_use();
    virtual int update_second_use();
    virtual void reset();

    int first_use_reported = 2;
    int second_use_reported = 2;
    int first_use = 2;
    int second_use = 2;
    bool listed = false;

    V6N_instance_set* owner() const { return owner_; }

protected:
    V6N_unload_candidates* candidates() const;

private:
    int update_use(bool first);

    V6N_instance_set* owner_;
};

// The manager of one set: the owner is the set, and it counts the reports of
// the set's instances.
class V6N_API V6N_Set_demand_unload_manager : public V6N_Demand_unload_manager {
public:
    explicit V6N_Set_demand_unload_manager(V6N_set* owner);

    void add_to_candidates() override;
    bool remove_from_candidates() override;
    int update_first_use() override;
    int update_second_use() override;
    void reset() override;

    int first_reported_count = 0;
    int second_reported_count = 0;
    int first_in_use_count = 0;
    int second_in_use_count = 0;

    V6N_set* set() const { return set_; }

private:
    int update_use(bool first);

    V6N_set* set_;
};

// Releases a manager made by an instance set or set (through its own type).
V6N_API void V6N_delete_unload_manager(V6N_Demand_unload_manager* manager, bool of_set);

#endif
