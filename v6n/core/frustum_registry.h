#ifndef V6N_CORE_FRUSTUM_REGISTRY_H
#define V6N_CORE_FRUSTUM_REGISTRY_H

// The registries of the host's callbacks, one per family. A registry keeps
// two tables with the layout of its register record: the registered table,
// the host's functions as last registered (nulls included), and the default
// table, which holds for every callback the engine can do without a stub
// answering V6N_F_OUTCOME_NOT_REGISTERED, and null for every mandatory one.
// The checked wrappers call the registered function, else the default, else
// report the missing function to the host.
//
// Registries take no lock: registration writes the tables in place while the
// wrappers, possibly on the host's task threads, read them.

#include "v6n_export.h"
#include "v6n_frustum.h"

class VZ_world;

// The stub of a callback's signature: ignores its arguments, writes nothing
// and answers V6N_F_OUTCOME_NOT_REGISTERED.
template <class F>
struct V6N_frustum_stub;
template <class... A>
struct V6N_frustum_stub<V6N_F_OUTCOME (*)(A...)> {
    static V6N_F_OUTCOME call(A...) { return V6N_F_OUTCOME_NOT_REGISTERED; }
};
template <>
struct V6N_frustum_stub<void (*)(void)> {
    static void call() {}
};

template <class Record>
class V6N_frustum_registry {
public:
    enum which { registered = 0, defaults = 1 };

    V6N_frustum_registry() : registered_functions{}, default_functions{} {}

    // registered (0) clears the registered table; any other value the defaults.
    void clear(which w)
    {
        if (w == registered)
            registered_functions = Record{};
        else
            default_functions = Record{};
    }
    // Copies the registered table: a field the host left null comes back null.
    void enquire_registered(Record* out) const
    {
        if (out)
            *out = registered_functions;
    }

    Record registered_functions;
    Record default_functions;
};

#define V6N_DECLARE_REGISTRY(FAMILY)                                                       \
    class V6N_API V6N_##FAMILY##_registry : public V6N_frustum_registry<V6N_##FAMILY##_register> { \
    public:                                                                                \
        /* Copies the whole record in, then resets the defaults counting. */              \
        int register_me(const V6N_##FAMILY##_register& record, VZ_world* world);          \
        /* Resets the default table; counts what is missing when asked. */                \
        int set_defaults(bool count_missing, VZ_world* world);                             \
    };

V6N_DECLARE_REGISTRY(MDF)
V6N_DECLARE_REGISTRY(GUF)
V6N_DECLARE_REGISTRY(VZF)
V6N_DECLARE_REGISTRY(INF)
V6N_DECLARE_REGISTRY(JXF)
V6N_DECLARE_REGISTRY(MISCF)

#undef V6N_DECLARE_REGISTRY

#endif
