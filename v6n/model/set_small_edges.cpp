// The set-level clean-up of host models: small edges (much shorter than the
// engine's resolution) are removed when their faces' loops stay closed, the
// set's curves and surfaces are simplified again after the simplification
// modes changed, and the self-intersection edges that a self-interpenetration
// computation added are removed again.

#include <algorithm>
#include <vector>

#include "v6n/core/frustum_manager.h"
#include "v6n/debug/journal.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/topology_bridge.h"

namespace {

// The corruptness of an edge that could not be removed although small.
constexpr int corrupt_small_edge = 2048;

template <class T, class Stack>
T* entry_at(Stack& stack, int i)
{
    T* entry = nullptr;
    stack.examine(&entry, i);
    return entry;
}

double chord_length(V6N_edge* edge)
{
    VZ_vec3 s, e;
    edge->start_and_end_pvec(&s, &e);
    return (e - s).length();
}

// The fin's curve point where it leaves (end) or enters (start) its loop.
VZ_vec3 loop_end_point(V6N_fin* fin, bool leaving)
{
    V6N_edge* edge = fin->edge();
    const bool forwards = fin->sense() == 1;
    return (leaving == forwards) ? edge->end_pvec() : edge->start_pvec();
}

bool world_removed(VZ_world* world, V6N_fin* fin)
{
    if (!world)
        return false;
    const VZ_stack& removed = world->get_removed_fins()->implementation();
    for (int i = 0; i < removed.size(); ++i) {
        void* entry = nullptr;
        removed.examine(&entry, i);
        if (entry == fin)
            return true;
    }
    return false;
}

// The prop at s, or the next prop of s's ring.
V6N_prop* prop_at_or_after(V6N_sarc* s)
{
    if (!s)
        return nullptr;
    return s->type() == V6N_sarc::prop_type ? static_cast<V6N_prop*>(s) : V6N_prop::next_prop(s);
}

}  // namespace

// Whether the fin's edge can leave the fin's loop without opening it: the
// fins before and after it in the loop meet within the resolution, or, in a
// loop of two fins, the other fin's edge is closed.
bool V6N_fin_edge_removable(V6N_fin* fin)
{
    V6N_face* face = fin ? fin->face() : nullptr;
    if (!face || face->fin_count() <= 1 || fin->loop_number() == -1 || fin->loop_position() == -1)
        return false;
    const int loop = fin->loop_number();
    const int position = fin->loop_position();
    std::vector<V6N_fin*> gathered;
    int lowest = position;
    int highest = position;
    for (int i = 0; i < face->fin_count(); ++i) {
        V6N_fin* f = face->fin_at(i);
        if (!f || f->loop_number() != loop || f->loop_position() == -1)
            continue;
        gathered.push_back(f);
        lowest = std::min(lowest, f->loop_position());
        highest = std::max(highest, f->loop_position());
    }
    if (gathered.size() <= 1)
        return false;
    std::stable_sort(gathered.begin(), gathered.end(),
                     [](V6N_fin* a, V6N_fin* b) { return a->loop_position() < b->loop_position(); });
    V6N_fin* predecessor = nullptr;
    V6N_fin* successor = nullptr;
    bool closed_edge = false;
    const int before = position == lowest ? highest : position - 1;
    const int after = position == highest ? lowest : position + 1;
    for (V6N_fin* f : gathered) {
        if (f->loop_position() == before && !predecessor)
            predecessor = f;
        if (f->loop_position() == after && !successor)
            successor = f;
        V6N_edge* e = f->edge();
        if (e && !e->is_small() && e->start_cvec().coincident(e->end_cvec()))
            closed_edge = true;
    }
    if (!predecessor || !successor)
        return false;
    if (predecessor == successor)
        return closed_edge;
    const VZ_vec3 a = loop_end_point(predecessor, true);
    const VZ_vec3 b = loop_end_point(successor, false);
    return (a - b).length() <= fin->get_res()->resabs();
}

// ---- Small edges ------------------------------------------------------------------

int V6N_set::get_small_edges(V6N_edge_stack* out)
{
    if (!out)
        return 0;
    fill_cached_fin_edges();
    if (cached_fin_edges_.empty())
        return 0;
    out->clear();
    int found = 0;
    for (int i = cached_fin_edges_.size() - 1; i >= 0; --i) {
        V6N_edge* edge = entry_at<V6N_edge>(cached_fin_edges_, i);
        double tolerance = -1.0;
        if (edge && !edge->is_tolerant(&tolerance, false) && edge->is_small()) {
            out->push(edge);
            ++found;
        }
    }
    return found;
}

bool V6N_set::any_small_edges()
{
    V6N_edge_stack edges;
    return get_small_edges(&edges) > 0;
}

void V6N_set::report_small_edges(bool known_to_have_small_edges)
{
    VZ_world* world = get_world();
    if (!world || !(world->application_data_checking() & 1))
        return;
    V6N_journal_file* file = world->jfile(0, true);
    if (!file || (!known_to_have_small_edges && !any_small_edges()))
        return;
    VZ_JOURNAL journal(file, "V6N_MD__small_edge_removal", nullptr, false);
    journal.application_info_message(file, "set contains small edges.", 1);
}

bool V6N_set::process_small_edges()
{
    VZ_world* world = get_world();
    if (world && world->small_edge_removal_mode() == V6N_SMALL_EDGE_REMOVAL_BOXED)
        return remove_small_edges();
    report_small_edges(false);
    return true;
}

bool V6N_set::safely_remove_edge_fins(V6N_edge* edge)
{
    if (!edge || edge->set() != this)
        return false;
    VZ_world* world = get_world();
    V6N_fin_stack fins;
    edge->get_fins(&fins);
    for (int i = fins.size() - 1; i >= 0; --i) {
        V6N_fin* fin = entry_at<V6N_fin>(fins, i);
        if (!fin || world_removed(world, fin))
            continue;
        cached_fin_edges_.clear();
        remove_fin(fin);
    }
    edge->remove_sarcs();
    // The replicas' copies of the edge lose their arcs too.
    for (int i = replica_sets_.size() - 1; i >= 0; --i) {
        V6N_set* replica = entry_at<V6N_set>(replica_sets_, i);
        if (!replica || replica == this)
            continue;
        replica->fill_cached_fin_edges();
        V6N_edge_stack candidates;
        for (int j = replica->cached_fin_edges_.size() - 1; j >= 0; --j)
            candidates.push(entry_at<V6N_edge>(replica->cached_fin_edges_, j));
        for (int f = replica->faces_.size() - 1; f >= 0; --f) {
            V6N_edge_stack props;
            V6N_face_sarc_edges(entry_at<V6N_face>(replica->faces_, f), &props, false, true, false);
            for (int j = props.size() - 1; j >= 0; --j) {
                V6N_edge* e = entry_at<V6N_edge>(props, j);
                if (e && e->set())
                    candidates.push(e);
            }
        }
        for (int j = candidates.size() - 1; j >= 0; --j) {
            V6N_edge* copy = entry_at<V6N_edge>(candidates, j);
            if (copy && copy->original_primitive() == edge) {
                copy->remove_sarcs();
                replica->cached_fin_edges_.clear();
                break;
            }
        }
    }
    return true;
}

bool V6N_set::remove_small_edges()
{
    if (small_edge_removal_applied_)
        return true;
    V6N_edge_stack smalls;
    const int count = get_small_edges(&smalls);
    int removed = 0;
    if (count > 0) {
        report_small_edges(true);
        // The shortest chord first.
        std::vector<V6N_edge*> order;
        for (int i = smalls.size() - 1; i >= 0; --i)
            order.push_back(entry_at<V6N_edge>(smalls, i));
        std::stable_sort(order.begin(), order.end(),
                         [](V6N_edge* a, V6N_edge* b) { return chord_length(a) < chord_length(b); });
        for (V6N_edge* edge : order) {
            V6N_fin_stack fins;
            edge->get_fins(&fins);
            bool removable = true;
            for (int i = fins.size() - 1; i >= 0 && removable; --i)
                removable = V6N_fin_edge_removable(entry_at<V6N_fin>(fins, i));
            if (removable && safely_remove_edge_fins(edge))
                ++removed;
            else
                edge->set_corrupt(corrupt_small_edge);
        }
    }
    small_edge_removal_applied_ = true;
    if (removed > 0) {
        erase_ylt_data();
        erase_rnv_data();
        blowup_vertex_cache();
    }
    if (original_primitive() == this && !replica_sets_.empty()) {
        if (removed > 0) {
            erase_replica_sets();
        } else {
            for (int i = replica_sets_.size() - 1; i >= 0; --i)
                entry_at<V6N_set>(replica_sets_, i)->set_small_edge_removal_applied(true);
        }
    }
    return removed > 0;
}

// ---- Simplification -------------------------------------------------------------------

bool V6N_set::simplify_primitives(bool curves, bool surfaces)
{
    VZ_world* world = get_world();
    if (curves)
        cached_fin_edges_.clear();
    set_hierarchically_analytic(true);
    for (int index = faces_.size() - 1; index >= 0 && world; --index) {
        V6N_face* face = entry_at<V6N_face>(faces_, index);
        if (!face)
            continue;
        if (curves) {
            auto resimplify = [&](V6N_sarc* sarc) {
                V6N_edge* edge = sarc->edge();
                if (!edge || edge->first_sarc() != sarc || !world->simplify_edge(&edge))
                    return;
                edge->invalidate_box();
                if (!edge->box_valid())
                    face->invalidate_box();
            };
            for (int i = 0; i < face->fin_count(); ++i) {
                V6N_fin* fin = face->fin_at(i);
                fin->remove_clips();
                resimplify(fin);
            }
            V6N_prop_stack* props = face->get_props();
            for (int i = props->size() - 1; i >= 0; --i)
                resimplify(entry_at<V6N_prop>(*props, i));
            face->clear_vbs(true);
        }
        if (surfaces && world->simplify_face(&face)) {
            face->invalidate_box();
            for (int i = 0; i < face->fin_count(); ++i)
                face->fin_at(i)->clear_svec_param_cache();
            V6N_prop_stack* props = face->get_props();
            for (int i = props->size() - 1; i >= 0; --i)
                entry_at<V6N_prop>(*props, i)->clear_svec_param_cache();
        }
    }
    if (curves && world) {
        for (int i = free_edges_.size() - 1; i >= 0; --i) {
            V6N_edge* edge = entry_at<V6N_edge>(free_edges_, i);
            if (edge && world->simplify_edge(&edge))
                edge->invalidate_box();
        }
    }
    determine_hierarchical_analytic_status();
    set_simplification_attempted_from_world();
    return true;
}

// ---- Self-intersection edges ------------------------------------------------------------

bool V6N_set::remove_self_int_edges_and_deps()
{
    if (self_ints_.empty())
        return true;
    const bool replica = type() == VZN_REPLICA_SET;
    if (!replica) {
        for (int i = replica_sets_.size() - 1; i >= 0; --i) {
            V6N_set* other = entry_at<V6N_set>(replica_sets_, i);
            if (other && other != this)
                other->remove_self_int_edges_and_deps();
        }
    }
    VZ_world* world = get_world();
    bool answer = true;
    V6N_edge_stack kept;
    V6N_edge* edge = nullptr;
    while (self_ints_.pop(&edge)) {
        V6N_prop* first = prop_at_or_after(edge->first_sarc());
        V6N_prop* partner = first ? prop_at_or_after(first->next_at_edge()) : nullptr;
        V6N_prop* back = partner ? prop_at_or_after(partner->next_at_edge()) : nullptr;
        if (!first || !partner || partner == first || back != first) {
            answer = false;
            kept.push(edge);
            continue;
        }
        if (!first->face() || first->face()->set() != this || !partner->face() || partner->face()->set() != this) {
            kept.push(edge);
            continue;
        }
        if (world && world->fvz_manager())
            world->fvz_manager()->call_edge_erase(world->application(), edge->get_ap());
        for (V6N_prop* prop : {first, partner}) {
            prop->face()->remove_prop(prop);
            if (!replica)
                prop->erase_split_data_of_instances();
            V6N_core_delete(prop);
        }
        edge->remove_sarcs();
        if (world) {
            if (!world->get_all_edges()->remove(edge))
                answer = false;
            // The world's list of all primitives must not keep the edge either.
            world->get_all()->remove(edge);
        }
        if (replica)
            V6N_release_primitive_geometry(edge);
        V6N_core_delete(edge);
    }
    while (kept.pop(&edge))
        self_ints_.push(edge);
    determine_hierarchical_analytic_status();
    return answer;
}

void V6N_set::remove_vbridges()
{
    for (int i = faces_.size() - 1; i >= 0; --i)
        if (V6N_face* face = entry_at<V6N_face>(faces_, i))
            face->clear_vbs(false);
}
