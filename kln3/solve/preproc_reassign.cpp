// The pre-processor's tests of half-bond reassignment within identity and
// same-centre groups.

#include "kln3/solve/preproc.h"

#include "kln3/geometry/geometry.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

bool KLN3_preproc::can_reassign_id(KLN3_h_node* h, KLN3_g_node* g)
{
    (void)g;
    KLN3_d_node* d = h ? h->dimension_node() : nullptr;
    return d && !d->an_ert_d_node() && !d->a_pattern_d_node();
}

bool KLN3_preproc::can_reassign_sc(KLN3_h_node* h, KLN3_g_node* g)
{
    KLN3_d_node* d = h ? h->dimension_node() : nullptr;
    if (!d)
        return false;
    KLN3_h_node* far = h->other();
    KLN3_basic_g_node* far_node = far ? far->basic_gnode() : nullptr;
    if (far_node && far_node->type() != static_cast<KLN3_geometry_type>(27))
        if (KLN3_g_node* f = far->geometry_node(); f && g && f->same_centre(g))
            return false;
    if (d->an_ert_d_node() || d->a_pattern_d_node())
        return false;
    if (KLN3_g_node* own = h->geometry_node()) {
        const int t = own->type();
        if ((t == 2 || t == 3 || t == 7 || t == 8) && !d->to_centre(own))
            return false;
    }
    if (d->type() == 115)
        return false;
    const bool radial = g && g->geometry() && g->geometry()->radial();
    return (d->attributes() & 0x40u) == 0 || radial;
}
