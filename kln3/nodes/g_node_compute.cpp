// The solution computation of a geometry node: who computes it, its
// internal values, the bonds it is placed from, the analytic placement with
// stepped transform propagation and the kept solution branch, the
// numerical fall-back, motors, and effectively fixed nodes.

#include "kln3/nodes/g_node.h"

#include "kln3/analysis/motor.h"
#include "kln3/base/angle.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/s_index_data.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/signatures.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/propagate_transforms.h"
#include "kln3/nodes/r_node.h"
#include "kln3/place/bond_data.h"
#include "kln3/place/geom_comp.h"
#include "kln3/nodes/compute_args.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <memory>

namespace {

constexpr double pi = 3.14159265358979323846;

void count_in_signature(KLN3_g_node* node, int word)
{
    if (KLN3_i_partition* p = node->partition())
        if (KLN3_solve_signature* s = p->solve_signature())
            s->add_to_word(word, 1);
}

// The solver stage's computations cannot reach a numerical subdiagram from
// here; the result of a failed numerical solve.
constexpr int numerical_failure = -1;

} // namespace

// The solver's entry.

int KLN3_g_node::compute(KLN3_compute_args* args)
{
    const bool sub_graph = args && args->sub_graph;
    if (a_marker() || root_number() == -2 || root_number() == -5 || (sgi_node() && !sub_graph))
        return 1;
    if (status() != 16) {
        restore_subgraphs();
        set_compute_accuracy(KLN3_COMPUTE_ACCURACY_NONE);
        return 1;
    }
    int r = 0;
    if (still_in_set() && set())
        r = set()->compute_in_set(this, args && args->keep_root);
    else if (drag_node())
        r = compute_internal(true);
    else
        r = compute_root(args);
    set_compute_accuracy(static_cast<computation_status>(r));
    restore_subgraphs();
    if (r < 0)
        return r;
    restore_graph();
    return 1;
}

int KLN3_g_node::compute_root(KLN3_compute_args* args)
{
    const KLN3_fixed_type t = fixed_type(false);
    if ((t < 0 || t > 3) && !currently_regenerating()) {
        if (t == 6) {
            compute_effectively_fixed();
            if (static_cast<int>(type()) != 19)
                count_in_signature(this, 1);
        }
        return 2;
    }
    if (static_cast<int>(type()) == 19)
        return 2;
    if (cached_si_node_ && cached_si_node_->state() == 2) {
        count_in_signature(this, 2);
        return 2;
    }
    int r = compute_internal(true);
    if (r >= 1) {
        KLN3_h_node_stack bonds;
        // Pushed from the last active half-bond, so the stack reads in list
        // order from its top.
        KLN3_h_node_stack reversed;
        int left = n_active();
        for (KLN3_node_iter it(h_list()); it.cur() && left > 0; it.next(), --left) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            KLN3_d_node* d = h->dimension_node();
            if (d && (d->clstar_end() || d->info()))
                continue;
            reversed.push(h);
        }
        KLN3_h_node* h = nullptr;
        while (reversed.pop(&h))
            bonds.push(h);
        const bool first_free = internal_dof() > 0 && n_internal_constraints(false) == 0;
        const bool second_free = internal_dof() > 0 && n_internal_constraints(true) == 0;
        r = compute_root_from_bonds(args, &bonds, first_free, second_free);
        if (r < 0)
            return r;
    }
    if (args)
        args->unsatisfied.clear();
    if (r >= 1 && !(args && args->check_bonds))
        return r;
    const int c = check_active_bonds(true, args ? &args->unsatisfied : nullptr, nullptr);
    if (c < 0 || c == 3)
        return c;
    return r;
}

int KLN3_g_node::n_internal_constraints(bool second)
{
    const int t = internal_freedom_type(second ? 1 : 0);
    int n = 0;
    int left = n_active_r();
    for (KLN3_node_iter it(hr_list()); it.cur() && left > 0; it.next(), --left) {
        KLN3_v_node* v = static_cast<KLN3_hr_node*>(it.cur())->v_node();
        if (v && v->dimension_type() == t)
            ++n;
    }
    return n;
}

int KLN3_g_node::compute_internal(bool first)
{
    (void)first;
    if (internal_dof() == 0 || n_active_r() == 0 || status() != 16)
        return 2;
    int result = 2;
    const double linear = kln3_globals().resabs();
    int left = n_active_r();
    for (KLN3_node_iter it(hr_list()); it.cur() && left > 0; it.next(), --left) {
        KLN3_v_node* r = static_cast<KLN3_hr_node*>(it.cur())->v_node();
        double value = 0.0;
        if (!r || !r->value(&value)) {
            result = -6;
            continue;
        }
        switch (r->dimension_type()) {
        case 3:
        case 10:
            set_internal_freedom_value(false, value);
            if (value <= linear)
                result = -6;
            break;
        case 11:
            set_internal_freedom_value(true, value);
            if (value <= linear)
                result = -6;
            break;
        case 51:
        case 63:
            set_internal_freedom_value(false, value);
            break;
        default:
            break;
        }
    }
    return result;
}

void KLN3_g_node::collect_r_nodes(KLN3_r_node_stack* out)
{
    // Pushed from the last, so the stack reads in list order from its top.
    KLN3_r_node_stack reversed;
    int left = n_active_r();
    for (KLN3_node_iter it(hr_list()); it.cur() && left > 0; it.next(), --left)
        if (KLN3_v_node* v = static_cast<KLN3_hr_node*>(it.cur())->v_node())
            if (KLN3_r_node* r = v->rnode())
                reversed.push(r);
    KLN3_r_node* r = nullptr;
    while (reversed.pop(&r))
        out->push(r);
}

void KLN3_g_node::clear_local_subdiagram_data()
{
    local_subdiagram_ = nullptr;
}

int KLN3_g_node::compute_root_from_bonds(KLN3_compute_args* args, KLN3_h_node_stack* bonds, bool first_free,
                                         bool second_free)
{
    KLN3_r_node_stack r_nodes;
    collect_r_nodes(&r_nodes);
    // The motor of the last bond that carries one (the stack reads in list
    // order from its top).
    KLN3_motor* motor = nullptr;
    for (int i = 0; i < bonds->size(); ++i)
        if (KLN3_d_node* d = (*bonds)[i]->dimension_node())
            if (d->motor())
                motor = d->motor();
    KLN3_propagate_transforms propagation(this);
    const KLN3_propagate_transform_mode mode = args ? args->propagate_mode : KLN3_PROPAGATE_ALL_BONDS;
    if (status_index() != 1)
        propagation.setup(mode);
    bool root_changed = false;
    auto attempt = [&](bool allow_remeasure) {
        root_changed = false;
        if (motor)
            return compute_motor(args, motor, bonds, &r_nodes, first_free, second_free, false, &propagation,
                                 allow_remeasure, &root_changed);
        return compute_solution(root_, bonds, &r_nodes, first_free, second_free, args && args->keep_root,
                                args ? args->solver_stage : nullptr, false, mode, &propagation, allow_remeasure,
                                &root_changed, false);
    };
    int r = attempt(true);
    if (r < 0 && root_changed)
        r = attempt(false);
    return r;
}

int KLN3_g_node::compute_solution(KLN3_compute_args* args, KLN3_h_node_stack* bonds, KLN3_r_node_stack* r_nodes,
                                  bool first_free, bool second_free, bool bonds_only,
                                  KLN3_propagate_transforms* propagation, bool allow_root_remeasure,
                                  bool* root_changed, bool use_motor_root)
{
    // A bond with an inequality goes to the inequality solve of the bounded
    // dimensions, which places the node with its bounds; its other bonds
    // are computed here.
    return compute_solution(root_, bonds, r_nodes, first_free, second_free, args && args->keep_root,
                            args ? args->solver_stage : nullptr, bonds_only,
                            args ? args->propagate_mode : KLN3_PROPAGATE_ALL_BONDS, propagation,
                            allow_root_remeasure, root_changed, use_motor_root);
}

int KLN3_g_node::compute_solution(KLN3_root& root, KLN3_h_node_stack* bonds, KLN3_r_node_stack* r_nodes,
                                  bool first_free, bool second_free, bool keep_root, const KLN3_i_solver_stage* stage,
                                  bool bonds_only, KLN3_propagate_transform_mode mode,
                                  KLN3_propagate_transforms* propagation, bool allow_root_remeasure,
                                  bool* root_changed, bool use_motor_root)
{
    if (!geometry_)
        return -2;
    KLN3_g3_globals& g3 = kln3_globals();
    KLN3_i_partition* partition_of_node = partition();
    KLN3_perpendicular_table* table = partition_of_node ? partition_of_node->perpendicular_table() : nullptr;

    // Set-up.
    const bool chirality_set = planar_angle_chirality(bonds, root);
    const auto alias = static_cast<KLN3_alias_type>(canonical_alias_type());
    KLN3_geo_data compute_data(g3, geometry_, KLN3_geo_data::max_bonds, alias, &root);
    KLN3_geo_data measure_data(g3, geometry_, KLN3_geo_data::max_bonds, alias, nullptr);
    compute_data.set_internal_freedom_free(first_free, 0);
    compute_data.set_internal_freedom_free(second_free, 1);
    measure_data.set_internal_freedom_free(first_free, 0);
    measure_data.set_internal_freedom_free(second_free, 1);
    const bool needs_centre = resolved_status_.needs_concentric();
    const bool needs_direction = resolved_status_.needs_parallel();
    const bool direction_kept = directed() && (needs_centre || needs_direction);
    KLN3_idimension_system* system = g3.idimension_system();
    const bool rnv = system && system->solving_for_rnv();
    const bool special = rnv || s_index_is_singular();
    bool remeasure = (special || fixed_type(false) == 2) && allow_root_remeasure;
    if (root_changed)
        *root_changed = false;

    // The bonds.
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 16> bond_array;
    KLN3_d_node* slots[KLN3_geo_data::max_bonds] = {};
    KLN3_g_node_stack supports;
    KLN3_d_node_stack jiggle_only;
    int worst = 4;
    KLN3_motor* motor = nullptr;
    bool support_overdefined = false;
    bool has_parallel = false;
    bool has_resolving_equivalence = false;
    if (!currently_regenerating()) {
        for (int i = 0; i < bonds->size(); ++i) {
            KLN3_h_node* h = (*bonds)[i];
            KLN3_d_node* d = h->dimension_node();
            KLN3_g_node* g = h->other() ? h->other()->geometry_node() : nullptr;
            if (!d)
                continue;
            if (!special && d->renormalised())
                remeasure = false;
            if (d->info())
                continue;
            if (d->type() == 19 && d->n_constraints() == 0) {
                jiggle_only.push(d);
                continue;
            }
            if (d->resolving_dependence())
                continue;
            if (g && g->status() == 2)
                support_overdefined = true;
            if (d->motor()) {
                motor = d->motor();
                if (use_motor_root)
                    continue;
            }
            if (d->type() == 4)
                has_parallel = true;
            else if (d->includes_resolving_equivalence(g_comp_centre()))
                has_resolving_equivalence = true;
            double value = 0.0;
            d->value(&value);
            KLN3_bond_data bond(geometry_, g ? g->geometry() : nullptr, static_cast<dimension_type>(d->type()),
                                d->minimum(), value);
            if (!compute_data.load(bond))
                return -2;
            measure_data.load(bond);
            bond_array.push(h);
            slots[compute_data.numb() - 1] = d;
            if (g) {
                supports.push(g);
                worst = std::min(worst, g->compute_accuracy());
                if (propagation)
                    propagation->record_support(g);
            }
        }
    }

    // Self bonds keep the current direction and centre.
    if (!bonds_only) {
        if (direction_kept && !has_parallel) {
            KLN3_bond_data self(geometry_, geometry_, static_cast<dimension_type>(4), false, 0.0);
            if (!compute_data.load(self) || !measure_data.load(self))
                return -2;
        }
        if (needs_centre && !has_resolving_equivalence) {
            KLN3_bond_data self(geometry_, geometry_, static_cast<dimension_type>(2), false, 0.0);
            if (!compute_data.load(self) || !measure_data.load(self))
                return -2;
        }
    }
    const int n = propagation ? propagation->n_steps() : 1;
    const bool kept_direction = direction_kept && !has_parallel;
    const bool kept_centre = needs_centre && !has_resolving_equivalence;
    const KLN3_dir_3d kept_dir = kept_direction ? geometry_->direction() : KLN3_dir_3d();
    const KLN3_vec_3d kept_point = kept_centre ? geometry_->value() : KLN3_vec_3d();

    // The steps.
    int r = 0;
    bool retry = false;
    for (int s = 0; s <= n; ++s) {
        const bool last_regular = s == n - 1;
        if (s == n && !retry)
            break;
        if (propagation)
            propagation->apply_step(mode, s, retry ? 1 : n);
        // Back to the kept position.
        KLN3_transform_3d back;
        if (!directed() && kept_centre) {
            KLN3_find_transform(&back, geometry_->value(), kept_point);
        } else if (kept_centre || kept_direction) {
            const KLN3_vec_3d here = geometry_->value();
            const KLN3_vec_3d there = kept_centre ? kept_point : here;
            const KLN3_dir_3d target = kept_direction ? kept_dir : geometry_->direction();
            KLN3_find_transform(g3, &back, here, geometry_->direction(), there, target, nullptr);
        }
        geometry_->concatenate_transform(&back, static_cast<KLN3_transform_reason>(512));
        // The root on which the current position lies.
        if (!bonds_only && root.number() >= 0 && !chirality_set) {
            int index = 0;
            int value = 0;
            if (root.special_root_reqd() != 0) {
                if (update_root_from_special_root(bonds, &index, root)) {
                    compute_data.set_root(root);
                    if (root_changed)
                        *root_changed = true;
                }
            } else if (special_root_case(bonds, partition_of_node && partition_of_node->first_compute(), &value,
                                         &index)) {
                root.set_special_root(index, value);
            }
            const KLN3_root measured = KLN3_geom_root(table, &measure_data);
            if (measured.number() != root.number() && !keep_root && remeasure) {
                root = measured;
                compute_data.set_root(root);
                if (s_index_is_singular()) {
                    KLN3_geo_data copy(measure_data);
                    update_s_index_value(KLN3_geom_index(
                        table, partition_of_node ? partition_of_node->directions_table() : nullptr,
                        partition_of_node && partition_of_node->preprocessing(), copy));
                }
                if (root_changed)
                    *root_changed = true;
            }
        }
        if (use_motor_root && motor)
            compute_data.set_root(motor->root());
        // Placement.
        if (currently_regenerating())
            r = regenerate_during_compute(true) ? 2 : -9;
        else if (compute_data.root().number() == -3)
            r = -4;
        else
            r = KLN3_geom_comp(table, &compute_data);
        // The result.
        if (r >= 1 && r <= 3) {
            if (worst < 2)
                r = 4;
            else if (worst < 4)
                r = 3;
            count_in_signature(this, 1);
            if (h_list() && h_list()->head() && !bonds_only && (last_regular || retry) && partition_of_node &&
                !partition_of_node->preparing_new_graph()) {
                KLN3_h_node_stack collected;
                bool check = true;
                for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
                    auto* h = static_cast<KLN3_h_node*>(it.cur());
                    if (h->status() == 2)
                        break;
                    KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
                    KLN3_d_node* d = h->dimension_node();
                    if ((far && !far->resolved()) || (d && d->dependent())) {
                        check = false;
                        break;
                    }
                    if (h->status() == 1 && d && !d->implied_away() && d->type() != 124 && d->type() != 129 &&
                        d->type() != 130)
                        collected.push(h);
                }
                if (check && check_active_bonds(false, nullptr, nullptr) == -2) {
                    for (KLN3_h_node* h : *bonds)
                        collected.push(h);
                    const int numeric = compute_numerically(stage, &collected, r_nodes, true);
                    r = numeric == -1 ? 1 : numeric;
                }
            }
        } else if (r == -10 || r == -8) {
            r = -2;
        } else if (r == -9) {
            r = -1;
        } else if (r == -7) {
            r = support_overdefined ? -3 : -2;
        } else if (r == -6 || r == -5) {
            r = internal_dof() != 0 && n_active_r() == 0 ? compute_numerically(stage, bonds, r_nodes, false) : -1;
        } else if (r == -4) {
            r = compute_numerically(stage, bonds, r_nodes, false);
        }
        if (retry) {
            if (propagation)
                propagation->restore_supports();
            break;
        }
        if (last_regular) {
            const bool stepped = propagation && propagation->stepping();
            if (stepped)
                propagation->restore_supports();
            if (r > 0)
                break;
            if (!stepped)
                break;
            // A failed stepped computation is tried once more with the
            // whole propagated transform at once.
            propagation->set_stepping(false);
            propagation->restore_geometry(this, &propagation->node_saved_transform());
            retry = true;
        }
    }
    (void)slots;
    // The jiggle-only dimensions, last pushed first: their data prepare and
    // tidy a jiggled-dimensions computation between their ends.
    KLN3_d_node* d = nullptr;
    while (jiggle_only.pop(&d))
        (void)d;
    return r;
}

int KLN3_g_node::compute_numerically(const KLN3_i_solver_stage* stage, KLN3_h_node_stack* bonds,
                                     KLN3_r_node_stack* r_nodes, bool extra_bonds_given)
{
    // The local subdiagram that solves one node numerically belongs to the
    // numerical solvers; without it the node cannot be solved numerically.
    (void)stage, (void)bonds, (void)r_nodes, (void)extra_bonds_given;
    return numerical_failure;
}

int KLN3_g_node::compute_motor(KLN3_compute_args* args, KLN3_motor* motor, KLN3_h_node_stack* bonds,
                               KLN3_r_node_stack* r_nodes, bool first_free, bool second_free, bool bonds_only,
                               KLN3_propagate_transforms* propagation, bool allow_root_remeasure,
                               bool* root_changed)
{
    KLN3_d_node* d = motor->dimension();
    if (!geometry_ || !d)
        return -2;
    const KLN3_transform_3d start = geometry_->transform() ? *geometry_->transform() : KLN3_transform_3d();
    auto compute_once = [&](bool with_motor_root) {
        return compute_solution(args, bonds, r_nodes, first_free, second_free, bonds_only, propagation,
                                allow_root_remeasure, root_changed, with_motor_root);
    };
    auto back_to_start = [&]() { geometry_->set_transform(&start); };
    d->unset_suppress_checking();
    int r = compute_once(false);
    if (motor->reaches_target_directly()) {
        d->set_suppress_checking();
        return r;
    }
    if (r >= 0) {
        const int c = check_active_bonds(false, nullptr, nullptr);
        if (c >= 0) {
            d->set_suppress_checking();
            return c;
        }
    }
    double b = std::fabs(motor->target_value());
    back_to_start();
    d->set_suppress_checking();
    r = compute_once(true);
    if (r < 0)
        return r;
    int c = check_active_bonds(false, nullptr, nullptr);
    if (c < 0)
        return c;
    double f = 0.0;
    if (!d->value(&f))
        return c;
    if (motor->an_angle()) {
        f = KLN3_map_into_range(f, -pi, pi);
        b = KLN3_map_into_range(b, -pi, pi);
        if (motor->offset() > 0.0 && b < f)
            b += 2.0 * pi;
        else if (motor->offset() < 0.0 && b > f)
            b -= 2.0 * pi;
    }
    d->unset_suppress_checking();
    const double linear = kln3_globals().resabs();
    bool last_failed = false;
    int last = r;
    for (int guard = 0; std::fabs(f - b) > linear && guard < 200; ++guard) {
        const double h = (b + f) / 2.0;
        motor->set_value(h, linear);
        back_to_start();
        last = compute_once(false);
        if (last >= 0 && check_active_bonds(false, nullptr, nullptr) >= 0) {
            f = h;
            last_failed = false;
        } else {
            b = h;
            last_failed = true;
        }
    }
    if (last_failed) {
        motor->set_value(f, linear);
        back_to_start();
        last = compute_once(false);
    }
    d->set_suppress_checking();
    return last;
}

// Effectively fixed nodes.

void KLN3_g_node::compute_effectively_fixed()
{
    KLN3_geometry* image = effectively_fixed_position_;
    if (!image || !geometry_)
        return;
    if (static_cast<int>(type()) == 19) {
        const KLN3_transform_3d t = image->relative_transform() * geometry_->relative_transform().inverse();
        geometry_->concatenate_transform(&t, KLN3_TRANSFORM_REASON_PLACED);
        return;
    }
    if (internal_freedoms()) {
        double first = 0.0;
        double second = 0.0;
        switch (static_cast<int>(type())) {
        case 2:
        case 5:
        case 6:
            first = image->radius() - geometry_->radius();
            break;
        case 3:
        case 7:
            first = image->major_radius() - geometry_->major_radius();
            second = image->minor_radius() - geometry_->minor_radius();
            break;
        case 8:
            first = image->cone_half_angle() - geometry_->cone_half_angle();
            break;
        case 20:
        case 21:
            first = image->pattern_value() - geometry_->pattern_value();
            break;
        default:
            break;
        }
        compute_effectively_fixed_internal_freedom(first, second);
    }
    // The transform that carries the geometry onto its kept image: the
    // image's transform undone from the geometry's.
    const KLN3_transform_3d* mine = geometry_->transform();
    const KLN3_transform_3d* theirs = image->transform();
    if (!mine || !theirs)
        return;
    const KLN3_transform_3d t = *theirs * mine->inverse();
    geometry_->concatenate_transform(&t, KLN3_TRANSFORM_REASON_EFFECTIVELY_FIXED);
}

void KLN3_g_node::compute_effectively_fixed_internal_freedom(double first, double second)
{
    // Recursion into the children is bounded by an explicit stack.
    KLN3_g_node_stack todo;
    todo.push(this);
    KLN3_g_node* g = nullptr;
    while (todo.pop(&g)) {
        if (KLN3_geometry* geometry = g->geometry()) {
            geometry->concatenate_offset(first, 0);
            const int t = g->type();
            if (t == 3 || t == 7)
                geometry->concatenate_offset(second, 1);
        }
        for (int i = 0; g->child(i); ++i)
            todo.push(g->child(i));
    }
}

bool KLN3_g_node::algebraic_compute()
{
    return !a_marker() && root_number() != -2 && root_number() != -5;
}

bool KLN3_g_node::equivalent_computed(KLN3_geometry** out, int creation_limit)
{
    if (out)
        *out = nullptr;
    if (!geometry_)
        return false;
    if (computed()) {
        if (out)
            *out = KLN3_geometry::make_new_copy(geometry_, geometry_->transform(), KLN3_ALIAS_NONE);
        return true;
    }
    if (n_parameters(false) > 0)
        return false;
    int left = n_active();
    for (KLN3_node_iter it(h_list()); it.cur() && left > 0; it.next(), --left) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
        if (!d || !far || !far->geometry())
            continue;
        if (far->resolve_number() <= creation_limit && far->fixed_type(false) <= 2)
            continue;
        if (!d->same_centre() || (a_circle() && !d->identity()))
            continue;
        KLN3_geometry* copy = KLN3_geometry::make_new_copy(far->geometry(), far->geometry()->transform(),
                                                           KLN3_ALIAS_NONE);
        if (copy && parallel_aligned(far) == 3) {
            // Half a turn about an axis orthogonal to the direction, through
            // the position.
            const KLN3_dir_3d axis = orthogonal(kln3_globals(), copy->direction());
            KLN3_transform_3d half_turn;
            half_turn.set_rotation(kln3_globals().resolutions(), copy->value(), axis, 0.0, -1.0);
            copy->concatenate_transform(&half_turn, KLN3_TRANSFORM_REASON_PLACED);
        }
        if (out)
            *out = copy;
        else
            delete copy;
        return copy != nullptr;
    }
    return false;
}

// Roots, special root cases and the s-index.

bool KLN3_g_node::planar_angle_chirality(KLN3_h_node_stack* bonds, KLN3_root& root)
{
    // The chirality of planar-angle configurations is not derived yet: the
    // root is left as it is, as for a configuration that does not qualify.
    (void)bonds, (void)root;
    return false;
}

bool KLN3_g_node::special_root_case(KLN3_h_node_stack* bonds, bool first_compute, int* value, int* index)
{
    // Special root case 1 is not detected yet: no bond set counts as special.
    (void)bonds, (void)first_compute, (void)value, (void)index;
    return false;
}

bool KLN3_g_node::update_root_from_special_root(KLN3_h_node_stack* bonds, int* index, KLN3_root& root)
{
    (void)bonds, (void)index, (void)root;
    return false;
}

bool KLN3_g_node::s_index_is_singular() const
{
    if (!s_index_data_)
        return false;
    return s_index_data_->s_index_case() != 0 && s_index_data_->value() < kln3_globals().settings().resnor();
}

bool KLN3_g_node::update_s_index_value(double v)
{
    if (!s_index_data_)
        return false;
    s_index_data_->set_value(v);
    return true;
}

void KLN3_g_node::numerical_resolve(KLN3_subdiagram* sd, KLN3_basic_g_node_stack* stack)
{
    data()->numerical_resolve(sd, stack);
}

// Regeneration during compute.

bool KLN3_g_node::regenerate_during_compute(bool refresh)
{
    KLN3_i_partition* p = partition();
    set_regeneration_transform_subs();
    const bool applied = apply_shape_change(KLN3_REGEN_STATE_0, KLN3_UNDO_STATE_NONE);
    if (p)
        p->clear_transform_substitutes();
    if (!applied)
        return false;
    if (refresh) {
        KLN3_basic_g_node* o = original();
        KLN3_g_node* source = o && o->gnode() ? o->gnode() : this;
        for (KLN3_node_iter it(source->h_list()); it.cur(); it.next())
            if (KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node())
                if (d->type() != 15)
                    if (KLN3_dimension_data* data = d->dimension_data())
                        data->update_cache(false);
        for (int i = 0; source->child(i); ++i)
            source->child(i)->update_parametric_help_data(nullptr);
    }
    return true;
}

void KLN3_g_node::set_regeneration_transform_subs()
{
    KLN3_i_partition* p = partition();
    if (!p)
        return;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
        if (d && far && d->type() == 15 && far->original() && far->original() != far)
            p->add_transform_substitute(far);
    }
}

void KLN3_g_node::update_parametric_help_data(KLN3_subdiagram* sd)
{
    // The subdiagram's membership test comes with the subdiagrams: with one
    // given, every bond is refreshed as when none is.
    (void)sd;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next())
        if (KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node())
            if (d->type() != 15)
                if (KLN3_dimension_data* data = d->dimension_data())
                    data->update_cache(false);
    for (int i = 0; child(i); ++i)
        child(i)->update_parametric_help_data(sd);
}
