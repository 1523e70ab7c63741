#ifndef KLN3_GEOMETRY_NUMBER_H
#define KLN3_GEOMETRY_NUMBER_H

// The scalars the solver solves for, with undo: the value of a variable the
// host declared, or the common value of an equal-size group. A number keeps
// the value it last read (its cached value) and the solved change in the
// offsets of its undoable base, one per transform copy.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/analysis/undoable_double.h"
#include "kln3/base/globals.h"

class KLN3_application_geometry;
class KLN3_application_variable;
class KLN3_base_frustum;

class KLN3_API KLN3_number : public KLN3_undoable_double {
public:
    explicit KLN3_number(KLN3_base_frustum* frustum) : m_frustum(frustum) {}
    // The copy starts with fresh offsets; the frustum and the cached value
    // are copied.
    KLN3_number(const KLN3_number& other);
    // The offsets too, then the frustum and the cached value.
    KLN3_number& operator=(const KLN3_number& other);
    ~KLN3_number() override = default;

    // Stores x; the context is not used.
    virtual void set_cached_value(KLN3_g3_globals&, double x) { m_cached_value = x; }

    KLN3_base_frustum* frustum() const { return m_frustum; }
    void set_frustum(KLN3_base_frustum* f) { m_frustum = f; }
    double cached_value() const { return m_cached_value; }

    // The cached value plus the offset of the transform copy that the
    // context selects; the cached value alone without one.
    double value(const KLN3_g3_globals& g) const;
    // Moves the selected offset so that value(g) answers x; nothing when no
    // transform copy is selected.
    void set_value(const KLN3_g3_globals& g, double x);

private:
    KLN3_base_frustum* m_frustum;
    double m_cached_value = 0.0;
};

// The number of an equal-size group, tied to the host geometry that stands
// for its value.
class KLN3_API KLN3_equal_dimension_number : public KLN3_number {
public:
    KLN3_equal_dimension_number(KLN3_application_geometry* external, KLN3_base_frustum* frustum)
        : KLN3_number(frustum), m_external(external)
    {
    }
    KLN3_equal_dimension_number(const KLN3_equal_dimension_number& other)
        : KLN3_number(other), m_external(other.m_external)
    {
    }
    KLN3_equal_dimension_number& operator=(const KLN3_equal_dimension_number& other);
    ~KLN3_equal_dimension_number() override = default;

    KLN3_application_geometry* external() const { return m_external; }
    void set_external(KLN3_application_geometry* g) { m_external = g; }

    // The cached value becomes the host's start value of the group, or x
    // without a host geometry.
    void update_cache(KLN3_g3_globals& g, double x);
    // Hands the value to the host when the selected offset is more than ten
    // machine epsilons; a transform copy must be selected.
    void apply_transform(KLN3_g3_globals& g);
    void apply_changed_status(KLN3_g3_globals& g, KLN3_g_node_status old_status, KLN3_g_node_status new_status);

private:
    KLN3_application_geometry* m_external;
};

// The number of a variable node, tied to the host's variable (null for a
// variable the solver made).
class KLN3_API KLN3_variable : public KLN3_number, public KLN3_G3_GLOBALS_ACCESSOR {
public:
    KLN3_variable(KLN3_g3_globals& g, KLN3_application_variable* external, KLN3_base_frustum* frustum)
        : KLN3_number(frustum), KLN3_G3_GLOBALS_ACCESSOR(g), m_external(external)
    {
    }
    // The same context, fresh offsets, every field copied.
    KLN3_variable(const KLN3_variable& other);
    // The target's context receives the source's values (unless they are the
    // same variable), then the number, offsets included, and every field.
    KLN3_variable& operator=(const KLN3_variable& other);
    ~KLN3_variable() override = default;

    KLN3_application_variable* external() const { return m_external; }
    void set_application_pointer(KLN3_application_variable* v) { m_external = v; }
    // Its start value comes from the host.
    bool simple_variable() const { return m_simple; }
    void set_simple() { m_simple = true; }
    // Its value comes from the host's angle value.
    bool angle_variable() const { return m_angle; }
    void set_angle() { m_angle = true; }
    // The host's last answer to the angle value.
    KLN3_variable_angle_return angle_return() const { return m_angle_return; }
    // True while the cached value is the host's and the solved change lives
    // in the offsets.
    bool fresh() const { return m_fresh; }
    bool can_set_start_value() const { return m_simple && m_external; }

    // The value in the variable's own context: with the offsets while fresh,
    // the cached value alone once the solved value has been taken over. The
    // context argument is not read.
    double value(const KLN3_g3_globals&) const { return value(); }
    double value() const;
    // Reads the host's value of an angle or simple variable; the variable is
    // fresh again.
    void update_cache();
    void set_initial_value(double x);
    void initialise_angle_value();
    // The host's angle value, without changing the variable.
    KLN3_variable_angle_return angle_start_value(double* out);
    // Takes the solved value into the cached value.
    void update_internal_cached_value();
    // Hands a solved change to the host (setting changed), then takes the
    // solved value over unless the host keeps providing the value.
    void apply_transform(bool* changed);
    void apply_changed_status(KLN3_g_node_status old_status, KLN3_g_node_status new_status);

private:
    void read_angle_value();

    KLN3_application_variable* m_external;
    bool m_simple = false;
    bool m_angle = false;
    KLN3_variable_angle_return m_angle_return = KLN3_VARIABLE_ANGLE_VALUE;
    bool m_fresh = true;
};

#endif
