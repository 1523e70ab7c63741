#include "v6n/geometry/numerics/fspan.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/numerics/fval.h"

void VZ_delete_fval(VZ_fval* value)
{
    V6N_core_delete(value);
}

VZ_fspan::VZ_fspan(VZ_fspan_list* owner, VZ_fspan* before, VZ_fval* s, VZ_fval* e)
    : VZ_listnode(owner, before), start(s), end(e), active(true), marked(false), owns_end(true)
{
}

void VZ_fspan::destroy()
{
    // Ownership is kept by the spans themselves rather than read from their
    // places, so that a list can be emptied in any order.
    if (owns_end) {
        VZ_delete_fval(end);
    }
    end = nullptr;
    VZ_delete_fval(start);
    start = nullptr;
    unlink();
}

VZ_fspan* VZ_fspan::split(VZ_fval* v)
{
    VZ_fspan* piece = V6N_core_new<VZ_fspan>(static_cast<VZ_fspan_list*>(list), this, v, end);
    if (piece) {
        piece->owns_end = owns_end;
        owns_end = false;
        end = v;
    }
    return piece;
}

VZ_rootfinder_fval::~VZ_rootfinder_fval()
{
    VZ_delete_fval(fval);
}

void VZ_delete_rootfinder_fval(VZ_rootfinder_fval* record)
{
    V6N_core_delete(record);
}
