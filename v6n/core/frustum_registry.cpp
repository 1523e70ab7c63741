#include "v6n/core/frustum_registry.h"

#include "v6n/core/frustum_fields.h"
#include "v6n/core/journal_entry.h"
#include "v6n/geometry/world.h"

namespace {

// Every optional field of the default table receives the stub of its
// signature; every mandatory field stays null.
#define V6N_SET_DEFAULT(field, optional)                                               \
    if (optional)                                                                      \
        table.field = &V6N_frustum_stub<decltype(table.field)>::call;                  \
    else                                                                               \
        table.field = nullptr;

void fill_defaults(V6N_MDF_register& table) { V6N_MDF_FIELDS(V6N_SET_DEFAULT) }
void fill_defaults(V6N_GUF_register& table) { V6N_GUF_FIELDS(V6N_SET_DEFAULT) }
void fill_defaults(V6N_VZF_register& table) { V6N_VZF_FIELDS(V6N_SET_DEFAULT) }
void fill_defaults(V6N_INF_register& table) { V6N_INF_FIELDS(V6N_SET_DEFAULT) }
void fill_defaults(V6N_JXF_register& table) { V6N_JXF_FIELDS(V6N_SET_DEFAULT) }
void fill_defaults(V6N_MISCF_register& table) { V6N_MISCF_FIELDS(V6N_SET_DEFAULT) }

#undef V6N_SET_DEFAULT

// The number of mandatory model-data fields the host left null.
int missing_mandatory(const V6N_MDF_register& registered)
{
    int missing = 0;
#define V6N_COUNT_MISSING(field, optional) \
    if (!(optional) && !registered.field)  \
        ++missing;
    V6N_MDF_FIELDS(V6N_COUNT_MISSING)
#undef V6N_COUNT_MISSING
    return missing;
}

} // namespace

#define V6N_DEFINE_REGISTER_ME(FAMILY)                                                           \
    int V6N_##FAMILY##_registry::register_me(const V6N_##FAMILY##_register& record, VZ_world* world) \
    {                                                                                            \
        registered_functions = record;                                                           \
        return set_defaults(true, world);                                                        \
    }

V6N_DEFINE_REGISTER_ME(MDF)
V6N_DEFINE_REGISTER_ME(GUF)
V6N_DEFINE_REGISTER_ME(VZF)
V6N_DEFINE_REGISTER_ME(INF)
V6N_DEFINE_REGISTER_ME(JXF)
V6N_DEFINE_REGISTER_ME(MISCF)

#undef V6N_DEFINE_REGISTER_ME

int V6N_MDF_registry::set_defaults(bool count_missing, VZ_world*)
{
    default_functions = V6N_MDF_register{};
    fill_defaults(default_functions);
    return count_missing ? missing_mandatory(registered_functions) : 0;
}

#define V6N_DEFINE_PLAIN_DEFAULTS(FAMILY)                                      \
    int V6N_##FAMILY##_registry::set_defaults(bool, VZ_world*)                 \
    {                                                                          \
        default_functions = V6N_##FAMILY##_register{};                         \
        fill_defaults(default_functions);                                      \
        return 0;                                                              \
    }

V6N_DEFINE_PLAIN_DEFAULTS(GUF)
V6N_DEFINE_PLAIN_DEFAULTS(VZF)
V6N_DEFINE_PLAIN_DEFAULTS(INF)
V6N_DEFINE_PLAIN_DEFAULTS(JXF)

#undef V6N_DEFINE_PLAIN_DEFAULTS

int V6N_MISCF_registry::set_defaults(bool count_missing, VZ_world* world)
{
    default_functions = V6N_MISCF_register{};
    fill_defaults(default_functions);
    if (!count_missing)
        return 0;
    // Without a debug-message callback the reports of missing callbacks reach
    // the host only through the journal: say so there.
    if (!registered_functions.debug_message && world) {
        VZ_JOURNAL journal(world->jfile(1, false), "V6N_set_default_frustum", nullptr, false);
        if (journal)
            journal.application_error_message(world->jfile(0, true),
                                              "V6N_MISCF_DEBUG_MESSAGE frustum implementation not registered - "
                                              "unable to report implementation errors to the application\n",
                                              1);
    }
    return registered_functions.free_array ? 0 : 1;
}

// The public initialisers: every field of the record becomes null.
void V6N_MDF_INITIALIZE_REGISTER(V6N_MDF_register* record)
{
    if (record)
        *record = V6N_MDF_register{};
}

void V6N_GUF_INITIALIZE_REGISTER(V6N_GUF_register* record)
{
    if (record)
        *record = V6N_GUF_register{};
}

void V6N_VZF_INITIALIZE_REGISTER(V6N_VZF_register* record)
{
    if (record)
        *record = V6N_VZF_register{};
}

void V6N_INF_INITIALIZE_REGISTER(V6N_INF_register* record)
{
    if (record)
        *record = V6N_INF_register{};
}

void V6N_JXF_INITIALIZE_REGISTER(V6N_JXF_register* record)
{
    if (record)
        *record = V6N_JXF_register{};
}

void V6N_MISCF_INITIALIZE_REGISTER(V6N_MISCF_register* record)
{
    if (record)
        *record = V6N_MISCF_register{};
}
