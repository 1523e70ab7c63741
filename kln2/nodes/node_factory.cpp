#include "kln2/nodes/node_factory.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/g_node.h"

// Points, lines and circles are made as geometry nodes in the system's main
// geometry-node list; every other kind is refused until its node kind
// exists.

KLN2_g_node* KLN2_make_g_node(KLN2_idimension_system* system, void* application, KLN_g_type kind) {
    if (system == nullptr || (kind != KLN_POINT && kind != KLN_LINE && kind != KLN_CIRCLE))
        return nullptr;
    auto* node = new KLN2_g_node(application, system->unknown_list, kind, system->model_counts, system->globals());
    if (node->full_geometry() == nullptr) {
        delete node;
        return nullptr;
    }
    return node;
}

KLN2_e_node* KLN2_make_e_node(KLN2_idimension_system*, void*, KLN_e_type) { return nullptr; }

KLN2_e_node* KLN2_make_e_node_value(KLN2_idimension_system*, void*, double) { return nullptr; }

KLN2_variable_g_node* KLN2_make_variable_g_node(KLN2_idimension_system*, void*) { return nullptr; }

KLN2_g_node* KLN2_make_relative_transform_node(KLN2_idimension_system*, void*) { return nullptr; }

bool KLN2_node_kinds_available() { return true; }

int KLN2_geometry_number(const KLN2_g_node* node) {
    const KLN2_geometry* g = node != nullptr ? node->full_geometry() : nullptr;
    return g != nullptr ? g->serial_number : 0;
}
