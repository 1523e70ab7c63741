#include "kln3/geometry/temp_apply_transforms.h"

#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/globals.h"

KLN3_temp_apply_transforms::KLN3_temp_apply_transforms(KLN3_g3_globals& g, KLN3_at_status s)
    : globals_(&g), saved_(KLN3_transform_switch(g))
{
    KLN3_set_transform_switch(g, s);
}

KLN3_temp_apply_transforms::KLN3_temp_apply_transforms(KLN3_g3_globals& g, KLN3_at_status s,
                                                       KLN3_at_status only_if)
    : globals_(&g), saved_(KLN3_transform_switch(g))
{
    if (saved_ == only_if)
        KLN3_set_transform_switch(g, s);
}

KLN3_temp_apply_transforms::KLN3_temp_apply_transforms(KLN3_g3_globals& g, bool suppress)
    : globals_(&g), saved_(KLN3_transform_switch(g))
{
    if (suppress)
        KLN3_set_transform_switch(g, KLN3_AT_NONE);
}

void KLN3_temp_apply_transforms::restore()
{
    KLN3_set_transform_switch(*globals_, saved_);
}
