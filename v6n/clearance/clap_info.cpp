#include "v6n/clearance/clap_info.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/transforms/transform3.h"

void V6N_clap_solution::apply(const VZ_transform3& t)
{
    t.apply(&point[0]);
    t.apply(&point[1]);
}

V6N_clap_info::~V6N_clap_info()
{
    void* entry = nullptr;
    while (solutions_.pop(&entry))
        V6N_core_delete(static_cast<V6N_clap_solution*>(entry));
}

void V6N_clap_info::record(const V6N_clap_solution& solution)
{
    if (V6N_clap_solution* copy = V6N_core_new<V6N_clap_solution>(solution))
        solutions_.push(copy);
}

V6N_clap_solution* V6N_clap_info::recent(int depth) const
{
    void* entry = nullptr;
    return solutions_.examine(&entry, depth) ? static_cast<V6N_clap_solution*>(entry) : nullptr;
}

void V6N_clap_info::map_recent(int n, const VZ_transform3& t)
{
    for (int i = 0; i < n && i < solutions_.size(); ++i)
        recent(i)->apply(t);
}
