// The dispatch of placements from dimension pairs, and the side settling of
// a single pair.

#include "kln2/geometry/dimension_pair_triple.h"

#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/geometry.h"

int KLN2_solve_dimension_pairs(const KLN2_dimension_pair& first, const KLN2_dimension_pair& second, int,
                               std::uint8_t*) {
    if (first.first == nullptr || second.first == nullptr)
        return -1;
    // No solver of a geometry-kind combination is registered.
    return -1;
}

int KLN2_dimension_pair_triple::solve() {
    // Two pairs go to the dispatch over their kinds; one pair (mode 1) and
    // the reference-type placements (mode 3) have no solver yet.
    if (mode == 2)
        return KLN2_solve_dimension_pairs(pairs[0], pairs[1], 0, out_flag);
    return -1;
}

int KLN2_dimension_pair::settle_side_by_direction() {
    if (first == nullptr || second == nullptr || data == nullptr || second->geometry_class() == 0)
        return 0;
    const QTW_vec2 along = second->direction(true, true);
    const bool behind = ((first->position() - second->position()) % along) < 0.0;
    const unsigned int f = data->flags();
    data->set_flags(behind ? (f | KLN2_dimension_data::FLIPPED) : (f & ~KLN2_dimension_data::FLIPPED));
    data->set_end_side(behind ? 1 : 0, true, 0);
    return 0;
}

int KLN2_dimension_pair::settle_side_by_help_points() {
    if (first == nullptr || second == nullptr || data == nullptr || second->geometry_class() != 0)
        return 0;
    QTW_vec2 a(0.0, 0.0);
    QTW_vec2 b(0.0, 0.0);
    if (!data->get_help_position(first, &a) || !data->get_help_position(second, &b))
        return 0;
    // Flipped when the two help points lie on opposite sides of the second
    // geometry's position.
    const QTW_vec2 c = second->position();
    const bool opposite = ((a - c) % (b - c)) < 0.0;
    const unsigned int f = data->flags();
    data->set_flags(opposite ? (f | KLN2_dimension_data::FLIPPED) : (f & ~KLN2_dimension_data::FLIPPED));
    return 0;
}
