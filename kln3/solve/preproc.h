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

private:
    int n_graph_partitions_ = 0;
};

// The renumbering of graph parts when a new graph is prepared: for each
// dimension of the list with internal status 21 whose numbered ends (first
// end, second end, third node) disagree, a breadth-first set-graph-numbers
// walk with the number of its first numbered end runs from its first end.
// A dimension whose numbered ends agree, or that has none, is skipped.
// Returns the largest number seen on the ends.
KLN3_API int KLN3_renumber_graph_partitions(KLN3_kln3_globals& g, KLN3_node_list* dimensions);

#endif
