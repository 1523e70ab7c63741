#include "kln3/analysis/ladder_class.h"

#include "kln3/geometry/idimsys_g3_unshared_globals.h"

KLN3_ladder_class::KLN3_ladder_class(KLN3_kln3_globals& g, KLN3_node_list* list, int components)
    : KLN3_basic_g_node(g, list), components_(components)
{
    set_geometry_type(static_cast<KLN3_geometry_type>(24));
}

bool KLN3_ladder_class::star_changed(KLN3_rigid_star_node* star)
{
    (void)star;
    return KLN3_ladder_maintenance(kln3_globals()) && !resolved();
}

void KLN3_ladder_class::ladder_bond_created(KLN3_i_partition* partition, KLN3_d_node* d)
{
    (void)partition, (void)d;
}

bool KLN3_ladder_maintenance(KLN3_kln3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* u = g.idimsys_g3_unshared();
    return !u || u->ladder_maintenance;
}

void KLN3_set_ladder_maintenance(KLN3_kln3_globals& g, bool on)
{
    if (KLN3_idimsys_g3_unshared_globals* u = g.idimsys_g3_unshared())
        u->ladder_maintenance = on;
}
