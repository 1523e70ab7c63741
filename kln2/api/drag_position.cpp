#include "kln2/api/drag_position.h"

#include "kln2/api/system_core.h"

bool KLN2_drag_position::caching_active(const KLN2_system_core* core) {
    return core != nullptr && core->caching_active();
}
