#ifndef KLN2_API_DRAG_POSITION_H
#define KLN2_API_DRAG_POSITION_H

// The position-caching state of a system's model. While it is active (the
// host switched caching on, or the profile library drives the system) nodes
// get the full geometry classes that keep their positions.

class KLN2_system_core;

class KLN2_drag_position {
public:
    // False for a missing core.
    static bool caching_active(const KLN2_system_core* core);
};

#endif
