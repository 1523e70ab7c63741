#ifndef KLN3_GRAPH_GROWABLE_SUBDIAGRAM_H
#define KLN3_GRAPH_GROWABLE_SUBDIAGRAM_H

// A numerical cluster that starts small around one node and grows. It
// gathers the start node and the nodes resolved together with it, solves,
// and while the solution leaves minimum or motor dimensions unmet or the
// Jacobian shows dependent columns, adds the neighbours that the offending
// constraints reach and solves again, until the solution is acceptable or
// nothing more can be added.
//
// Membership is decided by the rules of each node kind (close,
// stack_supports, grow_from; kln3/graph/growth_rules.cpp) through two marks:
// members are the unknowns (and constraints the rows), supports the fixed,
// known geometry the rows refer to. The node stack holds every marked node
// once; the constraint stack every member constraint. The resolve window
// runs from the start node's resolve number to the highest of any member.
//
// Preparation reactivates passive partners of the half-bonds of the nodes
// resolved from the start node on, and moves reassigned half-bonds back;
// the destructor restores the bonds, settles the nodes of the window
// (recomputing them analytically when the run failed) and clears the marks.

#include "common/stl/stack.h"
#include "common/utility/vector.h"
#include "kln3/base/flag.h"
#include "kln3/include/kln3_export.h"
#include "kln3/numeric/subdiagram.h"

class KLN3_basic_g_node;
class KLN3_compute_args;
class KLN3_g_node;
class KLN3_h_node;
class KLN3_i_idimsys_abort_controller;
class KLN3_i_partition;
class KLN3_v_node;

using KLN3_growth_visited = KLN3_flagged<KLN3_basic_g_node*>;
using KLN3_growth_path = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>;

class KLN3_API KLN3_growable_subdiagram : public KLN3_incr_subdiagram {
public:
    KLN3_growable_subdiagram(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_basic_g_node* start,
                             KLN3_compute_args* args, KLN3_i_idimsys_abort_controller* abort_controller);
    // Runs finish, then clears both marks on the node stack and the member
    // mark on the constraint stack.
    ~KLN3_growable_subdiagram() override;

    // Solves, growing while the solution is not acceptable; the outcome of
    // the last solve (3 and 4 are success).
    int grow_and_solve();
    bool success() const { return success_; }

    // A set above fixed type 2 holding a node of fixed type at most 2 is
    // marked with the second flag before the subdiagram's classification.
    void classify_set(KLN3_basic_g_node* node, const KLN3_flag& first, const KLN3_flag& second) override;

    // Services of the growth rules.
    bool member(const KLN3_node* n) const { return n->flag(member_mark_); }
    bool supported(const KLN3_node* n) const { return n->flag(support_mark_); }
    // Gives the member mark (taking the support mark off a supported node,
    // which is on the node stack already); true when the node was no member.
    bool make_member(KLN3_basic_g_node* n);
    // Gives the support mark unless the node carries either mark.
    void give_support_mark(KLN3_basic_g_node* n);
    // Exchanges a support mark for the member mark; false when the node
    // had no support mark.
    bool support_to_member(KLN3_basic_g_node* n);
    // Makes the constraint a row (member mark, constraint stack); false
    // when it was one already.
    bool add_constraint_row(KLN3_v_node* v);
    // A walk that came back to a member: the nodes of the path down to the
    // first member are stacked as supports; true when any joined.
    bool close_path_to_member(KLN3_basic_g_node* n, const KLN3_growth_path& path);
    // The unknowns, fixed geometries and rows of a subdiagram in which a
    // node was resolved join this one; true when a member was added.
    bool add_cluster(KLN3_subdiagram* sd, KLN3_growth_visited* visited);
    // The geometry still counts as part of its rigid set.
    static bool set_still_relevant(KLN3_g_node* g);
    // Applies close to a node, walking on iteratively (the path is the
    // walk's own stack).
    void close_from(KLN3_basic_g_node* n, KLN3_growth_visited* visited);

    int start_resolve_number() const { return start_resolve_number_; }
    int highest_resolve_number() const { return highest_; }
    int lowest_resolve_number() const { return lowest_; }
    KLN3_compute_args* compute_args() const { return args_; }
    const Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>& node_stack() const { return nodes_; }
    const Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>& constraint_stack() const { return constraints_; }
    const KLN3_flag& member_mark() const { return member_mark_; }
    const KLN3_flag& support_mark() const { return support_mark_; }

protected:
    // The steps of one solve: build the numerical problem and compute it;
    // release it; judge its outcome; grow from the rows of the problem just
    // solved (true when anything joined).
    virtual int build_and_compute();
    virtual void release_numeric_problem();
    virtual bool solution_acceptable(int outcome);
    virtual bool grow();

    void collect_initial_members();
    void prepare_bonds();
    void close_from_supports();
    void build_numeric_problem();
    void finish();

private:
    KLN3_compute_args* args_;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128> nodes_;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128> reactivated_;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128> reassigned_;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128> former_;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128> constraints_;
    KLN3_auto_flag member_mark_;
    KLN3_auto_flag support_mark_;
    int start_resolve_number_;
    int highest_;
    int lowest_;
    bool success_ = false;
    // The problem holds a minimum dimension of one constraint.
    bool one_constraint_minimum_ = false;
};

#endif
