#ifndef KLN3_GEOMETRY_INTERNAL_DIMENSION_H
#define KLN3_GEOMETRY_INTERNAL_DIMENSION_H

// The dimensions that the solver makes itself (implied constraints, rigid
// angles, pattern values, contacts of the assembly library, copies). Each is
// described by an internal dimension: one interface of 72 operations, whose
// base answers that the dimension has no such property, and small aspect
// parts that answer groups of operations from their own fields. Every aspect
// derives virtually from KLN3_internal_dimension, so that a record combining
// several holds one interface part, with one tolerance context and one
// persistent flag. The assembly-motion library compiles some of these records
// into itself, so the order of the operations binds both libraries.

#include "common/utility/vector.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/base/globals.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/dimension_type.h"

class KLN3_copy_dimension;
class KLN3_d_node;
class KLN3_dd_help_point;
class KLN3_dimension_data;
class KLN3_dir_3d;
class KLN3_g_node;
class KLN3_geometry;
class KLN3_help_point;
class KLN3_int_dim_hprl;

// The half space of one end of an internal dimension.
enum KLN3_ihalf_space : int {
    KLN3_IHS_NONE = 0,
    KLN3_IHS_FIRST_POSITIVE = 1,
    KLN3_IHS_FIRST_NEGATIVE = 2,
    KLN3_IHS_SECOND_POSITIVE = 3,
    KLN3_IHS_SECOND_NEGATIVE = 4
};

// The pattern multipliers of a dimension.
using KLN3_multiplier_vector = Orvane::kln3::utility::v1::vector<int, 16>;

class KLN3_API KLN3_internal_dimension : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_internal_dimension(KLN3_g3_globals& g) : KLN3_G3_GLOBALS_ACCESSOR(g) {}
    KLN3_internal_dimension(const KLN3_internal_dimension&) = default;
    // The context receives the source's values; then the persistent flag.
    KLN3_internal_dimension& operator=(const KLN3_internal_dimension&) = default;

    virtual ~KLN3_internal_dimension();
    virtual bool a_copy_dimension() const { return false; }
    virtual KLN3_copy_dimension* copy_dimension() { return nullptr; }
    virtual bool has_value() const { return false; }
    virtual double value() const { return 0.0; }
    virtual void set_value(double) {}
    virtual void set_variable_value(double) {}
    virtual bool has_type() const { return false; }
    virtual dimension_type type() const { return static_cast<dimension_type>(0); }
    virtual KLN3_dimension_data* help_data() const { return nullptr; }
    virtual int what_help_points(KLN3_geometry*, KLN3_geometry*) { return 0; }
    virtual int n_help_points() const { return 0; }
    virtual bool help_point_available(bool) const { return false; }
    virtual bool help_parameter(KLN3_geometry*, double*, KLN3_vec_3d*, bool*) { return false; }
    virtual KLN3_vec_3d help_vector(bool) { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    virtual void set_help_point(bool, KLN3_help_point*, bool) {}
    virtual void set_help_vector(bool, const KLN3_vec_3d&) {}
    virtual void set_help_parameter(bool, double) {}
    virtual void set_help_uv_parameters(bool, double, double, KLN3_geometry*) {}
    virtual KLN3_dd_help_point* enquire_help_point(bool) { return nullptr; }
    virtual bool enquire_help_point(bool, KLN3_help_point*) { return false; }
    virtual double parameter_value(KLN3_geometry*) { return 0.0; }
    // Without a type the centre; otherwise by the type (see the .cpp).
    virtual KLN3_alias_type alias_type_of(bool first, KLN3_geometry* g);
    virtual void update_help_point(const KLN3_vec_3d&, KLN3_geometry*, bool) {}
    virtual bool has_alignment() const { return false; }
    virtual KLN3_alignment alignment() const { return KLN3_ALIGNMENT_NOT_SPECIFIED; }
    virtual KLN3_tan_alignment tan_alignment() const { return KLN3_TAN_ALIGNMENT_FREE; }
    virtual bool tan_alignment_current() const { return false; }
    virtual KLN3_ihalf_space half_space() const { return KLN3_IHS_NONE; }
    virtual KLN3_half_space raw_half_space(bool) { return KLN3_HALF_SPACE_NOT_SPECIFIED; }
    virtual KLN3_half_space cached_raw_half_space(KLN3_geometry*, bool) { return KLN3_HALF_SPACE_NOT_SPECIFIED; }
    virtual bool has_surface_orientation() const { return false; }
    virtual KLN3_surface_orientation surface_orientation() const { return KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED; }
    virtual KLN3_d_rigidity dimension_rigid() const { return KLN3_DIMENSION_RIGID; }
    virtual bool has_angle_axis() const { return false; }
    virtual KLN3_g_node* angle_axis() const { return nullptr; }
    virtual bool has_help_data() const { return false; }
    virtual bool help_uv_parameters(KLN3_geometry*, double*, double*, KLN3_geometry*) { return false; }
    virtual void reset_help_for_resolve(KLN3_geometry*) {}
    virtual void reset_help_points() {}
    virtual void re_init() {}
    virtual void init() {}
    virtual void toggle_with_start() {}
    virtual void toggle_with_inter() {}
    virtual void restore_to_pre_computed(bool) {}
    virtual void set_inter_from_current() {}
    virtual void reset_all_transforms() {}
    virtual void set_at_identity() {}
    virtual void reset_locked_help(KLN3_geometry*, int) {}
    virtual void output() {}
    virtual void use_dynamic_undo() {}
    virtual void add_curve_length_ref(KLN3_geometry*) {}
    virtual void remove_curve_length_ref(KLN3_geometry*) {}
    virtual int multiplier(int) const { return 0; }
    virtual int n_multiplier() const { return 0; }
    virtual KLN3_multiplier_vector multiplier_vec() const { return KLN3_multiplier_vector(); }
    virtual bool defines_relative_transform() const { return false; }
    virtual KLN3_help_points application_dimension_point(bool) { return KLN3_DIM_TO_HELP_POINT; }
    virtual bool internal_help_point_allowed(bool, bool*) { return false; }
    virtual KLN3_directed_type directed_distance(KLN3_dir_3d*, KLN3_g_node**) { return KLN3_NOT_DIRECTED; }
    virtual KLN3_directed_type directed_distance() { return KLN3_NOT_DIRECTED; }
    virtual bool can_be_directed_distance() { return false; }
    virtual bool tvhp() const { return false; }
    virtual bool reftvhp() const { return false; }
    virtual KLN3_int_dim_hprl* hprl() { return nullptr; }
    virtual KLN3_geometry* geom1() const { return nullptr; }
    virtual KLN3_geometry* geom2() const { return nullptr; }
    virtual KLN3_d_node* replaced() const { return nullptr; }
    virtual bool contact_constraint() const { return false; }
    virtual int spline_cp_index() const { return -1; }
    virtual void bounds(bool*, double*, bool*, double*) {}
    // A new record of the same class with the same values.
    virtual KLN3_internal_dimension* copy() const = 0;

    bool persistent() const { return m_persistent; }
    void set_persistent() { m_persistent = true; }

private:
    bool m_persistent = false;
};

// Type and value.
class KLN3_API KLN3_int_dim_tv : public virtual KLN3_internal_dimension {
public:
    KLN3_int_dim_tv(KLN3_g3_globals& g, dimension_type t, double v)
        : KLN3_internal_dimension(g), m_type(t), m_value(v)
    {
    }
    KLN3_int_dim_tv(const KLN3_int_dim_tv& o)
        : KLN3_internal_dimension(o), m_type(o.m_type), m_value(o.m_value)
    {
    }
    KLN3_int_dim_tv& operator=(const KLN3_int_dim_tv&) = default;
    ~KLN3_int_dim_tv() override = default;

    bool has_value() const override { return true; }
    double value() const override { return m_value; }
    void set_value(double v) override { m_value = v; }
    bool has_type() const override { return true; }
    dimension_type type() const override { return m_type; }
    KLN3_d_rigidity dimension_rigid() const override { return KLN3_DIMENSION_NON_RIGID; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tv(*this); }

private:
    dimension_type m_type;
    double m_value;
};

// The two geometries, not owned.
class KLN3_API KLN3_int_dim_g : public virtual KLN3_internal_dimension {
public:
    KLN3_int_dim_g(KLN3_g3_globals& g, KLN3_geometry* g1, KLN3_geometry* g2)
        : KLN3_internal_dimension(g), m_geometry1(g1), m_geometry2(g2)
    {
    }
    KLN3_int_dim_g(const KLN3_int_dim_g& o)
        : KLN3_internal_dimension(o), m_geometry1(o.m_geometry1), m_geometry2(o.m_geometry2)
    {
    }
    KLN3_int_dim_g& operator=(const KLN3_int_dim_g&) = default;
    ~KLN3_int_dim_g() override = default;

    KLN3_geometry* geom1() const override { return m_geometry1; }
    KLN3_geometry* geom2() const override { return m_geometry2; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_g(*this); }

    // Whether g is the first (second) geometry: the same host geometry, or
    // without one the same internal geometry.
    bool is_g1(const KLN3_geometry* g) const { return same_geometry(g, m_geometry1); }
    bool is_g2(const KLN3_geometry* g) const { return same_geometry(g, m_geometry2); }

private:
    static bool same_geometry(const KLN3_geometry* g, const KLN3_geometry* mine);

    KLN3_geometry* m_geometry1;
    KLN3_geometry* m_geometry2;
};

// Help points of its own at either end (owned; null when an end has none).
// A copy gets records of its own, made from the source's current values.
class KLN3_API KLN3_int_dim_hp : public KLN3_int_dim_g {
public:
    // Records for the ends whose help point is given, taken under the alias
    // types a1 and a2 of the geometries.
    KLN3_int_dim_hp(KLN3_g3_globals& g, KLN3_geometry* g1, KLN3_geometry* g2, KLN3_help_point* h1,
                    KLN3_help_point* h2, KLN3_alias_type a1 = KLN3_ALIAS_NONE,
                    KLN3_alias_type a2 = KLN3_ALIAS_NONE);
    KLN3_int_dim_hp(const KLN3_int_dim_hp& o);
    KLN3_int_dim_hp& operator=(const KLN3_int_dim_hp&) = delete;
    ~KLN3_int_dim_hp() override;

    int n_help_points() const override;
    bool help_point_available(bool first) const override { return record(first) != nullptr; }
    bool help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* mapped) override;
    KLN3_vec_3d help_vector(bool first) override;
    void set_help_point(bool first, KLN3_help_point* h, bool no_frame) override;
    void set_help_vector(bool first, const KLN3_vec_3d& p) override;
    void set_help_parameter(bool first, double t) override;
    void set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame) override;
    KLN3_dd_help_point* enquire_help_point(bool first) override { return record(first); }
    bool enquire_help_point(bool first, KLN3_help_point* h) override;
    double parameter_value(KLN3_geometry* g) override;
    void update_help_point(const KLN3_vec_3d& p, KLN3_geometry* g, bool first) override;
    bool has_help_data() const override { return true; }
    bool help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame) override;
    void reset_help_for_resolve(KLN3_geometry* g) override;
    void reset_help_points() override;
    void re_init() override { init(); }
    void init() override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    void restore_to_pre_computed(bool) override {}
    void set_inter_from_current() override;
    void reset_all_transforms() override;
    void set_at_identity() override;
    void reset_locked_help(KLN3_geometry*, int) override {}
    void output() override;
    void use_dynamic_undo() override;
    void add_curve_length_ref(KLN3_geometry* g) override;
    void remove_curve_length_ref(KLN3_geometry* g) override;
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_hp(*this); }

protected:
    // Hands the record of an end to the dimension, deleting the one it had.
    void set_help_point_record(bool first, KLN3_dd_help_point* r);

private:
    KLN3_dd_help_point* record(bool first) const { return first ? m_help_point1 : m_help_point2; }
    KLN3_geometry* end_geometry(bool first) const { return first ? geom1() : geom2(); }
    template <typename F>
    void for_each_record(F f)
    {
        if (m_help_point1)
            f(m_help_point1);
        if (m_help_point2)
            f(m_help_point2);
    }

    KLN3_dd_help_point* m_help_point1 = nullptr;
    KLN3_dd_help_point* m_help_point2 = nullptr;
};

// Type, value and help points of its own.
class KLN3_API KLN3_int_dim_tvhp : public KLN3_int_dim_tv, public KLN3_int_dim_hp {
public:
    KLN3_int_dim_tvhp(KLN3_g3_globals& g, dimension_type t, double v, KLN3_geometry* g1, KLN3_geometry* g2,
                      KLN3_help_point* h1, KLN3_help_point* h2)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, v), KLN3_int_dim_hp(g, g1, g2, h1, h2)
    {
    }
    KLN3_int_dim_tvhp(const KLN3_int_dim_tvhp& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_hp(o)
    {
    }
    ~KLN3_int_dim_tvhp() override = default;

    bool tvhp() const override { return true; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvhp(*this); }
};

// Type, value and pattern multipliers.
class KLN3_API KLN3_int_dim_pat : public KLN3_int_dim_tv {
public:
    KLN3_int_dim_pat(KLN3_g3_globals& g, dimension_type t, const KLN3_multiplier_vector& m)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, 0.0), m_multipliers(m)
    {
    }
    // A single multiplier.
    KLN3_int_dim_pat(KLN3_g3_globals& g, dimension_type t, int m)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, 0.0), m_multipliers(1)
    {
        m_multipliers[0] = m;
    }
    KLN3_int_dim_pat(const KLN3_int_dim_pat& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), m_multipliers(o.m_multipliers)
    {
    }
    KLN3_int_dim_pat& operator=(const KLN3_int_dim_pat&) = default;
    ~KLN3_int_dim_pat() override = default;

    // Element i; the caller keeps i below n_multiplier().
    int multiplier(int i) const override { return m_multipliers[i]; }
    int n_multiplier() const override { return m_multipliers.size(); }
    KLN3_multiplier_vector multiplier_vec() const override { return m_multipliers; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_pat(*this); }

private:
    KLN3_multiplier_vector m_multipliers;
};

// Type, value and whether the dimension defines a relative transform.
class KLN3_API KLN3_int_dim_ert : public KLN3_int_dim_tv {
public:
    KLN3_int_dim_ert(KLN3_g3_globals& g, dimension_type t, bool defines)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, 0.0), m_defines(defines)
    {
    }
    KLN3_int_dim_ert(const KLN3_int_dim_ert& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), m_defines(o.m_defines)
    {
    }
    KLN3_int_dim_ert& operator=(const KLN3_int_dim_ert&) = default;
    ~KLN3_int_dim_ert() override = default;

    bool defines_relative_transform() const override { return m_defines; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_ert(*this); }

private:
    bool m_defines;
};

// The mark of a contact constraint of the assembly library.
class KLN3_API KLN3_contact_constraint : public virtual KLN3_internal_dimension {
public:
    explicit KLN3_contact_constraint(KLN3_g3_globals& g) : KLN3_internal_dimension(g) {}
    KLN3_contact_constraint(const KLN3_contact_constraint& o) : KLN3_internal_dimension(o) {}
    KLN3_contact_constraint& operator=(const KLN3_contact_constraint&) = default;
    ~KLN3_contact_constraint() override = default;

    bool contact_constraint() const override { return true; }
    KLN3_internal_dimension* copy() const override { return new KLN3_contact_constraint(*this); }
};

class KLN3_API KLN3_rnv_dim_tv : public KLN3_int_dim_tv, public KLN3_contact_constraint {
public:
    KLN3_rnv_dim_tv(KLN3_g3_globals& g, dimension_type t, double v)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, v), KLN3_contact_constraint(g)
    {
    }
    KLN3_rnv_dim_tv(const KLN3_rnv_dim_tv& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_contact_constraint(o)
    {
    }
    KLN3_rnv_dim_tv& operator=(const KLN3_rnv_dim_tv&) = default;
    ~KLN3_rnv_dim_tv() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_rnv_dim_tv(*this); }
};

class KLN3_API KLN3_rnv_dim_tvhp : public KLN3_int_dim_tvhp, public KLN3_contact_constraint {
public:
    KLN3_rnv_dim_tvhp(KLN3_g3_globals& g, dimension_type t, double v, KLN3_geometry* g1, KLN3_geometry* g2,
                      KLN3_help_point* h1, KLN3_help_point* h2)
        : KLN3_internal_dimension(g), KLN3_int_dim_tvhp(g, t, v, g1, g2, h1, h2), KLN3_contact_constraint(g)
    {
    }
    KLN3_rnv_dim_tvhp(const KLN3_rnv_dim_tvhp& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tvhp(o), KLN3_contact_constraint(o)
    {
    }
    ~KLN3_rnv_dim_tvhp() override = default;

    // A contact binds the whole geometries at both ends.
    KLN3_alias_type alias_type_of(bool, KLN3_geometry*) override { return KLN3_ALIAS_NONE; }
    KLN3_internal_dimension* copy() const override { return new KLN3_rnv_dim_tvhp(*this); }
};

// The alignment that was asked for.
class KLN3_API KLN3_int_dim_a : public virtual KLN3_internal_dimension {
public:
    KLN3_int_dim_a(KLN3_g3_globals& g, KLN3_alignment a) : KLN3_internal_dimension(g), m_alignment(a) {}
    KLN3_int_dim_a(const KLN3_int_dim_a& o) : KLN3_internal_dimension(o), m_alignment(o.m_alignment) {}
    KLN3_int_dim_a& operator=(const KLN3_int_dim_a&) = default;
    ~KLN3_int_dim_a() override = default;

    bool has_alignment() const override { return true; }
    KLN3_alignment alignment() const override { return m_alignment; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_a(*this); }

private:
    KLN3_alignment m_alignment;
};

// The rigidity of the dimension.
class KLN3_API KLN3_int_dim_r : public virtual KLN3_internal_dimension {
public:
    KLN3_int_dim_r(KLN3_g3_globals& g, KLN3_d_rigidity r) : KLN3_internal_dimension(g), m_rigidity(r) {}
    KLN3_int_dim_r(const KLN3_int_dim_r& o) : KLN3_internal_dimension(o), m_rigidity(o.m_rigidity) {}
    KLN3_int_dim_r& operator=(const KLN3_int_dim_r&) = default;
    ~KLN3_int_dim_r() override = default;

    KLN3_d_rigidity dimension_rigid() const override { return m_rigidity; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_r(*this); }

private:
    KLN3_d_rigidity m_rigidity;
};

// Help points borrowed from another dimension's data (not owned; it must
// outlive this record). Every help-point question is passed on to it.
class KLN3_API KLN3_int_dim_p : public virtual KLN3_internal_dimension {
public:
    // Built on d's tolerance context.
    explicit KLN3_int_dim_p(KLN3_dimension_data* d);
    KLN3_int_dim_p(const KLN3_int_dim_p& o) : KLN3_internal_dimension(o), m_help_data(o.m_help_data) {}
    KLN3_int_dim_p& operator=(const KLN3_int_dim_p&) = default;
    ~KLN3_int_dim_p() override = default;

    KLN3_dimension_data* help_data() const override { return m_help_data; }
    bool has_help_data() const override { return true; }
    int n_help_points() const override;
    bool help_point_available(bool first) const override;
    bool help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* mapped) override;
    KLN3_vec_3d help_vector(bool first) override;
    void set_help_point(bool first, KLN3_help_point* h, bool no_frame) override;
    void set_help_vector(bool first, const KLN3_vec_3d& p) override;
    void set_help_parameter(bool first, double t) override;
    void set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame) override;
    KLN3_dd_help_point* enquire_help_point(bool first) override;
    bool enquire_help_point(bool first, KLN3_help_point* h) override;
    double parameter_value(KLN3_geometry* g) override;
    void update_help_point(const KLN3_vec_3d& p, KLN3_geometry* g, bool first) override;
    bool help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame) override;
    void use_dynamic_undo() override;
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_p(*this); }

private:
    KLN3_dimension_data* m_help_data;
};

// The alias types under which the two ends are taken.
class KLN3_API KLN3_int_dim_l : public virtual KLN3_internal_dimension {
public:
    KLN3_int_dim_l(KLN3_g3_globals& g, KLN3_alias_type a1, KLN3_alias_type a2)
        : KLN3_internal_dimension(g), m_alias_type1(a1), m_alias_type2(a2)
    {
    }
    KLN3_int_dim_l(const KLN3_int_dim_l& o)
        : KLN3_internal_dimension(o), m_alias_type1(o.m_alias_type1), m_alias_type2(o.m_alias_type2)
    {
    }
    KLN3_int_dim_l& operator=(const KLN3_int_dim_l&) = default;
    ~KLN3_int_dim_l() override = default;

    // The stored alias type of the end; the geometry is not looked at.
    KLN3_alias_type alias_type_of(bool first, KLN3_geometry*) override
    {
        return first ? m_alias_type1 : m_alias_type2;
    }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_l(*this); }

private:
    KLN3_alias_type m_alias_type1;
    KLN3_alias_type m_alias_type2;
};

// A constraint added with an alignment (value 0).
class KLN3_API KLN3_int_dim_tva : public KLN3_int_dim_tv, public KLN3_int_dim_a {
public:
    KLN3_int_dim_tva(KLN3_g3_globals& g, dimension_type t, KLN3_alignment a)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, 0.0), KLN3_int_dim_a(g, a)
    {
    }
    // Type, value and alignment. The shared internal-dimension part is
    // built once, by the most-derived object, whatever most_derived says.
    KLN3_int_dim_tva(KLN3_g3_globals& g, dimension_type t, double v, KLN3_alignment a, bool most_derived)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, v), KLN3_int_dim_a(g, a)
    {
        (void)most_derived;
    }
    KLN3_int_dim_tva(const KLN3_int_dim_tva& o) : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_a(o)
    {
    }
    KLN3_int_dim_tva& operator=(const KLN3_int_dim_tva&) = default;
    ~KLN3_int_dim_tva() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tva(*this); }
};

// A dimension added with a value and a rigidity.
class KLN3_API KLN3_int_dim_tvr : public KLN3_int_dim_tv, public KLN3_int_dim_r {
public:
    KLN3_int_dim_tvr(KLN3_g3_globals& g, dimension_type t, double v, KLN3_d_rigidity r)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, v), KLN3_int_dim_r(g, r)
    {
    }
    KLN3_int_dim_tvr(const KLN3_int_dim_tvr& o) : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_r(o)
    {
    }
    KLN3_int_dim_tvr& operator=(const KLN3_int_dim_tvr&) = default;
    ~KLN3_int_dim_tvr() override = default;

    KLN3_d_rigidity dimension_rigid() const override { return KLN3_int_dim_r::dimension_rigid(); }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvr(*this); }
};

// Type and value with the help points of another dimension's data.
class KLN3_API KLN3_int_dim_tvp : public KLN3_int_dim_tv, public KLN3_int_dim_p {
public:
    KLN3_int_dim_tvp(dimension_type t, double v, KLN3_dimension_data* d);
    KLN3_int_dim_tvp(const KLN3_int_dim_tvp& o) : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_p(o)
    {
    }
    KLN3_int_dim_tvp& operator=(const KLN3_int_dim_tvp&) = default;
    ~KLN3_int_dim_tvp() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvp(*this); }
};

// A constraint that reuses an existing dimension's help points, with the
// alias types of its two ends (value 0, on the help data's context).
class KLN3_API KLN3_int_dim_tvlp : public KLN3_int_dim_tvp, public KLN3_int_dim_l {
public:
    KLN3_int_dim_tvlp(dimension_type t, KLN3_dimension_data* d, KLN3_alias_type a1, KLN3_alias_type a2);
    KLN3_int_dim_tvlp(const KLN3_int_dim_tvlp& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tvp(o), KLN3_int_dim_l(o)
    {
    }
    KLN3_int_dim_tvlp& operator=(const KLN3_int_dim_tvlp&) = default;
    ~KLN3_int_dim_tvlp() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvlp(*this); }
};

// One internal half space: the end it belongs to and its side.
class KLN3_API KLN3_int_dim_h : public virtual KLN3_internal_dimension {
public:
    KLN3_int_dim_h(KLN3_g3_globals& g, KLN3_ihalf_space h) : KLN3_internal_dimension(g), m_half_space(h) {}
    KLN3_int_dim_h(const KLN3_int_dim_h& o) : KLN3_internal_dimension(o), m_half_space(o.m_half_space) {}
    KLN3_int_dim_h& operator=(const KLN3_int_dim_h&) = default;
    ~KLN3_int_dim_h() override = default;

    KLN3_ihalf_space half_space() const override { return m_half_space; }
    // The side stored for the asked end; the geometry is not looked at.
    KLN3_half_space cached_raw_half_space(KLN3_geometry*, bool first) override;
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_h(*this); }

private:
    KLN3_ihalf_space m_half_space;
};

// A half space at each end.
class KLN3_API KLN3_int_dim_hh : public virtual KLN3_internal_dimension {
public:
    KLN3_int_dim_hh(KLN3_g3_globals& g, KLN3_half_space h1, KLN3_half_space h2)
        : KLN3_internal_dimension(g), m_half_space1(h1), m_half_space2(h2)
    {
    }
    KLN3_int_dim_hh(const KLN3_int_dim_hh& o)
        : KLN3_internal_dimension(o), m_half_space1(o.m_half_space1), m_half_space2(o.m_half_space2)
    {
    }
    KLN3_int_dim_hh& operator=(const KLN3_int_dim_hh&) = default;
    ~KLN3_int_dim_hh() override = default;

    KLN3_half_space cached_raw_half_space(KLN3_geometry*, bool first) override
    {
        return first ? m_half_space1 : m_half_space2;
    }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_hh(*this); }

private:
    KLN3_half_space m_half_space1;
    KLN3_half_space m_half_space2;
};

// The orientation of two surfaces that was asked for.
class KLN3_API KLN3_int_dim_so : public virtual KLN3_internal_dimension {
public:
    KLN3_int_dim_so(KLN3_g3_globals& g, KLN3_surface_orientation o)
        : KLN3_internal_dimension(g), m_surface_orientation(o)
    {
    }
    KLN3_int_dim_so(const KLN3_int_dim_so& o)
        : KLN3_internal_dimension(o), m_surface_orientation(o.m_surface_orientation)
    {
    }
    KLN3_int_dim_so& operator=(const KLN3_int_dim_so&) = default;
    ~KLN3_int_dim_so() override = default;

    bool has_surface_orientation() const override { return true; }
    KLN3_surface_orientation surface_orientation() const override { return m_surface_orientation; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_so(*this); }

private:
    KLN3_surface_orientation m_surface_orientation;
};

// The axis node about which an angle is measured (not owned).
class KLN3_API KLN3_int_dim_x : public virtual KLN3_internal_dimension {
public:
    KLN3_int_dim_x(KLN3_g3_globals& g, KLN3_g_node* axis) : KLN3_internal_dimension(g), m_axis(axis) {}
    KLN3_int_dim_x(const KLN3_int_dim_x& o) : KLN3_internal_dimension(o), m_axis(o.m_axis) {}
    KLN3_int_dim_x& operator=(const KLN3_int_dim_x&) = default;
    ~KLN3_int_dim_x() override = default;

    bool has_angle_axis() const override { return true; }
    KLN3_g_node* angle_axis() const override { return m_axis; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_x(*this); }

private:
    KLN3_g_node* m_axis;
};

// A value with an alignment and one internal half space.
class KLN3_API KLN3_int_dim_tvah : public KLN3_int_dim_tv, public KLN3_int_dim_h, public KLN3_int_dim_a {
public:
    KLN3_int_dim_tvah(KLN3_g3_globals& g, dimension_type t, double v, KLN3_alignment a, KLN3_ihalf_space h)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, v), KLN3_int_dim_h(g, h), KLN3_int_dim_a(g, a)
    {
    }
    KLN3_int_dim_tvah(const KLN3_int_dim_tvah& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_h(o), KLN3_int_dim_a(o)
    {
    }
    ~KLN3_int_dim_tvah() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvah(*this); }
};

// A value with an alignment, a half space at each end and the alias types of
// the ends.
class KLN3_API KLN3_int_dim_tvahhl : public KLN3_int_dim_tv,
                                     public KLN3_int_dim_hh,
                                     public KLN3_int_dim_a,
                                     public KLN3_int_dim_l {
public:
    KLN3_int_dim_tvahhl(KLN3_g3_globals& g, dimension_type t, double v, KLN3_alignment a, KLN3_half_space h1,
                        KLN3_half_space h2, KLN3_alias_type a1, KLN3_alias_type a2)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, v), KLN3_int_dim_hh(g, h1, h2), KLN3_int_dim_a(g, a),
          KLN3_int_dim_l(g, a1, a2)
    {
    }
    KLN3_int_dim_tvahhl(const KLN3_int_dim_tvahhl& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_hh(o), KLN3_int_dim_a(o), KLN3_int_dim_l(o)
    {
    }
    ~KLN3_int_dim_tvahhl() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvahhl(*this); }
};

// A constraint between two geometries with an alignment and the alias types
// of the ends (value 0, on the first geometry's context).
class KLN3_API KLN3_int_dim_tval : public KLN3_int_dim_tv,
                                   public KLN3_int_dim_a,
                                   public KLN3_int_dim_l,
                                   public KLN3_int_dim_g {
public:
    KLN3_int_dim_tval(dimension_type t, KLN3_alignment a, KLN3_alias_type a1, KLN3_alias_type a2, KLN3_geometry* g1,
                      KLN3_geometry* g2);
    KLN3_int_dim_tval(const KLN3_int_dim_tval& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_a(o), KLN3_int_dim_l(o), KLN3_int_dim_g(o)
    {
    }
    ~KLN3_int_dim_tval() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tval(*this); }
};

// A dimension between two geometries with the alias types of the ends (on the
// first geometry's context).
class KLN3_API KLN3_int_dim_tvl : public KLN3_int_dim_tv, public KLN3_int_dim_l, public KLN3_int_dim_g {
public:
    KLN3_int_dim_tvl(dimension_type t, double v, KLN3_alias_type a1, KLN3_alias_type a2, KLN3_geometry* g1,
                     KLN3_geometry* g2);
    KLN3_int_dim_tvl(const KLN3_int_dim_tvl& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_l(o), KLN3_int_dim_g(o)
    {
    }
    ~KLN3_int_dim_tvl() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvl(*this); }
};

// A constraint with a surface orientation (value 0).
class KLN3_API KLN3_int_dim_tvso : public KLN3_int_dim_tv, public KLN3_int_dim_so {
public:
    KLN3_int_dim_tvso(KLN3_g3_globals& g, dimension_type t, KLN3_surface_orientation o)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, 0.0), KLN3_int_dim_so(g, o)
    {
    }
    KLN3_int_dim_tvso(const KLN3_int_dim_tvso& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_so(o)
    {
    }
    ~KLN3_int_dim_tvso() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvso(*this); }
};

// A constraint between two geometries with a surface orientation and the
// alias types of the ends (value 0, on the first geometry's context).
class KLN3_API KLN3_int_dim_tvsol : public KLN3_int_dim_tv,
                                    public KLN3_int_dim_so,
                                    public KLN3_int_dim_l,
                                    public KLN3_int_dim_g {
public:
    KLN3_int_dim_tvsol(dimension_type t, KLN3_surface_orientation o, KLN3_alias_type a1, KLN3_alias_type a2,
                       KLN3_geometry* g1, KLN3_geometry* g2);
    KLN3_int_dim_tvsol(const KLN3_int_dim_tvsol& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_so(o), KLN3_int_dim_l(o), KLN3_int_dim_g(o)
    {
    }
    ~KLN3_int_dim_tvsol() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvsol(*this); }
};

// A dimension between the planes of two geometries.
class KLN3_API KLN3_int_dim_tvpl : public KLN3_int_dim_tv {
public:
    KLN3_int_dim_tvpl(KLN3_g3_globals& g, dimension_type t, double v)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, v)
    {
    }
    KLN3_int_dim_tvpl(const KLN3_int_dim_tvpl& o) : KLN3_internal_dimension(o), KLN3_int_dim_tv(o) {}
    ~KLN3_int_dim_tvpl() override = default;

    KLN3_alias_type alias_type_of(bool, KLN3_geometry*) override { return KLN3_ALIAS_PLANE; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvpl(*this); }
};

// An angle about an axis node (on the node's context).
class KLN3_API KLN3_int_dim_tvx : public KLN3_int_dim_x, public KLN3_int_dim_tv {
public:
    KLN3_int_dim_tvx(KLN3_g_node* axis, dimension_type t, double v);
    KLN3_int_dim_tvx(const KLN3_int_dim_tvx& o) : KLN3_internal_dimension(o), KLN3_int_dim_x(o), KLN3_int_dim_tv(o)
    {
    }
    ~KLN3_int_dim_tvx() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvx(*this); }
};

// An angle about an axis node with a rigidity.
class KLN3_API KLN3_int_dim_tvrx : public KLN3_int_dim_x, public KLN3_int_dim_tv, public KLN3_int_dim_r {
public:
    KLN3_int_dim_tvrx(KLN3_g_node* axis, dimension_type t, KLN3_d_rigidity r, double v);
    KLN3_int_dim_tvrx(const KLN3_int_dim_tvrx& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_x(o), KLN3_int_dim_tv(o), KLN3_int_dim_r(o)
    {
    }
    ~KLN3_int_dim_tvrx() override = default;

    KLN3_d_rigidity dimension_rigid() const override { return KLN3_int_dim_r::dimension_rigid(); }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvrx(*this); }
};

// The coincidence of a geometry with a control point of a spline (type 115,
// on the first geometry's context).
class KLN3_API KLN3_int_dim_cp : public KLN3_int_dim_g {
public:
    KLN3_int_dim_cp(KLN3_geometry* g1, KLN3_geometry* g2, int control_point);
    KLN3_int_dim_cp(const KLN3_int_dim_cp& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_g(o), m_control_point(o.m_control_point)
    {
    }
    ~KLN3_int_dim_cp() override = default;

    dimension_type type() const override { return static_cast<dimension_type>(115); }
    int spline_cp_index() const override { return m_control_point; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_cp(*this); }

private:
    int m_control_point;
};

// A value with the alias types of the ends, a half space at each end and a
// rigidity.
class KLN3_API KLN3_int_dim_tvlhhr : public KLN3_int_dim_tv,
                                     public KLN3_int_dim_l,
                                     public KLN3_int_dim_hh,
                                     public KLN3_int_dim_r {
public:
    KLN3_int_dim_tvlhhr(KLN3_g3_globals& g, dimension_type t, double v, KLN3_alias_type a1, KLN3_alias_type a2,
                        KLN3_half_space h1, KLN3_half_space h2, KLN3_d_rigidity r)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, t, v), KLN3_int_dim_l(g, a1, a2), KLN3_int_dim_hh(g, h1, h2),
          KLN3_int_dim_r(g, r)
    {
    }
    KLN3_int_dim_tvlhhr(const KLN3_int_dim_tvlhhr& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_l(o), KLN3_int_dim_hh(o), KLN3_int_dim_r(o)
    {
    }
    ~KLN3_int_dim_tvlhhr() override = default;

    KLN3_d_rigidity dimension_rigid() const override { return KLN3_int_dim_r::dimension_rigid(); }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvlhhr(*this); }
};

// Type, value, help points of its own and an alignment (on the first
// geometry's context).
class KLN3_API KLN3_int_dim_tvhpa : public KLN3_int_dim_tv, public KLN3_int_dim_hp, public KLN3_int_dim_a {
public:
    KLN3_int_dim_tvhpa(dimension_type t, double v, KLN3_geometry* g1, KLN3_geometry* g2, KLN3_help_point* h1,
                       KLN3_help_point* h2, KLN3_alignment a);
    KLN3_int_dim_tvhpa(const KLN3_int_dim_tvhpa& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_hp(o), KLN3_int_dim_a(o)
    {
    }
    ~KLN3_int_dim_tvhpa() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvhpa(*this); }
};

// Type, value, help points of its own (taken on the geometries themselves)
// and the alias types of the ends.
class KLN3_API KLN3_int_dim_tvhpl : public KLN3_int_dim_tv, public KLN3_int_dim_hp, public KLN3_int_dim_l {
public:
    KLN3_int_dim_tvhpl(dimension_type t, double v, KLN3_geometry* g1, KLN3_geometry* g2, KLN3_alias_type a1,
                       KLN3_alias_type a2, KLN3_help_point* h1, KLN3_help_point* h2);
    KLN3_int_dim_tvhpl(const KLN3_int_dim_tvhpl& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_hp(o), KLN3_int_dim_l(o)
    {
    }
    ~KLN3_int_dim_tvhpl() override = default;

    bool tvhp() const override { return true; }
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvhpl(*this); }
};

// Help points whose parameters are read again from a linked dimension's
// data (not owned) when the help points are reset.
class KLN3_API KLN3_int_dim_hprl : public KLN3_int_dim_hp, public KLN3_int_dim_l {
public:
    KLN3_int_dim_hprl(KLN3_g3_globals& g, KLN3_geometry* g1, KLN3_alias_type a1, bool linked1, KLN3_help_point* h1,
                      KLN3_geometry* g2, KLN3_alias_type a2, bool linked2, KLN3_help_point* h2,
                      KLN3_dimension_data* linked_data);
    KLN3_int_dim_hprl(const KLN3_int_dim_hprl& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_hp(o), KLN3_int_dim_l(o), m_linked_data(o.m_linked_data),
          m_linked1(o.m_linked1), m_linked2(o.m_linked2)
    {
    }
    ~KLN3_int_dim_hprl() override = default;

    KLN3_int_dim_hprl* hprl() override { return this; }
    void reset_help_points() override;
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_hprl(*this); }

    KLN3_dimension_data* linked_data() const { return m_linked_data; }
    bool linked(bool first) const { return first ? m_linked1 : m_linked2; }

private:
    KLN3_dimension_data* m_linked_data;
    bool m_linked1;
    bool m_linked2;
};

// Type and value with linked help points.
class KLN3_API KLN3_int_dim_tvhprl : public KLN3_int_dim_tv, public KLN3_int_dim_hprl {
public:
    KLN3_int_dim_tvhprl(dimension_type t, double v, KLN3_geometry* g1, KLN3_alias_type a1, bool linked1,
                        KLN3_help_point* h1, KLN3_geometry* g2, KLN3_alias_type a2, bool linked2,
                        KLN3_help_point* h2, KLN3_dimension_data* linked_data);
    KLN3_int_dim_tvhprl(const KLN3_int_dim_tvhprl& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_hprl(o)
    {
    }
    ~KLN3_int_dim_tvhprl() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvhprl(*this); }
};

// Help points borrowed from two other dimensions' data (not owned): end1
// (end2) names the end of the first (second) data that stands for this
// dimension's first (second) end, true for that data's first end.
class KLN3_API KLN3_int_dim_pp : public KLN3_int_dim_g {
public:
    KLN3_int_dim_pp(KLN3_g3_globals& g, KLN3_geometry* g1, KLN3_geometry* g2, KLN3_dimension_data* d1,
                    KLN3_dimension_data* d2, bool end1, bool end2)
        : KLN3_internal_dimension(g), KLN3_int_dim_g(g, g1, g2), m_help_data1(d1), m_help_data2(d2), m_end1(end1),
          m_end2(end2)
    {
    }
    KLN3_int_dim_pp(const KLN3_int_dim_pp& o) = default;
    ~KLN3_int_dim_pp() override = default;

    KLN3_dimension_data* help_data() const override { return m_help_data1; }
    bool has_help_data() const override { return true; }
    int n_help_points() const override;
    bool help_point_available(bool first) const override;
    bool help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* mapped) override;
    KLN3_vec_3d help_vector(bool first) override;
    void set_help_point(bool first, KLN3_help_point* h, bool no_frame) override;
    void set_help_vector(bool first, const KLN3_vec_3d& p) override;
    void set_help_parameter(bool first, double t) override;
    void set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame) override;
    KLN3_dd_help_point* enquire_help_point(bool first) override;
    bool enquire_help_point(bool first, KLN3_help_point* h) override;
    double parameter_value(KLN3_geometry* g) override;
    void update_help_point(const KLN3_vec_3d& p, KLN3_geometry* g, bool first) override;
    bool help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame) override;
    void use_dynamic_undo() override;
    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_pp(*this); }

private:
    KLN3_dimension_data* data_of(bool first) const { return first ? m_help_data1 : m_help_data2; }
    bool end_of(bool first) const { return first ? m_end1 : m_end2; }

    KLN3_dimension_data* m_help_data1;
    KLN3_dimension_data* m_help_data2;
    bool m_end1;
    bool m_end2;
};

// Type and value with the help points of two other dimensions (on the
// first geometry's context).
class KLN3_API KLN3_int_dim_tvpp : public KLN3_int_dim_tv, public KLN3_int_dim_pp {
public:
    KLN3_int_dim_tvpp(dimension_type t, double v, KLN3_geometry* g1, KLN3_geometry* g2, KLN3_dimension_data* d1,
                      KLN3_dimension_data* d2, bool end1, bool end2);
    KLN3_int_dim_tvpp(const KLN3_int_dim_tvpp& o) : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_pp(o)
    {
    }
    ~KLN3_int_dim_tvpp() override = default;

    KLN3_internal_dimension* copy() const override { return new KLN3_int_dim_tvpp(*this); }
};

// The copy of a host dimension: it answers from that dimension's data (not
// owned), between geometries of its own.
class KLN3_API KLN3_copy_dimension : public KLN3_internal_dimension {
public:
    KLN3_copy_dimension(KLN3_dimension_data* data, KLN3_geometry* g1, KLN3_geometry* g2);
    KLN3_copy_dimension(const KLN3_copy_dimension& o) = default;
    ~KLN3_copy_dimension() override = default;

    bool a_copy_dimension() const override { return true; }
    KLN3_copy_dimension* copy_dimension() override { return this; }
    bool has_value() const override;
    double value() const override;
    void set_variable_value(double x) override;
    bool has_type() const override { return true; }
    dimension_type type() const override;
    KLN3_dimension_data* help_data() const override { return m_data; }
    int n_help_points() const override;
    bool help_point_available(bool first) const override;
    bool help_parameter(KLN3_geometry* g, double* t, KLN3_vec_3d* point, bool* mapped) override;
    KLN3_vec_3d help_vector(bool first) override;
    void set_help_point(bool first, KLN3_help_point* h, bool no_frame) override;
    void set_help_vector(bool first, const KLN3_vec_3d& p) override;
    void set_help_parameter(bool first, double t) override;
    void set_help_uv_parameters(bool first, double u, double v, KLN3_geometry* frame) override;
    KLN3_dd_help_point* enquire_help_point(bool first) override;
    bool enquire_help_point(bool first, KLN3_help_point* h) override;
    double parameter_value(KLN3_geometry* g) override;
    KLN3_alias_type alias_type_of(bool first, KLN3_geometry*) override;
    void update_help_point(const KLN3_vec_3d& p, KLN3_geometry* g, bool first) override;
    bool has_alignment() const override;
    KLN3_alignment alignment() const override;
    KLN3_tan_alignment tan_alignment() const override;
    bool tan_alignment_current() const override;
    KLN3_ihalf_space half_space() const override;
    KLN3_half_space raw_half_space(bool first) override;
    KLN3_half_space cached_raw_half_space(KLN3_geometry* g, bool first) override;
    bool has_surface_orientation() const override;
    KLN3_surface_orientation surface_orientation() const override;
    KLN3_d_rigidity dimension_rigid() const override;
    bool has_angle_axis() const override;
    KLN3_g_node* angle_axis() const override;
    bool has_help_data() const override { return true; }
    bool help_uv_parameters(KLN3_geometry* g, double* u, double* v, KLN3_geometry* frame) override;
    void reset_locked_help(KLN3_geometry* g, int i) override;
    void use_dynamic_undo() override;
    int multiplier(int i) const override;
    int n_multiplier() const override;
    KLN3_multiplier_vector multiplier_vec() const override;
    KLN3_help_points application_dimension_point(bool first) override;
    bool internal_help_point_allowed(bool first, bool* internal) override;
    KLN3_directed_type directed_distance(KLN3_dir_3d* d, KLN3_g_node** g) override;
    KLN3_directed_type directed_distance() override;
    bool can_be_directed_distance() override;
    KLN3_geometry* geom1() const override { return m_geometry1; }
    KLN3_geometry* geom2() const override { return m_geometry2; }
    void bounds(bool* has_lower, double* lower, bool* has_upper, double* upper) override;
    KLN3_internal_dimension* copy() const override { return new KLN3_copy_dimension(*this); }

    KLN3_dimension_data* data() const { return m_data; }

private:
    KLN3_dimension_data* m_data;
    KLN3_geometry* m_geometry1;
    KLN3_geometry* m_geometry2;
};

#endif
