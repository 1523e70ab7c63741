// Copy assignment of the dimension pair record: the placement code of a
// geometry node fills pairs on the stack and assigns them to one another.

#include "kln2/geometry/dimension_pair.h"

KLN2_dimension_pair& KLN2_dimension_pair::operator=(const KLN2_dimension_pair& o) {
    first = o.first;
    second = o.second;
    data = o.data;
    sense = o.sense;
    end_selector = o.end_selector;
    extra = o.extra;
    value = o.value;
    value_a = o.value_a;
    value_b = o.value_b;
    flag = o.flag;
    kind = o.kind;
    vector = o.vector;
    index_1 = o.index_1;
    index_2 = o.index_2;
    positive_distance = o.positive_distance;
    flag_a = o.flag_a;
    flag_b = o.flag_b;
    count = o.count;
    flag_c = o.flag_c;
    flag_d = o.flag_d;
    code_a = o.code_a;
    code_b = o.code_b;
    second_point = o.second_point;
    flipped = o.flipped;
    flag_e = o.flag_e;
    flag_f = o.flag_f;
    replaced_second = o.replaced_second;
    kind_before = o.kind_before;
    if (&o == this)
        return *this;
    // Room for the source's relations first, then exactly its entries.
    if (relation_room() < o.relation_count_) {
        const int capacity = o.relation_count_ - 1;
        delete[] relations_;
        relations_ = new KLN2_small_record[capacity];
        relation_capacity_ = capacity;
    }
    relation_count_ = o.relation_count_;
    for (int i = 0; i < relation_count_; ++i) {
        if (i == 0)
            inline_relation_ = o.inline_relation_;
        else
            relations_[i - 1] = o.relations_[i - 1];
    }
    return *this;
}
