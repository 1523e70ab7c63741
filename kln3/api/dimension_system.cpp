#include "kln3/include/kln3_dimension_system.h"

#include "kln3/api/application_frustum.h"
#include "kln3/api/public_call.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/version.h"
#include "kln3/graph/implementation.h"
#include "kln3/journal/journaller.h"

namespace {

KLN3_journal_file* journal_file_of(const KLN3_dimension_system* system)
{
    const KLN3_implementation* i = system->implementation();
    return i->base_globals_data.jfile(i->idimension_system());
}

KLN3_journaller* journaller_of(const KLN3_dimension_system* system)
{
    return system->implementation()->base_globals_data.my_journaller();
}

// The object journal records name: the dimension system itself, as the
// internal system reports it.
const void* product_of(const KLN3_dimension_system* system)
{
    const KLN3_idimension_system* s = system->implementation()->idimension_system();
    return s ? s->product_pointer() : nullptr;
}

} // namespace

KLN3_public_call::KLN3_public_call(const KLN3_dimension_system* system, const char* name)
    : file_(journal_file_of(system)), record_(name, product_of(system), journaller_of(system)->next_line(), file_),
      nesting_(file_)
{
}

KLN3_dimension_system::KLN3_dimension_system(void* application, double linear_resolution, double model_size)
    : implementation_(new KLN3_implementation)
{
    KLN3_implementation& i = *implementation_;
    i.geometry_data.frustum = new KLN3_application_frustum(i.globals);
    i.geometry_data.application = static_cast<KLN3_application*>(application ? application : this);
    i.shared_settings.system =
        new KLN3_idimension_system(i.globals, i.entire_graph(), linear_resolution, model_size, this);
    auto* versioning = new KLN3_behaviour_versioning;
    versioning->initialise();
    i.base_globals_data.set_behaviour_versioning(versioning);
}

KLN3_dimension_system::~KLN3_dimension_system()
{
    KLN3_implementation& i = *implementation_;
    {
        KLN3_public_call call(this, "KLN3_delete_dimension_system");
        KLN3_journalling& r = call.record();
        if (call.journalling())
            r << jendl;
        i.delete_graph();
        delete i.shared_settings.system;
        i.shared_settings.system = nullptr;
        if (call.journalling())
            r << jendl;
        delete i.geometry_data.frustum;
        i.geometry_data.frustum = nullptr;
        delete i.base_globals_data.behaviour_versioning();
        i.base_globals_data.set_behaviour_versioning(nullptr);
    }
    delete implementation_;
    implementation_ = nullptr;
}

KLN3_dimension_system* KLN3_new_dimension_system(void* application)
{
    return new KLN3_dimension_system(application, 1e-8, 1000.0);
}

KLN3_dimension_system* KLN3_new_dimension_system2(void* application, double linear_resolution, double model_size)
{
    return new KLN3_dimension_system(application, linear_resolution, model_size);
}

void KLN3_delete_dimension_system(KLN3_dimension_system* system)
{
    delete system;
}
