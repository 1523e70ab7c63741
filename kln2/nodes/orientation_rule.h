#ifndef KLN2_NODES_ORIENTATION_RULE_H
#define KLN2_NODES_ORIENTATION_RULE_H

// A rule of the over-constraint reduction loop that derives oriented
// direction relations between lines: the two lines of a symmetry whose axis
// is parallel or perpendicular to them, lines mirrored through a fixed
// symmetry axis onto a line family, and two lines of one line class tangent
// with settled alignments to one circle. Each relation goes to the loop's
// orientation state, which records it or reports a contradiction; a
// contradiction marks the nodes concerned as not resolvable.

class KLN2_idimension_system;
class KLN2_orientation_rule_state;
class KLN2_d_node_list;
struct KLN2_symmetry_relation;

class KLN2_orientation_rule {
public:
    KLN2_orientation_rule(KLN2_idimension_system* system, KLN2_orientation_rule_state* state)
        : system(system), state(state) {}

    // True when a relation was created.
    bool run();
    bool mirror_through_axis(const KLN2_symmetry_relation& relation);
    bool tangent_pairs(KLN2_d_node_list* list);
    // Status NOT_RESOLVABLE on both end nodes and on the nodes the
    // relation's owner names.
    void mark_not_resolvable(const KLN2_symmetry_relation& relation);

    KLN2_idimension_system* system;
    KLN2_orientation_rule_state* state;
};

#endif
