#include "kln3/graph/growable_subdiagram.h"

#include "kln3/graph/abort_controller.h"

#include "kln3/analysis/tc_stack.h"
#include "kln3/analysis/type_class.h"
#include "kln3/graph/i_partition.h"
#include "kln3/base/linear_solve.h"
#include "kln3/nodes/compute_args.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/numeric/matrix_row.h"
#include "kln3/numeric/numeric_g.h"
#include "kln3/solve/resolvability_object.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr KLN3_node_status well_defined = 16;
constexpr KLN3_node_status solved_by_growth = 19;
// Ten times the machine epsilon: the second tolerance of the rows' test.
constexpr double growth_tolerance = 2.220446049250313e-15;

bool success_outcome(int outcome)
{
    return outcome == KLN3_subdiagram::solved || outcome == KLN3_subdiagram::solved_partly;
}

// The nodes of the partition's resolved list from its head (most recently
// resolved first) with a resolve number from low to high.
std::vector<KLN3_basic_g_node*> window_nodes(KLN3_i_partition* p, int low, int high)
{
    std::vector<KLN3_basic_g_node*> out;
    if (!p || !p->resolved_list())
        return out;
    for (KLN3_node_iter it(p->resolved_list()); it.cur(); it.next()) {
        auto* n = static_cast<KLN3_basic_g_node*>(it.cur());
        if (n->resolve_number() < low)
            break;
        if (n->resolve_number() <= high)
            out.push_back(n);
    }
    return out;
}

} // namespace

KLN3_growable_subdiagram::KLN3_growable_subdiagram(KLN3_kln3_globals& g, KLN3_i_partition* partition,
                                                   KLN3_basic_g_node* start, KLN3_compute_args* args,
                                                   KLN3_i_idimsys_abort_controller* abort_controller)
    : KLN3_incr_subdiagram(g, partition, start, nullptr, abort_controller), args_(args), member_mark_(g),
      support_mark_(g), start_resolve_number_(start->resolve_number()), highest_(start->resolve_number()),
      lowest_(start->resolve_number())
{
}

KLN3_growable_subdiagram::~KLN3_growable_subdiagram()
{
    finish();
    KLN3_basic_g_node* n;
    while (nodes_.pop(&n)) {
        n->reset_flag(member_mark_);
        n->reset_flag(support_mark_);
    }
    KLN3_v_node* v;
    while (constraints_.pop(&v))
        v->reset_flag(member_mark_);
}

// Marks.

bool KLN3_growable_subdiagram::make_member(KLN3_basic_g_node* n)
{
    if (member(n))
        return false;
    n->set_flag(member_mark_);
    if (supported(n))
        n->reset_flag(support_mark_);
    else
        nodes_.push(n);
    return true;
}

void KLN3_growable_subdiagram::give_support_mark(KLN3_basic_g_node* n)
{
    if (!n || member(n) || supported(n))
        return;
    n->set_flag(support_mark_);
    nodes_.push(n);
}

bool KLN3_growable_subdiagram::support_to_member(KLN3_basic_g_node* n)
{
    if (!supported(n))
        return false;
    n->reset_flag(support_mark_);
    n->set_flag(member_mark_);
    return true;
}

bool KLN3_growable_subdiagram::add_constraint_row(KLN3_v_node* v)
{
    if (!v || member(v))
        return false;
    v->set_flag(member_mark_);
    constraints_.push(v);
    return true;
}

bool KLN3_growable_subdiagram::set_still_relevant(KLN3_g_node* g)
{
    if (g->still_in_set())
        return true;
    for (int i = 0;; ++i) {
        KLN3_g_node* piece = g->child(i);
        if (!piece)
            break;
        if (piece->positioned() && piece->still_in_set())
            return true;
    }
    return g->parent() && g->positioned();
}

bool KLN3_growable_subdiagram::close_path_to_member(KLN3_basic_g_node* n, const KLN3_growth_path& path)
{
    if (!member(n))
        return false;
    KLN3_growth_visited visited(kln3_globals());
    bool joined = false;
    // The path reads from its top (the most recent node) downward.
    for (KLN3_basic_g_node* p : path) {
        if (member(p))
            break;
        if (p->stack_supports(this, &visited))
            joined = true;
    }
    return joined;
}

bool KLN3_growable_subdiagram::add_cluster(KLN3_subdiagram* sd, KLN3_growth_visited* visited)
{
    bool added = false;
    for (KLN3_basic_g_node* n : sd->unknown_nodes()) {
        visited->add(n);
        if (!make_member(n))
            continue;
        added = true;
        if (KLN3_set_g_node* s = n->set_gnode()) {
            for (KLN3_node_iter it(s->sinodes()); it.cur(); it.next()) {
                auto* si = static_cast<KLN3_si_node*>(it.cur());
                if (si->passive())
                    break;
                KLN3_g_node* g = si->gnode();
                if (g && supported(g) && set_still_relevant(g))
                    support_to_member(g);
            }
        }
    }
    for (KLN3_basic_g_node* n : sd->fixed_nodes()) {
        visited->add(n);
        give_support_mark(n);
    }
    for (KLN3_v_node* v : sd->row_constraints())
        add_constraint_row(v);
    return added;
}

void KLN3_growable_subdiagram::classify_set(KLN3_basic_g_node* node, const KLN3_flag& first, const KLN3_flag& second)
{
    KLN3_g_node* g = node->gnode();
    KLN3_set_g_node* s = g ? g->set() : nullptr;
    if (!s || s->flag(second))
        return;
    if (node->fixed_type(false) <= 2 && s->fixed_type(false) > 2)
        s->set_flag(second);
    KLN3_incr_subdiagram::classify_set(node, first, second);
}

// The run.

int KLN3_growable_subdiagram::grow_and_solve()
{
    KLN3_subdiagram_tt_guard guard(this);
    success_ = false;
    collect_initial_members();
    int outcome = build_and_compute();
    if (solution_acceptable(outcome)) {
        release_numeric_problem();
        success_ = true;
        return outcome;
    }
    while (grow()) {
        release_numeric_problem();
        outcome = build_and_compute();
        if (solution_acceptable(outcome))
            break;
    }
    success_ = success_outcome(outcome);
    release_numeric_problem();
    return outcome;
}

void KLN3_growable_subdiagram::collect_initial_members()
{
    prepare_bonds();
    KLN3_g_node* g = start_node()->gnode();
    if (KLN3_res_itf_object* r = g ? g->resolvability_object() : nullptr) {
        KLN3_res_itf_object::node_stack unknowns, supports;
        KLN3_res_itf_object::constraint_stack constraints;
        r->local_subdiagram(g->resolvable_type(), &unknowns, &supports, &constraints);
        for (auto it = constraints.rbegin(); it != constraints.rend(); ++it)
            add_constraint_row(*it);
        for (auto it = unknowns.rbegin(); it != unknowns.rend(); ++it)
            make_member(*it);
        for (auto it = supports.rbegin(); it != supports.rend(); ++it)
            give_support_mark(*it);
    } else {
        KLN3_growth_visited visited(kln3_globals());
        start_node()->stack_supports(this, &visited);
    }
    close_from_supports();
}

void KLN3_growable_subdiagram::prepare_bonds()
{
    for (KLN3_basic_g_node* n :
         window_nodes(partition(), start_resolve_number_, std::numeric_limits<int>::max())) {
        std::vector<KLN3_h_node*> bonds;
        for (KLN3_node_iter it(n->h_list()); it.cur(); it.next())
            bonds.push_back(static_cast<KLN3_h_node*>(it.cur()));
        for (KLN3_h_node* h : bonds) {
            KLN3_h_node* partner = h->other();
            if (!partner || partner->status() != 2)
                continue;
            reactivated_.push(partner);
            partner->activate();
            if (h->status() == 1)
                partner->make_redundant();
            KLN3_g_node* before = h->geometry_node_before_reassign();
            if (before && before != n->gnode()) {
                reassigned_.push(h);
                former_.push(n->gnode());
            }
        }
    }
    for (auto it = reassigned_.rbegin(); it != reassigned_.rend(); ++it)
        (*it)->move_to_g_node((*it)->geometry_node_before_reassign(), true);
}

void KLN3_growable_subdiagram::close_from_supports()
{
    highest_ = lowest_ = start_resolve_number_;
    std::vector<KLN3_basic_g_node*> supports;
    for (KLN3_basic_g_node* n : nodes_) {
        if (member(n)) {
            highest_ = std::max(highest_, n->resolve_number());
            lowest_ = std::min(lowest_, n->resolve_number());
        } else if (supported(n)) {
            supports.push_back(n);
        }
    }
    // Closing may add nodes; only the supports present now are closed from.
    KLN3_growth_visited visited(kln3_globals());
    for (auto it = supports.rbegin(); it != supports.rend(); ++it)
        close_from(*it, &visited);
}

void KLN3_growable_subdiagram::build_numeric_problem()
{
    numeric_node_list()->erase_list_members();
    clear_rows_and_unknowns();
    one_constraint_minimum_ = false;
    std::vector<KLN3_basic_g_node*> unknowns, fixed;
    std::vector<KLN3_g_node*> geometries;
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        KLN3_basic_g_node* n = *it;
        if (member(n))
            unknowns.push_back(n);
        else if (supported(n))
            fixed.push_back(n);
        if (KLN3_g_node* g = n->gnode())
            geometries.push_back(g);
    }
    std::vector<KLN3_v_node*> rows;
    for (auto it = constraints_.rbegin(); it != constraints_.rend(); ++it) {
        KLN3_v_node* v = *it;
        KLN3_d_node* d = v->dnode();
        KLN3_h_node* h1 = d ? d->active() : nullptr;
        KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
        if (d) {
            for (KLN3_h_node* h : {h1, h2}) {
                KLN3_g_node* g = h ? h->geometry_node() : nullptr;
                if (g && !member(g) && !supported(g))
                    geometries.push_back(g);
            }
            if (!h1 || !h2 || !h1->geometry_node() || !h2->geometry_node())
                continue;
            // A constraint between two type classes that share a member
            // rigid set is held by the set.
            KLN3_type_class* c1 = h1->basic_gnode()->type_class(h1->applies_to());
            KLN3_type_class* c2 = h2->basic_gnode()->type_class(h2->applies_to());
            if (c1 && c2 && c1 != c2) {
                KLN3_tc_stack<KLN3_set_g_node*> sets;
                c1->common_sets(c2, &sets);
                bool held = false;
                for (KLN3_set_g_node* s : sets)
                    held = held || member(s);
                if (held)
                    continue;
            }
        }
        rows.push_back(v);
    }
    set_transform_types(geometries);
    assemble(unknowns, fixed, rows);
    std::vector<KLN3_numeric_g*> records;
    new_numeric_gs(static_cast<int>(unknowns.size() + fixed.size()), &records);
    for (KLN3_v_node* v : rows) {
        KLN3_matrix_row* row = new_row(v);
        KLN3_d_node* d = v->dnode();
        if (d && d->not_active())
            row->set_flags(row->flags() | KLN3_matrix_row::inactive);
        if (d && d->minimum() && d->n_constraints() == 1)
            one_constraint_minimum_ = true;
    }
    std::size_t i = 0;
    for (KLN3_basic_g_node* n : unknowns)
        records[i++]->set_node(n);
    for (KLN3_basic_g_node* n : fixed)
        records[i++]->set_node(n);
}

int KLN3_growable_subdiagram::build_and_compute()
{
    build_numeric_problem();
    for (KLN3_matrix_row* row : rows())
        if (row->has_active_columns())
            if (KLN3_d_node* d = row->constraint()->dnode())
                d->reset_for_compute();
    set_accuracies_from_box();
    scale();
    return compute(args_ ? args_->stage() : 0, true, true, args_ ? args_->flag() : false);
}

void KLN3_growable_subdiagram::release_numeric_problem()
{
    detach_numeric_data();
    numeric_node_list()->erase_list_members();
    clear_rows_and_unknowns();
}

bool KLN3_growable_subdiagram::solution_acceptable(int outcome)
{
    if (!success_outcome(outcome))
        return false;
    if (!one_constraint_minimum_ && !minimisation_retry_failed())
        return true;
    for (KLN3_matrix_row* row : rows()) {
        KLN3_v_node* v = row->constraint();
        KLN3_d_node* d = v->dnode();
        if (!((d && d->minimum()) || v->motor()))
            continue;
        double value = 0.0;
        v->value(&value);
        const double tolerance = v->an_angle() ? kln3_globals().resnor() : kln3_globals().resabs();
        if (std::fabs(value - v->measured_value()) > tolerance)
            return false;
    }
    return true;
}

bool KLN3_growable_subdiagram::grow()
{
    const int n_columns = number_columns();
    const int size = std::max(n_equations(), n_columns);
    std::vector<KLN3_row_dependence> codes(static_cast<std::size_t>(size), KLN3_ROW_DEPENDENT);
    Orvane::kln3::utility::v1::vector<double, 16> residuals;
    if (size > 0) {
        Orvane::kln3::matrix::v1::matrix jacobian(size, size);
        build_jacobian(&jacobian);
        evaluate_residuals(&residuals);
        double ratio = 0.0;
        int doubtful = 0;
        KLN3_matrix_rank(kln3_globals(), jacobian, codes.data(), &ratio, &doubtful, nullptr, nullptr, false, nullptr);
    }
    KLN3_growth_visited visited(kln3_globals());
    bool grew = false;
    for (KLN3_matrix_row* row : rows()) {
        bool grows = false;
        for (int c : row->columns())
            if (c >= 0 && c < size && codes[static_cast<std::size_t>(c)] == KLN3_ROW_DEPENDENT)
                grows = true;
        if (!grows)
            grows = !row->satisfied(residuals, accuracy(), growth_tolerance);
        if (grows && row->constraint()->grow_from(this, &visited))
            grew = true;
    }
    if (grew)
        close_from_supports();
    return grew;
}

void KLN3_growable_subdiagram::finish()
{
    KLN3_h_node* h;
    while (reactivated_.pop(&h))
        h->passify();
    KLN3_g_node* former;
    while (reassigned_.pop(&h) && former_.pop(&former))
        h->move_to_g_node(former, true);
    const std::vector<KLN3_basic_g_node*> window = window_nodes(partition(), start_resolve_number_, highest_);
    for (KLN3_basic_g_node* n : window) {
        if (n->a_split_marker())
            if (KLN3_g_node* g = n->gnode())
                g->re_initialise();
        n->passify_transient_bonds();
        if (n->status() == solved_by_growth)
            n->set_status(well_defined);
    }
    if (args_)
        args_->free_scratch();
    for (KLN3_basic_g_node* n : window) {
        if (n == start_node())
            continue;
        bool recompute = true;
        if (success_) {
            KLN3_g_node* g = n->gnode();
            if (member(n) || n->sgi_node() || (g && !n->a_marker() && g->algebraic_compute() == 0)) {
                recompute = false;
            } else if (n->a_numerical_g_node()) {
                KLN3_subdiagram* sd = n->numerical_subdiagram();
                if (sd && !sd->unknown_nodes().empty() && member(sd->unknown_nodes().front()))
                    recompute = false;
            }
        }
        if (recompute) {
            n->compute(args_);
            if (args_)
                args_->free_scratch();
        } else {
            n->activate_transient_bonds();
            if (n->status() == well_defined)
                n->set_status(solved_by_growth);
        }
    }
}
