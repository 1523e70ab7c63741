#ifndef KLN3_GEOMETRY_SET_TT_CLASS_H
#define KLN3_GEOMETRY_SET_TT_CLASS_H

// The type-class table family in force for a system: read through
// KLN3_current_tt_type and changed for a scope by KLN3_set_tt_class, which
// puts the previous family back when it ends. A system without per-system
// geometry globals is always in family 0.

#include "kln3/analysis/tt_type.h"
#include "kln3/include/kln3_export.h"

class KLN3_g3_globals;

KLN3_API KLN3_tt_type KLN3_current_tt_type(const KLN3_g3_globals& g);

class KLN3_API KLN3_set_tt_class {
public:
    KLN3_set_tt_class(KLN3_g3_globals& g, int family);
    KLN3_set_tt_class(const KLN3_set_tt_class&) = delete;
    KLN3_set_tt_class& operator=(const KLN3_set_tt_class&) = delete;
    ~KLN3_set_tt_class();

private:
    KLN3_g3_globals* globals_;
    KLN3_tt_type saved_;
};

#endif
