#include "kln3/solve/dimension_jiggler.h"

namespace {

int advance(int& counter)
{
    ++counter;
    if (counter > 1000)
        counter = 100;
    return counter;
}

}  // namespace

double KLN3_dimension_jiggler::next_angle_offset() { return amount(advance(m_angle_counter)) * angle_scale(); }

double KLN3_dimension_jiggler::next_distance_offset()
{
    return amount(advance(m_distance_counter)) * distance_scale();
}
