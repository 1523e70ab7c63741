// The graph splitting that the solve driver runs once when resolving a
// partition is stuck: temporary relations are added, five splitting passes
// run, the kept markers return their pieces to the unknown list, and the
// temporary relations go again. The answer is the total freedom count of
// the kept markers.

#include "kln3/analysis/same_centres_table.h"
#include "kln3/base/timer.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/signatures.h"
#include "kln3/graph/split.h"
#include "kln3/graph/split_marker_g_node.h"
#include "kln3/graph/split_variants.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/solve/set_g_node.h"

namespace {

using namespace KLN3_split_types;

// The thirteenth word of the solve signature counts the split attempts.
constexpr int split_attempt_signature_word = 12;
// The status of a resolved node.
constexpr int status_resolved = 16;

KLN3_g_node* end_of(KLN3_d_node* d, bool first)
{
    KLN3_h_node* h = d->active();
    if (h && !first)
        h = h->other();
    return h ? h->gnode() : nullptr;
}

// The dimensions of step one that the splitting makes active while it runs.
bool temporarily_active(KLN3_d_node* d)
{
    return (d->type() == parallel || d->same_centre()) && d->status() != status_resolved && !d->renormalised() &&
           d->between_fixed(true) && d->satisfied(false);
}

// Whether two members of a set are joined by same-centre bonds inside it
// (a depth-first walk over the active bonds, stopping at the other one).
bool joined_inside_set(KLN3_kln_globals& g, KLN3_g_node* from, KLN3_g_node* to)
{
    KLN3_flagged<KLN3_g_node*> seen(g);
    std::vector<KLN3_g_node*> todo{from};
    seen.add(from);
    while (!todo.empty()) {
        KLN3_g_node* n = todo.back();
        todo.pop_back();
        if (n == to)
            return true;
        const int active = n->n_active();
        int i = 0;
        for (KLN3_node_iter it(n->h_list()); it.cur() && i < active; it.next(), ++i) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            KLN3_d_node* d = h->d_node();
            if (!d->same_centre() || !d->inside_set(false))
                continue;
            KLN3_g_node* far = h->other() ? h->other()->gnode() : nullptr;
            if (far && seen.add(far))
                todo.push_back(far);
        }
    }
    return false;
}

// Whether a node is joined to another by a rigidity dimension.
bool joined_by_rigidity(KLN3_g_node* a, KLN3_g_node* b)
{
    for (KLN3_node_iter it(a->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->d_node()->type() == rigidity && h->other() && h->other()->gnode() == b)
            return true;
    }
    return false;
}

} // namespace

KLN3_split::KLN3_split(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_d_node_list* dimensions,
                       KLN3_r_node_list* radii, KLN3_g_node_list* unresolved, KLN3_g_node_list* unknown,
                       KLN3_g_node_list* resolved, marker_stack* new_markers, marker_stack* kept_markers,
                       marks* visited)
    : KLN3_GLOBALS_ACCESSOR(g), partition_(partition), kept_markers_(kept_markers), new_markers_(new_markers),
      split_nodes_(g, partition, "g_node_list"), step_nodes_(g, partition, "g_node_list"),
      unresolved_list_(unresolved), unknown_list_(unknown), resolved_list_(resolved), dimension_list_(dimensions),
      radius_list_(radii), visited_(visited)
{
    reset();
}

KLN3_split::~KLN3_split()
{
    reset();
    // Children still waiting for the end of a pass go back to the
    // unresolved list rather than being lost.
    while (KLN3_node* head = split_nodes_.head())
        head->move_to_list(unresolved_list_, nullptr);
    while (KLN3_node* head = step_nodes_.head())
        head->move_to_list(unresolved_list_, nullptr);
}

void KLN3_split::reset()
{
    components_.erase_list_members();
    while (KLN3_node* head = vertices_.head()) {
        auto* v = static_cast<KLN3_split_vertex*>(head);
        KLN3_g_node* g = v->node ? v->node->gnode() : nullptr;
        if (g && g->split_vertex() == v)
            assign_vertex(g, nullptr, false);
        v->erase();
    }
    // A node whose equivalence group changed since the build may still name
    // an erased vertex.
    for (KLN3_g_node* g : assigned_)
        if (g->split_vertex())
            g->set_split_vertex(nullptr);
    assigned_.clear();
    virtual_arcs_.erase_list_members();
    edge_stack_.clear();
    triple_h_.clear();
    triple_a_.clear();
    triple_b_.clear();
    dependence_queue_.clear();
    vertex_count_ = 0;
    ground_ = nullptr;
    ground_partner_ = nullptr;
    path_start_ = true;
    aborted_ = false;
}

void KLN3_split::split_graph()
{
    marks pass(globals());
    std::vector<KLN3_basic_g_node*> nodes;
    for (KLN3_node_iter it(unresolved_list_); it.cur(); it.next())
        nodes.push_back(static_cast<KLN3_basic_g_node*>(it.cur()));
    // Pieces that hold an anchored node are built from one.
    for (KLN3_basic_g_node* n : nodes)
        if (n->owner() == unresolved_list_ && !pass.contains(n) && anchored(n))
            split_connected_component(n, pass);
    for (KLN3_basic_g_node* n : nodes)
        if (n->owner() == unresolved_list_ && !pass.contains(n))
            split_connected_component(n, pass);
    while (KLN3_node* head = split_nodes_.head())
        head->move_to_list(unresolved_list_, nullptr);
}

void KLN3_split::split_connected_component(KLN3_basic_g_node* node, marks& pass_marks)
{
    split_connected_component_base(node, pass_marks);
}

void KLN3_split::split_connected_component_base(KLN3_basic_g_node* node, marks& pass_marks)
{
    KLN3_experiment experiment("KLN3_split::split_connected_component");
    KLN3_g_node* start = node->gnode();
    if (!start || node->type() == KLN3_GT_UNKNOWN) {
        pass_marks.add(node);
        return;
    }
    marks* saved = pass_marks_;
    pass_marks_ = &pass_marks;
    bool not_resolvable = false;
    KLN3_split_vertex* root = anchored(start) ? build_anchored_piece(start, &not_resolvable)
                                              : build_piece(start, nullptr, true, &not_resolvable);
    if (!aborted_ && !not_resolvable && root) {
        decompose(root);
        std::vector<KLN3_split_component*> order = components_in_creation_order();
        if (!order.empty())
            order.pop_back();
        for (KLN3_split_component* c : order) {
            if (c->cut == KLN3_SPLIT_TWO_POINT)
                split_two_point_component(c);
            else if (c->cut == KLN3_SPLIT_ONE_POINT)
                split_one_point_component(c);
        }
        // Each marker is kept when it is worth keeping and undone
        // otherwise; the ladder classes of kept pieces are brought up to
        // date.
        g_node_stack ladder_classes;
        KLN3_split_marker_g_node* marker = nullptr;
        while (new_markers_->pop(&marker)) {
            for (int i = 0; KLN3_g_node* piece = marker->split_piece(i); ++i) {
                piece->add_to_ladder_classes(&ladder_classes);
                KLN3_g_node* parent = piece->parent();
                if (parent && parent != piece)
                    parent->add_to_ladder_classes(&ladder_classes);
            }
            if (marker->worth_keeping()) {
                marker->set_kept(true);
                kept_markers_->push(marker);
                KLN3_g_node* ladder = nullptr;
                while (ladder_classes.pop(&ladder))
                    ladder->update_unknown(unknown_list_, true);
            } else {
                marker->unsplit();
            }
        }
    }
    reset();
    pass_marks_ = saved;
}

int KLN3_i_partition::split_reducible(KLN3_d_node_list* dimensions, KLN3_r_node_list* radii,
                                      KLN3_g_node_list* unresolved, KLN3_g_node_list* unknown,
                                      KLN3_g_node_list* resolved)
{
    if (!unresolved)
        return 0;
    KLN3_kln3_globals& g = unresolved->kln3_globals();
    KLN3_experiment experiment("KLN3_split_reducible", 2);
    if (KLN3_solve_signature* s = solve_signature())
        s->add_to_word(split_attempt_signature_word, 1);
    bool any_free = false;
    for (KLN3_node_iter it(unresolved); it.cur() && !any_free; it.next())
        any_free = static_cast<KLN3_basic_g_node*>(it.cur())->fixed_type(false) < 3;
    if (!any_free)
        return 0;

    // Temporary relations.
    std::vector<KLN3_d_node*> temporary_concentrics;
    std::vector<KLN3_d_node*> temporary_set_links;
    if (dimensions) {
        for (KLN3_node_iter it(dimensions); it.cur(); it.next()) {
            auto* d = static_cast<KLN3_d_node*>(it.cur());
            if (temporarily_active(d) && d->active_redundant())
                d->make_active();
        }
        if (KLN3_same_centres_table* table = same_centres_table())
            for (KLN3_node_iter c(table); c.cur(); c.next()) {
                auto* sc = static_cast<KLN3_same_centre_class*>(c.cur());
                std::vector<KLN3_g_node*> members;
                for (KLN3_node_iter m(sc->members()); m.cur(); m.next())
                    if (KLN3_g_node* n = static_cast<KLN3_same_centre_node*>(m.cur())->gnode())
                        if (n->fixed_not_dragged() && n->status() != status_resolved)
                            members.push_back(n);
                for (std::size_t i = 0; i < members.size(); ++i)
                    for (std::size_t j = i + 1; j < members.size(); ++j) {
                        KLN3_g_node* a = members[i];
                        KLN3_g_node* b = members[j];
                        if (a->graph_num() != b->graph_num() || a->connected_concentric(b, true))
                            continue;
                        if (KLN3_d_node* d = a->add_constraint(b, concentric, dimensions, false, 0, 4, 4)) {
                            d->set_no_progress_bond(true, false);
                            d->set_status(0);
                            temporary_concentrics.push_back(d);
                        }
                    }
            }
        for (KLN3_g_node_iter it(unresolved); it.cur(); it.next()) {
            KLN3_set_g_node* set = it.cur()->set_gnode();
            KLN3_same_centres_table* table = set ? set->same_centres_table() : nullptr;
            if (!table)
                continue;
            for (KLN3_node_iter c(table); c.cur(); c.next()) {
                auto* sc = static_cast<KLN3_same_centre_class*>(c.cur());
                std::vector<KLN3_g_node*> members;
                for (KLN3_node_iter m(sc->members()); m.cur(); m.next())
                    if (KLN3_g_node* n = static_cast<KLN3_same_centre_node*>(m.cur())->gnode())
                        members.push_back(n);
                if (members.size() < 2)
                    continue;
                for (std::size_t i = 0; i < members.size(); ++i)
                    for (std::size_t j = i + 1; j < members.size(); ++j) {
                        KLN3_g_node* a = members[i];
                        KLN3_g_node* b = members[j];
                        const auto eligible = [](KLN3_g_node* n) {
                            return !n->resolved() && n->still_in_set() && n->set() && !n->position_only_partner();
                        };
                        if (!eligible(a) || !eligible(b) || joined_inside_set(g, a, b))
                            continue;
                        if (KLN3_d_node* d = a->add_constraint(b, concentric, dimensions, false, 0, 4, 4))
                            temporary_set_links.push_back(d);
                    }
            }
        }
        std::vector<KLN3_d_node*> rigidities;
        for (KLN3_node_iter it(dimensions); it.cur(); it.next()) {
            auto* d = static_cast<KLN3_d_node*>(it.cur());
            KLN3_g_node* second = end_of(d, false);
            if (d->type() == rigidity && !d->resolved() && second && second->type() == KLN3_GT_SET)
                rigidities.push_back(d);
        }
        for (KLN3_d_node* d : rigidities) {
            KLN3_g_node* first = end_of(d, true);
            KLN3_set_g_node* set = end_of(d, false)->set_gnode();
            if (!first || !set)
                continue;
            for (KLN3_node_iter m(set->sinodes()); m.cur(); m.next()) {
                auto* si = static_cast<KLN3_si_node*>(m.cur());
                KLN3_g_node* member = si->gnode();
                if (member && member != first && !si->split_from_set() && !member->resolved())
                    first->add_constraint(member, rigidity, dimensions, false, 0, 4, 4);
            }
            for (KLN3_node_iter it(set->h_list()); it.cur(); it.next()) {
                auto* h = static_cast<KLN3_h_node*>(it.cur());
                KLN3_g_node* other = h->other() ? h->other()->gnode() : nullptr;
                if (h->d_node()->type() != rigidity || !other || other == first || joined_by_rigidity(first, other))
                    continue;
                first->add_constraint(other, rigidity, dimensions, false, 0, 4, 4);
            }
        }
    }

    g.release_all_flags();
    int result = 0;
    {
        KLN3_split::marker_stack new_markers;
        KLN3_split::marker_stack kept_markers;
        KLN3_split::marks visited(g);
        {
            // The five passes; their splitters last until the end of the
            // passes and go in the reverse order.
            KLN3_split_with_angles with_angles(g, this, dimensions, radii, unresolved, unknown, resolved,
                                               &new_markers, &kept_markers, &visited);
            with_angles.split_graph();
            KLN3_split_direction_set direction_set(g, this, dimensions, radii, unresolved, unknown, resolved,
                                                   &new_markers, &kept_markers, &visited);
            direction_set.split_graph();
            KLN3_split_axial_set axial_set(g, this, dimensions, radii, unresolved, unknown, resolved, &new_markers,
                                           &kept_markers, &visited);
            axial_set.split_graph();
            KLN3_split_without_angles without_angles(g, this, dimensions, radii, unresolved, unknown, resolved,
                                                     &new_markers, &kept_markers, &visited);
            without_angles.split_graph();
            KLN3_split_line_set line_set(g, this, dimensions, radii, unresolved, unknown, resolved, &new_markers,
                                         &kept_markers, &visited);
            line_set.split_graph();
        }
        KLN3_split_marker_g_node* marker = nullptr;
        while (kept_markers.pop(&marker)) {
            result += marker->freedom_count();
            marker->return_pieces_to_list(unknown);
        }
    }
    g.release_all_flags();

    // The temporary relations go again.
    if (dimensions) {
        for (KLN3_node_iter it(dimensions); it.cur(); it.next()) {
            auto* d = static_cast<KLN3_d_node*>(it.cur());
            if (temporarily_active(d) && d->active_active())
                d->make_active_redundant();
        }
        for (KLN3_d_node* d : temporary_concentrics)
            if (d->active_active())
                d->make_redundant();
        for (KLN3_d_node* d : temporary_set_links)
            d->erase();
        std::vector<KLN3_d_node*> links;
        for (KLN3_node_iter it(dimensions); it.cur(); it.next()) {
            auto* d = static_cast<KLN3_d_node*>(it.cur());
            KLN3_g_node* second = end_of(d, false);
            if (d->type() == rigidity && !d->resolved() && !(second && second->type() == KLN3_GT_SET))
                links.push_back(d);
        }
        for (KLN3_d_node* d : links)
            d->erase();
    }
    return result;
}
