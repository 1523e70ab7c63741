// The dimension pairs that place a node held equally far from two points.

#include "kln2/geometry/dimension_pair.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/h_node.h"

namespace {

const KLN2_geometry* geometry_of(KLN2_g_node* node) {
    KLN2_g_node* base = node != nullptr ? node->offset_base() : nullptr;
    return base != nullptr ? base->full_geometry() : nullptr;
}

} // namespace

bool KLN2_h_node::equidistant_placement_pairs(KLN2_h_node* second, KLN2_h_node* third, KLN2_geometry* line,
                                              KLN2_dimension_pair* out_first, KLN2_dimension_pair** out_second,
                                              bool use_values) {
    // Two members of one equal group fill a and b, the other bond c.
    KLN2_h_node* a = nullptr;
    KLN2_h_node* b = nullptr;
    KLN2_h_node* c = nullptr;
    for (KLN2_h_node* e : {this, second, third}) {
        if (e == nullptr || e->d_node() == nullptr)
            continue;
        if (e->d_node()->stored_d_node() != nullptr) {
            if (a == nullptr)
                a = e;
            else
                b = e;
        } else {
            c = e;
        }
    }
    if (a == nullptr || b == nullptr || c == nullptr || line == nullptr || out_first == nullptr ||
        out_second == nullptr)
        return false;
    if (a->d_node()->equal_group_key() != b->d_node()->equal_group_key())
        return false;
    KLN2_g_node* pa = a->far_node();
    KLN2_g_node* pb = b->far_node();
    KLN2_g_node* pc = c->far_node();
    if (pa == nullptr || pb == nullptr || pc == nullptr || pa == pb || pa->geometry_type() != 0 ||
        pb->geometry_type() != 0)
        return false;
    const int tc = pc->geometry_type();
    if (tc != 0 && tc != 1 && tc != 2 && tc != 10)
        return false;
    KLN2_g_node* own = owner();
    KLN2_geometry* own_geometry = const_cast<KLN2_geometry*>(geometry_of(own));
    const KLN2_geometry* ga = geometry_of(pa);
    const KLN2_geometry* gb = geometry_of(pb);
    KLN2_geometry* gc = const_cast<KLN2_geometry*>(geometry_of(pc));
    if (own_geometry == nullptr || ga == nullptr || gb == nullptr || gc == nullptr)
        return false;
    KLN2_d_node* dc = c->d_node();
    const bool sense = dc->first_h == c;
    const double lin = own->manager_globals->res_linear;
    int kind = 0;
    double v = 0.0;
    if ((ga->point_position(true) - gb->point_position(true)).length() < lin) {
        // The equal distances say nothing: only the further bond places.
        if (use_values && !dc->centre_value(&kind, &v))
            return false;
        *out_first = KLN2_dimension_pair(own_geometry, gc, dc->data, sense, use_values ? v : 0.0, nullptr);
        *out_second = nullptr;
        return true;
    }
    KLN2_midstar_line_terms(ga, gb, 1, line);
    *out_first = KLN2_dimension_pair(own_geometry, line);
    if (*out_second == nullptr)
        return false;
    if (use_values) {
        if (!dc->centre_value(&kind, &v)) {
            **out_second = KLN2_dimension_pair();
            return false;
        }
        **out_second = KLN2_dimension_pair(own_geometry, gc, dc->data, sense, v, nullptr);
        return true;
    }
    **out_second = KLN2_dimension_pair(own_geometry, gc, dc->data, sense, dc->end_alignment(1), 0.0);
    return true;
}
