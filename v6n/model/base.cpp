#include "v6n/model/base.h"

#include "v6n/core/core_memory.h"
#include "v6n/core/journal_entry.h"
#include "v6n/debug/deb.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/vz.h"
#include "v6n/model/gu.h"
#include "v6n/model/md.h"
#include "v6n/model/misc.h"
#include "v6n_api.h"

V6N_WORLD::V6N_WORLD(V6N_AP* application, V6N_BASE* owner)
    : resolution_(nullptr),
      vzworld_(nullptr),
      v6n_owner_(owner),
      md_(nullptr),
      vz_(nullptr),
      jx_(nullptr),
      misc_(nullptr),
      gu_(nullptr),
      deb_(nullptr),
      rn_(nullptr),
      ylt_(nullptr)
{
    resolution_ = V6N_core_new<VZ_resolution>();
    if (resolution_)
        resolution_->reset_defaults();
    vzworld_ = V6N_core_new<VZ_world>(this, resolution_);
    // A host that gives no application pointer is passed the world instead.
    if (vzworld_)
        vzworld_->set_application(application ? application : reinterpret_cast<V6N_AP*>(this));
    md_ = V6N_core_new<V6N_MD>(this);
    misc_ = V6N_core_new<V6N_MISC>(this);
    gu_ = V6N_core_new<V6N_GU>(this);
    deb_ = V6N_core_new<V6N_DEB>(this);
}

V6N_WORLD::~V6N_WORLD()
{
    V6N_core_delete(vzworld_);
    vzworld_ = nullptr;
    V6N_core_delete(resolution_);
    V6N_core_delete(md_);
    md_ = nullptr;
    vz_ = nullptr;
    jx_ = nullptr;
    rn_ = nullptr;
    ylt_ = nullptr;
    V6N_core_delete(misc_);
    misc_ = nullptr;
    V6N_core_delete(gu_);
    gu_ = nullptr;
    V6N_core_delete(deb_);
    deb_ = nullptr;
}

V6N_journal_file* V6N_WORLD::jfile(const int& level) const
{
    return vzworld_ ? vzworld_->jfile(level, false) : nullptr;
}

V6N_IN* V6N_WORLD::in() const
{
    return vz_ ? vz_->in() : nullptr;
}

V6N_BASE::V6N_BASE(V6N_AP* application) : world_(nullptr), installed_memory_functions_(false)
{
    // The defaults come back only while no host's functions are in force:
    // swapping the allocator under another engine would send that engine's
    // blocks back through functions that did not give them out.
    V6N_core_memory::singleton().default_memory_functions_unless_replaced();
    make_world(application);
}

V6N_BASE::V6N_BASE(V6N_MEMORY_FUNCTIONS* functions, V6N_AP* application)
    : world_(nullptr), installed_memory_functions_(true)
{
    // A null record installs nothing but still counts, so that the
    // destructor's reset stays paired with it.
    V6N_MEMORY_FUNCTIONS none{};
    V6N_core_memory::singleton().set_memory_functions(functions ? *functions : none);
    make_world(application);
}

void V6N_BASE::make_world(V6N_AP* application)
{
    world_ = V6N_core_new<V6N_WORLD>(application, this);
}

namespace {

// An entry with no arguments and no result: its call line twice.
void journal_destruction(V6N_journal_file* file, const char* name, const void* object)
{
    VZ_JOURNAL journal(file, name, object, false);
    journal << jendl;
    journal << jendl;
}

} // namespace

V6N_BASE::~V6N_BASE()
{
    if (world_) {
        V6N_journal_file* file = world_->jfile(1);
        if (world_->deb())
            journal_destruction(file, "V6N_DEB__destructor", world_->deb());
        if (world_->gu())
            journal_destruction(file, "V6N_GU__destructor", world_->gu());
        if (world_->misc())
            journal_destruction(file, "V6N_MISC__destructor", world_->misc());
        if (world_->md())
            journal_destruction(file, "V6N_MD__destructor", world_->md());
        journal_destruction(file, "V6N_BASE__destructor", this);
    }
    V6N_core_delete(world_);
    world_ = nullptr;
    if (installed_memory_functions_)
        V6N_core_memory::singleton().reset_memory_functions();
}

V6N_MD* V6N_BASE::md() const
{
    return world_ ? world_->md() : nullptr;
}

V6N_GU* V6N_BASE::gu() const
{
    return world_ ? world_->gu() : nullptr;
}

V6N_MISC* V6N_BASE::misc() const
{
    return world_ ? world_->misc() : nullptr;
}

V6N_DEB* V6N_BASE::deb() const
{
    return world_ ? world_->deb() : nullptr;
}

// ---- Flat functions of the handle ---------------------------------------------------

int V6N_BASE_new(V6N_BASE** out, V6N_AP* ap)
{
    if (!out)
        return V6N_OUTCOME_ERROR;
    *out = V6N_core_new<V6N_BASE>(ap);
    return *out ? V6N_OUTCOME_OK : V6N_OUTCOME_ERROR;
}

int V6N_BASE_new_mem(V6N_BASE** out, V6N_MEMORY_FUNCTIONS* functions, V6N_AP* ap)
{
    if (!out)
        return V6N_OUTCOME_ERROR;
    *out = nullptr;
    // A null record names no functions to install: refused before anything
    // is made.
    if (!functions)
        return V6N_OUTCOME_ERROR;
    // The handle comes from the functions in force before the host's are
    // installed; V6N_BASE_delete returns it after they are taken out again.
    void* block = V6N_core_memory::singleton().allocate(sizeof(V6N_BASE));
    if (!block)
        return V6N_OUTCOME_ERROR;
    *out = ::new (block) V6N_BASE(functions, ap);
    return V6N_OUTCOME_OK;
}

int V6N_BASE_delete(V6N_BASE* handle)
{
    if (!handle)
        return V6N_OUTCOME_OK;
    handle->~V6N_BASE();
    V6N_core_memory::singleton().deallocate(handle);
    return V6N_OUTCOME_OK;
}

void V6N_register_thread(void) {}

void V6N_unregister_thread(void) {}
