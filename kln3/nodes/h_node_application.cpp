// The component of a half-bond's end as the application's dimension data
// sees it.

#include "kln3/nodes/h_node.h"

#include "kln3/base/g_component.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/nodes/bond_comparison.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"

int KLN3_h_node::application_applies_to()
{
    if (dimension_ && dimension_->an_angle())
        return 1;
    KLN3_dimension_data* data = dimension_ ? dimension_->dimension_data() : nullptr;
    KLN3_g_node* o = original_geometry_node();
    if (!data || !o)
        return 0;
    KLN3_geometry* geometry = o->geometry();
    return KLN3_g_component(data->applies_to(geometry, dimension_->active() == this), geometry).value();
}

bool KLN3_h_node::equivalent(KLN3_h_node* h)
{
    if (!h || h == this)
        return false;
    KLN3_bond_comparison comparison(kln3_globals(), h, this, true);
    return comparison.duplicate_bonds();
}

KLN3_g_node* KLN3_h_node::geom_hp()
{
    if (!dimension_)
        return nullptr;
    return dimension_->active() == this ? dimension_->gact_hp() : dimension_->goth_hp();
}
