#ifndef KLN3_GEOMETRY_SET_TT_CLASS_H
#define KLN3_GEOMETRY_SET_TT_CLASS_H

// A scope under which node queries see the type classes of one context: it
// sets the context of the active graph and sets the previous one back when
// it ends. Without an active graph there is no context and nothing changes.

#include "kln3/analysis/tt_type.h"
#include "kln3/include/kln3_export.h"

class KLN3_g3_globals;

// The type-class context in force: the active graph's, or 0 when the system
// has no active graph.
KLN3_API KLN3_tt_type KLN3_current_tt_type(const KLN3_g3_globals& g);

// The context whose direction-alignment classes a context uses: context 1
// keeps its own only while the pass that processes alignments runs, 2, 3, 4
// and 6 use context 0's, every other context its own.
KLN3_API KLN3_tt_type KLN3_direction_alignment_type(const KLN3_g3_globals& g, KLN3_tt_type t);

class KLN3_API KLN3_set_tt_class {
public:
    KLN3_set_tt_class(KLN3_g3_globals& g, KLN3_tt_type t);
    KLN3_set_tt_class(KLN3_g3_globals& g, int t) : KLN3_set_tt_class(g, static_cast<KLN3_tt_type>(t)) {}
    // Sets t only when the context in force is only_if.
    KLN3_set_tt_class(KLN3_g3_globals& g, KLN3_tt_type only_if, KLN3_tt_type t);
    KLN3_set_tt_class(const KLN3_set_tt_class&) = delete;
    KLN3_set_tt_class& operator=(const KLN3_set_tt_class&) = delete;
    // Sets the saved context back, also when nothing was changed.
    ~KLN3_set_tt_class();

private:
    KLN3_g3_globals* globals_;
    KLN3_tt_type saved_ = static_cast<KLN3_tt_type>(0);
    bool active_ = false;
};

#endif
