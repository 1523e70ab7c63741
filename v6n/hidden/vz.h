#ifndef V6N_HIDDEN_VZ_H
#define V6N_HIDDEN_VZ_H

// The hidden-line interface of an engine, made by the hidden-line component
// and attached to its world. The interpenetration interface is reached
// through it.

#include "v6n_export.h"

class V6N_WORLD;
class V6N_IN;

class V6N_API V6N_VZ {
public:
    explicit V6N_VZ(V6N_WORLD* world) : world_(world), in_(nullptr) {}

    V6N_WORLD* world() const { return world_; }
    V6N_IN* in() const { return in_; }
    void set_in(V6N_IN* in) { in_ = in; }

private:
    V6N_WORLD* world_;
    V6N_IN* in_;
};

#endif
