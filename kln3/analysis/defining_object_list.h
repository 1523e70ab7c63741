#ifndef KLN3_ANALYSIS_DEFINING_OBJECT_LIST_H
#define KLN3_ANALYSIS_DEFINING_OBJECT_LIST_H

// The partition's defining objects: the table of its exciting dimensions (at
// most four value nodes, each with an index 0 to 3 that selects the step by
// which the excitation moves it), and the list of defining objects made
// from them. The list owns its members.
//
// So far the table is filled from the exciting dimension nodes only; the
// defining-object kinds and the index rules of system and equal-radius
// nodes grow with the constrained-to-excited conversion.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_v_node;

class KLN3_API KLN3_defining_object_list : public KLN3_node_list {
public:
    KLN3_defining_object_list() : KLN3_node_list("defining_object_list") {}
    // Erases the members and frees the table.
    ~KLN3_defining_object_list() override { clear(); }
    KLN3_defining_object_list(const KLN3_defining_object_list&) = delete;
    KLN3_defining_object_list& operator=(const KLN3_defining_object_list&) = delete;

    // Erases every member and frees the table, which is then undetermined.
    void clear();
    // Builds the table from the not pruned, not resolved, exciting nodes of
    // the lists (walked in the order given, each from its head): with 1 to
    // 4 of them the last one found gets index 0; with none or more than 4 the
    // table holds none. Nothing happens while the resolutions are too coarse.
    void collect_exciting_dimensions(double linear, double angular, KLN3_node_list* dimensions,
                                     KLN3_node_list* radii, KLN3_node_list* equations);
    // The entry of a node in the table, or -1.
    int index_of(const KLN3_node* node) const;
    void mark_consumed(KLN3_v_node* node);
    bool consumed(int index) const { return index >= 0 && index < n_exciting_ && consumed_[index]; }
    // -1 until determined, then 0 (none usable) to 4.
    int n_exciting() const { return n_exciting_; }

    // The excitation step of an index (0 outside 0 to 3), in length units or
    // in radians, and those of a node's entry.
    static double distance_step_of(int index);
    static double angle_step_of(int index);
    double distance_step(const KLN3_v_node* node) const;
    double angle_step(const KLN3_v_node* node) const;
    // While true the excitation is off: the steps would not be seen at the
    // given linear and angular resolutions.
    static bool resolution_too_coarse(double linear, double angular);

private:
    void free_table();

    int n_exciting_ = -1;
    KLN3_v_node** exciting_ = nullptr;
    bool* consumed_ = nullptr;
};

#endif
