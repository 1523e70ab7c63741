#ifndef KLN3_NODES_ANGLE_INEQUALITY_RULES_H
#define KLN3_NODES_ANGLE_INEQUALITY_RULES_H

// Angle dimensions between geometries already known to be parallel can only
// be 0 or pi. When such an angle's variable is limited only by rigid
// inequalities, the limits decide which of the two it may be; these are the
// small range tests that decide it.

#include "kln3/base/globals.h"
#include "kln3/include/kln3_export.h"

#include <vector>

class KLN3_d_node;
class KLN3_e_node;
class KLN3_i_partition;
class KLN3_variable_g_node;

// Which of the angles 0 and pi a limited angle may take.
enum KLN3_allowed_angles {
    KLN3_ALLOWED_ANGLES_BOTH = 0,  // both, or the range is open on a side
    KLN3_ALLOWED_ANGLES_ZERO = 1,  // only 0
    KLN3_ALLOWED_ANGLES_PI = 2,    // only pi
};

// Kinds of admissible angle.
enum KLN3_admissible_angle_kind {
    KLN3_ADMISSIBLE_MULTIPLES_OF_PI = 0,
    KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI = 1,
    KLN3_ADMISSIBLE_PI_PLUS_MULTIPLES_OF_TWO_PI = 2,
};

// The admissible angle of the kind nearest to *value within [lower, upper]
// (widened by the angular resolution), written to *value; false, with
// *value untouched, when a limit is missing, the range is empty, the kind
// is unknown or no admissible angle lies in the range. Of two candidates
// at equal distance the lower one wins.
KLN3_API bool KLN3_nearest_admissible_angle(const KLN3_kln_globals& g, bool has_lower, double lower, bool has_upper,
                                            double upper, int kind, double* value);

// Whether angle limits allow the two directions to be parallel (an angle of
// 0 modulo pi) or perpendicular (pi/2 modulo pi). A missing limit allows
// both; an empty range neither.
KLN3_API bool KLN3_angle_limits_allow_parallel(const KLN3_kln_globals& g, bool has_lower, double lower,
                                               bool has_upper, double upper);
KLN3_API bool KLN3_angle_limits_allow_perpendicular(const KLN3_kln_globals& g, bool has_lower, double lower,
                                                    bool has_upper, double upper);

// The pre-processing rules for angles between parallel geometries. The
// candidates are the angle dimensions of the partition that are not pruned,
// join two nodes of one direction class and whose variable is limited only
// by rigid inequalities. Before the alignments are set, the limits decide
// whether the two are merged as aligned or anti-aligned parallels (or the
// dimension cannot be resolved); after them, the variable is fixed at the
// admissible angle nearest to its value.
class KLN3_API KLN3_angle_inequality_rules : public KLN3_GLOBALS_ACCESSOR {
public:
    KLN3_angle_inequality_rules(KLN3_kln3_globals& g, KLN3_i_partition* partition)
        : KLN3_GLOBALS_ACCESSOR(g), partition_(partition)
    {
    }

    KLN3_i_partition* partition() const { return partition_; }

    // Which of 0 and pi the limits allow (a KLN3_allowed_angles code in
    // *code); false when they allow neither.
    static bool classify_limits(const KLN3_kln_globals& g, bool has_lower, double lower, bool has_upper,
                                double upper, int* code);
    // The same for a variable's own limits; false too when the variable
    // gives no limits.
    bool allowed_angles(KLN3_variable_g_node* variable, int* code);

    // The two passes.
    void process_before_alignments();
    void process_after_alignments();

    // The candidates of the partition, each once, the last found on top.
    std::vector<KLN3_d_node*> collect_candidates();
    // The dimension, the geometry at its ends, its angle axis (or third
    // node) and the dimensions of the direction equivalence path between
    // its ends get status 3.
    void mark_not_resolvable(KLN3_d_node* d);
    // Fixes the variable of d at the value: its rigid inequalities are
    // sacked, d is made redundant, and the first dimension of the direction
    // equivalence path between d's ends takes over reporting their status.
    void fix_angle_variable(KLN3_d_node* d, KLN3_variable_g_node* variable, double value);
    // The inequalities over the variable that are rigid.
    static std::vector<KLN3_e_node*> collect_rigid_inequalities(KLN3_variable_g_node* variable);

private:
    KLN3_i_partition* partition_;
};

#endif
