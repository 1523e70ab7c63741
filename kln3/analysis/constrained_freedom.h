#ifndef KLN3_ANALYSIS_CONSTRAINED_FREEDOM_H
#define KLN3_ANALYSIS_CONSTRAINED_FREEDOM_H

// What the constraints already fix of a type class's component: a state
// (free, excited by a dimension, fully defined, fixed, further defined,
// contradicted) and, for a geometry class, the member geometries that the
// state rests on (for a variable class, the value and its bounds). A class
// owns one record; records are merged when classes merge, and two records
// are compatible when merging them cannot make a contradiction.

#include "kln3/base/globals.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/include/kln3_export.h"

class KLN3_constrained_geometry;
class KLN3_constrained_value;
class KLN3_g_node;
class KLN3_geometry;
class KLN3_transform_3d;
class KLN3_type_class;

enum KLN3_freedom_constrained_state : int {
    KLN3_FC_FREE = 0,
    KLN3_FC_EXCITED_BY_DIMENSION = 1,
    KLN3_FC_FULLY_DEFINED = 2,
    KLN3_FC_FIXED = 3,
    KLN3_FC_FURTHER_DEFINED = 4,
    KLN3_FC_CONTRADICTED = 5
};

// The state that merging state other into state current gives: into 0 the
// other state; into 1: 2 for 2, 5 for 3 to 5, else 1; into 2 or 4: 5 for 2
// to 5, else unchanged; into 3: 5 for 1, 2, 4 or 5, else 3; 5 stays 5.
KLN3_API int KLN3_merge_fc_states(int current, int other);

class KLN3_API KLN3_constrained_freedom : public KLN3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_constrained_freedom(KLN3_kln3_globals& g, int state = KLN3_FC_FREE)
        : KLN3_GLOBALS_ACCESSOR(g), m_state(state)
    {
    }
    KLN3_constrained_freedom(const KLN3_constrained_freedom&) = default;
    KLN3_constrained_freedom& operator=(const KLN3_constrained_freedom&) = delete;
    virtual ~KLN3_constrained_freedom() {}

    virtual KLN3_constrained_geometry* constrained_geometry() { return nullptr; }
    virtual KLN3_constrained_value* constrained_value() { return nullptr; }
    // A new record equal to this one (owner cleared).
    virtual KLN3_constrained_freedom* copy() const = 0;
    // The state by the merge rule, and what the other record holds.
    virtual void merge(const KLN3_constrained_freedom& other);
    // Whether merging the other record leaves the two consistent.
    virtual bool compatible_with(const KLN3_constrained_freedom& other) const;
    // Applies a rigid transform to what the record holds.
    virtual void apply_transform(const KLN3_transform_3d& t) { (void)t; }
    // Forgets a member geometry node; true when the record was made from it
    // (it then returns to the free state).
    virtual bool forget(KLN3_g_node* g)
    {
        (void)g;
        return false;
    }

    int fc_state() const { return m_state; }
    void set_fc_state(int s) { m_state = s; }
    void merge_state(int s) { m_state = KLN3_merge_fc_states(m_state, s); }
    bool free() const { return m_state == KLN3_FC_FREE; }
    bool excited_by_dimension() const { return m_state == 1 || m_state == 2; }
    bool fully_defined() const { return m_state == KLN3_FC_FULLY_DEFINED; }
    bool fixed() const { return m_state == KLN3_FC_FIXED; }
    bool defined() const { return m_state == 2 || m_state == 3; }
    bool includes_contradiction() const { return m_state == KLN3_FC_CONTRADICTED; }

    KLN3_type_class* owner() const { return m_owner; }
    void set_owner(KLN3_type_class* c) { m_owner = c; }

private:
    int m_state;
    KLN3_type_class* m_owner = nullptr;
};

// The record of a geometry class: the geometry node it was made from, the
// alias of that node for the class's component and up to two geometries.
class KLN3_API KLN3_constrained_geometry : public KLN3_constrained_freedom {
public:
    explicit KLN3_constrained_geometry(KLN3_kln3_globals& g) : KLN3_constrained_freedom(g) {}
    // A fixed record of the geometry of g (its own when geometry is null).
    KLN3_constrained_geometry(KLN3_kln3_globals& g, KLN3_g_node* node, int alias, KLN3_geometry* geometry);
    KLN3_constrained_geometry(const KLN3_constrained_geometry&) = default;

    KLN3_constrained_geometry* constrained_geometry() override { return this; }
    KLN3_constrained_freedom* copy() const override;
    void merge(const KLN3_constrained_freedom& other) override;
    bool compatible_with(const KLN3_constrained_freedom& other) const override;
    void apply_transform(const KLN3_transform_3d& t) override;
    bool forget(KLN3_g_node* g) override;

    KLN3_g_node* gnode() const { return m_gnode; }
    int alias() const { return m_alias; }
    KLN3_geometry* geometry() const { return m_geometry[0]; }
    KLN3_geometry* second_geometry() const { return m_geometry[1]; }
    // Records a further geometry (the first free slot).
    void add_geometry(KLN3_geometry* g);

private:
    KLN3_g_node* m_gnode = nullptr;
    int m_alias = KLN3_ALIAS_NONE;
    KLN3_geometry* m_geometry[2] = {};
};

// The record of a variable class: the kind of the variables (1 an angle),
// the value and its two bounds.
class KLN3_API KLN3_constrained_value : public KLN3_constrained_freedom {
public:
    KLN3_constrained_value(KLN3_kln3_globals& g, int kind) : KLN3_constrained_freedom(g), m_kind(kind) {}
    // A fixed record of one value.
    KLN3_constrained_value(KLN3_kln3_globals& g, int kind, double value);
    KLN3_constrained_value(const KLN3_constrained_value&) = default;

    KLN3_constrained_value* constrained_value() override { return this; }
    KLN3_constrained_freedom* copy() const override;
    void merge(const KLN3_constrained_freedom& other) override;
    bool compatible_with(const KLN3_constrained_freedom& other) const override;

    int kind() const { return m_kind; }
    double value() const { return m_low; }
    double low() const { return m_low; }
    double high() const { return m_high; }
    bool has_value() const { return m_has_value; }
    void set_bounds(double low, double high)
    {
        m_low = low;
        m_high = high;
        m_has_value = true;
    }
    // The tolerance of the kind: angular for angles, else linear.
    double tolerance() const;

private:
    int m_kind;
    bool m_has_value = false;
    double m_low = 0.0;
    double m_high = 0.0;
};

#endif
