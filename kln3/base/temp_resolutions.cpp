#include "kln3/base/temp_resolutions.h"

#include "kln3/base/globals.h"
#include "kln3/base/tolerances.h"

KLN3_temp_resolutions::KLN3_temp_resolutions(KLN3_g3_globals& g, double factor)
    : KLN3_temp_resolutions(g, g.resabs() * factor, g.resnor() * factor)
{
}

KLN3_temp_resolutions::KLN3_temp_resolutions(KLN3_g3_globals& g, double linear, double angular)
    : globals_(&g), saved_linear_(g.resabs()), saved_angular_(g.resnor())
{
    KLN3_resolutions r;
    r.linear_resolution = linear;
    r.angular_resolution = angular;
    g.set_resolutions(r);
}

KLN3_temp_resolutions& KLN3_temp_resolutions::operator=(const KLN3_temp_resolutions& other)
{
    if (this != &other)
        *globals_ = *other.globals_;
    saved_linear_ = other.saved_linear_;
    saved_angular_ = other.saved_angular_;
    return *this;
}

KLN3_temp_resolutions::~KLN3_temp_resolutions()
{
    KLN3_resolutions r;
    r.linear_resolution = saved_linear_;
    r.angular_resolution = saved_angular_;
    globals_->set_resolutions(r);
}

int KLN3_tolerant_sign(const KLN3_g3_globals& g, double x)
{
    const double a = KLN3_tolerance::linear_accuracy(g);
    return x > a ? 1 : (x < -a ? -1 : 0);
}
