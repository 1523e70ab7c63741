#ifndef KLN2_NODES_FIX_RECORD_H
#define KLN2_NODES_FIX_RECORD_H

// The fix record of a geometry node: how a drag holds the node. It is made
// on first need and owned by the node; a node without one reads kind 7, fix
// status 0, data 0, flag true and no handles.
//
// Drag types (KLN_dragging_transformation): 0 general, 1 translation,
// 2 radius, 3 major radius, 4 minor radius, 5 offset distance, 6 scale
// factor; inside the solver 7 builds no support, 8 is a positional drag that
// also changes a circle's radius and 9 a general drag.
//
// Fix status: 0 not held; 1 or 2 dragged node; 3 support built; 4 support
// left alone; 5 released; 6 drag transform applied; 7 translation handle;
// 8 direction handle.

#include "kln2/nodes/g_node.h"
#include "kln2/util/vec2.h"

#include <cstdint>

class KLN2_fix_record : public KLN2_node_record {
public:
    // The drag type under which the node is held; 9 when set by nobody.
    std::int32_t kind = 9;
    std::int32_t fix_status = 0;
    // The position handle made for the node; null when none.
    KLN2_g_node* handle = nullptr;
    // 0 at creation; 1 and 2 are the values the drag code tests.
    std::int32_t data = 0;
    KLN2_g_node* translation_handle = nullptr;
    KLN2_g_node* direction_handle = nullptr;
    std::uint8_t flag_a = 1;
    std::uint8_t flag_b = 1;
    // The position of a point node after the drag transform was applied.
    QTW_vec2 stored_point{0.0, 0.0};
    void* spare = nullptr;
};

// The drag-type groups.
inline bool KLN2_is_positional_drag(int t) { return t == 0 || t == 1 || t == 8 || t == 9; }
inline bool KLN2_is_size_drag(int t) { return t == 2 || t == 3 || t == 4 || t == 8; }
inline bool KLN2_is_offset_distance_drag(int t) { return t == 5; }
inline bool KLN2_is_scale_factor_drag(int t) { return t == 6; }
// The dimension kind of a size drag: 10 for type 3, 11 for type 4, else 3.
inline int KLN2_size_drag_kind(int t) { return t == 3 ? 10 : (t == 4 ? 11 : 3); }
// The rotation kind of a geometry type: 1 for types 1, 3 to 9, 14 and 22;
// 2 for type 21; 0 otherwise.
inline int KLN2_rotation_kind(int type) {
    if (type == 1 || (type >= 3 && type <= 9) || type == 14 || type == 22)
        return 1;
    return type == 21 ? 2 : 0;
}

// Sets fix status 5 on the node and its sub-items and follows the first end
// of its size reference to the next node, until there is none or the chain
// comes back to its start.
void KLN2_mark_drag_chain_released(KLN2_g_node* node, int drag_type);

#endif
