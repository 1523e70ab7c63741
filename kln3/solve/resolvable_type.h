#ifndef KLN3_SOLVE_RESOLVABLE_TYPE_H
#define KLN3_SOLVE_RESOLVABLE_TYPE_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/g_component.h"
#include "kln3/base/resolvable_component.h"

// How a node is resolved: alone, with the equivalence tree of its bonds (in
// its plain, bounded-or-minimum, ladder-class and local-numerical forms), as
// a passive member of a set, as a spline, by a sub-graph, as a dependent, or
// before the others.
enum KLN3_tree_component : int {
    KLN3_TC_NONE = 0,
    KLN3_TC_NOT_RESOLVABLE = 1,
    KLN3_TC_SINGLE = 2,
    KLN3_TC_TREE = 3,
    KLN3_TC_BOUNDED_OR_MIN = 4,
    KLN3_TC_LADDER_CLASS = 5,
    KLN3_TC_LOCAL_NUMERICAL = 6,
    KLN3_TC_PASSIVE_IN_SET = 7,
    KLN3_TC_SPLINE = 8,
    KLN3_TC_SUB_GRAPH = 9,
    KLN3_TC_DEPENDENT = 10,
    KLN3_TC_PRE_RESOLVE = 11
};

// The resolvable type of a node: its complete geometry components, the
// components resolved so far, and the kind of resolve.
class KLN3_API KLN3_resolvable_type {
public:
    KLN3_resolvable_type() = default;

    // The resolved components and the kind of resolve start again; the
    // complete components stay.
    void reset()
    {
        m_res_comp = KLN3_resolvable_component();
        m_tree_component = KLN3_TC_NOT_RESOLVABLE;
        needs_concentric_ = needs_parallel_ = false;
    }

    KLN3_g_component g_comp() const { return m_g_comp; }
    void set_g_comp(KLN3_g_component c) { m_g_comp = c; }
    KLN3_resolvable_component& res_comp() { return m_res_comp; }
    const KLN3_resolvable_component& res_comp() const { return m_res_comp; }
    KLN3_tree_component tree_component() const { return m_tree_component; }
    void set_tree_component(KLN3_tree_component t) { m_tree_component = t; }

    // Equal resolved components and kind; the complete components are not
    // compared.
    bool operator==(const KLN3_resolvable_type& other) const
    {
        return m_res_comp == other.m_res_comp && m_tree_component == other.m_tree_component;
    }

    // Whether placement still needs the node's centre kept (a concentric
    // relation) and its direction kept (a parallel relation); set by
    // resolving.
    bool needs_concentric() const { return needs_concentric_; }
    bool needs_parallel() const { return needs_parallel_; }
    void set_needs(bool concentric, bool parallel)
    {
        needs_concentric_ = concentric;
        needs_parallel_ = parallel;
    }

    bool single_resolvable() const { return m_tree_component == KLN3_TC_SINGLE; }
    bool with_tree_resolvable() const
    {
        return m_tree_component >= KLN3_TC_TREE && m_tree_component <= KLN3_TC_LOCAL_NUMERICAL;
    }
    bool bounded_or_min_resolvable() const { return m_tree_component == KLN3_TC_BOUNDED_OR_MIN; }
    bool ladder_class_resolvable() const { return m_tree_component == KLN3_TC_LADDER_CLASS; }
    bool local_numerical_resolvable() const { return m_tree_component == KLN3_TC_LOCAL_NUMERICAL; }
    bool passive_in_set() const { return m_tree_component == KLN3_TC_PASSIVE_IN_SET; }
    bool spline_resolve() const { return m_tree_component == KLN3_TC_SPLINE; }
    bool sub_graph_resolvable() const { return m_tree_component == KLN3_TC_SUB_GRAPH; }
    bool dependent_resolvable() const { return m_tree_component == KLN3_TC_DEPENDENT; }
    bool pre_resolvable() const { return m_tree_component == KLN3_TC_PRE_RESOLVE; }

private:
    KLN3_g_component m_g_comp;
    KLN3_resolvable_component m_res_comp;
    KLN3_tree_component m_tree_component = KLN3_TC_NOT_RESOLVABLE;
    bool needs_concentric_ = false;
    bool needs_parallel_ = false;
};

#endif
