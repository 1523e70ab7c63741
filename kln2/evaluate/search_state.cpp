// Search states over the current positions of fixed geometries.

#include "kln2/evaluate/search_state.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"

bool KLN2_search_state::touches_any(KLN2_g_node* a, KLN2_g_node* b, KLN2_g_node* c, KLN2_g_node* d) {
    bool moved = false;
    for (KLN2_g_node* n : {a, b, c, d}) {
        if (n == nullptr || flag.is_marked(n) || (n->flags & 0x20u) == 0)
            continue;
        const int t = n->geometry_type();
        if (!((t >= 0 && t <= 3) || t == 10))
            continue;
        flag.set_mark(n);
        nodes.push(n);
        if (system == nullptr)
            system = n->system();
        if (system == nullptr || system->evaluation_kind != 4)
            continue;
        if (const KLN2_transform_2d* given = system->moved_transform_of(n)) {
            n->transform_with_sub_items(*given, &flag);
            moved = true;
        }
    }
    return moved;
}

KLN2_search_state::~KLN2_search_state() {
    KLN2_g_node* n = nullptr;
    while (nodes.pop(&n)) {
        if (!n->is_internal_kind() && n->full_geometry() != nullptr)
            n->full_geometry()->restart_selected_copy(false);
        flag.clear_mark(n);
    }
}
