// Drags: fix records, drag handles, the application of the drag transform,
// drag levels and the release of the support.

#include "kln2/nodes/g_node.h"

#include "kln2/nodes/fix_record.h"

void KLN2_g_node::apply_drag_transform(int, const KLN2_transform_2d&, const double*, bool) {}
void KLN2_g_node::spread_drag_level(int, KLN2_g_node*, const KLN2_distance_adjuster*) {}
bool KLN2_g_node::is_fixed(bool exclude_7) const {
    const int s = fixed_status();
    return s != 0 && !(exclude_7 && s == 7);
}
int KLN2_g_node::fixed_status() const { return fix_record != nullptr ? fix_record->fix_status : 0; }
