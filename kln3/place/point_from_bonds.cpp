#include "kln3/place/point_from_bonds.h"

#include "kln3/place/bond_data.h"

int KLN3_point_from_one_distance(KLN3_g3_globals& globals, KLN3_vec_3d* x, KLN3_bond_data* bond,
                                 const KLN3_root1& root, KLN3_current_accuracy accuracy)
{
    const KLN3_vec_3d point = bond->vec_f();
    if (const KLN3_dir_3d* axis = bond->daxis()) {
        *x = point + bond->value() * *axis;
    } else {
        const double d = root.number() % 2 != 0 ? -bond->value() : bond->value();
        x->from_one_point(globals, point, d, accuracy);
    }
    accuracy.reduce_to_approximate();
    return 1;
}
