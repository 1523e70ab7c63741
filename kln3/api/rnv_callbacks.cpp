#include "kln3/api/rnv_callbacks.h"

#include "kln3/base/globals.h"
#include "kln3/graph/idimsys_implementation.h"
#include "kln3/solve/set_g_node.h"

// The stored tables of a system live in the per-internal-system part of its
// globals. Globals without that part (made on records owned elsewhere) see
// empty tables, each a fresh copy, so nothing registered or blocked on them
// lasts.

namespace {

thread_local KLN3_rnv_callbacks no_rnv_callbacks;
thread_local KLN3_ylt_callbacks no_ylt_callbacks;

} // namespace

KLN3_rnv_callbacks& KLN3_kln3_globals::rnv_callbacks() const
{
    if (KLN3_idimsys_kln3_unshared_globals* i = idimsys_kln3_unshared())
        return i->rnv_callbacks;
    no_rnv_callbacks = KLN3_rnv_callbacks();
    return no_rnv_callbacks;
}

KLN3_ylt_callbacks& KLN3_kln3_globals::ylt_callbacks() const
{
    if (KLN3_idimsys_kln3_unshared_globals* i = idimsys_kln3_unshared())
        return i->ylt_callbacks;
    no_ylt_callbacks = KLN3_ylt_callbacks();
    return no_ylt_callbacks;
}

void KLN3_kln3_globals::set_rnv_callbacks(const KLN3_rnv_callbacks& callbacks) const
{
    if (KLN3_idimsys_kln3_unshared_globals* i = idimsys_kln3_unshared())
        i->rnv_callbacks = callbacks;
}

void KLN3_kln3_globals::set_ylt_callbacks(const KLN3_ylt_callbacks& callbacks) const
{
    if (KLN3_idimsys_kln3_unshared_globals* i = idimsys_kln3_unshared())
        i->ylt_callbacks = callbacks;
}

// Each hook calls its function only while the table is available and the
// library gave the function; otherwise it answers its default.

void KLN3_rnv_callbacks::initialise() const
{
    if (rnv_available() && initialise_fn)
        initialise_fn(client);
}

void KLN3_rnv_callbacks::g_node_erased(KLN3_rnvg_node* node) const
{
    if (rnv_available() && g_node_erased_fn)
        g_node_erased_fn(node, client);
}

void KLN3_rnv_callbacks::add_d(KLN3_g_node* g1, KLN3_g_node* g2) const
{
    if (rnv_available() && add_d_fn)
        add_d_fn(g1, g2, client);
}

void KLN3_rnv_callbacks::erase_d(KLN3_d_node* d) const
{
    if (rnv_available() && erase_d_fn)
        erase_d_fn(d, client);
}

void KLN3_rnv_callbacks::erase_g(KLN3_g_node* g) const
{
    if (rnv_available() && erase_g_fn)
        erase_g_fn(g, client);
}

bool KLN3_rnv_callbacks::contact_removed_due_to_stress(KLN3_g_node* g1, KLN3_g_node* g2, int code) const
{
    if (rnv_available() && contact_removed_due_to_stress_fn)
        return contact_removed_due_to_stress_fn(g1, g2, code, client);
    return false;
}

KLN3_set_g_node* KLN3_rnv_callbacks::target_set() const
{
    if (rnv_available() && target_set_fn)
        return target_set_fn(client);
    return nullptr;
}

void KLN3_rnv_callbacks::set_bounded_dim_before_compute_val(KLN3_bounded_d_node* d, double value) const
{
    if (rnv_available() && set_bounded_dim_before_compute_val_fn)
        set_bounded_dim_before_compute_val_fn(d, value, client);
}

void KLN3_rnv_callbacks::set_inequality_dim_before_compute_val(KLN3_d_node* d, double value) const
{
    if (rnv_available() && set_inequality_dim_before_compute_val_fn)
        set_inequality_dim_before_compute_val_fn(d, value, client);
}

void KLN3_rnv_callbacks::fix() const
{
    if (rnv_available() && fix_fn)
        fix_fn(client);
}

bool KLN3_rnv_callbacks::do_rnv_super_sets() const
{
    if (rnv_available() && do_rnv_super_sets_fn)
        return do_rnv_super_sets_fn(client);
    return false;
}

void KLN3_rnv_callbacks::ar_node_erased(KLN3_ar_node* node) const
{
    if (rnv_available() && ar_node_erased_fn)
        ar_node_erased_fn(node, client);
}

bool KLN3_rnv_callbacks::in_drag_set(KLN3_basic_g_node* node) const
{
    if (!rnv_available() || !in_drag_set_fn || !node)
        return false;
    KLN3_g_node* g = node->gnode();
    if (!g || (!g->set_gnode() && !g->set()))
        return false;
    return in_drag_set_fn(g);
}

bool KLN3_rnv_callbacks::in_construction_set(KLN3_basic_g_node* node) const
{
    if (!rnv_available() || !in_construction_set_fn || !node)
        return false;
    KLN3_g_node* g = node->gnode();
    if (!g)
        return false;
    KLN3_set_g_node* set = g->set_gnode() ? g->set_gnode() : g->set();
    return set ? in_construction_set_fn(set) : false;
}

bool KLN3_rnv_callbacks::release_rnv_drag_constraint() const
{
    if (rnv_available() && release_rnv_drag_constraint_fn)
        return release_rnv_drag_constraint_fn(client);
    return false;
}

bool KLN3_rnv_callbacks::unfix_motor(KLN3_solver* solver) const
{
    if (rnv_available() && unfix_motor_fn)
        return unfix_motor_fn(client, solver);
    return false;
}

bool KLN3_rnv_callbacks::allow_singular_resolves() const
{
    if (rnv_available() && allow_singular_resolves_fn)
        return allow_singular_resolves_fn(client);
    return true;
}

bool KLN3_rnv_callbacks::centre_of_mass(KLN3_vec_3d* point, KLN3_set_g_node* set) const
{
    if (rnv_available() && centre_of_mass_fn)
        return centre_of_mass_fn(point, set, client);
    return false;
}

bool KLN3_rnv_callbacks::reposition_ok(KLN3_set_g_node* set, KLN3_transform_3d* transform) const
{
    if (rnv_available() && reposition_ok_fn)
        return reposition_ok_fn(set, transform, client);
    return true;
}

bool KLN3_rnv_callbacks::subdiagram_before_drag_release() const
{
    if (rnv_available() && subdiagram_before_drag_release_fn)
        return subdiagram_before_drag_release_fn(client);
    return false;
}

bool KLN3_rnv_callbacks::dragged(KLN3_g_node* g) const
{
    if (rnv_available() && dragged_fn)
        return dragged_fn(client, g);
    return false;
}

bool KLN3_rnv_callbacks::on_target_constraint(KLN3_d_node* d) const
{
    if (rnv_available() && on_target_constraint_fn)
        return on_target_constraint_fn(d, client);
    return false;
}

bool KLN3_rnv_callbacks::rotation_axis(KLN3_dir_3d* axis) const
{
    if (rnv_available() && rotation_axis_fn)
        return rotation_axis_fn(axis, client);
    return false;
}

void KLN3_rnv_callbacks::set_small_transforms() const
{
    if (rnv_available() && set_small_transforms_fn)
        set_small_transforms_fn(client);
}

bool KLN3_rnv_callbacks::solve_to_resolutions() const
{
    if (rnv_available() && solve_to_resolutions_fn)
        return solve_to_resolutions_fn(client);
    return false;
}
