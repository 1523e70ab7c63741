#include "kln3/nodes/symmetry_pair_search.h"

#include "kln3/analysis/drag_data.h"
#include "kln3/base/dir_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/symmetry_d_node.h"

namespace {

constexpr int symmetry_end_type = 103;

// The symmetry star of a symmetry end bond, or null.
KLN3_symmetry_star* symmetry_star_of(KLN3_d_node* d)
{
    if (!d || d->type() != symmetry_end_type)
        return nullptr;
    KLN3_star_node* s = d->star_node();
    return s ? static_cast<KLN3_symmetry_star*>(s->symmetry_star()) : nullptr;
}

// The bond is not followed by a search of this kind: a purely angular one
// by a positional search, a purely positional one by a directional search.
bool excluded(KLN3_d_node* d, bool directional)
{
    return directional ? d->purely_positional() : d->purely_angular();
}

// The active half-bonds of g that a search of the kind gathers.
void gather_active(KLN3_g_node* g, bool directional, KLN3_h_node_stack* out)
{
    if (directional)
        g->store_active_onto_parallel_tree(out, nullptr, nullptr);
    else
        g->store_all_active(out);
}

// m is its own mirror image in t: for its components, or for its
// direction.
bool self_symmetric(KLN3_g_node* m, KLN3_g_node* t, int components)
{
    KLN3_geometry* gm = m->geometry();
    KLN3_geometry* gt = t->geometry();
    if (!gm || !gt)
        return false;
    const auto alias = static_cast<KLN3_alias_type>(m->g_comp_what_alias(components));
    return gm->symmetric(gm, gt, alias, false);
}

bool angularly_self_symmetric(KLN3_g_node* m, KLN3_g_node* t)
{
    KLN3_geometry* gm = m->geometry();
    KLN3_geometry* gt = t->geometry();
    if (!gm || !gt || !m->directed() || !t->directed())
        return false;
    KLN3_g3_globals& g3 = gm->g3_globals();
    return gm->direction().mirror(g3, gt->direction()).parallel(g3, gm->direction());
}

KLN3_g_node* far_geometry(KLN3_h_node* h)
{
    return h && h->other() ? h->other()->geometry_node() : nullptr;
}

// The half-bonds of a stack in the order they were gathered (the stack
// walks from the last pushed).
template <typename F>
void in_gathered_order(const KLN3_h_node_stack& s, F f)
{
    for (std::uint64_t i = static_cast<std::uint64_t>(s.size()); i-- > 0;)
        if (!f(s[i]))
            return;
}

template <typename T, typename F>
void each_in_order(const T& s, F f)
{
    for (std::uint64_t i = static_cast<std::uint64_t>(s.size()); i-- > 0;)
        f(s[i]);
}

// Redundant for the assembly library (flag bit 0x2).
bool rnv_redundant(KLN3_d_node* d)
{
    return (d->flag_word() & 0x2u) != 0;
}

bool was_between_rigid(KLN3_d_node* d)
{
    if (KLN3_star_d_node* s = d->star_d_node())
        return s->was_between_rigid(false);
    return d->between_rigid();
}

} // namespace

// The walk.

bool KLN3_symmetry_pair_search::search_from(KLN3_g_node* g, const KLN3_g_node_stack& images,
                                            KLN3_symmetry_pair_search_data* data, bool directional)
{
    data_ = data;
    result_ = true;
    if (!g || !data)
        return false;
    data->set_start(g);
    search(g, images, directional, nullptr);
    return result_;
}

void KLN3_symmetry_pair_search::search(KLN3_g_node* g, const KLN3_g_node_stack& images, bool directional,
                                       KLN3_h_node* from)
{
    if (visited_.contains(g)) {
        result_ = false;
        return;
    }
    if (!data_->visit(g, images, directional))
        return;
    visited_.add(g);
    if (data_->stop(g, images, directional))
        return;
    KLN3_h_node_stack gathered;
    gather_active(g, directional, &gathered);
    in_gathered_order(gathered, [&](KLN3_h_node* h) {
        KLN3_d_node* b = h->dimension_node();
        KLN3_symmetry_star* s = symmetry_star_of(b);
        if (!s || excluded(b, directional) || h == from)
            return true;
        KLN3_d_node* p = s->partner_bond(b);
        KLN3_g_node* next = p && p->active() ? p->active()->geometry_node() : nullptr;
        if (!next)
            return true;
        KLN3_g_node_stack carried;
        if (data_->carry(s, g, images, &carried, directional)) {
            search(next, carried, directional, p->active());
            if (data_->stop(g, images, directional))
                return false;
        }
        return true;
    });
}

bool KLN3_symmetry_pair_search_data::carry(KLN3_symmetry_star* s, KLN3_g_node* g, const KLN3_g_node_stack& images,
                                           KLN3_g_node_stack* out, bool directional)
{
    (void)g;
    KLN3_g_node* t = s ? s->third_node() : nullptr;
    if (!t || !out)
        return false;
    bool pushed = false;
    each_in_order(images, [&](KLN3_g_node* m) {
        if (!m)
            return;
        KLN3_h_node_stack bonds;
        if (directional)
            m->store_active_onto_parallel_tree(&bonds, nullptr, nullptr);
        else
            m->store_bonds(m->g_comp(), &bonds);
        in_gathered_order(bonds, [&](KLN3_h_node* h) {
            KLN3_d_node* u = h->dimension_node();
            KLN3_symmetry_star* other = symmetry_star_of(u);
            if (!other || other == s || excluded(u, directional))
                return true;
            KLN3_g_node* axis = other->third_node();
            if (!axis || !(directional ? axis->parallel(t) : axis->same_centre(t)))
                return true;
            if (KLN3_g_node* image = other->partner(m)) {
                out->push(image);
                pushed = true;
            }
            return true;
        });
        if (directional ? angularly_self_symmetric(m, t) : self_symmetric(m, t, m->g_comp())) {
            out->push(m);
            pushed = true;
        }
    });
    return pushed;
}

// Collecting the constraints between images.

bool KLN3_symmetry_pair_constraints_data::visit(KLN3_g_node* g, const KLN3_g_node_stack& images, bool directional)
{
    each_in_order(images, [&](KLN3_g_node* m) {
        if (!m)
            return;
        KLN3_h_node_stack bonds;
        gather_active(m, directional, &bonds);
        in_gathered_order(bonds, [&](KLN3_h_node* h) {
            KLN3_d_node* u = h->dimension_node();
            if (!u || !u->constraint() || u->symmetry() || u->axis_symmetry())
                return true;
            KLN3_g_node* f = far_geometry(h);
            if (!f)
                return true;
            const bool matches = directional ? u->an_angle() && f->parallel(g) : !u->an_angle() && f->same_centre(g);
            if (matches)
                collected_.push(u);
            return true;
        });
    });
    return true;
}

// Making repeated constraints redundant.

KLN3_symmetry_pair_redundant_constraints_data::KLN3_symmetry_pair_redundant_constraints_data(KLN3_d_node* keep)
    : KLN3_GLOBALS_ACCESSOR(static_cast<KLN3_kln3_globals&>(keep->globals())), kept_(keep)
{
}

namespace {

// The freedoms a node has left after its active bonds, and whether one of
// them is the dimension the partition's drag drives.
void remaining(KLN3_g_node* g, bool directional, int* freedoms, bool* dragged)
{
    KLN3_h_node_stack bonds;
    gather_active(g, directional, &bonds);
    KLN3_i_partition* p = g->partition();
    KLN3_drag_data* drag = p ? p->drag_data() : nullptr;
    KLN3_d_node* driven = drag ? drag->driven_d_node() : nullptr;
    int n = g->degrees_of_freedom();
    bool d = false;
    in_gathered_order(bonds, [&](KLN3_h_node* h) {
        KLN3_d_node* u = h->dimension_node();
        n -= u->n_constraints();
        d = d || (driven && u == driven);
        return true;
    });
    *freedoms = n;
    *dragged = d;
}

bool radial_equal(KLN3_g_node* a, KLN3_g_node* b)
{
    return a && b && a->radial() && a->equal_radius(b);
}

} // namespace

bool KLN3_symmetry_pair_redundant_constraints_data::visit(KLN3_g_node* g, const KLN3_g_node_stack& images,
                                                          bool directional)
{
    KLN3_g_node* s0 = start();
    if (!g || !s0 || !kept_)
        return true;
    int fg = 0;
    int fs = 0;
    bool dg = false;
    bool ds = false;
    remaining(g, directional, &fg, &dg);
    remaining(s0, directional, &fs, &ds);
    KLN3_d_node_stack redundant;
    const auto decide = [&](KLN3_d_node* u) {
        if (was_between_rigid(u) || dg || (!ds && fg < fs)) {
            redundant.push(kept_);
            kept_ = u;
        } else {
            redundant.push(u);
        }
    };
    each_in_order(images, [&](KLN3_g_node* m) {
        if (!m)
            return;
        KLN3_h_node_stack bonds;
        gather_active(m, directional, &bonds);
        in_gathered_order(bonds, [&](KLN3_h_node* h) {
            KLN3_d_node* k = kept_;
            KLN3_d_node* u = h->dimension_node();
            if (!u || u == k || u->owner() != k->owner() || u->type() != k->type() || !u->active_active())
                return true;
            KLN3_g_node* f = far_geometry(h);
            if (!f)
                return true;
            if (k->an_angle()) {
                if (u->type() != 4 && f->parallel(g))
                    decide(u);
                return true;
            }
            if (rnv_redundant(u) && !u->minimum())
                return true;
            if (f->a_star_node() || !f->same_centre(g))
                return true;
            KLN3_h_node* far = h->other();
            if (!f->equivalent(far->original_applies_to(), g))
                return true;
            for (KLN3_h_node* e : {u->active(), u->active()->other()}) {
                KLN3_g_node* now = e->geometry_node();
                KLN3_g_node* was = e->original_geometry_node();
                if (!now || !was || !now->equivalent(e->original_applies_to(), was))
                    return true;
            }
            if (u->equivalence_constraining() != 0)
                return true;
            // Radial ends must repeat the kept constraint's radii.
            KLN3_g_node* k1 = k->active()->original_geometry_node();
            KLN3_g_node* k2 = k->active()->other() ? k->active()->other()->original_geometry_node() : nullptr;
            KLN3_g_node* u1 = u->active()->original_geometry_node();
            KLN3_g_node* u2 = u->active()->other()->original_geometry_node();
            KLN3_g_node* noted = nullptr;
            if (u1 && u1->radial() && u->to_circumference(u1)) {
                if (radial_equal(k1, u1))
                    noted = k2;
                else if (radial_equal(k2, u1))
                    noted = k1;
                else
                    return true;
            }
            if (u2 && u2->radial() && u->to_circumference(u2)) {
                const bool ok = noted ? radial_equal(noted, u2) : radial_equal(k1, u2) || radial_equal(k2, u2);
                if (!ok)
                    return true;
            }
            KLN3_g_node* c1 = u->active()->geometry_node();
            KLN3_g_node* c2 = u->active()->other()->geometry_node();
            KLN3_g_node* kc1 = k->active()->geometry_node();
            KLN3_g_node* kc2 = k->active()->other() ? k->active()->other()->geometry_node() : nullptr;
            if (c1 && c2 && kc1 && kc2 && c1->true_identical(kc1) && c2->true_identical(kc2))
                return true;
            if (k->surface_orientable() && k->surface_orientation(false) != u->surface_orientation(false)) {
                if (k->surface_orientation(false) == 0) {
                    redundant.push(k);
                    kept_ = u;
                } else if (u->surface_orientation(false) == 0) {
                    redundant.push(u);
                } else {
                    decide(u);
                }
                return true;
            }
            decide(u);
            return true;
        });
    });
    each_in_order(redundant, [&](KLN3_d_node* d) {
        if (d != kept_ && d->active_active()) {
            d->make_redundant();
            kept_->will_imply_status_of(d, false);
        }
    });
    return true;
}
