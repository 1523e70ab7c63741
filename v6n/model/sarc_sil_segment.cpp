// Whether an arc lies wholly on one silhouette segment: its silhouette
// splits hold no split point and one class.

#include "v6n/model/sarc.h"
#include "v6n/model/sarc_splits.h"

bool V6N_sarc::is_constant_sil_segment(sil_segment_type* type)
{
    VZ_sarc_splits* splits = get_sil_splits();
    if (!splits || !splits->types || splits->count != 0)
        return false;
    *type = splits->types[0];
    return true;
}
