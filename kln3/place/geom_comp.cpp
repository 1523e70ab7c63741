#include "kln3/place/geom_comp.h"

#include "kln3/place/bond_data.h"

int KLN3_geom_comp(const KLN3_perpendicular_table* table, KLN3_geo_data* data)
{
    (void)table;
    if (!data || data->numb() == 0)
        return 2;
    // The placement routines of the geometry kinds are not part of this
    // dispatch yet: no alias type has a routine.
    return -8;
}

KLN3_root KLN3_geom_root(const KLN3_perpendicular_table* table, KLN3_geo_data* data)
{
    (void)table;
    return data ? data->root() : KLN3_root();
}

double KLN3_geom_index(const KLN3_perpendicular_table* table, const KLN3_directions_table* directions,
                       bool preprocessing, const KLN3_geo_data& data)
{
    (void)table, (void)directions, (void)preprocessing, (void)data;
    return 0.0;
}
