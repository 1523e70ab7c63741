#ifndef KLN3_NODES_ARRAY_PATTERN_G_NODE_H
#define KLN3_NODES_ARRAY_PATTERN_G_NODE_H

// The node of an array pattern, which combines several linear or circular
// patterns: an instance is the image of a geometry under the product of the
// member patterns' transforms, each raised to its own multiplier.

#include "kln3/base/g_component.h"
#include "kln3/base/transform_3d.h"
#include "kln3/graph/proto_graph.h"
#include "kln3/nodes/g_node.h"

#include <memory>

class KLN3_h_node;
class KLN3_pattern_inc_node_list;

class KLN3_API KLN3_array_pattern_g_node : public KLN3_g_node {
public:
    using multipliers = Orvane::kln3::utility::v1::vector<int, 16>;
    using double_multipliers = Orvane::kln3::utility::v1::vector<double, 16>;

    using KLN3_g_node::KLN3_g_node;
    // An array over the n member pattern nodes, in the order given; each
    // member records the array in its array pattern list.
    KLN3_array_pattern_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_geometry* geometry,
                              KLN3_g_node* const* nodes, int n);
    ~KLN3_array_pattern_g_node() override;

    // Ends the member links, then erases the node.
    void erase() override;
    KLN3_array_pattern_g_node* array_pattern_gnode() override { return this; }

    // The member patterns.
    virtual int n_instances() { return n_members_; }
    virtual KLN3_g_node* instance(int i) { return i >= 0 && i < n_members_ ? members_[i] : nullptr; }
    KLN3_pattern_inc_node_list* member_list() const { return member_list_; }

    // The product of the members' transforms, member i raised to m[i],
    // applied in member order.
    KLN3_transform_3d pattern_positioning_transform(const double_multipliers& m);
    KLN3_transform_3d pattern_positioning_transform(const multipliers& m);
    // The first member with a non-zero multiplier that can express t takes
    // it; the other members with non-zero multipliers get value 0.
    bool set_positioning_transform(const multipliers& m, const KLN3_transform_3d& t);
    // The first member from the star's act bond, the last from its oth bond.
    KLN3_g_node* last_traversed_ladder_node(KLN3_h_node* h);
    // Every member leaves component c of g in place (asked in member order,
    // stopping at the first that does not).
    bool self_laddering(KLN3_g_node* g, KLN3_g_comp c, int* out, bool flag);
    // 1 without members, 2 with one, 0 otherwise.
    int simply_pre_resolvable() const { return n_members_ == 0 ? 1 : n_members_ == 1 ? 2 : 0; }
    KLN3_resolvable_component complete_resolve_components() override { return KLN3_resolvable_component(4); }
    int exterior_components() const { return 4; }
    // The array's edge for the partitioner (made on first request).
    KLN3_i_edge* edge() override;

private:
    KLN3_g_node** members_ = nullptr;
    int n_members_ = 0;
    KLN3_pattern_inc_node_list* member_list_ = nullptr;
    std::unique_ptr<KLN3_i_edge> edge_;
};

#endif
