// The public operations of the settings family that go through the graph
// API or re-initialise the internal system: resolutions, p3 mode and reset.

#include "kln3/api/facade_support.h"
#include "kln3/base/idimension_system.h"

void KLN3_dimension_system::set_resolution(double linear_resolution, double model_size)
{
    KLN3_public_call call(this, "KLN3_set_resolution");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << linear_resolution << model_size << jendl;
    if (KLN3_idimension_system* s = implementation_->idimension_system())
        s->set_resolution(linear_resolution, model_size);
    if (call.journalling())
        r << linear_resolution << model_size << jendl;
}

void KLN3_dimension_system::set_p3_mode(int on)
{
    KLN3_public_call call(this, "KLN3_set_p3_mode");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        boolean(r, on) << jendl;
    KLN3_api_of(this)->set_p3_mode(on != 0);
    if (call.journalling())
        boolean(r, on) << jendl;
}

void KLN3_dimension_system::reset()
{
    KLN3_public_call call(this, "KLN3_reset");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jendl;
    KLN3_api_of(this)->reset();
    if (call.journalling())
        r << jendl;
}

void KLN3_set_resolution(KLN3_dimension_system* system, double linear_resolution, double model_size)
{
    system->set_resolution(linear_resolution, model_size);
}
void KLN3_set_p3_mode(KLN3_dimension_system* system, int on)
{
    system->set_p3_mode(on);
}
void KLN3_reset(KLN3_dimension_system* system)
{
    system->reset();
}
