#ifndef KLN3_API_RNV_CALLBACKS_H
#define KLN3_API_RNV_CALLBACKS_H

// The hooks through which the assembly-motion library takes part in 3D
// solving. The library fills one table with its own context as client
// pointer and one function per hook, and registers it with the system's
// globals, which keep a copy. The solver calls the wrapper methods at fixed
// points of graph editing and solving; every wrapper answers a fixed default
// and calls nothing while no client is registered or the table is blocked,
// so the solver runs unchanged without the library.
//
// The record is plain: the client pointer, the blocked flag, then the
// function pointers in the order below. The argument orders of the
// functions differ from hook to hook and are part of the contract with the
// library.

#include "kln3/include/kln3_export.h"

class KLN3_ar_node;
class KLN3_basic_g_node;
class KLN3_bounded_d_node;
class KLN3_d_node;
class KLN3_dir_3d;
class KLN3_g_node;
class KLN3_rnvg_node;
class KLN3_set_g_node;
class KLN3_solver;
class KLN3_transform_3d;
class KLN3_vec_3d;

class KLN3_API KLN3_rnv_callbacks {
public:
    KLN3_rnv_callbacks() = default;
    KLN3_rnv_callbacks(const KLN3_rnv_callbacks&) = default;
    KLN3_rnv_callbacks(KLN3_rnv_callbacks&&) = default;
    // Copies the whole record, word for word.
    KLN3_rnv_callbacks& operator=(const KLN3_rnv_callbacks&) = default;
    KLN3_rnv_callbacks& operator=(KLN3_rnv_callbacks&&) = default;

    // A client is registered and the table is not blocked.
    bool rnv_available() const { return client != nullptr && !blocked; }
    // While blocked, every hook behaves as if no client were registered.
    void block_all_callbacks() { blocked = true; }
    void unblock_all_callbacks() { blocked = false; }

    // The internal system initialises itself anew, or a partition
    // initialises while resets are allowed.
    void initialise() const;
    // An assembly pair node is being erased.
    void g_node_erased(KLN3_rnvg_node* node) const;
    // A new dimension between two geometry nodes passed its checks.
    void add_d(KLN3_g_node* g1, KLN3_g_node* g2) const;
    void erase_d(KLN3_d_node* d) const;
    // A geometry node (or rigid set node) is being erased.
    void erase_g(KLN3_g_node* g) const;
    // Whether the library removed the contact between two geometries because
    // of stress; code 1 or 2 by the pair of geometry kinds. Default false.
    bool contact_removed_due_to_stress(KLN3_g_node* g1, KLN3_g_node* g2, int code) const;
    // The rigid set the library moves towards its target, or null.
    KLN3_set_g_node* target_set() const;
    void set_bounded_dim_before_compute_val(KLN3_bounded_d_node* d, double value) const;
    void set_inequality_dim_before_compute_val(KLN3_d_node* d, double value) const;
    // A node is about to be fixed or freed.
    void fix() const;
    // Whether super sets are made for the library. Default false.
    bool do_rnv_super_sets() const;
    // A rigid-relation node is being erased.
    void ar_node_erased(KLN3_ar_node* node) const;
    // Whether the node lies in the library's drag set: asked only for a node
    // that is a rigid set or lies in one (else false), passing its geometry
    // node.
    bool in_drag_set(KLN3_basic_g_node* node) const;
    // Whether the rigid set of the node (the node itself when it is one) is a
    // construction set; false for a node in no rigid set.
    bool in_construction_set(KLN3_basic_g_node* node) const;
    bool release_rnv_drag_constraint() const;
    bool unfix_motor(KLN3_solver* solver) const;
    // Whether a badly conditioned placement may be resolved. Default true.
    bool allow_singular_resolves() const;
    // The centre of mass of a rigid set, written to point. Default false.
    bool centre_of_mass(KLN3_vec_3d* point, KLN3_set_g_node* set) const;
    // Whether the set may be moved by the transform. Default true.
    bool reposition_ok(KLN3_set_g_node* set, KLN3_transform_3d* transform) const;
    bool subdiagram_before_drag_release() const;
    // Whether the library drags the node.
    bool dragged(KLN3_g_node* g) const;
    bool on_target_constraint(KLN3_d_node* d) const;
    // The axis about which the library rotates, written to axis.
    bool rotation_axis(KLN3_dir_3d* axis) const;
    void set_small_transforms() const;
    bool solve_to_resolutions() const;

    // The record as the library fills it.
    void* client = nullptr;
    bool blocked = false;
    void (*initialise_fn)(void* client) = nullptr;
    void (*g_node_erased_fn)(KLN3_rnvg_node* node, void* client) = nullptr;
    void (*add_d_fn)(KLN3_g_node* g1, KLN3_g_node* g2, void* client) = nullptr;
    void (*erase_d_fn)(KLN3_d_node* d, void* client) = nullptr;
    void (*erase_g_fn)(KLN3_g_node* g, void* client) = nullptr;
    bool (*contact_removed_due_to_stress_fn)(KLN3_g_node* g1, KLN3_g_node* g2, int code, void* client) = nullptr;
    KLN3_set_g_node* (*target_set_fn)(void* client) = nullptr;
    void (*set_bounded_dim_before_compute_val_fn)(KLN3_bounded_d_node* d, double value, void* client) = nullptr;
    void (*set_inequality_dim_before_compute_val_fn)(KLN3_d_node* d, double value, void* client) = nullptr;
    void (*fix_fn)(void* client) = nullptr;
    bool (*do_rnv_super_sets_fn)(void* client) = nullptr;
    void (*ar_node_erased_fn)(KLN3_ar_node* node, void* client) = nullptr;
    bool (*in_drag_set_fn)(KLN3_g_node* g) = nullptr;
    bool (*in_construction_set_fn)(KLN3_set_g_node* set) = nullptr;
    bool (*release_rnv_drag_constraint_fn)(void* client) = nullptr;
    bool (*unfix_motor_fn)(void* client, KLN3_solver* solver) = nullptr;
    bool (*allow_singular_resolves_fn)(void* client) = nullptr;
    bool (*centre_of_mass_fn)(KLN3_vec_3d* point, KLN3_set_g_node* set, void* client) = nullptr;
    bool (*reposition_ok_fn)(KLN3_set_g_node* set, KLN3_transform_3d* transform, void* client) = nullptr;
    bool (*subdiagram_before_drag_release_fn)(void* client) = nullptr;
    bool (*dragged_fn)(void* client, KLN3_g_node* g) = nullptr;
    bool (*on_target_constraint_fn)(KLN3_d_node* d, void* client) = nullptr;
    bool (*rotation_axis_fn)(KLN3_dir_3d* axis, void* client) = nullptr;
    void (*set_small_transforms_fn)(void* client) = nullptr;
    bool (*solve_to_resolutions_fn)(void* client) = nullptr;
};

#endif
