#ifndef KLN3_NODES_PROPAGATE_TRANSFORMS_H
#define KLN3_NODES_PROPAGATE_TRANSFORMS_H

// Stepped transform propagation for one node's computation. When the
// geometries that a node is bonded to moved far since the last solution,
// placing the node in one jump can land it on another solution branch: the
// supports are walked from their previous positions to their new ones in
// several steps, the node being computed after each, and the node can be
// pre-moved by the motion its bonds propagate onto it.

#include "common/stl/stack.h"
#include "kln3/base/flag.h"
#include "kln3/base/globals.h"
#include "kln3/base/transform_3d.h"
#include "kln3/include/kln3_export.h"
#include "kln3/nodes/node_status.h"

class KLN3_g_node;
class KLN3_h_node;

class KLN3_API KLN3_propagate_transforms {
public:
    // The angle step in radians (about 14.3765 degrees) and the most steps.
    static constexpr double angle_step_default = 0.25091725991296476;
    static constexpr int max_steps = 30;
    static constexpr int max_supports = 11;

    explicit KLN3_propagate_transforms(KLN3_g_node* node);
    KLN3_propagate_transforms(const KLN3_propagate_transforms&) = delete;
    KLN3_propagate_transforms& operator=(const KLN3_propagate_transforms&) = delete;
    // Clears the marks of every support and frees the transforms.
    ~KLN3_propagate_transforms();

    // Chooses the propagated bonds and their propagation transforms.
    void setup(KLN3_propagate_transform_mode mode);
    // Records a support once (the node, or the rigid set it is an active
    // member of).
    void record_support(KLN3_g_node* support);
    // The number of steps, 1 to 30; with stepping on, each support's
    // transform is saved and the support set back to the identity.
    int n_steps();
    // Step s of n: the supports move by their share, and (unless the mode is
    // 0) the node is pre-moved by its bonds' share.
    void apply_step(KLN3_propagate_transform_mode mode, int s, int n);
    // Sets the node's geometry transform to the one given (the identity
    // when none is given).
    void restore_geometry(KLN3_g_node* node, const KLN3_transform_3d* t);
    // After the last regular step: every support back to its saved
    // transform, the last recorded first.
    void restore_supports();

    bool stepping() const { return stepping_; }
    void set_stepping(bool on) { stepping_ = on; }
    bool needs_stepping() const { return needs_stepping_; }
    double angle_step() const { return angle_step_; }
    double linear_step() const { return linear_step_; }
    int n_transforms() const { return n_transforms_; }
    const KLN3_transform_3d& propagation_transform(int i) const { return transforms_[i]; }
    int n_supports() const { return supports_.size(); }
    const KLN3_transform_3d& node_saved_transform() const { return node_saved_; }
    KLN3_g_node* node() const { return node_; }

    // The b-th part of a transform.
    KLN3_transform_3d part_of(const KLN3_transform_3d& t, int b) const;

private:
    KLN3_g3_globals* globals_;
    KLN3_g_node* node_;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128> bonds_;
    KLN3_transform_3d* transforms_ = nullptr;
    int n_transforms_ = 0;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128> supports_;
    KLN3_transform_3d saved_[max_supports];
    int n_saved_ = 0;
    KLN3_auto_flag flag_;
    bool stepping_ = true;
    bool needs_stepping_ = false;
    double angle_step_ = angle_step_default;
    double linear_step_ = 0.0;
    KLN3_transform_3d node_saved_;
};

#endif
