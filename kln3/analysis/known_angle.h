#ifndef KLN3_ANALYSIS_KNOWN_ANGLE_H
#define KLN3_ANALYSIS_KNOWN_ANGLE_H

// Whether the angle between the directions of two geometries is already
// fixed by the model, and about which axis it is measured. Yes in one
// configuration only: the two directions belong to parallel classes between
// which the perpendicular table records a valid planar-angle dimension; a
// geometry reached from the first through active parallel dimensions carries
// a perpendicular dimension to some geometry N1, one reached likewise from
// the second carries one to N2, and N1 and N2 are parallel: N1 is the common
// normal of the two directions.
//
// Besides the members of the search (kln3/analysis/active_search.h) the node kinds
// answer: G geometry(), parallel(G*), parallel_aligned(G*) (0 sense open,
// 1 not parallel, 2 aligned, 3 opposed), computed(), resolved(), and globals()
// as a KLN3_node; D type(), active() (the half-bond of its first end),
// valid_planar_angle() and angle_axis() (a G*); H dimension_node().

#include "common/stl/stack.h"
#include "kln3/analysis/active_search.h"
#include "kln3/analysis/tt_type.h"
#include "kln3/base/dir_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/place/perpendicular_table.h"

// The search filter that collects the perpendicular partners of the
// geometries joined to the start by parallel dimensions.
template <typename G, typename H>
class KLN3_perpendicular_supports {
public:
    using found_stack = Orvane::kln3::zq_stl::v1::X1::stack<G*, 128>;

    KLN3_perpendicular_supports(bool computed_only, found_stack* found)
        : m_computed_only(computed_only), m_found(found)
    {
    }

    // Every bond of the geometry, whatever its state, is looked at: the
    // geometry at the other end of each perpendicular dimension is pushed
    // when it is computed (computed-only) or not yet resolved (otherwise).
    bool visit(G* g)
    {
        const auto* bonds = g->h_list();
        const KLN3_apr_simple_list* list = bonds ? bonds->list() : nullptr;
        if (!list || !list->head())
            return true;
        H* first = static_cast<H*>(list->head());
        H* h = first;
        do {
            if (static_cast<int>(h->dimension_node()->type()) == perpendicular_type) {
                H* far_end = h->other();
                G* partner = far_end ? far_end->geometry_node() : nullptr;
                if (partner && (m_computed_only ? partner->computed() : !partner->resolved()))
                    m_found->push(partner);
            }
            h = static_cast<H*>(h->next());
        } while (h != first);
        return true;
    }

    // The search spreads across parallel dimensions only.
    bool follow(H* h) const { return static_cast<int>(h->dimension_node()->type()) == parallel_type; }
    bool finished() const { return false; }

    static constexpr int parallel_type = 4;
    static constexpr int perpendicular_type = 5;

private:
    bool m_computed_only;
    found_stack* m_found;
};

template <typename G, typename D, typename H>
bool KLN3_perpendicular_table::known_angle_between(G* first, G* second, KLN3_dir_3d* axis,
                                                   bool computed_only) const
{
    const int c1 = first->geometry()->parallel_class();
    const int c2 = second->geometry()->parallel_class();
    if (c1 == 0 || c2 == 0)
        return false;
    if (first->parallel(second))
        return false;
    D* angle = static_cast<D*>(planar_angle(c1, c2));
    if (!angle || !angle->valid_planar_angle())
        return false;
    G* angle_axis = angle->angle_axis();

    typename KLN3_perpendicular_supports<G, H>::found_stack s1, s2;
    KLN3_perpendicular_supports<G, H> filter1(computed_only, &s1), filter2(computed_only, &s2);
    {
        KLN3_flagged<G*> visited(first->globals());
        KLN3_active_search<G, H>(first, filter1, visited);
    }
    {
        KLN3_flagged<G*> visited(second->globals());
        KLN3_active_search<G, H>(second, filter2, visited);
    }

    // The most recently collected candidate first, each against the second
    // side's collection from its newest entry.
    G* normal = nullptr;
    G* candidate = nullptr;
    while (!normal && s1.pop(&candidate)) {
        for (G* other : s2) {
            if (other->parallel(candidate)) {
                normal = candidate;
                break;
            }
        }
    }
    if (!normal)
        return false;

    // The planar angle's ends, the first one paired with the first geometry.
    H* h1 = angle->active();
    G* end1 = h1->geometry_node();
    G* end2 = h1->other()->geometry_node();
    if (first->parallel(end2)) {
        G* t = end1;
        end1 = end2;
        end2 = t;
    }
    KLN3_g3_globals& g3 = first->geometry()->g3_globals();
    const int r1 = first->parallel_aligned(end1);
    int r2, r3;
    {
        KLN3_set_tt_class context(g3, static_cast<KLN3_tt_type>(0));
        r2 = second->parallel_aligned(end2);
        r3 = normal->parallel_aligned(angle_axis);
    }
    for (int r : {r1, r2, r3})
        if (r == 0 || r == 1)
            return false;
    const KLN3_dir_3d d = normal->geometry()->direction();
    *axis = (r1 == 3 || r2 == 3 || r3 == 3) ? -d : d;
    return true;
}

#endif
