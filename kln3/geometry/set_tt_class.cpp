#include "kln3/geometry/set_tt_class.h"

#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

namespace {

const KLN3_idimsys_g3_unshared_globals* graph_globals(const KLN3_g3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared();
    return i && i->active_g3_graph() ? i : nullptr;
}

} // namespace

KLN3_tt_type KLN3_current_tt_type(const KLN3_g3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* i = graph_globals(g);
    return i ? i->tt_type() : KLN3_TT_PARTITION;
}

KLN3_tt_type KLN3_direction_alignment_type(const KLN3_g3_globals& g, KLN3_tt_type t)
{
    switch (static_cast<int>(t)) {
    case 1: {
        const KLN3_g3_unshared_globals* u = g.g3_unshared();
        return u && u->create_direction_alignment ? t : KLN3_TT_PARTITION;
    }
    case 2:
    case 3:
    case 4:
    case 6:
        return KLN3_TT_PARTITION;
    default:
        return t;
    }
}

KLN3_set_tt_class::KLN3_set_tt_class(KLN3_g3_globals& g, KLN3_tt_type t) : globals_(&g)
{
    if (const KLN3_idimsys_g3_unshared_globals* i = graph_globals(g)) {
        active_ = true;
        saved_ = i->tt_type();
        i->set_tt_type(t);
    }
}

KLN3_set_tt_class::KLN3_set_tt_class(KLN3_g3_globals& g, KLN3_tt_type only_if, KLN3_tt_type t)
    : globals_(&g)
{
    if (const KLN3_idimsys_g3_unshared_globals* i = graph_globals(g)) {
        active_ = true;
        saved_ = i->tt_type();
        if (saved_ == only_if)
            i->set_tt_type(t);
    }
}

KLN3_set_tt_class::~KLN3_set_tt_class()
{
    if (!active_)
        return;
    if (const KLN3_idimsys_g3_unshared_globals* i = graph_globals(*globals_))
        i->set_tt_type(saved_);
}
