#include "v6n/geometry/world.h"

VZ_world::VZ_world(V6N_WORLD* owner, VZ_resolution* resolution)
    : owner_(owner),
      resolution_(resolution),
      rn_timer_(this),
      current_timer_(nullptr),
      saved_timer_(nullptr),
      rnv_callbacks_{}
{
}

VZ_world::~VZ_world() {}
