// Alignment codes and end sides of a dimension node. Writing code 0 or side
// 0 writes code 1 or side 1 as well; flips and re-derivations write only
// code 1 and side 1. When geometry kinds or states change (a circle
// inverted, a geometry placed relative to others), `update_end_sides`
// starts again from code 0 and side 0 and adjusts code 1 and side 1.

#include "kln2/nodes/end_sides.h"

#include "kln2/geometry/alignment.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/relations.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"

namespace {

// Bits of the dimension data's flag word.
constexpr unsigned int kPendingSwap = 0x2000u;
constexpr unsigned int kPendingBoth = 0x4000u;
constexpr unsigned int kPendingEnd0 = 0x8000u;
constexpr unsigned int kPendingEnd1 = 0x10000u;
constexpr unsigned int kBothFlipped = 0x20000u;
constexpr unsigned int kEnd0Flipped = 0x40000u;
constexpr unsigned int kEnd1Flipped = 0x80000u;
// A pending reset of side 1; the reset itself is the dimension data's own
// operation.
[[maybe_unused]] constexpr unsigned int kPendingReset = 0x400000u;

// Code 1 explicit with component 2 marked.
bool third_component_explicit(int code) { return (code & 0x60) == 0x60; }

bool circle_kind(int t) { return t == 2 || t == 10; }
bool curve_kind(int t) { return t == 4 || t == 5 || t == 6; }

} // namespace

KLN2_end_sides_restorer::KLN2_end_sides_restorer(KLN2_d_node* d_node)
    : d_node_(d_node), code_1_(d_node->end_alignment(1)), code_0_(d_node->end_alignment(0)),
      state_(d_node->data, d_node->end_side_flag()) {}

KLN2_end_sides_restorer::~KLN2_end_sides_restorer() {
    const bool side_flag = d_node_->end_side_flag();
    d_node_->set_end_alignment(code_0_, side_flag, 0);
    d_node_->set_end_alignment(code_1_, side_flag, 1);
    state_.apply();
}

void KLN2_update_end_sides_unless_dependent(KLN2_d_node* d_node) {
    if (d_node == nullptr)
        return;
    if ((d_node->first_node != nullptr && d_node->first_node->is_dependent_parametric()) ||
        (d_node->second_node != nullptr && d_node->second_node->is_dependent_parametric()))
        return;
    d_node->update_end_sides();
}

bool KLN2_h_node::far_end_single_oriented() const {
    KLN2_g_node* far = far_node();
    KLN2_g_node* own = owner();
    if (far == nullptr || own == nullptr || far->full_geometry() == nullptr || !is_active())
        return false;
    if (!far->full_geometry()->state_flag_8())
        return false;
    if (own->full_geometry() != nullptr && KLN2_geometry_is_oriented_type(own->full_geometry()))
        return false;
    return own->bonds != nullptr && own->bonds->active_count == 1;
}

void KLN2_g_node::end_flip_rule(const KLN2_g_node* other, bool f0, bool f1, bool* out_both, bool* out_flip_0,
                                bool* out_flip_1) const {
    if (out_both != nullptr)
        *out_both = false;
    const int a = geometry_type();
    const int b = other->geometry_type();
    auto write = [](bool* out, bool value) {
        if (out != nullptr)
            *out = value;
    };
    if (a == 1 && b == 1) {
        write(out_flip_0, f0 ? false : f1);
        write(out_flip_1, f1 ? f1 : f0);
    } else if (circle_kind(a) && circle_kind(b)) {
        write(out_flip_0, false);
        write(out_flip_1, false);
    } else if (circle_kind(a) && curve_kind(b)) {
        if (!f0)
            write(out_flip_0, f1);
    } else if ((curve_kind(a) || a == 16) && circle_kind(b)) {
        if (!f1)
            write(out_flip_1, f0);
    }
}

void KLN2_d_node::update_end_sides() {
    KLN2_h_node* second = second_h();
    if (first_h == nullptr || second == nullptr)
        return;
    KLN2_g_node* g0 = first_h->owner();
    KLN2_g_node* g1 = second->owner();
    if (g0 == nullptr || g1 == nullptr)
        return;
    // 1. Dimensions to internal kinds keep their codes.
    if (g0->is_internal_kind() || g1->is_internal_kind())
        return;
    const bool side_flag = end_side_flag();
    KLN2_dimension_data* v = data;
    // 2. Start again from code 0 and side 0.
    const int c0 = alignment_codes[0];
    set_end_alignment(c0, side_flag, 1);
    if (v != nullptr)
        v->set_end_side(v->end_side(0), side_flag, 1);
    // 3. The pending requests.
    bool pending_both = false;
    bool pending_0 = false;
    bool pending_1 = false;
    bool swap = false;
    if (v != nullptr) {
        v->set_flags(v->flags() & ~(kBothFlipped | kEnd0Flipped | kEnd1Flipped));
        const unsigned int f = v->flags();
        pending_both = (f & kPendingBoth) != 0;
        pending_0 = (f & kPendingEnd0) != 0;
        pending_1 = (f & kPendingEnd1) != 0;
        swap = (f & kPendingSwap) != 0;
    }
    // 4. The side analysis of distances.
    if ((type == 0 || type == 40) &&
        (!third_component_explicit(alignment_codes[1]) || g0->is_concentric_class_with(g1))) {
        bool a_both = false;
        bool a0 = false;
        bool a1 = false;
        side_analysis(&a_both, &a0, &a1);
        if (type == 0 && is_valued_type() && g0->geometry_type() == 1 && g1->geometry_type() == 1) {
            two_line_sides(a0, a1);
        } else {
            pending_both = pending_both || a_both;
            pending_0 = pending_0 || a0;
            pending_1 = pending_1 || a1;
        }
    }
    // 5. Inverted circles and the end bits.
    const KLN2_geometry* geo0 = g0->full_geometry();
    const KLN2_geometry* geo1 = g1->full_geometry();
    bool h = geo0 != nullptr && geo0->state_flag_4();
    bool l = geo1 != nullptr && geo1->state_flag_4();
    bool both = false;
    const bool e0 = (end_bits & 0x1u) != 0;
    const bool e1 = (end_bits & 0x2u) != 0;
    if (e0 || e1) {
        switch (type) {
        case 0:
        case 40:
            if (!third_component_explicit(alignment_codes[1])) {
                g0->end_flip_rule(g1, e0 && end_side_values[0] == 0, e1 && end_side_values[1] == 0, &both, &h, &l);
                if (e0)
                    h = true;
                if (e1)
                    l = true;
            }
            break;
        case 7:
        case 13:
            if (e0)
                h = true;
            if (e1)
                l = true;
            break;
        case 6:
        case 18: both = e0 != e1; break;
        default: break;
        }
    }
    // 6. An implicit code becomes explicit before it is flipped.
    if ((h || l) && KLN2_alignment_is_implicit(alignment_codes[1]) && (type == 0 || type == 6 || type == 7)) {
        int s0 = 0;
        int s1 = 0;
        int s2 = 0;
        KLN2_decode_alignment_signs(c0, &s0, &s1, &s2);
        set_end_alignment(KLN2_encode_alignment(true, s0, s1, s2), side_flag, 1);
    }
    // 7. Flips for inverted circles.
    if (h && !KLN2_alignment_is_implicit(alignment_codes[1])) {
        flip_at(g0);
        if (second->far_end_single_oriented())
            set_code_1(KLN2_flip_alignment_sign(alignment_codes[1], 3));
    }
    if (l && !KLN2_alignment_is_implicit(alignment_codes[1])) {
        flip_at(g1);
        if (first_h->far_end_single_oriented())
            set_code_1(KLN2_flip_alignment_sign(alignment_codes[1], 3));
    }
    // 8. Pending flips at one end.
    if (pending_0)
        flip_at(g0);
    if (pending_1)
        flip_at(g1);
    // 9. Flips of both ends.
    if (pending_both || both) {
        if (geo0 != nullptr && geo1 != nullptr && v != nullptr)
            v->set_flags(v->flags() ^ kBothFlipped);
        if (circle_kind(g0->geometry_type())) {
            flip_at(nullptr);
            if (!circle_kind(g1->geometry_type()))
                flip_at(g1);
        } else if (circle_kind(g1->geometry_type())) {
            flip_at(nullptr);
            flip_at(g0);
        } else if (v != nullptr && !(g0->geometry_type() == 0 && g1->geometry_type() == 0)) {
            v->set_end_side(3 - v->end_side(1), side_flag, 1);
        }
    }
    // 11. A pending swap of side 1.
    if (swap && v != nullptr)
        v->set_end_side(3 - v->end_side(1), side_flag, 1);
}
