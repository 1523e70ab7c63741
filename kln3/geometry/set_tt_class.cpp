#include "kln3/geometry/set_tt_class.h"

#include "kln3/base/globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

KLN3_tt_type KLN3_current_tt_type(const KLN3_g3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared();
    return i ? i->tt_type : KLN3_TT_PARTITION;
}

KLN3_set_tt_class::KLN3_set_tt_class(KLN3_g3_globals& g, int family)
    : globals_(&g), saved_(KLN3_current_tt_type(g))
{
    if (KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared())
        i->tt_type = static_cast<KLN3_tt_type>(family);
}

KLN3_set_tt_class::~KLN3_set_tt_class()
{
    if (KLN3_idimsys_g3_unshared_globals* i = globals_->idimsys_g3_unshared())
        i->tt_type = saved_;
}
