#ifndef KLN3_NODES_RELATIVE_TRANSFORM_DATA_H
#define KLN3_NODES_RELATIVE_TRANSFORM_DATA_H

// The node data of a relative-transform node (geometry type 19): the nodes
// its transform is measured against and whether the transform was last
// computed numerically.

#include "common/stl/stack.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_relative_transform_data : public KLN3_g_node_data {
public:
    explicit KLN3_relative_transform_data(KLN3_g_node* node) : KLN3_g_node_data(node) {}
    KLN3_relative_transform_data(const KLN3_relative_transform_data& other)
        : KLN3_g_node_data(other), pointers_(other.pointers_), computed_numerically_(other.computed_numerically_)
    {
    }
    KLN3_relative_transform_data& operator=(const KLN3_relative_transform_data& other)
    {
        if (this != &other) {
            set_gnode(other.gnode());
            pointers_ = other.pointers_;
            computed_numerically_ = other.computed_numerically_;
        }
        return *this;
    }
    ~KLN3_relative_transform_data() override = default;

    KLN3_relative_transform_data* relative_transform_data() override { return this; }
    const KLN3_relative_transform_data* relative_transform_data() const override { return this; }

    Orvane::kln3::zq_stl::v1::X1::stack<void*, 128>& pointers() { return pointers_; }
    bool computed_numerically() const { return computed_numerically_; }
    void set_computed_numerically(bool on) { computed_numerically_ = on; }

private:
    Orvane::kln3::zq_stl::v1::X1::stack<void*, 128> pointers_;
    bool computed_numerically_ = false;
};

#endif
