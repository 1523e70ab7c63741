#include "kln3/analysis/motor.h"

#include "kln3/nodes/d_node.h"

void KLN3_motor::set_value(double value, double tolerance)
{
    (void)tolerance;
    if (driving_)
        driving_->set_value(value);
}
