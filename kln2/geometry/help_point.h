#ifndef KLN2_GEOMETRY_HELP_POINT_H
#define KLN2_GEOMETRY_HELP_POINT_H

// Help points: the places on geometries where dimensions act. A help
// parameter is a curve parameter (ellipses, parametric curves, splines,
// conics, offset curves); a help vector is a position (points, lines,
// circles, patterns). Beside its base value a help point keeps four
// offsets, one per transform copy of its geometry; a read with offsets
// under status s returns the base value plus the offset that s selects
// (index 0 for statuses 0, 1, 4; 1 for 3; 2 for 2, 5, 6; 3 for 7, 8, 9), plus
// the layer offset (offset 1) under the layered statuses 4, 5 and 8. Under
// status 0 a read returns the base value. The parameter read alone differs
// under statuses 6 and 9: it subtracts offset 0.
//
// KLN2_help_point is the base class and also a wrapper that owns one entity
// and forwards to it. The copy entities remember their source, so that a
// numerical solve can work on copies and write its results back.

#include "kln2/util/vec2.h"

#include <cstdint>

class KLN2_geometry;
class KLN2_g2_globals;
class KLN2_flag_pool;
class KLN2_help_vector;
class KLN2_help_parameter;
class KLN2_help_point_position_cache;
class KLN2_manager_globals;

// e = fmod(x - low, high - low); e += high - low when e <= -tolerance;
// answers e + low.
double KLN2_periodic_reduce(double x, double tolerance, double high, double low);

class KLN2_help_point {
public:
    // A wrapper with the entity that the geometry's type calls for: a help
    // vector for types 0, 1, 2, 10; a help parameter at 0 (unwrapped when
    // asked) for types 3, 4, 5, 6, 16, 17; none for other types.
    KLN2_help_point(KLN2_geometry* geometry, bool unwrapped, KLN2_flag_pool* mark_pool);
    KLN2_help_point& operator=(const KLN2_help_point&) = delete;

    // Slot order binds the help point kinds.
    // Deletes the entity and detaches the position cache.
    virtual ~KLN2_help_point();
    virtual KLN2_help_point* clone() const;
    virtual QTW_vec2& position(QTW_vec2& out, const KLN2_g2_globals* g, bool apply_offsets) const;
    virtual double parameter(const KLN2_g2_globals* g, bool apply_offsets) const;
    virtual void assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other);
    virtual void assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other, int extra);
    virtual void reposition(const QTW_vec2& target, const KLN2_g2_globals* g);
    virtual void set_bounded_parameter(double x);
    virtual bool is_help_vector() const;
    virtual bool is_help_parameter() const;
    virtual bool is_unwrapped() const;
    virtual void set_unwrapped();
    virtual bool is_placed() const { return placed == 1 || placed_again == 1; }
    virtual int help_tag() const;
    virtual void set_help_tag(int tag);
    virtual double bound_value(double x) const { return x; }
    virtual KLN2_help_vector* as_help_vector();
    virtual const KLN2_help_vector* as_help_vector() const;
    virtual KLN2_help_parameter* as_help_parameter();
    virtual const KLN2_help_parameter* as_help_parameter() const;
    virtual void reset_offsets();
    virtual void enter_status(const KLN2_g2_globals* g);
    virtual void reset_status_offset(const KLN2_g2_globals* g, bool keep);
    virtual void negate_status_offset(const KLN2_g2_globals* g);
    virtual void swap_layer_offset(const KLN2_g2_globals* g);
    virtual QTW_vec2& layer_position(QTW_vec2& out, const KLN2_g2_globals* g) const;
    virtual void set_status_offset_to_value(const KLN2_g2_globals* g, double x);
    virtual void set_status_offset_to_position(const KLN2_g2_globals* g, const QTW_vec2& target);
    virtual void set_status_offset_from(const KLN2_g2_globals* g, const KLN2_help_point* other);
    virtual void nudge(double attempt, double distance);
    virtual void set_geometry(KLN2_geometry*) {}
    virtual KLN2_geometry* geometry() const { return nullptr; }
    virtual KLN2_help_point* source_entity() { return this; }
    virtual const KLN2_help_point* source_entity() const { return this; }
    virtual void move_offset_to_layer();
    virtual bool bake_offsets(const KLN2_g2_globals* g);
    virtual void set_vector(const QTW_vec2& v);
    virtual void set_value(double x);
    virtual void get_vector_offset(QTW_vec2& out, int k) const;
    virtual void get_value_offset(double& out, int k) const;
    virtual void set_vector_offset(const QTW_vec2& v, int k);
    virtual void set_value_offset(double x, int k);
    virtual void set_state(int) {}

    void set_flag(unsigned char value) { flag = value; }
    // Registers the help point in the context's help cache array when it
    // has none yet and the context keeps an array.
    void register_in_position_cache(KLN2_manager_globals* context, KLN2_g2_globals* g);

    // The entity a wrapper forwards to, owned; null in entities.
    KLN2_help_point* entity = nullptr;
    unsigned char flag = 1;
    std::int32_t placed = 0;
    std::int32_t placed_again = 0;
    // The position cache of this help point (not owned); null when none.
    KLN2_help_point_position_cache* cache = nullptr;
    std::uint32_t marks = 0;
    KLN2_flag_pool* mark_pool = nullptr;

protected:
    // An entity without entity of its own.
    explicit KLN2_help_point(KLN2_flag_pool* pool) : mark_pool(pool) {}
    // Takes every field but the cache; a wrapper clones its entity.
    KLN2_help_point(const KLN2_help_point& other);
};

class KLN2_help_parameter : public KLN2_help_point {
public:
    KLN2_help_parameter(KLN2_geometry* geometry, double value);
    KLN2_help_parameter(const KLN2_help_parameter& other) = default;

    KLN2_help_point* clone() const override;
    QTW_vec2& position(QTW_vec2& out, const KLN2_g2_globals* g, bool apply_offsets) const override;
    double parameter(const KLN2_g2_globals* g, bool apply_offsets) const override;
    void assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other) override;
    void assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other, int extra) override;
    void reposition(const QTW_vec2& target, const KLN2_g2_globals* g) override;
    void set_bounded_parameter(double x) override { value = bound_value(x); }
    bool is_help_vector() const override { return false; }
    bool is_help_parameter() const override { return true; }
    bool is_unwrapped() const override { return unwrapped; }
    void set_unwrapped() override { unwrapped = true; }
    int help_tag() const override { return is_placed() ? 0 : tag; }
    void set_help_tag(int t) override { tag = t; }
    double bound_value(double x) const override;
    KLN2_help_vector* as_help_vector() override { return nullptr; }
    const KLN2_help_vector* as_help_vector() const override { return nullptr; }
    KLN2_help_parameter* as_help_parameter() override { return this; }
    const KLN2_help_parameter* as_help_parameter() const override { return this; }
    void reset_offsets() override;
    void enter_status(const KLN2_g2_globals* g) override;
    void reset_status_offset(const KLN2_g2_globals* g, bool keep) override;
    void negate_status_offset(const KLN2_g2_globals* g) override;
    void swap_layer_offset(const KLN2_g2_globals* g) override;
    QTW_vec2& layer_position(QTW_vec2& out, const KLN2_g2_globals* g) const override;
    void set_status_offset_to_value(const KLN2_g2_globals* g, double x) override;
    void set_status_offset_to_position(const KLN2_g2_globals* g, const QTW_vec2& target) override;
    void set_status_offset_from(const KLN2_g2_globals* g, const KLN2_help_point* other) override;
    void nudge(double attempt, double distance) override;
    void set_geometry(KLN2_geometry* g) override { geometry_ = g; }
    KLN2_geometry* geometry() const override { return geometry_; }
    void move_offset_to_layer() override;
    bool bake_offsets(const KLN2_g2_globals* g) override;
    void set_value(double x) override { value = x; }
    void get_value_offset(double& out, int k) const override { out = offset[k]; }
    void set_value_offset(double x, int k) override { offset[k] = x; }
    void set_state(int s) override { state = s; }

    std::int32_t state = 3;
    std::int32_t tag = 0;
    double offset[4] = {0.0, 0.0, 0.0, 0.0};
    double value;
    bool unwrapped = false;

private:
    // The curve point at t, through the segment lookup first.
    QTW_vec2 curve_point(double t) const;
    // The ellipse angle of a target (types 3 and 17).
    bool target_angle(const QTW_vec2& target, double& angle) const;

    KLN2_geometry* geometry_;
};

class KLN2_help_vector : public KLN2_help_point {
public:
    explicit KLN2_help_vector(KLN2_flag_pool* pool) : KLN2_help_point(pool) {}
    KLN2_help_vector(const KLN2_help_vector& other) = default;

    KLN2_help_point* clone() const override;
    QTW_vec2& position(QTW_vec2& out, const KLN2_g2_globals* g, bool apply_offsets) const override;
    double parameter(const KLN2_g2_globals*, bool) const override { return 0.0; }
    void assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other) override;
    void assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other, int extra) override;
    void reposition(const QTW_vec2& target, const KLN2_g2_globals*) override { vector = target; }
    void set_bounded_parameter(double) override {}
    bool is_help_vector() const override { return true; }
    bool is_help_parameter() const override { return false; }
    bool is_unwrapped() const override { return false; }
    void set_unwrapped() override {}
    int help_tag() const override { return 0; }
    void set_help_tag(int) override {}
    KLN2_help_vector* as_help_vector() override { return this; }
    const KLN2_help_vector* as_help_vector() const override { return this; }
    KLN2_help_parameter* as_help_parameter() override { return nullptr; }
    const KLN2_help_parameter* as_help_parameter() const override { return nullptr; }
    void reset_offsets() override;
    void enter_status(const KLN2_g2_globals* g) override;
    void reset_status_offset(const KLN2_g2_globals* g, bool keep) override;
    void negate_status_offset(const KLN2_g2_globals* g) override;
    void swap_layer_offset(const KLN2_g2_globals* g) override;
    QTW_vec2& layer_position(QTW_vec2& out, const KLN2_g2_globals* g) const override;
    void set_status_offset_to_value(const KLN2_g2_globals*, double) override {}
    void set_status_offset_to_position(const KLN2_g2_globals* g, const QTW_vec2& target) override;
    void set_status_offset_from(const KLN2_g2_globals* g, const KLN2_help_point* other) override;
    void nudge(double, double) override {}
    void move_offset_to_layer() override;
    bool bake_offsets(const KLN2_g2_globals* g) override;
    void set_vector(const QTW_vec2& v) override { vector = v; }
    void get_vector_offset(QTW_vec2& out, int k) const override { out = offset[k]; }
    void set_vector_offset(const QTW_vec2& v, int k) override { offset[k] = v; }
    void set_state(int s) override { state = s; }

    QTW_vec2 vector{0.0, 0.0};
    QTW_vec2 offset[4] = {QTW_vec2(0.0, 0.0), QTW_vec2(0.0, 0.0), QTW_vec2(0.0, 0.0), QTW_vec2(0.0, 0.0)};
    std::int32_t state = 3;
};

// A help parameter that copies another and remembers it as its source.
class KLN2_copy_help_parameter : public KLN2_help_parameter {
public:
    explicit KLN2_copy_help_parameter(KLN2_help_parameter* source, KLN2_flag_pool* pool);
    KLN2_copy_help_parameter(const KLN2_copy_help_parameter& other) = default;
    KLN2_help_point* clone() const override;
    KLN2_help_point* source_entity() override { return source; }
    const KLN2_help_point* source_entity() const override { return source; }

    KLN2_help_parameter* source;
};

// A help vector that copies another and remembers it as its source.
class KLN2_copy_help_vector : public KLN2_help_vector {
public:
    explicit KLN2_copy_help_vector(KLN2_help_vector* source, KLN2_flag_pool* pool);
    KLN2_copy_help_vector(const KLN2_copy_help_vector& other) = default;
    KLN2_help_point* clone() const override;
    KLN2_help_point* source_entity() override { return source; }
    const KLN2_help_point* source_entity() const override { return source; }

    KLN2_help_vector* source;
};

// The copy entities of one numerical solve; the list owns them.
class KLN2_help_entity_list {
public:
    KLN2_help_entity_list() = default;
    ~KLN2_help_entity_list();
    KLN2_help_entity_list(const KLN2_help_entity_list&) = delete;
    KLN2_help_entity_list& operator=(const KLN2_help_entity_list&) = delete;

    // Appends a copy entity of the help point (nothing for null); the copy's
    // mark pool is the context's.
    void add_for(KLN2_help_point* help_point, KLN2_manager_globals* context);
    // Each source takes, as its status offset, what its copy now reads.
    void update(const KLN2_g2_globals* g);

    std::int32_t capacity = 256;
    std::int32_t count = 0;
    KLN2_help_point** items = nullptr;
};

#endif
