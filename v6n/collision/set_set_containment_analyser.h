#ifndef V6N_COLLISION_SET_SET_CONTAINMENT_ANALYSER_H
#define V6N_COLLISION_SET_SET_CONTAINMENT_ANALYSER_H

// The set collider's analyser of whether one instance set lies inside the
// other. It is made on the stack for one direction of the test (the first
// set inside the second) with the collider's candidate stacks: the faces
// of the first set, and three further stacks of the collider (the faces of
// the second set and the wire edges of both).

#include "v6n_export.h"

class V6N_set_collider;
class V6N_instance_set;
class V6N_set;
class VZ_stack;

class V6N_API V6N_set_set_containment_analyser {
public:
    V6N_set_set_containment_analyser(V6N_set_collider* collider, V6N_instance_set* first, V6N_instance_set* second,
                                     VZ_stack* stack, VZ_stack* data1, VZ_stack* data2, VZ_stack* data3);
    virtual ~V6N_set_set_containment_analyser();
    V6N_set_set_containment_analyser(const V6N_set_set_containment_analyser&) = delete;
    V6N_set_set_containment_analyser& operator=(const V6N_set_set_containment_analyser&) = delete;

    V6N_set_collider* collider() const { return collider_; }
    V6N_instance_set* first() const { return first_; }
    V6N_instance_set* second() const { return second_; }
    VZ_stack* stack() const { return stack_; }
    VZ_stack* data1() const { return data1_; }
    VZ_stack* data2() const { return data2_; }
    VZ_stack* data3() const { return data3_; }
    V6N_set* first_set() const { return first_set_; }
    V6N_set* second_set() const { return second_set_; }

private:
    V6N_set_collider* collider_;
    V6N_instance_set* first_;
    V6N_instance_set* second_;
    VZ_stack* stack_;
    VZ_stack* data1_;
    VZ_stack* data2_;
    VZ_stack* data3_;
    V6N_set* first_set_;
    V6N_set* second_set_;
};

#endif
