#ifndef KLN2_NODES_BOND_CODES_H
#define KLN2_NODES_BOND_CODES_H

// Placement codes of a node held by one, two or three of its bonds, as the
// resolved-set kinds ask them: the placements that the bonds' dimension
// nodes imply from the node's end go into a record of dimension pairs
// (mode 1 one pair, 2 two pairs, 3 by the reference geometry) and the
// record is solved.

#include <cstdint>

class KLN2_h_node;
class KLN2_g_node;

// One bond: a triple in mode 1 from the dimension node's placement.
int KLN2_one_bond_code(KLN2_h_node* entry, int option, KLN2_g_node* set, std::uint8_t* out_flag);
// Two bonds: a triple in mode 2 from the two placements, its second switch
// byte set to value.
int KLN2_two_bond_code(KLN2_h_node* first, KLN2_h_node* second, int value, KLN2_g_node* set,
                       std::uint8_t* out_flag);
// A radius-driven circle held by two or three bonds: a triple in mode 2 or
// 3 with the circle's geometry as reference.
int KLN2_circle_two_bond_code(KLN2_h_node* first, KLN2_h_node* second, std::uint8_t* out_flag);
int KLN2_circle_three_bond_code(KLN2_h_node* first, KLN2_h_node* second, KLN2_h_node* third,
                                std::uint8_t* out_flag);

#endif
