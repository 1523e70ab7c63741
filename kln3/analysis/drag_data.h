#ifndef KLN3_ANALYSIS_DRAG_DATA_H
#define KLN3_ANALYSIS_DRAG_DATA_H

// The data of the drag (or motor) in progress, which a partition holds
// while it is dragged. Each drag mode makes its own kind.
//
// Only what the partitions use is declared so far: holding the dragged
// geometry fixed for a pass, the reference to the drag in progress, and the
// release through which the data's owner ends it.

#include "kln3/include/kln3_export.h"

class KLN3_d_node;

class KLN3_API KLN3_drag_data {
public:
    KLN3_drag_data() = default;
    KLN3_drag_data(const KLN3_drag_data&) = delete;
    KLN3_drag_data& operator=(const KLN3_drag_data&) = delete;

    // Holds the dragged geometry fixed for a pass, and lets it go again.
    virtual void fix_dragged_geometry() {}
    virtual void restore_dragged_geometry() {}
    // The drag in progress that the data refers to, or null.
    void* current_drag() const { return current_drag_; }
    void set_current_drag(void* drag) { current_drag_ = drag; }
    void clear_current_drag() { current_drag_ = nullptr; }
    // Ends the data; a kind that is shared overrides it.
    virtual void release() { delete this; }
    // Whether the drag drives a dimension, and the dimension node it
    // drives (null when it drives none).
    virtual bool drives_dimension() const { return driven_d_node() != nullptr; }
    virtual KLN3_d_node* driven_d_node() const { return nullptr; }

protected:
    virtual ~KLN3_drag_data() {}

private:
    void* current_drag_ = nullptr;
};

#endif
