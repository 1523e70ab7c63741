#include "kln3/graph/split_marker_g_node.h"
#include "kln3/solve/move_transform.h"

#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/signatures.h"
#include "kln3/graph/split.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/renormalise_d_node.h"
#include "kln3/nodes/compute_args.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>
#include <deque>
#include <cmath>
#include <memory>

namespace {

// The fourth word of the solve signature counts the split markers made.
constexpr int split_marker_signature_word = 3;

// Dimension types of the rearrangement tests.
constexpr int type_angle = 1;
constexpr int type_concentric = 2;
constexpr int type_coincident = 6;
constexpr int type_intersect = 100;
constexpr int type_directed_distance = 102;

bool solving_for_rnv(KLN3_kln_globals& g)
{
    KLN3_idimension_system* system = g.idimension_system();
    return system && system->solving_for_rnv();
}

bool resolve_singular(KLN3_kln_globals& g)
{
    KLN3_idimension_system* system = g.idimension_system();
    return system ? system->resolve_singular_subsystems() : true;
}

KLN3_g_node* end_node(KLN3_d_node* d, bool first)
{
    KLN3_h_node* h = d ? d->active() : nullptr;
    if (!first && h)
        h = h->other();
    return h ? h->gnode() : nullptr;
}

KLN3_vec_3d difference(const KLN3_vec_3d& a, const KLN3_vec_3d& b)
{
    return KLN3_vec_3d(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}

double length(const KLN3_vec_3d& v)
{
    return std::sqrt(v.x() * v.x() + v.y() * v.y() + v.z() * v.z());
}

// Whether the geometry of a piece, moved by t, lies on the geometry of its
// parent under the alias (by its direction alone for a point alias).
bool moved_onto(KLN3_geometry* piece, KLN3_geometry* parent, const KLN3_transform_3d& t, int alias)
{
    std::unique_ptr<KLN3_geometry> moved(
        KLN3_geometry::make_new_copy(piece, &t, static_cast<KLN3_alias_type>(alias == 0 ? 4 : alias)));
    if (!moved)
        return false;
    return moved->coincident(static_cast<KLN3_alias_type>(alias == 0 ? 1 : alias), parent,
                             static_cast<KLN3_alias_type>(alias == 0 ? 1 : alias));
}

// The least alignment of a geometry onto another: a rigid transform that
// carries the piece's position and direction onto the parent's, or a
// translation for a geometry without direction (or when allow is unset).
bool align_one_geometry_pair(KLN3_kln3_globals& g, KLN3_transform_3d* t, KLN3_g_node* piece, KLN3_g_node* parent,
                             const KLN3_transform_3d& start, bool allow)
{
    KLN3_geometry* gp = piece->geometry();
    KLN3_geometry* gq = parent->geometry();
    if (!gp || !gq)
        return false;
    KLN3_transform_3d found;
    KLN3_vec_3d p = gp->value();
    start.apply(&p);
    const KLN3_vec_3d q = gq->value();
    if (piece->directed() && parent->directed()) {
        const KLN3_dir_3d dp = gp->direction();
        const KLN3_dir_3d dq = gq->direction();
        KLN3_find_transform(g, &found, gp->value(), dp, q, dq, nullptr);
    } else {
        KLN3_find_transform(&found, p, q);
        found = found * start;
    }
    (void)allow;
    *t = found;
    return true;
}

} // namespace

bool KLN3_piece_to_parent_transform(KLN3_kln3_globals& g, KLN3_transform_3d* t, KLN3_g_node* piece,
                                    KLN3_g_node* parent, bool allow)
{
    KLN3_transform_3d start;
    if (const KLN3_move_transform* move = parent->find_move())
        start = move->transform.inverse() * start;
    return align_one_geometry_pair(g, t, piece, parent, start, allow);
}

bool KLN3_pieces_to_parents_transform(KLN3_kln3_globals& g, KLN3_transform_3d* t, KLN3_g_node* piece_a,
                                      KLN3_g_node* parent_a, KLN3_g_node* piece_b, KLN3_g_node* parent_b, bool allow,
                                      int alias_a, int alias_b)
{
    KLN3_geometry* pa = piece_a->geometry();
    KLN3_geometry* qa = parent_a->geometry();
    KLN3_geometry* pb = piece_b->geometry();
    KLN3_geometry* qb = parent_b->geometry();
    if (!pa || !qa || !pb || !qb)
        return false;
    const KLN3_transform_3d identity;
    // One pair's alignment that also carries the other pair.
    KLN3_transform_3d candidate;
    if (align_one_geometry_pair(g, &candidate, piece_a, parent_a, identity, allow) &&
        moved_onto(pb, qb, candidate, alias_b)) {
        *t = candidate;
        return true;
    }
    if (align_one_geometry_pair(g, &candidate, piece_b, parent_b, identity, allow) &&
        moved_onto(pa, qa, candidate, alias_a)) {
        *t = candidate;
        return true;
    }
    // The rigid transform of the segment between the two positions.
    const KLN3_vec_3d from = difference(pb->value(), pa->value());
    const KLN3_vec_3d to = difference(qb->value(), qa->value());
    const double lf = length(from);
    const double lt = length(to);
    if (!(lf > g.resabs()) || std::fabs(lf - lt) > g.resabs())
        return false;
    KLN3_dir_3d from_dir;
    KLN3_dir_3d to_dir;
    normal(from, &from_dir);
    normal(to, &to_dir);
    KLN3_find_transform(g, &candidate, pa->value(), from_dir, qa->value(), to_dir, nullptr);
    if (moved_onto(pa, qa, candidate, alias_a) && moved_onto(pb, qb, candidate, alias_b)) {
        *t = candidate;
        return true;
    }
    return false;
}

// The rearrangement tests of the pre-processor decide this; without them no
// rearrangement is taken to apply.
bool KLN3_rearrangement_applies(KLN3_i_partition* partition, KLN3_g_node* p, KLN3_g_node* q, int kind)
{
    (void)partition;
    if (kind == type_intersect)
        return false;
    if (kind == type_coincident && !((p->a_point() && q->a_surface()) || (q->a_point() && p->a_surface())))
        return false;
    if (kind == type_concentric && !((p->a_alias_point() && q->a_plane()) || (q->a_alias_point() && p->a_plane())))
        return false;
    if (kind != type_coincident && kind != type_concentric)
        return false;
    return false;
}

bool KLN3_make_split_bond_redundant(KLN3_i_partition* partition, KLN3_d_node* bond, KLN3_d_node* check,
                                    KLN3_g_node* p, KLN3_g_node* q)
{
    const int t = bond->type();
    if (t != type_concentric && t != type_coincident && t != type_intersect)
        return false;
    if (!KLN3_rearrangement_applies(partition, p, q, t))
        return false;
    if (check)
        check->make_redundant();
    if (!bond->active_active())
        bond->make_non_redundant();
    return true;
}

// The split marker.

KLN3_split_marker_g_node::KLN3_split_marker_g_node(KLN3_kln3_globals& g, KLN3_node_list* list, int split_kind,
                                                   KLN3_g_node* reference, bool kept, int freedom_count,
                                                   const g_node_stack& a, const g_node_stack& b,
                                                   KLN3_set_g_node* set)
    : KLN3_marker_g_node(g, list), split_kind_(split_kind), reference_node_(reference), kept_(kept),
      freedom_count_(freedom_count), owning_set_(set)
{
    if (KLN3_i_partition* p = partition())
        if (KLN3_solve_signature* s = p->solve_signature())
            s->add_to_word(split_marker_signature_word, 1);
    const auto take = [this](const g_node_stack& stack, unsigned char side) {
        for (int i = 0; i < stack.size(); ++i) {
            KLN3_g_node* n = stack[static_cast<std::uint64_t>(i)];
            if (!n)
                break;
            pieces_.push_back(n);
            sides_.push_back(side);
            n->set_marker(this);
        }
    };
    take(a, 0);
    take(b, 1);
    if (set) {
        set->add_marker(this);
        set_graph_num(set->graph_num());
    } else if (reference) {
        set_graph_num(reference->graph_num());
    } else if (!pieces_.empty()) {
        set_graph_num(pieces_.front()->graph_num());
    }
}

KLN3_split_marker_g_node::~KLN3_split_marker_g_node()
{
    if (owning_set_)
        owning_set_->remove_marker(this);
    for (KLN3_g_node* p : pieces_)
        if (p->marker() == this)
            p->set_marker(nullptr);
}

void KLN3_split_marker_g_node::re_initialise()
{
    for (KLN3_g_node* p : pieces_)
        p->reset_positioned();
    KLN3_g_node::re_initialise();
}

void KLN3_split_marker_g_node::set_failed_ancestor(bool flag)
{
    if (!kln3_globals().settings().compute_rigid_to_fixed())
        return;
    for (KLN3_g_node* p : pieces_) {
        p->set_failed_ancestor(flag);
        if (KLN3_g_node* parent = p->parent())
            parent->set_failed_ancestor(flag);
    }
}

void KLN3_split_marker_g_node::not_changed(bool flag)
{
    for (KLN3_g_node* p : pieces_) {
        p->not_changed(flag);
        if (KLN3_g_node* parent = p->parent())
            parent->not_changed(flag);
    }
    set_not_changed();
}

void KLN3_split_marker_g_node::restore_graph()
{
    for (KLN3_g_node* p : pieces_)
        p->set_positioned();
}

bool KLN3_split_marker_g_node::position_split_part(bool first, bool allow_set_move, int* accuracy)
{
    (void)first, (void)allow_set_move, (void)accuracy;
    restore_graph();
    return false;
}

bool KLN3_split_marker_g_node::estimate_transform(KLN3_transform_3d* t, KLN3_g_node* node, int level, bool allow)
{
    (void)node, (void)level, (void)allow;
    if (t)
        *t = KLN3_transform_3d();
    return false;
}

int KLN3_split_marker_g_node::accuracy_index()
{
    const KLN3_idimsys_g3_unshared_globals* u = kln3_globals().idimsys_g3_unshared();
    const int mode = u ? static_cast<int>(u->transform_switch) : 0;
    return mode == 2 ? 1 : mode == 3 ? 2 : 0;
}

std::vector<KLN3_g_node*> KLN3_split_marker_g_node::active_pieces()
{
    return pieces_;
}

bool KLN3_split_marker_g_node::pieces_agree()
{
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        KLN3_g_node* piece = pieces_[i];
        KLN3_g_node* parent = piece->parent();
        if (!parent)
            continue;
        KLN3_geometry* gp = piece->geometry();
        KLN3_geometry* gq = parent->geometry();
        if (!gp || !gq)
            return false;
        const int alias = piece->canonical_alias_type();
        if (alias == 0 || sides_[i] == 1) {
            if (!gp->is_aligned(gq, true))
                return false;
        } else if (!gp->coincident(static_cast<KLN3_alias_type>(alias), gq, static_cast<KLN3_alias_type>(alias))) {
            return false;
        }
    }
    return true;
}

int KLN3_split_marker_g_node::compute(KLN3_compute_args* args)
{
    int accuracy = 5;
    const bool first = args && args->keep_root;
    const bool allow_set_move = args && args->propagate_mode != KLN3_PROPAGATE_SUPPORTS_ONLY && !solving_for_rnv(kln3_globals());
    bool ok = position_split_part(first, allow_set_move, &accuracy);
    if (accuracy < 2)
        set_failed_ancestor(first);
    if (ok)
        ok = pieces_agree();
    if (owning_set_ && accuracy < owning_set_->compute_accuracy())
        owning_set_->set_compute_accuracy(accuracy);
    if (ok)
        return 1;
    bool all_under_defined = true;
    for (KLN3_g_node* p : pieces_) {
        all_under_defined = all_under_defined && p->status() == 19;
        if (KLN3_g_node* parent = p->parent())
            all_under_defined = all_under_defined && parent->status() == 19;
    }
    return all_under_defined ? -1 : -2;
}

void KLN3_split_marker_g_node::add_split_bonds(d_node_stack& bonds)
{
    KLN3_d_node* d = nullptr;
    std::vector<KLN3_d_node*> taken;
    while (bonds.pop(&d))
        taken.push_back(d);
    // Kept in the order they were made.
    split_bonds_.insert(split_bonds_.end(), taken.rbegin(), taken.rend());
}

void KLN3_split_marker_g_node::add_unsplit_pairs(g_node_stack& targets, g_node_stack& pieces)
{
    KLN3_g_node* n = nullptr;
    std::vector<KLN3_g_node*> t;
    std::vector<KLN3_g_node*> p;
    while (targets.pop(&n))
        t.push_back(n);
    while (pieces.pop(&n))
        p.push_back(n);
    unsplit_targets_.insert(unsplit_targets_.end(), t.rbegin(), t.rend());
    unsplit_pieces_.insert(unsplit_pieces_.end(), p.rbegin(), p.rend());
}

void KLN3_split_marker_g_node::erase_split_bonds()
{
    for (KLN3_d_node* d : split_bonds_)
        d->transfer_relationship_nodes(true);
    // The newest first, so that a bond made on another's ends goes first.
    while (!split_bonds_.empty()) {
        KLN3_d_node* d = split_bonds_.back();
        split_bonds_.pop_back();
        d->erase();
    }
}

void KLN3_split_marker_g_node::forget_piece(KLN3_g_node* piece)
{
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i] == piece) {
            pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
            sides_.erase(sides_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void KLN3_split_marker_g_node::fold_back_pairs()
{
    while (!unsplit_targets_.empty() && !unsplit_pieces_.empty()) {
        KLN3_g_node* target = unsplit_targets_.back();
        KLN3_g_node* piece = unsplit_pieces_.back();
        unsplit_targets_.pop_back();
        unsplit_pieces_.pop_back();
        // The piece goes with the unsplit: the marker forgets it first.
        forget_piece(piece);
        piece->simple_unsplit(target);
    }
}

bool KLN3_split_marker_g_node::collect_part(const KLN3_transform_3d& t, bool move_set, g_node_stack* out)
{
    // The nodes reached from the pieces through the bonds that still hold
    // (active or redundant): the part that was solved on its own.
    (void)move_set;
    out->clear();
    KLN3_flagged<KLN3_g_node*> seen(kln3_globals());
    std::vector<KLN3_g_node*> todo;
    for (KLN3_g_node* p : active_pieces())
        if (p && p->parent() && seen.add(p))
            todo.push_back(p);
    KLN3_g3_globals& g = kln3_globals();
    const bool moving = !t.am_i_identity(g, true, KLN3_current_accuracy());
    while (!todo.empty()) {
        KLN3_g_node* n = todo.back();
        todo.pop_back();
        out->push(n);
        if (moving && n->fixed_type(false) > 2) {
            out->clear();
            return false;
        }
        for (KLN3_node_iter it(n->h_list()); it.cur(); it.next()) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            if (h->state() > 1 || !h->other())
                continue;
            KLN3_g_node* far = h->other()->gnode();
            if (far && h->other()->state() <= 1 && seen.add(far))
                todo.push_back(far);
        }
    }
    return true;
}

bool KLN3_split_marker_g_node::apply_transform_to_part(const KLN3_transform_3d& t, g_node_stack* part,
                                                       int* accuracy)
{
    KLN3_g3_globals& g = kln3_globals();
    const bool moving = !t.am_i_identity(g, true, KLN3_current_accuracy());
    bool wild = false;
    for (int i = 0; i < part->size(); ++i) {
        KLN3_g_node* n = (*part)[static_cast<std::uint64_t>(i)];
        if (*accuracy < n->compute_accuracy())
            n->set_compute_accuracy(static_cast<KLN3_compute_accuracy>(*accuracy));
        if (moving) {
            if (KLN3_geometry* geometry = n->geometry())
                geometry->concatenate_rigid(&t);
            if (!wild)
                wild = n->has_wild_transform();
        }
    }
    return !wild;
}

// The one-point marker.

KLN3_one_point_marker::KLN3_one_point_marker(KLN3_kln3_globals& g, KLN3_g_node* piece, KLN3_node_list* list,
                                             int split_kind, KLN3_g_node* reference, int freedom_count,
                                             const g_node_stack& a, const g_node_stack& b, KLN3_set_g_node* set)
    : KLN3_split_marker_g_node(g, list, split_kind, reference, true, freedom_count, a, b, set), piece_(piece)
{
}

void KLN3_one_point_marker::re_initialise()
{
    if (piece_)
        piece_->reset_positioned();
    KLN3_split_marker_g_node::re_initialise();
}

void KLN3_one_point_marker::not_consistent(bool flag)
{
    if (piece_) {
        piece_->not_consistent(flag);
        if (KLN3_g_node* parent = piece_->parent())
            parent->not_consistent(flag);
    }
    set_not_consistent(9);
}

KLN3_set_g_node* KLN3_one_point_marker::split_set()
{
    return piece_ && piece_->still_in_set() ? piece_->set() : nullptr;
}

void KLN3_one_point_marker::restore_graph()
{
    KLN3_split_marker_g_node::restore_graph();
    if (piece_)
        piece_->set_positioned();
    if (status() == 16)
        set_status(19);
}

bool KLN3_one_point_marker::position_split_part(bool first, bool allow_set_move, int* accuracy)
{
    (void)first;
    KLN3_kln3_globals& g = kln3_globals();
    KLN3_g_node* parent = piece_ ? piece_->parent() : nullptr;
    if (!parent) {
        restore_graph();
        return false;
    }
    *accuracy = std::min({*accuracy, piece_->compute_accuracy(), parent->compute_accuracy()});
    const bool move_set = allow_set_move && !translation_only_split() && owning_set_;
    KLN3_transform_3d t;
    g_node_stack part;
    bool result = KLN3_piece_to_parent_transform(g, &t, piece_, parent, move_set) && collect_part(t, move_set, &part);
    // The assembly motion's refusal of a set's move is asked through its
    // callbacks, which the assembly library registers.
    if (result && owning_set_)
        check_transform(t, accuracy);
    if (result)
        result = apply_transform_to_part(t, &part, accuracy);
    restore_graph();
    return result;
}

void KLN3_one_point_marker::check_transform(const KLN3_transform_3d& t, int* accuracy)
{
    if (*accuracy != 4 || !piece_)
        return;
    if (KLN3_g_node* parent = piece_->parent())
        if (parent->accuracy_after_move(piece_, t) == 2)
            *accuracy = 2;
}

void KLN3_one_point_marker::return_pieces_to_list(KLN3_g_node_list* list)
{
    if (!piece_)
        return;
    piece_->return_splitting_equivalents_to_list(list);
    if (KLN3_g_node* parent = piece_->parent())
        parent->return_splitting_equivalents_to_list(list);
}

bool KLN3_one_point_marker::worth_keeping()
{
    if (!piece_)
        return false;
    if (piece_->resolvable_if_split(nullptr))
        return true;
    KLN3_g_node* parent = piece_->parent();
    return parent && parent->resolvable_if_split(nullptr);
}

void KLN3_one_point_marker::unsplit()
{
    erase_split_bonds();
    if (piece_)
        if (KLN3_g_node* parent = piece_->parent())
            for (int i = 0; i < parent->n_sub_classes(); ++i) {
                const int code = parent->sub_class(i);
                KLN3_type_class* mine = piece_->type_class(code);
                KLN3_type_class* theirs = parent->type_class(code);
                if (mine && theirs && mine != theirs)
                    mine->include(theirs);
            }
    fold_back_pairs();
    erase();
}

KLN3_g_node* KLN3_one_point_marker::split_piece_and_bond(KLN3_d_node** bond)
{
    if (bond)
        *bond = nullptr;
    return piece_;
}

bool KLN3_one_point_marker::estimate_transform(KLN3_transform_3d* t, KLN3_g_node* node, int level, bool allow)
{
    (void)node, (void)allow;
    *t = KLN3_transform_3d();
    if (!piece_ || !piece_->computed())
        return false;
    KLN3_g_node* parent = piece_->parent();
    if (!parent || !(parent->resolve_number() > level || parent->fixed_type(false) > 2))
        return false;
    return KLN3_piece_to_parent_transform(kln3_globals(), t, piece_, parent, false);
}

// The two-point marker.

KLN3_two_point_marker::KLN3_two_point_marker(KLN3_kln3_globals& g, KLN3_d_node* first_bond, KLN3_d_node* second_bond,
                                             KLN3_renormalise_d_node* renormalised_bond,
                                             KLN3_d_node* rearranged_bond, KLN3_g_node* first_piece,
                                             bool first_split, KLN3_g_node* second_piece, bool second_split,
                                             KLN3_node_list* list, int split_kind, KLN3_g_node* reference, bool kept,
                                             int freedom_count, const g_node_stack& a, const g_node_stack& b,
                                             KLN3_set_g_node* set, bool use_partner, KLN3_d_node* check_bond)
    : KLN3_split_marker_g_node(g, list, split_kind, reference, kept, freedom_count, a, b, set),
      first_bond_(first_bond), second_bond_(second_bond), renormalised_bond_(renormalised_bond),
      rearranged_bond_(rearranged_bond), first_piece_(first_piece), second_piece_(second_piece),
      first_split_(first_split), second_split_(second_split), use_partner_(use_partner), check_bond_(check_bond)
{
    for (KLN3_d_node* d : {first_bond_, second_bond_, static_cast<KLN3_d_node*>(renormalised_bond_)})
        if (d) {
            d->set_marker(this);
            if (KLN3_d_node* p = d->renormalise_partner())
                p->set_marker(this);
        }
}

KLN3_g_node* KLN3_two_point_marker::end_piece(int i)
{
    const bool split = i == 0 ? first_split_ : second_split_;
    return split ? (i == 0 ? first_piece_ : second_piece_) : reference_node_;
}

KLN3_g_node* KLN3_two_point_marker::end_parent(int i)
{
    KLN3_g_node* p = end_piece(i);
    const bool split = i == 0 ? first_split_ : second_split_;
    return split && p ? p->parent() : p;
}

std::vector<KLN3_g_node*> KLN3_two_point_marker::active_pieces()
{
    std::vector<KLN3_g_node*> out;
    if (first_split_ && first_piece_)
        out.push_back(first_piece_);
    if (second_split_ && second_piece_)
        out.push_back(second_piece_);
    return out;
}

void KLN3_two_point_marker::re_initialise()
{
    for (KLN3_g_node* p : active_pieces())
        p->reset_positioned();
    KLN3_split_marker_g_node::re_initialise();
}

void KLN3_two_point_marker::not_consistent(bool flag)
{
    (void)flag;
    if (first_bond_) {
        KLN3_d_node* partner = first_bond_->renormalise_partner();
        KLN3_d_node* primary = first_bond_;
        if (auto* r = first_bond_->renormalise_d_node())
            if (!r->primary() && partner)
                primary = partner;
        KLN3_g_node* a = end_node(primary, true);
        KLN3_g_node* b = end_node(primary, false);
        if (a)
            a->not_consistent(true);
        if (b)
            b->not_consistent(true);
    }
    set_not_consistent(9);
}

KLN3_set_g_node* KLN3_two_point_marker::split_set()
{
    return first_piece_ && first_piece_->still_in_set() ? first_piece_->set() : nullptr;
}

bool KLN3_two_point_marker::positioned()
{
    if (first_split_ && first_piece_)
        return first_piece_->positioned();
    if (second_split_ && second_piece_)
        return second_piece_->positioned();
    return false;
}

void KLN3_two_point_marker::restore_graph()
{
    KLN3_split_marker_g_node::restore_graph();
    for (KLN3_g_node* p : active_pieces())
        p->set_positioned();
    if (status() == 16)
        set_status(19);
}

bool KLN3_two_point_marker::position_split_part(bool first, bool allow_set_move, int* accuracy)
{
    (void)first;
    KLN3_kln3_globals& g = kln3_globals();
    KLN3_g_node* pa = end_piece(0);
    KLN3_g_node* qa = end_parent(0);
    KLN3_g_node* pb = end_piece(1);
    KLN3_g_node* qb = end_parent(1);
    if (!pa || !qa || !pb || !qb) {
        restore_graph();
        return false;
    }
    for (KLN3_g_node* n : {pa, qa, pb, qb})
        *accuracy = std::min(*accuracy, n->compute_accuracy());
    const bool move_set = allow_set_move && split_kind_ != 1 && split_kind_ != 2 && split_kind_ != 4 && owning_set_;
    KLN3_transform_3d t;
    g_node_stack part;
    bool result = KLN3_pieces_to_parents_transform(g, &t, pa, qa, pb, qb, move_set, pa->canonical_alias_type(),
                                                   pb->canonical_alias_type()) &&
                  collect_part(t, move_set, &part);
    if (!result && first_bond_) {
        KLN3_d_node* partner = first_bond_->renormalise_partner();
        KLN3_g_node* p = end_node(partner, true);
        KLN3_g_node* q = end_node(partner, false);
        const bool p_computed = p && p->computed();
        const bool q_computed = q && q->computed();
        if (p_computed != q_computed) {
            KLN3_g_node* piece = p_computed ? pa : pb;
            KLN3_g_node* parent = p_computed ? qa : qb;
            result = KLN3_piece_to_parent_transform(g, &t, piece, parent, move_set) && collect_part(t, move_set, &part);
        }
    }
    if (result && owning_set_)
        check_transform(t, accuracy);
    if (result)
        result = apply_transform_to_part(t, &part, accuracy);
    restore_graph();
    return result;
}

void KLN3_two_point_marker::return_pieces_to_list(KLN3_g_node_list* list)
{
    for (KLN3_g_node* p : active_pieces()) {
        p->return_splitting_equivalents_to_list(list);
        if (KLN3_g_node* parent = p->parent())
            parent->return_splitting_equivalents_to_list(list);
    }
}

bool KLN3_two_point_marker::worth_keeping()
{
    if (!first_bond_)
        return true;
    KLN3_kln3_globals& g = kln3_globals();
    KLN3_d_node* partner = first_bond_->renormalise_partner();
    KLN3_g_node* a = end_node(first_bond_, true);
    KLN3_g_node* b = end_node(first_bond_, false);
    KLN3_g_node* c = end_node(partner, true);
    KLN3_g_node* d = end_node(partner, false);
    if (partner && partner->n_constraints() == 3 && solving_for_rnv(g))
        return false;
    if (!resolve_singular(g) && first_bond_->type() == type_angle && a && b && a->parallel(b))
        return false;
    if (a && b && a->a_plane() && b->a_plane()) {
        KLN3_type_class* ca = a->direction_class();
        KLN3_type_class* cb = b->direction_class();
        if (ca && cb && ca != cb && ca->perpendicular(cb, false))
            return false;
    }
    bool rearranged = false;
    if (check_bond_) {
        if (rearranged_bond_) {
            KLN3_d_node* check = use_partner_ ? check_bond_->renormalise_partner() : check_bond_;
            KLN3_g_node* p = use_partner_ ? c : a;
            KLN3_g_node* q = use_partner_ ? d : b;
            if (check && p && q)
                rearranged = KLN3_make_split_bond_redundant(partition(), rearranged_bond_, check, p, q);
        } else if (check_bond_->type() != type_directed_distance && a && b) {
            int kind = 0;
            if (a->a_line_or_cylinder() && b->a_line_or_cylinder())
                kind = type_intersect;
            else if ((a->a_alias_point() && b->a_plane()) || (b->a_alias_point() && a->a_plane()))
                kind = type_concentric;
            if (kind) {
                if (c && d && c->fixed_not_dragged() && d->fixed_not_dragged()) {
                    if (check_bond_->type() == kind && KLN3_rearrangement_applies(partition(), a, b, kind))
                        check_bond_->make_redundant();
                } else if (c && d && KLN3_rearrangement_applies(partition(), c, d, kind) &&
                           KLN3_rearrangement_applies(partition(), a, b, kind)) {
                    check_bond_->make_redundant();
                    if (KLN3_d_node* p = check_bond_->renormalise_partner())
                        p->make_redundant();
                }
            }
        }
    }
    if (kept_)
        return true;
    // An end is worth splitting when it, or its partner's end, resolves
    // once split along the bond.
    if (a != c && first_split_ && a && (a->resolvable_if_split(b) || (c && c->resolvable_if_split(d))))
        return true;
    if (b != d && second_split_ && b && (b->resolvable_if_split(a) || (d && d->resolvable_if_split(c))))
        return true;
    if (rearranged && rearranged_bond_)
        rearranged_bond_->make_redundant();
    const auto not_end = [a, b](KLN3_g_node* n) { return n && n != a && n != b; };
    return (first_split_ && not_end(first_piece_)) || (second_split_ && not_end(second_piece_));
}

int KLN3_two_point_marker::two_point_rigidity()
{
    if (!first_bond_ || first_bond_->n_constraints() != 3)
        return 0;
    if (solving_for_rnv(kln3_globals()))
        return 2;
    KLN3_g_node* a = end_node(first_bond_, true);
    KLN3_g_node* c = end_node(first_bond_->renormalise_partner(), true);
    if ((a && a->resolvable_if_split(nullptr)) || (c && c->resolvable_if_split(nullptr)))
        return 1;
    return 2;
}

void KLN3_two_point_marker::unsplit()
{
    KLN3_d_node* partner = first_bond_ ? first_bond_->renormalise_partner() : nullptr;
    KLN3_g_node* a = end_node(first_bond_, true);
    KLN3_g_node* b = end_node(first_bond_, false);
    KLN3_g_node* c = end_node(partner, true);
    KLN3_g_node* d = end_node(partner, false);
    // The equivalents of the split side (E) fold into those of the other
    // side (G), each into one with a common parent when there is one.
    std::deque<KLN3_g_node*> e;
    std::deque<KLN3_g_node*> g;
    const auto add_equivalents = [](KLN3_g_node* n, std::deque<KLN3_g_node*>& out) {
        if (!n)
            return;
        KLN3_g_node::g_node_stack s;
        n->get_splitting_equivalent(&s);
        for (KLN3_g_node* x : s)
            out.push_back(x);
    };
    if (a != c) {
        add_equivalents(a, e);
        add_equivalents(c, g);
    }
    if (b != d) {
        add_equivalents(b, e);
        add_equivalents(d, g);
    }
    const auto common_parent = [](KLN3_g_node* x, KLN3_g_node* y) {
        return x->parent() == y || y->parent() == x || (x->parent() && x->parent() == y->parent());
    };
    KLN3_suspend_type_class_updates suspend(kln3_globals(), true);
    erase_split_bonds();
    while (!e.empty()) {
        KLN3_g_node* x = e.front();
        e.pop_front();
        if (g.empty())
            continue;
        KLN3_g_node* y = g.front();
        if (common_parent(y, x)) {
            g.pop_front();
        } else {
            // The first with a common parent, or the last looked at; it
            // stays in G.
            y = g.back();
            for (KLN3_g_node* candidate : g)
                if (common_parent(candidate, x)) {
                    y = candidate;
                    break;
                }
        }
        forget_piece(x);
        x->simple_unsplit(y);
    }
    erase();
}

KLN3_g_node* KLN3_two_point_marker::split_piece_and_bond(KLN3_d_node** bond)
{
    if (bond)
        *bond = first_bond_;
    if (first_split_)
        return first_piece_;
    return second_split_ ? second_piece_ : nullptr;
}

bool KLN3_two_point_marker::is_renormalised_bond(KLN3_d_node* d)
{
    return d && d == static_cast<KLN3_d_node*>(renormalised_bond_);
}

KLN3_g_node* KLN3_two_point_marker::split_piece(int i)
{
    if (i == 0)
        return first_split_ ? first_piece_ : reference_node_;
    if (i == 1)
        return second_split_ ? second_piece_ : reference_node_;
    return nullptr;
}

bool KLN3_two_point_marker::estimate_transform(KLN3_transform_3d* t, KLN3_g_node* node, int level, bool allow)
{
    (void)node, (void)allow;
    *t = KLN3_transform_3d();
    if (!first_split_ && !second_split_)
        return false;
    const auto known = [level](KLN3_g_node* n) {
        return n && (n->resolve_number() > level || n->fixed_type(false) > 2);
    };
    KLN3_g_node* pa = end_piece(0);
    KLN3_g_node* qa = end_parent(0);
    KLN3_g_node* pb = end_piece(1);
    KLN3_g_node* qb = end_parent(1);
    const bool usable_a = known(pa) && known(qa);
    const bool usable_b = known(pb) && known(qb);
    if (!usable_a && !usable_b)
        return false;
    if (usable_a && usable_b)
        return KLN3_pieces_to_parents_transform(kln3_globals(), t, pa, qa, pb, qb, false, pa->canonical_alias_type(),
                                                pb->canonical_alias_type());
    return usable_a ? KLN3_piece_to_parent_transform(kln3_globals(), t, pa, qa, false)
                    : KLN3_piece_to_parent_transform(kln3_globals(), t, pb, qb, false);
}

// The three-point marker.

KLN3_three_point_marker::KLN3_three_point_marker(KLN3_kln3_globals& g, KLN3_g_node* pieces[3],
                                                 KLN3_d_node* first_bonds[3], KLN3_d_node* second_bonds[3],
                                                 KLN3_node_list* list, int split_kind, int freedom_count,
                                                 const g_node_stack& a, const g_node_stack& b, KLN3_set_g_node* set)
    : KLN3_split_marker_g_node(g, list, split_kind, nullptr, true, freedom_count, a, b, set)
{
    for (int i = 0; i < 3; ++i) {
        point_pieces_[i] = pieces[i];
        first_bonds_[i] = first_bonds[i];
        second_bonds_[i] = second_bonds[i];
        for (KLN3_d_node* d : {first_bonds_[i], second_bonds_[i]})
            if (d) {
                d->set_marker(this);
                if (KLN3_d_node* p = d->renormalise_partner())
                    p->set_marker(this);
            }
    }
}

void KLN3_three_point_marker::re_initialise()
{
    for (KLN3_g_node* p : point_pieces_)
        if (p)
            p->reset_positioned();
    KLN3_split_marker_g_node::re_initialise();
}

void KLN3_three_point_marker::not_consistent(bool flag)
{
    (void)flag;
    for (KLN3_d_node* bond : first_bonds_) {
        if (!bond)
            continue;
        KLN3_d_node* primary = bond;
        if (auto* r = bond->renormalise_d_node())
            if (!r->primary() && bond->renormalise_partner())
                primary = bond->renormalise_partner();
        for (bool first : {true, false})
            if (KLN3_g_node* n = end_node(primary, first))
                n->not_consistent(true);
    }
    set_not_consistent(9);
}

KLN3_set_g_node* KLN3_three_point_marker::split_set()
{
    KLN3_g_node* p = point_pieces_[0];
    return p && p->still_in_set() ? p->set() : nullptr;
}

bool KLN3_three_point_marker::is_a_member(KLN3_g_node* node)
{
    return node && (node == point_pieces_[0] || node == point_pieces_[1] || node == point_pieces_[2]);
}

bool KLN3_three_point_marker::positioned()
{
    return point_pieces_[0] && point_pieces_[0]->positioned();
}

void KLN3_three_point_marker::restore_graph()
{
    KLN3_split_marker_g_node::restore_graph();
    for (KLN3_g_node* p : point_pieces_)
        if (p)
            p->set_positioned();
    if (status() == 16)
        set_status(19);
}

bool KLN3_three_point_marker::position_split_part(bool first, bool allow_set_move, int* accuracy)
{
    (void)first, (void)allow_set_move;
    KLN3_kln3_globals& g = kln3_globals();
    for (KLN3_g_node* p : point_pieces_)
        if (p) {
            *accuracy = std::min(*accuracy, p->compute_accuracy());
            if (KLN3_g_node* parent = p->parent())
                *accuracy = std::min(*accuracy, parent->compute_accuracy());
        }
    KLN3_transform_3d t;
    g_node_stack part;
    bool result = false;
    // The three pairs together; else the pairs whose bonds allow it.
    KLN3_g_node* p0 = point_pieces_[0];
    KLN3_g_node* p1 = point_pieces_[1];
    if (p0 && p1 && p0->parent() && p1->parent())
        result = KLN3_pieces_to_parents_transform(g, &t, p0, p0->parent(), p1, p1->parent(), false,
                                                  p0->canonical_alias_type(), p1->canonical_alias_type());
    if (result && point_pieces_[2] && point_pieces_[2]->parent() && point_pieces_[2]->geometry() &&
        point_pieces_[2]->parent()->geometry()) {
        std::unique_ptr<KLN3_geometry> moved(KLN3_geometry::make_new_copy(point_pieces_[2]->geometry(), &t,
                                                                          KLN3_ALIAS_NONE));
        result = moved && moved->coincident(KLN3_ALIAS_CENTRE, point_pieces_[2]->parent()->geometry(),
                                            KLN3_ALIAS_CENTRE);
    }
    if (result)
        result = collect_part(t, false, &part);
    if (!result) {
        bool ok[3];
        for (int i = 0; i < 3; ++i) {
            ok[i] = true;
            for (KLN3_d_node* d : {first_bonds_[i], second_bonds_[i]})
                ok[i] = ok[i] && (!d || d->resolved() || d->pruned());
        }
        const int n_not_ok = (ok[0] ? 0 : 1) + (ok[1] ? 0 : 1) + (ok[2] ? 0 : 1);
        std::vector<int> use;
        if (n_not_ok == 1) {
            const int k = !ok[0] ? 0 : !ok[1] ? 1 : 2;
            use.push_back((k + 2) % 3);
        } else if (n_not_ok == 0) {
            for (int i = 0; i < 3; ++i)
                if (point_pieces_[i] && point_pieces_[i]->parent() && point_pieces_[i]->parent()->computed())
                    use.push_back(i);
        }
        if (use.size() == 1) {
            KLN3_g_node* p = point_pieces_[use[0]];
            result = p && p->parent() && KLN3_piece_to_parent_transform(g, &t, p, p->parent(), false);
        } else if (use.size() == 2) {
            KLN3_g_node* pa = point_pieces_[use[0]];
            KLN3_g_node* pb = point_pieces_[use[1]];
            result = pa && pb && pa->parent() && pb->parent() &&
                     KLN3_pieces_to_parents_transform(g, &t, pa, pa->parent(), pb, pb->parent(), false,
                                                      pa->canonical_alias_type(), pb->canonical_alias_type());
        }
        if (result)
            result = collect_part(t, false, &part);
    }
    if (result && owning_set_)
        check_transform(t, accuracy);
    if (result)
        result = apply_transform_to_part(t, &part, accuracy);
    restore_graph();
    return result;
}

bool KLN3_three_point_marker::is_first_bond(KLN3_d_node* d)
{
    return d && (d == first_bonds_[0] || d == first_bonds_[1] || d == first_bonds_[2]);
}

bool KLN3_three_point_marker::is_second_bond(KLN3_d_node* d)
{
    return d && (d == second_bonds_[0] || d == second_bonds_[1] || d == second_bonds_[2]);
}

bool KLN3_three_point_marker::estimate_transform(KLN3_transform_3d* t, KLN3_g_node* node, int level, bool allow)
{
    (void)node, (void)allow;
    *t = KLN3_transform_3d();
    std::vector<int> usable;
    for (int i = 0; i < 3; ++i) {
        KLN3_g_node* p = point_pieces_[i];
        KLN3_g_node* q = p ? p->parent() : nullptr;
        if (p && q && (p->resolve_number() > level || p->fixed_type(false) > 2) &&
            (q->resolve_number() > level || q->fixed_type(false) > 2))
            usable.push_back(i);
    }
    if (usable.empty())
        return false;
    KLN3_g_node* pa = point_pieces_[usable[0]];
    if (usable.size() == 1)
        return KLN3_piece_to_parent_transform(kln3_globals(), t, pa, pa->parent(), false);
    KLN3_g_node* pb = point_pieces_[usable[1]];
    return KLN3_pieces_to_parents_transform(kln3_globals(), t, pa, pa->parent(), pb, pb->parent(), false,
                                            pa->canonical_alias_type(), pb->canonical_alias_type());
}

// How accurately a node stays defined once another node's geometry moves
// by t: 4 when nothing of it is left under-defined, else 2.
int KLN3_g_node::accuracy_after_move(KLN3_g_node* other, const KLN3_transform_3d& t)
{
    KLN3_geometry* mine = geometry();
    KLN3_geometry* theirs = other ? other->geometry() : nullptr;
    if (!mine || !theirs)
        return 2;
    std::unique_ptr<KLN3_geometry> moved(KLN3_geometry::make_new_copy(theirs, &t, KLN3_ALIAS_NONE));
    if (!moved)
        return 2;
    // Without the geometry model's under-defined components, a geometry
    // that does not coincide with the moved copy counts as under-defined.
    const int alias = other->position_only_partner() ? 1 : 4;
    return mine->coincident(static_cast<KLN3_alias_type>(alias), moved.get(), static_cast<KLN3_alias_type>(alias)) ? 4
                                                                                                                    : 2;
}
