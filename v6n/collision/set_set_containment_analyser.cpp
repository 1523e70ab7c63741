#include "v6n/collision/set_set_containment_analyser.h"

#include "v6n/model/instance_set.h"

V6N_set_set_containment_analyser::V6N_set_set_containment_analyser(V6N_set_collider* collider,
                                                                   V6N_instance_set* first,
                                                                   V6N_instance_set* second, VZ_stack* stack,
                                                                   VZ_stack* data1, VZ_stack* data2,
                                                                   VZ_stack* data3)
    : collider_(collider),
      first_(first),
      second_(second),
      stack_(stack),
      data1_(data1),
      data2_(data2),
      data3_(data3),
      first_set_(first ? first->reference_set() : nullptr),
      second_set_(second ? second->reference_set() : nullptr)
{
}

V6N_set_set_containment_analyser::~V6N_set_set_containment_analyser() = default;
