#ifndef KLN3_API_RNV_RIGID_SET_H
#define KLN3_API_RNV_RIGID_SET_H

// A group of rigid sets that the assembly-motion library moves together (or
// holds fixed). The library makes the groups, filters and splits them with
// the operations below, and the solver's super-set step turns them into
// super sets. A group owns the array of its member sets, not the sets.

#include "common/stl/stack.h"
#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_flag;
class KLN3_set_g_node;

// The kind of group, given by its creator: the library makes its fixed
// group with 0 and groups of sets that move together with 1.
enum KLN3_rnv_rigid_set_type : int { KLN3_RNV_RIGID_SET_FIXED = 0, KLN3_RNV_RIGID_SET_MOVING = 1 };

using KLN3_set_g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_set_g_node*>;

// The groups of a partition.
class KLN3_API KLN3_rnv_rigid_set_list : public KLN3_node_list {
public:
    KLN3_rnv_rigid_set_list() = default;
    KLN3_rnv_rigid_set_list(const KLN3_rnv_rigid_set_list&) = default;
    KLN3_rnv_rigid_set_list(KLN3_rnv_rigid_set_list&& other) : KLN3_node_list(other) {}
    KLN3_rnv_rigid_set_list& operator=(const KLN3_rnv_rigid_set_list&) = default;
};

class KLN3_API KLN3_rnv_rigid_set : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
public:
    // Joins the list and moves every set of the stack into the group, the
    // most recently pushed first; the stack is empty afterwards.
    KLN3_rnv_rigid_set(KLN3_kln3_globals& g, KLN3_set_g_node_stack& sets, KLN3_rnv_rigid_set_type type,
                       KLN3_node_list* list);
    KLN3_rnv_rigid_set(const KLN3_rnv_rigid_set&) = delete;
    KLN3_rnv_rigid_set& operator=(const KLN3_rnv_rigid_set&) = delete;
    ~KLN3_rnv_rigid_set() override;

    // Frees the member array, then erases the node.
    void erase() override;

    // Appends the sets of the stack, top first; the stack is not changed.
    void add_sets(const KLN3_set_g_node_stack& sets);

    KLN3_set_g_node* set(int i) const { return m_sets[i]; }
    int n_sets() const { return m_n_sets; }
    KLN3_rnv_rigid_set_type type() const { return m_type; }

    bool includes(const KLN3_set_g_node* set) const;
    // Some member lies inside a super set.
    bool any_inside_super_set() const;
    // Two members, the later of which lies inside no super set, last used
    // the same jiggle iterator.
    bool duplicate_jiggle() const;
    // Whether every member outside super sets keeps its position relative
    // to the given set; duplicate tells whether one of them reuses a saved
    // jiggle with the given set's iterator.
    bool relatively_rigid(KLN3_set_g_node* set, bool* duplicate) const;
    // Whether the two sets have the same transform of solving (never when
    // either is fixed also for dragging).
    static bool relatively_rigid(KLN3_kln3_globals& g, KLN3_set_g_node* a, KLN3_set_g_node* b);

    // Keeps only the members without (with) the flag, in their order.
    void remove_flagged(const KLN3_flag& flag);
    void remove_not_flagged(const KLN3_flag& flag);
    // Keeps only the members that the assembly library holds fixed.
    void remove_not_fixed();

    // All members go to the second stack when two members outside super
    // sets share a jiggle iterator, else all go to the first.
    void separate_stacks(KLN3_set_g_node_stack& first, KLN3_set_g_node_stack& second) const;
    // Pushes, in member order, the members outside the largest group of
    // members that move with one another; true when none was pushed.
    bool stack_not_relatively_rigid(KLN3_set_g_node_stack& out) const;

private:
    // Keeps the members for which keep answers true.
    template <typename Keep>
    void keep_only(Keep keep);

    KLN3_set_g_node** m_sets = nullptr;
    int m_n_sets = 0;
    KLN3_rnv_rigid_set_type m_type;
};

#endif
