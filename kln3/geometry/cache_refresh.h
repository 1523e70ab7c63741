#ifndef KLN3_GEOMETRY_CACHE_REFRESH_H
#define KLN3_GEOMETRY_CACHE_REFRESH_H

// While a geometry refreshes its cache with a check, the position that the
// last computation gave it is read first: under transform switch 1, with the
// minimal cache update of the system switched off. The scope sets both and
// puts them back when it ends.

#include "kln3/base/globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/temp_apply_transforms.h"

class KLN3_previous_position_scope {
public:
    explicit KLN3_previous_position_scope(KLN3_g3_globals& g)
        : m_globals(g.idimsys_g3_unshared()), m_saved(m_globals ? m_globals->minimal_cache_update_off : false),
          m_switch(g, KLN3_AT_NORMAL)
    {
        if (m_globals)
            m_globals->minimal_cache_update_off = false;
    }
    KLN3_previous_position_scope(const KLN3_previous_position_scope&) = delete;
    KLN3_previous_position_scope& operator=(const KLN3_previous_position_scope&) = delete;
    ~KLN3_previous_position_scope()
    {
        m_switch.restore();
        if (m_globals)
            m_globals->minimal_cache_update_off = m_saved;
    }

private:
    KLN3_idimsys_g3_unshared_globals* m_globals;
    bool m_saved;
    KLN3_temp_apply_transforms m_switch;
};

#endif
