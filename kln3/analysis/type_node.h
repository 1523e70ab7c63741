#ifndef KLN3_ANALYSIS_TYPE_NODE_H
#define KLN3_ANALYSIS_TYPE_NODE_H

// Membership of a geometry in a type class. A type node lives in its class's
// member list (active members first, the fixed and not dragged ones at the
// very head) and records the geometry node; the geometry keeps, per table
// family, a holder with one pair of accessors per component it has.

#include "kln3/analysis/apr_node.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_direction_alignment_node;
class KLN3_g_node;
class KLN3_type_class;
class KLN3_type_node;

class KLN3_API KLN3_type_node_list : public KLN3_ap_node_list {
public:
    explicit KLN3_type_node_list(KLN3_type_class* owner) : KLN3_ap_node_list("type_node_list"), m_owner(owner) {}

    KLN3_type_class* owner() const { return m_owner; }
    KLN3_type_node* head() const;
    KLN3_type_node* first_passive() const { return m_first_passive; }
    void set_first_passive(KLN3_type_node* n) { m_first_passive = n; }

private:
    KLN3_type_class* m_owner;
    KLN3_type_node* m_first_passive = nullptr;
};

class KLN3_API KLN3_type_node : public KLN3_ap_node {
public:
    // An active member: stored on the geometry, numbered there, placed.
    KLN3_type_node(KLN3_type_class* c, KLN3_basic_g_node* g);

protected:
    void do_move_to_list(KLN3_node_list* list, KLN3_node* before) override;

public:
    ~KLN3_type_node() override;
    // Erases the member's bond records and clears the geometry's membership.
    void erase() override;
    void activate() override;
    void passify() override;

    KLN3_basic_g_node* bgnode() const { return m_bgnode; }
    KLN3_g_node* gnode() const;
    void detach_gnode() { m_bgnode = nullptr; }
    void set_bgnode(KLN3_basic_g_node* g) { m_bgnode = g; }
    KLN3_type_class* type_class() const;
    int g_comp() const;
    int tt_type() const;
    KLN3_type_node* next() const { return static_cast<KLN3_type_node*>(KLN3_node::next()); }
    KLN3_type_node_list* members() const { return static_cast<KLN3_type_node_list*>(owner()); }

    // Keeps the member order of the class.
    void move_to_correct_position();
    // Moves the member to another class, with every bond record of its
    // geometry that belongs to the old class.
    void update_to_type_class(KLN3_type_class* target);

private:
    KLN3_basic_g_node* m_bgnode;
};

// The pairs of a type-node holder, in their order.
enum KLN3_type_nodes_pair : int {
    KLN3_TNP_DIRECTION = 0,
    KLN3_TNP_ALIGNMENT,
    KLN3_TNP_VARIABLE,
    KLN3_TNP_POINT,
    KLN3_TNP_LINE,
    KLN3_TNP_PLANE,
    KLN3_TNP_CIRCLE,
    KLN3_TNP_ELLIPSE,
    KLN3_TNP_PARAMETRIC_CURVE,
    KLN3_TNP_SPHERE,
    KLN3_TNP_CYLINDER,
    KLN3_TNP_CONE,
    KLN3_TNP_TORUS,
    KLN3_TNP_SWEEP_SURFACE,
    KLN3_TNP_SPIN_SURFACE,
    KLN3_TNP_PARAMETRIC_SURFACE,
    KLN3_TNP_LINEAR_PATTERN,
    KLN3_TNP_CIRCULAR_PATTERN,
    KLN3_TNP_RELATIVE_TRANSFORM,
    KLN3_TNP_COUNT
};

// The memberships of one geometry in one table family. The base holds no
// pair: its getters answer null and its setters do nothing. Each holder kind
// holds the pairs of its geometry type.
class KLN3_API KLN3_type_nodes {
public:
    KLN3_type_nodes(const KLN3_type_nodes&) = delete;
    KLN3_type_nodes& operator=(const KLN3_type_nodes&) = delete;
    // Erases every type node held (each followed by its class's update) and
    // the alignment node (without one).
    virtual ~KLN3_type_nodes();

    virtual KLN3_type_node* direction() const { return get(KLN3_TNP_DIRECTION); }
    virtual void set_direction(KLN3_type_node* n) { put(KLN3_TNP_DIRECTION, n); }
    virtual KLN3_direction_alignment_node* alignment() const;
    virtual void set_alignment(KLN3_direction_alignment_node* n);
    virtual KLN3_type_node* variable() const { return get(KLN3_TNP_VARIABLE); }
    virtual void set_variable(KLN3_type_node* n) { put(KLN3_TNP_VARIABLE, n); }
    virtual KLN3_type_node* point() const { return get(KLN3_TNP_POINT); }
    virtual void set_point(KLN3_type_node* n) { put(KLN3_TNP_POINT, n); }
    virtual KLN3_type_node* line() const { return get(KLN3_TNP_LINE); }
    virtual void set_line(KLN3_type_node* n) { put(KLN3_TNP_LINE, n); }
    virtual KLN3_type_node* plane() const { return get(KLN3_TNP_PLANE); }
    virtual void set_plane(KLN3_type_node* n) { put(KLN3_TNP_PLANE, n); }
    virtual KLN3_type_node* circle() const { return get(KLN3_TNP_CIRCLE); }
    virtual void set_circle(KLN3_type_node* n) { put(KLN3_TNP_CIRCLE, n); }
    virtual KLN3_type_node* ellipse() const { return get(KLN3_TNP_ELLIPSE); }
    virtual void set_ellipse(KLN3_type_node* n) { put(KLN3_TNP_ELLIPSE, n); }
    virtual KLN3_type_node* parametric_curve() const { return get(KLN3_TNP_PARAMETRIC_CURVE); }
    virtual void set_parametric_curve(KLN3_type_node* n) { put(KLN3_TNP_PARAMETRIC_CURVE, n); }
    virtual KLN3_type_node* sphere() const { return get(KLN3_TNP_SPHERE); }
    virtual void set_sphere(KLN3_type_node* n) { put(KLN3_TNP_SPHERE, n); }
    virtual KLN3_type_node* cylinder() const { return get(KLN3_TNP_CYLINDER); }
    virtual void set_cylinder(KLN3_type_node* n) { put(KLN3_TNP_CYLINDER, n); }
    virtual KLN3_type_node* cone() const { return get(KLN3_TNP_CONE); }
    virtual void set_cone(KLN3_type_node* n) { put(KLN3_TNP_CONE, n); }
    virtual KLN3_type_node* torus() const { return get(KLN3_TNP_TORUS); }
    virtual void set_torus(KLN3_type_node* n) { put(KLN3_TNP_TORUS, n); }
    virtual KLN3_type_node* sweep_surface() const { return get(KLN3_TNP_SWEEP_SURFACE); }
    virtual void set_sweep_surface(KLN3_type_node* n) { put(KLN3_TNP_SWEEP_SURFACE, n); }
    virtual KLN3_type_node* spin_surface() const { return get(KLN3_TNP_SPIN_SURFACE); }
    virtual void set_spin_surface(KLN3_type_node* n) { put(KLN3_TNP_SPIN_SURFACE, n); }
    virtual KLN3_type_node* parametric_surface() const { return get(KLN3_TNP_PARAMETRIC_SURFACE); }
    virtual void set_parametric_surface(KLN3_type_node* n) { put(KLN3_TNP_PARAMETRIC_SURFACE, n); }
    virtual KLN3_type_node* linear_pattern() const { return get(KLN3_TNP_LINEAR_PATTERN); }
    virtual void set_linear_pattern(KLN3_type_node* n) { put(KLN3_TNP_LINEAR_PATTERN, n); }
    virtual KLN3_type_node* circular_pattern() const { return get(KLN3_TNP_CIRCULAR_PATTERN); }
    virtual void set_circular_pattern(KLN3_type_node* n) { put(KLN3_TNP_CIRCULAR_PATTERN, n); }
    virtual KLN3_type_node* relative_transform() const { return get(KLN3_TNP_RELATIVE_TRANSFORM); }
    virtual void set_relative_transform(KLN3_type_node* n) { put(KLN3_TNP_RELATIVE_TRANSFORM, n); }

    // Whether the holder keeps a pair.
    bool holds(KLN3_type_nodes_pair p) const { return (m_pairs & (1u << p)) != 0; }

protected:
    // A holder of the pairs whose bits are set.
    explicit KLN3_type_nodes(unsigned int pairs) : m_pairs(pairs) {}

private:
    KLN3_type_node* get(KLN3_type_nodes_pair p) const { return holds(p) ? m_nodes[p] : nullptr; }
    void put(KLN3_type_nodes_pair p, KLN3_type_node* n)
    {
        if (holds(p))
            m_nodes[p] = n;
    }

    unsigned int m_pairs;
    KLN3_type_node* m_nodes[KLN3_TNP_COUNT] = {};
    KLN3_direction_alignment_node* m_alignment = nullptr;
};

#define KLN3_TYPE_NODES_KIND(NAME, PAIRS)                                                                      \
    class KLN3_API NAME : public KLN3_type_nodes {                                                             \
    public:                                                                                                    \
        NAME() : KLN3_type_nodes(PAIRS) {}                                                                     \
    };

#define KLN3_TNB(p) (1u << KLN3_TNP_##p)
KLN3_TYPE_NODES_KIND(KLN3_point_type_nodes, KLN3_TNB(POINT))
KLN3_TYPE_NODES_KIND(KLN3_line_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) | KLN3_TNB(LINE))
KLN3_TYPE_NODES_KIND(KLN3_circle_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) | KLN3_TNB(LINE) |
                                                 KLN3_TNB(PLANE) | KLN3_TNB(CIRCLE))
KLN3_TYPE_NODES_KIND(KLN3_ellipse_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) | KLN3_TNB(LINE) |
                                                  KLN3_TNB(PLANE) | KLN3_TNB(ELLIPSE))
KLN3_TYPE_NODES_KIND(KLN3_plane_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) | KLN3_TNB(PLANE))
KLN3_TYPE_NODES_KIND(KLN3_cylinder_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) | KLN3_TNB(LINE) |
                                                   KLN3_TNB(CYLINDER))
KLN3_TYPE_NODES_KIND(KLN3_sphere_type_nodes, KLN3_TNB(POINT) | KLN3_TNB(SPHERE))
KLN3_TYPE_NODES_KIND(KLN3_torus_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) | KLN3_TNB(LINE) |
                                                KLN3_TNB(PLANE) | KLN3_TNB(CIRCLE) | KLN3_TNB(TORUS))
KLN3_TYPE_NODES_KIND(KLN3_cone_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) | KLN3_TNB(LINE) |
                                               KLN3_TNB(CONE))
KLN3_TYPE_NODES_KIND(KLN3_parametric_curve_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) |
                                                           KLN3_TNB(PLANE) | KLN3_TNB(PARAMETRIC_CURVE))
KLN3_TYPE_NODES_KIND(KLN3_sweep_surface_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) |
                                                        KLN3_TNB(SWEEP_SURFACE))
KLN3_TYPE_NODES_KIND(KLN3_spin_surface_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) | KLN3_TNB(LINE) |
                                                       KLN3_TNB(SPIN_SURFACE))
KLN3_TYPE_NODES_KIND(KLN3_parametric_surface_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) |
                                                             KLN3_TNB(PARAMETRIC_SURFACE))
KLN3_TYPE_NODES_KIND(KLN3_relative_transform_type_nodes, KLN3_TNB(RELATIVE_TRANSFORM))
KLN3_TYPE_NODES_KIND(KLN3_linear_pattern_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) |
                                                         KLN3_TNB(LINEAR_PATTERN))
KLN3_TYPE_NODES_KIND(KLN3_circular_pattern_type_nodes, KLN3_TNB(DIRECTION) | KLN3_TNB(ALIGNMENT) |
                                                           KLN3_TNB(LINE) | KLN3_TNB(CIRCULAR_PATTERN))
KLN3_TYPE_NODES_KIND(KLN3_number_type_nodes, KLN3_TNB(VARIABLE))
#undef KLN3_TNB
#undef KLN3_TYPE_NODES_KIND

// The holder for a geometry type (internal numbering), or null for a type
// that has none.
KLN3_API KLN3_type_nodes* KLN3_new_type_nodes(int geometry_type);

#endif
