// Placement codes from the bonds that hold a node: the dispatch by the
// number of bonds that matter, the per-count codes, and the placement of a
// point held equally far from two points.

#include "kln2/nodes/bond_codes.h"

#include "kln2/api/manager_globals.h"
#include "kln2/geometry/dimension_pair_triple.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/line.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/h_node.h"

namespace {

// Fills pair i of the triple with the placement entry's dimension node
// implies from the entry's end.
void place(KLN2_dimension_pair_triple& triple, int i, const KLN2_h_node* entry) {
    if (entry != nullptr && entry->d_node() != nullptr)
        entry->d_node()->compute_placement(triple.pairs[i], entry, 0, 0);
}

KLN2_geometry* geometry_of(const KLN2_h_node* entry) {
    const KLN2_g_node* own = entry != nullptr ? entry->owner() : nullptr;
    return own != nullptr ? own->full_geometry() : nullptr;
}

// Dimension kinds that do not count among the bonds that place a node.
bool counts_for_placement(int type) {
    switch (type) {
    case 12:
    case 15:
    case 24:
    case 25:
    case 30:
    case 35: return false;
    default:
        return !((type >= 41 && type <= 43) || (type >= 46 && type <= 51) || (type >= 53 && type <= 57) ||
                 (type >= 61 && type <= 63));
    }
}

bool far_is_internal(const KLN2_h_node* entry) {
    const KLN2_g_node* far = entry->far_node();
    return far != nullptr && far->is_internal_kind();
}

bool far_is_curve_class_3(const KLN2_h_node* entry) {
    const KLN2_g_node* far = entry->far_node();
    const KLN2_geometry* g = far != nullptr ? far->full_geometry() : nullptr;
    return g != nullptr && g->geometry_class() == 3;
}

} // namespace

// --- Least codes of the resolved-set kinds --------------------------------------------------

int KLN2_one_bond_code(KLN2_h_node* entry, int, KLN2_g_node*, std::uint8_t* out_flag) {
    KLN2_dimension_pair_triple triple(1, out_flag);
    place(triple, 0, entry);
    return triple.solve();
}

int KLN2_two_bond_code(KLN2_h_node* first, KLN2_h_node* second, int value, KLN2_g_node*,
                       std::uint8_t* out_flag) {
    KLN2_dimension_pair_triple triple(2, out_flag);
    triple.second_switch = static_cast<std::uint8_t>(value);
    place(triple, 0, first);
    place(triple, 1, second);
    return triple.solve();
}

int KLN2_circle_two_bond_code(KLN2_h_node* first, KLN2_h_node* second, std::uint8_t* out_flag) {
    KLN2_dimension_pair_triple triple(2, out_flag, geometry_of(first));
    place(triple, 0, first);
    place(triple, 1, second);
    return triple.solve();
}

int KLN2_circle_three_bond_code(KLN2_h_node* first, KLN2_h_node* second, KLN2_h_node* third,
                                std::uint8_t* out_flag) {
    KLN2_dimension_pair_triple triple(3, out_flag, geometry_of(first));
    place(triple, 0, first);
    place(triple, 1, second);
    place(triple, 2, third);
    return triple.solve();
}

int KLN2_h_node::ellipse_two_bond_code(KLN2_h_node* second, std::uint8_t* out_flag) {
    KLN2_dimension_pair_triple triple(2, out_flag, geometry_of(this));
    place(triple, 0, this);
    place(triple, 1, second);
    return triple.solve();
}

int KLN2_g_node::ellipse_three_bond_code(KLN2_h_node* first, KLN2_h_node* second, KLN2_h_node* third,
                                         std::uint8_t* out_flag) {
    KLN2_dimension_pair_triple triple(3, out_flag, full_geometry());
    place(triple, 0, first);
    place(triple, 1, second);
    place(triple, 2, third);
    return triple.solve();
}

int KLN2_h_node::four_bond_code(KLN2_h_node*, KLN2_h_node*, KLN2_h_node*) {
    // No pairing of four bonds is known yet: the pairs cannot be picked.
    return 0;
}

// --- The bond-count dispatch ----------------------------------------------------------------

int KLN2_g_node::bond_count_placement_code(std::uint8_t* out_flag) {
    if (full_geometry() == nullptr || bonds == nullptr)
        return 0;
    KLN2_h_node* counted[4] = {nullptr, nullptr, nullptr, nullptr};
    int n = 0;
    bonds->for_each([&](KLN2_node* node) {
        auto* entry = static_cast<KLN2_h_node*>(node);
        const KLN2_d_node* d = entry->d_node();
        if (d == nullptr || !counts_for_placement(d->type))
            return 0;
        if (n < 4)
            counted[n] = entry;
        ++n;
        return 0;
    });
    if (n > 4)
        return -1;
    switch (n) {
    case 0: return 0;
    case 1: return counted[0]->placement_code_one(out_flag);
    case 2: return counted[0]->placement_code_two(counted[1], !radius_driven_circle(), out_flag);
    case 3: return counted[0]->placement_code_three(counted[1], counted[2], out_flag);
    default:
        return geometry_type() == 0 ? counted[0]->placement_code_four(counted[1], counted[2], counted[3]) : -1;
    }
}

// --- The per-count codes ----------------------------------------------------------------------

int KLN2_h_node::equidistant_placement_code(KLN2_h_node* second, KLN2_h_node* third, std::uint8_t* out_flag,
                                            KLN2_g2_globals* g2, KLN2_manager_globals* globals) {
    KLN2_line line(QTW_vec2(1.0, 0.0), QTW_vec2(1.0, 0.0), g2, globals);
    KLN2_dimension_pair first_pair;
    KLN2_dimension_pair second_pair;
    KLN2_dimension_pair* second_out = &second_pair;
    if (!equidistant_placement_pairs(second, third, &line, &first_pair, &second_out, false))
        return 0;
    if (second_out != nullptr)
        return KLN2_solve_dimension_pairs(first_pair, *second_out, 0, out_flag);
    if (first_pair.geometry2_kind() != 0)
        return first_pair.settle_side_by_direction();
    return first_pair.settle_side_by_help_points();
}

int KLN2_h_node::placement_code_one(std::uint8_t* out_flag) {
    KLN2_d_node* d = d_node();
    if (d == nullptr)
        return 0;
    const int t = d->type;
    const bool placed = (t >= 0 && t <= 2) || t == 4 || t == 5 || t == 6 || t == 7 || t == 12 || t == 14 ||
                        (t >= 37 && t <= 42) || t == 44 || t == 45 || t == 61 || t == 62;
    if (!placed)
        return 0;
    KLN2_dimension_pair_triple triple(1, out_flag);
    if ((d->flags & KLN2_d_node::ENDS_IN_ONE_SET) != 0)
        triple.first_switch = 0;
    place(triple, 0, this);
    return triple.solve();
}

int KLN2_h_node::placement_code_two(KLN2_h_node* second, bool general, std::uint8_t* out_flag) {
    KLN2_g_node* node = owner();
    if (node == nullptr || second == nullptr || d_node() == nullptr || second->d_node() == nullptr)
        return -1;
    if (node->geometry_type() == 3)
        return ellipse_two_bond_code(second, out_flag);
    const bool radius_driven = node->radius_driven_circle();
    if (radius_driven && node->freedom_count == d_node()->equation_count() + second->d_node()->equation_count()) {
        if (far_is_internal(this) || far_is_internal(second))
            return -1;
        if (out_flag != nullptr && (far_is_curve_class_3(this) || far_is_curve_class_3(second)))
            *out_flag = 0;
        return 0;
    }
    if (general || !radius_driven)
        return KLN2_two_bond_code(this, second, 0, nullptr, out_flag);
    return KLN2_circle_two_bond_code(this, second, out_flag);
}

int KLN2_h_node::placement_code_three(KLN2_h_node* second, KLN2_h_node* third, std::uint8_t* out_flag) {
    KLN2_g_node* node = owner();
    if (node == nullptr)
        return -1;
    const int t = node->geometry_type();
    if (t == 3)
        return node->ellipse_three_bond_code(this, second, third, out_flag);
    if (t != 0)
        return node->radius_driven_circle() ? KLN2_circle_three_bond_code(this, second, third, out_flag) : -1;
    KLN2_g2_globals* g2 = node->global_data != nullptr ? node->global_data->g2_globals : nullptr;
    return equidistant_placement_code(second, third, out_flag, g2, node->manager_globals);
}

int KLN2_h_node::placement_code_four(KLN2_h_node* second, KLN2_h_node* third, KLN2_h_node* fourth) {
    return four_bond_code(second, third, fourth);
}
