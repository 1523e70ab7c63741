// Bounded geometry nodes: the root table over the subsets of held bounded
// dimensions, the bounded solve that decides which limits to hold, the
// search for the limits that move the geometry least; and the scope objects
// that break the rigidity of rigid sets.

#include "kln3/nodes/bounded_g_node.h"

#include "kln3/analysis/bounded_d_node.h"
#include "kln3/api/rnv_callbacks.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/propagate_transforms.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/nodes/compute_args.h"
#include "kln3/solve/move_transform.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double pi = 3.14159265358979323846;

KLN3_bounded_d_node* bounded_of(KLN3_h_node* h)
{
    KLN3_d_node* d = h ? h->dimension_node() : nullptr;
    return d && d->a_bounded_dimension() ? static_cast<KLN3_bounded_d_node*>(d) : nullptr;
}

// The binomial coefficient C(n, k), small n.
int choose(int n, int k)
{
    long long c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return static_cast<int>(c);
}

// The system's switch that lets set members keep their own transforms.
bool* rigidity_switch(KLN3_kln3_globals& g)
{
    KLN3_idimsys_g3_unshared_globals* u = g.idimsys_g3_unshared();
    return u ? &u->keep_own_transforms : nullptr;
}

// The member's geometry keeps its own transform, starting where its
// original application set puts it.
void take_set_transform(KLN3_g_node* member)
{
    KLN3_geometry* geometry = member ? member->geometry() : nullptr;
    KLN3_set_g_node* set = member ? member->original_application_set() : nullptr;
    if (!geometry || !set || !set->geometry())
        return;
    if (const KLN3_transform_3d* t = set->geometry()->transform())
        geometry->set_transform(t);
}

} // namespace

// The root-table entries.

bool KLN3_bounded_root::matches(const KLN3_geometry_list& other) const
{
    if (other.size() != geometries.size())
        return false;
    KLN3_geometry_list a = geometries;
    KLN3_geometry_list b = other;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// Subsets and limit combinations.

int KLN3_next_subset(int n, int k, int* positions, bool first)
{
    if (k < 0 || k > n)
        return -1;
    if (first) {
        for (int i = 0; i < k; ++i)
            positions[i] = i;
        return 0;
    }
    int i = k - 1;
    while (i >= 0 && positions[i] == n - k + i)
        --i;
    if (i < 0)
        return -1;
    ++positions[i];
    for (int j = i + 1; j < k; ++j)
        positions[j] = positions[j - 1] + 1;
    return 0;
}

bool KLN3_next_bound_combination(KLN3_bounded_d_node* const* list, int n, int* choice)
{
    for (int i = 0; i < n; ++i) {
        KLN3_bounded_d_node* d = list[i];
        const double resolution = d->globals().resabs();
        if (!d->has_first_limit() || !d->has_second_limit() ||
            std::fabs(d->second_limit() - d->first_limit()) <= resolution)
            continue;
        double value = 0.0;
        d->value(&value);
        if (std::fabs(value - d->first_limit()) <= resolution) {
            d->set_nearest_value(d->second_limit());
            choice[i] = 1;
            return true;
        }
        d->set_nearest_value(d->first_limit());
        choice[i] = 0;
    }
    return false;
}

// The bounded node.

KLN3_bounded_g_node::KLN3_bounded_g_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_g_node* wrapped)
    : KLN3_basic_g_node(g, list), wrapped_(wrapped)
{
    wrapped_->set_bounded_g_node(this);
}

KLN3_bounded_g_node::~KLN3_bounded_g_node()
{
    destroy_roots();
    if (wrapped_ && wrapped_->my_bounded_g_node() == this)
        wrapped_->set_bounded_g_node(nullptr);
}

void KLN3_bounded_g_node::destroy_roots()
{
    delete[] roots_;
    roots_ = nullptr;
    n_roots_ = 0;
}

bool KLN3_bounded_g_node::anything_resolvable(bool flag)
{
    (void)flag;
    return false;
}

const KLN3_resolve_case* KLN3_bounded_g_node::resolve_case(int i) const
{
    (void)i;
    return nullptr;
}

void KLN3_bounded_g_node::set_status(KLN3_node_status s)
{
    wrapped_->set_status(s);
    KLN3_basic_g_node::set_status(s);
}

void KLN3_bounded_g_node::update_not_consistent(bool flag)
{
    wrapped_->update_not_consistent(flag);
    KLN3_basic_g_node::set_status(wrapped_->status());
}

void KLN3_bounded_g_node::not_changed(bool flag)
{
    wrapped_->not_changed(flag);
    set_worse_status(12);
}

void KLN3_bounded_g_node::not_consistent(bool during_drag)
{
    wrapped_->not_consistent(during_drag);
    set_worse_status(wrapped_->status());
}

void KLN3_bounded_g_node::split_bounded_bonds(const KLN3_h_node_stack* bonds, KLN3_h_node_stack* bounded,
                                              KLN3_h_node_stack* ordinary)
{
    // Both lists read in bond order from their tops: the bonds go on from
    // the last.
    auto put = [&](KLN3_h_node* h) {
        if (bounded_of(h))
            bounded->push(h);
        else
            ordinary->push(h);
    };
    if (bonds) {
        for (int i = bonds->size() - 1; i >= 0; --i)
            put((*bonds)[static_cast<std::uint64_t>(i)]);
        return;
    }
    KLN3_h_node_stack in_order;
    int left = wrapped_->n_active();
    for (KLN3_node_iter it(wrapped_->h_list()); it.cur() && left > 0; it.next(), --left)
        in_order.push(static_cast<KLN3_h_node*>(it.cur()));
    KLN3_h_node* h = nullptr;
    while (in_order.pop(&h))
        put(h);
}

KLN3_geometry_list KLN3_bounded_g_node::far_geometries(const KLN3_h_node_stack& bonds)
{
    KLN3_geometry_list out;
    for (KLN3_h_node* h : bonds) {
        KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
        if (far && far->geometry())
            out.push_back(far->geometry());
    }
    return out;
}

int KLN3_bounded_g_node::build_roots()
{
    KLN3_h_node_stack bounded;
    KLN3_h_node_stack ordinary;
    split_bounded_bonds(nullptr, &bounded, &ordinary);
    const int b = bounded.size();
    destroy_roots();
    int total = 0;
    for (int k = 0; k <= b; ++k)
        total += choose(b, k);
    roots_ = new KLN3_bounded_root[total];
    n_roots_ = total;

    KLN3_auto_flag marks(kln3_globals());
    for (KLN3_h_node* h : bounded)
        h->set_flag(marks);
    const KLN3_geometry_list ordinary_geometries = far_geometries(ordinary);
    int entry = 0;
    int last = 0;
    std::vector<int> positions(static_cast<std::size_t>(b) + 1);
    for (int k = 0; k <= b; ++k) {
        for (int s = KLN3_next_subset(b, k, positions.data(), true); s == 0;
             s = KLN3_next_subset(b, k, positions.data(), false)) {
            KLN3_h_node_stack subset;
            for (int i = 0; i < k; ++i) {
                KLN3_h_node* h = bounded[static_cast<std::uint64_t>(b - 1 - positions[static_cast<std::size_t>(i)])];
                h->reset_flag(marks);
                subset.push(h);
            }
            KLN3_root root;
            root.set_number(0);
            bool excluded = false;
            last = wrapped_->compute_root_number(nullptr, wrapped_->resolved_status(), &root, &excluded, &marks,
                                                 false);
            KLN3_bounded_root& r = roots_[entry++];
            r.root = root;
            r.geometries = ordinary_geometries;
            for (int i = subset.size() - 1; i >= 0; --i) {
                KLN3_h_node* h = subset[static_cast<std::uint64_t>(i)];
                KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
                if (far && far->geometry())
                    r.geometries.push_back(far->geometry());
                h->set_flag(marks);
            }
        }
    }
    wrapped_->clear_local_subdiagram_data();
    for (KLN3_h_node* h : bounded)
        h->reset_flag(marks);
    return last;
}

bool KLN3_bounded_g_node::select_root(const KLN3_geometry_list& geometries)
{
    for (int i = 0; i < n_roots_; ++i) {
        if (roots_[i].matches(geometries)) {
            wrapped_->set_root(roots_[i].root);
            return true;
        }
    }
    return false;
}

int KLN3_bounded_g_node::compute_once(KLN3_compute_args* args, KLN3_h_node_stack* bonds, KLN3_r_node_stack* r_nodes,
                                      bool first_free, bool second_free, KLN3_propagate_transforms* propagation)
{
    bool root_changed = false;
    return wrapped_->compute_solution(args, bonds, r_nodes, first_free, second_free, false, propagation, false,
                                      &root_changed, false);
}

int KLN3_bounded_g_node::compute(KLN3_compute_args* args)
{
    if (wrapped_->drag_node())
        return 1;
    KLN3_r_node_stack r_nodes;
    wrapped_->collect_r_nodes(&r_nodes);
    KLN3_propagate_transforms propagation(wrapped_);
    propagation.setup(args ? args->propagate_mode : KLN3_PROPAGATE_ALL_BONDS);
    KLN3_h_node_stack bounded;
    KLN3_h_node_stack ordinary;
    split_bounded_bonds(nullptr, &bounded, &ordinary);
    const bool first_free = wrapped_->internal_dof() > 0 && wrapped_->n_internal_constraints(false) == 0;
    const bool second_free = wrapped_->internal_dof() > 0 && wrapped_->n_internal_constraints(true) == 0;

    // The status computation keeps its roots: it computes plainly.
    const bool plain = args && args->keep_root;
    int r = 0;
    if (bounded.empty() || plain) {
        if (!select_root(far_geometries(ordinary))) {
            wrapped_->set_root_number(-5);
            return -2;
        }
        r = compute_once(args, &ordinary, &r_nodes, first_free, second_free, &propagation);
    } else {
        r = solve_bounded(args, &bounded, &ordinary, &r_nodes, first_free, second_free, &propagation, true);
    }
    wrapped_->set_compute_accuracy(static_cast<computation_status>(r));
    if (r >= 0) {
        // A bounded geometry stays under-defined.
        wrapped_->restore_graph();
        r = 1;
    }
    return r;
}

int KLN3_bounded_g_node::solve_with_bonds(KLN3_compute_args* args, KLN3_h_node_stack* bonds,
                                          KLN3_r_node_stack* r_nodes, bool first_free, bool second_free,
                                          KLN3_propagate_transforms* propagation)
{
    KLN3_h_node_stack bounded;
    KLN3_h_node_stack ordinary;
    split_bounded_bonds(bonds, &bounded, &ordinary);
    return solve_bounded(args, &bounded, &ordinary, r_nodes, first_free, second_free, propagation, false);
}

int KLN3_bounded_g_node::solve_bounded(KLN3_compute_args* args, KLN3_h_node_stack* bounded,
                                       KLN3_h_node_stack* ordinary, KLN3_r_node_stack* r_nodes, bool first_free,
                                       bool second_free, KLN3_propagate_transforms* propagation, bool final_check)
{
    KLN3_geometry* geometry = wrapped_->geometry();
    int result = 1;

    // A minimum dimension among the ordinary bonds: one compute with them.
    bool has_minimum = false;
    for (KLN3_h_node* h : *ordinary)
        if (h->dimension_node() && h->dimension_node()->minimum())
            has_minimum = true;
    if (has_minimum) {
        if (!select_root(far_geometries(*ordinary))) {
            wrapped_->set_root_number(-5);
            return -2;
        }
        result = compute_once(args, ordinary, r_nodes, first_free, second_free, propagation);
        if (result <= 0) {
            wrapped_->set_root_number(-5);
            return result;
        }
    }

    KLN3_idimension_system* system = kln3_globals().idimension_system();
    const bool report = system && system->solving_for_rnv();
    const KLN3_transform_3d* current = geometry ? geometry->transform() : nullptr;
    const KLN3_transform_3d before = current ? *current : KLN3_transform_3d();
    auto back_to_start = [&]() {
        if (geometry && current)
            geometry->set_transform(&before);
    };

    bool first_pass = true;
    KLN3_h_node_stack violated;
    KLN3_bounded_d_node_stack either;
    for (;;) {
        if (bounded->empty()) {
            wrapped_->set_root_number(-5);
            return result;
        }
        // Measure every bounded dimension.
        bool all_satisfied = true;
        const KLN3_h_node_stack measuring = *bounded;
        bounded->clear();
        std::vector<KLN3_h_node*> satisfied;
        for (int i = 0; i < measuring.size(); ++i) {
            KLN3_h_node* h = measuring[static_cast<std::uint64_t>(i)];
            KLN3_bounded_d_node* d = bounded_of(h);
            double value = 0.0;
            const bool measured = d->measure(&value);
            if (measured && report)
                kln3_globals().rnv_callbacks().set_bounded_dim_before_compute_val(d, value);
            if (measured && !d->chirality_ok()) {
                if (!d->has_second_limit())
                    d->set_nearest_value(d->first_limit());
                else if (d->has_first_limit())
                    either.push(d);
                else
                    d->set_nearest_value(d->second_limit());
                ordinary->push(h);
                continue;
            }
            if (measured && !d->in_range(value)) {
                violated.push(h);
                d->set_nearest_value(value);
                all_satisfied = false;
                continue;
            }
            if (!measured && !first_pass) {
                violated.push(h);
                d->set_nearest_value(-999.0);
                all_satisfied = false;
                continue;
            }
            satisfied.push_back(h);
        }
        for (auto it = satisfied.rbegin(); it != satisfied.rend(); ++it)
            bounded->push(*it);

        if (first_pass) {
            first_pass = false;
        } else if (all_satisfied) {
            wrapped_->set_root_number(-5);
            if (final_check) {
                const int c = wrapped_->check_active_bonds(true, args ? &args->unsatisfied : nullptr, nullptr);
                if (!bounded->empty())
                    build_roots();
                if (c < 0 || c == 3)
                    result = c;
            }
            return result;
        } else {
            back_to_start();
        }

        // Subsets of the violated dimensions, smallest first.
        const int n = violated.size();
        std::vector<int> positions(static_cast<std::size_t>(n) + 1);
        bool accepted = false;
        for (int k = 0; k <= n && !accepted; ++k) {
            for (int s = KLN3_next_subset(n, k, positions.data(), true); s == 0 && !accepted;
                 s = KLN3_next_subset(n, k, positions.data(), false)) {
                KLN3_h_node_stack bonds;
                // The ordinary bonds with a far node, then the subset's (the
                // stack reads from its top, so they go on in reverse).
                for (int i = ordinary->size() - 1; i >= 0; --i) {
                    KLN3_h_node* o = (*ordinary)[static_cast<std::uint64_t>(i)];
                    if (o->other() && o->other()->basic_gnode())
                        bonds.push(o);
                }
                for (int i = k - 1; i >= 0; --i)
                    bonds.push(violated[static_cast<std::uint64_t>(n - 1 - positions[static_cast<std::size_t>(i)])]);
                KLN3_h_node_stack ordered;
                for (int i = bonds.size() - 1; i >= 0; --i)
                    ordered.push(bonds[static_cast<std::uint64_t>(i)]);
                if (!select_root(far_geometries(ordered))) {
                    wrapped_->set_root_number(-5);
                    return -2;
                }
                result = choose_bounds(args, &ordered, r_nodes, first_free, second_free, propagation, &either);
                if (result < 1) {
                    wrapped_->set_root_number(-5);
                    return result;
                }
                bool within = true;
                for (KLN3_h_node* v : violated) {
                    KLN3_bounded_d_node* d = bounded_of(v);
                    double value = 0.0;
                    if (!d->measure(&value)) {
                        within = false;
                        break;
                    }
                    if (d->an_angle() && value >= pi)
                        value -= pi;
                    if (!d->in_range(value)) {
                        within = false;
                        break;
                    }
                }
                if (within) {
                    accepted = true;
                } else {
                    result = -1;
                    back_to_start();
                }
            }
        }
        if (!accepted)
            result = -1;
    }
}

int KLN3_bounded_g_node::choose_bounds(KLN3_compute_args* args, KLN3_h_node_stack* bonds, KLN3_r_node_stack* r_nodes,
                                       bool first_free, bool second_free, KLN3_propagate_transforms* propagation,
                                       KLN3_bounded_d_node_stack* either)
{
    if (!either || either->empty())
        return compute_once(args, bonds, r_nodes, first_free, second_free, propagation);
    KLN3_geometry* geometry = wrapped_->geometry();
    const int n = either->size();
    std::vector<KLN3_bounded_d_node*> list(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        list[static_cast<std::size_t>(i)] = (*either)[static_cast<std::uint64_t>(n - 1 - i)];
    const KLN3_transform_3d* current = geometry ? geometry->transform() : nullptr;
    const KLN3_transform_3d kept = current ? *current : KLN3_transform_3d();
    std::unique_ptr<KLN3_geometry> copy(geometry ? KLN3_geometry::make_new_copy(geometry, nullptr, KLN3_ALIAS_NONE)
                                                 : nullptr);
    auto back = [&]() {
        if (geometry && current)
            geometry->set_transform(&kept);
    };
    std::vector<int> choice(static_cast<std::size_t>(n), 0);
    std::vector<int> best;
    double best_distance = 0.0;
    for (KLN3_bounded_d_node* d : list)
        d->set_nearest_value(d->first_limit());
    do {
        back();
        const int r = compute_once(args, bonds, r_nodes, first_free, second_free, propagation);
        double distance = 0.0;
        if (r >= 0 && copy && geometry &&
            geometry->measured_distance(copy.get(), &distance, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, nullptr)) {
            distance = std::fabs(distance);
            if (best.empty() || distance < best_distance) {
                best = choice;
                best_distance = distance;
            }
        }
    } while (KLN3_next_bound_combination(list.data(), n, choice.data()));
    back();
    for (int i = 0; i < n; ++i) {
        KLN3_bounded_d_node* d = list[static_cast<std::size_t>(i)];
        const bool second = !best.empty() && best[static_cast<std::size_t>(i)] == 1;
        d->set_nearest_value(second ? d->second_limit() : d->first_limit());
    }
    return compute_once(args, bonds, r_nodes, first_free, second_free, propagation);
}

void KLN3_bounded_g_node::resolve_bound_variables(KLN3_g_node_list* list, KLN3_g_node_list* list2, int* counter)
{
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_variable_g_node*, 128> variables;
    int left = wrapped_->n_active();
    for (KLN3_node_iter it(wrapped_->h_list()); it.cur() && left > 0; it.next(), --left) {
        KLN3_bounded_d_node* d = bounded_of(static_cast<KLN3_h_node*>(it.cur()));
        if (d && d->variable_g())
            variables.push(d->variable_g());
    }
    // The stack gives the last collected first.
    KLN3_variable_g_node* v = nullptr;
    while (variables.pop(&v))
        v->KLN3_basic_g_node::resolve(nullptr, list, list2, nullptr, counter, false);
}

// Breaking the rigidity of rigid sets.

KLN3_temp_break_set_rigidity::KLN3_temp_break_set_rigidity(KLN3_set_g_node* set) : set_(set), member_(nullptr)
{
    initialise();
}

KLN3_temp_break_set_rigidity::KLN3_temp_break_set_rigidity(KLN3_set_g_node* set, KLN3_g_node* member)
    : set_(set), member_(member)
{
    initialise();
}

void KLN3_temp_break_set_rigidity::initialise()
{
    if (!set_ || !set_->rigid_set()) {
        active_ = false;
        return;
    }
    bool* on = rigidity_switch(set_->kln3_globals());
    saved_switch_ = on && *on;
    if (on)
        *on = true;
    if (member_ && member_->set() == set_) {
        single_member_ = true;
        member_->use_own_transform(true);
        return;
    }
    for (KLN3_node_iter it(set_->sinodes()); it.cur(); it.next()) {
        KLN3_g_node* m = static_cast<KLN3_si_node*>(it.cur())->gnode();
        if (!m)
            continue;
        m->use_own_transform(true);
        take_set_transform(m);
    }
}

KLN3_temp_break_set_rigidity::~KLN3_temp_break_set_rigidity()
{
    if (!active_)
        return;
    bool* on = rigidity_switch(set_->kln3_globals());
    if (on)
        *on = false;
    if (single_member_) {
        member_->use_own_transform(false);
    } else {
        for (KLN3_node_iter it(set_->sinodes()); it.cur(); it.next())
            if (KLN3_g_node* m = static_cast<KLN3_si_node*>(it.cur())->gnode())
                m->use_own_transform(false);
    }
    if (on)
        *on = saved_switch_;
}

KLN3_temp_break_sets::KLN3_temp_break_sets(KLN3_kln3_globals& g, const KLN3_i_partition* partition,
                                           const set_stack* sets)
    : globals_(&g)
{
    init_set_rigidity_breaking(partition, sets);
}

KLN3_temp_break_sets& KLN3_temp_break_sets::operator=(const KLN3_temp_break_sets& other)
{
    if (this != &other) {
        globals_ = other.globals_;
        sets_ = other.sets_;
    }
    return *this;
}

namespace {

bool member_breaks(KLN3_g_node* m)
{
    const KLN3_fixed_type t = m->fixed_type(false);
    return t != 6 && t != 7;
}

template <typename F>
void for_breaking_members(KLN3_set_g_node* set, F f)
{
    for (KLN3_node_iter it(set->sinodes()); it.cur(); it.next()) {
        auto* si = static_cast<KLN3_si_node*>(it.cur());
        KLN3_g_node* m = si->gnode();
        if (m && !si->removed() && member_breaks(m))
            f(m);
    }
}

} // namespace

void KLN3_temp_break_sets::init_set_rigidity_breaking(const KLN3_i_partition* partition, const set_stack* given)
{
    if (bool* on = rigidity_switch(*globals_))
        *on = true;
    if (given) {
        for (int i = given->size() - 1; i >= 0; --i) {
            KLN3_set_g_node* s = (*given)[static_cast<std::uint64_t>(i)];
            if (!s)
                break;
            if (s->rigid_set())
                sets_.push(s);
        }
    } else if (partition) {
        auto* p = const_cast<KLN3_i_partition*>(partition);
        for (KLN3_g_node_list* list : {p->unknown_list(), p->resolved_list(), p->unresolved_list(),
                                       p->unresolvable_list(), p->ignore_list(), p->dormant_list()}) {
            for (KLN3_node_iter it(list); it.cur(); it.next()) {
                auto* b = static_cast<KLN3_basic_g_node*>(it.cur());
                KLN3_set_g_node* s = b->set_gnode();
                if (s && s->rigid_set() && !sets_.contains(s))
                    sets_.push(s);
            }
        }
    }
    for (KLN3_set_g_node* s : sets_) {
        if (!member_breaks(s))
            continue;
        for_breaking_members(s, [](KLN3_g_node* m) {
            m->use_own_transform(true);
            take_set_transform(m);
        });
    }
}

KLN3_temp_break_sets::~KLN3_temp_break_sets()
{
    if (bool* on = rigidity_switch(*globals_))
        *on = false;
    for (KLN3_set_g_node* s : sets_) {
        if (!member_breaks(s))
            continue;
        for_breaking_members(s, [](KLN3_g_node* m) { m->use_own_transform(false); });
    }
}

KLN3_temp_break_node_rigidity::KLN3_temp_break_node_rigidity(const KLN3_g_node_stack& nodes)
{
    for (int i = nodes.size() - 1; i >= 0; --i)
        nodes_.push(nodes[static_cast<std::uint64_t>(i)]);
    initialise();
}

KLN3_temp_break_node_rigidity::KLN3_temp_break_node_rigidity(KLN3_basic_g_node* first, KLN3_g_node* second,
                                                             KLN3_g_node* third)
{
    for (KLN3_basic_g_node* n : {first, static_cast<KLN3_basic_g_node*>(second), static_cast<KLN3_basic_g_node*>(third)})
        if (n)
            nodes_.push(n);
    initialise();
}

void KLN3_temp_break_node_rigidity::initialise()
{
    for (KLN3_basic_g_node* b : nodes_) {
        KLN3_g_node* g = b->gnode();
        if (!g)
            continue;
        g->use_own_transform(true);
        take_set_transform(g);
        if (KLN3_move_transform* move = g->find_move())
            if (g->geometry())
                g->geometry()->concatenate_transform(&move->transform, KLN3_TRANSFORM_REASON_PLACED);
    }
}

KLN3_temp_break_node_rigidity::~KLN3_temp_break_node_rigidity()
{
    for (KLN3_basic_g_node* b : nodes_)
        if (KLN3_g_node* g = b->gnode())
            g->use_own_transform(false);
}
