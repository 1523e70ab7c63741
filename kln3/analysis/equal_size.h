#ifndef KLN3_ANALYSIS_EQUAL_SIZE_H
#define KLN3_ANALYSIS_EQUAL_SIZE_H

// The value shared by a group of equal dimensions, radii or parameters. The
// group is a node of the graph of its own (an unknown when its value is
// free), joined to the dimensions and radius nodes it holds equal by link
// nodes; one link may be the defining one.
//
// Only the part that the position classes and the graph walks read is here
// so far: the equal-size kinds grow it with their own behaviour. The base
// answers as a group that knows nothing yet.

#include "kln3/base/geometry_type.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/nodes/basic_g_node.h"

class KLN3_d_node;
class KLN3_equal_dimension_value;
class KLN3_equal_radius;
class KLN3_equal_size;
class KLN3_p_node;
class KLN3_r_node;
class KLN3_v_node;

// One link of an equal-size group to a dimension or a radius node it holds
// equal.
class KLN3_API KLN3_hes_node : public KLN3_node {
public:
    KLN3_hes_node(KLN3_kln_globals& g, KLN3_equal_size* group, KLN3_d_node* dimension, KLN3_r_node* radius);

    KLN3_equal_size* equal_size() const { return group_; }
    KLN3_d_node* dimension_node() const { return dimension_; }
    KLN3_r_node* radius_node() const { return radius_; }
    // The link whose value defines the group's value.
    bool defining() const { return defining_; }
    void set_defining(bool d) { defining_ = d; }
    // Active links stand first in the group's list.
    bool active() const { return active_; }
    void set_active(bool a) { active_ = a; }

private:
    KLN3_equal_size* group_;
    KLN3_d_node* dimension_;
    KLN3_r_node* radius_;
    bool defining_ = false;
    bool active_ = true;
};

class KLN3_API KLN3_equal_size : public KLN3_basic_g_node {
public:
    KLN3_equal_size(KLN3_kln3_globals& g, KLN3_node_list* owner) : KLN3_basic_g_node(g, owner)
    {
        set_geometry_type(KLN3_GT_UNKNOWN);
    }
    // The solving operations of this kind: nothing to resolve or compute
    // here yet (its resolving and computation come with the node kinds of
    // the solver), statuses and output as a plain unknown.
    bool anything_resolvable(bool flag) override
    {
        (void)flag;
        return false;
    }
    int n_resolves() const override { return 0; }
    const KLN3_resolve_case* resolve_case(int i) const override
    {
        (void)i;
        return nullptr;
    }
    void set_solved_status() override {}
    bool rigid_to_fixed() override { return false; }
    void use_dynamic_undo() override {}
    int compute(KLN3_compute_args* args) override
    {
        (void)args;
        return KLN3_COMPUTATION_NOT_SOLVED;
    }
    void set_failed_ancestor(bool flag) override { (void)flag; }
    void not_changed(bool flag) override { (void)flag; }
    void not_consistent(bool during_drag) override { (void)during_drag; }
    void apply_output_status(KLN3_undo_mode mode) override { (void)mode; }
    void apply_transform(KLN3_transform_signature* signature) override { (void)signature; }

    KLN3_equal_size(const KLN3_equal_size&) = delete;
    KLN3_equal_size& operator=(const KLN3_equal_size&) = delete;
    // Erases the group's links.
    ~KLN3_equal_size() override;

    KLN3_equal_size* equal_size() override { return this; }
    virtual KLN3_equal_radius* equal_radius() { return nullptr; }
    // How far the group's value is known (0 free, 2 fully defined, 3 fixed,
    // 5 contradicted), and the value when it is fixed.
    virtual int value_status(double* value)
    {
        (void)value;
        return 0;
    }
    // The dimension that defines the group's value, or null.
    virtual KLN3_v_node* free_source() { return nullptr; }
    // The group's entries: each may carry a radius node.
    virtual int n_entries() { return 0; }
    virtual KLN3_r_node* entry_radius_node(int i)
    {
        (void)i;
        return nullptr;
    }

    // The links of the group, active first.
    KLN3_node_list* hes_list() { return &hes_list_; }
    // The defining link, or null.
    KLN3_hes_node* defining();
    // The group's current value, and whether it is fixed (with the value).
    virtual double size() const { return size_; }
    void set_size(double s) { size_ = s; }
    virtual bool fixed_value(double* v) const
    {
        if (fixed_ && v)
            *v = size_;
        return fixed_;
    }
    void set_fixed_value(double v)
    {
        size_ = v;
        fixed_ = true;
    }

private:
    KLN3_node_list hes_list_;
    double size_ = 0.0;
    bool fixed_ = false;
};

// Equal radii: the group may be defined through a parameter node.
class KLN3_API KLN3_equal_radius : public KLN3_equal_size {
public:
    using KLN3_equal_size::KLN3_equal_size;
    KLN3_equal_radius* equal_radius() override { return this; }
    // The size goes to the parameter sum of a checksum when a parameter
    // node carries it, otherwise to the size sum.
    void add_to_checksum(KLN3_checksum_data* data) const override;
    // The parameter node that carries the radius, or null.
    KLN3_p_node* parameter_node() const { return parameter_node_; }
    void set_parameter_node(KLN3_p_node* p) { parameter_node_ = p; }

private:
    KLN3_p_node* parameter_node_ = nullptr;
};

// Equal dimension values: also holds the radius nodes on its own radius
// half-bond list.
class KLN3_API KLN3_equal_dimension_value : public KLN3_equal_size {
public:
    using KLN3_equal_size::KLN3_equal_size;
    KLN3_equal_dimension_value* equal_dimension_value() override { return this; }
    // The size goes to the angle sum of a checksum when the first link's
    // dimension is an angle, otherwise to the size sum.
    void add_to_checksum(KLN3_checksum_data* data) const override;
};

#endif
