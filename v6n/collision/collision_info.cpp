#include "v6n/collision/collision_info.h"

V6N_collision_info::~V6N_collision_info() = default;

void V6N_collision_info::clear_pair_table()
{
    delete_records();
}
