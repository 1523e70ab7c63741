#ifndef KLN3_NODES_DIRECTION_DEF_H
#define KLN3_NODES_DIRECTION_DEF_H

// A direction along which the offsets of a loop of distances are measured.
// With one geometry the direction is that geometry's; with two it is not
// settled yet: it is the direction perpendicular to both, and the first
// search that finds a geometry along it settles the definition to that
// geometry alone.

#include "kln3/include/kln3_export.h"

class KLN3_g_node;

class KLN3_API KLN3_direction_def {
public:
    KLN3_direction_def() = default;
    explicit KLN3_direction_def(KLN3_g_node* g) : first(g) {}
    KLN3_direction_def(KLN3_g_node* g1, KLN3_g_node* g2) : first(g1), second(g2) {}

    bool empty() const { return first == nullptr; }
    // Only the first geometry is set.
    bool settled() const { return first != nullptr && second == nullptr; }
    void set(KLN3_g_node* g1, KLN3_g_node* g2)
    {
        first = g1;
        second = g2;
    }
    // The definition becomes the direction of g alone.
    void settle(KLN3_g_node* g) { set(g, nullptr); }

    // g lies along the direction: parallel to the one geometry; with two,
    // in neither's direction class and with a direction class perpendicular
    // to both theirs.
    bool has_direction(KLN3_g_node* g) const;
    // g is perpendicular to the direction: perpendicular to the one
    // geometry; with two, parallel to the member of the mutual perpendicular
    // of their direction classes when there is one, else parallel to either.
    bool perpendicular_to(KLN3_g_node* g) const;
    // The pair g1, g2 spans the direction: with two geometries, parallel to
    // them one each; otherwise the first unresolved member of the classes
    // perpendicular to both g1 and g2 lies along the direction.
    bool pair_along(KLN3_g_node* g1, KLN3_g_node* g2) const;

    KLN3_g_node* first = nullptr;
    KLN3_g_node* second = nullptr;
};

#endif
