#ifndef KLN3_GRAPH_OVERDEFINED_H
#define KLN3_GRAPH_OVERDEFINED_H

// The class-contradiction analyser. When fixed or rigidly held geometries
// of one type class cannot all be satisfied (two fixed lines that must be
// parallel and are not), the analyser finds the dimensions on the paths of
// equivalence bonds that join the two geometries, marks them and the
// geometries on them not resolvable, and, when asked, records the
// contradiction as an analytic over-defined region of the partition.

#include "common/stl/stack.h"
#include "kln3/base/flag.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_d_node;
class KLN3_g_node;

class KLN3_API KLN3_overdefined {
public:
    using d_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;

    // The class component whose contradiction is analysed: 1 a direction,
    // 129 a plane, anything else a position.
    explicit KLN3_overdefined(int component) : component_(component) {}
    KLN3_overdefined(const KLN3_overdefined&) = delete;
    KLN3_overdefined& operator=(const KLN3_overdefined&) = delete;
    virtual ~KLN3_overdefined() {}

    virtual KLN3_d_node* overdefined_d_node() { return nullptr; }

    void analyse(KLN3_g_node* a, KLN3_g_node* b, bool make_region, bool single_pass);
    // Collects the dimensions of the contradicting paths between a and b.
    void find_contradiction_paths(KLN3_g_node* a, KLN3_g_node* b, int status, d_node_stack* out, bool single_pass);
    // A path from n to a target (depth first); its dimensions and nodes get
    // their statuses.
    bool path_to_target(KLN3_g_node* n, int status, KLN3_flagged<KLN3_node*>& visited,
                        KLN3_flagged<KLN3_node*>& targets, d_node_stack* out, KLN3_d_node* excluded);
    // Further constraints between geometries already in the contradiction.
    bool extend_paths(KLN3_g_node* n, int status, KLN3_flagged<KLN3_node*>& visited,
                      KLN3_flagged<KLN3_node*>& targets, KLN3_g_node* from, d_node_stack* out,
                      KLN3_d_node* excluded);

    int component() const { return component_; }

private:
    int component_;
};

class KLN3_API KLN3_d_node_overdefined : public KLN3_overdefined {
public:
    KLN3_d_node_overdefined(int component, KLN3_d_node* d) : KLN3_overdefined(component), d_node_(d) {}

    KLN3_d_node* overdefined_d_node() override { return d_node_; }
    // The dimension gets status 3; then the contradiction between its ends.
    void analyse_dimension();

private:
    KLN3_d_node* d_node_;
};

#endif
