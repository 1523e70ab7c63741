#ifndef KLN3_NODES_HWK_FREEDOM_H
#define KLN3_NODES_HWK_FREEDOM_H

// The freedom object that a client of the library may attach to a basic
// node (set_hwk_freedom). Only clients implement it; the node hands a fix
// to it, releases it when the node is erased, and asks whether a user fix
// is a preference only.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_hwk_freedom {
public:
    KLN3_hwk_freedom() = default;
    KLN3_hwk_freedom(const KLN3_hwk_freedom&) = default;
    KLN3_hwk_freedom& operator=(const KLN3_hwk_freedom&) = default;

    // The operations in their fixed order: the node calls the third and
    // the seventh, and hands its fixes to the fourth and fifth.
    virtual ~KLN3_hwk_freedom() {}
    // The number of freedoms the object stands for.
    virtual int n_freedoms() const = 0;
    // The node lets go of the object (the node drops its pointer after).
    virtual void release() = 0;
    // The node's toggled fix, and a fix for the assembly constraints.
    virtual bool toggle_fix() = 0;
    virtual void fix() = 0;
    // The object's own freedom count changed.
    virtual void freedoms_changed() = 0;
    // True when a user fix is only the client's preference.
    virtual bool prefers_fixed() = 0;
};

#endif
