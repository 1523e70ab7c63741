#include "kln3/numeric/row_dimension_record.h"

#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/geometry/parameters.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/numeric/numeric_g.h"

#include <algorithm>

KLN3_five_directions::KLN3_five_directions()
{
    // Each entry is undefined when made; all five then take the x axis.
    fill(KLN3_dir_3d::x_dir());
}

namespace {

constexpr int equal_direction_type = 19;
constexpr int tangent_type = 7;
constexpr int spline_cp_coincidence_type = 115;

KLN3_geometry_type state_type(const KLN3_row_geometry_state* s)
{
    KLN3_geometry* g = s ? s->geometry() : nullptr;
    return g ? g->type() : KLN3_GT_UNKNOWN;
}

// The type under which an end is treated: from the alias that the node
// gives for the end's geometry node, read on the end's row geometry.
KLN3_geometry_type end_type(KLN3_d_node* d, KLN3_h_node* h, const KLN3_row_geometry_state* s)
{
    KLN3_geometry* g = s ? s->geometry() : nullptr;
    if (!g)
        return KLN3_GT_UNKNOWN;
    switch (d->to_alias_type(h ? h->gnode() : nullptr)) {
    case KLN3_ALIAS_CENTRE:
        return g->centre_alias();
    case KLN3_ALIAS_PLANE:
        return KLN3_GT_PLANE;
    case KLN3_ALIAS_RIGID:
        return g->rigid_alias();
    case KLN3_ALIAS_NONE:
        return g->type();
    default:
        // A direction keeps the geometry's own type too.
        return g->type();
    }
}

}  // namespace

KLN3_row_dimension_record::KLN3_row_dimension_record(KLN3_row_geometry_state* s1, KLN3_row_geometry_state* s2)
    : state_1(s1), state_2(s2)
{
    set_types_from_states();
}

KLN3_row_dimension_record::KLN3_row_dimension_record(KLN3_row_geometry_state* s1, KLN3_row_geometry_state* s2,
                                                     int type)
    : state_1(s1), state_2(s2), dimension_type(type)
{
    set_types_from_states();
}

KLN3_row_dimension_record::KLN3_row_dimension_record(KLN3_row_geometry_state* s1, KLN3_row_geometry_state* s2,
                                                     KLN3_parameters* p1, KLN3_parameters* p2, KLN3_d_node* d,
                                                     int use, bool extra, const KLN3_droot* root)
    : state_1(s1), state_2(s2), parameters_1(p1), parameters_2(p2), d_node(d), use_parameters(use),
      extra_flag(extra)
{
    if (!d) {
        set_types_from_states();
        if (root)
            droot = *root;
        return;
    }
    dimension_data = d->dimension_data();
    if (root) {
        droot = *root;
    } else {
        KLN3_h_node* h2 = d->second();
        droot = d->dimension_root(h2 ? h2->gnode() : nullptr);
    }
    complete_from_node();
}

void KLN3_row_dimension_record::set_types_from_states()
{
    type_1 = state_type(state_1);
    type_2 = state_type(state_2);
}

void KLN3_row_dimension_record::complete_from_node()
{
    KLN3_d_node* d = d_node;
    type_1 = end_type(d, d->active(), state_1);
    type_2 = end_type(d, d->second(), state_2);
    dimension_type = d->dimension_type();
    if (dimension_data)
        sroot = dimension_data->sroot();
    croot = d->circle_root();
    if (dimension_type == equal_direction_type)
        aligned = d->aligned();
    if (parameters_1) {
        // A record given only the first holder counts that holder alone.
        const int n1 = parameters_1->n_parameters();
        const int n2 = parameters_2 ? parameters_2->n_parameters() : 0;
        parameter_count = use_parameters != 0 ? std::max(n1, n2) : 0;
    }
    spline_value = -1;
    if (dimension_type == spline_cp_coincidence_type && dimension_data && dimension_data->internal())
        spline_value = dimension_data->internal()->spline_cp_index();
    if (dimension_type == tangent_type && dimension_data)
        tan_alignment = dimension_data->tan_alignment();
}
