// Whether a rigid motion carries an edge, a face or a set onto itself
// within the region where it can meet another set: collision along a path
// skips the costly approximation of the swept geometry of such a set.

#include "v6n/geometry/curves/geometry.h"
#include "v6n/debug/geometric_transform.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"

bool V6N_edge::invariant_under_transform(V6N_geometric_transform* t, VZ_box3* box, V6N_set* set)
{
    VZ_curve* c = curve();
    if (!c || !c->invariant_under_transform(t))
        return false;
    VZ_vec3 start, end;
    start_and_end_pvec(&start, &end);
    const VZ_resolution* res = get_res();
    // A closed edge is carried onto itself as its curve is.
    if ((start - end).sq() < res->resabs_squared())
        return true;
    // Otherwise its ends move: they must stay out of the region.
    VZ_res_calculation calc(res);
    const VZ_xbox3 region(*box, set ? set->my_transform() : nullptr);
    return !calc.intersect(region, start) && !calc.intersect(region, end);
}

bool V6N_face::invariant_under_transform(V6N_geometric_transform* t, VZ_box3* box, V6N_set* set)
{
    VZ_surface* s = surface();
    if (!s || !s->invariant_under_transform(t))
        return false;
    VZ_transform3* placement = set ? set->my_transform() : nullptr;
    const int n = fin_count();
    for (int i = 0; i < n; ++i) {
        V6N_fin* fin = fin_at(i);
        V6N_edge* e = fin ? fin->edge() : nullptr;
        if (e && e->box_intersect(box, placement) && !e->invariant_under_transform(t, box, set))
            return false;
    }
    return true;
}

bool V6N_set::invariant_under_transform(V6N_geometric_transform* t, VZ_box3* box, V6N_set* set)
{
    // The faces in the set's face order: the first pushed first.
    const int n = faces_.size();
    for (int i = n - 1; i >= 0; --i) {
        V6N_face* face = nullptr;
        faces_.examine(&face, i);
        if (face && !face->invariant_under_transform(t, box, set))
            return false;
    }
    return true;
}
