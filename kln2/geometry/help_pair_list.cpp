#include "kln2/geometry/help_pair_list.h"

#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point.h"

KLN2_help_pair_list::KLN2_help_pair_list(const KLN2_geometry* a, const KLN2_geometry* b)
    : first(a), second(b), first_entities(new KLN2_help_point*[default_capacity]),
      second_entities(new KLN2_help_point*[default_capacity]) {}

KLN2_help_pair_list::~KLN2_help_pair_list() {
    for (int i = 0; i < count; ++i) {
        delete first_entities[i];
        delete second_entities[i];
    }
    delete[] first_entities;
    delete[] second_entities;
}

void KLN2_help_pair_list::append_point(const QTW_vec2& p) {
    if (count >= capacity)
        return;
    KLN2_flag_pool* pool = first != nullptr ? &first->manager_globals->flag_pool() : nullptr;
    KLN2_help_vector* a = new KLN2_help_vector(pool);
    KLN2_help_vector* b = new KLN2_help_vector(pool);
    a->vector = p;
    b->vector = p;
    first_entities[count] = a;
    second_entities[count] = b;
    ++count;
}

void KLN2_help_pair_list::append_pair(KLN2_help_point* a, KLN2_help_point* b) {
    if (count >= capacity) {
        delete a;
        delete b;
        return;
    }
    first_entities[count] = a;
    second_entities[count] = b;
    ++count;
}
