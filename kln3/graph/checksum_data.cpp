#include "kln3/graph/checksum_data.h"

#include "kln3/nodes/basic_g_node.h"

#include <cstdio>

KLN3_checksum_data::KLN3_checksum_data(KLN3_kln3_globals& g)
    : KLN3_GLOBALS_ACCESSOR(g), linear_resolution(g.resabs()), angular_resolution(g.resnor()),
      angular_resolution_again(g.resnor())
{
}

void KLN3_checksum_data::write_text(char* buffer, std::size_t size) const
{
    if (!buffer || size == 0)
        return;
    std::snprintf(buffer, size, "%d,%.14g,%.14g,%.14g,%d,%.14g,%.14g,%.14g,%.14g,%.14g,%.14g,%.14g,%.14g,%.14g", kind,
                  linear_resolution, angular_resolution, angular_resolution_again, count, position_sum.x(),
                  position_sum.y(), position_sum.z(), direction_sum.x(), direction_sum.y(), direction_sum.z(), size_sum,
                  angle_sum, parameter_sum);
}

KLN3_checksum_data& KLN3_checksum_data::operator+=(const KLN3_checksum_data& other)
{
    count += other.count;
    position_sum = position_sum + other.position_sum;
    direction_sum = direction_sum + other.direction_sum;
    size_sum += other.size_sum;
    angle_sum += other.angle_sum;
    parameter_sum += other.parameter_sum;
    variable_sum += other.variable_sum;
    return *this;
}

void KLN3_basic_g_node::add_to_checksum(KLN3_checksum_data* data) const
{
    ++data->count;
}
