#ifndef KLN3_SOLVE_PREPROC_H
#define KLN3_SOLVE_PREPROC_H

// The pre-processing passes that simplify and classify a partition's graph
// before resolving.
//
// Only the passes that the graph walks serve are here so far: numbering the
// independent parts of the graph, and renumbering them across the
// dimensions added to a prepared graph. The class grows with the passes.

#include "kln3/base/globals.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;
class KLN3_i_partition;
class KLN3_types_table;
class KLN3_h_node;
class KLN3_node_list;

class KLN3_API KLN3_preproc : public KLN3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_preproc(KLN3_kln3_globals& g) : KLN3_GLOBALS_ACCESSOR(g) {}

    // Numbers the independent parts of the graph: one breadth-first
    // set-graph-numbers walk, with the next number from 1, from every node
    // of the list whose graph number is 0. Then every real geometry that is
    // passive in its rigid set takes its set's number. Returns (and keeps)
    // the number of parts.
    int number_graph_partitions(KLN3_node_list* list);
    int n_graph_partitions() const { return n_graph_partitions_; }

    // The partition whose graph the passes work on.
    KLN3_i_partition* partition() const { return partition_; }
    void set_partition(KLN3_i_partition* p) { partition_ = p; }

    // Makes the equivalence bonds of every type class of the plane, line,
    // point and direction tables a forest grown from the class's fixed
    // members: every bond that closes a cycle or reaches another fixed
    // member becomes redundant, every bond of the forest active.
    void sack_type_classes();
    void sack(KLN3_types_table* table);
    // Writes a debug picture of the graph at the debug level (none is kept
    // by this library).
    void debug_plot(int level, const char* title) { (void)level, (void)title; }

    // Whether h may be reassigned to g within an identity group: not for
    // equal-relative-transform and pattern dimensions.
    static bool can_reassign_id(KLN3_h_node* h, KLN3_g_node* g);
    // Whether h may be reassigned to g within a same-centre group.
    static bool can_reassign_sc(KLN3_h_node* h, KLN3_g_node* g);

    // Gives every surface-normal dimension of the partition whose first
    // half-bond is not passive its alignment node; returns how many were
    // given one.
    int allocate_alignment_nodes_for_surface_normal_constraints();

private:
    int n_graph_partitions_ = 0;
    KLN3_i_partition* partition_ = nullptr;
};

// The renumbering of graph parts when a new graph is prepared: for each
// dimension of the list with internal status 21 whose numbered ends (first
// end, second end, third node) disagree, a breadth-first set-graph-numbers
// walk with the number of its first numbered end runs from its first end.
// A dimension whose numbered ends agree, or that has none, is skipped.
// Returns the largest number seen on the ends.
KLN3_API int KLN3_renumber_graph_partitions(KLN3_kln3_globals& g, KLN3_node_list* dimensions);

#endif
