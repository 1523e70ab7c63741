#ifndef KLN2_GEOMETRY_HELP_PAIR_LIST_H
#define KLN2_GEOMETRY_HELP_PAIR_LIST_H

// Pairs of help entities on two geometries, entry i of both arrays forming
// pair i: the places where two geometries meet, collected by the
// intersection routines. The list owns its entities.

#include "kln2/util/vec2.h"

class KLN2_geometry;
class KLN2_help_point;

class KLN2_help_pair_list {
public:
    static constexpr int default_capacity = 20;

    KLN2_help_pair_list(const KLN2_geometry* first, const KLN2_geometry* second);
    ~KLN2_help_pair_list();
    KLN2_help_pair_list(const KLN2_help_pair_list&) = delete;
    KLN2_help_pair_list& operator=(const KLN2_help_pair_list&) = delete;

    // Two new help vectors placed at p, while there is room.
    void append_point(const QTW_vec2& p);
    // A pair of entities made by the caller (the list takes them); deleted
    // at once when the list is full.
    void append_pair(KLN2_help_point* first_entity, KLN2_help_point* second_entity);

    const KLN2_geometry* first;
    const KLN2_geometry* second;
    int capacity = default_capacity;
    int count = 0;
    KLN2_help_point** first_entities;
    KLN2_help_point** second_entities;
};

#endif
