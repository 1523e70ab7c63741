#ifndef KLN2_NODES_SOLVER_G_NODES_H
#define KLN2_NODES_SOLVER_G_NODES_H

// The geometry node kinds that the 2D solver makes for itself while it
// resolves: three split kinds that solve a geometry's direction, position or
// radius separately; the clone and fix kinds that stand for a node (a fix
// node replaces a set member); four kinds that stand for a group solved as
// one transformation (uniform scaling about a point, scaling driven by a
// dimension or by a radius relation, an affine map); and the kinds of a
// numerically solved subdiagram and of an over-defined sub-part.

#include "kln2/geometry/transform_matching.h"
#include "kln2/nodes/g_node.h"

#include <cstdint>
#include <memory>

class KLN2_r_node;

// --- Split kinds ---------------------------------------------------------------------------

// The base of the three split kinds: a node on a copy of the split node's
// geometry.
class KLN2_split_g_node : public KLN2_g_node {
public:
    KLN2_split_g_node(KLN2_g_node* split, KLN2_node_list* list);
    bool is_internal_node() const override { return true; }
    bool not_host_defined() const override { return true; }
    KLN2_g_node* split_source() override { return split; }
    KLN2_g_node* source_node() override { return split != nullptr ? split->source_node() : this; }
    int merge_fixing_output(int code) override {
        return split != nullptr ? split->merge_fixing_output(code) : code;
    }

    KLN2_g_node* split;
};

class KLN2_angular_g_node : public KLN2_split_g_node {
public:
    KLN2_angular_g_node(KLN2_g_node* split, KLN2_node_list* list);
    bool is_angular_node() const override { return true; }
    void propagate_split_status(int status) override;

    // The bond to the reference line and a second dimension node.
    KLN2_h_node* angle_h = nullptr;
    KLN2_d_node* second_d = nullptr;
};

class KLN2_position_g_node : public KLN2_split_g_node {
public:
    KLN2_position_g_node(KLN2_g_node* split, KLN2_node_list* list);
    bool is_position_node() const override { return true; }
    void* further = nullptr;
};

class KLN2_radius_g_node : public KLN2_split_g_node {
public:
    KLN2_radius_g_node(KLN2_g_node* split, KLN2_node_list* list);
    bool is_radius_node() const override { return true; }
    // The radius kind answers only the source node of its split node.
    KLN2_g_node* split_source() override { return nullptr; }
};

// --- Clone and fix kinds ------------------------------------------------------------------

// A node on a copy of another node's geometry that stands for it.
class KLN2_clone_g_node : public KLN2_g_node {
public:
    KLN2_clone_g_node(KLN2_g_node* node, KLN2_node_list* list);
    KLN2_g_node* clone_target() const override { return cloned; }
    bool is_internal_node() const override { return true; }
    bool not_host_defined() const override { return true; }
    KLN2_g_node* source_node() override { return cloned != nullptr ? cloned->source_node() : this; }
    int merge_fixing_output(int code) override {
        return cloned != nullptr ? cloned->merge_fixing_output(code) : code;
    }

    KLN2_g_node* cloned;
};

// A fix node: a clone that replaces a set member inside its set.
class KLN2_fix_g_node : public KLN2_clone_g_node {
public:
    // A clone of the node in the node's own list.
    explicit KLN2_fix_g_node(KLN2_g_node* node);
    // A clone in `list` that takes the node's place in its set's member
    // list; the node moves to `list`.
    KLN2_fix_g_node(KLN2_g_node* node, KLN2_node_list* list);
};

// --- Scalable kinds -------------------------------------------------------------------------

class KLN2_scalable_g_node : public KLN2_g_node {
public:
    KLN2_scalable_g_node(KLN2_g_node* node, KLN2_node_list* list);
    int computed_set_kind() const override { return 1; }
    bool compute(const KLN2_compute_options& options) override;
    void finish_compute() override;
    int scaling_status(bool update) override;
    KLN2_foa_data* foa_data() override;

    KLN2_g_node* node;

protected:
    std::unique_ptr<KLN2_foa_data> foa_;
};

class KLN2_d_scalable_g_node : public KLN2_scalable_g_node {
public:
    KLN2_d_scalable_g_node(KLN2_node_list* list, KLN2_d_node* scaling_d_node, KLN2_g_node* node,
                           KLN2_d_node* centre_d_node);
    void mark_not_changed(bool moved) override;
    void spread_not_changed(KLN2_g_node* first, KLN2_g_node* second) override;
    void spread_reset_transforms() override;
    void spread_not_consistent(int status) override;
    void refresh_rows() override;
    void detach_own_bonds() override;
    void restore_own_bonds() override;
    bool scale_factor(KLN2_scale_data* record, bool option) override;
    KLN2_g_node* scaling_g_node() const override;
    int scaling_status(bool update) override;
    bool scales_group() const override { return true; }
    KLN2_v_node* scaling_d_node() const override;
    void reset_scaling() override;

    KLN2_d_node* scaling;
    KLN2_d_node* centre;
};

class KLN2_r_scalable_g_node : public KLN2_scalable_g_node {
public:
    KLN2_r_scalable_g_node(KLN2_node_list* list, KLN2_r_node* relation, KLN2_g_node* node);
    void mark_not_changed(bool moved) override;
    void spread_not_changed(KLN2_g_node* first, KLN2_g_node* second) override;
    void spread_reset_transforms() override;
    void spread_not_consistent(int status) override;
    bool scale_factor(KLN2_scale_data* record, bool option) override;
    KLN2_g_node* scaling_g_node() const override;
    int scaling_status(bool update) override;
    bool scales_group() const override { return true; }
    KLN2_v_node* scaling_d_node() const override;
    void reset_scaling() override;

    KLN2_r_node* relation;
};

// The centre of a scaling from the centre point node of a dimension; false
// without a dimension or centre point node.
bool KLN2_scale_centre_from_d_node(QTW_vec2* out, const KLN2_d_node* d_node);
// The centre from a dimension and a relation dimension whose partner it is.
bool KLN2_scale_centre_from_pair(QTW_vec2* out, const KLN2_d_node* d_node, const KLN2_d_node* relation);

// --- Affine kind ----------------------------------------------------------------------------------

class KLN2_affine_g_node : public KLN2_g_node {
public:
    KLN2_affine_g_node(KLN2_node_list* list, KLN2_d_node* a, KLN2_d_node* b, KLN2_d_node* c, KLN2_d_node* d,
                       int mode, int value, int no_first, KLN2_model_counts* global_data,
                       KLN2_manager_globals* manager_globals);
    int computed_set_kind() const override { return 2; }
    bool compute(const KLN2_compute_options& options) override;
    void finish_compute() override;
    void mark_not_changed(bool moved) override;
    void spread_not_changed(KLN2_g_node* first, KLN2_g_node* second) override;
    void spread_reset_transforms() override;
    void spread_not_consistent(int status) override;
    void refresh_rows() override;
    void detach_own_bonds() override;
    void restore_own_bonds() override;
    KLN2_foa_data* foa_data() override;

    // The first end node of the first (last) filled slot.
    KLN2_g_node* first_filled_end() const;
    KLN2_g_node* last_filled_end() const;

    KLN2_d_node* slots[3] = {nullptr, nullptr, nullptr};
    std::int64_t collection_tag = 0;
    std::int32_t mode;
    std::int32_t value;
    std::int32_t no_first;
    KLN2_d_node* first_d = nullptr;

private:
    std::unique_ptr<KLN2_foa_data> foa_;
};

// The affine map that carries three dimension pairs of geometries; 0 or -1
// when none is found (the solver of these maps is not part of this build).
int KLN2_solve_affine(KLN2_d_node* const* slots, int mode, int value, std::int64_t tag, double linear,
                      KLN2_affine_data* out, bool* unchanged);

// --- Numerical and over-defined sub-part kinds ------------------------------------------------------

class KLN2_numerical_g_node : public KLN2_g_node {
public:
    KLN2_numerical_g_node(KLN2_subdiagram* subdiagram, KLN2_node_list* list, KLN2_model_counts* global_data,
                          KLN2_manager_globals* manager_globals);
    void unlink_from_graph() override;
    int computed_set_kind() const override { return 3; }
    bool compute(const KLN2_compute_options& options) override;
    void finish_compute() override;
    void spread_not_changed(KLN2_g_node* first, KLN2_g_node* second) override;
    void spread_reset_transforms() override;
    void spread_not_consistent(int status) override;
    void refresh_rows() override;
    void prepare_output(bool with_status) override;
    bool search_visit(KLN2_g_node_stack* found, KLN2_g_node* arrived_from, KLN2_flag* flag,
                      KLN2_g_node_stack* visited, bool restart, KLN2_h_node_stack* bonds) override;
    KLN2_subdiagram* subdiagram() const override { return sub; }
    KLN2_foa_data* foa_data() override;

    KLN2_subdiagram* sub;

private:
    std::unique_ptr<KLN2_foa_data> foa_;
};

class KLN2_part_od_sub_g_node : public KLN2_g_node {
public:
    KLN2_part_od_sub_g_node(KLN2_subdiagram* subdiagram, KLN2_node_list* list, void* part,
                            KLN2_model_counts* global_data, KLN2_manager_globals* manager_globals);
    void unlink_from_graph() override;
    int computed_set_kind() const override { return 4; }
    bool compute(const KLN2_compute_options& options) override;
    void finish_compute() override;
    KLN2_subdiagram* subdiagram() const override { return sub; }

    KLN2_subdiagram* sub;
};

#endif
