#ifndef KLN2_NODES_DIAMONDS_H
#define KLN2_NODES_DIAMONDS_H

// Zero diamonds: two lines L1 and L2 each joined to the same two points X1
// and X2 by coincident bonds (or to the same two circles by tangent bonds).
// Either the lines are one or the points are one; the zero-diamond rule
// decides which. The workspace collects the bond pairs that one line has to
// two points (or circles), sorts them by the coincidence classes of their
// far nodes so that pairs of different lines reaching the same two classes
// lie together, joins such pairs into diamonds and orders the diamonds so
// that those anchored by fixed geometry or dimensions come first.

#include "kln2/evaluate/heap_object.h"
#include "kln2/geometry/dimension_pair.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/heap.h"

#include <cstdint>

class KLN2_manager_globals;
class KLN2_node_list;

// Two half-bonds held by one line, of one constraint type, whose far nodes
// have one geometry type; the bond whose far node has the smaller
// coincidence class comes first.
struct KLN2_bond_pair {
    KLN2_h_node* first;
    KLN2_h_node* second;
};

// A bond pair in the sorting heap.
class KLN2_triple_heap_object : public KLN2_heap_object {
public:
    KLN2_triple_heap_object(KLN2_bond_pair* pair, void* sort_context) : pair(pair), sort_context(sort_context) {}
    KLN2_bond_pair* pair;
    // Not read by the comparison.
    double key = 0.0;
    void* sort_context;
};

// Ascending by the classes of the two far nodes, then of the holding line.
bool KLN2_compare_bond_pairs(KLN2_heap_object* a, KLN2_heap_object* b);

class KLN2_triple_heap : public KLN2_heap {
public:
    KLN2_triple_heap() : KLN2_heap(&KLN2_compare_bond_pairs) {}
};

// A symmetry member bond among member_bonds whose partner lies on line,
// whose axis is perpendicular by class to line, and whose partner lies
// strictly on point's side of the axis.
bool KLN2_mirrored_onto_line_same_side(const KLN2_h_node_stack& member_bonds, KLN2_g_node* line, KLN2_g_node* point);

// Both end nodes fixed, or the bond's d_node within one set.
bool KLN2_bond_is_plain(const KLN2_h_node* bond);
// 0, 1 or 2: whether the point of bond (held by a line) and the point
// holding other_bond lie together and on both lines.
int KLN2_bond_point_on_both_lines(const KLN2_h_node* bond, const KLN2_h_node* other_bond);

// One half-bond seen from the node that holds it, with the placement its
// dimension node implies from that end.
struct KLN2_bond_view {
    explicit KLN2_bond_view(KLN2_h_node* bond);

    KLN2_g_node* holder;
    KLN2_g_node* far_node;
    KLN2_h_node* bond;
    KLN2_h_node* partner;
    KLN2_dimension_pair placement;
};

// Two points P and Q on a circle C that is tangent to a circle D.
struct KLN2_touch_test {
    // 1 when the centres of C and D lie closer than C's linear resolution.
    // Otherwise, with v from C's centre to D's centre and a, b the
    // projections of P and Q onto the centre line (from C's centre): 0
    // when both lie behind C's centre, or both ahead of it and farther
    // than D's centre, or when they lie closer to each other than the
    // centres do; 1 otherwise. A centre is the position of the point
    // connected to the circle when there is one, else the circle's centre.
    int points_beyond_centres() const;

    KLN2_g_node* p;
    KLN2_g_node* q;
    KLN2_g_node* c;
    KLN2_g_node* d;
};

class KLN2_zero_diamond_workspace {
public:
    // Collects and stores every bond pair of the list's lines (set members
    // included).
    explicit KLN2_zero_diamond_workspace(KLN2_node_list* list);
    ~KLN2_zero_diamond_workspace();
    KLN2_zero_diamond_workspace(const KLN2_zero_diamond_workspace&) = delete;
    KLN2_zero_diamond_workspace& operator=(const KLN2_zero_diamond_workspace&) = delete;

    // Sorts the coincident (true) or tangent (false) pairs; a pointer to
    // the workspace is written into *sort_context.
    void sort_pairs(bool coincident, KLN2_flag_pool* pool, void** sort_context);
    // Pushes the diamonds of one pair array; answers how many.
    int build_diamonds(bool coincident);
    // Anchored diamonds first, each group in the order taken.
    void order_diamonds();
    // Whether the node is anchored by fixed geometry or dimensions; cached
    // for the run.
    bool is_anchored(KLN2_g_node* node);
    void collect_line_pairs(KLN2_g_node* line, KLN2_flag* flag);
    void add_bond_pairs(KLN2_g_node* line, const KLN2_h_node_stack& bonds, KLN2_bond_pair* pairs, int* count,
                        int capacity);
    // The zero-diamond state of one diamond (KLN_ZD_LINES, KLN_ZD_POINTS or
    // KLN_ZD_DEFAULT); false when the evidence gives none. On contradicting
    // evidence the half-bonds that produced it are pushed onto path.
    bool line_diamond_state(KLN2_g_node* l1, KLN2_g_node* x1, KLN2_g_node* l2, KLN2_g_node* x2, int* state,
                            KLN2_h_node_stack* path);
    // Resolves every collected diamond in order; answers the number of
    // constraints added.
    int resolve_line_diamonds(KLN2_d_node_list* d_list);
    // KLN_ZD_POINTS when the current lines are closer to perpendicular than
    // 45 degrees, else KLN_ZD_LINES.
    int state_by_current_angle(KLN2_g_node* l1, KLN2_g_node* l2);
    // Frees both pair arrays and sets both counts to 0.
    void free_pairs();

    int diamond_count() const { return bonds_a.size(); }

    KLN2_manager_globals* globals = nullptr;
    std::int32_t coincident_pair_count = 0;
    KLN2_bond_pair* coincident_pairs = nullptr;
    std::int32_t tangent_pair_count = 0;
    KLN2_bond_pair* tangent_pairs = nullptr;
    std::int32_t coincident_capacity = 0;
    std::int32_t tangent_capacity = 0;
    KLN2_auto_reset_flag visited;
    KLN2_auto_reset_flag anchored;
    // Entry i of the four stacks is diamond i: bond a held by L1 towards
    // X1, b held by X1 towards L2, c held by L2 towards X2, d held by X2
    // towards L1. A push puts the new entry at index 0.
    KLN2_h_node_stack bonds_a;
    KLN2_h_node_stack bonds_b;
    KLN2_h_node_stack bonds_c;
    KLN2_h_node_stack bonds_d;
};

#endif
