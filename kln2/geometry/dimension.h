#ifndef KLN2_GEOMETRY_DIMENSION_H
#define KLN2_GEOMETRY_DIMENSION_H

// The record that carries the kind and value of one dimension or
// constraint. Whoever makes a dimension makes one of these (or a subclass
// when the dimension carries a direction, help entities or pattern indices)
// and hands it to the node it creates, whose dimension data then owns it.
// One virtual interface serves every kind: the base answers "none" to every
// question about extra data. Four operations talk to the host's automatic
// dimensioning callbacks.

#include "kln2/util/vec2.h"

#include <cstdint>

class KLN2_geometry;
class KLN2_g_node;
class KLN2_help_point;

class KLN2_dimension_base {
public:
    explicit KLN2_dimension_base(int kind) : kind(kind) {}
    KLN2_dimension_base(const KLN2_dimension_base&) = default;
    KLN2_dimension_base& operator=(const KLN2_dimension_base&) = default;

    // A new record of the same kind, owned by the caller.
    virtual KLN2_dimension_base* clone() const { return new KLN2_dimension_base(kind); }
    virtual ~KLN2_dimension_base() = default;

    // The public dimension types and the internal kinds of the dimension
    // nodes (0 distance, 1 angle, 3 radius, 16 patterned ...).
    std::int32_t kind;
};

class KLN2_dimension : public KLN2_dimension_base {
public:
    KLN2_dimension(int kind, double value) : KLN2_dimension_base(kind), value(value) {}
    KLN2_dimension(const KLN2_dimension&) = default;

    // Slot order binds the dimension kinds.
    KLN2_dimension* clone() const override { return new KLN2_dimension(*this); }
    ~KLN2_dimension() override = default;
    virtual double autodimension_weight(const KLN2_geometry* first, const KLN2_geometry* second) const;
    virtual void report_automatic_dimension(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                            const KLN2_geometry* first, const KLN2_geometry* second) const;
    virtual int direction_kind() const { return 0; }
    virtual KLN2_g_node* direction_node() const { return nullptr; }
    virtual void* direction_application() const { return nullptr; }
    virtual const QTW_dir2* direction_vector() const { return nullptr; }
    // Kind 1 writes the direction, kinds 2 and 3 the node; answers the kind.
    virtual int direction_data(QTW_dir2*, KLN2_g_node**) const { return 0; }
    virtual int direction_flag() const { return 0; }
    virtual KLN2_help_point* first_help_entity() const { return nullptr; }
    virtual KLN2_help_point* second_help_entity() const { return nullptr; }
    virtual KLN2_help_point* help_entity_on(const KLN2_geometry*) const { return nullptr; }
    virtual void set_first_help_entity(KLN2_help_point*, KLN2_geometry*) {}
    virtual void set_second_help_entity(KLN2_help_point*, KLN2_geometry*) {}
    // The position (null when none) and parameter of an end as the host
    // callbacks take them.
    virtual void first_help_values(const KLN2_geometry*, const double**, double*) const {}
    virtual void second_help_values(const KLN2_geometry*, const double**, double*) const {}
    virtual int help_entity_count() const { return 0; }
    virtual bool copy_help_entity_on(KLN2_help_point*, const KLN2_geometry*) const { return false; }
    virtual bool offset_help_entity_on(KLN2_help_point*, const KLN2_geometry*) const { return false; }
    virtual double autoconstraint_weight(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                         const KLN2_geometry* first, const KLN2_geometry* second) const;
    virtual void report_automatic_constraint(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                             const KLN2_geometry* first, const KLN2_geometry* second) const;
    virtual int pattern_index() const { return 0; }
    virtual void pattern_2d_indices(int*, int*) const {}

    // The weight and report of a constraint over three geometries.
    double autoconstraint_weight3(KLN2_g_node* first_node, KLN2_g_node* second_node, KLN2_g_node* third_node,
                                  const KLN2_geometry* first, const KLN2_geometry* second,
                                  const KLN2_geometry* third) const;
    void report_automatic_constraint3(KLN2_g_node* first_node, KLN2_g_node* second_node, KLN2_g_node* third_node,
                                      const KLN2_geometry* first, const KLN2_geometry* second,
                                      const KLN2_geometry* third) const;

    double value;
};

// A distance measured along a direction: fixed (kind 1), or given by a
// geometry node (2 perpendicular to it, 3 parallel to it).
class KLN2_directed_dimension : public virtual KLN2_dimension {
public:
    KLN2_directed_dimension(double value, int direction_kind, const QTW_dir2& direction, KLN2_g_node* node,
                            void* node_application);
    KLN2_directed_dimension(const KLN2_directed_dimension&) = default;

    KLN2_dimension* clone() const override { return new KLN2_directed_dimension(*this); }
    double autodimension_weight(const KLN2_geometry* first, const KLN2_geometry* second) const override;
    void report_automatic_dimension(KLN2_g_node* first_node, KLN2_g_node* second_node, const KLN2_geometry* first,
                                    const KLN2_geometry* second) const override;
    int direction_kind() const override { return kind_of_direction; }
    KLN2_g_node* direction_node() const override { return node; }
    void* direction_application() const override { return application; }
    const QTW_dir2* direction_vector() const override { return node == nullptr ? &direction : nullptr; }
    int direction_data(QTW_dir2* out_direction, KLN2_g_node** out_node) const override;
    int direction_flag() const override { return flag; }

    std::int32_t kind_of_direction;
    std::int32_t flag = 0;
    QTW_dir2 direction;
    KLN2_g_node* node;
    void* application;

protected:
    // The help values that the host callbacks receive; none here.
    virtual void host_help_values(const KLN2_geometry*, const KLN2_geometry*, const double**, const double**,
                                  double*, double*) const {}
};

// A dimension that acts at help entities, which it owns.
class KLN2_help_point_dimension : public virtual KLN2_dimension {
public:
    explicit KLN2_help_point_dimension(int kind);
    KLN2_help_point_dimension(const KLN2_help_point_dimension& other);
    KLN2_help_point_dimension& operator=(const KLN2_help_point_dimension&) = delete;
    ~KLN2_help_point_dimension() override;

    KLN2_dimension* clone() const override { return new KLN2_help_point_dimension(*this); }
    double autodimension_weight(const KLN2_geometry* first, const KLN2_geometry* second) const override;
    void report_automatic_dimension(KLN2_g_node* first_node, KLN2_g_node* second_node, const KLN2_geometry* first,
                                    const KLN2_geometry* second) const override;
    KLN2_help_point* first_help_entity() const override { return first_entity; }
    KLN2_help_point* second_help_entity() const override { return second_entity; }
    KLN2_help_point* help_entity_on(const KLN2_geometry* g) const override;
    void set_first_help_entity(KLN2_help_point* h, KLN2_geometry* g) override;
    void set_second_help_entity(KLN2_help_point* h, KLN2_geometry* g) override;
    void first_help_values(const KLN2_geometry* g, const double** position, double* parameter) const override;
    void second_help_values(const KLN2_geometry* g, const double** position, double* parameter) const override;
    int help_entity_count() const override;
    bool copy_help_entity_on(KLN2_help_point* h, const KLN2_geometry* g) const override;
    bool offset_help_entity_on(KLN2_help_point* h, const KLN2_geometry* g) const override;
    double autoconstraint_weight(KLN2_g_node* first_node, KLN2_g_node* second_node, const KLN2_geometry* first,
                                 const KLN2_geometry* second) const override;
    void report_automatic_constraint(KLN2_g_node* first_node, KLN2_g_node* second_node, const KLN2_geometry* first,
                                     const KLN2_geometry* second) const override;

    KLN2_help_point* first_entity = nullptr;
    KLN2_geometry* first_geometry = nullptr;
    KLN2_help_point* second_entity = nullptr;
    KLN2_geometry* second_geometry = nullptr;

protected:
    // The end whose geometry matches (the first end first), or -1.
    int matching_end(const KLN2_geometry* g) const;
    // The position and parameter of one end's entity by its geometry's type.
    void end_values(int end, const double** position, double* parameter) const;

private:
    mutable double positions_[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
};

// A directed dimension with help entities.
class KLN2_directed_hp_dimension : public KLN2_directed_dimension, public KLN2_help_point_dimension {
public:
    KLN2_directed_hp_dimension(double value, int direction_kind, const QTW_dir2& direction, KLN2_g_node* node,
                               void* node_application);
    KLN2_directed_hp_dimension(const KLN2_directed_hp_dimension& other) = default;

    KLN2_dimension* clone() const override { return new KLN2_directed_hp_dimension(*this); }
    double autodimension_weight(const KLN2_geometry* first, const KLN2_geometry* second) const override {
        return KLN2_directed_dimension::autodimension_weight(first, second);
    }
    void report_automatic_dimension(KLN2_g_node* first_node, KLN2_g_node* second_node, const KLN2_geometry* first,
                                    const KLN2_geometry* second) const override {
        KLN2_directed_dimension::report_automatic_dimension(first_node, second_node, first, second);
    }

protected:
    void host_help_values(const KLN2_geometry* first, const KLN2_geometry* second, const double** p1,
                          const double** p2, double* t1, double* t2) const override;
};

// A dimension of a pattern instance (kind 16).
class KLN2_patterned_dimension : public KLN2_dimension {
public:
    explicit KLN2_patterned_dimension(int index) : KLN2_dimension(16, 0.0), index(index) {}
    KLN2_dimension* clone() const override { return new KLN2_patterned_dimension(*this); }
    int pattern_index() const override { return index; }

    std::int32_t index;
};

// A dimension of a 2D pattern instance (kind 16; its node is of kind 26).
class KLN2_patt2d_dimension : public KLN2_dimension {
public:
    KLN2_patt2d_dimension(int first, int second) : KLN2_dimension(16, 0.0), first(first), second(second) {}
    KLN2_dimension* clone() const override { return new KLN2_patt2d_dimension(*this); }
    void pattern_2d_indices(int* out_first, int* out_second) const override;

    std::int32_t first;
    std::int32_t second;
};

#endif
