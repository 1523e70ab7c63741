#ifndef V6N_MODEL_INSTANCE_SET_H
#define V6N_MODEL_INSTANCE_SET_H

// An instance set places a set in the world: its defining set holds the
// geometry, the instance adds a rigid placement transform. A set is an
// instance set whose defining set is itself.

#include "v6n/model/primitive.h"
#include "v6n_export.h"

class V6N_set;

class V6N_API V6N_instance_set : public V6N_primitive {
public:
    // A set passes a null defining set and names itself afterwards. The
    // transform is copied when it is not the identity.
    V6N_instance_set(V6N_AG* ap, int tag, V6N_set* defining_set, VZ_transform3* transform, VZ_world* world,
                     V6N_primitive* original);

    ~V6N_instance_set() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_transform3* my_transform() const override;

    // The instance set that stands for this one (itself).
    virtual V6N_instance_set* actual_set();

    V6N_set* defining_set() const { return defining_set_; }
    void set_defining_set(V6N_set* set) { defining_set_ = set; }
    // Replaces the placement; a null or identity transform removes it.
    void set_transform(const VZ_transform3* t);

private:
    V6N_set* defining_set_;
    VZ_transform3* my_transform_;
};

#endif
