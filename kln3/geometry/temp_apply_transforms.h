#ifndef KLN3_GEOMETRY_TEMP_APPLY_TRANSFORMS_H
#define KLN3_GEOMETRY_TEMP_APPLY_TRANSFORMS_H

// A scope that sets the transform switch of a system and puts the previous
// value back when it ends.

#include "kln3/analysis/at_status.h"
#include "kln3/include/kln3_export.h"

class KLN3_g3_globals;

class KLN3_API KLN3_temp_apply_transforms {
public:
    // Sets the switch to s.
    KLN3_temp_apply_transforms(KLN3_g3_globals& g, KLN3_at_status s);
    // Sets the switch to s only when it is only_if now.
    KLN3_temp_apply_transforms(KLN3_g3_globals& g, KLN3_at_status s, KLN3_at_status only_if);
    // Sets the switch to 0 (the host's positions) when suppress is true.
    KLN3_temp_apply_transforms(KLN3_g3_globals& g, bool suppress);
    KLN3_temp_apply_transforms(const KLN3_temp_apply_transforms&) = delete;
    KLN3_temp_apply_transforms& operator=(const KLN3_temp_apply_transforms&) = delete;
    ~KLN3_temp_apply_transforms() { restore(); }

    void restore();

private:
    KLN3_g3_globals* globals_;
    KLN3_at_status saved_;
};

#endif
