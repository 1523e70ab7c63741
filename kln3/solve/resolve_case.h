#ifndef KLN3_SOLVE_RESOLVE_CASE_H
#define KLN3_SOLVE_RESOLVE_CASE_H

// A resolve case: one way in which a node can be resolved, with the level
// at which it is tried and the resolvable type it would give. The simple
// case is the single case of a node that is resolved whole (stars,
// parameter and variable nodes); such a node keeps it as a base and answers
// its resolve cases from it.

#include "kln3/include/kln3_export.h"
#include "kln3/solve/resolvable_type.h"

class KLN3_basic_g_node;

class KLN3_API KLN3_resolve_case {
public:
    KLN3_resolve_case() = default;
    virtual ~KLN3_resolve_case() = default;

    int resolve_level() const { return resolve_level_; }
    void set_resolve_level(int level) { resolve_level_ = level; }
    const KLN3_resolvable_type& resolve_type() const { return resolve_type_; }
    void set_resolve_type(const KLN3_resolvable_type& type) { resolve_type_ = type; }
    int s_index() const { return s_index_; }
    void set_s_index(int index) { s_index_ = index; }

private:
    int resolve_level_ = -1;
    KLN3_resolvable_type resolve_type_;
    int s_index_ = -1;
};

class KLN3_API KLN3_simple_resolve_case : public KLN3_resolve_case {
public:
    explicit KLN3_simple_resolve_case(KLN3_basic_g_node* node) : node_(node) { init(); }

    // Back to no case: level -1, an empty resolvable type.
    void init()
    {
        set_resolve_level(-1);
        set_resolve_type(KLN3_resolvable_type());
        set_s_index(-1);
    }
    // One case once a resolve level has been given, else none.
    int n_resolves() const { return resolve_level() >= 0 ? 1 : 0; }
    const KLN3_resolve_case* resolve_case(int i) const { return i == 0 && n_resolves() == 1 ? this : nullptr; }
    KLN3_basic_g_node* case_node() const { return node_; }

private:
    KLN3_basic_g_node* node_;
};

#endif
